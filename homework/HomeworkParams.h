#pragma once
// The parameters of the homework requests that carry more than an id. The
// screen fills one; HomeworkModuleData sends its dictionary form together
// with what the request works out itself (uploaded pictures and clips, the
// class id text, dates in milliseconds). Pictures, clips, the subject and
// the classes are not part of a dictionary form: the request turns them
// into keys. Keys are the property names; a missing optional text or date
// is left out, a missing required one is written as null.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/BaseModel.h"
#include "data/PagingParams.h"
#include "platform/foundation/Date.h"

namespace platform::ui {
class Image;
}

namespace quv {

class AudioParams;
class ClassModel;
class PersonModel;
class SubjectModel;

// A comment on a homework (command 10066).
class CommentHomeworkParams : public BaseModel {
public:
    int64_t homeworkId = 0;
    std::optional<std::string> content;
    // The reply's one picture (ReplyHomeworkCmtParams).
    std::shared_ptr<platform::ui::Image> image;
    // The comment's pictures.
    std::vector<std::shared_ptr<platform::ui::Image>> images;
    QUV_MODEL(CommentHomeworkParams, BaseModel)
};

// A reply to a comment (command 10066); a reply without a comment id is refused.
class ReplyHomeworkCmtParams : public CommentHomeworkParams {
public:
    int64_t commentId = 0;
    QUV_MODEL(ReplyHomeworkCmtParams, CommentHomeworkParams)
};

// Homework to publish (command 10069), also the source of a new draft.
class HomeworkIssueParams : public BaseModel {
public:
    uint64_t type = 0;
    std::shared_ptr<SubjectModel> subject;             // sent as "subjectId"
    std::vector<std::shared_ptr<ClassModel>> classes;  // sent as "classIds"
    std::optional<platform::Date> lastDt;              // sent in milliseconds
    std::optional<std::string> content;
    std::optional<std::string> sign;
    bool smsEnable = false;  // sent as 0 or 1
    std::optional<std::string> smsContent;
    std::vector<std::shared_ptr<platform::ui::Image>> images;
    // Clips; durations in seconds.
    std::vector<std::shared_ptr<AudioParams>> audios;
    uint64_t require = 0;
    uint64_t sync = 0;
    uint64_t withoutSchoolSign = 0;  // sent as 0 or 1
    int64_t msgSendType = 0;
    QUV_MODEL(HomeworkIssueParams, BaseModel)
};

// One person to remind: {"userId", "userType"}.
class HomeworkNoticeUser : public BaseModel {
public:
    int64_t userId = 0;
    int32_t userType = 0;
    QUV_MODEL(HomeworkNoticeUser, BaseModel)
};

// A reminder to parents (command 100610): type 1 those who have not read
// the homework, 2 those who gave no completion feedback.
class HomeworkNoticeParams : public BaseModel {
public:
    uint64_t type = 0;
    std::vector<std::shared_ptr<HomeworkNoticeUser>> users;
    int64_t homeworkId = 0;

    // One user per person, in order: the person's id and type.
    void setUsers(const std::vector<std::shared_ptr<PersonModel>>& persons);
    QUV_MODEL(HomeworkNoticeParams, BaseModel)
};

// A parent's report that the homework is done (command 100613).
class HomeworkSubmitParams : public BaseModel {
public:
    int64_t homeworkId = 0;
    int64_t elapsed = 0;
    int64_t difficulty = 0;
    QUV_MODEL(HomeworkSubmitParams, BaseModel)
};

// A part of the teacher's report (command 100611): type 1 time spent, 2 difficulty.
class HomeworkReportOfTeacherParams : public BaseModel {
public:
    int64_t homeworkId = 0;
    uint64_t type = 0;
    QUV_MODEL(HomeworkReportOfTeacherParams, BaseModel)
};

// A page of results (command 100619).
class PullHomeworkShowRsltParams : public PullParams {
public:
    int64_t homeworkId = 0;
    int32_t reqUserType = 0;
    QUV_MODEL(PullHomeworkShowRsltParams, PullParams)
};

// Results of a homework (command 100620).
class SubmitHomeworkRsltParams : public BaseModel {
public:
    int64_t homeworkId = 0;
    std::optional<std::string> content;
    std::vector<std::shared_ptr<platform::ui::Image>> images;
    QUV_MODEL(SubmitHomeworkRsltParams, BaseModel)
};

// A parent's signature (command 100621).
class HomeworkSignParams : public BaseModel {
public:
    int64_t homeworkId = 0;
    std::shared_ptr<platform::ui::Image> sign;  // sent as the uploaded picture's address
    bool isFinished = false;                    // sent as 0 or 1
    int64_t elapsed = 0;
    std::optional<std::string> reason;
    QUV_MODEL(HomeworkSignParams, BaseModel)
};

}  // namespace quv
