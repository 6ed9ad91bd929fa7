#pragma once
// One page of the photo viewer: a zoomable scroll view showing one album
// photo fitted to the page's width (a short picture centred), zoomed on a
// double tap to one point per picture pixel and back; a single tap (the
// first tap of a double tap too) goes to the delegate; a long press offers
// "保存到本地", which writes the shown picture into the photo library
// ("已保存到本地" or "保存失败"). PhotoDetailControllerViewCell is one
// thumbnail of the viewer's strip. Main thread only.
#include <memory>
#include <optional>
#include <string>

#include "helpers/BaseHelperPrompts.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/MenuController.h"
#include "platform/ui/ScrollView.h"

namespace platform::ui {
class GestureRecognizer;
class ImageView;
}  // namespace platform::ui

namespace quv {

class AlbumPhotoModel;
class PhotoDatailView;

class PhotoDatailViewDelegate {
public:
    virtual ~PhotoDatailViewDelegate() = default;
    virtual void photoViewShowSimImage() {}
    virtual void photoViewSingleTap(PhotoDatailView&) {}
    virtual void photoViewDidEndZoom(PhotoDatailView&) {}
};

class PhotoDatailView : public platform::ui::ScrollView,
                        public ProgressHudOwner,
                        public platform::ui::ScrollViewDelegate,
                        public platform::ui::MenuActionTarget {
public:
    static constexpr const char* kSaveTitle = "保存到本地";
    static constexpr const char* kSaveAction = "savePhotoAlbum:";
    static constexpr const char* kSavedText = "已保存到本地";
    static constexpr const char* kSaveFailedText = "保存失败";
    static constexpr const char* kPlaceholder = "empty/km_empty_album_loadfailed";

    explicit PhotoDatailView(const platform::ui::Rect& frame = {});
    // Wires the gestures and makes the page its own scroll delegate (once owned).
    void setUp();

    std::weak_ptr<PhotoDatailViewDelegate> photoViewDelegate;
    std::shared_ptr<AlbumPhotoModel> albumPhoto() const { return photo_; }
    void setAlbumPhoto(const std::shared_ptr<AlbumPhotoModel>& photo);
    std::shared_ptr<platform::ui::ImageView> imageView() const { return imageView_; }

    void showImage();
    void adjustFrame();
    void hiddenMenu();
    void hide();
    void savePhotoAlbum();

    bool canBecomeFirstResponder() const override { return true; }
    bool canPerformAction(const std::string& action) const override { return action == kSaveAction; }
    void performMenuAction(const std::string& action) override;
    std::shared_ptr<platform::ui::View> viewForZoomingInScrollView(platform::ui::ScrollView&) override;

private:
    void handleSingleTap();
    void handleDoubleTap(platform::ui::GestureRecognizer& recognizer);
    void longpressView(platform::ui::GestureRecognizer& recognizer);

    std::shared_ptr<AlbumPhotoModel> photo_;
    std::shared_ptr<platform::ui::ImageView> imageView_;
    bool doubleTap_ = false;
    bool wired_ = false;
};

class PhotoDetailControllerViewCell : public platform::ui::CollectionViewCell {
public:
    static constexpr const char* kIdentifier = "PhotoDetailControllerViewCell";
    explicit PhotoDetailControllerViewCell(const platform::ui::Rect& frame);
    std::shared_ptr<platform::ui::ImageView> imageView;
    void loadImageViewUrlString(const std::optional<std::string>& url);
};

}  // namespace quv
