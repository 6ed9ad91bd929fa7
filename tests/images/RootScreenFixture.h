#pragma once
// The viewers and grids on a main window whose root screen they shrink,
// cover or join, over a virtual clock; the edition is reset after each case.
#include <gtest/gtest.h>

#include <memory>

#include "platform/foundation/Bundle.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ViewController.h"
#include "tests/views/ViewsFixture.h"

namespace quv::test {

class RootScreenTest : public ViewsTest {
protected:
    void SetUp() override {
        ViewsTest::SetUp();
        root = platform::ui::ViewController::make<platform::ui::ViewController>();
        window->setRootViewController(root);
    }
    void TearDown() override {
        platform::Bundle::main().clearOverrides();
        ViewsTest::TearDown();
    }
    // The colour in the middle of what an image view shows (clear without a picture).
    static platform::ui::Color middleColour(const platform::ui::ImageView& view) {
        auto image = view.image();
        if (!image) return platform::ui::Color::clear();
        const platform::ui::Size px = image->pixelSize();
        return image->pixel(int(px.width / 2), int(px.height / 2));
    }

    std::shared_ptr<platform::ui::ViewController> root;
};

}  // namespace quv::test
