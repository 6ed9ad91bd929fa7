// The group detail: the member grid and its height rule, the members'
// request, the member edits through the picker, the name and clear rows,
// quitting or dissolving, and the way back to the chat.
#include "contacts/GroupDetailViewController.h"

#include <cmath>

#include "contacts/ContactLayout.h"
#include "contacts/ContactModels.h"
#include "contacts/ContactModuleData.h"
#include "contacts/ContactRequestModels.h"
#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "helpers/BaseHelperPrompts.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableViewCell.h"
#include "shell/RouteHelper.h"
#include "shell/base/ScreenClass.h"
#include "views/buttons/NbButton.h"
#include "views/grids/TzCollectionCellModel.h"
#include "views/rows/TzNameValue.h"

namespace quv {

namespace ui = platform::ui;
using ui::Color;
using ui::Rect;

QUV_REGISTER_SCREEN(GroupDetailViewController)

namespace {

// The detail of the route's "groupId" (text) in a chat of "chatType", pushed.
class RouterForGroupDetailViewController : public BaseRoute {
public:
    // The id and chat type are set before the push because createViews looks the group up by
    // groupId as soon as the screen's views are made.
    void navigationToViewControllerAction() override {
        auto detail = std::make_shared<GroupDetailViewController>();
        detail->setGroupId(route::text(parameters, "groupId"));
        detail->setChatType(route::number(parameters, "chatType"));
        pushTarget(detail);
    }
};

QUV_REGISTER_ROUTE(RouterForGroupDetailViewController)

constexpr platform::Duration kGridLayoutDuration{500};

// Members are matched by personId alone; the person's type plays no part, so two entries with the
// same id and different types count as one member.
std::string memberKey(const PersonModel& person) {
    return std::to_string(person.personId);
}

}  // namespace

// ---- The rules ------------------------------------------------------------------------------

GroupDetailViewController::MemberChange GroupDetailViewController::memberChange(const PersonList& shown,
                                                                                const PersonList& chosen,
                                                                                int64_t selfId) {
    // This starts as every shown member and shrinks as chosen persons are matched, so what is left
    // after the second loop is exactly who was dropped. For example, shown {1, 2, 3}, chosen {2,
    // 4} and selfId 1 take out 2 and add 4, leaving 1 and 3: 3 goes to delUsers, 1 is the user and
    // is kept, and the members to show are {1, 2, 4}.
    std::map<std::string, std::shared_ptr<PersonModel>> before;
    for (const auto& person : shown)
        if (person) before[memberKey(*person)] = person;
    MemberChange change;
    for (const auto& person : chosen) {
        if (!person) continue;
        // erase returns 0 when the id was not among the shown members, which makes this person an
        // addition; otherwise the same call marks the member as kept.
        if (!before.erase(memberKey(*person)))
            change.addUsers.push_back(UserIdAndTypeParams::createWithuserId(person->personId, person->type));
    }
    // Set only when the user was shown but is missing from the choice. If the choice already holds
    // the user, nothing is put back and the chosen order stands.
    std::shared_ptr<PersonModel> self;
    for (const auto& [key, person] : before) {
        if (person->personId == selfId) {
            self = person;
            continue;
        }
        change.delUsers.push_back(UserIdAndTypeParams::createWithuserId(person->personId, person->type));
    }
    change.members = chosen;
    if (self) change.members.insert(change.members.begin(), self);
    return change;
}

// Four items fill a row of 75, plus 20 for the whole grid, up to a cap that leaves room for the
// views around it. In a frame of 548, 17 items want 5 * 75 + 20 = 395: a discussion group is
// capped at 316 and a class group at 386. Any other chat type gets 0, which collapses the grid.
double GroupDetailViewController::gridHeight(long items, int64_t chatType, double frameHeight) {
    // The cast keeps the division fractional, so a part-filled row counts as a whole one: 5 items
    // give 1.25, then 2 rows and a height of 170. With integer division the fifth item would get
    // no row.
    const double wanted = std::ceil(static_cast<double>(items) / 4) * 75 + 20;
    if (chatType == groupType::kDiscussion) return std::min(wanted, frameHeight - 44 - 88 - 40 - 30 - 30);
    if (chatType == groupType::kClass) return std::min(wanted, frameHeight - 44 - 88 - 30);
    return 0;
}

// This goes by the type of the group that was found, not by the chatType input, which decides only
// the grid's height. Without a group it is false, as is isCreator, so callers need no null check
// of their own.
bool GroupDetailViewController::isUserGroup() const {
    return groupInfo_ && groupInfo_->type == groupType::kDiscussion;
}

bool GroupDetailViewController::isCreator() const {
    auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
    return groupInfo_ && role && groupInfo_->creater == role->roleId;
}

// ---- Building ---------------------------------------------------------------------------------

void GroupDetailViewController::createViews() {
    personsArray_.clear();
    scrollView_ = ui::View::make<ui::ScrollView>(Rect(0, 0, screenSize.width, view()->frame().height()));
    scrollView_->setBackgroundColor(Color::withRGB255(244, 244, 244));
    view()->addSubview(scrollView_);
    // The result can be null when the user is no longer in the group. viewWillAppear then builds
    // nothing and viewDidAppear leaves the screen, so the grid, table and button exist only
    // together with a group.
    groupInfo_ = ContactModuleData::getGroupInfoByGroupId(groupId);
}

void GroupDetailViewController::viewDidAppear(bool animated) {
    BaseViewController::viewDidAppear(animated);
    if (groupInfo_) return;
    showProgressHudWithText(kNotInGroupText);
    popViewController();
}

// Runs at each appearance, but the views are built and the members requested only the first time.
// The name is refreshed every time, so coming back from the rename screen, which is handed this
// same GroupInfo object, shows the name it holds by then.
void GroupDetailViewController::viewWillAppear(bool animated) {
    BaseViewController::viewWillAppear(animated);
    if (!groupInfo_) return;
    const double w = screenSize.width;
    if (!built_) {
        built_ = true;
        TzIconCollectionView::Options options;
        // Decided once, when the grid is built: only the creator of a discussion group gets the
        // add item, and with it the way into addContact.
        options.addIcon = isUserGroup() && isCreator();
        contactsView_ = ui::View::make<TzIconCollectionView>(Rect(0, 0, w, kGridHeight), options);
        contactsView_->delegate = asDelegate<TzIconCollectionViewDelegate>();
        contactsView_->setDataSource(std::make_shared<TzIconCollectionView::ItemList>());
        scrollView_->addSubview(contactsView_);
        // The reply lays out funcTable_ as well as the grid, so it counts on arriving after the
        // rest of this method has created the table.
        requestMembers();

        // The height of 88 is two rows of 44, matching numberOfRowsInSection. This position is
        // only a starting one: the table begins at 175 + 20 = 195 and moves once
        // layoutAfterGridChange knows the real grid height.
        funcTable_ = ui::View::make<ui::TableView>(Rect(0, contactsView_->frame().maxY() + 20, w, 88));
        funcTable_->setRowHeight(44);
        funcTable_->setScrollEnabled(false);
        funcTable_->setDataSource(self<GroupDetailViewController>());
        funcTable_->setDelegate(self<GroupDetailViewController>());
        scrollView_->addSubview(funcTable_);

        // For other groups quitButton_ stays null, which layoutAfterGridChange checks for.
        if (isUserGroup()) {
            quitButton_ = ui::View::make<NbButton>(Rect(20, funcTable_->frame().maxY() + 40, w - 40, 40));
            quitButton_->layer().setCornerRadius(5);
            quitButton_->titleLabel()->setFont(ui::Font::system(16));
            quitButton_->setBackgroundColor(Color::withRGB255(239, 27, 49));
            quitButton_->setTitle(std::string(isCreator() ? "解散群组" : "退出群组"));
            quitButton_->setTitleColor(Color::white());
            // The sheet is kept so that clickedButtonAtIndex can tell it from the clear sheet.
            quitButton_->addActionWithBlock(whileShown([this] { quiteActionSheet_ = showActionSheet(); }));
            scrollView_->addSubview(quitButton_);
        }
    }
    updateName();
}

void GroupDetailViewController::updateName() {
    if (!groupInfo_) return;
    // The count comes from personsArray_, so the title reads "(0人)" until the members arrive, and
    // this must run after showMembers for the new count to appear.
    setTitle(groupInfo_->name.value_or("") + "(" + std::to_string(personsArray_.size()) + "人)");
    funcDataList_ = {TzNameValueModel::createModelWithModelId("1", std::string(kNameRow), groupInfo_->name),
                     TzNameValueModel::createModelWithModelId("2", std::string(kClearRow), std::string())};
    if (funcTable_) funcTable_->reloadData();
}

// Null persons get no item, and a person without a thumbnail leaves iconName at its default.
std::shared_ptr<TzIconCollectionView::ItemList> GroupDetailViewController::gridItems(const PersonList& persons) {
    auto items = std::make_shared<TzIconCollectionView::ItemList>();
    for (const auto& person : persons) {
        if (!person) continue;
        auto item = std::make_shared<TzCollectionCellModel>();
        if (person->avatarThumb) item->iconName = *person->avatarThumb;
        item->titleName = person->name;
        items->push_back(item);
    }
    return items;
}

// The one place that replaces the member list, so personsArray_ and the grid change together. The
// data source has to be set before the layout, which takes its item count from it.
void GroupDetailViewController::showMembers(const PersonList& members) {
    personsArray_ = members;
    contactsView_->setDataSource(gridItems(members));
    contactsView_->iconCollectionView()->reloadData();
    layoutAfterGridChange();
}

// The reply is appended to personsArray_, not swapped in. That gives the right list because
// createViews clears the array and built_ lets viewWillAppear ask only once; a further call would
// add the same members again.
void GroupDetailViewController::requestMembers() {
    BaseHelperPrompts::showProgressHudInView(*view(), std::nullopt, std::string("获取群组成员"), true, false);
    ContactModuleData::requestGetGroupMembers(groupInfo_->groupId, nullptr,
                                              whileShown([this](const PersonList& members) {
                                                  BaseHelperPrompts::hideProgressHudInView(*view());
                                                  PersonList all = personsArray_;
                                                  all.insert(all.end(), members.begin(), members.end());
                                                  showMembers(all);
                                                  updateName();
                                              }),
                                              whileShown([this](const std::string& text, int64_t code) {
                                                  BaseHelperPrompts::hideProgressHudInView(*view());
                                                  showProgressHudWithFailText(text, code);
                                              }));
}

// Stacks the views from the top down: the table sits 10 below the grid and the button 30 below the
// table. With 5 items and no cap reached, the grid is 170 high, the table starts at 180 and the
// button at 180 + 88 + 30 = 298.
void GroupDetailViewController::layoutAfterGridChange() {
    const long items = contactsView_->dataSource() ? static_cast<long>(contactsView_->dataSource()->size()) : 0;
    const double height = gridHeight(items, chatType, ContactLayout::applicationFrameHeight());
    ui::View::animate(kGridLayoutDuration, [this, height] {
        Rect grid = contactsView_->frame();
        grid.size.height = height;
        contactsView_->setFrame(grid);
        // The collection view inside has a frame of its own and must follow the outer height.
        Rect inner = contactsView_->iconCollectionView()->frame();
        inner.size.height = height;
        contactsView_->iconCollectionView()->setFrame(inner);
        Rect table = funcTable_->frame();
        table.origin.y = height + 10;
        funcTable_->setFrame(table);
        if (quitButton_) {
            Rect button = quitButton_->frame();
            button.origin.y = table.maxY() + 30;
            quitButton_->setFrame(button);
        }
    });
}

// ---- Member edits -------------------------------------------------------------------------------

void GroupDetailViewController::collectionViewAddItemAtIndexPath(ui::CollectionView&, const ui::IndexPath&) {
    addContact();
}

void GroupDetailViewController::addContact() {
    // A change still out: its members are not final yet.
    if (changing_) return;
    // A copy, so the picker starts from the members as they are at this tap. Its answer comes back
    // through choosePersons.
    auto persons = personsArray_;
    auto delegate = asDelegate<AddressBookViewControllerDelegate>();
    RouteHelper::navigationToVCWithSelf(sharedController(), "AddressBookViewController",
                                        [persons, delegate](RouteParameters& p) {
                                            p["contactType"] = int64_t{4};
                                            p["isEdit"] = true;
                                            p["delegate"] = delegate;
                                            if (!persons.empty()) p["personsArray"] = persons;
                                        });
}

// The new members are shown at once, before the server has agreed. The old list is copied first
// because showMembers overwrites personsArray_, and sendChange needs it to undo the edit on
// failure.
void GroupDetailViewController::choosePersons(const PersonList& persons) {
    auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
    const PersonList before = personsArray_;
    MemberChange change = memberChange(before, persons, role ? role->roleId : 0);
    showMembers(change.members);
    sendChange(change, before);
}

void GroupDetailViewController::sendChange(const MemberChange& change, const PersonList& before) {
    // Confirming the picker without a change sends nothing and leaves changing_ false, so the next
    // edit is not held up.
    if (change.addUsers.empty() && change.delUsers.empty()) return;
    changing_ = true;
    BaseHelperPrompts::showProgressHudInView(*view(), std::nullopt, std::string("修改群组成员"), true, false);
    auto params = std::make_shared<ModifyGroupParams>();
    params->groupId = groupInfo_->groupId;
    params->groupName = groupInfo_->name;
    params->addUsers = change.addUsers;
    params->delUsers = change.delUsers;
    ContactModuleData::requestModifyGroup(params, nullptr, whileShown([this](const std::shared_ptr<RootModel>&) {
                                              // Both replies clear changing_; if either left it
                                              // set, addContact would ignore later taps. The
                                              // title's count is also brought up to date only
                                              // here, not when the grid first changes.
                                              changing_ = false;
                                              BaseHelperPrompts::hideProgressHudInView(*view());
                                              showProgressHudWithText("修改群成员成功");
                                              updateName();
                                          }),
                                          whileShown([this, before](const std::string& text, int64_t code) {
                                              changing_ = false;
                                              BaseHelperPrompts::hideProgressHudInView(*view());
                                              showProgressHudWithFailText(text, code);
                                              // The group did not change: the grid shows its members as they were.
                                              showMembers(before);
                                              // Must follow showMembers, so that the title counts
                                              // the restored list.
                                              updateName();
                                          }));
}

// ---- The two rows -----------------------------------------------------------------------------

std::shared_ptr<ui::TableViewCell> GroupDetailViewController::cellForRowAtIndexPath(ui::TableView& table,
                                                                                    const ui::IndexPath& ip) {
    auto cell = std::dynamic_pointer_cast<TzNameValueCell>(table.dequeueReusableCellWithIdentifier("TzNameValueCell"));
    if (!cell) cell = ui::View::make<TzNameValueCell>(ui::TableViewCellStyle::Value2, "TzNameValueCell");
    // The table always reports two rows, while funcDataList_ is empty until updateName first fills
    // it, after the table has been given its data source. The check covers a cell asked for in
    // between.
    if (ip.row < static_cast<long>(funcDataList_.size())) cell->setNameValModel(funcDataList_[ip.row]);
    // Both rows show the arrow or neither does, by the same condition that lets the name row open
    // the rename screen.
    cell->arrowImgView()->setHidden(!(isCreator() && isUserGroup()));
    return cell;
}

void GroupDetailViewController::didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& ip) {
    table.deselectRowAtIndexPath(ip, true);
    if (ip.row >= static_cast<long>(funcDataList_.size())) return;
    // Rows are recognised by their title, not their index, so the titles set in updateName and the
    // constants compared here have to stay the same.
    const auto name = funcDataList_[ip.row]->name.value_or("");
    if (name == kNameRow) {
        if (!isCreator() || !isUserGroup()) return;
        auto group = groupInfo_;
        RouteHelper::navigationToVCWithSelf(sharedController(), "UpdateGroupInfoViewController",
                                            [group](RouteParameters& p) { p["groupInfo"] = group; });
    } else if (name == kClearRow) {
        cleanActionSheet_ = showActionSheet();
    }
}

