#pragma once
// How the password recovery and activation screen (FindPasswordViewController)
// differs between editions. The screen reads its look, never the edition; an
// edition the table does not name gets the default look.
#include <string_view>

#include "data/Edition.h"

namespace quv {

struct FindPasswordLook {
    // The tabs "教师、家长" and "学生" above the form.
    bool accountTabs = false;
    // A picture code row: the code button waits until its digits are typed.
    bool pictureCode = false;
    // The new password comes by SMS: no password rows, none sent, a line that
    // says so under the code.
    bool passwordBySms = false;
    // The number's digits are grouped 3-4-4 as they are typed.
    bool groupedNumber = false;

    static const FindPasswordLook& current() { return table().current(); }
    static const FindPasswordLook& of(std::string_view edition) { return table().of(edition); }
    static const EditionTable<FindPasswordLook>& table() {
        static const EditionTable<FindPasswordLook> looks({
            {edition::kKesmar, {.accountTabs = true}},
            {edition::kSorvik, {.pictureCode = true, .passwordBySms = true, .groupedNumber = true}},
        });
        return looks;
    }
};

}  // namespace quv
