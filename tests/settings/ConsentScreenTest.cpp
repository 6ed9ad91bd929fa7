// The consent screen for another application: the record loaded by its app
// id, the permission rows, the authorisation handed back through the app's
// scheme as a query that parses back to the reply, and every receiver that
// is not another installed app refused on both buttons.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/foundation/Text.h"
#include "platform/ui/Application.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "settings/web/ThirdAuthViewController.h"
#include "study/CPModels.h"
#include "study/CPModuleData.h"
#include "tests/study/StudyFixture.h"
#include "tests/support/LearningAppItems.h"
#include "tests/support/Waiting.h"
#include "views/buttons/NbButton.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;
namespace ui = platform::ui;

namespace {

// The pairs of a launch address's query, decoded, in order.
std::vector<std::pair<std::string, std::string>> consentQueryPairs(const std::string& address) {
    std::vector<std::pair<std::string, std::string>> pairs;
    const size_t mark = address.find('?');
    if (mark == std::string::npos) return pairs;
    const std::string query = address.substr(mark + 1);
    size_t start = 0;
    // The bound includes the end of the query, so a trailing "&" yields one more, empty piece.
    // Such a stray separator then breaks the comparison and is not silently skipped.
    while (start <= query.size()) {
        size_t end = query.find('&', start);
        if (end == std::string::npos) end = query.size();
        const std::string piece = query.substr(start, end - start);
        // The first "=" divides name from value. When there is none, eq is npos and the substr
        // below takes the whole piece as the name.
        const size_t eq = piece.find('=');
        pairs.emplace_back(platform::text::percentDecoded(piece.substr(0, eq)).value_or("<bad>"),
                           eq == std::string::npos
                               ? std::string("<none>")
                               : platform::text::percentDecoded(piece.substr(eq + 1)).value_or("<bad>"));
        start = end + 1;
    }
    return pairs;
}

}  // namespace

// Fixture for the consent screen. A test first serves the app's record, and the authorisation if
// it needs one, then calls present, then taps a button. Each present call replaces root, nav and
// auth, so these point at the latest screen.
class ConsentScreen : public StudyTest {
protected:
    // The back end's record of the app with this scheme.
    void serveRecord(const std::string& scheme, const std::string& name = "伙伴口算") {
        json detail = envelope(1, "ok", CPModuleData::kAppDetailCmd);
        // The record's fields are merged into the top level of the envelope, not nested under a
        // key. The scheme under "pakagename" is the receiver the screen hands back to, and the
        // cases vary it.
        detail.update(appItem(31, {{"name", name},
                                   {"desc", "每天十道口算题"},
                                   {"pakagename", scheme},
                                   {"original", backend.baseUrl() + "/none.png"},
                                   {"appId", "partner-31"}}));
        backend.on(commandRoute(DataConfig::GET_CP_MODULE(), CPModuleData::kAppDetailCmd),
                   Reply{.body = detail.dump()});
    }
    void serveAuthorisation(const json& fields) {
        // The fields sit beside the envelope's own, yet the tests expect just these fields in the
        // opened address.
        json reply = envelope(1, "ok", CPModuleData::kAppAuthCmd);
        reply.update(fields);
        backend.on(commandRoute(DataConfig::GET_CP_MODULE(), CPModuleData::kAppAuthCmd), Reply{.body = reply.dump()});
    }
    // Presents the screen modally over a root, then sets the app id as its opener would.
    void present(const std::string& appId = "partner-31") {
        root = std::make_shared<StudyStandIn>();
        nav = host(root);
        auth = std::make_shared<ThirdAuthViewController>();
        root->presentViewController(std::make_shared<BaseNavigationViewController>(auth), false);
        letTimePass();
        auth->setThirdId(appId);
        // The record arrives asynchronously, so the wait is for the model and for the view to
        // settle. A failed ASSERT here leaves this helper but not the calling test.
        ASSERT_TRUE(WAIT_FOR(auth->thirdCpModel() && quiet(*auth->view())));
        letTimePass();
    }
    // Both controllers are asked, so the screen counts as gone only when neither the root nor the
    // navigation controller around it presents anything.
    bool stillPresented() const {
        return root->presentedViewController() != nullptr || nav->presentedViewController() != nullptr;
    }
    // The list grows with each address opened during a test, so loops compare its size with the
    // one taken before the tap.
    static std::vector<std::string> opened() { return ui::Application::shared()->openedURLs(); }

