#pragma once
// The models of the homework feature: one homework as the server sends it
// and the role database keeps it (HomeworkRow), a kept draft
// (HomeworkDraftRow), and the models of the replies about a published
// homework: comments and their replies, who has read and who has finished
// it, the done-report options, the teacher's and the parent's reports, and
// the results, signatures and not-finished reasons.
//
// Replies that name persons by a text of ids come as a raw model (its name
// ends in Ori, or it holds texts) and a second model with the persons of
// the role's address book (HomeworkPersons::personsOfIds). Clip durations
// are seconds, as in every model of the client.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/BaseModel.h"
#include "data/RootModel.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/Observable.h"

namespace platform::ui {
class Image;
}

namespace quv {

class ImageModel;
class AudioModel;
class AudioParams;
class PersonModel;
class SubjectModel;
class ClassModel;
class HomeworkIssueParams;

// The parent's state of a homework (HomeworkRow::finishStatus).
namespace homeworkState {
constexpr uint64_t kNotRead = 1;       // "未读"
constexpr uint64_t kToDo = 2;          // "去完成"
constexpr uint64_t kDone = 3;          // "已完成"
constexpr uint64_t kExpired = 4;       // "已过期": worked out on every read, never stored
constexpr uint64_t kCannotFinish = 5;  // "做不完"
}  // namespace homeworkState

// One homework. Only "id" is required; any other missing key leaves its
// property empty (zero, false or no value). `finishStatus` tells its
// observers every change (the list watches the row it hands to the detail
// screen). Pictures and voice are filled from the attachment tables by
// HomeworkModuleData::fillHomeworkResource, not by a page read.
class HomeworkRow : public TableRow {
public:
    int64_t homeworkId = 0;  // "id"
    std::optional<platform::Date> dt;
    std::optional<platform::Date> endDt;
    platform::Observable<uint64_t> finishStatus;
    int64_t subjectId = 0;
    std::optional<std::string> subjectName;
    int64_t classId = 0;
    std::optional<std::string> className;
    std::optional<std::string> content;
    std::vector<std::shared_ptr<ImageModel>> images;
    std::vector<std::shared_ptr<AudioModel>> audios;
    int64_t readCount = 0;
    int64_t commentCount = 0;
    std::optional<std::string> summary;
    uint64_t getStatus = 0;
    int64_t studentCount = 0;
    int64_t signCount = 0;
    std::optional<std::string> sign;
    // What parents are asked to do (HomeworkModuleData::getHomeworkRequireData).
    uint64_t require = 0;
    bool isShowed = false;
    std::vector<std::shared_ptr<ImageModel>> showParentResults;
    std::vector<std::shared_ptr<ImageModel>> showTeacherResults;
    std::vector<std::shared_ptr<ImageModel>> showResults;
    std::optional<std::string> teacherSign;

    QUV_MODEL(HomeworkRow, TableRow)
};

// A homework kept as a draft. The subject and classes are stored by id and
// restored from the subject and class tables; the pictures and voice live
// in the resource cache under the draft's media key (HomeworkDraftTable).
class HomeworkDraftRow : public TableRow {
public:
    // -1 for a draft not stored yet.
    int64_t draftId = -1;
    uint64_t type = 0;
    std::shared_ptr<SubjectModel> subject;
    std::vector<std::shared_ptr<ClassModel>> classes;
    std::optional<platform::Date> lastDt;
    std::optional<std::string> content;
    bool smsEnable = false;
    std::optional<std::string> smsContent;
    std::vector<std::shared_ptr<platform::ui::Image>> images;
    std::vector<std::shared_ptr<AudioParams>> audios;
    uint64_t require = 0;
    std::optional<std::string> sign;

    // A new draft (id -1) with the fields of homework to publish.
    static std::shared_ptr<HomeworkDraftRow> initWithHomeworkIssueParams(const HomeworkIssueParams& params);

