/*
 * Shows text in which face codes become pictures and links can be tapped. makeContent turns the
 * raw text and the switches into a Content, which is built on demand, kept in content_ and dropped
 * by changed(). Measuring, drawing and hit testing lay that content out through the same helpers,
 * so their positions agree. Positions are UTF-16 indexes into the shown text, where a face takes
 * one unit. A touch remembers the link it began on and reports it to the delegate if it also ends
 * there.
 */
#include "input/QuvMLEmojiLabel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <utility>

#include "helpers/BaseHelperFaces.h"
#include "platform/foundation/Regex.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Text.h"
#include "platform/ui/Event.h"
#include "platform/ui/Image.h"

using platform::ui::AttributedString;
using platform::ui::Font;
using platform::ui::Rect;
using platform::ui::Size;
using platform::ui::TextAttributes;
using platform::ui::TextLayout;
using platform::ui::TextStyle;
using LinkType = quv::MLEmojiLabelLinkType;

namespace quv {

// What the label shows for its text and switches: the text with each face
// as one object character, the faces by their position, and the links.
struct QuvMLEmojiLabel::Content {
    std::string shown;
    std::map<size_t, std::string> faces;  // UTF-16 index in `shown` -> face code
    struct Found {
        platform::text::Range range;  // UTF-16 units of `shown`
        Link link;
    };
    // In text order and without overlaps, because makeContent searches the stretches from left to
    // right. The index in this vector is what identifies a pressed link.
    std::vector<Found> links;
};

// A finished layout with the inputs it was made from, so drawing again can reuse it. Sharing
// ownership of the content keeps its address from being reused, which makes comparing the pointers
// a sound test for change.
struct QuvMLEmojiLabel::DrawnText {
    std::shared_ptr<const Content> content;
    TextStyle style;
    platform::ui::Color linkColor;
    Size size;
    std::unique_ptr<TextLayout> layout;
    std::vector<platform::ui::TextRun> faces;  // the runs that stand for faces
};

namespace {

// Three bytes in UTF-8 but one unit in UTF-16, which is why addFace advances the length by 1.
constexpr const char* kObjectCharacter = "\xEF\xBF\xBC";  // U+FFFC

// The face codes, and the codes by bracketed name, of the coded faces.
struct FaceTable {
    std::map<std::string, std::string> codeOfCode;
    std::map<std::string, std::string> codeOfName;
};

// Built on the first call and kept for the life of the process. The keys include their brackets,
// so a piece cut from the text can be looked up as it stands: an entry with code f01 and name
// smile would give "<f01>" and "[smile]". If two entries share a name, the later one wins.
const FaceTable& emojiFaceTable() {
    static const FaceTable table = [] {
        FaceTable t;
        for (const EmojiEntry& entry : BaseHelperFaces::loadEmojiData()) {
            t.codeOfCode["<" + entry.code + ">"] = entry.code;
            t.codeOfName["[" + entry.name + "]"] = entry.code;
        }
        return t;
    }();
    return table;
}

struct LinkPattern {
    LinkType type;
    platform::Regex regex;
};

// Compiled once and shared by all labels. The phone pattern takes a mobile number such as
// 13812345678, with or without 86 or +86 in front, or an area code and number such as
// 010-12345678.
const std::array<LinkPattern, 5>& linkPatterns() {
    static const std::array<LinkPattern, 5> patterns = {
        LinkPattern{LinkType::URL,
                    platform::Regex::compile(R"((https?://|www\.)[^\s<>"\[\]]+)", platform::Regex::CaseInsensitive)},
        LinkPattern{LinkType::Email, platform::Regex::compile(R"([A-Za-z0-9._%+-]+@[A-Za-z0-9.-]+\.[A-Za-z]{2,})")},
        LinkPattern{LinkType::PhoneNumber, platform::Regex::compile(R"((\+?86)?1[3-9]\d{9}|0\d{2,3}-?\d{7,8})")},
        LinkPattern{LinkType::At, platform::Regex::compile(R"(@[\p{L}\p{N}_-]{1,20})")},
        LinkPattern{LinkType::PoundSign, platform::Regex::compile(R"(#[^#\n]{1,30}#)")},
    };
    return patterns;
}

// The links of one piece of text between faces: of all matches of the
// kinds asked for, the earliest first and, of those starting together, the
// longest; none overlapping.
void findEmojiLinks(const std::string& piece, size_t at, bool threeCommon, bool atAndPound,
                    std::vector<QuvMLEmojiLabel::Content::Found>& out) {
    std::vector<QuvMLEmojiLabel::Content::Found> found;
    for (const LinkPattern& pattern : linkPatterns()) {
        const bool common =
            pattern.type == LinkType::URL || pattern.type == LinkType::Email || pattern.type == LinkType::PhoneNumber;
        // The first switch governs web, mail and phone links together, the second the @ and #
        // links; a pattern whose switch is off is not run.
        if (common ? !threeCommon : !atAndPound) continue;
        for (const auto& match : pattern.regex.findAll(piece)) {
            // Matches are counted from the start of the piece, so `at` moves them to their place
            // in the whole shown text.
            found.push_back({{at + match.utf16().location, match.utf16().length}, {match.text(), pattern.type}});
        }
    }
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        if (a.range.location != b.range.location) return a.range.location < b.range.location;
        if (a.range.length != b.range.length) return a.range.length > b.range.length;
        return a.link.type < b.link.type;
    });
    size_t end = 0;
    for (auto& f : found) {
        if (f.range.location < end) continue;
        end = f.range.end();
        out.push_back(std::move(f));
    }
}

