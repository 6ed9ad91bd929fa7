#pragma once
// The paging photo viewer: the photos full size, one per page, on a black
// pager over the key window. A picture attachment shows its cached
// thumbnail first, then its full-size picture downloaded with a spinner and
// the placeholder "lod_def_big" between; the neighbours of a shown page are
// fetched ahead into the picture cache, and page views are recycled. A
// single tap closes the viewer 0.2 s later with a 0.8 s fade; a long press
// offers "保存到本地" into the photo library.
//
// Callers create it, set the photos and the first page, call show and keep
// no reference: it lives as a child of the key window's root screen.
// Main thread only.
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "helpers/BaseHelperPrompts.h"
#include "images/PhotoItem.h"
#include "platform/ui/MenuController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewController.h"

namespace platform::ui {
class ActivityIndicatorView;
class GestureRecognizer;
class ImageView;
}  // namespace platform::ui

namespace quv {

class ScrollViewImageViewController : public platform::ui::ViewController,
                                      public ProgressHudOwner,
                                      public platform::ui::ScrollViewDelegate,
                                      public platform::ui::MenuActionTarget {
public:
    static constexpr platform::Duration kShowDelay{300};
    static constexpr platform::Duration kTapDelay{200};
    static constexpr platform::Duration kHideDuration{800};
    static constexpr platform::Duration kLongPress{400};
    static constexpr const char* kPlaceholderName = "lod_def_big";
    static constexpr const char* kSaveTitle = "保存到本地";
    static constexpr const char* kSaveAction = "saveImage:";
    static constexpr const char* kSavedText = "已保存到相册";
    static constexpr const char* kSaveFailedText = "保存图片错误";

    std::vector<PhotoItem> photoDataSource;
    int64_t currentPageIndex = 0;
    void setPhotoDataSource(std::vector<PhotoItem> photos) { photoDataSource = std::move(photos); }
    void setCurrentPageIndex(int64_t index) { currentPageIndex = index; }

    void show();
    void hide();

    // The page views on the pager and those waiting for another page.
    const std::set<std::shared_ptr<platform::ui::ImageView>>& visibleImageViews() const { return visible_; }
    const std::set<std::shared_ptr<platform::ui::ImageView>>& reusedImageViews() const { return reused_; }
    std::shared_ptr<platform::ui::ScrollView> scrollView() const { return scrollView_.lock(); }
    std::shared_ptr<platform::ui::Image> willSaveImage() const { return willSaveImage_; }

    void loadView() override;
    void viewDidLoad() override;
    void scrollViewDidScroll(platform::ui::ScrollView&) override;

    bool canBecomeFirstResponder() const override { return true; }
    bool canPerformAction(const std::string& action) const override { return action == kSaveAction; }
    void performMenuAction(const std::string& action) override;

    void showImages();
    void showImageViewAtIndex(int64_t index);
    void loadImageNearIndex(int64_t index);
    void handleSingleTap(platform::ui::GestureRecognizer&);
    void longPressGestureRecognized(platform::ui::GestureRecognizer& recognizer);
    void saveImage();

protected:
    platform::ui::Window* responderWindow() const override;

private:
    void setupScrollView();
    std::shared_ptr<platform::ui::ActivityIndicatorView> activitView(int64_t index) const;
    void loadPhoto(const std::shared_ptr<platform::ui::ImageView>& view, int64_t index, const std::string& url,
                   const std::shared_ptr<platform::ui::ActivityIndicatorView>& spinner);
    std::shared_ptr<ScrollViewImageViewController> self();

    std::weak_ptr<platform::ui::ScrollView> scrollView_;
    std::set<std::shared_ptr<platform::ui::ImageView>> visible_;
    std::set<std::shared_ptr<platform::ui::ImageView>> reused_;
    bool statusBarHiddenInited_ = false;
    std::shared_ptr<platform::ui::Image> willSaveImage_;
};

}  // namespace quv
