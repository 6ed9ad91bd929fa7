#pragma once
// A row of dots, one per page, the current one highlighted. A tap on the
// left or right half moves one page and sends ValueChanged.
#include "platform/ui/Control.h"

namespace platform::ui {

class PageControl : public Control {
public:
    static constexpr double kDotSize = 7;
    static constexpr double kDotSpacing = 9;

    PageControl();
    explicit PageControl(const Rect& frame);

    int numberOfPages() const { return pages_; }
    void setNumberOfPages(int pages);
    int currentPage() const { return current_; }
    void setCurrentPage(int page);
    bool hidesForSinglePage = false;
    std::optional<Color> pageIndicatorTintColor;
    std::optional<Color> currentPageIndicatorTintColor;

    Size sizeForNumberOfPages(int pages) const;
    // The dot of a page, in the control's coordinates.
    Rect dotRect(int page) const;
    Size sizeThatFits(Size) const override { return sizeForNumberOfPages(pages_); }
    void drawRect(cairo_t* cr, const Rect& rect) override;
    void endTracking(const Touch& touch, const Event& event) override;

private:
    int pages_ = 0;
    int current_ = 0;
};

}  // namespace platform::ui
