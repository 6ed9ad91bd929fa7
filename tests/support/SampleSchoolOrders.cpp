/*
 * Answers two user module commands on the sample back end: listing a family's ordered services and
 * sharing one of them. The section is converted once, at registration, into a read-only map by
 * family id that both handlers share. Each request then merges the packages changed since into the
 * caller's part of it, without storing the result. Sharing runs the same merge as listing, so it
 * accepts only a service the list would show.
 */
#include "tests/support/SampleSchoolOrders.h"

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "data/DataConfig.h"
#include "data/RoadTypes.h"
#include "platform/foundation/Date.h"
#include "session/UserModuleData.h"
#include "tests/support/SampleSchoolNotices.h"
#include "tests/support/SampleSection.h"
#include "tests/support/ServerEnvelope.h"
#include "tests/support/TestBackend.h"

namespace quv::test {

using nlohmann::json;

namespace {

constexpr int64_t kSampleOrderDayMillis = 24LL * 3600 * 1000;

// One family's ordered services.
json sampleOrderedOfFamily(const json& entries, int64_t startedAt, const std::string& baseUrl) {
    json items = json::array();
    // Entries that are not an array count as none. Each entry is copied whole, so keys not handled
    // here reach the reply unchanged.
    for (const auto& entry : entries.is_array() ? entries : json::array()) {
        json item = entry;
        item.erase("daysAgo");
        const std::string icon = sample::textOf(entry, "icon");
        // An icon starting with "http" is kept; any other non-empty one is taken as a path on the
        // back end.
        if (!icon.empty() && icon.rfind("http", 0) != 0) item["icon"] = baseUrl + icon;
        // With daysAgo 2, the order is dated 172800000 ms before the start.
        item["dt"] = startedAt - sample::intOf(entry, "daysAgo") * kSampleOrderDayMillis;
        items.push_back(item);
    }
    return items;
}

// Each family's ordered services as the server lists them, by family id,
// dated from the start, their icons on the back end.
json sampleOrderedServices(const json& section, int64_t startedAt, const std::string& baseUrl) {
    json families = json::object();
    // Needs a named variable: items() only refers to the object it walks, so a temporary would be
    // gone before the loop runs.
    const json byFamily = section.value("ordered", json::object());
    for (const auto& [family, entries] : byFamily.items())
        families[family] = sampleOrderedOfFamily(entries, startedAt, baseUrl);
    return families;
}

// The caller's family's ordered services (none for a caller of no family):
// the section's, without those cancelled while the back end runs, and those
// opened meanwhile after them, ordered at their opening, in the package's
// name and price (yuan a month).
json sampleOrderedOfCaller(const json& families, const json& role,
                           const std::function<json(int64_t familyId)>& changedOf) {
    const int64_t family = sample::intOf(role, "userId");
    json items = families.value(std::to_string(family), json::array());
    // An empty changedOf means nothing changed, leaving the section's list as it is.
    const json changes = changedOf ? changedOf(family) : json::array();
    for (const auto& package : changes) {
        const std::string code = sample::textOf(package, "businessCode");
        // The old item goes whatever the package's new state, so a reopened service moves to the
        // end instead of appearing twice.
        json kept = json::array();
        for (const auto& item : items) {
            if (sample::textOf(item, "businessId") != code) kept.push_back(item);
        }
        items = std::move(kept);
        if (sample::intOf(package, "status") != 1 || sample::textOf(package, "belongTo") != "0") continue;
        const json fen = package.value("price", json(0));
        std::ostringstream yuan;
        // The price arrives in fen and leaves as text in yuan: 1250 gives "12.5", 1000 gives "10",
        // and a non-number gives "0".
        yuan << (fen.is_number() ? fen.get<double>() / 100 : 0.0);
        items.push_back({{"businessId", code},
                         {"businessName", sample::textOf(package, "name")},
                         {"icon", sample::textOf(package, "icon")},
                         {"price", yuan.str()},
                         {"dt", sample::intOf(package, "openedDate")}});
    }
    return items;
}

// Empty text counts as blank too, since the search then finds nothing.
bool sampleOrderBlank(const std::string& text) {
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

}  // namespace

// The handlers keep copies of the roster and changedOf, so whatever those callbacks refer to must
// live as long as the back end serves requests.
void serveSampleOrders(TestBackend& backend, const json& section, const SampleRoster& roster,
                       std::function<json(int64_t familyId)> changedOf) {
    const std::string user = DataConfig::GET_USER_MODULE();
    // Order dates are fixed here, so repeated requests return the same "dt".
    auto ordered = std::make_shared<const json>(sampleOrderedServices(
        section.is_object() ? section : json::object(), platform::Date::now().millisSince1970(), backend.baseUrl()));
    const std::string sharedText = sample::textOf(section, "sharedText");

    constexpr int64_t listCmd = UserModuleData::kOpenedBussinessesCmd;
    backend.onRequest(commandRoute(user, listCmd), [roster, ordered, changedOf](const RecordedRequest& request) {
        // Checked first because the merge reads the family id from the role.
        if (!roster.callerRole(request).is_object())
            return sample::failureWithState(listCmd, response::kSessionExpired, response::kSessionExpiredText);
        return sample::ok(listCmd, {{"items", sampleOrderedOfCaller(*ordered, roster.callerRole(request), changedOf)}});
    });

    constexpr int64_t shareCmd = UserModuleData::kShareBussinessCmd;
    backend.onRequest(
        commandRoute(user, shareCmd), [roster, ordered, sharedText, changedOf](const RecordedRequest& request) {
            if (!roster.callerRole(request).is_object())
                return sample::failureWithState(shareCmd, response::kSessionExpired, response::kSessionExpiredText);
            // A missing or non-object body becomes an empty object and so ends in the unknown
            // service reply.
            const json body = request.json && request.json->is_object() ? *request.json : json::object();
            const std::string id = sample::textOf(body, "businessIds");
            bool known = false;
            // The id is compared whole with each listed one, and an empty id never matches, not
            // even an item lacking its own.
            for (const auto& item : sampleOrderedOfCaller(*ordered, roster.callerRole(request), changedOf))
                known = known || (!id.empty() && sample::textOf(item, "businessId") == id);
            if (!known) return sample::failure(shareCmd, "没有找到该业务");
            if (sampleOrderBlank(sample::textOf(body, "phone"))) return sample::failure(shareCmd, "请输入手机号码");
            return sample::ok(shareCmd, {{"msg", sharedText}});
        });
}

}  // namespace quv::test
