/*
 * Builds small view trees by hand and checks how they behave: the order of subviews and their
 * layers, tag lookup, move hooks, geometry, autoresizing, layout passes and keyed slots. The tests
 * are plain TEST cases without a fixture, so each makes its own views. Only the hook test opens a
 * window; the others work on trees that are in none. Probe records hook calls and layout passes,
 * while order and layerOrder turn a tree into lists of raw pointers that can be compared.
 */
#include <gtest/gtest.h>

#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"
#include "tests/platform_ui/UiFixture.h"

using namespace platform::ui;

namespace {

// Records the order of the tree hooks.
class Probe : public View {
public:
    using View::View;
    // The "will" hooks judge by their argument, the "did" hooks by superview() or window(). A
    // "did" entry without "Null" or "No" therefore also proves that the view was already attached
    // when the hook ran.
    std::vector<std::string> log;
    int layouts = 0;
    void willMoveToSuperview(View* s) override { log.push_back(s ? "willMoveTo" : "willMoveToNull"); }
    void didMoveToSuperview() override { log.push_back(superview() ? "didMoveTo" : "didMoveToNull"); }
    void willMoveToWindow(Window* w) override { log.push_back(w ? "willWindow" : "willNoWindow"); }
    void didMoveToWindow() override { log.push_back(window() ? "didWindow" : "didNoWindow"); }
    void layoutSubviews() override { ++layouts; }
};

// The pointers do not own the views, so the caller must keep the views alive while it compares.
std::vector<View*> order(const View& v) {
    std::vector<View*> out;
    for (const auto& s : v.subviews()) out.push_back(s.get());
    return out;
}

// The sublayers that belong to views, in drawing order.
std::vector<View*> layerOrder(const View& v) {
    std::vector<View*> out;
    for (const auto& l : v.layer().sublayers()) {
        // A layer without a view, such as `extra` in the first test, is skipped, so the result can
        // be compared with order().
        if (l->view()) out.push_back(l->view());
    }
    return out;
}

}  // namespace

// The steps run on one tree and build on each other, so moving or dropping one changes what the
// later ones expect. From {c, d, b, a}, "c above b" first takes c out and then puts it after b:
// {d, b, c, a}. The extra layer makes positions among the sublayers differ from positions among
// the subviews.
TEST(ViewTree, SubviewOperationsKeepViewsAndLayersInTheSameOrder) {
    auto root = View::make<View>(Rect{0, 0, 100, 100});
    auto a = View::make<View>(), b = View::make<View>(), c = View::make<View>(), d = View::make<View>();
    auto extra = Layer::make();  // a layer of its own between the views
    struct Step {
        const char* what;
        std::function<void()> run;
        std::vector<View*> expected;
    } steps[] = {
        {"add a, b",
         [&] {
             root->addSubview(a);
             root->addSubview(b);
         },
         {a.get(), b.get()}},
        {"insert c at 1", [&] { root->insertSubview(c, 1); }, {a.get(), c.get(), b.get()}},
        {"own layer on top", [&] { root->layer().addSublayer(extra); }, {a.get(), c.get(), b.get()}},
        {"d below a", [&] { root->insertSubviewBelow(d, a.get()); }, {d.get(), a.get(), c.get(), b.get()}},
        {"a to front", [&] { root->bringSubviewToFront(a.get()); }, {d.get(), c.get(), b.get(), a.get()}},
        {"b to back", [&] { root->sendSubviewToBack(b.get()); }, {b.get(), d.get(), c.get(), a.get()}},
        {"exchange 0 and 2", [&] { root->exchangeSubviews(0, 2); }, {c.get(), d.get(), b.get(), a.get()}},
        {"c above b", [&] { root->insertSubviewAbove(c, b.get()); }, {d.get(), b.get(), c.get(), a.get()}},
        {"remove b", [&] { b->removeFromSuperview(); }, {d.get(), c.get(), a.get()}},
        {"adding d again moves it to the top", [&] { root->addSubview(d); }, {c.get(), a.get(), d.get()}},
    };
    for (auto& s : steps) {
        s.run();
        EXPECT_EQ(order(*root), s.expected) << s.what;
        EXPECT_EQ(layerOrder(*root), s.expected) << s.what;
    }
    EXPECT_EQ(b->superview(), nullptr);
    EXPECT_EQ(b->layer().superlayer(), nullptr);
    EXPECT_EQ(a->superview(), root.get());
    // A view cannot become its own ancestor's subview.
    a->addSubview(root);
    // The refused call must leave both ends untouched: no superview for root and no subview for a.
    EXPECT_EQ(root->superview(), nullptr);
    EXPECT_TRUE(a->subviews().empty());
}

