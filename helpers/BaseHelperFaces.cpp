// The face table, converting faces between their codes and their names,
// the backspace that removes a whole face, system emoji detection and the
// layout of a text with faces.
#include <algorithm>
#include <array>
#include <cstdio>

#include "helpers/BaseHelper.h"
#include "helpers/BaseHelperFaces.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/foundation/Text.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Text.h"
#include "platform/ui/View.h"

namespace quv {

namespace {

// The position in this table is the face's code: "微笑" at index 12 is "f012". Inserting or
// reordering names would change the meaning of codes in existing messages. Each name is exactly
// two UTF-16 units long, which deleteFaceText relies on.
constexpr std::array<const char*, 86> kFaceNames = {
    "好累", "大笑", "憨笑", "同情", "晕啊", "流泪", "吐舌", "抓狂", "尴尬", "可爱", "发怒", "流汗", "微笑",
    "感冒", "土豪", "偷笑", "很酷", "衰呀", "惊讶", "骂人", "鄙视", "抠鼻", "动心", "鼓掌", "囧了", "怀疑",
    "吐了", "咪笑", "高兴", "思考", "左哼", "右哼", "小声", "委屈", "哈欠", "压力", "疑问", "眨眼", "害羞",
    "难过", "拜拜", "苹果", "很棒", "很弱", "给力", "云彩", "朋友", "威武", "照相", "汽车", "飞机", "爱心",
    "机器", "粉兔", "熊猫", "NO",   "OK",   "赞了", "来吧", "胜利", "爱你", "加油", "小气", "握手", "玫瑰",
    "红心", "心碎", "猪头", "咖啡", "K歌",  "晚安", "太阳", "喝茶", "很萌", "礼物", "互粉", "钟表", "单车",
    "蛋糕", "围巾", "手套", "雪花", "雪人", "帽子", "绿叶", "足球"};
// Only the names before this index take part in conversion; "手套" (80) to "足球" (85) are listed by
// loadEmojiHanz alone. It must not exceed the table size, as the loops index the table up to it
// unchecked.
constexpr size_t kCodedFaces = 80;

// The "f" belongs to the begin mark, so a lone "<" in ordinary text, as in "a < b", does not start
// a face.
constexpr std::string_view kFaceBegin = "<f";
constexpr std::string_view kFaceEnd = ">";
constexpr std::string_view kNameBegin = "[";
constexpr std::string_view kNameEnd = "]";

// Pads to three digits, so index 7 gives "f007". The four characters and the terminator fit the
// buffer, and snprintf would cut a longer text instead of writing past the end.
std::string codeText(size_t index) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "f%03zu", index);
    return buffer;
}

// The code text of a face name, when the face has a code.
std::optional<std::string> codeForName(std::string_view name) {
    for (size_t i = 0; i < kCodedFaces; ++i) {
        if (name == kFaceNames[i]) return codeText(i);
    }
    return std::nullopt;
}

// The name of a code text, when it is in the table.
std::optional<std::string> nameForCode(std::string_view code) {
    // Compares whole generated texts, so only the padded form matches: "f012" is found, "f12" and
    // "f0012" are not.
    for (size_t i = 0; i < kCodedFaces; ++i) {
        if (code == codeText(i)) return std::string(kFaceNames[i]);
    }
    return std::nullopt;
}

// The length test keeps the two marks from sharing characters and guarantees that callers can
// strip both without the length going below zero.
bool isMarked(std::string_view piece, std::string_view begin, std::string_view end) {
    return piece.size() >= begin.size() + end.size() && piece.starts_with(begin) && piece.ends_with(end);
}

bool isHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool isSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDFFF;
}

// Whether one composed character sequence (UTF-16 units) is a system emoji.
bool isEmojiSequence(std::u16string_view seq) {
    if (seq.empty()) return false;
    const char16_t first = seq[0];
    if (isHighSurrogate(first)) {
        // A high surrogate alone has no second unit to combine with, and reading seq[1] would run
        // past the view.
        if (seq.size() < 2) return false;
        // Joins the surrogate pair into one code point: D83D DE00 gives 0x10000 + (0x3D << 10) +
        // 0x200 = 0x1F600, which lies in the range below.
        const char32_t cp = 0x10000 + ((char32_t(first) - 0xD800) << 10) + (char32_t(seq[1]) - 0xDC00);
        return cp >= 0x1D000 && cp <= 0x1F77F;
    }
    if (isSurrogate(first)) return false;
    // When the first unit is no surrogate and more units follow, the second alone decides: "1"
    // followed by U+20E3, the enclosing keycap, counts, while a letter with a combining accent
    // does not.
    if (seq.size() >= 2) return seq[1] == 0x20E3;
    // The whole range counts, so plain symbols such as the arrow U+2192 are reported as emoji too.
    // The list below adds single characters outside it.
    if (first >= 0x2100 && first <= 0x27FF) return true;
    static constexpr char16_t kSingles[] = {0x2934, 0x2935, 0x2B05, 0x2B06, 0x2B07, 0x2B1B, 0x2B1C, 0x2B50,
                                            0x2B55, 0x3030, 0x303D, 0x3297, 0x3298, 0x3299, 0xA9,   0xAE};
    return std::find(std::begin(kSingles), std::end(kSingles), first) != std::end(kSingles);
}

}  // namespace

