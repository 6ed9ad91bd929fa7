#pragma once
// The steps the tests of the composers and the chats take on their text and
// attachments, through the event layer on the virtual clock: typing into the
// text, taking a picture with the camera the screen presents, holding the
// hold-to-talk button. Each reports what did not happen as a failed
// assertion (ASSERT_TRUE(step(...))); the caller lets time pass after.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/devices/ImagePickerController.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Sandbox.h"
#include "platform/ui/EventInjector.h"
#include "platform/ui/Image.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "tests/support/TestImages.h"
#include "tests/support/Waiting.h"

namespace quv::test {

namespace composer {

inline void layOutWindows() {
    for (const auto& window : platform::ui::Window::windows()) window->layoutIfNeeded();
}

}  // namespace composer

// Taps the text view (or field) as laid out now and types the text into it.
inline ::testing::AssertionResult typeInto(platform::ui::EventInjector& input, const platform::ui::View& field,
                                           const std::string& text) {
    composer::layOutWindows();
    if (!input.tap(field)) return ::testing::AssertionFailure() << "the text is there to tap";
    if (!input.type(text)) return ::testing::AssertionFailure() << "the text takes the typing";
    return ::testing::AssertionSuccess();
}

// The camera a screen presented, over itself or over its stack; nullptr when none.
inline std::shared_ptr<platform::ImagePickerController> presentedCamera(const platform::ui::ViewController& screen,
                                                                        const platform::ui::ViewController* stack) {
    auto presented = screen.presentedViewController();
    if (!presented && stack) presented = stack->presentedViewController();
    return std::dynamic_pointer_cast<platform::ImagePickerController>(presented);
}

// Takes a picture of that size with the camera: the source button, "相机"
// on its sheet, then the shutter "拍照" of the camera the screen presents
// (the picture's file stands for the camera's frame).
inline ::testing::AssertionResult takePicture(platform::ui::EventInjector& input,
                                              const platform::ui::View& sourceButton,
                                              const platform::ui::ViewController& screen,
                                              const platform::ui::ViewController* stack, platform::ui::Size size) {
    const auto file = platform::sandbox::tmp() / "shot.png";
    if (!solidImage(size, platform::ui::Color::withRGB255(90, 160, 220))->writePNG(file))
        return ::testing::AssertionFailure() << "the camera's picture is written";
    platform::ImagePickerController::setCameraPictureFile(file);
    composer::layOutWindows();
    if (!input.tap(sourceButton)) return ::testing::AssertionFailure() << "the picture button is there to tap";
    input.wait(platform::Duration(500));
    composer::layOutWindows();
    auto source = platform::ui::EventInjector::findByText("相机");
    if (!source || !input.tap(*source)) return ::testing::AssertionFailure() << "the sheet offers the camera";
    input.wait(platform::Duration(800));
    auto camera = presentedCamera(screen, stack);
    if (!camera) return ::testing::AssertionFailure() << "the form presents the camera";
    auto shutter = platform::ui::EventInjector::findByText("拍照", camera->view().get());
    if (!shutter || !input.tap(*shutter)) return ::testing::AssertionFailure() << "the camera has its shutter";
    return ::testing::AssertionSuccess();
}

// Holds the hold-to-talk button for that long (virtual time) and lets go
// inside it; the recording's conversion has run when it returns (its
// answer waits on the main queue).
inline ::testing::AssertionResult holdToTalk(platform::ui::EventInjector& input, const platform::ui::View& button,
                                             platform::Duration hold) {
    composer::layOutWindows();
    auto point = platform::ui::EventInjector::visibleCenter(button);
    if (!point) return ::testing::AssertionFailure() << "the hold-to-talk button shows";
    input.touchDown(1, *point);
    platform::advanceClock(hold);
    input.touchUp(1, *point);
    WAIT_FOR(nothingUnderWay());
    return ::testing::AssertionSuccess();
}

}  // namespace quv::test
