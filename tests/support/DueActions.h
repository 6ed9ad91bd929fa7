#pragma once
// An action that a reply of the test back end runs once the reply's delay has
// passed, just before it goes out (also when the client has given up on it by
// then): what a slow server does only late, as taking an order. A responder
// registers the action and names it in the reply's header field kHeader; the
// back end runs it and sends the reply without that field. Thread-safe.
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace quv::test::dueActions {

constexpr const char* kHeader = "X-Test-Due-Action";

// Registers the action; the value of the header field that names it.
std::string add(std::function<void()> action);
// Runs, and forgets, each action the header fields name, and takes those fields away.
void runAndStrip(std::vector<std::pair<std::string, std::string>>& headers);

}  // namespace quv::test::dueActions
