/*
 * Exercises controls in two ways: setters whose result is read back directly, and injected touches
 * whose events are logged or counted. Controls that are touched or drawn are added to the
 * fixture's window first, and input.wait lets time pass so that animations can be checked part way
 * and at their end. A test builds its own controls, so no control state passes between tests.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/Button.h"
#include "platform/ui/Drawing.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ProgressView.h"
#include "platform/ui/Switch.h"
#include "platform/ui/Window.h"
#include "tests/platform_ui/UiFixture.h"

using namespace platform::ui;
using platform::Duration;
using quv::test::near;

namespace {

class Controls : public quv::test::UiTest {};

// Scale 2 gives two pixels a point, so a 10 x 10 image holds 20 x 20 pixels.
std::shared_ptr<Image> solid(Size size, const Color& c) {
    return Image::drawn(size, 2, [&](cairo_t* cr) { draw::fillRect(cr, {{0, 0}, size}, c); });
}

}  // namespace

TEST_F(Controls, ButtonShowsWhatItsStateHasFallingBackToNormal) {
    auto b = View::make<Button>(Rect{0, 0, 100, 40});
    auto normal = solid({10, 10}, Color::red()), selected = solid({10, 10}, Color::blue());
    b->setTitle("关注");
    b->setTitle("已关注", StateSelected);
    b->setTitleColor(Color::black());
    b->setTitleColor(Color::gray(), StateHighlighted);
    b->setImage(normal);
    b->setImage(selected, StateSelected);
    // Lookup tries the value stored for the state, then the normal one. Highlighted and selected
    // together take the selected title and image but the normal black, because gray is stored for
    // highlighted alone.
    struct Case {
        bool highlighted, selected, enabled;
        std::string title;
        Color color;
        std::shared_ptr<Image> image;
    } cases[] = {
        {false, false, true, "关注", Color::black(), normal},    {true, false, true, "关注", Color::gray(), normal},
        {false, true, true, "已关注", Color::black(), selected}, {true, true, true, "已关注", Color::black(), selected},
        {false, false, false, "关注", Color::black(), normal},
    };
    for (const auto& c : cases) {
        // One button serves all the cases, so each pass sets all three flags; one left out would
        // carry over from the case before.
        b->setEnabled(c.enabled);
        b->setSelected(c.selected);
        b->setHighlighted(c.highlighted);
        EXPECT_EQ(b->currentTitle(), c.title);
        EXPECT_EQ(b->titleLabel()->text(), c.title);
        EXPECT_EQ(b->currentTitleColor(), c.color) << c.title << c.highlighted;
        EXPECT_EQ(b->currentImage(), c.image);
        EXPECT_EQ(b->imageView()->image(), c.image);
    }
    // A custom button's default title colour is white; a system one follows the tint.
    auto custom = View::make<Button>();
    custom->setTitle("x");
    EXPECT_EQ(custom->currentTitleColor(), Color::white());
    auto system = View::make<Button>(ButtonType::System);
    system->setTintColor(Color::red());
    EXPECT_EQ(system->currentTitleColor(), Color::red());
}

TEST_F(Controls, ImageAndTitleSitSideBySideAndInsetsMoveThem) {
    auto b = View::make<Button>(Rect{0, 0, 200, 50});
    b->setImage(solid({20, 20}, Color::red()));
    b->setTitle("消息");
    b->titleLabel()->setFont(Font::system(15));
    b->layoutIfNeeded();
    Rect image = b->imageView()->frame(), title = b->titleLabel()->frame();
    EXPECT_DOUBLE_EQ(image.maxX(), title.minX());
    EXPECT_NEAR((image.minX() + title.maxX()) / 2, 100, 1e-9);  // centred together
    EXPECT_NEAR(image.midY(), 25, 1e-9);
    b->setTitleEdgeInsets({0, 10, 0, 0});
    b->setImageEdgeInsets({0, 0, 0, 8});
    b->layoutIfNeeded();
    // An inset on one side moves centred content by half of it: 10 on the left shifts the title 5
    // to the right, and 8 on the right shifts the image 4 to the left.
    EXPECT_NEAR(b->titleLabel()->frame().x(), title.x() + 5, 1e-9);
    EXPECT_NEAR(b->imageView()->frame().x(), image.x() - 4, 1e-9);
    Size fit = b->sizeThatFits({0, 0});
    // The fitting width is both contents' widths rounded up; the insets of 10 and 8 set above add
    // nothing.
    EXPECT_EQ(fit.width, std::ceil(image.width() + title.width()));
}

TEST_F(Controls, TouchEventsFollowTheFingerInAndOut) {
    auto b = View::make<Button>(Rect{100, 100, 100, 44});
    window->addSubview(b);
    std::vector<std::string> log;
    struct Named {
        unsigned event;
        const char* name;
    } events[] = {{TouchDown, "down"},      {TouchDragExit, "exit"},    {TouchDragEnter, "enter"},
                  {TouchUpInside, "up-in"}, {TouchUpOutside, "up-out"}, {TouchCancel, "cancel"}};
    for (const auto& e : events) b->addAction(e.event, [&log, name = e.name](Control&) { log.push_back(name); });
    Point inside{150, 120}, farAway{150, 400};
    input.touchDown(1, inside);
    EXPECT_TRUE(b->isHighlighted());
    input.touchMove(1, farAway);
    EXPECT_FALSE(b->isHighlighted());
    // The bottom edge is at y = 144, so this is 6 points below it. It still counts as inside: the
    // move sends enter, and lifting here is an up-inside.
    input.touchMove(1, {150, 150});  // outside the bounds but within the margin
    input.touchUp(1, {150, 150});
    EXPECT_EQ(log, (std::vector<std::string>{"down", "exit", "enter", "up-in"}));
    log.clear();
    input.touchDown(1, inside);
    input.touchMove(1, farAway);
    input.touchUp(1, farAway);
    EXPECT_EQ(log, (std::vector<std::string>{"down", "exit", "up-out"}));
    log.clear();
    b->setEnabled(false);
    input.tap(inside);
    EXPECT_TRUE(log.empty());
}

TEST_F(Controls, TargetsAreHeldWeakly) {
    struct Screen {
        int taps = 0;
        void tapped() { ++taps; }
    };
    auto b = View::make<Button>(Rect{0, 100, 100, 44});
    window->addSubview(b);
    auto target = std::make_shared<Screen>();
    b->addTarget(target, &Screen::tapped, TouchUpInside);
    input.tap(*b);
    EXPECT_EQ(target->taps, 1);
    std::weak_ptr<Screen> gone = target;
    target.reset();
    // Expiry after the only owner lets go proves that the button's entry keeps no share in the
    // target.
    EXPECT_TRUE(gone.expired());
    input.tap(*b);  // nothing left to call, and no crash
    // The entry of a dead target still counts until it is removed.
    EXPECT_EQ(b->actionCount(TouchUpInside), 1u);
    b->removeAllActions(TouchUpInside);
    EXPECT_EQ(b->actionCount(AllEvents), 0u);
}

TEST_F(Controls, SwitchPageControlAndProgressRespondAndDraw) {
    auto sw = View::make<Switch>(Rect{20, 100, 0, 0});
    window->addSubview(sw);
    EXPECT_EQ(sw->frame().size, Switch::kSize);
    int flips = 0;
    sw->addAction(ValueChanged, [&](Control&) { ++flips; });
    input.tap(*sw);
    EXPECT_TRUE(sw->isOn());
    EXPECT_EQ(flips, 1);
    input.wait(Duration(300));
    // The screenshot has two pixels a point, so this reads the point (24, 115), 4 in from the
    // switch's left edge and 15 down.
    EXPECT_TRUE(near(screen()->pixel(2 * 24, 2 * 115), Color::withRGBA(0.3, 0.85, 0.39)));
    sw->setOn(false);
    EXPECT_EQ(flips, 1);  // only a person's tap sends the event

    auto pages = View::make<PageControl>(Rect{60, 200, 200, 37});
    pages->setNumberOfPages(4);
    window->addSubview(pages);
    int changes = 0;
    pages->addAction(ValueChanged, [&](Control&) { ++changes; });
    // The control spans x = 60 to 260, with its middle at 160. Two taps on the right go from page
    // 0 to 2, and one on the left goes back to 1: three changes.
    input.tap({250, 218});  // right half
    input.tap({250, 218});
    input.tap({70, 218});  // left half
    EXPECT_EQ(pages->currentPage(), 1);
    EXPECT_EQ(changes, 3);
    // Pages count from 0, so 9 is brought down to the last of the four, 3.
    pages->setCurrentPage(9);
    EXPECT_EQ(pages->currentPage(), 3);

    auto progress = View::make<ProgressView>(Rect{20, 300, 200, 2});
    window->addSubview(progress);
    progress->setProgress(0.5, true);
    input.wait(Duration(125));
    // The presentation layer has the width as animated so far. Half of 200 is 100, so a width
    // strictly between 0 and 100 means that the bar is still growing.
    double partWay = progress->subviews().front()->layer().presentation()->frame().width();
    EXPECT_GT(partWay, 0);
    EXPECT_LT(partWay, 100);
    input.wait(Duration(200));
    EXPECT_DOUBLE_EQ(progress->subviews().front()->layer().presentation()->frame().width(), 100);
}
