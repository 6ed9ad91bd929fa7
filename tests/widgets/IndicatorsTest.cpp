/*
 * Checks two small views: an indicator with three fading dots, and a strip of index titles that
 * reports the label under the finger. The dot tests build the view directly and read its frames,
 * layer paths and animations, with no window involved. The strip tests put the view on the
 * fixture's window, send touches in window coordinates and compare what the delegate recorded.
 * Expected positions are written out as numbers, so a change to either layout has to be carried
 * over here.
 */
#include <gtest/gtest.h>

#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "tests/widgets/WidgetFixture.h"
#include "views/DotIndicatorView.h"
#include "views/indicators/IndexNavigatorView.h"

using platform::ui::Color;
using platform::ui::Point;
using platform::ui::Rect;
using platform::ui::Size;
using platform::ui::View;
using quv::DotIndicatorView;
using quv::IndexNavigatorView;

namespace {

// Three dots with gaps of 12 are centred across the view: 3 * 10 + 2 * 12 = 54, and (220 - 54) / 2
// = 83. Their centres lie 20 below the middle, 140 / 2 + 20 - 10 / 2 = 85, and the title ends 10
// above them, 45 + 30 = 75. Leaving out the title does not move the dots. Frames are relative to
// the view, so the origin 5, 5 of the last case does not show in them.
TEST(DotIndicator, LaysOutTitleAndDotsAroundTheMiddle) {
    struct Case {
        const char* what;
        Rect frame;
        std::optional<std::string> title;
        Size dot;
        std::optional<Rect> titleFrame;
        double dotsY;
        std::vector<double> dotsX;
    } cases[] = {
        {.what = "prompt box",
         .frame = {0, 0, 220, 140},
         .title = "正在加载...",
         .dot = {10, 10},
         .titleFrame = Rect{10, 45, 200, 30},
         .dotsY = 85,
         .dotsX = {83, 105, 127}},
        {.what = "no title",
         .frame = {0, 0, 220, 140},
         .title = std::nullopt,
         .dot = {10, 10},
         .titleFrame = std::nullopt,
         .dotsY = 85,
         .dotsX = {83, 105, 127}},
        {.what = "wide dots",
         .frame = {5, 5, 300, 100},
         .title = "x",
         .dot = {20, 8},
         .titleFrame = Rect{10, 26, 280, 30},
         .dotsY = 66,
         .dotsX = {108, 140, 172}},
    };
    for (const auto& c : cases) {
        auto view = View::make<DotIndicatorView>(c.frame, c.title, 2, Color::red(), c.dot);
        EXPECT_EQ(view->hasTitleLabel(), c.titleFrame.has_value()) << c.what;
        if (c.titleFrame) {
            EXPECT_EQ(view->titleLabel()->frame(), *c.titleFrame) << c.what;
            EXPECT_EQ(view->titleLabel()->superview(), view.get()) << c.what;
            EXPECT_EQ(view->titleLabel()->text(), *c.title) << c.what;
            EXPECT_EQ(view->titleLabel()->font(), platform::ui::Font::boldSystem(17)) << c.what;
        }
        ASSERT_EQ(view->dots().size(), 3u) << c.what;
        for (size_t i = 0; i < 3; ++i) {
            const auto& dot = view->dots()[i];
            EXPECT_EQ(dot->frame(), (Rect{c.dotsX[i], c.dotsY, c.dot.width, c.dot.height})) << c.what << " dot " << i;
            // The dots start at 0, 0.3 and 0.6; comparing as float absorbs the rounding of the
            // multiplication.
            EXPECT_FLOAT_EQ(static_cast<float>(dot->opacity()), static_cast<float>(i) * 0.3f) << c.what;
            EXPECT_EQ(dot->fillColor, Color::red()) << c.what;
            EXPECT_EQ(dot->superlayer().get(), &view->layer()) << c.what;
        }
    }
}

// Two probe points near the corner tell the shapes apart. In a circle of radius 5 the point 1, 1
// is about 5.66 from the centre, so it lies outside. A slight rounding cuts off 0.3, 0.3 but keeps
// 1, 1, and a square keeps both. Style 7 stands for unknown values, which give the same square as
// 0.
TEST(DotIndicator, StyleChoosesTheDotCorner) {
    struct Case {
        int64_t style;
        bool cornerCut;    // a point 0.3 in from the corner lies outside
        bool roundCorner;  // a point 1 in from the corner lies outside too
    } cases[] = {{.style = 2, .cornerCut = true, .roundCorner = true},
                 {.style = 1, .cornerCut = true, .roundCorner = false},
                 {.style = 0, .cornerCut = false, .roundCorner = false},
                 {.style = 7, .cornerCut = false, .roundCorner = false}};
    for (const auto& c : cases) {
        DotIndicatorView view({0, 0, 220, 140}, std::nullopt, c.style, Color::blue(), {10, 10});
        const auto path = view.createDotPath();
        EXPECT_EQ(path.bounds(), (Rect{0, 0, 10, 10})) << c.style;
        EXPECT_EQ(!path.contains({0.3, 0.3}), c.cornerCut) << c.style;
        EXPECT_EQ(!path.contains({1, 1}), c.roundCorner) << c.style;
        EXPECT_TRUE(path.contains({5, 5})) << c.style;
    }
}

TEST(DotIndicator, FadesTheDotsInTurnAndStopOnlyClearsTheFlag) {
    platform::ScopedVirtualClock clock;
    auto view = View::make<DotIndicatorView>(Rect{0, 0, 220, 140}, "t", 2, Color::white(), Size{10, 10});
    EXPECT_FALSE(view->isAnimating());
    EXPECT_FALSE(view->dots()[0]->hasAnimations());
    view->startAnimating();
    EXPECT_TRUE(view->isAnimating());
    // Holding the first animations keeps them alive, so a replacement cannot reuse the address and
    // the pointer comparisons below stay meaningful.
    std::vector<std::shared_ptr<platform::ui::Animation>> first;
    for (size_t i = 0; i < 3; ++i) {
        auto fade = std::dynamic_pointer_cast<platform::ui::BasicAnimation>(
            view->dots()[i]->animationForKey(DotIndicatorView::kFadeInKey));
        ASSERT_NE(fade, nullptr);
        EXPECT_EQ(fade->keyPath, "opacity");
        EXPECT_FLOAT_EQ(static_cast<float>(std::get<double>(*fade->from)), 0.3f);
        EXPECT_EQ(std::get<double>(*fade->to), 1.0);
        EXPECT_EQ(fade->duration, platform::Duration(900));
        // The delays are 0, 400 and 800 against a duration of 900, so each dot sets off before the
        // previous one has finished its first fade.
        EXPECT_EQ(fade->delay, platform::Duration(400 * static_cast<int64_t>(i)));
        EXPECT_TRUE(fade->autoreverses);
        EXPECT_TRUE(fade->isEndless());
        first.push_back(fade);
    }
    view->startAnimating();  // already running: nothing new
    EXPECT_EQ(view->dots()[2]->animationForKey(DotIndicatorView::kFadeInKey), first[2]);

    view->stopAnimating();
    EXPECT_FALSE(view->isAnimating());
    EXPECT_EQ(view->dots()[1]->animationForKey(DotIndicatorView::kFadeInKey), first[1]);  // still pulsing
    view->startAnimating();
    // Stopping left the old animation on the dot, so starting again must put a new one under the
    // same key.
    EXPECT_NE(view->dots()[1]->animationForKey(DotIndicatorView::kFadeInKey), first[1]);  // replaced
}

// ---- Index strip ----

struct IndexRecorder : quv::IndexNavigatorViewDelegate {
    // Repeats are kept, because one touch reports once per phase.
    std::vector<long> reported;
    void selectedIndex(long index) override { reported.push_back(index); }
};

class IndexStrip : public quv::test::WidgetTest {
protected:
    // The delegate is set before the titles, and the view is on the window so that touches reach
    // it.
    std::shared_ptr<IndexNavigatorView> strip(Rect frame, std::vector<std::string> titles) {
        auto view = View::make<IndexNavigatorView>(frame);
        view->delegate = recorder;
        window->addSubview(view);
        view->setIndexTitleArr(titles);
        return view;
    }
    std::shared_ptr<IndexRecorder> recorder = std::make_shared<IndexRecorder>();
};

// The strip shares its height among the labels, 90 / 3 = 30 each. Touches are in window
// coordinates and the strip starts at y 100, so a tap at y 145 is 45 down the strip, within the
// second label's 30 to 60.
TEST_F(IndexStrip, SortsTheTitlesAndReportsTheIndexUnderTheFinger) {
    auto view = strip({300, 100, 20, 90}, {"C", "A", "B"});
    ASSERT_EQ(view->labels().size(), 3u);
    EXPECT_EQ(view->indexTitleArr(), (std::vector<std::string>{"A", "B", "C"}));
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(view->labels()[i]->text(), view->indexTitleArr()[i]);
        EXPECT_EQ(view->labels()[i]->frame(), (Rect{0, 30.0 * i, 20, 30}));
        EXPECT_EQ(view->labels()[i]->tag(), static_cast<int64_t>(i));
    }
    EXPECT_EQ(view->backgroundView()->frame(), (Rect{0, 0, 20, 90}));
    EXPECT_EQ(view->backgroundView()->backgroundColor(), Color::withWhite(1, 0.4));

