// The small screens of the settings through the event layer: the about
// screen and its empty feature list, the picture quality, the clear-cache
// list, the two-choice app lock, the share pop-back view and the plain web
// page with its titles, default address and retry.
#include <gtest/gtest.h>

#include "helpers/BaseHelperAppLock.h"
#include "platform/foundation/Bundle.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/PinViewController.h"
#include "settings/setup/AboutViewController.h"
#include "settings/setup/ScreenLockSetViewController.h"
#include "settings/setup/SettingsMenuScreens.h"
#include "settings/setup/SharePopBackView.h"
#include "settings/setup/SharePopBackViewDelegate.h"
#include "settings/web/QuvWebViewController.h"
#include "tests/settings/CentreFixture.h"
#include "tests/support/OwnAddresses.h"
#include "tests/support/Waiting.h"
#include "views/progress/LoadingIndicatorView.h"

using namespace quv;
using namespace quv::test;

namespace {

// Adds one helper to the shared fixture. The screens are driven by taps on real cells, so a test
// needs the cell before it can tap.
class SettingsScreens : public CentreTest {
protected:
    // The layout pass comes first, because a freshly hosted table is asked for its cells straight
    // away. Callers dereference the result unchecked, so the section and row have to exist in the
    // table.
    std::shared_ptr<platform::ui::TableViewCell> cellOf(platform::ui::TableView& table, long section, long row) {
        layOut();
        return table.cellForRowAtIndexPath({section, row});
    }
};

// Two things vary here: the edition decides the brand in the title and name, and the bundle
// version decides the state text. Version 1.0 is reported as current, while 2.4.1 gets the
// new-version text within the same edition.
TEST_F(SettingsScreens, TheAboutScreenNamesTheBrandAndTheVersionState) {
    struct Case {
        const char* edition;
        const char* version;
        std::string title, name, versionState;
    };
    const Case cases[] = {
        {.edition = "QuvTarsel",
         .version = "1.0",
         .title = "关于Corvale",
         .name = "CorvaleiOS客户端",
         .versionState = AboutViewController::kCurrentText},
        {.edition = "QuvTarsel",
         .version = "2.4.1",
         .title = "关于Corvale",
         .name = "CorvaleiOS客户端",
         .versionState = AboutViewController::kNewVersionText},
        {.edition = "QuvKesmar",
         .version = "1.0",
         .title = "关于KesmarSelvane",
         .name = "KesmarSelvaneiOS客户端",
         .versionState = AboutViewController::kCurrentText},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.edition) + " " + c.version);
        // Edition and version are both set before the screen is built, so title, name and version
        // row are made from this case's values.
        runAs(c.edition);
        platform::Bundle::main().overrideInfo("CFBundleShortVersionString", c.version);
        auto about = std::make_shared<AboutViewController>();
        auto stack = host(about);
        EXPECT_EQ(about->title(), c.title);
        EXPECT_TRUE(showsText(c.name));
        EXPECT_TRUE(showsText(std::string("v") + c.version));
        // The state is read from the detail label of the second row, not searched for on screen,
        // so the check ties the text to its row.
        EXPECT_EQ(cellOf(*about->aboutTableView(), 0, 1)->detailTextLabel()->text(), c.versionState);
        // "检查更新" does nothing; "功能介绍" opens the feature list, empty.
        ASSERT_TRUE(tapIn(*about->view(), "检查更新"));
        // One controller on the stack is the about screen itself, so the tap pushed nothing.
        EXPECT_EQ(stack->viewControllers().size(), 1u);
        ASSERT_TRUE(tapIn(*about->view(), "功能介绍"));
        auto list = std::dynamic_pointer_cast<IntroduceViewController>(stack->topViewController());
        ASSERT_TRUE(list);
        EXPECT_EQ(list->title(), "功能介绍");
        EXPECT_EQ(list->mainTable()->numberOfRowsInSection(0), 0);
    }
}

