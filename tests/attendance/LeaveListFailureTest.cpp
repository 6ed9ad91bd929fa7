// The parent's leave list when its first page fails: a reply refused as past
// the road's bound, a refusal of the server and the absence of network each
// leave their prompt with "再试一次" under the form, in sight without a swipe,
// never an empty list without a word; the retry loads the list and takes the
// prompt away, and a failure while requests are shown keeps them.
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
#include "tests/support/Waiting.h"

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
    // Whether the view lies whole inside the list's visible part.
    static bool inSight(const platform::ui::View& view, const platform::ui::TableView& table) {
        const auto shown = table.convertRect(table.bounds(), nullptr);
        return shown.contains(view.convertRect(view.bounds(), nullptr));
    }
    // Whether the failure prompt with its text and retry shows under the
    // form, both whole in sight.
    static bool showsFailure(const LeaveManageListViewController& screen, const std::string& text) {
        auto footer = screen.failureView();
        if (!footer || screen.tableView->tableFooterView() != footer) return false;
        auto label = platform::ui::EventInjector::findByText(text, footer.get());
        auto retry = platform::ui::EventInjector::findByText(QuvUIDataPromptHelper::kRetryTitle, footer.get());
        return label && retry && inSight(*label, *screen.tableView) && inSight(*retry, *screen.tableView) &&
               showsText(text);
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
        auto retry =
            platform::ui::EventInjector::findByText(QuvUIDataPromptHelper::kRetryTitle, screen->failureView().get());
        ASSERT_TRUE(retry);
        ASSERT_TRUE(tap(*retry)) << screen->tableView->contentOffset().y;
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
