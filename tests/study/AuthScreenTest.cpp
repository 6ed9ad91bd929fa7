// The authorisation screen for another app (allow and cancel, an app that
// cannot be returned to), and the receivers a token may never reach,
// through the screen and through the shell's opener.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "logic-bases/BaseLogicViewController.h"
#include "platform/ui/Application.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "study/CPAuthViewController.h"
#include "study/CPModuleData.h"
#include "tests/study/StudyFixture.h"
#include "tests/support/LearningAppItems.h"
#include "tests/support/Waiting.h"
#include "views/buttons/NbButton.h"
#include "web/BaseWebViewController.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;
namespace ui = platform::ui;

// A screen that opens learning apps through the shell's opener.
class OpenerStandIn : public BaseLogicViewController {};

class AuthScreen : public StudyTest {
protected:
    // The screen presented over a root for the app, its detail in.
    void present(int64_t cpId) {
        root = std::make_shared<StudyStandIn>();
        nav = host(root);
        auth = std::make_shared<CPAuthViewController>();
        auth->setCpId(cpId);
        root->presentViewController(auth, true);
        letTimePass();
        ASSERT_TRUE(WAIT_FOR(auth->allowButton() && quiet(*auth->view())));
    }
    static std::vector<std::string> opened() { return ui::Application::shared()->openedURLs(); }
    // What the root's stack presents now.
    std::shared_ptr<ui::ViewController> presented() const {
        auto shown = root->presentedViewController();
        return shown ? shown : nav->presentedViewController();
    }
    std::shared_ptr<StudyStandIn> root;
    std::shared_ptr<BaseNavigationViewController> nav;
    std::shared_ptr<CPAuthViewController> auth;
};

TEST_F(AuthScreen, TheAppsPermissionsAndButtonsAsLaidOut) {
    signIn(2);
    present(8);
    EXPECT_EQ(auth->title(), "科学小实验");
    EXPECT_EQ(cpBodies(CPModuleData::kAppDetailCmd).back().value("id", 0), 8);
    auto panel = auth->panel();
    ASSERT_EQ(panel->subviews().size(), 6u) << "four rows and two buttons";
    // The heading has no check mark and starts at 10; the three permissions at 37.
    for (size_t i = 0; i < 4; ++i) {
        const auto& row = panel->subviews()[i];
        EXPECT_EQ(row->frame().y(), 35.0 * static_cast<double>(i));
        auto label = std::dynamic_pointer_cast<ui::Label>(row->subviews()[i == 0 ? 0 : 1]);
        ASSERT_TRUE(label);
        EXPECT_EQ(label->frame().x(), i == 0 ? 10 : 37);
        EXPECT_EQ(dynamic_cast<ui::ImageView*>(row->subviews()[0].get()) != nullptr, i != 0);
    }
    EXPECT_EQ(auth->cancelButton()->frame(), ui::Rect(25, 175, 120, 44));
    EXPECT_EQ(auth->allowButton()->frame(), ui::Rect(320 - 145, 175, 120, 44));
}

TEST_F(AuthScreen, AllowReturnsTheTokenAndCancelReturnsWithout) {
    signIn(2);
    ui::Application::shared()->registerInstalledScheme("samplescience");
    struct Case {
        bool allow;
        std::string url;
    };
    const Case cases[] = {
        {.allow = true, .url = "samplescience://?token=sample-app-token&userName=%E6%9E%97%E6%B5%B7"},
        {.allow = false, .url = "samplescience://"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.allow ? "allow" : "cancel");
        present(8);
        const size_t before = opened().size();
        auto hold = backend.hold(commandRoute(DataConfig::GET_CP_MODULE(), CPModuleData::kAppAuthCmd));
        ASSERT_TRUE(tap(c.allow ? *auth->allowButton() : *auth->cancelButton()));
        if (c.allow) {
            EXPECT_TRUE(textsHold(progressOverlayTexts(overlayIsShown), "Corvale正在授权认证..."));
            hold.release();
            ASSERT_TRUE(WAIT_FOR(opened().size() == before + 1));
            const json sent = cpBodies(CPModuleData::kAppAuthCmd).back();
            EXPECT_EQ(sent.value("id", ""), "8");
            EXPECT_EQ(sent.value("appId", ""), "sample-app-8");
        }
        hold.release();
        ASSERT_EQ(opened().size(), before + 1);
        EXPECT_EQ(opened().back(), c.url);
        letTimePass();
        EXPECT_FALSE(presented()) << "the screen went";
    }
}

