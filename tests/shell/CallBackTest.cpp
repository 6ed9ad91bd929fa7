// Starting a free call-back from the logic screen: the checks and their
// prompts by edition, the Km request and its banner, the Wd direct request
// to a person's call-back address (only on the deployment's own servers)
// and the service page.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "data/DataConfig.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "tests/shell/CallFixture.h"
#include "tests/support/OwnAddresses.h"
#include "tests/support/Waiting.h"
#include "web/BaseWebViewController.h"

using namespace quv;
using namespace quv::test;
namespace ui = platform::ui;

namespace {

// Calls callCTDWithPersons for one edition and user at a time and judges the outcome by the texts
// on screen, the alerts, the navigation stack and the requests the test back end recorded. runAs
// picks the edition first, signInAs then sets the role, the call-back right and the own phone, and
// replies are scripted before the call goes out. Pauses between cases let a prompt disappear,
// because several cases expect the same text.
constexpr int64_t kPlaceCallBackCmd = 10014;

class CallBack : public CallScreenTest {
protected:
    using Persons = std::vector<std::shared_ptr<PersonModel>>;
    // Finds the banner through its label and hands back the label's superview. Null means that no
    // label with the timing text is found, which the refused request relies on.
    static std::shared_ptr<ui::View> banner() {
        auto label = byText(BaseLogicViewController::kTimingText);
        return label ? label->superview()->sharedView() : nullptr;
    }
    // Counts only the Km command on the message module; a Wd call-back goes straight to the
    // person's address and would not show up here.
    size_t kmRequests() { return bodiesFor(DataConfig::GET_MSG_MODULE(), kPlaceCallBackCmd).size(); }
};

// The Tarsel row shows that the check for an empty list comes before the edition matters: it
// prompts there too, although the same edition does nothing once a person is given.
TEST_F(CallBack, ChecksStopTheCallWithTheirPrompt) {
    // An own phone of one space counts as empty. For the persons, every number has to be there:
    // the second of two stops the call. Without a name the prompt says 受邀人, while 张三 with an empty
    // number is named.
    struct Case {
        const char* edition;
        int32_t roleType;
        bool ctdEnable;
        std::string ownPhone;
        Persons persons;
        std::string prompt;
    } cases[] = {
        {.edition = "QuvOrvin",
         .roleType = 1,
         .ctdEnable = false,
         .ownPhone = "13800000001",
         .persons = {person(2)},
         .prompt = "开通『Corvale』业务"},
        {.edition = "QuvKesmar",
         .roleType = 1,
         .ctdEnable = true,
         .ownPhone = "13800000001",
         .persons = {},
         .prompt = "请选择拨打对象"},
        {.edition = "QuvTarsel",
         .roleType = 2,
         .ctdEnable = false,
         .ownPhone = "13800000001",
         .persons = {},
         .prompt = "请选择拨打对象"},
        {.edition = "QuvKesmar",
         .roleType = 1,
         .ctdEnable = true,
         .ownPhone = " ",
         .persons = {person(2)},
         .prompt = "您的号码为空哦，所以您不能使用该功能啦~"},
        {.edition = "QuvOrvin",
         .roleType = 2,
         .ctdEnable = false,
         .ownPhone = "13800000001",
         .persons = {person(2), person(2, std::nullopt, std::nullopt)},
         .prompt = "受邀人的号码为空，因此不能使用该功能"},
        {.edition = "QuvKesmar",
         .roleType = 1,
         .ctdEnable = true,
         .ownPhone = "13800000001",
         .persons = {person(2, "", "张三")},
         .prompt = "张三的号码为空，因此不能使用该功能"},
        // The Wd road needs no own phone; without the right and an opening address:
        {.edition = "QuvWendaro",
         .roleType = 2,
         .ctdEnable = false,
         .ownPhone = "",
         .persons = {person(2)},
         .prompt = "抱歉，服务器没有提供开通地址。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.prompt);
        runAs(c.edition);
        signInAs(c.roleType, c.ctdEnable, c.ownPhone);
        screen->callCTDWithPersons(c.persons);
        letTimePass();
        EXPECT_TRUE(showsText(c.prompt));
        // The second and third rows expect the same prompt, so one still on screen from the second
        // would let the third pass by itself.
        letTimePass(3000);
    }
    EXPECT_EQ(kmRequests(), 0u);
    // Other editions start no call-back at all.
    runAs("QuvTarsel");
    signInAs(1, true);
    screen->callCTDWithPersons({person(2)});
    letTimePass();
    EXPECT_EQ(kmRequests(), 0u);
    // One controller is the root alone, so no page was pushed either.
    EXPECT_EQ(nav->viewControllers().size(), 1u);
}

TEST_F(CallBack, KmRequestPlacesTheCallAndShowsTheBannerForFiveSeconds) {
    runAs("QuvKesmar");
    signInAs(1, true, "13800000001");
    // Scripted before the call, because the banner appears only after a successful reply; the
    // refused request below shows none.
    reply(DataConfig::GET_MSG_MODULE(), kPlaceCallBackCmd);
    screen->callCTDWithPersons({person(2, "13900000002", "王老师")});
    ASSERT_TRUE(WAIT_FOR(banner() != nullptr));
    auto body = bodiesFor(DataConfig::GET_MSG_MODULE(), kPlaceCallBackCmd).at(0);
    EXPECT_EQ(body["phone"], "13800000001");
    EXPECT_EQ(body["items"][0]["contactName"], "王老师");
    EXPECT_EQ(body["items"][0]["phone"], "13900000002");
    // Keeps the view itself: once it is taken off the screen, banner() finds nothing and could not
    // be asked for the superview.
    auto shown = banner();
    EXPECT_EQ(shown->superview(), screen->view().get());
    EXPECT_EQ(shown->frame(), (ui::Rect{0, 0, 320, 40}));
    // Reads the presentation layer, which carries the opacity on its way through the fade.
    auto seen = [&] { return shown->layer().presentation()->opacity(); };
    // Three samples after the banner is seen: at 4.9 s it is still at 0.9, at 5.5 s it is part-way
    // through the fade but attached, and at 6.1 s it has left its superview.
    letTimePass(4900);
    EXPECT_NEAR(seen(), 0.9, 0.01);
    letTimePass(600);
    EXPECT_LT(seen(), 0.8);
    EXPECT_GT(seen(), 0.05);
    EXPECT_TRUE(shown->superview());
    letTimePass(600);
    EXPECT_EQ(shown->superview(), nullptr);

    // A refused request shows the server's text in the screen.
    replyFailure(DataConfig::GET_MSG_MODULE(), kPlaceCallBackCmd, 0, "号码不在服务区");
    screen->callCTDWithPersons({person(2)});
    ASSERT_TRUE(WAIT_FOR(showsText("号码不在服务区")));
    EXPECT_EQ(banner(), nullptr);
}

// The own phone is empty here on purpose: unlike the Km request, this road sends nothing about the
// caller.
TEST_F(CallBack, WdPostsToTheFirstPersonsAddressAndReadsOnlyTextReplies) {
    runAs("QuvWendaro");
    signInAs(2, true, "");
    const std::string address = backend.baseUrl() + "/ctd/call?u=1";
    // State 1 succeeds as a number or as text. The type decides before the body: the same
    // {"resultState":1} fails as application/json. A row with an alert message leaves shown empty,
    // since front() is read only in the other branch.
    struct Case {
        std::string contentType;
        std::string body;
        std::vector<std::string> shown;  // texts on screen afterwards
        std::optional<std::string> alertMessage;
    } cases[] = {
        {.contentType = "text/plain",
         .body = R"({"resultState":1})",
         .shown = {"拨打成功", "系统正在为你接入，请等候回拨"}},
        {.contentType = "text/html", .body = R"({"resultState":"1"})", .shown = {"拨打成功"}},
        {.contentType = "text/txt",
         .body = R"({"resultState":0,"resultMsg":"余额不足"})",
         .shown = {},
         .alertMessage = "余额不足"},
        {.contentType = "application/json", .body = R"({"resultState":1})", .shown = {"拨打失败", "请稍后再试"}},
        {.contentType = "text/plain", .body = "not json", .shown = {"拨打失败", "请稍后再试"}},
    };
    size_t sent = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.contentType + " " + c.body);
        backend.on("/ctd/call", Reply{.contentType = c.contentType, .body = c.body, .untransformed = true});
        screen->callCTDWithPersons({person(2, "13900000002", "王", address), person(2, "13900000003", "李", "x")});
        ++sent;
        // The back end keeps earlier requests, so the third row waits for three. Waiting for the
        // exact number ties the texts checked next to this row's call.
        ASSERT_TRUE(WAIT_FOR(backend.requestsFor("/ctd/call").size() == sent));
        if (c.alertMessage) {
            ASSERT_TRUE(WAIT_FOR(!ui::AlertView::visibleAlerts().empty()));
            EXPECT_EQ(ui::AlertView::visibleAlerts().back()->title(), "拨打失败");
            EXPECT_EQ(ui::AlertView::visibleAlerts().back()->message(), c.alertMessage);
            closeAlerts();
        } else {
            ASSERT_TRUE(WAIT_FOR(showsText(c.shown.front())));
            for (const auto& text : c.shown) EXPECT_TRUE(showsText(text)) << text;
        }
        letTimePass(2000);
    }
    auto request = backend.requestsFor("/ctd/call").at(0);
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.body, "");
    EXPECT_EQ(request.query.find("u")->second, "1");
    // The type is JSON even though the body is empty; all the data travels in the address's own
    // query.
    EXPECT_EQ(request.header("Content-Type"), "application/json");
    // No request went to the second person's address.
    EXPECT_EQ(backend.requests().size(), sent);
}

