// One score's result through the event layer on a 320-point screen: the
// single subject's card and curve over the term (100135), a total's table
// and the curve of its category's exams (100133), where the points and
// their labels lie, the tap on a point, one point leaving the curve empty,
// the line drawing 0.15 s per point on the virtual clock, and rendered PNGs.
#include <cmath>

#include "attendance/QueryScoreResultViewController.h"
#include "attendance/ScoreCurveView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "tests/attendance/ScoreScreenFixture.h"
#include "tests/support/Waiting.h"
#include "utilities/NSDateCategory.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;
using S = ScoreModuleData;

namespace {

// Opens one score's result as if its card had been tapped, answers the request the screen sends
// and then measures what it drew. The score's type decides the path: a single subject asks for
// kScoreDetailsCmd, a total for kMultiScoreCmd, so the reply for the right command has to be set
// before open(). waitForCurve() then holds the test until the drawing has settled, while the test
// of the animation skips it and reads lineEnd() along the way.
class ScoreResultScreen : public ScoreScreenTest {
protected:
    // The model is set before the push, so the screen finds its score when it loads. A plain
    // screen lies beneath it, and the result is pushed on top as it would be from a list.
    std::shared_ptr<QueryScoreResultViewController> open(const json& tapped) {
        auto result = std::make_shared<QueryScoreResultViewController>();
        result->model = modelFromDictionary<ScoreModel>(tapped);
        nav = host(std::make_shared<BaseViewController>());
        nav->pushViewController(result, false);
        letTimePass(100);
        return result;
    }
    // Waits until the curve has its points (or the request ended).
    void waitForCurve(QueryScoreResultViewController& result, int64_t cmd) {
        // A failed ASSERT here ends this helper and not the calling test, which goes on to its own
        // checks.
        ASSERT_TRUE(waitForSent(cmd));
        waitForQuiet(*result.view());
    }
    // Waits for exactly one request of this command since the log was last cleared.
    bool waitForSent(int64_t cmd) { return WAIT_FOR(scoreBodies(cmd).size() == 1); }
    static double lineEnd(const ScoreCurveView& curve) {
        // The presentation layer gives the value as drawn at this moment, part of the way through
        // the animation. A missing value is returned as -1, outside the 0 to 1 a line end can
        // have.
        auto shown = curve.lineLayer()->presentation();
        auto value = shown->valueForKeyPath("strokeEnd");
        return value ? std::get<double>(*value) : -1;
    }
};

TEST_F(ScoreResultScreen, ASingleSubjectShowsItsCardAndTheTermsCurveAndATapMovesTheHeader) {
    replyScores(S::kScoreDetailsCmd, {{"items",
                                       {scoreJson(56, 1, 80, 40, {{"category", "单元测验"}}),
                                        scoreJson(57, 1, 90, 10, {{"category", "期中考试"}})}}});
    // The tapped score has the id of the second one in the reply, which is why index 1 is selected
    // below.
    auto result = open(scoreJson(57, 1, 90, 10, {{"category", "期中考试"}}));
    EXPECT_EQ(result->title(), "成绩详细");
    waitForCurve(*result, S::kScoreDetailsCmd);
    const json sent = scoreBodies(S::kScoreDetailsCmd)[0];
    EXPECT_EQ(sent["examId"], 57);
    EXPECT_EQ(sent["subjectId"], 12);

    const auto& curve = *result->curveView;
    EXPECT_EQ(curve.linetype, 1);
    ASSERT_EQ(curve.pointCentres().size(), 2u);
    // Two points on a 320-point screen lie 236 points apart, the first at x 10.
    EXPECT_DOUBLE_EQ(curve.pointButton(0)->frame().x(), 10);
    EXPECT_DOUBLE_EQ(curve.pointButton(1)->frame().x(), 246);
    // The higher score sits higher: (max - value) x 2 + 40.
    EXPECT_DOUBLE_EQ(curve.pointButton(0)->frame().y(), 60);
    // The highest score is 90, so the first point lies at (90 - 80) x 2 + 40 = 60 and the second
    // at (90 - 90) x 2 + 40 = 40.
    EXPECT_DOUBLE_EQ(curve.pointButton(1)->frame().y(), 40);
    EXPECT_DOUBLE_EQ(curve.frame().height(), 152);
    EXPECT_DOUBLE_EQ(result->bottomView->frame().height(), 195);
    // The first point's labels lie under it, the risen second's over it.
    EXPECT_DOUBLE_EQ(curve.pointLabels(0)[0]->center().y, curve.pointCentres()[0].y + 20);
    EXPECT_DOUBLE_EQ(curve.pointLabels(1)[0]->center().y, curve.pointCentres()[1].y - 36);
    EXPECT_EQ(curve.pointLabels(1)[0]->text(), "90.0分");
    EXPECT_EQ(curve.pointLabels(1)[1]->text(), NSDateCategory::transformDate(attendanceMinutesFromNow(-10 * 24 * 60)));
    EXPECT_EQ(curve.currentIndex(), 1) << "the tapped score's point";
    EXPECT_TRUE(curve.pointButton(1)->isSelected());
    EXPECT_EQ(result->scoreView->categoryNameLabel->text(), "期中考试");
    EXPECT_EQ(result->scoreView->totalScoreLabel->text(), "90.0分");
    EXPECT_EQ(result->monthAndClassLabel->text(),
              NSDateCategory::toString(attendanceMinutesFromNow(-10 * 24 * 60), "MM月") + "  三年级一班");
    EXPECT_EQ(result->bottomTitleLabel->text(), "本学期数学考试成绩曲线图");

    ASSERT_TRUE(tap(*curve.pointButton(0)));
    EXPECT_TRUE(curve.pointButton(0)->isSelected());
    EXPECT_FALSE(curve.pointButton(1)->isSelected());
    EXPECT_EQ(result->scoreView->categoryNameLabel->text(), "单元测验");
    EXPECT_EQ(result->scoreView->totalScoreLabel->text(), "80.0分");
    EXPECT_EQ(result->scoreView->subNameLabel->text(), "数学");
    // Plants a text the screen would not set itself. Had the second tap filled the header again,
    // "单元测验" would be back.
    result->scoreView->categoryNameLabel->setText("unchanged");
    ASSERT_TRUE(tap(*curve.pointButton(0)));
    EXPECT_EQ(result->scoreView->categoryNameLabel->text(), "unchanged") << "the selected point again does nothing";
}

TEST_F(ScoreResultScreen, ATotalShowsItsSubjectsAndTheCurveOfTheCategorysSixExams) {
    json exams = json::array();
    // The totals cover each direction: 598 to 612.5 rises, then 600 and 590 fall, 590 to 590 stays
    // equal and 640 rises. The label positions below rest on this order.
    const std::vector<std::pair<std::string, double>> rows = {{"2015年期中考试", 598.0}, {"2015年期末考试", 612.5},
                                                              {"月考", 600.0},           {"2016年期中考试", 590.0},
                                                              {"2016年期末考试", 590.0}, {"2017年期中考试", 640.0}};
    for (size_t i = 0; i < rows.size(); ++i) {
        exams.push_back({{"id", 60 + static_cast<int64_t>(i)},
                         {"name", rows[i].first},
                         {"total", rows[i].second},
                         {"items", {{{"subject", "语文"}, {"score", 98}}, {{"subject", "数学"}, {"score", 99.5}}}}});
    }
    // The third exam gets a single subject, so that a tap on its point changes the table from two
    // rows to one.
    exams[2]["items"] = json::array({{{"subject", "英语"}, {"score", 100}}});
    replyScores(S::kMultiScoreCmd, {{"items", exams}});
    auto result = open(scoreJson(61, 2, 612.5, 30));
    waitForCurve(*result, S::kMultiScoreCmd);
    const json sent = scoreBodies(S::kMultiScoreCmd)[0];
    EXPECT_EQ(sent["categoryId"], 3);
    EXPECT_EQ(sent["examId"], 61);

    const auto& curve = *result->curveView;
    EXPECT_EQ(curve.linetype, 0);
    ASSERT_EQ(curve.pointCentres().size(), 6u);
    for (int64_t i = 0; i < 6; ++i) {
        // The points run from x 20 to 20 + 64 x 5 = 340, past the edge of a 320-point screen, so
        // the curve has to scroll.
        EXPECT_DOUBLE_EQ(curve.pointButton(i)->frame().x(), 20 + 64.0 * static_cast<double>(i)) << i;
    }
    EXPECT_EQ(curve.currentIndex(), 1);
    // The parts between "#" become the three labels of a point: the total, the year and the rest
    // of the name. Without a leading year the whole name takes the second place and a blank fills
    // the third.
    EXPECT_EQ(curve.texts()[1], "612.5#2015年#期末考试");
    EXPECT_EQ(curve.texts()[2], "600.0#月考# ") << "a name without a leading year";
    // A total has three labels against a subject's two, so the first one sits 57 above the point
    // instead of 36. Below a point the distance is 20 for both.
    EXPECT_DOUBLE_EQ(curve.pointLabels(1)[0]->center().y, curve.pointCentres()[1].y - 57) << "rose: over the point";
    EXPECT_DOUBLE_EQ(curve.pointLabels(2)[0]->center().y, curve.pointCentres()[2].y + 20) << "fell: under it";
    EXPECT_DOUBLE_EQ(curve.pointLabels(4)[0]->center().y, curve.pointCentres()[4].y - 57) << "equal counts as rising";
    ASSERT_EQ(curve.pointLabels(1).size(), 3u);
    EXPECT_EQ(curve.pointLabels(1)[1]->text(), "2015年");
    EXPECT_EQ(curve.pointLabels(1)[2]->text(), "期末考试");
    EXPECT_EQ(result->titleLabel->text(), "2015年期末考试");
    EXPECT_EQ(result->totalScoreLabel->text(), "总分:  612.5分");
    EXPECT_EQ(result->subTableView->numberOfRowsInSection(0), 2);
    EXPECT_DOUBLE_EQ(result->subTableView->frame().height(), 100);
    // Two subjects make the table 100 high, and the top view adds 70 and 40 to that, 210 in all.
    EXPECT_DOUBLE_EQ(result->topView->frame().height(), 70 + 100 + 40);
    EXPECT_EQ(result->bottomTitleLabel->text(), "历次单元测验");
    auto row = result->subTableView->cellForRowAtIndexPath(platform::ui::IndexPath::forRow(1, 0));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->textLabel()->text(), "数学:  99.5分");

