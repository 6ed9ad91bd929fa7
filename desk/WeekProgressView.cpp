/*
 * Builds the term bar once, in the constructor: a 7-point track inside a holder, a label to its
 * right and a tap recognizer over the whole view. The progress view reports the frame of its fill
 * through a small relay to getProgressFrame, which moves the owner's panView. Styles 0 and 1 also
 * register paintTheme, so that their colours follow a change of theme.
 */
#include "desk/WeekProgressView.h"

#include "helpers/BaseHelperTheme.h"
#include "helpers/ThemeFollowing.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

using platform::ui::Color;
using platform::ui::Rect;
using platform::ui::View;

namespace quv {

class WeekProgressView::BarRelay : public ZDProgressViewDelegate {
public:
    explicit BarRelay(WeekProgressView& owner) : owner(owner) {}
    void getProgressFrame(const Rect& fill) override { owner.getProgressFrame(fill); }
    WeekProgressView& owner;
};

WeekProgressView::WeekProgressView(const Rect& frame, int64_t style) : View(frame), style_(style) {
    setUserInteractionEnabled(true);
    const double width = frame.width();
    const double height = frame.height();
    // In a view 375 wide and 40 high the track runs from x 15 to 305 at y 16.5. The label below is
    // placed from the screen's width, so on a screen 375 wide it starts at 315.
    auto holder = View::make<View>(Rect{15, (height - 7) / 2, width - 85, 7});
    addSubview(holder);
    zdProgressView_ = View::make<ZDProgressView>(Rect{0, 0, holder->frame().width(), 7}, false);
    // relay_ holds the only lasting strong reference; without it the bar's weak delegate would
    // expire when the constructor returns.
    relay_ = std::make_shared<BarRelay>(*this);
    zdProgressView_->delegate = relay_;
    zdProgressView_->setProgress(0);
    zdProgressView_->setBorderColor(Color::clear());
    holder->addSubview(zdProgressView_);

    // The recognizer belongs to this view, so it may call it directly.
    addGestureRecognizer(std::make_shared<platform::ui::TapGestureRecognizer>(
        [this](platform::ui::GestureRecognizer& g) { tapGestureRecongizer(g); }));

    const double screenWidth = platform::ui::Screen::main().bounds.width();
    endNumberView_ = View::make<platform::ui::Label>(Rect{screenWidth - 60, 0, 53, height});
    endNumberView_->setTextAlignment(platform::ui::TextAlignment::Center);
    endNumberView_->setFont(platform::ui::Font::system(13));
    endNumberView_->setText(kInitialText);
    addSubview(endNumberView_);

    if (style_ == 0 || style_ == 1) {
        setBackgroundColor(Color::white());
        zdProgressView_->setBackGroundColor(Color::withRGB255(241, 241, 241));
        // The desk outlives a sign-in, which may change the theme.
        ThemeFollowing::follow(*this, [this] { paintTheme(); });
    }
}

void WeekProgressView::paintTheme() {
    const Color theme = BaseHelperTheme::currentThemeColor();
    endNumberView_->setTextColor(style_ == 1 ? theme : Color::white());
    zdProgressView_->setProgressColor(theme);
}

WeekProgressView::~WeekProgressView() = default;

std::string WeekProgressView::weekText(int64_t week, int64_t totalWeeks) {
    return std::to_string(week) + "/" + std::to_string(totalWeeks) + "周";
}

void WeekProgressView::getProgressFrame(const Rect& fill) {
    // panView is still null during construction, so a report made that early does nothing.
    if (!panView) return;
    Rect moved = panView->frame();
    // A fill 100 wide and a panView 20 wide give x = 100, so the centre lies at 110.
    moved.origin.x = fill.width() + 10 - moved.width() / 2;
    panView->setFrame(moved);
}

void WeekProgressView::tapGestureRecongizer(platform::ui::GestureRecognizer&) {
    if (tapAction) tapAction();
}

}  // namespace quv
