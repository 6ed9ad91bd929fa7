// The market library's log files, upload queue, bodies and online
// parameters against the loopback statistics server, with hostile queue
// entries and hostile parameter replies.
#include <filesystem>

#include "platform/foundation/Console.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/UserDefaults.h"
#include "statistics/market/MobileAgent.h"
#include "statistics/market/MobileUtils.h"
#include "statistics/market/SessionMgr.h"
#include "statistics/market/UploadThread.h"
#include "tests/statistics_libs/LibraryFixture.h"
#include "tests/support/Waiting.h"

namespace quv::test {
namespace {

namespace fs = std::filesystem;

// The helpers reach beneath the library's interface to the stored queue and the log folder. The
// queue is one string in the user defaults in which a bar follows each file name, oldest first, as
// in "sys0|evn1|". Saving a log through the manager both writes the file and queues its name,
// whereas the helpers do these two things separately, so a test can queue names without files.
class MarketUpload : public LibraryTest {
protected:
    static std::shared_ptr<LogMgr> manager() { return LogMgr::sharedInstance(); }
    // Each name is followed by its own bar, so the number of bars is the number of names:
    // "evn0|evn1|" gives 2.
    static long queuedBars() {
        const std::string list = queue();
        return std::count(list.begin(), list.end(), '|');
    }
    static std::string queue() { return platform::UserDefaults::standard()->stringForKey("uploadList").value_or(""); }
    static void setQueue(const std::string& list) { platform::UserDefaults::standard()->setString(list, "uploadList"); }
    // This writes the file without queuing it. A failed assertion here leaves only the helper, so
    // the calling test goes on with its failure recorded.
    static void writeLogFile(const std::string& name, const std::string& text) {
        ASSERT_TRUE(platform::sandbox::writeFileAtomically(LogMgr::logFolder() / name, text));
    }
    static std::vector<std::string> keysOf(const nlohmann::ordered_json& object) {
        std::vector<std::string> keys;
        for (const auto& item : object.items()) keys.push_back(item.key());
        return keys;
    }
};

// The 199 saves fill the list with evn0 to evn198. The next save appends evn199 and removes evn0
// from both the list and the disk, leaving evn1 to evn199. Type 2 is the one whose files start
// with "evn".
TEST_F(MarketUpload, TheTwoHundredthQueuedNameDropsTheOldestFile) {
    for (int i = 0; i < 199; ++i) ASSERT_TRUE(manager()->saveLog("{\"n\":" + std::to_string(i) + "}", 2));
    EXPECT_TRUE(fs::exists(LogMgr::logFolder() / "evn0"));
    EXPECT_EQ(queuedBars(), 199);
    ASSERT_TRUE(manager()->saveLog("{\"n\":199}", 2));
    EXPECT_FALSE(fs::exists(LogMgr::logFolder() / "evn0"));
    EXPECT_EQ(queue().substr(0, 5), "evn1|");
    EXPECT_EQ(queuedBars(), 199) << "200 pieces after the drop";
    // The running number counts saves, not queued files, so the drop does not lower it and no name
    // is used twice.
    EXPECT_EQ(manager()->getPopIndex(), 200);
    EXPECT_EQ(manager()->popUploadFileName(), "evn1");

    // Unknown types and empty texts are not saved.
    EXPECT_FALSE(manager()->saveLog("x", 5));
    EXPECT_FALSE(manager()->saveLog("", 1));
    // A refused save uses up no number, and asking for the number does not advance it either.
    EXPECT_EQ(manager()->getPopIndex(), 200);
}

// A usable entry is a known prefix followed by digits and nothing else: "evn" has no number,
// "evn-1" has a sign and "err9x" has a trailing letter. Only act7 meets the rule and also has a
// file.
TEST_F(MarketUpload, UploadListEntriesNeverSteerAPath) {
    const fs::path crashLog = platform::sandbox::documents() / "crash.log";
    // Both files outside the log folder hold valid JSON with the fields of a log, so if one were
    // read, its content could be posted and would show up in the requests.
    ASSERT_TRUE(platform::sandbox::writeFileAtomically(crashLog, "{\"logs\":\"secret crash\",\"sid\":\"s\"}"));
    // The last part of this path is a well-formed log name, one folder above the log folder. A
    // check of the file name alone would therefore accept "../evn5".
    const fs::path outside = platform::sandbox::root() / "Library" / "vantrel" / "evn5";
    ASSERT_TRUE(platform::sandbox::writeFileAtomically(outside, "{\"logs\":\"outside\",\"sid\":\"s\"}"));
    writeLogFile("act7", R"({"sid":"s7","logJsonAry":[]})");
    setQueue("../../Documents/crash.log|evn|sys1/../../x|/etc/passwd|../evn5|evn-1|act7|err9x|");

    // The functions are called directly with each name, so each has to refuse on its own and
    // cannot count on the queue run having filtered the names.
    for (const std::string hostile : {"../../Documents/crash.log", "../evn5", "/etc/passwd", "evn", "sys1/../x"}) {
        EXPECT_EQ(manager()->getLogStr(hostile), std::nullopt) << hostile;
        EXPECT_FALSE(manager()->removeFileWithName(hostile)) << hostile;
        EXPECT_FALSE(manager()->sendEventMessage(hostile, std::nullopt)) << hostile;
        EXPECT_FALSE(manager()->sendSystemMessage(hostile)) << hostile;
        EXPECT_FALSE(manager()->sendErrorMessage(hostile)) << hostile;
    }
    // Entries that are not log names are discarded without ending the run: act7 comes after six of
    // them and is still posted. A well-formed name whose file is missing is treated differently
    // and stops the run.
    UploadListThread::sendQueuedFiles();

    EXPECT_EQ(platform::sandbox::readFile(crashLog), "{\"logs\":\"secret crash\",\"sid\":\"s\"}");
    EXPECT_TRUE(fs::exists(outside));
    ASSERT_EQ(backend.requests().size(), 1u);
    EXPECT_EQ(marketRequests("gxsdk:postactlog").size(), 1u);
    EXPECT_EQ(bodyOf(marketRequests("gxsdk:postactlog")[0])["sid"], "s7");
    // A file is deleted once its post has succeeded.
    EXPECT_FALSE(fs::exists(LogMgr::logFolder() / "act7"));
    EXPECT_EQ(queue(), "") << "entries that are not log file names leave the queue";
}

// The run takes names from the front and removes each one after its success. Here sys0 and evn1 go
// out, act3 has no file, and err2 is not reached although it could be sent.
TEST_F(MarketUpload, AQueueRunStopsAtTheFirstFailureAndKeepsThatFileFirst) {
    writeLogFile("sys0", "system as saved");
    // In the raw string the \r\n are JSON escapes, which become real line ends when the file is
    // parsed. The file's "logs" text is sent under the key "logJsonAry".
    writeLogFile("evn1", R"({"sid":"s1","logs":"a|b|1|2\r\nc|d|1|2\r\n"})");
    writeLogFile("err2", "not json");
    setQueue("sys0|evn1|act3|err2|");
    UploadListThread::sendQueuedFiles();
    // The action file is missing: the run ends there.
    EXPECT_EQ(queue(), "act3|err2|");
    auto system = marketRequests("gxsdk:postsyslog");
    ASSERT_EQ(system.size(), 1u);
    EXPECT_EQ(system[0].body, "system as saved") << "a system file is posted as saved";
    auto event = bodyOf(marketRequests("gxsdk:posteventlog").at(0));
    EXPECT_EQ(event["logJsonAry"], "a|b|1|2\r\nc|d|1|2\r\n");
    EXPECT_EQ(event["sid"], "s1");
    EXPECT_EQ(keysOf(event),
              (std::vector<std::string>{"logJsonAry", "sid", "pid", "protocolVersion", "sdkVersion", "cid", "appKey",
                                        "packageName", "versionCode", "versionName", "sendTime", "phoneOs",
                                        "accessPoint", "mac", "deviceId", "deviceDetail", "manufacturer", "channel"}));
    // Only a system and an event file have been sent so far, yet the mark asked about is that of
    // the action type: a success of another type sets it as well.
    EXPECT_FALSE(LogMgr::sharedInstance()->isOnce(LogMgr::kTypeAction)) << "a success marks the day";

    // An unreadable error file is posted as the error keys alone.
    manager()->delPopUpload("act3");
    UploadListThread::sendQueuedFiles();
    auto error = bodyOf(marketRequests("gxsdk:posterrlog").at(0));
    // Neither "sid" nor "errjsonary" is present, since these come from the file, and the file
    // could not be parsed.
    EXPECT_EQ(keysOf(error),
              (std::vector<std::string>{"pid", "protocolVersion", "sdkVersion", "cid", "deviceId", "appKey",
                                        "packageName", "versionCode", "versionName", "sendTime"}));
    EXPECT_EQ(queue(), "");
}

// The activity text and the session identifier are put into the defaults directly, as an earlier
// run would have left them. They then go through a file and the queue before being posted, so both
// the saving and the sending are covered.
TEST_F(MarketUpload, ActionAndErrorBodiesCarryTheirFilesAndTheEncodedChannel) {
    SessionMgr::sharedInstance();
    platform::UserDefaults::standard()->setString("sid-1", "sessionId");
    platform::UserDefaults::standard()->setString("onResume|A|1|0||\r\n", "activitieslogsstr");
    // The action file records the network type, which is why "wifi" is expected in its entry
    // below.
    network(platform::NetworkMonitor::kReachableViaWiFi);
    // This packs the stored text into an action file and queues it, ahead of the error recorded
    // next.
    SessionMgr::sharedInstance()->getLastLaunchData();
    manager()->recordErr("boom: 100% \"bad\"");
    UploadListThread::sendQueuedFiles();

    auto action = bodyOf(marketRequests("gxsdk:postactlog").at(0));
    EXPECT_EQ(keysOf(action),
              (std::vector<std::string>{"sid",         "logJsonAry",  "pid",         "protocolVersion", "sdkVersion",
                                        "cid",         "appKey",      "packageName", "versionCode",     "versionName",
                                        "sendTime",    "channel",     "cpuRatioMax", "cpuRatioAve",     "menoryRatio",
                                        "phoneOs",     "accessPoint", "mac",         "deviceId",        "deviceDetail",
                                        "manufacturer"}));
    EXPECT_EQ(action["channel"], "ch%201%2F%26");
    EXPECT_EQ(action["logJsonAry"][0], (nlohmann::ordered_json{{"netWorkType", "wifi"},
                                                               {"sid", "sid-1"},
                                                               {"flowConsumpRev", "0"},
                                                               {"flowConsumpSnd", "0"},
                                                               {"logs", "onResume|A|1|0||\r\n"}}));
    EXPECT_EQ(action["phoneOs"], "IOS9.3.5");
    EXPECT_EQ(action["versionCode"], "231");

    auto error = bodyOf(marketRequests("gxsdk:posterrlog").at(0));
    EXPECT_EQ(error["sid"], "sid-1");
    EXPECT_EQ(error["errjsonary"][0]["errmsg"], urlEncode("boom: 100% \"bad\""));
    // The time of an error keeps its milliseconds and is written as a text, while the times in
    // activity lines are cut to whole seconds.
    EXPECT_EQ(error["errjsonary"][0]["occurtime"], std::to_string(platform::Clock::nowMillis()));
    EXPECT_EQ(queue(), "");
}

// An error is stored only under a session identifier, and no launch has set one here. The error is
// dropped rather than held for a later session.
TEST_F(MarketUpload, ErrorsWithoutASessionAreNotStored) {
    manager()->recordErr("lost");
    EXPECT_EQ(queue(), "");
    EXPECT_FALSE(fs::exists(LogMgr::logFolder() / "err0"));
}

// The immediate event posts from a thread of its own, so the test can move the clock while the
// server holds back its reply.
TEST_F(MarketUpload, APostGivesUpAfterThirtySecondsOnTheClock) {
    auto hold = backend.hold(kMarketPath);
    platform::console::Capture console;
    MobileAgent::onRTEvent("slow", "s");
    // The request must have arrived before the clock moves; otherwise the 29 seconds might pass
    // before the post's own time starts to count.
    ASSERT_TRUE(backend.waitForRequests(1));
    advance(std::chrono::seconds(29));
    // Without waiting for the transport first, the check for the missing message could pass merely
    // because it was made too early.
    HttpTransport::shared()->barrier();
    EXPECT_FALSE(console.contains("上传事件失败！"));
    advance(std::chrono::seconds(1));
    EXPECT_TRUE(WAIT_FOR(console.contains("上传事件失败！")));
    hold.release();
}

// A listener that records what it heard and on which thread.
struct HeardParameters : GxOnlineConfigureListener {
    void onDataReceive(const std::string& reply) override {
        replies.push_back(reply);
        // One call off the main thread turns the flag false for good. It starts true, so it says
        // something only once a reply has been recorded.
        onMain = onMain && platform::RunLoop::isMainThread();
    }
    std::vector<std::string> replies;
    bool onMain = true;
};

// The reply deliberately uses names that are also keys of the user defaults. The library keeps the
// parameters apart, so a lookup returns the server's value "intruder" while the default of the
// same name stays "teacher-1".
TEST_F(MarketUpload, OnlineParametersStayInTheLibrarysStoreAndReachTheListenerOnMain) {
    auto defaults = platform::UserDefaults::standard();
    defaults->setString("teacher-1", "LoginUserKey");
    defaults->setBool(false, "openScreenKey");
    setQueue("sys0|");
    const std::string reply =
        R"({"send_policy":"5","updateonlyonwifi":"1","updatedelay":"7","LoginUserKey":"intruder",)"
        R"("openScreenKey":true,"uploadList":"../../Documents/crash.log|","sessionId":"forged"})";
    backend.on(kMarketPath, Reply{.body = reply});
    auto listener = std::make_shared<HeardParameters>();
    MobileAgent::setUpdateOnlineConfigListen(listener);
    MobileAgent::updateOnlineConfig();
    ASSERT_TRUE(WAIT_FOR(!listener->replies.empty()));
    EXPECT_EQ(listener->replies, std::vector<std::string>{reply});
    EXPECT_TRUE(listener->onMain);
    auto request = backend.requestsFor(kMarketPath).at(0);
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.query.find("func")->second, "gxsdk:getappparameter");
    EXPECT_EQ(request.query.find("appkey")->second, "key-1");

