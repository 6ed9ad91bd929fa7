#pragma once
// A small picture model: the full-size and thumbnail addresses of a picture
// and, when a holder has them, the pictures themselves (never filled here).
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace platform::ui {
class Image;
}

namespace quv {

class LoadImage {
public:
    std::optional<std::string> originPicURL;
    std::optional<std::string> thumbPicURL;
    std::shared_ptr<platform::ui::Image> originPicImage;
    std::shared_ptr<platform::ui::Image> thumbPicImage;

    // From a reply dictionary: "avatar" over "original" for the full size,
    // "avatarThumb" over "thumb" for the thumbnail; an empty or non-text
    // value counts as none. Nothing when neither address is left.
    static std::shared_ptr<LoadImage> initWithDictionary(const nlohmann::json& dictionary);
};

}  // namespace quv
