#include "platform/devices/ImageDownloader.h"

#include <curl/curl.h>

#include <algorithm>
#include <optional>

#include "platform/foundation/CurlPolicy.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/FrameGate.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/foundation/Text.h"
#include "platform/ui/Image.h"

namespace platform {

namespace {

constexpr size_t kMaxPictureBytes = 32u << 20;

struct Caller {
    std::shared_ptr<ImageLoad> load;
    ImageProgressBlock progress;
    ImageCompletedBlock completed;
};

// Runs on the main thread: at once when already there, else through the main queue.
void onMain(std::function<void()> block) {
    if (RunLoop::isMainThread()) {
        block();
    } else {
        dispatch::main().async(std::move(block));
    }
}

void answer(const std::shared_ptr<ImageLoad>& load, ImageCompletedBlock completed, std::shared_ptr<ui::Image> image,
            std::string error, ImageCacheType type, std::string url) {
    if (!completed) return;
    onMain([=] {
        if (!load->isCancelled()) completed(image, error, type, url);
    });
}

}  // namespace

// One transfer. Its operation's blocks hold it while the operation is
// queued or running; it knows its operation only weakly (for cancelling),
// so the two go together once the queue lets the operation go.
struct ImageDownloader::Task {
    std::string url;
    HttpHeaders headers;
    bool cached = false;
    std::vector<Caller> callers;  // guarded by the downloader's mutex
    std::atomic<bool> abort{false};
    std::weak_ptr<dispatch::Operation> operation;
    int64_t reported = -1;
    std::string body;
    ImageDownloader* owner = nullptr;
    // Started by the main thread while it built a frame: goes out once drawn.
    std::optional<uint64_t> frameTicket;
};

bool isWebAddress(const std::string& url) {
    const std::string lower = text::toLower(url.substr(0, 8));
    return lower.starts_with("http://") || lower.starts_with("https://");
}

std::shared_ptr<ImageDownloader> ImageDownloader::sharedDownloader() {
    static SharedSlot<ImageDownloader> slot;
    return slot.get();
}

ImageDownloader::ImageDownloader(std::shared_ptr<ImageCache> cache, int maxConcurrent)
    : cache_(std::move(cache)), queue_(std::make_unique<dispatch::OperationQueue>(maxConcurrent, "ImageDownloader")) {}

ImageDownloader::~ImageDownloader() {
    cancelAll();
    queue_.reset();
}

std::shared_ptr<ImageLoad> ImageDownloader::downloadImage(const std::string& url, unsigned options,
                                                          ImageProgressBlock progress, ImageCompletedBlock completed) {
    return start(url, {}, true, options, std::move(progress), std::move(completed));
}

std::shared_ptr<ImageLoad> ImageDownloader::downloadImageWithURL(
    const std::string& url, std::function<void(std::shared_ptr<ui::Image> image)> completion) {
    return downloadImage(
        url, 0, {},
        [completion](std::shared_ptr<ui::Image> image, const std::string&, ImageCacheType, const std::string&) {
            if (completion) completion(image);
        });
}

std::shared_ptr<ImageLoad> ImageDownloader::fetchImage(const std::string& url, const HttpHeaders& headers,
                                                       ImageCompletedBlock completed) {
    return start(url, headers, false, 0, {}, std::move(completed));
}

std::shared_ptr<ImageLoad> ImageDownloader::start(const std::string& url, const HttpHeaders& headers, bool cached,
                                                  unsigned options, ImageProgressBlock progress,
                                                  ImageCompletedBlock completed) {
    auto load = std::make_shared<ImageLoad>();
    if (url.empty()) {
        answer(load, completed, nullptr, "no picture address", ImageCacheType::None, url);
        return load;
    }
    if (!isWebAddress(url)) {
        answer(load, completed, nullptr, "not a web address", ImageCacheType::None, url);
        return load;
    }
    const std::string key = cacheKeyForURL(url);
    if (cached && !(options & ImageRefreshCached)) {
        if (auto image = cache_->imageFromMemoryCacheForKey(key)) {
            answer(load, completed, image, {}, ImageCacheType::Memory, url);
            return load;
        }
        if (auto image = cache_->imageFromDiskCacheForKey(key)) {
            answer(load, completed, image, {}, ImageCacheType::Disk, url);
            return load;
        }
    }
    bool failedBefore = false;
    std::shared_ptr<ui::Image> endedMeanwhile;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        failedBefore = cached && !(options & ImageRetryFailed) && failedURLs_.count(url) > 0;
        if (!failedBefore && cached) {
            auto it = shared_.find(url);
            if (it != shared_.end() && !it->second->abort) {
                it->second->callers.push_back({load, std::move(progress), std::move(completed)});
                return load;
            }
            // A transfer of the address that ended since the look above put
            // its picture into memory before it left the books.
            if (!(options & ImageRefreshCached)) endedMeanwhile = cache_->imageFromMemoryCacheForKey(key);
        }
        if (!failedBefore && !endedMeanwhile) {
            auto task = std::make_shared<Task>();
            task->url = url;
            task->headers = headers;
            task->cached = cached;
            task->owner = this;
            task->frameTicket = frames::ticketForWork();
            task->callers.push_back({load, std::move(progress), std::move(completed)});
            if (cached) shared_[url] = task;
            tasks_.insert(task);
            auto operation = std::make_shared<dispatch::Operation>([this, task] { run(task); }, url);
            // Also after a cancel before the start: the load leaves the books.
            operation->completionBlock = [this, task] { finish(task); };
            task->operation = operation;
            queue_->add(operation);
            return load;
        }
    }
    if (endedMeanwhile) {
        answer(load, completed, endedMeanwhile, {}, ImageCacheType::Memory, url);
    } else {
        answer(load, completed, nullptr, "the address failed before", ImageCacheType::None, url);
    }
    return load;
}

