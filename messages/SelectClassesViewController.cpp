/*
 * Lets the user tick classes singly or all together and hands the ticked ones to a delegate.
 * viewDidLoad() fills sectionDataSource_, which the preselection in loadData() and the views from
 * createViews() depend on. A choice is recorded twice, as isSelected on the group and as an entry
 * in selectPersonsDic_ keyed by group id, and the ticking methods change both: row marks and the
 * count are read from the map, the state of the select-all button from the flags. Search results
 * hold the same group objects as the full list, so a tick made in the results counts in both.
 * Confirming either returns to the notice form or calls the delegate and pops the screen.
 */
#include "messages/SelectClassesViewController.h"

#include <map>
#include <set>

#include "contacts/ContactModels.h"
#include "contacts/ContactModuleData.h"
#include "helpers/BaseHelperShortTexts.h"
#include "helpers/BaseHelperText.h"
#include "helpers/BaseHelperTheme.h"
#include "messages/ChatLayout.h"
#include "messages/GroupMessageLook.h"
#include "platform/ui/Button.h"
#include "platform/ui/DrawerController.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/SearchBar.h"
#include "shell/RouteHelper.h"
#include "shell/base/ScreenClass.h"
#include "utilities/NSStringCategory.h"
#include "views/input/TzUILabel.h"