// A mark is a 1 in a two by two array indexed by section and then row. Each section keeps exactly
// one mark, so choosing a row has to clear its neighbour and leave the other section alone.
TEST_F(SettingsScreens, PictureQualityMarksOneRowPerSection) {
    auto quality = std::make_shared<ImageQualityViewController>();
    host(quality);
    // The lambda returns a copy of the current array, so it has to be called again after each tap;
    // a value kept from earlier would not follow the screen.
    auto marks = [&] { return quality->dataSource; };
    using Marks = std::array<std::array<int, 2>, 2>;
    EXPECT_EQ(marks(), (Marks{{{0, 1}, {0, 1}}})) << "普通 is marked at first";
    EXPECT_EQ(quality->titleForHeaderInSection(*quality->table(), 0), std::optional<std::string>("上传图片质量"));
    // The steps build on one another, and each `after` is the whole table. The third step, for
    // example, marks row 0 of section 1 and still expects {1, 0} in section 0 from the first.
    // Reordering them means working out the arrays again.
    struct Step {
        long section, row;
        Marks after;
    } steps[] = {
        {.section = 0, .row = 0, .after = {{{1, 0}, {0, 1}}}},
        {.section = 0, .row = 0, .after = {{{1, 0}, {0, 1}}}},  // the marked row again changes nothing
        {.section = 1, .row = 0, .after = {{{1, 0}, {1, 0}}}},
        {.section = 0, .row = 1, .after = {{{0, 1}, {1, 0}}}},
    };
    for (const auto& step : steps) {
        tap(*cellOf(*quality->table(), step.section, step.row));
        letTimePass();
        EXPECT_EQ(marks(), step.after);
    }
    EXPECT_TRUE(showsText("保存"));
    // The search starts from the navigation controller's view, which takes in the bar as well as
    // the screen's own content.
    ASSERT_TRUE(tapIn(*quality->navigationController()->view(), "保存"));
    EXPECT_EQ(marks(), steps[3].after) << "saving keeps nothing and changes nothing";
}

TEST_F(SettingsScreens, TheClearCacheListAndTheAccessibilityMenu) {
    auto clear = std::make_shared<ClearCacheViewController>();
    host(clear);
    // The three rows are tapped in turn with no pause between them; one wait afterwards is enough,
    // since the check is that no alert is up at the end.
    for (long row = 0; row < 3; ++row) tap(*cellOf(*clear->table(), 0, row));
    letTimePass();
    EXPECT_TRUE(platform::ui::AlertView::visibleAlerts().empty());
    EXPECT_TRUE(clear->title().empty());

    auto menu = std::make_shared<AssessibilityViewController>();
    auto stack = host(menu);
    ASSERT_TRUE(tapIn(*menu->view(), "图像质量设置"));
    // The cast gives null for any other kind of screen, so the assertion that follows checks both
    // that something was pushed and that it is the right type.
    auto quality = std::dynamic_pointer_cast<ImageQualityViewController>(stack->topViewController());
    ASSERT_TRUE(quality);
    EXPECT_EQ(quality->title(), "图像质量设置");
    // The menu has to be back on top before its second row is tapped. Popping without animation
    // and then letting time pass brings it there.
    stack->popViewController(false);
    letTimePass();
    ASSERT_TRUE(tapIn(*menu->view(), "密码锁设置"));
    EXPECT_TRUE(std::dynamic_pointer_cast<ScreenLockSetViewController>(stack->topViewController()));
}

