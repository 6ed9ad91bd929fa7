#pragma once
// The crash log's upload: at a later start the log that the crash capture
// wrote (statistics/CatchCrash.h) goes to the back end whole, as command
// 50007 of the base-data module (which the road sends to the "QuvKesmar"
// server whatever edition runs), and once the back end took it, exactly the
// text that was sent leaves the log: reports written meanwhile stay for the
// next check. A failed upload keeps the log. Nothing in the client checks
// for the log in this version.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "data/BaseModuleData.h"
#include "data/RoadTypes.h"

namespace quv {

class RootModel;

class CrashModuleData : public BaseModuleData {
public:
    static constexpr int64_t kUploadCmd = command::kCrashLogUpload;

    static std::shared_ptr<CrashModuleData> sharedCrashModuleData();

    // Reads the crash log on the calling thread and uploads it when it holds
    // UTF-8 text; nothing for a missing, empty or unreadable log.
    static void checkCrashLog();
    // Uploads the text; success removes it from the front of the crash log
    // (on the main thread), failure leaves the log as it is.
    static void uploadCrashLogWith(const std::string& log);
    // The command: "log" (left out when absent) and "privince" (the bundle
    // name) before the common parameters; success receives the envelope.
    static std::shared_ptr<HttpOperation> requestUploadCrashLog(const std::optional<std::string>& log,
                                                                const StartBlock& start, ModelBlock<RootModel> success,
                                                                FailureBlock failure);
};

}  // namespace quv
