#pragma once
// The data class of notifications and school notices (module "notice"),
// through one shared instance.
//
// Every command method first asks the instance's gate: while no role is
// signed in it calls only the failure block, at once on the caller's
// thread, with "请先登录再操作此功能" and 100. Otherwise it calls the start
// block on the caller's thread, sends its own keys followed by the common
// parameters (which replace keys of the same name; the receivers' list
// 100107 lays its keys over them instead), and ends in exactly one of the
// success and failure blocks, on the main thread. What a reply changes in
// the tables lands before the success block runs, and only in the role the
// request was sent for. A reply that does not read as the expected value
// ends in "数据加载失败" with 5. Dates go out as milliseconds since 1970, 0
// when absent. Absent blocks are not called. Nothing here throws.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/BaseModuleData.h"
#include "notifications/NotificationModels.h"
#include "platform/foundation/Date.h"

namespace quv {

class RootModel;

class AnnouncementModuleData : public BaseModuleData {
public:
    // School notices.
    static constexpr int64_t kNoticeListCmd = 100101;
    static constexpr int64_t kPublishNoticeCmd = 100102;
    static constexpr int64_t kDeleteNoticeCmd = 100103;
    // Notifications.
    static constexpr int64_t kSendCmd = 100104;
    static constexpr int64_t kListCmd = 100105;
    static constexpr int64_t kReplyListCmd = 100106;
    static constexpr int64_t kResponderCmd = 100107;
    static constexpr int64_t kReplyCmd = 100108;
    static constexpr int64_t kConfirmCmd = 100109;
    static constexpr int64_t kCancelCmd = 1001010;
    static constexpr int64_t kDetailsCmd = 1001011;
    static constexpr int64_t kSignsCmd = 1001012;
    // The upload type of the pictures and clips of notifications and notices ("other").
    static constexpr uint64_t kUploadType = 3;

    static constexpr const char* kUploadImageFailText = "上存图片失败";
    static constexpr const char* kUploadAudioFailText = "上存语音失败";

    static std::shared_ptr<AnnouncementModuleData> sharedAnnouncementModuleData();

    // ---- Notifications ----

    // Uploads the pictures and then the clips one at a time on a global
    // queue (type 3), then sends the notification with the uploaded
    // addresses. The first failed upload ends it with "上存图片失败" or
    // "上存语音失败" and 0: nothing further is uploaded, nothing is sent.
    // The send works on a copy of the parameters taken at the call. Success
    // receives the reply envelope.
    void requestSendNotification(const std::shared_ptr<const SendNotifyParams>& params, StartBlock start,
                                 ModelBlock<RootModel> success, FailureBlock fail);
    // A page of notifications. A first page (no `dt`) that brings any is
    // stored with the replies and the pictures and clips of each; later
    // pages are not stored.
    void requestNotificationList(const std::shared_ptr<const PullNotificationParams>& params, StartBlock start,
                                 ListBlock<NotificationModel> success, FailureBlock fail);
    // A page of the replies to a notification (not stored).
    void requestNotificationReplyList(const std::shared_ptr<const PullNotiReplyParam>& params, StartBlock start,
                                      ListBlock<NotificationReplyModel> success, FailureBlock fail);
    // A page of a notification's receivers (not stored).
    void requestNotificationResponder(const std::shared_ptr<const PullNotiResponderParams>& params, StartBlock start,
                                      ListBlock<NotificationResponserModel> success, FailureBlock fail);
    // Replies to a notification; a success stores the reply, dated by the
    // reply envelope, under the notification.
    void requestReplyNotificationWithId(const std::optional<std::string>& msgId,
                                        const std::optional<std::string>& content,
                                        const std::optional<platform::Date>& notiDate, StartBlock start,
                                        ModelBlock<RootModel> success, FailureBlock fail);
    // Confirms a notification; a success marks the stored one confirmed.
    void requestMarkResponsedToNotficationWithId(const std::optional<std::string>& msgId,
                                                 const std::optional<platform::Date>& notiDt, StartBlock start,
                                                 ModelBlock<RootModel> success, FailureBlock fail);
    // Cancels a timed notification (the stored ones stay as they are).
    void requestCancelNotificationWithId(const std::optional<std::string>& msgId, StartBlock start,
                                         ModelBlock<RootModel> success, FailureBlock fail);
    // One notification read from the whole reply (a reply without "msgId"
    // or "dt" fails); `notiDt` goes out as it is given.
    void requestNotificationDetailsById(const std::optional<std::string>& msgId, int64_t notiDt, StartBlock start,
                                        ModelBlock<NotificationModel> success, FailureBlock fail);
    // The signatures the sender may choose from (the reply's "signs"); a
    // reply without a "signs" list fails, entries that are not texts are
    // left out.
    void requestNotificationSigns(StartBlock start, ResultBlock<std::vector<std::string>> success, FailureBlock fail);
    // The stored first page at once: the newest `count` notifications (all
    // for 0) with their replies. Reads on the caller's thread, never sends.
    std::vector<std::shared_ptr<NotificationModel>> localNotificationListBySize(int64_t count);

    // ---- School notices ----

    // A page of notices. Notices marked "isdel" 1 are removed from the
    // tables with their pictures and file and come back as deleted ids;
    // the others are stored (every page) and come back as the page.
    void requestList(const std::shared_ptr<const PullParams>& params, StartBlock start,
                     ResultBlock<AnnouncementListResult> success, FailureBlock fail);
    // Uploads the pictures one at a time on a global queue (type 3), then
    // publishes the notice with them ("images" is sent even when empty).
    // The first failed upload ends it with "上存图片失败" and 0 and nothing is
    // sent. Works on a copy of the parameters taken at the call. Success
    // receives true; nothing is stored.
    void requestPublic(const std::shared_ptr<const ReqPublicAnnouncement>& params, StartBlock start,
                       ResultBlock<bool> success, FailureBlock fail);
    // Deletes a notice on the server; the tables keep it until a list
    // reply marks it deleted. Success receives true.
    void requestDeleteById(int64_t announcementId, StartBlock start, ResultBlock<bool> success, FailureBlock fail);
    // The stored notices older than the date (all without one), newest
    // first, at most `count` (all for 0), with their pictures and files.
    std::vector<std::shared_ptr<AnnouncementModel>> localListFromDate(const std::optional<platform::Date>& date,
                                                                      int64_t count);
};

}  // namespace quv
