// The contact picker's screen: loading the groups by contact type, the
// bars, the group sections that open and close and the rows. The search
// and the letter index are in AddressBookSearch.cpp, the row buttons in
// AddressBookRowActions.cpp, the selection rules in AddressBookSelection.cpp.
#include "contacts/AddressBookViewController.h"
#include <algorithm>

#include "contacts/ContactLayout.h"
#include "contacts/ContactModels.h"
#include "contacts/ContactModuleData.h"
#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperText.h"
#include "helpers/BaseHelperTheme.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Button.h"
#include "platform/ui/DrawerController.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/SearchBar.h"
#include "platform/ui/TableViewCell.h"
#include "shell/RouteHelper.h"
#include "shell/base/ScreenClass.h"
#include "utilities/NSStringCategory.h"
#include "views/buttons/NbButton.h"
#include "views/input/TzUILabel.h"
#include "views/progress/LoadingIndicatorView.h"

namespace quv {

namespace ui = platform::ui;
using ui::Color;
using ui::Rect;

QUV_REGISTER_SCREEN(AddressBookViewController)

namespace {

// The contact type the opener asked for, as the route hands it on.
class RouterForAddressBookViewController : public BaseRoute {
public:
    // Copies the route's parameters onto a new picker and pushes it last, because the views are
    // built from the configuration: isEdit and MaxPersonCount decide in createFields which bars
    // exist.
    void navigationToViewControllerAction() override {
        auto target = std::make_shared<AddressBookViewController>();
        target->isEdit = route::boolean(parameters, "isEdit");
        // The delegate may arrive as a shared or a weak pointer, and each form is asked for by its
        // own type. The picker stores a weak pointer either way, so the opener must keep the
        // delegate alive until the choice comes back.
        if (auto* d = route::valueOf<std::shared_ptr<AddressBookViewControllerDelegate>>(parameters, "delegate"))
            target->delegate = *d;
        if (auto* d = route::valueOf<std::weak_ptr<AddressBookViewControllerDelegate>>(parameters, "delegate"))
            target->delegate = *d;
        target->isFilterSmsUser = route::boolean(parameters, "isFilterSmsUser");
        if (auto* persons = route::valueOf<AddressBookViewController::PersonList>(parameters, "personsArray"))
            target->personsArray = *persons;
        if (auto* groups = route::valueOf<AddressBookViewController::GroupList>(parameters, "groupsArray"))
            target->groupsArray = *groups;
        target->isFromMain = route::boolean(parameters, "isFromMain");
        // A negative number is raised to 0 before the cast; -1 would otherwise wrap to
        // 18446744073709551615. Zero is also the value that brings the select-all header and the
        // group check boxes.
        target->MaxPersonCount =
            static_cast<uint64_t>(std::max<int64_t>(0, route::number(parameters, "MaxPersonCount")));
        target->classId = route::text(parameters, "classId");
        // The persons chosen earlier: only the keys count, so an opener may
        // hand plain texts.
        if (auto* chosen = route::valueOf<AddressBookViewController::PersonMap>(parameters, "personIdsDic"))
            target->personIdsDic = *chosen;
        // Each plain text adds its key with a null person, so code that walks this map must expect
        // null values. emplace leaves a key that is already there untouched.
        if (auto* chosen = route::valueOf<std::map<std::string, std::string>>(parameters, "personIdsDic"))
            for (const auto& [key, ignored] : *chosen) target->personIdsDic.emplace(key, nullptr);
        target->setContactType(route::number(parameters, "contactType"));
        pushTarget(target);
    }
};

QUV_REGISTER_ROUTE(RouterForAddressBookViewController)

// A control action that hands the sender on as the button it is.
template <class F>
auto asPickerButton(F action) {
    // The cast is unchecked, so the result may only be added to a ui::Button. The lambda is
    // mutable to let an action with a non-const call operator fit.
    return [action](ui::Control& sender) mutable { action(static_cast<ui::Button&>(sender)); };
}

std::shared_ptr<ui::Image> pickerMark(bool on) {
    return on ? BaseHelperTheme::themeImageWithImageName("cell_select_icon")
              : BaseHelperTheme::themeImageWithImageName("cell_no_select_icon");
}

}  // namespace

AddressBookViewController::AddressBookViewController() = default;

// The type is stored before the checks, so an early return keeps what was asked. Only 1 can be
// rewritten: 2 stays 2, and 0 stays 0 although it loads the same people as 1. The role is read
// here once, so a later role change leaves the type alone.
void AddressBookViewController::setContactType(int64_t type) {
    contactType_ = type;
    if (type != 1 || !look().typedTeacherContacts) return;
    auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
    if (QuvGlobal::sharedQuvGlobal()->isTeacher() && role && !role->canUseOA) contactType_ = 3;
}

// A reference to the live list, valid only until that list is next changed. After openFromMain
// both lists hold the same shared groups, so a flag set on a group shows through either.
const AddressBookViewController::GroupList& AddressBookViewController::listedGroups() const {
    return isFromMain ? mainGroupInfos : personAccountArray;
}

// ---- The screen contract -----------------------------------------------------------------

void AddressBookViewController::loadData() {
    personAccountArray.clear();
    publicAccountArray.clear();
    isRefresh = false;
    // The search results are shown as one group, which must be open because numberOfRowsInSection
    // gives a closed group no rows.
    searchGroup_ = std::make_shared<GroupInfo>();
    searchGroup_->isOpen = true;
    // The pre-selection maps, then the selection copies of them.
    if (!personsArray.empty()) {
        // A non-empty personsArray replaces personIdsDic instead of adding to it; an empty one
        // leaves the opener's map as it is. Null persons are skipped, and of two persons with the
        // same key the later one stays. The groups below follow the same rule.
        personIdsDic.clear();
        for (const auto& person : personsArray)
            if (person) personIdsDic[keyOf(*person)] = person;
    }
    if (!groupsArray.empty()) {
        groupsIdsDic.clear();
        for (const auto& group : groupsArray)
            if (group) groupsIdsDic[group->groupId] = group;
    }
    evaluationValuesWithPersonsDic(personIdsDic, groupsIdsDic);
}

// In edit mode the count bar takes the last 26 points: with a height of 568 the table ends at 542,
// otherwise at 568. The count bar and the select-all views stay null where they do not apply, and
// createViews and createEvents test those pointers instead of the mode.
void AddressBookViewController::createFields() {
    const double w = ui::Screen::main().bounds.width();
    const double h = screenSize.height;
    searchBar_ = ui::View::make<ui::SearchBar>(Rect(0, 0, w, ui::SearchBar::kHeight));
    searchBar_->setPlaceholder(kSearchPlaceholder);
    const double tableBottom = isEdit ? h - kCountBarHeight : h;
    table_ = ui::View::make<ui::TableView>(Rect(0, ui::SearchBar::kHeight, w, tableBottom - ui::SearchBar::kHeight));
    indexNavigator_ = ui::View::make<IndexNavigatorView>(
        Rect(w - 15, ui::SearchBar::kHeight, 15, tableBottom - ui::SearchBar::kHeight));
    if (isEdit) {
        countBar_ =
            ui::View::make<TzUILabel>(Rect(0, h - kCountBarHeight, w, kCountBarHeight), ui::EdgeInsets{0, 10, 0, 10});
        if (MaxPersonCount == 0) {
            selectAllHeader_ = ui::View::make<ui::View>(Rect(0, 0, w, kHeaderHeight));
            selectAllButton_ = ui::View::make<ui::Button>(Rect(10, 10, 20, 20));
        }
    }
}

void AddressBookViewController::createViews() {
    configNavigation();
    view()->setBackgroundColor(Color::withWhite(0.96));
    view()->addSubview(searchBar_);

    table_->setBackgroundColor(Color::clear());
    // Only the main table gets this factory; cellForRowAtIndexPath has a second builder for cells
    // it cannot dequeue. Both must give the ContactView the same tag, since fillRow finds it by
    // that.
    table_->registerCell(kCellIdentifier, [](const std::string& identifier) {
        auto cell = ui::View::make<ui::TableViewCell>(ui::TableViewCellStyle::Default, identifier);
        auto row = ui::View::make<ContactView>(Rect(0, 0, ui::Screen::main().bounds.width(), kRowHeight));
        row->setTag(ContactLayout::kContactRowTag);
        cell->contentView()->addSubview(row);
        return cell;
    });
    BaseHelperText::setExtraCellLineHidden(*table_);
    view()->addSubview(table_);

    if (selectAllHeader_) {
        selectAllHeader_->setBackgroundColor(Color::white());
        selectAllButton_->setImage(pickerMark(false), ui::StateNormal);
        selectAllButton_->setImage(pickerMark(true), ui::StateSelected);
        selectAllHeader_->addSubview(selectAllButton_);
        auto label = ui::View::make<ui::Label>(Rect(40, 5, 100, 30));
        label->setText(kSelectAllTitle);
        label->setFont(ui::Font::system(15));
        selectAllHeader_->addSubview(label);
        table_->setTableHeaderView(selectAllHeader_);
    }
    if (countBar_) {
        countBar_->setFont(ui::Font::system(15));
        countBar_->setBackgroundColor(Color::withRGB255(239, 239, 237));
        view()->addSubview(countBar_);
        setShowPersonCount();
    }
    indexNavigator_->setIndexTitleArr({"a", "z"});
    indexNavigator_->setHidden(true);
    view()->addSubview(indexNavigator_);
}

void AddressBookViewController::createEvents() {
    table_->setDataSource(self<AddressBookViewController>());
    table_->setDelegate(self<AddressBookViewController>());
    indexNavigator_->delegate = asDelegate<IndexNavigatorViewDelegate>();
    searchDisplay_ = ui::SearchDisplayController::make(searchBar_, sharedController());
    searchDisplay_->delegate = asDelegate<ui::SearchDisplayDelegate>();
    searchDisplay_->setSearchResultsDataSource(self<AddressBookViewController>());
    searchDisplay_->setSearchResultsDelegate(self<AddressBookViewController>());
    // The screen hears the bar first and hands each event on to the search display.
    searchBar_->delegate = asDelegate<ui::SearchBarDelegate>();
    if (selectAllButton_) {
        selectAllButton_->addAction(ui::TouchUpInside,
                                    asPickerButton(weakly(&AddressBookViewController::selectAllSchool)));
        showAllBox();
    }
    if (isFromMain) {
        openFromMain();
    } else {
        needLoginFunctionWithAction(whileShown([this] { getContactsIsNeedLocalContacts(true); }));
    }
    table_->reloadData();
}

void AddressBookViewController::configNavigation() {
    // The send titles need both contactSendType 1 and a look that has them. Type 3 then reads
    // "发给个人", otherwise "家长". A type outside 0 to 4, such as 5, sets no title here.
    const bool sendTitles = contactSendType == 1 && look().sendTitles;
    switch (contactType_) {
        case 0:  // no type given (the group-message composer): the same teachers and parents as 1
        case 1:
            setTitle("通讯录");
            break;
        case 2:
            setTitle(sendTitles ? "发给老师" : "老师");
            break;
        case 3:
            setTitle(sendTitles ? "发给个人" : "家长");
            break;
        case 4:
            setTitle("添加群成员");
            break;
        default:
            break;
    }
    if (isEdit) saveButton_ = navItemType(3, false, weakly(&AddressBookViewController::confirmSelectedPersonsCallback));
}

// ---- Loading the groups ---------------------------------------------------------------

void AddressBookViewController::openFromMain() {
    // A lone group is shown open, and the flag is set on the opener's own group object. With an
    // empty mainGroupInfos, personAccountArray is passed on as it stands, so the table still
    // reloads.
    if (mainGroupInfos.size() == 1 && mainGroupInfos.front()) mainGroupInfos.front()->isOpen = true;
    if (!mainGroupInfos.empty()) personAccountArray = mainGroupInfos;
    initSectionDataSourceWithGoupInfos(personAccountArray);
}

// Fills the list by contact type. Types 2, 3 and 5 list what ContactModuleData returns and send no
// request from here, even when that is nothing. The other types, 0 and 1 among them, use teachers
// and parents together and send a request when there are none.
void AddressBookViewController::getContactsIsNeedLocalContacts(bool needLocal) {
    GroupList groups;
    switch (contactType_) {
        case 3:
            groups = ContactModuleData::getAllParentNotIncludeSelf();
            break;
        case 2:
            groups = ContactModuleData::getAllTeacherNotIncludeSelf();
            break;
        case 5:
            groups = ContactModuleData::getClassParentNotIncludeSelfWithClassId(classId);
            break;
        default:
            groups = ContactModuleData::getAllTeacherAndParentNotIncludeSelf();
            break;
    }
    if (contactType_ == 2 || contactType_ == 3 || contactType_ == 5) {
        listLoaded(groups);
        if (contactType_ == 5 && groups.empty()) {
            showProgressHudWithText(kNoClassDataText);
            popViewController();
        }
        return;
    }
    if (groups.empty()) {
        // The groups in the reply are ignored: success reads them again through
        // getAllTeacherAndParentNotIncludeSelf, so the list has the same make-up as when no
        // request was needed. Both endings hide the loading view first, so neither leaves it over
        // the list.
        ContactModuleData::requestGetContact(
            1, !needLocal, whileShown([this] { BaseHelperPrompts::showProgressLoadingInView(*view()); }),
            whileShown([this](const GroupList&) {
                BaseHelperPrompts::hideProgressHudInView(*view());
                listLoaded(ContactModuleData::getAllTeacherAndParentNotIncludeSelf());
            }),
            whileShown([this](const std::string& text, int64_t code) {
                BaseHelperPrompts::hideProgressHudInView(*view());
                showProgressHudWithFailText(text, code);
            }));
        return;
    }
    if (needLocal) listLoaded(groups);
}

// Turns loaded groups into listed ones, dropping null entries, discussion groups and public
// accounts. The vector is a copy but the groups are shared, so the flags and the SMS filter change
// the caller's objects too; passing in groups that a cache also uses would alter that cache.
void AddressBookViewController::listLoaded(GroupList groups) {
    personAccountArray.clear();
    publicAccountArray.clear();
    if (groups.size() == 1 && groups.front()) groups.front()->isOpen = true;
    GroupList kept;
    for (const auto& group : groups) {
        if (!group) continue;
        group->isSelected = group->persons.empty();
        if (group->type == groupType::kDiscussion || group->type == personType::kPublicAccount) continue;
        if (isFilterSmsUser) ContactModuleData::removeNotSmsUserWithGroupInfo(group);
        kept.push_back(group);
    }
    personAccountArray = std::move(kept);
    initSectionDataSourceWithGoupInfos(personAccountArray);
}

// Both ways of loading end here. In edit mode the earlier choice is applied before the reload, so
// the rows and headers it draws already show that choice. The table is tested because it is null
// until createFields has run.
void AddressBookViewController::initSectionDataSourceWithGoupInfos(const GroupList& groups) {
    sectionDataSource = groups;
    if (isEdit) initPersonsWithPersonIdsDic();
    if (table_) table_->reloadData();
}

bool AddressBookViewController::isDiscussOrPublicSecion(const std::shared_ptr<GroupInfo>& group) {
    return group && (group->type == groupType::kDiscussion || group->type == personType::kPublicAccount);
}

bool AddressBookViewController::isSearchTable(const ui::TableView& table) const {
    return &table != table_.get();
}

// The search table gets searchGroup_ whatever the section. The main table gets null for a section
// out of range or an empty entry, so callers must test the result before use.
std::shared_ptr<GroupInfo> AddressBookViewController::getGroupInfoFromDataSourceWithTableView(ui::TableView& table,
                                                                                              long section) {
    if (isSearchTable(table)) return searchGroup_;
    if (section < 0 || section >= static_cast<long>(sectionDataSource.size())) return nullptr;
    return sectionDataSource[section];
}

void AddressBookViewController::addIndicator() {
    if (view()->viewWithTag(kIndicatorTag)) return;
    indicator_ = ui::View::make<LoadingIndicatorView>();
    indicator_->setTag(kIndicatorTag);
    indicator_->setLoadTitle(isRefresh ? "通讯录正在刷新，请耐心等待..." : "通讯录正在初始化，请耐心等待...");
    view()->addSubview(indicator_);
}

void AddressBookViewController::dismissIndicator() {
    if (!indicator_) return;
    indicator_->doneLoading();
    // The view stays for one second after doneLoading. The local copy keeps it alive that long,
    // while clearing indicator_ now makes a second call return early. The delayed block holds the
    // indicator and not the screen, so it does not depend on the screen still existing.
    auto done = indicator_;
    indicator_.reset();
    platform::performAfterDelay(std::chrono::seconds(1), [done] { done->removeFromSuperview(); });
}

void AddressBookViewController::changeRightButtonState() {
    if (saveButton_) saveButton_->setSelected(!saveButton_->isSelected());
}

void AddressBookViewController::createGroup() {
    auto* nav = navigationController();
    auto screen = ScreenRegistry::create("NewDiscussionGroupViewController");
    if (nav && screen) nav->pushViewController(screen, true);
}

void AddressBookViewController::getContacts() {
    getContactsIsNeedLocalContacts(false);
}

// ---- Table ------------------------------------------------------------------------------

long AddressBookViewController::numberOfSectionsInTableView(ui::TableView& table) {
    return isSearchTable(table) ? 1 : static_cast<long>(sectionDataSource.size());
}

long AddressBookViewController::numberOfRowsInSection(ui::TableView& table, long section) {
    auto group = getGroupInfoFromDataSourceWithTableView(table, section);
    if (!group) return 0;
    // Outside the main list, discussion and public account groups show their rows whether open or
    // not. For any other open group this call also notes the section in previousOpenSectionIndex,
    // so merely asking for the count changes state: code that needs the old value must copy it
    // before touching the table.
    const bool alwaysOpen = !isFromMain && isDiscussOrPublicSecion(group);
    if (!group->isOpen && !alwaysOpen) return 0;
    if (!alwaysOpen) previousOpenSectionIndex = isSearchTable(table) ? 0 : section;
    return static_cast<long>(group->persons.size());
}

std::shared_ptr<ui::TableViewCell> AddressBookViewController::cellForRowAtIndexPath(ui::TableView& table,
                                                                                    const ui::IndexPath& indexPath) {
    // The cell factory is registered on the main table only, so a dequeue for the search table may
    // give nothing and the cell is built here. A row past the end, such as row 5 of 5 persons,
    // returns its cell unfilled.
    auto cell = table.dequeueReusableCellWithIdentifier(kCellIdentifier);
    if (!cell) {
        cell = ui::View::make<ui::TableViewCell>(ui::TableViewCellStyle::Default, kCellIdentifier);
        auto row = ui::View::make<ContactView>(Rect(0, 0, table.frame().width(), kRowHeight));
        row->setTag(ContactLayout::kContactRowTag);
        cell->contentView()->addSubview(row);
    }
    auto group = getGroupInfoFromDataSourceWithTableView(table, indexPath.section);
    if (group && indexPath.row < static_cast<long>(group->persons.size()))
        fillRow(*cell, group, group->persons[indexPath.row]);
    return cell;
}

void AddressBookViewController::fillRow(ui::TableViewCell& cell, const std::shared_ptr<GroupInfo>& group,
                                        const std::shared_ptr<PersonModel>& person) {
    // A reused cell may have shown the other kind of row, so both branches set the ContactView's
    // visibility and the cell's own text. One hides the view and writes the name, the other shows
    // the view and empties the text; without that, the two would overlap after scrolling.
    auto row = std::dynamic_pointer_cast<ContactView>(cell.contentView()->viewWithTag(ContactLayout::kContactRowTag));
    if (!row || !person) return;
    if (isDiscussOrPublicSecion(group)) {
        row->setHidden(true);
        cell.textLabel()->setText(person->name.value_or(""));
        return;
    }
    row->setHidden(false);
    cell.textLabel()->setText("");
    row->delegate = asDelegate<ContactViewDelegate>();
    row->setNameLabelFontWithSystemFont();
    row->setContactPerson(person);
    if (!isEdit) {
        row->statusImageView()->setHidden(true);
    } else {
        for (const auto& button : {row->statusButton(), row->smsButton(), row->iMButton(), row->inviteBtn()})
            button->setHidden(true);
        auto found = selectPersonsDic.find(keyOf(*person));
        const bool chosen = found != selectPersonsDic.end();
        // A person chosen earlier by key alone is null in the map. Drawing the row puts the listed
        // person in, without changing which keys are chosen.
        if (chosen) found->second = person;
        row->statusImageView()->setHidden(false);
        row->statusImageView()->setImage(pickerMark(chosen));
        row->statusImageView()->setFrame(Rect(10, 20, 20, 20));
        row->headImageView()->setFrame(Rect(40, 10, 40, 40));
        // With a sign text the name moves up to y = 2 to make room. Without one, (60 - 30) / 2 =
        // 15 centres the 30-point label in the row.
        const bool twoLines = !row->signLabel()->text().empty();
        row->nameLabel()->setFrame(Rect(90, twoLines ? 2 : (kRowHeight - 30) / 2, 220, 30));
        row->signLabel()->setFrame(Rect(90, 30, 220, 25));
    }
}

std::shared_ptr<ui::View> AddressBookViewController::viewForHeaderInSection(ui::TableView& table, long section) {
    return makeHeader(table, section);
}

// Reads the group's state each time the table asks, so a reload brings the boxes and arrows up to
// date. Headers already shown are reached through their button tags, which must stay distinct:
// section 3 uses 3 for the title, 10003 for the disclosure and 20003 for the check box.
std::shared_ptr<ui::View> AddressBookViewController::makeHeader(ui::TableView& table, long section) {
    auto group = getGroupInfoFromDataSourceWithTableView(table, section);
    const double w = table.frame().width();
    auto header = ui::View::make<ui::View>(Rect(0, 0, w, kHeaderHeight));
    header->setBackgroundColor(Color::withRGB255(239, 239, 237));
    if (!group) return header;
    const bool searching = isSearchTable(table);
    double x = 10;
    if (isEdit && MaxPersonCount == 0 && group->type != groupType::kDiscussion) {
        auto box = ui::View::make<ui::Button>(Rect(x, 10, 20, 20));
        box->setTag(section + kCheckBoxTagBase);
        box->setImage(pickerMark(false), ui::StateNormal);
        box->setImage(pickerMark(true), ui::StateSelected);
        box->setSelected(group->isSelected);
        box->setHidden(searching);
        box->addAction(ui::TouchUpInside, asPickerButton(weakly(&AddressBookViewController::selectALLPersons)));
        header->addSubview(box);
        // The box pushes the disclosure from 10 to 40 and the title from 35 to 65. The title's
        // width shrinks by the same 30, so its right edge stays at w - 70. In a search the box is
        // hidden but keeps its space.
        x += 30;
    }
    auto title = ui::View::make<ui::Button>(Rect(x + 25, 0, w - x - 95, kHeaderHeight));
    title->setTag(section);
    title->setTitle(group->name.value_or(""));
    title->setTitleColor(Color::withRGB255(51, 51, 51));
    title->titleLabel()->setFont(ui::Font::system(15));
    title->setContentHorizontalAlignment(ui::ContentHorizontalAlignment::Left);
    title->addAction(ui::TouchUpInside, asPickerButton(weakly(&AddressBookViewController::expandButtonAction)));
    auto disclosure = ui::View::make<ui::Button>(Rect(x, 10, 20, 20));
    disclosure->setTag(section + kDisclosureTagBase);
    disclosure->setImage(BaseHelperTheme::themeImageWithImageName(group->isOpen ? "show_down_icon" : "show_left_icon"));
    disclosure->addAction(ui::TouchUpInside, asPickerButton(weakly(&AddressBookViewController::expandButtonAction)));
    header->addSubview(title);
    header->addSubview(disclosure);
    auto count = ui::View::make<ui::Label>(Rect(w - (isEdit ? 35 : 20) - 60, 0, 60, kHeaderHeight));
    count->setText("(" + std::to_string(group->persons.size()) + ")");
    count->setFont(ui::Font::system(14));
    count->setTextColor(Color::gray());
    count->setTextAlignment(ui::TextAlignment::Right);
    header->addSubview(count);
    return header;
}

std::shared_ptr<ui::View> AddressBookViewController::headerOfSection(long section) {
    return table_ ? table_->headerViewForSection(section) : nullptr;
}

std::shared_ptr<ui::Button> AddressBookViewController::sectionButton(long section, SectionButton which) {
    // Null means that the table has no header for the section or that the header lacks this
    // button, as with a check box in browse mode. Callers must allow for both.
    auto header = headerOfSection(section);
    if (!header) return nullptr;
    for (const auto& sub : header->subviews()) {
        auto button = std::dynamic_pointer_cast<ui::Button>(sub);
        if (!button) continue;
        switch (which) {
            // The title button is the one with a title (its tag, the section, may be 0 as every view's).
            case SectionButton::Title:
                if (button->tag() == section && !button->currentTitle().empty()) return button;
                break;
            case SectionButton::Disclosure:
                if (button->tag() == section + kDisclosureTagBase) return button;
                break;
            case SectionButton::CheckBox:
                if (button->tag() == section + kCheckBoxTagBase) return button;
                break;
        }
    }
    return nullptr;
}

void AddressBookViewController::didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) {
    table.deselectRowAtIndexPath(indexPath, true);
    auto group = getGroupInfoFromDataSourceWithTableView(table, indexPath.section);
    if (!group || indexPath.row >= static_cast<long>(group->persons.size())) return;
    auto* nav = navigationController();
    // Discussion and public account rows lead to their own screens in both modes, so they are
    // handled before isEdit is looked at and a tap on them chooses nobody.
    if (group->type == groupType::kDiscussion) {
        if (auto list = ScreenRegistry::create("DiscussionGroupViewController"); list && nav) {
            list->setTitle("讨论组");
            nav->pushViewController(list, true);
        }
        return;
    }
    if (group->type == personType::kPublicAccount) {
        RouteHelper::navigationToVCWithSelf(sharedController(), "ThePublicMenuViewController",
                                            [this](RouteParameters& p) {
                                                p["title"] = std::string("公众号");
                                                p["publicAccountContacts"] = publicAccountArray;
                                            });
        return;
    }
    auto person = group->persons[indexPath.row];
    if (isEdit) {
        togglePerson(person, indexPath.section, isSearchTable(table));
        return;
    }
    RouteHelper::navigationToVCWithSelf(sharedController(), "PersonDetailViewController",
                                        [person](RouteParameters& p) { p["person"] = person; });
}

