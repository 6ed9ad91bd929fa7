/*
 * Checks the overlay that a long press opens, offering to copy a label's text or save a picture.
 * The helpers put a view on the window and attach the handler; a test presses it, finds the
 * overlay among the window's subviews and taps its option label. Results are read from the
 * pasteboard or the camera roll folder, and from the option label, whose text changes to tell the
 * outcome. A save finishes some time after the tap, so those tests wait for the text to change.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "helpers/BaseHelper.h"
#include "platform/devices/PhotoLibrary.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Sandbox.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Pasteboard.h"
#include "tests/support/TestImages.h"
#include "tests/support/Waiting.h"
#include "tests/widgets/WidgetFixture.h"
#include "views/popups/TextCopyImgSaveView.h"

namespace fs = std::filesystem;
using platform::Duration;
using platform::ui::Color;
using platform::ui::Point;
using platform::ui::Rect;
using platform::ui::View;
using quv::TextCopyImgSaveView;
using quv::TextImageHandel;

namespace {

class LongPress : public quv::test::WidgetTest {
protected:
    // The overlays on the key window now.
    std::vector<std::shared_ptr<TextCopyImgSaveView>> overlays() {
        std::vector<std::shared_ptr<TextCopyImgSaveView>> out;
        for (const auto& sub : window->subviews()) {
            // The window also holds the pressed labels and pictures, and the cast leaves those
            // out.
            if (auto overlay = std::dynamic_pointer_cast<TextCopyImgSaveView>(sub)) out.push_back(overlay);
        }
        return out;
    }
    std::shared_ptr<platform::ui::Label> label(const std::string& text) {
        auto l = View::make<platform::ui::Label>(Rect{20, 300, 200, 30});
        l->setText(text);
        window->addSubview(l);
        TextImageHandel::textCopyWithLabel(l);
        return l;
    }
    std::shared_ptr<platform::ui::ImageView> picture(bool withImage) {
        auto v = View::make<platform::ui::ImageView>(Rect{20, 350, 100, 100});
        if (withImage) v->setImage(quv::test::solidImage({100, 100}, Color::orange()));
        window->addSubview(v);
        TextImageHandel::imageSaveWithImgView(v);
        return v;
    }
    std::vector<fs::path> cameraRoll() {
        std::vector<fs::path> files;
        // With an error code, a camera roll folder that does not exist gives an empty list instead
        // of an exception.
        std::error_code error;
        for (const auto& entry :
             fs::directory_iterator(platform::PhotoLibrary::sharedPhotoLibrary()->cameraRoll(), error))
            files.push_back(entry.path());
        return files;
    }
};

TEST_F(LongPress, LabelsOfferTheirTextForCopying) {
    // The empty text shows that a label with nothing in it still gets the offer, and that copying
    // it empties the pasteboard.
    for (const std::string text : {"家长会 周五下午三点", ""}) {
        auto l = label(text);
        ASSERT_TRUE(input.longPress(*l));
        auto shown = overlays();
        ASSERT_EQ(shown.size(), 1u) << text;  // later phases of the press open no second one
        auto overlay = shown.front();
        EXPECT_EQ(overlay->handleType(), TextCopyImgSaveView::CopyLabel);
        EXPECT_EQ(overlay->operateLb()->text(), TextCopyImgSaveView::kCopyText);
        EXPECT_EQ(overlay->operateLb()->frame(), (Rect{20, 214, 280, 40}));
        letTimePass();
        ASSERT_TRUE(input.tap(*overlay->operateLb()));
        EXPECT_EQ(platform::ui::Pasteboard::general()->string(), text);
        EXPECT_EQ(overlay->operateLb()->text(), TextCopyImgSaveView::kCopiedText);
        EXPECT_EQ(overlay->operateLb()->textColor(), quv::BaseHelper::currentThemeColor());
        // The overlay outlives the tap: it is still on the window after 200 and has gone by 400.
        input.wait(Duration(200));
        EXPECT_EQ(overlay->superview(), window.get());  // fading
        input.wait(Duration(200));
        EXPECT_EQ(overlay->superview(), nullptr);
        // The next label takes the same frame, so this one has to go first.
        l->removeFromSuperview();
    }
}

TEST_F(LongPress, TheCoverClosesWithoutActing) {
    auto l = label("不复制");
    // A known text beforehand makes an unwanted copy show up.
    platform::ui::Pasteboard::general()->setString("before");
    ASSERT_TRUE(input.longPress(*l));
    letTimePass();
    // The point is well below the option label, which spans y 214 to 254, so the tap lands on the
    // cover.
    input.tap(Point{160, 500});
    letTimePass();
    EXPECT_TRUE(overlays().empty());
    EXPECT_EQ(platform::ui::Pasteboard::general()->string(), "before");
}

TEST_F(LongPress, ATextOfferedDirectly) {
    TextImageHandel::textCopyWithString("链接 http://x");
    // No label and no press: the call itself opens the overlay.
    auto shown = overlays();
    ASSERT_EQ(shown.size(), 1u);
    letTimePass();
    ASSERT_TRUE(input.tap(*shown.front()->operateLb()));
    EXPECT_EQ(platform::ui::Pasteboard::general()->string(), "链接 http://x");
}

TEST_F(LongPress, APictureIsSavedAndSaidSoOnlyOnceTheLibraryConfirms) {
    auto v = picture(true);
    ASSERT_TRUE(input.longPress(*v));
    auto shown = overlays();
    ASSERT_EQ(shown.size(), 1u);
    auto overlay = shown.front();
    EXPECT_EQ(overlay->operateLb()->text(), TextCopyImgSaveView::kSaveText);
    letTimePass();
    ASSERT_TRUE(input.tap(*overlay->operateLb()));
    // Waits for any change and not for the saved text, so a failed save shows up as the wrong text
    // in the next check instead of as a timeout.
    ASSERT_TRUE(WAIT_FOR(overlay->operateLb()->text() != TextCopyImgSaveView::kSaveText));
    EXPECT_EQ(overlay->operateLb()->text(), TextCopyImgSaveView::kSavedText);
    auto files = cameraRoll();
    ASSERT_EQ(files.size(), 1u);
    auto saved = platform::ui::Image::fromFile(files.front());
    ASSERT_NE(saved, nullptr);
    EXPECT_TRUE(quv::test::near(saved->pixel(50, 50), Color::orange()));
    letTimePass();
    EXPECT_TRUE(overlays().empty());
}

TEST_F(LongPress, AFailedSaveSaysSo) {
    // The camera roll's place is taken by a file: the library cannot write there.
    const fs::path roll = platform::PhotoLibrary::sharedPhotoLibrary()->cameraRoll();
    // Only the parent folder is made, which leaves the camera roll's own path free for the file
    // that blocks it.
    fs::create_directories(roll.parent_path());
    ASSERT_TRUE(platform::sandbox::writeFileAtomically(roll, "not a folder"));
    auto v = picture(true);
    ASSERT_TRUE(input.longPress(*v));
    auto overlay = overlays().front();
    letTimePass();
    // Capturing starts just before the tap, so the line looked for belongs to this save.
    platform::console::Capture console;
    ASSERT_TRUE(input.tap(*overlay->operateLb()));
    ASSERT_TRUE(WAIT_FOR(overlay->operateLb()->text() != TextCopyImgSaveView::kSaveText));
    EXPECT_EQ(overlay->operateLb()->text(), TextCopyImgSaveView::kSaveFailedText);
    EXPECT_TRUE(console.contains("Camera Roll"));
    letTimePass();
    EXPECT_TRUE(overlays().empty());
}

TEST_F(LongPress, NoOfferForAnEmptyImageView) {
    auto v = picture(false);
    platform::console::Capture console;
    // The press itself is delivered; with no picture to save, the handler writes a line to the
    // console and opens nothing.
    ASSERT_TRUE(input.longPress(*v));
    EXPECT_TRUE(overlays().empty());
    EXPECT_TRUE(console.contains(TextImageHandel::kPlaceholderLine));
    // Nothing attaches to no view.
    TextImageHandel::textCopyWithLabel(nullptr);
    // There is no result to compare; the calls only have to return.
    TextImageHandel::imageSaveWithImgView(nullptr);
}

// A theme picture is recognised, while a 7 x 3 one drawn here is not. No picture at all gives
// false.
TEST(ThemePictures, PicturesAreFoundByTheLengthOfTheirEncoding) {
    EXPECT_TRUE(TextImageHandel::imageInBundleWithImage(quv::BaseHelper::themeImageWithImageName("close")));
    EXPECT_FALSE(TextImageHandel::imageInBundleWithImage(quv::test::solidImage({7, 3}, Color::withRGB255(1, 2, 3))));
    EXPECT_FALSE(TextImageHandel::imageInBundleWithImage(nullptr));
}

}  // namespace
