#pragma once
// The data class of the homework feature: one shared instance carries every
// command of the back end's homework module and keeps the feature's local
// stores (the homework list of the role database with its attachments, the
// drafts, the teacher's subjects and classes, the last chosen subject and
// classes per role id, the role's signature picture).
//
// Every request first asks the instance gate: without a signed-in role
// (outside "PennarollForKm") its failure block hears "请先登录再操作此功能"
// with 100 on the calling thread and nothing else happens. Otherwise the
// start block runs on the calling thread, the command goes out, and exactly
// one of the success and failure blocks runs on the main thread: the
// failure with the road's text and code, or "数据加载失败" and 5 for a
// reply that does not parse. What a reply changes in the tables lands in
// the role that sent the request, before the success block runs, and only
// after the server accepted (a reply that comes after a change of role
// changes nothing and fails with 5). Requests that have no result of their
// own deliver `true`. Uploading requests (publishing, comments, replies,
// results, signatures) copy their parameters at the call and upload one
// picture or clip at a time on a global queue before the command.
//
// The local operations (the local first page, attachments, drafts, the
// remembered choices, the signature) run synchronously on the calling
// thread. Nothing here throws.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "data/BaseModuleData.h"
#include "data/RoadTypes.h"

namespace platform::ui {
class Image;
}

namespace quv {

class ClassModel;
class CommentHomeworkParams;
class HomeworkCheckedInfo;
class HomeworkCmtReply;
class HomeworkCommentRow;
class HomeworkCostRate;
class HomeworkDraftRow;
class HomeworkIssueParams;
class HomeworkNoticeParams;
class HomeworkNotFinishReasonModel;
class HomeworkProcessInfo;
class HomeworkReportOfParent;
class HomeworkReportOfTeacher;
class HomeworkReportOfTeacherParams;
class HomeworkRow;
class HomeworkRsltSubmitStatusModel;
class HomeworkShowRsltModel;
class HomeworkSignParams;
class HomeworkSignStatusModel;
class HomeworkSubmitParams;
class HomeworkTeacherInfo;
class NameValueModel;
class NextPageParams;
class PersonModel;
class PullHomeworkShowRsltParams;
class ReplyHomeworkCmtParams;
class RoleModel;
class RootModel;
class SubjectModel;
class SubmitHomeworkRsltParams;

class HomeworkModuleData : public BaseModuleData {
public:
    using RowList = std::vector<std::shared_ptr<HomeworkRow>>;
    // The success of the requests without a result of their own (true).
    using DoneBlock = ResultBlock<bool>;
    // A next page's failure: the road's text and code, and the stored rows
    // older than the anchor (nothing when the gate refused).
    using FailureAndLocalBlock =
        std::function<void(const std::string& text, int64_t code, const std::optional<RowList>& local)>;

    static constexpr int64_t kListCmd = 10061;
    static constexpr int64_t kCheckInfoCmd = 10063;
    static constexpr int64_t kProcessInfoCmd = 10064;
    static constexpr int64_t kCommentListCmd = 10065;
    static constexpr int64_t kCommentCmd = 10066;
    static constexpr int64_t kDeleteCommentCmd = 10067;
    static constexpr int64_t kFavourCommentCmd = 10068;
    static constexpr int64_t kIssueCmd = command::kPublishHomework;
    static constexpr int64_t kNotifyCmd = 100610;
    static constexpr int64_t kReportOfTeacherCmd = 100611;
    static constexpr int64_t kReportOfParentCmd = 100612;
    static constexpr int64_t kSubmitCmd = 100613;
    static constexpr int64_t kUnfinishReasonCmd = 100614;
    static constexpr int64_t kSubjectListCmd = 100615;
    static constexpr int64_t kClassListCmd = 100616;
    static constexpr int64_t kCostRateCmd = 100617;
    static constexpr int64_t kMarkReadedCmd = 100618;
    static constexpr int64_t kShowResultListCmd = 100619;
    static constexpr int64_t kSubmitResultCmd = 100620;
    static constexpr int64_t kSubmitSignCmd = 100621;
    static constexpr int64_t kSignStatusCmd = 100622;
    static constexpr int64_t kRsltSubmitStatusCmd = 100623;
    static constexpr int64_t kNotFinishReasonListCmd = 100624;
    static constexpr int64_t kDetailsCmd = 100625;
    static constexpr int64_t kTeacherClassesCmd = 100626;

    // The upload type of homework pictures and clips ("homeworkpic").
    static constexpr uint64_t kUploadType = 5;
    // A deleted homework in a list reply (its element's "status").
    static constexpr int64_t kDeletedStatus = 2;

