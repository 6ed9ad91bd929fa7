#pragma once
// One album tile of the class album grid and of the persons' album grid: a
// cover picture on the tile background with the album's name under it. An
// album without cover shows the white "no photos" picture; in the editions
// that name albums, a class album reads "%@的相册" and a person's
// "%@同学的相册". Main thread only.
#include <memory>

#include "platform/ui/CollectionView.h"

namespace platform::ui {
class ImageView;
class Label;
}  // namespace platform::ui

namespace quv {

class AlbumListItemModel;

class ClassAlbumCollectionViewCell : public platform::ui::CollectionViewCell {
public:
    static constexpr const char* kIdentifier = "ClassAlbumCollectionViewCell";

    explicit ClassAlbumCollectionViewCell(const platform::ui::Rect& frame);

    std::shared_ptr<platform::ui::ImageView> albumHomeImageView;
    std::shared_ptr<platform::ui::Label> albumNameLabel;
    // Set by the class grid; the tile looks the same either way.
    bool isClassList = false;

    void setAlbumListModel(const std::shared_ptr<AlbumListItemModel>& album);
    std::shared_ptr<AlbumListItemModel> albumListModel() const { return album_; }

    // The name an album shows in the running edition.
    static std::string displayName(const AlbumListItemModel& album);

private:
    std::shared_ptr<platform::ui::ImageView> background_;
    std::shared_ptr<AlbumListItemModel> album_;
};

}  // namespace quv
