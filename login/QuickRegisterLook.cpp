#include "login/QuickRegisterLook.h"

#include "data/Edition.h"

namespace quv {

const std::map<std::string, QuickRegisterLook>& QuickRegisterLook::table() {
    using Then = QuickRegisterLook::Then;
    static const std::map<std::string, QuickRegisterLook> looks = {
        {"", {}},
        {edition::kTarsel, {.roleChoice = false, .then = Then::SignInRemembered}},
        {edition::kPomra, {.roleChoice = false, .then = Then::SignInRemembered}},
        {edition::kSorvik, {.pictureCode = true, .roleChoice = false, .then = Then::SignInRemembered}},
        {edition::kKesmar, {.roleChoice = false, .teacherNotice = true, .then = Then::SignInTyped}},
        {edition::kWendaro, {.roleChoice = false}},
        {edition::kWendaroProvince, {.roleChoice = false}},
    };
    return looks;
}

const QuickRegisterLook& QuickRegisterLook::current() {
    const auto& looks = table();
    auto found = looks.find(edition::current());
    return found != looks.end() ? found->second : looks.at("");
}

}  // namespace quv
