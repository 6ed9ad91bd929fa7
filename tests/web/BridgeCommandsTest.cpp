// The page bridge's commands as a page of the test back end calls them by
// following links: what each does on the screen, the scripts that answer
// the page, the requests that reach the back end, and the failure texts.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <set>

#include "circles/CircleModel.h"
#include "contacts/ContactModels.h"
#include "contacts/ContactModuleData.h"
#include "data/DBHelper.h"
#include "data/Edition.h"
#include "data/NetworkHelper.h"
#include "desk/MainIndexModuleData.h"
#include "images/DataManager.h"
#include "images/ImagePickerCells.h"
#include "images/ImagePickerScreens.h"
#include "images/NbImagePickerViewController.h"
#include "platform/devices/CaptiveNetwork.h"
#include "platform/devices/HeadlessWebEngine.h"
#include "platform/devices/ImagePickerController.h"
#include "platform/devices/LocationManager.h"
#include "platform/devices/MediaSources.h"
#include "platform/devices/PhotoLibrary.h"
#include "platform/devices/ShareSDK.h"
#include "platform/devices/WebView.h"
#include "platform/foundation/Base64.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/BarItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ProgressOverlay.h"
#include "session/BasicModuleData.h"
#include "shell/RouteHelper.h"
#include "study/CPModuleData.h"
#include "tests/support/CaseRecord.h"
#include "tests/support/EditionRows.h"
#include "tests/support/ReplacedFactories.h"
#include "tests/support/ShellFixture.h"
#include "tests/support/TestImages.h"
#include "tests/support/Waiting.h"
#include "views/popups/FavoriteGrowingTreeView.h"
#include "web/BaseWebViewController.h"
#include "web/ShareHelper.h"
#include "web/bridge/BridgeLook.h"
#include "web/bridge/QuvJSBridge.h"

using namespace quv;
using namespace quv::test;
namespace bridge = quv::QuvJSBridge;
using platform::WebView;

namespace {

// Follows nbapp links in a web view that shows a test page, and checks what each command leaves
// behind: alerts, bar buttons, pushed screens, prompts, recorded requests and scripts run in the
// page. CommandHost offers each navigation to the bridge; follow() notes the length of the script
// list before the click, so answers() returns just what ran afterwards. JSON arguments travel as
// base64 text. The picture fixture adds a photo library, a camera and an upload route to the basic
// one. Virtual time has to pass before slides and delayed calls show their result.
std::string payloadOf(const nlohmann::json& value) {
    return platform::base64::encode(value.dump());
}

// Hands every navigation of the web view to the bridge first, as screens do.
struct CommandHost : platform::WebViewDelegate {
    // Only an address that the bridge does not know as a command may load. A command stops the
    // navigation, so the page stays where it is and can be answered.
    bool shouldStartLoad(WebView& web, const platform::WebNavigationAction& action) override {
        return bridge::webView(web, action) == bridge::kNoCommand;
    }
};

// Names that must come back exactly as they were given.
const std::string kHostileNames[] = {
    "一班", "quote \" and ' apostrophe", "</script><script>alert(1)</script>", "back\\slash\\", "line\nbreak",
};

}  // namespace

// Holds one web view on a screen inside a navigation stack, as the commands need all three: the
// page to answer, the screen to title and present on, and the stack to push to or pop from.
class BridgeCommands : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        backend.serveFile("/page.html", "<title>page</title><a href=\"/other.html\">o</a>", "text/html");
        backend.serveFile("/other.html", "<title>other</title>", "text/html");
        screen = std::make_shared<platform::ui::ViewController>();
        nav = host(screen);
        web = platform::ui::View::make<WebView>(platform::ui::Rect{0, 0, 320, 400});
        screen->view()->addSubview(web);
        // The delegate is in place before the first page loads, so each navigation of the tests
        // passes through it.
        web->delegate = commandHost;
        // Ties the web view to the screen its commands act on. A test that moves the web view to
        // another screen has to call this again.
        bridge::setPersentViewController(*web, screen);
        openPage(backend.baseUrl() + "/page.html");
    }
    void TearDown() override {
        // Some tests end with an alert still showing; it goes without animation before the windows
        // are taken down.
        for (const auto& alert : platform::ui::AlertView::visibleAlerts())
            alert->dismissWithClickedButtonIndex(0, false);
        ShellTest::TearDown();
        // Puts the real routes back, so the recording ones do not reach later tests.
        callRoutes.restore();
    }
    void openPage(const std::string& url) {
        web->loadRequest(url);
        // The address is checked as well, because a web view that has not begun the new load is
        // not loading either and still shows the old page.
        ASSERT_TRUE(WAIT_FOR(!web->isLoading() && web->url() == url));
    }
    // Follows a link of the page to the address; true when the bridge took it.
    bool follow(const std::string& address) {
        // Taken before the click, since a command may answer while the click is still being
        // handled.
        mark_ = web->evaluatedScripts().size();
        // A click that leads to no navigation is one the bridge has used up.
        return !platform::HeadlessWebEngine::of(*web)->clickLink(address);
    }
    // The scripts run in the page since the last follow().
    std::vector<std::string> answers() const {
        const auto& all = web->evaluatedScripts();
        // The mark is capped at the list's length, so the range stays valid if the list has become
        // shorter than it was.
        return {all.begin() + static_cast<long>(std::min(mark_, all.size())), all.end()};
    }
    // The text prompt on the main window, "" when none; takes it away.
    std::string takePrompt() {
        std::string text;
        for (const auto& overlay : platform::ui::ProgressOverlay::allForView(*window)) {
            // The longer details text wins over the label when both are set. If several overlays
            // are showing, all of them go and the text of the last one is returned.
            text = overlay->detailsLabelText().empty() ? overlay->labelText() : overlay->detailsLabelText();
            overlay->removeFromSuperview();
        }
        return text;
    }
    std::vector<std::string> rightButtonTitles() {
        std::vector<std::string> titles;
        for (const auto& item : screen->navigationItem()->rightBarButtonItems()) {
            // An item without a view of its own is mere spacing and holds no buttons.
            if (!item->customView()) continue;
            for (const auto& sub : item->customView()->subviews())
                if (auto button = std::dynamic_pointer_cast<platform::ui::Button>(sub))
                    titles.push_back(button->currentTitle());
        }
        return titles;
    }
    // Counts buttons across all the items from 0, skipping the spacing; null when there are fewer.
    // The returned pointer keeps the button alive after it has left the bar.
    std::shared_ptr<platform::ui::Button> rightButton(size_t index) {
        size_t seen = 0;
        for (const auto& item : screen->navigationItem()->rightBarButtonItems()) {
            if (!item->customView()) continue;
            for (const auto& sub : item->customView()->subviews())
                if (auto button = std::dynamic_pointer_cast<platform::ui::Button>(sub))
                    if (seen++ == index) return button;
        }
        return nullptr;
    }
    // Whether the login window slid in; puts it away again.
    bool putLoginWindowAway() {
        auto login = UIApplicationAppInfo::loginWindow();
        // The main window does not count as a login window, and one that exists without being the
        // key window has not come up.
        const bool shown = login && login != window && login->isKeyWindow();
        if (shown) {
            // Undoes the sign-in screen completely and makes the main window key again, so the
            // next case starts from the same state.
            login->setRootViewController(nullptr);
            login->setHidden(true);
            window->makeKeyAndVisible();
        }
        return shown;
    }
    // A signed-in role with its own database, of the type given.
    void signInAs(int32_t roleType) { switchToRoleWithDatabase(7001, roleType); }
    // The database is switched along with the role. The class test relies on this: classes stored
    // for the former role must not be answered once nobody is signed in.
    void signOut() {
        QuvGlobal::sharedQuvGlobal()->setCurrentRole(nullptr);
        DBHelper::sharedDBHelper()->initWithoutRole();
    }

    std::shared_ptr<platform::ui::ViewController> screen;
    std::shared_ptr<BaseNavigationViewController> nav;
    std::shared_ptr<WebView> web;
    std::shared_ptr<CommandHost> commandHost = std::make_shared<CommandHost>();
    // Empty until a test fills it with recording routes; restoring it is left to TearDown.
    ReplacedFactories<RouteRegistry> callRoutes;

private:
    // Length of the script list at the last follow(); 0 means everything since the web view was
    // made.
    size_t mark_ = 0;
};

TEST_F(BridgeCommands, AlertShowsThePagesTitleAndMessageWithOneButton) {
    // Both texts hold characters that are special in markup or script. They go to a native alert
    // and must come out unchanged.
    ASSERT_TRUE(follow("nbapp://api/alert/" + payloadOf({{"title", "</script>标题"}, {"msg", "a \"msg\""}})));
    auto alerts = platform::ui::AlertView::visibleAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0]->title(), "</script>标题");
    EXPECT_EQ(alerts[0]->message(), "a \"msg\"");
    ASSERT_EQ(alerts[0]->numberOfButtons(), 1);
    EXPECT_EQ(alerts[0]->buttonTitleAtIndex(0), "好");
    ASSERT_TRUE(tap(*alerts[0]->buttonAtIndex(0)));
    letTimePass();
    EXPECT_TRUE(platform::ui::AlertView::visibleAlerts().empty());
    // An alert is shown for the user only, and closing it sends nothing back to the page.
    EXPECT_TRUE(answers().empty());
}

