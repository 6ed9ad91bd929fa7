#pragma once
// How the forms of a new account differ between editions: the class chain
// (ClassViewController) and the supplementary information
// (SupplementInfoViewController). The screens read this look, never the
// edition; an edition the table does not name gets the default look.
#include <string_view>

#include "data/Edition.h"

namespace quv {

struct AccountFormsLook {
    // A class picked goes back to the join application or the supplementary
    // information (a class added under a grade is created first); otherwise to
    // the service order or the registration guide.
    bool classBackToAccountForms = false;
    // A new account's supplementary information can be skipped ("跳过").
    bool supplementSkip = true;

    static const AccountFormsLook& current() { return table().current(); }
    static const AccountFormsLook& of(std::string_view edition) { return table().of(edition); }
    static const EditionTable<AccountFormsLook>& table() {
        static const EditionTable<AccountFormsLook> looks({
            {edition::kKesmar, {.classBackToAccountForms = true}},
            {edition::kWendaro, {.classBackToAccountForms = true, .supplementSkip = false}},
            {edition::kWendaroProvince, {.classBackToAccountForms = true, .supplementSkip = false}},
        });
        return looks;
    }
};

}  // namespace quv
