/*
 * Registers the service commands, with their replies drawn from one shared, read-only copy of the
 * section. The pickers, the opening SMS, the known details and the order answer without a session,
 * while the class-circle commands go through the signedIn wrapper. An order's code is looked up
 * among the orderable services and passed with the caller's role to families.ordered, either at
 * once or after a delay. serveSampleOrders is registered last and gets families.changedOf, the
 * other half of the same families object.
 */
#include "tests/support/SampleSchoolServices.h"

#include "tests/support/DueActions.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <tuple>
#include <utility>

#include "data/DataConfig.h"
#include "data/RoadTypes.h"
#include "desk/MainIndexModuleData.h"
#include "session/UserModuleData.h"
#include "tests/support/SampleSchoolLearningApps.h"
#include "tests/support/SampleSchoolNotices.h"
#include "tests/support/SampleSchoolOrders.h"
#include "tests/support/SampleSection.h"
#include "tests/support/ServerEnvelope.h"
#include "tests/support/TestBackend.h"

namespace quv::test {

using nlohmann::json;

namespace {

// The orderable services of the city a picker asks for.
json orderableServicesOf(const json& section, const json& body) {
    const json byCity = section.value("orderable", json::object());
    return sample::listOf(byCity, sample::textOf(body, "areaAbb").c_str());
}

// What the orderable services of any city say of the service of the code
// ("name", "price" in yuan); null when none is.
json orderableService(const json& section, const std::string& code) {
    const json byCity = section.value("orderable", json::object());
    // Cities are walked in key order and the first match wins. If two cities list the same code at
    // 10 and 20 yuan, the price of the city whose key sorts first is reported.
    for (const auto& [city, services] : byCity.items()) {
        for (const auto& service : sample::listOf(byCity, city.c_str())) {
            if (sample::textOf(service, "id") == code)
                return {{"name", sample::textOf(service, "name")}, {"price", service.value("price", json(0))}};
        }
    }
    // Null is passed on to families.ordered, so an order for an unknown code is still reported,
    // without a name or price.
    return json();
}

}  // namespace

void serveSampleServices(TestBackend& backend, const json& section, const SampleRoster& roster,
                         std::function<json(const json& body)> areaList, const SampleFamilyServices& families) {
    const std::string user = DataConfig::GET_USER_MODULE();
    const std::string main = DataConfig::GET_MAININDEX_MODULE();
    // Anything but an object is replaced by an empty one, since json's value(), used on it
    // throughout, throws on other types. The handlers share ownership and so keep the data alive
    // after this function returns.
    auto data = std::make_shared<const json>(section.is_object() ? section : json::object());
    // Returns an object whatever arrived, so the handlers can read members without checking for a
    // missing or odd body.
    auto bodyOf = [](const RecordedRequest& request) {
        return request.json && request.json->is_object() ? *request.json : json::object();
    };

    constexpr int64_t nameValue = UserModuleData::kNameValueCmd;
    backend.onRequest(commandRoute(user, nameValue),
                      [data, bodyOf, areaList = std::move(areaList)](const RecordedRequest& request) {
                          const json body = bodyOf(request);
                          const int64_t type = sample::intOf(body, "type");
                          // Types 5 and 6 are answered from the section by city; the whole body
                          // goes to areaList for the rest.
                          const json items = type == 5 || type == 6 ? orderableServicesOf(*data, body) : areaList(body);
                          return sample::ok(nameValue, {{"items", items}});
                      });

    // The opening commands, which the login screens send before anybody is signed in; the
    // order goes to the learning-app module in the editions that order from the form.
    const std::string cp = DataConfig::GET_CP_MODULE();
    for (const auto& [module, cmd, members] :
         {std::tuple{user, UserModuleData::kBusinessOpenMsnCmd, data->value("openingSms", json::object())},
          std::tuple{user, UserModuleData::kGetPerfectInfoCmd, data->value("knownDetails", json::object())}}) {
        // cmd and members are copied into the handler because the list being looped over is gone
        // once the loop ends. The reply is the same for every request.
        backend.onRequest(commandRoute(module, cmd),
                          [cmd, members](const RecordedRequest&) { return sample::ok(cmd, members); });
    }
    // The order is taken as it arrives, however late its answer goes out
    // ("orderDelayMs"); with "orderTakenAfterMs" it is taken, and answered,
    // only that long after it arrived, as a slow server does after the
    // client has given up on it.
    constexpr int64_t order = UserModuleData::kOpenCampusServiceCmd;
    // Negative delays in the section are raised to zero.
    const auto orderDelay = std::chrono::milliseconds(std::max<int64_t>(0, sample::intOf(*data, "orderDelayMs")));
    const auto takenAfter = std::chrono::milliseconds(std::max<int64_t>(0, sample::intOf(*data, "orderTakenAfterMs")));
    auto ordered = families.ordered;
    for (const std::string& module : {user, cp}) {
        backend.onRequest(commandRoute(module, order),
                          [data, roster, bodyOf, ordered, orderDelay, takenAfter](const RecordedRequest& request) {
                              const json body = bodyOf(request);
                              const std::string code = sample::textOf(body, "businessCode");
                              // The role is not checked here, as the login screens may order too;
                              // families.ordered is told whatever callerRole returned.
                              const json role = roster.callerRole(request);
                              // Holds copies of all it needs, with the service looked up now,
                              // because it may run long after this request is gone.
                              auto take = [ordered, role, code, service = orderableService(*data, code)] {
                                  if (ordered) ordered(role, code, service);
                              };
                              Reply reply = sample::ok(order, {{"msg", data->value("openedText", "")}});
                              // "orderTakenAfterMs" wins over "orderDelayMs": with 3000 and 500
                              // the reply waits 3000 ms and the 500 is not used.
                              if (takenAfter > std::chrono::milliseconds::zero()) {
                                  reply.delay = takenAfter;
                                  // The order is not taken here but handed to dueActions, and what
                                  // add returns travels in a header of the reply.
                                  reply.headers.emplace_back(dueActions::kHeader, dueActions::add(std::move(take)));
                              } else {
                                  // Taken before the reply is returned, so with "orderDelayMs"
                                  // 5000 the order already stands while its answer waits.
                                  take();
                                  reply.delay = orderDelay;
                              }
                              return reply;
                          });
    }

    // The class-circle commands of a signed-in teacher: the reply's members from the section.
    auto signedIn = [&backend, roster, bodyOf](const std::string& module, int64_t cmd,
                                               std::function<json(const json& role, const json& body)> members) {
        // The role is checked before members runs, so the functions given to signedIn can rely on
        // an object for role. The handler keeps its own copies; backend is used only while
        // registering.
        backend.onRequest(commandRoute(module, cmd), [roster, bodyOf, cmd, members](const RecordedRequest& request) {
            const json role = roster.callerRole(request);
            if (!role.is_object())
                return sample::failureWithState(cmd, response::kSessionExpired, response::kSessionExpiredText);
            return sample::ok(cmd, members(role, bodyOf(request)));
        });
    };
    signedIn(main, MainIndexModuleData::kClassCircleStudentsCmd, [data](const json& role, const json& body) {
        // A "classId" in the body wins over the class of the caller's role; its presence decides,
        // not its value.
        const std::string classId =
            body.contains("classId") ? sample::textOf(body, "classId") : sample::textOf(role, "classId");
        const json byClass = data->value("classStudents", json::object());
        return json{{"items", sample::listOf(byClass, classId.c_str())}};
    });
    // Inviting changes nothing in the section: the student list reads the same afterwards.
    signedIn(main, MainIndexModuleData::kInviteParentCmd, [data](const json&, const json&) {
        return json{{"msg", data->value("invitedText", "")}};
    });
    serveSampleOrders(backend, *data, roster, families.changedOf);
}

}  // namespace quv::test
