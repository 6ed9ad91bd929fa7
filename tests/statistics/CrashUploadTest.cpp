// The crash log's upload against the test back end, and custom exception
// reports as the crash-reporting service receives them.
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>

#include "data/RootModel.h"
#include "platform/devices/CrashReporter.h"
#include "platform/foundation/Sandbox.h"
#include "statistics/CatchCrash.h"
#include "statistics/CrashModuleData.h"
#include "statistics/ExceptionReporter.h"
#include "tests/support/RoadFixture.h"
#include "tests/support/TestPaths.h"
#include "tests/support/Waiting.h"

namespace quv::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// A report as the crash capture writes it, about a signal.
std::string sampleReport(int signal) {
    // The number shows up in two places, the last digit of the time and the signal line, which
    // tells reports apart: 11 gives 08:00:01 and signal 11, 4 gives 08:00:04 and signal 4. There
    // is no line feed at the end, so reports can be joined directly.
    return "versionInfo:\n targetName: QuvTarsel\nversion: 104\ntime: 2026-01-01 08:00:0" +
           std::to_string(signal % 10) +
           "\nphoneVersion: 9.3.5\nphoneModel: iPhone7,1\n\nExceptionreason：\nExceptionname：\nExceptionstack：{\n"
           "    SingalExceptionHandlerAddressesKey = (\n        \"quv(+0x10)[0x5610]\"\n    );\n"
           "    UncaughtExceptionHandlerSignalKey = " +
           std::to_string(signal) + ";\n}";
}

class CrashUpload : public RoadTest {
protected:
    // Command 50007 goes to the "QuvKesmar" server whatever edition runs.
    static Route uploadRoute() {
        // The base path is looked up by a fixed target name and not taken from the running
        // edition, so an upload sent to another server would miss this route.
        return Route(DataConfig::GET_BASE_PATH_With_TargetName(edition::kKesmar) + DataConfig::GET_BASIC_MODULE(),
                     CrashModuleData::kUploadCmd);
    }
    void answer(int64_t state) {
        backend.on(uploadRoute(), Reply{.body = envelope(state, state == 1 ? "ok" : "refused").dump()});
    }
    static fs::path logPath() { return CatchCrash::crashLogPath(); }
    static void writeLog(const std::string& text) {
        // The assertion returns from this helper only; the calling test is marked as failed but
        // carries on.
        ASSERT_TRUE(platform::sandbox::writeFileAtomically(logPath(), text));
    }
    // A missing file gives nullopt and an empty one gives "", a difference the test of unsent logs
    // depends on.
    static std::optional<std::string> log() { return platform::sandbox::readFile(logPath()); }

    // Waits until a later command has ended and nothing is under way: the
    // upload's reply has been handled by then.
    void untilUploadHandled() {
        reply(DataConfig::GET_USER_MODULE(), 10002, envelope(1, "ok"));
        ASSERT_TRUE(waitForEnd(send(DataConfig::GET_USER_MODULE(), 10002)));
        ASSERT_TRUE(WAIT_FOR(nothingUnderWay()));
    }
};

TEST_F(CrashUpload, TheWholeLogIsSentOnceAndGoesAfterTheReply) {
    const std::string twoReports = sampleReport(11) + sampleReport(13);
    writeLog(twoReports);
    answer(1);
    CrashModuleData::checkCrashLog();
    // The disappearing file is the sign that the reply was handled, so no later command is needed
    // here.
    ASSERT_TRUE(WAIT_FOR(!fs::exists(logPath())));

    auto requests = backend.requestsFor(uploadRoute());
    ASSERT_EQ(requests.size(), 1u);
    const json& body = *requests[0].json;
    EXPECT_EQ(body["log"], twoReports);
    EXPECT_EQ(body["privince"], "QuvTarsel");
    EXPECT_EQ(body["cmd"], CrashModuleData::kUploadCmd);
    EXPECT_TRUE(body.contains("session")) << "with the common parameters";
}

TEST_F(CrashUpload, ARefusedUploadKeepsTheLog) {
    const std::string twoReports = sampleReport(6) + sampleReport(8);
    writeLog(twoReports);
    answer(0);
    CrashModuleData::checkCrashLog();
    ASSERT_TRUE(backend.waitForRequests(uploadRoute(), 1));
    // A kept log leaves no change to wait for. Checking right after the request arrived would pass
    // even if the reply removed the file a moment later.
    untilUploadHandled();
    EXPECT_EQ(log(), twoReports);
}

TEST_F(CrashUpload, AReportWrittenWhileTheUploadIsOutStays) {
    writeLog(sampleReport(11));
    answer(1);
    Hold hold = backend.hold(uploadRoute());
    CrashModuleData::checkCrashLog();
    ASSERT_TRUE(backend.waitForRequests(uploadRoute(), 1));
    // The file now begins with the report that was sent and continues with a new one. Only the
    // sent beginning may go, which leaves sampleReport(4).
    writeLog(sampleReport(11) + sampleReport(4));
    hold.release();
    ASSERT_TRUE(WAIT_FOR(log() == sampleReport(4)));

    // A log that was begun again meanwhile holds nothing that was sent.
    writeLog(sampleReport(2));
    Hold second = backend.hold(uploadRoute());
    CrashModuleData::checkCrashLog();
    // Two requests, because the one from the first half of the test is still counted.
    ASSERT_TRUE(backend.waitForRequests(uploadRoute(), 2));
    // This log does not begin with the report that was sent, so nothing may be cut. It is just one
    // character longer than sampleReport(2), so cutting by length alone would leave only the
    // closing brace.
    writeLog(sampleReport(15));
    second.release();
    untilUploadHandled();
    EXPECT_EQ(log(), sampleReport(15));
}

