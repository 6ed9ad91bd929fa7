// The base screen: hooks in order, content metrics, the 40 bar-button
// kinds per edition, leaving and finding screens, the keyboard tap and the
// bar looks every screen restores.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "helpers/BaseHelperText.h"
#include "helpers/BaseHelperTheme.h"
#include "helpers/UIImageCategory.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Application.h"
#include "platform/ui/BarItem.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextField.h"
#include "shell/base/BarLook.h"
#include "shell/base/BaseViewController.h"
#include "shell/base/ScreenClass.h"
#include "tests/support/EditionRows.h"
#include "tests/support/ShellFixture.h"
#include "tests/support/ShownText.h"
#include "views/buttons/NbButton.h"

using namespace quv;
using namespace quv::test;
using platform::ui::Color;
using platform::ui::Rect;
using platform::ui::Size;

namespace {

// A screen that writes its hooks into a log.
class HookScreen : public BaseViewController {
public:
    // The log is borrowed and has to outlive the screen. Without one the screen records nothing,
    // which suits the tests that only need some base screen.
    explicit HookScreen(std::vector<std::string>* log = nullptr) : log_(log) {}
    void loadData() override { note("loadData"); }
    void createFields() override { note("createFields"); }
    void createViews() override { note("createViews"); }
    void createEvents() override { note("createEvents"); }

private:
    // Adds "+views" when the screen's view already has subviews. A log of plain hook names
    // therefore also proves that nothing was put into the view before or between the hooks.
    void note(const std::string& hook) {
        if (!log_) return;
        log_->push_back(hook + (view()->subviews().empty() ? "" : "+views"));
    }
    std::vector<std::string>* log_;
};
// Adds no behaviour; it exists to have a registered name of its own and HookScreen as its base,
// which the lookups by class name need.
class HookSubScreen : public HookScreen {};

// Runs while the program starts, so both names are known before any test looks a screen up. The
// second class is added only if adding the first one returned true. Nothing reads the constant,
// hence the attribute.
[[maybe_unused]] const bool kHookScreensRegistered =
    ScreenRegistry::add<HookScreen>("HookScreen") && ScreenRegistry::add<HookSubScreen>("HookSubScreen");

// Gives null for a missing item as well as for one whose custom view is some other class, so one
// ASSERT_TRUE on the result covers both.
std::shared_ptr<NbButton> barButton(const std::shared_ptr<platform::ui::BarButtonItem>& item) {
    return item ? std::dynamic_pointer_cast<NbButton>(item->customView()) : nullptr;
}

}  // namespace

class BaseScreen : public ShellTest {};

TEST_F(BaseScreen, RunsItsHooksOnceInOrderAfterStylingTheBar) {
    std::vector<std::string> log;
    auto screen = std::make_shared<HookScreen>(&log);
    auto nav = host(screen);
    EXPECT_EQ(log, (std::vector<std::string>{"loadData", "createFields", "createViews", "createEvents"}));
    auto next = std::make_shared<HookScreen>();
    // This screen has no log, so the count below can grow only if the first screen runs its hooks
    // again when it is covered and shown once more.
    nav->pushViewController(next, true);
    letTimePass();
    nav->popViewController(true);
    letTimePass();
    EXPECT_EQ(log.size(), 4u) << "the hooks run once, from viewDidLoad";

    EXPECT_TRUE(near(*screen->view()->backgroundColor(), Color::withRGBA(0.965, 0.961, 0.956), 0.002));
    auto bar = nav->navigationBar();
    EXPECT_FALSE(bar->isTranslucent());
    ASSERT_TRUE(bar->barTintColor());
    EXPECT_TRUE(near(*bar->barTintColor(), BaseHelperTheme::currentThemeColor()));
    ASSERT_TRUE(bar->titleTextAttributes().color);
    EXPECT_TRUE(near(*bar->titleTextAttributes().color, Color::white()));
    EXPECT_EQ(platform::ui::Application::shared()->statusBarStyle(), platform::ui::StatusBarStyle::LightContent);

    // A screen that hid the bar and restyled it: coming back restores it.
    nav->setNavigationBarHidden(true);
    bar->setBarTintColor(Color::red());
    platform::ui::Application::shared()->setStatusBarStyle(platform::ui::StatusBarStyle::Default);
    // The bar belongs to the stack and is shared by its screens. Here it is a newly pushed screen
    // that has to undo the hidden bar, the red tint and the status bar style set just before.
    nav->pushViewController(std::make_shared<HookScreen>(), false);
    letTimePass();
    EXPECT_FALSE(nav->isNavigationBarHidden());
    EXPECT_TRUE(near(*bar->barTintColor(), BaseHelperTheme::currentThemeColor()));
    EXPECT_EQ(platform::ui::Application::shared()->statusBarStyle(), platform::ui::StatusBarStyle::LightContent);
}

