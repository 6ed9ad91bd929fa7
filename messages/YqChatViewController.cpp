#include "messages/YqChatViewController.h"

#include <algorithm>
#include <cmath>

#include "contacts/ContactModels.h"
#include "contacts/ContactModuleData.h"
#include "data/AttachmentModels.h"
#include "helpers/BaseHelperDates.h"
#include "helpers/BaseHelperText.h"
#include "input/RecordView.h"
#include "messages/ChatLayout.h"
#include "messages/ChatSendMessageHelper.h"
#include "messages/MessageConstants.h"
#include "messages/MessageItemModel.h"
#include "messages/MessageModels.h"
#include "messages/MsgModuleData.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Animation.h"
#include "platform/ui/DrawerController.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/NavigationController.h"
#include "session/QuvGlobal.h"
#include "session/RoleModel.h"
#include "shell/RouteHelper.h"
#include "shell/base/ScreenClass.h"
#include "views/badges/NumberCircle.h"
#include "views/buttons/NbButton.h"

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

constexpr platform::Duration kMoveDuration{400};
const ui::Color kScreenGrey = ui::Color::withRGB255(241, 241, 241);

// A tap that works beside the rows' own taps and lets their touches through.
class TogetherDelegate : public ui::GestureRecognizerDelegate {
public:
    bool shouldRecognizeSimultaneouslyWith(ui::GestureRecognizer&, ui::GestureRecognizer&) override { return true; }
};

const std::shared_ptr<MessageInfo>* messageOfRow(const YqChatViewController::Row& row) {
    return std::get_if<std::shared_ptr<MessageInfo>>(&row);
}

bool isTimeRow(const YqChatViewController::Row& row) {
    return std::holds_alternative<std::string>(row);
}

// The picture of a picture message the viewer pages through: its first local
// picture, else its first stored one; none without either.
std::optional<PhotoItem> pictureOfMessage(const MessageInfo& message) {
    if (!message.imagesCaching.empty() && message.imagesCaching.front())
        return PhotoItem(message.imagesCaching.front());
    if (!message.images.empty() && message.images.front()) return PhotoItem(message.images.front());
    return std::nullopt;
}

}  // namespace

// The rows a batch of messages makes, with its pictures and voice messages.
struct YqChatViewController::Formatted {
    std::vector<Row> rows;
    std::vector<PhotoItem> pictures;
    MessageList voices;
};

YqChatViewController::YqChatViewController() : messageQueue_(platform::dispatch::serial("YqChatViewController")) {}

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

bool YqChatViewController::isGroupChat() const {
    return ChatSendMessageHelper::isGroupChatWithChatType(chatType);
}

bool YqChatViewController::isClassChatOrCommittee() const {
    return chatType == chatType::kClassGroup || chatType == chatType::kCommitteeGroup;
}

uint64_t YqChatViewController::conversationSendType() const {
    return isGroupChat() ? sendType::kGroup : sendType::kPerson;
}

bool YqChatViewController::isChatMessageWithMessageInfo(const MessageInfo& message) {
    return message.messageType < messageType::kFirstCard || message.messageType > messageType::kLastCard;
}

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

// ---- Building and life cycle -----------------------------------------------------------------

void YqChatViewController::createViews() {
    view()->setBackgroundColor(kScreenGrey);
    double height = ChatLayout::applicationFrameHeight() - 44;
    if (isMessageFilterAll()) height -= ChatToolView::kRowHeight;
    tableView = ui::View::make<ui::TableView>(Rect{0, 0, ChatLayout::screenWidth(), height}, ui::TableViewStyle::Plain);
    tableView->setDelegate(asDelegate<ui::TableViewDelegate>());
    tableView->setDataSource(asDelegate<ui::TableViewDataSource>());
    tableView->setBackgroundColor(ui::Color::clear());
    tableView->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    BaseHelperText::setExtraCellLineHidden(*tableView);
    view()->addSubview(tableView);

    static const auto together = std::make_shared<TogetherDelegate>();
    auto tap = std::make_shared<ui::TapGestureRecognizer>(weakly(&YqChatViewController::keyBoardHidden));
    tap->cancelsTouchesInView = false;
    tap->delegate = together;
    view()->addGestureRecognizer(tap);

    if (isMessageFilterAll()) {
        initDownPullRefreshWithBlock(weakly(&YqChatViewController::loadMoreOldData));
    } else {
        initDownPullRefreshWithBlock(whileShown([this] { loadEarlierFilterDataWithSize(kPageSize); }));
    }
    configNavigation();
    if (isMessageFilterAll()) {
        configChatToolView();
        makeBanners();
    }
}

