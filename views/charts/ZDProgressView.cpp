/*
 * Stacks a track, a label, and a clipping fill that holds a second label with the same text. Most
 * setters store a value for its getter and pass it to the views it concerns; the progress colour
 * goes to both the fill and the lower label. layoutFor stretches all four views over the bar, and
 * setProgress then narrows only the fill, so it has to be called again after a change of frame.
 */
#include "views/charts/ZDProgressView.h"

#include "platform/ui/Label.h"

using platform::ui::Color;
using platform::ui::Label;
using platform::ui::Rect;
using platform::ui::View;

namespace quv {
namespace {

std::shared_ptr<Label> progressBarLabel() {
    auto label = View::make<Label>();
    label->setTextAlignment(platform::ui::TextAlignment::Center);
    label->setBackgroundColor(Color::clear());
    label->setClipsToBounds(true);
    return label;
}

}  // namespace

ZDProgressView::ZDProgressView(const Rect& frame, bool withRound) : View(frame), needRound_(withRound) {
    setClipsToBounds(true);
    layer().setBorderWidth(1);
    twoView_ = View::make<View>();
    twoView_->setClipsToBounds(true);
    addSubview(twoView_);
    twoLabel_ = progressBarLabel();
    addSubview(twoLabel_);
    // Added last, so the fill covers the track and the lower text.
    oneView_ = View::make<View>();
    // Without clipping, the upper text would show past the fill's edge.
    oneView_->setClipsToBounds(true);
    addSubview(oneView_);
    oneLabel_ = progressBarLabel();
    oneLabel_->layer().setCornerRadius(5);
    oneView_->addSubview(oneLabel_);
    layoutFor(frame);
}

void ZDProgressView::setFrame(const Rect& frame) {
    View::setFrame(frame);
    // layoutFor uses the inner views, so it is skipped while they do not exist.
    if (oneView_) layoutFor(frame);
}

void ZDProgressView::layoutFor(const Rect& frame) {
    const double w = frame.width(), h = frame.height();
    if (needRound_) {
        // Half the height turns the ends into half circles; the fill gets the same radius to match
        // the bar.
        layer().setCornerRadius(h / 2);
        oneView_->layer().setCornerRadius(h / 2);
    }
    const Rect whole{0, 0, w, h};
    oneView_->setFrame(whole);
    // The inner label keeps the full width even when the fill is narrower, so its centred text
    // stays exactly over the lower one.
    oneLabel_->setFrame(whole);
    twoView_->setFrame(whole);
    twoLabel_->setFrame(whole);
}

void ZDProgressView::setProgress(double progress) {
    progress_ = progress;
    // The value is not limited: on a bar 200 wide, 0.25 fills 50, and 1.5 gives a frame of 300
    // that the bar clips but the delegate receives as it is.
    const Rect fill{0, 0, frame().width() * progress, frame().height()};
    oneView_->setFrame(fill);
    if (auto d = delegate.lock()) d->getProgressFrame(fill);
}

void ZDProgressView::setText(const std::string& text) {
    text_ = text;
    oneLabel_->setText(text);
    twoLabel_->setText(text);
}

void ZDProgressView::setTextFont(const platform::ui::Font& font) {
    font_ = font;
    oneLabel_->setFont(font);
    twoLabel_->setFont(font);
}

void ZDProgressView::setTextColor(const Color& color) {
    textColor_ = color;
    oneLabel_->setTextColor(color);
}

void ZDProgressView::setProgressColor(const Color& color) {
    progressColor_ = color;
    oneView_->setBackgroundColor(color);
    twoLabel_->setTextColor(color);
}

void ZDProgressView::setBackGroundColor(const Color& color) {
    trackColor_ = color;
    twoView_->setBackgroundColor(color);
}

void ZDProgressView::setBorderColor(const Color& color) {
    borderColor_ = color;
    layer().setBorderColor(color);
}

void ZDProgressView::setBorderWidth(int64_t width) {
    borderWidth_ = width;
    layer().setBorderWidth(static_cast<double>(width));
}

}  // namespace quv
