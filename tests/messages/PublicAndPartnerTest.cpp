// The public-account requests (10018, 10019) against the message server,
// the partner site's messages in their one edition, and the push payload.
#include "data/DataConfig.h"
#include "data/DataDefault.h"
#include "data/Edition.h"
#include "data/Model.h"
#include "helpers/RedNotifyManager.h"
#include "messages/MessageReqService.h"
#include "messages/MessageRequestModels.h"
#include "tests/messages/MessageRoadFixture.h"
#include "tests/support/Waiting.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;
using std::chrono::seconds;

class PublicAccounts : public MessageRoadTest {};

TEST_F(PublicAccounts, MessageListAndRecentAccountsSendTheirFieldsAndParse) {
    server.setList(MsgModuleData::kPublicMsgListCommand,
                   json::parse(R"J([{"id": 81, "title": "开学通知", "content": "九月一日", "dt": 1700000000000,
                                    "image": {"thumb": "http://127.0.0.1:1/t.jpg", "original": "http://127.0.0.1:1/o.jpg"},
                                    "url": "javascript:alert(document.cookie)"},
                                   {"id": "82", "title": "第二条"}])J"));
    server.setList(MsgModuleData::kRecentPublicListCommand,
                   json::parse(R"J([{"accountId": 600, "name": "校园号", "unReadCount": 3,
                                    "latestMsg": {"msgId": 90, "content": "最新", "dt": 1700000000000, "sendType": 6}}])J"));
    PublicMsgParams list;
    list.publicAccountId = 600;
    list.size = 10;
    RecentPublicAccountParams recent;
    recent.publicAccountId = 600;
    recent.pageIndex = 2;
    recent.size = 20;

    struct Case {
        const char* name;
        std::function<void(std::vector<std::string>&)> send;
        Route route;
        json fields;
        std::vector<std::string> parsed;
    };
    const std::vector<Case> cases = {
        {.name = "messages without a date",
         .send =
             [&](std::vector<std::string>& heard) {
                 MsgModuleData::requestPublicMsgList(
                     list, [&heard] { heard.push_back("start"); },
                     [&heard](const std::vector<std::shared_ptr<PublicMsgModel>>& models) {
                         for (const auto& m : models) {
                             heard.push_back(std::to_string(m->msgId) + ":" + m->title.value_or("") + ":" +
                                             (m->image ? m->image->thumb : "-") + ":" + m->url.value_or("-"));
                         }
                     },
                     [&heard](const std::string& text, int64_t) { heard.push_back("failure:" + text); });
             },
         .route = MessageServer::publicListRoute(),
         .fields = {{"publicAccountId", 600}, {"size", 10}, {"dt", 0}},
         .parsed = {"start", "81:开学通知:http://127.0.0.1:1/t.jpg:javascript:alert(document.cookie)",
                    "82:第二条:-:-"}},
        {.name = "recent accounts",
         .send =
             [&](std::vector<std::string>& heard) {
                 MsgModuleData::requestRecentPublicList(
                     recent, nullptr,
                     [&heard](const std::vector<std::shared_ptr<RecentPublicAccountModel>>& models) {
                         for (const auto& m : models) {
                             heard.push_back(std::to_string(m->accountId) + ":" + m->name.value_or("") + ":" +
                                             std::to_string(m->unReadCount) + ":" +
                                             (m->latestMsg ? m->latestMsg->msgId : "-"));
                         }
                     },
                     [&heard](const std::string& text, int64_t) { heard.push_back("failure:" + text); });
             },
         .route = MessageServer::recentPublicRoute(),
         .fields = {{"publicAccountId", 600}, {"pageIndex", 2}, {"size", 20}},
         .parsed = {"600:校园号:3:90"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> heard;
        c.send(heard);
        ASSERT_TRUE(WAIT_FOR(heard.size() >= c.parsed.size()));
        EXPECT_EQ(heard, c.parsed);
        auto requests = backend.requestsFor(c.route);
        ASSERT_EQ(requests.size(), 1u);
        for (const auto& [key, value] : c.fields.items()) EXPECT_EQ((*requests[0].json)[key], value) << key;
        // The public-account module is the base path itself in this edition.
        EXPECT_EQ(requests[0].path, commandPath(DataConfig::GET_PUBLIC_MODULE(), requests[0].cmd.value_or(0)));
    }

    // With a date, in ms; no "items" is an empty list.
    list.dt = platform::Date::fromMillis(1'700'000'123'456);
    server.replyNext(MsgModuleData::kPublicMsgListCommand, json::object());
    std::optional<size_t> size;
    MsgModuleData::requestPublicMsgList(
        list, nullptr, [&](const std::vector<std::shared_ptr<PublicMsgModel>>& models) { size = models.size(); },
        nullptr);
    ASSERT_TRUE(WAIT_FOR(size.has_value()));
    EXPECT_EQ(size, 0u);
    EXPECT_EQ((*backend.requestsFor(MessageServer::publicListRoute()).back().json)["dt"], 1'700'000'123'456);
}

TEST_F(PublicAccounts, PushPayloadMapsItsKeys) {
    auto payload = modelFromDictionary<PushPayloadModel>(json::parse(
        R"J({"id": "p-1", "content": "新消息", "type": 1, "subtype": 212, "userId": 7001, "userType": 2,
            "aps": {"alert": "您有一条新消息", "badge": 3, "sound": "default"}})J"));
    ASSERT_TRUE(payload);
    EXPECT_EQ(payload->pushId, "p-1");
    EXPECT_EQ(payload->subtype, 212);
    EXPECT_EQ(payload->userId, 7001);
    ASSERT_TRUE(payload->aps);
    EXPECT_EQ(payload->aps->alert, "您有一条新消息");
    EXPECT_EQ(payload->aps->badge, 3);
    EXPECT_EQ(payload->aps->sound, "default");
}

class PartnerMessages : public MessageRoadTest {
protected:
    void SetUp() override {
        MessageRoadTest::SetUp();
        platform::Bundle::main().overrideInfo("CFBundleName", edition::kKesmar);
        json settings = platform::Bundle::main().infoValue(platform::Bundle::kSettingsKey);
        settings[settings::kPartnerShareHostURL] = backend.baseUrl() + "/qoj/messages";
        platform::Bundle::main().overrideInfo(platform::Bundle::kSettingsKey, settings);
        switchToRoleWithDatabase(kRoleA, chatType::kParent);
        unread = 0;
        platform::NotificationCenter::defaultCenter()->addObserver(
            this, MessageReqService::kUnreadNotification, [this](const platform::Notification& n) {
                if (auto* value = std::any_cast<bool>(&n.object); value && *value) ++unread;
            });
    }
    void reply(const json& body) { backend.on("/qoj/messages", Reply{.body = body.dump(), .untransformed = true}); }
    size_t asked() { return backend.requestsFor("/qoj/messages").size(); }

    int unread = 0;
};

TEST_F(PartnerMessages, TheTimerAsksAtOnceAndEveryTenSecondsAndKeepsWhatComes) {
    reply(json::parse(R"J({"items": [{"msgId": 1, "title": "话题", "url": "http://127.0.0.1:1/t/1", "dt": 1700000000000,
                                     "isReaded": 0},
                                    {"msgId": "2", "title": "已读", "dt": 1700000001000, "isReaded": 1}],
                          "pushTime": 1700000005000})J"));
    MessageReqService::sharedMessageReqService()->getQojMessagesByTimer();
    ASSERT_TRUE(WAIT_FOR(unread == 1));
    EXPECT_EQ(asked(), 1u);
    EXPECT_EQ(count("QojMessageTable"), 2);
    EXPECT_EQ(count("QojMessageTable", SqlStatement("isReaded = 0 and url = ?", {"http://127.0.0.1:1/t/1"})), 1);
    EXPECT_TRUE(DataDefault::boolForKey(MessageReqService::kPullMessageKey, true));
    EXPECT_EQ(DataDefault::integerForKey(MessageReqService::kPushTimeKey, true), 1'700'000'005'000);
    // The red dot's flags change on their own queue.
    EXPECT_TRUE(
        WAIT_FOR(RedNotifyManager::sharedRedNotifyManager()->isShowRedWithAreaKey(RedNotifyManager::kFocusKey)));
    auto body = backend.requestsFor("/qoj/messages").at(0);
    EXPECT_EQ(body.method, "GET");

    // Ten seconds later again: the same items stay two rows; the same push time raises nothing.
    DataDefault::setBool(false, MessageReqService::kPullMessageKey, true);
    clock.advance(seconds(10));
    ASSERT_TRUE(WAIT_FOR(unread == 2));
    EXPECT_EQ(asked(), 2u);
    EXPECT_EQ(count("QojMessageTable"), 2);
    EXPECT_FALSE(DataDefault::boolForKey(MessageReqService::kPullMessageKey, true));
}

