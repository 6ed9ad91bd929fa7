// The 15-unit limit of a photo's description and its counter, as the edit
// and upload screens apply it after each change of the text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "albums/DescriptionLimit.h"
#include "platform/foundation/Text.h"

using namespace quv;

TEST(DescriptionLimit, LongTextsKeepTheirFirstFifteenUnitsUnlessAChineseCompositionIsUnderWay) {
    struct Case {
        const char* name;
        std::string text;
        bool composing;
        std::string language;
        std::string kept;
    };
    const std::string sixteen = "abcdefghijklmnop";
    // Far over the limit, as one paste can bring it: the cut has to drop 25 units at once, not
    // just the last one.
    const std::string forty = std::string(40, 'x');
    // Each of these characters is one UTF-16 unit but three bytes in UTF-8. A limit counted in
    // bytes would stop after 5 characters instead of 15.
    const std::string chinese = "运动会真开心我们班拿了第一名好棒";               // 16 characters
    // A cut after unit 15 would fall between the two halves of the pair, so the whole character
    // goes and 14 units remain.
    const std::string emojiAtTheEnd = std::string(14, 'a') + "\xF0\x9F\x98\x80";  // 14 + a surrogate pair
    // Only a composition under way in Chinese lifts the limit. The cases with just one of the two,
    // committed Chinese text and composing in "en", are both cut.
    const std::vector<Case> cases = {
        {.name = "a 16th letter", .text = sixteen, .composing = false, .language = "en", .kept = "abcdefghijklmno"},
        {.name = "a pasted text",
         .text = forty,
         .composing = false,
         .language = "zh-Hans",
         .kept = std::string(15, 'x')},
        {.name = "a committed Chinese text",
         .text = chinese,
         .composing = false,
         .language = "zh-Hans",
         .kept = "运动会真开心我们班拿了第一名好"},
        {.name = "a Chinese composition under way",
         .text = chinese,
         .composing = true,
         .language = "zh-Hans",
         .kept = chinese},
        {.name = "another language cuts while composing",
         .text = sixteen,
         .composing = true,
         .language = "en",
         .kept = "abcdefghijklmno"},
        {.name = "fifteen units stay",
         .text = std::string(15, 'y'),
         .composing = false,
         .language = "en",
         .kept = std::string(15, 'y')},
        {.name = "a character is never split",
         .text = emojiAtTheEnd,
         .composing = false,
         .language = "en",
         .kept = std::string(14, 'a')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DescriptionLimit::limited(c.text, c.composing, c.language), c.kept);
    }
}

TEST(DescriptionLimit, TheCounterShowsTheLengthBeforeCuttingAtMostFifteen) {
    EXPECT_EQ(DescriptionLimit::counter(0), "限定字符 0/15");
    EXPECT_EQ(DescriptionLimit::counter(7), "限定字符 7/15");
    // The argument is the uncut length; 40 is shown as 15, so the counter never passes its own
    // limit.
    EXPECT_EQ(DescriptionLimit::counter(40), "限定字符 15/15");
}
