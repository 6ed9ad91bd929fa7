// The school-notice commands of the notice module: the list, which keeps the
// notice tables in step with the server's deletions, publishing with
// pictures, and deleting.
#include <nlohmann/json.hpp>

#include "core-session/RoleFence.h"
#include "notifications/AnnouncementModuleData.h"
#include "notifications/AnnouncementUploads.h"
#include "notifications/NoticeReplies.h"
#include "notifications/NotificationTables.h"

namespace quv {

using announcement::noticeCommand;
using nlohmann::json;

namespace {

// The publish and delete replies are not read: the road's acceptance is the success.
std::optional<bool> noticeAccepted(const json&) {
    return true;
}

}  // namespace

void AnnouncementModuleData::requestList(const std::shared_ptr<const PullParams>& params, StartBlock start,
                                         ResultBlock<AnnouncementListResult> success, FailureBlock fail) {
    const PullParams none;
    const PullParams& given = params ? *params : none;
    json own = request::fieldsOf(&given);
    own["dt"] = announcement::millisOf(given.dt);
    request::send(noticeCommand(kNoticeListCmd, instanceShouldRequest(), std::move(own), false), start,
                  request::fenced(RoleFence::current(), noticereplies::noticeList), std::move(success),
                  std::move(fail));
}

void AnnouncementModuleData::requestPublic(const std::shared_ptr<const ReqPublicAnnouncement>& params, StartBlock start,
                                           ResultBlock<bool> success, FailureBlock fail) {
    if (!instanceShouldRequest()) {
        if (fail) fail(response::kNotSignedInText, response::kNotSignedIn);
        return;
    }
    if (start) start();
    // Copied now, on the caller's thread: the form may change its parameters
    // while the uploads run.
    const ReqPublicAnnouncement none;
    const ReqPublicAnnouncement& given = params ? *params : none;
    platform::dispatch::global().async([fields = request::fieldsOf(&given), images = given.images,
                                        fence = RoleFence::current(), success = std::move(success),
                                        fail = std::move(fail)]() mutable {
        auto uploaded = announcement::uploadImages(images);
        if (!uploaded) return announcement::failOnMain(fail, kUploadImageFailText, 0);
        fields["images"] = std::move(*uploaded);
        announcement::sendAsTheRoleThatStarted(fence, fail, [&] {
            request::send<bool>(noticeCommand(kPublishNoticeCmd, true, std::move(fields), false), nullptr,
                                noticeAccepted, announcement::succeedOnMainAgain(std::move(success)), fail);
        });
    });
}

void AnnouncementModuleData::requestDeleteById(int64_t announcementId, StartBlock start, ResultBlock<bool> success,
                                               FailureBlock fail) {
    request::send<bool>(noticeCommand(kDeleteNoticeCmd, instanceShouldRequest(), {{"id", announcementId}}, false),
                        start, noticeAccepted, std::move(success), std::move(fail));
}

std::vector<std::shared_ptr<AnnouncementModel>> AnnouncementModuleData::localListFromDate(
    const std::optional<platform::Date>& date, int64_t count) {
    return AnnouncementTable::sharedAnnouncementTable()->getListFromDate(date, count);
}

}  // namespace quv
