#pragma once
// The data class of the content-provider module: the learning-app catalogue
// (the app list with its advertisements, an app's detail, categories,
// recently used, search and recommended apps), the authorisation of an app
// for opening (its token, or the address of its page), device binding, the
// white names of the apps whose pages the browser leaves alone, the
// operator's service packages, the fixed tool lists and the school's term
// record. Class methods only; it keeps no state but the white names.
//
// Every request goes to the module path of the edition ("/cp" here, "cp"
// elsewhere) with its own keys before or after the common parameters (an
// after key replaces a common one of the same name, a common one replaces a
// before key). A request that checks first is refused while requests may
// not be sent: its failure block hears "请先登录再操作此功能" and 100 on the
// calling thread, and neither its start block nor the server is reached.
// Start blocks run on the calling thread, success and failure blocks on the
// main thread; a reply the parse step does not understand fails with
// "数据加载失败" and 5.
#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/BaseModuleData.h"
#include "study/CPModels.h"
#include "study/CPStudyModels.h"

namespace quv {

class BusinessDetailGroupModel;
class NextPageParams;
class BusinessListModel;
class BusinessMsnParams;
class NameValueModel;
class RoleModel;
class PayRecordModel;
class ProjectModel;
class RootModel;
class ServiceCheck4UserModel;
class TzNameValueModel;

// The parents' service requests of command 10093: reviewed ones
// ("ServicePassedParentsKey") and those awaiting review ("ServiceUnpassedParentsKey").
struct ServiceCheckResult {
    static constexpr const char* kPassedKey = "ServicePassedParentsKey";
    static constexpr const char* kUnpassedKey = "ServiceUnpassedParentsKey";
    std::vector<std::shared_ptr<ServiceCheck4UserModel>> passed;
    std::vector<std::shared_ptr<ServiceCheck4UserModel>> unpassed;
};

class CPModuleData : public BaseModuleData {
public:
    using NoResultBlock = std::function<void()>;

    // The rows of the role database that keep the last answers of the app
    // list and of a family's services (data/StoredLists.h), removed at the
    // role's sign-out.
    static constexpr const char* kStoredCPListKey = "CPModule_StoredCPList";
    static constexpr const char* kStoredBusinessDetailKey = "CPModule_StoredBusinessDetail";

    // ---- The catalogue (CPModuleData.cpp) ---------------------------------------------------
    static constexpr int64_t kCPListCmd = 10081;
    static constexpr int64_t kAppDetailCmd = 10083;
    static constexpr int64_t kCategoryCmd = 10095;
    static constexpr int64_t kRecentCmd = 10096;
    static constexpr int64_t kSearchCmd = 10097;
    static constexpr int64_t kUpdateTimeCmd = 10098;
    static constexpr int64_t kRecommandedCmd = 10099;
    static constexpr int64_t kRecommandTypeCmd = 100910;
    static constexpr int64_t kOpenFreeCmd = 100911;
    static constexpr const char* kNoAppIdText = "请提示应用ID";

