// The views of a homework's detail on their own: the not-finished rows,
// the comment and reply cells, the embedded lists with the full-text popup,
// and the teacher's read and completion pages, checked on their heights,
// their layout and what they tell their delegates.
#include "contacts/ContactModels.h"
#include "data/AttachmentModels.h"
#include "helpers/BaseHelperShortTexts.h"
#include "helpers/BaseHelperText.h"
#include "helpers/BaseHelperTheme.h"
#include "homework/HomeworkCheckViews.h"
#include "homework/HomeworkCommentCells.h"
#include "homework/HomeworkDetailRows.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextView.h"
#include "tests/homework/HomeworkScreenFixture.h"
#include "tests/support/OwnAddresses.h"
#include "views/buttons/NbButton.h"

using namespace quv;
using namespace quv::test;
using platform::ui::Font;
using platform::ui::Rect;
using platform::ui::View;

namespace {

// Tests here start signed in as role type 1, the teacher, so a test about the parents' side has to
// call signInAs(2) before it builds or fills a view. Expected widths derive from width(), the main
// screen's width, so they follow whatever screen the tests run on.
class HomeworkCheckingViews : public HomeworkScreenTest {
protected:
    void SetUp() override {
        HomeworkScreenTest::SetUp();
        signInAs(1);
    }
    static double width() { return platform::ui::Screen::main().bounds.width(); }
};

// Texts of known measured heights in 14 points: one line, two lines, many lines.
std::string checkingLine() {
    return "好的";
}
// Grows the text one glyph at a time and returns the shortest run whose measured height reaches 17
// points per requested line. With lines = 2 the threshold is 34, so the result wraps at least once
// whatever the screen width. Pass the width that the view under test really uses, since another
// width wraps the text differently.
std::string checkingLines(int lines, double textWidth) {
    std::string text;
    // The candidate is measured with the extra glyph already added, so the loop stops just before
    // the glyph that would reach the threshold. The return then has to append that same glyph, or
    // the text would measure one step too short.
    while (BaseHelperText::getSizeWithString(text + "字", Font::system(14), textWidth, 20000).height < 17.0 * lines) {
        text += "字";
    }
    return text + "字";
}

std::shared_ptr<HomeworkUndoComment> checkingReason(const std::string& text) {
    auto reason = std::make_shared<HomeworkUndoComment>();
    reason->username = "周敏";
    reason->comment = text;
    return reason;
}

// Builds a reply with two independent kinds of picture: `pictures` fills the images list, which
// the cell shows as a grid, while `single` sets the separate image field, which it shows in one
// image view. The index appended to the addresses keeps the pictures of a grid distinct.
std::shared_ptr<HomeworkCmtReply> checkingReply(const std::string& text, int pictures = 0, bool single = false) {
    auto reply = std::make_shared<HomeworkCmtReply>();
    reply->username = "王晓岚";
    reply->comment = text;
    for (int i = 0; i < pictures; ++i) {
        auto picture = std::make_shared<ImageModel>();
        picture->thumb = quv::test::refusingAddress("/t") + std::to_string(i);
        picture->original = quv::test::refusingAddress("/o") + std::to_string(i);
        reply->images.push_back(picture);
    }
    if (single) {
        reply->image = std::make_shared<ImageModel>();
        reply->image->thumb = reply->image->original = quv::test::refusingAddress("/single");
    }
    return reply;
}

std::shared_ptr<PersonModel> checkingPerson(const std::string& name) {
    auto person = std::make_shared<PersonModel>();
    person->name = name;
    return person;
}

// Numbers the names from 0, so checkingPersons(3) ends with 家长2. Two calls with the same count
// give the same names, which lets the tests measure a fresh list in place of the one given to the
// page.
std::vector<std::shared_ptr<PersonModel>> checkingPersons(int count) {
    std::vector<std::shared_ptr<PersonModel>> persons;
    for (int i = 0; i < count; ++i) persons.push_back(checkingPerson("家长" + std::to_string(i)));
    return persons;
}

// Pins the row height to a floor of 25 points, reached by a short reason and by an empty one, and
// to the measured text plus 10 points for a long one. The same reasons then go through a list,
// whose total height follows its own sum.
TEST_F(HomeworkCheckingViews, NotFinishedRowsAreAtLeast25AndGrowWithTheirReason) {
    const double reasonWidth = width() - 160;
    const double oneLine = NotFinishFeedbackCell::getNotFinishFeedbackCellHeightAt(*checkingReason("请假了"));
    EXPECT_EQ(oneLine, 25);
    EXPECT_EQ(NotFinishFeedbackCell::getNotFinishFeedbackCellHeightAt(*checkingReason("")), 25);
    // The filler text is sized in 14 points, but the row draws its reason in 12 points, so it may
    // wrap into fewer than four lines there. That is why the next check only asks for more than 60
    // points and the exact value is measured again in 12 points with the prefix included.
    const std::string longReason = checkingLines(4, reasonWidth);
    const double tall = NotFinishFeedbackCell::getNotFinishFeedbackCellHeightAt(*checkingReason(longReason));
    EXPECT_GT(tall, 60);
    EXPECT_EQ(tall,
              BaseHelperText::getSizeWithString("原因:" + longReason, Font::system(12), reasonWidth, 2000).height + 10);

    // The row shows "原因:" with the reason, wrapped within W - 160.
    auto cell = View::make<NotFinishFeedbackCell>(platform::ui::TableViewCellStyle::Default, "NotFinishFeedbackCell");
    cell->setHomeworkUndoComment(checkingReason(longReason));
    EXPECT_EQ(cell->feedbackUserName->text(), "周敏");
    EXPECT_EQ(cell->feedbackReasonContent->text(), "原因:" + longReason);
    EXPECT_LE(cell->feedbackReasonContent->frame().width(), reasonWidth);
    EXPECT_GT(cell->feedbackReasonContent->frame().height(), 40);

    // A list of reasons: at least 25, then each row and one point more.
    struct Case {
        std::vector<std::string> reasons;
        double height;
    };
    // The totals are not a plain multiple of the row: one short reason gives 25, two give 25 + 25
    // + 1 = 51, and a single long one gives its height plus 1. An empty list collapses to 0 and
    // does not keep the floor of 25.
    const Case cases[] = {
        {.reasons = {}, .height = 0},
        {.reasons = {"作业太多"}, .height = 25},
        {.reasons = {"作业太多", "作业太难"}, .height = 25 + 25 + 1},
        {.reasons = {longReason}, .height = tall + 1},
    };
    for (const auto& c : cases) {
        std::vector<std::shared_ptr<HomeworkUndoComment>> reasons;
        for (const auto& text : c.reasons) reasons.push_back(checkingReason(text));
        // The starting height of 30 matches none of the expected values, so a list that failed to
        // resize itself would be noticed. The x of 80 must survive the resize.
        auto list = CommentTableView::make(Rect(80, 0, width() - 100, 30), CommentTableView::kReasonStyle);
        list->setHomeworkInfoArray(reasons);
        EXPECT_EQ(list->frame().height(), c.height) << c.reasons.size();
        EXPECT_EQ(list->tableView()->frame().height(), c.height);
        EXPECT_EQ(list->frame().x(), 80);
        EXPECT_EQ(list->tableView()->numberOfRowsInSection(0), static_cast<long>(c.reasons.size()));
    }
    EXPECT_EQ(CommentTableView::reasonRowHeight(*checkingReason("作业太多")), 25);
    // The height of one row in the list is a separate figure from the cell's own height: the long
    // reason takes 5 points more here, while the short one stays at the floor of 25.
    EXPECT_EQ(CommentTableView::reasonRowHeight(*checkingReason(longReason)), tall + 5);
}

// Role type 2 is the parent. For that role the block gets both buttons and 70 points more: with a
// text height of t, the teacher's block is t + 130 and the parent's t + 200, while the content
// view inside is t + 125 for both.
TEST_F(HomeworkCheckingViews, TheTopBlockHasTheParentsButtonsOnlyForParents) {
    for (int roleType : {1, 2}) {
        // The role has to be set before the view is built, because neither initUI nor the static
        // height function receives it. Both take it from the current sign-in.
        signInAs(roleType);
        auto top = BaseView::create<TopHomeworkDetailedInfoView>(Rect(0, 0, width(), 300));
        top->initUI();
        const double text = BaseHelperText::getSizeWithString(TopHomeworkDetailedInfoView::placeholderText(),
                                                              Font::system(14), width() - 20, 20000)
                                .height;
        EXPECT_EQ(top->contentView()->frame().height(), text + 5 + 10 + 80 + 30);
        EXPECT_EQ(TopHomeworkDetailedInfoView::getTopHomeworkDetailedInfoViewHeightAt(),
                  text + 80 + 30 + (roleType == 2 ? 70 : 0) + 20);
        EXPECT_EQ(top->finishButton() != nullptr, roleType == 2);
        EXPECT_EQ(top->notFinishButton() != nullptr, roleType == 2);
    }
}

// Checks the label's height, the visible parts and the row height against each other. The label is
// 0 for an empty text, at least 20 for one line, the measured height in between, and cut at 51,
// where the button for the whole text appears.
TEST_F(HomeworkCheckingViews, ReplyCellsCutLongTextsAndCountEveryPictureInTheirHeight) {
    const double textWidth = width() - 90;
    struct Case {
        const char* name;
        std::string text;
        int pictures;
        bool single;
        double textLabel;  // -1: the measured height
        bool showMore;
    };
    const std::string twoLines = checkingLines(2, textWidth);
    const std::string manyLines = checkingLines(6, textWidth);
    // The order matters because one cell goes through all the rows. "grid" follows "cut", so the
    // button must be hidden again, and "single" follows "grid", so the photo grid must disappear.
    // A fill that only ever showed parts would fail here.
    const Case cases[] = {
        {.name = "empty", .text = "", .pictures = 0, .single = false, .textLabel = 0, .showMore = false},
        {.name = "one line",
         .text = checkingLine(),
         .pictures = 0,
         .single = false,
         .textLabel = 20,
         .showMore = false},
        {.name = "two lines", .text = twoLines, .pictures = 0, .single = false, .textLabel = -1, .showMore = false},
        {.name = "cut", .text = manyLines, .pictures = 0, .single = false, .textLabel = 51, .showMore = true},
        {.name = "grid", .text = checkingLine(), .pictures = 3, .single = false, .textLabel = 20, .showMore = false},
        {.name = "single", .text = checkingLine(), .pictures = 0, .single = true, .textLabel = 20, .showMore = false},
        {.name = "cut single", .text = manyLines, .pictures = 0, .single = true, .textLabel = 51, .showMore = true},
    };
    // One cell reused for every reply, as the list reuses them.
    auto cell = View::make<CheckCommentCell>(platform::ui::TableViewCellStyle::Default, "CheckCommentCell");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto reply = checkingReply(c.text, c.pictures, c.single);
        cell->setHomeworkCmtReply(reply);
        // Measured on the whole text, not on what the label shows, so for a cut reply this value
        // lies above the label's 51 points.
        const double measured = BaseHelperText::getSizeWithString(c.text, Font::system(14), textWidth, 20000).height;
        EXPECT_EQ(cell->commentContentLabel->frame().height(), c.textLabel < 0 ? measured : c.textLabel);
        EXPECT_EQ(!cell->showMoreButton->isHidden(), c.showMore);
        EXPECT_EQ(!cell->photosView->isHidden(), c.pictures > 0);
        EXPECT_EQ(!cell->commentImageView->isHidden(), c.single);

        const double height = CheckCommentCell::getCheckCommentCellHeightAt(*reply);
        // The row's text part by steps: 20 when empty, 40 for one line (label 20 plus 20), the
        // measured height plus 20 up to the cut, and a fixed 95 from 51 points on. A text
        // measuring 34 therefore takes 54.
        double block = c.text.empty() ? 20 : measured < 18 ? 40 : measured >= 51 ? 95 : measured + 20;
        if (c.pictures > 0) {
            // The grid's height is added on top of the text part without a gap, using the same
            // width as the text.
            block +=
                GridPhotoCollectionView::getGridPhotoCollectionViewHeightWithPhotoUrlsArray(reply->images, textWidth);
        }
        // A single picture has no exact expected height here, only two lower bounds: the row must
        // hold the picture with 5 points under it, and it may not be lower than its text part
        // alone.
        if (c.single) {
            // Nothing the cell draws reaches past its row.
            EXPECT_GE(height, cell->commentImageView->frame().maxY() + 5);
            EXPECT_GE(height, block);
        } else {
            EXPECT_EQ(height, block);
        }
        if (c.showMore) {
            EXPECT_GT(cell->showMoreButton->frame().y(), cell->commentContentLabel->frame().maxY());
        }
    }

