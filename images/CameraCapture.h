#pragma once
// Opening the camera for one picture, as the screens that take photos for an
// upload do: the checks before it opens, the picker itself and the picture
// it hands back. Main thread only.
#include <any>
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
}  // namespace platform::ui

namespace quv::CameraCapture {

// Where the alert's "前往设置" leads.
inline constexpr const char* kSettingsURL = "prefs:root=CAMERA";

// Whether the camera may open now. When not, says why and gives false:
// without access to the camera, the alert "提示" with "取消" and
// "前往设置", whose buttons the listener hears (button 1 is "前往设置");
// without a front camera, "警告" "摄像头不可用".
bool mayOpenCamera(std::weak_ptr<platform::ui::AlertViewDelegate> accessListener);
// A picker of the camera that reports to the delegate.
std::shared_ptr<platform::ImagePickerController> cameraPicker(
    std::weak_ptr<platform::ImagePickerControllerDelegate> delegate);
// The original picture among what a picker handed back; nullptr when there is none.
std::shared_ptr<platform::ui::Image> originalPicture(const std::map<std::string, std::any>& info);

}  // namespace quv::CameraCapture
