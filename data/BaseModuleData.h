#pragma once
// The base of every feature data class (the classes whose names end in
// ModuleData): the two gates that say whether a command may be sent at all,
// the calling order every request method follows, the typed success blocks
// of its requests, and dropping a cached picture. A data class sends its
// requests through data/ModuleRequest.h.
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "data/RoadTypes.h"

namespace quv {

// A success block that receives the request's one value (data/ModuleRequest.h).
template <class T>
using ResultBlock = std::function<void(const T&)>;
template <class T>
using ModelBlock = ResultBlock<std::shared_ptr<T>>;
template <class T>
using ListBlock = ResultBlock<std::vector<std::shared_ptr<T>>>;

class BaseModuleData {
public:
    virtual ~BaseModuleData() = default;

    // The gate of data classes that work through class operations: true in
    // most editions; in "QuvKesmar", "QuvLunvar" and any unknown edition,
    // whether a user is signed in.
    static bool shouldRequest();
    // The gate of the shared-instance data classes: true in
    // "PennarollForKm"; elsewhere whether a user is signed in.
    virtual bool instanceShouldRequest() const;

    // Drops the picture of that address from the picture downloader's
    // cache, in memory and on disk.
    static void removeSDImgCacheWithUrl(const std::string& url);

    // The calling order of a request method: when `allowed` is false the
    // failure block hears "请先登录再操作此功能" with 100 and nothing else
    // happens; otherwise the start block runs, one dictionary is filled with
    // `fieldsBefore`, then "cmd" and the common parameters, then
    // `fieldsAfter` (a later key replaces an earlier one), and the command
    // goes to `module` on the request road.
    static std::shared_ptr<HttpOperation> sendCommand(bool allowed, const StartBlock& start, const std::string& module,
                                                      int64_t cmd, const nlohmann::json& fieldsBefore,
                                                      const nlohmann::json& fieldsAfter, HandleBlock handle,
                                                      SuccessBlock success, FailureBlock failure);
};

}  // namespace quv
