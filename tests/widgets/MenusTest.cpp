/*
 * Tests three popup widgets with simulated touches: a row of menu buttons, a prompt with a picture
 * and choices, and a rectangle split into touch columns. A test builds its view, puts it on
 * screen, touches it, and compares frames, the place in the view tree and what reached the
 * delegate or block. Opening and closing the menu and the prompt are animated, so a test has to
 * let time pass before it checks the settled state or taps again. The prompt's exact layout is
 * measured against a picture of known size, written to disk first and read in a child process.
 */
#include <gtest/gtest.h>

#include <cairo.h>

#include <filesystem>

#include "platform/ui/Button.h"
#include "platform/ui/Drawing.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewController.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TestImages.h"
#include "tests/widgets/WidgetFixture.h"
#include "views/popups/PopMenuView.h"
#include "views/popups/RectViewForMessage.h"
#include "views/popups/ReleasePromptView.h"

namespace fs = std::filesystem;
using platform::Duration;
using platform::ui::AffineTransform;
using platform::ui::Button;
using platform::ui::Color;
using platform::ui::Image;
using platform::ui::Point;
using platform::ui::Rect;
using platform::ui::Size;
using platform::ui::View;
using quv::PopMenuEntry;
using quv::PopMenuView;
using quv::test::near;

namespace {

// Keeps the two outcomes of a menu apart: a chosen entry adds its index to chosen, while a tap on
// the dimmed layer counts in resets. A test can so check that one outcome did not also cause the
// other.
struct MenuLog : quv::PopMenuViewDelegate {
    std::vector<long> chosen;
    int resets = 0;
    void popMenuViewDidSelectedIndex(PopMenuView&, long index) override { chosen.push_back(index); }
    void didInitialButtonState() override { ++resets; }
};

class PopMenu : public quv::test::WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        screenVC = platform::ui::ViewController::make();
        screenVC->view()->setFrame({0, 0, 320, 568});
        window->addSubview(screenVC->view());
    }
    // Builds a menu through one of its two entry points: titled entries on a bar, or bare pictures
    // without one. The menu is not in the view tree yet; showInView puts it there, so layout tests
    // can use it as returned.
    std::shared_ptr<PopMenuView> menu(size_t entries, bool bar) {
        auto m = View::make<PopMenuView>(Rect{0, 0, 320, 568});
        if (bar) {
            std::vector<PopMenuEntry> list;
            for (size_t i = 0; i < entries; ++i)
                list.push_back({quv::test::solidImage({30, 30}, Color::red()), "项" + std::to_string(i)});
            m->popMenuWithButtonDictionaryArray(list);
        } else {
            std::vector<std::shared_ptr<Image>> images;
            for (size_t i = 0; i < entries; ++i) images.push_back(quv::test::solidImage({80, 80}, Color::green()));
            m->popMenuWithImageArray(images);
        }
        return m;
    }
    // Reads the presentation layer, which follows a running animation. The view's own transform
    // and alpha would not show the values in between.
    static double shownScale(const View& v) { return v.layer().presentation()->transform().decompose().scaleX; }
    static double shownAlpha(const View& v) { return v.layer().presentation()->opacity(); }

    std::shared_ptr<platform::ui::ViewController> screenVC;
    std::shared_ptr<MenuLog> log = std::make_shared<MenuLog>();
};

// The expected x values centre a row of 80-point buttons on a 320-point screen: (320 - 80 * count)
// / 2 for the first, then 80 more for each next one. Three buttons start at (320 - 240) / 2 = 40.
// Five need 400 points and start at -40, so the first and last are half off the screen. On the bar
// the row sits 5 points down.
TEST_F(PopMenu, ButtonsAreCentredAcrossTheScreen) {
    struct Case {
        size_t count;
        bool bar;
        std::vector<double> xs;
        double y;
    } cases[] = {
        {.count = 4, .bar = false, .xs = {0, 80, 160, 240}, .y = 0},
        {.count = 3, .bar = false, .xs = {40, 120, 200}, .y = 0},
        {.count = 5, .bar = true, .xs = {-40, 40, 120, 200, 280}, .y = 5},
        {.count = 1, .bar = true, .xs = {120}, .y = 5},
    };
    for (const auto& c : cases) {
        auto m = menu(c.count, c.bar);
        EXPECT_EQ(m->dataArray().size(), c.count);
        for (size_t i = 0; i < c.count; ++i) {
            auto b = m->buttonAtIndex(static_cast<long>(i));
            // Stops here on a missing button, since the next lines dereference it.
            ASSERT_NE(b, nullptr) << c.count;
            EXPECT_EQ(b->frame(), (Rect{c.xs[i], c.y, 80, 80})) << c.count << " button " << i;
            // With a bar the buttons are its children, otherwise they hang on the menu itself. The
            // cast gives both branches of the conditional the same pointer type.
            EXPECT_EQ(b->superview(), c.bar ? static_cast<View*>(m->bar().get()) : m.get()) << c.count;
        }
    }
    auto m = menu(2, true);
    EXPECT_EQ(m->bar()->frame(), (Rect{0, 0, 320, 83}));
    EXPECT_EQ(m->bar()->superview(), m->overlayView().get());
    EXPECT_EQ(m->overlayView()->backgroundColor(), Color::black().withAlpha(0.23));
    // An empty picture list changes nothing.
    m->popMenuWithImageArray({});
    // The two entries are those from menu(2, true), so the empty list neither cleared nor replaced
    // them.
    EXPECT_EQ(m->dataArray().size(), 2u);
}

