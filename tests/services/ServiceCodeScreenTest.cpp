// Opening or cancelling one's own service with an SMS code, driven through
// the event layer: the code asked in the service's direction, the typed
// code confirmed (at most ten characters), the silent sign-in with the
// remembered account and the way back to the family list, which reloads;
// a code request that times out leaves the count running.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "data/NetworkHelper.h"
#include "helpers/ConfirmedCommand.h"
#include "logic-bases/BaseLogicViewController.h"
#include "platform/foundation/Clock.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextField.h"
#include "services/NewBusinessListViewController.h"
#include "services/OpeningOfBusinessViewController.h"
#include "services/ServiceCodeCountdown.h"
#include "services/WdOpeningOfBusinessViewController.h"
#include "session/BusinessModels.h"
#include "session/UserModuleData.h"
#include "study/CPModuleData.h"
#include "tests/services/ServiceScreensFixture.h"
#include "tests/support/TestBackend.h"
#include "tests/support/Waiting.h"
#include "views/buttons/NbButton.h"
#include "views/input/TzImageValueView.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;

// Drives the one's-own-service code screens against the loopback back end: a test serves an
// edition, signs in the parent, shows a screen holding a BusinessDetailModel, taps its buttons,
// then checks the recorded requests and the texts on show. Two clocks matter. WAIT_FOR waits for
// answers that arrive over real HTTP, while letTimePass and advanceClock move the virtual clock
// that runs time-outs and countdowns. The edition is served before the sign-in, and the service is
// set before the screen is hosted or pushed. Rounds of a loop end by emptying the window and
// letting three seconds pass, so the next one starts without the old screen.
class ServiceCodeScreen : public ServiceScreensTest {};

