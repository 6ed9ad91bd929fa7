// The service records as the service screens read them: required keys of
// the reply-mapped records, a family's records shown in yuan with their
// members, the masked phone, and the chosen service kept per role.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "core-session/UserModel.h"
#include "platform/foundation/UserDefaults.h"
#include "services/BusinessRecords.h"
#include "session/BusinessModels.h"

using namespace quv;
using nlohmann::json;

namespace {

json serviceRecordWithout(json item, const char* key) {
    if (key) item.erase(key);
    return item;
}

template <class T>
bool serviceRecordReads(const json& item) {
    return modelFromDictionary<T>(item) != nullptr;
}

}  // namespace

// Each reply-mapped record with all its required keys, and without each one.
TEST(ServiceRecords, AnItemWithoutARequiredKeyIsLeftOut) {
    struct Kind {
        const char* name;
        std::function<bool(const json&)> reads;
        json item;
        std::vector<const char*> required;
    };
    const Kind kinds[] = {
        {.name = "SMS text",
         .reads = serviceRecordReads<BusinessMsnModel>,
         .item = {{"cmd", "100011"}, {"state", 1}, {"dt", 0}, {"msn", "KT"}, {"phone", "10658000"}},
         .required = {"msn", "phone"}},
        {.name = "ordered service",
         .reads = serviceRecordReads<OpennedBusinessModel>,
         .item = {{"businessId", "PA"}, {"businessName", "平安短信"}},
         .required = {"businessId"}},
        {.name = "package",
         .reads = serviceRecordReads<BusinessDetailModel>,
         .item = {{"businessCode", "PA"}, {"status", true}, {"belongTo", "0"}, {"name", "平安短信"}},
         .required = {"businessCode", "status", "belongTo"}},
        {.name = "class-circle student",
         .reads = serviceRecordReads<BusinessStudentListModel>,
         .item = {{"id", "6001"},
                  {"name", "林小雨"},
                  {"avatarThumb", ""},
                  {"telePhone", "13800000002"},
                  {"isInvitedClass", 2}},
         .required = {"id", "name", "avatarThumb", "telePhone", "isInvitedClass"}},
        {.name = "orderable service (nothing required)",
         .reads = serviceRecordReads<OpenBusinessViewModel>,
         .item = {{"id", "PA"}, {"name", "平安短信"}, {"price", 5}},
         .required = {}},
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.name);
        EXPECT_TRUE(kind.reads(kind.item));
        for (const char* key : kind.required) EXPECT_FALSE(kind.reads(serviceRecordWithout(kind.item, key))) << key;
        if (kind.required.empty()) {
            EXPECT_TRUE(kind.reads(json::object()));
        }
    }
}

// A family's records keep numbers and texts as sent, the price read from
// fen; shown, the price is the same amount and the members come along in
// order.
TEST(ServiceRecords, AFamilysRecordIsShownInYuanWithItsMembers) {
    auto record = std::make_shared<ProjectModel>();
    fillFromItem(*record, json{{"businessCode", "PA"},
                               {"name", "平安短信"},
                               {"price", 550},
                               {"status", 1},
                               {"belongTo", "0"},
                               {"isPackage", 1},
                               {"usedMonth", 6},
                               {"payType", "2"},
                               {"openedDate", 1767225600000}});
    EXPECT_EQ(record->price, Fen(550)) << "the record keeps the fen it was sent";
    EXPECT_EQ(record->payType, "2");
    EXPECT_EQ(record->openedDate, 1767225600000);
    auto member = std::make_shared<ProjectModel>();
    fillFromItem(*member, json{{"businessCode", "PA-1"}, {"status", 0}, {"belongTo", "PA"}, {"price", 0}});
    record->subBusinessDetailModels = {member};
    record->isGroupBusiness = true;

    const auto shown = BusinessRecords::fromProject(*record);
    EXPECT_EQ(shown->price, Fen(550));
    EXPECT_TRUE(shown->status);
    EXPECT_TRUE(shown->isPackage);
    EXPECT_TRUE(shown->isGroupBusiness);
    EXPECT_EQ(shown->usedMonth, 6);
    ASSERT_EQ(shown->subBusinessDetailModels.size(), 1u);
    EXPECT_EQ(shown->subBusinessDetailModels[0]->businessCode, "PA-1");
    EXPECT_FALSE(shown->subBusinessDetailModels[0]->status);
    EXPECT_TRUE(BusinessRecords::copyWithoutMembers(*shown)->subBusinessDetailModels.empty());
    EXPECT_EQ(shown->subBusinessDetailModels.size(), 1u) << "the copy has a member list of its own";
}

// An entry without a date shows none, never the first day of 1970.
TEST(ServiceRecords, ADayIsShownOnlyForAnEntryWithADate) {
    const struct {
        const char* name;
        std::optional<int64_t> millis;
        const char* shown;
    } cases[] = {
        {.name = "noon of a day", .millis = 1772452800000, .shown = "2026-03-02"},
        {.name = "no date", .millis = std::nullopt, .shown = ""},
        {.name = "zero", .millis = 0, .shown = ""},
        {.name = "before 1970", .millis = -86'400'000, .shown = ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(BusinessRecords::dayOf(c.millis), c.shown);
        if (c.millis) {
            EXPECT_EQ(BusinessRecords::dayOf(*c.millis), c.shown);
        }
    }
}

TEST(ServiceRecords, PhonesAreMaskedOnlyWhereTheyAreLongEnough) {
    struct Case {
        const char* phone;
        const char* shown;
    } cases[] = {
        {.phone = "13800000002", .shown = "138****0002"},
        {.phone = "1380000", .shown = "138****"},
        {.phone = "138000", .shown = "138000"},
        {.phone = "", .shown = ""},
        {.phone = "电话一二三四五六七", .shown = "电话一****六七"},
    };
    for (const auto& c : cases) EXPECT_EQ(BusinessRecords::maskedPhone(c.phone), c.shown) << c.phone;
}

TEST(ServiceRecords, TheChosenServiceIsKeptUnderTheRoleWithItsPriceAndPage) {
    auto role = std::make_shared<RoleModel>();
    role->roleId = 7001;
    auto user = std::make_shared<UserModel>();
    user->roles = {role};
    user->currentRole = role;
    QuvGlobal::sharedQuvGlobal()->setUserModel(user);
    EXPECT_EQ(BusinessRecords::storedServiceKey(), "pref_bussiness_key_7001");

    OpenBusinessViewModel service;
    service.modelId = "PA";
    service.name = "平安短信";
    service.price = Fen(550);
    service.introUrl = "/pages/services/pa";
    BusinessRecords::storeService(&service);
    // Stored as before, the price in yuan, so a service stored by an
    // earlier version reads the same.
    const auto stored = platform::UserDefaults::standard()->objectForKey(BusinessRecords::storedServiceKey());
    ASSERT_TRUE(stored && stored->is_object());
    EXPECT_EQ(stored->value("price", json()), json(5.5));
    auto back = BusinessRecords::storedService();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->modelId, "PA");
    EXPECT_EQ(back->name, "平安短信");
    EXPECT_EQ(back->price, Fen(550));
    EXPECT_EQ(back->introUrl, "/pages/services/pa");

    BusinessRecords::storeService(nullptr);
    EXPECT_EQ(BusinessRecords::storedService(), nullptr);
    QuvGlobal::sharedQuvGlobal()->setUserModel(nullptr);
}