TEST_F(BridgeCommands, UpdateNamesTheScreenOnlyWithATitle) {
    struct Case {
        std::string payload;
        std::string title;
    } cases[] = {
        {.payload = payloadOf({{"navigationTitle", "通知"}}), .title = "通知"},
        {.payload = payloadOf({{"navigationTitle", "  "}}), .title = "通知"},
        {.payload = payloadOf({{"other", "x"}}), .title = "通知"},
        {.payload = payloadOf({{"navigationTitle", 12}}), .title = "12"},
        {.payload = payloadOf(nlohmann::json::array({"t"})), .title = "12"},
    };
    // The cases build on one another, since the title stays on the screen. A blank title, a
    // missing key and an array leave the earlier title in place, which is why the last case still
    // expects "12". A number is accepted and shown as text.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.payload);
        EXPECT_TRUE(follow("nbapp://api/update/" + c.payload));
        EXPECT_EQ(screen->navigationItem()->title(), c.title);
        // Even a payload of the wrong shape brings up no prompt.
        EXPECT_EQ(takePrompt(), "");
    }
}

TEST_F(BridgeCommands, NavSetsUpToTwoButtonsThatCallThePage) {
    struct Case {
        std::string name;
        nlohmann::json list;
        std::vector<std::string> titles;
    } cases[] = {
        {.name = "one with an action", .list = {{{"text", "保存"}, {"action", "save"}}}, .titles = {"保存"}},
        {.name = "two blank texts",
         .list = {{{"text", ""}, {"action", "a"}}, {{"text", " "}}},
         .titles = {"确定", "确定"}},
        {.name = "three change nothing",
         .list = {{{"text", "1"}}, {{"text", "2"}}, {{"text", "3"}}},
         .titles = {"确定", "确定"}},
        {.name = "an empty list removes them", .list = nlohmann::json::array(), .titles = {}},
    };
    // Run in order on the same bar: three entries are too many and keep the two buttons of the
    // case before, while an empty list clears them. A blank or missing text becomes the default
    // title.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(follow("nbapp://api/nav/" + payloadOf(c.list)));
        EXPECT_EQ(rightButtonTitles(), c.titles);
    }

    ASSERT_TRUE(follow("nbapp://api/nav/" + payloadOf({{{"text", "存"}, {"action", "save"}}, {{"text", "无"}}})));
    const auto& items = screen->navigationItem()->rightBarButtonItems();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_TRUE(items[0]->isSpace());
    // The spacing item comes first; its negative width moves the buttons 10 points closer to the
    // screen's edge.
    EXPECT_EQ(items[0]->width(), -10);
    auto first = rightButton(0);
    auto second = rightButton(1);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->frame().x(), 0);
    EXPECT_EQ(second->frame().x(), first->frame().width());
    // Both buttons share one container without a gap, so its width is the sum of theirs.
    EXPECT_EQ(items[1]->customView()->frame().width(), first->frame().width() + second->frame().width());
    letTimePass();
    ASSERT_TRUE(tap(*first));
    // The action is only a function name, which the tap turns into a call without arguments.
    EXPECT_EQ(answers(), std::vector<std::string>{"save()"});
    ASSERT_TRUE(tap(*second));
    EXPECT_EQ(answers(), std::vector<std::string>{"save()"}) << "a button without an action calls nothing";
}

TEST_F(BridgeCommands, NavButtonsGoWhenAPageOfAnotherOriginIsCommitted) {
    ASSERT_TRUE(follow("nbapp://api/nav/" + payloadOf({{{"text", "存"}, {"action", "save"}}})));
    // Another page from the same scheme, host and port keeps the origin, and with it the buttons.
    openPage(backend.baseUrl() + "/other.html");
    EXPECT_EQ(rightButtonTitles(), std::vector<std::string>{"存"}) << "same origin: the buttons stay";

    // Held by the test, so the button can still be pressed after it has been removed from the bar.
    auto button = rightButton(0);
    ASSERT_TRUE(button);
    // The same server reached by the name localhost: a different host in the address makes a
    // different origin.
    openPage("http://localhost:" + std::to_string(backend.port()) + "/page.html");
    EXPECT_TRUE(screen->navigationItem()->rightBarButtonItems().empty());
    const size_t before = web->evaluatedScripts().size();
    // The button is no longer on the screen to be tapped, so its action is sent directly, as a tap
    // already under way would do.
    button->sendActionsForControlEvents(platform::ui::TouchUpInside);
    EXPECT_EQ(web->evaluatedScripts().size(), before) << "a late tap runs nothing";
}

TEST_F(BridgeCommands, CloseLeavesTheScreenTheWayItCameIn) {
    // Pushed on a stack: popped.
    auto lower = std::make_shared<platform::ui::ViewController>();
    // With a screen below it in the stack, closing means popping back to that one.
    nav->setViewControllers({lower, screen});
    letTimePass();
    ASSERT_TRUE(follow("nbapp://api/close"));
    letTimePass();
    EXPECT_EQ(nav->topViewController(), lower);

    // The root of a stack presented over another screen: the stack goes.
    nav->setViewControllers({lower});
    // Now the page's screen is the root of its own stack. There is nothing to pop, so the whole
    // presented stack has to go.
    auto presented = std::make_shared<BaseNavigationViewController>(screen);
    lower->presentViewController(presented, false);
    letTimePass();
    // A query after the command's name does not keep it from being recognised; further down the
    // same is checked with a fragment.
    ASSERT_TRUE(follow("nbapp://api/close?from=page"));
    letTimePass();
    EXPECT_EQ(lower->presentedViewController(), nullptr);

    // A screen presented on its own: dismissed.
    screen = std::make_shared<platform::ui::ViewController>();
    // Adding the web view to the new screen takes it off the old one, and the bridge has to be
    // told of the new screen as well.
    screen->view()->addSubview(web);
    bridge::setPersentViewController(*web, screen);
    // No navigation stack this time, so the screen itself is dismissed.
    lower->presentViewController(screen, false);
    letTimePass();
    ASSERT_TRUE(follow("nbapp://api/close#"));
    letTimePass();
    EXPECT_EQ(lower->presentedViewController(), nullptr);
}

TEST_F(BridgeCommands, OpenWebViewOpensAnAppOrAFurtherBrowser) {
    auto app = platform::ui::Application::shared();
    // Makes the application treat links of this scheme as openable. The application object is
    // shared, so the registration is withdrawn at the end.
    app->registerInstalledScheme("learnapp");
    struct Case {
        std::string name;
        nlohmann::json payload;
        // An empty text in these fields means that the thing must not happen, so each case also
        // checks the outcomes it does not name.
        std::string opened;   // the address handed to the system, "" for none
        std::string browser;  // the pushed browser's address, "" for none
        std::string title;
        std::string prompt;
        int64_t type = 0;
    } cases[] = {
        {.name = "an address",
         .payload = {{"url", backend.baseUrl() + "/other.html?a=%20b"}, {"title", "其他"}},
         .browser = backend.baseUrl() + "/other.html?a=%20b",
         .title = "其他",
         .type = 16},
        {.name = "an address and a page kind",
         .payload = {{"url", backend.baseUrl() + "/other.html"}, {"type", 512}},
         .browser = backend.baseUrl() + "/other.html",
         .type = 512},
        {.name = "an installed app",
         .payload = {{"schemeUrl", "learnapp://open"}, {"url", backend.baseUrl() + "/other.html"}},
         .opened = "learnapp://open"},
        {.name = "an app that is not there",
         .payload = {{"schemeUrl", "missing://open"}, {"url", backend.baseUrl() + "/other.html"}},
         .prompt = "抱歉，不能打开该第三方APP，请检查是否有安装该APP或者是地址错误"},
        {.name = "no address", .payload = {{"title", "t"}}, .prompt = "请提供可访问的url地址"},
    };
    // An app link goes before a web address: when both are given, the address is not opened, not
    // even if the app is missing and just a prompt appears.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The list of opened addresses grows over the whole test, so each case compares with the
        // count from before.
        const size_t openedBefore = app->openedURLs().size();
        ASSERT_TRUE(follow("nbapp://api/openwebview/" + payloadOf(c.payload)));
        letTimePass();
        EXPECT_EQ(takePrompt(), c.prompt);
        if (c.opened.empty()) {
            EXPECT_EQ(app->openedURLs().size(), openedBefore);
        } else {
            ASSERT_EQ(app->openedURLs().size(), openedBefore + 1);
            EXPECT_EQ(app->openedURLs().back(), c.opened);
        }
        // The cast gives null when the top screen is not a browser, which is the expected result
        // for cases without one.
        auto* browser = dynamic_cast<BaseWebViewController*>(nav->topViewController().get());
        if (c.browser.empty()) {
            EXPECT_EQ(browser, nullptr);
            continue;
        }
        ASSERT_NE(browser, nullptr);
        EXPECT_EQ(browser->urlString, c.browser);
        // The address is already encoded by the page. Encoding it again would turn %20 into %2520
        // and change the target.
        EXPECT_TRUE(browser->notNeedEnCodeUrl);
        EXPECT_EQ(browser->title(), c.title);
        // Without a type from the page the browser opens as 16; a type in the payload, such as
        // 512, is passed on.
        EXPECT_EQ(browser->webViewType, static_cast<uint64_t>(c.type));
        // The next case expects the page's own screen on top again.
        nav->popToRootViewController(false);
        letTimePass();
    }
    app->unregisterInstalledScheme("learnapp");
}

