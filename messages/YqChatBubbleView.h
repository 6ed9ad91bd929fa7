#pragma once
// The bubbles of the chat rows: a text bubble (message types 1, 4 and 5), a
// picture bubble and a voice bubble. Each lays itself out from the message
// it is given (origin 0, 0; the row places it), knows the height the row
// needs before any view exists, and tells its delegate, the row, of a tap
// and of a picture that finished downloading.
//
// Text: font 15, line spacing 3, measured at a width of 200; a content
// height of the measured height + 10 above 19, else 29; at least 30 wide;
// the bubble 20 wider and 10 higher; the row's height the measured height
// + 30 above 19, else 49. A web link opens after "是否打开链接?" (unchanged
// when it starts with http:// or https:// in any case, else with http:// in
// front); a valid mobile number rings after "是否打电话".
//
// Picture: a box of half the screen width square; a picture at hand (a
// local one, or one the picture cache holds) is fitted into it and cut to
// the bubble outline with its tail towards the sender; otherwise a grey
// placeholder of the box while the thumbnail downloads.
//
// Voice: s whole seconds of the clip (voiceDisplayWholeSeconds), a width
// of min(30 + 2 s, 120), a background 35 wider and a bubble 70 wider, 35
// high; the duration label ("3\"") beside it, the unread dot of a received
// clip not yet played, and the play animation while the message's
// audioIsPlaying. A tap on a stored clip fetches it first (voice cache or
// download), then tells the delegate.
//
// Main thread.
#include <memory>
#include <string>

#include "input/QuvMLEmojiLabel.h"
#include "platform/ui/View.h"

namespace platform::ui {
class Button;
class Image;
class ImageView;
class Label;
}  // namespace platform::ui

namespace quv {

class MessageInfo;
class YqChatBaseBubbleView;

class YqChatBaseBubbleViewDelegate {
public:
    virtual ~YqChatBaseBubbleViewDelegate() = default;
    // The content changed (a picture arrived): reload the row.
    virtual void reloadBubleView(YqChatBaseBubbleView& bubble, const std::shared_ptr<MessageInfo>& message) = 0;
    // The bubble was tapped.
    virtual void routeBubbleView(YqChatBaseBubbleView& bubble, const std::shared_ptr<MessageInfo>& message) = 0;
};

class YqChatBaseBubbleView : public platform::ui::View {
public:
    static constexpr const char* kOutgoingImage = "chat_bubble_out";
    static constexpr const char* kIncomingImage = "chat_bubble_in";
    // The stretchable caps of the backgrounds.
    static constexpr platform::ui::EdgeInsets kCapInsets{26, 25, 28, 30};

    YqChatBaseBubbleView();

    const std::shared_ptr<MessageInfo>& messageInfo() const { return messageInfo_; }
    // Stores the message, sets the background by direction and lays out.
    virtual void setMessageInfo(const std::shared_ptr<MessageInfo>& message);
    // What a tap does.
    virtual void bubblePressAction() {}
    // The height the row uses (the base answers 30).
    static double heightForBubbleWithObject(const MessageInfo& message);

    std::shared_ptr<platform::ui::ImageView> backImageView() const { return backImageView_; }
    bool selectedToShowCopyMenu = false;
    std::weak_ptr<YqChatBaseBubbleViewDelegate> delegate;

protected:
    virtual void setupContentView() {}
    void tellRoute();
    void tellReload();

    std::shared_ptr<MessageInfo> messageInfo_;
    std::shared_ptr<platform::ui::ImageView> backImageView_;
};

class YqChatTextBubbleView : public YqChatBaseBubbleView, public MLEmojiLabelDelegate {
public:
    static constexpr double kMeasureWidth = 200;
    static constexpr double kFontSize = 15;
    static constexpr double kLineSpacing = 3;
    static constexpr const char* kLinkTitle = "您选中的可能是一个地址链接";
    static constexpr const char* kLinkMessage = "是否打开链接?";
    static constexpr const char* kCallTitle = "是否打电话";

    YqChatTextBubbleView();

    std::shared_ptr<QuvMLEmojiLabel> contentLabel() const { return contentLabel_; }
    void bubblePressAction() override { tellRoute(); }
    static double heightForBubbleWithObject(const MessageInfo& message);
    // The size of the bubble's text content (the label's frame size).
    static platform::ui::Size contentSizeForMessage(const MessageInfo& message);
    // The address a web link opens: unchanged when it starts with "http://"
    // or "https://" (any case), else "http://" in front.
    static std::string addressToOpen(const std::string& link);

    void mlEmojiLabel(QuvMLEmojiLabel& label, const std::string& link, MLEmojiLabelLinkType type) override;

protected:
    void setupContentView() override;

private:
    std::shared_ptr<QuvMLEmojiLabel> contentLabel_;
};

class YqChatImageBubbleView : public YqChatBaseBubbleView {
public:
    static constexpr const char* kOwnPlaceholderKey = "defaultImage_lightGrayColor_right";
    static constexpr const char* kOtherPlaceholderKey = "defaultImage_lightGrayColor_left";

    YqChatImageBubbleView();

    std::shared_ptr<platform::ui::ImageView> imageBubble() const { return imageBubble_; }
    void bubblePressAction() override { tellRoute(); }
    static double heightForBubbleWithObject(const MessageInfo& message);
    // The picture's size in the box of half the screen width.
    static platform::ui::Size sizeForBubbleWithObject(const MessageInfo& message);
    // Whether the picture cache holds the picture of the address (memory or disk).
    static bool hasDownLoadImageWithUrl(const std::string& url);
    // The picture the cache holds for the address (memory or disk), or none.
    static std::shared_ptr<platform::ui::Image> getImageWithUrl(const std::string& url);
    // The key a message's own picture is kept under: its id and the current role's.
    static std::string pictureKeyOfMessage(const MessageInfo& message);
    // Whether a thumbnail download is under way for the laid-out message.
    bool isDownloading() const { return downloading_; }

protected:
    void setupContentView() override;

private:
    void show(const std::shared_ptr<platform::ui::Image>& picture, platform::ui::Size size);

    std::shared_ptr<platform::ui::ImageView> imageBubble_;
    bool downloading_ = false;
};

class YqChatAudioBubbleView : public YqChatBaseBubbleView {
public:
    static constexpr double kHeight = 35;
    static constexpr double kMaxWidth = 120;

    YqChatAudioBubbleView();

    std::shared_ptr<platform::ui::Button> audioBtn() const { return audioBtn_; }
    std::shared_ptr<platform::ui::Label> audioTimeLabel() const { return audioTimeLabel_; }
    std::shared_ptr<platform::ui::ImageView> redPoint() const { return redPoint_; }
    void bubblePressAction() override;
    static double heightForBubbleWithObject(const MessageInfo&) { return kHeight; }
    // The clip's whole seconds and the width w of the play area.
    static long secondsOfMessage(const MessageInfo& message);
    static double playWidthForSeconds(long seconds);

protected:
    void setupContentView() override;

private:
    std::shared_ptr<platform::ui::Button> audioBtn_;
    std::shared_ptr<platform::ui::Label> audioTimeLabel_;
    std::shared_ptr<platform::ui::ImageView> redPoint_;
};

}  // namespace quv
