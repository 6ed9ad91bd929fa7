#include "platform/devices/ImageCache.h"

#include <system_error>

#include "platform/foundation/Console.h"
#include "platform/foundation/Digest.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/ui/Image.h"

namespace platform {

namespace {

constexpr size_t kMemoryCostLimit = 64u << 20;  // decoded bytes

size_t costOf(const ui::Image& image) {
    const ui::Size pixels = image.pixelSize();
    return size_t(pixels.width) * size_t(pixels.height) * 4;
}

}  // namespace

std::shared_ptr<ImageCache> ImageCache::sharedImageCache() {
    static SharedSlot<ImageCache> slot;
    return slot.get();
}

ImageCache::ImageCache() : ImageCache(sandbox::caches() / kFolderName) {}

ImageCache::ImageCache(std::filesystem::path folder) : folder_(std::move(folder)) {
    memory_.setTotalCostLimit(kMemoryCostLimit);
}

std::filesystem::path ImageCache::defaultCachePathForKey(const std::string& key) const {
    return folder_ / digest::md5Hex(key, false);
}

double ImageCache::scaleForKey(const std::string& key) {
    if (key.find("@3x") != std::string::npos) return 3;
    if (key.find("@2x") != std::string::npos) return 2;
    return 1;
}

void ImageCache::storeImage(const std::shared_ptr<ui::Image>& image, const std::string& key, bool toDisk) {
    if (!image || key.empty()) return;
    storeImage(image, toDisk ? image->pngData() : std::string(), key, toDisk);
}

void ImageCache::storeImage(const std::shared_ptr<ui::Image>& image, const std::string& data, const std::string& key,
                            bool toDisk) {
    if (!image || key.empty()) return;
    memory_.set(key, image, costOf(*image));
    if (!toDisk || data.empty()) return;
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    if (!sandbox::writeFileAtomically(defaultCachePathForKey(key), data)) {
        console::log("image cache: a picture could not be written to disk");
    }
}

std::shared_ptr<ui::Image> ImageCache::imageFromMemoryCacheForKey(const std::string& key) const {
    if (key.empty()) return nullptr;
    return memory_.get<ui::Image>(key);
}

std::shared_ptr<ui::Image> ImageCache::imageFromDiskCacheForKey(const std::string& key) {
    if (key.empty()) return nullptr;
    if (auto image = memory_.get<ui::Image>(key)) return image;
    auto bytes = sandbox::readFile(defaultCachePathForKey(key));
    if (!bytes) return nullptr;
    auto image = ui::Image::fromData(*bytes, scaleForKey(key));
    if (image) memory_.set(key, image, costOf(*image));
    return image;
}

bool ImageCache::diskImageExistsWithKey(const std::string& key) const {
    if (key.empty()) return false;
    std::error_code ec;
    return std::filesystem::is_regular_file(defaultCachePathForKey(key), ec);
}

void ImageCache::removeImageForKey(const std::string& key, bool fromDisk) {
    memory_.remove(key);
    if (!fromDisk) return;
    std::error_code ec;
    std::filesystem::remove(defaultCachePathForKey(key), ec);
}

void ImageCache::clearMemory() {
    memory_.removeAll();
}

void ImageCache::clearDisk() {
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
}

size_t ImageCache::getDiskCount() const {
    std::error_code ec;
    size_t count = 0;
    for (auto it = std::filesystem::directory_iterator(folder_, ec); !ec && it != std::filesystem::directory_iterator();
         it.increment(ec)) {
        if (it->is_regular_file(ec)) ++count;
    }
    return count;
}

}  // namespace platform
