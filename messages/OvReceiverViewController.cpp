/*
 * Lets the user pick parents and teachers from groups and hands the choice to a delegate. Two maps
 * hold the choice, selectPersonsDic_ by person id and selectGroupsDic_ by group id; rows, group
 * buttons and the count are drawn from the person map, so a choice outlives a change of tab or a
 * search. sectionDataSource_ lists the groups of the tab on show; while searching_ is set, the
 * table shows searchGroup_ as its one section instead. createFields has to run before createViews
 * and createEvents, which use its views, and loadData before the first load of contacts.
 */
#include "messages/OvReceiverViewController.h"

#include <set>

#include "contacts/ContactModels.h"
#include "contacts/ContactModuleData.h"
#include "contacts/ContactView.h"
#include "contacts/PersonLetters.h"
#include "core-session/QuvGlobal.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperShortTexts.h"
#include "helpers/BaseHelperText.h"
#include "helpers/BaseHelperTheme.h"
#include "messages/ChatLayout.h"
#include "messages/MsgModuleData.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TableViewCell.h"
#include "shell/RouteHelper.h"
#include "shell/base/ScreenClass.h"
#include "utilities/NSStringCategory.h"
#include "views/input/TzUILabel.h"

namespace quv {

namespace ui = platform::ui;
using ui::Color;
using ui::Rect;

QUV_REGISTER_SCREEN(OvReceiverViewController)

namespace {

const Color kReceiverHeaderBackground = Color::withRGBA(0.937, 0.937, 0.929);
const Color kReceiverRowBackground = Color::withRGBA(0.965, 0.961, 0.956);

// The theme pictures of the picker (the bundle "Contacts" resolves as any theme picture).
std::shared_ptr<ui::Image> receiverMark(bool selected) {
    if (selected)
        return BaseHelperTheme::imageFromBundle(std::string("Contacts"), OvReceiverViewController::kSelectedMark);
    return BaseHelperTheme::imageFromBundle(std::string("Contacts"), OvReceiverViewController::kUnselectedMark);
}
// Serves the selected state of a group's button, so false still means that someone in the group is
// chosen and gives the half mark. With no one chosen the button is in its normal state.
std::shared_ptr<ui::Image> receiverGroupMark(bool whole) {
    if (whole)
        return BaseHelperTheme::imageFromBundle(std::string("Contacts"), OvReceiverViewController::kSelectedMark);
    return BaseHelperTheme::imageFromBundle(std::string("Contacts"), OvReceiverViewController::kHalfMark);
}
std::shared_ptr<ui::Image> receiverExpandImage(bool open) {
    if (open) return BaseHelperTheme::imageFromBundle(std::string("Contacts"), OvReceiverViewController::kOpenImage);
    return BaseHelperTheme::imageFromBundle(std::string("Contacts"), OvReceiverViewController::kClosedImage);
}

}  // namespace

// The picker with the opener as its delegate and the opener's earlier choice, pushed.
class RouterForOvReceiverViewController : public BaseRoute {
public:
    void navigationToViewControllerAction() override {
        auto target = std::make_shared<OvReceiverViewController>();
        // The delegate may come as a weak or as a shared pointer, and each form is looked up by
        // its own type. Absent parameters leave the picker's fields as they are.
        if (const auto* weak = route::valueOf<std::weak_ptr<AddressBookViewControllerDelegate>>(parameters, "delegate"))
            target->delegate = *weak;
        if (const auto* strong =
                route::valueOf<std::shared_ptr<AddressBookViewControllerDelegate>>(parameters, "delegate"))
            target->delegate = *strong;
        if (const auto* persons = route::valueOf<OvReceiverViewController::PersonList>(parameters, "personModelArray"))
            target->personsArray = *persons;
        if (const auto* groups = route::valueOf<OvReceiverViewController::GroupList>(parameters, "groupArray"))
            target->groupsArray = *groups;
        target->isFilterSmsUser = route::boolean(parameters, "isFilterSmsUser");
        pushTarget(target);
    }
};

QUV_REGISTER_ROUTE(RouterForOvReceiverViewController)

std::string OvReceiverViewController::keyOf(const PersonModel& person) {
    // The id alone makes the key, so a person who belongs to several groups is one entry in the
    // map and counts once.
    return std::to_string(person.personId);
}

// ---- Screen ----

void OvReceiverViewController::loadData() {
    parentsGroupsArray_.clear();
    teacherGroupsArray_.clear();
    searchGroup_ = std::make_shared<GroupInfo>();
    searchGroup_->isOpen = true;
    contactType_ = kParents;
    isSelectedAllParents_ = false;
    isSelectedAllTeacher_ = false;
}

void OvReceiverViewController::createFields() {
    const double w = ChatLayout::screenWidth();
    const double screenHeight = ui::Screen::main().bounds.height();
    pageSelectView_ = ui::View::make<QuvPageSelectView>(Rect(0, 0, view()->frame().width(), kTabHeight));
    searchBar_ = ui::View::make<ui::SearchBar>(Rect(0, kTabHeight, w, ui::SearchBar::kHeight));
    countBar_ = ui::View::make<TzUILabel>(
        Rect(0, ChatLayout::applicationFrameHeight() - 44 - kCountBarHeight, w, kCountBarHeight),
        ui::EdgeInsets{0, 13, 0, 10});
    // The table starts below the tabs and the search bar, and its height leaves out
    // kCountBarHeight so that the count bar does not cover the last rows.
    const double tableTop = kTabHeight + ui::SearchBar::kHeight;
    tableView = ui::View::make<ui::TableView>(Rect(0, tableTop, w, screenHeight - 64 - tableTop - kCountBarHeight),
                                              ui::TableViewStyle::Plain);
    indexNavigator_ = ui::View::make<IndexNavigatorView>(
        Rect(view()->frame().width() - 15, tableTop, 15, view()->frame().height() - 44 - 64 - kTabHeight));
}

void OvReceiverViewController::createViews() {
    setTitle(kTitle);
    pageSelectView_->setBackgroundColor(Color::white());
    pageSelectView_->setTitleFont(ui::Font::system(14));
    pageSelectView_->setSelectedTitleColor(BaseHelperTheme::currentThemeColor());
    pageSelectView_->setIndicatorColor(BaseHelperTheme::currentThemeColor());
    pageSelectView_->setNormalTitleColor(Color::black());
    pageSelectView_->setTitlesArray({"家长", "老师"});
    view()->addSubview(pageSelectView_);
    searchBar_->setPlaceholder(kSearchPlaceholder);
    view()->addSubview(searchBar_);
    countBar_->setFont(ui::Font::system(15));
    countBar_->setBackgroundColor(Color::withWhite(0.698));
    tableView->setBackgroundColor(Color::clear());
    BaseHelperText::setExtraCellLineHidden(*tableView);
    view()->addSubview(tableView);
    view()->addSubview(countBar_);
    indexNavigator_->setIndexTitleArr({"a", "z"});
    indexNavigator_->setHidden(true);
    view()->addSubview(indexNavigator_);
}

void OvReceiverViewController::createEvents() {
    pageSelectView_->delegate = asDelegate<QuvPageSelectViewDelegate>();
    searchBar_->delegate = asDelegate<ui::SearchBarDelegate>();
    tableView->setDataSource(asDelegate<ui::TableViewDataSource>());
    tableView->setDelegate(asDelegate<ui::TableViewDelegate>());
    indexNavigator_->delegate = asDelegate<IndexNavigatorViewDelegate>();
    confirmButton_ = navItemIsLeft(false, std::string(kConfirmTitle), whileShown([this] {
                                       // The earlier choice is not in place yet: nothing to confirm.
                                       if (!choiceReady_) return;
                                       // With no one chosen the screen stays open and shows a
                                       // hint, so this button does not hand an empty choice to the
                                       // delegate.
                                       if (selectPersonsDic_.empty()) {
                                           showProgressHudWithText(kNothingChosenText);
                                           return;
                                       }
                                       confirmSelectedPersonsCallback();
                                   }));
    // Comes last because install is called directly when no one is signed in, and it needs the
    // table and the other views.
    handleContactData();
}

// ---- Loading ----

void OvReceiverViewController::handleContactData() {
    BaseHelperPrompts::showProgressHudInView(*view(), true, false);
    // Holds the confirm button back until install has filled the maps; before that, the opener's
    // earlier choice would be lacking from the result.
    choiceReady_ = false;
    const bool signedIn = needLoginFunctionWithAction([] {});
    // The tab can change while the request runs, so the answer is tied to the tab it was asked
    // for. A late answer for another tab still installs the earlier choice, but its groups are
    // dropped.
    const int64_t kind = contactType_;
    auto install = whileShown([this, kind, signedIn](const GroupList& loaded) {
        // The earlier choice as maps, installed with the groups.
        selectPersonsDic_.clear();
        selectGroupsDic_.clear();
        for (const auto& group : groupsArray) {
            if (!group) continue;
            // A group from the opener is entered as wholly chosen, and its persons are entered one
            // by one too, because rows and count look at the person map.
            selectGroupsDic_[group->groupId] = group;
            for (const auto& person : group->persons) {
                if (person) selectPersonsDic_[keyOf(*person)] = person;
            }
        }
        for (const auto& person : personsArray) {
            if (person) selectPersonsDic_[keyOf(*person)] = person;
        }
        choiceReady_ = true;
        if (signedIn && kind == contactType_) {
            (kind == kParents ? parentsGroupsArray_ : teacherGroupsArray_) = loaded;
            // Needs the maps filled above, since it works out from them which groups are wholly
            // chosen.
            initSectionDataSourceWithGoupInfos(loaded);
        }
        configUI();
        tableView->reloadData();
        setShowPersonCount();
        BaseHelperPrompts::hideProgressHudInView(*view());
    });
    if (signedIn && (kind == kParents || kind == kTeachers)) {
        MsgModuleData::requestReceiverGroups(kind == kParents, isFilterSmsUser, install);
    } else {
        // The empty list still goes through install, which makes the choice ready, shows the count
        // and takes the progress view away.
        install(GroupList{});
    }
}

void OvReceiverViewController::getContacts(int64_t kind) {
    // A change of tab gets its groups as a return value, without the callback of the first load.
    // The maps are left alone, so what was chosen in the other tab stays.
    if (kind != kParents && kind != kTeachers) return;
    auto groups = MsgModuleData::receiverGroups(kind == kParents, isFilterSmsUser);
    (kind == kParents ? parentsGroupsArray_ : teacherGroupsArray_) = groups;
    initSectionDataSourceWithGoupInfos(groups);
}

void OvReceiverViewController::initSectionDataSourceWithGoupInfos(const GroupList& groups) {
    // The copy shares its group objects with the tab's own array, so a change of isOpen shows in
    // both. No entry may be null, as the loops over this list read the groups without a test.
    sectionDataSource_ = groups;
    for (const auto& group : sectionDataSource_) group->isSelected = hasSelectedAllPersonInGroup(*group);
    setSelectAllButtonSelectStatus();
    // The results on show were collected from the list before, so they are collected again;
    // searchContactsData reloads the table itself.
    if (searching_) {
        searchContactsData(NSStringCategory::trimWithSpace(searchBar_->text()));
    } else {
        tableView->reloadData();
    }
}

void OvReceiverViewController::configUI() {
    if (!selectAllHeader_) {
        selectAllHeader_ = ui::View::make<ui::View>(Rect(0, 0, ChatLayout::screenWidth(), kHeaderHeight));
        selectAllHeader_->setBackgroundColor(kReceiverHeaderBackground);
        selectAllHeader_->layer().setBorderWidth(0.5);
        selectAllHeader_->layer().setBorderColor(Color::withWhite(0.77));
        selectAllButton_ = ui::View::make<ui::Button>(Rect(0, 0, 40, 40));
        selectAllButton_->setImageEdgeInsets({10, 10, 10, 10});
        selectAllButton_->setTag(kSelectAllTag);
        selectAllButton_->setImage(receiverMark(false), ui::StateNormal);
        selectAllButton_->setImage(receiverMark(true), ui::StateSelected);
        selectAllButton_->addAction(ui::TouchUpInside, whileShown([this](ui::Control&) { selectAllButtonAction(); }));
        selectAllHeader_->addSubview(selectAllButton_);
        auto label = ui::View::make<ui::Label>(Rect(35, 0, selectAllHeader_->frame().width(), 40));
        label->setFont(ui::Font::system(15));
        label->setTextColor(Color::withWhite(0.39));
        label->setText(kSelectAllTitle);
        selectAllHeader_->addSubview(label);
        tableView->setTableHeaderView(selectAllHeader_);
        // On the first load initSectionDataSourceWithGoupInfos has asked for this before the
        // button existed, which had no effect, so the state is set here.
        setSelectAllButtonSelectStatus();
    }
    indexNavigator_->setIndexTitleArr({"a", "z"});
}

// ---- Sections and rows ----

bool OvReceiverViewController::isDiscussOrPublicSecion(const GroupInfo& group) {
    // Groups of these two types list their persons whether open or not, so expandButtonAction
    // passes them by when it closes the other groups.
    return group.type == 21 || group.type == 22;
}

std::shared_ptr<GroupInfo> OvReceiverViewController::groupOfSection(long section) const {
    // Turns a section number into a group in both modes. A search has section 0 alone, and a
    // number out of range gives null, which the callers test.
    if (searching_) return section == 0 ? searchGroup_ : nullptr;
    if (section < 0 || section >= static_cast<long>(sectionDataSource_.size())) return nullptr;
    return sectionDataSource_[static_cast<size_t>(section)];
}

long OvReceiverViewController::numberOfSectionsInTableView(ui::TableView&) {
    return searching_ ? 1 : static_cast<long>(sectionDataSource_.size());
}

long OvReceiverViewController::numberOfRowsInSection(ui::TableView&, long section) {
    auto group = groupOfSection(section);
    if (!group) return 0;
    if (searching_) return static_cast<long>(group->persons.size());
    if (isDiscussOrPublicSecion(*group)) return static_cast<long>(group->persons.size());
    if (!group->isOpen) return 0;
    // Asking for the rows also records the open section, in which selectedIndex later scrolls.
    // With several open groups, the one asked for last stays.
    previousOpenSectionIndex_ = section;
    return static_cast<long>(group->persons.size());
}

std::shared_ptr<ui::TableViewCell> OvReceiverViewController::cellForRowAtIndexPath(ui::TableView& table,
                                                                                   const ui::IndexPath& path) {
    auto cell = table.dequeueReusableCellWithIdentifier(kCellIdentifier);
    // The ContactView is added when a cell is new. A reused cell has one already, found below by
    // its tag; adding another would stack them.
    if (!cell) {
        cell = ui::View::make<ui::TableViewCell>(ui::TableViewCellStyle::Default, kCellIdentifier);
        cell->setBackgroundColor(kReceiverRowBackground);
        auto row = ui::View::make<ContactView>(Rect(0, 0, table.frame().width(), kRowHeight));
        row->setTag(kContactViewTag);
        cell->contentView()->addSubview(row);
    }
    auto group = groupOfSection(path.section);
    if (!group || path.row < 0 || path.row >= static_cast<long>(group->persons.size())) return cell;
    const auto& person = group->persons[static_cast<size_t>(path.row)];
    auto row = std::dynamic_pointer_cast<ContactView>(cell->contentView()->viewWithTag(kContactViewTag));
    if (!row || !person) return cell;
    row->setContactPerson(person);
    for (const auto& button : {row->inviteBtn(), row->statusButton(), row->smsButton(), row->iMButton()}) {
        if (button) button->setHidden(true);
    }
    cell->setAccessoryView(nullptr);
    if (auto extra = cell->contentView()->viewWithTag(1002)) extra->setHidden(true);
    auto status = row->statusImageView();
    status->setHidden(false);
    status->setFrame(Rect(10, 15, 20, 20));
    // Each part is placed from the one before: the mark ends at 30, the head picture runs from 40
    // to 80 and the name starts at 85.
    row->headImageView()->setFrame(Rect(status->frame().maxX() + 10, 8, 40, 40));
    const double x = row->headImageView()->frame().maxX() + 5;
    const bool signed_ = !row->signLabel()->text().empty();
    row->nameLabel()->setFrame(Rect(x, signed_ ? 2 : (row->frame().height() - 30) / 2, 220, 30));
    row->signLabel()->setFrame(Rect(x, 30, 220, 25));
    row->setNameLabelFontWithSystemFont();
    auto found = selectPersonsDic_.find(keyOf(*person));
    // The opener's earlier choice can hold another object with the same id. It gives way to the
    // loaded one, so the person confirmed is the one shown in the row.
    if (found != selectPersonsDic_.end()) found->second = person;
    status->setImage(receiverMark(found != selectPersonsDic_.end()));
    // The index belongs to the open group, so drawing one of its rows is what brings it back after
    // a change of tab or a cancelled search.
    if (!searching_ && group->isOpen) {
        indexNavigator_->setHidden(false);
        refreshIndexNavigatorTitle(path.section);
    }
    return cell;
}

std::shared_ptr<ui::View> OvReceiverViewController::viewForHeaderInSection(ui::TableView&, long section) {
    const double w = ChatLayout::screenWidth();
    auto header = ui::View::make<ui::View>(Rect(0, 0, w, 30));
    header->setBackgroundColor(kReceiverHeaderBackground);
    header->layer().setBorderWidth(0.5);
    header->layer().setBorderColor(Color::withWhite(0.77));
    auto group = groupOfSection(section);
    if (!group) return header;
    auto expand = ui::View::make<ui::Button>(Rect(0, 10, 40, 20));
    // The tags carry the section to the actions: the name button has the bare number, the arrow
    // and the choice button add a base of their own. A section number that reached a base would
    // make the tags ambiguous.
    expand->setTag(section + kExpandTagBase);
    expand->setImageEdgeInsets({5, 15, 5, 15});
    expand->setImage(receiverExpandImage(false), ui::StateNormal);
    expand->setImage(receiverExpandImage(true), ui::StateSelected);
    expand->setSelected(group->isOpen);
    // At a width of 320 the name starts at 40 and is 240 wide. When a choice button is added, the
    // name moves to 35 and the arrow goes behind it, to 275.
    auto name = ui::View::make<ui::Button>(Rect(expand->frame().maxX(), 0, w - 40 - expand->frame().maxX(), 40));
    name->setTag(section);
    name->setTitle(group->name.value_or(""));
    name->titleLabel()->setFont(ui::Font::system(15));
    name->setTitleColor(Color::withWhite(0.39));
    name->setContentHorizontalAlignment(ui::ContentHorizontalAlignment::Left);
    name->setTitleEdgeInsets({0, 10, 0, 10});
    name->setBackgroundColor(Color::clear());
    if (!searching_) {
        for (const auto& button : {expand, name}) {
            button->addAction(ui::TouchUpInside, whileShown([this](ui::Control& sender) {
                                  if (auto* pressed = dynamic_cast<ui::Button*>(&sender)) expandButtonAction(*pressed);
                              }));
        }
    }
    // Type 21 gets no choice button, so its arrow stays at the left and the header offers no way
    // to choose the group.
    if (group->type != 21) {
        auto choice = ui::View::make<ui::Button>(Rect(0, 0, 40, 40));
        choice->setTag(section + kGroupTagBase);
        choice->setImageEdgeInsets({10, 10, 10, 10});
        // The search section has the number 0, which selectGroupALLPersonsAction would take for
        // the first group of the tab, so the button is hidden.
        choice->setHidden(searching_);
        // One chosen person puts the button in its selected state; the picture of that state then
        // tells a whole group from a part of one.
        const bool some = hasSelectedMoreThanOnePersonInGroup(*group);
        choice->setImage(receiverMark(false), ui::StateNormal);
        choice->setImage(receiverGroupMark(hasSelectedAllPersonInGroup(*group)), ui::StateSelected);
        choice->setSelected(some);
        choice->addAction(ui::TouchUpInside, whileShown([this](ui::Control& sender) {
                              if (auto* pressed = dynamic_cast<ui::Button*>(&sender))
                                  selectGroupALLPersonsAction(*pressed);
                          }));
        header->addSubview(choice);
        Rect nameFrame = name->frame();
        nameFrame.origin.x = choice->frame().maxX() - 5;
        name->setFrame(nameFrame);
        expand->setFrame(Rect(nameFrame.maxX(), 10, 40, 20));
    }
    header->addSubview(name);
    header->addSubview(expand);
    auto count = ui::View::make<ui::Label>(Rect(0, 0, 60, 40));
    count->setFont(ui::Font::system(14));
    count->setTextColor(Color::withRGBA(0.447, 0.443, 0.443));
    count->setBackgroundColor(Color::clear());
    count->setText("(" + std::to_string(group->persons.size()) + ")");
    // Measured so that the text ends 35 short of the right edge: at a width of 320, a text of 30 x
    // 20 goes to x = 255, y = 10.
    const auto size = count->sizeThatFits({200, 40});
    count->setFrame(Rect(w - 35 - size.width, (40 - size.height) / 2, size.width, size.height));
    header->addSubview(count);
    return header;
}

std::shared_ptr<ui::Button> OvReceiverViewController::headerButton(long section, HeaderButton which) {
    auto header = tableView->headerViewForSection(section);
    // Callers have to expect null; a header built later gets the right state from
    // viewForHeaderInSection.
    if (!header) return nullptr;
    const int64_t tag = which == HeaderButton::Expand   ? section + kExpandTagBase
                        : which == HeaderButton::Choice ? section + kGroupTagBase
                                                        : section;
    for (const auto& sub : header->subviews()) {
        auto button = std::dynamic_pointer_cast<ui::Button>(sub);
        if (button && button->tag() == tag) return button;
    }
    return nullptr;
}

// ---- Opening groups ----

void OvReceiverViewController::expandButtonAction(ui::Button& button) {
    long section = button.tag();
    // The arrow and the name share this action. A tag of at least kExpandTagBase comes from the
    // arrow and loses the base; a smaller one is the section already.
    if (section > kExpandTagBase - 1) section -= kExpandTagBase;
    if (searching_ || section < 0 || section >= static_cast<long>(sectionDataSource_.size())) return;
    auto group = sectionDataSource_[static_cast<size_t>(section)];
    // Copied first, because the table asks for its row counts during the update, and
    // numberOfRowsInSection then changes the field.
    const long previous = previousOpenSectionIndex_;
    const auto grow = section < previous ? ui::TableViewRowAnimation::Bottom : ui::TableViewRowAnimation::Top;
    const auto shrink = section < previous ? ui::TableViewRowAnimation::Top : ui::TableViewRowAnimation::Bottom;
    auto rowsOf = [](long s, size_t count) {
        std::vector<ui::IndexPath> rows;
        for (size_t r = 0; r < count; ++r) rows.push_back(ui::IndexPath::forRow(static_cast<long>(r), s));
        return rows;
    };
    // The flag changes before the table is told, since the table compares the new row counts with
    // the rows inserted and deleted. The groups closed below follow the same order.
    group->isOpen = !group->isOpen;
    if (group->isOpen) {
        ContactModuleData::refreshPersonStatusByGroupId(
            group->groupId, nullptr,
            whileShown([this, group](const std::vector<std::shared_ptr<ContactOnLineModel>>& states) {
                // The states arrive later and are matched by id; a person without one keeps the
                // last known state. The captured group stays alive even if the tab has changed
                // meanwhile.
                for (const auto& person : group->persons) {
                    for (const auto& state : states) {
                        if (person && state && person->personId == state->userId) {
                            person->isLogin = state->status;
                            break;
                        }
                    }
                }
                tableView->reloadData();
            }),
            nullptr);
        // Closing the other groups and opening this one form a single update, so the counts have
        // to agree at its end and not after each step.
        tableView->beginUpdates();
        for (long other = 0; other < static_cast<long>(sectionDataSource_.size()); ++other) {
            auto each = sectionDataSource_[static_cast<size_t>(other)];
            if (other == section || !each->isOpen || isDiscussOrPublicSecion(*each)) continue;
            each->isOpen = false;
            tableView->deleteRowsAtIndexPaths(rowsOf(other, each->persons.size()), shrink);
        }
        tableView->insertRowsAtIndexPaths(rowsOf(section, group->persons.size()), grow);
        tableView->endUpdates();
        indexNavigator_->setHidden(false);
        refreshIndexNavigatorTitle(section);
    } else {
        tableView->deleteRowsAtIndexPaths(rowsOf(section, group->persons.size()), grow);
        indexNavigator_->setHidden(true);
    }
    previousOpenSectionIndex_ = section;
    // The row updates do not rebuild the headers, so the arrows are set by hand where a header can
    // be found.
    for (long s = 0; s < static_cast<long>(sectionDataSource_.size()); ++s) {
        if (auto expand = headerButton(s, HeaderButton::Expand)) expand->setSelected(sectionDataSource_[s]->isOpen);
    }
}

// ---- Choosing ----

bool OvReceiverViewController::hasSelectedAllPersonInGroup(const GroupInfo& group) const {
    // An empty group does not count as wholly chosen, and neither does one with a null entry.
    if (group.persons.empty()) return false;
    for (const auto& person : group.persons) {
        if (!person || !selectPersonsDic_.count(keyOf(*person))) return false;
    }
    return true;
}

bool OvReceiverViewController::hasSelectedMoreThanOnePersonInGroup(const GroupInfo& group) const {
    // One chosen person is enough for true.
    for (const auto& person : group.persons) {
        if (person && selectPersonsDic_.count(keyOf(*person))) return true;
    }
    return false;
}

void OvReceiverViewController::choose(const std::shared_ptr<PersonModel>& person, bool on) {
    if (!person) return;
    if (on) {
        // An entry that exists stays as it is, and erasing a missing one does nothing, so a whole
        // group can be marked without a look at each person's state.
        selectPersonsDic_.emplace(keyOf(*person), person);
    } else {
        selectPersonsDic_.erase(keyOf(*person));
    }
}

void OvReceiverViewController::setGroupButtonSelectStatus(long section) {
    if (section < 0 || section >= static_cast<long>(sectionDataSource_.size())) return;
    const auto& group = sectionDataSource_[static_cast<size_t>(section)];
    // Worked out from the person map each time. Of 5 persons, 5 chosen give the full mark and an
    // entry in selectGroupsDic_; 2 chosen give the half mark and no entry.
    const bool all = hasSelectedAllPersonInGroup(*group);
    const bool some = hasSelectedMoreThanOnePersonInGroup(*group);
    // In a search the header on screen belongs to the results, so just the records of the group
    // change.
    if (!searching_) {
        if (auto choice = headerButton(section, HeaderButton::Choice)) {
            choice->setImage(receiverGroupMark(all), ui::StateSelected);
            choice->setSelected(some);
        }
    }
    group->isSelected = some;
    if (all) {
        selectGroupsDic_[group->groupId] = group;
    } else {
        selectGroupsDic_.erase(group->groupId);
    }
}

void OvReceiverViewController::didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) {
    table.deselectRowAtIndexPath(path, false);
    auto group = groupOfSection(path.section);
    if (!group || path.row < 0 || path.row >= static_cast<long>(group->persons.size())) return;
    const auto person = group->persons[static_cast<size_t>(path.row)];
    if (!person) return;
    const bool on = !selectPersonsDic_.count(keyOf(*person));
    choose(person, on);
    // The mark changes in place, without a reload. A row that has no cell now takes its mark from
    // the map when it is drawn.
    if (auto cell = table.cellForRowAtIndexPath(path)) {
        if (auto row = std::dynamic_pointer_cast<ContactView>(cell->contentView()->viewWithTag(kContactViewTag)))
            row->statusImageView()->setImage(receiverMark(on));
    }
    if (searching_) {
        // Chosen in the search list: every group of the tab that holds the person follows.
        for (long s = 0; s < static_cast<long>(sectionDataSource_.size()); ++s) {
            for (const auto& member : sectionDataSource_[static_cast<size_t>(s)]->persons) {
                if (member && member->personId == person->personId) {
                    setGroupButtonSelectStatus(s);
                    break;
                }
            }
        }
    } else {
        setGroupButtonSelectStatus(path.section);
    }
    setShowPersonCount();
}

