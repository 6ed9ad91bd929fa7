#include "platform/devices/CrashReporter.h"

#include <nlohmann/json.hpp>

#include "platform/foundation/SharedInstances.h"

namespace platform {

namespace {

struct InstalledReporter {
    std::mutex mutex;
    std::shared_ptr<CrashReporter> reporter;
};

std::shared_ptr<InstalledReporter> installedReporter() {
    static SharedSlot<InstalledReporter> slot;
    return slot.get();
}

}  // namespace

std::shared_ptr<CrashReporter> CrashReporter::shared() {
    auto slot = installedReporter();
    std::lock_guard<std::mutex> lock(slot->mutex);
    if (!slot->reporter) slot->reporter = std::make_shared<LocalCrashReporter>();
    return slot->reporter;
}

void CrashReporter::install(std::shared_ptr<CrashReporter> reporter) {
    auto slot = installedReporter();
    std::lock_guard<std::mutex> lock(slot->mutex);
    slot->reporter = std::move(reporter);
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