void YqChatViewController::viewDidLoad() {
    BaseTableViewLogicViewController::viewDidLoad();
    configAudioRecord();
    configRecoreView();
    if (isMessageFilterAll()) {
        platform::NotificationCenter::defaultCenter()->addObserver(this, MsgModuleData::kReceivedNewMsgNotification,
                                                                   weakly(&YqChatViewController::receiveNewMessage),
                                                                   nullptr, &platform::dispatch::main());
    }
    resetPersonModelOrGroupInfo();
}

void YqChatViewController::resetPersonModelOrGroupInfo() {
    const bool group = isGroupChat();
    if (group ? groupInfo != nullptr : personModel != nullptr) return;
    const std::string key = chatId;
    const int32_t type = chatType;
    std::weak_ptr<ui::ViewController> weak = sharedController();
    // Looked up on a thread of its own; set on the main thread, where every send reads it.
    platform::dispatch::global().async([weak, key, type, group] {
        std::shared_ptr<PersonModel> person;
        std::shared_ptr<GroupInfo> found;
        if (group) {
            found = ContactModuleData::getGroupInfoByGroupId(key, type, false);
        } else {
            person = ContactModuleData::getContactInfoByContactId(key, type);
        }
        if (!person && !found) return;
        platform::dispatch::main().async([weak, person, found] {
            auto screen = std::dynamic_pointer_cast<YqChatViewController>(weak.lock());
            if (!screen) return;
            if (person && !screen->personModel) screen->personModel = person;
            if (found && !screen->groupInfo) screen->groupInfo = found;
        });
    });
}

void YqChatViewController::viewWillAppear(bool animated) {
    BaseTableViewLogicViewController::viewWillAppear(animated);
    ui::NavigationController::setInteractivePopOverlayDisabled(*view(), true);
    if (auto* drawer = menuController()) drawer->setPanMode(ui::DrawerController::kPanNone);
    if (isMessageFilterAll() && chatToolView_) {
        observeToolFrame(true);
        if (!keyboardFollowed_) {
            chatToolView_->addKeyBoardNoti();
            keyboardFollowed_ = true;
        }
    }
}

