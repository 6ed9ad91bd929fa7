// The desk's photo row: the camera button and the photos lead a teacher to
// the class albums and let anyone else take or pick pictures for the class
// album's upload screen, or open the class album.
#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "desk/DeskMainViewController.h"
#include "helpers/BaseHelperPrompts.h"
#include "images/PictureSource.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Image.h"
#include "shell/RouteHelper.h"

namespace quv {

namespace {

// Gives 0 when there is no current role. Both hand-overs below call it while they fill the route
// parameters, so the id belongs to the role current at that moment, not at the moment of the tap.
int64_t currentClassId() {
    auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
    return role ? role->classId : 0;
}

}  // namespace

void DeskMainViewController::cameraButtonClicked(platform::ui::Button&) {
    behindGates([this] {
        // The role is tested inside the gated action, because passing the login gate can change
        // who is signed in.
        if (QuvGlobal::sharedQuvGlobal()->isTeacher()) return navigationToClassAlbumListVC();
        // The delegate is left empty; the choice comes back through the handler, which is set
        // before the sheet shows.
        auto sheet = platform::ui::View::make<platform::ui::ActionSheet>(
            std::string(kPhotoSheetTitle), std::weak_ptr<platform::ui::ActionSheetDelegate>(), std::string("取消"),
            std::nullopt, std::vector<std::string>{"拍照", "相册"});
        // Rebases the sheet's index so that the first entry of the list counts as 0. If the other
        // buttons start at 1, a tap on "相册" arrives as 2 and is passed on as 1.
        sheet->handler = whileShown([this](platform::ui::ActionSheet& shown, long index) {
            actionSheetClickedButtonAtIndex(index - shown.firstOtherButtonIndex());
        });
        sheet->showInView(*view());
    });
}

// Takes the rebased index: 0 is the camera, 1 the library. Any other value, such as a negative one
// from the cancel button, does nothing.
void DeskMainViewController::actionSheetClickedButtonAtIndex(long index) {
    if (index == 0) capturePhotoFromCamera();
    if (index == 1) capturePhotoFromAlbum();
}

void DeskMainViewController::imageViewClicked() {
    behindGates([this] {
        if (QuvGlobal::sharedQuvGlobal()->isTeacher()) return navigationToClassAlbumListVC();
        RouteHelper::navigationToVCWithSelf(sharedController(), "ClassAlbumDetailViewController",
                                            [](RouteParameters& p) {
                                                p["title"] = std::string(kClassAlbumTitle);
                                                p["requestClassId"] = currentClassId();
                                                p["pusMarkViewControllerType"] = int64_t{1};
                                            });
    });
}

// ---- The camera ----

void DeskMainViewController::capturePhotoFromCamera() {
    // Role type 1 presents the camera from the desk itself. Any other role, or none, presents it
    // from the key window's top controller, falling back to the desk when there is none.
    std::shared_ptr<platform::ui::ViewController> presenter = sharedController();
    auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
    if (!role || role->roleType != 1) {
        if (auto root = getTopViewControllerInKeyWindow()) presenter = root;
    }
    pictureSource().openCamera(*presenter);
}

// ---- The photo library ----

void DeskMainViewController::capturePhotoFromAlbum() {
    photoImages_.clear();
    pictureSource().openLibrary();
}

// The picture taken, or the photos picked (none as well), go to the upload screen.
PictureSource& DeskMainViewController::pictureSource() {
    // Built on first use and kept, so the camera and the library share one limit, one callback and
    // the view read at that first call.
    if (!pictureSource_) {
        pictureSource_ =
            PictureSource::make({.most = kMostPickedPhotos,
                                 .preparedAfterClosing = true,
                                 .busy = {.over = PictureSource::Busy::Over::View, .view = view()},
                                 .emptyPicksToo = true},
                                {.attached = [this](const PictureSource::Pictures& pictures, PictureSource::From from) {
                                    // Library picks go straight on; only camera pictures pass
                                    // through photoImages_.
                                    if (from == PictureSource::From::Library)
                                        return uploadPhotosViewController(pictures, kHandOverOriginals);
                                    photoImages_ = pictures;
                                    uploadPhotosViewController(photoImages_, kHandOverOriginals);
                                }});
    }
    return *pictureSource_;
}

// ---- The hand-over ----

void DeskMainViewController::uploadPhotosViewController(
    const std::vector<std::shared_ptr<platform::ui::Image>>& pictures, int64_t type) {
    // The argument can be photoImages_ itself, which is emptied at the end, so the hand-over works
    // from its own copy. The lambda holds that copy by reference and therefore has to run before
    // this method returns.
    const std::vector<std::shared_ptr<platform::ui::Image>> copy = pictures;
    RouteHelper::navigationToVCWithSelf(
        sharedController(), "UploadPhotosViewController", [&copy, type](RouteParameters& p) {
            p[type == kHandOverThumbnails ? "arrayOfThumbnail" : "arrayOfOriginal"] = copy;
            p["requrestClassId"] = currentClassId();
        });
    photoImages_.clear();
}

}  // namespace quv
