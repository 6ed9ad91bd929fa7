#pragma once
// The speech bubble of the classic chat row: one message as a stretchable
// bubble image with its content inside — a text, a picture, a voice clip
// with its play button and seconds, or group content (a text, a grid of
// pictures and one clip) — on the left for received messages and on the
// right for the user's own, with a spinner beside it while sending or the
// failed mark that asks for a resend. Clips play through the shared
// QuvAudioPlayer (one at a time); a picture opens the zooming viewer.
//
// The sizes are class operations on the content alone, so the row's height
// is known without a bubble: a text is measured at 185 points in font 13
// (at least 20 by 20) and its bubble is 25 wider and 12 higher; a picture
// shows at its size up to 165 x 155, else shrunk step by step (0.9 for a
// square, else the aspect, 1 - aspect for a tall narrow one); a clip's row
// is 37 high. Main thread.
#include <cstdint>
#include <memory>
#include <string>

#include "input/QuvAudioPlayer.h"
#include "input/QuvMLEmojiLabel.h"
#include "platform/ui/Geometry.h"

namespace platform::ui {
class ActivityIndicatorView;
class Button;
class Image;
class ImageView;
class Label;
}  // namespace platform::ui

namespace quv {

class MessageInfo;
class NYBubbleView;
class PhotosGridView;
class RecordCustomView;

class NYBubbleResendDelegate {
public:
    virtual ~NYBubbleResendDelegate() = default;
    // bubble:resendWithMessageInfo: the failed mark was tapped.
    virtual void bubble(NYBubbleView& bubble, const std::shared_ptr<MessageInfo>& message) = 0;
};

class NYBubbleView : public QuvAudioBubble, public QuvAudioPlayerDelegate, public MLEmojiLabelDelegate {
public:
    // Sides (messageType) and contents (mediaType).
    static constexpr int32_t kReceived = 0;
    static constexpr int32_t kOwn = 1;
    static constexpr int32_t kText = 1;
    static constexpr int32_t kPicture = 2;
    static constexpr int32_t kVoice = 3;
    static constexpr int32_t kGroup = 4;
    static constexpr double kTextWidth = 185;
    static constexpr double kMaxPictureWidth = 165;
    static constexpr double kMaxPictureHeight = 155;
    static constexpr const char* kPlayErrorTitle = "录音播放错误";
    static constexpr const char* kPlayErrorMessage = "录音播放错误了";

    NYBubbleView(const platform::ui::Rect& frame, int32_t bubbleType, int32_t mediaType);

    int32_t messageType() const { return messageType_; }
    int32_t mediaType() const { return mediaType_; }
    const std::string& text() const { return text_; }
    const std::shared_ptr<platform::ui::Image>& data() const { return data_; }
    const std::shared_ptr<MessageInfo>& messageInfo() const { return messageInfo_; }
    int64_t sendState() const { return sendState_; }
    bool selectedToShowCopyMenu() const { return selectedToShowCopyMenu_; }
    std::weak_ptr<NYBubbleResendDelegate> delegate;

    // Each stores its value and lays the bubble out again.
    void setType(int32_t type);
    void setMediaType(int32_t type);
    void setText(const std::string& text);
    void setData(std::shared_ptr<platform::ui::Image> data);
    void setState(int64_t state);
    void setSelectedToShowCopyMenu(bool selected);
    // Also takes the message's send state.
    void setMessageInfo(const std::shared_ptr<MessageInfo>& message);
    // These store without a layout.
    void setMessageType(int32_t type) { messageType_ = type; }
    void setSendState(int64_t state) { sendState_ = state; }

    // Where the bubble lies inside the view.
    platform::ui::Rect bubbleFrame() const;
    std::shared_ptr<platform::ui::Image> bubbleImage() const;

    static platform::ui::Font font();
    static platform::ui::Size textSizeForText(const std::string& text);
    static platform::ui::Size bubbleSizeForText(const std::string& text);
    static platform::ui::Size imageSizeForImage(const std::shared_ptr<platform::ui::Image>& image);
    static platform::ui::Size bubbleSizeForImage(const std::shared_ptr<platform::ui::Image>& image);
    static platform::ui::Size bubbleSizeForGroup(const MessageInfo& message);
    static double cellHeightForText(const std::string& text);
    static double cellHeightForImage(const std::shared_ptr<platform::ui::Image>& image);
    static double cellHeightForAudio() { return 37; }
    static double cellHeightForGroup(const MessageInfo& message);
    static std::shared_ptr<platform::ui::Image> bubbleImageTypeIncoming();
    static std::shared_ptr<platform::ui::Image> bubbleImageTypeOutgoing();

    std::shared_ptr<platform::ui::ImageView> backImageView() const { return backImageView_; }
    std::shared_ptr<QuvMLEmojiLabel> contentLabel() const { return contentLabel_; }
    std::shared_ptr<platform::ui::ImageView> contentImageView() const { return contentImageView_; }
    std::shared_ptr<PhotosGridView> gridView() const { return gridView_; }
    std::shared_ptr<RecordCustomView> customView() const { return customView_; }
    std::shared_ptr<platform::ui::View> audioBtn() const override;
    std::shared_ptr<platform::ui::Label> audioDuration() const { return audioDuration_; }
    std::shared_ptr<platform::ui::ActivityIndicatorView> activityIndicator() const { return activityIndicator_; }
    std::shared_ptr<platform::ui::Button> flagBtn() const { return flagBtn_; }

    void playAudio();
    void tapAction();
    void tapGatureAction();
    void flagBtnAction();
    void finishPlayAudio() override;
    void playError(const std::string& error) override;

private:
    void setupContent();
    void layoutText(double x0);
    void layoutPicture(double x0);
    void layoutVoice(double x0);
    void layoutGroup(double x0);
    void placeStateMarks(const platform::ui::Rect& bubble);
    std::shared_ptr<QuvMLEmojiLabel> label();
    std::shared_ptr<platform::ui::ImageView> pictureView();
    std::shared_ptr<platform::ui::Button> playButton();
    std::shared_ptr<platform::ui::Label> durationLabel();
    std::shared_ptr<platform::ui::ActivityIndicatorView> spinner();
    std::shared_ptr<platform::ui::Button> failedMark();

    int32_t messageType_ = kReceived;
    int32_t mediaType_ = 0;
    std::string text_;
    std::shared_ptr<platform::ui::Image> data_;
    std::shared_ptr<MessageInfo> messageInfo_;
    int64_t sendState_ = 1;
    bool selectedToShowCopyMenu_ = false;

    std::shared_ptr<platform::ui::ImageView> backImageView_;
    std::shared_ptr<QuvMLEmojiLabel> contentLabel_;
    std::shared_ptr<platform::ui::ImageView> contentImageView_;
    std::shared_ptr<PhotosGridView> gridView_;
    std::shared_ptr<RecordCustomView> customView_;
    std::shared_ptr<platform::ui::Button> audioBtn_;
    std::shared_ptr<platform::ui::Label> audioDuration_;
    std::shared_ptr<platform::ui::ActivityIndicatorView> activityIndicator_;
    std::shared_ptr<platform::ui::Button> flagBtn_;
    std::shared_ptr<QuvAudioPlayer> player_;
};

}  // namespace quv
