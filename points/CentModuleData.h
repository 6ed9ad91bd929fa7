#pragma once
// The data class of the points module ("cents" on the server): one shared
// instance, made on first use, sends the module's commands for the current
// role and hands each reply on as one value; the task requirements of the
// role are kept in its database (CentTaskRequirementTable.h) and the
// per-day task counters in the global user defaults.
//
// Every request follows one order. Where the command has the login gate
// (monthly points, phone binding) and BaseModuleData::shouldRequest says
// no, the failure block hears "请先登录再操作此功能" with 100 on the calling
// thread and nothing else happens. Otherwise the start block runs on the
// calling thread, the command goes out with the common parameters and its
// own keys, and exactly one of the success and failure blocks runs on the
// main thread: the road's text and code, or "数据加载失败" with 5 for a reply
// that does not read. A dropped or cancelled request runs neither (the
// phone binding then runs its `ended` block). Absent blocks are not called.
// Nothing here throws.
//
// Editions: in "QuvLunvar" a phone binding also records the number on the
// role it was sent for, and the income details read leniently; in
// "QuvSorvik" the gold-bean months come newest first with the year text on
// the first month of each year; in "QuvKesmar" a daily sign-in report that
// the day's counter counts as done is not sent at all.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "data/BaseModel.h"
#include "data/BaseModuleData.h"

namespace quv {

class BindPhoneResultModel;
class CentDetailsModel;
class CentDetailsParams;
class CentGoldBeanModel;
class CentModel;
class CentOfMeModel;
class CentTaskModel;
class CentTaskRequirementModel;
class PointsDetailModel;
class PointsRulesModel;
class RootModel;
class TlPointListModel;

// A completed points task: 301 the daily sign-in, 901 a successful share.
class CentDailyTaskParams : public BaseModel {
public:
    static constexpr uint64_t kSignInTaskId = 301;
    static constexpr uint64_t kShareTaskId = 901;
    int64_t classId = 0;
    uint64_t taskId = 0;
    QUV_MODEL(CentDailyTaskParams, BaseModel)
};

// The income and outcome: PointsDetailModel in "QuvLunvar", CentDetailsModel elsewhere.
using CentIncomeDetails = std::variant<std::shared_ptr<CentDetailsModel>, std::shared_ptr<PointsDetailModel>>;

class CentModuleData : public BaseModuleData {
public:
    static constexpr int64_t kAttanCentInfoCmd = 100111;
    static constexpr int64_t kBindPhoneCmd = 100112;
    static constexpr int64_t kGoldBeanCentCmd = 100113;
    static constexpr int64_t kMyCentCmd = 100114;
    static constexpr int64_t kSignInNGetCentCmd = 100115;
    static constexpr int64_t kDailyCentTaskCmd = 100116;
    static constexpr int64_t kOneShotCentTaskCmd = 100117;
    static constexpr int64_t kIncomeDetailsCmd = 100118;
    static constexpr int64_t kCentTaskRequirementCmd = 100119;
    static constexpr int64_t kMarketListCmd = 100120;
    static constexpr int64_t kPointsRulesCmd = 1001114;
    // The server's state for a number that is not one of the operator's.
    static constexpr int64_t kNotOperatorNumberCode = -1;

    static std::shared_ptr<CentModuleData> sharedCentModuleData();

    // Monthly points by source (gated).
    void requestAttanCentInfo(StartBlock start, ModelBlock<CentModel> success, FailureBlock failure);
    // The rules, from "items"; never fails to read.
    void requestPointsRulesWithStart(StartBlock start, ListBlock<PointsRulesModel> success, FailureBlock failure);
    // Binds the number ("phone", as given) to the role (gated); `ended` is
    // the request's end without an answer (data/ModuleRequest.h).
    void requestBindPhone(const std::string& phone, StartBlock start, ModelBlock<BindPhoneResultModel> success,
                          WholeFailureBlock failure, EndedBlock ended = nullptr);
    void requestGoldBeanCent(StartBlock start, ModelBlock<CentGoldBeanModel> success, FailureBlock failure);
    void requestMyCent(StartBlock start, ModelBlock<CentOfMeModel> success, FailureBlock failure);
    // A completed task: the task's "taskId" and "classId", then the common
    // parameters (the role's "classId" wins). Success gets the envelope.
    void requestSignInNGetCent(const std::shared_ptr<const CentDailyTaskParams>& params, StartBlock start,
                               ModelBlock<RootModel> success, FailureBlock failure);
    void requestDailyCentTask(StartBlock start, ModelBlock<CentTaskModel> success, FailureBlock failure);
    void requestOneShotCentTask(StartBlock start, ModelBlock<CentTaskModel> success, FailureBlock failure);
    // The parameters' keys go after the common parameters and win a clash.
    void requestCentInComeNOutComeDetails(const std::shared_ptr<const CentDetailsParams>& params, StartBlock start,
                                          ResultBlock<CentIncomeDetails> success, FailureBlock failure);
    void requestMarketList(StartBlock start, ModelBlock<TlPointListModel> success, FailureBlock failure);

    // ---- Task requirements and day counters ------------------------------------------------
    // The requirements of the role: every element of "items" that reads
    // replaces what the table held (a reply without "items" empties it);
    // success gets the list stored. Never fails to read; a failure leaves
    // the table as it was, and a reply after a change of role stores nothing.
    void requestCentTaskRequirement(StartBlock start, ListBlock<CentTaskRequirementModel> success,
                                    FailureBlock failure);
    std::vector<std::shared_ptr<CentTaskRequirementModel>> localCentTaskRequirementList();
    std::shared_ptr<CentTaskRequirementModel> centTaskRequirementByTaskType(uint64_t taskType);

    // The day counter's key of a task: "keyForCentTaskType_<type>" with the
    // scope's suffix. A class text (not blank) scopes it to the role and the
    // class; else the role flag to the role; else the account flag to the
    // signed-in account; otherwise (or without a current role where one is
    // needed) no suffix.
    static std::string keyForModuleOfPointsWithTaskType(uint64_t taskType, bool isRelationAccount, bool isRelationRole,
                                                        const std::optional<std::string>& relationClass);
    // Whether the counter of today is past the stored requirement's times.
    // Without a stored requirement: NO, after asking for the requirements.
    static bool boolForFinishTodayToDoWithTaskType(uint64_t taskType, bool isRelationAccount, bool isRelationRole,
                                                   const std::optional<std::string>& relationClass);
    // Adds completions to today's counter (a counter of another day starts again).
    static void addTimesForTodayToDoWithTaskType(uint64_t taskType, int64_t times, bool isRelationAccount,
                                                 bool isRelationRole, const std::optional<std::string>& relationClass);
};

}  // namespace quv
