// The placeholder of waiting notifications: ten empty notification rows for
// every role, whatever is stored, and nothing happens on a tap.
#include <memory>

#include "notifications/MsgNotifyListCell.h"
#include "notifications/NotificationTables.h"
#include "notifications/WaitSendingNotifyViewController.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "tests/notifications/SchoolNoticeFixture.h"
#include "tests/support/Waiting.h"

using namespace quv;
using namespace quv::test;

class WaitingNotifyScreen : public SchoolNoticeTest {};

// Runs for role 1 and role 2 in turn, each with a notification in the store. Rows that stay empty
// therefore cannot be explained by an empty table.
TEST_F(WaitingNotifyScreen, TenEmptyRowsForEveryRoleAndATapChangesNothing) {
    for (const int32_t roleType : {1, 2}) {
        SCOPED_TRACE(roleType);
        signInAs(roleType == 1 ? kTeacherId : kParentId, roleType);
        auto stored = modelFromDictionary<NotificationModel>(
            {{"msgId", "n-1"}, {"dt", 1772416800000LL}, {"title", "家长会"}, {"content", "周五下午家长会。"}});
        ASSERT_TRUE(stored);
        NotificationTable::sharedNotificationTable()->insert({stored});
        // Signing in may have caused requests of its own. Clearing them here leaves only what the
        // screen does for the check at the end.
        backend.clearRequests();

        auto screen = std::make_shared<WaitSendingNotifyViewController>();
        auto nav = host(screen);
        auto& table = *screen->tableView;
        // An untouched cell gives the number of subviews to compare with, so the test does not
        // depend on how many a basic cell has.
        auto plain = platform::ui::View::make<platform::ui::TableViewCell>();
        EXPECT_EQ(table.numberOfRowsInSection(0), 10);
        table.layoutIfNeeded();
        for (long row = 0; row < 10; ++row) {
            // Each row is scrolled into view and laid out before its cell is fetched, since a
            // table need not hold cells for rows off screen.
            table.scrollToRowAtIndexPath(platform::ui::IndexPath::forRow(row, 0),
                                         platform::ui::TableViewScrollPosition::Top, false);
            table.layoutIfNeeded();
            auto cell = std::dynamic_pointer_cast<MsgNotifyListCell>(
                table.cellForRowAtIndexPath(platform::ui::IndexPath::forRow(row, 0)));
            ASSERT_TRUE(cell) << row;
            EXPECT_EQ(cell->reuseIdentifier(), "MsgNotifyListCell");
            EXPECT_EQ(cell->textLabel()->text(), "");
            EXPECT_EQ(cell->contentView()->subviews().size(), plain->contentView()->subviews().size())
                << "nothing of its own";
        }
        // The loop left the table at its last rows, so row 2 has to be brought back before it can
        // be tapped.
        table.scrollToRowAtIndexPath(platform::ui::IndexPath::forRow(2, 0), platform::ui::TableViewScrollPosition::Top,
                                     false);
        ASSERT_TRUE(tap(*table.cellForRowAtIndexPath(platform::ui::IndexPath::forRow(2, 0))));
        letTimePass();
        EXPECT_EQ(nav->viewControllers().size(), 1u);
        EXPECT_FALSE(nav->presentedViewController());
        EXPECT_FALSE(table.indexPathForSelectedRow());
        // Waits for running requests first, so that one started by the tap could not slip past the
        // check.
        WAIT_FOR(nothingUnderWay());
        EXPECT_TRUE(backend.requests().empty()) << "it sends nothing";
    }
}
