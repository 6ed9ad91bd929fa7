/*
 * Lets the user choose who sees a new post, and lists the classes that can see an existing one.
 * Routes fill each screen's fields before pushing it. The range screen builds one checklist on
 * first use, from the local class list and the classes chosen earlier, and keeps it while the user
 * switches ranges. On confirm it turns the ticked rows back into classes and hands them, with the
 * range type, to the compose screen it returns to. Checklist row 0 stands for all classes and row
 * r for class r - 1, a shift that the drawing, ticking and confirming code share.
 */
#include "circles/SelectCircleSendTypeViewController.h"

#include <algorithm>
#include <set>

#include "circles/CirclesLook.h"
#include "circles/JXQModels.h"
#include "circles/SendSchoolNewsOrTopicsViewController.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperTheme.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableViewCell.h"
#include "session/BasicModuleData.h"
#include "shell/RouteHelper.h"
#include "shell/base/ScreenClass.h"

namespace quv {

namespace ui = platform::ui;

QUV_REGISTER_SCREEN(SelectCircleSendTypeViewController)
QUV_REGISTER_SCREEN(CircleSendRangeListViewController)

namespace {

// The publish-range screen with the compose screen's "synchType" and "selectedArray".
class RouterForSelectCircleSendTypeViewController : public BaseRoute {
public:
    // The fields are set before the push because the checklist reads synchType and selectedArray
    // just once, when it is built. Without a "selectedArray" the list stays empty.
    void navigationToViewControllerAction() override {
        auto target = std::make_shared<SelectCircleSendTypeViewController>();
        target->synchType = static_cast<int32_t>(route::number(parameters, "synchType"));
        if (const auto* chosen =
                route::valueOf<std::vector<std::shared_ptr<ClassModel>>>(parameters, "selectedArray")) {
            target->selectedArray = *chosen;
        }
        navigationViewController = target;
        pushTarget(target);
    }
};

// The classes that can see a post ("modelForClasses").
class RouterForCircleSendRangeListViewController : public BaseRoute {
public:
    // Without "modelForClasses" the screen opens with an empty list and a count of 0 in its title.
    void navigationToViewControllerAction() override {
        auto target = std::make_shared<CircleSendRangeListViewController>();
        if (const auto* classes =
                route::valueOf<std::vector<std::shared_ptr<JXQTargetClassModel>>>(parameters, "modelForClasses")) {
            target->modelForClasses = *classes;
        }
        navigationViewController = target;
        pushTarget(target);
    }
};

QUV_REGISTER_ROUTE(RouterForSelectCircleSendTypeViewController)
QUV_REGISTER_ROUTE(RouterForCircleSendRangeListViewController)

double rangeApplicationFrameHeight() {
    return ui::Screen::main().bounds.height() - ui::Application::kStatusBarHeight;
}

}  // namespace

// ---- The class checklist ----

class SelectSynchTypeView::Rows : public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    explicit Rows(SelectSynchTypeView& view) : view_(view) {}

    long numberOfRowsInSection(ui::TableView&, long) override { return static_cast<long>(view_.checks_.size()); }
    double heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) override { return kRowHeight; }
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView&, const ui::IndexPath& path) override {
        auto cell = ui::View::make<ui::TableViewCell>(ui::TableViewCellStyle::Subtitle, "synchType");
        cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
        const auto row = static_cast<size_t>(path.row);
        cell->textLabel()->setFont(ui::Font::system(14));
        // A null class leaves a blank row instead of being skipped, so that the rows after it keep
        // their numbers.
        cell->textLabel()->setText(row == 0 ? std::string(kAllTitle)
                                   : row <= view_.classes_.size() && view_.classes_[row - 1]
                                       ? view_.classes_[row - 1]->name
                                       : std::string());
        auto check = ui::View::make<ui::Button>(ui::Rect{0, 0, 30, 30});
        check->setImage(view_.iconNormal(), ui::StateNormal);
        check->setImage(view_.iconSelected(), ui::StateSelected);
        check->setSelected(row < view_.checks_.size() && view_.checks_[row]);
        check->setTag(path.row);
        SelectSynchTypeView* owner = &view_;
        check->addAction(ui::TouchUpInside, [owner](ui::Control& sender) { owner->selectIndex(sender.tag()); });
        cell->setAccessoryView(check);
        return cell;
    }
    void didSelectRowAtIndexPath(ui::TableView&, const ui::IndexPath& path) override { view_.selectIndex(path.row); }

