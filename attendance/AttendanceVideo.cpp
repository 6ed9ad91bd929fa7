/*
 * Finds the camera video of a card punch in two layers. The manager turns away punches without
 * video, answers known devices from its map and sends other lookups to the request service, which
 * builds the address, reads the reply and decides whether it holds a usable video. The map and the
 * spinner slot are changed without a lock, so calls and replies must share one thread.
 */
#include "attendance/AttendanceVideo.h"

#include <nlohmann/json.hpp>

#include "attendance/AttendanceModels.h"
#include "helpers/BaseHelperPrompts.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/foundation/Text.h"
#include "utilities/NSDateCategory.h"

namespace quv {

namespace {

// Text replies are accepted besides JSON ones.
constexpr int64_t kVideoContentFlags = contentFlags::kHtmlTypes | contentFlags::kDefault;

// A punch without a time clears the date, so an earlier punch's stamp can't stay on a cached
// video.
void stampWithPunchTime(QuvVideo& video, const Attan4ParModel& record) {
    video.date = record.time ? std::optional<std::string>(NSDateCategory::toString(*record.time, "yyyy-MM-dd HH:mm:ss"))
                             : std::nullopt;
}

}  // namespace

std::shared_ptr<AttendanceReqService> AttendanceReqService::sharedAttendanceReqService() {
    static platform::SharedSlot<AttendanceReqService> slot;
    return slot.get();
}

std::string AttendanceReqService::videoAddress(const std::string& deviceId) {
    // The path below brings its own leading "/", so a setting ending in "//" gives the same
    // address as one ending in none.
    std::string host = platform::Bundle::main().settingString(kServerSetting);
    while (!host.empty() && host.back() == '/') host.pop_back();
    return host +
           "/jiankong/api.php?method=show_caminfo&ver=3&deviceid=" + platform::text::percentEncodeUnreserved(deviceId);
}

void AttendanceReqService::requestVideoWithDeviceId(const std::string& deviceId, VideoBlock success, Failure failure) {
    getObjectWithcontentType(
        kVideoContentFlags, videoAddress(deviceId), nlohmann::json::object(), nullptr,
        [success, failure](const nlohmann::json& reply) {
            if (!success) return;
            std::shared_ptr<QuvVideo> video;
            if (reply.is_object()) {
                auto list = reply.find("list");
                if (list != reply.end() && list->is_object()) video = modelFromDictionary<QuvVideo>(*list);
            }
            // An empty "list" object also reads as a video, because the model requires no field,
            // so the streams need their own check.
            if (video && video->streamIn && video->streamOut) {
                success(video);
            } else if (failure) {
                failure(kNoVideoText, 0);
            }
        },
        failure);
}

std::shared_ptr<AttendanceVideoManager> AttendanceVideoManager::sharedAttendanceVideoManager() {
    static platform::SharedSlot<AttendanceVideoManager> slot;
    return slot.get();
}

void AttendanceVideoManager::getVideoWithAttan4ParModel(const std::shared_ptr<Attan4ParModel>& record,
                                                        VideoBlock success, FailBlock failure) {
    if (!success) return;
    if (!record || !record->hasVideo) {
        if (failure) failure(kNoVideoOfPunchText);
        return;
    }
    const std::string deviceId = record->deviceId.value_or("");
    // The map hands out the same object on each hit, so the stamp also changes the date seen by
    // earlier receivers.
    if (auto cached = videoDic_.find(deviceId); cached != videoDic_.end()) {
        stampWithPunchTime(*cached->second, *record);
        success(cached->second);
        return;
    }
    prompts_.showProgressLoading();
    // With the manager gone, the replies skip only the spinner and the map; the caller's block
    // still runs.
    std::weak_ptr<AttendanceVideoManager> weak = weak_from_this();
    AttendanceReqService::sharedAttendanceReqService()->requestVideoWithDeviceId(
        deviceId,
        [weak, record, deviceId, success](const std::shared_ptr<QuvVideo>& video) {
            if (auto manager = weak.lock()) {
                manager->prompts_.hideProgressHud();
                manager->videoDic_[deviceId] = video;
            }
            stampWithPunchTime(*video, *record);
            success(video);
        },
        [weak, failure](const std::string& text, int64_t) {
            // Nothing is stored on failure, so the next punch of this device asks again.
            if (auto manager = weak.lock()) manager->prompts_.hideProgressHud();
            if (failure) failure(text);
        });
}

}  // namespace quv
