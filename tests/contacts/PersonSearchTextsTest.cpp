// The contact search's kept texts against the match made afresh at each
// call: the same answer for every typed text and person, keystroke after
// keystroke, while persons change their texts and places in the list.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "contacts/ContactModels.h"
#include "contacts/PersonSearchTexts.h"
#include "helpers/BaseHelperShortTexts.h"

using namespace quv;

namespace {

std::shared_ptr<PersonModel> searchTextsPerson(std::optional<std::string> name, std::optional<std::string> phone) {
    auto person = std::make_shared<PersonModel>();
    person->name = std::move(name);
    person->phone = std::move(phone);
    return person;
}

bool searchTextsFresh(const std::string& typed, const PersonModel& person) {
    return BaseHelperShortTexts::isMatchWithSeatchText(typed, person.name.value_or("")) ||
           BaseHelperShortTexts::isMatchWithSeatchText(typed, person.phone.value_or(""));
}

}  // namespace

TEST(PersonSearchTexts, KeptTextsMatchAsTheTextsThemselves) {
    std::vector<std::shared_ptr<PersonModel>> list = {
        searchTextsPerson("家长12", "13900000012"),
        searchTextsPerson("张三", std::nullopt),
        searchTextsPerson(std::nullopt, "13812345678"),
        searchTextsPerson("", ""),
        // A character beyond the basic plane is two units; the search
        // matches unit by unit, so a pair can be found in two characters.
        searchTextsPerson("😁\xF0\x9F\x88\x80", "x"),
        searchTextsPerson("😀 emoji", "😀"),
        searchTextsPerson("bad \xFF\xFE utf-8", "\xC3"),
        searchTextsPerson("O'Hara \"q\"", "1'2"),
    };
    const std::vector<std::string> keystrokes = {"家",     "家长", "家长1",        "家长12", "长2", "1",   "139",
                                                 "3812",   "😀",    "\xED\xA0\xBD", "\xFF",   "'",   "\"q", "",
                                                 "张三四", "x",    "bad utf"};
    PersonSearchTexts texts;
    // Each step changes the list before the keystrokes run over it again.
    const std::vector<void (*)(std::vector<std::shared_ptr<PersonModel>>&)> changes = {
        [](std::vector<std::shared_ptr<PersonModel>>&) {},
        [](std::vector<std::shared_ptr<PersonModel>>& persons) { persons[0]->name = "李四"; },
        [](std::vector<std::shared_ptr<PersonModel>>& persons) { persons[2]->phone.reset(); },
        [](std::vector<std::shared_ptr<PersonModel>>& persons) { std::swap(persons[1], persons[5]); },
        [](std::vector<std::shared_ptr<PersonModel>>& persons) { persons.erase(persons.begin()); },
        [](std::vector<std::shared_ptr<PersonModel>>& persons) {
            persons.push_back(searchTextsPerson("家长新", "13900000099"));
        },
    };
    for (size_t step = 0; step < changes.size(); ++step) {
        changes[step](list);
        for (const auto& typed : keystrokes) {
            texts.begin(typed);
            for (size_t slot = 0; slot < list.size(); ++slot) {
                SCOPED_TRACE("step " + std::to_string(step) + ", typed \"" + typed + "\", slot " +
                             std::to_string(slot) + ", name \"" + list[slot]->name.value_or("(none)") + "\"");
                EXPECT_EQ(texts.matches(slot, *list[slot]), searchTextsFresh(typed, *list[slot]));
            }
        }
    }
    // The unit-by-unit rule itself: a pair split over two characters
    // matches, the missing character does not, nor a longer text.
    texts.begin("😀");
    EXPECT_TRUE(texts.matches(0, *searchTextsPerson("😁\xF0\x9F\x88\x80", std::nullopt)));
    texts.begin("😂");
    EXPECT_FALSE(texts.matches(0, *searchTextsPerson("😁\xF0\x9F\x88\x80", std::nullopt)));
    texts.begin("家长123");
    EXPECT_FALSE(texts.matches(0, *searchTextsPerson("家长12", "13900000012")));
}
