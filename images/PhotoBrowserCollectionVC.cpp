/*
 * Runs a full-screen, sideways paged photo browser, from the zoom out of a source view to the zoom
 * back into it. The controller gives each page a model and a show type. The page shows a local
 * picture at once, or a thumbnail while it downloads the full one, and reports taps and the end of
 * its zoom through a weak delegate. Pushed and navigation-presented browsers toggle their controls
 * on a tap, while overlays close. showIndex picks the starting photo; page_ follows the scrolling
 * and decides the caption and the picture to save.
 */
#include "images/PhotoBrowserCollectionVC.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "helpers/BaseHelperPrompts.h"
#include "platform/devices/ImageCache.h"
#include "platform/devices/ImageDownloader.h"
#include "platform/devices/PhotoLibrary.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

namespace quv {

namespace ui = platform::ui;

namespace {

ui::Rect browserScreen() {
    return ui::Screen::main().bounds;
}

}  // namespace

// ---- Model ------------------------------------------------------------------

namespace {

// The part both factories share. setSourceView also records the source's picture here, so the
// source view should already show it when the model is made.
std::shared_ptr<PhotoBrowserModel> captionedModel(bool isLocal, std::string title, std::string desc,
                                                  const std::shared_ptr<ui::View>& sourceView) {
    auto m = std::make_shared<PhotoBrowserModel>();
    m->isLocal = isLocal;
    m->titleStr = std::move(title);
    m->descStr = std::move(desc);
    m->setSourceView(sourceView);
    return m;
}

}  // namespace

std::shared_ptr<PhotoBrowserModel> PhotoBrowserModel::localImgWith(ImagePtr image, std::string title, std::string desc,
                                                                   const std::shared_ptr<ui::View>& sourceView) {
    auto m = captionedModel(true, std::move(title), std::move(desc), sourceView);
    m->localImg = std::move(image);
    return m;
}

std::shared_ptr<PhotoBrowserModel> PhotoBrowserModel::hostHDImgURLWith(std::string url, ImagePtr thumbnail,
                                                                       std::string title, std::string desc,
                                                                       const std::shared_ptr<ui::View>& sourceView) {
    auto m = captionedModel(false, std::move(title), std::move(desc), sourceView);
    m->hostHDImgURL = std::move(url);
    m->hostThumbnailImg = std::move(thumbnail);
    return m;
}

void PhotoBrowserModel::setSourceView(const std::shared_ptr<ui::View>& view) {
    auto imageView = std::dynamic_pointer_cast<ui::ImageView>(view);
    // A null view or one that is not an image view changes nothing, so an earlier source,
    // placeholder and capture stay in place.
    if (!imageView) return;
    sourceView_ = imageView;
    // Remembered because hide() empties the source view during the zoom back and then restores
    // this picture.
    placeholder_ = imageView->image();
    // Only a clipping view shows its picture cropped, so only then is a shot of its visible look
    // needed. hide() tests the same flag before it schedules reset(), which uses the shot.
    if (imageView->clipsToBounds()) capture_ = capture(*imageView);
}

PhotoBrowserModel::ImagePtr PhotoBrowserModel::capture(ui::View& view) {
    const double scale = ui::Screen::main().scale;
    // Taken at the screen's scale and redrawn at that same scale below, so the shot keeps its
    // resolution.
    auto shot = ui::render::snapshot(view, scale);
    // Opaque: the snapshot over black.
    return ui::Image::drawn(
        view.bounds().size, scale,
        [&](cairo_t* cr) {
            cairo_set_source_rgb(cr, 0, 0, 0);
            cairo_paint(cr);
            shot->draw(cr, {{0, 0}, view.bounds().size});
        },
        true);
}

std::vector<PhotoBrowserModel::ImageViewPtr> PhotoBrowserModel::setImageViewsFromArray(
    const std::vector<std::shared_ptr<ui::View>>& views) {
    std::vector<ImageViewPtr> out;
    for (const auto& v : views) {
        if (auto iv = std::dynamic_pointer_cast<ui::ImageView>(v)) {
            // This changes the caller's own views: image views in the list stop taking touches.
            // Nulls and other kinds of view are left out of the result, and the order is kept.
            iv->setUserInteractionEnabled(false);
            out.push_back(iv);
        }
    }
    return out;
}

void PhotoBrowserModel::showWithImageViews(const std::vector<std::shared_ptr<ui::View>>& views,
                                           const std::shared_ptr<ui::View>&) {
    setImageViewsFromArray(views);
}

// ---- Sizes ------------------------------------------------------------------

ui::Size PhotoBrowser_Common::sizeWithExtraWidth(Size size) {
    // The width comes back unchanged, and the height passed in is replaced by the screen's.
    return {size.width, browserScreen().height()};
}

ui::Size PhotoBrowser_Common::sizeMinusExtraWidth(Size size) {
    return {size.width - 20, browserScreen().height()};
}

ui::Size PhotoBrowser_Common::ratioSizeWithImageSize(Size size, double ratio) {
    // The ratio divides, so values above 1 shrink the size and keep its proportions. It must not
    // be zero.
    return {size.width / ratio, size.height / ratio};
}

ui::Size PhotoBrowser_Common::decisionShowSizeWithImgSize(Size imageSize, Size contentSize) {
    // Guards the divisions below; an area without width or height yields an empty size.
    if (contentSize.width <= 0 || contentSize.height <= 0) return {};
    const double hr = imageSize.height / contentSize.height;
    const double wr = imageSize.width / contentSize.width;
    // The larger ratio wins so that both sides fit: 800 x 1200 in 400 x 800 gives wr = 2 and hr =
    // 1.5, hence 400 x 600. Dividing by 1.5 would leave the picture 533 wide. Pictures that
    // already fit are returned as they are, never enlarged.
    if (hr > 1 && wr > 1) return ratioSizeWithImageSize(imageSize, std::max(hr, wr));
    if (hr > 1) return ratioSizeWithImageSize(imageSize, hr);
    if (wr > 1) return ratioSizeWithImageSize(imageSize, wr);
    return imageSize;
}

std::shared_ptr<ui::Image> PhotoBrowser_Common::imageWithColor(const ui::Color& color, Size size) {
    return ui::Image::drawn(size, ui::Screen::main().scale, [&](cairo_t* cr) {
        ui::Rect r{{0, 0}, size};
        cairo_set_source_rgba(cr, color.r, color.g, color.b, color.a);
        cairo_rectangle(cr, r.x(), r.y(), r.width(), r.height());
        cairo_fill(cr);
    });
}

PhotoBrowserLayout::PhotoBrowserLayout() {
    // Items as wide as the screen with no spacing make one page equal one view width, which
    // scrollViewDidScroll relies on when it turns an offset into a page number.
    itemSize = browserScreen().size;
    minimumInteritemSpacing = 0;
    minimumLineSpacing = 0;
    sectionInset = {};
    scrollDirection = ui::CollectionViewScrollDirection::Horizontal;
}

// ---- Page -------------------------------------------------------------------

std::shared_ptr<PhotoBrowserItemCell> PhotoBrowserItemCell::create() {
    auto cell = std::make_shared<PhotoBrowserItemCell>(browserScreen());
    // setUp takes shared and weak handles to the cell, so it runs after make_shared and not inside
    // the constructor.
    cell->setUp();
    return cell;
}

PhotoBrowserItemCell::PhotoBrowserItemCell(const ui::Rect& frame) : ui::CollectionViewCell(frame) {}

PhotoBrowserItemCell::~PhotoBrowserItemCell() {
    // A running download and a delayed hide both refer to this cell, so they end with it.
    cancelLoad();
    pendingHide_.cancel();
}

void PhotoBrowserItemCell::setUp() {
    const ui::Rect screen = browserScreen();
    scrollView_ = View::make<ui::ScrollView>(ui::Rect{0, 0, screen.width(), screen.height()});
    scrollView_->setBackgroundColor(ui::Color::clear());
    // This shares ownership with the view's own handle while pointing at its delegate base, so no
    // second, independent owner of the cell is created.
    std::shared_ptr<ui::ScrollViewDelegate> self(sharedView(), static_cast<ui::ScrollViewDelegate*>(this));
    scrollView_->setDelegate(self);
    scrollView_->showsHorizontalScrollIndicator = false;
    scrollView_->showsVerticalScrollIndicator = false;
    scrollView_->decelerationRate = ui::ScrollView::kDecelerationFast;
    scrollView_->setAutoresizingMask(ui::FlexibleWidth | ui::FlexibleHeight);
    addSubview(scrollView_);

    // Only created here; showImage puts it on the page when a download starts.
    loadingView_ = View::make<PhotoLoadingView>();

    const ui::Point c = center();
    // A provisional frame, replaced by imageIsLoadedUpdateFrame once there is a picture to
    // measure.
    imageView_ = View::make<ui::ImageView>(ui::Rect{c.x, c.y, 120, 120});
    imageView_->setClipsToBounds(true);
    imageView_->setContentMode(ui::ContentMode::Center);
    scrollView_->addSubview(imageView_);

    auto single = std::make_shared<ui::TapGestureRecognizer>(weakly(&PhotoBrowserItemCell::handleSingleTap));
    auto twice = std::make_shared<ui::TapGestureRecognizer>(
        whileShown([this](ui::GestureRecognizer& g) { handleDoubleTap(g.locationInView(this)); }));
    twice->numberOfTapsRequired = 2;
    // The single tap waits until a double tap is ruled out. Otherwise the first touch of a double
    // tap would already start hiding the page.
    single->requireGestureRecognizerToFail(twice);
    addGestureRecognizer(single);
    addGestureRecognizer(twice);
}

void PhotoBrowserItemCell::setPhotoListModel(std::shared_ptr<PhotoBrowserModel> model) {
    // The model must be in place first, because showImage reads it and the download's completion
    // compares against it.
    model_ = std::move(model);
    showImage();
}

void PhotoBrowserItemCell::cancelLoad() {
    if (load_) load_->cancel();
    load_.reset();
}

void PhotoBrowserItemCell::prepareForReuse() {
    ui::CollectionViewCell::prepareForReuse();
    // Drops the download and the taps of the previous photo. The model and picture remain until
    // setPhotoListModel supplies new ones.
    cancelLoad();
    pendingHide_.cancel();
    doubleTap_ = false;
}

void PhotoBrowserItemCell::showImage() {
    // Comes before the null check, so that giving the page no model also stops the old download.
    cancelLoad();
    if (!model_) return;
    if (model_->isLocal) {
        imageView_->setImage(model_->localImg);
        imageIsLoadedUpdateFrame();
        return;
    }
    // The thumbnail, which may be null, stands in until the full picture arrives.
    imageView_->setImage(model_->hostThumbnailImg);
    loadingView_->showLoading();
    scrollView_->addSubview(loadingView_);
    // Scrolling inside the page is off while loading; photoDidFinishLoadWithImage turns it on
    // again when a picture arrives.
    scrollView_->setScrollEnabled(false);

    // The completion holds this copy, so it can tell whether the page still shows the photo it was
    // started for.
    auto model = model_;
    load_ = platform::ImageDownloader::sharedDownloader()->downloadImage(
        model_->hostHDImgURL, platform::ImageRetryFailed, whileShown([this](int64_t received, int64_t expected) {
            // Without a known total there is no fraction to compute, and the ring keeps its last
            // value. 250 of 1000 bytes gives 0.25.
            if (received <= 0 || expected <= 0) return;
            loadingView_->setProgress(static_cast<float>(received) / static_cast<float>(expected));
        }),
        whileShown([this, model](std::shared_ptr<ui::Image> image, const std::string&, platform::ImageCacheType,
                                 const std::string&) {
            // A page given another photo meanwhile keeps its own.
            if (model_ != model) return;
            // The load is over, so a later cancelLoad has nothing left to cancel.
            load_.reset();
            photoDidFinishLoadWithImage(std::move(image));
        }));
}

void PhotoBrowserItemCell::photoDidFinishLoadWithImage(std::shared_ptr<ui::Image> image) {
    if (image) {
        scrollView_->setScrollEnabled(true);
        imageView_->setImage(std::move(image));
        loadingView_->removeFromSuperview();
        if (auto d = liveDelegate()) d->photoViewImageFinishLoad(*this);
    } else {
        // The overlay moves from the scroll view to the cell itself, above the scrolled content.
        // Scrolling stays off after a failure.
        addSubview(loadingView_);
        loadingView_->showFailure();
    }
    // After a failure this lays out the thumbnail, or returns early if there was none.
    imageIsLoadedUpdateFrame();
}

void PhotoBrowserItemCell::imageIsLoadedUpdateFrame() {
    auto image = imageView_->image();
    if (!image) return;
    const ui::Size b = bounds().size;
    const ui::Size i = image->size();
    // An empty picture would make the ratios below divide by zero.
    if (i.width <= 0 || i.height <= 0) return;
    // The scale at which the whole picture fits: 800 x 1200 in 400 x 800 gives min(0.5, 0.67) =
    // 0.5, which becomes both the smallest and the starting zoom. Pictures that need no shrinking
    // use kSmallPictureZoom instead.
    const double m = std::min(b.width / i.width, b.height / i.height);
    const double z = m < 1 ? m : kSmallPictureZoom;
    // The zoom is set before the frame because a zoom change can run scrollViewDidZoom, which
    // moves the picture. The frame set at the end then decides the position.
    scrollView_->setMaximumZoomScale(kMaximumZoom);
    scrollView_->setMinimumZoomScale(z);
    scrollView_->setZoomScale(z);
    const ui::Size shown = PhotoBrowser_Common::decisionShowSizeWithImgSize(i, b);
    // A content width of 0 leaves nothing to scroll sideways inside the page.
    scrollView_->setContentSize({0, shown.height});
    // Centres the fitted picture on whole points: 400 x 600 in 400 x 800 starts at x = 0, y = 100.
    float x = std::floor(static_cast<float>(b.width - shown.width) * 0.5f);
    float y = std::floor(static_cast<float>(b.height - shown.height) * 0.5f);
    // Upright or square pictures lower than the page have their offsets scaled as well: 200 x 300
    // in 400 x 800 starts from x = 100, y = 250, and both are multiplied by z.
    if (i.width <= i.height && i.height < b.height) {
        x = static_cast<float>(x * z);
        y = static_cast<float>(y * z);
    }
    imageView_->setFrame({x, y, shown.width, shown.height});
}

std::shared_ptr<ui::View> PhotoBrowserItemCell::viewForZoomingInScrollView(ui::ScrollView&) {
    return imageView_;
}

void PhotoBrowserItemCell::scrollViewDidZoom(ui::ScrollView& scrollView) {
    const ui::Size content = scrollView.contentSize();
    const ui::Size frame = scrollView.bounds().size;
    // Half the spare room when the content is narrower than the page, else 0. In a page 400 wide,
    // content of 200 gives 100 and a centre at 100 + 100 = 200, the middle of the page. Content of
    // 600 gives 0 and a centre at 300, the middle of the content.
    const double ox = std::max(0.0, (frame.width - content.width) * 0.5);
    const double oy = std::max(0.0, (frame.height - content.height) * 0.5);
    imageView_->setCenter({content.width * 0.5 + ox, content.height * 0.5 + oy});
}

void PhotoBrowserItemCell::handleSingleTap() {
    doubleTap_ = false;
    // hide() runs after a delay and checks doubleTap_ then, so a double tap arriving in between
    // still prevents it. The handle is kept so that reuse or destruction can cancel the wait.
    pendingHide_ = platform::performAfterDelay(kHideDelay, weakly(&PhotoBrowserItemCell::hide));
}

void PhotoBrowserItemCell::handleDoubleTap(ui::Point pointInCell) {
    doubleTap_ = true;
    // Any zoom short of the maximum zooms in, even one partway there; only at the maximum does a
    // double tap go back to the smallest scale.
    if (scrollView_->zoomScale() != scrollView_->maximumZoomScale()) {
        // The rectangle to zoom to is given in the coordinates of the zoomed view, so the tapped
        // point is converted from the cell and becomes the centre of the square.
        const ui::Point p = imageView_->convertPointFrom(pointInCell, this);
        scrollView_->zoomToRect({p.x - kDoubleTapSide / 2, p.y - kDoubleTapSide / 2, kDoubleTapSide, kDoubleTapSide},
                                true);
    } else {
        scrollView_->setZoomScale(scrollView_->minimumZoomScale(), true);
    }
}

void PhotoBrowserItemCell::hide() {
    if (doubleTap_) return;
    // In these two show types a tap does not close anything; the controller toggles its controls
    // instead.
    if (showType == PhotoBrowserCollectionVC::Pushed || showType == PhotoBrowserCollectionVC::PresentedInNavigation) {
        if (auto d = liveDelegate()) d->photoViewSingleTap(*this);
        return;
    }
    loadingView_->removeFromSuperview();
    auto model = model_;
    auto source = model ? model->sourceView() : nullptr;
    // Emptied so that the picture does not appear twice while it travels back to its source.
    if (source) source->setImage(nullptr);
    if (source && source->clipsToBounds())
        platform::performAfterDelay(kCaptureDelay, weakly(&PhotoBrowserItemCell::reset));
    // The source and the picture have different parents, so the rectangle leaves the source
    // towards the space the null view stands for, and is converted from there into the picture's
    // parent below. Without a source it is empty, and the picture shrinks towards that space's
    // origin.
    const ui::Rect target = source ? source->convertRect(source->bounds(), nullptr) : ui::Rect{};
    ui::View::animate(
        kZoomOutDuration,
        [&] {
            imageView_->setFrame(imageView_->superview() ? imageView_->superview()->convertRectFrom(target, nullptr)
                                                         : target);
            // Called inside the animation block, so the background the controller clears in
            // response fades along with the zoom.
            if (auto d = liveDelegate()) d->photoViewSingleTap(*this);
        },
        [model, source, ended = whileShown([this] {
                            if (auto d = liveDelegate()) d->photoViewDidEndZoom(*this);
                        })](bool) {
            // The callback holds the source and the model itself, so the source gets its picture
            // back even if the page is gone by then. This comes before the delegate call, which
            // makes the controller close the browser.
            if (source && model) source->setImage(model->placeholder());
            ended();
        });
}

void PhotoBrowserItemCell::reset() {
    if (!model_) return;
    // Replaces the full picture during the zoom back with the shot of the source as it was
    // clipped, so the end of the flight matches what the source will show.
    imageView_->setImage(model_->capture());
    // Stretching makes the shot follow the shrinking frame; setUp had chosen Center, which keeps a
    // picture at its own size.
    imageView_->setContentMode(ui::ContentMode::ScaleToFill);
}

// ---- Browser ----------------------------------------------------------------

PhotoBrowserCollectionVC::PhotoBrowserCollectionVC() = default;

std::shared_ptr<PhotoBrowserLayout> PhotoBrowserCollectionVC::flowLayout() {
    if (!layout_) layout_ = std::make_shared<PhotoBrowserLayout>();
    return layout_;
}

std::shared_ptr<ui::CollectionView> PhotoBrowserCollectionVC::mainCollectionView() {
    // Made on demand because showPhotoBrowserView and updateForNewDataSource may ask for the pager
    // before the view has loaded.
    if (!pager_) {
        const ui::Rect screen = browserScreen();
        pager_ = ui::View::make<ui::CollectionView>(ui::Rect{0, 0, screen.width(), screen.height()}, flowLayout());
        pager_->pagingEnabled = true;
        pager_->bounces = true;
        pager_->showsHorizontalScrollIndicator = false;
        pager_->showsVerticalScrollIndicator = false;
        pager_->setBackgroundColor(ui::Color::clear());
        pager_->registerCell(PhotoBrowserItemCell::kReuseIdentifier, [] { return PhotoBrowserItemCell::create(); });
        // Needs the controller to be owned by a shared_ptr already, which is why this is not done
        // in the constructor.
        auto self = std::static_pointer_cast<PhotoBrowserCollectionVC>(sharedController());
        pager_->setDataSource(std::dynamic_pointer_cast<ui::CollectionViewDataSource>(self));
        pager_->setDelegate(std::dynamic_pointer_cast<ui::CollectionViewDelegate>(self));
    }
    return pager_;
}

std::shared_ptr<PhotoBottomContentView> PhotoBrowserCollectionVC::photoBottomContentView() {
    if (!caption_) {
        const ui::Rect screen = browserScreen();
        caption_ = ui::View::make<PhotoBottomContentView>(
            ui::Rect{0, screen.height() - kCaptionHeight, screen.width(), kCaptionHeight});
        auto self = std::static_pointer_cast<PhotoBrowserCollectionVC>(sharedController());
        caption_->delegate = std::dynamic_pointer_cast<PhotoBottomContentViewDelegate>(self);
    }
    return caption_;
}

std::shared_ptr<ui::Button> PhotoBrowserCollectionVC::dismissBtn() {
    if (!dismissBtn_) {
        dismissBtn_ = ui::View::make<ui::Button>(ui::Rect{0, 0, 40, 40});
        dismissBtn_->setImage(ui::Image::named(kCancelImage));
        auto self = std::static_pointer_cast<PhotoBrowserCollectionVC>(sharedController());
        dismissBtn_->addTarget(self, &PhotoBrowserCollectionVC::dismissPrepare, ui::TouchUpInside);
    }
    return dismissBtn_;
}

std::shared_ptr<ui::Button> PhotoBrowserCollectionVC::saveButton() {
    if (!saveButton_) {
        saveButton_ = ui::View::make<ui::Button>(ui::Rect{browserScreen().width() - 40, 0, 40, 40});
        saveButton_->setImage(ui::Image::named(kSaveImage));
        auto self = std::static_pointer_cast<PhotoBrowserCollectionVC>(sharedController());
        saveButton_->addTarget(self, &PhotoBrowserCollectionVC::saveImage, ui::TouchUpInside);
    }
    return saveButton_;
}

void PhotoBrowserCollectionVC::loadView() {
    setView(ui::View::make<ui::View>(browserScreen()));
}

void PhotoBrowserCollectionVC::viewDidLoad() {
    auto app = ui::Application::shared();
    controlsHidden_ = app->isStatusBarHidden();
    // Hidden for as long as the browser is up; dismissPrepareAnimated shows it again.
    app->setStatusBarHidden(true, false);

    view()->setBackgroundColor(ui::Color::black());
    view()->addSubview(mainCollectionView());
    if (!isOverlay()) {
        view()->addSubview(dismissBtn());
        if (photoType == 1) view()->addSubview(saveButton());
    }
    // True puts the caption bar on the view.
    if (isHiddenBar) view()->addSubview(photoBottomContentView());
    handleRotationAanim(false);
}

void PhotoBrowserCollectionVC::viewWillAppear(bool) {
    handleRotationAanim(false);
    if (!isOverlay()) {
        // Paired with viewWillDisappear, which brings the navigation bar back under the same
        // condition.
        if (auto nav = navigationController()) nav->setNavigationBarHidden(true, false);
    }
    updateBottomContentValue(showIndex);
}

void PhotoBrowserCollectionVC::viewDidAppear(bool) {
    const bool animated = !isOverlay();
    if (photoType == 0) {
        scrollToShowIndex(animated);
        return;
    }
    // With any photoType other than 0 the move to the starting photo waits for kRemoteScrollDelay.
    platform::performAfterDelay(kRemoteScrollDelay, whileShown([this, animated] { scrollToShowIndex(animated); }));
}

void PhotoBrowserCollectionVC::viewWillDisappear(bool) {
    if (!isOverlay()) {
        if (auto nav = navigationController()) nav->setNavigationBarHidden(false, false);
    }
}

void PhotoBrowserCollectionVC::scrollToShowIndex(bool animated) {
    // Covers a pager not yet made, an empty photo list and an index outside it; in those cases the
    // position is left alone.
    if (!pager_ || showIndex < 0 || showIndex >= static_cast<int64_t>(dataSources.size())) return;
    // Pending layout is finished first, so that the items have their places when the scroll
    // position is worked out.
    pager_->layoutIfNeeded();
    pager_->scrollToItemAtIndexPath(ui::IndexPath::forItem(showIndex, 0), ui::ScrollPositionLeft, animated);
}

void PhotoBrowserCollectionVC::handleRotationAanim(bool animated) {
    auto layout = flowLayout();
    layout->itemSize = PhotoBrowser_Common::sizeWithExtraWidth(browserScreen().size);
    mainCollectionView()->setCollectionViewLayout(layout, animated);
    // An offset means another page once the item width changes: 800 is page 2 at a width of 400
    // but page 1 at 800. Scrolling by index again restores the starting photo.
    scrollToShowIndex(animated);
}

void PhotoBrowserCollectionVC::updateForNewDataSource(std::vector<std::shared_ptr<PhotoBrowserModel>> models) {
    dataSources = std::move(models);
    // The pager holds the new photos before it scrolls to the one shown.
    mainCollectionView()->reloadData();
    handleRotationAanim(false);
}

void PhotoBrowserCollectionVC::updateBottomContentValue(int64_t index) {
    // An index outside the list leaves the caption as it was.
    if (index < 0 || index >= static_cast<int64_t>(dataSources.size())) return;
    const auto& model = dataSources[static_cast<size_t>(index)];
    auto bar = photoBottomContentView();
    // The total must be stored before the position is set, because setting the position writes the
    // label from both. Index 2 of 5 photos reads "3/5".
    bar->setPhotoToolBarDetailInfo(model->descStr, model->titleStr, static_cast<int64_t>(dataSources.size()));
    bar->setCurrentPhotoIndex(static_cast<uint64_t>(index + 1));
}

long PhotoBrowserCollectionVC::numberOfItemsInSection(ui::CollectionView&, long) {
    return static_cast<long>(dataSources.size());
}

std::shared_ptr<ui::CollectionViewCell> PhotoBrowserCollectionVC::cellForItemAtIndexPath(ui::CollectionView& view,
                                                                                         const ui::IndexPath& ip) {
    // The cast relies on PhotoBrowserItemCell being the type registered under this identifier.
    auto cell = std::static_pointer_cast<PhotoBrowserItemCell>(
        view.dequeueReusableCellWithReuseIdentifier(PhotoBrowserItemCell::kReuseIdentifier, ip));
    auto self = std::static_pointer_cast<PhotoBrowserCollectionVC>(sharedController());
    cell->delegate = std::dynamic_pointer_cast<PhotoBrowserItemCellDelegate>(self);
    cell->isHiddenBar = isHiddenBar;
    cell->showType = showType;
    // Comes last because it starts showing the photo and may report to the delegate, so the
    // delegate and the show type have to be set by then. at() throws if the index lies outside the
    // list.
    cell->setPhotoListModel(dataSources.at(static_cast<size_t>(ip.item())));
    return cell;
}

void PhotoBrowserCollectionVC::scrollViewDidScroll(ui::ScrollView& scrollView) {
    const double width = scrollView.bounds().width();
    // The fraction is cut off: with a width of 400, an offset of 799 is still page 1 and 800 is
    // page 2. A width of 0 is skipped to avoid dividing by it.
    if (width > 0) page_ = static_cast<int64_t>(scrollView.contentOffset().x / width);
}

void PhotoBrowserCollectionVC::scrollViewDidEndDecelerating(ui::ScrollView&) {
    // The caption changes when the pager comes to rest, not for every page passed on the way.
    updateBottomContentValue(page_);
}

void PhotoBrowserCollectionVC::showPhotoBrowserView() {
    auto window = ui::Window::keyWindow();
    // Without a key window there is nothing to lay the browser over, and the call has no effect.
    if (!window) return;
    // The pager holds the photos before the view's layout pass fills its pages.
    mainCollectionView()->reloadData();
    window->addSubview(view());
    if (auto root = window->rootViewController()) root->addChildViewController(sharedController());
    // Runs once the view is in the window, because the starting rectangle is converted from the
    // source view's coordinates to this view's.
    zoomInWithAnim();
}

void PhotoBrowserCollectionVC::zoomInWithAnim() {
    // Returns before any alpha is changed, so with an index outside the list the browser stays
    // visible, just without the flight.
    if (showIndex < 0 || showIndex >= static_cast<int64_t>(dataSources.size())) return;
    const auto& model = dataSources[static_cast<size_t>(showIndex)];
    auto root = view();
    ui::Rect from;
    // Without a source view the rectangle stays empty, and the picture grows from the top left
    // corner.
    if (const auto& source = model->sourceView()) from = source->convertRect(source->bounds(), root.get());
    auto flying = ui::View::make<ui::ImageView>(from);
    flying->setContentMode(ui::ContentMode::ScaleAspectFill);
    flying->setClipsToBounds(true);
    root->addSubview(flying);
    root->setAlpha(0);
    // The pager is hidden while the flying copy stands in for its page; handleShowAnim reveals it
    // at the end.
    mainCollectionView()->setAlpha(0);

    std::shared_ptr<ui::Image> image;
    ui::Size target;
    if (photoType == 0) {
        image = model->localImg;
    } else if (auto full = platform::ImageCache::sharedImageCache()->imageFromDiskCacheForKey(model->hostHDImgURL)) {
        image = full;
    } else if (model->hostThumbnailImg) {
        image = model->hostThumbnailImg;
        target = {kThumbnailSide, kThumbnailSide};
    } else {
        image = PhotoBrowser_Common::imageWithColor(ui::Color::black(), {kThumbnailSide, kThumbnailSide});
        target = {kThumbnailSide, kThumbnailSide};
    }
    flying->setImage(image);
    handleShowAnim(flying, target);
}

void PhotoBrowserCollectionVC::handleShowAnim(const std::shared_ptr<ui::ImageView>& flying, ui::Size thumbNailSize) {
    auto root = view();
    ui::Size target = thumbNailSize;
    // Zero in both directions asks for the fitted size: an 800 x 1200 picture in a 400 x 800 view
    // ends up 400 x 600. Without a picture the target stays empty.
    if (target.width == 0 && target.height == 0) {
        auto image = flying->image();
        target =
            image ? PhotoBrowser_Common::decisionShowSizeWithImgSize(image->size(), root->bounds().size) : ui::Size{};
    }
    ui::AnimationOptions options;
    options.curve = ui::AnimationCurve::EaseOut;
    const ui::Point middle = root->bounds().center();
    auto pager = mainCollectionView();
    ui::View::animateWithSpring(
        kZoomInDuration, platform::Duration(0), 0.6, 20, options,
        [&] {
            flying->setBounds({0, 0, target.width, target.height});
            flying->setCenter(middle);
            root->setAlpha(1);
        },
        [flying, pager](bool) {
            // The copy leaves and the pager appears in the same step, so the real page takes over
            // where the copy landed. Both are held by the callback until then.
            flying->removeFromSuperview();
            pager->setAlpha(1);
        });
}

void PhotoBrowserCollectionVC::photoViewSingleTap(PhotoBrowserItemCell&) {
    if (!isOverlay()) {
        // One flag drives all the controls, so those that exist appear and vanish together. The
        // ones never made are skipped.
        controlsHidden_ = !controlsHidden_;
        if (caption_) caption_->setHidden(controlsHidden_);
        if (dismissBtn_) dismissBtn_->setHidden(controlsHidden_);
        if (saveButton_) saveButton_->setHidden(controlsHidden_);
        return;
    }
    // With the black gone, whatever lies under the overlay shows through while the page shrinks
    // its picture back to the source.
    view()->setBackgroundColor(ui::Color::clear());
}

void PhotoBrowserCollectionVC::photoViewDidEndZoom(PhotoBrowserItemCell&) {
    // Closing waits for the page's zoom to end; removing the view earlier would cut the flight
    // short.
    dismissPrepareAnimated(true);
}

void PhotoBrowserCollectionVC::dismissPrepare() {
    dismissPrepareAnimated(true);
}

void PhotoBrowserCollectionVC::dismissPrepareAnimated(bool animated) {
    // Popping the controller or removing it from its parent may release the last other reference.
    // This handle keeps the object alive until the method returns.
    auto keep = sharedController();
    ui::Application::shared()->setStatusBarHidden(false, false);
    switch (showType) {
        case Pushed:
            if (auto nav = navigationController()) nav->popViewController(animated);
            break;
        case PresentedInNavigation:
            if (auto nav = navigationController()) nav->dismissViewController(animated);
            break;
        case Overlay:
        case OverlayAlike:
            // Undoes showPhotoBrowserView, which added the view to the window and the controller
            // to the root controller.
            view()->removeFromSuperview();
            removeFromParentViewController();
            break;
        default:
            break;
    }
}

void PhotoBrowserCollectionVC::saveImage() {
    std::shared_ptr<ui::Image> picture;
    if (pager_) {
        // The page on screen comes first, since a downloaded picture is held by its image view and
        // not by the model. While a download is still running, this is the thumbnail.
        if (auto cell = std::dynamic_pointer_cast<PhotoBrowserItemCell>(
                pager_->cellForItemAtIndexPath(ui::IndexPath::forItem(page_, 0)))) {
            picture = cell->photoImageView()->image();
        }
    }
    // Without a page or a picture on it, the model's local picture is used. A remote photo
    // normally has none and ends in the failure text below.
    if (!picture && page_ >= 0 && page_ < static_cast<int64_t>(dataSources.size())) {
        picture = dataSources[static_cast<size_t>(page_)]->localImg;
    }
    if (!picture) {
        showProgressHudWithText(kSaveFailedText);
        return;
    }
    platform::PhotoLibrary::sharedPhotoLibrary()->saveImage(
        picture, whileShown([this](const std::optional<std::string>& error) {
            // The message depends on whether an error string is present, not on what it says.
            showProgressHudWithText(error ? kSaveFailedText : kSavedText);
        }));
}

}  // namespace quv
