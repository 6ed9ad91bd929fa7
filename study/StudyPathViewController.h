#pragma once
// The child's learning records as a time line grouped by day ("孩子的学习轨迹"):
// a header with the day's title over one row per record (what was learnt,
// when, the app's picture). At every appearance it shows the records stored
// on the device; a pull-down replaces them with the server's first page, a
// pull-up appends the ten before the last record's time. It never asks the
// server by itself. Opened by name without values.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/ui/TableView.h"
#include "shell/base/BaseViewController.h"
#include "study/CPStudyModels.h"
#include "views/base/BaseTableViewCell.h"
#include "views/tables/QuvSwipeDeleteTableView.h"

namespace platform::ui {
class ImageView;
class Label;
}  // namespace platform::ui

namespace quv {

class CustomCircleView;

// One record on the time line: a vertical line with a dot, the content, the
// time and the app's picture.
class StudyRecordCell : public BaseTableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "StudyPathCell";
    StudyRecordCell();

    void updateStudyRecordItem(const StudyRecordRow& row);

    std::shared_ptr<platform::ui::Label> contentLabel() const { return contentLabel_; }
    std::shared_ptr<platform::ui::Label> dateLabel() const { return dateLabel_; }
    std::shared_ptr<platform::ui::ImageView> headImageView() const { return headImageView_; }
    std::shared_ptr<platform::ui::View> lineLabel() const { return lineLabel_; }

private:
    void initUI();
    std::shared_ptr<platform::ui::Label> contentLabel_;
    std::shared_ptr<platform::ui::Label> dateLabel_;
    std::shared_ptr<platform::ui::ImageView> headImageView_;
    std::shared_ptr<platform::ui::View> lineLabel_;
    std::shared_ptr<CustomCircleView> circleView_;
};

class StudyPathViewController : public BaseViewController,
                                public platform::ui::TableViewDataSource,
                                public platform::ui::TableViewDelegate,
                                public QuvSwipeDeleteTableViewRefreshDelegate {
public:
    static constexpr const char* kClassName = "StudyPathViewController";
    static constexpr const char* kTitle = "孩子的学习轨迹";
    static constexpr int64_t kPageSize = 10;

    std::shared_ptr<QuvSwipeDeleteTableView> mainTable;
    const std::vector<std::shared_ptr<CPScoreModel>>& scoreArray() const { return scoreArray_; }
    int64_t totalScore() const { return totalScore_; }
    const std::vector<StudyRecordGroup>& dataSource() const { return dataSource_; }

    void loadData() override;
    void createFields() override;
    void createViews() override;
    void createEvents() override;
    void viewDidAppear(bool animated) override;

    // Shows the stored first page.
    void loadDefaultData();
    // Regroups the records loaded so far (the groups stay when there are none).
    void handleData();
    void beginHeaderAction() override;
    void beginFooterRefesh() override;

    long numberOfSectionsInTableView(platform::ui::TableView&) override {
        return static_cast<long>(dataSource_.size());
    }
    long numberOfRowsInSection(platform::ui::TableView&, long section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(platform::ui::TableView&,
                                                                       const platform::ui::IndexPath&) override;
    double heightForRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override;
    double heightForHeaderInSection(platform::ui::TableView&, long) override { return 25; }
    std::shared_ptr<platform::ui::View> viewForHeaderInSection(platform::ui::TableView&, long section) override;
    void didSelectRowAtIndexPath(platform::ui::TableView& table, const platform::ui::IndexPath& path) override {
        table.deselectRowAtIndexPath(path, false);
    }

private:
    const StudyRecordRow* rowAt(const platform::ui::IndexPath& path) const;

    std::vector<std::shared_ptr<CPScoreModel>> scoreArray_;
    int64_t totalScore_ = 0;
    std::vector<StudyRecordGroup> dataSource_;
};

}  // namespace quv
