// The camera kit every composer opens the camera through: the gate and its
// alerts, the source sheet, and the picture taken as each screen uses it.
#include <cairo.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "images/CameraCapture.h"
#include "platform/devices/ImagePickerController.h"
#include "platform/devices/MediaSources.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Image.h"
#include "tests/widgets/WidgetFixture.h"

namespace {

namespace ui = platform::ui;
using platform::CameraDevice;
using platform::MediaAuthorization;
using platform::MediaSources;
using platform::MediaSourceType;
using quv::CameraCapture::Gate;

// What an alert shows: its title, message, tag and buttons in index order, "*" after the cancel one.
std::string describeAlert(const ui::AlertView& alert) {
    // A missing title or message becomes an empty string. A lone cancel button reads like "警告 |
    // 摄像头不可用 | tag 0 | 确定*", so one string comparison covers text, tag, button order and the
    // cancel role.
    std::string text = alert.title().value_or("") + " | " + alert.message().value_or("") + " | tag " +
                       std::to_string(alert.tag()) + " |";
    for (long i = 0; i < alert.numberOfButtons(); ++i) {
        text += " " + alert.buttonTitleAtIndex(i).value_or("") + (i == alert.cancelButtonIndex() ? "*" : "");
    }
    return text;
}

struct HeardButtons : ui::AlertViewDelegate {
    // Keeps every index in order, so a test can tell a single tap from a repeated one.
    std::vector<long> tapped;
    void clickedButtonAtIndex(ui::AlertView&, long index) override { tapped.push_back(index); }
};

class CameraKit : public quv::test::WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        // These settings are static and outlive a test, so each test starts from access granted
        // and both cameras present, whatever the one before it left behind.
        MediaSources::setCameraAuthorization(MediaAuthorization::Authorized);
        MediaSources::setAvailableMediaTypes(MediaSourceType::Camera, {MediaSources::kImage});
        MediaSources::setCameraDeviceAvailable(CameraDevice::Front, true);
        MediaSources::setCameraDeviceAvailable(CameraDevice::Rear, true);
    }
    // Null means no alert is up. With several, the last in the list is taken.
    static std::shared_ptr<ui::AlertView> shownAlert() {
        auto alerts = ui::AlertView::visibleAlerts();
        return alerts.empty() ? nullptr : alerts.back();
    }
    // Looks for the button inside this alert only. False means the button is missing or did not
    // take the tap. The wait lets the alert close and its answer be handled before the caller
    // checks anything.
    bool tapAlertButton(ui::AlertView& alert, const std::string& title) {
        auto button = ui::EventInjector::findByText(title, &alert);
        if (!button || !input.tap(*button)) return false;
        letTimePass();
        return true;
    }
    // The search by type can also find a sheet that is in the view tree but not showing, so each
    // one is asked whether it is visible.
    std::shared_ptr<ui::ActionSheet> shownSheet() {
        for (const auto& view :
             ui::EventInjector::findAll([](const ui::View& v) { return dynamic_cast<const ui::ActionSheet*>(&v); })) {
            auto sheet = std::dynamic_pointer_cast<ui::ActionSheet>(view);
            if (sheet && sheet->isVisible()) return sheet;
        }
        return nullptr;
    }
};

}  // namespace

