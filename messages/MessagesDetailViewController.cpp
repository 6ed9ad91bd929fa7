// The classic chat screen: its route, its building through the four hooks,
// the list and its cells, and how the list follows the input bar.
#include "messages/MessagesDetailViewController.h"

#include <algorithm>

#include "contacts/ContactModels.h"
#include "contacts/ContactModuleData.h"
#include "input/QuvAudioPlayer.h"
#include "input/RecordView.h"
#include "messages/ChatLayout.h"
#include "messages/ChatLook.h"
#include "messages/MessageConstants.h"
#include "messages/MessageFrame.h"
#include "messages/MessageModels.h"
#include "messages/MsgModuleData.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextView.h"
#include "shell/PromptViews.h"
#include "shell/RouteHelper.h"
#include "shell/base/ScreenClass.h"
#include "utilities/NSDictionaryCategory.h"
#include "views/input/PlaceholderTextView.h"

namespace quv {

namespace ui = platform::ui;
using ui::IndexPath;
using ui::Rect;

QUV_REGISTER_SCREEN(MessagesDetailViewController)

// Makes the screen from the route's "navTitle", "groupInfo", "chatId" and
// "chatType", set in that order, and pushes it.
class RouterForMessagesDetailViewController : public BaseRoute {
public:
    void navigationToViewControllerAction() override {
        auto chat = std::make_shared<MessagesDetailViewController>();
        chat->setNavTitle(route::text(parameters, "navTitle"));
        // setGroupInfo also overwrites the title, the id and the type, so the order decides which
        // value wins: with navTitle "A", a group named "B" and chatId "7", the screen gets title
        // "B" and id "7".
        if (const auto* group = route::valueOf<std::shared_ptr<GroupInfo>>(parameters, "groupInfo")) {
            chat->setGroupInfo(*group);
        }
        // The id and the type are set only when the route carries them; otherwise the values just
        // taken from the group would be lost.
        if (parameters.count("chatId")) chat->setChatId(route::text(parameters, "chatId"));
        if (parameters.count("chatType"))
            chat->setChatType(static_cast<int32_t>(route::number(parameters, "chatType")));
        pushTarget(chat);
    }
};

QUV_REGISTER_ROUTE(RouterForMessagesDetailViewController)

namespace {

constexpr platform::Duration kClassicMove{400};

}  // namespace

MessagesDetailViewController::MessagesDetailViewController() = default;

// The table and the bar are shared objects that can outlive the screen, as when a running
// animation still holds the table. Their links back are cut here, and the frame observer goes
// first, while the bar it is registered with is still there.
MessagesDetailViewController::~MessagesDetailViewController() {
    observeToolFrame(false);
    platform::NotificationCenter::defaultCenter()->removeObserver(this);
    if (chatToolView_) chatToolView_->setDelegate({});
    if (tableView) {
        tableView->setDelegate({});
        tableView->setDataSource({});
    }
}

const ChatLook& MessagesDetailViewController::look() const {
    return ChatLook::current();
}

void MessagesDetailViewController::setGroupInfo(const std::shared_ptr<GroupInfo>& group) {
    groupInfo = group;
    // A null group is stored but leaves the id, title and type untouched. A group without a name
    // gives an empty title, which createViews replaces with kUnnamedGroup.
    if (!group) return;
    chatId = group->groupId;
    navTitle = group->name.value_or("");
    chatType = group->type;
}

void MessagesDetailViewController::setPersonModel(const std::shared_ptr<PersonModel>& person) {
    personModel = person;
    if (!person) return;
    // The numeric id becomes decimal text because chatId is the one key for people and groups
    // alike; createViews looks the contact up with it.
    chatId = std::to_string(person->personId);
    navTitle = person->name.value_or("");
    chatType = person->type;
}

// This one test decides the send type under which messages are marked read, where the title comes
// from, and whether the group information button is shown.
bool MessagesDetailViewController::isGroupChat() const {
    return chatType == chatType::kClassGroup || chatType == chatType::kDiscussionGroup;
}

uint64_t MessagesDetailViewController::conversationSendType() const {
    return isGroupChat() ? sendType::kGroup : sendType::kPerson;
}

// ---- Building -----------------------------------------------------------------------------------

void MessagesDetailViewController::loadData() {
    // Without an id there is no conversation to mark as read, so the call is skipped.
    if (!chatId.empty()) MsgModuleData::setMessageReadedByChatId(chatId, conversationSendType());
    lastShowTime_.reset();
    isFirstLoad_ = true;
}

void MessagesDetailViewController::createFields() {
    const double width = ChatLayout::screenWidth();
    const double frameHeight = ChatLayout::applicationFrameHeight();
    // The table ends exactly where the bar begins. With a frame height of 548 the table covers 0
    // to 460 and the bar 460 to 504.
    tableView = ui::View::make<ui::TableView>(Rect{0, 0, width, frameHeight - 88}, ui::TableViewStyle::Plain);
    chatToolView_ = ui::View::make<ChatToolView>(Rect{0, frameHeight - 88, view()->frame().width(), 44}, 3);
    const Rect bounds = view()->bounds();
    recordView_ =
        ui::View::make<RecordView>(Rect{(bounds.width() - 80) / 2, (bounds.height() - 100 - 64) / 2, 100, 100});
    clip_ = ClipRecorder::make(asDelegate<ClipRecorderDelegate>(), {});
}

void MessagesDetailViewController::createViews() {
    tableView->setBackgroundColor(ui::Color::clear());
    tableView->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    view()->addSubview(tableView);
    // The list has no rows yet at this point, so the hint goes up at once; adding the bar
    // afterwards keeps it in front of both the hint and the table.
    addNodataTipLabel();
    view()->addSubview(chatToolView_);
    // Records the bar's resting position before anything has moved it; followChatToolFrame
    // measures the list's shift from this value.
    firstInitChatToolViewY_ = chatToolView_->frame().y();
    recordView_->setHidden(true);
    recordView_->setBackgroundColor(ui::Color::lightGray());
    view()->addSubview(recordView_);
    // A group shows the title it was given, while a person's name is looked up in the contacts. If
    // the contact is unknown or has no name, the present title stays.
    if (isGroupChat()) {
        setTitle(navTitle.empty() ? std::string(kUnnamedGroup) : navTitle);
    } else if (auto person = ContactModuleData::getContactInfoByContactId(chatId, chatType)) {
        setTitle(person->name.value_or(title()));
    }
}

void MessagesDetailViewController::createEvents() {
    tableView->setDelegate(asDelegate<ui::TableViewDelegate>());
    tableView->setDataSource(asDelegate<ui::TableViewDataSource>());
    auto tap = std::make_shared<ui::TapGestureRecognizer>(weakly(&MessagesDetailViewController::tapAction));
    // The tap that closes the keyboard must not swallow the touch, or the bubbles and buttons
    // inside the cells would stop reacting.
    tap->cancelsTouchesInView = false;
    tableView->addGestureRecognizer(tap);
    initDownPullRefreshWithBlock(weakly(&MessagesDetailViewController::dispatchAsyLoadEarierData));
    chatToolView_->setDelegate(asDelegate<ChatToolsViewDelegate>());
    chatToolView_->addKeyBoardNoti();
    observeToolFrame(true);
    // The recorder gets its overlay before the bar starts reporting to it, so the first recording
    // already has a view to show.
    clip_->setOverlay(recordView_);
    chatToolView_->setRecordListener(clip_);
    if (isGroupChat()) {
        navItemIsLeft(false, std::string(kGroupInfoTitle), whileShown([this] {
                          RouteHelper::navigationToVCWithSelf(sharedController(), "GroupDetailViewController",
                                                              [this](RouteParameters& p) {
                                                                  // The id and type are read when the block runs, not
                                                                  // when the button is made, so a later change of
                                                                  // either is followed.
                                                                  p["groupId"] = chatId;
                                                                  p["chatType"] = static_cast<int64_t>(chatType);
                                                              });
                      }));
    }
    navItemType(kBackItem, true, weakly(&MessagesDetailViewController::popBack));
    // Whether a page came can be ignored here, because scrollToBottom does nothing while the list
    // is empty.
    getEarlierMessages(whileShown([this](bool) { scrollToBottom(); }));
    registNotify();
}

void MessagesDetailViewController::viewDidDisappear(bool animated) {
    BaseTableViewLogicViewController::viewDidDisappear(animated);
    // Only the keyboard notice is dropped. The message notices stay registered until the
    // destructor, so the rows keep following sends while another screen covers this one.
    platform::NotificationCenter::defaultCenter()->removeObserver(this, ui::Keyboard::kWillShowNotification);
}

void MessagesDetailViewController::observeToolFrame(bool on) {
    if (!chatToolView_) return;
    // A token of 0 means not observing. It makes repeated calls harmless: a second "on" adds no
    // second observer, and the destructor may call "off" even if createEvents never ran.
    if (on && !toolFrameToken_) {
        toolFrameToken_ = chatToolView_->chatToolFrame.addObserver(
            whileShown([this](const Rect&, const Rect&) { followChatToolFrame(); }));
    } else if (!on && toolFrameToken_) {
        chatToolView_->chatToolFrame.removeObserver(toolFrameToken_);
        toolFrameToken_ = 0;
    }
}

void MessagesDetailViewController::registNotify() {
    auto center = platform::NotificationCenter::defaultCenter();
    auto* main = &platform::dispatch::main();
    auto observe = [&](const char* name, auto handler) {
        // Removing before adding means that running registNotify again replaces each observer
        // instead of doubling it. The handlers are sent to the main queue because they change rows
        // and views.
        center->removeObserver(this, name);
        center->addObserver(this, name, weakly(handler), nullptr, main);
    };
    observe(MsgModuleData::kReceivedNewMsgNotification, &MessagesDetailViewController::newMsg);
    // The three group-message notices share one handler, whichever state they announce.
    for (const char* name : {MsgModuleData::kGroupSendedMsgNotification, "cn.nerbo.quv.groupSendingMsg",
                             MsgModuleData::kGroupSendFailMsgNotification}) {
        observe(name, &MessagesDetailViewController::updateMessageUI);
    }
    observe(ui::Keyboard::kWillShowNotification, &MessagesDetailViewController::keyboardWillShow);
    observe(MsgModuleData::kSendingMsgNotification, &MessagesDetailViewController::msgSending);
    observe(MsgModuleData::kSendedMsgNotification, &MessagesDetailViewController::msgSendSuccess);
    observe(MsgModuleData::kSendFailMsgNotification, &MessagesDetailViewController::msgSendFail);
    observe(notification::kDeletedMsg, &MessagesDetailViewController::deleteGroupMessage);
}

void MessagesDetailViewController::afterDelay(double seconds, std::function<void()> block) {
    NSObjectTzPerformBlockAfterDelay::performBlock(std::move(block), seconds);
}

// ---- The list -----------------------------------------------------------------------------------

long MessagesDetailViewController::numberOfRowsInSection(ui::TableView&, long) {
    // The count comes straight from the rows, so between a change of the rows and the table's
    // reload the two can differ; scrollToBottom checks for that.
    return static_cast<long>(allMessagesFrame_.size());
}

std::string MessagesDetailViewController::cellIdentifierFor(const MessageFrame& row) {
    const auto& message = row.messageInfo();
    // Each trait a cell is built with is part of the identifier, so a reused cell always has the
    // right layout. An own message of type 3 with a time label gives "MessageCell_3_1_1_1_1"; from
    // someone else and without the label it is "MessageCell_3_0_1_0_1".
    return "MessageCell_" + std::to_string(message ? message->messageType : 0) + "_" +
           std::to_string(row.showTime ? 1 : 0) + "_1_" + std::to_string(row.isMe ? 1 : 0) + "_1";
}

std::shared_ptr<ui::TableViewCell> MessagesDetailViewController::cellForRowAtIndexPath(ui::TableView& table,
                                                                                       const IndexPath& indexPath) {
    const size_t at = static_cast<size_t>(indexPath.row);
    // A negative row turns into a huge size_t and fails the same test as one past the end. Such a
    // row gets a blank cell here and height 0 in heightForRowAtIndexPath.
    auto row = at < allMessagesFrame_.size() ? allMessagesFrame_[at] : nullptr;
    if (!row || !row->messageInfo()) return ui::View::make<ui::TableViewCell>();
    const auto& message = row->messageInfo();
    const std::string identifier = cellIdentifierFor(*row);
    auto cell = std::dynamic_pointer_cast<MessageChatCell>(table.dequeueReusableCellWithIdentifier(identifier));
    // Null covers both an empty reuse pool and a cell of another class; either way a new one is
    // built from the same traits the identifier names.
    if (!cell) {
        cell = MessageChatCell::initBubbleType(row->isMe ? 1 : 0, 0, static_cast<int32_t>(message->messageType),
                                               row->showTime, true, identifier);
    }
    // A reused cell still carries the row and message it last showed, so these are set on every
    // pass and not only for new cells.
    cell->delegate = asDelegate<MessageChatCellDelegate>();
    cell->setRow(static_cast<uint64_t>(indexPath.row));
    cell->setMessageInfo(message);
    return cell;
}

double MessagesDetailViewController::heightForRowAtIndexPath(ui::TableView&, const IndexPath& indexPath) {
    const size_t at = static_cast<size_t>(indexPath.row);
    auto row = at < allMessagesFrame_.size() ? allMessagesFrame_[at] : nullptr;
    if (!row || !row->messageInfo()) return 0;
    const MessageInfo& message = *row->messageInfo();
    // The height is measured with the same message and time-label flag the cell is built from, so
    // both must change together. The 17 is added to each row: a measured 60 becomes 77.
    return MessageChatCell::neededHeightForMessageInfo(message, row->showTime, true,
                                                       message.messageType == messageType::kGroupMessage) +
           17;
}

void MessagesDetailViewController::imageLoadedWithCellRow(uint64_t row) {
    // The picture may arrive after the list has shrunk or gone. The check uses the table's own
    // count, not allMessagesFrame_, because the reload acts on the rows the table knows.
    if (!tableView || static_cast<long>(row) >= tableView->numberOfRowsInSection(0)) return;
    tableView->reloadRowsAtIndexPaths({{0, static_cast<long>(row)}}, ui::TableViewRowAnimation::None);
    // A picture in the last row can change its height and push the end out of sight, so the list
    // scrolls down again, half a second later to let the reload settle. With 10 rows this is row
    // 9.
    if (static_cast<long>(row) == tableView->numberOfRowsInSection(0) - 1) {
        afterDelay(0.5, weakly(&MessagesDetailViewController::scrollToBottom));
    }
}

void MessagesDetailViewController::openPersonDetailVC(MessageChatCell&, const std::shared_ptr<MessageInfo>& message) {
    if (message) openPersonDetailWithPersonId(std::to_string(message->senderId), message->senderType);
}

void MessagesDetailViewController::messageChatCell(MessageChatCell&, const std::shared_ptr<MessageInfo>& message) {
    if (!message) return;
    // The resend path depends on whether the screen has become a group-message history, not on the
    // chat's type.
    if (isGroupMessage_) {
        resendGroupMessageByMessageInfo(message);
    } else {
        resendSingleChatMessageByMessageInfo(message);
    }
}

// ---- Following the bar, scrolling, the hint, leaving --------------------------------------------

void MessagesDetailViewController::followChatToolFrame() {
    if (!tableView || !chatToolView_) return;
    const double content = tableView->contentSize().height;
    const double height = tableView->frame().height();
    const double y = chatToolView_->frame().y();
    Rect frame = tableView->frame();
    // More content than the table holds: the whole table moves as far as the bar did. With the bar
    // at rest at 460 and now at 244, the origin becomes 244 - 460 = -216.
    if (content > height) {
        frame.origin.y = y - firstInitChatToolViewY_;
    } else if (content > y) {
        // The content fits the table but reaches below the raised bar, so the table rises just
        // enough for the last row to meet it: content 300 and bar at 244 give -56.
        frame.origin.y = y - content;
    } else if (frame.y() != 0) {
        // The content, say 200, ends above the bar, so a table shifted earlier goes back to the
        // top; one already there is left alone without an animation.
        frame.origin.y = 0;
    } else {
        return;
    }
    // The block holds the table itself rather than the screen, so the animation does not depend on
    // the screen still existing.
    auto table = tableView;
    ui::View::animate(kClassicMove, [table, frame] { table->setFrame(frame); });
}

void MessagesDetailViewController::scrollToBottom() {
    if (!tableView) return;
    const long rows = static_cast<long>(allMessagesFrame_.size());
    // Rows may already have changed while the table has not been reloaded; scrolling to an index
    // it does not know yet would fail, so the call is dropped until the counts agree.
    if (rows == 0 || tableView->numberOfRowsInSection(0) != rows) return;
    tableView->scrollToRowAtIndexPath({0, rows - 1}, ui::TableViewScrollPosition::Bottom, true);
}

void MessagesDetailViewController::keyboardWillShow(const platform::Notification&) {
    scrollToBottom();
}

void MessagesDetailViewController::tapAction() {
    if (!chatToolView_) return;
    // The keyboard and the bar's own panels are closed separately, as either can be open without
    // the other. Dragging the list comes through here too.
    if (auto text = chatToolView_->growingTextView()) text->resignFirstResponder();
    chatToolView_->hiddenChatToolView();
}

void MessagesDetailViewController::addNodataTipLabel() {
    // The hint is only for an empty list, so the rows are checked before it is added.
    if (!allMessagesFrame_.empty()) return;
    const double frameHeight = ChatLayout::applicationFrameHeight();
    TzUIViewHelper::showPromptViewInView(*view(), frameHeight - look().classicPromptInset, look().emptyPrompt, nullptr);
}

void MessagesDetailViewController::removeNodataTipLabel() {
    TzUIViewHelper::removePromptViewInView(*view());
}

void MessagesDetailViewController::popBack() {
    auto player = QuvAudioPlayer::sharedQuvAudioPlayer();
    // The player is shared by the whole app, so a voice clip would go on playing after the screen
    // has gone if it were not stopped here.
    if (player->isPlaying()) player->stop();
    // Leaves by the name of the discussion-group list rather than one step back, so screens
    // stacked between the two go as well.
    popToViewControllerName("DiscussionGroupViewController", nullptr);
}

}  // namespace quv
