#include "contacts/ContactModuleData.h"

#include <nlohmann/json.hpp>

#include "data/DBHelper.h"
#include "data/DataConfig.h"
#include "data/DataDefault.h"
#include "data/NetworkHelper.h"
#include "platform/foundation/UserDefaults.h"
#include "session/QuvGlobal.h"
#include "session/UserModel.h"

namespace quv {

namespace {

// The contact tables of a role database.
constexpr const char* kContactTables[] = {"groups", "persons", "groupPerson"};

}  // namespace

void ContactModuleData::requestGetContactCancel(uint64_t type) {
    nlohmann::json params = {{"type", type}};
    NetworkHelper::insertUserInfoToDictionary(params, kGetContactCmd);
    NetworkHelper::requestCancelForStream(DataConfig::GET_CONTACTS_MODULE(), params);
}

void ContactModuleData::markAllRolesNeedClearDBContacts() {
    auto global = QuvGlobal::sharedQuvGlobal();
    if (!global->getIsLogin()) return;
    auto user = global->userModel();
    if (!user) return;
    auto defaults = platform::UserDefaults::standard();
    for (const auto& role : user->roles) {
        if (!role) continue;
        defaults->setBool(true, DataDefault::getRoleKeyWithRole(role.get(), kMarkNeedClearKey, true));
    }
    defaults->synchronize();
}

bool ContactModuleData::isMarkNeedClearDBContactsOnCurrentRole() {
    return DataDefault::boolForKey(kMarkNeedClearKey, true);
}

void ContactModuleData::markNoNeedClearDBContactsOnCurrentRole() {
    if (!QuvGlobal::sharedQuvGlobal()->getIsLogin()) return;
    DataDefault::setBool(false, kMarkNeedClearKey, true);
}

void ContactModuleData::clearDBContacts() {
    auto global = QuvGlobal::sharedQuvGlobal();
    if (!global->getIsLogin()) return;
    global->updateCurrentRole([](RoleModel& role) { role.cacheContacts.clear(); });
    auto imp = DBHelper::sharedDBHelper()->imp();
    for (const char* table : kContactTables) {
        bool exists = imp->fetchDataWithSql(
            SqlStatement("SELECT name FROM sqlite_master WHERE type = 'table' AND name = ?", {table}),
            [](sql::ResultSet* rs) { return rs && rs->next(); });
        if (exists) imp->deleteAllDataFromTable(table);
    }
}

void ContactModuleData::updateCacheContacts() {
    // The cache is built from the contact tables of the contacts feature.
}

void ContactModuleData::setTearcherHaveClasses() {
    QuvGlobal::sharedQuvGlobal()->setTeacherHaveClasses(true);
}

void ContactModuleData::requestGetContact(uint64_t, bool, StartBlock, ListBlock<Model>, FailureBlock failure) {
    if (!QuvGlobal::sharedQuvGlobal()->getIsLogin()) {
        if (failure) failure(response::kNotSignedInText, response::kNotSignedIn);
        return;
    }
    // Nothing is downloaded before the contacts feature exists.
}

}  // namespace quv
