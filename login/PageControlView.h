#pragma once
// A centred row of round page dots, one per page: the current page's dot in
// one colour, the others in another. Dots are 10 points wide with 10-point
// gaps. While a delegate is set, a tap in the band around the row (20 points
// high, 5 points wider than the dots on each side) selects the page under it
// and tells the delegate; without one, taps change nothing.
#include <cstdint>
#include <memory>

#include "platform/ui/Color.h"
#include "platform/ui/View.h"

namespace quv {

class PageControlView;

class PageControlDelegate {
public:
    virtual ~PageControlDelegate() = default;
    virtual void pageControlPageDidChange(PageControlView& /*pageControl*/) {}
};

class PageControlView : public platform::ui::View {
public:
    static constexpr double kDotDiameter = 10;
    static constexpr double kDotPitch = 20;

    PageControlView();
    explicit PageControlView(const platform::ui::Rect& frame);

    int64_t currentPage() const { return currentPage_; }
    // Kept within 0 ... numberOfPages - 1, raised first and lowered last, so
    // with no pages every page is stored as -1. Redraws.
    void setCurrentPage(int64_t page);
    int64_t numberOfPages() const { return numberOfPages_; }
    // A negative count is 0; the current page is kept within the new range.
    // Redraws.
    void setNumberOfPages(int64_t count);

    platform::ui::Color dotColorCurrentPage = platform::ui::Color::white();
    platform::ui::Color dotColorOtherPage = platform::ui::Color::lightGray();

    std::shared_ptr<PageControlDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<PageControlDelegate> delegate) { delegate_ = std::move(delegate); }

    // The square dot i is drawn in (the view's coordinates).
    platform::ui::Rect dotRect(int64_t index) const;

    void drawRect(cairo_t* cr, const platform::ui::Rect& rect) override;
    void touchesBegan(const platform::ui::TouchSet& touches, const platform::ui::Event& event) override;

private:
    int64_t currentPage_ = 0;
    int64_t numberOfPages_ = 0;
    std::weak_ptr<PageControlDelegate> delegate_;
};

}  // namespace quv
