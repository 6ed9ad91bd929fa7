/*
 * Opens an overlay on the key window that copies a text or saves a picture, started by a long
 * press or by a direct call with a string. The press handler picks the offer from the class of the
 * pressed view, puts the source into the overlay and then shows it. The constructor takes only the
 * type, so the matching source field has to be set before the row is tapped. A tap on the row
 * reads that source, reports through successHandle and ends in dismiss; a tap on the cover goes
 * straight to dismiss.
 */
#include "views/popups/TextCopyImgSaveView.h"

#include <filesystem>

#include "helpers/BaseHelperTheme.h"
#include "platform/devices/PhotoLibrary.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/Sandbox.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/Window.h"

namespace fs = std::filesystem;
using platform::ui::AffineTransform;
using platform::ui::Color;
using platform::ui::Rect;
using platform::ui::View;

namespace quv {

// ---- TextImageHandel ----

namespace {

// Interaction is switched on because a view that takes no touches would never feed its recognizer.
// Each call adds one more recognizer, so pass a view once.
void attachCopySavePress(View& view) {
    view.setUserInteractionEnabled(true);
    auto press = std::make_shared<platform::ui::LongPressGestureRecognizer>();
    press->addTarget([](platform::ui::GestureRecognizer& g) { TextImageHandel::longPressHandle(g); });
    view.addGestureRecognizer(press);
}

}  // namespace

void TextImageHandel::textCopyWithLabel(const std::shared_ptr<platform::ui::Label>& label) {
    if (label) attachCopySavePress(*label);
}

void TextImageHandel::imageSaveWithImgView(const std::shared_ptr<platform::ui::ImageView>& imageView) {
    if (imageView) attachCopySavePress(*imageView);
}

void TextImageHandel::longPressHandle(platform::ui::GestureRecognizer& recognizer) {
    // A long press goes on reporting states while the finger moves and lifts; without this check
    // one press would open several overlays.
    if (recognizer.state() != platform::ui::GestureState::Began) return;
    View* view = recognizer.view();
    if (!view) return;
    if (auto* label = dynamic_cast<platform::ui::Label*>(view)) {
        auto overlay = View::make<TextCopyImgSaveView>(TextCopyImgSaveView::CopyLabel);
        // The dynamic_cast has already proved the class, so the static cast is enough. The overlay
        // shares ownership of the label and reads its text at the tap, not now.
        overlay->handelLabel = std::static_pointer_cast<platform::ui::Label>(label->sharedView());
        overlay->show();
    } else if (auto* imageView = dynamic_cast<platform::ui::ImageView*>(view)) {
        auto overlay = View::make<TextCopyImgSaveView>(TextCopyImgSaveView::SaveImage);
        overlay->handleImageView = std::static_pointer_cast<platform::ui::ImageView>(imageView->sharedView());
        if (imageView->image()) {
            overlay->show();
        } else {
            platform::console::log(kPlaceholderLine);
        }
    }
}

void TextImageHandel::textCopyWithString(const std::string& text) {
    auto overlay = View::make<TextCopyImgSaveView>(TextCopyImgSaveView::CopyString);
    overlay->string = text;
    overlay->show();
}

// Both sides are encoded to PNG before their lengths are compared, so a file's own format and size
// on disk play no part. Files are read and decoded one after another until the first match, which
// makes a miss the slowest case.
bool TextImageHandel::imageInBundleWithImage(const std::shared_ptr<platform::ui::Image>& image) {
    if (!image) return false;
    const size_t length = image->pngData().size();
    const fs::path folder = platform::Bundle::main().resourcePath() /
                            (std::string("ResourcesForCommon.bundle") + "/" + BaseHelperTheme::themeFolderName());
    std::error_code error;
    // The error_code forms keep the walk from throwing: a missing folder sets the error, the body
    // never runs and the answer is false.
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (!it->is_regular_file(error)) continue;
        auto bytes = platform::sandbox::readFile(it->path());
        if (!bytes) continue;
        auto picture = platform::ui::Image::fromData(*bytes);
        if (picture && picture->pngData().size() == length) return true;
    }
    return false;
}

// ---- TextCopyImgSaveView ----

