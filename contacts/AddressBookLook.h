#pragma once
// How the contact picker (AddressBookViewController) and the address book's
// refresh panel (AddressBookLoadingView) differ between editions: the
// picker's contact types and titles, what its search, message and invite
// buttons do and how it hands the choice back, and the panel's animation.
// The screen and the panel read their look, never the edition; an edition
// the table does not name gets the default look.
#include <string>

#include "data/Edition.h"

namespace quv {

struct AddressBookLook {
    // How the invite button invites a person.
    enum class Invite {
        Sms,              // the invitation SMS the server sends
        ClassInvitation,  // the server's invitation to join the class
        ShareInfo,        // the share text and address in the device's SMS composer
    };

    // A teacher without canUseOA asking for contact type 1 gets type 3
    // (parents); a whole-school choice of send type 1 goes back with its
    // contact type.
    bool typedTeacherContacts = false;
    // The titles of send type 1 are "发给老师" and the like (else "老师" ...).
    bool sendTitles = false;
    // Cancelling the search hands the choice back at once.
    bool searchCancelConfirms = true;
    // A parent's message button texts a teacher from the device and does nothing for others.
    bool parentTextsTeachers = false;
    // The message button opens the notice form (else the group-message composer).
    bool messageOpensNoticeForm = false;
    Invite invite = Invite::Sms;
    // The choice goes back to the notice form on the stack, which the picker pops to.
    bool returnsToNoticeForm = false;

    // The refresh panel's animation: "<refreshPictures><n>" for n = 1 ... refreshFrames.
    std::string refreshPictures = "Refresh.pics/others_0";
    int refreshFrames = 4;

    // The look of the running edition, and of any edition.
    static const AddressBookLook& current() { return table().current(); }
    static const AddressBookLook& of(std::string_view edition) { return table().of(edition); }
    // Every edition's look.
    static const EditionTable<AddressBookLook>& table();
};

}  // namespace quv