TEST_F(BridgeCommands, GetClassesAnswersTheCachedClassesExactly) {
    struct Case {
        const char* edition;
        bool signedIn;
    } cases[] = {
        {.edition = edition::kTarsel, .signedIn = true},
        {.edition = edition::kTarsel, .signedIn = false},
        {.edition = edition::kKesmar, .signedIn = true},
        {.edition = edition::kKesmar, .signedIn = false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.edition) + (c.signedIn ? " signed in" : " signed out"));
        runAs(c.edition);
        // Signs in for the signed-out cases too: the classes are stored first and the role is
        // dropped afterwards, so an empty answer shows that stored classes are not used.
        signInAs(1);
        int64_t id = 1;
        for (const auto& name : kHostileNames) {
            ClassModel model;
            // 9007199254740993 is 2 to the power of 53 plus 1, which a JavaScript number cannot
            // hold exactly. The counter starts at 1, so the first class gets an id ending in 994.
            model.classId = 9007199254740993 + id++;
            model.name = name;
            ASSERT_TRUE(MyClassTable::sharedMyClassTable()->insert(model));
        }
        if (!c.signedIn) signOut();
        ASSERT_TRUE(follow("nbapp://api/getClasses"));
        if (!c.signedIn) {
            // Without classes the page gets no call at all, not one with an empty list; only the
            // user is told.
            EXPECT_TRUE(answers().empty());
            EXPECT_EQ(takePrompt(), "您的班级信息为空，请刷新通讯录后再试");
            continue;
        }
        auto scripts = answers();
        ASSERT_EQ(scripts.size(), 1u);
        const std::string& script = scripts[0];
        ASSERT_TRUE(script.starts_with("getClasses(") && script.ends_with(")")) << script;
        // A name with a closing script tag must not appear as such in the script, so no raw "<" is
        // allowed.
        EXPECT_EQ(script.find('<'), std::string::npos);
        // Cuts out the argument: "getClasses(" has 11 characters and the closing bracket is one
        // more, hence the size less 12.
        const auto list = nlohmann::json::parse(script.substr(11, script.size() - 12));
        ASSERT_EQ(list.size(), std::size(kHostileNames));
        // Collected in a set, because the order of the classes is not part of the check. Their
        // number is checked before, so a repeated name cannot hide a missing one.
        std::set<std::string> names;
        for (const auto& entry : list) {
            // Ids go out as text, so that large ones survive in the page.
            EXPECT_TRUE(entry.at("classId").is_string());
            names.insert(entry.at("className").get<std::string>());
        }
        EXPECT_EQ(names, std::set<std::string>(std::begin(kHostileNames), std::end(kHostileNames)));
        // Compares the raw text, including the order of the keys and the space after the comma,
        // which parsing would hide.
        EXPECT_NE(script.find("{\"classId\":\"9007199254740994\", \"className\":"), std::string::npos);
        EXPECT_EQ(takePrompt(), "");
    }
}

TEST_F(BridgeCommands, UserInfoAnswersBehindTheLoginGate) {
    auto app = platform::ui::Application::shared();
    app->registerInstalledScheme("learnapp");
    struct Case {
        const char* edition;
        bool signedIn;
        std::string packageName;
        bool answered;
        bool installed;
    } cases[] = {
        {.edition = edition::kTarsel, .signedIn = true, .packageName = "learnapp", .answered = true, .installed = true},
        {.edition = edition::kTarsel, .signedIn = true, .packageName = "", .answered = true, .installed = false},
        {.edition = edition::kTarsel, .signedIn = false, .packageName = "learnapp", .answered = false},
        {.edition = edition::kPomra, .signedIn = false, .packageName = "", .answered = false},
        {.edition = edition::kKesmar, .signedIn = false, .packageName = "missing", .answered = true},
        {.edition = edition::kKesmar, .signedIn = true, .packageName = "learnapp", .answered = true, .installed = true},
    };
    // Whether a sign-in is needed depends on the edition: in one of them a page gets its answer
    // with nobody signed in, in the others the login window comes up and the page hears nothing.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.edition) + (c.signedIn ? " signed in " : " signed out ") + c.packageName);
        runAs(c.edition);
        if (c.signedIn) {
            signInTestRole(9007199254740993);
        } else {
            signOut();
        }
        // Counts the notification that goes out when the login window is called for; one is
        // expected for a refused command.
        int noPop = 0;
        auto observer = platform::NotificationCenter::defaultCenter()->addObserver(
            this, "noPopToRootVCAction", [&](const platform::Notification&) { ++noPop; });
        ASSERT_TRUE(follow("nbapp://api/userinfo/" + payloadOf({{"packageName", c.packageName}})));
        letTimePass();
        // The observer refers to a counter that ends with this round of the loop, so it has to be
        // removed before the next one.
        platform::NotificationCenter::defaultCenter()->removeObserver(observer);
        auto scripts = answers();
        // Called in every case and not just where a login is expected, so a window that came up
        // wrongly fails the check and does not disturb the next case.
        const bool loginShown = putLoginWindowAway();
        if (!c.answered) {
            EXPECT_TRUE(scripts.empty());
            EXPECT_TRUE(loginShown);
            EXPECT_EQ(noPop, 1);
            continue;
        }
        EXPECT_FALSE(loginShown);
        ASSERT_EQ(scripts.size(), 1u);
        ASSERT_TRUE(scripts[0].starts_with("getAppUserInfo(")) << scripts[0];
        // "getAppUserInfo(" has 15 characters, and the closing bracket makes 16 to leave out.
        const auto info = nlohmann::json::parse(scripts[0].substr(15, scripts[0].size() - 16));
        // True only for a scheme registered with the application; an empty name counts as not
        // installed.
        EXPECT_EQ(info.at("isInstalledApp"), c.installed);
        // Here the id is a number and not text as with the classes. With nobody signed in it is 0,
        // and the grades are missing altogether.
        EXPECT_EQ(info.at("userId"), c.signedIn ? 9007199254740993 : 0);
        EXPECT_EQ(info.contains("grades"), c.signedIn);
    }
    app->unregisterInstalledScheme("learnapp");
}

TEST_F(BridgeCommands, TokenFetchesTheAppsTokenForThePage) {
    signInTestRole();
    struct Case {
        std::string appId;
        // Sets the back end's reply for the case. Run just before the command, because all cases
        // use the same module and command.
        std::function<void()> reply;
        std::string answer;
        std::string prompt;
    } cases[] = {
        {.appId = "app-1",
         .reply =
             [&] {
                 // The quote in the token is escaped and the angle brackets turn into unicode
                 // escapes, so the token stays one string inside the script.
                 reply(DataConfig::GET_CP_MODULE(), CPModuleData::kAppAuthCmd, {{"token", "t\"</script>"}});
             },
         .answer = "getAppToken(\"t\\\"\\u003c/script\\u003e\")"},
        {.appId = "app-2",
         .reply =
             [&] {
                 // A successful reply without a token still answers the page, with an empty
                 // string.
                 reply(DataConfig::GET_CP_MODULE(), CPModuleData::kAppAuthCmd, {{"other", 1}});
             },
         .answer = "getAppToken(\"\")"},
        {.appId = "app-3",
         .reply = [&] { replyFailure(DataConfig::GET_CP_MODULE(), CPModuleData::kAppAuthCmd, 0, "没有授权"); },
         .prompt = "没有授权"},
        {.appId = "", .reply = [] {}, .prompt = "请提供应用APPID以便验证"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.appId);
        c.reply();
        backend.clearRequests();
        ASSERT_TRUE(follow("nbapp://api/token/" + c.appId));
        if (c.appId.empty()) {
            letTimePass();
            // An empty id is caught on the device, before any request goes out.
            EXPECT_TRUE(backend.requests().empty());
        } else {
            // The command ends with a script or with a prompt on the window, so the wait is for
            // whichever comes. The waiting prompt sits on the screen's view and does not count
            // here.
            ASSERT_TRUE(WAIT_FOR(!answers().empty() || !platform::ui::ProgressOverlay::allForView(*window).empty()));
            auto sent = bodiesFor(DataConfig::GET_CP_MODULE(), CPModuleData::kAppAuthCmd);
            // One command sends one request, and the page's id goes out under both keys.
            ASSERT_EQ(sent.size(), 1u);
            EXPECT_EQ(sent[0].at("id"), c.appId);
            EXPECT_EQ(sent[0].at("appId"), c.appId);
            letTimePass();
            EXPECT_TRUE(platform::ui::ProgressOverlay::allForView(*screen->view()).empty())
                << "the waiting prompt is hidden";
        }
        // Cases with an empty answer expect no call, which differs from a call with an empty
        // string.
        EXPECT_EQ(answers(), c.answer.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.answer});
        EXPECT_EQ(takePrompt(), c.prompt);
    }
}

