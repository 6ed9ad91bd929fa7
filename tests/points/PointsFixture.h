#pragma once
// Points tests: a parent role of the sample school with its own SQLCipher
// database, the loopback back end speaking the edition's envelope, a
// virtual clock at a fixed moment, and points replies made in the test.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "data/DataConfig.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/DateFormatter.h"
#include "tests/session/SessionFixture.h"
#include "tests/support/TestSession.h"
#include "tests/support/Waiting.h"

namespace quv::test {

// 2026-03-02 08:30:15.750 UTC: the moment every points test runs at.
constexpr int64_t kPointsNowMillis = 1772440215750;
constexpr int64_t kPointsDayMillis = 24 * 60 * 60 * 1000;

// The day text of the moment `days` days from now ("yyyy-MM-dd", device zone).
inline std::string pointsDay(int64_t days) {
    return platform::DateFormatter("yyyy-MM-dd")
        .format(platform::Date::fromMillis(kPointsNowMillis + days * kPointsDayMillis));
}

class PointsTest : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        clock =
            std::make_unique<platform::ScopedVirtualClock>(platform::TimePoint(platform::Duration(kPointsNowMillis)));
        signInAs(6001, 2);
    }
    void TearDown() override {
        WAIT_FOR(nothingUnderWay());
        SessionTest::TearDown();
        clock.reset();
    }

    // A role of the sample school made current with its database.
    std::shared_ptr<const RoleModel> signInAs(int64_t roleId, int32_t roleType, bool isFreeUser = false) {
        switchToRoleWithDatabase(roleId, roleType, isFreeUser);
        QuvGlobal::sharedQuvGlobal()->updateCurrentRole([&](RoleModel& role) {
            role.roleName = roleType == 1 ? "王晓岚" : "林海";
            role.classId = 41;
            role.studentId = 61;
        });
        return QuvGlobal::sharedQuvGlobal()->currentRole();
    }
    static void signOut() { QuvGlobal::sharedQuvGlobal()->setCurrentRole(nullptr); }

    static std::string centsModule() { return DataConfig::GET_CENTS_MODULE(); }
    void replyCents(int64_t cmd, const nlohmann::json& members = nlohmann::json::object()) {
        reply(centsModule(), cmd, members);
    }
    std::vector<nlohmann::json> centBodies(int64_t cmd) { return bodiesFor(centsModule(), cmd); }

    std::unique_ptr<platform::ScopedVirtualClock> clock;
};

}  // namespace quv::test