    input.tap(Point{310, 145});                                // the second label
    EXPECT_EQ(recorder->reported, (std::vector<long>{1, 1}));  // began and ended
    EXPECT_EQ(view->indexTitleArr()[1], "B");

    // Sliding from A down past the bottom of the strip: every phase reports,
    // and off the labels the index is 0.
    recorder->reported.clear();
    // Less the strip's top at 100, the finger goes through 5, 35 and 75, which are labels 0, 1 and
    // 2. At 160 it is below the 90 high strip, so the last move and the release both report 0.
    input.touchDown(1, {310, 105});
    input.touchMove(1, {310, 135});
    input.touchMove(1, {310, 175});
    input.touchMove(1, {310, 260});
    input.touchUp(1, {310, 260});
    EXPECT_EQ(recorder->reported, (std::vector<long>{0, 1, 2, 0, 0}));
}

TEST_F(IndexStrip, LabelHeightsShareTheStripAndTheMakerGetsTheTitlesAsGiven) {
    std::vector<std::string> alphabet;
    // Built from Z down to A so that the sorting has something to do.
    for (char c = 'Z'; c >= 'A'; --c) alphabet.emplace_back(1, c);
    auto view = strip({300, 0, 20, 300}, alphabet);
    ASSERT_EQ(view->labels().size(), 26u);
    // 300 / 26 is not a whole number, hence the tolerance.
    EXPECT_NEAR(view->labels()[25]->frame().height(), 300.0 / 26, 1e-9);
    EXPECT_NEAR(view->labels()[25]->frame().y(), 25 * 300.0 / 26, 1e-9);
    EXPECT_EQ(view->labels()[0]->text(), "A");

    std::vector<std::string> given;
    // The maker sets each label's frame itself. It must be in place before the titles are
    // assigned, since that is when labels are made, and it is called in the order given, before
    // sorting shows.
    view->titleLabelGenerateBlock = [&](const std::string& title) {
        given.push_back(title);
        auto label = View::make<platform::ui::Label>(Rect{0, 40.0 * given.size(), 20, 40});
        return label;
    };
    view->setIndexTitleArr({"b", "a"});
    EXPECT_EQ(given, (std::vector<std::string>{"b", "a"}));
    ASSERT_EQ(view->labels().size(), 2u);
    EXPECT_EQ(view->labels()[0]->text(), "a");  // the sorted title, on the label made for "b"
    // The 26 labels of the first list are gone, or there would be far more subviews.
    EXPECT_EQ(view->subviews().size(), 3u);     // backdrop and the two new labels
}

TEST_F(IndexStrip, WithoutTitlesNothingIsReported) {
    auto view = strip({300, 0, 20, 300}, {});
    // The tap lies inside the strip's frame, so the silence comes from the lack of labels and not
    // from a miss.
    input.tap(Point{310, 20});
    EXPECT_TRUE(recorder->reported.empty());
}

}  // namespace
