// The guided service opening form of the ordering editions, driven through
// the event layer and the virtual clock: the remembered account and the
// registration details already known, its checks in order, the code
// button's countdown, the order with the code and both returns, and what an
// order whose result is not known says.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include <algorithm>

#include "data/HttpTransport.h"
#include "data/NetworkHelper.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextField.h"
#include "services/BussinessOrderLook.h"
#include "services/RegisterGuideViewController.h"
#include "services/StudentOpenCPViewController.h"
#include "session/BusinessModels.h"
#include "session/ServiceStateNotice.h"
#include "session/UserModuleData.h"
#include "session/UserModuleModels.h"
#include "settings/PersonalCenterViewController.h"
#include "tests/services/ServiceScreensFixture.h"
#include "tests/support/Waiting.h"
#include "views/input/TzImageValueView.h"
#include "views/rows/TzNameValue.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;

namespace {

std::shared_ptr<OpenBusinessViewModel> openingFormService() {
    auto service = std::make_shared<OpenBusinessViewModel>();
    service->modelId = "PA";
    service->name = "平安短信";
    service->price = Fen(500);
    return service;
}

}  // namespace

class ServiceOpeningForm : public ServiceScreensTest {
protected:
    void SetUp() override {
        ServiceScreensTest::SetUp();
        serveSchoolAs("QuvTarsel");
        signIn(2);
        // The account the login screen remembers.
        UserModuleData::saveAccountNo(std::string("13800000002"), std::string("parent2026"));
    }
    // The form as the family list opens it: with a service, prefilled.
    std::shared_ptr<RegisterGuideViewController> openForm() {
        auto form = std::make_shared<RegisterGuideViewController>();
        form->setRegisterType(1);
        form->setBussinessObj(openingFormService());
        return form;
    }
    static bool prefilled(const RegisterGuideViewController& form) {
        return form.childNameView()->valueTextField()->text() == "林小雨" && form.classObj != nullptr;
    }
    void typeCode(RegisterGuideViewController& form, const std::string& code) {
        form.verificationNV()->valueTextField()->setText(code);
    }
};

TEST_F(ServiceOpeningForm, TheAccountAndTheKnownDetailsFillTheFormWhoseChecksGoInOrder) {
    auto form = openForm();
    host(form);
    ASSERT_TRUE(WAIT_FOR(prefilled(*form)));
    EXPECT_EQ(form->phoneView()->valueTextField()->text(), "13800000002");
    EXPECT_FALSE(form->phoneView()->valueTextField()->isEnabled()) << "the phone is the account's";
    EXPECT_EQ(form->classView()->valueTextField()->text(), "青禾市 青禾实验小学 三年级一班");
    {
        // Wider than its row: shown up to a whole character and an ellipsis.
        const auto& field = *form->classView()->valueTextField();
        const auto rect = field.textRectForBounds(field.bounds());
        const auto shown = field.shownTextLayout(rect);
        EXPECT_TRUE(shown->isTruncated());
        EXPECT_LE(shown->size().width, rect.width());
    }
    EXPECT_EQ(form->cityObj->modelId, "c01");
    EXPECT_EQ(form->cityObj->name, "青禾市");
    EXPECT_EQ(form->areaObj->modelId, "201");
    EXPECT_EQ(form->areaObj->name, "东城区");
    EXPECT_EQ(form->classObj->modelId, "41");
    EXPECT_EQ(form->bussinessDescLabel()->text(), "  开通业务 :   平安短信   5.00元/月");

    // Each case leaves out one thing of a complete form; the first missing one is named.
    const auto city = form->cityObj, area = form->areaObj, school = form->schoolObj, klass = form->classObj;
    struct Case {
        const char* missing;
        std::function<void(RegisterGuideViewController&)> leaveOut;
        const char* text;
    } cases[] = {
        {.missing = "child",
         .leaveOut = [](RegisterGuideViewController& f) { f.childNameView()->valueTextField()->setText(""); },
         .text = "请输入孩子的姓名"},
        {.missing = "city",
         .leaveOut = [](RegisterGuideViewController& f) { f.cityObj = nullptr; },
         .text = "请选择一个城市"},
        {.missing = "district",
         .leaveOut = [](RegisterGuideViewController& f) { f.areaObj->modelId = ""; },
         .text = "请选择一个镇区"},
        {.missing = "school",
         .leaveOut = [](RegisterGuideViewController& f) { f.schoolObj = nullptr; },
         .text = "请选择一所学校"},
        {.missing = "class",
         .leaveOut = [](RegisterGuideViewController& f) { f.classObj = nullptr; },
         .text = "请选择相应的班级"},
        {.missing = "service",
         .leaveOut = [](RegisterGuideViewController& f) { f.setBussinessObj(nullptr); },
         .text = "请选择相应的业务"},
        {.missing = "code", .leaveOut = [](RegisterGuideViewController&) {}, .text = "请输入验证码"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.missing);
        form->childNameView()->valueTextField()->setText("林小雨");
        form->cityObj = city;
        form->areaObj = NameValueModel::createWithModelId(area->modelId, area->name, std::nullopt);
        form->schoolObj = school;
        form->classObj = klass;
        form->setBussinessObj(openingFormService());
        typeCode(*form, "");
        c.leaveOut(*form);
        ASSERT_TRUE(tapText(RegisterGuideViewController::kSubmitTitle));
        EXPECT_EQ(form->validationMessage(), c.text);
        EXPECT_TRUE(WAIT_FOR(overlaysShow(c.text))) << ::testing::PrintToString(progressOverlayTexts(overlayIsShown));
        letTimePass(3000);
    }
    EXPECT_TRUE(cpBodies(UserModuleData::kOpenCampusServiceCmd).empty()) << "nothing goes out before every check holds";
}

