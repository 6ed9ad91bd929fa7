// The parent's leave list when its first page fails: a reply refused as past
// the road's bound, a refusal of the server and the absence of network each
// leave their prompt with "再试一次" under the form, in sight with the form
// whole, never an empty list without a word; the retry loads the list and
// takes the prompt away; while the list fails the form sends its request
// and a failed reload moves nothing; a failure while requests are shown
// keeps them.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "attendance/LeaveManageListViewController.h"
#include "data/NetworkHelper.h"
#include "platform/foundation/NetworkMonitor.h"
#include "platform/ui/TableView.h"
#include "shell/PromptViews.h"
#include "tests/attendance/AttendanceScreenFixture.h"
#include "tests/support/ListFailure.h"
#include "tests/support/Waiting.h"
#include "views/buttons/NbButton.h"
#include "views/input/PlaceholderTextView.h"

using namespace quv;
using namespace quv::test;

namespace {

class LeaveListFailure : public AttendanceScreenTest {
protected:
    void TearDown() override {
        platform::NetworkMonitor::setStatusForTesting(platform::NetworkMonitor::kReachableViaWiFi);
        AttendanceScreenTest::TearDown();
    }

public:
    // The first page of the parent's list as a reply too large to be read.
    void servePastTheBound() {
        nlohmann::json reply = envelope(1, "ok", M::kLeaveListCmd);
        reply["items"] = nlohmann::json::array(
            {leaveJson(21, 0, 5, {{"content", std::string(NetworkHelper::maxReplyBytes(), 'x')}})});
        backend.on(commandRoute(module(), M::kLeaveListCmd), Reply{.body = reply.dump()});
    }
    void serveRefusal() {
        backend.on(commandRoute(module(), M::kLeaveListCmd),
                   Reply{.body = envelope(0, "服务繁忙", M::kLeaveListCmd).dump()});
    }

protected:
    // Whether the failure prompt shows its text and retry under the form, in
    // sight, with the whole form in sight above it.
    static bool showsFailure(LeaveManageListViewController& screen, const std::string& text) {
        auto footer = screen.failureView();
        return footer && screen.tableView->tableFooterView() == footer &&
               wholeInTable(*screen.tableView->tableHeaderView(), *screen.tableView) &&
               shownFailureRetry(*screen.tableView, text) && showsText(text);
    }
};

}  // namespace

TEST_F(LeaveListFailure, AFailedFirstPageLeavesItsPromptAndTheRetryLoadsTheList) {
    signInAs(6001, 2);
    struct Case {
        const char* name;
        std::function<void(LeaveListFailure&)> fail;
        std::string text;
    };
    const std::vector<Case> cases = {
        {.name = "a reply past the bound",
         .fail = [](LeaveListFailure& t) { t.servePastTheBound(); },
         .text = QuvUIDataPromptHelper::kDataErrorText},
        {.name = "refused by the server",
         .fail = [](LeaveListFailure& t) { t.serveRefusal(); },
         .text = QuvUIDataPromptHelper::kDataErrorText},
        {.name = "no network",
         .fail =
             [](LeaveListFailure&) {
                 NetworkHelper::sharedNetworkHelper();
                 platform::NetworkMonitor::setStatusForTesting(platform::NetworkMonitor::kNotReachable);
             },
         .text = QuvUIDataPromptHelper::kNoNetworkText},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.fail(*this);
        letTimePass(100);
        auto screen = std::make_shared<LeaveManageListViewController>();
        host(screen);
        ASSERT_TRUE(waitFor("showsFailure(*screen, c.text)", [&] {
            window->layoutIfNeeded();
            return showsFailure(*screen, c.text);
        }));
        EXPECT_TRUE(screen->modelArray().empty());
        if (std::string(c.name) == "a reply past the bound") keepScreenshot("leave-list-refused-reply");
        // The prompt stays once the toast has gone.
        letTimePass(4000);
        EXPECT_TRUE(showsFailure(*screen, c.text));

        platform::NetworkMonitor::setStatusForTesting(platform::NetworkMonitor::kReachableViaWiFi);
        serveLeaveLists({{3, {leaveJson(31, 0, 5)}}});
        letTimePass(100);
        const size_t asked = sent(M::kLeaveListCmd).size();
        auto retry = shownFailureRetry(*screen->tableView, c.text);
        ASSERT_TRUE(retry);
        ASSERT_TRUE(tap(*retry));
        ASSERT_TRUE(WAIT_FOR(screen->modelArray().size() == 1));
        ASSERT_TRUE(waitForQuiet(*screen->view()));
        EXPECT_EQ(sent(M::kLeaveListCmd).size(), asked + 1);
        EXPECT_FALSE(screen->failureView());
        EXPECT_FALSE(screen->tableView->tableFooterView());
        EXPECT_FALSE(showsText(c.text));
        window->setRootViewController(nullptr);
        letTimePass(500);
    }
}

