// "QuvLunvar" expert-topic links in the browser: a link whose last path
// component names a subject asks the server for the topic and opens its
// circle screen by name, instead of loading; a failure, an empty answer or
// a screen nobody registered opens nothing, and other editions load the link.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "circles/ExpertTopicModels.h"
#include "data/DataConfig.h"
#include "data/Edition.h"
#include "desk/MainIndexModuleData.h"
#include "platform/devices/HeadlessWebEngine.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressOverlay.h"
#include "shell/RouteHelper.h"
#include "shell/base/BaseViewController.h"
#include "shell/base/ScreenClass.h"
#include "tests/support/ReplacedFactories.h"
#include "tests/support/ShellFixture.h"
#include "tests/support/Waiting.h"
#include "web/BaseWebViewController.h"

using namespace quv;
using namespace quv::test;
namespace ui = platform::ui;

namespace {

// What the circle screen's route was handed, and whether that screen exists.
struct TopicScreenRecord {
    bool registered = false;
    std::vector<RouteParameters> opened;
};
TopicScreenRecord& topicScreen() {
    static TopicScreenRecord record;
    return record;
}

// Stands in for the route of the circle screen: records its parameters and
// pushes a plain screen.
class TopicScreenRoute : public BaseRoute {
public:
    void navigationToViewControllerAction() override {
        topicScreen().opened.push_back(parameters);
        auto standIn = std::make_shared<ui::ViewController>();
        standIn->setTitle(BaseWebViewController::kExpertTopicScreen);
        pushTarget(standIn);
    }
};

const std::string kTopicRouteName =
    std::string(BaseRoute::kRouteClassFormat) + BaseWebViewController::kExpertTopicScreen;

// Stands in for the circles' own route while a test runs; while `registered`
// is off the name is known to nobody.
RouteRegistry::Factory topicRouteStandIn() {
    return []() -> std::shared_ptr<BaseRoute> {
        if (!topicScreen().registered) return nullptr;
        return std::make_shared<TopicScreenRoute>();
    };
}

}  // namespace

class ExpertTopicLink : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        realTopicScreen_ = ScreenRegistry::factoryOf(BaseWebViewController::kExpertTopicScreen);
        routes_.replace(kTopicRouteName, topicRouteStandIn());
        topicScreen() = {};
        backend.serveFile("/topics.html", "<title>专题</title><a href='/topic/subjectId=31'>t</a>", "text/html");
        backend.serveFile("/topic/subjectId=31", "<title>专题31</title>", "text/html");
        root = std::make_shared<BaseViewController>();
        nav = host(root);
    }
    void TearDown() override {
        topicScreen() = {};
        ShellTest::TearDown();
        screens_.restore();
        routes_.restore();
    }
    static Route topicRoute() {
        return commandRoute(DataConfig::GET_JXQ_MODULE(), MainIndexModuleData::kExpertSpecialCmd);
    }
    std::string page(const std::string& path) const { return backend.baseUrl() + path; }

    std::shared_ptr<BaseViewController> root;
    std::shared_ptr<BaseNavigationViewController> nav;
    ScreenRegistry::Factory realTopicScreen_;
    ReplacedFactories<RouteRegistry> routes_;
    ReplacedFactories<ScreenRegistry> screens_;
};

TEST_F(ExpertTopicLink, ASubjectLinkOpensItsTopicOrNothing) {
    struct Case {
        const char* name;
        const char* edition = edition::kLunvar;
        bool screenRegistered = true;
        // The server's answer: a topic bean, no topic, or a failure.
        nlohmann::json reply = {{"dogPanelListItemBean", {{"id", 31}, {"title", "亲子阅读"}}}};
        bool fails = false;
        bool frame = false;  // a frame inside the page follows the link
        // What follows.
        bool asked = true;
        bool opened = false;
        bool loads = false;
    };
    const Case cases[] = {
        {.name = "a topic", .opened = true},
        {.name = "an empty answer", .reply = nlohmann::json::object()},
        {.name = "a failure", .fails = true},
        {.name = "a screen nobody registered", .screenRegistered = false},
        {.name = "another edition", .edition = edition::kTarsel, .asked = false, .loads = true},
        {.name = "a frame's navigation", .frame = true, .asked = false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        runAs(c.edition);
        topicScreen() = {.registered = c.screenRegistered};
        // Neither the route nor the screen is known by that name.
        screens_.replace(BaseWebViewController::kExpertTopicScreen,
                         c.screenRegistered ? realTopicScreen_ : ScreenRegistry::Factory());
        backend.clearRequests();
        if (c.fails) {
            replyFailure(DataConfig::GET_JXQ_MODULE(), MainIndexModuleData::kExpertSpecialCmd, 0, "专题不存在");
        } else {
            reply(DataConfig::GET_JXQ_MODULE(), MainIndexModuleData::kExpertSpecialCmd, c.reply);
        }
        auto browser = std::make_shared<BaseWebViewController>();
        browser->setUrlString(page("/topics.html"));
        nav->pushViewController(browser, false);
        letTimePass();
        ASSERT_TRUE(WAIT_FOR(!browser->webView()->isLoading()));
        auto* engine = platform::HeadlessWebEngine::of(*browser->webView());
        const bool went = c.frame ? engine->frameNavigate(page("/topic/subjectId=31"), page("/topics.html"))
                                  : engine->clickLink("/topic/subjectId=31");
        if (c.asked) {
            EXPECT_FALSE(went) << "the link itself is not loaded";
            ASSERT_TRUE(backend.waitForRequests(topicRoute(), 1));
        }
        // The answer takes the progress prompt away.
        ASSERT_TRUE(waitFor("no progress prompt over the browser", [&] {
            for (const auto& overlay : ui::ProgressOverlay::allForView(*browser->view()))
                if (overlay->isShowing()) return false;
            return true;
        }));
        letTimePass();
        ASSERT_TRUE(WAIT_FOR(!browser->webView()->isLoading()));
        letTimePass();
        const auto bodies = bodiesFor(DataConfig::GET_JXQ_MODULE(), MainIndexModuleData::kExpertSpecialCmd);
        ASSERT_EQ(bodies.size(), c.asked ? 1u : 0u);
        if (c.asked) {
            EXPECT_EQ(bodies[0]["subjectId"], "31");
            EXPECT_EQ(bodies[0]["size"], 10);
            EXPECT_EQ(bodies[0]["type"], 2);
            EXPECT_EQ(bodies[0]["pullType"], 1);
        }
        EXPECT_TRUE(ui::ProgressOverlay::allForView(*browser->view()).empty()) << "no progress prompt stays";
        ASSERT_EQ(topicScreen().opened.size(), c.opened ? 1u : 0u);
        if (c.opened) {
            const RouteParameters& p = topicScreen().opened[0];
            const auto* topic = route::valueOf<std::shared_ptr<JXQProTopicModel>>(p, "proTopicModel");
            ASSERT_TRUE(topic && *topic);
            EXPECT_EQ((*topic)->topicId, 31);
            EXPECT_EQ((*topic)->title, std::optional<std::string>("亲子阅读"));
            EXPECT_EQ(route::number(p, "circleId"), 8);
            EXPECT_EQ(route::number(p, "shareId"), 31);
            auto top = nav->topViewController();
            ASSERT_TRUE(top);
            EXPECT_EQ(top->title(), BaseWebViewController::kExpertTopicScreen);
        } else {
            EXPECT_EQ(nav->topViewController(), browser);
        }
        EXPECT_EQ(browser->webView()->url(), c.loads ? page("/topic/subjectId=31") : page("/topics.html"));
        nav->popToRootViewController(false);
        letTimePass();
    }
}
