#pragma once
// Theme colours that a view takes once, when it is built, go stale when the
// theme changes under it: in "QuvWendaroProvince" the current role's grade
// picks the theme colour, so a sign-in, a role change and a sign-out change
// it, while the screens built before (the tab screens, the drawer, their bars)
// live on. Such a view hands its theme painting to ThemeFollowing: the paint
// runs at once and again, on the main thread, after each sign-in, role change
// and sign-out (the login and logout notifications), for as long as the
// following lasts. A paint reads the theme afresh each time and sets every
// colour it owns, so running it twice does no harm. Main thread.
#include <functional>
#include <memory>
#include <string>

namespace platform::ui {
class SegmentedControl;
class View;
}  // namespace platform::ui

namespace quv {

class ThemeFollowing {
public:
    using Paint = std::function<void()>;

    ThemeFollowing() = delete;

    // Paints now and after each moment that may change the theme while the
    // view lives (the following is kept in a slot of the view under `key`;
    // a later call with the same key replaces the earlier paint). The paint
    // may capture the view itself: it never runs once the view has gone.
    static void follow(platform::ui::View& view, Paint paint, const std::string& key = "theme");

    // The same for what is no view (a process-wide look): the following lasts
    // as long as the handle.
    [[nodiscard]] static std::shared_ptr<void> follow(Paint paint);

    // A segment switch of a bar in the theme's segment colours (its ground,
    // its indicator and its unselected titles in system font 13), following
    // the theme while the switch lives.
    static void followInSegments(platform::ui::SegmentedControl& segments);
};

}  // namespace quv