TEST_F(BridgeCommands, TheLocationAnswersOnceWithTheLastPosition) {
    using platform::DeviceLocation;
    using platform::LocationAuthorization;
    struct Case {
        std::string name;
        bool servicesOn;
        LocationAuthorization answer;
        std::optional<platform::LocationCoordinate> position;
        std::vector<std::string> answers;
        std::string prompt;
    } cases[] = {
        {.name = "a position",
         .servicesOn = true,
         .answer = LocationAuthorization::AuthorizedWhenInUse,
         .position = platform::LocationCoordinate{28.6561234567, 121.42},
         .answers = {"getLocation(\"28.656123\",\"121.420000\")"}},
        {.name = "no position yet",
         .servicesOn = true,
         .answer = LocationAuthorization::AuthorizedWhenInUse,
         .prompt = "无法获取位置信息"},
        {.name = "denied", .servicesOn = true, .answer = LocationAuthorization::Denied, .prompt = "访问被拒绝"},
        {.name = "services off",
         .servicesOn = false,
         .answer = LocationAuthorization::AuthorizedWhenInUse,
         .position = platform::LocationCoordinate{1, 2}},
    };
    // Coordinates are answered as text with six decimals: 28.6561234567 becomes "28.656123". A
    // refusal or a missing position gives a prompt, whereas switched-off services give neither a
    // prompt nor an answer.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DeviceLocation::setServicesEnabled(c.servicesOn);
        // Back to undetermined each time, so the command has to ask and receives the answer set on
        // the next line.
        DeviceLocation::setAuthorization(LocationAuthorization::NotDetermined);
        DeviceLocation::setAnswerWhenAsked(c.answer);
        DeviceLocation::setPosition(c.position);
        ASSERT_TRUE(follow("nbapp://api/getCurrentLocation"));
        letTimePass();
        EXPECT_EQ(answers(), c.answers);
        EXPECT_EQ(takePrompt(), c.prompt);
        if (c.position && c.servicesOn) {
            // A second position after the answer must not call the page again.
            DeviceLocation::move({3, 4});
            letTimePass();
            EXPECT_EQ(answers(), c.answers) << "one answer per command";
        }
    }
    // After an error the manager keeps listening: a later position answers.
    DeviceLocation::setServicesEnabled(true);
    DeviceLocation::setAuthorization(LocationAuthorization::AuthorizedWhenInUse);
    // Permission is there but no position, so the command first reports an error.
    DeviceLocation::setPosition(std::nullopt);
    ASSERT_TRUE(follow("nbapp://api/getCurrentLocation"));
    letTimePass();
    EXPECT_EQ(takePrompt(), "无法获取位置信息");
    DeviceLocation::move({-33.5, 151.25});
    letTimePass();
    // The same command is answered late, by the first position that arrives after the error.
    EXPECT_EQ(answers(), std::vector<std::string>{"getLocation(\"-33.500000\",\"151.250000\")"});
}

TEST_F(BridgeCommands, TheLocationOfAClosedPageAnswersNobody) {
    platform::DeviceLocation::setPosition(std::nullopt);
    // With no position set, the request is still open when the page goes away below.
    ASSERT_TRUE(follow("nbapp://api/getCurrentLocation"));
    letTimePass();
    takePrompt();
    // Watches the web view without keeping it alive.
    std::weak_ptr<WebView> weak = web;
    web->removeFromSuperview();
    web.reset();
    // The fixture's pointer was the last one: the open location request must not hold the web
    // view, or a closed page would live on.
    EXPECT_TRUE(weak.expired());
    // The position arrives after the page has gone. The request has nobody left to answer and must
    // take that quietly.
    platform::DeviceLocation::move({1, 2});
    letTimePass();
}

TEST_F(BridgeCommands, WifiAnswersTheCurrentNetworkOrAnEmptyList) {
    using platform::CaptiveNetwork;
    struct Case {
        std::string name;
        std::vector<CaptiveNetwork::Interface> interfaces;
        nlohmann::json expected;
    } cases[] = {
        {.name = "no Wi-Fi", .interfaces = {}, .expected = nlohmann::json::array()},
        {.name = "not joined", .interfaces = {{.name = "en0"}}, .expected = nlohmann::json::array()},
        {.name = "the first joined interface",
         .interfaces = {{.name = "en0"},
                        {.name = "en1", .network = {{"SSID", kHostileNames[2]}, {"BSSID", "aa:bb"}}},
                        {.name = "en2", .network = {{"SSID", "later"}, {"BSSID", "cc"}}}},
         .expected = {{{"SSID", kHostileNames[2]}, {"BSSID", "aa:bb"}}}},
        {.name = "a hidden network",
         .interfaces = {{.name = "en0", .network = {{"SSID", " "}, {"BSSID", "aa"}}},
                        {.name = "en1", .network = {{"SSID", "later"}, {"BSSID", "cc"}}}},
         .expected = nlohmann::json::array()},
        {.name = "quotes and backslashes",
         .interfaces = {{.name = "en0", .network = {{"SSID", kHostileNames[1] + kHostileNames[3]}, {"BSSID", "b"}}}},
         .expected = {{{"SSID", kHostileNames[1] + kHostileNames[3]}, {"BSSID", "b"}}}},
    };
    // The first interface that has joined a network decides, so en0 without one is passed over and
    // en2 is not looked at after en1. A blank name ends the search as well: the list is empty
    // although en1 has a network.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CaptiveNetwork::setInterfaces(c.interfaces);
        ASSERT_TRUE(follow("nbapp://api/getWifiSSID"));
        // The answer is there right after the click; no time has to pass.
        auto scripts = answers();
        ASSERT_EQ(scripts.size(), 1u);
        // The page's function has another name than the command. "getWifiAd(" has 10 characters,
        // which explains the cut below.
        ASSERT_TRUE(scripts[0].starts_with("getWifiAd(") && scripts[0].ends_with(")")) << scripts[0];
        // A network's name is chosen by whoever runs it, so it must not bring a raw tag into the
        // script.
        EXPECT_EQ(scripts[0].find('<'), std::string::npos);
        EXPECT_EQ(nlohmann::json::parse(scripts[0].substr(10, scripts[0].size() - 11)), c.expected);
    }
}

namespace {

// What a route of a call heard: the screen's name and its parameters.
struct RoutedCall {
    std::string target;
    RouteParameters parameters;
};
// One list for all the recording routes. Tests clear it before the command they look at, so its
// size tells how many screens were asked for.
std::vector<RoutedCall>& routedCalls() {
    static CaseRecord<std::vector<RoutedCall>> calls;
    return *calls;
}

// Stands in for the route of a screen that comes with its own feature:
// records what it was given and pushes a plain screen titled by the name.
class RecordingRoute : public BaseRoute {
public:
    explicit RecordingRoute(std::string target) : target_(std::move(target)) {}
    void navigationToViewControllerAction() override {
        // Stored before the push, so the call is on record whatever the navigation does
        // afterwards.
        routedCalls().push_back({.target = target_, .parameters = parameters});
        auto standIn = std::make_shared<platform::ui::ViewController>();
        // The title lets a test see on the stack which route put the screen there.
        standIn->setTitle(target_);
        pushTarget(standIn);
    }

private:
    std::string target_;
};

// Every routed name of a call but "VoteContainerViewController", which
// stays without a screen (put in by the test, after the client's own routes,
// which go back when `routes` ends).
bool installCallRoutes(ReplacedFactories<RouteRegistry>& routes) {
    for (const char* name :
         {"CPDetailViewController", "ClassAlbumListViewController", "ClassAlbumDetailViewController",
          "HomeworkMainViewController", "CirclesListViewController", "MessageListViewController",
          "YqChatViewController", "MsgNotifyViewControllerContainer", "TeacherHomeworkListViewController",
          "HomeworkListForParentViewController", "SquareContainerViewController"}) {
        // Routes are found by a fixed prefix and the screen's name. Each call makes a new route
        // object, which holds its own copy of the name.
        routes.replace(std::string(BaseRoute::kRouteClassFormat) + name,
                       [target = std::string(name)] { return std::make_shared<RecordingRoute>(target); });
    }
    // Gives the tests a value to assert on.
    return true;
}

// The parameters a route received, as texts (screens' own values only).
std::map<std::string, std::string> routeTexts(const RouteParameters& parameters) {
    // A sorted map, so the comparison does not depend on the order of the parameters.
    std::map<std::string, std::string> texts;
    for (const auto& [key, value] : parameters) {
        // These keys are left out because they are not values that the screens define for
        // themselves.
        if (key == route::kTarget || key == route::kObject || key == route::kNavigationType) continue;
        // An object such as a model has no text and comes out empty. Expected values therefore
        // list it as "", and its fields are checked apart.
        texts[key] = route::text(parameters, key);
    }
    return texts;
}

}  // namespace