void OvReceiverViewController::markRowsOfGroup(const GroupInfo& group, bool selected) {
    // Changes the map alone; the callers reload the table so that the marks follow.
    for (const auto& person : group.persons) choose(person, selected);
}

void OvReceiverViewController::selectGroupALLPersonsAction(ui::Button& button) {
    const long section = button.tag() - kGroupTagBase;
    if (section < 0 || section >= static_cast<long>(sectionDataSource_.size())) return;
    const auto& group = sectionDataSource_[static_cast<size_t>(section)];
    // A partly chosen group is completed first: with 2 of 5 chosen it is not in selectGroupsDic_,
    // so this tap chooses all 5 and the next one clears them.
    const bool wasChosen = selectGroupsDic_.count(group->groupId) > 0;
    markRowsOfGroup(*group, !wasChosen);
    group->isSelected = !wasChosen;
    setGroupButtonSelectStatus(section);
    tableView->reloadData();
    setShowPersonCount();
}

void OvReceiverViewController::selectAllButtonAction() {
    if (searching_) {
        const bool was = isSelectedAllSearched_;
        isSelectedAllSearched_ = !was;
        markRowsOfGroup(*searchGroup_, !was);
    } else {
        // A reference, so that turning it over writes to the switch of the tab on show; the other
        // tab keeps its own.
        bool& tabSwitch = contactType_ == kTeachers ? isSelectedAllTeacher_ : isSelectedAllParents_;
        tabSwitch = !tabSwitch;
        for (long s = 0; s < static_cast<long>(sectionDataSource_.size()); ++s) {
            const auto& group = sectionDataSource_[static_cast<size_t>(s)];
            // Switching off clears the wholly chosen groups and passes over partly chosen ones.
            // With 3 of 3 chosen in one group and 1 of 4 in another, that single person stays,
            // unless the first group holds the same person.
            const bool wholly = selectGroupsDic_.count(group->groupId) > 0;
            if (tabSwitch && !wholly) {
                markRowsOfGroup(*group, true);
                group->isSelected = true;
            } else if (!tabSwitch && wholly) {
                markRowsOfGroup(*group, false);
                group->isSelected = false;
            }
            // Runs for groups not marked here as well, because a person marked in an earlier group
            // may also be in this one.
            setGroupButtonSelectStatus(s);
        }
    }
    setSelectAllButtonSelectStatus();
    tableView->reloadData();
    setShowPersonCount();
}

