#pragma once
// The row of the classic chat: the time above the message, the sender's
// name, the avatar and the bubble (NYBubbleView). A row is made for one
// side, avatar style, media type, time and name, and reused only within that
// combination; filling it changes texts, pictures and the bubble.
//
// Heights are class operations on the message alone (the picture a sent
// message shows comes from the picture cache's disk, never the network):
// the bubble's cell height, at least the avatar's 50, + 14.5 with the time,
// + 14 with the name, + 8 (+ 20 for pictures). A picture that cannot be had
// shows "default_img", which its message keeps for the next filling and
// height. The resend mark asks "是否重发"; a long press offers "保存" for a
// picture, copy otherwise, and in "QuvKesmar" "收藏到成长树" for a parent's
// notice (send type 4); the avatar opens the sender's detail in "QuvOrvin"
// only. Main thread.
#include <cstdint>
#include <memory>
#include <string>

#include <optional>
#include <vector>

#include "helpers/BaseHelperPrompts.h"
#include "messages/NYBubbleView.h"
#include "platform/foundation/Date.h"
#include "platform/ui/MenuController.h"
#include "platform/ui/TableViewCell.h"
#include "views/popups/FavoriteGrowingTreeView.h"

namespace platform::ui {
class Image;
class ImageView;
class Label;
}  // namespace platform::ui

namespace quv {

class MessageChatCell;
class MessageInfo;

class MessageChatCellDelegate {
public:
    virtual ~MessageChatCellDelegate() = default;
    virtual void messageChatCell(MessageChatCell& cell, const std::shared_ptr<MessageInfo>& message) = 0;
    virtual void imageLoadedWithCellRow(uint64_t row) = 0;
    virtual void openPersonDetailVC(MessageChatCell& cell, const std::shared_ptr<MessageInfo>& message) = 0;
};

class MessageChatCell : public platform::ui::TableViewCell,
                        public ProgressHudOwner,
                        public NYBubbleResendDelegate,
                        public FavoriteGrowingTreeViewDelegate,
                        public platform::ui::MenuActionTarget {
public:
    static constexpr double kAvatarSide = 50;
    static constexpr double kTimeHeight = 14.5;
    static constexpr double kNameHeight = 14;
    static constexpr const char* kPlaceholder = "default_img";
    static constexpr const char* kAvatarPlaceholder = "person_chat";
    static constexpr const char* kResendQuestion = "是否重发";
    static constexpr const char* kSaveTitle = "保存";
    static constexpr const char* kCopyTitle = "复制";
    static constexpr const char* kFavoriteTitle = "收藏到成长树";
    static constexpr const char* kCopyAction = "copy:";
    static constexpr const char* kSaveAction = "saveImage:";
    static constexpr const char* kFavoriteAction = "favoriteAction:";
    static constexpr const char* kSavedText = "已保存到系统相册";
    static constexpr const char* kSaveFailedText = "收藏图片错误";
    static constexpr const char* kSharedText = "已经添加成功，你可以去成长树查看了";
    static constexpr int64_t kGrowTreeInfoType = 2;

    // initBubbleType:avatarStyle:mediaType:hasTimestamp:hasName:reuseIdentifier:
    static std::shared_ptr<MessageChatCell> initBubbleType(int32_t bubbleType, int32_t avatarStyle, int32_t mediaType,
                                                           bool hasTimestamp, bool hasName,
                                                           const std::string& reuseIdentifier);
    explicit MessageChatCell(const std::string& reuseIdentifier);
    ~MessageChatCell() override;

    const std::shared_ptr<MessageInfo>& messageInfo() const { return messageInfo_; }
    void setMessageInfo(const std::shared_ptr<MessageInfo>& message);
    std::weak_ptr<MessageChatCellDelegate> delegate;
    uint64_t row = 0;
    void setRow(uint64_t value) { row = value; }
    int32_t messageType() const { return messageType_; }
    int32_t mediaType() const { return mediaType_; }
    int32_t avatarImageStyle() const { return avatarImageStyle_; }

    void setMessage(const std::string& text);
    void setTimestamp(const std::optional<platform::Date>& date);
    void setAvatarImage(std::shared_ptr<platform::ui::Image> image);
    void setMedia(std::shared_ptr<platform::ui::Image> image);
    void setSendState(int64_t state);
    void setBackgroundColor(std::optional<platform::ui::Color> color) override;

    static double neededHeightForText(const std::string& text, bool timestamp, bool avatar, bool name);
    static double neededHeightForImage(const std::shared_ptr<platform::ui::Image>& image, bool timestamp, bool avatar,
                                       bool name);
    static double neededHeightForAudioTimetamp(bool timestamp, bool avatar, bool name);
    static double neededHeightForGroupMessageInfo(const MessageInfo& message, bool timestamp, bool avatar, bool name);
    static double neededHeightForMessageInfo(const MessageInfo& message, bool timestamp, bool avatar, bool name);
    // The picture the row shows for a message (see the header's first paragraph); none for a sent one without.
    static std::shared_ptr<platform::ui::Image> pictureForMessage(const MessageInfo& message);

    std::shared_ptr<NYBubbleView> bubbleView() const { return bubbleView_; }
    std::shared_ptr<platform::ui::Label> timestampLabel() const { return timestampLabel_; }
    std::shared_ptr<platform::ui::Label> nameLabel() const { return nameLabel_; }
    std::shared_ptr<platform::ui::ImageView> avatarImageView() const { return avatarImageView_; }
    // The items of the long-press menu for the row's message.
    std::vector<platform::ui::MenuItem> menuItemsForMessage() const;

    void bubble(NYBubbleView& bubble, const std::shared_ptr<MessageInfo>& message) override;
    void favoriteGrowingTreeMutipleBoxData(int64_t tagId) override;
    void longPressBegan();
    void copy();
    void saveImage();
    void favoriteAction();
    bool canBecomeFirstResponder() const override { return true; }
    bool canPerformAction(const std::string& action) const override;
    void performMenuAction(const std::string& action) override;
    void touchesEnded(const platform::ui::TouchSet& touches, const platform::ui::Event& event) override;

private:
    void setup();
    void configure(bool hasTimestamp, bool hasName);
    void avatarTapped();
    void showPicture(const MessageInfo& message);

    std::shared_ptr<MessageInfo> messageInfo_;
    int32_t messageType_ = 0;
    int32_t mediaType_ = 0;
    int32_t avatarImageStyle_ = 0;
    std::shared_ptr<NYBubbleView> bubbleView_;
    std::shared_ptr<platform::ui::Label> timestampLabel_;
    std::shared_ptr<platform::ui::Label> nameLabel_;
    std::shared_ptr<platform::ui::ImageView> avatarImageView_;
};

}  // namespace quv
