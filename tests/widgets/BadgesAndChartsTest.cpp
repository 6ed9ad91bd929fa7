/*
 * Checks small drawn widgets: two kinds of badge, a pie chart and a progress bar. Plain tests read
 * frames, corner radii and texts straight from the objects. The tests on the window fixture add
 * the widget to the window, call shoot, and then probe single points with at and whole areas with
 * ink. Those probes use window coordinates, so the widget's origin is added to each offset inside
 * it. For the pie chart, shoot must come before the slices' angles are read, as drawing fills them
 * in.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "helpers/TzImageHelper.h"
#include "helpers/UIImageCategory.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "tests/widgets/WidgetFixture.h"
#include "views/badges/JFBadgeView.h"
#include "views/badges/NumberCircle.h"
#include "views/charts/PieChartView.h"
#include "views/charts/ZDProgressView.h"

using platform::ui::Color;
using platform::ui::Point;
using platform::ui::Rect;
using platform::ui::Size;
using platform::ui::View;
using quv::test::near;

namespace {

class BadgesAndCharts : public quv::test::WidgetTest {};

// ---- Badge view ----

TEST(BadgeView, DotForNoTextAndAPillThatGrowsWithIt) {
    quv::JFBadgeView badge({10, 10, 3, 3});
    EXPECT_EQ(badge.backgroundColor(), Color::red());
    EXPECT_EQ(badge.label()->font(), platform::ui::Font::boldSystem(12));
    badge.setBadgeString("");
    // An empty text gives a dot of 8 by 8. The origin stays, while the size passed to the
    // constructor is given up.
    EXPECT_EQ(badge.frame(), (Rect{10, 10, 8, 8}));
    EXPECT_EQ(badge.layer().cornerRadius(), 4);
    EXPECT_TRUE(badge.clipsToBounds());
    EXPECT_EQ(badge.label()->text(), "");

    badge.setBadgeString("5");
    const Size one = badge.frame().size;
    // One digit comes out 17 wide and at least 18 high, so the smaller side is the width and the
    // corner radius is 8.5.
    EXPECT_EQ(one.width, 17);
    const double labelHeight = badge.label()->frame().height();
    EXPECT_EQ(one.height, std::max(18.0, labelHeight + 2));  // the bubble picture is 18 high
    EXPECT_EQ(badge.layer().cornerRadius(), std::min(one.width, one.height) / 2);
    // Centred, one point above the middle.
    EXPECT_DOUBLE_EQ(badge.label()->frame().x(), one.width / 2 - badge.label()->frame().width() / 2);
    EXPECT_DOUBLE_EQ(badge.label()->frame().y(), one.height / 2 - labelHeight / 2 - 1);

    badge.setBadgeString("12345");
    const Size wide = badge.frame().size;
    // A longer text sets the width itself: the label plus 5. Once the width exceeds the height,
    // half the height is the radius that rounds the ends.
    EXPECT_DOUBLE_EQ(wide.width, badge.label()->frame().width() + 5);
    EXPECT_GT(wide.width, 17);
    EXPECT_EQ(badge.layer().cornerRadius(), wide.height / 2);  // a pill

    // The text it already shows changes nothing, not even a moved frame.
    badge.setFrame({0, 0, 50, 50});
    badge.setBadgeString("12345");
    EXPECT_EQ(badge.frame(), (Rect{0, 0, 50, 50}));
    // No text differs from the "12345" shown, so this call is not skipped and brings back the dot,
    // undoing the 50 by 50 frame.
    badge.setBadgeString(std::nullopt);
    EXPECT_EQ(badge.frame().size, (Size{8, 8}));
}

// ---- Number badge ----

TEST(NumberBadge, TextSizeAndHiding) {
    struct Case {
        int64_t number;
        const char* text;
        bool hides;
    } cases[] = {{.number = 5, .text = "5", .hides = false},      {.number = 42, .text = "42", .hides = false},
                 {.number = 99, .text = "99", .hides = false},    {.number = 100, .text = "99+", .hides = false},
                 {.number = 5000, .text = "99+", .hides = false}, {.number = 0, .text = "0", .hides = true},
                 {.number = -3, .text = "0", .hides = true}};
    for (const auto& c : cases) {
        quv::NumberCircle badge({4, 6, 22, 22});
        // The badge keeps the origin but not the size: 22 by 22 becomes 24 by 24.
        EXPECT_EQ(badge.frame(), (Rect{4, 6, 24, 24}));
        // Setting a number can hide the badge but does not show it, so the test makes it visible
        // first. Otherwise the cases that expect a visible badge would depend on its initial
        // state.
        badge.setHidden(false);
        badge.setNumber(c.number);
        // 99 is the last number written out and 100 the first to become "99+". Zero and below give
        // "0" and hide the badge.
        EXPECT_EQ(quv::NumberCircle::textFor(c.number), c.text);
        EXPECT_EQ(badge.isHidden(), c.hides) << c.number;
        // It never shows itself again.
        badge.setNumber(7);
        EXPECT_EQ(badge.isHidden(), c.hides) << c.number;
    }
}

TEST_F(BadgesAndCharts, NumberBadgesOf5And42And100) {
    const std::pair<int64_t, double> badges[] = {{5, 20}, {42, 60}, {100, 100}};
    for (auto [number, x] : badges) {
        // The 10 by 10 passed here has no effect on the drawing: the offsets below assume a badge
        // of 24 by 24, with its middle at 12, 12.
        auto badge = View::make<quv::NumberCircle>(Rect{x, 20, 10, 10});
        badge->setHidden(false);
        badge->setNumber(number);
        window->addSubview(badge);
    }
    auto shot = shoot("number-badges");
    const Color red = Color::red();
    // 5: a circle of 18 at (3, 3): red inside, nothing at its sides.
    EXPECT_TRUE(near(at(*shot, 20 + 12, 20 + 4), red));
    EXPECT_TRUE(near(at(*shot, 20 + 1.5, 20 + 12), Color::white()));
    EXPECT_TRUE(near(at(*shot, 20 + 22.5, 20 + 12), Color::white()));
    // 42: a pill from x 1 to 23.
    EXPECT_TRUE(near(at(*shot, 60 + 2, 20 + 12), red));
    EXPECT_TRUE(near(at(*shot, 60 + 22, 20 + 12), red));
    EXPECT_TRUE(near(at(*shot, 60 + 0.5, 20 + 12), Color::white()));
    // 100: a pill over the whole width.
    EXPECT_TRUE(near(at(*shot, 100 + 0.5, 20 + 12), red, 0.2));
    EXPECT_TRUE(near(at(*shot, 100 + 23.5, 20 + 12), red, 0.2));
    // Each shows white text on red.
    for (auto [number, x] : badges) {
        // This square is the area of the small circle, 3 points in from the badge's edge on all
        // sides, so the three counts compare equal areas.
        EXPECT_GT(ink(*shot, {x + 3, 23, 18, 18}, Color::white(), 0.1), 8) << number;
    }
    // The wider text is "99+", shrunk to the width: more white than "42".
    EXPECT_GT(ink(*shot, {103, 23, 18, 18}, Color::white(), 0.1), ink(*shot, {63, 23, 18, 18}, Color::white(), 0.1));
}

// ---- Pie chart ----

TEST(PieChartGeometry, DiameterMarginsAndRadii) {
    struct Case {
        Size size;
        // The diameter asked for, where 0 means automatic: the shorter side less 30, so 300 by 200
        // gives 170.
        long diameter;
        // The diameter in use, from which the other numbers follow. For 170 the margins are (300 -
        // 170) / 2 = 65 and (200 - 170) / 2 = 15, the radius is 170 / 2 - 5 = 80 and the hole 170
        // / 3 = 56. The divisions drop fractions: a side of 101 gives 71, a radius of 35 - 5 = 30,
        // a hole of 23 and a centre at 15 + 35 = 50, not 50.5.
        long d;
        double mx, my, radius, hole;
        Point centre;
    } cases[] = {
        {.size = {300, 200},
         .diameter = 0,
         .d = 170,
         .mx = 65,
         .my = 15,
         .radius = 80,
         .hole = 56,
         .centre = {150, 100}},
        {.size = {300, 200},
         .diameter = 100,
         .d = 100,
         .mx = 100,
         .my = 50,
         .radius = 45,
         .hole = 33,
         .centre = {150, 100}},
        {.size = {101, 101}, .diameter = 0, .d = 71, .mx = 15, .my = 15, .radius = 30, .hole = 23, .centre = {50, 50}},
    };
    for (const auto& c : cases) {
        quv::PieChartView chart({{0, 0}, c.size});
        chart.diameter = c.diameter;
        const auto g = chart.geometry();
        EXPECT_EQ(g.diameter, c.d);
        EXPECT_EQ(g.marginX, c.mx);
        EXPECT_EQ(g.marginY, c.my);
        EXPECT_EQ(g.radius, c.radius);
        EXPECT_EQ(g.hole, c.hole);
        EXPECT_EQ(g.centre, c.centre);
    }
    EXPECT_EQ(quv::PieChartView::decimalwithFormat("0", 10.0f), "10");
    // Halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4, and with one decimal 1.25
    // becomes 1.2.
    EXPECT_EQ(quv::PieChartView::decimalwithFormat("0", 2.5f), "2");
    EXPECT_EQ(quv::PieChartView::decimalwithFormat("0", 3.5f), "4");
    EXPECT_EQ(quv::PieChartView::decimalwithFormat("0.0", 1.25f), "1.2");
    EXPECT_EQ(quv::PieComponent("读", 0.5f).description(), "title: 读\nvalue: 0.500000\n");
}

TEST_F(BadgesAndCharts, QuarterAndThreeQuartersWithTheirLabels) {
    auto chart = View::make<quv::PieChartView>(Rect{10, 50, 300, 200});
    // The last argument is the number of people the share is taken of: 0.25 x 40 gives the 10 in
    // the percentage line below, and 0.75 x 40 the 30.
    auto read = std::make_shared<quv::PieComponent>("已读", 0.25f, 40);
    read->colour = Color::blue();
    auto unread = std::make_shared<quv::PieComponent>("未读", 0.75f, 40);
    unread->colour = Color::orange();
    chart->components = {read, unread};
    window->addSubview(chart);
    auto shot = shoot("pie-chart");
    // It was left at 0 and now holds the automatic value, so drawing writes the result back to the
    // chart.
    EXPECT_EQ(chart->diameter, 170);
    // Angles run clockwise from the top, and a slice starts where the one before it ended: 0 to
    // 90, then 90 to 360.
    EXPECT_FLOAT_EQ(read->startDeg, 0);
    EXPECT_FLOAT_EQ(read->endDeg, 90);
    EXPECT_FLOAT_EQ(unread->startDeg, 90);
    EXPECT_FLOAT_EQ(unread->endDeg, 360);
    EXPECT_EQ(chart->percentageLine(*read, 1), "10人占比25%");
    EXPECT_EQ(chart->percentageLine(*unread, 1), "30人占比75%");

    // From 12 to 3 o'clock blue, the rest orange, the hole in between.
    const Point c{10 + 150, 50 + 100};
    // Turns a clock-like angle into a point in the picture. As y grows downwards, angle 0 of cos
    // and sin points to 3 o'clock, so 90 is taken off: 90 degrees from the top gives a = 0, a
    // point straight to the right. A distance of 70 lies between the hole (56) and the rim (80).
    auto along = [&](double degreesFromTop, double distance) {
        const double a = (degreesFromTop - 90) * M_PI / 180;
        return at(*shot, c.x + distance * std::cos(a), c.y + distance * std::sin(a));
    };
    EXPECT_TRUE(near(along(45, 70), Color::blue()));
    EXPECT_TRUE(near(along(135, 70), Color::orange()));
    EXPECT_TRUE(near(along(270, 70), Color::orange()));
    // 350 and 10 degrees lie on both sides of the top, where the last slice meets the first.
    EXPECT_TRUE(near(along(350, 70), Color::orange()));
    EXPECT_TRUE(near(along(10, 70), Color::blue()));
    EXPECT_TRUE(near(along(200, 30), Color::withWhite(0.946)));  // the hole
    // The centre label in grey.
    EXPECT_GT(ink(*shot, {c.x - 30, c.y - 30, 60, 60}, Color::gray(), 0.15), 20);
    // The quarter is labelled on the right (x from 245), in its colour; the
    // three quarters on the left (up to x 60).
    EXPECT_GT(ink(*shot, {10 + 245, 50 + 10, 55, 20}, Color::blue(), 0.2), 10);
    // Neither column may hold the other slice's colour, which would mean that labels had changed
    // sides.
    EXPECT_EQ(ink(*shot, {10 + 245, 50, 55, 200}, Color::orange(), 0.2), 0);
    EXPECT_GT(ink(*shot, {10 + 5, 50 + 10, 55, 20}, Color::orange(), 0.2), 10);
    EXPECT_EQ(ink(*shot, {10, 50, 60, 200}, Color::blue(), 0.2), 0);
}

TEST_F(BadgesAndCharts, PointersFromLabelsToSlicesOnlyWhenAsked) {
    for (bool arrows : {false, true}) {
        auto chart = View::make<quv::PieChartView>(Rect{10, 50, 300, 200});
        auto read = std::make_shared<quv::PieComponent>("已读", 0.25f, 40);
        read->colour = Color::blue();
        auto unread = std::make_shared<quv::PieComponent>("未读", 0.75f, 40);
        unread->colour = Color::orange();
        chart->components = {read, unread};
        chart->showArrow = arrows;
        window->addSubview(chart);
        auto shot = shoot(arrows ? "pie-chart-arrows" : "pie-chart-plain");
        // Between the right-hand label and the chart, above the wedge: the
        // quarter's pointer runs there at the height of its title.
        const int pointer = ink(*shot, {10 + 200, 50 + 12, 40, 16}, Color::blue(), 0.2);
        EXPECT_EQ(pointer > 0, arrows);
        // The next chart gets the same frame, so the old one has to leave the window or it would
        // be in the next picture too.
        chart->removeFromSuperview();
    }
}

TEST_F(BadgesAndCharts, NoWedgesWithoutASumOrWithoutRoom) {
    struct Case {
        const char* what;
        // With the automatic diameter a side of 40 leaves 10, whose radius is 10 / 2 - 5 = 0, and
        // a side of 20 would leave -10.
        Size size;
        std::vector<float> values;
    } cases[] = {
        {.what = "values sum to 0", .size = {300, 200}, .values = {0, 0}},
        {.what = "no room for a radius", .size = {40, 40}, .values = {0.5f, 0.5f}},
        {.what = "smaller than the margins", .size = {20, 20}, .values = {0.5f, 0.5f}},
    };
    for (const auto& c : cases) {
        auto chart = View::make<quv::PieChartView>(Rect{{0, 100}, c.size});
        for (float v : c.values) {
            auto slice = std::make_shared<quv::PieComponent>("x", v, 10);
            slice->colour = Color::green();
            chart->components.push_back(slice);
        }
        window->addSubview(chart);
        auto shot = shoot("pie-chart-empty");
        EXPECT_EQ(ink(*shot, {{0, 100}, c.size}, Color::green(), 0.2), 0) << c.what;
        for (const auto& slice : chart->components) {
            // The angles keep their initial 0, so a sum of 0 leaves no undefined number behind.
            EXPECT_EQ(slice->startDeg, 0) << c.what;
            EXPECT_EQ(slice->endDeg, 0) << c.what;
        }
        chart->removeFromSuperview();
    }
}

// ---- Progress bar ----

struct FillLog : quv::ZDProgressViewDelegate {
    // The fill's frames in the order the bar reported them.
    std::vector<Rect> frames;
    void getProgressFrame(const Rect& frame) override { frames.push_back(frame); }
};

TEST(ProgressBar, FillFollowsTheProgressAndTheFrame) {
    auto bar = View::make<quv::ZDProgressView>(Rect{0, 0, 200, 20});
    auto log = std::make_shared<FillLog>();
    bar->delegate = log;
    EXPECT_EQ(bar->layer().cornerRadius(), 10);
    EXPECT_EQ(bar->layer().borderWidth(), 1);
    // Before a progress is set the fill covers the whole bar.
    EXPECT_EQ(bar->oneView()->frame(), (Rect{0, 0, 200, 20}));
    for (double p : {0.5, 0.0, 1.0}) bar->setProgress(p);
    // The fill is the progress times the width of 200, and both ends are allowed: 0 gives a width
    // of 0 and 1 the full 200. The delegate hears of each of the three calls once.
    EXPECT_EQ(log->frames, (std::vector<Rect>{{0, 0, 100, 20}, {0, 0, 0, 20}, {0, 0, 200, 20}}));
    bar->setProgress(0.25);
    // At 0.25 the fill was 50 wide. A new frame does not keep that share: it stretches the fill
    // over the full 100, so a caller who resizes the bar must set the progress again.
    bar->setFrame({0, 0, 100, 30});
    EXPECT_EQ(bar->oneView()->frame(), (Rect{0, 0, 100, 30}));  // full until the progress is set again
    EXPECT_EQ(bar->oneLabel()->frame(), (Rect{0, 0, 100, 30}));
    EXPECT_EQ(bar->layer().cornerRadius(), 15);

    // The second argument turns off the rounding of the bar and its fill; the label still has its
    // own radius of 5.
    quv::ZDProgressView square({0, 0, 200, 20}, false);
    EXPECT_EQ(square.layer().cornerRadius(), 0);
    EXPECT_EQ(square.oneView()->layer().cornerRadius(), 0);
    EXPECT_EQ(square.oneLabel()->layer().cornerRadius(), 5);

    // One-colour pictures: one point, as the category makes them.
    auto half = quv::TzImageHelper::imageWithColor(Color::withRGBA(0, 0, 1, 0.5));
    ASSERT_NE(half, nullptr);
    EXPECT_EQ(half->size(), (Size{1, 1}));
    EXPECT_TRUE(near(half->pixel(0, 0), Color::withRGBA(0, 0, 1, 0.5), 0.01));
    EXPECT_TRUE(near(quv::UIImageCategory::imageWithColor(Color::withRGBA(0, 0, 1, 0.5))->pixel(0, 0),
                     half->pixel(0, 0), 0.001));
}

TEST_F(BadgesAndCharts, ProgressTextChangesColourAtTheFillsEdge) {
    auto bar = View::make<quv::ZDProgressView>(Rect{60, 100, 200, 30});
    bar->setText("████████");
    bar->setTextFont(platform::ui::Font::system(20));
    bar->setTextColor(Color::white());
    bar->setProgressColor(Color::blue());
    bar->setBackGroundColor(Color::yellow());
    bar->setBorderColor(Color::blue());
    bar->setProgress(0.5);
    window->addSubview(bar);
    auto shot = shoot("progress-bar");
    const double edge = 160;  // 60 + 200 x 0.5
    // Both areas stop one point short of the edge, so a pixel blended at the boundary is not
    // counted, and both stay 40 points away from the bar's ends at 60 and 260.
    const Rect left{100, 105, edge - 100 - 1, 20}, right{edge + 1, 105, 220 - edge - 1, 20};
    // Left of the edge: white text on blue, never the track.
    EXPECT_GT(ink(*shot, left, Color::white(), 0.1), 100);
    // The fill has to cover the track completely, between the characters too.
    EXPECT_EQ(ink(*shot, left, Color::yellow(), 0.1), 0);
    // Right of it: blue text on the yellow track, never white.
    EXPECT_GT(ink(*shot, right, Color::blue(), 0.1), 100);
    EXPECT_GT(ink(*shot, right, Color::yellow(), 0.1), 20);
    EXPECT_EQ(ink(*shot, right, Color::white(), 0.1), 0);
    // Right at the edge the colours switch within a pixel.
    EXPECT_TRUE(near(at(*shot, edge - 0.5, 115), Color::white()) || near(at(*shot, edge - 0.5, 115), Color::blue()));
    EXPECT_TRUE(near(at(*shot, edge + 0.5, 115), Color::blue()) || near(at(*shot, edge + 0.5, 115), Color::yellow()));
}

}  // namespace