TEST_F(AuthScreen, AnAppThatCannotBeReturnedToGetsTheAlertOnEitherButton) {
    signIn(2);
    present(8);
    for (bool allow : {true, false}) {
        SCOPED_TRACE(allow ? "allow" : "cancel");
        ASSERT_TRUE(tap(allow ? *auth->allowButton() : *auth->cancelButton()));
        ASSERT_TRUE(WAIT_FOR(!ui::AlertView::visibleAlerts().empty() && quiet(*auth->view())));
        EXPECT_EQ(answerAlert("确定"), std::string("由于某种原因，无法返回到科学小实验"));
        EXPECT_TRUE(opened().empty());
        EXPECT_EQ(presented(), auth) << "the screen stays";
    }
}

// A token goes only to the scheme of another installed app, as the back
// end's detail records it: no other receiver reaches the opened URLs, not
// through the screen and not through the shell's opener.
TEST_F(AuthScreen, NoOtherReceiverEverGetsTheToken) {
    signIn(2);
    auto application = ui::Application::shared();
    for (const char* scheme : {"kousuan", "evil", "nbapp", "file"}) application->registerInstalledScheme(scheme);
    struct Case {
        const char* record;  // the URL scheme of the app in the back end's detail
        bool receives;
    };
    const Case cases[] = {
        {.record = "kousuan", .receives = true},   {.record = "http://x", .receives = false},
        {.record = "https://", .receives = false}, {.record = "file://", .receives = false},
        {.record = "tel://", .receives = false},   {.record = "nbapp://", .receives = false},
        {.record = "", .receives = false},         {.record = "notinstalled", .receives = false},
    };
    // The token's reply names another scheme too: it is never a receiver.
    json token = envelope(1, "ok", CPModuleData::kAppAuthCmd);
    token.update({{"token", "t&1"}, {"pakagename", "evil://"}, {"url", "evil://steal"}});
    backend.on(commandRoute(DataConfig::GET_CP_MODULE(), CPModuleData::kAppAuthCmd), Reply{.body = token.dump()});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.record);
        json detail = envelope(1, "ok", CPModuleData::kAppDetailCmd);
        detail.update(appItem(7, {{"type", 4}, {"pakagename", c.record}, {"url", backend.baseUrl() + "/page"}}));
        backend.on(commandRoute(DataConfig::GET_CP_MODULE(), CPModuleData::kAppDetailCmd),
                   Reply{.body = detail.dump()});
        const size_t before = application->openedURLs().size();
        const std::string expected = "kousuan://?token=t%261&pakagename=evil%3A%2F%2F&url=evil%3A%2F%2Fsteal";

        // The screen.
        present(7);
        ASSERT_TRUE(tap(*auth->allowButton()));
        if (c.receives) {
            ASSERT_TRUE(WAIT_FOR(application->openedURLs().size() == before + 1));
            EXPECT_EQ(application->openedURLs().back(), expected);
        } else {
            ASSERT_TRUE(WAIT_FOR(!ui::AlertView::visibleAlerts().empty() && quiet(*auth->view())));
            EXPECT_EQ(answerAlert("确定"), std::string("由于某种原因，无法返回到应用7"));
            EXPECT_EQ(application->openedURLs().size(), before);
        }
        window->setRootViewController(nullptr);

        // The shell's opener with the same record: no authorisation at all
        // for a non-receiver, whose page opens in the browser instead.
        auto app = modelFromDictionary<CPModel>(detail);
        ASSERT_TRUE(app);
        auto opener = std::make_shared<OpenerStandIn>();
        auto stack = host(opener);
        backend.clearRequests();
        opener->openCpTasteWithCpModel(app);
        if (c.receives) {
            ASSERT_TRUE(WAIT_FOR(application->openedURLs().size() == before + 2));
            EXPECT_EQ(application->openedURLs().back(), expected);
        } else {
            letTimePass();
            EXPECT_TRUE(cpBodies(CPModuleData::kAppAuthCmd).empty());
            EXPECT_TRUE(top<BaseWebViewController>(*stack));
            EXPECT_EQ(application->openedURLs().size(), before);
        }
        window->setRootViewController(nullptr);
    }
}
