/*
 * Pages through photos in a horizontal collection view, asking a delegate for the count, the
 * photos and their selected states. The current index is the shared state: setCurrentPhotoIndex
 * and the end of a scroll change it, and updateNavigation then refreshes the title and the check
 * button. Pages are reused, so a picture that finishes loading is matched against the page's
 * present index before it is shown. A tap on either kind of check button goes through
 * checkButtonTapped to setPhotoSelected, which tells the delegate.
 */
#include "platform/devices/PhotoBrowser.h"

#include <algorithm>

#include "platform/devices/ImageDownloader.h"
#include "platform/devices/PhotoLibrary.h"
#include "platform/foundation/Dispatch.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionViewLayout.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"

namespace platform {
namespace {

constexpr const char* kPageIdentifier = "PhotoBrowserPage";

}  // namespace

std::shared_ptr<PhotoBrowserPhoto> PhotoBrowserPhoto::photoWithURL(std::string url) {
    auto photo = std::make_shared<PhotoBrowserPhoto>();
    photo->url_ = std::move(url);
    return photo;
}

std::shared_ptr<PhotoBrowserPhoto> PhotoBrowserPhoto::photoWithImage(std::shared_ptr<ui::Image> image) {
    auto photo = std::make_shared<PhotoBrowserPhoto>();
    photo->image_ = std::move(image);
    return photo;
}

// Picks a source in order: a picture already held, a web address, then a library URL; other text
// completes with nullptr. The held picture and the refusal are also delivered through the main
// queue, so in those cases the completion never runs inside this call.
void PhotoBrowserPhoto::loadUnderlyingImage(std::function<void(std::shared_ptr<ui::Image>)> completion) {
    // Holds the photo weakly but the completion strongly: the caller hears the result even if the
    // photo is gone by then. A failed load stores nullptr, so a later call tries again.
    auto done = [weak = weak_from_this(), completion](std::shared_ptr<ui::Image> image) {
        if (auto self = weak.lock()) self->image_ = image;
        if (completion) completion(image);
    };
    if (image_) {
        dispatch::main().async([done, image = image_] { done(image); });
        return;
    }
    if (isWebAddress(url_)) {
        ImageDownloader::sharedDownloader()->downloadImageWithURL(url_, done);
        return;
    }
    if (!url_.starts_with(PhotoLibrary::kURLPrefix)) {
        dispatch::main().async([done] { done(nullptr); });
        return;
    }
    auto library = PhotoLibrary::sharedPhotoLibrary();
    // File reading and decoding stay on the background queue; only the finished picture goes back
    // to the main queue, where image_ is written.
    dispatch::global().async([library, url = url_, done] {
        std::shared_ptr<ui::Image> image;
        if (auto asset = library->assetForURL(url)) {
            if (auto representation = asset->defaultRepresentation()) image = representation->fullScreenImage();
        }
        dispatch::main().async([done, image] { done(image); });
    });
}

PhotoBrowserPage::PhotoBrowserPage() {
    const ui::Size screen = ui::Screen::main().bounds.size;
    imageView = ui::View::make<ui::ImageView>(ui::Rect{{0, 0}, screen});
    imageView->setContentMode(ui::ContentMode::ScaleAspectFit);
    // Leaves a 10 point margin at the right: 40 is the button's 30 width plus 10.
    selectedButton = ui::View::make<ui::Button>(ui::Rect{screen.width - 40, 74, 30, 30});
    selectedButton->setImage(ui::Image::named(PhotoBrowser::kCheckOffImage), ui::StateNormal);
    selectedButton->setImage(ui::Image::named(PhotoBrowser::kCheckOnImage), ui::StateSelected);
    contentView()->addSubview(imageView);
    contentView()->addSubview(selectedButton);
}

long PhotoBrowser::numberOfPhotos() {
    // Without a delegate, or with a negative answer from it, the browser counts as empty.
    auto d = delegate.lock();
    return d ? std::max(0L, d->numberOfPhotosInPhotoBrowser(*this)) : 0;
}

void PhotoBrowser::setCurrentPhotoIndex(long index) {
    const long count = numberOfPhotos();
    // Of 5 photos, index 7 becomes 4 and -2 becomes 0. With no photos the upper bound is held at
    // 0, which keeps the range valid for clamp.
    currentIndex_ = std::clamp(index, 0L, std::max(0L, count - 1));
    // Before the view has loaded only the index is stored; viewDidLoad scrolls to it later.
    if (pager_) {
        pager_->setContentOffset({pager_->bounds().width() * static_cast<double>(currentIndex_), 0});
        updateNavigation();
    }
}

void PhotoBrowser::viewDidLoad() {
    const ui::Size screen = ui::Screen::main().bounds.size;
    view()->setBackgroundColor(ui::Color::black());
    auto layout = std::make_shared<ui::CollectionViewFlowLayout>();
    layout->scrollDirection = ui::CollectionViewScrollDirection::Horizontal;
    layout->itemSize = screen;
    // Pages must lie edge to edge, because the index is worked out as the offset divided by the
    // page width.
    layout->minimumLineSpacing = 0;
    layout->minimumInteritemSpacing = 0;
    pager_ = ui::View::make<ui::CollectionView>(ui::Rect{{0, 0}, screen}, layout);
    pager_->setBackgroundColor(ui::Color::black());
    pager_->pagingEnabled = true;
    pager_->showsHorizontalScrollIndicator = false;
    pager_->registerCell(kPageIdentifier, [] { return ui::View::make<PhotoBrowserPage>(); });
    auto self = std::static_pointer_cast<PhotoBrowser>(sharedController());
    pager_->setDataSource(self);
    pager_->setDelegate(self);
    view()->addSubview(pager_);
    pager_->layoutIfNeeded();
    // Applies an index set before the view existed: index 2 on a 320 wide screen scrolls to 640.
    pager_->setContentOffset({screen.width * static_cast<double>(currentIndex_), 0});
}

void PhotoBrowser::viewWillAppear(bool) {
    // The button is made before updateNavigation, which then gives it the current photo's state.
    if (displaySelectionButtons && !checkButton_) makeCheckButton();
    updateNavigation();
}

void PhotoBrowser::viewWillDisappear(bool) {
    // The button sits on the navigation controller's bar, not in this view, so it would stay there
    // after the browser has gone. The next appearance makes a new one.
    if (checkButton_) {
        checkButton_->removeFromSuperview();
        checkButton_.reset();
    }
}

void PhotoBrowser::makeCheckButton() {
    auto* nav = navigationController();
    if (!nav) return;
    const double width = view()->bounds().width();
    checkButton_ = ui::View::make<ui::Button>(ui::Rect{width - 50, 7, 30, 30});
    checkButton_->setImage(ui::Image::named(kCheckOffImage), ui::StateNormal);
    checkButton_->setImage(ui::Image::named(kCheckOnImage), ui::StateSelected);
    checkButton_->adjustsImageWhenHighlighted = false;
    // Provisional: viewWillAppear calls updateNavigation right after, which asks the delegate.
    checkButton_->setSelected(true);
    std::weak_ptr<PhotoBrowser> weak = std::static_pointer_cast<PhotoBrowser>(sharedController());
    checkButton_->addAction(ui::TouchUpInside, [weak](ui::Control& sender) {
        if (auto self = weak.lock()) self->checkButtonTapped(static_cast<ui::Button&>(sender));
    });
    nav->navigationBar()->addSubview(checkButton_);
}

void PhotoBrowser::updateNavigation() {
    const long count = numberOfPhotos();
    // Index 2 of 5 gives "3 / 5"; with one photo or none the title is empty.
    setTitle(count > 1 ? std::to_string(currentIndex_ + 1) + " / " + std::to_string(count) : std::string());
    if (checkButton_) {
        auto d = delegate.lock();
        checkButton_->setSelected(d && d->isPhotoSelectedAtIndex(*this, currentIndex_));
    }
}

void PhotoBrowser::checkButtonTapped(ui::Button& button) {
    button.setSelected(!button.isSelected());
    // The navigation bar's button stands for the current photo. A page's own button is found by
    // its address among the visible pages and stands for that page's index.
    long index = currentIndex_;
    for (const auto& page : visiblePages()) {
        if (page->selectedButton.get() == &button) index = page->index;
    }
    setPhotoSelected(button.isSelected(), index);
}

void PhotoBrowser::setPhotoSelected(bool selected, long index) {
    for (const auto& page : visiblePages()) {
        if (page->index == index) page->selectedButton->setSelected(selected);
    }
    if (!displaySelectionButtons) return;
    if (auto d = delegate.lock()) d->photoAtIndexSelectedChanged(*this, index, selected);
}

void PhotoBrowser::reloadData() {
    if (pager_) pager_->reloadData();
    updateNavigation();
}

std::vector<std::shared_ptr<PhotoBrowserPage>> PhotoBrowser::visiblePages() {
    std::vector<std::shared_ptr<PhotoBrowserPage>> pages;
    // There are no pages until viewDidLoad has built the pager.
    if (!pager_) return pages;
    for (const auto& cell : pager_->visibleCells()) {
        if (auto page = std::dynamic_pointer_cast<PhotoBrowserPage>(cell)) pages.push_back(page);
    }
    return pages;
}

long PhotoBrowser::numberOfItemsInSection(ui::CollectionView&, long) {
    return numberOfPhotos();
}

std::shared_ptr<ui::CollectionViewCell> PhotoBrowser::cellForItemAtIndexPath(ui::CollectionView& cv,
                                                                             const ui::IndexPath& ip) {
    auto page =
        std::dynamic_pointer_cast<PhotoBrowserPage>(cv.dequeueReusableCellWithReuseIdentifier(kPageIdentifier, ip));
    if (!page) return page;
    page->index = ip.item();
    // A reused page still shows its former photo, so it is cleared until the new one arrives.
    page->imageView->setImage(nullptr);
    page->selectedButton->setHidden(!displaySelectionButtons);
    // Without this a reused page would gather one action per use, and a single tap would toggle
    // the selection several times.
    page->selectedButton->removeAllActions();
    std::weak_ptr<PhotoBrowser> weak = std::static_pointer_cast<PhotoBrowser>(sharedController());
    page->selectedButton->addAction(ui::TouchUpInside, [weak](ui::Control& sender) {
        if (auto self = weak.lock()) self->checkButtonTapped(static_cast<ui::Button&>(sender));
    });
    auto d = delegate.lock();
    page->selectedButton->setSelected(d && d->isPhotoSelectedAtIndex(*this, ip.item()));
    auto photo = d ? d->photoAtIndex(*this, ip.item()) : nullptr;
    if (!photo) return page;
    std::weak_ptr<PhotoBrowserPage> weakPage = page;
    const long index = ip.item();
    photo->loadUnderlyingImage([weakPage, index](std::shared_ptr<ui::Image> image) {
        auto shown = weakPage.lock();
        // The page may have been given to another photo during the load; a late picture for index
        // 3 must not land on a page that now shows 6.
        if (shown && shown->index == index) shown->imageView->setImage(image);
    });
    return page;
}

void PhotoBrowser::scrollViewDidEndDecelerating(ui::ScrollView& scroll) {
    const double width = scroll.bounds().width();
    if (width <= 0) return;
    // Adding 0.5 rounds to the nearest page: offset 500 at width 320 is 1.56, which becomes 2. The
    // count is asked again, as it may have changed since the last scroll.
    currentIndex_ =
        std::clamp(static_cast<long>(scroll.contentOffset().x / width + 0.5), 0L, std::max(0L, numberOfPhotos() - 1));
    updateNavigation();
}

void PhotoBrowser::scrollViewDidEndDragging(ui::ScrollView& scroll, bool willDecelerate) {
    // A drag that stops without gliding has no deceleration to wait for, so the page is settled
    // here.
    if (!willDecelerate) scrollViewDidEndDecelerating(scroll);
}

}  // namespace platform
