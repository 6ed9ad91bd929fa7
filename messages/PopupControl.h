#pragma once
// The full-screen pop-up of the messages tab: plays a series of pictures
// once, `animationDuration` seconds each, with a countdown and a "跳过"
// button in its top right corner, and closes itself after the series. It
// grows from the centre of its superview in 0.5 s, ticks once a second
// (the countdown restarts for each picture), and shrinks away in 0.5 s
// when the last tick or the skip button closes it; after that no tick runs.
// A total that is not a whole number of seconds, or an empty series, never
// meets the closing tick: the control then stays until "跳过". A tap on the
// picture reports the index of the picture on show (ticks divided by the
// seconds per picture, rounded down). Main thread only; not reused.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/View.h"

namespace platform {
class Timer;
}
namespace platform::ui {
class Button;
class Image;
class ImageView;
class Label;
}  // namespace platform::ui

namespace quv {

class PopupControl : public platform::ui::View {
public:
    static constexpr const char* kSkipTitle = "跳过";
    static constexpr double kShowSeconds = 0.5;

    // Whatever frame is given, the control starts with a zero frame.
    explicit PopupControl(const platform::ui::Rect& frame = {});
    ~PopupControl() override;

    // Seconds per picture; set before the pictures.
    double animationDuration() const { return animationDuration_; }
    void setAnimationDuration(double seconds) { animationDuration_ = seconds; }
    const std::vector<std::shared_ptr<platform::ui::Image>>& animationImages() const { return images_; }
    // Prepares the playback: the countdown reads the seconds per picture;
    // the countdown and the button hide until the control is shown.
    void setAnimationImages(std::vector<std::shared_ptr<platform::ui::Image>> images);
    std::function<void(int64_t index)> imageTapped;

    // Shows the control over its superview (it must have one).
    void popup();
    void close();

    std::shared_ptr<platform::ui::ImageView> imageContainer() const { return container_; }
    std::shared_ptr<platform::ui::Label> second() const { return second_; }
    std::shared_ptr<platform::ui::Button> jump() const { return jump_; }
    // The seconds since the pictures started.
    int64_t ticks() const { return ticks_; }

private:
    void scheduleTick();
    void tick();
    void tapped();
    void stopTicks();

    double animationDuration_ = 0;
    std::vector<std::shared_ptr<platform::ui::Image>> images_;
    std::shared_ptr<platform::ui::ImageView> container_;
    std::shared_ptr<platform::ui::Label> second_;
    std::shared_ptr<platform::ui::Button> jump_;
    std::shared_ptr<platform::Timer> timer_;
    int64_t ticks_ = 0;
    bool closing_ = false;
};

}  // namespace quv
