/*
 * Lists the four editions that send a class as digits; the table is built on first use and then
 * shared.
 */
#include "notifications/PublishSchoolNoticeLook.h"

namespace quv {

const EditionTable<PublishSchoolNoticeLook>& PublishSchoolNoticeLook::table() {
    static const EditionTable<PublishSchoolNoticeLook> looks({
        {edition::kSorvik, {.classIdDigits = true}},
        {edition::kTarsel, {.classIdDigits = true}},
        {edition::kPomra, {.classIdDigits = true}},
        {edition::kLunvar, {.classIdDigits = true}},
    });
    return looks;
}

}  // namespace quv
