// Dates: the readers of date texts, and the arithmetic and descriptions of
// the date helpers with counts and moments taken from the input.
#include <cstring>

#include "data/ModelDates.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/DateFormatter.h"
#include "tests/fuzz/entry/FuzzSetup.h"
#include "utilities/NSDateCategory.h"
#include "utilities/NSStringCategory.h"

namespace {

// Byte 8 of the input picks one entry modulo the array's length, so adding, removing or reordering
// patterns changes what a saved input replays.
const char* const kPatterns[] = {"yyyy-MM-dd HH:mm:ss",     "yyyy-MM-dd", "HH:mm",
                                 "yyyy/MM/dd HH:mm:ss.SSS", "EEEE MMM d", "yyyy年MM月dd日"};

}  // namespace

// Bytes 0 to 7 serve as both count and moment, byte 8 selects the pattern and the last argument of
// stringFromDate, and the rest is the date text. Results are dropped, so a finding here is a
// crash, a hang or a sanitizer report.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    quv::fuzz::setUpOnce();
    quv::fuzz::Quiet quiet;
    // Exactly nine bytes is enough and leaves the date text empty.
    if (size < 9) return 0;
    int64_t count = 0;
    // memcpy because data need not be aligned for an int64_t. Any bit pattern may come out,
    // including the most negative count.
    std::memcpy(&count, data, sizeof count);
    double moment = 0;
    // The same eight bytes again, so the two are tied: a moment of 1.0 comes with a count of
    // 4607182418800017408. NaN and infinities occur too.
    std::memcpy(&moment, data, sizeof moment);
    const std::string text = quv::fuzz::text(data + 9, size - 9);
    // With 27 in byte 8, 27 % 6 gives index 3, the slashed pattern with milliseconds.
    const platform::DateFormatter formatter(kPatterns[data[8] % std::size(kPatterns)]);

    std::vector<platform::Date> dates;
    for (auto read : {quv::ModelDates::dateFromText(text), quv::NSDateCategory::createDateWithTimeStr(text),
                      quv::NSStringCategory::toDateWithTdate(text), formatter.parse(text)}) {
        if (read) dates.push_back(*read);
    }
    quv::NSDateCategory::pastDateFormat(text);
    // These two go in whether or not the text was read, so the loop below has two to six dates.
    dates.push_back(quv::NSDateCategory::dateWithTimeIntervalInMilliSecondSince1970(moment));
    dates.push_back(platform::Date::fromSeconds(moment));
    quv::NSDateCategory::formattedTimeFromTimeInterval(count);

    const platform::Date now = platform::Date::now();
    for (platform::Date date : dates) {
        for (platform::Date moved :
             {quv::NSDateCategory::dateByAddingDays(date, count),
              quv::NSDateCategory::dateBySubtractingDays(date, count),
              quv::NSDateCategory::dateByAddingHours(date, count),
              quv::NSDateCategory::dateBySubtractingHours(date, count),
              quv::NSDateCategory::dateByAddingMinutes(date, count),
              quv::NSDateCategory::dateBySubtractingMinutes(date, count),
              quv::NSDateCategory::dateWithDaysBeforeNow(count), quv::NSDateCategory::dateWithHoursFromNow(count),
              quv::NSDateExtension::addComponentWithDays(date, count),
              quv::NSDateExtension::addComponentWithHour(date, count),
              quv::NSDateExtension::addComponentWithMonth(date, count)}) {
            formatter.format(moved);
            quv::NSDateCategory::hoursAfterDate(moved, now);
            quv::NSDateCategory::daysBeforeDate(moved, now);
            quv::NSDateCategory::distanceInDaysToDate(moved, now);
        }
        quv::NSDateCategory::formattedDateDescription(date);
        quv::NSDateCategory::timeIntervalDescription(date);
        quv::NSDateCategory::minuteDescription(date);
        quv::NSDateCategory::dateAtStartOfDay(date);
        quv::NSDateCategory::isThisWeek(date);
        quv::NSDateCategory::stringFromDate(date, data[8] % 20);
    }
    return 0;
}
