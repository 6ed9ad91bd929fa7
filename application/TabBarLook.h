#pragma once
// How the selected tab of the main interface is marked in each edition: its
// title colour, and whether it follows the theme instead (where the role's
// grade picks the theme colour, the selected tab's title and picture take
// that colour and change with it at a sign-in, a role change and a
// sign-out). The application's delegate reads its look, never the edition.
#include <string_view>

#include "data/Edition.h"
#include "platform/ui/Color.h"

namespace quv {

struct TabBarLook {
    // The selected tab's title (red 50, green 131, blue 190 of 255).
    platform::ui::Color selectedTitle =
        platform::ui::Color::withRGBA(0.19607843458652496, 0.5137255191802979, 0.7450980544090271);
    // The selected tab's title and picture take the theme colour.
    bool selectedFollowsTheme = false;

    static const TabBarLook& current() { return table().current(); }
    static const TabBarLook& of(std::string_view edition) { return table().of(edition); }
    static const EditionTable<TabBarLook>& table() {
        static const EditionTable<TabBarLook> looks({
            {edition::kTarsel,
             {.selectedTitle = platform::ui::Color::withRGBA(1.0, 0.7372549176216125, 0.20392157137393951)}},
            {edition::kWendaroProvince, {.selectedFollowsTheme = true}},
        });
        return looks;
    }
};

}  // namespace quv
