/*
 * Pins down the exact texts and groupings that BaseHelper makes from dates, numbers, names and
 * phone numbers. Labels such as "today" depend on two process-wide settings, the device's time
 * zone and the clock, so the tests set both before they ask for a label. The fixture sets Shanghai
 * and clears it again; the China-zone test sets New York by hand to show that some helpers do not
 * look at the device. The grouping tests build small named items and compare the names in each
 * group.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "helpers/BaseHelper.h"
#include "platform/foundation/Calendar.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/TimeZone.h"

using namespace quv;
using platform::Date;

namespace {

// value() throws on an unknown zone id, so a mistyped id fails the test at once.
platform::TimeZone zone(const char* id) {
    return platform::TimeZone::named(id).value();
}

// A local moment in the given zone.
Date at(const char* zoneId, int y, int m, int d, int h = 0, int mi = 0, int s = 0) {
    return platform::Calendar(zone(zoneId)).date(y, m, d, h, mi, s).value();
}

// The device in Shanghai, the clock stopped at `now` (a Shanghai moment).
class DeviceInShanghai : public ::testing::Test {
protected:
    void SetUp() override { platform::TimeZone::setDeviceForTesting(zone("Asia/Shanghai")); }
    // The device zone is process-wide; left set, it would carry over into later tests in the same
    // run.
    void TearDown() override { platform::TimeZone::setDeviceForTesting(std::nullopt); }
    Date local(int y, int m, int d, int h = 0, int mi = 0, int s = 0) { return at("Asia/Shanghai", y, m, d, h, mi, s); }
};

// Stands in for the homework, draft and photo models in the grouping helpers. item() puts the same
// date in all three fields, so one builder serves whichever of them a helper reads.
struct Item {
    std::optional<Date> dt;
    std::optional<Date> lastDt;
    std::optional<Date> creationDate;
    std::string name;
};
using ItemPtr = std::shared_ptr<Item>;

ItemPtr item(std::optional<Date> date, std::string name = "") {
    return std::make_shared<Item>(Item{date, date, date, std::move(name)});
}

// Groups are compared by name, which shows both who is in a group and in what order.
std::vector<std::string> namesOf(const std::vector<ItemPtr>& items) {
    std::vector<std::string> names;
    for (const auto& i : items) names.push_back(i->name);
    return names;
}

}  // namespace

TEST_F(DeviceInShanghai, NumberedPatternsAndTheDefault) {
    // Month, day and second have one digit, so padding shows: code 6 gives "03-05" while code 8
    // gives "3/5".
    const Date date = local(2026, 3, 5, 14, 7, 9);
    // Codes outside the numbered patterns, here 10 and -1, fall back to the same text as code 4.
    const std::pair<int64_t, const char*> cases[] = {
        {0, "2026年03月"},
        {1, "2026-03"},
        {2, "2026-03-05"},
        {3, "2026-03-05 14:07:09"},
        {4, "2026-03-05 14:07"},
        {5, "03月05日"},
        {6, "03-05"},
        {7, "14:07"},
        {8, "3/5"},
        {9, "03-05 14:07"},
        {10, "2026-03-05 14:07"},
        {-1, "2026-03-05 14:07"},
    };
    for (const auto& [code, expected] : cases) {
        SCOPED_TRACE(code);
        EXPECT_EQ(BaseHelper::stringFromDate(date, code), expected);
    }
}

TEST_F(DeviceInShanghai, RelativeLabelsFollowCalendarDaysOfTheDeviceZone) {
    // Now: Thursday 2026-03-05 00:01.
    platform::ScopedVirtualClock clock(local(2026, 3, 5, 0, 1).timePoint());
    struct Case {
        std::optional<Date> date;
        std::string past, study, homework;
    };
    // Days are counted by date, not by elapsed hours: 23:59 on the 4th is two minutes before now
    // and already "yesterday". The past label drops the year up to 29 days back and shows the full
    // date from 30 days on, as it does for a future date. The study label knows only today and
    // yesterday, and calls everything else with a date "earlier", even tomorrow. No date gives
    // empty texts.
    const Case cases[] = {
        {local(2026, 3, 5, 0, 0), "今天 00:00", "今天", "今天的作业"},
        {local(2026, 3, 4, 23, 59), "昨天 23:59", "昨天", "昨天的作业"},
        {local(2026, 3, 3, 8, 30), "前天 08:30", "以前", "2026-03-03 周二"},
        {local(2026, 3, 2, 9, 0), "03-02 09:00", "以前", "2026-03-02 周一"},
        {local(2026, 3, 1, 9, 0), "03-01 09:00", "以前", "2026-03-01 周日"},
        {local(2026, 2, 4, 10, 0), "02-04 10:00", "以前", "2026-02-04 周三"},  // 29 days back
        {local(2026, 2, 3, 10, 0), "2026-02-03", "以前", "2026-02-03 周二"},   // 30 days back
        {local(2026, 3, 6, 10, 0), "2026-03-06", "以前", "2026-03-06 周五"},   // tomorrow
        {local(1850, 7, 1, 10, 0), "1850-07-01", "以前", "1850-07-01 周一"},   // before the zone's tables
        {local(2150, 1, 2, 10, 0), "2150-01-02", "以前", "2150-01-02 周五"},   // after them
        {std::nullopt, "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.past);
        EXPECT_EQ(BaseHelper::pastDateFormat(c.date), c.past);
        EXPECT_EQ(BaseHelper::studyFormDate(c.date), c.study);
        EXPECT_EQ(BaseHelper::homeworkFormDate(c.date), c.homework);
    }
}

TEST(BaseHelperDates, ChinaZoneHelpersIgnoreTheDeviceZone) {
    // This test does not use the fixture, so it has to clear the zone itself on its last line.
    platform::TimeZone::setDeviceForTesting(zone("America/New_York"));
    // Sunday 2026-03-01 07:00 in Shanghai is still Saturday in New York.
    const Date sunday = at("Asia/Shanghai", 2026, 3, 1, 7);
    // 07:00 in Shanghai is 18:00 on Saturday in New York, so a helper that used the device zone
    // would answer "周六". Sunday reads "周末" here, unlike the "周日" of the homework labels.
    EXPECT_EQ(BaseHelper::weekdayStringFromDate(sunday), "周末");
    EXPECT_EQ(BaseHelper::weekdayStringFromDate(sunday + std::chrono::hours(24)), "周一");
    EXPECT_EQ(BaseHelper::weekdayStringFromDate(sunday - std::chrono::hours(24)), "周六");

    // Without a pattern the text must be in the form yyyy-MM-dd HH:mm:ss.
    EXPECT_EQ(BaseHelper::getDateFromString(std::string("2026-03-01 07:00:00")), sunday);
    EXPECT_EQ(BaseHelper::getDateFromString(std::string("2026/03/01"), std::string("yyyy/MM/dd")),
              at("Asia/Shanghai", 2026, 3, 1));
    // Missing, empty, impossible and non-date texts all give no date. 30 February is refused and
    // does not roll over into March.
    for (const std::optional<std::string>& bad :
         {std::optional<std::string>(), std::optional<std::string>(""),
          std::optional<std::string>("2026-02-30 00:00:00"), std::optional<std::string>("yesterday")}) {
        EXPECT_EQ(BaseHelper::getDateFromString(bad), std::nullopt);
    }
    platform::TimeZone::setDeviceForTesting(std::nullopt);
}

TEST_F(DeviceInShanghai, StudyStringsTakeTheMarkerAndTimeOrTheMonthAndDay) {
    // With true the hour is on the twelve-hour clock behind its marker, so 14:07 becomes 02:07;
    // with false the time is left out.
    EXPECT_EQ(BaseHelper::studyStringWithDate(local(2026, 3, 5, 14, 7), true), "下午 02:07");
    EXPECT_EQ(BaseHelper::studyStringWithDate(local(2026, 3, 5, 9, 7), true), "上午 09:07");
    EXPECT_EQ(BaseHelper::studyStringWithDate(local(2026, 11, 25, 9, 7), false), "11-25");
}

TEST(BaseHelperTexts, MonthsNumbersAndSubjects) {
    EXPECT_EQ(BaseHelper::transNumberMothToHanz(1), "一月");
    EXPECT_EQ(BaseHelper::transNumberMothToHanz(11), "十一月");
    EXPECT_EQ(BaseHelper::transNumberMothToHanz(12), "十二月");
    EXPECT_EQ(BaseHelper::transNumberMothToHanz(0), "未知月份");
    EXPECT_EQ(BaseHelper::transNumberMothToHanz(13), "未知月份");

    // From 1000 on, the number is divided and rounded to one decimal: 1560 gives 1.56 and so
    // "1.6". The unit is chosen before rounding, so 9999 stays in thousands as "10.0" and 999999
    // in ten-thousands as "100.0". From a million on the text is fixed, and negative numbers show
    // as 0.
    const std::pair<int64_t, const char*> numbers[] = {
        {-5, "0"},           {0, "0"},          {1, "1"},          {999, "999"},        {1000, "1.0+千"},
        {1560, "1.6+千"},    {9999, "10.0+千"}, {10000, "1.0+万"}, {123456, "12.3+万"}, {999999, "100.0+万"},
        {1000000, "100万+"},
    };
    for (const auto& [n, expected] : numbers) {
        SCOPED_TRACE(n);
        EXPECT_EQ(BaseHelper::numberString(n), expected);
    }

    // A subject without a picture of its own, or an empty name, falls back to "other".
    const std::pair<const char*, const char*> subjects[] = {
        {"语文", "yuwen"}, {"数学", "shuxue"}, {"英语", "yingyu"},  {"政治", "zhengzhi"}, {"历史", "lishi"},
        {"物理", "wuli"},  {"化学", "huaxue"}, {"生物", "shengwu"}, {"地理", "other"},    {"", "other"},
    };
    for (const auto& [name, icon] : subjects) EXPECT_EQ(BaseHelper::getSubjectImageName(name), icon) << name;
}

TEST(BaseHelperTexts, MobileNumbersAndOperatorGroups) {
    // Valid means exactly eleven digits starting with 1; blanks are not trimmed away.
    const std::pair<const char*, bool> mobiles[] = {
        {"13800138000", true},   {"19912345678", true},  {"1380013800", false},  {"138001380001", false},
        {" 13800138000", false}, {"23800138000", false}, {"1380013800a", false}, {"", false},
    };
    for (const auto& [text, valid] : mobiles) EXPECT_EQ(BaseHelper::isValidateMobile(text), valid) << text;

    // The leading digits choose the group, and -1 covers both no number and no matching group. The
    // prefix list is narrower than isValidateMobile: 17012345678 has eleven digits starting with 1
    // and still gets -1. The last entry has a known prefix but only ten digits.
    const std::pair<std::optional<std::string>, int64_t> groups[] = {
        {std::nullopt, -1},
        {std::string(""), -1},
        {std::string("13800138000"), 1},
        {std::string("14712345678"), 1},
        {std::string("18712345678"), 1},
        {std::string("18212345678"), -1},
        {std::string("13012345678"), 2},
        {std::string("18512345678"), 2},
        {std::string("13312345678"), 3},
        {std::string("18912345678"), 3},
        {std::string("15412345678"), -1},  // 154 is not a mobile prefix
        {std::string("17012345678"), -1},
        {std::string("1381234567"), -1},
    };
    for (const auto& [text, group] : groups) {
        EXPECT_EQ(BaseHelper::getPhoneNumType(text), group) << text.value_or("nil");
    }
}

TEST(BaseHelperTexts, InOrderMatchJoinedNamesAndQueryTexts) {
    // Initials of the syllables of 张晓明 (zhang xiao ming) in order, not reversed.
    EXPECT_TRUE(BaseHelper::isMatchWithSeatchText("zxm", "zhangxiaoming"));
    EXPECT_FALSE(BaseHelper::isMatchWithSeatchText("mxz", "zhangxiaoming"));
    // An empty query matches, while an empty text matches no letter. Case counts, so "Z" does not
    // find "zhang".
    EXPECT_TRUE(BaseHelper::isMatchWithSeatchText("", "abc"));
    EXPECT_FALSE(BaseHelper::isMatchWithSeatchText("a", ""));
    EXPECT_FALSE(BaseHelper::isMatchWithSeatchText("Z", "zhang"));

    EXPECT_EQ(BaseHelper::dataBindingByString(std::vector<ItemPtr>{
                  item(std::nullopt, "张三"), item(std::nullopt, "李四"), item(std::nullopt, "王五")}),
              "张三、李四、王五");
    EXPECT_EQ(BaseHelper::dataBindingByString(std::vector<ItemPtr>{}), "");

    // An empty object and a null both give no text at all, not an empty one.
    EXPECT_EQ(BaseHelper::stringFromDictionary(nlohmann::json::object()), std::nullopt);
    EXPECT_EQ(BaseHelper::stringFromDictionary(nlohmann::json()), std::nullopt);
    EXPECT_EQ(BaseHelper::stringFromDictionary({{"a", 1}}), "a=1");
    // Values go in as they are: the space is not escaped. Pairs come in key order, since a JSON
    // object here keeps its keys sorted.
    EXPECT_EQ(BaseHelper::stringFromDictionary({{"id", "x y"}, {"n", 2}}), "id=x y&n=2");
}

TEST_F(DeviceInShanghai, ItemsOfOneDayGroupOnlyWhenAdjacent) {
    platform::ScopedVirtualClock clock(local(2026, 3, 5, 12).timePoint());
    // "d" is from today like "a" and "b", but "c" from yesterday stands between them. The helper
    // compares neighbours only, so today appears as two groups and the caller has to sort first if
    // it wants one.
    std::vector<ItemPtr> items = {item(local(2026, 3, 5, 9), "a"), item(local(2026, 3, 5, 8), "b"),
                                  item(local(2026, 3, 4, 20), "c"), item(local(2026, 3, 5, 7), "d"),
                                  item(local(2026, 3, 1, 7), "e")};
    auto groups = BaseHelper::homeworkListGroupBy(items);
    ASSERT_TRUE(groups);
    ASSERT_EQ(groups->size(), 4u);
    EXPECT_EQ((*groups)[0].groupTitle, "今天的作业");
    EXPECT_EQ(namesOf((*groups)[0].groupList), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ((*groups)[1].groupTitle, "昨天的作业");
    EXPECT_EQ(namesOf((*groups)[1].groupList), (std::vector<std::string>{"c"}));
    EXPECT_EQ((*groups)[2].groupTitle, "今天的作业");
    EXPECT_EQ(namesOf((*groups)[2].groupList), (std::vector<std::string>{"d"}));
    EXPECT_EQ((*groups)[3].groupTitle, "2026-03-01 周日");

    auto drafts = BaseHelper::homeworkDraftListGroupBy(std::vector<ItemPtr>{items[0], items[1]});
    ASSERT_TRUE(drafts);
    EXPECT_EQ(drafts->size(), 1u);
    // An empty list gives no value, not an empty list of groups.
    EXPECT_FALSE(BaseHelper::homeworkListGroupBy(std::vector<ItemPtr>{}));
}

TEST_F(DeviceInShanghai, PhotosGroupByDayOrByRunsFromTheFirstOfARun) {
    std::vector<ItemPtr> photos = {item(local(2026, 3, 5, 9, 0, 0), "a"), item(local(2026, 3, 5, 9, 0, 50), "b"),
                                   item(local(2026, 3, 5, 9, 1, 30), "c"), item(local(2026, 3, 6, 9), "d")};
    // An interval of 0 groups by calendar day and titles each group with a day text; a positive
    // one groups by seconds and titles it with the date of its first photo. std::get throws on the
    // wrong kind, so the reads below check that too.
    auto days = BaseHelper::photoAlbumGroupBy(photos, 0);
    ASSERT_TRUE(days);
    ASSERT_EQ(days->size(), 2u);
    EXPECT_EQ(std::get<std::string>((*days)[0].datetime), "2026-03-05");
    EXPECT_EQ(namesOf((*days)[0].groupPhoto), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(std::get<std::string>((*days)[1].datetime), "2026-03-06");

    // Runs of 60 s: "c" is 90 s after the run's first photo, though only 40 s after "b".
    auto runs = BaseHelper::photoAlbumGroupBy(photos, 60);
    ASSERT_TRUE(runs);
    ASSERT_EQ(runs->size(), 3u);
    // "b" is 50 s after "a" and joins its run. "c" starts the second run and becomes the new
    // starting point, and "d" on the next day starts the third.
    EXPECT_EQ(std::get<Date>((*runs)[0].datetime), photos[0]->creationDate);
    EXPECT_EQ(namesOf((*runs)[0].groupPhoto), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(std::get<Date>((*runs)[1].datetime), photos[2]->creationDate);
    EXPECT_EQ(namesOf((*runs)[2].groupPhoto), (std::vector<std::string>{"d"}));
    EXPECT_FALSE(BaseHelper::photoAlbumGroupBy(std::vector<ItemPtr>{}, 60));
}
