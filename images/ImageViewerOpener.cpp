#include "images/ImageViewerOpener.h"

#include <string>

#include "platform/foundation/Console.h"
#include "platform/foundation/SharedInstances.h"

namespace quv {

namespace {

class ConsoleImageViewerOpener : public ImageViewerOpener {
public:
    void showWithImageViews(const ImageViews& views, const std::shared_ptr<platform::ui::ImageView>&) override {
        platform::console::log("full-screen viewer not installed: " + std::to_string(views.size()) + " pictures");
    }
};

platform::InstalledSlot<ImageViewerOpener>& installedOpener() {
    static platform::InstalledSlot<ImageViewerOpener> slot(
        [] { return std::make_shared<ConsoleImageViewerOpener>(); });
    return slot;
}

}  // namespace

std::shared_ptr<ImageViewerOpener> ImageViewerOpener::shared() { return installedOpener().get(); }

void ImageViewerOpener::install(std::shared_ptr<ImageViewerOpener> opener) {
    installedOpener().install(std::move(opener));
}

}  // namespace quv
