#pragma once
// Reading machine-readable codes (QR codes, bar codes) out of a picture, the
// detector behind the camera's code output and the code readers' views.
// Every symbol kind the decoder reads by default is read. Pure functions;
// callable from any thread.
#include <string>
#include <vector>

#include "platform/ui/Geometry.h"

namespace platform::ui {
class Image;
}

namespace platform::codes {

struct Symbol {
    // The decoder's name of the kind ("QR-Code", "EAN-13", "CODE-128", ...).
    std::string type;
    // The decoded bytes (texts come as UTF-8).
    std::string data;
    // Where it was found, in pixels of the upright picture.
    ui::Rect bounds;
};

// The kinds of symbol the decoder can read.
std::vector<std::string> symbolTypes();

// A crop rectangle, normalised (0 to 1) in the camera sensor's axes, as the
// camera's outputs take it: the sensor lies across the upright picture, so
// the crop's x runs down the picture and its y across it. The part of an
// upright picture of `size` pixels it covers, clipped to the picture.
ui::Rect pictureRectOfSensorCrop(const ui::Rect& crop, ui::Size size);

// Every symbol in the upright picture, within the part a sensor crop covers
// (the whole picture by default), in the order the decoder found them.
// Nothing for a placeholder or empty picture.
std::vector<Symbol> scan(const ui::Image& picture, const ui::Rect& sensorCrop = ui::Rect(0, 0, 1, 1));

}  // namespace platform::codes
