#pragma once
// How an address-book person's row (ContactView) decides its buttons and
// its name's font in an edition. The row reads its look, never the edition;
// an edition the table does not name gets the default look.
#include <string>

#include "data/Edition.h"

namespace quv {

struct ContactViewLook {
    enum class Buttons {
        // A teacher sees call, SMS and chat; anyone else the chat button only.
        TeacherCalls,
        // Call only for a teacher looking at a parent, SMS for a teacher looking
        // at a teacher, parent or student, no chat for a teacher looking at type 4.
        Kesmar,
        // Call and SMS for the role type 1.
        RoleTypeCalls,
        // Invitations of parents without the messaging service.
        Lunvar,
        // Call and SMS for the role type 1; a teacher's call picture greys without a short number.
        Wendaro,
        // Invitations with the online state instead of the SMS button for parents.
        Sorvik,
        // The buttons keep their state; only the chat button shows.
        Unchanged,
    };
    Buttons buttons = Buttons::Unchanged;
    // SMS also needs the role's canUseOA when a teacher looks at a teacher.
    bool smsNeedsOA = false;
    // The name in the preferred body text style instead of 15-point.
    bool dynamicNameFont = false;
    // A tap on invite does nothing for a person already signed in.
    bool inviteIgnoresSignedIn = false;

    // The look of the running edition, and of any edition.
    static const ContactViewLook& current() { return table().current(); }
    static const ContactViewLook& of(std::string_view edition) { return table().of(edition); }
    // Every edition's look.
    static const EditionTable<ContactViewLook>& table();
};

}  // namespace quv
