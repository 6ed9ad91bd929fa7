#pragma once
// The data class of card-punch attendance and leave requests: one shared
// instance (made once, on first use, safe against concurrent first calls)
// sends the commands of the back end's module "attendance" and hands each
// reply on as one value. Attendance keeps nothing locally.
//
// Every request follows one order. A gated method first asks the instance
// gate: without a signed-in role (outside "PennarollForKm") its failure
// block hears "请先登录再操作此功能" with 100 on the calling thread, and
// nothing else happens. Otherwise the start block runs on the calling
// thread, the command goes out with the common parameters and then the
// method's own keys (an own key replaces a common one of the same name:
// "classId", "userId", "userType"), and exactly one of the success and
// failure blocks runs on the main thread: the road's text and code, or
// "数据加载失败" with 5 for a reply that does not read. Dates go as
// milliseconds since 1970 (whole seconds for the two leave requests), 0
// for no date. Absent blocks are not called. Nothing here throws.
//
// The parent's leave request protects the login password as the login does
// (in the editions whose login sends it encrypted); the parameters keep the
// typed text, so a retry never encrypts twice. The password is never logged.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/BaseModuleData.h"
#include "data/RoadTypes.h"
#include "platform/foundation/Date.h"

namespace quv {

class Attan4ParModel;
class Attan4StudentDailyModel;
class Attan4StudentModel;
class Attan4TeacherRecordModel;
class AttanException4ParentModel;
class AttanOfParModel;
class AttanOfTeaModel;
class AttanRecordModel;
class AttanSumUpModel;
class AttandanceDetailsModel;
class AttandanceLeaveModel;
class AttendList4ParentModel;
class PullUnusualAttan4StuParams;
class PullUnusualAttanParams;
class ReqAttanLeaveList;
class ReqAttanLeaveParams;
class RootModel;
class UnusualAttanModel;

class AttandanceModuleData : public BaseModuleData {
public:
    using Date = std::optional<platform::Date>;
    // The reply's "id" as a text: a text as it is, a whole number as its
    // decimal digits, any other value (a fraction, a boolean, a list) as an
    // empty text. A reply without "id", or with null, fails.
    using IdBlock = ResultBlock<std::string>;
    using LeaveList = std::vector<std::shared_ptr<AttandanceLeaveModel>>;

    // ---- Commands ------------------------------------------------------------------------
    static constexpr int64_t kTeacherDayCmd = 100121;
    static constexpr int64_t kSectionDetailsCmd = 100122;
    static constexpr int64_t kParentDayCmd = 100123;
    static constexpr int64_t kLeaveListCmd = 100124;
    static constexpr int64_t kApproveLeaveCmd = 100125;
    static constexpr int64_t kCancelLeaveCmd = 100126;
    static constexpr int64_t kParentLeaveCmd = 100127;
    static constexpr int64_t kTeacherLeaveCmd = 100128;
    static constexpr int64_t kLeaveClassIdCmd = 100129;
    static constexpr int64_t kUnusualListCmd = 1001211;
    static constexpr int64_t kStudentUnusualCmd = 1001212;
    static constexpr int64_t kClassUnusualCmd = 1001213;
    static constexpr int64_t kParentPunchListCmd = 1001214;
    static constexpr int64_t kTeacherPunchListCmd = 100121411;
    static constexpr int64_t kSumUpCmd = 1001215;
    static constexpr int64_t kTeacherRecordCmd = 1001216;
    static constexpr int64_t kExceptionCmd = 1001217;
    static constexpr int64_t kParentRecordCmd = 1001218;

    // The page size of a leave list whose query says 0.
    static constexpr int64_t kDefaultPageSize = 10;

    static std::shared_ptr<AttandanceModuleData> sharedAttandanceModuleData();

