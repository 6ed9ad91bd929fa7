#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdlib>
#include <filesystem>

#include "helpers/BaseHelperFaces.h"
#include "helpers/UIImageViewCategory.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Sandbox.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/View.h"
#include "tests/support/TestBackend.h"
#include "tests/support/Waiting.h"

using namespace platform::ui;

// A message with a run of faces above a circular picture loaded over the
// loopback back end, drawn to a PNG (kept in $QUV_RENDER_OUT when set).
TEST(ToolboxRender, FaceRunAndRoundPicture) {
    quv::test::TestBackend backend;
    // A picture in two colours, top and bottom.
    const Color top = Color::withRGB255(51, 128, 230), bottom = Color::withRGB255(242, 77, 77);
    auto picture = Image::drawn({120, 120}, 1, [&](cairo_t* cr) {
        cairo_set_source_rgb(cr, top.r, top.g, top.b);
        cairo_paint(cr);
        cairo_set_source_rgb(cr, bottom.r, bottom.g, bottom.b);
        cairo_rectangle(cr, 0, 60, 120, 60);
        cairo_fill(cr);
    });
    backend.serveFile("/head/avatar.png", picture->pngData());

    auto canvas = View::make(Rect{0, 0, 300, 140});
    canvas->setBackgroundColor(Color::white());
    auto message = quv::BaseHelperFaces::assembleMessage("早上好<f012><f001><f028>！今天<f059>", Color::black(), 200);
    canvas->addSubview(message);
    auto avatar = std::make_shared<ImageView>(Rect{20, 60, 60, 60});
    canvas->addSubview(avatar);
    quv::UIImageViewCategory::setCornerImageWithURLStr(avatar, backend.baseUrl() + "/head/avatar.png");
    ASSERT_TRUE(WAIT_FOR(avatar->image() && avatar->image()->pixel(60, 20) != Color::withRGB255(227, 227, 227)));

    auto shot = render::snapshot(*canvas, 2);
    ASSERT_TRUE(shot);
    const char* out = std::getenv("QUV_RENDER_OUT");
    const std::filesystem::path file =
        (out ? std::filesystem::path(out) : platform::sandbox::tmp()) / "toolbox-face-run-and-round-picture.png";
    ASSERT_TRUE(shot->writePNG(file));

    // The faces: the first one is the fourth item of the run ("早上好" first).
    const Rect face = message->subviews().at(3)->frame().offsetBy(message->frame().x(), message->frame().y());
    const Color faceMiddle = shot->pixel(int(face.midX() * 2), int((face.y() + 4) * 2));
    EXPECT_GT(faceMiddle.r, 0.9) << "a face's warm yellow";
    EXPECT_GT(faceMiddle.g, 0.6);
    EXPECT_LT(faceMiddle.b, 0.5);
    // The picture: white at its corners (cut away), its colours inside.
    EXPECT_EQ(shot->pixel(2 * 20 + 1, 2 * 60 + 1), Color::white());
    EXPECT_EQ(shot->pixel(2 * 50, 2 * 70), top);
    EXPECT_EQ(shot->pixel(2 * 50, 2 * 110), bottom);
}
