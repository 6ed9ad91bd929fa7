#pragma once
// The classic chat screen: the conversation of a class group or discussion
// group opened from the discussion-group list (every edition but the two
// Wendaro ones), oldest at the top. The newest ten stored messages first;
// ten older ones on each pull-down, the visible rows kept still; on every
// announcement of new messages one more older page and the newer messages
// of this conversation (at most 100); the rows of the messages being sent
// follow their send-state notices (a resent one moves to the end). A time
// label shows above a message more than 300 seconds from the one built
// before it. When a page holds a group message the user sent, the screen
// turns into that group message's history: the input bar goes and "群发"
// opens the group-message composer.
//
// It sends by itself (MessagesDetailViewControllerSending.cpp): texts, voice
// clips and pictures through the message data (10013), a failed message
// again through 10013, a failed group message through 10012; in the
// instant-messaging editions through the client, which this build holds
// none of.
//
// The store is read through the message data, off the main thread; the rows
// are built and change on the main thread when a page comes
// (MessagesDetailViewControllerRows.cpp). Opened by the route
// "MessagesDetailViewController" ("navTitle", "groupInfo", "chatId",
// "chatType", set in that order) or by push. Main thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "input/ChatToolView.h"
#include "input/ClipRecorder.h"
#include "logic-bases/BaseTableViewLogicViewController.h"
#include "messages/MessageChatCell.h"
#include "platform/foundation/Date.h"
#include "platform/ui/TableView.h"

namespace platform {
struct Notification;
}

namespace platform {
class ImagePickerController;
}

namespace quv {

class PictureSource;

class AudioParams;
class GroupInfo;
class MessageFields;
class MessageFrame;
class MessageInfo;
class MqttSendMsgParams;
class PersonModel;
class RecordView;
class SendMsgParams;
class SendNewMessageViewController;
struct ChatLook;

class MessagesDetailViewController : public BaseTableViewLogicViewController,
                                     public platform::ui::TableViewDataSource,
                                     public platform::ui::TableViewDelegate,
                                     public ChatToolsViewDelegate,
                                     public ClipRecorderDelegate,
                                     public MessageChatCellDelegate {
public:
    static constexpr const char* kClassName = "MessagesDetailViewController";
    static constexpr int64_t kPageSize = 10;
    static constexpr int64_t kNewerBatch = 100;
    static constexpr double kTimeRuleSeconds = 300;
    static constexpr const char* kGroupInfoTitle = "群信息";
    static constexpr const char* kGroupSendTitle = "群发";
    static constexpr const char* kUnnamedGroup = "讨论组";
    static constexpr const char* kTooShortText = ClipRecorder::kTooShortText;

    using Rows = std::vector<std::shared_ptr<MessageFrame>>;
    using MessageList = std::vector<std::shared_ptr<MessageInfo>>;

    MessagesDetailViewController();
    ~MessagesDetailViewController() override;

    // ---- Set by the opener ---------------------------------------------------------------
    std::string chatId;
    int32_t chatType = 0;
    std::shared_ptr<GroupInfo> groupInfo;
    std::shared_ptr<PersonModel> personModel;
    std::string navTitle;
    void setChatId(const std::string& id) { chatId = id; }
    void setChatType(int32_t type) { chatType = type; }
    void setNavTitle(const std::string& title) { navTitle = title; }
    // Also the key, the title and the type.
    void setGroupInfo(const std::shared_ptr<GroupInfo>& group);
    void setPersonModel(const std::shared_ptr<PersonModel>& person);

    bool isGroupChat() const;
    uint64_t conversationSendType() const;

    // ---- Life cycle and reading ------------------------------------------------------------
    void loadData() override;
    void createFields() override;
    void createViews() override;
    void createEvents() override;
    void viewDidDisappear(bool animated) override;
    void registNotify();
    bool showTimeWithMessageInfo(const MessageInfo& message);
    // Asks for the page before the first row (the newest page with no rows);
    // the block hears whether one came (none: not asked, the first row has no time).
    void getEarlierMessages(std::function<void(bool found)> then = nullptr);
    void getEarlierMessageWithDate(const std::optional<platform::Date>& date, int64_t pageSize,
                                   std::function<void(bool found)> then);
    void setTableViewPositionWithCount(size_t count);
    double firstRowHeightWithRow(size_t row);
    void dispatchAsyLoadEarierData();
    void loadEarierData();
    void hiddenMyTableViewHeader();
    void newMsg(const platform::Notification& notification);
    bool isCurrentGroupChatWithMsgInfo(const MessageFields& message) const;
    void updateMessageUI();
    void updateMsg();
    void msgSending(const platform::Notification& notification);
    void msgSendSuccess(const platform::Notification& notification);
    void msgSendFail(const platform::Notification& notification);
    void insertWillSendMessageToUI(const std::shared_ptr<MessageInfo>& message);
    void reloadMessageCellWithMessage(const std::shared_ptr<MessageInfo>& message) {
        reloadMessageCellWithMessage(message, 0);
    }
    void deleteCellWithMessage(const std::shared_ptr<MessageInfo>& message) {
        reloadMessageCellWithMessage(message, 1);
    }
    void reloadMessageCellWithMessage(const std::shared_ptr<MessageInfo>& message, int cellStatus);
    void reloadCurUIaLLMessageWithScrollBottom(bool scrollBottom);
    void deleteGroupMessage();
    void myselfGroupMessage(const std::shared_ptr<MessageInfo>& message);
    void followChatToolFrame();
    void scrollToBottom();
    void keyboardWillShow(const platform::Notification& notification);
    void tapAction();
    void addNodataTipLabel();
    void removeNodataTipLabel();
    void popBack();

    // ---- The list ------------------------------------------------------------------------
    long numberOfRowsInSection(platform::ui::TableView&, long) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& table, const platform::ui::IndexPath& indexPath) override;
    double heightForRowAtIndexPath(platform::ui::TableView& table, const platform::ui::IndexPath& indexPath) override;
    bool shouldHighlightRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override {
        return false;
    }
    void scrollViewWillBeginDragging(platform::ui::ScrollView&) override { tapAction(); }
    void scrollViewDidEndDecelerating(platform::ui::ScrollView&) override;
    void scrollViewDidEndDragging(platform::ui::ScrollView&, bool willDecelerate) override;
    void messageChatCell(MessageChatCell& cell, const std::shared_ptr<MessageInfo>& message) override;
    void imageLoadedWithCellRow(uint64_t row) override;
    void openPersonDetailVC(MessageChatCell& cell, const std::shared_ptr<MessageInfo>& message) override;
    static std::string cellIdentifierFor(const MessageFrame& row);

