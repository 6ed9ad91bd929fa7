// The desk's photo row on the sample school: a teacher's camera button and
// photos open the class albums; a parent takes a picture with the camera
// stand-in or picks pictures in the photo-library folder, and they reach the
// class album's upload screen with her class; the camera's refusals; a tap
// on the photos opens her class album.
#include <fstream>

#include "albums/ClassAlbumDetailViewController.h"
#include "albums/ClassAlbumListViewController.h"
#include "albums/UploadPhotosViewController.h"
#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "images/UIImageAsset.h"
#include "platform/foundation/Dispatch.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Window.h"
#include "tests/desk/DeskFixture.h"
#include "tests/support/PhotoPicking.h"
#include "tests/support/Waiting.h"

namespace quv::test {
namespace {

namespace ui = platform::ui;
using ui::EventInjector;

class DeskCapture : public DeskTest {
protected:
    // The desk of the role, shown before its photo list comes (as over a
    // real network: the loopback reply could otherwise win the race with
    // the desk's first layout).
    void openAs(int roleType) {
        signIn(roleType);
        auto photos = backend.hold(commandRoute(DataConfig::GET_ALBUM_MODULE(), AlbumModuleData::kMorePhotoListCmd));
        open();
        photos.release();
        ASSERT_TRUE(untilLoaded());
        letTimePass();
    }
    void tapText(const std::string& text) {
        auto button = byText(text);
        ASSERT_TRUE(button) << text;
        ASSERT_TRUE(tap(*button));
        letTimePass(800);
    }
    std::shared_ptr<UploadPhotosViewController> uploadScreen() {
        if (!WAIT_FOR(std::dynamic_pointer_cast<UploadPhotosViewController>(nav->topViewController()) != nullptr))
            return nullptr;
        letTimePass(800);
        return std::dynamic_pointer_cast<UploadPhotosViewController>(nav->topViewController());
    }
    int64_t classId() const { return QuvGlobal::sharedQuvGlobal()->currentRole()->classId; }
};

TEST_F(DeskCapture, ATeachersCameraAndPhotosOpenTheClassAlbumsWithoutASheet) {
    openAs(1);
    auto mosaic = desk->bottomPhotoView();
    // A teacher's desk has no camera over the photos (her first list was empty); the add tile asks the same.
    EXPECT_TRUE(mosaic->carmerBtn()->isHidden());
    for (int which = 0; which < 2; ++which) {
        SCOPED_TRACE(which == 0 ? "add" : "photo");
        ASSERT_TRUE(tap(which == 0 ? static_cast<const ui::View&>(*mosaic->addBtn())
                                   : static_cast<const ui::View&>(*mosaic->imageViews()[0])));
        letTimePass(500);
        EXPECT_FALSE(byText(DeskMainViewController::kPhotoSheetTitle));
        EXPECT_TRUE(dynamic_cast<ClassAlbumListViewController*>(top()));
        nav->popToRootViewController(false);
        letTimePass();
    }
}

TEST_F(DeskCapture, AParentsCameraPictureArrivesUprightAndReencodedWithHerClass) {
    openAs(2);
    // A picture taken sideways: 60 x 30 pixels with the orientation "turn right" (6).
    const auto file = platform::sandbox::tmp() / "sideways.jpg";
    {
        std::ofstream out(file, std::ios::binary);
        out << jpegWithExif(halvesImage({60, 30})->jpegData(0.95), 6);
    }
    platform::ImagePickerController::setCameraPictureFile(file);
    ASSERT_TRUE(tap(*desk->bottomPhotoView()->carmerBtn()));
    letTimePass(500);
    ASSERT_TRUE(byText(DeskMainViewController::kPhotoSheetTitle));
    tapText("拍照");
    // A parent's camera comes from the window's root, not from the desk.
    EXPECT_FALSE(desk->presentedViewController());
    auto presented = drawer->presentedViewController();
    ASSERT_TRUE(std::dynamic_pointer_cast<platform::ImagePickerController>(presented));
    auto shutter = EventInjector::findByText("拍照", presented->view().get());
    ASSERT_TRUE(shutter);
    ASSERT_TRUE(tap(*shutter));
    WAIT_FOR(nothingUnderWay());
    letTimePass(1000);
    auto upload = uploadScreen();
    ASSERT_TRUE(upload);
    EXPECT_EQ(upload->requrestClassId, classId());
    ASSERT_EQ(upload->arrayOfOriginal().size(), 1u);
    const auto picture = upload->arrayOfOriginal()[0];
    EXPECT_EQ(picture->pixelSize(), (ui::Size{30, 60})) << "upright";
    EXPECT_EQ(picture->orientation(), ui::ImageOrientation::Up);
    // Exactly what a JPEG at 0.8 of the upright picture reads back as.
    auto taken = ui::Image::fromFile(file);
    ASSERT_TRUE(taken);
    auto expected = ui::Image::fromData(taken->normalized()->jpegData(0.8));
    ASSERT_TRUE(expected);
    EXPECT_EQ(picture->pngData(), expected->pngData());
    EXPECT_TRUE(desk->photoImages().empty()) << "emptied after the hand-over";
}

TEST_F(DeskCapture, ParentsLibraryPicturesArriveInThePickedOrderAtMost1024PixelsAsOriginals) {
    openAs(2);
    ASSERT_TRUE(tap(*desk->bottomPhotoView()->carmerBtn()));
    letTimePass(500);
    tapText("相册");
    auto picker = waitForPhotoGrid();
    ASSERT_TRUE(picker);
    letTimePass(400);
    EXPECT_EQ(picker->maxCountOfSelected(), 9);
    auto grid = photoGridOf(picker);
    for (long item : {2, 0, 1}) {
        auto cell = photoTile(*grid, item);
        ASSERT_TRUE(cell);
        ASSERT_TRUE(tap(*cell->selectedButton));
        letTimePass(600);
    }
    const auto chosen = grid->groupModel()->selectedAssetArray;
    ASSERT_EQ(chosen.size(), 3u);
    ASSERT_TRUE(tap(*picker->okBtn()));
    auto upload = uploadScreen();
    ASSERT_TRUE(upload);
    EXPECT_EQ(upload->requrestClassId, classId());
    ASSERT_EQ(upload->arrayOfOriginal().size(), 3u);
    for (size_t i = 0; i < chosen.size(); ++i) {
        SCOPED_TRACE(i);
        const auto& picture = upload->arrayOfOriginal()[i];
        EXPECT_LE(std::max(picture->pixelSize().width, picture->pixelSize().height), 1024);
        auto expected = UIImageAsset::thumbnailForAsset(chosen[i]->asset, 1024);
        ASSERT_TRUE(expected);
        EXPECT_EQ(picture->pngData(), expected->pngData()) << "the picture picked in that place";
    }
}

TEST_F(DeskCapture, WithoutCameraAccessOrCameraTheDeskSaysSoAndTakesNothing) {
    openAs(2);
    platform::MediaSources::setCameraAuthorization(platform::MediaAuthorization::Denied);
    desk->capturePhotoFromCamera();
    letTimePass(600);
    auto alerts = ui::AlertView::visibleAlerts();
    ASSERT_FALSE(alerts.empty());
    EXPECT_EQ(alerts.back()->title(), "提示");
    EXPECT_EQ(alerts.back()->message(), "请在设备的\"设置-隐私-相机\"中允许访问相机");
    auto settings = EventInjector::findByText("前往设置", alerts.back().get());
    ASSERT_TRUE(settings);
    ASSERT_TRUE(tap(*settings));
    letTimePass(600);
    ASSERT_FALSE(ui::Application::shared()->openedURLs().empty());
    EXPECT_EQ(ui::Application::shared()->openedURLs().back(), "prefs:root=CAMERA");

    platform::MediaSources::setCameraAuthorization(platform::MediaAuthorization::Authorized);
    platform::MediaSources::setCameraDeviceAvailable(platform::CameraDevice::Front, false);
    desk->capturePhotoFromCamera();
    letTimePass(600);
    alerts = ui::AlertView::visibleAlerts();
    ASSERT_FALSE(alerts.empty());
    EXPECT_EQ(alerts.back()->title(), "警告");
    EXPECT_EQ(alerts.back()->message(), "摄像头不可用");
    EXPECT_FALSE(drawer->presentedViewController());
    platform::MediaSources::setCameraDeviceAvailable(platform::CameraDevice::Front, true);
}

TEST_F(DeskCapture, AParentsTapOnThePhotosOpensHerClassAlbum) {
    openAs(2);
    ASSERT_TRUE(tap(*desk->bottomPhotoView()->imageViews()[2]));
    letTimePass();
    auto album = dynamic_cast<ClassAlbumDetailViewController*>(top());
    ASSERT_TRUE(album);
    EXPECT_EQ(album->title(), "班级相册");
    EXPECT_EQ(album->requestClassId, classId());
    EXPECT_EQ(album->pusMarkViewControllerType, 1);
}

}  // namespace
}  // namespace quv::test
