/*
 * Matches a typed text against persons' names and phones, keeping their UTF-16 forms by slot.
 * begin comes before the matches calls of a keystroke; the phone is converted and tried only when
 * the name doesn't match.
 */
#include "contacts/PersonSearchTexts.h"

#include "contacts/ContactModels.h"
#include "platform/foundation/Text.h"
#include "utilities/Encryption.h"

namespace quv {

void PersonSearchTexts::begin(std::string_view searchText) {
    search_ = platform::text::toUtf16(searchText);
}

bool PersonSearchTexts::matches(size_t slot, const PersonModel& person) {
    const std::string_view name = person.name ? std::string_view(*person.name) : std::string_view();
    if (TzMathHelper::isMatchWithSeatchText(search_, unitsOf(2 * slot, name))) return true;
    const std::string_view phone = person.phone ? std::string_view(*person.phone) : std::string_view();
    return TzMathHelper::isMatchWithSeatchText(search_, unitsOf(2 * slot + 1, phone));
}

// The returned reference holds only until the next call, which may resize kept_ and move its
// entries.
const std::u16string& PersonSearchTexts::unitsOf(size_t index, std::string_view text) {
    if (index >= kept_.size()) kept_.resize(index + 1);
    // A new slot holds the empty text, whose units are none.
    Kept& kept = kept_[index];
    if (kept.text != text) {
        kept.text.assign(text);
        kept.units = platform::text::toUtf16(text);
    }
    return kept.units;
}

}  // namespace quv
