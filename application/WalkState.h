#pragma once
// What the client shows and whether anything is under way, as a walk of its
// screens (the headless run of app/) reads them: the screen in front, the
// texts the screen shows, and what keeps the client from being idle. Main
// thread only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Geometry.h"

namespace platform::ui {
class View;
class ViewController;
}  // namespace platform::ui

namespace quv::walk {

// The screen in front: down the drawer's centre, the selected tab, the top
// of a navigation stack and what is presented over them; nullptr for none.
std::shared_ptr<platform::ui::ViewController> frontScreen();
// Its registered class name (or "a screen of no registered class") and title.
std::string screenName(const platform::ui::ViewController& screen);

// Whether the view is on the screen and in front: visible, and what the
// screen draws at the middle of its visible part is the view or part of it
// (no other window or view that draws a colour, a picture or a text lies
// over it there).
bool isShown(const platform::ui::View& view);
// The frontmost view shown (as isShown says) whose text is exactly `text`
// (a label, a button's title, a field's text or placeholder); nullptr for none.
std::shared_ptr<platform::ui::View> shownWithText(const std::string& text);
// The texts shown, front window first, each once.
std::vector<std::string> shownTexts();

// What keeps the client from being idle now, in words ("2 requests", "an
// animation", "a prompt \"加载中\"" ...); empty when nothing does: the
// launch is over, no request is under way, the background queues have
// nothing to do, no finite animation runs, no list in front (nothing lies
// over the middle of its visible part) moves by itself or is held by a
// finger, and no progress overlay or alert shows. (Work on the main queue is the caller's
// to run first; asking after the background queues runs what is ready on
// the main loop meanwhile.)
std::vector<std::string> underWay();
// Tells underWay whether the launch screen has handed over (by default it
// has); an empty function restores the default.
void setLaunchIsOver(std::function<bool()> over);
// Whether the launch screen has handed over, as underWay reads it.
bool launchHasEnded();

// The guide over the screen and what a person does next to pass it.
struct GuideMove {
    enum class Kind {
        None,      // no guide shows
        TapEnter,  // tap the enter button of the first-start guide's last page, at `point`
        NextPage,  // swipe the first-start guide on to its next page
        TapAway,   // tap a guide overlay's page away, at `point`
    };
    Kind kind = Kind::None;
    platform::ui::Point point;
};
// The first-start guide (whatever its pages) or a screen's guide overlay,
// whichever is in front.
GuideMove nextGuideMove();

// Three lines that say what the screen shows: the screen in front, the
// texts shown (at most `texts` of them), and what is under way.
std::string whatTheScreenShows(size_t texts = 14);

}  // namespace quv::walk