void YqChatViewController::viewDidAppear(bool animated) {
    BaseTableViewLogicViewController::viewDidAppear(animated);
    if (!deleteObserved_) {
        deleteObserved_ = true;
        platform::NotificationCenter::defaultCenter()->addObserver(this, notification::kDeleteGroupMsg,
                                                                   weakly(&YqChatViewController::deleteMsg), nullptr,
                                                                   &platform::dispatch::main());
    }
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

void YqChatViewController::viewDidDisappear(bool animated) {
    BaseTableViewLogicViewController::viewDidDisappear(animated);
    if (isMessageFilterAll() && chatToolView_) {
        observeToolFrame(false);
        chatToolView_->removeKeyBoardNoti();
        keyboardFollowed_ = false;
    }
    stopPlayAudio();
}

void YqChatViewController::observeToolFrame(bool on) {
    if (!chatToolView_) return;
    if (on && !toolFrameToken_) {
        std::weak_ptr<ui::ViewController> weak = sharedController();
        toolFrameToken_ = chatToolView_->chatToolFrame.addObserver([weak](const Rect&, const Rect&) {
            if (auto screen = std::dynamic_pointer_cast<YqChatViewController>(weak.lock())) {
                screen->followChatToolFrame();
            }
        });
    } else if (!on && toolFrameToken_) {
        chatToolView_->chatToolFrame.removeObserver(toolFrameToken_);
        toolFrameToken_ = 0;
    }
}

// ---- The store ------------------------------------------------------------------------------

YqChatViewController::Conversation YqChatViewController::conversation() const {
    return {.chatId = chatId, .sendType = conversationSendType(), .person = personModel, .group = groupInfo};
}

// By the key, else the person, else the group; nothing without any of them.
template <class Side>
YqChatViewController::MessageList YqChatViewController::read(const Conversation& conversation, Side side,
                                                             int64_t size) {
    if (!conversation.chatId.empty()) {
        return MsgModuleData::getMessagesByChatId(conversation.chatId, conversation.sendType, side, size);
    }
    if (conversation.person) return MsgModuleData::getMessagesByPerson(*conversation.person, side, size);
    if (conversation.group) return MsgModuleData::getMessagesByGroup(*conversation.group, side, size);
    return {};
}

YqChatViewController::MessageList YqChatViewController::readEarlier(const std::optional<platform::Date>& date,
                                                                    int64_t size) const {
    return read(conversation(), MsgModuleData::EarlierThan{date}, size);
}

YqChatViewController::MessageList YqChatViewController::readLater(const std::optional<platform::Date>& date,
                                                                  int64_t size) const {
    return read(conversation(), MsgModuleData::LaterThan{date}, size);
}

void YqChatViewController::setMessageToReaded() {
    MsgModuleData::setMessageReadedByChatId(chatId, conversationSendType());
}

void YqChatViewController::loadFristPageData() {
    dataSource_.clear();
    messagesArray_.clear();
    imagesArray_.clear();
    audioArray_.clear();
    if (tableView) tableView->reloadData();
    hiddenUnReadNewView();
    std::weak_ptr<ui::ViewController> weak = sharedController();
    messageQueue_->async([weak, key = conversation()] {
        auto page = read(key, MsgModuleData::EarlierThan{std::nullopt}, kPageSize);
        platform::dispatch::main().async([weak, page] {
            auto shown = std::dynamic_pointer_cast<YqChatViewController>(weak.lock());
            if (!shown) return;
            if (!page.empty()) {
                shown->messagesArray_.insert(shown->messagesArray_.end(), page.begin(), page.end());
                shown->newestDate_ = page.back()->dt;
                shown->formatMessages(page, false, true, false, false);
                shown->removeNodataTipLabel();
            } else {
                shown->addNodataTipLabel();
            }
            if (shown->isGroupChat() && QuvGlobal::sharedQuvGlobal()->isParent()) shown->updateTeacherUnReadCountView();
            shown->updateTotalUnReadView();
            shown->setMessageToReaded();
        });
    });
}

void YqChatViewController::loadMoreOldData() {
    std::optional<platform::Date> date;
    if (!messagesArray_.empty()) date = messagesArray_.front()->dt;
    loadEarlierDataWith(date, kPageSize, false);
}

void YqChatViewController::loadEarlierDataWith(const std::optional<platform::Date>& date, int64_t size,
                                               bool scrollToTop) {
    auto page = readEarlier(date, size);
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

void YqChatViewController::loadLaterThanDate(const std::optional<platform::Date>& date) {
    auto later = readLater(date ? date : newestDate_, 99999);
    std::weak_ptr<ui::ViewController> weak = sharedController();
    platform::dispatch::main().async([weak, later] {
        auto screen = std::dynamic_pointer_cast<YqChatViewController>(weak.lock());
        if (!screen || later.empty()) return;
        screen->removeNodataTipLabel();
        screen->newestDate_ = later.back()->dt;
        screen->messagesArray_.insert(screen->messagesArray_.end(), later.begin(), later.end());
        screen->hiddenUnReadNewView();
        screen->formatMessages(later, false, !screen->isDraggedOrDecaring(), false, false);
    });
}

void YqChatViewController::loadFilterFirstData() {
    dataSource_.clear();
    messagesArray_.clear();
    imagesArray_.clear();
    audioArray_.clear();
    showFilterIndicator(true);
    std::tie(userType_, messageType_) = filterConditions(messageFilterType);
    if (messageFilterType < 1 || messageFilterType > 5) userType_ = 0;
    loadEarlierFilterDataWithSize(kPageSize);
}

void YqChatViewController::showFilterIndicator(bool show) {
    if (show && !indicatorBox_) {
        const Rect bounds = view()->bounds();
        indicatorBox_ = ui::View::make<ui::View>(Rect{(bounds.width() - 40) / 2, (bounds.height() - 40) / 2, 40, 40});
        indicator_ = ui::View::make<ui::ActivityIndicatorView>(ui::ActivityIndicatorStyle::White);
        indicator_->setFrame({10, 10, 20, 20});
        indicatorBox_->addSubview(indicator_);
        view()->addSubview(indicatorBox_);
    }
    if (!indicator_) return;
    if (show) {
        indicatorBox_->setHidden(false);
        indicator_->startAnimating();
    } else {
        indicator_->stopAnimating();
        indicatorBox_->setHidden(true);
    }
}

void YqChatViewController::loadEarlierFilterDataWithSize(int64_t size) {
    std::optional<platform::Date> anchor;
    if (!messagesArray_.empty()) anchor = messagesArray_.back()->dt;
    const std::string key = chatId;
    const int32_t sender = userType_;
    const uint64_t type = messageType_;
    std::weak_ptr<ui::ViewController> weak = sharedController();
    messageQueue_->async([weak, anchor, key, sender, type, size] {
        auto page = MsgModuleData::getMessagesWithSendType(sendType::kGroup, subSendType::kAny, key, sender, type, size,
                                                           MsgModuleData::EarlierThan{anchor}, false);
        platform::dispatch::main().async([weak, page] {
            auto screen = std::dynamic_pointer_cast<YqChatViewController>(weak.lock());
            if (!screen) return;
            screen->showFilterIndicator(false);
            screen->headerEndRefreshing();
            if (page.empty()) {
                screen->addNodataTipLabel();
                return;
            }
            screen->messagesArray_.insert(screen->messagesArray_.end(), page.begin(), page.end());
            screen->formatMessages(MessageList(page.rbegin(), page.rend()), true, true, false, false);
        });
    });
}

// ---- New and deleted messages -----------------------------------------------------------------

bool YqChatViewController::isCurrentGroupChatWithMsgInfo(const MessageFields& item) const {
    const std::string key = item.sendType == sendType::kGroup ? item.groupId : std::to_string(item.senderId);
    return key == chatId;
}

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
            static_cast<MessageFields&>(*message) = *item;
            mine.push_back(message);
        }
    }
    if (mine.empty()) return;
    removeNodataTipLabel();
    formatMessages(mine, false, true, false, false);
}