TEST_F(PopMenu, ZoomsInAndOutAndReportsTheChosenEntry) {
    auto m = menu(4, true);
    m->delegate = log;
    m->showInView(*screenVC);
    EXPECT_EQ(m->superview(), screenVC->view().get());
    // Checked before time moves on, so these are the starting values of the zoom: 1.3 times the
    // size and fully transparent.
    EXPECT_DOUBLE_EQ(shownScale(*m), 1.3);
    EXPECT_DOUBLE_EQ(shownAlpha(*m), 0);
    // 175 ms falls inside the zoom and 175 + 200 = 375 ms after its end. The checks in between are
    // inequalities, so they do not depend on the curve of the animation.
    input.wait(Duration(175));
    EXPECT_GT(shownAlpha(*m), 0);
    EXPECT_LT(shownScale(*m), 1.3);
    input.wait(Duration(200));
    EXPECT_DOUBLE_EQ(shownScale(*m), 1);
    EXPECT_DOUBLE_EQ(shownAlpha(*m), 1);
    shoot("pop-menu");

    ASSERT_TRUE(input.tap(*m->buttonAtIndex(2)));
    // The index is reported as soon as the tap lands, before the menu has finished closing.
    EXPECT_EQ(log->chosen, (std::vector<long>{2}));
    input.wait(Duration(200));
    EXPECT_EQ(m->superview(), screenVC->view().get());  // still zooming out
    // Closing scales the menu up again from 1, as opening had brought it down from 1.3.
    EXPECT_GT(shownScale(*m), 1);
    input.wait(Duration(200));
    // Gone from the tree, so nothing invisible lies over the screen.
    EXPECT_EQ(m->superview(), nullptr);
    // Choosing an entry must not also count as a tap on the dimmed layer.
    EXPECT_EQ(log->resets, 0);

    // Shown again, it is back in the tree.
    m->showInView(*screenVC);
    letTimePass();
    EXPECT_EQ(m->superview(), screenVC->view().get());
    // Closing had enlarged the menu and taken it off the screen. Showing the same object again
    // must bring back full alpha and an untouched transform, or it would stay invisible or
    // oversized.
    EXPECT_DOUBLE_EQ(m->alpha(), 1);
    EXPECT_TRUE(m->transform().isIdentity());
}

TEST_F(PopMenu, TheScreenBelowTakesTapsOnceTheMenuIsClosed) {
    int taps = 0;
    auto below = View::make<Button>(Rect{100, 300, 120, 60});
    below->addAction(platform::ui::TouchUpInside, [&](platform::ui::Control&) { ++taps; });
    // Added before the menu is shown, so the menu lies over it. The button spans x 100 to 220 and
    // y 300 to 360, and both taps go to its centre at (160, 330), well below the 83-point bar.
    screenVC->view()->addSubview(below);
    auto m = menu(3, true);
    m->delegate = log;
    m->showInView(*screenVC);
    letTimePass();
    input.tap(Point{160, 330});  // on the dimmed layer: closes, tells the delegate
    EXPECT_EQ(taps, 0);
    // Checked before any waiting: the delegate hears of the tap at once, not after the menu has
    // faded.
    EXPECT_EQ(log->resets, 1);
    letTimePass();
    input.tap(Point{160, 330});
    EXPECT_EQ(taps, 1);
}

