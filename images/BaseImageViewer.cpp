/*
 * Borrows the caller's own image views for a full-screen, paged show. setImageViewsFromArray saves
 * each view's state in a slot on the view itself; showWithSelectedView flies the selected one to
 * its fitted frame, and finishShow then moves them all into zooming pages on the backdrop. Closing
 * takes two steps in fixed order: prepareToDismiss puts back the views other than the current one,
 * and dismissWithAnimate fades the backdrop, puts back the current one and removes the viewer. A
 * vertical drag runs the first step when it begins and at its end either shows the viewer again or
 * runs the second.
 */
#include "images/BaseImageViewer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "helpers/BaseHelperTheme.h"
#include "helpers/UIImageCategory.h"
#include "images/PictureSavingLook.h"
#include "platform/ui/Control.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageObservers.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "views/buttons/NbButton.h"
#include "views/popups/TextCopyImgSaveView.h"

namespace quv {

using platform::ui::AffineTransform;
using platform::ui::Color;
using platform::ui::GestureRecognizer;
using platform::ui::GestureState;
using platform::ui::ImageView;
using platform::ui::PanGestureRecognizer;
using platform::ui::Point;
using platform::ui::Rect;
using platform::ui::ScrollView;
using platform::ui::Size;
using platform::ui::TapGestureRecognizer;
using platform::ui::View;
using platform::ui::Window;

namespace {

constexpr const char* kViewStateSlot = "BaseViewState";

// The image view being dragged by a viewer; one for the whole process.
std::weak_ptr<ImageView>& draggedSlot() {
    // Held weakly, so a drag that is cut short doesn't keep the view alive; readers must lock it
    // and allow for null.
    static std::weak_ptr<ImageView> slot;
    return slot;
}

// The aspect-fit frame of a view's picture (or of its frame without one),
// centred in the window's size.
Rect viewerFittedFrame(const ImageView& view, Size window) {
    Size s = view.image() ? view.image()->size() : view.frame().size;
    // Without a positive width and height there is no scale to work out, so the whole window is
    // used. Otherwise a 200 x 100 picture in a 400 x 800 window gets min(2, 8) = 2 and the frame
    // (0, 300, 400, 200).
    if (s.width <= 0 || s.height <= 0) return {0, 0, window.width, window.height};
    const double scale = std::min(window.width / s.width, window.height / s.height);
    const double w = s.width * scale;
    const double h = s.height * scale;
    return {(window.width - w) / 2, (window.height - h) / 2, w, h};
}

Size viewerWindowSize() {
    auto key = Window::keyWindow();
    return key ? key->frame().size : platform::ui::Screen::main().bounds.size;
}

// Null without a key window or a root controller; the animations then leave out the shrinking and
// growing of the page behind.
std::shared_ptr<View> viewerRootScreenView() {
    auto key = Window::keyWindow();
    if (!key || !key->rootViewController()) return nullptr;
    return key->rootViewController()->view();
}

}  // namespace

// ---- BaseViewState ----

std::shared_ptr<BaseViewState> BaseViewState::viewStateForView(View& view) {
    // The state travels with the view, so saving and putting back meet in the same object. A view
    // not seen before gets a fresh state with default values.
    if (const auto* held = view.slotAs<std::shared_ptr<BaseViewState>>(kViewStateSlot)) return *held;
    auto made = std::make_shared<BaseViewState>();
    view.setSlot(kViewStateSlot, made);
    return made;
}

void BaseViewState::setStateWithView(View& view) {
    const AffineTransform read = view.transform();
    // Under a transform the frame is the box around the transformed view, not its layout frame.
    // The transform is therefore taken off while frame is read, then put back, so the view looks
    // unchanged.
    view.setTransform(AffineTransform::identity());
    View* parent = view.superview();
    superview = parent ? parent->sharedView() : std::shared_ptr<View>();
    frame = view.frame();
    transform = read;
    userInteratctionEnabled = view.isUserInteractionEnabled();
    view.setTransform(read);
}

// ---- BaseZoomingImageView ----

BaseZoomingImageView::BaseZoomingImageView(const Rect& frame) : View(frame) {
    setClipsToBounds(true);
    setContentMode(platform::ui::ContentMode::ScaleAspectFill);
    scrollView_ = View::make<ScrollView>(bounds());
    scrollView_->setAutoresizingMask(platform::ui::FlexibleWidth | platform::ui::FlexibleHeight);
    scrollView_->showsHorizontalScrollIndicator = false;
    scrollView_->showsVerticalScrollIndicator = false;
    // Zooming scales this container and not the image view, so the image view keeps its fitted
    // frame whatever the zoom.
    containerView_ = View::make<View>();
    scrollView_->addSubview(containerView_);
    addSubview(scrollView_);
}

// The observer's callback holds a bare this, and the image view belongs to the caller and may
// outlive the page, so the callback has to go first.
BaseZoomingImageView::~BaseZoomingImageView() {
    if (imageView_ && observer_) platform::ui::removeImageObserver(*imageView_, observer_);
}

// Run from setImageView and imageDidChange and not from the constructor: while sharedView() yields
// no shared pointer the delegate stays unset, and the next call tries again.
void BaseZoomingImageView::hookUp() {
    if (scrollView_->delegate().lock()) return;
    auto me = std::dynamic_pointer_cast<BaseZoomingImageView>(sharedView());
    if (me) scrollView_->setDelegate(std::weak_ptr<platform::ui::ScrollViewDelegate>(me));
}

// Swaps the shown view: the old one loses its observer and leaves the page before the new one is
// taken in. Giving the same view again changes nothing, and null leaves the page empty.
void BaseZoomingImageView::setImageView(const std::shared_ptr<ImageView>& imageView) {
    hookUp();
    if (imageView == imageView_) return;
    if (imageView_) {
        if (observer_) platform::ui::removeImageObserver(*imageView_, observer_);
        observer_ = 0;
        imageView_->removeFromSuperview();
    }
    imageView_ = imageView;
    if (!imageView_) return;
    // The old position belonged to another parent, so the view moves to the container's origin and
    // keeps just its size.
    imageView_->setFrame({{0, 0}, imageView_->bounds().size});
    observer_ = platform::ui::addImageObserver(*imageView_, [this](ImageView&) { imageDidChange(); });
    containerView_->addSubview(imageView_);
    fitContainer();
}

void BaseZoomingImageView::fitContainer() {
    // The zoom goes back to 1 before anything is measured, because the container's frame includes
    // the zoom. imageView_ must be set; both callers check that.
    scrollView_->setZoomScale(1);
    scrollView_->setContentOffset({0, 0});
    containerView_->setBounds(imageView_->bounds());
    resetZoomScale();
    scrollView_->setZoomScale(scrollView_->minimumZoomScale());
    centreContainer();
}

std::shared_ptr<platform::ui::Image> BaseZoomingImageView::image() const {
    return imageView_ ? imageView_->image() : nullptr;
}

void BaseZoomingImageView::setImage(std::shared_ptr<platform::ui::Image> image) {
    if (!imageView_) {
        auto made = View::make<ImageView>();
        made->setClipsToBounds(true);
        setImageView(made);
    }
    // The new picture reaches the layout through the observer that setImageView installed, which
    // is why a missing image view is made and hooked up first.
    imageView_->setImage(std::move(image));
}

// An exact comparison works because fitContainer sets the zoom to the minimum itself. didPan
// relies on it to leave drags on a zoomed page to scrolling.
bool BaseZoomingImageView::isViewing() const {
    return scrollView_->zoomScale() != scrollView_->minimumZoomScale();
}

void BaseZoomingImageView::imageDidChange() {
    if (!imageView_) return;
    hookUp();
    const Rect sv = scrollView_->frame();
    Size s = imageView_->image() ? imageView_->image()->size() : bounds().size;
    if (s.width <= 0 || s.height <= 0) s = bounds().size;
    // A 1000 x 500 picture in a 400 x 800 page gets min(0.4, 1.6) = 0.4 and so 400 x 200. It stays
    // at the origin; centring is the container's part.
    const double f = (s.width > 0 && s.height > 0) ? std::min(sv.width() / s.width, sv.height() / s.height) : 1;
    imageView_->setFrame({0, 0, s.width * f, s.height * f});
    fitContainer();
}

void BaseZoomingImageView::resetZoomScale() {
    if (!imageView_) return;
    const Rect sv = scrollView_->frame();
    const Rect iv = imageView_->frame();
    const Size img = imageView_->image() ? imageView_->image()->size() : Size{};
    // A side without length never limits the zoom.
    auto ratio = [](double a, double b) { return b > 0 ? a / b : 1.0; };
    // The limit lets the picture fill the page on both sides or reach its own size, whichever is
    // more. For 1000 x 500 shown at 400 x 200 in 400 x 800, rw = max(1, 2.5) and rh = max(4,
    // 0.625), so the maximum zoom is 4.
    const double rw = std::max(ratio(sv.width(), iv.width()), ratio(img.width, sv.width()));
    const double rh = std::max(ratio(sv.height(), iv.height()), ratio(img.height, sv.height()));
    scrollView_->setContentSize(iv.size);
    scrollView_->setMinimumZoomScale(1);
    scrollView_->setMaximumZoomScale(std::max({rw, rh, 1.0}));
}

std::shared_ptr<View> BaseZoomingImageView::viewForZoomingInScrollView(ScrollView&) {
    return containerView_;
}

void BaseZoomingImageView::scrollViewDidZoom(ScrollView&) {
    centreContainer();
}

// Runs after each zoom step. A side shorter than the page gets equal margins, a longer one starts
// at 0 so that it can be scrolled: 400 x 200 in 400 x 800 sits at y = 300, and at zoom 2, as 800 x
// 400, at x = 0, y = 200.
void BaseZoomingImageView::centreContainer() {
    const Rect sv = scrollView_->frame();
    const auto inset = scrollView_->contentInset();
    const Rect c = containerView_->frame();
    const double x = std::max(0.0, (sv.width() - inset.left - inset.right - c.width()) / 2);
    const double y = std::max(0.0, (sv.height() - inset.top - inset.bottom - c.height()) / 2);
    containerView_->setFrame({x, y, c.width(), c.height()});
}

// ---- BaseImageViewer ----

BaseImageViewer::BaseImageViewer(const Rect&) : View(platform::ui::Screen::main().bounds) {
    setBackgroundColor(Color::withWhite(0.1, 1));
    backgroundScale = 0.95;
    pan_ = std::make_shared<PanGestureRecognizer>([this](GestureRecognizer& g) { didPan(g); });
    // One finger only, which leaves the two-finger pinch to the page's zoom.
    pan_->maximumNumberOfTouches = 1;
    addGestureRecognizer(pan_);
}

std::shared_ptr<BaseImageViewer> BaseImageViewer::self() {
    return std::dynamic_pointer_cast<BaseImageViewer>(sharedView());
}

// The viewer itself stays transparent and the colour is kept for the backdrop, which takes it when
// it is made at the first show. Fading the backdrop can then reveal the page behind.
void BaseImageViewer::setBackgroundColor(std::optional<Color> color) {
    colour_ = color.value_or(Color::clear());
    View::setBackgroundColor(colour_.withAlpha(0));
}

std::shared_ptr<ImageView> BaseImageViewer::draggedView() {
    return draggedSlot().lock();
}

void BaseImageViewer::setImageViewsFromArray(const std::vector<std::shared_ptr<View>>& views) {
    std::vector<std::shared_ptr<ImageView>> list;
    for (const auto& v : views) {
        auto iv = std::dynamic_pointer_cast<ImageView>(v);
        if (!iv) continue;
        // The state has to be saved before interaction is switched off, or the saved flag would be
        // false for every view.
        BaseViewState::viewStateForView(*iv)->setStateWithView(*iv);
        iv->setUserInteractionEnabled(false);
        list.push_back(iv);
    }
    imgViews_ = std::move(list);
}

void BaseImageViewer::showWithImageViews(const std::vector<std::shared_ptr<View>>& views,
                                         const std::shared_ptr<View>& selectedView) {
    const bool any = std::any_of(views.begin(), views.end(),
                                 [](const auto& v) { return std::dynamic_pointer_cast<ImageView>(v) != nullptr; });
    // Past this check imgViews_ has at least one entry, so front() below is valid. A selected view
    // that is missing from the list gives way to the first.
    if (!any) return;
    setImageViewsFromArray(views);
    auto selected = std::dynamic_pointer_cast<ImageView>(selectedView);
    if (!selected || std::find(imgViews_.begin(), imgViews_.end(), selected) == imgViews_.end())
        selected = imgViews_.front();
    showWithSelectedView(selected);
}

void BaseImageViewer::showWithSelectedView(const std::shared_ptr<ImageView>& selectedView) {
    auto keep = self();
    auto key = Window::keyWindow();
    // Nothing is shown without a key window, or when no shared pointer owns the viewer.
    if (!keep || !key || !selectedView) return;
    pan_->delegate = std::weak_ptr<platform::ui::GestureRecognizerDelegate>(keep);
    // Where the user sees the view now, taken before its page goes away.
    Rect start = selectedView->frame();
    if (View* parent = selectedView->superview()) start = parent->convertRect(selectedView->frame(), nullptr);

    if (scrollView_) {
        // On a repeated show the old pages go, and finishShow builds new ones. The list is copied
        // because removing a page changes the original.
        const auto pages = scrollView_->subviews();
        for (const auto& page : pages) {
            if (std::dynamic_pointer_cast<BaseZoomingImageView>(page)) page->removeFromSuperview();
        }
    }
    if (navigationBarView_) navigationBarView_->removeFromSuperview();

    if (!scrollView_) {
        scrollView_ = View::make<ScrollView>(bounds());
        scrollView_->setDelegate(std::weak_ptr<platform::ui::ScrollViewDelegate>(keep));
        scrollView_->pagingEnabled = true;
        scrollView_->showsHorizontalScrollIndicator = false;
        scrollView_->showsVerticalScrollIndicator = false;
        scrollView_->setBackgroundColor(colour_.withAlpha(1));
        // Transparent at creation only. When a drag springs back, the backdrop is reused and fades
        // in from the alpha the drag left.
        scrollView_->setAlpha(0);
    }
    addSubview(scrollView_);
    key->addSubview(keep);

    // The frame is set with the transform off and the transform put back after, so that the flight
    // starts from a plain frame. It is added to the window after the viewer and therefore flies
    // above the backdrop.
    const AffineTransform flying = selectedView->transform();
    selectedView->setTransform(AffineTransform::identity());
    selectedView->setFrame(start);
    selectedView->setTransform(flying);
    key->addSubview(selectedView);

    const Size w = key->frame().size;
    const double scale = backgroundScale;
    const auto at = std::find(imgViews_.begin(), imgViews_.end(), selectedView);
    const int64_t page = at == imgViews_.end() ? 0 : static_cast<int64_t>(at - imgViews_.begin());
    // The completion captures by value, since this call's locals are gone by then, and keep holds
    // the viewer alive until finishShow has run.
    View::animate(
        kShowDuration,
        [&] {
            scrollView_->setAlpha(1);
            if (auto root = viewerRootScreenView()) root->setTransform(AffineTransform::makeScale(scale, scale));
            selectedView->setTransform(AffineTransform::identity());
            selectedView->setFrame(viewerFittedFrame(*selectedView, w));
        },
        [keep, page](bool) { keep->finishShow(page); });
}

void BaseImageViewer::finishShow(int64_t page) {
    const Size w = viewerWindowSize();
    const auto count = static_cast<double>(imgViews_.size());
    // Three views in a 400-point window make the content 1200 wide, and page 1 starts at 400.
    // Height 0 rules out vertical scrolling of the backdrop.
    scrollView_->setContentSize({count * w.width, 0});
    scrollView_->setContentOffset({static_cast<double>(page) * w.width, 0});
    CreateNavigationBarView(page);
    // The backdrop survives repeated shows, so its tap is added once.
    if (!backdropTap_) {
        backdropTap_ = std::make_shared<TapGestureRecognizer>([this](GestureRecognizer& g) { tappedScrollView(g); });
        scrollView_->addGestureRecognizer(backdropTap_);
    }
    const bool saveCard = PictureSavingLook::current().saveCard;
    for (size_t i = 0; i < imgViews_.size(); ++i) {
        const auto& e = imgViews_[i];
        e->setTransform(AffineTransform::identity());
        // Fitted before it enters the page, because setImageView builds its container from the
        // view's current size.
        e->setFrame(viewerFittedFrame(*e, w));
        auto zooming = View::make<BaseZoomingImageView>(Rect{static_cast<double>(i) * w.width, 0, w.width, w.height});
        zooming->setImageView(e);
        scrollView_->addSubview(zooming);
        if (saveCard) {
            TextImageHandel::imageSaveWithImgView(e);
            // The caller's view may outlive the viewer: its tap holds the viewer weakly.
            auto tap = std::make_shared<TapGestureRecognizer>(weakly(&BaseImageViewer::tappedScrollView));
            e->addGestureRecognizer(tap);
            tapGesture_ = tap;
            // Remembered so that dismissal can take the tap off the caller's view again.
            viewTaps_.emplace_back(e, tap);
        }
    }
}

int64_t BaseImageViewer::pageIndex() const {
    if (!scrollView_) return 0;
    const double width = scrollView_->frame().width();
    if (width <= 0) return 0;
    // Rounds to the nearer page: in a 400-point window an offset of 580 gives 1.95 and page 1, 620
    // gives 2.05 and page 2.
    return static_cast<int64_t>(scrollView_->contentOffset().x / width + 0.5);
}

// Null when the list is empty or the backdrop is pulled past its last page; callers must allow for
// that.
std::shared_ptr<ImageView> BaseImageViewer::currentView() const {
    const int64_t i = pageIndex();
    if (i < 0 || i >= static_cast<int64_t>(imgViews_.size())) return nullptr;
    return imgViews_[static_cast<size_t>(i)];
}

void BaseImageViewer::CreateNavigationBarView(int64_t index) {
    if (!isShowNavigationBar) return;
    const double s = platform::ui::Screen::main().bounds.width();
    navigationBarView_ = View::make<View>(Rect{0, 0, s, kBarHeight});
    navigationBarView_->setBackgroundColor(Color::black().withAlpha(0.6));
    addSubview(navigationBarView_);

    auto back = View::make<NbButton>(Rect{0, 20, 34, 44});
    back->setImage(BaseHelperTheme::themeImageWithImageName("back_icon_over"));
    back->addActionWithBlock([this] { backBtnClicked(); });
    navigationBarView_->addSubview(back);

    labelIndex_ = View::make<platform::ui::Label>(Rect{s / 2 - 50, 20, 100, 44});
    labelIndex_->setTextColor(Color::white());
    labelIndex_->setFont(platform::ui::Font::boldSystem(18));
    labelIndex_->setTextAlignment(platform::ui::TextAlignment::Center);
    navigationBarView_->addSubview(labelIndex_);
    updateLabel(index);

    auto del = View::make<NbButton>(Rect{s - 40, 29.5, 30, 30});
    del->setImage(
        UIImageCategory::changeImageColor(BaseHelperTheme::themeImageWithImageName("btnDelete"), Color::white()));
    del->addActionWithBlock([this] { delBtnClicked(); });
    navigationBarView_->addSubview(del);
}

// Takes a zero-based page and shows it counted from one: page 0 of three reads "1/3". Without a
// navigation bar there is no label and nothing happens.
void BaseImageViewer::updateLabel(int64_t index) {
    if (!labelIndex_) return;
    char text[64];
    std::snprintf(text, sizeof text, "%ld/%lu", static_cast<long>(index + 1),
                  static_cast<unsigned long>(imgViews_.size()));
    labelIndex_->setText(text);
}

void BaseImageViewer::scrollViewDidEndDecelerating(ScrollView&) {
    updateLabel(pageIndex());
}

// Reverses setStateWithView: the saved frame is set while the transform is off, and the transform
// follows. If the old parent is gone, the view is just taken out of the viewer.
void BaseImageViewer::putBack(ImageView& view) {
    auto state = BaseViewState::viewStateForView(view);
    view.setTransform(AffineTransform::identity());
    view.setFrame(state->frame);
    view.setTransform(state->transform);
    // Holds the view while it changes parents, when the old parent's reference may be the last
    // one.
    auto shared = std::static_pointer_cast<ImageView>(view.sharedView());
    if (auto parent = state->superview.lock()) {
        parent->addSubview(shared);
    } else {
        view.removeFromSuperview();
    }
}

void BaseImageViewer::prepareToDismiss() {
    auto keep = self();
    auto current = currentView();
    // The delegate hears of it before any view is moved. The current view stays in its page, for
    // the fade or for the drag that is starting.
    if (auto d = liveDelegate()) d->imageViewerWillDismissWithSelectedView(*this, current.get());
    const auto views = imgViews_;
    for (const auto& v : views) {
        if (v != current) putBack(*v);
    }
}

void BaseImageViewer::dismissWithAnimate() {
    auto keep = self();
    if (!keep) return;
    // Looked up before the animation and kept for its end. It is null once the last picture has
    // been deleted, and the viewer then simply fades away.
    auto current = currentView();
    View::animate(
        kDismissDuration,
        [&] {
            if (scrollView_) scrollView_->setAlpha(0);
            if (auto root = viewerRootScreenView()) root->setTransform(AffineTransform::identity());
        },
        [keep, current](bool) {
            // The caller's views get back their place, interaction and gestures before the
            // delegate is told, so it finds them restored. keep still owns the viewer after it has
            // left its superview.
            if (current) keep->putBack(*current);
            for (const auto& v : keep->imgViews_) {
                v->setUserInteractionEnabled(BaseViewState::viewStateForView(*v)->userInteratctionEnabled);
            }
            for (const auto& [view, tap] : keep->viewTaps_) {
                if (auto v = view.lock()) v->removeGestureRecognizer(tap.get());
            }
            keep->viewTaps_.clear();
            keep->removeFromSuperview();
            if (auto d = keep->liveDelegate()) d->imageViewerDidDismissWithSelectedView(*keep, current.get());
        });
}

void BaseImageViewer::backBtnClicked() {
    prepareToDismiss();
    dismissWithAnimate();
}

void BaseImageViewer::tappedScrollView(GestureRecognizer&) {
    prepareToDismiss();
    dismissWithAnimate();
}

void BaseImageViewer::delBtnClicked() {
    auto keep = self();
    auto current = currentView();
    const int64_t page = pageIndex();
    if (!current) return;
    // Told while the picture is still in imgViews_, so the page number fits the list as it was
    // before the deletion.
    if (auto d = liveDelegate()) d->delBtnClicked(*this, page);
    std::erase(imgViews_, current);
    current->removeFromSuperview();
    if (imgViews_.empty()) {
        dismissWithAnimate();
        return;
    }
    std::shared_ptr<ImageView> next;
    if (imgViews_.size() == 1) {
        next = imgViews_.front();
    } else if (page >= static_cast<int64_t>(imgViews_.size())) {
        next = imgViews_.back();
    } else {
        next = imgViews_[static_cast<size_t>(page)];
    }
    const std::vector<std::shared_ptr<View>> remaining(imgViews_.begin(), imgViews_.end());
    showWithImageViews(remaining, next);
}

bool BaseImageViewer::gestureRecognizerShouldBegin(GestureRecognizer& recognizer) {
    if (&recognizer != pan_.get()) return true;
    // Sideways drags page the backdrop; the viewer's drag is up or down.
    const Point t = pan_->translationInView(this);
    // A movement of (3, -8) starts the drag and (8, 3) is left to paging; equal amounts count as
    // vertical.
    return std::abs(t.y) >= std::abs(t.x);
}

void BaseImageViewer::didPan(GestureRecognizer& recognizer) {
    auto keep = self();
    const auto state = recognizer.state();
    const double dy = pan_->translationInView(this).y;
    if (state == GestureState::Began) {
        // The drag counts as ignored until the current view is found inside a page at its smallest
        // zoom. The loop climbs from the image view through container and scroll view to that
        // page.
        ignoringPan_ = true;
        auto current = currentView();
        View* up = current ? current->superview() : nullptr;
        BaseZoomingImageView* page = nullptr;
        for (; up && !page; up = up->superview()) page = dynamic_cast<BaseZoomingImageView*>(up);
        if (current && page && !page->isViewing()) {
            ignoringPan_ = false;
            // Set before prepareToDismiss, so that draggedView() already answers with this view
            // when the delegate is called from there.
            draggedSlot() = current;
            prepareToDismiss();
        }
    }
    if (ignoringPan_) {
        // The flag falls with the end of the gesture, and the next drag is judged afresh.
        if (state == GestureState::Ended || state == GestureState::Cancelled) ignoringPan_ = false;
        return;
    }
    auto dragged = draggedSlot().lock();
    if (!dragged) return;
    if (state == GestureState::Ended || state == GestureState::Cancelled) {
        draggedSlot().reset();
        // The alpha left by the last move decides: it is 1 - |dy| / 200, so under 100 points of
        // travel the viewer comes back, and from 100 on it closes.
        if (scrollView_ && scrollView_->alpha() > 0.5) {
            showWithSelectedView(dragged);
        } else {
            dismissWithAnimate();
        }
        return;
    }
    // Moves the view up or down only and shrinks it slightly: at dy = -50 the scale is 0.95 and
    // the backdrop's alpha 0.75; from 200 points on the backdrop is fully clear.
    const double s = 1 - std::abs(dy) / 1000;
    dragged->setTransform(AffineTransform{s, 0, 0, s, 0, dy});
    if (scrollView_) scrollView_->setAlpha(std::clamp(1 - std::abs(dy) / 200, 0.0, 1.0));
}

}  // namespace quv
