// Opening or cancelling one's own service with an SMS code, driven through
// the event layer: the code asked in the service's direction, the typed
// code confirmed (at most ten characters), the silent sign-in with the
// remembered account and the way back to the family list, which reloads.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/TextField.h"
#include "services/NewBusinessListViewController.h"
#include "services/OpeningOfBusinessViewController.h"
#include "services/ServiceCodeCountdown.h"
#include "session/BusinessModels.h"
#include "session/UserModuleData.h"
#include "study/CPModuleData.h"
#include "tests/services/ServiceScreensFixture.h"
#include "tests/support/Waiting.h"
#include "views/buttons/NbButton.h"
#include "views/input/TzImageValueView.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;

class ServiceCodeScreen : public ServiceScreensTest {};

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
        backend.clearRequests();
        auto list = std::make_shared<NewBusinessListViewController>();
        auto nav = host(list);
        ASSERT_TRUE(WAIT_FOR(cpBodies(CPModuleData::kBusinessDetailCmd).size() == 1));
        letTimePass();

        auto service = std::make_shared<BusinessDetailModel>();
        service->businessCode = "RD";
        service->name = "阅读套餐";
        service->price = 5;
        service->status = c.opened;
        auto screen = std::make_shared<OpeningOfBusinessViewController>();
        screen->setTitle(c.title);
        screen->businessDetailModel = service;
        nav->pushViewController(screen, false);
        letTimePass();

        ASSERT_TRUE(tap(*screen->getCodeButton()));
        ASSERT_TRUE(WAIT_FOR(!cpBodies(CPModuleData::kBusinessOpenByMyselfCmd).empty()));
        const auto asked = cpBodies(CPModuleData::kBusinessOpenByMyselfCmd).at(0);
        EXPECT_EQ(asked.value("businessCode", json()), json("RD")) << asked.dump();
        EXPECT_EQ(asked.value("open", json()), json(c.open));
        ASSERT_TRUE(WAIT_FOR(!screen->tipsInfo()->isHidden()));

        // The code field takes at most ten characters.
        auto field = screen->verificationNV()->valueTextField();
        ASSERT_TRUE(tap(*field));
        ASSERT_TRUE(input.typeEachCharacter("24681012345"));
        EXPECT_EQ(field->text(), "2468101234");
        screen->view()->endEditing(true);
        letTimePass();

        ASSERT_TRUE(tap(*screen->openBusinessButton()));
        ASSERT_TRUE(WAIT_FOR(!cpBodies(CPModuleData::kVerifyOpenByMyselfCmd).empty()));
        const auto confirmed = cpBodies(CPModuleData::kVerifyOpenByMyselfCmd).at(0);
        EXPECT_EQ(confirmed.value("verifyCcode", json()), json("2468101234")) << confirmed.dump();
        EXPECT_EQ(confirmed.value("open", json()), json(c.open));
        EXPECT_EQ(confirmed.value("businessCode", json()), json("RD"));
        EXPECT_EQ(confirmed.value("phone", json()), json(""));

        ASSERT_TRUE(WAIT_FOR(nav->topViewController() == list)) << "back to the family list";
        ASSERT_TRUE(WAIT_FOR(cpBodies(CPModuleData::kBusinessDetailCmd).size() == 2)) << "which reloads";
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
    auto screen = std::make_shared<OpeningOfBusinessViewController>();
    screen->businessDetailModel = service;
    host(screen);
    ASSERT_TRUE(tap(*screen->openBusinessButton()));
    EXPECT_TRUE(overlaysShow(OpeningOfBusinessViewController::kNoCodeText));
    letTimePass();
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
    std::shared_ptr<ServiceCodeCountdown> countdown = screen->countdown();
    std::weak_ptr<platform::ui::Button> button = screen->getCodeButton();
    ASSERT_TRUE(countdown->isRunning());

    window->setRootViewController(nullptr);
    screen.reset();
    letTimePass();
    ASSERT_TRUE(button.expired()) << "the screen and its button are gone";
    letTimePass(1500);
    EXPECT_FALSE(countdown->isRunning());
    EXPECT_EQ(countdown->timerMaxSeconds(), ServiceCodeCountdown::kSeconds);
}
