#pragma once
// One person as a contact card shows them: picture, name, a detail line,
// signature, the child's name and number, subject, kinship, contact number,
// classes and pictures, filled from a dictionary. "headImageURL" names a
// theme picture (looked up, not downloaded). A missing key, or one of
// another kind, leaves its field empty.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

namespace platform::ui {
class Image;
}

namespace quv {

class ContactPerson {
public:
    ContactPerson() = default;
    static ContactPerson initWithDictionary(const nlohmann::json& dictionary);

    std::shared_ptr<platform::ui::Image> headImage;
    std::optional<std::string> userName;
    std::optional<std::string> userDetail;
    std::optional<std::string> signature;
    std::optional<std::string> studentName;
    std::optional<std::string> studentNum;
    std::optional<std::string> courseName;
    std::optional<std::string> kinShip;
    std::optional<std::string> contactNum;
    // The lists as given (JSON arrays; empty when missing).
    std::shared_ptr<const nlohmann::json> classLists;
    std::shared_ptr<const nlohmann::json> imageLists;
};

}  // namespace quv
