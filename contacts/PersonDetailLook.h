#pragma once
// How a person's card (PersonDetailViewController) differs between
// editions: its buttons and what they open, the rows it hides or masks, and
// how the own card edits its profile and service numbers. The screen reads its
// look, never the edition; an edition the table does not name gets the
// default look.
#include <string>

#include "data/Edition.h"

namespace quv {

struct PersonDetailLook {
    enum class Buttons {
        // Call and notice for a teacher viewer.
        TeacherViewer,
        // Call for a teacher viewing a parent, notice for a teacher viewing types 1 to 3, no chat for type 4.
        Kesmar,
        // Call always, notice for a teacher viewer.
        CallAlways,
        // Call and SMS unless a parent views a parent.
        Lunvar,
        // Neither call nor notice.
        None,
    };
    Buttons buttons = Buttons::None;
    // Another teacher's classes and subjects come from the homework module.
    bool asksTeachersClasses = false;
    std::string smsTitle = "发短信";
    // The notice form (else the group-message composer); a parent's SMS to a teacher instead.
    bool noticeForm = false;
    bool parentTextsTeachers = false;
    bool hidesStudentNumber = false;
    // A teacher's 11-digit phone as "138 **** 0001" to a teacher.
    bool masksTeacherPhone = false;
    // A parent's last row in a section of its own.
    bool lastRowApart = false;
    // A teacher's SMS button for another teacher also needs the role's canUseOA.
    bool smsNeedsOA = false;

    // ---- The own card's profile editing and service numbers ----
    // The profile request at loading and the relation choice.
    bool profileRequest = false;
    // The class choice reported back by the grade-and-class screen.
    bool chooseClass = false;
    // Service numbers: "服务号码" and "付费号码" (with the school and class rows while editing).
    enum class ServiceRows { None, Lunvar, Wendaro };
    ServiceRows serviceRows = ServiceRows::None;
    // A refusal's bar shows once ("hasReadTransferStateFail").
    bool refusalShowsOnce = false;
    // A submission's name and relation go into the role at once.
    bool submissionChangesRole = true;
    // "kUserEditPersonalDetailKey" when the card appears.
    bool marksProfileSeen = false;

    // The look of the running edition, and of any edition.
    static const PersonDetailLook& current() { return table().current(); }
    static const PersonDetailLook& of(std::string_view edition) { return table().of(edition); }
    // Every edition's look.
    static const EditionTable<PersonDetailLook>& table();
};

}  // namespace quv
