// The data that the page bridge and the browser read: the learning-app
// detail by provider id, the white names, the back end's page addresses,
// the expert topic and the points task, through the loopback back end.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "circles/ExpertTopicModels.h"
#include "core-session/RoleFence.h"
#include "data/DataDefault.h"
#include "data/HttpTransport.h"
#include "data/RootModel.h"
#include "data/TrustedOrigins.h"
#include "desk/MainIndexModuleData.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/SharedInstances.h"
#include "points/CentModuleData.h"
#include "session/UserInfoQuery.h"
#include "session/UserModuleData.h"
#include "study/CPModuleData.h"
#include "tests/support/RoadFixture.h"
#include "tests/support/Waiting.h"

namespace quv::test {
namespace {

using nlohmann::json;

// Each test starts with a signed-in role and the fixture's scripted back end. Tests set the
// replies first, then make the call, then read back the request bodies the back end recorded.
class BridgeData : public RoadTest {
protected:
    // The base set-up runs before signIn because the signing in builds on the fixture. The role it
    // returns is the baseline whose ids (role 7001, school 3001, class 4001) turn up in the
    // expected addresses and bodies.
    void SetUp() override {
        RoadTest::SetUp();
        role = signIn();
    }
    // The bodies the back end received for a command, in order.
    std::vector<json> bodiesFor(const std::string& module, int64_t cmd) const {
        std::vector<json> bodies;
        // A request without a JSON body is kept as a null entry, so the size of the result is
        // still the number of requests and an index still matches the order of arrival.
        for (const auto& request : backend.requestsFor(commandRoute(module, cmd)))
            bodies.push_back(request.json ? *request.json : json());
        return bodies;
    }
    // The white-name request answers with the items.
    void replyWhiteNames(const json& items) {
        // The items stand at the top level of the envelope, beside its own fields, not inside a
        // nested data object.
        json body = envelope(1, "ok", CPModuleData::kWhiteNamesCmd);
        body["items"] = items;
        reply(DataConfig::GET_CP_MODULE(), CPModuleData::kWhiteNamesCmd, body);
    }
    // Read-only and shared with the signed-in state. A test that needs another role copies it,
    // changes the copy and makes that the current role, so the baseline values stay comparable.
    std::shared_ptr<const RoleModel> role;
};

// One reply and what must come of it. An empty described selects the failure checks, so a case
// fills either described or the pair of failText and failCode.
struct DetailCase {
    const char* name;
    json reply;             // the members of a successful reply; null: the envelope fails
    std::string described;  // the app as the success block got it; "" for a failure
    std::string failText;
    int64_t failCode = 0;
};

TEST_F(BridgeData, TheAppDetailByProviderIdKeepsTheAskedIdAndTheServersScheme) {
    // In the first case the reply carries id 77 and appId "someone-else", yet the expected app has
    // id 0 and the asked "app-9": neither id is taken from the server. The second case is a
    // successful envelope without a type, which still fails, with code 5 and a text that is not in
    // the reply. The third passes on the server's own code 3 and text.
    const DetailCase cases[] = {
        {.name = "the app at the top of the reply",
         .reply = {{"id", 77},
                   {"appId", "someone-else"},
                   {"name", "口算"},
                   {"type", 4},
                   {"pakagename", "kousuan://"},
                   {"status", 0},
                   {"experienceType", 1},
                   {"price", 0},
                   {"users", 2},
                   {"pageViewsCount", 3},
                   {"isPay", 1},
                   {"isExperience", true}},
         .described = R"({"appId":"app-9","canSelected":false,"cxperienceUrl":"","direction":"",)"
                      R"("experienceType":1,"feedback":"","id":0,"isExperience":true,"isPay":1,"isSelected":false,)"
                      R"("name":"口算","orderNum":"","original":"","pageViewsCount":3,"pakagename":"kousuan://",)"
                      R"("price":0.0,"provider":"","screenshots":[],"serviceTel":"","status":0,"thumb":"","type":4,)"
                      R"("url":"","users":2,"version":""})"},
        {.name = "a reply without the app's kind",
         .reply = {{"name", "口算"}},
         .failText = "数据加载失败",
         .failCode = 5},
        {.name = "the server refuses", .reply = nullptr, .failText = "应用不存在", .failCode = 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The check for exactly one body further down counts this case's request alone, so what
        // earlier cases sent has to go first.
        backend.clearRequests();
        if (c.reply.is_null()) {
            backend.on(commandRoute(DataConfig::GET_CP_MODULE(), CPModuleData::kAppDetailCmd),
                       Reply{.body = envelope(3, "应用不存在", CPModuleData::kAppDetailCmd).dump()});
        } else {
            json body = envelope(1, "ok", CPModuleData::kAppDetailCmd);
            // update merges the case's members into the top level of the envelope; where both have
            // a key, the case's value wins.
            body.update(c.reply);
            backend.on(commandRoute(DataConfig::GET_CP_MODULE(), CPModuleData::kAppDetailCmd),
                       Reply{.body = body.dump()});
        }
        auto heard = Outcome<std::shared_ptr<CPModel>>::make();
        CPModuleData::requestCPAppDetailByAppId("app-9", heard->start(), heard->success(), heard->failure());
        // The outcome is filled when the reply arrives, so nothing in it may be read before this
        // wait. ASSERT ends the test here, since the checks below would otherwise read an
        // unfinished outcome.
        ASSERT_TRUE(waitFor(*heard));
        EXPECT_EQ(heard->starts, 1);
        if (c.described.empty()) {
            EXPECT_EQ(heard->failures, 1);
            EXPECT_EQ(heard->text, c.failText);
            EXPECT_EQ(heard->code, c.failCode);
        } else {
            ASSERT_EQ(heard->successes, 1);
            // The envelope's time stands beside the app's fields and reads as the app's date.
            json described = heard->value->toDictionary();
            EXPECT_TRUE(described.contains("dt"));
            // The value of dt comes from the envelope and not from the case, so only its presence
            // is checked and it is taken out before the exact comparison.
            described.erase("dt");
            // The comparison is of the whole text: nlohmann's json sorts object keys, so the order
            // is stable, but a field added to or removed from toDictionary changes it, as does a
            // number's kind (price is sent as 0 and written as 0.0).
            EXPECT_EQ(described.dump(), c.described);
            EXPECT_EQ(heard->value->cpId, 0);
            // The scheme is what the reply sent under the key "pakagename", spelled that way on
            // the wire.
            EXPECT_EQ(heard->value->urlScheme, "kousuan://");
        }
        const auto bodies = bodiesFor(DataConfig::GET_CP_MODULE(), CPModuleData::kAppDetailCmd);
        ASSERT_EQ(bodies.size(), 1u);
        // The asked provider id travels as the string member "id" of the request.
        EXPECT_EQ(bodies[0]["id"], "app-9");
        EXPECT_EQ(bodies[0]["cmd"], CPModuleData::kAppDetailCmd);
    }
}

// This runs without the fixture: the names are set directly through the setter and no request is
// involved.
TEST(LearningAppWhiteNames, OnlyANamedAppIsLeftAlone) {
    struct Case {
        const char* name;
        json names;  // null: never set
        // Pairs of app id and the expected answer. True means the app may be injected, so being
        // named is what turns the answer to false.
        std::vector<std::pair<int64_t, bool>> answers;
    };
    // An entry needs a value to count: {"12": null} leaves app 12 injectable. An array holding
    // "12" names nobody, as only an object's keys are looked at.
    const Case cases[] = {
        {.name = "never asked", .names = nullptr, .answers = {{0, true}, {12, true}, {-1, true}}},
        {.name = "one name", .names = {{"12", "口算"}}, .answers = {{12, false}, {13, true}, {0, true}}},
        {.name = "a name without value", .names = {{"12", nullptr}}, .answers = {{12, true}}},
        {.name = "not an object", .names = json::array({"12"}), .answers = {{12, true}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The names live in shared state that outlasts a loop round. Without the reset, the name
        // for 12 from one case could decide the answer in the next.
        platform::SharedInstances::resetAll();
        // For the null case the setter is not called at all, so the case covers the state before
        // any names exist and not a null handed to the setter.
        if (!c.names.is_null()) CPModuleData::setCpInjectedWhiteNames(c.names);
        for (const auto& [cpId, injected] : c.answers) {
            EXPECT_EQ(CPModuleData::canInjectedWithCpId(cpId), injected) << cpId;
        }
    }
}

// The white names come from the signed-in role's replies: they add and
// replace, belong to that role only, and a reply that comes back after the
// role changed is dropped.
TEST_F(BridgeData, WhiteNamesAreTheSignedInRolesOwn) {
    const Route route = commandRoute(DataConfig::GET_CP_MODULE(), CPModuleData::kWhiteNamesCmd);
    // This request takes no start block, only success and failure. The outcome is returned at
    // once, so the caller can change things while the request is under way.
    auto ask = [] {
        auto heard = Outcome<json>::make();
        CPModuleData::requestCpInjectedWhiteNamesWithSuccess(heard->success(), heard->failure());
        return heard;
    };
    struct Step {
        const char* name;
        json items;
        json names;  // the white names after the reply
        std::vector<std::pair<int64_t, bool>> answers;
    };
    // The steps build on each other and must run in this order. In the first, app 12 comes twice
    // and ends as the later name, the entry without cpId lands under "0" and the plain string is
    // skipped. In the second, the null cpName of app 13 is stored as "", and that still counts as
    // named, unlike a null value given straight to the setter.
    const Step steps[] = {
        {.name = "the later of two names of one app wins; an app without id is 0",
         .items = json::array({{{"cpId", 12}, {"cpName", "口算"}},
                               {{"cpId", 12}, {"cpName", "口算乐园"}},
                               {{"cpName", "无编号"}},
                               "not an app"}),
         .names = {{"0", "无编号"}, {"12", "口算乐园"}},
         .answers = {{12, false}, {0, false}, {13, true}}},
        {.name = "a later reply adds without removing",
         .items = json::array({{{"cpId", 13}, {"cpName", nullptr}}}),
         .names = {{"0", "无编号"}, {"12", "口算乐园"}, {"13", ""}},
         .answers = {{12, false}, {13, false}, {14, true}}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        replyWhiteNames(step.items);
        auto heard = ask();
        ASSERT_TRUE(waitFor(*heard));
        ASSERT_EQ(heard->successes, 1) << heard->text;
        // The success block gets the merged set, not just this reply's names: after the second
        // step it holds 0, 12 and 13 although only 13 was sent.
        EXPECT_EQ(heard->value, step.names);
        for (const auto& [cpId, injected] : step.answers)
            EXPECT_EQ(CPModuleData::canInjectedWithCpId(cpId), injected) << cpId;
    }
    const auto bodies = bodiesFor(DataConfig::GET_CP_MODULE(), CPModuleData::kWhiteNamesCmd);
    // Requests are not cleared between the steps, so there is one body for each. The wait for a
    // third request below relies on this count.
    ASSERT_EQ(bodies.size(), 2u);
    EXPECT_EQ(bodies[0]["cmd"], CPModuleData::kWhiteNamesCmd);
    EXPECT_EQ(bodies[0]["userId"], role->roleId);

    // Another role starts without white names.
    auto other = std::make_shared<RoleModel>(*role);
    other->roleId = 7002;
    // The role is swapped inside RoleFence::change, which marks the border between one role's
    // requests and the next one's.
    RoleFence::change([&] { QuvGlobal::sharedQuvGlobal()->setCurrentRole(other); });
    EXPECT_TRUE(CPModuleData::canInjectedWithCpId(12));

    // A reply for the role before a change does not reach the next role.
    replyWhiteNames(json::array({{{"cpId", 14}, {"cpName", "英语"}}}));
    // Holding the route keeps the reply back, so the role can change while the request is still
    // open.
    Hold held = backend.hold(route);
    auto late = ask();
    // The third request, after the two steps, is the late one. It must have reached the back end
    // under role 7002 before the role changes, or the reply would not belong to the earlier role.
    ASSERT_TRUE(WAIT_FOR(backend.requestsFor(route).size() == 3));
    RoleFence::change([&] { QuvGlobal::sharedQuvGlobal()->setCurrentRole(std::make_shared<RoleModel>(*role)); });
    held.release();
    ASSERT_TRUE(waitFor(*late));
    EXPECT_EQ(late->failures, 1);
    // The dropped reply is reported as a failure with code 5, although the back end answered with
    // a successful envelope. The caller still hears an end to its request.
    EXPECT_EQ(late->code, 5);
    EXPECT_TRUE(CPModuleData::canInjectedWithCpId(14));
    // The current role has id 7001 again, and 12 was among its names earlier in the test. It is
    // injectable now, so a role's names are gone once it is left and have to be asked for anew.
    EXPECT_TRUE(CPModuleData::canInjectedWithCpId(12));
}

// Signed in, the white names are asked for at once and again at every
// sign-in or change of role.
TEST_F(BridgeData, WhiteNamesAreAskedForWhenARoleSignsIn) {
    // The reply is in place before anything is registered, because the requests in this test are
    // started by the refresh itself and not by a direct call.
    replyWhiteNames(json::array({{{"cpId", 31}, {"cpName", "口算乐园"}}}));
    auto sent = [&] { return bodiesFor(DataConfig::GET_CP_MODULE(), CPModuleData::kWhiteNamesCmd).size(); };
    // SetUp has already signed in, so both the role and the user are cleared to reach the
    // signed-out state.
    QuvGlobal::sharedQuvGlobal()->setCurrentRole(nullptr);
    QuvGlobal::sharedQuvGlobal()->setUserModel(nullptr);
    CPModuleData::registerWhiteNamesRefresh();
    // Runs whatever registering has put on the main loop, so that the zero below is not merely
    // read too early.
    platform::RunLoop::main().runUntilIdle();
    EXPECT_EQ(sent(), 0u) << "nobody signed in";
    signIn();
    platform::NotificationCenter::defaultCenter()->post(notification::kLogin);
    // Waiting for the effect on app 31, not for the request, means the reply has been taken in by
    // the time the count is compared with 1.
    ASSERT_TRUE(WAIT_FOR(!CPModuleData::canInjectedWithCpId(31)));
    EXPECT_EQ(sent(), 1u);
    // Registering again (a second start-up) while signed in asks at once, once.
    CPModuleData::registerWhiteNamesRefresh();
    ASSERT_TRUE(WAIT_FOR(sent() == 2));
    // The count runs on through the whole test: one for the first login, one for registering
    // again, and this login brings it to 3.
    platform::NotificationCenter::defaultCenter()->post(notification::kLogin);
    ASSERT_TRUE(WAIT_FOR(sent() == 3));
}

TEST_F(BridgeData, PageAddressesCarryTheRoleOnlyThroughTheJoiningFunction) {
    const std::string base = DataConfig::GET_BASE_URL();
    EXPECT_EQ(MainIndexModuleData::getOurWebsiteHtmlUrlWithEnum(1),
              base + "/site/growtree/index?isShowGrowTree=0&" + UserInfoQuery::query());
    // The flag is read from the stored defaults when the address is built: the same call gives
    // isShowGrowTree=0 before this line and 1 after it.
    DataDefault::setInteger(1, MainIndexModuleData::kGrowTreeIsShowKey, true);
    EXPECT_EQ(MainIndexModuleData::getOurWebsiteHtmlUrlWithEnum(1),
              base + "/site/growtree/index?isShowGrowTree=1&" + UserInfoQuery::query());
    EXPECT_NE(MainIndexModuleData::getOurWebsiteHtmlUrlWithEnum(1)->find("Session=a-session"), std::string::npos);

    // This page lists its own parameters and does not take the identity query, so no Session
    // appears in it. Both area and areaAbb are filled from the role's areaAbb.
    EXPECT_EQ(MainIndexModuleData::getOurWebsiteHtmlUrlWithEnum(9),
              base +
                  "/mobile/h5/online_customer_service/index.html?userId=7001&schoolId=3001&area=tz&areaAbb=tz"
                  "&accountType=2");
    auto hostile = std::make_shared<RoleModel>(*role);
    // Unescaped, this value would add a second userId to the query and its # would cut off
    // accountType as a fragment. Escaped, & becomes %26, = becomes %3D, the space %20 and # %23,
    // so it stays one value.
    hostile->areaAbb = "tz&userId=1 #";
    QuvGlobal::sharedQuvGlobal()->setCurrentRole(hostile);
    EXPECT_EQ(MainIndexModuleData::getOurWebsiteHtmlUrlWithEnum(9),
              base +
                  "/mobile/h5/online_customer_service/index.html?userId=7001&schoolId=3001"
                  "&area=tz%26userId%3D1%20%23&areaAbb=tz%26userId%3D1%20%23&accountType=2");
    // Numbers outside 1 to 9 and 97 to 99 have no address; 10, 96 and 100 lie right at the edges.
    // The answer is nullopt, not an empty string.
    for (int64_t page : {0, 10, 96, 100, -1})
        EXPECT_EQ(MainIndexModuleData::getOurWebsiteHtmlUrlWithEnum(page), std::nullopt);
}

// Each page number's address as a teacher and as a parent. In the expected
// texts "{base}" is the back end, "{query}" the role's identity query and
// "{partner}" the partner site.
TEST_F(BridgeData, EveryPageNumberHasItsAddressForATeacherAndAParent) {
    struct Case {
        int64_t page;
        std::string teacher;
        std::string parent;  // "" : as for the teacher
    };
    // Only pages 8, 9 and 98 depend on the role type, and not in the same way: a parent is type=3
    // on page 8 but 2 in accountType and roleScope. The area "tz x" and grade "g3&a" must come out
    // as tz%20x and g3%26a.
    const Case cases[] = {
        {.page = 1, .teacher = "{base}/site/growtree/index?isShowGrowTree=0&{query}"},
        {.page = 2, .teacher = "{base}/site/vote/publish?{query}"},
        {.page = 3, .teacher = "{base}/site/meal/index?{query}"},
        {.page = 4, .teacher = "{base}/site/courseschedule/index?{query}"},
        {.page = 5, .teacher = "{base}/site/vote/voteorlog?{query}"},
        {.page = 6, .teacher = "{base}/mobile3/pull/web/science.do?action=jump&{query}"},
        {.page = 7, .teacher = "{base}/mobile3/pull/web/ebill.do?action=index&{query}"},
        {.page = 8,
         .teacher = "{base}/examscore.do?action=index&type=1&objectid=7001&abb=tz%20x",
         .parent = "{base}/examscore.do?action=index&type=3&objectid=7001&abb=tz%20x"},
        {.page = 9,
         .teacher = "{base}/mobile/h5/online_customer_service/index.html?userId=7001&schoolId=3001&area=tz%20x"
                    "&areaAbb=tz%20x&accountType=1",
         .parent = "{base}/mobile/h5/online_customer_service/index.html?userId=7001&schoolId=3001&area=tz%20x"
                   "&areaAbb=tz%20x&accountType=2"},
        {.page = 97, .teacher = "{partner}circle/myCircleListQuvPro.do"},
        {.page = 98,
         .teacher =
             "{partner}webviewH5/km/circle/more-circle.html?cityCode=tz%20x&grades=g3%26a&roleScope=1&quvId=7001",
         .parent =
             "{partner}webviewH5/km/circle/more-circle.html?cityCode=tz%20x&grades=g3%26a&roleScope=2&quvId=7001"},
        {.page = 99, .teacher = "{partner}infomation/quv/index.html"},
    };
    auto filled = [](std::string text) {
        // The values are fetched at each call, so {query} is that of the role current at that
        // moment and the lambda can be used again after a change of role.
        const std::pair<std::string, std::string> parts[] = {{"{base}", DataConfig::GET_BASE_URL()},
                                                             {"{query}", UserInfoQuery::query()},
                                                             {"{partner}", DataConfig::getQojNetHostUrl()}};
        for (const auto& [mark, value] : parts) {
            // The search goes on behind the inserted value, so a mark that happened to occur in a
            // value would not be replaced again and the loop comes to an end.
            for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size()))
                text.replace(at, mark.size(), value);
        }
        return text;
    };
    // The expected texts write the path straight after {partner}, so they hold only if the partner
    // address ends in a slash.
    ASSERT_EQ(DataConfig::getQojNetHostUrl().back(), '/');
    for (int32_t roleType : {1, 2}) {
        auto changed = std::make_shared<RoleModel>(*role);
        changed->roleType = roleType;
        changed->areaAbb = "tz x";
        changed->gradebank = "g3&a";
        QuvGlobal::sharedQuvGlobal()->setCurrentRole(changed);
        // The expected texts are filled with the same UserInfoQuery::query() that the addresses
        // use, so a query stuck on the old role would match on both sides. This checks separately
        // that it follows the role type.
        ASSERT_NE(UserInfoQuery::query().find("RoleType=" + std::to_string(roleType)), std::string::npos);
        for (const auto& c : cases) {
            SCOPED_TRACE("page " + std::to_string(c.page) + " as role type " + std::to_string(roleType));
            // The parent's text counts only for role type 2 and only when the case gives one;
            // otherwise both roles share the teacher's.
            const std::string& expected = roleType == 2 && !c.parent.empty() ? c.parent : c.teacher;
            EXPECT_EQ(MainIndexModuleData::getOurWebsiteHtmlUrlWithEnum(c.page), filled(expected));
        }
    }
    // A free user's more-circles page asks for grade 0 whatever the role's grade.
    auto free = std::make_shared<RoleModel>(*role);
    free->isFreeUser = true;
    QuvGlobal::sharedQuvGlobal()->setCurrentRole(free);
    EXPECT_EQ(MainIndexModuleData::getOurWebsiteHtmlUrlWithEnum(98),
              filled("{partner}webviewH5/km/circle/more-circle.html?cityCode=tz&grades=0&roleScope=2&quvId=7001"));
    // A page off the trusted servers gets no identity query: the session stays home.
    platform::Bundle::setServerOverrideForTesting(std::nullopt);
    // With the override gone, the base address is taken from these settings, and the trusted
    // origins name only a different host. The page keeps its address, but nothing follows the
    // question mark. This stands last because it changes the base address that the checks above
    // depend on.
    platform::Bundle::main().overrideInfo("QuvSettings",
                                          json{{settings::kServerBaseURLs, {{"QuvTarsel", "http://127.0.0.1:18007"}}},
                                               {TrustedOrigins::kSettingKey, {"https://pages.example.test"}}});
    EXPECT_EQ(MainIndexModuleData::getOurWebsiteHtmlUrlWithEnum(3), "http://127.0.0.1:18007/site/meal/index?");
}

struct TopicCase {
    const char* name;
    json reply;
    std::vector<int64_t> topicIds;
};

TEST_F(BridgeData, TheExpertTopicIsOneTopicOrNone) {
    // A missing topic and a topic without id both count as success with an empty list, not as a
    // failure.
    const TopicCase cases[] = {
        {.name = "a topic",
         .reply = {{"dogPanelListItemBean", {{"id", 31}, {"title", "亲子阅读"}, {"expertName", "李老师"}}}},
         .topicIds = {31}},
        {.name = "no topic", .reply = json::object(), .topicIds = {}},
        {.name = "a topic without id", .reply = {{"dogPanelListItemBean", {{"title", "亲子阅读"}}}}, .topicIds = {}},
    };
    // Only size and pullType are set. The other members keep their defaults, which is why type and
    // dt are expected as 0 in the body.
    auto params = std::make_shared<JXQPullProTopicParams>();
    params->size = 10;
    params->pullType = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        backend.clearRequests();
        // The lambda is called on the spot to build this case's body; an empty object merges
        // nothing and leaves the bare envelope.
        reply(DataConfig::GET_JXQ_MODULE(), MainIndexModuleData::kExpertSpecialCmd, [&] {
            json body = envelope(1, "ok", MainIndexModuleData::kExpertSpecialCmd);
            body.update(c.reply);
            return body;
        }());
        auto heard = Outcome<std::vector<std::shared_ptr<JXQProTopicModel>>>::make();
        MainIndexModuleData::requestExpertSpecialWithParameters(params, "s-5", heard->start(), heard->success(),
                                                                heard->failure());
        ASSERT_TRUE(waitFor(*heard));
        ASSERT_EQ(heard->successes, 1);
        std::vector<int64_t> ids;
        for (const auto& topic : heard->value) ids.push_back(topic->topicId);
        EXPECT_EQ(ids, c.topicIds);
        const auto bodies = bodiesFor(DataConfig::GET_JXQ_MODULE(), MainIndexModuleData::kExpertSpecialCmd);
        ASSERT_EQ(bodies.size(), 1u);
        EXPECT_EQ(bodies[0]["subjectId"], "s-5");
        EXPECT_EQ(bodies[0]["size"], 10);
        EXPECT_EQ(bodies[0]["pullType"], 1);
        EXPECT_EQ(bodies[0]["type"], 0);
        EXPECT_EQ(bodies[0]["dt"], 0);
        EXPECT_EQ(bodies[0]["userId"], 7001) << "the common parameters are there";
    }
}

TEST_F(BridgeData, AnExpertTopicWithoutSubjectFailsAndSendsNothing) {
    auto heard = Outcome<std::vector<std::shared_ptr<JXQProTopicModel>>>::make();
    MainIndexModuleData::requestExpertSpecialWithParameters(std::make_shared<JXQPullProTopicParams>(), std::nullopt,
                                                            heard->start(), heard->success(), heard->failure());
    // There is no wait before these checks: start and failure have both run by the time the call
    // returns. The start block is heard even though nothing is sent.
    EXPECT_EQ(heard->starts, 1);
    EXPECT_EQ(heard->failures, 1);
    EXPECT_EQ(heard->code, 101);
    EXPECT_EQ(heard->text, "");
    WAIT_FOR(nothingUnderWay());
    // That nothing was sent can be told only once pending work is over, so the test waits for it
    // to end and passes the transport's barrier before looking at the back end's record.
    HttpTransport::shared()->barrier();
    EXPECT_TRUE(bodiesFor(DataConfig::GET_JXQ_MODULE(), MainIndexModuleData::kExpertSpecialCmd).empty());
}

TEST_F(BridgeData, APointsTaskCarriesItsIdAndTheRolesClass) {
    reply(DataConfig::GET_CENTS_MODULE(), CentModuleData::kSignInNGetCentCmd,
          envelope(1, "ok", CentModuleData::kSignInNGetCentCmd));
    auto task = std::make_shared<CentDailyTaskParams>();
    task->taskId = CentDailyTaskParams::kShareTaskId;
    // A value different from the role's class 4001, so the body shows which of the two was sent.
    task->classId = 999;
    auto heard = Outcome<std::shared_ptr<RootModel>>::make();
    CentModuleData::sharedCentModuleData()->requestSignInNGetCent(task, heard->start(), heard->success(),
                                                                  heard->failure());
    ASSERT_TRUE(waitFor(*heard));
    EXPECT_EQ(heard->successes, 1);
    // Without blocks the report still goes out.
    CentModuleData::sharedCentModuleData()->requestSignInNGetCent(task, nullptr, nullptr, nullptr);
    // The second report has no blocks to wait on, so its arrival at the back end is the sign that
    // it went out.
    ASSERT_TRUE(
        backend.waitForRequests(commandRoute(DataConfig::GET_CENTS_MODULE(), CentModuleData::kSignInNGetCentCmd), 2));
    // Both reports are checked alike: the one without blocks carries the same task id and class as
    // the first.
    for (const auto& body : bodiesFor(DataConfig::GET_CENTS_MODULE(), CentModuleData::kSignInNGetCentCmd)) {
        EXPECT_EQ(body["taskId"], 901);
        EXPECT_EQ(body["classId"], 4001) << "the role's class replaces the task's";
        EXPECT_EQ(body["cmd"], CentModuleData::kSignInNGetCentCmd);
    }
}

}  // namespace
}  // namespace quv::test
