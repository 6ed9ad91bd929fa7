#pragma once
// "上传照片": photos already picked go into one class album, each with the
// same description of at most 15 units (DescriptionLimit). "上传" shows
// "正在上传…" (not dismissable) and uploads; success returns to the class
// album (which reloads its counts and list; one step back when none is in
// the stack), posts "cn.nerbo.quv.publicPicture" (in the editions that
// have it) and "cn.nerbo.quv.UploadPhotoToAlbumSsuccess", and in the
// editions with the inline growth-tree picker files each new photo in the
// chosen category. A failure shows the alert "错误" with the failure text
// and keeps everything. The back button asks "退出此次编辑？". Other screens
// open it by name (the route "UploadPhotosViewController" takes
// "arrayOfOriginal" or "arrayOfThumbnail" and "requrestClassId"). Main
// thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include "albums/AlbumLook.h"
#include "images/PhotosCollectionView.h"
#include "platform/ui/TextView.h"
#include "shell/base/BaseViewController.h"

namespace platform::ui {
class Image;
class Label;
class ScrollView;
}  // namespace platform::ui

namespace quv {

class FavoriteGrowingTreeStyle2View;
class PlaceholderTextView;

class UploadPhotosViewController : public BaseViewController,
                                   public platform::ui::TextViewDelegate,
                                   public PhotosCollectionViewDelegate {
public:
    static constexpr const char* kClassName = "UploadPhotosViewController";
    static constexpr const char* kUploadingText = "正在上传…";
    static constexpr const char* kPublicPictureNotification = "cn.nerbo.quv.publicPicture";
    static constexpr const char* kUploadedNotification = "cn.nerbo.quv.UploadPhotoToAlbumSsuccess";
    static constexpr int64_t kExitAlertTag = 100001;
    static constexpr int64_t kMostPhotos = 9;

    using Pictures = std::vector<std::shared_ptr<platform::ui::Image>>;

    UploadPhotosViewController();

    int64_t requrestClassId = 0;
    void setRequrestClassId(int64_t classId) { requrestClassId = classId; }
    // The photos to upload; a copy becomes the strip's list.
    void setArrayOfOriginal(const Pictures& pictures);
    void setArrayOfThumbnail(const Pictures& pictures);
    const Pictures& arrayOfOriginal() const { return originals_; }
    const Pictures& arrayOfThumbnail() const { return thumbnails_; }

    std::shared_ptr<PlaceholderTextView> textDescriptionTextView() const { return description_; }
    std::shared_ptr<platform::ui::Label> numLabel() const { return counter_; }
    std::shared_ptr<PhotosCollectionView> collectionView() const { return strip_; }
    std::shared_ptr<platform::ui::View> photoMainView() const { return photoPanel_; }
    std::shared_ptr<FavoriteGrowingTreeStyle2View> growUpTreeView() const { return growthTree_; }

    void createFields() override;
    void createViews() override;
    void createEvents() override;

    void upload();
    void reqUploadPhotos();
    void exitEditing();

    void textViewDidChange(platform::ui::TextView& textView) override;
    void completeUpdateUI(PhotosCollectionView& strip) override;

private:
    void uploaded(const std::string& ids);
    void reqCollectionGrowTreeDataWithPhotoIds(const std::string& ids, const std::string& description);

    AlbumLook look_;
    Pictures originals_;
    Pictures thumbnails_;
    std::shared_ptr<platform::ui::ScrollView> scroll_;
    std::shared_ptr<PlaceholderTextView> description_;
    std::shared_ptr<platform::ui::Label> counter_;
    std::shared_ptr<platform::ui::View> photoPanel_;
    std::shared_ptr<PhotosCollectionView> strip_;
    std::shared_ptr<FavoriteGrowingTreeStyle2View> growthTree_;
};

}  // namespace quv
