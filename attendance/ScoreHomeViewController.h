#pragma once
// The score home, titled "查成绩": four large buttons over the theme
// picture "check_br". The first three open the entrance-examination pages
// of the edition's server in the in-app browser, with the role's identity
// (the five leading keys, joined only for a trusted origin); the fourth
// pushes the score list. Sized by the screen's height (480 points as the
// unit). Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Color.h"
#include "shell/base/BaseViewController.h"

namespace platform::ui {
class Button;
}

namespace quv {

class ScoreHomeViewController : public BaseViewController {
public:
    static constexpr const char* kClassName = "ScoreHomeViewController";
    static constexpr const char* kTitle = "查成绩";
    // The identity keys the pages receive: CityId, UserId, RoleType, Session, classId.
    static constexpr size_t kIdentityKeys = 5;

    void createFields() override;
    void createViews() override;

    void buttonClicked(int64_t tag);
    // The address of the page of the button with that tag (0 to 2), identity included.
    static std::string pageAddress(int64_t tag);

    std::vector<std::string> titleArray;
    std::vector<platform::ui::Color> colorArray;
    std::vector<std::shared_ptr<platform::ui::Button>> buttons;
};

}  // namespace quv
