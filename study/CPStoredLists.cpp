#include "study/CPStoredLists.h"

#include <nlohmann/json.hpp>

#include <atomic>

#include "core-session/RoleFence.h"
#include "data/DataDefault.h"
#include "data/KeyValueTable.h"
#include "platform/foundation/Dispatch.h"
#include "session/SessionEvents.h"

namespace quv {

namespace {

constexpr const char* kQueryKey = "query";
constexpr const char* kListKeys[] = {"items", "advertisements"};

// The epoch of the role fence at the last sign-out: an answer to a request
// of that epoch that comes while the sign-out runs is not kept.
std::atomic<int64_t> forgottenEpoch{-1};

// A role-private mark that the role signed out: its lists are emptied the
// next time its database is used for them (a sign-out opens no database).
constexpr const char* kForgetKey = "CPModule_StoredListsForgotten";

void forgetIfSignedOut() {
    if (!DataDefault::boolForKey(kForgetKey, true)) return;
    for (const char* key : {CPStoredLists::kCPListKey, CPStoredLists::kBusinessDetailKey})
        KeyValueService::saveWithKey(key, "");
    DataDefault::removeWithKey(kForgetKey, true);
}

}  // namespace

void CPStoredLists::store(const char* key, const nlohmann::json& query, const nlohmann::json& reply,
                          const RoleFence& fence) {
    if (!reply.is_object() || static_cast<int64_t>(fence.epoch()) <= forgottenEpoch.load()) return;
    forgetIfSignedOut();
    nlohmann::json stored = {{kQueryKey, query}};
    for (const char* list : kListKeys) {
        auto found = reply.find(list);
        if (found != reply.end()) stored[list] = *found;
    }
    KeyValueService::saveWithKey(key, stored.dump());
}

std::optional<nlohmann::json> CPStoredLists::storedReply(const char* key, const nlohmann::json& query) {
    forgetIfSignedOut();
    const std::string text = KeyValueService::getNSStringWithKey(key);
    if (text.empty()) return std::nullopt;
    nlohmann::json stored = nlohmann::json::parse(text, nullptr, false);
    if (!stored.is_object() || stored.value(kQueryKey, nlohmann::json()) != query) return std::nullopt;
    stored.erase(kQueryKey);
    return stored;
}

void CPStoredLists::clear() {
    forgottenEpoch = static_cast<int64_t>(RoleFence::current().epoch());
    DataDefault::setBool(true, kForgetKey, true);
}

void CPStoredLists::readThen(const char* key, const nlohmann::json& query,
                             std::function<std::function<void()>(const nlohmann::json& reply)> use) {
    platform::dispatch::global().async([fence = RoleFence::current(), key, query, use = std::move(use)] {
        std::function<void()> shown;
        fence.run([&] {
            if (auto reply = storedReply(key, query)) shown = use(*reply);
        });
        if (shown) platform::dispatch::main().async(std::move(shown));
    });
}

// What the role stored goes with its sign-out.
QUV_SESSION_HOOK(cpStoredListsClear, {.moment = SessionMoment::SignedOut,
                                      .order = 300,
                                      .name = "learning apps: forget the stored lists",
                                      .run = [](const SessionEvent&) { CPStoredLists::clear(); }})

}  // namespace quv
