#pragma once
// The camera video of a card punch. AttendanceReqService asks the camera
// service of the deployment (the setting "AttendanceVideoServerURL") for the
// streams of one punching device on the older request road;
// AttendanceVideoManager keeps the answer per device for the life of the
// process and stamps it with the punch's time. Main thread only; the road
// calls the blocks on the main thread.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "data/BaseRequest.h"
#include "helpers/BaseHelperPrompts.h"

namespace quv {

class Attan4ParModel;
class QuvVideo;

class AttendanceReqService : public BaseRequest {
public:
    using VideoBlock = std::function<void(const std::shared_ptr<QuvVideo>& video)>;
    static constexpr const char* kServerSetting = "AttendanceVideoServerURL";
    static constexpr const char* kNoVideoText = "没有相关的视频";

    static std::shared_ptr<AttendanceReqService> sharedAttendanceReqService();
    AttendanceReqService() = default;
    AttendanceReqService(const AttendanceReqService&) = delete;
    AttendanceReqService& operator=(const AttendanceReqService&) = delete;

    // The service's address for the device (its id percent-encoded).
    static std::string videoAddress(const std::string& deviceId);
    // GET of that address. A reply whose "list" reads as a video with both
    // streams reaches the success block (nothing happens without one);
    // another reply fails with "没有相关的视频" and 0; the road's failures
    // pass on unchanged (while the network is unreachable no block runs).
    void requestVideoWithDeviceId(const std::string& deviceId, VideoBlock success, Failure failure);
};

class AttendanceVideoManager : public std::enable_shared_from_this<AttendanceVideoManager> {
public:
    using VideoBlock = AttendanceReqService::VideoBlock;
    using FailBlock = std::function<void(const std::string& text)>;
    static constexpr const char* kNoVideoOfPunchText = "抱歉，此考勤数据没有提供可播放的视频";

    static std::shared_ptr<AttendanceVideoManager> sharedAttendanceVideoManager();
    AttendanceVideoManager() = default;
    AttendanceVideoManager(const AttendanceVideoManager&) = delete;
    AttendanceVideoManager& operator=(const AttendanceVideoManager&) = delete;

    // The video of a punch: nothing without a success block; a punch
    // without video fails with kNoVideoOfPunchText and sends nothing; a
    // device already asked answers from the cache; otherwise the service is
    // asked under the manager's own window spinner and a found video is kept.
    // The video's `date` becomes the punch's time ("yyyy-MM-dd HH:mm:ss").
    void getVideoWithAttan4ParModel(const std::shared_ptr<Attan4ParModel>& record, VideoBlock success,
                                    FailBlock failure);

    // The videos found so far, by device id.
    const std::map<std::string, std::shared_ptr<QuvVideo>>& videoDic() const { return videoDic_; }

private:
    std::map<std::string, std::shared_ptr<QuvVideo>> videoDic_;
    ProgressHudSlot prompts_;
};

}  // namespace quv
