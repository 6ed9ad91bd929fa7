/*
 * Ties the learning-app models to the JSON keys they are read from and written under, and adds the
 * rules of CPModel that a plain key mapping cannot express. The field table fills a CPModel first,
 * then its didFillFromDictionary settles the URL scheme from one of three spellings. An archive
 * stores the dictionary made by storedDictionary and is read back through the same mapping, so
 * what is written has to satisfy the required keys again. Whether an app opens at once, and
 * whether its try button is enabled, depends on payStatus together with the current edition's
 * CPAppRules.
 */
#include "study/CPModels.h"

#include <nlohmann/json.hpp>

#include "data/ModelFields.h"
#include "platform/ui/Application.h"
#include "utilities/NSStringCategory.h"

namespace quv {

const EditionTable<CPAppRules>& CPAppRules::table() {
    // Built once, on the first call, and shared afterwards. The base is a CPAppRules with both
    // flags false, and each entry sets only the flags that differ. The last entry leaves
    // titleOpensWhenPaidOrTrial false, so isOpenTitle is false there whatever the payStatus.
    static const EditionTable<CPAppRules> rules = EditionTable<CPAppRules>::derived(
        {}, {{edition::kWendaro,
              [](CPAppRules& r) {
                  r.opensOnlyWhenInstalled = true;
                  r.titleOpensWhenPaidOrTrial = true;
              }},
             {edition::kWendaroProvince,
              [](CPAppRules& r) {
                  r.opensOnlyWhenInstalled = true;
                  r.titleOpensWhenPaidOrTrial = true;
              }},
             {edition::kSorvik, [](CPAppRules& r) { r.opensOnlyWhenInstalled = true; }}});
    return rules;
}

QUV_MODEL_FIELDS(CPModel) {
    // Sets the default for the whole table; a field marked required() below is the exception to
    // it.
    m.allOptional();
    m.field("cpId", &CPModel::cpId).json("id");
    m.field("appId", &CPModel::appId);
    m.field("name", &CPModel::name);
    m.field("orderNum", &CPModel::orderNum);
    m.field("original", &CPModel::original);
    m.field("thumb", &CPModel::thumb);
    m.field("type", &CPModel::type).required();
    // The key keeps the server's spelling. didFillFromDictionary looks up the same literal, so the
    // two must change together.
    m.field("urlScheme", &CPModel::urlScheme).json("pakagename");
    m.field("status", &CPModel::status).required();
    m.field("desc", &CPModel::desc);
    m.field("version", &CPModel::version);
    m.field("introImages", &CPModel::introImages);
    m.field("url", &CPModel::url);
    m.field("experienceType", &CPModel::experienceType).required();
    m.yuanPrice("price", &CPModel::price).required();
    m.field("ages", &CPModel::ages);
    m.field("users", &CPModel::users).required();
    m.field("pageViewsCount", &CPModel::pageViewsCount).required();
    m.field("payStatus", &CPModel::payStatus).json("isPay").required();
    m.field("serviceTel", &CPModel::serviceTel);
    m.field("screenshots", &CPModel::screenshots);
    m.field("provider", &CPModel::provider);
    m.field("direction", &CPModel::direction);
    m.field("cxperienceUrl", &CPModel::cxperienceUrl);
    m.field("isExperience", &CPModel::isExperience).required();
    m.field("dt", &CPModel::dt);
    m.field("feedback", &CPModel::feedback);
    m.field("canSelected", &CPModel::canSelected);
    m.field("isSelected", &CPModel::isSelected);
}

void CPModel::setUrlScheme(const std::string& text) {
    if (NSStringCategory::isNullOrEmpty(text) || NSStringCategory::contains(text, "://")) {
        urlScheme = text;
    } else {
        urlScheme = text + "://";
    }
}

bool CPModel::didFillFromDictionary(const nlohmann::json& dict, std::string* error) {
    if (!BaseModel::didFillFromDictionary(dict, error)) return false;
    auto mapped = dict.find("pakagename");
    // A null value counts as absent, which gives the older spellings their turn. Any other value
    // ends the search here, even a blank one.
    if (mapped != dict.end() && !mapped->is_null()) {
        // The mapping has already put the raw text into urlScheme; this passes the member to its
        // own setter, which copes with the argument and the target being one string.
        setUrlScheme(urlScheme);
        return true;
    }
    // The two older spellings, stored as they are.
    for (const char* key : {"packagename", "packageName"}) {
        // The first spelling that holds a string wins; a value of another kind is passed over.
        auto older = dict.find(key);
        if (older != dict.end() && older->is_string()) {
            urlScheme = older->get<std::string>();
            break;
        }
    }
    return true;
}

bool CPModel::isCanOpenThirdPartApp() const {
    if (payStatus != 1) return false;
    if (CPAppRules::current().opensOnlyWhenInstalled) return platform::ui::Application::shared()->canOpenURL(urlScheme);
    return true;
}

// Wider than isCanOpenThirdPartApp: with payStatus 3 the button can be enabled while a tap on the
// app still leads to its detail.
bool CPModel::isOpenTitle() const {
    return CPAppRules::current().titleOpensWhenPaidOrTrial && (payStatus == 3 || payStatus == 1);
}

nlohmann::json CPModel::storedDictionary() const {
    nlohmann::json dict = toDictionary();
    // "price" is required: an unknown one is kept as a text that is no
    // number, which reads back as unknown again (never as 0).
    if (!price) dict["price"] = "";
    return dict;
}

void CPModel::encodeWithCoder(platform::Encoder& coder) const {
    coder.encodeValue(storedDictionary(), kArchiveKey);
}

void CPModel::initWithCoder(const platform::Decoder& coder) {
    nlohmann::json stored = coder.decodeValue(kArchiveKey);
    // Anything but an object under the key leaves the fields as they were.
    if (stored.is_object()) fillFromDictionary(stored);
}

QUV_MODEL_FIELDS(CPCategoryModel) {
    m.field("categoryId", &CPCategoryModel::categoryId).json("id");
    m.field("category", &CPCategoryModel::category);
    m.field("isSelected", &CPCategoryModel::isSelected).ignored();
}

std::shared_ptr<CPCategoryModel> CPCategoryModel::make(int64_t categoryId, std::string category, bool isSelected) {
    auto entry = std::make_shared<CPCategoryModel>();
    entry->categoryId = categoryId;
    entry->category = std::move(category);
    entry->isSelected = isSelected;
    return entry;
}

QUV_MODEL_FIELDS(CPRecommandType) {
    // Without allOptional() a field is required unless marked optional(), the reverse of CPModel's
    // table.
    m.field("typeId", &CPRecommandType::typeId).json("id");
    m.field("name", &CPRecommandType::name).optional();
    m.field("background", &CPRecommandType::background).optional();
}

QUV_MODEL_FIELDS(CPShortcutModel) {
    m.allOptional();
    m.field("cpId", &CPShortcutModel::cpId).json("id").required();
    m.field("appId", &CPShortcutModel::appId);
    m.field("name", &CPShortcutModel::name);
    m.field("orderNum", &CPShortcutModel::orderNum);
    m.field("original", &CPShortcutModel::original);
    m.field("thumb", &CPShortcutModel::thumb);
}

QUV_MODEL_FIELDS(CPAppGrantModel) {
    m.field("token", &CPAppGrantModel::token);
    m.field("query", &CPAppGrantModel::query);
    m.field("empty", &CPAppGrantModel::empty);
}

QUV_MODEL_FIELDS(CPDeviceInfoModel) {
    m.field("deviceNumber", &CPDeviceInfoModel::deviceNumber).optional();
    m.field("imei", &CPDeviceInfoModel::imei).optional();
    m.field("serviceNumber", &CPDeviceInfoModel::serviceNumber).optional();
    m.field("isBinding", &CPDeviceInfoModel::isBinding).optional();
}

// The member names are the request's keys: requestCPList merges this dictionary into its
// parameters unchanged.
QUV_MODEL_FIELDS(CPListParams) {
    m.field("gradeId", &CPListParams::gradeId);
    m.field("subjectId", &CPListParams::subjectId);
    m.field("categoryId", &CPListParams::categoryId);
}

QUV_MODEL_FIELDS(CPBindDeviceParams) {
    m.field("cpId", &CPBindDeviceParams::cpId);
    m.field("deviceNumber", &CPBindDeviceParams::deviceNumber).optional();
    m.field("imei", &CPBindDeviceParams::imei).optional();
    m.field("type", &CPBindDeviceParams::type);
}

QUV_MODEL_FIELDS(CPBusinessModel) {
    m.allOptional();
    m.field("bId", &CPBusinessModel::bId).json("id").required();
    m.field("desc", &CPBusinessModel::desc);
    m.field("name", &CPBusinessModel::name);
    m.field("openCount", &CPBusinessModel::openCount);
    // Optional here, so a package without a price is still read, whereas CPModel needs the key.
    m.yuanPrice("price", &CPBusinessModel::price);
    m.field("thumb", &CPBusinessModel::thumb);
    m.field("introUrl", &CPBusinessModel::introUrl);
}

}  // namespace quv
