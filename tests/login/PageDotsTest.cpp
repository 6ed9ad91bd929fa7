// The page dots: their current page kept within the pages, the centred row
// they draw, and the tap band that turns a tap into a page for a delegate.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "login/PageControlView.h"
#include "platform/ui/Renderer.h"
#include "tests/platform_ui/UiFixture.h"

using platform::ui::Color;
using platform::ui::Point;
using platform::ui::Rect;
using quv::PageControlView;

namespace {

class CountingDotsDelegate : public quv::PageControlDelegate {
public:
    void pageControlPageDidChange(PageControlView& dots) override {
        ++changes;
        lastPage = dots.currentPage();
    }
    int changes = 0;
    int64_t lastPage = -2;
};

class PageDots : public quv::test::UiTest {
protected:
    // Dots over a 320 x 30 band at (0, 100) of the window: centre (160, 115)
    // in the window, the first of five dots from x 115.
    std::shared_ptr<PageControlView> placedDots(int64_t pages) {
        auto dots = platform::ui::View::make<PageControlView>(Rect(0, 100, 320, 30));
        dots->setNumberOfPages(pages);
        window->addSubview(dots);
        return dots;
    }
};

}  // namespace

TEST_F(PageDots, TheCurrentPageStaysWithinThePages) {
    struct Case {
        const char* name;
        int64_t pages;
        int64_t startPage;  // set before the step
        std::optional<int64_t> setPage;
        std::optional<int64_t> setPages;
        int64_t page;
        int64_t pagesAfter;
    } cases[] = {
        {.name = "no pages stores -1 for any page",
         .pages = 0,
         .startPage = 0,
         .setPage = 3,
         .page = -1,
         .pagesAfter = 0},
        {.name = "no pages, negative page", .pages = 0, .startPage = 0, .setPage = -2, .page = -1, .pagesAfter = 0},
        {.name = "beyond the last", .pages = 5, .startPage = 0, .setPage = 7, .page = 4, .pagesAfter = 5},
        {.name = "before the first", .pages = 5, .startPage = 3, .setPage = -1, .page = 0, .pagesAfter = 5},
        {.name = "inside", .pages = 5, .startPage = 0, .setPage = 2, .page = 2, .pagesAfter = 5},
        {.name = "fewer pages move the current to the new last",
         .pages = 5,
         .startPage = 4,
         .setPages = 2,
         .page = 1,
         .pagesAfter = 2},
        {.name = "more pages keep it", .pages = 3, .startPage = 2, .setPages = 6, .page = 2, .pagesAfter = 6},
        {.name = "a negative count is none", .pages = 3, .startPage = 1, .setPages = -3, .page = -1, .pagesAfter = 0},
        {.name = "pages again after none start at 0",
         .pages = 0,
         .startPage = 9,
         .setPages = 3,
         .page = 0,
         .pagesAfter = 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PageControlView dots(Rect(0, 0, 320, 30));
        dots.setNumberOfPages(c.pages);
        dots.setCurrentPage(c.startPage);
        if (c.setPage) dots.setCurrentPage(*c.setPage);
        if (c.setPages) dots.setNumberOfPages(*c.setPages);
        EXPECT_EQ(dots.currentPage(), c.page);
        EXPECT_EQ(dots.numberOfPages(), c.pagesAfter);
    }
}

TEST_F(PageDots, DrawsACentredRowWithTheCurrentDotInItsColour) {
    const Color current = Color::withRGBA(0.8667, 0.1882, 0.3922);
    const Color other = Color::withWhite(0.6647);
    auto dots = placedDots(3);
    dots->dotColorCurrentPage = current;
    dots->dotColorOtherPage = other;
    dots->setCurrentPage(1);
    // Three dots: a row 50 wide centred at 160, so dots at 135, 155 and 175.
    EXPECT_EQ(dots->dotRect(0), Rect(135, 10, 10, 10));
    EXPECT_EQ(dots->dotRect(2), Rect(175, 10, 10, 10));
    auto shot = platform::ui::render::snapshot(*dots, 2);
    ASSERT_TRUE(shot);
    struct Probe {
        double x;
        std::optional<Color> colour;  // nullopt: nothing drawn
    } probes[] = {
        {.x = 140, .colour = other},        {.x = 160, .colour = current},      {.x = 180, .colour = other},
        {.x = 150, .colour = std::nullopt}, {.x = 130, .colour = std::nullopt}, {.x = 190, .colour = std::nullopt},
    };
    for (const auto& p : probes) {
        SCOPED_TRACE(p.x);
        const Color seen = shot->pixel(static_cast<int>(p.x * 2), 30);
        if (p.colour) {
            EXPECT_TRUE(quv::test::near(seen, *p.colour)) << quv::test::describe(seen);
        } else {
            EXPECT_LT(seen.a, 0.05) << quv::test::describe(seen);
        }
    }
    // No pages: nothing at all.
    dots->setNumberOfPages(0);
    auto empty = platform::ui::render::snapshot(*dots, 2);
    for (int x = 0; x < 640; x += 8) EXPECT_LT(empty->pixel(x, 30).a, 0.05) << x;
}

TEST_F(PageDots, ATapInTheBandAroundTheRowChoosesThePageUnderIt) {
    // Five dots at 115 ... 205 (window x); the band reaches from 110 to 210
    // and from y 105 to 125.
    struct Case {
        const char* name;
        Point tap;
        std::optional<int64_t> page;  // nullopt: ignored
    } cases[] = {
        {.name = "3 points left of the first dot", .tap = {112, 115}, .page = 0},
        {.name = "the band's left edge", .tap = {110, 115}, .page = 0},
        {.name = "left of the band", .tap = {109, 115}, .page = std::nullopt},
        {.name = "middle dot", .tap = {160, 115}, .page = 2},
        {.name = "between the second and third dot", .tap = {149, 115}, .page = 1},
        {.name = "last dot", .tap = {209, 115}, .page = 4},
        {.name = "the band's right edge is the last page", .tap = {210, 115}, .page = 4},
        {.name = "right of the band", .tap = {211, 115}, .page = std::nullopt},
        {.name = "15 points above the row's centre", .tap = {160, 100}, .page = std::nullopt},
        {.name = "10 points below the centre", .tap = {160, 125}, .page = 2},
        {.name = "11 points below the centre", .tap = {160, 126}, .page = std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto dots = placedDots(5);
        dots->setCurrentPage(3);
        auto delegate = std::make_shared<CountingDotsDelegate>();
        dots->setDelegate(delegate);
        input.tap(c.tap);
        EXPECT_EQ(delegate->changes, c.page ? 1 : 0);
        EXPECT_EQ(dots->currentPage(), c.page.value_or(3));
        if (c.page) {
            EXPECT_EQ(delegate->lastPage, *c.page);
        }
        dots->removeFromSuperview();
    }
}

TEST_F(PageDots, WithoutADelegateATapChangesNothing) {
    auto dots = placedDots(5);
    dots->setCurrentPage(3);
    input.tap({160, 115});
    EXPECT_EQ(dots->currentPage(), 3);
    // A delegate that has gone away counts as none.
    {
        auto gone = std::make_shared<CountingDotsDelegate>();
        dots->setDelegate(gone);
    }
    input.tap({160, 115});
    EXPECT_EQ(dots->currentPage(), 3);
}