    // ---- Day sums, names and punches ---------------------------------------------------------
    // A class's sums of a day by section ("classId", "dt").
    void requestAttan4TeaByClassId(int64_t classId, Date date, StartBlock start, ModelBlock<AttanOfTeaModel> success,
                                   FailureBlock failure);
    // The names behind one section (1 morning, 2 afternoon, 3 evening).
    void requestAttanDetailsByClassId(int64_t classId, Date date, uint64_t section, StartBlock start,
                                      ModelBlock<AttandanceDetailsModel> success, FailureBlock failure);
    // The child's punches of a day ("dt"; 0 without a date).
    void requestAttan4ParentByDate(Date date, StartBlock start, ModelBlock<AttanOfParModel> success,
                                   FailureBlock failure);

    // ---- Leave requests -----------------------------------------------------------------------
    // A page of a leave list: the reply's items in order (none without "items").
    void requestAttanLeaveList(const ReqAttanLeaveList& params, StartBlock start, ResultBlock<LeaveList> success,
                               FailureBlock failure);
    // Acknowledges requests ("ids", left out without a text; "type").
    void requestApprovalAttanLeaveByIds(const std::optional<std::string>& ids, uint64_t approvalType, StartBlock start,
                                        ModelBlock<RootModel> success, FailureBlock failure);
    void requestCancelAttanLeaveById(int64_t leaveId, StartBlock start, ModelBlock<RootModel> success,
                                     FailureBlock failure);
    // A parent's request: "content", "pwd" (protected), "startdt", "enddt".
    void requestReqireAttanLeave(const ReqAttanLeaveParams& params, StartBlock start, IdBlock success,
                                 FailureBlock failure);
    // A teacher's request for students: "content", "cid", "startdt", "enddt", "userIds".
    void requestTeacherReqireAttanLeave(const ReqAttanLeaveParams& params, StartBlock start, IdBlock success,
                                        FailureBlock failure);
    // The class whose students the teacher may file leave for.
    void requestAttanLeaveClassIdWithSuccess(IdBlock success, FailureBlock failure);

    // ---- Further lists (not gated unless said) -------------------------------------------------
    void requestUnusualAttanList(const PullUnusualAttanParams& params, StartBlock start,
                                 ListBlock<UnusualAttanModel> success, FailureBlock failure);
    void requestStudentUnusualAttanList(const PullUnusualAttan4StuParams& params, StartBlock start,
                                        ListBlock<Attan4StudentModel> success, FailureBlock failure);
    void requestClassUnusualAttanListByClassId(int64_t classId, StartBlock start,
                                               ListBlock<Attan4StudentDailyModel> success, FailureBlock failure);
    // "userId" and "userType" replace the role's own only while the role is a teacher.
    void requestAttanList4TeacherByDt(Date date, uint64_t type, int64_t userId, int64_t userType, StartBlock start,
                                      ModelBlock<AttendList4ParentModel> success, FailureBlock failure);
    void requestAttanList4ParentByDt(Date date, uint64_t type, StartBlock start,
                                     ModelBlock<AttendList4ParentModel> success, FailureBlock failure);
    void requestSumUpAttandance4TeacherByDt(Date date, int64_t classId, StartBlock start,
                                            ListBlock<AttanSumUpModel> success, FailureBlock failure);
    // Gated. The parent's form sends the date only, the teacher's the class too.
    void requestAttanException4ParentByMonth(Date date, StartBlock start, ListBlock<AttanException4ParentModel> success,
                                             FailureBlock failure);
    void requestAttanException4TeacheByDt(Date date, int64_t classId, StartBlock start,
                                          ListBlock<AttanException4ParentModel> success, FailureBlock failure);
    // Gated.
    void requestAttanDetail4ParentByDate(Date date, StartBlock start, ListBlock<AttanRecordModel> success,
                                         FailureBlock failure);
    // Gated.
    void requestAttanRecord4TeacherByClassId(int64_t classId, Date date, StartBlock start,
                                             ListBlock<Attan4TeacherRecordModel> success, FailureBlock failure);

    // Dates as the requests send them: milliseconds, or whole seconds in
    // milliseconds (truncated toward zero); 0 for no date.
    static int64_t millisOf(Date date);
    static int64_t wholeSecondMillisOf(Date date);
};

}  // namespace quv
