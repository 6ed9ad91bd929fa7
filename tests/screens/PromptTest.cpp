// System prompts, the keyboard and the pasteboard through the event layer:
// alerts answered by tapping their buttons, action sheets, progress
// overlays that hide themselves on the virtual clock, a field that moves
// out of the keyboard's way.
#include <gtest/gtest.h>

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/ProgressOverlay.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextField.h"
#include "tests/screens/ScreenFixture.h"

using namespace platform::ui;
using platform::Duration;
using Calls = std::vector<std::string>;

namespace {

// Shows prompts over the fixture's key window, answers them with injected touches, then checks
// what their listeners heard and which windows are left. Delegates append one string per callback
// to a list, so comparing the list checks both order and absence of calls, and clearing it splits
// a run into phases. Animations advance with the virtual clock: checks made before letTimePass()
// see a prompt that has just begun to show or close, checks after it see the state 1000 ms later.
// Some tests also render the screen and count its pixels, two to a point in each direction.
class AlertLog : public AlertViewDelegate {
public:
    Calls calls;
    // Off by default, so the first other button is enabled whatever the alert holds. When on, that
    // button depends on the first text field.
    bool needsText = false;
    void clickedButtonAtIndex(AlertView&, long i) override { calls.push_back("clicked " + std::to_string(i)); }
    void willPresentAlertView(AlertView&) override { calls.push_back("willPresent"); }
    void didPresentAlertView(AlertView&) override { calls.push_back("didPresent"); }
    void willDismissWithButtonIndex(AlertView&, long i) override {
        calls.push_back("willDismiss " + std::to_string(i));
    }
    void didDismissWithButtonIndex(AlertView&, long i) override { calls.push_back("didDismiss " + std::to_string(i)); }
    // The test of needsText comes first and short-circuits, so an alert without text fields is not
    // asked for field 0, whose result is dereferenced here. With needsText on, an empty field
    // gives false and "张三" gives true.
    bool shouldEnableFirstOtherButton(AlertView& a) override {
        return !needsText || !a.textFieldAtIndex(0)->text().empty();
    }
};

// Logs the click and the end of the dismissal but not its start, so one answered sheet yields two
// entries where AlertLog yields three.
class SheetLog : public ActionSheetDelegate {
public:
    Calls calls;
    void clickedButtonAtIndex(ActionSheet&, long i) override { calls.push_back("clicked " + std::to_string(i)); }
    void didDismissWithButtonIndex(ActionSheet&, long i) override {
        calls.push_back("didDismiss " + std::to_string(i));
    }
};

// Adds nothing to ScreenTest; it gives these tests their own suite name. The window, input, tap()
// and letTimePass() used below are inherited.
class PromptTest : public quv::test::ScreenTest {};

}  // namespace

