/*
 * Ties the JSON keys of the points replies and parameters to model members, and turns loosely
 * written number texts into numbers. Each QUV_MODEL_FIELDS body names a model's keys; a field is
 * required unless it is marked optional() or the body calls allOptional(). CentModuleData reads
 * replies through these tables, so a change here decides which replies are accepted at all. The
 * three leading… functions stand apart from the tables: they read the number at the start of a
 * text and fall back to 0.
 */
#include "points/CentModels.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "data/ModelFields.h"

namespace quv {

// All five are required, so a month lacking just "sms" fails the CentModel that contains it, even
// though the list itself may be left out there.
QUV_MODEL_FIELDS(CentItemModel) {
    m.field("cent", &CentItemModel::cent);
    m.field("sms", &CentItemModel::sms);
    m.field("order", &CentItemModel::order);
    m.field("client", &CentItemModel::client);
    m.field("month", &CentItemModel::month);
}

// Only "total" must be present. The rules key is spelt "ruleurl" here but "ruleUrl" in
// CentGoldBeanModel, so a line copied from one to the other names a different key.
QUV_MODEL_FIELDS(CentModel) {
    m.field("ruleurl", &CentModel::ruleurl).optional();
    m.field("mallUrl", &CentModel::mallUrl).optional();
    m.field("recordUrl", &CentModel::recordUrl).optional();
    m.field("total", &CentModel::total);
    m.field("items", &CentModel::items).optional();
}

// The model's own fields may be missing while the envelope stays required. The numbers and the
// flag are not optionals, so a missing "isSignIn" cannot be told from false.
QUV_MODEL_FIELDS(CentOfMeModel) {
    m.field("centLevel", &CentOfMeModel::centLevel).optional();
    m.field("cents", &CentOfMeModel::cents).optional();
    m.field("isSignIn", &CentOfMeModel::isSignIn).optional();
    m.field("serialSignInCount", &CentOfMeModel::serialSignInCount).optional();
}

// The texts may be missing, but the counts and the completed flag may not.
QUV_MODEL_FIELDS(CentTaskItemModel) {
    m.field("taskName", &CentTaskItemModel::taskName).optional();
    m.field("textPerTask", &CentTaskItemModel::textPerTask).optional();
    m.field("taskUrl", &CentTaskItemModel::taskUrl).optional();
    m.field("centCountPerTask", &CentTaskItemModel::centCountPerTask);
    m.field("currentTimesPerTask", &CentTaskItemModel::currentTimesPerTask);
    m.field("totalTimesPerTask", &CentTaskItemModel::totalTimesPerTask);
    m.field("isCompletedTask", &CentTaskItemModel::isCompletedTask);
}

// allOptional covers this model alone. The task items keep their own required fields, so one item
// without "isCompletedTask" still fails the reply.
QUV_MODEL_FIELDS(CentTaskModel) {
    m.allOptional();
    m.field("items", &CentTaskModel::items);
    m.field("todayCentCount", &CentTaskModel::todayCentCount);
}

// Used for writing: requestCentInComeNOutComeDetails turns these parameters into request fields.
QUV_MODEL_FIELDS(CentDetailsParams) {
    m.field("classId", &CentDetailsParams::classId).optional();
}

QUV_MODEL_FIELDS(CentDetailsItemModel) {
    m.allOptional();
    m.field("centCountItem", &CentDetailsItemModel::centCountItem);
    m.field("dt", &CentDetailsItemModel::dt);
    m.field("itemName", &CentDetailsItemModel::itemName);
    // "operator" is a C++ keyword and cannot name a member, so the key is given separately.
    m.field("operatorName", &CentDetailsItemModel::operatorName).json("operator");
}

// The strict reading of the income reply: these three and the envelope must all be there.
// PointsDetailModel is the lenient reading of the same command.
QUV_MODEL_FIELDS(CentDetailsModel) {
    m.field("centBalance", &CentDetailsModel::centBalance);
    m.field("isOnlyOneParentRole", &CentDetailsModel::isOnlyOneParentRole);
    m.field("items", &CentDetailsModel::items);
}

QUV_MODEL_FIELDS(PointsDetailItemModel) {
    m.allOptional();
    m.field("centCountItem", &PointsDetailItemModel::centCountItem);
    m.field("itemName", &PointsDetailItemModel::itemName);
    // Kept as the raw number, where CentDetailsItemModel converts its "dt" to a Date.
    m.field("dt", &PointsDetailItemModel::dt);
}

// The envelope's "cmd", "dt" and "state" are listed by hand because the base is JZBaseModle and
// not RootModel.
QUV_MODEL_FIELDS(PointsDetailModel) {
    m.allOptional();
    m.field("centBalance", &PointsDetailModel::centBalance);
    m.field("cmd", &PointsDetailModel::cmd);
    m.field("dt", &PointsDetailModel::dt);
    m.field("state", &PointsDetailModel::state);
    m.field("items", &PointsDetailModel::items);
}

QUV_MODEL_FIELDS(PointsRulesModel) {
    m.allOptional();
    m.field("taskName", &PointsRulesModel::taskName);
    m.field("textPerTask", &PointsRulesModel::textPerTask);
    m.field("totalTimesPerTask", &PointsRulesModel::totalTimesPerTask);
    m.field("centCountPerTask", &PointsRulesModel::centCountPerTask);
    m.field("taskType", &PointsRulesModel::taskType);
}

QUV_MODEL_FIELDS(CentGoldBeanAwardModel) {
    m.allOptional();
    m.field("count", &CentGoldBeanAwardModel::count);
    m.field("title", &CentGoldBeanAwardModel::title);
}

// "dt" may be missing, which is why orderGoldBeanMonths has to place undated months.
QUV_MODEL_FIELDS(CentGoldBeanItemModel) {
    m.allOptional();
    m.field("centDesc", &CentGoldBeanItemModel::centDesc);
    m.field("dt", &CentGoldBeanItemModel::dt);
    m.field("items", &CentGoldBeanItemModel::items);
}

QUV_MODEL_FIELDS(CentGoldBeanModel) {
    m.field("mallUrl", &CentGoldBeanModel::mallUrl).optional();
    m.field("recommendAward", &CentGoldBeanModel::recommendAward).optional();
    m.field("recordUrl", &CentGoldBeanModel::recordUrl).optional();
    m.field("ruleUrl", &CentGoldBeanModel::ruleUrl).optional();
    m.field("recommendCent", &CentGoldBeanModel::recommendCent).optional();
    m.field("total", &CentGoldBeanModel::total).optional();
    m.field("items", &CentGoldBeanModel::items).optional();
}

// A binding that succeeds without an address still counts as a success; the binding screen then
// works with an empty optional.
QUV_MODEL_FIELDS(BindPhoneResultModel) {
    m.field("recordUrl", &BindPhoneResultModel::recordUrl).optional();
}

QUV_MODEL_FIELDS(CentTaskRequirementModel) {
    m.allOptional();
    m.field("taskId", &CentTaskRequirementModel::taskId).json("id");
    m.field("name", &CentTaskRequirementModel::name);
    m.field("taskDate", &CentTaskRequirementModel::taskDate);
    m.field("times", &CentTaskRequirementModel::times);
}

QUV_MODEL_FIELDS(TlItemModel) {
    m.allOptional();
    m.field("goodsImg", &TlItemModel::goodsImg);
    m.field("goodsId", &TlItemModel::goodsId);
    m.field("goodsTitle", &TlItemModel::goodsTitle);
    m.field("goodsBrief", &TlItemModel::goodsBrief);
    m.countField("goodsScore", &TlItemModel::goodsScore);
    m.yuanPrice("goodsprice", &TlItemModel::goodsprice);
    m.field("html", &TlItemModel::html);
}

QUV_MODEL_FIELDS(TlPointListModel) {
    m.allOptional();
    // The key is matched as spelt. Respelling it would leave this field empty without an error,
    // while in TlPointsHomeModel, where it is required, the whole reply would fail.
    m.field("avaliableScore", &TlPointListModel::avaliableScore);
    m.field("exchangeRecordUrl", &TlPointListModel::exchangeRecordUrl);
    m.field("items", &TlPointListModel::items);
    m.field("msg", &TlPointListModel::msg);
}

QUV_MODEL_FIELDS(TlPointsHomeModel) {
    m.field("avaliableScore", &TlPointsHomeModel::avaliableScore);
    m.field("currentLevel", &TlPointsHomeModel::currentLevel);
    m.field("updatePercent", &TlPointsHomeModel::updatePercent);
    m.field("centDetailUrl", &TlPointsHomeModel::centDetailUrl);
    m.field("signStatus", &TlPointsHomeModel::signStatus);
}

// Skips white space, takes at most one sign, then gathers digits until the first other character.
// " -12分" gives -12; "--5" and "- 5" give 0, because no digit follows the first sign. The size is
// built unsigned and the sign applied last.
int64_t leadingLong(const std::optional<std::string>& text) {
    if (!text) return 0;
    size_t i = 0;
    while (i < text->size() && std::isspace(static_cast<unsigned char>((*text)[i]))) ++i;
    bool negative = false;
    // The index moves past the sign only when there is one; the comparison still sees the sign
    // character itself.
    if (i < text->size() && ((*text)[i] == '-' || (*text)[i] == '+')) negative = (*text)[i++] == '-';
    uint64_t value = 0;
    // 2^63, one more than the largest int64_t, because the smallest value has exactly this size.
    constexpr uint64_t kLimit = uint64_t{std::numeric_limits<int64_t>::max()} + 1;
    // The cast matters for texts such as "120分": UTF-8 bytes can be negative as char, which
    // isdigit does not accept.
    for (; i < text->size() && std::isdigit(static_cast<unsigned char>((*text)[i])); ++i) {
        // The test comes before the multiplication, so the product cannot wrap. Once the value has
        // reached kLimit it stays there, however many digits follow.
        value = value > (kLimit - 9) / 10 ? kLimit : value * 10 + static_cast<uint64_t>((*text)[i] - '0');
        value = std::min(value, kLimit);
    }
    // 2^63 does not fit a positive int64_t and so cannot be cast and negated; the minimum is
    // returned directly.
    if (negative) return value >= kLimit ? std::numeric_limits<int64_t>::min() : -static_cast<int64_t>(value);
    // A capped positive value is one too large for the result type, so it is brought down to the
    // maximum.
    return static_cast<int64_t>(std::min<uint64_t>(value, std::numeric_limits<int64_t>::max()));
}

// Clamping the 64-bit value keeps the sign: "3000000000" gives 2147483647, where a bare cast would
// wrap to -1294967296.
int32_t leadingInteger(const std::optional<std::string>& text) {
    return static_cast<int32_t>(std::clamp<int64_t>(leadingLong(text), std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

double leadingNumber(const std::optional<std::string>& text) {
    if (!text) return 0;
    const char* begin = text->c_str();
    char* end = nullptr;
    const double value = std::strtod(begin, &end);
    // strtod leaves end at begin when it converts nothing. It also accepts "inf" and "nan", and
    // overflows to infinity on "1e999"; these become 0 too, so callers get a finite number. An
    // exponent counts: "1e2" gives 100.
    return end == begin || !std::isfinite(value) ? 0 : value;
}

}  // namespace quv