TEST_F(BridgeCommands, CallOpensEachFunctionForTheRightPeople) {
    ASSERT_TRUE(installCallRoutes(callRoutes));
    using Texts = std::map<std::string, std::string>;
    // An empty screen means that no route may run, and an empty prompt that nothing is shown.
    // Cases with both empty are commands that are passed over in silence.
    struct Case {
        nlohmann::json payload;
        int32_t role;  // 0: nobody signed in, 1 teacher, 2 parent
        std::string screen = "";
        Texts parameters = {};
        std::string prompt = "";
    } cases[] = {
        {.payload = {{"type", 1}, {"ext", "42"}},
         .role = 0,
         .screen = "CPDetailViewController",
         .parameters = {{"model", ""}}},
        {.payload = {{"type", 2}}, .role = 1, .screen = "ClassAlbumListViewController"},
        {.payload = {{"type", 2}},
         .role = 2,
         .screen = "ClassAlbumDetailViewController",
         .parameters = {{"title", "相册"}, {"pusMarkViewControllerType", "0"}, {"requestClassId", "4001"}}},
        {.payload = {{"type", 3}}, .role = 0, .prompt = "请先登录再操作。"},
        {.payload = {{"type", "3"}}, .role = 2, .screen = "HomeworkMainViewController"},
        {.payload = {{"type", 4}}, .role = 2, .prompt = "抱歉，暂未开放此功能。"},
        {.payload = {{"type", 5}},
         .role = 0,
         .screen = "CirclesListViewController",
         .parameters = {{"circleType", "2"}, {"topicType", "0"}, {"isSquare", "0"}, {"title", "圈子"}}},
        {.payload = {{"type", 7}}, .role = 0, .prompt = "请先登录再操作。"},
        {.payload = {{"type", 7}}, .role = 1, .screen = "MessageListViewController", .parameters = {{"type", "2"}}},
        {.payload = {{"type", 7}}, .role = 2, .prompt = "数据加载中,请稍后再试。"},
        {.payload = {{"type", 8}},
         .role = 1,
         .screen = "MsgNotifyViewControllerContainer",
         .parameters = {{"showRightVC", "1"}}},
        {.payload = {{"type", 8}},
         .role = 2,
         .screen = "MsgNotifyViewControllerContainer",
         .parameters = {{"title", "通知"}}},
        {.payload = {{"type", 8}}, .role = 0, .prompt = "请先登录再操作。"},
        {.payload = {{"type", 9}}, .role = 0, .prompt = "请先登录再操作。"},
        {.payload = {{"type", 9}}, .role = 2},
        {.payload = {{"type", 10}}, .role = 1, .screen = "TeacherHomeworkListViewController"},
        {.payload = {{"type", 10}}, .role = 2, .screen = "HomeworkListForParentViewController"},
        {.payload = {{"type", 10}}, .role = 0, .prompt = "请先登录再操作。"},
        {.payload = {{"type", 11}}, .role = 0},
        {.payload = {{"type", 11}, {"ext", "圈子"}}, .role = 0},
        {.payload = {{"type", 11},
                     {"ext",
                      {{"name", "</script>圈"},
                       {"desc", "d"},
                       {"thumb", "t"},
                       {"users", "12"},
                       {"following", 1},
                       {"circleId", 9007199254740993}}}},
         .role = 0,
         .screen = "SquareContainerViewController",
         .parameters = {{"circleModel", ""}}},
        {.payload = {{"type", 0}}, .role = 1},
        {.payload = {{"type", 12}}, .role = 1},
        {.payload = {{"ext", "1"}}, .role = 1},
    };
    // The role decides the target: type 2 leads a teacher to the list of albums and a parent
    // straight to the album of the class, and type 10 has a list for each. The type may be a
    // number or a text, as the two cases for 3 show.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.payload.dump() + " as role " + std::to_string(c.role));
        if (c.role) {
            switchToRoleWithDatabase(7001, c.role);
        } else {
            signOut();
        }
        routedCalls().clear();
        ASSERT_TRUE(follow("nbapp://api/call/" + payloadOf(c.payload)));
        letTimePass();
        EXPECT_EQ(takePrompt(), c.prompt);
        if (c.screen.empty()) {
            // Also holds for type 11 without a proper circle object: a missing or plain text value
            // opens nothing.
            EXPECT_TRUE(routedCalls().empty());
            EXPECT_EQ(nav->topViewController(), screen);
            continue;
        }
        // Exactly one route, so a command cannot open two screens at once.
        ASSERT_EQ(routedCalls().size(), 1u);
        EXPECT_EQ(routedCalls()[0].target, c.screen);
        auto texts = routeTexts(routedCalls()[0].parameters);
        EXPECT_EQ(texts, c.parameters);
        EXPECT_EQ(nav->topViewController()->title(), c.screen) << "pushed on the presenting screen's stack";
        if (const auto* model = route::valueOf<std::shared_ptr<CPModel>>(routedCalls()[0].parameters, "model")) {
            // The page sent the id as the text "42", and the model must hold it as a number.
            EXPECT_EQ((*model)->cpId, 42);
        }
        if (const auto* circle =
                route::valueOf<std::shared_ptr<CircleModel>>(routedCalls()[0].parameters, "circleModel")) {
            EXPECT_EQ((*circle)->name, "</script>圈");
            EXPECT_EQ((*circle)->desc, "d");
            EXPECT_EQ((*circle)->thumb, "t");
            // The count came as the text "12" and is converted, while the id below is past the
            // exact range of a floating point number and must arrive as an integer.
            EXPECT_EQ((*circle)->users, 12);
            EXPECT_EQ((*circle)->following, 1);
            EXPECT_EQ((*circle)->circleId, 9007199254740993);
        }
        // Removes the pushed screen, so the next case starts at the page again.
        nav->popToRootViewController(false);
        letTimePass();
    }
}

TEST_F(BridgeCommands, CallOpensTheClassChatUnderTheClassName) {
    ASSERT_TRUE(installCallRoutes(callRoutes));
    switchToRoleWithDatabase(7001, 2);
    // The quotes in the class name must reach the chat unchanged.
    QuvGlobal::sharedQuvGlobal()->updateCurrentRole([](RoleModel& r) { r.className = "三年级\"一班\""; });
    // The class group is placed under a top group: "31" belongs to "1", which itself belongs to
    // "0".
    auto top = std::make_shared<GroupInfo>();
    top->groupId = "1";
    top->belong = "0";
    top->type = 1;
    auto group = std::make_shared<GroupInfo>();
    group->groupId = "31";
    group->belong = "1";
    group->type = 20;
    // Differs from the role's class name on purpose, so the checks can tell which of the two was
    // used.
    group->name = "old";
    group->thumb = "t.png";
    ContactModuleData::updateCacheContactsWithGroups({top, group}, {});
    // Checks the setup first. Without a cached group of this type, the command gives a prompt and
    // no chat, as the parent's case for type 7 in the test before shows.
    ASSERT_FALSE(ContactModuleData::getGroupByGroupType(20).empty());
    routedCalls().clear();
    ASSERT_TRUE(follow("nbapp://api/call/" + payloadOf({{"type", 7}})));
    letTimePass();
    ASSERT_EQ(routedCalls().size(), 1u);
    EXPECT_EQ(routedCalls()[0].target, "YqChatViewController");
    // Refers into the shared list, so it is valid only until that list is cleared or grows.
    const auto& p = routedCalls()[0].parameters;
    EXPECT_EQ(route::text(p, "chatId"), "31");
    EXPECT_EQ(route::number(p, "chatType"), 20);
    EXPECT_EQ(route::text(p, "chatName"), "三年级\"一班\"");
    EXPECT_EQ(route::text(p, "navTitle"), "三年级\"一班\"");
    EXPECT_EQ(route::text(p, "chatThumb"), "t.png");
    const auto* info = route::valueOf<std::shared_ptr<GroupInfo>>(p, "groupInfo");
    // Checks that the parameter is there and then that the pointer in it is not null.
    ASSERT_TRUE(info && *info);
    // The group handed to the chat carries the role's class name, so it has to be a separate
    // object: the cached group below still has its old name.
    EXPECT_EQ((*info)->name, "三年级\"一班\"");
    EXPECT_EQ(ContactModuleData::getGroupByGroupType(20).front()->name, "old") << "the cache keeps its own name";
}

namespace {

// The picture the library fixture keeps in each file, as the back end names
// an upload of it: its upright size.
std::string uploadedNameOf(const std::string& file) {
    if (file == "IMG_0005.png") return "30x30";
    // These two stand upright, so width and height are the other way round from the remaining
    // files.
    if (file == "IMG_0003.jpg" || file == "IMG_0004.jpg") return "20x40";
    return "40x20";
}

}  // namespace