TEST_F(PromptTest, AlertIsAnsweredByTappingItsButton) {
    auto log = std::make_shared<AlertLog>();
    auto alert =
        std::make_shared<AlertView>("提示", "确定要删除这条消息吗？", log, "取消", std::vector<std::string>{"删除"});
    // Set before the alert is shown and read again after it has closed, to check that showing and
    // dismissing leave the tag alone.
    alert->setTag(42);
    // The cancel button counts as index 0 and the other titles follow from 1, so "删除" is button 1
    // in each callback below.
    EXPECT_EQ(alert->numberOfButtons(), 2);
    EXPECT_EQ(alert->cancelButtonIndex(), 0);
    EXPECT_EQ(alert->firstOtherButtonIndex(), 1);
    alert->show();
    EXPECT_TRUE(alert->isVisible());
    // It sits in a window of its own at the alert level, which takes the keys.
    auto key = Window::keyWindow();
    ASSERT_TRUE(key);
    EXPECT_EQ(key->windowLevel(), Window::LevelAlert);
    EXPECT_EQ(alert->window(), key.get());
    EXPECT_EQ(AlertView::visibleAlerts().size(), 1u);
    // The clock has not moved since show(), so the checks above hold from the first moment;
    // didPresent is looked for only after this wait.
    letTimePass();
    EXPECT_EQ(log->calls, (Calls{"willPresent", "didPresent"}));
    // From here the list holds only what the dismissal adds.
    log->calls.clear();

    // Two buttons side by side, cancel on the left.
    auto cancel = alert->buttonAtIndex(0), remove = alert->buttonAtIndex(1);
    EXPECT_LT(cancel->frame().x(), remove->frame().x());
    EXPECT_EQ(cancel->frame().y(), remove->frame().y());
    auto button = EventInjector::findByText("删除");
    ASSERT_TRUE(button);
    ASSERT_TRUE(tap(*button));
    // No time has passed since the tap: the click and the start of the dismissal are reported
    // within it, in this order. didDismiss has to wait for the closing animation, so it joins the
    // list only after the next wait.
    EXPECT_EQ(log->calls, (Calls{"clicked 1", "willDismiss 1"}));
    letTimePass();
    EXPECT_EQ(log->calls, (Calls{"clicked 1", "willDismiss 1", "didDismiss 1"}));
    EXPECT_FALSE(alert->isVisible());
    EXPECT_TRUE(AlertView::visibleAlerts().empty());
    EXPECT_EQ(Window::keyWindow(), window);
    // Only the fixture's window remains, so the alert's own window has left the list and not
    // merely been hidden.
    EXPECT_EQ(Window::windows().size(), 1u);
    EXPECT_EQ(alert->tag(), 42);

    // The block form hears the button too; stacked buttons keep cancel at the bottom.
    long answered = -1;
    // Here "取消" is 0, "一" is 1 and "二" is 2; answered starts at -1, which is no button's index, so
    // a block that does not run is noticed. The block writes to a local by reference, so the alert
    // has to be finished with before the test returns.
    auto three =
        AlertView::show(std::nullopt, "选择", "取消", {"一", "二"}, [&](AlertView&, long index) { answered = index; });
    letTimePass();
    // y grows downwards, so the larger y of button 0 puts cancel below button 2 although its index
    // is the lowest.
    EXPECT_GT(three->buttonAtIndex(0)->frame().y(), three->buttonAtIndex(2)->frame().y());
    ASSERT_TRUE(tap(*three->buttonAtIndex(2)));
    letTimePass();
    EXPECT_EQ(answered, 2);
    EXPECT_FALSE(three->isVisible());
}

