// The square's cards on its newest list, on the main window against the
// loopback back end: each card shows the post's date text, its text in a
// label as high as the text measures, and a card as high as the card's own
// measure of the post; a post whose row has not been needed yet has no date
// text until it is scrolled to. In the edition that keeps texts whole and in
// the one that cuts them.
#include "circles/CircleModel.h"
#include "circles/SquareContainerViewController.h"
#include "circles/SquareShareCell.h"
#include "input/QuvMLEmojiLabel.h"
#include "platform/foundation/Dispatch.h"
#include "platform/ui/ImageView.h"
#include "tests/circles/CircleScreenFixture.h"
#include "tests/support/TestImages.h"
#include "tests/support/Waiting.h"
#include "utilities/NSDateCategory.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;

namespace {

class SquareCard : public CircleScreenTest {
protected:
    json squareCardPictures(const std::string& prefix, int count) {
        json list = json::array();
        for (int i = 0; i < count; ++i) {
            const std::string path = "/square-card/" + prefix + std::to_string(i) + ".png";
            backend.serveFile(path, solidImage({120, 90}, platform::ui::Color::withRGB255(90, 160, 220))->pngData(),
                              "image/png");
            list.push_back({{"thumb", backend.baseUrl() + path}, {"original", backend.baseUrl() + path}});
        }
        return list;
    }

    std::shared_ptr<BaseNavigationViewController> nav;
};

}  // namespace

TEST_F(SquareCard, EachCardShowsItsDateAndIsAsHighAsItsTextAndPicturesMeasure) {
    std::string longText;
    for (int i = 0; i < 12; ++i) longText += "每天睡前读二十分钟，";
    const struct {
        const char* edition;
        bool cuts;
    } editions[] = {{.edition = edition::kTarsel, .cuts = false}, {.edition = edition::kWendaroProvince, .cuts = true}};
    for (const auto& e : editions) {
        SCOPED_TRACE(e.edition);
        runAs(e.edition);
        signInAs(2);
        {
            std::lock_guard<std::mutex> lock(feed->mutex);
            feed->posts.clear();
        }
        addPosts(4, "text", 1, {{"content", "今天读完了一本书[微笑][鼓掌]"}, {"userName", "周敏"}});
        addPosts(4, "grid", 1, {{"content", ""}, {"userName", "林海"}, {"images", squareCardPictures("g", 4)}});
        addPosts(4, "long", 1, {{"content", longText}, {"userName", "王晓岚"}});
        addPosts(4, "one", 1, {{"content", "周末去图书馆"}, {"images", squareCardPictures("o", 1)}});
        addPosts(4, "more", 6);
        auto circle = std::make_shared<CircleModel>();
        circle->circleId = 801;
        circle->name = "亲子阅读";
        circle->following = 1;
        nav = host(std::make_shared<BaseViewController>());
        auto square = std::make_shared<SquareContainerViewController>();
        square->setCircleModel(circle);
        nav->pushViewController(square, false);
        letTimePass();
        ASSERT_TRUE(square->newestVC);
        auto& list = *square->newestVC;
        ASSERT_TRUE(waitForRows(list, 10));

        const auto& last = list.dataSource().back();
        EXPECT_TRUE(last->dateString.empty()) << "a row far below the screen is not written yet";
        for (long row = 0; row < 4; ++row) {
            SCOPED_TRACE(row);
            list.tableView->scrollToRowAtIndexPath(platform::ui::IndexPath::forRow(row, 0),
                                                   platform::ui::TableViewScrollPosition::Top, false);
            letTimePass();
            const auto& post = list.dataSource()[static_cast<size_t>(row)];
            if (post->pictureCount() == 1) {
                // The one picture comes over real HTTP (later on a busy machine);
                // its card takes its height once the picture is in.
                ASSERT_TRUE(WAIT_FOR(CampusShareCell::singleThumbnailOnDisk(*post) != nullptr));
                // The transfer hands its answer to the main thread after the
                // file is written: once it has, the card reloads with it.
                ASSERT_TRUE(WAIT_FOR(nothingUnderWay()));
                letTimePass();
            }
            auto cell = std::dynamic_pointer_cast<SquareShareCell>(cellAt(list, row));
            ASSERT_TRUE(cell);
            EXPECT_EQ(cell->lblTime->text(), NSDateCategory::transformDateForSection(post->dt));
            EXPECT_FALSE(cell->lblTime->text().empty());
            const std::string shown = SquareShareCell::shownTextOf(post->content);
            EXPECT_EQ(shown.size() < post->content.size(), e.cuts && post->content == longText);
            const double textHeight = shown.empty()
                                          ? 0
                                          : QuvMLEmojiLabel::sizeForLabelWidth(
                                                280, shown, platform::ui::Font::system(CampusShareCell::kFontSize),
                                                CampusShareCell::kLineSpacing, {})
                                                .height;
            EXPECT_NEAR(cell->lblContent->frame().height(), textHeight, 1e-9);
            EXPECT_NEAR(cell->backView->frame().height(), cell->cardHeightWithJXQItem(post), 1e-9);
            EXPECT_GT(cell->backView->frame().height(), SquareShareCell::kTextTop + textHeight);
            if (post->pictureCount() == 1) {
                EXPECT_GE(cell->imvBigImage->frame().y(), SquareShareCell::kTextTop + textHeight);
            } else if (post->pictureCount() > 1) {
                EXPECT_GE(cell->smallImageContainer->frame().y(), SquareShareCell::kTextTop + textHeight);
            }
        }

        list.tableView->setContentOffset({0, 0});
        letTimePass();
        keepScreenshot(std::string("square-cards-") + e.edition);

        // Scrolled to, the last row gets its date and its card.
        list.tableView->scrollToRowAtIndexPath(platform::ui::IndexPath::forRow(9, 0),
                                               platform::ui::TableViewScrollPosition::Bottom, false);
        letTimePass();
        auto cell = std::dynamic_pointer_cast<SquareShareCell>(cellAt(list, 9));
        ASSERT_TRUE(cell);
        EXPECT_EQ(last->dateString, NSDateCategory::transformDateForSection(last->dt));
        EXPECT_EQ(cell->lblTime->text(), last->dateString);
        EXPECT_NEAR(cell->backView->frame().height(), cell->cardHeightWithJXQItem(last), 1e-9);
        nav.reset();
        window->setRootViewController(nullptr);
        letTimePass();
    }
}