// Adds what picture commands need: a signed-in role, photos in the library, a device with a camera
// and a back end that names each upload after the picture it received. The names let a test check
// which picture went where.
class BridgePictureCommands : public BridgeCommands {
protected:
    void SetUp() override {
        BridgeCommands::SetUp();
        signInTestRole();
        // Written before any picker opens, so the photos are there when the grid reads the
        // library.
        LibraryFixture::write(platform::sandbox::root() / platform::PhotoLibrary::kDefaultFolderName);
        platform::MediaSources::setAvailableMediaTypes(platform::MediaSourceType::Camera,
                                                       {platform::MediaSources::kImage});
        const std::string url = NetworkHelper::uploadImageUrlForType(2);
        // The route is registered by path, so the base address is cut off the front of the full
        // one.
        uploadPath = url.substr(DataConfig::GET_BASE_URL().size());
        // Each upload is named after the picture's size; the upload numbered
        // failAt is refused; thumbnails only while withThumbs.
        backend.onRequest(uploadPath, [this](const RecordedRequest& request) {
            // Numbers the uploads from 1, so a failAt of 0 refuses none.
            const int number = ++uploads;
            if (number == failAt || request.parts.empty())
                return Reply{.contentType = "text/plain", .body = R"({"state":0})"};
            auto picture = platform::ui::Image::fromData(request.parts[0].bytes);
            // Data that is not a picture ends up named 0x0, which matches no expected name and so
            // fails the test.
            const auto size = picture ? picture->pixelSize() : platform::ui::Size{};
            const std::string name =
                std::to_string(static_cast<int>(size.width)) + "x" + std::to_string(static_cast<int>(size.height));
            nlohmann::json body = {{"state", 1}, {"original", "http://h/" + name + ".jpg"}};
            // The key is missing entirely when thumbnails are off; it is not sent empty.
            if (withThumbs) body["thumb"] = "http://h/s" + name + ".jpg";
            return Reply{.contentType = "text/plain", .body = body.dump()};
        });
    }
    // The camera presented for the page's screen (by it or by its stack).
    std::shared_ptr<platform::ImagePickerController> camera() {
        // The screen is asked first and then its stack, since either may be the one that presents.
        auto shown =
            screen->presentedViewController() ? screen->presentedViewController() : nav->presentedViewController();
        return std::dynamic_pointer_cast<platform::ImagePickerController>(shown);
    }
    std::shared_ptr<NbImagePickerViewController> picker() {
        // The picker is the root of a window of its own, so it is looked for among the windows and
        // not on the page's stack.
        for (const auto& w : platform::ui::Window::windows())
            if (auto p = std::dynamic_pointer_cast<NbImagePickerViewController>(w->rootViewController())) return p;
        return nullptr;
    }
    // Opens the picker through the page and waits for its grid.
    std::shared_ptr<SelectImagesViewController> openPicker(const std::string& address) {
        // Expects and does not assert, since an assertion that returns early cannot be used in a
        // function with a result. Callers have to check the returned grid for null.
        EXPECT_TRUE(follow(address));
        std::shared_ptr<SelectImagesViewController> grid;
        waitFor("grid && grid->groupModel()", [&] {
            auto p = picker();
            // The picker may not be there yet, or may show another screen first; both give null
            // and the wait goes on.
            grid = p ? std::dynamic_pointer_cast<SelectImagesViewController>(p->topViewController()) : nullptr;
            // The grid counts as ready only when it knows its photo group.
            return grid && grid->groupModel();
        });
        letTimePass(400);
        return grid;
    }
    // Ticks the grid's photos in this order and confirms; the files picked.
    std::vector<std::string> pick(const std::shared_ptr<SelectImagesViewController>& grid,
                                  const std::vector<long>& items) {
        for (long item : items) {
            grid->collectionView()->layoutIfNeeded();
            auto ip = platform::ui::IndexPath::forItem(item, 0);
            // A cell exists only while its item is in view, so the item is brought in and laid out
            // before its tick button is asked for.
            grid->collectionView()->scrollToItemAtIndexPath(ip, 0, false);
            grid->collectionView()->layoutIfNeeded();
            auto cell =
                std::dynamic_pointer_cast<SelectImageViewCell>(grid->collectionView()->cellForItemAtIndexPath(ip));
            EXPECT_TRUE(cell && tap(*cell->selectedButton)) << item;
            letTimePass(600);
        }
        std::vector<std::string> files;
        // Read before the confirming tap, in the order the data manager holds the picked photos.
        // The tests build the expected answer from this list.
        for (const auto& m : DataManager::sharedDataManager()->selectedAssetArray) {
            const std::string& url = m->asset->url();
            // Keeps the file name, the part after the last slash.
            files.push_back(url.substr(url.rfind('/') + 1));
        }
        EXPECT_TRUE(tap(*picker()->okBtn()));
        return files;
    }
    std::string uploadPath;
    // Atomic, because the back end's handler works with these values while the test body reads and
    // sets them.
    std::atomic<int> uploads{0};
    std::atomic<int> failAt{0};
    std::atomic<bool> withThumbs{true};
};

TEST_F(BridgePictureCommands, EachPictureCommandSetsItsLimit) {
    struct Case {
        std::string address;
        int64_t limit;
    } cases[] = {
        {.address = "nbapp://api/uploadImage", .limit = 10},     {.address = "nbapp://api/uploadImage/0", .limit = 10},
        {.address = "nbapp://api/uploadImage/00", .limit = 10},  {.address = "nbapp://api/uploadImage/5", .limit = 5},
        {.address = "nbapp://api/uploadImage/123", .limit = 12},
    };
    // A missing number, 0 and 00 all mean the usual 10. Of 123 only the first two digits count,
    // which gives 12.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        ASSERT_TRUE(openPicker(c.address));
        EXPECT_EQ(picker()->maxCountOfSelected(), c.limit);
        picker()->dismiss();
        letTimePass();
    }
    // With the permission settled, the command goes to the camera and not to the alert about
    // settings.
    platform::MediaSources::setCameraAuthorization(platform::MediaAuthorization::Authorized);
    ASSERT_TRUE(follow("nbapp://api/camera/7"));
    letTimePass();
    // A camera takes one picture at a time, so the 7 in the address has no influence.
    EXPECT_EQ(bridge::stateOf(*web)->maxImgNumber, 1);
    EXPECT_TRUE(camera());
}

