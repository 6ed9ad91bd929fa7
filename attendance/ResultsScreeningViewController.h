#pragma once
// The score filter, titled "成绩筛选": the exam categories ("选择类型", one
// row each, a checkmark on the chosen) and the subjects ("选择科目", a grid
// of buttons whose columns follow the screen width) from the server, each
// section with a fold button and "全选". Choosing a category of totals
// (type 2), or every category, bars choosing all subjects. "保存" goes back
// and hands the delegate the chosen category and subject ids, each joined
// by "," in the order chosen (the empty text for none); the back button
// hands nothing. Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/TableView.h"
#include "shell/base/BaseViewController.h"

namespace platform::ui {
class Button;
}

namespace quv {

class ScoreCategoryModel;
class ScoreFiterModel;
class Subject4ScoreModel;

// Receives the filter's result.
class ScoreScreeningDelegate {
public:
    virtual ~ScoreScreeningDelegate() = default;
    virtual void ScreeningResultWithCategoryString(const std::string& /*categoryIds*/,
                                                   const std::string& /*subjectIds*/) {}
};

class ResultsScreeningViewController : public BaseViewController,
                                       public platform::ui::TableViewDataSource,
                                       public platform::ui::TableViewDelegate {
public:
    static constexpr const char* kClassName = "ResultsScreeningViewController";
    static constexpr const char* kTitle = "成绩筛选";
    static constexpr int64_t kSubjectGridTag = 500;
    static constexpr int64_t kSubjectButtonTag = 600;
    static constexpr double kSubjectButtonWidth = 93;

    std::weak_ptr<ScoreScreeningDelegate> delegate;

    void createFields() override;
    void createViews() override;
    void createEvents() override;

    void requestDataWithResultsType();
    // "保存": pops the screen and hands the delegate the chosen ids.
    void requestQueryResult();
    void expandTypeCell();
    void expandSubjectCell();
    void selectAllTypeButton();
    void selectAllSubjectButton(platform::ui::Button* button);
    void subjectButtonClick(platform::ui::Button& button);
    std::shared_ptr<platform::ui::View> createSubjectButtonView();

    // The subject grid's columns and their pitch on a screen of that width.
    struct GridColumns {
        long columns;
        double pitch;
    };
    static GridColumns gridColumns(double screenWidth);
    // The ids joined by "," in list order.
    static std::string joinedCategoryIds(const std::vector<std::shared_ptr<ScoreCategoryModel>>& list);
    static std::string joinedSubjectIds(const std::vector<std::shared_ptr<Subject4ScoreModel>>& list);

    // ---- Table ---------------------------------------------------------------------------
    long numberOfSectionsInTableView(platform::ui::TableView&) override;
    long numberOfRowsInSection(platform::ui::TableView&, long section) override;
    double heightForRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath& path) override;
    double heightForHeaderInSection(platform::ui::TableView&, long) override { return 44; }
    std::shared_ptr<platform::ui::View> viewForHeaderInSection(platform::ui::TableView&, long section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(platform::ui::TableView& table,
                                                                       const platform::ui::IndexPath& path) override;
    void didSelectRowAtIndexPath(platform::ui::TableView& table, const platform::ui::IndexPath& path) override;

    // ---- State (read by tests) -------------------------------------------------------------
    std::shared_ptr<platform::ui::TableView> mainTableView;
    std::shared_ptr<ScoreFiterModel> scoreModel;
    std::vector<std::shared_ptr<ScoreCategoryModel>> typeSelectData;
    std::vector<std::shared_ptr<Subject4ScoreModel>> subjectSelectData;
    bool isExpandTypeCell = true;
    bool isExpandSubjectCell = true;
    bool isSelectedAllType = false;
    bool isSelectedAllSubject = false;
    bool banSelectSubject = false;
    // The select-all button of the section's header built last.
    std::shared_ptr<platform::ui::Button> selectAllButton(long section) const;

private:
    size_t categoryCount() const;
    size_t subjectCount() const;
    void styleSubjectButton(platform::ui::Button& button, bool chosen);
    std::weak_ptr<platform::ui::Button> selectAll_[2];
};

}  // namespace quv
