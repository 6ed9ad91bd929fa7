/*
 * Holds the settings of the contact picker and the refresh panel as one table keyed by edition. An
 * entry names just the fields in which its edition departs from the member defaults, so a changed
 * default reaches the entries that leave that field out.
 */
#include "contacts/AddressBookLook.h"

#include "data/Edition.h"

namespace quv {

const EditionTable<AddressBookLook>& AddressBookLook::table() {
    using I = AddressBookLook::Invite;
    // Built on the first call and then shared; C++ makes that first build thread-safe. Frame names
    // join the prefix and a number: "km_0" with 5 frames gives km_01 to km_05.
    static const EditionTable<AddressBookLook> looks({
        {edition::kTarsel,
         {.typedTeacherContacts = true,
          .sendTitles = true,
          .messageOpensNoticeForm = true,
          .returnsToNoticeForm = true,
          .refreshPictures = "Refresh.pics/tl_0",
          .refreshFrames = 5}},
        {edition::kPomra, {.messageOpensNoticeForm = true, .refreshPictures = "Refresh.pics/tl_0", .refreshFrames = 5}},
        {edition::kKesmar,
         {.typedTeacherContacts = true,
          .searchCancelConfirms = false,
          .messageOpensNoticeForm = true,
          .refreshPictures = "Refresh.pics/km_0",
          .refreshFrames = 5}},
        {edition::kSorvik,
         {.messageOpensNoticeForm = true,
          .invite = I::ClassInvitation,
          .refreshPictures = "Refresh.pics/km_0",
          .refreshFrames = 5}},
        {edition::kOrvin, {.parentTextsTeachers = true, .messageOpensNoticeForm = true}},
        {edition::kLunvar,
         {.parentTextsTeachers = true,
          .invite = I::ShareInfo,
          .refreshPictures = "Refresh.pics/lunvar_0",
          .refreshFrames = 4}},
        {edition::kWendaro, {.refreshPictures = "Refresh.pics/wd_0", .refreshFrames = 5}},
        {edition::kWendaroProvince,
         {.messageOpensNoticeForm = true, .refreshPictures = "Refresh.pics/wd_0", .refreshFrames = 5}},
    });
    return looks;
}

}  // namespace quv
