/*
 * Both constructors end in the three-argument one, which puts an empty object in place of anything
 * that is not a JSON object.
 */
#include "data/QuvException.h"

#include <nlohmann/json.hpp>

namespace quv {

QuvException::QuvException(std::string name, std::string reason)
    : QuvException(std::move(name), std::move(reason), nlohmann::json::object()) {}

// Copies of an exception share this one dictionary.
QuvException::QuvException(std::string name, std::string reason, const nlohmann::json& userInfo)
    : name_(std::move(name)),
      reason_(std::move(reason)),
      userInfo_(std::make_shared<const nlohmann::json>(userInfo.is_object() ? userInfo : nlohmann::json::object())) {}

}  // namespace quv