    static constexpr const char* kPublishPictureFailedText = "上存图片失败";
    static constexpr const char* kPublishClipFailedText = "上存语音失败";
    static constexpr const char* kPictureFailedText = "上传图片失败";
    static constexpr const char* kNoCommentIdText = "未传递commentId";
    static constexpr const char* kNoTeacherText = "请提供老师ID与类型";
    static constexpr const char* kNotTeacherText = "老师角色才有此功能";
    static constexpr int64_t kTeacherRefusedCode = 101;
    // Folder of the signature pictures in the documents folder.
    static constexpr const char* kSignFolder = "homeworkSigns";
    static constexpr const char* kSubjectKeyFormat = "kHomeworkDataWithSubjectKey";
    static constexpr const char* kClassKeyFormat = "kHomeworkDataWithClassKey";

    // Created once (the signature folder with it).
    static std::shared_ptr<HomeworkModuleData> sharedHomeworkModuleData();
    HomeworkModuleData();

    // ---- The homework list (command 10061) ------------------------------------------

    // The newest `limit` stored rows (every one for 0 or less) with their
    // attachments; no network.
    RowList localHomeworkFirstPage(int64_t limit);
    // Stores the reply's items (status 2: the stored row is marked deleted)
    // and delivers the newest `size` stored rows with their attachments,
    // which may be older than the reply's.
    void requestHomeworkFirstPage(int64_t size, StartBlock start, ListBlock<HomeworkRow> success, FailureBlock failure);
    // The same for the rows strictly older than the parameters' date; a
    // failure hands over the stored older rows (without attachments).
    void requestHomeworkNextPage(const NextPageParams& params, StartBlock start, ListBlock<HomeworkRow> success,
                                 FailureAndLocalBlock failureAndLocal);
    // Sets the pictures, result pictures and voice of the rows from the
    // attachment tables (each list replaced, also by an empty one).
    static void fillHomeworkResource(const std::shared_ptr<HomeworkRow>& row);
    static void fillHomeworkResource(const RowList& rows);
    static void fillHomeworkResource(const std::vector<RowList>& groups);

    // ---- One homework -------------------------------------------------------------------

    // The homework as the reply describes it (not stored).
    void requestHomeworkDetails(int64_t homeworkId, StartBlock start, ModelBlock<HomeworkRow> success,
                                FailureBlock failure);
    // Unread becomes to do in the stored row.
    void requestMarkReadedHomework(int64_t homeworkId, StartBlock start, DoneBlock success, FailureBlock failure);

    // ---- Subjects and classes ------------------------------------------------------------

    // A reply with items replaces the stored subjects (classes) with those
    // that parse, in one transaction; an empty one leaves them.
    void requestSubjectList(StartBlock start, ListBlock<SubjectModel> success, FailureBlock failure);
    void requestClassList(StartBlock start, ListBlock<ClassModel> success, FailureBlock failure);
    // The subjects and classes of a teacher of the address book (its id and
    // type sent in place of the signed-in user's); no person, or one who is
    // no teacher, is refused with 101 on the calling thread. Nothing stored.
    void requestClassListWithPersonModel(const std::shared_ptr<const PersonModel>& person,
                                         ModelBlock<HomeworkTeacherInfo> success, FailureBlock failure);

    // The last chosen subject and classes, per role id, in the user
    // defaults (nothing stored for no subject). Classes load without those
    // whose name is blank or whose id is negative.
    static void saveSubjectDataToDisk(const std::shared_ptr<const SubjectModel>& subject, const RoleModel& role);
    static std::shared_ptr<SubjectModel> loadSubjectDataFromDiskWithRole(const RoleModel& role);
    static void saveClassesDataToDisk(const std::vector<std::shared_ptr<ClassModel>>& classes, const RoleModel& role);
    static std::vector<std::shared_ptr<ClassModel>> loadClassesDataFromDiskWithRole(const RoleModel& role);

    // The parent requirements offered ("1", "2", "4"), and one by id ("3" only by id).
    static std::vector<std::shared_ptr<NameValueModel>> getHomeworkRequireData();
    static std::shared_ptr<NameValueModel> getHomeworkRequireWithId(int64_t requireId);

    // ---- The signature picture ----------------------------------------------------------

    // The current role's signature file ("homeworkSigns/<area>_<role id>_<role
    // type>.png" in the documents folder, the area made safe for a file
    // name); empty without a role.
    std::string myHomeworkSignPath() const;
    // Writes the picture (nothing: removes the file) and keeps it in memory.
    bool saveHomeworkSign(const std::shared_ptr<platform::ui::Image>& sign);
    // The kept picture of the current role, else the one of its file.
    std::shared_ptr<platform::ui::Image> loadHomeworkSign();
    // The picture kept in memory for the current role (another role's is
    // never served).
    std::shared_ptr<platform::ui::Image> myHomeworkSign() const;

    // ---- Drafts -------------------------------------------------------------------------

    std::vector<std::shared_ptr<HomeworkDraftRow>> localHomeworkDraft();
    // A new draft from the parameters ("" for a missing text or SMS text).
    bool insertHomeworkDraftWithIssueParams(const HomeworkIssueParams& params);
    bool updateHomeworkDraft(const HomeworkDraftRow& draft);
    bool deleteHomeworkDraft(const HomeworkDraftRow& draft);

