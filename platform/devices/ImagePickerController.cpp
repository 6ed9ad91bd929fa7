/*
 * Shows the picker's buttons and camera-roll rows, turns a shot or a tapped row into an image and
 * hands it to the delegate. takePicture and choosePhotoAtIndex both end in picked, which keeps the
 * image and its address, then either finishes at once or puts up the square step, where usePhoto
 * leads to finish. sourceType is read when the view loads and has to be set before that;
 * allowsEditing is read in picked and again in finish, so it should stay the same in between. The
 * camera's file is shared by all pickers and guarded by a mutex.
 */
#include "platform/devices/ImagePickerController.h"

#include <algorithm>
#include <mutex>

#include "platform/devices/PhotoLibrary.h"
#include "platform/foundation/Console.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

namespace fs = std::filesystem;

namespace platform {
namespace {

std::mutex cameraMutex;
// Hands out a reference to the one shared path, so callers hold cameraMutex for as long as they
// use it.
fs::path& cameraFile() {
    static fs::path file;
    return file;
}

std::shared_ptr<ui::Button> barButton(const ui::Rect& frame, const std::string& title) {
    auto button = ui::View::make<ui::Button>(frame);
    button->setTitle(title);
    button->setTitleColor(ui::Color::white());
    button->titleLabel()->setFont(ui::Font::system(17));
    return button;
}

// The centred square of an upright picture.
std::shared_ptr<ui::Image> squareOf(const std::shared_ptr<ui::Image>& image, ui::Rect* crop) {
    const ui::Size size = image->size();
    // The shorter side decides: a 400 by 300 picture gives side 300 and the crop {50, 0, 300,
    // 300}.
    const double side = std::min(size.width, size.height);
    *crop = {(size.width - side) / 2, (size.height - side) / 2, side, side};
    const ui::Rect at = *crop;
    // Drawn whole but shifted by the crop's corner, (-50, 0) in that example, so the square's
    // corner lands on the origin and the rest falls outside the canvas. The block holds copies, as
    // `crop` belongs to the caller.
    return ui::Image::drawn({side, side}, image->scale(), [image, at, size](cairo_t* cr) {
        image->draw(cr, {{-at.x(), -at.y()}, size});
    });
}

}  // namespace

void ImagePickerController::setCameraPictureFile(fs::path file) {
    std::lock_guard<std::mutex> lock(cameraMutex);
    cameraFile() = std::move(file);
}

// Returns a copy made under the lock, so the caller can use it while another thread sets a new
// file.
fs::path ImagePickerController::cameraPictureFile() {
    std::lock_guard<std::mutex> lock(cameraMutex);
    return cameraFile();
}

void ImagePickerController::viewDidLoad() {
    const ui::Size screen = ui::Screen::main().bounds.size;
    view()->setBackgroundColor(ui::Color::black());
    auto cancelButton = barButton({10, screen.height - 54, 80, 44}, "取消");
    // The button actions hold the controller weakly: they do not keep it alive, and a tap after it
    // is gone does nothing.
    auto weak =
        std::weak_ptr<ImagePickerController>(std::static_pointer_cast<ImagePickerController>(sharedController()));
    cancelButton->addAction(ui::TouchUpInside, [weak](ui::Control&) {
        if (auto self = weak.lock()) self->cancel();
    });
    view()->addSubview(cancelButton);
    // The camera gets a shutter and no rows; the other two source types both list the camera roll
    // below.
    if (sourceType == MediaSourceType::Camera) {
        auto shutter = barButton({screen.width / 2 - 40, screen.height - 54, 80, 44}, "拍照");
        shutter->addAction(ui::TouchUpInside, [weak](ui::Control&) {
            if (auto self = weak.lock()) self->takePicture();
        });
        view()->addSubview(shutter);
        return;
    }
    // The camera roll as rows of titles, newest last.
    auto roll = PhotoLibrary::sharedPhotoLibrary()->cameraRoll();
    double y = 20;
    // With an error code, a roll that cannot be opened gives an empty list instead of an
    // exception.
    std::error_code ec;
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(roll, ec)) files.push_back(entry.path());
    // A directory is listed in no particular order, and a row passes on only its index.
    // choosePhotoAtIndex lists and sorts again, so both sorts must stay the same or a tap picks
    // another file.
    std::sort(files.begin(), files.end());
    size_t index = 0;
    for (const auto& file : files) {
        auto row = barButton({0, y, screen.width, 44}, file.filename().string());
        row->addAction(ui::TouchUpInside, [weak, index](ui::Control&) {
            if (auto self = weak.lock()) self->choosePhotoAtIndex(index);
        });
        view()->addSubview(row);
        // Rows are 44 high and start at 20, so the first three sit at 20, 64 and 108.
        y += 44;
        ++index;
    }
}

