#pragma once
// A thin banner that slides down at the top of a screen to advertise one
// campus activity: a line of text (type 1, 32 high) or a picture (50 high),
// a close button at its right end, and an optional close after some
// seconds. A touch on the banner (not on its close button) runs the tap
// reaction when the touch begins; the close button runs the close reaction,
// the timer the automatic-close reaction; either close removes the banner
// 0.3 seconds later. Its holder adds it to a view and sets the reactions.
// Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/View.h"

namespace platform::ui {
class Button;
class ImageView;
class Label;
}  // namespace platform::ui

namespace quv {

class pushActivityView : public platform::ui::View, public platform::ui::GestureRecognizerDelegate {
public:
    using Block = std::function<void()>;
    static constexpr double kTextHeight = 32;
    static constexpr double kPictureHeight = 50;

    pushActivityView(int64_t type, std::string title, std::string image, std::string url, int64_t autoHide);
    // Builds the views and starts sliding in (once owned).
    void start();

    int64_t typeSelf = 0;
    std::string titleSelf;
    std::string imageSelf;
    std::string urlSelf;
    int64_t autoHideSelf = 0;
    Block TapActionBlock;
    Block CloseActionBlock;
    Block AutoCloseActionBlock;
    platform::ui::Rect myFrame;

    void setTapActionBlock(Block block) { TapActionBlock = std::move(block); }
    void setCloseActionBlock(Block block) { CloseActionBlock = std::move(block); }
    void setAutoCloseActionBlock(Block block) { AutoCloseActionBlock = std::move(block); }

    void showInViewWithAnimate();
    void closeBtnClicked();
    void animationTimerDidFired();
    std::shared_ptr<platform::ui::Button> closeButton() const { return close_; }
    std::shared_ptr<platform::ui::Label> textLabel() const { return label_; }
    std::shared_ptr<platform::ui::ImageView> pictureView() const { return picture_; }

    bool shouldReceiveTouch(platform::ui::GestureRecognizer&, const platform::ui::Touch& touch) override;

private:
    void createViews();
    void closeWith(const Block& reaction);

    std::shared_ptr<platform::ui::Label> label_;
    std::shared_ptr<platform::ui::ImageView> picture_;
    std::shared_ptr<platform::ui::Button> close_;
    std::shared_ptr<platform::Timer> animationTimer;
};

}  // namespace quv
