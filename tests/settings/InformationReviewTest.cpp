// The decision on a member's change application ("资料审核", its detail
// "详细资料"), driven through the event layer on the virtual clock against
// the loopback back end: one decision however fast the buttons are tapped,
// a refusal that gives the buttons back, and ends without the server's
// answer that say the result is not known, keep the buttons unavailable and
// leave the list, read again on the way back, to show where it went.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "core-session/QuvGlobal.h"
#include "data/NetworkHelper.h"
#include "helpers/ConfirmedCommand.h"
#include "platform/foundation/Clock.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressOverlay.h"
#include "platform/ui/TableView.h"
#include "session/UserModuleData.h"
#include "session/UserModuleModels.h"
#include "settings/reviews/ReviewDetailInfoViewController.h"
#include "settings/reviews/WdInfomationReviewCell.h"
#include "settings/reviews/WdInfomationReviewViewController.h"
#include "tests/support/OverlayTexts.h"
#include "tests/support/RecordingPrompts.h"
#include "tests/support/ServerEnvelope.h"
#include "tests/support/ShellFixture.h"
#include "tests/support/Waiting.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;
namespace ui = platform::ui;

namespace {

using Detail = ReviewDetailInfoViewController;

const json kApplication = {{"id", 61},
                           {"userType", 2},
                           {"userName", "周丽"},
                           {"oldUserName", "周莉"},
                           {"className", "三年级二班"},
                           {"oldClassName", "三年级二班"}};

class InformationReview : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        runAs("QuvWendaroProvince");
        signInTestRole();
    }
    void TearDown() override {
        window->setRootViewController(nullptr);
        ShellTest::TearDown();
        QuvGlobal::sharedQuvGlobal()->setCurrentRole(nullptr);
    }
    static std::string user() { return DataConfig::GET_USER_MODULE(); }
    static Route decisionRoute() { return commandRoute(user(), UserModuleData::kCheckInfoChangingApplicationCmd); }
    static Route listRoute() { return commandRoute(user(), UserModuleData::kInfoChangingApplicationListCmd); }
    void listing(const json& items) {
        reply(user(), UserModuleData::kInfoChangingApplicationListCmd, {{"items", items}});
    }

    // The list with the one application, and its detail opened by a tap on its row.
    std::shared_ptr<Detail> openDetail() {
        listing(json::array({kApplication}));
        list_ = std::make_shared<WdInfomationReviewViewController>();
        nav_ = host(list_);
        EXPECT_TRUE(WAIT_FOR(list_->itemLiatArr().size() == 1));
        EXPECT_TRUE(tapUncovered([this]() -> std::shared_ptr<ui::View> {
            return list_->tableView()->cellForRowAtIndexPath(ui::IndexPath::forRow(0, 0));
        }));
        EXPECT_TRUE(WAIT_FOR(std::dynamic_pointer_cast<Detail>(nav_->topViewController()) != nullptr));
        letTimePass();
        return std::dynamic_pointer_cast<Detail>(nav_->topViewController());
    }
    std::vector<json> decisions() { return bodiesFor(user(), UserModuleData::kCheckInfoChangingApplicationCmd); }
    static size_t spinnersShown() {
        return progressOverlays([](const ui::ProgressOverlay& o) {
                   return overlayIsShown(o) && o.mode() == ui::ProgressOverlayMode::Indeterminate;
               })
            .size();
    }
    static ui::Button& button(Detail& detail, bool agree) { return agree ? *detail.agreenBtn() : *detail.refuseBtn(); }

    std::shared_ptr<WdInfomationReviewViewController> list_;
    std::shared_ptr<BaseNavigationViewController> nav_;
};

// Two fast taps, on the same button or on both, send one decision: the
// first's, under its spinner; the success closes the detail.
TEST_F(InformationReview, TwoFastTapsSendOneDecision) {
    struct Case {
        const char* name;
        bool first;   // true: "同意"
        bool second;  // the button tapped while the first is out
        const char* said;
    };
    const Case cases[] = {
        {.name = "同意 twice", .first = true, .second = true, .said = "您同意了家长的申请"},
        {.name = "同意 then 拒绝", .first = true, .second = false, .said = "您同意了家长的申请"},
        {.name = "拒绝 then 同意", .first = false, .second = true, .said = "您拒绝了家长的申请"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto detail = openDetail();
        ASSERT_TRUE(detail);
        backend.clearRequests();
        reply(user(), UserModuleData::kCheckInfoChangingApplicationCmd);
        Hold slow = backend.hold(decisionRoute());
        ASSERT_TRUE(tap(button(*detail, c.first)));
        ASSERT_TRUE(backend.waitForRequests(decisionRoute(), 1));
        letTimePass(400);
        EXPECT_EQ(spinnersShown(), 1u);
        for (const auto& w : ui::Window::windows()) ui::ProgressOverlay::hideAllForView(*w, false);
        EXPECT_FALSE(tap(button(*detail, c.second))) << "no tap while the decision is out";
        letTimePass(3000);
        slow.release();
        ASSERT_TRUE(WAIT_FOR(nav_->topViewController() == list_));
        EXPECT_TRUE(showsText(c.said));
        ASSERT_TRUE(WAIT_FOR(nothingUnderWay()));
        const auto sent = decisions();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0]["checkId"], 61);
        EXPECT_EQ(sent[0]["agree"], c.first ? 1 : 0);
        window->setRootViewController(nullptr);
        letTimePass(3000);
    }
}