// The code button counts down from 59 to 0 on the virtual clock after a
// request that went out; a refused request gives the button back at once.
TEST_F(ServiceOpeningForm, TheCodeButtonCountsDownASecondAtATime) {
    auto form = openForm();
    host(form);
    ASSERT_TRUE(WAIT_FOR(prefilled(*form)));
    auto button = form->getCodeButton();
    ASSERT_TRUE(tap(*button));
    ASSERT_TRUE(WAIT_FOR(!userBodies(UserModuleData::kAuthCodeCmd).empty()));
    EXPECT_EQ(userBodies(UserModuleData::kAuthCodeCmd).at(0).value("phoneNumber", json()), json("13800000002"));
    EXPECT_FALSE(button->isEnabled());
    EXPECT_EQ(button->titleForState(platform::ui::StateDisabled).value_or(""), "59秒");
    // The answer comes over real HTTP while the virtual clock stands still: a
    // reply still out when the clock passes the request's 30-second time-out
    // would count as failed and stop the countdown.
    ASSERT_TRUE(WAIT_FOR(HttpTransport::shared()->transfersUnderWay() == 0));
    WAIT_FOR(nothingUnderWay());
    letTimePass(1000);
    EXPECT_EQ(button->titleForState(platform::ui::StateDisabled).value_or(""), "58秒");
    letTimePass(58000);
    EXPECT_EQ(button->titleForState(platform::ui::StateDisabled).value_or(""), "0秒");
    EXPECT_FALSE(button->isEnabled());
    letTimePass(1000);
    EXPECT_TRUE(button->isEnabled());
    EXPECT_EQ(button->currentTitle(), RegisterGuideViewController::kCodeTitle);

    // Once the first request's answer has come and its prompt has gone.
    auto promptsGone = [&] {
        letTimePass(100);
        return progressOverlays(overlayIsShown).empty();
    };
    ASSERT_TRUE(waitFor("promptsGone", promptsGone));
    replyFailure(DataConfig::GET_USER_MODULE(), UserModuleData::kAuthCodeCmd, 0, "发送太频繁");
    ASSERT_TRUE(tap(*button));
    ASSERT_TRUE(WAIT_FOR(userBodies(UserModuleData::kAuthCodeCmd).size() == 2));
    ASSERT_TRUE(WAIT_FOR(button->isEnabled())) << "a refused request stops the countdown";
    EXPECT_EQ(button->currentTitle(), RegisterGuideViewController::kCodeTitle);
    ASSERT_TRUE(waitFor("promptsGone", promptsGone));
    ASSERT_TRUE(tap(*button));
    EXPECT_EQ(button->titleForState(platform::ui::StateDisabled).value_or(""), "59秒") << "each countdown starts anew";
}

