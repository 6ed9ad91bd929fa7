#pragma once
// The pop-up "分享到..." with a grid of share targets (four a row) over a
// dimmed screen; a target tells the delegate its position + 1 and closes
// the pop-up, a touch on the dimmed screen only closes it. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/View.h"

namespace platform::ui {
class Button;
class Control;
}  // namespace platform::ui

namespace quv {

class ShareMessagePopViewDelegate {
public:
    virtual ~ShareMessagePopViewDelegate() = default;
    virtual void didSelectedButtonWithIndex(int64_t) {}
    virtual void didSelectedButtonWithTitle(const std::string&) {}
};

class ShareMessagePopView : public platform::ui::View {
public:
    static constexpr const char* kTitle = "分享到...";
    struct Target {
        std::string buttonTitle;
        std::string buttonNormal;
        std::string buttonPress;
    };

    ShareMessagePopView(const platform::ui::Rect& frame, std::vector<Target> buttonList);
    // Builds the title, the targets and the dimming control (once owned).
    void build();

    std::shared_ptr<ShareMessagePopViewDelegate> sharePopBackViewDelegate;
    const std::vector<Target>& buttonList() const { return targets_; }
    const std::vector<std::shared_ptr<platform::ui::Button>>& targetButtons() const { return buttons_; }
    std::shared_ptr<platform::ui::Control> overlay() const { return overlay_; }

    void showSharePopBackView();
    void hideSharePopBackView();
    void dismissPopView();

private:
    void tapped(size_t index);

    std::vector<Target> targets_;
    std::vector<std::shared_ptr<platform::ui::Button>> buttons_;
    std::shared_ptr<platform::ui::Control> overlay_;
};

}  // namespace quv
