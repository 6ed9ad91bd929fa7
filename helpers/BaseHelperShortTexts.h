#pragma once
// Short texts: number abbreviations, subject icons, mobile number checks,
// search matching, joined names and query strings.
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quv {

struct BaseHelperShortTexts {
    // "0", "1".."999", "%.1f+千", "%.1f+万", "100万+".
    static std::string numberString(int64_t number);
    // "yuwen", "shuxue", ... for the eight school subjects, else "other".
    static std::string getSubjectImageName(std::string_view subjectName);
    // Eleven digits starting with 1.
    static bool isValidateMobile(std::string_view text);
    // The operator group 1, 2 or 3 of a mobile number; -1 otherwise.
    static int64_t getPhoneNumType(const std::optional<std::string>& text);
    // Every character of the search text occurs in order in the other text.
    static bool isMatchWithSeatchText(std::string_view searchText, std::string_view originalText);
    // The items' `name`s joined by "、".
    template <class Item>
    static std::string dataBindingByString(const std::vector<Item>& items) {
        std::vector<std::string> names;
        names.reserve(items.size());
        for (const Item& item : items) names.push_back(textOf(item->name));
        return joinNames(names);
    }
    static std::string joinNames(const std::vector<std::string>& names);
    // "key=value&..." in the dictionary's order without the last "&";
    // nullopt for no dictionary or an empty one.
    static std::optional<std::string> stringFromDictionary(const nlohmann::json& dictionary);

private:
    static std::string textOf(const std::string& text) { return text; }
    static std::string textOf(const std::optional<std::string>& text) { return text.value_or(std::string()); }
};

}  // namespace quv
