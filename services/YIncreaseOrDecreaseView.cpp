/*
 * Places two image buttons around a centred text and turns taps into moves through a ring of
 * strings. Both buttons end in step(), which wraps the position, redraws the text and then calls
 * tapped, while setValues and setCurrentAppearIndex redraw without calling it. Once the list is
 * non-empty, the position stays a valid index into it, and the code that reads values_ by position
 * relies on that.
 */
#include "services/YIncreaseOrDecreaseView.h"

#include "helpers/BaseHelperTheme.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"

using platform::ui::Color;
using platform::ui::Font;
using platform::ui::Rect;
using platform::ui::View;

namespace quv {

namespace {
void stepperBorder(View& view) {
    view.layer().setBorderWidth(1);
    view.layer().setBorderColor(Color::withRGB255(243, 243, 243));
    view.layer().setCornerRadius(3);
}
}  // namespace

// The taps are wired here, after construction, so a stepper built straight through the constructor
// shows its parts but does not react to them.
std::shared_ptr<YIncreaseOrDecreaseView> YIncreaseOrDecreaseView::make(const Rect& frame) {
    auto stepper = View::make<YIncreaseOrDecreaseView>(frame);
    stepper->decrease_->addAction(platform::ui::TouchUpInside,
                                  stepper->weakly(&YIncreaseOrDecreaseView::decreaseAction));
    stepper->increase_->addAction(platform::ui::TouchUpInside,
                                  stepper->weakly(&YIncreaseOrDecreaseView::increaseAction));
    return stepper;
}

// The parts fill the width of 110 exactly: button 0 to 25, text 30 to 80, button 85 to 110.
YIncreaseOrDecreaseView::YIncreaseOrDecreaseView(const Rect& frame)
    : View(Rect(frame.x(), frame.y(), kWidth, kHeight)) {
    setBackgroundColor(Color::clear());
    decrease_ = View::make<platform::ui::Button>(Rect(0, 0, 25, 25), platform::ui::ButtonType::Custom);
    decrease_->setImage(BaseHelperTheme::themeImageWithImageName(kDecreaseImage));
    appear_ = View::make<platform::ui::Label>(Rect(30, 0, 50, 25));
    appear_->setFont(Font::system(12));
    appear_->setTextColor(Color::black());
    appear_->setTextAlignment(platform::ui::TextAlignment::Center);
    increase_ = View::make<platform::ui::Button>(Rect(kWidth - 25, 0, 25, 25), platform::ui::ButtonType::Custom);
    increase_->setImage(BaseHelperTheme::themeImageWithImageName(kIncreaseImage));
    for (View* part :
         {static_cast<View*>(decrease_.get()), static_cast<View*>(appear_.get()), static_cast<View*>(increase_.get())})
        stepperBorder(*part);
    addSubview(decrease_);
    addSubview(appear_);
    addSubview(increase_);
}

void YIncreaseOrDecreaseView::setValues(const std::vector<std::string>& values) {
    if (values.empty()) return;
    values_ = values;
    // Must run before the text is read: position 4 with a new list of 3 falls back to 0, while
    // position 2 stays.
    if (currentAppearIndex_ >= static_cast<int64_t>(values_.size())) currentAppearIndex_ = 0;
    appear_->setText(values_[static_cast<size_t>(currentAppearIndex_)]);
}

void YIncreaseOrDecreaseView::setCurrentAppearIndex(int64_t index) {
    if (index < 0 || index >= static_cast<int64_t>(values_.size())) return;
    currentAppearIndex_ = index;
    appear_->setText(values_[static_cast<size_t>(index)]);
}

void YIncreaseOrDecreaseView::increaseAction(platform::ui::Control&) {
    step(1);
}

void YIncreaseOrDecreaseView::decreaseAction(platform::ui::Control&) {
    step(-1);
}

void YIncreaseOrDecreaseView::step(int64_t by) {
    if (values_.empty()) return;
    const auto count = static_cast<int64_t>(values_.size());
    // In C++ the remainder keeps the sign of the dividend, hence the added count: with 3 choices,
    // down from 0 gives -1, then 2, and up from 2 gives 0.
    currentAppearIndex_ = ((currentAppearIndex_ + by) % count + count) % count;
    // A copy, so the text passed to tapped survives a handler that replaces the list.
    const std::string shown = values_[static_cast<size_t>(currentAppearIndex_)];
    appear_->setText(shown);
    if (tapped) tapped(shown, currentAppearIndex_, by > 0);
}

}  // namespace quv
