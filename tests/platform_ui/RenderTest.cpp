/*
 * Draws views and windows into images and checks pixels, since that shows what really reached the
 * screen. Most tests build a scene in the fixture's window, take a screenshot and probe it;
 * positions are given in points and doubled, because the screen has two pixels to a point. Text is
 * judged by the extent and number of its dark pixels, and a counting view tells whether drawing
 * was skipped where the picture alone could not. Scenes built in a loop are taken down after each
 * round so that the next starts from a bare window.
 */
#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Window.h"
#include "tests/platform_ui/UiFixture.h"

using namespace platform::ui;
using quv::test::near;

namespace {

class Render : public quv::test::UiTest {};

// The starting values are the reverse of a real box, so the first dark pixel sets all four edges.
// Without any dark pixel they stay that way, so check count before trusting the edges.
struct Ink {
    int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
    long count = 0;
};

// Dark pixels inside a pixel rectangle of the screen image.
Ink inkIn(const Image& image, int x0, int y0, int x1, int y1) {
    Ink ink;
    // Callers may pass a rectangle reaching past the image; it is cut to the image here. x1 and y1
    // are exclusive.
    x0 = std::max(x0, 0), y0 = std::max(y0, 0);
    x1 = std::min(x1, static_cast<int>(image.pixelSize().width));
    y1 = std::min(y1, static_cast<int>(image.pixelSize().height));
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            Color c = image.pixel(x, y);
            // Dark means that the three channels average below one half, so the faint outer pixels
            // of smoothed glyph edges are left out.
            if (c.r + c.g + c.b < 1.5) {
                ink.minX = std::min(ink.minX, x), ink.maxX = std::max(ink.maxX, x);
                ink.minY = std::min(ink.minY, y), ink.maxY = std::max(ink.maxY, y);
                ++ink.count;
            }
        }
    }
    return ink;
}

// A view that counts how often it is asked to draw itself and paints its
// box, so the screen shows whether its drawing reached it.
class RenderProbeView : public View {
public:
    using View::View;
    int draws = 0;
    Color paint = Color::red();
    void drawRect(cairo_t* cr, const Rect& rect) override {
        ++draws;
        cairo_set_source_rgba(cr, paint.r, paint.g, paint.b, paint.a);
        // A view of no height still tries to paint a bar 4 points tall, so it has something to
        // draw that its box must cut away.
        cairo_rectangle(cr, rect.x(), rect.y(), rect.width(), std::max(rect.height(), 4.0));
        cairo_fill(cr);
    }
};

}  // namespace

TEST_F(Render, ScreenshotIsTwicePointsAndShowsWindowsByLevel) {
    auto low = View::make<View>(Rect{0, 0, 100, 100});
    low->setBackgroundColor(Color::red());
    window->addSubview(low);
    auto overlay = View::make<Window>(Rect{50, 50, 100, 100});
    overlay->setWindowLevel(Window::LevelAlert);
    overlay->setBackgroundColor(Color::blue());
    overlay->makeKeyAndVisible();
    // A normal window shown later still stays below the alert-level one.
    auto later = View::make<Window>(Rect{0, 0, 320, 80});
    later->setBackgroundColor(Color::green());
    later->setHidden(false);
    auto shot = screen();
    // The screen is 320 x 568 points.
    EXPECT_EQ(shot->pixelSize(), (Size{640, 1136}));
    // The points are picked where the windows overlap: (80, 70) lies in all three and shows the
    // alert-level blue, (20, 60) lies in the red view and the later window and shows green, and
    // (200, 300) lies in none of them and shows the fixture's white window.
    struct Probe {
        Point at;  // in points
        Color expected;
    } probes[] = {{{20, 90}, Color::red()},
                  {{80, 90}, Color::blue()},
                  {{20, 60}, Color::green()},
                  {{80, 70}, Color::blue()},
                  {{200, 300}, Color::white()}};
    for (const auto& p : probes) {
        Color c = shot->pixel(static_cast<int>(p.at.x * 2), static_cast<int>(p.at.y * 2));
        EXPECT_TRUE(near(c, p.expected)) << p.at.x << "," << p.at.y << " " << quv::test::describe(c);
    }
    // These are windows of their own, not subviews of the fixture's window, so each is taken off
    // the screen by hiding it.
    overlay->setHidden(true);
    later->setHidden(true);
}

