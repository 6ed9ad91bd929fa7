// The sample school's services as one school: each family's own list (a
// teacher's member list leads to that member's family, with the counts its
// list shows), no opened entry without its dates, and one state and one
// set of dates per service in every list that shows it (the family's list,
// an app's packages, the ordered services, the payment records).
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "data/DataConfig.h"
#include "data/ModuleRequest.h"
#include "services/NewBusinessListViewController.h"
#include "session/BusinessModels.h"
#include "session/UserModuleData.h"
#include "study/CPModuleData.h"
#include "tests/services/ServiceScreensFixture.h"
#include "tests/support/Outcome.h"
#include "tests/support/Waiting.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;
using CP = CPModuleData;

namespace {

constexpr int64_t kSampleParentFamily = 6001;

bool openedEntry(const json& entry) {
    const json status = entry.value("status", json());
    return status == json(1) || status == json(true);
}

int64_t millisOf(const json& entry, const char* key) {
    const json value = entry.value(key, json());
    return value.is_number() ? value.get<int64_t>() : 0;
}

}  // namespace

class SampleServicesAgree : public ServiceScreensTest {
protected:
    // The items of a command's reply, sent with the fields on the real road.
    json items(const std::string& module, int64_t cmd, const json& fields) {
        auto heard = Outcome<json>::make();
        request::send({.module = module, .cmd = cmd, .after = fields}, heard->start(), request::keyPresence("items"),
                      heard->success(), heard->failure());
        EXPECT_TRUE(waitFor(*heard));
        EXPECT_EQ(heard->successes, 1) << cmd << ": " << heard->text;
        return heard->value.is_array() ? heard->value : json::array();
    }
    json family(int64_t familyId) {
        return items(DataConfig::GET_CP_MODULE(), CP::kBusinessDetailCmd, {{"familyId", familyId}});
    }
};

// A teacher's member leads to that member's own family, whose list shows the
// counts the member row promised; another family's services never show.
TEST_F(SampleServicesAgree, EachMembersFamilyListIsItsOwnWithTheCountsOfItsRow) {
    serveSchoolAs("QuvKesmar");
    signIn(1);
    auto members = Outcome<std::vector<std::shared_ptr<BusinessListModel>>>::make();
    BusinessMsnParams params;
    params.classId = "41";
    CP::requestBusinessList(params, members->start(), members->success(), members->failure());
    ASSERT_TRUE(waitFor(*members));
    ASSERT_EQ(members->value.size(), 2u);
    std::set<std::string> lists;
    for (const auto& member : members->value) {
        SCOPED_TRACE(member->userName);
        const json own = family(std::stoll(member->userId));
        EXPECT_FALSE(own.empty());
        lists.insert(own.dump());
        auto list = std::make_shared<NewBusinessListViewController>();
        list->businessItem = member;
        const size_t asked = cpBodies(CP::kBusinessDetailCmd).size();
        host(list);
        ASSERT_TRUE(WAIT_FOR(cpBodies(CP::kBusinessDetailCmd).size() > asked));
        EXPECT_EQ(cpBodies(CP::kBusinessDetailCmd).back().value("familyId", json()), json(std::stoll(member->userId)));
        ASSERT_TRUE(WAIT_FOR(list->openedCount() + list->openableCount() > 0));
        EXPECT_EQ(list->openedCount(), member->openedCount);
        EXPECT_EQ(list->openableCount(), member->openCount);
        window->setRootViewController(nullptr);
        letTimePass();
    }
    EXPECT_EQ(lists.size(), 2u) << "each family has a list of its own";
    EXPECT_TRUE(family(999999).empty()) << "a family the school does not know has nothing";
}

// No opened service, package, order or payment record lacks its dates, and
// each service has one state and one set of dates wherever it shows.
TEST_F(SampleServicesAgree, EveryListShowsAServiceInOneStateWithItsDates) {
    serveSchoolAs("QuvLunvar");
    signIn(2);
    std::map<std::string, json> opened;  // the family's opened entries by code
    std::set<std::string> known;
    for (const auto& entry : family(kSampleParentFamily)) {
        const std::string code = entry.value("businessCode", "");
        known.insert(code);
        if (!openedEntry(entry)) continue;
        SCOPED_TRACE(code);
        EXPECT_GT(millisOf(entry, "openedDate"), 0);
        EXPECT_GT(millisOf(entry, "expiredDate"), 0);
        opened[code] = entry;
    }
    ASSERT_FALSE(opened.empty());

    // An app's packages: opened exactly where the family has them opened, with the family's date.
    for (int64_t app : {3, 5, 7}) {
        for (const auto& package : items(DataConfig::GET_CP_MODULE(), CP::kAvailableBusinessCmd, {{"id", app}})) {
            const std::string code = package.value("businessCode", "");
            SCOPED_TRACE(code);
            EXPECT_EQ(openedEntry(package), opened.count(code) == 1);
            if (openedEntry(package)) {
                EXPECT_EQ(millisOf(package, "openedDate"), millisOf(opened[code], "openedDate"));
            }
        }
    }

    // The ordered services are opened ones, ordered the day the family's list says.
    const json ordered = items(DataConfig::GET_USER_MODULE(), UserModuleData::kOpenedBussinessesCmd, json::object());
    EXPECT_FALSE(ordered.empty());
    for (const auto& service : ordered) {
        const std::string code = service.value("businessId", "");
        SCOPED_TRACE(code);
        ASSERT_EQ(opened.count(code), 1u);
        EXPECT_EQ(millisOf(service, "dt"), millisOf(opened[code], "openedDate"));
    }

    // A service runs from its first payment to the end of its latest one.
    for (const auto& [code, entry] : opened) {
        if (entry.value("belongTo", "") != "0") continue;
        SCOPED_TRACE(code);
        const json records = items(DataConfig::GET_CP_MODULE(), CP::kBusinessOrderListCmd,
                                   {{"familyId", kSampleParentFamily}, {"businessCode", code}});
        ASSERT_FALSE(records.empty());
        int64_t first = INT64_MAX, last = INT64_MIN;
        for (const auto& record : records) {
            EXPECT_GT(millisOf(record, "openedDate"), 0);
            EXPECT_GT(millisOf(record, "expiredDate"), millisOf(record, "openedDate"));
            first = std::min(first, millisOf(record, "openedDate"));
            last = std::max(last, millisOf(record, "expiredDate"));
        }
        EXPECT_EQ(millisOf(entry, "openedDate"), first);
        EXPECT_EQ(millisOf(entry, "expiredDate"), last);
    }
    // Another family's records never show in this one's.
    EXPECT_TRUE(items(DataConfig::GET_CP_MODULE(), CP::kBusinessOrderListCmd,
                      {{"familyId", 6006}, {"businessCode", opened.begin()->first}})
                    .empty());
}
