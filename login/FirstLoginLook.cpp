/*
 * Supplies the settings that the header's current() and of() look up for an edition. Each entry
 * names just the fields that depart from the struct's in-class defaults, so a new field needs a
 * default that suits the editions left as they are.
 */
#include "login/FirstLoginLook.h"

#include "data/Edition.h"

namespace quv {

const EditionTable<FirstLoginLook>& FirstLoginLook::table() {
    using Bottom = FirstLoginLook::Bottom;
    // Built on the first call and kept in a function-local static, so later calls return a
    // reference to the same table. C++ wants designated initializers in the order in which the
    // struct declares its fields, so an entry must follow that order when a field is added.
    static const EditionTable<FirstLoginLook> looks({
        {edition::kTarsel,
         {.ownBar = true,
          .registerScreen = "RegisterGuideViewController",
          .signsInAtOnce = true,
          .keepsStackWhenAsked = true}},
        {edition::kPomra,
         {.ownBar = true,
          .registerScreen = "RegisterGuideViewController",
          .signsInAtOnce = true,
          .keepsStackWhenAsked = true}},
        {edition::kKesmar,
         {.ownBar = true,
          .createAccountLink = true,
          .countsRegistration = true,
          .registerScreen = "QuickRegisterViewController",
          .closesDrawer = true}},
        {edition::kOrvin, {.ownBar = true, .signsInAtOnce = true}},
        {edition::kLunvar,
         {.ownBar = true,
          .bottom = Bottom::OpenAccount,
          .registerScreen = "RegisterGuideViewController",
          .signsInAtOnce = true,
          .parentServiceAlert = true}},
        {edition::kSorvik,
         {.ownBar = true,
          .mobileNumberAccount = true,
          .quickRegisterLink = true,
          .bottom = Bottom::Version,
          .registerScreen = "RegisterGuideViewController",
          .signsInAtOnce = true}},
        {edition::kWendaro, {.ownBar = true, .quickRegisterLink = true, .signsInAtOnce = true}},
        {edition::kWendaroProvince,
         {.ownBar = true,
          .quickRegisterLink = true,
          .passwordVisibilityControl = true,
          .beginnerGuide = true,
          .signsInAtOnce = true}},
    });
    return looks;
}

}  // namespace quv
