/*
 * Lays out an album tile once in the constructor and fills it anew for each album it is given. The
 * cover's height follows the screen and the name label takes what the tile's frame leaves below
 * it, so whoever sizes the tiles has to allow for both.
 */
#include "albums/ClassAlbumCollectionViewCell.h"

#include "albums/AlbumLook.h"
#include "albums/AlbumModels.h"
#include "albums/AlbumViewKit.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "utilities/NSStringCategory.h"

namespace quv {

using platform::ui::Color;
using platform::ui::EdgeInsets;
using platform::ui::Rect;
using platform::ui::View;

ClassAlbumCollectionViewCell::ClassAlbumCollectionViewCell(const Rect& frame)
    : platform::ui::CollectionViewCell(frame) {
    const double width = frame.width();
    // On a 480-point screen the cover is 150 high and the name starts at 155; a tile 190 high then
    // leaves 190 - 5 - 155 = 30 for the label.
    const double coverHeight = albumkit::screenSize().height * 150 / 480;
    background_ = View::make<platform::ui::ImageView>(Rect{0, 0, width, frame.height()});
    background_->setImage(albumkit::themePicture("class_album_bg"));
    contentView()->addSubview(background_);
    albumHomeImageView = View::make<platform::ui::ImageView>(Rect{5, 5, width - 10, coverHeight});
    albumHomeImageView->setContentMode(platform::ui::ContentMode::ScaleAspectFill);
    albumHomeImageView->setClipsToBounds(true);
    contentView()->addSubview(albumHomeImageView);
    const double nameTop = 5 + coverHeight;
    albumNameLabel = View::make<platform::ui::Label>(Rect{5, nameTop, width - 10, frame.height() - 5 - nameTop});
    albumNameLabel->setFont(platform::ui::Font::system(13));
    albumNameLabel->setTextColor(Color::black());
    albumNameLabel->setTextAlignment(platform::ui::TextAlignment::Center);
    albumNameLabel->setBackgroundColor(Color::clear());
    contentView()->addSubview(albumNameLabel);
}

std::string ClassAlbumCollectionViewCell::displayName(const AlbumListItemModel& album) {
    // Other types keep the bare name even in an edition that names albums.
    if (AlbumLook::current().namedAlbums) {
        if (album.type == 1) return album.name + "的相册";
        if (album.type == 2 || album.type == 3) return album.name + "同学的相册";
    }
    return album.name;
}

void ClassAlbumCollectionViewCell::setAlbumListModel(const std::shared_ptr<AlbumListItemModel>& album) {
    album_ = album;
    // A null album is stored, but the tile keeps the picture and name it showed before.
    if (!album) return;
    const EdgeInsets insets{40, 20, 40, 20};
    if (NSStringCategory::isNullOrEmpty(album->cover)) {
        albumHomeImageView->setBackgroundColor(Color::white());
        // The empty address gets past the repeat check in loadAlbumPicture, so a reused tile loses
        // the cover of its former album.
        albumkit::loadAlbumPicture(albumHomeImageView, std::string(), "empty/km_empty_album_text", insets);
    } else {
        albumHomeImageView->setBackgroundColor(albumkit::pictureGrey());
        albumkit::loadAlbumPicture(albumHomeImageView, album->cover, "empty/km_empty_albumtap_loadfailed", insets);
    }
    albumNameLabel->setText(displayName(*album));
}

}  // namespace quv
