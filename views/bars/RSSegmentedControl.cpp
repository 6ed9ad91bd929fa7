/*
 * Builds a row of buttons with an indicator bar and moves the choice on touch. setTitlesArray lays
 * everything out from the current frame, so the frame has to be set first. Each button sends its
 * touch to touchSegment, which finds the index from the button's tag, reports it and slides the
 * bar.
 */
#include "views/bars/RSSegmentedControl.h"

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

using platform::ui::Color;
using platform::ui::Rect;

namespace quv {

void RSSegmentedControl::setTitlesArray(const std::vector<std::string>& titles) {
    titles_ = titles;
    titleFont = 14;
    didSelectedColor = Color::withRGB255(106, 106, 106);
    notSelectedColor = Color::withRGB255(192, 192, 192);
    indicatorHeight = 3;
    indicatorColor = Color::withRGB255(255, 188, 52);
    animateTime = 0.2;
    indicatorColorWidthRate = 0.7;
    // A second list replaces the row instead of stacking a new one on it.
    for (auto& b : buttons_) b->removeFromSuperview();
    buttons_.clear();
    if (indicator_) indicator_->removeFromSuperview();
    indicator_.reset();
    // An empty list leaves the control without buttons or indicator, and returning here also keeps
    // n from being 0 in the division below.
    if (titles_.empty()) return;

    const double W = frame().width(), H = frame().height();
    const auto n = static_cast<double>(titles_.size());
    segmentWidth_ = W / n;
    indicatorWidth = segmentWidth_ * indicatorColorWidthRate;
    setBackgroundColor(Color::white());
    for (size_t i = 0; i < titles_.size(); ++i) {
        auto button = View::make<platform::ui::Button>(Rect{static_cast<double>(i) * segmentWidth_, 0, W / n, H});
        button->titleLabel()->setFont(platform::ui::Font::system(titleFont));
        button->setTitle(titles_[i]);
        button->setTitleColor(notSelectedColor);
        button->setTag(kTagBase + static_cast<int64_t>(i));
        // The buttons belong to this control.
        button->addAction(platform::ui::TouchDown, [this](platform::ui::Control& c) { touchSegment(c); });
        addSubview(button);
        buttons_.push_back(button);
    }
    // With a width of 320 and four titles a segment is 80, the bar is 0.7 of that, 56, and starts
    // at 12 to sit in the middle.
    indicator_ = View::make<View>(
        Rect{(segmentWidth_ - indicatorWidth) / 2, H - indicatorHeight, indicatorWidth, indicatorHeight});
    indicator_->setBackgroundColor(indicatorColor);
    addSubview(indicator_);
    // The first title only gets the colour and is not marked as selected, so a first touch on it
    // still reaches the delegate, with index 0.
    buttons_.front()->setTitleColor(didSelectedColor);
}

void RSSegmentedControl::touchSegment(platform::ui::Control& touched) {
    if (touched.isSelected()) return;
    auto keep = sharedView();
    for (auto& b : buttons_) b->setSelected(false);
    touched.setSelected(true);
    // Colours are read from the selected flags, so this has to follow the two steps that set them.
    for (auto& b : buttons_) b->setTitleColor(b->isSelected() ? didSelectedColor : notSelectedColor);
    const int64_t index = touched.tag() - kTagBase;
    if (auto d = delegate.lock()) d->segmentDidSelect(index);
    const double H = frame().height();
    // Seconds become whole milliseconds, with 0.5 added to round: 0.2 gives 200.
    View::animate(platform::Duration(static_cast<int64_t>(animateTime * 1000 + 0.5)), [&] {
        indicator_->setFrame({segmentWidth_ * static_cast<double>(index) + (segmentWidth_ - indicatorWidth) / 2,
                              H - indicatorHeight, indicator_->frame().width(), indicator_->frame().height()});
    });
}

}  // namespace quv