TEST_F(PartnerMessages, OnlyAPushTimeADateCanHoldIsKept) {
    struct Case {
        const char* name;
        json pushTime;
        int64_t kept;
    };
    const std::vector<Case> cases = {
        {.name = "newer", .pushTime = 1'700'000'009'000LL, .kept = 1'700'000'009'000LL},
        {.name = "beyond every date", .pushTime = 1e19, .kept = 1'700'000'009'000LL},
        {.name = "largest unsigned", .pushTime = json(18446744073709551615ULL), .kept = 1'700'000'009'000LL},
        {.name = "negative", .pushTime = -5, .kept = 1'700'000'009'000LL},
        {.name = "just past the far future", .pushTime = 64'092'211'200'001LL, .kept = 1'700'000'009'000LL},
        {.name = "text", .pushTime = "1800000000000", .kept = 1'700'000'009'000LL},
        {.name = "newer again", .pushTime = 1'700'000'010'000LL, .kept = 1'700'000'010'000LL},
    };
    // Each answer carries one unread item, whose signal says it was read.
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        reply({{"items", {{{"msgId", c.name}, {"dt", 1700000000000}, {"isReaded", 0}}}}, {"pushTime", c.pushTime}});
        if (i == 0) {
            MessageReqService::sharedMessageReqService()->getQojMessagesByTimer();
        } else {
            clock.advance(seconds(10));
        }
        ASSERT_TRUE(WAIT_FOR(unread == static_cast<int>(i + 1)));
        EXPECT_EQ(DataDefault::integerForKey(MessageReqService::kPushTimeKey, true), c.kept);
    }
}

