// A local page screen opened through the page launcher on a navigation
// stack: the page's second level and back, leaving from inside the page,
// the right button by page type and role, the load titles and reloading on
// reappearance.
#include <gtest/gtest.h>

#include <algorithm>

#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "core-session/UserModel.h"
#include "data/DataConfig.h"
#include "helpers/BaseHelperH5Pages.h"
#include "platform/devices/HeadlessWebEngine.h"
#include "platform/ui/BarItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "shell/BaseNavigationViewController.h"
#include "shell/base/BaseViewController.h"
#include "tests/support/ShellFixture.h"
#include "tests/support/Waiting.h"
#include "web/BaseH5TempViewController.h"
#include "web/BaseWebViewController.h"

using namespace quv;
using namespace quv::test;

namespace {

// Installs a new user and role on the shared QuvGlobal, where a page finds them when it loads. The
// ids come back in the button addresses: roleId 5566 as teacherId or userId, and schoolId 3001.
// Calling it again while a screen is open changes the data but not the page already loaded.
void signInLocalPageRole(int32_t roleType, const std::string& name) {
    auto role = std::make_shared<RoleModel>();
    role->roleType = roleType;
    role->roleId = 5566;
    role->schoolId = 3001;
    role->areaAbb = "tz";
    role->roleName = name;
    auto global = QuvGlobal::sharedQuvGlobal();
    global->setUserModel(std::make_shared<UserModel>());
    global->setCurrentRole(role);
}

// Compares whole script texts over everything the web view has evaluated so far, so a count that
// is still 1 later on proves that the script did not run again.
size_t scriptCount(const platform::WebView& web, const std::string& script) {
    const auto& all = web.evaluatedScripts();
    return static_cast<size_t>(std::count(all.begin(), all.end(), script));
}

// The title of the right button after the fixed space, or "" when there is none.
std::string rightButtonTitle(platform::ui::ViewController& screen) {
    // A button counts only behind a fixed space of width -30, with exactly two items in the bar.
    // Any other arrangement gives "", the same as no button at all.
    const auto& items = screen.navigationItem()->rightBarButtonItems();
    if (items.size() != 2 || !items[0]->isSpace() || items[0]->width() != -30) return "";
    auto button = std::dynamic_pointer_cast<platform::ui::Button>(items[1]->customView());
    return button && button->titleLabel() ? button->titleLabel()->text() : "";
}

}  // namespace

// Opens local pages through BaseHelperH5Pages on a hosted navigation stack. Each open() builds a
// new root and stack, so a table loop starts every row from a bare stack, and root and nav refer
// to the latest one. Tests compare the top screen with these members to tell whether the page has
// left.
class LocalPageLevels : public ShellTest {
protected:
    // Opens the page of the type over a root screen and waits for it to load.
    std::shared_ptr<BaseH5TempViewController> open(int64_t type) {
        root = std::make_shared<BaseViewController>();
        nav = host(root);
        // The flag true pushes the page onto root's stack, so root has to be hosted first; false
        // presents it instead. Time must pass before the top of the stack is read, and the page's
        // own load is waited for separately.
        BaseHelperH5Pages::pushH5TempPage(type, root, true);
        letTimePass();
        auto page = std::dynamic_pointer_cast<BaseH5TempViewController>(nav->topViewController());
        EXPECT_TRUE(page);
        if (page) {
            EXPECT_TRUE(WAIT_FOR(!page->webView()->isLoading()));
        }
        return page;
    }
    // The fatal checks end this helper and not the calling test, so after a failed tap the caller
    // goes on to its own expectations.
    void tapBack(BaseH5TempViewController& page) {
        auto back = page.navigationItem()->leftBarButtonItem();
        ASSERT_TRUE(back && back->customView());
        ASSERT_TRUE(tap(*back->customView()));
        letTimePass();
    }
    std::shared_ptr<BaseViewController> root;
    std::shared_ptr<BaseNavigationViewController> nav;
};

