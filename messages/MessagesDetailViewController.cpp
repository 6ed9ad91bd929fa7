#include "messages/MessagesDetailViewController.h"

#include <algorithm>

#include "contacts/ContactModels.h"
#include "contacts/ContactModuleData.h"
#include "data/Edition.h"
#include "helpers/NSDictionaryCategory.h"
#include "input/QuvAudioPlayer.h"
#include "input/RecordView.h"
#include "messages/ChatLayout.h"
#include "messages/MessageConstants.h"
#include "messages/MessageFrame.h"
#include "messages/MessageItemModel.h"
#include "messages/MessageModels.h"
#include "messages/MsgModuleData.h"
#include "messages/SendNewMessageViewController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextView.h"
#include "session/QuvGlobal.h"
#include "session/RoleModel.h"
#include "shell/PromptViews.h"
#include "shell/RouteHelper.h"
#include "shell/base/ScreenClass.h"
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
        if (const auto* group = route::valueOf<std::shared_ptr<GroupInfo>>(parameters, "groupInfo")) {
            chat->setGroupInfo(*group);
        }
        if (parameters.count("chatId")) chat->setChatId(route::text(parameters, "chatId"));
        if (parameters.count("chatType"))
            chat->setChatType(static_cast<int32_t>(route::number(parameters, "chatType")));
        pushTarget(chat);
    }
};

QUV_REGISTER_ROUTE(RouterForMessagesDetailViewController)

namespace {

constexpr platform::Duration kClassicMove{400};

std::shared_ptr<MessagesDetailViewController> screenOf(const std::weak_ptr<ui::ViewController>& weak) {
    return std::dynamic_pointer_cast<MessagesDetailViewController>(weak.lock());
}

}  // namespace

MessagesDetailViewController::MessagesDetailViewController()
    : messageQueue_(platform::dispatch::serial("MessagesDetailViewController")) {}

MessagesDetailViewController::~MessagesDetailViewController() {
    observeToolFrame(false);
    platform::NotificationCenter::defaultCenter()->removeObserver(this);
    if (chatToolView_) chatToolView_->setDelegate({});
    if (tableView) {
        tableView->setDelegate({});
        tableView->setDataSource({});
    }
}

void MessagesDetailViewController::setGroupInfo(const std::shared_ptr<GroupInfo>& group) {
    groupInfo = group;
    if (!group) return;
    chatId = group->groupId;
    navTitle = group->name.value_or("");
    chatType = group->type;
}

void MessagesDetailViewController::setPersonModel(const std::shared_ptr<PersonModel>& person) {
    personModel = person;
    if (!person) return;
    chatId = std::to_string(person->personId);
    navTitle = person->name.value_or("");
    chatType = person->type;
}

bool MessagesDetailViewController::isGroupChat() const {
    return chatType == chatType::kClassGroup || chatType == chatType::kDiscussionGroup;
}

uint64_t MessagesDetailViewController::conversationSendType() const {
    return isGroupChat() ? sendType::kGroup : sendType::kPerson;
}

MessagesDetailViewController::Rows MessagesDetailViewController::allMessagesFrame() const {
    std::lock_guard<std::mutex> lock(rowsMutex_);
    return allMessagesFrame_;
}

// ---- Loading ---------------------------------------------------------------------------------

