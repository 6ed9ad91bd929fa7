#include "desk/MainIndexModuleData.h"

#include <nlohmann/json.hpp>

#include "circles/ExpertTopicModels.h"
#include "data/DataConfig.h"
#include "data/DataDefault.h"
#include "data/ModelFields.h"
#include "data/ModuleRequest.h"
#include "platform/foundation/Text.h"
#include "session/QuvGlobal.h"
#include "session/RoleModel.h"
#include "session/UserInfoQuery.h"

namespace quv {

QUV_MODEL_FIELDS(ADLunchModel) {
    m.field("isShow", &ADLunchModel::isShow);
    m.field("isJump", &ADLunchModel::isJump);
    m.field("pictureUrl", &ADLunchModel::pictureUrl).optional();
    m.field("jumpUrl", &ADLunchModel::jumpUrl).optional();
}

void MainIndexModuleData::requestLunchAD(StartBlock start, ModelBlock<ADLunchModel> success, FailureBlock failure) {
    request::send({.module = DataConfig::GET_MAININDEX_MODULE(), .cmd = kLunchADCmd}, start,
                  request::envelope<ADLunchModel>(), std::move(success), std::move(failure));
}

std::string MainIndexModuleData::getUserInfoForParameters() {
    return UserInfoQuery::query();
}

std::optional<std::string> MainIndexModuleData::getOurWebsiteHtmlUrlWithEnum(int64_t page) {
    const std::string base = DataConfig::GET_BASE_URL();
    if (page == kGrowTreePage) {
        const int64_t shown = DataDefault::integerForKey(kGrowTreeIsShowKey, true);
        return UserInfoQuery::appendToURL(base + "/site/growtree/index?isShowGrowTree=" + std::to_string(shown) + "&");
    }
    if (page == kOnlineCustomerServicePage) {
        auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
        auto encoded = [](const std::string& text) { return platform::text::percentEncodeUnreserved(text); };
        const std::string areaAbb = role ? encoded(role->areaAbb) : std::string();
        return base + "/mobile/h5/online_customer_service/index.html?userId=" +
               (role ? std::to_string(role->roleId) : std::string()) +
               "&schoolId=" + (role ? std::to_string(role->schoolId) : std::string()) + "&area=" + areaAbb +
               "&areaAbb=" + areaAbb + "&accountType=" + std::to_string(role ? role->roleType : 0);
    }
    return std::nullopt;
}

void MainIndexModuleData::requestExpertSpecialWithParameters(const std::shared_ptr<const JXQPullProTopicParams>& params,
                                                             const std::optional<std::string>& subjectId,
                                                             StartBlock start, ListBlock<JXQProTopicModel> success,
                                                             FailureBlock failure) {
    if (!subjectId) {
        if (start) start();
        if (failure) failure("", 101);
        return;
    }
    nlohmann::json fields = request::fieldsOf(params.get());
    if (!fields.contains("dt")) fields["dt"] = 0;
    fields["subjectId"] = *subjectId;
    request::send(
        {.module = DataConfig::GET_JXQ_MODULE(), .cmd = kExpertSpecialCmd, .before = std::move(fields)}, start,
        [](const nlohmann::json& reply) -> std::optional<std::vector<std::shared_ptr<JXQProTopicModel>>> {
            std::vector<std::shared_ptr<JXQProTopicModel>> topics;
            auto bean = reply.find("dogPanelListItemBean");
            if (bean != reply.end()) {
                if (auto topic = modelFromDictionary<JXQProTopicModel>(*bean)) topics.push_back(std::move(topic));
            }
            return topics;
        },
        std::move(success), std::move(failure));
}

}  // namespace quv
