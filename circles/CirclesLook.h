#pragma once
// How the circles tab, its feeds and the post card differ between editions.
// The screens and the card read their look, never the edition; the table
// holds one look per edition, and an edition it does not name gets the
// default look.
#include <cstdint>
#include <string>
#include <vector>

#include "data/Edition.h"

namespace quv {

// One tab of the circle pager (CirclesPageViewController).
struct CirclePagerTab {
    std::string title;
    int64_t circleType = 0;
    // The tab can carry an unread dot.
    bool dot = false;
    friend bool operator==(const CirclePagerTab&, const CirclePagerTab&) = default;
};

struct CirclesLook {
    // ---- The tab ----
    // The two segments "校圈" and "班圈" with the school and class feeds.
    bool segments = false;
    // The one child is the partner circles (key 1), with the avatar kept up
    // to date and the partner list reloaded when another app opens the client.
    bool partnerChild = false;
    // The add button goes on the left.
    bool addButtonOnLeft = false;
    // The unread marks of circle messages (the pager's dots, the more menu's dot).
    bool unreadMarks = false;
    // A sign-in or sign-out selects the first child again.
    bool resetSelectsFirstChild = false;
    // A parent on the school circle has no bar item (pager and segment); the
    // more menu of the class segment holds "回复我的" only.
    bool wendaroBarItems = false;
    // The pager's tabs for a teacher and for any other role.
    std::vector<CirclePagerTab> teacherPagerTabs;
    std::vector<CirclePagerTab> pagerTabs;
    // The pager tells the tab its first page's circle when it builds its pages.
    bool pagerSetsCircleOnLoad = false;
    // The interest child (key 3) is the edition's own form of the interest
    // circles (WdInterestCircleViewController).
    bool ownInterestCircles = false;

    // ---- The feeds ----
    // Teachers filter the feed by class, with the class title and the grid.
    bool classMode = false;
    // A square list's post opens only for a followed circle.
    bool squareFollowGateOnOpen = false;
    // A square list's like needs a followed circle.
    bool squareFollowGateOnLike = false;
    // Likes need no sign-in or level check; feeds are refused for circles not
    // followed (isLimitAction); a new post marks the top one as unread.
    bool openLikes = false;
    // Likes and unlikes are announced ("cn.nerbo.quv.circlesLike").
    bool announcesLikes = false;
    // Deletions are announced ("cn.nerbo.quv.DeleteCircle").
    bool announcesDeletions = false;
    // A loaded feed marks its circle's messages read ("kNotifyCircleCleanFlag").
    bool cleansUnreadFlag = false;
    // "是否取消点赞?" before an unlike.
    bool asksBeforeUnlike = false;
    // The homework-report button opens the report of the post's homework.
    bool homeworkReports = false;
    // A square's feed reports its scroll offset ("cn.nerbo.quv.SquareResetUI").
    bool reportsSquareScroll = false;

    // ---- The post card ----
    // A homework-report post (type 4) is drawn as markup.
    bool markupReports = false;
    // Text taller than five lines plus 10 shows five lines.
    bool foldsLongText = false;

    // ---- The post detail ----
    // The detail's text marks @names and #topics# (and, in a square, hands
    // link taps to the screen); elsewhere it marks no links at all.
    bool detectsNamesAndTopics = false;
    // The detail's right bar item.
    enum class DetailItem {
        None,
        Share,
        // The more menu for the topic lists (circle types 0, 4, 5, 6), else share.
        MoreOnTopicsElseShare,
        // The more menu for the topic lists, else none.
        MoreOnTopicsOnly,
        // Share for teachers, the more menu for other roles.
        ShareForTeachersElseMore,
    };
    DetailItem detailItem = DetailItem::None;
    // The more menu's entries besides "分享": "收藏到成长树" for roles other
    // than teachers, or "收藏" / "取消收藏" for everybody.
    enum class DetailMenu { None, GrowthTreeForNonTeachers, Favourite };
    DetailMenu detailMenu = DetailMenu::None;
    // Actions on a post of an unfollowed circle are refused ("请先关注该圈子再操作").
    bool detailFollowGate = false;
    // A favourite from the user's topics or replies (circle types 0, 6) is sent as circle 4.
    bool favouritesTopicsAsSquare = false;
    // An empty newest comment page empties the list.
    bool emptyNewestClearsComments = false;
    // Opening the detail marks every circle message read.
    bool detailMarksMessagesRead = true;
    // A share from a square (circle type 4) is counted as a circle share.
    bool countsSquareShares = false;

    // ---- The compose screen and its publish-range screen ----
    // A post's circle and a topic's circle count as chosen from the start.
    bool composePresetsChoices = false;
    // A topic's content panel is 260 points high, not 304.
    bool composeShortTopicPanel = false;
    // A post's range row and what a tap on it does.
    enum class RangeRow {
        None,
        // "发布动态至", arrow and picker ("校园动态", "班圈动态") for teachers.
        PickerForTeachers,
        // "发布动态至", arrow and picker for everybody; teachers also get "教师动态".
        PickerForEverybody,
        // "发布范围", arrow and the publish-range screen for teachers.
        RangeScreenForTeachers,
        // "发布范围" with arrow and the publish-range screen, shown to teachers only.
        RangeScreenTeachersOnly,
    };
    RangeRow composeRangeRow = RangeRow::None;
    // The class circle's name on the range row and in the picker.
    std::string composeClassCircleName = "班圈动态";
    // A teacher's class-circle post needs a class range ("请选择查看范围").
    bool composeNeedsClassRange = false;
    // A post needs its kind chosen ("请选择发布动态类型").
    bool composeNeedsPostType = false;
    // The sync rows and follow-ups, the refusal of a blank text, a topic's
    // circle check, the parent's class and the teacher's preset class.
    bool composeSyncs = false;
    // How the publish-range screen lays itself out.
    enum class RangeScreen { None, RowsAndChecklist, ChecklistOnly };
    RangeScreen rangeScreen = RangeScreen::None;
    // The look of the running edition, and of any edition.
    static const CirclesLook& current() { return table().current(); }
    static const CirclesLook& of(std::string_view edition) { return table().of(edition); }
    // Every edition's look.
    static const EditionTable<CirclesLook>& table();
};

}  // namespace quv
