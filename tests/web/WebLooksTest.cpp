// The editions of the web pages as data, each look's rows on the real screen
// of their edition, the default row on an edition the table does not name:
// the in-app browser (BrowserLook: its bar button, its media, the sign-in
// prompt and pull-down refresh of learning-app pages, the questionnaire
// flag, the share topic and the expert-topic links), the general web page
// (GeneralWebPageLook) and what follows a share (ShareLook).
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "core-session/QuvGlobal.h"
#include "data/DataConfig.h"
#include "desk/DeskItemModels.h"
#include "desk/MainIndexModuleData.h"
#include "logic-bases/GeneralWebPageLook.h"
#include "logic-bases/WebViewController.h"
#include "platform/devices/HeadlessWebEngine.h"
#include "platform/devices/ShareSDK.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Application.h"
#include "platform/ui/BarItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TabBarController.h"
#include "points/CentModuleData.h"
#include "statistics/StatisticsService.h"
#include "study/CPModels.h"
#include "tests/support/EditionRows.h"
#include "tests/support/ShellFixture.h"
#include "tests/support/Waiting.h"
#include "web/BaseWebViewController.h"
#include "web/BrowserLook.h"
#include "web/ShareHelper.h"
#include "web/ShareLook.h"

using namespace quv;
using namespace quv::test;
namespace ui = platform::ui;
using platform::LocalShareSDK;
using platform::SharePlatform;

namespace {

// The buttons of bar items, the container of back and close included.
std::vector<std::shared_ptr<ui::Button>> itemButtons(const std::vector<std::shared_ptr<ui::BarButtonItem>>& items) {
    // Buttons come out in the order of the items and, within an item, of its subviews. Tests
    // compare titles by position, so that order matters.
    std::vector<std::shared_ptr<ui::Button>> buttons;
    // Walks down the views depth first and stops at a button, so views inside a button are not
    // searched. It is a std::function because the lambda has to call itself.
    std::function<void(const std::shared_ptr<ui::View>&)> collect = [&](const std::shared_ptr<ui::View>& view) {
        if (auto button = std::dynamic_pointer_cast<ui::Button>(view)) {
            buttons.push_back(button);
            return;
        }
        for (const auto& sub : view->subviews()) collect(sub);
    };
    // An item without a custom view adds nothing to the result.
    for (const auto& item : items)
        if (item->customView()) collect(item->customView());
    return buttons;
}

}  // namespace