// Both cases run against one back end, served once before the loop, so their order counts: the
// first leaves RD opened, and the second cancels that same service.
TEST_F(ServiceCodeScreen, TheCodeOpensOrCancelsAndTheFamilyListReloads) {
    struct Case {
        const char* title;
        bool opened;  // the service's state before
        int open;     // the direction sent
    } cases[] = {
        {.title = "套餐开通", .opened = false, .open = 1},
        {.title = "业务退订", .opened = true, .open = 0},
    };
    serveSchoolAs("QuvKesmar");
    signIn(2);
    UserModuleData::saveAccountNo(std::string("13800000002"), std::string("parent2026"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        // The checks below read the first recorded body with at(0); without this, the cancelling
        // round would find the opening round's request, with open 1 instead of 0.
        backend.clearRequests();
        auto list = std::make_shared<NewBusinessListViewController>();
        auto nav = host(list);
        // The list's first load has to be finished here, so that it can't be mistaken for the
        // reload expected at the end.
        ASSERT_TRUE(WAIT_FOR(cpBodies(CPModuleData::kBusinessDetailCmd).size() == 1));
        letTimePass();

        auto service = std::make_shared<BusinessDetailModel>();
        service->businessCode = "RD";
        service->name = "阅读套餐";
        service->price = Fen(500);
        // The direction sent is the opposite of this state: a service not opened sends open 1, an
        // opened one sends open 0.
        service->status = c.opened;
        auto screen = std::make_shared<OpeningOfBusinessViewController>();
        screen->setTitle(c.title);
        screen->businessDetailModel = service;
        // Pushed on top of the list rather than hosted alone, because the test ends by checking
        // that the same list object is on top again.
        nav->pushViewController(screen, false);
        letTimePass();

        ASSERT_TRUE(tap(*screen->getCodeButton()));
        ASSERT_TRUE(WAIT_FOR(!cpBodies(CPModuleData::kBusinessOpenByMyselfCmd).empty()));
        const auto asked = cpBodies(CPModuleData::kBusinessOpenByMyselfCmd).at(0);
        // A missing key falls back to a null json, which differs from any string or number, so
        // these comparisons also prove that the key was sent.
        EXPECT_EQ(asked.value("businessCode", json()), json("RD")) << asked.dump();
        EXPECT_EQ(asked.value("open", json()), json(c.open));
        ASSERT_TRUE(WAIT_FOR(!screen->tipsInfo()->isHidden()));

        // The code field takes at most ten characters.
        auto field = screen->verificationNV()->valueTextField();
        ASSERT_TRUE(tap(*field));
        // Eleven characters go in one by one; the last, 5, is refused, and the ten that remain are
        // what the confirmation must carry.
        ASSERT_TRUE(input.typeEachCharacter("24681012345"));
        EXPECT_EQ(field->text(), "2468101234");
        screen->view()->endEditing(true);
        ASSERT_TRUE(WAIT_FOR(nothingUnderWay()));
        // Counted only once nothing is under way, so that exactly one more detail request can be
        // put down to the return to the list.
        const size_t read = cpBodies(CPModuleData::kBusinessDetailCmd).size();

        ASSERT_TRUE(tap(*screen->openBusinessButton()));
        ASSERT_TRUE(WAIT_FOR(!cpBodies(CPModuleData::kVerifyOpenByMyselfCmd).empty()));
        const auto confirmed = cpBodies(CPModuleData::kVerifyOpenByMyselfCmd).at(0);
        EXPECT_EQ(confirmed.value("verifyCcode", json()), json("2468101234")) << confirmed.dump();
        EXPECT_EQ(confirmed.value("open", json()), json(c.open));
        EXPECT_EQ(confirmed.value("businessCode", json()), json("RD"));
        // The phone is expected as an empty string that is present in the body; leaving the key
        // out would fail here.
        EXPECT_EQ(confirmed.value("phone", json()), json(""));

        ASSERT_TRUE(WAIT_FOR(nav->topViewController() == list)) << "back to the family list";
        ASSERT_TRUE(WAIT_FOR(cpBodies(CPModuleData::kBusinessDetailCmd).size() == read + 1)) << "which reloads";
        ASSERT_TRUE(WAIT_FOR(nothingUnderWay()));
        bool opened = false;
        for (const auto& entry : list->openedBusinessData->subBusinessDetailModels)
            opened = opened || entry->businessCode == "RD";
        EXPECT_EQ(opened, c.open == 1) << "the list shows the service as the server now has it";
        ASSERT_TRUE(WAIT_FOR(!userBodies(UserModuleData::kLoginCmd).empty())) << "the silent sign-in";
        EXPECT_TRUE(overlaysShow("操作成功"));
        window->setRootViewController(nullptr);
        letTimePass(3000);
    }
}

TEST_F(ServiceCodeScreen, NoCodeNoConfirmation) {
    serveSchoolAs("QuvKesmar");
    signIn(2);
    auto service = std::make_shared<BusinessDetailModel>();
    service->businessCode = "RD";
    service->price = Fen(500);
    auto screen = std::make_shared<OpeningOfBusinessViewController>();
    screen->businessDetailModel = service;
    host(screen);
    ASSERT_TRUE(tap(*screen->openBusinessButton()));
    EXPECT_TRUE(overlaysShow(OpeningOfBusinessViewController::kNoCodeText));
    letTimePass();
    // Checked after time has passed, so a request sent late would be caught too.
    EXPECT_TRUE(cpBodies(CPModuleData::kVerifyOpenByMyselfCmd).empty());
}

// A countdown whose screen has gone stops at its next step and touches nothing.
TEST_F(ServiceCodeScreen, ACountdownOutlivingItsScreenStops) {
    serveSchoolAs("QuvKesmar");
    signIn(2);
    auto service = std::make_shared<BusinessDetailModel>();
    service->businessCode = "RD";
    auto screen = std::make_shared<OpeningOfBusinessViewController>();
    screen->businessDetailModel = service;
    host(screen);
    ASSERT_TRUE(tap(*screen->getCodeButton()));
    // The test keeps the countdown alive by itself but holds the button only weakly; a strong
    // pointer to the button would keep it from expiring below.
    std::shared_ptr<ServiceCodeCountdown> countdown = screen->countdown();
    std::weak_ptr<platform::ui::Button> button = screen->getCodeButton();
    ASSERT_TRUE(countdown->isRunning());

    window->setRootViewController(nullptr);
    screen.reset();
    letTimePass();
    ASSERT_TRUE(button.expired()) << "the screen and its button are gone";
    // One and a half seconds is enough for the next one-second step, at which the countdown finds
    // its screen gone.
    letTimePass(1500);
    EXPECT_FALSE(countdown->isRunning());
    // The full count is still expected, not one second less.
    EXPECT_EQ(countdown->timerMaxSeconds(), ServiceCodeCountdown::kSeconds);
}

// The code request begins the change on the server, so a time-out does not
// give the code button back: the count runs on and the button asks no
// second time until it ends; a refusal gives it back at once.
TEST_F(ServiceCodeScreen, ACodeRequestThatTimesOutLeavesTheCountRunning) {
    struct Case {
        const char* edition;
        // A factory, so that each round builds its screen after its edition is served and the
        // parent signed in; both screen classes are handled as BusinessCodeScreen.
        std::function<std::shared_ptr<BusinessCodeScreen>()> make;
        // The place "结果未知" names: the parent's row that lists the family's services.
        const char* unknown;
    };
    const Case cases[] = {
        {.edition = "QuvKesmar",
         .make = [] { return std::make_shared<OpeningOfBusinessViewController>(); },
         .unknown = "办理可能已提交，请稍后在“业务开通”中查看，勿重复办理"},
        {.edition = "QuvWendaro",
         .make = [] { return std::make_shared<WdOpeningOfBusinessViewController>(); },
         .unknown = "办理可能已提交，请稍后在“我的订购”中查看，勿重复办理"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edition);
        serveSchoolAs(c.edition);
        const Route asking = commandRoute(DataConfig::GET_CP_MODULE(), CPModuleData::kBusinessOpenByMyselfCmd);
        signIn(2);
        QuvGlobal::sharedQuvGlobal()->updateCurrentRole([](RoleModel& role) { role.isMobileNumber = true; });
        auto service = std::make_shared<BusinessDetailModel>();
        service->businessCode = "EN";
        auto screen = c.make();
        screen->businessDetailModel = service;
        host(screen);
        auto button = screen->getCodeButton();
        // From here the requests for a code add up over the round: one after the time-out, two
        // after the refusal.
        backend.clearRequests();

        // Optional, so that the hold can be ended in mid-test, before the second request needs its
        // answer.
        std::optional<Hold> slow = backend.hold(asking);
        ASSERT_TRUE(tap(*button));
        ASSERT_TRUE(backend.waitForRequests(asking, 1));
        // The clock moves only after the request has reached the back end, so what runs out is the
        // wait for an answer to a request already delivered.
        platform::advanceClock(NetworkHelper::timeoutForCommand(CPModuleData::kBusinessOpenByMyselfCmd));
        ASSERT_TRUE(WAIT_FOR(showsText(c.unknown)));
        EXPECT_TRUE(showsText(ConfirmedCommand::kUnknownTitle));
        ASSERT_TRUE(tapText("确定"));
        letTimePass();
        // The time-out has used up part of the count, which must still be running afterwards.
        EXPECT_TRUE(screen->countdown()->isRunning());
        EXPECT_FALSE(button->isEnabled());
        // The result of the tap is ignored on purpose: the button is disabled, and only the number
        // of requests matters.
        tap(*button);
        letTimePass(1000);
        EXPECT_EQ(backend.requestsFor(asking).size(), 1u) << "no second request while the count runs";

        // Once the count has ended the code may be asked again; a refusal
        // then stops the count at once.
        slow->release();
        slow.reset();
        // A whole count from here is more than enough, as part of it had already run.
        letTimePass(ServiceCodeCountdown::kSeconds * 1000);
        ASSERT_TRUE(button->isEnabled());
        // The refusal is set up only now, so it answers the second request and not the one that
        // timed out.
        replyFailure(DataConfig::GET_CP_MODULE(), CPModuleData::kBusinessOpenByMyselfCmd, 0, "该业务暂不能开通");
        ASSERT_TRUE(tap(*button));
        ASSERT_TRUE(WAIT_FOR(overlaysShow("该业务暂不能开通")));
        EXPECT_EQ(backend.requestsFor(asking).size(), 2u);
        EXPECT_FALSE(screen->countdown()->isRunning());
        EXPECT_TRUE(button->isEnabled());
        window->setRootViewController(nullptr);
        // Signs the parent out before the next round serves another edition and signs in again.
        QuvGlobal::sharedQuvGlobal()->setUserModel(nullptr);
        letTimePass(3000);
    }
}
