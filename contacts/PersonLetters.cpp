/*
 * Builds the sorted letter index of a person list and finds the row a letter leads to. Both sides
 * take the letter by the same rule, reading a missing name as empty text.
 */
#include "contacts/PersonLetters.h"

#include <set>

#include "contacts/ContactModels.h"
#include "utilities/NSStringCategory.h"

namespace quv::PersonLetters {

std::vector<std::string> indexTitles(const std::vector<std::shared_ptr<PersonModel>>& persons) {
    // The set sorts the letters and drops repeats: B, A, B gives A, B.
    std::set<std::string> letters;
    for (const auto& person : persons) {
        if (person) letters.insert(std::string(1, NSStringPinyin::firstLetter(person->name.value_or(""))));
    }
    return {letters.begin(), letters.end()};
}

std::optional<size_t> firstRowWithLetter(const std::vector<std::shared_ptr<PersonModel>>& persons, char letter) {
    for (size_t row = 0; row < persons.size(); ++row) {
        if (persons[row] && NSStringPinyin::firstLetter(persons[row]->name.value_or("")) == letter) return row;
    }
    return std::nullopt;
}

}  // namespace quv::PersonLetters
