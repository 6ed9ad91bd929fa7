#pragma once
// The home data class (class operations only, no state of its own): the
// requests of the module "main" and the expert topics of the circle module,
// the local reads of the home tables, the stored function lists of each
// role with this edition's desk pool, the side-menu rows, and the back
// end's page addresses with the user's identity query.
//
// Requests. A method with the login gate (shouldRequest; always open in
// this edition) answers a refusal at once on the caller's thread with
// "请先登录再操作此功能" and 100, and nothing else happens. Otherwise the
// start block runs on the caller's thread, the request's own keys and the
// common parameters are sent (the order of each is stated; a later key
// replaces an earlier one), and exactly one of the success and failure
// blocks runs on the main thread. Paging requests send "pullType",
// "pageSize" (10073: "size") and "dt" in milliseconds, 0 without a date.
// List requests never fail on their contents: elements that do not read as
// models are left out and a reply without "items" is an empty list. What a
// reply stores lands before the success block, and only in the role the
// request was sent for; nothing stored is removed by a failure or an empty
// reply. A reply that is not understood ends in "数据加载失败" with 5. Absent
// blocks are not called. Nothing here throws.
//
// Stored function lists. Each is the keyed archive of an array (its
// elements in order, each with its class name) in the standard user
// defaults under a global key ending in a role id, so the lists belong to
// the role id and survive sign-out and role changes; every save is
// synchronised at once and a nil list writes nothing; a missing or
// unreadable list reads as empty. Main thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "data/BaseModel.h"
#include "data/BaseModuleData.h"
#include "platform/foundation/Date.h"

namespace quv {

// The launch advertisement: the whole reply; all four keys are required.
// The launch screen shows it only when both flags are set.
class ADLunchModel : public BaseModel {
public:
    bool isShow = false;
    bool isJump = false;
    // The picture, and the page a tap on it opens.
    std::string pictureUrl;
    std::string jumpUrl;
    QUV_MODEL(ADLunchModel, BaseModel)
};

class ADModel;
class ActivityBannerModel;
class ActivityModel;
class AddClassCricleParams;
class BusinessStudentListModel;
class CPModel;
class CampusGiftModel;
class CampusNewsCmtModel;
class CampusNewsModel;
class DCollectionModel;
class EducationAidModel;
class GrowAssistDynamicModel;
class IssueActivityParams;
class JXQProTopicModel;
class JXQPullProTopicParams;
class PopActivityModel;
class PopupDataModel;
class PullParams;
class QuestionnaireModel;
class QuestionnaireRewardModel;
class RoleModel;
class RootModel;
class ServiceForFunctionModel;
class ServiceQnAListModel;
class ShareInfoModel;
class ShareInfoParams;
class TzCollectionCellModel;

// The server's default term (100715): the integer values of the reply's
// "start" and "end" (milliseconds since 1970), as the category's integer
// conversion reads them (a text's leading digits; 0 for a missing, null or
// unreadable one).
struct DefaultTermDates {
    int64_t startMillis = 0;
    int64_t endMillis = 0;
};

// One row of the personal centre's side menu: its text (also the key of
// its action) and the theme picture of its icon.
struct LeftMenuRow {
    std::string title;
    std::string image;
    friend bool operator==(const LeftMenuRow&, const LeftMenuRow&) = default;
};

class MainIndexModuleData : public BaseModuleData {
public:
    // ---- Commands ------------------------------------------------------------------------
    static constexpr int64_t kADCmd = 10071;
    static constexpr int64_t kEducationAidCmd = 10073;
    static constexpr int64_t kSchoolIntroCmd = 10074;
    static constexpr int64_t kActivityBannersCmd = 10075;
    static constexpr int64_t kActivitiesCmd = 10076;
    static constexpr int64_t kIssueActivityCmd = 10077;
    static constexpr int64_t kCampusNewsCmd = 10078;
    static constexpr int64_t kSubmitNewsCommentCmd = 10079;
    static constexpr int64_t kNewsCommentsCmd = 100710;
    static constexpr int64_t kCampusGiftsCmd = 100711;
    static constexpr int64_t kQuestionnairesCmd = 100712;
    static constexpr int64_t kQuestionnaireRewardsCmd = 100713;
    static constexpr int64_t kPhoneFeeUrlCmd = 100714;
    static constexpr int64_t kDefaultWeekCmd = 100715;
    static constexpr int64_t kSystemMsgCmd = 100717;
    static constexpr int64_t kStudyPeriodCmd = 100718;
    static constexpr int64_t kGrowAssistCmd = 100719;
    static constexpr int64_t kShareInfoCmd = 100720;
    static constexpr int64_t kConfigUrlCmd = 100721;
    static constexpr int64_t kServiceQnACmd = 100722;
    static constexpr int64_t kServiceQuestionCmd = 100723;
    static constexpr int64_t kInviteParentCmd = 100724;
    static constexpr int64_t kClassCircleStudentsCmd = 100725;
    static constexpr int64_t kSwitchStatusCmd = 100726;
    static constexpr int64_t kPopActivityCmd = 100716;
    static constexpr int64_t kPopupCmd = command::kHomePopupList;
    static constexpr int64_t kLunchADCmd = 100728;
    static constexpr int64_t kExpertSpecialCmd = 100419;

