#pragma once
// Attachment content kept close at hand.
//
// `DataResCache` holds the pictures and voices of things not yet on the
// server (a message being sent, a homework draft) under a caller's key, in
// memory and in files of the documents folder ("imagesCache/<key>image",
// "audiosCache/<key>audio"), so they survive a restart. The first write of a
// key wins until the key is cleared (or its memory entry dropped).
//
// `QuvAudioCache` holds voice bytes by their address, in memory and in the
// caches folder ("audiosCache/<Base64 of the address>", or "md5-<digest of
// the address>" when the Base64 name would not fit in a file name).
//
// Keys are made safe for file names (data/FileNames.h): a key with "/" is
// kept in one file of its folder like any other.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/MemoryCache.h"

namespace platform::ui {
class Image;
}

namespace quv {

class AudioParams;

class DataResCache {
public:
    using Images = std::vector<std::shared_ptr<platform::ui::Image>>;
    using Audios = std::vector<std::shared_ptr<AudioParams>>;

    static std::shared_ptr<DataResCache> sharedDataResCache();
    DataResCache();  // creates both folders

    // Stores the pictures unless the key has a memory entry already.
    void setImages(const std::optional<Images>& images, const std::string& key);
    // The key's pictures: from memory, else from its file (empty when none).
    Images imagesForKey(const std::string& key);
    void clearImagesForKey(const std::string& key);

    void setAudios(const std::optional<Audios>& audios, const std::string& key);
    Audios audiosForKey(const std::string& key);
    void clearAudiosForKey(const std::string& key);

    // Empties both memory caches and both folders (the folders remain).
    void clearAll();

    platform::MemoryCache& imagesCache() { return imagesCache_; }
    platform::MemoryCache& audiosCache() { return audiosCache_; }

    static std::string imageFilePath(const std::string& key);
    static std::string audioFilePath(const std::string& key);

private:
    platform::MemoryCache imagesCache_;
    platform::MemoryCache audiosCache_;
};

class QuvAudioCache {
public:
    static std::shared_ptr<QuvAudioCache> sharedQuvAudioCache();
    QuvAudioCache();  // creates the folder

    // Keeps the bytes under the address (replacing earlier ones); nullopt is ignored.
    void setAudioData(const std::optional<std::string>& data, const std::string& url);
    // From memory, else from the file (then kept in memory); nullopt when neither.
    std::optional<std::string> audioDataForUrl(const std::string& url);

    platform::MemoryCache& audioMemCache() { return audioMemCache_; }
    static std::string filePathForUrl(const std::string& url);

private:
    platform::MemoryCache audioMemCache_;
};

}  // namespace quv
