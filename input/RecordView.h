#pragma once
// The recording overlay: a microphone beside eight level steps of our own
// drawing, and a hint under them. updateDisplayWithValue shows a level from
// 0 to 1 as step min(7, floor(8 * level)); recordDragExit shows the
// release-to-cancel look ("松手取消发送"), recordDragEnter the recording look
// again ("上滑取消发送"); reset returns to step 0 and the recording look.
#include <memory>

#include "platform/ui/View.h"

namespace platform::ui {
class Label;
}

namespace quv {

class RecordView : public platform::ui::View {
public:
    static constexpr int kLevelSteps = 8;
    static constexpr const char* kRecordingHint = "上滑取消发送";
    static constexpr const char* kCancelHint = "松手取消发送";

    explicit RecordView(const platform::ui::Rect& frame = {0, 0, 100, 100});

    void updateDisplayWithValue(double value);
    void recordDragExit();
    void recordDragEnter();
    void reset();

    int levelStep() const { return step_; }
    bool showsCancel() const { return cancel_; }
    std::shared_ptr<platform::ui::Label> hintLabel() const { return hint_; }

    void layoutSubviews() override;
    void drawRect(cairo_t* cr, const platform::ui::Rect& rect) override;

private:
    void showCancel(bool cancel);

    std::shared_ptr<platform::ui::Label> hint_;
    int step_ = 0;
    bool cancel_ = false;
};

}  // namespace quv
