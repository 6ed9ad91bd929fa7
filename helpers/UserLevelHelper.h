#pragma once
// Whether the current role's level allows a function named by a "LevelFor_"
// key. Four editions carry a table of allowed levels per key; in every
// other edition, this one too, everything is allowed. On refusal the helper
// shows the caller's text and passes the level (-1 when nobody is signed
// in) to the caller's block; what happens next is the caller's.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quv {

class FunctionUserLevelInfo {
public:
    std::string funcName;
    // Decimal text of a level -> the level.
    std::map<std::string, int64_t> levels;

    static std::shared_ptr<FunctionUserLevelInfo> createWithFuncName(std::string funcName,
                                                                     const std::vector<int64_t>& levels);
};

class UserLevelHelper {
public:
    UserLevelHelper() = delete;

    using NotPermissionBlock = std::function<void(int64_t level)>;
    using FunctionMapping = std::map<std::string, std::shared_ptr<FunctionUserLevelInfo>>;

    // A teacher passes at once; anyone else as isCanDoWithFunctionName.
    static bool haveLevelToDoWithFunctionName(const std::string& funcName, const NotPermissionBlock& notPermissionBlock,
                                              const std::optional<std::string>& showText);
    static bool haveLevelToDoWithFunctionName(const std::string& funcName,
                                              const NotPermissionBlock& notPermissionBlock);
    static bool haveLevelToDoWithFunctionName(const std::string& funcName);
    // The level check of the edition's table, teachers included.
    static bool isCanDoWithFunctionName(const std::string& funcName, const NotPermissionBlock& notPermissionBlock,
                                        const std::optional<std::string>& showText);
    static bool isCanDoWithFunctionName(const std::string& funcName);
    // Whether the current role's level is 0.
    static bool isNotSetLevel();
    // The function table of the running edition (empty for an edition without one).
    static const FunctionMapping& FunctionMappingList();
};

}  // namespace quv
