#pragma once
// What the album and activity views share: the screen's measures, the grey
// behind pictures that are still loading, the theme pictures by name and
// loading an address into an image view with a placeholder fitted into the
// view. Main thread only.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"

namespace platform::ui {
class Image;
class ImageView;
}  // namespace platform::ui

namespace quv::albumkit {

// The main screen's size.
platform::ui::Size screenSize();
// The application frame's height: the screen less the 20-point status bar.
double applicationFrameHeight();
// The grey behind pictures (0.898, 0.902, 0.906).
platform::ui::Color pictureGrey();
// The theme picture of the name.
std::shared_ptr<platform::ui::Image> themePicture(const std::string& name);
// Loads the address into the view with the theme picture `placeholder`
// fitted into `size` (the view's own size when zero) inside the insets;
// the completion runs once the picture came. A view asked again for the
// address it already shows or loads is left as it is.
void loadAlbumPicture(const std::shared_ptr<platform::ui::ImageView>& view, const std::optional<std::string>& url,
                      const std::string& placeholder, const platform::ui::EdgeInsets& insets,
                      platform::ui::Size size = {}, std::function<void()> completion = nullptr);

}  // namespace quv::albumkit
