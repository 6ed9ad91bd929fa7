/*
 * Shows one conversation of group messages and SMS, newest first, opened from a saved receiver
 * group (info_) or from a row of the recent list (recent_). dataSource_ holds the messages;
 * formatMessagesAndDate lays them out in tableSource_ with time rows between them, and has to run
 * after each change of dataSource_, before the table is reloaded. Pull-downs, notices and a return
 * to the screen add at the front, pull-ups at the end, and a message sent again moves to the
 * front. Taps play voice clips, whose playing flags are observed to redraw their cells. The input
 * must be set before the screen loads.
 */
#include "messages/MessagesGroupHistoryViewController.h"

#include <algorithm>
#include <cmath>

#include "contacts/ContactModels.h"
#include "contacts/ContactModuleData.h"
#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "data/AttachmentModels.h"
#include "helpers/BaseHelperDates.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperText.h"
#include "helpers/BaseHelperTheme.h"
#include "input/QuvAudioPlayer.h"
#include "messages/ChatLayout.h"
#include "messages/GroupMessageLook.h"
#include "messages/MessageConstants.h"
#include "messages/MessageModels.h"
#include "messages/MsgModuleData.h"
#include "messages/SendNewMessageViewController.h"
#include "messages/SendersViewerViewController.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "shell/RouteHelper.h"
#include "shell/base/ScreenClass.h"
#include "views/buttons/NbButton.h"