// A button closes the menu only when there is a delegate to report to. Without one the tap is
// ignored and the menu stays on the screen.
TEST_F(PopMenu, WithoutDelegateAButtonDoesNothing) {
    auto m = menu(2, false);
    m->showInView(*screenVC);
    letTimePass();
    ASSERT_TRUE(input.tap(*m->buttonAtIndex(1)));
    letTimePass();
    EXPECT_EQ(m->superview(), screenVC->view().get());
}

TEST_F(PopMenu, EntriesOfEachFormAndButtonPictures) {
    auto picture = quv::test::solidImage({20, 20}, Color::blue());
    auto m = View::make<PopMenuView>(Rect{0, 0, 320, 568});
    // The four entries cover each mix of picture and title: title only, picture only, both, and
    // neither.
    m->popMenuWithButtonDictionaryArray({{nullptr, "文字"}, {picture, std::nullopt}, {picture, "图文"}, {}});
    m->delegate = log;
    EXPECT_EQ(m->buttonAtIndex(0)->titleForState(platform::ui::StateNormal), "文字");
    // Compares pointers, so the button must hold the very picture that was passed in.
    EXPECT_EQ(m->buttonAtIndex(1)->imageForState(platform::ui::StateNormal), picture);
    auto both = m->buttonAtIndex(2);
    // On an 80 x 80 button these insets leave 80 - 25 - 25 = 30 by 80 - 15 - 35 = 30 points for
    // the picture, with the caption below it at y 50.
    EXPECT_EQ(both->imageEdgeInsets(), (platform::ui::EdgeInsets{15, 25, 35, 25}));
    auto caption = std::dynamic_pointer_cast<platform::ui::Label>(both->subviews().back());  // added last
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->text(), "图文");
    EXPECT_EQ(caption->frame(), (Rect{0, 50, 76, 20}));

    // The empty entry still reports its index.
    m->showInView(*screenVC);
    letTimePass();
    ASSERT_TRUE(input.tap(*m->buttonAtIndex(3)));
    EXPECT_EQ(log->chosen, (std::vector<long>{3}));

    // Button pictures change on the bar only, for indexes of entries.
    m->setMenuButtonIamgeWithIndex(0, "anything");
    // Entry 0 was made without a picture, so one found here can only come from the call above.
    EXPECT_NE(m->buttonAtIndex(0)->imageForState(platform::ui::StateNormal), nullptr);
    // With four entries, 4 is the first index past the end and -1 the first before the start. Both
    // calls have to return without reaching for a button.
    m->setMenuButtonIamgeWithIndex(4, "anything");
    m->setMenuButtonIamgeWithIndex(-1, "anything");
    auto bare = menu(2, false);
    auto before = bare->buttonAtIndex(0)->imageForState(platform::ui::StateNormal);
    bare->setMenuButtonIamgeWithIndex(0, "anything");
    EXPECT_EQ(bare->buttonAtIndex(0)->imageForState(platform::ui::StateNormal), before);
}

// ---- Publish prompt ----

class PublishPrompt : public quv::test::WidgetTest {};

// Walks through each way to leave the prompt. The picture reports 0 and the choices report their
// position plus one, which gives 0, 1, 2 in tapped; closing by other means adds nothing. The
// prompt is shown again after each closing, so this also proves that one object can be reused.
TEST_F(PublishPrompt, ShowsOnlyAfterShowAndReportsWhatWasTapped) {
    auto prompt = View::make<quv::ReleasePromptView>(3, "Icon_120", std::vector<std::string>{"发布通知", "发布作业"});
    EXPECT_EQ(prompt->superview(), nullptr);
    EXPECT_EQ(prompt->alpha(), 0);
    EXPECT_EQ(prompt->type(), 3);
    EXPECT_EQ(prompt->frame(), (Rect{0, 0, 320, 568}));
    std::vector<long> tapped;
    prompt->didSelectedIndexBlock = [&](long index) { tapped.push_back(index); };

    prompt->show();
    // The prompt goes onto the window by itself; show takes no parent view.
    EXPECT_EQ(prompt->superview(), window.get());
    // 250 ms lies inside the fade, so the drawn opacity must be strictly between 0 and 1.
    input.wait(Duration(250));
    EXPECT_GT(prompt->layer().presentation()->opacity(), 0);
    EXPECT_LT(prompt->layer().presentation()->opacity(), 1);
    letTimePass();
    shoot("publish-prompt");
    ASSERT_TRUE(input.tap(*prompt->imgView()));
    letTimePass();
    EXPECT_EQ(prompt->superview(), nullptr);

    for (size_t choice : {0u, 1u}) {
        prompt->show();
        letTimePass();
        ASSERT_TRUE(input.tap(*prompt->choiceButton(choice)));
        letTimePass();
    }
    EXPECT_EQ(tapped, (std::vector<long>{0, 1, 2}));

    // The dark layer and the close button only close it.
    for (bool closeButton : {false, true}) {
        prompt->show();
        letTimePass();
        if (closeButton) {
            ASSERT_TRUE(input.tap(*prompt->closeButton()));
        } else {
            // Near the lower left corner, away from the picture and the column of choices, so the
            // tap reaches the dark layer.
            input.tap(Point{10, 550});
        }
        letTimePass();
        EXPECT_EQ(prompt->superview(), nullptr);
    }
    EXPECT_EQ(tapped.size(), 3u);
}

