#pragma once
// The models of card-punch attendance and leave requests: the two leave
// parameter models the leave screens fill, the query models of attendance
// exceptions, and the reply models of the attendance commands
// (AttandanceModuleData). Plain property bags read from and written to
// dictionaries by the one model mechanism (data/Model.h); a required field
// that is missing makes its object fail to read, and a typed list fails
// with any element that does not read. Dates read as the data core's date
// text or as milliseconds since 1970.
//
// Codes: status 0 "正常", 1 "迟到", 2 "早退", 3 "未打卡", 4 "病假", 5 "事假",
// 6 "旷课"; section 1 "上午", 2 "下午", 3 "晚上"; 0 arrival ("上学"), 1
// leaving ("放学"); leave states 0 "未查看", 1 "已查看", 2 "代请假", 3 "已取消".
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "data/BaseModel.h"
#include "data/RootModel.h"
#include "platform/foundation/Date.h"

namespace quv {

// ---- Parameters --------------------------------------------------------------------------

// The query of a leave list: which list (1 the teacher's unviewed requests,
// 2 the teacher's history of a range, 3 the parent's own, 4 those the
// teacher filed for students), the range, the paging cursor (the `dt` of
// the last item shown) and the page size (0: 10).
class ReqAttanLeaveList : public BaseModel {
public:
    uint64_t type = 0;
    int64_t pageSize = 0;
    std::optional<platform::Date> begin;
    std::optional<platform::Date> end;
    std::optional<platform::Date> dt;
    QUV_MODEL(ReqAttanLeaveList, BaseModel)
};

// A leave request: a parent's (reason, period and the login password as
// typed, written as "pwd") or a teacher's for students (reason, period,
// class id and the students' ids joined by ","). The password stays as
// typed here; the request protects it when it is sent.
class ReqAttanLeaveParams : public BaseModel {
public:
    std::optional<std::string> content;
    std::optional<std::string> password;  // "pwd"
    std::optional<platform::Date> startdt;
    std::optional<platform::Date> enddt;
    std::optional<std::string> cid;
    std::optional<std::string> userIds;
    QUV_MODEL(ReqAttanLeaveParams, BaseModel)
};

// The query of a class's attendance exceptions; `dt` is not in its
// dictionary (the request sends it as milliseconds).
class PullUnusualAttanParams : public BaseModel {
public:
    int64_t classId = 0;
    uint64_t type = 0;
    uint64_t section = 0;
    std::optional<platform::Date> dt;
    int64_t goOrLeave = 0;
    QUV_MODEL(PullUnusualAttanParams, BaseModel)
};

// The query of one student's attendance exceptions.
class PullUnusualAttan4StuParams : public BaseModel {
public:
    int64_t stuId = 0;
    uint64_t type = 0;
    QUV_MODEL(PullUnusualAttan4StuParams, BaseModel)
};

// ---- Replies -----------------------------------------------------------------------------

// One attendance exception; only `userId` is required.
class UnusualAttanModel : public BaseModel {
public:
    int64_t userId = 0;
    std::optional<std::string> userName;
    std::optional<platform::Date> time;
    std::optional<std::string> icNumber;
    uint64_t type = 0;
    int64_t parentId = 0;
    int64_t parentType = 0;
    // The status text of `type` (0 to 6 as above, 7 "进入学校", 8 "进入宿舍",
    // 9 "离开宿舍", 10 "离开学校"; 7 to 10 read "其他" in
    // "QuvWendaroProvince"); "" for any other.
    std::string attandenceStatusString() const;
    QUV_MODEL(UnusualAttanModel, BaseModel)
};

// The camera record of an attendance terminal; every field optional. A
// video counts only with both streams.
class QuvVideo : public BaseModel {
public:
    std::optional<std::string> streamIn;
    std::optional<std::string> streamOut;
    std::optional<std::string> videoInUrl;
    std::optional<std::string> videoOutUrl;
    std::optional<std::string> date;
    int32_t action = 0;
    QUV_MODEL(QuvVideo, BaseModel)
};

// The arrival sums of one section of a day (every field optional).
class AttanOfTea4GoModel : public BaseModel {
public:
    int64_t normal = 0;
    int64_t late = 0;
    int64_t leave = 0;
    int64_t notsign = 0;
    QUV_MODEL(AttanOfTea4GoModel, BaseModel)
};

// The leaving sums of one section of a day (every field optional).
class AttanOfTea4BackModel : public BaseModel {
public:
    int64_t normal = 0;
    int64_t leave = 0;
    int64_t away = 0;
    int64_t notsign = 0;
    QUV_MODEL(AttanOfTea4BackModel, BaseModel)
};

// A class's sums of a day by section (every field optional, the envelope's too).
class AttanOfTeaModel : public RootModel {
public:
    std::shared_ptr<AttanOfTea4GoModel> amgo, pmgo, nightgo;
    std::shared_ptr<AttanOfTea4BackModel> amback, pmback, nightback;
    QUV_MODEL(AttanOfTeaModel, RootModel)
};

// The names behind one section, each kind's names joined by "," (every field optional).
class AttandanceDetailsModel : public BaseModel {
public:
    std::optional<std::string> late;
    std::optional<std::string> leave;
    std::optional<std::string> notsign;
    std::optional<std::string> leaveEarly;
    std::optional<std::string> away;
    QUV_MODEL(AttandanceDetailsModel, BaseModel)
};

// One section of a child's day: the punches on arrival and on leaving.
// A missing punch, or one in 1970 or earlier, is no punch.
class AttanOfParItemModel : public BaseModel {
public:
    std::optional<platform::Date> go;
    std::optional<platform::Date> leave;
    QUV_MODEL(AttanOfParItemModel, BaseModel)
};

// A child's day by section.
class AttanOfParModel : public RootModel {
public:
    std::shared_ptr<AttanOfParItemModel> am, pm, night;
    std::optional<std::string> avatarThumb;
    double temperature = 0;
    QUV_MODEL(AttanOfParModel, RootModel)
};

// One leave request ("id" is `attanLeaveId`; "id" and "status" are required).
class AttandanceLeaveModel : public BaseModel {
public:
    int64_t attanLeaveId = 0;
    std::optional<std::string> name;
    std::optional<std::string> thumb;
    std::optional<std::string> phone;
    std::optional<std::string> parentName;
    std::optional<std::string> className;
    std::optional<std::string> content;
    std::optional<platform::Date> dt;
    uint64_t status = 0;
    std::optional<platform::Date> startdt;
    std::optional<platform::Date> enddt;
    std::optional<std::string> agent;
    bool isAcctepExamine = false;
    QUV_MODEL(AttandanceLeaveModel, BaseModel)
};

// A page of leave requests with the count of unread ones.
class AttandanceLeaveItemAndReadCountModel : public RootModel {
public:
    std::vector<std::shared_ptr<AttandanceLeaveModel>> items;
    int64_t unReadCount = 0;
    QUV_MODEL(AttandanceLeaveItemAndReadCountModel, RootModel)
};

// One punch of a child's punch list (every field optional).
class Attan4ParModel : public BaseModel {
public:
    double temperature = 0;
    std::optional<std::string> thumb;
    std::optional<platform::Date> time;
    uint64_t type = 0;
    std::optional<std::string> deviceId;
    bool hasVideo = false;
    QUV_MODEL(Attan4ParModel, BaseModel)
};

// A child's punch list with the attendance card number.
class AttendList4ParentModel : public RootModel {
public:
    std::optional<std::string> icNumber;
    std::vector<std::shared_ptr<Attan4ParModel>> items;
    QUV_MODEL(AttendList4ParentModel, RootModel)
};

class Attan4StudentModel : public BaseModel {
public:
    std::optional<platform::Date> dt;
    uint64_t status = 0;
    QUV_MODEL(Attan4StudentModel, BaseModel)
};

// Both fields required.
class Attan4StudentDailyModel : public BaseModel {
public:
    int64_t stuId = 0;
    std::string stuName;
    QUV_MODEL(Attan4StudentDailyModel, BaseModel)
};

class AttanSumUpModel : public BaseModel {
public:
    int64_t count = 0;
    uint64_t type = 0;
    QUV_MODEL(AttanSumUpModel, BaseModel)
};

class AttanException4ParentModel : public BaseModel {
public:
    std::optional<platform::Date> dt;
    std::optional<std::string> icNumber;
    std::optional<std::string> name;
    QUV_MODEL(AttanException4ParentModel, BaseModel)
};

// The status, section and arrival-or-leaving texts of the code tables above.
namespace attendanceCodes {
std::string typeText(uint64_t type);
std::string sectionText(uint64_t section);
std::string goOrLeaveText(uint64_t goOrLeave);
}  // namespace attendanceCodes

class AttanRecordModel : public BaseModel {
public:
    uint64_t type = 0;
    uint64_t section = 0;
    uint64_t goOrLeave = 0;
    std::optional<platform::Date> dt;
    std::string getTypeText() const { return attendanceCodes::typeText(type); }
    std::string getSectionText() const { return attendanceCodes::sectionText(section); }
    QUV_MODEL(AttanRecordModel, BaseModel)
};

// A teacher's record of one section; the student lists are read from and
// written to "lates", "leaves", "notsigns" and "signs".
class Attan4TeacherRecordModel : public BaseModel {
public:
    uint64_t type = 0;
    uint64_t section = 0;
    uint64_t goOrLeave = 0;
    nlohmann::json lateStudents;
    nlohmann::json leaveStudents;
    nlohmann::json notsignStudents;
    nlohmann::json normalStudents;
    int64_t lateCount = 0;
    int64_t notsignCount = 0;
    int64_t signCount = 0;
    int64_t leaveCount = 0;
    std::string getTypeText() const { return attendanceCodes::typeText(type); }
    std::string getSectionText() const { return attendanceCodes::sectionText(section); }
    std::string getGoOrLeaveText() const { return attendanceCodes::goOrLeaveText(goOrLeave); }
    QUV_MODEL(Attan4TeacherRecordModel, BaseModel)
};

// A section with the afternoon lists besides the record's own.
class Attan4TeaSectionModel : public Attan4TeacherRecordModel {
public:
    nlohmann::json pmLateStudents;
    nlohmann::json pmLeaveStudents;
    nlohmann::json pmNotsignStudents;
    nlohmann::json pmNormalStudents;
    // The record's type, section and goOrLeave; its four lists go to the
    // plain fields for an arrival (0) and to the pm fields otherwise. The
    // counts are not copied.
    static std::shared_ptr<Attan4TeaSectionModel> initWithRecordModel(const Attan4TeacherRecordModel& record);
    QUV_MODEL(Attan4TeaSectionModel, Attan4TeacherRecordModel)
};

}  // namespace quv
