#pragma once
// Pictures the tests draw for themselves.
#include <memory>

#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"

namespace platform::ui {
class Image;
}

namespace quv::test {

// A picture of one colour, `size` in points at the given scale.
std::shared_ptr<platform::ui::Image> solidImage(platform::ui::Size size, platform::ui::Color color,
                                                double scale = 1);

}  // namespace quv::test
