/*
 * Serves two signed-in commands: one reads or sets a push switch, the other lists grades or
 * classes. The switches live in a SettingsState that the handler shares and locks for each
 * request, while the school list is a copy that never changes and needs no lock. Both handlers
 * turn away a caller without a role before they read the body.
 */
#include "tests/support/SampleSchoolSettings.h"

#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>

#include "data/DataConfig.h"
#include "data/RoadTypes.h"
#include "session/BasicModuleData.h"
#include "session/UserModuleData.h"
#include "tests/support/SampleSchoolNotices.h"
#include "tests/support/SampleSection.h"
#include "tests/support/ServerEnvelope.h"
#include "tests/support/TestBackend.h"

namespace quv::test {

using nlohmann::json;

namespace {

// The mutex guards push; the handler must hold it for as long as it uses a reference into the map.
struct SettingsState {
    std::mutex mutex;
    std::map<std::string, bool> push;
};

// Must match the form of the keys in the section's "push": user 12 of type 3 is "12_3". With
// another form the starting values would not be found.
std::string settingsRoleKey(const json& role) {
    return std::to_string(sample::intOf(role, "userId")) + "_" + std::to_string(sample::intOf(role, "userType"));
}

// The grades of the sample school (50008 with "gradeId" 0), or the classes
// of one grade, as id and name; empty for another school or an unknown grade.
json gradeListOf(const json& schools, const json& body) {
    const std::string school = std::to_string(sample::intOf(body, "schoolId"));
    const int64_t grade = sample::intOf(body, "gradeId");
    json items = json::array();
    for (const auto& each : schools) {
        // The loop goes on after a match, so two entries with the same school id would both add to
        // the list.
        if (std::to_string(sample::intOf(each, "schoolId")) != school) continue;
        for (const auto& entry : sample::listOf(each, "grades")) {
            // Grade 0 asks for the grades themselves; any other number asks for the classes of
            // that grade.
            if (grade == 0) {
                items.push_back(
                    {{"id", std::to_string(sample::intOf(entry, "id"))}, {"name", sample::textOf(entry, "name")}});
            } else if (sample::intOf(entry, "id") == grade) {
                for (const auto& klass : sample::listOf(entry, "classes"))
                    items.push_back(
                        {{"id", std::to_string(sample::intOf(klass, "id"))}, {"name", sample::textOf(klass, "name")}});
            }
        }
    }
    return items;
}

}  // namespace

void serveSampleSettings(TestBackend& backend, const json& section, const SampleRoster& roster) {
    auto state = std::make_shared<SettingsState>();
    auto initial = section.is_object() ? section.find("push") : section.end();
    // Entries that are not booleans are skipped, which leaves those roles to start switched on.
    if (initial != section.end() && initial->is_object()) {
        for (const auto& [key, value] : initial->items())
            if (value.is_boolean()) state->push[key] = value.get<bool>();
    }
    constexpr int64_t cmd = UserModuleData::kEnablePushCmd;
    backend.onRequest(
        commandRoute(DataConfig::GET_USER_MODULE(), cmd), [state, roster](const RecordedRequest& request) {
            const json role = roster.callerRole(request);
            if (!role.is_object())
                return sample::failureWithState(cmd, response::kSessionExpired, response::kSessionExpiredText);
            const json body = request.json && request.json->is_object() ? *request.json : json::object();
            std::lock_guard<std::mutex> lock(state->mutex);
            // try_emplace inserts true only when the role has no entry yet, so a switch that was
            // turned off stays off.
            bool& open = state->push.try_emplace(settingsRoleKey(role), true).first->second;
            // A request without "open" just reads the switch. Any number but 0 turns it on, and
            // the reply gives it back as 1.
            if (body.contains("open")) open = sample::intOf(body, "open") != 0;
            return sample::ok(cmd, {{"open", open ? 1 : 0}});
        });
    constexpr int64_t gradesCmd = BasicModuleData::kClassInfoByGradeCmd;
    // Copied out so that the handler does not depend on the caller's section after this function
    // returns.
    const json schools = sample::listOf(section, "schools");
    backend.onRequest(
        commandRoute(DataConfig::GET_BASIC_MODULE(), gradesCmd), [schools, roster](const RecordedRequest& request) {
            if (!roster.callerRole(request).is_object())
                return sample::failureWithState(gradesCmd, response::kSessionExpired, response::kSessionExpiredText);
            const json body = request.json && request.json->is_object() ? *request.json : json::object();
            return sample::ok(gradesCmd, {{"items", gradeListOf(schools, body)}});
        });
}

}  // namespace quv::test
