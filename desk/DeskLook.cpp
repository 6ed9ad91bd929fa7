/*
 * Holds the one table of desk looks that current() and of() read.
 */
#include "desk/DeskLook.h"

#include "data/Edition.h"

namespace quv {

const EditionTable<DeskLook>& DeskLook::table() {
    using N = DeskLook::Notices;
    // Built on the first call and kept, so returned references stay valid. Members a row leaves
    // out keep their defaults.
    static const EditionTable<DeskLook> looks({
        {edition::kSorvik,
         {.timetableScreen = "CourseMain4TeaViewController", .notices = N::NoticeForm, .termSettingsSaveButton = true}},
        {edition::kKesmar, {.notices = N::NoticeForm, .popActivities = true}},
        {edition::kTarsel, {.notices = N::NoticeForm}},
        {edition::kPomra, {.notices = N::NoticeForm}},
        {edition::kWendaroProvince, {.notices = N::NoticeFormUnlessLocked}},
    });
    return looks;
}

}  // namespace quv
