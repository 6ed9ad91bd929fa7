// The mock-up screens beside the homework screens: the check list's two
// sections of sample rows, the discovery page's one tall picture and its
// grid cell, and the online-question page whose search finds nothing.
#include <nlohmann/json.hpp>

#include "homework/ChackHomeworkViewController.h"
#include "homework/DiscoveryHomeTableViewController.h"
#include "homework/QuestionMainViewController.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/SearchBar.h"
#include "platform/ui/SearchDisplayController.h"
#include "tests/homework/HomeworkScreenFixture.h"

using namespace quv;
using namespace quv::test;
using platform::ui::IndexPath;

namespace {

// Opens screens filled with fixed sample content and checks what they show. Each test creates its
// screen by name through the registry, casts it to its concrete class and hosts it before looking
// at its views, with the result of hosting kept in the fixture's nav. Cells and heads that are not
// read from the hosted screen are made on their own and filled by hand.
class HomeworkPrototypes : public HomeworkScreenTest {};

TEST_F(HomeworkPrototypes, TheCheckListShowsTwoSectionsOfTheSampleRow) {
    auto check =
        std::dynamic_pointer_cast<ChackHomeworkViewController>(ScreenRegistry::create("ChackHomeworkViewController"));
    ASSERT_TRUE(check) << "known by its name";
    nav = host(check);
    auto& table = *check->tableView;
    ASSERT_EQ(table.numberOfSections(), 2);
    EXPECT_EQ(table.numberOfRowsInSection(0), 4);
    EXPECT_EQ(table.numberOfRowsInSection(1), 5);
    EXPECT_EQ(table.style(), platform::ui::TableViewStyle::Grouped);
    for (long section : {0, 1}) {
        auto head = std::dynamic_pointer_cast<HomeworkHeadView>(table.headerViewForSection(section));
        ASSERT_TRUE(head) << section;
        EXPECT_EQ(head->timeLabel->text(), "2015-09-01");
        EXPECT_EQ(head->subjectLabel->text(), "历史,生物，地理");
        EXPECT_TRUE(head->backImageView->image());
    }
    // The table is laid out before a cell is fetched. Row 3 is the last of section 0's four rows,
    // so the sample content reaches the end of the section.
    table.layoutIfNeeded();
    auto cell = std::dynamic_pointer_cast<ChackHomeworkCell>(table.cellForRowAtIndexPath(IndexPath::forRow(3, 0)));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->contentLabel->text(), "请抄写故乡一百遍");
    EXPECT_TRUE(cell->homewrokImageView->image());
    EXPECT_DOUBLE_EQ(table.rectForRowAtIndexPath(IndexPath::forRow(0, 1)).height(), 48);
    // This head view carries its own values, 2014 and 地理, unlike the heads in the table, and its
    // lack of a superview is what shows that it is not part of the screen.
    auto unused = check->homeworkHeadView();
    EXPECT_EQ(unused->time(), "2014");
    EXPECT_EQ(unused->subject(), "地理");
    EXPECT_FALSE(unused->superview()) << "nothing shows it";
}

TEST_F(HomeworkPrototypes, TheDiscoveryPageScrollsOneTallPictureAndItsCellsShowOnlyTheFirstSection) {
    auto discovery = std::dynamic_pointer_cast<DiscoveryHomeTableViewController>(
        ScreenRegistry::create("DiscoveryHomeTableViewController"));
    ASSERT_TRUE(discovery);
    EXPECT_TRUE(discovery->hideLeftNav);
    nav = host(discovery);
    ASSERT_TRUE(discovery->mainScrollView);
    EXPECT_EQ(discovery->mainScrollView->contentSize(), (platform::ui::Size{320, 1378}));
    std::shared_ptr<platform::ui::ImageView> picture;
    // The scroll view may hold other children, so they are picked by type, and the last image view
    // found is the one measured.
    for (const auto& child : discovery->mainScrollView->subviews()) {
        if (auto image = std::dynamic_pointer_cast<platform::ui::ImageView>(child)) picture = image;
    }
    ASSERT_TRUE(picture);
    ASSERT_TRUE(picture->image()) << "the sample picture has artwork";
    EXPECT_EQ(picture->frame().size, (platform::ui::Size{320, 1378}));

    auto cell = platform::ui::View::make<DiscoveryConllectionViewCell>();
    // Data and index path go in before creatDiscoveryListView, which builds the title and icon
    // from them. Section 0 gets both views.
    cell->dataSource() = {{"title", "作业"}, {"image", "send_homework"}};
    cell->aIndexPath = IndexPath::forItem(0, 0);
    cell->creatDiscoveryListView();
    ASSERT_TRUE(cell->dicoveryTitleLabel && cell->dicoveryIconImageView);
    EXPECT_EQ(cell->dicoveryTitleLabel->text(), "作业");
    EXPECT_TRUE(cell->dicoveryIconImageView->image());
    // Item 0 of section 1 on the same cell: the second call must also clear what the first one
    // built, as a label left from section 0 would still be set.
    cell->aIndexPath = IndexPath::forItem(0, 1);
    cell->creatDiscoveryListView();
    EXPECT_FALSE(cell->dicoveryTitleLabel) << "a cell of another section stays empty";

    auto head = platform::ui::View::make<DiscoveryCollectionHeadView>();
    head->setHeadTitleString("推荐");
    EXPECT_EQ(head->headTitleLabel->text(), "推荐");
}

TEST_F(HomeworkPrototypes, TheQuestionPageTakesItsTextsFromTheAppsBundleAndFindsNothing) {
    auto question =
        std::dynamic_pointer_cast<QuestionMainViewController>(ScreenRegistry::create("QuestionMainViewController"));
    ASSERT_TRUE(question);
    nav = host(question);
    EXPECT_EQ(question->title(), "在线答疑");
    ASSERT_TRUE(question->questionSearchBar);
    EXPECT_EQ(question->questionSearchBar->placeholder(), "搜索你想问的问题");
    EXPECT_FALSE(QuestionMainViewController::appsText("noSuchKey"));
    // The bar is tapped first so that the typed text has a field to go to, and time must pass
    // before the results table is read.
    ASSERT_TRUE(tap(*question->questionSearchBar));
    input.type("分数");
    letTimePass();
    auto results = question->questionSearchDisplay->searchResultsTableView();
    ASSERT_TRUE(results);
    EXPECT_EQ(results->numberOfRowsInSection(0), 0);

    auto cell = platform::ui::View::make<QuestionCell>(platform::ui::TableViewCellStyle::Default, "questionCell");
    // A card 302 wide starting at 9 ends at 311, which leaves 9 on the right of a 320 wide row as
    // well.
    EXPECT_EQ(cell->cardView->frame(), (platform::ui::Rect{9, 9, 302, 63}));
    EXPECT_DOUBLE_EQ(cell->iconImgView->frame().y(), 11.5);
    EXPECT_EQ(cell->titleLabel->text(), "");
}

}  // namespace