    // The upload type of a contribution's pictures, and the text of a failed upload.
    static constexpr uint64_t kIssueActivityUploadType = 5;
    static constexpr const char* kUploadImageFailText = "上存图片失败";
    // Posted after each check for new questionnaires, with a bool.
    static constexpr const char* kNewQuestionnairesNotification = "cn.nerbo.quv.newQuestionnaires";
    // The user default of the configured partner pages (global).
    static constexpr const char* kConfigUrlKey = "com.nerbo.quv.configUrlKey";
    // The key-value rows of closed banners: "prompt<banner id>".
    static constexpr const char* kPromptKeyPrefix = "prompt";
    static constexpr const char* kPromptRemark = "推广活动";

    // ---- Banners (module "main") ------------------------------------------------------------

    // 10071: "dt" 0 and "type" = the place, then the common parameters; no
    // gate. Elements of "status" 2 are left out, any other object becomes an
    // advertisement. Nothing is stored; `localSuccess` is accepted and never
    // called.
    static void requestAD(uint64_t place, StartBlock start, ListBlock<ADModel> localSuccess, ListBlock<ADModel> success,
                          FailureBlock failure);
    // 10075: the common parameters only; no gate. A reply with banners
    // replaces the table "activityBanner" whole. `unused` is accepted and
    // never called.
    static void requestActivityBanners(StartBlock unused, ListBlock<ActivityBannerModel> success, FailureBlock failure);
    static std::vector<std::shared_ptr<ActivityBannerModel>> localActivityBanners();
    // Marks the banner closed for the current role (key-value row
    // "prompt<id>" = "1", remark "推广活动"), and asks whether it was.
    static void closeAdvWithKey(int64_t bannerId);
    static bool getPromptWithKey(int64_t bannerId);

    // ---- Campus activities ---------------------------------------------------------------------

    // 10076: the paging keys, then the common parameters; no gate.
    // Activities of isPublish 2 are left out; each comes with the newest
    // message and unread count of its conversation. Nothing is stored.
    static void requestActivities(const std::shared_ptr<const PullParams>& params, StartBlock start,
                                  ListBlock<ActivityModel> success, FailureBlock failure);
    // 10077, gated: uploads the pictures one at a time on a global queue
    // (type 5), then sends "content", "activityId", "targetId" and "images"
    // (the uploaded addresses, [] without pictures) before the common
    // parameters. A failed upload ends it with "上存图片失败" and 0 and
    // nothing is sent. Success receives true.
    static void requestIssueActivity(const std::shared_ptr<const IssueActivityParams>& params, StartBlock start,
                                     ResultBlock<bool> success, FailureBlock failure);
    // The stored published activities with their messages filled; and those
    // changed before a date (all without one), latest first, at most `size`
    // (all for 0), not filled.
    static std::vector<std::shared_ptr<ActivityModel>> localActivitys();
    static std::vector<std::shared_ptr<ActivityModel>> localActivitysFromDate(const std::optional<platform::Date>& date,
                                                                              int64_t size);
    // Fills the newest message and the unread count of each activity's
    // conversation: send type 7, any sub type, chat id the activity id in
    // decimal.
    static void fillActivityInfo(const std::vector<std::shared_ptr<ActivityModel>>& activities);
    static void fillActivityInfo(const std::shared_ptr<ActivityModel>& activity);

