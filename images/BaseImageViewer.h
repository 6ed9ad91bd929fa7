#pragma once
// The full-screen zooming viewer over image views that are already on
// screen. The caller hands over its image views and the tapped one; the
// viewer lifts the tapped view out of its place onto a dark backdrop
// (0.4 s, the screen behind shrinking to `backgroundScale`), pages sideways
// through all of them, zooms each by pinch, and closes by a tap, by the back
// button of its optional top bar or by dragging the picture up or down
// (released within 100 points it flies back). On closing every view goes
// back to its superview, frame, transform and touch flag. The optional top
// bar shows "page/count" and deletes the current picture.
//
// The viewer loads nothing: it moves the caller's views, so whatever they
// show is what it shows. Callers create it, configure it, show it and keep
// no reference: it lives while it is in the key window. Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"

namespace platform::ui {
class ImageView;
class Label;
class TapGestureRecognizer;
}  // namespace platform::ui

namespace quv {

class BaseImageViewer;

// Every method is optional.
class BaseImageViewerDelegate {
public:
    virtual ~BaseImageViewerDelegate() = default;
    // The viewer starts closing, or a drag of the picture starts (it may be undone).
    virtual void imageViewerWillDismissWithSelectedView(BaseImageViewer&, platform::ui::ImageView*) {}
    // The viewer has left the window; no view when the last picture was deleted.
    virtual void imageViewerDidDismissWithSelectedView(BaseImageViewer&, platform::ui::ImageView*) {}
    // The bar's delete button, before the current view leaves the list.
    virtual void delBtnClicked(BaseImageViewer&, int64_t /*index*/) {}
};

// Where a view was before the viewer took it. The record rides on the view
// itself and goes with it; it holds the superview weakly, so a record never
// keeps a screen alive.
class BaseViewState {
public:
    std::weak_ptr<platform::ui::View> superview;
    platform::ui::Rect frame;
    bool userInteratctionEnabled = false;
    platform::ui::AffineTransform transform;

    // The view's record, made empty on first use.
    static std::shared_ptr<BaseViewState> viewStateForView(platform::ui::View& view);
    // Records the superview, the untransformed frame, the transform and the touch flag.
    void setStateWithView(platform::ui::View& view);
};

// One zoomable page: an inner scroll view, a container that zooms and the
// adopted image view inside it, refitted whenever its image changes.
class BaseZoomingImageView : public platform::ui::View, public platform::ui::ScrollViewDelegate {
public:
    explicit BaseZoomingImageView(const platform::ui::Rect& frame = {});
    ~BaseZoomingImageView() override;

    std::shared_ptr<platform::ui::ScrollView> scrollView() const { return scrollView_; }
    std::shared_ptr<platform::ui::View> containerView() const { return containerView_; }
    std::shared_ptr<platform::ui::ImageView> imageView() const { return imageView_; }

    void setImageView(const std::shared_ptr<platform::ui::ImageView>& imageView);
    std::shared_ptr<platform::ui::Image> image() const;
    // Makes a clipping image view first when there is none.
    void setImage(std::shared_ptr<platform::ui::Image> image);
    // True while the page is zoomed in.
    bool isViewing() const;
    void imageDidChange();
    void resetZoomScale();

    std::shared_ptr<platform::ui::View> viewForZoomingInScrollView(platform::ui::ScrollView&) override;
    void scrollViewDidZoom(platform::ui::ScrollView&) override;

private:
    void hookUp();
    // Zoom back to 1, the container around the image view, the limits anew, centred.
    void fitContainer();
    void centreContainer();
    std::shared_ptr<platform::ui::ScrollView> scrollView_;
    std::shared_ptr<platform::ui::View> containerView_;
    std::shared_ptr<platform::ui::ImageView> imageView_;
    uint64_t observer_ = 0;
};

class BaseImageViewer : public platform::ui::View,
                        public platform::ui::ScrollViewDelegate,
                        public platform::ui::GestureRecognizerDelegate {
public:
    static constexpr platform::Duration kShowDuration{400};
    static constexpr platform::Duration kDismissDuration{300};
    static constexpr double kBarHeight = 64;

    // Takes the main screen's bounds whatever frame is given.
    explicit BaseImageViewer(const platform::ui::Rect& frame = {});

    std::weak_ptr<BaseImageViewerDelegate> delegate;
    double backgroundScale = 0.95;
    bool isShowNavigationBar = false;

    // Keeps the colour for the backdrop; the viewer itself stays transparent.
    void setBackgroundColor(std::optional<platform::ui::Color> color) override;

    // Entries that are not image views are dropped; without any nothing
    // happens. A selected view outside the list selects the first.
    void showWithImageViews(const std::vector<std::shared_ptr<platform::ui::View>>& views,
                            const std::shared_ptr<platform::ui::View>& selectedView);
    void showWithSelectedView(const std::shared_ptr<platform::ui::ImageView>& selectedView);

    int64_t pageIndex() const;
    // None while the page index lies outside the list.
    std::shared_ptr<platform::ui::ImageView> currentView() const;
    const std::vector<std::shared_ptr<platform::ui::ImageView>>& imgViews() const { return imgViews_; }
    std::shared_ptr<platform::ui::ScrollView> scrollView() const { return scrollView_; }
    std::shared_ptr<platform::ui::View> navigationBarView() const { return navigationBarView_; }
    std::shared_ptr<platform::ui::Label> labelIndex() const { return labelIndex_; }
    std::shared_ptr<platform::ui::TapGestureRecognizer> tapGesture() const { return tapGesture_; }

    void prepareToDismiss();
    void dismissWithAnimate();
    void backBtnClicked();
    void tappedScrollView(platform::ui::GestureRecognizer&);
    void CreateNavigationBarView(int64_t pageIndex);
    void delBtnClicked();
    void didPan(platform::ui::GestureRecognizer& recognizer);

    void scrollViewDidEndDecelerating(platform::ui::ScrollView&) override;
    bool gestureRecognizerShouldBegin(platform::ui::GestureRecognizer& recognizer) override;

    // The image view being dragged by any viewer now, if any.
    static std::shared_ptr<platform::ui::ImageView> draggedView();

private:
    void setImageViewsFromArray(const std::vector<std::shared_ptr<platform::ui::View>>& views);
    void putBack(platform::ui::ImageView& view);
    void finishShow(int64_t page);
    void updateLabel(int64_t index);
    std::shared_ptr<BaseImageViewer> self();
    std::shared_ptr<BaseImageViewerDelegate> liveDelegate() const { return delegate.lock(); }

    platform::ui::Color colour_;
    std::shared_ptr<platform::ui::ScrollView> scrollView_;
    std::vector<std::shared_ptr<platform::ui::ImageView>> imgViews_;
    std::shared_ptr<platform::ui::View> navigationBarView_;
    std::shared_ptr<platform::ui::Label> labelIndex_;
    std::shared_ptr<platform::ui::TapGestureRecognizer> tapGesture_;
    std::shared_ptr<platform::ui::TapGestureRecognizer> backdropTap_;
    std::shared_ptr<platform::ui::PanGestureRecognizer> pan_;
    // The recognizers put on the views in the edition that saves by long press.
    std::vector<std::pair<std::weak_ptr<platform::ui::ImageView>, std::shared_ptr<platform::ui::GestureRecognizer>>>
        viewTaps_;
    bool ignoringPan_ = false;
};

}  // namespace quv