void YqChatViewController::deleteMsg(const platform::Notification&) {
    std::weak_ptr<ui::ViewController> weak = sharedController();
    // Behind every formatting started before it.
    messageQueue_->async([weak] {
        auto screen = std::dynamic_pointer_cast<YqChatViewController>(weak.lock());
        if (!screen) return;
        screen->removeAudioOberser();
        screen->lastShowDate_.reset();
        platform::dispatch::main().async([weak] {
            auto shown = std::dynamic_pointer_cast<YqChatViewController>(weak.lock());
            if (!shown) return;
            shown->messagesArray_.clear();
            shown->dataSource_.clear();
            shown->imagesArray_.clear();
            shown->audioArray_.clear();
            shown->newestDate_.reset();
            shown->lastPlayAudioMessageInfo_.reset();
            shown->tableView->reloadData();
            shown->addNodataTipLabel();
            shown->hiddenTeacherUnReadBtn();
            shown->hiddenUnReadMessageView();
            shown->setMessageToReaded();
        });
    });
}

// ---- Formatting ------------------------------------------------------------------------------

bool YqChatViewController::showTimeWithMessageInfo(const MessageInfo& message) {
    if (!lastShowDate_) {
        lastShowDate_ = message.dt;
        return true;
    }
    bool show = false;
    if (message.dt) show = std::abs(message.dt->timeIntervalSince(*lastShowDate_)) > kTimeRuleSeconds;
    lastShowDate_ = message.dt;
    return show;
}

