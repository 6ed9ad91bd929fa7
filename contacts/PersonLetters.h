#pragma once
// The letter index of a list of persons: the first letters of their names
// (by pinyin), and the row a letter of the index leads to.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quv {

class PersonModel;

namespace PersonLetters {

// The letters the persons' names begin with, once each, in order; persons
// that are missing are passed over.
std::vector<std::string> indexTitles(const std::vector<std::shared_ptr<PersonModel>>& persons);
// The row of the first person whose name begins with the letter; nullopt for none.
std::optional<size_t> firstRowWithLetter(const std::vector<std::shared_ptr<PersonModel>>& persons, char letter);

}  // namespace PersonLetters

}  // namespace quv