void MessagesDetailViewController::viewDidLoad() {
    BaseTableViewLogicViewController::viewDidLoad();
    if (!chatId.empty()) MsgModuleData::setMessageReadedByChatId(chatId, conversationSendType());
    lastShowTime_.reset();
    const double width = ChatLayout::screenWidth();
    const double frameHeight = ChatLayout::applicationFrameHeight();
    tableView = ui::View::make<ui::TableView>(Rect{0, 0, width, frameHeight - 88}, ui::TableViewStyle::Plain);
    tableView->setDelegate(asDelegate<ui::TableViewDelegate>());
    tableView->setDataSource(asDelegate<ui::TableViewDataSource>());
    tableView->setBackgroundColor(ui::Color::clear());
    tableView->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    view()->addSubview(tableView);
    addNodataTipLabel();
    auto tap = std::make_shared<ui::TapGestureRecognizer>(weakly(&MessagesDetailViewController::tapAction));
    tap->cancelsTouchesInView = false;
    tableView->addGestureRecognizer(tap);
    initDownPullRefreshWithBlock(weakly(&MessagesDetailViewController::dispatchAsyLoadEarierData));

    chatToolView_ = ui::View::make<ChatToolView>(Rect{0, frameHeight - 88, view()->frame().width(), 44}, 3);
    chatToolView_->setDelegate(asDelegate<ChatToolsViewDelegate>());
    view()->addSubview(chatToolView_);
    firstInitChatToolViewY_ = chatToolView_->frame().y();
    chatToolView_->addKeyBoardNoti();
    observeToolFrame(true);

    const Rect bounds = view()->bounds();
    recordView_ =
        ui::View::make<RecordView>(Rect{(bounds.width() - 80) / 2, (bounds.height() - 100 - 64) / 2, 100, 100});
    recordView_->setHidden(true);
    recordView_->setBackgroundColor(ui::Color::lightGray());
    view()->addSubview(recordView_);
    clip_ = ClipRecorder::make(asDelegate<ClipRecorderDelegate>(), {});
    clip_->setOverlay(recordView_);
    chatToolView_->setRecordListener(clip_);

    if (isGroupChat()) {
        setTitle(navTitle.empty() ? std::string(kUnnamedGroup) : navTitle);
        navItemIsLeft(false, std::string(kGroupInfoTitle), whileShown([this] {
                          RouteHelper::navigationToVCWithSelf(sharedController(), "GroupDetailViewController",
                                                              [this](RouteParameters& p) {
                                                                  p["groupId"] = chatId;
                                                                  p["chatType"] = static_cast<int64_t>(chatType);
                                                              });
                      }));
    } else if (auto person = ContactModuleData::getContactInfoByContactId(chatId, chatType)) {
        setTitle(person->name.value_or(title()));
    }
    navItemType(kBackItem, true, weakly(&MessagesDetailViewController::popBack));

    isFirstLoad_ = true;
    std::weak_ptr<ui::ViewController> weak = sharedController();
    messageQueue_->async([weak] {
        auto screen = screenOf(weak);
        if (!screen) return;
        screen->getEarlierMessages();
        platform::dispatch::main().async([weak] {
            if (auto shown = screenOf(weak)) shown->scrollToBottom();
        });
    });
    registNotify();
}

void MessagesDetailViewController::viewDidDisappear(bool animated) {
    BaseTableViewLogicViewController::viewDidDisappear(animated);
    platform::NotificationCenter::defaultCenter()->removeObserver(this, ui::Keyboard::kWillShowNotification);
}

void MessagesDetailViewController::observeToolFrame(bool on) {
    if (!chatToolView_) return;
    if (on && !toolFrameToken_) {
        std::weak_ptr<ui::ViewController> weak = sharedController();
        toolFrameToken_ = chatToolView_->chatToolFrame.addObserver([weak](const Rect&, const Rect&) {
            if (auto screen = screenOf(weak)) screen->followChatToolFrame();
        });
    } else if (!on && toolFrameToken_) {
        chatToolView_->chatToolFrame.removeObserver(toolFrameToken_);
        toolFrameToken_ = 0;
    }
}

