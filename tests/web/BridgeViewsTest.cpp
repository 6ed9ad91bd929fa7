// The growth-tree category dialog, driven through the event layer on the
// main window.
#include <gtest/gtest.h>

#include "homework/FavoriteGrowingTreeView.h"
#include "platform/ui/ProgressOverlay.h"
#include "platform/ui/Screen.h"
#include "tests/shell/ShellFixture.h"

namespace quv::test {
namespace {

class TagRecorder : public FavoriteGrowingTreeViewDelegate {
public:
    void favoriteGrowingTreeMutipleBoxData(int64_t tagId) override { tags.push_back(tagId); }
    void favoriteGrowingTreeMutipleBoxCancelBtnClicked() override { ++cancels; }
    std::vector<int64_t> tags;
    int cancels = 0;
};

struct DialogCase {
    const char* name;
    std::vector<const char*> taps;
    std::vector<int64_t> tags;
    int cancels = 0;
    bool stillShown = false;
    const char* prompt = nullptr;
};

using BridgeViews = ShellTest;

TEST_F(BridgeViews, TheGrowthTreeDialogReportsTheConfirmedCategory) {
    const DialogCase cases[] = {
        {.name = "no category yet", .taps = {"确定"}, .stillShown = true, .prompt = "请选择收藏到的类别"},
        {.name = "one category", .taps = {"难忘瞬间", "确定"}, .tags = {3}},
        {.name = "the last pick counts", .taps = {"教育心得", "学习轨迹", "确定"}, .tags = {4}},
        {.name = "cancelled", .taps = {"成长历程碑", "取消"}, .cancels = 1},
    };
    const auto screen = platform::ui::Screen::main().bounds.size;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto recorder = std::make_shared<TagRecorder>();
        const platform::ui::Rect frame{30, screen.height / 2 - 120, screen.width - 60, 230};
        auto dialog = std::make_shared<FavoriteGrowingTreeView>(frame, recorder);
        dialog->show();
        settle();
        EXPECT_TRUE(showsText(FavoriteGrowingTreeView::kTitle));
        for (const char* text : c.taps) {
            auto button = byText(text);
            ASSERT_TRUE(button) << text;
            ASSERT_TRUE(tap(*button)) << text;
            settle(100);
        }
        EXPECT_EQ(recorder->tags, c.tags);
        EXPECT_EQ(recorder->cancels, c.cancels);
        EXPECT_EQ(dialog->superview() != nullptr, c.stillShown);
        EXPECT_EQ(showsText("难忘瞬间"), c.stillShown);
        auto overlay = platform::ui::ProgressOverlay::forView(*window);
        if (c.prompt) {
            ASSERT_TRUE(overlay);
            EXPECT_EQ(overlay->detailsLabelText(), c.prompt);
        } else {
            EXPECT_FALSE(overlay);
        }
        settle(3000);
        if (dialog->superview()) {
            ASSERT_TRUE(tap(*byText("取消")));
        }
    }
}

TEST_F(BridgeViews, TheDialogOutlivesNoDelegate) {
    auto recorder = std::make_shared<TagRecorder>();
    auto dialog = std::make_shared<FavoriteGrowingTreeView>(platform::ui::Rect{30, 164, 260, 230}, recorder);
    dialog->show();
    settle();
    recorder.reset();
    ASSERT_TRUE(tap(*byText("教育心得")));
    ASSERT_TRUE(tap(*byText("确定")));
    settle();
    EXPECT_EQ(dialog->superview(), nullptr) << "closes even when nobody listens";
}

}  // namespace
}  // namespace quv::test
