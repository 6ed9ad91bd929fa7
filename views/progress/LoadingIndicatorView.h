#pragma once
// A screen-sized loading overlay: a dark box in the middle with a spinner and
// a text ("加载中..." at first), over a light dimming of everything. It can
// switch to a done state (a success picture and "处理完毕"); its owner
// removes it. The parts are found by tag: box 100, spinner 201, label 202.
#include <memory>
#include <string>

#include "platform/ui/View.h"

namespace platform::ui {
class ProgressView;
}

namespace quv {

class LoadingIndicatorView : public platform::ui::View {
public:
    static constexpr int64_t kBoxTag = 100;
    static constexpr int64_t kSpinnerTag = 201;
    static constexpr int64_t kLabelTag = 202;

    LoadingIndicatorView();

    void setLoadTitle(const std::string& title);
    void doneLoading();
};

// A one-point line in a colour along the top of a wide view (at least as wide
// as high) or the left of a tall one.
class RealLineView : public platform::ui::View {
public:
    RealLineView(const platform::ui::Rect& frame, const platform::ui::Color& lineColor);
    const platform::ui::Color& lineColor() const { return lineColor_; }
    void drawRect(cairo_t* cr, const platform::ui::Rect& rect) override;

private:
    platform::ui::Color lineColor_;
};

// A plain view that refers to a progress bar it does not own.
class LineProgressView : public platform::ui::View {
public:
    using View::View;
    std::weak_ptr<platform::ui::ProgressView> progressView;
};

}  // namespace quv