    // ---- Campus news and comments -----------------------------------------------------------

    // 10078: the paging keys, then the common parameters; no gate. A fresh
    // first page (pull type 1, no date, at least one item) replaces
    // "campusNews" whole.
    static void requestCampusNews(const std::shared_ptr<const PullParams>& params, StartBlock start,
                                  ListBlock<CampusNewsModel> success, FailureBlock failure);
    // The stored news, newest first.
    static std::vector<std::shared_ptr<CampusNewsModel>> localCampusNews();
    // 100710, gated: the paging keys, the common parameters, then "id" = the
    // news id. A fresh first page is saved into "campusNewsComment" under the
    // news id (nothing is deleted).
    static void requestCampusNewsComments(const std::shared_ptr<const PullParams>& params, int64_t newsId,
                                          StartBlock start, ListBlock<CampusNewsCmtModel> success,
                                          FailureBlock failure);
    // The news item's newest stored comments, at most 10.
    static std::vector<std::shared_ptr<CampusNewsCmtModel>> localCampusNewsCommentsById(int64_t newsId);
    // 10079, gated: the common parameters, then "id" and "comment" (the
    // empty text for none). Success receives the reply's envelope.
    static void requestSubmitCampusNewsComment(const std::optional<std::string>& comment, int64_t newsId,
                                               StartBlock start, ModelBlock<RootModel> success, FailureBlock failure);

    // ---- Education aid, school introduction, campus gifts -------------------------------------

    // 10073: "pullType", "size", "dt", then the common parameters; no gate.
    static void requestEducationAid(const std::shared_ptr<const PullParams>& params, StartBlock start,
                                    ListBlock<EducationAidModel> success, FailureBlock failure);
    // 10074, gated: the start block, then `localSuccess` with the text
    // stored for the current role's school ("schollIntro_<school id>";
    // nullopt when none), then the common parameters. The reply's "content"
    // (the empty text when it has none) is stored there and handed on.
    static void requestSchoolIntro(StartBlock start, ResultBlock<std::optional<std::string>> localSuccess,
                                   ResultBlock<std::string> success, FailureBlock failure);
    // 100711, gated: the common parameters, then the paging keys.
    static void requestCampusGifts(const std::shared_ptr<const PullParams>& params, StartBlock start,
                                   ListBlock<CampusGiftModel> success, FailureBlock failure);

    // ---- Questionnaires ------------------------------------------------------------------------

    // 100712 and 100713, gated: the common parameters, then the paging keys.
    static void requestQuestionnaires(const std::shared_ptr<const PullParams>& params, StartBlock start,
                                      ListBlock<QuestionnaireModel> success, FailureBlock failure);
    static void requestQuestionnaireRewards(const std::shared_ptr<const PullParams>& params, StartBlock start,
                                            ListBlock<QuestionnaireRewardModel> success, FailureBlock failure);
    // Asks for the newest page of `size` questionnaires; on success posts
    // "cn.nerbo.quv.newQuestionnaires" with whether one of status 1 is among
    // them and then calls the block with the same; on a failure only calls
    // the block with false.
    static void requestHasNewQuestionnaires(int64_t size, ResultBlock<bool> block);

    // ---- Services, sharing and invitations (no gate) -------------------------------------------