    QUV_MODEL(HomeworkDraftRow, TableRow)
};

// A teacher's subjects and classes (command 100626).
class HomeworkTeacherInfo : public BaseModel {
public:
    std::vector<std::shared_ptr<SubjectModel>> subjects;
    std::vector<std::shared_ptr<ClassModel>> classes;
    QUV_MODEL(HomeworkTeacherInfo, BaseModel)
};

// ---- Comments (commands 10065 and 10066) ----

class HomeworkCmtReply : public TableRow {
public:
    int64_t replyId = 0;  // "id"
    int64_t userId = 0;
    int32_t userType = 0;
    std::string username;
    std::optional<std::string> comment;
    std::shared_ptr<ImageModel> image;
    std::vector<std::shared_ptr<ImageModel>> images;
    QUV_MODEL(HomeworkCmtReply, TableRow)
};

class HomeworkCommentRow : public TableRow {
public:
    int64_t commentId = 0;  // "id"
    int64_t userId = 0;
    int32_t userType = 0;
    std::optional<std::string> username;
    std::optional<std::string> userThumb;
    std::optional<std::string> comment;
    int64_t likeCount = 0;
    bool isLike = false;
    std::optional<platform::Date> dt;
    std::shared_ptr<ImageModel> image;
    std::vector<std::shared_ptr<ImageModel>> images;
    std::vector<std::shared_ptr<HomeworkCmtReply>> replyItems;
    QUV_MODEL(HomeworkCommentRow, TableRow)
};

// ---- Read and completion lists (commands 10063 and 10064) ----

class HomeworkCheckedInfo : public BaseModel {
public:
    std::vector<std::shared_ptr<PersonModel>> readedItems;
    std::vector<std::shared_ptr<PersonModel>> notReadedItems;
    QUV_MODEL(HomeworkCheckedInfo, BaseModel)
};

class HomeworkUndoComment : public BaseModel {
public:
    int64_t userId = 0;
    std::string username;
    int32_t userType = 0;
    std::string comment;
    QUV_MODEL(HomeworkUndoComment, BaseModel)
};

class HomeworkProcessModel : public BaseModel {
public:
    std::optional<std::string> finishedItems;
    std::optional<std::string> notFinishedItems;
    std::optional<std::string> notFeedbackedItems;
    std::vector<std::shared_ptr<HomeworkUndoComment>> notFinishedComments;
    QUV_MODEL(HomeworkProcessModel, BaseModel)
};

class HomeworkProcessInfo : public BaseModel {
public:
    std::vector<std::shared_ptr<PersonModel>> finishedItems;
    std::vector<std::shared_ptr<PersonModel>> notFinishedItems;
    std::vector<std::shared_ptr<PersonModel>> notFeedbackedItems;
    std::vector<std::shared_ptr<HomeworkUndoComment>> notFinishedComments;

    // Reads the persons of the role's address book.
    static std::shared_ptr<HomeworkProcessInfo> initWithModel(const HomeworkProcessModel& model);
    QUV_MODEL(HomeworkProcessInfo, BaseModel)
};

// ---- Done-report options (command 100617) ----

class HomeworkCostRateInfo : public BaseModel {
public:
    int64_t rateId = 0;  // "id"
    std::string title;
    QUV_MODEL(HomeworkCostRateInfo, BaseModel)
};

class HomeworkCostRate : public BaseModel {
public:
    std::vector<std::shared_ptr<HomeworkCostRateInfo>> elapsed;
    std::vector<std::shared_ptr<HomeworkCostRateInfo>> difficulty;
    QUV_MODEL(HomeworkCostRate, BaseModel)
};

// ---- Reports (commands 100611 and 100612) ----

class HomeworkReportItem : public BaseModel {
public:
    std::string title;
    int64_t count = 0;
    double percent = 0;
    QUV_MODEL(HomeworkReportItem, BaseModel)
};

class HomeworkReportOfParent : public BaseModel {
public:
    std::vector<std::shared_ptr<HomeworkReportItem>> readed;
    std::vector<std::shared_ptr<HomeworkReportItem>> finished;
    std::vector<std::shared_ptr<HomeworkReportItem>> elapsed;
    std::vector<std::shared_ptr<HomeworkReportItem>> difficulty;
    QUV_MODEL(HomeworkReportOfParent, BaseModel)
};

class HomeworkReportOfTeacherModel : public BaseModel {
public:
    std::string title;
    double percent = 0;
    std::optional<std::string> users;
    QUV_MODEL(HomeworkReportOfTeacherModel, BaseModel)
};

class HomeworkReportOfTeacher : public BaseModel {
public:
    std::string title;
    double percent = 0;
    std::vector<std::shared_ptr<PersonModel>> users;

