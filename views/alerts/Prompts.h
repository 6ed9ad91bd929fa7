#pragma once
// Small display widgets: a yes/no question in the platform's alert, a top
// warning banner, a picture with a caption, a bubble that walks through
// hints, a filled circle and a container sized for voice clips.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/AlertView.h"
#include "platform/ui/ImageView.h"

namespace platform::ui {
class Button;
class Control;
class Label;
class ViewController;
}  // namespace platform::ui

namespace quv {

class AudioModel;

// Asks with the platform's alert ("取消" and "确定") and runs the latest
// question's callback on "确定". One shared instance.
class TzPromotion : public platform::ui::AlertViewDelegate, public std::enable_shared_from_this<TzPromotion> {
public:
    static std::shared_ptr<TzPromotion> sharedTzPromotion();

    // Replaces the stored callback and shows the question.
    void alertWithTitle(const std::optional<std::string>& title, const std::optional<std::string>& message,
                        std::function<void()> confirmBlock);
    void clickedButtonAtIndex(platform::ui::AlertView& alert, long buttonIndex) override;

private:
    std::function<void()> confirm_;
};

// A dark banner 44 points high that slides down from the top of a screen's
// view with a success or failure icon and a one-line text, and slides away
// again one second later. One banner serves the whole process.
class TopWarningView : public platform::ui::View {
public:
    static constexpr platform::Duration kSlideDuration{250};
    static constexpr platform::Duration kStay{1000};

    explicit TopWarningView(const platform::ui::Rect& frame);

    static void showTopWithVC(platform::ui::ViewController& vc, const std::string& message, bool isSucceed);
    // The success banner.
    static void showSucceedTopViewWithVC(platform::ui::ViewController& vc, const std::string& message) {
        showTopWithVC(vc, message, true);
    }
    // The process's banner, once made.
    static std::shared_ptr<TopWarningView> banner();

    const std::string& warningText() const { return warningText_; }
    void setWarningText(const std::string& text);
    std::shared_ptr<platform::ui::ImageView> iconIgv() const { return icon_; }
    std::shared_ptr<platform::ui::Label> label() const { return label_; }

    void layoutSubviews() override;
    void willMoveToSuperview(View* newSuperview) override;
    // Slides up while fading, then leaves the superview.
    void slideAway();

private:
    std::string warningText_;
    std::shared_ptr<platform::ui::ImageView> icon_;
    std::shared_ptr<platform::ui::Label> label_;
};

// An image view with a grey caption near its bottom edge.
class TipsImageView : public platform::ui::ImageView {
public:
    explicit TipsImageView(const platform::ui::Rect& frame);
    TipsImageView(const platform::ui::Rect& frame, const std::string& loadImageName, const std::string& imageBundle);

    const std::string& tipsText() const { return tipsText_; }
    void setTipsText(const std::string& text);
    std::shared_ptr<platform::ui::Label> tipsLabel();
    void layoutSubviews() override;

private:
    std::string tipsText_;
    std::shared_ptr<platform::ui::Label> tipsLabel_;
};

// Where a hint goes (the bubble's top-left before it is moved to fit) and its text.
struct BubbleHint {
    platform::ui::Rect frame;
    std::string content;
};

// The owner a bubble keeps a reference to; the bubble sends it nothing.
class BubbleDelegate {
public:
    virtual ~BubbleDelegate() = default;
};

// A grey speech bubble with a pointer that shows one hint per tap on the
// screen and runs its finish block when the last one is tapped away.
class QuvBubbleView : public platform::ui::View {
public:
    static constexpr double kWidth = 200;
    static constexpr double kPointerHeight = 8;

    // nullptr for an empty list.
    static std::shared_ptr<QuvBubbleView> initWithDataArray(const std::vector<BubbleHint>& hints);
    QuvBubbleView(const platform::ui::Rect& frame, const std::string& content);

    const std::string& content() const { return content_; }
    std::weak_ptr<BubbleDelegate> delegate;
    std::function<void()> finishBlock;

    // Shows the bubble in the view; with showBg a clear button over the whole
    // key window steps it on.
    void showInView(platform::ui::View& view, bool showBg);
    void click();
    void updateFrameWithDataArray(const std::vector<BubbleHint>& hints);

    bool pointerRight() const { return pointerRight_; }
    bool pointerBottom() const { return pointerBottom_; }
    std::shared_ptr<platform::ui::Label> textLabel() const { return label_; }
    std::shared_ptr<platform::ui::Button> backgroundButton() const { return background_; }

    static double getHeightWithContent(const std::string& content);
    void drawRect(cairo_t* cr, const platform::ui::Rect& rect) override;

private:
    void initDefaultFrame(platform::ui::Point origin);
    void addBgView();

    std::string content_;
    std::vector<BubbleHint> hints_;
    bool pointerRight_ = false, pointerBottom_ = false;
    std::shared_ptr<platform::ui::Label> label_;
    std::shared_ptr<platform::ui::Button> background_;
};

// Paints a filled circle (light grey until a colour is set).
class CustomCircleView : public platform::ui::View {
public:
    using View::View;
    std::optional<platform::ui::Color> circleColor;
    void drawRect(cairo_t* cr, const platform::ui::Rect& rect) override;
};

// A container for voice clips laid out in two columns of 130 points.
class TzAudioContainer : public platform::ui::View {
public:
    TzAudioContainer(const platform::ui::Rect& frame, const std::vector<std::shared_ptr<AudioModel>>& clips,
                     bool canEdit);
    static platform::ui::Size getContainerSizeWithCount(uint64_t count);
    bool canEdit = false;
    const std::vector<std::shared_ptr<AudioModel>>& clips() const { return clips_; }

private:
    std::vector<std::shared_ptr<AudioModel>> clips_;
};

}  // namespace quv
