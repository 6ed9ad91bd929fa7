#pragma once
// How quick registration (QuickRegisterViewController) differs between
// editions: which rows show, what the form checks and where a new account
// goes. The screen reads its look, never the edition; the table holds one
// look per edition, and an edition it does not name gets the default look.
#include <string>

#include "data/Edition.h"

namespace quv {

struct QuickRegisterLook {
    // Where a new account goes after registering (outside joining mode).
    enum class Then {
        // The registration details form, by its class name.
        DetailsForm,
        // A sign-in with the remembered account, while the stack closes.
        SignInRemembered,
        // A sign-in with the typed number and password.
        SignInTyped,
    };

    // The picture code before the SMS code: the get-code button waits for
    // the drawn code, the number groups 3-4-4 as typed, and there is no
    // confirmation row and no check of it (the picture code is the fourth
    // field the next button waits for).
    bool pictureCode = false;
    // The parent or teacher choice; without it every registration is a parent's.
    bool roleChoice = true;
    // The notice that teachers do not register here, and in joining mode the
    // "我已经有账号" button to the login screen.
    bool teacherNotice = false;
    Then then = Then::DetailsForm;
    // The look of the running edition, and of any edition.
    static const QuickRegisterLook& current() { return table().current(); }
    static const QuickRegisterLook& of(std::string_view edition) { return table().of(edition); }
    // Every edition's look.
    static const EditionTable<QuickRegisterLook>& table();
};

}  // namespace quv
