// Ordering service packages from the logic screen: the confirmation by
// role, the order sent by the alert's tag with exactly its keys, the fixed
// success texts and the server's failure text; the opening sent once per
// confirmation under its own spinner, and a time-out or a lost answer that
// says the result is not known; and the tag-202 dial.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "data/DataConfig.h"
#include "data/NetworkHelper.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/ConfirmedCommand.h"
#include "platform/foundation/Clock.h"
#include "platform/ui/Application.h"
#include "platform/ui/ProgressOverlay.h"
#include "session/BusinessModels.h"
#include "session/UnknownOutcomes.h"
#include "study/CPModuleData.h"
#include "tests/shell/CallFixture.h"
#include "tests/support/OverlayTexts.h"
#include "tests/support/Waiting.h"

using namespace quv;
using namespace quv::test;
namespace ui = platform::ui;

namespace {

// The tests open a confirmation on the fixture's screen, tap it as a user would, and compare what
// reaches the scripted back end with the texts, spinners and alerts that show. The signed-in role
// picks the command, so each row signs in and scripts its reply before it opens the confirmation.
// Replies can be held back, which keeps an opening out while the test looks at the screen or moves
// the clock. Rows share the screen and the back end, so they count requests from a known start and
// let prompts fade before the next row.
class ServiceOrder : public CallScreenTest {
protected:
    // Builds a new object on each call, so a test that asks twice for the same opening passes
    // equal contents, not the same pointer.
    static std::shared_ptr<BusinessDetailModel> package() {
        auto p = std::make_shared<BusinessDetailModel>();
        p->businessCode = "B-7";
        p->name = "平安短信";
        p->desc = "每月5元";
        return p;
    }
    // Only the id varies: it becomes the family id of a joint opening, while the fixed name and
    // phone appear in that opening's message.
    static std::shared_ptr<BusinessListModel> member(const std::string& userId) {
        auto m = std::make_shared<BusinessListModel>();
        m->userId = userId;
        m->userName = "小明";
        m->phone = "13900000009";
        return m;
    }
    // The request's own keys (without the common parameters and "cmd").
    static nlohmann::json ownKeys(nlohmann::json body) {
        // The body came by value, so the recorded request stays whole. Erasing a key that is
        // absent does nothing, and whatever remains is compared for equality, so one unexpected
        // extra key fails the test.
        for (const char* key :
             {"cmd", "platform", "appName", "machineCode", "apiVersion", "channel", "token", "session", "userId",
              "accountId", "joinId", "userType", "area", "areaAbb", "schoolId", "classId", "gradebank", "level"})
            body.erase(key);
        return body;
    }
    // The spinners showing over the windows.
    static size_t spinnersShown() {
        // The mode is checked as well as the visibility, so overlays in another mode do not count
        // as spinners.
        return progressOverlays([](const ui::ProgressOverlay& o) {
                   return overlayIsShown(o) && o.mode() == ui::ProgressOverlayMode::Indeterminate;
               })
            .size();
    }
    // Taps "去开通" of a confirmation.
    bool confirm(ui::AlertView& alert) { return tap(*alert.buttonAtIndex(alert.firstOtherButtonIndex())); }
};

// The two openings: a teacher's for a pupil's family and one's own.
struct Opening {
    const char* name;
    int32_t roleType;
    // Also gives the route to hold and the time-out by which the clock is advanced.
    int64_t cmd;
    const char* opened;
    // What "结果未知" says in QuvKesmar: the side menu's row of the role.
    const char* unknown;
};
const Opening kOpenings[] = {
    {.name = "joint",
     .roleType = 1,
     .cmd = CPModuleData::kBusinessOpenCmd,
     .opened = BaseLogicViewController::kJointOpenedText,
     .unknown = "办理可能已提交，请稍后在“业务协办”中查看，勿重复办理"},
    {.name = "own",
     .roleType = 2,
     .cmd = CPModuleData::kBusinessOpenByMyselfCmd,
     .opened = BaseLogicViewController::kOwnOpenedText,
     .unknown = "办理可能已提交，请稍后在“业务开通”中查看，勿重复办理"},
};

// Walks from role to confirmation to request to success text, one row for each path.
TEST_F(ServiceOrder, TheRoleDecidesTheConfirmationTheTagAndTheOrder) {
    struct Case {
        int32_t roleType;
        // Sent as a number for role 1: "1234" becomes 1234, and "abc", which is no number, becomes
        // 0. Role 2 orders for itself and sends no family id.
        std::string userId;
        int64_t tag;
        std::string message;
        int64_t cmd;
        nlohmann::json keys;
        std::string success;
    } cases[] = {
        {.roleType = 1,
         .userId = "1234",
         .tag = 103,
         .message = "您将为小明(13900000009)协办开通\"平安短信\",\n每月5元。",
         .cmd = CPModuleData::kBusinessOpenCmd,
         .keys = {{"familyId", 1234}, {"businessCode", "B-7"}, {"open", 1}},
         .success = "操作成功，等待家长确认即可开通"},
        {.roleType = 1,
         .userId = "abc",
         .tag = 103,
         .message = "您将为小明(13900000009)协办开通\"平安短信\",\n每月5元。",
         .cmd = CPModuleData::kBusinessOpenCmd,
         .keys = {{"familyId", 0}, {"businessCode", "B-7"}, {"open", 1}},
         .success = "操作成功，等待家长确认即可开通"},
        {.roleType = 2,
         .userId = "1234",
         .tag = 104,
         .message = "您开通的业务套餐\"平安短信\",\n每月5元。",
         .cmd = CPModuleData::kBusinessOpenByMyselfCmd,
         .keys = {{"businessCode", "B-7"}, {"open", 1}},
         .success = "操作成功，您将收到一条确认短信，按短信提示回复即可完成开通"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message + " " + c.userId);
        signInAs(c.roleType);
        // The reply carries a text of its own, so the check at the end of the row can show that
        // the fixed success text is used instead.
        reply(DataConfig::GET_CP_MODULE(), c.cmd, {{"msg", "服务器的话"}});
        // Requests are not cleared between rows, and the first two rows use the same command: the
        // second starts from 1 and must end at 2.
        const size_t before = bodiesFor(DataConfig::GET_CP_MODULE(), c.cmd).size();
        auto alert = screen->openBusinessWithBusinessDetailModel(package(), member(c.userId));
        letTimePass();
        ASSERT_TRUE(alert->isVisible());
        EXPECT_EQ(alert->tag(), c.tag);
        EXPECT_EQ(alert->title(), "提示");
        EXPECT_EQ(alert->message(), c.message);
        ASSERT_TRUE(tap(*alert->buttonAtIndex(alert->firstOtherButtonIndex())));  // "去开通"
        // The success text comes after the answer, so once it shows the request is certain to have
        // been recorded.
        ASSERT_TRUE(WAIT_FOR(showsText(c.success)));
        auto bodies = bodiesFor(DataConfig::GET_CP_MODULE(), c.cmd);
        ASSERT_EQ(bodies.size(), before + 1);
        EXPECT_EQ(ownKeys(bodies.back()), c.keys);
        EXPECT_FALSE(showsText("服务器的话"));
        // Lets the success text fade. The first two rows expect the same words, and a text left
        // over would satisfy the second row's wait too early.
        letTimePass(3000);
    }
}

// Covers the two ends that leave nothing opened: a cancelled confirmation, and a refusal by the
// server for either role.
TEST_F(ServiceOrder, CancelSendsNothingAndAFailureShowsTheServersText) {
    signInAs(1);
    auto alert = screen->openBusinessWithBusinessDetailModel(package(), member("7"));
    letTimePass();
    ASSERT_TRUE(tap(*alert->buttonAtIndex(alert->cancelButtonIndex())));
    letTimePass();
    // No request of any kind, not just no opening: nothing before this point in the test may send
    // one either.
    EXPECT_TRUE(backend.requests().empty());

    // A refusal is known not to have opened anything: the server's words,
    // and the opening is offered again at once.
    for (const Opening& c : kOpenings) {
        SCOPED_TRACE(c.name);
        signInAs(c.roleType);
        replyFailure(DataConfig::GET_CP_MODULE(), c.cmd, 0, "该业务已开通");
        alert = screen->openBusinessWithBusinessDetailModel(package(), member("7"));
        letTimePass();
        ASSERT_TRUE(alert && confirm(*alert));
        ASSERT_TRUE(WAIT_FOR(showsText("该业务已开通")));
        EXPECT_FALSE(showsText(c.opened));
        EXPECT_FALSE(showsText(ConfirmedCommand::kUnknownTitle));
        EXPECT_FALSE(screen->isOpeningOut());
        // Asked for at once, without letting time pass, because a known refusal must not block the
        // next attempt.
        auto again = screen->openBusinessWithBusinessDetailModel(package(), member("7"));
        EXPECT_NE(again, nullptr) << "offered again at once";
        letTimePass();
        // Closed through its cancel button, so it neither sends an opening nor stays over the next
        // row's alert.
        if (again) again->dismissWithClickedButtonIndex(again->cancelButtonIndex(), false);
        letTimePass(3000);
    }
}

// Holds the answer back to keep the opening out, tries to disturb or repeat it, then releases the
// answer and counts what was sent.
TEST_F(ServiceOrder, TheOpeningGoesOutOncePerConfirmationUnderASpinnerNoOtherPromptHides) {
    for (const Opening& c : kOpenings) {
        SCOPED_TRACE(c.name);
        signInAs(c.roleType);
        reply(DataConfig::GET_CP_MODULE(), c.cmd, {{"msg", "服务器的话"}});
        const Route route = commandRoute(DataConfig::GET_CP_MODULE(), c.cmd);
        // Makes the count at the end of the row start from zero.
        backend.clearRequests();
        Hold slow = backend.hold(route);
        // Two confirmations opened before either is answered, as two fast taps open them.
        auto first = screen->openBusinessWithBusinessDetailModel(package(), member("1234"));
        auto second = screen->openBusinessWithBusinessDetailModel(package(), member("1234"));
        letTimePass();
        ASSERT_TRUE(first && second);
        ASSERT_TRUE(confirm(*second));  // the one on top
        // The opening must have reached the back end before the spinner and the blocked second try
        // mean anything.
        ASSERT_TRUE(backend.waitForRequests(route, 1));
        letTimePass(400);
        EXPECT_TRUE(screen->isOpeningOut());
        // Taken as a baseline rather than a fixed number; the later check asks that it has not
        // changed.
        const size_t shown = spinnersShown();
        EXPECT_GE(shown, 1u);
        EXPECT_TRUE(showsText(BaseLogicViewController::kOpeningText));

        // Another screen ends its own prompt while the opening is out: the opening's spinner stays.
        ProgressHudSlot another;
        // This slot is separate from the screen's own, so its hide may end only the prompt it
        // showed itself.
        another.showProgressHudWithText("签到成功");
        another.hideProgressHud();
        letTimePass(400);
        EXPECT_EQ(spinnersShown(), shown);
        // The other confirmation's "去开通", as it would answer were the spinner not over it.
        ASSERT_TRUE(first->isVisible());
        // Calls the alert's handler directly, past the touch layer, so the screen's own check has
        // to stop the second opening and not merely the spinner that covers the button.
        screen->clickedButtonAtIndex(*first, first->firstOtherButtonIndex());
        EXPECT_EQ(screen->openBusinessWithBusinessDetailModel(package(), member("1234")), nullptr)
            << "no new confirmation while it is out";
        letTimePass(400);

        slow.release();
        ASSERT_TRUE(WAIT_FOR(showsText(c.opened)));
        letTimePass(3000);
        // Counted only after the answer and a pause, so a second opening sent late would be seen
        // too.
        EXPECT_EQ(backend.requestsFor(route).size(), 1u) << "one opening for the confirmed taps";
        EXPECT_FALSE(screen->isOpeningOut());
        EXPECT_EQ(spinnersShown(), 0u);
        EXPECT_NE(screen->openBusinessWithBusinessDetailModel(package(), member("1234")), nullptr)
            << "the answer gives the confirmation back";
        letTimePass();
        // The confirmation just asked for was not kept in a variable, so every visible alert is
        // closed through its cancel button.
        for (const auto& alert : ui::AlertView::visibleAlerts())
            alert->dismissWithClickedButtonIndex(alert->cancelButtonIndex(), false);
        letTimePass();
    }
}

// Runs both ways of losing the answer for both roles. Either way the package may have been opened,
// so the screen must neither claim success nor offer a second try until a read that started late
// enough says it was not done.
TEST_F(ServiceOrder, ATimedOutOrLostOpeningSaysTheResultIsNotKnownAndWhereToSeeIt) {
    // The expected hint names a side menu row of this client, so the client is set before anything
    // is opened.
    runAs("QuvKesmar");
    enum class End { TimedOut, Dropped };
    for (const End end : {End::TimedOut, End::Dropped}) {
        for (const Opening& c : kOpenings) {
            SCOPED_TRACE(std::string(c.name) + (end == End::TimedOut ? ", timed out" : ", connection lost"));
            signInAs(c.roleType);
            const Route route = commandRoute(DataConfig::GET_CP_MODULE(), c.cmd);
            backend.clearRequests();
            // Filled only for the time-out. It lives outside the branch so that the answer stays
            // held until the end of the row.
            std::optional<Hold> slow;
            if (end == End::TimedOut) {
                reply(DataConfig::GET_CP_MODULE(), c.cmd);
                slow = backend.hold(route);
            } else {
                // The body is a success envelope that breaks off: the server did answer, but the
                // client cannot read the outcome.
                backend.on(route, Reply{.body = envelope(1, "a reply long enough to be cut").dump(), .dropAfter = 5});
            }
            auto alert = screen->openBusinessWithBusinessDetailModel(package(), member("1234"));
            letTimePass();
            ASSERT_TRUE(alert && confirm(*alert));
            ASSERT_TRUE(backend.waitForRequests(route, 1));
            // Moves the clock by exactly this command's time-out instead of waiting for it. The
            // request has to be out already, or there would be nothing to time out.
            if (end == End::TimedOut) platform::advanceClock(NetworkHelper::timeoutForCommand(c.cmd));
            ASSERT_TRUE(WAIT_FOR(showsText(c.unknown)));
            letTimePass(600);
            EXPECT_TRUE(showsText(ConfirmedCommand::kUnknownTitle));
            EXPECT_FALSE(showsText(c.opened)) << "not said to be opened";
            EXPECT_EQ(spinnersShown(), 0u) << "the spinner ends with the command";
            EXPECT_FALSE(screen->isOpeningOut());
            ASSERT_TRUE(tapText("确定"));
            letTimePass();
            EXPECT_FALSE(showsText(c.unknown));
            EXPECT_FALSE(showsText(response::kTimedOutText)) << "nothing invites a second opening";
            EXPECT_EQ(screen->openBusinessWithBusinessDetailModel(package(), member("1234")), nullptr)
                << "no second confirmation while the outcome is not known";
            // The prompt was closed above, so this text comes from the refused attempt, and it is
            // looked for among the overlays only.
            EXPECT_TRUE(WAIT_FOR(textsHold(progressOverlayTexts(overlayIsShown), c.unknown))) << "where to look";
            EXPECT_EQ(backend.requestsFor(route).size(), 1u);
            // The services read at once say it was not opened: a read that may have overtaken it.
            const std::string key = BaseLogicViewController::openingKeyOf(package().get(), member("1234").get());
            // The read starts now and reports false, not opened. It is too close to the opening to
            // be believed, so the block must stay.
            UnknownOutcomes::stateRead(UnknownOutcomes::readStart(), key, false);
            EXPECT_EQ(screen->openBusinessWithBusinessDetailModel(package(), member("1234")), nullptr);
            // Read once the opening's time-out has passed again, they still say so.
            platform::advanceClock(NetworkHelper::timeoutForCommand(c.cmd));
            // readStart() is taken after the clock has moved. With T as the time-out, a timed-out
            // opening is given up at about T: the read started then is ignored, and the one
            // started at about 2T counts.
            UnknownOutcomes::stateRead(UnknownOutcomes::readStart(), key, false);
            auto again = screen->openBusinessWithBusinessDetailModel(package(), member("1234"));
            EXPECT_NE(again, nullptr) << "offered again once a late read says it was not done";
            letTimePass();
            if (again) again->dismissWithClickedButtonIndex(again->cancelButtonIndex(), false);
            // Released only after the checks, so a late answer cannot change the outcome while
            // they run.
            if (slow) slow->release();
            letTimePass(3000);
        }
    }
}

// The tap is the same for each number; what differs is whether the screen passes it on to the
// application. Letters, an empty text and 21 digits are all turned down.
TEST_F(ServiceOrder, AlertTaggedTwoHundredTwoDialsOnlyAValidNumber) {
    auto app = ui::Application::shared();
    for (const auto& [phone, dials] : std::vector<std::pair<std::string, bool>>{
             {"13900000002", true}, {"139abc", false}, {"", false}, {"123456789012345678901", false}}) {
        SCOPED_TRACE(phone);
        screen->contactPerson = person(2, phone);
        // Opened addresses pile up over the rows, so each row looks at the increase: one for the
        // valid number, none for the others.
        const size_t opened = app->openedURLs().size();
        // Shares ownership with the screen while pointing at its delegate part, so holding the
        // delegate also keeps the screen alive.
        std::shared_ptr<ui::AlertViewDelegate> delegate(screen, static_cast<ui::AlertViewDelegate*>(screen.get()));
        auto alert = ui::View::make<ui::AlertView>(std::string("拨打"), phone, delegate, std::string("取消"),
                                                   std::vector<std::string>{"呼叫"});
        // The alert is built by hand, and this tag is what tells the screen's handler that the tap
        // means a dial and not an order.
        alert->setTag(BaseLogicViewController::kDialContactTag);
        alert->show();
        letTimePass();
        ASSERT_TRUE(tap(*alert->buttonAtIndex(alert->firstOtherButtonIndex())));
        letTimePass();
        ASSERT_EQ(app->openedURLs().size(), opened + (dials ? 1 : 0));
        if (dials) {
            EXPECT_EQ(app->openedURLs().back(), "tel://" + phone);
        }
    }
}

}  // namespace
