#include "session/UnknownOutcomes.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <utility>

#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "data/DataDefault.h"
#include "data/NetworkHelper.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/SharedInstances.h"
#include "session/ServiceStateNotice.h"
#include "session/SessionEvents.h"

namespace quv {

namespace {

nlohmann::json toJson(const UnknownOutcome& item) {
    return {{"key", item.key},
            {"cmd", item.cmd},
            {"endedAt", item.endedAt},
            {"effect", static_cast<int>(item.effect)},
            {"text", item.text}};
}

std::optional<UnknownOutcome> fromJson(const nlohmann::json& stored) {
    if (!stored.is_object()) return std::nullopt;
    auto key = stored.find("key");
    auto cmd = stored.find("cmd");
    auto endedAt = stored.find("endedAt");
    auto effect = stored.find("effect");
    if (key == stored.end() || !key->is_string() || cmd == stored.end() || !cmd->is_number_integer() ||
        endedAt == stored.end() || !endedAt->is_number_integer() || effect == stored.end() ||
        !effect->is_number_integer())
        return std::nullopt;
    const int kind = effect->get<int>();
    if (kind < 0 || kind > static_cast<int>(OutcomeEffect::Unseen)) return std::nullopt;
    UnknownOutcome item{.key = key->get<std::string>(),
                        .cmd = cmd->get<int64_t>(),
                        .endedAt = endedAt->get<int64_t>(),
                        .effect = static_cast<OutcomeEffect>(kind)};
    if (auto text = stored.find("text"); text != stored.end() && text->is_string())
        item.text = text->get<std::string>();
    return item;
}

std::vector<UnknownOutcome> loaded() {
    std::vector<UnknownOutcome> items;
    const auto stored = DataDefault::objectForKey(UnknownOutcomes::kDefaultsKey, true);
    if (!stored || !stored->is_array()) return items;
    for (const auto& entry : *stored) {
        if (auto item = fromJson(entry)) items.push_back(std::move(*item));
    }
    return items;
}

void announce(const std::string& key, bool tookEffect, bool waitEnded) {
    platform::NotificationCenter::defaultCenter()->post(
        UnknownOutcomes::kChangedNotification, {},
        nlohmann::json{{"key", key}, {"tookEffect", tookEffect}, {"waitEnded", waitEnded}});
}

// Saves the list and tells the screens which item changed and, for one
// that ended, whether a read said it took effect.
void save(const std::vector<UnknownOutcome>& items, const std::string& key, bool tookEffect = false) {
    if (items.empty()) {
        DataDefault::removeWithKey(UnknownOutcomes::kDefaultsKey, true);
    } else {
        nlohmann::json list = nlohmann::json::array();
        for (const auto& item : items) list.push_back(toJson(item));
        DataDefault::setObject(list, UnknownOutcomes::kDefaultsKey, true);
    }
    announce(key, tookEffect, false);
}

// The one timer that ends the wait of the earliest item still waiting.
struct Waiting {
    std::shared_ptr<platform::Timer> timer;
    int64_t at = 0;
    ~Waiting() {
        if (timer) timer->invalidate();
    }
};

std::shared_ptr<Waiting> waiting() {
    static platform::SharedSlot<Waiting> slot;
    return slot.get();
}

void waitEnded() {
    // Every screen that shows an item reads it again, now that a read may
    // end it: the service and app screens on the services notice, a screen
    // that reads no state of its own on the item's.
    const int64_t now = platform::Clock::nowMillis();
    for (const auto& item : loaded()) {
        if (item.settlesAt() <= now) announce(item.key, false, true);
    }
    serviceState::post();
    UnknownOutcomes::arm();
}

}  // namespace

int64_t UnknownOutcome::settlesAt() const {
    return endedAt + NetworkHelper::timeoutForCommand(cmd).count();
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

void UnknownOutcomes::remember(const std::string& key, int64_t cmd, OutcomeEffect effect, std::string text) {
    if (key.empty()) return;
    auto items = loaded();
    std::erase_if(items, [&key](const UnknownOutcome& item) { return item.key == key; });
    items.push_back(
        {.key = key, .cmd = cmd, .endedAt = platform::Clock::nowMillis(), .effect = effect, .text = std::move(text)});
    save(items, key);
    arm();
}

std::optional<UnknownOutcome> UnknownOutcomes::find(const std::string& key) {
    for (auto& item : all()) {
        if (item.key == key) return std::move(item);
    }
    return std::nullopt;
}

std::vector<UnknownOutcome> UnknownOutcomes::all() {
    auto items = loaded();
    // A restart finds its items waiting without a timer: the first look starts it.
    if (!items.empty() && !waiting()->timer) arm();
    return items;
}

int64_t UnknownOutcomes::readStart() {
    return platform::Clock::nowMillis();
}

void UnknownOutcomes::stateRead(int64_t sentAt, const std::string& key, bool isOn) {
    auto items = loaded();
    const auto found =
        std::find_if(items.begin(), items.end(), [&key](const UnknownOutcome& item) { return item.key == key; });
    if (found == items.end()) return;
    const bool tookEffect =
        (found->effect == OutcomeEffect::TurnsOn && isOn) || (found->effect == OutcomeEffect::TurnsOff && !isOn);
    // A read sent before the command's own time-out had passed again may
    // have overtaken the command in the server: it ends nothing.
    if (!tookEffect && sentAt < found->settlesAt()) return;
    items.erase(found);
    save(items, key, tookEffect);
    arm();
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
    auto state = waiting();
    const int64_t now = platform::Clock::nowMillis();
    int64_t next = std::numeric_limits<int64_t>::max();
    for (const auto& item : loaded()) {
        if (item.settlesAt() > now) next = std::min(next, item.settlesAt());
    }
    if (next == std::numeric_limits<int64_t>::max()) {
        if (state->timer) state->timer->invalidate();
        state->timer.reset();
        return;
    }
    if (state->timer && state->timer->isValid() && state->at == next) return;
    if (state->timer) state->timer->invalidate();
    state->at = next;
    state->timer = platform::Timer::make(platform::Duration(next - now), false, [](platform::Timer&) { waitEnded(); });
    platform::RunLoop::main().addTimer(state->timer);
}

// What the role remembered goes with its sign-out.
QUV_SESSION_HOOK(unknownOutcomesForget, {.moment = SessionMoment::SignedOut,
                                         .order = 700,
                                         .name = "confirmed commands: forget the outcomes not known",
                                         .run = SessionEvents::forgettingRoleDefaults([](const RoleModel& role) {
                                             return std::vector<std::string>{UnknownOutcomes::defaultsKeyOf(role)};
                                         })})

}  // namespace quv
