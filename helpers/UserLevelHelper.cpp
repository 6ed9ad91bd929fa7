/*
 * Decides whether the current role may use a named function by looking up the levels listed for
 * that function in the running edition's table. The shorter overloads all lead to the
 * three-argument isCanDoWithFunctionName, which fetches the table, reads the role from QuvGlobal
 * and tests the level. The haveLevel family puts a teacher test in front of that check. Tables are
 * built on demand and kept in a process-wide map behind a mutex, while the role is read afresh for
 * each check, so a changed role takes effect on the next call.
 */
#include "helpers/UserLevelHelper.h"

#include <mutex>

#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "data/RoadPrompts.h"
#include "platform/foundation/Bundle.h"

namespace quv {

namespace {

using Mapping = UserLevelHelper::FunctionMapping;

// Turns literal rows into the map searched by function name. A name listed twice keeps just the
// later row, because the assignment replaces the earlier entry.
Mapping build(std::initializer_list<std::pair<const char*, std::vector<int64_t>>> rows) {
    Mapping mapping;
    for (const auto& [name, levels] : rows) mapping[name] = FunctionUserLevelInfo::createWithFuncName(name, levels);
    return mapping;
}

Mapping tableForEdition(const std::string& edition) {
    if (edition == "QuvSorvik") {
        return build({{"LevelFor_UsedCP", {0, 1, 2, 3}},
                      {"LevelFor_DeskMainViewController", {2}},
                      {"LevelFor_OpenBusiness", {2}},
                      {"LevelFor_Sorvik_NewUser", {1, 3}},
                      {"LevelFor_OpenCpVC_Height", {1}},
                      {"LevelFor_Level_23", {2, 3}}});
    }
    // Both names get equal rows, yet FunctionMappingList stores a separate copy under each.
    if (edition == "QuvWendaro" || edition == "QuvWendaroProvince") {
        return build({{"LevelFor_WdMainViewController", {2}},
                      {"LevelFor_UsedCP", {0, 1, 2, 3, 4}},
                      {"LevelFor_DeskMainViewController", {2}},
                      {"LevelFor_OpenBusiness", {3}},
                      {"LevelFor_Sorvik_NewUser", {1}},
                      {"LevelFor_Wd_CPViewController", {2, 3}},
                      {"LevelFor_AddressBookMainVCHavePermission", {2}},
                      {"LevelFor_IM_Filter", {1}}});
    }
    if (edition == "QuvKesmar") {
        return build({{"LevelFor_CampusMainViewController", {2, 3, 4, 5}},
                      {"LevelFor_CampusCore", {2, 3, 5}},
                      {"LevelFor_LoginModule", {0, 1, 2, 3, 4, 5}},
                      {"LevelFor_Contacts", {2, 3, 4, 5}},
                      {"LevelFor_Level_23", {2, 3, 5}},
                      {"LevelFor_UserCheckState", {1}},
                      {"LevelFor_LimiteDoperate", {0, 1, 2, 3, 4}},
                      {"LevelFor_ShowQrCode", {2, 3, 4, 5, 6, 7, 8, 9, 10}}});
    }
    // An empty table makes the lookup miss for any name, which the check treats as allowed.
    return {};
}

}  // namespace

std::shared_ptr<FunctionUserLevelInfo> FunctionUserLevelInfo::createWithFuncName(std::string funcName,
                                                                                 const std::vector<int64_t>& levels) {
    auto info = std::make_shared<FunctionUserLevelInfo>();
    info->funcName = std::move(funcName);
    // Levels {2, 3} become "2" -> 2 and "3" -> 3, so a repeated level collapses into one entry.
    for (int64_t level : levels) info->levels[std::to_string(level)] = level;
    return info;
}

const UserLevelHelper::FunctionMapping& UserLevelHelper::FunctionMappingList() {
    // Built once per edition name; the edition does not change while the
    // client runs (tests switch it, and each name keeps its own table).
    static std::mutex mutex;
    static std::map<std::string, Mapping> tables;
    const std::string edition = platform::Bundle::main().bundleName();
    // Held over both the search and the insertion, so two threads cannot modify the map together.
    // The reference returned outlives the lock: std::map keeps its elements in place when others
    // are added, and nothing here erases one.
    std::lock_guard<std::mutex> lock(mutex);
    auto found = tables.find(edition);
    if (found == tables.end()) found = tables.emplace(edition, tableForEdition(edition)).first;
    return found->second;
}

bool UserLevelHelper::isCanDoWithFunctionName(const std::string& funcName, const NotPermissionBlock& notPermissionBlock,
                                              const std::optional<std::string>& showText) {
    const Mapping& table = FunctionMappingList();
    auto entry = table.find(funcName);
    // A function without a row is open to everyone, even with no role. In QuvSorvik
    // "LevelFor_Contacts" has no row and passes before the role is read.
    if (entry == table.end() || !entry->second) return true;
    auto global = QuvGlobal::sharedQuvGlobal();
    auto role = global->currentRole();
    // No table lists -1, so without a role any function that has a row is refused.
    int64_t level = role ? role->level : -1;
    // With QuvSorvik's "LevelFor_Level_23" of {2, 3}, level 3 passes, while level 1 goes on to the
    // prompt and hands 1 to the block.
    if (entry->second->levels.count(std::to_string(level)) > 0) return true;
    // The text comes before the block, and either may be absent without affecting the other.
    if (showText && !showText->empty()) RoadPrompts::shared()->showProgressHudWithText(*showText);
    if (notPermissionBlock) notPermissionBlock(level);
    return false;
}

bool UserLevelHelper::isCanDoWithFunctionName(const std::string& funcName) {
    return isCanDoWithFunctionName(funcName, nullptr, std::nullopt);
}

bool UserLevelHelper::haveLevelToDoWithFunctionName(const std::string& funcName,
                                                    const NotPermissionBlock& notPermissionBlock,
                                                    const std::optional<std::string>& showText) {
    if (QuvGlobal::sharedQuvGlobal()->isTeacher()) return true;
    return isCanDoWithFunctionName(funcName, notPermissionBlock, showText);
}

bool UserLevelHelper::haveLevelToDoWithFunctionName(const std::string& funcName,
                                                    const NotPermissionBlock& notPermissionBlock) {
    return haveLevelToDoWithFunctionName(funcName, notPermissionBlock, std::nullopt);
}

bool UserLevelHelper::haveLevelToDoWithFunctionName(const std::string& funcName) {
    return haveLevelToDoWithFunctionName(funcName, nullptr, std::nullopt);
}

// A missing role counts as 0 here, so the answer is true then too, unlike the check above, which
// uses -1.
bool UserLevelHelper::isNotSetLevel() {
    auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
    return (role ? role->level : 0) == 0;
}

}  // namespace quv
