/*
 * Answers the attendance module's commands on the test back end from one section of the sample
 * school: day sums, a child's punches, record lists and leave requests. At start the section's
 * leaves are turned from relative minutes into absolute times and filed in one shared state. Each
 * request is then matched to the caller's role, takes the state's lock and runs the handler
 * registered for its command. Punches, sums and records are only read, while leaves are filed,
 * approved and cancelled in memory, so later lists show those changes.
 */
#include "tests/support/SampleSchoolAttendance.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "attendance/AttandanceModuleData.h"
#include "data/DataConfig.h"
#include "data/RoadTypes.h"
#include "platform/foundation/Clock.h"
#include "tests/support/SampleSchoolNotices.h"
#include "tests/support/SampleSection.h"
#include "tests/support/ServerEnvelope.h"
#include "tests/support/TestBackend.h"
#include "utilities/NSDateCategory.h"
#include "utilities/NSDictionaryCategory.h"

namespace quv::test {

using nlohmann::json;

namespace {

using A = AttandanceModuleData;

constexpr int64_t kAttMinute = 60'000;  // ms
constexpr int64_t kAttDay = 24 * 60 * kAttMinute;

// Gives a copy of the member, or null when the key is missing or the value is no object. Null is
// itself no object, so calls can be nested without a check between them: a missing "punches"
// simply makes the lookup of the student in it null too.
json attMember(const json& object, const std::string& key) {
    auto found = object.is_object() ? object.find(key) : object.end();
    return found != object.end() ? *found : json();
}

// The state shared by the handlers. The vectors `leaves`, `leaveClasses` and `leaveParents` run in
// parallel: index i means the same leave in all three, so an insertion, removal or reordering must
// touch all of them.
struct AttendanceSchool {
    // Held by the request wrapper around a whole handler. The members and handlers here must not
    // lock it again, as a std::mutex can't be taken twice by one thread.
    std::mutex mutex;
    SampleRoster roster;
    int64_t startedAt = 0;
    json section = json::object();
    // The leave requests as the lists send them, newest first.
    std::vector<json> leaves;
    // The class of each leave (not sent).
    std::vector<int64_t> leaveClasses;
    // The person who asked for each leave (not sent).
    std::vector<int64_t> leaveParents;
    // Counts up with each filing, so the section's own leaves take the first numbers, oldest
    // first: with three of them they get 3901 to 3903, and the first one filed by a request gets
    // 3904.
    int64_t nextLeaveId = 3901;

