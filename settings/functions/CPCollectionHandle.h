#pragma once
// Keeps the stored home function lists in step with the learning apps the
// server recommends today (10099, type 0): turns an app into a grid entry
// ("CPModel_" and the app id, the app's dictionary as data), finds entries
// by id, and cleans stored lists: an app no longer recommended leaves the
// list, one still recommended takes its current name, icon and data in
// place, and entries of any other id prefix stay untouched. The tool-list
// editions also fill the learning-tools home list on a role's first use and
// top the teaching tools up to the home target.
//
// The handle keeps no state of its own: everything lives in the lists that
// MainIndexModuleData stores in the user defaults. Main thread only; the
// refreshes answer on the main queue. A failing request stores nothing and
// hands its text and code to the failure block.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/RoadTypes.h"

namespace quv {

class CPModel;
class Model;
class TzCollectionCellModel;

class CPCollectionHandle {
public:
    using FunctionList = std::vector<std::shared_ptr<Model>>;
    using UpdateBlock = std::function<void(const std::shared_ptr<TzCollectionCellModel>&)>;
    using SuccessBlock = std::function<void()>;

    static constexpr const char* kCPModelPrefix = "CPModel_";
    // The once-a-day record of the messages tab's refresh of the tool lists.
    static constexpr const char* kDailyRefreshKey = "CPFunctionCollectionUpdateEveryDay";

    static CPCollectionHandle& sharedCPCollectionHandle();

    // A new unselected entry: the app's name and full-size icon address, the
    // id "CPModel_<cpId>", the app's dictionary as data, no page address.
    std::shared_ptr<TzCollectionCellModel> getTzCollectionCellModelWithCPModel(const CPModel& app) const;

    // Whether the list holds an entry of the same id; the first such entry
    // (the list's own) goes to the block. Elements that are no grid entries
    // are skipped; the list is not changed.
    bool containTzCollectionCellModelWithObject(const TzCollectionCellModel& entry, const FunctionList& list,
                                                const UpdateBlock& update) const;

    // The stored list cleaned against the fresh entries: elements of another
    // prefix stay, those of the prefix take the fresh entry's title, icon and
    // data in place or are dropped. Order kept; nothing fresh is added.
    FunctionList clearTzCollectionCellModelWithOldArray(const FunctionList& stored, const FunctionList& fresh,
                                                        const std::string& prefix) const;
    // The same on the current role's home function list.
    FunctionList clearTzCollectionCellModelWithNewArray(const FunctionList& fresh, const std::string& prefix) const;

    // Cleans the current role's home function list against the recommended
    // apps and stores it. The start block is never called.
    void clearFunctionWithCP(StartBlock start, SuccessBlock success, FailureBlock failure);
    // The daily refresh of the tool lists: cleans the learning-tools home
    // list and tops the teaching tools up from their more list to the home
    // target. Both lists are read when the reply arrives, so a choice saved
    // meanwhile is kept; a reply that arrives after the role changed stores
    // nothing and calls no block.
    void clearFunctionForWdWithCP(StartBlock start, SuccessBlock success, FailureBlock failure);
    // The first use of the tool lists (signed in, both home lists empty):
    // stores empty teaching-tools lists, then the recommended apps, selected,
    // as the learning-tools home list. Otherwise does nothing.
    void initFirstFunctionForWd(StartBlock start, SuccessBlock success, FailureBlock failure);

private:
    CPCollectionHandle() = default;
    FunctionList entriesOf(const std::vector<std::shared_ptr<CPModel>>& apps, bool selected) const;
};

}  // namespace quv
