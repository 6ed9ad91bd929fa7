#pragma once
// How a control shows an item whose command's outcome is not known yet
// (session/UnknownOutcomes.h): drawn disabled with the edition look's word
// for it on a button ("结果确认中", or its short form where the button's
// title has no room for it whole at the title's font), and a tap on it says where to look (the
// command's own unknown text) instead of sending anything. Once the item is
// no longer remembered, the control is as it was before the mark. A screen
// marks the control after it has set it from its own state, and again on
// UnknownOutcomes::kChangedNotification (ConfirmedCommand does so for the
// controls it guards). Main thread only.
#include <string>
#include <string_view>

#include "data/Edition.h"

namespace platform::ui {
class Button;
class View;
}  // namespace platform::ui

namespace quv {

struct UnknownOutcomeLook {
    // The word on a control whose item's outcome is not known yet.
    std::string pendingTitle = "结果确认中";
    // The word on a button too narrow for pendingTitle whole.
    std::string shortPendingTitle = "确认中";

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
    // The word a marked button shows: the look's word where the button's
    // title has room for it whole at its font, else the short form.
    static const std::string& pendingTitleFor(const platform::ui::Button& button);
    // The width a button's title has: its content less the title's insets
    // and the image beside it.
    static double titleRoom(const platform::ui::Button& button);
};

}  // namespace quv
