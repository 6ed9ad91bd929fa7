// The page addresses, the identity query, the side-menu rows, the launch
// advertisement and the expert topics of MainIndexModuleData.
#include "desk/MainIndexModuleData.h"

#include <nlohmann/json.hpp>

#include "circles/ExpertTopicModels.h"
#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "data/DataConfig.h"
#include "data/DataDefault.h"
#include "data/Edition.h"
#include "data/ModelFields.h"
#include "data/ModuleRequest.h"
#include "desk/HomeModels.h"
#include "platform/foundation/Text.h"
#include "session/UserInfoQuery.h"
#include "utilities/NSDictionaryCategory.h"
#include "utilities/NSStringCategory.h"

namespace quv {

QUV_MODEL_FIELDS(ADLunchModel) {
    m.field("isShow", &ADLunchModel::isShow);
    m.field("isJump", &ADLunchModel::isJump);
    m.field("pictureUrl", &ADLunchModel::pictureUrl);
    m.field("jumpUrl", &ADLunchModel::jumpUrl);
}

void MainIndexModuleData::requestLunchAD(StartBlock start, ModelBlock<ADLunchModel> success, FailureBlock failure) {
    request::send({.module = DataConfig::GET_MAININDEX_MODULE(), .cmd = kLunchADCmd}, start,
                  request::envelope<ADLunchModel>(), std::move(success), std::move(failure));
}

void MainIndexModuleData::requestPopupWithStartBlock(StartBlock start, ModelBlock<PopupDataModel> success,
                                                     FailureBlock failure) {
    request::send({.module = DataConfig::GET_MAININDEX_MODULE(), .cmd = kPopupCmd}, start,
                  request::envelope<PopupDataModel>(), std::move(success), std::move(failure));
}

void MainIndexModuleData::requestPopActivityList(StartBlock start, ListBlock<PopActivityModel> success,
                                                 FailureBlock failure) {
    request::send({.module = DataConfig::GET_MAININDEX_MODULE(), .cmd = kPopActivityCmd}, start,
                  request::listOf<PopActivityModel>(), std::move(success), std::move(failure));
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

// How a missing text reads in a page address.
constexpr const char* kMissingPageText = "(null)";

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
    // The role's values; 0 and "(null)" with nobody signed in.
    const std::string roleId = std::to_string(role ? role->roleId : 0);
    const std::string roleType = std::to_string(role ? role->roleType : 0);
    const std::string areaAbb = encodedPageValue(role ? role->areaAbb : kMissingPageText);
    if (page == kExamScorePage) {
        return DataConfig::examScoreServerURL() +
               "/examscore.do?action=index&type=" + (global->isTeacher() ? "1" : "3") + "&objectid=" + roleId +
               "&abb=" + areaAbb;
    }
    if (page == kOnlineCustomerServicePage) {
        return base + "/mobile/h5/online_customer_service/index.html?userId=" + roleId +
               "&schoolId=" + std::to_string(role ? role->schoolId : 0) + "&area=" + areaAbb + "&areaAbb=" + areaAbb +
               "&accountType=" + roleType;
    }
    const std::string partner = DataConfig::getQojNetHostUrl();
    if (page == kPartnerCircleListPage) return partner + "circle/myCircleListQuvPro.do";
    if (page == kPartnerMoreCirclesPage) {
        const std::string grades =
            global->getIsFreeUser() ? std::string("0") : encodedPageValue(role ? role->gradebank.value_or("") : "");
        return partner +
               "webviewH5/km/circle/more-circle.html?cityCode=" + encodedPageValue(role ? role->areaAbb : "") +
               "&grades=" + grades + "&roleScope=" + roleType + "&quvId=" + roleId;
    }
    if (page == kPartnerInformationPage) return partner + "infomation/quv/index.html";
    return std::nullopt;
}

std::string MainIndexModuleData::getVoteDetailUrlWithVoteId(const std::string& voteId) {
    return getOurWebsiteHtmlUrlWithEnum(kVoteLogPage).value_or("") + "&voteid=" + encodedPageValue(voteId);
}

std::string MainIndexModuleData::configUrlWithType(int64_t type, const ConfigUrlBlock& block) {
    const int64_t builtInPage = type == 1 ? kPartnerInformationPage : type == 2 ? kPartnerCircleListPage : 0;
    if (builtInPage == 0) {
        if (block) block("", false, false);
        return "";
    }
    std::string configured;
    bool storedChange = false;
    auto stored = DataDefault::objectForKey(kConfigUrlKey, false);
    if (stored && stored->is_array()) {
        for (const auto& item : *stored) {
            if (!item.is_object() || NSDictionaryCategory::getLongLongValueWithKey(item, "type") != type) continue;
            configured = NSDictionaryCategory::getNSStringValueWithKey(item, "url");
            storedChange = NSDictionaryCategory::getBoolValueWithKey(item, "isChange");
            break;
        }
    }
    const std::string builtIn = getOurWebsiteHtmlUrlWithEnum(builtInPage).value_or("");
    const bool blank = NSStringCategory::isEmpty(configured);
    const std::string chosen = blank ? builtIn : configured;
    const bool isDefault = chosen == builtIn;
    const bool isChanged = storedChange || blank;
    if (block) block(chosen, isChanged, isDefault);
    return chosen;
}

void MainIndexModuleData::requestConfigUrlWithSuccess(ResultBlock<nlohmann::json> success, FailureBlock failure) {
    request::send(
        {.module = DataConfig::GET_MAININDEX_MODULE(), .cmd = kConfigUrlCmd}, nullptr,
        [](const nlohmann::json& reply) -> std::optional<nlohmann::json> {
            auto items = reply.find("items");
            if (items == reply.end() || !items->is_array() || items->empty()) return nlohmann::json::array();
            auto stored = DataDefault::objectForKey(kConfigUrlKey, false);
            nlohmann::json configured = nlohmann::json::array();
            for (const auto& item : *items) {
                nlohmann::json copy = item;
                if (stored && stored->is_array() && copy.is_object()) {
                    const int64_t type = NSDictionaryCategory::getLongLongValueWithKey(item, "type");
                    for (const auto& before : *stored) {
                        if (!before.is_object() ||
                            NSDictionaryCategory::getLongLongValueWithKey(before, "type") != type) {
                            continue;
                        }
                        copy["isChange"] = NSDictionaryCategory::getNSStringValueWithKey(item, "url") !=
                                           NSDictionaryCategory::getNSStringValueWithKey(before, "url");
                    }
                }
                configured.push_back(std::move(copy));
            }
            DataDefault::setObject(configured, kConfigUrlKey, false);
            return configured;
        },
        std::move(success), std::move(failure));
}

// ---- Side menu ----

namespace {

using MenuRows = std::vector<LeftMenuRow>;

const LeftMenuRow kChangeRoleRow{.title = "切换角色", .image = "center_changeRole"};
const LeftMenuRow kSettingRow{.title = "设置", .image = "center_setting"};
const LeftMenuRow kShareRow{.title = "分享给好友", .image = "share_icon"};
const LeftMenuRow kOnlineServiceRow{.title = "在线客服--", .image = "center_experience"};
const LeftMenuRow kMyOrdersRow{.title = "我的订购", .image = "setting_appadd"};

MenuRows menuJoined(MenuRows head, const MenuRows& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

// The rows of this edition and of "QuvPomra".
MenuRows tarselMenu(const QuvGlobal& global) {
    MenuRows rows = {kChangeRoleRow,
                     {.title = "积分中心", .image = "center_memberCenter"},
                     {.title = "在线客服", .image = "customerService"},
                     kSettingRow};
    if (global.isHeaderTeacher()) rows.insert(rows.begin(), {.title = "业务审核", .image = "center_apps"});
    return rows;
}

MenuRows kesmarMenu(const QuvGlobal& global) {
    const LeftMenuRow scan{.title = global.isTeacher() ? "扫一扫登录网站" : "扫一扫", .image = "left_menu_scan"};
    const LeftMenuRow points{.title = "会员中心", .image = "center_Points"};
    if (global.isTeacher()) {
        return {{.title = "业务协办", .image = "center_apps"},
                kOnlineServiceRow,
                kShareRow,
                kChangeRoleRow,
                points,
                scan,
                {.title = "教师问卷", .image = "questionnaires"},
                kSettingRow};
    }
    MenuRows rows = {{.title = "业务开通", .image = "center_apps"}, kOnlineServiceRow, kShareRow, kChangeRoleRow};
    if (!global.isStudent()) rows.push_back(points);
    rows.push_back(scan);
    rows.push_back(kSettingRow);
    return rows;
}

MenuRows lunvarMenu(const QuvGlobal& global) {
    MenuRows rows = {kChangeRoleRow,
                     {.title = "积分中心", .image = "center_apps"},
                     {.title = "话费充值", .image = "recharge"},
                     {.title = "客服咨询", .image = "center_apps"},
                     kShareRow,
                     kSettingRow};
    if (global.isParent()) rows.insert(rows.begin() + 2, {.title = "业务办理", .image = "center_apps"});
    return rows;
}

MenuRows sorvikMenu(const QuvGlobal& global) {
    const LeftMenuRow service{.title = "客户服务", .image = "customerService"};
    const LeftMenuRow beans{.title = "我的金豆", .image = "left_menu_point"};
    const LeftMenuRow share{.title = "分享给好友", .image = "left_menu_share"};
    if (global.isTeacher()) {
        return {{.title = "班圈管理", .image = "center_apps"}, service, beans, share, kChangeRoleRow, kSettingRow};
    }
    return {{.title = "业务开通", .image = "left_menu_opencp"},
            {.title = "已订购", .image = "left_menu_cp_order"},
            service,
            beans,
            share,
            kChangeRoleRow,
            {.title = "扫一扫", .image = "left_menu_scan"},
            kSettingRow};
}

MenuRows wendaroMenu(const QuvGlobal& global, bool province) {
    const MenuRows common = {kOnlineServiceRow, kShareRow, kChangeRoleRow, kSettingRow};
    if (global.isTeacher()) {
        if (province && global.isHeaderTeacherOrSchoolManager()) {
            return menuJoined({{.title = "资料审核", .image = "center_audit"}}, common);
        }
        return common;
    }
    if (global.getIsLogin()) return menuJoined({kMyOrdersRow}, common);
    return common;
}

}  // namespace

std::vector<LeftMenuRow> MainIndexModuleData::getLeftMenuDataList() {
    const QuvGlobal& global = *QuvGlobal::sharedQuvGlobal();
    const std::string name = edition::current();
    if (name == edition::kKesmar) return kesmarMenu(global);
    if (name == edition::kOrvin) {
        return {kOnlineServiceRow, {.title = "我的收藏", .image = "center_collect"}, kChangeRoleRow, kSettingRow};
    }
    if (name == edition::kLunvar) return lunvarMenu(global);
    if (name == edition::kSorvik) return sorvikMenu(global);
    if (name == edition::kTarsel || name == edition::kPomra) return tarselMenu(global);
    if (name == edition::kWendaro) return wendaroMenu(global, false);
    if (name == edition::kWendaroProvince) return wendaroMenu(global, true);
    return {kChangeRoleRow, kSettingRow};
}

// ---- Expert topics ----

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
