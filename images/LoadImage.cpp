/*
 * Builds a picture model from a JSON reply, choosing each of its two addresses from a pair of
 * keys, and gives null when the reply is not an object or yields neither address.
 */
#include "images/LoadImage.h"

#include <nlohmann/json.hpp>

namespace quv {

namespace {

// The text under the later key when it has one, else under the earlier key.
std::optional<std::string> loadImageLaterText(const nlohmann::json& dictionary, const char* earlier,
                                              const char* later) {
    std::optional<std::string> out;
    for (const char* key : {earlier, later}) {
        auto it = dictionary.find(key);
        if (it == dictionary.end()) continue;
        const auto* text = it->get_ptr<const std::string*>();
        if (text && !text->empty()) {
            out = *text;
        } else {
            // The later key wins even when it has no usable text: "thumb" of "a" with an empty
            // "avatarThumb" ends with no thumbnail address.
            out.reset();
        }
    }
    return out;
}

}  // namespace

std::shared_ptr<LoadImage> LoadImage::initWithDictionary(const nlohmann::json& dictionary) {
    if (!dictionary.is_object()) return nullptr;
    auto made = std::make_shared<LoadImage>();
    made->originPicURL = loadImageLaterText(dictionary, "original", "avatar");
    made->thumbPicURL = loadImageLaterText(dictionary, "thumb", "avatarThumb");
    if (!made->originPicURL && !made->thumbPicURL) return nullptr;
    return made;
}

}  // namespace quv