TEST_F(PartnerMessages, AReplyAfterARoleChangeLandsNowhere) {
    // Each role's request gets an item named after the role that asked.
    backend.onRequest("/qoj/messages", [](const RecordedRequest& request) {
        auto asker = request.query.find("userId");
        std::string id = asker == request.query.end() ? "?" : asker->second;
        json body = {{"items", {{{"msgId", "for-" + id}, {"dt", 1700000000000}, {"isReaded", 0}}}},
                     {"pushTime", 1700000005000}};
        return Reply{.body = body.dump(), .untransformed = true};
    });
    Hold hold = backend.hold("/qoj/messages");
    MessageReqService::sharedMessageReqService()->getQojMessagesByTimer();
    ASSERT_TRUE(WAIT_FOR(asked() == 1));
    signInAs(kRoleB, chatType::kTeacher);
    hold.release();
    // The next tick asks for role B; its answer comes after the released one.
    clock.advance(seconds(10));
    ASSERT_TRUE(WAIT_FOR(unread == 1));
    EXPECT_EQ(asked(), 2u);
    EXPECT_EQ(count("QojMessageTable"), 1);
    EXPECT_EQ(count("QojMessageTable", SqlStatement("msgId = ?", {"for-7002"})), 1);
    signInAs(kRoleA, chatType::kParent);
    EXPECT_EQ(count("QojMessageTable"), 0);
    EXPECT_FALSE(DataDefault::boolForKey(MessageReqService::kPullMessageKey, true));
}

TEST_F(PartnerMessages, OtherEditionsStartNoTimer) {
    platform::Bundle::main().overrideInfo("CFBundleName", edition::kTarsel);
    MessageReqService::sharedMessageReqService()->getQojMessagesByTimer();
    WAIT_FOR(nothingUnderWay());
    EXPECT_EQ(MessageReqService::sharedMessageReqService()->timer(), nullptr);
    EXPECT_EQ(asked(), 0u);
}
