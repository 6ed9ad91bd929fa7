/*
 * Turns an exception that nobody catches into a text, saves it as an error record through LogMgr
 * and then aborts the process. The same stored switch decides whether that handler or none is set,
 * and a registered reset turns the switch back to true.
 */
#include "statistics/market/CrashCatch.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <string>
#include <typeinfo>

#include "platform/foundation/SharedInstances.h"
#include "statistics/market/LogMgr.h"
#include "statistics/market/MobileUtils.h"

namespace quv {
namespace {

std::atomic<bool> listenSetting{true};

std::string demangled(const char* mangled) {
    int status = 0;
    char* name = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    // A failed demangling falls back to the raw name; freeing the null result is then harmless.
    std::string text = status == 0 && name ? name : mangled;
    std::free(name);
    return text;
}

std::string callStackSymbols() {
    void* frames[128];
    int count = ::backtrace(frames, 128);
    char** symbols = ::backtrace_symbols(frames, count);
    std::string text;
    for (int i = 0; symbols && i < count; ++i) {
        if (i > 0) text += "\n";
        text += symbols[i];
    }
    // backtrace_symbols returns one allocated block, so the strings inside it are not freed one by
    // one.
    std::free(symbols);
    return text;
}

[[noreturn]] void handleUncaughtException() {
    // Null when terminate was called without an active exception; nothing is recorded then.
    if (std::exception_ptr current = std::current_exception()) {
        try {
            const std::string text = CrashCatch::describe(current);
            statisticsLog("Crash\n" + text);
            LogMgr::sharedInstance()->recordErr(text);
        } catch (...) {
            // The record is lost; the process ends all the same.
        }
    }
    std::abort();
}

}  // namespace

std::string CrashCatch::describe(const std::exception_ptr& exception) {
    std::string name, reason;
    try {
        std::rethrow_exception(exception);
    } catch (const std::exception& caught) {
        name = demangled(typeid(caught).name());
        reason = caught.what();
    } catch (...) {
        // Names exceptions not derived from std::exception: throwing the number 42 gives the name
        // "int" and an empty reason.
        const std::type_info* type = abi::__cxa_current_exception_type();
        name = type ? demangled(type->name()) : std::string();
    }
    return "name:\n" + name + "\nreason:\n" + reason + "\ncallStackSymbols:\n" + callStackSymbols();
}

void CrashCatch::setDefaultHandler() {
    std::set_terminate(handleUncaughtException);
}

void CrashCatch::setNilHandler() {
    std::set_terminate(nullptr);
}

std::terminate_handler CrashCatch::getHandler() {
    return std::get_terminate();
}

void CrashCatch::setAutoListenCrash(bool listen) {
    static std::once_flag registered;
    // The reset is registered once, however often the setting changes.
    std::call_once(registered, [] { platform::SharedInstances::registerReset([] { listenSetting = true; }); });
    listenSetting = listen;
    if (listen) {
        setDefaultHandler();
    } else {
        setNilHandler();
    }
}

void CrashCatch::setListenCrash() {
    setAutoListenCrash(listenSetting);
}

std::terminate_handler CrashCatch::libraryHandler() {
    return handleUncaughtException;
}

}  // namespace quv