    EXPECT_EQ(MobileAgent::getConfigParams("send_policy"), "5");
    EXPECT_EQ(MobileAgent::getConfigParams("LoginUserKey"), "intruder");
    EXPECT_EQ(defaults->stringForKey("LoginUserKey"), "teacher-1");
    // The fallback is the opposite of the stored value, so a result of false shows that the entry
    // still exists and was not merely missing.
    EXPECT_EQ(defaults->boolForKey("openScreenKey", true), false);
    EXPECT_EQ(queue(), "sys0|");
    EXPECT_EQ(defaults->stringForKey("sessionId"), std::nullopt);

    // The next decision reads the store: policy 5 uploads nothing.
    network(platform::NetworkMonitor::kReachableViaWiFi);
    hosting::HostDelegate host;
    MobileAgent::onResume(host);
    WAIT_FOR(nothingUnderWay());
    EXPECT_TRUE(marketRequests("gxsdk:postsyslog").empty());
    EXPECT_TRUE(SessionMgr::sharedInstance()->updateOnlyWifi());
    EXPECT_EQ(SessionMgr::sharedInstance()->uploadType(), 5);
    EXPECT_EQ(SessionMgr::sharedInstance()->updateDelay(), 7);
}

// The stored policy 3 is the reference. The rows mention policy 1 where they carry a value, so a
// reply taken by mistake would change the result. A reply needs both an accepted status and a JSON
// object: a list is valid JSON but is refused, and so is status 201 with a good body.
TEST_F(MarketUpload, MalformedOrRefusedParameterRepliesChangeNothing) {
    struct Row {
        const char* name;
        Reply reply;
    };
    const Row rows[] = {
        {.name = "not JSON", .reply = {.body = "send_policy=1"}},
        {.name = "a list", .reply = {.body = R"([{"send_policy":"1"}])"}},
        {.name = "a text", .reply = {.body = R"("send_policy")"}},
        {.name = "too deep", .reply = {.body = std::string(5000, '[')}},
        {.name = "cut short", .reply = {.body = R"({"send_policy":"1")"}},
        {.name = "status 500", .reply = {.status = 500, .body = R"({"send_policy":"1"})"}},
        {.name = "status 201", .reply = {.status = 201, .body = R"({"send_policy":"1"})"}},
    };
    LogMgr::sharedInstance()->storeOnlineParameters({{"send_policy", "3"}});
    auto listener = std::make_shared<HeardParameters>();
    MobileAgent::setUpdateOnlineConfigListen(listener);
    for (const Row& row : rows) {
        backend.on(kMarketPath, row.reply);
        MobileAgent::updateOnlineConfig();
        WAIT_FOR(nothingUnderWay());
        EXPECT_EQ(MobileAgent::getConfigParams("send_policy"), "3") << row.name;
    }
    // The listener is told about accepted replies only, so it hears nothing over all the rows.
    EXPECT_TRUE(listener->replies.empty());
}

// The limit is shorter than the 30 seconds of a post. The reply is released only after the fetch
// has given up, and the second wait gives it time to arrive, so the checks also cover a late
// reply: it is neither stored nor passed on.
TEST_F(MarketUpload, TheParameterFetchGivesUpAfterTwentySeconds) {
    auto hold = backend.hold(kMarketPath);
    auto listener = std::make_shared<HeardParameters>();
    MobileAgent::setUpdateOnlineConfigListen(listener);
    MobileAgent::updateOnlineConfig();
    ASSERT_TRUE(backend.waitForRequests(1));
    advance(std::chrono::seconds(20));
    WAIT_FOR(nothingUnderWay());
    hold.release();
    WAIT_FOR(nothingUnderWay());
    EXPECT_TRUE(listener->replies.empty());
    EXPECT_EQ(MobileAgent::getConfigParams("send_policy"), std::nullopt);
}

}  // namespace
}  // namespace quv::test