    std::shared_ptr<StudyStandIn> root;
    std::shared_ptr<BaseNavigationViewController> nav;
    std::shared_ptr<ThirdAuthViewController> auth;
};

TEST_F(ConsentScreen, TheRecordOfTheAppIdFillsTheScreen) {
    signIn(2);
    serveRecord("partnerapp://");
    present();
    EXPECT_EQ(cpBodies(CPModuleData::kAppDetailCmd).back().value("id", ""), "partner-31");
    EXPECT_EQ(auth->title(), "伙伴口算");
    EXPECT_TRUE(auth->barCancelButton());
    EXPECT_EQ(auth->barCancelButton()->currentTitle(), "取消");
    EXPECT_FALSE(auth->navigationItem()->leftBarButtonItem()) << "no back button";
    EXPECT_TRUE(showsText("每天十道口算题"));
    auto panel = auth->permissionPanel();
    ASSERT_TRUE(panel);
    const char* rows[] = {"该应用将获取以下授权：", "获得你的公开信息（用户名，头像）", "寻找与你共同使用的好友",
                          "帮助你通过应用向好友发送消息"};
    for (size_t i = 0; i < 4; ++i) {
        const auto& row = panel->subviews().at(i);
        // The rows are stacked without gaps, 35 points each: the last one, index 3, starts at 105.
        EXPECT_EQ(row->frame(), ui::Rect(0, 35.0 * static_cast<double>(i), 320, 35));
        // The first row is a heading without a check image, so its label is subview 0 at x 10. The
        // other rows have the image first, which moves the label to subview 1 at x 37.
        const bool checked = dynamic_cast<ui::ImageView*>(row->subviews()[0].get()) != nullptr;
        EXPECT_EQ(checked, i != 0);
        auto label = std::dynamic_pointer_cast<ui::Label>(row->subviews()[checked ? 1 : 0]);
        ASSERT_TRUE(label);
        EXPECT_EQ(label->text(), rows[i]);
        EXPECT_EQ(label->frame().x(), checked ? 37 : 10);
    }
    EXPECT_EQ(auth->cancelButton()->frame().width(), 120);
    EXPECT_EQ(auth->acceptButton()->frame().x(), 320 - 145);
}

