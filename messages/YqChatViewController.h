#pragma once
// The screen of one conversation: with a person (a teacher, a parent or a
// student), or in a discussion group, a class group or a class committee
// group. Opened by the route "YqChatViewController" ("personModel",
// "groupInfo", "chatId", "chatType", "chatName", "chatThumb", "navTitle"),
// or pushed as a filtered view of a group conversation.
//
// The whole conversation (messageFilterType 0): the newest 10 stored
// messages of the role's store, newest at the bottom, with a time row above
// a message when it is the first formatted here or more than 300 seconds
// from the one formatted before it; a pull-down puts the next 10 older ones
// above without moving what is seen; new messages of this conversation
// ("cn.nerbo.quv.receivedNewMsg") are added below (the new-row counter
// counts them while the end is out of sight); the conversation is marked
// read when the first page is shown, when the screen is about to go and
// after a deletion. Above 10 unread messages a banner offers the older ones;
// a parent in a class group sees a banner of the teachers' unread messages,
// which opens the filtered view of them. The input bar sends texts,
// pictures and voice clips through ChatSendMessageHelper; a failed message
// is resent after "是否重发" and moves to the end. Voice clips play one at a
// time (a received one is marked played); pictures open in the viewer.
//
// A filtered view (1 teachers' messages, 2 pictures, 3 class dynamics,
// 4 shared files, 5 votes) lists only that kind, newest page first, pages
// back by 10, has no input bar, banners or new messages.
//
// The store is read through the message data, off the main thread (pages,
// unread counts, and the contact or group when the opener gave none); the
// answers come on the main thread, where the rows are formatted (row heights
// included) and every list the table reads changes. Main thread.
//
// The screen is split by concern: building and the table here, reading and
// formatting (YqChatViewControllerReading.cpp), scrolling and following the
// input bar (YqChatViewControllerScrolling.cpp), sending
// (YqChatViewControllerSending.cpp), and the banners, bar and routes
// (YqChatViewControllerBanners.cpp).
#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "images/ImagePickerModels.h"
#include "images/PhotoItem.h"
#include "input/ChatToolView.h"
#include "input/ClipRecorder.h"
#include "logic-bases/BaseTableViewLogicViewController.h"
#include "messages/YqChatViewCell.h"
#include "messages/YqMessageRemindBaseCell.h"
#include "platform/foundation/Date.h"
#include "platform/ui/TableView.h"

namespace platform {
struct Notification;
}
namespace platform::ui {
class ActivityIndicatorView;
class View;
}  // namespace platform::ui

namespace quv {

class PictureSource;

class AudioParams;
class GroupInfo;
class MessageInfo;
class MessageFields;
struct MessageParam;
class NbButton;
class NumberCircle;
class PersonModel;
class RecordView;

struct ChatLook;

class YqChatViewController : public BaseTableViewLogicViewController,
                             public platform::ui::TableViewDataSource,
                             public platform::ui::TableViewDelegate,
                             public YqChatBaseViewCellDelegate,
                             public YqChatViewCellDelegate,
                             public YqMessageRemindBaseCellDelegate,
                             public ChatToolsViewDelegate,
                             public ClipRecorderDelegate {
public:
    static constexpr const char* kClassName = "YqChatViewController";
    static constexpr int64_t kPageSize = 10;
    static constexpr double kTimeRowHeight = 30;
    static constexpr double kTimeRuleSeconds = 300;
    static constexpr const char* kTimeCellIdentifier = "TimeCellId";
    static constexpr const char* kRemindCellIdentifier = "RemindCell";
    static constexpr const char* kTooShortText = ClipRecorder::kTooShortText;
    static constexpr const char* kActivityTitle = "活动详情";
    static constexpr const char* kGroupButtonImage = "my_class";
    static constexpr const char* kFilterButtonImage = "classgroup_filter";

    // A row: a time text or a message.
    using Row = std::variant<std::string, std::shared_ptr<MessageInfo>>;
    using MessageList = std::vector<std::shared_ptr<MessageInfo>>;

    YqChatViewController();
    ~YqChatViewController() override;

    // ---- Set by the opener ---------------------------------------------------------------
    std::shared_ptr<PersonModel> personModel;
    std::shared_ptr<GroupInfo> groupInfo;
    std::string chatId;
    int32_t chatType = 0;
    std::string chatName;
    std::string chatThumb;
    std::string navTitle;
    int32_t messageFilterType = 0;
    uint64_t filterSize = 0;

    bool isGroupChat() const;
    bool isClassChatOrCommittee() const;
    bool isMessageFilterAll() const { return messageFilterType == 0; }
    // The send type of the conversation in the store: 3 for a group, else 1.
    uint64_t conversationSendType() const;
    // Whether a message belongs to a filtered view rather than a chat row.
    static bool isChatMessageWithMessageInfo(const MessageInfo& message);
    // The sender-type and message-type conditions of a filter mode.
    static std::pair<int32_t, uint64_t> filterConditions(int32_t filter);

    // ---- Life cycle ----------------------------------------------------------------------
    void loadData() override;
    void createFields() override;
    void createViews() override;
    void createEvents() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    // ---- Reading ----------------------------------------------------------------------
    void loadFristPageData();
    void loadMoreOldData();
    // Asks for the page older than the date; the block runs after it is shown.
    void loadEarlierDataWith(const std::optional<platform::Date>& date, int64_t size, bool scrollToTop,
                             std::function<void()> then = nullptr);
    void loadLaterThanDate(const std::optional<platform::Date>& date);
    void loadFilterFirstData();
    void loadEarlierFilterDataWithSize(int64_t size);
    void formatMessages(const MessageList& messages, bool isLoadEarlier, bool scrollToBottom, bool scrollToTop,
                        bool isSend);
    // Whether the message gets a time row: the rule against the message formatted last.
    bool showTimeWithMessageInfo(const MessageInfo& message);
    void setMessageToReaded();
    void receiveNewMessage(const platform::Notification& notification);
    // Whether a pulled message belongs here: its group (send type 3) or its sender is the key.
    bool isCurrentGroupChatWithMsgInfo(const MessageFields& item) const;
    void deleteMsg(const platform::Notification& notification);
    void resetPersonModelOrGroupInfo();

    // ---- The table ---------------------------------------------------------------------
    long numberOfRowsInSection(platform::ui::TableView&, long) override {
        return static_cast<long>(dataSource_.size());
    }
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& table, const platform::ui::IndexPath& indexPath) override;
    double heightForRowAtIndexPath(platform::ui::TableView& table, const platform::ui::IndexPath& indexPath) override;
    bool shouldHighlightRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override {
        return false;
    }
    void scrollViewWillBeginDragging(platform::ui::ScrollView&) override { keyBoardHidden(); }
    void scrollViewDidEndDecelerating(platform::ui::ScrollView&) override;
    void scrollViewDidEndDragging(platform::ui::ScrollView&, bool willDecelerate) override;

