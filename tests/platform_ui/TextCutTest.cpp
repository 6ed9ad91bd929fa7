// A bounded layout of a long text lays out only a prefix of it; what it
// shows must be exactly what the layout of the whole text shows.
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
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
    // Whole units are appended, so no character is split at the end and the result may overshoot:
    // 26 letters repeated for 8000 give 308 copies, 8008 UTF-16 units. The unit must not be empty,
    // as a step of zero would never end the loop.
    for (size_t made = 0; made < length; made += step) out += unit;
    return out;
}

// One text of the comparison test. The two flags only steer what is expected of the laid out
// length; size, lines, runs and pixels are compared for every sample whatever they say.
struct TextCutSample {
    const char* name;
    AttributedString text;
    bool cuts;             // whether a bounded layout of it needs only a prefix
    bool objects = false;  // inline objects (an ellipsis over them needs the whole text)
};

std::vector<TextCutSample> textCutSamples() {
    // Far more than any bounded style below can show, so a layout that needs only a prefix is
    // clearly shorter than the text.
    const size_t n = 8000;
    std::vector<TextCutSample> out;
    out.push_back({"ascii",
                   AttributedString(
                       textCutRepeated("parents evening starts at seven tomorrow, please bring the signed form. ", n)),
                   true});
    out.push_back({"cjk",
                   AttributedString(textCutRepeated("老师您好，孩子今天身体不舒服，想请假一天，明天按时到校。", n)),
                   true});
    // Skin tones, a family joined by zero-width joiners, flags, a variation selector.
    out.push_back(
        {"emoji",
         AttributedString(textCutRepeated("好👍🏻👨‍👩‍👧‍👦🇨🇳🇯🇵❤️😀 ok ", n)),
         true});
    // Only emoji and neutral characters: no letter settles the direction.
    out.push_back({"emoji only", AttributedString(textCutRepeated("😀🎉👍🏻 ", n)), false});
    out.push_back(
        {"combining marks", AttributedString(textCutRepeated("e\u0301a\u0308o\u0323\u0302 n\u0303 नमस्ते ", n)), true});
    out.push_back(
        {"hangul jamo", AttributedString(textCutRepeated("한국어 \u1100\u1161\u11A8\u1102\u1165 ", n)), true});
    // Paragraphs end in different ways here: a line feed, a carriage return with line feed, an
    // empty paragraph and U+2029. A prefix has to count each of them as the whole text does.
    out.push_back({"newlines",
                   AttributedString(textCutRepeated(
                       "第一行\n第二行很长很长很长很长很长很长很长很长很长很长很长\r\n\n三\u2029段落 ", n)),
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
    // The 2000 spaces after "start" are one run of white space much wider than any line, so the
    // place where a line ends and the next word lie far apart.
    out.push_back(
        {"spaces", AttributedString("start" + textCutRepeated(" ", n / 4) + textCutRepeated("end ", n)), true});
    // U+202B opens a right-to-left embedding and U+202C closes it. With cuts false and a bounded
    // style the test expects nothing of the laid out length, only that the same is shown.
    out.push_back({"embedding", AttributedString(textCutRepeated("abc \u202Bאבג\u202C def ", n)), false});
    {
        // Smaller type, tighter letters and inline pictures.
        AttributedString rich(textCutRepeated("今天的作业\uFFFC是 homework 三道题 ", n));
        // Twenty units in every 97 get the small font, so lines mix two sizes. The bound keeps
        // each range inside the text, since a range reaching past the end is not applied.
        for (size_t at = 0; at + 20 < rich.length(); at += 97) rich.addFont(Font::system(8), {at, 20});
        TextAttributes tight;
        tight.kern = -0.2;
        // Units 30 to 429 are tightened, which overlaps several of the small stretches (97 to 116,
        // 194 to 213 and so on), so runs with font, kerning and both occur near the start.
        rich.addAttributes(tight, {30, 400});
        const std::string& s = rich.string();
        TextAttributes face;
        face.attachment = Size{16, 16};
        // U+FFFC takes three bytes in UTF-8, hence the step of 3 past each match. The search runs
        // on bytes while attribute ranges count UTF-16 units, so each offset is converted. The
        // loop also relies on addAttributes leaving the characters as they are.
        for (size_t i = 0; (i = s.find("\uFFFC", i)) != std::string::npos; i += 3) {
            rich.addAttributes(face, {platform::text::utf16OffsetForByte(s, i), 1});
        }
        // The last flag exempts this sample from the shorter-length expectation under tail
        // truncation; under word wrap, character wrap and clipping it must still be cut.
        out.push_back({"attributes", rich, true, true});
    }
    return out;
}

// One way of laying out a sample. Zero lines means no limit on their number, and kUnlimited lifts
// the limit on width or height.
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

// The bounded entries limit the width together with the lines, the height or both. Head and middle
// truncation show the end of the text, so no prefix can serve them; without a width, or without a
// limit on lines and height, nothing says where a prefix could stop.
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

// An infinite width cannot size an image, so 400 points stand in for it. The box is 120 points
// high, 240 pixel rows at scale 2; lines further down fall outside the picture and are compared
// only through their runs.
std::shared_ptr<Image> textCutDrawn(const TextLayout& layout, double width) {
    const Size box{std::isfinite(width) ? width : 400, 120};
    return Image::drawn(box, 2, [&](cairo_t* cr) { layout.draw(cr, {{0, 0}, box}); });
}

// The shown runs, one a line: line, UTF-16 range, frame, object or text.
std::string textCutRuns(const TextLayout& layout) {
    std::string out;
    for (const TextRun& run : layout.runs()) {
        // snprintf never writes past the buffer; a longer line would be shortened. Frames are
        // printed to three decimals, which hides tiny rounding differences, and as text a mismatch
        // is readable in the failure message.
        char line[160];
        std::snprintf(line, sizeof line, "%d [%zu+%zu] %.3f,%.3f %.3fx%.3f%s\n", run.line, run.range.location,
                      run.range.length, run.frame.x(), run.frame.y(), run.frame.width(), run.frame.height(),
                      run.attachment ? " object" : "");
        out += line;
    }
    return out;
}

}  // namespace

// Lays out each of the 17 samples in each of the 14 styles twice, once whole and once as the
// layout chooses, and compares the two. The whole layout is the reference, so no expected
// positions are written down.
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
            // Optional so that the layout can be built inside the inner scope and still be there
            // after it for the comparisons.
            std::optional<TextLayout> whole;
            {
                // While this object lives, layouts take the whole text. It has to be gone before
                // the second layout is made, or that one would not be cut either and the
                // comparison would prove nothing.
                textcut::WholeTexts all;
                whole.emplace(sample.text, style, look.width, look.height);
            }
            // Confirms that the reference really covered the whole text. The figure belongs to the
            // latest layout, so it must be read before the next one is built.
            ASSERT_EQ(textcut::lastLaidOutLength(), sample.text.length());
            const TextLayout shown(sample.text, style, look.width, look.height);
            // Three outcomes: a sample and style that both allow a cut must lay out less than the
            // text, an unbounded style must lay out all of it, and the rest, such as "emoji only"
            // under a bounded style, may do either.
            if (sample.cuts && look.bounded && !(sample.objects && look.mode == LineBreakMode::TruncateTail)) {
                EXPECT_LT(textcut::lastLaidOutLength(), sample.text.length());
            } else if (!look.bounded) {
                EXPECT_EQ(textcut::lastLaidOutLength(), sample.text.length());
            }
            EXPECT_EQ(shown.size(), whole->size());
            EXPECT_EQ(shown.lineCount(), whole->lineCount());
            EXPECT_EQ(shown.isTruncated(), whole->isTruncated());
            // The totals themselves may differ, because a layout of a prefix has not broken the
            // remaining text into lines. What must agree is whether there are more lines than
            // those shown.
            EXPECT_EQ(shown.totalLineCount() > shown.lineCount(), whole->totalLineCount() > whole->lineCount());
            EXPECT_EQ(textCutRuns(shown), textCutRuns(*whole));
            // Compared inside EXPECT_TRUE so that a failure does not print two PNG files as text.
            EXPECT_TRUE(textCutDrawn(shown, look.width)->pngData() == textCutDrawn(*whole, look.width)->pngData());
        }
    }
}

