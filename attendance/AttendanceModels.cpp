/*
 * Binds the members of the attendance parameters and replies to their field names and turns
 * numeric codes into display texts. Each QUV_MODEL_FIELDS block serves one type: it states which
 * fields may be absent and where the JSON key differs from the member name. The status, type,
 * section and direction functions answer an unknown code with an empty text instead of failing.
 * initWithRecordModel reshapes one teacher record into a section whose lists are split by
 * direction.
 */
#include "attendance/AttendanceModels.h"

#include <array>

#include "data/Edition.h"
#include "data/ModelFields.h"

namespace quv {

// ---- Parameters ----

QUV_MODEL_FIELDS(ReqAttanLeaveList) {
    // Sets the rule for the whole block; single fields can still depart from it, as userId does in
    // UnusualAttanModel with required().
    m.allOptional();
    m.field("type", &ReqAttanLeaveList::type);
    m.field("pageSize", &ReqAttanLeaveList::pageSize);
    m.field("begin", &ReqAttanLeaveList::begin);
    m.field("end", &ReqAttanLeaveList::end);
    m.field("dt", &ReqAttanLeaveList::dt);
}

QUV_MODEL_FIELDS(ReqAttanLeaveParams) {
    m.allOptional();
    m.field("content", &ReqAttanLeaveParams::content);
    // Goes out under the key "pwd" and is kept out of the archived form, so a stored copy of these
    // parameters carries no password.
    m.field("password", &ReqAttanLeaveParams::password).json("pwd").notArchived();
    m.field("startdt", &ReqAttanLeaveParams::startdt);
    m.field("enddt", &ReqAttanLeaveParams::enddt);
    m.field("cid", &ReqAttanLeaveParams::cid);
    m.field("userIds", &ReqAttanLeaveParams::userIds);
}

QUV_MODEL_FIELDS(PullUnusualAttanParams) {
    m.allOptional();
    m.field("classId", &PullUnusualAttanParams::classId);
    m.field("type", &PullUnusualAttanParams::type);
    m.field("section", &PullUnusualAttanParams::section);
    // Marked ignored here, while dt in ReqAttanLeaveList is an ordinary field.
    m.field("dt", &PullUnusualAttanParams::dt).ignored();
    m.field("goOrLeave", &PullUnusualAttanParams::goOrLeave);
}

QUV_MODEL_FIELDS(PullUnusualAttan4StuParams) {
    m.allOptional();
    m.field("stuId", &PullUnusualAttan4StuParams::stuId);
    m.field("type", &PullUnusualAttan4StuParams::type);
}

// ---- Replies ----

QUV_MODEL_FIELDS(UnusualAttanModel) {
    m.allOptional();
    // The exception to allOptional above: an entry has to say whom it is about, while the rest may
    // be absent.
    m.field("userId", &UnusualAttanModel::userId).required();
    m.field("userName", &UnusualAttanModel::userName);
    m.field("time", &UnusualAttanModel::time);
    m.field("icNumber", &UnusualAttanModel::icNumber);
    m.field("type", &UnusualAttanModel::type);
    m.field("parentId", &UnusualAttanModel::parentId);
    m.field("parentType", &UnusualAttanModel::parentType);
}

std::string UnusualAttanModel::attandenceStatusString() const {
    static constexpr std::array<const char*, 11> kTexts = {
        "正常", "迟到", "早退", "未打卡", "病假", "事假", "旷课", "进入学校", "进入宿舍", "离开宿舍", "离开学校"};
    // The codes run from 0 to 10. This test comes before the edition test, so 11 and above give an
    // empty text in every edition, and the array is not read past its end.
    if (type >= kTexts.size()) return "";
    // In this edition the four codes for entering and leaving the school and the dormitory, 7 to
    // 10, share one text. Type 8 gives "其他" here and "进入宿舍" elsewhere; type 3 gives "未打卡" in both.
    if (type >= 7 && edition::is(edition::kWendaroProvince)) return "其他";
    return kTexts[type];
}

QUV_MODEL_FIELDS(QuvVideo) {
    m.allOptional();
    m.field("streamIn", &QuvVideo::streamIn);
    m.field("streamOut", &QuvVideo::streamOut);
    m.field("videoInUrl", &QuvVideo::videoInUrl);
    m.field("videoOutUrl", &QuvVideo::videoOutUrl);
    m.field("date", &QuvVideo::date);
    m.field("action", &QuvVideo::action);
}

QUV_MODEL_FIELDS(AttanOfTea4GoModel) {
    m.allOptional();
    // The sums for going differ from those for coming back by one field: late here, away in
    // AttanOfTea4BackModel. The other three are common to both.
    m.field("normal", &AttanOfTea4GoModel::normal);
    m.field("late", &AttanOfTea4GoModel::late);
    m.field("leave", &AttanOfTea4GoModel::leave);
    m.field("notsign", &AttanOfTea4GoModel::notsign);
}

QUV_MODEL_FIELDS(AttanOfTea4BackModel) {
    m.allOptional();
    m.field("normal", &AttanOfTea4BackModel::normal);
    m.field("leave", &AttanOfTea4BackModel::leave);
    m.field("away", &AttanOfTea4BackModel::away);
    m.field("notsign", &AttanOfTea4BackModel::notsign);
}

QUV_MODEL_FIELDS(AttanOfTeaModel) {
    m.allOptional();
    // Two parts, go and back, for each of the three sections; a single reply therefore fills all
    // panels of the teacher's screen.
    m.field("amgo", &AttanOfTeaModel::amgo);
    m.field("pmgo", &AttanOfTeaModel::pmgo);
    m.field("nightgo", &AttanOfTeaModel::nightgo);
    m.field("amback", &AttanOfTeaModel::amback);
    m.field("pmback", &AttanOfTeaModel::pmback);
    m.field("nightback", &AttanOfTeaModel::nightback);
}

QUV_MODEL_FIELDS(AttandanceDetailsModel) {
    m.allOptional();
    // Each of these is one text of names parted by commas, not an array.
    // AttendanceDetailsInfoViewController shows it as it is and counts the commas for the number
    // of people.
    m.field("late", &AttandanceDetailsModel::late);
    m.field("leave", &AttandanceDetailsModel::leave);
    m.field("notsign", &AttandanceDetailsModel::notsign);
    m.field("leaveEarly", &AttandanceDetailsModel::leaveEarly);
    m.field("away", &AttandanceDetailsModel::away);
}

QUV_MODEL_FIELDS(AttanOfParItemModel) {
    m.allOptional();
    m.field("go", &AttanOfParItemModel::go);
    m.field("leave", &AttanOfParItemModel::leave);
}

QUV_MODEL_FIELDS(AttanOfParModel) {
    // Without allOptional each field carries its own mark, so a field added to this block without
    // optional() would not be optional.
    m.field("am", &AttanOfParModel::am).optional();
    m.field("pm", &AttanOfParModel::pm).optional();
    m.field("night", &AttanOfParModel::night).optional();
    m.field("avatarThumb", &AttanOfParModel::avatarThumb).optional();
    m.field("temperature", &AttanOfParModel::temperature).optional();
}

QUV_MODEL_FIELDS(AttandanceLeaveModel) {
    m.allOptional();
    // The key is plain "id". This field and status are the two that must be present; a leave entry
    // without the rest still loads.
    m.field("attanLeaveId", &AttandanceLeaveModel::attanLeaveId).json("id").required();
    m.field("name", &AttandanceLeaveModel::name);
    m.field("thumb", &AttandanceLeaveModel::thumb);
    m.field("phone", &AttandanceLeaveModel::phone);
    m.field("parentName", &AttandanceLeaveModel::parentName);
    m.field("className", &AttandanceLeaveModel::className);
    m.field("content", &AttandanceLeaveModel::content);
    m.field("dt", &AttandanceLeaveModel::dt);
    m.field("status", &AttandanceLeaveModel::status).required();
    m.field("startdt", &AttandanceLeaveModel::startdt);
    m.field("enddt", &AttandanceLeaveModel::enddt);
    m.field("agent", &AttandanceLeaveModel::agent);
    m.field("isAcctepExamine", &AttandanceLeaveModel::isAcctepExamine);
}

QUV_MODEL_FIELDS(AttandanceLeaveItemAndReadCountModel) {
    m.field("items", &AttandanceLeaveItemAndReadCountModel::items).optional();
    m.field("unReadCount", &AttandanceLeaveItemAndReadCountModel::unReadCount).optional();
}

QUV_MODEL_FIELDS(Attan4ParModel) {
    m.allOptional();
    m.field("temperature", &Attan4ParModel::temperature);
    m.field("thumb", &Attan4ParModel::thumb);
    m.field("time", &Attan4ParModel::time);
    m.field("type", &Attan4ParModel::type);
    m.field("deviceId", &Attan4ParModel::deviceId);
    m.field("hasVideo", &Attan4ParModel::hasVideo);
}

QUV_MODEL_FIELDS(AttendList4ParentModel) {
    m.field("icNumber", &AttendList4ParentModel::icNumber).optional();
    m.field("items", &AttendList4ParentModel::items).optional();
}

QUV_MODEL_FIELDS(Attan4StudentModel) {
    m.allOptional();
    m.field("dt", &Attan4StudentModel::dt);
    m.field("status", &Attan4StudentModel::status);
}

QUV_MODEL_FIELDS(Attan4StudentDailyModel) {
    // Neither allOptional nor optional() is used here, so both the id and the name are needed,
    // unlike in the blocks around it.
    m.field("stuId", &Attan4StudentDailyModel::stuId);
    m.field("stuName", &Attan4StudentDailyModel::stuName);
}

QUV_MODEL_FIELDS(AttanSumUpModel) {
    m.allOptional();
    m.field("count", &AttanSumUpModel::count);
    m.field("type", &AttanSumUpModel::type);
}

QUV_MODEL_FIELDS(AttanException4ParentModel) {
    m.allOptional();
    m.field("dt", &AttanException4ParentModel::dt);
    m.field("icNumber", &AttanException4ParentModel::icNumber);
    m.field("name", &AttanException4ParentModel::name);
}

QUV_MODEL_FIELDS(AttanRecordModel) {
    m.allOptional();
    m.field("type", &AttanRecordModel::type);
    m.field("section", &AttanRecordModel::section);
    m.field("goOrLeave", &AttanRecordModel::goOrLeave);
    m.field("dt", &AttanRecordModel::dt);
}

QUV_MODEL_FIELDS(Attan4TeacherRecordModel) {
    m.allOptional();
    m.field("type", &Attan4TeacherRecordModel::type);
    m.field("section", &Attan4TeacherRecordModel::section);
    m.field("goOrLeave", &Attan4TeacherRecordModel::goOrLeave);
    // The four lists have plural keys that differ from the member names, while the counts below
    // use their own names. Note that normalStudents comes from "signs", the same stem as
    // signCount.
    m.field("lateStudents", &Attan4TeacherRecordModel::lateStudents).json("lates");
    m.field("leaveStudents", &Attan4TeacherRecordModel::leaveStudents).json("leaves");
    m.field("notsignStudents", &Attan4TeacherRecordModel::notsignStudents).json("notsigns");
    m.field("normalStudents", &Attan4TeacherRecordModel::normalStudents).json("signs");
    m.field("lateCount", &Attan4TeacherRecordModel::lateCount);
    m.field("notsignCount", &Attan4TeacherRecordModel::notsignCount);
    m.field("signCount", &Attan4TeacherRecordModel::signCount);
    m.field("leaveCount", &Attan4TeacherRecordModel::leaveCount);
}

QUV_MODEL_FIELDS(Attan4TeaSectionModel) {
    m.allOptional();
    // The pm lists hold the students of the leaving direction, whatever the time of day; see
    // initWithRecordModel.
    m.field("pmLateStudents", &Attan4TeaSectionModel::pmLateStudents);
    m.field("pmLeaveStudents", &Attan4TeaSectionModel::pmLeaveStudents);
    m.field("pmNotsignStudents", &Attan4TeaSectionModel::pmNotsignStudents);
    m.field("pmNormalStudents", &Attan4TeaSectionModel::pmNormalStudents);
}

// Sorts the record's four lists by direction: into the plain members for going to school, into the
// pm members otherwise. A morning record (section 1) with goOrLeave 1 thus fills the pm lists. The
// record itself is not changed, and its counts are not carried over.
std::shared_ptr<Attan4TeaSectionModel> Attan4TeaSectionModel::initWithRecordModel(
    const Attan4TeacherRecordModel& record) {
    auto section = std::make_shared<Attan4TeaSectionModel>();
    section->type = record.type;
    section->section = record.section;
    section->goOrLeave = record.goOrLeave;
    // Only 0 is arrival; any other value takes the leaving side, even one for which goOrLeaveText
    // has no text.
    const bool arrival = record.goOrLeave == 0;
    // The side not used is set to a JSON null, not an empty array, so readers must accept null.
    // With goOrLeave 1 and two late students, pmLateStudents gets both entries and lateStudents is
    // null.
    section->lateStudents = arrival ? record.lateStudents : nlohmann::json();
    section->leaveStudents = arrival ? record.leaveStudents : nlohmann::json();
    section->notsignStudents = arrival ? record.notsignStudents : nlohmann::json();
    section->normalStudents = arrival ? record.normalStudents : nlohmann::json();
    section->pmLateStudents = arrival ? nlohmann::json() : record.lateStudents;
    section->pmLeaveStudents = arrival ? nlohmann::json() : record.leaveStudents;
    section->pmNotsignStudents = arrival ? nlohmann::json() : record.notsignStudents;
    section->pmNormalStudents = arrival ? nlohmann::json() : record.normalStudents;
    return section;
}

namespace attendanceCodes {

std::string typeText(uint64_t type) {
    // The same seven texts open the table in attandenceStatusString, so a changed wording belongs
    // in both. Here the codes end at 6: type 7, a text there, is empty here.
    static constexpr std::array<const char*, 7> kTexts = {"正常", "迟到", "早退", "未打卡", "病假", "事假", "旷课"};
    return type < kTexts.size() ? kTexts[type] : "";
}

std::string sectionText(uint64_t section) {
    // Counts from 1, so 0 gives an empty text. timeFormatWithAttandanceSection on the details
    // screen differs: it answers "上午" for everything but 2 and 3.
    switch (section) {
        case 1:
            return "上午";
        case 2:
            return "下午";
        case 3:
            return "晚上";
        default:
            return "";
    }
}

std::string goOrLeaveText(uint64_t goOrLeave) {
    // Counts from 0, unlike the sections; 0 is the same value initWithRecordModel tests for
    // arrival.
    switch (goOrLeave) {
        case 0:
            return "上学";
        case 1:
            return "放学";
        default:
            return "";
    }
}

}  // namespace attendanceCodes

}  // namespace quv