    // A reply list in reply style takes the sum of its rows.
    std::vector<std::shared_ptr<HomeworkCmtReply>> replies = {checkingReply(checkingLine()), checkingReply(twoLines),
                                                              checkingReply(manyLines)};
    // No style is passed, so this list takes the default one, which shows replies. Its starting
    // height of 0 has to grow to the sum of the rows, here 40 for the one-line reply, the measured
    // two lines plus 20, and 95 for the cut one, with no extra point between rows.
    auto list = CommentTableView::make(Rect(72, 30, width() - 82, 0));
    list->setHomeworkInfoArray(replies);
    const double twoLinesHeight =
        BaseHelperText::getSizeWithString(twoLines, Font::system(14), textWidth, 20000).height + 20;
    EXPECT_EQ(list->frame().height(), 40 + twoLinesHeight + 95);
    // The empty array must be typed, since setHomeworkInfoArray also takes a vector of reasons and
    // a bare {} would not say which is meant. Filling with nothing shrinks the list back to 0.
    list->setHomeworkInfoArray(std::vector<std::shared_ptr<HomeworkCmtReply>>{});
    EXPECT_EQ(list->frame().height(), 0);
}

// Follows a cut reply from its button to the popup and back. The list must be in the window and
// laid out first, so that the table has a real cell at row 0 and the button can be tapped.
TEST_F(HomeworkCheckingViews, ShowMoreOpensTheWholeReplyUntilATapClosesIt) {
    const std::string manyLines = checkingLines(8, width() - 90);
    auto list = CommentTableView::make(Rect(0, 100, width() - 82, 0));
    window->addSubview(list);
    list->setHomeworkInfoArray(std::vector<std::shared_ptr<HomeworkCmtReply>>{checkingReply(manyLines)});
    window->layoutIfNeeded();
    auto cell = std::dynamic_pointer_cast<CheckCommentCell>(
        list->tableView()->cellForRowAtIndexPath(platform::ui::IndexPath::forRow(0, 0)));
    ASSERT_TRUE(cell);
    ASSERT_FALSE(cell->showMoreButton->isHidden());
    ASSERT_TRUE(tap(*cell->showMoreButton));
    letTimePass(400);
    // The popup is looked up across the windows by its type, because the test holds no reference
    // to it. Exactly one match also shows that a single tap did not open two.
    auto popups = inWindows([](const View& v) { return dynamic_cast<const CommentReviewPopupsView*>(&v) != nullptr; });
    ASSERT_EQ(popups.size(), 1u);
    auto popup = std::dynamic_pointer_cast<CommentReviewPopupsView>(popups[0]);
    EXPECT_EQ(popup->textView()->text(), manyLines);
    EXPECT_EQ(popup->alpha(), 1);
    // A tap on the text itself closes it too, after its fade.
    ASSERT_TRUE(tap(*popup->textView()));
    // Two waits frame the fade: shortly after the tap the popup must still be attached, and only
    // after the longer wait may it be gone. The shared pointer held by the test keeps the view
    // alive, so its superview can still be asked for after the removal.
    letTimePass(100);
    EXPECT_TRUE(popup->superview());
    letTimePass(400);
    EXPECT_FALSE(popup->superview());
}

