#pragma once
// The client's own exception: a name, a reason and a user-information
// dictionary. The data classes report failures by their results and never
// throw; this type is what code throws where a problem must end the
// process, so that the crash capture (statistics/CatchCrash.h) records it by
// name, reason and user information, and what custom exception reports
// describe. Copying never throws.
#include <exception>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace quv {

class QuvException : public std::exception {
public:
    // A user information that is not a dictionary is kept as an empty one.
    QuvException(std::string name, std::string reason);
    QuvException(std::string name, std::string reason, const nlohmann::json& userInfo);

    const std::string& name() const noexcept { return name_; }
    const std::string& reason() const noexcept { return reason_; }
    const nlohmann::json& userInfo() const noexcept { return *userInfo_; }
    // The reason.
    const char* what() const noexcept override { return reason_.c_str(); }

private:
    std::string name_;
    std::string reason_;
    std::shared_ptr<const nlohmann::json> userInfo_;
};

}  // namespace quv
