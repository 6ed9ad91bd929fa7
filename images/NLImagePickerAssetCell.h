#pragma once
// The pieces of the album pickers' grid: a row of tiles (a table cell), one
// tile with its thumbnail, video bar and tick overlay, the video bar with
// its duration, and the label of the grid's summary row. A tile asks and
// tells its row cell, which asks and tells the grid with the tile's index.
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/TableViewCell.h"

namespace platform {
class Asset;
}
namespace platform::ui {
class ImageView;
class Label;
}  // namespace platform::ui

namespace quv {

class NLImagePickerAssetView;
class NLImagePickerAssetCell;

class NLImagePickerAssetViewDelegate {
public:
    virtual ~NLImagePickerAssetViewDelegate() = default;
    virtual bool assetViewCanBeSelected(NLImagePickerAssetView& tile) = 0;
    virtual void assetViewDidChangeSelectionState(NLImagePickerAssetView& tile, bool selected) = 0;
    virtual void assetViewDidPicked(NLImagePickerAssetView& tile) = 0;
};

class NLImagePickerAssetCellDelegate {
public:
    virtual ~NLImagePickerAssetCellDelegate() = default;
    virtual bool assetCellCanSelectAssetAtIndex(NLImagePickerAssetCell& cell, long index) = 0;
    virtual void assetCellDidChangeAssetSelectionState(NLImagePickerAssetCell& cell, bool selected, long index) = 0;
    virtual void assetCellDidPickedAssetAtIndex(NLImagePickerAssetCell& cell, long index) = 0;
};

class NLImagePickerVideoInfoView : public platform::ui::View {
public:
    static constexpr double kHeight = 17;
    explicit NLImagePickerVideoInfoView(const platform::ui::Rect& frame);
    double duration() const { return duration_; }
    // "m:ss" below an hour, "h:mm:ss" below 60 hours; other values keep the text.
    void setDuration(double seconds);
    std::shared_ptr<platform::ui::Label> durationLabel;

private:
    double duration_ = 0;
};

class NLImagePickerFooterView : public platform::ui::View {
public:
    explicit NLImagePickerFooterView(const platform::ui::Rect& frame);
    std::shared_ptr<platform::ui::Label> titleLabel;
};

class NLImagePickerAssetView : public platform::ui::View {
public:
    explicit NLImagePickerAssetView(const platform::ui::Rect& frame);
    std::weak_ptr<NLImagePickerAssetViewDelegate> delegate;
    std::shared_ptr<platform::Asset> asset() const { return asset_; }
    void setAsset(std::shared_ptr<platform::Asset> asset);
    bool assetSelected() const { return assetSelected_; }
    void setAssetSelected(bool selected);
    bool allowsMultipleSelection = false;
    std::shared_ptr<platform::ui::ImageView> imageView;
    std::shared_ptr<NLImagePickerVideoInfoView> videoInfoView;
    std::shared_ptr<platform::ui::ImageView> overlayImageView;

    std::shared_ptr<platform::ui::Image> thumbnail() const;
    // The thumbnail with black at 50 % over its own pixels (the pressed look).
    std::shared_ptr<platform::ui::Image> tintedThumbnail() const;

    void touchesBegan(const platform::ui::TouchSet& touches, const platform::ui::Event& event) override;
    void touchesEnded(const platform::ui::TouchSet& touches, const platform::ui::Event& event) override;
    void touchesCancelled(const platform::ui::TouchSet& touches, const platform::ui::Event& event) override;

private:
    std::shared_ptr<platform::Asset> asset_;
    bool assetSelected_ = false;
};

class NLImagePickerAssetCell : public platform::ui::TableViewCell, public NLImagePickerAssetViewDelegate {
public:
    NLImagePickerAssetCell(const std::string& reuseIdentifier, platform::ui::Size imageSize, long numberOfAssets,
                           double margin);
    std::weak_ptr<NLImagePickerAssetCellDelegate> delegate;
    const std::vector<std::shared_ptr<platform::Asset>>& assets() const { return assets_; }
    void setAssets(std::vector<std::shared_ptr<platform::Asset>> assets);
    bool allowsMultipleSelection() const { return allowsMultipleSelection_; }
    void setAllowsMultipleSelection(bool allows);
    void selectAssetAtIndex(long index);
    void deselectAssetAtIndex(long index);
    void selectAllAssets();
    void deselectAllAssets();
    // Tile i of the row (tag i + 1), nullptr beyond the row.
    std::shared_ptr<NLImagePickerAssetView> tileAtIndex(long index) const;

    platform::ui::Size imageSize;
    long numberOfAssets;
    double margin;

    bool assetViewCanBeSelected(NLImagePickerAssetView& tile) override;
    void assetViewDidChangeSelectionState(NLImagePickerAssetView& tile, bool selected) override;
    void assetViewDidPicked(NLImagePickerAssetView& tile) override;

    // Places the tiles: tile i at `tileX(i)`, y = `tileY` (the grids differ).
    void addAssetViews(const std::function<double(long)>& tileX, double tileY);

private:
    std::vector<std::shared_ptr<platform::Asset>> assets_;
    bool allowsMultipleSelection_ = false;
};

}  // namespace quv
