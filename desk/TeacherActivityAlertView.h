#pragma once
// Two views of the desk family for announcing activities that no screen of
// this edition puts up: a full-screen pop-up with a picture from the
// server, an optional text strip and one or two buttons whose titles and
// colours come from the server's button descriptions (a title counts when
// it is not blank); and a one-line strip whose text scrolls once from right
// to left, taking longer the wider the text, and then tells its delegate.
// Main thread.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Clock.h"
#include "platform/ui/View.h"

namespace platform {
class Timer;
}
namespace platform::ui {
class Button;
class ImageView;
class Label;
}  // namespace platform::ui

namespace quv {

class ButtonMode;
class TeacherActivityAlertView;

class TeacherActivityAlertViewDelegate {
public:
    virtual ~TeacherActivityAlertViewDelegate() = default;
    virtual void activityAlertView(TeacherActivityAlertView& alert, int64_t clickedButtonAtIndex) = 0;
};

class TeacherActivityAlertView : public platform::ui::View {
public:
    static constexpr double kWidth = 271;
    static constexpr int64_t kCloseTag = 0;
    static constexpr int64_t kConfirmTag = 1;

    // The size of the screen; everything is built at once. The caller adds
    // it to a window or view; the alert never removes itself.
    TeacherActivityAlertView(std::string content, std::string color, std::string topImage,
                             std::weak_ptr<TeacherActivityAlertViewDelegate> delegate,
                             std::shared_ptr<ButtonMode> confirmMode, std::shared_ptr<ButtonMode> closeMode);

    const std::string& content() const { return content_; }
    const std::string& topImage() const { return topImage_; }
    const std::string& contentColor() const { return contentColor_; }
    std::weak_ptr<TeacherActivityAlertViewDelegate> delegate;

    std::shared_ptr<platform::ui::View> backView() const { return backView_; }
    std::shared_ptr<platform::ui::ImageView> topImageView() const { return topImageView_; }
    std::shared_ptr<platform::ui::View> contentLbView() const { return contentLbView_; }
    std::shared_ptr<platform::ui::Label> contentLb() const { return contentLb_; }
    std::shared_ptr<platform::ui::View> contentView() const { return contentView_; }
    std::shared_ptr<platform::ui::View> lineView() const { return lineView_; }
    std::shared_ptr<platform::ui::Button> closeButton() const { return closeButton_; }
    std::shared_ptr<platform::ui::Button> confirmButton() const { return confirmButton_; }

    void buttonAction(platform::ui::Button& button);

private:
    void inintSubViews();
    void addActionButton();
    std::shared_ptr<platform::ui::Button> makeButton(const ButtonMode& mode, const platform::ui::Rect& frame,
                                                     int64_t tag);
    std::string content_;
    std::string contentColor_;
    std::string topImage_;
    std::shared_ptr<ButtonMode> confirmMode_;
    std::shared_ptr<ButtonMode> closeMode_;
    std::shared_ptr<platform::ui::View> backView_;
    std::shared_ptr<platform::ui::ImageView> topImageView_;
    std::shared_ptr<platform::ui::View> contentLbView_;
    std::shared_ptr<platform::ui::Label> contentLb_;
    std::shared_ptr<platform::ui::View> contentView_;
    std::shared_ptr<platform::ui::View> lineView_;
    std::shared_ptr<platform::ui::Button> closeButton_;
    std::shared_ptr<platform::ui::Button> confirmButton_;
};

class UIMarqueeView;

class UIMarqueeViewDelegate {
public:
    virtual ~UIMarqueeViewDelegate() = default;
    virtual void marqueeViewDidStop(UIMarqueeView& marquee) = 0;
};

class UIMarqueeView : public platform::ui::View {
public:
    static constexpr const char* kAnimationKey = "translation";
    static constexpr int64_t kDefaultSeconds = 25;

    explicit UIMarqueeView(const platform::ui::Rect& frame);
    ~UIMarqueeView() override;

    // The seconds a run takes for a text of that width: 25 below 320 points,
    // 30 below 400, 35 below 500, 40 below 600, 45 otherwise.
    static int64_t durationForTextWidth(double width);

    std::shared_ptr<platform::ui::Label> lblContent() const { return lblContent_; }
    int64_t duration() const { return duration_; }
    double leftTime() const { return leftTime_; }
    bool isMarquee() const { return isMarquee_; }
    std::weak_ptr<UIMarqueeViewDelegate> delegate;

    // Stops a run (without telling the delegate), then shows the text.
    void setText(const std::string& text);
    void start();
    void stop();
    void pauseLayer();
    void resumeLayer();
    // The end of a run: by the animation's end or by the timer.
    void animationDidStop(bool finished);
    void timerFired();

private:
    void setupView();
    void stopMarquee();
    // Moves the label's centre to x = -b / 2 over the given seconds.
    void animateLabel(double seconds);
    std::shared_ptr<platform::ui::Label> lblContent_;
    std::shared_ptr<platform::Timer> timer_;
    int64_t duration_ = kDefaultSeconds;
    platform::TimePoint beginDate_{};
    double leftTime_ = 0;
    bool isMarquee_ = false;
    bool paused_ = false;
    // Counts the label's animations, so that one removed does not end a later run.
    uint64_t run_ = 0;
};

}  // namespace quv
