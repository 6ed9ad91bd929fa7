#pragma once
// A one-row strip of picked pictures, 80 x 80 a picture, 90 apart, that
// scrolls sideways and ends with a plus button; while fewer than three
// pictures show it stays 320 wide and does not scroll, else it scrolls to
// its end. Taps on the plus button and on a picture go to the delegate,
// which the strip does not own. Main thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/ui/View.h"

namespace platform::ui {
class Button;
class GestureRecognizer;
class Image;
class ScrollView;
}  // namespace platform::ui

namespace quv {

class HorizontalAddPhotoScrollView;

// Both calls are optional.
class HorizontalAddPhotoScrollViewDelegate {
public:
    virtual ~HorizontalAddPhotoScrollViewDelegate() = default;
    virtual void plusButtonDidSelected(HorizontalAddPhotoScrollView&) {}
    virtual void publishImageViewDidSelected(const std::shared_ptr<platform::ui::Image>&, int64_t /*index*/) {}
};

class HorizontalAddPhotoScrollView : public platform::ui::View {
public:
    explicit HorizontalAddPhotoScrollView(const platform::ui::Rect& frame);

    std::weak_ptr<HorizontalAddPhotoScrollViewDelegate> delegate;

    void addSharePicture(std::shared_ptr<platform::ui::Image> image);
    // Removes the picture's first occurrence; nothing when it is not there.
    void removeSharePicture(const std::shared_ptr<platform::ui::Image>& image);
    void removeAllPhotos();
    const std::vector<std::shared_ptr<platform::ui::Image>>& getAllPhotos() const { return addedPicArray_; }

    // Made on first use.
    std::shared_ptr<platform::ui::ScrollView> scrollView();
    std::shared_ptr<platform::ui::Button> plusButton();
    // How many times the strip was laid out again.
    int64_t redraws() const { return redraws_; }

    void plusButtonClicked();

private:
    void refreshHorizontalView();
    void pictureTapped(platform::ui::GestureRecognizer& tap);

    std::shared_ptr<platform::ui::ScrollView> scrollView_;
    std::shared_ptr<platform::ui::Button> plusButton_;
    std::vector<std::shared_ptr<platform::ui::Image>> addedPicArray_;
    int64_t redraws_ = 0;
};

}  // namespace quv
