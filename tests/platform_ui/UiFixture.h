#pragma once
// A key window over the whole screen on a virtual clock, and reading pixels
// of what the screen shows.
#include <gtest/gtest.h>

#include <memory>

#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Color.h"
#include "platform/ui/EventInjector.h"
#include "platform/ui/Image.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace quv::test {

class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = platform::ui::View::make<platform::ui::Window>();
        window->setBackgroundColor(platform::ui::Color::white());
        window->makeKeyAndVisible();
    }
    void TearDown() override { window->setHidden(true); }

    // The screen at 2 pixels per point.
    std::shared_ptr<platform::ui::Image> screen() { return platform::ui::render::screenshot(2); }

    platform::ScopedVirtualClock clock;
    std::shared_ptr<platform::ui::Window> window;
    platform::ui::EventInjector input;
};

// True when two colours are within `tolerance` in every component.
inline bool near(const platform::ui::Color& a, const platform::ui::Color& b, double tolerance = 0.03) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance &&
           std::abs(a.a - b.a) <= tolerance;
}

inline std::string describe(const platform::ui::Color& c) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "(%.3f, %.3f, %.3f, %.3f)", c.r, c.g, c.b, c.a);
    return buf;
}

}  // namespace quv::test
