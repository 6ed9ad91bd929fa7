// The post detail's header and comment row as views: their heights from the
// post or comment alone, what they show for the author and for others, the
// dates of today, yesterday and earlier, and the report screen's ticks.
#include "circles/CampusCommentCell.h"
#include "circles/CampusDetailsHeader.h"
#include "circles/JXQCommentModels.h"
#include "circles/JXQModels.h"
#include "circles/ReportViewController.h"
#include "helpers/BaseHelperTheme.h"
#include "input/QuvMLEmojiLabel.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "tests/circles/CircleScreenFixture.h"
#include "tests/support/OwnAddresses.h"

using namespace quv;
using namespace quv::test;
namespace ui = platform::ui;

namespace {

// The height functions under test take no width, so every expected size here rests on this one:
// text measured at 300, grid cells of 100.
constexpr double kWidth = 320;

// The date is kFeedNowMillis, which the header shows as "2026-03-02 08:00". Pictures go into one
// of two lists, never both: ready images in loadedImages, or models with addresses in images. A
// height that counted just one of the lists would fail the single-picture cases.
std::shared_ptr<JXQItemInfo> headerPost(const std::string& text, size_t pictures, bool loaded = false) {
    auto post = std::make_shared<JXQItemInfo>();
    post->jxqId = "h1";
    post->userId = 6001;
    post->userName = "林海";
    post->content = text;
    post->dt = platform::Date::fromMillis(kFeedNowMillis);
    for (size_t i = 0; i < pictures; ++i) {
        if (loaded) {
            post->loadedImages.push_back(ui::Image::placeholder({40, 30}));
        } else {
            auto model = std::make_shared<ImageModel>();
            model->thumb = quv::test::refusingAddress("/t") + std::to_string(i);
            model->original = quv::test::refusingAddress("/o") + std::to_string(i);
            post->images.push_back(model);
        }
    }
    return post;
}

// The expected text height comes from the label's own measuring function, with font size 15 and
// line spacing 3, so the tests don't depend on a fixed pixel height for the system font.
double postTextHeight(const std::string& text) {
    return QuvMLEmojiLabel::sizeForLabelWidth(kWidth - 20, text, ui::Font::system(15), 3, {}).height;
}

// The name is the same whoever userId is, so a delete button that differs between rows must come
// from the id.
std::shared_ptr<JXQCommentRow> comment(int64_t userId, const std::string& text, int64_t minutesAgo) {
    auto row = std::make_shared<JXQCommentRow>();
    row->commentId = 1;
    row->userId = userId;
    row->userName = "林海";
    row->content = text;
    // Minutes become milliseconds: 24 * 60 minutes are 86,400,000 ms, which is the same clock time
    // one day earlier.
    row->dt = platform::Date::fromMillis(kFeedNowMillis - minutesAgo * 60'000);
    return row;
}

}  // namespace

class PostDetailViews : public CircleScreenTest {};

TEST_F(PostDetailViews, TheHeaderIsItsTextAndPicturesPlusNinety) {
    // This gives 100, so four pictures in two rows expect 2 * 100 + 8 = 208 on top of the text and
    // the fixed 90.
    const double grid = (kWidth - 20) / 3;
    struct Case {
        const char* name;
        std::shared_ptr<JXQItemInfo> post;
        double pictures;
    };
    // A single picture takes 158 whether it is in memory or still has to be fetched. From two on,
    // a started row of three counts as a full one, and the height stops growing after nine
    // pictures.
    const std::vector<Case> cases = {
        {.name = "text only", .post = headerPost("今天的手工课作品", 0), .pictures = 0},
        {.name = "no text, no pictures", .post = headerPost("", 0), .pictures = 0},
        {.name = "one picture not on disk yet", .post = headerPost("雨后", 1), .pictures = 158},
        {.name = "one picture in memory", .post = headerPost("雨后", 1, true), .pictures = 158},
        {.name = "two pictures: one row", .post = headerPost("春游", 2), .pictures = grid + 8},
        {.name = "four pictures: two rows", .post = headerPost("春游", 4), .pictures = 2 * grid + 8},
        {.name = "nine pictures: three rows", .post = headerPost("春游", 9), .pictures = 3 * grid + 8},
        {.name = "twelve pictures: still three rows", .post = headerPost("春游", 12), .pictures = 3 * grid + 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(CampusDetailsHeader::heightWithJXQItem(c.post),
                         postTextHeight(c.post->content) + c.pictures + 90);
    }
    // The content is given raw, with spaces and a line break around it. Measured untrimmed, the
    // line break could add a line to the height.
    EXPECT_DOUBLE_EQ(CampusDetailsHeader::heightWithJXQItem(headerPost("  春游\n ", 0)), postTextHeight("春游") + 90)
        << "the text is measured trimmed";
}

TEST_F(PostDetailViews, TheHeaderShowsTheWholeLikeCountFullPicturesAndDeleteOnlyForTheAuthor) {
    signInAs(2);
    // The same post is shown first as the signed-in user's own (6001), then as another user's
    // (5001). The like state changes along with it, yet the full count must be the title both
    // times.
    for (int64_t author : {int64_t{6001}, int64_t{5001}}) {
        SCOPED_TRACE(author);
        auto post = headerPost("春游照片", 4);
        post->userId = author;
        post->likeCount = 1234;
        post->isLike = author == 6001;
        auto header = ui::View::make<CampusDetailsHeader>(ui::TableViewCellStyle::Default, "");
        header->configWithJXQItem(post);
        EXPECT_EQ(header->btnLike->titleForState(ui::StateNormal), "1234") << "no abbreviation";
        EXPECT_EQ(header->lblTime->text(), "2026-03-02 08:00") << "to the minute";
        EXPECT_EQ(header->btnDelete->isHidden(), author != 6001);
        // The position is checked for both authors, so the button must be laid out even when it is
        // hidden.
        EXPECT_DOUBLE_EQ(header->btnDelete->frame().x(), header->lblTime->frame().maxX() + 10)
            << "after the date, not beside the like button";
        EXPECT_TRUE(header->lblCircle->isHidden());
        EXPECT_TRUE(header->imvBigImage->isHidden());
        EXPECT_FALSE(header->smallImageContainer->isHidden());
        EXPECT_DOUBLE_EQ(header->smallImageContainer->frame().y(), header->lblContent->frame().maxY() + 5);
        // The cells are made for more pictures than this post has: the first four show, the rest
        // must be hidden.
        for (size_t i = 0; i < header->smallImages.size(); ++i) EXPECT_EQ(header->smallImages[i]->isHidden(), i >= 4);
        // This gives 95, which is smaller than the 100 per row that the height calculation uses.
        const double side = (kWidth - 35) / 3;
        // Index 4 is the middle cell of the second row, so both x and y are one side plus a gap of
        // 5: 95 + 5 = 100. With four pictures it is hidden, but its frame is still set.
        EXPECT_EQ(header->smallImages[4]->frame(), (ui::Rect{side + 5, side + 5, side, side}));
    }
}

TEST_F(PostDetailViews, ACommentRowIsItsTextPlusSeventyWithItsDayAndDeleteOnTheRolesOwn) {
    signInAs(2);
    struct Case {
        const char* name;
        std::shared_ptr<JXQCommentRow> row;
        std::string date;
        bool deletable;
    };
    // Counted back from 08:00 on 2 March 2026, 30 minutes give 07:30 today, 1,440 minutes give
    // 08:00 yesterday, and 4,320 minutes give 27 February, which is written out as a full date.
    const std::vector<Case> cases = {
        {.name = "today, own", .row = comment(6001, "好的", 30), .date = "今天 07:30", .deletable = true},
        {.name = "yesterday, another's",
         .row = comment(5001, "收到", 24 * 60),
         .date = "昨天 08:00",
         .deletable = false},
        {.name = "earlier", .row = comment(5001, "谢谢", 3 * 24 * 60), .date = "2026-02-27 08:00", .deletable = false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto cell = ui::View::make<CampusCommentCell>(ui::TableViewCellStyle::Default, "cell");
        cell->configWithJXQComment(c.row);
        EXPECT_EQ(cell->lblTime->text(), c.date);
        EXPECT_EQ(cell->btnDelete->isHidden(), !c.deletable);
        EXPECT_DOUBLE_EQ(cell->btnDelete->frame().x(), cell->lblTime->frame().maxX() + 10);
        EXPECT_EQ(cell->lblContent->text(), c.row->content.value_or(""));
    }
    // With no text, what remains is the row's fixed part of 70.
    EXPECT_DOUBLE_EQ(CampusCommentCell::heightWithJXQComment(comment(1, "", 1)), 70);
    EXPECT_DOUBLE_EQ(CampusCommentCell::heightWithJXQComment(comment(1, " \n ", 1)), 70) << "blanks measure 0";
    // 200 letters must wrap at 320 - 73 = 247 points. The margin of 30 over a one-letter row makes
    // sure that real extra lines were counted, not a rounding difference.
    EXPECT_GT(CampusCommentCell::heightWithJXQComment(comment(1, std::string(200, 'x'), 1)),
              CampusCommentCell::heightWithJXQComment(comment(1, "x", 1)) + 30)
        << "a long text wraps at the width less 73";
}

TEST_F(PostDetailViews, TheReportScreenTicksReasonsByRowOrButtonAndSendsNothing) {
    signInAs(2);
    auto report = std::make_shared<ReportViewController>();
    host(report);
    EXPECT_EQ(report->title(), "选择原因");
    auto table = report->tableView();
    ASSERT_TRUE(table);
    // The table has to be laid out before its cells are asked for and tapped below.
    table->layoutIfNeeded();
    auto cellAt = [&](long row) { return table->cellForRowAtIndexPath(ui::IndexPath::forRow(row, 0)); };
    ASSERT_EQ(table->numberOfRowsInSection(0), 5);
    EXPECT_EQ(cellAt(4)->detailTextLabel()->text(), "诅咒谩骂");
    // The button is looked up again on each call, so a check after a tap sees the cell's present
    // accessory view. The cast gives null if that view is not a button.
    auto tickOf = [&](long row) { return std::dynamic_pointer_cast<ui::Button>(cellAt(row)->accessoryView()); };
    // The two icons are compared by their PNG bytes further down, so it doesn't matter whether the
    // screen holds the same image object.
    const auto off = BaseHelperTheme::imageFromBundle(std::string("Settings"), "choose_no_icon");
    const auto on = BaseHelperTheme::imageFromBundle(std::string("Settings"), "choose_icon");

    ASSERT_TRUE(tap(*cellAt(1)));
    EXPECT_TRUE(report->isTicked(1));
    ASSERT_TRUE(tap(*tickOf(3)));
    EXPECT_TRUE(report->isTicked(3)) << "the button ticks as the row does";
    EXPECT_EQ(tickOf(3)->backgroundImageForState(ui::StateNormal)->pngData(), on->pngData());
    // Row 3 was ticked in between. That this tap unticks row 1 shows that the ticks are
    // independent: had row 3 replaced row 1, the tap would have ticked it again.
    ASSERT_TRUE(tap(*cellAt(1)));
    EXPECT_FALSE(report->isTicked(1)) << "a second tap unticks";
    EXPECT_EQ(tickOf(1)->backgroundImageForState(ui::StateNormal)->pngData(), off->pngData());

    // The count is taken just before the send button is tapped, so requests made while the screen
    // was being set up don't matter.
    const size_t requests = backend.requests().size();
    auto send = report->navigationItem()->rightBarButtonItem();
    ASSERT_TRUE(send && send->customView());
    ASSERT_TRUE(tap(*send->customView()));
    // A request might go out a little after the tap, so the count is compared after a pause and
    // not at once.
    letTimePass(300);
    EXPECT_EQ(backend.requests().size(), requests) << "no report is sent";
    EXPECT_EQ(report->navigationController()->topViewController(), report) << "the screen stays";
    EXPECT_TRUE(report->isTicked(3));
}
