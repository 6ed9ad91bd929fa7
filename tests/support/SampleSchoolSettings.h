#pragma once
// The settings of the sample school (the "settings" section of
// resources/SampleSchool.json): the push switch of each role, command 10006
// of the user module ("open" 1 or 0), kept per role ("<userId>_<userType>")
// while the back end runs, starting from the section's "push" (a role not
// named there is on). The reply carries the role's switch as it now stands
// ("open"). Every request needs the caller's own session; any other gets
// the expired-session reply. Command 50008 of the base-data module lists
// the grades of a school of the section's "schools" ("gradeId" 0) or the
// classes of one of its grades, each as "id" and "name", for a signed-in
// caller. Thread-safe.
#include <nlohmann/json_fwd.hpp>

namespace quv::test {

class TestBackend;
struct SampleRoster;

// Registers the push switch on the back end (whose reply transform is set).
void serveSampleSettings(TestBackend& backend, const nlohmann::json& section, const SampleRoster& roster);

}  // namespace quv::test
