#pragma once
// A label that draws faces as pictures and marks links.
//
// Faces come in both forms: the codes "<f000>" to "<f079>" and the bracketed
// names of those faces ("[微笑]"); they are found with the toolbox's face
// splitting, and anything else (a code or name of no face) stays text. A
// face takes a square of the font's line height in the text layout and is
// drawn with the toolbox's face picture, so measuring needs only the
// square, and the size measured is the size drawn.
//
// Links are found outside faces, the earliest first and, of those starting
// together, the longest: web addresses, e-mail addresses and phone numbers
// unless disableThreeCommon, and @mentions and #topics# when
// isNeedAtAndPoundSign. A tap on a link tells the delegate its text and kind.
//
// The label draws its lines within its bounds, centred, at the top or at the
// bottom (verticalAlignment 0, 1, 2), wrapping as its line-break mode says.
// The lines laid out for one drawing are kept and drawn again, until the
// text, a switch, the font, a colour, the paragraph settings or the size
// change.
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Label.h"

namespace quv {

class QuvMLEmojiLabel;

// The kinds of links, as the delegate hears them.
enum class MLEmojiLabelLinkType { URL = 0, Email = 1, PhoneNumber = 2, At = 3, PoundSign = 4 };

class MLEmojiLabelDelegate {
public:
    virtual ~MLEmojiLabelDelegate() = default;
    virtual void mlEmojiLabel(QuvMLEmojiLabel& /*label*/, const std::string& /*link*/, MLEmojiLabelLinkType /*type*/) {}
};

class QuvMLEmojiLabel : public platform::ui::Label {
public:
    enum VerticalAlignment { Center = 0, Top = 1, Bottom = 2 };

    explicit QuvMLEmojiLabel(const platform::ui::Rect& frame = {});
    ~QuvMLEmojiLabel() override;

    bool disableThreeCommon() const { return disableThreeCommon_; }
    // YES turns off web addresses, phone numbers and e-mail addresses; the
    // text is laid out again.
    void setDisableThreeCommon(bool disable);
    bool isNeedAtAndPoundSign() const { return needAtAndPoundSign_; }
    void setIsNeedAtAndPoundSign(bool need);
    bool disableEmoji() const { return disableEmoji_; }
    // YES shows face codes and names as the text they are.
    void setDisableEmoji(bool disable);
    int verticalAlignment() const { return verticalAlignment_; }
    void setVerticalAlignment(int alignment);

    std::weak_ptr<MLEmojiLabelDelegate> delegate;
    platform::ui::Color linkColor = platform::ui::Color::withRGB255(0, 104, 183);

    struct Link {
        std::string text;
        MLEmojiLabelLinkType type = MLEmojiLabelLinkType::URL;
        friend bool operator==(const Link&, const Link&) = default;
    };
    // The links of the current text, in order.
    std::vector<Link> links() const;

    // One laid-out piece: a run of text (a link or not) or a face.
    struct Element {
        enum class Kind { Text, Face };
        Kind kind = Kind::Text;
        std::string text;  // the characters, or the face code ("f012")
        bool link = false;
        std::optional<MLEmojiLabelLinkType> linkType;
        platform::ui::Rect frame;
    };
    // The pieces of the current text laid out in a width, top left at 0, 0,
    // exactly as drawn (unlimited height).
    std::vector<Element> layoutElements(double width) const;

    // The size of a text laid out by the label at a width (insets
    // included, the text within them), rounded up to whole points; with a
    // height, of the lines that fit in it.
    static platform::ui::Size sizeForLabelWidth(double width, const std::string& emojiText,
                                                const platform::ui::Font& textFont, double lineSpacing,
                                                const platform::ui::EdgeInsets& textInsets,
                                                double maxHeight = std::numeric_limits<double>::infinity());
    // The height of one line of text with the insets, rounded up.
    static double heightOfRowForLabelWithTextFont(const platform::ui::Font& textFont, double lineSpacing,
                                                  const platform::ui::EdgeInsets& textInsets);

    void setText(const std::string& text) override;
    // The extent of the text's lines at the width (not rounded).
    platform::ui::Size sizeThatFits(platform::ui::Size size) const override;
    void drawTextInRect(cairo_t* cr, const platform::ui::Rect& rect) override;
    void touchesBegan(const platform::ui::TouchSet& touches, const platform::ui::Event& event) override;
    void touchesEnded(const platform::ui::TouchSet& touches, const platform::ui::Event& event) override;
    void touchesCancelled(const platform::ui::TouchSet& touches, const platform::ui::Event& event) override;

    struct Content;
    struct DrawnText;

private:
    const Content& content() const;
    // Where the text's lines go in `rect`, and the index of the link under a point.
    platform::ui::Rect textFrameIn(const platform::ui::Rect& rect, double textHeight) const;
    std::optional<size_t> linkAtPoint(platform::ui::Point point) const;
    void changed();

    bool disableThreeCommon_ = false;
    bool needAtAndPoundSign_ = false;
    bool disableEmoji_ = false;
    int verticalAlignment_ = Center;
    mutable std::shared_ptr<const Content> content_;
    // The layout last drawn, drawn again while its text, look and size stay.
    std::unique_ptr<DrawnText> drawn_;
    std::optional<size_t> pressedLink_;
};

}  // namespace quv
