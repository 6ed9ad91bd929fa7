/*
 * Shows the saved groups in a table whose rows come straight from dataSource_, a list read from
 * the contact data and replaced whole by fetchData. Two events cause a read: the screen coming
 * into view and the notification about a new group. Opening a row hands its group to a history
 * screen, while a swipe changes the store, the list and the table in turn. The prompt for an empty
 * list is put up when the views are made or the last row is deleted, and fetchData removes it once
 * there are groups.
 */
#include "messages/GroupMessagesListViewController.h"

#include "contacts/ContactModuleData.h"
#include "contacts/MessageDataForContacts.h"
#include "helpers/BaseHelperText.h"
#include "helpers/BaseHelperTheme.h"
#include "messages/ChatLayout.h"
#include "messages/MessagesGroupHistoryViewController.h"
#include "messages/MsgModuleData.h"
#include "messages/SendNewMessageViewController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableViewCell.h"
#include "shell/PromptViews.h"
#include "shell/base/ScreenClass.h"
#include "views/tables/QuvSwipeDeleteTableView.h"

namespace quv {

namespace ui = platform::ui;
using ui::Rect;

QUV_REGISTER_SCREEN(GroupMessagesListViewController)

void GroupMessagesListViewController::createViews() {
    table_ = ui::View::make<QuvSwipeDeleteTableView>(Rect(0, 0, view()->frame().width(), view()->frame().height()),
                                                     ui::TableViewStyle::Plain, true);
    table_->setDataSource(asDelegate<ui::TableViewDataSource>());
    table_->setDelegate(asDelegate<ui::TableViewDelegate>());
    table_->setSeparatorInset({0, 0, 0, 15});
    BaseHelperText::setExtraCellLineHidden(*table_);
    view()->addSubview(table_);
    showEmptyPrompt();
}

void GroupMessagesListViewController::createEvents() {
    // Registered apart from viewWillAppear, so a group saved while this screen stays in view also
    // reaches the list.
    platform::NotificationCenter::defaultCenter()->addObserver(this, MsgModuleData::kNewMultiSendingGroupNotification,
                                                               weakly(&GroupMessagesListViewController::creatGroup));
}

void GroupMessagesListViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    setTitle(kTitle);
    dataSource_.clear();
    navItemType(10, false, whileShown([this] { navigationToMessageContainerVC(); }));
}

void GroupMessagesListViewController::viewWillAppear(bool animated) {
    BaseViewController::viewWillAppear(animated);
    fetchData();
}

void GroupMessagesListViewController::showEmptyPrompt() {
    // The height is what remains of the application frame after 44 and 49 points: a frame of 548
    // gives a prompt 455 high.
    TzUIViewHelper::showPromptViewInView(
        *view(), Rect(0, 0, ChatLayout::screenWidth(), ChatLayout::applicationFrameHeight() - 44 - 49), kEmptyText,
        nullptr);
}

void GroupMessagesListViewController::fetchData() {
    dataSource_ = ContactModuleData::getMultiSendGroup();
    // Undoes what commitEditingStyle does after the last deletion, where the table is hidden and
    // the prompt shown. The table_ test covers a call made before createViews.
    if (!dataSource_.empty() && table_) {
        table_->setHidden(false);
        TzUIViewHelper::removePromptViewInView(*view());
    }
    if (table_) table_->reloadData();
}

void GroupMessagesListViewController::creatGroup(const platform::Notification&) {
    fetchData();
}

std::shared_ptr<ui::TableViewCell> GroupMessagesListViewController::cellForRowAtIndexPath(ui::TableView& table,
                                                                                          const ui::IndexPath& path) {
    auto cell = table.dequeueReusableCellWithIdentifier(kCellIdentifier);
    if (!cell) {
        cell = ui::View::make<ui::TableViewCell>(ui::TableViewCellStyle::Subtitle, kCellIdentifier);
        // Style, font and colour are the same for every row, so they are set once per cell; texts
        // and image are set again on each use.
        cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
        cell->detailTextLabel()->setFont(ui::Font::system(13));
        cell->detailTextLabel()->setTextColor(ui::Color::lightGray());
    }
    // The size is cast to a signed long so that it compares properly with the row. With three
    // groups, rows 0 to 2 pass; any other row still gets a cell, just without new content.
    if (path.row < 0 || path.row >= static_cast<long>(dataSource_.size())) return cell;
    const auto& group = dataSource_[static_cast<size_t>(path.row)];
    cell->textLabel()->setText("(" + (group ? group->title.value_or("") : std::string()) + "）");
    cell->detailTextLabel()->setText("");
    cell->imageView()->setImage(BaseHelperTheme::imageFromBundle(std::string("Contacts"), kRowImage));
    return cell;
}

void GroupMessagesListViewController::didSelectRowAtIndexPath(ui::TableView&, const ui::IndexPath& path) {
    if (path.row < 0 || path.row >= static_cast<long>(dataSource_.size())) return;
    auto history = std::make_shared<MessagesGroupHistoryViewController>();
    // The group is set before the push, so the history already has it when it comes on screen.
    history->setInfo(dataSource_[static_cast<size_t>(path.row)]);
    if (auto* nav = navigationController()) nav->pushViewController(history, true);
}

void GroupMessagesListViewController::commitEditingStyle(ui::TableView& table, ui::TableViewCellEditingStyle style,
                                                         const ui::IndexPath& path) {
    if (style != ui::TableViewCellEditingStyle::Delete) return;
    if (path.row < 0 || path.row >= static_cast<long>(dataSource_.size())) return;
    // A copy of the pointer, not a reference into the list, because the erase below removes that
    // element.
    auto group = dataSource_[static_cast<size_t>(path.row)];
    deleteGroup(group);
    // The list must shrink before the table is told, since numberOfRowsInSection answers from
    // dataSource_. Deleting row 1 of three leaves two entries, which matches the table after its
    // own deletion.
    dataSource_.erase(dataSource_.begin() + path.row);
    table.deleteRowsAtIndexPaths({path}, ui::TableViewRowAnimation::Fade);
    if (dataSource_.empty()) {
        table.setHidden(true);
        showEmptyPrompt();
    }
}

void GroupMessagesListViewController::deleteGroup(const std::shared_ptr<MultiSendGroupInfo>& group) {
    // The store is addressed by uuid. For a null entry nothing is removed there, though the caller
    // still drops its row.
    if (group) MsgModuleData::removeMultiSendGroupAndMsgByUUID(group->uuid);
}

void GroupMessagesListViewController::navigationToMessageContainerVC() {
    auto composer = std::make_shared<SendNewMessageViewController>();
    composer->setMessageSendType(2);
    composer->setTitle(kComposerTitle);
    if (auto* nav = navigationController()) nav->pushViewController(composer, true);
}

}  // namespace quv