// Tag 7 is set twice. The search from root goes through left's subtree before it reaches right, so
// it returns deep, although right is nearer to the root.
TEST(ViewTree, TagLookupFindsSelfFirstThenDescendantsDepthFirstIncludingNegativeTags) {
    auto root = View::make<View>();
    auto left = View::make<View>(), right = View::make<View>(), deep = View::make<View>(), other = View::make<View>();
    root->setTag(5);
    left->setTag(-11111);
    deep->setTag(7);
    right->setTag(7);
    other->setTag(-999 - 2);
    root->addSubview(left);
    left->addSubview(deep);
    root->addSubview(right);
    right->addSubview(other);
    struct Case {
        int64_t tag;
        View* found;
    } cases[] = {{5, root.get()}, {-11111, left.get()}, {7, deep.get()}, {-1001, other.get()}, {42, nullptr}};
    for (const auto& c : cases) EXPECT_EQ(root->viewWithTag(c.tag).get(), c.found) << c.tag;
    // Started at right, the same tag gives right itself, because the view asked is compared before
    // its descendants.
    EXPECT_EQ(right->viewWithTag(7).get(), right.get());
}

TEST(ViewTree, MoveHooksRunInOrder) {
    auto window = View::make<Window>();
    window->makeKeyAndVisible();
    auto holder = View::make<View>();
    auto probe = View::make<Probe>();
    holder->addSubview(probe);
    EXPECT_EQ(probe->log, (std::vector<std::string>{"willMoveTo", "didMoveTo"}));
    probe->log.clear();
    window->addSubview(holder);
    // Only holder changed its superview. The probe below it gets the window hooks but no superview
    // hooks.
    EXPECT_EQ(probe->log, (std::vector<std::string>{"willWindow", "didWindow"}));
    EXPECT_EQ(probe->window(), window.get());
    probe->log.clear();
    holder->removeFromSuperview();
    EXPECT_EQ(probe->log, (std::vector<std::string>{"willNoWindow", "didNoWindow"}));
    EXPECT_EQ(probe->window(), nullptr);
    // Undoes makeKeyAndVisible, so the window does not stay shown after the test.
    window->setHidden(true);
}

TEST(ViewTree, FrameBoundsCenterAndTransformStayConsistent) {
    auto parent = View::make<View>(Rect{10, 20, 200, 200});
    auto v = View::make<View>(Rect{30, 40, 100, 50});
    parent->addSubview(v);
    EXPECT_EQ(v->center(), (Point{80, 65}));
    EXPECT_EQ(v->bounds(), (Rect{0, 0, 100, 50}));
    v->setTransform(AffineTransform::makeScale(2, 2));
    // Scaling works about the centre (80, 65): 100 x 50 becomes 200 x 100, and the origin moves to
    // (80 - 100, 65 - 50) = (-20, 15). The bounds keep the unscaled size.
    EXPECT_EQ(v->frame(), (Rect{-20, 15, 200, 100}));
    EXPECT_EQ(v->bounds(), (Rect{0, 0, 100, 50}));
    // The corner of the scaled view, in its parent and on the screen.
    EXPECT_EQ(v->convertPoint({0, 0}, parent.get()), (Point{-20, 15}));
    // The far corner is at (-20 + 200, 15 + 100) = (180, 115) in the parent, whose own origin (10,
    // 20) makes it (190, 135).
    EXPECT_EQ(v->convertPoint({100, 50}, nullptr), (Point{190, 135}));
    EXPECT_EQ(v->convertPointFrom({190, 135}, nullptr), (Point{100, 50}));
    // Bounds origin shifts what subviews show (as scrolling does).
    auto child = View::make<View>(Rect{0, 0, 10, 10});
    v->addSubview(child);
    v->setTransform(AffineTransform::identity());
    v->setBounds({0, 30, 100, 50});
    // With the scale gone, v's origin is back at (30, 40). The bounds origin of 30 pulls the
    // content up: 40 - 30 = 10.
    EXPECT_EQ(child->convertPoint({0, 0}, parent.get()), (Point{30, 10}));
}

