#include "statistics/ExceptionReporter.h"

#include <nlohmann/json.hpp>

#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "platform/devices/CrashReporter.h"
#include "statistics/CatchCrash.h"
#include "utilities/NSDictionaryCategory.h"

namespace quv {

void ExceptionReporter::reportCustomExceptionName(const std::string& name, const std::string& desc,
                                                  const std::optional<nlohmann::json>& extraInfo) {
    nlohmann::json info = nlohmann::json::object();
    auto global = QuvGlobal::sharedQuvGlobal();
    auto role = global->currentRole();
    NSMutableDictionaryCategory::setKey(info, kUserInfoKey,
                                        role ? role->toDictionary() : nlohmann::json(kSignedOutText));
    if (extraInfo && extraInfo->is_object()) {
        for (const auto& [key, value] : extraInfo->items()) info[key] = value;
    }
    std::string stack;
    for (const auto& frame : CatchCrash::backtrace()) {
        if (!stack.empty()) stack += '\n';
        stack += frame;
    }
    platform::CrashReporter::shared()->reportException(kCustomExceptionCategory, name, desc, stack, info, false);
}

}  // namespace quv
