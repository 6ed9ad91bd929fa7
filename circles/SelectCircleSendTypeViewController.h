#pragma once
// Where a teacher's new post goes ("发布范围"): the school circle ("校圈动态",
// every teacher and parent of the school) or chosen classes ("班圈动态"),
// with the class checklist SelectSynchTypeView ("全部" first, then the
// teacher's classes of the local class list). "确定" hands the chosen
// classes back to the compose screen and goes back to it; a class range
// without a class says "请选择发布范围的班级" and stays. One edition lays
// out the two range rows with the checklist under them, another the
// checklist alone. Main thread only.
//
// CircleSendRangeListViewController lists the classes that can see one of
// the user's own posts ("该动态可见班级(n)").
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "logic-bases/BaseTableViewLogicViewController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/View.h"

namespace platform::ui {
class Button;
class Control;
class Image;
}  // namespace platform::ui

namespace quv {

class ClassModel;
class JXQTargetClassModel;

// The class checklist: row 0 "全部", row r >= 1 the class r - 1. Ticking
// every class ticks "全部"; unticking one unticks it; "全部" ticks or
// unticks every row.
class SelectSynchTypeView : public platform::ui::View {
public:
    static constexpr double kRowHeight = 44;
    static constexpr platform::Duration kAnimationDuration{300};
    static constexpr const char* kAllTitle = "全部";

    // `rows`: the classes, "全部" being added before them; `selected`: the
    // classes ticked at first (by class id).
    SelectSynchTypeView(const platform::ui::Rect& frame, uint64_t synchType,
                        std::vector<std::shared_ptr<ClassModel>> rows,
                        const std::vector<std::shared_ptr<ClassModel>>& selected);
    ~SelectSynchTypeView() override;

    // The rows ticked, in the order ticked; 0 stands for every class.
    const std::vector<int64_t>& selectedIndexArray() const { return selection_; }
    bool isChecked(int64_t row) const;
    size_t classCount() const { return classes_.size(); }
    const std::vector<std::shared_ptr<ClassModel>>& classes() const { return classes_; }
    void selectIndex(int64_t row);
    void show();
    void dismiss();
    const std::shared_ptr<platform::ui::TableView>& tableView() const { return table_; }
    uint64_t synchType() const { return synchType_; }
    std::shared_ptr<platform::ui::Image> iconNormal();
    std::shared_ptr<platform::ui::Image> iconSelected();

private:
    class Rows;
    std::vector<std::shared_ptr<ClassModel>> classes_;
    std::vector<bool> checks_;
    std::vector<int64_t> selection_;
    platform::ui::Rect createdFrame_;
    uint64_t synchType_;
    std::shared_ptr<platform::ui::Image> iconNormal_, iconSelected_;
    std::shared_ptr<platform::ui::TableView> table_;
    std::shared_ptr<Rows> relay_;
};

class SelectCircleSendTypeViewController : public BaseTableViewLogicViewController,
                                           public platform::ui::TableViewDataSource,
                                           public platform::ui::TableViewDelegate {
public:
    static constexpr const char* kClassName = "SelectCircleSendTypeViewController";
    static constexpr double kRangeRowHeight = 64;
    static constexpr const char* kNoClassText = "请选择发布范围的班级";

    // 0: the school circle; 1: chosen classes.
    int32_t synchType = 0;
    std::vector<std::shared_ptr<ClassModel>> selectedArray;

    // The checklist, made on first use.
    std::shared_ptr<SelectSynchTypeView> synchTypeView();
    const std::vector<std::shared_ptr<ClassModel>>& classList() const { return classList_; }

    void createFields() override;
    void createViews() override;
    // "确定": hands the classes back and goes back, or refuses an empty class range.
    void confirm();

    long numberOfRowsInSection(platform::ui::TableView&, long) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(platform::ui::TableView& table,
                                                                       const platform::ui::IndexPath& path) override;
    double heightForRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override {
        return kRangeRowHeight;
    }
    void didSelectRowAtIndexPath(platform::ui::TableView& table, const platform::ui::IndexPath& path) override;

private:
    struct RangeRow {
        std::string title;
        std::string subTitle;
    };
    std::vector<RangeRow> rangeRows_;
    std::vector<std::shared_ptr<ClassModel>> classList_;
    std::shared_ptr<SelectSynchTypeView> synchTypeView_;
};

class CircleSendRangeListViewController : public BaseTableViewLogicViewController,
                                          public platform::ui::TableViewDataSource,
                                          public platform::ui::TableViewDelegate {
public:
    static constexpr const char* kClassName = "CircleSendRangeListViewController";

    std::vector<std::shared_ptr<JXQTargetClassModel>> modelForClasses;

    void createFields() override;
    void createViews() override;

    long numberOfRowsInSection(platform::ui::TableView&, long) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(platform::ui::TableView& table,
                                                                       const platform::ui::IndexPath& path) override;
    double heightForRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override { return 44; }
};

}  // namespace quv
