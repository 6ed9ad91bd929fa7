#pragma once
// The texts of the persons a contact search goes through, kept in UTF-16
// between keystrokes: each keystroke converts the typed text once, and a
// person's name and phone are converted again only when they changed.
#include <string>
#include <string_view>
#include <vector>

namespace quv {

class PersonModel;

class PersonSearchTexts {
public:
    // Starts the search of one keystroke.
    void begin(std::string_view searchText);
    // Whether every character of the typed text occurs in order in the
    // person's name or phone (BaseHelperShortTexts::isMatchWithSeatchText).
    // `slot` is the person's place in the list searched, the same at every
    // keystroke while the list stays; a slot that held other texts converts
    // the person's.
    bool matches(size_t slot, const PersonModel& person);

private:
    struct Kept {
        std::string text;
        std::u16string units;
    };
    const std::u16string& unitsOf(size_t index, std::string_view text);

    std::u16string search_;
    std::vector<Kept> kept_;  // the name of slot i at 2i, its phone at 2i + 1
};

}  // namespace quv
