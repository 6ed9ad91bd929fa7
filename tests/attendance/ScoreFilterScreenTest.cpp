// The score filter through the event layer: the choices of command 100132,
// the ids handed back in the order chosen, the rules of totals (type 2) and
// select-all, the subject grid by screen width, and the empty and failed loads.
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "tests/attendance/ScoreScreenFixture.h"
#include "tests/support/Waiting.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;
using platform::ui::IndexPath;
using S = ScoreModuleData;

namespace {

// Keeps what the filter hands back. The call counter tells a save that returned two empty texts
// from one that never reported.
struct FilterResult : ScoreScreeningDelegate {
    int calls = 0;
    std::string categories, subjects;
    void ScreeningResultWithCategoryString(const std::string& c, const std::string& s) override {
        ++calls;
        categories = c;
        subjects = s;
    }
};

// Ids and positions differ on purpose: the tests tap by position and expect ids back. Subjects 12
// and 15 share a name, and category 5 is the only one of type 2.
const json kChoices = {{"categories",
                        {{{"id", 1}, {"type", 1}, {"name", "单元测验"}},
                         {{"id", 3}, {"type", 1}, {"name", "期中考试"}},
                         {{"id", 5}, {"type", 2}, {"name", "总分排名"}}}},
                       {"subjects",
                        {{{"id", 12}, {"name", "数学"}},
                         {{"id", 13}, {"name", "语文"}},
                         {{"id", 14}, {"name", "英语"}},
                         {{"id", 15}, {"name", "数学"}}}}};

class ScoreFilterScreen : public ScoreScreenTest {
protected:
    // Serves the choices, then pushes the filter over a plain screen so that saving has something
    // to go back to. The delegate is set before the push. The function returns a value, so it uses
    // EXPECT, as the ASSERT macros need a void function.
    std::shared_ptr<ResultsScreeningViewController> open(const json& choices = kChoices) {
        replyScores(S::kScoreFilterCmd, choices);
        nav = host(std::make_shared<BaseViewController>());
        auto filter = std::make_shared<ResultsScreeningViewController>();
        filter->delegate = heard;
        nav->pushViewController(filter, false);
        letTimePass();
        EXPECT_TRUE(WAIT_FOR(filter->scoreModel != nullptr));
        WAIT_FOR(nothingUnderWay());
        return filter;
    }
    // Lays the table out first, so that a reload still pending is carried out before the cell is
    // read.
    std::shared_ptr<platform::ui::TableViewCell> cell(ResultsScreeningViewController& filter, long row, long section) {
        filter.mainTableView->layoutIfNeeded();
        return filter.mainTableView->cellForRowAtIndexPath(IndexPath::forRow(row, section));
    }
    // All subjects sit in the single cell of section 1, and a button is found by its tag, the base
    // value plus its position. Position 3 is therefore the subject with id 15.
    std::shared_ptr<platform::ui::Button> subject(ResultsScreeningViewController& filter, int64_t index) {
        auto grid = cell(filter, 0, 1);
        if (!grid) return nullptr;
        return std::dynamic_pointer_cast<platform::ui::Button>(
            grid->contentView()->viewWithTag(ResultsScreeningViewController::kSubjectButtonTag + index));
    }
    bool tapCategory(ResultsScreeningViewController& filter, long row) {
        auto c = cell(filter, row, 0);
        return c && tap(*c);
    }
    // Looks the button up again for each tap instead of keeping one, since a reload may have put
    // another in its place.
    bool tapSubject(ResultsScreeningViewController& filter, int64_t index) {
        auto b = subject(filter, index);
        return b && tap(*b);
    }
    // The section's select-all button as the table shows it now.
    std::shared_ptr<platform::ui::Button> allButton(ResultsScreeningViewController& filter, long section) {
        filter.mainTableView->layoutIfNeeded();
        return filter.selectAllButton(section);
    }
    bool tapSelectAll(ResultsScreeningViewController& filter, long section) {
        auto b = allButton(filter, section);
        return b && tap(*b);
    }
    // Calls the save action directly and gives the screen time to go back; no button is tapped.
    void save(ResultsScreeningViewController& filter) {
        filter.requestQueryResult();
        letTimePass();
    }
    std::shared_ptr<FilterResult> heard = std::make_shared<FilterResult>();
};

TEST_F(ScoreFilterScreen, ChoicesComeFromTheServerAndSaveHandsBackTheIdsInTheOrderChosen) {
    auto filter = open();
    EXPECT_EQ(filter->title(), "成绩筛选");
    ASSERT_EQ(scoreBodies(S::kScoreFilterCmd).size(), 1u);
    EXPECT_EQ(filter->numberOfSectionsInTableView(*filter->mainTableView), 2);
    EXPECT_EQ(filter->numberOfRowsInSection(*filter->mainTableView, 0), 3);
    EXPECT_EQ(filter->numberOfRowsInSection(*filter->mainTableView, 1), 1);
    // The grid has three columns at this width, so the fourth subject starts a second row: 2 × 60
    // = 120.
    EXPECT_DOUBLE_EQ(filter->heightForRowAtIndexPath(*filter->mainTableView, IndexPath::forRow(0, 1)), 120)
        << "four subjects take two rows of 60";

    // Position 0 is subject 12. The categories are then tapped as position 1 and position 0, ids 3
    // and 1, so the expected "3,1" can't come from the server's order.
    ASSERT_TRUE(tapSubject(*filter, 0));
    ASSERT_TRUE(tapCategory(*filter, 1));
    ASSERT_TRUE(tapCategory(*filter, 0));
    EXPECT_EQ(cell(*filter, 1, 0)->accessoryType(), platform::ui::TableViewCellAccessoryType::Checkmark);
    EXPECT_EQ(cell(*filter, 2, 0)->accessoryType(), platform::ui::TableViewCellAccessoryType::None);
    // Only position 0 was tapped. Position 3 has the same name and is drawn as chosen, but its id
    // 15 does not appear in the saved "12,13".
    EXPECT_TRUE(subject(*filter, 3)->isSelected()) << "a subject of the same name shows chosen after the reload";
    ASSERT_TRUE(tapSubject(*filter, 1));
    save(*filter);
    EXPECT_EQ(nav->topViewController().get(), nav->viewControllers().front().get()) << "保存 goes back";
    ASSERT_EQ(heard->calls, 1);
    EXPECT_EQ(heard->categories, "3,1");
    EXPECT_EQ(heard->subjects, "12,13");
}

TEST_F(ScoreFilterScreen, SavingWithNothingChosenHandsBackTwoEmptyTexts) {
    auto filter = open();
    save(*filter);
    // The delegate is called even when nothing is chosen, so it can rely on one answer for this
    // save.
    ASSERT_EQ(heard->calls, 1);
    EXPECT_EQ(heard->categories, "");
    EXPECT_EQ(heard->subjects, "");
}

TEST_F(ScoreFilterScreen, ACategoryOfTotalsOrEveryCategoryBarsChoosingAllSubjects) {
    auto filter = open();
    ASSERT_TRUE(allButton(*filter, 1));
    EXPECT_TRUE(allButton(*filter, 1)->isEnabled());
    // Position 2 is category 5 of type 2, and this one choice is enough to disable the subjects'
    // select-all.
    ASSERT_TRUE(tapCategory(*filter, 2));
    letTimePass(100);
    EXPECT_FALSE(allButton(*filter, 1)->isEnabled()) << "a category of type 2";
    ASSERT_TRUE(tapCategory(*filter, 0));
    // This second tap takes category 5 out again and leaves category 1 of type 1, so the button
    // depends on what is still chosen and not on what was tapped before.
    ASSERT_TRUE(tapCategory(*filter, 2));
    letTimePass(100);
    EXPECT_TRUE(allButton(*filter, 1)->isEnabled()) << "removed again, with no other total chosen";

    ASSERT_TRUE(tapCategory(*filter, 0));  // nothing chosen again
    // Choosing every category includes the one of type 2, and the subjects' select-all is disabled
    // again.
    ASSERT_TRUE(tapSelectAll(*filter, 0));
    letTimePass(100);
    EXPECT_TRUE(filter->isSelectedAllType);
    EXPECT_TRUE(allButton(*filter, 0)->isSelected());
    EXPECT_FALSE(allButton(*filter, 1)->isEnabled()) << "every category";
    ASSERT_TRUE(tapSubject(*filter, 2));
    EXPECT_TRUE(subject(*filter, 2)->isSelected()) << "single subjects still toggle";
    save(*filter);
    // Select-all hands the ids back in the order of the server's list.
    EXPECT_EQ(heard->categories, "1,3,5");
    EXPECT_EQ(heard->subjects, "14");
}

TEST_F(ScoreFilterScreen, AfterSelectingAllSubjectsATappedOneLeavesTheResultButShowsChosenAgain) {
    auto filter = open();
    ASSERT_TRUE(tapSelectAll(*filter, 1));
    letTimePass(100);
    EXPECT_TRUE(filter->isSelectedAllSubject);
    EXPECT_TRUE(allButton(*filter, 1)->isSelected());
    for (int64_t i = 0; i < 4; ++i) EXPECT_TRUE(subject(*filter, i)->isSelected()) << i;
    ASSERT_TRUE(tapSubject(*filter, 1));
    EXPECT_FALSE(subject(*filter, 1)->isSelected());
    // Folding the category section reloads the table. The all-subjects choice still governs how
    // the buttons are drawn, so position 1 looks chosen again, although id 13 stays out of the
    // result: 12, 13, 14, 15 becomes "12,14,15".
    filter->expandTypeCell();  // any reload
    letTimePass(100);
    EXPECT_TRUE(subject(*filter, 1)->isSelected());
    EXPECT_EQ(filter->numberOfRowsInSection(*filter->mainTableView, 0), 0) << "the folded section";
    save(*filter);
    EXPECT_EQ(heard->categories, "");
    EXPECT_EQ(heard->subjects, "12,14,15");
}

TEST_F(ScoreFilterScreen, TheSubjectGridsColumnsFollowTheScreenWidth) {
    struct Case {
        double width;
        long columns;
        double pitch;
    };
    // In each case the last column starts 108 points before the right edge, counting from a first
    // column at 15: 15 + 2 × 98.5 = 212 = 320 − 108, and 15 + 3 × 97 = 306 = 414 − 108. The fourth
    // column appears somewhere between 375 and 414.
    for (const Case& c :
         {Case{.width = 320, .columns = 3, .pitch = 98.5}, Case{.width = 375, .columns = 3, .pitch = 126},
          Case{.width = 414, .columns = 4, .pitch = 97}}) {
        SCOPED_TRACE(c.width);
        const auto grid = ResultsScreeningViewController::gridColumns(c.width);
        EXPECT_EQ(grid.columns, c.columns);
        EXPECT_DOUBLE_EQ(grid.pitch, c.pitch);
    }
    auto filter = open();
    // The hosted screen uses the pitch of the 320-point case. Position 1 starts at 113.5, and
    // position 3 wraps to the first column of the second row, 60 points down.
    EXPECT_DOUBLE_EQ(subject(*filter, 1)->frame().x(), 15 + 98.5);
    EXPECT_DOUBLE_EQ(subject(*filter, 3)->frame().x(), 15);
    EXPECT_DOUBLE_EQ(subject(*filter, 3)->frame().y(), 60);
}

TEST_F(ScoreFilterScreen, AnEmptyReplyShowsTheEmptyIconAndAFailureItsViewWithARetry) {
    // Two empty arrays are a successful reply: the model is set, so open() returns normally, and
    // the prompt view says that there is nothing to choose.
    auto empty = open(json{{"categories", json::array()}, {"subjects", json::array()}});
    EXPECT_TRUE(empty->view()->viewWithTag(TzUIViewHelper::kPromptViewTag));
    save(*empty);
    EXPECT_EQ(heard->categories + "|" + heard->subjects, "|");

    replyFailure(scoreModule(), S::kScoreFilterCmd, 7, "服务繁忙");
    nav = host(std::make_shared<BaseViewController>());
    // The screen is pushed by hand here because open() waits for a model, which a failed load
    // doesn't bring.
    auto failed = std::make_shared<ResultsScreeningViewController>();
    nav->pushViewController(failed, false);
    ASSERT_TRUE(WAIT_FOR(showsText(QuvUIDataPromptHelper::kDataErrorText)));
    // Without a model the table has no sections at all, so nothing can be chosen behind the
    // failure view.
    EXPECT_EQ(failed->numberOfSectionsInTableView(*failed->mainTableView), 0);
    // The good reply is in place before the retry is tapped, so the second load succeeds on the
    // same screen object.
    replyScores(S::kScoreFilterCmd, kChoices);
    letTimePass(3000);
    auto retry = byText(QuvUIDataPromptHelper::kRetryTitle);
    ASSERT_TRUE(retry);
    ASSERT_TRUE(tap(*retry));
    ASSERT_TRUE(WAIT_FOR(failed->scoreModel != nullptr));
    WAIT_FOR(nothingUnderWay());
    // A successful retry removes the prompt and brings both sections back without the screen being
    // opened again.
    EXPECT_FALSE(failed->view()->viewWithTag(TzUIViewHelper::kPromptViewTag));
    EXPECT_EQ(failed->numberOfSectionsInTableView(*failed->mainTableView), 2);
}

}  // namespace
