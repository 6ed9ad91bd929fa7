#include "session/UnknownOutcomes.h"

#include <algorithm>
#include <atomic>
#include <limits>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <utility>

#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "data/DataDefault.h"
#include "data/NetworkHelper.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/foundation/UserDefaults.h"
#include "session/ServiceStateNotice.h"
#include "session/SessionEvents.h"

namespace quv {

namespace {

using nlohmann::json;

// The latest wall time a client writes: the end of the dates it knows.
constexpr int64_t kLatestMoment = platform::Date::distantFuture().millisSince1970();

// An entry of a role's list as it is stored, in wall times.
struct StoredOutcome {
    std::string key;
    int64_t cmd = 0;
    OutcomeEffect effect = OutcomeEffect::TurnsOn;
    // One of the two: when its command was sent (under way), or when it
    // ended with its outcome unknown.
    std::optional<int64_t> sentAt;
    std::optional<int64_t> endedAt;
    // None for an item a sign-out kept.
    std::optional<std::string> text;
};

json toJson(const StoredOutcome& entry) {
    json stored = {{"key", entry.key}, {"cmd", entry.cmd}, {"effect", static_cast<int>(entry.effect)}};
    if (entry.sentAt) stored["sentAt"] = *entry.sentAt;
    if (entry.endedAt) stored["endedAt"] = *entry.endedAt;
    if (entry.text) stored["text"] = *entry.text;
    return stored;
}

// A whole number that fits 64 bits with a sign; nullopt for anything else.
std::optional<int64_t> storedNumber(const json* value) {
    if (!value) return std::nullopt;
    if (value->is_number_unsigned()) {
        const auto number = value->get<uint64_t>();
        if (number > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return std::nullopt;
        return static_cast<int64_t>(number);
    }
    if (value->is_number_integer()) return value->get<int64_t>();
    return std::nullopt;
}

// An entry as a client writes it, or nullopt: nothing of another kind or
// range is taken for one.
std::optional<StoredOutcome> fromJson(const json& stored) {
    if (!stored.is_object()) return std::nullopt;
    auto field = [&stored](const char* name) -> const json* {
        const auto found = stored.find(name);
        return found == stored.end() ? nullptr : &*found;
    };
    const json* key = field("key");
    const json* sentAt = field("sentAt");
    const json* endedAt = field("endedAt");
    const json* text = field("text");
    const auto cmd = storedNumber(field("cmd"));
    const auto effect = storedNumber(field("effect"));
    if (!key || !key->is_string() || key->get_ref<const std::string&>().empty() || !cmd || !effect || *effect < 0 ||
        *effect > static_cast<int64_t>(OutcomeEffect::Unseen) || (text && !text->is_string()) ||
        (sentAt != nullptr) == (endedAt != nullptr))
        return std::nullopt;
    const auto moment = storedNumber(sentAt ? sentAt : endedAt);
    if (!moment || *moment < 0 || *moment > kLatestMoment) return std::nullopt;
    StoredOutcome entry{.key = key->get<std::string>(), .cmd = *cmd, .effect = static_cast<OutcomeEffect>(*effect)};
    (sentAt ? entry.sentAt : entry.endedAt) = *moment;
    if (text) entry.text = text->get<std::string>();
    return entry;
}

std::vector<StoredOutcome> storedIn(const std::string& list) {
    std::vector<StoredOutcome> entries;
    const auto stored = DataDefault::objectForKey(list, false);
    if (!stored || !stored->is_array()) return entries;
    for (const auto& each : *stored) {
        if (auto entry = fromJson(each)) entries.push_back(std::move(*entry));
    }
    return entries;
}

void saveIn(const std::string& list, const std::vector<StoredOutcome>& entries) {
    if (entries.empty()) {
        DataDefault::removeWithKey(list, false);
        return;
    }
    json stored = json::array();
    for (const auto& entry : entries) stored.push_back(toJson(entry));
    DataDefault::setObject(stored, list, false);
}

// The current role's list.
std::string currentList() {
    return DataDefault::getRealKey(UnknownOutcomes::kDefaultsKey, true);
}

// Every role's list in the defaults, the current one among them.
std::vector<std::string> outcomeLists() {
    const std::string bare = UnknownOutcomes::kDefaultsKey;
    std::vector<std::string> lists;
    for (auto& key : platform::UserDefaults::standard()->allKeys()) {
        if (key == bare || key.starts_with(bare + "_")) lists.push_back(std::move(key));
    }
    return lists;
}

int64_t timeoutOfCommand(int64_t cmd) {
    return NetworkHelper::timeoutForCommand(cmd).count();
}

// What this run knows of an item beside its stored entry: its moments on
// the monotonic reading.
struct OutcomeMoments {
    // The stored times it was taken with: an entry stored with others is another.
    std::optional<int64_t> sentAt;
    std::optional<int64_t> endedAt;
    // This run's sending of it while the command is out (0: none).
    uint64_t sending = 0;
    // Its unknown end, on the monotonic reading.
    int64_t ended = 0;
    // Whether the screens were told that its wait is over.
    bool told = false;
};

std::atomic<uint64_t> outcomeRuns{0};

// What the store knows for this run of the process; a client that starts
// again knows only the stored lists.
struct OutcomeRun {
    uint64_t number = ++outcomeRuns;
    uint64_t sendings = 0;
    // By list, by item key.
    std::map<std::string, std::map<std::string, OutcomeMoments>> lists;
    // Whether the store has looked at its lists since the start.
    bool looked = false;
    // The one timer that ends the wait of the earliest item still waiting,
    // the list it was set for, and when it fires.
    std::shared_ptr<platform::Timer> timer;
    std::string armedFor;
    int64_t at = 0;
    ~OutcomeRun() {
        if (timer) timer->invalidate();
    }
};

OutcomeRun& thisRun() {
    static platform::SharedSlot<OutcomeRun> slot;
    // The slot's instance lives until the shared instances are reset, which
    // no call of the store outlasts.
    return *slot.get();
}

// The item of an entry, with its moments in this run: an entry the run has
// not seen yet (written by an earlier run) is read by the time left of it.
UnknownOutcome itemOf(const std::string& list, const StoredOutcome& entry) {
    auto& known = thisRun().lists[list];
    auto found = known.find(entry.key);
    if (found == known.end() || found->second.sentAt != entry.sentAt || found->second.endedAt != entry.endedAt) {
        const int64_t wallNow = platform::Clock::nowMillis();
        // A stored moment later than now (a clock set back since) is now.
        const int64_t at = std::min(entry.sentAt ? *entry.sentAt : *entry.endedAt, wallNow);
        OutcomeMoments moments{.sentAt = entry.sentAt, .endedAt = entry.endedAt};
        // Its command was out when the client ended: it ended, at the latest, its time-out later.
        moments.ended =
            platform::Clock::steadyMillis() - (wallNow - at) + (entry.sentAt ? timeoutOfCommand(entry.cmd) : 0);
        found = known.insert_or_assign(entry.key, moments).first;
    }
    return {.key = entry.key,
            .cmd = entry.cmd,
            .effect = entry.effect,
            .text = entry.text.value_or(""),
            .underWay = found->second.sending != 0,
            .endedAt = found->second.ended};
}

std::vector<UnknownOutcome> itemsIn(const std::string& list) {
    std::vector<UnknownOutcome> items;
    for (const auto& entry : storedIn(list)) items.push_back(itemOf(list, entry));
    return items;
}

void announce(const std::string& key, bool tookEffect, bool waitEnded) {
    platform::NotificationCenter::defaultCenter()->post(
        UnknownOutcomes::kChangedNotification, {},
        json{{"key", key}, {"tookEffect", tookEffect}, {"waitEnded", waitEnded}});
}

// Takes the item off the list and tells the screens, with whether its command took effect.
void endItem(const std::string& list, const std::string& key, bool tookEffect) {
    auto entries = storedIn(list);
    std::erase_if(entries, [&key](const StoredOutcome& entry) { return entry.key == key; });
    thisRun().lists[list].erase(key);
    saveIn(list, entries);
    announce(key, tookEffect, false);
    UnknownOutcomes::arm();
}

// Whether the sending is the one of the item this run has out.
bool isSendingOut(const OutcomeSending& sending) {
    if (sending.run != thisRun().number || sending.id == 0) return false;
    const auto& known = thisRun().lists[sending.list];
    const auto found = known.find(sending.key);
    return found != known.end() && found->second.sending == sending.id;
}

// Whether what a sign-out kept of the item may go: its wait is over.
bool keptAndWaitOver(const std::string& list, const StoredOutcome& entry, int64_t now) {
    if (entry.text) return false;
    const auto item = itemOf(list, entry);
    return !item.underWay && item.settlesAt() <= now;
}

// What sign-outs kept of other roles' lists goes once its wait is over.
void pruneOtherLists(const std::string& current, int64_t now) {
    for (const auto& list : outcomeLists()) {
        if (list == current) continue;
        auto entries = storedIn(list);
        const auto before = entries.size();
        std::erase_if(entries, [&](const StoredOutcome& entry) {
            if (!keptAndWaitOver(list, entry, now)) return false;
            thisRun().lists[list].erase(entry.key);
            return true;
        });
        if (entries.size() != before) saveIn(list, entries);
    }
}

// The earliest end of a wait still to come: the current list's items, and
// what sign-outs kept of the others (whose end takes it away).
int64_t nextWaitEnd(const std::string& current, int64_t now) {
    int64_t next = std::numeric_limits<int64_t>::max();
    for (const auto& list : outcomeLists()) {
        for (const auto& entry : storedIn(list)) {
            if (list != current && entry.text) continue;
            const auto item = itemOf(list, entry);
            if (!item.underWay && item.settlesAt() > now) next = std::min(next, item.settlesAt());
        }
    }
    return next;
}

void waitEnded() {
    // Every screen that shows an item whose wait is over now reads it again,
    // now that a read may end it: the service and app screens on the
    // services notice, a screen that reads no state of its own on the item's.
    const int64_t now = platform::Clock::steadyMillis();
    const std::string list = currentList();
    bool ended = false;
    for (const auto& item : itemsIn(list)) {
        auto& moments = thisRun().lists[list][item.key];
        if (item.underWay || item.settlesAt() > now || moments.told) continue;
        moments.told = true;
        announce(item.key, false, true);
        ended = true;
    }
    pruneOtherLists(list, now);
    if (ended) serviceState::post();
    UnknownOutcomes::arm();
}

// At a sign-out each of the role's items still waiting keeps only its key,
// command, effect and time; the others go.
void keepOverSignOut(const RoleModel& role) {
    const std::string list = UnknownOutcomes::defaultsKeyOf(role);
    const int64_t now = platform::Clock::steadyMillis();
    auto entries = storedIn(list);
    std::vector<StoredOutcome> kept;
    for (auto& entry : entries) {
        const auto item = itemOf(list, entry);
        if (!item.underWay && item.settlesAt() <= now) {
            thisRun().lists[list].erase(entry.key);
            continue;
        }
        entry.text.reset();
        kept.push_back(std::move(entry));
    }
    saveIn(list, kept);
}

}  // namespace

int64_t UnknownOutcome::settlesAt() const {
    if (underWay) return std::numeric_limits<int64_t>::max();
    return endedAt + timeoutOfCommand(cmd);
}

std::string UnknownOutcomes::appFreeOpeningKey(int64_t cpId) {
    return "app-free:" + std::to_string(cpId);
}

std::string UnknownOutcomes::servicePrefix(int64_t familyId) {
    return "service:" + std::to_string(familyId) + ":";
}

std::string UnknownOutcomes::serviceKey(int64_t familyId, const std::string& businessCode) {
    return businessCode.empty() ? std::string() : servicePrefix(familyId) + businessCode;
}

std::string UnknownOutcomes::ownServiceKey(const std::string& businessCode) {
    return serviceKey(ownFamilyId(), businessCode);
}

int64_t UnknownOutcomes::ownFamilyId() {
    auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
    return role ? role->roleId : 0;
}

std::string UnknownOutcomes::approvalKey(int64_t checkId) {
    return kApprovalPrefix + std::to_string(checkId);
}

std::string UnknownOutcomes::exchangeKey(const std::string& goodsId) {
    return "exchange:" + goodsId;
}

std::string UnknownOutcomes::bindingKey() {
    return "binding";
}

OutcomeSending UnknownOutcomes::sending(const std::string& key, int64_t cmd, OutcomeEffect effect, std::string text) {
    auto& state = thisRun();
    OutcomeSending sending{.list = currentList(), .key = key, .run = state.number};
    if (key.empty()) return sending;
    sending.id = ++state.sendings;
    const int64_t wallNow = platform::Clock::nowMillis();
    auto entries = storedIn(sending.list);
    std::erase_if(entries, [&key](const StoredOutcome& entry) { return entry.key == key; });
    entries.push_back({.key = key, .cmd = cmd, .effect = effect, .sentAt = wallNow, .text = std::move(text)});
    state.lists[sending.list].insert_or_assign(key, OutcomeMoments{.sentAt = wallNow, .sending = sending.id});
    // A write that fails (a full disk) leaves the entry in the defaults' memory: held for the run.
    saveIn(sending.list, entries);
    announce(key, false, false);
    return sending;
}

void UnknownOutcomes::answered(const OutcomeSending& sending, bool tookEffect) {
    if (isSendingOut(sending)) endItem(sending.list, sending.key, tookEffect);
}

void UnknownOutcomes::endedUnknown(const OutcomeSending& sending) {
    if (!isSendingOut(sending)) return;
    auto entries = storedIn(sending.list);
    auto& moments = thisRun().lists[sending.list][sending.key];
    const auto found = std::find_if(entries.begin(), entries.end(), [&](const StoredOutcome& entry) {
        return entry.key == sending.key && entry.sentAt == moments.sentAt;
    });
    if (found == entries.end()) return;
    // It waits from now, with no more than it was written with (a sign-out meanwhile kept no text).
    found->sentAt.reset();
    found->endedAt = platform::Clock::nowMillis();
    moments = {.endedAt = found->endedAt, .ended = platform::Clock::steadyMillis()};
    saveIn(sending.list, entries);
    announce(sending.key, false, false);
    arm();
}

void UnknownOutcomes::remember(const std::string& key, int64_t cmd, OutcomeEffect effect, std::string text) {
    if (key.empty()) return;
    const std::string list = currentList();
    const int64_t wallNow = platform::Clock::nowMillis();
    auto entries = storedIn(list);
    std::erase_if(entries, [&key](const StoredOutcome& entry) { return entry.key == key; });
    entries.push_back({.key = key, .cmd = cmd, .effect = effect, .endedAt = wallNow, .text = std::move(text)});
    thisRun().lists[list].insert_or_assign(
        key, OutcomeMoments{.endedAt = wallNow, .ended = platform::Clock::steadyMillis()});
    saveIn(list, entries);
    announce(key, false, false);
    arm();
}

std::optional<UnknownOutcome> UnknownOutcomes::find(const std::string& key) {
    for (auto& item : all()) {
        if (item.key == key) return std::move(item);
    }
    return std::nullopt;
}

std::vector<UnknownOutcome> UnknownOutcomes::all() {
    const std::string list = currentList();
    // A restart, and a change of role, find their items waiting without a
    // timer: the first look starts it.
    if (!thisRun().looked || thisRun().armedFor != list) arm();
    return itemsIn(list);
}

int64_t UnknownOutcomes::readStart() {
    return platform::Clock::steadyMillis();
}

void UnknownOutcomes::stateRead(int64_t sentAt, const std::string& key, bool isOn) {
    const std::string list = currentList();
    for (const auto& item : itemsIn(list)) {
        if (item.key != key) continue;
        const bool tookEffect =
            (item.effect == OutcomeEffect::TurnsOn && isOn) || (item.effect == OutcomeEffect::TurnsOff && !isOn);
        // A read sent before the command's own time-out had passed again may
        // have overtaken the command in the server: it ends nothing.
        if (!tookEffect && sentAt < item.settlesAt()) return;
        endItem(list, key, tookEffect);
        return;
    }
}

void UnknownOutcomes::itemRead(int64_t sentAt, const std::string& key) {
    auto item = find(key);
    if (!item) return;
    // A state that cannot tell: only a late read ends the item.
    stateRead(sentAt, key, item->effect == OutcomeEffect::TurnsOff);
}

std::string UnknownOutcomes::defaultsKeyOf(const RoleModel& role) {
    return DataDefault::getRoleKeyWithRole(&role, kDefaultsKey, true);
}

void UnknownOutcomes::arm() {
    auto& state = thisRun();
    const int64_t now = platform::Clock::steadyMillis();
    const std::string list = currentList();
    if (!state.looked) {
        state.looked = true;
        pruneOtherLists(list, now);
    }
    state.armedFor = list;
    const int64_t next = nextWaitEnd(list, now);
    if (next == std::numeric_limits<int64_t>::max()) {
        if (state.timer) state.timer->invalidate();
        state.timer.reset();
        return;
    }
    if (state.timer && state.timer->isValid() && state.at == next) return;
    if (state.timer) state.timer->invalidate();
    state.at = next;
    state.timer = platform::Timer::make(platform::Duration(next - now), false, [](platform::Timer&) { waitEnded(); });
    platform::RunLoop::main().addTimer(state.timer);
}

// What the role remembered goes with its sign-out, but for what keeps an
// item still waiting from being offered again.
QUV_SESSION_HOOK(unknownOutcomesForget, {.moment = SessionMoment::SignedOut,
                                         .order = 700,
                                         .name = "confirmed commands: keep only the waits of the outcomes not known",
                                         .run = [](const SessionEvent& event) {
                                             for (const auto& role : event.roles) {
                                                 if (role) keepOverSignOut(*role);
                                             }
                                             UnknownOutcomes::arm();
                                         }})

}  // namespace quv
