#pragma once
// A request's block for a screen that put up the main window's prompt: it
// takes the prompt down whatever became of the screen, then runs the
// screen's own block (which the screen guards with whileShown, so it runs
// only while the screen lives). A screen left while its request is out
// thus leaves no prompt behind.
#include <utility>

namespace quv {

void homeworkHideMainPrompt();

template <class F>
auto hidingMainPrompt(F guarded) {
    return [guarded = std::move(guarded)](auto&&... args) mutable {
        homeworkHideMainPrompt();
        guarded(std::forward<decltype(args)>(args)...);
    };
}

}  // namespace quv
