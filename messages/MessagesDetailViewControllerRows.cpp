// The classic chat's rows: its pages, asked of the message data and put in
// when they come; the newer messages on each announcement; the rows of
// messages being sent following their send-state notices; rebuilding,
// clearing, and the turn into a group message's history.
#include <cmath>

#include "contacts/ContactModels.h"
#include "contacts/ContactModuleData.h"
#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "messages/ChatLayout.h"
#include "messages/MessageConstants.h"
#include "messages/MessageFrame.h"
#include "messages/MessageItemModel.h"
#include "messages/MessageModels.h"
#include "messages/MessagesDetailViewController.h"
#include "messages/MsgModuleData.h"
#include "messages/SendNewMessageViewController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/NavigationController.h"

namespace quv {

namespace ui = platform::ui;
using ui::IndexPath;
using ui::Rect;

namespace {

// Hands over the chat id, person and group together, so the message data gets whichever of them
// the screen was opened with. The older page, the newer page and the rebuild below all ask with
// this key.
MsgModuleData::ChatKey classicKeyOf(const MessagesDetailViewController& chat) {
    return {.chatId = chat.chatId,
            .sendType = chat.conversationSendType(),
            .person = chat.personModel,
            .group = chat.groupInfo};
}

// The pointer form of any_cast gives null instead of throwing when the notice carries something
// else. A foreign payload and an empty message therefore both come back as nullptr, and one check
// in the handlers covers them.
std::shared_ptr<MessageInfo> messageOfNotice(const platform::Notification& notification) {
    const auto* message = std::any_cast<std::shared_ptr<MessageInfo>>(&notification.object);
    return message ? *message : nullptr;
}

}  // namespace

// The first source that is set wins: chat id, then person, then group. A person with id 42 gives
// "42"; a screen with none of the three gives an empty string.
std::string MessagesDetailViewController::receiverId() const {
    if (!chatId.empty()) return chatId;
    if (personModel) return std::to_string(personModel->personId);
    if (groupInfo) return groupInfo->groupId;
    return "";
}

// Compares each message with the one handled just before it, not with the last one that showed its
// time. With a rule of N seconds, messages at 0, 0.6N and 1.2N show a time on the first alone,
// since each step is 0.6N. The gap counts in both directions, and one of exactly N shows nothing.
bool MessagesDetailViewController::showTimeWithMessageInfo(const MessageInfo& message) {
    bool show = true;
    if (lastShowTime_) {
        show = message.dt && std::abs(message.dt->timeIntervalSince(*lastShowTime_)) > kTimeRuleSeconds;
    }
    // Kept whether or not a time is shown. A message without a date empties it, so the message
    // after that one shows its time again.
    lastShowTime_ = message.dt;
    return show;
}

// Needs a message that is not null, and rows made in the order they are to appear, because the
// time rule remembers the previous call. The sending side passes own as true, which puts the row
// on the user's side even when there is no current role.
std::shared_ptr<MessageFrame> MessagesDetailViewController::rowFor(const std::shared_ptr<MessageInfo>& message,
                                                                   bool own) {
    auto row = std::make_shared<MessageFrame>();
    row->showTime = showTimeWithMessageInfo(*message);
    auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
    row->isMe = own || (role && message->senderId == role->roleId);
    row->setMessageInfo(message);
    return row;
}

// ---- Older pages --------------------------------------------------------------------------------

void MessagesDetailViewController::getEarlierMessages(std::function<void(bool found)> then) {
    // Stays unset while the list is empty, so the first page is asked for without a date.
    std::optional<platform::Date> anchor;
    if (!allMessagesFrame_.empty()) {
        const auto& first = allMessagesFrame_.front()->messageInfo();
        // A first row without a date gives nothing to page back from. The caller is still told
        // false, as loadEarierData waits for that answer to put the header away.
        if (!first || !first->dt) {
            if (then) then(false);
            return;
        }
        anchor = first->dt;
    }
    getEarlierMessageWithDate(anchor, kPageSize, std::move(then));
}

void MessagesDetailViewController::getEarlierMessageWithDate(const std::optional<platform::Date>& date,
                                                             int64_t pageSize, std::function<void(bool found)> then) {
    MsgModuleData::requestChatPage(
        classicKeyOf(*this), MsgModuleData::EarlierThan{date}, pageSize,
        whileShown([this, asked = readGeneration_, then = std::move(then)](const MessageList& page) {
            // The generation was copied when the page was asked for. If it was 4 then and
            // deleteGroupMessage has made it 5 since, the page is not put in and the caller hears
            // false, as for an empty page.
            const bool found = asked == readGeneration_ && putEarlierPage(page);
            if (then) then(found);
        }));
}

// Expects the page oldest first: it goes in front as it comes, and the front row's date is the
// anchor of the next older page. False means the page was empty; the list and the table are then
// untouched.
bool MessagesDetailViewController::putEarlierPage(const MessageList& page) {
    if (page.empty()) return false;
    removeNodataTipLabel();
    Rows rows;
    for (const auto& message : page) {
        if (!message) continue;
        // One of the user's own group messages in the page turns the whole screen into that
        // message's history. The row is still added like the others.
        if (message->messageType == messageType::kGroupMessage) myselfGroupMessage(message);
        rows.push_back(rowFor(message, false));
    }
    allMessagesFrame_.insert(allMessagesFrame_.begin(), rows.begin(), rows.end());
    // On the first load there is no reading place to keep, so a plain reload is enough. Later
    // pages push the shown rows down, and the offset has to follow.
    if (isFirstLoad_) {
        isFirstLoad_ = false;
        tableView->reloadData();
    } else {
        // Counts the rows made, not the messages of the page, since null entries got no row and
        // have no height to add.
        setTableViewPositionWithCount(rows.size());
    }
    return true;
}

// Keeps the row the reader was looking at in place after rows were put in above it. With the
// offset at 0 and 20 new rows of 60 points each, the new offset is 1200. The new rows must already
// be at the front of the list, because their heights are asked for by index from 0.
void MessagesDetailViewController::setTableViewPositionWithCount(size_t count) {
    if (!tableView) return;
    ui::Point offset = tableView->contentOffset();
    // From where the list comes to rest: a pull-down's header may still be sliding away.
    offset.y = std::max(offset.y, -tableView->contentInset().top);
    // Comes after the offset was read and before the content size is compared, so that the size
    // takes in the new rows.
    tableView->reloadData();
    for (size_t i = 0; i < count; ++i) offset.y += firstRowHeightWithRow(i);
    // An offset past the end of the content would show empty space; the list goes to its top
    // instead.
    if (offset.y > tableView->contentSize().height) offset.y = 0;
    tableView->setContentOffset(offset);
}

// Asks this screen's own height method, not the table, so rows that have no cell yet are measured
// too.
double MessagesDetailViewController::firstRowHeightWithRow(size_t row) {
    return heightForRowAtIndexPath(*tableView, {0, static_cast<long>(row)});
}

void MessagesDetailViewController::dispatchAsyLoadEarierData() {
    loadEarierData();
}

void MessagesDetailViewController::loadEarierData() {
    getEarlierMessages(whileShown([this](bool found) {
        if (found) {
            hiddenMyTableViewHeader();
        } else {
            // With nothing found the header stays for another 1.5 seconds. A page dropped for its
            // generation ends here as well, since it also reports false.
            afterDelay(1.5, weakly(&MessagesDetailViewController::hiddenMyTableViewHeader));
        }
    }));
}

void MessagesDetailViewController::hiddenMyTableViewHeader() {
    headerEndRefreshing();
}

// ---- New messages -------------------------------------------------------------------------------

bool MessagesDetailViewController::isCurrentGroupChatWithMsgInfo(const MessageFields& message) const {
    // A chat id can stand for a group or for a person, so it is held against both: "42" matches a
    // message of group "42" and one whose sender has the number 42.
    auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
    return message.groupId == chatId || std::to_string(message.senderId) == chatId ||
           (role && message.senderId == role->roleId);
}

void MessagesDetailViewController::newMsg(const platform::Notification& notification) {
    bool mine = false;
    // The notice may carry stored messages or received items. Another payload leaves mine false;
    // the older page below is read all the same, but no newer messages are asked for.
    if (const auto* list = std::any_cast<MsgModuleData::MessageList>(&notification.object)) {
        mine = std::any_of(list->begin(), list->end(),
                           [this](const auto& message) { return message && isCurrentGroupChatWithMsgInfo(*message); });
    } else if (const auto* items =
                   std::any_cast<std::vector<std::shared_ptr<MessageItemModel>>>(&notification.object)) {
        mine = std::any_of(items->begin(), items->end(),
                           [this](const auto& item) { return item && isCurrentGroupChatWithMsgInfo(*item); });
    }
    // Taken when the notice comes. The answer further down goes by this copy, not by how the list
    // moves when the page arrives.
    const bool moving = tableView && (tableView->isDragging() || tableView->isDecelerating());
    // One more older page, as a pull-down would read it; then the newer messages after the last row.
    getEarlierMessages(whileShown([this, mine, moving](bool found) {
        if (found) {
            hiddenMyTableViewHeader();
        } else {
            afterDelay(1.5, weakly(&MessagesDetailViewController::hiddenMyTableViewHeader));
        }
        if (!mine) return;
        // While the list moves, the newer messages wait: the flag is left for the two scroll
        // handlers below, which fetch them once the finger or the list comes to rest.
        hasNew_ = moving;
        // Started after the older page is in, so the row count that updateMsg takes along already
        // includes those rows.
        if (!moving) updateMsg();
    }));
}

void MessagesDetailViewController::scrollViewDidEndDecelerating(ui::ScrollView&) {
    if (!hasNew_) return;
    // Cleared before the update. The end of a drag and the end of the gliding after it can both
    // arrive, and the second then finds nothing left to do.
    hasNew_ = false;
    updateMessageUI();
}

void MessagesDetailViewController::scrollViewDidEndDragging(ui::ScrollView&, bool) {
    if (!hasNew_) return;
    hasNew_ = false;
    updateMessageUI();
}

void MessagesDetailViewController::updateMessageUI() {
    updateMsg();
}

void MessagesDetailViewController::updateMsg() {
    // The conversation is marked read before the newer messages are asked for, and whether or not
    // some are found.
    MsgModuleData::setMessageReadedByChatId(receiverId(), conversationSendType());
    std::optional<platform::Date> anchor;
    // The last row gives the date to read on from. An empty list, or a last row without a message
    // or a date, leaves the anchor unset.
    if (!allMessagesFrame_.empty() && allMessagesFrame_.back()->messageInfo()) {
        anchor = allMessagesFrame_.back()->messageInfo()->dt;
    }
    MsgModuleData::requestChatPage(
        classicKeyOf(*this), MsgModuleData::LaterThan{anchor}, kNewerBatch,
        whileShown([this, asked = readGeneration_, count = allMessagesFrame_.size()](const MessageList& page) {
            // Two checks for two kinds of change: the generation tells that the list was emptied
            // meanwhile, and the count lets putNewerPage see that rows have gone since the
            // request.
            if (asked == readGeneration_) putNewerPage(page, count);
        }));
}

void MessagesDetailViewController::putNewerPage(const MessageList& page, size_t rowsWhenAsked) {
    // Nothing to add, but the table is drawn again and still goes to the bottom after half a
    // second, as it does after an insert.
    if (page.empty()) {
        tableView->reloadData();
        tableView->layoutIfNeeded();
        afterDelay(0.5, weakly(&MessagesDetailViewController::scrollToBottom));
        return;
    }
    Rows rows;
    for (const auto& message : page) {
        if (message) rows.push_back(rowFor(message, false));
    }
    // A page asked for another state of the list is dropped; a later rebuild restores it.
    if (!tableMatchesRows() || allMessagesFrame_.size() < rowsWhenAsked) return;
    std::vector<IndexPath> added;
    tableView->beginUpdates();
    for (const auto& row : rows) {
        // The index is read before the row is added: with 30 rows shown and two new ones, the
        // paths are 30 and 31. The list grows before endUpdates, so it agrees with the table when
        // the insert is carried out.
        added.push_back({0, static_cast<long>(allMessagesFrame_.size())});
        allMessagesFrame_.push_back(row);
    }
    tableView->insertRowsAtIndexPaths(added, ui::TableViewRowAnimation::Top);
    tableView->endUpdates();
    removeNodataTipLabel();
    afterDelay(0.5, weakly(&MessagesDetailViewController::scrollToBottom));
}

// An insert names its rows by index, so it is right only while the table counts as many rows as
// the list holds. No table counts as no match, which lets the callers use tableView right after
// this check.
bool MessagesDetailViewController::tableMatchesRows() {
    return tableView && tableView->numberOfRowsInSection(0) == static_cast<long>(allMessagesFrame_.size());
}

// ---- Send-state notices -------------------------------------------------------------------------

void MessagesDetailViewController::msgSending(const platform::Notification& notification) {
    auto message = messageOfNotice(notification);
    if (!message || !isCurrentGroupChatWithMsgInfo(*message)) return;
    // A message sent again has its row already and is redrawn there; a first sending gets a new
    // row at the end.
    if (MsgModuleData::isResendMessage(notification)) {
        reloadMessageCellWithMessage(message);
    } else {
        insertWillSendMessageToUI(message);
    }
}

void MessagesDetailViewController::msgSendSuccess(const platform::Notification& notification) {
    auto message = messageOfNotice(notification);
    if (!message || !isCurrentGroupChatWithMsgInfo(*message)) return;
    // After a resend the failed message's row is handed to deleteCellWithMessage; after a first
    // sending the row stays and takes the new state.
    if (MsgModuleData::isResendMessage(notification)) {
        deleteCellWithMessage(message);
    } else {
        reloadMessageCellWithMessage(message);
    }
}

void MessagesDetailViewController::msgSendFail(const platform::Notification& notification) {
    auto message = messageOfNotice(notification);
    if (!message || !isCurrentGroupChatWithMsgInfo(*message)) return;
    // A failure changes the state of the row and nothing else, so first sendings and resends need
    // no telling apart here.
    reloadMessageCellWithMessage(message);
}

void MessagesDetailViewController::insertWillSendMessageToUI(const std::shared_ptr<MessageInfo>& message) {
    // A message that has its row already (a group message sent again says so
    // without the resend mark) is updated where it is.
    for (const auto& shown : allMessagesFrame_) {
        // Compares the object, not the id, so it also works for a message that has no id yet,
        // which reloadMessageCellWithMessage would not find.
        if (shown->messageInfo() == message) {
            reloadMessageCellWithMessage(message);
            return;
        }
    }
    auto row = rowFor(message, true);
    if (!tableMatchesRows()) return;
    tableView->beginUpdates();
    const long at = static_cast<long>(allMessagesFrame_.size());
    allMessagesFrame_.push_back(row);
    tableView->insertRowsAtIndexPaths({{0, at}}, ui::TableViewRowAnimation::Bottom);
    tableView->endUpdates();
    afterDelay(0.5, weakly(&MessagesDetailViewController::scrollToBottom));
}

// Looks the row up by message id, so the notice may carry a different object from the one in the
// list. The default path updates the row where it stands; a cellStatus of 1 moves it to the end.
void MessagesDetailViewController::reloadMessageCellWithMessage(const std::shared_ptr<MessageInfo>& message,
                                                                int cellStatus) {
    if (!message) return;
    std::optional<size_t> found;
    const size_t count = allMessagesFrame_.size();
    for (size_t i = 0; i < count; ++i) {
        const auto& shown = allMessagesFrame_[i]->messageInfo();
        // Empty ids are left out, or two messages still without an id would be taken for the same
        // one.
        if (shown && !shown->msgId.empty() && shown->msgId == message->msgId) {
            // Stored on the row's own message first, so the state is kept even when the row has no
            // cell on screen to redraw.
            shown->sendState = message->sendState;
            found = i;
            break;
        }
    }
    if (!found || !tableView) return;
    const size_t limit = message->messageType == messageType::kGroupMessage && count > 0 ? count - 1 : count;
    if (*found > limit || *found >= count) return;
    if (cellStatus == 1) {
        moveRowToTheEnd(*found, message);
        return;
    }
    auto cell =
        std::dynamic_pointer_cast<MessageChatCell>(tableView->cellForRowAtIndexPath({0, static_cast<long>(*found)}));
    // The table gives no cell for a row out of view, and the cast gives null for a cell of another
    // kind. Both are passed over.
    if (cell) cell->setMessageInfo(message);
}

// The number of rows stays the same. With 10 rows and index 3, erasing leaves 9, adding makes 10
// again and end is 9. Within one batch the delete index counts in the old order and the insert
// index in the new one.
void MessagesDetailViewController::moveRowToTheEnd(size_t index, const std::shared_ptr<MessageInfo>& message) {
    auto moved = rowFor(message, true);
    tableView->beginUpdates();
    allMessagesFrame_.erase(allMessagesFrame_.begin() + static_cast<long>(index));
    allMessagesFrame_.push_back(moved);
    const long end = static_cast<long>(allMessagesFrame_.size()) - 1;
    tableView->deleteRowsAtIndexPaths({{0, static_cast<long>(index)}}, ui::TableViewRowAnimation::Bottom);
    tableView->insertRowsAtIndexPaths({{0, end}}, ui::TableViewRowAnimation::Bottom);
    tableView->endUpdates();
}

// ---- Rebuilding, clearing, group-message mode ---------------------------------------------------

void MessagesDetailViewController::reloadCurUIaLLMessageWithScrollBottom(bool scrollBottom) {
    // As many messages as are shown now are asked for again, counted back from the present. With
    // 40 rows, that is the latest 40, so a message whose date has moved comes back in its new
    // place.
    const size_t count = allMessagesFrame_.size();
    MsgModuleData::requestChatPage(classicKeyOf(*this), MsgModuleData::EarlierThan{platform::Date::now()},
                                   static_cast<int64_t>(count),
                                   whileShown([this, asked = readGeneration_, scrollBottom](const MessageList& page) {
                                       if (asked != readGeneration_) return;
                                       // Built afresh: the first row has its time again.
                                       allMessagesFrame_.clear();
                                       lastShowTime_.reset();
                                       putEarlierPage(page);
                                       // Needed for an empty page: putEarlierPage then returns
                                       // without touching the table, which would go on showing the
                                       // rows cleared above.
                                       tableView->reloadData();
                                       if (scrollBottom) scrollToBottom();
                                   }));
}

void MessagesDetailViewController::deleteGroupMessage() {
    // A page asked for before the list was emptied is not put in.
    ++readGeneration_;
    allMessagesFrame_.clear();
    lastShowTime_.reset();
    // The table has to learn that the list is empty, or tableMatchesRows would turn away the next
    // message sent.
    tableView->reloadData();
    addNodataTipLabel();
}

void MessagesDetailViewController::myselfGroupMessage(const std::shared_ptr<MessageInfo>& message) {
    auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
    // Runs through once per screen. Another person's group message, or a missing role, leaves the
    // chat as it is.
    if (composerMade_ || message->messageType != messageType::kGroupMessage || !role ||
        message->senderId != role->roleId) {
        return;
    }
    composerMade_ = true;
    isGroupMessage_ = true;
    becomeGroupMessageHistory(message);
}

void MessagesDetailViewController::becomeGroupMessageHistory(const std::shared_ptr<MessageInfo>& message) {
    messageContainerVC_ = std::make_shared<SendNewMessageViewController>();
    messageContainerVC_->setMessageSendType(isGroupChat() ? 3 : 1);
    // The receivers are looked up by the message's group id; a group that is not known gives the
    // composer an empty list.
    messageContainerVC_->setPersonModels(ContactModuleData::getPersonsByMultiSendGroupId(message->groupId)
                                             .value_or(SendNewMessageViewController::PersonList{}));
    navItemIsLeft(false, std::string(kGroupSendTitle), whileShown([this] {
                      // Each tap pushes the one composer made above, which the screen holds in
                      // messageContainerVC_.
                      if (auto* nav = navigationController()) nav->pushViewController(messageContainerVC_, true);
                  }));
    // The table stops following the tool view's frame before that view is taken away, as its
    // height is set by hand below.
    observeToolFrame(false);
    if (chatToolView_) {
        chatToolView_->removeKeyBoardNoti();
        chatToolView_->removeFromSuperview();
    }
    Rect frame = tableView->frame();
    frame.size.height = ChatLayout::applicationFrameHeight() - 44;
    tableView->setFrame(frame);
}

}  // namespace quv