// One screen object is saved three times, and each outcome rests on the state the previous save
// left: first the lock stays off, then a PIN is set, then the lock is found on already. The blocks
// cannot be reordered.
TEST_F(SettingsScreens, TheTwoChoiceLockSavesByTheChosenRow) {
    // Lock off: "开启" is marked; saving at once stores "0" again and says so.
    auto lock = std::make_shared<ScreenLockSetViewController>();
    host(lock);
    EXPECT_EQ(lock->dataSource, (std::array<bool, 2>{false, true}));
    // Before a row is tapped the chosen state is -1, which is neither row index. The marked row in
    // `dataSource` is therefore not yet a choice, and the save below takes the switched-off path.
    EXPECT_EQ(lock->lockedState, -1);
    lock->showPinViewController();
    EXPECT_EQ(answerAlert("确定"), std::optional<std::string>(ScreenLockSetViewController::kSwitchedOffText));
    EXPECT_EQ(BaseHelperAppLock::loadScreenLockKey(), 0);

    // Choosing "开启" by its row and saving runs the two-entry flow.
    tap(*cellOf(*lock->lockTable(), 0, 1));
    letTimePass();
    // The same row is tapped a second time on purpose. The state is 1 afterwards, the index of the
    // row, so repeating a choice does not undo it.
    tap(*cellOf(*lock->lockTable(), 0, 1));
    letTimePass();
    EXPECT_EQ(lock->lockedState, 1);
    lock->showPinViewController();
    letTimePass();
    // The PIN pad is presented over the navigation controller and not pushed, so it is looked for
    // there and not on the stack.
    auto pad = std::dynamic_pointer_cast<platform::ui::PinViewController>(
        lock->navigationController()->presentedViewController());
    ASSERT_TRUE(pad);
    // The same PIN is entered twice, as entry and confirmation. Each character becomes a
    // one-letter key title, so "8642" taps 8, 6, 4 and 2, and the wait after the fourth digit lets
    // the pad take the entry before the next begins.
    for (const char* pin : {"8642", "8642"}) {
        for (const char* digit = pin; *digit; ++digit) tap(*pad->keyWithTitle(std::string(1, *digit)));
        letTimePass();
    }
    EXPECT_EQ(BaseHelperAppLock::loadScreenLockKey(), 1);
    // The flag alone would not show which PIN was kept, so the typed digits are checked against
    // the stored ones too.
    EXPECT_TRUE(BaseHelperAppLock::verifyScreenPSWAction("8642"));
    EXPECT_TRUE(lock->oldLockedValue);
    // Saved again with the lock on: it says so and asks nothing.
    lock->showPinViewController();
    EXPECT_EQ(answerAlert("确定"), std::optional<std::string>(ScreenLockSetViewController::kAlreadyOnText));
}

// Records the titles in the order they arrive and never clears them, so a test sees both a missing
// call and a doubled one.
struct ChosenTitles : SharePopBackViewDelegate {
    std::vector<std::string> titles;
    void didSelectedButtonWithTitle(const std::string& title) override { titles.push_back(title); }
};

TEST_F(SettingsScreens, TheSharePanelLaysItsButtonsFourToARowAndTellsTheChoice) {
    std::vector<SharePopBackView::ButtonItem> items;
    for (const char* title : {"即时消息", "微信", "朋友圈", "圈子", "QQ好友"})
        items.push_back({.buttonTitle = title, .buttonNormal = "share_icon", .buttonPress = "share_icon"});
    auto delegate = std::make_shared<ChosenTitles>();
    // Closing takes a panel out of its superview, so each round makes a new one. All rounds share
    // one delegate, which is why the expected titles add up from check to check.
    auto showPanel = [&] {
        auto panel = platform::ui::View::make<SharePopBackView>(platform::ui::Rect(10, 100, 300, 260), items);
        panel->sharePopBackViewDelegate = delegate;
        panel->showSharePopBackView();
        letTimePass();
        return panel;
    };
    auto panel = showPanel();
    EXPECT_TRUE(showsText(SharePopBackView::kTitle));
    ASSERT_EQ(panel->buttons().size(), 5u);
    // Icons stand 70 apart from x 30, so the fourth is at 240. The fifth wraps back to 30 and
    // drops from y 45 to 130.
    const double xs[] = {30, 100, 170, 240, 30};
    for (size_t i = 0; i < 5; ++i) {
        const auto& target = *panel->buttons()[i];
        // An icon's own frame is relative to its button. Converting its bounds to the panel makes
        // the five positions comparable with the table above.
        const platform::ui::Rect icon = target.imageView()->convertRect(target.imageView()->bounds(), panel.get());
        EXPECT_DOUBLE_EQ(icon.x(), xs[i]) << i;
        EXPECT_DOUBLE_EQ(icon.y(), i < 4 ? 45 : 130) << i;
        // The name under the icon is part of the same target.
        EXPECT_TRUE(target.titleLabel()->isDescendantOf(&target)) << i;
        EXPECT_EQ(target.titleLabel()->text(), items[i].buttonTitle);
    }
    // The dimmed area closes the panel and tells nobody.
    input.tap(platform::ui::Point{5, 500});
    // The tap at (5, 500) misses the frame the panel was made with, which begins at x 10 and runs
    // from y 100 to 360.
    letTimePass();
    EXPECT_FALSE(panel->superview());
    EXPECT_TRUE(delegate->titles.empty());

    panel = showPanel();
    // A null target converts to window coordinates, which is what a tap by point needs.
    const auto middleOf = [](const platform::ui::View& part) {
        return part.convertRect(part.bounds(), nullptr).center();
    };
    input.tap(middleOf(*panel->buttons()[1]->imageView()));
    letTimePass();
    EXPECT_FALSE(panel->superview());
    EXPECT_EQ(delegate->titles, (std::vector<std::string>{"微信"}));
    // A tap on a name does what a tap on its icon does.
    panel = showPanel();
    input.tap(middleOf(*panel->buttons()[2]->titleLabel()));
    letTimePass();
    EXPECT_FALSE(panel->superview());
    EXPECT_EQ(delegate->titles, (std::vector<std::string>{"微信", "朋友圈"}));
}

