/*
 * Ties at most one remembered load to an image view by keeping it in a named slot of the view.
 * Both ways of loading follow the same order: cancel the remembered load, show the placeholder,
 * start the new load, remember it. The completion blocks hold the view weakly, so a load does not
 * keep its view alive.
 */
#include "platform/devices/ImageViewLoading.h"

#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"

namespace platform::webimage {

namespace {

constexpr const char* kLoadSlot = "platform.webimage.load";

void remember(ui::ImageView& view, const std::shared_ptr<ImageLoad>& load) {
    view.setSlot(kLoadSlot, load);
}

}  // namespace

void cancelCurrentImageLoad(ui::ImageView& view) {
    if (auto* load = view.slotAs<std::shared_ptr<ImageLoad>>(kLoadSlot)) {
        if (*load) (*load)->cancel();
        view.removeSlot(kLoadSlot);
    }
}

void setImageWithURL(const std::shared_ptr<ui::ImageView>& view, const std::optional<std::string>& url,
                     std::shared_ptr<ui::Image> placeholder, unsigned options, ImageCompletedBlock completed) {
    if (!view) return;
    // Cancelled before the placeholder is set, so an earlier picture cannot replace it later.
    cancelCurrentImageLoad(*view);
    view->setImage(placeholder);
    std::weak_ptr<ui::ImageView> weakView = view;
    // A missing address goes on as an empty one, so both fail in the downloader and need no
    // separate path here.
    auto load = ImageDownloader::sharedDownloader()->downloadImage(
        url.value_or(std::string()), options, {},
        [weakView, completed](std::shared_ptr<ui::Image> image, const std::string& error, ImageCacheType type,
                              const std::string& address) {
            auto strong = weakView.lock();
            // With the view gone, `completed` is not called either.
            if (!strong) return;
            if (image) strong->setImage(image);
            // Emptied before the caller's block runs: if that block starts another load into this
            // view, the new load's slot is left alone.
            strong->removeSlot(kLoadSlot);
            if (completed) completed(image, error, type, address);
        });
    remember(*view, load);
}

void setImageWithURLRequest(const std::shared_ptr<ui::ImageView>& view, const std::string& url,
                            const HttpHeaders& headers, std::shared_ptr<ui::Image> placeholder,
                            ImageSuccessBlock success, ImageFailureBlock failure) {
    if (!view) return;
    cancelCurrentImageLoad(*view);
    view->setImage(placeholder);
    std::weak_ptr<ui::ImageView> weakView = view;
    auto load = ImageDownloader::sharedDownloader()->fetchImage(
        url, headers,
        [weakView, success, failure](std::shared_ptr<ui::Image> image, const std::string& error, ImageCacheType,
                                     const std::string&) {
            auto strong = weakView.lock();
            // Unlike setImageWithURL, this goes on without the view: the success and failure
            // blocks still run, and only the default showing needs it.
            if (strong) strong->removeSlot(kLoadSlot);
            if (image) {
                if (success) {
                    success(image);
                } else if (strong) {
                    strong->setImage(image);
                }
            } else if (failure) {
                failure(error);
            }
        });
    remember(*view, load);
}

}  // namespace platform::webimage
