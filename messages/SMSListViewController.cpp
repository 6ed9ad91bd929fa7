/*
 * Shows one list of conversations whose rows live in rows_, and loadSMSData() is the one place
 * that refills it, whether a pull, a notification or an appearance with no rows asks for it. Taps
 * and deletions index rows_ by table row, so the list and the table have to change together: a
 * load ends in reloadData() and a deletion removes the entry and the table row in one go. smsType_
 * picks the source and the empty text, while GroupMessageLook picks the edition's variant of
 * loading, opening and deleting. The table must be made in createFields() before createViews() and
 * createEvents() use it.
 */
#include "messages/SMSListViewController.h"

#include <algorithm>

#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "helpers/BaseHelperText.h"
#include "helpers/BaseHelperTheme.h"
#include "messages/ChatLayout.h"
#include "messages/GroupMessageLook.h"
#include "messages/MessageConstants.h"
#include "messages/MessageModels.h"
#include "messages/MessageTableViewCell.h"
#include "messages/MessagesGroupHistoryViewController.h"
#include "messages/MessagesTexts.h"
#include "messages/MsgModuleData.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/NavigationController.h"
#include "shell/PromptViews.h"
#include "shell/RouteHelper.h"
#include "shell/base/ScreenClass.h"
#include "views/tables/QuvSwipeDeleteTableView.h"

