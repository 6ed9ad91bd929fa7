// PC sign-in and app authorisation on the older request road.
#include <gtest/gtest.h>

#include "data/TrustedOrigins.h"
#include "platform/foundation/Bundle.h"
#include "session/LoginReqService.h"
#include "session/UserInfoQuery.h"
#include "tests/session/SessionFixture.h"
#include "tests/support/Waiting.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;

namespace {

struct HeardSignIn {
    int replies = 0, failures = 0;
    json reply;
    std::string text;
    int64_t code = 0;
    bool ended() const { return replies + failures > 0; }
};

}  // namespace

class PcSignIn : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        delegate = std::make_shared<RequestDelegate>();
        delegate->registerCallback("pcLoginDone:", [this](const json& reply) {
            ++heard.replies;
            heard.reply = reply;
        });
    }
    BaseRequest::Failure failure() {
        return [this](const std::string& text, int64_t code) {
            ++heard.failures;
            heard.text = text;
            heard.code = code;
        };
    }
    std::shared_ptr<RequestDelegate> delegate;
    HeardSignIn heard;
};

TEST_F(PcSignIn, AnAddressOnTheDeploymentsServerIsOpenedAndItsReplyGoesToTheDelegate) {
    backend.on(
        Route{"/pc/confirm"},
        Reply{.contentType = "text/html", .body = json{{"state", 1}, {"msg", "已登录"}}.dump(), .untransformed = true});
    const std::string url = backend.baseUrl() + "/pc/confirm?token=abc";
    ASSERT_TRUE(LoginReqService::isOwnServerAddress(url));
    LoginReqService::sharedLoginReqService()->requestForPcLoginWithUrl(url, delegate, "pcLoginDone:", failure());
    ASSERT_TRUE(WAIT_FOR(heard.ended()));
    EXPECT_EQ(heard.replies, 1);
    EXPECT_EQ(heard.reply["msg"], "已登录");
    auto requests = backend.requestsFor(Route{"/pc/confirm"});
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
}

TEST_F(PcSignIn, AnyOtherAddressIsRefusedLikeAMissingOneAndNothingIsSent) {
    const std::string base = backend.baseUrl();  // http://127.0.0.1:<port>
    const std::string hostPort = base.substr(std::string("http://").size());
    const std::vector<std::string> refused = {
        "",
        "http://evil.example/pc/confirm",
        "https://" + hostPort + "/pc/confirm",              // another scheme
        "http://127.0.0.1:1/pc/confirm",                    // another port
        "http://" + hostPort + "@evil.example/pc/confirm",  // the server's name as a user part
        "http://" + hostPort + "\\@evil.example/",
        "ftp://" + hostPort + "/pc/confirm",
        "javascript:alert(1)",
        "//" + hostPort + "/pc/confirm",
        base + " /pc/confirm",
    };
    for (const auto& url : refused) {
        SCOPED_TRACE(url);
        heard = HeardSignIn{};
        LoginReqService::sharedLoginReqService()->requestForPcLoginWithUrl(url, delegate, "pcLoginDone:", failure());
        EXPECT_EQ(heard.failures, 1);
        EXPECT_EQ(heard.text, "请提供URL");
        EXPECT_EQ(heard.code, 5);
        EXPECT_EQ(heard.replies, 0);
    }
    WAIT_FOR(nothingUnderWay());
    EXPECT_TRUE(backend.requests().empty());
    // The server's own address in other spellings is still its own.
    EXPECT_TRUE(LoginReqService::isOwnServerAddress("HTTP://" + hostPort + "/x"));
    EXPECT_TRUE(LoginReqService::isOwnServerAddress(base));
}

