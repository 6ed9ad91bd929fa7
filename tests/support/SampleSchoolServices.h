#pragma once
// The operator services of the sample school (the "services" section of
// resources/SampleSchool.json): the orderable services of each city for the
// service pickers (command 10008 types 5 and 6 of the user module, by the
// city's id in "areaAbb"; every other type goes to the area chain), the
// opening SMS and its number (100011), the opening order (100012, of the
// user module or, where the edition sends it there, the learning-app one;
// a signed-in caller's order is told to the families' services as it
// arrives, with what the orderable services say of it, and so kept for the
// rest of the run; its answer waits "orderDelayMs" when the section gives
// it, to try an order whose answer comes too late; with "orderTakenAfterMs"
// the order is taken, and answered, only that long after it arrived, to try
// a server that is still taking an order its client has given up on), the
// registration details already known (100016), and each class's students
// with their class-circle invitation states (100725 of the module "main",
// by "classId"; 100724 invites), and the ordered services with sharing
// (tests/support/SampleSchoolOrders.h). The two class-circle commands need the
// caller's own session (any other request gets the expired-session reply);
// the others answer anybody, as the login screens send them. Thread-safe.
#include <functional>
#include <nlohmann/json_fwd.hpp>

namespace quv::test {

class TestBackend;
struct SampleFamilyServices;
struct SampleRoster;

// Registers the section on the back end (whose reply transform is set);
// `areaList` answers the name-value lists of the area chain; `families`
// hears each signed-in caller's order and tells the families' changed
// services (tests/support/SampleSchoolLearningApps.h).
void serveSampleServices(TestBackend& backend, const nlohmann::json& section, const SampleRoster& roster,
                         std::function<nlohmann::json(const nlohmann::json& body)> areaList,
                         const SampleFamilyServices& families);

}  // namespace quv::test
