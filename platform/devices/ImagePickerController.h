#pragma once
// The single-image picker: the camera, which on this machine delivers the
// picture of a file (a test or a setting names it), or the photo library's
// camera roll, each optionally followed by the square editing step. Which
// sources and cameras exist is what MediaSources says. The result is a
// dictionary under the keys below; the picker never dismisses itself.
#include <any>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "platform/devices/MediaSources.h"
#include "platform/ui/ViewController.h"

namespace platform::ui {
class Image;
class ImageView;
}  // namespace platform::ui

namespace platform {

// A picker result: texts, images (std::shared_ptr<ui::Image>) and sizes by key.
using MediaInfo = std::map<std::string, std::any>;

class ImagePickerController;

class ImagePickerControllerDelegate {
public:
    virtual ~ImagePickerControllerDelegate() = default;
    virtual void didFinishPickingMediaWithInfo(ImagePickerController&, const MediaInfo&) {}
    virtual void imagePickerControllerDidCancel(ImagePickerController&) {}
};

class ImagePickerController : public ui::ViewController {
public:
    static constexpr const char* kMediaType = "UIImagePickerControllerMediaType";
    static constexpr const char* kOriginalImage = "UIImagePickerControllerOriginalImage";
    static constexpr const char* kEditedImage = "UIImagePickerControllerEditedImage";
    static constexpr const char* kReferenceURL = "UIImagePickerControllerReferenceURL";
    static constexpr const char* kCropRect = "UIImagePickerControllerCropRect";

    static bool isSourceTypeAvailable(MediaSourceType source) { return MediaSources::isSourceTypeAvailable(source); }
    // The picture the camera takes (any PNG or JPEG file).
    static void setCameraPictureFile(std::filesystem::path file);
    static std::filesystem::path cameraPictureFile();

    MediaSourceType sourceType = MediaSourceType::PhotoLibrary;
    CameraDevice cameraDevice = CameraDevice::Rear;
    bool allowsEditing = false;
    std::weak_ptr<ImagePickerControllerDelegate> delegate;

    void viewDidLoad() override;
    // The camera's shutter: takes the picture (then the editing step, when on).
    void takePicture();
    // Chooses the photo of the library shown at `index` of the camera roll.
    void choosePhotoAtIndex(size_t index);
    // Confirms the editing step.
    void usePhoto();
    void cancel();

private:
    void picked(std::shared_ptr<ui::Image> image, std::string url);
    void finish();
    std::shared_ptr<ui::Image> original_;
    std::string url_;
    std::shared_ptr<ui::View> editor_;
};

}  // namespace platform
