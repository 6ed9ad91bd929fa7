#pragma once
// The screen of one published homework: "检查作业" for a teacher, "作业详情"
// for every other role. The homework list hands it the row it shows (the
// same object, whose finishStatus the list follows); without a row it loads
// the homework by homeworkId. Known by its class name
// "CheckStudentHomeworkViewController": the comment composer finds it on the
// navigation stack by that name and asks it for the newest comments.
//
// A table of three sections: the homework (the tip row with the subject and
// dates, the text with its copy menu, the pictures and the first clip), then
// for a teacher the "查阅情况" and "完成情况" pages behind a page switch with
// their reminders, for a parent "做完了" and "做不完" with their panels, and
// then the comments ten at a time, newest first, with likes, replies and the
// deletion of one's own. "作业报告" opens the role's report. The clip stops
// when the screen goes.
//
// Every request that changes something (a like, a deletion, a reminder, an
// answer) is refused while the same one is out, and the comment of a done
// answer is posted once: when the done report after it failed, answering
// again sends only the report. Blocks that outlive the screen call nothing
// once it is gone. Main thread.
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "homework/CheckHomeworkLook.h"
#include "homework/HomeworkAnswerPanels.h"
#include "homework/HomeworkCheckViews.h"
#include "homework/HomeworkCommentCells.h"
#include "logic-bases/BaseTableViewLogicViewController.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/TableView.h"
#include "views/alerts/ContentAlertView.h"
#include "views/bars/QuvPageSelectView.h"

namespace platform {
struct Notification;
}
namespace platform::ui {
class Button;
class Label;
}  // namespace platform::ui