    // ---- Publishing (command 10069, a 60-second time-out) --------------------------------

    // Uploads the pictures, then the clips, then sends the homework; the
    // first failing upload ends with "上存图片失败" or "上存语音失败" and 0.
    void requestIssueHomework(const HomeworkIssueParams& params, StartBlock start, DoneBlock success,
                              FailureBlock failure);

    // ---- Checking and feedback ----------------------------------------------------------

    // Who has read it (10063) and who has finished it (10064), as persons of
    // the role's address book.
    void requestHomeworkCheckInfo(int64_t homeworkId, StartBlock start, ModelBlock<HomeworkCheckedInfo> success,
                                  FailureBlock failure);
    void requestHomeworkProcessInfo(int64_t homeworkId, StartBlock start, ModelBlock<HomeworkProcessInfo> success,
                                    FailureBlock failure);
    // Pages of comments (10065); deleted comments and those that do not
    // parse are left out.
    void requestHomeworkCommentFirstPage(int64_t homeworkId, int64_t size, StartBlock start,
                                         ListBlock<HomeworkCommentRow> success, FailureBlock failure);
    void requestHomeworkCommentNextPage(int64_t homeworkId, const NextPageParams& params, StartBlock start,
                                        ListBlock<HomeworkCommentRow> success, FailureBlock failure);
    // A comment (10066) with its pictures uploaded first ("上传图片失败", 0);
    // the new comment comes back built with the role's id, name and avatar,
    // and the stored comment count goes one up.
    void requestCommentHomework(const CommentHomeworkParams& params, StartBlock start,
                                ModelBlock<HomeworkCommentRow> success, FailureBlock failure);
    // A reply (10066) with its one picture; without a comment id refused
    // with "未传递commentId" and 0 on the calling thread.
    void requestReplyHomeworkCmt(const ReplyHomeworkCmtParams& params, StartBlock start,
                                 ModelBlock<HomeworkCmtReply> success, FailureBlock failure);
    // Deletes a comment (10067; the stored count one down) or likes it (10068).
    void requestDeleteComment(int64_t commentId, int64_t homeworkId, StartBlock start, DoneBlock success,
                              FailureBlock failure);
    void requestFavourHomeworkComment(int64_t commentId, int64_t homeworkId, bool isFavour, StartBlock start,
                                      DoneBlock success, FailureBlock failure);
    // Reminds parents (100610).
    void requestNotifyHomework(const HomeworkNoticeParams& params, StartBlock start, ModelBlock<RootModel> success,
                               FailureBlock failure);
    // The teacher's (100611) and the parent's (100612) reports.
    void requestHomeworkReportOfTeacher(const HomeworkReportOfTeacherParams& params, StartBlock start,
                                        ListBlock<HomeworkReportOfTeacher> success, FailureBlock failure);
    void requestHomeworkReportOfParent(int64_t homeworkId, StartBlock start, ModelBlock<HomeworkReportOfParent> success,
                                       FailureBlock failure);
    // The parent reports the homework done (100613: stored state 3) or not
    // finishable with a reason (100614: stored state 5).
    void requestSubmitHomework(const HomeworkSubmitParams& params, StartBlock start, DoneBlock success,
                               FailureBlock failure);
    void requestFeetbackAboutUnfinishReason(int64_t homeworkId, const std::string& reason, StartBlock start,
                                            DoneBlock success, FailureBlock failure);
    // The time-spent and difficulty options of a done report (100617).
    void requestCostRateInfo(StartBlock start, ModelBlock<HomeworkCostRate> success, FailureBlock failure);

    // Results and signatures (100619 to 100624): their own keys replace the
    // common parameters of the same name.
    void requestShowResultList(const PullHomeworkShowRsltParams& params, StartBlock start,
                               ListBlock<HomeworkShowRsltModel> success, FailureBlock failure);
    void requestSubmitHomeworkResult(const SubmitHomeworkRsltParams& params, StartBlock start,
                                     ModelBlock<RootModel> success, FailureBlock failure);
    void requestSubmitHomeworkSign(const HomeworkSignParams& params, StartBlock start, ModelBlock<RootModel> success,
                                   FailureBlock failure);
    void requestHomeworkSignStatusList(int64_t homeworkId, StartBlock start,
                                       ModelBlock<HomeworkSignStatusModel> success, FailureBlock failure);
    void requestHomeworkRsltSubmitStatusList(int64_t homeworkId, StartBlock start,
                                             ModelBlock<HomeworkRsltSubmitStatusModel> success, FailureBlock failure);
    // Only the reasons of parents the address book holds.
    void requestHomeworkNotFinishReasonList(int64_t homeworkId, StartBlock start,
                                            ListBlock<HomeworkNotFinishReasonModel> success, FailureBlock failure);

private:
    mutable std::mutex signMutex_;
    std::shared_ptr<platform::ui::Image> sign_;
    std::string signPath_;  // the file `sign_` belongs to
};

}  // namespace quv
