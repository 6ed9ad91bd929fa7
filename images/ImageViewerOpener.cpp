/*
 * Keeps one replaceable opener for full-screen image viewing, so callers of shared() need not know
 * which viewer appears.
 */
#include "images/ImageViewerOpener.h"

#include "images/BaseImageViewer.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/ui/ImageView.h"

namespace quv {

namespace {

// A new zooming viewer over the views, without delegate or top bar.
class ZoomingImageViewerOpener : public ImageViewerOpener {
public:
    void showWithImageViews(const ImageViews& views,
                            const std::shared_ptr<platform::ui::ImageView>& selectedView) override {
        // The local pointer ends with this call, so the viewer stays alive only through whatever
        // holds it once shown.
        auto viewer = platform::ui::View::make<BaseImageViewer>();
        viewer->showWithImageViews({views.begin(), views.end()}, selectedView);
    }
};

platform::InstalledSlot<ImageViewerOpener>& installedOpener() {
    // Being a function static, the slot is made on first use, and shared() and install() reach the
    // same one.
    static platform::InstalledSlot<ImageViewerOpener> slot([] { return std::make_shared<ZoomingImageViewerOpener>(); });
    return slot;
}

}  // namespace

std::shared_ptr<ImageViewerOpener> ImageViewerOpener::shared() {
    return installedOpener().get();
}

void ImageViewerOpener::install(std::shared_ptr<ImageViewerOpener> opener) {
    installedOpener().install(std::move(opener));
}

}  // namespace quv
