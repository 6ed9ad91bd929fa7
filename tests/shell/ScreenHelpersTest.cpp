// The base screen's helpers for blocks and delegates: a method bound weakly
// runs while the screen lives and takes the arguments it declares; a block
// held by whileShown keeps the screen for its call and does nothing once the
// screen is gone; the screen as one of its delegates shares its ownership.
#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "shell/base/BaseViewController.h"
#include "tests/support/ShellFixture.h"

using namespace quv;
using namespace quv::test;

namespace {

class Answering {
public:
    virtual ~Answering() = default;
    virtual int answer() = 0;
};

class HelperScreen : public BaseViewController, public Answering {
public:
    explicit HelperScreen(std::shared_ptr<std::vector<std::string>> heard) : heard_(std::move(heard)) {}

    void tap() { heard_->push_back("tap"); }
    void failed(const std::string& text, int64_t code) { heard_->push_back(text + " " + std::to_string(code)); }
    void pressed(platform::ui::Control& sender) { heard_->push_back("pressed " + std::to_string(sender.tag())); }
    int count() const { return static_cast<int>(heard_->size()); }
    int answer() override { return 42; }

    using BaseViewController::asDelegate;
    using BaseViewController::weakly;
    using BaseViewController::whileShown;

private:
    std::shared_ptr<std::vector<std::string>> heard_;
};

}  // namespace

class ScreenHelpers : public ShellTest {
protected:
    std::shared_ptr<std::vector<std::string>> heard = std::make_shared<std::vector<std::string>>();
};

TEST_F(ScreenHelpers, AMethodBoundWeaklyTakesTheArgumentsItDeclaresAndStopsWithTheScreen) {
    auto screen = std::make_shared<HelperScreen>(heard);
    auto button = platform::ui::View::make<platform::ui::Button>(platform::ui::Rect(0, 0, 10, 10));
    button->setTag(7);
    std::function<void()> tap = screen->weakly(&HelperScreen::tap);
    std::function<void(platform::ui::Control&)> tapFromControl = screen->weakly(&HelperScreen::tap);
    std::function<void(platform::ui::Control&)> pressed = screen->weakly(&HelperScreen::pressed);
    std::function<void(const std::string&, int64_t)> failed = screen->weakly(&HelperScreen::failed);
    std::function<void()> count = screen->weakly(&HelperScreen::count);
    tap();
    tapFromControl(*button);
    pressed(*button);
    failed("busy", 3);
    count();
    EXPECT_EQ(*heard, (std::vector<std::string>{"tap", "tap", "pressed 7", "busy 3"}));

    // The blocks do not keep the screen; once it is gone they do nothing.
    std::weak_ptr<HelperScreen> gone = screen;
    screen.reset();
    EXPECT_TRUE(gone.expired());
    tap();
    tapFromControl(*button);
    pressed(*button);
    failed("late", 4);
    EXPECT_EQ(heard->size(), 4u);
}

TEST_F(ScreenHelpers, ABlockWhileShownKeepsTheScreenForItsCallAndNothingAfter) {
    auto screen = std::make_shared<HelperScreen>(heard);
    std::weak_ptr<HelperScreen> watched = screen;
    std::shared_ptr<HelperScreen>* owner = &screen;
    bool aliveAfterRelease = false;
    std::function<void(const std::string&)> block =
        screen->whileShown([&, raw = screen.get()](const std::string& text) {
            // The caller lets go of the screen during the call: it stays until the block returns.
            owner->reset();
            aliveAfterRelease = !watched.expired();
            raw->failed(text, 1);
        });
    block("first");
    EXPECT_TRUE(aliveAfterRelease);
    EXPECT_TRUE(watched.expired()) << "the block holds the screen only while it runs";
    EXPECT_EQ(*heard, (std::vector<std::string>{"first 1"}));
    block("second");
    EXPECT_EQ(heard->size(), 1u);
}

TEST_F(ScreenHelpers, TheScreenAsItsDelegateSharesItsOwnership) {
    auto screen = std::make_shared<HelperScreen>(heard);
    std::weak_ptr<Answering> delegate = screen->asDelegate<Answering>();
    ASSERT_FALSE(delegate.expired());
    EXPECT_EQ(delegate.lock()->answer(), 42);
    EXPECT_EQ(static_cast<void*>(delegate.lock().get()), static_cast<void*>(static_cast<Answering*>(screen.get())));
    {
        auto held = screen->asDelegate<Answering>();
        EXPECT_EQ(held.use_count(), screen.use_count());
    }
    // An interface the screen does not implement gives no delegate.
    EXPECT_EQ(screen->asDelegate<platform::ui::GestureRecognizer>(), nullptr);
    screen.reset();
    EXPECT_TRUE(delegate.expired()) << "a delegate held weakly goes with the screen";
}
