#pragma once
// A pop-up panel "分享到..." with a grid of share buttons (four to a row)
// over a dimmed screen; choosing a button closes the panel and tells the
// delegate its title; a touch on the dimmed area only closes it. The
// panel's size is the caller's. Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/View.h"

namespace platform::ui {
class Button;
class Control;
}  // namespace platform::ui

namespace quv {

class SharePopBackViewDelegate;

class SharePopBackView : public platform::ui::View {
public:
    static constexpr const char* kTitle = "分享到...";
    struct ButtonItem {
        std::string buttonTitle;
        std::string buttonNormal;
        std::string buttonPress;
    };

    SharePopBackView(const platform::ui::Rect& frame, std::vector<ButtonItem> buttonList);

    const std::vector<ButtonItem>& buttonList() const { return buttonList_; }
    // Held strongly, as the panel's callers expect.
    std::shared_ptr<SharePopBackViewDelegate> sharePopBackViewDelegate;
    std::shared_ptr<platform::ui::Control> overlayView() const { return overlay_; }
    const std::vector<std::shared_ptr<platform::ui::Button>>& buttons() const { return buttons_; }

    void showSharePopBackView();
    void hideSharePopBackView() { fadeOut(); }
    void dismissPopView() { fadeOut(); }
    void clickButtonAction(platform::ui::Button& button);

private:
    void createButtonItem();
    void fadeIn();
    void fadeOut();
    std::vector<ButtonItem> buttonList_;
    std::shared_ptr<platform::ui::Control> overlay_;
    std::vector<std::shared_ptr<platform::ui::Button>> buttons_;
    bool built_ = false;
};

}  // namespace quv
