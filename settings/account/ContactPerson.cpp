#include "settings/account/ContactPerson.h"

#include <nlohmann/json.hpp>

#include "helpers/BaseHelperTheme.h"

namespace quv {

namespace {

std::optional<std::string> contactText(const nlohmann::json& dictionary, const char* key) {
    auto it = dictionary.find(key);
    if (it == dictionary.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

std::shared_ptr<const nlohmann::json> contactList(const nlohmann::json& dictionary, const char* key) {
    auto it = dictionary.find(key);
    if (it == dictionary.end() || !it->is_array()) return nullptr;
    return std::make_shared<const nlohmann::json>(*it);
}

}  // namespace

ContactPerson ContactPerson::initWithDictionary(const nlohmann::json& dictionary) {
    ContactPerson person;
    if (!dictionary.is_object()) return person;
    if (auto name = contactText(dictionary, "headImageURL"); name && !name->empty())
        person.headImage = BaseHelperTheme::themeImageWithImageName(*name);
    person.userName = contactText(dictionary, "userName");
    person.userDetail = contactText(dictionary, "userDetail");
    person.signature = contactText(dictionary, "signature");
    person.studentName = contactText(dictionary, "studentName");
    person.studentNum = contactText(dictionary, "studentNum");
    person.courseName = contactText(dictionary, "courseName");
    person.kinShip = contactText(dictionary, "kinShip");
    person.contactNum = contactText(dictionary, "contactNum");
    person.classLists = contactList(dictionary, "classLists");
    person.imageLists = contactList(dictionary, "imageLists");
    return person;
}

}  // namespace quv