namespace quv {

namespace ui = platform::ui;
using ui::Color;
using ui::Rect;

QUV_REGISTER_SCREEN(SelectClassesViewController)

namespace {

const Color kClassRowBackground = Color::withRGBA(0.965, 0.961, 0.956);
const Color kClassHeaderBackground = Color::withRGBA(0.937, 0.937, 0.929);
const Color kClassCountColor = Color::withRGBA(0.447, 0.443, 0.443);

std::shared_ptr<ui::Image> classMark(bool selected) {
    if (selected) return BaseHelperTheme::themeImageWithImageName(SelectClassesViewController::kSelectedMark);
    return BaseHelperTheme::themeImageWithImageName(SelectClassesViewController::kUnselectedMark);
}

}  // namespace

// Makes the picker, sets it up from the route's values and pushes it.
class RouterForSelectClassesViewController : public BaseRoute {
public:
    // Every field is set before the push, so the screen finds its inputs when it loads. The
    // delegate and the preselected ids are optional; a missing key leaves the field at its
    // default.
    void navigationToViewControllerAction() override {
        auto target = std::make_shared<SelectClassesViewController>();
        if (auto it = parameters.find("delegate"); it != parameters.end()) target->delegate = it->second;
        target->selectedClassesType = route::number(parameters, "selectedClassesType");
        target->transferOfControlType = route::number(parameters, "transferOfControlType");
        // A picker opened by this route thus skips the notice form branch in
        // confirmSelectedPersonsCallback() and reports to its delegate.
        target->isPublicNotice = true;
        if (auto it = parameters.find("selectedIdsDic"); it != parameters.end()) target->selectedIdsDic = it->second;
        pushTarget(target);
    }
};

QUV_REGISTER_ROUTE(RouterForSelectClassesViewController)

// ---- The row ----

SelectClassCell::SelectClassCell() : TableViewCell(ui::TableViewCellStyle::Default, kIdentifier) {
    const double w = ChatLayout::screenWidth();
    setBackgroundColor(kClassRowBackground);
    setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    statusImageView = ui::View::make<ui::ImageView>(Rect(10, 10, 20, 20));
    // On a 320-wide screen the name runs from 35 to 285. The count label's frame below is only a
    // starting value, since setGroupInfo() moves it to fit its text.
    classNameLabel = ui::View::make<ui::Label>(Rect(35, 0, w - 70, 40));
    classNameLabel->setFont(ui::Font::system(15));
    classNameLabel->setTextColor(Color::withWhite(0.39));
    personCountLabel = ui::View::make<ui::Label>(Rect(w - 35, 10, 20, 20));
    personCountLabel->setFont(ui::Font::system(14));
    personCountLabel->setTextColor(kClassCountColor);
    personCountLabel->setBackgroundColor(Color::clear());
    contentView()->addSubview(statusImageView);
    contentView()->addSubview(classNameLabel);
    contentView()->addSubview(personCountLabel);
}

// Accepts a null group, which shows an empty name and "(0)"; a group without a name also shows
// empty text.
void SelectClassCell::setGroupInfo(const std::shared_ptr<GroupInfo>& group) {
    groupInfo = group;
    classNameLabel->setText(group ? group->name.value_or("") : std::string());
    personCountLabel->setText("(" + std::to_string(group ? group->count : 0) + ")");
    const auto size = personCountLabel->sizeThatFits({200, 20});
    Rect frame = personCountLabel->frame();
    // Keeps the right edge 15 from the screen's edge while the width follows the digits: at 320
    // wide, a text 24 wide starts at 281 and ends at 305.
    frame.origin.x = ChatLayout::screenWidth() - 15 - size.width;
    frame.size.width = size.width;
    personCountLabel->setFrame(frame);
}

// ---- Inputs ----

std::vector<std::string> SelectClassesViewController::idsOf(const std::any& selectedIds) {
    // The pointer form of any_cast matches the exact stored type and gives null otherwise, so the
    // forms can be tried in turn without exceptions. For the two maps only the keys matter: an
    // entry "12" with any value yields "12". An empty value or another type yields no ids. A list
    // keeps its order and duplicates, which checkedWithClassModel() then folds into a set.
    std::vector<std::string> ids;
    if (const auto* classes = std::any_cast<ClassMap>(&selectedIds)) {
        for (const auto& [id, group] : *classes) ids.push_back(id);
    } else if (const auto* texts = std::any_cast<std::map<std::string, std::string>>(&selectedIds)) {
        for (const auto& [id, value] : *texts) ids.push_back(id);
    } else if (const auto* list = std::any_cast<std::vector<std::string>>(&selectedIds)) {
        ids = *list;
    } else if (const auto* set = std::any_cast<std::set<std::string>>(&selectedIds)) {
        ids.assign(set->begin(), set->end());
    }
    return ids;
}

std::shared_ptr<SelectClassesViewControllerDelegate> SelectClassesViewController::resolvedDelegate() const {
    // A value that from() recognises wins. Otherwise the value may hold a plain screen, weakly or
    // strongly, which is then asked whether it implements the delegate interface. An expired weak
    // pointer or a screen without the interface ends in null.
    if (auto found = SelectClassesViewControllerDelegate::from(delegate)) return found;
    std::shared_ptr<ui::ViewController> screen;
    if (const auto* weak = std::any_cast<std::weak_ptr<ui::ViewController>>(&delegate)) screen = weak->lock();
    if (const auto* strong = std::any_cast<std::shared_ptr<ui::ViewController>>(&delegate)) screen = *strong;
    auto* answering = dynamic_cast<SelectClassesViewControllerDelegate*>(screen.get());
    if (!answering) return nullptr;
    // The aliasing constructor shares ownership with the screen while pointing at its delegate
    // part, so the screen stays alive for as long as the caller holds the result.
    return std::shared_ptr<SelectClassesViewControllerDelegate>(screen, answering);
}

// ---- Screen ----

void SelectClassesViewController::viewDidLoad() {
    const auto& look = GroupMessageLook::current();
    const GroupList groups =
        look.classesAsParentGroups ? ContactModuleData::getAllParent() : ContactModuleData::getAllClass();
    sectionDataSource_.clear();
    for (const auto& group : groups) {
        // Null groups are left out here, and the loops over this list rely on that. Ticks are
        // written to the objects that copy() returns, not to those ContactModuleData handed out.
        if (group) sectionDataSource_.push_back(group->copy());
    }
    // The list and the map are prepared before the base class runs, so that any hook it calls
    // finds them ready.
    selectPersonsDic_.clear();
    BaseViewController::viewDidLoad();
    setTitle(look.classesToNotifyForm ? kAllClassesTitle : kChooseTitle);
    navItemType(3, false, whileShown([this] { confirmSelectedPersonsCallback(); }));
}

void SelectClassesViewController::loadData() {
    const auto ids = idsOf(selectedIdsDic);
    if (!ids.empty()) checkedWithClassModel(ids);
}

// Ticks the listed classes that exist here and ignores other ids: with classes a, b and c, the ids
// a, b and x tick two. It changes state only; createViews() brings the button and the count in
// line with it.
void SelectClassesViewController::checkedWithClassModel(const std::vector<std::string>& ids) {
    const std::set<std::string> wanted(ids.begin(), ids.end());
    for (const auto& group : sectionDataSource_) {
        if (!wanted.count(group->groupId)) continue;
        group->isSelected = true;
        selectPersonsDic_[group->groupId] = group;
    }
}

void SelectClassesViewController::createViews() {
    const double w = ChatLayout::screenWidth();
    // Stacks search bar, table and count bar without overlap. With a frame height of 460, a count
    // bar of 30 and a search bar of 44, countY would be 386 and the table 342 high.
    const double countY = ChatLayout::applicationFrameHeight() - 44 - kCountBarHeight;
    contactTable_ = ui::View::make<ui::TableView>(Rect(0, ui::SearchBar::kHeight, w, countY - ui::SearchBar::kHeight),
                                                  ui::TableViewStyle::Plain);
    contactTable_->setBackgroundColor(Color::clear());
    contactTable_->setDataSource(asDelegate<ui::TableViewDataSource>());
    contactTable_->setDelegate(asDelegate<ui::TableViewDelegate>());
    BaseHelperText::setExtraCellLineHidden(*contactTable_);
    view()->addSubview(contactTable_);

    countBar_ = ui::View::make<TzUILabel>(Rect(0, countY, w, kCountBarHeight), ui::EdgeInsets{0, 13, 0, 10});
    countBar_->setFont(ui::Font::system(14));
    countBar_->setBackgroundColor(Color::withWhite(0.698));
    view()->addSubview(countBar_);
    createSearchView();
    // Needs contactTable_, because it installs the header there. The two status calls after it
    // need the button and the count bar, and they show a preselection made before the views
    // existed.
    createAllSelectHeader();
    setShowPersonCount();
    setAllSelectButtonStatus();
    contactTable_->reloadData();
}

void SelectClassesViewController::createSearchView() {
    searchBar_ = ui::View::make<ui::SearchBar>(Rect(0, 0, ChatLayout::screenWidth(), ui::SearchBar::kHeight));
    searchBar_->setPlaceholder(kSearchPlaceholder);
    view()->addSubview(searchBar_);
    searchDisplay_ = ui::SearchDisplayController::make(searchBar_, sharedController());
    searchDisplay_->delegate = asDelegate<ui::SearchDisplayDelegate>();
    // The results table shares this screen's row methods with the main table; sourceOf() tells the
    // two apart.
    searchDisplay_->setSearchResultsDataSource(asDelegate<ui::TableViewDataSource>());
    searchDisplay_->setSearchResultsDelegate(asDelegate<ui::TableViewDelegate>());
    // The screen hears the bar first and hands each event on to the search display.
    searchBar_->delegate = asDelegate<ui::SearchBarDelegate>();
}

void SelectClassesViewController::createAllSelectHeader() {
    header_ = ui::View::make<ui::View>(Rect(0, 0, ChatLayout::screenWidth(), kHeaderHeight));
    header_->setBackgroundColor(kClassHeaderBackground);
    header_->layer().setBorderWidth(0.5);
    header_->layer().setBorderColor(Color::withWhite(0.77));
    selectAllButton_ = ui::View::make<ui::Button>(Rect(0, 0, 40, 40));
    // Insets of 10 leave a 20 by 20 mark inside the 40 by 40 button, at the same place as the mark
    // in a class row. The label starts at 35 for the same reason.
    selectAllButton_->setImageEdgeInsets({10, 10, 10, 10});
    selectAllButton_->setTag(kSelectAllTag);
    selectAllButton_->setImage(classMark(false), ui::StateNormal);
    // With an image for each state, setSelected() alone switches the mark.
    selectAllButton_->setImage(classMark(true), ui::StateSelected);
    selectAllButton_->addAction(ui::TouchUpInside, whileShown([this](ui::Control&) { selectAllClassesGroues(); }));
    header_->addSubview(selectAllButton_);
    auto label = ui::View::make<ui::Label>(Rect(35, 0, header_->frame().width(), 40));
    label->setFont(ui::Font::system(15));
    label->setTextColor(Color::withWhite(0.39));
    label->setText(kSelectAllTitle);
    header_->addSubview(label);
    contactTable_->setTableHeaderView(header_);
}

// ---- Table ----

const SelectClassesViewController::GroupList& SelectClassesViewController::sourceOf(const ui::TableView& table) const {
    // Tables are told apart by address. Anything but the main table is taken to be the results
    // table.
    return &table == contactTable_.get() ? sectionDataSource_ : searchDataSource_;
}

long SelectClassesViewController::numberOfRowsInSection(ui::TableView& table, long) {
    return static_cast<long>(sourceOf(table).size());
}

std::shared_ptr<ui::TableViewCell> SelectClassesViewController::cellForRowAtIndexPath(ui::TableView& table,
                                                                                      const ui::IndexPath& path) {
    auto cell = std::dynamic_pointer_cast<SelectClassCell>(
        table.dequeueReusableCellWithIdentifier(SelectClassCell::kIdentifier));
    if (!cell) cell = ui::View::make<SelectClassCell>();
    const auto& source = sourceOf(table);
    if (path.row < 0 || path.row >= static_cast<long>(source.size())) return cell;
    const auto& group = source[static_cast<size_t>(path.row)];
    cell->setGroupInfo(group);
    auto found = selectPersonsDic_.find(group->groupId);
    // Points the map entry at the object this row shows, so what is handed over later is the
    // instance on display. The mark below comes from the presence of that entry, not from
    // isSelected.
    if (found != selectPersonsDic_.end()) found->second = group;
    cell->statusImageView->setImage(classMark(found != selectPersonsDic_.end()));
    cell->personCountLabel->setHidden(!GroupMessageLook::current().classMemberCounts);
    return cell;
}

void SelectClassesViewController::didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) {
    table.deselectRowAtIndexPath(path, false);
    const auto& source = sourceOf(table);
    if (path.row < 0 || path.row >= static_cast<long>(source.size())) return;
    const auto group = source[static_cast<size_t>(path.row)];
    // Holds the state before the tap, which is why the mark further down is drawn with its
    // opposite.
    const bool ticked = selectPersonsDic_.count(group->groupId) > 0;
    if (ticked) {
        group->isSelected = false;
        selectPersonsDic_.erase(group->groupId);
    } else {
        group->isSelected = true;
        selectPersonsDic_[group->groupId] = group;
    }
    // Updates the mark in place instead of reloading the row. Only the tapped table is touched;
    // after a search the main table catches up in cancelButtonClicked().
    if (auto cell = std::dynamic_pointer_cast<SelectClassCell>(table.cellForRowAtIndexPath(path))) {
        cell->statusImageView->setImage(classMark(!ticked));
    }
    // One tap can complete or break the full set, so the button is worked out again, and the count
    // with it.
    setAllSelectButtonStatus();
}

