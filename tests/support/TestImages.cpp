#include "tests/support/TestImages.h"

#include <cairo.h>

#include "platform/ui/Image.h"

namespace quv::test {

std::shared_ptr<platform::ui::Image> solidImage(platform::ui::Size size, platform::ui::Color color, double scale) {
    return platform::ui::Image::drawn(size, scale, [color](cairo_t* cr) {
        cairo_set_source_rgba(cr, color.r, color.g, color.b, color.a);
        cairo_paint(cr);
    });
}

}  // namespace quv::test
