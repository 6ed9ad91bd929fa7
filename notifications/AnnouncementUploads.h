#pragma once
// What the notification and school-notice commands of AnnouncementModuleData
// share (include in .cpp files only): the command shape of the notice
// module, dates as milliseconds, the uploads that run before a notification
// or a notice is sent, and the last hand-over of their results to the main
// queue.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/ModuleRequest.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/Dispatch.h"

namespace platform::ui {
class Image;
}

namespace quv {

class AudioParams;
class RoleFence;

namespace announcement {

// Milliseconds since 1970; 0 for no date.
int64_t millisOf(const std::optional<platform::Date>& date);

// A command of the notice module: its own keys before the common parameters,
// or laid over them.
ModuleCommand noticeCommand(int64_t cmd, bool allowed, nlohmann::json own, bool ownOverCommon);

// Uploads the pictures (or clips) one at a time, in order, waiting for each
// (call off the main thread): the dictionaries of the uploaded ones, or
// nullopt at the first failure, after which nothing further is uploaded.
std::optional<nlohmann::json> uploadImages(const std::vector<std::shared_ptr<platform::ui::Image>>& images);
std::optional<nlohmann::json> uploadAudios(const std::vector<std::shared_ptr<const AudioParams>>& audios);

// Calls the failure block (when there is one) through the main queue.
void failOnMain(const FailureBlock& fail, const std::string& text, int64_t code);
// A failure block that passes the failure on through the main queue once more.
FailureBlock failOnMainAgain(FailureBlock fail);

// Sends (the block builds the command, its common parameters included) while
// the role that started the work is still current, so the command goes out
// as that role; after a change of role nothing goes out and the failure
// block hears "数据加载失败" with 5, as for a reply that came too late.
void sendAsTheRoleThatStarted(const RoleFence& fence, const FailureBlock& fail, const std::function<void()>& send);

// A success block that passes the value on through the main queue once more.
template <class T>
ResultBlock<T> succeedOnMainAgain(ResultBlock<T> success) {
    if (!success) return nullptr;
    return [success](const T& value) { platform::dispatch::main().async([success, value] { success(value); }); };
}

}  // namespace announcement
}  // namespace quv
