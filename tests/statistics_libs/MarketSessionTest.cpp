// The market library through MobileAgent: silence without an app key,
// sessions and activity lines on the virtual clock, named and immediate
// events against the loopback statistics server, and the upload decision
// by send policy, network and daily mark.
#include <filesystem>
#include <set>

#include "platform/foundation/Calendar.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/UserDefaults.h"
#include "statistics/market/LogMgr.h"
#include "statistics/market/MobileAgent.h"
#include "statistics/market/MobileUtils.h"
#include "statistics/market/SessionMgr.h"
#include "tests/statistics_libs/LibraryFixture.h"
#include "tests/support/Waiting.h"

namespace quv::test {
namespace {

namespace fs = std::filesystem;

// The tests drive the library with two kinds of object. Resuming the delegate counts as a launch,
// which starts a session and decides about uploading, while resuming or pausing a screen adds
// activity lines. Results are read from the user defaults, the log folder and the loopback server.
// The fixture starts with the network unreachable, so a launch leaves its files on the phone
// unless a test sets another status first.
class MarketSession : public LibraryTest {
protected:
    static std::string defaultsText(const char* key) {
        return platform::UserDefaults::standard()->stringForKey(key).value_or("<none>");
    }
    // Integer division drops the milliseconds, as the library does in its event and activity
    // lines: 1234567 becomes 1234000.
    static int64_t nowSecondMillis() { return platform::Clock::nowMillis() / 1000 * 1000; }
    static bool logFile(const std::string& name) { return fs::exists(LogMgr::logFolder() / name); }

