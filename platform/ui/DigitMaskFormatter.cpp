/*
 * Shows digits through a mask in which the placeholder marks a digit slot and other characters are
 * separators. apply() reduces the text around an edit to plain digits, edits those, formats them
 * again and places the caret by counting digits, so separators need no handling of their own.
 */
#include "platform/ui/DigitMaskFormatter.h"

#include <algorithm>

namespace platform::ui {

DigitMaskFormatter::DigitMaskFormatter(std::string mask, char placeholder)
    : mask_(std::move(mask)), placeholder_(placeholder) {
    capacity_ = static_cast<size_t>(std::count(mask_.begin(), mask_.end(), placeholder_));
}

std::string DigitMaskFormatter::digitsOf(std::string_view text) {
    std::string digits;
    for (char c : text) {
        // Bytes of multi-byte UTF-8 characters fall outside this range, so they are dropped like
        // separators.
        if (c >= '0' && c <= '9') digits.push_back(c);
    }
    return digits;
}

// A separator appears only once a digit follows it. With the mask ###-####, 123 stays 123 and 1234
// becomes 123-4. Digits beyond the last slot are left out.
std::string DigitMaskFormatter::format(std::string_view digits) const {
    std::string shown;
    std::string pending;  // separators waiting for a digit after them
    size_t next = 0;
    for (char slot : mask_) {
        if (next >= digits.size()) break;
        if (slot != placeholder_) {
            pending.push_back(slot);
            continue;
        }
        shown += pending;
        pending.clear();
        shown.push_back(digits[next++]);
    }
    return shown;
}

size_t DigitMaskFormatter::offsetAfterDigits(size_t n) const {
    if (n == 0) return 0;
    size_t seen = 0;
    size_t offset = 0;
    for (char slot : mask_) {
        ++offset;
        // Stops right after slot n: with ###-####, 3 digits give offset 3 and 4 give 5. A larger n
        // than the mask has slots gives the full mask length.
        if (slot == placeholder_ && ++seen == n) break;
    }
    return offset;
}

DigitMaskFormatter::Edit DigitMaskFormatter::apply(std::string_view text, text::Range range,
                                                   std::string_view replacement) const {
    const std::string before = digitsOf(text::substringUtf16(text, {0, range.location}));
    const std::string removed = digitsOf(text::substringUtf16(text, range));
    const std::string after = digitsOf(text::substringUtf16(text, range.end()));
    std::string kept = before;
    // A backward delete over separators only takes the digit before them.
    if (replacement.empty() && removed.empty() && range.length > 0 && !kept.empty()) kept.pop_back();
    std::string typed = digitsOf(replacement);
    // The comparison keeps the unsigned subtraction from wrapping when the mask is already full.
    // Typed digits are cut to fit, so those after the caret are not pushed out.
    const size_t room = capacity_ > kept.size() + after.size() ? capacity_ - kept.size() - after.size() : 0;
    if (typed.size() > room) typed.resize(room);
    const size_t caretDigits = kept.size() + typed.size();
    std::string digits = kept + typed + after;
    if (digits.size() > capacity_) digits.resize(capacity_);
    Edit edit;
    edit.text = format(digits);
    edit.selection = {offsetAfterDigits(std::min(caretDigits, digits.size())), 0};
    return edit;
}

}  // namespace platform::ui
