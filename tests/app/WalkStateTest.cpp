// What a walk of the screens reads: whether a view is shown in front, and
// what keeps the client from being idle, each kind of work started and
// ended on a window over the virtual clock.
#include <gtest/gtest.h>

#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "application/WalkState.h"
#include "data/HttpTransport.h"
#include "platform/foundation/Dispatch.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressOverlay.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "tests/platform_ui/UiFixture.h"
#include "tests/support/TestBackend.h"
#include "tests/support/Waiting.h"

namespace quv::test {
namespace {

namespace ui = platform::ui;
using ui::Rect;
using ui::View;

// Puts views, windows and work on a real window and compares what the walk functions answer with
// what a user would see or wait for. The table tests run their rows in a loop: each row brings
// about one state, asks walk, and is undone before the next. The tests for shown views and for
// moving lists empty the screen between rows, while the test for kinds of work has each row return
// a closure that ends what it began. Delays on the screen pass on the fixture's clock through
// input.wait, so animations finish without real waiting.
class WalkState : public UiTest {
protected:
    // The launch check and the extra windows reach beyond one test, so both are put back here
    // before the base fixture takes its own window down. An empty function takes the check away
    // again.
    void TearDown() override {
        walk::setLaunchIsOver({});
        for (const auto& other : others) other->setHidden(true);
        UiTest::TearDown();
    }
    // The default frame has its middle at (80, 115), since 20 + 120 / 2 = 80 and 100 + 30 / 2 =
    // 115. The covering rows below are laid out around that point, so moving the frame changes
    // what they prove.
    std::shared_ptr<ui::Label> label(const std::string& text, Rect frame = Rect(20, 100, 120, 30)) {
        auto made = View::make<ui::Label>(frame);
        made->setText(text);
        return made;
    }
    // Whether something under way is named by `words`.
    static bool busyWith(const std::string& words) {
        // The answer is held in a local so that begin and end belong to the same vector. The match
        // is on the whole string, quotes included where a kind of work carries its own text.
        const auto busy = walk::underWay();
        return std::find(busy.begin(), busy.end(), words) != busy.end();
    }

    // A white window shown in front of the test's window.
    void showAnotherWindow() {
        // The pointer goes into `others` so that clearScreen or TearDown can hide the window
        // again; left visible, it would cover the views of the next row.
        auto front = View::make<ui::Window>();
        front->setBackgroundColor(ui::Color::white());
        front->setHidden(false);
        others.push_back(front);
    }
    // The test's window empty and alone again, before the next case.
    void clearScreen() {
        // The loop runs over a copy, because removing a view changes the window's own list of
        // subviews while it is being walked.
        for (const auto& view : std::vector<std::shared_ptr<View>>(window->subviews())) view->removeFromSuperview();
        // Hiding comes before clear(), as the fixture has no other hold on these windows once the
        // list is empty.
        for (const auto& other : others) other->setHidden(true);
        others.clear();
    }