// Entering a second level sets isSubView, whether or not a document loads. The first back then
// runs the return script and clears the flag; with the flag clear, the next back pops the screen.
TEST_F(LocalPageLevels, TheSecondLevelIsClosedByBackWithoutLeavingTheScreen) {
    struct Case {
        const char* name;
        const char* href;
        bool loads;
    };
    const Case cases[] = {
        {.name = "common detail", .href = "/common/gotoSecondView", .loads = false},
        {.name = "homework detail", .href = "/homework/gotoSecondView", .loads = false},
        {.name = "another local page", .href = "H5/notice_school/index.html", .loads = true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        signInLocalPageRole(1, "李老师");
        auto page = open(2);
        ASSERT_TRUE(page);
        EXPECT_EQ(page->title(), "班级公告");
        EXPECT_EQ(rightButtonTitle(*page), "添加");
        auto* engine = platform::HeadlessWebEngine::of(*page->webView());
        ASSERT_NE(engine, nullptr);
        EXPECT_EQ(engine->clickLink(c.href), c.loads);
        ASSERT_TRUE(WAIT_FOR(!page->webView()->isLoading()));
        EXPECT_TRUE(page->isSubView());
        // This is the document's title, not the screen's: the link to another local page replaces
        // the document, while the two detail addresses leave the class notice in place.
        EXPECT_EQ(page->webView()->title(), c.loads ? "学校公告" : "班级公告");
        if (!c.loads) {
            EXPECT_EQ(rightButtonTitle(*page), "") << "the detail hides the right button";
        }

        tapBack(*page);
        EXPECT_EQ(nav->topViewController(), page) << "the first back keeps the screen";
        EXPECT_EQ(scriptCount(*page->webView(), BaseH5TempViewController::kBackToFirstViewScript), 1u);
        EXPECT_FALSE(page->isSubView());
        EXPECT_EQ(rightButtonTitle(*page), "添加");
        EXPECT_EQ(page->webView()->title(), c.loads ? "学校公告" : "班级公告") << "the web view does not go back";

        // The page object is still held here, so its script history can be read after the pop; a
        // count of 1 shows that this back did not run the script.
        tapBack(*page);
        EXPECT_EQ(nav->topViewController(), root) << "the second back leaves";
        EXPECT_EQ(scriptCount(*page->webView(), BaseH5TempViewController::kBackToFirstViewScript), 1u);
    }
}

TEST_F(LocalPageLevels, ThePageLeavesItsScreenOnlyWhenItWasPushed) {
    signInLocalPageRole(2, "家长");
    auto page = open(3);
    ASSERT_TRUE(page);
    auto* engine = platform::HeadlessWebEngine::of(*page->webView());
    // The tap returns false because the page's request is taken as a command to leave and not as a
    // load; the pop follows once time passes.
    EXPECT_FALSE(engine->tapElement("close")) << "nothing loads";
    letTimePass();
    EXPECT_EQ(nav->topViewController(), root);

    // Presented as the root of its own stack: nothing to go back to.
    BaseHelperH5Pages::pushH5TempPage(3, root, false);
    letTimePass();
    // The presentation may be recorded on root or on its navigation controller, so both are tried.
    auto shown = root->presentedViewController() ? root->presentedViewController() : nav->presentedViewController();
    auto presented = std::dynamic_pointer_cast<platform::ui::NavigationController>(shown);
    ASSERT_TRUE(presented);
    auto alone = std::dynamic_pointer_cast<BaseH5TempViewController>(presented->topViewController());
    ASSERT_TRUE(alone);
    ASSERT_TRUE(WAIT_FOR(!alone->webView()->isLoading()));
    EXPECT_FALSE(platform::HeadlessWebEngine::of(*alone->webView())->clickLink("/Main/return"));
    letTimePass();
    // With a single screen on the stack the return request changes nothing: the screen stays, and
    // so does the presented stack.
    EXPECT_EQ(presented->viewControllers().size(), 1u);
    EXPECT_TRUE(presented->presentingViewController() != nullptr) << "still shown";
}

TEST_F(LocalPageLevels, TheRightButtonFollowsThePageTypeAndTheRole) {
    struct Case {
        int32_t roleType;
        int64_t pageType;
        const char* button;
        const char* directory;
        const char* opens = "";  // a part of the address the button opens
    };
    // Type 4 takes its folder from the role: role 1 gets H5/attendance, role 3 gets H5/stuAttend.
    // Type 2 has its button for role 1 but not for role 2, while type 1 shows it to both. The
    // accountType in an address equals the roleType, so role 2 on type 1 gives accountType=2.
    const Case cases[] = {
        {.roleType = 1,
         .pageType = 2,
         .button = "添加",
         .directory = "H5/notice",
         .opens = "activity/notice/classNotice.html?teacherId=5566&schoolId=3001&area=tz&areaAbb=tz&accountType=1"},
        {.roleType = 2, .pageType = 2, .button = "", .directory = "H5/notice"},
        {.roleType = 1, .pageType = 3, .button = "", .directory = "H5/notice_school"},
        {.roleType = 1, .pageType = 4, .button = "", .directory = "H5/attendance"},
        {.roleType = 3, .pageType = 4, .button = "", .directory = "H5/stuAttend"},
        {.roleType = 2,
         .pageType = 1,
         .button = "留言",
         .directory = "H5/olwords",
         .opens = "/online_customer_service/index.html?userId=5566&schoolId=3001&area=tz&areaAbb=tz&accountType=2"},
        {.roleType = 1,
         .pageType = 1,
         .button = "留言",
         .directory = "H5/olwords",
         .opens = "/online_customer_service/index.html?userId=5566&schoolId=3001&area=tz&areaAbb=tz&accountType=1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.roleType) + "/" + std::to_string(c.pageType));
        signInLocalPageRole(c.roleType, "某人");
        auto page = open(c.pageType);
        ASSERT_TRUE(page);
        EXPECT_EQ(page->directory, c.directory);
        EXPECT_EQ(rightButtonTitle(*page), c.button);
        // Rows without a button stop here, since the index [1] below needs a second bar item; the
        // first is the fixed space.
        if (std::string(c.button).empty()) continue;
        EXPECT_TRUE(page->rightButtonUrl().starts_with(DataConfig::GET_BASE_URL())) << page->rightButtonUrl();
        EXPECT_NE(page->rightButtonUrl().find(c.opens), std::string::npos) << page->rightButtonUrl();
        auto button = page->navigationItem()->rightBarButtonItems()[1]->customView();
        ASSERT_TRUE(tap(*button));
        letTimePass();
        auto browser = std::dynamic_pointer_cast<BaseWebViewController>(nav->topViewController());
        ASSERT_TRUE(browser);
        EXPECT_EQ(browser->urlString, page->rightButtonUrl());
        // Coming back from the browser, the first level keeps its button.
        nav->popViewController(false);
        letTimePass();
        EXPECT_EQ(rightButtonTitle(*page), c.button);
    }
}

TEST_F(LocalPageLevels, ComingBackReloadsClassNoticesAtTheirFirstLevelOnly) {
    struct Case {
        const char* name;
        int64_t pageType;
        bool atSecondLevel;
        bool reloads;
    };
    const Case cases[] = {
        {.name = "class notice", .pageType = 2, .atSecondLevel = false, .reloads = true},
        {.name = "class notice in its detail", .pageType = 2, .atSecondLevel = true, .reloads = false},
        {.name = "school notice", .pageType = 3, .atSecondLevel = false, .reloads = false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        signInLocalPageRole(2, "旧名字");
        auto page = open(c.pageType);
        ASSERT_TRUE(page);
        // The detail address loads no document, so the html stays that of the first level and the
        // old name is still found in it.
        if (c.atSecondLevel) platform::HeadlessWebEngine::of(*page->webView())->clickLink("/common/gotoSecondView");
        EXPECT_NE(page->webView()->html().find("旧名字"), std::string::npos);
        nav->pushViewController(std::make_shared<BaseViewController>(), false);
        letTimePass();
        // The name changes while the page is covered, so the html tells afterwards whether it was
        // loaded again: a reload writes in the new name, and an untouched page still has the old
        // one.
        signInLocalPageRole(2, "新名字");
        nav->popViewController(false);
        letTimePass();
        // Passes at once when no reload was started, so the same wait serves the rows that expect
        // none.
        ASSERT_TRUE(WAIT_FOR(!page->webView()->isLoading()));
        EXPECT_EQ(page->webView()->html().find("新名字") != std::string::npos, c.reloads);
        EXPECT_EQ(page->title(), c.pageType == 2 ? "班级公告" : "学校公告") << "the finished load restores the title";
    }
}
