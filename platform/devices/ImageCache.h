#pragma once
// The picture cache: decoded pictures in memory and their bytes on disk,
// both by text key (a picture's address, or the key of a picture made from
// another one). On disk a key never becomes a path: each file is named by
// the MD5 digest of its key, inside the cache's own folder.
#include <filesystem>
#include <memory>
#include <string>

#include "platform/foundation/MemoryCache.h"

namespace platform {

namespace ui {
class Image;
}

// Where a picture came from.
enum class ImageCacheType { None, Disk, Memory };

class ImageCache {
public:
    static constexpr const char* kFolderName = "ImageCache";

    // The shared cache in the sandbox's caches folder.
    static std::shared_ptr<ImageCache> sharedImageCache();
    // Over the folder "ImageCache" in the sandbox's caches folder.
    ImageCache();
    explicit ImageCache(std::filesystem::path folder);
    ImageCache(const ImageCache&) = delete;
    ImageCache& operator=(const ImageCache&) = delete;

    const std::filesystem::path& folder() const { return folder_; }
    // The file that holds a key's bytes (it may not exist).
    std::filesystem::path defaultCachePathForKey(const std::string& key) const;

    // Keeps the picture in memory and, when asked, its PNG form on disk.
    void storeImage(const std::shared_ptr<ui::Image>& image, const std::string& key, bool toDisk = true);
    // Keeps the picture in memory and the given bytes (the file as it was
    // downloaded) on disk.
    void storeImage(const std::shared_ptr<ui::Image>& image, const std::string& data, const std::string& key,
                    bool toDisk = true);
    std::shared_ptr<ui::Image> imageFromMemoryCacheForKey(const std::string& key) const;
    // Memory first, then disk; a picture read from disk is kept in memory.
    std::shared_ptr<ui::Image> imageFromDiskCacheForKey(const std::string& key);
    bool diskImageExistsWithKey(const std::string& key) const;
    void removeImageForKey(const std::string& key, bool fromDisk = true);
    void clearMemory();
    void clearDisk();
    // Number of pictures on disk.
    size_t getDiskCount() const;

    // The scale of a picture by its key: "@2x" or "@3x" in the key, else 1.
    static double scaleForKey(const std::string& key);

private:
    std::filesystem::path folder_;
    MemoryCache memory_;
};

}  // namespace platform