// Tokens with "&", "=" and blanks come back whole: the opened address's
// query parses back to the reply, pair for pair.
TEST_F(ConsentScreen, AllowHandsTheReplyBackToAVerifiedReceiverAsAQueryThatParsesBack) {
    signIn(2);
    ui::Application::shared()->registerInstalledScheme("partnerapp");
    struct Case {
        json reply;
        std::vector<std::pair<std::string, std::string>> pairs;
    };
    // Pairs are compared in order. The third case expects token first, although a json object
    // keeps its keys sorted and would list expires before it. The number 7200 is expected back as
    // the text "7200".
    const Case cases[] = {
        {.reply = {{"token", "a&b=c"}}, .pairs = {{"token", "a&b=c"}}},
        {.reply = {{"token", "with blank"}, {"userName", "林 海"}},
         .pairs = {{"token", "with blank"}, {"userName", "林 海"}}},
        {.reply = {{"token", "t=1&x=2"}, {"expires", 7200}, {"scope", "a b&c"}},
         .pairs = {{"token", "t=1&x=2"}, {"expires", "7200"}, {"scope", "a b&c"}}},
        {.reply = {{"token", "+/?#%"}}, .pairs = {{"token", "+/?#%"}}},
    };
    // The record is the same for all cases and is served once; the authorisation differs and is
    // served anew in each pass.
    serveRecord("partnerapp://");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply.dump());
        serveAuthorisation(c.reply);
        present();
        const size_t before = opened().size();
        ASSERT_TRUE(tap(*auth->acceptButton()));
        ASSERT_TRUE(WAIT_FOR(opened().size() == before + 1));
        const json sent = cpBodies(CPModuleData::kAppAuthCmd).back();
        EXPECT_EQ(sent.value("appId", ""), "partner-31") << "the app the record was loaded for";
        EXPECT_EQ(sent.value("id", ""), "0");
        const std::string address = opened().back();
        // rfind with position 0 is a test for the prefix: the query must follow the scheme
        // directly, with no host or path between.
        EXPECT_EQ(address.rfind("partnerapp://?", 0), 0u) << address;
        EXPECT_EQ(address.find(' '), std::string::npos) << address;
        // If "a&b=c" were put in unescaped, this would read token with "a" and a second pair, b
        // with "c", in place of the one pair expected.
        EXPECT_EQ(consentQueryPairs(address), c.pairs) << address;
        letTimePass();
        EXPECT_FALSE(stillPresented()) << "the screen went";
        // Takes the old screen's root out of the window, as the next pass hosts its own.
        window->setRootViewController(nullptr);
    }
}

TEST_F(ConsentScreen, CancelReturnsWithoutTheReplyAndNoOtherReceiverIsEverOpened) {
    signIn(2);
    auto application = ui::Application::shared();
    // "nbapp" and "file" are registered on purpose: they count as installed here, so their refusal
    // below must come from the scheme itself and not from a missing app.
    for (const char* scheme : {"partnerapp", "nbapp", "file"}) application->registerInstalledScheme(scheme);
    serveAuthorisation({{"token", "secret&1"}});
    struct Case {
        const char* record;
        // Also tells the two outcomes apart for the allow button: when it is set, allowing opens
        // the same scheme with the reply added.
        const char* cancelOpens;  // nullptr: the alert, nothing opened
    };
    const Case cases[] = {
        {.record = "partnerapp://", .cancelOpens = "partnerapp://"},
        {.record = "http://x", .cancelOpens = nullptr},
        {.record = "https://", .cancelOpens = nullptr},
        {.record = "nbapp://", .cancelOpens = nullptr},
        {.record = "file://", .cancelOpens = nullptr},
        {.record = "javascript://", .cancelOpens = nullptr},
        {.record = "", .cancelOpens = nullptr},
        {.record = "notinstalled://", .cancelOpens = nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("[") + c.record + "]");
        serveRecord(c.record);
        // Each button gets a freshly presented screen, because a successful return closes it.
        for (bool allow : {true, false}) {
            SCOPED_TRACE(allow ? "allow" : "cancel");
            present();
            const size_t before = opened().size();
            ASSERT_TRUE(tap(allow ? *auth->acceptButton() : *auth->cancelButton()));
            if (c.cancelOpens) {
                ASSERT_TRUE(WAIT_FOR(opened().size() == before + 1));
                if (allow) {
                    EXPECT_EQ(consentQueryPairs(opened().back()),
                              (std::vector<std::pair<std::string, std::string>>{{"token", "secret&1"}}));
                } else {
                    // The whole address is compared, so cancelling may add neither a query nor any
                    // part of the token to the bare scheme.
                    EXPECT_EQ(opened().back(), c.cancelOpens);
                }
                letTimePass();
                EXPECT_FALSE(stillPresented());
            } else {
                // A refused receiver gives the same alert for both buttons, with the name taken
                // from the app's record. The screen stays up after it is answered.
                ASSERT_TRUE(WAIT_FOR(!ui::AlertView::visibleAlerts().empty()));
                EXPECT_EQ(answerAlert("确定"), std::string("由于某种原因，无法返回到伙伴口算"));
                EXPECT_EQ(opened().size(), before);
                EXPECT_TRUE(stillPresented()) << "the screen stays";
            }
            window->setRootViewController(nullptr);
        }
    }
}

