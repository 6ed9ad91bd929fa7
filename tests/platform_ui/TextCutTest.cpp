// A bounded layout of a long text lays out only a prefix of it; what it
// shows must be exactly what the layout of the whole text shows.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Text.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextCut.h"

using namespace platform::ui;

namespace {

// A text made of `unit` repeated until it holds at least `length` UTF-16 units.
std::string textCutRepeated(const std::string& unit, size_t length) {
    std::string out;
    const size_t step = platform::text::utf16Length(unit);
    for (size_t made = 0; made < length; made += step) out += unit;
    return out;
}

struct TextCutSample {
    const char* name;
    AttributedString text;
    bool cuts;  // whether a bounded layout of it needs only a prefix
    bool objects = false;  // inline objects (an ellipsis over them needs the whole text)
};

std::vector<TextCutSample> textCutSamples() {
    const size_t n = 8000;
    std::vector<TextCutSample> out;
    out.push_back({"ascii", AttributedString(textCutRepeated(
                                "parents evening starts at seven tomorrow, please bring the signed form. ", n)),
                   true});
    out.push_back({"cjk", AttributedString(textCutRepeated("老师您好，孩子今天身体不舒服，想请假一天，明天按时到校。", n)), true});
    // Skin tones, a family joined by zero-width joiners, flags, a variation selector.
    out.push_back({"emoji", AttributedString(textCutRepeated("好👍🏻👨‍👩‍👧‍👦🇨🇳🇯🇵❤️😀 ok ", n)), true});
    // Only emoji and neutral characters: no letter settles the direction.
    out.push_back({"emoji only", AttributedString(textCutRepeated("😀🎉👍🏻 ", n)), false});
    out.push_back({"combining marks", AttributedString(textCutRepeated("e\u0301a\u0308o\u0323\u0302 n\u0303 नमस्ते ", n)), true});
    out.push_back({"hangul jamo", AttributedString(textCutRepeated("한국어 \u1100\u1161\u11A8\u1102\u1165 ", n)), true});
    out.push_back({"newlines",
                   AttributedString(textCutRepeated("第一行\n第二行很长很长很长很长很长很长很长很长很长很长很长\r\n\n三\u2029段落 ", n)),
                   true});
    out.push_back({"short lines", AttributedString(textCutRepeated("a\n", n)), true});
    out.push_back({"hebrew", AttributedString(textCutRepeated("שלום עולם, מה שלומך היום? ", n)), true});
    out.push_back({"arabic", AttributedString(textCutRepeated("مرحبا بالعالم، كيف حالك اليوم؟ ١٢٣ ", n)), true});
    out.push_back({"mixed directions", AttributedString(textCutRepeated("abc אבג 123 (def) مرحبا 4.5% ", n)), true});
    // Neutral characters after a right-to-left word take their direction from
    // what follows them, far past the shown lines.
    out.push_back({"neutral run",
                   AttributedString("abc אבג " + textCutRepeated(".", 3000) + " דהו " + textCutRepeated("xyz ", n)),
                   true});
    out.push_back({"narrow glyphs", AttributedString(textCutRepeated("iiiii|||||.....lllll''''':::::", n)), true});
    out.push_back({"no break", AttributedString(textCutRepeated("abcdefghijklmnopqrstuvwxyz", n)), true});
    out.push_back({"spaces", AttributedString("start" + textCutRepeated(" ", n / 4) + textCutRepeated("end ", n)), true});
    out.push_back({"embedding", AttributedString(textCutRepeated("abc \u202Bאבג\u202C def ", n)), false});
    {
        // Smaller type, tighter letters and inline pictures.
        AttributedString rich(textCutRepeated("今天的作业\uFFFC是 homework 三道题 ", n));
        for (size_t at = 0; at + 20 < rich.length(); at += 97) rich.addFont(Font::system(8), {at, 20});
        TextAttributes tight;
        tight.kern = -0.2;
        rich.addAttributes(tight, {30, 400});
        const std::string& s = rich.string();
        TextAttributes face;
        face.attachment = Size{16, 16};
        for (size_t i = 0; (i = s.find("\uFFFC", i)) != std::string::npos; i += 3) {
            rich.addAttributes(face, {platform::text::utf16OffsetForByte(s, i), 1});
        }
        out.push_back({"attributes", rich, true, true});
    }
    return out;
}

struct TextCutStyle {
    const char* name;
    LineBreakMode mode;
    int lines;
    double width;
    double height;
    TextAlignment alignment;
    double spacing;
    bool bounded;  // whether the layout may cut
};

const TextCutStyle kTextCutStyles[] = {
    {"tail, one line", LineBreakMode::TruncateTail, 1, 200, kUnlimited, TextAlignment::Left, 0, true},
    {"tail, two lines, centred", LineBreakMode::TruncateTail, 2, 120, kUnlimited, TextAlignment::Center, 0, true},
    {"word wrap, three lines, right", LineBreakMode::WordWrap, 3, 200, kUnlimited, TextAlignment::Right, 4, true},
    {"word wrap, one line", LineBreakMode::WordWrap, 1, 150, kUnlimited, TextAlignment::Natural, 0, true},
    {"char wrap, two lines", LineBreakMode::CharWrap, 2, 90, kUnlimited, TextAlignment::Left, 0, true},
    {"clip, two lines, justified", LineBreakMode::Clip, 2, 150, kUnlimited, TextAlignment::Justified, 0, true},
    {"word wrap in a height", LineBreakMode::WordWrap, 0, 200, 60, TextAlignment::Left, 2, true},
    {"tail in a height", LineBreakMode::TruncateTail, 0, 160, 45, TextAlignment::Left, 0, true},
    {"tail, lines and a height", LineBreakMode::TruncateTail, 4, 100, 30, TextAlignment::Left, 0, true},
    {"clip, one line", LineBreakMode::Clip, 1, 200, kUnlimited, TextAlignment::Right, 0, false},
    {"head, one line", LineBreakMode::TruncateHead, 1, 200, kUnlimited, TextAlignment::Left, 0, false},
    {"middle, two lines", LineBreakMode::TruncateMiddle, 2, 120, kUnlimited, TextAlignment::Left, 0, false},
    {"word wrap, unbounded", LineBreakMode::WordWrap, 0, 200, kUnlimited, TextAlignment::Left, 0, false},
    {"one line, no width", LineBreakMode::TruncateTail, 1, kUnlimited, kUnlimited, TextAlignment::Left, 0, false},
};

std::shared_ptr<Image> textCutDrawn(const TextLayout& layout, double width) {
    const Size box{std::isfinite(width) ? width : 400, 120};
    return Image::drawn(box, 2, [&](cairo_t* cr) { layout.draw(cr, {{0, 0}, box}); });
}

// The shown runs, one a line: line, UTF-16 range, frame, object or text.
std::string textCutRuns(const TextLayout& layout) {
    std::string out;
    for (const TextRun& run : layout.runs()) {
        char line[160];
        std::snprintf(line, sizeof line, "%d [%zu+%zu] %.3f,%.3f %.3fx%.3f%s\n", run.line, run.range.location,
                      run.range.length, run.frame.x(), run.frame.y(), run.frame.width(), run.frame.height(),
                      run.attachment ? " object" : "");
        out += line;
    }
    return out;
}

}  // namespace

