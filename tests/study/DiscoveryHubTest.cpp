// The discovery hub on the sample school: the rows by role, the "NEW" mark
// of the points row from the first visit to the first tap with the unread
// dictionaries an observer records, and a web row without an address.
#include <gtest/gtest.h>

#include <any>
#include <nlohmann/json.hpp>

#include "data/DataDefault.h"
#include "messages/MsgModuleData.h"
#include "platform/foundation/NotificationCenter.h"
#include "study/DiscoveryMainViewController.h"
#include "tests/study/StudyFixture.h"
#include "tests/support/Waiting.h"
#include "views/rows/TzIconTextCell.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;
namespace ui = platform::ui;

// Both tests sign in, call open() to build the hub and host it, and then compare row titles,
// visible marks and posted unread states. The observer registered in SetUp turns each post into
// JSON text and appends it to `posts`, so the tests check the order of the posts as well as their
// content. Taps go through the hub's table, and the name of the opened screen tells which way a
// row led.
class DiscoveryHub : public StudyTest {
protected:
    void SetUp() override {
        StudyTest::SetUp();
        runAs("QuvOrvin");
        ASSERT_TRUE(SampleSchool::serveDefaultOn(backend));
        for (const char* name :
             {DiscoveryMainViewController::kPointsScreen, DiscoveryMainViewController::kBindingScreen,
              "AttendanceMianViewController", "CheckupAttendanceViewController"})
            standIn(name);
        // The callback holds the list through its own shared pointer and does not reach through
        // `this`, so the list lives as long as either holder.
        posts = std::make_shared<std::vector<std::string>>();
        platform::NotificationCenter::defaultCenter()->addObserver(
            this, MsgModuleData::kUnreadMessageNotification, [list = posts](const platform::Notification& n) {
                // The pointer form of any_cast gives null for another type where the reference
                // form would throw. The placeholder text still raises the count, so the comparison
                // shows what went wrong. The dump writes its keys in sorted order, which is why
                // "index" stands before "isShow" in the expected texts.
                const auto* state = std::any_cast<json>(&n.object);
                list->push_back(state ? state->dump() : "not a dictionary");
            });
    }
    void TearDown() override {
        // The default center outlives the test, and `this` is the key the observer was added
        // under; left registered, it would still be called in later tests.
        platform::NotificationCenter::defaultCenter()->removeObserver(this);
        StudyTest::TearDown();
    }

    void open() {
        hub = std::make_shared<DiscoveryMainViewController>();
        nav = host(hub);
    }
    std::vector<std::string> titles() const {
        std::vector<std::string> out;
        for (const auto& row : hub->infoArray()) out.push_back(row->titleText);
        return out;
    }
    // Whether the row's cell shows its "NEW" mark.
    bool marked(long row) {
        // Layout comes first so that the rows have their cells. A row without a cell or without a
        // mark view counts as unmarked, so a false result does not prove that the row is on
        // screen.
        window->layoutIfNeeded();
        auto cell = hub->tabelView->cellForRowAtIndexPath(ui::IndexPath::forRow(row, 0));
        auto mark = cell ? cell->contentView()->viewWithTag(DiscoveryMainViewController::kNewMarkTag) : nullptr;
        return mark && !mark->isHidden();
    }
    // At least `count` posts are enough; the tests then pick the one they mean by its index.
    bool postsReach(size_t count) { return WAIT_FOR(posts->size() >= count); }

    std::shared_ptr<DiscoveryMainViewController> hub;
    std::shared_ptr<BaseNavigationViewController> nav;
    std::shared_ptr<std::vector<std::string>> posts;
};

