#pragma once
// Shows the digits typed into a text field through a mask in which each
// placeholder character ('*' by default) stands for one digit and every
// other character stands between the digits around it: "***-****-****"
// shows "13912345678" as "139-1234-5678" and "1391" as "139-1". A separator
// shows only once a digit follows it.
//
// A text field with a formatter (TextField::formatter) keeps digits only, at
// most as many as the mask has placeholders (typed text beyond them, and
// every other character, is dropped), shows them through the mask and puts
// the caret after the last digit the change wrote. A backward delete that
// would remove separators only removes the digit before them as well. The
// bare digits come back from digitsOf. Values only; any thread.
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/foundation/Text.h"

namespace platform::ui {

class DigitMaskFormatter {
public:
    explicit DigitMaskFormatter(std::string mask, char placeholder = '*');

    const std::string& mask() const { return mask_; }
    // How many digits the mask holds.
    size_t capacity() const { return capacity_; }

    // The digits (as many as fit) shown through the mask.
    std::string format(std::string_view digits) const;
    // The decimal digits of a text, in order.
    static std::string digitsOf(std::string_view text);

    // What a field shows after replacing `range` (UTF-16 units) of `text`
    // with `replacement`: the new text and the caret.
    struct Edit {
        std::string text;
        text::Range selection;
    };
    Edit apply(std::string_view text, text::Range range, std::string_view replacement) const;

private:
    // The offset in the shown text just after the n-th digit (0 for none).
    size_t offsetAfterDigits(size_t n) const;

    std::string mask_;
    char placeholder_;
    size_t capacity_ = 0;
};

}  // namespace platform::ui
