#pragma once
// The texts of the school-notice screens, from the resource bundle
// "Notice": its folder "<CFBundleName>.lproj" when it has one, else
// "Common.lproj" (a JSON object of key to text in "Localizable.json"). A key
// missing there gives the default. The edition is read at every call.
#include <string>

namespace quv::NoticeTexts {

constexpr const char* kBundleName = "Notice";
// The title of the school-notice list and its default.
constexpr const char* kNotifyTitleKey = "notifyTitle";
constexpr const char* kDefaultNotifyTitle = "校园公告";

std::string text(const std::string& key, const std::string& defaultText);
inline std::string notifyTitle() {
    return text(kNotifyTitleKey, kDefaultNotifyTitle);
}

}  // namespace quv::NoticeTexts