namespace quv {

namespace ui = platform::ui;
using ui::Rect;

QUV_REGISTER_SCREEN(SMSListViewController)

SMSListViewController::~SMSListViewController() = default;

void SMSListViewController::createFields() {
    table_ = ui::View::make<QuvSwipeDeleteTableView>(Rect(0, 0, view()->frame().width(), view()->frame().height()),
                                                     ui::TableViewStyle::Plain, true);
    // Both names refer to the same table, so whatever replaces one must replace the other.
    tableView = table_;
}

void SMSListViewController::createViews() {
    table_->setAutoresizingMask(ui::FlexibleWidth | ui::FlexibleHeight);
    table_->setSeparatorInset({0, 10, 0, 10});
    BaseHelperText::setExtraCellLineHidden(*table_);
    view()->addSubview(table_);
}

void SMSListViewController::createEvents() {
    table_->setDataSource(asDelegate<ui::TableViewDataSource>());
    table_->setDelegate(asDelegate<ui::TableViewDelegate>());
    // Both pulls run the same full reload; there is no paging. The rows are already in place when
    // loadSMSData() returns, so the refresh indicator can be ended straight after it.
    initDownPullRefreshWithBlock(whileShown([this] {
        loadSMSData();
        headerEndRefreshing();
    }));
    initUpPullRefreshWithBlock(whileShown([this] {
        loadSMSData();
        footerEndRefreshing();
    }));
}

void SMSListViewController::viewWillAppear(bool animated) {
    BaseTableViewLogicViewController::viewWillAppear(animated);
    observe();
    // Rows already loaded are kept on return from another screen. Changes that arrive while the
    // page is hidden reach it through the group send observers, which stay registered.
    if (rows_.empty()) loadSMSData();
}

void SMSListViewController::viewDidDisappear(bool animated) {
    BaseTableViewLogicViewController::viewDidDisappear(animated);
    // Only the new message observer is dropped here, and observe() puts it back on the next
    // appearance.
    platform::NotificationCenter::defaultCenter()->removeObserver(this, MsgModuleData::kReceivedNewMsgNotification);
}

void SMSListViewController::observe() {
    auto center = platform::NotificationCenter::defaultCenter();
    // Removing first keeps a single registration when the page appears twice without a
    // disappearance between, which would otherwise load the list twice for each message.
    center->removeObserver(this, MsgModuleData::kReceivedNewMsgNotification);
    center->addObserver(this, MsgModuleData::kReceivedNewMsgNotification, weakly(&SMSListViewController::changed));
    // The group send observers are not removed on disappearance, so the flag keeps later
    // appearances from adding them again.
    if (groupObserved_) return;
    groupObserved_ = true;
    for (const char* name : {MsgModuleData::kGroupSendedMsgNotification, "cn.nerbo.quv.groupSendingMsg",
                             MsgModuleData::kGroupSendFailMsgNotification}) {
        center->addObserver(this, name, weakly(&SMSListViewController::changed));
    }
}

void SMSListViewController::changed(const platform::Notification&) {
    loadSMSData();
}

std::string SMSListViewController::emptyText() const {
    return smsType_ == kSent ? MessagesTexts::emptySendNotifyMsgText() : MessagesTexts::emptyNotifyMsgText();
}

// Rebuilds the list from nothing, in the order fetch, prompt, filter, reload. A type other than
// sent or received leaves the list empty and the prompts as they are.
void SMSListViewController::loadSMSData() {
    const auto& look = GroupMessageLook::current();
    rows_.clear();
    if (smsType_ == kSent) {
        rows_ = MsgModuleData::getRecentMultiSendMessageFromMe();
    } else if (smsType_ == kReceived) {
        // The edition decides whether received notices are listed together with the SMS or only
        // the group messages sent to this role.
        rows_ = look.receivedNoticesAndSms ? MsgModuleData::getRecentNotiNSMS()
                                           : MsgModuleData::getRecentMultiSendMessageToMe();
    }
    if (smsType_ == kSent || smsType_ == kReceived) {
        if (!rows_.empty()) {
            TzUIViewHelper::removePromptViewInView(*table_);
            // The text left by deleting the last row goes with them.
            TzUIViewHelper::removePromptViewInView(*view());
        } else {
            auto icon = smsType_ == kSent ? BaseHelperTheme::themeImageWithImageName(kSentIcon)
                                          : BaseHelperTheme::themeImageWithImageName(kReceivedIcon);
            TzUIViewHelper::showPromptViewInView(
                *table_, Rect(0, 0, ChatLayout::screenWidth(), ChatLayout::applicationFrameHeight() - 44), icon,
                emptyText(), nullptr);
        }
    }
    if (look.dropOwnWithoutGroup) {
        // Drops rows the current role sent without a group. For role 42, a row with sender 42 and
        // an empty group id goes, while the same sender with a group id stays. With no current
        // role the comparison uses 0. Rows that are null or have no data are kept.
        auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
        const int64_t roleId = role ? role->roleId : 0;
        rows_.erase(std::remove_if(rows_.begin(), rows_.end(),
                                   [roleId](const std::shared_ptr<RecentMessageInfo>& row) {
                                       return row && row->data && row->data->groupId.empty() &&
                                              row->data->senderId == roleId;
                                   }),
                    rows_.end());
    }
    if (table_) table_->reloadData();
}

double SMSListViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) {
    return MessageTableViewCell::kHeight;
}

std::shared_ptr<ui::TableViewCell> SMSListViewController::cellForRowAtIndexPath(ui::TableView& table,
                                                                                const ui::IndexPath& path) {
    auto cell = std::dynamic_pointer_cast<MessageTableViewCell>(
        table.dequeueReusableCellWithIdentifier(MessageTableViewCell::kIdentifier));
    if (!cell) {
        cell = ui::View::make<MessageTableViewCell>(MessageTableViewCell::kIdentifier);
        cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    }
    // An index outside the list still returns a cell, only without new message data, so the table
    // is not handed a null one.
    if (path.row >= 0 && path.row < static_cast<long>(rows_.size())) cell->setMessageInfo(rows_[path.row]);
    return cell;
}

