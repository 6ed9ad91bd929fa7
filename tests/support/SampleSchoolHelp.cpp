/*
 * Loads questions, conversations and waiting changes into one HelpDeskState, turning relative
 * minutes into times, and then registers handlers that share it through a shared pointer. Loading
 * ends before the first handler is registered, so it takes no lock. The two commands for members'
 * changes check the session and lock by themselves; the help commands go through `serve`, which
 * does both and wraps the JSON their answer function returns. Conversations are found by a key
 * made from the role, and lists are filtered first and cut into pages afterwards.
 */
#include "tests/support/SampleSchoolHelp.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>

#include "data/DataConfig.h"
#include "data/RoadTypes.h"
#include "platform/foundation/Date.h"
#include "session/UserModuleData.h"
#include "settings/help/FeedbackModuleData.h"
#include "tests/support/SampleSchoolNotices.h"
#include "tests/support/SampleSection.h"
#include "tests/support/ServerEnvelope.h"
#include "tests/support/TestBackend.h"

namespace quv::test {

using nlohmann::json;

namespace {

using HelpDeskData = FeedbackModuleData;

// One mutex guards all fields; handlers hold it while they read as well as while they change
// something.
struct HelpDeskState {
    std::mutex mutex;
    json questions = json::array();
    // By role key, newest first.
    std::map<std::string, json> conversations;
    int64_t nextId = 95001;
    // Members' waiting name and class changes, oldest first.
    json infoChanges = json::array();
};

// User id 12 with user type 2 gives "12_2". The section's "conversations" must use the same form,
// or a role does not find its entries.
std::string helpDeskRoleKey(const json& role) {
    return std::to_string(sample::intOf(role, "userId")) + "_" + std::to_string(sample::intOf(role, "userType"));
}

// A common question as the list and the detail carry it.
json helpDeskQuestion(const json& question) {
    json item = {
        {"id", sample::intOf(question, "id")}, {"content", sample::textOf(question, "content")}, {"isAnswer", 1}};
    // The outer braces are the array's elements and the inner ones an object, so this is a list
    // with one reply, which repeats the question's id.
    item["replyList"] =
        json::array({{{"id", sample::intOf(question, "id")}, {"demo", sample::textOf(question, "answer")}}});
    return item;
}

// A conversation entry with its time from "minutesAgo".
json helpDeskEntry(const json& entry, int64_t startMillis) {
    json item = entry;
    item.erase("minutesAgo");
    // The time is milliseconds written as text: 5 minutes ago gives the start less 300,000. New
    // questions use the same form.
    item["time"] = std::to_string(startMillis - sample::intOf(entry, "minutesAgo") * 60000);
    return item;
}

// Page numbers start at 1, and a number or size below 1 counts as 1. Of 25 items with size 10,
// page 2 holds indexes 10 to 19, page 3 holds 20 to 24, and page 4 is empty. A null `items` has
// size 0 and gives an empty page too.
json helpDeskPage(const json& body, json items) {
    const json page = body.value("page", json::object());
    const int64_t size = std::max<int64_t>(1, sample::intOf(page, "pageSize"));
    const int64_t from = (std::max<int64_t>(1, sample::intOf(page, "pageId")) - 1) * size;
    json out = json::array();
    for (int64_t i = from; i < static_cast<int64_t>(items.size()) && i < from + size; ++i) out.push_back(items[i]);
    return out;
}

}  // namespace

void serveSampleHelp(TestBackend& backend, const json& section, const SampleRoster& roster) {
    auto state = std::make_shared<HelpDeskState>();
    const int64_t start = platform::Date::now().millisSince1970();
    state->questions = sample::listOf(section, "questions");
    auto conversations = section.is_object() ? section.find("conversations") : section.end();
    if (conversations != section.end() && conversations->is_object()) {
        // Entries keep the order of the section, with no sorting, so the section has to list them
        // newest first for new questions to fit in front.
        for (const auto& [key, entries] : conversations->items()) {
            json list = json::array();
            if (entries.is_array())
                for (const auto& entry : entries) list.push_back(helpDeskEntry(entry, start));
            state->conversations[key] = list;
        }
    }
    for (const auto& change : sample::listOf(section, "infoChanges")) {
        json item = change;
        item.erase("minutesAgo");
        // A number here, unlike the text "time" of a conversation entry.
        item["dt"] = start - sample::intOf(change, "minutesAgo") * 60000;
        state->infoChanges.push_back(item);
    }
    // The review of members' changes: the waiting list, and a decision that
    // takes one off it as it arrives, however late its answer goes out.
    const std::string user = DataConfig::GET_USER_MODULE();
    // A negative delay counts as none.
    const auto decisionDelay =
        std::chrono::milliseconds(std::max<int64_t>(0, sample::intOf(section, "decisionDelayMs")));
    backend.onRequest(commandRoute(user, UserModuleData::kInfoChangingApplicationListCmd),
                      [state, roster](const RecordedRequest& request) {
                          constexpr int64_t cmd = UserModuleData::kInfoChangingApplicationListCmd;
                          if (!roster.callerRole(request).is_object())
                              return sample::failureWithState(cmd, response::kSessionExpired,
                                                              response::kSessionExpiredText);
                          std::lock_guard<std::mutex> lock(state->mutex);
                          return sample::ok(cmd, {{"items", state->infoChanges}});
                      });
    backend.onRequest(commandRoute(user, UserModuleData::kCheckInfoChangingApplicationCmd),
                      [state, roster, decisionDelay](const RecordedRequest& request) {
                          constexpr int64_t cmd = UserModuleData::kCheckInfoChangingApplicationCmd;
                          if (!roster.callerRole(request).is_object())
                              return sample::failureWithState(cmd, response::kSessionExpired,
                                                              response::kSessionExpiredText);
                          const json body = request.json && request.json->is_object() ? *request.json : json::object();
                          std::lock_guard<std::mutex> lock(state->mutex);
                          json kept = json::array();
                          // Rebuilds the list without the application decided on. The decision
                          // itself is not looked at, and an id that is not in the list leaves it
                          // as it was and still gets a success.
                          for (const auto& item : state->infoChanges)
                              if (sample::intOf(item, "id") != sample::intOf(body, "checkId")) kept.push_back(item);
                          state->infoChanges = kept;
                          Reply reply = sample::ok(cmd);
                          // The delay is just noted on the reply and the lock ends with the
                          // return, so a list asked for meanwhile already lacks the application.
                          reply.delay = decisionDelay;
                          return reply;
                      });
    const std::string module = DataConfig::GET_FEEDBACK_MODULE();
    auto serve = [&](int64_t cmd, std::function<json(const json& role, const json& body)> answer) {
        // The callback copies what it needs, as `serve` and its references end with this function.
        // It calls `answer` with the mutex held; an answer function must not lock it again, since
        // std::mutex is not recursive.
        backend.onRequest(commandRoute(module, cmd), [state, roster, cmd, answer](const RecordedRequest& request) {
            const json role = roster.callerRole(request);
            if (!role.is_object())
                return sample::failureWithState(cmd, response::kSessionExpired, response::kSessionExpiredText);
            const json body = request.json && request.json->is_object() ? *request.json : json::object();
            std::lock_guard<std::mutex> lock(state->mutex);
            return sample::ok(cmd, answer(role, body));
        });
    };
    serve(HelpDeskData::kProblemListCmd, [state](const json&, const json& body) {
        const std::string text = body.value("content", "");
        json found = json::array();
        for (const auto& question : state->questions) {
            // An empty search text is found in any content, so it lists all questions. The search
            // respects upper and lower case.
            if (sample::textOf(question, "content").find(text) != std::string::npos)
                found.push_back(helpDeskQuestion(question));
        }
        return json{{"list", helpDeskPage(body, found)}};
    });
    serve(HelpDeskData::kProblemDetailCmd, [state](const json&, const json& body) {
        const std::string id = body.value("id", "");
        // The request carries the id as text, so the number is turned into text for the
        // comparison. Without a match the reply has no "bean".
        for (const auto& question : state->questions) {
            if (std::to_string(sample::intOf(question, "id")) == id) return json{{"bean", helpDeskQuestion(question)}};
        }
        return json::object();
    });
    serve(HelpDeskData::kMyProblemCmd, [state](const json& role, const json& body) {
        // A role without a conversation gets a null entry here, which loops and pages as an empty
        // list. This is a copy, so the filter below leaves the stored conversation whole.
        json mine = state->conversations[helpDeskRoleKey(role)];
        if (body.value("isAnswer", "") == "1") {
            json answered = json::array();
            for (const auto& entry : mine)
                if (sample::intOf(entry, "isAnswer") == 1) answered.push_back(entry);
            mine = answered;
        }
        return json{{"list", helpDeskPage(body, mine)}};
    });
    serve(HelpDeskData::kNewProblemCmd, [state](const json& role, const json& body) {
        // A reference, so the insert reaches the stored conversation. A null entry has to become
        // an array before begin() can take an insert; the front place keeps the order newest
        // first.
        json& mine = state->conversations[helpDeskRoleKey(role)];
        if (!mine.is_array()) mine = json::array();
        mine.insert(mine.begin(), json{{"id", state->nextId++},
                                       {"content", body.value("content", "")},
                                       {"isAnswer", 0},
                                       {"time", std::to_string(platform::Date::now().millisSince1970())}});
        return json{{"bean", 1}};
    });
    serve(HelpDeskData::kHelpCmd, [state](const json& role, const json& body) {
        // Works on the stored entries by reference. Setting "isAnswer" to 0 takes the entry out of
        // the answered filter of the conversation list; "bean" is 1 when the id was found and 0
        // when it was not.
        for (auto& entry : state->conversations[helpDeskRoleKey(role)]) {
            if (std::to_string(sample::intOf(entry, "id")) != body.value("id", "")) continue;
            entry["isAnswer"] = 0;
            entry.erase("questionsList");
            return json{{"bean", 1}};
        }
        return json{{"bean", 0}};
    });
}

}  // namespace quv::test
