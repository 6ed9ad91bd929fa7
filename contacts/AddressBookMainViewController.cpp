// The address-book tab: the category list, its refresh, the search and the
// row actions on a found person.
#include "contacts/AddressBookMainViewController.h"

#include <set>

#include "contacts/AddressBookSms.h"
#include "contacts/AddressBookViewController.h"
#include "contacts/ContactLayout.h"
#include "contacts/ContactModels.h"
#include "contacts/ContactModuleData.h"
#include "contacts/DiscussGroupCell.h"
#include "contacts/PersonDetailViewController.h"
#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "data/DataDefault.h"
#include "data/Edition.h"
#include "desk/HomeModels.h"
#include "desk/MainIndexModuleData.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperShortTexts.h"
#include "helpers/BaseHelperText.h"
#include "helpers/BaseHelperTheme.h"
#include "helpers/UIImageCategory.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/SearchBar.h"
#include "platform/ui/TableViewCell.h"
#include "session/UserModuleData.h"
#include "shell/RouteHelper.h"
#include "shell/base/ScreenClass.h"
#include "statistics/UserBehaviorStatistics.h"
#include "utilities/NSStringCategory.h"
#include "views/buttons/NbButton.h"
#include "views/tables/QuvSwipeDeleteTableView.h"

namespace quv {

namespace ui = platform::ui;
using ui::Color;
using ui::Rect;

QUV_REGISTER_SCREEN(AddressBookMainViewController)

// Pushes the address book, marked when the message list opened it ("isMessageListPush").
class RouterForAddressBookMainViewController : public BaseRoute {
public:
    void navigationToViewControllerAction() override {
        auto target = std::make_shared<AddressBookMainViewController>();
        // Set before the push because buildCategories reads the flag when the screen appears; with
        // it set, the list leaves out the public-account row.
        target->setIsMessageListPush(route::boolean(parameters, "isMessageListPush"));
        pushTarget(target);
    }
};

QUV_REGISTER_ROUTE(RouterForAddressBookMainViewController)

namespace {

constexpr const char* kCategoryCell = "ContactCell";
constexpr const char* kTeacherCell = "AddressBookTeacherCell";
constexpr const char* kParentCell = "AddressBookParentCell";
constexpr const char* kGroupCell = "AddressGroupCell";
constexpr int64_t kTabRefreshKind = 19;

// Adds the groups' own count fields, not the lengths of their persons lists, and skips null
// groups: counts 12 and 30 around a null entry give 42. A person who belongs to two groups is not
// filtered out here, unlike in the search.
int64_t memberCountOf(const AddressBookMainViewController::GroupList& groups) {
    int64_t sum = 0;
    for (const auto& group : groups)
        if (group) sum += group->count;
    return sum;
}

}  // namespace

std::string AddressBookMainViewController::groupDesc(const GroupInfo& group) {
    return DiscussGroupCell::groupDesc(group);
}

bool AddressBookMainViewController::isPublicSecion(const GroupInfo& group) {
    return group.type == personType::kPublicAccount;
}

// Without the look's needsPermission the answer is true even with no role. With it a missing role
// fails, and roleType 3 passes at level 2 but not at level 1. The answer can change with the
// current role, so callers ask again instead of keeping it.
bool AddressBookMainViewController::hasPermission() const {
    if (!look().needsPermission) return true;
    auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
    return role && (role->roleType == 1 || role->level == 2);
}

// ---- Building -------------------------------------------------------------------------------

void AddressBookMainViewController::viewDidLoad() {
    // The root of its stack shows no back button.
    auto* nav = navigationController();
    // Decided before the base class's viewDidLoad, so the flag is in place for whatever that sets
    // up. A missing navigation controller counts as being the root.
    if (!nav || nav->viewControllers().size() < 2) hideLeftNav = true;
    BaseLogicViewController::viewDidLoad();
}

void AddressBookMainViewController::createViews() {
    setTitle(kTitle);
    const double w = ui::Screen::main().bounds.width();
    const double h = screenSize.height;
    if (look().refresh != AddressBookMainLook::Refresh::Panel && hasPermission())
        refreshButton_ =
            navItemType(kTabRefreshKind, false, std::nullopt, weakly(&AddressBookMainViewController::getContacts));

    searchBar_ = ui::View::make<ui::SearchBar>(Rect(0, 0, w, ui::SearchBar::kHeight));
    searchBar_->setPlaceholder(look().searchPlaceholder);
    // On this 640 x 1136 screen the bar's buttons carry the look's title from the start.
    if (!look().searchCancelTitle.empty()) searchBar_->cancelButton()->setTitle(look().searchCancelTitle);
    view()->addSubview(searchBar_);

    table_ = ui::View::make<QuvSwipeDeleteTableView>(Rect(0, ui::SearchBar::kHeight, w, h - ui::SearchBar::kHeight),
                                                     ui::TableViewStyle::Plain, false);
    table_->setSeparatorColor(Color::withRGB255(224, 224, 224));
    table_->setSeparatorInset({0, 10, 0, 10});
    table_->setBackgroundColor(Color::clear());
    BaseHelperText::setExtraCellLineHidden(*table_);
    table_->setHasHeader(false);
    table_->setHasFooter(false);
    if (look().bottomBackground) {
        if (auto picture = BaseHelperTheme::themeImageWithImageName("contact_bottom_bg")) {
            const ui::Size size = picture->size();
            // The bottom inset leaves one point at the top of the picture free to stretch: a
            // picture 100 points high keeps its lower 99 unchanged and fills a taller table from
            // that first row.
            auto background =
                ui::View::make<ui::ImageView>(picture->resizable({0, size.width / 2, size.height - 1, size.width / 2}));
            background->setFrame(table_->bounds());
            table_->setBackgroundView(background);
        }
    }
    if (look().whiteBackground) view()->setBackgroundColor(Color::white());
    if (look().refresh != AddressBookMainLook::Refresh::Button) {
        loadingView_ = ui::View::make<AddressBookLoadingView>(0.0);
        // Set before the first state, since the flag decides whether the update button takes part
        // in it. With ButtonAndPanel it is false, because the navigation button already starts the
        // refresh.
        loadingView_->showRefreshButton = look().refresh == AddressBookMainLook::Refresh::Panel;
        loadingView_->setLoadingResult(AddressBookLoadingView::kIdle);
        table_->setTableFooterView(loadingView_);
    }
    view()->addSubview(table_);
    if (!hasPermission()) {
        searchBar_->setHidden(true);
        table_->setFrame(Rect(0, 0, w, h));
    }
}

void AddressBookMainViewController::createEvents() {
    table_->setDataSource(self<AddressBookMainViewController>());
    table_->setDelegate(self<AddressBookMainViewController>());
    searchDisplay_ = ui::SearchDisplayController::make(searchBar_, sharedController());
    // This object serves the results table as well as the category table, so the table callbacks
    // below ask isResultsTable which of the two is calling.
    searchDisplay_->setSearchResultsDataSource(self<AddressBookMainViewController>());
    searchDisplay_->setSearchResultsDelegate(self<AddressBookMainViewController>());
    searchDisplay_->searchResultsTableView()->setSeparatorInset({0, 10, 0, 10});
    // The bar reports here and not to the search display controller, so the search bar handlers
    // below pass their events on to it. A new handler has to do the same to keep the two in step.
    searchBar_->delegate = asDelegate<ui::SearchBarDelegate>();
    if (loadingView_) loadingView_->delegate = asDelegate<AddressBookLoadingViewDelegate>();

    auto center = platform::NotificationCenter::defaultCenter();
    // Removing first keeps a repeated call from leaving two login observers, which would run the
    // handler twice.
    center->removeObserver(this, notification::kLogin);
    center->addObserver(this, notification::kLogin, whileShown([this](const platform::Notification&) {
                            showSignedIn(true);
                            appear();
                        }));
    center->removeObserver(this, notification::kLogout);
    center->addObserver(this, notification::kLogout, whileShown([this](const platform::Notification&) {
                            showSignedIn(false);
                            if (look().logoutShowsPrompt) appear();
                        }));
}

// Treats a signed-in user without permission like a signed-out one: no search bar, no refresh
// button, and the table over the full height. The permission is asked anew, since a login may
// bring another role than createViews saw. A repeated call does not add a second button.
void AddressBookMainViewController::showSignedIn(bool signedIn) {
    const double w = ui::Screen::main().bounds.width();
    const double h = screenSize.height;
    const bool full = signedIn && hasPermission();
    searchBar_->setHidden(!full);
    table_->setFrame(full ? Rect(0, ui::SearchBar::kHeight, w, h - ui::SearchBar::kHeight) : Rect(0, 0, w, h));
    const bool button = full && look().refresh != AddressBookMainLook::Refresh::Panel;
    if (button && !refreshButton_) {
        refreshButton_ =
            navItemType(kTabRefreshKind, false, std::nullopt, weakly(&AddressBookMainViewController::getContacts));
    } else if (!button && refreshButton_) {
        // Both steps are needed: the item leaves the navigation bar, and the null pointer tells
        // the next login to make a new button.
        navigationItem()->setRightBarButtonItem(nullptr);
        refreshButton_.reset();
    }
}

void AddressBookMainViewController::viewWillAppear(bool animated) {
    BaseLogicViewController::viewWillAppear(animated);
    // Registered per appearance and taken off in viewDidDisappear, so a covered screen does not
    // react when the app returns to the foreground. The call brings the panel back in line with a
    // download that has ended or still runs.
    platform::NotificationCenter::defaultCenter()->addObserver(
        this, ui::Application::kWillEnterForegroundNotification,
        whileShown([this](const platform::Notification&) { updateGetContactButton(); }));
}

void AddressBookMainViewController::viewDidDisappear(bool animated) {
    BaseLogicViewController::viewDidDisappear(animated);
    platform::NotificationCenter::defaultCenter()->removeObserver(this,
                                                                  ui::Application::kWillEnterForegroundNotification);
}

void AddressBookMainViewController::viewDidAppear(bool animated) {
    BaseLogicViewController::viewDidAppear(animated);
    appear();
}

// An edition that needs permission and has no role skips the login prompt and lists what is open
// to it, the public accounts. Otherwise the prompt call decides: true loads the contacts, false
// leaves the rows as they are.
void AddressBookMainViewController::appear() {
    if (look().needsPermission && !QuvGlobal::sharedQuvGlobal()->currentRole()) {
        buildCategories();
    } else if (showLoginPromptViewWithText(look().promptText)) {
        getLocalContacts();
    }
    // Comes last so that a request getLocalContacts has just started is already seen as running
    // and the panel shows it.
    updateGetContactButton();
}

// ---- The list -----------------------------------------------------------------------------

void AddressBookMainViewController::getLocalContacts() {
    // Passes false where getContacts, the user's own refresh, passes true. The 1 is the same value
    // the running check, the binding and the cancel call use, so they must change together.
    ContactModuleData::requestGetContact(
        1, false, whileShown([this] { disableRefreshButton(); }), whileShown([this](const GroupList&) {
            enableRefreshButtonWithResult(true);
            buildCategories();
            // buildCategories ends with hideProgressHud, so the updated text is shown after it and
            // not before.
            BaseHelperPrompts::showProgressHudInView(*view(), std::string(kUpdatedText), std::nullopt, false, true);
        }),
        whileShown([this](const std::string& text, int64_t code) {
            enableRefreshButtonWithResult(false);
            showProgressHudWithFailText(text, code);
        }));
    // Shows what ContactModuleData already holds without waiting for the request; a successful
    // answer builds the list again.
    buildCategories();
}

// Rebuilds from scratch, so no caller has to clear old rows. With no role, and with public
// accounts switched off or the screen opened from the message list, the list ends up empty.
void AddressBookMainViewController::buildCategories() {
    dataSourceArray_.clear();
    auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
    const bool showBook = role && hasPermission();
    if (showBook) {
        // groupName is the row's text and also the key that the search and didSelectRowAtIndexPath
        // compare, so the titles must stay distinct. keyHeadName names the row's picture.
        Category teachers{.groups = ContactModuleData::copyGroups(ContactModuleData::getAllTeacher()),
                          .groupName = kTeachersTitle,
                          .keyHeadName = "teacher"};
        teachers.groupDetail = std::to_string(memberCountOf(teachers.groups)) + "位老师";
        Category parents{.groups = ContactModuleData::copyGroups(ContactModuleData::getAllParent()),
                         .groupName = kParentsTitle,
                         .keyHeadName = "parent"};
        parents.groupDetail = std::to_string(memberCountOf(parents.groups)) + "位家长";
        Category groups{.groups = ContactModuleData::copyGroups(ContactModuleData::getAllGroups()),
                        .groupName = kGroupsTitle,
                        .keyHeadName = "group"};
        groups.groupDetail = std::to_string(groups.groups.size()) + "个群";
        // Only the text changes: the groups stay in the category, so the row still opens the list
        // and the search still finds them.
        if (look().hideGroupChatCount && DataDefault::boolForKey("HideGroupChat", true))
            groups.groupDetail = "贵校暂未开通群聊";
        // The order also matters to the search, which lists a person found under both titles in
        // the first category only.
        if (role->roleType == 1) {
            dataSourceArray_ = {teachers, parents, groups};
        } else {
            dataSourceArray_ = {parents, teachers, groups};
        }
    }
    // This category carries no groups and no detail text, and searchContactsData passes over its
    // title, so public accounts do not turn up in the results.
    if (look().publicAccounts && !isMessageListPush)
        dataSourceArray_.push_back({.groupName = look().publicTitle, .keyHeadName = "public_account_selected"});
    table_->reloadData();
    hideProgressHud();
}

// Serves the navigation button and, through loadingAddressBookStart, the panel. The busy state
// begins with the request's start callback, not with the tap, because the login step comes first.
void AddressBookMainViewController::getContacts() {
    needLoginFunctionWithAction(whileShown([this] {
        ContactModuleData::requestGetContact(
            1, true, whileShown([this] { disableRefreshButton(); }), whileShown([this](const GroupList&) {
                enableRefreshButtonWithResult(true);
                buildCategories();
                BaseHelperPrompts::showProgressHudInView(*view(), std::string(kUpdatedText), std::nullopt, false, true);
            }),
            whileShown([this](const std::string& text, int64_t code) {
                enableRefreshButtonWithResult(false);
                showProgressHudWithFailText(text, code);
            }));
    }));
}

// Marks the refresh as running until enableRefreshButtonWithResult or a cancel undoes it, so a
// path that calls this needs a matching end. In a ButtonAndPanel edition no spinner appears: the
// navigation button is disabled and the panel shows loading.
void AddressBookMainViewController::disableRefreshButton() {
    if (look().refresh == AddressBookMainLook::Refresh::Button) BaseHelperPrompts::showProgressLoadingInView(*view());
    if (refreshButton_) refreshButton_->setEnabled(false);
    if (loadingView_) loadingView_->setLoadingResult(AddressBookLoadingView::kLoading);
}

// The result matters to the panel alone. The navigation button becomes usable after a failure too,
// so the user can try again.
void AddressBookMainViewController::enableRefreshButtonWithResult(bool result) {
    if (look().refresh == AddressBookMainLook::Refresh::Button) BaseHelperPrompts::hideProgressHudInView(*view());
    if (refreshButton_) refreshButton_->setEnabled(true);
    if (loadingView_)
        loadingView_->setLoadingResult(result ? AddressBookLoadingView::kIdle : AddressBookLoadingView::kFailed);
}

void AddressBookMainViewController::updateGetContactButton() {
    if (!loadingView_) return;
    if (!ContactModuleData::isRequestGettingContact(1)) {
        // With no request running the panel goes to idle, which also clears an earlier failure
        // when the screen appears again or the app returns to the foreground.
        enableRefreshButtonWithResult(true);
        return;
    }
    disableRefreshButton();
    // Joins the running request instead of starting another. The start callback is empty because
    // disableRefreshButton has just run, and a failure shows in the panel only, with no text over
    // the screen.
    ContactModuleData::bindingRequestGetContact(
        1, [] {}, whileShown([this](const GroupList&) {
            enableRefreshButtonWithResult(true);
            buildCategories();
            BaseHelperPrompts::showProgressHudInView(*view(), std::string(kUpdatedText), std::nullopt, false, true);
        }),
        whileShown([this](const std::string&, int64_t) { enableRefreshButtonWithResult(false); }));
}

void AddressBookMainViewController::loadingAddressBookStart() {
    getContacts();
}

void AddressBookMainViewController::loadingAddressBookCancel() {
    ContactModuleData::requestGetContactCancel(1);
    // The idle state and the button are set here directly, so the panel leaves loading even if the
    // cancelled request calls nothing back.
    if (loadingView_) loadingView_->setLoadingResult(AddressBookLoadingView::kIdle);
    if (look().refresh == AddressBookMainLook::Refresh::ButtonAndPanel && refreshButton_)
        refreshButton_->setEnabled(true);
}

// ---- Search ---------------------------------------------------------------------------------

void AddressBookMainViewController::searchBarTextDidBeginEditing(ui::SearchBar& bar) {
    searchDisplay_->searchBarTextDidBeginEditing(bar);
}

void AddressBookMainViewController::textDidChange(ui::SearchBar& bar, const std::string& text) {
    // isSearching_ is true while searchButtonClicked runs a search, so a text change that arrives
    // in between does not start a second one.
    if (!isSearching_) {
        bar.becomeFirstResponder();
        searchKeyWord_ = NSStringCategory::trimWithSpace(text);
        searchContactsData();
    }
    searchDisplay_->textDidChange(bar, text);
}

void AddressBookMainViewController::searchButtonClicked(ui::SearchBar& bar) {
    searchDisplay_->searchButtonClicked(bar);
    // searchContactsData must set this back on each way out; if it stayed true, typing would no
    // longer search.
    isSearching_ = true;
    searchKeyWord_ = NSStringCategory::trimWithSpace(bar.text());
    searchContactsData();
}

void AddressBookMainViewController::cancelButtonClicked(ui::SearchBar& bar) {
    searchDisplay_->cancelButtonClicked(bar);
}

// Walks the categories in list order and adds a result section for each that has a match. Groups
// match by name; teachers and parents go through searchTexts_. A section keeps its category's
// title, by which the table callbacks tell group rows from person rows. An empty keyword returns
// early and leaves the former results in place.
void AddressBookMainViewController::searchContactsData() {
    if (searchKeyWord_.empty()) {
        isSearching_ = false;
        return;
    }
    searchDataSource_.clear();
    // Ids of the people already found, kept across the categories: someone in three classes, or
    // both a teacher and a parent, appears once, at the first match.
    std::set<int64_t> listed;
    searchTexts_.begin(searchKeyWord_);
    size_t slot = 0;
    for (const auto& category : dataSourceArray_) {
        Result found{.groupName = category.groupName};
        if (category.groupName == kGroupsTitle) {
            for (const auto& group : category.groups)
                if (group && BaseHelperShortTexts::isMatchWithSeatchText(searchKeyWord_, group->name.value_or("")))
                    found.groups.push_back(group);
        } else if (category.groupName == kTeachersTitle || category.groupName == kParentsTitle) {
            for (const auto& group : category.groups) {
                if (!group) continue;
                for (const auto& person : group->persons) {
                    // The slot is taken before the null and duplicate checks, so it depends on
                    // position alone. In a list of A, null, A and B, B gets slot 3 for any
                    // keyword. Advanced after the checks, B's slot would be 1 or 2, depending on
                    // whether A matched.
                    const size_t personSlot = slot++;
                    if (!person || listed.count(person->personId)) continue;
                    if (searchTexts_.matches(personSlot, *person)) {
                        listed.insert(person->personId);
                        found.persons.push_back(person);
                    }
                }
            }
        }
        // Categories without a match get no section, so a section number in the results is not an
        // index into dataSourceArray_.
        if (!found.persons.empty() || !found.groups.empty()) searchDataSource_.push_back(std::move(found));
    }
    isSearching_ = false;
    searchDisplay_->searchResultsTableView()->reloadData();
}

// ---- Table ------------------------------------------------------------------------------------

bool AddressBookMainViewController::isResultsTable(const ui::TableView& table) const {
    return &table != table_.get();
}

long AddressBookMainViewController::numberOfSectionsInTableView(ui::TableView& table) {
    return isResultsTable(table) ? static_cast<long>(searchDataSource_.size()) : 1;
}

long AddressBookMainViewController::numberOfRowsInSection(ui::TableView& table, long section) {
    if (!isResultsTable(table)) return static_cast<long>(dataSourceArray_.size());
    if (section < 0 || section >= static_cast<long>(searchDataSource_.size())) return 0;
    const Result& result = searchDataSource_[section];
    // The title picks the list to count, because a Result fills either groups or persons and
    // leaves the other empty.
    return static_cast<long>(result.groupName == kGroupsTitle ? result.groups.size() : result.persons.size());
}

double AddressBookMainViewController::heightForHeaderInSection(ui::TableView& table, long) {
    return isResultsTable(table) ? kResultHeaderHeight : 0;
}

std::shared_ptr<ui::View> AddressBookMainViewController::viewForHeaderInSection(ui::TableView& table, long section) {
    if (!isResultsTable(table) || section < 0 || section >= static_cast<long>(searchDataSource_.size())) return nullptr;
    auto bar = ui::View::make<ui::View>(Rect(0, 0, table.frame().width(), kResultHeaderHeight));
    bar->setBackgroundColor(Color::withRGB255(232, 232, 232));
    auto title = ui::View::make<ui::Label>(Rect(15, 5, 200, 20));
    title->setText(searchDataSource_[section].groupName);
    title->setFont(ui::Font::system(14));
    title->setTextColor(Color::withWhite(0.6));
    bar->addSubview(title);
    return bar;
}

std::shared_ptr<ui::TableViewCell> AddressBookMainViewController::cellForRowAtIndexPath(ui::TableView& table,
                                                                                        const ui::IndexPath& ip) {
    if (!isResultsTable(table)) {
        auto cell = table.dequeueReusableCellWithIdentifier(kCategoryCell);
        if (!cell) {
            cell = ui::View::make<ui::TableViewCell>(ui::TableViewCellStyle::Subtitle, kCategoryCell);
            cell->setBackgroundColor(Color::white());
            cell->setSelectionStyle(ui::TableViewCellSelectionStyle::Gray);
            cell->setAccessoryType(ui::TableViewCellAccessoryType::DisclosureIndicator);
        }
        if (ip.row >= static_cast<long>(dataSourceArray_.size())) return cell;
        const Category& category = dataSourceArray_[ip.row];
        auto picture = BaseHelperTheme::themeImageWithImageName(category.keyHeadName);
        if (look().tintedPictures)
            picture = UIImageCategory::changeImageColor(picture, BaseHelperTheme::currentThemeColor());
        cell->imageView()->setImage(picture);
        cell->textLabel()->setText(category.groupName);
        // Set even when groupDetail is empty, as for the public accounts, so that a reused cell
        // does not keep another row's count.
        cell->detailTextLabel()->setText(category.groupDetail);
        cell->detailTextLabel()->setTextColor(Color::lightGray());
        return cell;
    }
    // at() throws std::out_of_range on a bad index, so the results must not change without a
    // reload; searchContactsData reloads the table after filling them.
    const Result& result = searchDataSource_.at(ip.section);
    if (result.groupName == kGroupsTitle) {
        auto cell = std::dynamic_pointer_cast<DiscussGroupCell>(table.dequeueReusableCellWithIdentifier(kGroupCell));
        if (!cell) cell = ui::View::make<DiscussGroupCell>(ui::TableViewCellStyle::Subtitle, kGroupCell);
        if (auto group = result.groups.at(ip.row)) cell->showGroup(*group);
        return cell;
    }
    const bool teacherSection = result.groupName == kTeachersTitle;
    const char* identifier = teacherSection ? kTeacherCell : kParentCell;
    auto cell = table.dequeueReusableCellWithIdentifier(identifier);
    std::shared_ptr<ContactView> row;
    if (!cell) {
        cell = ui::View::make<ui::TableViewCell>(ui::TableViewCellStyle::Default, identifier);
        row = ui::View::make<ContactView>(Rect(0, 0, table.frame().width(), 60));
        // The tag is how a reused cell finds its ContactView again below. Without it the lookup
        // would give null and the cell would keep the person it showed before.
        row->setTag(ContactLayout::kContactRowTag);
        row->delegate = asDelegate<ContactViewDelegate>();
        cell->contentView()->addSubview(row);
        if (teacherSection) {
            row->statusImageView()->setHidden(true);
            row->statusButton()->setHidden(true);
        }
    } else {
        row = std::dynamic_pointer_cast<ContactView>(cell->contentView()->viewWithTag(ContactLayout::kContactRowTag));
    }
    if (!row) return cell;
    // Teacher rows had these views hidden once, when they were built; parent rows get it on each
    // use. setContactPerson follows in both cases, so it acts on a row already in that state.
    if (!teacherSection) {
        row->statusImageView()->setHidden(true);
        row->statusButton()->setHidden(true);
    }
    row->setContactPerson(result.persons.at(ip.row));
    return cell;
}

void AddressBookMainViewController::didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& ip) {
    auto* nav = navigationController();
    if (isResultsTable(table)) {
        if (ip.section >= static_cast<long>(searchDataSource_.size())) return;
        const Result& result = searchDataSource_[ip.section];
        if (result.groupName == kGroupsTitle) {
            if (ip.row < static_cast<long>(result.groups.size())) openChatWithGroup(result.groups[ip.row]);
            table.deselectRowAtIndexPath(ip, true);
        } else if (ip.row < static_cast<long>(result.persons.size())) {
            openPersonDetail(result.persons[ip.row]);
        }
        return;
    }
    table.deselectRowAtIndexPath(ip, true);
    if (ip.row >= static_cast<long>(dataSourceArray_.size()) || !nav) return;
    const Category& category = dataSourceArray_[ip.row];
    if (category.groupName == kTeachersTitle || category.groupName == kParentsTitle) {
        auto picker = std::make_shared<AddressBookViewController>();
        picker->isFromMain = true;
        picker->isEdit = false;
        // The picker gets type 2 for teachers and 3 for parents. Its fields are filled before the
        // push, and mainGroupInfos hands over the groups already loaded for this row.
        picker->setContactType(category.groupName == kTeachersTitle ? 2 : 3);
        picker->mainGroupInfos = category.groups;
        nav->pushViewController(picker, true);
    } else if (category.groupName == kGroupsTitle) {
        // The screen is made by its registered name, so this code needs no header for it; nothing
        // is pushed if create returns null.
        if (auto list = ScreenRegistry::create("DiscussionGroupViewController")) nav->pushViewController(list, true);
    } else if (category.groupName == look().publicTitle) {
        if (look().countsPublicUsage)
            UserBehaviorStatistics::sharedUserBehaviorStatistics()->statisticalOpenPublicFunction();
        if (auto directory = ScreenRegistry::create("PublicAccountListViewController"))
            nav->pushViewController(directory, true);
    }
}