// Runs pages inside tabs, as the app does, with a local share service that records what it is
// asked to share. Tests switch the edition with runAs, open a page through open or show, and call
// close before the next one.
class WebLooks : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        nlohmann::json settings = platform::Bundle::main().infoValue("QuvSettings");
        // The editions with a WeChat application per channel list two.
        const nlohmann::json wechat = {{"appId", "wx-look"}, {"appSecret", "sec-look"}};
        // Each known edition gets its own sharing key, "key-" and its name, and a list of WeChat
        // applications: two entries for the four editions named here, one for the rest.
        for (const auto& name : knownEditions()) {
            const bool perChannel = name == edition::kKesmar || name == edition::kOrvin || name == edition::kLunvar ||
                                    name == edition::kSorvik;
            settings["SharingKeys"][name] = {
                {"appKey", "key-" + name},
                {"weixin", perChannel ? nlohmann::json::array({wechat, wechat}) : nlohmann::json::array({wechat})}};
        }
        platform::Bundle::main().overrideInfo("QuvSettings", settings);
        // Shares end up in this object, where shareFrom reads them back.
        sdk = std::make_shared<LocalShareSDK>();
        platform::ShareSDK::install(sdk);
        // Lets the application find WeChat installed. TearDown takes the scheme away again, so it
        // does not carry over to other tests.
        ui::Application::shared()->registerInstalledScheme("weixin");
        backend.serveFile("/one.html", "<title>第一页</title>", "text/html");
        backend.serveFile("/topic/subjectId=31", "<title>专题31</title>", "text/html");
        // Gives the expert-topic request an empty object as its answer, so a link that opens a
        // topic is served.
        reply(DataConfig::GET_JXQ_MODULE(), MainIndexModuleData::kExpertSpecialCmd, nlohmann::json::object());
        // The tabs: a learning-app page follows the sign-in only inside them.
        nav = std::make_shared<BaseNavigationViewController>(std::make_shared<BaseViewController>());
        tabs = std::make_shared<ui::TabBarController>();
        tabs->setViewControllers({nav});
        window->setRootViewController(tabs);
        letTimePass();
    }
    void TearDown() override {
        ui::Application::shared()->unregisterInstalledScheme("weixin");
        ShellTest::TearDown();
    }
    std::string page(const std::string& path) const { return backend.baseUrl() + path; }
    // The type and whatever set fills in are in place before the page is pushed, since pushing is
    // what brings its view up and starts the load.
    std::shared_ptr<BaseWebViewController> open(uint64_t kind, const std::function<void(BaseWebViewController&)>& set) {
        auto browser = std::make_shared<BaseWebViewController>();
        browser->webViewType = kind;
        if (set) set(*browser);
        return show(browser);
    }
    // Serves both kinds of web page, as it needs only a view controller with a webView. Time
    // passes before the wait, so that a load can begin, and after it, so that what follows a load
    // can settle. The check is an EXPECT because an ASSERT cannot stand in a function that returns
    // a value.
    template <class Screen>
    std::shared_ptr<Screen> show(std::shared_ptr<Screen> screen) {
        nav->pushViewController(screen, false);
        letTimePass();
        EXPECT_TRUE(WAIT_FOR(!screen->webView()->isLoading()));
        letTimePass();
        return screen;
    }
    // Taps the share icon on the right of the bar; the share the service was asked for.
    std::optional<LocalShareSDK::Share> shareFrom(ui::ViewController& screen) {
        // Takes the last item on the right as the share icon. The result is empty when there is no
        // item, when the item holds no button, when the tap does not land or when no share arrives
        // in time.
        const auto& right = screen.navigationItem()->rightBarButtonItems();
        if (right.empty()) return std::nullopt;
        auto icon = std::dynamic_pointer_cast<ui::Button>(right.back()->customView());
        // The service keeps the shares of earlier pages too, so only a count above this one proves
        // that this tap led to a share.
        const size_t before = sdk->shares().size();
        if (!icon || !tap(*icon) || !WAIT_FOR(sdk->shares().size() > before)) return std::nullopt;
        letTimePass();
        return sdk->shares().back();
    }
    void close() {
        nav->popToRootViewController(false);
        letTimePass();
    }

    std::shared_ptr<LocalShareSDK> sdk;
    std::shared_ptr<BaseNavigationViewController> nav;
    std::shared_ptr<ui::TabBarController> tabs;
};

