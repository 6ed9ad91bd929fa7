/*
 * Checks the handling of faces inside message text, which come in two written forms: a bracketed
 * name such as [微笑] and a code such as <f012>. The face table links the two, and the tests follow
 * text from there through conversion both ways, splitting at codes, deleting from the end, finding
 * emoji and laying out as labels and pictures. The text tests mainly run tables of input and
 * expected output, with stray or unclosed marks among the inputs. The layout tests read frames in
 * points from the views that assembleMessage returns. Loaded face pictures are shared state, kept
 * in a dictionary on the shared helper.
 */
#include <gtest/gtest.h>

#include <set>

#include "helpers/BaseHelper.h"
#include "platform/foundation/Text.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

using quv::BaseHelper;

namespace {

std::string joined(const std::vector<std::string>& pieces) {
    std::string all;
    for (const auto& p : pieces) all += p;
    return all;
}

// The subview at an index as its kind (a wrong kind fails the test).
template <class T>
T& sub(const std::shared_ptr<platform::ui::View>& view, size_t index) {
    // The reference cast throws std::bad_cast on a wrong kind, and at() throws std::out_of_range
    // on a missing index, so neither mistake goes on to read a bad pointer.
    return dynamic_cast<T&>(*view->subviews().at(index));
}

// Starts from an empty vector because getImageRange hands its pieces back through the parameter.
std::vector<std::string> piecesOf(const std::optional<std::string>& text) {
    std::vector<std::string> pieces;
    BaseHelper::getImageRange(text, pieces);
    return pieces;
}

}  // namespace

TEST(FaceTable, EightyCodedFacesFollowTheNameListInOrder) {
    const auto names = BaseHelper::loadEmojiHanz();
    const auto table = BaseHelper::loadEmojiData();
    // These sizes are asserted, not just expected, because the second loop reads names[i] for each
    // table index. With 86 names and 80 entries, the last six names have no code.
    ASSERT_EQ(names.size(), 86u);
    ASSERT_EQ(table.size(), 80u);
    std::set<std::string> codes, distinct(names.begin(), names.end());
    EXPECT_EQ(distinct.size(), names.size());
    for (size_t i = 0; i < names.size(); ++i) {
        // Counts characters as a reader sees them, not bytes: 好累 takes six bytes in UTF-8 but is
        // two characters.
        EXPECT_EQ(platform::text::composedCharacterRanges(names[i]).size(), 2u) << names[i];
    }
    for (size_t i = 0; i < table.size(); ++i) {
        const std::string number = std::to_string(i);
        // Pads the index to three digits: 7 gives "f" + "00" + "7", and 79 gives "f079".
        EXPECT_EQ(table[i].code, "f" + std::string(3 - number.size(), '0') + number);
        EXPECT_EQ(table[i].name, names[i]);
        codes.insert(table[i].code);
    }
    // A set drops duplicates, so 80 entries here mean that no two faces share a code.
    EXPECT_EQ(codes.size(), 80u);
    EXPECT_EQ(table.front(), (quv::EmojiEntry{"f000", "好累"}));
    EXPECT_EQ(table.back(), (quv::EmojiEntry{"f079", "围巾"}));
}

TEST(FaceText, EveryFaceConvertsBothWays) {
    std::string names, codes;
    for (const auto& face : BaseHelper::loadEmojiData()) {
        const std::string nameForm = "[" + face.name + "]", codeForm = "<" + face.code + ">";
        EXPECT_EQ(BaseHelper::changeFaceTextWithHanz(nameForm), codeForm);
        EXPECT_EQ(BaseHelper::converFaceTextToHanz(codeForm), nameForm);
        // The long strings put 说 before each face, so the checks after the loop also catch text
        // lost or shifted when many faces are replaced in one call.
        names += "说" + nameForm;
        codes += "说" + codeForm;
    }
    EXPECT_EQ(BaseHelper::changeFaceTextWithHanz(names), codes);
    EXPECT_EQ(BaseHelper::converFaceTextToHanz(BaseHelper::changeFaceTextWithHanz(names)), names);
}

TEST(FaceText, NamesToCodesLeavesEverythingElseAsTyped) {
    // Text changes only where a bracketed name has a code. In "]][微笑]]" the two leading marks
    // stay, the name becomes <f012>, and the last "]" is left over as plain text.
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"你好[微笑]", "你好<f012>"},
        {"[足球]", "[足球]"},  // a name without a code
        {"[不是]", "[不是]"},
        {"no brackets at all", "no brackets at all"},
        {"a]b[微笑]c", "a]b<f012>c"},  // a stray end mark first
        {"]][微笑]]", "]]<f012>]"},
        {"[微笑", "[微笑"},
        {"[]", "[]"},
        {"[微笑][大笑]", "<f012><f001>"},
        {"😀[微笑]👍🏽", "😀<f012>👍🏽"},
        {"<f012>", "<f012>"},  // typed text that looks like a code is not touched
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(BaseHelper::changeFaceTextWithHanz(in), out) << in;
}

