/*
 * Drives a text field and a text view the way a person would, by tapping, typing, deleting,
 * pressing return and composing through the fixture's input object, then checks text, caret,
 * events and drawing. A view takes text only once it is first responder, so the tests tap before
 * they type. Delegates defined here refuse certain changes and record what they hear, which lets a
 * test check both the outcome and the calls behind it. Text positions are counted in UTF-16 units
 * throughout.
 */
#include <gtest/gtest.h>

#include "platform/foundation/Text.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Window.h"
#include "tests/platform_ui/UiFixture.h"

using namespace platform::ui;

namespace {

// Gives each test a fresh, empty field already placed in the window, with a border and a
// placeholder.
class TextInput : public quv::test::UiTest {
protected:
    void SetUp() override {
        // The base class sets up first, since the field is then added to its window.
        UiTest::SetUp();
        field = View::make<TextField>(Rect{20, 100, 280, 40});
        field->setBorderStyle(TextBorderStyle::RoundedRect);
        field->setPlaceholder("请输入");
        window->addSubview(field);
    }
    std::shared_ptr<TextField> field;
};

// Allows at most `limit` UTF-16 units, and records what it was asked.
class LimitDelegate : public TextFieldDelegate {
public:
    explicit LimitDelegate(size_t limit) : limit_(limit) {}
    struct Ask {
        Range range;
        std::string replacement;
        bool allowed;
    };
    // Holds every question in the order asked, refused ones included, so a test can compare the
    // whole sequence.
    std::vector<Ask> asked;
    bool allowBegin = true;
    bool allowReturn = true;
    int began = 0, ended = 0, returns = 0;
    bool shouldChangeCharactersInRange(TextField& f, Range r, const std::string& s) override {
        // Length after the change: the current text, less the replaced range, plus the new text.
        // With "家校😀" (4 units), inserting "通讯" gives 4 - 0 + 2 = 6, over a limit of 5. The range
        // must lie inside the text, as the sum is unsigned.
        size_t after = platform::text::utf16Length(f.text()) - r.length + platform::text::utf16Length(s);
        bool ok = after <= limit_;
        asked.push_back({r, s, ok});
        return ok;
    }
    bool textFieldShouldBeginEditing(TextField&) override { return allowBegin; }
    void textFieldDidBeginEditing(TextField&) override { ++began; }
    void textFieldDidEndEditing(TextField&) override { ++ended; }
    bool textFieldShouldReturn(TextField&) override {
        // Counts every time the delegate is asked, also when the answer is no.
        ++returns;
        return allowReturn;
    }

private:
    size_t limit_;
};

}  // namespace

TEST_F(TextInput, TappedFieldTakesTypedChineseText) {
    int changes = 0;
    field->addAction(EditingChanged, [&](Control&) { ++changes; });
    EXPECT_FALSE(input.type("没人接收"));  // nobody is first responder yet
    ASSERT_TRUE(input.tap(*field));
    EXPECT_TRUE(field->isEditing());
    EXPECT_TRUE(field->isFirstResponder());
    EXPECT_TRUE(input.type("你好，"));
    EXPECT_TRUE(input.typeEachCharacter("家长们"));
    EXPECT_EQ(field->text(), "你好，家长们");
    // One event for the three characters typed together, then one for each of the three typed
    // singly.
    EXPECT_EQ(changes, 4);
    // An empty range is a caret; 6 puts it behind the last of six units.
    EXPECT_EQ(field->selectedRange(), (Range{6, 0}));
    EXPECT_TRUE(input.pressBackspace(2));
    EXPECT_EQ(field->text(), "你好，家");
    // The caret moves right as text comes in.
    double before = field->caretRect().x();
    input.type("长");
    EXPECT_GT(field->caretRect().x(), before);
}