    // 10081: before "dt" 0 and, with filters, "gradeId", "subjectId" and
    // "categoryId" (zeros included). The apps of "items" whose status is
    // neither 1 nor 3, and one advertisement for each app of
    // "advertisements" whose status is not 1 (its id, thumb, url and name as
    // the advertisement's id, picture, address and title). The answer is
    // kept for the role (StoredLists); with a `localSuccess`, the answer
    // kept for the same filters is read off the main thread and handed to
    // it at once, unless the fresh answer came first.
    static void requestCPList(const std::shared_ptr<const CPListParams>& params, StartBlock start,
                              ResultBlock<CPListResult> localSuccess, ResultBlock<CPListResult> success,
                              FailureBlock failure);
    // 10083 with "id": the app's fields stand at the top of the reply; the
    // model gets the asked id whatever "id" the reply holds.
    static void requestCPAppDetail(int64_t cpId, StartBlock start, ModelBlock<CPModel> success, FailureBlock failure);
    // 10083 with "id" = the provider's app id (checks first). The model has
    // `cpId` 0 and the asked `appId`.
    static void requestCPAppDetailByAppId(const std::string& appId, StartBlock start, ModelBlock<CPModel> success,
                                          FailureBlock failure);
    // 10095 with "type" 2 for a parent, else 1: the categories of "items".
    static void requestCPCategory(StartBlock start, ListBlock<CPCategoryModel> success, FailureBlock failure);
    // 10096 with "type" (1 recently used, 2 ordered): the apps of "items".
    static void requestCPRecentByType(uint64_t type, StartBlock start, ListBlock<CPModel> success,
                                      FailureBlock failure);
    // 10097 (checks first) with "keyword" when given: the apps of "items".
    static void requestCPSearch(const std::optional<std::string>& keyword, StartBlock start, ListBlock<CPModel> success,
                                FailureBlock failure);
    // 10098 (checks first) with "id": tells the server the app was used. The
    // caller's success block is never called, its failure block only for a
    // refusal.
    static void updateMyCPTime(int64_t cpId, StartBlock start, NoResultBlock success, FailureBlock failure);
    // 10099 with "type": the apps of "items".
    static void requestCPRecommanded(int64_t type, StartBlock start, ListBlock<CPModel> success, FailureBlock failure);
    // 100910: the types of "items".
    static void requestCPRecommandType(StartBlock start, ListBlock<CPRecommandType> success, FailureBlock failure);
    // 100911 with "businessCode" = the app id after the common parameters:
    // success receives true. The start block runs first; an id of 0 then
    // fails with "请提示应用ID" and 5 and nothing is sent. `ended` runs when
    // the request ends without an answer (data/ModuleRequest.h).
    static void requestOpenFreeCPWithCpId(int64_t cpId, StartBlock startBlock, ResultBlock<bool> success,
                                          WholeFailureBlock failure, EndedBlock ended = nullptr);
    // A preset app for one edition's study screen.
    static std::shared_ptr<CPModel> SorvikCpModel();
    // The business code of an app's instructions (its "direction"), the
    // package an order of the app buys: between the first "信" and the first "到".
    static std::optional<std::string> businessCodeOf(const std::string& direction);
    // The deployment setting of the preset app's page in the application store.
    static constexpr const char* kPresetAppPageSetting = "PresetLearningAppPageURL";

    // ---- Authorisation, device binding and white names (CPModuleDataAuth.cpp) ------------
    static constexpr int64_t kHtml5AuthCmd = 10082;
    static constexpr int64_t kAppAuthCmd = 10084;
    static constexpr int64_t kBindDeviceCmd = 100912;
    static constexpr int64_t kBindedDeviceCmd = 100913;
    static constexpr int64_t kWhiteNamesCmd = 100914;
    static constexpr const char* kEmptyAddressText = "体验地址为空";

