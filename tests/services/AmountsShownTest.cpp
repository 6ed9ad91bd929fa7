// Every family of screens that shows an amount shows it to the fen, driven
// through the event layer against the sample school with a price that
// rounding or cutting would change (9.9 yuan, or 990 fen where the reply
// counts in fen): the text on the view tree is "9.90", never "10", "9" or
// "9.9".
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "services/BusinessDetailViewController.h"
#include "services/LvBusinessListViewController.h"
#include "services/NewBusinessListViewController.h"
#include "services/OpenBusinessListViewController.h"
#include "services/OpeningOfBusinessViewController.h"
#include "services/RegisterGuideViewController.h"
#include "services/StudentOpenCPViewController.h"
#include "services/StudentOpenedCPListViewController.h"
#include "services/WdOpeningOfBusinessViewController.h"
#include "session/BusinessModels.h"
#include "session/UserModuleData.h"
#include "study/CPModuleData.h"
#include "tests/services/ServiceScreensFixture.h"
#include "tests/support/Waiting.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;

namespace {

class AmountsShown;

struct AmountCase {
    const char* family;
    void (AmountsShown::*open)();
    // What the screen shows with the price.
    const char* shown;
};

class AmountsShown : public ServiceScreensTest {
public:
    // The two forms that open a service with an SMS code: "业务费用：".
    void ownCodeForm() { ownPhoneCodeForm<OpeningOfBusinessViewController>("QuvKesmar", writing()); }
    void operatorCodeForm() { ownPhoneCodeForm<WdOpeningOfBusinessViewController>("QuvWendaro", writing()); }

    // The family's services, whose records count in fen; a role of no
    // joined class sees the prices.
    void familyList() {
        signInParentIn("QuvKesmar");
        QuvGlobal::sharedQuvGlobal()->updateCurrentRole([](RoleModel& role) { role.joinId = 0; });
        reply(DataConfig::GET_CP_MODULE(), CPModuleData::kBusinessDetailCmd, {{"items", json::array({record()})}});
        host(std::make_shared<NewBusinessListViewController>());
    }
    // One service of the family list.
    void serviceDetail() {
        signInParentIn("QuvKesmar");
        QuvGlobal::sharedQuvGlobal()->updateCurrentRole([](RoleModel& role) { role.joinId = 0; });
        auto detail = std::make_shared<BusinessDetailViewController>();
        detail->dataItem = writing();
        host(detail);
    }
    // The renewal list, whose records count in fen.
    void renewalList() {
        signInParentIn("QuvLunvar");
        reply(DataConfig::GET_CP_MODULE(), CPModuleData::kBusinessDetailCmd, {{"items", json::array({record()})}});
        host(std::make_shared<LvBusinessListViewController>());
    }
    // The orderable services of a city, picked for the opening form.
    void cityServices() {
        signInParentIn("QuvTarsel");
        reply(DataConfig::GET_USER_MODULE(), UserModuleData::kNameValueCmd,
              {{"items", json::array({{{"id", "HZ"}, {"name", "书写套餐"}, {"value", "HZ"}, {"price", 9.9}}})}});
        auto form = std::make_shared<RegisterGuideViewController>();
        form->setCityObj(NameValueModel::createWithModelId("c01", "青禾市", std::nullopt));
        host(form);
        form->navigationToBussinessVC();
    }
    // The opening form's service row.
    void openingForm() {
        signInParentIn("QuvTarsel");
        auto chosen = std::make_shared<OpenBusinessViewModel>();
        chosen->modelId = "HZ";
        chosen->name = "书写套餐";
        chosen->price = 9.9;
        auto form = std::make_shared<RegisterGuideViewController>();
        form->setRegisterType(1);
        form->setBussinessObj(chosen);
        host(form);
    }
    // The school's services, whose prices come as texts.
    void schoolServices() {
        signInParentIn("QuvTarsel");
        reply(DataConfig::GET_CP_MODULE(), CPModuleData::kBusinessBySchoolCmd,
              {{"items", json::array({{{"id", "HZ"}, {"name", "书写套餐"}, {"price", "9.9"}, {"openCount", "12"}}})}});
        host(std::make_shared<StudentOpenCPViewController>());
    }
    // The ordered services, whose prices come as texts.
    void orderedServices() {
        signInParentIn("QuvSorvik");
        reply(DataConfig::GET_USER_MODULE(), UserModuleData::kOpenedBussinessesCmd,
              {{"items", json::array({{{"businessId", "HZ"}, {"businessName", "书写套餐"}, {"price", "9.9"}}})}});
        host(std::make_shared<StudentOpenedCPListViewController>());
    }

private:
    static std::shared_ptr<BusinessDetailModel> writing() {
        return service<BusinessDetailModel>("HZ", "书写套餐", 9.9);
    }
    static json record() {
        return {{"businessCode", "HZ"}, {"name", "书写套餐"}, {"price", 990},   {"status", 0},
                {"belongTo", "0"},      {"isPackage", 1},     {"payType", "1"}, {"desc", "一笔一画写汉字"}};
    }
};

const AmountCase kAmountCases[] = {
    {.family = "own-phone code form", .open = &AmountsShown::ownCodeForm, .shown = "9.90元/月"},
    {.family = "operator-phone code form", .open = &AmountsShown::operatorCodeForm, .shown = "9.90元/月"},
    {.family = "family service list", .open = &AmountsShown::familyList, .shown = "9.90元/月"},
    {.family = "service detail", .open = &AmountsShown::serviceDetail, .shown = "9.90元/月"},
    {.family = "renewal list", .open = &AmountsShown::renewalList, .shown = "9.90元/月"},
    {.family = "a city's services", .open = &AmountsShown::cityServices, .shown = "9.90元/月"},
    {.family = "opening form", .open = &AmountsShown::openingForm, .shown = "  开通业务 :   书写套餐   9.90元/月"},
    {.family = "school's services", .open = &AmountsShown::schoolServices, .shown = " 9.90元/月 "},
    {.family = "ordered services", .open = &AmountsShown::orderedServices, .shown = "9.90"},
};

}  // namespace

TEST_F(AmountsShown, EveryScreenShowsThePriceToTheFen) {
    for (const AmountCase& c : kAmountCases) {
        SCOPED_TRACE(c.family);
        (this->*c.open)();
        ASSERT_TRUE(WAIT_FOR(showsText(c.shown) && nothingUnderWay()));
        for (const char* rounded : {"10元/月", "9元/月", "9.9元/月", " 10 ", " 9.9 ", "9.9"})
            EXPECT_FALSE(showsText(rounded)) << rounded;
        window->setRootViewController(nullptr);
        QuvGlobal::sharedQuvGlobal()->setUserModel(nullptr);
        letTimePass(3000);
    }
}
