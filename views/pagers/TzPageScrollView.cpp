/*
 * Lays out a fixed number of equal pages in a paging scroll view and keeps track of the current
 * one. The constructor makes only the scroll view; the first setSelfDelegate() call builds the
 * pages, hands each to the delegate to fill and adds the dots. After that, currentPage_ changes
 * when a glide ends, through Scroller, or when nextPage() is called, and both report it to the
 * delegate.
 */
#include "views/pagers/TzPageScrollView.h"

#include <algorithm>
#include <cmath>

#include "platform/foundation/Bundle.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ScrollView.h"

using platform::ui::Rect;
using platform::ui::View;

namespace quv {
namespace {

// A picture of the "TzResource" bundle in the application's bundle.
std::shared_ptr<platform::ui::Image> pageDotPicture(const std::string& name) {
    // A missing bundle or file gives nullptr, so the dots are still made, just without a picture.
    auto bundle = platform::Bundle::main().resourceBundle("TzResource");
    if (!bundle) return nullptr;
    auto path = bundle->pathForResource(name, "png");
    return path ? platform::ui::Image::fromFile(*path) : nullptr;
}

}  // namespace

// ---- TzDotView ----

void TzDotView::setDotCount(unsigned count) {
    dotCount_ = count;
    for (const auto& dot : dots_) dot->removeFromSuperview();
    dots_.clear();
    if (count == 0) return;
    const double width = frame().width(), height = frame().height();
    const double n = static_cast<double>(count);
    // Spreads the dots by their free space. Four dots in a width of 80 give (80 - 20) / 4 + 4 =
    // 19, so they start at 0, 19, 38 and 57. A single dot sits at 0 whatever the step.
    const double step = count == 1 ? 5 : (width - 5 * n) / n + 4;
    auto normal = pageDotPicture("dot");
    auto over = pageDotPicture("dotOver");
    for (unsigned i = 0; i < count; ++i) {
        auto dot = View::make<platform::ui::ImageView>(Rect{step * i, (height - 5) / 2, 5, 5});
        dot->setImage(normal);
        dot->setHighlightedImage(over);
        dot->setHighlighted(i == 0);
        addSubview(dot);
        dots_.push_back(dot);
    }
}

void TzDotView::setSelectedIndex(int32_t index) {
    selectedIndex_ = index;
    // The sign is tested before the casts, since a negative index would turn into a huge unsigned
    // one. An index outside the row leaves the highlight where it was.
    if (index < 0 || static_cast<unsigned>(index) >= dotCount_ || static_cast<size_t>(index) >= dots_.size()) return;
    for (const auto& dot : dots_) dot->setHighlighted(false);
    dots_[static_cast<size_t>(index)]->setHighlighted(true);
}

// ---- TzPageScrollView ----

class TzPageScrollView::Scroller : public platform::ui::ScrollViewDelegate {
public:
    explicit Scroller(TzPageScrollView& owner) : owner_(owner) {}
    void scrollViewDidEndDecelerating(platform::ui::ScrollView&) override { owner_.didEndDecelerating(); }

private:
    TzPageScrollView& owner_;
};

TzPageScrollView::TzPageScrollView(const Rect& frame, unsigned count, bool hasDotView)
    : View(frame), count_(count), hasDotView_(hasDotView) {
    scroller_ = std::make_shared<Scroller>(*this);
    scrollView_ = View::make<platform::ui::ScrollView>(Rect{0, 0, frame.width(), frame.height()});
    scrollView_->setContentSize({static_cast<double>(count) * frame.width(), frame.height()});
    scrollView_->pagingEnabled = true;
    scrollView_->setDelegate(scroller_);
    scrollView_->showsHorizontalScrollIndicator = false;
    addSubview(scrollView_);
}

TzPageScrollView::~TzPageScrollView() = default;

void TzPageScrollView::setSelfDelegate(const std::weak_ptr<TzPageScrollViewDelegate>& delegate) {
    // A flag is tested and not the weak pointer, which can expire. Otherwise a later delegate
    // would run initUI() again and add a second set of pages.
    if (delegateSet_) return;
    delegate_ = delegate;
    delegateSet_ = true;
    initUI(frame());
}

void TzPageScrollView::initUI(const Rect& frame) {
    const double width = frame.width(), height = frame.height();
    // Locked once for the whole loop, so the delegate stays alive while it fills the pages. If it
    // is already gone, the pages are still built and stay blank.
    auto target = delegate_.lock();
    for (unsigned i = 0; i < count_; ++i) {
        auto page = View::make<View>(Rect{i * width, 0, width, height});
        page->setBackgroundColor(platform::ui::Color::clear());
        scrollView_->addSubview(page);
        pages_.push_back(page);
        if (target) target->pageViewForSelfView(*this, *page, i);
    }
    if (hasDotView_) {
        dotView_ = View::make<TzDotView>(Rect{(width - 80) / 2, height, 80, 20});
        dotView_->setDotCount(count_);
        Rect own = this->frame();
        // The dots lie just below the scroll view, so the view grows by their 20 points; otherwise
        // they would be outside its bounds.
        setFrame({own.origin, {own.width(), height + 20}});
        addSubview(dotView_);
    }
}

void TzPageScrollView::didEndDecelerating() {
    const double width = scrollView_->frame().width();
    // An offset of 640 at a width of 320 is page 2. A zero width gives page 0 without dividing,
    // and a negative offset is raised to 0 below.
    const double page = width > 0 ? std::floor(scrollView_->contentOffset().x / width) : 0;
    currentPage_ = static_cast<int32_t>(std::max(0.0, page));
    if (dotView_) dotView_->setSelectedIndex(currentPage_);
    if (auto target = delegate_.lock()) target->scrollViewDidEndDecelerating(*this, currentPage_);
}

void TzPageScrollView::nextPage() {
    // Adding 1 on the left, and not subtracting it from the unsigned count_, keeps a count of 0
    // from wrapping round.
    if (static_cast<unsigned>(currentPage_) + 1 >= count_) return;
    ++currentPage_;
    const platform::ui::Point offset = scrollView_->contentOffset();
    // The target comes from the page number and not from the present offset, so a second call
    // during the animation still lands on a page boundary.
    scrollView_->setContentOffset({currentPage_ * scrollView_->frame().width(), offset.y}, true);
    if (auto target = delegate_.lock()) target->scrollViewDidEndDecelerating(*this, currentPage_);
}

}  // namespace quv
