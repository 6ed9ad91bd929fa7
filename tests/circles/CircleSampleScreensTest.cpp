// The fixed sample screens of circle management and topics on the main
// window, driven through the event layer: each opens the next as its table
// says, their rows are the sample rows at their built heights, their
// buttons act on nothing, and nothing reaches the back end.
#include "circles/CircleSampleScreens.h"
#include "images/GridPhotoCollectionView.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/TextView.h"
#include "tests/support/ShellFixture.h"
#include "views/buttons/NbButton.h"
#include "views/input/PlaceholderTextView.h"

using namespace quv;
using namespace quv::test;

class CircleSampleScreens : public ShellTest {
protected:
    // Taps the middle of a row of the screen's table.
    void tapRow(platform::ui::TableView& table, long row) {
        // Cells exist only once the table is laid out, and only for rows on screen, so a row
        // scrolled out of view would give no cell.
        table.layoutIfNeeded();
        auto cell = table.cellForRowAtIndexPath(platform::ui::IndexPath::forRow(row, 0));
        // A failed ASSERT leaves only this helper; the calling test goes on and fails at its own
        // check of the top screen.
        ASSERT_TRUE(cell);
        window->layoutIfNeeded();
        // Converting to a null view gives window coordinates, which the simulated touch needs. The
        // window is laid out first so that the frame is the final one.
        const auto frame = cell->convertRect(cell->bounds(), nullptr);
        input.tap({frame.x() + frame.width() / 2, frame.y() + frame.height() / 2});
        letTimePass();
    }
    std::shared_ptr<BaseNavigationViewController> nav;
};

TEST_F(CircleSampleScreens, EachScreenOpensTheNextAsItsTableSaysAndNothingIsSent) {
    auto management = std::make_shared<ManagementCircleViewController>();
    nav = host(management);
    EXPECT_EQ(management->title(), "管理圈子");
    auto grid = management->recommendedCirclesCollectionView->circlesCollectionView;
    ASSERT_TRUE(grid);
    grid->layoutIfNeeded();
    EXPECT_EQ(grid->numberOfItemsInSection(0), RecommendedCirclesCollectionView::kItems);
    EXPECT_TRUE(showsText("亲子拓展")) << "every item shows the sample circle";
    auto item = grid->cellForItemAtIndexPath(platform::ui::IndexPath::forItem(2, 0));
    ASSERT_TRUE(item);
    ASSERT_TRUE(tap(*item));
    letTimePass();
    // The cast gives null both when the tap opened nothing and when it opened another kind of
    // screen, so the assert below covers the two.
    auto detail = std::dynamic_pointer_cast<CirclesDetailsTableViewController>(nav->topViewController());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->title(), "圈子明细");
    EXPECT_EQ(detail->tableView->numberOfRowsInSection(0), 2);
    EXPECT_EQ(detail->heightForRowAtIndexPath(*detail->tableView, platform::ui::IndexPath::forRow(0, 0)), 75);
    ASSERT_TRUE(detail->joinCircleButon);
    ASSERT_TRUE(tap(*detail->joinCircleButon));
    letTimePass();
    EXPECT_EQ(nav->topViewController(), detail) << "joining does nothing";

    auto topics = std::make_shared<TopicsListViewController>();
    // Hosting a second root replaces nav, so the checks from here on look at the new stack and not
    // at the circle screens.
    nav = host(topics);
    EXPECT_EQ(topics->title(), "话题列表");
    EXPECT_EQ(topics->tableView->numberOfRowsInSection(0), 5);
    EXPECT_EQ(topics->heightForRowAtIndexPath(*topics->tableView, platform::ui::IndexPath::forRow(4, 0)), 55);
    tapRow(*topics->tableView, 3);
    auto body = std::dynamic_pointer_cast<CampusActivitiesDetailsViewController>(nav->topViewController());
    ASSERT_TRUE(body);
    EXPECT_EQ(body->title(), "话题正文");
    EXPECT_TRUE(showsText(CampusActivitiesDetailsViewController::kTopicTitle));
    EXPECT_EQ(body->tableView->numberOfRowsInSection(0), 10);
    EXPECT_EQ(body->heightForRowAtIndexPath(*body->tableView, platform::ui::IndexPath::forRow(0, 0)), 105)
        << "a comment row is as high as it was built";

    // The reply bar rides on the keyboard and goes back to rest; its send button sends nothing.
    ASSERT_TRUE(body->replyBar);
    // Taken before the keyboard appears, as the reference for both the raised and the restored
    // position.
    const auto resting = body->replyBar->frame();
    ASSERT_TRUE(tap(*body->replyBar->placeHolderTextView()));
    letTimePass();
    ASSERT_TRUE(platform::ui::Keyboard::shared()->isVisible());
    // y grows downward, so riding up on the keyboard means a y smaller by exactly the keyboard's
    // height.
    EXPECT_EQ(body->replyBar->frame().y(), resting.y() - platform::ui::Keyboard::kHeight);
    input.type("写一句");
    tap(*body->replyBar->sendBtn());
    letTimePass();
    body->replyBar->resignTextView();
    letTimePass();
    // Compares the whole frame, so the bar has to regain its size as well as its place after text
    // was typed.
    EXPECT_EQ(body->replyBar->frame(), resting);

    tapRow(*body->tableView, 1);
    auto review = std::dynamic_pointer_cast<ReviewDetailsViewController>(nav->topViewController());
    ASSERT_TRUE(review);
    EXPECT_EQ(review->title(), "评论明细");
    EXPECT_EQ(review->tableView->numberOfRowsInSection(0), 4);
    // Only a lower bound: the header's height follows from its content, so no exact figure is
    // fixed here.
    EXPECT_GT(review->clirclesDetailsHeadedView->frame().height(), 10) << "the header grew to its content";
    tapRow(*review->tableView, 0);
    EXPECT_EQ(nav->topViewController(), review) << "a comment's rows open nothing";

    // Stands last so that it covers every tap above, including the join and send buttons.
    EXPECT_TRUE(backend.requests().empty()) << "the sample screens send nothing";
}
