#pragma once
// The desk's thin bar of the school term: a track whose filled part is the
// share of the term gone by, with the week text ("%ld/%ld周") at its right
// end. A tap anywhere runs `tapAction`. Style 1 is the desk's (white
// ground, the theme's colour for the text and the fill), style 0 the same
// with a white text; other styles set no colours. The theme's colours follow
// the theme a sign-in, a role change or a sign-out sets. Main thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/View.h"
#include "views/charts/ZDProgressView.h"

namespace platform::ui {
class GestureRecognizer;
class Label;
}  // namespace platform::ui

namespace quv {

class WeekProgressView : public platform::ui::View, public ZDProgressViewDelegate {
public:
    static constexpr const char* kInitialText = "14/17周";

    WeekProgressView(const platform::ui::Rect& frame, int64_t style);
    ~WeekProgressView() override;

    // "%ld/%ld周": the week of the term over its total weeks.
    static std::string weekText(int64_t week, int64_t totalWeeks);

    int64_t style() const { return style_; }
    std::shared_ptr<ZDProgressView> zdProgressView() const { return zdProgressView_; }
    std::shared_ptr<platform::ui::Label> endNumberView() const { return endNumberView_; }
    // Held for an owner; the bar never makes them.
    std::shared_ptr<platform::ui::Label> nameLabel;
    std::shared_ptr<platform::ui::Label> startNumberView;
    std::shared_ptr<platform::ui::View> panView;
    std::function<void()> tapAction;

    // Moves `panView` (when an owner set one) to the end of the fill.
    void getProgressFrame(const platform::ui::Rect& fill) override;
    void tapGestureRecongizer(platform::ui::GestureRecognizer& recognizer);

private:
    // Hands the bar's calls to the view (the bar holds its delegate weakly).
    class BarRelay;
    // The theme's colours of styles 0 and 1.
    void paintTheme();
    int64_t style_;
    std::shared_ptr<ZDProgressView> zdProgressView_;
    std::shared_ptr<platform::ui::Label> endNumberView_;
    std::shared_ptr<BarRelay> relay_;
};

}  // namespace quv