    void scrollViewToBottomAnimated(bool animated);
    void setTableViewPositionWithCount(size_t count, bool isTop);
    double contentHeightWithLastCell(bool withLast);
    double tableViewRowHeightWithRow(size_t row);
    // Whether the end of the list is in sight: with `added` rows just put at
    // the end, whether the row before them is; with none, the last row.
    bool lastIndexPathVisibleWithTempArray(std::optional<size_t> added);
    bool isDraggedOrDecaring() const;
    void keyBoardHidden();

    // ---- Rows ---------------------------------------------------------------------------
    void reloadChatViewCell(YqChatBaseViewCell& cell, const std::shared_ptr<MessageInfo>& message) override;
    void routeChatViewCell(YqChatBaseViewCell& cell, const std::shared_ptr<MessageInfo>& message) override;
    void routeToUserDetailWithCell(YqChatBaseViewCell& cell, const std::shared_ptr<MessageInfo>& message) override;
    void chatViewCell(YqChatViewCell& cell, const std::shared_ptr<MessageInfo>& message) override;
    void routeRemindCell(YqMessageRemindBaseCell& cell, const std::shared_ptr<MessageInfo>& message) override;

    // ---- Sending, voice and pictures (YqChatViewControllerSending.cpp) --------------------
    void sendText(const std::string& text) override;
    void toolView(ChatToolView& toolView, int expandFunctionType) override;
    void clipRecordingBegan() override { stopPlayAudio(); }
    void clipRecordingTimedOut() override;
    void clipRecordingFinished() override;
    void clipRecorded(const std::shared_ptr<AudioParams>& clip) override { sendAudioMessage(clip); }
    void sendTextMessage(const std::string& text);
    void sendImageMessage(const std::shared_ptr<platform::ui::Image>& image);
    void sendAudioMessage(const std::shared_ptr<AudioParams>& clip);
    void resendMessageInfo(const std::shared_ptr<MessageInfo>& message);
    void pictureFromAlbum();
    void captureFromCamera();
    void playAudioWithMessageInfo(const std::shared_ptr<MessageInfo>& message);
    void stopPlayAudio();
    void showImageViewerWithMessageInfo(const std::shared_ptr<MessageInfo>& message);
    void removeAudioOberser();
    void audioAddOberser();
    void sysncToPhotoAlbum(const std::vector<std::shared_ptr<platform::ui::Image>>& pictures);
    // The input bar's tool type for the role, the conversation and the edition.
    int chatToolTypeForConversation() const;

    // ---- Banners, bar, prompt and routes (YqChatViewControllerBanners.cpp) -----------------
    void updateTotalUnReadView();
    void showUnreadMessageViewCount(int64_t count);
    void hiddenUnReadMessageView();
    void actionByBtn();
    void removeUnReadBtn();
    void updateTeacherUnReadCountView();
    void showTeacherUnReadCount(uint64_t count);
    void hiddenTeacherUnReadBtn();
    void removeTeachUnReadBtn();
    void bottomUnReadViewCount(uint64_t count);
    void hiddenUnReadNewView();
    void navigationToNewChatVCWithType(int32_t filterType);
    void moduleSelectedWithFilterType(int32_t filterType);
    void configNavigation();
    void popBack();
    void checkGroupInfo();
    void addNodataTipLabel();
    void removeNodataTipLabel();
    void navigationToVote();
    void navigationToVoteDetailWithVoteID(const std::string& voteId);
    void navigationToActivtyUlr(const std::string& url);
    void navigationToCookBook();
    // The empty-conversation text of the edition and the conversation ("" for none).
    std::string emptyPromptText() const;

