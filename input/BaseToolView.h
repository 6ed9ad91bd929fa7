#pragma once
// An input bar with buttons, 44 high: the album button `leftBtn` (44 x 44 at
// the left), the hold-to-talk button `voiceBtn` (from x 49 to 49 before the
// right edge, y 7, 30 high) and the right (face) button `rightBtn` (44 x 44
// at the right edge). Callers hide the buttons they do not use. The
// delegate (not owned) hears choosePicture and rightAction; the record
// listener (not owned, a ClipRecorder) what the finger on the hold-to-talk
// button does. Main thread.
#include <memory>

#include "input/HoldToTalkButton.h"
#include "platform/ui/View.h"

namespace platform::ui {
class Button;
}

namespace quv {

class ToolViewDelegate {
public:
    virtual ~ToolViewDelegate() = default;
    virtual void choosePicture() {}
    virtual void rightAction() {}
};

class BaseToolView : public platform::ui::View {
public:
    static constexpr double kHeight = 44;

    explicit BaseToolView(const platform::ui::Rect& frame);

    void setDelegate(std::weak_ptr<ToolViewDelegate> delegate) { delegate_ = std::move(delegate); }
    void setRecordListener(std::weak_ptr<RecordStatusListener> listener) { recordListener_ = std::move(listener); }
    const std::shared_ptr<platform::ui::Button>& leftBtn() const { return leftBtn_; }
    const std::shared_ptr<platform::ui::Button>& voiceBtn() const { return voiceBtn_; }
    const std::shared_ptr<platform::ui::Button>& rightBtn() const { return rightBtn_; }

    void layoutSubviews() override;

private:
    std::shared_ptr<platform::ui::Button> leftBtn_;
    std::shared_ptr<platform::ui::Button> voiceBtn_;
    std::shared_ptr<platform::ui::Button> rightBtn_;
    std::weak_ptr<ToolViewDelegate> delegate_;
    std::weak_ptr<RecordStatusListener> recordListener_;
};

}  // namespace quv