// From the face-image cache, else read once from the theme folder of the
// resource bundles and kept there.
std::shared_ptr<platform::ui::Image> BaseHelperFaces::faceImage(const std::string& code) {
    auto& cache = BaseHelper::sharedBaseHelper()->emojiImagesDictionary();
    // Tests for the key, not for a picture, so whatever the first load returned is what later
    // calls for this code get.
    if (auto it = cache.find(code); it != cache.end()) return it->second;
    auto image = platform::ui::Image::named("default.theme/emoji.pics/" + code, {20, 20});
    cache[code] = image;
    return image;
}

std::shared_ptr<BaseHelper> BaseHelper::sharedBaseHelper() {
    static platform::SharedSlot<BaseHelper> slot;
    return slot.get();
}

std::vector<std::string> BaseHelperFaces::loadEmojiHanz() {
    return {kFaceNames.begin(), kFaceNames.end()};
}

std::vector<EmojiEntry> BaseHelperFaces::loadEmojiData() {
    std::vector<EmojiEntry> table;
    table.reserve(kCodedFaces);
    for (size_t i = 0; i < kCodedFaces; ++i) table.push_back({codeText(i), kFaceNames[i]});
    return table;
}

void BaseHelperFaces::getImageRange(const std::optional<std::string>& text, std::vector<std::string>& array,
                                    std::string_view beginFlag, std::string_view endFlag) {
    if (!text) return;
    // The marks are ASCII, so byte positions never fall inside a character.
    std::string_view rest = *text;
    while (true) {
        // An empty mark counts as not found. Two empty marks would otherwise both match at
        // position 0, and the loop would never shorten the rest.
        const size_t begin = beginFlag.empty() ? std::string_view::npos : rest.find(beginFlag);
        // The end mark is looked for after the begin mark: an end mark before
        // it is plain text.
        const size_t end = begin == std::string_view::npos || endFlag.empty()
                               ? std::string_view::npos
                               : rest.find(endFlag, begin + beginFlag.size());
        if (end == std::string_view::npos) {
            array.emplace_back(rest);
            return;
        }
        const size_t after = end + endFlag.size();
        // Skips the empty plain piece before a mark at the very start or between two adjacent
        // faces. "a<f012>b" gives "a", "<f012>", "b".
        if (begin > 0) array.emplace_back(rest.substr(0, begin));
        array.emplace_back(rest.substr(begin, after - begin));
        rest = rest.substr(after);
    }
}

void BaseHelperFaces::getImageRange(const std::optional<std::string>& text, std::vector<std::string>& array) {
    getImageRange(text, array, kFaceBegin, kFaceEnd);
}

// Splits at square brackets and swaps each bracketed name that has a code: "好[微笑]" becomes
// "好<f012>". Other pieces are copied back whole, so "[手套]", which has no code, keeps its brackets.
std::string BaseHelperFaces::changeFaceTextWithHanz(std::string_view text) {
    if (text.empty()) return {};
    std::vector<std::string> pieces;
    getImageRange(std::string(text), pieces, kNameBegin, kNameEnd);
    std::string out;
    for (const std::string& piece : pieces) {
        if (isMarked(piece, kNameBegin, kNameEnd)) {
            const std::string_view name =
                std::string_view(piece).substr(kNameBegin.size(), piece.size() - kNameBegin.size() - kNameEnd.size());
            if (auto code = codeForName(name)) {
                out += "<" + *code + ">";
                continue;
            }
        }
        out += piece;
    }
    return out;
}