TEST_F(CameraKit, TheGateSaysWhyTheCameraCannotOpenAsEachScreenAsksIt) {
    // The defaults describe a device where everything works, so each case names only what differs
    // from that.
    struct Case {
        const char* name;
        MediaAuthorization access = MediaAuthorization::Authorized;
        bool front = true;
        bool rear = true;
        bool anyCamera = true;
        // A default gate asks for access and the front camera, which is why a missing rear camera
        // does not matter to it. Rear and Any are asked for explicitly, and the cancel flag only
        // changes the role of the 确定 button, not its text.
        Gate gate;
        std::optional<std::string> alert;  // none: the camera may open
    } cases[] = {
        {.name = "everything there", .gate = {}},
        {.name = "access refused",
         .access = MediaAuthorization::Denied,
         .gate = {.accessAlertTag = 7},
         .alert = "提示 | 请在设备的\"设置-隐私-相机\"中允许访问相机 | tag 7 | 取消* 前往设置"},
        {.name = "access not asked yet is left to the system to ask",
         .access = MediaAuthorization::NotDetermined,
         .gate = {}},
        {.name = "no front camera, 确定 as the other button",
         .front = false,
         .gate = {},
         .alert = "警告 | 摄像头不可用 | tag 0 | 确定"},
        {.name = "no front camera, 确定 as the cancel button",
         .front = false,
         .gate = {.unavailableOkIsCancel = true},
         .alert = "警告 | 摄像头不可用 | tag 0 | 确定*"},
        {.name = "a front camera is enough where the rear one is not asked for", .rear = false, .gate = {}},
        {.name = "no rear camera",
         .rear = false,
         .gate = {.device = Gate::Device::Rear, .unavailableOkIsCancel = true},
         .alert = "警告 | 摄像头不可用 | tag 0 | 确定*"},
        {.name = "no camera at all",
         .anyCamera = false,
         .gate = {.device = Gate::Device::Any},
         .alert = "温馨提示 | 该设备没有照相机 | tag 0 | 确定*"},
        {.name = "access is asked before the device",
         .access = MediaAuthorization::Restricted,
         .anyCamera = false,
         .gate = {.device = Gate::Device::Any, .accessAlertTag = 3},
         .alert = "提示 | 请在设备的\"设置-隐私-相机\"中允许访问相机 | tag 3 | 取消* 前往设置"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All four settings are written for every case, so nothing carries over from the case
        // before.
        MediaSources::setCameraAuthorization(c.access);
        MediaSources::setCameraDeviceAvailable(CameraDevice::Front, c.front);
        MediaSources::setCameraDeviceAvailable(CameraDevice::Rear, c.rear);
        // An empty list of media types is how a device without any camera is set up. Front and
        // rear stay available in those cases, so the Any gate must go by this list.
        MediaSources::setAvailableMediaTypes(
            MediaSourceType::Camera,
            c.anyCamera ? std::vector<std::string>{MediaSources::kImage} : std::vector<std::string>{});
        // The answer and the alert are tied together: the gate says yes exactly when no alert is
        // expected. Access not asked yet also counts as yes.
        EXPECT_EQ(quv::CameraCapture::mayOpenCamera(c.gate), !c.alert);
        letTimePass();
        auto alert = shownAlert();
        // Comparing optionals covers both directions at once: an alert that should not be there
        // fails just like one that is missing or worded differently.
        EXPECT_EQ(alert ? std::optional<std::string>(describeAlert(*alert)) : std::nullopt, c.alert);
        // The first button is 取消 or 确定, neither of which leads to the settings. Closing the alert
        // here keeps it from being mistaken for the next case's alert.
        if (alert) {
            ASSERT_TRUE(tapAlertButton(*alert, alert->buttonTitleAtIndex(0).value_or("")));
        }
        EXPECT_FALSE(shownAlert());
    }
}

TEST_F(CameraKit, GoingToTheSettingsOpensThemUnlessAListenerAnswers) {
    MediaSources::setCameraAuthorization(MediaAuthorization::Denied);
    auto application = ui::Application::shared();
    // The shared application may already have opened URLs, so the checks count from here. Of the
    // three rounds below only the first adds one, which is why the number stays at before + 1 to
    // the end.
    const size_t before = application->openedURLs().size();

    EXPECT_FALSE(quv::CameraCapture::mayOpenCamera());
    letTimePass();
    auto alert = shownAlert();
    ASSERT_TRUE(alert);
    ASSERT_TRUE(tapAlertButton(*alert, "前往设置"));
    ASSERT_EQ(application->openedURLs().size(), before + 1);
    EXPECT_EQ(application->openedURLs().back(), quv::CameraCapture::kSettingsURL);

    auto listener = std::make_shared<HeardButtons>();
    // With a listener the kit leaves the answer to it: the listener hears index 1, since 取消 comes
    // first at 0, and no URL is opened.
    EXPECT_FALSE(quv::CameraCapture::mayOpenCamera({}, listener));
    letTimePass();
    alert = shownAlert();
    ASSERT_TRUE(alert);
    ASSERT_TRUE(tapAlertButton(*alert, "前往设置"));
    EXPECT_EQ(listener->tapped, (std::vector<long>{1}));
    EXPECT_EQ(application->openedURLs().size(), before + 1) << "the listener's to answer";

    // Without a listener again, cancelling must close the alert and leave the settings alone.
    EXPECT_FALSE(quv::CameraCapture::mayOpenCamera());
    letTimePass();
    alert = shownAlert();
    ASSERT_TRUE(alert);
    ASSERT_TRUE(tapAlertButton(*alert, "取消"));
    EXPECT_EQ(application->openedURLs().size(), before + 1);
}

TEST_F(CameraKit, TheSourceSheetAnswersByItsButtonsInEitherOrder) {
    struct Case {
        const char* name;
        quv::CameraCapture::SourceSheet layout;
        std::vector<std::string> buttons;  // in index order
        std::string tapped;
        // Empty when neither callback may run, as after cancelling.
        std::string heard;
    } cases[] = {
        {.name = "camera and library as others, the camera",
         .layout = {.tag = 104},
         .buttons = {"相机", "相册", "取消"},
         .tapped = "相机",
         .heard = "camera"},
        {.name = "camera and library as others, the library",
         .layout = {},
         .buttons = {"相机", "相册", "取消"},
         .tapped = "相册",
         .heard = "library"},
        {.name = "the camera first as the destructive button",
         .layout = {.tag = 100, .cameraFirstAsDestructive = true},
         .buttons = {"拍照", "相册", "取消"},
         .tapped = "拍照",
         .heard = "camera"},
        {.name = "the library after the destructive camera",
         .layout = {.cameraFirstAsDestructive = true},
         .buttons = {"拍照", "相册", "取消"},
         .tapped = "相册",
         .heard = "library"},
        {.name = "cancelled",
         .layout = {.cameraFirstAsDestructive = true},
         .buttons = {"拍照", "相册", "取消"},
         .tapped = "取消",
         .heard = ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both callbacks append to this string, so a callback run twice or both run for one tap
        // would show, for instance as "cameralibrary". They hold it by reference, so it has to
        // outlive the sheet, which is checked to be gone at the end of each round.
        std::string heard;
        quv::CameraCapture::showSourceSheet(
            *window, c.layout, [&heard] { heard += "camera"; }, [&heard] { heard += "library"; });
        letTimePass();
        auto sheet = shownSheet();
        ASSERT_TRUE(sheet);
        EXPECT_EQ(sheet->title(), "选择资源图片");
        EXPECT_EQ(sheet->tag(), c.layout.tag);
        std::vector<std::string> buttons;
        for (long i = 0; i < sheet->numberOfButtons(); ++i)
            buttons.push_back(sheet->buttonTitleAtIndex(i).value_or(""));
        EXPECT_EQ(buttons, c.buttons);
        // Cancel comes last in both layouts. The destructive layout changes the camera's label
        // from 相机 to 拍照 but not its place, so the visible order is the same.
        EXPECT_EQ(sheet->cancelButtonIndex(), sheet->numberOfButtons() - 1);
        // Tapping by text inside the sheet checks that each label leads to its own callback,
        // whichever index or role the button has in that layout.
        auto button = ui::EventInjector::findByText(c.tapped, sheet.get());
        ASSERT_TRUE(button);
        ASSERT_TRUE(input.tap(*button));
        letTimePass();
        EXPECT_EQ(heard, c.heard);
        EXPECT_FALSE(shownSheet());
    }
}

TEST_F(CameraKit, ThePictureTakenIsFinishedAsTheScreenSendsIt) {
    // 40 x 20 stored pixels, seen turned a quarter: 20 x 40 upright.
    auto stored = ui::Image::drawn({40, 20}, 1, [](cairo_t* cr) {
        cairo_set_source_rgb(cr, 0.2, 0.6, 0.9);
        cairo_paint(cr);
    });
    // Only the orientation is added; the stored pixels stay 40 x 20. Turning by a quarter swaps
    // the sides, so the picture's size reads 20 x 40.
    auto turned = ui::Image::withOrientation(stored, 1, ui::ImageOrientation::Right);
    // Stands for what the camera screen hands over: the picture under its original-image key.
    const platform::MediaInfo info{{platform::ImagePickerController::kOriginalImage, turned}};
    using Finish = quv::CameraCapture::Finish;
    struct Case {
        const char* name;
        Finish finish;
        bool same;  // the very picture taken
        ui::ImageOrientation orientation;
        // These are the stored pixels, not the size as seen. They stay 40 x 20 for the untouched
        // picture and become 20 x 40 once the turn has been drawn into them.
        ui::Size pixels;
    } cases[] = {
        {.name = "as taken",
         .finish = Finish::AsTaken,
         .same = true,
         .orientation = ui::ImageOrientation::Right,
         .pixels = {40, 20}},
        {.name = "upright",
         .finish = Finish::Upright,
         .same = false,
         .orientation = ui::ImageOrientation::Up,
         .pixels = {20, 40}},
        {.name = "as JPEG, which is written upright",
         .finish = Finish::Jpeg,
         .same = false,
         .orientation = ui::ImageOrientation::Up,
         .pixels = {20, 40}},
        {.name = "upright, then as JPEG",
         .finish = Finish::UprightJpeg,
         .same = false,
         .orientation = ui::ImageOrientation::Up,
         .pixels = {20, 40}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto picture = quv::CameraCapture::takenPicture(info, c.finish);
        ASSERT_TRUE(picture);
        // Compares pointers: taken as it is, the picture must be the same object, while every
        // other finish has to make a new one.
        EXPECT_EQ(picture == turned, c.same);
        EXPECT_EQ(picture->orientation(), c.orientation);
        EXPECT_EQ(picture->pixelSize(), c.pixels);
        EXPECT_EQ(picture->size(), (ui::Size{20, 40})) << "seen upright whatever was done";
        // Without a picture in the info the result is null for every finish, so a caller has to
        // check it before sending.
        EXPECT_FALSE(quv::CameraCapture::takenPicture({}, c.finish)) << "nothing taken, nothing handed on";
    }
}