std::shared_ptr<const QuvMLEmojiLabel::Content> makeContent(const std::string& text, bool emoji, bool threeCommon,
                                                            bool atAndPound) {
    auto content = std::make_shared<QuvMLEmojiLabel::Content>();
    std::string pending;  // text since the last face
    size_t length = 0;    // UTF-16 length of `shown`
    // Searches the gathered text for links and appends it. The search needs the length from before
    // the append, as that is where the piece starts. No link can reach across a face, because a
    // face flushes first.
    auto flushText = [&] {
        if (pending.empty()) return;
        findEmojiLinks(pending, length, threeCommon, atAndPound, content->links);
        content->shown += pending;
        length += platform::text::utf16Length(pending);
        pending.clear();
    };
    auto addFace = [&](const std::string& code) {
        flushText();
        content->faces[length] = code;
        content->shown += kObjectCharacter;
        length += 1;
    };
    const FaceTable& table = emojiFaceTable();
    std::vector<std::string> coded;
    // Splits twice: first at coded faces, then each remaining piece at bracketed names. This
    // relies on getImageRange returning the plain stretches too, in order, since the shown text is
    // put together from these pieces.
    BaseHelperFaces::getImageRange(text, coded, "<f", ">");
    for (const std::string& piece : coded) {
        if (emoji) {
            if (auto it = table.codeOfCode.find(piece); it != table.codeOfCode.end()) {
                addFace(it->second);
                continue;
            }
        }
        std::vector<std::string> named;
        BaseHelperFaces::getImageRange(piece, named, "[", "]");
        for (const std::string& part : named) {
            if (emoji) {
                if (auto it = table.codeOfName.find(part); it != table.codeOfName.end()) {
                    addFace(it->second);
                    continue;
                }
            }
            // Pieces that are no face are joined again before links are sought. If [x] is not a
            // face, "#[x]#" is therefore still found as one # link.
            pending += part;
        }
    }
    flushText();
    return content;
}

// The text with a face's square at each face and the links coloured and underlined.
AttributedString emojiAttributedText(const QuvMLEmojiLabel::Content& content, const Font& font,
                                     const platform::ui::Color& linkColor) {
    AttributedString text(content.shown);
    // A square as high as a text line reserves the room; the picture itself is painted later by
    // drawTextInRect.
    const double side = font.lineHeight();
    for (const auto& [index, code] : content.faces) {
        TextAttributes face;
        face.attachment = Size{side, side};
        text.addAttributes(face, {index, 1});
    }
    for (const auto& found : content.links) {
        TextAttributes link;
        link.color = linkColor;
        link.underline = platform::ui::UnderlineStyle::Single;
        text.addAttributes(link, found.range);
    }
    return text;
}

