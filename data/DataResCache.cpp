#include "data/DataResCache.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <system_error>

#include "data/AttachmentModels.h"
#include "data/FileNames.h"
#include "helpers/Encryption.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/ui/Image.h"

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
fs::path voiceFolder() {
    return platform::sandbox::caches() / kAudiosFolder;
}

void removeFile(const fs::path& path) {
    std::error_code ec;
    fs::remove(path, ec);
}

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

void DataResCache::setImages(const std::optional<Images>& images, const std::string& key) {
    if (imagesCache_.contains(key) || !images) return;
    imagesCache_.set(key, std::make_shared<Images>(*images));
    json list = json::array();
    for (const auto& image : *images) {
        if (!image) continue;
        std::string jpeg = image->jpegData(1.0);
        list.push_back(json::binary(json::binary_t::container_type(jpeg.begin(), jpeg.end())));
    }
    writeList(imageFilePath(key), list);
}

DataResCache::Images DataResCache::imagesForKey(const std::string& key) {
    if (auto cached = imagesCache_.get<Images>(key)) return *cached;
    Images images;
    for (const auto& entry : readList(imageFilePath(key))) {
        if (!entry.is_binary()) continue;
        const auto& bytes = entry.get_binary();
        if (auto image = platform::ui::Image::fromData(std::string(bytes.begin(), bytes.end()))) {
            images.push_back(std::move(image));
        }
    }
    imagesCache_.set(key, std::make_shared<Images>(images));
    return images;
}

void DataResCache::clearImagesForKey(const std::string& key) {
    imagesCache_.remove(key);
    removeFile(imageFilePath(key));
}

void DataResCache::setAudios(const std::optional<Audios>& audios, const std::string& key) {
    if (audiosCache_.contains(key) || !audios) return;
    audiosCache_.set(key, std::make_shared<Audios>(*audios));
    json list = json::array();
    for (const auto& audio : *audios) {
        if (audio) list.push_back(audio->toDictionary());
    }
    writeList(audioFilePath(key), list);
}

DataResCache::Audios DataResCache::audiosForKey(const std::string& key) {
    if (auto cached = audiosCache_.get<Audios>(key)) return *cached;
    Audios audios;
    for (const auto& entry : readList(audioFilePath(key))) {
        auto audio = std::make_shared<AudioParams>();
        if (audio->fillFromDictionary(entry)) audios.push_back(std::move(audio));
    }
    audiosCache_.set(key, std::make_shared<Audios>(audios));
    return audios;
}

void DataResCache::clearAudiosForKey(const std::string& key) {
    audiosCache_.remove(key);
    removeFile(audioFilePath(key));
}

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

std::string QuvAudioCache::filePathForUrl(const std::string& url) {
    return (voiceFolder() / FileNames::encodePart(NSStringBase64::encodeBase64String(url))).string();
}

void QuvAudioCache::setAudioData(const std::optional<std::string>& data, const std::string& url) {
    if (!data) return;
    std::string key = NSStringBase64::encodeBase64String(url);
    audioMemCache_.set(key, std::make_shared<std::string>(*data));
    platform::sandbox::writeFileAtomically(filePathForUrl(url), *data);
}

std::optional<std::string> QuvAudioCache::audioDataForUrl(const std::string& url) {
    std::string key = NSStringBase64::encodeBase64String(url);
    if (auto cached = audioMemCache_.get<std::string>(key)) return *cached;
    auto bytes = platform::sandbox::readFile(filePathForUrl(url));
    if (bytes) audioMemCache_.set(key, std::make_shared<std::string>(*bytes));
    return bytes;
}

}  // namespace quv