TEST_F(Render, LayerLooksAreDrawn) {
    struct Case {
        const char* name;
        std::function<void(View&)> build;             // in a 100 x 100 container at (100, 100)
        std::vector<std::pair<Point, Color>> probes;  // points in the container
    } cases[] = {
        {"corner radius clips subviews",
         [](View& v) {
             // The probe (2, 2) is about 39.6 points from the corner's centre at (30, 30), beyond
             // the radius of 30, so it stays white. (50, 1) is on the straight part of the edge
             // and stays red.
             v.layer().setCornerRadius(30);
             v.setClipsToBounds(true);
             auto fill = View::make<View>(Rect{-10, -10, 120, 120});
             fill->setBackgroundColor(Color::red());
             v.addSubview(fill);
         },
         {{{2, 2}, Color::white()}, {{50, 50}, Color::red()}, {{50, 1}, Color::red()}, {{98, 98}, Color::white()}}},
        {"without clipping subviews spill over",
         [](View& v) {
             auto fill = View::make<View>(Rect{-10, -10, 120, 120});
             fill->setBackgroundColor(Color::red());
             v.addSubview(fill);
         },
         {{{-5, -5}, Color::red()}, {{2, 2}, Color::red()}}},
        {"half alpha blends",
         [](View& v) {
             v.setBackgroundColor(Color::blue());
             // Half blue over the white window gives (0.5, 0.5, 1).
             v.setAlpha(0.5);
         },
         {{{50, 50}, Color::withRGBA(0.5, 0.5, 1)}}},
        {"border on top of subviews",
         [](View& v) {
             // The border lies within the bounds, so the probes 1 and 1.5 points from an edge hit
             // it although the red subview fills the same square; 10 points in, the subview shows.
             v.layer().setBorderWidth(4);
             v.layer().setBorderColor(Color::green());
             auto fill = View::make<View>(Rect{0, 0, 100, 100});
             fill->setBackgroundColor(Color::red());
             v.addSubview(fill);
         },
         {{{1, 50}, Color::green()}, {{50, 98.5}, Color::green()}, {{10, 50}, Color::red()}}},
        {"hidden subview is not drawn",
         [](View& v) {
             auto fill = View::make<View>(Rect{0, 0, 100, 100});
             fill->setBackgroundColor(Color::red());
             fill->setHidden(true);
             v.addSubview(fill);
         },
         {{{50, 50}, Color::white()}}},
        {"rotation turns the square into a diamond",
         [](View& v) {
             auto sq = View::make<View>(Rect{25, 25, 50, 50});
             sq->setBackgroundColor(Color::black());
             // The square turns about its centre (50, 50). Its half diagonal is 25 x 1.414 = 35.4,
             // so the upper tip reaches y = 14.6: the probe at 18 is inside and the one at 12
             // outside. The old corner near (27, 27) is now bare.
             sq->setTransform(AffineTransform::makeRotation(M_PI / 4));
             v.addSubview(sq);
         },
         {{{27, 27}, Color::white()},
          {{50, 50}, Color::black()},
          {{50, 18}, Color::black()},
          {{50, 12}, Color::white()}}},
        {"shape layer with even-odd fill leaves the hole",
         [](View& v) {
             auto shape = ShapeLayer::make();
             shape->path = Path::rect({0, 0, 100, 100});
             shape->path.append(Path::ovalIn({20, 20, 60, 60}));
             // The middle lies in both the rectangle and the oval, an even count, and stays empty;
             // the corner lies in the rectangle only and is filled.
             shape->path.fillRule = FillRule::EvenOdd;
             shape->setFillColor(Color::red());
             v.layer().addSublayer(shape);
         },
         {{{5, 5}, Color::red()}, {{50, 50}, Color::white()}}},
        {"image view draws a missing named image as a grey placeholder",
         [](View& v) {
             auto iv = View::make<ImageView>(Rect{10, 10, 80, 80});
             iv->setImage(Image::named("no-such-artwork"));
             v.addSubview(iv);
         },
         {{{50, 50}, Color::withWhite(0.86)}, {{5, 5}, Color::white()}}},
    };
    for (auto& c : cases) {
        auto container = View::make<View>(Rect{100, 100, 100, 100});
        window->addSubview(container);
        c.build(*container);
        auto shot = screen();
        for (const auto& [p, expected] : c.probes) {
            // The container starts at (100, 100), so its point (2, 2) is pixel (204, 204).
            // Negative probes reach outside the container.
            Color got = shot->pixel(static_cast<int>((100 + p.x) * 2), static_cast<int>((100 + p.y) * 2));
            EXPECT_TRUE(near(got, expected, 0.05))
                << c.name << " at " << p.x << "," << p.y << " " << quv::test::describe(got);
        }
        container->removeFromSuperview();
    }
}

