/*
 * Draws a recording overlay from two pieces of state, the level step and the cancel flag. Callers
 * change them through the public methods, which ask for a redraw, and drawRect then paints either
 * the cancel icon or the microphone with its bars. The hint is a label subview, so showCancel
 * updates it apart from the drawing.
 */
#include "input/RecordView.h"

#include <algorithm>
#include <cmath>

#include "input/InputArtwork.h"
#include "platform/ui/Drawing.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

using platform::ui::Color;
using platform::ui::Rect;

namespace quv {
namespace {

const Color kRecordInk = Color::white();
const Color kRecordDim = Color::withRGBA(1, 1, 1, 0.25);
const Color kCancelRed = Color::withRGB255(190, 40, 40);

}  // namespace

RecordView::RecordView(const Rect& frame) : View(frame) {
    hint_ = View::make<platform::ui::Label>();
    hint_->setFont(platform::ui::Font::system(12));
    hint_->setTextColor(kRecordInk);
    hint_->setTextAlignment(platform::ui::TextAlignment::Center);
    hint_->setText(kRecordingHint);
    addSubview(hint_);
    layer().setCornerRadius(6);
}

void RecordView::layoutSubviews() {
    const Rect b = bounds();
    hint_->setFrame({4, b.height() - 26, b.width() - 8, 20});
}

void RecordView::updateDisplayWithValue(double value) {
    // A level of 0.5 gives step 4; 1.0 gives 8, clamped to 7; a negative level gives 0. NaN and
    // the infinities are turned to 0 before the cast, which has no defined result for them.
    const int step = std::isfinite(value) ? std::clamp(static_cast<int>(std::floor(value * kLevelSteps)), 0, 7) : 0;
    // Levels within the same step cause no redraw.
    if (step == step_) return;
    step_ = step;
    setNeedsDisplay();
}

void RecordView::showCancel(bool cancel) {
    cancel_ = cancel;
    hint_->setText(cancel ? kCancelHint : kRecordingHint);
    hint_->setBackgroundColor(cancel ? std::optional<Color>(kCancelRed) : std::nullopt);
    setNeedsDisplay();
}

void RecordView::recordDragExit() {
    showCancel(true);
}

void RecordView::recordDragEnter() {
    showCancel(false);
}

void RecordView::reset() {
    // Set directly, without a redraw request, because showCancel makes one.
    step_ = 0;
    showCancel(false);
}

void RecordView::drawRect(cairo_t* cr, const Rect&) {
    const Rect b = bounds();
    // Leaves 6 points above the drawing and 28 below, where the hint starts 26 points from the
    // bottom. A view 100 high has an area of 66, from y 6 to 72, and its hint starts at 74.
    const double area = std::max(0.0, b.height() - 34);
    if (cancel_) {
        const double side = std::min(area, b.width() - 16);
        InputArtwork::icon(InputArtwork::Icon::Cancel, {side, side}, kRecordInk)
            ->draw(cr, {(b.width() - side) / 2, 6, side, side});
        return;
    }
    // The microphone on the left half, the level steps on the right.
    const double mic = std::min(area, b.width() / 2 - 8);
    InputArtwork::icon(InputArtwork::Icon::Microphone, {mic, mic}, kRecordInk)
        ->draw(cr, {b.width() / 2 - mic - 2, 6 + (area - mic) / 2, mic, mic});
    // A bar and the gap over it take 1.6 bar heights, so eight of them fill the area: 66 / 12.8
    // gives bars about 5.2 high, one every 8.25 points. Widths grow from 6 to 23.5.
    const double barHeight = area / (kLevelSteps * 1.6);
    for (int i = 0; i < kLevelSteps; ++i) {
        // Step s lights the s + 1 lowest bars, each longer than the one below.
        const double y = 6 + area - (i + 1) * barHeight * 1.6;
        const double width = 6 + i * 2.5;
        platform::ui::draw::fillRect(cr, {b.width() / 2 + 6, y, width, barHeight},
                                     i <= step_ ? kRecordInk : kRecordDim);
    }
}

}  // namespace quv
