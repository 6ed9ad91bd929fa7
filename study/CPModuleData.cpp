// The learning-app catalogue: the app list, an app's detail, categories,
// recently used, search and recommended apps, the used-app notice and the
// opening of a free app.
#include "study/CPModuleData.h"

#include <nlohmann/json.hpp>

#include "core-session/QuvGlobal.h"
#include "data/DataConfig.h"
#include "data/ModuleRequest.h"
#include "data/RoadTypes.h"
#include "data/StoredLists.h"
#include "desk/HomeModels.h"
#include "platform/foundation/Bundle.h"
#include "session/ServiceStateNotice.h"
#include "session/UnknownOutcomes.h"
#include "utilities/NSDictionaryCategory.h"

namespace quv {

namespace {

// Builds the command for each request below. `before` holds the parameters, and `allowed` carries
// the result of a caller's sign-in check; a request that leaves it out is not held back by one.
ModuleCommand cpCommand(int64_t cmd, nlohmann::json before = nlohmann::json::object(), bool allowed = true) {
    return {.module = DataConfig::GET_CP_MODULE(), .cmd = cmd, .allowed = allowed, .before = std::move(before)};
}

// The apps of a list of the reply with the status each element carries.
std::vector<std::shared_ptr<CPModel>> appsUnder(const nlohmann::json& reply, const char* key) {
    std::vector<std::shared_ptr<CPModel>> apps;
    auto list = reply.find(key);
    // A missing key, or one that holds no array, counts as an empty list and not as a failure, so
    // cpListOf can still give a result from the other list.
    if (list == reply.end() || !list->is_array()) return apps;
    for (const auto& element : *list) {
        if (auto app = modelFromDictionary<CPModel>(element)) apps.push_back(std::move(app));
    }
    return apps;
}

// The whole reply as one app, after the change the request makes to it.
ReplyParser<std::shared_ptr<CPModel>> detailParser(std::function<void(nlohmann::json&)> change) {
    return [change = std::move(change)](const nlohmann::json& reply) -> std::optional<std::shared_ptr<CPModel>> {
        // Works on a copy, because the reply is const and `change` writes into it. A reply that is
        // no object becomes an empty one; the change can then still set its keys, but CPModel's
        // required keys are missing and the result is nullopt.
        nlohmann::json app = reply.is_object() ? reply : nlohmann::json::object();
        change(app);
        auto model = modelFromDictionary<CPModel>(app);
        if (!model) return std::nullopt;
        return model;
    };
}

// The app list keeps the members its result is read from.
const StoredLists::List storedCPList{.key = CPModuleData::kStoredCPListKey, .members = {"items", "advertisements"}};

// The list's result from a reply (or from the stored entries of one).
std::optional<CPListResult> cpListOf(const nlohmann::json& reply) {
    CPListResult result;
    for (const auto& app : appsUnder(reply, "advertisements")) {
        // Only state 1 is dropped here, while the list below drops 1 and 3. An app in state 3 can
        // therefore be advertised without being listed.
        if (app->status == 1) continue;
        auto ad = std::make_shared<ADModel>();
        // The advertisement takes over the app's own id, so it can be traced back to the app it
        // was made of.
        ad->adId = app->cpId;
        ad->adImage = app->thumb;
        ad->adUrl = app->url;
        ad->title = app->name;
        result.advList.push_back(std::move(ad));
    }
    for (auto& app : appsUnder(reply, "items")) {
        if (app->status != 1 && app->status != 3) result.cpList.push_back(std::move(app));
    }
    return result;
}

}  // namespace

void CPModuleData::requestCPList(const std::shared_ptr<const CPListParams>& params, StartBlock start,
                                 ResultBlock<CPListResult> localSuccess, ResultBlock<CPListResult> success,
                                 FailureBlock failure) {
    // Parameters given by the caller are laid over this default, and without any only "dt" is
    // sent.
    nlohmann::json before = {{"dt", 0}};
    if (params) before.update(params->toDictionary());
    // The same parameters go to the stored list and to the request. The caller's two success
    // blocks move into `kept`, so its parse and success must be the ones handed to send.
    auto kept =
        StoredLists::keeping<CPListResult>(storedCPList, before, cpListOf, std::move(localSuccess), std::move(success));
    request::send(cpCommand(kCPListCmd, before), start, std::move(kept.parse), std::move(kept.success),
                  std::move(failure));
}

// Cuts out the text between the first "信" and the first "到". The offsets are bytes: in UTF-8
// "短信AB到1" has "信" at 3 and "到" at 8, so start is 6 and the result is the 2 bytes "AB". If either
// mark is missing, or "到" comes first, there is no code; marks side by side give an empty text.
std::optional<std::string> CPModuleData::businessCodeOf(const std::string& direction) {
    const size_t from = direction.find("信");
    const size_t to = direction.find("到");
    if (from == std::string::npos || to == std::string::npos) return std::nullopt;
    const size_t start = from + std::string("信").size();
    if (to < start) return std::nullopt;
    return direction.substr(start, to - start);
}

void CPModuleData::requestCPAppDetail(int64_t cpId, StartBlock start, ModelBlock<CPModel> success,
                                      FailureBlock failure) {
    // The app as the server has it: what it says of an order or a free
    // opening whose outcome was not known, judged by when it was asked,
    // before the screen hears it.
    const int64_t sentAt = UnknownOutcomes::readStart();
    request::send(
        cpCommand(kAppDetailCmd, {{"id", cpId}}), start,
        detailParser([cpId](nlohmann::json& app) { app["id"] = cpId; }),
        ModelBlock<CPModel>([cpId, sentAt, success = std::move(success)](const std::shared_ptr<CPModel>& app) {
            if (app) {
                // A paid app: the package its instructions name is ordered.
                if (auto code = businessCodeOf(app->direction))
                    UnknownOutcomes::stateRead(sentAt, UnknownOutcomes::ownServiceKey(*code), app->payStatus == 1);
                // Any state but 0 counts as opened, while the package above counts as ordered only
                // at 1. An app with payStatus 3 thus reports its package as not ordered and its
                // free opening as done.
                UnknownOutcomes::stateRead(sentAt, UnknownOutcomes::appFreeOpeningKey(cpId), app->payStatus != 0);
            }
            if (success) success(app);
        }),
        std::move(failure));
}

void CPModuleData::requestCPAppDetailByAppId(const std::string& appId, StartBlock start, ModelBlock<CPModel> success,
                                             FailureBlock failure) {
    // The same command as the lookup by number, but "id" carries the provider's text and the
    // request depends on shouldRequest().
    request::send(cpCommand(kAppDetailCmd, {{"id", appId}}, shouldRequest()), start,
                  detailParser([appId](nlohmann::json& app) {
                      // The number is not known here, so the model gets cpId 0 even if the reply
                      // has an id. requestOpenFreeCPWithCpId refuses that value, so such an app
                      // cannot be opened for free by its cpId.
                      app["id"] = 0;
                      app["appId"] = appId;
                  }),
                  std::move(success), std::move(failure));
}

void CPModuleData::requestCPCategory(StartBlock start, ListBlock<CPCategoryModel> success, FailureBlock failure) {
    // Asked at each call, so the categories follow the role in use at that moment.
    const int64_t type = QuvGlobal::sharedQuvGlobal()->isParent() ? 2 : 1;
    request::send(cpCommand(kCategoryCmd, {{"type", type}}), start, request::listOf<CPCategoryModel>(),
                  std::move(success), std::move(failure));
}

void CPModuleData::requestCPRecentByType(uint64_t type, StartBlock start, ListBlock<CPModel> success,
                                         FailureBlock failure) {
    request::send(cpCommand(kRecentCmd, {{"type", type}}), start, request::listOf<CPModel>(), std::move(success),
                  std::move(failure));
}

void CPModuleData::requestCPSearch(const std::optional<std::string>& keyword, StartBlock start,
                                   ListBlock<CPModel> success, FailureBlock failure) {
    nlohmann::json before = nlohmann::json::object();
    // No keyword leaves the key out altogether; an empty one is still sent as "".
    if (keyword) before["keyword"] = *keyword;
    request::send(cpCommand(kSearchCmd, std::move(before), shouldRequest()), start, request::listOf<CPModel>(),
                  std::move(success), std::move(failure));
}

void CPModuleData::updateMyCPTime(int64_t cpId, StartBlock start, NoResultBlock /*success*/, FailureBlock failure) {
    // The road's own blocks do nothing: only a refusal reaches the caller.
    if (!shouldRequest()) {
        if (failure) failure(response::kNotSignedInText, response::kNotSignedIn);
        return;
    }
    request::send(
        cpCommand(kUpdateTimeCmd, {{"id", cpId}}), start,
        [](const nlohmann::json& reply) -> std::optional<std::string> {
            const std::string msg = NSDictionaryCategory::getNSStringValueWithKey(reply, "msg");
            // A reply with a non-empty "msg" is a refusal, and an empty or absent one means
            // success.
            if (!msg.empty()) throw request::Refusal{msg};
            return msg;
        },
        ResultBlock<std::string>(), FailureBlock());
}

void CPModuleData::requestCPRecommanded(int64_t type, StartBlock start, ListBlock<CPModel> success,
                                        FailureBlock failure) {
    request::send(cpCommand(kRecommandedCmd, {{"type", type}}), start, request::listOf<CPModel>(), std::move(success),
                  std::move(failure));
}

void CPModuleData::requestCPRecommandType(StartBlock start, ListBlock<CPRecommandType> success, FailureBlock failure) {
    request::send(cpCommand(kRecommandTypeCmd), start, request::listOf<CPRecommandType>(), std::move(success),
                  std::move(failure));
}

void CPModuleData::requestOpenFreeCPWithCpId(int64_t cpId, StartBlock startBlock, ResultBlock<bool> success,
                                             WholeFailureBlock failure, EndedBlock ended) {
    // Runs before the id check, so the caller sees a start even when the opening is refused at
    // once. The request below gets nullptr in its place, since passing the block on would run it
    // twice.
    if (startBlock) startBlock();
    if (cpId == 0) {
        // NeverSent tells the caller that nothing reached the server, so the outcome of this
        // opening is not in doubt.
        failure({.text = kNoAppIdText, .code = response::kUnreadable, .origin = response::Origin::NeverSent});
        return;
    }
    ModuleCommand command = cpCommand(kOpenFreeCmd);
    // The app's id travels as "businessCode", and in `after`, where the other commands here fill
    // `before`.
    command.after = {{"businessCode", cpId}};
    request::send(
        command, nullptr, [](const nlohmann::json&) -> std::optional<bool> { return true; },
        serviceState::noticing(std::move(success)), serviceState::noticing(FailureBlock(std::move(failure))),
        serviceState::noticing(std::move(ended)));
}

// A preset app built in code, so the required keys of a reply play no part. Fields not set here
// keep their defaults: cpId and payStatus are 0, which makes isCanOpenThirdPartApp false, and the
// price is empty while experienceType 1 marks the app as free.
std::shared_ptr<CPModel> CPModuleData::SorvikCpModel() {
    auto app = std::make_shared<CPModel>();
    app->name = "Fendrel";
    app->orderNum = "233349";
    app->desc =
        "Fendrel是一款专门为幼儿家长提供一整套幼儿园宝宝在线可视的产品，家长可以通过APP直接看到自己孩子在幼儿园里面的"
        "学习情况与生活环境。同时也是家长和学校进行沟通的便捷平台，是家长了解更多宝宝健康、教育与安全知识的平台。";
    app->ages = "3-8岁";
    app->experienceType = 1;
    app->feedback = "230003位家长正在使用Fendrel";
    app->type = 4;
    // The address comes from the bundle's settings, so it can differ between builds without a
    // change here.
    app->url = platform::Bundle::main().settingString(kPresetAppPageSetting);
    return app;
}

}  // namespace quv