void MessagesDetailViewController::registNotify() {
    auto center = platform::NotificationCenter::defaultCenter();
    auto* main = &platform::dispatch::main();
    auto observe = [&](const char* name, auto handler) {
        center->removeObserver(this, name);
        center->addObserver(this, name, weakly(handler), nullptr, main);
    };
    observe(MsgModuleData::kReceivedNewMsgNotification, &MessagesDetailViewController::newMsg);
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

// ---- The store ------------------------------------------------------------------------------

MessagesDetailViewController::MessageList MessagesDetailViewController::readEarlier(
    const std::optional<platform::Date>& date, int64_t size) const {
    if (!chatId.empty()) {
        return MsgModuleData::getMessagesByChatId(chatId, conversationSendType(), MsgModuleData::EarlierThan{date},
                                                  size);
    }
    if (personModel) return MsgModuleData::getMessagesByPerson(*personModel, MsgModuleData::EarlierThan{date}, size);
    if (groupInfo) return MsgModuleData::getMessagesByGroup(*groupInfo, MsgModuleData::EarlierThan{date}, size);
    return moreArray_;
}

MessagesDetailViewController::MessageList MessagesDetailViewController::readLater(
    const std::optional<platform::Date>& date, int64_t size) const {
    if (!chatId.empty()) {
        return MsgModuleData::getMessagesByChatId(chatId, conversationSendType(), MsgModuleData::LaterThan{date}, size);
    }
    if (personModel) return MsgModuleData::getMessagesByPerson(*personModel, MsgModuleData::LaterThan{date}, size);
    if (groupInfo) return MsgModuleData::getMessagesByGroup(*groupInfo, MsgModuleData::LaterThan{date}, size);
    return msgArr_;
}

std::string MessagesDetailViewController::receiverId() const {
    if (!chatId.empty()) return chatId;
    if (personModel) return std::to_string(personModel->personId);
    if (groupInfo) return groupInfo->groupId;
    return "";
}

bool MessagesDetailViewController::showTimeWithMessageInfo(const MessageInfo& message) {
    bool show = true;
    if (lastShowTime_) {
        show = message.dt && std::abs(message.dt->timeIntervalSince(*lastShowTime_)) > kTimeRuleSeconds;
    }
    lastShowTime_ = message.dt;
    return show;
}

std::shared_ptr<MessageFrame> MessagesDetailViewController::rowFor(const std::shared_ptr<MessageInfo>& message,
                                                                   bool own) {
    auto row = std::make_shared<MessageFrame>();
    row->showTime = showTimeWithMessageInfo(*message);
    auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
    row->isMe = own || (role && message->senderId == role->roleId);
    row->setMessageInfo(message);
    return row;
}

bool MessagesDetailViewController::getEarlierMessages() {
    std::optional<platform::Date> anchor;
    {
        std::lock_guard<std::mutex> lock(rowsMutex_);
        if (!allMessagesFrame_.empty()) {
            const auto& first = allMessagesFrame_.front()->messageInfo();
            if (!first || !first->dt) return false;
            anchor = first->dt;
        }
    }
    return getEarlierMessageWithDate(anchor, kPageSize);
}

bool MessagesDetailViewController::getEarlierMessageWithDate(const std::optional<platform::Date>& date,
                                                             int64_t pageSize) {
    moreArray_ = readEarlier(date, pageSize);
    if (moreArray_.empty()) return false;
    removeNodataTipLabel();
    Rows rows;
    for (const auto& message : moreArray_) {
        if (!message) continue;
        if (message->messageType == messageType::kGroupMessage) myselfGroupMessage(message);
        rows.push_back(rowFor(message, false));
    }
    {
        std::lock_guard<std::mutex> lock(rowsMutex_);
        allMessagesFrame_.insert(allMessagesFrame_.begin(), rows.begin(), rows.end());
    }
    std::weak_ptr<ui::ViewController> weak = sharedController();
    const size_t added = rows.size();
    if (isFirstLoad_) {
        isFirstLoad_ = false;
        platform::dispatch::main().async([weak] {
            if (auto screen = screenOf(weak)) screen->tableView->reloadData();
        });
    } else {
        // After the work the main thread has in hand.
        platform::dispatch::main().async([weak, added] {
            if (auto screen = screenOf(weak)) screen->setTableViewPositionWithCount(added);
        });
    }
    return true;
}

void MessagesDetailViewController::setTableViewPositionWithCount(size_t count) {
    if (!tableView) return;
    ui::Point offset = tableView->contentOffset();
    // From where the list comes to rest: a pull-down's header may still be sliding away.
    offset.y = std::max(offset.y, -tableView->contentInset().top);
    tableView->reloadData();
    for (size_t i = 0; i < count; ++i) offset.y += firstRowHeightWithRow(i);
    if (offset.y > tableView->contentSize().height) offset.y = 0;
    tableView->setContentOffset(offset);
}

double MessagesDetailViewController::firstRowHeightWithRow(size_t row) {
    return heightForRowAtIndexPath(*tableView, {0, static_cast<long>(row)});
}

void MessagesDetailViewController::dispatchAsyLoadEarierData() {
    std::weak_ptr<ui::ViewController> weak = sharedController();
    messageQueue_->async([weak] {
        if (auto screen = screenOf(weak)) screen->loadEarierData();
    });
}

void MessagesDetailViewController::loadEarierData() {
    std::weak_ptr<ui::ViewController> weak = sharedController();
    if (getEarlierMessages()) {
        platform::dispatch::main().async([weak] {
            if (auto screen = screenOf(weak)) screen->hiddenMyTableViewHeader();
        });
    } else {
        platform::dispatch::main().async([weak] {
            if (auto screen = screenOf(weak)) {
                screen->afterDelay(1.5, [weak] {
                    if (auto shown = screenOf(weak)) shown->hiddenMyTableViewHeader();
                });
            }
        });
    }
}

void MessagesDetailViewController::hiddenMyTableViewHeader() {
    headerEndRefreshing();
}

void MessagesDetailViewController::afterDelay(double seconds, std::function<void()> block) {
    NSObjectTzPerformBlockAfterDelay::performBlock(std::move(block), seconds);
}

// ---- New messages -----------------------------------------------------------------------------

bool MessagesDetailViewController::isCurrentGroupChatWithMsgInfo(const MessageFields& message) const {
    auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
    return message.groupId == chatId || std::to_string(message.senderId) == chatId ||
           (role && message.senderId == role->roleId);
}

void MessagesDetailViewController::newMsg(const platform::Notification& notification) {
    bool mine = false;
    if (const auto* list = std::any_cast<MsgModuleData::MessageList>(&notification.object)) {
        for (const auto& message : *list) {
            if (message && isCurrentGroupChatWithMsgInfo(*message)) {
                mine = true;
                break;
            }
        }
    } else if (const auto* items =
                   std::any_cast<std::vector<std::shared_ptr<MessageItemModel>>>(&notification.object)) {
        for (const auto& item : *items) {
            if (item && isCurrentGroupChatWithMsgInfo(*item)) {
                mine = true;
                break;
            }
        }
    }
    const bool moving = tableView && (tableView->isDragging() || tableView->isDecelerating());
    std::weak_ptr<ui::ViewController> weak = sharedController();
    messageQueue_->async([weak, mine, moving] {
        auto screen = screenOf(weak);
        if (!screen) return;
        // One more older page, as a pull-down would read it.
        screen->loadEarierData();
        if (!mine) return;
        if (moving) {
            platform::dispatch::main().async([weak] {
                if (auto shown = screenOf(weak)) shown->hasNew_ = true;
            });
        } else {
            screen->updateMsg();
            platform::dispatch::main().async([weak] {
                if (auto shown = screenOf(weak)) shown->hasNew_ = false;
            });
        }
    });
}

void MessagesDetailViewController::scrollViewDidEndDecelerating(ui::ScrollView&) {
    if (!hasNew_) return;
    hasNew_ = false;
    updateMessageUI();
}

void MessagesDetailViewController::scrollViewDidEndDragging(ui::ScrollView&, bool) {
    if (!hasNew_) return;
    hasNew_ = false;
    updateMessageUI();
}

void MessagesDetailViewController::updateMessageUI() {
    std::weak_ptr<ui::ViewController> weak = sharedController();
    messageQueue_->async([weak] {
        if (auto screen = screenOf(weak)) screen->updateMsg();
    });
}

void MessagesDetailViewController::updateMsg() {
    MsgModuleData::setMessageReadedByChatId(receiverId(), conversationSendType());
    std::optional<platform::Date> anchor;
    size_t count = 0;
    {
        std::lock_guard<std::mutex> lock(rowsMutex_);
        count = allMessagesFrame_.size();
        if (!allMessagesFrame_.empty() && allMessagesFrame_.back()->messageInfo()) {
            anchor = allMessagesFrame_.back()->messageInfo()->dt;
        }
    }
    msgArr_ = readLater(anchor, kNewerBatch);
    std::weak_ptr<ui::ViewController> weak = sharedController();
    if (msgArr_.empty()) {
        platform::dispatch::main().async([weak] {
            auto screen = screenOf(weak);
            if (!screen) return;
            screen->tableView->reloadData();
            screen->tableView->layoutIfNeeded();
            screen->afterDelay(0.5, [weak] {
                if (auto shown = screenOf(weak)) shown->scrollToBottom();
            });
        });
        return;
    }
    Rows rows;
    for (const auto& message : msgArr_) {
        if (message) rows.push_back(rowFor(message, false));
    }
    platform::dispatch::main().async([weak, rows, count] {
        auto screen = screenOf(weak);
        if (!screen) return;
        // A batch prepared for another state of the list is dropped; a later rebuild restores it.
        if (!screen->tableMatchesRows() || screen->allMessagesFrame().size() < count) return;
        std::vector<IndexPath> added;
        screen->tableView->beginUpdates();
        {
            std::lock_guard<std::mutex> lock(screen->rowsMutex_);
            for (const auto& row : rows) {
                added.push_back({0, static_cast<long>(screen->allMessagesFrame_.size())});
                screen->allMessagesFrame_.push_back(row);
            }
        }
        screen->tableView->insertRowsAtIndexPaths(added, ui::TableViewRowAnimation::Top);
        screen->tableView->endUpdates();
        screen->removeNodataTipLabel();
        screen->afterDelay(0.5, [weak] {
            if (auto shown = screenOf(weak)) shown->scrollToBottom();
        });
    });
}

bool MessagesDetailViewController::tableMatchesRows() {
    const long rows = static_cast<long>(allMessagesFrame().size());
    return tableView && tableView->numberOfRowsInSection(0) == rows;
}

// ---- Send-state notices --------------------------------------------------------------------------

namespace {

std::shared_ptr<MessageInfo> messageOfNotice(const platform::Notification& notification) {
    const auto* message = std::any_cast<std::shared_ptr<MessageInfo>>(&notification.object);
    return message ? *message : nullptr;
}

}  // namespace

void MessagesDetailViewController::msgSending(const platform::Notification& notification) {
    auto message = messageOfNotice(notification);
    if (!message || !isCurrentGroupChatWithMsgInfo(*message)) return;
    if (MsgModuleData::isResendMessage(notification)) {
        reloadMessageCellWithMessage(message);
    } else {
        insertWillSendMessageToUI(message);
    }
}

void MessagesDetailViewController::msgSendSuccess(const platform::Notification& notification) {
    auto message = messageOfNotice(notification);
    if (!message || !isCurrentGroupChatWithMsgInfo(*message)) return;
    if (MsgModuleData::isResendMessage(notification)) {
        deleteCellWithMessage(message);
    } else {
        reloadMessageCellWithMessage(message);
    }
}

void MessagesDetailViewController::msgSendFail(const platform::Notification& notification) {
    auto message = messageOfNotice(notification);
    if (!message || !isCurrentGroupChatWithMsgInfo(*message)) return;
    reloadMessageCellWithMessage(message);
}

void MessagesDetailViewController::insertWillSendMessageToUI(const std::shared_ptr<MessageInfo>& message) {
    std::weak_ptr<ui::ViewController> weak = sharedController();
    messageQueue_->async([weak, message] {
        auto screen = screenOf(weak);
        if (!screen) return;
        {
            // A message that has its row already (a group message sent again says so without the
            // resend mark) is updated where it is.
            std::lock_guard<std::mutex> lock(screen->rowsMutex_);
            for (const auto& shown : screen->allMessagesFrame_) {
                if (shown->messageInfo() == message) {
                    platform::dispatch::main().async([weak, message] {
                        if (auto later = screenOf(weak)) later->reloadMessageCellWithMessage(message);
                    });
                    return;
                }
            }
        }
        auto row = screen->rowFor(message, true);
        platform::dispatch::main().async([weak, row] {
            auto shown = screenOf(weak);
            if (!shown || !shown->tableMatchesRows()) return;
            shown->tableView->beginUpdates();
            long at = 0;
            {
                std::lock_guard<std::mutex> lock(shown->rowsMutex_);
                at = static_cast<long>(shown->allMessagesFrame_.size());
                shown->allMessagesFrame_.push_back(row);
            }
            shown->tableView->insertRowsAtIndexPaths({{0, at}}, ui::TableViewRowAnimation::Bottom);
            shown->tableView->endUpdates();
            shown->afterDelay(0.5, [weak] {
                if (auto later = screenOf(weak)) later->scrollToBottom();
            });
        });
    });
}

void MessagesDetailViewController::reloadMessageCellWithMessage(const std::shared_ptr<MessageInfo>& message,
                                                                int cellStatus) {
    if (!message) return;
    std::weak_ptr<ui::ViewController> weak = sharedController();
    messageQueue_->async([weak, message, cellStatus] {
        auto screen = screenOf(weak);
        if (!screen) return;
        std::optional<size_t> found;
        size_t count = 0;
        {
            std::lock_guard<std::mutex> lock(screen->rowsMutex_);
            count = screen->allMessagesFrame_.size();
            for (size_t i = 0; i < count; ++i) {
                const auto& shown = screen->allMessagesFrame_[i]->messageInfo();
                if (shown && !shown->msgId.empty() && shown->msgId == message->msgId) {
                    shown->sendState = message->sendState;
                    found = i;
                    break;
                }
            }
        }
        if (!found) return;
        const size_t limit = message->messageType == messageType::kGroupMessage && count > 0 ? count - 1 : count;
        if (*found > limit || *found >= count) return;
        std::shared_ptr<MessageFrame> moved;
        if (cellStatus == 1) moved = screen->rowFor(message, true);
        const size_t index = *found;
        platform::dispatch::main().async([weak, message, index, moved] {
            auto shown = screenOf(weak);
            if (!shown || !shown->tableView) return;
            if (moved) {
                shown->tableView->beginUpdates();
                long end = 0;
                {
                    std::lock_guard<std::mutex> lock(shown->rowsMutex_);
                    if (index >= shown->allMessagesFrame_.size()) {
                        shown->tableView->endUpdates();
                        return;
                    }
                    shown->allMessagesFrame_.erase(shown->allMessagesFrame_.begin() + static_cast<long>(index));
                    shown->allMessagesFrame_.push_back(moved);
                    end = static_cast<long>(shown->allMessagesFrame_.size()) - 1;
                }
                shown->tableView->deleteRowsAtIndexPaths({{0, static_cast<long>(index)}},
                                                         ui::TableViewRowAnimation::Bottom);
                shown->tableView->insertRowsAtIndexPaths({{0, end}}, ui::TableViewRowAnimation::Bottom);
                shown->tableView->endUpdates();
                return;
            }
            auto cell = std::dynamic_pointer_cast<MessageChatCell>(
                shown->tableView->cellForRowAtIndexPath({0, static_cast<long>(index)}));
            if (cell) cell->setMessageInfo(message);
        });
    });
}

// ---- Rebuilding, clearing, group-message mode ---------------------------------------------------

void MessagesDetailViewController::reloadCurUIaLLMessageWithScrollBottom(bool scrollBottom) {
    std::weak_ptr<ui::ViewController> weak = sharedController();
    messageQueue_->async([weak, scrollBottom] {
        auto screen = screenOf(weak);
        if (!screen) return;
        size_t count = 0;
        {
            std::lock_guard<std::mutex> lock(screen->rowsMutex_);
            count = screen->allMessagesFrame_.size();
            screen->allMessagesFrame_.clear();
        }
        // Built afresh: the first row has its time again.
        screen->lastShowTime_.reset();
        screen->getEarlierMessageWithDate(platform::Date::now(), static_cast<int64_t>(count));
        platform::dispatch::main().async([weak, scrollBottom] {
            auto shown = screenOf(weak);
            if (!shown) return;
            shown->tableView->reloadData();
            if (scrollBottom) shown->scrollToBottom();
        });
    });
}

void MessagesDetailViewController::deleteGroupMessage() {
    std::weak_ptr<ui::ViewController> weak = sharedController();
    messageQueue_->async([weak] {
        auto screen = screenOf(weak);
        if (!screen) return;
        {
            std::lock_guard<std::mutex> lock(screen->rowsMutex_);
            screen->allMessagesFrame_.clear();
        }
        screen->lastShowTime_.reset();
        platform::dispatch::main().async([weak] {
            auto shown = screenOf(weak);
            if (!shown) return;
            shown->tableView->reloadData();
            shown->addNodataTipLabel();
        });
    });
}

void MessagesDetailViewController::myselfGroupMessage(const std::shared_ptr<MessageInfo>& message) {
    auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
    if (composerMade_ || message->messageType != messageType::kGroupMessage || !role ||
        message->senderId != role->roleId) {
        return;
    }
    composerMade_ = true;
    isGroupMessage_ = true;
    std::weak_ptr<ui::ViewController> weak = sharedController();
    platform::dispatch::main().async([weak, message] {
        if (auto screen = screenOf(weak)) screen->becomeGroupMessageHistory(message);
    });
}

void MessagesDetailViewController::becomeGroupMessageHistory(const std::shared_ptr<MessageInfo>& message) {
    messageContainerVC_ = std::make_shared<SendNewMessageViewController>();
    messageContainerVC_->setMessageSendType(isGroupChat() ? 3 : 1);
    messageContainerVC_->setPersonModels(ContactModuleData::getPersonsByMultiSendGroupId(message->groupId)
                                             .value_or(SendNewMessageViewController::PersonList{}));
    navItemIsLeft(false, std::string(kGroupSendTitle), whileShown([this] {
                      if (auto* nav = navigationController()) nav->pushViewController(messageContainerVC_, true);
                  }));
    observeToolFrame(false);
    if (chatToolView_) {
        chatToolView_->removeKeyBoardNoti();
        chatToolView_->removeFromSuperview();
    }
    Rect frame = tableView->frame();
    frame.size.height = ChatLayout::applicationFrameHeight() - 44;
    tableView->setFrame(frame);
}

// ---- The list ---------------------------------------------------------------------------------------

long MessagesDetailViewController::numberOfRowsInSection(ui::TableView&, long) {
    std::lock_guard<std::mutex> lock(rowsMutex_);
    return static_cast<long>(allMessagesFrame_.size());
}

std::string MessagesDetailViewController::cellIdentifierFor(const MessageFrame& row) {
    const auto& message = row.messageInfo();
    return "MessageCell_" + std::to_string(message ? message->messageType : 0) + "_" +
           std::to_string(row.showTime ? 1 : 0) + "_1_" + std::to_string(row.isMe ? 1 : 0) + "_1";
}

std::shared_ptr<ui::TableViewCell> MessagesDetailViewController::cellForRowAtIndexPath(ui::TableView& table,
                                                                                       const IndexPath& indexPath) {
    std::shared_ptr<MessageFrame> row;
    {
        std::lock_guard<std::mutex> lock(rowsMutex_);
        const size_t at = static_cast<size_t>(indexPath.row);
        if (at < allMessagesFrame_.size()) row = allMessagesFrame_[at];
    }
    if (!row || !row->messageInfo()) return ui::View::make<ui::TableViewCell>();
    const auto& message = row->messageInfo();
    const std::string identifier = cellIdentifierFor(*row);
    auto cell = std::dynamic_pointer_cast<MessageChatCell>(table.dequeueReusableCellWithIdentifier(identifier));
    if (!cell) {
        cell = MessageChatCell::initBubbleType(row->isMe ? 1 : 0, 0, static_cast<int32_t>(message->messageType),
                                               row->showTime, true, identifier);
    }
    cell->delegate = asDelegate<MessageChatCellDelegate>();
    cell->setRow(static_cast<uint64_t>(indexPath.row));
    cell->setMessageInfo(message);
    return cell;
}

double MessagesDetailViewController::heightForRowAtIndexPath(ui::TableView&, const IndexPath& indexPath) {
    std::shared_ptr<MessageFrame> row;
    {
        std::lock_guard<std::mutex> lock(rowsMutex_);
        const size_t at = static_cast<size_t>(indexPath.row);
        if (at < allMessagesFrame_.size()) row = allMessagesFrame_[at];
    }
    if (!row || !row->messageInfo()) return 0;
    const MessageInfo& message = *row->messageInfo();
    return MessageChatCell::neededHeightForMessageInfo(message, row->showTime, true,
                                                       message.messageType == messageType::kGroupMessage) +
           17;
}

void MessagesDetailViewController::imageLoadedWithCellRow(uint64_t row) {
    if (!tableView || static_cast<long>(row) >= tableView->numberOfRowsInSection(0)) return;
    tableView->reloadRowsAtIndexPaths({{0, static_cast<long>(row)}}, ui::TableViewRowAnimation::None);
    if (static_cast<long>(row) == tableView->numberOfRowsInSection(0) - 1) {
        std::weak_ptr<ui::ViewController> weak = sharedController();
        afterDelay(0.5, [weak] {
            if (auto screen = screenOf(weak)) screen->scrollToBottom();
        });
    }
}

void MessagesDetailViewController::openPersonDetailVC(MessageChatCell&, const std::shared_ptr<MessageInfo>& message) {
    if (message) openPersonDetailWithPersonId(std::to_string(message->senderId), message->senderType);
}

void MessagesDetailViewController::messageChatCell(MessageChatCell&, const std::shared_ptr<MessageInfo>& message) {
    if (!message) return;
    if (isGroupMessage_) {
        resendGroupMessageByMessageInfo(message);
    } else {
        resendSingleChatMessageByMessageInfo(message);
    }
}

// ---- Following the bar, scrolling, the hint, leaving ------------------------------------------------

void MessagesDetailViewController::followChatToolFrame() {
    if (!tableView || !chatToolView_) return;
    const double content = tableView->contentSize().height;
    const double height = tableView->frame().height();
    const double y = chatToolView_->frame().y();
    Rect frame = tableView->frame();
    if (content > height) {
        frame.origin.y = y - firstInitChatToolViewY_;
    } else if (content > y) {
        frame.origin.y = y - content;
    } else if (frame.y() != 0) {
        frame.origin.y = 0;
    } else {
        return;
    }
    auto table = tableView;
    ui::View::animate(kClassicMove, [table, frame] { table->setFrame(frame); });
}

void MessagesDetailViewController::scrollToBottom() {
    if (!tableView) return;
    const long rows = static_cast<long>(allMessagesFrame().size());
    if (rows == 0 || tableView->numberOfRowsInSection(0) != rows) return;
    tableView->scrollToRowAtIndexPath({0, rows - 1}, ui::TableViewScrollPosition::Bottom, true);
}

void MessagesDetailViewController::keyboardWillShow(const platform::Notification&) {
    scrollToBottom();
}

void MessagesDetailViewController::tapAction() {
    if (!chatToolView_) return;
    if (auto text = chatToolView_->growingTextView()) text->resignFirstResponder();
    chatToolView_->hiddenChatToolView();
}

void MessagesDetailViewController::addNodataTipLabel() {
    if (!allMessagesFrame().empty()) return;
    const double frameHeight = ChatLayout::applicationFrameHeight();
    std::string text = "您输入的信息将以“消息”的形式发送给对方";
    double height = frameHeight - 88;
    if (edition::is(edition::kOrvin)) text = "您输入的内容将以“聊天”的形式发送给对方";
    if (edition::is(edition::kKesmar)) {
        text = "对方将在APP内收到您的聊天消息";
        height = frameHeight - 93;
    }
    TzUIViewHelper::showPromptViewInView(*view(), height, text, nullptr);
}

void MessagesDetailViewController::removeNodataTipLabel() {
    std::weak_ptr<ui::ViewController> weak = sharedController();
    platform::dispatch::main().async([weak] {
        if (auto screen = screenOf(weak)) TzUIViewHelper::removePromptViewInView(*screen->view());
    });
}

void MessagesDetailViewController::popBack() {
    auto player = QuvAudioPlayer::sharedQuvAudioPlayer();
    if (player->isPlaying()) player->stop();
    popToViewControllerName("DiscussionGroupViewController", nullptr);
}

}  // namespace quv
