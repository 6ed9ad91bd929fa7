#pragma once
// How the login screen (FirstLoginViewController) differs between editions:
// which rows and links show, where two of them sit, and how signing in goes.
// The screen reads its look, never the edition; the table holds one look per
// edition, and an edition it does not name gets the default look.
#include <string>

#include "data/Edition.h"

namespace quv {

struct FirstLoginLook {
    // What the bottom edge of the screen shows.
    enum class Bottom { None, OpenAccount, Version };

    // A bar of the screen's own over the hidden navigation bar, and the back
    // swipe; the remember-password row never shows.
    bool ownBar = false;
    // The account is a mobile number: 18-point fields, the phone pad, the
    // digits grouped 3-4-4 as they are typed, the number checked (spaces
    // dropped) before signing in.
    bool mobileNumberAccount = false;
    bool quickRegisterLink = false;
    // "创建账号" at the bottom; the find-password link moves to the left edge
    // under the login button, which comes up to the link row.
    bool createAccountLink = false;
    Bottom bottom = Bottom::None;
    // The password row's control that shows the password.
    bool passwordVisibilityControl = false;
    // The login key's beginner guide when the screen appears.
    bool beginnerGuide = false;
    // The quick-registration link counts a registration usage event.
    bool countsRegistration = false;
    // The screen that "开通…" and "立即注册" open, by class name.
    std::string registerScreen = "RegisterViewController";
    // Signs in at once; otherwise a changed or never signed-in account's
    // state is checked first (command 10009).
    bool signsInAtOnce = false;
    // After a sign-in: the side drawer's left panel closes; a parent with
    // one role gets the personal centre's service alert; the first tab keeps
    // its stack when a screen asked for it ("noPopToRootVCAction").
    bool closesDrawer = false;
    bool parentServiceAlert = false;
    bool keepsStackWhenAsked = false;

    // The look of the running edition, and of any edition.
    static const FirstLoginLook& current() { return table().current(); }
    static const FirstLoginLook& of(std::string_view edition) { return table().of(edition); }
    // Every edition's look.
    static const EditionTable<FirstLoginLook>& table();
};

}  // namespace quv
