#pragma once
// The collection photo browser: a full-screen pager over photos that are
// pictures in memory or remote full-size pictures (with an optional
// thumbnail shown while the full-size one downloads, behind a progress
// ring). Each page zooms by pinching and by double taps; a caption bar shows
// the current photo's title, description and "index/count".
//
// Shown as an overlay over the key window (show types 2 and 3), the tapped
// thumbnail grows into the photo and a single tap flies the photo back into
// its thumbnail and closes the browser. Pushed (0) or inside a presented
// navigation controller (1), the navigation bar is hidden, a close button
// (and with photo type 1 a save button) sits at the top, and a single tap
// hides or shows the controls. The status bar is hidden while it is shown.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "helpers/BaseHelperPrompts.h"
#include "images/PhotoBrowserBars.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ViewController.h"

namespace platform {
class ImageLoad;
}
namespace platform::ui {
class Button;
class TapGestureRecognizer;
}  // namespace platform::ui

namespace quv {

// One photo of the browser.
class PhotoBrowserModel {
public:
    using ImagePtr = std::shared_ptr<platform::ui::Image>;
    using ImageViewPtr = std::shared_ptr<platform::ui::ImageView>;

    bool isLocal = false;
    ImagePtr localImg;
    // Also the picture's key in the picture cache.
    std::string hostHDImgURL;
    ImagePtr hostThumbnailImg;
    std::string titleStr;
    std::string descStr;

    static std::shared_ptr<PhotoBrowserModel> localImgWith(ImagePtr image, std::string title, std::string desc,
                                                           const std::shared_ptr<platform::ui::View>& sourceView);
    static std::shared_ptr<PhotoBrowserModel> hostHDImgURLWith(std::string url, ImagePtr thumbnail, std::string title,
                                                               std::string desc,
                                                               const std::shared_ptr<platform::ui::View>& sourceView);

    // The thumbnail on the calling screen the photo zooms out of and back
    // into. Only an image view is taken; anything else keeps the previous one.
    const ImageViewPtr& sourceView() const { return sourceView_; }
    void setSourceView(const std::shared_ptr<platform::ui::View>& view);
    // The source view's picture when it was set (put back after the zoom-out).
    const ImagePtr& placeholder() const { return placeholder_; }
    // A snapshot of the source view, taken when it clips to its bounds.
    const ImagePtr& capture() const { return capture_; }
    // The view drawn opaque, its bounds' size at the screen's scale.
    static ImagePtr capture(platform::ui::View& view);

    // The image views among the views, each no longer taking touches.
    static std::vector<ImageViewPtr> setImageViewsFromArray(
        const std::vector<std::shared_ptr<platform::ui::View>>& views);
    // Takes the image views as above and shows nothing.
    static void showWithImageViews(const std::vector<std::shared_ptr<platform::ui::View>>& views,
                                   const std::shared_ptr<platform::ui::View>& selectedView);

private:
    ImageViewPtr sourceView_;
    ImagePtr placeholder_;
    ImagePtr capture_;
};

struct PhotoBrowser_Common {
    using Size = platform::ui::Size;
    static Size sizeWithExtraWidth(Size size);
    static Size sizeMinusExtraWidth(Size size);
    static Size ratioSizeWithImageSize(Size size, double ratio);
    // Scaled down to fit the content; a picture that fits keeps its own size.
    static Size decisionShowSizeWithImgSize(Size imageSize, Size contentSize);
    static std::shared_ptr<platform::ui::Image> imageWithColor(const platform::ui::Color& color, Size size);
};

// Pages of the screen's size, side by side without gaps.
class PhotoBrowserLayout : public platform::ui::CollectionViewFlowLayout {
public:
    PhotoBrowserLayout();
};

class PhotoBrowserItemCell;

class PhotoBrowserItemCellDelegate {
public:
    virtual ~PhotoBrowserItemCellDelegate() = default;
    virtual void photoViewShowSimImage() {}
    virtual void photoViewSingleTap(PhotoBrowserItemCell&) {}
    virtual void photoViewDidEndZoom(PhotoBrowserItemCell&) {}
    virtual void photoViewImageFinishLoad(PhotoBrowserItemCell&) {}
};

class PhotoBrowserItemCell : public platform::ui::CollectionViewCell, public platform::ui::ScrollViewDelegate {
public:
    static constexpr const char* kReuseIdentifier = "PhotoBrowserItemCell";
    static constexpr platform::Duration kHideDelay{200};
    static constexpr platform::Duration kCaptureDelay{150};
    static constexpr platform::Duration kZoomOutDuration{250};
    static constexpr double kMaximumZoom = 2.0;
    static constexpr double kSmallPictureZoom = 0.8;
    static constexpr double kDoubleTapSide = 50;

    // A page of the screen's size.
    static std::shared_ptr<PhotoBrowserItemCell> create();
    explicit PhotoBrowserItemCell(const platform::ui::Rect& frame);
    ~PhotoBrowserItemCell() override;

    std::weak_ptr<PhotoBrowserItemCellDelegate> delegate;
    int64_t showType = 2;
    bool isHiddenBar = true;

