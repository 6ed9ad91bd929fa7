/*
 * Checks the text and view helpers of BaseHelper: measured text sizes, attributed strings, and
 * small ready-made views such as labels, badges and check marks. Expected sizes come from the
 * platform's own measureText and singleLineSize, so no font metrics are written down here. How
 * getSizeWithString measures depends on the system version, which the tests fake with
 * useSystemVersion() before they measure. The view tests also use the window and clock of their
 * base fixture to follow an animation.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "helpers/BaseHelper.h"
#include "helpers/UIImageCategory.h"
#include "platform/foundation/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "tests/platform_ui/UiFixture.h"
#include "views/input/TzTextField.h"

using namespace platform::ui;
using quv::BaseHelper;

namespace {

// Replaces the device for the whole process, and it stays until another provider is set, so a test
// that depends on the version has to call this itself.
void useSystemVersion(const char* version) {
    platform::Device::setProviderForTesting(
        std::make_shared<platform::FixedDevice>(platform::DeviceFacts{.systemVersion = version}));
}

bool whole(double v) {
    return v == std::floor(v);
}

TEST(TextMeasure, SizesFollowTheSystemVersion) {
    const Font font = Font::system(15);
    const std::string longText = "家校通知：明天上午九点在学校操场举行运动会，请各位家长提醒孩子穿运动服。";
    for (const char* version : {"7.0", "8.4.1", "6.1", "5"}) {
        useSystemVersion(version);
        // From major version 7 on, sizes are rounded up to whole points; before that the raw
        // measurement is returned. atoi stops at the first dot, so "8.4.1" counts as 8 and "5" as
        // 5.
        bool modern = std::atoi(version) >= 7;
        // Text made of blanks and line breaks alone measures as zero, even though a width is
        // given.
        for (const char* blank : {"", "   ", " \n\t \r\n"}) {
            EXPECT_EQ(BaseHelper::getSizeWithString(blank, font, 100, 0), (Size{0, 0})) << version;
        }
        // A width or height of 0 means no limit: the result must match measureText called without
        // any bounds.
        Size one = BaseHelper::getSizeWithString("a", font, 0, 0);
        Size raw = measureText("a", font);
        EXPECT_GT(one.width, 0);
        if (modern) {
            EXPECT_EQ(one, (Size{std::ceil(raw.width), std::ceil(raw.height)})) << version;
        } else {
            EXPECT_EQ(one, raw) << version;
        }
        Size wrapped = BaseHelper::getSizeWithString(longText, font, 100, 0);
        EXPECT_LE(wrapped.width, 100) << version;
        EXPECT_GT(wrapped.height, 3 * one.height) << version;
        if (modern) {
            EXPECT_TRUE(whole(wrapped.width) && whole(wrapped.height)) << version;
        }
        // A height limit keeps only the lines that fit.
        Size capped = BaseHelper::getSizeWithString(longText, font, 100, one.height * 2.5);
        // The limit is 2.5 lines and the free height was just shown to be over 3 lines, so the
        // capped height has to be smaller.
        EXPECT_LT(capped.height, wrapped.height) << version;
        // The untrimmed text is what is measured.
        EXPECT_GT(BaseHelper::getSizeWithString("a\n\n", font, 0, 0).height, one.height) << version;
    }
    // Only the newer measuring takes the line-break mode.
    const std::string words = "homework homework homework";
    useSystemVersion("7.1");
    // The measurement is taken without a height limit and each side is then rounded up, as the
    // newer versions do.
    EXPECT_EQ(BaseHelper::getSizeWithString(words, font, 120, 0, LineBreakMode::CharWrap),
              (Size{std::ceil(measureText(words, font, {120, kUnlimited}, LineBreakMode::CharWrap).width),
                    std::ceil(measureText(words, font, {120, kUnlimited}, LineBreakMode::CharWrap).height)}));
    useSystemVersion("6.0");
    // Word wrap is asked for but character wrap is expected: the older measuring ignores the
    // argument, so both modes give the same size there.
    EXPECT_EQ(BaseHelper::getSizeWithString(words, font, 120, 0, LineBreakMode::WordWrap),
              measureText(words, font, {120, kUnlimited}, LineBreakMode::CharWrap));

    EXPECT_EQ(BaseHelper::sizeOfString("积分+5", Font::system(12)), singleLineSize("积分+5", Font::system(12)));
}

// What one position of a styled text should carry. An empty optional means that the attribute must
// be absent, not that it goes unchecked.
struct Expect {
    size_t index;
    std::optional<Color> color;
    std::optional<Font> font;
};

// Looks at the listed positions alone, so the callers pick the ones on both sides of each
// boundary. An index counts UTF-16 units, not characters.
void expectAttributes(const AttributedString& text, const std::vector<Expect>& expects, const char* name) {
    for (const auto& e : expects) {
        TextAttributes a = text.attributesAt(e.index);
        EXPECT_EQ(a.color, e.color) << name << " at " << e.index;
        EXPECT_EQ(a.font, e.font) << name << " at " << e.index;
    }
}

TEST(StyledTexts, ColoursAndFontsOverUtf16Ranges) {
    const Font f = Font::boldSystem(16), custom = Font::system(12);
    const Color c = Color::red(), other = Color::gray();

    // The range is a start and a length: {2, 2} covers units 2 and 3, and the rest takes the other
    // colour with the same font.
    auto ranged = BaseHelper::getAttributeStringWithSource("abcdef", f, c, {2, 2}, other);
    expectAttributes(ranged, {{0, other, f}, {2, c, f}, {3, c, f}, {4, other, f}, {5, other, f}}, "range");
    // A range of 10 units from 2 in a text of 3 is cut at the end, so just unit 2 is coloured.
    auto pastEnd = BaseHelper::getAttributeStringWithSource("abc", f, c, {2, 10}, other);
    expectAttributes(pastEnd, {{1, other, f}, {2, c, f}}, "range past the end");
    // A range that starts behind the text colours nothing, and the whole text still gets the other
    // colour and the font.
    auto startPastEnd = BaseHelper::getAttributeStringWithSource("abc", f, c, {7, 1}, other);
    expectAttributes(startPastEnd, {{0, other, f}, {2, other, f}}, "range after the text");

    // "😀" takes two UTF-16 units, so "作业" starts at 4.
    auto target = BaseHelper::setSourceString("你好😀作业作业", "作业", f, c, custom, other);
    // The text is 你好 at 0 and 1, the emoji at 2 and 3, then 作业 at 4 and 5. The second 作业 from 6 on
    // keeps the plain style because only the first match is marked.
    expectAttributes(target, {{0, other, custom}, {3, other, custom}, {4, c, f}, {5, c, f}, {6, other, custom}},
                     "first occurrence");
    // Without a match no style is applied at all, not even the plain font and colour, so the
    // caller gets the bare text.
    for (const char* missing : {"考试", ""}) {
        auto plain = BaseHelper::setSourceString("你好作业", missing, f, c, custom, other);
        EXPECT_TRUE(plain.runs().empty()) << missing;
        EXPECT_EQ(plain.string(), "你好作业");
    }

    // The first name is at 0 and 1 and the second at 5 and 6; the words between and after them
    // take the plain style.
    auto two = BaseHelper::setSourceString("张三回复了李四：好的", "张三", "李四", f, c, custom, other);
    expectAttributes(two, {{0, c, f}, {1, c, f}, {2, other, custom}, {5, c, f}, {6, c, f}, {7, other, custom}},
                     "two targets");
    // The first target is searched from the front and the second from the back: of the two "x" at
    // 3 and 8, the one at 8 is marked.
    auto lastSecond = BaseHelper::setSourceString("ab-x-ab-x", "ab", "x", f, c, custom, other);
    expectAttributes(lastSecond, {{0, c, f}, {3, other, custom}, {8, c, f}}, "second searched from the end");
    // "abc" covers 0 to 2 and "bc" covers 1 and 2, so together they mark 0 to 2 and leave unit 3
    // plain.
    auto overlap = BaseHelper::setSourceString("abcd", "abc", "bc", f, c, custom, other);
    expectAttributes(overlap, {{0, c, f}, {2, c, f}, {3, other, custom}}, "overlapping targets");
    // Both targets must be found. If either one is missing, the other is not marked and the text
    // has no styles.
    EXPECT_TRUE(BaseHelper::setSourceString("abcd", "ab", "zz", f, c, custom, other).runs().empty());
    EXPECT_TRUE(BaseHelper::setSourceString("abcd", "zz", "cd", f, c, custom, other).runs().empty());

    // The location splits the text in two: units 0 to 2 get the first colour and a 15 point font,
    // while the part from 3 on gets the second colour and no font of its own.
    auto split = BaseHelper::setRangeString("总分：98", 3, c, other);
    expectAttributes(split, {{0, c, Font::system(15)}, {2, c, Font::system(15)}, {3, other, std::nullopt}}, "split");
    auto whole = BaseHelper::setRangeString("总分：98", 0, c, other);
    // At location 0 the first part is empty, so the whole text is styled as the second part.
    expectAttributes(whole, {{0, other, std::nullopt}, {4, other, std::nullopt}}, "location 0");
    auto beyond = BaseHelper::setRangeString("98", 10, c, other);
    // A location behind the end leaves no second part, so both units are styled as the first.
    expectAttributes(beyond, {{0, c, Font::system(15)}, {1, c, Font::system(15)}}, "location past the end");
    auto standard = BaseHelper::setRangeString("ab", 1);
    expectAttributes(standard,
                     {{0, Color::withRGBA(0.929, 0.498, 0.31), Font::system(15)},
                      {1, Color::withRGB255(124, 124, 124), std::nullopt}},
                     "standard colours");
}

class SmallViews : public quv::test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        useSystemVersion("7.0");
    }
};

TEST_F(SmallViews, LabelsTakeTheirMeasuredSize) {
    const std::string longText = "本周作业已全部批改完毕，请家长登录查看孩子的作业完成情况和老师的评语。";
    int64_t width = -1;
    auto multi = BaseHelper::labelWithFrame({10, 20, 120, 18}, longText, 14, Color::blue(), true, &width);
    // The label takes the exact measurement: nothing is rounded up here, although the faked
    // version is 7.0.
    Size measured = measureText(longText, Font::system(14), {120, kUnlimited});
    EXPECT_EQ(multi->frame(), (Rect{{10, 20}, measured}));
    // The height given was 18, so a frame more than three times as high shows that the label grew
    // with its text.
    EXPECT_GT(multi->frame().height(), 18 * 3);
    EXPECT_EQ(multi->numberOfLines(), 0);
    EXPECT_EQ(multi->lineBreakMode(), LineBreakMode::CharWrap);
    // The width is handed back as an integer, with the fraction cut off.
    EXPECT_EQ(width, static_cast<int64_t>(measured.width));

    auto single =
        BaseHelper::labelWithFrame({0, 0, 60, 18}, "短文本很长很长很长很长", 14, Color::black(), false, &width);
    // A single-line label keeps the frame it was given and shortens its text at the end. The width
    // handed back is still the measured one, taken with 60 as the limit.
    EXPECT_EQ(single->frame(), (Rect{0, 0, 60, 18}));
    EXPECT_EQ(single->numberOfLines(), 1);
    EXPECT_EQ(single->lineBreakMode(), LineBreakMode::TruncateTail);
    EXPECT_EQ(width,
              static_cast<int64_t>(measureText("短文本很长很长很长很长", Font::system(14), {60, kUnlimited}).width));
    EXPECT_EQ(single->font(), Font::system(14));
    EXPECT_TRUE(single->backgroundColor() && single->backgroundColor()->isClear());
    // The width is optional; a null pointer must be accepted.
    auto noWidth = BaseHelper::labelWithFrame({0, 0, 60, 18}, "x", 14, Color::black(), true, nullptr);
    EXPECT_EQ(noWidth->text(), "x");
}

TEST_F(SmallViews, FieldLineCheckMarkBadgeAndBounce) {
    auto field = BaseHelper::textFieldWithFrame({5, 6, 200, 30}, "请输入手机号", Color::red(), 13);
    EXPECT_EQ(field->frame(), (Rect{5, 6, 200, 30}));
    EXPECT_EQ(field->placeholder(), "请输入手机号");
    EXPECT_EQ(field->textColor(), Color::red());
    EXPECT_EQ(field->font(), Font::system(13));
    EXPECT_EQ(field->textAlignment(), TextAlignment::Left);

    auto line = BaseHelper::creatCellLine({0, 43.5, 320, 0.5});
    EXPECT_EQ(line->frame(), (Rect{0, 43.5, 320, 0.5}));
    EXPECT_EQ(line->backgroundColor(), Color::gray());

    auto table = View::make<TableView>(Rect{0, 0, 320, 300});
    // The table gets a footer of its own first, so that the checks show it being replaced: the old
    // view loses its superview and the new one belongs to the table.
    table->setTableFooterView(View::make<View>(Rect{0, 0, 320, 44}));
    auto before = table->tableFooterView();
    BaseHelper::setExtraCellLineHidden(*table);
    auto footer = table->tableFooterView();
    ASSERT_NE(footer, nullptr);
    EXPECT_NE(footer, before);
    EXPECT_EQ(footer->superview(), table.get());
    EXPECT_EQ(before->superview(), nullptr);
    EXPECT_TRUE(footer->subviews().empty());
    EXPECT_EQ(footer->backgroundColor(), Color::white());

    auto chosen = BaseHelper::cellForAccessViewWithSelected(true);
    auto notChosen = BaseHelper::cellForAccessViewWithSelected(false);
    for (const auto& b : {chosen, notChosen}) {
        EXPECT_EQ(b->frame().size, (Size{25, 25}));
        ASSERT_NE(b->backgroundImageForState(StateNormal), nullptr);
    }
    // The two states are told apart twice, by the resource path and by the image data, so that two
    // names for the same picture would not pass.
    EXPECT_NE(quv::UIImageCategory::pathForResource(chosen->backgroundImageForState(StateNormal)),
              quv::UIImageCategory::pathForResource(notChosen->backgroundImageForState(StateNormal)));
    EXPECT_NE(chosen->backgroundImageForState(StateNormal)->pngData(),
              notChosen->backgroundImageForState(StateNormal)->pngData());

    struct Case {
        int64_t count;
        const char* text;
    } cases[] = {{0, ""}, {5, "5"}, {99, "99"}, {100, "99+"}, {12345, "99+"}, {-3, "-3"}};
    // Counts above 99 become "99+", so 99 is the last one written out, and a negative count is
    // shown as it is.
    for (const auto& c : cases) {
        auto badge = BaseHelper::createUnreadLabelCount(c.count);
        EXPECT_EQ(badge->text(), c.text) << c.count;
        Size text = singleLineSize(c.text, Font::system(11));
        // The badge is at least 15 wide, so that one digit does not make a narrow strip, and
        // longer text widens it. The corner radius of half the height gives it round ends.
        EXPECT_EQ(badge->frame(), (Rect{0, 0, std::max(text.width, 15.0), text.height})) << c.count;
        EXPECT_EQ(badge->layer().cornerRadius(), text.height / 2);
        EXPECT_EQ(badge->backgroundColor(), Color::red());
        EXPECT_EQ(badge->textColor(), Color::white());
        EXPECT_TRUE(badge->clipsToBounds());
        EXPECT_TRUE(badge->adjustsFontSizeToFitWidth());
    }
    EXPECT_EQ(BaseHelper::createUnreadLabelCount(5)->frame().width(), 15);
    EXPECT_GT(BaseHelper::createUnreadLabelCount(100)->frame().width(), 15);

    auto view = View::make<View>(Rect{0, 0, 40, 40});
    window->addSubview(view);
    BaseHelper::animationWithView(*view, 1.5);
    // The view's own transform jumps to the final scale at once; the movement on screen is seen in
    // the presentation layer, which is why that one is read further down.
    EXPECT_EQ(view->transform(), AffineTransform::makeScale(1.5, 1.5));
    // By 310 ms the growing part is over and the way back has begun, so the view's own transform
    // is already the identity.
    platform::advanceClock(platform::Duration(310));
    EXPECT_EQ(view->transform(), AffineTransform::identity());
    clock.advance(platform::Duration(150));
    // After another 150 ms the scale shown is about halfway between 1.5 and 1, hence 1.25, with
    // 0.1 allowed for the curve and the exact start. After 200 ms more the view has settled at its
    // normal size.
    EXPECT_NEAR(view->layer().presentation()->transform().a, 1.25, 0.1);  // on the way back
    platform::advanceClock(platform::Duration(200));
    EXPECT_EQ(view->layer().presentation()->transform(), AffineTransform::identity());
}

}  // namespace
