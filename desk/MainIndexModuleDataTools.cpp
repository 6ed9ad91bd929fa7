// The Wendaro home's tools: the role's stored choice or its full list, with
// the paths of their icons, built off the main thread for the home.
#include <filesystem>

#include "desk/MainIndexModuleData.h"
#include "helpers/BaseHelperTheme.h"
#include "platform/foundation/Dispatch.h"
#include "session/UserModuleModels.h"
#include "study/CPModuleData.h"
#include "views/grids/TzCollectionCellModel.h"

namespace quv {

namespace {

// An empty key never reaches the bundle lookup. A key without a file also ends as an empty string,
// so callers have one form of "no icon" to handle.
std::string toolIconPath(const std::string& key) {
    return key.empty() ? std::string() : BaseHelperTheme::bundleFullPathName(key).value_or("");
}

}  // namespace

std::string MainIndexModuleData::toolIconKey(const std::string& iconPath) {
    std::string key = std::filesystem::path(iconPath).stem().string();
    for (const char* scale : {"@2x", "@3x"}) {
        if (key.size() > 3 && key.ends_with(scale)) key.resize(key.size() - 3);
    }
    return key;
}

MainIndexModuleData::FunctionCells MainIndexModuleData::getMyHomeTools() {
    FunctionList elements = getMytoolsFromDisk();
    // An empty stored choice is treated like none, and the full list takes its place.
    if (elements.empty()) {
        for (auto& tool : CPModuleData::getAllTools()) elements.push_back(std::move(tool));
    }
    FunctionCells tools;
    for (const auto& element : elements) {
        if (auto tool = std::dynamic_pointer_cast<NameValueModel>(element)) {
            auto cell = std::make_shared<TzCollectionCellModel>();
            cell->modleId = tool->modelId;
            cell->iconName = toolIconPath(tool->name);
            cell->titleName = tool->val;
            tools.push_back(std::move(cell));
        } else if (auto stored = std::dynamic_pointer_cast<TzCollectionCellModel>(element)) {
            // The cell is copied because its icon name is replaced below; the stored element stays
            // as it was.
            auto cell = std::make_shared<TzCollectionCellModel>(*stored);
            const std::string* key = stored->iconText();
            cell->iconName = toolIconPath(key ? *key : std::string());
            tools.push_back(std::move(cell));
        }
    }
    return tools;
}

// The list is built on the global queue, but the callback runs on the main queue, where views may
// be touched.
void MainIndexModuleData::loadMyHomeTools(std::function<void(FunctionCells)> done) {
    platform::dispatch::global().async([done = std::move(done)]() mutable {
        auto tools = getMyHomeTools();
        platform::dispatch::main().async([done = std::move(done), tools = std::move(tools)]() mutable {
            if (done) done(std::move(tools));
        });
    });
}

}  // namespace quv
