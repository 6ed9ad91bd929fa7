#pragma once
// One call opens the single-image picker (camera or library, with its square
// editing step) from a screen and hands its result dictionary back after the
// picker was dismissed. A source that does not exist opens nothing and
// reports nothing. The caller keeps the control alive while the picker is open.
#include <memory>

#include "platform/devices/ImagePickerController.h"
#include "platform/ui/ViewController.h"

namespace quv {

class TakePhotoControl;

class TakePhotoControlDelegate {
public:
    virtual ~TakePhotoControlDelegate() = default;
    virtual void takePhotoControl(TakePhotoControl& control, const platform::MediaInfo& info) = 0;
};

class TakePhotoControl : public platform::ui::ViewController, public platform::ImagePickerControllerDelegate {
public:
    std::weak_ptr<TakePhotoControlDelegate> delegate() const { return delegate_; }
    void setDelegate(std::weak_ptr<TakePhotoControlDelegate> delegate) { delegate_ = std::move(delegate); }
    std::shared_ptr<platform::ImagePickerController> imagePickerController() const { return imagePickerController_; }
    void setImagePickerController(std::shared_ptr<platform::ImagePickerController> picker) {
        imagePickerController_ = std::move(picker);
    }

    void openImagePickerControllerWithSourceType(platform::MediaSourceType source,
                                                 platform::ui::ViewController& presenter);
    void dismissimagePickerController(platform::ImagePickerController& picker);

    void didFinishPickingMediaWithInfo(platform::ImagePickerController& picker,
                                       const platform::MediaInfo& info) override;
    void imagePickerControllerDidCancel(platform::ImagePickerController& picker) override;

private:
    std::weak_ptr<TakePhotoControlDelegate> delegate_;
    std::shared_ptr<platform::ImagePickerController> imagePickerController_;
};

}  // namespace quv