// ---- Choosing ----

void SelectClassesViewController::setShowPersonCount() {
    // Counts the ticked classes in the whole list, also while a search narrows the rows. With
    // three ticked it reads "已选（3）班级".
    if (countBar_) countBar_->setText("已选（" + std::to_string(selectPersonsDic_.size()) + "）班级");
}

void SelectClassesViewController::setAllSelectButtonStatus() {
    // An empty list does not count as all selected. Otherwise a single unticked class is enough:
    // two ticked out of three give false.
    isSelectedAll_ = !sectionDataSource_.empty();
    for (const auto& group : sectionDataSource_) {
        if (!group->isSelected) isSelectedAll_ = false;
    }
    if (selectAllButton_) selectAllButton_->setSelected(isSelectedAll_);
    setShowPersonCount();
}

void SelectClassesViewController::selectAllClassesGroues() {
    // The button's own state decides the direction. With only some classes ticked it is
    // unselected, so the first press ticks the rest and the next one clears them all.
    selectAllButton_->setSelected(!selectAllButton_->isSelected());
    isSelectedAll_ = selectAllButton_->isSelected();
    // Runs over the full list, not over the search results, and keeps flag and map in step for
    // each class.
    for (size_t i = 0; i < sectionDataSource_.size(); ++i) {
        const auto& group = sectionDataSource_[i];
        group->isSelected = isSelectedAll_;
        if (isSelectedAll_) {
            selectPersonsDic_[group->groupId] = group;
        } else {
            selectPersonsDic_.erase(group->groupId);
        }
        auto cell = std::dynamic_pointer_cast<SelectClassCell>(
            contactTable_->cellForRowAtIndexPath(ui::IndexPath::forRow(static_cast<long>(i), 0)));
        // A row without a cell at the moment needs nothing here, because cellForRowAtIndexPath()
        // draws its mark from the map when it comes into view.
        if (cell) cell->statusImageView->setImage(classMark(isSelectedAll_));
    }
    setShowPersonCount();
}