void YqChatViewController::formatMessages(const MessageList& messages, bool isLoadEarlier, bool scrollToBottom,
                                          bool scrollToTop, bool isSend) {
    if (messages.empty()) return;
    std::weak_ptr<ui::ViewController> weak = sharedController();
    MessageList copy = messages;
    messageQueue_->async([weak, copy, isLoadEarlier, scrollToBottom, scrollToTop, isSend] {
        auto screen = std::dynamic_pointer_cast<YqChatViewController>(weak.lock());
        if (!screen) return;
        auto formatted = std::make_shared<Formatted>(screen->formatMessagesAndDate(copy, isLoadEarlier));
        platform::dispatch::main().async([weak, formatted, isLoadEarlier, scrollToBottom, scrollToTop, isSend] {
            auto shown = std::dynamic_pointer_cast<YqChatViewController>(weak.lock());
            if (shown) shown->putRows(std::move(*formatted), isLoadEarlier, scrollToBottom, scrollToTop, isSend);
        });
    });
}

YqChatViewController::Formatted YqChatViewController::formatMessagesAndDate(const MessageList& messages, bool) {
    Formatted formatted;
    auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
    const int64_t roleId = role ? role->roleId : 0;
    for (const auto& message : messages) {
        if (!message) continue;
        message->isMe = message->senderId == roleId;
        message->hasName =
            message->chatType == chatType::kDiscussionGroup || message->chatType == chatType::kClassGroup;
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
            if (!observed) observeAudio(message);
            message->audioKVCRetainCount = 1;
            formatted.voices.push_back(message);
        }
        if (showTimeWithMessageInfo(*message))
            formatted.rows.emplace_back(BaseHelperDates::pastDateFormat(message->dt));
        formatted.rows.emplace_back(message);
    }
    return formatted;
}

