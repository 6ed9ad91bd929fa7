/*
 * Decides whether the camera can be used, builds configured pickers and turns a picker's result
 * map into a finished image. A screen calls mayOpenCamera first and goes on only when it gives
 * true, because a refusal has by then already been shown to the user. The picker reports to the
 * screen's delegate, whose info map goes through takenPicture to originalPicture and then
 * finishedPicture. Nothing is remembered between calls; what the source sheet needs later travels
 * inside its handler.
 */
#include "images/CameraCapture.h"

#include <optional>
#include <vector>

#include "helpers/BaseHelperImages.h"
#include "helpers/TzImageHelper.h"
#include "platform/devices/ImagePickerController.h"
#include "platform/devices/MediaSources.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Image.h"

namespace quv::CameraCapture {

namespace {

constexpr double kTakenJpegQuality = 0.8;

void showAccessAlert(const Gate& gate, const std::weak_ptr<platform::ui::AlertViewDelegate>& listener) {
    auto alert = platform::ui::View::make<platform::ui::AlertView>(std::string(kAccessTitle), std::string(kAccessText),
                                                                   listener, std::string(kAccessCancel),
                                                                   std::vector<std::string>{kAccessSettings});
    // The handler is set only when there is no live listener, so a button press is answered in one
    // place. Index 1 is the settings button; the cancel button needs no action.
    if (!listener.lock()) {
        alert->handler = [](platform::ui::AlertView&, long index) {
            if (index == 1) platform::ui::Application::shared()->openURL(kSettingsURL);
        };
    }
    // The tag is set before showing, so a listener that serves several alerts can tell this one
    // apart.
    alert->setTag(gate.accessAlertTag);
    alert->show();
}

bool hasCamera(Gate::Device device) {
    switch (device) {
        case Gate::Device::Front:
            return platform::MediaSources::isCameraDeviceAvailable(platform::CameraDevice::Front);
        case Gate::Device::Rear:
            return platform::MediaSources::isCameraDeviceAvailable(platform::CameraDevice::Rear);
        case Gate::Device::Any:
            return TzImageHelper::isCameraAvailable();
    }
    // Reached only by a value outside the enum, which then counts as having no camera.
    return false;
}

void showNoCamera(const Gate& gate) {
    // Any returns early with its own text, so unavailableOkIsCancel matters for Front and Rear
    // alone.
    if (gate.device == Gate::Device::Any) {
        platform::ui::AlertView::show(std::string("温馨提示"), std::string("该设备没有照相机"), std::string("确定"), {},
                                      nullptr);
        return;
    }
    if (gate.unavailableOkIsCancel) {
        platform::ui::AlertView::show(std::string("警告"), std::string("摄像头不可用"), std::string("确定"), {},
                                      nullptr);
    } else {
        platform::ui::AlertView::show(std::string("警告"), std::string("摄像头不可用"), std::nullopt, {"确定"},
                                      nullptr);
    }
}

}  // namespace

bool mayOpenCamera(const Gate& gate, std::weak_ptr<platform::ui::AlertViewDelegate> accessListener) {
    // Access is tested before the hardware, so a device that lacks both shows one alert, the one
    // about access.
    if (!TzImageHelper::isOpenCameraPermissions()) {
        showAccessAlert(gate, accessListener);
        return false;
    }
    if (!hasCamera(gate.device)) {
        showNoCamera(gate);
        return false;
    }
    return true;
}

std::shared_ptr<platform::ImagePickerController> cameraPicker(
    std::weak_ptr<platform::ImagePickerControllerDelegate> delegate) {
    auto picker = platform::ui::ViewController::make<platform::ImagePickerController>();
    picker->sourceType = platform::MediaSourceType::Camera;
    // The picker gets a weak pointer, so the caller has to keep the delegate alive until the
    // picture arrives.
    picker->delegate = std::move(delegate);
    return picker;
}

std::shared_ptr<platform::ImagePickerController> albumPicker(
    std::weak_ptr<platform::ImagePickerControllerDelegate> delegate, bool allowsEditing) {
    auto picker = platform::ui::ViewController::make<platform::ImagePickerController>();
    picker->sourceType = platform::MediaSourceType::SavedPhotosAlbum;
    picker->allowsEditing = allowsEditing;
    picker->delegate = std::move(delegate);
    return picker;
}

std::shared_ptr<platform::ui::Image> originalPicture(const std::map<std::string, std::any>& info) {
    auto it = info.find(platform::ImagePickerController::kOriginalImage);
    if (it == info.end()) return nullptr;
    // The pointer form of any_cast gives null for an entry of another type instead of throwing, so
    // such an entry counts as no picture.
    const auto* image = std::any_cast<std::shared_ptr<platform::ui::Image>>(&it->second);
    return image ? *image : nullptr;
}

std::shared_ptr<platform::ui::Image> takenPicture(const std::map<std::string, std::any>& info, Finish finish) {
    return finishedPicture(originalPicture(info), finish);
}

std::shared_ptr<platform::ui::Image> finishedPicture(std::shared_ptr<platform::ui::Image> picture, Finish finish) {
    if (!picture) return nullptr;
    if (finish == Finish::Upright || finish == Finish::UprightJpeg) {
        // If turning gives nothing, the picture is kept as it was rather than lost.
        if (auto upright = BaseHelperImages::fixOrientation(picture)) picture = upright;
    }
    // UprightJpeg passes both steps in this order, so the turned picture is the one encoded.
    // AsTaken passes neither and gets the same object back.
    if (finish == Finish::Jpeg || finish == Finish::UprightJpeg) {
        picture = platform::ui::Image::fromData(picture->jpegData(kTakenJpegQuality));
    }
    return picture;
}

void showSourceSheet(platform::ui::View& in, const SourceSheet& layout, std::function<void()> camera,
                     std::function<void()> library) {
    std::optional<std::string> destructive;
    std::vector<std::string> others{"相机", "相册"};
    if (layout.cameraFirstAsDestructive) {
        destructive = "拍照";
        others = {"相册"};
    }
    auto sheet = platform::ui::View::make<platform::ui::ActionSheet>(std::string("选择资源图片"),
                                                                     std::weak_ptr<platform::ui::ActionSheetDelegate>(),
                                                                     std::string("取消"), destructive, others);
    sheet->setTag(layout.tag);
    // Copied out because the handler runs after this function has returned, when the layout
    // reference may no longer be valid.
    const bool cameraFirst = layout.cameraFirstAsDestructive;
    sheet->handler = [cameraFirst, camera = std::move(camera), library = std::move(library)](
                         platform::ui::ActionSheet& shown, long index) {
        // Positions are asked of the sheet, since they depend on its buttons. With the destructive
        // button, the camera is that one and the library is the first other; without it they are
        // the first and second others, so a first index of 1 puts the library at 2.
        const long cameraIndex = cameraFirst ? shown.destructiveButtonIndex() : shown.firstOtherButtonIndex();
        const long libraryIndex = cameraFirst ? shown.firstOtherButtonIndex() : shown.firstOtherButtonIndex() + 1;
        if (index < 0 || index == shown.cancelButtonIndex()) return;
        // An empty callback is skipped, because calling an empty std::function throws.
        if (index == cameraIndex && camera) camera();
        if (index == libraryIndex && library) library();
    };
    sheet->showInView(in);
}

}  // namespace quv::CameraCapture
