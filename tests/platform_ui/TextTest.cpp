#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>

#include "platform/foundation/Text.h"
#include "platform/ui/Color.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Path.h"
#include "platform/ui/Text.h"
#include "platform/ui/Window.h"
#include "tests/platform_ui/UiFixture.h"
#include "tests/support/ShownText.h"

using namespace platform::ui;
using quv::test::near;

namespace {
class Texts : public quv::test::UiTest {};
}  // namespace

TEST(AttributedText, RangesApplyOnlyInsideTheText) {
    AttributedString s("今天的作业：三道");  // 8 UTF-16 units
    struct Case {
        Range range;
        bool applies;
    } cases[] = {{{3, 3}, true}, {{0, 8}, true}, {{6, 3}, false}, {{8, 1}, false}, {{8, 0}, true}, {{9, 0}, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(s.addColor(Color::red(), c.range), c.applies) << c.range.location << "+" << c.range.length;
    }
    AttributedString t("作业：三道");
    t.addColor(Color::red(), {3, 2});
    t.addFont(Font::boldSystem(17), {0, 2});
    EXPECT_EQ(t.attributesAt(3).color, Color::red());
    EXPECT_FALSE(t.attributesAt(2).color.has_value());
    EXPECT_EQ(t.attributesAt(1).font, Font::boldSystem(17));
    // Replacing text moves later runs along with it.
    ASSERT_TRUE(t.replace({0, 2}, "今天作业"));
    EXPECT_EQ(t.string(), "今天作业：三道");
    EXPECT_EQ(t.attributesAt(5).color, Color::red());
    EXPECT_FALSE(t.attributesAt(4).color.has_value());
    EXPECT_EQ(t.attributesAt(3).font, Font::boldSystem(17));
}

TEST_F(Texts, ColourAndFontRangesShowInTheDrawnLabel) {
    AttributedString s("今日发帖人数 128");
    s.addColor(Color::red(), {7, 3});
    s.addFont(Font::boldSystem(24), {7, 3});
    auto label = View::make<Label>(Rect{10, 100, 300, 40});
    label->setAttributedText(s);
    label->setFont(Font::system(14));
    window->addSubview(label);
    auto shot = screen();
    int red = 0, black = 0;
    for (int y = 200; y < 280; ++y) {
        for (int x = 20; x < 620; ++x) {
            Color c = shot->pixel(x, y);
            if (c.r > 0.8 && c.g < 0.3 && c.b < 0.3) ++red;
            if (c.r < 0.2 && c.g < 0.2 && c.b < 0.2) ++black;
        }
    }
    EXPECT_GT(red, 100);
    EXPECT_GT(black, 100);
    // The bigger font makes the line taller than the plain one.
    Size plain = measureText("今日发帖人数 128", Font::system(14));
    EXPECT_GT(label->sizeThatFits({0, 0}).height, plain.height + 5);
}

TEST(TextMeasure, LimitsOfWidthHeightAndLinesAreKept) {
    const std::string text = "老师您好，孩子今天身体不舒服，想请假一天，明天按时到校，谢谢您的理解与支持。";
    Font font = Font::system(15);
    Size one = singleLineSize(text, font);
    Size wrapped = measureText(text, font, {120, kUnlimited});
    EXPECT_LE(wrapped.width, 120);
    EXPECT_GT(wrapped.height, one.height * 3);
    // A height limit keeps whole lines that fit.
    Size limited = measureText(text, font, {120, one.height * 2.5});
    EXPECT_LE(limited.height, one.height * 2.5);
    EXPECT_GE(limited.height, one.height * 2 - 1e-6);
    // A line count limit does the same.
    TextStyle three{font};
    three.numberOfLines = 3;
    TextLayout layout(text, three, 120);
    EXPECT_EQ(layout.lineCount(), 3);
    EXPECT_GT(layout.totalLineCount(), 3);
    EXPECT_TRUE(layout.isTruncated());
    // Character wrapping packs at least as much on a line as word wrapping.
    TextStyle chars{font};
    chars.lineBreak = LineBreakMode::CharWrap;
    const std::string latin = "parents evening starts at seven tomorrow";
    EXPECT_LE(TextLayout(latin, chars, 100).totalLineCount(), TextLayout(latin, TextStyle{font}, 100).totalLineCount());
    // Fonts: bold lays more ink, and the line height follows the size.
    auto ink = [](const Font& f) {
        auto img = Image::drawn({80, 30}, 2, [&](cairo_t* cr) { drawText(cr, "家校通讯", {0, 0}, f, Color::black()); });
        double sum = 0;
        for (int y = 0; y < 60; ++y) {
            for (int x = 0; x < 160; ++x) sum += img->pixel(x, y).a;
        }
        return sum;
    };
    EXPECT_GT(ink(Font::boldSystem(15)), ink(font) * 1.15);
    EXPECT_NEAR(Font::system(30).lineHeight(), 2 * Font::system(15).lineHeight(), 1);
    EXPECT_GT(Font::system(15).ascender(), 0);
    EXPECT_LT(Font::system(15).descender(), 0);
}

TEST(TextMeasure, InlineAttachmentsTakeTheirBoxAndRunsCoverTheShownLines) {
    const Font font = Font::system(16);
    const double line = font.lineHeight();
    // "ab", two objects, "cd": the objects are line-high squares that change
    // no line's height.
    AttributedString s("ab\uFFFC\uFFFCcd");
    TextAttributes box;
    box.attachment = Size{line, line};
    ASSERT_TRUE(s.addAttributes(box, {2, 2}));
    TextStyle style;
    style.font = font;
    const TextLayout one(s, style);
    EXPECT_DOUBLE_EQ(one.size().height, line);
    const double ab = measureText("ab", font).width, cd = measureText("cd", font).width;
    EXPECT_NEAR(one.size().width, ab + 2 * line + cd, 1e-6);
    std::vector<Rect> boxes;
    size_t covered = 0;
    for (const TextRun& run : one.runs()) {
        covered += run.range.length;
        if (run.attachment) boxes.push_back(run.frame);
    }
    EXPECT_EQ(covered, 6u);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_NEAR(boxes[0].x(), ab, 1e-6);
    EXPECT_NEAR(boxes[1].x(), ab + line, 1e-6);
    EXPECT_DOUBLE_EQ(boxes[1].height(), line);

    // Wrapped into lines of one object each, and only the shown lines have runs.
    style.numberOfLines = 2;
    const TextLayout wrapped(s, style, line + 1);
    int lastLine = -1;
    for (const TextRun& run : wrapped.runs()) lastLine = std::max(lastLine, run.line);
    EXPECT_EQ(lastLine, 1);
    EXPECT_DOUBLE_EQ(wrapped.size().height, 2 * line);
}

namespace {

const LineBreakMode kWrappingModes[] = {LineBreakMode::WordWrap, LineBreakMode::CharWrap};

// The text laid out by words and by characters (the mode's index in
// kWrappingModes) at every width from three characters to its whole line.
void wrapAtEveryWidth(const std::string& text, double size,
                      const std::function<void(const TextLayout&, double width, size_t mode)>& check) {
    for (size_t mode = 0; mode < std::size(kWrappingModes); ++mode) {
        SCOPED_TRACE(text + (kWrappingModes[mode] == LineBreakMode::CharWrap ? " by characters" : " by words"));
        TextStyle style{Font::system(size)};
        style.lineBreak = kWrappingModes[mode];
        const double whole = singleLineSize(text, style.font).width;
        for (double width = 3 * size; width < whole; width += 1) check(TextLayout(text, style, width), width, mode);
    }
}

}  // namespace

// Chinese text wrapped at every width from a few characters to the whole
// line, by words and by characters: a closing mark never starts a line, an
// opening quotation mark never ends one; every case has widths at which the
// mark does end a line. Character wrapping still breaks inside a long number.
TEST(TextMeasure, ClosingMarksStayAtTheEndOfTheLineBefore) {
    struct Case {
        std::string text;
        double size;
    };
    const Case cases[] = {
        {.text = "请求超时，请稍后再试", .size = 17},
        {.text = "订购可能已提交，请稍后在“已订购”中查看，勿重复订购", .size = 13},
        {.text = "请直接联系班主任：在通讯录里找到班主任，发消息说明请假的日期和事由，班主任确认后会回复您。",
         .size = 15},
        {.text = "亲子阅读小课堂（第2讲）开课啦！欢迎家长一起参加。", .size = 14},
        {.text = "孩子回家说很开心！老师辛苦了！", .size = 16},
    };
    const std::vector<std::string> closing = {"，", "。", "”", "）", "！", "：", "、"};
    const std::vector<std::string> opening = {"“", "（"};
    auto isOneOf = [](const std::string& c, const std::vector<std::string>& set) {
        return std::find(set.begin(), set.end(), c) != set.end();
    };
    for (const auto& c : cases) {
        int markEndsALine[std::size(kWrappingModes)] = {};
        wrapAtEveryWidth(c.text, c.size, [&](const TextLayout& layout, double width, size_t mode) {
            ASSERT_GT(layout.lineCount(), 1) << width;
            int line = 0;
            std::string last;
            for (const TextRun& run : layout.runs()) {
                const std::string first = platform::text::substringUtf16(c.text, {run.range.location, 1});
                if (run.line != line || run.range.location == 0) {
                    EXPECT_FALSE(isOneOf(first, closing))
                        << "line " << run.line << " starts with " << first << " at width " << width;
                    if (run.line != line) {
                        EXPECT_FALSE(isOneOf(last, opening))
                            << "line " << line << " ends with " << last << " at width " << width;
                        if (isOneOf(last, closing)) ++markEndsALine[mode];
                    }
                    line = run.line;
                }
                last = platform::text::substringUtf16(c.text, {run.range.end() - 1, 1});
            }
        });
        for (size_t mode = 0; mode < std::size(kWrappingModes); ++mode)
            EXPECT_GT(markEndsALine[mode], 0) << c.text << ": some width puts a mark at a line's end in mode " << mode;
    }
    TextStyle chars{Font::system(15)};
    chars.lineBreak = LineBreakMode::CharWrap;
    const std::string number = "13800000002，13800000003";
    const TextLayout narrow(number, chars, singleLineSize("1380000", chars.font).width + 1);
    ASSERT_GT(narrow.lineCount(), 2);
    EXPECT_EQ(narrow.runs().front().range.length, 7u) << "the number breaks where the line is full";
}

// An amount with its currency sign or its unit, wrapped at every width from
// a few characters to the whole line, by words and by characters: no line
// breaks inside it ("5.50元/" over "月", "￥" over "9.90"), and at some
// width a line breaks right before it.
TEST(TextMeasure, AnAmountStaysOnOneLineWithItsSignAndItsUnit) {
    struct Case {
        std::string text;
        std::string amount;
        double size;
    };
    const Case cases[] = {
        {.text = "您即将开通书写套餐业务，资费5.50元/月，是否立即开通", .amount = "5.50元/月", .size = 13},
        {.text = "  开通业务 :   汉字书写练习套餐   12.00元/月", .amount = "12.00元/月", .size = 14},
        {.text = "金额:1299.90元，订购周期:12个月", .amount = "1299.90元", .size = 12},
        {.text = "原价￥ 39.80，兑换只需450积分", .amount = "￥ 39.80", .size = 14},
    };
    for (const auto& c : cases) {
        const size_t at = platform::text::utf16Length(c.text.substr(0, c.text.find(c.amount)));
        const size_t end = at + platform::text::utf16Length(c.amount);
        bool startsALine[std::size(kWrappingModes)] = {};
        wrapAtEveryWidth(c.text, c.size, [&](const TextLayout& layout, double width, size_t mode) {
            int line = 0;
            for (const TextRun& run : layout.runs()) {
                if (run.line == line) continue;
                line = run.line;
                const size_t start = run.range.location;
                EXPECT_FALSE(start > at && start < end) << "a line starts inside " << c.amount << " at width " << width;
                startsALine[mode] = startsALine[mode] || start == at;
            }
        });
        for (size_t mode = 0; mode < std::size(kWrappingModes); ++mode)
            EXPECT_TRUE(startsALine[mode]) << c.text << ": some width breaks the line before it in mode " << mode;
    }
}

TEST_F(Texts, ShrinkToFitMakesALongTitleFitItsWidth) {
    auto label = View::make<Label>(Rect{10, 100, 120, 30});
    label->setText("二〇二六年春季学期期末考试成绩");
    label->setFont(Font::system(17));
    label->setAdjustsFontSizeToFitWidth(true);
    label->setMinimumScaleFactor(0.3);
    Font used = label->effectiveFont();
    EXPECT_LT(used.pointSize, 17);
    EXPECT_LE(singleLineSize(label->text(), used).width, 120);
    label->setMinimumScaleFactor(0.9);  // not allowed to shrink that far: stops at the limit
    EXPECT_NEAR(label->effectiveFont().pointSize, 17 * 0.9, 1e-9);
}

TEST(Colours, HexHsbAndWhiteForms) {
    struct Case {
        const char* text;
        std::optional<Color> expected;
    } cases[] = {
        {"#2BA3F2", Color::withRGB255(0x2B, 0xA3, 0xF2)},
        {"2ba3f2", Color::withRGB255(0x2B, 0xA3, 0xF2)},
        {"0xFF0000", Color::red()},
        {"#F00", Color::red()},
        {"#80FF0000", Color::red().withAlpha(128 / 255.0)},
        {"#GG0000", std::nullopt},
        {"", std::nullopt},
        {"#12345", std::nullopt},
        // More digits than a colour holds, 17 of them past what a number holds.
        {"#1234567890ABCDEF1", std::nullopt},
        {"0x123456789", std::nullopt},
        {"+12", std::nullopt},
        {"-FFF", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(Color::fromHexString(c.text), c.expected) << c.text;
    Color teal = Color::withHSB(0.5, 0.8, 0.6);
    double h, s, b;
    teal.getHSB(h, s, b);
    EXPECT_NEAR(h, 0.5, 1e-9);
    EXPECT_NEAR(s, 0.8, 1e-9);
    EXPECT_NEAR(b, 0.6, 1e-9);
    EXPECT_EQ(Color::withWhite(0.922).hexString(), "#EBEBEB");
    EXPECT_TRUE(Color::withWhite(0.5, 0).isClear());
}

TEST(Paths, ShapesContainWhatTheyCover) {
    Path rounded = Path::roundedRect({0, 0, 100, 50}, 20);
    Path arc = Path::arc({50, 50}, 40, 0, M_PI, true);  // the lower half (y grows downwards)
    arc.close();
    Path ring = Path::ovalIn({0, 0, 100, 100});
    ring.append(Path::ovalIn({25, 25, 50, 50}));
    ring.fillRule = FillRule::EvenOdd;
    Path bite;  // a corner rounded with a tangent arc
    bite.moveTo({0, 0});
    bite.addArcToPoint({100, 0}, {100, 100}, 30);
    bite.lineTo({100, 100});
    bite.lineTo({0, 100});
    bite.close();
    struct Case {
        const Path* path;
        Point p;
        bool inside;
    } cases[] = {
        {&rounded, {50, 25}, true}, {&rounded, {2, 2}, false}, {&rounded, {98, 48}, false}, {&rounded, {20, 2}, true},
        {&arc, {50, 80}, true},     {&arc, {50, 20}, false},   {&ring, {10, 50}, true},     {&ring, {50, 50}, false},
        {&bite, {97, 3}, false},    {&bite, {60, 10}, true},   {&bite, {90, 50}, true},
    };
    for (const auto& c : cases) EXPECT_EQ(c.path->contains(c.p), c.inside) << c.p.x << "," << c.p.y;
    EXPECT_EQ(rounded.bounds(), (Rect{0, 0, 100, 50}));
    Path moved = rounded;
    moved.apply(AffineTransform::makeTranslation(10, 5).scaled(2, 2));
    EXPECT_EQ(moved.bounds(), (Rect{10, 5, 200, 100}));
}

// A width worked out from frames can land a hair below the measured width
// (41.999999999999993 for 42); such a text still shows whole, while a width
// really too small still cuts it.
TEST_F(Texts, ATextMeasuredToFitAWidthShowsWholeInIt) {
    struct Case {
        const char* text;
        double size;
    };
    const Case cases[] = {{"发消息", 14}, {"发通知", 14}, {"三年级一班", 13}, {"共1人", 12}, {"parents", 15}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        TextStyle one{Font::system(c.size)};
        one.numberOfLines = 1;
        one.lineBreak = LineBreakMode::TruncateTail;
        const double fit = std::ceil(singleLineSize(c.text, one.font).width - 1e-9);
        EXPECT_FALSE(TextLayout(c.text, one, fit).isTruncated());
        EXPECT_FALSE(TextLayout(c.text, one, std::nextafter(fit, 0.0)).isTruncated());
        EXPECT_FALSE(TextLayout(c.text, one, fit - 1e-9).isTruncated());
        EXPECT_TRUE(TextLayout(c.text, one, fit - 2).isTruncated());

        // A label sized to its text, then moved about by its centre and origin.
        auto label = View::make<Label>(Rect{0, 0, 200, 20});
        label->setFont(one.font);
        label->setText(c.text);
        label->sizeToFit();
        for (double x : {51.0 + 1.0 / 3, 15.0 + 2.0 / 3, 212.333333333, 0.1}) {
            label->setFrame({x, 13, label->frame().width(), label->frame().height()});
            label->setCenter({label->center().x + 0.7, 23});
            EXPECT_TRUE(quv::test::labelShowsWholeText(*label)) << x << " " << label->bounds().width();
        }
        label->setFrame({0, 0, fit - 2, 20});
        EXPECT_FALSE(quv::test::labelShowsWholeText(*label));
    }
}