private:
    SelectSynchTypeView& view_;
};

SelectSynchTypeView::SelectSynchTypeView(const ui::Rect& frame, uint64_t synchType,
                                         std::vector<std::shared_ptr<ClassModel>> rows,
                                         const std::vector<std::shared_ptr<ClassModel>>& selected)
    : View(frame), classes_(std::move(rows)), createdFrame_(frame), synchType_(synchType) {
    // Classes are matched by id and not by pointer, so the chosen ones may be other objects than
    // those in the list.
    std::set<int64_t> preselected;
    for (const auto& klass : selected) {
        if (klass) preselected.insert(klass->classId);
    }
    // One entry more than there are classes, for the "全部" row. With class ids 7, 8, 9 and id 9
    // preselected, checks_ becomes false, false, false, true and selection_ holds 3.
    checks_.assign(classes_.size() + 1, false);
    for (size_t r = 1; r <= classes_.size(); ++r) {
        if (classes_[r - 1] && preselected.count(classes_[r - 1]->classId)) {
            checks_[r] = true;
            selection_.push_back(static_cast<int64_t>(r));
        }
    }
    // "全部" is ticked when as many classes came preselected as there are classes.
    if (selected.size() == classes_.size()) {
        checks_[0] = true;
        selection_.push_back(0);
    }
    // Made once classes_ and checks_ are filled, since the table's rows are read from both.
    relay_ = std::make_shared<Rows>(*this);
    table_ = View::make<ui::TableView>(ui::Rect{0, 0, frame.width(), frame.height()}, ui::TableViewStyle::Plain);
    table_->setRowHeight(kRowHeight);
    table_->setDataSource(relay_);
    table_->setDelegate(relay_);
    addSubview(table_);
}

SelectSynchTypeView::~SelectSynchTypeView() = default;

// Loaded on first use and then shared by the cells; a null result is not kept, so the next call
// tries again.
std::shared_ptr<ui::Image> SelectSynchTypeView::iconNormal() {
    if (!iconNormal_) iconNormal_ = BaseHelperTheme::themeImageWithImageName("checkCell_normal");
    return iconNormal_;
}

std::shared_ptr<ui::Image> SelectSynchTypeView::iconSelected() {
    if (!iconSelected_) iconSelected_ = BaseHelperTheme::themeImageWithImageName("circle_synch_selected");
    return iconSelected_;
}

bool SelectSynchTypeView::isChecked(int64_t row) const {
    return row >= 0 && row < static_cast<int64_t>(checks_.size()) && checks_[static_cast<size_t>(row)];
}

// Ticks or unticks a row and keeps two records in step: checks_ by row for drawing, and selection_
// with the ticked rows in the order they were added. Row 0 is in selection_ as long as the whole
// list counts as chosen. A row out of range is ignored.
void SelectSynchTypeView::selectIndex(int64_t row) {
    if (row < 0 || row >= static_cast<int64_t>(checks_.size())) return;
    auto has = [this](int64_t r) { return std::find(selection_.begin(), selection_.end(), r) != selection_.end(); };
    auto drop = [this](int64_t r) {
        selection_.erase(std::remove(selection_.begin(), selection_.end(), r), selection_.end());
    };
    if (row == 0) {
        if (has(0)) {
            selection_.clear();
            std::fill(checks_.begin(), checks_.end(), false);
        } else {
            // Cleared first so that rows ticked one by one are not entered twice: with 3 classes
            // and selection_ at 2, the result is 0, 1, 2, 3.
            selection_.clear();
            for (size_t r = 0; r < checks_.size(); ++r) selection_.push_back(static_cast<int64_t>(r));
            std::fill(checks_.begin(), checks_.end(), true);
        }
    } else if (has(row)) {
        drop(row);
        // With one class unticked the list is no longer complete, so "全部" goes too: 1, 2, 3, 0
        // without row 2 becomes 1, 3. Dropping a row that is not there does nothing.
        drop(0);
        checks_[static_cast<size_t>(row)] = false;
        checks_[0] = false;
    } else {
        selection_.push_back(row);
        checks_[static_cast<size_t>(row)] = true;
        // Row 0 is not in selection_ at this point, so its size is the number of ticked classes.
        // With 3 classes, ticking the third makes it 3 and "全部" is added, giving 4 entries.
        if (selection_.size() == classes_.size() && !has(0)) {
            selection_.push_back(0);
            checks_[0] = true;
        }
    }
    // One tap can change the look of row 0 or of the whole list, so all rows are redrawn.
    table_->reloadData();
}