    json contact(int64_t personId) const {
        for (const auto& person : roster.contacts()) {
            if (sample::intOf(person, "id") == personId) return person;
        }
        return json::object();
    }
    std::string className(int64_t classId) const {
        for (const auto& one : roster.classes()) {
            if (sample::intOf(one, "id") == classId) return sample::textOf(one, "name");
        }
        return "";
    }
    // Files a leave: `dt` now, the period as given, newest first.
    void file(int64_t parentId, int64_t classId, const std::string& content, uint64_t status, const std::string& agent,
              int64_t filed, int64_t start, int64_t end) {
        // An unknown person gives an empty object here, and the leave is filed all the same.
        const json parent = contact(parentId);
        // Status 0 is a leave still waiting, 1 is set by approval, 2 is given to one a teacher
        // files, and 3 is set by cancelling.
        json leave = {{"id", nextLeaveId++},
                      {"name", sample::textOf(parent, "stuName")},
                      {"parentName", sample::textOf(parent, "name")},
                      {"phone", sample::textOf(parent, "phone")},
                      {"className", className(classId)},
                      {"content", content},
                      {"status", status},
                      {"dt", filed},
                      {"startdt", start},
                      {"enddt", end}};
        // The key is left out when nobody acted for the parent; list types 2 and 4 tell the two
        // kinds of leave apart by it.
        if (!agent.empty()) leave["agent"] = agent;
        // Putting each leave in front keeps the newest first only if callers file in order of
        // time, as no sorting follows.
        leaves.insert(leaves.begin(), leave);
        leaveClasses.insert(leaveClasses.begin(), classId);
        leaveParents.insert(leaveParents.begin(), parentId);
    }
    // The pointer goes into the vector, so it must not be used after another `file`, whose
    // insertion moves the elements.
    json* leaveWithId(int64_t id) {
        for (auto& leave : leaves) {
            if (sample::intOf(leave, "id") == id) return &leave;
        }
        return nullptr;
    }
};

// Whether the class is the teacher role's own.
bool teachesClass(const json& role, int64_t classId) {
    return sample::intOf(role, "userType") == 1 && sample::intOf(role, "classId") == classId;
}

// The page of a leave list: the kept leaves that match, newest first, older
// than "dt" when given, at most "pageSize".
json leavePage(AttendanceSchool& s, const json& role, const json& body) {
    const uint64_t type = static_cast<uint64_t>(sample::intOf(body, "type"));
    const int64_t before = sample::intOf(body, "dt");
    int64_t size = sample::intOf(body, "pageSize");
    if (size <= 0) size = 10;
    const int64_t begin = sample::intOf(body, "begin");
    const int64_t endDay = sample::intOf(body, "end");
    // The end day counts in full: any moment of that day is taken back to its start and one day is
    // added, giving an exclusive limit. An "end" of 15:00 thus still admits a leave filed at 20:00
    // the same day. 0 means no upper limit.
    const int64_t end =
        endDay > 0 ? NSDateCategory::dateAtStartOfDay(platform::Date::fromMillis(endDay)).millisSince1970() + kAttDay
                   : 0;
    const int64_t userId = sample::intOf(role, "userId");
    const std::string userName = sample::textOf(role, "userName");
    json page = json::array();
    for (size_t i = 0; i < s.leaves.size(); ++i) {
        const json& leave = s.leaves[i];
        const int64_t filed = sample::intOf(leave, "dt");
        // "dt" works as a cursor: a client that sends the time of the last leave it holds gets the
        // ones filed strictly before it, so that leave isn't repeated.
        if (before > 0 && filed >= before) continue;
        bool match = false;
        // Type 1 is the teacher's waiting leaves, 2 those of the class filed without an agent
        // within the period, 3 the caller's own, and 4 those the caller filed for others. Any
        // other type matches nothing and gives an empty page.
        switch (type) {
            case 1:
                match = teachesClass(role, s.leaveClasses[i]) && sample::intOf(leave, "status") == 0;
                break;
            case 2:
                match = teachesClass(role, s.leaveClasses[i]) && filed >= begin && (end == 0 || filed < end) &&
                        sample::textOf(leave, "agent").empty();
                break;
            case 3:
                match = s.leaveParents[i] == userId;
                break;
            case 4:
                match = sample::textOf(leave, "agent") == userName;
                break;
            default:
                break;
        }
        if (!match) continue;
        // Checked after the match, so only matching leaves use up the page size.
        if (static_cast<int64_t>(page.size()) >= size) break;
        page.push_back(leave);
    }
    return page;
}

// The child's punches of the day of "dt" (today for 0), as milliseconds.
json parentDay(const AttendanceSchool& s, const json& role, const json& body) {
    const int64_t asked = sample::intOf(body, "dt");
    const platform::Date day =
        NSDateCategory::dateAtStartOfDay(asked > 0 ? platform::Date::fromMillis(asked) : platform::Date::now());
    // Punches are kept once per student, not per date, so whichever day is asked for gets the same
    // clock times.
    const json punches = attMember(attMember(s.section, "punches"), std::to_string(sample::intOf(role, "studentId")));
    json reply = json::object();
    for (const char* part : {"am", "pm", "night"}) {
        const json times = attMember(punches, part);
        // A part of the day without an entry is absent from the reply, whereas one whose times are
        // unusable is sent as an empty object.
        if (!times.is_object()) continue;
        json item = json::object();
        for (const char* which : {"go", "leave"}) {
            const std::string text = sample::textOf(times, which);
            // Only the five-character form "HH:MM" is read; other text leaves that punch out.
            if (text.size() != 5 || text[2] != ':') continue;
            // "07:45" gives 7 * 60 + 45 = 465 minutes, sent as the day's start plus 27,900,000 ms.
            const int64_t minutes = std::stoll(text.substr(0, 2)) * 60 + std::stoll(text.substr(3, 2));
            item[which] = day.millisSince1970() + minutes * kAttMinute;
        }
        reply[part] = item;
    }
    return reply;
}

using AttendanceHandler = std::function<Reply(AttendanceSchool&, const json& role, const json& body)>;

// Hands each command number with its handler to `on`, which decides how it is routed. The handlers
// count on being called with the state locked and with `body` an object.
void serveAttendanceCommands(const std::function<void(int64_t, AttendanceHandler)>& on) {
    on(A::kTeacherDayCmd, [](AttendanceSchool& s, const json&, const json& body) {
        // JSON keys are text, so the class id is turned into a string: class 12 is looked up under
        // "12".
        return sample::ok(A::kTeacherDayCmd,
                          attMember(attMember(s.section, "sums"), std::to_string(sample::intOf(body, "classId"))));
    });
    on(A::kSectionDetailsCmd, [](AttendanceSchool& s, const json&, const json& body) {
        const json names = attMember(attMember(s.section, "names"), std::to_string(sample::intOf(body, "classId")));
        return sample::ok(A::kSectionDetailsCmd, attMember(names, std::to_string(sample::intOf(body, "section"))));
    });
    on(A::kParentDayCmd, [](AttendanceSchool& s, const json& role, const json& body) {
        return sample::ok(A::kParentDayCmd, parentDay(s, role, body));
    });
    on(A::kLeaveListCmd, [](AttendanceSchool& s, const json& role, const json& body) {
        json page = leavePage(s, role, body);
        int64_t unread = 0;
        // Counts the waiting leaves of this page only, not of the whole list.
        for (const auto& leave : page) unread += sample::intOf(leave, "status") == 0 ? 1 : 0;
        return sample::ok(A::kLeaveListCmd, {{"items", page}, {"unReadCount", unread}});
    });
    on(A::kApproveLeaveCmd, [](AttendanceSchool& s, const json&, const json& body) {
        const std::string ids = sample::textOf(body, "ids");
        size_t from = 0;
        // Walks the comma-separated ids. Without a further comma `find` gives npos, which `min`
        // cuts to the length, so the last token is taken and `from` then passes the end.
        // "3901,,x,3902" yields 3901 and 3902; empty text yields none.
        while (from <= ids.size()) {
            const size_t comma = std::min(ids.find(',', from), ids.size());
            const std::string token = ids.substr(from, comma - from);
            if (!token.empty() && std::all_of(token.begin(), token.end(), ::isdigit)) {
                // Only a waiting leave is approved: one already cancelled or filed by a teacher
                // keeps its status, and unknown ids are passed over while the reply is still a
                // success.
                if (json* leave = s.leaveWithId(std::stoll(token)); leave && sample::intOf(*leave, "status") == 0) {
                    (*leave)["status"] = 1;
                }
            }
            from = comma + 1;
        }
        return sample::ok(A::kApproveLeaveCmd);
    });
    on(A::kCancelLeaveCmd, [](AttendanceSchool& s, const json&, const json& body) {
        json* leave = s.leaveWithId(sample::intOf(body, "id"));
        // The leave stays in the lists with its new status, so cancelling it again succeeds as
        // well.
        if (!leave) return sample::failure(A::kCancelLeaveCmd, "请假记录不存在");
        (*leave)["status"] = 3;
        return sample::ok(A::kCancelLeaveCmd);
    });
    on(A::kParentLeaveCmd, [](AttendanceSchool& s, const json& role, const json& body) {
        if (sample::textOf(body, "pwd").empty()) return sample::failure(A::kParentLeaveCmd, "请输入登录密码");
        // Equal times are refused too, so a leave filed here has a length above zero.
        if (sample::intOf(body, "startdt") >= sample::intOf(body, "enddt")) {
            return sample::failure(A::kParentLeaveCmd, "请假结束时间须晚于开始时间");
        }
        s.file(sample::intOf(role, "userId"), sample::intOf(role, "classId"), sample::textOf(body, "content"), 0, "",
               platform::Clock::nowMillis(), sample::intOf(body, "startdt"), sample::intOf(body, "enddt"));
        // `file` has already moved the counter on, so one less is the id just given; the lock
        // keeps another request from filing in between.
        return sample::ok(A::kParentLeaveCmd, {{"id", s.nextLeaveId - 1}});
    });
    on(A::kTeacherLeaveCmd, [](AttendanceSchool& s, const json& role, const json& body) {
        // These ids are used as the parents' person ids, since `file` looks up the contact and
        // takes the student's name from it.
        const std::string ids = sample::textOf(body, "userIds");
        const int64_t classId = std::atoll(sample::textOf(body, "cid").c_str());
        size_t from = 0;
        int64_t filed = 0;
        while (from <= ids.size()) {
            const size_t comma = std::min(ids.find(',', from), ids.size());
            const std::string token = ids.substr(from, comma - from);
            if (!token.empty() && std::all_of(token.begin(), token.end(), ::isdigit)) {
                // Filed with status 2 and the teacher's name as agent, so it never shows among the
                // waiting leaves but does under list type 4.
                s.file(std::stoll(token), classId, sample::textOf(body, "content"), 2, sample::textOf(role, "userName"),
                       platform::Clock::nowMillis(), sample::intOf(body, "startdt"), sample::intOf(body, "enddt"));
                ++filed;
            }
            from = comma + 1;
        }
        if (filed == 0) return sample::failure(A::kTeacherLeaveCmd, "请选择代请假学生");
        // With several students only the id of the last leave filed is sent.
        return sample::ok(A::kTeacherLeaveCmd, {{"id", s.nextLeaveId - 1}});
    });
    on(A::kLeaveClassIdCmd, [](AttendanceSchool&, const json& role, const json&) {
        // The id goes out as text in both cases, empty for a caller who is no teacher.
        if (sample::intOf(role, "userType") != 1) return sample::ok(A::kLeaveClassIdCmd, {{"id", ""}});
        return sample::ok(A::kLeaveClassIdCmd, {{"id", std::to_string(sample::intOf(role, "classId"))}});
    });
    // The lists no screen asks for: the section's items of each command.
    for (int64_t cmd : {A::kUnusualListCmd, A::kStudentUnusualCmd, A::kClassUnusualCmd, A::kSumUpCmd,
                        A::kTeacherRecordCmd, A::kExceptionCmd, A::kParentRecordCmd}) {
        // `cmd` is captured by value because the handler runs long after the loop has ended.
        // Records that are missing or no array give an empty list.
        on(cmd, [cmd](AttendanceSchool& s, const json&, const json&) {
            json items = attMember(attMember(s.section, "records"), std::to_string(cmd));
            return sample::ok(cmd, {{"items", items.is_array() ? items : json::array()}});
        });
    }
    for (int64_t cmd : {A::kParentPunchListCmd, A::kTeacherPunchListCmd}) {
        on(cmd, [cmd](AttendanceSchool& s, const json&, const json&) {
            // Here the stored object is sent whole, so fields beside "items" reach the client too.
            json list = attMember(attMember(s.section, "records"), std::to_string(cmd));
            return sample::ok(cmd, list.is_object() ? list : json{{"items", json::array()}});
        });
    }
}

}  // namespace

void serveSampleAttendance(TestBackend& backend, const json& section, const SampleRoster& roster) {
    // Shared by the registered handlers, which keep it alive after this function returns.
    auto state = std::make_shared<AttendanceSchool>();
    state->roster = roster;
    state->startedAt = platform::Clock::nowMillis();
    state->section = section.is_object() ? section : json::object();
    // Oldest first, so that the newest ends up first.
    std::vector<json> kept;
    // A section without "leaves" gives null, over which the loop makes no pass.
    for (const auto& leave : attMember(state->section, "leaves")) {
        if (leave.is_object()) kept.push_back(leave);
    }
    std::stable_sort(kept.begin(), kept.end(), [](const json& a, const json& b) {
        return sample::intOf(a, "minutesAgo") > sample::intOf(b, "minutesAgo");
    });
    for (const auto& leave : kept) {
        // Section times are relative to the start, so the sample data never ages: "minutesAgo" 90
        // is filed 5,400,000 ms before it, and the leave's end is counted from its own start, not
        // from now.
        const int64_t start = state->startedAt + sample::intOf(leave, "startInMinutes") * kAttMinute;
        state->file(sample::intOf(leave, "parent"), sample::intOf(leave, "classId"), sample::textOf(leave, "content"),
                    static_cast<uint64_t>(sample::intOf(leave, "status")), sample::textOf(leave, "agent"),
                    state->startedAt - sample::intOf(leave, "minutesAgo") * kAttMinute, start,
                    start + sample::intOf(leave, "lengthMinutes") * kAttMinute);
    }

    const std::string module = DataConfig::GET_ATTANDANCE_MODULE();
    // `backend` and `module` may be captured by reference because this lambda is only called
    // during registration. The inner one outlives the call and so copies what it needs.
    serveAttendanceCommands([&backend, &module, state](int64_t cmd, AttendanceHandler handler) {
        backend.onRequest(commandRoute(module, cmd), [state, cmd, handler](const RecordedRequest& request) {
            // Looked up before locking, as the roster isn't changed once the routes exist.
            const json role = state->roster.callerRole(request);
            if (!role.is_object()) {
                return Reply{.body = envelope(response::kSessionExpired, response::kSessionExpiredText, cmd).dump()};
            }
            // Stands in for a missing body or one that is no object; being static, it can be bound
            // by reference without copying the request's JSON.
            static const json kNoBody = json::object();
            const json& body = request.json && request.json->is_object() ? *request.json : kNoBody;
            std::lock_guard<std::mutex> lock(state->mutex);
            return handler(*state, role, body);
        });
    });
}

}  // namespace quv::test
