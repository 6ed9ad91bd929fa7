#pragma once
// The desk's last row, "成长瞬间": the newest class-album photos in a fixed
// mosaic of four tiles under a title with a camera button, and an add tile.
// The camera and add buttons and a tap on any photo go to the delegate.
// A list of photos fills the tiles in order (at most four; tiles beyond the
// list keep what they showed); an empty list only shows or hides the camera
// button by role (hidden for a teacher). The view's height is fixed at
// creation (getViewHeight).
//
// Two more pieces of the same family, which no screen of this edition puts
// on the desk: a table cell with a title, camera and picture buttons and a
// strip of up to four thumbnails (DeskBottomTableViewCell), and that strip
// (GrowupGridPhotoCollectionView). Main thread only; pictures load through
// the image loader.
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/ui/CollectionView.h"
#include "platform/ui/View.h"
#include "views/base/BaseTableViewCell.h"

namespace platform::ui {
class Button;
class CollectionViewFlowLayout;
class Image;
class ImageView;
class Label;
}  // namespace platform::ui

namespace quv {

class AlbumPhotoRow;
class BasePhotoCollectionView;
class ImageModel;

// A photo the growth views show: its address (for both sizes), or an album
// photo with its own two addresses. A null photo is skipped.
using GrowPhotoItem = std::variant<std::string, std::shared_ptr<const AlbumPhotoRow>>;
using GrowPhotoItems = std::vector<GrowPhotoItem>;

// The image models of the first four items that are photos, in order.
std::vector<std::shared_ptr<ImageModel>> growPhotoModels(const GrowPhotoItems& items);

class DeskGrowphotosViewDelegate {
public:
    virtual ~DeskGrowphotosViewDelegate() = default;
    virtual void cameraButtonClicked(platform::ui::Button& button) = 0;
    virtual void imageViewClicked() = 0;
};

class DeskGrowphotosView : public platform::ui::View {
public:
    static constexpr const char* kTitle = "成长瞬间";
    static constexpr const char* kTitleImage = "desk_grow_title";
    static constexpr const char* kCameraImage = "desk_grow_camera";
    static constexpr const char* kAddImage = "desk_grow_add";
    static constexpr int64_t kCameraTag = 2;

    // The panel and the tiles are laid out for the frame's width.
    explicit DeskGrowphotosView(const platform::ui::Rect& frame);

    std::weak_ptr<DeskGrowphotosViewDelegate> delegate;

    void setupimageList(const GrowPhotoItems& list);
    // Puts the placeholders back into every tile (the photos of a role that
    // signed out).
    void clearPhotos();
    // The height the desk gives the row: the panel with its gap above.
    double getViewHeight() const { return hasDataHeight_; }

    void addImage(platform::ui::Button& sender);
    void imageViewTap();

    std::shared_ptr<platform::ui::View> bgView() const { return bgView_; }
    std::shared_ptr<platform::ui::ImageView> titleImageView() const { return titleImageView_; }
    std::shared_ptr<platform::ui::Label> titleLB() const { return titleLB_; }
    std::shared_ptr<platform::ui::Button> carmerBtn() const { return carmerBtn_; }
    std::shared_ptr<platform::ui::Button> addBtn() const { return addBtn_; }
    std::shared_ptr<platform::ui::Button> noDataAddBtn() const { return noDataAddBtn_; }
    // The four tiles, imgView1 to imgView4.
    const std::vector<std::shared_ptr<platform::ui::ImageView>>& imageViews() const { return tiles_; }
    const std::vector<std::shared_ptr<ImageModel>>& imageModels() const { return models_; }

private:
    std::shared_ptr<platform::ui::View> bgView_;
    std::shared_ptr<platform::ui::ImageView> titleImageView_;
    std::shared_ptr<platform::ui::Label> titleLB_;
    std::shared_ptr<platform::ui::Button> carmerBtn_;
    std::shared_ptr<platform::ui::Button> addBtn_;
    std::shared_ptr<platform::ui::Button> noDataAddBtn_;
    std::vector<std::shared_ptr<platform::ui::ImageView>> tiles_;
    std::vector<std::shared_ptr<platform::ui::Image>> placeholders_;
    std::vector<std::shared_ptr<ImageModel>> models_;
    double hasDataHeight_ = 0;
    double noDataHeight_ = 0;
};

// ---- The strip and its cell ---------------------------------------------------------------

class GrowupGridPhotoCollectionView;

class GrowupGridPhotoCollectionViewDelegate {
public:
    virtual ~GrowupGridPhotoCollectionViewDelegate() = default;
    // nullopt: the strip's own 68 x 68.
    virtual std::optional<platform::ui::Size> gridPhotoCollectionViewSizeForItemAtIndexPath(
        GrowupGridPhotoCollectionView&, const platform::ui::IndexPath&) {
        return std::nullopt;
    }
    virtual void gridPhotoCollectionViewDidSelectItemAtIndexPath(GrowupGridPhotoCollectionView&,
                                                                 const platform::ui::IndexPath&) {}
};

// Always four cells: a photo for each of the first photos, the empty
// picture "upload_pic_bg" for the rest. It takes the height of its rows
// (80 points each, `cols` to a row; 0 columns count as 3).
class GrowupGridPhotoCollectionView : public platform::ui::View {
public:
    static constexpr const char* kCellIdentifier = "GridPhotoCollectionCell";
    static constexpr const char* kEmptyImage = "upload_pic_bg";
    static constexpr long kItems = 4;
    static constexpr double kItemSide = 68;
    static constexpr double kRowHeight = 80;