void AddressBookMainViewController::openPersonDetail(const std::shared_ptr<PersonModel>& person) {
    auto* nav = navigationController();
    if (!nav) return;
    auto detail = std::make_shared<PersonDetailViewController>();
    detail->setPerson(person);
    nav->pushViewController(detail, true);
}

// The parameter block holds its own shared pointer, so the group lives as long as the block does.
// The picture entry is left out when there is none, while a missing name becomes empty text.
void AddressBookMainViewController::openChatWithGroup(const std::shared_ptr<GroupInfo>& group) {
    if (!group) return;
    RouteHelper::navigationToVCWithSelf(sharedController(), "YqChatViewController", [group](RouteParameters& p) {
        p["groupInfo"] = group;
        p["chatId"] = group->groupId;
        p["chatType"] = static_cast<int64_t>(group->type);
        p["chatName"] = group->name.value_or("");
        p["navTitle"] = group->name.value_or("");
        if (group->thumb) p["chatThumb"] = *group->thumb;
    });
}

// ---- Row actions ---------------------------------------------------------------------------------

void AddressBookMainViewController::contactViewWithButtonAction(ui::Button& button,
                                                                const std::shared_ptr<PersonModel>& person) {
    // Stored before the null check, so a tap without a person also clears the one kept from the
    // last tap.
    personModel = person;
    if (!person) return;
    switch (button.tag()) {
        case ContactView::kCallTag:
            showPhoneActionSheetWithPerson(person);
            break;
        case ContactView::kSmsTag:
            if (look().messageAction == AddressBookMainLook::MessageAction::NoticeForm) {
                RouteHelper::navigationToVCWithSelf(
                    sharedController(), "SendNotifyViewController",
                    [person](RouteParameters& p) { p["personModels"] = PersonList{person}; });
            } else {
                RouteHelper::navigationToVCWithSelf(
                    sharedController(), "SendNewMessageViewController",
                    [person](RouteParameters& p) { p["personModels"] = PersonList{person}; });
            }
            break;
        case ContactView::kChatTag:
            RouteHelper::navigationToVCWithSelf(sharedController(), "YqChatViewController",
                                                [person](RouteParameters& p) {
                                                    p["personModel"] = person;
                                                    p["chatId"] = std::to_string(person->personId);
                                                    p["chatType"] = static_cast<int64_t>(person->type);
                                                    p["chatName"] = person->name.value_or("");
                                                    p["navTitle"] = person->name.value_or("");
                                                    if (person->avatarThumb) p["chatThumb"] = *person->avatarThumb;
                                                });
            break;
        case ContactView::kInviteTag: {
            // Shared by the Sms and ClassInvitation cases. Their success callbacks receive
            // different types, so each of the two wraps sent in a small lambda that drops the
            // argument.
            auto sent = whileShown([this] { showProgressHudWithText("短信邀请发送成功"); });
            auto failed = whileShown(
                [this](const std::string&, int64_t) { showProgressHudWithText("短信邀请发送失败，请重试"); });

            switch (look().invite) {
                case AddressBookMainLook::Invite::Sms:
                    ContactModuleData::sendMessageWithInvertUserIds(
                        std::to_string(person->personId), nullptr, [sent](const std::string&) { sent(); }, failed);
                    break;
                case AddressBookMainLook::Invite::ClassInvitation:
                    ContactModuleData::requestInviteUserJoinClassByUserId(
                        person->personId, nullptr, [sent](const std::shared_ptr<RootModel>&) { sent(); }, failed);
                    break;
                // Works in two steps: the share text is fetched first, then put into the device's
                // SMS composer with the person's number. sent and failed are not used, because
                // nothing has gone out yet when the fetch succeeds; messageComposeDidFinish
                // handles the outcome.
                case AddressBookMainLook::Invite::ShareInfo: {
                    auto params = std::make_shared<ShareInfoParams>();
                    params->inviteUserId = person->personId;
                    params->inviteUserType = person->type;
                    MainIndexModuleData::requestShareInfo(
                        params, nullptr, whileShown([this, person](const std::shared_ptr<ShareInfoModel>& share) {
                            // Content "Join" and address "x" give the body "Join x"; a missing
                            // part counts as empty, but the space stays. A null share opens
                            // nothing.
                            if (share)
                                showMessageViewWithBody(share->content.value_or("") + " " + share->url.value_or(""),
                                                        person->phone.value_or(""));
                        }),
                        whileShown([this](const std::string& text, int64_t code) {
                            BaseHelperPrompts::showProgressHudInView(*view(), text, code);
                        }));
                    break;
                }
            }
            break;
        }
        default:
            break;
    }
}

void AddressBookMainViewController::showMessageViewWithBody(const std::string& body, const std::string& phone) {
    // This screen is passed as the composer's delegate, so the outcome comes back to
    // messageComposeDidFinish below.
    address_book_sms::compose(*this, asDelegate<platform::MessageComposeDelegate>(), body, phone);
}

void AddressBookMainViewController::messageComposeDidFinish(platform::MessageComposeViewController& composer,
                                                            platform::MessageComposeResult result) {
    address_book_sms::finished(progressHud(), composer, result);
}

}  // namespace quv
