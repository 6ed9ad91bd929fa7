/*
 * Builds the table of role-list looks, keyed by edition, that current() and of() read. An entry
 * names only what its edition changes; a field it leaves out keeps the initial value given in the
 * struct, so a new field needs a default that suits the editions not listed here.
 */
#include "settings/ChangeRoleLook.h"

namespace quv {

const EditionTable<ChangeRoleLook>& ChangeRoleLook::table() {
    using L = ChangeRoleLook;
    // Built on the first call and shared by later ones, so the reference returned below stays
    // valid afterwards.
    static const EditionTable<L> looks =
        EditionTable<L>::derived({}, {
                                         {edition::kKesmar,
                                          [](L& l) {
                                              l.editsRoles = true;
                                              // teacherSuffix is the one field that starts out
                                              // true, which is why an edition showing bare names
                                              // has to switch it off.
                                              l.teacherSuffix = false;
                                              l.badge = true;
                                          }},
                                         {edition::kSorvik,
                                          [](L& l) {
                                              l.teacherSuffix = false;
                                              l.badge = true;
                                              l.subRoleBadge = true;
                                          }},
                                         {edition::kWendaro,
                                          [](L& l) {
                                              l.teacherSuffix = false;
                                              l.badge = true;
                                          }},
                                         {edition::kWendaroProvince,
                                          [](L& l) {
                                              l.teacherSuffix = false;
                                              l.badge = true;
                                          }},
                                         {edition::kLunvar, [](L& l) { l.parentServiceAlert = true; }},
                                     });
    return looks;
}

}  // namespace quv
