#pragma once
// The ordered services of the sample school (the "ordered" lists of the
// "services" section by family id, the parent role's, each service with
// "businessId", "businessName", "icon", "price" and "daysAgo", the day it
// was ordered before the back end started; an icon's path is served by the
// learning-app section): the caller's family's ordered services (100021 of the user
// module) and sharing one of them with another number (100022: "businessIds" must name an ordered service and "phone"
// must not be blank; the reply's message is the section's "sharedText"). Both need the caller's own session.
// A service the family opened while the back end runs (`changedOf`, tests/support/SampleSchoolLearningApps.h)
// is ordered from its opening on, one it cancelled no longer. Thread-safe.
#include <cstdint>
#include <functional>
#include <nlohmann/json_fwd.hpp>

namespace quv::test {

class TestBackend;
struct SampleRoster;

void serveSampleOrders(TestBackend& backend, const nlohmann::json& section, const SampleRoster& roster,
                       std::function<nlohmann::json(int64_t familyId)> changedOf);

}  // namespace quv::test
