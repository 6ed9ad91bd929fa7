/*
 * Lets a web page take or pick pictures, uploads them and answers the page with their addresses,
 * and saves a picture from an address to the photo library. A choice on the sheet opens the
 * picture source, whose result is added to the web view's bridge state and uploaded at once.
 * Uploading runs on a background queue, while the state, the prompts and the page's answer are
 * handled on the main one. The web view keeps the listener and its source, so both refer back to
 * it weakly.
 */
#include "web/bridge/BridgePictures.h"

#include <optional>
#include <vector>

#include "data/AttachmentModels.h"
#include "data/NetworkHelper.h"
#include "helpers/BaseHelperPrompts.h"
#include "images/PictureSource.h"
#include "platform/devices/ImageDownloader.h"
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

using ImagePtr = std::shared_ptr<platform::ui::Image>;

// The picture source of one web view (which keeps it), and the listener of its sheet.
class PictureListener : public platform::ui::ActionSheetDelegate {
public:
    // The web view owns this listener through its slot, so a strong pointer here or in the
    // source's blocks would keep both alive forever.
    explicit PictureListener(std::weak_ptr<platform::WebView> web)
        : web_(web),
          pictures_(
              PictureSource::make({.held =
                                       [web] {
                                           // Counted at each call, since the number held changes
                                           // with picks and finished uploads.
                                           auto view = web.lock();
                                           return view ? stateOf(*view)->photoImages.size() : 0;
                                       },
                                   .gate = {.device = CameraCapture::Gate::Device::Any},
                                   .cameraEdits = true,
                                   .finish = CameraCapture::Finish::UprightJpeg,
                                   .emptyPicksToo = true},
                                  {.attached = [web](const PictureSource::Pictures& pictures, PictureSource::From) {
                                      auto view = web.lock();
                                      if (!view) return;
                                      auto& held = stateOf(*view)->photoImages;
                                      // Added to what is already held, not put in its place: two
                                      // pictures left from a failed upload and one new pick make
                                      // three to upload.
                                      held.insert(held.end(), pictures.begin(), pictures.end());
                                      uploadPhotoToServers(view);
                                  }})) {}

    PictureSource& pictures() { return *pictures_; }

    void clickedButtonAtIndex(platform::ui::ActionSheet&, long buttonIndex) override {
        auto view = web_.lock();
        if (!view) return;
        // The indexes follow the order of the titles in capturePhoto: 0 is the camera, 1 the
        // album. Any other index does nothing, so reordering the titles means changing these lines
        // too.
        if (buttonIndex == 0) takeCamera(view);
        if (buttonIndex == 1) choosePictureFromAlbum(view);
    }

private:
    std::weak_ptr<platform::WebView> web_;
    std::shared_ptr<PictureSource> pictures_;
};

std::shared_ptr<PictureListener> listenerOf(const std::shared_ptr<platform::WebView>& web) {
    // One listener serves a web view for its whole life, so the sheet, the camera and the album
    // share the same picture source.
    if (const auto* known = web->slotAs<std::shared_ptr<PictureListener>>(kPickerSlot)) return *known;
    auto listener = std::make_shared<PictureListener>(web);
    web->setSlot(kPickerSlot, listener);
    return listener;
}

// Builds a script array literal, each item passed through stringArgument; no items give "[]".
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
    // Without a screen to present from, the camera is not opened and nothing is shown.
    if (auto screen = persentViewController(*web)) listenerOf(web)->pictures().openCamera(*screen);
}

void choosePictureFromAlbum(const std::shared_ptr<platform::WebView>& web) {
    auto& pictures = listenerOf(web)->pictures();
    // Set before each opening, because the source is reused and the state's limit may have changed
    // since the last one.
    pictures.setMost(stateOf(*web)->maxImgNumber);
    pictures.openLibrary();
}

void uploadPhotoToServers(const std::shared_ptr<platform::WebView>& web) {
    auto state = stateOf(*web);
    // Reached when a pick brought nothing and no earlier pictures are held.
    if (state->photoImages.empty()) {
        prompt(*state, kNothingToUploadText);
        return;
    }
    state->prompts.showProgressHud(std::string(kUploadingText), true, true);
    const uint64_t type = BridgeLook::current().pictureUploadType;
    // Weak pointers let the page close during a long upload; the remaining uploads still run, but
    // their result is dropped.
    std::weak_ptr<platform::WebView> weak = web;
    std::weak_ptr<BridgeState> weakState = state;
    // The worker gets its own copy of the list, so it never reads the state's vector while the
    // main thread changes it.
    platform::dispatch::global().async([weak, weakState, type, pictures = state->photoImages] {
        std::vector<std::string> originals, thumbs;
        for (const auto& picture : pictures) {
            // Pictures go up one after another, which keeps the addresses in the pictures' order.
            // A null picture counts as a failed upload.
            auto uploaded = picture ? NetworkHelper::requestForUploadImageSync(*picture, type) : nullptr;
            if (!uploaded) {
                platform::dispatch::main().async([weakState] {
                    if (auto shown = weakState.lock())
                        shown->prompts.showProgressHudWithFailText(std::string(kUploadFailedText), 0);
                });
                // The first failure ends the whole batch: the page gets no answer, even for
                // pictures already sent, and photoImages stays filled, so the next upload sends
                // them all again.
                return;
            }
            originals.push_back(uploaded->original);
            if (!uploaded->thumb.empty()) thumbs.push_back(uploaded->thumb);
        }
        platform::dispatch::main().async([weak, weakState, originals, thumbs] {
            // The state is locked apart from the web view, so the spinner goes whenever the state
            // still exists.
            if (auto shown = weakState.lock()) shown->prompts.hideProgressHud();
            auto view = weak.lock();
            if (!view) return;
            // Emptied only after every picture went through, so the next pick does not send these
            // again.
            stateOf(*view)->photoImages.clear();
            std::vector<std::string> arguments{quotedList(originals)};
            // When no picture has a thumb, the page's function gets one argument instead of two.
            if (!thumbs.empty()) arguments.push_back(quotedList(thumbs));
            answer(*view, callScript("uploadImage", arguments));
        });
    });
}

void savePictureAt(const std::shared_ptr<BridgeState>& state, const std::string& address, bool showSaving) {
    // Compared in lower case, so an address beginning with "HTTP" is accepted as well.
    if (!platform::text::toLower(address).starts_with("http")) {
        prompt(*state, kBadPictureAddressText);
        return;
    }
    if (showSaving) prompt(*state, kSavingText);
    // Neither block keeps the state alive. If it goes during the download, the picture is still
    // saved and only the closing prompt is left out.
    std::weak_ptr<BridgeState> weakState = state;
    platform::ImageDownloader::sharedDownloader()->downloadImageWithURL(address, [weakState](ImagePtr picture) {
        if (!picture) return;
        platform::PhotoLibrary::sharedPhotoLibrary()->saveImage(
            picture, [weakState](const std::optional<std::string>& error) {
                if (auto shown = weakState.lock()) prompt(*shown, error ? kSaveFailedText : kSavedText);
            });
    });
}

}  // namespace quv::QuvJSBridge