void SelectClassesViewController::confirmSelectedPersonsCallback() {
    // In the form edition, a picker not opened for a public notice goes back to the notice form
    // through the router, without calling the delegate or emptying the map.
    if (GroupMessageLook::current().classesToNotifyForm && !isPublicNotice) {
        RouteHelper::navigationToVCWithSelf(sharedController(), "SendNotifyViewController",
                                            std::string("popToSendNotifyViewController"));
        return;
    }
    // The choice is handed over before the pop, while this screen is still in place.
    navigationControllerPushToTargetVC();
    popViewController();
}

void SelectClassesViewController::navigationControllerPushToTargetVC() {
    // Without a delegate nothing is handed over and the choice stays in the map.
    auto target = resolvedDelegate();
    if (!target) return;
    // The receiver keeps what it needs during the call; the map is emptied after it.
    const ClassMap handed = selectPersonsDic_;
    target->doneSelectedClassesWithAddressBooks(handed, isSelectedAll_);
    selectPersonsDic_.clear();
}

void SelectClassesViewController::handChoiceTo(const std::shared_ptr<SelectClassesViewControllerDelegate>& receiver) {
    // Held weakly, so the picker does not keep the receiver alive. The delegate set earlier is
    // replaced and stays replaced after the call. Unlike confirming, this does not pop the screen.
    delegate = std::weak_ptr<SelectClassesViewControllerDelegate>(receiver);
    navigationControllerPushToTargetVC();
}