// A decision the server refused shows the server's text and gives both
// buttons back; one whose fate nobody knows says "结果未知" naming
// "资料审核" and nothing else, the buttons stay unavailable, and back on the
// list, which reads the applications again, the application shows as the
// server has it.
TEST_F(InformationReview, ADecisionWithoutTheServersAnswerSaysItsResultIsNotKnown) {
    struct Case {
        const char* name;
        // The decision's reply; none holds it until the road times out.
        std::optional<Reply> reply;
        bool unknown = true;
        // What a failure would have said.
        std::string failureText;
    };
    const Case cases[] = {
        {.name = "refused",
         .reply = Reply{.body = envelope(3, "该申请已被处理", UserModuleData::kCheckInfoChangingApplicationCmd).dump()},
         .unknown = false,
         .failureText = "该申请已被处理"},
        {.name = "timed out", .failureText = response::kTimedOutText},
        {.name = "a gateway's 504",
         .reply = Reply{.status = 504, .contentType = "text/html", .body = "<html>504</html>", .untransformed = true},
         .failureText = response::badStatusText(504)},
        {.name = "a reply cut short",
         .reply =
             [] {
                 const std::string whole = serverEnvelope(envelope(1, "ok").dump());
                 return Reply{.body = whole.substr(0, whole.size() / 2), .untransformed = true};
             }(),
         .failureText = response::kNotJsonText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto detail = openDetail();
        ASSERT_TRUE(detail);
        backend.clearRequests();
        prompts->clear();
        std::optional<Hold> slow;
        if (c.reply) {
            backend.on(decisionRoute(), *c.reply);
        } else {
            slow = backend.hold(decisionRoute());
        }
        ASSERT_TRUE(tap(*detail->agreenBtn()));
        ASSERT_TRUE(backend.waitForRequests(decisionRoute(), 1));
        if (slow)
            platform::advanceClock(NetworkHelper::timeoutForCommand(UserModuleData::kCheckInfoChangingApplicationCmd));
        ASSERT_TRUE(WAIT_FOR(spinnersShown() == 0));
        letTimePass(600);
        EXPECT_EQ(showsText(ConfirmedCommand::kUnknownTitle), c.unknown);
        EXPECT_EQ(showsText(Detail::kDecisionUnknownText), c.unknown);
        EXPECT_EQ(showsText(c.failureText), !c.unknown) << "the server's text, and only for a refusal";
        EXPECT_TRUE(prompts->shown().empty()) << ::testing::PrintToString(prompts->shown());
        EXPECT_EQ(nav_->topViewController(), detail) << "the detail stays";
        if (c.unknown) {
            if (std::string_view(c.name) == "timed out") keepScreenshot("information-review-unknown");
            ASSERT_TRUE(tapText("确定"));
            letTimePass(3000);
            EXPECT_FALSE(showsText(Detail::kDecisionUnknownText));
        } else {
            letTimePass(3000);
        }
        for (bool agree : {true, false}) {
            EXPECT_EQ(button(*detail, agree).isEnabled(), !c.unknown) << agree;
            EXPECT_EQ(reachable(button(*detail, agree)), !c.unknown) << agree;
            EXPECT_EQ(button(*detail, agree).currentTitleColor() == ui::Color::lightGray(), c.unknown)
                << "drawn unavailable: " << agree;
        }
        tap(*detail->refuseBtn());
        letTimePass();
        EXPECT_EQ(decisions().size(), c.unknown ? 1u : 2u) << "a refusal lets the person decide again";

        // Back on the list: the server took the decision, or did not.
        if (slow) slow->release();
        ASSERT_TRUE(WAIT_FOR(nothingUnderWay()));
        listing(c.unknown ? json::array() : json::array({kApplication}));
        const size_t listed = backend.requestsFor(listRoute()).size();
        nav_->popViewController(false);
        ASSERT_TRUE(WAIT_FOR(backend.requestsFor(listRoute()).size() > listed && nothingUnderWay()));
        EXPECT_EQ(list_->itemLiatArr().size(), c.unknown ? 0u : 1u);
        window->setRootViewController(nullptr);
        letTimePass(3000);
    }
}

}  // namespace
