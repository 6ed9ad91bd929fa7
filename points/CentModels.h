#pragma once
// The reply models of the points module ("cents") and the parameters of its
// requests. A model whose base is RootModel reads the whole reply with its
// envelope ("cmd", "state" and "dt" required unless the model says
// otherwise); the others read the members they name. A required field that
// is missing (or does not convert) fails the whole reply, and so does a
// list whose element fails. Dates read as the data core's date text or as
// milliseconds since 1970.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/BaseModel.h"
#include "data/PagingParams.h"
#include "data/RootModel.h"
#include "helpers/SSObjectBase.h"
#include "platform/foundation/Date.h"
#include "utilities/Fen.h"

namespace quv {

// ---- Monthly points (100111) ---------------------------------------------------------

// One month's points by source; `month` is "yyyyMM" as a number.
class CentItemModel : public BaseModel {
public:
    int64_t cent = 0;
    int64_t sms = 0;
    int64_t order = 0;
    int64_t client = 0;
    int64_t month = 0;
    QUV_MODEL(CentItemModel, BaseModel)
};

// The exchangeable total, the months and the addresses of the rules,
// exchange and exchange-records pages.
class CentModel : public BaseModel {
public:
    std::optional<std::string> ruleurl;
    std::optional<std::string> mallUrl;
    std::optional<std::string> recordUrl;
    int64_t total = 0;
    std::vector<std::shared_ptr<CentItemModel>> items;
    QUV_MODEL(CentModel, BaseModel)
};

// ---- My points (100114) and tasks (100116, 100117) ------------------------------------

class CentOfMeModel : public RootModel {
public:
    std::optional<std::string> centLevel;
    int64_t cents = 0;
    bool isSignIn = false;
    int64_t serialSignInCount = 0;
    QUV_MODEL(CentOfMeModel, RootModel)
};

class CentTaskItemModel : public BaseModel {
public:
    std::optional<std::string> taskName;
    std::optional<std::string> textPerTask;
    std::optional<std::string> taskUrl;
    int64_t centCountPerTask = 0;
    int64_t currentTimesPerTask = 0;
    int64_t totalTimesPerTask = 0;
    bool isCompletedTask = false;
    QUV_MODEL(CentTaskItemModel, BaseModel)
};

// Every field optional, the envelope's too.
class CentTaskModel : public RootModel {
public:
    std::vector<std::shared_ptr<CentTaskItemModel>> items;
    int64_t todayCentCount = 0;
    QUV_MODEL(CentTaskModel, RootModel)
};

// ---- Income and outcome (100118) ------------------------------------------------------

// The page of entries asked for, written after the common parameters: a
// class given here replaces the role's own "classId".
class CentDetailsParams : public PagerParams {
public:
    std::optional<int64_t> classId;
    QUV_MODEL(CentDetailsParams, PagerParams)
};

class CentDetailsItemModel : public BaseModel {
public:
    std::optional<std::string> centCountItem;
    std::optional<platform::Date> dt;
    std::optional<std::string> itemName;
    std::optional<std::string> operatorName;  // "operator"
    QUV_MODEL(CentDetailsItemModel, BaseModel)
};

class CentDetailsModel : public RootModel {
public:
    int64_t centBalance = 0;
    bool isOnlyOneParentRole = false;
    std::vector<std::shared_ptr<CentDetailsItemModel>> items;
    QUV_MODEL(CentDetailsModel, RootModel)
};

// The income and outcome of the "QuvLunvar" edition, read leniently: a
// missing key or a value that does not fit leaves the field empty.
class PointsDetailItemModel : public JZBaseModle {
public:
    std::optional<std::string> centCountItem;
    std::optional<std::string> itemName;
    std::optional<int64_t> dt;
    QUV_JZ_MODEL(PointsDetailItemModel, JZBaseModle)
};

class PointsDetailModel : public JZBaseModle {
public:
    std::optional<int64_t> centBalance;
    std::optional<int64_t> cmd;
    std::optional<int64_t> dt;
    std::optional<int64_t> state;
    std::vector<std::shared_ptr<PointsDetailItemModel>> items;
    QUV_JZ_MODEL(PointsDetailModel, JZBaseModle)
};

// ---- Rules (1001114) --------------------------------------------------------------------

// One rule, read leniently.
class PointsRulesModel : public JZBaseModle {
public:
    std::optional<std::string> taskName;
    std::optional<std::string> textPerTask;
    std::optional<int64_t> totalTimesPerTask;
    std::optional<int64_t> centCountPerTask;
    std::optional<int64_t> taskType;
    QUV_JZ_MODEL(PointsRulesModel, JZBaseModle)
};

// ---- Gold beans (100113) ----------------------------------------------------------------

class CentGoldBeanAwardModel : public BaseModel {
public:
    int64_t count = 0;
    std::optional<std::string> title;
    QUV_MODEL(CentGoldBeanAwardModel, BaseModel)
};

// One month of awards.
class CentGoldBeanItemModel : public BaseModel {
public:
    std::optional<std::string> centDesc;
    std::optional<platform::Date> dt;
    std::vector<std::shared_ptr<CentGoldBeanAwardModel>> items;
    // Kept by the client, never read from a reply: whether a screen shows
    // the month expanded, and the year text of the first month of a year
    // ("QuvSorvik").
    bool isSelected = false;
    std::optional<std::string> particularYearString;
    QUV_MODEL(CentGoldBeanItemModel, BaseModel)
};

class CentGoldBeanModel : public RootModel {
public:
    std::optional<std::string> mallUrl;
    std::optional<std::string> recommendAward;
    std::optional<std::string> recordUrl;
    std::optional<std::string> ruleUrl;
    int64_t recommendCent = 0;
    int64_t total = 0;
    std::vector<std::shared_ptr<CentGoldBeanItemModel>> items;
    QUV_MODEL(CentGoldBeanModel, RootModel)
};

// ---- Phone binding (100112) -------------------------------------------------------------

class BindPhoneResultModel : public RootModel {
public:
    std::optional<std::string> recordUrl;
    QUV_MODEL(BindPhoneResultModel, RootModel)
};

// ---- Task requirements (100119) ---------------------------------------------------------

// How often a day a task counts; stored in the table "centTaskRequirement"
// under the reply's keys ("id" for the task type).
class CentTaskRequirementModel : public BaseModel {
public:
    uint64_t taskId = 0;  // "id"
    std::optional<std::string> name;
    std::optional<platform::Date> taskDate;
    int64_t times = 0;
    QUV_MODEL(CentTaskRequirementModel, BaseModel)
};

// ---- The market (100120, 1001120) and the points summary (1001116) --------------------------

// One goods record of the market; every field text as the server writes
// it but the two prices: the price in points, counted ("120" or "120分";
// none where the reply gives no count), and the cash price, read from yuan.
// Nothing is exchanged at a price in points that is not known.
class TlItemModel : public BaseModel {
public:
    std::optional<std::string> goodsImg;
    std::optional<std::string> goodsId;
    std::optional<std::string> goodsTitle;
    std::optional<std::string> goodsBrief;
    std::optional<int64_t> goodsScore;
    std::optional<Fen> goodsprice;
    std::optional<std::string> html;
    QUV_MODEL(TlItemModel, BaseModel)
};

// The market list: the user's available points, the relative address of
// the exchange records and the goods.
class TlPointListModel : public BaseModel {
public:
    std::optional<std::string> avaliableScore;
    std::optional<std::string> exchangeRecordUrl;
    std::vector<std::shared_ptr<TlItemModel>> items;
    std::optional<std::string> msg;
    QUV_MODEL(TlPointListModel, BaseModel)
};

// The points summary of the points centre; every field required text.
class TlPointsHomeModel : public BaseModel {
public:
    std::string avaliableScore;
    std::string currentLevel;
    // The progress to the next level as a decimal fraction.
    std::string updatePercent;
    // The relative address of the points-detail page.
    std::string centDetailUrl;
    // Not "0" (as a number): signed in today.
    std::string signStatus;
    QUV_MODEL(TlPointsHomeModel, BaseModel)
};

// The leading signed integer of a text ("120分" gives 120), 0 when it has
// none; a value beyond 32 bits is clamped.
int32_t leadingInteger(const std::optional<std::string>& text);
// The same in 64 bits (clamped beyond them).
int64_t leadingLong(const std::optional<std::string>& text);
// The leading decimal number of a text ("0.5" gives 0.5), 0 when it has none.
double leadingNumber(const std::optional<std::string>& text);

}  // namespace quv
