#pragma once
// Inside the framework: how recognizers of one window decide who wins.
namespace platform::ui {

class GestureRecognizer;
enum class GestureState;

struct GestureArena {
    static void request(GestureRecognizer& g, GestureState state);
    static void accept(GestureRecognizer& g, GestureState state);
    static void fail(GestureRecognizer& g);
    static bool shouldBegin(GestureRecognizer& g);
    static bool blocked(GestureRecognizer& g);
};

}  // namespace platform::ui
