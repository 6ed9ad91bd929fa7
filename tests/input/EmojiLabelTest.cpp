/*
 * Sets up a label, then compares its links, its laid-out pieces, its measured sizes and its drawn
 * pixels with values worked out by hand. The TEST cases stay with layout and measuring; the TEST_F
 * cases also draw, and one sends taps. layoutElements ties the two together: it gives the pieces
 * with frames in the label's own coordinates, which the drawing cases then look up in a snapshot.
 * Expected sizes rest on two facts: a Chinese character is as wide as the font size, and a face is
 * a square as high as the line.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "input/QuvMLEmojiLabel.h"
#include "platform/ui/Renderer.h"
#include "tests/widgets/WidgetFixture.h"

using platform::ui::Color;
using platform::ui::EdgeInsets;
using platform::ui::Font;
using platform::ui::Rect;
using platform::ui::Size;
using platform::ui::View;
using quv::MLEmojiLabelLinkType;
using quv::QuvMLEmojiLabel;
using Link = quv::QuvMLEmojiLabel::Link;
using ElementKind = quv::QuvMLEmojiLabel::Element::Kind;

namespace {

// Named apart from the EmojiLabel suite of the plain TEST cases, because googletest does not allow
// TEST and TEST_F in one suite.
class EmojiLabels : public quv::test::WidgetTest {};

// Keeps the links in the order the label reports them, so one comparison at the end catches a
// missing, an extra and a misplaced call.
struct HeardLinks : quv::MLEmojiLabelDelegate {
    std::vector<Link> heard;
    void mlEmojiLabel(QuvMLEmojiLabel&, const std::string& link, MLEmojiLabelLinkType type) override {
        heard.push_back({link, type});
    }
};

// Gives the faces as codes in text order, whichever form the text used: "[好累]" and "<f000>" both
// come out as "f000".
std::vector<std::string> facesOf(const QuvMLEmojiLabel& label, double width = 300) {
    std::vector<std::string> out;
    for (const auto& e : label.layoutElements(width))
        if (e.kind == ElementKind::Face) out.push_back(e.text);
    return out;
}

// Joins the text pieces with nothing between them, so a run split over two lines reads as it did
// before wrapping, and faces leave no trace.
std::string textOf(const QuvMLEmojiLabel& label, double width = 300) {
    std::string out;
    for (const auto& e : label.layoutElements(width))
        if (e.kind == ElementKind::Text) out += e.text;
    return out;
}

// The box of the pixels that are not transparent, in points.
Rect inkBox(const platform::ui::Image& image) {
    const int w = static_cast<int>(image.pixelSize().width), h = static_cast<int>(image.pixelSize().height);
    // The box starts inside out, so the first inked pixel sets all four edges. If there is none,
    // right stays at -1, which is the test for an empty image below.
    int left = w, top = h, right = -1, bottom = -1;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // A threshold rather than zero, so the faintest edge pixels do not widen the box.
            if (image.pixel(x, y).a < 0.1) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    // Without this an empty image would give a box of negative size.
    if (right < 0) return {};
    const double s = image.scale();
    // right and bottom are the last inked pixels, hence the + 1. At scale 2, columns 10 to 19 give
    // x = 5 and a width of (19 + 1 - 10) / 2 = 5 points.
    return {left / s, top / s, (right + 1 - left) / s, (bottom + 1 - top) / s};
}

}  // namespace

namespace quv {
// Must stay in namespace quv: googletest finds PrintTo through the namespace of its argument. The
// type is printed as its number.
void PrintTo(const QuvMLEmojiLabel::Link& link, std::ostream* os) {
    *os << "{" << link.text << ", " << static_cast<int>(link.type) << "}";
}
}  // namespace quv

TEST(EmojiLabel, LinkKindsUnderEachSwitch) {
    using T = MLEmojiLabelLinkType;
    struct Case {
        const char* name;
        std::string text;
        bool disableThreeCommon;
        bool atAndPound;
        std::vector<Link> links;
    } cases[] = {
        {.name = "web addresses",
         .text = "看 http://a.cn/x?y=1 和 www.b.com/[p]",
         .disableThreeCommon = false,
         .atAndPound = false,
         .links = {{"http://a.cn/x?y=1", T::URL}, {"www.b.com/", T::URL}}},
        {.name = "e-mail and phones",
         .text = "信 li.si@school.cn 或 +8613812345678、010-12345678",
         .disableThreeCommon = false,
         .atAndPound = false,
         .links = {{"li.si@school.cn", T::Email},
                   {"+8613812345678", T::PhoneNumber},
                   {"010-12345678", T::PhoneNumber}}},
        {.name = "mentions and topics are off by default",
         .text = "@张三 说 #春游# 好",
         .disableThreeCommon = false,
         .atAndPound = false,
         .links = {}},
        {.name = "mentions and topics on",
         .text = "@张三 说 #春游# 好 13912345678",
         .disableThreeCommon = false,
         .atAndPound = true,
         .links = {{"@张三", T::At}, {"#春游#", T::PoundSign}, {"13912345678", T::PhoneNumber}}},
        {.name = "the three common kinds off",
         .text = "@李四 http://a.cn a@b.cn 13912345678 #话题#",
         .disableThreeCommon = true,
         .atAndPound = true,
         // With e-mail addresses off, the "@b" of one is a mention.
         .links = {{"@李四", T::At}, {"@b", T::At}, {"#话题#", T::PoundSign}}},
        {.name = "everything off",
         .text = "@李四 http://a.cn",
         .disableThreeCommon = true,
         .atAndPound = false,
         .links = {}},
        {.name = "the earliest, then the longest",
         .text = "wang@qq.com http://x.cn/@abc",
         .disableThreeCommon = false,
         .atAndPound = true,
         .links = {{"wang@qq.com", T::Email}, {"http://x.cn/@abc", T::URL}}},
        {.name = "never across a face",
         .text = "http://a.cn<f001>/x @王[微笑]五",
         .disableThreeCommon = false,
         .atAndPound = true,
         .links = {{"http://a.cn", T::URL}, {"@王", T::At}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QuvMLEmojiLabel label({0, 0, 300, 100});
        // 0 means no limit on lines, so no link is lost to a cut text.
        label.setNumberOfLines(0);
        label.setText(c.text);
        // Both switches are set after the text, so links() must follow a switch that changes once
        // the text is in place.
        label.setDisableThreeCommon(c.disableThreeCommon);
        label.setIsNeedAtAndPoundSign(c.atAndPound);
        EXPECT_EQ(label.links(), c.links);
        // The laid-out links are the same pieces.
        std::vector<Link> laid;
        // This comparison needs each link to come out as a single element, so the texts must be
        // short enough that no link is split at a width of 300.
        for (const auto& e : label.layoutElements(300))
            if (e.link) laid.push_back({e.text, *e.linkType});
        EXPECT_EQ(laid, c.links);
    }
}

// Faces come as codes such as "<f001>" or as names in brackets. The codes that count here lie
// between f000 and f079; f080, the two-digit f99 and the non-numeric fabc stay in the text letter
// for letter, as do unknown names and unpaired marks. With faces turned off, even known ones stay
// text.
TEST(EmojiLabel, BothFaceFormsAndWhatStaysText) {
    struct Case {
        const char* name;
        std::string text;
        bool disableEmoji;
        std::vector<std::string> faces;
        std::string text2;  // the text left
    } cases[] = {
        {.name = "codes", .text = "<f000>好<f079>", .disableEmoji = false, .faces = {"f000", "f079"}, .text2 = "好"},
        {.name = "names",
         .text = "[好累]好[大笑][微笑]",
         .disableEmoji = false,
         .faces = {"f000", "f001", "f012"},
         .text2 = "好"},
        {.name = "unknown code and name",
         .text = "<f080><f99>[不存在]<fabc>",
         .disableEmoji = false,
         .faces = {},
         .text2 = "<f080><f99>[不存在]<fabc>"},
        {.name = "stray marks", .text = "]>a<f001>[<f0", .disableEmoji = false, .faces = {"f001"}, .text2 = "]>a[<f0"},
        {.name = "faces turned off",
         .text = "<f000>[撇嘴]",
         .disableEmoji = true,
         .faces = {},
         .text2 = "<f000>[撇嘴]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QuvMLEmojiLabel label({0, 0, 300, 100});
        label.setNumberOfLines(0);
        // Set before the text here, the opposite order to the link switches above.
        label.setDisableEmoji(c.disableEmoji);
        label.setText(c.text);
        EXPECT_EQ(facesOf(label), c.faces);
        EXPECT_EQ(textOf(label), c.text2);
    }
}

// Each line holds four characters and a face that just fits. A face measured too wide would drop
// to the next line, and one measured too narrow would run past the edge.
TEST(EmojiLabel, AFaceAtTheEndOfALineStaysWholeOnIt) {
    const Font font = Font::system(15);
    const double line = font.lineHeight();
    QuvMLEmojiLabel label;
    label.setFont(font);
    label.setNumberOfLines(0);
    label.setText("一二三四<f002>五六七八<f003>");
    // Room for four characters and one face per line.
    const double width = 4 * 15 + line + 1;
    std::vector<Rect> faces;
    // Besides collecting the faces, the loop checks that every piece ends within the width; 1e-6
    // allows for rounding in the sums.
    for (const auto& e : label.layoutElements(width)) {
        if (e.kind == ElementKind::Face) faces.push_back(e.frame);
        EXPECT_LE(e.frame.maxX(), width + 1e-6) << e.text;
    }
    // Has to stop the test on failure, since both faces are indexed below.
    ASSERT_EQ(faces.size(), 2u);
    EXPECT_DOUBLE_EQ(faces[0].y(), 0);
    // No line spacing is set, so the second line starts exactly one line height down.
    EXPECT_DOUBLE_EQ(faces[1].y(), line);
    EXPECT_DOUBLE_EQ(faces[0].width(), line);
    EXPECT_DOUBLE_EQ(faces[0].height(), line);
    // The height of 0 passed in is no limit: the result is still two lines high.
    EXPECT_DOUBLE_EQ(label.sizeThatFits({width, 0}).height, 2 * line);
}

TEST(EmojiLabel, MeasuringGivesTheSizeOfOneLineAndOfWrappedText) {
    const Font font = Font::system(16);
    // The vertical insets add up to 5 + 3 = 8 and the horizontal ones to 7 + 2 = 9. These are the
    // bare 8 and 9 in the sums below, and as they differ, mixing up the directions would show.
    const EdgeInsets insets{5, 7, 3, 2};
    // The spacing of 4 goes between lines, so it adds nothing to a single row.
    const double one = QuvMLEmojiLabel::heightOfRowForLabelWithTextFont(font, 4, insets);
    EXPECT_EQ(one, std::ceil(font.lineHeight() + 8));
    // A face is no higher than the line, so adding one must not make the row higher.
    EXPECT_EQ(QuvMLEmojiLabel::sizeForLabelWidth(300, "短<f001>", font, 4, insets).height, one);
    // Empty text measures as nothing at all; not even the insets are added.
    EXPECT_EQ(QuvMLEmojiLabel::sizeForLabelWidth(300, "", font, 4, insets), (Size{0, 0}));
    // Three lines at a width: the spacing between them, the insets around.
    const Size three = QuvMLEmojiLabel::sizeForLabelWidth(9 + 4 * 16 + 0.5, "一二三四五六七八九十", font, 4, insets);
    // Ten characters at four a line make lines of 4, 4 and 2: three line heights, two gaps of 4
    // and the 8 of insets.
    EXPECT_EQ(three.height, std::ceil(3 * font.lineHeight() + 2 * 4 + 8));
    // The width is that of the longest line plus insets, 9 + 64 = 73. The spare 0.5 offered above
    // only keeps the fourth character from wrapping and is not part of the result.
    EXPECT_EQ(three.width, 9 + 4 * 16);
    // The label measures what the class measures.
    QuvMLEmojiLabel label;
    label.setFont(font);
    label.setNumberOfLines(0);
    label.setLineSpacing(4);
    label.setText("一二三四五六七八九十");
    // sizeThatFits knows nothing of the insets, so the width goes in without the 9.
    const Size own = label.sizeThatFits({4 * 16 + 0.5, 0});
    // The 8 is added back before rounding up; being whole, it cannot change how the fraction
    // rounds.
    EXPECT_EQ(std::ceil(own.height + 8), three.height);
}

TEST(EmojiLabel, TextsWithLinksMeasureAsTheLabelShowsThem) {
    // The label colours and underlines its links; the measure of the text
    // alone must come out the same at every width.
    const Font font = Font::system(15);
    const char* texts[] = {
        "作业答案见 http://www.nerbo.cn/hw/2031?page=2 请家长签字",
        "有问题发邮件到 teacher.li@school.edu.cn 或打 13812345678",
        "[微笑]明天带 www.example.com/list 上的材料<f001>，电话 010-62345678",
        "https://a.cn/x https://b.cn/yy https://c.cn/zzz 三个地址连在一起",
    };
    for (const char* text : texts) {
        QuvMLEmojiLabel label;
        label.setFont(font);
        label.setNumberOfLines(0);
        label.setLineSpacing(3);
        label.setText(text);
        // Makes sure the text really has links; without them the case would compare plain text
        // with plain text.
        ASSERT_FALSE(label.links().empty()) << text;
        // The widths run from narrow to wide, so lines break at different places in and around the
        // links.
        for (double width : {90.0, 140.0, 200.0, 280.0, 600.0}) {
            const Size own = label.sizeThatFits({width, 0});
            const Size measured = QuvMLEmojiLabel::sizeForLabelWidth(width, text, font, 3, {});
            // The small subtraction stops rounding noise from costing a whole point: 54.0000000001
            // would otherwise round up to 55.
            EXPECT_EQ(measured.height, std::ceil(own.height - 1e-9)) << text << " at " << width;
            EXPECT_EQ(measured.width, std::ceil(own.width - 1e-9)) << text << " at " << width;
        }
    }
}

// The text is built so that faces mark the edges: one ends the first and longest line, another
// starts the last. Faces fill their squares, so their ink shows where the lines end more exactly
// than glyphs would.
TEST_F(EmojiLabels, TheMeasuredSizeIsTheDrawnExtent) {
    const Font font = Font::system(15);
    const std::string text = "说好了吧<f001>\n明天见[微笑]\n<f010>";
    const Size size = QuvMLEmojiLabel::sizeForLabelWidth(200, text, font, 3, {});
    // The frame is the measured size itself, which leaves next to no spare height for vertical
    // alignment to shift the lines.
    auto label = View::make<QuvMLEmojiLabel>(Rect{{0, 0}, size});
    label->setFont(font);
    label->setNumberOfLines(0);
    label->setLineSpacing(3);
    label->setText(text);
    const auto shot = platform::ui::render::snapshot(*label, 2);
    const Rect ink = inkBox(*shot);
    // The faces close the first line and open the last; the text's ink is
    // inside the lines.
    EXPECT_NEAR(ink.x(), 0, 1.5);
    EXPECT_NEAR(ink.maxY(), size.height, 1.5);
    // Element 0 is the text "说好了吧" and element 1 the face after it, so this is the right end of
    // the widest line.
    EXPECT_NEAR(ink.maxX(), label->layoutElements(200)[1].frame.maxX(), 1.5);
    EXPECT_LE(ink.maxX(), size.width);
    EXPECT_LE(ink.maxY(), size.height);
    // Laying the text out again at the original 200 must not need more width than was measured.
    EXPECT_LE(std::ceil(label->sizeThatFits({200, 0}).width), size.width);
}

// The label sits at (10, 100) in the window while its elements count from its own corner, so each
// lookup and each tap adds that offset.
TEST_F(EmojiLabels, FacesAndLinksAsDrawnWithTapsOnLinks) {
    auto label = View::make<QuvMLEmojiLabel>(Rect{10, 100, 300, 120});
    label->setFont(Font::system(16));
    label->setNumberOfLines(0);
    label->setLineSpacing(4);
    // Elements are compared with pixels at their own y, so the lines must start at the top edge;
    // centred lines would be drawn lower than their frames say.
    label->setVerticalAlignment(QuvMLEmojiLabel::Top);
    label->setIsNeedAtAndPoundSign(true);
    label->setText("[微笑]今天 @小明 去 http://a.cn/p 报名<f012>，电话 13812345678 #运动会# [不知道]<f080>");
    auto heard = std::make_shared<HeardLinks>();
    label->delegate = heard;
    window->addSubview(label);
    const auto shot = shoot("emoji-label");

    // The width has to equal the label's own, or the lines would break elsewhere than in the
    // picture.
    const auto elements = label->layoutElements(300);
    ASSERT_FALSE(elements.empty());
    // The first face is drawn in its square (a yellow face), the links in the link colour.
    const Rect firstFace = elements[0].frame.offsetBy(10, 100);
    EXPECT_EQ(elements[0].kind, ElementKind::Face);
    const auto middle = at(*shot, firstFace.midX(), firstFace.midY());
    EXPECT_GT(middle.r, 0.8) << quv::test::describe(middle);
    EXPECT_LT(middle.b, 0.5) << quv::test::describe(middle);
    for (const auto& e : elements) {
        if (!e.link) continue;
        EXPECT_GT(ink(*shot, e.frame.offsetBy(10, 100), label->linkColor, 0.1), 10) << e.text;
    }

    // Taps on the links tell the delegate; elsewhere nothing.
    for (const auto& e : elements) {
        // Taps go to the links in layout order, which is the order expected at the end.
        if (e.link) input.tap({10 + e.frame.midX(), 100 + e.frame.midY()});
    }
    // A tap on a face, which is not a link. It comes before the comparison, so a call made for it
    // would show as a fifth entry.
    input.tap({10 + elements[0].frame.midX(), 100 + elements[0].frame.midY()});
    EXPECT_EQ(heard->heard, (std::vector<Link>{{"@小明", MLEmojiLabelLinkType::At},
                                               {"http://a.cn/p", MLEmojiLabelLinkType::URL},
                                               {"13812345678", MLEmojiLabelLinkType::PhoneNumber},
                                               {"#运动会#", MLEmojiLabelLinkType::PoundSign}}));
}

// A single face fills the line's height, so the ink box is the line itself. With a line of 20
// points in the 100 of the frame, the tops would be 0, 40 and 80.
TEST_F(EmojiLabels, LinesSitAtTheTopInTheMiddleOrAtTheBottom) {
    auto label = View::make<QuvMLEmojiLabel>(Rect{0, 0, 200, 100});
    label->setFont(Font::system(16));
    label->setText("<f001>");
    const double line = Font::system(16).lineHeight();
    struct Case {
        int alignment;
        double top;
    } cases[] = {
        {QuvMLEmojiLabel::Top, 0}, {QuvMLEmojiLabel::Center, (100 - line) / 2}, {QuvMLEmojiLabel::Bottom, 100 - line}};
    for (const auto& c : cases) {
        label->setVerticalAlignment(c.alignment);
        const Rect ink = inkBox(*platform::ui::render::snapshot(*label, 2));
        EXPECT_NEAR(ink.y(), c.top, 1.5) << c.alignment;
        EXPECT_NEAR(ink.height(), line, 1.5) << c.alignment;
    }
}

// A label keeps the lines it drew and draws them again; every change of what
// they were laid out from must lay them out anew, so a label drawn before a
// change draws afterwards exactly as a label made with the change does.
TEST_F(EmojiLabels, ALabelDrawnBeforeAChangeDrawsAsOneMadeWithIt) {
    using Change = std::function<void(QuvMLEmojiLabel&)>;
    struct Case {
        const char* name;
        Change change;
    };
    // Each change has to alter the picture of the text that made() sets, which therefore holds a
    // face, a mention, a topic, common links and words that can wrap. A new setter that affects
    // layout needs a row here.
    const Case cases[] = {
        {.name = "text", .change = [](QuvMLEmojiLabel& l) { l.setText("换了一句[微笑] http://b.cn"); }},
        {.name = "font", .change = [](QuvMLEmojiLabel& l) { l.setFont(Font::boldSystem(18)); }},
        {.name = "text colour", .change = [](QuvMLEmojiLabel& l) { l.setTextColor(Color::withRGB255(200, 30, 30)); }},
        {.name = "alignment",
         .change = [](QuvMLEmojiLabel& l) { l.setTextAlignment(platform::ui::TextAlignment::Right); }},
        {.name = "number of lines", .change = [](QuvMLEmojiLabel& l) { l.setNumberOfLines(1); }},
        {.name = "line break",
         .change = [](QuvMLEmojiLabel& l) { l.setLineBreakMode(platform::ui::LineBreakMode::CharWrap); }},
        {.name = "line spacing", .change = [](QuvMLEmojiLabel& l) { l.setLineSpacing(9); }},
        {.name = "link colour", .change = [](QuvMLEmojiLabel& l) { l.linkColor = Color::withRGB255(0, 160, 60); }},
        {.name = "faces off", .change = [](QuvMLEmojiLabel& l) { l.setDisableEmoji(true); }},
        {.name = "mentions off", .change = [](QuvMLEmojiLabel& l) { l.setIsNeedAtAndPoundSign(false); }},
        {.name = "common links off", .change = [](QuvMLEmojiLabel& l) { l.setDisableThreeCommon(true); }},
        {.name = "narrower",
         .change =
             [](QuvMLEmojiLabel& l) {
                 // Keeps the height of 120, so the difference comes from lines wrapping earlier.
                 l.setFrame({0, 0, 120, 120});
             }},
        {.name = "lower",
         .change =
             [](QuvMLEmojiLabel& l) {
                 // Keeps the width of 200, so the lines break as before and only the height they
                 // have to fit in changes.
                 l.setFrame({0, 0, 200, 30});
             }},
        {.name = "at the top", .change = [](QuvMLEmojiLabel& l) { l.setVerticalAlignment(QuvMLEmojiLabel::Top); }},
    };
    // Builds the same label each time and applies the change last, but does not draw it. A label
    // from here has no kept lines until drawn() is called on it.
    auto made = [](const Change& change) {
        auto label = View::make<QuvMLEmojiLabel>(Rect{0, 0, 200, 120});
        label->setFont(Font::system(15));
        label->setNumberOfLines(0);
        label->setLineSpacing(3);
        label->setIsNeedAtAndPoundSign(true);
        label->setText(
            "今天[微笑] @小明 see you tomorrow at the school gate 去 http://a.cn/p 报名<f012>，电话 "
            "13812345678 #运动会#");
        // made(nullptr) gives an empty std::function, which tests false; calling it would throw.
        if (change) change(*label);
        return label;
    };
    // Pictures are compared as PNG bytes, so a single differing pixel counts.
    auto drawn = [](QuvMLEmojiLabel& label) { return platform::ui::render::snapshot(label, 2)->pngData(); };
    auto unchanged = made(nullptr);
    const std::string before = drawn(*unchanged);
    // The later comparisons rely on equal pictures giving equal bytes, which this establishes
    // first.
    EXPECT_TRUE(drawn(*unchanged) == before) << "drawn twice without a change";
    for (const auto& c : cases) {
        // A new label for each case, so changes do not add up from row to row.
        auto label = made(nullptr);
        // More than a check: this drawing gives the label lines to keep. Without it the change
        // would reach a label that had never drawn, and stale lines could not show.
        ASSERT_TRUE(drawn(*label) == before) << c.name;
        c.change(*label);
        const std::string after = drawn(*label);
        auto fresh = made(c.change);
        EXPECT_TRUE(after == drawn(*fresh)) << c.name << " is drawn as it was before the change";
        // Guards the case itself: a change that alters nothing visible would pass the line above
        // even if the old lines were drawn again.
        EXPECT_FALSE(after == before) << c.name << " changes nothing drawn, so it shows nothing here";
    }
}
