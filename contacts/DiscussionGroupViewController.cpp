// The group list: its loading by edition, the two sections, opening a chat
// and quitting or dissolving a discussion group by a swipe.
#include "contacts/DiscussionGroupViewController.h"

#include "contacts/ContactModels.h"
#include "contacts/ContactModuleData.h"
#include "contacts/DiscussGroupCell.h"
#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "data/DataDefault.h"
#include "data/Edition.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperText.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableViewCell.h"
#include "shell/PromptViews.h"
#include "shell/RouteHelper.h"
#include "shell/base/ScreenClass.h"

namespace quv {

namespace ui = platform::ui;
using ui::Color;
using ui::Rect;

QUV_REGISTER_SCREEN(DiscussionGroupViewController)

bool DiscussionGroupViewController::isMyCreateGroup(const GroupInfo& group) {
    // Without a current role no group counts as one's own, and swipeTableView then offers 退出.
    auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
    return role && group.creater == role->roleId;
}

std::string DiscussionGroupViewController::groupDesc(const GroupInfo& group) {
    return DiscussGroupCell::groupDesc(group);
}

// Builds the table that createEvents then wires and viewWillAppear fills. The add item needs both
// the edition's addItem and a HideGroupChat that reads false.
void DiscussionGroupViewController::createViews() {
    table_ = ui::View::make<QuvSwipeDeleteTableView>(Rect(0, 0, screenSize.width, view()->frame().height()),
                                                     ui::TableViewStyle::Plain);
    table_->setBackgroundColor(Color::clear());
    table_->setSeparatorInset({0, 10, 0, 10});
    BaseHelperText::setExtraCellLineHidden(*table_);
    view()->addSubview(table_);
    setTitle(kTitle);
    ui::NavigationController::setInteractivePopDisabled(*view(), false);
    ui::NavigationController::setInteractivePopDisabled(*table_, false);
    if (look().addItem && !DataDefault::boolForKey("HideGroupChat", true))
        navItemType(9, false, weakly(&DiscussionGroupViewController::createNewGroup));
}

// Hooks the screen up in three roles: the rows, the taps and edits, and the title of the swipe
// button. It uses table_, so createViews has to come first.
void DiscussionGroupViewController::createEvents() {
    table_->setDataSource(self<DiscussionGroupViewController>());
    table_->setDelegate(self<DiscussionGroupViewController>());
    table_->titleDelegate = asDelegate<QuvSwipeDeleteTableViewTitleDelegate>();
}

void DiscussionGroupViewController::viewWillAppear(bool animated) {
    BaseViewController::viewWillAppear(animated);
    // Runs at every appearance, so changes made to the local groups while another screen was in
    // front show on return.
    switch (look().load) {
        case DiscussionGroupLook::Load::ForcedDownload:
            ContactModuleData::requestGetContact(
                1, true, whileShown([this] { showProgressHud(std::string("正在加载"), true, false); }),
                whileShown([this](const ContactModuleData::GroupList&) {
                    hideProgressHud();
                    // The reply's own list is not used: the sections come from the same local
                    // reader as in the Local load, asked once the download has succeeded.
                    sections_ = ContactModuleData::getLocalCustomerGroupWithoutPerson();
                    table_->reloadData();
                }),
                whileShown([this](const std::string&, int64_t) { hideProgressHud(); }));

            break;
        case DiscussionGroupLook::Load::Local:
            showLocalGroups();
            break;
        case DiscussionGroupLook::Load::LocalUnlessHidden:
            // Hidden chat and an empty local list end alike, with no sections and the prompt. The
            // prompt is decided anew each time, since the table outlives one appearance and may
            // still carry it from the last.
            if (DataDefault::boolForKey("HideGroupChat", true)) {
                sections_.clear();
            } else {
                sections_ = ContactModuleData::getLocalCustomerGroupWithoutPerson();
            }
            if (sections_.empty()) {
                TzUIViewHelper::showPromptViewInView(*table_, table_->bounds(), "该校暂未开通群聊", nullptr);
            } else {
                TzUIViewHelper::removePromptViewInView(*table_);
            }
            table_->reloadData();
            break;
    }
}

void DiscussionGroupViewController::showLocalGroups() {
    sections_ = ContactModuleData::getLocalCustomerGroupWithoutPerson();
    table_->reloadData();
}

void DiscussionGroupViewController::createNewGroup() {
    // The screen is made by name; when the registry returns none, or there is no navigation
    // controller, the tap does nothing.
    auto screen = ScreenRegistry::create("NewDiscussionGroupViewController");
    if (!screen) return;
    screen->setTitle("创建群组");
    if (auto* nav = navigationController()) nav->pushViewController(screen, true);
}

// Turns a path into a group, or null when the section or row is out of range or the section itself
// is null: with two sections, section 2 gives null. The cell, the tap, the swipe title and the
// delete go through it, so a stale path ends in their null branch rather than in an index past the
// end.
std::shared_ptr<GroupInfo> DiscussionGroupViewController::groupAt(const ui::IndexPath& ip) const {
    if (ip.section < 0 || ip.section >= static_cast<long>(sections_.size()) || !sections_[ip.section]) return nullptr;
    const auto& groups = sections_[ip.section]->childGroups;
    return ip.row >= 0 && ip.row < static_cast<long>(groups.size()) ? groups[ip.row] : nullptr;
}

// Counts the same childGroups that groupAt indexes, so the two agree as long as a change of
// sections_ is followed by a reload.
long DiscussionGroupViewController::numberOfRowsInSection(ui::TableView&, long section) {
    if (section < 0 || section >= static_cast<long>(sections_.size()) || !sections_[section]) return 0;
    return static_cast<long>(sections_[section]->childGroups.size());
}

std::shared_ptr<ui::View> DiscussionGroupViewController::sectionHeadView(const std::string& text) const {
    auto band = ui::View::make<ui::View>(Rect(0, 0, table_->frame().width(), kHeaderHeight));
    band->setBackgroundColor(Color::withRGB255(232, 232, 232));
    auto label = ui::View::make<ui::Label>(Rect(15, 5, 200, 20));
    label->setFont(ui::Font::system(14));
    label->setTextColor(Color::withRGB255(153, 153, 153));
    label->setText(text);
    band->addSubview(label);
    return band;
}

// A null or out-of-range section has no band; a section without a name gets a band with an empty
// label.
std::shared_ptr<ui::View> DiscussionGroupViewController::viewForHeaderInSection(ui::TableView&, long section) {
    if (section < 0 || section >= static_cast<long>(sections_.size()) || !sections_[section]) return nullptr;
    return sectionHeadView(sections_[section]->name.value_or(""));
}

std::shared_ptr<ui::TableViewCell> DiscussionGroupViewController::cellForRowAtIndexPath(ui::TableView& table,
                                                                                        const ui::IndexPath& ip) {
    auto cell = std::dynamic_pointer_cast<DiscussGroupCell>(table.dequeueReusableCellWithIdentifier(kCellIdentifier));
    // The colours are the same for every group and are set at creation alone; showGroup below
    // replaces what a reused cell still holds from its last group.
    if (!cell) {
        cell = ui::View::make<DiscussGroupCell>(ui::TableViewCellStyle::Default, kCellIdentifier);
        cell->setBackgroundColor(Color::white());
        cell->setSelectionStyle(ui::TableViewCellSelectionStyle::Gray);
    }
    if (auto group = groupAt(ip)) cell->showGroup(*group);
    return cell;
}

void DiscussionGroupViewController::didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& ip) {
    auto group = groupAt(ip);
    if (!group) {
        showProgressHudWithText("数据有误");
        return;
    }
    // The lambdas hold the group by shared pointer, so it outlives a change of sections_. The two
    // blocks are not interchangeable: chatType goes as uint64_t here and as int64_t in the other,
    // and chatName is set here alone.
    if (look().chatByRoute) {
        RouteHelper::navigationToVCWithSelf(sharedController(), "YqChatViewController", [group](RouteParameters& p) {
            p["groupInfo"] = group;
            p["chatId"] = group->groupId;
            p["chatType"] = static_cast<uint64_t>(group->type);
            p["chatName"] = group->name.value_or("");
            p["navTitle"] = group->name.value_or("");
            // The key is left unset when the group has no picture, rather than passed empty.
            if (group->thumb) p["chatThumb"] = *group->thumb;
        });
    } else {
        RouteHelper::navigationToVCWithSelf(sharedController(), "MessagesDetailViewController",
                                            [group](RouteParameters& p) {
                                                p["navTitle"] = group->name.value_or("");
                                                p["groupInfo"] = group;
                                                p["chatId"] = group->groupId;
                                                p["chatType"] = static_cast<int64_t>(group->type);
                                            });
    }
    table.deselectRowAtIndexPath(ip, true);
}

