#pragma once
// One photo of the viewers, strips and grids: a ready picture, a picture
// attachment (its thumbnail and full-size addresses), or a text (a web
// address or a local file). An empty pointer stands for no photo.
#include <memory>
#include <string>
#include <variant>

namespace platform::ui {
class Image;
}

namespace quv {

class ImageModel;

using PhotoItem = std::variant<std::shared_ptr<platform::ui::Image>, std::shared_ptr<ImageModel>, std::string>;

inline std::shared_ptr<platform::ui::Image> photoImage(const PhotoItem& item) {
    const auto* image = std::get_if<std::shared_ptr<platform::ui::Image>>(&item);
    return image ? *image : nullptr;
}
inline std::shared_ptr<ImageModel> photoModel(const PhotoItem& item) {
    const auto* model = std::get_if<std::shared_ptr<ImageModel>>(&item);
    return model ? *model : nullptr;
}
inline const std::string* photoText(const PhotoItem& item) {
    return std::get_if<std::string>(&item);
}

}  // namespace quv