void OvReceiverViewController::setSelectAllButtonSelectStatus() {
    if (!selectAllButton_) return;
    if (searching_) {
        // Three switches share this button: one for each tab and one for the search results.
        selectAllButton_->setSelected(isSelectedAllSearched_);
    } else {
        selectAllButton_->setSelected(contactType_ == kTeachers ? isSelectedAllTeacher_ : isSelectedAllParents_);
    }
}

void OvReceiverViewController::setShowPersonCount() {
    // Counts distinct persons over both tabs, since they share one map keyed by id.
    countBar_->setText("已选（" + std::to_string(selectPersonsDic_.size()) + "）人");
}

void OvReceiverViewController::confirmSelectedPersonsCallback() {
    if (auto target = delegate.lock()) {
        using Message = AddressBookViewControllerDelegate::Message;
        // The cases go from the widest to the narrowest: both tab switches on report the whole
        // school, at least one entry in selectGroupsDic_ reports persons and groups, and otherwise
        // the persons go as a plain list. A message that the delegate does not answer is not sent,
        // and the screen closes in any case.
        if (isSelectedAllParents_ && isSelectedAllTeacher_) {
            if (target->answers(Message::SelectAllSchool)) target->selectAllSchool(selectPersonsDic_, selectGroupsDic_);
        } else if (!selectGroupsDic_.empty()) {
            if (target->answers(Message::SelectDone)) target->selectDone(selectPersonsDic_, selectGroupsDic_);
        } else if (target->answers(Message::SelectPersons)) {
            target->selectPersons(AddressBookPersonsDelegate::valuesOf(selectPersonsDic_));
        }
    }
    popViewController();
}

