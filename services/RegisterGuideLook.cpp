/*
 * Builds, on first use, the table that gives the form's look by edition. Four editions start from
 * one shared ordering look, and two of them then change single fields; the struct's own defaults
 * serve as the base handed to the table.
 */
#include "services/RegisterGuideLook.h"

namespace quv {

const EditionTable<RegisterGuideLook>& RegisterGuideLook::table() {
    // Fields not named here keep the header's defaults, so newUserNote stays false. Being static,
    // it can be used in the lambdas below without a capture.
    static const RegisterGuideLook ordering{.phoneRow = true,
                                            .levelGated = true,
                                            .codeRow = CodeRow::BelowService,
                                            .servicePicker = "OpenBusinessListViewController",
                                            .submit = Submit::OrderRequest,
                                            .prefill = true,
                                            .pricedServiceRow = true};
    static const EditionTable<RegisterGuideLook> looks = EditionTable<RegisterGuideLook>::derived(
        RegisterGuideLook{}, {{edition::kTarsel, [](RegisterGuideLook& l) { l = ordering; }},
                              {edition::kPomra, [](RegisterGuideLook& l) { l = ordering; }},
                              {edition::kSorvik,
                               [](RegisterGuideLook& l) {
                                   // Replaces the whole look, so it must come before any change to
                                   // a single field.
                                   l = ordering;
                                   l.codeRow = CodeRow::None;
                               }},
                              {edition::kLunvar, [](RegisterGuideLook& l) {
                                   l = ordering;
                                   // With the gate off, the phone can be typed and neither the
                                   // child nor the class row is locked.
                                   l.levelGated = false;
                                   l.codeRow = CodeRow::BelowPhone;
                                   l.prefill = false;
                                   l.newUserNote = true;
                               }}});
    return looks;
}

}  // namespace quv
