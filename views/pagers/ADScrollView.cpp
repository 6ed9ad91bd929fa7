/*
 * Runs a banner carousel on a horizontally paged collection view, where each page is a section
 * with one item and the banners repeat by taking the section number modulo their count. Drags and
 * the timer both move the content offset; scrolled() turns that offset into currentPageIndex_,
 * which the dots and the tap callback read. changeOffset() moves the pager away from its ends, so
 * a finite row of pages can be swiped on and on. A new list must be in banners_ before the reload
 * and the centring, since both work from its size.
 */
#include "views/pagers/ADScrollView.h"

#include <cmath>

#include "helpers/BaseHelperTheme.h"
#include "helpers/TzDeviceHelper.h"
#include "helpers/UIImageCategory.h"
#include "helpers/UIImageViewCategory.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"
#include "views/pagers/PageDots.h"

using platform::ui::CollectionView;
using platform::ui::CollectionViewCell;
using platform::ui::Color;
using platform::ui::IndexPath;
using platform::ui::Rect;
using platform::ui::View;

namespace quv {

// The collection view's data source and delegate, and the target of the
// timer: it lives exactly as long as the pager.
class ADScrollView::Pages : public platform::ui::CollectionViewDataSource, public platform::ui::CollectionViewDelegate {
public:
    // The pager owns this object through pages_, so a plain reference back avoids an ownership
    // cycle.
    explicit Pages(ADScrollView& owner) : owner(owner) {}

    long numberOfSectionsInCollectionView(CollectionView&) override { return owner.pageCount(); }
    long numberOfItemsInSection(CollectionView&, long) override { return 1; }
    // The frame is read on each request, so the page size follows the pager when it is resized,
    // whatever itemSize the layout was built with.
    std::optional<platform::ui::Size> sizeForItemAtIndexPath(CollectionView& view, const IndexPath&) override {
        return view.frame().size;
    }
    std::optional<platform::ui::EdgeInsets> insetForSectionAtIndex(CollectionView&, long) override {
        return platform::ui::EdgeInsets{};
    }
    std::shared_ptr<CollectionViewCell> cellForItemAtIndexPath(CollectionView& view, const IndexPath& ip) override;
    void didSelectItemAtIndexPath(CollectionView&, const IndexPath&) override {
        // Passes the banner index kept by scrolled(), not the section, which counts pages and can
        // run up to 20N - 1.
        if (owner.TapActionBlock) owner.TapActionBlock(owner.currentPageIndex_);
    }
    void scrollViewDidScroll(platform::ui::ScrollView&) override { owner.scrolled(); }
    void scrollViewWillBeginDragging(platform::ui::ScrollView&) override {
        if (owner.banners_.size() < 2) return;
        // A fire date in the far future holds the repeating timer without invalidating it, so the
        // end of the drag can set it going again.
        if (owner.timer_) owner.timer_->setFireDate(platform::Timer::distantFuture());
        owner.setUITableViewScrollEnabled(false);
    }
    void scrollViewDidEndDragging(platform::ui::ScrollView&, bool willDecelerate) override {
        if (owner.banners_.size() < 2) return;
        // The wait begins anew with the full duration, so the page does not turn right after the
        // finger lifts.
        if (owner.timer_) NSTimerAddition::resumeTimerAfterTimeInterval(*owner.timer_, owner.animationDuration_);
        // A page still gliding moves away from the ends once it has come to
        // rest: a jump now would leave the glide to run on from the jumped-to
        // place.
        if (!willDecelerate) owner.changeOffset();
        // Lifts the lock set when the drag began. The early returns in both drag handlers have to
        // use the same test, or an enclosing table could stay locked.
        owner.setUITableViewScrollEnabled(true);
    }
    // Handles the glide that scrollViewDidEndDragging left alone.
    void scrollViewDidEndDecelerating(platform::ui::ScrollView&) override { owner.changeOffset(); }

