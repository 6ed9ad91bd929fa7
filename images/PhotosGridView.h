#pragma once
// A grid of 60-point photo squares, a fixed number per row, 65 points apart
// from (5, 5), that sizes itself to its photos. A long press reveals a
// square's delete button (when editing is allowed); a tap opens the paging
// photo viewer on that photo (when viewing is allowed). Deleting slides the
// later squares back one slot and tells the delegate the index and then the
// new frame. Photos are pictures, texts (a web address or a local file) or
// picture attachments. Main thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include "images/BaseImageViewer.h"
#include "images/PhotoItem.h"
#include "platform/ui/View.h"

namespace platform::ui {
class Button;
class Control;
class GestureRecognizer;
class ImageView;
}  // namespace platform::ui

namespace quv {

class PhotosGridView;

// Both methods are optional.
class PhotosGridViewDelegate {
public:
    virtual ~PhotosGridViewDelegate() = default;
    virtual void gridViewDidDeleteImageIndex(PhotosGridView&, uint64_t /*index*/) {}
    virtual void gridViewFrameDidChange(PhotosGridView&) {}
};

// One square: its image view and its delete button.
class CellContainer : public platform::ui::View {
public:
    using View::View;
    std::shared_ptr<platform::ui::ImageView> imageView;
    std::shared_ptr<platform::ui::Button> delBtn;
};

class PhotosGridView : public platform::ui::View, public BaseImageViewerDelegate {
public:
    static constexpr double kSquare = 60;
    static constexpr double kPitch = 65;
    static constexpr double kInset = 5;
    static constexpr double kDeleteSide = 25;
    static constexpr platform::Duration kPressDuration{1000};
    static constexpr platform::Duration kSlideDuration{250};
    static constexpr platform::Duration kResizeDuration{400};
    static constexpr const char* kPlaceholderName = "default_img";

    // An empty grid with nothing set.
    explicit PhotosGridView(const platform::ui::Rect& frame = {});
    PhotosGridView(const platform::ui::Rect& frame, std::vector<PhotoItem> array, uint64_t row, bool canEdit,
                   bool canViewer);

    // Width min(r, n) × 65 + 5 and height ⌈n / r⌉ × 65 + 5; zero for no photos.
    // A row count of 0 counts as 1.
    static platform::ui::Size getGridViewSizeForCount(uint64_t count, uint64_t row);

    void insertPhotosWithArray(const std::vector<PhotoItem>& photos);
    void setArray(std::vector<PhotoItem> photos);
    const std::vector<PhotoItem>& array() const { return array_; }
    uint64_t row() const { return row_; }
    // Lays the photos out again from the first square.
    void setRow(uint64_t row);

    bool canEdit = false;
    bool canViewer = false;
    std::weak_ptr<PhotosGridViewDelegate> delegate;
    void setDelegate(std::weak_ptr<PhotosGridViewDelegate> d) { delegate = std::move(d); }

    const std::vector<PhotoItem>& photosArray() const { return photosArray_; }
    const std::vector<std::shared_ptr<platform::ui::ImageView>>& imageViewsArray() const { return imageViewsArray_; }
    const std::vector<std::shared_ptr<CellContainer>>& containerArray() const { return containerArray_; }

    void longPressAction(platform::ui::GestureRecognizer& recognizer);
    void tapAction(platform::ui::GestureRecognizer& recognizer);
    void deleteImage(platform::ui::Control& button);
    void responseToDelegate();

    void imageViewerDidDismissWithSelectedView(BaseImageViewer&, platform::ui::ImageView*) override;

private:
    void setupConetentWithArray(const std::vector<PhotoItem>& photos);
    // Squares for photos [from, end) of photosArray, the first at the slot after the last square.
    void appendSquares(size_t from);
    void buildSquare(size_t index, platform::ui::Point at, const PhotoItem& photo, bool firstLayout);
    void fill(platform::ui::ImageView& view, const PhotoItem& photo, bool firstLayout);
    void resizeAnimated(size_t count);
    uint64_t perRow() const { return row_ == 0 ? 1 : row_; }

    std::vector<PhotoItem> array_;
    uint64_t row_ = 0;
    std::vector<PhotoItem> photosArray_;
    std::vector<std::shared_ptr<platform::ui::ImageView>> imageViewsArray_;
    std::vector<std::shared_ptr<CellContainer>> containerArray_;
};

}  // namespace quv
