#include "study/CPModuleData.h"

#include <nlohmann/json.hpp>

#include <mutex>

#include "data/DataConfig.h"
#include "data/ModelFields.h"
#include "data/ModelListArchive.h"
#include "data/ModuleRequest.h"
#include "desk/HomeModels.h"
#include "helpers/NSDictionaryCategory.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/UserDefaults.h"
#include "session/BusinessModels.h"
#include "session/QuvGlobal.h"
#include "session/RoleFence.h"
#include "session/RoleModel.h"
#include "session/UserModuleData.h"
#include "views/rows/TzNameValue.h"

namespace quv {

QUV_MODEL_FIELDS(CPModel) {
    m.field("cpId", &CPModel::cpId).json("id").optional();
    m.field("appId", &CPModel::appId).optional();
    m.field("name", &CPModel::name).optional();
    m.field("type", &CPModel::type);
    m.field("urlScheme", &CPModel::urlScheme).json("pakagename").optional();
    m.field("url", &CPModel::url).optional();
    m.field("thumb", &CPModel::thumb).optional();
    m.field("payStatus", &CPModel::payStatus).optional();
    m.field("isSelected", &CPModel::isSelected).optional();
    m.field("canSelected", &CPModel::canSelected).optional();
}

QUV_MODEL_FIELDS(CPListParams) {
    m.field("gradeId", &CPListParams::gradeId);
    m.field("subjectId", &CPListParams::subjectId);
    m.field("categoryId", &CPListParams::categoryId);
}

QUV_MODEL_FIELDS(CPRecommandType) {
    m.field("typeId", &CPRecommandType::typeId).json("id");
    m.field("name", &CPRecommandType::name).optional();
    m.field("background", &CPRecommandType::background).optional();
}

void CPModel::encodeWithCoder(platform::Encoder& coder) const {
    coder.encodeValue(toDictionary(), kArchiveKey);
}

void CPModel::initWithCoder(const platform::Decoder& coder) {
    nlohmann::json stored = coder.decodeValue(kArchiveKey);
    if (stored.is_object()) fillFromDictionary(stored);
}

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

std::string scalarText(const nlohmann::json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_null()) return "";
    return value.dump();
}

}  // namespace

// ---- The app list and the recommended apps ----

namespace {

// The apps of a list of the reply with the status each element carries (0 without one).
std::vector<std::pair<std::shared_ptr<CPModel>, int64_t>> appsUnder(const nlohmann::json& reply, const char* key) {
    std::vector<std::pair<std::shared_ptr<CPModel>, int64_t>> apps;
    auto list = reply.find(key);
    if (list == reply.end() || !list->is_array()) return apps;
    for (const auto& element : *list) {
        if (auto app = modelFromDictionary<CPModel>(element))
            apps.emplace_back(std::move(app), NSDictionaryCategory::getLongLongValueWithKey(element, "status"));
    }
    return apps;
}

}  // namespace

void CPModuleData::requestCPList(const std::shared_ptr<const CPListParams>& params, StartBlock start,
                                 ResultBlock<CPListResult> /*localSuccess*/, ResultBlock<CPListResult> success,
                                 FailureBlock failure) {
    nlohmann::json before = {{"dt", 0}};
    if (params) before.update(params->toDictionary());
    request::send(
        {.module = DataConfig::GET_CP_MODULE(), .cmd = kCPListCmd, .before = std::move(before)}, start,
        [](const nlohmann::json& reply) -> std::optional<CPListResult> {
            CPListResult result;
            for (const auto& [app, status] : appsUnder(reply, "advertisements")) {
                if (status == 1) continue;
                auto ad = std::make_shared<ADModel>();
                ad->adId = app->cpId;
                ad->adImage = app->thumb;
                ad->adUrl = app->url;
                ad->title = app->name;
                result.advList.push_back(std::move(ad));
            }
            for (auto& [app, status] : appsUnder(reply, "items")) {
                if (status != 1 && status != 3) result.cpList.push_back(std::move(app));
            }
            return result;
        },
        std::move(success), std::move(failure));
}

void CPModuleData::requestCPRecommandType(StartBlock start, ListBlock<CPRecommandType> success, FailureBlock failure) {
    request::send({.module = DataConfig::GET_CP_MODULE(), .cmd = kRecommandTypeCmd}, start,
                  request::listOf<CPRecommandType>(), std::move(success), std::move(failure));
}

void CPModuleData::requestCPRecommanded(int64_t type, StartBlock start, ListBlock<CPModel> success,
                                        FailureBlock failure) {
    request::send({.module = DataConfig::GET_CP_MODULE(), .cmd = kRecommandedCmd, .before = {{"type", type}}}, start,
                  request::listOf<CPModel>(), std::move(success), std::move(failure));
}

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

void CPModuleData::requestCPAppDetailByAppId(const std::string& appId, StartBlock start, ModelBlock<CPModel> success,
                                             FailureBlock failure) {
    request::send(
        {.module = DataConfig::GET_CP_MODULE(),
         .cmd = kAppDetailCmd,
         .allowed = shouldRequest(),
         .before = {{"id", appId}}},
        start,
        [appId](const nlohmann::json& reply) -> std::optional<std::shared_ptr<CPModel>> {
            nlohmann::json app = reply.is_object() ? reply : nlohmann::json::object();
            app["id"] = 0;
            app["appId"] = appId;
            auto model = modelFromDictionary<CPModel>(app);
            if (!model) return std::nullopt;
            return model;
        },
        std::move(success), std::move(failure));
}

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

// ---- The term record ----

namespace {

std::string schoolSettingKey() {
    auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
    return std::string(CPModuleData::kSchoolSettingKey) + std::to_string(role ? role->roleId : 0);
}

}  // namespace

std::optional<std::vector<std::shared_ptr<TzNameValueModel>>> CPModuleData::getSchoolSettingModelListFromDisk() {
    auto bytes = platform::UserDefaults::standard()->dataForKey(schoolSettingKey());
    if (!bytes) return std::nullopt;
    return ModelListArchive<TzNameValueModel>::unarchive(*bytes);
}

void CPModuleData::saveSchoolSettingToDisk(const std::vector<std::shared_ptr<TzNameValueModel>>& list) {
    if (list.empty()) return;
    auto defaults = platform::UserDefaults::standard();
    defaults->setData(ModelListArchive<TzNameValueModel>::archive(list), schoolSettingKey());
    defaults->synchronize();
}

}  // namespace quv