TEST_F(CallBack, WdAddressOffTheOwnServersReachesNothing) {
    runAs("QuvWendaroProvince");
    signInAs(2, true, "");
    TestBackend other;
    other.on("/ctd", Reply{.contentType = "text/plain", .body = R"({"resultState":1})"});
    // Both servers would answer with success, so a request let through would show 拨打成功 and also be
    // recorded.
    backend.on("/ctd", Reply{.contentType = "text/plain", .body = R"({"resultState":1})", .untransformed = true});
    const std::string port = std::to_string(backend.port());
    // Varies one part at a time: another server, localhost as the host name, https, the file and
    // ftp schemes, a user before the host, and no address at all.
    for (const std::string& address :
         {other.baseUrl() + "/ctd", "http://localhost:" + port + "/ctd", "https://127.0.0.1:" + port + "/ctd",
          std::string("file:///etc/passwd"), "ftp://127.0.0.1:" + port + "/ctd",
          "http://user@127.0.0.1:" + port + "/ctd", std::string()}) {
        SCOPED_TRACE(address);
        screen->callCTDWithPersons({person(2, "13900000002", "王", address)});
        ASSERT_TRUE(WAIT_FOR(showsText("请稍后再试")));
        EXPECT_TRUE(showsText("拨打失败"));
        EXPECT_FALSE(showsText("拨打成功"));
        letTimePass(2000);
    }
    // The failure texts also follow an unreadable reply, so only the empty request lists prove
    // that nothing was sent.
    EXPECT_TRUE(other.requests().empty());
    EXPECT_TRUE(backend.requests().empty());
}

// Same state as the last row of the checks, but with an opening address, so a page opens instead
// of the prompt. The person's own address stays uncalled.
TEST_F(CallBack, WdWithoutTheRightOpensTheServicePage) {
    runAs("QuvWendaro");
    signInAs(2, false, "", quv::test::refusingAddress("/ctd/open?a=%E4%B8%AD"));
    screen->callCTDWithPersons({person(2, "13900000002", "王", backend.baseUrl() + "/ctd")});
    letTimePass();
    auto* page = dynamic_cast<BaseWebViewController*>(nav->topViewController().get());
    ASSERT_TRUE(page);
    // The address already has a query, so the terminal is joined with "&". The escapes must stay
    // as they are; encoding them again would turn %E4 into %25E4.
    EXPECT_EQ(page->urlString, quv::test::refusingAddress("/ctd/open?a=%E4%B8%AD&terminal=ios"));
    EXPECT_TRUE(page->notNeedEnCodeUrl);
    EXPECT_TRUE(backend.requests().empty());
}

}  // namespace
