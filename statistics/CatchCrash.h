#pragma once
// The crash capture: once installed, an uncaught exception and each of nine
// signals (SIGHUP, SIGINT, SIGQUIT, SIGABRT, SIGILL, SIGSEGV, SIGFPE,
// SIGBUS, SIGPIPE) append one plain-text report to "crash.log" in the
// documents folder, which CrashModuleData uploads at a later start. Nothing
// in the client installs it in this version.
//
// A report is "versionInfo:\n " and a header (bundle name, bundle version,
// local time, system version, machine identifier), then
// "\nExceptionreason：" the reason, "\nExceptionname：" the name,
// "\nExceptionstack：" and the details as a property-list style dictionary:
// the exception's user information and its call stack
// ("ExceptionHandlerAddressesKey"), or the signal number
// ("UncaughtExceptionHandlerSignalKey") and the call stack
// ("SingalExceptionHandlerAddressesKey"). Reports follow each other with
// nothing in between. Before a report is added, a log larger than 524,288
// bytes is emptied, so the new report alone forms it.
//
// Each handler writes at most 20 reports in a process. A signal's report is
// built in static memory from what was prepared at install (path, header
// texts, time zone offset, the loaded backtrace machinery) plus the time
// and the frames, and written with one write(2): no allocation, lock,
// stdio or queue, and two threads never interleave. Then the signal's
// default action is restored and the signal raised again, so the process
// ends by it; only SIGPIPE is recorded and survived. An uncaught exception
// is reported before the process ends (by abort, which adds no second
// report).
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace quv {

class CatchCrash {
public:
    CatchCrash() = delete;

    static constexpr const char* kCrashLogName = "crash.log";
    // A log larger than this (not equal) is emptied before the next report.
    static constexpr int64_t kCrashLogLimit = 524288;
    static constexpr int kMaxFrames = 128;
    static constexpr int kMaxReportsPerHandler = 20;
    static constexpr const char* kExceptionAddressesKey = "ExceptionHandlerAddressesKey";
    static constexpr const char* kSignalKey = "UncaughtExceptionHandlerSignalKey";
    static constexpr const char* kSignalAddressesKey = "SingalExceptionHandlerAddressesKey";

    // Makes the uncaught-exception handler and the handler of the nine
    // signals the process's own. What the reports need is prepared at the
    // first call; a later call installs the same handlers again.
    static void installExceptionHandler();
    // The calling thread's call stack, innermost frame first, at most 128
    // frames, one text per frame as the system's symbolising routine gives it.
    static std::vector<std::string> backtrace();
    // The hardware machine identifier.
    static std::string getDeviceModel();
    // "<documents>/crash.log".
    static std::string crashLogPath();
    // The property-list style text of a dictionary, as the details of a
    // report show it: "{", one "key = value;" line per entry (nested
    // containers indented by four spaces, lists between parentheses),
    // "}". Texts other than plain words are quoted.
    static std::string detailsDescription(const nlohmann::json& details);
};

}  // namespace quv