    // 100714: the top-up page. An address known already (kept for the
    // process, whatever role) answers at once on the caller's thread and
    // nothing is sent; otherwise the reply's "url" is kept and handed on (a
    // missing or blank one fails and keeps the old).
    static void requestPhoneFeeUrlWithSuccess(ResultBlock<std::string> success, FailureBlock failure);
    // 100715: the common parameters, then "type". Success receives the
    // reply's two dates.
    static void requsetDefaultWeekStartByType(uint64_t type, StartBlock start, ResultBlock<DefaultTermDates> success,
                                              FailureBlock failure);
    // 100717: success receives the reply's "content" as it came; a missing
    // or null one fails.
    static void requestSystemMsg(StartBlock start, ResultBlock<nlohmann::json> success, FailureBlock failure);
    // 100718: the common parameters, then "start" and "end" in milliseconds
    // (0 without a date). Success receives the envelope.
    static void requestSetStudyPeriodByBeginDt(const std::optional<platform::Date>& begin,
                                               const std::optional<platform::Date>& end, StartBlock start,
                                               ModelBlock<RootModel> success, FailureBlock failure);
    // 100719: the whole reply as the model (every key optional).
    static void requestGrowAssistDynamic(StartBlock start, ModelBlock<GrowAssistDynamicModel> success,
                                         FailureBlock failure);
    // 100720: the common parameters, then the invitation's "inviteUserId"
    // and "inviteUserType" when one is given.
    static void requestShareInfo(const std::shared_ptr<const ShareInfoParams>& params, StartBlock start,
                                 ModelBlock<ShareInfoModel> success, FailureBlock failure);
    // 100722: the common parameters, then the paging parameter's dictionary
    // ("pullType", "size", "dt") and "dt" again (0 without a parameter).
    static void requestServiceQnAList(const std::shared_ptr<const PullParams>& params, StartBlock start,
                                      ModelBlock<ServiceQnAListModel> success, FailureBlock failure);
    // 100723: the common parameters, then "question" (left out when nullopt).
    static void requestServiceQuestion(const std::optional<std::string>& question, StartBlock start,
                                       ModelBlock<RootModel> success, FailureBlock failure);
    // 100724: the common parameters, then the invitation's keys, whose
    // "classId" replaces the role's.
    static void invateParentToClassCricle(const std::shared_ptr<const AddClassCricleParams>& params, StartBlock start,
                                          ModelBlock<RootModel> success, FailureBlock failure);
    // 100725: the common parameters, then "classId" = the given text
    // (replacing the role's; left out when nullopt). Success receives one
    // entry per element of the reply's "items", in order: the student, or
    // nullptr for an element that does not read as one (the list keeps its
    // rows); "items" that are not a list give none. A reply without
    // "items", or with null, fails.
    static void requestStudentsListForClassCircleStatusWithClassId(const std::optional<std::string>& classId,
                                                                   StartBlock start,
                                                                   ListBlock<BusinessStudentListModel> success,
                                                                   FailureBlock failure);
    // 100726: the whole reply as the model.
    static void requestSwitchStatus(StartBlock start, ModelBlock<ServiceForFunctionModel> success,
                                    FailureBlock failure);

    // What the client shows when it starts; each sends the common parameters
    // only, has no gate, runs its start block (when given) at once and
    // stores nothing.
    // 100727, the start-up pop-ups: the whole reply as the model (a reply
    // without its keys is an empty model).
    static void requestPopupWithStartBlock(StartBlock start, ModelBlock<PopupDataModel> success, FailureBlock failure);
    // 100728, the launch advertisement: the whole reply as the model; a reply
    // without all four keys (or with one of another kind) fails with
    // "数据加载失败" and 5.
    static void requestLunchAD(StartBlock start, ModelBlock<ADLunchModel> success, FailureBlock failure);
    // 100716, the pop-up activities: the elements of "items" with an "id"
    // (an empty list without "items").
    static void requestPopActivityList(StartBlock start, ListBlock<PopActivityModel> success, FailureBlock failure);
    // Command 100419 to the circle module: the paging fields, "dt" and
    // "subjectId", then the common parameters. Success gets the reply's
    // "dogPanelListItemBean" as a list of one topic, or an empty list when
    // it does not read. Without a subject id the failure block gets no text
    // and 101 and nothing is sent.
    static void requestExpertSpecialWithParameters(const std::shared_ptr<const JXQPullProTopicParams>& params,
                                                   const std::optional<std::string>& subjectId, StartBlock start,
                                                   ListBlock<JXQProTopicModel> success, FailureBlock failure);

    // ---- Page addresses ----------------------------------------------------------------------

    // The role-private flag of the growth tree: 0 before the role's first visit.
    static constexpr const char* kGrowTreeIsShowKey = "KGrowTreeIsShowKey";
    // Page numbers of getOurWebsiteHtmlUrlWithEnum.
    static constexpr int64_t kGrowTreePage = 1;
    static constexpr int64_t kVotePublishPage = 2;
    static constexpr int64_t kMealPage = 3;
    static constexpr int64_t kTimetablePage = 4;
    static constexpr int64_t kVoteLogPage = 5;
    static constexpr int64_t kSciencePage = 6;
    static constexpr int64_t kBillPage = 7;
    static constexpr int64_t kExamScorePage = 8;
    static constexpr int64_t kOnlineCustomerServicePage = 9;
    static constexpr int64_t kPartnerCircleListPage = 97;
    static constexpr int64_t kPartnerMoreCirclesPage = 98;
    static constexpr int64_t kPartnerInformationPage = 99;