    // ---- Sending (MessagesDetailViewControllerSending.cpp) ----------------------------------
    void sendText(const std::string& text) override;
    void choosePictureFromAlbum() override;
    void capturePhotoFromCamera() override;
    void showChatToolsView() override { scrollToBottom(); }
    void clipRecordingTimedOut() override;
    void clipRecordingFinished() override;
    void clipRecorded(const std::shared_ptr<AudioParams>& clip) override;
    std::shared_ptr<SendMsgParams> createSendMsgParasWithContent(const std::string& content,
                                                                 uint64_t messageType) const;
    std::string getReceiverJid() const;
    void mqttSendMessageByMqttSendMsgParams(const std::shared_ptr<MqttSendMsgParams>& params);
    void resendSingleChatMessageByMessageInfo(const std::shared_ptr<MessageInfo>& message);
    void resendGroupMessageByMessageInfo(const std::shared_ptr<MessageInfo>& message);

    // ---- What the screen shows (for its tests) ---------------------------------------------
    const Rows& allMessagesFrame() const { return allMessagesFrame_; }
    bool isGroupMessage() const { return isGroupMessage_; }
    bool isFirstLoad() const { return isFirstLoad_; }
    bool hasNew() const { return hasNew_; }
    std::shared_ptr<ChatToolView> chatToolView() const { return chatToolView_; }
    std::shared_ptr<RecordView> recordView() const { return recordView_; }
    std::shared_ptr<AudioRecorder> audioRecorder() const { return clip_ ? clip_->recorder() : nullptr; }
    std::shared_ptr<SendNewMessageViewController> messageContainerVC() const { return messageContainerVC_; }
    std::shared_ptr<platform::ImagePickerController> imagePickerController() const { return imagePickerController_; }

private:
    PictureSource& pictureSource();
    const ChatLook& look() const;
    // A row for a message: the time-label rule and its side.
    std::shared_ptr<MessageFrame> rowFor(const std::shared_ptr<MessageInfo>& message, bool own);
    // Puts a page above the rows; whether it held any message.
    bool putEarlierPage(const MessageList& page);
    void putNewerPage(const MessageList& page, size_t rowsWhenAsked);
    void moveRowToTheEnd(size_t index, const std::shared_ptr<MessageInfo>& message);
    std::string receiverId() const;
    bool tableMatchesRows();
    void afterDelay(double seconds, std::function<void()> block);
    void sendParams(const std::shared_ptr<SendMsgParams>& params);
    void observeToolFrame(bool on);
    void becomeGroupMessageHistory(const std::shared_ptr<MessageInfo>& message);

    Rows allMessagesFrame_;
    std::optional<platform::Date> lastShowTime_;
    bool isFirstLoad_ = true;
    bool hasNew_ = false;
    bool isGroupMessage_ = false;
    bool composerMade_ = false;
    // Counts the emptyings of the list; a page answers only the one it was asked in.
    uint64_t readGeneration_ = 0;
    std::shared_ptr<SendNewMessageViewController> messageContainerVC_;
    std::shared_ptr<ChatToolView> chatToolView_;
    double firstInitChatToolViewY_ = 0;
    uint64_t toolFrameToken_ = 0;
    std::shared_ptr<RecordView> recordView_;
    std::shared_ptr<ClipRecorder> clip_;
    std::shared_ptr<platform::ImagePickerController> imagePickerController_;
    std::shared_ptr<PictureSource> pictureSource_;
};

}  // namespace quv
