/*
 * Maps editions to their quick registration looks; a row names only what departs from the struct's
 * defaults, so a row without a "then" keeps the details form.
 */
#include "login/QuickRegisterLook.h"

#include "data/Edition.h"

namespace quv {

const EditionTable<QuickRegisterLook>& QuickRegisterLook::table() {
    using Then = QuickRegisterLook::Then;
    // Built once, on the first call; the references handed out stay valid afterwards.
    static const EditionTable<QuickRegisterLook> looks({
        {edition::kTarsel, {.roleChoice = false, .then = Then::SignInRemembered}},
        {edition::kPomra, {.roleChoice = false, .then = Then::SignInRemembered}},
        {edition::kSorvik, {.pictureCode = true, .roleChoice = false, .then = Then::SignInRemembered}},
        {edition::kKesmar, {.roleChoice = false, .teacherNotice = true, .then = Then::SignInTyped}},
        {edition::kWendaro, {.roleChoice = false}},
        {edition::kWendaroProvince, {.roleChoice = false}},
    });
    return looks;
}

}  // namespace quv
