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

namespace {

// The back end's pages that carry the identity query: number and path.
struct IdentityPage {
    int64_t page;
    const char* path;
};
constexpr IdentityPage kIdentityPages[] = {
    {.page = 2, .path = "/site/vote/publish?"},
    {.page = 3, .path = "/site/meal/index?"},
    {.page = 4, .path = "/site/courseschedule/index?"},
    {.page = 5, .path = "/site/vote/voteorlog?"},
    {.page = 6, .path = "/mobile3/pull/web/science.do?action=jump&"},
    {.page = 7, .path = "/mobile3/pull/web/ebill.do?action=index&"},
};

std::string encodedPageValue(const std::string& text) {
    return platform::text::percentEncodeUnreserved(text);
}

}  // namespace

std::optional<std::string> MainIndexModuleData::getOurWebsiteHtmlUrlWithEnum(int64_t page) {
    const std::string base = DataConfig::GET_BASE_URL();
    if (page == kGrowTreePage) {
        const int64_t shown = DataDefault::integerForKey(kGrowTreeIsShowKey, true);
        return UserInfoQuery::appendToURL(base + "/site/growtree/index?isShowGrowTree=" + std::to_string(shown) + "&");
    }
    for (const auto& identityPage : kIdentityPages) {
        if (identityPage.page == page) return UserInfoQuery::appendToURL(base + identityPage.path);
    }
    auto global = QuvGlobal::sharedQuvGlobal();
    auto role = global->currentRole();
    // The role's values; empty texts with nobody signed in.
    const std::string roleId = role ? std::to_string(role->roleId) : std::string();
    const std::string roleType = role ? std::to_string(role->roleType) : std::string();
    const std::string areaAbb = role ? encodedPageValue(role->areaAbb) : std::string();
    if (page == kExamScorePage) {
        return DataConfig::examScoreServerURL() +
               "/examscore.do?action=index&type=" + (global->isTeacher() ? "1" : "3") + "&objectid=" + roleId +
               "&abb=" + areaAbb;
    }
    if (page == kOnlineCustomerServicePage) {
        return base + "/mobile/h5/online_customer_service/index.html?userId=" + roleId +
               "&schoolId=" + (role ? std::to_string(role->schoolId) : std::string()) + "&area=" + areaAbb +
               "&areaAbb=" + areaAbb + "&accountType=" + (role ? roleType : std::string("0"));
    }
    const std::string partner = DataConfig::getQojNetHostUrl();
    if (page == kPartnerCircleListPage) return partner + "circle/myCircleListQuvPro.do";
    if (page == kPartnerMoreCirclesPage) {
        const std::string grades =
            global->getIsFreeUser() ? std::string("0") : encodedPageValue(role ? role->gradebank.value_or("") : "");
        return partner + "webviewH5/km/circle/more-circle.html?cityCode=" + areaAbb + "&grades=" + grades +
               "&roleScope=" + roleType + "&quvId=" + roleId;
    }
    if (page == kPartnerInformationPage) return partner + "infomation/quv/index.html";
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
