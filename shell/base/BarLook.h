#pragma once
// How the bar buttons of the base screen (BaseViewController's navItemType)
// differ between editions. The base reads its look, never the edition; an
// edition the table does not name gets the default look.
#include <string_view>

#include "data/Edition.h"

namespace quv {

struct BarLook {
    // The icons are drawn white, and the titles of the right text buttons.
    bool whiteButtons = false;
    // A teacher's avatar item carries the red dot of a new questionnaire.
    bool avatarQuestionnaireDot = false;

    static const BarLook& current() { return table().current(); }
    static const BarLook& of(std::string_view edition) { return table().of(edition); }
    static const EditionTable<BarLook>& table() {
        static const EditionTable<BarLook> looks({
            {edition::kSorvik, {.whiteButtons = true}},
            {edition::kTarsel, {.whiteButtons = true}},
            {edition::kPomra, {.whiteButtons = true}},
            {edition::kKesmar, {.avatarQuestionnaireDot = true}},
        });
        return looks;
    }
};

}  // namespace quv
