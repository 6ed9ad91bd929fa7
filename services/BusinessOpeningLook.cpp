/*
 * Sets, edition by edition, which screen opens a service from the list and from the detail, and
 * what the list shows or listens for. The look passed first supplies the defaults, and each
 * edition's function changes only the fields it names, so an edition without an entry keeps the
 * code screen on both roads.
 */
#include "services/BusinessOpeningLook.h"

namespace quv {

const EditionTable<BusinessOpeningLook>& BusinessOpeningLook::table() {
    using Road = BusinessOpeningLook::Road;
    // Built once, on the first call, and kept for the whole run, so the returned reference stays
    // valid. An entry naming only fromList, as for kTarsel, leaves fromDetail at CodeScreen.
    static const EditionTable<BusinessOpeningLook> looks = EditionTable<BusinessOpeningLook>::derived(
        BusinessOpeningLook{}, {{edition::kSorvik,
                                 [](BusinessOpeningLook& l) {
                                     l.fromList = Road::OpeningForm;
                                     l.fromDetail = Road::OpeningForm;
                                     l.showsOpenedSection = false;
                                 }},
                                {edition::kTarsel, [](BusinessOpeningLook& l) { l.fromList = Road::OpeningForm; }},
                                {edition::kPomra, [](BusinessOpeningLook& l) { l.fromList = Road::OpeningForm; }},
                                {edition::kWendaro,
                                 [](BusinessOpeningLook& l) {
                                     l.fromList = Road::PayerScreen;
                                     l.fromDetail = Road::PayerScreen;
                                 }},
                                {edition::kWendaroProvince,
                                 [](BusinessOpeningLook& l) {
                                     l.fromList = Road::PayerScreen;
                                     l.fromDetail = Road::PayerScreen;
                                 }},
                                {edition::kKesmar, [](BusinessOpeningLook& l) { l.questionnaireEvent = true; }}});
    return looks;
}

}  // namespace quv