TEST_F(SettingsScreens, ThePlainPageShowsLoadingThenThePagesTitleAndRetriesAFailure) {
    backend.serveFile("/intro.html", "<html><head><title>学校简介</title></head><body>青禾</body></html>",
                      "text/html; charset=utf-8");
    // The answer is held back before the page is hosted; otherwise the load could finish before
    // the loading title is looked at. The title set by hand is replaced first by the loading title
    // and then by the page's own.
    auto hold = backend.hold(Route("/intro.html"));
    auto page = std::make_shared<QuvWebViewController>();
    page->setTitle("新增功能介绍");
    page->setUrlString(backend.baseUrl() + "/intro.html");
    host(page);
    ASSERT_TRUE(backend.waitForRequests(Route("/intro.html"), 1));
    EXPECT_EQ(page->title(), QuvWebViewController::kLoadingTitle);
    hold.release();
    ASSERT_TRUE(WAIT_FOR(page->title() == "学校简介")) << page->title();
    EXPECT_FALSE(page->indicator()->superview());

    // A failed load: "加载失败" and an alert whose "重试" loads again.
    auto failing = std::make_shared<QuvWebViewController>();
    failing->setUrlString(std::string(quv::test::refusingAddress("/none.html")));
    host(failing);
    ASSERT_TRUE(WAIT_FOR(!platform::ui::AlertView::visibleAlerts().empty()));
    letTimePass();
    EXPECT_EQ(failing->title(), QuvWebViewController::kFailedTitle);
    EXPECT_EQ(answerAlert("重试"), std::optional<std::string>("抱歉，请求处理失败"));
    // The first alert was answered, so a second one can only come from another failed load. That
    // is how the retry is observed.
    ASSERT_TRUE(WAIT_FOR(!platform::ui::AlertView::visibleAlerts().empty())) << "loaded again";
    letTimePass();
    EXPECT_EQ(answerAlert("取消"), std::optional<std::string>("抱歉，请求处理失败"));
    letTimePass();
    EXPECT_TRUE(platform::ui::AlertView::visibleAlerts().empty());
    EXPECT_EQ(failing->title(), QuvWebViewController::kFailedTitle);
}

TEST_F(SettingsScreens, ThePlainPageDefaultsToTheSchoolInformationPage) {
    struct Case {
        const char* edition;
        std::string query;
    } cases[] = {{.edition = "QuvTarsel", .query = ""}, {.edition = "QuvOrvin", .query = "?flag=1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edition);
        runAs(c.edition);
        EXPECT_EQ(
            QuvWebViewController::defaultAddress(),
            platform::Bundle::main().settingString("SchoolInfoServerURL") + "/mobile/pull/web/school/info" + c.query);
        // No address is set on this page, so the one it ends up with is its own default. The wait
        // is needed because the address is filled in after hosting.
        auto page = std::make_shared<QuvWebViewController>();
        host(page);
        ASSERT_TRUE(WAIT_FOR(page->urlString().has_value()));
        EXPECT_EQ(page->urlString(), std::optional<std::string>(QuvWebViewController::defaultAddress()));
        letTimePass();
        // Alerts the load may have raised are dismissed without animation, so none is left over
        // the next edition's page.
        for (const auto& alert : platform::ui::AlertView::visibleAlerts())
            alert->dismissWithClickedButtonIndex(0, false);
    }
}

}  // namespace
