#pragma once
// Custom exception reports: a problem the code caught itself goes to the
// crash-reporting service (platform/devices/CrashReporter.h) with the
// signed-in role and the current call stack, and the application goes on.
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

namespace quv {

class ExceptionReporter {
public:
    ExceptionReporter() = delete;

    static constexpr int kCustomExceptionCategory = 3;
    static constexpr const char* kUserInfoKey = "UserInfo";
    static constexpr const char* kSignedOutText = "未登陆";

    // Hands over one report on the calling thread: category 3, the name, the
    // description as the reason, the call stack (one frame per line) and the
    // extra information: "UserInfo" (the current role's dictionary, or
    // "未登陆" when nobody is signed in), then every entry of `extraInfo`,
    // which replaces an entry of the same key. The application is not ended.
    static void reportCustomExceptionName(const std::string& name, const std::string& desc,
                                          const std::optional<nlohmann::json>& extraInfo);
};

}  // namespace quv
