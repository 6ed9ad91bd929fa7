#pragma once
// What the tests of the home function lists and their two choosers write
// and read alike: a learning app as the back end records it, stored entries
// written "<id>:<title>" (a built-in function) or "CPModel_<n>" (a learning
// app titled "旧<n>" with an old icon and its record as data), and the
// "<id>:<title>" shape of a list.
#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "desk/MainIndexModuleData.h"
#include "tests/support/OwnAddresses.h"
#include "views/grids/TzCollectionCellModel.h"

namespace quv::test {
namespace {

// A learning app's record with the given name and picture; its page address
// only when one is given.
inline nlohmann::json functionListApp(int64_t id, const std::string& name, const std::string& original,
                                      const std::string& url = "") {
    nlohmann::json app = {
        {"id", id},   {"name", name}, {"original", original}, {"status", 0}, {"type", 0},        {"experienceType", 1},
        {"price", 0}, {"users", 0},   {"pageViewsCount", 0},  {"isPay", 0},  {"isExperience", 0}};
    if (!url.empty()) app["url"] = url;
    return app;
}

// The record a stored learning app carries, by its number and title.
using FunctionListAppRecord = std::function<nlohmann::json(int64_t id, const std::string& title)>;

// One stored entry: a built-in function shows `builtInIcon`.
inline std::shared_ptr<TzCollectionCellModel> functionListEntry(const std::string& written, bool selected,
                                                                const std::string& builtInIcon,
                                                                const FunctionListAppRecord& appRecord) {
    auto cell = std::make_shared<TzCollectionCellModel>();
    const auto colon = written.find(':');
    const std::string id = written.substr(0, colon);
    cell->modleId = id;
    cell->isSelected = selected;
    if (id.starts_with("CPModel_")) {
        const std::string n = id.substr(8);
        cell->titleName = "旧" + n;
        cell->iconName = std::string(quv::test::refusingAddress("/old") + n + ".png");
        cell->data = TzCellData(appRecord(std::stoll(n), "旧" + n));
    } else {
        const std::string title = written.substr(colon + 1);
        cell->titleName = title;
        cell->iconName = builtInIcon;
        cell->data = TzCellData(nlohmann::json{{"icon", builtInIcon}, {"title", title}});
    }
    return cell;
}

inline MainIndexModuleData::FunctionList functionListEntries(const std::vector<std::string>& written, bool selected,
                                                             const std::string& builtInIcon,
                                                             const FunctionListAppRecord& appRecord) {
    MainIndexModuleData::FunctionList list;
    for (const auto& each : written) list.push_back(functionListEntry(each, selected, builtInIcon, appRecord));
    return list;
}

// "<id>:<title>" of each icon entry, with `selectedMark` after a selected one.
inline std::vector<std::string> functionListShape(const MainIndexModuleData::FunctionList& list,
                                                  const std::string& selectedMark = "") {
    std::vector<std::string> shape;
    for (const auto& element : list) {
        auto cell = std::dynamic_pointer_cast<TzCollectionCellModel>(element);
        if (!cell) continue;
        shape.push_back(cell->modleId.value_or("?") + ":" + cell->titleName.value_or("?") +
                        (cell->isSelected ? selectedMark : ""));
    }
    return shape;
}

}  // namespace
}  // namespace quv::test
