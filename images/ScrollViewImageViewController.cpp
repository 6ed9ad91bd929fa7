/*
 * Lays photos out side by side on a paging scroll view and recycles the page views. show puts the
 * view on the key window, which loads it, builds the pager and fills the first page; after that,
 * scroll events drive showImages, which moves views that left the screen from visible_ to reused_
 * and fills the pages that came in. A page view's tag is its page index, and both recycling and
 * download callbacks rely on it. The photos and the first page must be set before the view loads,
 * because the content width is computed once, from the photo count at that moment.
 */
#include "images/ScrollViewImageViewController.h"

#include <cmath>

#include "data/AttachmentModels.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperTheme.h"
#include "images/PictureSavingLook.h"
#include "platform/devices/ImageDownloader.h"
#include "platform/devices/PhotoLibrary.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Color.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "views/popups/TextCopyImgSaveView.h"

namespace quv {

using platform::ui::ActivityIndicatorView;
using platform::ui::Color;
using platform::ui::GestureRecognizer;
using platform::ui::GestureState;
using platform::ui::ImageView;
using platform::ui::Rect;
using platform::ui::ScrollView;
using platform::ui::View;
using platform::ui::Window;

namespace {

std::shared_ptr<platform::ui::Image> pagingPlaceholder() {
    return BaseHelperTheme::imageFromBundle("Albums", ScrollViewImageViewController::kPlaceholderName);
}

}  // namespace

std::shared_ptr<ScrollViewImageViewController> ScrollViewImageViewController::self() {
    return std::dynamic_pointer_cast<ScrollViewImageViewController>(sharedController());
}

platform::ui::Window* ScrollViewImageViewController::responderWindow() const {
    // Asks only for a view that is already loaded: loading it here would run loadView, which hides
    // the status bar.
    auto v = viewIfLoaded();
    return v ? v->window() : nullptr;
}

void ScrollViewImageViewController::show() {
    auto keep = self();
    auto key = Window::keyWindow();
    if (!keep || !key) return;
    if (auto root = key->rootViewController()) {
        auto rootView = root->view();
        // The block captures by reference, so it has to run before animate returns.
        View::animate(kShowDelay, [&] { rootView->setTransform(platform::ui::AffineTransform::identity()); });
    }
    // The viewer comes up when that animation would have ended, whether or
    // not the screen behind had anything to change.
    std::weak_ptr<Window> weakKey = key;
    // The strong keep carries the viewer through the delay, since callers hold no reference; the
    // window is held weakly and may be gone by then.
    platform::performAfterDelay(kShowDelay, [keep, weakKey] {
        auto window = weakKey.lock();
        if (!window) return;
        // Asking for the view loads it here, so loadView and viewDidLoad run now and not when show
        // is called.
        window->addSubview(keep->view());
        if (auto r = window->rootViewController()) r->addChildViewController(keep);
    });
}

void ScrollViewImageViewController::loadView() {
    auto app = platform::ui::Application::shared();
    // Read before the bar is hidden on the next line, so that hide can put back the state found
    // here.
    statusBarHiddenInited_ = app->isStatusBarHidden();
    app->setStatusBarHidden(true, true);
    auto v = View::make<View>(platform::ui::Screen::main().bounds);
    v->setBackgroundColor(Color::black());
    setView(v);
}

void ScrollViewImageViewController::viewDidLoad() {
    setupScrollView();
    auto tap = std::make_shared<platform::ui::TapGestureRecognizer>();
    tap->numberOfTapsRequired = 1;
    tap->addTarget(self(), &ScrollViewImageViewController::handleSingleTap);
    view()->addGestureRecognizer(tap);
}

void ScrollViewImageViewController::setupScrollView() {
    const Rect b = view()->bounds();
    auto pager = View::make<ScrollView>(b);
    pager->pagingEnabled = true;
    pager->setDelegate(std::weak_ptr<platform::ui::ScrollViewDelegate>(self()));
    pager->showsHorizontalScrollIndicator = false;
    pager->showsVerticalScrollIndicator = false;
    // Three photos on a 375-point pager give a width of 1125; the height of 0 leaves nothing to
    // scroll vertically.
    pager->setContentSize({static_cast<double>(photoDataSource.size()) * b.width(), 0});
    view()->addSubview(pager);
    scrollView_ = pager;
    // Placed explicitly because page 0 needs no change of offset and so cannot count on a scroll
    // event. For a later page, the view is already in visible_ when the offset below reports a
    // scroll, so it is not made twice.
    showImageViewAtIndex(currentPageIndex);
    pager->setContentOffset({static_cast<double>(currentPageIndex) * b.width(), 0});
}

void ScrollViewImageViewController::scrollViewDidScroll(ScrollView&) {
    showImages();
}

// Brings visible_ in line with the pager's bounds: first recycles views outside the range, then
// fills the gaps. Recycling comes first so that the views just freed can serve the new pages.
void ScrollViewImageViewController::showImages() {
    auto pager = scrollView_.lock();
    if (!pager || photoDataSource.empty()) return;
    const Rect b = pager->bounds();
    const float width = static_cast<float>(b.width());
    if (width <= 0) return;
    const int64_t count = static_cast<int64_t>(photoDataSource.size());
    // Turns a horizontal position into a page index, clamped to the photos. Pulled 50 points past
    // the left edge of a 375-point pager, floor gives -1, which becomes 0.
    auto index = [&](double edge) {
        auto i = static_cast<int64_t>(std::floor(static_cast<float>(edge) / width));
        if (i < 0) i = 0;
        if (i >= count) i = count - 1;
        return i;
    };
    const int64_t first = index(b.minX());
    // The right edge counts as the next page: at rest on page 1 of a 375-point pager the bounds
    // run from 375 to 750, so first is 1 and last is 2.
    const int64_t last = index(b.maxX());
    for (auto it = visible_.begin(); it != visible_.end();) {
        const int64_t tag = (*it)->tag();
        if (tag < first || tag > last) {
            // Stored in reused_ before it leaves the pager and visible_, so a strong reference
            // exists throughout.
            reused_.insert(*it);
            (*it)->removeFromSuperview();
            it = visible_.erase(it);
        } else {
            ++it;
        }
    }
    for (int64_t i = first; i <= last; ++i) {
        bool held = false;
        // A page that already has its view is left alone; filling it again would add a second view
        // and start its download again.
        for (const auto& v : visible_) held = held || v->tag() == i;
        if (!held) showImageViewAtIndex(i);
    }
}

std::shared_ptr<ActivityIndicatorView> ScrollViewImageViewController::activitView(int64_t index) const {
    auto spinner = View::make<ActivityIndicatorView>(platform::ui::ActivityIndicatorStyle::White);
    spinner->setBackgroundColor(Color::clear());
    spinner->hidesWhenStopped = true;
    spinner->sizeToFit();
    const Rect screen = platform::ui::Screen::main().bounds;
    // Centred by the screen's bounds, not the page's, which fits as long as a page covers the
    // whole screen.
    spinner->setCenter({screen.midX(), screen.midY()});
    spinner->setTag(index);
    return spinner;
}

void ScrollViewImageViewController::showImageViewAtIndex(int64_t index) {
    auto pager = scrollView_.lock();
    // An index outside the photos is ignored, so callers may pass one unchecked.
    if (!pager || index < 0 || index >= static_cast<int64_t>(photoDataSource.size())) return;
    std::shared_ptr<ImageView> page;
    bool fresh = false;
    if (!reused_.empty()) {
        page = *reused_.begin();
        reused_.erase(reused_.begin());
        // A spinner of the page it showed before goes with that page.
        const auto old = page->subviews();
        // Walks a copy of the subviews, because removing a spinner changes the page's own list.
        for (const auto& s : old) {
            if (std::dynamic_pointer_cast<ActivityIndicatorView>(s)) s->removeFromSuperview();
        }
    } else {
        page = View::make<ImageView>();
        page->setContentMode(platform::ui::ContentMode::ScaleAspectFit);
        fresh = true;
    }
    const Rect b = pager->bounds();
    page->setTag(index);
    page->setFrame({static_cast<double>(index) * b.width(), 0, b.width(), b.height()});
    auto spinner = activitView(index);
    // A recycled view still carries its former picture; this covers it until a thumbnail, a
    // download or a local image replaces it.
    page->setImage(pagingPlaceholder());
    pager->addSubview(page);
    // Visible before its download starts: a picture the cache answers at once
    // must find the page it was asked for.
    visible_.insert(page);

    const auto& item = photoDataSource[static_cast<size_t>(index)];
    if (auto model = photoModel(item)) {
        auto downloader = platform::ImageDownloader::sharedDownloader();
        // Memory is asked before disk, and an empty key never reaches the disk. With no thumbnail
        // in either, the placeholder stays.
        if (auto thumb = downloader->imageCache().imageFromMemoryCacheForKey(model->thumb)) {
            page->setImage(thumb);
        } else if (!model->thumb.empty()) {
            if (auto onDisk = downloader->imageCache().imageFromDiskCacheForKey(model->thumb)) page->setImage(onDisk);
        }
        // Added before the download starts, because the progress callback ignores a spinner that
        // is not on its page.
        page->addSubview(spinner);
        loadPhoto(page, index, model->original, spinner);
    } else if (auto image = photoImage(item)) {
        page->setImage(image);
    }

    if (PictureSavingLook::current().saveCard) {
        // Runs for recycled views as well as new ones, unlike the long press below, which is added
        // once per view; a recycled view keeps its recognizer, and adding another each time would
        // pile them up.
        TextImageHandel::imageSaveWithImgView(page);
    } else if (fresh) {
        page->setUserInteractionEnabled(true);
        auto press = std::make_shared<platform::ui::LongPressGestureRecognizer>();
        press->minimumPressDuration = kLongPress;
        press->addTarget(self(), &ScrollViewImageViewController::longPressGestureRecognized);
        page->addGestureRecognizer(press);
    }
    loadImageNearIndex(index);
}

void ScrollViewImageViewController::loadPhoto(const std::shared_ptr<ImageView>& view, int64_t index,
                                              const std::string& url,
                                              const std::shared_ptr<ActivityIndicatorView>& spinner) {
    std::weak_ptr<ImageView> weakView = view;
    std::weak_ptr<ActivityIndicatorView> weakSpinner = spinner;
    // A page view may have been recycled for another page since: it then
    // hears nothing of this download.
    auto stillShows = [shown = whileShown([this, weakView, index](std::shared_ptr<ImageView>& out) {
                           auto v = weakView.lock();
                           if (v && v->tag() == index && visible_.contains(v)) out = v;
                       })]() {
        std::shared_ptr<ImageView> v;
        shown(v);
        return v;
    };
    platform::ImageDownloader::sharedDownloader()->downloadImage(
        url, platform::ImageRetryFailed,
        [stillShows, weakSpinner](int64_t received, int64_t) {
            // Only bytes of the picture replace what the page shows.
            if (received <= 0) return;
            auto v = stillShows();
            auto s = weakSpinner.lock();
            // A view recycled away and later back to this index passes the tag test again, but its
            // old spinner has been removed, so late progress from the earlier download stops here.
            if (!v || !s || s->superview() != v.get()) return;
            v->setImage(pagingPlaceholder());
            s->startAnimating();
        },
        [stillShows, weakSpinner](std::shared_ptr<platform::ui::Image> image, const std::string& error,
                                  platform::ImageCacheType, const std::string&) {
            // Done before the page is checked, so the spinner goes even when the view now shows
            // another page.
            if (auto s = weakSpinner.lock()) {
                s->stopAnimating();
                s->removeFromSuperview();
            }
            auto v = stillShows();
            if (!v) return;
            // A failed download also replaces a thumbnail that was showing with the placeholder.
            v->setImage(image && error.empty() ? image : pagingPlaceholder());
        });
}

void ScrollViewImageViewController::loadImageNearIndex(int64_t index) {
    const int64_t count = static_cast<int64_t>(photoDataSource.size());
    auto downloader = platform::ImageDownloader::sharedDownloader();
    // On page 0 the pair is -1 and 1, and -1 is skipped. Items that already hold their image need
    // no fetch, and the empty callbacks mean no page is touched.
    for (int64_t i : {index - 1, index + 1}) {
        if (i < 0 || i >= count) continue;
        if (auto model = photoModel(photoDataSource[static_cast<size_t>(i)])) {
            downloader->downloadImage(model->original, platform::ImageRetryFailed, {}, {});
        }
    }
}

void ScrollViewImageViewController::handleSingleTap(GestureRecognizer&) {
    // Bound weakly, so a pending tap does not keep the viewer alive.
    platform::performAfterDelay(kTapDelay, platform::weak::method(std::weak_ptr<ScrollViewImageViewController>(self()),
                                                                  &ScrollViewImageViewController::hide));
}

void ScrollViewImageViewController::hide() {
    auto keep = self();
    auto v = viewIfLoaded();
    if (!keep || !v) return;
    const bool hidden = statusBarHiddenInited_;
    View::animate(
        kHideDuration,
        [&] {
            platform::ui::Application::shared()->setStatusBarHidden(hidden, true);
            v->setBackgroundColor(Color::clear());
            v->setAlpha(0);
        },
        [keep](bool) {
            // The strong keep holds the viewer until the fade ends; only then do its view and its
            // place under the root screen go.
            if (auto shown = keep->viewIfLoaded()) shown->removeFromSuperview();
            keep->removeFromParentViewController();
        });
}

void ScrollViewImageViewController::longPressGestureRecognized(GestureRecognizer& recognizer) {
    // A long press reports further states as the finger moves and lifts; acting on the first alone
    // opens the menu once.
    if (recognizer.state() != GestureState::Began) return;
    auto* pressed = dynamic_cast<ImageView*>(recognizer.view());
    if (!pressed) return;
    // The menu sends its action to the first responder, so the viewer must become it before the
    // menu shows.
    becomeFirstResponder();
    // Taken at the press, so a page change or a finished download while the menu is open does not
    // alter what is saved.
    willSaveImage_ = pressed->image();
    auto menu = platform::ui::MenuController::sharedMenuController();
    menu->menuItems = {{.title = kSaveTitle, .action = kSaveAction}};
    // The frame is in the superview's coordinates, hence that view is passed with it.
    menu->setTargetRect(pressed->frame(), pressed->superview());
    menu->setMenuVisible(true, true);
}

void ScrollViewImageViewController::performMenuAction(const std::string& action) {
    if (action == kSaveAction) saveImage();
}

void ScrollViewImageViewController::saveImage() {
    // An error string present means the save failed; its text is not shown, only the fixed failure
    // message.
    platform::PhotoLibrary::sharedPhotoLibrary()->saveImage(
        willSaveImage_, whileShown([this](const std::optional<std::string>& error) {
            showProgressHudWithText(error ? kSaveFailedText : kSavedText);
        }));
}

}  // namespace quv