TEST_F(TextInput, DelegateRefusesChangesByUtf16Ranges) {
    auto limit = std::make_shared<LimitDelegate>(5);
    field->delegate = limit;
    input.tap(*field);
    input.type("家校");
    input.type("😀");     // two UTF-16 units: 4 in all
    input.type("通讯");  // would make 6: refused
    EXPECT_EQ(field->text(), "家校😀");
    input.type("通");
    EXPECT_EQ(field->text(), "家校😀通");
    input.pressBackspace();  // the last character
    input.pressBackspace();  // the emoji, as one character of two units
    EXPECT_EQ(field->text(), "家校");
    // Deletions arrive as a range with an empty replacement. The range spans the whole character:
    // {4, 1} for "通", but {2, 2} for the emoji, so half of a pair is never left behind.
    struct Expected {
        Range range;
        std::string replacement;
        bool allowed;
    } expected[] = {{{0, 0}, "家校", true}, {{2, 0}, "😀", true}, {{4, 0}, "通讯", false},
                    {{4, 0}, "通", true},   {{4, 1}, "", true},  {{2, 2}, "", true}};
    // Asserted rather than expected, because the loop indexes the expected list by the number of
    // questions recorded.
    ASSERT_EQ(limit->asked.size(), std::size(expected));
    for (size_t i = 0; i < limit->asked.size(); ++i) {
        EXPECT_EQ(limit->asked[i].range, expected[i].range) << i;
        EXPECT_EQ(limit->asked[i].replacement, expected[i].replacement) << i;
        EXPECT_EQ(limit->asked[i].allowed, expected[i].allowed) << i;
    }
    // A refused change sends no change event.
    int changes = 0;
    // Added only now, so that it counts nothing but the refused change: 2 units plus 4 make 6,
    // above the limit of 5.
    field->addAction(EditingChanged, [&](Control&) { ++changes; });
    input.type("一二三四");
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(field->text(), "家校");
}

TEST_F(TextInput, BeginReturnAndEndGoThroughTheDelegate) {
    auto d = std::make_shared<LimitDelegate>(100);
    field->delegate = d;
    // When the delegate refuses, the tap does not make the field first responder, so the typing
    // that follows finds no taker.
    d->allowBegin = false;
    input.tap(*field);
    EXPECT_FALSE(field->isEditing());
    EXPECT_FALSE(input.type("x"));

    d->allowBegin = true;
    input.tap(*field);
    EXPECT_EQ(d->began, 1);
    int exits = 0;
    // The field leaves editing here because this action resigns it. The event is sent only if the
    // delegate allows the return.
    field->addAction(EditingDidEndOnExit, [&](Control& c) {
        ++exits;
        c.resignFirstResponder();
    });
    // A refused return still reaches the delegate, but the exit action does not run and editing
    // goes on.
    d->allowReturn = false;
    input.pressReturn();
    EXPECT_EQ(d->returns, 1);
    EXPECT_EQ(exits, 0);
    EXPECT_TRUE(field->isEditing());
    d->allowReturn = true;
    input.pressReturn();
    EXPECT_EQ(exits, 1);
    EXPECT_FALSE(field->isEditing());
    EXPECT_EQ(d->ended, 1);
    EXPECT_EQ(field->text(), "");  // return adds no text
}

TEST_F(TextInput, FieldStatesShowInWhatIsDrawnAndTaken) {
    field->setSecureTextEntry(true);
    field->setText("密码12");
    // One dot for each of the four characters; text() is not what is shown here.
    EXPECT_EQ(field->displayedText(), "●●●●");
    field->setEnabled(false);
    input.tap(*field);
    EXPECT_FALSE(field->isEditing());
    field->setEnabled(true);
    field->setClearButtonMode(ViewMode::WhileEditing);
    input.tap(*field);
    // The clear button appears with editing, and layout must place it before it can be tapped.
    window->layoutIfNeeded();
    EXPECT_TRUE(field->isClearButtonVisible());
    EXPECT_TRUE(input.tap(*field->clearButton()));
    EXPECT_EQ(field->text(), "");
    EXPECT_TRUE(window->endEditing(true));
    EXPECT_FALSE(field->isEditing());
}

