#pragma once
// A label that draws face codes ("<f012>") as their pictures and marks web
// addresses, phone numbers and e-mail addresses as links, unless that
// detection is turned off. Lines wrap by character, with the label's line
// spacing between them; a face is as large as a line of the font.
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Label.h"

namespace quv {

class QuvMLEmojiLabel : public platform::ui::Label {
public:
    explicit QuvMLEmojiLabel(const platform::ui::Rect& frame = {});

    bool disableThreeCommon() const { return disableThreeCommon_; }
    // YES turns off the detection of addresses, numbers and e-mail
    // addresses; the current text is laid out again.
    void setDisableThreeCommon(bool disable);
    platform::ui::Color linkColor = platform::ui::Color::withRGB255(0, 104, 183);

    // One laid-out piece: a run of text (a link or not) or a face picture.
    struct Element {
        enum class Kind { Text, Face };
        Kind kind = Kind::Text;
        std::string text;  // the characters, or the face code ("f012")
        bool link = false;
        platform::ui::Rect frame;
    };
    // The pieces of the current text laid out in a width, top left at 0, 0.
    std::vector<Element> layoutElements(double width) const;

    platform::ui::Size sizeThatFits(platform::ui::Size size) const override;
    void drawTextInRect(cairo_t* cr, const platform::ui::Rect& rect) override;

private:
    bool disableThreeCommon_ = false;
};

}  // namespace quv
