#pragma once
// The attendance screens on the main window over a virtual clock, driven
// through the event layer against the loopback back end: a role of the
// sample school with its own database, the teacher's two classes stored,
// attendance replies made in the test (per list type for the leave lists).
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "attendance/AttandanceModuleData.h"
#include "attendance/AttendanceModels.h"
#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "data/DBHelper.h"
#include "messages/MessageConstants.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressOverlay.h"
#include "platform/ui/RefreshControl.h"
#include "session/BasicModuleData.h"
#include "tests/attendance/AttendanceFixture.h"
#include "tests/support/OverlayTexts.h"
#include "tests/support/ShellFixture.h"
#include "tests/support/Waiting.h"
#include "views/base/TableRefresh.h"

namespace quv::test {

class AttendanceScreenTest : public ShellTest {
protected:
    using M = AttandanceModuleData;

    void SetUp() override {
        ShellTest::SetUp();
        clock.clock().set(platform::TimePoint(platform::Duration(kAttendanceNowMillis)));
    }

    // A role of the sample school with its database; a teacher gets the
    // classes 41 and 42.
    void signInAs(int64_t roleId, int32_t roleType, uint64_t subRoleType = 0) {
        switchToRoleWithDatabase(roleId, roleType);
        QuvGlobal::sharedQuvGlobal()->updateCurrentRole([&](RoleModel& role) {
            role.subRoleType = subRoleType;
            role.classId = 41;
        });
        if (roleType != 1) return;
        for (const auto& [id, name] :
             std::vector<std::pair<int64_t, std::string>>{{41, "三年级一班"}, {42, "三年级二班"}}) {
            ClassModel one;
            one.classId = id;
            one.name = name;
            ASSERT_TRUE(MyClassTable::sharedMyClassTable()->insert(one));
        }
    }

    // Stores a conversation of attendance messages with one unread.
    static void storeUnreadAttendanceMessage() {
        ASSERT_TRUE(
            DBHelper::sharedDBHelper()->imp()->insertDataToTable("recentChat",
                                                                 {{"chatId", "att-1"},
                                                                  {"sendType", sendType::kAttendance},
                                                                  {"subSendType", 0},
                                                                  {"recentChatType", recentChatType::kConversation},
                                                                  {"unReadCount", 1},
                                                                  {"dt", "2026-03-02 08:00:00.000"}},
                                                                 {}, false));
    }

    static std::string module() { return DataConfig::GET_ATTANDANCE_MODULE(); }
    void replyAttendance(int64_t cmd, const nlohmann::json& members = nlohmann::json::object()) {
        reply(module(), cmd, members);
    }
    std::vector<nlohmann::json> sent(int64_t cmd) { return bodiesFor(module(), cmd); }

    // Answers the leave lists by their type: the items of the type's pages,
    // the first page for no "dt", the second for one; an optional delay.
    void serveLeaveLists(std::map<uint64_t, std::vector<nlohmann::json>> firstPages,
                         std::map<uint64_t, std::vector<nlohmann::json>> nextPages = {},
                         std::chrono::milliseconds delay = std::chrono::milliseconds(0)) {
        backend.onRequest(
            commandRoute(module(), M::kLeaveListCmd), [firstPages, nextPages, delay](const RecordedRequest& request) {
                const nlohmann::json body = request.json ? *request.json : nlohmann::json::object();
                const uint64_t type = body.value("type", uint64_t{0});
                const bool next = body.value("dt", int64_t{0}) != 0;
                const auto& pages = next ? nextPages : firstPages;
                auto found = pages.find(type);
                nlohmann::json reply = envelope(1, "ok", M::kLeaveListCmd);
                reply["items"] = found == pages.end() ? nlohmann::json::array() : nlohmann::json(found->second);
                return Reply{.body = reply.dump(), .delay = delay};
            });
    }

    // Waits until the back end has received that many bodies of the command.
    bool waitForSent(int64_t cmd, size_t count) { return WAIT_FOR(sent(cmd).size() >= count); }
    // Waits until no loading prompt covers the view (the replies it waited for came in).
    bool waitForQuiet(platform::ui::View& view) {
        const bool quiet = waitFor("no loading prompt over the view", [&] {
            for (const auto& overlay : platform::ui::ProgressOverlay::allForView(view)) {
                if (overlay && overlay->superview() && !overlay->isHidden() && overlay->alpha() > 0.01) return false;
            }
            return true;
        });
        WAIT_FOR(nothingUnderWay());
        return quiet;
    }
    // Waits until the list's pull-down and load-more have ended (their replies came in).
    bool waitForRefreshed(const TableRefresh& list) {
        const bool ended = waitFor("!(header && header->isRefreshing()) && !(footer && footer->isRefreshing())", [&] {
            auto header = list.refreshHeader();
            auto footer = list.refreshFooter();
            return !(header && header->isRefreshing()) && !(footer && footer->isRefreshing());
        });
        WAIT_FOR(nothingUnderWay());
        return ended;
    }

    // The texts of the prompts now over the windows.
    static std::vector<std::string> promptTexts() { return progressOverlayTexts(); }
    static bool prompted(const std::string& text) { return textsHold(promptTexts(), text); }
};

}  // namespace quv::test
