/*
 * Opens the camera or the photo library through a TakePhotoControl and checks what its delegate is
 * handed. A plain root view controller presents the picker, and the tests then work it by tapping
 * its button titles, letting time pass after each step so that presenting, handing over and
 * dismissing can happen. The infos collected by the delegate and the presenter's presented
 * controller are the two things looked at in the end.
 */
#include <gtest/gtest.h>

#include "images/TakePhotoControl.h"
#include "platform/devices/MediaSources.h"
#include "platform/ui/Image.h"
#include "tests/images/PickerFixture.h"

using namespace platform::ui;
using platform::MediaSourceType;

namespace quv::test {
namespace {

struct TakenPhotos : TakePhotoControlDelegate {
    void takePhotoControl(TakePhotoControl&, const platform::MediaInfo& info) override { infos.push_back(info); }
    std::vector<platform::MediaInfo> infos;
};

class TakePhotoTest : public PickerTest {
protected:
    void SetUp() override {
        PickerTest::SetUp();
        presenter = ViewController::make<ViewController>();
        // The presenter has to be the window's root, so that what it presents is on the screen and
        // byText can find the buttons.
        window->setRootViewController(presenter);
        control = ViewController::make<TakePhotoControl>();
        taken = std::make_shared<TakenPhotos>();
        control->setDelegate(taken);
    }
    std::shared_ptr<ViewController> presenter;
    std::shared_ptr<TakePhotoControl> control;
    std::shared_ptr<TakenPhotos> taken;
};

TEST_F(TakePhotoTest, AnUnavailableSourceOpensNothing) {
    for (auto source : {MediaSourceType::Camera, MediaSourceType::PhotoLibrary}) {
        // An empty list of media types is what makes a source count as unavailable here.
        platform::MediaSources::setAvailableMediaTypes(source, {});
        control->openImagePickerControllerWithSourceType(source, *presenter);
        letTimePass();
        EXPECT_EQ(presenter->presentedViewController(), nullptr);
    }
    EXPECT_TRUE(taken->infos.empty());
}

TEST_F(TakePhotoTest, TheCameraHandsBackTheSquareEditedPictureAfterDismissing) {
    const auto file = platform::sandbox::tmp() / "shot.png";
    ASSERT_TRUE(halvesImage({60, 40})->writePNG(file));
    // The file must exist before it becomes the camera's picture, hence the writing first.
    platform::ImagePickerController::setCameraPictureFile(file);
    control->openImagePickerControllerWithSourceType(MediaSourceType::Camera, *presenter);
    letTimePass();
    ASSERT_NE(std::dynamic_pointer_cast<platform::ImagePickerController>(presenter->presentedViewController()),
              nullptr);
    ASSERT_TRUE(tap(*byText("拍照")));
    letTimePass();
    // Taking the picture hands over nothing yet; only the second button, which accepts the edited
    // picture, calls the delegate.
    EXPECT_TRUE(taken->infos.empty());
    ASSERT_TRUE(tap(*byText("选取")));
    letTimePass();
    ASSERT_EQ(taken->infos.size(), 1u);
    const auto& info = taken->infos[0];
    // A missing key or a value of another type throws here and fails the test, so these lines also
    // check the info's keys and types.
    auto edited = std::any_cast<std::shared_ptr<Image>>(info.at(platform::ImagePickerController::kEditedImage));
    auto original = std::any_cast<std::shared_ptr<Image>>(info.at(platform::ImagePickerController::kOriginalImage));
    EXPECT_EQ(original->size(), (Size{60, 40}));
    // The edited picture is a square on the shorter side: 60 x 40 becomes 40 x 40, while the
    // original keeps its size.
    EXPECT_EQ(edited->size(), (Size{40, 40}));
    EXPECT_EQ(std::any_cast<std::string>(info.at(platform::ImagePickerController::kMediaType)), "public.image");
    EXPECT_EQ(presenter->presentedViewController(), nullptr);
    // The camera's picture is a static setting, so it is emptied again to keep it out of later
    // tests.
    platform::ImagePickerController::setCameraPictureFile({});
}

TEST_F(TakePhotoTest, TheLibraryGivesTheChosenPhotoWithItsURLAndCancelCallsNothing) {
    control->openImagePickerControllerWithSourceType(MediaSourceType::PhotoLibrary, *presenter);
    letTimePass();
    ASSERT_TRUE(tap(*byText("IMG_0003.jpg")));
    letTimePass();
    ASSERT_TRUE(tap(*byText("选取")));
    letTimePass();
    ASSERT_EQ(taken->infos.size(), 1u);
    const auto url = std::any_cast<std::string>(taken->infos[0].at(platform::ImagePickerController::kReferenceURL));
    // The space in the album's name has to arrive percent-encoded. Only the end of the address is
    // compared, as what stands before it doesn't matter here.
    EXPECT_TRUE(url.ends_with("Camera%20Roll/IMG_0003.jpg")) << url;
    // Orientation 6: the upright picture is portrait.
    auto original =
        std::any_cast<std::shared_ptr<Image>>(taken->infos[0].at(platform::ImagePickerController::kOriginalImage));
    EXPECT_EQ(original->size(), (Size{20, 40}));

    // The same control is opened a second time. Cancelling must dismiss the picker and leave the
    // count at the one photo chosen before.
    control->openImagePickerControllerWithSourceType(MediaSourceType::PhotoLibrary, *presenter);
    letTimePass();
    ASSERT_TRUE(tap(*byText("取消")));
    letTimePass();
    EXPECT_EQ(presenter->presentedViewController(), nullptr);
    EXPECT_EQ(taken->infos.size(), 1u);
}

}  // namespace
}  // namespace quv::test
