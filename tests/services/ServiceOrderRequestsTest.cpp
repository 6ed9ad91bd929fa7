// What the order screens send, as the loopback back end receives it: the
// code request for a learning app's service, its order for the account's
// or a typed number, the ordered services, sharing one, a school's
// services and the renewal order for one, six and twelve months.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "data/DataConfig.h"
#include "data/NetworkHelper.h"
#include "services/ServiceOrderRules.h"
#include "session/BusinessModels.h"
#include "session/UserModuleData.h"
#include "session/UserModuleModels.h"
#include "study/CPModuleData.h"
#include "tests/support/RoadFixture.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;

namespace {

using OrderHeard = Outcome<std::string>;

struct OrderRequestRow {
    const char* name;
    std::string module;
    int64_t cmd;
    std::function<void(OrderHeard&)> call;
    json own;  // the request's own keys besides the common parameters
};

class ServiceOrderRequests : public RoadTest {
protected:
    void SetUp() override {
        RoadTest::SetUp();
        runAs("QuvTarsel");
        auto role = std::make_shared<RoleModel>(*signIn());
        role->phone = "13812345678";
        role->roleName = "林小雨家长";
        QuvGlobal::sharedQuvGlobal()->setCurrentRole(role);
    }
    void TearDown() override {
        platform::Bundle::main().clearOverrides();
        RoadTest::TearDown();
    }

    void run(const OrderRequestRow& row) {
        SCOPED_TRACE(row.name);
        backend.clearRequests();
        reply(row.module, row.cmd, envelope(1, "ok", row.cmd));
        auto heard = OrderHeard::make();
        row.call(*heard);
        ASSERT_TRUE(waitFor(*heard));
        EXPECT_EQ(heard->successes, 1) << heard->text << ":" << heard->code;
        const auto sent = backend.requestsFor(commandRoute(row.module, row.cmd));
        ASSERT_EQ(sent.size(), 1u);
        ASSERT_TRUE(sent[0].json);
        json common = json::object();
        NetworkHelper::insertUserInfoToDictionary(common, row.cmd);
        json own = *sent[0].json;
        for (auto it = common.begin(); it != common.end(); ++it) {
            ASSERT_TRUE(own.contains(it.key())) << it.key();
            if (!row.own.contains(it.key())) own.erase(it.key());
        }
        EXPECT_EQ(own, row.own) << "sent: " << sent[0].json->dump();
    }
};

OrderRequestRow renewalRow(const char* name, int64_t months) {
    const std::string count = std::to_string(months);
    return {.name = name,
            .module = DataConfig::GET_CP_MODULE(),
            .cmd = CPModuleData::kSubmitOrderCmd,
            .call =
                [months](OrderHeard& h) {
                    CPModuleData::requestSubmitOrderWithParameters(
                        ServiceOrderRules::onlinePayOrder(QuvGlobal::sharedQuvGlobal()->currentRole().get(), "PA01",
                                                          months),
                        h.start(),
                        [record = h.successDescribing<std::string>()](const std::optional<std::string>& page) {
                            record(page.value_or("none"));
                        },
                        h.failure());
                },
            .own = {{"familyId", 7001},
                    {"listNum", count},
                    {"loginName", "林小雨家长"},
                    {"msisdn", "13812345678"},
                    {"oprCode", "01"},
                    {"orderCommodityList",
                     json::array({{{"commodityID", "PA01"}, {"commodityNum", count}, {"unit", "01"}}})}}};
}

}  // namespace

TEST_F(ServiceOrderRequests, EachOrderStepSendsExactlyItsKeys) {
    using U = UserModuleData;
    const OrderRequestRow rows[] = {
        {.name = "the code for a learning app's service, typed with spaces",
         .module = DataConfig::GET_USER_MODULE(),
         .cmd = U::kAuthCodeCmd,
         .call =
             [](OrderHeard& h) {
                 U::requestCpBussinessAuthCode(ServiceOrderRules::orderablePhone("139 0013 9000"), std::string("B01"),
                                               5, h.start(), h.successDescribing<std::shared_ptr<GetCaptchaModel>>(),
                                               h.failure());
             },
         .own = {{"phoneNumber", "13900139000"}, {"type", 5}, {"businessCode", "B01"}}},
        {.name = "a learning app's order with its code goes to the learning-app module",
         .module = DataConfig::GET_CP_MODULE(),
         .cmd = U::kOpenCampusServiceCmd,
         .call =
             [](OrderHeard& h) {
                 U::requestOpenCampusService(ServiceOrderRules::learningAppOrder("13812345678", "B01", "4321"),
                                             h.start(), h.successDescribing<std::shared_ptr<RootModel>>(), h.failure());
             },
         .own = {{"phone", "13812345678"},
                 {"student", ""},
                 {"classId", ""},
                 {"businessCode", "B01"},
                 {"authCode", "4321"}}},
        {.name = "an order with an empty code still carries it",
         .module = DataConfig::GET_CP_MODULE(),
         .cmd = U::kOpenCampusServiceCmd,
         .call =
             [](OrderHeard& h) {
                 U::requestOpenCampusService(ServiceOrderRules::learningAppOrder("139 0013 9000", "B01", ""), h.start(),
                                             h.successDescribing<std::shared_ptr<RootModel>>(), h.failure());
             },
         .own =
             {{"phone", "139 0013 9000"}, {"student", ""}, {"classId", ""}, {"businessCode", "B01"}, {"authCode", ""}}},
        {.name = "the ordered services",
         .module = DataConfig::GET_USER_MODULE(),
         .cmd = U::kOpenedBussinessesCmd,
         .call =
             [](OrderHeard& h) {
                 U::requestOpenedBussinesses(
                     h.start(), h.successDescribing<std::vector<std::shared_ptr<OpennedBusinessModel>>>(), h.failure());
             },
         .own = json::object()},
        {.name = "sharing a service with a typed number",
         .module = DataConfig::GET_USER_MODULE(),
         .cmd = U::kShareBussinessCmd,
         .call =
             [](OrderHeard& h) {
                 U::requestShareBussinessByBussId(std::string("B1"), std::string("139 0013 9000"), h.start(),
                                                  h.successDescribing<std::shared_ptr<RootModel>>(), h.failure());
             },
         .own = {{"businessIds", "B1"}, {"phone", "139 0013 9000"}}},
        {.name = "the school's services",
         .module = DataConfig::GET_CP_MODULE(),
         .cmd = CPModuleData::kBusinessBySchoolCmd,
         .call =
             [](OrderHeard& h) {
                 CPModuleData::requestBusinessBySchoolId(
                     3001, 0, h.start(), h.successDescribing<std::vector<std::shared_ptr<CPBusinessModel>>>(),
                     h.failure());
             },
         .own = {{"schoolId", 3001}, {"category", 0}}},
        renewalRow("a renewal for one month", 1),
        renewalRow("a renewal for six months", 6),
        renewalRow("a renewal for twelve months", 12),
    };
    for (const OrderRequestRow& row : rows) run(row);
}
