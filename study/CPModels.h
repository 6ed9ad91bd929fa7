#pragma once
// The learning apps ("CP" apps of content providers) as the server describes
// them, and the small types of their requests: content categories,
// recommended-app types, the short record of one app, the list filters,
// device binding and its reply, and a package a school offers.
//
// A reply item without one of a model's required keys gives no model (a
// list leaves it out). The JSON form writes the same key names it reads.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/BaseModel.h"
#include "data/Edition.h"
#include "data/RootModel.h"
#include "platform/foundation/Date.h"
#include "utilities/Fen.h"

namespace quv {

class ADModel;

// How the editions open a learning app.
struct CPAppRules {
    // A paid app opens at once only when an app for its scheme is installed
    // (otherwise a paid app always opens at once).
    bool opensOnlyWhenInstalled = false;
    // The detail's try button is enabled for an app paid (1) or on trial (3).
    bool titleOpensWhenPaidOrTrial = false;

    static const CPAppRules& current() { return table().current(); }
    static const CPAppRules& of(std::string_view edition) { return table().of(edition); }
    static const EditionTable<CPAppRules>& table();
};

// A learning app. The server names the id "id", the URL scheme "pakagename"
// (kept with its "://" suffix) and the order state "isPay". Required:
// "type", "status", "experienceType", "price", "users", "pageViewsCount",
// "isPay" and "isExperience". Archived as its dictionary under "json", the
// desk's choice of it ("isSelected", "canSelected") included.
class CPModel : public BaseModel {
public:
    static constexpr const char* kArchiveKey = "json";

    int64_t cpId = 0;
    // The app's identifier at its provider.
    std::optional<std::string> appId;
    std::string name;
    // Sort key of the app list (compared as text).
    std::string orderNum;
    // The full-size and the small icon's addresses.
    std::string original;
    std::string thumb;
    // 4 and 5: apps installed on the device and opened through their URL
    // scheme; 3: an app whose address is handed to the system; others: web pages.
    uint64_t type = 0;
    // Set through setUrlScheme (or the mapping, which uses it).
    std::string urlScheme;
    // The app's state in the back end; lists leave out 1 and 3.
    uint64_t status = 0;
    std::optional<std::string> desc;
    std::string version;
    // The introduction pictures' addresses, joined by ",".
    std::optional<std::string> introImages;
    std::string url;
    // 1 free, 2 free for a limited time, any other value priced per month.
    uint64_t experienceType = 0;
    // The monthly price, read from yuan; empty when the reply gives it in a
    // form that is no price (an app whose reply has no price at all is not
    // read).
    std::optional<Fen> price;
    std::optional<std::string> ages;
    int64_t users = 0;
    int64_t pageViewsCount = 0;
    // 1: ordered, so the app opens at once.
    uint64_t payStatus = 0;
    // "" when none was sent (as `provider`, `direction` and `feedback`).
    std::string serviceTel;
    std::vector<std::string> screenshots;
    std::string provider;
    // Directions for use.
    std::string direction;
    std::string cxperienceUrl;
    bool isExperience = false;
    std::optional<platform::Date> dt;
    std::string feedback;
    // Screen state: whether a screen lets the user choose the app, and whether it is chosen.
    bool canSelected = false;
    bool isSelected = false;

    // Stores the scheme with "://" appended unless it is blank or holds
    // "://" already.
    void setUrlScheme(const std::string& text);
    // Whether a tap on the app opens it at once (the shell's opener) rather
    // than its detail: only an ordered app, and where the edition asks, only
    // when the system can open its scheme.
    bool isCanOpenThirdPartApp() const;
    // The detail's try button is enabled by the app's order state alone.
    bool isOpenTitle() const;

    // The dictionary an archive or a table row keeps: toDictionary, an
    // unknown price written so that it reads back unknown.
    nlohmann::json storedDictionary() const;
    void encodeWithCoder(platform::Encoder& coder) const override;
    void initWithCoder(const platform::Decoder& coder) override;

    QUV_MODEL(CPModel, BaseModel)

protected:
    // The "://" rule for "pakagename"; without it, "packagename" or
    // "packageName" as they are.
    bool didFillFromDictionary(const nlohmann::json& dict, std::string* error) override;
};

// A content category, a filter entry of the app list ("id" and "category"
// required). Every filter list begins with "全部", id 0.
class CPCategoryModel : public BaseModel {
public:
    int64_t categoryId = 0;
    std::string category;
    // Shown as chosen in the filter menu; not part of the mapping.
    bool isSelected = false;

    static std::shared_ptr<CPCategoryModel> make(int64_t categoryId, std::string category, bool isSelected = false);
    QUV_MODEL(CPCategoryModel, BaseModel)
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

// The short record of one app ("id" required).
class CPShortcutModel : public BaseModel {
public:
    int64_t cpId = 0;
    std::optional<std::string> appId;
    std::string name;
    std::string orderNum;
    std::string original;
    std::string thumb;
    QUV_MODEL(CPShortcutModel, BaseModel)
};

// The reply of the bound-device request (the whole reply).
class CPDeviceInfoModel : public RootModel {
public:
    std::optional<std::string> deviceNumber;
    std::optional<std::string> imei;
    std::optional<std::string> serviceNumber;
    bool isBinding = false;
    QUV_MODEL(CPDeviceInfoModel, RootModel)
};

// What an app authorisation (10084) grants, read from its reply without the
// envelope keys: the token as text (a number or boolean as JSON writes it;
// "" without one), the query that hands the token on with the reply's other
// keys (CPModuleData::getEncodeCpUrlSchemeParameterWithoutTokenByResponse),
// and whether the reply held no key of its own.
class CPAppGrantModel : public Model {
public:
    std::string token;
    std::string query;
    bool empty = true;
    QUV_MODEL(CPAppGrantModel, Model)
};

// The filters of the app list; 0 for all.
class CPListParams : public Model {
public:
    uint64_t gradeId = 0;
    int64_t subjectId = 0;
    int64_t categoryId = 0;
    QUV_MODEL(CPListParams, Model)
};

// The parameters of device binding.
class CPBindDeviceParams : public Model {
public:
    int64_t cpId = 0;
    std::optional<std::string> deviceNumber;
    std::optional<std::string> imei;
    uint64_t type = 0;
    QUV_MODEL(CPBindDeviceParams, Model)
};

// A package a school offers ("id" is `bId`, the business code when
// ordering, required); every field as the server writes it but the
// monthly price, which the reply gives as a text of yuan.
class CPBusinessModel : public BaseModel {
public:
    std::string bId;
    std::optional<std::string> desc;
    std::optional<std::string> name;
    std::optional<std::string> openCount;
    std::optional<Fen> price;
    std::optional<std::string> thumb;
    std::optional<std::string> introUrl;
    QUV_MODEL(CPBusinessModel, BaseModel)
};

// The app list as one result: the apps ("CPModule_CPList_key") and the
// advertisements made of the listed ones ("CPModule_AdvList_key").
struct CPListResult {
    static constexpr const char* kCPListKey = "CPModule_CPList_key";
    static constexpr const char* kAdvListKey = "CPModule_AdvList_key";
    std::vector<std::shared_ptr<CPModel>> cpList;
    std::vector<std::shared_ptr<ADModel>> advList;
};

}  // namespace quv
