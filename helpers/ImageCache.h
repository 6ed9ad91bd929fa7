#pragma once
// The picture cache shared by the image loaders and the drawing helpers:
// pictures by text key (a URL, a file path, a derived key such as
// "<path>_RoundedRectImage"), held in memory and kept on disk as PNG files in
// the caches folder. Thread-safe.
#include <filesystem>
#include <memory>
#include <string>

namespace platform {
class MemoryCache;
}
namespace platform::ui {
class Image;
}

namespace quv {

class ImageCache {
public:
    // The process's cache in "<Caches>/ImageCache" (a new one after each
    // reset of the shared instances).
    static std::shared_ptr<ImageCache> sharedImageCache();

    explicit ImageCache(std::filesystem::path folder);
    ImageCache();
    ~ImageCache();
    ImageCache(const ImageCache&) = delete;
    ImageCache& operator=(const ImageCache&) = delete;

    // The picture in memory, else read from disk (and then kept in memory);
    // nullptr when neither holds one or the key is empty.
    std::shared_ptr<platform::ui::Image> imageFromDiskCacheForKey(const std::string& key);
    std::shared_ptr<platform::ui::Image> imageFromMemoryCacheForKey(const std::string& key);
    bool diskImageExistsWithKey(const std::string& key) const;
    // Keeps the picture in memory and, when asked, on disk. Nothing for an
    // empty key or no picture.
    void storeImage(const std::shared_ptr<platform::ui::Image>& image, const std::string& key, bool toDisk = true);
    void removeImageForKey(const std::string& key);
    void clearMemory();
    void clearDisk();
    // The file that holds the key's picture (its name is the key's MD5).
    std::filesystem::path defaultCachePathForKey(const std::string& key) const;

private:
    std::filesystem::path folder_;
    std::unique_ptr<platform::MemoryCache> memory_;
};

}  // namespace quv
