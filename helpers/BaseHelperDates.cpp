// Dates, day grouping, numbers and small text checks of BaseHelper.
#include <cstdio>
#include <nlohmann/json.hpp>

#include "helpers/BaseHelper.h"
#include "helpers/Encryption.h"
#include "helpers/NSDictionaryCategory.h"
#include "platform/foundation/Calendar.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Regex.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/TimeZone.h"

namespace quv {

namespace {

constexpr const char* kChinaZone = "Asia/Shanghai";

platform::TimeZone chinaZone() {
    return platform::TimeZone::named(kChinaZone).value_or(platform::TimeZone::utc());
}

std::string format(platform::Date date, const char* pattern) {
    return platform::DateFormatter(pattern).format(date);
}

}  // namespace

const char* BaseHelper::patternForFormat(int64_t code) {
    switch (code) {
        case 0:
            return "yyyy年MM月";
        case 1:
            return "yyyy-MM";
        case 2:
            return "yyyy-MM-dd";
        case 3:
            return "yyyy-MM-dd HH:mm:ss";
        case 5:
            return "MM月dd日";
        case 6:
            return "MM-dd";
        case 7:
            return "HH:mm";
        case 8:
            return "M/d";
        case 9:
            return "MM-dd HH:mm";
        default:
            return "yyyy-MM-dd HH:mm";
    }
}

std::string BaseHelper::stringFromDate(platform::Date date, int64_t code) {
    return format(date, patternForFormat(code));
}

int64_t BaseHelper::dayNumber(platform::Date date) {
    // Local midnight of 1990-01-01 in the device zone at the moment of use.
    auto reference = platform::DateFormatter("yyyy-MM-dd HH:mm").parse("1990-01-01 00:00");
    if (!reference) return 0;
    int64_t seconds = (date.millisSince1970() - reference->millisSince1970()) / 1000;
    return seconds / 86400;
}

int64_t BaseHelper::dayDistance(platform::Date date) {
    return dayNumber(platform::Date::now()) - dayNumber(date);
}

std::string BaseHelper::pastDateFormat(std::optional<platform::Date> date) {
    if (!date) return std::string();
    const int64_t distance = dayDistance(*date);
    const char* pattern = "yyyy-MM-dd";
    if (distance == 0) {
        pattern = "今天 HH:mm";
    } else if (distance == 2) {
        pattern = "前天 HH:mm";
    } else if (distance == 1) {
        pattern = "昨天 HH:mm";
    } else if (distance >= 3 && distance <= 29) {
        pattern = "MM-dd HH:mm";
    }
    return format(*date, pattern);
}

std::string BaseHelper::studyFormDate(std::optional<platform::Date> date) {
    if (!date) return std::string();
    switch (dayDistance(*date)) {
        case 0:
            return "今天";
        case 1:
            return "昨天";
        default:
            return "以前";
    }
}

std::string BaseHelper::homeworkFormDate(std::optional<platform::Date> date) {
    if (!date) return std::string();
    const int64_t distance = dayDistance(*date);
    if (distance == 0) return "今天的作业";
    if (distance == 1) return "昨天的作业";
    static const char* const kNames[] = {"周日", "周一", "周二", "周三", "周四", "周五", "周六"};
    int weekday = platform::Calendar::current().components(*date).weekday;
    const char* name = (weekday >= 1 && weekday <= 7) ? kNames[weekday - 1] : "";
    return stringFromDate(*date, 2) + " " + name;
}

std::string BaseHelper::studyStringWithDate(platform::Date date, bool isTime) {
    std::string text = platform::DateFormatter("yyyy-MM-dd a hh:mm", "zh_CN").format(date);
    if (isTime) return platform::text::substringUtf16(text, 11);
    return platform::text::substringUtf16(text, platform::text::Range{5, 5});
}

std::optional<platform::Date> BaseHelper::getDateFromString(const std::optional<std::string>& text,
                                                            const std::optional<std::string>& pattern) {
    if (!text || text->empty()) return std::nullopt;
    platform::DateFormatter formatter(pattern.value_or("yyyy-MM-dd HH:mm:ss"), "en_US_POSIX", chinaZone());
    return formatter.parse(*text);
}

std::string BaseHelper::weekdayStringFromDate(platform::Date date) {
    static const char* const kNames[] = {"周末", "周一", "周二", "周三", "周四", "周五", "周六"};
    int weekday = platform::Calendar(chinaZone()).components(date).weekday;
    return (weekday >= 1 && weekday <= 7) ? kNames[weekday - 1] : std::string();
}

std::string BaseHelper::transNumberMothToHanz(int64_t month) {
    static const char* const kMonths[] = {"一月", "二月", "三月", "四月", "五月",   "六月",
                                          "七月", "八月", "九月", "十月", "十一月", "十二月"};
    if (month < 1 || month > 12) return "未知月份";
    return kMonths[month - 1];
}

std::vector<BaseHelper::DayRun> BaseHelper::dayRuns(const std::vector<std::optional<platform::Date>>& dates) {
    std::vector<DayRun> runs;
    if (dates.empty()) return runs;
    auto dayKey = [](const std::optional<platform::Date>& date) -> std::optional<std::string> {
        if (!date) return std::nullopt;
        return stringFromDate(*date, 2);
    };
    // A missing date never equals a key, as a missing text compares unequal.
    std::optional<std::string> currentKey = dayKey(dates.front());
    DayRun current{dates.front(), {}};
    for (size_t index = 0; index < dates.size(); ++index) {
        std::optional<std::string> key = dayKey(dates[index]);
        if (key && currentKey && *key == *currentKey) {
            current.members.push_back(index);
            continue;
        }
        runs.push_back(std::move(current));
        currentKey = key;
        current = DayRun{dates[index], {index}};
    }
    runs.push_back(std::move(current));
    // The first item always starts the list: when its own key could not be
    // compared, the loop closed an empty leading group; drop it.
    if (!runs.empty() && runs.front().members.empty()) runs.erase(runs.begin());
    return runs;
}

std::optional<std::vector<BaseHelper::Run>> BaseHelper::photoRuns(
    const std::vector<std::optional<platform::Date>>& dates, double intervalTime) {
    if (dates.empty()) return std::nullopt;
    std::vector<Run> runs;
    if (intervalTime == 0) {
        for (DayRun& day : dayRuns(dates)) {
            std::string key = day.groupDate ? stringFromDate(*day.groupDate, 2) : std::string();
            runs.push_back(Run{std::move(key), std::move(day.members)});
        }
        return runs;
    }
    auto dateAt = [&dates](size_t index) { return dates[index].value_or(platform::Date::fromMillis(0)); };
    platform::Date key = dateAt(0);
    Run current{key, {}};
    for (size_t index = 0; index < dates.size(); ++index) {
        platform::Date date = dateAt(index);
        if (date.timeIntervalSince(key) <= intervalTime) {
            current.members.push_back(index);
            continue;
        }
        runs.push_back(std::move(current));
        key = date;
        current = Run{key, {index}};
    }
    runs.push_back(std::move(current));
    return runs;
}

std::string BaseHelper::numberString(int64_t number) {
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

std::string BaseHelper::getSubjectImageName(std::string_view subjectName) {
    static const std::pair<const char*, const char*> kIcons[] = {
        {"语文", "yuwen"}, {"数学", "shuxue"}, {"英语", "yingyu"}, {"政治", "zhengzhi"},
        {"历史", "lishi"}, {"物理", "wuli"},   {"化学", "huaxue"}, {"生物", "shengwu"},
    };
    for (const auto& [name, icon] : kIcons) {
        if (subjectName == name) return icon;
    }
    return "other";
}

bool BaseHelper::isValidateMobile(std::string_view text) {
    return platform::Regex::fullMatch("^1\\d{10}$", text);
}

int64_t BaseHelper::getPhoneNumType(const std::optional<std::string>& text) {
    if (!text || text->empty()) return -1;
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

bool BaseHelper::isMatchWithSeatchText(std::string_view searchText, std::string_view originalText) {
    return TzMathHelper::isMatchWithSeatchText(searchText, originalText);
}

std::string BaseHelper::joinNames(const std::vector<std::string>& names) {
    std::string joined;
    for (size_t index = 0; index < names.size(); ++index) {
        if (index > 0) joined += "、";
        joined += names[index];
    }
    return joined;
}

std::optional<std::string> BaseHelper::stringFromDictionary(const nlohmann::json& dictionary) {
    if (!dictionary.is_object() || dictionary.empty()) return std::nullopt;
    std::string text;
    for (const auto& [key, value] : dictionary.items()) {
        text += key + "=" + JsonValue::description(value) + "&";
    }
    text.pop_back();
    return text;
}

}  // namespace quv
