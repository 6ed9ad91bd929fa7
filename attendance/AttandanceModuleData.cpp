/*
 * Turns each attendance or leave call into one command with its own JSON keys and passes it to
 * request::send together with a parser for the reply. The methods differ in three choices: the
 * command number and keys, whether the instance gate or a fixed true decides if the command may go
 * out, and which parser reads the answer (a whole model, a required "items" list, or an "id" as
 * text). The small helpers at the top carry those choices, and no state is kept between calls.
 */
#include "attendance/AttandanceModuleData.h"

#include <nlohmann/json.hpp>

#include "attendance/AttendanceModels.h"
#include "core-session/QuvGlobal.h"
#include "data/DataConfig.h"
#include "data/ModuleRequest.h"
#include "platform/foundation/SharedInstances.h"
#include "session/UserModuleRequest.h"

namespace quv {

using nlohmann::json;

namespace {

using M = AttandanceModuleData;

// Every command of this file is built here, so the module name is set in one place. The caller's
// answer about the gate travels inside the command as `allowed`; the methods themselves never
// return early on a refusal but leave it to request::send, which also holds the failure block. The
// method's own keys go in `after`, behind the common parameters.
ModuleCommand attendanceCommand(int64_t cmd, bool allowed, json own) {
    return {.module = DataConfig::GET_ATTANDANCE_MODULE(), .cmd = cmd, .allowed = allowed, .after = std::move(own)};
}

// The elements of "items" that read as T, in reply order; a reply without
// "items" is not understood.
template <class T>
ReplyParser<std::vector<std::shared_ptr<T>>> requiredItemsOf() {
    // Captures nothing, so the parser stays valid however long the reply takes.
    return [](const json& reply) -> std::optional<std::vector<std::shared_ptr<T>>> {
        auto items = reply.find("items");
        // An empty array passes and gives an empty list, which is a success with no rows. A
        // missing key, a null or an object under "items" gives nullopt and ends in the failure
        // block, so callers can tell "no rows" from a reply of the wrong shape.
        if (items == reply.end() || !items->is_array()) return std::nullopt;
        return request::itemsOf<T>(reply);
    };
}

// The reply's "id" as a text (IdBlock).
ReplyParser<std::string> leaveIdText() {
    return request::keyValue("id", [](const json& id) {
        if (id.is_string()) return id.get<std::string>();
        // Unsigned is tested before integer because the JSON library counts unsigned numbers as
        // integers too. In the other order an id above 9223372036854775807 would be read as
        // int64_t and come out as a different number. With this order 42 becomes "42" and a
        // negative id still reaches the signed branch.
        if (id.is_number_unsigned()) return std::to_string(id.get<uint64_t>());
        if (id.is_number_integer()) return std::to_string(id.get<int64_t>());
        return std::string();
    });
}

// The password as the server is known to read it: protected as the
// login's, in the editions whose login protects it.
std::string protectedPassword(const std::optional<std::string>& typed) {
    // A missing password is treated as an empty text and still goes through the same protection,
    // so the key sent has the same form either way. The result is a new string; the caller's
    // parameters are not changed, which is what lets the same parameters be sent again.
    const std::string text = typed.value_or("");
    return usermodule::encryptsCredentials() ? usermodule::encryptCredential(text) : text;
}

}  // namespace

std::shared_ptr<AttandanceModuleData> AttandanceModuleData::sharedAttandanceModuleData() {
    static platform::SharedSlot<AttandanceModuleData> slot;
    return slot.get();
}

int64_t AttandanceModuleData::millisOf(Date date) {
    return date ? date->millisSince1970() : 0;
}

// Integer division drops the milliseconds and the multiplication restores the unit: 1700000000987
// becomes 1700000000000. The value is still in milliseconds, so it can stand wherever millisOf's
// result can.
int64_t AttandanceModuleData::wholeSecondMillisOf(Date date) {
    return date ? date->millisSince1970() / 1000 * 1000 : 0;
}

// ---- Day sums, names and punches ----

void AttandanceModuleData::requestAttan4TeaByClassId(int64_t classId, Date date, StartBlock start,
                                                     ModelBlock<AttanOfTeaModel> success, FailureBlock failure) {
    // The gate is asked while the command is being built, at the time of the call, not when the
    // reply arrives. Without a date "dt" is still sent, as 0.
    request::send(
        attendanceCommand(kTeacherDayCmd, instanceShouldRequest(), {{"classId", classId}, {"dt", millisOf(date)}}),
        start, request::envelope<AttanOfTeaModel>(), std::move(success), std::move(failure));
}

void AttandanceModuleData::requestAttanDetailsByClassId(int64_t classId, Date date, uint64_t section, StartBlock start,
                                                        ModelBlock<AttandanceDetailsModel> success,
                                                        FailureBlock failure) {
    request::send(attendanceCommand(kSectionDetailsCmd, instanceShouldRequest(),
                                    {{"classId", classId}, {"dt", millisOf(date)}, {"section", section}}),
                  start, request::envelope<AttandanceDetailsModel>(), std::move(success), std::move(failure));
}

void AttandanceModuleData::requestAttan4ParentByDate(Date date, StartBlock start, ModelBlock<AttanOfParModel> success,
                                                     FailureBlock failure) {
    request::send(attendanceCommand(kParentDayCmd, instanceShouldRequest(), {{"dt", millisOf(date)}}), start,
                  request::envelope<AttanOfParModel>(), std::move(success), std::move(failure));
}

// ---- Leave requests ----

void AttandanceModuleData::requestAttanLeaveList(const ReqAttanLeaveList& params, StartBlock start,
                                                 ResultBlock<LeaveList> success, FailureBlock failure) {
    // Inner pairs that each begin with a string make the JSON library build an object, not an
    // array. A page size of 0 means "not set" and is replaced by 10, while 25 goes out as 25. The
    // parameters are copied into this object before the send, so the caller need not keep them
    // alive.
    json own = {{"type", params.type},
                {"pageSize", params.pageSize == 0 ? kDefaultPageSize : params.pageSize},
                {"begin", millisOf(params.begin)},
                {"end", millisOf(params.end)},
                {"dt", millisOf(params.dt)}};
    request::send<LeaveList>(
        attendanceCommand(kLeaveListCmd, instanceShouldRequest(), std::move(own)), start,
        [](const json& reply) -> std::optional<LeaveList> {
            // Unlike the lists read through requiredItemsOf, this reply is read as a whole model
            // first and only its items are handed on; the rest of the page is dropped. Only a
            // reply that does not read as the model fails.
            auto page = modelFromDictionary<AttandanceLeaveItemAndReadCountModel>(reply);
            if (!page) return std::nullopt;
            return page->items;
        },
        std::move(success), std::move(failure));
}

void AttandanceModuleData::requestApprovalAttanLeaveByIds(const std::optional<std::string>& ids, uint64_t approvalType,
                                                          StartBlock start, ModelBlock<RootModel> success,
                                                          FailureBlock failure) {
    json own = json::object();
    // Only an absent value leaves the key out; a text that is present is sent as it is. "type"
    // goes out in both cases.
    if (ids) own["ids"] = *ids;
    own["type"] = approvalType;
    request::send(attendanceCommand(kApproveLeaveCmd, instanceShouldRequest(), std::move(own)), start,
                  request::envelope<RootModel>(), std::move(success), std::move(failure));
}

void AttandanceModuleData::requestCancelAttanLeaveById(int64_t leaveId, StartBlock start, ModelBlock<RootModel> success,
                                                       FailureBlock failure) {
    request::send(attendanceCommand(kCancelLeaveCmd, instanceShouldRequest(), {{"id", leaveId}}), start,
                  request::envelope<RootModel>(), std::move(success), std::move(failure));
}

void AttandanceModuleData::requestReqireAttanLeave(const ReqAttanLeaveParams& params, StartBlock start, IdBlock success,
                                                   FailureBlock failure) {
    // Asked once and kept, because the answer is needed twice: to decide whether to build the keys
    // and to mark the command. When the gate refuses, the password is never encrypted or copied
    // into the command, and the empty object only accompanies the refusal to the failure block.
    const bool allowed = instanceShouldRequest();
    json own = json::object();
    if (allowed) {
        // Both dates lose their milliseconds here, so a start and an end within the same second
        // are sent as equal values.
        own = {{"content", params.content.value_or("")},
               {"pwd", protectedPassword(params.password)},
               {"startdt", wholeSecondMillisOf(params.startdt)},
               {"enddt", wholeSecondMillisOf(params.enddt)}};
    }
    request::send(attendanceCommand(kParentLeaveCmd, allowed, std::move(own)), start, leaveIdText(), std::move(success),
                  std::move(failure));
}

void AttandanceModuleData::requestTeacherReqireAttanLeave(const ReqAttanLeaveParams& params, StartBlock start,
                                                          IdBlock success, FailureBlock failure) {
    // No password is involved, so the keys are built before the gate is asked. The class and the
    // students travel as texts, and an absent one is sent as an empty text, not left out.
    json own = {{"content", params.content.value_or("")},
                {"cid", params.cid.value_or("")},
                {"startdt", wholeSecondMillisOf(params.startdt)},
                {"enddt", wholeSecondMillisOf(params.enddt)},
                {"userIds", params.userIds.value_or("")}};
    request::send(attendanceCommand(kTeacherLeaveCmd, instanceShouldRequest(), std::move(own)), start, leaveIdText(),
                  std::move(success), std::move(failure));
}

void AttandanceModuleData::requestAttanLeaveClassIdWithSuccess(IdBlock success, FailureBlock failure) {
    // There is no start block to run, hence the nullptr. The keys are an explicit empty object
    // because a default JSON value would be null, not an object.
    request::send(attendanceCommand(kLeaveClassIdCmd, instanceShouldRequest(), json::object()), nullptr, leaveIdText(),
                  std::move(success), std::move(failure));
}

// ---- Further lists ----

void AttandanceModuleData::requestUnusualAttanList(const PullUnusualAttanParams& params, StartBlock start,
                                                   ListBlock<UnusualAttanModel> success, FailureBlock failure) {
    json own = params.toDictionary();
    // Written after toDictionary so that this value wins: whatever "dt" the dictionary may hold is
    // replaced by the milliseconds form used by the other requests.
    own["dt"] = millisOf(params.dt);
    // The fixed true takes the place of the instance gate, so this request goes out without asking
    // for a signed-in role.
    request::send(attendanceCommand(kUnusualListCmd, true, std::move(own)), start, requiredItemsOf<UnusualAttanModel>(),
                  std::move(success), std::move(failure));
}

void AttandanceModuleData::requestStudentUnusualAttanList(const PullUnusualAttan4StuParams& params, StartBlock start,
                                                          ListBlock<Attan4StudentModel> success, FailureBlock failure) {
    // The dictionary is sent unchanged here; no date is written over it as in
    // requestUnusualAttanList.
    request::send(attendanceCommand(kStudentUnusualCmd, true, params.toDictionary()), start,
                  requiredItemsOf<Attan4StudentModel>(), std::move(success), std::move(failure));
}

void AttandanceModuleData::requestClassUnusualAttanListByClassId(int64_t classId, StartBlock start,
                                                                 ListBlock<Attan4StudentDailyModel> success,
                                                                 FailureBlock failure) {
    request::send(attendanceCommand(kClassUnusualCmd, true, {{"classId", classId}}), start,
                  requiredItemsOf<Attan4StudentDailyModel>(), std::move(success), std::move(failure));
}

void AttandanceModuleData::requestAttanList4TeacherByDt(Date date, uint64_t type, int64_t userId, int64_t userType,
                                                        StartBlock start, ModelBlock<AttendList4ParentModel> success,
                                                        FailureBlock failure) {
    json own = {{"type", type}, {"dt", millisOf(date)}};
    // The role is read at the time of the call. For any other role the two arguments are ignored
    // and the common parameters keep their own values for these keys, since an own key would
    // replace them.
    if (QuvGlobal::sharedQuvGlobal()->isTeacher()) {
        own["userId"] = userId;
        own["userType"] = userType;
    }
    request::send(attendanceCommand(kTeacherPunchListCmd, true, std::move(own)), start,
                  request::envelope<AttendList4ParentModel>(), std::move(success), std::move(failure));
}

void AttandanceModuleData::requestAttanList4ParentByDt(Date date, uint64_t type, StartBlock start,
                                                       ModelBlock<AttendList4ParentModel> success,
                                                       FailureBlock failure) {
    request::send(attendanceCommand(kParentPunchListCmd, true, {{"type", type}, {"dt", millisOf(date)}}), start,
                  request::envelope<AttendList4ParentModel>(), std::move(success), std::move(failure));
}

void AttandanceModuleData::requestSumUpAttandance4TeacherByDt(Date date, int64_t classId, StartBlock start,
                                                              ListBlock<AttanSumUpModel> success,
                                                              FailureBlock failure) {
    request::send(attendanceCommand(kSumUpCmd, true, {{"classId", classId}, {"dt", millisOf(date)}}), start,
                  requiredItemsOf<AttanSumUpModel>(), std::move(success), std::move(failure));
}

void AttandanceModuleData::requestAttanException4ParentByMonth(Date date, StartBlock start,
                                                               ListBlock<AttanException4ParentModel> success,
                                                               FailureBlock failure) {
    // Shares its command number with requestAttanException4TeacheByDt; the two differ only in the
    // "classId" key. The whole date is sent, as milliseconds, and is not cut to the start of the
    // month.
    request::send(attendanceCommand(kExceptionCmd, instanceShouldRequest(), {{"dt", millisOf(date)}}), start,
                  requiredItemsOf<AttanException4ParentModel>(), std::move(success), std::move(failure));
}

void AttandanceModuleData::requestAttanException4TeacheByDt(Date date, int64_t classId, StartBlock start,
                                                            ListBlock<AttanException4ParentModel> success,
                                                            FailureBlock failure) {
    // The "classId" given here takes precedence over a common parameter of the same name, so the
    // result follows the class asked for.
    request::send(
        attendanceCommand(kExceptionCmd, instanceShouldRequest(), {{"dt", millisOf(date)}, {"classId", classId}}),
        start, requiredItemsOf<AttanException4ParentModel>(), std::move(success), std::move(failure));
}

void AttandanceModuleData::requestAttanDetail4ParentByDate(Date date, StartBlock start,
                                                           ListBlock<AttanRecordModel> success, FailureBlock failure) {
    request::send(attendanceCommand(kParentRecordCmd, instanceShouldRequest(), {{"dt", millisOf(date)}}), start,
                  requiredItemsOf<AttanRecordModel>(), std::move(success), std::move(failure));
}

void AttandanceModuleData::requestAttanRecord4TeacherByClassId(int64_t classId, Date date, StartBlock start,
                                                               ListBlock<Attan4TeacherRecordModel> success,
                                                               FailureBlock failure) {
    // Key order does not matter, as the keys form a JSON object. A day without records has to come
    // back as an empty "items" array to count as a success.
    request::send(
        attendanceCommand(kTeacherRecordCmd, instanceShouldRequest(), {{"dt", millisOf(date)}, {"classId", classId}}),
        start, requiredItemsOf<Attan4TeacherRecordModel>(), std::move(success), std::move(failure));
}

}  // namespace quv