// Checks the vertical order of a comment's parts twice with the same cell, first with text only,
// then with a reply and two pictures added to the same comment. The static height function must
// agree with the layout without seeing a cell.
TEST_F(HomeworkCheckingViews, CommentCellsStackRepliesTextPicturesAndTheButtonLine) {
    auto comment = std::make_shared<HomeworkCommentRow>();
    comment->commentId = 501;
    comment->userId = 6002;
    comment->username = "周敏";
    comment->comment = "  \n请问默写需要家长签字吗？\n ";
    comment->likeCount = 4;
    // Thirty minutes back must read 15:30 below, so the expected text relies on the fixture's time
    // being 16:00 on the same day.
    comment->dt = homeworkMinutesFromNow(-30);

    auto cell =
        View::make<CheckStudentHomeworkCell>(platform::ui::TableViewCellStyle::Default, "CheckStudentHomeworkCell");
    cell->setHomeworkCommentInfoRow(comment);
    EXPECT_EQ(cell->lblHomeworkCommentCotent->text(), "请问默写需要家长签字吗？");
    EXPECT_EQ(cell->lblHomeworkCommentCotent->frame().y(), 30);
    EXPECT_TRUE(cell->commentTableView->isHidden());
    EXPECT_TRUE(cell->photosView->isHidden());
    EXPECT_EQ(cell->btnLike->currentTitle(), "4");
    EXPECT_EQ(cell->lblTime->text(), "今天 15:30");
    // Measured without the blanks around it, as it is shown.
    const double textHeight =
        BaseHelperText::getSizeWithString("请问默写需要家长签字吗？", Font::system(14), width() - 82, 20000).height;
    // The row ends 26 points below the top of the time label: the label starts at 30 + text + 10,
    // and the row is text + 66 high.
    EXPECT_EQ(CheckStudentHomeworkCell::getHeightWithHomeworkCommentRow(*comment), textHeight + 10 + 56);
    EXPECT_EQ(cell->lblTime->frame().y(), 30 + textHeight + 10);

    // Replies above the text, pictures below it, then the button line.
    comment->replyItems = {checkingReply("需要，签在默写纸右下角。")};
    auto picture = std::make_shared<ImageModel>();
    picture->thumb = picture->original = quv::test::refusingAddress("/p");
    comment->images = {picture, picture};
    cell->setHomeworkCommentInfoRow(comment);
    EXPECT_FALSE(cell->commentTableView->isHidden());
    // One short reply takes 40 points, the one-line row height of the reply cells, so the nested
    // list adds nothing of its own.
    EXPECT_EQ(cell->commentTableView->frame().height(), 40);
    EXPECT_EQ(cell->lblHomeworkCommentCotent->frame().y(), cell->commentTableView->frame().maxY() + 5);
    EXPECT_EQ(cell->photosView->frame().y(), cell->lblHomeworkCommentCotent->frame().maxY() + 5);
    EXPECT_EQ(cell->lblTime->frame().y(), cell->photosView->frame().maxY() + 5);
    EXPECT_EQ(cell->btnLike->frame().y(), cell->lblTime->frame().y() - 3);
    const double grid =
        GridPhotoCollectionView::getGridPhotoCollectionViewHeightWithPhotoUrlsArray(comment->images, width() - 82);
    // On top of the text-only height of text + 66 come 40 for the reply list and the grid less 10
    // points, so the pictures add slightly less than the grid's own height.
    EXPECT_EQ(CheckStudentHomeworkCell::getHeightWithHomeworkCommentRow(*comment),
              textHeight + grid - 10 + 10 + 40 + 56);

    // A text of blanks only adds no height.
    comment->replyItems.clear();
    comment->images.clear();
    comment->comment = " \n  ";
    // What remains is the fixed part, 10 + 56. The blanks are trimmed before measuring, otherwise
    // the line break in this text would add height.
    EXPECT_EQ(CheckStudentHomeworkCell::getHeightWithHomeworkCommentRow(*comment), 66);
}