    // Both scroll views go back to the start, which brings the third point, at x 20 + 64 x 2 =
    // 148, on screen for the tap.
    result->scrollview->setContentOffset({0, 0});
    curve.scrollArea()->setContentOffset({0, 0});
    ASSERT_TRUE(tap(*curve.pointButton(2)));
    EXPECT_EQ(result->titleLabel->text(), "月考");
    EXPECT_EQ(result->totalScoreLabel->text(), "总分:  600.0分");
    EXPECT_EQ(result->subTableView->numberOfRowsInSection(0), 1);
    // The top view's height depends on the number of subjects, so the part below has to move with
    // its lower edge.
    EXPECT_DOUBLE_EQ(result->bottomView->frame().y(), result->topView->frame().maxY());
}

TEST_F(ScoreResultScreen, OnePointLeavesTheCurveEmptyAndAMissingIdSelectsTheFirst) {
    replyScores(S::kScoreDetailsCmd, {{"items", {scoreJson(56, 1, 75, 3, {{"category", "周测"}})}}});
    // Id 99 is not in the reply, which holds 56 alone. The header must therefore come from the
    // reply's score and show its category.
    auto single = open(scoreJson(99, 1, 88, 3));
    waitForCurve(*single, S::kScoreDetailsCmd);
    EXPECT_FALSE(single->curveView->scrollArea()) << "one point draws nothing";
    EXPECT_DOUBLE_EQ(single->curveView->frame().height(), 150);
    EXPECT_DOUBLE_EQ(single->bottomView->frame().height(), 175);
    EXPECT_EQ(single->curveView->currentIndex(), 0) << "the tapped id is missing: the first point";
    EXPECT_EQ(single->scoreView->categoryNameLabel->text(), "周测");

    backend.clearRequests();
    // This exam has no "items", so the title must come through without any subjects to list.
    replyScores(S::kMultiScoreCmd, {{"items", {{{"id", 70}, {"name", "期中"}, {"total", 500}}}}});
    auto total = open(scoreJson(70, 2, 500, 3));
    waitForCurve(*total, S::kMultiScoreCmd);
    EXPECT_FALSE(total->curveView->scrollArea());
    EXPECT_EQ(total->titleLabel->text(), "期中");
}

