/*
 * Opens the camera, an album or the library picker for a screen and passes what comes back to the
 * Heard blocks through handOver. The pickers report to a Pickers object that the source owns and
 * that points back weakly, so a source may go while a picker is open. Camera and album pictures
 * arrive one at a time in didFinishPickingMediaWithInfo; library items go through libraryPicked,
 * which prepares them in the background. Room is worked out afresh from limits_.held at each
 * check, because the number held can change while a picker is up.
 */
#include "images/PictureSource.h"

#include <algorithm>
#include <any>
#include <string>
#include <utility>

#include "helpers/BaseHelperImages.h"
#include "helpers/BaseHelperPrompts.h"
#include "images/NbImagePickerViewControllerDelegate.h"
#include "images/PicturePreparation.h"
#include "platform/devices/ImagePickerController.h"
#include "platform/devices/MediaSources.h"
#include "platform/ui/Image.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"

namespace quv {

namespace {

using Picture = PictureSource::Picture;

// The picture a system picker handed back: the edited one of an editing camera, else the original;
// nullptr when it handed back no image.
Picture pictureOf(const platform::ImagePickerController& picker, const platform::MediaInfo& info, bool cameraEdits) {
    auto type = info.find(platform::ImagePickerController::kMediaType);
    // The pointer form of any_cast gives nullptr for a value of another type instead of throwing,
    // so an unexpected entry counts as no picture.
    const auto* media = type == info.end() ? nullptr : std::any_cast<std::string>(&type->second);
    if (!media || *media != platform::MediaSources::kImage) return nullptr;
    const bool edited = cameraEdits && picker.sourceType == platform::MediaSourceType::Camera;
    auto found = info.find(edited ? platform::ImagePickerController::kEditedImage
                                  : platform::ImagePickerController::kOriginalImage);
    if (found == info.end()) return nullptr;
    const auto* picture = std::any_cast<Picture>(&found->second);
    return picture ? *picture : nullptr;
}

}  // namespace

// Hears the pickers on behalf of the source, which may have gone.
struct PictureSource::Pickers : platform::ImagePickerControllerDelegate, NbImagePickerViewControllerDelegate {
    std::weak_ptr<PictureSource> source;

    void didFinishPickingMediaWithInfo(platform::ImagePickerController& picker,
                                       const platform::MediaInfo& info) override {
        auto shown = source.lock();
        if (!shown) {
            // The picker still has to be closed when nobody is left to take the picture.
            picker.dismissViewController(true);
            return;
        }
        const Limits& limits = shown->limits_;
        const bool fromCamera = picker.sourceType == platform::MediaSourceType::Camera;
        const From from = fromCamera ? From::Camera : From::Album;
        Picture picture = pictureOf(picker, info, limits.cameraEdits);
        // In this mode the picker stays up while the picture is prepared, and the picture is
        // handed over only once the closing has finished. Everything is held weakly, because the
        // screen may go in the meantime.
        if (fromCamera && limits.preparedAfterClosing) {
            auto weakPicker = std::weak_ptr<platform::ui::ViewController>(picker.sharedController());
            auto weakSource = source;
            PicturePreparation::prepareCameraPicture(picture, [weakSource, weakPicker](Picture prepared) {
                if (!weakSource.lock()) return;
                auto handOver = [weakSource, prepared] {
                    auto kept = weakSource.lock();
                    // Checked again here because the screen may have filled up since the camera
                    // was opened.
                    if (kept && !kept->refuseWhenFull())
                        kept->handOver(prepared ? Pictures{prepared} : Pictures{}, From::Camera);
                };
                if (auto open = weakPicker.lock()) {
                    open->dismissViewController(true, handOver);
                } else {
                    // With the picker already gone there is no closing to wait for.
                    handOver();
                }
            });
            return;
        }
        picker.dismissViewController(true);
        picture = CameraCapture::finishedPicture(picture, limits.finish);
        // Only camera pictures are scaled down, and a fitWithin of 0 leaves them at their size.
        if (picture && fromCamera && limits.fitWithin > 0) {
            picture = BaseHelperImages::imageCompressForSize(picture, {limits.fitWithin, limits.fitWithin});
        }
        if (fromCamera && shown->refuseWhenFull()) return;
        shown->handOver(picture ? Pictures{picture} : Pictures{}, from);
    }

    void imagePickerControllerDidCancel(platform::ImagePickerController& picker) override {
        picker.dismissViewController(true);
        auto shown = source.lock();
        if (shown && shown->heard_.cancelled) shown->heard_.cancelled();
    }

