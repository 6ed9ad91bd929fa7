/*
 * Exercises the small helpers for views, buttons, colours, labels, text views and web views
 * against the platform's own UI classes. The fixture tests use a window, a clock and an input
 * source: child() puts views into the window, animations proceed as the clock is advanced, and
 * taps go through the input. During an animation frame() already holds the target while the
 * presentation layer is still on its way, so drawn positions have to be read after the clock has
 * moved. Many of the tests are tables whose rows pair an input with its exact result.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "helpers/UIViewCategory.h"
#include "platform/devices/WebView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextView.h"
#include "platform/ui/ViewController.h"
#include "tests/platform_ui/UiFixture.h"

using namespace platform::ui;
namespace ext = quv::UIViewKGViewExtend;
namespace cat = quv::UIViewCategory;

namespace {

class ViewHelpers : public quv::test::UiTest {
protected:
    // Makes a view and adds it to parent, or to the window when there is none. The superview
    // matters to the helpers for centring, offsets and hiding, which read it or take the view out
    // of it.
    std::shared_ptr<View> child(const Rect& frame, View* parent = nullptr) {
        auto v = View::make<View>(frame);
        (parent ? *parent : static_cast<View&>(*window)).addSubview(v);
        return v;
    }
    // Gives the frame as drawn at this moment, which differs from View::frame() while an animation
    // runs.
    Rect shown(const View& v) { return v.layer().presentation()->frame(); }
};

TEST_F(ViewHelpers, FrameAccessorsReadAndMoveByEdgeAndCentre) {
    // The rows start from {10, 20, 30, 40}, whose right edge is 40, bottom 60 and centre (25, 40).
    // Setting right to 100 keeps the width, so x becomes 100 - 30 = 70; setting centerX to 50
    // gives x = 50 - 15 = 35.
    struct Case {
        const char* name;
        std::function<void(View&)> set;
        Rect expected;
    } cases[] = {
        {"left", [](View& v) { ext::setLeft(v, 5); }, {5, 20, 30, 40}},
        {"top", [](View& v) { ext::setTop(v, 7); }, {10, 7, 30, 40}},
        {"right keeps width", [](View& v) { ext::setRight(v, 100); }, {70, 20, 30, 40}},
        {"bottom keeps height", [](View& v) { ext::setBottom(v, 100); }, {10, 60, 30, 40}},
        {"centerX", [](View& v) { ext::setCenterX(v, 50); }, {35, 20, 30, 40}},
        {"centerY", [](View& v) { ext::setCenterY(v, 50); }, {10, 30, 30, 40}},
        {"width keeps origin", [](View& v) { ext::setWidth(v, 3); }, {10, 20, 3, 40}},
        {"height keeps origin", [](View& v) { ext::setHeight(v, 4); }, {10, 20, 30, 4}},
        {"setFrameSize",
         [](View& v) {
             cat::setFrameSize(v, {1, 2});
         },
         {10, 20, 1, 2}},
        {"setFrameX", [](View& v) { cat::setFrameX(v, -3); }, {-3, 20, 30, 40}},
        {"setFrameY", [](View& v) { cat::setFrameY(v, -4); }, {10, -4, 30, 40}},
    };
    for (const auto& c : cases) {
        // A new view for each row, so that one setter's result does not become the next one's
        // starting point.
        auto v = child({10, 20, 30, 40});
        EXPECT_EQ(ext::right(*v), 40);
        EXPECT_EQ(ext::bottom(*v), 60);
        EXPECT_EQ(ext::centerX(*v), 25);
        EXPECT_EQ(ext::centerY(*v), 40);
        c.set(*v);
        EXPECT_EQ(v->frame(), c.expected) << c.name;
    }
}

TEST_F(ViewHelpers, NeighbourPositionsAndCentring) {
    auto parent = child({0, 0, 200, 100});
    auto v = child({10, 20, 30, 40}, parent.get());
    // The gap is added to the far edge: 10 + 30 + 5 = 45 across and 20 + 40 + 5 = 65 down.
    EXPECT_EQ(cat::getEndXwith(*v, 5), 45);
    EXPECT_EQ(cat::getEndYwith(*v, 5), 65);
    // The result fits a view of width 8 placed to the left with a gap of 2: 10 - 8 - 2 = 0.
    EXPECT_EQ(cat::getXWithTargetViewWidth(*v, 8, 2), 0);

    // Center works across and Middle works down, both within the superview: (200 - 30) / 2 = 85
    // and (100 - 40) / 2 = 30.
    cat::setUIViewCenter(*v);
    cat::setUIViewMiddle(*v);
    EXPECT_EQ(v->frame(), (Rect{85, 30, 30, 40}));
    auto other = View::make<View>(Rect{0, 0, 50, 10});
    // Here the width comes from a view that is not the superview: (50 - 30) / 2 = 10. A null
    // target leaves x as it is.
    cat::setUIViewCenterOf(*v, other.get());
    EXPECT_EQ(v->frame().x(), 10);
    cat::setUIViewCenterOf(*v, nullptr);
    EXPECT_EQ(v->frame().x(), 10);

    auto tall = child({0, 0, 10, 80}, parent.get());
    // The children are placed by their own heights: (100 - 40) / 2 = 30 for v and (100 - 80) / 2 =
    // 10 for tall.
    cat::setSubViewsMiddle(*parent);
    EXPECT_EQ(v->frame().y(), 30);
    EXPECT_EQ(tall->frame().y(), 10);

    // Without a superview there is nothing to centre in.
    auto loose = View::make<View>(Rect{3, 4, 10, 10});
    cat::setUIViewCenter(*loose);
    cat::setUIViewMiddle(*loose);
    EXPECT_EQ(loose->frame(), (Rect{3, 4, 10, 10}));
}

TEST_F(ViewHelpers, OffsetFromAnAncestorStopsThereOrAfterTwentySteps) {
    // A chain of 25 views, each 1 point below its parent.
    std::vector<std::shared_ptr<View>> chain{child({0, 1, 300, 300})};
    // Each view goes into the one before it, so the index is the depth. The leaf then has 25 views
    // above it, more than the walk will climb.
    for (int i = 1; i < 25; ++i) chain.push_back(child({0, 1, 300, 300}, chain.back().get()));
    auto leaf = child({0, 7, 10, 10}, chain.back().get());
    EXPECT_EQ(cat::offsetyFromSuperView(*leaf, chain.back().get()), 7);
    // The walk adds chain[24] down to chain[21], four views at 1 each, and stops at chain[20]
    // without adding that view's own offset.
    EXPECT_EQ(cat::offsetyFromSuperView(*leaf, chain[20].get()), 7 + 4);
    auto stranger = View::make<View>();
    // A view that is no ancestor, or null, is not met on the way, so the walk runs to its limit
    // and adds 1 for each of twenty views.
    EXPECT_EQ(cat::offsetyFromSuperView(*leaf, stranger.get()), 7 + 20);
    EXPECT_EQ(cat::offsetyFromSuperView(*leaf, nullptr), 7 + 20);
}

TEST_F(ViewHelpers, OwningScreenAlongTheResponderChain) {
    // This screen is not put into the window; the search depends on the responders above a view
    // and not on its being shown.
    auto screen = ViewController::make();
    auto inner = View::make<View>();
    auto deeper = View::make<View>();
    screen->view()->addSubview(inner);
    inner->addSubview(deeper);
    EXPECT_EQ(cat::firstAvailableUIViewController(*deeper), screen);
    EXPECT_EQ(cat::firstAvailableUIViewController(*inner), screen);
    // A screen's own view answers with the screen that owns it.
    EXPECT_EQ(cat::firstAvailableUIViewController(*screen->view()), screen);
    auto loose = child({0, 0, 10, 10});
    // The view sits in the window, but no view controller lies on its way up, so the search ends
    // in null.
    EXPECT_EQ(cat::firstAvailableUIViewController(*loose), nullptr);
}

TEST_F(ViewHelpers, BordersAddOneStripPerPositiveSide) {
    // Strips are added in the order top, right, bottom, left, and a side of zero or less adds
    // none: {2, -1, 0, 3} gives a top and a left strip. They lie inside the 100 by 50 view, so a
    // right side of 0.5 starts at 100 - 0.5 = 99.5. Each spans its whole side, which makes them
    // overlap at the corners.
    struct Case {
        double top, right, bottom, left;
        std::vector<Rect> strips;
    } cases[] = {
        {0, 0.5, 0.5, 0, {{99.5, 0, 0.5, 50}, {0, 49.5, 100, 0.5}}},
        {1, 1, 1, 1, {{0, 0, 100, 1}, {99, 0, 1, 50}, {0, 49, 100, 1}, {0, 0, 1, 50}}},
        {2, -1, 0, 3, {{0, 0, 100, 2}, {0, 0, 3, 50}}},
        {0, 0, 0, 0, {}},
    };
    for (const auto& c : cases) {
        auto v = child({10, 10, 100, 50});
        // Set before the call, because the strips take their colour from the view's layer.
        v->layer().setBorderColor(Color::red());
        // Strips are looked up from this index on, so layers the view already had do not disturb
        // the check.
        size_t before = v->layer().sublayers().size();
        cat::setBorderWithTop(*v, c.top, c.right, c.bottom, c.left);
        const auto& layers = v->layer().sublayers();
        ASSERT_EQ(layers.size() - before, c.strips.size());
        for (size_t i = 0; i < c.strips.size(); ++i) {
            const Layer& strip = *layers[before + i];
            EXPECT_EQ(strip.frame(), c.strips[i]);
            EXPECT_EQ(strip.borderColor(), Color::red());
            EXPECT_GT(strip.borderWidth(), 0);
        }
    }
}

TEST_F(ViewHelpers, SlidesAndScrollsMoveOverTheirDuration) {
    auto v = child({10, 100, 20, 20});
    // The number is a distance and not a position: 100 - 40 = 60. The model frame has it at once.
    cat::SlideUp(*v, 40, 1.0);
    EXPECT_EQ(v->frame().y(), 60);
    clock.advance(platform::Duration(500));
    EXPECT_NEAR(shown(*v).y(), 80, 0.01);  // linear: half way after half the time
    // With the 500 before, 1100 ms have passed, which is beyond the one second of the slide.
    platform::advanceClock(platform::Duration(600));
    EXPECT_EQ(shown(*v).y(), 60);

    // Helper durations are in seconds and the clock counts milliseconds, so 0.2 has run out after
    // 300.
    cat::SlideDown(*v, 10, 0.2);
    platform::advanceClock(platform::Duration(300));
    EXPECT_EQ(shown(*v).y(), 70);

    bool xDone = false, yDone = false, frameDone = false;
    // scrollToX and scrollToY take absolute positions and leave the other coordinate alone, so the
    // two in turn end at {3, 4}.
    cat::scrollToX(*v, 3, 0.3, [&](bool finished) { xDone = finished; });
    platform::advanceClock(platform::Duration(400));
    cat::scrollToY(*v, 4, 0.3, [&](bool finished) { yDone = finished; });
    platform::advanceClock(platform::Duration(400));
    EXPECT_TRUE(xDone && yDone);
    EXPECT_EQ(shown(*v).origin, (Point{3, 4}));
    cat::scrollTo(*v, {1, 2, 3, 4}, 0.3, [&](bool finished) { frameDone = finished; });
    platform::advanceClock(platform::Duration(400));
    EXPECT_TRUE(frameDone);
    EXPECT_EQ(shown(*v), (Rect{1, 2, 3, 4}));
}

TEST_F(ViewHelpers, RotateShowAndHide) {
    auto v = child({10, 10, 20, 20});
    // The angle is given in degrees and read back in radians. The turn is about the centre, which
    // stays at 10 + 20 / 2 = 20.
    cat::transform(*v, 90, 0.25);
    platform::advanceClock(platform::Duration(300));
    auto parts = v->transform().decompose();
    EXPECT_NEAR(parts.rotation, std::numbers::pi / 2, 1e-9);
    EXPECT_EQ(v->center(), (Point{20, 20}));

    v->setHidden(true);
    bool shownDone = false;
    // The view stops being hidden at the call itself, as a hidden view could not be seen fading
    // in; the block runs at the end.
    cat::showWithTime(*v, 0.2, [&](bool finished) { shownDone = finished; });
    EXPECT_FALSE(v->isHidden());
    platform::advanceClock(platform::Duration(300));
    EXPECT_TRUE(shownDone);

    // A finished fade takes the view away after telling the caller.
    std::optional<bool> heard;
    // heard stays empty until the block runs, so a call that did not come can be told from one
    // with finished false.
    cat::hideWithTime(*v, 0.5, [&](bool finished) {
        heard = finished;
        EXPECT_NE(v->superview(), nullptr);  // still there while the caller hears it
    });
    platform::advanceClock(platform::Duration(600));
    EXPECT_EQ(heard, true);
    EXPECT_EQ(v->superview(), nullptr);

    // An interrupted fade leaves the view at 0.1 in its superview.
    auto w = child({10, 10, 20, 20});
    heard.reset();
    cat::hideWithTime(*w, 0.5, [&](bool finished) { heard = finished; });
    // Removing the animations ends the fade with finished false, which keeps the view from being
    // taken away. The clock then passes the half second to show that nothing follows later.
    w->layer().removeAllAnimations();
    platform::advanceClock(platform::Duration(600));
    EXPECT_EQ(heard, false);
    EXPECT_EQ(w->superview(), window.get());
    EXPECT_NEAR(w->alpha(), 0.1, 1e-9);
}

TEST_F(ViewHelpers, ButtonBlockRunsOncePerTapAndIsReplaced) {
    auto button = View::make<Button>(Rect{50, 50, 80, 40});
    window->addSubview(button);
    int first = 0, second = 0;
    quv::UIButtonCategory::handleControlEvent(*button, TouchUpInside, [&] { ++first; });
    ASSERT_TRUE(input.tap(*button));
    EXPECT_EQ(first, 1);
    // Asking again for the same event replaces the block and adds no second action.
    quv::UIButtonCategory::handleControlEvent(*button, TouchUpInside, [&] { ++second; });
    ASSERT_TRUE(input.tap(*button));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(button->actionCount(TouchUpInside), 1u);
    // A further event joins; one tap sends TouchDown and TouchUpInside.
    quv::UIButtonCategory::handleControlEvent(*button, TouchDown, [&] { ++second; });
    // second stood at 1; this tap adds one for TouchDown and one for TouchUpInside.
    ASSERT_TRUE(input.tap(*button));
    EXPECT_EQ(second, 3);

    auto plain = View::make<Button>(Rect{0, 0, 10, 10});
    quv::UIButtonCategory::callActionBlock(*plain);  // nothing stored: nothing happens
}

TEST_F(ViewHelpers, ButtonImageIsCentredByInsets) {
    auto button = View::make<Button>(Rect{0, 0, 60, 40});
    quv::UIButtonCategory::setButtonImgName(*button, "no_such_artwork", {20, 10});
    // The insets share out the room the image leaves: (40 - 10) / 2 = 15 above and below, (60 -
    // 20) / 2 = 20 at the sides.
    EXPECT_EQ(button->imageEdgeInsets(), (EdgeInsets{15, 20, 15, 20}));
    // A name without artwork still gives the button an image.
    ASSERT_NE(button->imageForState(StateNormal), nullptr);
}

TEST(ColorHelpers, HexadecimalTextNeedsSixDigits) {
    // The first six characters are read as three pairs of hexadecimal digits in either case, so 80
    // gives 128 / 255. A leading # or 0x is not skipped and makes the text invalid, as do a blank,
    // a letter past F or too few characters.
    struct Case {
        const char* text;
        std::optional<Color> expected;
    } cases[] = {
        {"FF8000", Color::withRGBA(1, 128 / 255.0, 0)},
        {"ff8000", Color::withRGBA(1, 128 / 255.0, 0)},
        {"f28c00", Color::withRGB255(0xf2, 0x8c, 0x00)},
        {"000000", Color::black()},
        {"FF8000AA", Color::withRGBA(1, 128 / 255.0, 0)},  // characters after the sixth are ignored
        {"#FF8000", std::nullopt},
        {"0xFF8000", std::nullopt},
        {"FF800", std::nullopt},
        {"F", std::nullopt},
        {"", std::nullopt},
        {"GG0000", std::nullopt},
        {"12 456", std::nullopt},
    };
    for (const auto& c : cases) {
        auto got = quv::UIColorCategory::colorWithHexadecimal(c.text);
        ASSERT_EQ(got.has_value(), c.expected.has_value()) << c.text;
        if (got) {
            EXPECT_EQ(*got, *c.expected) << c.text;
            // Opaque even for FF8000AA, whose last pair is not taken as alpha.
            EXPECT_EQ(got->a, 1);
        }
    }
}

TEST(ColorHelpers, HexStringOfColour) {
    // 0.5 of 255 is 127.5 and comes out as 80, which is 128: components are rounded and not cut
    // off.
    EXPECT_EQ(quv::UIColorCategory::hexStringFromColor(Color::withRGBA(1, 0.5, 0)), "#FF8000");
    EXPECT_EQ(quv::UIColorCategory::hexStringFromColor(std::nullopt), "");
    for (const char* text : {"12AB9F", "000000", "FFFFFF", "F28C00"}) {
        auto colour = quv::UIColorCategory::colorWithHexadecimal(text);
        ASSERT_TRUE(colour);
        // The digits come back in upper case with their leading zeros. The result cannot be read
        // in again as it stands, since colorWithHexadecimal refuses the #.
        EXPECT_EQ(quv::UIColorCategory::hexStringFromColor(colour), std::string("#") + text);
    }
}

TEST(ColorHelpers, PatternColourFromANamedImage) {
    // The picture takes its size, 40 by 30, from the frame, while the drawing starts at (2, 3).
    Color pattern = quv::UIColorCategory::ImageToColorWithName("no_such_artwork", {2, 3, 40, 30});
    ASSERT_NE(pattern.pattern, nullptr);
    EXPECT_EQ(pattern.pattern->size(), (Size{40, 30}));
    // The stand-in picture covers the frame from its origin; the part left of it stays clear.
    EXPECT_EQ(pattern.pattern->pixel(0, 0).a, 0);
    EXPECT_GT(pattern.pattern->pixel(10, 10).a, 0.9);
    // A width of zero or less gives the clear colour instead of a pattern.
    for (Rect empty : {Rect{0, 0, 0, 10}, Rect{0, 0, -5, 10}}) {
        EXPECT_TRUE(quv::UIColorCategory::ImageToColorWithName("x", empty).isClear());
    }
}

TEST_F(ViewHelpers, LabelFactoryAndTextViewFitTheirText) {
    auto label = quv::TzUILabelHelper::createLabelWithCGPoint({12, 34}, "积分规则", Color::blue(), Font::system(14));
    EXPECT_EQ(label->frame().origin, (Point{12, 34}));
    // Measured without limits, this is the natural size of the text. The factory is given just a
    // point, so it has to work out the size itself.
    Size fits = label->sizeThatFits({kUnlimited, kUnlimited});
    EXPECT_GT(fits.width, 40);
    EXPECT_EQ(label->frame().size, fits);
    EXPECT_TRUE(label->backgroundColor() && label->backgroundColor()->isClear());
    EXPECT_EQ(label->textColor(), Color::blue());
    EXPECT_EQ(label->font(), Font::system(14));

    auto text = View::make<TextView>(Rect{0, 0, 100, 10});
    // Four lines need far more than the starting height of 10, so the growth comes from autoSize.
    text->setText("第一行\n第二行\n第三行\n第四行");
    quv::UITextViewCategory::autoSize(*text);
    EXPECT_GT(text->frame().height(), 60);
}

TEST(WebHelpers, HostKeepingScriptCarriesOnlyAPlainHost) {
    // The host ends up inside a quoted JavaScript string, so a quote or a blank in it means no
    // script at all. User, password, port, path and query are dropped, and an IPv6 host keeps its
    // brackets.
    struct Case {
        const char* url;
        std::optional<std::string> host;
    } cases[] = {
        {"http://www.example.cn/page?a=1", "www.example.cn"},
        {"https://user:pw@pages.example.cn:8443/x", "pages.example.cn"},
        {"http://127.0.0.1/", "127.0.0.1"},
        {"http://[::1]:80/", "[::1]"},
        {"", std::nullopt},
        {"not a link", std::nullopt},
        {"://host/", std::nullopt},
        {"http:///path", std::nullopt},
        {"http://evil.cn';alert(1);'/", std::nullopt},
        {"http://a b/", std::nullopt},
    };
    for (const auto& c : cases) {
        auto script = quv::UIWebViewTzJsInject::framekillerScript(c.url);
        ASSERT_EQ(script.has_value(), c.host.has_value()) << c.url;
        if (!script) continue;
        // Searching backwards from position 0 can match at the start alone, so a result of 0 means
        // that the script begins with this text.
        EXPECT_EQ(
            script->rfind("var currentHost='" + *c.host + "'; if(window.location.href.indexOf(currentHost)==-1)", 0),
            0u)
            << *script;
        EXPECT_NE(script->find("self.location.href=iframe.src;break"), std::string::npos);
    }
}

TEST(WebHelpers, WebViewKeepsItsRequestedHost) {
    // A web view that was given no address differs from one given an empty address: reqUrl()
    // returns each as it was set, though neither leads to a script.
    struct Case {
        std::optional<std::string> reqUrl;
        std::optional<std::string> host;
    } cases[] = {
        {"https://pages.example.cn/notice?id=3", "pages.example.cn"},
        {std::nullopt, std::nullopt},
        {"", std::nullopt},
        {"http://evil.cn';alert(1);'/", std::nullopt},
    };
    for (const auto& c : cases) {
        auto web = View::make<platform::WebView>(Rect{0, 0, 320, 400});
        if (c.reqUrl) quv::UIWebViewTzJsInject::setReqUrl(*web, *c.reqUrl);
        EXPECT_EQ(quv::UIWebViewTzJsInject::reqUrl(*web), c.reqUrl);
        // Without a usable host nothing is evaluated, not even an empty script.
        quv::UIWebViewTzJsInject::Framekiller(*web);
        ASSERT_EQ(web->evaluatedScripts().size(), c.host ? 1u : 0u) << c.reqUrl.value_or("(none)");
        if (c.host) {
            EXPECT_EQ(web->evaluatedScripts()[0], quv::UIWebViewTzJsInject::framekillerScript(*c.reqUrl));
        }
    }
}

}  // namespace