void ImagePickerController::takePicture() {
    const fs::path file = cameraPictureFile();
    // Without a file, or with the chosen camera switched off in MediaSources, the shutter only
    // logs; the delegate hears nothing and the picker stays open.
    if (file.empty() || !MediaSources::isCameraDeviceAvailable(cameraDevice)) {
        console::log("The camera has no picture to take");
        return;
    }
    auto image = ui::Image::fromFile(file);
    if (!image || image->isPlaceholder()) {
        console::log("The camera's picture cannot be read: " + file.string());
        return;
    }
    // Normalized first because squareOf measures and cuts an upright picture. The empty address
    // makes finish leave out kReferenceURL.
    picked(image->normalized(), {});
}

void ImagePickerController::choosePhotoAtIndex(size_t index) {
    auto library = PhotoLibrary::sharedPhotoLibrary();
    const fs::path roll = library->cameraRoll();
    std::error_code ec;
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(roll, ec)) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    // An index past the end, such as 3 with three files, is ignored.
    if (index >= files.size()) return;
    auto asset = library->assetForURL(library->urlForFile(files[index]));
    // Every file in the roll has a row, videos too, but only a photo can be chosen.
    if (!asset || asset->type() != AssetType::Photo) return;
    auto image = asset->defaultRepresentation()->fullScreenImage();
    if (!image) return;
    picked(image, asset->url());
}

void ImagePickerController::picked(std::shared_ptr<ui::Image> image, std::string url) {
    original_ = std::move(image);
    url_ = std::move(url);
    if (!allowsEditing) {
        finish();
        return;
    }
    // The square editing step: the picture with its square marked, and "选取".
    const ui::Size screen = ui::Screen::main().bounds.size;
    editor_ = ui::View::make<ui::View>(ui::Rect{{0, 0}, screen});
    editor_->setBackgroundColor(ui::Color::black());
    auto picture = ui::View::make<ui::ImageView>(original_);
    picture->setContentMode(ui::ContentMode::ScaleAspectFit);
    // A square as wide as the screen, centred vertically: on a 320 by 480 screen it starts at y 80
    // and is 320 high.
    picture->setFrame({0, (screen.height - screen.width) / 2, screen.width, screen.width});
    editor_->addSubview(picture);
    auto weak =
        std::weak_ptr<ImagePickerController>(std::static_pointer_cast<ImagePickerController>(sharedController()));
    auto use = barButton({screen.width - 90, screen.height - 54, 80, 44}, "选取");
    use->addAction(ui::TouchUpInside, [weak](ui::Control&) {
        if (auto self = weak.lock()) self->usePhoto();
    });
    auto again = barButton({10, screen.height - 54, 80, 44}, "取消");
    // Cancelling here ends the whole pick through the delegate; it does not lead back to the rows.
    again->addAction(ui::TouchUpInside, [weak](ui::Control&) {
        if (auto self = weak.lock()) self->cancel();
    });
    editor_->addSubview(use);
    editor_->addSubview(again);
    view()->addSubview(editor_);
}

void ImagePickerController::usePhoto() {
    if (original_) finish();
}

void ImagePickerController::finish() {
    MediaInfo info;
    // Wrapped in std::string because std::any keeps the exact type: readers cast to std::string,
    // not to a character pointer.
    info[kMediaType] = std::string(MediaSources::kImage);
    info[kOriginalImage] = original_;
    if (!url_.empty()) info[kReferenceURL] = url_;
    if (allowsEditing) {
        ui::Rect crop;
        // The crop is in the picture's own coordinates, not the screen's.
        info[kEditedImage] = squareOf(original_, &crop);
        info[kCropRect] = crop;
    }
    if (auto d = delegate.lock()) d->didFinishPickingMediaWithInfo(*this, info);
}

void ImagePickerController::cancel() {
    if (auto d = delegate.lock()) d->imagePickerControllerDidCancel(*this);
}

}  // namespace platform
