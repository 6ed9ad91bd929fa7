/*
 * Gives the album views their measures, colour and theme pictures, and puts a guard in front of
 * picture loading. The guard keeps the last address in a slot on the image view itself, so views
 * that are reused or laid out again need no bookkeeping of their own.
 */
#include "albums/AlbumViewKit.h"

#include "helpers/BaseHelperTheme.h"
#include "helpers/UIImageViewCategory.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"

namespace quv::albumkit {

namespace {
constexpr const char* kAddressSlot = "albumkit.address";
}  // namespace

platform::ui::Size screenSize() {
    return platform::ui::Screen::main().bounds.size;
}

double applicationFrameHeight() {
    return screenSize().height - 20;
}

platform::ui::Color pictureGrey() {
    return platform::ui::Color::withRGBA(0.898, 0.902, 0.906);
}

std::shared_ptr<platform::ui::Image> themePicture(const std::string& name) {
    return BaseHelperTheme::themeImageWithImageName(name);
}

void loadAlbumPicture(const std::shared_ptr<platform::ui::ImageView>& view, const std::optional<std::string>& url,
                      const std::string& placeholder, const platform::ui::EdgeInsets& insets, platform::ui::Size size,
                      std::function<void()> completion) {
    if (!view) return;
    // Asking a view again for the address it shows or loads changes nothing:
    // a load restarted at every layout pass would never end.
    const std::string address = url.value_or(std::string());
    // An empty address is never skipped, so a reused view goes back to its placeholder. A skipped
    // call returns here without running its completion.
    if (const auto* last = view->slotAs<std::string>(kAddressSlot); last && *last == address && !address.empty()) {
        return;
    }
    // Stored before the load starts, so that a repeated call during the load already finds it.
    view->setSlot(kAddressSlot, address);
    platform::ImageCompletedBlock completed;
    if (completion) {
        completed = [completion = std::move(completion)](const auto&...) { completion(); };
    }
    UIImageViewCategory::setImageWithURLStr(view, url, size, themePicture(placeholder), insets, std::move(completed));
}

}  // namespace quv::albumkit