// Both sheets report here and are told apart by object identity. Only the button at index 0 acts;
// any other index leaves everything as it was.
void GroupDetailViewController::clickedButtonAtIndex(ui::ActionSheet& sheet, long buttonIndex) {
    if (buttonIndex != 0) return;
    if (&sheet == cleanActionSheet_.get()) {
        clearHistory();
    } else if (&sheet == quiteActionSheet_.get()) {
        quitGroup();
    }
}

// Reached from the clear row's sheet, and that row exists only once a group was found, so
// groupInfo_ is set here. The members and the rows are not touched.
void GroupDetailViewController::clearHistory() {
    showProgressLoading();
    ContactModuleData::requestClearGroupChat(groupInfo_->groupId,
                                             whileShown([this] { showProgressHudWithText("清空成功"); }));
}

// ---- Quitting and going back -----------------------------------------------------------------

void GroupDetailViewController::quitGroup() {
    if (quitting_) return;
    quitting_ = true;
    BaseHelperPrompts::showProgressHudInView(*view(), true, false);
    // Read before the request goes out and captured, so the success text fits the role the user
    // had when quitting.
    const bool creator = isCreator();
    ContactModuleData::requestQuitGroup(
        groupId, nullptr, whileShown([this, creator](const std::shared_ptr<RootModel>&) {
            quitting_ = false;
            BaseHelperPrompts::hideProgressHudInView(*view());
            showProgressHudWithText(creator ? "解散群组成功" : "退出群组成功");
            // The message list is tried first, then the group list, and the first one found in the
            // stack is returned to. Both skip past the chat of the group that was just left.
            for (const char* name : {"MessageListViewController", "DiscussionGroupViewController"}) {
                if (findViewControlleName(name)) {
                    popToViewControllerName(name, nullptr);
                    return;
                }
            }
            // The base version is called on purpose: this class's own popViewController would go
            // back to the chat of the group the user has just quit.
            BaseViewController::popViewController();
        }),
        whileShown([this](const std::string& text, int64_t code) {
            // Clearing the flag lets the user try again after a failure.
            quitting_ = false;
            BaseHelperPrompts::hideProgressHudInView(*view());
            showProgressHudWithFailText(text, code);
        }));
}

// Going back normally returns to the chat and gives it the group's current name as its title, so a
// rename made from here shows there too. Without a chat screen in the stack it is a plain pop.
void GroupDetailViewController::popViewController() {
    const std::string name = groupInfo_ ? groupInfo_->name.value_or("") : std::string();
    if (findViewControlleName("YqChatViewController")) {
        popToViewControllerName("YqChatViewController", [name](ui::ViewController& chat) { chat.setTitle(name); });
        return;
    }
    BaseViewController::popViewController();
}

}  // namespace quv
