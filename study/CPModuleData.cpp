#include "study/CPModuleData.h"

#include <nlohmann/json.hpp>

#include "data/DataConfig.h"
#include "data/ModelFields.h"
#include "data/ModuleRequest.h"
#include "platform/foundation/Text.h"
#include "services/BusinessModels.h"

namespace quv {

QUV_MODEL_FIELDS(CPModel) {
    m.field("cpId", &CPModel::cpId);
    m.field("appId", &CPModel::appId);
    m.field("name", &CPModel::name);
    m.field("type", &CPModel::type);
    m.field("urlScheme", &CPModel::urlScheme);
    m.field("url", &CPModel::url);
}

namespace {

std::string scalarText(const nlohmann::json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_null()) return "";
    return value.dump();
}

}  // namespace

void CPModuleData::requestCPAppAuth(const std::string& cpId, const std::string& appId, StartBlock start,
                                    ResultBlock<nlohmann::json> success, FailureBlock failure) {
    request::send(
        {.module = DataConfig::GET_CP_MODULE(),
         .cmd = kAppAuthCmd,
         .allowed = shouldRequest(),
         .before = {{"id", cpId}, {"appId", appId}}},
        start,
        [](const nlohmann::json& reply) -> std::optional<nlohmann::json> {
            nlohmann::json rest = reply.is_object() ? reply : nlohmann::json::object();
            for (const char* key : {"cmd", "msg", "state", "dt", "contentMsg"}) rest.erase(key);
            return rest;
        },
        std::move(success), std::move(failure));
}

void CPModuleData::requestCPHtml5Auth(int64_t cpId, const std::string& appId, StartBlock start,
                                      ResultBlock<std::string> success, FailureBlock failure) {
    request::send(
        {.module = DataConfig::GET_CP_MODULE(),
         .cmd = kHtml5AuthCmd,
         .allowed = shouldRequest(),
         .before = {{"id", cpId}, {"appId", appId}}},
        start,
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

std::string CPModuleData::getEncodeCpUrlSchemeParameterWithoutTokenByResponse(const nlohmann::json& response) {
    if (!response.is_object()) return "";
    std::string text = "token=" + (response.contains("token") ? scalarText(response["token"]) : std::string());
    std::string rest;
    for (auto it = response.begin(); it != response.end(); ++it) {
        if (it.key() == "token") continue;
        if (!rest.empty()) rest += '&';
        rest += platform::text::percentEncodeUnreserved(it.key()) + '=' +
                platform::text::percentEncodeUnreserved(scalarText(it.value()));
    }
    return rest.empty() ? text : text + "&" + rest;
}

namespace {

std::optional<std::string> replyMessageOf(const nlohmann::json& reply) {
    auto msg = reply.find("msg");
    return msg != reply.end() && msg->is_string() ? msg->get<std::string>() : std::string();
}

}  // namespace

void CPModuleData::requestBusinessOpen(const BusinessMsnParams& params, StartBlock start,
                                       ResultBlock<std::string> success, FailureBlock failure) {
    request::send({.module = DataConfig::GET_CP_MODULE(),
                   .cmd = kBusinessOpenCmd,
                   .allowed = shouldRequest(),
                   .before = {{"familyId", params.familyId},
                              {"businessCode", params.businessCode},
                              {"open", params.open ? 1 : 0}}},
                  start, replyMessageOf, std::move(success), std::move(failure));
}

void CPModuleData::requestBusinessOpenOrCancelByMyself(const std::string& businessCode, bool isOpen, StartBlock start,
                                                       ResultBlock<std::string> success, FailureBlock failure) {
    request::send({.module = DataConfig::GET_CP_MODULE(),
                   .cmd = kBusinessOpenByMyselfCmd,
                   .allowed = shouldRequest(),
                   .before = {{"businessCode", businessCode}, {"open", isOpen ? 1 : 0}}},
                  start, replyMessageOf, std::move(success), std::move(failure));
}

}  // namespace quv
