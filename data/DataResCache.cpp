/*
 * Keeps attachment content in two caches, each pairing a memory cache with files. A read tries
 * memory, then the file, and puts what it found in memory; a write fills memory first and then the
 * file. DataResCache stores whole lists through storeList and loadList, which take the encoding of
 * pictures or voices as a parameter, while QuvAudioCache stores the raw bytes of one voice per
 * file. The constructors create the folders. Clearing has to reach both memory and file, as either
 * alone can still answer a read.
 */
#include "data/DataResCache.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <system_error>

#include "data/AttachmentModels.h"
#include "data/FileNames.h"
#include "platform/foundation/Digest.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/ui/Image.h"
#include "utilities/Encryption.h"

namespace quv {

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr const char* kImagesFolder = "imagesCache";
constexpr const char* kAudiosFolder = "audiosCache";

fs::path imagesFolder() {
    return platform::sandbox::documents() / kImagesFolder;
}
fs::path audiosFolder() {
    return platform::sandbox::documents() / kAudiosFolder;
}
// Has the same folder name as audiosFolder but lies under caches, not documents, so emptying one
// leaves the other alone.
fs::path voiceFolder() {
    return platform::sandbox::caches() / kAudiosFolder;
}

// The error_code form does not throw, and a file that does not exist is no error, so clearing an
// unused key does nothing.
void removeFile(const fs::path& path) {
    std::error_code ec;
    fs::remove(path, ec);
}

// Removes the entries but not the folder, because the constructor that creates it does not run
// again after clearAll. If the folder cannot be opened, the loop has no entries.
void emptyFolder(const fs::path& folder) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) fs::remove_all(entry.path(), ec);
}

// The files hold a list as CBOR: byte strings for pictures, dictionaries for voices.
bool writeList(const fs::path& path, const json& list) {
    auto bytes = json::to_cbor(list);
    return platform::sandbox::writeFileAtomically(path, std::string(bytes.begin(), bytes.end()));
}

json readList(const fs::path& path) {
    auto bytes = platform::sandbox::readFile(path);
    if (!bytes) return json::array();
    // The flags demand that the input ends with the list and turn off exceptions. Damaged bytes
    // give a discarded value, which is not an array, so the caller gets an empty list.
    json list = json::from_cbor(*bytes, true, false);
    return list.is_array() ? list : json::array();
}

}  // namespace

// ---- DataResCache ----

std::shared_ptr<DataResCache> DataResCache::sharedDataResCache() {
    static platform::SharedSlot<DataResCache> slot;
    return slot.get();
}

DataResCache::DataResCache() {
    std::error_code ec;
    fs::create_directories(imagesFolder(), ec);
    fs::create_directories(audiosFolder(), ec);
}

std::string DataResCache::imageFilePath(const std::string& key) {
    return (imagesFolder() / (FileNames::encodePart(key) + "image")).string();
}

std::string DataResCache::audioFilePath(const std::string& key) {
    return (audiosFolder() / (FileNames::encodePart(key) + "audio")).string();
}

namespace {

// First write wins: a key with a memory entry is not stored again.
template <class List, class Encode>
void storeList(platform::MemoryCache& memory, const std::optional<List>& items, const std::string& key,
               const std::string& path, const Encode& encode) {
    // Only memory is asked, not the file: after a restart, a store made before any load of the key
    // replaces the old file. An absent list changes nothing, while an empty one is stored like any
    // other.
    if (memory.contains(key) || !items) return;
    memory.set(key, std::make_shared<List>(*items));
    json list = json::array();
    for (const auto& item : *items) {
        // Null items stay in the memory list but cannot be encoded. A list of a, null, b has three
        // entries in memory and two when read back from the file, so positions may differ after a
        // restart.
        if (item) list.push_back(encode(*item));
    }
    writeList(path, list);
}

// The memory entry, else the file's entries that decode (an empty list without a file), kept in memory.
template <class List, class Decode>
List loadList(platform::MemoryCache& memory, const std::string& key, const std::string& path, const Decode& decode) {
    // The caller gets its own vector, but the items are shared pointers: adding to the list leaves
    // the cache alone, changing an item does not.
    if (auto cached = memory.get<List>(key)) return *cached;
    List items;
    for (const auto& entry : readList(path)) {
        // An entry that does not decode is left out, and the rest of the list is still returned.
        if (auto item = decode(entry)) items.push_back(std::move(item));
    }
    // An empty result is kept too, which saves reading the file again. It also counts as a memory
    // entry, so after a load the key must be cleared before storeList takes a new list.
    memory.set(key, std::make_shared<List>(items));
    return items;
}

}  // namespace