    const std::shared_ptr<PhotoBrowserModel>& photoListModel() const { return model_; }
    // Shows the photo at once.
    void setPhotoListModel(std::shared_ptr<PhotoBrowserModel> model);
    const std::shared_ptr<platform::ui::ScrollView>& scrolllView() const { return scrollView_; }
    const std::shared_ptr<platform::ui::ImageView>& photoImageView() const { return imageView_; }
    const std::shared_ptr<PhotoLoadingView>& loadingView() const { return loadingView_; }
    bool doubleTap() const { return doubleTap_; }

    void showImage();
    void photoDidFinishLoadWithImage(std::shared_ptr<platform::ui::Image> image);
    void imageIsLoadedUpdateFrame();
    void handleSingleTap();
    void handleDoubleTap(platform::ui::Point pointInCell);
    void hide();
    void reset();

    std::shared_ptr<platform::ui::View> viewForZoomingInScrollView(platform::ui::ScrollView&) override;
    void scrollViewDidZoom(platform::ui::ScrollView&) override;
    void prepareForReuse() override;

private:
    void setUp();
    void cancelLoad();
    std::shared_ptr<PhotoBrowserItemCellDelegate> liveDelegate() const { return delegate.lock(); }

    std::shared_ptr<PhotoBrowserModel> model_;
    std::shared_ptr<platform::ui::ScrollView> scrollView_;
    std::shared_ptr<platform::ui::ImageView> imageView_;
    std::shared_ptr<PhotoLoadingView> loadingView_;
    std::shared_ptr<platform::ImageLoad> load_;
    platform::DelayedCall pendingHide_;
    bool doubleTap_ = false;
};

class PhotoBrowserCollectionVC : public platform::ui::ViewController,
                                 public ProgressHudOwner,
                                 public platform::ui::CollectionViewDataSource,
                                 public platform::ui::CollectionViewDelegate,
                                 public PhotoBrowserItemCellDelegate,
                                 public PhotoBottomContentViewDelegate,
                                 public PhotoBroswerNavigationDelegate {
public:
    static constexpr const char* kCancelImage = "pic.bundle/cancel";
    static constexpr const char* kSaveImage = "pic.bundle/save";
    static constexpr const char* kSavedText = "已保存到相册";
    static constexpr const char* kSaveFailedText = "保存图片错误";
    static constexpr double kCaptionHeight = 120;
    static constexpr double kThumbnailSide = 120;
    static constexpr platform::Duration kZoomInDuration{500};
    static constexpr platform::Duration kRemoteScrollDelay{100};

    enum ShowType : int64_t { Pushed = 0, PresentedInNavigation = 1, Overlay = 2, OverlayAlike = 3 };

    PhotoBrowserCollectionVC();

    std::vector<std::shared_ptr<PhotoBrowserModel>> dataSources;
    // 0: pictures in memory; any other value: remote pictures (1 adds saving).
    int64_t photoType = 0;
    int64_t showIndex = 0;
    int64_t showType = Overlay;
    // When set, the caption bar is shown.
    bool isHiddenBar = true;
    std::shared_ptr<PhotoBroswerNavigationView> photoBroswerNavigationView;  // not filled here

    std::shared_ptr<platform::ui::CollectionView> mainCollectionView();
    std::shared_ptr<PhotoBrowserLayout> flowLayout();
    std::shared_ptr<PhotoBottomContentView> photoBottomContentView();
    std::shared_ptr<platform::ui::Button> dismissBtn();
    std::shared_ptr<platform::ui::Button> saveButton();
    // The page the pager shows now.
    int64_t page() const { return page_; }
    bool controlsHidden() const { return controlsHidden_; }

    // Over the key window, growing out of the source view.
    void showPhotoBrowserView();
    void updateForNewDataSource(std::vector<std::shared_ptr<PhotoBrowserModel>> models);
    void handleRotationAanim(bool animated);
    void updateBottomContentValue(int64_t index);
    void zoomInWithAnim();
    void handleShowAnim(const std::shared_ptr<platform::ui::ImageView>& view, platform::ui::Size thumbNailSize);
    void dismissPrepare();
    void dismissPrepareAnimated(bool animated);
    // Writes the current page's picture into the photo library.
    void saveImage();

    void photoViewSingleTap(PhotoBrowserItemCell& cell) override;
    void photoViewDidEndZoom(PhotoBrowserItemCell& cell) override;

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    long numberOfItemsInSection(platform::ui::CollectionView&, long section) override;
    std::shared_ptr<platform::ui::CollectionViewCell> cellForItemAtIndexPath(platform::ui::CollectionView&,
                                                                             const platform::ui::IndexPath&) override;
    void scrollViewDidScroll(platform::ui::ScrollView&) override;
    void scrollViewDidEndDecelerating(platform::ui::ScrollView&) override;

private:
    bool isOverlay() const { return showType != Pushed && showType != PresentedInNavigation; }
    void scrollToShowIndex(bool animated);

    std::shared_ptr<platform::ui::CollectionView> pager_;
    std::shared_ptr<PhotoBrowserLayout> layout_;
    std::shared_ptr<PhotoBottomContentView> caption_;
    std::shared_ptr<platform::ui::Button> dismissBtn_, saveButton_;
    bool controlsHidden_ = false;
    int64_t page_ = 0;
};

}  // namespace quv