// Shared by measuring, drawing and hit testing. A property set here must also be compared in
// emojiSameStyle, or drawing would go on using an outdated layout.
TextStyle emojiStyle(const Font& font, const platform::ui::Color& color, platform::ui::TextAlignment alignment,
                     platform::ui::LineBreakMode lineBreak, int lines, double lineSpacing) {
    TextStyle style;
    style.font = font;
    style.color = color;
    style.alignment = alignment;
    style.lineBreak = lineBreak;
    style.numberOfLines = lines;
    style.lineSpacing = lineSpacing;
    return style;
}

std::shared_ptr<platform::ui::Image> emojiFacePicture(const std::string& code) {
    // The face-image cache belongs to the main thread.
    if (platform::RunLoop::isMainThread()) return BaseHelperFaces::faceImage(code);
    // Away from the main thread the picture is loaded by name, going round that cache.
    return platform::ui::Image::named("default.theme/emoji.pics/" + code, {20, 20});
}

bool emojiSameStyle(const TextStyle& a, const TextStyle& b) {
    return a.font == b.font && a.color == b.color && a.alignment == b.alignment && a.lineBreak == b.lineBreak &&
           a.numberOfLines == b.numberOfLines && a.lineSpacing == b.lineSpacing;
}

// The range's end is exclusive, so the unit just after a link does not belong to it. Plain text
// gives no index.
std::optional<size_t> emojiLinkIndexAt(const QuvMLEmojiLabel::Content& content, size_t index) {
    for (size_t i = 0; i < content.links.size(); ++i) {
        const auto& range = content.links[i].range;
        if (index >= range.location && index < range.end()) return i;
    }
    return std::nullopt;
}

}  // namespace

QuvMLEmojiLabel::QuvMLEmojiLabel(const Rect& frame) : Label(frame) {
    setUserInteractionEnabled(true);
}

QuvMLEmojiLabel::~QuvMLEmojiLabel() = default;

// drawn_ may stay: it holds the old content, so the next draw sees a different pointer and lays
// out afresh.
void QuvMLEmojiLabel::changed() {
    content_.reset();
    setNeedsDisplay();
}

void QuvMLEmojiLabel::setText(const std::string& text) {
    // The base class stores the text that makeContent later reads through text().
    Label::setText(text);
    changed();
}

void QuvMLEmojiLabel::setDisableThreeCommon(bool disable) {
    disableThreeCommon_ = disable;
    changed();
}

void QuvMLEmojiLabel::setIsNeedAtAndPoundSign(bool need) {
    needAtAndPoundSign_ = need;
    changed();
}

void QuvMLEmojiLabel::setDisableEmoji(bool disable) {
    disableEmoji_ = disable;
    changed();
}

void QuvMLEmojiLabel::setVerticalAlignment(int alignment) {
    verticalAlignment_ = alignment;
    // The content and layout are kept, because the alignment only shifts the finished text block.
    setNeedsDisplay();
}

// Builds the content at first use after a change. The reference returned is good until changed()
// drops the content, so don't hold it across a setter.
const QuvMLEmojiLabel::Content& QuvMLEmojiLabel::content() const {
    if (!content_) content_ = makeContent(text(), !disableEmoji_, !disableThreeCommon_, needAtAndPoundSign_);
    return *content_;
}

std::vector<QuvMLEmojiLabel::Link> QuvMLEmojiLabel::links() const {
    std::vector<Link> out;
    for (const auto& found : content().links) out.push_back(found.link);
    return out;
}