    // ---- What the screen shows (for its tests) ---------------------------------------------
    const std::vector<Row>& dataSource() const { return dataSource_; }
    const MessageList& messagesArray() const { return messagesArray_; }
    const std::vector<PhotoItem>& imagesArray() const { return imagesArray_; }
    const MessageList& audioArray() const { return audioArray_; }
    const std::optional<platform::Date>& newestDate() const { return newestDate_; }
    uint64_t unReadTotalCount() const { return unReadTotalCount_; }
    uint64_t unReadTeacherCount() const { return unReadTeacherCount_; }
    uint64_t unReadNewCount() const { return unReadNewCount_; }
    const std::shared_ptr<MessageInfo>& lastPlayAudioMessageInfo() const { return lastPlayAudioMessageInfo_; }
    std::shared_ptr<ChatToolView> chatToolView() const { return chatToolView_; }
    double firstInitChatToolViewY() const { return firstInitChatToolViewY_; }
    std::shared_ptr<RecordView> recordView() const { return recordView_; }
    std::shared_ptr<AudioRecorder> audioRecorder() const { return clip_ ? clip_->recorder() : nullptr; }
    std::shared_ptr<NbButton> unReadBtn() const { return unReadBtn_.lock(); }
    std::shared_ptr<NbButton> teacerUnReadBtn() const { return teacerUnReadBtn_; }
    std::shared_ptr<NumberCircle> numberCircle() const { return numberCircle_; }
    // The index of a message's row; nullopt when it has none.
    std::optional<size_t> rowOfMessage(const std::shared_ptr<MessageInfo>& message) const;

private:
    PictureSource& pictureSource();
    struct Formatted;
    const ChatLook& look() const;
    // A block for a page's answer that drops a page asked for before the conversation was emptied.
    template <class F>
    auto currentAnswer(F answer);
    bool isAudioObserved(const std::shared_ptr<MessageInfo>& message);
    void showFirstPage(const MessageList& page);
    void showTotalUnread(int64_t total);
    void showTeacherUnread(int64_t count);
    void showEarlierPage(const MessageList& page, bool scrollToTop);
    void showFilteredPage(const MessageList& page);
    void showUnreadCounts();
    Formatted formatMessagesAndDate(const MessageList& messages, bool isLoadEarlier);
    void putRows(Formatted formatted, bool isLoadEarlier, bool scrollToBottom, bool scrollToTop, bool isSend);
    void followChatToolFrame();
    void observeToolFrame(bool on);
    void observeAudio(const std::shared_ptr<MessageInfo>& message);
    void audioFlagChanged(const std::shared_ptr<MessageInfo>& message);
    void reloadRowOfMessage(const std::shared_ptr<MessageInfo>& message);
    void moveResentMessageToTheEnd(const std::shared_ptr<MessageInfo>& message);
    MessageParam paramWithMedia() const;
    void configChatToolView();
    void configAudioRecord();
    void configRecoreView();
    void makeBanners();
    void placeBanners();
    void openRoute(const std::string& target, std::function<void(std::map<std::string, std::any>&)> fill);
    void showFilterIndicator(bool show);

    std::vector<Row> dataSource_;
    MessageList messagesArray_;
    std::vector<PhotoItem> imagesArray_;
    MessageList audioArray_;
    std::optional<platform::Date> lastShowDate_;
    std::optional<platform::Date> newestDate_;
    int32_t userType_ = 0;
    uint64_t messageType_ = 0;
    uint64_t unReadTotalCount_ = 0;
    uint64_t unReadTeacherCount_ = 0;
    uint64_t unReadNewCount_ = 0;
    std::shared_ptr<MessageInfo> lastPlayAudioMessageInfo_;

    std::shared_ptr<ChatToolView> chatToolView_;
    double firstInitChatToolViewY_ = 0;
    uint64_t toolFrameToken_ = 0;
    bool keyboardFollowed_ = false;
    std::shared_ptr<RecordView> recordView_;
    std::shared_ptr<ClipRecorder> clip_;
    std::shared_ptr<PictureSource> pictureSource_;
    std::weak_ptr<NbButton> unReadBtn_;
    std::shared_ptr<NbButton> totalBanner_;  // made, until the view holds it
    std::shared_ptr<NbButton> teacerUnReadBtn_;
    std::shared_ptr<NumberCircle> numberCircle_;
    std::shared_ptr<platform::ui::View> indicatorBox_;
    std::shared_ptr<platform::ui::ActivityIndicatorView> indicator_;
    bool deleteObserved_ = false;
    // Counts the emptyings of the conversation; a page answers only the one it was asked in.
    uint64_t readGeneration_ = 0;

    // The voice messages observed, with their tokens.
    std::vector<std::pair<std::weak_ptr<MessageInfo>, uint64_t>> audioTokens_;
};

}  // namespace quv