TEST_F(CrashUpload, NothingIsSentWithoutALogOfText) {
    struct Case {
        const char* name;
        std::optional<std::string> log;
    };
    // The bytes FF and FE never occur in UTF-8, so the last log cannot be carried as JSON text.
    const Case cases[] = {
        {"no log", std::nullopt},
        {"empty log", ""},
        {"not UTF-8", std::string("versionInfo:\n \xff\xfe")},
    };
    // The server would accept an upload, so a log sent by mistake would also be removed and fail
    // the comparison at the end of the loop.
    answer(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::error_code ec;
        // Each row starts without the previous row's file. The form with an error code does not
        // throw, and for the row without a log nothing is written afterwards.
        fs::remove(logPath(), ec);
        if (c.log) writeLog(*c.log);
        CrashModuleData::checkCrashLog();
        untilUploadHandled();
        EXPECT_TRUE(backend.requestsFor(uploadRoute()).empty());
        EXPECT_EQ(log(), c.log);
    }
}

TEST_F(CrashUpload, TheCommandLeavesOutAMissingLogAndHandsOverTheEnvelope) {
    answer(1);
    bool started = false;
    std::shared_ptr<RootModel> envelopeModel;
    // The blocks refer to local variables, so the test has to wait for the reply before it
    // returns. The failure block is null because the server answers with state 1.
    CrashModuleData::requestUploadCrashLog(
        std::nullopt, [&] { started = true; }, [&](const std::shared_ptr<RootModel>& model) { envelopeModel = model; },
        nullptr);
    // Checked without waiting: the start block has run by the time the call returns.
    EXPECT_TRUE(started);
    ASSERT_TRUE(WAIT_FOR(envelopeModel != nullptr));
    EXPECT_EQ(envelopeModel->state, 1);
    // Without a log the key is absent from the body, rather than present with null or an empty
    // text.
    EXPECT_FALSE(backend.requestsFor(uploadRoute()).at(0).json->contains("log"));
}

class CustomExceptionReports : public RoadTest {
protected:
    void SetUp() override {
        RoadTest::SetUp();
        platform::CrashReporter::install(reporter);
    }
    // Created with the fixture, so it exists when SetUp installs it, and kept here so the test can
    // read what was reported.
    std::shared_ptr<platform::LocalCrashReporter> reporter = std::make_shared<platform::LocalCrashReporter>();
};

TEST_F(CustomExceptionReports, ReachTheServiceWithTheRoleTheCallStackAndTheExtras) {
    struct Case {
        const char* name;
        bool signedIn;
        std::optional<json> extra;
        json expectedInfo;  // with "role" standing for the role's dictionary
    };
    const Case cases[] = {
        {.name = "signed out", .signedIn = false, .expectedInfo = {{"UserInfo", "未登陆"}}},
        {.name = "signed in with extras",
         .signedIn = true,
         .extra = json{{"page", "homework"}, {"count", 2}},
         .expectedInfo = {{"UserInfo", "role"}, {"page", "homework"}, {"count", 2}}},
        {.name = "extras replace the user information",
         .signedIn = true,
         .extra = json{{"UserInfo", "given"}},
         .expectedInfo = {{"UserInfo", "given"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Signs out first, since the row before may have left a role signed in.
        QuvGlobal::sharedQuvGlobal()->setUserModel(nullptr);
        json roleDictionary;
        if (c.signedIn) roleDictionary = signIn(7001)->toDictionary();
        // The reporter collects over all rows, so each row checks for exactly one more report and
        // reads the last.
        const size_t before = reporter->reports().size();
        ExceptionReporter::reportCustomExceptionName("HomeworkDraftLost", "the draft could not be read", c.extra);
        auto reports = reporter->reports();
        ASSERT_EQ(reports.size(), before + 1);
        const auto& report = reports.back();
        EXPECT_EQ(report.category, 3);
        EXPECT_EQ(report.name, "HomeworkDraftLost");
        EXPECT_EQ(report.reason, "the draft could not be read");
        EXPECT_FALSE(report.terminateApp);
        ASSERT_GT(report.callStack.size(), 1u) << "one frame per line";
        EXPECT_TRUE(std::any_of(report.callStack.begin(), report.callStack.end(), [](const std::string& frame) {
            return frame.find(test::testBinaryName()) != std::string::npos;
        })) << "the caller's frames";
        json expected = c.expectedInfo;
        // Only the row that expects the real role is filled in. The row with "given" stays as it
        // is, showing that an extra of the same key wins even while a role is signed in.
        if (expected["UserInfo"] == "role") expected["UserInfo"] = roleDictionary;
        EXPECT_EQ(*report.extraInfo, expected);
    }
}

}  // namespace
}  // namespace quv::test