// Deletion is decided by the id of the signed-in role, not by the person behind it: 5001 goes with
// type 1 and 6001 with type 2. The crossed cases show that a person's other role does not count as
// the author.
TEST_F(HomeworkCheckingViews, OnlyTheSignedInRolesOwnCommentsOfferDeletion) {
    // Role 5001 (teacher); the parent 6001 of the same person is another role.
    struct Case {
        int64_t author;
        int signedInType;
        bool deletable;
    };
    const Case cases[] = {
        {.author = 5001, .signedInType = 1, .deletable = true},
        {.author = 6001, .signedInType = 1, .deletable = false},
        {.author = 6001, .signedInType = 2, .deletable = true},
        {.author = 5001, .signedInType = 2, .deletable = false},
    };
    for (const auto& c : cases) {
        // Signing in comes before the cell is filled, so the delete button is decided under the
        // role of this case.
        signInAs(c.signedInType);
        auto comment = std::make_shared<HomeworkCommentRow>();
        comment->userId = c.author;
        comment->comment = "好";
        auto cell =
            View::make<CheckStudentHomeworkCell>(platform::ui::TableViewCellStyle::Default, "CheckStudentHomeworkCell");
        cell->setHomeworkCommentInfoRow(comment);
        EXPECT_EQ(!cell->deletemySelfCommentButton->isHidden(), c.deletable) << c.author << " " << c.signedInType;
    }
}

