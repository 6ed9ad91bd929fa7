#pragma once
// The client's command line: a window, or a headless run of steps that walk
// the client to a screen (and a screenshot of it). Steps run in the order
// given; the waits among them wait for a state (a text shown, a screen in
// front, nothing under way) up to a deadline and end the run with a message
// naming the step and what the screen shows when it passes.
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Geometry.h"
#include "platform/ui/GestureRecognizer.h"

namespace quv::app {

// The text of --help.
extern const char* const kUsage;

// How long a wait step waits for its state unless --deadline says otherwise.
constexpr double kDefaultDeadlineSeconds = 60;

struct WalkStep {
    enum class Kind {
        After,        // let the client run a number of seconds
        TapPoint,     // tap a screen point
        TapText,      // tap the visible view showing a text
        Type,         // type into the focused field
        Key,          // press a key (Return, Backspace)
        Swipe,        // swipe from a point (the centre by default)
        Open,         // open a screen by its class name over the front screen
        UntilText,    // wait until a visible view shows a text
        UntilScreen,  // wait until a screen of a class is in front
        UntilIdle,    // wait until nothing is under way
        PassGuides,   // from here on, pass every guide that comes over the screen
    };
    Kind kind = Kind::After;
    // The option as given ("--until 作业"), for messages.
    std::string words;
    double seconds = 0;  // After: how long; the waits (and a tap on a text): their deadline
    platform::ui::Point point;
    std::optional<platform::ui::Point> from;  // where a swipe starts (none: across the middle)
    std::string text;
    platform::ui::SwipeDirection direction = platform::ui::SwipeLeft;
};

struct CommandLine {
    bool help = false;
    bool headless = false;
    std::string screenshot;
    std::vector<WalkStep> steps;
};

// The options, or why they cannot be run (`error` set, a sentence naming
// the option).
struct ParsedCommandLine {
    std::optional<CommandLine> line;
    std::string error;
};
ParsedCommandLine parseCommandLine(const std::vector<std::string>& arguments);

// Starts the client without a window, runs the steps and writes the
// screenshot when one was asked for (also after a failed step, to show where
// the walk stopped). 0 when every step did what it says, 1 otherwise.
int runHeadless(const CommandLine& line);

}  // namespace quv::app
