#pragma once
// Diagnostics go to the console (stderr) only. Tests may capture what is
// written, to prove that no secret ever reaches it.
#include <functional>
#include <string>

namespace platform::console {

void log(const std::string& line);

// While a capture is active every line also goes to it (and still to stderr
// unless `silence` is set).
class Capture {
public:
    explicit Capture(bool silence = true);
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;
    std::string text() const;
    bool contains(const std::string& needle) const;

    struct State;

private:
    State* state_;
};

}  // namespace platform::console