bool ImageDownloader::wanted(Task& task) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (task.abort) return false;
    const bool someone =
        std::any_of(task.callers.begin(), task.callers.end(), [](const Caller& c) { return !c.load->isCancelled(); });
    if (!someone) task.abort = true;
    return someone;
}

void ImageDownloader::finish(const std::shared_ptr<Task>& task) {
    std::lock_guard<std::mutex> lock(mutex_);
    forget(task);
}

void ImageDownloader::forget(const std::shared_ptr<Task>& task) {
    if (auto it = shared_.find(task->url); it != shared_.end() && it->second == task) shared_.erase(it);
    tasks_.erase(task);
}

namespace {

size_t onWrite(char* data, size_t size, size_t count, void* user) {
    auto* task = static_cast<ImageDownloader::Task*>(user);
    const size_t bytes = size * count;
    if (task->body.size() + bytes > kMaxPictureBytes) return 0;  // stops the transfer
    task->body.append(data, bytes);
    return bytes;
}

}  // namespace

void ImageDownloader::run(const std::shared_ptr<Task>& task) {
    if (task->frameTicket) frames::waitForFrame(*task->frameTicket);
    if (!wanted(*task)) {
        finish(task);
        return;
    }
    struct Progress {
        static int call(void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
            auto* t = static_cast<Task*>(user);
            if (!t->owner->wanted(*t)) return 1;  // nobody waits any more: stop
            if (now == t->reported) return 0;
            t->reported = now;
            std::vector<Caller> callers;
            {
                std::lock_guard<std::mutex> lock(t->owner->mutex_);
                callers = t->callers;
            }
            const int64_t expected = total > 0 ? int64_t(total) : -1;
            for (const Caller& c : callers) {
                if (!c.progress) continue;
                dispatch::main().async([c, now, expected] {
                    if (!c.load->isCancelled()) c.progress(int64_t(now), expected);
                });
            }
            return 0;
        }
    };
    const std::chrono::seconds timeout(timeoutSeconds_.load());
    CURLcode rc = CURLE_FAILED_INIT;
    long status = 0;
    if (CURL* curl = curlpolicy::newEasyHandle(
            task->url, {.connectTimeout = timeout, .idleTimeout = timeout, .followRedirects = true})) {
        curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &onWrite);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, task.get());
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &Progress::call);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, task.get());
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        curl_slist* headerList = nullptr;
        for (const auto& [name, value] : task->headers)
            headerList = curl_slist_append(headerList, (name + ": " + value).c_str());
        if (headerList) curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headerList);
        rc = curl_easy_perform(curl);
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        curl_easy_cleanup(curl);
        curl_slist_free_all(headerList);
    }

    std::shared_ptr<ui::Image> image;
    std::string error;
    bool serverFault = false;
    if (rc != CURLE_OK) {
        error = curl_easy_strerror(rc);
    } else if (status < 200 || status >= 300) {
        error = "the server answered " + std::to_string(status);
        serverFault = true;
    } else if (!(image = ui::Image::fromData(task->body, ImageCache::scaleForKey(task->url)))) {
        error = "the data is no picture";
        serverFault = true;
    }
    // The picture goes into the cache before the callers are taken, and the
    // transfer leaves the books in the same lock as it takes them: a caller
    // either joins in time to be answered or finds the picture in memory,
    // and none joins a transfer that has already answered.
    if (image && task->cached) cache_->storeImage(image, task->body, cacheKeyForURL(task->url), true);
    std::string().swap(task->body);  // the bytes go now, with their allocation
    std::vector<Caller> callers;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (task->cached) {
            if (image) failedURLs_.erase(task->url);
            if (serverFault) failedURLs_.insert(task->url);
        }
        callers = task->callers;
        forget(task);
    }
    if (task->abort) return;
    const std::string url = task->url;
    dispatch::main().async([callers, image, error, url] {
        for (const Caller& c : callers) {
            if (c.completed && !c.load->isCancelled()) c.completed(image, error, ImageCacheType::None, url);
        }
    });
}

bool ImageDownloader::cachedImageExistsForURL(const std::string& url) const {
    const std::string key = cacheKeyForURL(url);
    return cache_->imageFromMemoryCacheForKey(key) != nullptr || cache_->diskImageExistsWithKey(key);
}

bool ImageDownloader::diskImageExistsForURL(const std::string& url) const {
    return cache_->diskImageExistsWithKey(cacheKeyForURL(url));
}

bool ImageDownloader::isFailedURL(const std::string& url) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return failedURLs_.count(url) > 0;
}

void ImageDownloader::cancelAll() {
    std::vector<std::shared_ptr<dispatch::Operation>> operations;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (const auto& task : tasks_) {
            task->abort = true;
            for (const Caller& c : task->callers) c.load->cancel();
            if (auto operation = task->operation.lock()) operations.push_back(std::move(operation));
        }
        shared_.clear();
    }
    for (const auto& op : operations) op->cancel();
}

std::vector<std::weak_ptr<const void>> ImageDownloader::transferReferences() const {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<std::weak_ptr<const void>> references;
    for (const auto& task : tasks_) {
        references.emplace_back(task);
        if (auto operation = task->operation.lock()) references.emplace_back(operation);
    }
    return references;
}

bool ImageDownloader::isRunning() const {
    return runningCount() > 0;
}

size_t ImageDownloader::runningCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return tasks_.size();
}

}  // namespace platform