// Writes a one-colour PNG with twice as many pixels as points each way, to match the @2x in the
// file name: 200 x 200 points become 400 x 400 pixels. A failed ASSERT ends only this function,
// not the test that called it.
void writePicture(const fs::path& path, Size points) {
    fs::create_directories(path.parent_path());
    auto image = Image::drawn({points.width * 2, points.height * 2}, 1, [&](cairo_t* cr) {
        platform::ui::draw::fillRect(cr, {0, 0, points.width * 2, points.height * 2}, Color::orange());
    });
    ASSERT_TRUE(image->writePNG(path));
}

// The measuring half of a pair: skipped in a normal run, it works only in the child process that
// ColumnBelowThePicture starts with the resource folder set. Heights follow 200 for the picture,
// then 40 down to the first choice, 40 for each choice and 20 between them. Two choices give 200 +
// 40 + 80 + 20 = 340; without choices the 40 is dropped too.
TEST(PublishPromptGeometry, ColumnBelowThePictureChild) {
    if (!quv::test::isChildProcess()) GTEST_SKIP() << "runs in a child process";
    struct Case {
        std::vector<std::string> titles;
        double contentHeight;
    } cases[] = {
        {.titles = {"a", "b"}, .contentHeight = 340},
        {.titles = {}, .contentHeight = 200},
        {.titles = {"a"}, .contentHeight = 280},
        {.titles = {"a", "b", "c"}, .contentHeight = 400},
    };
    for (const auto& c : cases) {
        // The prompt is never shown here, so its frames must be complete once the constructor
        // returns.
        quv::ReleasePromptView prompt(0, "publish", c.titles);
        EXPECT_EQ(prompt.contentHeight(), c.contentHeight) << c.titles.size();
        const Rect picture = prompt.imgView()->frame();
        // The content is centred on the 568-point height and then raised by 50. For a height of
        // 340 the picture starts at (568 - 340) / 2 - 50 = 64.
        EXPECT_EQ(picture, (Rect{60, (568 - c.contentHeight) / 2 - 50, 200, 200})) << c.titles.size();
        // The 44-point button is centred on the picture's top right corner, hence 22 off each way.
        EXPECT_EQ(prompt.closeButton()->frame(), (Rect{picture.maxX() - 22, picture.y() - 22, 44, 44}));
        for (size_t i = 0; i < c.titles.size(); ++i) {
            auto b = prompt.choiceButton(i);
            // With the picture at y 64 to 264, the choices start at 304 and 364, and the second
            // ends at 404 = 64 + 340.
            EXPECT_EQ(b->frame(), (Rect{95, picture.maxY() + 40 + 60.0 * i, 130, 40})) << i;
            // Tags start at 1 because 0 is the index reported for the picture.
            EXPECT_EQ(b->tag(), static_cast<int64_t>(i) + 1);
            EXPECT_EQ(b->currentTitle(), c.titles[i]);
            EXPECT_EQ(b->layer().borderWidth(), 2);
            EXPECT_EQ(b->layer().cornerRadius(), 5);
        }
    }
}

// Prepares the resource folder and then runs the child test on it. Both files must exist before
// the child starts.
TEST(PublishPromptGeometry, ColumnBelowThePicture) {
    const fs::path resources = platform::sandbox::tmp() / "resources";
    ASSERT_TRUE(platform::sandbox::writeFileAtomically(resources / "Info.json", R"({"CFBundleName":"QuvTarsel"})"));
    writePicture(resources / "ResourcesForCommon.bundle/default.theme/publish@2x.png", {200, 200});
    // The child test is found by this string, so renaming that test means changing it here too.
    // The folder is handed over in the child's environment, and 0 means that it passed.
    EXPECT_EQ(quv::test::runTestInChildProcess("PublishPromptGeometry.ColumnBelowThePictureChild",
                                               {{"QUV_RESOURCES", resources.string()}}),
              0);
}

