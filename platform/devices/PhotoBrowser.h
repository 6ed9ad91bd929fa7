#pragma once
// A small photo browser: pictures loaded from photo-library asset URLs or
// web addresses (any other text loads nothing), paged one per screen under
// the navigation bar, with per-photo selection. The delegate gives the count,
// the photos and their selected states and hears selection changes. With
// selection on, one check button on the navigation bar shows the current
// page's state; each page also carries a check button of its own.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/CollectionView.h"
#include "platform/ui/ViewController.h"

namespace platform::ui {
class Button;
class Image;
class ImageView;
}  // namespace platform::ui

namespace platform {

class PhotoBrowserPhoto : public std::enable_shared_from_this<PhotoBrowserPhoto> {
public:
    // A photo of the library ("quv-assets-library://…") or of the web.
    static std::shared_ptr<PhotoBrowserPhoto> photoWithURL(std::string url);
    static std::shared_ptr<PhotoBrowserPhoto> photoWithImage(std::shared_ptr<ui::Image> image);
    const std::string& url() const { return url_; }
    // The loaded picture, nullptr until loaded (or when it cannot be).
    std::shared_ptr<ui::Image> underlyingImage() const { return image_; }
    // Loads off the main thread; the completion runs on the main queue.
    void loadUnderlyingImage(std::function<void(std::shared_ptr<ui::Image>)> completion);

private:
    std::string url_;
    std::shared_ptr<ui::Image> image_;
};

class PhotoBrowser;

class PhotoBrowserDelegate {
public:
    virtual ~PhotoBrowserDelegate() = default;
    virtual long numberOfPhotosInPhotoBrowser(PhotoBrowser&) = 0;
    virtual std::shared_ptr<PhotoBrowserPhoto> photoAtIndex(PhotoBrowser&, long index) = 0;
    virtual bool isPhotoSelectedAtIndex(PhotoBrowser&, long /*index*/) { return false; }
    virtual void photoAtIndexSelectedChanged(PhotoBrowser&, long /*index*/, bool /*selected*/) {}
};

// One page on screen: its index, its picture and its own check button.
class PhotoBrowserPage : public ui::CollectionViewCell {
public:
    PhotoBrowserPage();
    long index = -1;
    std::shared_ptr<ui::ImageView> imageView;
    std::shared_ptr<ui::Button> selectedButton;
};

class PhotoBrowser : public ui::ViewController, public ui::CollectionViewDataSource, public ui::CollectionViewDelegate {
public:
    static constexpr const char* kCheckOffImage = "ImageSelectedOff";
    static constexpr const char* kCheckOnImage = "ImageSelectedOn";

    std::weak_ptr<PhotoBrowserDelegate> delegate;
    bool displayActionButton = true;
    bool displaySelectionButtons = false;
    bool enableSwipeToDismiss = true;

    // Asks the delegate for the count (so the index is kept within it).
    void setCurrentPhotoIndex(long index);
    long currentIndex() const { return currentIndex_; }
    long numberOfPhotos();
    void reloadData();
    // Marks the photo at an index and, with selection on, tells the delegate.
    void setPhotoSelected(bool selected, long index);
    std::vector<std::shared_ptr<PhotoBrowserPage>> visiblePages();
    std::shared_ptr<ui::Button> checkButton() const { return checkButton_; }
    std::shared_ptr<ui::CollectionView> pager() const { return pager_; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    long numberOfSectionsInCollectionView(ui::CollectionView&) override { return 1; }
    long numberOfItemsInSection(ui::CollectionView&, long) override;
    std::shared_ptr<ui::CollectionViewCell> cellForItemAtIndexPath(ui::CollectionView&, const ui::IndexPath&) override;
    void scrollViewDidEndDecelerating(ui::ScrollView&) override;
    void scrollViewDidEndDragging(ui::ScrollView&, bool willDecelerate) override;

protected:
    // The navigation refresh after a page change: title and check button.
    virtual void updateNavigation();
    // A tap on the navigation bar's check button or a page's own.
    virtual void checkButtonTapped(ui::Button& button);

private:
    void makeCheckButton();

    long currentIndex_ = 0;
    std::shared_ptr<ui::CollectionView> pager_;
    std::shared_ptr<ui::Button> checkButton_;
};

}  // namespace platform
