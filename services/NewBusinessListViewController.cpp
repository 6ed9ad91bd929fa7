// The family service list: its sections, its loading by mode, the rebuild
// that splits groups by their members' state, the expandable table's rows
// and headers, and the taps.
#include "services/NewBusinessListViewController.h"

#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperTheme.h"
#include "helpers/UIImageViewCategory.h"
#include "helpers/UnknownOutcomeMark.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "services/BusinessDetailCell.h"
#include "services/BusinessDetailViewController.h"
#include "services/BusinessOpening.h"
#include "services/BusinessRecords.h"
#include "session/BusinessModels.h"
#include "session/ServiceStateNotice.h"
#include "session/UnknownOutcomes.h"
#include "session/UserModuleData.h"
#include "shell/PromptViews.h"
#include "shell/RouteHelper.h"
#include "shell/base/ScreenClass.h"
#include "study/CPModuleData.h"
#include "views/input/TzUILabel.h"

using platform::ui::Color;
using platform::ui::Font;
using platform::ui::IndexPath;
using platform::ui::Rect;
using platform::ui::View;

namespace quv {

QUV_REGISTER_SCREEN(NewBusinessListViewController)

// Makes the list with the route's "cpId" and navigation "title" (each when
// given), then goes as the generic route goes.
class RouterForNewBusinessListViewController : public BaseRoute {
public:
    // The list is filled in before navigate() shows it, because cpId chooses both the loading mode
    // in getBusinessData() and the answer of isTeacher(). The route hands over no businessItem, so
    // a list made here has no member section.
    void navigationToViewControllerAction() override {
        auto list = std::make_shared<NewBusinessListViewController>();
        list->cpId = route::number(parameters, "cpId");
        if (parameters.count("title")) list->setTitle(route::text(parameters, "title"));
        navigationViewController = list;
        navigate(list);
    }
};

QUV_REGISTER_ROUTE(RouterForNewBusinessListViewController)

namespace {

const Color kFamilyHeaderBackground = Color::withRGB255(248, 248, 246);

// The screen's height less the status bar. The table takes 44 points less than this, and the empty
// prompt 93 less: with a height of 548 the table is 504 high, and the prompt runs from 40 to 495.
double familyApplicationFrameHeight() {
    return platform::ui::Screen::main().bounds.height() - platform::ui::Application::kStatusBarHeight;
}

// Starts with an empty frame and measures last, since sizeToFit() needs the font and the text.
// Callers keep the measured width and height and change only the position, so a text set later
// would need a new measurement.
std::shared_ptr<platform::ui::Label> familyLabel(const std::string& text, double size, const Color& colour) {
    auto label = View::make<platform::ui::Label>(Rect());
    label->setFont(Font::system(size));
    label->setTextColor(colour);
    label->setText(text);
    label->sizeToFit();
    return label;
}

}  // namespace

// ---- The screen contract ----------------------------------------------------------------------

void NewBusinessListViewController::createFields() {
    // Made before any other step: createViews() and createEvents() both use table_ without
    // checking it.
    table_ = View::make<platform::ui::ExpandableTableView>(
        Rect(0, 0, screenSize.width, familyApplicationFrameHeight() - 44));
}

void NewBusinessListViewController::createViews() {
    table_->setSeparatorColor(Color::withRGB255(236, 235, 234));
    table_->setBackgroundColor(Color::withRGBA(0.965, 0.966, 0.956));
    auto footer = View::make<View>(Rect(0, 0, screenSize.width, 0));
    footer->setBackgroundColor(Color::white());
    table_->setTableFooterView(footer);
    view()->addSubview(table_);
}

void NewBusinessListViewController::createEvents() {
    // The sections come first. The table's delegate methods answer from businessDataSource, and
    // reloadBusinessWithResult() writes through the two group pointers without a null check.
    createBusinessDataSource();
    table_->setExpandableDelegate(asDelegate<platform::ui::ExpandableTableViewDelegate>());
    serviceState::observe(this, weakly(&NewBusinessListViewController::getBusinessData));
    // A service whose opening's outcome becomes known, or is not known, draws its row again.
    platform::NotificationCenter::defaultCenter()->addObserver(
        this, UnknownOutcomes::kChangedNotification,
        whileShown([this](const platform::Notification&) { table_->reloadData(); }));
    getBusinessData();
}

// True only for role type 1 with cpId 0. The same role with a cpId counts as not a teacher here:
// it gets no member section, and its open button takes the ordinary opening path in
// didSelectOpenButtonWithData().
bool NewBusinessListViewController::isTeacher() const {
    auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
    return role && role->roleType == 1 && cpId == 0;
}

// Fixes which sections exist and in what order; later loads change only the groups' contents and
// names. Section numbers therefore shift: for a teacher with a member and an opened section they
// are Member 0, Opened 1, Openable 2, while without the member Opened is 0 and Openable 1. Code
// that gets a section number has to look it up in businessDataSource rather than compare it with a
// constant.
void NewBusinessListViewController::createBusinessDataSource() {
    businessDataSource.clear();
    openedBusinessData = std::make_shared<BusinessDetailGroupModel>();
    unOpenedBusinessData = std::make_shared<BusinessDetailGroupModel>();
    int64_t opened = 0;
    int64_t openable = 0;
    // Until the first result arrives, the titles carry the counts that came with the member.
    // Without a member they start at 0.
    if (isTeacher() && businessItem) {
        businessDataSource.push_back(Section::Member);
        opened = businessItem->openedCount;
        openable = businessItem->openCount;
    }
    openedBusinessData->name = BusinessRecords::filled(kOpenedTitle, {std::to_string(opened)});
    unOpenedBusinessData->name = BusinessRecords::filled(kOpenableTitle, {std::to_string(openable)});
    // When the look hides this section the opened services are still collected and counted, so the
    // member header can show their number; they just have no rows.
    if (BusinessOpeningLook::current().showsOpenedSection) businessDataSource.push_back(Section::Opened);
    businessDataSource.push_back(Section::Openable);
}

// The header is 80 points high, as heightForHeaderInSection() reports for the member section, and
// the white card 70, which leaves a 10 point strip of background below it. It is built anew on
// each call, so a reloadData() is enough to bring new counts into it.
std::shared_ptr<View> NewBusinessListViewController::createPersonInfoView() {
    const double w = screenSize.width;
    auto header = View::make<View>(Rect(0, 0, w, 80));
    header->setBackgroundColor(kFamilyHeaderBackground);
    auto card = View::make<View>(Rect(0, 0, w, 70));
    card->setBackgroundColor(Color::white());
    header->addSubview(card);
    // The section was chosen in createBusinessDataSource(), but the role is read again here. If
    // the two no longer agree, the blank card keeps the height the table has reserved.
    if (!isTeacher() || !businessItem) return header;
    auto picture = View::make<platform::ui::ImageView>(Rect(10, 10, 44, 44));
    picture->layer().setCornerRadius(5);
    picture->layer().setMasksToBounds(true);
    UIImageViewCategory::setImageWithURLStr(picture, businessItem->userThumb,
                                            BaseHelperTheme::themeImageWithImageName("person_chat"));
    card->addSubview(picture);
    const Color grey = Color::withRGB255(128, 128, 128);
    auto name = familyLabel(businessItem->userName, 14, BaseHelperTheme::currentThemeColor());
    name->setFrame(Rect(65, 5, name->frame().width(), name->frame().height()));
    auto phone = familyLabel(businessItem->phone, 12, grey);
    // Each line hangs from the measured bottom of the one above with a gap of 5. A name 17 points
    // high at y 5 ends at 22, so the phone starts at 27.
    phone->setFrame(Rect(65, name->frame().maxY() + 5, phone->frame().width(), phone->frame().height()));
    // The counts of the family's services as last read, the class list's until then.
    auto opened =
        familyLabel("已开通: " + std::to_string(counted_ ? openedCount_ : businessItem->openedCount), 12, grey);
    opened->setFrame(Rect(65, phone->frame().maxY() + 5, opened->frame().width(), opened->frame().height()));
    auto openable =
        familyLabel("可开通: " + std::to_string(counted_ ? openableCount_ : businessItem->openCount), 12, grey);
    openable->setFrame(
        Rect(opened->frame().maxX() + 15, opened->frame().y(), openable->frame().width(), openable->frame().height()));
    for (const auto& label : {name, phone, opened, openable}) card->addSubview(label);
    return header;
}

// ---- Loading ----------------------------------------------------------------------------------

void NewBusinessListViewController::getBusinessData() {
    auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
    // userId is set before the modes part because gotoDetailBusinessWithData() passes it on
    // whichever mode loaded the list. Role type 1 acts for the chosen member, with an empty id if
    // there is none; other roles act for themselves, and a missing role gives "0".
    if (role && role->roleType == 1) {
        userId = businessItem ? businessItem->userId : std::string();
    } else {
        userId = std::to_string(role ? role->roleId : 0);
    }
    // A cpId asks for the services available under that id and ignores userId. Its records arrive
    // already grouped, so unlike the family's services below they need no fromProjects()
    // conversion.
    if (cpId != 0) {
        BaseHelperPrompts::showProgressHudInView(*view(), true, false);
        CPModuleData::requestAvailableBusinessListWithCpId(
            cpId, nullptr, whileShown([this](const std::vector<std::shared_ptr<BusinessDetailGroupModel>>& records) {
                BaseHelperPrompts::hideProgressHudInView(*view());
                reloadBusinessWithResult(records);
            }),
            whileShown([this](const std::string& text, int64_t code) {
                BaseHelperPrompts::hideProgressHudInView(*view());
                showProgressHudWithFailText(text, code);
            }));
        return;
    }
    BusinessMsnParams params;
    params.familyId = BusinessRecords::familyIdOf(userId);
    // A teacher's list without a member's family asks for nothing.
    if (isTeacher() && params.familyId == 0) {
        // The empty result goes through the full rebuild rather than a bare return: rows of an
        // earlier load disappear, both titles get 0 and the empty prompt comes up.
        reloadBusinessWithResult({});
        return;
    }
    CPModuleData::requestBusinessDetail(
        params, whileShown([this] { BaseHelperPrompts::showProgressHudInView(*view(), true, false); }),
        whileShown([this](const std::vector<std::shared_ptr<ProjectModel>>& records) {
            BaseHelperPrompts::hideProgressHudInView(*view());
            // An earlier load may have left a failure or empty prompt on the table. It has to go
            // before the rebuild, not after, since the rebuild may put up a new empty prompt that
            // must stay.
            TzUIViewHelper::removePromptViewInView(*table_);
            // The services as the server has them now (the data class told the
            // store what they say of an opening whose outcome was not known).
            reloadBusinessWithResult(BusinessRecords::fromProjects(records));
        }),
        whileShown([this](const std::string& text, int64_t code) {
            BaseHelperPrompts::hideProgressHudInView(*view());
            showProgressHudWithFailText(text, code);
            // The full failure prompt is only for a list with nothing to show. If stored services
            // or an earlier answer have filled either group, they stay usable and the failure text
            // alone reports the error.
            if (openedBusinessData->subBusinessDetailModels.empty() &&
                unOpenedBusinessData->subBusinessDetailModels.empty())
                showFailure(code);
        }),
        // The services kept from the family's last answer show at once; the fresh answer replaces them.
        whileShown([this](const std::vector<std::shared_ptr<ProjectModel>>& stored) {
            reloadBusinessWithResult(BusinessRecords::fromProjects(stored));
        }));
}

void NewBusinessListViewController::showFailure(int64_t code) {
    // The retry button runs getBusinessData() from its start, so role, mode and family are worked
    // out again rather than repeated from the failed request.
    auto retry = whileShown([this](platform::ui::Button& button) {
        button.addAction(platform::ui::TouchUpInside, weakly(&NewBusinessListViewController::getBusinessData));
    });
    if (code == -99) {
        QuvUIDataPromptHelper::NoNetworkInView(*table_, retry);
    } else {
        QuvUIDataPromptHelper::DataErrorInView(*table_, retry);
    }
}

void NewBusinessListViewController::showEmptyPrompt() {
    QuvUIDataPromptHelper::showPromptViewInView(*table_,
                                                Rect(0, 40, screenSize.width, familyApplicationFrameHeight() - 44 - 49),
                                                kEmptyNewIcon, kEmptyIcon, "", nullptr);
}

// The one place where the groups change after they are made. It splits each group into an opened
// and an openable part: a group of three members with one opened gives a copy with one member
// under Opened and a copy with two under Openable, adding 1 and 2 to the counts. The titles thus
// count services, not rows.
void NewBusinessListViewController::reloadBusinessWithResult(
    const std::vector<std::shared_ptr<BusinessDetailGroupModel>>& result) {
    auto& opened = openedBusinessData->subBusinessDetailModels;
    auto& openable = unOpenedBusinessData->subBusinessDetailModels;
    // Each result replaces the list instead of adding to it. The stored services and the fresh
    // answer can both arrive for one request, and without clearing every service would show and
    // count twice.
    opened.clear();
    openable.clear();
    openedCount_ = 0;
    openableCount_ = 0;
    for (const auto& entry : result) {
        if (!entry) continue;
        // A service that belongs to no group and has no members is a row of its own, placed by its
        // own status. An entry without members that names a group goes on to the split below,
        // where both copies stay empty and no row results.
        if (entry->belongTo == "0" && entry->subBusinessDetailModels.empty()) {
            (entry->status ? opened : openable).push_back(entry);
            ++(entry->status ? openedCount_ : openableCount_);
            continue;
        }
        // The split fills copies so that the received entry keeps its full member list. The
        // members themselves are shared pointers, so the copies and the entry refer to the same
        // member objects.
        auto openedCopy = BusinessRecords::copyWithoutMembers(*entry);
        auto openableCopy = BusinessRecords::copyWithoutMembers(*entry);
        for (const auto& member : entry->subBusinessDetailModels) {
            if (!member) continue;
            (member->status ? openedCopy : openableCopy)->subBusinessDetailModels.push_back(member);
            ++(member->status ? openedCount_ : openableCount_);
        }
        // A copy without members is dropped, so a group whose members are all opened has no row
        // under Openable, and the other way round.
        if (!openedCopy->subBusinessDetailModels.empty()) opened.push_back(openedCopy);
        if (!openableCopy->subBusinessDetailModels.empty()) openable.push_back(openableCopy);
    }
    // Zero is a valid count, so a separate flag tells the member header that the counts have been
    // read. Without it a family with no opened service would keep showing the number that came
    // with the member.
    counted_ = true;
    // The names are set before reloadData(), because viewForHeaderInSection() reads them when it
    // builds the headers.
    openedBusinessData->name = BusinessRecords::filled(kOpenedTitle, {std::to_string(openedCount_)});
    unOpenedBusinessData->name = BusinessRecords::filled(kOpenableTitle, {std::to_string(openableCount_)});
    if (openable.empty()) showEmptyPrompt();
    table_->reloadData();
}

// ---- The table --------------------------------------------------------------------------------

const std::vector<std::shared_ptr<BusinessDetailGroupModel>>& NewBusinessListViewController::entriesOf(
    long section) const {
    // The method returns a reference, so the empty list must outlive the call. The other
    // references point into the live groups and hold only until the next rebuild changes them.
    static const std::vector<std::shared_ptr<BusinessDetailGroupModel>> kNone;
    if (section < 0 || static_cast<size_t>(section) >= businessDataSource.size()) return kNone;
    switch (businessDataSource[static_cast<size_t>(section)]) {
        case Section::Opened:
            return openedBusinessData->subBusinessDetailModels;
        case Section::Openable:
            return unOpenedBusinessData->subBusinessDetailModels;
        case Section::Member:
        default:
            return kNone;
    }
}

// Returns nullptr for a row outside the current list, for example a path taken before a rebuild
// made the list shorter. Callers have to check the result.
std::shared_ptr<BusinessDetailGroupModel> NewBusinessListViewController::entryAt(const IndexPath& row) const {
    const auto& entries = entriesOf(row.section);
    if (row.row < 0 || static_cast<size_t>(row.row) >= entries.size()) return nullptr;
    return entries[static_cast<size_t>(row.row)];
}

long NewBusinessListViewController::numberOfSectionsInTableView(platform::ui::ExpandableTableView&) {
    return static_cast<long>(businessDataSource.size());
}

long NewBusinessListViewController::numberOfRowsInSection(platform::ui::ExpandableTableView&, long section) {
    return static_cast<long>(entriesOf(section).size());
}

long NewBusinessListViewController::numberOfSubRowsAtIndexPath(platform::ui::ExpandableTableView&,
                                                               const IndexPath& row) {
    auto entry = entryAt(row);
    return entry ? static_cast<long>(entry->subBusinessDetailModels.size()) : 0;
}

std::shared_ptr<platform::ui::TableViewCell> NewBusinessListViewController::cellForRowAtIndexPath(
    platform::ui::ExpandableTableView& table, const IndexPath& row) {
    auto entry = entryAt(row);
    const bool opened = entry && entry->status;
    // Opened and not opened cells are created with different kinds, so each has its own reuse
    // identifier. With a shared one, a dequeued cell could have the wrong kind for its service. A
    // missing entry is drawn as not opened.
    const char* identifier = opened ? kOpenedCell : kNotOpenedCell;
    auto cell = std::dynamic_pointer_cast<BusinessDetailCell>(table.dequeueReusableCellWithIdentifier(identifier));
    if (!cell) {
        cell = BusinessDetailCell::make(
            identifier, opened ? BusinessDetailCell::kOpened : BusinessDetailCell::kNotOpened, 0, kRowHeight);
        cell->delegate = asDelegate<OpenBusinessCellDelegate>();
        // Done once at creation, as a reused cell has already lost its line. Cells of sub rows
        // keep theirs.
        cell->lineView()->removeFromSuperview();
    }
    // Set on every pass, not only at creation: a cell last used for a group may now show a single
    // service, which has nothing to expand.
    cell->setExpandable(entry && !entry->subBusinessDetailModels.empty());
    cell->updateOpenBusinessData(entry);
    markUnknownOpening(*cell, entry.get());
    return cell;
}

std::shared_ptr<platform::ui::TableViewCell> NewBusinessListViewController::cellForSubRowAtIndexPath(
    platform::ui::ExpandableTableView& table, const platform::ui::ExpandableIndexPath& path) {
    auto parent = entryAt(path.rowPath());
    std::shared_ptr<BusinessDetailGroupModel> member;
    // Sub rows count from 1, as 0 stands for the row itself. In a group of three members, sub rows
    // 1 to 3 map to members 0 to 2, and 0 or 4 leaves member null.
    if (parent && path.subRow >= 1 && static_cast<size_t>(path.subRow) <= parent->subBusinessDetailModels.size())
        member = parent->subBusinessDetailModels[static_cast<size_t>(path.subRow - 1)];
    // The member's own state decides how it is drawn, not its group's.
    const bool opened = member && member->status;
    const char* identifier = opened ? kOpenedSubCell : kNotOpenedSubCell;
    auto cell = std::dynamic_pointer_cast<BusinessDetailCell>(table.dequeueReusableCellWithIdentifier(identifier));
    if (!cell) {
        cell = BusinessDetailCell::make(
            identifier, opened ? BusinessDetailCell::kOpened : BusinessDetailCell::kNotOpened, 15, kRowHeight);
        cell->delegate = asDelegate<OpenBusinessCellDelegate>();
        cell->setBackgroundColor(Color::withRGBA(0.945, 0.961, 0.980));
    }
    cell->setExpandable(false);
    cell->updateOpenBusinessData(member);
    markUnknownOpening(*cell, member.get());
    return cell;
}

// The last section is 34 high and the ones before it 44, the member section always 80: a teacher's
// full list gets 80, 44 and 34. The title strip takes 33, which leaves 11 points of background
// between sections and 1 under the last.
double NewBusinessListViewController::heightForHeaderInSection(platform::ui::ExpandableTableView&, long section) {
    if (section >= 0 && static_cast<size_t>(section) < businessDataSource.size() &&
        businessDataSource[static_cast<size_t>(section)] == Section::Member)
        return 80;
    return static_cast<size_t>(section) + 1 == businessDataSource.size() ? 34 : 44;
}

std::shared_ptr<View> NewBusinessListViewController::viewForHeaderInSection(platform::ui::ExpandableTableView& table,
                                                                            long section) {
    if (section < 0 || static_cast<size_t>(section) >= businessDataSource.size()) return nullptr;
    const Section kind = businessDataSource[static_cast<size_t>(section)];
    if (kind == Section::Member) return createPersonInfoView();
    const double height = heightForHeaderInSection(table, section);
    auto header = View::make<View>(Rect(0, 0, screenSize.width, height));
    header->setBackgroundColor(kFamilyHeaderBackground);
    auto title = View::make<TzUILabel>(Rect(0, 0, screenSize.width, 33), platform::ui::EdgeInsets{0, 15, 0, 15});
    title->setBackgroundColor(Color::white());
    title->setFont(Font::boldSystem(14));
    title->setText(kind == Section::Opened ? openedBusinessData->name : unOpenedBusinessData->name);
    header->addSubview(title);
    return header;
}

void NewBusinessListViewController::didSelectRowAtIndexPath(platform::ui::ExpandableTableView& table,
                                                            const IndexPath& row) {
    auto entry = entryAt(row);
    if (!entry) return;
    // Sub row 0 addresses the row's own cell. The lookup can give nothing, so the text change is
    // skipped then, while the tap itself still goes on.
    if (auto cell = std::dynamic_pointer_cast<BusinessDetailCell>(
            table.cellForExpandableIndexPath(platform::ui::ExpandableIndexPath::forSubRow(0, row.row, row.section))))
        cell->setGroupExpandText();
    // A group has no detail of its own; its members open theirs through
    // didSelectSubRowAtIndexPath().
    if (!entry->isGroupBusiness) gotoDetailBusinessWithData(entry);
}

void NewBusinessListViewController::didSelectSubRowAtIndexPath(platform::ui::ExpandableTableView&,
                                                               const platform::ui::ExpandableIndexPath& path) {
    auto parent = entryAt(path.rowPath());
    // The members of a package do not open a detail by themselves, so a tap on one does nothing.
    if (!parent || parent->isPackage) return;
    if (path.subRow < 1 || static_cast<size_t>(path.subRow) > parent->subBusinessDetailModels.size()) return;
    gotoDetailBusinessWithData(parent->subBusinessDetailModels[static_cast<size_t>(path.subRow - 1)]);
}

// Runs each time a row or sub row is drawn, since a reused cell was last marked for another
// service. An opened service has no opening left to wait for and so passes no key; otherwise the
// key comes from the service and the member, if there is one.
void NewBusinessListViewController::markUnknownOpening(BusinessDetailCell& cell, const BusinessDetailModel* record) {
    if (!cell.openButton()) return;
    const bool opened = record && record->status;
    UnknownOutcomeMark::apply(*cell.openButton(), opened ? "" : openingKeyOf(record, businessItem.get()));
}

// ---- Taps -------------------------------------------------------------------------------------

void NewBusinessListViewController::gotoDetailBusinessWithData(const std::shared_ptr<BusinessDetailModel>& record) {
    if (!record) return;
    auto detail = std::make_shared<BusinessDetailViewController>();
    // The user and member are handed over before the record is loaded and the screen pushed, so
    // both steps find them in place. Without a navigation controller nothing is pushed and the new
    // screen is released on return.
    detail->userId = userId;
    detail->businessItem = businessItem;
    detail->loadBusinessDetailData(record);
    if (auto* nav = navigationController()) nav->pushViewController(detail, true);
}

void NewBusinessListViewController::didSelectOpenButtonWithData(const std::shared_ptr<BusinessDetailModel>& record) {
    // A service without a code is ignored here, before either way of opening starts.
    if (!record || record->businessCode.empty()) return;
    if (isTeacher()) {
        // No assisted opening without a member's family.
        if (businessItem) openBusinessWithBusinessDetailModel(record, businessItem);
        return;
    }
    // Every list that isTeacher() does not count as a teacher's comes here, including one opened
    // with a cpId by role type 1.
    BusinessOpening::open(*this, BusinessOpeningLook::current().fromList, record);
}

// ---- Process-wide events ------------------------------------------------------------------------

void NewBusinessListViewController::registerNotify() {
    auto center = platform::NotificationCenter::defaultCenter();
    const std::pair<const char*, void (NewBusinessListViewController::*)(const platform::Notification&)> events[] = {
        {notification::kLogin, &NewBusinessListViewController::loginSuccess},
        {notification::kLogout, &NewBusinessListViewController::logoutSuccess},
    };
    for (const auto& [name, handler] : events) {
        // Removing first makes the method repeatable: a second call replaces the registration
        // instead of adding one, which would load the list twice on a single login.
        center->removeObserver(this, name);
        center->addObserver(this, name, weakly(handler));
    }
    for (const char* name : {notification::kUserInfoModified, "cn.nerbo.quv.newQuestionnaires"}) {
        if (std::string(name) != notification::kUserInfoModified && !BusinessOpeningLook::current().questionnaireEvent)
            continue;
        center->removeObserver(this, name);
        center->addObserver(this, name, [](const platform::Notification&) {});
    }
}

void NewBusinessListViewController::loginSuccess(const platform::Notification& notification) {
    // The base class handles the login first; the list then loads for whichever role is current
    // after that.
    BaseLogicViewController::loginSuccess(notification);
    getBusinessData();
}

void NewBusinessListViewController::logoutSuccess(const platform::Notification&) {
    // Loads again instead of keeping the previous user's rows. If no role is current any more,
    // userId becomes "0".
    getBusinessData();
}

}  // namespace quv
