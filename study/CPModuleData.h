#pragma once
// The data class of the content-provider module, so far the learning-app
// authorisations the shell uses (the app's token, command 10084, and the
// address of its web page, command 10082), the app detail by the provider's
// app id (command 10083), the white names of the apps whose pages the
// browser leaves alone (command 100914), and the app list (10081), the
// recommended app types (100910) and the apps of one type (10099) that the
// desk's choice of functions and the list of one type read.
#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/BaseModel.h"
#include "data/BaseModuleData.h"

namespace quv {

class ADModel;
class BusinessMsnParams;
class NameValueModel;
class TzNameValueModel;

// A learning app. The server names the id "id" and the URL scheme (kept
// with its "://") "pakagename". Archived as its dictionary under "json",
// the desk's choice of it ("isSelected", "canSelected") included.
class CPModel : public BaseModel {
public:
    static constexpr const char* kArchiveKey = "json";

    int64_t cpId = 0;
    std::string appId;
    std::string name;
    // 4 and 5: native apps opened through their URL scheme; 3: an app whose
    // address is handed to the system; others: web pages.
    uint32_t type = 0;
    std::string urlScheme;
    std::string url;
    // The icon's address.
    std::string thumb;
    // 1: paid.
    int64_t payStatus = 0;
    // Chosen for the desk, and shown with a choice badge.
    bool isSelected = false;
    bool canSelected = false;

    void encodeWithCoder(platform::Encoder& coder) const override;
    void initWithCoder(const platform::Decoder& coder) override;

    QUV_MODEL(CPModel, BaseModel)
};

// The filters of the app list; 0 for all.
class CPListParams : public BaseModel {
public:
    int64_t gradeId = 0;
    int64_t subjectId = 0;
    int64_t categoryId = 0;
    QUV_MODEL(CPListParams, BaseModel)
};

// A type of recommended apps ("id" is `typeId`, required).
class CPRecommandType : public BaseModel {
public:
    int64_t typeId = 0;
    std::optional<std::string> name;
    // The address of the type's background picture.
    std::optional<std::string> background;
    QUV_MODEL(CPRecommandType, BaseModel)
};

// The app list as one result: the apps ("CPModule_CPList_key") and the
// advertisements made of the listed ones ("CPModule_AdvList_key").
struct CPListResult {
    static constexpr const char* kCPListKey = "CPModule_CPList_key";
    static constexpr const char* kAdvListKey = "CPModule_AdvList_key";
    std::vector<std::shared_ptr<CPModel>> cpList;
    std::vector<std::shared_ptr<ADModel>> advList;
};

class CPModuleData : public BaseModuleData {
public:
    static constexpr int64_t kCPListCmd = 10081;
    static constexpr int64_t kRecommandedCmd = 10099;
    static constexpr int64_t kRecommandTypeCmd = 100910;

    // 10081: "dt" 0 and, with filters, "gradeId", "subjectId" and
    // "categoryId" (zeros included), then the common parameters; no gate.
    // The apps of "items" whose status is neither 1 nor 3, and one
    // advertisement for each app of "advertisements" whose status is not 1
    // (its id, thumb, url and name as the advertisement's id, picture,
    // address and title). Nothing is stored; `localSuccess` is never called.
    static void requestCPList(const std::shared_ptr<const CPListParams>& params, StartBlock start,
                              ResultBlock<CPListResult> localSuccess, ResultBlock<CPListResult> success,
                              FailureBlock failure);
    // 100910: the common parameters only; the types of "items".
    static void requestCPRecommandType(StartBlock start, ListBlock<CPRecommandType> success, FailureBlock failure);
    // 10099: "type" then the common parameters; the apps of "items".
    static void requestCPRecommanded(int64_t type, StartBlock start, ListBlock<CPModel> success, FailureBlock failure);

    static constexpr int64_t kAppAuthCmd = 10084;
    static constexpr int64_t kHtml5AuthCmd = 10082;
    static constexpr int64_t kAppDetailCmd = 10083;
    static constexpr int64_t kWhiteNamesCmd = 100914;
    static constexpr const char* kEmptyAddressText = "体验地址为空";

