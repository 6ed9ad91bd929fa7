#pragma once
// What the service screens share about the service records: the texts they
// fill (the brand word, dates, a masked phone; the prices come from
// utilities/MoneyText.h), a family's record of the learning-app module
// read as the record the rows and the detail show, the chosen service
// built from a record, and the service the opening form was opened with,
// kept in the user defaults under "pref_bussiness_key_<role id>". Main
// thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quv {

class BusinessDetailGroupModel;
class BusinessDetailModel;
class OpenBusinessViewModel;
class ProjectModel;
class RoleModel;

struct BusinessRecords {
    static constexpr const char* kStoredServiceKey = "pref_bussiness_key";

    // The format with each "%@", in order, replaced by the next value (a
    // "%@" without a value stays).
    static std::string filled(const std::string& format, const std::vector<std::string>& values);
    // The format with every "%@" replaced by the edition's service brand word.
    static std::string withBrand(const std::string& format);
    // A milliseconds date, cut to whole seconds, as "yyyy-MM-dd" in the
    // device's time zone; empty for an entry without a date (none, 0 or less),
    // which would otherwise read as the first day of 1970.
    static std::string dayOf(int64_t millis);
    static std::string dayOf(const std::optional<int64_t>& millis);
    // A family id written as text read as an integer (its leading digits; 0 when there are none).
    static int64_t familyIdOf(const std::string& text);
    // The phone with its 4th to 7th characters (UTF-16 units 3 to 6) shown as
    // "****"; a phone shorter than 7 characters is shown as it is.
    static std::string maskedPhone(const std::string& phone);

    // A family's record of the service-detail request as the list reads it:
    // its price (none where the record has none), opened when its status is
    // 1, a package when isPackage is not 0, the grouping's mark and members
    // alike.
    static std::shared_ptr<BusinessDetailGroupModel> fromProject(const ProjectModel& record);
    static std::vector<std::shared_ptr<BusinessDetailGroupModel>> fromProjects(
        const std::vector<std::shared_ptr<ProjectModel>>& records);
    // The service to open as the opening form takes it: the record's code,
    // name and price.
    static std::shared_ptr<OpenBusinessViewModel> chosenService(const BusinessDetailModel& record);
    // A copy of the record with an empty member list of its own.
    static std::shared_ptr<BusinessDetailGroupModel> copyWithoutMembers(const BusinessDetailGroupModel& record);

    // The key of the current role's stored service ("pref_bussiness_key_0"
    // when no role is current). The stored service is the role's own and is
    // forgotten at its sign-out.
    static std::string storedServiceKey();
    static std::string storedServiceKeyOf(const RoleModel* role);
    // Removes the stored service, then stores the given one's dictionary form
    // when there is one; saved at once.
    static void storeService(const OpenBusinessViewModel* service);
    // The stored service read back by the reply mapping; nullptr when none is
    // stored or it does not read.
    static std::shared_ptr<OpenBusinessViewModel> storedService();
};

}  // namespace quv