TextCopyImgSaveView::TextCopyImgSaveView(int64_t type) : type_(type) {
    auto key = platform::ui::Window::keyWindow();
    // The fallback size lets the overlay be built without a key window; show() then does nothing.
    const Rect area = key ? key->bounds() : Rect{0, 0, 320, 568};
    setUserInteractionEnabled(true);
    setFrame(area);

    cover_ = View::make<View>(bounds());
    cover_->setBackgroundColor(Color::black().withAlpha(0.5));
    cover_->setUserInteractionEnabled(true);
    auto coverTap = std::make_shared<platform::ui::TapGestureRecognizer>();
    // A raw pointer, since this view holds the cover and the cover its recognizer: a shared
    // pointer in the handler would close a cycle and keep the overlay alive.
    TextCopyImgSaveView* self = this;
    coverTap->addTarget([self](platform::ui::GestureRecognizer& g) {
        if (g.state() == platform::ui::GestureRecognized) self->tapCover();
    });
    cover_->addGestureRecognizer(coverTap);
    addSubview(cover_);

    // Leaves 20 points on either side, 50 points above the middle: in 320 x 568 the row spans x 20
    // to 300 and y 214 to 254.
    row_ = View::make<platform::ui::Label>(Rect{0, 0, area.width() - 40, 40});
    row_->setCenter({cover_->center().x, cover_->center().y - 50});
    row_->setBackgroundColor(Color::white());
    if (type == CopyLabel || type == CopyString) {
        row_->setText(kCopyText);
    } else if (type == SaveImage) {
        row_->setText(kSaveText);
    }
    row_->setFont(platform::ui::Font::system(14));
    row_->setTextColor(Color::darkGray());
    row_->layer().setBorderWidth(1);
    row_->layer().setBorderColor(Color::black().withAlpha(0.5));
    row_->layer().setCornerRadius(3);
    row_->setClipsToBounds(true);
    row_->setUserInteractionEnabled(true);
    auto rowTap = std::make_shared<platform::ui::TapGestureRecognizer>();
    rowTap->addTarget([self](platform::ui::GestureRecognizer& g) {
        if (g.state() == platform::ui::GestureRecognized) self->tap();
    });
    row_->addGestureRecognizer(rowTap);
    // Added after the cover, so it lies on top and gets its own taps instead of closing the
    // overlay.
    addSubview(row_);
}

void TextCopyImgSaveView::show() {
    auto key = platform::ui::Window::keyWindow();
    if (!key) return;
    // The starting look is applied at once, so that the animation below has a state to grow and
    // fade in from.
    View::performWithoutAnimation([this, &key] {
        key->addSubview(sharedView());
        setAlpha(0);
        setTransform(AffineTransform::makeScale(1.1, 1.1));
    });
    View::animate(kShowDuration, [this] {
        setAlpha(1);
        setTransform(AffineTransform::identity());
    });
}

void TextCopyImgSaveView::dismiss() {
    View::animate(
        kDismissDuration, [this] { setAlpha(0); }, whileShown([this](bool) {
            // Leaving waits for the end of the animation; removing the view earlier would cut the
            // fade short.
            setHidden(true);
            removeFromSuperview();
        }));
}

void TextCopyImgSaveView::successHandle(const std::string& text) {
    row_->setText(text);
    row_->setTextColor(BaseHelperTheme::currentThemeColor());
    // The fade starts right away, so the result can be read only during its 0.35 s.
    dismiss();
}

void TextCopyImgSaveView::tap() {
    switch (type_) {
        case SaveImage: {
            auto picture = handleImageView ? handleImageView->image() : nullptr;
            // The picture is fetched at the tap and may be gone by then; the overlay then stays
            // open until the cover is tapped.
            if (!picture) return;
            // The result is told only once the photo library has answered.
            platform::PhotoLibrary::sharedPhotoLibrary()->saveImage(
                picture, whileShown([this](const std::optional<std::string>& error) {
                    // The cause goes to the console only; the row shows a general failure text.
                    if (error) platform::console::log("photo library: " + *error);
                    successHandle(error ? kSaveFailedText : kSavedText);
                }));
            break;
        }
        case CopyString:
            platform::ui::Pasteboard::general()->setString(string);
            successHandle(kCopiedText);
            break;
        case CopyLabel:
            platform::ui::Pasteboard::general()->setString(handelLabel ? handelLabel->text() : std::string());
            successHandle(kCopiedText);
            break;
        default:
            break;
    }
}

void TextCopyImgSaveView::tapCover() {
    dismiss();
}

}  // namespace quv