TEST_F(WebLooks, EveryBrowserLookShowsOnItsEditionsBrowser) {
    // One pass for each edition and its row. The expectations are read from the row itself, so the
    // test checks that the screen follows the table and not what the table says.
    for (const auto& [edition, row] : editionRows(BrowserLook::table())) {
        const BrowserLook& look = *row;
        SCOPED_TRACE(edition);
        runAs(edition);
        // The end of each pass signs a role in, so the next edition has to be signed out again
        // before its first page.
        QuvGlobal::sharedQuvGlobal()->setCurrentRole(nullptr);

        // A back-only page: its bar button, the colour of its title, its media.
        auto backOnly = open(BaseWebViewController::kBackOnlyFlag,
                             [&](BaseWebViewController& b) { b.setUrlString(page("/one.html")); });
        // The page was opened as back-only. On a close-only edition its type has changed to
        // close-only by now, and its single button reads 关闭 in place of 返回.
        EXPECT_EQ(backOnly->webViewType == BaseWebViewController::kCloseOnlyType, look.closeOnly);
        auto buttons = itemButtons(backOnly->navigationItem()->leftBarButtonItems());
        ASSERT_EQ(buttons.size(), 1u);
        EXPECT_EQ(buttons[0]->currentTitle(), look.closeOnly ? "关闭" : "返回");
        EXPECT_EQ(backOnly->webView()->allowsInlineMediaPlayback(), look.inlineMedia);
        // One flag of the look drives both settings in opposite directions: with inline media,
        // playback needs no tap.
        EXPECT_EQ(backOnly->webView()->mediaPlaybackRequiresUserAction(), !look.inlineMedia);

        // An expert-topic link opens its topic instead of loading.
        backend.clearRequests();
        auto* engine = platform::HeadlessWebEngine::of(*backOnly->webView());
        // True means that the page follows the link. Where the look handles topic links the click
        // is stopped and a topic request goes out instead.
        EXPECT_EQ(engine->clickLink("/topic/subjectId=31"), !look.expertTopicLinks);
        // Built after runAs, because the module paths depend on the edition that is running.
        const Route topics = commandRoute(DataConfig::GET_JXQ_MODULE(), MainIndexModuleData::kExpertSpecialCmd);
        if (look.expertTopicLinks) {
            EXPECT_TRUE(backend.waitForRequests(topics, 1));
        }
        // Runs on editions without topic links as well: a request that should not be sent, or a
        // second one, gets the time to show up before the count is taken.
        letTimePass();
        EXPECT_EQ(backend.requestsFor(topics).size(), look.expertTopicLinks ? 1u : 0u);
        close();

        // Learning-app pages, signed out: the prompt, and the pull-down refresh of the look's apps.
        for (const int64_t cpId : {int64_t{620}, int64_t{621}, int64_t{622}, int64_t{31}}) {
            SCOPED_TRACE(cpId);
            auto app = open(BaseWebViewController::kLearningAppFlag, [&](BaseWebViewController& b) {
                b.cpModel = std::make_shared<CPModel>();
                b.cpModel->cpId = cpId;
                b.cpModel->name = "口算乐园";
            });
            const auto& apps = look.pullRefreshApps;
            // The refresh header must be there exactly when the app's id is in the look's list, so
            // an id outside it has to come without one.
            EXPECT_EQ(ui::refresh::header(*app->webView()->scrollView()) != nullptr,
                      std::find(apps.begin(), apps.end(), cpId) != apps.end());
            // A close-only page is no learning-app page any more: it asks nobody to sign in.
            const std::string prompt = std::string(look.promptNamesApp ? "口算乐园" : "") + "登录后才可以浏览哦~";
            // With promptNamesApp the text is the app's name followed by the request to sign in,
            // 口算乐园登录后才可以浏览哦~, otherwise the request alone.
            EXPECT_EQ(showsText(prompt), !look.closeOnly);
            close();
        }

        // A tab page with the head image: the flag of new questionnaires.
        signInTestRole();
        // Cleared first, so that a true value further down can only come from the notification
        // posted while the page is open.
        QuvGlobal::sharedQuvGlobal()->setIsRedDotForResearch(false);
        auto tabPage = open(BaseWebViewController::kNoLeftItemFlag | BaseWebViewController::kHeadImageFlag,
                            [&](BaseWebViewController& b) { b.setUrlString(page("/one.html")); });
        // Posted to the open page with the value true. The flag must take it over where the look
        // follows questionnaires and stay false elsewhere.
        platform::NotificationCenter::defaultCenter()->post("cn.nerbo.quv.newQuestionnaires", true);
        letTimePass();
        EXPECT_EQ(QuvGlobal::sharedQuvGlobal()->isRedDotForResearch(), look.questionnaireFlag);
        QuvGlobal::sharedQuvGlobal()->setIsRedDotForResearch(false);
        close();

        // The share topic: the page's title or the topic's.
        auto topic = open(BaseWebViewController::kShareTopicType,
                          [&](BaseWebViewController& b) { b.setUrlString(page("/one.html")); });
        auto shared = shareFrom(*topic);
        // An ASSERT, since the lines below read the share and its WeChat target, and at() throws
        // for a target that is not there.
        ASSERT_TRUE(shared && shared->targets.count(SharePlatform::WechatSession));
        EXPECT_EQ(shared->targets.at(SharePlatform::WechatSession).title,
                  look.topicSharesPageTitle ? "第一页" : BaseWebViewController::kShareTopicTitle);
        // The image goes along with the title: an edition that shares the page's own title, here
        // 第一页, shares an image too, and one with the fixed topic title shares none.
        EXPECT_EQ(shared->image != nullptr, look.topicSharesPageTitle);
        close();
    }
}