void YqChatViewController::putRows(Formatted formatted, bool isLoadEarlier, bool scrollToBottom, bool scrollToTop,
                                   bool isSend) {
    if (!tableView) return;
    const size_t n = formatted.rows.size();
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
        setTableViewPositionWithCount(n, scrollToTop);
        return;
    }
    if (!dataSource_.empty()) {
        const size_t first = dataSource_.size();
        std::vector<IndexPath> added;
        for (size_t i = 0; i < n; ++i) added.push_back({0, static_cast<long>(first + i)});
        tableView->beginUpdates();
        dataSource_.insert(dataSource_.end(), formatted.rows.begin(), formatted.rows.end());
        tableView->insertRowsAtIndexPaths(added, ui::TableViewRowAnimation::Bottom);
        tableView->endUpdates();
        const bool atEnd = lastIndexPathVisibleWithTempArray(n);
        if (scrollToBottom && !isDraggedOrDecaring()) {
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

// ---- Table -----------------------------------------------------------------------------------

std::optional<size_t> YqChatViewController::rowOfMessage(const std::shared_ptr<MessageInfo>& message) const {
    for (size_t i = 0; i < dataSource_.size(); ++i) {
        if (const auto* shown = messageOfRow(dataSource_[i]); shown && *shown == message) return i;
    }
    return std::nullopt;
}

std::shared_ptr<ui::TableViewCell> YqChatViewController::cellForRowAtIndexPath(ui::TableView& table,
                                                                               const IndexPath& indexPath) {
    const size_t row = static_cast<size_t>(indexPath.row);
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
        const std::string identifier = YqChatViewCell::cellIdentifierForMessageModel(*message);
        auto cell = std::dynamic_pointer_cast<YqChatViewCell>(table.dequeueReusableCellWithIdentifier(identifier));
        if (!cell) {
            cell = YqChatViewCell::initWithMessageInfo(message, identifier);
            cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
        }
        cell->delegate = asDelegate<YqChatBaseViewCellDelegate>();
        cell->resendDelegate = asDelegate<YqChatViewCellDelegate>();
        cell->setMessageInfo(message);
        return cell;
    }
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
    if (row >= dataSource_.size() || isTimeRow(dataSource_[row])) return kTimeRowHeight;
    const auto* shown = messageOfRow(dataSource_[row]);
    if (!shown || !*shown) return kTimeRowHeight;
    const auto& message = *shown;
    if (isChatMessageWithMessageInfo(*message)) return YqChatViewCell::heightForRowAtIndexPath(&table, *message);
    return YqMessageRemindBaseCell::tableCellHeightForMessageInfo(*message);
}

void YqChatViewController::scrollViewDidEndDecelerating(ui::ScrollView&) {
    if (lastIndexPathVisibleWithTempArray(std::nullopt)) hiddenUnReadNewView();
}

void YqChatViewController::scrollViewDidEndDragging(ui::ScrollView&, bool willDecelerate) {
    if (!willDecelerate && lastIndexPathVisibleWithTempArray(std::nullopt)) hiddenUnReadNewView();
}

double YqChatViewController::tableViewRowHeightWithRow(size_t row) {
    if (!tableView) return 0;
    return heightForRowAtIndexPath(*tableView, {0, static_cast<long>(row)});
}

double YqChatViewController::contentHeightWithLastCell(bool withLast) {
    size_t count = dataSource_.size();
    if (!withLast && count > 0) --count;
    double height = 0;
    for (size_t i = 0; i < count; ++i) height += tableViewRowHeightWithRow(i);
    return height;
}

bool YqChatViewController::lastIndexPathVisibleWithTempArray(std::optional<size_t> added) {
    if (!tableView || dataSource_.empty()) return true;
    const long count = static_cast<long>(dataSource_.size());
    // The row that was last before the new rows came (the first new one when there was none).
    long expected = count - 1;
    if (added) expected = std::max(count - static_cast<long>(*added) - 1, 0L);
    auto visible = tableView->indexPathsForVisibleRows();
    if (visible.empty()) return true;
    long last = 0;
    for (const auto& ip : visible) last = std::max(last, ip.row);
    return last >= expected;
}

bool YqChatViewController::isDraggedOrDecaring() const {
    return tableView && (tableView->isDragging() || tableView->isDecelerating());
}

void YqChatViewController::scrollViewToBottomAnimated(bool animated) {
    hiddenUnReadNewView();
    if (!tableView) return;
    const double h = contentHeightWithLastCell(true);
    const double tableHeight = tableView->frame().height();
    auto table = tableView;
    if (h > tableHeight) {
        const ui::Point bottom{0, h - tableHeight};
        if (animated) {
            ui::View::animate(kMoveDuration, [table, bottom] { table->setContentOffset(bottom); });
        } else {
            table->setContentOffset(bottom);
        }
        return;
    }
    if (chatToolView_ && h > chatToolView_->frame().y() && chatToolView_->frame().y() != firstInitChatToolViewY_) {
        Rect frame = table->frame();
        frame.origin.y = chatToolView_->frame().y() - h;
        ui::View::animate(kMoveDuration, [table, frame] { table->setFrame(frame); });
    }
}

void YqChatViewController::setTableViewPositionWithCount(size_t count, bool isTop) {
    if (!tableView) return;
    ui::Point offset{0, 0};
    if (!isTop) {
        offset = tableView->contentOffset();
        // From where the list comes to rest: a pull-down's header may still be sliding away.
        offset.y = std::max(offset.y, -tableView->contentInset().top);
        for (size_t i = 0; i < count && i < dataSource_.size(); ++i) offset.y += tableViewRowHeightWithRow(i);
        if (offset.y > contentHeightWithLastCell(true)) offset.y = 0;
    }
    tableView->setContentOffset(offset);
}

void YqChatViewController::followChatToolFrame() {
    if (!chatToolView_ || !tableView) return;
    const double y = chatToolView_->frame().y();
    const double y0 = firstInitChatToolViewY_;
    auto table = tableView;
    const bool leaveTable = y == y0 && chatToolView_->showKeyBoard();
    if (!leaveTable) {
        Rect frame = table->frame();
        const double tableHeight = frame.height();
        if (contentHeightWithLastCell(true) > tableHeight) {
            frame.origin.y = y - y0;
            ui::View::animate(kMoveDuration, [table, frame] { table->setFrame(frame); });
        } else {
            const double h = contentHeightWithLastCell(true);
            if (h > y) {
                frame.origin.y = y - h;
                ui::View::animate(kMoveDuration, [table, frame] { table->setFrame(frame); });
            } else if (frame.y() == 0) {
                return;
            } else {
                frame.origin.y = 0;
                ui::View::animate(kMoveDuration, [table, frame] { table->setFrame(frame); });
            }
        }
    }
    for (const std::shared_ptr<ui::View>& follower :
         {std::static_pointer_cast<ui::View>(teacerUnReadBtn_), std::static_pointer_cast<ui::View>(numberCircle_)}) {
        if (!follower) continue;
        Rect frame = follower->frame();
        frame.origin.y = y - 47;
        ui::View::animate(kMoveDuration, [follower, frame] { follower->setFrame(frame); });
    }
}

void YqChatViewController::keyBoardHidden() {
    if (!chatToolView_) return;
    chatToolView_->endEditing(true);
    chatToolView_->hiddenChatToolView();
}

// ---- Rows' calls -------------------------------------------------------------------------------

void YqChatViewController::reloadRowOfMessage(const std::shared_ptr<MessageInfo>& message) {
    auto row = rowOfMessage(message);
    if (!row || !tableView) return;
    tableView->reloadRowsAtIndexPaths({{0, static_cast<long>(*row)}}, ui::TableViewRowAnimation::None);
}

void YqChatViewController::reloadChatViewCell(YqChatBaseViewCell&, const std::shared_ptr<MessageInfo>& message) {
    reloadRowOfMessage(message);
}

void YqChatViewController::routeChatViewCell(YqChatBaseViewCell&, const std::shared_ptr<MessageInfo>& message) {
    if (!message) return;
    if (message->messageType == messageType::kPicture) showImageViewerWithMessageInfo(message);
    if (message->messageType == messageType::kVoice) playAudioWithMessageInfo(message);
}

void YqChatViewController::routeToUserDetailWithCell(YqChatBaseViewCell&, const std::shared_ptr<MessageInfo>& message) {
    if (message) openPersonDetailWithPersonId(std::to_string(message->senderId), message->senderType);
}

void YqChatViewController::chatViewCell(YqChatViewCell& cell, const std::shared_ptr<MessageInfo>& message) {
    if (!message) return;
    message->sendState = sendState::kSending;
    cell.setMessageInfo(message);
    resendMessageInfo(message);
}

// ---- Voice messages' playing flag ------------------------------------------------------------------

void YqChatViewController::observeAudio(const std::shared_ptr<MessageInfo>& message) {
    std::weak_ptr<ui::ViewController> weak = sharedController();
    std::weak_ptr<MessageInfo> weakMessage = message;
    const uint64_t token = message->audioIsPlaying.addObserver([weak, weakMessage](const bool&, const bool&) {
        auto heard = [weak, weakMessage] {
            auto screen = std::dynamic_pointer_cast<YqChatViewController>(weak.lock());
            auto changed = weakMessage.lock();
            if (screen && changed) screen->audioFlagChanged(changed);
        };
        // The rows change on the main thread only.
        if (platform::RunLoop::isMainThread()) {
            heard();
        } else {
            platform::dispatch::main().async(heard);
        }
    });
    std::lock_guard<std::mutex> lock(audioMutex_);
    audioTokens_.emplace_back(message, token);
}

bool YqChatViewController::isAudioObserved(const std::shared_ptr<MessageInfo>& message) {
    std::lock_guard<std::mutex> lock(audioMutex_);
    for (const auto& [weakMessage, token] : audioTokens_) {
        if (weakMessage.lock() == message) return true;
    }
    return false;
}

void YqChatViewController::removeAudioOberser() {
    std::vector<std::pair<std::weak_ptr<MessageInfo>, uint64_t>> tokens;
    {
        std::lock_guard<std::mutex> lock(audioMutex_);
        tokens.swap(audioTokens_);
    }
    for (auto& [weakMessage, token] : tokens) {
        auto message = weakMessage.lock();
        if (!message) continue;
        message->audioIsPlaying.removeObserver(token);
        message->audioKVCRetainCount = 0;
    }
}

void YqChatViewController::audioAddOberser() {
    for (const auto& message : audioArray_) {
        if (!message || message->audioKVCRetainCount == 1) continue;
        observeAudio(message);
        message->audioKVCRetainCount = 1;
    }
}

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
    if (cell) cell->setMessageInfo(message);
}

}  // namespace quv
