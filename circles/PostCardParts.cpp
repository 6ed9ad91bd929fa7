#include "circles/PostCardParts.h"

#include "circles/JXQModels.h"
#include "images/PhotoPagerOpener.h"
#include "platform/ui/ImageView.h"

namespace quv::PostCardParts {

using platform::ui::Color;
using platform::ui::ImageView;
using platform::ui::View;

std::string trimmedText(const std::string& text) {
    const char* space = " \t\r\n";
    const size_t first = text.find_first_not_of(space);
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

std::shared_ptr<ImageView> singlePictureView(const platform::ui::Rect& frame, int64_t tag) {
    auto picture = View::make<ImageView>(frame);
    picture->setContentMode(platform::ui::ContentMode::ScaleAspectFill);
    picture->setClipsToBounds(true);
    picture->setBackgroundColor(Color::withWhite(0.95));
    picture->setTag(tag);
    picture->setUserInteractionEnabled(true);
    picture->setHidden(true);
    return picture;
}

std::vector<std::shared_ptr<ImageView>> addPictureGrid(View& container, int cells, double side, double borderWidth,
                                                       int64_t firstTag) {
    std::vector<std::shared_ptr<ImageView>> tiles;
    for (int i = 0; i < cells; ++i) {
        auto cell = View::make<ImageView>(platform::ui::Rect{(side + 5) * (i % 3), (side + 5) * (i / 3), side, side});
        cell->setBackgroundColor(Color::withWhite(0.95));
        cell->setContentMode(platform::ui::ContentMode::ScaleAspectFill);
        cell->setClipsToBounds(true);
        cell->layer().setBorderWidth(borderWidth);
        cell->layer().setBorderColor(Color::withWhite(0.92));
        cell->setTag(firstTag + i);
        cell->setUserInteractionEnabled(true);
        container.addSubview(cell);
        tiles.push_back(cell);
    }
    return tiles;
}

void openPictures(const JXQItemInfo& post, int64_t index) {
    std::vector<PhotoItem> photos;
    if (!post.loadedImages.empty()) {
        for (const auto& image : post.loadedImages) photos.emplace_back(image);
    } else {
        for (const auto& image : post.images) photos.emplace_back(image);
    }
    PhotoPagerOpener::shared()->showPhotos(std::move(photos), index);
}

}  // namespace quv::PostCardParts