    std::vector<std::shared_ptr<ui::Window>> others;
};

TEST_F(WalkState, AViewIsShownWhenNothingThatDrawsLiesOverItsMiddle) {
    struct Case {
        const char* name;
        // Puts the label (already on the window) in its place.
        std::function<void(const std::shared_ptr<ui::Label>&)> arrange;
        // Expected from isShown, and also whether a search by text finds this very label.
        bool shown;
    };
    // The label is already on the window when a row calls this, so the added view lands after it
    // and therefore on top.
    auto cover = [this](std::shared_ptr<View> over) { window->addSubview(std::move(over)); };
    const std::vector<Case> cases = {
        {.name = "alone on the window", .arrange = [](auto&) {}, .shown = true},
        {.name = "hidden", .arrange = [](auto& l) { l->setHidden(true); }, .shown = false},
        {.name = "faded out", .arrange = [](auto& l) { l->setAlpha(0); }, .shown = false},
        {.name = "in a hidden view",
         .arrange =
             [this](auto& l) {
                 // Adding the label to the box takes it off the window. Its own hidden flag stays
                 // false and its place on the screen is the same, so only the hidden parent can
                 // make it count as not shown.
                 auto box = View::make<View>(Rect(0, 0, 320, 568));
                 window->addSubview(box);
                 box->addSubview(l);
                 box->setHidden(true);
             },
         .shown = false},
        {.name = "below the screen", .arrange = [](auto& l) { l->setFrame(Rect(20, 600, 120, 30)); }, .shown = false},
        {.name = "under a view of a colour",
         .arrange =
             [&](auto&) {
                 auto over = View::make<View>(Rect(0, 0, 320, 568));
                 over->setBackgroundColor(ui::Color::white());
                 cover(over);
             },
         .shown = false},
        {.name = "under a clear view",
         .arrange = [&](auto&) { cover(View::make<View>(Rect(0, 0, 320, 568))); },
         .shown = true},
        {.name = "under a picture",
         .arrange =
             [&](auto&) {
                 // No background colour is set here: the picture alone has to count as something
                 // that draws.
                 cover(View::make<ui::ImageView>(ui::Image::placeholder({320, 568})));
             },
         .shown = false},
        {.name = "beside a view of a colour",
         .arrange =
             [&](auto&) {
                 // This view starts at y = 300 and the label ends at y = 130, so the label's
                 // middle at y = 115 stays free even though the view is later in the order.
                 auto over = View::make<View>(Rect(0, 300, 320, 268));
                 over->setBackgroundColor(ui::Color::white());
                 cover(over);
             },
         .shown = true},
        {.name = "behind another window", .arrange = [this](auto&) { showAnotherWindow(); }, .shown = false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing at the start of a row, not at its end, also gives the first row a known screen.
        // A cover left from an earlier row would hide the new label.
        clearScreen();
        auto shown = label("作业");
        window->addSubview(shown);
        c.arrange(shown);
        window->layoutIfNeeded();
        EXPECT_EQ(walk::isShown(*shown), c.shown);
        // For a row that is not shown, the search must come back with something other than this
        // label.
        EXPECT_EQ(walk::shownWithText("作业") == shown, c.shown);
    }
}

TEST_F(WalkState, TheShownViewOfATextIsTheVisibleOneAndAFieldShowsItsPlaceholder) {
    // The hidden label is added first, so a search that took the first match without looking at
    // visibility would return the wrong one.
    auto hidden = label("登录", Rect(20, 40, 120, 30));
    hidden->setHidden(true);
    auto shown = label("登录", Rect(20, 100, 120, 30));
    auto field = View::make<ui::TextField>(Rect(20, 160, 200, 30));
    field->setPlaceholder("请输入密码");
    for (const auto& view : std::vector<std::shared_ptr<View>>{hidden, shown, field}) window->addSubview(view);
    window->layoutIfNeeded();
    EXPECT_EQ(walk::shownWithText("登录"), shown);
    EXPECT_EQ(walk::shownWithText("请输入密码"), field);
    EXPECT_EQ(walk::shownWithText("请输入"), nullptr) << "the whole text, not a part";
    // The text held by both labels is listed once, because the hidden one adds nothing, and a
    // field with no text of its own is listed by its placeholder.
    EXPECT_EQ(walk::shownTexts(), (std::vector<std::string>{"登录", "请输入密码"}));
}

TEST_F(WalkState, TheScreenInFrontIsTheTopOfTheStackOrWhatIsPresentedOverIt) {
    auto root = std::make_shared<ui::ViewController>();
    auto pushed = std::make_shared<ui::ViewController>();
    auto presented = std::make_shared<ui::ViewController>();
    auto stack = std::make_shared<ui::NavigationController>(root);
    // The stack is the window's root controller, yet the expected answer is the controller inside
    // it, not the stack itself.
    window->setRootViewController(stack);
    input.wait(platform::Duration(500));
    EXPECT_EQ(walk::frontScreen(), root);
    stack->pushViewController(pushed, false);
    input.wait(platform::Duration(500));
    EXPECT_EQ(walk::frontScreen(), pushed);
    // The pushed controller is still the top of the stack after this, so the last check shows that
    // a presented controller goes before it.
    stack->presentViewController(presented, false, nullptr);
    input.wait(platform::Duration(500));
    EXPECT_EQ(walk::frontScreen(), presented);
}

TEST_F(WalkState, EachKindOfWorkKeepsTheClientFromIdleUntilItEnds) {
    TestBackend backend;
    backend.on(Route("/held"), Reply{.body = "{}"});
    struct Case {
        const char* name;
        // Starts the work and answers what ends it.
        std::function<std::function<void()>()> start;
        std::string says;
    };
    const std::vector<Case> cases = {
        {.name = "a request",
         .start =
             [&] {
                 // The hold is taken before the request starts, so the reply cannot arrive before
                 // the busy check. It is shared because std::function needs a closure that can be
                 // copied.
                 auto hold = std::make_shared<Hold>(backend.hold(Route("/held")));
                 auto done = std::make_shared<bool>(false);
                 HttpTransport::shared()->start({.url = backend.baseUrl() + "/held"},
                                                [done](const HttpResponse&) { *done = true; });
                 return std::function<void()>([hold, done] {
                     hold->release();
                     // The outcome goes through the global queue to the completion.
                     WAIT_FOR(*done);
                     // The flag turns true inside the completion, so the block that ran it may
                     // still be finishing. Draining lets it end before the idle check.
                     platform::dispatch::drainGlobalQueues();
                 });
             },
         .says = "a request"},
        {.name = "work on a background queue",
         .start =
             [] {
                 auto go = std::make_shared<std::promise<void>>();
                 // The block sits on the future until the promise is set, which keeps one
                 // background task running for as long as the row needs. share() gives a future
                 // that can be copied.
                 platform::dispatch::global().async([wait = go->get_future().share()] { wait.wait(); });
                 return std::function<void()>([go] {
                     // The promise is set before the drain, because the block cannot finish while
                     // it still waits for it.
                     go->set_value();
                     platform::dispatch::drainGlobalQueues();
                 });
             },
         .says = "work on the background queues"},
        {.name = "an animation",
         .start =
             [this] {
                 auto moved = View::make<View>(Rect(0, 0, 10, 10));
                 window->addSubview(moved);
                 View::animate(platform::Duration(300), [&] { moved->setFrame(Rect(100, 0, 10, 10)); });
                 // 400 ms outlasts the 300 ms animation.
                 return std::function<void()>([this] { input.wait(platform::Duration(400)); });
             },
         .says = "an animation"},
        {.name = "a list moving by itself",
         .start =
             [this] {
                 auto list = View::make<ui::ScrollView>(Rect(0, 0, 320, 400));
                 list->setContentSize({320, 2000});
                 window->addSubview(list);
                 // The content is 2000 high in a list of 400, so an offset of 600 is well inside
                 // the furthest offset of 1600 and the list has a real distance to travel.
                 list->setContentOffset({0, 600}, true);
                 return std::function<void()>([this] { input.wait(platform::Duration(1000)); });
             },
         .says = "a list moving"},
        {.name = "a list held by a finger",
         .start =
             [this] {
                 auto list = View::make<ui::ScrollView>(Rect(0, 0, 320, 400));
                 list->setContentSize({320, 2000});
                 window->addSubview(list);
                 // The finger only rests on the list and never drags it; a touch alone is enough
                 // to count as a list moving.
                 input.touchDown(1, {160, 200});
                 // The finger lifts where it went down, so no glide follows and no waiting is
                 // needed.
                 return std::function<void()>([this] { input.touchUp(1, {160, 200}); });
             },
         .says = "a list moving"},
        {.name = "a prompt",
         .start =
             [this] {
                 auto overlay = ui::ProgressOverlay::showAddedTo(*window, false);
                 overlay->setLabelText("加载中");
                 return std::function<void()>([this, overlay] {
                     overlay->hide(false);
                     input.wait(platform::Duration(500));
                 });
             },
         .says = "a prompt \"加载中\""},
        {.name = "an alert",
         .start =
             [this] {
                 // The expected words join the title and the message with a comma; the button's
                 // title is not part of them.
                 auto alert = ui::AlertView::show("提示", "网络不给力", "好", {}, nullptr);
                 return std::function<void()>([this, alert] {
                     alert->dismissWithClickedButtonIndex(0, false);
                     input.wait(platform::Duration(500));
                 });
             },
         .says = "an alert \"提示, 网络不给力\""},
        {.name = "the launch screen",
         .start =
             [] {
                 // A check that answers false stands for a launch still going on.
                 walk::setLaunchIsOver([] { return false; });
                 return std::function<void()>([] { walk::setLaunchIsOver({}); });
             },
         .says = "the launch screen"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        platform::RunLoop::main().runUntilIdle();
        // An assertion that stops the test, because a row that begins busy could not show that its
        // own work is what keeps the client from idle.
        ASSERT_EQ(walk::underWay(), std::vector<std::string>{});
        auto end = c.start();
        EXPECT_TRUE(busyWith(c.says)) << ::testing::PrintToString(walk::underWay());
        end();
        // The whole list must be empty, not just free of this row's words, so work left behind by
        // any row is noticed here.
        EXPECT_EQ(walk::underWay(), std::vector<std::string>{});
    }
}

// A list moving by itself keeps the client from idle only while it is in
// front: behind a screen or another window it changes nothing shown.
TEST_F(WalkState, OnlyAListInFrontKeepsTheClientFromIdleWhileItMoves) {
    struct Case {
        const char* name;
        // Puts the list (already on the window, clear) in its place.
        std::function<void(const std::shared_ptr<ui::ScrollView>&)> arrange;
        bool counts;
    };
    auto paintedView = [](Rect frame) {
        auto made = View::make<View>(frame);
        made->setBackgroundColor(ui::Color::white());
        return made;
    };
    // The list is 320 by 400 with its middle at (160, 200). The row view spans y = 150 to 250 and
    // so covers that point, but it belongs to the list and must not count as hiding it.
    const std::vector<Case> cases = {
        {.name = "a clear list alone on the window", .arrange = [](auto&) {}, .counts = true},
        {.name = "with a row at its middle",
         .arrange = [&](auto& l) { l->addSubview(paintedView(Rect(0, 150, 320, 100))); },
         .counts = true},
        {.name = "over a view of a colour",
         .arrange = [&](auto&) { window->insertSubview(paintedView(Rect(0, 0, 320, 568)), 0); },
         .counts = true},
        {.name = "hidden", .arrange = [](auto& l) { l->setHidden(true); }, .counts = false},
        {.name = "under a screen of a colour",
         .arrange = [&](auto&) { window->addSubview(paintedView(Rect(0, 0, 320, 568))); },
         .counts = false},
        {.name = "behind another window", .arrange = [this](auto&) { showAnotherWindow(); }, .counts = false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clearScreen();
        auto list = View::make<ui::ScrollView>(Rect(0, 0, 320, 400));
        list->setContentSize({320, 2000});
        window->addSubview(list);
        c.arrange(list);
        window->layoutIfNeeded();
        list->setContentOffset({0, 600}, true);
        // Checked in the hidden and covered rows too, so that a missing report there comes from
        // the list being out of sight and not from it standing still.
        ASSERT_TRUE(list->isInMotion());
        EXPECT_EQ(busyWith("a list moving"), c.counts) << ::testing::PrintToString(walk::underWay());
        // Long enough for the scroll to end, after which even the rows that count must stop
        // reporting it.
        input.wait(platform::Duration(1000));
        EXPECT_FALSE(busyWith("a list moving"));
    }
}

}  // namespace
}  // namespace quv::test
