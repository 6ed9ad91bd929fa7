// Number abbreviations, subject icons, mobile number checks, search matching,
// joined names and query strings.
#include <cstdio>
#include <nlohmann/json.hpp>

#include "helpers/BaseHelperShortTexts.h"
#include "platform/foundation/Regex.h"
#include "utilities/Encryption.h"
#include "utilities/NSDictionaryCategory.h"

namespace quv {

// Splits the range by size: up to 999 the number is shown exactly, then one decimal in thousands
// or ten-thousands, and from 1000000 on a fixed text. For example, 1500 is divided to 1.5 and
// gives "1.5+千", while 12345 becomes 1.2345 and gives "1.2+万". Zero and negative numbers both give
// "0".
std::string BaseHelperShortTexts::numberString(int64_t number) {
    if (number <= 0) return "0";
    if (number < 1000) return std::to_string(number);
    if (number >= 1000000) return "100万+";
    char buffer[64];
    if (number < 10000) {
        float thousands = static_cast<float>(number) / 1000.0f;
        std::snprintf(buffer, sizeof buffer, "%.1f+千", static_cast<double>(thousands));
    } else {
        float tenThousands = static_cast<float>(number) / 10000.0f;
        std::snprintf(buffer, sizeof buffer, "%.1f+万", static_cast<double>(tenThousands));
    }
    return buffer;
}

std::string BaseHelperShortTexts::getSubjectImageName(std::string_view subjectName) {
    static const std::pair<const char*, const char*> kIcons[] = {
        {"语文", "yuwen"}, {"数学", "shuxue"}, {"英语", "yingyu"}, {"政治", "zhengzhi"},
        {"历史", "lishi"}, {"物理", "wuli"},   {"化学", "huaxue"}, {"生物", "shengwu"},
    };
    // The name must equal a table entry exactly, so a longer name that merely contains a subject
    // falls through to "other".
    for (const auto& [name, icon] : kIcons) {
        if (subjectName == name) return icon;
    }
    return "other";
}

// Looks at the shape only and is wider than getPhoneNumType: an eleven-digit number starting with
// 199 passes here but gets -1 there.
bool BaseHelperShortTexts::isValidateMobile(std::string_view text) {
    return platform::Regex::fullMatch("^1\\d{10}$", text);
}

int64_t BaseHelperShortTexts::getPhoneNumType(const std::optional<std::string>& text) {
    if (!text || text->empty()) return -1;
    // The prefix and length are checked before any group is tried. A number starting with 186
    // passes, misses the first group and matches the second, so the answer is 2.
    if (!platform::Regex::fullMatch("^((13[0-9])|(147)|(15[^4,\\D])|(18[0,5-9]))\\d{8}$", *text)) return -1;
    static const std::pair<const char*, int64_t> kGroups[] = {
        {"^((13[4-9])|(147)|(15[0-2])|(15[7-9])|(18[2|7|8]))\\d{8}$", 1},
        {"^((13[0-2])|(15[5-6])|(18[5-6]))\\d{8}$", 2},
        {"^((133)|(153)|(180)|(189))\\d{8}$", 3},
    };
    for (const auto& [pattern, group] : kGroups) {
        if (platform::Regex::fullMatch(pattern, *text)) return group;
    }
    return -1;
}

bool BaseHelperShortTexts::isMatchWithSeatchText(std::string_view searchText, std::string_view originalText) {
    return TzMathHelper::isMatchWithSeatchText(searchText, originalText);
}

std::string BaseHelperShortTexts::joinNames(const std::vector<std::string>& names) {
    std::string joined;
    for (size_t index = 0; index < names.size(); ++index) {
        // The separator goes before every name but the first, so no trailing one needs removing.
        // An empty name still keeps its place: "a", "", "b" gives "a、、b", and an empty list gives
        // an empty string.
        if (index > 0) joined += "、";
        joined += names[index];
    }
    return joined;
}

std::optional<std::string> BaseHelperShortTexts::stringFromDictionary(const nlohmann::json& dictionary) {
    if (!dictionary.is_object() || dictionary.empty()) return std::nullopt;
    std::string text;
    for (const auto& [key, value] : dictionary.items()) {
        text += key + "=" + JsonValue::description(value) + "&";
    }
    // Each entry appended a trailing "&", and the check above guarantees at least one entry, so
    // there is a character to remove.
    text.pop_back();
    return text;
}

}  // namespace quv