// Guards the cost rather than the look: the amount of text laid out must depend on what can show,
// not on how long the text is.
TEST(TextCut, OneLineOfAReplySizedTextLaysOutAFewThousandCharacters) {
    // 1.9 MB of text in a row's one line, two lines and a fixed height.
    const std::string huge = textCutRepeated("请假理由：孩子发烧需要在家休息，明天复诊后再定返校时间。", 640'000);
    ASSERT_GT(huge.size(), size_t{1'900'000});
    // One case limits the lines with an ellipsis, one limits them with plain wrapping, and one has
    // no line limit and is bounded by its height alone.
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
        // The largest size is a maximum kept across layouts, so it is cleared for each case;
        // otherwise a bigger layout from before would count against this one.
        textcut::resetLargestLaidOutBytes();
        const TextLayout layout(huge, style, 300, c.height);
        // The layout has to report that text is missing although it never laid out the rest.
        EXPECT_TRUE(layout.isTruncated());
        // The last length alone would miss a large attempt made on the way to a short result, so
        // the largest one is bounded too. The limits match: 10,000 of these characters are 30,000
        // bytes.
        EXPECT_LT(textcut::lastLaidOutLength(), 10'000u) << c.lines;
        EXPECT_LT(textcut::largestLaidOutBytes(), size_t{30'000}) << c.lines;
        // The shown part is the text's start.
        const auto runs = layout.runs();
        ASSERT_FALSE(runs.empty());
        EXPECT_EQ(runs.front().range.location, 0u);
    }
}

namespace {

// A row's one line of text, a little or a lot longer than what shows, some
// with faces (inline pictures, each a U+FFFC).
struct TextCutLine {
    std::string name;
    AttributedString text;
};

// Gives every U+FFFC in the text a square box of the given side. Text without that character comes
// back with no attributes.
AttributedString textCutWithFaces(const std::string& text, double side = 20) {
    AttributedString out(text);
    TextAttributes face;
    face.attachment = Size{side, side};
    for (size_t i = 0; (i = text.find("\uFFFC", i)) != std::string::npos; i += 3) {
        // Byte and unit offsets differ widely in Chinese text: a face after 20 three-byte
        // characters is found at byte 60 but belongs to unit 20. The range is one unit long, the
        // placeholder itself.
        out.addAttributes(face, {platform::text::utf16OffsetForByte(text, i), 1});
    }
    return out;
}

std::vector<TextCutLine> textCutLines() {
    // These 42 full-width characters take roughly 500 points at 12 pt and 710 at 17 pt, so the
    // post is too long for every width tried, the widest being 290.
    const std::string post = "校运动会精彩瞬间，接力赛太激烈了，每个孩子都拼尽了全力，为班级争光，家长们也一起加油";
    std::vector<TextCutLine> out = {
        {"cjk", AttributedString(post)},
        {"cjk, just longer than a line", AttributedString("研学照片来啦！孩子们在植物园玩得很开心")},
        {"latin", AttributedString("Parents' evening starts at seven tomorrow; please bring the signed form and "
                                   "any questions you have about the term's homework.")},
        {"narrow latin", AttributedString("iiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiillllllllllllllllllll|||||||||||||"
                                          "iiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiii")},
        {"kerning and ligatures", AttributedString("AVAWAYTaToTeVaWaYo LTA affine office waffle AVAWAYTaToTeVaWa "
                                                   "Yo LTA affine office waffle AVAWAYTaToTe")},
        // The formatter breaks this literal differently at every run.
        // clang-format off
        {"emoji", AttributedString("今天👍🏻运动会👨‍👩‍👧‍👦🇨🇳加油❤️😀大家辛苦了😀🎉👍🏻明天见，记得带水杯和"
                                   "毛巾")},
        // clang-format on
        {"mixed scripts", AttributedString("Homework 作业 مرحبا بكم 123 ok 明天 due Friday 金曜日 한국어 done")},
        {"hebrew", AttributedString("שלום עולם, מה שלומך היום? הפגישה של ההורים תתקיים מחר בשבע בערב בכיתה")},
        {"arabic", AttributedString("مرحبا بالعالم، كيف حالك اليوم؟ اجتماع أولياء الأمور غدا في السابعة مساء")},
        {"devanagari", AttributedString("नमस्ते दुनिया क्षमा करें, आज की बैठक कल होगी धन्यवाद सभी अभिभावकों को")},
        {"hangul", AttributedString("안녕하세요 여러분 오늘 학부모 회의는 내일 저녁 일곱 시로 미뤄졌습니다")},
        {"spaces", AttributedString("周末              亲子阅读                推荐大家读小王子和夏洛的网")},
        {"a new paragraph", AttributedString("第一段很长很长\n第二段很长很长很长很长很长很长很长很长很长")},
    };
    {
        // A link's colour and underline across the cut.
        AttributedString linked(post);
        TextAttributes link;
        link.color = Color::withRGB255(0, 104, 183);
        link.underline = UnderlineStyle::Single;
        // The link covers units 6 to 25. At 17 pt about ten characters fit in 182 points, so the
        // line ends inside the link, and the ellipsis must look as it does in the whole text.
        linked.addAttributes(link, {6, 20});
        out.push_back({"link", linked});
    }
    // A face at every place around where the line ends, and faces at both ends.
    const size_t length = platform::text::utf16Length(post);
    // The 22 positions span most places where a line can end: about ten characters fit at 17 pt in
    // 182 points, about 24 at 12 pt in 290.
    for (size_t at = 4; at < 26; ++at) {
        // Every character of the post is a single UTF-16 unit, so a split at any position falls
        // between whole characters.
        const std::string text = platform::text::substringUtf16(post, {0, at}) + "\uFFFC" +
                                 platform::text::substringUtf16(post, {at, length - at});
        out.push_back({"face at " + std::to_string(at), textCutWithFaces(text)});
    }
    // One face is the first thing on the line, while the other is the text's last unit, far beyond
    // what the line can show.
    out.push_back({"faces at both ends", textCutWithFaces("\uFFFC" + post + "\uFFFC")});
    // Faces only 3 points wide let much more text into the line than their number suggests, so a
    // prefix sized for ordinary characters could come out too short.
    out.push_back({"a small face",
                   textCutWithFaces("校运动会精彩瞬间，接力赛\uFFFC\uFFFC\uFFFC太激烈了，每个孩子都拼尽了全力", 3)});
    return out;
}

// Whether two layouts draw the same pixels.
bool textCutSamePixels(const TextLayout& a, const TextLayout& b, double width) {
    // The images are held in variables because the surface pointers below are used for as long as
    // the comparison runs.
    const auto one = textCutDrawn(a, width), other = textCutDrawn(b, width);
    cairo_surface_t* x = one->surface();
    cairo_surface_t* y = other->surface();
    // Cairo requires a flush before a surface's memory is read directly, as pending drawing may
    // not have reached it yet.
    cairo_surface_flush(x);
    cairo_surface_flush(y);
    // Stride times height counts whole rows with their padding. The sizes are compared first, so
    // memcmp never reads past the smaller buffer.
    const int bytes = cairo_image_surface_get_stride(x) * cairo_image_surface_get_height(x);
    return bytes == cairo_image_surface_get_stride(y) * cairo_image_surface_get_height(y) &&
           std::memcmp(cairo_image_surface_get_data(x), cairo_image_surface_get_data(y), static_cast<size_t>(bytes)) ==
               0;
}

}  // namespace

// Compares whole and chosen layouts of 38 texts in 3 looks and 8 widths, 912 pairs. The steps in
// width move the end of the line through different characters, faces and script changes.
TEST(TextCut, OneLineWithAnEllipsisShowsWhatTheWholeTextShows) {
    struct Look {
        double size;
        TextAlignment alignment;
    };
    const Look looks[] = {{17, TextAlignment::Left}, {13, TextAlignment::Center}, {12, TextAlignment::Right}};
    const double widths[] = {40, 75, 110, 150, 182, 215, 250, 290};
    // Names of the combinations that laid out less than their text. Whether a cut happens is not
    // asserted for each pair, since a text may fit its line or end its paragraph there; the checks
    // at the end pick out a few.
    std::vector<std::string> cut;
    for (const TextCutLine& line : textCutLines()) {
        for (const Look& look : looks) {
            for (const double width : widths) {
                // The key looked up at the end, so its form must match the strings there: size and
                // width are cut to whole numbers, giving "cjk / 17 pt / 182".
                const std::string name = line.name + " / " + std::to_string(static_cast<int>(look.size)) + " pt / " +
                                         std::to_string(static_cast<int>(width));
                SCOPED_TRACE(name);
                TextStyle style;
                style.font = Font::system(look.size);
                style.alignment = look.alignment;
                style.numberOfLines = 1;
                style.lineBreak = LineBreakMode::TruncateTail;
                std::optional<TextLayout> whole;
                {
                    textcut::WholeTexts all;
                    whole.emplace(line.text, style, width, 30);
                }
                const TextLayout shown(line.text, style, width, 30);
                // Has to follow the second layout directly, while the length still refers to it.
                if (textcut::lastLaidOutLength() < line.text.length()) cut.push_back(name);
                EXPECT_EQ(shown.size(), whole->size());
                EXPECT_EQ(shown.lineCount(), whole->lineCount());
                EXPECT_EQ(shown.isTruncated(), whole->isTruncated());
                EXPECT_EQ(textCutRuns(shown), textCutRuns(*whole));
                EXPECT_TRUE(textCutSamePixels(shown, *whole, width));
            }
        }
    }
    // A collected post's line in a row, as the collections list shows it,
    // lays out only what can show; a text that ends its paragraph in the
    // line is laid out whole.
    auto wasCut = [&](const std::string& name) { return std::find(cut.begin(), cut.end(), name) != cut.end(); };
    EXPECT_TRUE(wasCut("cjk / 17 pt / 182"));
    EXPECT_TRUE(wasCut("cjk / 17 pt / 250"));
    // The face stands after 20 characters and only about ten fit, so a picture beyond the line
    // must not force the whole text to be laid out.
    EXPECT_TRUE(wasCut("face at 20 / 17 pt / 182"));
    EXPECT_TRUE(wasCut("latin / 13 pt / 150"));
    EXPECT_TRUE(wasCut("hebrew / 12 pt / 110"));
    // The newline comes after seven characters, about 119 points at 17 pt, so the paragraph ends
    // right around the end of a 110 point line.
    EXPECT_FALSE(wasCut("a new paragraph / 17 pt / 110"));
}