// Grows the view back to the frame it was created with. The view is unhidden because the range
// screen may have hidden it at the start, and the table because dismiss hides it.
void SelectSynchTypeView::show() {
    auto view = sharedView();
    auto table = table_;
    const ui::Rect frame = createdFrame_;
    setHidden(false);
    View::animate(kAnimationDuration, [view, table, frame] {
        view->setFrame(frame);
        table->setHidden(false);
    });
}

// Shrinks the view to nothing at its top left corner and hides the table once that has ended. The
// ticks are left alone, so a later show brings them back.
void SelectSynchTypeView::dismiss() {
    auto view = sharedView();
    auto table = table_;
    const ui::Rect frame{createdFrame_.x(), createdFrame_.y(), 0, 0};
    View::animate(
        kAnimationDuration, [view, frame] { view->setFrame(frame); }, [table](bool) { table->setHidden(true); });
}

// ---- The publish-range screen ----

std::shared_ptr<SelectSynchTypeView> SelectCircleSendTypeViewController::synchTypeView() {
    // Built a single time: later changes to synchType or selectedArray do not reach the checklist.
    // classList_ is fetched in the same step, so confirm can look up rows in the very list the
    // checklist was built from.
    if (synchTypeView_) return synchTypeView_;
    classList_ = BasicModuleData::sharedBasicModuleData()->localClassList();
    const double w = ui::Screen::main().bounds.width();
    const double h = ui::Screen::main().bounds.height();
    if (CirclesLook::current().rangeScreen == CirclesLook::RangeScreen::ChecklistOnly) {
        // When this is the whole screen and nothing was chosen before, the full class list is
        // passed as the selection, so each class and "全部" start ticked.
        synchTypeView_ = ui::View::make<SelectSynchTypeView>(ui::Rect{0, 0, w, h - 64}, synchType, classList_,
                                                             selectedArray.empty() ? classList_ : selectedArray);
    } else {
        // Starts below the two range rows and is indented by 20; its width of w - 20 takes it to
        // the right edge. Here an empty earlier choice is passed on as it is.
        synchTypeView_ =
            ui::View::make<SelectSynchTypeView>(ui::Rect{20, 2 * kRangeRowHeight, w - 20, h - 64 - 2 * kRangeRowHeight},
                                                synchType, classList_, selectedArray);
    }
    return synchTypeView_;
}

// The order matters: a row's index is also its synchType, 0 for the school and 1 for chosen
// classes.
void SelectCircleSendTypeViewController::createFields() {
    rangeRows_ = {{.title = "校圈动态", .subTitle = "本校师生、家长可见"},
                  {.title = "班圈动态", .subTitle = "选中班级可见"}};
}

void SelectCircleSendTypeViewController::createViews() {
    setTitle("发布范围");
    navItemIsLeft(false, std::string("确定"), weakly(&SelectCircleSendTypeViewController::confirm));
    const double w = ui::Screen::main().bounds.width();
    switch (CirclesLook::current().rangeScreen) {
        case CirclesLook::RangeScreen::RowsAndChecklist: {
            tableView = ui::View::make<ui::TableView>(ui::Rect{0, 0, w, rangeApplicationFrameHeight() - 44},
                                                      ui::TableViewStyle::Plain);
            tableView->setDataSource(asDelegate<ui::TableViewDataSource>());
            tableView->setDelegate(asDelegate<ui::TableViewDelegate>());
            view()->addSubview(tableView);
            auto checklist = synchTypeView();
            checklist->setHidden(synchType != 1);
            // Placed inside the table and not beside it, so the checklist scrolls along with the
            // range rows above it.
            tableView->addSubview(checklist);
            if (synchType == 1) checklist->show();
            break;
        }
        case CirclesLook::RangeScreen::ChecklistOnly:
            view()->addSubview(synchTypeView());
            break;
        case CirclesLook::RangeScreen::None:
            break;
    }
}

long SelectCircleSendTypeViewController::numberOfRowsInSection(ui::TableView&, long) {
    return static_cast<long>(rangeRows_.size());
}

