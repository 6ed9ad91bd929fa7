#pragma once
// How a control shows an item whose command's outcome is not known yet
// (session/UnknownOutcomes.h): drawn disabled with the edition look's word
// for it on a button ("结果确认中"), and a tap on it says where to look (the
// command's own unknown text) instead of sending anything. Once the item is
// no longer remembered, the control is as it was before the mark. A screen
// marks the control after it has set it from its own state, and again on
// UnknownOutcomes::kChangedNotification (ConfirmedCommand does so for the
// controls it guards). Main thread only.
#include <string>
#include <string_view>

#include "data/Edition.h"

namespace platform::ui {
class View;
}

namespace quv {

struct UnknownOutcomeLook {
    // The word on a control whose item's outcome is not known yet.
    std::string pendingTitle = "结果确认中";

    static const UnknownOutcomeLook& current() { return table().current(); }
    static const UnknownOutcomeLook& of(std::string_view edition) { return table().of(edition); }
    static const EditionTable<UnknownOutcomeLook>& table() {
        static const EditionTable<UnknownOutcomeLook> looks(UnknownOutcomeLook{}, {});
        return looks;
    }
};

struct UnknownOutcomeMark {
    // Marks the control while the item of `key` is remembered, and takes an
    // earlier mark away once it is not; whether it is remembered. An empty
    // key is never remembered.
    static bool apply(platform::ui::View& control, const std::string& key);
    // Whether the control carries the mark.
    static bool isMarked(const platform::ui::View& control);
};

}  // namespace quv
