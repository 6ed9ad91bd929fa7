/*
 * Writes log lines to stderr and copies them into each active capture. One mutex guards the
 * capture list, the captured texts and the output, so lines from different threads do not mix.
 */
#include "platform/foundation/Console.h"

#include <cstdio>
#include <mutex>
#include <vector>

namespace platform::console {

struct Capture::State {
    bool silence;
    std::string text;
};

namespace {
std::mutex& consoleMutex() {
    static std::mutex m;
    return m;
}
std::vector<Capture::State*>& captures() {
    static std::vector<Capture::State*> c;
    return c;
}
}  // namespace

void log(const std::string& line) {
    std::lock_guard<std::mutex> lock(consoleMutex());
    bool silence = false;
    // A single silencing capture keeps the line off stderr, yet the other captures still receive
    // it.
    for (auto* c : captures()) {
        c->text += line;
        c->text += '\n';
        silence = silence || c->silence;
    }
    if (!silence) {
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fputc('\n', stderr);
    }
}

Capture::Capture(bool silence) : state_(new State{silence, {}}) {
    std::lock_guard<std::mutex> lock(consoleMutex());
    captures().push_back(state_);
}

Capture::~Capture() {
    {
        std::lock_guard<std::mutex> lock(consoleMutex());
        auto& c = captures();
        // The state leaves the list under the lock before it is deleted, so log() cannot write to
        // freed memory.
        std::erase(c, state_);
    }
    delete state_;
}

std::string Capture::text() const {
    std::lock_guard<std::mutex> lock(consoleMutex());
    return state_->text;
}

bool Capture::contains(const std::string& needle) const {
    // Searches a copy taken by text(), which does the locking. A match may span lines, since they
    // are joined by newlines.
    return text().find(needle) != std::string::npos;
}

}  // namespace platform::console