    // 10082 (checks first) with "id" and, when given, "appId"; success gets
    // the reply's "url", an empty or missing one fails with "体验地址为空" and 0.
    static void requestCPHtml5Auth(int64_t cpId, const std::optional<std::string>& appId, StartBlock start,
                                   ResultBlock<std::string> success, FailureBlock failure);
    // 10084 (checks first) with "id" and "appId" (empty texts for missing
    // ones); success gets the grant of the reply (appGrantOf).
    static void requestCPAppAuth(const std::string& cpId, const std::string& appId, StartBlock start,
                                 ModelBlock<CPAppGrantModel> success, FailureBlock failure);
    // The grant of an authorisation reply: read from the reply without its
    // envelope keys ("cmd", "msg", "state", "dt", "contentMsg"); anything but
    // an object grants nothing.
    static std::shared_ptr<CPAppGrantModel> appGrantOf(const nlohmann::json& reply);
    // 100912 with the parameters' dictionary after the common parameters: the whole reply.
    static void requestBindDevice(const CPBindDeviceParams& params, StartBlock start, ModelBlock<RootModel> success,
                                  FailureBlock failure);
    // 100913 with "cpId" after the common parameters: the whole reply.
    static void requestBindedDeviceInfoByCPId(int64_t cpId, StartBlock start, ModelBlock<CPDeviceInfoModel> success,
                                              FailureBlock failure);
    // Whether the browser may unwrap the pages of the app: false when the
    // decimal text of the id is a white name with a value, else true. The
    // white names belong to the signed-in role: they start empty for each
    // role and only that role's replies fill them.
    static bool canInjectedWithCpId(int64_t cpId);
    // Replaces the current role's white names: an object from the app id's
    // decimal text to the app's name.
    static void setCpInjectedWhiteNames(const nlohmann::json& names);
    // 100914. Each element of the reply's "items" adds or replaces the white
    // name of its "cpId" (0 when missing) with its "cpName" ("" when
    // missing); earlier names stay. A reply that comes back after the role
    // changed is dropped (the failure block gets "数据加载失败" and 5).
    // Success gets the white names as they then stand.
    static void requestCpInjectedWhiteNamesWithSuccess(ResultBlock<nlohmann::json> success, FailureBlock failure);
    // Asks for the white names whenever a role has signed in or the role
    // changed (the login notification), and at once when a role is signed in
    // already. Once at start-up.
    static void registerWhiteNamesRefresh();
    // The query an authorisation reply gives the app it is for: "token=" and
    // the token, then "&" and the other keys, every key and value encoded as
    // a query component (so "&", "=", "#", "+" or "?" in a value neither adds
    // nor changes a parameter; a blank is "%20"); "" for a reply that is not
    // an object.
    static std::string getEncodeCpUrlSchemeParameterWithoutTokenByResponse(const nlohmann::json& response);
    // Whether an app token may go to this URL scheme (with or without its
    // "://"): the scheme of another app installed on the device. Web, file,
    // telephone, SMS, mail, script, data and blank schemes, the page
    // bridge's "nbapp" and the client's own scheme are refused.
    static bool isTokenReceiver(const std::string& urlScheme);
    // The launch address "<scheme>?<query>" of a grant for the app's scheme
    // as the back end records it; nullopt when the scheme is no token
    // receiver (nothing may then be opened with the grant) or there is no grant.
    static std::optional<std::string> tokenLaunchAddress(const std::string& urlScheme,
                                                         const std::shared_ptr<CPAppGrantModel>& grant);

    // ---- Service packages (CPModuleDataBusiness.cpp) ---------------------------------------
    static constexpr int64_t kBusinessListCmd = 10085;
    static constexpr int64_t kBusinessOrderListCmd = 100861;
    static constexpr int64_t kBusinessDetailCmd = 10086;
    static constexpr int64_t kBusinessOpenCmd = 10087;
    static constexpr int64_t kAvailableBusinessCmd = 10090;
    static constexpr int64_t kBusinessOpenByMyselfCmd = 10091;
    static constexpr int64_t kVerifyOpenByMyselfCmd = 10092;
    static constexpr int64_t kServiceCheckCmd = 10093;
    static constexpr int64_t kPassServiceCmd = 10094;
    static constexpr int64_t kBusinessBySchoolCmd = 100822;
    static constexpr int64_t kSendSMS4CheckingCmd = 100823;
    static constexpr int64_t kSubmitOrderCmd = 100921;

