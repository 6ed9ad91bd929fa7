#pragma once
// Downloads pictures by web address into the picture cache: a picture found
// in memory or on disk answers without a request; otherwise one GET per
// address is under way at a time (callers asking for the same address join
// it), at most six at once. Only http and https addresses are fetched, also
// across redirects; anything else fails without being read.
//
// An address that failed because of what the server sent (an error status,
// bytes that are no picture) is remembered and fails at once next time,
// unless the caller asks to retry failed addresses. Progress and
// completion blocks run on the main thread; a cancelled load hears nothing.
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/devices/ImageCache.h"

namespace platform {

namespace dispatch {
class OperationQueue;
}
namespace ui {
class Image;
}

enum ImageOptions : unsigned {
    ImageRetryFailed = 1u << 0,   // fetch an address again even if it failed before
    ImageRefreshCached = 1u << 1  // ask the server even when the cache has the picture
};

// Bytes received and expected (-1 when the server did not say).
using ImageProgressBlock = std::function<void(int64_t receivedSize, int64_t expectedSize)>;
// The picture, or null and a description of the failure.
using ImageCompletedBlock = std::function<void(std::shared_ptr<ui::Image> image, const std::string& error,
                                               ImageCacheType cacheType, const std::string& url)>;
using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

// One caller's interest in a load; cancel() makes sure its blocks are not
// called (the transfer stops when nobody else waits for it).
class ImageLoad {
public:
    void cancel() { cancelled_ = true; }
    bool isCancelled() const { return cancelled_; }

private:
    std::atomic<bool> cancelled_{false};
};

class ImageDownloader {
public:
    static std::shared_ptr<ImageDownloader> sharedDownloader();
    explicit ImageDownloader(std::shared_ptr<ImageCache> cache = ImageCache::sharedImageCache(), int maxConcurrent = 6);
    ~ImageDownloader();  // cancels every load and waits for running transfers
    ImageDownloader(const ImageDownloader&) = delete;
    ImageDownloader& operator=(const ImageDownloader&) = delete;

    // The picture of an address, from the cache or downloaded and cached.
    // Called on the main thread, a cached picture answers before this returns.
    std::shared_ptr<ImageLoad> downloadImage(const std::string& url, unsigned options, ImageProgressBlock progress,
                                             ImageCompletedBlock completed);
    // The short form: the picture, or null when it could not be had.
    std::shared_ptr<ImageLoad> downloadImageWithURL(const std::string& url,
                                                    std::function<void(std::shared_ptr<ui::Image> image)> completion);
    // One GET with the given headers, outside the cache (the HTTP client's
    // way of loading a picture).
    std::shared_ptr<ImageLoad> fetchImage(const std::string& url, const HttpHeaders& headers,
                                          ImageCompletedBlock completed);

    static std::string cacheKeyForURL(const std::string& url) { return url; }
    // In memory or, failing that, on disk.
    bool cachedImageExistsForURL(const std::string& url) const;
    bool diskImageExistsForURL(const std::string& url) const;
    bool isFailedURL(const std::string& url) const;

    void cancelAll();
    // Weak references to every transfer queued or under way and to its
    // operation. A transfer keeps nothing once it ended (completed, failed or
    // cancelled): these expire when the queue lets its operation go.
    std::vector<std::weak_ptr<const void>> transferReferences() const;
    // Whether some transfer is queued or under way.
    bool isRunning() const;
    size_t runningCount() const;
    ImageCache& imageCache() const { return *cache_; }
    // Connect and idle time-out of a transfer, in seconds (15 by default).
    void setTimeout(long seconds) { timeoutSeconds_ = seconds; }

    struct Task;

private:
    std::shared_ptr<ImageLoad> start(const std::string& url, const HttpHeaders& headers, bool cached, unsigned options,
                                     ImageProgressBlock progress, ImageCompletedBlock completed);
    void run(const std::shared_ptr<Task>& task);
    bool wanted(Task& task);
    void finish(const std::shared_ptr<Task>& task);
    void forget(const std::shared_ptr<Task>& task);  // with the mutex held: the load leaves the books

    std::shared_ptr<ImageCache> cache_;
    std::atomic<long> timeoutSeconds_{15};
    mutable std::mutex mutex_;
    std::map<std::string, std::shared_ptr<Task>> shared_;  // cached loads by address
    std::set<std::shared_ptr<Task>> tasks_;                // every load under way
    std::set<std::string> failedURLs_;
    std::unique_ptr<dispatch::OperationQueue> queue_;  // last: goes first, waiting for running transfers
};

// Whether a text is an http or https address (any case).
bool isWebAddress(const std::string& url);

}  // namespace platform
