#pragma once
// The rows of a conversation list: YqChatViewCell shows one chat message
// (avatar, the sender's name in class and discussion groups, the bubble of
// its kind and, for the user's own messages, the sending spinner or the
// resend button), YqChatTimeCell a time between messages.
//
// A row is made for one direction and bubble kind (its reuse identifier,
// cellIdentifierForMessageModel) and laid out again for every message it
// shows. Its height is a class operation on the message alone: the bubble's
// height (whole points) + 13, + 20 with the name, at least 53; it is kept on
// the message (`height`, `confirmHeight`) and measured again only while it
// is not final (a picture that has not arrived yet).
//
// The resend button asks "是否重发" and tells the resend delegate. A long
// press (not on voice clips) shows the edit menu: copy for texts (not in
// "QuvOrvin", where the copy pop-up opens at once), "保存到本地" for a
// picture at hand, and in "QuvKesmar" for a parent "收藏到成长树", which
// shares the message to the growth tree (command 50006, info type 6) under
// the category chosen. Main thread.
#include <cstdint>
#include <memory>
#include <string>

#include "helpers/BaseHelperPrompts.h"
#include "messages/YqChatBubbleView.h"
#include "platform/ui/MenuController.h"
#include "platform/ui/TableViewCell.h"
#include "views/popups/FavoriteGrowingTreeView.h"

namespace platform::ui {
class ActivityIndicatorView;
class Button;
class ImageView;
class Label;
class TableView;
}  // namespace platform::ui

namespace quv {

class MessageInfo;
class YqChatBaseViewCell;
class YqChatViewCell;

class YqChatBaseViewCellDelegate {
public:
    virtual ~YqChatBaseViewCellDelegate() = default;
    virtual void reloadChatViewCell(YqChatBaseViewCell& cell, const std::shared_ptr<MessageInfo>& message) = 0;
    virtual void routeChatViewCell(YqChatBaseViewCell& cell, const std::shared_ptr<MessageInfo>& message) = 0;
    virtual void routeToUserDetailWithCell(YqChatBaseViewCell& cell, const std::shared_ptr<MessageInfo>& message) = 0;
};

class YqChatViewCellDelegate {
public:
    virtual ~YqChatViewCellDelegate() = default;
    virtual void chatViewCell(YqChatViewCell& cell, const std::shared_ptr<MessageInfo>& message) = 0;
};

class YqChatBaseViewCell : public platform::ui::TableViewCell {
public:
    explicit YqChatBaseViewCell(const std::string& reuseIdentifier);

    const std::shared_ptr<MessageInfo>& messageInfo() const { return messageInfo_; }
    virtual void setMessageInfo(const std::shared_ptr<MessageInfo>& message) { messageInfo_ = message; }
    std::shared_ptr<platform::ui::ImageView> headImageView() const { return headImageView_; }
    std::shared_ptr<platform::ui::Label> nameLabel() const { return nameLabel_; }
    std::shared_ptr<YqChatBaseBubbleView> bubbleView() const { return bubbleView_; }
    std::weak_ptr<YqChatBaseViewCellDelegate> delegate;

    // The base's answers: 120, and never final.
    static double heightForRowAtIndexPath(platform::ui::TableView* table, const MessageInfo& message);
    static bool confirmHeightWithObject(const MessageInfo&) { return false; }

protected:
    std::shared_ptr<MessageInfo> messageInfo_;
    std::shared_ptr<platform::ui::ImageView> headImageView_;
    std::shared_ptr<platform::ui::Label> nameLabel_;
    std::shared_ptr<YqChatBaseBubbleView> bubbleView_;
};

class YqChatViewCell : public YqChatBaseViewCell,
                       public ProgressHudOwner,
                       public YqChatBaseBubbleViewDelegate,
                       public FavoriteGrowingTreeViewDelegate,
                       public platform::ui::MenuActionTarget {
public:
    static constexpr const char* kAvatarPlaceholder = "person_chat";
    static constexpr const char* kRetryImage = "send_faile_btn";
    static constexpr const char* kResendQuestion = "是否重发";
    static constexpr const char* kCopyTitle = "复制";
    static constexpr const char* kSaveTitle = "保存到本地";
    static constexpr const char* kFavoriteTitle = "收藏到成长树";
    static constexpr const char* kCopyAction = "copy:";
    static constexpr const char* kSaveAction = "saveImage:";
    static constexpr const char* kFavoriteAction = "favoriteAction:";
    static constexpr const char* kSavedText = "已保存到本地";
    static constexpr const char* kSaveFailedText = "收藏图片错误";
    static constexpr const char* kSharedText = "已经添加成功，你可以去成长树查看了";
    static constexpr double kMinimumHeight = 53;
    static constexpr int64_t kGrowTreeInfoType = 6;

    // A row for the message's direction and kind (see cellIdentifierForMessageModel).
    static std::shared_ptr<YqChatViewCell> initWithMessageInfo(const std::shared_ptr<MessageInfo>& message,
                                                               const std::string& reuseIdentifier);
    explicit YqChatViewCell(const std::string& reuseIdentifier);
    ~YqChatViewCell() override;

    void setMessageInfo(const std::shared_ptr<MessageInfo>& message) override;
    std::weak_ptr<YqChatViewCellDelegate> resendDelegate;

    // "MessageCell" + "Sender" or "Receiver" + the kind's suffix.
    static std::string cellIdentifierForMessageModel(const MessageInfo& message);
    // The row's height for the message, kept on it with whether it is final.
    static double heightForRowAtIndexPath(platform::ui::TableView* table, MessageInfo& message);
    static bool confirmHeightWithObject(const MessageInfo& message);
    static double bubbleViewHeightForMessageInfo(const MessageInfo& message);
    static bool hasDownLoadImageWithInfo(const MessageInfo& message);

    std::shared_ptr<platform::ui::View> activityView() const { return activityView_; }
    std::shared_ptr<platform::ui::ActivityIndicatorView> activtiy() const { return activity_; }
    std::shared_ptr<platform::ui::Button> retryButton() const { return retryButton_; }
    // The items of the long-press menu for the row's message.
    std::vector<platform::ui::MenuItem> menuItemsForMessage() const;

    // The long press, as its recogniser reports it beginning.
    void longPressBegan();
    void copy();
    void saveImage();
    void favoriteAction();
    void favoriteGrowingTreeMutipleBoxData(int64_t tagId) override;

    void reloadBubleView(YqChatBaseBubbleView& bubble, const std::shared_ptr<MessageInfo>& message) override;
    void routeBubbleView(YqChatBaseBubbleView& bubble, const std::shared_ptr<MessageInfo>& message) override;

    bool canBecomeFirstResponder() const override { return true; }
    bool canPerformAction(const std::string& action) const override;
    void performMenuAction(const std::string& action) override;
    void touchesEnded(const platform::ui::TouchSet& touches, const platform::ui::Event& event) override;

private:
    void build(const MessageInfo& message);
    void retryTapped();
    void menuShows(bool shows);
    std::shared_ptr<platform::ui::Image> pictureToSave() const;

    std::shared_ptr<platform::ui::View> activityView_;
    std::shared_ptr<platform::ui::ActivityIndicatorView> activity_;
    std::shared_ptr<platform::ui::Button> retryButton_;
    bool built_ = false;
    bool hasName_ = false;
    bool own_ = false;
};

class YqChatTimeCell : public platform::ui::TableViewCell {
public:
    static constexpr const char* kIdentifier = "TimeCellId";
    static constexpr double kHeight = 30;
    explicit YqChatTimeCell(const std::string& reuseIdentifier = kIdentifier);
};

}  // namespace quv