// A text wider than a field that is not being edited ends in an ellipsis
// after its last whole character inside the field, drawn and laid out
// alike; while editing the whole line scrolls with the caret instead.
TEST_F(TextInput, ATextTooWideForItsFieldEndsInAnEllipsisOnAWholeCharacter) {
    struct Case {
        const char* text;
        bool cut;
    };
    const Case cases[] = {
        {.text = "青禾市 青禾实验小学 三年级一班", .cut = true},
        {.text = "Qinghe Experimental Primary School, Class 3-1", .cut = true},
        {.text = "青禾 Primary 三年级一班 Class one", .cut = true},
        {.text = "𠀀𠀁𠀂𠀃𠀄𠀅𠀆𠀇𠀈𠀉𠀊𠀋𠀌𠀍", .cut = true},  // beyond the basic plane: two UTF-16 units each
        {.text = "三年级一班", .cut = false},
    };
    // At 14 pt the five characters of "三年级一班" need about 70 of the 150 points, while the other
    // texts need more than there is.
    field->setFrame(Rect{20, 100, 150, 40});
    field->setFont(Font::system(14));
    // Without a border and on white, the dark pixels counted below can only come from the text.
    field->setBorderStyle(TextBorderStyle::None);
    field->setBackgroundColor(Color::white());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        field->setText(c.text);
        // The room the field leaves for its text; the layout is asked for with the same rectangle
        // before and during editing.
        const Rect rect = field->textRectForBounds(field->bounds());
        const auto shown = field->shownTextLayout(rect);
        EXPECT_EQ(shown->isTruncated(), c.cut);
        EXPECT_LE(shown->size().width, rect.width());
        // The runs cover the text, the last one (an ellipsis) what is cut,
        // starting at a whole character.
        const size_t length = platform::text::utf16Length(c.text);
        const auto runs = shown->runs();
        ASSERT_FALSE(runs.empty());
        EXPECT_EQ(runs.back().range.location + runs.back().range.length, length);
        if (c.cut) {
            const size_t cutAt = runs.back().range.location;
            // Something must be shown before the ellipsis and something must be hidden by it.
            EXPECT_GT(cutAt, 0u);
            EXPECT_LT(cutAt, length);
            const std::u16string units = platform::text::toUtf16(c.text);
            // Units from DC00 to DFFF are the second half of a pair. In the text beyond the basic
            // plane characters start at even units, so a cut at an odd one would fall inside a
            // character.
            EXPECT_FALSE(units[cutAt] >= 0xDC00 && units[cutAt] <= 0xDFFF) << "in the middle of a character";
        }
        // Drawn: no glyph reaches the field's right edge.
        window->layoutIfNeeded();
        auto shot = render::snapshot(*field, 2);
        // The snapshot has two pixels to a point, so a right edge at 150 points makes column 299
        // the first that must stay free of ink.
        const int edge = static_cast<int>(rect.maxX() * 2) - 1;
        int inkAtEdge = 0, ink = 0;
        for (int y = 0; y < static_cast<int>(shot->pixelSize().height); ++y) {
            for (int x = 0; x < static_cast<int>(shot->pixelSize().width); ++x) {
                const Color p = shot->pixel(x, y);
                // Opaque enough and darker than middle grey on average; faint smoothing at the rim
                // of a glyph does not count.
                if (p.a > 0.5 && p.r + p.g + p.b < 1.5) {
                    ++ink;
                    if (x >= edge) ++inkAtEdge;
                }
            }
        }
        // Without this, an empty picture would pass the edge check.
        EXPECT_GT(ink, 0);
        EXPECT_EQ(inkAtEdge, 0);
        // While editing, the whole line.
        input.tap(*field);
        EXPECT_TRUE(field->isEditing());
        EXPECT_FALSE(field->shownTextLayout(rect)->isTruncated());
        // Editing has to end before the next case, which expects the shortened line of a field
        // that is not being edited.
        EXPECT_TRUE(window->endEditing(true));
    }
}

namespace {
// Refuses exactly "禁" and counts the changes that went through.
class ViewDelegate : public TextViewDelegate {
public:
    int changes = 0;
    bool shouldChangeTextInRange(TextView&, Range, const std::string& s) override { return s != "禁"; }
    void textViewDidChange(TextView&) override { ++changes; }
};
}  // namespace