std::string BaseHelperFaces::converFaceTextToHanz(std::string_view text) {
    std::vector<std::string> pieces;
    getImageRange(std::string(text), pieces);
    std::string out;
    for (const std::string& piece : pieces) {
        if (isMarked(piece, kFaceBegin, kFaceEnd)) {
            // The code text keeps its "f": everything between "<" and ">".
            if (auto name = nameForCode(std::string_view(piece).substr(1, piece.size() - 2))) {
                out += "[" + *name + "]";
                continue;
            }
        }
        out += piece;
    }
    return out;
}

std::string& BaseHelperFaces::deleteFaceText(std::string& text) {
    if (text.empty()) return text;
    const std::u16string units = platform::text::toUtf16(text);
    // A face name form is always four units: two brackets around a two-unit name. For "好[微笑]" the
    // bracket is at unit 1, the name is read from unit 2, and erasing from unit 1 leaves "好".
    if (units.size() >= 4 && units[units.size() - 4] == u'[' && units.back() == u']') {
        const std::string name = platform::text::fromUtf16(std::u16string_view(units).substr(units.size() - 3, 2));
        if (codeForName(name)) {
            // The position is in UTF-16 units but the string is UTF-8, so it has to be turned into
            // a byte offset before erasing. In "好[微笑]" unit 1 is byte 3.
            text.erase(platform::text::byteOffsetForUtf16(text, units.size() - 4));
            return text;
        }
    }
    // The last character as a reader sees it: an emoji with its modifiers,
    // a letter with its accents.
    const platform::text::Range last = platform::text::composedCharacterRange(text, units.size() - 1);
    text.erase(platform::text::byteOffsetForUtf16(text, last.location));
    return text;
}

int64_t BaseHelperFaces::subRangeLocationWithEmoji(std::string_view text) {
    const std::u16string units = platform::text::toUtf16(text);
    // Walks composed characters, not single units, so a surrogate pair is judged whole. For "好😀"
    // the result is 1, the unit position, not the byte position 3.
    for (const platform::text::Range& r : platform::text::composedCharacterRanges(text)) {
        if (isEmojiSequence(std::u16string_view(units).substr(r.location, r.length))) return int64_t(r.location);
    }
    return -1;
}

std::shared_ptr<platform::ui::View> BaseHelperFaces::assembleMessage(std::string_view text,
                                                                     const platform::ui::Color& messageColor,
                                                                     double width) {
    using namespace platform::ui;
    constexpr double kFace = 20;
    const Font font = Font::system(15);
    auto container = View::make();
    double x = 0, y = 0, widest = 0;
    // Returns the x for the next item and advances past it, starting a new 20-point row once x has
    // reached the width. With width 40, two faces go at 0 and 20, and the third at 0 in the row
    // with y 20.
    auto place = [&](double itemWidth) {
        if (x >= width) {
            y += kFace;
            x = 0;
        }
        const double at = x;
        x += itemWidth;
        widest = std::max(widest, x);
        return at;
    };

    std::vector<std::string> pieces;
    getImageRange(std::string(text), pieces);
    for (const std::string& piece : pieces) {
        if (isMarked(piece, kFaceBegin, kFaceEnd)) {
            const std::string code = piece.substr(1, piece.size() - 2);
            // A code outside the table, such as "<f999>", falls through and is laid out character
            // by character as typed.
            if (nameForCode(code)) {
                auto face = View::make<ImageView>(faceImage(code));
                // place may move y to the next row, so it has to run before y is read for the
                // frame.
                const double at = place(kFace);
                face->setFrame({at, y, kFace, kFace});
                container->addSubview(face);
                continue;
            }
        }
        // One label per character; a character is never split, so an emoji
        // with its modifiers stays one label.
        for (const platform::text::Range& r : platform::text::composedCharacterRanges(piece)) {
            const std::string character = platform::text::substringUtf16(piece, r);
            auto label = View::make<Label>();
            label->setFont(font);
            label->setTextColor(messageColor);
            label->setBackgroundColor(Color::clear());
            label->setNumberOfLines(1);
            label->setText(character);
            // A width of zero or less sets no limit on the measurement. Each label takes its
            // measured width, so characters advance x by different amounts, unlike the fixed 20 of
            // a face.
            const Size size = measureText(character, font, {width > 0 ? width : kUnlimited, 40});
            const double at = place(size.width);
            label->setFrame({at, y + 4, size.width, size.height});
            container->addSubview(label);
        }
    }
    // y is the top of the last row, so the height covers that row plus 5 points; the width is the
    // furthest right edge any row reached.
    container->setFrame({15, 1, widest, y + 25});
    return container;
}

}  // namespace quv
