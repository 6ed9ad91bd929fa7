// A score list whose reply carries a subject as big as a reply may be: its
// tag is as wide as for any subject too wide for it, every other tag keeps
// the width its name gives it, and no text layout on the way lays out more
// than a tag shows.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "attendance/QueryScoreListViewController.h"
#include "attendance/ScoreView.h"
#include "helpers/BaseHelperText.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/TextCut.h"
#include "tests/attendance/ScoreScreenFixture.h"
#include "tests/support/ReplySizedText.h"
#include "tests/support/Waiting.h"

using namespace quv;
using namespace quv::test;

namespace {

class ScoreBigReply : public ScoreScreenTest {};

}  // namespace

TEST_F(ScoreBigReply, ATagFitsItsSubjectAndAHugeOneIsMeasuredFromWhatTheTagHolds) {
    const std::string huge = replySizedText("数学Maths");
    const std::vector<std::string> subjects = {"数学", "英语综合实践", "一个很长很长很长很长很长很长的科目名称",
                                               "语文\n阅读", huge};
    {
        std::lock_guard<std::mutex> lock(feed->mutex);
        for (size_t i = 0; i < subjects.size(); ++i) {
            feed->scores.push_back(
                scoreJson(static_cast<int64_t>(i) + 1, 1, 90, static_cast<int64_t>(i) + 1, {{"subject", subjects[i]}}));
        }
    }
    serveScores();
    platform::ui::textcut::resetLargestLaidOutBytes();
    auto list = openList();
    ASSERT_TRUE(list);
    ASSERT_TRUE(waitForRows(*list, subjects.size()));
    // Each card as shown, scrolled to.
    struct Shown {
        std::string text;
        double width = 0, cardWidth = 0;
    };
    std::vector<Shown> shown;
    std::shared_ptr<ScoreView> last;
    for (size_t i = 0; i < subjects.size(); ++i) {
        list->tableView->scrollToRowAtIndexPath(platform::ui::IndexPath::forRow(static_cast<long>(i), 0),
                                                platform::ui::TableViewScrollPosition::Middle, false);
        platform::ui::render::screenshot(2);
        last = cardAt(*list, static_cast<long>(i));
        ASSERT_TRUE(last) << i;
        shown.push_back({last->subNameLabel->text(), last->subNameLabel->frame().width(), last->frame().width()});
    }
    EXPECT_LT(platform::ui::textcut::largestLaidOutBytes(), size_t{200'000});

    // Each tag as wide as the whole name measured on one line makes it, and
    // the huge one as wide as any name too wide for its tag (measured whole
    // on one line it is wider than the layout's coordinates reach and came
    // out as no width at all: a tag of 30 points).
    for (size_t i = 0; i < subjects.size(); ++i) {
        const double w = shown[i].cardWidth;
        const bool tooWide = subjects[i].size() > 100'000;
        double expected =
            tooWide ? w : BaseHelperText::sizeOfString(subjects[i], platform::ui::Font::system(17)).width + 30;
        if (expected > w / 2) expected = w / 2 - 50;
        EXPECT_EQ(shown[i].text, subjects[i]) << i;
        EXPECT_DOUBLE_EQ(shown[i].width, expected) << i;
    }

    // The list answers a tap: the score opens.
    ASSERT_TRUE(tap(*last));
    ASSERT_TRUE(WAIT_FOR(nav->topViewController().get() != list.get()));
}
