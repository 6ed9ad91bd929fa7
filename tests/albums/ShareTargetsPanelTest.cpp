// The album's share panel: each target is its icon and its name, and a tap
// on either tells the delegate the target's number (counted from one) and
// closes the panel.
#include <gtest/gtest.h>

#include "albums/ShareMessagePopView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "tests/support/ShellFixture.h"

using namespace quv;
using namespace quv::test;
namespace ui = platform::ui;

namespace {

class ChosenTargets : public ShareMessagePopViewDelegate {
public:
    // Keeps every answer in order, so a tap reported twice shows as an extra entry.
    std::vector<int64_t> chosen;
    void didSelectedButtonWithIndex(int64_t index) override { chosen.push_back(index); }
};

class ShareTargetsPanel : public ShellTest {};

}  // namespace

TEST_F(ShareTargetsPanel, AnAlbumShareTargetAnswersOnItsIconAndOnItsName) {
    std::vector<ShareMessagePopView::Target> targets;
    for (const char* title : {"班级圈", "微信", "朋友圈", "QQ好友", "QQ空间"})
        targets.push_back({.buttonTitle = title, .buttonNormal = "share_icon", .buttonPress = "share_icon"});
    // One delegate serves all the cases, so its list grows from case to case.
    auto delegate = std::make_shared<ChosenTargets>();
    struct Case {
        size_t target;
        bool onName;
    };
    // Positions count from 0 here, the reported numbers from 1: the taps on 0, 1, 3 and 4 leave 1,
    // 2, 4 and 5 in the list.
    const Case cases[] = {
        {.target = 0, .onName = false},
        {.target = 1, .onName = true},
        {.target = 3, .onName = true},
        {.target = 4, .onName = true},
    };
    std::vector<int64_t> expected;
    for (const auto& c : cases) {
        SCOPED_TRACE(targets[c.target].buttonTitle + (c.onName ? " by name" : " by icon"));
        // A tap closes the panel, so each case needs a new one.
        auto panel = ui::View::make<ShareMessagePopView>(ui::Rect(10, 100, 300, 260), targets);
        panel->sharePopBackViewDelegate = delegate;
        panel->showSharePopBackView();
        letTimePass();
        ASSERT_EQ(panel->targetButtons().size(), targets.size());
        const auto& target = *panel->targetButtons()[c.target];
        EXPECT_EQ(target.titleLabel()->text(), targets[c.target].buttonTitle);
        EXPECT_TRUE(target.titleLabel()->isDescendantOf(&target)) << "the name belongs to the target";
        // The casts give both branches one type, as a label and an image view have no common type
        // the conditional could pick by itself.
        const ui::View& part = c.onName ? static_cast<const ui::View&>(*target.titleLabel())
                                        : static_cast<const ui::View&>(*target.imageView());
        // The tap point is computed from the frames, so the layout has to be done before they are
        // converted to window coordinates.
        layOutWindows();
        input.tap(part.convertRect(part.bounds(), nullptr).center());
        letTimePass();
        expected.push_back(static_cast<int64_t>(c.target) + 1);
        EXPECT_EQ(delegate->chosen, expected);
        // Having no superview is what closed means here.
        EXPECT_FALSE(panel->superview());
    }
}
