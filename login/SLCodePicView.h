#pragma once
// A picture of a four-digit code that the user copies into a field before an
// SMS code may be asked for; the screen that shows it compares the typed
// text with changeString. A touch makes a new code. Each drawing places the
// digits anew within the room each character's slot leaves; where a slot
// leaves no room the digits stand at the slot's corner, without jitter.
// Main thread only.
#include <string>
#include <vector>

#include "platform/ui/Color.h"
#include "platform/ui/View.h"

namespace quv {

class SLCodePicView : public platform::ui::View {
public:
    static constexpr int kCodeLength = 4;
    // The size the screens make it.
    static constexpr double kWidth = 77;
    static constexpr double kHeight = 27;

    explicit SLCodePicView(const platform::ui::Rect& frame);

    // The characters a code is drawn from, "0" to "9".
    std::vector<std::string> changeArray;
    // The code shown, four characters.
    std::string changeString;
    platform::ui::Color textColor;

    // A new code, each character picked uniformly from changeArray (repeats
    // allowed). It does not redraw by itself.
    void change();

    // The jitter ranges of a drawing in a rectangle of that size: the room a
    // character's slot leaves across and (halved) down, whole points; 0 or
    // less means no room.
    struct Jitter {
        int64_t x = 0;
        int64_t y = 0;
    };
    static Jitter jitterRange(platform::ui::Size size, size_t characters);
    // Where each character of the code goes in a drawing of the rectangle.
    std::vector<platform::ui::Point> characterOrigins(const platform::ui::Rect& rect) const;

    void touchesBegan(const platform::ui::TouchSet& touches, const platform::ui::Event& event) override;
    void drawRect(cairo_t* cr, const platform::ui::Rect& rect) override;
};

}  // namespace quv