namespace quv {

namespace ui = platform::ui;
using ui::Color;
using ui::IndexPath;
using ui::Rect;

QUV_REGISTER_SCREEN(MessagesGroupHistoryViewController)

namespace {

const Color kHistoryBackground = Color::withRGB255(241, 241, 241);
const Color kHeaderLabelColor = Color::withRGB255(227, 227, 227);
const Color kTipButtonColor = Color::withRGB255(77, 173, 114);

Snapshot<RoleModel> historyRole() {
    return QuvGlobal::sharedQuvGlobal()->currentRole();
}

// Without a current role the answer is false, so the send-again button and the way to the
// receivers stay hidden.
bool historyTeacher() {
    auto role = historyRole();
    return role && role->roleType == 1;
}

}  // namespace

MessagesGroupHistoryViewController::MessagesGroupHistoryViewController() = default;

// The messages are shared and may outlive this screen, so its observers have to be taken off them
// here.
MessagesGroupHistoryViewController::~MessagesGroupHistoryViewController() {
    removeAudioObservers();
}

// ---- Inputs ----

void MessagesGroupHistoryViewController::setInfo(const std::shared_ptr<MultiSendGroupInfo>& info) {
    info_ = info;
    // A null info is stored but leaves the receivers of an earlier input as they are. For a real
    // one, missing lists become empty ones.
    if (!info) return;
    personsArray_ = info->persons.value_or(PersonList{});
    groupsArray_ = info->groups.value_or(GroupList{});
}

void MessagesGroupHistoryViewController::setRecentMessageInfo(const std::shared_ptr<RecentMessageInfo>& recent) {
    recent_ = recent;
    if (!recent || !recent->data) return;
    const auto& latest = *recent->data;
    // No group id means a conversation with a single person. The contact data is not asked: a
    // person with just id, name, picture and type is made from the latest message's sender and
    // becomes the sole receiver.
    if (latest.groupId.empty()) {
        auto person = std::make_shared<PersonModel>();
        person->personId = latest.senderId;
        person->name = latest.senderName;
        person->avatarThumb = latest.senderThumb;
        person->type = latest.senderType;
        personsArray_ = {person};
        groupsArray_.clear();
        return;
    }
    personsArray_ = ContactModuleData::getPersonsByMultiSendGroupId(latest.groupId).value_or(PersonList{});
    groupsArray_ = ContactModuleData::getGroupsByMultiSendGroupId(latest.groupId);
}

// The first load takes its key from the latest message itself: its group id or, without one, its
// sender, so sender 42 gives "42". A recent row that has no message gives no key, and nothing is
// read.
std::optional<std::string> MessagesGroupHistoryViewController::firstLoadKey() const {
    if (info_) return std::to_string(info_->uuid);
    if (recent_ && recent_->data) {
        const auto& latest = *recent_->data;
        return latest.groupId.empty() ? std::to_string(latest.senderId) : latest.groupId;
    }
    return std::nullopt;
}

// Later pages go by the chat id of the recent row, which is there even when the row has no
// message. As in the first load, a saved group comes before the recent row.
std::optional<std::string> MessagesGroupHistoryViewController::pageKey() const {
    if (info_) return std::to_string(info_->uuid);
    if (recent_) return recent_->chatId;
    return std::nullopt;
}

// Makes the same choice as pageKey, but answers with an empty string where there is no
// conversation, so it can be compared directly with kEveryone.
std::string MessagesGroupHistoryViewController::chatIdOfConversation() const {
    if (info_) return std::to_string(info_->uuid);
    return recent_ ? recent_->chatId : std::string();
}

// The recent row's message is preferred; otherwise the front of the list is the newest. Null is
// possible, with a saved group and an empty list for instance, and the callers check for it.
std::shared_ptr<MessageInfo> MessagesGroupHistoryViewController::latestMessage() const {
    if (recent_ && recent_->data) return recent_->data;
    return dataSource_.empty() ? nullptr : dataSource_.front();
}

bool MessagesGroupHistoryViewController::sentByMe(const MessageInfo& message) const {
    auto role = historyRole();
    return role && message.senderId == role->roleId;
}

// ---- Screen ----

void MessagesGroupHistoryViewController::viewDidLoad() {
    BaseTableViewLogicViewController::viewDidLoad();
    setTitle(kTitle);
    auto latest = latestMessage();
    // The first load comes with viewDidAppear, so latest rests on the recent row here. Sending
    // again is offered for a saved group or for a message of the user's own, not for one received
    // from someone else.
    if (historyTeacher() && historyType_ == 1 && (info_ || (latest && sentByMe(*latest)))) {
        navItemIsLeft(false, std::string(kSendAgainTitle), whileShown([this] {
                          auto send = whileShown([this] { sendSMS(); });
                          // False means no PIN is asked for, and the sending starts directly.
                          // Otherwise it is left to the block handed over, so it does not start
                          // twice.
                          if (!needEnterPINWithSuccessBlock(send, nullptr)) send();
                      }));
    }
    if (GroupMessageLook::current().growthTreeTip && QuvGlobal::sharedQuvGlobal()->isParent()) {
        navItemType(24, false, whileShown([this] { showGrowthTreeTip(); }));
    }
}

void MessagesGroupHistoryViewController::createViews() {
    const double width = ui::Screen::main().bounds.width();
    tableView = ui::View::make<ui::TableView>(Rect(0, 0, width, ChatLayout::applicationFrameHeight() - 44),
                                              ui::TableViewStyle::Plain);
    tableView->setBackgroundColor(kHistoryBackground);
    tableView->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    tableView->setDataSource(asDelegate<ui::TableViewDataSource>());
    tableView->setDelegate(asDelegate<ui::TableViewDelegate>());
    view()->addSubview(tableView);
    // The list runs from newest to oldest, so pulling down at the top asks for newer messages and
    // pulling up at the end for older ones.
    initDownPullRefreshWithBlock(whileShown([this] { fetchNewData(); }));
    initUpPullRefreshWithBlock(whileShown([this] { fetchOlderData(); }));
}

void MessagesGroupHistoryViewController::createEvents() {
    auto center = platform::NotificationCenter::defaultCenter();
    center->addObserver(this, MsgModuleData::kReceivedNewMsgNotification,
                        weakly(&MessagesGroupHistoryViewController::newSMS));
    for (const char* name : {"cn.nerbo.quv.groupSendingMsg", MsgModuleData::kGroupSendedMsgNotification,
                             MsgModuleData::kGroupSendFailMsgNotification}) {
        // Sending, sent and failed share one handler, because the new state is read from the
        // message the notice carries. A name added here must also go into removeObservers.
        center->addObserver(this, name, weakly(&MessagesGroupHistoryViewController::reloadTableViewWith));
    }
}

void MessagesGroupHistoryViewController::viewDidAppear(bool animated) {
    BaseTableViewLogicViewController::viewDidAppear(animated);
    // A screen that comes back from one pushed over it keeps the older pages already read and asks
    // just for what is newer.
    if (dataSource_.empty()) {
        fetchGroupSMSListData();
    } else {
        fetchNewData();
    }
}

void MessagesGroupHistoryViewController::removeObservers() {
    auto center = platform::NotificationCenter::defaultCenter();
    for (const char* name :
         {MsgModuleData::kReceivedNewMsgNotification, "cn.nerbo.quv.groupSendingMsg",
          MsgModuleData::kGroupSendedMsgNotification, MsgModuleData::kGroupSendFailMsgNotification}) {
        center->removeObserver(this, name);
    }
}

void MessagesGroupHistoryViewController::popViewController() {
    // Taken off before the pop, so a notice that comes while the screen is leaving no longer
    // changes its list.
    removeObservers();
    BaseTableViewLogicViewController::popViewController();
}

void MessagesGroupHistoryViewController::showGrowthTreeTip() {
    auto alert =
        ui::View::make<TzAlertView>(std::string(kTipTitle), std::string(kTipMessage), asDelegate<TzAlertViewDelegate>(),
                                    std::vector<ButtonDescription>{{"确定", kTipButtonColor}});
    alert->show();
}

// ---- Loading ----

MessagesGroupHistoryViewController::MessageList MessagesGroupHistoryViewController::read(
    const std::string& key, bool later, std::optional<platform::Date> anchor, int64_t size) const {
    // Some editions keep to SMS and leave the other notices out; the rest read through
    // getSMSByChatId. In both cases later picks the side of the anchor. The messages are returned
    // at once, so there is no late answer to guard against as in the classic chat.
    if (GroupMessageLook::current().historySmsOnly) {
        if (later) {
            return MsgModuleData::getMessagesWithSendType(sendType::kSmsAndNotice, subSendType::kSms, key, size,
                                                          MsgModuleData::LaterThan{anchor}, false);
        }
        return MsgModuleData::getMessagesWithSendType(sendType::kSmsAndNotice, subSendType::kSms, key, size,
                                                      MsgModuleData::EarlierThan{anchor}, false);
    }
    if (later) return MsgModuleData::getSMSByChatId(key, MsgModuleData::LaterThan{anchor}, size);
    return MsgModuleData::getSMSByChatId(key, MsgModuleData::EarlierThan{anchor}, size);
}

void MessagesGroupHistoryViewController::fetchGroupSMSListData() {
    auto key = firstLoadKey();
    if (key) {
        // Replaces the list instead of adding to it, and asks without a date, so the page is not
        // tied to an earlier one.
        dataSource_ = read(*key, false, std::nullopt, kFirstLoadSize);
        formatMessagesAndDate();
    }
    MsgModuleData::setSendingMessageToFailWithOverTime();
    if (tableView) tableView->reloadData();
}

// Leaves out messages that are listed already, comparing message id and chat id together. The rest
// go in front in the order they came, so the page has to be newest first. The returned count tells
// the caller whether the rows must be laid out again.
size_t MessagesGroupHistoryViewController::insertNewer(const MessageList& messages) {
    MessageList fresh;
    for (const auto& message : messages) {
        if (!message) continue;
        const bool listed = std::any_of(dataSource_.begin(), dataSource_.end(), [&](const auto& shown) {
            return shown && shown->msgId == message->msgId && shown->chatId == message->chatId;
        });
        if (!listed) fresh.push_back(message);
    }
    dataSource_.insert(dataSource_.begin(), fresh.begin(), fresh.end());
    return fresh.size();
}

void MessagesGroupHistoryViewController::fetchNewData() {
    auto key = pageKey();
    if (key) {
        // The present is the anchor for an empty list; otherwise the front message's date is, as
        // that is the newest one shown.
        std::optional<platform::Date> anchor = platform::Date::now();
        if (!dataSource_.empty() && dataSource_.front()) anchor = dataSource_.front()->dt;
        if (insertNewer(read(*key, true, anchor, kPageSize)) > 0) formatMessagesAndDate();
    }
    // Reached without a key and without new messages too, or the header of a pull-down would stay
    // open.
    headerEndRefreshing();
    if (tableView) tableView->reloadData();
}

void MessagesGroupHistoryViewController::fetchOlderData() {
    auto key = pageKey();
    if (!key) {
        footerEndRefreshing();
        return;
    }
    std::optional<platform::Date> anchor = platform::Date::now();
    // The back of the list is the oldest message shown, so the next page goes on from its date.
    if (!dataSource_.empty() && dataSource_.back()) anchor = dataSource_.back()->dt;
    auto older = read(*key, false, anchor, kPageSize);
    if (older.empty()) {
        // An empty page ends the paging with its own notice; the list has not changed, so nothing
        // is laid out or reloaded.
        noticeNoMoreData();
        return;
    }
    dataSource_.insert(dataSource_.end(), older.begin(), older.end());
    formatMessagesAndDate();
    footerEndRefreshing();
    if (tableView) tableView->reloadData();
}

// Tells whether a time row goes before this message. Neighbours are compared, so a slow run of
// messages, each within the limit of the one before, stays under one time. A message without a
// date opens a time row and empties lastShowDate_, which makes the next one open a row as well.
bool MessagesGroupHistoryViewController::showTimeWithMessageInfo(const MessageInfo& message) {
    const std::optional<platform::Date> shown = message.dt;
    bool opens = !lastShowDate_.has_value();
    // The rows go from newest to oldest, so the difference is usually negative; the absolute value
    // makes the limit work in this direction.
    if (!opens && shown) opens = std::fabs(shown->timeIntervalSince(*lastShowDate_)) > kSeparatorSeconds;
    if (!opens && !shown) opens = true;
    lastShowDate_ = shown;
    return opens;
}

void MessagesGroupHistoryViewController::formatMessagesAndDate() {
    // Every rebuild lays the rows out from the top again.
    lastShowDate_.reset();
    // Rebuilt as a whole, so row numbers taken before this call no longer hold.
    tableSource_.clear();
    for (const auto& message : dataSource_) {
        if (!message) continue;
        // The flags are written on the shared messages on each layout, so they follow the role
        // that is current now.
        message->isMe = sentByMe(*message);
        message->hasName =
            message->chatType == chatType::kDiscussionGroup || message->chatType == chatType::kClassGroup;
        message->audioIsPlaying.set(false);
        // The time row goes in just before its message. Three messages with a long gap before the
        // third give five rows: time, first, second, time, third. Table rows are therefore indexes
        // into tableSource_, not dataSource_.
        if (showTimeWithMessageInfo(*message)) tableSource_.emplace_back(BaseHelperDates::pastDateFormat(message->dt));
        tableSource_.emplace_back(message);
    }
    for (const auto& message : dataSource_) {
        // A count of 1 marks a message that is observed already. Without it each new layout would
        // add one more observer to the same voice message.
        if (!message || message->messageType != messageType::kVoice || message->audioKVCRetainCount == 1) continue;
        observeAudio(message);
        message->audioKVCRetainCount = 1;
    }
}

void MessagesGroupHistoryViewController::newSMS(const platform::Notification&) {
    // The notice's content is not looked at: the query for this conversation finds out whether
    // there is something new for it.
    fetchNewData();
}

void MessagesGroupHistoryViewController::reloadTableViewWith(const platform::Notification& notification) {
    const auto* object = std::any_cast<std::shared_ptr<MessageInfo>>(&notification.object);
    // A notice without a message ends here, among them the one that resendMessageInfo posts
    // itself.
    if (!object || !*object || dataSource_.empty()) return;
    const auto& changed = *object;
    for (const auto& message : dataSource_) {
        // Messages are matched by chat id, and the first match from the front, the newest, is the
        // one updated; the search stops there.
        if (!message || message->chatId != changed->chatId) continue;
        // The message the data layer just finished comes back under the
        // server's id and time: take them, so that the next page does not
        // bring it a second time.
        if (message->sendState == sendState::kSending && message != changed && !changed->msgId.empty()) {
            message->msgId = changed->msgId;
            message->dt = changed->dt;
        }
        // Copied after the test above, which needs the old state to see that the message was still
        // being sent.
        message->sendState = changed->sendState;
        redrawRowOf(message);
        return;
    }
}

// ---- Rows ----

std::optional<size_t> MessagesGroupHistoryViewController::rowOfMessage(
    const std::shared_ptr<MessageInfo>& message) const {
    // Compares the object, not the id. The index counts the time rows too, so it can be used as a
    // table row directly.
    for (size_t i = 0; i < tableSource_.size(); ++i) {
        const auto* shown = std::get_if<std::shared_ptr<MessageInfo>>(&tableSource_[i]);
        if (shown && *shown == message) return i;
    }
    return std::nullopt;
}

void MessagesGroupHistoryViewController::redrawRowOf(const std::shared_ptr<MessageInfo>& message) {
    auto row = rowOfMessage(message);
    // A message that is not laid out, or a table not yet made, leaves nothing to redraw.
    if (!row || !tableView) return;
    tableView->reloadRowsAtIndexPaths({IndexPath::forRow(static_cast<long>(*row), 0)}, ui::TableViewRowAnimation::None);
}

std::shared_ptr<ui::TableViewCell> MessagesGroupHistoryViewController::cellForRowAtIndexPath(ui::TableView& table,
                                                                                             const IndexPath& path) {
    const size_t row = static_cast<size_t>(path.row);
    // The table can ask for a row that a shorter layout no longer has; it then gets a blank cell
    // instead of a read past the end.
    if (path.row < 0 || row >= tableSource_.size()) return ui::View::make<ui::TableViewCell>();
    // A string in tableSource_ is a time row; a message takes the way below.
    if (const auto* time = std::get_if<std::string>(&tableSource_[row])) {
        auto cell = std::dynamic_pointer_cast<YqChatTimeCell>(
            table.dequeueReusableCellWithIdentifier(YqChatTimeCell::kIdentifier));
        if (!cell) cell = ui::View::make<YqChatTimeCell>(YqChatTimeCell::kIdentifier);
        cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
        cell->textLabel()->setText(*time);
        return cell;
    }
    const auto& message = std::get<std::shared_ptr<MessageInfo>>(tableSource_[row]);
    // The identifier depends on the message, so a cell is reused just for messages that give the
    // same one.
    const std::string identifier = YqChatViewCell::cellIdentifierForMessageModel(*message);
    auto cell = std::dynamic_pointer_cast<YqChatViewCell>(table.dequeueReusableCellWithIdentifier(identifier));
    if (!cell) {
        cell = YqChatViewCell::initWithMessageInfo(message, identifier);
        cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    }
    // Set on reused cells as well as new ones, since a reused cell still holds the message of its
    // former row.
    cell->delegate = asDelegate<YqChatBaseViewCellDelegate>();
    cell->resendDelegate = asDelegate<YqChatViewCellDelegate>();
    cell->setMessageInfo(message);
    return cell;
}

double MessagesGroupHistoryViewController::heightForRowAtIndexPath(ui::TableView& table, const IndexPath& path) {
    const size_t row = static_cast<size_t>(path.row);
    if (path.row < 0 || row >= tableSource_.size()) return 0;
    const auto* message = std::get_if<std::shared_ptr<MessageInfo>>(&tableSource_[row]);
    // A time row holds a string, so there is no message pointer and the fixed height applies.
    if (!message || !*message) return kTimeRowHeight;
    return YqChatViewCell::heightForRowAtIndexPath(&table, **message);
}

double MessagesGroupHistoryViewController::estimatedHeightForRowAtIndexPath(ui::TableView&, const IndexPath& path) {
    // Bubbles are laid out when their rows come near the view; until then a
    // row takes the height its message keeps from an earlier measuring, or
    // about that of a one-line bubble.
    const size_t row = static_cast<size_t>(path.row);
    if (path.row < 0 || row >= tableSource_.size()) return kAutomatic;
    const auto* message = std::get_if<std::shared_ptr<MessageInfo>>(&tableSource_[row]);
    if (!message || !*message) return kAutomatic;
    // The kept height counts once it is confirmed and not zero; zero would make the row vanish
    // from the estimate.
    if ((*message)->confirmHeight && (*message)->height != 0) return (*message)->height;
    return kEstimatedRowHeight;
}

std::shared_ptr<ui::View> MessagesGroupHistoryViewController::viewForHeaderInSection(ui::TableView& table, long) {
    const double width = table.frame().width();
    auto box = ui::View::make<ui::View>(Rect(10, 10, width, kHeaderHeight));
    box->setBackgroundColor(Color::white());
    box->layer().setCornerRadius(4);
    const bool teacher = historyTeacher();
    const double boxWidth = box->frame().width();
    label_ = ui::View::make<ui::Label>(Rect(10, 10, boxWidth - (teacher ? 40 : 20), 30));
    label_->setFont(ui::Font::system(13));
    label_->setBackgroundColor(kHeaderLabelColor);
    label_->layer().setCornerRadius(4);
    label_->layer().setMasksToBounds(true);
    // Can be null before something is loaded. The texts below then end after their prefix.
    auto latest = latestMessage();
    std::string text;
    // A history type other than 0 names the chat the messages went to; type 0 names the sender
    // they came from, except for a saved group opened without a recent row.
    if (historyType_ != 0) {
        text = std::string(kSentToPrefix) + (latest ? latest->chatName : std::string());
    } else if (info_ && !recent_) {
        // A saved receiver group has no conversation row: it names the group.
        text = std::string(kSentToPrefix) + info_->title.value_or("");
    } else {
        text = std::string(kFromPrefix) + (latest ? latest->senderName : std::string());
    }
    label_->setText(text);
    box->addSubview(label_);
    if (!teacher) return box;
    // The receivers can be opened for type 1 alone. The button further down is still shown for
    // other types, but its tap does nothing.
    const bool opens = historyType_ == 1;
    if (opens) {
        // A label takes no touches unless told to, so the tap would not arrive without this.
        label_->setUserInteractionEnabled(true);
        label_->addGestureRecognizer(
            std::make_shared<ui::TapGestureRecognizer>(whileShown([this](ui::GestureRecognizer&) { viewerSender(); })));
    }
    if (GroupMessageLook::current().receiversButton) {
        auto button = NbButton::buttonWithFrame(Rect(boxWidth - 40, 10, 30, 30), 0, whileShown([this, opens] {
                                                    if (opens) viewerSender();
                                                }));
        button->setBackgroundColor(kHeaderLabelColor);
        button->layer().setCornerRadius(4);
        // A message to everyone has no list of receivers to show, so the arrow is left out. A tap
        // ends in viewerSender, which turns the same case away.
        if (opens && chatIdOfConversation() != kEveryone) {
            button->setImage(BaseHelperTheme::themeImageWithImageName(kArrowImage));
            button->setImageEdgeInsets({7, 10, 7, 10});
        }
        box->addSubview(button);
    }
    return box;
}

// ---- Actions ----

void MessagesGroupHistoryViewController::viewerSender() {
    if (chatIdOfConversation() == kEveryone) return;
    // A copy, because the members of the groups are added to it; personsArray_ must keep just the
    // persons chosen one by one, as sendSMS hands it on beside the groups.
    PersonList persons = personsArray_;
    for (const auto& group : groupsArray_) {
        if (!group) continue;
        // The users who get no SMS are taken out of a copy, so the group in groupsArray_ keeps its
        // full list for the next sending.
        auto members = group->copy();
        members->persons = group->persons;
        ContactModuleData::removeNotSmsUserWithGroupInfo(members);
        persons.insert(persons.end(), members->persons.begin(), members->persons.end());
    }
    auto viewer = std::make_shared<SendersViewerViewController>();
    viewer->setPersons(persons);
    if (auto* nav = navigationController()) nav->pushViewController(viewer, true);
}

void MessagesGroupHistoryViewController::sendSMS() {
    if (GroupMessageLook::current().sendAgain == GroupMessageLook::SendAgain::NotifyForm) {
        RouteHelper::navigationToVCWithSelf(sharedController(), "SendNotifyViewController",
                                            [persons = personsArray_, groups = groupsArray_](RouteParameters& p) {
                                                // Empty lists are left out of the parameters
                                                // altogether, so the form can tell them from a
                                                // choice.
                                                if (!persons.empty()) p["personModels"] = persons;
                                                if (!groups.empty()) p["groupsModels"] = groups;
                                            });
        return;
    }
    auto composer = std::make_shared<SendNewMessageViewController>();
    composer->setMessageSendType(2);
    auto latest = latestMessage();
    // With an own latest message the composer opens as a resend titled with the chat's name;
    // without one it opens as a new message to the same receivers.
    if (latest && sentByMe(*latest)) {
        composer->setIsResend(true);
        composer->setResendTitle("发给:" + latest->chatName);
    }
    composer->setPersonModels(personsArray_);
    composer->setGroupInfos(groupsArray_);
    // The latest message's group id comes first, even when it is empty; the saved group's number
    // is used where there is no message at all.
    const std::string groupId = latest ? latest->groupId : (info_ ? std::to_string(info_->uuid) : std::string());
    int64_t localGroupId = 0;
    try {
        // stoll throws for a text that does not start with a number and for one too large; the id
        // then stays 0. "128" gives 128, and "abc" gives 0.
        localGroupId = groupId.empty() ? 0 : std::stoll(groupId);
    } catch (...) {
    }
    composer->setLocalGroupId(localGroupId);
    // Compared as text, so it does not depend on whether the id could be turned into a number.
    composer->setDefaultSendAll(groupId == kEveryone);
    if (auto* nav = navigationController()) nav->pushViewController(composer, true);
}

void MessagesGroupHistoryViewController::chatViewCell(YqChatViewCell& cell,
                                                      const std::shared_ptr<MessageInfo>& message) {
    if (!message) return;
    // Set before the cell is given the message, so the tapped bubble shows the sending state at
    // once and not only when the request answers.
    message->sendState = sendState::kSending;
    cell.setMessageInfo(message);
    resendMessageInfo(message);
}

void MessagesGroupHistoryViewController::resendMessageInfo(const std::shared_ptr<MessageInfo>& message) {
    if (!message) return;
    MsgModuleData::requestMultiResendMsg(
        message, whileShown([this] { BaseHelperPrompts::showProgressHudInView(*view(), true, false); }),
        whileShown([this, message] {
            // Set here as well, because resendMessageInfo can be called without chatViewCell
            // having set the state first.
            message->sendState = sendState::kSending;
            if (tableView) tableView->reloadData();
            BaseHelperPrompts::hideProgressHudInView(*view());
        }),
        whileShown([this, message](const std::shared_ptr<MessageInfo>&) {
            message->sendState = sendState::kSent;
            // The message was just sent, so it belongs at the front of a list that runs newest
            // first. It is taken out before it is put in; otherwise it would be listed twice.
            dataSource_.erase(std::remove(dataSource_.begin(), dataSource_.end(), message), dataSource_.end());
            dataSource_.insert(dataSource_.begin(), message);
            // Moving a message changes the gaps between neighbours, so the time rows have to be
            // worked out again before the reload.
            formatMessagesAndDate();
            if (tableView) tableView->reloadData();
            BaseHelperPrompts::hideProgressHudInView(*view());
            showProgressHudWithText(kResentText);
            // Tells other listeners that a group message went out. It carries no message, so this
            // screen's own handler passes it over.
            platform::NotificationCenter::defaultCenter()->post(MsgModuleData::kGroupSendedMsgNotification);
        }),
        whileShown([this](const std::string&, int64_t code) {
            if (tableView) tableView->reloadData();
            BaseHelperPrompts::hideProgressHudInView(*view());
            showProgressHudWithFailText(std::string(kResendFailedText), code);
        }));
}

// ---- Voice ----

void MessagesGroupHistoryViewController::routeChatViewCell(YqChatBaseViewCell&,
                                                           const std::shared_ptr<MessageInfo>& message) {
    if (message && message->messageType == messageType::kVoice) playAudioWithMessageInfo(message);
}

// One clip plays at a time. A tap on the clip that is playing stops it; a tap on another one stops
// the first and starts the new one. Playing is known by the flag on the message, and
// lastPlayAudioMessageInfo_ remembers which message this screen started.
void MessagesGroupHistoryViewController::playAudioWithMessageInfo(const std::shared_ptr<MessageInfo>& message) {
    if (!message) return;
    auto player = YqAudioPlayer::sharedYqAudioPlayer();
    auto last = lastPlayAudioMessageInfo_;
    if (last && last == message && message->audioIsPlaying.get()) {
        message->audioIsPlaying.set(false);
        player->stop();
        lastPlayAudioMessageInfo_.reset();
        return;
    }
    // Another clip of this screen is still playing. It is stopped and forgotten, and the method
    // goes on to start the tapped one.
    if (last && last->audioIsPlaying.get()) {
        last->audioIsPlaying.set(false);
        player->stop();
        lastPlayAudioMessageInfo_.reset();
    }
    // The flag is set although this screen does not remember starting the clip. The tap then stops
    // it and starts nothing.
    if (message->audioIsPlaying.get()) {
        player->stop();
        message->audioIsPlaying.set(false);
        return;
    }
    // Sound data held in memory is preferred to the stored clip. A first entry that is null counts
    // as missing.
    const bool local = !message->audiosCaching.empty() && message->audiosCaching.front();
    const bool stored = !message->audios.empty() && message->audios.front();
    // Leaves before the flag is set, so a message without sound does not show as playing.
    if (!local && !stored) return;
    lastPlayAudioMessageInfo_ = message;
    message->audioIsPlaying.set(true);
    // Playing goes on after the screen has gone: the flag is cleared all the same.
    std::weak_ptr<MessageInfo> weakMessage = message;
    auto forget = whileShown([this](const std::shared_ptr<MessageInfo>& played) {
        // Clears the memory just for the clip that ended. If clip A reports its end after B has
        // started, B must stay remembered, or the next tap on it would not be seen as a stop.
        if (lastPlayAudioMessageInfo_ == played) lastPlayAudioMessageInfo_.reset();
    });
    auto ended = [weakMessage, forget] {
        auto played = weakMessage.lock();
        if (played) played->audioIsPlaying.set(false);
        forget(played);
    };
    // A clip that cannot be played ends like one that has finished: the flag goes back and the
    // message is forgotten.
    auto failed = [ended](const std::string&) { ended(); };
    if (local) {
        player->playWithAudioData(message->audiosCaching.front()->data, ended, failed);
    } else {
        player->playWithAudioModel(message->audios.front(), ended, failed);
    }
}

// The token is kept beside a weak pointer to its message: it is needed to take the observer off
// again, and the list does not keep messages alive.
void MessagesGroupHistoryViewController::observeAudio(const std::shared_ptr<MessageInfo>& message) {
    audioTokens_.emplace_back(message, MessageInfo::observePlayingOnMain(
                                           message, weakly(&MessagesGroupHistoryViewController::audioFlagChanged)));
}

void MessagesGroupHistoryViewController::removeAudioObservers() {
    for (auto& [weakMessage, token] : audioTokens_) {
        auto message = weakMessage.lock();
        // A message that is gone took its flag and observers with it.
        if (!message) continue;
        message->audioIsPlaying.removeObserver(token);
        // Back to 0, so a later layout, here or in another screen that shares the message,
        // observes it anew.
        message->audioKVCRetainCount = 0;
    }
    audioTokens_.clear();
}

void MessagesGroupHistoryViewController::audioFlagChanged(const std::shared_ptr<MessageInfo>& message) {
    // The first change of the flag marks a received clip as read; a missing isReaded counts as
    // unread. It is set before the store is told, so when the clip ends and the flag changes
    // again, nothing is stored a second time.
    if (!sentByMe(*message) && !message->audios.empty() && message->audios.front() &&
        !message->audios.front()->isReaded.value_or(false)) {
        message->audios.front()->isReaded = true;
        MsgModuleData::markMessageAudioReadedByMsgId(message->msgId);
    }
    auto row = rowOfMessage(message);
    if (!row || !tableView) return;
    // The cell is updated in place instead of reloading the row. A row out of view has no cell and
    // takes the flag from its message when it is next shown.
    auto cell = std::dynamic_pointer_cast<YqChatViewCell>(
        tableView->cellForRowAtIndexPath(IndexPath::forRow(static_cast<long>(*row), 0)));
    if (cell) cell->setMessageInfo(message);
}

}  // namespace quv
