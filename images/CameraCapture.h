#pragma once
// Opening the camera for one picture, as every screen that takes photos
// does: the gate before it opens (with its alerts), the picker itself, the
// picture it hands back, and the sheet "选择资源图片" that offers the camera
// beside the library. Main thread only.
#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace platform {
class ImagePickerController;
class ImagePickerControllerDelegate;
}  // namespace platform

namespace platform::ui {
class AlertViewDelegate;
class Image;
class View;
}  // namespace platform::ui

namespace quv::CameraCapture {

// Where the access alert's "前往设置" leads.
inline constexpr const char* kSettingsURL = "prefs:root=CAMERA";
inline constexpr const char* kAccessTitle = "提示";
inline constexpr const char* kAccessText = "请在设备的\"设置-隐私-相机\"中允许访问相机";
inline constexpr const char* kAccessCancel = "取消";
inline constexpr const char* kAccessSettings = "前往设置";

// What the gate asks of the device after access, and how it says no where the screens differ.
struct Gate {
    enum class Device {
        // The front camera, else the alert "警告" "摄像头不可用".
        Front,
        // The rear camera, with the same alert.
        Rear,
        // Any camera, else the alert "温馨提示" "该设备没有照相机" with "确定".
        Any,
    };
    Device device = Device::Front;
    // The tag of the access alert.
    int64_t accessAlertTag = 0;
    // Where "确定" of "摄像头不可用" sits: as its cancel button, or as its one other button.
    bool unavailableOkIsCancel = false;
};

// Whether the camera may open now. When not, says why and gives false:
// without access to the camera, the alert "提示" with "取消" and
// "前往设置" (button 1), which opens the settings, or, with a listener, is
// the listener's to answer; without the camera the gate asks for, the
// gate's alert.
bool mayOpenCamera(const Gate& gate = {}, std::weak_ptr<platform::ui::AlertViewDelegate> accessListener = {});
// A picker of the camera that reports to the delegate.
std::shared_ptr<platform::ImagePickerController> cameraPicker(
    std::weak_ptr<platform::ImagePickerControllerDelegate> delegate);
// The system's picker of the saved photos, for one picture.
std::shared_ptr<platform::ImagePickerController> albumPicker(
    std::weak_ptr<platform::ImagePickerControllerDelegate> delegate, bool allowsEditing);

// The original picture among what a picker handed back; nullptr when there is none.
std::shared_ptr<platform::ui::Image> originalPicture(const std::map<std::string, std::any>& info);
// What is done to the picture taken before the screen uses it.
enum class Finish {
    AsTaken,
    // Turned upright.
    Upright,
    // Encoded as JPEG at 0.8 and read back, as it will be sent.
    Jpeg,
    // Upright, then as JPEG.
    UprightJpeg,
};
// The picture, finished; nullptr when there is none (or it does not encode).
std::shared_ptr<platform::ui::Image> finishedPicture(std::shared_ptr<platform::ui::Image> picture, Finish finish);
// The original picture, finished; nullptr when there is none (or it does not encode).
std::shared_ptr<platform::ui::Image> takenPicture(const std::map<std::string, std::any>& info, Finish finish);

// The sheet "选择资源图片" over the view, with "取消" last.
struct SourceSheet {
    int64_t tag = 0;
    // The camera as the destructive button "拍照" before "相册"; otherwise the buttons "相机" and "相册".
    bool cameraFirstAsDestructive = false;
};
void showSourceSheet(platform::ui::View& in, const SourceSheet& sheet, std::function<void()> camera,
                     std::function<void()> library);

}  // namespace quv::CameraCapture
