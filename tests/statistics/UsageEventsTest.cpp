// Usage events as the back end receives them: which editions send which
// events, the keys and values of each event, the channels, the network kind,
// the active period measured on the virtual clock, and events reported at
// the same moment from many threads.
#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <set>
#include <thread>

#include "data/Edition.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Application.h"
#include "statistics/StatisticsService.h"
#include "tests/support/RoadFixture.h"
#include "tests/support/Waiting.h"

namespace quv::test {
namespace {

using nlohmann::json;

class UsageEvents : public RoadTest {
protected:
    void SetUp() override {
        RoadTest::SetUp();
        device = std::make_shared<platform::FixedDevice>(
            platform::DeviceFacts{.systemVersion = "9.3.5", .machineIdentifier = "iPhone7,1", .dataNetworkType = 2});
        platform::Device::setProviderForTesting(device);
    }

    // Runs as the edition, whose base-data module answers events as the
    // server does.
    void useEdition(const char* name) {
        runAs(name);
        backend.on(eventRoute(), Reply{.contentType = "text/plain", .body = R"({"state":1})", .untransformed = true});
    }

    static Route eventRoute() {
        return commandRoute(DataConfig::GET_BASIC_MODULE(), StatisticsService::kUsageEventCmd);
    }
    static std::shared_ptr<StatisticsService> service() { return StatisticsService::sharedStatisticsService(); }

    // Reads the two channels from the information list.
    static void channels(const json& channelType, const json& downloadChannel) {
        platform::Bundle::main().overrideInfo(StatisticsService::kChannelTypeKey, channelType);
        platform::Bundle::main().overrideInfo(StatisticsService::kDownloadChannelKey, downloadChannel);
        service()->setSystemChannel();
    }

    // The event bodies received so far, by event code.
    std::multimap<std::string, json> received() const {
        std::multimap<std::string, json> bodies;
        for (const auto& request : backend.requestsFor(eventRoute())) {
            if (request.json) bodies.emplace(request.json->value("modCode", ""), *request.json);
        }
        return bodies;
    }

    // Waits for `count` events, then lets every queued task and reply run,
    // so that an event that should not have left would have arrived too.
    bool receivedAfterDrain(size_t count) {
        WAIT_FOR(nothingUnderWay());
        bool arrived = count == 0 || backend.waitForRequests(eventRoute(), count, std::chrono::seconds(60));
        WAIT_FOR(nothingUnderWay());
        return arrived;
    }

