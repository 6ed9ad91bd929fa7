// The sample school's exam scores, served in-process as scripts/run serves
// them: the sample parent pages through the child's scores, narrows them,
// and follows a subject and a category of totals; every reply is understood.
#include "attendance/ScoreModels.h"
#include "attendance/ScoreModuleData.h"
#include "session/UserModuleData.h"
#include "session/UserModuleModels.h"
#include "tests/session/SessionFixture.h"
#include "tests/support/Outcome.h"
#include "tests/support/SampleSchool.h"
#include "tests/support/Waiting.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;

namespace {

using S = ScoreModuleData;

class ScoreSampleSchool : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        school = serveSampleSchool();
        ASSERT_TRUE(school);
        ASSERT_TRUE(signInSampleAccount(2));
    }
    void TearDown() override {
        WAIT_FOR(nothingUnderWay());
        SessionTest::TearDown();
    }
    S::ScoreList page(uint64_t pullType, std::optional<platform::Date> dt, std::string categories = "",
                      std::string subjects = "") {
        PullScoreParams params;
        params.pullType = pullType;
        params.size = 10;
        params.dt = dt;
        params.categoryIds = std::move(categories);
        params.subjectIds = std::move(subjects);
        return receive<S::ScoreList>([&](auto& h) {
            S::sharedScoreModuleData()->requestScoreList(params, h.start(), h.success(), h.failure());
        });
    }
    std::shared_ptr<SampleSchool> school;
};

TEST_F(ScoreSampleSchool, TheParentPagesNarrowsAndFollowsTheChildsScores) {
    auto first = page(1, std::nullopt);
    ASSERT_EQ(first.size(), 10u);
    for (size_t i = 1; i < first.size(); ++i) {
        EXPECT_GE(first[i - 1]->dt->millisSince1970(), first[i]->dt->millisSince1970()) << "newest first";
    }
    auto older = page(2, first.back()->dt);
    ASSERT_EQ(older.size(), 2u) << "twelve scores in all";
    for (const auto& score : older) EXPECT_LT(score->dt->millisSince1970(), first.back()->dt->millisSince1970());

    auto filter = receive<std::shared_ptr<ScoreFiterModel>>(
        [](auto& h) { S::sharedScoreModuleData()->requestScoreFilterList(h.start(), h.success(), h.failure()); });
    ASSERT_TRUE(filter);
    ASSERT_EQ(filter->categories.size(), 3u);
    EXPECT_EQ(filter->categories[2]->type, ScoreCategoryModel::kTotals);
    ASSERT_EQ(filter->subjects.size(), 3u);
    EXPECT_EQ(filter->subjects[1]->name, "数学");

    auto maths = page(1, std::nullopt, "1", "2");
    ASSERT_FALSE(maths.empty());
    for (const auto& score : maths) {
        EXPECT_EQ(score->subject, "数学");
        EXPECT_EQ(score->category, "单元测验");
    }
    auto curve = receive<S::ScoreList>([&](auto& h) {
        S::sharedScoreModuleData()->requestScoreDetailsByScoreId(maths.front()->scoreId, 2, h.start(), h.success(),
                                                                 h.failure());
    });
    ASSERT_GE(curve.size(), 2u);
    EXPECT_EQ(curve.back()->scoreId, maths.front()->scoreId) << "oldest first, the newest last";

    auto totals = page(1, std::nullopt, "3");
    ASSERT_EQ(totals.size(), 2u);
    EXPECT_EQ(totals[0]->type, ScoreModel::kTotal);
    EXPECT_DOUBLE_EQ(totals[0]->score, 278.5);
    auto exams = receive<S::MultiScoreList>([&](auto& h) {
        S::sharedScoreModuleData()->requestMultScoreListByCategory(3, totals[0]->scoreId, h.start(), h.success(),
                                                                   h.failure());
    });
    ASSERT_EQ(exams.size(), 2u);
    EXPECT_EQ(exams[1]->scoreId, totals[0]->scoreId);
    EXPECT_EQ(exams[1]->name, "本学期期中考试");
    EXPECT_EQ(exams[1]->items.size(), 3u);
    EXPECT_DOUBLE_EQ(exams[1]->total, 278.5);
}

}  // namespace