TEST_F(HomeworkCheckingViews, LikeCountsReadAsNumbersThenTenThousands) {
    struct Case {
        int64_t count;
        const char* title;
    };
    // Negative counts read as 0. Up to 9999 the digits stand as they are, and from 10000 the count
    // is divided by 10000 and shown with one decimal: 12345 gives 1.2345 and reads 1.2万. The pair
    // 9999 and 10000 fixes the border.
    const Case cases[] = {{0, "0"},         {-1, "0"},        {7, "7"},          {9999, "9999"},
                          {10000, "1.0万"}, {12345, "1.2万"}, {255000, "25.5万"}};
    for (const auto& c : cases) EXPECT_EQ(CheckStudentHomeworkCell::numberString(c.count), c.title) << c.count;
    // The picture follows the like each time the row is filled.
    auto comment = std::make_shared<HomeworkCommentRow>();
    comment->comment = "好";
    auto cell =
        View::make<CheckStudentHomeworkCell>(platform::ui::TableViewCellStyle::Default, "CheckStudentHomeworkCell");
    // Liked, not liked and liked again on one cell, so the picture has to change in both
    // directions. The comparison uses the PNG bytes, which does not require the button to hold the
    // very same image object.
    for (bool liked : {true, false, true}) {
        comment->isLike = liked;
        cell->setHomeworkCommentInfoRow(comment);
        ASSERT_TRUE(cell->btnLike->currentImage());
        EXPECT_EQ(cell->btnLike->currentImage()->pngData(),
                  BaseHelperTheme::themeImageWithImageName(liked ? "love_icons" : "un_love_icons")->pngData());
    }
}

