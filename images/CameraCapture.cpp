#include "images/CameraCapture.h"

#include <vector>

#include "helpers/TzImageHelper.h"
#include "platform/devices/ImagePickerController.h"
#include "platform/devices/MediaSources.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Image.h"

namespace quv::CameraCapture {

bool mayOpenCamera(std::weak_ptr<platform::ui::AlertViewDelegate> accessListener) {
    if (!TzImageHelper::isOpenCameraPermissions()) {
        auto alert = platform::ui::View::make<platform::ui::AlertView>(
            std::string("提示"), std::string("请在设备的\"设置-隐私-相机\"中允许访问相机"), std::move(accessListener),
            std::string("取消"), std::vector<std::string>{"前往设置"});
        alert->show();
        return false;
    }
    if (!platform::MediaSources::isCameraDeviceAvailable(platform::CameraDevice::Front)) {
        platform::ui::AlertView::show(std::string("警告"), std::string("摄像头不可用"), std::nullopt, {"确定"},
                                      nullptr);
        return false;
    }
    return true;
}

std::shared_ptr<platform::ImagePickerController> cameraPicker(
    std::weak_ptr<platform::ImagePickerControllerDelegate> delegate) {
    auto picker = platform::ui::ViewController::make<platform::ImagePickerController>();
    picker->sourceType = platform::MediaSourceType::Camera;
    picker->delegate = std::move(delegate);
    return picker;
}

std::shared_ptr<platform::ui::Image> originalPicture(const std::map<std::string, std::any>& info) {
    auto it = info.find(platform::ImagePickerController::kOriginalImage);
    if (it == info.end()) return nullptr;
    const auto* image = std::any_cast<std::shared_ptr<platform::ui::Image>>(&it->second);
    return image ? *image : nullptr;
}

}  // namespace quv::CameraCapture