TEST_F(BridgePictureCommands, PickedPicturesAreAnsweredInPickOrder) {
    struct Case {
        std::string name;
        std::vector<long> ticks;
        bool thumbs;
        int failAt;
    } cases[] = {
        {.name = "three with thumbnails", .ticks = {4, 0, 2}, .thumbs = true, .failAt = 0},
        {.name = "two without thumbnails", .ticks = {2, 4}, .thumbs = false, .failAt = 0},
        {.name = "the second of three fails", .ticks = {1, 4, 3}, .thumbs = true, .failAt = 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one handler, so its counter and switches are set anew before each picker
        // opens.
        uploads = 0;
        failAt = c.failAt;
        withThumbs = c.thumbs;
        auto grid = openPicker("nbapp://api/uploadImage/3");
        ASSERT_TRUE(grid);
        const auto files = pick(grid, c.ticks);
        // The number of files shows that every tick was accepted, before any upload is judged.
        ASSERT_EQ(files.size(), c.ticks.size());
        // Ends on either outcome, so a failed upload does not run into the time limit.
        ASSERT_TRUE(WAIT_FOR(!answers().empty() || showsText("上传失败")));
        letTimePass();
        if (c.failAt) {
            EXPECT_TRUE(answers().empty());
            // Pictures go up one after another: when the second of three is refused, the count
            // stays at 2 and the page gets no partial list.
            EXPECT_EQ(uploads.load(), c.failAt) << "the rest is not sent";
            EXPECT_EQ(takePrompt(), "上传失败");
            continue;
        }
        std::vector<std::string> originals, thumbs;
        // Expected names follow the picked files, so a list in library order or in order of
        // arrival would not match.
        for (const auto& file : files) {
            originals.push_back("\"http://h/" + uploadedNameOf(file) + ".jpg\"");
            thumbs.push_back("\"http://h/s" + uploadedNameOf(file) + ".jpg\"");
        }
        // The items already carry their quotes; only commas and brackets are added.
        auto joined = [](const std::vector<std::string>& items) {
            std::string text;
            for (const auto& item : items) text += (text.empty() ? "" : ",") + item;
            return "[" + text + "]";
        };
        // With thumbnails the page gets two lists in the same order. Without them the second
        // argument is left out and not sent as an empty list.
        const std::string expected = c.thumbs ? "uploadImage(" + joined(originals) + "," + joined(thumbs) + ")"
                                              : "uploadImage(" + joined(originals) + ")";
        EXPECT_EQ(answers(), std::vector<std::string>{expected});
        // The picked pictures are let go after the answer, so they cannot turn up in the next
        // upload.
        EXPECT_TRUE(bridge::stateOf(*web)->photoImages.empty());
    }
}

// Each row of the bridge's look on its edition's commands: the kind its
// picture uploads go out as, and whether the user information waits for a
// sign-in.
TEST_F(BridgePictureCommands, EveryBridgeLookShowsOnItsEditionsCommands) {
    // The default row on an edition whose upload replies have the shape
    // answered here (PennarollForKm's have their own).
    for (const auto& [edition, row] : editionRows(BridgeLook::table(), edition::kKesmar)) {
        const BridgeLook& look = *row;
        SCOPED_TRACE(edition);
        runAs(edition);
        // Signed in again for each edition, since the end of the round before has signed the role
        // out.
        signInTestRole();
        // The upload address is the edition's and the kind's.
        const std::string url = NetworkHelper::uploadImageUrlForType(look.pictureUploadType);
        const std::string path = url.substr(url.find('/', url.find("://") + 3));
        backend.onRequest(path, [](const RecordedRequest&) {
            return Reply{.contentType = "text/plain",
                         .body = R"({"state":1,"resultState":1,"original":"http://h/one.jpg"})"};
        });
        // The count of requests below must cover this edition's upload alone.
        backend.clearRequests();
        auto grid = openPicker("nbapp://api/uploadImage/1");
        ASSERT_TRUE(grid);
        ASSERT_EQ(pick(grid, {0}).size(), 1u);
        ASSERT_TRUE(WAIT_FOR(!answers().empty()));
        // The reply has no thumbnail, so the page gets a single list.
        EXPECT_EQ(answers(), std::vector<std::string>{R"(uploadImage(["http://h/one.jpg"]))"});
        // The handler sits on the path for this look's upload kind, so one request there shows
        // that the bridge used that kind.
        EXPECT_EQ(backend.requestsFor(Route(path)).size(), 1u);
        letTimePass();

        // Signed out, the user information is answered at once or waits for a sign-in.
        signOut();
        ASSERT_TRUE(follow("nbapp://api/userinfo/" + payloadOf({{"packageName", ""}})));
        letTimePass();
        const bool loginShown = putLoginWindowAway();
        // The same field of the look decides both results: either the login window comes up and
        // the page gets nothing, or the page is answered and no window shows.
        EXPECT_EQ(loginShown, look.userInfoNeedsSignIn);
        EXPECT_EQ(answers().size(), look.userInfoNeedsSignIn ? 0u : 1u);
        letTimePass();
    }
}

TEST_F(BridgePictureCommands, TheCameraAsksForItsPermissionAndUploadsItsPhoto) {
    using platform::MediaAuthorization;
    platform::ImagePickerController::setCameraPictureFile(platform::sandbox::root() / "camera.png");
    {
        // The stream lives in a block of its own, so the file is complete and closed before the
        // camera reads it.
        std::ofstream out(platform::sandbox::root() / "camera.png", std::ios::binary);
        out << solidImage({64, 48}, platform::ui::Color::red())->pngData();
    }
    // Not permitted: the settings alert, whose second button opens the settings.
    platform::MediaSources::setCameraAuthorization(MediaAuthorization::Denied);
    ASSERT_TRUE(follow("nbapp://api/camera"));
    auto alerts = platform::ui::AlertView::visibleAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0]->title(), "提示");
    EXPECT_EQ(alerts[0]->message(), "请在设备的\"设置-隐私-相机\"中允许访问相机");
    // Counted before the tap, as the application's list of opened addresses only grows.
    const size_t opened = platform::ui::Application::shared()->openedURLs().size();
    ASSERT_TRUE(tap(*alerts[0]->buttonAtIndex(1)));
    letTimePass();
    ASSERT_EQ(platform::ui::Application::shared()->openedURLs().size(), opened + 1);
    EXPECT_EQ(platform::ui::Application::shared()->openedURLs().back(), "prefs:root=CAMERA");

    // No camera on the device.
    platform::MediaSources::setCameraAuthorization(MediaAuthorization::Authorized);
    // Permission is given but the device offers no kind of camera picture, so this alert comes
    // from the missing camera and not from a refusal.
    platform::MediaSources::setAvailableMediaTypes(platform::MediaSourceType::Camera, {});
    ASSERT_TRUE(follow("nbapp://api/camera"));
    alerts = platform::ui::AlertView::visibleAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0]->title(), "温馨提示");
    EXPECT_EQ(alerts[0]->message(), "该设备没有照相机");
    // Put away by hand, so the sheet below is not covered by it.
    alerts[0]->dismissWithClickedButtonIndex(0, false);
    letTimePass();
    // Gives the camera back for the last part of the test.
    platform::MediaSources::setAvailableMediaTypes(platform::MediaSourceType::Camera, {platform::MediaSources::kImage});

    // Through the sheet: the camera's photo goes up and comes back.
    ASSERT_TRUE(follow("nbapp://api/uploadImageCamera/2"));
    letTimePass();
    auto take = byText("拍照");
    // This command lets the user choose between camera and library, so all three entries must show
    // before one is tapped.
    ASSERT_TRUE(take && byText("从相册选择") && byText("取消"));
    ASSERT_TRUE(tap(*take));
    letTimePass();
    auto shown = camera();
    ASSERT_TRUE(shown);
    EXPECT_TRUE(shown->allowsEditing);
    EXPECT_EQ(shown->sourceType, platform::MediaSourceType::Camera);
    // The camera works in two steps: the picture is taken first and used afterwards, and only the
    // second step starts the upload.
    shown->takePicture();
    letTimePass();
    shown->usePhoto();
    ASSERT_TRUE(WAIT_FOR(!answers().empty()));
    letTimePass();
    EXPECT_FALSE(camera()) << "the camera goes once it answered";
    ASSERT_EQ(answers().size(), 1u);
    // Only the start is compared, which leaves the picture's size after editing open.
    EXPECT_TRUE(answers()[0].starts_with("uploadImage([\"http://h/")) << answers()[0];
}

TEST_F(BridgePictureCommands, PagePicturesAreSavedIntoTheAlbum) {
    backend.serveFile("/pic.png", solidImage({8, 8}, platform::ui::Color::green())->pngData(), "image/png");
    backend.serveFile("/ids.html",
                      "<title>ids</title><img id=\"pic\" src=\"" + backend.baseUrl() + "/pic.png\"><img id=\"bare\">",
                      "text/html");
    // Commands that name a picture by its id look it up in the loaded page, so that page must be
    // open first. It has one picture with an address and one without.
    openPage(backend.baseUrl() + "/ids.html");
    // Replaces the first four letters, "http", by capitals: the scheme has to be recognised in
    // either case.
    const std::string upper = "HTTP" + backend.baseUrl().substr(4) + "/pic.png";
    struct Case {
        std::string address;
        std::string prompt;
        bool saved;
    } cases[] = {
        {.address = "nbapp://api/image/save/" + platform::base64::encode(backend.baseUrl() + "/pic.png"),
         .prompt = "保存成功",
         .saved = true},
        {.address = "nbapp://api/image/save/" + platform::base64::encode(upper), .prompt = "保存成功", .saved = true},
        {.address = "nbapp://api/image/save/" + platform::base64::encode("ftp://h/p.png"),
         .prompt = "图片地址有误，无法保存该图片"},
        {.address = "nbapp://api/image/save/" + platform::base64::encode(backend.baseUrl() + "/missing.png"),
         .prompt = "正在保存图片..."},
        {.address = "nbapp://api/image/saveByImgId/pic", .prompt = "保存成功", .saved = true},
        {.address = "nbapp://api/image/saveByImgId/bare", .prompt = "图片地址有误，无法保存该图片"},
        {.address = "nbapp://api/image/saveByImgId/", .prompt = "没有提供图片ID，因此无法保存"},
        {.address = "nbapp://api/image/saveByImgId/x')+alert(1)+('", .prompt = "图片地址有误，无法保存该图片"},
    };
    const auto roll = platform::sandbox::root() / platform::PhotoLibrary::kDefaultFolderName / "Camera Roll";
    // Counts the files in the album's folder, so a picture counts as saved only when it has really
    // been written.
    auto countRoll = [&] {
        size_t n = 0;
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(roll)) ++n;
        return n;
    };
    // Other schemes, a picture without an address and an empty id are refused with a prompt. The
    // id with quotes and brackets must be taken as a plain id that no element has, and not run as
    // script.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        const size_t before = countRoll();
        ASSERT_TRUE(follow(c.address));
        // Waits for the file where one is expected; the other cases rely on the waits below.
        if (c.saved) {
            ASSERT_TRUE(WAIT_FOR(countRoll() == before + 1));
        }
        WAIT_FOR(nothingUnderWay());
        letTimePass();
        EXPECT_EQ(takePrompt(), c.prompt);
        // Checked once more at the end, so that a refused command leaves no file and a successful
        // one leaves exactly one.
        EXPECT_EQ(countRoll(), before + (c.saved ? 1 : 0));
    }
}

