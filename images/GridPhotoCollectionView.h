#pragma once
// A self-sizing grid of thumbnails in a collection view that does not
// scroll. Grid type 1 puts 75-point thumbnails in as many 80-point columns
// as the width it was made with holds; any other type splits the width into
// at most three equal columns. A tap goes to the delegate when it handles
// taps; otherwise the zooming viewer opens over the visible thumbnails.
// Cells reserve room for a type-1 grid with the class method. The
// collection view and its thumbnail cell are bases that other photo
// collections build on. Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewLayout.h"
#include "platform/ui/View.h"

namespace platform::ui {
class ImageView;
}

namespace quv {

class ImageModel;
class GridPhotoCollectionView;

class BasePhotoCollectionView : public platform::ui::CollectionView {
public:
    using CollectionView::CollectionView;
};

// A 75-point thumbnail, centred in the cell.
class BasePhotoCollectionViewCell : public platform::ui::CollectionViewCell {
public:
    static constexpr double kThumbSide = 75;
    static constexpr const char* kPlaceholderName = "emptyDataIcon.pics/photo_empty";

    explicit BasePhotoCollectionViewCell(const platform::ui::Rect& frame = {});
    std::shared_ptr<platform::ui::ImageView> thumbImageView();
    // Shows the model's thumbnail; the model itself is not kept.
    virtual void setImageModel(const std::shared_ptr<ImageModel>& model);
    std::shared_ptr<ImageModel> imageModel() const { return nullptr; }
    void layoutSubviews() override;

protected:
    // Puts the thumbnail into the content view.
    void setupCell();
    std::shared_ptr<platform::ui::ImageView> thumb_;
};

// The cell of the evenly divided layout: the thumbnail at (0, 0), as wide as the item.
class GridPhotoCollectionViewCell : public BasePhotoCollectionViewCell {
public:
    explicit GridPhotoCollectionViewCell(const platform::ui::Rect& frame = {});
    double rowItemSizeWidth = 0;
    void setImageModel(const std::shared_ptr<ImageModel>& model) override;
    // The thumbnail stays at (0, 0).
    void layoutSubviews() override {}
};

class GridPhotoCollectionViewFlowLayout : public platform::ui::CollectionViewFlowLayout {
public:
    GridPhotoCollectionViewFlowLayout();
};

// Both methods are optional.
class GridPhotoCollectionViewDelegate {
public:
    virtual ~GridPhotoCollectionViewDelegate() = default;
    // The item size; the answer is also kept as the grid's row size.
    virtual std::optional<platform::ui::Size> gridPhotoCollectionViewSizeForItemAtIndexPath(
        GridPhotoCollectionView&, platform::ui::CollectionViewLayout&, const platform::ui::IndexPath&) {
        return std::nullopt;
    }
    // Whether the delegate handles taps (then the grid does nothing else for them).
    virtual bool handlesGridPhotoTaps() const { return false; }
    virtual void gridPhotoCollectionViewDidSelectItemAtIndexPath(GridPhotoCollectionView&,
                                                                 const platform::ui::IndexPath&) {}
};

class GridPhotoCollectionView : public platform::ui::View {
public:
    static constexpr double kColumn = 80;
    static constexpr double kRowHeight = 80;
    static constexpr const char* kFixedCellIdentifier = "GridPhotoCollectionCell";
    static constexpr const char* kDividedCellIdentifier = "GridPhotoCollectionViewCell";

    // Grid type 1, no background of its own.
    explicit GridPhotoCollectionView(const platform::ui::Rect& frame);
    // The type and a white background.
    GridPhotoCollectionView(const platform::ui::Rect& frame, int64_t gridPhotoType);
    ~GridPhotoCollectionView() override;

    // With pictures the grid lays itself out; without, it only reloads.
    void setPhotoURLs(std::vector<std::shared_ptr<ImageModel>> photos);
    const std::vector<std::shared_ptr<ImageModel>>& photoURLs() const { return photoURLs_; }

    // The height a cell reserves for a type-1 grid of the width: 0 without a column.
    static double getGridPhotoCollectionViewHeightWithPhotoUrlsArray(
        const std::vector<std::shared_ptr<ImageModel>>& photos, double width);
    static double getPhotoHeightWithEquaDistributions(const std::vector<std::shared_ptr<ImageModel>>& photos,
                                                      double width);

    int64_t gridPhotoType = 1;
    void setGridPhotoType(int64_t type) { gridPhotoType = type; }
    std::weak_ptr<GridPhotoCollectionViewDelegate> gridPhotoDelegate;
    void setGridPhotoDelegate(std::weak_ptr<GridPhotoCollectionViewDelegate> d) { gridPhotoDelegate = std::move(d); }
    int64_t cols = 0;
    void setCols(int64_t c) { cols = c; }
    platform::ui::Size collectionViewRowSize{75, 75};
    double initCollectionViewWidth = 0;

    std::shared_ptr<BasePhotoCollectionView> collectionView();
    void setCollectionView(std::shared_ptr<BasePhotoCollectionView> view) { collectionView_ = std::move(view); }
    std::shared_ptr<platform::ui::CollectionViewFlowLayout> flowLayout() const { return flowLayout_; }

    int64_t rowCount() const;
    void refrshGridViews();
    void refrshEquaDistributionsGridViews();

private:
    class Bridge;
    void didSelect(const platform::ui::IndexPath& indexPath);
    std::shared_ptr<platform::ui::CollectionViewCell> cellAt(const platform::ui::IndexPath& indexPath);
    std::optional<platform::ui::Size> sizeAt(const platform::ui::IndexPath& indexPath);

    std::vector<std::shared_ptr<ImageModel>> photoURLs_;
    std::shared_ptr<BasePhotoCollectionView> collectionView_;
    std::shared_ptr<platform::ui::CollectionViewFlowLayout> flowLayout_;
    std::shared_ptr<Bridge> bridge_;
};

}  // namespace quv