TEST_F(Render, LabelSizedToFitItsChineseTextIsDrawnWhole) {
    struct Case {
        std::string text;
        Font font;
        int lines;
        double width;  // limit for multi-line labels
    } cases[] = {{"家校通讯：家长会 jg录", Font::system(17), 1, 0},
                 {"今天下午三点开家长会（请准时）", Font::boldSystem(13), 1, 0},
                 {"家校通讯：今天下午三点开家长会，请准时参加 jg录", Font::system(15), 0, 150}};
    for (const auto& c : cases) {
        const std::string& text = c.text;
        auto fitted = View::make<Label>(Rect{20, 100, c.width, 0});
        fitted->setText(text);
        fitted->setFont(c.font);
        fitted->setNumberOfLines(c.lines);
        fitted->setFrame({20, 100, c.width, 0});
        // A limit of 0 leaves that direction free: one-line cases have no limit at all, while the
        // last case is held to 150 points wide and may grow in height.
        Size s = fitted->sizeThatFits({c.width, 0});
        // A single line takes the measured width. Wrapped text keeps the width it was measured
        // for, as another width could break the lines elsewhere and make the height wrong.
        fitted->setFrame({20, 100, c.lines == 1 ? s.width : c.width, s.height});
        window->addSubview(fitted);
        auto shot = screen();
        // Taken out before the second picture so that the two labels are never drawn over each
        // other. Its frame is still read below.
        fitted->removeFromSuperview();

        // The same text where it has all the room it wants.
        auto roomy = View::make<Label>(Rect{20, 100, fitted->frame().width() + 200, fitted->frame().height() + 200});
        roomy->setText(text);
        roomy->setFont(c.font);
        roomy->setNumberOfLines(c.lines);
        // This replaces the frame given at creation. Only a single line gets 200 points of extra
        // width; wrapped text must keep its 150 to break at the same places, and both kinds keep
        // the measured height so that the text sits at the same y.
        roomy->setFrame({20, 100, c.lines == 1 ? fitted->frame().width() + 200 : c.width, s.height});
        window->addSubview(roomy);
        auto reference = screen();
        roomy->removeFromSuperview();

        Rect f = fitted->frame();
        // The area searched is wider than the label, by 20 points on the left, top and bottom and
        // 200 on the right, so ink outside the label is found as well. With x = 20 it starts at
        // pixel 0.
        int x0 = static_cast<int>(f.x() * 2) - 40, y0 = static_cast<int>(f.y() * 2) - 40;
        int x1 = static_cast<int>(f.maxX() * 2) + 400, y1 = static_cast<int>(f.maxY() * 2) + 40;
        Ink drawn = inkIn(*shot, x0, y0, x1, y1);
        Ink whole = inkIn(*reference, x0, y0, x1, y1);
        // Two empty pictures would have equal edges and counts, so the comparisons below would
        // pass without any text.
        ASSERT_GT(whole.count, 0);
        // Every edge of the ink is where the unconstrained text puts it...
        EXPECT_EQ(drawn.minX, whole.minX) << c.font.pointSize;
        EXPECT_EQ(drawn.maxX, whole.maxX) << c.font.pointSize;
        EXPECT_EQ(drawn.minY, whole.minY) << c.font.pointSize;
        EXPECT_EQ(drawn.maxY, whole.maxY) << c.font.pointSize;
        EXPECT_EQ(drawn.count, whole.count) << c.font.pointSize;
        // ...inside the label, whose size is tight around it.
        EXPECT_LE(drawn.maxX, static_cast<int>(f.maxX() * 2));
        EXPECT_LE(drawn.maxY, static_cast<int>(f.maxY() * 2));
        if (c.lines == 1) {
            // The last dark pixel must lie within one font size of the right edge, so a label
            // measured much too wide fails too.
            EXPECT_GE(drawn.maxX, static_cast<int>((f.maxX() - c.font.pointSize) * 2));
        }
    }
}

TEST_F(Render, NarrowSingleLineLabelEndsInAnEllipsisInsideItsBounds) {
    auto label = View::make<Label>(Rect{20, 100, 80, 30});
    label->setText("这是一段放不下的很长很长的文字");
    window->addSubview(label);
    auto shot = screen();
    // The rows run from 10 points above the label to 10 below, across the full width of the
    // screen, so text running out at either side would be seen.
    Ink ink = inkIn(*shot, 0, 180, 640, 280);
    ASSERT_GT(ink.count, 0);
    EXPECT_GE(ink.minX, 40);
    EXPECT_LT(ink.maxX, 200);  // nothing past the right edge (x = 100 points)
}

