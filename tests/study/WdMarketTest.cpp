// The Wendaro app market on the sample school: the blackboard at week 1 of
// 20 on every appearance, the tool grid's taps (the composer with send type
// 2, "敬请期待" for the others), the board's tap and the app list.
#include <gtest/gtest.h>

#include "platform/ui/CollectionView.h"
#include "platform/ui/Label.h"
#include "study/StudyBoardViews.h"
#include "study/WdCPMainViewController.h"
#include "tests/study/StudyFixture.h"
#include "tests/support/Waiting.h"
#include "views/grids/TzCollectionCellModel.h"

using namespace quv;
using namespace quv::test;
namespace ui = platform::ui;

class WdMarket : public StudyTest {
protected:
    void open(int roleType) {
        runAs("QuvWendaroProvince");
        ASSERT_TRUE(SampleSchool::serveDefaultOn(backend));
        for (const char* name : {WdCPMainViewController::kComposerScreen, WdCPMainViewController::kTermScreen})
            standIn(name);
        signIn(roleType);
        market = std::make_shared<WdCPMainViewController>();
        nav = host(market);
        // Waits for the apps and for the view to come to rest; the extra 1500 lets the board's
        // progress finish before a test reads it.
        ASSERT_TRUE(WAIT_FOR(!market->cpListDataSource().empty() && quiet(*market->view())));
        window->layoutIfNeeded();
        letTimePass(1500);
    }
    std::vector<std::string> tools() const {
        std::vector<std::string> titles;
        // A tool without a title is kept as an empty text, so the list has one entry for each
        // tool.
        for (const auto& tool : *market->toolsArray) titles.push_back(tool->titleName.value_or(""));
        return titles;
    }
    // Taps the grid item showing the tool's title.
    bool tapTool(const std::string& title) {
        // Lays the grid out first, so the label can be found in it. The tap goes to the nearest
        // collection cell above the label; with no such label or cell the result is false.
        window->layoutIfNeeded();
        auto label = byText(title);
        const ui::View* item = label.get();
        while (item && !dynamic_cast<const ui::CollectionViewCell*>(item)) item = item->superview();
        return item && tap(*item);
    }
    std::shared_ptr<WdCPMainViewController> market;
    std::shared_ptr<BaseNavigationViewController> nav;
};

TEST_F(WdMarket, TheSmsToolOpensTheComposerAndTheOthersAreComing) {
    open(1);
    ASSERT_TRUE(market->blackboradView);
    // Week 1 of 20 is a progress of 0.05.
    EXPECT_DOUBLE_EQ(market->blackboradView->zdProgressView->progress(), 1.0 / 20);
    EXPECT_DOUBLE_EQ(market->blackboradView->startNumberView->frame().x(), 2) << "the marker over week 1 of 20";
    keepScreenshot("wd-market");

    ASSERT_TRUE(tapTool(WdCPMainViewController::kSmsTool));
    letTimePass();
    ASSERT_EQ(openedNames(), std::vector<std::string>{WdCPMainViewController::kComposerScreen});
    EXPECT_EQ(route::number(studyOpened()[0].parameters, "messageSendType"), 2);
    nav->popToRootViewController(false);
    // The same wait as in open, because the progress runs again once the screen is back.
    letTimePass(1500);
    EXPECT_DOUBLE_EQ(market->blackboradView->zdProgressView->progress(), 1.0 / 20) << "replayed on appearing again";

    ASSERT_TRUE(tapTool("布置作业"));
    EXPECT_TRUE(WAIT_FOR(showsText(WdCPMainViewController::kComingText)));
    letTimePass(3000);
    // Still only the composer from before: this tool shows the text and opens no screen, even
    // after the longer wait.
    EXPECT_EQ(openedNames().size(), 1u);

    ASSERT_TRUE(tap(*market->blackboradView));
    letTimePass();
    EXPECT_EQ(openedNames().back(), WdCPMainViewController::kTermScreen);
}

TEST_F(WdMarket, AParentsGridHasNoSmsTool) {
    open(2);
    const auto titles = tools();
    // An empty grid would also hold no SMS tool, so the count of 0 means something only once there
    // are titles.
    EXPECT_FALSE(titles.empty());
    EXPECT_EQ(std::count(titles.begin(), titles.end(), WdCPMainViewController::kSmsTool), 0);
    // Section 2 of the table has one row for each app in the list.
    EXPECT_EQ(market->mainTableView->numberOfRowsInSection(2), static_cast<long>(market->cpListDataSource().size()));
}
