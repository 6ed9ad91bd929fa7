#pragma once
// Drawing view and layer trees with Cairo: the window stack as a person sees
// it (at 2 pixels per point: 640 x 1136 for the 320 x 568 screen), a single
// view as a snapshot, and PNG output.
#include <filesystem>
#include <memory>

#include "platform/ui/Geometry.h"

struct _cairo;
typedef struct _cairo cairo_t;

namespace platform::ui {

class Image;
class Layer;
class View;

namespace render {

// Draws a layer and its sublayers (in the context's current coordinates,
// which are those of the layer's superlayer), with animations at the
// current clock time.
void drawLayer(cairo_t* cr, const Layer& layer);

// Lays out and draws every visible window, back to front, over black, into a
// context whose coordinates are screen points.
void drawWindows(cairo_t* cr);

// The whole screen as an image of scale `scale`.
std::shared_ptr<Image> screenshot(double scale = 2);
// Writes the screen to a PNG file; false when it could not be written.
bool writeScreenshot(const std::filesystem::path& path, double scale = 2);
// One view (and its subviews) over a transparent background, in its bounds.
std::shared_ptr<Image> snapshot(View& view, double scale = 2);

}  // namespace render
}  // namespace platform::ui
