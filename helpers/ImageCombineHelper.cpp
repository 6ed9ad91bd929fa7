/*
 * Downloads a list of pictures and combines them into one 200 by 200 picture, a grid of two by two
 * cells. Each address gets its own low-priority job, and the download callbacks share one counted
 * record. The callback that brings the count to zero draws the result and calls completion.
 */
#include "helpers/ImageCombineHelper.h"

#include <mutex>

#include "platform/devices/ImageDownloader.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/ui/Image.h"

namespace quv {

std::shared_ptr<ImageCombineHelper> ImageCombineHelper::shareInstance() {
    static platform::SharedSlot<ImageCombineHelper> slot;
    return slot.get();
}

ImageCombineHelper::ImagePtr ImageCombineHelper::drawImageWithImageArray(const std::vector<ImagePtr>& images) {
    if (images.empty()) return nullptr;
    if (images.size() == 1) return images.front();
    return platform::ui::Image::drawn({200, 200}, 1, [&](cairo_t* cr) {
        for (size_t i = 0; i < images.size(); ++i) {
            if (!images[i]) continue;
            // Index 3 lands at (100, 100); index 4 would start at y 200 and ends the loop. A null
            // picture leaves its cell empty, as positions follow the index.
            double x = (i % 2) * 100.0, y = static_cast<double>(i / 2) * 100.0;
            if (y >= 200) break;  // outside the canvas
            images[i]->draw(cr, {x, y, 100, 100});
        }
    });
}

void ImageCombineHelper::drawImageWithURLArray(const std::vector<std::string>& urls,
                                               std::function<void(ImagePtr)> completion) {
    if (urls.empty()) {
        if (completion) platform::dispatch::main().async([completion] { completion(nullptr); });
        return;
    }
    struct Collected {
        std::mutex mutex;
        std::vector<ImagePtr> images;
        size_t remaining;
    };
    // Shared ownership keeps the record alive for callbacks that run after this method returns.
    auto collected = std::make_shared<Collected>();
    // Set in full before the first job starts, so an early callback cannot reach zero too soon.
    collected->remaining = urls.size();
    for (const std::string& url : urls) {
        platform::dispatch::global(platform::dispatch::Priority::Low).async([url, collected, completion] {
            platform::ImageDownloader::sharedDownloader()->downloadImage(
                url, 0, nullptr,
                [collected, completion](ImagePtr image, const std::string&, platform::ImageCacheType,
                                        const std::string&) {
                    bool last;
                    std::vector<ImagePtr> images;
                    {
                        std::lock_guard<std::mutex> lock(collected->mutex);
                        // A failed download still counts down. If all fail, the empty list makes
                        // the result nullptr; if one succeeds, that picture is passed on
                        // unchanged.
                        if (image) collected->images.push_back(image);
                        last = --collected->remaining == 0;
                        // Copied under the lock, so drawing and completion run without holding it.
                        if (last) images = collected->images;
                    }
                    if (last && completion) completion(drawImageWithImageArray(images));
                });
        });
    }
}

}  // namespace quv
