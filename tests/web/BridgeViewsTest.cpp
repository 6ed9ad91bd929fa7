// The growth-tree category dialog, driven through the event layer on the
// main window.
#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/ProgressOverlay.h"
#include "platform/ui/Screen.h"
#include "tests/support/ShellFixture.h"
#include "views/alerts/TzAlertView.h"
#include "views/popups/FavoriteGrowingTreeView.h"

namespace quv::test {
namespace {

// Keeps each confirmed id in the order it arrives and counts the cancels, so a report sent twice
// shows up as a longer vector and not just as the same last value.
class TagRecorder : public FavoriteGrowingTreeViewDelegate {
public:
    void favoriteGrowingTreeMutipleBoxData(int64_t tagId) override { tags.push_back(tagId); }
    void favoriteGrowingTreeMutipleBoxCancelBtnClicked() override { ++cancels; }
    std::vector<int64_t> tags;
    int cancels = 0;
};

// One run of the dialog. The taps are button titles pressed in order. A field left out keeps its
// default, which stands for nothing reported, no cancel, the dialog gone and no alert.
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
        // A fresh recorder for each case, so ids and cancels from an earlier case cannot satisfy a
        // later one.
        auto recorder = std::make_shared<TagRecorder>();
        const platform::ui::Rect frame{30, screen.height / 2 - 120, screen.width - 60, 230};
        auto dialog = std::make_shared<FavoriteGrowingTreeView>(frame, recorder);
        dialog->show();
        letTimePass();
        EXPECT_TRUE(showsText(FavoriteGrowingTreeView::kTitle));
        for (const char* text : c.taps) {
            auto button = byText(text);
            ASSERT_TRUE(button) << text;
            ASSERT_TRUE(tap(*button)) << text;
            letTimePass(400);
        }
        // Picking a category reports nothing by itself. In the third case two picks and one
        // confirm must give {4}, not {3, 4} or a list with the first pick.
        EXPECT_EQ(recorder->tags, c.tags);
        EXPECT_EQ(recorder->cancels, c.cancels);
        EXPECT_EQ(dialog->superview() != nullptr, c.stillShown);
        // A category title stands for the dialog here, because "确定" may also belong to the alert.
        EXPECT_EQ(showsText("难忘瞬间"), c.stillShown);
        // The refusal is an alert of its own with one "确定".
        auto alerts = inWindows([](const platform::ui::View& v) { return dynamic_cast<const TzAlertView*>(&v); });
        // With the alert up there can be two buttons titled "确定", so the one to tap is taken from
        // the alert's own list instead of by its text.
        if (c.prompt) {
            ASSERT_EQ(alerts.size(), 1u);
            EXPECT_TRUE(showsText(c.prompt));
            auto alert = std::dynamic_pointer_cast<TzAlertView>(alerts.front());
            ASSERT_EQ(alert->buttons().size(), 1u);
            ASSERT_TRUE(tap(*alert->buttons().front()));
        } else {
            EXPECT_TRUE(alerts.empty());
        }
        EXPECT_FALSE(platform::ui::ProgressOverlay::forView(*window));
        letTimePass(3000);
        // A refused dialog is still up. Left there, its buttons could be the ones byText finds in
        // the next case.
        if (dialog->superview()) {
            ASSERT_TRUE(tap(*byText("取消")));
        }
    }
}

TEST_F(BridgeViews, TheDialogOutlivesItsDelegateAndKeepsItsChoiceWhenShownAgain) {
    auto recorder = std::make_shared<TagRecorder>();
    auto dialog = std::make_shared<FavoriteGrowingTreeView>(platform::ui::Rect{30, 164, 260, 230}, recorder);
    dialog->show();
    letTimePass();
    ASSERT_TRUE(tap(*byText("难忘瞬间")));
    ASSERT_TRUE(tap(*byText("确定")));
    letTimePass();
    EXPECT_EQ(recorder->tags, (std::vector<int64_t>{3}));
    EXPECT_EQ(dialog->superview(), nullptr);
    // Shown again, the earlier choice is still marked and confirms at once.
    dialog->show();
    letTimePass();
    // The buttons count from 0 and the reported ids here from 1, so index 2 is the category
    // confirmed above as 3.
    EXPECT_TRUE(dialog->allBoxButtonList().at(2)->isSelected());
    // The point lies outside the dialog's frame, which starts at x 30 and y 164.
    input.tap({10, 20});
    letTimePass();
    EXPECT_TRUE(dialog->superview()) << "a tap on the grey layer changes nothing";
    // This drops the test's one reference to the recorder. The dialog must not keep the delegate
    // alive, or the confirm below would still be heard and close it.
    recorder.reset();
    ASSERT_TRUE(tap(*byText("确定")));
    letTimePass();
    EXPECT_TRUE(dialog->superview()) << "nobody listens: it stays";
    // Cancel needs no delegate to close the dialog, which leaves the user a way out.
    ASSERT_TRUE(tap(*byText("取消")));
    letTimePass();
    EXPECT_EQ(dialog->superview(), nullptr);
}

}  // namespace
}  // namespace quv::test