TEST_F(ScoreResultScreen, TheLineDrawsInAFifteenthOfASecondPerPointAndRenders) {
    replyScores(
        S::kScoreDetailsCmd,
        {{"items",
          {scoreJson(51, 1, 78, 60), scoreJson(52, 1, 85.5, 45), scoreJson(53, 1, 81, 30), scoreJson(54, 1, 92, 15)}}});
    auto result = open(scoreJson(54, 1, 92, 15, {{"category", "月考"}}));
    ASSERT_TRUE(waitForSent(S::kScoreDetailsCmd));
    // Waits just for the line to exist and not for the screen to settle, as the line must still be
    // growing when it is measured.
    ASSERT_TRUE(WAIT_FOR(result->curveView->lineLayer() != nullptr));
    const auto& curve = *result->curveView;
    auto draw = curve.lineLayer()->animationForKey("strokeEnd");
    ASSERT_TRUE(draw);
    EXPECT_EQ(draw->duration, platform::Duration(4 * 150));
    // The line grows by a quarter in 0.15 s of its 0.6 s, whenever the reply came.
    const double before = lineEnd(curve);
    // The limit keeps the later steps possible: from below 0.2 the line is still under 0.5 after
    // growing by 0.25, so the wait for the half-way point stays positive.
    ASSERT_LT(before, 0.2);
    letTimePass(150);
    const double after = lineEnd(curve);
    EXPECT_NEAR(after - before, 0.25, 0.01);
    // The whole line takes 600 ms, so the missing share times 600 is the time left: from 0.3 it is
    // 0.2 x 600 = 120 ms.
    letTimePass(static_cast<int>(std::lround((0.5 - after) * 600)));
    EXPECT_NEAR(lineEnd(curve), 0.5, 0.01);
    keepScreenshot("score-result-half-way");
    // About 300 ms of drawing remain, so a second is ample for the line to reach its end.
    letTimePass(1000);
    EXPECT_DOUBLE_EQ(lineEnd(curve), 1);
    keepScreenshot("score-result-settled");
}

}  // namespace
