#pragma once
// The teacher's two pages of a homework on its checking screen.
//
// ReadHomeworkCaseView ("查阅情况") shows the parents who have read the
// homework and those who have not, with "提醒家长查阅" for the latter.
// CompletionFeedbackView ("完成情况") shows the students who finished, who
// cannot finish (their parents' reasons open in place) and whose parents
// gave no feedback, with "提醒家长反馈". Both show what the screen fetched,
// compute the height of the table row that holds them from the data alone,
// and hand the reminder taps to their delegate; they send nothing.
//
// Whether the reasons are open is one flag of the process: making a
// completion page closes them, opening them on any page opens them on every
// page alive, and the height rule (which has no page to ask) follows it.
//
// SectionExpandModel is the open flag of one section of a report list.
// Main thread.
#include <memory>
#include <string>
#include <vector>

#include "data/BaseModel.h"
#include "views/base/BaseView.h"

namespace platform::ui {
class Button;
class ImageView;
class Label;
}  // namespace platform::ui

namespace quv {

class CommentTableView;
class HomeworkCheckedInfo;
class HomeworkProcessInfo;
class NbButton;
class PersonModel;

// A section tag: a clear view holding a 73 x 25 theme picture with the title
// centred on it (14 points, the colour given).
std::shared_ptr<platform::ui::View> homeworkSectionTag(const platform::ui::Rect& frame, const std::string& imageName,
                                                       const std::string& title, const platform::ui::Color& colour);

class SectionExpandModel : public BaseModel {
public:
    bool isExpand = false;
    static std::shared_ptr<SectionExpandModel> createWithIsExpand(bool isExpand);
    QUV_MODEL(SectionExpandModel, BaseModel)
};

// ---- The read page ----

// Every call is optional.
class ReadHomeworkCaseViewDelegate {
public:
    virtual ~ReadHomeworkCaseViewDelegate() = default;
    // The parents who have not read it.
    virtual void readHomeworkCaseViewRemindParentsAccess(const std::vector<std::shared_ptr<PersonModel>>&) {}
};

class ReadHomeworkCaseView : public BaseView {
public:
    static constexpr const char* kReadTitle = "已查阅";
    static constexpr const char* kUnreadTitle = "未查阅";
    static constexpr const char* kReadCountFormat = "名学生家长已查阅";
    static constexpr const char* kUnreadCountFormat = "名学生家长未查阅";
    static constexpr const char* kHint = "(部分家长未安装APP，无法统计其查阅情况)";
    static constexpr const char* kRemindTitle = "提醒家长查阅";

    // Made through BaseView::create.
    explicit ReadHomeworkCaseView(const platform::ui::Rect& frame) : BaseView(frame) {}
    void createFields() override { initUI(); }

    std::weak_ptr<ReadHomeworkCaseViewDelegate> delegate;
    std::shared_ptr<HomeworkCheckedInfo> homeworkCheckedInfo() const { return info_; }
    void setHomeworkCheckedInfo(std::shared_ptr<HomeworkCheckedInfo> info);
    void refreshCommentTableViewAndDataSource();
    // The height of the row holding the page for these lists.
    static double getReadHomeworkCaseViewheightAt(const HomeworkCheckedInfo* info);

    void remindParentsReadCaseAction();

    std::shared_ptr<platform::ui::Label> finishFeedbackCount;
    std::shared_ptr<platform::ui::Label> feedbackPersonName;
    std::shared_ptr<platform::ui::View> lineImagView;
    std::shared_ptr<platform::ui::View> notFeedbackBgImageView;
    std::shared_ptr<platform::ui::Label> notFinishFeedbackCount;
    std::shared_ptr<platform::ui::Label> tipsLabel;
    std::shared_ptr<platform::ui::Label> notFeedbackPersonName;
    std::shared_ptr<NbButton> remindParentsReadCaseButton;

private:
    void initUI();
    std::shared_ptr<HomeworkCheckedInfo> info_;
};

// ---- The completion page ----

// Every call is optional.
class CompletionFeedbackViewDelegate {
public:
    virtual ~CompletionFeedbackViewDelegate() = default;
    // The students whose parents gave no feedback.
    virtual void completionFeedbackViewRemindParentsAccess(const std::vector<std::shared_ptr<PersonModel>>&) {}
};

class CompletionFeedbackView : public platform::ui::View {
public:
    static constexpr const char* kFinishedTitle = "已完成";
    static constexpr const char* kNotFinishedTitle = "做不完";
    static constexpr const char* kNoFeedbackTitle = "未反馈";
    static constexpr const char* kFinishedFormat = "名学生完成";
    static constexpr const char* kNotFinishedFormat = "名学生做不完本次作业";
    static constexpr const char* kNoFeedbackFormat = "名学生的家长未反馈";
    static constexpr const char* kNote = "(部分家长未安装APP，无法统计其反馈情况)";
    static constexpr const char* kOpenReasonsTitle = "查看学生做不完的原因";
    static constexpr const char* kRemindTitle = "提醒家长反馈";
    // Posted (no object) when the reasons open; the host reloads its table.
    static constexpr const char* kUpdateHeightNotification = "UpdateCheckStudentHomeworkUIHeight";

    // Closes the reasons for every page.
    explicit CompletionFeedbackView(const platform::ui::Rect& frame);

    std::weak_ptr<CompletionFeedbackViewDelegate> delegate;
    std::shared_ptr<HomeworkProcessInfo> homeworkProcessInfo() const { return info_; }
    // Refreshes everything while the reasons are closed, only lays the
    // sections out again while they are open.
    void setHomeworkProcessInfo(std::shared_ptr<HomeworkProcessInfo> info);
    static double getCompletionFeedbackViewHeightAt(const HomeworkProcessInfo* info);
    static bool reasonsOpen();

    void openReasonDetailedAction();
    void remindParentsReadCaseAction();
    // Sets the view's height from its parts; nothing calls it.
    void updateUIHeightAtContent();

    std::shared_ptr<platform::ui::Label> finishHomeworkCountTitle, notFinishHomeworkCountTitle,
        notFeedbackHomeworkCountTitle;
    std::shared_ptr<platform::ui::Label> finishHomeworkParentsName, notFinishHomeworkParentsName,
        notFeedbackHomeworkParentsName;
    std::shared_ptr<NbButton> remindParentsReadCaseButton;
    std::shared_ptr<platform::ui::Button> openReasonDetailedButton;
    double newViewHeight = 0;
    std::shared_ptr<CommentTableView> completionFeedbackTableView();
    std::shared_ptr<platform::ui::View> lastlineImagView;
    std::shared_ptr<platform::ui::View> notFeedbackBgImageView;
    bool isOpneNotFinishCommentView = false;
    std::shared_ptr<platform::ui::View> firstLineImagView;
    std::shared_ptr<platform::ui::View> notFinishBgImageView;
    std::shared_ptr<platform::ui::Label> feedLabel;
    std::shared_ptr<platform::ui::View> finishViewContainer, noFinishContainer, noFeedbackViewContainer;

private:
    void intUI();
    void refreshCompletionFeedbackViewByDataSource();
    void updateCommentContainerViewBottomForUIFrame();
    std::shared_ptr<HomeworkProcessInfo> info_;
    std::shared_ptr<CommentTableView> reasons_;
};

}  // namespace quv