// ---- Message rectangle ----

struct PressLog : quv::RectViewForMessageDelegate {
    std::vector<long> columns;
    void press(quv::RectViewForMessage&, long index) override { columns.push_back(index); }
};

class MessageRect : public quv::test::WidgetTest {
protected:
    // Puts the view on the window at y 100 to 160, with one icon and caption for each column. Taps
    // and pixel checks use window coordinates, so they have to fall in that band.
    std::shared_ptr<quv::RectViewForMessage> make(size_t columns, bool separators) {
        std::vector<quv::RectViewForMessage::Item> items;
        for (size_t i = 0; i < columns; ++i)
            items.emplace_back("栏" + std::to_string(i), quv::test::solidImage({30, 30}, Color::red()));
        auto view = View::make<quv::RectViewForMessage>(Rect{0, 100, 320, 60}, items, separators, "none");
        view->delegate = log;
        window->addSubview(view);
        return view;
    }
    std::shared_ptr<PressLog> log = std::make_shared<PressLog>();
};

TEST_F(MessageRect, ColumnsOfIconsAndCaptionsReportTheirIndex) {
    auto view = make(4, true);
    EXPECT_EQ(view->columnCount(), 4);
    // Icons are found by tag, the base plus the column. In column 3 the icon is centred: 240 + (80
    // - 30) / 2 = 265.
    auto icon = view->viewWithTag(quv::RectViewForMessage::kIconTagBase + 3);
    ASSERT_NE(icon, nullptr);
    // c = 80, u = 10, icon side min(80, 30) = 30.
    EXPECT_EQ(icon->frame(), (Rect{265, 10, 30, 30}));
    EXPECT_NE(view->viewWithTag(quv::RectViewForMessage::kBackgroundTag), nullptr);
    auto shot = shoot("message-rect");
    // y 104 is inside the view but above the icons, which start at 110, so only a separator can
    // colour this pixel.
    EXPECT_FALSE(near(at(*shot, 80, 104), Color::white()));  // a separator at x = 80
    EXPECT_TRUE(near(at(*shot, 100, 104), Color::white()));

    // The column is the x position divided by the width of 80: 300 falls in column 3 and 5 in
    // column 0.
    input.tap(Point{300, 130});
    input.tap(Point{5, 130});
    EXPECT_EQ(log->columns, (std::vector<long>{3, 0}));
}

TEST_F(MessageRect, NoSeparatorsWithoutTheFlagOrWithOneColumn) {
    for (auto [columns, separators] : {std::pair{4u, false}, std::pair{1u, true}}) {
        auto view = make(columns, separators);
        auto shot = shoot("message-rect-plain");
        for (double x : {80.0, 160.0, 240.0}) EXPECT_TRUE(near(at(*shot, x, 104), Color::white())) << x;
        // The next round puts its view at the same place, so this one must go first or both would
        // be in the picture.
        view->removeFromSuperview();
    }
}

TEST_F(MessageRect, ColumnsForTouchesOnlyWithoutContent) {
    // This constructor takes a number one lower than the columns it makes: 2 gives three, each 300
    // / 3 = 100 points wide. The view has no children, so a touch at x 250 finds column 2 from its
    // position alone.
    auto view = View::make<quv::RectViewForMessage>(Rect{0, 100, 300, 60}, 2);
    view->delegate = log;
    window->addSubview(view);
    EXPECT_EQ(view->columnCount(), 3);
    EXPECT_TRUE(view->subviews().empty());
    input.tap(Point{250, 120});
    EXPECT_EQ(log->columns, (std::vector<long>{2}));
}

// With zero columns there is no column width to divide by. columnAt must then give no value, and a
// tap must reach no one.
TEST_F(MessageRect, WithoutColumnsNothingIsDrawnOrReported) {
    auto view = make(0, true);
    EXPECT_EQ(view->columnCount(), 0);
    EXPECT_EQ(view->subviews().size(), 1u);  // the background only
    shoot("message-rect-empty");
    input.tap(Point{150, 130});
    EXPECT_TRUE(log->columns.empty());
    EXPECT_FALSE(view->columnAt(150).has_value());
}

}  // namespace
