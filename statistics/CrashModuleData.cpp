#include "statistics/CrashModuleData.h"

#include <nlohmann/json.hpp>

#include <filesystem>

#include "data/DataConfig.h"
#include "data/ModuleRequest.h"
#include "data/RootModel.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/foundation/Text.h"
#include "statistics/CatchCrash.h"
#include "utilities/NSDictionaryCategory.h"

namespace quv {
namespace {

// Removes the uploaded text from the front of the log. A log that no longer
// starts with it was emptied and begun again since: all of it is new.
void removeUploadedText(const std::filesystem::path& path, const std::string& sent) {
    auto current = platform::sandbox::readFile(path);
    if (!current || current->compare(0, sent.size(), sent) != 0) return;
    std::error_code ec;
    if (current->size() == sent.size()) {
        std::filesystem::remove(path, ec);
    } else {
        platform::sandbox::writeFileAtomically(path, current->substr(sent.size()));
    }
}

}  // namespace

std::shared_ptr<CrashModuleData> CrashModuleData::sharedCrashModuleData() {
    static platform::SharedSlot<CrashModuleData> slot;
    return slot.get();
}

void CrashModuleData::checkCrashLog() {
    std::filesystem::path path = CatchCrash::crashLogPath();
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return;
    auto text = platform::sandbox::readFile(path);
    if (!text || text->empty() || !platform::text::isValidUtf8(*text)) return;
    uploadCrashLogWith(*text);
}

void CrashModuleData::uploadCrashLogWith(const std::string& log) {
    std::filesystem::path path = CatchCrash::crashLogPath();
    requestUploadCrashLog(
        log, [] {}, [path, log](const std::shared_ptr<RootModel>&) { removeUploadedText(path, log); },
        [](const std::string&, int64_t) {});
}

std::shared_ptr<HttpOperation> CrashModuleData::requestUploadCrashLog(const std::optional<std::string>& log,
                                                                      const StartBlock& start,
                                                                      ModelBlock<RootModel> success,
                                                                      FailureBlock failure) {
    nlohmann::json fields = nlohmann::json::object();
    NSMutableDictionaryCategory::setKey(fields, "log",
                                        log ? std::optional<nlohmann::json>(*log) : std::optional<nlohmann::json>());
    NSMutableDictionaryCategory::setKey(fields, "privince", platform::Bundle::main().infoValue("CFBundleName"));
    return request::send<std::shared_ptr<RootModel>>(
        {.module = DataConfig::GET_BASIC_MODULE(), .cmd = kUploadCmd, .before = fields}, start,
        request::envelope<RootModel>(), std::move(success), std::move(failure));
}

}  // namespace quv
