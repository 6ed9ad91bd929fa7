#pragma once
// The shared shape of the user module's request members (include in .cpp
// files only): sending with the gate and the fields before and after the
// common parameters, the parse rules, and typed success blocks.
#include <nlohmann/json.hpp>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "data/BaseModuleData.h"
#include "data/DataConfig.h"
#include "data/Model.h"
#include "session/RoleFence.h"
#include "session/UserModuleData.h"

namespace quv::usermodule {

// The sign-in and password texts of the editions that encrypt them.
namespace settings {
constexpr const char* kCredentialTripleDESKey = "CredentialTripleDESKey";
constexpr const char* kCredentialTripleDESIV = "CredentialTripleDESIV";
}  // namespace settings

// Triple-DES (CBC) and Base64 of a credential text under the configured key.
std::string encryptCredential(const std::string& text);
// Whether the running edition sends the sign-in and password-change texts
// encrypted.
bool encryptsCredentials();

// Sends one member to `module` (the user module by default).
void send(bool gated, const StartBlock& start, int64_t cmd, const nlohmann::json& before, const nlohmann::json& after,
          HandleBlock handle, SuccessBlock success, FailureBlock failure,
          const std::string& module = DataConfig::GET_USER_MODULE());

// The understood-nothing result of a parse block.
inline HandleResult notUnderstood() {
    return HandleResult{std::any(false)};
}

// Envelope parse: the whole reply as a T.
template <class T>
HandleBlock envelope() {
    return [](const nlohmann::json& reply) -> HandleResult {
        auto model = modelFromDictionary<T>(reply);
        if (!model) return notUnderstood();
        return handled(model);
    };
}

// Key presence: the value under the key.
inline HandleBlock keyPresence(std::string key) {
    return [key = std::move(key)](const nlohmann::json& reply) -> HandleResult {
        auto found = reply.find(key);
        if (found == reply.end() || found->is_null()) return notUnderstood();
        return handled(nlohmann::json(*found));
    };
}

// The items of "items" that parse as T (an empty list without "items").
template <class T>
std::vector<std::shared_ptr<T>> itemsOf(const nlohmann::json& reply) {
    std::vector<std::shared_ptr<T>> list;
    auto items = reply.find("items");
    if (items == reply.end() || !items->is_array()) return list;
    for (const auto& element : *items) {
        if (auto model = modelFromDictionary<T>(element)) list.push_back(std::move(model));
    }
    return list;
}

template <class T>
HandleBlock listOf() {
    return [](const nlohmann::json& reply) -> HandleResult { return handled(itemsOf<T>(reply)); };
}

// Runs a parse block's side effects fenced to the role that sent the
// request; a reply that arrives after a change of role is dropped.
inline HandleBlock fenced(RoleFence fence, HandleBlock handle) {
    return [fence, handle = std::move(handle)](const nlohmann::json& reply) {
        HandleResult result = notUnderstood();
        fence.run([&] { result = handle(reply); });
        return result;
    };
}

// The member's typed success block as the road's; nothing without one.
template <class T>
SuccessBlock deliver(ResultBlock<T> success) {
    if (!success) return nullptr;
    return [success = std::move(success)](const std::vector<std::any>& results) {
        const T* value = results.empty() ? nullptr : std::any_cast<T>(&results.front());
        success(value ? *value : T{});
    };
}

// The dictionary form of a parameter model (an empty object without one).
inline nlohmann::json fieldsOf(const Model* params) {
    return params ? params->toDictionary() : nlohmann::json::object();
}

// Shows "请求失败，请重新登录" when the remembered account or password is
// missing; returns them otherwise.
bool rememberedCredentials(std::string& account, std::string& password);

}  // namespace quv::usermodule