TEST_F(LeaveListFailure, AFailureWhileRequestsAreShownKeepsThem) {
    signInAs(6001, 2);
    serveLeaveLists({{3, {leaveJson(41, 0, 5), leaveJson(42, 1, 60)}}});
    auto screen = std::make_shared<LeaveManageListViewController>();
    host(screen);
    ASSERT_TRUE(WAIT_FOR(screen->modelArray().size() == 2));
    ASSERT_TRUE(waitForQuiet(*screen->view()));
    servePastTheBound();
    const size_t asked = sent(M::kLeaveListCmd).size();
    screen->requestAttanLeaveList();
    ASSERT_TRUE(waitForSent(M::kLeaveListCmd, asked + 1));
    ASSERT_TRUE(waitForQuiet(*screen->view()));
    EXPECT_EQ(screen->modelArray().size(), 2u);
    EXPECT_FALSE(screen->failureView());
    EXPECT_FALSE(showsText(QuvUIDataPromptHelper::kDataErrorText));
}

// With the list failing the form stays whole where it was: a reason and the
// password typed into it send one leave request, and a pull-down whose
// reload fails again leaves the form and the list's offset as they were.
TEST_F(LeaveListFailure, WhileTheListFailsTheFormSendsAndAFailedReloadMovesNothing) {
    signInAs(6001, 2);
    serveRefusal();
    replyAttendance(M::kParentLeaveCmd, {{"id", 23}});
    auto screen = std::make_shared<LeaveManageListViewController>();
    host(screen);
    const std::string text = QuvUIDataPromptHelper::kDataErrorText;
    ASSERT_TRUE(waitFor("showsFailure(*screen, text)", [&] { return showsFailure(*screen, text); }));
    ASSERT_TRUE(waitForQuiet(*screen->view()));
    auto& table = *screen->tableView;
    // The list at its top, the form whole in sight, as a person leaves it
    // before pulling down (the failure has not moved it from there).
    table.setContentOffset({0, 0});
    const auto form = table.tableHeaderView();
    auto formTop = [&] { return form->convertRect(form->bounds(), nullptr).y(); };
    const double top = formTop();
    const double offset = table.contentOffset().y;

    // A pull-down from the form's counter: the reload goes out and fails again.
    const size_t asked = sent(M::kLeaveListCmd).size();
    const auto counter = screen->textLengthLabel()->convertRect(screen->textLengthLabel()->bounds(), nullptr);
    input.pan({counter.midX(), counter.midY()}, {counter.midX(), counter.midY() + 300});
    ASSERT_TRUE(waitForSent(M::kLeaveListCmd, asked + 1));
    ASSERT_TRUE(waitForRefreshed(*screen));
    ASSERT_TRUE(waitForQuiet(*screen->view()));
    EXPECT_DOUBLE_EQ(formTop(), top);
    EXPECT_DOUBLE_EQ(table.contentOffset().y, offset);
    EXPECT_TRUE(showsFailure(*screen, text));

    // The form takes a reason and the password and sends them once.
    ASSERT_TRUE(reachable(*screen->textView()));
    ASSERT_TRUE(tap(*screen->textView()));
    ASSERT_TRUE(input.type("孩子发烧，请假一天"));
    ASSERT_TRUE(reachable(*screen->passWordTextFiled()));
    ASSERT_TRUE(tap(*screen->passWordTextFiled()));
    ASSERT_TRUE(input.type("parent2026"));
    ASSERT_TRUE(reachable(*screen->okBtn()));
    ASSERT_TRUE(tap(*screen->okBtn()));
    ASSERT_TRUE(waitForSent(M::kParentLeaveCmd, 1));
    ASSERT_TRUE(waitForQuiet(*screen->view()));
    const auto bodies = sent(M::kParentLeaveCmd);
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(bodies[0]["content"], "孩子发烧，请假一天");
    EXPECT_EQ(screen->textView()->text(), "") << "the form is reset after the request went through";
    EXPECT_DOUBLE_EQ(formTop(), top);
}