    void SelectImagesFromSysAblum(NbImagePickerViewController&, std::vector<AssetModelPtr> arrayOfAsset, bool,
                                  bool isOriginal) override {
        if (auto shown = source.lock()) shown->libraryPicked(arrayOfAsset, isOriginal);
    }
};

std::shared_ptr<PictureSource> PictureSource::make(Limits limits, Heard heard) {
    std::shared_ptr<PictureSource> made(new PictureSource(std::move(limits), std::move(heard)));
    // The weak pointer can be set only once a shared pointer owns the source, so not in the
    // constructor. The other methods also copy it to get a weak reference to the source.
    made->pickers_->source = made;
    return made;
}

PictureSource::PictureSource(Limits limits, Heard heard)
    : limits_(std::move(limits)),
      heard_(std::move(heard)),
      pickers_(std::make_shared<Pickers>()),
      busyPrompts_(std::make_shared<ProgressHudSlot>()) {}

PictureSource::~PictureSource() = default;

// Never negative: with most at 9, holding 7 leaves 2, and holding 10 leaves 0. Without a held
// block, nothing counts as held.
int64_t PictureSource::room() const {
    const auto held = static_cast<int64_t>(limits_.held ? limits_.held() : 0);
    return std::max<int64_t>(0, limits_.most - held);
}

bool PictureSource::isFull() const {
    return room() == 0;
}

// Refuses only when there is a whenFull block to tell the user; without one it returns false even
// at the limit.
bool PictureSource::refuseWhenFull() {
    if (!limits_.whenFull || !isFull()) return false;
    limits_.whenFull();
    return true;
}

void PictureSource::offerSources(platform::ui::ViewController& screen, const CameraCapture::SourceSheet& sheet) {
    if (refuseWhenFull()) return;
    auto weakSource = pickers_->source;
    auto weakScreen = std::weak_ptr<platform::ui::ViewController>(screen.sharedController());
    // The choice comes later, when the screen or the source may have gone, hence the weak
    // captures. The opening methods check the room again for the same reason.
    CameraCapture::showSourceSheet(
        *screen.view(), sheet,
        [weakSource, weakScreen] {
            auto shown = weakSource.lock();
            auto presenter = weakScreen.lock();
            if (shown && presenter) shown->openCamera(*presenter);
        },
        [weakSource] {
            if (auto shown = weakSource.lock()) shown->openLibrary();
        });
}

void PictureSource::openCamera(platform::ui::ViewController& presenter) {
    // The order matters: cameraOpening runs only after the gate and the room check have passed, so
    // it is never called for a camera that is not shown.
    if (!CameraCapture::mayOpenCamera(limits_.gate)) return;
    if (refuseWhenFull()) return;
    if (limits_.cameraOpening) limits_.cameraOpening();
    auto picker = CameraCapture::cameraPicker(pickers_);
    picker->allowsEditing = limits_.cameraEdits;
    presenter.presentViewController(picker, true);
}

// Does not check the room; a caller that has a limit calls refuseWhenFull or isFull first. The
// picker is already being presented when it is returned.
std::shared_ptr<platform::ImagePickerController> PictureSource::openAlbum(platform::ui::ViewController& presenter,
                                                                          platform::MediaSourceType source,
                                                                          bool edits) {
    auto picker = CameraCapture::albumPicker(pickers_, edits);
    picker->sourceType = source;
    presenter.presentViewController(picker, true);
    return picker;
}

void PictureSource::openLibrary() {
    if (refuseWhenFull()) return;
    NbImagePicker::showFor(room(), pickers_);
}

void PictureSource::libraryPicked(const std::vector<AssetModelPtr>& items, bool isOriginal) {
    if (items.empty() && !limits_.emptyPicksToo) return;
    const Busy busy = limits_.busy;
    // With least at 3, a pick of 2 items shows no spinner. The result is captured by the block
    // below, so that a spinner is hidden only if one was shown.
    const bool spins = busy.over != Busy::Over::Nothing && items.size() >= busy.least;
    if (spins && busy.over == Busy::Over::View) {
        if (auto view = busy.view.lock()) BaseHelperPrompts::showProgressLoadingInView(*view);
    } else if (spins) {
        busyPrompts_->showProgressLoading();
    }
    auto weakSource = pickers_->source;
    std::weak_ptr<ProgressHudSlot> weakPrompts = busyPrompts_;
    PicturePreparation::prepareLibraryItems(items, isOriginal,
                                            [weakSource, weakPrompts, busy, spins](Pictures pictures) {
                                                // A spinner over a view is hidden even if the source
                                                // has gone, since busy carries its own weak
                                                // reference to the view. Hiding comes before handing
                                                // over, so the attached block runs with the spinner
                                                // already dismissed.
                                                if (spins && busy.over == Busy::Over::View) {
                                                    if (auto view = busy.view.lock())
                                                        BaseHelperPrompts::hideProgressHudInView(*view);
                                                } else if (spins) {
                                                    if (auto prompts = weakPrompts.lock()) prompts->hideProgressHud();
                                                }

                                                if (auto shown = weakSource.lock())
                                                    shown->handOver(pictures, From::Library);
                                            });
}

void PictureSource::handOver(const Pictures& pictures, From from) {
    // An empty result from the camera or an album counts as cancelled. One from the library still
    // goes to attached, so that block must cope with an empty list, for example when none of the
    // picked items gave a picture.
    if (pictures.empty() && from != From::Library) {
        if (heard_.cancelled) heard_.cancelled();
        return;
    }
    if (heard_.attached) heard_.attached(pictures, from);
}

}  // namespace quv
