/*
 * Presents a system image picker with this control as its delegate, then dismisses it on either
 * outcome and forwards only a finished pick to the control's own delegate.
 */
#include "images/TakePhotoControl.h"

namespace quv {

void TakePhotoControl::openImagePickerControllerWithSourceType(platform::MediaSourceType source,
                                                               platform::ui::ViewController& presenter) {
    if (!platform::ImagePickerController::isSourceTypeAvailable(source)) return;
    auto picker = platform::ui::ViewController::make<platform::ImagePickerController>();
    // The picker reports back to this same object, so the control must already be held by a shared
    // pointer when it opens one.
    picker->delegate = std::dynamic_pointer_cast<TakePhotoControl>(sharedController());
    picker->allowsEditing = true;
    picker->sourceType = source;
    presenter.presentViewController(picker, true);
}

void TakePhotoControl::dismissimagePickerController(platform::ImagePickerController& picker) {
    picker.dismissViewController(true);
}

void TakePhotoControl::didFinishPickingMediaWithInfo(platform::ImagePickerController& picker,
                                                     const platform::MediaInfo& info) {
    // Dismissal is requested before the delegate is told; a delegate that is gone by then is
    // skipped.
    dismissimagePickerController(picker);
    if (auto receiver = delegate_.lock()) receiver->takePhotoControl(*this, info);
}

// Cancelling closes the picker and tells the delegate nothing.
void TakePhotoControl::imagePickerControllerDidCancel(platform::ImagePickerController& picker) {
    dismissimagePickerController(picker);
}

}  // namespace quv
