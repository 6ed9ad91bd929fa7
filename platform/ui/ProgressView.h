#pragma once
// A thin progress bar: a track with the done share filled in.
#include "platform/ui/View.h"

namespace platform::ui {

class ProgressView : public View {
public:
    ProgressView();
    explicit ProgressView(const Rect& frame);

    double progress() const { return progress_; }
    void setProgress(double progress, bool animated = false);
    std::optional<Color> progressTintColor;
    std::optional<Color> trackTintColor;

    Size sizeThatFits(Size) const override { return {bounds().width(), 2}; }
    void layoutSubviews() override;
    void drawRect(cairo_t* cr, const Rect& rect) override;

private:
    double progress_ = 0;
    std::shared_ptr<View> bar_;
};

}  // namespace platform::ui