    // Reads the persons of the role's address book.
    static std::shared_ptr<HomeworkReportOfTeacher> initWithModel(const HomeworkReportOfTeacherModel& model);
    QUV_MODEL(HomeworkReportOfTeacher, BaseModel)
};

// ---- Results, signatures and not-finished reasons (commands 100619 to 100624) ----

class HomeworkShowRsltModel : public BaseModel {
public:
    int64_t resultId = 0;  // "id"
    std::string thumb;
    std::string original;
    std::optional<std::string> comment;
    int64_t userId = 0;
    std::optional<std::string> user;
    int64_t userType = 0;
    std::optional<platform::Date> dt;
    QUV_MODEL(HomeworkShowRsltModel, BaseModel)
};

class HomeworkSignStatusModelOri : public RootModel {
public:
    std::optional<std::string> signedItems;
    std::optional<std::string> notSignedItems;
    int64_t count = 0;
    std::optional<platform::Date> endDt;
    QUV_MODEL(HomeworkSignStatusModelOri, RootModel)
};

class HomeworkSignStatusModel : public RootModel {
public:
    std::vector<std::shared_ptr<PersonModel>> signedItems;
    std::vector<std::shared_ptr<PersonModel>> notSignedItems;
    int64_t count = 0;
    std::optional<platform::Date> endDt;

    // The persons by student id in every edition.
    static std::shared_ptr<HomeworkSignStatusModel> initWithModel(const HomeworkSignStatusModelOri& model);
    QUV_MODEL(HomeworkSignStatusModel, RootModel)
};

class HomeworkRsltSubmitStatusModelOri : public RootModel {
public:
    std::optional<std::string> submitedItems;
    std::optional<std::string> notSubmitedItems;
    int64_t count = 0;
    std::optional<platform::Date> endDt;
    QUV_MODEL(HomeworkRsltSubmitStatusModelOri, RootModel)
};

class HomeworkRsltSubmitStatusModel : public RootModel {
public:
    std::vector<std::shared_ptr<PersonModel>> submitedItems;
    std::vector<std::shared_ptr<PersonModel>> notSubmitedItems;
    int64_t count = 0;
    std::optional<platform::Date> endDt;

    // The persons by student id in every edition.
    static std::shared_ptr<HomeworkRsltSubmitStatusModel> initWithModel(const HomeworkRsltSubmitStatusModelOri& model);
    QUV_MODEL(HomeworkRsltSubmitStatusModel, RootModel)
};

class HomeworkNotFinishReasonModelOri : public BaseModel {
public:
    int64_t userId = 0;
    std::optional<std::string> reason;
    QUV_MODEL(HomeworkNotFinishReasonModelOri, BaseModel)
};

class HomeworkNotFinishReasonModel : public BaseModel {
public:
    // The parent of that id in the role's address book; none when not stored.
    std::shared_ptr<PersonModel> user;
    std::optional<std::string> reason;

    static std::shared_ptr<HomeworkNotFinishReasonModel> initWithModel(const HomeworkNotFinishReasonModelOri& model);
    QUV_MODEL(HomeworkNotFinishReasonModel, BaseModel)
};

// The online-question card's model (no reply carries it).
class QuestionModel : public BaseModel {
public:
    std::shared_ptr<PersonModel> Questioner;
    std::string courseName;
    std::string createTime;
    std::string questionDetail;
    std::vector<std::shared_ptr<AudioModel>> audios;
    int32_t answerCount = 0;
    QUV_MODEL(QuestionModel, BaseModel)
};

// Persons named by a text of ids joined by ",".
namespace HomeworkPersons {
// The entries of the text that are whole decimal numbers (blanks around
// them allowed); every other entry is dropped.
std::vector<int64_t> numericIds(const std::string& ids);
// The persons of the role's address book named by the ids: by person id in
// the "QuvLunvar" edition, else one per student id. The ids travel bound;
// a text without a numeric id gives no person without a query.
std::vector<std::shared_ptr<PersonModel>> personsOfIds(const std::string& ids);
// One person per student id, in every edition.
std::vector<std::shared_ptr<PersonModel>> personsOfStudentIds(const std::string& ids);
}  // namespace HomeworkPersons

}  // namespace quv
