// Authorising a learning app for opening (its token, or the address of its
// page), the launch address that carries a token to an installed app, device
// binding, and the white names of the apps whose pages the browser leaves
// alone.
#include <nlohmann/json.hpp>

#include <algorithm>
#include <mutex>

#include "core-session/QuvGlobal.h"
#include "core-session/RoleFence.h"
#include "data/DataConfig.h"
#include "data/ModuleRequest.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/foundation/Text.h"
#include "platform/ui/Application.h"
#include "session/UserModuleData.h"
#include "study/CPModuleData.h"
#include "utilities/NSDictionaryCategory.h"

namespace quv {

namespace {

// The white names of the apps whose pages are left alone, read on the main
// thread and written from a reply's queue. They belong to the role of the
// epoch they were written in; another role sees none.
struct WhiteNames {
    std::mutex mutex;
    uint64_t epoch = 0;
    nlohmann::json names = nlohmann::json::object();

    // The names of the current role (the caller holds the lock).
    nlohmann::json& current(uint64_t now) {
        if (epoch != now) {
            epoch = now;
            names = nlohmann::json::object();
        }
        return names;
    }
};

std::shared_ptr<WhiteNames> whiteNames() {
    static platform::SharedSlot<WhiteNames> slot;
    return slot.get();
}

// Who observes the login notification for the white names.
constexpr char kWhiteNamesObserver = 0;

// A reply value as text: a text as it is, a number or boolean as JSON writes it.
std::string authScalarText(const nlohmann::json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_null()) return "";
    return value.dump();
}

ModuleCommand authCommand(int64_t cmd, nlohmann::json before, bool allowed) {
    return {.module = DataConfig::GET_CP_MODULE(), .cmd = cmd, .allowed = allowed, .before = std::move(before)};
}

// Schemes that may never carry a token: pages, files, calls, messages, mail,
// scripts, inline data and the page bridge.
bool isRefusedReceiverScheme(const std::string& scheme) {
    static const char* const refused[] = {
        "http",     "https",          "ftp",   "ws",   "wss",       "file",       "tel",      "telprompt",
        "facetime", "facetime-audio", "sms",   "mms",  "mailto",    "javascript", "vbscript", "data",
        "blob",     "about",          "nbapp", "itms", "itms-apps", "content",    "intent"};
    return std::any_of(std::begin(refused), std::end(refused), [&](const char* r) { return scheme == r; });
}

}  // namespace

// ---- Authorisation -----------------------------------------------------------------------------

void CPModuleData::requestCPHtml5Auth(int64_t cpId, const std::optional<std::string>& appId, StartBlock start,
                                      ResultBlock<std::string> success, FailureBlock failure) {
    nlohmann::json before = {{"id", cpId}};
    if (appId) before["appId"] = *appId;
    request::send(
        authCommand(kHtml5AuthCmd, std::move(before), shouldRequest()), start,
        [](const nlohmann::json& reply) -> std::optional<std::string> {
            auto url = reply.find("url");
            return url != reply.end() && url->is_string() ? url->get<std::string>() : std::string();
        },
        ResultBlock<std::string>([success = std::move(success), failure](const std::string& url) {
            if (url.empty()) {
                if (failure) failure(kEmptyAddressText, 0);
                return;
            }
            if (success) success(url);
        }),
        failure);
}

void CPModuleData::requestCPAppAuth(const std::string& cpId, const std::string& appId, StartBlock start,
                                    ModelBlock<CPAppGrantModel> success, FailureBlock failure) {
    request::send<std::shared_ptr<CPAppGrantModel>>(
        authCommand(kAppAuthCmd, {{"id", cpId}, {"appId", appId}}, shouldRequest()), start,
        [](const nlohmann::json& reply) -> std::optional<std::shared_ptr<CPAppGrantModel>> {
            return appGrantOf(reply);
        },
        std::move(success), std::move(failure));
}

std::shared_ptr<CPAppGrantModel> CPModuleData::appGrantOf(const nlohmann::json& reply) {
    nlohmann::json rest = reply.is_object() ? reply : nlohmann::json::object();
    for (const char* key : {"cmd", "msg", "state", "dt", "contentMsg"}) rest.erase(key);
    auto grant = std::make_shared<CPAppGrantModel>();
    auto token = rest.find("token");
    if (token != rest.end() && !token->is_object() && !token->is_array()) grant->token = authScalarText(*token);
    grant->query = getEncodeCpUrlSchemeParameterWithoutTokenByResponse(rest);
    grant->empty = rest.empty();
    return grant;
}