    explicit GrowupGridPhotoCollectionView(const platform::ui::Rect& frame);

    long cols = 0;
    std::weak_ptr<GrowupGridPhotoCollectionViewDelegate> gridPhotoDelegate;

    const std::vector<std::shared_ptr<ImageModel>>& photoURLs() const { return photoURLs_; }
    void setPhotoURLs(std::vector<std::shared_ptr<ImageModel>> photos);
    void refrshGridViews();
    std::shared_ptr<BasePhotoCollectionView> collectionView();

    // The inner collection view's source and delegate (one section, line spacing 5, no insets).
    long numberOfItemsInSection() const { return kItems; }
    std::shared_ptr<platform::ui::CollectionViewCell> cellForItemAtIndexPath(platform::ui::CollectionView& collection,
                                                                             const platform::ui::IndexPath& indexPath);
    platform::ui::Size sizeForItemAtIndexPath(const platform::ui::IndexPath& indexPath);
    void didSelectItemAtIndexPath(const platform::ui::IndexPath& indexPath);

private:
    class Source;
    std::shared_ptr<Source> source_;
    std::shared_ptr<platform::ui::CollectionViewFlowLayout> flowLayout_;
    std::shared_ptr<BasePhotoCollectionView> collectionView_;
    std::vector<std::shared_ptr<ImageModel>> photoURLs_;
};

class DeskBottomTableViewCellDelegate {
public:
    virtual ~DeskBottomTableViewCellDelegate() = default;
    virtual void bottomCellButtonClicked(platform::ui::Button&) {}
};

class DeskBottomTableViewCell : public BaseTableViewCell {
public:
    static constexpr const char* kCameraImage = "photograph";
    static constexpr const char* kPictureImage = "pictures";
    static constexpr const char* kNoDataImage = "growup_nodata";

    DeskBottomTableViewCell(platform::ui::TableViewCellStyle style, std::string reuseIdentifier);

    std::weak_ptr<DeskBottomTableViewCellDelegate> delegate;
    void setupimageList(const GrowPhotoItems& list);
    void buttonClicked(platform::ui::Button& sender);

    std::shared_ptr<platform::ui::View> containView() const { return containView_; }
    std::shared_ptr<platform::ui::Label> titleLB() const { return titleLB_; }
    std::shared_ptr<platform::ui::Button> carmerBtn() const { return carmerBtn_; }
    std::shared_ptr<platform::ui::Button> picBtn() const { return picBtn_; }
    std::shared_ptr<GrowupGridPhotoCollectionView> imageContainer() const { return imageContainer_; }
    std::shared_ptr<platform::ui::View> noDataView() const { return noDataView_; }

private:
    std::shared_ptr<platform::ui::View> containView_;
    std::shared_ptr<platform::ui::Label> titleLB_;
    std::shared_ptr<platform::ui::Button> carmerBtn_;
    std::shared_ptr<platform::ui::Button> picBtn_;
    std::shared_ptr<GrowupGridPhotoCollectionView> imageContainer_;
    std::shared_ptr<platform::ui::View> noDataView_;
};

}  // namespace quv
