/*
 * Holds the one table from which current() and of() take a contact row's look; each entry sets
 * just the fields in which its edition departs from the struct's defaults.
 */
#include "contacts/ContactViewLook.h"

#include "data/Edition.h"

namespace quv {

const EditionTable<ContactViewLook>& ContactViewLook::table() {
    using B = ContactViewLook::Buttons;
    // Designated initializers have to follow the order in which the fields are declared.
    static const EditionTable<ContactViewLook> looks({
        {edition::kTarsel, {.buttons = B::TeacherCalls}},
        {edition::kPomra, {.buttons = B::TeacherCalls}},
        {edition::kKesmar, {.buttons = B::Kesmar, .smsNeedsOA = true, .dynamicNameFont = true}},
        {edition::kOrvin, {.buttons = B::RoleTypeCalls}},
        {edition::kLunvar, {.buttons = B::Lunvar}},
        {edition::kWendaro, {.buttons = B::Wendaro}},
        {edition::kWendaroProvince, {.buttons = B::Wendaro}},
        {edition::kSorvik, {.buttons = B::Sorvik, .inviteIgnoresSignedIn = true}},
    });
    return looks;
}

}  // namespace quv