// ---- Search ----

void SelectClassesViewController::searchContactsData() {
    // An empty keyword leaves the previous results in place, but the flag at the end is cleared
    // either way.
    if (!searchKeyWord_.empty()) {
        searchDataSource_.clear();
        for (const auto& group : sectionDataSource_) {
            // A class without a name is matched as empty text.
            if (BaseHelperShortTexts::isMatchWithSeatchText(searchKeyWord_, group->name.value_or("")))
                searchDataSource_.push_back(group);
        }
        if (searchDisplay_ && searchDisplay_->isShowingResults())
            searchDisplay_->searchResultsTableView()->reloadData();
    }
    isSearching_ = false;
}

void SelectClassesViewController::searchBarTextDidBeginEditing(ui::SearchBar& bar) {
    searchDisplay_->searchBarTextDidBeginEditing(bar);
}

void SelectClassesViewController::textDidChange(ui::SearchBar& bar, const std::string& text) {
    // The flag blocks filtering only between the press of the search button and the end of the
    // search it starts, which runs before that handler returns.
    if (!isSearching_) {
        searchKeyWord_ = NSStringCategory::trimWithSpace(text);
        searchContactsData();
    }
    // Passed on last, so the display already finds the newly filtered rows.
    searchDisplay_->textDidChange(bar, text);
}

void SelectClassesViewController::searchButtonClicked(ui::SearchBar& bar) {
    searchDisplay_->searchButtonClicked(bar);
    bar.resignFirstResponder();
    // Searches again with the keyword stored by the last text change; the text in the bar is not
    // read here.
    isSearching_ = true;
    searchContactsData();
}

void SelectClassesViewController::cancelButtonClicked(ui::SearchBar& bar) {
    searchDisplay_->cancelButtonClicked(bar);
    // Ticks made in the results changed the data but not the main table's visible marks, so they
    // are redrawn from the map.
    contactTable_->reloadData();
}

// While a search is open, the swipe back and the drawer's pan are both switched off. The two
// search callbacks below call this as a pair, and leaving out the second would keep the gestures
// disabled. A screen without a drawer skips that part.
void SelectClassesViewController::setSearchingLocks(bool locked) {
    ui::NavigationController::setInteractivePopDisabled(*view(), locked);
    if (auto* drawer = menuController())
        drawer->setPanMode(locked ? ui::DrawerController::kPanNone : ui::DrawerController::kPanAllViews);
}

void SelectClassesViewController::searchDisplayControllerWillBeginSearch(ui::SearchDisplayController&) {
    setSearchingLocks(true);
    searchBar_->setShowsCancelButton(true);
    // The title is set after the button has been asked to show, and only if the bar has one to
    // give.
    if (auto cancel = searchBar_->cancelButton()) cancel->setTitle(std::string(kDoneTitle));
}

void SelectClassesViewController::searchDisplayControllerWillEndSearch(ui::SearchDisplayController&) {
    setSearchingLocks(false);
}

}  // namespace quv