    // Command 10084 with "id" and "appId" (empty texts for missing ones);
    // success gets the reply without its envelope keys.
    static void requestCPAppAuth(const std::string& cpId, const std::string& appId, StartBlock start,
                                 ResultBlock<nlohmann::json> success, FailureBlock failure);
    // Command 10082 with "id" and "appId"; success gets the reply's "url",
    // an empty one fails with "体验地址为空" and 0.
    static void requestCPHtml5Auth(int64_t cpId, const std::string& appId, StartBlock start,
                                   ResultBlock<std::string> success, FailureBlock failure);
    // Command 10083 with "id" = the provider's app id; the app's fields stand
    // at the top of the reply. Success gets the app with `cpId` 0 and the
    // asked `appId`. Refused with "请先登录再操作此功能" and 100 when requests
    // may not be sent.
    static void requestCPAppDetailByAppId(const std::string& appId, StartBlock start, ModelBlock<CPModel> success,
                                          FailureBlock failure);
    // Whether the browser may unwrap the pages of the app: false when the
    // decimal text of the id is a white name with a value, else true. The
    // white names belong to the signed-in role: they start empty for each
    // role and only that role's replies fill them.
    static bool canInjectedWithCpId(int64_t cpId);
    // Replaces the current role's white names: an object from the app id's
    // decimal text to the app's name.
    static void setCpInjectedWhiteNames(const nlohmann::json& names);
    // Command 100914 with the common parameters only. Each element of the
    // reply's "items" adds or replaces the white name of its "cpId" (0 when
    // missing) with its "cpName" ("" when missing); earlier names stay. A
    // reply that comes back after the role changed is dropped (the failure
    // block gets "数据加载失败" and 5). Success gets the white names as
    // they then stand.
    static void requestCpInjectedWhiteNamesWithSuccess(ResultBlock<nlohmann::json> success, FailureBlock failure);
    // Asks for the white names whenever a role has signed in or the role
    // changed (the login notification), and at once when a role is signed in
    // already. Once at start-up.
    static void registerWhiteNamesRefresh();
    // "token=" and the reply's token, then "&" and its other keys as a
    // percent-encoded query; "" for a reply that is not an object.
    static std::string getEncodeCpUrlSchemeParameterWithoutTokenByResponse(const nlohmann::json& response);

    // Service orders. A teacher's joint opening for a pupil's family:
    // command 10087 with exactly "familyId", "businessCode" and "open" (1 or
    // 0). Opening or cancelling for oneself: command 10091 with
    // "businessCode" and "open". Success gets the reply's "msg".
    static constexpr int64_t kBusinessOpenCmd = 10087;
    static constexpr int64_t kBusinessOpenByMyselfCmd = 10091;
    static void requestBusinessOpen(const BusinessMsnParams& params, StartBlock start, ResultBlock<std::string> success,
                                    FailureBlock failure);
    static void requestBusinessOpenOrCancelByMyself(const std::string& businessCode, bool isOpen, StartBlock start,
                                                    ResultBlock<std::string> success, FailureBlock failure);

    // The messages tab's fixed tools of the running edition for a role type
    // (1 a teacher; any other value, 0 for nobody signed in, the other
    // list), in display order: `modelId` the position in decimal, `name`
    // the icon's picture name, `val` the title.
    static std::vector<std::shared_ptr<NameValueModel>> getAllToolsWithUserType(int32_t userType);

    // The term record of a role: two name-value rows, the term's start
    // ("开学日期") and end ("期末日期") as "yyyy-MM-dd" or "", kept as a keyed
    // archive in the standard user defaults under "KSchoolSettingKey<role
    // id>" (a global key of the current role's id, so it survives sign-out
    // and role changes). nullopt when none is stored; an empty list stores
    // nothing. The save is synchronised at once. Main thread.
    static constexpr const char* kSchoolSettingKey = "KSchoolSettingKey";
    static std::optional<std::vector<std::shared_ptr<TzNameValueModel>>> getSchoolSettingModelListFromDisk();
    static void saveSchoolSettingToDisk(const std::vector<std::shared_ptr<TzNameValueModel>>& list);
};

}  // namespace quv
