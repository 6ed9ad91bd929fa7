// Every request method of the attendance data class over real HTTP against
// the loopback back end in the edition's envelope: the body it sends (the
// common parameters, then its own keys, which win), the gate signed in and
// signed out, and the value or failure its reply gives.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/Sandbox.h"
#include "session/UserModuleRequest.h"
#include "tests/attendance/AttendanceFixture.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/Waiting.h"
#include "utilities/Encryption.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;

namespace {

using M = AttandanceModuleData;
using Heard = Outcome<std::string>;

// Rows and tests share this plain text: the body must not carry it where the edition encrypts, the
// decrypted field must equal it, and the captured console must not contain it.
constexpr const char* kTypedPassword = "parent2026";

const platform::Date kDay = platform::Date::fromMillis(kAttendanceNowMillis);
// Requests that carry a date in full send these milliseconds; a missing date is expected as 0.
const int64_t kDayMillis = kAttendanceNowMillis;
// Integer division drops the milliseconds, so 1234567 would become 1234000. The leave filing rows
// expect their start and end in this form, while the query rows expect kDayMillis.
const int64_t kDayWholeSeconds = kAttendanceNowMillis / 1000 * 1000;

// One method of the table.
struct MethodCase {
    // Goes into SCOPED_TRACE, so a failed expectation inside the shared runRow still tells which
    // row it belongs to.
    const char* name;
    // Used twice: to script the reply and to pick the recorded bodies. Several rows may share one
    // command, which is why runRow clears the recorded requests first.
    int64_t cmd;
    json reply = json::object();  // the reply's members besides the envelope
    std::function<void(Heard&)> call;
    // Merged over the common parameters with json::update, so a key present in both takes the
    // value given here. The password is left out because its encrypted form is checked by
    // checkBody.
    json own = json::object();                          // the keys written after the common parameters
    // Looked at only in the signed-out run. Empty means that `own` holds there too; the teacher's
    // punch list sets it, because without a role it sends neither userId nor userType.
    std::optional<json> ownWithoutRole = std::nullopt;  // when they differ without a current role
    // True means that the signed-out call must be refused and send nothing; false means that it
    // must still reach the back end.
    bool gated = true;
    // False for the leave class id requests, whose method takes no start block; runRow then
    // expects zero starts instead of one.
    bool hasStart = true;
    // The delivered value (its description as JSON), or "text:code" of the failure.
    std::function<void(const json& value)> check = nullptr;
    // Empty means that success is expected. Otherwise it is the message, a colon and the code,
    // such as "数据加载失败:5", and `check` is not run.
    std::string failure = "";
    // Checks the body beyond the own keys (the protected password).
    std::function<void(const json& body)> checkBody = nullptr;
};

// T is named by the caller because it can't be deduced from the arguments; it selects how the
// delivered value is described. Method and Own are deduced, so an argument must already have the
// parameter's type, hence int64_t{42} or std::optional(kDay) in the rows.
template <class T, class Method, class... Own>
std::function<void(Heard&)> calling(Method method, Own... own) {
    // Captures by value: the row runs after everyMethod has returned, when its local parameter
    // objects are gone. The blocks are made at call time from the Heard of that run, so a row can
    // be run again with a fresh one.
    return [=](Heard& h) {
        (M::sharedAttandanceModuleData().get()->*method)(own..., h.start(), h.successDescribing<T>(), h.failure());
    };
}

// The id requests: the text delivered, written as JSON so that the table
// compares it as a text ("41", not 41).
template <class Method, class... Own>
std::function<void(Heard&)> callingForId(Method method, Own... own) {
    // The wrapper turns the id into a JSON string before it is described. Described text is parsed
    // again in runRow, and a bare 41 would come back as a number and no longer equal "41".
    return [=](Heard& h) {
        (M::sharedAttandanceModuleData().get()->*method)(
            own..., h.start(), [success = h.successDescribing<json>()](const std::string& id) { success(json(id)); },
            h.failure());
    };
}

// Two lower-case digits for each byte, high half first: the byte 0x4a gives "4a". The loop
// variable is unsigned because a negative char would index before the digit table.
std::string hexOf(const std::string& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

// The text decrypted by the system's openssl tool under the login's key and vector.
std::string decryptedByOpenssl(const std::string& base64) {
    // Both files lie in the sandbox root under fixed names, so each call overwrites those of the
    // call before.
    const auto folder = std::filesystem::path(platform::sandbox::root());
    const auto in = folder / "pwd.b64";
    const auto out = folder / "pwd.txt";
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // openssl opens the file.
    std::ofstream(in, std::ios::binary) << base64 << "\n";
    const auto& bundle = platform::Bundle::main();
    // -a with -A reads the input as base64 on a single line. -K and -iv take hexadecimal, so the
    // raw setting strings pass through hexOf first. Using a separate program means the check
    // doesn't depend on the app's own cipher code agreeing with itself.
    const int status = runProgram({"openssl", "enc", "-d", "-des-ede3-cbc", "-a", "-A", "-K",
                                   hexOf(bundle.settingString(usermodule::settings::kCredentialTripleDESKey)), "-iv",
                                   hexOf(bundle.settingString(usermodule::settings::kCredentialTripleDESIV)), "-in",
                                   in.string(), "-out", out.string()});
    // A wrong key, bad padding or a missing tool ends here. The marker differs from the typed
    // password, so the caller's comparison fails with a readable text.
    if (status != 0) return "<openssl failed>";
    std::ifstream read(out, std::ios::binary);
    std::stringstream text;
    text << read.rdbuf();
    return text.str();
}

// Dates left out stay nullopt, which the rows expect to be sent as 0. A page size of 0 is passed
// on as it is, so that the request's own replacement by 10 can be observed.
ReqAttanLeaveList leaveQuery(uint64_t type, int64_t pageSize, std::optional<platform::Date> begin = std::nullopt,
                             std::optional<platform::Date> end = std::nullopt,
                             std::optional<platform::Date> dt = std::nullopt) {
    ReqAttanLeaveList query;
    query.type = type;
    query.pageSize = pageSize;
    query.begin = begin;
    query.end = end;
    query.dt = dt;
    return query;
}

// The two forms fill different fields: the parent's has a password but no class or students, the
// teacher's the reverse. The end lies 86,400,000 milliseconds, one day, after the start, so
// cutting both to whole seconds keeps the distance the rows expect.
ReqAttanLeaveParams leaveParams(bool parent) {
    ReqAttanLeaveParams params;
    params.content = parent ? "发烧" : "教师代请假";
    params.startdt = kDay;
    params.enddt = platform::Date::fromMillis(kAttendanceNowMillis + 86'400'000);
    if (parent) {
        params.password = kTypedPassword;
    } else {
        params.cid = "41";
        params.userIds = "6001,6002";
    }
    return params;
}

// Builds a new table on each call, so the signed-in and the signed-out test go through the same
// rows. Designated initializers must follow the order of MethodCase's fields; a new field has to
// be written at its place in every row that uses it.
std::vector<MethodCase> everyMethod() {
    using AM = AttendList4ParentModel;
    // goOrLeave isn't set here, yet the rows expect it in the body as 0: the model's default is
    // sent too.
    PullUnusualAttanParams unusual;
    unusual.classId = 41;
    unusual.type = 1;
    unusual.section = 2;
    unusual.dt = kDay;
    PullUnusualAttan4StuParams student;
    student.stuId = 7001;
    student.type = 3;
    // Compares the whole value, so an additional member or element fails as well. The expected
    // JSON is copied into the check, which outlives this function.
    const auto listFrom = [](json expected) { return [expected](const json& value) { EXPECT_EQ(value, expected); }; };
    return {
        {.name = "teacher's day sums",
         .cmd = M::kTeacherDayCmd,
         .reply = {{"amgo", {{"late", 2}, {"leave", 1}, {"notsign", 0}}}, {"nightback", {{"away", 3}}}},
         .call =
             calling<std::shared_ptr<AttanOfTeaModel>>(&M::requestAttan4TeaByClassId, int64_t{42}, std::optional(kDay)),
         .own = {{"classId", 42}, {"dt", kDayMillis}},
         .check =
             [](const json& v) {
                 EXPECT_EQ(v["amgo"]["late"], 2);
                 EXPECT_EQ(v["amgo"]["leave"], 1);
                 EXPECT_EQ(v["nightback"]["away"], 3);
                 // The reply has no pmgo, so the description must not contain an empty one.
                 EXPECT_FALSE(v.contains("pmgo"));
             }},
        {.name = "names of a section",
         .cmd = M::kSectionDetailsCmd,
         .reply = {{"late", "林小雨,周子航"}, {"away", ""}},
         .call = calling<std::shared_ptr<AttandanceDetailsModel>>(&M::requestAttanDetailsByClassId, int64_t{41},
                                                                  std::optional(kDay), uint64_t{3}),
         .own = {{"classId", 41}, {"dt", kDayMillis}, {"section", 3}},
         .check = [](const json& v) { EXPECT_EQ(v["late"], "林小雨,周子航"); }},
        {.name = "parent's day without a date",
         .cmd = M::kParentDayCmd,
         .reply = {{"am", {{"go", kDayMillis - 3'600'000}}}, {"temperature", 36.5}},
         .call =
             calling<std::shared_ptr<AttanOfParModel>>(&M::requestAttan4ParentByDate, std::optional<platform::Date>()),
         .own = {{"dt", 0}},
         .check =
             [](const json& v) {
                 // The reply gives only the morning arrival, one hour before the fixed time; the
                 // afternoon part must stay absent rather than appear empty.
                 EXPECT_TRUE(v["am"].contains("go"));
                 EXPECT_FALSE(v.contains("pm"));
                 EXPECT_DOUBLE_EQ(v["temperature"].get<double>(), 36.5);
             }},
        {.name = "leave list: page size 0 goes as 10, missing dates as 0",
         .cmd = M::kLeaveListCmd,
         .reply = {{"items", {leaveJson(3, 0), leaveJson(2, 1)}}, {"unReadCount", 1}},
         .call = calling<M::LeaveList>(&M::requestAttanLeaveList, leaveQuery(1, 0)),
         .own = {{"type", 1}, {"pageSize", 10}, {"begin", 0}, {"end", 0}, {"dt", 0}},
         .check =
             [](const json& v) {
                 // Stops this lambda before the indexing below if the list is shorter. The order
                 // of the reply is kept: 3 first, then 2.
                 ASSERT_EQ(v.size(), 2u);
                 EXPECT_EQ(v[0]["id"], 3);
                 EXPECT_EQ(v[1]["id"], 2);
                 EXPECT_EQ(v[1]["status"], 1);
             }},
        {.name = "leave list: its own page size and dates",
         .cmd = M::kLeaveListCmd,
         .call = calling<M::LeaveList>(&M::requestAttanLeaveList, leaveQuery(2, 20, platform::Date::fromMillis(1000),
                                                                             platform::Date::fromMillis(2500), kDay)),
         .own = {{"type", 2}, {"pageSize", 20}, {"begin", 1000}, {"end", 2500}, {"dt", kDayMillis}},
         .check = listFrom(json::array())},
        {.name = "leave list: an item without status fails the whole page",
         .cmd = M::kLeaveListCmd,
         .reply = {{"items", {leaveJson(3, 0), {{"id", 4}}}}},
         .call = calling<M::LeaveList>(&M::requestAttanLeaveList, leaveQuery(3, 10)),
         .own = {{"type", 3}, {"pageSize", 10}, {"begin", 0}, {"end", 0}, {"dt", 0}},
         .failure = "数据加载失败:5"},
        {.name = "acknowledge one request",
         .cmd = M::kApproveLeaveCmd,
         .call = calling<std::shared_ptr<RootModel>>(&M::requestApprovalAttanLeaveByIds,
                                                     std::optional<std::string>("12"), uint64_t{1}),
         .own = {{"ids", "12"}, {"type", 1}},
         .check = [](const json& v) { EXPECT_EQ(v["state"], 1); }},
        {.name = "acknowledge without ids leaves them out",
         .cmd = M::kApproveLeaveCmd,
         .call = calling<std::shared_ptr<RootModel>>(&M::requestApprovalAttanLeaveByIds, std::optional<std::string>(),
                                                     uint64_t{1}),
         .own = {{"type", 1}},
         .check = [](const json& v) { EXPECT_EQ(v["state"], 1); }},
        {.name = "cancel a request",
         .cmd = M::kCancelLeaveCmd,
         .call = calling<std::shared_ptr<RootModel>>(&M::requestCancelAttanLeaveById, int64_t{77}),
         .own = {{"id", 77}},
         .check = [](const json& v) { EXPECT_EQ(v["state"], 1); }},
        {.name = "parent's request: whole seconds, the password protected",
         .cmd = M::kParentLeaveCmd,
         .reply = {{"id", 901}},
         .call = callingForId(&M::requestReqireAttanLeave, leaveParams(true)),
         .own = {{"content", "发烧"}, {"startdt", kDayWholeSeconds}, {"enddt", kDayWholeSeconds + 86'400'000}},
         .check = listFrom("901"),
         .checkBody =
             [](const json& body) {
                 // The body is const here, and operator[] on a const object requires the key to
                 // exist, so its presence is asserted first.
                 ASSERT_TRUE(body.contains("pwd"));
                 const std::string sent = body["pwd"].get<std::string>();
                 EXPECT_NE(sent, kTypedPassword);
                 // Together with the inequality above, this shows that the field was changed and
                 // that it can be turned back into exactly what was typed.
                 EXPECT_EQ(decryptedByOpenssl(sent), kTypedPassword);
             }},
        {.name = "parent's request: a reply without id fails",
         .cmd = M::kParentLeaveCmd,
         .call = callingForId(&M::requestReqireAttanLeave, leaveParams(true)),
         .own = {{"content", "发烧"}, {"startdt", kDayWholeSeconds}, {"enddt", kDayWholeSeconds + 86'400'000}},
         .failure = "数据加载失败:5",
         .checkBody = [](const json& body) { EXPECT_TRUE(body.contains("pwd")); }},
        {.name = "teacher's request for students",
         .cmd = M::kTeacherLeaveCmd,
         .reply = {{"id", "t-5"}},
         .call = callingForId(&M::requestTeacherReqireAttanLeave, leaveParams(false)),
         .own = {{"content", "教师代请假"},
                 {"cid", "41"},
                 {"startdt", kDayWholeSeconds},
                 {"enddt", kDayWholeSeconds + 86'400'000},
                 {"userIds", "6001,6002"}},
         .check = listFrom("t-5")},
        {.name = "teacher's request: a reply without id fails",
         .cmd = M::kTeacherLeaveCmd,
         .call = callingForId(&M::requestTeacherReqireAttanLeave, leaveParams(false)),
         .own = {{"content", "教师代请假"},
                 {"cid", "41"},
                 {"startdt", kDayWholeSeconds},
                 {"enddt", kDayWholeSeconds + 86'400'000},
                 {"userIds", "6001,6002"}},
         .failure = "数据加载失败:5"},
        {.name = "the leave class id",
         .cmd = M::kLeaveClassIdCmd,
         .reply = {{"id", "41"}},
         .call =
             [](Heard& h) {
                 // Written out instead of using callingForId, which passes a start block that this
                 // method doesn't take. The id is still wrapped as JSON text for the comparison.
                 M::sharedAttandanceModuleData()->requestAttanLeaveClassIdWithSuccess(
                     [success = h.successDescribing<json>()](const std::string& id) { success(json(id)); },
                     h.failure());
             },
         .hasStart = false,
         .check = listFrom("41")},
        {.name = "the leave class id missing",
         .cmd = M::kLeaveClassIdCmd,
         .call =
             [](Heard& h) {
                 // The row scripts no members, so the envelope arrives without an id; a successful
                 // envelope alone isn't enough.
                 M::sharedAttandanceModuleData()->requestAttanLeaveClassIdWithSuccess(
                     [success = h.successDescribing<json>()](const std::string& id) { success(json(id)); },
                     h.failure());
             },
         .hasStart = false,
         .failure = "数据加载失败:5"},
        {.name = "unusual list: the model's keys, the date as a number, elements without userId left out",
         .cmd = M::kUnusualListCmd,
         .reply = {{"items", {{{"userId", 7001}, {"type", 5}}, {{"userName", "无编号"}}}}},
         .call = calling<std::vector<std::shared_ptr<UnusualAttanModel>>>(&M::requestUnusualAttanList, unusual),
         .own = {{"classId", 41}, {"type", 1}, {"section", 2}, {"goOrLeave", 0}, {"dt", kDayMillis}},
         .gated = false,
         .check =
             [](const json& v) {
                 // Two elements were sent and one has only a userName. It is dropped while the
                 // other is still delivered, unlike the leave list, where one bad item fails the
                 // page.
                 ASSERT_EQ(v.size(), 1u);
                 EXPECT_EQ(v[0]["userId"], 7001);
             }},
        {.name = "unusual list without items fails",
         .cmd = M::kUnusualListCmd,
         .call = calling<std::vector<std::shared_ptr<UnusualAttanModel>>>(&M::requestUnusualAttanList, unusual),
         .own = {{"classId", 41}, {"type", 1}, {"section", 2}, {"goOrLeave", 0}, {"dt", kDayMillis}},
         .gated = false,
         .failure = "数据加载失败:5"},
        {.name = "a student's unusual list",
         .cmd = M::kStudentUnusualCmd,
         .reply = {{"items", json::array({{{"status", 1}}})}},
         .call = calling<std::vector<std::shared_ptr<Attan4StudentModel>>>(&M::requestStudentUnusualAttanList, student),
         .own = {{"stuId", 7001}, {"type", 3}},
         .gated = false,
         .check =
             [](const json& v) {
                 // json::array states that a list is meant; braces around a single object can
                 // otherwise be read as the object itself.
                 EXPECT_EQ(v, json::array({{{"status", 1}}}));
             }},
        {.name = "a class's unusual students: both fields required",
         .cmd = M::kClassUnusualCmd,
         .reply = {{"items", {{{"stuId", 7001}, {"stuName", "林小雨"}}, {{"stuId", 7002}}}}},
         .call = calling<std::vector<std::shared_ptr<Attan4StudentDailyModel>>>(
             &M::requestClassUnusualAttanListByClassId, int64_t{41}),
         .own = {{"classId", 41}},
         .gated = false,
         .check = listFrom(json::array({{{"stuId", 7001}, {"stuName", "林小雨"}}}))},
        {.name = "teacher's punch list: a teacher sends the given user",
         .cmd = M::kTeacherPunchListCmd,
         .reply = {{"icNumber", "IC-1"}, {"items", json::array({{{"deviceId", "cam 1"}, {"hasVideo", true}}})}},
         .call = calling<std::shared_ptr<AM>>(&M::requestAttanList4TeacherByDt, std::optional(kDay), uint64_t{2},
                                              int64_t{6001}, int64_t{2}),
         .own = {{"type", 2}, {"dt", kDayMillis}, {"userId", 6001}, {"userType", 2}},
         .ownWithoutRole = json{{"type", 2}, {"dt", kDayMillis}},
         .gated = false,
         .check =
             [](const json& v) {
                 EXPECT_EQ(v["icNumber"], "IC-1");
                 // The device id contains a blank and must come through unchanged.
                 EXPECT_EQ(v["items"][0]["deviceId"], "cam 1");
             }},
        {.name = "parent's punch list",
         .cmd = M::kParentPunchListCmd,
         .call = calling<std::shared_ptr<AM>>(&M::requestAttanList4ParentByDt, std::optional<platform::Date>(),
                                              uint64_t{1}),
         .own = {{"type", 1}, {"dt", 0}},
         .gated = false,
         .check = [](const json& v) { EXPECT_EQ(v["items"], json::array()); }},
        {.name = "sums of a teacher's day",
         .cmd = M::kSumUpCmd,
         .reply = {{"items", json::array({{{"count", 4}, {"type", 1}}})}},
         .call = calling<std::vector<std::shared_ptr<AttanSumUpModel>>>(&M::requestSumUpAttandance4TeacherByDt,
                                                                        std::optional(kDay), int64_t{41}),
         .own = {{"classId", 41}, {"dt", kDayMillis}},
         .gated = false,
         .check = listFrom(json::array({{{"count", 4}, {"type", 1}}}))},
        {.name = "a parent's exceptions of a month",
         .cmd = M::kExceptionCmd,
         .reply = {{"items", json::array({{{"name", "林小雨"}}})}},
         .call = calling<std::vector<std::shared_ptr<AttanException4ParentModel>>>(
             &M::requestAttanException4ParentByMonth, std::optional(kDay)),
         .own = {{"dt", kDayMillis}},
         .check = listFrom(json::array({{{"name", "林小雨"}}}))},
        {.name = "a teacher's exceptions of a day add the class",
         .cmd = M::kExceptionCmd,
         .reply = {{"items", json::array()}},
         .call = calling<std::vector<std::shared_ptr<AttanException4ParentModel>>>(&M::requestAttanException4TeacheByDt,
                                                                                   std::optional(kDay), int64_t{42}),
         .own = {{"dt", kDayMillis}, {"classId", 42}},
         .check = listFrom(json::array())},
        {.name = "a parent's records of a day",
         .cmd = M::kParentRecordCmd,
         .reply = {{"items", json::array({{{"type", 1}, {"section", 1}, {"goOrLeave", 0}}})}},
         .call = calling<std::vector<std::shared_ptr<AttanRecordModel>>>(&M::requestAttanDetail4ParentByDate,
                                                                         std::optional(kDay)),
         .own = {{"dt", kDayMillis}},
         .check = listFrom(json::array({{{"type", 1}, {"section", 1}, {"goOrLeave", 0}}}))},
        {.name = "a teacher's records of a class",
         .cmd = M::kTeacherRecordCmd,
         .reply = {{"items", json::array({{{"lates", {"林小雨"}}, {"lateCount", 1}}})}},
         .call = calling<std::vector<std::shared_ptr<Attan4TeacherRecordModel>>>(
             &M::requestAttanRecord4TeacherByClassId, int64_t{41}, std::optional(kDay)),
         .own = {{"dt", kDayMillis}, {"classId", 41}},
         .check =
             [](const json& v) {
                 EXPECT_EQ(v[0]["lates"], json::array({"林小雨"}));
                 EXPECT_EQ(v[0]["lateCount"], 1);
             }},
        {.name = "a teacher's records without items fail",
         .cmd = M::kTeacherRecordCmd,
         .call = calling<std::vector<std::shared_ptr<Attan4TeacherRecordModel>>>(
             &M::requestAttanRecord4TeacherByClassId, int64_t{41}, std::optional(kDay)),
         .own = {{"dt", kDayMillis}, {"classId", 41}},
         .failure = "数据加载失败:5"},
    };
}

// Runs the table's rows against the loopback back end. One routine serves both the signed-in and
// the signed-out pass, so a row states its expectations once and its flags decide which of them
// apply.
class AttendanceRequests : public AttendanceTest {
protected:
    // Sends the row and checks what was sent and heard; `signedIn` false
    // runs it without a current role.
    void runRow(const MethodCase& row, bool signedIn) {
        // The reply has to be in place before the call, since the request may reach the back end
        // at once.
        replyAttendance(row.cmd, row.reply);
        // Without this the bodies of earlier rows with the same command would be counted too, and
        // the check for exactly one body would fail on the second leave list row.
        backend.clearRequests();
        auto heard = Heard::make();
        row.call(*heard);
        // Only the combination of a gated method and no current role is refused; every other case
        // goes on to the network checks.
        const bool refused = !signedIn && row.gated;
        if (refused) {
            // Refused at once on the calling thread, before any start block.
            EXPECT_EQ(heard->failures, 1);
            EXPECT_EQ(heard->text, "请先登录再操作此功能");
            EXPECT_EQ(heard->code, 100);
            EXPECT_EQ(heard->starts, 0);
            // A request wrongly sent could still be on its way; waiting first makes the empty list
            // below mean that none was sent.
            WAIT_FOR(nothingUnderWay());
            EXPECT_TRUE(attendanceBodies(row.cmd).empty());
            return;
        }
        // A fatal assertion here leaves only runRow, so the calling loop goes on with the next
        // row.
        ASSERT_TRUE(waitFor(*heard));
        WAIT_FOR(nothingUnderWay());
        EXPECT_TRUE(heard->blocksOnMain);
        EXPECT_EQ(heard->starts, row.hasStart ? 1 : 0);
        auto bodies = attendanceBodies(row.cmd);
        // Guards bodies[0] below and also shows that one call sends one request, not a repeat.
        ASSERT_EQ(bodies.size(), 1u);
        json expected = json::object();
        // The common parameters come from the same helper the app uses, under the role in force
        // now, so the rows need to name only their own keys.
        NetworkHelper::insertUserInfoToDictionary(expected, row.cmd);
        // The && binds tighter than the conditional, so the special keys apply only when signed
        // out and present. For the teacher's punch list that leaves type and dt; the other ungated
        // rows fall back to `own`.
        expected.update(!signedIn && row.ownWithoutRole ? *row.ownWithoutRole : row.own);
        json body = bodies[0];
        if (row.checkBody) {
            row.checkBody(body);
            // The encrypted value isn't listed in the row, so it is taken out before the exact
            // comparison. In rows without checkBody a pwd key would stay in and fail it.
            body.erase("pwd");
        }
        // Equality of the whole object, so a missing key, an extra key or a number sent as text
        // all fail.
        EXPECT_EQ(body, expected);
        if (!signedIn) return;  // the reply's role is gone; only the sending matters
        if (row.failure.empty()) {
            // Must be fatal: without a success there is no described value to parse. The streamed
            // message and code tell what failed instead.
            ASSERT_EQ(heard->successes, 1) << heard->text << ":" << heard->code;
            if (row.check) row.check(json::parse(heard->value));
        } else {
            EXPECT_EQ(heard->successes, 0);
            // Joined the same way as in the row, so that one comparison covers both the message
            // and the code.
            EXPECT_EQ(heard->text + ":" + std::to_string(heard->code), row.failure);
        }
    }
};

TEST_F(AttendanceRequests, EveryMethodSendsItsKeysAfterTheCommonOnesAndReadsItsReply) {
    // Captures from before the first row until after the last, so the check at the end covers what
    // every request logged, the parent's leave requests included.
    platform::console::Capture console;
    for (const MethodCase& row : everyMethod()) {
        SCOPED_TRACE(row.name);
        runRow(row, true);
    }
    EXPECT_FALSE(console.contains(kTypedPassword));
}

TEST_F(AttendanceRequests, SignedOutTheGatedMethodsRefuseAndTheOthersStillSend) {
    // Once is enough: no row signs in again, so the whole table runs without a current role.
    signOut();
    for (const MethodCase& row : everyMethod()) {
        SCOPED_TRACE(row.name);
        runRow(row, false);
    }
}

// The three id replies read one way: the id as a text, whatever its type;
// only a missing or null id fails.
TEST_F(AttendanceRequests, EveryShapeOfAnIdReadsAsText) {
    struct Shape {
        const char* name;
        json reply;
        // An engaged optional is a success with exactly that text, even where the text is empty;
        // only nullopt stands for the failure.
        std::optional<std::string> id;  // nullopt: the failure 5
    };
    // The largest unsigned 64-bit number, 18446744073709551615, lies above the signed maximum
    // 9223372036854775807, so reading it through int64_t would change it. Fractions, booleans,
    // lists and objects still succeed, only with no usable id, whereas null and a missing key
    // fail.
    const Shape shapes[] = {
        {.name = "a text", .reply = {{"id", "41"}}, .id = "41"},
        {.name = "blanks stay", .reply = {{"id", "  "}}, .id = "  "},
        {.name = "a whole number", .reply = {{"id", 41}}, .id = "41"},
        {.name = "a negative number", .reply = {{"id", -3}}, .id = "-3"},
        {.name = "past the signed range", .reply = {{"id", 18446744073709551615ull}}, .id = "18446744073709551615"},
        {.name = "a fraction is no class", .reply = {{"id", 41.5}}, .id = ""},
        {.name = "a boolean is no class", .reply = {{"id", true}}, .id = ""},
        {.name = "a list is no class", .reply = {{"id", json::array({41})}}, .id = ""},
        {.name = "an object is no class", .reply = {{"id", {{"classId", 41}}}}, .id = ""},
        {.name = "null fails", .reply = {{"id", nullptr}}, .id = std::nullopt},
        {.name = "missing fails", .reply = json::object(), .id = std::nullopt},
    };
    using Request = std::function<void(ResultBlock<std::string>, FailureBlock)>;
    // The three methods have different parameters; the lambdas bring them to one shape. The two
    // filing methods get nullptr for the start block, so they are also run without one.
    const std::pair<int64_t, Request> requests[] = {
        {M::kLeaveClassIdCmd,
         [](auto success, auto failure) {
             M::sharedAttandanceModuleData()->requestAttanLeaveClassIdWithSuccess(success, failure);
         }},
        {M::kParentLeaveCmd,
         [](auto success, auto failure) {
             M::sharedAttandanceModuleData()->requestReqireAttanLeave(leaveParams(true), nullptr, success, failure);
         }},
        {M::kTeacherLeaveCmd,
         [](auto success, auto failure) {
             M::sharedAttandanceModuleData()->requestTeacherReqireAttanLeave(leaveParams(false), nullptr, success,
                                                                             failure);
         }},
    };
    // Three requests times eleven shapes gives 33 runs; the trace names both the command and the
    // shape.
    for (const auto& [cmd, request] : requests) {
        for (const Shape& shape : shapes) {
            SCOPED_TRACE(std::to_string(cmd) + ": " + shape.name);
            replyAttendance(cmd, shape.reply);
            auto heard = Heard::make();
            // Uses the plain success block, not the describing one, so the delivered string is
            // compared as it is, without a JSON step between.
            request(heard->success(), heard->failure());
            ASSERT_TRUE(waitFor(*heard));
            if (shape.id) {
                ASSERT_EQ(heard->successes, 1) << heard->text;
                EXPECT_EQ(heard->value, *shape.id);
            } else {
                EXPECT_EQ(heard->successes, 0);
                EXPECT_EQ(heard->text + ":" + std::to_string(heard->code), "数据加载失败:5");
            }
        }
    }
}

// The arguments name user 5001 of type 1, but the signed-in role is 6001 of type 2. The body must
// carry the role's pair. The table's row covers the other side, where a teacher's arguments are
// sent.
TEST_F(AttendanceRequests, TheTeachersPunchListKeepsTheRolesOwnUserForAnyOtherRole) {
    signInAs(6001, 2);
    replyAttendance(M::kTeacherPunchListCmd);
    auto heard = Heard::make();
    data->requestAttanList4TeacherByDt(kDay, 2, 5001, 1, heard->start(),
                                       heard->successDescribing<std::shared_ptr<AttendList4ParentModel>>(),
                                       heard->failure());
    ASSERT_TRUE(waitFor(*heard));
    auto bodies = attendanceBodies(M::kTeacherPunchListCmd);
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(bodies[0]["userId"], 6001);
    EXPECT_EQ(bodies[0]["userType"], 2);
}

// Sends the same parameters twice in each edition. If the request encrypted the password inside
// the caller's object, the second attempt would encrypt the already encrypted text.
TEST_F(AttendanceRequests, ThePasswordGoesAsTypedWhereTheLoginSendsItPlainAndARetryNeverEncryptsTwice) {
    struct Case {
        const char* edition;
        bool encrypted;
    };
    for (const Case& c :
         {Case{.edition = "QuvTarsel", .encrypted = true}, Case{.edition = "QuvLunvar", .encrypted = true},
          Case{.edition = "QuvWendaro", .encrypted = false}}) {
        SCOPED_TRACE(c.edition);
        runAs(c.edition);
        replyAttendance(M::kParentLeaveCmd, {{"id", 1}});
        // Each edition starts its count from zero, so exactly two bodies are expected below.
        backend.clearRequests();
        // One object for both attempts, as when a form is sent again after an error.
        const ReqAttanLeaveParams params = leaveParams(true);
        for (int attempt = 0; attempt < 2; ++attempt) {
            auto heard = Heard::make();
            data->requestReqireAttanLeave(params, heard->start(), heard->successDescribing<std::string>(),
                                          heard->failure());
            ASSERT_TRUE(waitFor(*heard));
        }
        EXPECT_EQ(params.password, kTypedPassword);
        auto bodies = attendanceBodies(M::kParentLeaveCmd);
        ASSERT_EQ(bodies.size(), 2u);
        // The same text under the same key and vector gives the same result, so a difference would
        // mean that the second attempt started from something else.
        EXPECT_EQ(bodies[0]["pwd"], bodies[1]["pwd"]);
        const std::string sent = bodies[0]["pwd"].get<std::string>();
        // Where the login sends it plain, the field itself is compared; decrypting it would fail.
        EXPECT_EQ(c.encrypted ? decryptedByOpenssl(sent) : sent, kTypedPassword);
    }
}

}  // namespace