// A window that a button's action makes key (a sign-in window sliding up)
// stays key when the alert closes; without one, the key goes back to the
// window that held it before the alert, as soon as the alert starts to go.
TEST_F(PromptTest, AWindowMadeKeyByAnAlertsButtonStaysKey) {
    struct Case {
        const char* name;
        bool opensWindow;
    } cases[] = {{.name = "the action opens a window", .opensWindow = true},
                 {.name = "the action opens nothing", .opensWindow = false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Gives each case the same start: the first one ends with the key on its own window, and
        // the second expects the key to return to this one.
        window->makeKeyWindow();
        auto other = View::make<Window>(Screen::main().bounds);
        auto alert = AlertView::show(std::nullopt, "是否退出登录？", "取消", {"确定"}, [&](AlertView&, long) {
            if (c.opensWindow) other->makeKeyAndVisible();
        });
        letTimePass();
        ASSERT_TRUE(tap(*alert->buttonAtIndex(1)));
        // Already while the alert fades: a prompt for a quick answer shown now
        // lands in the window that stays, not in the one that is closing.
        EXPECT_EQ(Window::keyWindow(), c.opensWindow ? other : window);
        // The key is checked a second time once the alert is gone, because the end of the
        // dismissal must not move it again after the choice made at its start.
        letTimePass();
        EXPECT_FALSE(alert->isVisible());
        EXPECT_EQ(Window::keyWindow(), c.opensWindow ? other : window);
        // Takes the extra window off the screen, so it is not still showing when the next case
        // begins.
        other->setHidden(true);
    }
}

TEST_F(PromptTest, AlertTextInputStylesTakeTypingAboveTheKeyboard) {
    // The field count serves twice as a probe: index fields - 1 must exist and index fields must
    // give nothing. For the login style that means index 1 exists and index 2 does not. The secure
    // flag describes field 0 alone, which is why the login style, whose first field is readable,
    // has false.
    struct Case {
        AlertViewStyle style;
        size_t fields;
        bool secure;
    } cases[] = {
        {AlertViewStyle::PlainTextInput, 1, false},
        {AlertViewStyle::SecureTextInput, 1, true},
        {AlertViewStyle::LoginAndPasswordInput, 2, false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(static_cast<int>(k.style));
        auto log = std::make_shared<AlertLog>();
        // Makes the delegate refuse the first other button while field 0 is empty, which the
        // checks before and after typing rely on.
        log->needsText = true;
        auto alert = std::make_shared<AlertView>("请输入", std::nullopt, log, "取消", std::vector<std::string>{"好"});
        alert->setAlertViewStyle(k.style);
        alert->show();
        letTimePass();
        ASSERT_TRUE(alert->textFieldAtIndex(static_cast<long>(k.fields) - 1));
        EXPECT_FALSE(alert->textFieldAtIndex(static_cast<long>(k.fields)));
        auto field = alert->textFieldAtIndex(0);
        EXPECT_EQ(field->isSecureTextEntry(), k.secure);
        // No field was tapped: showing the alert focuses field 0 by itself, and that brings up the
        // keyboard.
        EXPECT_TRUE(field->isFirstResponder());
        EXPECT_TRUE(Keyboard::shared()->isVisible());
        // The box stays above the keyboard.
        EXPECT_LE(alert->convertRect(alert->bounds(), nullptr).maxY(), Keyboard::shared()->shownFrame().y());
        EXPECT_FALSE(alert->buttonAtIndex(1)->isEnabled());
        // The text goes to the focused field, and the button is checked again without a wait, so
        // the delegate must be asked anew as the text changes and not at the end of some
        // animation.
        ASSERT_TRUE(input.type("张三"));
        EXPECT_TRUE(alert->buttonAtIndex(1)->isEnabled());
        ASSERT_TRUE(tap(*alert->buttonAtIndex(1)));
        letTimePass();
        // Only the last entry is compared, since the list was not cleared and still holds the
        // calls from showing the alert.
        EXPECT_EQ(log->calls.back(), "didDismiss 1");
        // The typed text can still be read after the alert has closed, which a caller that reads
        // it in didDismiss needs.
        EXPECT_EQ(field->text(), "张三");
        EXPECT_FALSE(Keyboard::shared()->isVisible());
    }
}

TEST_F(PromptTest, ActionSheetCountsDestructiveFirstAndCancelLast) {
    auto log = std::make_shared<SheetLog>();
    auto sheet = std::make_shared<ActionSheet>("操作", log, "取消", "删除", std::vector<std::string>{"转发", "收藏"});
    // Unlike an alert, a sheet counts cancel last: "删除" is 0, "转发" 1, "收藏" 2 and "取消" 3. Code that
    // takes index 0 for cancel would treat the destructive button as harmless.
    EXPECT_EQ(sheet->destructiveButtonIndex(), 0);
    EXPECT_EQ(sheet->firstOtherButtonIndex(), 1);
    EXPECT_EQ(sheet->cancelButtonIndex(), 3);
    EXPECT_EQ(sheet->buttonTitleAtIndex(2), "收藏");
    sheet->showInView(*window);
    letTimePass();
    // The panel sits at the bottom, the cancel button lowest.
    auto cancel = sheet->buttonAtIndex(3);
    Rect c = cancel->convertRect(cancel->bounds(), nullptr);
    // The screen is 568 points high and the panel keeps 8 points below it, so cancel ends at 560.
    EXPECT_NEAR(c.maxY(), 568 - 8, 0.5);
    // Button 2 is the last of the other buttons; its bottom edge must lie above the top edge of
    // cancel.
    EXPECT_LT(sheet->buttonAtIndex(2)->convertRect(sheet->buttonAtIndex(2)->bounds(), nullptr).maxY(), c.y());
    ASSERT_TRUE(tap(*sheet->buttonAtIndex(0)));
    letTimePass();
    EXPECT_EQ(log->calls, (Calls{"clicked 0", "didDismiss 0"}));
    EXPECT_FALSE(sheet->isVisible());

    // A tap on the dimmed screen cancels.
    log->calls.clear();
    // The same sheet object is shown again, so this also checks that a dismissed sheet can be
    // reused.
    sheet->showInView(*window);
    letTimePass();
    // A bare point high on the screen, away from the panel at the bottom. It is reported with the
    // cancel index, 3, just as if the button had been tapped.
    input.tap({160, 100});
    letTimePass();
    EXPECT_EQ(log->calls, (Calls{"clicked 3", "didDismiss 3"}));
    EXPECT_EQ(Window::windows().size(), 1u);
}

TEST_F(PromptTest, ProgressOverlayHidesItselfAfterItsDelay) {
    auto host = View::make<View>(Rect{0, 64, 320, 504});
    window->addSubview(host);
    int completions = 0;
    auto overlay = ProgressOverlay::showAddedTo(*host, true);
    overlay->setMode(ProgressOverlayMode::Text);
    overlay->setDetailsLabelText("网络不可用，请检查网络设置后重试");
    // An overlay made by showAddedTo() otherwise stays in its host after hiding, as quick does in
    // the next test. The superview and forView() checks at the end depend on this flag.
    overlay->removeFromSuperViewOnHide = true;
    overlay->completionBlock = [&] { ++completions; };
    // Returns at once and only schedules the hiding. The waits below add up to 1000 + 400 = 1400
    // ms, short of the delay, then to 1900 ms, which leaves 400 ms for the fade.
    overlay->hide(true, Duration(1500));
    letTimePass();
    EXPECT_EQ(overlay->superview(), host.get());
    EXPECT_EQ(ProgressOverlay::forView(*host), overlay);
    // The host's content takes no touches while it is up.
    auto under = View::make<Button>(Rect{0, 0, 320, 504});
    int taps = 0;
    under->addAction(TouchUpInside, [&](Control&) { ++taps; });
    // Index 0 puts the button beneath the overlay, although it is added later. It fills the host,
    // so the tap at (160, 300) would reach it if the overlay let touches through.
    host->insertSubview(under, 0);
    input.tap({160, 300});
    EXPECT_EQ(taps, 0);
    input.wait(Duration(400));  // 1.4 s in: still there
    EXPECT_EQ(overlay->superview(), host.get());
    EXPECT_EQ(completions, 0);
    input.wait(Duration(500));  // past 1.5 s and the fade
    EXPECT_EQ(overlay->superview(), nullptr);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(ProgressOverlay::forView(*host));
    // The same tap now gets through, which shows that the overlay stopped the first one and not a
    // misplaced button.
    input.tap({160, 300});
    EXPECT_EQ(taps, 1);
}

TEST_F(PromptTest, ProgressOverlayPanelFollowsItsContentAndSettings) {
    struct Case {
        const char* what;
        ProgressOverlayMode mode;
        std::string label, details;
        double margin;
        bool custom;
    } cases[] = {
        {"spinner only", ProgressOverlayMode::Indeterminate, "", "", 20, false},
        {"spinner and title", ProgressOverlayMode::Indeterminate, "加载中", "", 20, false},
        {"text with details", ProgressOverlayMode::Text, "提示", "这是一段较长的说明文字，会折成几行显示", 20, false},
        {"custom view, wide margin", ProgressOverlayMode::CustomView, "完成", "", 30, true},
        {"ring", ProgressOverlayMode::AnnularDeterminate, "上传中", "", 20, false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        // Built and added by hand instead of through showAddedTo(), so that all settings are in
        // place before the overlay is first shown.
        auto overlay = View::make<ProgressOverlay>(*window);
        window->addSubview(overlay);
        overlay->setMode(k.mode);
        overlay->setLabelText(k.label);
        overlay->setDetailsLabelText(k.details);
        overlay->setMargin(k.margin);
        overlay->setCornerRadius(4);
        if (k.custom) overlay->setCustomView(View::make<View>(Rect{0, 0, 60, 50}));
        // Shown without animation and laid out at once, so the frames are final and no wait is
        // needed before measuring.
        overlay->show(false);
        window->layoutIfNeeded();
        Rect panel = overlay->panelFrame();
        // Centred on the host, with the margin around everything shown.
        EXPECT_NEAR(panel.midX(), 160, 0.5);
        EXPECT_NEAR(panel.midY(), 284, 0.5);
        // Collects the union of the subviews that take up space. The first frame replaces the
        // default Rect instead of joining it, so that Rect has no part in the result.
        Rect content;
        bool any = false;
        for (const auto& v : overlay->subviews()) {
            if (v->isHidden() || v->frame().isEmpty()) continue;
            content = any ? content.unionWith(v->frame()) : v->frame();
            any = true;
        }
        ASSERT_TRUE(any);
        // Sideways the panel may be wider than its content needs, so the margin is a lower bound:
        // with 30, at least 29.5 on each side. From top to bottom it must match within a point, so
        // a panel that is too tall fails as well.
        EXPECT_GE(content.x() - panel.x(), k.margin - 0.5);
        EXPECT_GE(panel.maxX() - content.maxX(), k.margin - 0.5);
        EXPECT_NEAR(content.y() - panel.y(), k.margin, 1);
        EXPECT_NEAR(panel.maxY() - content.maxY(), k.margin, 1);
        // Only the Indeterminate mode has an indicator; text, custom view and ring must give null.
        EXPECT_EQ(overlay->indicator() != nullptr, k.mode == ProgressOverlayMode::Indeterminate);
        if (auto spinner = overlay->indicator()) {
            EXPECT_TRUE(spinner->isAnimating());
        }
        overlay->hide(false);
        EXPECT_FALSE(overlay->isShowing());
        // Hiding alone leaves the overlay in the window, where it would still be found among the
        // subviews.
        overlay->removeFromSuperview();
    }

    // A wait shorter than the grace time never shows; a shown one stays its minimum time.
    auto quick = ProgressOverlay::showAddedTo(*window, false);
    // showAddedTo() has already shown the overlay, so it is hidden again before the grace time is
    // set; the second show() is the one under test. It is hidden at 200 ms of a 500 ms grace, and
    // the wait to 1200 ms goes past the moment at which a leftover grace timer would have shown
    // it.
    quick->hide(false);
    quick->graceTime = Duration(500);
    quick->show(false);
    input.wait(Duration(200));
    quick->hide(false);
    input.wait(Duration(1000));
    EXPECT_EQ(quick->alpha(), 0);
    auto stays = View::make<ProgressOverlay>(*window);
    window->addSubview(stays);
    stays->minShowTime = Duration(1000);
    stays->show(false);
    // Asked to hide at 0 ms of a 1000 ms minimum, it must still be showing right after the call
    // and be gone at 1100 ms.
    stays->hide(false);
    EXPECT_TRUE(stays->isShowing());
    input.wait(Duration(1100));
    EXPECT_FALSE(stays->isShowing());
    EXPECT_EQ(stays->alpha(), 0);
    // Hidden overlays that stayed in their host no longer count as its overlays.
    EXPECT_EQ(quick->superview(), window.get());
    // Both quick and stays are still subviews of the window here, so the lookup has to go by
    // whether an overlay is showing and not by its presence.
    EXPECT_FALSE(ProgressOverlay::forView(*window));
    auto last = ProgressOverlay::showAddedTo(*window, false);
    EXPECT_EQ(ProgressOverlay::forView(*window), last);
    // The count is 1 because the two hidden overlays are passed over. Hiding this way also takes
    // the overlay out of the window, without removeFromSuperViewOnHide being set here.
    EXPECT_EQ(ProgressOverlay::hideAllForView(*window, false), 1u);
    EXPECT_EQ(last->superview(), nullptr);
}

TEST_F(PromptTest, KeyboardMovesAFieldOutOfItsWay) {
    auto field = View::make<TextField>(Rect{20, 480, 280, 36});
    field->setBorderStyle(TextBorderStyle::RoundedRect);
    auto other = View::make<TextField>(Rect{20, 420, 280, 36});
    window->addSubview(field);
    window->addSubview(other);
    // What a screen does: keep the field above the keyboard.
    std::vector<KeyboardInfo> heard;
    Calls names;
    auto center = platform::NotificationCenter::defaultCenter();
    // One handler serves showing and hiding. The field's bottom is the smaller of its resting
    // place, 480 + 36 = 516, and 8 points above the keyboard's final top. When the keyboard hides,
    // that top is 568, so min(516, 560) puts the field back at y = 480.
    auto move = [&](const platform::Notification& n) {
        names.push_back(n.name);
        auto info = KeyboardInfo::from(n);
        ASSERT_TRUE(info);
        heard.push_back(*info);
        double bottom = std::min(480.0 + 36, info->frameEnd.y() - 8);
        // Takes its duration from the notification, so the field and the keyboard move over the
        // same time.
        View::animate(info->duration, [&] { field->setFrame({20, bottom - 36, 280, 36}); });
    };
    // The address of heard serves as the observer for all three registrations, so the one
    // removeObserver() call at the end names them all. The handlers refer to locals of this test
    // and must not be called after it returns.
    center->addObserver(&heard, Keyboard::kWillShowNotification, move);
    center->addObserver(&heard, Keyboard::kWillHideNotification, move);
    center->addObserver(&heard, Keyboard::kDidHideNotification,
                        [&](const platform::Notification& n) { names.push_back(n.name); });

    ASSERT_TRUE(tap(*field));
    // Checked before any wait: the tap focuses the field, and the coming keyboard is announced
    // within that same tap.
    ASSERT_EQ(heard.size(), 1u);
    Rect shown = Keyboard::shared()->shownFrame();
    EXPECT_EQ(shown, (Rect{0, 568 - Keyboard::kHeight, 320, Keyboard::kHeight}));
    EXPECT_EQ(heard[0].frameEnd, shown);
    // The keyboard starts one full height lower, with its top at 568, just below the screen.
    EXPECT_EQ(heard[0].frameBegin, shown.offsetBy(0, Keyboard::kHeight));
    EXPECT_EQ(heard[0].duration, Keyboard::kAnimationDuration);
    letTimePass();
    EXPECT_EQ(field->frame().maxY(), shown.y() - 8);
    // The field is visible and still takes taps and typing above the keyboard.
    ASSERT_TRUE(input.type("你好"));
    EXPECT_EQ(field->text(), "你好");
    EXPECT_TRUE(Keyboard::shared()->window()->frame() == shown);

    // Moving to another field keeps the keyboard up (announced again, never hidden).
    ASSERT_TRUE(other->becomeFirstResponder());
    letTimePass();
    EXPECT_TRUE(Keyboard::shared()->isVisible());
    // Two announcements and no hide in between: a hide would send the field down and up again
    // while the user moves from one field to the next.
    EXPECT_EQ(names, (Calls{Keyboard::kWillShowNotification, Keyboard::kWillShowNotification}));

    window->endEditing(true);
    letTimePass();
    EXPECT_FALSE(Keyboard::shared()->isVisible());
    EXPECT_EQ(names.back(), Keyboard::kDidHideNotification);
    // The did-hide handler records only its name, so the last entry in heard comes from the
    // will-hide notification.
    EXPECT_EQ(heard.back().frameEnd, shown.offsetBy(0, Keyboard::kHeight));
    EXPECT_EQ(field->frame().y(), 480);
    EXPECT_TRUE(Keyboard::shared()->window()->isHidden());
    center->removeObserver(&heard);
}

TEST_F(PromptTest, PasteboardKeepsTheLastCopyAndCountsChanges) {
    auto board = Pasteboard::general();
    // The general pasteboard is shared, so the count is compared with its value at the start and
    // not with a fixed number.
    long start = board->changeCount();
    EXPECT_FALSE(board->string());
    board->setString("复制的文字");
    EXPECT_EQ(board->string(), "复制的文字");
    EXPECT_EQ(board->dataForType(Pasteboard::kTextType), "复制的文字");
    board->setStrings({"a", "b"});
    EXPECT_EQ(board->strings(), (std::vector<std::string>{"a", "b"}));
    board->setURL("http://127.0.0.1/page");
    // Each write replaces the whole contents: the URL drives out the strings, the image the URL,
    // and the raw data the image.
    EXPECT_FALSE(board->hasStrings());
    EXPECT_TRUE(board->hasURLs());
    auto image = Image::placeholder({10, 10});
    board->setImage(image);
    EXPECT_EQ(board->image(), image);
    EXPECT_FALSE(board->hasURLs());
    board->setData(std::string("\x01\x02", 2), "com.example.bytes");
    EXPECT_EQ(board->dataForType("com.example.bytes"), std::string("\x01\x02", 2));
    EXPECT_FALSE(board->hasImages());
    board->clear();
    EXPECT_FALSE(board->dataForType("com.example.bytes"));
    // Five writes and the clear make six changes; the reads in between add nothing.
    EXPECT_EQ(board->changeCount(), start + 6);
}

TEST_F(PromptTest, PromptsDrawTheirTextsLegiblyOverADimmedScreen) {
    using quv::test::colorAt;
    using quv::test::inkOf;
    using quv::test::near;
    const Color red = Color::withRGB255(255, 59, 48);
    // Weighted brightness from 0 for black to 1 for white. The red above gives about 0.3 + 0.137 +
    // 0.021 = 0.46, so on white paper it differs by 0.54 and passes the 0.35 asked for below.
    auto luminance = [](Color c) { return 0.3 * c.r + 0.59 * c.g + 0.11 * c.b; };
    struct Text {
        std::string text;
        std::optional<Color> color;  // when the prompt must use this one
    };
    // Both prompts are handled through their common base, PromptView. The show function runs once
    // per case, inside the loop, so only one prompt is on the screen when it is drawn. The box
    // differs: the alert's texts sit on its shared view, while for the sheet one of its buttons
    // stands for the light surface.
    struct Case {
        const char* what;
        std::function<std::shared_ptr<PromptView>()> show;
        std::function<std::shared_ptr<View>(PromptView&)> box;  // what the texts sit on
        std::vector<Text> texts;
    } cases[] = {
        {"alert",
         [] {
             auto alert =
                 std::make_shared<AlertView>("提示", "确定要删除这条消息吗？", std::weak_ptr<AlertViewDelegate>{},
                                             "取消", std::vector<std::string>{"删除"});
             alert->show();
             return std::static_pointer_cast<PromptView>(alert);
         },
         [](PromptView& alert) { return alert.sharedView(); },
         {{"提示", Color::black()},
          {"确定要删除这条消息吗？", std::nullopt},
          {"取消", std::nullopt},
          {"删除", std::nullopt}}},
        {"action sheet with a destructive button",
         [this] {
             auto sheet = std::make_shared<ActionSheet>("操作", std::weak_ptr<ActionSheetDelegate>{}, "取消", "删除",
                                                        std::vector<std::string>{"转发"});
             sheet->showInView(*window);
             return std::static_pointer_cast<PromptView>(sheet);
         },
         [](PromptView& sheet) { return std::static_pointer_cast<View>(sheet.buttonAtIndex(1)); },
         {{"操作", std::nullopt}, {"删除", red}, {"转发", Color::systemBlue()}, {"取消", Color::systemBlue()}}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        auto prompt = k.show();
        auto box = k.box(*prompt);
        letTimePass();
        auto shot = UiTest::screen();
        // The screen behind is dimmed; the box is light.
        EXPECT_TRUE(near(colorAt(*shot, {6, 6}), Color::withWhite(0.6))) << quv::test::describe(colorAt(*shot, {6, 6}));
        // Measured after the wait, since the box may still have been moving when it was fetched.
        Rect area = box->convertRect(box->bounds(), nullptr);
        Color paper = colorAt(*shot, {area.x() + 3, area.y() + 3});
        EXPECT_GT(luminance(paper), 0.9) << quv::test::describe(paper);
        for (const auto& t : k.texts) {
            SCOPED_TRACE(t.text);
            auto found = EventInjector::findAll(
                [&](const View& v) {
                    auto* label = dynamic_cast<const Label*>(&v);
                    return label && label->text() == t.text && EventInjector::isVisible(v);
                },
                box->window());
            // The search keeps to the prompt's own window and to visible labels. Exactly one match
            // is required before found[0] is used: none would make that access invalid, and two
            // would leave it open which one is measured.
            ASSERT_EQ(found.size(), 1u);
            auto label = std::static_pointer_cast<Label>(found[0]);
            Color ink = label->textColor();
            if (t.color) {
                EXPECT_TRUE(near(ink, *t.color)) << quv::test::describe(ink);
            }
            EXPECT_GT(luminance(paper) - luminance(ink), 0.35) << quv::test::describe(ink);
            // Drawn whole in its colour: the glyphs are inked and not cut by the box.
            Rect where = label->convertRect(label->bounds(), nullptr);
            // Counts pixels close to the label's own colour, with a wider tolerance than the
            // default 0.08. More than 20 of them means that glyphs were really painted and not
            // just laid out.
            EXPECT_GT(inkOf(*shot, where, ink, 0.12), 20);
            EXPECT_TRUE((Rect{0, 0, 320, 568}).contains(where));
            // Asks how high the text would be at the label's present width. If that exceeds the
            // label's height, lines are cut off.
            Size needed = label->sizeThatFits({where.width(), 0});
            EXPECT_LE(needed.height, where.height() + 0.5);
        }
        // The base type is cast back to find the matching dismissal; just one of the two casts
        // succeeds. The prompt must be gone before the next case, or its dimming would darken the
        // next picture too.
        if (auto* alert = dynamic_cast<AlertView*>(prompt.get())) alert->dismissWithClickedButtonIndex(0, false);
        if (auto* sheet = dynamic_cast<ActionSheet*>(prompt.get())) sheet->dismissWithClickedButtonIndex(0, false);
        letTimePass();
        EXPECT_EQ(Window::windows().size(), 1u);
    }
}

TEST_F(PromptTest, ProgressOverlayPanelIsRoundedAroundItsCustomView) {
    using quv::test::colorAt;
    using quv::test::inkOf;
    using quv::test::near;
    struct Case {
        double radius;
        Color panel;
    } cases[] = {{10, Color::withWhite(0, 0.8)}, {0, Color::withWhite(0, 0.8)}, {24, Color::withRGBA(0, 0, 0.5, 1)}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.radius);
        auto overlay = ProgressOverlay::showAddedTo(*window, false);
        overlay->setMode(ProgressOverlayMode::CustomView);
        auto mark = View::make<View>(Rect{0, 0, 37, 37});
        mark->setBackgroundColor(Color::green());
        overlay->setCustomView(mark);
        overlay->setLabelText("已完成");
        overlay->setCornerRadius(k.radius);
        overlay->setColor(k.panel);
        window->layoutIfNeeded();
        auto shot = UiTest::screen();
        Rect panel = overlay->convertRect(overlay->panelFrame(), nullptr);
        // The panel colour laid over the white window: each channel becomes c * a + (1 - a). Black
        // at 0.8 gives 0.2, a dark grey, while the opaque blue stays as it is.
        Color inside = Color::withRGBA(k.panel.r * k.panel.a + (1 - k.panel.a), k.panel.g * k.panel.a + (1 - k.panel.a),
                                       k.panel.b * k.panel.a + (1 - k.panel.a));
        EXPECT_TRUE(near(colorAt(*shot, {panel.x() + 2, panel.midY()}), inside));
        // The corner is cut by the radius (the white window shows), or square without one.
        Color corner = colorAt(*shot, {panel.x() + 1, panel.y() + 1});
        // The sampled point is 1 point in from both edges. With radius 10 the arc's centre is at
        // (10, 10), about 12.7 points away, so the point lies outside the curve; with 24 it is
        // about 32.5 away. With radius 0 it belongs to the panel.
        EXPECT_TRUE(near(corner, k.radius > 0 ? Color::white() : inside)) << quv::test::describe(corner);
        // The custom view and the white title are drawn on the panel.
        Rect m = mark->convertRect(mark->bounds(), nullptr);
        EXPECT_TRUE(panel.contains(m));
        // 37 by 37 points at four pixels each, 5476 in all. The exact count fails if the view is
        // scaled, clipped or partly covered.
        EXPECT_EQ(inkOf(*shot, m, Color::green()), 37 * 37 * 4);
        EXPECT_GT(inkOf(*shot, overlay->label()->convertRect(overlay->label()->bounds(), nullptr), Color::white()), 20);
        overlay->hide(false);
        overlay->removeFromSuperview();
    }
}

TEST_F(PromptTest, WindowAboveTheAlertLevelCoversAnAlertAndTakesItsTaps) {
    long answered = -1;
    // The single title is passed as cancel and the list of others is empty, so the only button has
    // index 0.
    auto alert = AlertView::show("提示", "内容", "好", {}, [&](AlertView&, long index) { answered = index; });
    letTimePass();
    auto ok = alert->buttonAtIndex(0);
    Rect button = ok->convertRect(ok->bounds(), nullptr);
    auto above = View::make<Window>();
    above->setWindowLevel(Window::LevelAlert + 1);
    above->setBackgroundColor(Color::clear());
    // Spans the full width and reaches 10 points beyond the alert's button above and below, so no
    // part of that button stays uncovered.
    auto cover = View::make<Button>(Rect{0, button.y() - 10, 320, button.height() + 20});
    cover->setBackgroundColor(Color::green());
    int covered = 0;
    cover->addAction(TouchUpInside, [&](Control&) { ++covered; });
    above->addSubview(cover);
    // Unhiding shows the window without making it key, so the alert keeps the key while lying
    // underneath.
    above->setHidden(false);
    EXPECT_EQ(Window::windows().back(), above);
    EXPECT_EQ(Window::keyWindow().get(), alert->window());

    auto shot = UiTest::screen();
    EXPECT_TRUE(quv::test::near(quv::test::colorAt(*shot, {button.midX(), button.midY()}), Color::green()));
    // The picture and the tap use the same point, so drawing order and touch order are both held
    // to the window levels.
    input.tap({button.midX(), button.midY()});
    EXPECT_EQ(covered, 1);
    EXPECT_EQ(answered, -1);
    EXPECT_TRUE(alert->isVisible());

    above->setHidden(true);
    // With the cover hidden the same point reaches the alert, which shows that its button was
    // there all along.
    input.tap({button.midX(), button.midY()});
    letTimePass();
    EXPECT_EQ(covered, 1);
    EXPECT_EQ(answered, 0);
    EXPECT_FALSE(alert->isVisible());
}