TEST_F(Render, SnapshotDrawsOneViewInItsOwnBounds) {
    auto v = View::make<View>(Rect{200, 300, 40, 20});
    v->setBackgroundColor(Color::red());
    auto dot = View::make<View>(Rect{30, 10, 10, 10});
    dot->setBackgroundColor(Color::blue());
    v->addSubview(dot);
    v->setTransform(AffineTransform::makeRotation(1));  // a snapshot is upright
    window->addSubview(v);
    // Two pixels to a point turn 40 x 20 points into 80 x 40 pixels. Pixel (75, 35) is the point
    // (37.5, 17.5), inside the blue dot; neither the view's place in the window nor its rotation
    // shifts it.
    auto snap = render::snapshot(*v, 2);
    EXPECT_EQ(snap->pixelSize(), (Size{80, 40}));
    EXPECT_EQ(snap->size(), (Size{40, 20}));
    EXPECT_TRUE(near(snap->pixel(5, 5), Color::red()));
    EXPECT_TRUE(near(snap->pixel(75, 35), Color::blue()));
}

// What cannot show is not drawn: a box wholly outside the clip (a row
// scrolled away, a parked view) and a box under an opaque sublayer that
// covers it. Everything that may show, even in part, is drawn, and the
// screen looks the same either way.
TEST_F(Render, OnlyWhatCanShowIsDrawn) {
    struct Case {
        const char* name;
        // Builds the scene in a 100 x 100 container at (100, 100) and returns the probe.
        std::function<std::shared_ptr<RenderProbeView>(View&)> build;
        // Whether the probe's drawRect has to run at all. The pixels cannot tell this alone, as a
        // view drawn needlessly under a cover leaves the same picture.
        bool drawn;
        std::vector<std::pair<Point, Color>> probes;  // points in the container
    } cases[] = {
        {.name = "a row scrolled far away in a clipping scroll view",
         .build =
             [](View& box) {
                 auto scroll = View::make<ScrollView>(Rect{0, 0, 100, 100});
                 scroll->setContentSize({100, 5000});
                 auto row = View::make<RenderProbeView>(Rect{0, 4000, 100, 40});
                 scroll->addSubview(row);
                 box.addSubview(scroll);
                 return row;
             },
         .drawn = false,
         .probes = {{{50, 20}, Color::white()}}},
        {.name = "a row reaching into the visible part by one point",
         .build =
             [](View& box) {
                 auto scroll = View::make<ScrollView>(Rect{0, 0, 100, 100});
                 scroll->setContentSize({100, 5000});
                 // The visible part is 1000 to 1100 and the row spans 961 to 1001, so exactly one
                 // point of it shows at the top. The probe at y = 0.5 falls within that point.
                 scroll->setContentOffset({0, 1000});
                 auto row = View::make<RenderProbeView>(Rect{0, 961, 100, 40});
                 scroll->addSubview(row);
                 box.addSubview(scroll);
                 return row;
             },
         .drawn = true,
         .probes = {{{50, 0.5}, Color::red()}, {{50, 20}, Color::white()}}},
        {.name = "a parked view outside whose child shows (no clip)",
         .build =
             [](View& box) {
                 auto parked = View::make<RenderProbeView>(Rect{-300, 0, 40, 40});
                 // The child's x of 310 is counted from the parent at -300, so it lands at 10 in
                 // the box. Skipping the parent's own drawing must not skip its children.
                 auto child = View::make<View>(Rect{310, 10, 20, 20});
                 child->setBackgroundColor(Color::blue());
                 parked->addSubview(child);
                 box.addSubview(parked);
                 return parked;
             },
         .drawn = false,
         .probes = {{{20, 20}, Color::blue()}}},
        // Still asked to draw (what it draws is cut to its box, as ever).
        {.name = "a view of no height inside the visible part",
         .build =
             [](View& box) {
                 auto line = View::make<RenderProbeView>(Rect{0, 50, 100, 0});
                 box.addSubview(line);
                 return line;
             },
         .drawn = true,
         .probes = {}},
        {.name = "a view under an opaque child covering it",
         .build =
             [](View& box) {
                 auto under = View::make<RenderProbeView>(Rect{0, 0, 100, 100});
                 // Reaches 5 points past the view on each side, so no edge of the view is left
                 // open.
                 auto cover = View::make<View>(Rect{-5, -5, 110, 110});
                 cover->setBackgroundColor(Color::green());
                 under->addSubview(cover);
                 box.addSubview(under);
                 return under;
             },
         .drawn = false,
         .probes = {{{50, 50}, Color::green()}}},
        {.name = "a view under a half-transparent child",
         .build =
             [](View& box) {
                 auto under = View::make<RenderProbeView>(Rect{0, 0, 100, 100});
                 under->paint = Color::black();
                 auto cover = View::make<View>(Rect{0, 0, 100, 100});
                 // Half white over the black probe gives a grey of 0.5, which comes out only if
                 // the probe was drawn first.
                 cover->setBackgroundColor(Color::white().withAlpha(0.5));
                 under->addSubview(cover);
                 box.addSubview(under);
                 return under;
             },
         .drawn = true,
         .probes = {{{50, 50}, Color::withWhite(0.5)}}},
        {.name = "a view under a child with round corners",
         .build =
             [](View& box) {
                 auto under = View::make<RenderProbeView>(Rect{0, 0, 100, 100});
                 auto cover = View::make<View>(Rect{0, 0, 100, 100});
                 cover->setBackgroundColor(Color::green());
                 // The cover has the same frame and an opaque colour, but its rounded corners
                 // leave places such as (1, 1) open, so the frame alone does not prove that the
                 // view is covered.
                 cover->layer().setCornerRadius(30);
                 under->addSubview(cover);
                 box.addSubview(under);
                 return under;
             },
         .drawn = true,
         .probes = {{{1, 1}, Color::red()}, {{50, 50}, Color::green()}}},
        {.name = "a view under a child that leaves a strip open",
         .build =
             [](View& box) {
                 auto under = View::make<RenderProbeView>(Rect{0, 0, 100, 100});
                 // Leaves the strip from y = 90 to 100 open, where the probe at 95 must find red.
                 auto cover = View::make<View>(Rect{0, 0, 100, 90});
                 cover->setBackgroundColor(Color::green());
                 under->addSubview(cover);
                 box.addSubview(under);
                 return under;
             },
         .drawn = true,
         .probes = {{{50, 95}, Color::red()}, {{50, 50}, Color::green()}}},
        {.name = "a view under a hidden or faded child",
         .build =
             [](View& box) {
                 auto under = View::make<RenderProbeView>(Rect{0, 0, 100, 100});
                 auto hidden = View::make<View>(Rect{0, 0, 100, 100});
                 hidden->setBackgroundColor(Color::green());
                 hidden->setHidden(true);
                 auto faded = View::make<View>(Rect{0, 0, 100, 100});
                 faded->setBackgroundColor(Color::green());
                 // Neither a hidden child nor one with alpha 0 covers anything, even with an
                 // opaque background and the full frame.
                 faded->setAlpha(0);
                 under->addSubview(hidden);
                 under->addSubview(faded);
                 box.addSubview(under);
                 return under;
             },
         .drawn = true,
         .probes = {{{50, 50}, Color::red()}}},
        {.name = "a view under a turned child",
         .build =
             [](View& box) {
                 auto under = View::make<RenderProbeView>(Rect{0, 0, 100, 100});
                 auto cover = View::make<View>(Rect{0, 0, 100, 100});
                 cover->setBackgroundColor(Color::green());
                 // Turning by 0.3 radians about the centre moves the corners away. Seen along the
                 // cover's own axes, (1, 1) is about 61 points from the centre, past its half
                 // width of 50, so the probe shows there.
                 cover->setTransform(AffineTransform::makeRotation(0.3));
                 under->addSubview(cover);
                 box.addSubview(under);
                 return under;
             },
         .drawn = true,
         .probes = {{{1, 1}, Color::red()}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto box = View::make<View>(Rect{100, 100, 100, 100});
        // This clip makes a view placed outside the box count as one that cannot show, even
        // without a scroll view.
        box->setClipsToBounds(true);
        window->addSubview(box);
        auto probe = c.build(*box);
        auto shot = screen();
        // Read after the screenshot, since that is when drawing happens. Only zero or more than
        // zero matters, not how many times the view was drawn.
        EXPECT_EQ(probe->draws > 0, c.drawn) << probe->draws;
        for (const auto& [at, expected] : c.probes) {
            Color seen = shot->pixel(static_cast<int>((100 + at.x) * 2), static_cast<int>((100 + at.y) * 2));
            EXPECT_TRUE(near(seen, expected, 0.06)) << at.x << "," << at.y << " " << quv::test::describe(seen);
        }
        box->removeFromSuperview();
    }
}