// Lays the text out at the given width, unlimited if that is zero or less, and turns the runs into
// faces and pieces of text. "hi[smile]yo" on one line, with a known face, gives text, face, text.
// A link broken over two lines gives a piece for each line.
std::vector<QuvMLEmojiLabel::Element> QuvMLEmojiLabel::layoutElements(double width) const {
    const Content& shown = content();
    const TextLayout layout(
        emojiAttributedText(shown, font(), linkColor),
        emojiStyle(font(), textColor(), textAlignment(), lineBreakMode(), numberOfLines(), lineSpacing()),
        width > 0 ? width : platform::ui::kUnlimited);
    std::vector<Element> out;
    int lastLine = -1;
    std::optional<size_t> lastLink;
    for (const platform::ui::TextRun& run : layout.runs()) {
        if (run.attachment) {
            auto face = shown.faces.find(run.range.location);
            out.push_back({Element::Kind::Face, face != shown.faces.end() ? face->second : std::string(), false,
                           std::nullopt, run.frame});
            // Forgets the line, so text after the face starts a new piece even on the same line.
            lastLine = -1;
            continue;
        }
        const auto link = emojiLinkIndexAt(shown, run.range.location);
        const std::string characters = platform::text::substringUtf16(shown.shown, run.range);
        // Runs of one kind on one line form one piece.
        if (!out.empty() && lastLine == run.line && lastLink == link && out.back().kind == Element::Kind::Text) {
            out.back().text += characters;
            // The merged piece's frame grows to enclose both runs.
            out.back().frame = out.back().frame.unionWith(run.frame);
            continue;
        }
        Element element{Element::Kind::Text, characters, link.has_value(), std::nullopt, run.frame};
        if (link) element.linkType = shown.links[*link].link.type;
        out.push_back(std::move(element));
        lastLine = run.line;
        lastLink = link;
    }
    return out;
}

// The height passed in plays no part: the result is what the text needs at that width, within the
// label's line limit.
Size QuvMLEmojiLabel::sizeThatFits(Size size) const {
    if (text().empty()) return {0, 0};
    const TextLayout layout(
        emojiAttributedText(content(), font(), linkColor),
        emojiStyle(font(), textColor(), textAlignment(), lineBreakMode(), numberOfLines(), lineSpacing()),
        size.width > 0 ? size.width : platform::ui::kUnlimited);
    return layout.size();
}

Size QuvMLEmojiLabel::sizeForLabelWidth(double width, const std::string& emojiText, const Font& textFont,
                                        double lineSpacing, const platform::ui::EdgeInsets& textInsets,
                                        double maxHeight) {
    if (emojiText.empty()) return {0, 0};
    // Links are only coloured and underlined, which takes no room: the
    // measure needs the faces alone.
    const auto shown = makeContent(emojiText, true, false, false);
    // The text gets the width left between the insets, and both insets are added back to the
    // result. With 10 on either side, a width of 200 leaves 180, and text measuring 150.2 is
    // reported as 171.
    const double inner = width - textInsets.left - textInsets.right;
    const TextLayout layout(emojiAttributedText(*shown, textFont, {}),
                            emojiStyle(textFont, {}, platform::ui::TextAlignment::Left,
                                       platform::ui::LineBreakMode::WordWrap, 0, lineSpacing),
                            inner > 0 ? inner : platform::ui::kUnlimited,
                            std::max(0.0, maxHeight - textInsets.top - textInsets.bottom));
    const Size measured = layout.size();
    // Rounds up to whole units so the text is not cut. The tiny subtraction absorbs floating-point
    // noise: 40.0000000001 gives 40, not 41.
    return {std::ceil(measured.width + textInsets.left + textInsets.right - 1e-9),
            std::ceil(measured.height + textInsets.top + textInsets.bottom - 1e-9)};
}

double QuvMLEmojiLabel::heightOfRowForLabelWithTextFont(const Font& textFont, double,
                                                        const platform::ui::EdgeInsets& textInsets) {
    // One line has no spacing under it.
    return std::ceil(textFont.lineHeight() + textInsets.top + textInsets.bottom - 1e-9);
}

// Centred unless set to Top or Bottom. For text 20 high in a rect of 60 at y = 0, that gives 20, 0
// or 40. Centred text taller than the rect starts above it: 30 in 20 gives -5. linkAtPoint uses
// the same frame, so touches match what is drawn.
Rect QuvMLEmojiLabel::textFrameIn(const Rect& rect, double textHeight) const {
    double y = rect.y() + (rect.height() - textHeight) / 2;
    if (verticalAlignment_ == Top) y = rect.y();
    if (verticalAlignment_ == Bottom) y = rect.maxY() - textHeight;
    return {rect.x(), y, rect.width(), textHeight};
}

