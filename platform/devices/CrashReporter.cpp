/*
 * Builds a Report from the arguments, with the call-stack text split into lines, and appends it
 * under a mutex to a list kept in memory. The shared reporter comes out of one InstalledSlot,
 * whose fallback makes a LocalCrashReporter, and install() puts another in its place.
 */
#include "platform/devices/CrashReporter.h"

#include <nlohmann/json.hpp>

#include "platform/foundation/SharedInstances.h"

namespace platform {

namespace {

InstalledSlot<CrashReporter>& installedReporter() {
    static InstalledSlot<CrashReporter> slot([] { return std::make_shared<LocalCrashReporter>(); });
    return slot;
}

}  // namespace

std::shared_ptr<CrashReporter> CrashReporter::shared() {
    return installedReporter().get();
}

void CrashReporter::install(std::shared_ptr<CrashReporter> reporter) {
    installedReporter().install(std::move(reporter));
}

void LocalCrashReporter::reportException(int category, const std::string& name, const std::string& reason,
                                         const std::string& callStack, const nlohmann::json& extraInfo,
                                         bool terminateApp) {
    Report report{.category = category,
                  .name = name,
                  .reason = reason,
                  .extraInfo = std::make_shared<const nlohmann::json>(extraInfo),
                  .terminateApp = terminateApp};
    size_t start = 0;
    // With "a\nb" the first round pushes "a" and moves start to 2, the second pushes "b" and moves
    // start to 4, past the size of 3. A closing line feed yields one last empty line; an empty
    // text yields no lines.
    while (start <= callStack.size() && !callStack.empty()) {
        size_t end = callStack.find('\n', start);
        if (end == std::string::npos) end = callStack.size();
        report.callStack.push_back(callStack.substr(start, end - start));
        start = end + 1;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    reports_.push_back(std::move(report));
}

std::vector<LocalCrashReporter::Report> LocalCrashReporter::reports() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return reports_;
}

}  // namespace platform
