/*
 * Keeps pictures in two layers under one text key: a memory cache and one PNG file per key in
 * folder_. Lookups that may use the disk try memory first and put what they load there, so a
 * repeated read can skip the file. Stores and removals change memory before disk, and disk errors
 * are not reported to the caller.
 */
#include "helpers/ImageCache.h"

#include <system_error>

#include "platform/foundation/Digest.h"
#include "platform/foundation/MemoryCache.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/ui/Image.h"

namespace fs = std::filesystem;
using platform::ui::Image;

namespace quv {

std::shared_ptr<ImageCache> ImageCache::sharedImageCache() {
    static platform::SharedSlot<ImageCache> slot;
    return slot.get();
}

ImageCache::ImageCache(fs::path folder)
    : folder_(std::move(folder)), memory_(std::make_unique<platform::MemoryCache>()) {}

ImageCache::ImageCache() : ImageCache(platform::sandbox::caches() / "ImageCache") {}

ImageCache::~ImageCache() = default;

fs::path ImageCache::defaultCachePathForKey(const std::string& key) const {
    // Hashing turns a key with slashes, such as a URL, into a single file name of fixed length.
    return folder_ / (platform::digest::md5Hex(key, false) + ".png");
}

std::shared_ptr<Image> ImageCache::imageFromMemoryCacheForKey(const std::string& key) {
    if (key.empty()) return nullptr;
    return memory_->get<Image>(key);
}

std::shared_ptr<Image> ImageCache::imageFromDiskCacheForKey(const std::string& key) {
    if (key.empty()) return nullptr;
    if (auto image = memory_->get<Image>(key)) return image;
    auto image = Image::fromFile(defaultCachePathForKey(key));
    // A failed load is not remembered, so the next call tries the file again.
    if (image) memory_->set<Image>(key, image);
    return image;
}

// Looks at the disk only: a picture stored with toDisk false is not found here.
bool ImageCache::diskImageExistsWithKey(const std::string& key) const {
    if (key.empty()) return false;
    std::error_code ec;
    return fs::is_regular_file(defaultCachePathForKey(key), ec);
}

void ImageCache::storeImage(const std::shared_ptr<Image>& image, const std::string& key, bool toDisk) {
    if (!image || key.empty()) return;
    memory_->set<Image>(key, image);
    if (!toDisk) return;
    std::string png = image->pngData();
    if (png.empty()) return;
    std::error_code ec;
    // Needed on each store, since clearDisk removes the folder itself.
    fs::create_directories(folder_, ec);
    platform::sandbox::writeFileAtomically(defaultCachePathForKey(key), png);
}

void ImageCache::removeImageForKey(const std::string& key) {
    if (key.empty()) return;
    memory_->remove(key);
    std::error_code ec;
    fs::remove(defaultCachePathForKey(key), ec);
}

void ImageCache::clearMemory() {
    memory_->removeAll();
}

// Memory is left alone, so imageFromDiskCacheForKey can still return pictures held there.
void ImageCache::clearDisk() {
    std::error_code ec;
    fs::remove_all(folder_, ec);
}

}  // namespace quv