// ---- Opening and closing a group --------------------------------------------------------

void AddressBookViewController::expandButtonAction(ui::Button& button) {
    // Both header buttons end up here. A title's tag is the section itself and a disclosure's is
    // 10000 more, so 3 and 10003 both give section 3.
    long section = button.tag();
    if (section > kDisclosureTagBase - 1) section -= kDisclosureTagBase;
    if (section < 0 || section >= static_cast<long>(sectionDataSource.size())) return;
    auto group = sectionDataSource[section];
    if (!group) return;
    // Copied first, because the updates below can make the table call numberOfRowsInSection, which
    // rewrites the field. Opening section 1 after section 4 brings the new rows in from Bottom and
    // sends the old ones to Top; opening 4 after 1 does the reverse.
    const long previous = previousOpenSectionIndex;
    const auto growFrom = section < previous ? ui::TableViewRowAnimation::Bottom : ui::TableViewRowAnimation::Top;
    const auto shrinkTo = section < previous ? ui::TableViewRowAnimation::Top : ui::TableViewRowAnimation::Bottom;
    auto rowsOf = [](long s, size_t count) {
        std::vector<ui::IndexPath> rows;
        for (size_t r = 0; r < count; ++r) rows.push_back(ui::IndexPath::forRow(static_cast<long>(r), s));
        return rows;
    };
    // Flipped before the table is updated, because numberOfRowsInSection reads this flag and its
    // count must agree with the rows inserted or deleted below.
    group->isOpen = !group->isOpen;
    if (group->isOpen) {
        // The rows open with the states known now, and the reply only updates isLogin and reloads.
        // Persons missing from the reply keep their state. The callback holds the group, so its
        // persons remain valid even if the lists are replaced meanwhile.
        ContactModuleData::refreshPersonStatusByGroupId(
            group->groupId, nullptr,
            whileShown([this, group](const std::vector<std::shared_ptr<ContactOnLineModel>>& states) {
                for (const auto& person : group->persons)
                    for (const auto& state : states)
                        if (person && state && person->personId == state->userId) person->isLogin = state->status;
                table_->reloadData();
            }),
            nullptr);
        // Closing the other groups and opening this one form a single batch, so the table compares
        // row counts only once all the flags are set. Discussion and public account groups are
        // passed over and keep their state.
        table_->beginUpdates();
        for (long other = 0; other < static_cast<long>(sectionDataSource.size()); ++other) {
            auto each = sectionDataSource[other];
            if (other == section || !each || !each->isOpen || isDiscussOrPublicSecion(each)) continue;
            each->isOpen = false;
            table_->deleteRowsAtIndexPaths(rowsOf(other, each->persons.size()), shrinkTo);
        }
        table_->insertRowsAtIndexPaths(rowsOf(section, group->persons.size()), growFrom);
        table_->endUpdates();
        refreshIndexNavigatorTitle(section);
        indexNavigator_->setHidden(group->persons.empty());
    } else {
        table_->deleteRowsAtIndexPaths(rowsOf(section, group->persons.size()), growFrom);
        indexNavigator_->setHidden(true);
    }
    // Set here for closing too, where no open group may be left to record itself. The next tap
    // takes its animation direction from this section.
    previousOpenSectionIndex = section;
    // The disclosure pictures follow the groups' states.
    for (long s = 0; s < static_cast<long>(sectionDataSource.size()); ++s) {
        // The row updates do not rebuild headers, so a group closed above would keep its open
        // arrow. A section without a header at the moment gives null and is skipped; makeHeader
        // picks the right picture when it builds one.
        auto header = table_->headerViewForSection(s);
        auto disclosure =
            header ? std::dynamic_pointer_cast<ui::Button>(header->viewWithTag(s + kDisclosureTagBase)) : nullptr;
        if (disclosure && sectionDataSource[s])
            disclosure->setImage(BaseHelperTheme::themeImageWithImageName(
                sectionDataSource[s]->isOpen ? "show_down_icon" : "show_left_icon"));
    }
}

}  // namespace quv
