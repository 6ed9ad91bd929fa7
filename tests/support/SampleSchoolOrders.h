#pragma once
// The ordered services of the sample school (the "ordered" lists of the
// "services" section by family id, the parent role's, each service with
// "businessId", "businessName", "icon", "price" and "daysAgo", the day it
// was ordered before the back end started; an icon's path is served by the
// learning-app section): the caller's family's ordered services (100021 of the user
// module) and sharing one of them with another number (100022: "businessIds" must name an ordered service and "phone"
// must not be blank; the reply's message is the section's "sharedText"). Both need the caller's own session.
// Thread-safe.
#include <nlohmann/json_fwd.hpp>

namespace quv::test {

class TestBackend;
struct SampleRoster;

void serveSampleOrders(TestBackend& backend, const nlohmann::json& section, const SampleRoster& roster);

}  // namespace quv::test