// ---- Search ----

void OvReceiverViewController::searchContactsData(const std::string& text) {
    // A new set of results has not been chosen as a whole, even if the last one was.
    isSelectedAllSearched_ = false;
    searchGroup_->name = "搜索[" + text + "]的结果";
    searchGroup_->persons.clear();
    // A person in several groups would come up once for each; the set lets the first one in and
    // drops the rest.
    std::set<std::string> collected;
    // Closed groups are searched too, but just those of the tab on show.
    for (const auto& group : sectionDataSource_) {
        for (const auto& person : group->persons) {
            if (!person) continue;
            const bool matches = BaseHelperShortTexts::isMatchWithSeatchText(text, person->name.value_or("")) ||
                                 BaseHelperShortTexts::isMatchWithSeatchText(text, person->phone.value_or(""));
            if (matches && collected.insert(keyOf(*person)).second) searchGroup_->persons.push_back(person);
        }
    }
    isSearching_ = false;
    setSelectAllButtonSelectStatus();
    tableView->reloadData();
}

bool OvReceiverViewController::searchBarShouldBeginEditing(ui::SearchBar& bar) {
    bar.setShowsCancelButton(true, true);
    // Set before the search runs, because its reload has to ask for the one section of results and
    // not for the groups.
    searching_ = true;
    isSearching_ = true;
    indexNavigator_->setHidden(true);
    searchContactsData(NSStringCategory::trimWithSpace(bar.text()));
    return true;
}

