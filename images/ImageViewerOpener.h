#pragma once
// How views open the full-screen zooming viewer over image views that are
// on the screen: the views to page through and the one to start at. By
// default a new zooming viewer (BaseImageViewer) opens; tests may install a
// recording opener.
#include <memory>
#include <vector>

namespace platform::ui {
class ImageView;
}

namespace quv {

class ImageViewerOpener {
public:
    using ImageViews = std::vector<std::shared_ptr<platform::ui::ImageView>>;
    virtual ~ImageViewerOpener() = default;
    virtual void showWithImageViews(const ImageViews& views,
                                    const std::shared_ptr<platform::ui::ImageView>& selectedView) = 0;

    // The installed opener (the zooming viewer's when none is).
    static std::shared_ptr<ImageViewerOpener> shared();
    static void install(std::shared_ptr<ImageViewerOpener> opener);
};

}  // namespace quv