// Decided by the section's type, not the row's group: class sections cannot be swiped, the others
// can. A missing section counts as not editable.
std::optional<bool> DiscussionGroupViewController::canEditWithIndexPath(const ui::IndexPath& ip) {
    if (ip.section < 0 || ip.section >= static_cast<long>(sections_.size()) || !sections_[ip.section]) return false;
    return sections_[ip.section]->type != groupType::kClass;
}

bool DiscussionGroupViewController::canEditRowAtIndexPath(ui::TableView&, const ui::IndexPath& ip) {
    return canEditWithIndexPath(ip).value_or(false);
}

std::optional<std::string> DiscussionGroupViewController::swipeTableView(QuvSwipeDeleteTableView&,
                                                                         const ui::IndexPath& ip, ui::Button&) {
    auto group = groupAt(ip);
    return std::string(group && isMyCreateGroup(*group) ? "解散" : "退出");
}

void DiscussionGroupViewController::commitEditingStyle(ui::TableView& table, ui::TableViewCellEditingStyle style,
                                                       const ui::IndexPath& ip) {
    if (style != ui::TableViewCellEditingStyle::Delete) return;
    // groupAt has checked both indexes, which the erase below relies on, and this pointer keeps
    // the group alive after it.
    auto group = groupAt(ip);
    if (!group) return;
    deleteGroupWithInfo(group);
    auto& groups = sections_[ip.section]->childGroups;
    // numberOfRowsInSection reads this list, so it shrinks before the table drops the row: of
    // three groups, two must be left when the table counts again.
    groups.erase(groups.begin() + ip.row);
    table.deleteRowsAtIndexPaths({ip}, ui::TableViewRowAnimation::Fade);
}

// quitting_ holds the ids whose request is out. insert().second is false for an id already there,
// so a second call for the same group sends nothing; both replies erase the id, after which it can
// be sent again. The replies capture a copy of the id and do not depend on the group.
void DiscussionGroupViewController::deleteGroupWithInfo(const std::shared_ptr<GroupInfo>& group) {
    if (!group || !quitting_.insert(group->groupId).second) return;
    const std::string id = group->groupId;
    ContactModuleData::requestQuitGroup(id, nullptr, whileShown([this, id](const std::shared_ptr<RootModel>&) {
                                            quitting_.erase(id);
                                            showProgressHudWithText("操作成功");
                                        }),
                                        whileShown([this, id](const std::string&, int64_t) {
                                            quitting_.erase(id);
                                            showProgressHudWithText("操作失败");
                                        }));
}

}  // namespace quv
