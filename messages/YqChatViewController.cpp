// The chat screen: its route, its building through the four hooks, its life
// cycle, the table's rows and cells and the calls of the rows.
#include "messages/YqChatViewController.h"

#include "contacts/ContactModels.h"
#include "helpers/BaseHelperText.h"
#include "input/RecordView.h"
#include "messages/ChatLayout.h"
#include "messages/ChatLook.h"
#include "messages/ChatSendMessageHelper.h"
#include "messages/MessageConstants.h"
#include "messages/MessageModels.h"
#include "messages/MsgModuleData.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/DrawerController.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/NavigationController.h"
#include "shell/RouteHelper.h"
#include "shell/base/ScreenClass.h"

namespace quv {

namespace ui = platform::ui;
using ui::IndexPath;
using ui::Rect;

QUV_REGISTER_SCREEN(YqChatViewController)

// Makes the screen, sets it up from the route's values and pushes it.
class RouterForYqChatViewController : public BaseRoute {
public:
    void navigationToViewControllerAction() override;
};

QUV_REGISTER_ROUTE(RouterForYqChatViewController)

void RouterForYqChatViewController::navigationToViewControllerAction() {
    // Values missing from the route leave personModel and groupInfo as they are;
    // resetPersonModelOrGroupInfo asks for the one the chat type needs once the screen is set up.
    auto target = std::make_shared<YqChatViewController>();
    if (const auto* person = route::valueOf<std::shared_ptr<PersonModel>>(parameters, "personModel")) {
        target->personModel = *person;
    }
    if (const auto* group = route::valueOf<std::shared_ptr<GroupInfo>>(parameters, "groupInfo")) {
        target->groupInfo = *group;
    }
    target->chatId = route::text(parameters, "chatId");
    target->chatType = static_cast<int32_t>(route::number(parameters, "chatType"));
    target->chatName = route::text(parameters, "chatName");
    target->chatThumb = route::text(parameters, "chatThumb");
    target->navTitle = route::text(parameters, "navTitle");
    pushTarget(target);
}

namespace {

const ui::Color kScreenGrey = ui::Color::withRGB255(241, 241, 241);

// A tap that works beside the rows' own taps and lets their touches through.
class TogetherDelegate : public ui::GestureRecognizerDelegate {
public:
    bool shouldRecognizeSimultaneouslyWith(ui::GestureRecognizer&, ui::GestureRecognizer&) override { return true; }
};

// Null for a time row. For a message row it points into the row itself, so it holds only until
// dataSource_ changes, and the shared pointer it leads to may be null as well; the cell and height
// methods test both.
const std::shared_ptr<MessageInfo>* messageOfRow(const YqChatViewController::Row& row) {
    return std::get_if<std::shared_ptr<MessageInfo>>(&row);
}

bool isTimeRow(const YqChatViewController::Row& row) {
    return std::holds_alternative<std::string>(row);
}

}  // namespace

YqChatViewController::YqChatViewController() = default;

// Undoes what may still be active if the screen goes without a viewDidDisappear. Table and tool
// view can be held elsewhere for longer than the screen, so their delegates are cleared and the
// frame observer is taken off by its token.
YqChatViewController::~YqChatViewController() {
    removeAudioOberser();
    MsgModuleData::setSendingMessageToFailWithOverTime();
    platform::NotificationCenter::defaultCenter()->removeObserver(this);
    if (chatToolView_ && toolFrameToken_) chatToolView_->chatToolFrame.removeObserver(toolFrameToken_);
    if (chatToolView_) {
        chatToolView_->removeKeyBoardNoti();
        chatToolView_->setDelegate({});
    }
    if (tableView) {
        tableView->setDelegate({});
        tableView->setDataSource({});
    }
}

const ChatLook& YqChatViewController::look() const {
    return ChatLook::current();
}

bool YqChatViewController::isGroupChat() const {
    return ChatSendMessageHelper::isGroupChatWithChatType(chatType);
}

bool YqChatViewController::isClassChatOrCommittee() const {
    return chatType == chatType::kClassGroup || chatType == chatType::kCommitteeGroup;
}

// Person or group is all that is told apart here; the various group chat types share one value.
uint64_t YqChatViewController::conversationSendType() const {
    return isGroupChat() ? sendType::kGroup : sendType::kPerson;
}

// Both ends of the card range count as cards. cellForRowAtIndexPath and heightForRowAtIndexPath
// use this same test, so a message gets the height of the cell class that shows it.
bool YqChatViewController::isChatMessageWithMessageInfo(const MessageInfo& message) {
    return message.messageType < messageType::kFirstCard || message.messageType > messageType::kLastCard;
}

// The first value becomes userType_, the second messageType_. A filter sets one of them and leaves
// the other 0: filter 1 gives {kTeacher, 0}, filter 2 gives {0, kPicture}. Numbers outside 1 to 5
// give {0, 0}.
std::pair<int32_t, uint64_t> YqChatViewController::filterConditions(int32_t filter) {
    switch (filter) {
        case 1:
            return {chatType::kTeacher, 0};
        case 2:
            return {0, messageType::kPicture};
        case 3:
            return {0, 15};
        case 4:
            return {0, 14};
        case 5:
            return {0, 16};
        default:
            return {0, 0};
    }
}

// ---- Building -----------------------------------------------------------------------------------

void YqChatViewController::loadData() {
    std::tie(userType_, messageType_) = filterConditions(messageFilterType);
    if (messageFilterType < 1 || messageFilterType > 5) userType_ = 0;
}

void YqChatViewController::createFields() {
    // With an application frame 460 high a filtered list gets 416 points; the unfiltered chat
    // gives up another kRowHeight for the tool view.
    double height = ChatLayout::applicationFrameHeight() - 44;
    if (isMessageFilterAll()) height -= ChatToolView::kRowHeight;
    tableView = ui::View::make<ui::TableView>(Rect{0, 0, ChatLayout::screenWidth(), height}, ui::TableViewStyle::Plain);
    // Only the unfiltered chat has a tool view and banners, which is why later code checks
    // chatToolView_ before using it.
    if (isMessageFilterAll()) {
        configChatToolView();
        makeBanners();
    }
    configAudioRecord();
    configRecoreView();
}

// Subviews added later lie on top, so the order matters: the table is lowest, the tool view covers
// it and the recording view, added last, covers both.
void YqChatViewController::createViews() {
    view()->setBackgroundColor(kScreenGrey);
    tableView->setBackgroundColor(ui::Color::clear());
    tableView->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    BaseHelperText::setExtraCellLineHidden(*tableView);
    view()->addSubview(tableView);
    configNavigation();
    if (chatToolView_) view()->addSubview(chatToolView_);
    placeBanners();
    view()->addSubview(recordView_);
}

void YqChatViewController::createEvents() {
    tableView->setDelegate(asDelegate<ui::TableViewDelegate>());
    tableView->setDataSource(asDelegate<ui::TableViewDataSource>());
    // The delegate has no state, so one object serves every chat screen, and being static it
    // outlives each recogniser that refers to it.
    static const auto together = std::make_shared<TogetherDelegate>();
    auto tap = std::make_shared<ui::TapGestureRecognizer>(weakly(&YqChatViewController::keyBoardHidden));
    // Without this a tap that hides the keyboard would also cancel the touch for the row or button
    // under it.
    tap->cancelsTouchesInView = false;
    tap->delegate = together;
    view()->addGestureRecognizer(tap);
    // Pulling down fetches older messages in both modes, but a filtered list asks by page size
    // through its own loader.
    if (isMessageFilterAll()) {
        initDownPullRefreshWithBlock(weakly(&YqChatViewController::loadMoreOldData));
    } else {
        initDownPullRefreshWithBlock(whileShown([this] { loadEarlierFilterDataWithSize(kPageSize); }));
    }
    if (chatToolView_) {
        chatToolView_->setDelegate(asDelegate<ChatToolsViewDelegate>());
        chatToolView_->setRecordListener(clip_);
    }
    clip_->setOverlay(recordView_);
    // A filtered list does not listen for new messages. The main queue is passed along because the
    // handler belongs to a screen and its table.
    if (isMessageFilterAll()) {
        platform::NotificationCenter::defaultCenter()->addObserver(this, MsgModuleData::kReceivedNewMsgNotification,
                                                                   weakly(&YqChatViewController::receiveNewMessage),
                                                                   nullptr, &platform::dispatch::main());
    }
    resetPersonModelOrGroupInfo();
}

// The conversation's person or group, when the opener gave none, from the
// address book; set on the main thread, where every send reads it.
void YqChatViewController::resetPersonModelOrGroupInfo() {
    const bool group = isGroupChat();
    // The chat type decides which of the two is needed; one already supplied by the opener saves
    // the request.
    if (group ? groupInfo != nullptr : personModel != nullptr) return;
    MsgModuleData::requestChatPartner(
        chatId, chatType, group,
        whileShown([this](const std::shared_ptr<PersonModel>& person, const std::shared_ptr<GroupInfo>& found) {
            // Tested again on arrival, because the field may have been set while the request was
            // under way and must not be overwritten.
            if (person && !personModel) personModel = person;
            if (found && !groupInfo) groupInfo = found;
        }));
}

// ---- Life cycle ---------------------------------------------------------------------------------

void YqChatViewController::viewWillAppear(bool animated) {
    BaseTableViewLogicViewController::viewWillAppear(animated);
    ui::NavigationController::setInteractivePopOverlayDisabled(*view(), true);
    // The drawer's pan is off while the chat is in front, and viewWillDisappear gives it back to
    // all views.
    if (auto* drawer = menuController()) drawer->setPanMode(ui::DrawerController::kPanNone);
    if (isMessageFilterAll() && chatToolView_) {
        observeToolFrame(true);
        // viewWillAppear can come again without a viewDidDisappear in between, as after a
        // cancelled transition. The flag prevents a second keyboard registration, and
        // observeToolFrame guards itself by its token.
        if (!keyboardFollowed_) {
            chatToolView_->addKeyBoardNoti();
            keyboardFollowed_ = true;
        }
    }
}

void YqChatViewController::viewDidAppear(bool animated) {
    BaseTableViewLogicViewController::viewDidAppear(animated);
    // Registered once and kept until the destructor, unlike the keyboard and frame observers, so
    // deletions also reach the list while another screen covers it.
    if (!deleteObserved_) {
        deleteObserved_ = true;
        platform::NotificationCenter::defaultCenter()->addObserver(this, notification::kDeleteGroupMsg,
                                                                   weakly(&YqChatViewController::deleteMsg), nullptr,
                                                                   &platform::dispatch::main());
    }
    // Coming back to a filled list keeps its rows. A list that is still empty loads its first page
    // at each appearance.
    if (!dataSource_.empty()) return;
    if (isMessageFilterAll()) {
        loadFristPageData();
    } else {
        loadFilterFirstData();
    }
}

void YqChatViewController::viewWillDisappear(bool animated) {
    BaseTableViewLogicViewController::viewWillDisappear(animated);
    setMessageToReaded();
    if (auto* drawer = menuController()) drawer->setPanMode(ui::DrawerController::kPanAllViews);
}

// Ends what viewWillAppear started and clears keyboardFollowed_, so the next appearance registers
// again. Playback stops here too, once the screen is really gone and not merely about to go.
void YqChatViewController::viewDidDisappear(bool animated) {
    BaseTableViewLogicViewController::viewDidDisappear(animated);
    if (isMessageFilterAll() && chatToolView_) {
        observeToolFrame(false);
        chatToolView_->removeKeyBoardNoti();
        keyboardFollowed_ = false;
    }
    stopPlayAudio();
}

// A token of 0 means not observing. Repeated calls with the same value therefore change nothing,
// and at most one observer is registered at a time.
void YqChatViewController::observeToolFrame(bool on) {
    if (!chatToolView_) return;
    if (on && !toolFrameToken_) {
        toolFrameToken_ = chatToolView_->chatToolFrame.addObserver(
            whileShown([this](const Rect&, const Rect&) { followChatToolFrame(); }));
    } else if (!on && toolFrameToken_) {
        chatToolView_->chatToolFrame.removeObserver(toolFrameToken_);
        toolFrameToken_ = 0;
    }
}

// ---- Table --------------------------------------------------------------------------------------

std::optional<size_t> YqChatViewController::rowOfMessage(const std::shared_ptr<MessageInfo>& message) const {
    for (size_t i = 0; i < dataSource_.size(); ++i) {
        if (const auto* shown = messageOfRow(dataSource_[i]); shown && *shown == message) return i;
    }
    return std::nullopt;
}

std::shared_ptr<ui::TableViewCell> YqChatViewController::cellForRowAtIndexPath(ui::TableView& table,
                                                                               const IndexPath& indexPath) {
    const size_t row = static_cast<size_t>(indexPath.row);
    // An index beyond the list gets an empty cell, and heightForRowAtIndexPath answers the same
    // index with kTimeRowHeight.
    if (row >= dataSource_.size()) return ui::View::make<ui::TableViewCell>();
    if (const auto* time = std::get_if<std::string>(&dataSource_[row])) {
        auto cell =
            std::dynamic_pointer_cast<YqChatTimeCell>(table.dequeueReusableCellWithIdentifier(kTimeCellIdentifier));
        if (!cell) cell = ui::View::make<YqChatTimeCell>(kTimeCellIdentifier);
        cell->textLabel()->setText(*time);
        return cell;
    }
    const auto* shown = messageOfRow(dataSource_[row]);
    if (!shown || !*shown) return ui::View::make<ui::TableViewCell>();
    const auto& message = *shown;
    if (isChatMessageWithMessageInfo(*message)) {
        // A reused cell with this identifier was built for the same direction, so only a new one
        // goes through initWithMessageInfo; both are then filled by setMessageInfo below.
        const std::string identifier = YqChatViewCell::cellIdentifierForMessageModel(*message);
        auto cell = std::dynamic_pointer_cast<YqChatViewCell>(table.dequeueReusableCellWithIdentifier(identifier));
        if (!cell) {
            cell = YqChatViewCell::initWithMessageInfo(message, identifier);
            cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
        }
        // Set on each pass, for new and reused cells alike, and before setMessageInfo, so that a
        // call made by the row during its layout already has a receiver.
        cell->delegate = asDelegate<YqChatBaseViewCellDelegate>();
        cell->resendDelegate = asDelegate<YqChatViewCellDelegate>();
        cell->setMessageInfo(message);
        return cell;
    }
    // Card messages share one identifier and one cell class, loaded from its interface file when
    // none can be reused.
    auto cell = std::dynamic_pointer_cast<YqMessageRemindBaseCell>(
        table.dequeueReusableCellWithIdentifier(kRemindCellIdentifier));
    if (!cell) {
        cell = YqMessageRemindBaseCell::loadFromInterfaceFile(YqMessageRemindBaseCell::kBundleName);
        cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    }
    cell->setMessageInfo(message);
    cell->delegate = asDelegate<YqMessageRemindBaseCellDelegate>();
    return cell;
}

double YqChatViewController::heightForRowAtIndexPath(ui::TableView& table, const IndexPath& indexPath) {
    const size_t row = static_cast<size_t>(indexPath.row);
    // Takes the same branches as cellForRowAtIndexPath; a row type added to one needs its
    // counterpart in the other, or cells get a height meant for another kind.
    if (row >= dataSource_.size() || isTimeRow(dataSource_[row])) return kTimeRowHeight;
    const auto* shown = messageOfRow(dataSource_[row]);
    if (!shown || !*shown) return kTimeRowHeight;
    const auto& message = *shown;
    // May write to the message: the measured height is stored there and reused once it is final.
    if (isChatMessageWithMessageInfo(*message)) return YqChatViewCell::heightForRowAtIndexPath(&table, *message);
    return YqMessageRemindBaseCell::tableCellHeightForMessageInfo(*message);
}

// ---- Rows' calls --------------------------------------------------------------------------------

void YqChatViewController::reloadRowOfMessage(const std::shared_ptr<MessageInfo>& message) {
    // The row is looked up at the time of the call because rows may have shifted since the cell
    // was filled. A message no longer in the list is ignored.
    auto row = rowOfMessage(message);
    if (!row || !tableView) return;
    // The table has the single section 0. Reloading makes it ask for height and cell again, which
    // lets a picture that has arrived take its final height.
    tableView->reloadRowsAtIndexPaths({{0, static_cast<long>(*row)}}, ui::TableViewRowAnimation::None);
}

void YqChatViewController::reloadChatViewCell(YqChatBaseViewCell&, const std::shared_ptr<MessageInfo>& message) {
    reloadRowOfMessage(message);
}

// Only pictures and voice clips open something here; other kinds of message pass without effect.
void YqChatViewController::routeChatViewCell(YqChatBaseViewCell&, const std::shared_ptr<MessageInfo>& message) {
    if (!message) return;
    if (message->messageType == messageType::kPicture) showImageViewerWithMessageInfo(message);
    if (message->messageType == messageType::kVoice) playAudioWithMessageInfo(message);
}

void YqChatViewController::routeToUserDetailWithCell(YqChatBaseViewCell&, const std::shared_ptr<MessageInfo>& message) {
    if (message) openPersonDetailWithPersonId(std::to_string(message->senderId), message->senderType);
}

// The state changes and the row is redrawn before the message goes out, so the spinner replaces
// the resend button at once and a second tap on it is not possible meanwhile. The same message
// object is sent again, so it keeps its place in the list.
void YqChatViewController::chatViewCell(YqChatViewCell& cell, const std::shared_ptr<MessageInfo>& message) {
    if (!message) return;
    message->sendState = sendState::kSending;
    cell.setMessageInfo(message);
    resendMessageInfo(message);
}

}  // namespace quv
