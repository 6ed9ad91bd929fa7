/*
 * Builds the table that tells the circles screens and the post card how to look and behave in each
 * edition. Two helpers fill the looks that several editions share, and the other editions are
 * written out in place. A field that an entry leaves out keeps its default from the struct, so an
 * entry shows just where its edition departs from the default look.
 */
#include "circles/CirclesLook.h"

#include "data/Edition.h"

namespace quv {

namespace {

// Shared look of kTarsel, kSorvik and kPomra, with the three points on which they differ as
// parameters. kTarsel passes true, Share, true, so it asks before an unlike and requires a post
// type; kSorvik passes false for both. The pager tabs stay empty, since these editions show two
// segments instead.
CirclesLook segmentEdition(bool asksBeforeUnlike, CirclesLook::DetailItem detailItem, bool needsPostType) {
    return {.segments = true,
            .asksBeforeUnlike = asksBeforeUnlike,
            .homeworkReports = true,
            .markupReports = true,
            .detailItem = detailItem,
            .detailMenu = CirclesLook::DetailMenu::GrowthTreeForNonTeachers,
            .composePresetsChoices = true,
            .composeRangeRow = CirclesLook::RangeRow::PickerForTeachers,
            .composeNeedsPostType = needsPostType};
}

// The province edition also selects the first child again on a reset and counts square shares.
CirclesLook wendaroEdition(bool province) {
    // One list serves teachers and other roles alike, so both fields get their own copy. It has no
    // circle type 3, which the kOrvin entry gives to its teachers.
    const std::vector<CirclePagerTab> tabs = {{.title = "学校圈", .circleType = 1, .dot = true},
                                              {.title = "班级圈", .circleType = 2, .dot = true}};
    // Designated initializers must follow the declaration order in CirclesLook, so a new field
    // goes at the matching place. detailMarksMessagesRead is written out because it is the one
    // flag whose default is true. The province flag also turns on ownInterestCircles and
    // composeNeedsClassRange.
    return {.addButtonOnLeft = true,
            .unreadMarks = true,
            .resetSelectsFirstChild = province,
            .wendaroBarItems = true,
            .teacherPagerTabs = tabs,
            .pagerTabs = tabs,
            .ownInterestCircles = province,
            .squareFollowGateOnOpen = true,
            .squareFollowGateOnLike = true,
            .announcesDeletions = true,
            .cleansUnreadFlag = true,
            .reportsSquareScroll = true,
            .detectsNamesAndTopics = true,
            .detailItem = CirclesLook::DetailItem::MoreOnTopicsOnly,
            .detailMenu = CirclesLook::DetailMenu::Favourite,
            .detailFollowGate = true,
            .favouritesTopicsAsSquare = true,
            .detailMarksMessagesRead = false,
            .countsSquareShares = province,
            .composeShortTopicPanel = true,
            .composeRangeRow = CirclesLook::RangeRow::RangeScreenForTeachers,
            .composeNeedsClassRange = province,
            .rangeScreen = CirclesLook::RangeScreen::RowsAndChecklist};
}

}  // namespace

// The table is built on the first call and lives until the program ends, so callers may keep
// references to a look. An edition without an entry gets the default look, with which the circles
// tab shows the school feed alone.
const EditionTable<CirclesLook>& CirclesLook::table() {
    // Entries are independent of each other: a flag set for kOrvin, such as openLikes, has no
    // effect on kWendaro. kLunvar leaves out unreadMarks, so its tab neither counts circle
    // messages nor draws dots.
    static const EditionTable<CirclesLook> looks({
        {edition::kTarsel, segmentEdition(true, CirclesLook::DetailItem::Share, true)},
        {edition::kSorvik, segmentEdition(false, CirclesLook::DetailItem::ShareForTeachersElseMore, false)},
        {edition::kPomra, segmentEdition(false, CirclesLook::DetailItem::Share, true)},
        {edition::kKesmar,
         {.partnerChild = true,
          .classMode = true,
          .foldsLongText = true,
          .detailItem = CirclesLook::DetailItem::ShareForTeachersElseMore,
          .detailMenu = CirclesLook::DetailMenu::GrowthTreeForNonTeachers,
          .composeRangeRow = CirclesLook::RangeRow::RangeScreenTeachersOnly,
          .composeSyncs = true,
          .rangeScreen = CirclesLook::RangeScreen::ChecklistOnly}},
        {edition::kOrvin,
         {.unreadMarks = true,
          .teacherPagerTabs = {{.title = "校园动态", .circleType = 1, .dot = true},
                               {.title = "教师动态", .circleType = 3, .dot = true},
                               {.title = "班级动态", .circleType = 2, .dot = true},
                               {.title = "我的动态", .circleType = 7}},
          .pagerTabs = {{.title = "校园动态", .circleType = 1, .dot = true},
                        {.title = "班级动态", .circleType = 2, .dot = true},
                        {.title = "我的动态", .circleType = 7}},
          .pagerSetsCircleOnLoad = true,
          .openLikes = true,
          .announcesLikes = true,
          .announcesDeletions = true,
          .cleansUnreadFlag = true,
          .reportsSquareScroll = true,
          .detailItem = CirclesLook::DetailItem::MoreOnTopicsElseShare,
          .detailMenu = CirclesLook::DetailMenu::Favourite,
          .detailFollowGate = true,
          .favouritesTopicsAsSquare = true,
          .emptyNewestClearsComments = true,
          .composeShortTopicPanel = true,
          .composeRangeRow = CirclesLook::RangeRow::PickerForEverybody,
          .composeClassCircleName = "班级动态"}},
        {edition::kWendaro, wendaroEdition(false)},
        {edition::kWendaroProvince, wendaroEdition(true)},
        {edition::kLunvar,
         {.squareFollowGateOnLike = true,
          .reportsSquareScroll = true,
          .detailItem = CirclesLook::DetailItem::MoreOnTopicsOnly,
          .detailMenu = CirclesLook::DetailMenu::Favourite,
          .detailFollowGate = true,
          .favouritesTopicsAsSquare = true,
          .composeShortTopicPanel = true}},
    });
    return looks;
}

}  // namespace quv