    // 10085 (checks first): after "classId" = the params' class id and
    // "keyword" ""; the class members of "items".
    static void requestBusinessList(const BusinessMsnParams& params, StartBlock start,
                                    ListBlock<BusinessListModel> success, FailureBlock failure);
    // 100861 (checks first): after "familyId", "businessCode", "pullType",
    // "size" and "dt" 0; the payment records of "items".
    static void requestBusinessOrderList(const BusinessMsnParams& params, StartBlock start,
                                         ListBlock<PayRecordModel> success, FailureBlock failure);
    // 10086 (checks first): before "familyId"; the family's records of
    // "items" grouped (organizeBusinessGroup). The answer is kept for the
    // role (StoredLists); with a `localSuccess`, the answer kept for the
    // same family is read off the main thread and handed to it at once,
    // unless the fresh answer came first (a refusal reads nothing).
    static void requestBusinessDetail(const BusinessMsnParams& params, StartBlock start,
                                      ListBlock<ProjectModel> success, FailureBlock failure,
                                      ListBlock<ProjectModel> localSuccess = nullptr);
    // 10087 (checks first): a teacher's opening for a pupil's family, before
    // "familyId", "businessCode" and "open" (1 or 0); success gets "msg".
    // The orders' `ended` is the request's end without an answer
    // (data/ModuleRequest.h).
    static void requestBusinessOpen(const BusinessMsnParams& params, StartBlock start, ResultBlock<std::string> success,
                                    WholeFailureBlock failure, EndedBlock ended = nullptr);
    // 10090 (checks first): before "id"; the packages of "items" that hold the app.
    static void requestAvailableBusinessListWithCpId(int64_t cpId, StartBlock start,
                                                     ListBlock<BusinessDetailGroupModel> success, FailureBlock failure);
    // 10091 (checks first): opening or cancelling for oneself, before
    // "businessCode" and "open"; success gets "msg".
    static void requestBusinessOpenOrCancelByMyself(const std::string& businessCode, bool isOpen, StartBlock start,
                                                    ResultBlock<std::string> success, WholeFailureBlock failure,
                                                    EndedBlock ended = nullptr);
    // 10092 (checks first): before "businessCode", "open", "phone" ("" when
    // absent or blank) and "verifyCcode"; success gets "msg".
    static void requestVerifyOpenByMyself(const std::string& businessCode, bool isOpen,
                                          const std::optional<std::string>& phone, const std::string& verifyCode,
                                          StartBlock start, ResultBlock<std::string> success, WholeFailureBlock failure,
                                          EndedBlock ended = nullptr);
    // 10093 (checks first): the applications of "passedItems" and "noPassItems".
    static void requestServiceCheck(StartBlock start, ResultBlock<ServiceCheckResult> success,
                                    FailureBlock failureAndLocal);
    // 10094 (checks first): after "id" and "auditType" (1 approves); the whole reply.
    static void requestPassServiceByCheckId(int64_t checkId, uint64_t auditType, StartBlock start,
                                            ModelBlock<RootModel> success, WholeFailureBlock failureAndLocal,
                                            EndedBlock ended = nullptr);
    // 100822: after "schoolId" and "category"; the packages of "items".
    static void requestBusinessBySchoolId(int64_t schoolId, int64_t category, StartBlock start,
                                          ListBlock<CPBusinessModel> success, FailureBlock failure);
    // 100823: the whole reply.
    static void requestSendSMS4BusinessChecking(StartBlock start, ModelBlock<RootModel> success, FailureBlock failure);
    // 100921: the caller's entries before the common parameters; success
    // gets the payment page's address ("url"), nullopt when the reply has none.
    static void requestSubmitOrderWithParameters(const nlohmann::json& parameters, StartBlock start,
                                                 ResultBlock<std::optional<std::string>> success,
                                                 WholeFailureBlock failure, EndedBlock ended = nullptr);
    // The top-level packages ("belongTo" "0") in input order, each with the
    // members that name its code (isGroupBusiness then true); a member that
    // names no top-level package is dropped, one that names two is in both.
    static std::vector<std::shared_ptr<ProjectModel>> organizeBusinessGroup(
        const std::vector<std::shared_ptr<ProjectModel>>& packages);