void QuvMLEmojiLabel::drawTextInRect(cairo_t* cr, const Rect& rect) {
    if (text().empty()) return;
    // Has to come before the comparison below, since this call fills content_ after a change.
    const Content& shown = content();
    TextStyle style = emojiStyle(font(), textColor(), textAlignment(), lineBreakMode(), numberOfLines(), lineSpacing());
    if (!drawn_ || drawn_->content != content_ || !emojiSameStyle(drawn_->style, style) ||
        !(drawn_->linkColor == linkColor) || drawn_->size != rect.size) {
        // The replacement is completed before it is swapped in, so drawn_ does not hold a layout
        // with inputs that don't belong to it.
        auto fresh = std::make_unique<DrawnText>();
        fresh->layout = std::make_unique<TextLayout>(emojiAttributedText(shown, font(), linkColor), style, rect.width(),
                                                     rect.height());
        for (const platform::ui::TextRun& run : fresh->layout->runs()) {
            if (run.attachment) fresh->faces.push_back(run);
        }
        fresh->content = content_;
        fresh->style = std::move(style);
        fresh->linkColor = linkColor;
        fresh->size = rect.size;
        drawn_ = std::move(fresh);
    }
    // Only the vertical place is worked out anew on each draw, so a changed alignment needs no new
    // layout.
    const Rect at = textFrameIn(rect, drawn_->layout->size().height);
    drawn_->layout->draw(cr, at);
    for (const platform::ui::TextRun& run : drawn_->faces) {
        auto face = shown.faces.find(run.range.location);
        if (face == shown.faces.end()) continue;
        // Run frames are relative to the layout, hence the shift to where the text was drawn. If
        // the picture can't be had, its square stays empty.
        if (auto picture = emojiFacePicture(face->second)) picture->draw(cr, run.frame.offsetBy(at.x(), at.y()));
    }
}

// Gives the index of the link under a point in the label's coordinates. It lays the text out with
// the bounds' width and height and tests the frames of the text runs. Faces are passed over, and a
// hit on plain text gives nothing.
std::optional<size_t> QuvMLEmojiLabel::linkAtPoint(platform::ui::Point point) const {
    const Content& shown = content();
    if (shown.links.empty()) return std::nullopt;
    const Rect b = bounds();
    const TextLayout layout(
        emojiAttributedText(shown, font(), linkColor),
        emojiStyle(font(), textColor(), textAlignment(), lineBreakMode(), numberOfLines(), lineSpacing()), b.width(),
        b.height());
    const Rect at = textFrameIn(b, layout.size().height);
    for (const platform::ui::TextRun& run : layout.runs()) {
        if (run.attachment || !run.frame.offsetBy(at.x(), at.y()).contains(point)) continue;
        return emojiLinkIndexAt(shown, run.range.location);
    }
    return std::nullopt;
}

void QuvMLEmojiLabel::touchesBegan(const platform::ui::TouchSet& touches, const platform::ui::Event& event) {
    // A touch on a link is kept from the base class; other touches go to it as usual. The end and
    // cancel handlers rely on pressedLink_ to make the same choice.
    pressedLink_ = touches.empty() ? std::nullopt : linkAtPoint(touches.front()->locationInView(this));
    if (!pressedLink_) Label::touchesBegan(touches, event);
}

void QuvMLEmojiLabel::touchesEnded(const platform::ui::TouchSet& touches, const platform::ui::Event& event) {
    // Cleared before anything else, so the press is over whichever way this method returns.
    const auto pressed = std::exchange(pressedLink_, std::nullopt);
    if (!pressed) {
        Label::touchesEnded(touches, event);
        return;
    }
    // The link under the finger when it lifts, if it is the one pressed.
    if (touches.empty() || linkAtPoint(touches.front()->locationInView(this)) != pressed) return;
    // Copied because the delegate may set a new text, which drops the content the link lives in.
    const Link link = content().links[*pressed].link;
    if (auto d = delegate.lock()) d->mlEmojiLabel(*this, link.text, link.type);
}

void QuvMLEmojiLabel::touchesCancelled(const platform::ui::TouchSet& touches, const platform::ui::Event& event) {
    // The base class did not see a press on a link begin, so it isn't told of its cancellation
    // either.
    if (!std::exchange(pressedLink_, std::nullopt)) Label::touchesCancelled(touches, event);
}

}  // namespace quv
