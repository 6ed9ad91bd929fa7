#pragma once
// Image helpers: the resource path an image was loaded from, redrawing at
// a pixel size, one-colour images and tinting, rounded and circular copies,
// chat-bubble masks, blur, rotation, removing a white background, and the
// aspect-fit sizes and placeholders of the list cells.
//
// Every helper answers nullptr for no image or for a size that gives no
// picture (zero, negative or too large), instead of failing.
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"

namespace platform::ui {
class Image;
class View;
}  // namespace platform::ui

namespace quv::UIImageCategory {

using ImagePtr = std::shared_ptr<platform::ui::Image>;

// The URL or file path the image was loaded from (kept with the image as
// long as it lives); "" when none was recorded.
std::string pathForResource(const ImagePtr& image);
void setPathForResource(const ImagePtr& image, const std::string& path);

// The image redrawn into a bitmap of that many pixels (scale 1).
ImagePtr transformWidth(const ImagePtr& image, double width, double height);
// A copy of the stored pixels: rows of 32-bit premultiplied ARGB in native
// byte order. Empty for no image or one without pixels.
std::string imageToData(const ImagePtr& image);
// An image of the rectangle's size filled with the colour (scale 1).
ImagePtr imageWithColor(const platform::ui::Color& color);
ImagePtr imageWithColor(const platform::ui::Color& color, const platform::ui::Rect& frame);
// The image's shape filled with the colour at the screen's scale; the
// image itself for no colour.
ImagePtr changeImageColor(const ImagePtr& image, const std::optional<platform::ui::Color>& color);
// A copy of `pixelSize` pixels clipped to corners of `radius` pixels, cached
// under "<path>_RoundedRectImage" when the image has a resource path.
ImagePtr createRoundedRectImage(const ImagePtr& image, platform::ui::Size pixelSize, int radius);
// A circular picture inside a ring of the colour `border` points wide.
ImagePtr imageWithImage(const ImagePtr& image, int border, const platform::ui::Color& borderColor);
// Gaussian blur; the result covers the blur's whole extent (3 radii more
// on each side). A radius of 0 or less gives an unblurred copy.
ImagePtr filterGaussianBlur(const ImagePtr& image, double radius);
// The picture masked to a chat bubble of `size` points whose arrow points
// left or right, at the screen's scale; cached under "<path>_BubbleImage".
ImagePtr imageByBubbleWith(const ImagePtr& image, platform::ui::Size size, bool isLeft);
// The image drawn flipped and turned by `degrees` into a canvas twice its size.
ImagePtr imageRotatedByDegrees(const ImagePtr& image, double degrees);
// Every pixel whose red, green and blue all lie in 250..255 made transparent.
ImagePtr simpleRemoveBackgroundColor(const ImagePtr& image);
// The largest size with the source's aspect inside `fixed`, never enlarged;
// the source unchanged when either area is zero or negative.
platform::ui::Size getSizeWithOriSize(platform::ui::Size original, platform::ui::Size fixed);
// A placeholder for a view: the image aspect-fitted into a square as high
// as the view's inner height, centred in a canvas of the view's size;
// the image unchanged unless the inner width and height both exceed 20.
ImagePtr scaleImg(const ImagePtr& image, const platform::ui::View& view, const platform::ui::EdgeInsets& insets);

}  // namespace quv::UIImageCategory
