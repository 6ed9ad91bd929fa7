#pragma once
// The parent's list of published exam scores, titled "查成绩" (after a
// filter "查询结果"): cards of ten scores a page, newest first, loaded on
// opening, replaced by a pull-down and extended by a pull-up from the last
// row's date. "筛选" pushes a fresh filter screen whose result narrows the
// list; a card opens the score's result with its curve. An empty first page
// shows the prompt whose "我要成绩单" only says "您已提交"; a failure with no
// rows shows the no-network or load-failed view with a working retry.
// Opened by name ("QueryScoreListViewController"). Main thread only.
#include <memory>
#include <string>

#include "attendance/ResultsScreeningViewController.h"
#include "attendance/ScoreModels.h"
#include "attendance/ScorePages.h"
#include "logic-bases/BaseTableViewLogicViewController.h"
#include "platform/ui/TableView.h"

namespace quv {

class QueryScoreListViewController : public BaseTableViewLogicViewController,
                                     public platform::ui::TableViewDataSource,
                                     public platform::ui::TableViewDelegate,
                                     public ScoreScreeningDelegate {
public:
    static constexpr const char* kClassName = "QueryScoreListViewController";
    static constexpr const char* kTitle = "查成绩";
    static constexpr const char* kFilteredTitle = "查询结果";
    static constexpr const char* kCellIdentifier = "scoreListCell";
    static constexpr const char* kEmptyText = "目前老师还没有发布成绩单。\n点击以下按钮，可提醒老师发布成绩单。";
    static constexpr const char* kNeedScoreTitle = "我要成绩单";
    static constexpr const char* kSubmittedText = "您已提交";
    static constexpr int64_t kPageSize = 10;

    void createFields() override;
    void createViews() override;
    void createEvents() override;

    // Loads one page with the parameters as they are now.
    void requestScoreListWithParams(const PullScoreParams& params);
    void ScreeningResultWithCategoryString(const std::string& categoryIds, const std::string& subjectIds) override;
    void needScoreButtonClicked();

    // ---- Table ---------------------------------------------------------------------------
    long numberOfRowsInSection(platform::ui::TableView&, long) override;
    double heightForRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override { return 130; }
    double heightForHeaderInSection(platform::ui::TableView&, long) override { return 20; }
    double heightForFooterInSection(platform::ui::TableView&, long) override { return 1; }
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(platform::ui::TableView& table,
                                                                       const platform::ui::IndexPath& path) override;
    void didSelectRowAtIndexPath(platform::ui::TableView& table, const platform::ui::IndexPath& path) override;

    // ---- State (read by tests) -------------------------------------------------------------
    const ScorePages::List& dataSource() const { return pages_.rows(); }
    const PullScoreParams& params() const { return params_; }

private:
    void refresh();
    void loadMore();
    void pushFilter();

    PullScoreParams params_;
    ScorePages pages_;
};

}  // namespace quv
