/*
 * Turns service records into what the service screens show, and remembers one chosen service per
 * role. The text functions fill formats, dates and phones; the record functions build new objects
 * and leave the record they are given unchanged. storeService and storedService meet only through
 * the user defaults, under a key made from the current role's id, so a service stored under one
 * role is not read back under another. The hook at the end names that same key for the role that
 * signs out.
 */
#include "services/BusinessRecords.h"

#include <nlohmann/json.hpp>

#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "helpers/AlertHelperView.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/UserDefaults.h"
#include "session/BusinessModels.h"
#include "session/SessionEvents.h"
#include "utilities/NSDictionaryCategory.h"

namespace quv {

// The scan runs over the format only and the result is built in a separate string, so a value that
// itself contains "%@" is not filled again. "%@ / %@" with the single value "A" gives "A / %@";
// values beyond the last mark are ignored.
std::string BusinessRecords::filled(const std::string& format, const std::vector<std::string>& values) {
    std::string out;
    size_t from = 0;
    for (const auto& value : values) {
        const size_t at = format.find("%@", from);
        if (at == std::string::npos) break;
        out.append(format, from, at - from);
        out += value;
        from = at + 2;
    }
    out.append(format, from, std::string::npos);
    return out;
}

std::string BusinessRecords::withBrand(const std::string& format) {
    std::string out = format;
    const std::string brand = AlertHelperView::brandTitle();
    // The search resumes behind the inserted brand, so a brand word that contained "%@" could not
    // keep the loop running forever.
    for (size_t at = out.find("%@"); at != std::string::npos; at = out.find("%@", at + brand.size()))
        out.replace(at, 2, brand);
    return out;
}

std::string BusinessRecords::dayOf(int64_t millis) {
    if (millis <= 0) return "";
    // The integer division drops the milliseconds before the conversion to double: 1700000000999
    // becomes 1700000000 seconds.
    const auto seconds = static_cast<double>(millis / 1000);
    return platform::DateFormatter("yyyy-MM-dd").format(platform::Date::fromSeconds(seconds));
}

std::string BusinessRecords::dayOf(const std::optional<int64_t>& millis) {
    return millis ? dayOf(*millis) : std::string();
}

int64_t BusinessRecords::familyIdOf(const std::string& text) {
    return JsonValue::longLongValue(nlohmann::json(text));
}

std::string BusinessRecords::maskedPhone(const std::string& phone) {
    if (platform::text::utf16Length(phone) < 7) return phone;
    // The range is a start and a length: "13812345678" becomes "138****5678", and a phone of
    // exactly 7 units keeps just its first three.
    return platform::text::replaceUtf16(phone, platform::text::Range{3, 4}, "****");
}

std::shared_ptr<BusinessDetailGroupModel> BusinessRecords::fromProject(const ProjectModel& record) {
    auto shown = std::make_shared<BusinessDetailGroupModel>();
    shown->businessCode = record.businessCode.value_or("");
    shown->icon = record.icon.value_or("");
    shown->name = record.name.value_or("");
    shown->openedDate = record.openedDate;
    shown->expiredDate = record.expiredDate;
    shown->serverDate = record.serverDate;
    shown->price = record.price;  // an unknown price stays unknown
    shown->usedMonth = record.usedMonth;
    shown->desc = record.desc.value_or("");
    shown->status = record.status == 1;
    shown->belongTo = record.belongTo.value_or("");
    shown->isPackage = record.isPackage != 0;
    shown->isGroupBusiness = record.isGroupBusiness;
    // Members are converted by the same function, so nested groups keep their depth and order;
    // null entries are dropped, which can make the shown list shorter than the record's.
    for (const auto& member : record.subBusinessDetailModels) {
        if (member) shown->subBusinessDetailModels.push_back(fromProject(*member));
    }
    return shown;
}

std::vector<std::shared_ptr<BusinessDetailGroupModel>> BusinessRecords::fromProjects(
    const std::vector<std::shared_ptr<ProjectModel>>& records) {
    std::vector<std::shared_ptr<BusinessDetailGroupModel>> shown;
    for (const auto& record : records) {
        if (record) shown.push_back(fromProject(*record));
    }
    return shown;
}

std::shared_ptr<OpenBusinessViewModel> BusinessRecords::chosenService(const BusinessDetailModel& record) {
    auto chosen = std::make_shared<OpenBusinessViewModel>();
    chosen->modelId = record.businessCode;
    chosen->name = record.name;
    chosen->price = record.price;
    return chosen;
}

std::shared_ptr<BusinessDetailGroupModel> BusinessRecords::copyWithoutMembers(const BusinessDetailGroupModel& record) {
    // Copying the record also copies its list of member pointers; the clear that follows empties
    // the copy's list only, and the original keeps its members.
    auto copy = std::make_shared<BusinessDetailGroupModel>(record);
    copy->subBusinessDetailModels.clear();
    return copy;
}

std::string BusinessRecords::storedServiceKey() {
    return storedServiceKeyOf(QuvGlobal::sharedQuvGlobal()->currentRole().get());
}

std::string BusinessRecords::storedServiceKeyOf(const RoleModel* role) {
    // Role id 42 gives "pref_bussiness_key_42". Changing this form would leave services that are
    // already stored out of reach.
    std::string key = kStoredServiceKey;
    key += '_';
    key += std::to_string(role ? role->roleId : 0);
    return key;
}

void BusinessRecords::storeService(const OpenBusinessViewModel* service) {
    auto defaults = platform::UserDefaults::standard();
    const std::string key = storedServiceKey();
    // The old entry goes first, so a null service ends as a plain removal, saved by the
    // synchronize before the return.
    defaults->removeObjectForKey(key);
    defaults->synchronize();
    if (!service) return;
    defaults->setObject(service->toDictionary(), key);
    defaults->synchronize();
}

std::shared_ptr<OpenBusinessViewModel> BusinessRecords::storedService() {
    auto stored = platform::UserDefaults::standard()->objectForKey(storedServiceKey());
    // The mapping below needs a dictionary, so an entry of another kind is treated like none at
    // all.
    if (!stored || !stored->is_object()) return nullptr;
    return modelFromDictionary<OpenBusinessViewModel>(*stored);
}

// The key comes from the role handed to the hook, not from the current role, so it does not matter
// which role is current when the hook runs.
QUV_SESSION_HOOK(servicesForgetAtSignOut,
                 {.moment = SessionMoment::SignedOut,
                  .order = 500,
                  .name = "services: forget the stored service",
                  .run = SessionEvents::forgettingRoleDefaults([](const RoleModel& role) {
                      return std::vector<std::string>{BusinessRecords::storedServiceKeyOf(&role)};
                  })})

}  // namespace quv
