/*
 * Makes, fills and wires the picture and text views of a post card, and hands its pictures to the
 * photo pager. The grid is built once, given its taps, and then filled again for each post shown.
 * Where a post has loadedImages, they are used instead of its picture addresses, both in the grid
 * and in the pager. Nothing is kept here between calls.
 */
#include "circles/PostCardParts.h"

#include "circles/JXQModels.h"
#include "helpers/UIImageViewCategory.h"
#include "images/PhotoPagerOpener.h"
#include "platform/devices/ImageDownloader.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace quv::PostCardParts {

using platform::ui::Color;
using platform::ui::ImageView;
using platform::ui::View;

// " \n hi \t" gives "hi". Text of white space alone has to return early, since substr throws for a
// start of npos.
std::string trimmedText(const std::string& text) {
    const char* space = " \t\r\n";
    const size_t first = text.find_first_not_of(space);
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

std::shared_ptr<platform::ui::Label> markupTextLabel(const platform::ui::Rect& frame, const platform::ui::Font& font) {
    auto label = View::make<platform::ui::Label>(frame);
    label->setFont(font);
    label->setTextColor(Color::black());
    label->setNumberOfLines(0);
    label->setLineBreakMode(platform::ui::LineBreakMode::WordWrap);
    // Starts hidden, so the caller has to show it once it has text.
    label->setHidden(true);
    return label;
}

std::shared_ptr<ImageView> singlePictureView(const platform::ui::Rect& frame, int64_t tag) {
    auto picture = View::make<ImageView>(frame);
    picture->setContentMode(platform::ui::ContentMode::ScaleAspectFill);
    picture->setClipsToBounds(true);
    picture->setBackgroundColor(Color::withWhite(0.95));
    picture->setTag(tag);
    // Needed for the tap that addPictureTaps puts on this view to arrive.
    picture->setUserInteractionEnabled(true);
    picture->setHidden(true);
    return picture;
}

std::vector<std::shared_ptr<ImageView>> addPictureGrid(View& container, int cells, double side, double borderWidth,
                                                       int64_t firstTag) {
    std::vector<std::shared_ptr<ImageView>> tiles;
    for (int i = 0; i < cells; ++i) {
        // Three columns with gaps of 5: with a side of 80, tile 4 is in column 1 of row 1, at x 85
        // and y 85.
        auto cell = View::make<ImageView>(platform::ui::Rect{(side + 5) * (i % 3), (side + 5) * (i / 3), side, side});
        cell->setBackgroundColor(Color::withWhite(0.95));
        cell->setContentMode(platform::ui::ContentMode::ScaleAspectFill);
        cell->setClipsToBounds(true);
        cell->layer().setBorderWidth(borderWidth);
        cell->layer().setBorderColor(Color::withWhite(0.92));
        // Tags run on from firstTag in tile order, so a tapped view's tag minus firstTag is its
        // picture's index.
        cell->setTag(firstTag + i);
        cell->setUserInteractionEnabled(true);
        container.addSubview(cell);
        tiles.push_back(cell);
    }
    return tiles;
}

void addPictureTaps(const std::vector<std::shared_ptr<ImageView>>& tiles, const std::shared_ptr<ImageView>& single,
                    const std::function<void(platform::ui::GestureRecognizer&)>& action) {
    std::vector<std::shared_ptr<ImageView>> pictures = tiles;
    pictures.push_back(single);
    for (const auto& picture : pictures) {
        // Each picture gets its own recognizer, as one recognizer belongs to one view. The single
        // picture must not be null.
        auto tap = std::make_shared<platform::ui::TapGestureRecognizer>();
        tap->addTarget(action);
        picture->addGestureRecognizer(tap);
    }
}

void showGridPictures(const std::vector<std::shared_ptr<ImageView>>& tiles, const JXQItemInfo& post, bool originals) {
    const size_t n = post.pictureCount();
    for (size_t i = 0; i < tiles.size(); ++i) {
        const auto& cell = tiles[i];
        // Set both ways, because a tile hidden for a post with few pictures has to come back for
        // the next one. Pictures beyond the number of tiles are not drawn.
        cell->setHidden(i >= n);
        if (i >= n) continue;
        if (!post.loadedImages.empty()) {
            cell->setImage(post.loadedImages[i]);
        } else {
            const auto& picture = post.images[i];
            // A null entry gives an empty address, so its tile stays visible.
            const std::string address = picture ? (originals ? picture->original : picture->thumb) : std::string();
            UIImageViewCategory::setImageWithURLStr(cell, address, nullptr);
        }
    }
}

void downloadSingleThumbnail(const JXQItemInfo& post, std::function<void()> arrived) {
    // The post must have at least one entry in images; a null first entry is allowed and gives an
    // empty address.
    const std::string thumb = post.images[0] ? post.images[0]->thumb : std::string();
    platform::ImageDownloader::sharedDownloader()->downloadImage(
        thumb, 0, nullptr,
        [arrived = std::move(arrived)](std::shared_ptr<platform::ui::Image> image, const std::string& error,
                                       platform::ImageCacheType, const std::string&) {
            // A failed download ends silently: arrived runs only for an image without an error
            // text, and is not given the image.
            if (!image || !error.empty()) return;
            if (arrived) arrived();
        });
}

void openPictures(const JXQItemInfo& post, int64_t index) {
    std::vector<PhotoItem> photos;
    // The same choice of list as in showGridPictures, so the index of a tapped tile names the same
    // picture in the pager.
    if (!post.loadedImages.empty()) {
        for (const auto& image : post.loadedImages) photos.emplace_back(image);
    } else {
        for (const auto& image : post.images) photos.emplace_back(image);
    }
    PhotoPagerOpener::shared()->showPhotos(std::move(photos), index);
}

}  // namespace quv::PostCardParts