TEST_F(BaseScreen, ContentMetricsFollowTheSystemVersionAndTheBackButtonTheFlag) {
    // In all three rows the content ends at 568: 64 + 504 from version 7 on, 44 + 524 before it.
    // Only screenRect changes with the version, while screenSize stays 320 x 504.
    struct Case {
        const char* version;
        Size screenSize;
        Rect screenRect;
    } cases[] = {
        {.version = "8.1", .screenSize = {320, 504}, .screenRect = {0, 64, 320, 504}},
        {.version = "7.0", .screenSize = {320, 504}, .screenRect = {0, 64, 320, 504}},
        {.version = "6.1", .screenSize = {320, 504}, .screenRect = {0, 44, 320, 524}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        // Set before the screen is made, so that the screen is built and loaded entirely under
        // this version.
        platform::Device::setProviderForTesting(
            std::make_shared<platform::FixedDevice>(platform::DeviceFacts{.systemVersion = c.version}));
        auto screen = std::make_shared<HookScreen>();
        host(screen);
        EXPECT_EQ(screen->screenSize, c.screenSize);
        EXPECT_EQ(screen->screenRect, c.screenRect);
        // This compares text: "7.0" is longer than "7" and so not less, while "6.1" sorts before
        // it. It fits the single-digit major versions in the rows.
        EXPECT_EQ(screen->edgesForExtendedLayout == platform::ui::RectEdgeNone, std::string(c.version) >= "7");
        // Even the root screen of a stack has the kind-0 back button.
        auto back = barButton(screen->navigationItem()->leftBarButtonItem());
        ASSERT_TRUE(back);
        EXPECT_EQ(back->frame(), Rect(0, 0, 25, 40));
        // Top and bottom insets of 5 leave the image 30 of the 40 points in height. The -10 and 10
        // at the sides cancel out in width and only move the image 10 points to the left.
        EXPECT_EQ(back->imageEdgeInsets(), (platform::ui::EdgeInsets{5, -10, 5, 10}));
    }
    auto bare = std::make_shared<HookScreen>();
    // Has to be set before host() shows the screen, because by the time host() returns the back
    // button is already in place, as the loop above relies on.
    bare->hideLeftNav = true;
    host(bare);
    EXPECT_FALSE(bare->navigationItem()->leftBarButtonItem());
}

// The 40 kinds: size, fixed text or icon. Texts are the button's title.
struct KindRow {
    int64_t kind;
    double width, height;
    const char* icon = nullptr;
    const char* text = nullptr;
};

const KindRow kKindRows[] = {
    {.kind = 0, .width = 25, .height = 40, .icon = "back_icon"},
    {.kind = 1, .width = 40, .height = 20, .text = "取消"},
    {.kind = 2, .width = 40, .height = 20, .text = "发表"},
    {.kind = 3, .width = 40, .height = 20, .text = "保存"},
    {.kind = 4, .width = 40, .height = 20, .text = "取消"},
    {.kind = 5, .width = 40, .height = 20, .text = "提交"},
    {.kind = 6, .width = 40, .height = 20, .text = "编辑"},
    {.kind = 7, .width = 25, .height = 25, .icon = "nav_down_icon"},
    {.kind = 8, .width = 28, .height = 30, .icon = "nav_search_icon"},
    {.kind = 9, .width = 25, .height = 25, .icon = "GrowthAddP"},
    {.kind = 10, .width = 25, .height = 25, .icon = "msg_more"},
    {.kind = 11, .width = 25, .height = 25, .icon = "PublicAccount_ios"},
    {.kind = 12, .width = 40, .height = 20, .text = "发送"},
    {.kind = 13, .width = 40, .height = 20, .text = "完成"},
    {.kind = 14, .width = 40, .height = 20, .text = "清空"},
    {.kind = 15, .width = 25, .height = 25, .icon = "check_history_notify"},
    {.kind = 17, .width = 50, .height = 20, .text = "发动态"},
    {.kind = 19, .width = 25, .height = 25, .icon = "refresh"},
    {.kind = 20, .width = 45, .height = 35, .icon = "sandian_nav_btn"},
    {.kind = 21, .width = 40, .height = 30, .text = "上传"},
    {.kind = 22, .width = 40, .height = 30, .text = "发布"},
    {.kind = 23, .width = 55, .height = 30, .text = "作业报告"},
    {.kind = 24, .width = 25, .height = 25, .icon = "collect"},
    {.kind = 25, .width = 25, .height = 25, .icon = "share"},
    {.kind = 26, .width = 25, .height = 25, .icon = "addresslist"},
    {.kind = 27, .width = 55, .height = 30, .text = "请假信息"},
    {.kind = 28, .width = 25, .height = 25, .icon = "pointExplanation"},
    {.kind = 29, .width = 25, .height = 25, .icon = "setting"},
    {.kind = 30, .width = 25, .height = 25, .icon = "scan"},
    {.kind = 31, .width = 25, .height = 25, .icon = "study_recently"},
    {.kind = 32, .width = 25, .height = 25, .icon = "study_app"},
    {.kind = 33, .width = 25, .height = 25, .icon = "attandance_date"},
    {.kind = 34, .width = 55, .height = 30, .text = "发起投票"},
    {.kind = 35, .width = 25, .height = 25, .icon = "menu_icon"},
    {.kind = 36, .width = 40, .height = 20, .text = "刷新"},
    {.kind = 37, .width = 25, .height = 25, .icon = "add_topic"},
    {.kind = 38, .width = 55, .height = 30, .text = "积分明细"},
    {.kind = 39, .width = 55, .height = 30, .text = "兑换记录"},
    // Outside the table: the caller's text in 40 x 20.
    {.kind = -1, .width = 40, .height = 20, .text = "任意"},
    {.kind = 40, .width = 40, .height = 20, .text = "任意"},
};

// One screen per edition takes all the kinds in turn, each call replacing the right button of the
// one before. Comparing the bar's button with the returned one shows that the replacement
// happened.
TEST_F(BaseScreen, BuildsTheFortyKindsPerEditionOnTheRight) {
    struct EditionRow {
        const char* edition;
        bool white;
    } editions[] = {{"QuvTarsel", true},  {"QuvSorvik", true},   {"QuvPomra", true},
                    {"QuvKesmar", false}, {"QuvWendaro", false}, {"PennarollForKm", false}};
    for (const auto& e : editions) {
        runAs(e.edition);
        auto screen = std::make_shared<HookScreen>();
        host(screen);
        for (const auto& row : kKindRows) {
            SCOPED_TRACE(std::string(e.edition) + " kind " + std::to_string(row.kind));
            // The same caller's text goes to every kind. Kinds with a title of their own must
            // ignore it, icon kinds must show no title, and only the two rows outside the table
            // may show it.
            auto button = screen->navItemType(row.kind, false, std::string("任意"), [] {});
            ASSERT_EQ(barButton(screen->navigationItem()->rightBarButtonItem()), button);
            EXPECT_EQ(button->frame().size, (Size{row.width, row.height}));
            EXPECT_EQ(button->titleLabel()->font(), platform::ui::Font::system(14));
            if (row.icon) {
                // A theme may have no picture of this name. The button must then have no image
                // either, and the comparison of the two pictures is skipped.
                auto themed = BaseHelperTheme::themeImageWithImageName(row.icon);
                auto normal = button->imageForState(platform::ui::StateNormal);
                EXPECT_EQ(normal != nullptr, themed != nullptr);
                if (themed) {
                    // The theme's own picture is recognised either as the same object or by the
                    // same resource path. A white copy must match on neither.
                    EXPECT_EQ(normal == themed ||
                                  UIImageCategory::pathForResource(normal) == UIImageCategory::pathForResource(themed),
                              !e.white)
                        << "white editions show a white copy";
                }
                EXPECT_EQ(button->imageForState(platform::ui::StateHighlighted) != nullptr, themed != nullptr);
                EXPECT_FALSE(button->titleForState(platform::ui::StateNormal));
            } else {
                EXPECT_EQ(button->titleForState(platform::ui::StateNormal).value_or(""), row.text);
                // The title moves toward the edge by up to 15 points, as far as
                // the room beside it in the button goes; a wider one reaches left.
                const double room =
                    row.width - std::ceil(BaseHelperText::sizeOfString(row.text, platform::ui::Font::system(14)).width);
                // With a text 28 wide in a 40 wide button the room is 12, so the right inset is
                // -12 and the left 0. With 20 points of room the shift stops at 15. A text 60 wide
                // in a 55 wide button has room -5, which gives a left inset of -5 and a right one
                // of 0.
                EXPECT_EQ(button->titleEdgeInsets(),
                          (platform::ui::EdgeInsets{0, std::min(room, 0.0), 0, -std::clamp(room, 0.0, 15.0)}));
                // The title shows whole and keeps the bar's margin from the screen's edge.
                window->layoutIfNeeded();
                // The label has its final frame only after the layout pass above. Its bounds are
                // then converted to window coordinates, so the margin is measured from the
                // screen's edge and not from the button's.
                const auto title = button->titleLabel();
                const Rect shown = title->convertRect(title->bounds(), nullptr);
                EXPECT_LE(shown.maxX(), 320 - 16) << "title " << shown.minX() << ".." << shown.maxX();
                EXPECT_TRUE(labelShowsWholeText(*title));
                // Other editions keep the button's own colour.
                auto expected = e.white ? std::optional<Color>(Color::white())
                                        : NbButton().titleColorForState(platform::ui::StateNormal);
                // Both colours are optional. The assertion that follows makes sure that they are
                // present or absent together, so the comparison never reads an empty one.
                auto colour = button->titleColorForState(platform::ui::StateNormal);
                ASSERT_EQ(colour.has_value(), expected.has_value());
                if (colour) {
                    EXPECT_TRUE(near(*colour, *expected));
                }
            }
        }
    }
}

// Each row of the bar's look on its edition: icons drawn white or as the
// theme has them, the right text button's title colour, and the red dot of
// a teacher's avatar, for a teacher and a parent.
TEST_F(BaseScreen, EveryBarLookShowsOnItsEditionsButtons) {
    // Goes through the look table itself, so expectations come from each row's flags, and a row
    // added for another edition is checked without a change here.
    for (const auto& [edition, row] : editionRows(BarLook::table())) {
        const BarLook& look = *row;
        SCOPED_TRACE(edition);
        runAs(edition);
        auto screen = std::make_shared<HookScreen>();
        host(screen);
        auto icon = screen->navItemType(BaseViewController::kShareItem, false, std::nullopt, [] {});
        auto themed = BaseHelperTheme::themeImageWithImageName("share");
        ASSERT_TRUE(themed);
        auto shown = icon->imageForState(platform::ui::StateNormal);
        ASSERT_TRUE(shown);
        // Equal paths mean the theme's icon is shown as it is, which is expected only where the
        // look does not ask for white buttons.
        EXPECT_EQ(UIImageCategory::pathForResource(shown) == UIImageCategory::pathForResource(themed),
                  !look.whiteButtons)
            << "a white copy of the theme's icon";
        auto text = screen->navItemType(36, false, std::string("刷新"), [] {});
        auto colour = text->titleColorForState(platform::ui::StateNormal);
        auto expected = look.whiteButtons ? std::optional<Color>(Color::white())
                                          : NbButton().titleColorForState(platform::ui::StateNormal);
        ASSERT_EQ(colour.has_value(), expected.has_value());
        if (colour) {
            EXPECT_TRUE(near(*colour, *expected));
        }
        for (const int32_t roleType : {1, 2}) {
            SCOPED_TRACE(roleType);
            signInTestRole();
            QuvGlobal::sharedQuvGlobal()->updateCurrentRole([&](RoleModel& r) { r.roleType = roleType; });
            // Role type and questionnaire flag are set before the avatar button is made, since the
            // dot is looked for in the button just built.
            QuvGlobal::sharedQuvGlobal()->setIsRedDotForResearch(true);
            screen->navItemType(BaseViewController::kAvatarItem, true, std::nullopt, [] {});
            auto item = screen->navigationItem()->leftBarButtonItem();
            ASSERT_TRUE(item && item->customView());
            const bool dot = item->customView()->viewWithTag(BaseViewController::kAvatarRedDotTag) != nullptr;
            // The questionnaire flag is on in both rounds, so a missing dot can come only from the
            // look or from the role: type 1 gets it where the look allows it, type 2 never.
            EXPECT_EQ(dot, look.avatarQuestionnaireDot && roleType == 1);
            // The flag lives in the shared session object and would otherwise stay on for the next
            // round and for later tests.
            QuvGlobal::sharedQuvGlobal()->setIsRedDotForResearch(false);
        }
    }
}

TEST_F(BaseScreen, LeftButtonsWithTextWidenAndShiftTheirTitleAndTextKindsMeasure) {
    auto screen = std::make_shared<HookScreen>();
    host(screen);
    // The text passed in only has to be present: it widens the button from the 40 of kind 5 to 70
    // and moves the title 30 points to the left, while the title itself stays the kind's own.
    auto submit = screen->navItemType(5, true, std::string("ignored"), [] {});
    EXPECT_EQ(submit->frame().size, (Size{70, 20}));
    EXPECT_EQ(submit->titleForState(platform::ui::StateNormal), "提交");
    EXPECT_EQ(submit->titleEdgeInsets(), (platform::ui::EdgeInsets{0, -30, 0, 0}));
    EXPECT_EQ(submit->imageEdgeInsets(), (platform::ui::EdgeInsets{5, -30, 5, 10}));
    EXPECT_EQ(barButton(screen->navigationItem()->leftBarButtonItem()), submit);

    // Without a text, being on the left changes nothing about the size: kind 8 keeps the 28 x 30
    // it has on the right.
    auto icon = screen->navItemType(8, true, [] {});
    EXPECT_EQ(icon->frame().size, (Size{28, 30}));
    EXPECT_FALSE(icon->titleForState(platform::ui::StateNormal)) << "a left button without text has no title";

    // These buttons have no kind. Their width follows the measured text up to a limit of 80, and
    // the height stays 20.
    auto shortText = screen->navItemIsLeft(false, std::string("好"), [] {});
    auto longText = screen->navItemIsLeft(false, std::string("全部标为已读"), [] {});
    EXPECT_GT(longText->frame().width(), shortText->frame().width());
    EXPECT_LE(longText->frame().width(), 80);
    EXPECT_EQ(longText->frame().height(), 20);
    EXPECT_EQ(longText->titleForState(platform::ui::StateNormal), "全部标为已读");
}

TEST_F(BaseScreen, AButtonWithoutActionPopsAndOneWithActionRunsIt) {
    auto root = std::make_shared<HookScreen>();
    auto nav = host(root);
    auto top = std::make_shared<HookScreen>();
    nav->pushViewController(top, false);
    letTimePass();
    int ran = 0;
    auto refresh = top->navItemType(19, false, [&] { ++ran; });
    ASSERT_TRUE(tap(*refresh));
    letTimePass();
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(nav->topViewController(), top);
    // With a null action the button goes back one screen, even though this is a search button on
    // the right and not the back button.
    auto search = top->navItemType(8, false, nullptr);
    ASSERT_TRUE(tap(*search));
    letTimePass();
    EXPECT_EQ(nav->topViewController(), root);
}

TEST_F(BaseScreen, LeavesAndFindsScreensByClassName) {
    auto root = std::make_shared<HookScreen>();
    auto nav = host(root);
    auto firstSub = std::make_shared<HookSubScreen>();
    auto secondSub = std::make_shared<HookSubScreen>();
    auto top = std::make_shared<HookScreen>();
    // Sets the whole stack in one step, with two screens of the same class in the middle, so that
    // the search has to decide between them.
    nav->setViewControllers({root, firstSub, secondSub, top});
    letTimePass();

    EXPECT_TRUE(top->findViewControlleName("HookSubScreen"));
    EXPECT_TRUE(top->findViewControlleName("BaseViewController")) << "subclasses match";
    EXPECT_FALSE(top->findViewControlleName("NoSuchScreen"));
    EXPECT_FALSE(top->findViewControlleName(""));
    // This question concerns only the screen on top. HookSubScreen is in the stack, as the search
    // above found, but it lies below the top one.
    EXPECT_FALSE(top->isAppointedVCInCurrentVCWithVCName("HookSubScreen"));
    EXPECT_TRUE(top->isAppointedVCInCurrentVCWithVCName("HookScreen"));
    EXPECT_FALSE(top->isAppointedVCInCurrentVCWithVCName("BaseViewController")) << "an exact class only";

    platform::ui::ViewController* handed = nullptr;
    // The callback receives the screen that was found, which lets a caller pass something on to
    // it. Both subclass screens match here, and the pop goes past the second one to reach the
    // first.
    top->popToViewControllerName("HookSubScreen", [&](platform::ui::ViewController& found) { handed = &found; });
    letTimePass();
    EXPECT_EQ(handed, firstSub.get()) << "the one nearer the root";
    EXPECT_EQ(nav->topViewController(), firstSub);

    // No match: one screen back.
    firstSub->popToViewControllerName("NoSuchScreen", nullptr);
    letTimePass();
    EXPECT_EQ(nav->topViewController(), root);

    // The parent chain: the stack is a base screen's ancestor.
    EXPECT_EQ(root->getParentViewController("BaseNavigationViewController"), nav.get());
    // The search starts above the screen itself: root is a HookScreen, yet it is not reported as
    // its own parent.
    EXPECT_EQ(root->getParentViewController("HookScreen"), nullptr);
    // Both lookups answer with the navigation stack that holds the screens, not with the screen on
    // top of it.
    EXPECT_EQ(BaseViewController::getCurrentVC(), nav);
    EXPECT_EQ(BaseViewController::getTopViewControllerInKeyWindow(), nav);
}

TEST_F(BaseScreen, PopDismissesAPresentedScreenAndClosesAPresentedStack) {
    auto root = std::make_shared<HookScreen>();
    host(root);
    // A screen presented without a navigation stack dismisses itself.
    auto bare = std::make_shared<HookScreen>();
    root->presentViewController(bare, false);
    letTimePass();
    // The same call as for a pushed screen. Since this one has no stack to pop from, leaving means
    // dismissing itself.
    bare->popViewController();
    letTimePass();
    EXPECT_FALSE(root->presentedViewController());
    // The root of a presented stack closes the whole stack.
    auto modalRoot = std::make_shared<HookScreen>();
    auto modal = std::make_shared<BaseNavigationViewController>(modalRoot);
    root->presentViewController(modal, false);
    letTimePass();
    EXPECT_EQ(BaseViewController::getTopViewControllerInKeyWindow(), modal);
    // The stack holds only this screen, so there is nothing to pop back to and the stack as a
    // whole has to be dismissed by the screen that presented it.
    modalRoot->popViewController();
    letTimePass();
    EXPECT_FALSE(root->presentedViewController());
}

TEST_F(BaseScreen, ATapDismissesTheKeyboardOnlyWhileItIsUp) {
    auto screen = std::make_shared<HookScreen>();
    host(screen);
    // Called before the field and the button are added. The tap on the button below shows that the
    // handling does not swallow touches while the keyboard is down.
    screen->setupForDismissKeyboard();
    auto field = std::make_shared<platform::ui::TextField>(Rect(20, 20, 200, 30));
    screen->view()->addSubview(field);
    auto button = std::make_shared<NbButton>(Rect(20, 300, 100, 40));
    int taps = 0;
    button->addActionWithBlock([&] { ++taps; });
    screen->view()->addSubview(button);
    letTimePass();
    ASSERT_TRUE(tap(*button));
    EXPECT_EQ(taps, 1) << "with the keyboard down taps reach the controls";
    ASSERT_TRUE(tap(*field));
    letTimePass();
    ASSERT_TRUE(field->isFirstResponder());
    // This point lies between the field near the top and the button further down, so the tap hits
    // neither and only the screen's own handling can end the editing.
    input.tap({160, 200});
    letTimePass();
    EXPECT_FALSE(field->isFirstResponder());
    EXPECT_FALSE(platform::ui::Keyboard::shared()->isVisible());
}

TEST_F(BaseScreen, GoingAwayEndsTheScreensOwnObservations) {
    int heard = 0;
    {
        // The screen is never hosted, so this pointer is its only owner and the end of the block
        // destroys it. The counter is declared outside because the handler refers to it and the
        // second post comes after the block.
        auto screen = std::make_shared<HookScreen>();
        platform::NotificationCenter::defaultCenter()->addObserver(screen.get(), "shell.test",
                                                                   [&](const platform::Notification&) { ++heard; });
        platform::NotificationCenter::defaultCenter()->post("shell.test");
        EXPECT_EQ(heard, 1);
    }
    // The observer was never removed by hand. The count stays at 1 only because the screen's end
    // also ended its observation.
    platform::NotificationCenter::defaultCenter()->post("shell.test");
    EXPECT_EQ(heard, 1);
}

TEST_F(BaseScreen, ShowsItsPromptAndDrawsABarOfItsOwn) {
    auto root = std::make_shared<HookScreen>();
    auto nav = host(root);
    auto alert = root->showPromptWithTitle(std::nullopt, std::string("内容有误"));
    letTimePass();
    ASSERT_TRUE(alert);
    // Asserted before the button is read by index, so an alert without buttons ends the test here
    // and not in an access out of range.
    ASSERT_EQ(alert->buttons().size(), 1u);
    EXPECT_EQ(alert->buttons()[0]->titleForState(platform::ui::StateNormal), "确定");
    EXPECT_TRUE(showsText("内容有误"));
    ASSERT_TRUE(tap(*alert->buttons()[0]));
    letTimePass();
    EXPECT_FALSE(showsText("内容有误"));

    auto login = std::make_shared<HookScreen>();
    nav->pushViewController(login, false);
    letTimePass();
    // Filled in by the callback, which has to run during the setup call, as it is checked right
    // after it. The button is owned by the view tree, so the pointer holds only while the login
    // screen is alive.
    platform::ui::Button* back = nullptr;
    // A system version from before the status bar lay over the windows.
    platform::ui::Application::shared()->setStatusBarHidden(false);
    platform::Device::setProviderForTesting(
        std::make_shared<platform::FixedDevice>(platform::DeviceFacts{.systemVersion = "6.1"}));
    login->setCustomNavigationBarWith("登录", [&](platform::ui::Button& b, platform::ui::Label& title) {
        back = &b;
        EXPECT_EQ(title.text(), "登录");
        EXPECT_EQ(title.frame().width(), 160);
    });
    ASSERT_TRUE(back);
    // The button sits directly in the bar, so its superview is the bar itself and gives the height
    // and position to check.
    EXPECT_EQ(back->superview()->frame().height(), 44);
    // Below the status bar, whatever the system version says.
    EXPECT_EQ(back->superview()->frame().y(), platform::ui::Application::kStatusBarHeight);
    // The callback gave the button no action of its own, so going back to the root is what the bar
    // provides by itself.
    ASSERT_TRUE(tap(*back));
    letTimePass();
    EXPECT_EQ(nav->topViewController(), root);
}
