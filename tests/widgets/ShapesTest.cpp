/*
 * Checks the shape views in two ways: by asking them for paths, frames and colours, and by
 * rendering the window and reading single pixels. Pixel positions are in window points and are
 * picked just inside or outside an edge, so each one tells a right shape from a near miss. A
 * picture is a snapshot, so every change to a view needs a new shoot() before its pixels are read.
 * The window's colour differs from the view's own colours where a covered corner must be told from
 * a cut one.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "tests/support/TestImages.h"
#include "tests/widgets/WidgetFixture.h"
#include "views/shapes/ArcRoundView.h"
#include "views/shapes/CellImageView.h"
#include "views/shapes/CornerRadiusView.h"

using platform::ui::AffineTransform;
using platform::ui::Color;
using platform::ui::Rect;
using platform::ui::Size;
using platform::ui::View;
using quv::test::near;

namespace {

class Shapes : public quv::test::WidgetTest {};

// Direction by direction: which side loses its bite and whether the view turns.
TEST(ArcRound, ClipShapesByDirection) {
    // From 0 to 7 the bite lies at direction / 2 * 90 degrees, with whole-number division, and odd
    // values also turn the view: 5 gives 180 and a turn. Outside that range, -1 is a whole circle
    // without a turn although it is odd, and the other values tried give an empty path.
    struct Case {
        int64_t direction;
        bool empty;
        double biteAngle;  // degrees, drawing coordinates (90 is down); NAN: no bite
        bool turned;
    } cases[] = {
        {.direction = -1, .empty = false, .biteAngle = NAN, .turned = false},
        {.direction = 0, .empty = false, .biteAngle = 0, .turned = false},
        {.direction = 1, .empty = false, .biteAngle = 0, .turned = true},
        {.direction = 2, .empty = false, .biteAngle = 90, .turned = false},
        {.direction = 3, .empty = false, .biteAngle = 90, .turned = true},
        {.direction = 4, .empty = false, .biteAngle = 180, .turned = false},
        {.direction = 5, .empty = false, .biteAngle = 180, .turned = true},
        {.direction = 6, .empty = false, .biteAngle = 270, .turned = false},
        {.direction = 7, .empty = false, .biteAngle = 270, .turned = true},
        {.direction = 8, .empty = true, .biteAngle = NAN, .turned = false},
        {.direction = 9, .empty = true, .biteAngle = NAN, .turned = true},  // odd: turned, though empty
        {.direction = -2, .empty = true, .biteAngle = NAN, .turned = false},
    };
    for (const auto& c : cases) {
        // The path never includes the turn, which is a transform on the view; this is why 2 and 3
        // share one bite angle.
        const auto clip = quv::ArcRoundView::clipPath(c.direction, {100, 100});
        EXPECT_EQ(clip.isEmpty(), c.empty) << c.direction;
        quv::ArcRoundView view({0, 0, 100, 100});
        view.setDirection(c.direction);
        EXPECT_EQ(view.transform(),
                  c.turned ? AffineTransform::makeRotation(quv::ArcRoundView::kTurn) : AffineTransform::identity())
            << c.direction;
        if (c.empty) continue;
        EXPECT_TRUE(clip.contains({50, 50})) << c.direction;
        // The point lies about 68 from the centre, beyond the radius of 50.
        EXPECT_FALSE(clip.contains({2, 2})) << c.direction;  // outside the circle
        for (double angle : {0.0, 90.0, 180.0, 270.0}) {
            const double rad = angle * M_PI / 180;
            // NAN equals no angle, so for -1 all four points are expected to lie inside the path.
            const bool inBite = angle == c.biteAngle;
            // 40 from the centre: inside the circle, inside the bite on its side.
            EXPECT_EQ(clip.contains({50 + 40 * std::cos(rad), 50 + 40 * std::sin(rad)}), !inBite)
                << c.direction << " at " << angle;
        }
    }
}

TEST_F(Shapes, ArcViewDrawsTheBottomBiteTurned40Degrees) {
    auto view = View::make<quv::ArcRoundView>(Rect{50, 50, 100, 100});
    view->setImage(quv::test::solidImage({100, 100}, Color::red()));
    view->setDirection(3);
    window->addSubview(view);
    auto shot = shoot("arc-round-3");
    // The centre of the view: 50 + 100 / 2 in each direction.
    const double cx = 100, cy = 100;
    // Reads the colour at an angle and distance from the centre; y grows downwards, so angles run
    // clockwise. It captures `shot` by reference, so after `shot` is assigned a new picture the
    // same lambda reads that one.
    auto along = [&](double degrees, double distance) {
        const double rad = degrees * M_PI / 180;
        return at(*shot, cx + distance * std::cos(rad), cy + distance * std::sin(rad));
    };
    // The bite, down (90) before the turn, now points 130 degrees round.
    EXPECT_TRUE(near(along(130, 42), Color::white())) << quv::test::describe(along(130, 42));
    // White here would mean the bite was cut but the view not turned.
    EXPECT_TRUE(near(along(90, 42), Color::red())) << quv::test::describe(along(90, 42));
    EXPECT_TRUE(near(along(310, 42), Color::red()));
    EXPECT_TRUE(near(along(0, 0), Color::red()));
    EXPECT_TRUE(near(along(225, 60), Color::white()));  // outside the circle

    // Back to direction 0: no turn, the bite on the right.
    view->setDirection(0);
    shot = shoot("arc-round-0");
    EXPECT_TRUE(view->transform().isIdentity());
    EXPECT_TRUE(near(along(0, 42), Color::white()));
    // This point was white under direction 3, so both the old bite and the old turn must be gone.
    EXPECT_TRUE(near(along(130, 42), Color::red()));
    // -1 is a whole circle; 9 shows nothing.
    view->setDirection(-1);
    shot = shoot("arc-round-circle");
    EXPECT_TRUE(near(along(0, 42), Color::red()));
    EXPECT_TRUE(near(along(45, 60), Color::white()));
    view->setDirection(9);
    shot = shoot("arc-round-none");
    EXPECT_TRUE(near(along(0, 0), Color::white()));
}

TEST_F(Shapes, CellImageViewCoversTheCornersAboveThePicture) {
    auto view = View::make<quv::CellImageView>(Rect{20, 20, 60, 60});
    view->setImage(quv::test::solidImage({60, 60}, Color::red()));
    window->setBackgroundColor(Color::blue());
    window->addSubview(view);
    // The default radius is half the side of 60, which leaves a full circle visible.
    EXPECT_EQ(view->maskCornerRadius(), 30);
    auto shot = shoot("cell-image");
    // White against a blue window shows that the corner is painted over with the fill colour, not
    // cut away to let the window through.
    EXPECT_TRUE(near(at(*shot, 21, 21), Color::white()));  // a corner
    EXPECT_TRUE(near(at(*shot, 79, 79), Color::white()));
    EXPECT_TRUE(near(at(*shot, 50, 50), Color::red()));
    EXPECT_TRUE(near(at(*shot, 50, 22), Color::red()));  // top middle lies inside the circle
    EXPECT_TRUE(near(at(*shot, 10, 10), Color::blue()));

    // Another fill colour and a small radius: only the very corners are covered.
    view->setFillColor(Color::green());
    view->setMaskCornerRadius(6);
    EXPECT_EQ(view->sublayer()->cornerRadius(), 6);
    shot = shoot("cell-image-green");
    // The corner's arc is centred at (26, 26). This point is about 7.8 away, outside the radius of
    // 6, while (25, 25) is only 1.4 away and shows the picture.
    EXPECT_TRUE(near(at(*shot, 20.5, 20.5), Color::green()));
    EXPECT_TRUE(near(at(*shot, 25, 25), Color::red()));
    // Changing the colour and radius must reuse the covering layer; a second copy would leave the
    // old, larger cover on top of the picture.
    EXPECT_EQ(std::count(view->layer().sublayers().begin(), view->layer().sublayers().end(), view->sublayer()), 1);
}

TEST_F(Shapes, CornerRadiusViewDrawsARingAroundItsInnerBox) {
    auto box = View::make<quv::CornerRadiusView>(Rect{20, 20, 100, 40});
    box->setViewBorderWidth(2);
    box->setViewborderColor(Color::red());
    box->setBackgroundColor(Color::white());
    box->setViewCornerRadius(4);
    window->setBackgroundColor(Color::blue());
    window->addSubview(box);
    // The border is the gap between the box and its inner view: 2 points on each side turn 100 by
    // 40 into 96 by 36.
    EXPECT_EQ(box->innerView()->frame(), (Rect{2, 2, 96, 36}));
    EXPECT_EQ(box->innerView()->layerViewCornerRadius(), 4);
    EXPECT_EQ(box->innerView()->persistentBackgroundColor(), Color::white());
    // The background colour goes to the inner view and the box itself stays clear; otherwise it
    // would fill the square corners outside the ring.
    EXPECT_EQ(box->backgroundColor(), Color::clear());
    auto shot = shoot("corner-radius");
    // x = 21 lies in the left border, which covers 20 to 22.
    EXPECT_TRUE(near(at(*shot, 21, 40), Color::red()));
    EXPECT_TRUE(near(at(*shot, 70, 21), Color::red()));
    EXPECT_TRUE(near(at(*shot, 70, 40), Color::white()));
    EXPECT_TRUE(near(at(*shot, 20.2, 20.2), Color::blue()));  // the rounded corner

    // The label and the button are made once, the size of the box.
    auto label = box->label();
    EXPECT_EQ(box->label(), label);
    EXPECT_EQ(label->frame(), (Rect{0, 0, 100, 40}));
    // The label exists before the resize and the button is first asked for after it, so both ways
    // of reaching the new size are covered.
    box->setFrame({20, 20, 120, 50});
    box->layoutIfNeeded();
    EXPECT_EQ(box->button()->frame(), (Rect{0, 0, 120, 50}));
    EXPECT_EQ(label->frame(), (Rect{0, 0, 120, 50}));
    EXPECT_EQ(box->innerView()->frame(), (Rect{2, 2, 116, 46}));
}

TEST(CornerRadius, EqualValuesChangeNothing) {
    auto box = View::make<quv::CornerRadiusView>(Rect{0, 0, 50, 50});
    box->setBackgroundColor(Color::green());
    // The colour set here is a marker: if the next setter did any work, it would overwrite the red
    // with green. The box therefore compares with the colour it was last given, not with what the
    // inner view shows.
    box->innerView()->setPersistentBackgroundColor(Color::red());  // changed behind the box's back
    box->setBackgroundColor(Color::green());                       // the box's own colour: nothing
    EXPECT_EQ(box->innerView()->persistentBackgroundColor(), Color::red());
    box->setBackgroundColor(Color::yellow());
    EXPECT_EQ(box->innerView()->persistentBackgroundColor(), Color::yellow());

    // The same trick with an odd frame, which any new layout of the border would replace. It also
    // shows that the border width starts at 0.
    box->innerView()->setFrame({9, 9, 9, 9});
    box->setViewBorderWidth(0);  // unchanged width: the inner frame stays
    EXPECT_EQ(box->innerView()->frame(), (Rect{9, 9, 9, 9}));
    box->setViewBorderWidth(5);
    // A new width does lay out the inner view: 50 - 2 * 5 = 40.
    EXPECT_EQ(box->innerView()->frame(), (Rect{5, 5, 40, 40}));
}

}  // namespace
