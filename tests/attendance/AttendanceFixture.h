#pragma once
// Attendance tests: a signed-in role with its own SQLCipher database (the
// sample school's teacher by default), the loopback back end speaking the
// edition's envelope, a virtual clock at a fixed moment, and attendance
// replies made in the test.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "attendance/AttandanceModuleData.h"
#include "attendance/AttendanceModels.h"
#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "data/DataConfig.h"
#include "data/ModelDates.h"
#include "platform/foundation/Clock.h"
#include "tests/session/SessionFixture.h"
#include "tests/support/TestSession.h"
#include "tests/support/Waiting.h"

namespace quv::test {

// 2026-03-02 08:30:15.750 UTC: the moment every attendance test runs at.
constexpr int64_t kAttendanceNowMillis = 1772440215750;
constexpr int64_t kAttendanceMinute = 60'000;

inline platform::Date attendanceMinutesFromNow(int64_t minutes) {
    return platform::Date::fromMillis(kAttendanceNowMillis + minutes * kAttendanceMinute);
}

// One leave request as a list reply carries it, filed `minutesAgo` before now.
inline nlohmann::json leaveJson(int64_t id, uint64_t status, int64_t minutesAgo = 0,
                                const nlohmann::json& extra = nlohmann::json::object()) {
    nlohmann::json item = {{"id", id},
                           {"name", "学生" + std::to_string(id)},
                           {"className", "三年级一班"},
                           {"parentName", "家长" + std::to_string(id)},
                           {"phone", "13800000021"},
                           {"content", "请假理由" + std::to_string(id)},
                           {"status", status},
                           {"dt", attendanceMinutesFromNow(-minutesAgo).millisSince1970()},
                           {"startdt", attendanceMinutesFromNow(60).millisSince1970()},
                           {"enddt", attendanceMinutesFromNow(60 * 24).millisSince1970()}};
    if (extra.is_object()) item.update(extra);
    return item;
}

// The "attanLeaveId" of each leave, in order.
inline std::vector<int64_t> leaveIds(const std::vector<std::shared_ptr<AttandanceLeaveModel>>& list) {
    std::vector<int64_t> ids;
    for (const auto& leave : list) ids.push_back(leave ? leave->attanLeaveId : -1);
    return ids;
}

class AttendanceTest : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        clock = std::make_unique<platform::ScopedVirtualClock>(
            platform::TimePoint(platform::Duration(kAttendanceNowMillis)));
        signInAs(5001, 1);
        data = AttandanceModuleData::sharedAttandanceModuleData();
    }
    void TearDown() override {
        WAIT_FOR(nothingUnderWay());
        SessionTest::TearDown();
        clock.reset();
    }

    // Makes a role of the sample school current with its database; a head
    // teacher has the sub-role type 5.
    std::shared_ptr<const RoleModel> signInAs(int64_t roleId, int32_t roleType, uint64_t subRoleType = 0) {
        switchToRoleWithDatabase(roleId, roleType);
        QuvGlobal::sharedQuvGlobal()->updateCurrentRole([&](RoleModel& current) {
            current.roleName = roleType == 1 ? "王晓岚" : "林海";
            current.subRoleType = subRoleType;
        });
        return QuvGlobal::sharedQuvGlobal()->currentRole();
    }
    static void signOut() { QuvGlobal::sharedQuvGlobal()->setCurrentRole(nullptr); }

    static std::string attendanceModule() { return DataConfig::GET_ATTANDANCE_MODULE(); }
    // A successful reply of an attendance command.
    void replyAttendance(int64_t cmd, const nlohmann::json& members = nlohmann::json::object()) {
        reply(attendanceModule(), cmd, members);
    }
    std::vector<nlohmann::json> attendanceBodies(int64_t cmd) { return bodiesFor(attendanceModule(), cmd); }

    std::unique_ptr<platform::ScopedVirtualClock> clock;
    std::shared_ptr<AttandanceModuleData> data;
};

}  // namespace quv::test
