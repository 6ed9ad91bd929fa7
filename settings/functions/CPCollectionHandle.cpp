/*
 * Turns the recommended apps into grid entries and uses them to clean, fill or top up the stored
 * home lists. The two refreshes ask for the apps first and, in the reply, read the stored lists,
 * clean them against the new entries and save them before calling the success block. Matching goes
 * by entry id, so a title or icon can change without the entry losing its place. Cleaning edits
 * the stored elements themselves, so its result shares its objects with the list passed in.
 */
#include "settings/functions/CPCollectionHandle.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "desk/MainIndexModuleData.h"
#include "study/CPModuleData.h"
#include "views/grids/TzCollectionCellModel.h"

namespace quv {

namespace {

using CPIndex = MainIndexModuleData;

// An absent id matches no prefix, so the cleaning keeps such an entry as one that is not an app.
bool cpHasPrefix(const std::optional<std::string>& id, const std::string& prefix) {
    return id && id->starts_with(prefix);
}

void cpRecommendedApps(ListBlock<CPModel> success, FailureBlock failure) {
    CPModuleData::requestCPRecommanded(
        0, [] {}, std::move(success), std::move(failure));
}

}  // namespace

// The shared handle lives until the program exits, so the reply blocks below can hold a plain
// pointer to it while a request is out.
CPCollectionHandle& CPCollectionHandle::sharedCPCollectionHandle() {
    static CPCollectionHandle handle;
    return handle;
}

std::shared_ptr<TzCollectionCellModel> CPCollectionHandle::getTzCollectionCellModelWithCPModel(
    const CPModel& app) const {
    auto entry = std::make_shared<TzCollectionCellModel>();
    entry->titleName = app.name;
    entry->iconName = app.original;
    // App 17 becomes "CPModel_17"; the prefix is what lets the cleaning tell app entries from
    // others in a mixed list.
    entry->modleId = kCPModelPrefix + std::to_string(app.cpId);
    entry->data = TzCellData(app.toDictionary());
    entry->isSelected = false;
    entry->htmlUrl = std::string();
    return entry;
}

bool CPCollectionHandle::containTzCollectionCellModelWithObject(const TzCollectionCellModel& entry,
                                                                const FunctionList& list,
                                                                const UpdateBlock& update) const {
    for (const auto& element : list) {
        auto cell = std::dynamic_pointer_cast<TzCollectionCellModel>(element);
        if (!cell || cell->modleId != entry.modleId) continue;
        // The block receives the list's own pointer, so what it writes shows up in the list
        // although the list itself is const.
        if (update) update(cell);
        return true;
    }
    return false;
}

CPCollectionHandle::FunctionList CPCollectionHandle::clearTzCollectionCellModelWithOldArray(
    const FunctionList& stored, const FunctionList& fresh, const std::string& prefix) const {
    // With stored entries X, CPModel_3 and CPModel_7 and fresh ones CPModel_7 and CPModel_9, X
    // stays as it is, CPModel_3 goes, CPModel_7 stays with refreshed fields and CPModel_9 is not
    // added. An empty fresh list therefore removes each entry of the prefix.
    FunctionList kept;
    for (const auto& element : stored) {
        auto cell = std::dynamic_pointer_cast<TzCollectionCellModel>(element);
        if (!cell || !cpHasPrefix(cell->modleId, prefix)) {
            kept.push_back(element);
            continue;
        }
        // The block runs before the call returns, so it can hold cell by reference. Selection and
        // page address are not copied, so the stored entry keeps its own.
        const bool recommended = containTzCollectionCellModelWithObject(*cell, fresh, [&cell](const auto& current) {
            cell->titleName = current->titleName;
            cell->iconName = current->iconName;
            cell->data = current->data;
        });
        if (recommended) kept.push_back(element);
    }
    return kept;
}

CPCollectionHandle::FunctionList CPCollectionHandle::clearTzCollectionCellModelWithNewArray(
    const FunctionList& fresh, const std::string& prefix) const {
    return clearTzCollectionCellModelWithOldArray(CPIndex::firstLoginWithFunctionList(), fresh, prefix);
}

CPCollectionHandle::FunctionList CPCollectionHandle::entriesOf(const std::vector<std::shared_ptr<CPModel>>& apps,
                                                               bool selected) const {
    FunctionList entries;
    for (const auto& app : apps) {
        if (!app) continue;
        auto entry = getTzCollectionCellModelWithCPModel(*app);
        entry->isSelected = selected;
        entries.push_back(entry);
    }
    return entries;
}

void CPCollectionHandle::clearFunctionWithCP(StartBlock, SuccessBlock success, FailureBlock failure) {
    cpRecommendedApps(
        [this, success](const std::vector<std::shared_ptr<CPModel>>& apps) {
            // The role is looked up when the reply arrives, not when the request goes out; without
            // one, nothing is stored and neither block is called.
            auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
            if (!role) return;
            CPIndex::saveMySettingFunctionListToDisk(
                clearTzCollectionCellModelWithNewArray(entriesOf(apps, false), kCPModelPrefix), *role);
            if (success) success();
        },
        [failure](const std::string& text, int64_t code) {
            if (failure) failure(text, code);
        });
}

void CPCollectionHandle::clearFunctionForWdWithCP(StartBlock, SuccessBlock success, FailureBlock failure) {
    auto asked = QuvGlobal::sharedQuvGlobal()->currentRole();
    if (!asked) return;
    const int64_t roleId = asked->roleId;
    cpRecommendedApps(
        [this, roleId, success](const std::vector<std::shared_ptr<CPModel>>& apps) {
            auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
            if (!role || role->roleId != roleId) return;
            // Read now, not when asked: a choice saved while the request ran stays.
            FunctionList teaching = CPIndex::loadWdHomeFunctionListFromDiskForRole(*role, CPIndex::kTeachingToolsType);
            FunctionList learning = clearTzCollectionCellModelWithOldArray(
                CPIndex::loadWdHomeFunctionListFromDiskForRole(*role, CPIndex::kThirdToolsType), entriesOf(apps, false),
                kCPModelPrefix);
            // The target counts both home lists together. With a target of 8, 3 learning tools and
            // 2 teaching tools, held is 5 and up to 3 entries move over; a more list of 2 gives
            // just those 2.
            const size_t held = learning.size() + teaching.size();
            const size_t target = CPIndex::wdHomeTarget();
            if (held < target) {
                FunctionList more =
                    CPIndex::loadWdMoreFunctionListFromDiskWithFunctionType(CPIndex::kTeachingToolsType);
                // Both counts are unsigned; the subtraction happens only under held < target,
                // where it cannot wrap around.
                const size_t taken = std::min(target - held, more.size());
                for (size_t i = 0; i < taken; ++i) {
                    if (auto cell = std::dynamic_pointer_cast<TzCollectionCellModel>(more[i])) cell->isSelected = true;
                    teaching.push_back(more[i]);
                }
                // Moved entries leave the more list, so a tool is not offered there while it is on
                // the home list.
                more.erase(more.begin(), more.begin() + static_cast<std::ptrdiff_t>(taken));
                CPIndex::saveWdMoreFunctionListToDisk(more, CPIndex::kTeachingToolsType);
            }
            CPIndex::saveWdHomeFunctionListToDisk(learning, *role, CPIndex::kThirdToolsType);
            CPIndex::saveWdHomeFunctionListToDisk(teaching, *role, CPIndex::kTeachingToolsType);
            if (success) success();
        },
        [failure](const std::string& text, int64_t code) {
            if (failure) failure(text, code);
        });
}

void CPCollectionHandle::initFirstFunctionForWd(StartBlock, SuccessBlock success, FailureBlock failure) {
    auto global = QuvGlobal::sharedQuvGlobal();
    auto role = global->currentRole();
    if (!global->getIsLogin() || !role) return;
    // An entry in either list means the role already has its tools, and going on would overwrite
    // them.
    if (!CPIndex::loadWdHomeFunctionListFromDiskForRole(*role, CPIndex::kTeachingToolsType).empty() ||
        !CPIndex::loadWdHomeFunctionListFromDiskForRole(*role, CPIndex::kThirdToolsType).empty()) {
        return;
    }
    // Stored before the request goes out, so these empty lists are written even if it fails or its
    // reply is dropped.
    CPIndex::saveWdHomeFunctionListToDisk(FunctionList{}, *role, CPIndex::kTeachingToolsType);
    CPIndex::saveWdMoreFunctionListToDisk(FunctionList{}, CPIndex::kTeachingToolsType);
    const int64_t roleId = role->roleId;
    cpRecommendedApps(
        [this, roleId, success](const std::vector<std::shared_ptr<CPModel>>& apps) {
            auto current = QuvGlobal::sharedQuvGlobal()->currentRole();
            // An empty reply ends here too: no learning-tools list is stored and no block is
            // called.
            if (apps.empty() || !current || current->roleId != roleId) return;
            CPIndex::saveWdHomeFunctionListToDisk(entriesOf(apps, true), *current, CPIndex::kThirdToolsType);
            if (success) success();
        },
        [failure](const std::string& text, int64_t code) {
            if (failure) failure(text, code);
        });
}

}  // namespace quv