    ADScrollView& owner;
};

std::shared_ptr<CollectionViewCell> ADScrollView::Pages::cellForItemAtIndexPath(CollectionView& view,
                                                                                const IndexPath& ip) {
    auto cell = view.dequeueReusableCellWithReuseIdentifier(kCellIdentifier, ip);
    const auto& banners = owner.banners_;
    if (!cell || banners.empty()) return cell;
    // Maps the repeated pages back to banners: with 3 banners, section 31 shows banner 31 % 3 = 1.
    // The empty check above keeps this from dividing by zero.
    const auto& banner = banners[static_cast<size_t>(ip.section) % banners.size()];
    // A page is as large as the pager.
    cell->setFrame({cell->frame().origin, view.frame().size});
    auto content = cell->contentView();
    content->setFrame(cell->bounds());
    auto picture = std::dynamic_pointer_cast<platform::ui::ImageView>(content->viewWithTag(kImageTag));
    // The picture view is added once per cell and found by its tag when the cell is reused; a
    // second one would pile up on the first.
    if (!picture) {
        picture = View::make<platform::ui::ImageView>(content->frame());
        picture->setTag(kImageTag);
        content->addSubview(picture);
    }
    if (banner && banner->placeImage) {
        UIImageViewCategory::setImageWithURLStr(picture, banner->imageUrl, banner->placeImage);
    } else {
        // A null entry in the list still gets a page, with an empty picture URL here and an empty
        // title below.
        UIImageViewCategory::setImageWithURLStr(picture, banner ? banner->imageUrl : std::string());
    }
    if (owner.isShowTitle) {
        auto strip = content->viewWithTag(kTitleStripTag);
        // A tag search can return the view it starts from, and the content view must not be taken
        // for the strip.
        if (!strip || strip.get() == content.get()) {
            // The strip's height follows the screen, not the pager: a screen 960 high gives 960 *
            // 30 / 480 = 60.
            const double h = platform::ui::Screen::main().bounds.height() * 30 / 480;
            strip = View::make<View>(Rect{0, content->frame().height() - h, content->frame().width(), h});
            strip->setTag(kTitleStripTag);
            strip->setBackgroundColor(Color::black().withAlpha(0.4));
            const double dots = owner.dotRow_ ? owner.dotRow_->frame().width() : 0;
            // Leaves 10 at each side and room for the dots. With a strip 320 wide and 3 dots (36),
            // the title gets 320 - 20 - 36 = 264.
            auto title = View::make<platform::ui::Label>(Rect{10, 0, strip->frame().width() - 20 - dots, h});
            title->setTag(kTitleLabelTag);
            title->setTextColor(Color::white());
            title->setFont(platform::ui::Font::boldSystem(14));
            strip->addSubview(title);
            content->addSubview(strip);
        }
        if (auto title = std::dynamic_pointer_cast<platform::ui::Label>(strip->viewWithTag(kTitleLabelTag))) {
            title->setText(banner ? banner->title : std::string());
        }
    }
    return cell;
}

ADScrollView::ADScrollView(const Rect& frame) : View(frame) {
    setAutoresizesSubviews(true);
    auto layout = std::make_shared<platform::ui::CollectionViewFlowLayout>();
    layout->scrollDirection = platform::ui::CollectionViewScrollDirection::Horizontal;
    // Both spacings must be 0: page numbers come from dividing the offset by the width, and a gap
    // would add up from page to page.
    layout->minimumLineSpacing = 0;
    layout->minimumInteritemSpacing = 0;
    layout->itemSize = bounds().size;
    collection_ = View::make<CollectionView>(bounds(), layout);
    collection_->registerCell(kCellIdentifier, [] { return View::make<CollectionViewCell>(); });
    collection_->setBackgroundColor(Color::clear());
    collection_->showsHorizontalScrollIndicator = false;
    collection_->showsVerticalScrollIndicator = false;
    collection_->setAutoresizingMask(platform::ui::FlexibleLeftMargin | platform::ui::FlexibleWidth |
                                     platform::ui::FlexibleRightMargin | platform::ui::FlexibleTopMargin |
                                     platform::ui::FlexibleHeight | platform::ui::FlexibleBottomMargin);
    collection_->setContentMode(platform::ui::ContentMode::Redraw);
    pages_ = std::make_shared<Pages>(*this);
    collection_->setDataSource(pages_);
    collection_->setDelegate(pages_);
    collection_->pagingEnabled = true;
    addSubview(collection_);
    if (banners_.size() >= 2) moveToMiddle();
}

ADScrollView::ADScrollView(const Rect& frame, double animationDuration,
                           std::vector<std::shared_ptr<ADViewModel>> adList)
    : ADScrollView(frame) {
    banners_ = std::move(adList);
    // The collection view has to learn the new page count before the offset is moved to the
    // middle, because the delegated constructor set it up with no banners.
    collection_->reloadData();
    if (banners_.size() >= 2) moveToMiddle();
    collection_->setScrollEnabled(banners_.size() >= 2);
    createDotView();
    // Without a positive duration timer_ stays null, and the methods that use it check for that.
    if (animationDuration <= 0) return;
    animationDuration_ = animationDuration;
    std::weak_ptr<Pages> weak = pages_;
    // The duration is in seconds and is rounded to whole milliseconds: 2.5 becomes 2500.
    timer_ =
        platform::Timer::scheduled(platform::Duration(static_cast<int64_t>(std::llround(animationDuration * 1000))),
                                   true, [weak](platform::Timer&) {
                                       if (auto pages = weak.lock()) pages->owner.animationTimerDidFired();
                                   });
}

ADScrollView::~ADScrollView() {
    // The notification callbacks hold a raw pointer to this pager, so they must be removed before
    // it is gone.
    stopTimer();
    platform::NotificationCenter::defaultCenter()->removeObserver(this);
}

long ADScrollView::pageCount() const {
    const long n = static_cast<long>(banners_.size());
    if (n == 0) return 0;
    return n == 1 ? 1 : kPagesPerBanner * n;
}

// Counts pages, not banners: with 3 banners the pager starts at page 30, while currentPageIndex_
// stays within 0 to 2. Gives 0 while the view has no width.
long ADScrollView::currentPage() const {
    const double width = collection_->frame().width();
    return width > 0 ? std::lround(collection_->contentOffset().x / width) : 0;
}

void ADScrollView::moveToMiddle() {
    collection_->layoutIfNeeded();
    const double n = static_cast<double>(banners_.size());
    // Lands on page 10N, a multiple of N, and so on the first banner. With 3 banners and a width
    // of 320 the offset is 320 * 3 * 20 * 0.5 = 9600, which is page 30.
    collection_->setContentOffset({frame().width() * n * kPagesPerBanner * 0.5, 0});
}

void ADScrollView::reloadCollectionViewWithNewList(std::vector<std::shared_ptr<ADViewModel>> list) {
    // The old row must go first: createDotView() keeps an existing row and only changes its
    // selection, so the number of dots would still be that of the old list.
    if (dotRow_) dotRow_->removeFromSuperview();
    dotRow_.reset();
    banners_ = std::move(list);
    createDotView();
    collection_->reloadData();
    if (banners_.size() >= 2) {
        moveToMiddle();
    } else {
        collection_->setContentOffset({0, 0});  // the one page, or none, where it can be seen
    }
    collection_->setScrollEnabled(banners_.size() >= 2);
}

void ADScrollView::addNotification() {
    if (timer_) NSTimerAddition::resumeTimerAfterTimeInterval(*timer_, animationDuration_);
    auto center = platform::NotificationCenter::defaultCenter();
    // Drops earlier registrations, so calling this twice does not run each callback twice.
    center->removeObserver(this);
    ADScrollView* self = this;
    center->addObserver(this, platform::ui::Application::kWillResignActiveNotification,
                        [self](const platform::Notification&) { self->pauseTimer(); });
    center->addObserver(this, platform::ui::Application::kDidBecomeActiveNotification,
                        [self](const platform::Notification&) { self->startTimer(); });
}

void ADScrollView::removeNotification() {
    // The timer is only paused, so addNotification() can resume it when the screen returns.
    pauseTimer();
    platform::NotificationCenter::defaultCenter()->removeObserver(this);
}

void ADScrollView::pauseTimer() {
    if (timer_) NSTimerAddition::pauseTimer(*timer_);
}

void ADScrollView::startTimer() {
    if (timer_) NSTimerAddition::resumeTimer(*timer_);
}

// Final, unlike pauseTimer(): the timer is scheduled only in the constructor, so after this the
// pager moves by hand alone.
void ADScrollView::stopTimer() {
    if (timer_) timer_->invalidate();
    timer_.reset();
}

void ADScrollView::createDotView() {
    const long n = static_cast<long>(banners_.size());
    if (n < 2) return;
    // scrolled() comes through here on every offset change, so an existing row only gets its
    // selection updated. dotViewStyle is therefore read only when a row is built.
    if (dotRow_) {
        selectPageDot(*dotRow_, currentPageIndex_);
        return;
    }
    const Rect pager = frame();
    const double width = 12.0 * static_cast<double>(n);
    // Each dot takes 12: 6 for itself and 6 of gap. In a pager 320 wide, 4 dots take 48; style 0
    // puts them at 320 - 48 - 10 = 262, the other styles centre them at 160 - 24 = 136.
    const double x = dotViewStyle == 0 ? pager.width() - width - 10 : bounds().midX() - 6.0 * static_cast<double>(n);
    dotRow_ = View::make<View>(Rect{x, pager.height() - 16, width, 6});
    for (long i = 0; i < n; ++i) {
        auto dot = View::make<platform::ui::Button>(Rect{12.0 * static_cast<double>(i), 0, 6, 6});
        dot->setUserInteractionEnabled(false);
        if (dotViewStyle == 0) {
            dot->setImage(BaseHelperTheme::themeImageWithImageName("feature_point"), platform::ui::StateNormal);
            dot->setImage(BaseHelperTheme::themeImageWithImageName("feature_point_cur"), platform::ui::StateSelected);
        } else if (dotViewStyle == 1) {
            dot->setImage(BaseHelperTheme::themeImageWithImageName("grayDot"), platform::ui::StateNormal);
            dot->setImage(BaseHelperTheme::themeImageWithImageName("blueDot"), platform::ui::StateSelected);
        } else {
            // Half of the dot's side of 6, which together with the clipping turns the square
            // colour fill into a circle.
            dot->layer().setCornerRadius(3);
            dot->setClipsToBounds(true);
            dot->setBackgroundImage(UIImageCategory::imageWithColor(Color::withRGB255(240, 240, 240, 0.5)),
                                    platform::ui::StateNormal);
            dot->setBackgroundImage(UIImageCategory::imageWithColor(Color::white()), platform::ui::StateSelected);
        }
        dot->setSelected(i == currentPageIndex_);
        dotRow_->addSubview(dot);
    }
    addSubview(dotRow_);
}

void ADScrollView::scrolled() {
    const long n = static_cast<long>(banners_.size());
    const double width = frame().width();
    if (n < 1 || !(width > 0)) return;
    // Rounding switches the banner once a page is more than half in view: 30.6 widths already
    // count as page 31.
    const float page = std::round(static_cast<float>(collection_->contentOffset().x / width));
    const long whole = static_cast<long>(page);
    // The remainder of a negative number is negative in C++, so n is added before the second one.
    // A pull past the left edge to page -1 with 3 banners gives (-1 + 3) % 3 = 2.
    currentPageIndex_ = ((whole % n) + n) % n;
    createDotView();
}

void ADScrollView::animationTimerDidFired() {
    const long n = static_cast<long>(banners_.size());
    const double width = frame().width();
    if (n < 2 || !(width > 0)) return;
    // Away from the ends first, so that the jump never cuts the turn short.
    changeOffset();
    const platform::ui::Point offset = collection_->contentOffset();
    // Aims at the next page boundary even when the pager rests between pages: 30.4 widths lead to
    // page 31.
    const double page = std::floor(offset.x / width) + 1;
    collection_->setContentOffset({page * collection_->frame().width(), offset.y}, true);
    currentPageIndex_ = (currentPageIndex_ + 1) % n;
    changeOffset();
}

void ADScrollView::changeOffset() {
    const long n = static_cast<long>(banners_.size());
    if (n < 2) return;
    const double pager = collection_->frame().width();
    const double x = collection_->contentOffset().x;
    // Jumps keep the banner when the pager rests one page from the start or on the last page. With
    // 3 banners, page 1 goes to page 31 (both banner 1) and page 59 goes to page 32 (both banner
    // 2).
    if (x < 2 * pager) collection_->setContentOffset({pager * static_cast<double>(10 * n + 1), 0});
    // Reads the offset again, after a possible first jump. Page 10N + 1 lies below 20N - 2 for two
    // or more banners, so one call never makes both jumps.
    if (collection_->contentOffset().x > frame().width() * static_cast<double>(kPagesPerBanner * n - 2)) {
        collection_->setContentOffset({pager * static_cast<double>(11 * n - 1), 0});
    }
}

void ADScrollView::setUITableViewScrollEnabled(bool enabled) {
    for (View* view = superview(); view; view = view->superview()) {
        // Stops at the view that belongs to a view controller, before the table test, so that view
        // is left as it is even when it is a table itself.
        if (dynamic_cast<platform::ui::ViewController*>(view->nextResponder())) break;
        if (auto* table = dynamic_cast<platform::ui::TableView*>(view)) table->setScrollEnabled(enabled);
    }
}

}  // namespace quv