    // The identity query of the current role, every value percent-encoded
    // (UserInfoQuery::query). Join it to an address only through
    // UserInfoQuery::appendToURL, which knows where it may go.
    static std::string getUserInfoForParameters();
    // A page of the back end or of the partner site by number, built for
    // the current role; nullopt for a number without a page. Every role value
    // is percent-encoded, and the identity query is joined only through
    // UserInfoQuery (trusted origins only). With nobody signed in the
    // numbers read 0 and the texts "(null)".
    //  1 growth tree: base URL + "/site/growtree/index?isShowGrowTree=<the
    //    role's flag>&" + identity query;
    //  2 to 7 (vote publishing, meals, timetable, votes and their log,
    //    science pages, bill): base URL + the page's path + identity query;
    //  8 exam scores: the exam-score server + "/examscore.do?action=index&
    //    type=<1 for a teacher, else 3>&objectid=<role id>&abb=<area>";
    //  9 online customer service: the role's ids, area (as "area" and
    //    "areaAbb") and type on the base URL;
    //  97, 98, 99 on the partner site: the circle list, more circles (city,
    //    grades ("0" for a free user), role type and id) and the
    //    information page.
    static std::optional<std::string> getOurWebsiteHtmlUrlWithEnum(int64_t page);
    // Page 5 with "&voteid=" and the id (percent-encoded) appended.
    static std::string getVoteDetailUrlWithVoteId(const std::string& voteId);
    // The partner page of type 1 (information, built-in page 99) or 2
    // (circle list, page 97): the address the server configured (100721),
    // unless it is blank, else the built-in one. The block (called before
    // the return) gets the address, whether the configured address changed
    // (also when there is none) and whether the built-in page is used. Any
    // other type: "" and both flags false.
    using ConfigUrlBlock = std::function<void(const std::string& url, bool isChanged, bool isDefault)>;
    static std::string configUrlWithType(int64_t type, const ConfigUrlBlock& block);
    // 100721: the common parameters only. A reply with items replaces the
    // stored configuration; each item keeps its keys and, when an item of
    // its type was stored, "isChange" = whether its "url" differs. Success
    // receives the new array ([] and nothing stored without items).
    static void requestConfigUrlWithSuccess(ResultBlock<nlohmann::json> success, FailureBlock failure);

    // ---- Side menu ----------------------------------------------------------------------------

    // The rows of the personal centre's menu for the running edition and
    // the current role, built anew at each call.
    static std::vector<LeftMenuRow> getLeftMenuDataList();

    // ---- Function lists ------------------------------------------------------------------------

    // Elements of a stored list: function cells (TzCollectionCellModel),
    // desk tiles (DCollectionModel) and learning apps (CPModel).
    using FunctionList = std::vector<std::shared_ptr<Model>>;
    using FunctionCells = std::vector<std::shared_ptr<TzCollectionCellModel>>;

    // Keys (with the role id; the Wendaro keys with the tool kind first).
    static constexpr const char* kHomeFunctionKey = "kUserHomeFunctionKey";
    static constexpr const char* kMoreFunctionKey = "kUserSettingFunctionKey";
    static constexpr const char* kWdHomeFunctionKey = "kUserHomePageFunctionKey";
    static constexpr const char* kWdMoreFunctionKey = "kUserSettingTeachingToolsKey";
    static constexpr const char* kMyToolsKey = "KLoginUserMyToolskey";
    // The two tool kinds of the Wendaro editions.
    static constexpr const char* kTeachingToolsType = "teachingToolsType";
    static constexpr const char* kThirdToolsType = "theThirdToolsType";