TEST(ViewTree, AutoresizingFollowsTheSuperviewsSize) {
    struct Case {
        unsigned mask;
        Rect expected;
    } cases[] = {
        {AutoresizingNone, {10, 10, 80, 30}},
        {FlexibleWidth, {10, 10, 180, 30}},
        {FlexibleHeight, {10, 10, 80, 130}},
        {FlexibleWidth | FlexibleHeight, {10, 10, 180, 130}},
        {FlexibleLeftMargin, {110, 10, 80, 30}},
        {FlexibleTopMargin | FlexibleBottomMargin, {10, 10 + 100 * 10.0 / 70, 80, 30}},
    };
    for (const auto& c : cases) {
        auto parent = View::make<View>(Rect{0, 0, 100, 100});
        auto child = View::make<View>(Rect{10, 10, 80, 30});
        child->setAutoresizingMask(c.mask);
        parent->addSubview(child);
        // The parent grows by 100 both ways. With flexible top and bottom margins of 10 and 60,
        // the top takes 10/70 of that growth, so y becomes about 24.29.
        parent->setFrame({0, 0, 200, 200});
        EXPECT_NEAR(child->frame().x(), c.expected.x(), 1e-9) << c.mask;
        EXPECT_NEAR(child->frame().y(), c.expected.y(), 1e-9) << c.mask;
        EXPECT_NEAR(child->frame().width(), c.expected.width(), 1e-9) << c.mask;
        EXPECT_NEAR(child->frame().height(), c.expected.height(), 1e-9) << c.mask;
    }
}

TEST(ViewTree, LayoutRunsOnceWhenNeededAndAfterSizeChanges) {
    auto root = View::make<Probe>(Rect{0, 0, 100, 100});
    root->layoutIfNeeded();
    root->layoutIfNeeded();
    // A new view needs one layout. The first call does it and the second finds nothing left to do.
    EXPECT_EQ(root->layouts, 1);
    root->setFrame({0, 0, 100, 100});  // same size: nothing to do
    root->layoutIfNeeded();
    EXPECT_EQ(root->layouts, 1);
    root->setFrame({5, 5, 120, 100});
    root->addSubview(View::make<View>());
    root->layoutIfNeeded();
    // The new size and the new subview are settled by a single pass, which takes the count from 1
    // to 2.
    EXPECT_EQ(root->layouts, 2);
}

TEST(ViewTree, SlotsHoldValuesByKey) {
    auto v = View::make<View>();
    v->setSlot("indexPath", std::vector<int>{0, 3});
    v->setSlot("note", std::string("x"));
    ASSERT_NE(v->slotAs<std::vector<int>>("indexPath"), nullptr);
    EXPECT_EQ(*v->slotAs<std::vector<int>>("indexPath"), (std::vector<int>{0, 3}));
    EXPECT_EQ(v->slotAs<int>("note"), nullptr);  // another type reads as nothing
    v->removeSlot("note");
    EXPECT_EQ(v->slot("note"), nullptr);
}
