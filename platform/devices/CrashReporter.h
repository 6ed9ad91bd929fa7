#pragma once
// The crash-reporting service, behind a narrow interface: the client hands
// it reports of problems it caught itself (a category, a name, a reason, the
// call stack as one text and a dictionary of extra information), and says
// whether the application should end afterwards. The service splits the
// call-stack text at line feeds.
//
// LocalCrashReporter is what runs on this machine: it records every report
// it was handed and ends nothing.
#include <memory>
#include <mutex>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace platform {

class CrashReporter {
public:
    virtual ~CrashReporter() = default;

    // The service in use: the installed one, else a LocalCrashReporter (new
    // after every reset of the shared instances).
    static std::shared_ptr<CrashReporter> shared();
    static void install(std::shared_ptr<CrashReporter> reporter);

    virtual void reportException(int category, const std::string& name, const std::string& reason,
                                 const std::string& callStack, const nlohmann::json& extraInfo, bool terminateApp) = 0;
};

class LocalCrashReporter : public CrashReporter {
public:
    struct Report {
        int category = 0;
        std::string name;
        std::string reason;
        std::vector<std::string> callStack;  // the text's lines
        std::shared_ptr<const nlohmann::json> extraInfo;
        bool terminateApp = false;
    };

    void reportException(int category, const std::string& name, const std::string& reason, const std::string& callStack,
                         const nlohmann::json& extraInfo, bool terminateApp) override;

    // Every report so far, in order.
    std::vector<Report> reports() const;

private:
    mutable std::mutex mutex_;
    std::vector<Report> reports_;
};

}  // namespace platform