TEST(TextCut, ABoundedLayoutOfALongTextShowsWhatTheWholeTextShows) {
    for (const TextCutSample& sample : textCutSamples()) {
        for (const TextCutStyle& look : kTextCutStyles) {
            SCOPED_TRACE(std::string(sample.name) + " / " + look.name);
            TextStyle style;
            style.font = Font::system(15);
            style.lineBreak = look.mode;
            style.numberOfLines = look.lines;
            style.alignment = look.alignment;
            style.lineSpacing = look.spacing;
            std::optional<TextLayout> whole;
            {
                textcut::WholeTexts all;
                whole.emplace(sample.text, style, look.width, look.height);
            }
            ASSERT_EQ(textcut::lastLaidOutLength(), sample.text.length());
            const TextLayout shown(sample.text, style, look.width, look.height);
            if (sample.cuts && look.bounded && !(sample.objects && look.mode == LineBreakMode::TruncateTail)) {
                EXPECT_LT(textcut::lastLaidOutLength(), sample.text.length());
            } else if (!look.bounded) {
                EXPECT_EQ(textcut::lastLaidOutLength(), sample.text.length());
            }
            EXPECT_EQ(shown.size(), whole->size());
            EXPECT_EQ(shown.lineCount(), whole->lineCount());
            EXPECT_EQ(shown.isTruncated(), whole->isTruncated());
            EXPECT_EQ(shown.totalLineCount() > shown.lineCount(), whole->totalLineCount() > whole->lineCount());
            EXPECT_EQ(textCutRuns(shown), textCutRuns(*whole));
            EXPECT_TRUE(textCutDrawn(shown, look.width)->pngData() == textCutDrawn(*whole, look.width)->pngData());
        }
    }
}

TEST(TextCut, OneLineOfAReplySizedTextLaysOutAFewThousandCharacters) {
    // 1.9 MB of text in a row's one line, two lines and a fixed height.
    const std::string huge = textCutRepeated("请假理由：孩子发烧需要在家休息，明天复诊后再定返校时间。", 640'000);
    ASSERT_GT(huge.size(), size_t{1'900'000});
    struct Case {
        LineBreakMode mode;
        int lines;
        double height;
    } cases[] = {{LineBreakMode::TruncateTail, 1, kUnlimited},
                 {LineBreakMode::WordWrap, 2, kUnlimited},
                 {LineBreakMode::WordWrap, 0, 300}};
    for (const auto& c : cases) {
        TextStyle style;
        style.font = Font::system(15);
        style.lineBreak = c.mode;
        style.numberOfLines = c.lines;
        textcut::resetLargestLaidOutBytes();
        const TextLayout layout(huge, style, 300, c.height);
        EXPECT_TRUE(layout.isTruncated());
        EXPECT_LT(textcut::lastLaidOutLength(), 10'000u) << c.lines;
        EXPECT_LT(textcut::largestLaidOutBytes(), size_t{30'000}) << c.lines;
        // The shown part is the text's start.
        const auto runs = layout.runs();
        ASSERT_FALSE(runs.empty());
        EXPECT_EQ(runs.front().range.location, 0u);
    }
}
