// The yes/no question, the top warning banner, the captioned picture, the
// hint bubble, the circle and the voice-clip container.
#include <gtest/gtest.h>

#include "data/AttachmentModels.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewController.h"
#include "tests/views/ViewsFixture.h"
#include "views/alerts/Prompts.h"

using namespace platform::ui;

namespace {

// Exercises the small prompts that screens put in front of the user: some are shown on the screen
// set up here and tapped, others are only laid out or drawn. The question prompt and the warning
// banner are shared objects that outlive a single call, so their tests call them twice and check
// what the second call keeps or replaces. The banner and bubble tests follow one object through
// its whole course, so their steps depend on the order of taps and on the time that has passed.
class PromptWidgets : public quv::test::ViewsTest {
protected:
    void SetUp() override {
        ViewsTest::SetUp();
        screen = std::make_shared<ViewController>();
        window->setRootViewController(screen);
        window->layoutIfNeeded();
    }
    std::shared_ptr<ViewController> screen;
};

TEST_F(PromptWidgets, QuestionRunsTheLatestCallbackOnConfirm) {
    auto promotion = quv::TzPromotion::sharedTzPromotion();
    EXPECT_EQ(promotion, quv::TzPromotion::sharedTzPromotion());
    std::vector<std::string> ran;
    promotion->alertWithTitle(std::nullopt, std::string("是否重发"), [&] { ran.push_back("resend"); });
    auto first = AlertView::visibleAlerts().back();
    EXPECT_EQ(first->buttonTitleAtIndex(0), "取消");
    EXPECT_EQ(first->buttonTitleAtIndex(1), "确定");
    // Button 0 closes the question without running its callback; button 1 confirms.
    ASSERT_TRUE(tap(*first->buttonAtIndex(0)));
    letTimePass();
    EXPECT_TRUE(ran.empty());

    promotion->alertWithTitle(std::nullopt, std::string("是否重发"), [&] { ran.push_back("first"); });
    auto a = AlertView::visibleAlerts().back();
    promotion->alertWithTitle(std::nullopt, std::string("是否取消定时通知"), [&] { ran.push_back("second"); });
    auto b = AlertView::visibleAlerts().back();
    ASSERT_NE(a, b);
    ASSERT_TRUE(tap(*b->buttonAtIndex(1)));
    letTimePass();
    ASSERT_TRUE(tap(*a->buttonAtIndex(1)));
    letTimePass();
    // Both questions are open at once, but the shared object holds one callback, the newest.
    // Confirming b runs "second", and confirming the older a runs "second" too; "first" never
    // runs.
    EXPECT_EQ(ran, (std::vector<std::string>{"second", "second"}));
}

TEST_F(PromptWidgets, WarningBannerSlidesInAndLeavesAfterASecond) {
    quv::TopWarningView::showTopWithVC(*screen, "发送成功", true);
    auto banner = quv::TopWarningView::banner();
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->superview(), screen->view().get());
    // The presentation layer gives the position on screen during the slide. The banner starts one
    // full height above the top edge.
    EXPECT_EQ(banner->layer().presentation()->frame().y(), -44);
    letTimePass(300);
    EXPECT_EQ(banner->frame(), (Rect{0, 0, 320, 44}));
    EXPECT_DOUBLE_EQ(banner->alpha(), 0.7);
    // This makes 900 milliseconds since the call, just before the banner leaves.
    letTimePass(600);
    EXPECT_EQ(banner->superview(), screen->view().get());
    letTimePass(400);  // one second after the call it slides away
    // The frame already holds the target while the slide is running; the banner leaves its
    // superview when the animation is over.
    EXPECT_LT(banner->frame().y(), 0);
    letTimePass();
    EXPECT_EQ(banner->superview(), nullptr);
    // The same banner serves the next call.
    quv::TopWarningView::showTopWithVC(*screen, "发送失败", false);
    EXPECT_EQ(quv::TopWarningView::banner(), banner);
    EXPECT_EQ(banner->warningText(), "发送失败");
}

TEST_F(PromptWidgets, WarningBannerCentresIconAndText) {
    quv::TopWarningView banner(Rect{0, 0, 320, 44});
    banner.setWarningText("已保存");
    banner.iconIgv()->setImage(nullptr);
    banner.layoutSubviews();
    const double tw = banner.label()->frame().width();
    // Without a picture the icon has no size, but the 10-point gap before the text remains.
    // Centring tw + 10 and then skipping the gap puts the label 5 points right of the middle.
    EXPECT_DOUBLE_EQ(banner.label()->frame().x(), (320 - tw) / 2 + 5);
    EXPECT_EQ(banner.iconIgv()->frame().size, (Size{0, 0}));
    banner.iconIgv()->setImage(Image::placeholder({20, 20}));
    banner.layoutSubviews();
    // Icon, gap and text are centred as one block of 20 + 10 + tw, and the icon vertically at (44
    // - 20) / 2 = 12.
    EXPECT_EQ(banner.iconIgv()->frame(), (Rect{(320 - (tw + 30)) / 2, 12, 20, 20}));
    EXPECT_DOUBLE_EQ(banner.label()->frame().x(), banner.iconIgv()->frame().maxX() + 10);
    // A text wider than 90 % of the banner is cut at its end.
    banner.setWarningText(std::string(120, 'x'));
    banner.layoutSubviews();
    EXPECT_LE(banner.label()->frame().width(), 288);
    EXPECT_EQ(banner.label()->lineBreakMode(), LineBreakMode::TruncateTail);
}

