#include "contacts/PersonDetailLook.h"

#include "data/Edition.h"

namespace quv {

const EditionTable<PersonDetailLook>& PersonDetailLook::table() {
    using B = PersonDetailLook::Buttons;
    using S = PersonDetailLook::ServiceRows;
    static const EditionTable<PersonDetailLook> looks({
        {edition::kTarsel,
         {.buttons = B::TeacherViewer, .asksTeachersClasses = true, .smsTitle = "发通知", .noticeForm = true}},
        {edition::kPomra,
         {.buttons = B::TeacherViewer, .asksTeachersClasses = true, .smsTitle = "发通知", .noticeForm = true}},
        {edition::kSorvik,
         {.buttons = B::TeacherViewer, .asksTeachersClasses = true, .noticeForm = true, .lastRowApart = true}},
        {edition::kKesmar, {.buttons = B::Kesmar, .asksTeachersClasses = true, .noticeForm = true, .smsNeedsOA = true}},
        {edition::kOrvin,
         {.buttons = B::TeacherViewer,
          .noticeForm = true,
          .parentTextsTeachers = true,
          .hidesStudentNumber = true,
          .masksTeacherPhone = true}},
        {edition::kLunvar, {.buttons = B::Lunvar, .parentTextsTeachers = true, .serviceRows = S::Lunvar}},
        {edition::kWendaro,
         {.buttons = B::CallAlways, .profileRequest = true, .serviceRows = S::Wendaro, .refusalShowsOnce = true}},
        {edition::kWendaroProvince,
         {.buttons = B::CallAlways,
          .noticeForm = true,
          .profileRequest = true,
          .chooseClass = true,
          .serviceRows = S::Wendaro,
          .refusalShowsOnce = true,
          .submissionChangesRole = false,
          .marksProfileSeen = true}},
    });
    return looks;
}

}  // namespace quv