void DataResCache::setImages(const std::optional<Images>& images, const std::string& key) {
    storeList(imagesCache_, images, key, imageFilePath(key), [](const platform::ui::Image& image) {
        // The file holds JPEG, so a picture read back after a restart is a decoded copy without
        // transparency, while memory still holds the original object.
        std::string jpeg = image.jpegData(1.0);
        return json::binary(json::binary_t::container_type(jpeg.begin(), jpeg.end()));
    });
}

DataResCache::Images DataResCache::imagesForKey(const std::string& key) {
    return loadList<Images>(imagesCache_, key, imageFilePath(key),
                            [](const json& entry) -> std::shared_ptr<platform::ui::Image> {
                                if (!entry.is_binary()) return nullptr;
                                const auto& bytes = entry.get_binary();
                                return platform::ui::Image::fromData(std::string(bytes.begin(), bytes.end()));
                            });
}

// Both steps are needed. With the memory entry left, setImages would refuse new pictures; with the
// file left, the next read would bring the old ones back.
void DataResCache::clearImagesForKey(const std::string& key) {
    imagesCache_.remove(key);
    removeFile(imageFilePath(key));
}

void DataResCache::setAudios(const std::optional<Audios>& audios, const std::string& key) {
    storeList(audiosCache_, audios, key, audioFilePath(key),
              [](const AudioParams& audio) { return audio.toDictionary(); });
}

DataResCache::Audios DataResCache::audiosForKey(const std::string& key) {
    return loadList<Audios>(audiosCache_, key, audioFilePath(key), [](const json& entry) {
        auto audio = std::make_shared<AudioParams>();
        // A dictionary the model refuses becomes null, which loadList drops.
        return audio->fillFromDictionary(entry) ? audio : nullptr;
    });
}

void DataResCache::clearAudiosForKey(const std::string& key) {
    audiosCache_.remove(key);
    removeFile(audioFilePath(key));
}

// Covers the lists of this class only; the voices held by QuvAudioCache stay.
void DataResCache::clearAll() {
    imagesCache_.removeAll();
    audiosCache_.removeAll();
    emptyFolder(imagesFolder());
    emptyFolder(audiosFolder());
}

// ---- QuvAudioCache ----

std::shared_ptr<QuvAudioCache> QuvAudioCache::sharedQuvAudioCache() {
    static platform::SharedSlot<QuvAudioCache> slot;
    return slot.get();
}

QuvAudioCache::QuvAudioCache() {
    std::error_code ec;
    fs::create_directories(voiceFolder(), ec);
}

// A voice's file is named by the Base64 of its address, as it always was,
// while that fits in a file name; a longer one is named by the digest of the
// address. Base64 has no "-", so the two kinds of names never meet.
std::string QuvAudioCache::filePathForUrl(const std::string& url) {
    constexpr size_t kMaxNameBytes = 255;
    std::string name = FileNames::encodePart(NSStringBase64::encodeBase64String(url));
    // The length is measured after encodePart, since that is the name the file gets. Base64 makes
    // 4 characters of every 3 bytes: if encodePart changes nothing, an address of 189 bytes gives
    // 252 and keeps its name, while one of 190 gives 256 and takes the digest.
    if (name.size() > kMaxNameBytes) name = "md5-" + platform::digest::md5Hex(url, false);
    return (voiceFolder() / name).string();
}

void QuvAudioCache::setAudioData(const std::optional<std::string>& data, const std::string& url) {
    if (!data) return;
    // The memory key is the plain Base64 text whatever the file is called. audioDataForUrl must
    // form it in the same way, or it would miss the entry.
    std::string key = NSStringBase64::encodeBase64String(url);
    audioMemCache_.set(key, std::make_shared<std::string>(*data));
    platform::sandbox::writeFileAtomically(filePathForUrl(url), *data);
}

std::optional<std::string> QuvAudioCache::audioDataForUrl(const std::string& url) {
    std::string key = NSStringBase64::encodeBase64String(url);
    if (auto cached = audioMemCache_.get<std::string>(key)) return *cached;
    auto bytes = platform::sandbox::readFile(filePathForUrl(url));
    // Only bytes that were found are kept. A miss is not remembered, so a file that appears later
    // is picked up by the next call.
    if (bytes) audioMemCache_.set(key, std::make_shared<std::string>(*bytes));
    return bytes;
}

}  // namespace quv
