#include "session/UserInfoQuery.h"

#include <algorithm>

#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "core-session/UserModel.h"
#include "data/TrustedOrigins.h"
#include "platform/foundation/Text.h"

namespace quv::UserInfoQuery {

namespace {
// How a missing text reads: the platform's formatting of a missing object.
constexpr const char* kMissingQueryText = "(null)";
}  // namespace

std::vector<std::pair<std::string, std::string>> parameters(size_t keys) {
    auto global = QuvGlobal::sharedQuvGlobal();
    auto role = global->currentRole();
    auto user = global->userModel();
    const std::string session = user ? user->session : kMissingQueryText;
    std::vector<std::string> values = {kMissingQueryText, "0", "0", session, "0", "0", kMissingQueryText,
                                       kMissingQueryText};
    if (role) {
        values = {role->areaAbb,
                  std::to_string(role->roleId),
                  std::to_string(role->roleType),
                  session,
                  std::to_string(role->classId),
                  std::to_string(role->schoolId),
                  role->phone,
                  role->stuNumber.value_or(kMissingQueryText)};
    }
    std::vector<std::pair<std::string, std::string>> list;
    for (size_t i = 0; i < std::min(keys, kAllKeys); ++i) list.emplace_back(kKeys[i], values[i]);
    return list;
}

std::string query(size_t keys) {
    std::string text;
    for (const auto& [key, value] : parameters(keys)) {
        if (!text.empty()) text += '&';
        text += key;
        text += '=';
        text += platform::text::percentEncodeUnreserved(value);
    }
    return text;
}

std::string appendToURL(const std::string& url, size_t keys) {
    if (!TrustedOrigins::isTrusted(url)) return url;
    // The query goes before a fragment.
    const size_t hash = url.find('#');
    std::string joined = url.substr(0, hash);
    const std::string fragment = hash == std::string::npos ? std::string() : url.substr(hash);
    if (joined.empty() || (joined.back() != '?' && joined.back() != '&')) {
        joined += joined.find('?') != std::string::npos ? "&" : "?";
    }
    return joined + query(keys) + fragment;
}

}  // namespace quv::UserInfoQuery