TEST_F(BridgeCommands, ShareSendsThePagesItemToEachDestination) {
    using platform::LocalShareSDK;
    using platform::SharePlatform;
    // Works on a copy of the settings, changes the sharing keys in it and puts the whole back as
    // an override.
    nlohmann::json settings = platform::Bundle::main().infoValue("QuvSettings");
    settings["SharingKeys"] = {
        {edition::kTarsel,
         {{"appKey", "key-tarsel"},
          {"weixin", nlohmann::json::array({{{"appId", "wx-one"}, {"appSecret", "sec-one"}}})}}}};
    platform::Bundle::main().overrideInfo("QuvSettings", settings);
    auto sdk = std::make_shared<LocalShareSDK>();
    platform::ShareSDK::install(sdk);
    auto app = platform::ui::Application::shared();
    // The bridge offers a platform's app only when its scheme can be opened, so the three apps
    // count as installed.
    for (const char* scheme : {"weixin", "mqq", "sinaweibo"}) app->registerInstalledScheme(scheme);
    backend.serveFile("/share.png", solidImage({8, 8}, platform::ui::Color::blue())->pngData(), "image/png");
    const nlohmann::json item = {{"title", "标题"}, {"text", "正文"}, {"link", "http://127.0.0.1:9/a"}};
    struct Case {
        int destination;
        nlohmann::json payload;
        int code = 200;
        std::vector<SharePlatform> offered = {};
        bool sheet = false;
        std::string text = "";
        std::string linkTitle = "";  // the first platform's link title
        std::string link = "";
        std::vector<std::string> answers = {};
        std::string prompt = "";
        bool picture = false;
    } cases[] = {
        {.destination = 0,
         .payload = item,
         .offered = {SharePlatform::WechatSession, SharePlatform::WechatTimeline, SharePlatform::WechatFavorite},
         .sheet = true,
         .text = "正文",
         .linkTitle = "标题",
         .link = "http://127.0.0.1:9/a",
         .prompt = "分享成功"},
        {.destination = 1,
         .payload = item,
         .offered = {SharePlatform::QQ},
         .text = "正文",
         .answers = {"shareSuccessed(1)"}},
        {.destination = 2,
         .payload = item,
         .code = 5052,
         .offered = {SharePlatform::WechatSession},
         .text = "正文",
         .linkTitle = "标题",
         .link = "http://127.0.0.1:9/a",
         .answers = {"shareSuccessed(0)"},
         .prompt = ShareHelper::textForResponseCode(5052)},
        {.destination = 3,
         .payload = item,
         .offered = {SharePlatform::WechatTimeline},
         .text = "正文",
         .link = "http://127.0.0.1:9/a",
         .answers = {"shareSuccessed(1)"}},
        {.destination = 4,
         .payload = {{"text", "正文"}},
         .offered = {SharePlatform::Sina},
         .text = "正文\n",
         .answers = {"shareSuccessed(1)"}},
        {.destination = 6,
         .payload = {{"text", "正文"}, {"link", "http://127.0.0.1:9/b"}, {"image", ""}},
         .offered = {SharePlatform::WechatSession, SharePlatform::WechatTimeline, SharePlatform::QQ,
                     SharePlatform::Sina, SharePlatform::Sms},
         .sheet = true,
         .text = "正文http://127.0.0.1:9/b",
         .linkTitle = "正文",
         .link = "http://127.0.0.1:9/b",
         .prompt = "分享成功"},
        {.destination = 2,
         .payload = {{"text", "图"}, {"image", "PICTURE"}},
         .offered = {SharePlatform::WechatSession},
         .text = "图",
         .linkTitle = "图",
         .answers = {"shareSuccessed(1)"},
         .picture = true},
        {.destination = 5, .payload = item},
        {.destination = 9, .payload = item},
    };
    // Destinations 0 and 6 open a sheet with several platforms, while 1 to 4 go straight to a
    // single one.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.destination) + " " + c.payload.dump());
        sdk->setResponseCode(c.code);
        nlohmann::json payload = c.payload;
        // The marker is exchanged for the served picture's address, on the case's own copy of the
        // payload.
        if (auto image = payload.find("image"); image != payload.end() && *image == "PICTURE")
            payload["image"] = backend.baseUrl() + "/share.png";
        const size_t before = sdk->shares().size();
        ASSERT_TRUE(follow("nbapp://api/share/" + std::to_string(c.destination) + "/" + payloadOf(payload)));
        // Unknown destinations such as 5 and 9 share nothing, answer nothing and show no prompt.
        if (c.offered.empty()) {
            letTimePass();
            EXPECT_EQ(sdk->shares().size(), before);
            EXPECT_TRUE(answers().empty());
            EXPECT_EQ(takePrompt(), "");
            continue;
        }
        // The number of shares tells that this case's share has arrived; the last entry is then
        // the one to check.
        ASSERT_TRUE(WAIT_FOR(sdk->shares().size() > before));
        letTimePass();
        const auto share = sdk->shares().back();
        EXPECT_EQ(share.sheet, c.sheet);
        EXPECT_EQ(share.offered, c.offered);
        EXPECT_EQ(share.text, c.text);
        // A picture is expected only where the page gave a real address; an empty one counts as
        // none.
        EXPECT_EQ(share.image != nullptr, c.picture);
        if (!c.link.empty()) {
            // Asserted first, because reading a missing entry with at() would throw.
            ASSERT_TRUE(share.targets.count(c.offered[0]));
            EXPECT_EQ(share.targets.at(c.offered[0]).url, c.link);
            EXPECT_EQ(share.targets.at(c.offered[0]).title, c.linkTitle);
        }
        // A single destination tells the page with 1 for success or 0 for failure. A sheet tells
        // only the user, through the prompt.
        EXPECT_EQ(answers(), c.answers);
        EXPECT_EQ(takePrompt(), c.prompt);
    }

    // Without WeChat: only the helper's offer, even for a broken payload.
    app->unregisterInstalledScheme("weixin");
    const size_t before = sdk->shares().size();
    // For this destination the missing app is noticed before the payload is read: the unreadable
    // data brings the offer and no prompt about its format.
    ASSERT_TRUE(follow("nbapp://api/share/0/" + platform::base64::encode("not json")));
    letTimePass();
    EXPECT_EQ(takePrompt(), "");
    EXPECT_EQ(sdk->shares().size(), before);
    EXPECT_FALSE(platform::ui::AlertView::visibleAlerts().empty()) << "the installation offer";
    ASSERT_TRUE(follow("nbapp://api/share/2/" + platform::base64::encode("not json")));
    // A single destination reads the payload first, so the same data leads to the prompt about the
    // format.
    EXPECT_EQ(takePrompt(), "传送数据格式有误");
    // The application is shared between tests, so the remaining schemes are taken out again.
    for (const char* scheme : {"mqq", "sinaweibo"}) app->unregisterInstalledScheme(scheme);
}

TEST_F(BridgeCommands, CallOpensTheGrowthTreeForTeachersAndItsDialogForAll) {
    // Type 4: a teacher gets the role's growth-tree page in a new browser.
    switchToRoleWithDatabase(7001, 1);
    ASSERT_TRUE(follow("nbapp://api/call/" + payloadOf({{"type", 4}})));
    letTimePass();
    auto* browser = dynamic_cast<BaseWebViewController*>(nav->topViewController().get());
    ASSERT_NE(browser, nullptr);
    // Wrapped in an optional to compare with the module's result, which then also fails the check
    // when it has no address.
    EXPECT_EQ(std::optional<std::string>(browser->urlString),
              MainIndexModuleData::getOurWebsiteHtmlUrlWithEnum(MainIndexModuleData::kGrowTreePage));
    nav->popToRootViewController(false);
    letTimePass();

    // Type 6: the dialog, then the item with the category picked.
    struct Case {
        nlohmann::json payload;
        nlohmann::json sent;  // the keys the request must carry
        bool succeeds;
    } cases[] = {
        {.payload = {{"type", 6},
                     {"title", "</script>题"},
                     {"content", " "},
                     {"url", "http://127.0.0.1:9/x"},
                     {"images", {{{"thumb", "t1"}, {"original", "o1"}}}}},
         .sent = {{"infoType", 1},
                  {"tagId", 2},
                  {"title", "</script>题"},
                  {"url", "http://127.0.0.1:9/x"},
                  {"images", {{{"thumb", "t1"}, {"original", "o1"}}}}},
         .succeeds = true},
        {.payload = {{"type", 6}, {"content", "c"}, {"images", nlohmann::json::array()}},
         .sent = {{"infoType", 1}, {"tagId", 2}, {"content", "c"}},
         .succeeds = false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.payload.dump());
        if (c.succeeds) {
            // The reply is in place before the dialog opens, because confirming sends the request
            // at once.
            reply(DataConfig::GET_BASIC_MODULE(), BasicModuleData::kShareToGrowTreeCmd, {{"msg", "ok"}});
        } else {
            replyFailure(DataConfig::GET_BASIC_MODULE(), BasicModuleData::kShareToGrowTreeCmd, 0, "满了");
        }
        // Later the test expects exactly one request of this kind, so those of the case before
        // must not count.
        backend.clearRequests();
        ASSERT_TRUE(follow("nbapp://api/call/" + payloadOf(c.payload)));
        letTimePass();
        // Looks for the dialog by its type in all the windows; exactly one shows that the dialog
        // of the case before is gone.
        auto dialogs = inWindows(
            [](const platform::ui::View& v) { return dynamic_cast<const FavoriteGrowingTreeView*>(&v) != nullptr; });
        ASSERT_EQ(dialogs.size(), 1u);
        // The dialog is 260 wide with 30 points on either side; its top is 568 / 2 - 120 = 164.
        EXPECT_EQ(dialogs[0]->frame(), (platform::ui::Rect{30, 568 / 2 - 120, 260, 230}));
        // The second category, at position 1, goes out as tagId 2.
        auto category = byText(FavoriteGrowingTreeView::kCategories[1]);
        ASSERT_TRUE(category && tap(*category));
        auto confirm = byText(FavoriteGrowingTreeView::kConfirmTitle);
        ASSERT_TRUE(confirm && tap(*confirm));
        ASSERT_TRUE(WAIT_FOR(!platform::ui::ProgressOverlay::allForView(*window).empty()));
        letTimePass();
        auto sent = bodiesFor(DataConfig::GET_BASIC_MODULE(), BasicModuleData::kShareToGrowTreeCmd);
        ASSERT_EQ(sent.size(), 1u);
        // Compares the listed keys only, so the request may carry more than these.
        for (const auto& [key, value] : c.sent.items()) {
            auto found = sent[0].find(key);
            ASSERT_NE(found, sent[0].end()) << key;
            EXPECT_EQ(*found, value) << key;
        }
        // The one key that must not be extra: an empty list of pictures is left out of the
        // request.
        EXPECT_FALSE(sent[0].contains("images") && !c.sent.contains("images"));
        // On failure the user sees the back end's own text, on success a fixed one.
        EXPECT_EQ(takePrompt(), c.succeeds ? "已经添加成功，你可以去成长树查看了" : "满了");
    }
}
