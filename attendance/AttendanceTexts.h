#pragma once
// The texts of the attendance screens, from the resource bundle
// "Attendance": its folder "<CFBundleName>.lproj" when it has one, else
// "Common.lproj" (a JSON object of key to text in "Localizable.json"). A key
// missing there gives the default. The edition is read at every call.
#include <string>

namespace quv::AttendanceTexts {

constexpr const char* kBundleName = "Attendance";
// The screens' title and its default.
constexpr const char* kTitleKey = "attendanceTitle";
constexpr const char* kDefaultTitle = "Pellory";

std::string text(const std::string& key, const std::string& defaultText);
inline std::string title() {
    return text(kTitleKey, kDefaultTitle);
}

}  // namespace quv::AttendanceTexts
