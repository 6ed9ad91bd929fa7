#include "input/QuvMLEmojiLabel.h"

#include <algorithm>
#include <set>

#include "helpers/BaseHelperFaces.h"
#include "platform/foundation/Regex.h"
#include "platform/foundation/Text.h"
#include "platform/ui/Drawing.h"
#include "platform/ui/Image.h"

using platform::ui::Color;
using platform::ui::Font;
using platform::ui::Rect;
using platform::ui::Size;

namespace quv {
namespace {

constexpr const char* kEmojiFaceBegin = "<f";
constexpr const char* kEmojiFaceEnd = ">";

const std::set<std::string>& emojiFaceCodes() {
    static const std::set<std::string> codes = [] {
        std::set<std::string> out;
        for (const EmojiEntry& entry : BaseHelperFaces::loadEmojiData()) out.insert(entry.code);
        return out;
    }();
    return codes;
}

// The UTF-16 ranges of web addresses, phone numbers and e-mail addresses.
std::vector<platform::text::Range> emojiLinkRanges(const std::string& text) {
    static const platform::Regex links = platform::Regex::compile(
        R"((?:https?://|www\.)[^\s<>"]+|[A-Za-z0-9._%+-]+@[A-Za-z0-9.-]+\.[A-Za-z]{2,}|(?:\+?86)?1[3-9][0-9]{9}|0[0-9]{2,3}-?[0-9]{7,8})",
        platform::Regex::CaseInsensitive);
    std::vector<platform::text::Range> out;
    for (const auto& match : links.findAll(text)) out.push_back(match.utf16());
    return out;
}

}  // namespace

QuvMLEmojiLabel::QuvMLEmojiLabel(const Rect& frame) : Label(frame) {}

void QuvMLEmojiLabel::setDisableThreeCommon(bool disable) {
    disableThreeCommon_ = disable;
    setNeedsDisplay();
}

std::vector<QuvMLEmojiLabel::Element> QuvMLEmojiLabel::layoutElements(double width) const {
    const Font shown = font();
    const double lineHeight = shown.lineHeight();
    const double step = lineHeight + lineSpacing();
    const int maxLines = numberOfLines();
    std::vector<Element> out;
    double x = 0, y = 0;
    int line = 1;
    bool full = false;
    // Starts a new line; false when the label has no room for it.
    auto newLine = [&] {
        if (maxLines > 0 && line >= maxLines) {
            full = true;
            return false;
        }
        ++line;
        x = 0;
        y += step;
        return true;
    };
    auto place = [&](Element element, double itemWidth) {
        if (x > 0 && x + itemWidth > width && !newLine()) return;
        element.frame = {x, y, itemWidth, lineHeight};
        // Characters of one kind on one line form one run.
        if (element.kind == Element::Kind::Text && !out.empty() && out.back().kind == Element::Kind::Text &&
            out.back().link == element.link && out.back().frame.y() == y) {
            out.back().text += element.text;
            out.back().frame.size.width += itemWidth;
        } else {
            out.push_back(std::move(element));
        }
        x += itemWidth;
    };

    std::vector<std::string> pieces;
    BaseHelperFaces::getImageRange(text(), pieces, kEmojiFaceBegin, kEmojiFaceEnd);
    for (const std::string& piece : pieces) {
        if (full) break;
        if (piece.size() > 3 && piece.starts_with(kEmojiFaceBegin) && piece.ends_with(kEmojiFaceEnd)) {
            const std::string code = piece.substr(1, piece.size() - 2);
            if (emojiFaceCodes().count(code)) {
                place({Element::Kind::Face, code, false, {}}, lineHeight);
                continue;
            }
        }
        const auto links = disableThreeCommon_ ? std::vector<platform::text::Range>{} : emojiLinkRanges(piece);
        for (const platform::text::Range& r : platform::text::composedCharacterRanges(piece)) {
            if (full) break;
            const std::string character = platform::text::substringUtf16(piece, r);
            if (character == "\n") {
                newLine();
                continue;
            }
            const bool link = std::any_of(links.begin(), links.end(), [&](const platform::text::Range& l) {
                return r.location >= l.location && r.location < l.end();
            });
            place({Element::Kind::Text, character, link, {}}, platform::ui::singleLineSize(character, shown).width);
        }
    }
    return out;
}

Size QuvMLEmojiLabel::sizeThatFits(Size size) const {
    const double width = size.width > 0 ? size.width : platform::ui::kUnlimited;
    double right = 0, bottom = 0;
    for (const Element& element : layoutElements(width)) {
        right = std::max(right, element.frame.maxX());
        bottom = std::max(bottom, element.frame.maxY());
    }
    return {right, bottom};
}

void QuvMLEmojiLabel::drawTextInRect(cairo_t* cr, const Rect& rect) {
    const auto elements = layoutElements(rect.width());
    double height = 0;
    for (const Element& element : elements) height = std::max(height, element.frame.maxY());
    // Centred vertically, as a label's text is.
    const double top = rect.y() + std::max(0.0, (rect.height() - height) / 2);
    const Color plain = textColor();
    for (const Element& element : elements) {
        const Rect at = element.frame.offsetBy(rect.x(), top);
        if (element.kind == Element::Kind::Face) {
            if (auto picture = BaseHelperFaces::faceImage(element.text)) picture->draw(cr, at);
            continue;
        }
        const Color colour = element.link ? linkColor : plain;
        platform::ui::drawText(cr, element.text, at.origin, font(), colour);
        if (element.link) {
            const double baseline = at.y() + font().ascender() + 1.5;
            platform::ui::draw::strokeLine(cr, {at.x(), baseline}, {at.maxX(), baseline}, colour, 1);
        }
    }
}

}  // namespace quv