TEST(FaceText, CodesToNamesKeepsWhatIsNoFace) {
    // A span between the marks must be a code as a whole. "<f<f012>" stays as it is: the span
    // opened by the first "<f" is no face, and the code inside it is not picked out.
    const std::pair<std::string, std::string> cases[] = {
        {"<f012>", "[微笑]"},
        {"前<f012>后", "前[微笑]后"},
        // A code of no face is text somebody typed: it stays.
        {"<f099>", "<f099>"},
        {"<f0123>", "<f0123>"},
        {"<f>", "<f>"},
        {"<f012", "<f012"},
        {"x>y<f012>z", "x>y[微笑]z"},  // a stray end mark first
        {">>", ">>"},
        {"a < b > c", "a < b > c"},
        {"<f<f012>", "<f<f012>"},
        {"<f000><f079>", "[好累][围巾]"},
        {"", ""},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(BaseHelper::converFaceTextToHanz(in), out) << in;
}

TEST(FaceText, PiecesJoinToTheTextAndMarkedPiecesAreWhole) {
    // No text gives no pieces, while empty text gives one empty piece. Text that ends in a marked
    // piece gets an empty piece after it, so "<f001>" gives two, but "<f>x" ends with "x" and gets
    // none.
    const std::pair<std::optional<std::string>, std::vector<std::string>> cases[] = {
        {std::nullopt, {}},
        {"", {""}},
        {"abc", {"abc"}},
        {"<f001>", {"<f001>", ""}},
        {"a<f001>b", {"a", "<f001>", "b"}},
        {"<f001><f002>", {"<f001>", "<f002>", ""}},
        {"a>b<f001>", {"a>b", "<f001>", ""}},
        {">", {">"}},
        {"<f", {"<f"}},
        {"<f>x", {"<f>", "x"}},
    };
    for (const auto& [text, pieces] : cases) {
        EXPECT_EQ(piecesOf(text), pieces) << text.value_or("(none)");
    }
    // Tangled input is held to two rules instead of exact pieces: joining the pieces gives back
    // the text, and a plain piece may hold "<f" only if no ">" follows it there.
    for (const std::string text : {"]>[<f>]<f<f>><<ff>>", "中<f0>文>😀<f012>👨‍👩‍👧", ">>><f"}) {
        const auto pieces = piecesOf(text);
        EXPECT_EQ(joined(pieces), text);
        for (const auto& p : pieces) {
            if (p.starts_with("<f") && p.ends_with(">")) continue;
            const size_t begin = p.find("<f");
            if (begin != std::string::npos) {
                EXPECT_EQ(p.find('>', begin), std::string::npos) << "an unsplit face code in plain piece " << p;
            }
        }
    }
    std::vector<std::string> brackets;
    // With other marks the rule is the same: the stray "]" stays with the text before it, so "x]"
    // is one piece and the split comes at "[".
    BaseHelper::getImageRange(std::string("x][a]y"), brackets, "[", "]");
    EXPECT_EQ(brackets, (std::vector<std::string>{"x]", "[a]", "y"}));
}

TEST(FaceText, BackspaceRemovesAWholeFaceOrOneWholeCharacter) {
    // A bracketed face name goes as a unit; otherwise one visible character goes, however many
    // code points it has. The family, the flag, the skin-toned hand and "e" with its combining
    // accent each count as one.
    const std::pair<std::string, std::string> cases[] = {
        {"abc[微笑]", "abc"},
        {"[微笑]", ""},
        {"abc微笑]", "abc微笑"},  // no opening bracket: only the "]"
        {"[ab]", "[ab"},          // brackets around no face: one character
        {"[足球]", "[足球"},
        {"abc", "ab"},
        {"ab", "a"},
        {"", ""},
        {"a😀", "a"},
        {"😀", ""},
        {"x👍🏽", "x"},
        {"x👨‍👩‍👧", "x"},
        {"x🇨🇳", "x"},
        {"cafe\u0301", "caf"},
        {"[微😀]", "[微😀"},
        {"1\u20E3", ""},
    };
    for (const auto& [in, out] : cases) {
        std::string text = in;
        std::string& result = BaseHelper::deleteFaceText(text);
        // The text is edited in place, and the returned reference is the caller's own string.
        EXPECT_EQ(&result, &text);
        EXPECT_EQ(text, out) << in;
        EXPECT_TRUE(platform::text::isValidUtf8(text)) << in;
    }
}

TEST(FaceText, SystemEmojiLocation) {
    // The result is the place of the first emoji, or -1 if none is found. It does not count bytes:
    // 中 takes three bytes, yet the rocket after it is at 1. For a keycap it is the place of the
    // digit.
    const std::pair<std::string, int64_t> cases[] = {
        {"", -1},       {"abc", -1},
        {"中文字", -1}, {"abc1\u20E3", 3},  // keycap digit
        {"\u00A9", 0},  {"x\u00AE", 1},
        {"ab😀", 2},     {"中🚀", 1},
        {"a\u2600", 1}, {"ab\u2B50", 2},
        {"\u3299", 0},  {"a🤖", -1},  // beyond the emoji block the client knows
        {"😀😀", 0},      {"ab👍🏽c😀", 2},
    };
    for (const auto& [text, location] : cases) EXPECT_EQ(BaseHelper::subRangeLocationWithEmoji(text), location) << text;
}

TEST(FaceLayout, FacesAndCharactersFlowInLinesOfTheWidth) {
    using namespace platform::ui;
    auto view = BaseHelper::assembleMessage("ab<f012>😀", Color::red(), 200);
    ASSERT_EQ(view->subviews().size(), 4u);
    auto& a = sub<Label>(view, 0);
    auto& b = sub<Label>(view, 1);
    auto& face = sub<ImageView>(view, 2);
    auto& emoji = sub<Label>(view, 3);
    EXPECT_EQ(a.text(), "a");
    EXPECT_EQ(emoji.text(), "😀");
    EXPECT_EQ(a.textColor(), Color::red());
    EXPECT_DOUBLE_EQ(a.frame().y(), 4);
    EXPECT_DOUBLE_EQ(b.frame().x(), a.frame().maxX());
    // The face fills the 20-point line from its top, while the label for "a" starts 4 points
    // lower.
    EXPECT_EQ(face.frame(), Rect(b.frame().maxX(), 0, 20, 20));
    EXPECT_DOUBLE_EQ(emoji.frame().x(), face.frame().maxX());
    EXPECT_FALSE(face.image()->isPlaceholder()) << "the face picture comes from the resources";
    // The view is as wide as its content and 5 points taller than its one 20-point line.
    EXPECT_EQ(view->frame(), Rect(15, 1, emoji.frame().maxX(), 25));

    // Three faces in 40 points: two on the first line, one on the second.
    auto wrapped = BaseHelper::assembleMessage("<f000><f001><f002>", Color::black(), 40);
    ASSERT_EQ(wrapped->subviews().size(), 3u);
    // The second face ends at exactly 40 and still fits; the third would end at 60, so it starts
    // again at x 0, y 20. Two lines give the height 2 * 20 + 5 = 45.
    EXPECT_EQ(wrapped->subviews()[1]->frame(), Rect(20, 0, 20, 20));
    EXPECT_EQ(wrapped->subviews()[2]->frame(), Rect(0, 20, 20, 20));
    EXPECT_EQ(wrapped->frame(), Rect(15, 1, 40, 45));
}

TEST(FaceLayout, OddInputNeverHangsOrDropsText) {
    using namespace platform::ui;
    // A code of no face is shown as the characters typed.
    auto unknown = BaseHelper::assembleMessage("<f099>", Color::black(), 200);
    std::string shown;
    // The cast to Label also fails the test if the unknown code became a picture view.
    for (size_t i = 0; i < unknown->subviews().size(); ++i) shown += sub<Label>(unknown, i).text();
    EXPECT_EQ(shown, "<f099>");
    // Zero and negative widths put each item on a line of its own.
    for (double width : {0.0, -10.0}) {
        auto view = BaseHelper::assembleMessage("ab<f001>", Color::black(), width);
        ASSERT_EQ(view->subviews().size(), 3u);
        // Three items and a y of 60, at 20 points a line, mean that a line break comes before the
        // first item too.
        EXPECT_DOUBLE_EQ(view->subviews()[2]->frame().y(), 60);
    }
    EXPECT_TRUE(BaseHelper::assembleMessage("", Color::black(), 100)->subviews().empty());
}

TEST(FaceLayout, EachFacePictureIsReadOnce) {
    auto first = BaseHelper::assembleMessage("<f005>", platform::ui::Color::black(), 100);
    auto second = BaseHelper::assembleMessage("<f005><f006>", platform::ui::Color::black(), 100);
    auto image = [](const std::shared_ptr<platform::ui::View>& v, size_t i) {
        return sub<platform::ui::ImageView>(v, i).image();
    };
    // Compares the image pointers, not the pixels: the second message must reuse the object that
    // the first one loaded.
    EXPECT_EQ(image(first, 0), image(second, 0));
    auto& cache = BaseHelper::sharedBaseHelper()->emojiImagesDictionary();
    // The dictionary is keyed by the bare code, without the angle brackets.
    EXPECT_EQ(cache.at("f005"), image(first, 0));
    EXPECT_EQ(cache.count("f006"), 1u);
    EXPECT_EQ(BaseHelper::sharedBaseHelper(), BaseHelper::sharedBaseHelper());
}
