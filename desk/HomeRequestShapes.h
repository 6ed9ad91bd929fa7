#pragma once
// What the home requests of MainIndexModuleData share (include in .cpp files
// only): the command shape of the module "main", the paging keys written by
// hand, and dates as milliseconds.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>

#include "data/DataConfig.h"
#include "data/ModuleRequest.h"
#include "data/PagingParams.h"
#include "platform/foundation/Date.h"

namespace quv::home {

// Milliseconds since 1970; 0 for no date.
inline int64_t millisOf(const std::optional<platform::Date>& date) {
    return date ? date->millisSince1970() : 0;
}

// "pullType", the page size under `sizeKey` and "dt" (0 without a date);
// the zero values without parameters.
inline nlohmann::json pagingFields(const PullParams* params, const char* sizeKey = "pageSize") {
    const PullParams none;
    const PullParams& given = params ? *params : none;
    return {{"pullType", given.pullType}, {sizeKey, given.size}, {"dt", millisOf(given.dt)}};
}

// Whether a page asks for the newest items afresh: pull type 1 without a date.
inline bool isFreshFirstPage(const PullParams* params) {
    return params && params->pullType == 1 && !params->dt;
}

// A command of the module "main": its own keys before the common
// parameters, and those after them (which replace common keys).
inline ModuleCommand mainCommand(int64_t cmd, bool allowed, nlohmann::json before,
                                 nlohmann::json after = nlohmann::json::object()) {
    return {.module = DataConfig::GET_MAININDEX_MODULE(),
            .cmd = cmd,
            .allowed = allowed,
            .before = std::move(before),
            .after = std::move(after)};
}

}  // namespace quv::home
