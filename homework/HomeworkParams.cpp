#include "homework/HomeworkParams.h"

#include "contacts/ContactModels.h"
#include "data/ModelFields.h"

namespace quv {

QUV_MODEL_FIELDS(CommentHomeworkParams) {
    m.field("homeworkId", &CommentHomeworkParams::homeworkId);
    m.field("content", &CommentHomeworkParams::content);
}

QUV_MODEL_FIELDS(ReplyHomeworkCmtParams) {
    m.field("commentId", &ReplyHomeworkCmtParams::commentId);
}

QUV_MODEL_FIELDS(HomeworkIssueParams) {
    m.field("type", &HomeworkIssueParams::type);
    m.field("lastDt", &HomeworkIssueParams::lastDt);
    m.field("content", &HomeworkIssueParams::content);
    m.field("sign", &HomeworkIssueParams::sign).optional();
    m.field("smsEnable", &HomeworkIssueParams::smsEnable);
    m.field("smsContent", &HomeworkIssueParams::smsContent).optional();
    m.field("require", &HomeworkIssueParams::require).optional();
    m.field("sync", &HomeworkIssueParams::sync);
    m.field("withoutSchoolSign", &HomeworkIssueParams::withoutSchoolSign);
    m.field("msgSendType", &HomeworkIssueParams::msgSendType);
}

QUV_MODEL_FIELDS(HomeworkNoticeUser) {
    m.field("userId", &HomeworkNoticeUser::userId);
    m.field("userType", &HomeworkNoticeUser::userType);
}

QUV_MODEL_FIELDS(HomeworkNoticeParams) {
    m.field("type", &HomeworkNoticeParams::type);
    m.field("users", &HomeworkNoticeParams::users);
    m.field("homeworkId", &HomeworkNoticeParams::homeworkId);
}

void HomeworkNoticeParams::setUsers(const std::vector<std::shared_ptr<PersonModel>>& persons) {
    users.clear();
    for (const auto& person : persons) {
        if (!person) continue;
        auto user = std::make_shared<HomeworkNoticeUser>();
        user->userId = person->personId;
        user->userType = person->type;
        users.push_back(std::move(user));
    }
}

QUV_MODEL_FIELDS(HomeworkSubmitParams) {
    m.field("homeworkId", &HomeworkSubmitParams::homeworkId);
    m.field("elapsed", &HomeworkSubmitParams::elapsed);
    m.field("difficulty", &HomeworkSubmitParams::difficulty);
}

QUV_MODEL_FIELDS(HomeworkReportOfTeacherParams) {
    m.field("homeworkId", &HomeworkReportOfTeacherParams::homeworkId);
    m.field("type", &HomeworkReportOfTeacherParams::type);
}

QUV_MODEL_FIELDS(PullHomeworkShowRsltParams) {
    m.field("homeworkId", &PullHomeworkShowRsltParams::homeworkId);
    m.field("reqUserType", &PullHomeworkShowRsltParams::reqUserType);
}

QUV_MODEL_FIELDS(SubmitHomeworkRsltParams) {
    m.field("homeworkId", &SubmitHomeworkRsltParams::homeworkId);
    m.field("content", &SubmitHomeworkRsltParams::content);
}

QUV_MODEL_FIELDS(HomeworkSignParams) {
    m.field("homeworkId", &HomeworkSignParams::homeworkId);
    m.field("isFinished", &HomeworkSignParams::isFinished);
    m.field("elapsed", &HomeworkSignParams::elapsed);
    m.field("reason", &HomeworkSignParams::reason).optional();
}

}  // namespace quv