// Stands in as the delegate of both pages and notes which page called and with how many persons,
// so a call from the wrong page or with the wrong list shows up in the text.
class CheckingRemindRecorder : public ReadHomeworkCaseViewDelegate, public CompletionFeedbackViewDelegate {
public:
    void readHomeworkCaseViewRemindParentsAccess(const std::vector<std::shared_ptr<PersonModel>>& persons) override {
        calls.push_back("read:" + std::to_string(persons.size()));
    }
    void completionFeedbackViewRemindParentsAccess(const std::vector<std::shared_ptr<PersonModel>>& persons) override {
        calls.push_back("completion:" + std::to_string(persons.size()));
    }
    std::vector<std::string> calls;
};

// Covers the four combinations of empty and filled lists, because each half of the page has its
// own height rule: an empty one takes a fixed height, a filled one its names plus a margin.
// Afterwards the reminder button is tried without and with a delegate.
TEST_F(HomeworkCheckingViews, TheReadPageCountsBothListsAndRemindsTheUnread) {
    const double namesWidth = width() - 80;
    struct Case {
        const char* name;
        int read;
        int unread;
    };
    const Case cases[] = {{"nobody", 0, 0}, {"unread only", 0, 3}, {"read only", 2, 0}, {"both", 30, 40}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto info = std::make_shared<HomeworkCheckedInfo>();
        info->readedItems = checkingPersons(c.read);
        info->notReadedItems = checkingPersons(c.unread);
        auto page = BaseView::create<ReadHomeworkCaseView>(Rect(0, 34, width(), 30));
        page->setHomeworkCheckedInfo(info);
        EXPECT_EQ(page->finishFeedbackCount->attributedText()->string(), std::to_string(c.read) + "名学生家长已查阅");
        EXPECT_EQ(page->notFinishFeedbackCount->attributedText()->string(),
                  std::to_string(c.unread) + "名学生家长未查阅");
        EXPECT_EQ(page->remindParentsReadCaseButton->isHidden(), c.unread == 0);
        auto names = [&](int n) {
            return n == 0 ? 0.0
                          : BaseHelperText::getSizeWithString(
                                BaseHelperShortTexts::dataBindingByString(checkingPersons(n)), Font::system(14),
                                namesWidth, 2000)
                                .height;
        };
        // The read half is names + 90 or a flat 115, the unread half names + 60 or a flat 25. With
        // nobody in either list that makes 115 + 25 = 140, the same value a null info gives.
        const double expected = (c.read ? names(c.read) + 90 : 115) + (c.unread ? names(c.unread) + 60 : 25);
        EXPECT_EQ(ReadHomeworkCaseView::getReadHomeworkCaseViewheightAt(info.get()), expected);
        // The page's own frame is compared only when both lists have names. In the other cases
        // just the static height function is held to the formula.
        if (c.read && c.unread) {
            EXPECT_EQ(page->frame().height(), expected);
        }
        // The unread block starts below the read names.
        EXPECT_GT(page->notFeedbackBgImageView->frame().y(), page->lineImagView->frame().y());
        // The names must end at least 10 points above the separating line. The 0.001 absorbs
        // rounding in the floating-point sums.
        EXPECT_GE(page->lineImagView->frame().y(), page->feedbackPersonName->frame().maxY() + 10 - 0.001);
    }
    EXPECT_EQ(ReadHomeworkCaseView::getReadHomeworkCaseViewheightAt(nullptr), 140);

    // The button tells the delegate the unread, and nobody without a delegate.
    auto info = std::make_shared<HomeworkCheckedInfo>();
    info->notReadedItems = checkingPersons(2);
    auto page = BaseView::create<ReadHomeworkCaseView>(Rect(0, 34, width(), 30));
    window->addSubview(page);
    page->setHomeworkCheckedInfo(info);
    // The first tap has no delegate to tell and must simply pass. The second comes after the
    // recorder is set, and the single entry shows that the earlier tap is not delivered later.
    ASSERT_TRUE(tap(*page->remindParentsReadCaseButton));
    auto recorder = std::make_shared<CheckingRemindRecorder>();
    page->delegate = recorder;
    ASSERT_TRUE(tap(*page->remindParentsReadCaseButton));
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"read:2"}));
    // A later redraw without unread parents keeps the button.
    page->setHomeworkCheckedInfo(std::make_shared<HomeworkCheckedInfo>());
    EXPECT_FALSE(page->remindParentsReadCaseButton->isHidden());
}