void OvReceiverViewController::searchButtonClicked(ui::SearchBar& bar) {
    bar.resignFirstResponder();
    isSearching_ = true;
    searchContactsData(NSStringCategory::trimWithSpace(bar.text()));
}

void OvReceiverViewController::textDidChange(ui::SearchBar& bar, const std::string& text) {
    // The flag is up while another callback carries out a search, so a text change in that time
    // does not start a second one.
    if (isSearching_) return;
    if (!bar.isFirstResponder()) bar.becomeFirstResponder();
    searchContactsData(NSStringCategory::trimWithSpace(text));
}

void OvReceiverViewController::cancelButtonClicked(ui::SearchBar& bar) {
    isSearching_ = false;
    bar.setText("");
    bar.resignFirstResponder();
    bar.setShowsCancelButton(false, true);
    // From here the table shows the groups again. Persons chosen in the search keep their marks,
    // since the rows are drawn from the same map.
    searching_ = false;
    setSelectAllButtonSelectStatus();
    tableView->reloadData();
}

void OvReceiverViewController::scrollViewDidScroll(ui::ScrollView&) {
    // Scrolling ends the typing but leaves searching_ set, so the results stay on show.
    if (searchBar_ && searchBar_->isFirstResponder()) searchBar_->resignFirstResponder();
}