TEST_F(WebLooks, EveryGeneralWebPageLookShowsOnItsEditionsPage) {
    using Item = GeneralWebPageLook::SharedItem;
    for (const auto& [edition, row] : editionRows(GeneralWebPageLook::table())) {
        const GeneralWebPageLook& look = *row;
        SCOPED_TRACE(edition);
        runAs(edition);
        // The update record: its title, its bar buttons, its media.
        auto record = std::make_shared<WebViewController>();
        record->webViewType = 6;
        record->webViewUrl = page("/one.html");
        show(record);
        EXPECT_EQ(record->title(), look.updateRecordTitle);
        std::vector<std::string> left;
        // Collected from left to right, so the comparison below covers the order too: 返回 stands
        // before 关闭 unless the look is close-only.
        for (const auto& button : itemButtons(record->navigationItem()->leftBarButtonItems()))
            left.push_back(button->currentTitle());
        using Titles = std::vector<std::string>;
        EXPECT_EQ(left, (look.closeOnly ? Titles{"关闭"} : Titles{"返回", "关闭"}));
        EXPECT_EQ(record->webView()->mediaPlaybackRequiresUserAction(), !look.mediaWithoutAction);
        close();

        // An education-aid and a news page: the share button, and the item it shares.
        for (const int32_t type : {3, 5}) {
            SCOPED_TRACE(type);
            auto item = std::make_shared<WebViewController>();
            item->webViewType = type;
            item->webViewUrl = page("/one.html");
            // Both models are filled for both page types, with different addresses, so the shared
            // address shows which of them was picked. A look set to News must share /news even
            // from the page of type 3.
            item->educationAidModel = std::make_shared<EducationAidModel>();
            item->educationAidModel->title = "助学文章";
            item->educationAidModel->url = page("/aid");
            item->newsModel = std::make_shared<CampusNewsModel>();
            item->newsModel->title = "校园新闻";
            item->newsModel->url = page("/news");
            show(item);
            auto shared = shareFrom(*item);
            // shareFrom gives nothing when the bar has no item on the right, so an edition without
            // the share button passes here and skips the checks of the address.
            EXPECT_EQ(shared.has_value(), look.shareButton);
            if (shared) {
                ASSERT_TRUE(shared->targets.count(SharePlatform::WechatSession));
                // A look that names neither item is expected to share an empty address.
                const std::string url = look.sharedItem == Item::EducationAid ? page("/aid")
                                        : look.sharedItem == Item::News       ? page("/news")
                                                                              : "";
                EXPECT_EQ(shared->targets.at(SharePlatform::WechatSession).url, url);
            }
            close();
        }
    }
}

TEST_F(WebLooks, EveryShareLookFollowsASharedPage) {
    // Counts the usage events that carry the share-success code. Other events travel by the same
    // command and are passed over, as are requests without JSON or without a modCode.
    auto shareCounts = [&] {
        size_t count = 0;
        for (const auto& r :
             backend.requestsFor(commandRoute(DataConfig::GET_BASIC_MODULE(), StatisticsService::kUsageEventCmd)))
            count += r.json && r.json->value("modCode", "") == StatisticsService::kShareSuccessCode;
        return count;
    };
    for (const auto& [edition, row] : editionRows(ShareLook::table())) {
        const ShareLook& look = *row;
        // Each edition is tried with both roles, because earning the share task depends on the
        // role while counting the share does not.
        for (const bool student : {false, true}) {
            SCOPED_TRACE(edition + (student ? " student" : " parent"));
            runAs(edition);
            // The module paths are the edition's.
            const Route task = commandRoute(DataConfig::GET_CENTS_MODULE(), CentModuleData::kSignInNGetCentCmd);
            reply(DataConfig::GET_CENTS_MODULE(), CentModuleData::kSignInNGetCentCmd);
            backend.on(commandRoute(DataConfig::GET_BASIC_MODULE(), StatisticsService::kUsageEventCmd),
                       Reply{.contentType = "text/plain", .body = R"({"state":1})", .untransformed = true});
            // Works on a copy, so turning it into a student leaves the role that signInTestRole
            // returned as it was.
            auto role = std::make_shared<RoleModel>(*signInTestRole());
            if (student) role->roleType = 3;
            QuvGlobal::sharedQuvGlobal()->setCurrentRole(role);
            // After signing in, so that requests caused by the sign-in are not taken for those of
            // the share.
            backend.clearRequests();
            // The news page shares its item and does nothing more itself.
            auto news = std::make_shared<WebViewController>();
            news->webViewType = 5;
            news->webViewUrl = page("/one.html");
            show(news);
            ASSERT_TRUE(shareFrom(*news));
            // A look that earns the task expects one request for a parent and none for a student.
            const bool earns = look.earnsShareTask && !student;
            if (earns) {
                EXPECT_TRUE(backend.waitForRequests(task, 1));
            }
            if (look.countsShares) {
                EXPECT_TRUE(WAIT_FOR(shareCounts() > 0));
            }
            // Lets the pending work run out before counting. The waits above end at the first
            // request, so a second one would otherwise be missed, as would one sent where none is
            // expected.
            letTimePass();
            WAIT_FOR(nothingUnderWay());
            letTimePass();
            EXPECT_EQ(backend.requestsFor(task).size(), earns ? 1u : 0u);
            EXPECT_EQ(shareCounts(), look.countsShares ? 1u : 0u);
            close();
        }
    }
}
