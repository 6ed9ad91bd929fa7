#pragma once
// A fixed, non-scrolling grid of an item's photo thumbnails, three to a row
// 2.5 points apart, or a single thumbnail fitted into 155 x 155 by the
// photo's proportions; the view takes the size of its content (an empty grid
// is 0 x 0). Its width is the width of the frame it was made with. Tapping a
// thumbnail opens NbPhotoBrowser, a black full-screen pager over the
// full-size pictures that loads every picture before it shows any and closes
// on a tap. A picture that cannot be had shows the placeholder "lod_def_big"
// and counts as loaded.
#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/CollectionView.h"
#include "views/base/BaseView.h"

namespace platform::ui {
class Image;
}

namespace quv {

class ImageModel;

class NbPhotoCollectionView : public BaseView,
                              public platform::ui::CollectionViewDataSource,
                              public platform::ui::CollectionViewDelegate {
public:
    using Photos = std::vector<std::shared_ptr<ImageModel>>;
    static constexpr const char* kCellIdentifier = "NbPhotoCollectionViewCell";
    static constexpr int64_t kThumbnailTag = 100;
    static constexpr double kGap = 2.5;
    static constexpr double kOnePhotoSide = 155;

    // Keeps the frame as the first frame and builds the grid.
    static std::shared_ptr<NbPhotoCollectionView> initWithFrame(const platform::ui::Rect& frame);
    explicit NbPhotoCollectionView(const platform::ui::Rect& frame);

    const Photos& photos() const { return photos_; }
    // Shows the photos and resizes the view; a single photo waits for the
    // size of its thumbnail.
    void setPhotos(Photos photos);
    void updateFrameWithCount(long count);
    int64_t maxCount = 0;  // kept only
    platform::ui::Size sizeOfOnePhoto() const { return sizeOfOnePhoto_; }
    const std::shared_ptr<platform::ui::CollectionView>& collectionView() const { return collectionView_; }
    const std::shared_ptr<platform::ui::CollectionViewFlowLayout>& layout() const { return layout_; }

    // The size the grid would take for the photos at a width, without a view.
    static void sizeForViewWithPhotos(const Photos& photos, double width, std::function<void()> start,
                                      std::function<void(double width, double height)> complete);

    long numberOfItemsInSection(platform::ui::CollectionView&, long) override;
    std::shared_ptr<platform::ui::CollectionViewCell> cellForItemAtIndexPath(platform::ui::CollectionView&,
                                                                             const platform::ui::IndexPath&) override;
    std::optional<platform::ui::Size> sizeForItemAtIndexPath(platform::ui::CollectionView&,
                                                             const platform::ui::IndexPath&) override;
    void didSelectItemAtIndexPath(platform::ui::CollectionView&, const platform::ui::IndexPath&) override;

private:
    void initSubViews();
    double side() const;
    // Height and width for a count at a width (the one-photo size aside).
    static platform::ui::Size gridSize(long count, double width);

    platform::ui::Rect firstFrame_;
    Photos photos_;
    platform::ui::Size sizeOfOnePhoto_;
    std::shared_ptr<platform::ui::CollectionViewFlowLayout> layout_;
    std::shared_ptr<platform::ui::CollectionView> collectionView_;
    unsigned long photosGeneration_ = 0;
};

class NbPhotoBrowser : public BaseView,
                       public platform::ui::CollectionViewDataSource,
                       public platform::ui::CollectionViewDelegate {
public:
    using Photos = NbPhotoCollectionView::Photos;
    static constexpr const char* kCellIdentifier = "NbPhotoBrowserCell";
    static constexpr const char* kPlaceholderName = "lod_def_big";
    static constexpr int64_t kPictureTag = 100;
    static constexpr platform::Duration kFadeInDuration{5000};
    static constexpr platform::Duration kCloseDuration{300};

    static std::shared_ptr<NbPhotoBrowser> init();
    explicit NbPhotoBrowser(const platform::ui::Rect& frame);

    const Photos& photos() const { return photos_; }
    // Keeps the photos and starts loading every picture.
    void setPhotos(Photos photos);
    long currentIndex() const { return currentIndex_; }
    void setCurrentIndex(long index);
    long indexStart() const { return indexStart_; }
    // Fades in over the key window from the thumbnail's rectangle.
    void showInRect(const platform::ui::Rect& rect);
    void disMiss();
    // The start rectangle while the start photo is shown, else a zero one.
    platform::ui::Rect rectForCurrentImageToWindow() const;
    // One entry per photo: null until its picture (or the placeholder) came.
    const std::vector<std::shared_ptr<platform::ui::Image>>& photosDataSource() const { return photosDataSource_; }
    long times() const { return times_; }
    const std::shared_ptr<platform::ui::CollectionView>& collectionView() const { return collectionView_; }

    void loadImageWithMultiThread();
    void loadImage(long index);
    void updateImageWithImage(std::shared_ptr<platform::ui::Image> image, long index);

    long numberOfSectionsInCollectionView(platform::ui::CollectionView&) override;
    long numberOfItemsInSection(platform::ui::CollectionView&, long) override;
    std::shared_ptr<platform::ui::CollectionViewCell> cellForItemAtIndexPath(platform::ui::CollectionView&,
                                                                             const platform::ui::IndexPath&) override;
    void didSelectItemAtIndexPath(platform::ui::CollectionView&, const platform::ui::IndexPath&) override;
    void scrollViewDidEndDecelerating(platform::ui::ScrollView&) override;

private:
    void initSubViews();

    Photos photos_;
    std::vector<std::shared_ptr<platform::ui::Image>> photosDataSource_;
    long currentIndex_ = 0;
    long indexStart_ = 0;
    platform::ui::Rect rectStart_;
    long times_ = 0;
    std::shared_ptr<platform::ui::CollectionViewFlowLayout> layout_;
    std::shared_ptr<platform::ui::CollectionView> collectionView_;
};

}  // namespace quv