std::string CPModuleData::getEncodeCpUrlSchemeParameterWithoutTokenByResponse(const nlohmann::json& response) {
    if (!response.is_object()) return "";
    auto token = response.find("token");
    std::string text = "token=" + platform::text::percentEncodeUnreserved(
                                      token != response.end() ? authScalarText(*token) : std::string());
    for (auto it = response.begin(); it != response.end(); ++it) {
        if (it.key() == "token") continue;
        text += '&' + platform::text::percentEncodeUnreserved(it.key()) + '=' +
                platform::text::percentEncodeUnreserved(authScalarText(it.value()));
    }
    return text;
}

bool CPModuleData::isTokenReceiver(const std::string& urlScheme) {
    const std::string scheme = platform::ui::urlScheme(urlScheme);
    if (scheme.empty() || isRefusedReceiverScheme(scheme)) return false;
    const std::string own = platform::ui::urlScheme(DataConfig::GetUrlScheme());
    if (!own.empty() && own == scheme) return false;
    return platform::ui::Application::shared()->canOpenURL(urlScheme);
}

std::optional<std::string> CPModuleData::tokenLaunchAddress(const std::string& urlScheme,
                                                            const std::shared_ptr<CPAppGrantModel>& grant) {
    if (!grant || !isTokenReceiver(urlScheme)) return std::nullopt;
    return urlScheme + "?" + grant->query;
}

// ---- Device binding ----------------------------------------------------------------------------

void CPModuleData::requestBindDevice(const CPBindDeviceParams& params, StartBlock start, ModelBlock<RootModel> success,
                                     FailureBlock failure) {
    ModuleCommand command = authCommand(kBindDeviceCmd, nlohmann::json::object(), true);
    command.after = params.toDictionary();
    request::send(command, start, request::envelope<RootModel>(), std::move(success), std::move(failure));
}

void CPModuleData::requestBindedDeviceInfoByCPId(int64_t cpId, StartBlock start, ModelBlock<CPDeviceInfoModel> success,
                                                 FailureBlock failure) {
    ModuleCommand command = authCommand(kBindedDeviceCmd, nlohmann::json::object(), true);
    command.after = {{"cpId", cpId}};
    request::send(command, start, request::envelope<CPDeviceInfoModel>(), std::move(success), std::move(failure));
}

// ---- White names -------------------------------------------------------------------------------

bool CPModuleData::canInjectedWithCpId(int64_t cpId) {
    auto store = whiteNames();
    std::lock_guard<std::mutex> lock(store->mutex);
    const auto& names = store->current(RoleFence::current().epoch());
    auto found = names.find(std::to_string(cpId));
    return found == names.end() || found->is_null();
}

void CPModuleData::setCpInjectedWhiteNames(const nlohmann::json& names) {
    auto store = whiteNames();
    std::lock_guard<std::mutex> lock(store->mutex);
    store->current(RoleFence::current().epoch()) = names.is_object() ? names : nlohmann::json::object();
}

void CPModuleData::requestCpInjectedWhiteNamesWithSuccess(ResultBlock<nlohmann::json> success, FailureBlock failure) {
    const RoleFence fence = RoleFence::current();
    request::send(
        {.module = DataConfig::GET_CP_MODULE(), .cmd = kWhiteNamesCmd}, nullptr,
        request::fenced(fence,
                        [epoch = fence.epoch()](const nlohmann::json& reply) -> std::optional<nlohmann::json> {
                            auto store = whiteNames();
                            std::lock_guard<std::mutex> lock(store->mutex);
                            nlohmann::json& names = store->current(epoch);
                            auto items = reply.find("items");
                            if (items != reply.end() && items->is_array()) {
                                for (const auto& item : *items) {
                                    if (!item.is_object()) continue;
                                    names[std::to_string(NSDictionaryCategory::getLongLongValueWithKey(item, "cpId"))] =
                                        NSDictionaryCategory::getNSStringValueWithKey(item, "cpName");
                                }
                            }
                            return names;
                        }),
        std::move(success), std::move(failure));
}

void CPModuleData::registerWhiteNamesRefresh() {
    auto center = platform::NotificationCenter::defaultCenter();
    center->removeObserver(&kWhiteNamesObserver);
    center->addObserver(&kWhiteNamesObserver, notification::kLogin, [](const platform::Notification&) {
        requestCpInjectedWhiteNamesWithSuccess(nullptr, nullptr);
    });
    if (QuvGlobal::sharedQuvGlobal()->getIsLogin()) requestCpInjectedWhiteNamesWithSuccess(nullptr, nullptr);
}

}  // namespace quv
