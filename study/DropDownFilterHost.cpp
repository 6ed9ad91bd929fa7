/*
 * Stands between the filter bar and the drop-down grid and turns a choice into a filter of the
 * list request. A tap on the bar picks the section's entries into currentArray_, moves the bar
 * onto the backdrop and opens the grid, which reads its entries back from here. A choice marks the
 * entry, renames the button, closes the grid, writes the filter and calls requery_.
 * currentListViewType_ links the two halves: the tap sets it and the choice reads it to find its
 * filter. The bar has two parents in turn, the holder and the backdrop, and each way of closing
 * must bring it back.
 */
#include "study/DropDownFilterHost.h"

#include "platform/ui/CollectionView.h"
#include "platform/ui/Screen.h"
#include "study/CPModels.h"
#include "study/DropDownMenuView.h"

using platform::ui::Point;
using platform::ui::Rect;
using platform::ui::View;

namespace quv {

namespace {

// Also taken off the bar's lower edge to find its top when it moves to the backdrop, so the bar
// must really be this high.
constexpr double kBarHeight = 40;

// The list with "全部" (id 0, chosen) in front.
DropDownFilterHost::Entries withAllFirst(DropDownFilterHost::Entries entries) {
    DropDownFilterHost::Entries all = {CPCategoryModel::make(0, DropDownMenuView::kAll, true)};
    for (auto& entry : entries) {
        // Null entries are dropped here, which lets the loops over the lists use each entry
        // without a test.
        if (entry) all.push_back(std::move(entry));
    }
    return all;
}

}  // namespace

// The host view must already be owned by a shared_ptr, as shared_from_this needs one. It is held
// weakly, while the bar and the grid are held strongly and lock their way back to this object, so
// the caller has to keep the result alive.
std::shared_ptr<DropDownFilterHost> DropDownFilterHost::make(View& hostView, const Setup& setup,
                                                             std::function<void()> requery) {
    auto host = std::shared_ptr<DropDownFilterHost>(new DropDownFilterHost());
    host->hostView_ = std::static_pointer_cast<View>(hostView.shared_from_this());
    host->requery_ = std::move(requery);
    host->subjectSource_ = setup.subjectSource;
    host->cpListParams_ = std::make_shared<CPListParams>();
    const double width = platform::ui::Screen::main().bounds.width();
    host->menu_ = DropDownMenuView::make(Rect{0, 0, width, kBarHeight}, setup.titles);
    host->menu_->downMenuDelegate = host;
    host->list_ = DropDownListView::make(setup.gridOrigin, setup.gridHeight);
    host->list_->dropDownDataSource = host;
    host->list_->dropDownDelegate = host;
    // The grid view needs a parent from the start, because it puts its backdrop and its collection
    // view into its own superview.
    hostView.addSubview(host->list_);
    host->sectionHeaderView_ = View::make<View>(setup.sectionHeaderFrame);
    host->sectionHeaderView_->setBackgroundColor(setup.sectionHeaderColour);
    host->sectionHeaderView_->addSubview(host->menu_);
    int64_t id = 0;
    // The ids follow the order of the names, 0 for "全部" to 4 for "高中", and become the gradeId of
    // the request, so reordering the names changes what is asked for. The comma lets the id grow
    // only after the entry is made.
    for (const char* stage : {"全部", "幼儿园", "小学", "初中", "高中"})
        host->grades_.push_back(CPCategoryModel::make(id, stage, id == 0)), ++id;
    host->subjects_ = withAllFirst({});
    host->categories_ = withAllFirst({});
    return host;
}

// An open grid keeps showing the former entries, since currentArray_ is a copy of the list; the
// new ones appear when the section is opened again.
void DropDownFilterHost::setSubjects(Entries subjects) {
    subjects_ = withAllFirst(std::move(subjects));
}

void DropDownFilterHost::setCategories(Entries categories) {
    categories_ = withAllFirst(std::move(categories));
}

void DropDownFilterHost::pullDownMenuButtonAction(long section, long contentType, Point) {
    if (section == 1 && subjectSource_) {
        // The subjects as they stand now, the chosen one still chosen.
        setSubjects(subjectSource_());
        // New entries arrive with marks of their own and "全部" is marked by default, so the filter
        // decides again: with subjectId 3, entry 3 is marked and "全部" with id 0 is not.
        for (const auto& entry : subjects_) entry->isSelected = entry->categoryId == cpListParams_->subjectId;
    }
    currentArray_.clear();
    currentListViewType_ = section;
    currentArray_ = section == 0 ? grades_ : section == 1 ? subjects_ : categories_;
    auto host = hostView_.lock();
    // Measured once for each opening, while the bar still rests in its holder. A change of section
    // finds the bar on the backdrop and keeps the first point.
    if (!isShowDropDownListView_ && host) {
        isShowDropDownListView_ = true;
        // Right under the bar, in the host's view.
        currentPoint_ = menu_->convertPoint(Point{0, menu_->frame().height()}, host.get());
    }
    if (menu_->isShow()) {
        // With the bar's lower edge at 104 in the host's view, the bar goes to 104 - 40 = 64 on
        // the backdrop and the grid view to 104. The backdrop begins at y 0, so the bar seems not
        // to move; left in its holder it would lie under the backdrop.
        Rect barFrame = menu_->frame();
        barFrame.origin.y = currentPoint_.y - kBarHeight;
        menu_->setFrame(barFrame);
        list_->backGroundView()->addSubview(menu_);
        Rect gridFrame = list_->frame();
        gridFrame.origin.y = currentPoint_.y;
        list_->setFrame(gridFrame);
        // The collection view is kept from section to section and would otherwise show the entries
        // of the one before.
        list_->mainCollectionView()->reloadData();
    } else {
        manageDropDownListViewHidden();
    }
    // Comes last because the list measures its grid from the frame and the point set above. For
    // section -1 it finds the list already hidden and changes nothing.
    list_->menuTappedShowDropDownListView(contentType, section, currentPoint_);
}

std::shared_ptr<CPCategoryModel> DropDownFilterHost::downListViewWithObject(platform::ui::CollectionView&,
                                                                            const platform::ui::IndexPath& indexPath) {
    const auto row = static_cast<size_t>(indexPath.row);
    return row < currentArray_.size() ? currentArray_[row] : nullptr;
}

void DropDownFilterHost::didSelectItemWithView(DropDownListView&, platform::ui::CollectionView&,
                                               const platform::ui::IndexPath& indexPath) {
    auto entry = downListViewWithObject(*list_->mainCollectionView(), indexPath);
    if (!entry) return;
    entry->isSelected = true;
    // Marks are cleared by id within this section's entries, so the choices of the other sections
    // stay.
    for (const auto& other : currentArray_) {
        if (other->categoryId != entry->categoryId) other->isSelected = false;
    }
    menu_->updateMenuButtonTitle(entry->category);
    manageDropDownListViewHidden();
    // The new request starts only after the bar is back in its holder and the grid is closing.
    screenCPListParamsWithListViewType(*entry);
}

void DropDownFilterHost::screenCPListParamsWithListViewType(const CPCategoryModel& entry) {
    switch (currentListViewType_) {
        case 0:
            cpListParams_->gradeId = static_cast<uint64_t>(entry.categoryId);
            break;
        case 1:
            cpListParams_->subjectId = entry.categoryId;
            break;
        case 2:
            cpListParams_->categoryId = entry.categoryId;
            break;
        default:
            // Without a known section no filter is written, and no new request is made either.
            return;
    }
    if (requery_) requery_();
}

// The list closes itself on this tap, so only the arrow and the bar are left to put right.
void DropDownFilterHost::tapBgViewUpdateIVStatus() {
    menu_->updateCurrentIVState();
    adjustDropDownMenuViewFrame();
}

void DropDownFilterHost::manageDropDownListViewHidden() {
    list_->hideExtendedChooseView();
    menu_->updateCurrentIVState();
    adjustDropDownMenuViewFrame();
}

// Runs at once while the backdrop is still fading, so the bar has left it before it is removed.
// Clearing the flag makes the next opening measure the bar's place anew.
void DropDownFilterHost::adjustDropDownMenuViewFrame() {
    menu_->setFrame(Rect{0, 0, platform::ui::Screen::main().bounds.width(), kBarHeight});
    sectionHeaderView_->addSubview(menu_);
    isShowDropDownListView_ = false;
}

void DropDownFilterHost::HideDropDownListView() {
    if (menu_->isShow()) manageDropDownListViewHidden();
}

}  // namespace quv