namespace quv {

class PictureSource;

class HomeworkCheckedInfo;
class HomeworkCommentRow;
class HomeworkCostRate;
class HomeworkNoticeParams;
class HomeworkProcessInfo;
class HomeworkRow;
class HomeworkSubmitParams;
class CommentHomeworkParams;
class NbButton;
class NextPageParams;
class PersonModel;
class RecordCustomView;

class CheckStudentHomeworkViewController : public BaseTableViewLogicViewController,
                                           public platform::ui::TableViewDataSource,
                                           public platform::ui::TableViewDelegate,
                                           public QuvPageSelectViewDelegate,
                                           public CheckStudentHomeworkCellDelegate,
                                           public ReadHomeworkCaseViewDelegate,
                                           public CompletionFeedbackViewDelegate,
                                           public ComplexBoxViewDelegate,
                                           public MultipleBoxViewDelegate,
                                           public ContentAlertViewDelegate,
                                           public GridPhotoCollectionViewDelegate {
public:
    static constexpr const char* kClassName = "CheckStudentHomeworkViewController";
    static constexpr const char* kCheckTitle = "检查作业";
    static constexpr const char* kDetailTitle = "作业详情";
    static constexpr const char* kReportTitle = "作业报告";
    static constexpr const char* kCommentButtonTitle = "来说几句吧";
    static constexpr const char* kCommentTitle = "评论";
    static constexpr const char* kReplyTitle = "回复评论";
    static constexpr const char* kReadPageTitle = "查阅情况";
    static constexpr const char* kCompletionPageTitle = "完成情况";
    static constexpr const char* kLoadingText = "正在加载…";
    static constexpr const char* kRemindingText = "正在发送提醒，请稍候…";
    static constexpr const char* kRemindedText = "发送提醒成功";
    static constexpr const char* kRemindFailedText = "发送提醒失败,请重新发送";
    static constexpr const char* kExpiredText = "作业已过期，不可发送提醒";
    static constexpr const char* kConfirmFormat = "老师，确定给%lu位家长发提醒吗？";
    static constexpr const char* kDeleteQuestion = "您确定要删除该评论吗？";
    static constexpr const char* kDeletingText = "正在删除评论内容…";
    static constexpr const char* kDeletedText = "删除成功";
    static constexpr const char* kDeleteFailedText = "删除失败，请重新删除";
    static constexpr const char* kCostLoadingText = "正在加载，请稍候…";
    static constexpr const char* kCommentingText = "正在发表评论…";
    static constexpr const char* kCommentFailedText = "发布评论失败，请重新发表评论";
    static constexpr const char* kSubmittingText = "正在提交作业…";
    static constexpr const char* kReasonSubmittingText = "正在提交做不完作业的原因…";
    static constexpr const char* kFinishTitle = "做完了";
    static constexpr const char* kNotFinishTitle = "做不完";
    // The fixed reasons (the last one ends in three spaces, sent as they are).
    static constexpr const char* kReasons[] = {"作业太多", "作业太难", "请假了   "};
    static constexpr int64_t kPageSize = 10;
    // The page switch's types: the read page, the completion page.
    static constexpr uint64_t kReadPage = 2;
    static constexpr uint64_t kCompletionPage = 1;
    static constexpr int64_t kReadReminderTag = 1003;
    static constexpr int64_t kCompletionReminderTag = 1002;
    static constexpr int64_t kDeleteAlertTag = 2001;
    static constexpr int64_t kPhotoSheetTag = 2002;
    static constexpr double kPageSwitchHeight = 34;
    static constexpr double kBackgroundWhite = 0.945;

    CheckStudentHomeworkViewController();
    ~CheckStudentHomeworkViewController() override;

    // The homework shown; its id becomes homeworkId when the view loads.
    std::shared_ptr<HomeworkRow> homeworkRow;
    int64_t homeworkId = 0;

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void loadData() override;
    void createFields() override;
    void createViews() override;
    void createEvents() override;

    // ---- Loading ------------------------------------------------------------------------
    void markHomeworkHadRead();
    void resetViewValue();
    void updateTableViewDatSources(const platform::Notification& notification);
    void checkHomeworkReport();

    // ---- The teacher's pages and reminders ------------------------------------------------
    void requestHomeworkCheckInfoByHomeworkId();
    void requestHomeworkProcessInfoByHomeworkId();
    void pageSelectView(QuvPageSelectView&, int64_t index) override;
    void readHomeworkCaseViewRemindParentsAccess(const std::vector<std::shared_ptr<PersonModel>>&) override;
    void completionFeedbackViewRemindParentsAccess(const std::vector<std::shared_ptr<PersonModel>>&) override;
    bool contentAlertView(ContentAlertView& alert, uint64_t index) override;
    void remindParentsHomeworkByRemindType(uint64_t type, int64_t homeworkNoticeTag);
    // The preview of a confirmed reminder for the running edition.
    std::string reminderPreview(bool readReminder) const;

    // ---- Comments -------------------------------------------------------------------------
    void requestNewHomeworkCommentInfoByHomeworkId();
    void requestOldHomeworkCommentInfoByHomeworkId();
    void setupLastDateWithHomeworkCommentRow();
    void onHomeworkCommentBtnLike(platform::ui::Button& button,
                                  const std::shared_ptr<HomeworkCommentRow>& row) override;
    void onBtnHomeworkComment(platform::ui::Button& button, const std::shared_ptr<HomeworkCommentRow>& row) override;
    void deleteMySelfComment(platform::ui::Button& button, const std::shared_ptr<HomeworkCommentRow>& row) override;
    void requestFavourHomeworkComment(bool isFavour, const std::shared_ptr<HomeworkCommentRow>& row);
    void alertView(TzAlertView& alert, int64_t index) override;
    void pulsCommentViewController();

    // ---- The parent's answer --------------------------------------------------------------
    void finishHomeworkButtonAction();
    void notfinishHomeworkButtonAction();
    void requestDifficultyOfObtainingDataCostRateInfo();
    void showFinishHomeworkDifficultyCommentView(const std::shared_ptr<HomeworkCostRate>& rate);
    void showNotFinishHomeworkCommentView();
    void takePhotoAction() override;
    void submitComplexBoxAtIndex(int64_t index, const std::vector<std::shared_ptr<platform::ui::Image>>& imageData,
                                 const std::string& text) override;
    void submitMutipleBoxData(const std::string& reason) override;
    void postHomeworkCommentToServer(const CommentHomeworkParams& params);
    void postFinishHomeworkToServer(const HomeworkSubmitParams& params);
    void requestFeetbackAboutUnfinishReason(const std::string& reason);
    void updateDataForHomeworkRow();
    void clickedButtonAtIndex(platform::ui::ActionSheet& sheet, long buttonIndex) override;
    using BaseTableViewLogicViewController::clickedButtonAtIndex;

    // ---- Table ----------------------------------------------------------------------------
    long numberOfSectionsInTableView(platform::ui::TableView&) override { return 3; }
    long numberOfRowsInSection(platform::ui::TableView&, long section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(platform::ui::TableView& table,
                                                                       const platform::ui::IndexPath& path) override;
    double heightForRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath& path) override;
    double heightForHeaderInSection(platform::ui::TableView&, long section) override;
    std::shared_ptr<platform::ui::View> viewForHeaderInSection(platform::ui::TableView&, long section) override;
    double heightForFooterInSection(platform::ui::TableView&, long) override { return 0; }
    void didSelectRowAtIndexPath(platform::ui::TableView& table, const platform::ui::IndexPath& path) override;
    void scrollViewDidScroll(platform::ui::ScrollView& scrollView) override;
    bool handlesGridPhotoTaps() const override { return true; }
    void gridPhotoCollectionViewDidSelectItemAtIndexPath(GridPhotoCollectionView& grid,
                                                         const platform::ui::IndexPath& indexPath) override;

    // ---- State (read by tests) ------------------------------------------------------------
    const std::vector<std::shared_ptr<HomeworkCommentRow>>& checkStudentHomeworkDataSources() const {
        return comments_;
    }
    uint64_t pageSelectViewType() const { return pageSelectViewType_; }
    bool isOpenTopHomeworkDetailedInfoView() const { return isOpenTopHomeworkDetailedInfoView_; }
    std::shared_ptr<HomeworkCheckedInfo> homeworkCheckedInfo() const { return checkedInfo_; }
    std::shared_ptr<HomeworkProcessInfo> homeworkProcessInfo() const { return processInfo_; }
    std::shared_ptr<QuvPageSelectView> pageSelectView() const { return pageSelectView_; }
    std::shared_ptr<ReadHomeworkCaseView> readHomeworkCassView() const { return readPage_; }
    std::shared_ptr<CompletionFeedbackView> completionFeedbackView() const { return completionPage_; }
    std::shared_ptr<platform::ui::View> topTipeInfoView() const { return tipView_; }
    std::shared_ptr<platform::ui::View> topHomeworkDetailedInfoView() const { return contentView_; }
    std::shared_ptr<platform::ui::Label> homeworkTextLabel() const { return textLabel_; }
    std::shared_ptr<GridPhotoCollectionView> photoGridView() const { return photoGrid_; }
    std::shared_ptr<RecordCustomView> recordCustomView() const { return clipView_; }
    std::shared_ptr<platform::ui::Button> finishHomeworkButton() const { return finishButton_; }
    std::shared_ptr<platform::ui::Button> notfinishHomeworkButton() const { return notFinishButton_; }
    std::shared_ptr<platform::ui::Button> commentButton() const { return commentButton_; }
    std::shared_ptr<ComplexBoxView> complexBoxView() const { return complexBoxView_; }
    std::shared_ptr<HomeworkCostRate> homeworkCostRateModel() const { return costRate_; }
    std::shared_ptr<HomeworkNoticeParams> homeworkNoticeParams();
    std::shared_ptr<HomeworkCommentRow> deleteCommentRow() const { return deleteCommentRow_; }
    const CheckHomeworkLook& look() const { return CheckHomeworkLook::current(); }
    // The content block's height for the row (text + 15, + 80 with pictures, + 30 with a clip).
    double contentBlockHeight() const;

private:
    PictureSource& pictureSource();
    bool isTeacherScreen() const;
    std::shared_ptr<platform::ui::View> tipView();
    std::shared_ptr<platform::ui::View> contentView();
    void buildAnswerButtons();
    std::shared_ptr<platform::ui::TableViewCell> homeworkCell(const platform::ui::IndexPath& path);
    std::shared_ptr<platform::ui::TableViewCell> commentCell(const platform::ui::IndexPath& path);
    void reloadComments();
    void remind(int64_t tag);
    std::optional<long> indexOfComment(const HomeworkCommentRow* row) const;
    void showDonePanelAgain();
    void attachPanelPhotos(const std::vector<std::shared_ptr<platform::ui::Image>>& photos);

    std::shared_ptr<platform::ui::TableView> table_;
    std::shared_ptr<platform::ui::Button> commentButton_;
    std::shared_ptr<platform::ui::View> tipView_;
    std::shared_ptr<platform::ui::View> contentView_;
    std::shared_ptr<platform::ui::Label> textLabel_;
    std::shared_ptr<GridPhotoCollectionView> photoGrid_;
    std::shared_ptr<RecordCustomView> clipView_;
    std::shared_ptr<QuvPageSelectView> pageSelectView_;
    std::shared_ptr<ReadHomeworkCaseView> readPage_;
    std::shared_ptr<CompletionFeedbackView> completionPage_;
    std::shared_ptr<platform::ui::Button> finishButton_, notFinishButton_;
    std::shared_ptr<ComplexBoxView> complexBoxView_;
    std::shared_ptr<PictureSource> pictureSource_;
    std::vector<std::shared_ptr<HomeworkCommentRow>> comments_;
    std::shared_ptr<NextPageParams> nextPageParams_;
    std::shared_ptr<HomeworkCheckedInfo> checkedInfo_;
    std::shared_ptr<HomeworkProcessInfo> processInfo_;
    std::shared_ptr<HomeworkCostRate> costRate_;
    std::shared_ptr<HomeworkNoticeParams> noticeParams_;
    std::shared_ptr<HomeworkCommentRow> deleteCommentRow_;
    std::shared_ptr<HomeworkSubmitParams> submitParams_;
    uint64_t pageSelectViewType_ = kReadPage;
    bool isOpenTopHomeworkDetailedInfoView_ = false;
    bool footerReplaced_ = false;
    // Requests that may not go out twice at once.
    std::set<int64_t> likesOut_;
    bool deleting_ = false;
    bool reminding_ = false;
    bool answering_ = false;
    bool loadingCostRate_ = false;
    // The done answer's comment was accepted; only its report is left to send.
    bool doneCommentPosted_ = false;
};

}  // namespace quv
