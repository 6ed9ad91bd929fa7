/*
 * Lists the editions whose choosers depart from the defaults; fields a row leaves out keep the
 * initial values of ProfileChoiceLook. Built once, on first use.
 */
#include "settings/account/ProfileChoiceLook.h"

namespace quv {

const EditionTable<ProfileChoiceLook>& ProfileChoiceLook::table() {
    using F = ClassFooter;
    static const EditionTable<ProfileChoiceLook> looks({
        {edition::kSorvik, {.classFooter = F::ServiceScreen}},
        {edition::kWendaro, {.classFooter = F::ServicePage}},
        {edition::kWendaroProvince, {.classFooter = F::ServicePage, .reportsGrade = true, .themedChoice = true}},
    });
    return looks;
}

}  // namespace quv