TEST_F(DiscoveryHub, ATeachersPointsRowIsNewUntilItsFirstTap) {
    signIn(1);
    // The posted index is the stored count less one: 4 gives 3, the last tab counted from zero,
    // while the parent's test stores no count and gets -1.
    DataDefault::setTabBarCount(4);
    open();
    const std::string attendance = DiscoveryMainViewController::attendanceTitle();
    EXPECT_EQ(titles(), (std::vector<std::string>{"我的积分", attendance, "精品应用", "教育局专区"}));
    ASSERT_TRUE(postsReach(1));
    EXPECT_EQ(posts->at(0), R"({"index":3,"isShow":true})") << "the first visit marks the points row";
    EXPECT_TRUE(marked(0));
    EXPECT_FALSE(marked(1));

    // A bound phone that is not the operator's number goes to the phone binding.
    QuvGlobal::sharedQuvGlobal()->updateCurrentRole([](RoleModel& role) {
        // Both flags decide where the points row leads: bound without the operator's number opens
        // the binding screen. Further down only isMobileNumber changes, and the same row opens the
        // points screen.
        role.isBinding = true;
        role.isMobileNumber = false;
    });
    ASSERT_TRUE(tapRow(*hub->tabelView, 0));
    letTimePass();
    ASSERT_EQ(openedNames().size(), 1u);
    EXPECT_EQ(openedNames()[0], DiscoveryMainViewController::kBindingScreen);
    ASSERT_TRUE(postsReach(2));
    EXPECT_EQ(posts->at(1), R"({"index":3,"isShow":false})");
    nav->popToRootViewController(false);
    letTimePass();
    EXPECT_FALSE(marked(0)) << "the mark is gone at the next appearance";

    // A later rebuild keeps the stored NO.
    hub->loadToolData();
    // A rebuild posts the state again though nothing changed, so the third post shows that
    // building the rows does not raise the mark a second time.
    ASSERT_TRUE(postsReach(3));
    EXPECT_EQ(posts->at(2), R"({"index":3,"isShow":false})");

    QuvGlobal::sharedQuvGlobal()->updateCurrentRole([](RoleModel& role) { role.isMobileNumber = true; });
    ASSERT_TRUE(tapRow(*hub->tabelView, 0));
    letTimePass();
    EXPECT_EQ(openedNames().back(), DiscoveryMainViewController::kPointsScreen);
    nav->popToRootViewController(false);
    letTimePass();
    ASSERT_TRUE(tapRow(*hub->tabelView, 1));
    letTimePass();
    EXPECT_EQ(openedNames().back(), "AttendanceMianViewController");
}

TEST_F(DiscoveryHub, AParentsRowsAndAWebRowWithoutAnAddress) {
    signIn(2);
    open();
    const std::string attendance = DiscoveryMainViewController::attendanceTitle();
    EXPECT_EQ(titles(), (std::vector<std::string>{"查成绩", attendance, "查课程", "精品应用", "教育局专区"}));
    ASSERT_TRUE(postsReach(1));
    EXPECT_EQ(posts->at(0), R"({"index":-1,"isShow":false})") << "no mark, and no tab count stored";
    for (long row = 0; row < 5; ++row) EXPECT_FALSE(marked(row)) << row;

    // With the role's addresses gone, the course row has nothing to open and must show a text
    // instead.
    QuvGlobal::sharedQuvGlobal()->updateCurrentRole([](RoleModel& role) { role.functionUrlList.clear(); });
    ASSERT_TRUE(tapRow(*hub->tabelView, 2));
    EXPECT_TRUE(WAIT_FOR(showsText(DiscoveryMainViewController::kNoAddressText)));
    // Nobody dismisses the text; it has to go by itself, and the next tap waits until it has.
    letTimePass(3000);
    ASSERT_TRUE(WAIT_FOR(!showsText(DiscoveryMainViewController::kNoAddressText)));
    ASSERT_TRUE(tapRow(*hub->tabelView, 1));
    letTimePass();
    // The attendance row has the same title and index as the teacher's, but a parent's opens
    // another screen.
    EXPECT_EQ(openedNames().back(), "CheckupAttendanceViewController");
}