TEST_F(PromptWidgets, BubbleStepsThroughItsHintsAndFinishesOnce) {
    // An empty list of hints gives no bubble at all, so callers must expect null.
    EXPECT_EQ(quv::QuvBubbleView::initWithDataArray({}), nullptr);
    // The hints give a position and leave width and height at zero; the bubble works out its own
    // size.
    std::vector<quv::BubbleHint> hints = {
        {.frame = {250, 100, 0, 0}, .content = "点这里发通知"},
        {.frame = {20, 450, 0, 0}, .content = "这里是作业"},
        {.frame = {20, 100, 0, 0}, .content = "最后一步"},
    };
    auto bubble = quv::QuvBubbleView::initWithDataArray(hints);
    ASSERT_NE(bubble, nullptr);
    // Too far right: moved 200 to the left, the pointer near its right edge.
    EXPECT_EQ(bubble->frame().x(), 50);
    EXPECT_TRUE(bubble->pointerRight());
    EXPECT_FALSE(bubble->pointerBottom());
    EXPECT_EQ(bubble->textLabel()->frame().y(), 18);
    int finished = 0;
    bubble->finishBlock = [&] { ++finished; };
    bubble->showInView(*window, true);
    ASSERT_NE(bubble->backgroundButton(), nullptr);
    input.tap(Point{160, 300});
    EXPECT_EQ(bubble->content(), "这里是作业");
    // Low on the screen: moved up by its height, the pointer on its bottom edge.
    EXPECT_TRUE(bubble->pointerBottom());
    // The lower edge of the bubble ends up at 450, the y the hint asked for.
    EXPECT_EQ(bubble->frame().y(), 450 - bubble->frame().height());
    // With the pointer below, the text starts 8 points higher than the 18 it needs under a pointer
    // on top.
    EXPECT_EQ(bubble->textLabel()->frame().y(), 10);
    input.tap(Point{160, 300});
    EXPECT_EQ(bubble->content(), "最后一步");
    // The third tap finishes the last hint and takes the bubble and its background away. The
    // fourth finds nothing to step on, so finishBlock still counts one.
    input.tap(Point{160, 300});
    input.tap(Point{160, 300});
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(onScreen(bubble.get()));
    EXPECT_FALSE(onScreen(bubble->backgroundButton().get()));

    // Shown without its background, nothing steps it on.
    auto still = quv::QuvBubbleView::initWithDataArray(hints);
    still->showInView(*window, false);
    input.tap(Point{160, 300});
    EXPECT_EQ(still->content(), "点这里发通知");
}

TEST_F(PromptWidgets, AudioContainerSizes) {
    struct Case {
        uint64_t count;
        Size size;
    } cases[] = {{0, {0, 0}}, {1, {140, 140}}, {2, {270, 140}}, {3, {270, 270}}, {5, {270, 400}}};
    // Clips stand two in a row. Each further row or column adds 130 to the first 140, so 5 clips
    // need three rows and 140 + 2 * 130 = 400 points of height.
    for (const auto& c : cases) EXPECT_EQ(quv::TzAudioContainer::getContainerSizeWithCount(c.count), c.size) << c.count;
    quv::TzAudioContainer container(Rect{0, 0, 270, 140}, {std::make_shared<quv::AudioModel>()}, true);
    EXPECT_EQ(container.clips().size(), 1u);
    EXPECT_TRUE(container.canEdit);
}

TEST_F(PromptWidgets, CircleAndCaptionedPicture) {
    auto circle = View::make<quv::CustomCircleView>(Rect{0, 0, 6, 6});
    auto shot = render::snapshot(*circle, 2);
    // At two pixels per point the 6-point circle is 12 pixels wide, so (6, 6) is its centre, while
    // the corner pixel lies outside the curve.
    EXPECT_TRUE(quv::test::near(shot->pixel(6, 6), Color::lightGray()));
    EXPECT_LT(shot->pixel(0, 0).a, 0.5);
    circle->circleColor = Color::red();
    // A new snapshot picks up the changed colour without a layout pass or a new view.
    EXPECT_TRUE(quv::test::near(render::snapshot(*circle, 2)->pixel(6, 6), Color::red()));

    auto tips = View::make<quv::TipsImageView>(Rect{0, 0, 200, 300});
    tips->setTipsText("暂无数据");
    tips->layoutIfNeeded();
    EXPECT_EQ(tips->tipsLabel()->superview(), tips.get());
    // The caption is 60 points high and ends 10 points above the lower edge: 300 - 60 - 10 = 230.
    EXPECT_EQ(tips->tipsLabel()->frame(), (Rect{0, 230, 200, 60}));
    EXPECT_EQ(tips->tipsLabel()->text(), "暂无数据");
    EXPECT_EQ(tips->tipsText(), "暂无数据");
}

}  // namespace
