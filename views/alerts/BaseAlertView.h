#pragma once
// An alert frame around a view the caller supplies: a white rounded box with
// an optional title row, the caller's content and a bar of one or two
// buttons, shown over a dimmed window of its own one level above the
// platform's alert level. A tap on a button tells the delegate, runs the
// button's block and slides the alert away; the window that was key before
// becomes key again. One overlay window serves every alert of the process: an
// alert shown while another is up replaces it at once.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/View.h"

namespace platform::ui {
class Button;
class Control;
class Label;
class Window;
}  // namespace platform::ui

namespace quv {

class BaseAlertView;

class BaseAlertViewDelegate {
public:
    virtual ~BaseAlertViewDelegate() = default;
    // 0 the left button, 1 the right one.
    virtual void baseAlertView(BaseAlertView&, int64_t /*clickedButtonAtIndex*/) {}
};

// A hairline in white 0.701 along the longer side of the view.
class LineView : public platform::ui::View {
public:
    using View::View;
    void drawRect(cairo_t* cr, const platform::ui::Rect& rect) override;
};

class BaseAlertView : public platform::ui::View {
public:
    static constexpr double kTitleStartY = 51;
    static constexpr platform::Duration kShowDuration{300};
    static constexpr platform::Duration kDismissDuration{400};

    // Takes the main screen's bounds whatever frame is given.
    BaseAlertView(const platform::ui::Rect& frame, const std::optional<std::string>& title,
                  std::shared_ptr<platform::ui::View> contentView, std::weak_ptr<BaseAlertViewDelegate> delegate,
                  const std::optional<std::string>& leftButtonTitle,
                  const std::optional<std::string>& rightButtonTitle);

    std::function<void()> leftClickBlock;
    std::function<void()> rightClickBlock;
    std::weak_ptr<BaseAlertViewDelegate> delegate;

    const std::optional<std::string>& title() const { return title_; }
    std::shared_ptr<platform::ui::View> contentView() const { return contentView_; }
    // A view is placed at the content's start and the box fits it again;
    // nullptr changes nothing.
    void setContentView(std::shared_ptr<platform::ui::View> view);
    std::shared_ptr<platform::ui::View> containerView() const { return containerView_; }
    std::shared_ptr<platform::ui::View> bottomView() const { return bottomView_; }
    std::shared_ptr<platform::ui::Button> leftButton() const { return leftButton_; }
    std::shared_ptr<platform::ui::Button> rightButton() const { return rightButton_; }

    void show();
    void dismiss();
    void bottomButtonClicked(platform::ui::Control& button);

    // The overlay window while an alert is shown (for tests and tools).
    static std::shared_ptr<platform::ui::Window> overlayWindow();

private:
    void initSubViews();
    void updateLayout();

    std::optional<std::string> title_;
    std::optional<std::string> leftTitle_, rightTitle_;
    std::shared_ptr<platform::ui::View> contentView_;
    std::shared_ptr<platform::ui::View> containerView_, bottomView_;
    std::shared_ptr<platform::ui::Button> leftButton_, rightButton_;
    double startY_ = 0;
};

}  // namespace quv