    // The edition's built-in functions for the current role (the user type
    // is not read): cells with the position as id, the entry's icon and
    // title, the entry as data, neither selected nor marked. Empty in this
    // edition.
    static FunctionCells loadAllFunctionListWithUserType(int32_t userType);
    // Whether the grade's integer value is 0 to -7.
    static bool isKindergartenWithGradebank(const std::string& gradebank);
    // The current role's home list; the first time (an empty stored list)
    // the built-in list is split: four selected cells into the home list,
    // the rest into the more list, both stored. Nobody signed in: the
    // built-in list, nothing stored.
    static FunctionList firstLoginWithFunctionList();
    static void saveMySettingFunctionListToDisk(const std::optional<FunctionList>& list, const RoleModel& role);
    // Without "发短信" for a parent role.
    static FunctionList loadMySettingFunctionListFromDiskForRole(const RoleModel& role);
    static void saveMoreFunctionListToDisk(const std::optional<FunctionList>& list);
    // Without "发短信" for a parent, without "我的班级" for a teacher without
    // a class; marked unread in "QuvKesmar".
    static FunctionList loadMoreFunctionListFromDisk();
    // Removes the home and more lists of every role of the signed-in user.
    static void removeAllCustomFunctionData();
    // How many entries the two Wendaro home lists hold together: 5 on the
    // screens of 640x1136, 750x1334, 1125x2001 or 1242x2208 pixels, else 4.
    static size_t wdHomeTarget();
    // The Wendaro home tools; the first time the built-in list is split
    // (wdHomeTarget() home cells).
    static FunctionList getFirstLoginFunctionListForWd();
    static void saveWdHomeFunctionListToDisk(const std::optional<FunctionList>& list, const RoleModel& role,
                                             const std::string& functionType);
    // Without "发短信" for a parent; for other roles that cell reads "发通知".
    static FunctionList loadWdHomeFunctionListFromDiskForRole(const RoleModel& role, const std::string& functionType);
    static void saveWdMoreFunctionListToDisk(const std::optional<FunctionList>& list, const std::string& functionType);
    static FunctionList loadWdMoreFunctionListFromDiskWithFunctionType(const std::string& functionType);
    static void saveMytoolsToDisk(const std::optional<FunctionList>& list);
    static FunctionList getMytoolsFromDisk();
    // The Wendaro home's tools of the current role: the stored choice, or
    // the role's full list (CPModuleData::getAllTools) while none is stored;
    // each a new cell whose icon is the path of its icon key's picture file
    // ("" when there is none). Elements of other kinds are left out.
    static FunctionCells getMyHomeTools();
    // The same, built on a global queue and handed to the block on the main queue.
    static void loadMyHomeTools(std::function<void(FunctionCells)> done);
    // The icon key of a tool's icon path: the file name without its
    // extension and scale ("…/send_sms@2x.png" gives "send_sms").
    static std::string toolIconKey(const std::string& iconPath);

    // ---- This edition's desk ---------------------------------------------------------------

    static constexpr const char* kMoreTileTitle = "更多";
    // Posted (no object) after the choice of the desk's functions was stored.
    static constexpr const char* kMoreFunctionChangeNotification = "KNotifyMoreFunctionChange";

    // The desk's tiles: the role's fixed tiles, the selected tiles and
    // learning apps of the pool, then "更多". Writes nothing.
    static FunctionList tl_loadCurrentRoleDeskFunctionList();
    // The pool; the role's three default tiles (none selected) are stored
    // first when it is empty.
    static FunctionList tl_loadMoreFunctionList();
    // The pool as stored.
    static FunctionList tl_loadMoreFunctionListFromDisk();
    static void tl_saveMoreFunctionListToDisk(const std::optional<FunctionList>& list);
    // Replaces the pool's learning apps with these (nullopt: none), each
    // taking the selection of the pool's app of the same id; desk tiles stay.
    static void tl_saveCpModelArrayToMoreFunctionDisk(const std::optional<std::vector<std::shared_ptr<CPModel>>>& apps);
    static FunctionList tl_loadCurrentRoleDeskFunctionListFromDisk();
    static void tl_saveCurrentRoleDeskFunctionListToDisk(const std::optional<FunctionList>& list);
    // A desk tile with the title and the theme picture of the icon name;
    // "更多" gets a light grey title.
    static std::shared_ptr<DCollectionModel> createFunctionCellModel(const std::string& title,
                                                                     const std::string& iconName, bool selected);
};

}  // namespace quv
