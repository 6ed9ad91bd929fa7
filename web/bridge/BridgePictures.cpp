#include "web/bridge/BridgePictures.h"

#include <optional>
#include <vector>

#include "data/AttachmentModels.h"
#include "data/NetworkHelper.h"
#include "helpers/BaseHelperImages.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/TzImageHelper.h"
#include "images/CameraCapture.h"
#include "images/ImagePickerModels.h"
#include "images/NbImagePickerViewControllerDelegate.h"
#include "images/PicturePreparation.h"
#include "platform/devices/ImageDownloader.h"
#include "platform/devices/ImagePickerController.h"
#include "platform/devices/PhotoLibrary.h"
#include "platform/devices/WebView.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Text.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Image.h"
#include "platform/ui/ViewController.h"
#include "web/bridge/BridgeLook.h"
#include "web/bridge/QuvJSBridgeCommand.h"

namespace quv::QuvJSBridge {

namespace {

constexpr const char* kPickerSlot = "quv.bridge.pictures";
constexpr double kCameraQuality = 0.8;

using ImagePtr = std::shared_ptr<platform::ui::Image>;

// Hears the pickers on behalf of one web view (which keeps it).
class PictureListener : public NbImagePickerViewControllerDelegate,
                        public platform::ImagePickerControllerDelegate,
                        public platform::ui::ActionSheetDelegate {
public:
    explicit PictureListener(std::weak_ptr<platform::WebView> web) : web_(std::move(web)) {}

    void SelectImagesFromSysAblum(NbImagePickerViewController&, std::vector<AssetModelPtr> arrayOfAsset, bool,
                                  bool isOriginal) override {
        auto web = web_;
        PicturePreparation::prepareLibraryItems(arrayOfAsset, isOriginal, [web](std::vector<ImagePtr> pictures) {
            auto view = web.lock();
            if (!view) return;
            auto& held = stateOf(*view)->photoImages;
            held.insert(held.end(), pictures.begin(), pictures.end());
            uploadPhotoToServers(view);
        });
    }

    void didFinishPickingMediaWithInfo(platform::ImagePickerController& picker,
                                       const platform::MediaInfo& info) override {
        picker.dismissViewController(true);
        auto type = info.find(platform::ImagePickerController::kMediaType);
        const auto* media = type == info.end() ? nullptr : std::any_cast<std::string>(&type->second);
        if (!media || *media != "public.image") return;
        const char* key = picker.sourceType == platform::MediaSourceType::PhotoLibrary
                              ? platform::ImagePickerController::kOriginalImage
                              : platform::ImagePickerController::kEditedImage;
        auto found = info.find(key);
        const auto* picture = found == info.end() ? nullptr : std::any_cast<ImagePtr>(&found->second);
        if (!picture || !*picture) return;
        auto upright = BaseHelperImages::fixOrientation(*picture);
        auto reread = upright ? platform::ui::Image::fromData(upright->jpegData(kCameraQuality)) : nullptr;
        auto view = web_.lock();
        if (!view || !reread) return;
        stateOf(*view)->photoImages.push_back(reread);
        uploadPhotoToServers(view);
    }
    void imagePickerControllerDidCancel(platform::ImagePickerController& picker) override {
        picker.dismissViewController(true);
    }

    void clickedButtonAtIndex(platform::ui::ActionSheet&, long buttonIndex) override {
        auto view = web_.lock();
        if (!view) return;
        if (buttonIndex == 0) takeCamera(view);
        if (buttonIndex == 1) choosePictureFromAlbum(view);
    }

private:
    std::weak_ptr<platform::WebView> web_;
};

std::shared_ptr<PictureListener> listenerOf(const std::shared_ptr<platform::WebView>& web) {
    if (const auto* known = web->slotAs<std::shared_ptr<PictureListener>>(kPickerSlot)) return *known;
    auto listener = std::make_shared<PictureListener>(web);
    web->setSlot(kPickerSlot, listener);
    return listener;
}

std::string quotedList(const std::vector<std::string>& items) {
    std::string list = "[";
    for (size_t i = 0; i < items.size(); ++i) {
        if (i) list += ",";
        list += stringArgument(items[i]);
    }
    return list + "]";
}

}  // namespace

void capturePhoto(const std::shared_ptr<platform::WebView>& web) {
    auto sheet = platform::ui::View::make<platform::ui::ActionSheet>(std::nullopt, listenerOf(web), std::string("取消"),
                                                                     std::nullopt,
                                                                     std::vector<std::string>{"拍照", "从相册选择"});
    sheet->showInView(*web);
}

void takeCamera(const std::shared_ptr<platform::WebView>& web) {
    if (!CameraCapture::mayOpenCamera({.device = CameraCapture::Gate::Device::Any})) return;
    auto screen = persentViewController(*web);
    if (!screen) return;
    auto picker = platform::ui::ViewController::make<platform::ImagePickerController>();
    picker->sourceType = platform::MediaSourceType::Camera;
    picker->allowsEditing = true;
    picker->delegate = listenerOf(web);
    screen->presentViewController(picker, true);
}

void choosePictureFromAlbum(const std::shared_ptr<platform::WebView>& web) {
    auto state = stateOf(*web);
    NbImagePicker::showFor(state->maxImgNumber - static_cast<int64_t>(state->photoImages.size()), listenerOf(web));
}

void uploadPhotoToServers(const std::shared_ptr<platform::WebView>& web) {
    auto state = stateOf(*web);
    if (state->photoImages.empty()) {
        prompt(kNothingToUploadText);
        return;
    }
    BaseHelperPrompts::showProgressHud(std::string(kUploadingText), true, true);
    const uint64_t type = BridgeLook::current().pictureUploadType;
    std::weak_ptr<platform::WebView> weak = web;
    platform::dispatch::global().async([weak, type, pictures = state->photoImages] {
        std::vector<std::string> originals, thumbs;
        for (const auto& picture : pictures) {
            auto uploaded = picture ? NetworkHelper::requestForUploadImageSync(*picture, type) : nullptr;
            if (!uploaded) {
                platform::dispatch::main().async([] {
                    BaseHelperPrompts::hideProgressHud();
                    BaseHelperPrompts::showProgressHudWithFailText(std::string(kUploadFailedText), 0);
                });
                return;
            }
            originals.push_back(uploaded->original);
            if (!uploaded->thumb.empty()) thumbs.push_back(uploaded->thumb);
        }
        platform::dispatch::main().async([weak, originals, thumbs] {
            BaseHelperPrompts::hideProgressHud();
            auto view = weak.lock();
            if (!view) return;
            stateOf(*view)->photoImages.clear();
            std::vector<std::string> arguments{quotedList(originals)};
            if (!thumbs.empty()) arguments.push_back(quotedList(thumbs));
            answer(*view, callScript("uploadImage", arguments));
        });
    });
}

void savePictureAt(const std::string& address, bool showSaving) {
    if (!platform::text::toLower(address).starts_with("http")) {
        prompt(kBadPictureAddressText);
        return;
    }
    if (showSaving) prompt(kSavingText);
    platform::ImageDownloader::sharedDownloader()->downloadImageWithURL(address, [](ImagePtr picture) {
        if (!picture) return;
        platform::PhotoLibrary::sharedPhotoLibrary()->saveImage(picture, [](const std::optional<std::string>& error) {
            BaseHelperPrompts::hideProgressHud();
            prompt(error ? kSaveFailedText : kSavedText);
        });
    });
}

}  // namespace quv::QuvJSBridge
