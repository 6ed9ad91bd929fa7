// The free call-back service: placing a call-back, the free minutes and the
// past calls go to the message module; whether the service is open, to the
// contacts module.
#include <nlohmann/json.hpp>

#include "contacts/CTDRecordTable.h"
#include "contacts/ContactModels.h"
#include "contacts/ContactModuleData.h"
#include "data/DataConfig.h"
#include "data/HttpTransport.h"
#include "data/ModuleRequest.h"
#include "data/TrustedOrigins.h"
#include "platform/foundation/Dispatch.h"
#include "utilities/NSDictionaryCategory.h"

namespace quv {

using nlohmann::json;

namespace {

constexpr int64_t kPlaceCallBackCmd = 10014;
constexpr int64_t kFreeMinutesCmd = 10015;
constexpr int64_t kCallBackRecordsCmd = 10016;

}  // namespace

// Checks run in a fixed order (session, own number, targets), and the first one that fails ends
// the call with a single failure. A refused session reports failure without start having run; a
// bad number reports it after start.
void ContactModuleData::requestKmCTD(const std::string& phone, const PersonList& targets, StartBlock start,
                                     ResultBlock<bool> success, FailureBlock failure) {
    if (!shouldRequest()) {
        if (failure) failure(response::kNotSignedInText, response::kNotSignedIn);
        return;
    }
    // Run by hand here, so send below gets nullptr for its start block; passing start there as
    // well would announce the request twice.
    if (start) start();
    // Nothing goes out without both ends of the call.
    if (phone.empty()) {
        if (failure) failure("邀请号码不能为空", response::kTransport);
        return;
    }
    json items = json::array();
    for (const auto& target : targets) {
        // One target without a number refuses the whole batch: if the second of three has none,
        // the item already built for the first is dropped and nothing is sent.
        if (!target || !target->phone || target->phone->empty()) {
            if (failure) failure("目标号码不能为空", response::kTransport);
            return;
        }
        json item = {{"contactType", target->type}, {"phone", *target->phone}};
        if (target->name) item["contactName"] = *target->name;
        items.push_back(std::move(item));
    }
    json before = {{"phone", phone}};
    if (!items.empty()) before["items"] = std::move(items);
    // The parser ignores the reply's content and yields true, so the success block is a plain
    // signal and never receives false from it.
    request::send<bool>(
        {.module = DataConfig::GET_MSG_MODULE(), .cmd = kPlaceCallBackCmd, .before = before}, nullptr,
        [](const json&) -> std::optional<bool> { return true; }, std::move(success), std::move(failure));
}

void ContactModuleData::requestCtdOddTimeWithSuccess(ModelBlock<CTDObbTimeModel> success, FailureBlock failure) {
    request::send({.module = DataConfig::GET_MSG_MODULE(), .cmd = kFreeMinutesCmd, .allowed = shouldRequest()}, nullptr,
                  request::envelope<CTDObbTimeModel>(), std::move(success), std::move(failure));
}

void ContactModuleData::requestCtdRecordList(StartBlock start, ListBlock<CTDRecordModel> success,
                                             FailureBlock failure) {
    using Records = std::vector<std::shared_ptr<CTDRecordModel>>;
    request::send<Records>(
        {.module = DataConfig::GET_MSG_MODULE(), .cmd = kCallBackRecordsCmd, .allowed = shouldRequest()}, start,
        request::fenced(RoleFence::current(),
                        [](const json& reply) -> std::optional<Records> {
                            auto items = reply.find("items");
                            // This test comes before the table is touched, so a reply without
                            // "items" leaves the stored records as they were. An empty array
                            // passes it and goes on to replace them.
                            if (items == reply.end() || items->is_null()) return std::nullopt;
                            auto records = request::itemsOf<CTDRecordModel>(reply);
                            auto table = CTDRecordTable::sharedCTDRecordTable();
                            // Cleaning has to come before the insert: the table then holds the
                            // records of this reply alone, and the other order would lose them.
                            table->cleanTable();
                            table->insert(records);
                            return records;
                        }),
        std::move(success), std::move(failure));
}

std::vector<std::shared_ptr<CTDRecordModel>> ContactModuleData::localCtdRecordList() {
    return CTDRecordTable::sharedCTDRecordTable()->list();
}

void ContactModuleData::requestIsCtdOpenned(StartBlock start, ResultBlock<bool> success, FailureBlock failure) {
    request::send<bool>(
        {.module = DataConfig::GET_CONTACTS_MODULE(), .cmd = kCtdOpenedCmd}, start,
        request::keyValue("isOpenedCtd", [](const json& opened) { return JsonValue::intValue(opened) == 1; }),
        std::move(success), std::move(failure));
}

// This goes straight to the given address through HttpTransport, without shouldRequest() or the
// common parameters. Both blocks are posted to the main queue, even when the address is refused
// before sending, so neither runs inside this call.
void ContactModuleData::requestWdCTD(const std::string& ctdUrl, ResultBlock<WdCallBackAnswer> answer,
                                     std::function<void()> failure) {
    auto fail = [failure] {
        platform::dispatch::main().async([failure] {
            if (failure) failure();
        });
    };
    if (!TrustedOrigins::isTrusted(ctdUrl)) {
        fail();
        return;
    }
    HttpRequestSettings settings;
    settings.method = "POST";
    settings.url = ctdUrl;
    settings.headers = {{"Content-Type", "application/json"}};
    settings.timeout = std::chrono::seconds(30);
    settings.acceptableContentTypes = {"text/plain", "text/html", "text/txt"};
    HttpTransport::shared()->start(std::move(settings), [answer, fail](const HttpResponse& response) {
        // With exceptions turned off, json::parse returns a discarded value for malformed text. A
        // failed response, broken JSON and a bare array or number therefore all end at the one
        // is_object() test.
        json body = response.ok() ? json::parse(response.body, nullptr, false) : json();
        if (!body.is_object()) {
            fail();
            return;
        }
        WdCallBackAnswer read;
        // A refusal by the service is still an answer: {"resultState": 0, "resultMsg": "busy"}
        // gives placed = false with the message "busy", and failure stays for replies that can't
        // be read.
        read.placed = NSDictionaryCategory::getLongLongValueWithKey(body, "resultState") == 1;
        if (auto msg = body.find("resultMsg"); msg != body.end() && msg->is_string())
            read.message = msg->get<std::string>();
        platform::dispatch::main().async([answer, read = std::move(read)] {
            if (answer) answer(read);
        });
    });
}

}  // namespace quv
