/*
 * Opens the paging photo viewer behind a replaceable interface. Callers get the current opener
 * from shared(), and install() swaps it in the one slot both functions use. The default opener
 * builds a new viewer on each call.
 */
#include "images/PhotoPagerOpener.h"

#include "images/ScrollViewImageViewController.h"
#include "platform/foundation/SharedInstances.h"

namespace quv {

namespace {

// A new paging viewer on the photos at the page, shown at once.
class PagingViewerOpener : public PhotoPagerOpener {
public:
    void showPhotos(std::vector<PhotoItem> photos, int64_t currentPageIndex) override {
        auto viewer = platform::ui::ViewController::make<ScrollViewImageViewController>();
        viewer->setCurrentPageIndex(currentPageIndex);
        viewer->setPhotoDataSource(std::move(photos));
        viewer->show();
    }
};

// The slot is a function-local static, so it is constructed on the first call and works even when
// that call comes from another static's initialiser.
platform::InstalledSlot<PhotoPagerOpener>& installedPagerOpener() {
    static platform::InstalledSlot<PhotoPagerOpener> slot([] { return std::make_shared<PagingViewerOpener>(); });
    return slot;
}

}  // namespace

std::shared_ptr<PhotoPagerOpener> PhotoPagerOpener::shared() {
    return installedPagerOpener().get();
}

void PhotoPagerOpener::install(std::shared_ptr<PhotoPagerOpener> opener) {
    installedPagerOpener().install(std::move(opener));
}

}  // namespace quv
