#pragma once
// The drafts screen ("草稿箱") of a teacher: the homework drafts kept on this
// device, one section per due day, read again every time the screen shows.
// A tap opens the draft in the publishing form; "删除" asks
// "您确定要删除此草稿吗？" and deletes it on "确定" (a day left without
// drafts goes, and with the last draft the empty prompt comes back).
// Opened by the drafts button of the homework list. Main thread only.
#include <memory>
#include <optional>
#include <vector>

#include "helpers/BaseHelperGrouping.h"
#include "homework/HomeworkCells.h"
#include "platform/ui/TableView.h"
#include "shell/base/BaseViewController.h"

namespace quv {

class HomeworkDraftRow;

class HomeworkDraftViewController : public BaseViewController,
                                    public platform::ui::TableViewDataSource,
                                    public platform::ui::TableViewDelegate,
                                    public HomeworkDraftCellDelegate {
public:
    using Draft = std::shared_ptr<HomeworkDraftRow>;
    using Group = DayGroup<Draft>;

    static constexpr const char* kClassName = "HomeworkDraftViewController";
    static constexpr const char* kTitle = "草稿箱";
    static constexpr const char* kEmptyText = "还没有作业草稿保存过哦～";
    static constexpr const char* kDeleteQuestion = "您确定要删除此草稿吗？";
    static constexpr const char* kAlertTitle = "温馨提示";
    static constexpr const char* kDeletedText = "删除草稿成功";
    static constexpr const char* kDeleteFailedText = "删除草稿失败";
    static constexpr const char* kCellIdentifier = "DraftHomeworkCell";
    static constexpr const char* kFormTitle = "作业";
    static constexpr double kSectionHeaderHeight = 35;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void createFields() override;
    void createViews() override;
    void createEvents() override;

    void requestLocalDrftData();
    void deleteDraftHomeworkWithIndex(const platform::ui::IndexPath& indexPath) override;
    void alertView(TzAlertView& alert, int64_t index) override;

    long numberOfSectionsInTableView(platform::ui::TableView&) override;
    long numberOfRowsInSection(platform::ui::TableView&, long section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(platform::ui::TableView& table,
                                                                       const platform::ui::IndexPath& path) override;
    double heightForRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override {
        return HomeworkDraftCell::kRowHeight;
    }
    double heightForHeaderInSection(platform::ui::TableView&, long) override { return kSectionHeaderHeight; }
    double heightForFooterInSection(platform::ui::TableView&, long) override { return 0; }
    std::shared_ptr<platform::ui::View> viewForHeaderInSection(platform::ui::TableView&, long section) override;
    void didSelectRowAtIndexPath(platform::ui::TableView& table, const platform::ui::IndexPath& path) override;

    // ---- State (read by tests) -------------------------------------------------------------
    const std::vector<Group>& dataSource() const { return dataSource_; }
    std::shared_ptr<platform::ui::TableView> draftTableView() const { return draftTableView_; }
    std::optional<platform::ui::IndexPath> deletePath() const { return deletePath_; }

private:
    Draft draftAt(const platform::ui::IndexPath& path) const;
    void showEmptyPrompt();

    std::shared_ptr<platform::ui::TableView> draftTableView_;
    std::vector<Group> dataSource_;
    std::optional<platform::ui::IndexPath> deletePath_;
};

}  // namespace quv
