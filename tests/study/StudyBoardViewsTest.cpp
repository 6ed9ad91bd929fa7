// The study tool row and the market's blackboard on the screen: where the
// pictures lie for one to five types, taps through the event layer to the
// delegate, the week marker following the bar's fill, and a rendered board.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/foundation/Sandbox.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Renderer.h"
#include "study/CPModels.h"
#include "study/StudyBoardViews.h"
#include "tests/platform_ui/UiFixture.h"

using namespace quv;
using namespace quv::test;
namespace ui = platform::ui;

namespace {

// Notes the typeId behind each tap, in the order of the taps. An item outside topStudyUtilityArray
// is noted as -1, so a wrong index path fails the comparison instead of reading past the end.
class RecordedToolTaps : public GeneralTopStudyUtilityViewDelegate {
public:
    void collectionViewDidSelectItemAtIndexPath(GeneralTopStudyUtilityView& row, const ui::IndexPath& path) override {
        const auto& types = row.topStudyUtilityArray;
        // The cast turns a negative item into a huge unsigned number, so the one comparison below
        // catches both ends.
        const auto index = static_cast<size_t>(path.item());
        taps.push_back(index < types.size() ? types[index]->typeId : -1);
    }
    std::vector<int64_t> taps;
};

}  // namespace

class StudyBoards : public UiTest {
protected:
    // Builds a row whose types have the ids 21, 22 and so on. The array is filled before the
    // reload, and the window is laid out last, so callers can ask for visibleCells() right away.
    std::shared_ptr<GeneralTopStudyUtilityView> row(long count) {
        auto view = BaseView::create<GeneralTopStudyUtilityView>(ui::Rect{0, 100, 320, 65});
        for (long n = 0; n < count; ++n) {
            view->topStudyUtilityArray.push_back(
                modelFromDictionary<CPRecommandType>({{"id", 21 + n}, {"name", "类型"}}));
        }
        window->addSubview(view);
        view->utilityMainCollectionView->reloadData();
        window->layoutIfNeeded();
        return view;
    }
};

TEST_F(StudyBoards, TheToolRowSharesTheWidthOutAmongItsTypes) {
    struct Case {
        long count;
        double width;
        double lastMaxX;  // the 7.5 of three gives way to the row's spacing of 7
    };
    // Two types get (300 - 7) / 2 = 146.5 and four get (300 - 3 * 7) / 4 = 69.75. Three get (300 -
    // 2 * 7.5) / 3 = 95, which with the spacing of 7 ends at 10 + 285 + 14 = 309. Five keep a
    // width of 60 and run out to 338, past the 320 of the row; the last one still starts at 278,
    // so it counts as visible.
    const Case cases[] = {{.count = 1, .width = 300, .lastMaxX = 310},
                          {.count = 2, .width = 146.5, .lastMaxX = 310},
                          {.count = 3, .width = 95, .lastMaxX = 309},
                          {.count = 4, .width = 69.75, .lastMaxX = 310},
                          {.count = 5, .width = 60, .lastMaxX = 10 + 5 * 60 + 4 * 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        auto view = row(c.count);
        auto cells = view->utilityMainCollectionView->visibleCells();
        ASSERT_EQ(static_cast<long>(cells.size()), c.count);
        // The outer edges are gathered over the cells, so the check does not depend on the order
        // visibleCells() returns.
        double lastMaxX = 0, firstX = 1e9;
        for (const auto& cell : cells) {
            auto item = std::dynamic_pointer_cast<StudyUtilityCollectionViewCell>(cell);
            ASSERT_TRUE(item);
            EXPECT_DOUBLE_EQ(item->iconImageView()->frame().width(), c.width);
            EXPECT_DOUBLE_EQ(cell->frame().height(), 65);
            firstX = std::min(firstX, cell->frame().x());
            lastMaxX = std::max(lastMaxX, cell->frame().maxX());
            EXPECT_TRUE(item->iconImageView()->image()) << "the light grey placeholder without a background";
        }
        EXPECT_DOUBLE_EQ(firstX, 10);
        EXPECT_NEAR(lastMaxX, c.lastMaxX, 0.01);
        view->removeFromSuperview();
    }
}

TEST_F(StudyBoards, ATapOnAPictureReachesTheDelegateWithTheRow) {
    auto view = row(3);
    auto taps = std::make_shared<RecordedToolTaps>();
    view->delegate = taps;
    auto cells = view->utilityMainCollectionView->visibleCells();
    ASSERT_EQ(cells.size(), 3u);
    // Sorted from left to right, so that cells[n] is the picture of the id 21 + n.
    std::sort(cells.begin(), cells.end(), [](const auto& a, const auto& b) { return a->frame().x() < b->frame().x(); });
    // The right-hand picture is tapped before the left one, so the expected 23, 21 proves the
    // order of the taps and not just the order of the row.
    ASSERT_TRUE(input.tap(*cells[2]));
    ASSERT_TRUE(input.tap(*cells[0]));
    EXPECT_EQ(taps->taps, (std::vector<int64_t>{23, 21}));
}

TEST_F(StudyBoards, TheWeekMarkerStandsOverTheEndOfTheFill) {
    auto board = BaseView::create<BlackboardView>(ui::Rect{0, 0, 320, 93});
    window->addSubview(board);
    EXPECT_DOUBLE_EQ(board->startNumberView->frame().x(), 0) << "right after building";
    EXPECT_DOUBLE_EQ(board->startNumberView->frame().y(), 93 - 42);
    board->zdProgressView->setProgress(0);
    // After setProgress() the marker stands at 320 * progress - 14: -14 for nothing done, and 16 -
    // 14 = 2 for one week of twenty. Before the first call it stays at 0, as checked above.
    EXPECT_DOUBLE_EQ(board->startNumberView->frame().x(), -14);
    board->zdProgressView->setProgress(1.0 / 20);
    EXPECT_DOUBLE_EQ(board->startNumberView->frame().x(), 2);
    EXPECT_EQ(board->endNumberView->startLabel()->text(), "共");
    EXPECT_EQ(board->endNumberView->middleLabel()->text(), " 20 ");
    EXPECT_EQ(board->endNumberView->endLabel()->text(), "周");
    EXPECT_DOUBLE_EQ(board->endNumberView->middleLabel()->frame().x(),
                     board->endNumberView->startLabel()->frame().maxX());
    EXPECT_DOUBLE_EQ(board->startNumberView->startLabel()->frame().width(), 0) << "an empty text has no width";
    // The three labels stand edge to edge, so a new middle text also has to move the end label.
    board->endNumberView->setMiddleLabelText("18");
    EXPECT_EQ(board->endNumberView->middleLabel()->text(), "18");
    EXPECT_DOUBLE_EQ(board->endNumberView->endLabel()->frame().x(),
                     board->endNumberView->middleLabel()->frame().maxX());
    board->endNumberView->setMiddleLabelText("20");
    window->layoutIfNeeded();
    ASSERT_TRUE(ui::render::writeScreenshot(platform::sandbox::tmp() / "blackboard.png"));
    // With the variable set, a further copy goes to that directory; its result is not part of the
    // test.
    if (const char* dir = std::getenv("QUV_KEEP_SCREENSHOTS"))
        ui::render::writeScreenshot(std::string(dir) + "/blackboard.png");
}
