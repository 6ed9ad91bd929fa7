#pragma once
// The widget tests: a key window on a virtual clock (tests/platform_ui),
// reading what the screen shows, and keeping rendered pictures for a look.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/foundation/Sandbox.h"
#include "platform/ui/Image.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/Window.h"
#include "tests/platform_ui/UiFixture.h"

namespace quv::test {

class WidgetTest : public UiTest {
protected:
    // The screen as it is now; also written to $QUV_KEEP_SCREENSHOTS/<name>.png
    // when that folder is set.
    std::shared_ptr<platform::ui::Image> shoot(const std::string& name) {
        for (const auto& w : platform::ui::Window::windows()) w->layoutIfNeeded();
        auto shot = screen();
        if (const char* dir = std::getenv("QUV_KEEP_SCREENSHOTS"))
            shot->writePNG(std::string(dir) + "/" + name + ".png");
        return shot;
    }
    // The colour the screen shows at a point (2 pixels per point).
    static platform::ui::Color at(const platform::ui::Image& shot, double x, double y) {
        return shot.pixel(static_cast<int>(x * 2), static_cast<int>(y * 2));
    }
    // The colour in the middle of a picture.
    static platform::ui::Color middle(const platform::ui::Image& image) {
        const platform::ui::Size px = image.pixelSize();
        return image.pixel(static_cast<int>(px.width / 2), static_cast<int>(px.height / 2));
    }
    // How many pixels of `area` (points) show `color` within `tolerance`.
    static int ink(const platform::ui::Image& shot, const platform::ui::Rect& area, const platform::ui::Color& color,
                   double tolerance = 0.08) {
        int count = 0;
        const int x0 = std::max(0, static_cast<int>(area.x() * 2)), y0 = std::max(0, static_cast<int>(area.y() * 2));
        const int x1 = std::min(static_cast<int>(shot.pixelSize().width), static_cast<int>(area.maxX() * 2));
        const int y1 = std::min(static_cast<int>(shot.pixelSize().height), static_cast<int>(area.maxY() * 2));
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                if (near(shot.pixel(x, y), color, tolerance)) ++count;
            }
        }
        return count;
    }
    // Lets every finite animation run out.
    void letTimePass() { input.wait(platform::Duration(2000)); }
};

}  // namespace quv::test