TEST_F(TextInput, TextViewTakesLinesTellsItsDelegateAndKeepsTheCaretInView) {
    auto tv = View::make<TextView>(Rect{20, 200, 200, 60});
    tv->setFont(Font::system(14));
    window->addSubview(tv);
    auto d = std::make_shared<ViewDelegate>();
    tv->delegate = d;
    // Taken while the view is empty, as the reference for where the first line starts.
    Rect empty = tv->caretRectForPosition(0);
    EXPECT_DOUBLE_EQ(empty.x(), tv->textContainerInset().left + TextView::kLineFragmentPadding);
    EXPECT_DOUBLE_EQ(empty.y(), tv->textContainerInset().top);
    input.tap(*tv);
    ASSERT_TRUE(tv->isEditing());
    input.type("第一行");
    input.type("禁");
    input.pressReturn();
    input.type("第二行");
    EXPECT_EQ(tv->text(), "第一行\n第二行");
    // "第一行", the newline and "第二行" make three; the refused "禁" makes none. Return adds a newline
    // here, unlike in a field.
    EXPECT_EQ(d->changes, 3);
    // Position 7 is the end of the text: three characters, a newline and three more.
    Rect end = tv->caretRectForPosition(7);
    EXPECT_GT(end.y(), empty.y());
    // Six more lines on top of two are well over what 60 points can hold at 14 pt.
    for (int i = 0; i < 6; ++i) input.type("\n更多");
    // Typing past the bottom scrolls the caret back into view.
    Rect caret = tv->caretRectForPosition(tv->selectedRange().location);
    EXPECT_GT(tv->contentOffset().y, 0);
    // The caret is compared with the view's height directly although the content has scrolled, so
    // its rectangle must already take the scroll offset into account.
    EXPECT_LE(caret.maxY(), tv->bounds().height());
    EXPECT_GE(caret.minY(), 0);
}

namespace {
// Records what a text view tells its delegate, with the mark as it stood.
class CompositionRecorder : public TextViewDelegate {
public:
    // Text and mark are copied during the call, because the view has moved on by the time the test
    // looks.
    struct Heard {
        std::string text;
        bool marked;
    };
    std::vector<Heard> changes;
    std::vector<std::string> asked;
    bool shouldChangeTextInRange(TextView&, Range, const std::string& s) override {
        asked.push_back(s);
        return s != "禁";
    }
    void textViewDidChange(TextView& tv) override { changes.push_back({tv.text(), tv.hasMarkedText()}); }
};
}  // namespace

// A composition goes in like typing, replaces its own earlier mark, and is
// committed by the input method, by leaving the view or by typing on.
TEST_F(TextInput, ACompositionStaysMarkedUntilCommittedAndTheDelegateHearsEachStep) {
    auto tv = View::make<TextView>(Rect{20, 200, 200, 60});
    window->addSubview(tv);
    auto d = std::make_shared<CompositionRecorder>();
    tv->delegate = d;
    EXPECT_FALSE(input.compose("ni")) << "nothing takes text yet";
    input.tap(*tv);
    input.type("说");
    ASSERT_TRUE(input.compose("n"));
    ASSERT_TRUE(input.compose("ni"));
    // The second step replaced the first; had it been added, the text would read "说nni".
    EXPECT_EQ(tv->text(), "说ni");
    // Asserted first, since the range is optional and is dereferenced next. The mark starts after
    // "说" and covers the two letters.
    ASSERT_TRUE(tv->markedTextRange());
    EXPECT_EQ(tv->markedTextRange()->location, 1u);
    EXPECT_EQ(tv->markedTextRange()->length, 2u);
    input.compose("禁");
    EXPECT_EQ(tv->text(), "说ni") << "a refused step keeps the earlier mark";
    EXPECT_TRUE(tv->hasMarkedText());
    ASSERT_TRUE(input.commitComposition("你"));
    EXPECT_EQ(tv->text(), "说你");
    EXPECT_FALSE(tv->hasMarkedText());
    // Keeps the index of the last entry but one from running below zero.
    ASSERT_GE(d->changes.size(), 2u);
    EXPECT_EQ(d->changes.back().text, "说你");
    EXPECT_FALSE(d->changes.back().marked) << "the commit is heard without a mark";
    // The entry before the commit comes from composing and was heard with the mark still in place.
    EXPECT_TRUE(d->changes[d->changes.size() - 2].marked);

    // Typing on and leaving both end a composition.
    input.compose("hao");
    // Plain typing keeps the composed letters as ordinary text and goes in behind them.
    input.type("!");
    EXPECT_EQ(tv->text(), "说你hao!");
    EXPECT_FALSE(tv->hasMarkedText());
    input.compose("ma");
    EXPECT_TRUE(tv->hasMarkedText());
    tv->resignFirstResponder();
    EXPECT_FALSE(tv->hasMarkedText());
    // The step "ma" was heard with a mark, so an unmarked last entry shows that leaving the view
    // told the delegate once more, after the mark was gone.
    EXPECT_FALSE(d->changes.back().marked);
    // The view gave up first responder above and must take it back before it can receive a
    // composition.
    tv->becomeFirstResponder();
    input.compose("x");
    tv->setText("新");
    EXPECT_FALSE(tv->hasMarkedText()) << "setText drops the mark";
}
