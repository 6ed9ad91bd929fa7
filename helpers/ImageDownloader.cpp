/*
 * Answers a picture request from the image cache when it can, and otherwise runs a GET and stores
 * the decoded picture before delivering it. Cache hits, empty URLs, failures and fresh downloads
 * all leave through the one deliver step, so the completion is always queued and never called
 * directly from here.
 */
#include "helpers/ImageDownloader.h"

#include "data/HttpTransport.h"
#include "helpers/ImageCache.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/ui/Image.h"

namespace quv {

std::shared_ptr<ImageDownloader> ImageDownloader::sharedDownloader() {
    static platform::SharedSlot<ImageDownloader> slot;
    return slot.get();
}

void ImageDownloader::downloadImageWithURL(const std::string& url, Completion completion) {
    auto deliver = [completion](std::shared_ptr<platform::ui::Image> image) {
        if (!completion) return;
        platform::dispatch::main().async([completion, image] { completion(image); });
    };
    auto cache = ImageCache::sharedImageCache();
    if (url.empty()) return deliver(nullptr);
    if (auto cached = cache->imageFromDiskCacheForKey(url)) return deliver(cached);
    HttpRequestSettings settings;
    settings.method = "GET";
    settings.url = url;
    HttpTransport::shared()->start(settings, [cache, url, deliver](const HttpResponse& response) {
        std::shared_ptr<platform::ui::Image> image;
        // A 2xx reply may still carry bytes that do not decode. The image then stays null, nothing
        // is stored, and a later request for the URL goes to the network again.
        if (response.ok() && response.status >= 200 && response.status < 300) {
            image = platform::ui::Image::fromData(response.body);
        }
        if (image) cache->storeImage(image, url);
        deliver(image);
    });
}

}  // namespace quv