TEST_F(PcSignIn, ADelegateWithoutTheNamedMethodGetsNothingAndNothingIsSent) {
    const std::string url = backend.baseUrl() + "/pc/confirm";
    LoginReqService::sharedLoginReqService()->requestForPcLoginWithUrl(url, delegate, "noSuchMethod:", failure());
    LoginReqService::sharedLoginReqService()->requestForPcLoginWithUrl("", delegate, "noSuchMethod:", failure());
    LoginReqService::sharedLoginReqService()->requestFor3rdAuthWithAppId(std::string("app"), delegate,
                                                                         "noSuchMethod:", failure());
    WAIT_FOR(nothingUnderWay());
    EXPECT_FALSE(heard.ended());
    EXPECT_TRUE(backend.requests().empty());
}

TEST_F(PcSignIn, AppAuthorisationSendsTheAppIdWithTheCommonParameters) {
    auto route = Route{DataConfig::GET_BASE_PATH() + "/modules"};
    backend.on(route, Reply{.body = json{{"state", 1}, {"token", "T"}}.dump(), .untransformed = true});
    login({roleJson(11, 2, 101)});
    for (const std::optional<std::string>& appId :
         {std::optional<std::string>("app-7"), std::optional<std::string>()}) {
        heard = HeardSignIn{};
        backend.clearRequests();
        LoginReqService::sharedLoginReqService()->requestFor3rdAuthWithAppId(appId, delegate,
                                                                             "pcLoginDone:", failure());
        ASSERT_TRUE(WAIT_FOR(heard.ended()));
        EXPECT_EQ(heard.reply["token"], "T");
        auto requests = backend.requestsFor(route);
        ASSERT_EQ(requests.size(), 1u);
        auto query = [&](const std::string& key) {
            auto found = requests[0].query.find(key);
            return found == requests[0].query.end() ? std::string("<absent>") : found->second;
        };
        EXPECT_EQ(query("id"), appId.value_or(""));
        EXPECT_EQ(query("cmd"), "10084");
        EXPECT_EQ(query("userId"), "11");
        EXPECT_EQ(query("session"), "S-1");
    }
}

TEST_F(PcSignIn, TheProductWebSiteIsTrustedForPcSignInOnlyNeverForTheIdentityQueryOrTheBridge) {
    json settings = platform::Bundle::main().infoValue("QuvSettings");
    settings[LoginReqService::kProductWebSiteSetting] = "HTTP://Site.Example.Test:8080/";
    platform::Bundle::main().overrideInfo("QuvSettings", settings);
    EXPECT_EQ(LoginReqService::productWebSiteAddress(), "http://site.example.test:8080/");
    struct Case {
        std::string url;
        bool pcSignIn;
    } cases[] = {
        {.url = "http://site.example.test:8080/scantologin.do?u=1", .pcSignIn = true},
        {.url = "http://SITE.example.test:8080/commit", .pcSignIn = true},
        {.url = backend.baseUrl() + "/commit", .pcSignIn = true},
        {.url = "https://site.example.test:8080/commit", .pcSignIn = false},
        {.url = "http://site.example.test/commit", .pcSignIn = false},
        {.url = "http://site.example.test:8080@evil.example/commit", .pcSignIn = false},
        {.url = "http://evil.example/site.example.test:8080/", .pcSignIn = false},
        {.url = "http://sub.site.example.test:8080/commit", .pcSignIn = false},
        {.url = "ftp://site.example.test:8080/", .pcSignIn = false},
        {.url = "", .pcSignIn = false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(LoginReqService::isPcSignInAddress(c.url), c.pcSignIn);
    }
    // The web site never joins the allow list of the identity query and the bridge.
    const std::string page = "http://site.example.test:8080/page";
    EXPECT_FALSE(TrustedOrigins::isTrusted(page));
    EXPECT_FALSE(LoginReqService::isOwnServerAddress(page));
    EXPECT_EQ(UserInfoQuery::appendToURL(page), page);
    // Without the setting only our own servers remain.
    settings.erase(LoginReqService::kProductWebSiteSetting);
    platform::Bundle::main().overrideInfo("QuvSettings", settings);
    EXPECT_FALSE(LoginReqService::isPcSignInAddress("http://site.example.test:8080/commit"));
    EXPECT_TRUE(LoginReqService::isPcSignInAddress(backend.baseUrl() + "/commit"));
}