    // ---- Tools and the term record (CPModuleDataTools.cpp) ----------------------------------
    // The fixed tools of the edition's home and market grids, in display
    // order: `modelId` the position in decimal, `name` the tool's key, `val`
    // the title. For a parent the row "发短信" is left out (the others keep
    // their ids).
    static std::vector<std::shared_ptr<NameValueModel>> getAllTools();
    // The messages tab's fixed tools of the running edition for a role type
    // (1 a teacher; any other value, 0 for nobody signed in, the other
    // list), in display order; nothing is left out.
    static std::vector<std::shared_ptr<NameValueModel>> getAllToolsWithUserType(int32_t userType);

    // The term record of a role: two name-value rows, the term's start
    // ("开学日期") and end ("期末日期") as "yyyy-MM-dd" or "", kept as a keyed
    // archive in the standard user defaults under "KSchoolSettingKey<role
    // id>" (a global key of the current role's id, so it survives sign-out
    // and role changes). nullopt when none is stored; an empty list stores
    // nothing. The save is synchronised at once. Main thread.
    // The school settings are the role's own: "KSchoolSettingKey<role id>",
    // forgotten at the role's sign-out.
    static constexpr const char* kSchoolSettingKey = "KSchoolSettingKey";
    static std::string schoolSettingKeyOf(const RoleModel* role);
    static std::optional<std::vector<std::shared_ptr<TzNameValueModel>>> getSchoolSettingModelListFromDisk();
    static void saveSchoolSettingToDisk(const std::vector<std::shared_ptr<TzNameValueModel>>& list);

    // ---- Study banners and learning records (CPModuleDataStudy.cpp) ---------------------------
    static constexpr int64_t kBannersCmd = 10088;
    static constexpr int64_t kScoreCmd = 10089;
    // The role-private defaults of the last banner template and of the server's record total.
    static constexpr const char* kBannerTemplateKey = "cpBannerTemplate";
    static constexpr const char* kScoreTotalKey = "cpScoreTotal";
    using ScoreFailureBlock = std::function<void(const std::string& text, int64_t code,
                                                 const std::optional<std::vector<std::shared_ptr<CPScoreModel>>>&)>;

    // 10088 with the common parameters only (no gate). The start block runs
    // first; then, when stored banners and a non-empty stored template exist,
    // `localSuccess` hears them at once on the calling thread; then the
    // request goes. Its reply empties the banner table, stores its "template"
    // (a reply without one removes the stored template), saves the banners
    // of "items" and hands them over with the template. A failure changes
    // nothing stored.
    static void requestCPBanners(StartBlock start, ResultBlock<CPBannerResult> localSuccess,
                                 ResultBlock<CPBannerResult> success, FailureBlock failure);
    // The stored total and the newest stored records, up to the page size. No server.
    static CPScoreResult localCPScoreFirstPage(int64_t size);
    // 10089 (no gate) with before "size", "dt" 0 and "pullType" 1. A reply
    // with records replaces the stored ones (one without keeps them); its
    // "total" is stored either way; success gets the stored total and the
    // newest stored page.
    static void requestCPScoreFirstPage(int64_t size, StartBlock start, ResultBlock<CPScoreResult> success,
                                        FailureBlock failure);
    // 10089 (checks first) with before the params' "dt" and "size", "pullType"
    // 2, and "dt" again as whole milliseconds since 1970. The records are
    // added to the stored ones; success gets the reply's total and the stored
    // page before `dt`. A failure hands over that stored page too (a refusal
    // none, and its start block does not run).
    static void requestCPScoreNextPage(const NextPageParams& params, StartBlock start,
                                       ResultBlock<CPScoreResult> success, ScoreFailureBlock failureAndLocal);
    // The lines grouped by day in the device's time zone, in the order given:
    // consecutive lines of one day form a group titled by the past-date text
    // of its first line ("今天 HH:mm", "昨天 HH:mm", "前天 HH:mm", "MM-dd HH:mm",
    // "yyyy-MM-dd"); nothing for no lines.
    static std::optional<std::vector<StudyRecordGroup>> studyListGroupBy(const std::vector<StudyRecordRow>& rows);
};

}  // namespace quv
