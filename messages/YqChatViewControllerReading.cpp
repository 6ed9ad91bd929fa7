// The chat screen's reading: its pages, asked of the message data and shown
// when they come; new and deleted messages; the formatting of messages into
// rows (time rows, heights, pictures and voice messages); and the voice
// messages' playing flags.
#include <cmath>

#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "data/AttachmentModels.h"
#include "helpers/BaseHelperDates.h"
#include "messages/MessageConstants.h"
#include "messages/MessageItemModel.h"
#include "messages/MessageModels.h"
#include "messages/MsgModuleData.h"
#include "messages/YqChatViewController.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/ActivityIndicatorView.h"

namespace quv {

namespace ui = platform::ui;
using ui::IndexPath;
using ui::Rect;

namespace {

// The picture of a picture message the viewer pages through: its first local
// picture, else its first stored one; none without either.
std::optional<PhotoItem> pictureOfMessage(const MessageInfo& message) {
    // Only the front of each list is tried. A null front in imagesCaching falls through to images,
    // even when later local pictures are set.
    if (!message.imagesCaching.empty() && message.imagesCaching.front())
        return PhotoItem(message.imagesCaching.front());
    if (!message.images.empty() && message.images.front()) return PhotoItem(message.images.front());
    return std::nullopt;
}

}  // namespace

// The rows a batch of messages makes, with its pictures and voice messages.
struct YqChatViewController::Formatted {
    // A row is either a time text or a message, so there can be more rows than messages in the
    // batch.
    std::vector<Row> rows;
    std::vector<PhotoItem> pictures;
    MessageList voices;
};

// ---- Pages --------------------------------------------------------------------------------------

namespace {

MsgModuleData::ChatKey chatKeyOf(const YqChatViewController& chat) {
    return {.chatId = chat.chatId,
            .sendType = chat.conversationSendType(),
            .person = chat.personModel,
            .group = chat.groupInfo};
}

}  // namespace

// An answer of the message data, unless the conversation was emptied since it was asked for.
template <class F>
auto YqChatViewController::currentAnswer(F answer) {
    // The generation is copied when the request is made and compared when its page arrives. If a
    // request goes out at 3 and deleteMsg raises the count to 4 meanwhile, the page is dropped
    // without a call to answer.
    return whileShown([this, asked = readGeneration_, answer = std::move(answer)](const MessageList& page) {
        if (asked == readGeneration_) answer(page);
    });
}

void YqChatViewController::setMessageToReaded() {
    MsgModuleData::setMessageReadedByChatId(chatId, conversationSendType());
}

// The lists are emptied and the table reloaded before the request, so the table doesn't ask for
// rows that are gone while the page is on its way. No date is given, as there is no message yet to
// page back from.
void YqChatViewController::loadFristPageData() {
    dataSource_.clear();
    messagesArray_.clear();
    imagesArray_.clear();
    audioArray_.clear();
    if (tableView) tableView->reloadData();
    hiddenUnReadNewView();
    MsgModuleData::requestChatPage(chatKeyOf(*this), MsgModuleData::EarlierThan{std::nullopt}, kPageSize,
                                   currentAnswer([this](const MessageList& page) { showFirstPage(page); }));
}

// The page joins the end of an emptied list, so putRows normally takes its first-fill path: a full
// reload and a jump to the bottom without animation. An empty page leaves newestDate_ as it was
// and puts up the no-data label.
void YqChatViewController::showFirstPage(const MessageList& page) {
    if (!page.empty()) {
        messagesArray_.insert(messagesArray_.end(), page.begin(), page.end());
        // Pages come oldest first, so the last message carries the newest date. loadLaterThanDate
        // starts from it when its caller gives none.
        newestDate_ = page.back()->dt;
        formatMessages(page, false, true, false, false);
        removeNodataTipLabel();
    } else {
        addNodataTipLabel();
    }
    if (isGroupChat() && QuvGlobal::sharedQuvGlobal()->isParent()) updateTeacherUnReadCountView();
    // Marked read only after the counts: they are of what was unread until the page showed.
    MsgModuleData::requestMessageUnreadCount(conversationSendType(), subSendType::kAny, chatId, 0, 0,
                                             whileShown([this](int64_t total) {
                                                 showTotalUnread(total);
                                                 setMessageToReaded();
                                             }));
}

// Here messagesArray_ runs from oldest to newest, so its front is the point to page back from.
// With no messages held the date stays unset, which asks for the same page as a first load.
void YqChatViewController::loadMoreOldData() {
    std::optional<platform::Date> date;
    if (!messagesArray_.empty()) date = messagesArray_.front()->dt;
    loadEarlierDataWith(date, kPageSize, false);
}

// `then` runs once the page has been placed, and also after an empty page. It does not run when
// currentAnswer drops the page, so nothing that must happen in every case should hang on it.
void YqChatViewController::loadEarlierDataWith(const std::optional<platform::Date>& date, int64_t size,
                                               bool scrollToTop, std::function<void()> then) {
    MsgModuleData::requestChatPage(chatKeyOf(*this), MsgModuleData::EarlierThan{date}, size,
                                   currentAnswer([this, scrollToTop, then](const MessageList& page) {
                                       showEarlierPage(page, scrollToTop);
                                       if (then) then();
                                   }));
}

// The refresh header is ended before the empty check, so it closes whether or not there was
// anything earlier. The page goes in front of messagesArray_ to keep it oldest first, and its rows
// go in front through the isLoadEarlier flag.
void YqChatViewController::showEarlierPage(const MessageList& page, bool scrollToTop) {
    headerEndRefreshing();
    if (page.empty()) {
        heaherNoticeNoMoreData();
        return;
    }
    messagesArray_.insert(messagesArray_.begin(), page.begin(), page.end());
    formatMessages(page, true, false, scrollToTop, false);
    hiddenUnReadMessageView();
    if (isGroupChat() && QuvGlobal::sharedQuvGlobal()->isParent()) hiddenTeacherUnReadBtn();
}

// A given date wins over newestDate_. When nothing later exists the list, the no-data label and
// the unread mark are all left untouched.
void YqChatViewController::loadLaterThanDate(const std::optional<platform::Date>& date) {
    MsgModuleData::requestChatPage(chatKeyOf(*this), MsgModuleData::LaterThan{date ? date : newestDate_}, 99999,
                                   currentAnswer([this](const MessageList& later) {
                                       if (later.empty()) return;
                                       removeNodataTipLabel();
                                       newestDate_ = later.back()->dt;
                                       messagesArray_.insert(messagesArray_.end(), later.begin(), later.end());
                                       hiddenUnReadNewView();
                                       // The list is asked to scroll only if the user isn't moving
                                       // it. putRows applies its own tests on top, so a true here
                                       // is a wish and not an order.
                                       formatMessages(later, false, !isDraggedOrDecaring(), false, false);
                                   }));
}

// Emptying messagesArray_ also clears the anchor that loadEarlierFilterDataWithSize takes from it,
// so the filtered reading starts again from the newest match.
void YqChatViewController::loadFilterFirstData() {
    dataSource_.clear();
    messagesArray_.clear();
    imagesArray_.clear();
    audioArray_.clear();
    showFilterIndicator(true);
    loadEarlierFilterDataWithSize(kPageSize);
}

// The box is built on the first show and kept for later ones. It is 40 by 40 in the middle of the
// view: in bounds of 320 by 480 its corner is at 140, 220. The indicator of 20 inside leaves 10 on
// each side.
void YqChatViewController::showFilterIndicator(bool show) {
    if (show && !indicatorBox_) {
        const Rect bounds = view()->bounds();
        indicatorBox_ = ui::View::make<ui::View>(Rect{(bounds.width() - 40) / 2, (bounds.height() - 40) / 2, 40, 40});
        indicator_ = ui::View::make<ui::ActivityIndicatorView>(ui::ActivityIndicatorStyle::White);
        indicator_->setFrame({10, 10, 20, 20});
        indicatorBox_->addSubview(indicator_);
        view()->addSubview(indicatorBox_);
    }
    // Hiding before the first show finds nothing and returns. Box and indicator are made together,
    // so testing one covers both.
    if (!indicator_) return;
    if (show) {
        indicatorBox_->setHidden(false);
        indicator_->startAnimating();
    } else {
        indicator_->stopAnimating();
        indicatorBox_->setHidden(true);
    }
}

// Filtered pages are kept newest first, unlike those of the plain reading, so the oldest message
// held is at the back. That is why the anchor is back() here and front() in loadMoreOldData.
void YqChatViewController::loadEarlierFilterDataWithSize(int64_t size) {
    std::optional<platform::Date> anchor;
    if (!messagesArray_.empty()) anchor = messagesArray_.back()->dt;
    MsgModuleData::requestMessagesWithSendType(
        sendType::kGroup, subSendType::kAny, chatId, userType_, messageType_, size, MsgModuleData::EarlierThan{anchor},
        false, currentAnswer([this](const MessageList& page) { showFilteredPage(page); }));
}

void YqChatViewController::showFilteredPage(const MessageList& page) {
    showFilterIndicator(false);
    headerEndRefreshing();
    if (page.empty()) {
        addNodataTipLabel();
        return;
    }
    messagesArray_.insert(messagesArray_.end(), page.begin(), page.end());
    // Rows need oldest first, so the page is turned round for formatting while messagesArray_
    // keeps its order. A page of 9:05, 9:03, 9:01 is stored like that and shown as 9:01, 9:03,
    // 9:05. The first page meets an empty list and goes to the bottom; later ones go in front of
    // the rows already there.
    formatMessages(MessageList(page.rbegin(), page.rend()), true, true, false, false);
}

// ---- New and deleted messages -------------------------------------------------------------------

bool YqChatViewController::isCurrentGroupChatWithMsgInfo(const MessageFields& item) const {
    // A group message is matched by its group, any other by its sender's id written as text:
    // senderId 1024 belongs to the chat whose chatId is "1024".
    const std::string key = item.sendType == sendType::kGroup ? item.groupId : std::to_string(item.senderId);
    return key == chatId;
}

// The notification can carry two kinds of list, told apart by any_cast, which gives null for the
// wrong type. Any other payload, or a list with nothing for this chat, leaves `mine` empty and the
// screen unchanged.
void YqChatViewController::receiveNewMessage(const platform::Notification& notification) {
    MessageList mine;
    if (const auto* list = std::any_cast<MsgModuleData::MessageList>(&notification.object)) {
        for (const auto& message : *list) {
            if (message && isCurrentGroupChatWithMsgInfo(*message)) mine.push_back(message);
        }
    } else if (const auto* items =
                   std::any_cast<std::vector<std::shared_ptr<MessageItemModel>>>(&notification.object)) {
        // Pulled items that were not stored as messages are shown as they came.
        for (const auto& item : *items) {
            if (!item || !isCurrentGroupChatWithMsgInfo(*item)) continue;
            auto message = std::make_shared<MessageInfo>();
            // Only the fields both types share are copied. What belongs to MessageInfo alone, such
            // as the heights and isMe, is filled in by formatMessagesAndDate.
            static_cast<MessageFields&>(*message) = *item;
            mine.push_back(message);
        }
    }
    if (mine.empty()) return;
    removeNodataTipLabel();
    // Scrolling is asked for, but putRows grants it only when the old end was in sight or the
    // input bar has moved. Otherwise the new rows are added to the unread count at the bottom.
    formatMessages(mine, false, true, false, false);
}

void YqChatViewController::deleteMsg(const platform::Notification&) {
    // A page asked for before the conversation went is not shown.
    ++readGeneration_;
    // This comes before the arrays are cleared, because the observations reach their messages
    // through weak pointers and need them still alive to take the observer off.
    removeAudioOberser();
    // With no last date, the next message formatted gets a time row of its own.
    lastShowDate_.reset();
    messagesArray_.clear();
    dataSource_.clear();
    imagesArray_.clear();
    audioArray_.clear();
    newestDate_.reset();
    lastPlayAudioMessageInfo_.reset();
    tableView->reloadData();
    addNodataTipLabel();
    hiddenTeacherUnReadBtn();
    hiddenUnReadMessageView();
    setMessageToReaded();
}

// ---- Formatting ---------------------------------------------------------------------------------

bool YqChatViewController::showTimeWithMessageInfo(const MessageInfo& message) {
    // The comparison is with the message formatted just before, not with the last time row shown.
    // Were the limit 300 seconds, messages at 0, 200 and 400 would share the first one's time row.
    // Each call moves lastShowDate_, so it must be called once per message and in order.
    if (!lastShowDate_) {
        lastShowDate_ = message.dt;
        return true;
    }
    bool show = false;
    if (message.dt) show = std::abs(message.dt->timeIntervalSince(*lastShowDate_)) > kTimeRuleSeconds;
    // A message without a date clears lastShowDate_, so the message after it gets a time row
    // whatever its own date.
    lastShowDate_ = message.dt;
    return show;
}

// Pages, arrivals and sent messages all become rows through here. isLoadEarlier chooses the end of
// the list they join, and isSend keeps the user's own message out of the unread count.
void YqChatViewController::formatMessages(const MessageList& messages, bool isLoadEarlier, bool scrollToBottom,
                                          bool scrollToTop, bool isSend) {
    if (messages.empty()) return;
    putRows(formatMessagesAndDate(messages, isLoadEarlier), isLoadEarlier, scrollToBottom, scrollToTop, isSend);
}

// Messages must come oldest first, since each is dated against the one before. The results are
// written into the shared message objects, so messagesArray_ sees the same heights and flags as
// the rows.
YqChatViewController::Formatted YqChatViewController::formatMessagesAndDate(const MessageList& messages, bool) {
    Formatted formatted;
    auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
    const int64_t roleId = role ? role->roleId : 0;
    for (const auto& message : messages) {
        if (!message) continue;
        message->isMe = message->senderId == roleId;
        message->hasName =
            message->chatType == chatType::kDiscussionGroup || message->chatType == chatType::kClassGroup;
        // The height must come from the class of cell that will show the row: chat messages are
        // measured by YqChatViewCell, all others by YqMessageRemindBaseCell, whose height counts
        // as confirmed at once.
        if (isChatMessageWithMessageInfo(*message)) {
            message->height = YqChatViewCell::heightForRowAtIndexPath(nullptr, *message);
            message->confirmHeight = YqChatViewCell::confirmHeightWithObject(*message);
        } else {
            message->height = YqMessageRemindBaseCell::tableCellHeightForMessageInfo(*message);
            message->confirmHeight = true;
        }
        // A message formatted again (a resend) keeps the one observation it has.
        const bool observed = isAudioObserved(message);
        if (!observed) {
            message->audioIsPlaying.set(false);
            message->audioKVCRetainCount = 0;
        }
        if (message->messageType == messageType::kPicture) {
            if (auto picture = pictureOfMessage(*message)) formatted.pictures.push_back(*picture);
        }
        if (message->messageType == messageType::kVoice) {
            // A second observation would call audioFlagChanged twice for one change, hence the
            // test. The count of 1 tells audioAddOberser that this message is already covered.
            if (!observed) observeAudio(message);
            message->audioKVCRetainCount = 1;
            formatted.voices.push_back(message);
        }
        // The time row goes directly above its message, and moveResentMessageToTheEnd relies on
        // that. Three messages with a long gap only before the third give time, first, second,
        // time, third: five rows.
        if (showTimeWithMessageInfo(*message))
            formatted.rows.emplace_back(BaseHelperDates::pastDateFormat(message->dt));
        formatted.rows.emplace_back(message);
    }
    return formatted;
}

// There are three ways in: in front of existing rows, after them with an animated insert, or into
// an empty list with a reload. The flags for scrolling and sending matter only to some of them.
void YqChatViewController::putRows(Formatted formatted, bool isLoadEarlier, bool scrollToBottom, bool scrollToTop,
                                   bool isSend) {
    if (!tableView) return;
    const size_t n = formatted.rows.size();
    // This is settled before any list changes, because the insertions below would alter the
    // answer. An earlier page meeting an empty list counts as a first fill.
    const bool inFront = isLoadEarlier && !dataSource_.empty();
    auto place = [inFront](auto& list, auto& batch) {
        if (inFront && !list.empty()) {
            list.insert(list.begin(), batch.begin(), batch.end());
        } else {
            list.insert(list.end(), batch.begin(), batch.end());
        }
    };
    place(imagesArray_, formatted.pictures);
    place(audioArray_, formatted.voices);
    if (n == 0) return;
    if (inFront) {
        dataSource_.insert(dataSource_.begin(), formatted.rows.begin(), formatted.rows.end());
        tableView->reloadData();
        // Rows put in front push the others down, so the offset has to grow by their height to
        // keep the same messages under the reader's eye.
        setTableViewPositionWithCount(n, scrollToTop);
        return;
    }
    if (!dataSource_.empty()) {
        const size_t first = dataSource_.size();
        std::vector<IndexPath> added;
        // New rows are numbered on from the old count: with 10 rows and 3 new ones the paths are
        // 10, 11 and 12. dataSource_ must grow by exactly as many within the same update.
        for (size_t i = 0; i < n; ++i) added.push_back({0, static_cast<long>(first + i)});
        tableView->beginUpdates();
        dataSource_.insert(dataSource_.end(), formatted.rows.begin(), formatted.rows.end());
        tableView->insertRowsAtIndexPaths(added, ui::TableViewRowAnimation::Bottom);
        tableView->endUpdates();
        // This is asked after the insertion, so n is passed to find the row that used to be last.
        const bool atEnd = lastIndexPathVisibleWithTempArray(n);
        if (scrollToBottom && !isDraggedOrDecaring()) {
            // A bar away from its first position means the keyboard or a panel is up. The list
            // then goes to the end even if the reader had scrolled back, but not while a finger or
            // momentum is moving it.
            const bool barOpen = chatToolView_ && chatToolView_->frame().y() != firstInitChatToolViewY_;
            if (atEnd || barOpen) {
                scrollViewToBottomAnimated(true);
                followChatToolFrame();
                unReadNewCount_ = 0;
            }
        }
        if (!isSend) {
            if (atEnd) {
                hiddenUnReadNewView();
            } else {
                bottomUnReadViewCount(n);
            }
        }
        return;
    }
    dataSource_.insert(dataSource_.end(), formatted.rows.begin(), formatted.rows.end());
    tableView->reloadData();
    scrollViewToBottomAnimated(false);
}

// ---- Voice messages' playing flag ---------------------------------------------------------------

void YqChatViewController::observeAudio(const std::shared_ptr<MessageInfo>& message) {
    // The token is kept because removal needs it. The message beside it is held weakly, so an
    // observation doesn't keep a message alive.
    audioTokens_.emplace_back(
        message, MessageInfo::observePlayingOnMain(message, weakly(&YqChatViewController::audioFlagChanged)));
}

bool YqChatViewController::isAudioObserved(const std::shared_ptr<MessageInfo>& message) {
    for (const auto& [weakMessage, token] : audioTokens_) {
        // An entry whose message is gone locks to null and can't match, as the caller has already
        // passed over null messages.
        if (weakMessage.lock() == message) return true;
    }
    return false;
}

void YqChatViewController::removeAudioOberser() {
    // The member is emptied before the loop, so isAudioObserved answers false for these messages
    // from the first removal on. Messages that no longer exist are passed over.
    for (auto& [weakMessage, token] : std::exchange(audioTokens_, {})) {
        auto message = weakMessage.lock();
        if (!message) continue;
        message->audioIsPlaying.removeObserver(token);
        message->audioKVCRetainCount = 0;
    }
}

// This puts back what removeAudioOberser took off, told by the count of 0 it left. A voice message
// listed twice, as after a resend, is observed once, since the first pass sets its count to 1.
void YqChatViewController::audioAddOberser() {
    for (const auto& message : audioArray_) {
        if (!message || message->audioKVCRetainCount == 1) continue;
        observeAudio(message);
        message->audioKVCRetainCount = 1;
    }
}

// This runs when the flag changes in either direction. The first change on someone else's clip
// marks it read, here and in the message data; later ones find isReaded set. An unset isReaded
// counts as unread.
void YqChatViewController::audioFlagChanged(const std::shared_ptr<MessageInfo>& message) {
    if (!message->isMe && !message->audios.empty() && message->audios.front() &&
        !message->audios.front()->isReaded.value_or(false)) {
        message->audios.front()->isReaded = true;
        MsgModuleData::markMessageAudioReadedByMsgId(message->msgId);
    }
    auto row = rowOfMessage(message);
    if (!row || !tableView) return;
    auto cell =
        std::dynamic_pointer_cast<YqChatViewCell>(tableView->cellForRowAtIndexPath({0, static_cast<long>(*row)}));
    // The mark is set on the message before the cell is given it again, so one redraw shows both
    // the playing state and the read state.
    if (cell) cell->setMessageInfo(message);
}

}  // namespace quv