TEST_F(ConsentScreen, AFailedLoadLeavesOnlyTheBarButtonAndAFailedAuthorisationCanBeRetried) {
    signIn(2);
    ui::Application::shared()->registerInstalledScheme("partnerapp");
    // The record cannot be had: the screen stays empty and the bar's "取消" leads out.
    backend.on(commandRoute(DataConfig::GET_CP_MODULE(), CPModuleData::kAppDetailCmd),
               Reply{.body = envelope(0, "没有这个应用", CPModuleData::kAppDetailCmd).dump()});
    // The steps of present are written out here because that helper waits for the app's model,
    // which a failed load does not deliver.
    root = std::make_shared<StudyStandIn>();
    nav = host(root);
    auth = std::make_shared<ThirdAuthViewController>();
    root->presentViewController(std::make_shared<BaseNavigationViewController>(auth), false);
    letTimePass();
    auth->setThirdId("missing");
    ASSERT_TRUE(WAIT_FOR(textsHold(progressOverlayTexts(overlayIsShown), "加载产品信息失败...")));
    // The accept button does not exist without a record, so there is nothing to authorise, and the
    // title stays the general one and not the app's name.
    EXPECT_FALSE(auth->acceptButton());
    EXPECT_EQ(auth->title(), "授权信息");
    ASSERT_TRUE(tap(*auth->barCancelButton()));
    letTimePass();
    EXPECT_FALSE(stillPresented());
    EXPECT_TRUE(opened().empty()) << "the bar's button contacts no app";
    // Clears away the first screen before the second half presents a new one with a record that
    // loads.
    window->setRootViewController(nullptr);

    // The authorisation fails once, then succeeds.
    serveRecord("partnerapp://");
    json ok = envelope(1, "ok", CPModuleData::kAppAuthCmd);
    ok["token"] = "t2";
    // The replies are used in order: the first tap meets the failure, the second the success.
    backend.onSequence(
        commandRoute(DataConfig::GET_CP_MODULE(), CPModuleData::kAppAuthCmd),
        {Reply{.body = envelope(0, "授权服务忙", CPModuleData::kAppAuthCmd).dump()}, Reply{.body = ok.dump()}});
    present();
    // With the reply held back, the progress text can be checked while the request is surely still
    // out.
    auto hold = backend.hold(commandRoute(DataConfig::GET_CP_MODULE(), CPModuleData::kAppAuthCmd));
    ASSERT_TRUE(tap(*auth->acceptButton()));
    EXPECT_TRUE(textsHold(progressOverlayTexts(overlayIsShown), "Corvale正在授权认证")) << "the edition's brand word";
    hold.release();
    // The wait is first for the request and then for the overlay to go, so the checks below run
    // after the failure was handled and not before the request was sent.
    ASSERT_TRUE(WAIT_FOR(cpBodies(CPModuleData::kAppAuthCmd).size() == 1));
    ASSERT_TRUE(WAIT_FOR(progressOverlayTexts(overlayIsShown).empty()));
    EXPECT_TRUE(opened().empty());
    EXPECT_TRUE(stillPresented());
    // The same button on the same screen is tapped again, which shows that a failure leaves it
    // usable without loading the record anew.
    ASSERT_TRUE(tap(*auth->acceptButton()));
    ASSERT_TRUE(WAIT_FOR(opened().size() == 1));
    // A single address was opened over both attempts, and it carries the token alone, without the
    // envelope's own fields.
    EXPECT_EQ(opened().back(), "partnerapp://?token=t2");
}