    hosting::HostDelegate host;
    hosting::HomeScreen home;
    hosting::DetailScreen detail;
};

// The network is set to Wi-Fi so that the silence can only come from the absent app key and not
// from an unreachable network. Both the defaults and the log folder itself must stay untouched.
TEST_F(MarketSession, WithoutAnAppKeyEveryCallIsSilent) {
    platform::Bundle::main().overrideInfo("MOBILE_APPKEY", nullptr);
    network(platform::NetworkMonitor::kReachableViaWiFi);
    MobileAgent::onResume(host);
    MobileAgent::onResume(home);
    MobileAgent::onPause(home);
    MobileAgent::onEvent("e", "l");
    MobileAgent::onRTEvent("e", "l");
    MobileAgent::updateOnlineConfig();
    MobileAgent::listenCrash();
    WAIT_FOR(nothingUnderWay());
    EXPECT_TRUE(backend.requests().empty());
    EXPECT_FALSE(fs::exists(LogMgr::logFolder()));
    EXPECT_EQ(defaultsText("sessionId"), "<none>");
    EXPECT_EQ(defaultsText("activitieslogsstr"), "<none>");
    EXPECT_NE(std::get_terminate(), nullptr);
}

// File names end in a running number that all log types share. The number here goes from sys0 to
// sys1 because nothing else is saved between the two days: launches alone produce no activity
// text.
TEST_F(MarketSession, LaunchWritesTheDaysSystemLogOnceAndStartsASession) {
    MobileAgent::onResume(host);
    const std::string first = defaultsText("sessionId");
    EXPECT_EQ(first.size(), 16u);
    EXPECT_TRUE(logFile("sys0"));
    // The ordered JSON type keeps the keys as they stand in the file, so the comparison below
    // checks their order as well as their names.
    auto description = jsonObjectFromFile("sys0");
    std::vector<std::string> keys;
    for (const auto& item : description.items()) keys.push_back(item.key());
    EXPECT_EQ(keys,
              (std::vector<std::string>{
                  "pid",          "protocolVersion", "sdkVersion",  "cid",          "deviceId",     "appKey",
                  "packageName",  "versionCode",     "versionName", "sendTime",     "imsi",         "mac",
                  "deviceDetail", "manufacturer",    "phoneOS",     "screenWidth",  "screenHeight", "screenDensity",
                  "carrierName",  "accessPoint",     "countryCode", "languageCode", "channel"}));
    // The dots are dropped from the bundle version: "2.3.1" becomes "231".
    EXPECT_EQ(description["versionCode"], "231");
    // The four characters of the carrier name are three UTF-8 bytes each, which gives twelve
    // percent escapes.
    EXPECT_EQ(description["carrierName"], "%E4%B8%AD%E5%9B%BD%E7%A7%BB%E5%8A%A8");
    EXPECT_EQ(description["screenDensity"], "326");
    EXPECT_EQ(description["channel"], "ch%201%2F%26");

    // The same day: no new system file, a new session all the same.
    advance(std::chrono::hours(3));
    MobileAgent::onResume(host);
    EXPECT_FALSE(logFile("sys1"));
    // The session identifier changes with each launch, whether or not a system file is written.
    EXPECT_NE(defaultsText("sessionId"), first);
    // The next day: the day's description again.
    advance(std::chrono::hours(24));
    // This launch comes 27 hours after the first one. The day is judged by the calendar in the
    // device's zone, which the fixture sets to Shanghai.
    MobileAgent::onResume(host);
    EXPECT_TRUE(logFile("sys1"));
}

// An activity line holds the call, the screen's class name, a time in whole seconds written as
// milliseconds, a duration and, for a resume, the screen before it. The launch comes first because
// pauses are not recorded without one.
TEST_F(MarketSession, ResumesAndPausesBuildTheActivityLines) {
    MobileAgent::onResume(host);
    const int64_t resumed = nowSecondMillis();
    MobileAgent::onResume(home);
    // The 5400 ms are cut to 5000 in the pause line's duration. The line's time is also cut to a
    // whole second, so it equals the resume time plus 5000 only while the clock starts less than
    // 600 ms into a second.
    advance(std::chrono::milliseconds(5400));
    MobileAgent::onPause(home);
    const std::string start = "onResume|HomeScreen|" + std::to_string(resumed) + "|0||\r\n";
    EXPECT_EQ(defaultsText("activitieslogsstr"),
              start + "onPause|HomeScreen|" + std::to_string(resumed + 5000) + "|5000|\r\n");
    // Unlike the times in the lines, the stored end time keeps its milliseconds.
    EXPECT_EQ(platform::UserDefaults::standard()->integerForKey("endTime"), platform::Clock::nowMillis());

    // A pause of a screen that was not the last resumed adds nothing, but
    // makes it the last screen.
    const std::string before = defaultsText("activitieslogsstr");
    MobileAgent::onPause(detail);
    EXPECT_EQ(defaultsText("activitieslogsstr"), before);
    // The clock has not moved since the pause, so the expected time is still that of the pause.
    // The fifth field now names DetailScreen, although that screen was never resumed.
    MobileAgent::onResume(home);
    EXPECT_EQ(defaultsText("activitieslogsstr"),
              before + "onResume|HomeScreen|" + std::to_string(nowSecondMillis()) + "|0|DetailScreen|\r\n");

    // The next launch turns the text into an activity file.
    MobileAgent::onResume(host);
    EXPECT_EQ(defaultsText("activitieslogsstr"), "");
    // The number is 1 because the first launch already used 0 for sys0. The second launch falls on
    // the same day and writes no system file that could take a number in between.
    auto file = jsonObjectFromFile("act1");
    // The lines are stored as one string with their line ends, not split into an array entry for
    // each line.
    EXPECT_EQ(file["logJsonAry"][0]["logs"],
              before + "onResume|HomeScreen|" + std::to_string(nowSecondMillis()) + "|0|DetailScreen|\r\n");
}

// Only the pause line is ruled out here; the test makes no claim about what the resume leaves in
// the text.
TEST_F(MarketSession, PausesBeforeTheFirstLaunchAddNoLines) {
    MobileAgent::onResume(home);
    MobileAgent::onPause(home);
    EXPECT_EQ(defaultsText("activitieslogsstr").find("onPause"), std::string::npos);
    // This is the step that turns saved activity text into a file. With no system file written
    // yet, such a file would have been number 0, which is why act0 is the name to look for.
    SessionMgr::sharedInstance()->getLastLaunchData();
    EXPECT_FALSE(fs::exists(LogMgr::logFolder() / "act0"));
}

// The fixture leaves the network unreachable, yet the events are posted: this path does not ask
// the network monitor. The clock stands still throughout, so one time string serves all the
// expected lines.
TEST_F(MarketSession, NamedEventsArePostedAtOnceAndKeptWhenThePostFails) {
    MobileAgent::onResume(host);
    const std::string sessionId = defaultsText("sessionId");
    const std::string at = std::to_string(nowSecondMillis());

    MobileAgent::onEvent("tap id", "label|1", 3);
    auto posts = marketRequests("gxsdk:posteventlog");
    ASSERT_EQ(posts.size(), 1u) << "posted before onEvent returned";
    auto body = bodyOf(posts[0]);
    // Identifier and label are percent-encoded before they are joined, so a bar inside a label
    // becomes %7C and cannot be mistaken for a field separator. The count and the time follow.
    EXPECT_EQ(body["logJsonAry"], "tap%20id|label%7C1|3|" + at + "\r\n");
    EXPECT_EQ(body["sid"], sessionId);
    EXPECT_EQ(body["channel"], "ch%201%2F%26");
    EXPECT_EQ(posts[0].query.find("appkey")->second, "key-1");
    EXPECT_EQ(posts[0].query.find("deviceid")->second, kLibraryDeviceId);
    EXPECT_EQ(posts[0].query.find("channel")->second, "ch 1/&") << "the query's values are encoded";
    EXPECT_EQ(posts[0].query.find("code")->second, "100");
    EXPECT_EQ(posts[0].header("Content-Type"), "application/octet-stream;charset=utf-8");
    EXPECT_EQ(posts[0].header("Accept"), "text/javascript");
    // After a successful post the key remains with an empty text; it is not removed.
    EXPECT_EQ(defaultsText("eventlogs"), "");

    // A refused post keeps the line; the next event sends both as one text.
    backend.on(kMarketPath, Reply{.status = 500, .body = "{}"});
    // With only an identifier given, the label defaults to the same text and the count to 1, hence
    // "first|first|1|".
    MobileAgent::onEvent("first");
    EXPECT_EQ(defaultsText("eventlogs"), "first|first|1|" + at + "\r\n");
    backend.on(kMarketPath, Reply{.body = "{}"});
    MobileAgent::onEvent("second", "s");
    posts = marketRequests("gxsdk:posteventlog");
    // The refused attempt was recorded by the server too: the first event, the refused one and the
    // combined one make three, so the combined text is at index 2.
    ASSERT_EQ(posts.size(), 3u);
    EXPECT_EQ(bodyOf(posts[2])["logJsonAry"], "first|first|1|" + at + "\r\nsecond|s|1|" + at + "\r\n");
    EXPECT_EQ(defaultsText("eventlogs"), "");

    // Nothing is recorded for an empty id or label or a count of 0.
    MobileAgent::onEvent("", "l");
    MobileAgent::onEvent("e", "");
    MobileAgent::onEvent("e", "l", 0);
    // The number is unchanged from before the three calls, so none of them led to a post, not even
    // an empty one.
    EXPECT_EQ(marketRequests("gxsdk:posteventlog").size(), 3u);
}

// The identifier "userID" sends an ordinary onEvent down the immediate path, and its count of 9 is
// replaced by 1. No launch is needed beforehand. The lines are gathered in a set because the two
// threads may reach the server in either order.
TEST_F(MarketSession, ImmediateEventsGoOnThreadsOfTheirOwnWithTheDeviceDetails) {
    network(platform::NetworkMonitor::kReachableViaMobileData);
    MobileAgent::onRTEvent("rt", "go");
    MobileAgent::onEvent("userID", "u-7", 9);
    WAIT_FOR(nothingUnderWay());
    auto posts = marketRequests("gxsdk:posteventlog");
    ASSERT_EQ(posts.size(), 2u);
    std::set<std::string> lines;
    for (const auto& post : posts) lines.insert(bodyOf(post)["logJsonAry"].get<std::string>());
    // The label, then the channel (encoded here and once more with the
    // whole details), the IMSI, model, system, hardware address and network.
    const std::string details = "@@ch%201%2F%26@@unknown@@iPhone@@IOS9.3.5@@0A:1B:2C:3D:4E:5F@@3g";
    // The channel ends up encoded twice: "ch 1/&" becomes ch%201%2F%26, and encoding the label
    // with its details turns each percent sign into %25, giving ch%25201%252F%2526.
    const std::string at = "|1|" + std::to_string(nowSecondMillis()) + "\r\n";
    EXPECT_EQ(lines, (std::set<std::string>{"rt|" + urlEncode("go" + details) + at,
                                            "userID|" + urlEncode("u-7" + details) + at}));
    EXPECT_NE(lines.begin()->find("ch%25201%252F%2526"), std::string::npos);
    EXPECT_EQ(defaultsText("eventlogs"), "<none>") << "immediate events are never kept";
}

// One launch decision: the online parameters, the network, the daily mark
// of uploads, and whether the launch uploads.
struct PolicyCase {
    const char* name;
    // An absent value leaves send_policy out of the stored parameters altogether, which is a
    // different case from the text "0".
    std::optional<std::string> policy;
    bool onlyWifi = false;
    int network = platform::NetworkMonitor::kReachableViaWiFi;
    // The day of the last successful upload: none, today, or the same month
    // and day a year before.
    enum Mark { None, Today, YearAgo, Yesterday } mark = None;
    bool uploads;
};

// Each row sets up one combination, queues one system file and launches. Policies 1 and 2 upload
// whenever the network allows it, 3 uploads only if the daily mark is not today's, and 5 and -1
// never upload here. The rows store no updatedelay, so policy 2 uploads without the clock being
// moved.
TEST_F(MarketSession, LaunchUploadsBySendPolicyNetworkAndDailyMark) {
    using platform::NetworkMonitor;
    const PolicyCase cases[] = {
        {.name = "missing policy is 2", .uploads = true},
        {.name = "policy 0 is 2", .policy = "0", .uploads = true},
        {.name = "policy 1", .policy = "1", .uploads = true},
        {.name = "policy 2 cellular",
         .policy = "2",
         .network = NetworkMonitor::kReachableViaMobileData,
         .uploads = true},
        {.name = "policy 5", .policy = "5", .uploads = false},
        {.name = "policy -1", .policy = "-1", .uploads = false},
        {.name = "no network", .policy = "1", .network = NetworkMonitor::kNotReachable, .uploads = false},
        {.name = "wifi only, cellular",
         .onlyWifi = true,
         .network = NetworkMonitor::kReachableViaMobileData,
         .uploads = false},
        {.name = "wifi only, wifi", .policy = "1", .onlyWifi = true, .uploads = true},
        {.name = "policy 3 first of the day", .policy = "3", .uploads = true},
        {.name = "policy 3 done today", .policy = "3", .mark = PolicyCase::Today, .uploads = false},
        {.name = "policy 3 same day a year ago", .policy = "3", .mark = PolicyCase::YearAgo, .uploads = false},
        {.name = "policy 3 done yesterday", .policy = "3", .mark = PolicyCase::Yesterday, .uploads = true},
    };
    // Without this mark the first launch would write and queue a system file of its own beside the
    // one the row saves, and the count of posts would no longer be 0 or 1.
    LogMgr::sharedInstance()->recordDate(LogMgr::kTypeSystem);  // today's description is written
    for (const PolicyCase& row : cases) {
        SCOPED_TRACE(row.name);
        // The keys carry state from row to row and must go. A successful upload sets the daily
        // mark, which would block the next policy 3 row, and a row without upload leaves its file
        // queued, which a later row would then post as a second one.
        platform::UserDefaults::standard()->removeObjectForKey(LogMgr::kOnlineParametersKey);
        platform::UserDefaults::standard()->removeObjectForKey("actionmonth");
        platform::UserDefaults::standard()->removeObjectForKey("actionday");
        platform::UserDefaults::standard()->removeObjectForKey("uploadList");
        backend.clearRequests();
        nlohmann::ordered_json parameters = nlohmann::ordered_json::object();
        if (row.policy) parameters["send_policy"] = *row.policy;
        if (row.onlyWifi) parameters["updateonlyonwifi"] = "1";
        LogMgr::sharedInstance()->storeOnlineParameters(parameters);
        if (row.mark != PolicyCase::None) {
            // A year ago today has the same month and day; a year has no mark of its own.
            auto day = platform::Calendar().components(platform::Date::now());
            if (row.mark == PolicyCase::Yesterday) {
                // Going back 24 hours before asking the calendar gives a real date on the first of
                // a month too, where subtracting 1 from the day would give 0.
                day = platform::Calendar().components(platform::Date::now() - std::chrono::hours(24));
            }
            platform::UserDefaults::standard()->setInteger(day.month, "actionmonth");
            platform::UserDefaults::standard()->setInteger(day.day, "actionday");
        }
        network(row.network);
        ASSERT_TRUE(LogMgr::sharedInstance()->saveLog("{\"queued\":1}", LogMgr::kTypeSystem));
        MobileAgent::onResume(host);
        WAIT_FOR(nothingUnderWay());
        EXPECT_EQ(marketRequests("gxsdk:postsyslog").size(), row.uploads ? 1u : 0u);
    }
}

// The launch writes the day's system file itself, so one file is waiting. The two advances stop
// one second short of the delay and then exactly on it: 29 seconds, then 30. Waiting for idle does
// not run the delay down, because only the virtual clock does.
TEST_F(MarketSession, PolicyTwoWaitsTheUpdateDelayOnTheClock) {
    LogMgr::sharedInstance()->storeOnlineParameters({{"send_policy", "2"}, {"updatedelay", "30"}});
    network(platform::NetworkMonitor::kReachableViaWiFi);
    MobileAgent::onResume(host);
    WAIT_FOR(nothingUnderWay());
    EXPECT_TRUE(marketRequests("gxsdk:postsyslog").empty());
    advance(std::chrono::seconds(29));
    WAIT_FOR(nothingUnderWay());
    EXPECT_TRUE(marketRequests("gxsdk:postsyslog").empty());
    advance(std::chrono::seconds(1));
    WAIT_FOR(nothingUnderWay());
    EXPECT_EQ(marketRequests("gxsdk:postsyslog").size(), 1u);
    // The parameter was stored as the text "30" and is read back as a number.
    EXPECT_EQ(SessionMgr::sharedInstance()->updateDelay(), 30);
}

// The policy is stored here as a JSON number, where the other tests store a text; both forms are
// accepted.
TEST_F(MarketSession, PolicyOneUploadsTheSessionTextsAtEveryScreenResume) {
    LogMgr::sharedInstance()->storeOnlineParameters({{"send_policy", 1}});
    MobileAgent::onResume(host);  // no network: nothing leaves at launch
    backend.on(kMarketPath, Reply{.status = 500, .body = "{}"});
    // The event is posted before the call returns, so the refusing reply is needed for this one
    // line only. The refusal leaves the line in the defaults for the screen resume to pick up.
    MobileAgent::onEvent("kept", "k");
    backend.on(kMarketPath, Reply{.body = "{}"});
    WAIT_FOR(nothingUnderWay());
    // The refused event post has been recorded as well and would otherwise be counted below.
    backend.clearRequests();

    // One resume sends all three kinds: the system file left from the launch, the activity text
    // and the kept event line. The network is still marked unreachable.
    MobileAgent::onResume(home);  // no network test at a screen resume
    WAIT_FOR(nothingUnderWay());
    EXPECT_EQ(marketRequests("gxsdk:postsyslog").size(), 1u);
    ASSERT_EQ(marketRequests("gxsdk:postactlog").size(), 1u);
    ASSERT_EQ(marketRequests("gxsdk:posteventlog").size(), 1u);
    EXPECT_EQ(bodyOf(marketRequests("gxsdk:posteventlog")[0])["logJsonAry"],
              "kept|k|1|" + std::to_string(nowSecondMillis()) + "\r\n");
    EXPECT_EQ(defaultsText("uploadList"), "");
}

}  // namespace
}  // namespace quv::test
