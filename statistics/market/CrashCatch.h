#pragma once
// The market statistics library's crash catcher. Its handler takes the
// process's single uncaught-exception slot (std::set_terminate), the same
// slot the client's crash capture installs into: whichever is installed last
// is in force. The handler writes the exception's name, reason and call stack
// to the console and stores them as an error log file while a session id
// exists; then the process ends.
#include <exception>
#include <string>

namespace quv {

class CrashCatch {
public:
    CrashCatch() = delete;

    // Makes the library's handler the uncaught-exception handler.
    static void setDefaultHandler();
    // Leaves the process with the runtime's default handler.
    static void setNilHandler();
    // The handler in force.
    static std::terminate_handler getHandler();
    // Stores the setting (true at first), then installs or removes the handler.
    static void setAutoListenCrash(bool listen);
    // setAutoListenCrash with the stored setting.
    static void setListenCrash();
    // The library's handler (for tests that check which one is in force).
    static std::terminate_handler libraryHandler();
    // "name:\n…\nreason:\n…\ncallStackSymbols:\n…", the text stored for an exception.
    static std::string describe(const std::exception_ptr& exception);
};

}  // namespace quv
