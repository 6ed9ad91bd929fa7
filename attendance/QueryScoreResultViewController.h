#pragma once
// One score's result, titled "成绩详细". A single-subject score (type 1)
// shows its card under the exam month and the class, and the subject's
// curve over the term (command 100135); any other score is a total: the
// exam's name, its total and a table of its subjects, with the curve of the
// totals of the category's exams (command 100133). Tapping a point shows
// that exam in the header. A failed load only prompts: the header keeps the
// tapped score and the curve stays empty. The list sets `model` before
// pushing the screen. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/TableView.h"
#include "shell/base/BaseViewController.h"

namespace platform::ui {
class Label;
class ScrollView;
}  // namespace platform::ui

namespace quv {

class MultiScoreModel;
class ScoreCurveView;
class ScoreModel;
class ScoreView;
class SubjectNScoreModel;

class QueryScoreResultViewController : public BaseViewController,
                                       public platform::ui::TableViewDataSource,
                                       public platform::ui::TableViewDelegate {
public:
    static constexpr const char* kClassName = "QueryScoreResultViewController";
    static constexpr const char* kTitle = "成绩详细";

    std::shared_ptr<ScoreModel> model;

    void createFields() override;
    void createViews() override;
    void createEvents() override;

    void requestScoreDetailsWithScoreId(int64_t scoreId, int64_t subjectId);
    void requestMultScoreListWithCategoryId(int64_t categoryId, int64_t scoreId);
    // The curve's point texts: "%.1f#<short date>" per score, and
    // "%.1f#<leading year>#<rest of the name>" per exam.
    static std::vector<std::string> getCurveViewDataWithArray(const std::vector<std::shared_ptr<ScoreModel>>& list);
    static std::vector<std::string> getDataWithArray(const std::vector<std::shared_ptr<MultiScoreModel>>& list);
    // The position of the first element with the id; 0 when none has it.
    int64_t getIndexFromSingleArrayWithId(int64_t scoreId) const;
    int64_t getIndexFromMultArrayWithId(int64_t scoreId) const;
    void updateUI4subjectViewWithIndex(int64_t index);
    void updateUI4subjectTableViewWithIndex(int64_t index);
    void circleBtnClicked(int64_t index);

    // ---- Subject table -----------------------------------------------------------------------
    long numberOfRowsInSection(platform::ui::TableView&, long) override;
    double heightForRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override { return 50; }
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(platform::ui::TableView& table,
                                                                       const platform::ui::IndexPath& path) override;

    // ---- Views and data (read by tests) -------------------------------------------------------
    std::shared_ptr<platform::ui::ScrollView> scrollview;
    std::shared_ptr<platform::ui::View> topView, bottomView;
    std::shared_ptr<ScoreView> scoreView;
    std::shared_ptr<platform::ui::Label> monthAndClassLabel, titleLabel, totalScoreLabel, aveLabel, bottomTitleLabel;
    std::shared_ptr<platform::ui::TableView> subTableView;
    std::shared_ptr<ScoreCurveView> curveView;
    std::vector<std::shared_ptr<ScoreModel>> singleArray;
    std::vector<std::string> NewDataArray;
    std::vector<std::shared_ptr<MultiScoreModel>> mutableArray;
    std::vector<std::string> mutableNewDataArray;
    std::vector<std::shared_ptr<SubjectNScoreModel>> tableDataArray;

private:
    bool isSingleSubject() const;
    void buildSingleHeader();
    void buildTotalHeader();
    void buildCurvePart();
    void setCurvePartHeight(double height);
    void setContentHeight(double extra);
    void showTotal(double total);
};

}  // namespace quv
