#pragma once
// The desk's function grid: square icons with a short title under each, a
// fixed number of columns, no scrolling of its own (it takes the height of
// its rows), and a selection mode in which each tile carries a tick badge
// above its top-right corner. Its elements are desk tiles (DCollectionModel)
// and learning apps (CPModel). A tap on a tile, or on its badge, reaches the
// delegate with the tile's index; the grid changes no selection itself.
// Main thread.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/BaseModel.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/Color.h"
#include "platform/ui/View.h"

namespace platform::ui {
class CollectionViewFlowLayout;
class Image;
class ImageView;
class Label;
}  // namespace platform::ui

namespace quv {

// A desk tile. Archived as exactly "titleName", "image" (the picture),
// "canSelected" and "isSelected"; the id and the title colour are not kept,
// so a stored tile has neither.
class DCollectionModel : public BaseModel {
public:
    std::optional<std::string> modleId;
    // The title shown, and the key of the desk's action.
    std::optional<std::string> titleName;
    std::shared_ptr<platform::ui::Image> image;
    bool canSelected = false;
    bool isSelected = false;
    // None: the grid's own colour.
    std::optional<platform::ui::Color> titleColor;
    QUV_MODEL(DCollectionModel, BaseModel)
};

// A function as the expandable function rows read it.
class FunctionModel {
public:
    std::optional<std::string> name;
    std::optional<std::string> content;
    std::shared_ptr<platform::ui::Image> iconImage;
    std::shared_ptr<platform::ui::Image> addIconImage;
    int64_t msgCount = 0;
};

class DCollectionViewCell : public platform::ui::CollectionViewCell {
public:
    static constexpr const char* kIdentifier = "DCollectionViewCell";
    static constexpr double kBadgeSize = 16;

    explicit DCollectionViewCell(const platform::ui::Rect& frame);

    std::shared_ptr<platform::ui::ImageView> imageView() const { return imageView_; }
    std::shared_ptr<platform::ui::Label> titleLb() const { return titleLb_; }
    std::shared_ptr<platform::ui::ImageView> selectView() const { return selectView_; }
    std::optional<platform::ui::IndexPath> indexPath;
    std::shared_ptr<DCollectionModel> model() const { return model_; }
    void setModel(std::shared_ptr<DCollectionModel> model);
    // The part of the badge outside the cell still takes its taps.
    std::shared_ptr<platform::ui::View> hitTest(platform::ui::Point point, const platform::ui::Event* event) override;

private:
    std::shared_ptr<platform::ui::ImageView> imageView_;
    std::shared_ptr<platform::ui::Label> titleLb_;
    std::shared_ptr<platform::ui::ImageView> selectView_;
    std::shared_ptr<DCollectionModel> model_;
};

class DCollectionViewDelegate {
public:
    virtual ~DCollectionViewDelegate() = default;
    virtual void collectionViewDidClicked(platform::ui::CollectionView& collectionView, long clickedIndex) = 0;
};

class DCollectionView : public platform::ui::View {
public:
    static constexpr const char* kSelectedBadge = "desk_function_selected";
    static constexpr const char* kUnselectedBadge = "desk_function_select_no";
    // Selection mode's extra room above each row for the badges.
    static constexpr double kBadgeRoom = 16;

    // `column` at least 2; the space between items in a row follows from
    // the width (what the columns and the two side insets leave).
    DCollectionView(const platform::ui::Rect& frame, unsigned long column, platform::ui::Size itemSize,
                    double itemSpace, bool canSelected);
    ~DCollectionView() override;

    unsigned long column() const { return column_; }
    bool canSelected() const { return canSelected_; }
    std::shared_ptr<platform::ui::CollectionViewFlowLayout> layout() const { return layout_; }
    std::shared_ptr<platform::ui::CollectionView> collectionView() const { return collectionView_; }
    std::weak_ptr<DCollectionViewDelegate> delegate;

    const std::vector<std::shared_ptr<Model>>& dateSource() const { return dateSource_; }
    // Shows the list (tiles and apps take the grid's selection mode),
    // reloads, and takes the height the list needs.
    void setDateSource(std::vector<std::shared_ptr<Model>> list);
    // 0 for no elements, else rows x (item height + line spacing) - line
    // spacing + 2 x top inset.
    double getHeightWith(const std::vector<std::shared_ptr<Model>>& list) const;
    // A tap on the badge of a cell: a tap on its tile.
    void tapCellSelectViewAction(platform::ui::View& badge);

private:
    class Source;
    void clicked(platform::ui::CollectionView& collection, long index);
    unsigned long column_;
    bool canSelected_;
    std::shared_ptr<platform::ui::CollectionViewFlowLayout> layout_;
    std::shared_ptr<platform::ui::CollectionView> collectionView_;
    std::shared_ptr<Source> source_;
    std::vector<std::shared_ptr<Model>> dateSource_;
};

}  // namespace quv