// The order goes out with the typed code and its answer tells the screens
// that show services once; the alert's button closes a presented form, or
// goes back.
TEST_F(ServiceOpeningForm, AnOrderWithTheCodeEndsInTheAlertAndTheReturn) {
    struct Case {
        const char* name;
        bool presented;
    } cases[] = {{.name = "pushed", .presented = false}, {.name = "presented", .presented = true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int events = 0;
        platform::NotificationCenter::defaultCenter()->addObserver(
            this, serviceState::kChangedNotification, [&events](const platform::Notification&) { ++events; });
        auto root = std::make_shared<BaseViewController>();
        auto nav = host(root);
        auto form = openForm();
        std::shared_ptr<BaseNavigationViewController> stack;
        if (c.presented) {
            stack = std::make_shared<BaseNavigationViewController>(form);
            nav->presentViewController(stack, false);
        } else {
            nav->pushViewController(form, false);
        }
        letTimePass();
        ASSERT_TRUE(WAIT_FOR(prefilled(*form)));
        typeCode(*form, "246810");
        // This edition orders through the learning-app module.
        const size_t before = cpBodies(UserModuleData::kOpenCampusServiceCmd).size();
        ASSERT_TRUE(tapText(RegisterGuideViewController::kSubmitTitle));
        ASSERT_TRUE(WAIT_FOR(showsText(RegisterGuideViewController::kDoneButtonTitle)));
        const auto order = cpBodies(UserModuleData::kOpenCampusServiceCmd).at(before);
        EXPECT_EQ(order.value("authCode", json()), json("246810")) << order.dump();
        EXPECT_EQ(order.value("businessCode", json()), json("PA"));
        EXPECT_EQ(order.value("classId", json()), json("41"));
        EXPECT_EQ(order.value("student", json()), json("林小雨"));
        EXPECT_EQ(order.value("phone", json()), json("13800000002"));
        EXPECT_TRUE(showsText("开通申请已提交"));

        ASSERT_TRUE(tapText(RegisterGuideViewController::kDoneButtonTitle));
        letTimePass();
        if (c.presented) {
            EXPECT_TRUE(WAIT_FOR(nav->presentedViewController() == nullptr));
        }
        EXPECT_EQ(events, 1) << "the answer's notice, from the data class";
        platform::NotificationCenter::defaultCenter()->removeObserver(this);
        window->setRootViewController(nullptr);
        letTimePass();
    }
}

// When nobody knows whether an order of a service went through, the opening
// form and the school's service list name a place of the edition that lists
// the family's services: the parent's side menu row, or the list's own
// "已订购"; where the edition has neither, they name none.
TEST_F(ServiceOpeningForm, AnOrderWhoseResultIsUnknownNamesAPlaceTheEditionHas) {
    struct Case {
        const char* edition;
        const char* row;  // nullptr: the side menu has no such row
    };
    const Case cases[] = {
        {.edition = "QuvTarsel", .row = nullptr},      {.edition = "QuvPomra", .row = nullptr},
        {.edition = "QuvSorvik", .row = "已订购"},     {.edition = "QuvLunvar", .row = "业务办理"},
        {.edition = "QuvWendaro", .row = "我的订购"},  {.edition = "QuvWendaroProvince", .row = "我的订购"},
        {.edition = "QuvKesmar", .row = nullptr},      {.edition = "QuvOrvin", .row = nullptr},
        {.edition = "PennarollForKm", .row = nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edition);
        serveSchoolAs(c.edition);
        signIn(2);
        const std::vector<std::string> rows = sideMenuTitles();
        const BussinessOrderLook& look = BussinessOrderLook::current();
        const std::string text = look.serviceUnknownResultText();
        if (c.row) {
            EXPECT_EQ(text, std::string("订购可能已提交，请稍后在“") + c.row + "”中查看，勿重复订购");
            EXPECT_NE(std::find(rows.begin(), rows.end(), c.row), rows.end()) << "the side menu has the row";
            EXPECT_TRUE(PersonalCenterViewController::rowOpensSomething(c.row));
        } else {
            EXPECT_EQ(text, BussinessOrderLook::kServiceUnknownWithoutPlaceText);
            for (const char* list : {"已订购", "我的订购", "业务办理"})
                EXPECT_EQ(std::find(rows.begin(), rows.end(), list), rows.end()) << "no " << list << " to name";
        }
        // The school's list of category 0 names the "已订购" of its own bar.
        EXPECT_EQ(look.serviceUnknownResultText(StudentOpenCPViewController::kOrderedTitle),
                  "订购可能已提交，请稍后在“已订购”中查看，勿重复订购");
        QuvGlobal::sharedQuvGlobal()->setUserModel(nullptr);
    }

    // The form says it when its order times out (QuvTarsel, naming no place).
    serveSchoolAs("QuvTarsel");
    signIn(2);
    auto nav = host(std::make_shared<BaseViewController>());
    auto form = openForm();
    nav->pushViewController(form, false);
    letTimePass();
    ASSERT_TRUE(WAIT_FOR(prefilled(*form)));
    typeCode(*form, "246810");
    constexpr int64_t order = UserModuleData::kOpenCampusServiceCmd;
    Hold slow = backend.hold(commandRoute(DataConfig::GET_CP_MODULE(), order));
    const size_t before = cpBodies(order).size();
    ASSERT_TRUE(tapText(RegisterGuideViewController::kSubmitTitle));
    ASSERT_TRUE(WAIT_FOR(cpBodies(order).size() == before + 1 && requestsInFlight() == 0));
    platform::advanceClock(NetworkHelper::timeoutForCommand(order));
    EXPECT_TRUE(WAIT_FOR(showsText(BussinessOrderLook::kServiceUnknownWithoutPlaceText)));
    EXPECT_FALSE(showsText(RegisterGuideViewController::kDoneButtonTitle)) << "no success";
    slow.release();
}