void SMSListViewController::didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) {
    if (path.row < 0 || path.row >= static_cast<long>(rows_.size())) return;
    auto info = rows_[static_cast<size_t>(path.row)];
    if (!info) return;
    // info is the very object held in rows_, so the count has to be cleared before the reload for
    // the row to be redrawn from the new value.
    info->unReadCount = 0;
    table.reloadRowsAtIndexPaths({path}, ui::TableViewRowAnimation::None);
    // The conversation's own key: a group message's conversation is its
    // group, not its sender.
    const std::string chatId = info->chatId;
    // The two lambdas only put off the choice of screen; both run, if at all, before this method
    // returns, so capturing this is enough. info is captured by shared pointer and handed on to
    // the opened screen.
    auto openNotices = [this, info] {
        RouteHelper::navigationToVCWithSelf(sharedController(), "MsgNotifyList_ParentViewController",
                                            [info](RouteParameters& p) { p["info"] = info; });
    };
    auto openHistory = [this, info] {
        auto history = std::make_shared<MessagesGroupHistoryViewController>();
        history->setRecentMessageInfo(info);
        // The sent page opens the history as type 1 and any other page as type 0.
        history->setHistoryType(smsType_ == kSent ? 1 : 0);
        if (auto* nav = navigationController()) nav->pushViewController(history, true);
    };
    // The edition chooses the screen a row leads to. In each case the conversation is marked as
    // read before the screen opens.
    switch (GroupMessageLook::current().smsRowOpens) {
        case GroupMessageLook::SmsRowOpens::ParentNotices:
            MsgModuleData::markMessageReadedWithSendType(sendType::kSmsAndNotice, subSendType::kSms, chatId);
            openNotices();
            break;
        case GroupMessageLook::SmsRowOpens::ByKind:
            // A nonzero subtype is treated as a notice and goes to the notification list; zero is
            // an SMS and goes to the history. The read mark uses the matching subtype.
            if (info->subSendType != 0) {
                MsgModuleData::markMessageReadedWithSendType(sendType::kSmsAndNotice, subSendType::kNotice, chatId);
                openNotices();
            } else {
                MsgModuleData::markMessageReadedWithSendType(sendType::kSmsAndNotice, subSendType::kSms, chatId);
                openHistory();
            }
            break;
        case GroupMessageLook::SmsRowOpens::History:
            // This variant marks by conversation and send type alone, without telling SMS and
            // notices apart.
            MsgModuleData::setMessageReadedByChatId(chatId, sendType::kSmsAndNotice);
            openHistory();
            break;
    }
}

void SMSListViewController::commitEditingStyle(ui::TableView& table, ui::TableViewCellEditingStyle style,
                                               const ui::IndexPath& path) {
    if (style != ui::TableViewCellEditingStyle::Delete) return;
    if (path.row < 0 || path.row >= static_cast<long>(rows_.size())) return;
    auto info = rows_[static_cast<size_t>(path.row)];
    // Editions with this setting reduce the subtype to two kinds, so a row with subtype 3 is
    // deleted as 1 and one with 0 as 0. The others pass the row's own send type and subtype
    // unchanged.
    if (GroupMessageLook::current().smsRowKind) {
        MsgModuleData::deleteMessageWithSendType(sendType::kSmsAndNotice, info->subSendType != 0 ? 1 : 0, info->chatId);
    } else {
        MsgModuleData::deleteMessageWithSendType(info->sendType, info->subSendType, info->chatId);
    }
    // The entry leaves rows_ before the table animates, so that numberOfRowsInSection() already
    // gives the new count when the table asks for it.
    rows_.erase(rows_.begin() + path.row);
    table.deleteRowsAtIndexPaths({path}, ui::TableViewRowAnimation::Fade);
    if (rows_.empty()) {
        // This text goes on the screen's view rather than on the table and has no icon, unlike the
        // one from loadSMSData(). That is why a later load with rows clears prompts from both
        // views.
        TzUIViewHelper::showPromptViewInView(
            *view(), Rect(0, 0, ChatLayout::screenWidth(), ChatLayout::applicationFrameHeight() - 93), emptyText(),
            nullptr);
    }
}

}  // namespace quv
