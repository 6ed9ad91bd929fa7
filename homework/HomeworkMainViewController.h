#pragma once
// The homework list ("作业") of teachers and parents, opened by its class
// name "HomeworkMainViewController" (the desk, the message centre and the
// page bridge). It shows the role's homework newest first, one section per
// day ("今天的作业", "昨天的作业" or the date and weekday), at once from the
// stored first page and then from the server; a pull-down loads the first
// page again (an empty one keeps the rows), a pull-up appends the page
// before the oldest row shown and continues its last day.
//
// A teacher's header is the publish banner (through the app-lock gate to
// the publishing form) and the bar holds the drafts button; a parent's
// header is the empty-day picture, removed for good once the first day
// shown is today. Both bars hold the messages button, whose red dot shows
// the unread homework messages and follows every new pull without
// reloading the list.
//
// A parent tapping an unread homework marks it read (one request; the row
// reads "去完成" at once and is drawn again when the server agrees); the
// cell's "未读" does the same behind "正在提交反馈…" and then opens the
// detail, "去完成" opens it titled "检查作业". The detail gets the row
// itself, and the list follows its finishStatus until it becomes done or
// cannot finish, then draws that row again; the following ends when the
// list goes away. Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/PagingParams.h"
#include "helpers/BaseHelperGrouping.h"
#include "homework/HomeworkCells.h"
#include "logic-bases/BaseTableViewLogicViewController.h"
#include "platform/ui/TableView.h"

namespace platform {
struct Notification;
}
namespace platform::ui {
class Button;
class ImageView;
}  // namespace platform::ui

namespace quv {

class HomeworkRow;

class HomeworkMainViewController : public BaseTableViewLogicViewController,
                                   public platform::ui::TableViewDataSource,
                                   public platform::ui::TableViewDelegate,
                                   public HomeworkNormalDelegate {
public:
    using Row = std::shared_ptr<HomeworkRow>;
    using Group = DayGroup<Row>;

    static constexpr const char* kClassName = "HomeworkMainViewController";
    static constexpr const char* kTitle = "作业";
    static constexpr const char* kLoadingText = "正在努力加载…";
    static constexpr const char* kMarkingText = "正在提交反馈…";
    static constexpr const char* kMarkedText = "查阅成功";
    static constexpr const char* kTodayTitle = "今天的作业";
    static constexpr const char* kReportTitle = "作业报告";
    static constexpr const char* kPublishTitle = "作业";
    static constexpr int64_t kRedDotTag = 1001;
    static constexpr int64_t kPageSize = 10;
    static constexpr double kRowHeight = 150;
    static constexpr double kSectionHeaderHeight = 35;

    ~HomeworkMainViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void loadData() override;
    void createFields() override;
    void createViews() override;
    void createEvents() override;

    // The first page (pull-down; the publishing form after a publish).
    void requestNewHomeworkListData();
    // The page before the oldest row shown (pull-up).
    void requestOldHomeworkData();
    void hiddenMyTableViewHeader();
    void puhlishHomeworkAction();
    void navigationToPublicHomeworkVC();
    void draftButtonClick();
    void messageButtonClick();
    // Marks the homework there read; the flag is set for the cell's "未读".
    void changingTheStatusOfHomeworkHasBeenRead(const platform::ui::IndexPath& indexPath, bool isCellSelected);
    void checkHomeworkReport(const platform::ui::IndexPath& indexPath) override;
    void updateHomeworkState(const platform::ui::IndexPath& indexPath) override;
    void gotoFinishHomework(const platform::ui::IndexPath& indexPath) override;
    // The red dot, on the main queue.
    void setHomeworkPromptUI();
    void receiveNewsMessage(const platform::Notification& notification);

    // ---- Table ---------------------------------------------------------------------------
    long numberOfSectionsInTableView(platform::ui::TableView&) override;
    long numberOfRowsInSection(platform::ui::TableView&, long section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(platform::ui::TableView& table,
                                                                       const platform::ui::IndexPath& path) override;
    double heightForRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override {
        return kRowHeight;
    }
    double heightForHeaderInSection(platform::ui::TableView&, long) override;
    std::shared_ptr<platform::ui::View> viewForHeaderInSection(platform::ui::TableView&, long section) override;
    double heightForFooterInSection(platform::ui::TableView&, long) override { return 0; }
    void didSelectRowAtIndexPath(platform::ui::TableView& table, const platform::ui::IndexPath& path) override;

    // ---- State (read by tests) -------------------------------------------------------------
    const std::vector<Group>& dataSource() const { return dataSource_; }
    const NextPageParams& nextPrarams() const { return nextPrarams_; }
    std::optional<platform::ui::IndexPath> aIndexPath() const { return aIndexPath_; }
    std::shared_ptr<platform::ui::ImageView> publishImageView() const { return publishImageView_; }
    std::shared_ptr<platform::ui::Button> draftButton() const { return draftButton_; }
    std::shared_ptr<platform::ui::Button> messageButton() const { return messageButton_; }
    // Whether the red dot shows.
    bool showsRedDot() const;
    // How many rows the list follows now.
    size_t observedRowCount() const { return observed_.size(); }

private:
    bool isTeacherRole() const;
    Row rowAt(const platform::ui::IndexPath& path) const;
    // Where the row itself is shown now; none when it no longer is.
    std::optional<platform::ui::IndexPath> indexPathOfRow(const HomeworkRow* row) const;
    void redrawRow(const HomeworkRow* row);
    // Removes the header for good when a parent's first day is today.
    void applyTodayCheck();
    void showGroups(const std::vector<Row>& rows);
    void pushDetail(const Row& row, const std::optional<std::string>& title);
    void observeFinishStatus(const Row& row);
    void finishStatusChanged(const std::weak_ptr<HomeworkRow>& row, uint64_t status);
    void setupNavigationItems();

    struct Observation {
        std::weak_ptr<HomeworkRow> row;
        uint64_t token = 0;
    };

    std::vector<Group> dataSource_;
    NextPageParams nextPrarams_;
    std::optional<platform::ui::IndexPath> aIndexPath_;
    std::shared_ptr<platform::ui::View> headerView_;
    std::shared_ptr<platform::ui::ImageView> publishImageView_;
    bool headerRemoved_ = false;
    std::shared_ptr<platform::ui::Button> draftButton_;
    std::shared_ptr<platform::ui::Button> messageButton_;
    std::shared_ptr<platform::ui::ImageView> redDot_;
    std::map<const HomeworkRow*, Observation> observed_;
};

}  // namespace quv