// Walks one page through its states: empty, filled without reasons, opened, refilled while open,
// and closed again by another page. The open state is static, so it steers the static height
// function for any info, and the order of the steps below matters.
TEST_F(HomeworkCheckingViews, TheCompletionPageOpensTheReasonsInPlaceAndTheRowFollows) {
    const double namesWidth = width() - 80;
    auto empty = std::make_shared<HomeworkProcessInfo>();
    auto page = View::make<CompletionFeedbackView>(Rect(0, 34, width(), 30));
    page->setHomeworkProcessInfo(empty);
    EXPECT_EQ(page->finishHomeworkCountTitle->attributedText()->string(), "0名学生完成");
    EXPECT_EQ(page->notFinishHomeworkCountTitle->attributedText()->string(), "0名学生做不完本次作业");
    EXPECT_EQ(page->notFeedbackHomeworkCountTitle->attributedText()->string(), "0名学生的家长未反馈");
    EXPECT_TRUE(page->openReasonDetailedButton->isHidden());
    EXPECT_TRUE(page->remindParentsReadCaseButton->isHidden());
    EXPECT_EQ(CompletionFeedbackView::getCompletionFeedbackViewHeightAt(empty.get()), 225);
    EXPECT_EQ(CompletionFeedbackView::getCompletionFeedbackViewHeightAt(nullptr), 225);

    auto info = std::make_shared<HomeworkProcessInfo>();
    info->finishedItems = checkingPersons(25);
    info->notFinishedItems = {checkingPerson("周敏")};
    info->notFeedbackedItems = checkingPersons(2);
    const auto names = [](const std::vector<std::shared_ptr<PersonModel>>& persons, double fontSize, double w,
                          double limit) {
        return BaseHelperText::getSizeWithString(BaseHelperShortTexts::dataBindingByString(persons),
                                                 Font::system(fontSize), w, limit)
            .height;
    };
    const double finished = names(info->finishedItems, 14, namesWidth, 20000);
    // The three name blocks differ in font and width: the not-finished names use 12 points within
    // W - 100, the others 14 points within W - 80. The formula holds for filled sections only: its
    // fixed parts add up to 235, while the empty page is 225.
    const double closed = finished + 105 + 40 + names(info->notFinishedItems, 12, width() - 100, 20000) + 60 +
                          names(info->notFeedbackedItems, 14, namesWidth, 2000) + 30;
    page->setHomeworkProcessInfo(info);
    EXPECT_EQ(CompletionFeedbackView::getCompletionFeedbackViewHeightAt(info.get()), closed);
    EXPECT_EQ(page->finishViewContainer->frame().height(), finished + 45);
    EXPECT_FALSE(page->openReasonDetailedButton->isHidden());
    EXPECT_FALSE(page->remindParentsReadCaseButton->isHidden());

    // Without reasons the button does nothing, also with not-finished names.
    int posted = 0;
    auto center = platform::NotificationCenter::defaultCenter();
    // The observer counts how often the page asks for a new height. It captures the local counter
    // by reference, so it has to be removed before the test returns.
    center->addObserver(this, CompletionFeedbackView::kUpdateHeightNotification,
                        [&](const platform::Notification&) { ++posted; });
    window->addSubview(page);
    // The button is visible because there is a not-finished name, but the info has no reasons yet.
    // The tap must therefore neither set the open state nor post the notification.
    ASSERT_TRUE(tap(*page->openReasonDetailedButton));
    EXPECT_FALSE(CompletionFeedbackView::reasonsOpen());
    EXPECT_EQ(posted, 0);

    info->notFinishedComments = {checkingReason("孩子发烧了，今天背不完。"), checkingReason("作业太难")};
    // The reasons were added to an info the page already had, and it is handed over again before
    // the tap so that the page takes them in.
    page->setHomeworkProcessInfo(info);
    ASSERT_TRUE(tap(*page->openReasonDetailedButton));
    EXPECT_TRUE(CompletionFeedbackView::reasonsOpen());
    EXPECT_EQ(posted, 1);
    EXPECT_FALSE(page->completionFeedbackTableView()->isHidden());
    EXPECT_EQ(page->completionFeedbackTableView()->reasons().size(), 2u);
    // Once opened, the button is taken out of the page altogether rather than hidden, so this page
    // offers no second tap on it.
    EXPECT_FALSE(page->openReasonDetailedButton->superview());
    double reasonRows = 0;
    for (const auto& reason : info->notFinishedComments) {
        // Each reason counts its row height plus one point, so two rows of 25 would add 52. In the
        // open height this sum replaces the closed block of 40 plus the not-finished names.
        reasonRows += NotFinishFeedbackCell::getNotFinishFeedbackCellHeightAt(*reason) + 1;
    }
    const double open = finished + 105 + reasonRows + 60 + names(info->notFeedbackedItems, 14, namesWidth, 2000) + 30;
    EXPECT_EQ(CompletionFeedbackView::getCompletionFeedbackViewHeightAt(info.get()), open);

    // New data while open only moves the sections.
    auto later = std::make_shared<HomeworkProcessInfo>(*info);
    later->finishedItems = checkingPersons(1);
    page->setHomeworkProcessInfo(later);
    // The new data has one finished person, yet the title still reads 25: while the reasons are
    // open, a refill does not rewrite the titles.
    EXPECT_EQ(page->finishHomeworkCountTitle->attributedText()->string(), "25名学生完成");
    EXPECT_EQ(page->completionFeedbackTableView()->reasons().size(), 2u);

    // A page made later starts closed, and so does every page alive.
    auto next = View::make<CompletionFeedbackView>(Rect(0, 34, width(), 30));
    EXPECT_FALSE(CompletionFeedbackView::reasonsOpen());
    EXPECT_EQ(CompletionFeedbackView::getCompletionFeedbackViewHeightAt(info.get()), closed);

    // The reminder tells the delegate the parents without feedback.
    auto recorder = std::make_shared<CheckingRemindRecorder>();
    page->delegate = recorder;
    ASSERT_TRUE(tap(*page->remindParentsReadCaseButton));
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"completion:2"}));
    center->removeObserver(this);
}

}  // namespace
