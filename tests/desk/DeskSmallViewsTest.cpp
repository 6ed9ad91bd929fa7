// The desk family's views that no screen of this edition puts up: the
// expandable function row and the function grid, the picture-button cells,
// the activity alert with its buttons by the titles present, and the
// marquee whose run lasts by the width of its text, on the virtual clock.
#include <gtest/gtest.h>

#include "desk/DCollectionView.h"
#include "desk/DeskPictureButtonCells.h"
#include "desk/ExpantFunctionCell.h"
#include "desk/HomeModels.h"
#include "desk/TeacherActivityAlertView.h"
#include "helpers/BaseHelperTheme.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "study/CPModuleData.h"
#include "tests/support/ShellFixture.h"
#include "tests/support/TestImages.h"
#include "tests/support/Waiting.h"
#include "views/badges/NumberCircle.h"

namespace quv::test {
namespace {

namespace ui = platform::ui;
using ui::Color;
using ui::Rect;

// Compares the encoded bytes, not the pointers, so an equal copy of the theme picture passes too.
// A null on either side gives false: a picture absent from both the view and the theme does not
// count as a match.
bool isThemePicture(const std::shared_ptr<ui::Image>& image, const char* name) {
    auto theme = BaseHelperTheme::themeImageWithImageName(name);
    return image && theme && image->pngData() == theme->pngData();
}

std::shared_ptr<FunctionModel> function(const std::string& name) {
    auto model = std::make_shared<FunctionModel>();
    model->name = name;
    model->iconImage = solidImage({40, 40}, Color::blue());
    return model;
}

// One object plays all three delegates. Both choice callbacks write to the same list, so a test
// that reads it after several choices either expects them all in order or clears it first; the
// stops are counted apart.
struct ChosenLog : FunctionContainerDelegate, TeacherActivityAlertViewDelegate, UIMarqueeViewDelegate {
    void didSelectedFunctionWithIndex(int64_t index) override { chosen.push_back(index); }
    void activityAlertView(TeacherActivityAlertView&, int64_t index) override { chosen.push_back(index); }
    void marqueeViewDidStop(UIMarqueeView&) override { ++stops; }
    std::vector<int64_t> chosen;
    int stops = 0;
};

// The order is text, background, text colour, and the colours are hex digits without a prefix.
std::shared_ptr<ButtonMode> mode(const std::string& text, const std::string& bg, const std::string& fg) {
    auto button = std::make_shared<ButtonMode>();
    button->text = text;
    button->bgColor = bg;
    button->textColor = fg;
    return button;
}

class DeskSmallViews : public ShellTest {
protected:
    // Held by the fixture, so the log lives until the test is over, however a view holds its
    // delegate.
    std::shared_ptr<ChosenLog> log = std::make_shared<ChosenLog>();
};

TEST_F(DeskSmallViews, TheFunctionRowCardHasItsFixedTextsAndBadgeOverTheIcon) {
    ExpantFunctionCell cell(ui::TableViewCellStyle::Default, "row");
    EXPECT_EQ(cell.cardView()->frame(), (Rect{10, 10, 300, 70}));
    EXPECT_EQ(cell.iconImageView()->frame(), (Rect{10, 12, 45, 45}));
    EXPECT_EQ(cell.nameLabel()->text(), "通知");
    EXPECT_EQ(cell.nameLabel()->frame(), (Rect{65, 10, 80, 20}));
    EXPECT_EQ(cell.contentLabel()->text(), ExpantFunctionCell::kContent);
    EXPECT_EQ(cell.contentLabel()->frame().x(), 65);
    // Starting at 65 and at most 155 wide, the text ends at 220 or before.
    EXPECT_LE(cell.contentLabel()->frame().width(), 320 - 165);
    EXPECT_EQ(cell.rightBtn()->frame(), (Rect{230, 0, 80, 70}));
    EXPECT_EQ(cell.numberView()->frame().origin, (ui::Point{52, 12}));
    EXPECT_EQ(cell.numberView(), cell.numberView()) << "made once";
}

TEST_F(DeskSmallViews, TheFunctionGridPutsThreeToARowAndOnlyTheChildLocationCarriesTheNewBadge) {
    // No functions give no size at all, not even the margins; three give one row, 10 + 95 + 10 =
    // 115 high.
    EXPECT_EQ(FunctionContainerView::sizeWithFunctionCount(0), (ui::Size{}));
    EXPECT_EQ(FunctionContainerView::sizeWithFunctionCount(3), (ui::Size{320, 115}));
    auto grid = ui::View::make<FunctionContainerView>(std::vector<std::shared_ptr<FunctionModel>>{
        function("作业"), function("孩子在哪"), function("通知"), function("相册")});
    grid->delegate = log;
    window->addSubview(grid);
    // Four functions need two rows: 10 + 95 + 10 + 95 + 10 = 220.
    EXPECT_EQ(grid->frame(), (Rect{0, 0, 320, 220}));
    ASSERT_EQ(grid->buttons().size(), 4u);
    // The columns are 102.5 apart, a button of 95 and a gap of 7.5, so the third ends at 310 and
    // leaves the same 10 points as on the left.
    const double xs[] = {10, 112.5, 215};
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(grid->buttons()[i]->frame(), (Rect{xs[i], 10, 95, 95})) << i;
    EXPECT_EQ(grid->buttons()[3]->frame(), (Rect{10, 115, 95, 95}));
    ASSERT_TRUE(grid->newBadge());
    EXPECT_TRUE(grid->newBadge()->isDescendantOf(grid->buttons()[1].get()));
    EXPECT_TRUE(isThemePicture(grid->newBadge()->image(), "new"));
    // The tap on the badge has to count for the button that holds it: the log gets 1, the place of
    // "孩子在哪" in the list handed in, and then 3 from the fourth button.
    ASSERT_TRUE(tap(*grid->newBadge()));
    ASSERT_TRUE(tap(*grid->buttons()[3]));
    EXPECT_EQ(log->chosen, (std::vector<int64_t>{1, 3}));
    EXPECT_TRUE(
        ui::View::make<FunctionContainerView>(std::vector<std::shared_ptr<FunctionModel>>{})->buttons().empty());
}

TEST_F(DeskSmallViews, ThePictureCellsLeaveEightPointsAboveTheirStrips) {
    DeskTableViewCell desk(ui::TableViewCellStyle::Default, "desk");
    EXPECT_EQ(desk.containView()->frame(), (Rect{0, 8, 320, 80}));
    // The two buttons and the line fill the width without overlap: 159 + 1 + 160 = 320. The line,
    // 50 high, has 15 points above and below it in the strip of 80.
    EXPECT_EQ(desk.studyBtn()->frame(), (Rect{0, 0, 159, 80}));
    EXPECT_EQ(desk.lineView()->frame(), (Rect{159, 15, 1, 50}));
    EXPECT_EQ(desk.safeBtn()->frame(), (Rect{160, 0, 160, 80}));
    // One type: the fixed pictures.
    auto one = std::make_shared<CPRecommandType>();
    // The address is set although no picture is served there yet: with a single type the cell
    // shows the fixed pictures whatever the background says.
    one->background = backend.baseUrl() + "/type-1.png";
    desk.confingCellValue({one});
    EXPECT_TRUE(isThemePicture(desk.studyBtn()->currentBackgroundImage(), "intert_study"));
    EXPECT_TRUE(isThemePicture(desk.safeBtn()->currentBackgroundImage(), "safe_school"));
    // Two types: their backgrounds, over the fixed pictures until they come.
    backend.serveFile("/type-1.png", solidImage({80, 40}, Color::red())->pngData(), "image/png");
    backend.serveFile("/type-2.png", solidImage({80, 40}, Color::green())->pngData(), "image/png");
    auto two = std::make_shared<CPRecommandType>();
    two->background = backend.baseUrl() + "/type-2.png";
    desk.confingCellValue({one, two});
    // The width of 80 pixels and the colour near the corner tell a served picture from the fixed
    // one that holds its place until the download is done. A null picture is false as well, so the
    // wait goes on.
    auto shows = [](const ui::Button& button, Color colour) {
        auto image = button.currentBackgroundImage();
        return image && image->pixelSize().width == 80 && near(image->pixel(10, 10), colour);
    };
    ASSERT_TRUE(WAIT_FOR(shows(*desk.studyBtn(), Color::red()) && shows(*desk.safeBtn(), Color::green())));

    AttendTableViewCell attend(ui::TableViewCellStyle::Default, "attend");
    // This cell is given its size and laid out by hand before its frames are read, unlike the desk
    // cell above. 88 is the strip of 80 plus the 8 points over it.
    attend.setFrame({0, 0, 320, 88});
    attend.layoutIfNeeded();
    EXPECT_EQ(attend.containView()->frame(), (Rect{0, 8, 320, 80}));
    EXPECT_EQ(attend.kaoQingBtn()->frame(), (Rect{0, 0, 320, 80}));
    EXPECT_TRUE(isThemePicture(attend.kaoQingBtn()->currentBackgroundImage(), "homepage_attend_bg"));
}

TEST_F(DeskSmallViews, TheActivityAlertShowsTheButtonsWhoseTitlesArePresent) {
    // (568 - 200) / 2 - 100 = 84, for a window 568 points high; the other tops below are derived
    // from it.
    const double imageTop = (568.0 - 200) / 2 - 100;
    // A title of blanks only counts as absent, as the "  " and " " below show. The one button left
    // then stands at x 107.5, and its tag stays the same: 0 to close, 1 to confirm.
    struct Case {
        const char* name;
        std::string content;
        std::string close, confirm;
        std::vector<std::pair<int64_t, Rect>> buttons;  // tag and frame
    } cases[] = {
        {.name = "both",
         .content = "本周活动",
         .close = "关闭",
         .confirm = "去看看",
         .buttons = {{0, {20, 22, 105, 38}}, {1, {145, 22, 105, 38}}}},
        {.name = "only the confirm title",
         .content = "",
         .close = "  ",
         .confirm = "去看看",
         .buttons = {{1, {107.5, 22, 105, 38}}}},
        {.name = "only the close title",
         .content = "",
         .close = "关闭",
         .confirm = "",
         .buttons = {{0, {107.5, 22, 105, 38}}}},
        {.name = "neither", .content = "活动", .close = " ", .confirm = "", .buttons = {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The confirm button's mode comes before the close button's, the other way round from the
        // fields of the case.
        auto alert = ui::View::make<TeacherActivityAlertView>(
            c.content, "333333", "", log, mode(c.confirm, "f9c740", "ffffff"), mode(c.close, "eeeeee", "666666"));
        window->addSubview(alert);
        EXPECT_EQ(alert->frame(), (Rect{0, 0, 320, 568}));
        EXPECT_EQ(alert->topImageView()->frame(), (Rect{24.5, imageTop, 271, 122}));
        // Without content the strip keeps its place but has no height.
        const double strip = c.content.empty() ? 0 : 70;
        EXPECT_EQ(alert->contentLbView()->frame(), (Rect{24.5, imageTop + 122 - 5, 271, strip}));
        // Each part overlaps the one above it by 5 points. With content the buttons start at 84 +
        // 122 - 5 + 70 - 5 = 266, without it at 201, where the strip would be.
        const double buttonsTop = c.content.empty() ? imageTop + 122 - 5 : imageTop + 122 - 5 + 70 - 5;
        EXPECT_EQ(alert->contentView()->frame(), (Rect{24.5, buttonsTop, 271, 80}));
        EXPECT_EQ(alert->contentLb()->text(), "") << "the strip shows no text";
        std::vector<std::pair<int64_t, Rect>> shown;
        // A button whose title is absent is null, not hidden, so only the existing ones are
        // collected. Close comes first, as in the expected pairs.
        for (const auto& button : {alert->closeButton(), alert->confirmButton()}) {
            if (button) shown.push_back({button->tag(), button->frame()});
        }
        EXPECT_EQ(shown, c.buttons);
        if (auto confirm = alert->confirmButton()) {
            EXPECT_TRUE(near(confirm->backgroundColor().value_or(Color::clear()), Color::withHex(0xf9c740)));
            // The cases share one log, so the choice of the case before has to go first. The
            // action is then called directly, and the index that arrives is the button's tag.
            log->chosen.clear();
            alert->buttonAction(*confirm);
            EXPECT_EQ(log->chosen, (std::vector<int64_t>{1}));
        }
        alert->removeFromSuperview();
    }
}

TEST_F(DeskSmallViews, AMarqueeRunLastsByItsTextsWidthAndSetTextStopsItSilently) {
    // A limit belongs to the longer run: 599 points last 40 seconds and 600 already 45, while 100
    // and 319.9 both stay at the shortest run of 25.
    struct Case {
        double width;
        int64_t seconds;
    } cases[] = {{.width = 100, .seconds = 25}, {.width = 319.9, .seconds = 25}, {.width = 350, .seconds = 30},
                 {.width = 450, .seconds = 35}, {.width = 599, .seconds = 40},   {.width = 600, .seconds = 45}};
    for (const auto& c : cases) EXPECT_EQ(UIMarqueeView::durationForTextWidth(c.width), c.seconds) << c.width;

    auto marquee = ui::View::make<UIMarqueeView>(Rect{0, 100, 320, 20});
    marquee->delegate = log;
    window->addSubview(marquee);
    EXPECT_EQ(marquee->duration(), 25);
    // At x 320 the label waits just past the right edge of a view 320 wide.
    EXPECT_EQ(marquee->lblContent()->frame(), (Rect{320, 0, 320, 20}));
    // A text between 320 and 400 points wide.
    std::string text;
    // The text is measured in the marquee's own label, so that label's font decides. A whole
    // phrase is added at a time and may overshoot, hence the check against 400 after the loop: the
    // rest of the test counts on a run of 30 seconds.
    while (marquee->lblContent()->sizeThatFits({0, 16}).width < 330) {
        text += "校园活动预告";
        marquee->lblContent()->setText(text);
    }
    ASSERT_LT(marquee->lblContent()->sizeThatFits({0, 16}).width, 400);
    marquee->setText(text);
    marquee->start();
    EXPECT_TRUE(marquee->isMarquee());
    EXPECT_EQ(marquee->duration(), 30);
    // Half of the 30 seconds. The presentation layer then gives the position the running animation
    // has reached.
    letTimePass(15000);
    const double midway = marquee->lblContent()->layer().presentation()->position().x;
    EXPECT_LT(midway, 320);
    EXPECT_GT(midway, 0);
    // 15000 + 15100 ms is just over 30 seconds, so the run is over.
    letTimePass(15100);
    letTimePass();
    EXPECT_FALSE(marquee->isMarquee());
    EXPECT_EQ(log->stops, 2) << "the animation's end and the timer both tell the delegate";

    // Paused, the run keeps its time left; set again, it stops without a word.
    log->stops = 0;
    marquee->start();
    // 10 of the 30 seconds are used up and 20 are left. The 60 seconds spent in the pause are
    // longer than the whole run, so a timer that kept counting would show up as a stop.
    letTimePass(10000);
    marquee->pauseLayer();
    const double paused = marquee->lblContent()->layer().presentation()->position().x;
    letTimePass(60000);
    EXPECT_EQ(log->stops, 0);
    EXPECT_DOUBLE_EQ(marquee->lblContent()->layer().presentation()->position().x, paused);
    EXPECT_NEAR(marquee->leftTime(), 20, 0.01);
    marquee->resumeLayer();
    // 19.9 seconds still fall short of the 20 left; the 200 ms that follow go past them.
    letTimePass(19900);
    EXPECT_EQ(log->stops, 0);
    letTimePass(200);
    letTimePass();
    EXPECT_EQ(log->stops, 2);
    marquee->start();
    letTimePass(5000);
    marquee->setText("新的通知");
    // Longer than the longest run in the table above, 45 seconds, so a timer left over from the
    // start would have fired by now. The count stays at the 2 of the run before, since nothing
    // reset it.
    letTimePass(60000);
    EXPECT_EQ(log->stops, 2) << "setText stopped the run without telling the delegate";
    EXPECT_FALSE(marquee->isMarquee());
}

}  // namespace
}  // namespace quv::test