    std::shared_ptr<platform::FixedDevice> device;
};

// One event method and what its event holds wherever it is sent.
struct EventCase {
    const char* method;
    std::function<void(StatisticsService&)> report;
    const char* code;
    bool partner = false;  // "QojNet" instead of the brand
    int64_t modType = 1;
    const char* tid = "";
    int64_t eventType = 1;
    // Set when the event replaces the default "extValue" / "extValue2".
    std::optional<std::string> extValue;
    std::optional<std::string> extValue2;
    bool neverPosted = false;  // names a callback the service does not answer
};

const std::vector<EventCase>& allEvents() {
    using S = StatisticsService;
    static const std::vector<EventCase> events = {
        {.method = "openOmbrelApp",
         .report = [](S& s) { s.openOmbrelApp(); },
         .code = "circle_app_ombrel",
         .partner = true,
         .modType = 3,
         .tid = "103"},
        {.method = "openOmbrelWebApp",
         .report = [](S& s) { s.openOmbrelWebApp(); },
         .code = "circle_h5_ombrel",
         .partner = true,
         .modType = 3,
         .tid = "103"},
        {.method = "messageAppOmbrel",
         .report = [](S& s) { s.messageAppOmbrel(); },
         .code = "message_app_ombrel",
         .partner = true,
         .modType = 3,
         .tid = "103"},
        {.method = "messageH5Ombrel",
         .report = [](S& s) { s.messageH5Ombrel(); },
         .code = "message_h5_ombrel",
         .partner = true,
         .modType = 3,
         .tid = "103"},
        {.method = "downLoadOmbrel",
         .report = [](S& s) { s.downLoadOmbrel(); },
         .code = "download_ombrel",
         .partner = true,
         .modType = 3,
         .tid = "103",
         .eventType = 2},
        {.method = "moduleAttentionQojNetNewsWithType",
         .report = [](S& s) { s.moduleAttentionQojNetNewsWithType(4); },
         .code = "user_qojnet_without_register",
         .partner = true,
         .modType = 3,
         .tid = "103",
         .extValue = "4"},
        {.method = "studyThirdRecommendationWithCpId",
         .report = [](S& s) { s.studyThirdRecommendationWithCpId(12, 3); },
         .code = "study_third_recommendation_button",
         .modType = 3,
         .tid = "12",
         .eventType = 3},
        {.method = "recommendationWithCpId",
         .report = [](S& s) { s.recommendationWithCpId("cp-5"); },
         .code = "study_third_recommendation",
         .modType = 3,
         .tid = "cp-5"},
        {.method = "thirdAppAdvertisementWithAdvertId",
         .report = [](S& s) { s.thirdAppAdvertisementWithAdvertId("ad-1"); },
         .code = "study_third_advertisement",
         .modType = 5,
         .tid = "ad-1"},
        {.method = "moduleThirdWithBannerId",
         .report = [](S& s) { s.moduleThirdWithBannerId("b-2"); },
         .code = "study_third_module",
         .modType = 3,
         .tid = "b-2"},
        {.method = "firstOpenApp",
         .report = [](S& s) { s.firstOpenApp(); },
         .code = "channel_statistics",
         .modType = 4},
        {.method = "autoUpdateAppPyxlin",
         .report = [](S& s) { s.autoUpdateAppPyxlin(); },
         .code = "aoto_update_app_pyxlin",
         .eventType = 2},
        {.method = "checkUpdateAppPyxlin",
         .report = [](S& s) { s.checkUpdateAppPyxlin(); },
         .code = "check_update_app_pyxlin",
         .eventType = 2},
        {.method = "jumpIntroducePyxlin",
         .report = [](S& s) { s.jumpIntroducePyxlin(); },
         .code = "jump_introduce_app_pyxlin",
         .neverPosted = true},
        {.method = "accessAppPyxlin",
         .report = [](S& s) { s.accessAppPyxlin(); },
         .code = "access_app_pyxlin",
         .neverPosted = true},
        {.method = "changeUserRoleWithMore",
         .report = [](S& s) { s.changeUserRoleWithMore(); },
         .code = "user_change_role_statistics"},
        {.method = "moduleUserPushOpenWithType",
         .report = [](S& s) { s.moduleUserPushOpenWithType(2, 5, "m-77"); },
         .code = "user_push_open",
         .tid = "m-77",
         .extValue = "2",
         .extValue2 = "5"},
        {.method = "moduleUsingBrevianWithType",
         .report = [](S& s) { s.moduleUsingBrevianWithType(6, 30); },
         .code = "user_brevian_statistics",
         .extValue = "6",
         .extValue2 = "30"},
        {.method = "moduleUserRegister", .report = [](S& s) { s.moduleUserRegister(); }, .code = "user_register"},
        {.method = "moduleCompleteUserRegister",
         .report = [](S& s) { s.moduleCompleteUserRegister(); },
         .code = "user_complete_register"},
        {.method = "moduleJoinClass", .report = [](S& s) { s.moduleJoinClass(); }, .code = "user_join_class"},
        {.method = "moduleJoinClassWithType",
         .report = [](S& s) { s.moduleJoinClassWithType(3); },
         .code = "user_join_class_way",
         .extValue = "3"},
        {.method = "moduleJoinClassChat",
         .report = [](S& s) { s.moduleJoinClassChat(); },
         .code = "user_join_class_chat"},
        {.method = "moduleJoinCommitteeChat",
         .report = [](S& s) { s.moduleJoinCommitteeChat(); },
         .code = "user_join_committee_chat"},
        {.method = "moduleCreateVote", .report = [](S& s) { s.moduleCreateVote(); }, .code = "user_create_vote"},
        {.method = "moduleShareDocumentWithType",
         .report = [](S& s) { s.moduleShareDocumentWithType(8); },
         .code = "user_share_document",
         .extValue = "8"},
        {.method = "moduleFilterClassChatWithType",
         .report = [](S& s) { s.moduleFilterClassChatWithType(1); },
         .code = "user_filter_class_chat",
         .extValue = "1"},
        {.method = "moduleClassSynchronizeWithSyncType",
         .report = [](S& s) { s.moduleClassSynchronizeWithSyncType("1,2,3"); },
         .code = "user_class_sync",
         .extValue = "1,2,3"},
        {.method = "moduleUsingMoreFunction",
         .report = [](S& s) { s.moduleUsingMoreFunction(); },
         .code = "user_more_functions"},
        {.method = "moduleSetMoreFunctionWithModuleName",
         .report = [](S& s) { s.moduleSetMoreFunctionWithModuleName(std::nullopt); },
         .code = "user_select_more_functions"},
        {.method = "moduleUsingCookBook",
         .report = [](S& s) { s.moduleUsingCookBook(); },
         .code = "user_view_cookbook"},
        {.method = "moduleLoginStatistics",
         .report = [](S& s) { s.moduleLoginStatistics(); },
         .code = "login_Statistics"},
        {.method = "moduleShareSuccessStatistics",
         .report = [](S& s) { s.moduleShareSuccessStatistics(); },
         .code = "user_share_success"},
    };
    return events;
}

TEST_F(UsageEvents, EachEditionSendsWhatItsFilterAllowsWithTheEventsOwnValues) {
    struct EditionCase {
        const char* edition;
        const char* brand;
        enum { None, LoginAndShare, All } sends;
        int64_t type = -1;
        bool lunvar = false;  // "extValue" is the share platform, whatever the event
    };
    const EditionCase editions[] = {
        {.edition = edition::kTarsel, .brand = "Corvale", .sends = EditionCase::LoginAndShare},
        {.edition = edition::kPomra, .brand = "Selvane", .sends = EditionCase::LoginAndShare},
        {.edition = edition::kKesmar, .brand = "KesmarSelvane", .sends = EditionCase::All},
        {.edition = edition::kWendaro, .brand = "Maroset", .sends = EditionCase::None},
        {.edition = edition::kLunvar,
         .brand = "Corvale",
         .sends = EditionCase::LoginAndShare,
         .type = 3,
         .lunvar = true},
    };
    signIn(7001, "the-session");
    channels(7, "9");
    service()->setSharePlatformType(45);
    for (const auto& e : editions) {
        SCOPED_TRACE(e.edition);
        useEdition(e.edition);
        backend.clearRequests();
        platform::UserDefaults::standard()->removeObjectForKey(StatisticsService::kAlreadyOpenAppKey);

        std::set<std::string> expected;
        for (const auto& event : allEvents()) {
            event.report(*service());
            const bool loginOrShare = std::string(event.code) == StatisticsService::kLoginCode ||
                                      std::string(event.code) == StatisticsService::kShareSuccessCode;
            const bool allowed = e.sends == EditionCase::All || (e.sends == EditionCase::LoginAndShare && loginOrShare);
            if (allowed && !event.neverPosted) expected.insert(event.code);
        }
        ASSERT_TRUE(receivedAfterDrain(expected.size()));
        auto bodies = received();
        std::set<std::string> codes;
        for (const auto& [code, body] : bodies) codes.insert(code);
        EXPECT_EQ(codes, expected);
        EXPECT_EQ(bodies.size(), expected.size()) << "one post per event";

        for (const auto& event : allEvents()) {
            auto found = bodies.find(event.code);
            if (found == bodies.end()) continue;
            SCOPED_TRACE(event.method);
            const json& body = found->second;
            EXPECT_EQ(body["cmd"], StatisticsService::kUsageEventCmd);
            EXPECT_EQ(body["name"], event.partner ? "QojNet" : e.brand);
            EXPECT_EQ(body["tid"], event.tid);
            EXPECT_EQ(body["modType"], event.modType);
            EXPECT_EQ(body["eventType"], event.eventType);
            EXPECT_EQ(body["type"], e.type);
            EXPECT_EQ(body["channel"], 9);
            EXPECT_EQ(body["systemVersion"], "9.3.5");
            EXPECT_EQ(body["networkType"], "3G");
            EXPECT_EQ(body["extValue"], event.extValue.value_or(e.lunvar ? "45" : "7"));
            EXPECT_EQ(body["extValue2"], event.extValue2.value_or("9"));
            EXPECT_EQ(body["session"], "the-session") << "the common parameters follow";
        }
    }
}

TEST_F(UsageEvents, ChannelsAreReadFromTheInformationListAndTravelWithEveryCommand) {
    useEdition(edition::kTarsel);
    // Never read: every command and every event carries channel 0.
    service()->moduleLoginStatistics();
    ASSERT_TRUE(receivedAfterDrain(1));
    json before = received().begin()->second;
    EXPECT_EQ(before["channel"], 0);
    EXPECT_EQ(before["extValue"], "0");
    EXPECT_EQ(before["extValue2"], "0");

    // One key as a number, the other as a text; a missing one gives 0.
    channels(12, "34");
    EXPECT_EQ(service()->channelType(), 12);
    EXPECT_EQ(service()->downloadChannelType(), 34);
    auto command = send(DataConfig::GET_USER_MODULE(), 10001);
    ASSERT_TRUE(backend.waitForRequests(commandRoute(DataConfig::GET_USER_MODULE(), 10001), 1));
    EXPECT_EQ(backend.requestsFor(commandRoute(DataConfig::GET_USER_MODULE(), 10001)).at(0).json->at("channel"), 34);
    waitForEnd(command);

    platform::Bundle::main().overrideInfo(StatisticsService::kChannelTypeKey, nullptr);
    service()->setSystemChannel();
    EXPECT_EQ(service()->channelType(), 0);
    EXPECT_EQ(service()->downloadChannelType(), 34);
}

TEST_F(UsageEvents, NetworkKindComesFromTheDevicesDataNetwork) {
    useEdition(edition::kTarsel);
    const std::pair<int, const char*> kinds[] = {{0, "无"}, {1, "2G"}, {2, "3G"}, {3, "4G"}, {4, "4G"}, {5, "Wifi"}};
    for (const auto& [code, kind] : kinds) {
        SCOPED_TRACE(code);
        backend.clearRequests();
        device->setDataNetworkType(code);
        service()->moduleLoginStatistics();
        ASSERT_TRUE(receivedAfterDrain(1));
        EXPECT_EQ(received().begin()->second["networkType"], kind);
    }
}

TEST_F(UsageEvents, FirstOpenIsSentOncePerInstallation) {
    useEdition(edition::kKesmar);
    for (int i = 0; i < 5; ++i) service()->firstOpenApp();
    ASSERT_TRUE(receivedAfterDrain(1));
    EXPECT_EQ(received().count("channel_statistics"), 1u);
    EXPECT_TRUE(platform::UserDefaults::standard()->boolForKey(StatisticsService::kAlreadyOpenAppKey));

    // An edition that does not send it does not mark it either.
    platform::UserDefaults::standard()->removeObjectForKey(StatisticsService::kAlreadyOpenAppKey);
    backend.clearRequests();
    useEdition(edition::kTarsel);
    service()->firstOpenApp();
    ASSERT_TRUE(receivedAfterDrain(0));
    EXPECT_TRUE(backend.requests().empty());
    EXPECT_FALSE(platform::UserDefaults::standard()->boolForKey(StatisticsService::kAlreadyOpenAppKey));
}

TEST_F(UsageEvents, TheListenerHearsEveryEventAskedForWhateverTheFilter) {
    // "QuvWendaro" sends none of them; two are never posted anywhere.
    useEdition(edition::kWendaro);
    std::vector<std::string> heard;
    service()->setEventListener([&heard](const std::string& code) { heard.push_back(code); });
    std::vector<std::string> asked;
    for (const auto& event : allEvents()) {
        event.report(*service());
        asked.push_back(event.code);
    }
    EXPECT_EQ(heard, asked) << "on the asking thread, in order";
    ASSERT_TRUE(receivedAfterDrain(0));
    EXPECT_TRUE(backend.requests().empty());
    service()->setEventListener(nullptr);
    service()->accessAppPyxlin();
    EXPECT_EQ(heard.size(), asked.size());
}

TEST_F(UsageEvents, RoleChangeEventWritesItsCodeAndUrlButNeverTheParameters) {
    useEdition(edition::kKesmar);
    signIn(7001, "secret-session-value");
    platform::console::Capture console;
    service()->changeUserRoleWithMore();
    ASSERT_TRUE(receivedAfterDrain(1));
    EXPECT_TRUE(console.contains("user_change_role_statistics"));
    EXPECT_TRUE(console.contains(StatisticsService::getUrlForModule("", 0)));
    EXPECT_FALSE(console.contains("secret-session-value")) << console.text();
    EXPECT_EQ(received().begin()->second["session"], "secret-session-value");
}

TEST_F(UsageEvents, SurvivalReportsThePreviousActivePeriodOnTheVirtualClock) {
    platform::ScopedVirtualClock clock;
    // Not filtered: even the edition that sends no other event sends it.
    useEdition(edition::kWendaro);
    auto application = platform::ui::Application::shared();
    service()->setupNotifiers();

    // The first activation has no period behind it.
    application->becomeActive();
    ASSERT_TRUE(receivedAfterDrain(0));
    clock.advance(std::chrono::seconds(95));
    application->enterBackground();
    EXPECT_TRUE(received().empty());

    application->enterForeground();
    ASSERT_TRUE(receivedAfterDrain(1));
    json body = received().begin()->second;
    EXPECT_EQ(body["modCode"], StatisticsService::kSurvivalCode);
    EXPECT_EQ(body["extValue"], "95.000000");
    EXPECT_EQ(body["name"], "Maroset");
    EXPECT_EQ(body["modType"], 1);
    EXPECT_EQ(body["tid"], "");

    // A period within one second reports nothing.
    backend.clearRequests();
    clock.advance(std::chrono::milliseconds(400));
    application->enterBackground();
    application->enterForeground();
    ASSERT_TRUE(receivedAfterDrain(0));
    EXPECT_TRUE(received().empty());

    // Termination ends a period as well.
    clock.advance(std::chrono::seconds(30));
    auto center = platform::NotificationCenter::defaultCenter();
    center->post(platform::ui::Application::kWillTerminateNotification);
    clock.advance(std::chrono::seconds(10));
    center->post(platform::ui::Application::kDidBecomeActiveNotification);
    ASSERT_TRUE(receivedAfterDrain(1));
    EXPECT_EQ(received().begin()->second["extValue"], "30.000000");
}

TEST_F(UsageEvents, WithoutNotifiersNothingMeasuresTheActivePeriod) {
    useEdition(edition::kWendaro);
    auto application = platform::ui::Application::shared();
    application->becomeActive();
    application->enterBackground();
    application->enterForeground();
    ASSERT_TRUE(receivedAfterDrain(0));
    EXPECT_TRUE(received().empty());
    EXPECT_FALSE(platform::UserDefaults::standard()->objectForKey(StatisticsService::kSurvivalStartKey));
    EXPECT_EQ(service()->downloadChannelType(), 0);
}

TEST_F(UsageEvents, SendingAcceptsTheEditionsReplyTypesAndAnswersOnlyNamedCallbacks) {
    struct Case {
        const char* name;
        const char* edition;
        std::optional<std::string> url;  // the base-data URL when not given
        const char* contentType;
        const char* callback;
        bool registered;  // the service answers the callback
        // What came back: the reply at the callback, a failure, or nothing.
        enum { Callback, Failure, Nothing } outcome;
        std::string failureText = "";
        int64_t failureCode = 0;
        bool posted = true;
    };
    const Case cases[] = {
        {.name = "plain text reply",
         .edition = edition::kTarsel,
         .contentType = "text/plain",
         .callback = "answer",
         .registered = true,
         .outcome = Case::Callback},
        {.name = "HTML reply refused",
         .edition = edition::kTarsel,
         .contentType = "text/html",
         .callback = "answer",
         .registered = true,
         .outcome = Case::Failure,
         .failureText = "数据错误"},
        {.name = "HTML reply in QuvLunvar",
         .edition = edition::kLunvar,
         .contentType = "text/html",
         .callback = "answer",
         .registered = true,
         .outcome = Case::Callback},
        {.name = "plain text refused in QuvLunvar",
         .edition = edition::kLunvar,
         .contentType = "text/plain",
         .callback = "answer",
         .registered = true,
         .outcome = Case::Failure,
         .failureText = "数据错误"},
        {.name = "callback not answered",
         .edition = edition::kTarsel,
         .contentType = "text/plain",
         .callback = "successCrossMainView",
         .registered = false,
         .outcome = Case::Nothing,
         .posted = false},
        {.name = "no callback",
         .edition = edition::kTarsel,
         .contentType = "text/plain",
         .callback = "",
         .registered = false,
         .outcome = Case::Nothing},
        {.name = "empty URL",
         .edition = edition::kTarsel,
         .url = "",
         .contentType = "text/plain",
         .callback = "",
         .registered = false,
         .outcome = Case::Failure,
         .failureText = "请提供URL",
         .failureCode = 5,
         .posted = false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        runAs(c.edition);
        backend.clearRequests();
        backend.on(eventRoute(),
                   Reply{.contentType = c.contentType, .body = R"({"state":1,"n":3})", .untransformed = true});
        auto reported = std::make_shared<std::vector<std::string>>();
        auto statistics = StatisticsService::sharedStatisticsService();
        if (c.registered) {
            statistics->registerCallback(c.callback, [reported](const json& reply) {
                reported->push_back("callback:" + std::to_string(reply.value("n", 0)));
            });
        }
        const std::string url = c.url.value_or(StatisticsService::getUrlForModule("", 0));
        json params = statistics->getStatisticsParamsWithModuleName("Corvale", "login_Statistics", 1, std::nullopt, 1);
        statistics->requestWithURL(url, params, statistics, c.callback,
                                   [reported](const std::string& text, int64_t code) {
                                       reported->push_back("failure:" + text + ":" + std::to_string(code));
                                   });
        ASSERT_TRUE(receivedAfterDrain(c.posted ? 1 : 0));
        if (c.outcome != Case::Nothing) {
            ASSERT_TRUE(WAIT_FOR(!reported->empty()));
        }
        EXPECT_EQ(backend.requestsFor(eventRoute()).size(), c.posted ? 1u : 0u);
        switch (c.outcome) {
            case Case::Callback:
                EXPECT_EQ(*reported, std::vector<std::string>{"callback:3"});
                break;
            case Case::Failure:
                EXPECT_EQ(*reported,
                          std::vector<std::string>{"failure:" + c.failureText + ":" + std::to_string(c.failureCode)});
                break;
            case Case::Nothing:
                EXPECT_TRUE(reported->empty());
                break;
        }
    }
}

TEST_F(UsageEvents, ConcurrentEventsEachArriveWithTheirOwnExtras) {
    useEdition(edition::kKesmar);
    constexpr int kThreads = 8;
    constexpr int kPerThread = 25;
    channels(5, 6);
    std::vector<std::thread> threads;
    // Meanwhile the channels are read from the information list again and again.
    threads.emplace_back([] {
        for (int i = 0; i < 100; ++i) StatisticsService::sharedStatisticsService()->setSystemChannel();
    });
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t] {
            auto statistics = StatisticsService::sharedStatisticsService();
            for (int i = 0; i < kPerThread; ++i) {
                const int n = t * kPerThread + i;
                if (n % 2 == 0) {
                    statistics->moduleUserPushOpenWithType(n, 1000 + n, "m" + std::to_string(n));
                } else {
                    statistics->moduleClassSynchronizeWithSyncType("targets-" + std::to_string(n));
                }
            }
        });
    }
    for (auto& thread : threads) thread.join();
    ASSERT_TRUE(receivedAfterDrain(kThreads * kPerThread));

    std::set<std::string> pushes, syncs;
    for (const auto& [code, body] : received()) {
        if (code == "user_push_open") {
            const std::string n = body["tid"].get<std::string>().substr(1);
            EXPECT_EQ(body["extValue"], n);
            EXPECT_EQ(body["extValue2"], std::to_string(1000 + std::stoi(n)));
            pushes.insert(n);
            EXPECT_EQ(body["channel"], 6);
        } else {
            ASSERT_EQ(code, "user_class_sync");
            syncs.insert(body["extValue"].get<std::string>());
        }
    }
    EXPECT_EQ(pushes.size(), kThreads * kPerThread / 2u);
    EXPECT_EQ(syncs.size(), kThreads * kPerThread / 2u);
}

}  // namespace
}  // namespace quv::test
