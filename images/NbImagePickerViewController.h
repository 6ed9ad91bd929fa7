#pragma once
// The multi-photo picker every composing screen opens: a navigation stack
// [album list, photo grid] (and the preview pager) in a window of its own at
// the normal level + 1, over one bottom toolbar with the day-grouping toggle,
// "预览", the full-size switch "原图", "确定" with its count badge and, when
// asked for, "同步发表到班级相册". The opener creates it, sets the limit and
// the delegate, calls show and keeps no reference: the picker lives through
// its window until it closes (NbImagePicker::showFor does the three). "确定"
// hands the delegate a fresh array of the chosen photos in pick order with
// both switch states; "取消" calls nothing.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "images/ImagePickerModels.h"
#include "images/NbImagePickerViewControllerDelegate.h"
#include "platform/ui/NavigationController.h"

namespace platform::ui {
class Button;
class Control;
class Window;
}  // namespace platform::ui

namespace quv {

class NbImagePickerViewController : public platform::ui::NavigationController,
                                    public platform::ui::NavigationControllerDelegate {
public:
    static constexpr platform::Duration kShowDuration{200};

    void setMaxCountOfSelected(int64_t count) { maxCountOfSelected_ = count; }
    int64_t maxCountOfSelected() const { return maxCountOfSelected_; }
    void setSelectImageDelegate(std::weak_ptr<NbImagePickerViewControllerDelegate> delegate) {
        selectImageDelegate_ = std::move(delegate);
    }
    void setShowSyncClassAlbumBtn(bool show) { showSyncClassAlbumBtn_ = show; }
    bool showSyncClassAlbumBtn() const { return showSyncClassAlbumBtn_; }

    void show();
    void dismiss();
    std::string getAllOriginalSizeStr() const;
    // The size text of stored byte sizes: whole kilobytes below 1024 K
    // ("900K"), then megabytes with one decimal below 10 M ("1.0M"), then
    // whole megabytes ("12M").
    static std::string originalSizeText(const std::vector<int64_t>& byteSizes);

    void okBtnClicked();
    void preViewBtnClicked();
    void originalBtn();
    void syncBtnClicked();
    void isGroupBtnClicked();
    // The toolbar refresh; `hideBars` is the preview pager's tap.
    void updateSubViews(const std::optional<bool>& hideBars);

    std::shared_ptr<platform::ui::View> bottomContainerView();
    std::shared_ptr<platform::ui::Button> syncBtn();
    std::shared_ptr<platform::ui::Button> isGroupBtn();
    std::shared_ptr<platform::ui::Button> preViewBtn();
    std::shared_ptr<platform::ui::Button> originalButton();
    std::shared_ptr<platform::ui::Button> okBtn();
    std::shared_ptr<platform::ui::Button> redDotBtn();
    std::shared_ptr<platform::ui::Window> window() const { return window_; }

    void viewDidLoad() override;
    void willShowViewController(platform::ui::NavigationController&, platform::ui::ViewController& controller,
                                bool animated) override;

private:
    void addBottomToolView();
    bool previewOnTop() const;

    int64_t maxCountOfSelected_ = 0;
    bool showSyncClassAlbumBtn_ = false;
    std::weak_ptr<NbImagePickerViewControllerDelegate> selectImageDelegate_;
    std::shared_ptr<platform::ui::View> bottomContainerView_;
    std::shared_ptr<platform::ui::Button> syncBtn_, isGroupBtn_, preViewBtn_, originalBtn_, okBtn_, redDotBtn_;
    std::shared_ptr<platform::ui::Window> window_;
    std::shared_ptr<platform::ui::Window> keyWindow_;
    bool closing_ = false;
};

}  // namespace quv
