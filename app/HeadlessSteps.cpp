/*
 * Turns the command line into a list of typed steps or a single error message, without running
 * anything itself. parseCommandLine walks the arguments once from left to right, handling the
 * run-wide options directly and looking the others up in the table from stepOptions. A table entry
 * gives the step its starting kind and checks its value through the small text converters. The
 * deadline is carried along the walk and stamped on waiting steps as they are read, so the order
 * of options matters. Whether steps and screenshot fit the chosen mode is judged after the walk.
 */
#include "app/HeadlessSteps.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>

namespace quv::app {

// The header's extern declaration gives this const external linkage; without it a namespace-scope
// const would stay private to this unit. The limits and the default of 60 are plain text here, so
// a change to kDefaultDeadlineSeconds or to the option table has to be repeated by hand.
const char* const kUsage =
    "usage: quv [--headless [STEP...] [--screenshot FILE]]\n"
    "  (no options)          open the client in a window\n"
    "  --headless            run without a window: the steps, then the screenshot if asked for\n"
    "  --screenshot FILE     write what the screen shows to FILE (PNG, 640 x 1136) after the steps,\n"
    "                        once the animations under way have ended\n"
    "  steps, in the order given:\n"
    "  --until TEXT          wait until a visible view shows TEXT (a label, title or placeholder)\n"
    "  --until-screen CLASS  wait until a screen of that class (or one derived from it) is in front\n"
    "  --until-idle          wait until no request is under way, no animation runs and no prompt shows\n"
    "  --deadline SECONDS    how long the waits after it (and taps on a text) wait before the run\n"
    "                        fails (default 60)\n"
    "  --after SECONDS       let the client run this long\n"
    "  --tap X,Y             tap the screen point (320 x 568 points)\n"
    "  --tap TEXT            tap the visible view showing TEXT, once one shows it\n"
    "  --tap '#ID'           tap the element of that id on the page a visible web view shows, once\n"
    "                        one has it\n"
    "  --swipe DIRECTION     swipe left, right, up or down across the middle of the screen\n"
    "  --swipe DIRECTION@X,Y the same, starting at the screen point X,Y\n"
    "  --type TEXT           type TEXT into the focused field\n"
    "  --key KEY             press Return (Enter) or Backspace\n"
    "  --open SCREEN         open the screen of that class name (a route's target) over the front screen\n"
    "  --pass-guides         from here on, before each step, pass every guide over the screen as a person\n"
    "                        does: the first-start guide, whatever its pages, swiped to its last page and\n"
    "                        its enter button tapped; a screen's guide overlay tapped away page by page\n"
    "  --help                show this text\n"
    "A step that cannot be done, or a wait whose deadline passes, ends the run with status 1 and says\n"
    "what the screen showed. The edition is $QUV_EDITION when set, else the information list's.\n";

namespace {

using Kind = WalkStep::Kind;

// "X,Y" as a point on the screen.
std::optional<platform::ui::Point> pointOf(const std::string& text) {
    double x = 0, y = 0;
    char comma = 0, rest = 0;
    // The fourth conversion exists to catch trailing text: "160,284" converts three items and
    // passes, "160,284pt" converts four and is refused. "12:30" also converts three, which is why
    // the separator is compared as well. Whether the point lies on the screen is not checked.
    if (std::sscanf(text.c_str(), "%lf %c %lf %c", &x, &comma, &y, &rest) != 3 || comma != ',') return std::nullopt;
    return platform::ui::Point{x, y};
}

// Accepts least to 3600, both ends included, and only when the whole text is a number.
std::optional<double> secondsOf(const std::string& text, double least) {
    char* end = nullptr;
    const double seconds = std::strtod(text.c_str(), &end);
    // strtod reads an empty text as 0 with nothing left over, so emptiness is tested separately.
    // The range is written as a negated "inside" test because NaN fails every comparison and is
    // thereby refused.
    if (text.empty() || !end || *end || !(seconds >= least && seconds <= 3600)) return std::nullopt;
    return seconds;
}

std::optional<platform::ui::SwipeDirection> directionOf(const std::string& name) {
    static const std::map<std::string, platform::ui::SwipeDirection> directions = {
        {"left", platform::ui::SwipeLeft},
        {"right", platform::ui::SwipeRight},
        {"up", platform::ui::SwipeUp},
        {"down", platform::ui::SwipeDown},
    };
    auto it = directions.find(name);
    if (it == directions.end()) return std::nullopt;
    return it->second;
}

// The keys a person presses in a walk, by their names.
std::optional<std::string> keyOf(const std::string& name) {
    // Both names become "Return", so a key step's text holds one of just two values.
    if (name == "Return" || name == "Enter") return std::string("Return");
    if (name == "Backspace") return std::string("Backspace");
    return std::nullopt;
}

// What one option with its value makes of the step; the error when the value does not fit.
using StepMaker = std::function<std::string(const std::string& value, WalkStep& step)>;

// An entry without a value has both what and make null. The parser tests what before calling make,
// since calling an empty std::function throws. The kind is a starting value that make may replace.
struct StepOption {
    const char* what;  // the value it takes, for messages; nullptr when it takes none
    Kind kind;
    StepMaker make;
};

// The map is built on the first call and shared afterwards, so iterators from separate calls
// belong to the same container.
const std::map<std::string, StepOption>& stepOptions() {
    const StepMaker takesText = [](const std::string& value, WalkStep& step) {
        step.text = value;
        return std::string();
    };
    static const std::map<std::string, StepOption> options = {
        {"--after",
         {"a number of seconds from 0 to 3600", Kind::After,
          [](const std::string& value, WalkStep& step) {
              auto seconds = secondsOf(value, 0);
              if (!seconds) return std::string("takes a number of seconds from 0 to 3600");
              step.seconds = *seconds;
              return std::string();
          }}},
        {"--tap",
         {"a point X,Y or a text", Kind::TapText,
          [](const std::string& value, WalkStep& step) {
              // Anything that does not read as a point counts as text, so no value is refused.
              // "160,284" becomes a TapPoint; "12:30" stays a TapText.
              if (auto point = pointOf(value)) {
                  step.kind = Kind::TapPoint;
                  step.point = *point;
              } else {
                  step.text = value;
              }
              return std::string();
          }}},
        {"--type", {"a text", Kind::Type, takesText}},
        {"--key",
         {"a key: Return or Backspace", Kind::Key,
          [](const std::string& value, WalkStep& step) {
              auto key = keyOf(value);
              if (!key) return std::string("takes Return (or Enter) or Backspace");
              step.text = *key;
              return std::string();
          }}},
        {"--swipe",
         {"a direction: left, right, up or down", Kind::Swipe,
          [](const std::string& value, WalkStep& step) {
              // "left@300,284" splits at index 4 into "left" and the point 300,284. Without an @,
              // find gives npos and substr returns the whole value.
              const auto at = value.find('@');
              auto direction = directionOf(value.substr(0, at));
              std::optional<platform::ui::Point> from;
              // A start point that is given but unreadable is an error; it does not fall back to
              // the default start.
              if (at != std::string::npos && !(from = pointOf(value.substr(at + 1))))
                  return std::string("takes left, right, up or down, optionally @X,Y");
              if (!direction) return std::string("takes left, right, up or down, optionally @X,Y");
              step.direction = *direction;
              step.from = from;
              return std::string();
          }}},
        {"--open", {"a screen's class name", Kind::Open, takesText}},
        {"--until", {"a text", Kind::UntilText, takesText}},
        {"--until-screen", {"a screen's class name", Kind::UntilScreen, takesText}},
        {"--until-idle", {nullptr, Kind::UntilIdle, nullptr}},
        {"--pass-guides", {nullptr, Kind::PassGuides, nullptr}},
    };
    return options;
}

// The steps that wait for a state, up to the deadline.
bool waits(Kind kind) {
    // After is left out because its seconds are its own duration, which the deadline would
    // overwrite.
    return kind == Kind::TapText || kind == Kind::UntilText || kind == Kind::UntilScreen || kind == Kind::UntilIdle ||
           kind == Kind::PassGuides;
}

}  // namespace

ParsedCommandLine parseCommandLine(const std::vector<std::string>& arguments) {
    CommandLine line;
    double deadline = kDefaultDeadlineSeconds;
    auto fail = [](const std::string& why) { return ParsedCommandLine{std::nullopt, "quv: " + why}; };
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        const bool hasValue = i + 1 < arguments.size();
        if (a == "--help" || a == "-h") {
            line.help = true;
        } else if (a == "--headless") {
            line.headless = true;
        } else if (a == "--screenshot" || a == "--deadline") {
            if (!hasValue) return fail(a + " needs a value: " + (a == "--deadline" ? "a number of seconds" : "a file"));
            // The next argument is taken as the value whatever it looks like, even if it begins
            // with dashes.
            const std::string& value = arguments[++i];
            if (a == "--screenshot") {
                line.screenshot = value;
            } else if (auto seconds = secondsOf(value, 0.001)) {
                // Affects later steps only: in "--until A --deadline 5 --until B", A keeps 60
                // seconds and B gets 5.
                deadline = *seconds;
            } else {
                return fail("--deadline takes a number of seconds above 0 and up to 3600, not \"" + value + "\"");
            }
        } else if (auto it = stepOptions().find(a); it != stepOptions().end()) {
            const StepOption& option = it->second;
            WalkStep step{.kind = option.kind, .words = a};
            if (option.what) {
                if (!hasValue) return fail(a + " needs a value: " + option.what);
                const std::string& value = arguments[++i];
                step.words += " " + value;
                if (std::string why = option.make(value, step); !why.empty())
                    return fail(a + " " + why + ", not \"" + value + "\"");
            }
            // Must follow make, which may have turned a tap on a text into a tap on a point, and
            // that one takes no deadline.
            if (waits(step.kind)) step.seconds = deadline;
            line.steps.push_back(std::move(step));
        } else {
            return fail("unknown option " + a);
        }
    }
    // Checked after the loop so that --headless may stand anywhere among the options.
    if (!line.headless && !line.screenshot.empty())
        return fail("--screenshot needs --headless (a window shows the screen itself)");
    // Names the first step by cutting its words at the first space: "--tap 160,284" gives "--tap".
    // A step without a value has no space and is kept whole.
    if (!line.headless && !line.steps.empty())
        return fail(line.steps.front().words.substr(0, line.steps.front().words.find(' ')) +
                    " is a step of a headless run: add --headless (in a window, a person takes the steps)");
    return ParsedCommandLine{line, {}};
}

}  // namespace quv::app