std::shared_ptr<ui::TableViewCell> SelectCircleSendTypeViewController::cellForRowAtIndexPath(
    ui::TableView&, const ui::IndexPath& path) {
    auto cell = ui::View::make<ui::TableViewCell>(ui::TableViewCellStyle::Subtitle, "range");
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    const auto row = static_cast<size_t>(path.row);
    if (row < rangeRows_.size()) {
        cell->textLabel()->setText(rangeRows_[row].title);
        cell->textLabel()->setFont(ui::Font::system(15));
        cell->textLabel()->setTextColor(ui::Color::gray());
        cell->detailTextLabel()->setText(rangeRows_[row].subTitle);
        cell->detailTextLabel()->setFont(ui::Font::system(14));
        cell->detailTextLabel()->setTextColor(ui::Color::lightGray());
    }
    // The checkmark follows synchType, so the table has to be reloaded after synchType changes.
    cell->setAccessoryType(static_cast<int32_t>(path.row) == synchType ? ui::TableViewCellAccessoryType::Checkmark
                                                                       : ui::TableViewCellAccessoryType::None);
    return cell;
}

// Switches the range and opens or folds the checklist to match. Tapping the range already chosen
// runs the same steps again.
void SelectCircleSendTypeViewController::didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) {
    if (path.row == 1) {
        synchTypeView()->show();
        synchType = 1;
    } else if (path.row == 0) {
        synchTypeView()->dismiss();
        synchType = 0;
    }
    table.reloadData();
}

void SelectCircleSendTypeViewController::confirm() {
    auto checklist = synchTypeView();
    const auto& selection = checklist->selectedIndexArray();
    // The class range needs at least one ticked row; otherwise the screen stays open with a hint.
    // The school range passes with none.
    if (synchType == 1 && selection.empty()) {
        showProgressHudWithText(kNoClassText);
        return;
    }
    std::vector<std::shared_ptr<ClassModel>> chosen;
    bool all = false;
    for (int64_t row : selection) {
        // Row 0 can come last, as in 1, 2, 3, 0, after classes were already collected. Assigning
        // the full list replaces those, where appending would double them.
        if (row == 0) {
            chosen = classList_;
            all = true;
            break;
        }
        // Row 1 is classList_[0], hence the shift by one. The classes keep the order of the
        // selection, not that of the list.
        if (row >= 1 && row <= static_cast<int64_t>(classList_.size())) {
            chosen.push_back(classList_[static_cast<size_t>(row - 1)]);
        }
    }
    const int64_t type = synchType;
    // The result is captured by value, so the block does not depend on this screen still being
    // there when it runs. A found controller of another type is left alone.
    popToViewControllerName(SendSchoolNewsOrTopicsViewController::kClassName,
                            [chosen, type, all](ui::ViewController& found) {
                                if (auto* compose = dynamic_cast<SendSchoolNewsOrTopicsViewController*>(&found)) {
                                    compose->selectedSynchClassesArray(chosen, type, all);
                                }
                            });
}

// ---- The visible classes ----

void CircleSendRangeListViewController::createFields() {
    // The table is made here and used in createViews, so this method has to run first.
    tableView = ui::View::make<ui::TableView>(
        ui::Rect{0, 0, ui::Screen::main().bounds.width(), rangeApplicationFrameHeight() - 44},
        ui::TableViewStyle::Plain);
}

void CircleSendRangeListViewController::createViews() {
    setTitle("该动态可见班级(" + std::to_string(modelForClasses.size()) + ")");
    tableView->setDataSource(asDelegate<ui::TableViewDataSource>());
    tableView->setDelegate(asDelegate<ui::TableViewDelegate>());
    view()->addSubview(tableView);
}

long CircleSendRangeListViewController::numberOfRowsInSection(ui::TableView&, long) {
    return static_cast<long>(modelForClasses.size());
}

std::shared_ptr<ui::TableViewCell> CircleSendRangeListViewController::cellForRowAtIndexPath(ui::TableView& table,
                                                                                            const ui::IndexPath& path) {
    auto cell = table.dequeueReusableCellWithIdentifier("classCell");
    // The settings that are the same for all rows are made just once, for a new cell; a reused one
    // still has them.
    if (!cell) {
        cell = ui::View::make<ui::TableViewCell>(ui::TableViewCellStyle::Default, "classCell");
        cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
        cell->textLabel()->setFont(ui::Font::system(14));
    }
    const auto row = static_cast<size_t>(path.row);
    const auto& klass = row < modelForClasses.size() ? modelForClasses[row] : nullptr;
    // Set on each call, with an empty text for a missing class or name, because a reused cell
    // still shows its former row's text.
    cell->textLabel()->setText(klass ? klass->name.value_or("") : std::string());
    return cell;
}

}  // namespace quv
