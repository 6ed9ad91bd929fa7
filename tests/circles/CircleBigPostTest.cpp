// A class circle's feed whose reply carries a post as big as a reply may be:
// its card shows two screens of the text, the feed answers taps, and no text
// layout on the way lays out more than a card shows.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "circles/CampusShareCell.h"
#include "circles/CirclesListViewController.h"
#include "helpers/ListRowText.h"
#include "input/QuvMLEmojiLabel.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextCut.h"
#include "shell/BaseNavigationViewController.h"
#include "tests/circles/CircleScreenFixture.h"
#include "tests/support/ReplySizedText.h"
#include "tests/support/Waiting.h"

using namespace quv;
using namespace quv::test;

namespace {

class CircleBigPost : public CircleScreenTest {};

// A post's text as long as fits a reply, with faces and a link.
std::string circleBigPostText() {
    return replySizedText("今天运动会<f001>，请看 http://school.example.cn/p/1 的照片。Sports day today! ");
}

}  // namespace

TEST_F(CircleBigPost, ACardShowsTwoScreensOfAHugePostAndTheFeedStaysResponsive) {
    signInAs(2);
    const std::string text = circleBigPostText();
    addPosts(1, "s", 1, {{"content", text}});
    addPosts(1, "t", 2);
    platform::ui::textcut::resetLargestLaidOutBytes();
    auto list = std::make_shared<CirclesListViewController>();
    list->circleType = 1;
    auto nav = host(list);
    ASSERT_TRUE(waitForRows(*list, 3));
    ASSERT_EQ(list->dataSource()[0]->content, text);
    platform::ui::render::screenshot(2);

    // Two screens of the huge post, from its start; the short posts whole.
    auto big = cellAt(*list, 0);
    ASSERT_TRUE(big);
    const std::string shown = big->lblContent->text();
    EXPECT_EQ(text.compare(0, shown.size(), shown), 0) << "the card shows the text's start";
    EXPECT_LE(big->lblContent->frame().height(), ListRowText::maxHeight());
    EXPECT_GT(big->lblContent->frame().height(), ListRowText::maxHeight() - 40);
    auto& table = *list->tableView;
    EXPECT_LT(table.contentSize().height, 2 * ListRowText::maxHeight());
    keepScreenshot("circle-big-post");

    // Swiped down to the next post, a tap opens it.
    for (int i = 0; i < 20; ++i) {
        auto next = cellAt(*list, 1);
        if (next) {
            const auto frame = next->convertRect(next->bounds(), &table);
            if (frame.maxY() <= table.contentOffset().y + table.bounds().height() - 10) break;
        }
        ASSERT_TRUE(input.swipe(table, platform::ui::SwipeUp, 300));
        letTimePass();
    }
    auto next = cellAt(*list, 1);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->lblContent->text(), "动态t1");
    window->layoutIfNeeded();
    const auto frame = next->convertRect(next->bounds(), nullptr);
    input.tap({frame.x() + 30, frame.y() + 30});
    ASSERT_TRUE(WAIT_FOR(nav->topViewController().get() != list.get()));

    // No layout on the way laid out more than a few cards' worth of text.
    EXPECT_LT(platform::ui::textcut::largestLaidOutBytes(), size_t{200'000});
}