// ---- Tabs and the letter index ----

void OvReceiverViewController::pageSelectView(QuvPageSelectView&, int64_t index) {
    contactType_ = index == 1 ? kParents : kTeachers;
    // The new tab may have no open group; if it has one, drawing its rows shows the index again.
    indexNavigator_->setHidden(true);
    getContacts(contactType_);
}

void OvReceiverViewController::refreshIndexNavigatorTitle(long section) {
    if (section < 0 || section >= static_cast<long>(sectionDataSource_.size())) return;
    const std::vector<std::string> titles =
        PersonLetters::indexTitles(sectionDataSource_[static_cast<size_t>(section)]->persons);
    // cellForRowAtIndexPath calls this for each row it fills in an open group, so the titles are
    // replaced just when the letters differ.
    if (titles != indexNavigator_->indexTitleArr()) indexNavigator_->setIndexTitleArr(titles);
}

void OvReceiverViewController::selectedIndex(long index) {
    const auto& titles = indexNavigator_->indexTitleArr();
    if (index < 0 || index >= static_cast<long>(titles.size()) || titles[index].empty()) return;
    const long section = previousOpenSectionIndex_;
    if (section < 0 || section >= static_cast<long>(sectionDataSource_.size())) return;
    const auto row =
        PersonLetters::firstRowWithLetter(sectionDataSource_[static_cast<size_t>(section)]->persons, titles[index][0]);
    // A letter without a row leaves the table where it is. The test asks whether there is a
    // result, so row 0 counts as found.
    if (row) jumpToTableViewSection(section, static_cast<long>(*row), false);
}

void OvReceiverViewController::jumpToTableViewSection(long section, long row, bool needReloadData) {
    if (needReloadData) {
        // The reload goes before the scroll, so that the scroll works on the new rows, and without
        // animation so that the two do not overlap.
        ui::View::performWithoutAnimation(
            [&] { tableView->reloadSections({previousOpenSectionIndex_}, ui::TableViewRowAnimation::None); });
    }
    tableView->scrollToRowAtIndexPath(ui::IndexPath::forRow(row, section), ui::TableViewScrollPosition::Top, false);
}

}  // namespace quv
