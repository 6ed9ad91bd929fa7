/*
 * Draws the page dots and turns a tap near them into a page change. Both setters keep the current
 * page in range and ask for a redraw, and drawRect then places each dot through dotRect.
 * touchesBegan works out the page from the same pitch, so drawing and tapping must change
 * together.
 */
#include "login/PageControlView.h"

#include <cmath>

#include "platform/ui/Drawing.h"
#include "platform/ui/Event.h"

using platform::ui::Rect;

namespace quv {

PageControlView::PageControlView() : PageControlView(Rect()) {}

PageControlView::PageControlView(const Rect& frame) : View(frame) {
    setBackgroundColor(platform::ui::Color::clear());
}

void PageControlView::setCurrentPage(int64_t page) {
    if (page < 0) page = 0;
    if (page > numberOfPages_ - 1) page = numberOfPages_ - 1;
    currentPage_ = page;
    setNeedsDisplay();
}

void PageControlView::setNumberOfPages(int64_t count) {
    numberOfPages_ = count < 0 ? 0 : count;
    // A count of 0 had left the page at -1, and this brings it back to 0 once there are pages
    // again. Going from 5 pages to 3 while on page 4 gives page 2.
    if (currentPage_ < 0) currentPage_ = 0;
    if (currentPage_ > numberOfPages_ - 1) currentPage_ = numberOfPages_ - 1;
    setNeedsDisplay();
}

Rect PageControlView::dotRect(int64_t index) const {
    const Rect b = bounds();
    const double n = static_cast<double>(numberOfPages_);
    // Three dots take 3 * 10 + 2 * 10 = 50 points; in a view 100 wide they start at 25, 45 and 65.
    const double rowWidth = n * kDotDiameter + (n - 1) * (kDotPitch - kDotDiameter);
    const double first = b.midX() - rowWidth / 2;
    return {first + kDotPitch * static_cast<double>(index), b.midY() - kDotDiameter / 2, kDotDiameter, kDotDiameter};
}

void PageControlView::drawRect(cairo_t* cr, const Rect& rect) {
    View::drawRect(cr, rect);
    if (numberOfPages_ < 1) return;
    for (int64_t i = 0; i < numberOfPages_; ++i) {
        platform::ui::draw::fillEllipse(cr, dotRect(i), i == currentPage_ ? dotColorCurrentPage : dotColorOtherPage);
    }
}

void PageControlView::touchesBegan(const platform::ui::TouchSet& touches, const platform::ui::Event&) {
    auto delegate = delegate_.lock();
    if (!delegate || touches.empty()) return;
    const platform::ui::Point at = touches.front()->locationInView(this);
    const Rect b = bounds();
    const double n = static_cast<double>(numberOfPages_);
    const double x = at.x + n * kDotPitch / 2 - b.midX();
    const double y = at.y + kDotPitch / 2 - b.midY();
    // In the same view x is the tap's position minus 20, so a tap at 47 gives 27 and page 1. The
    // far edge, x = 60, gives 3, which setCurrentPage lowers to 2.
    if (x < 0 || x > n * kDotPitch || y < 0 || y > kDotPitch) return;
    setCurrentPage(static_cast<int64_t>(std::floor(x / kDotPitch)));
    // Sent after the page is stored, so the delegate reads the new one; a tap on the current page
    // is reported too.
    delegate->pageControlPageDidChange(*this);
}

}  // namespace quv
