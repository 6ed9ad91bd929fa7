// The notification commands of the notice module, and what the notification
// and school-notice commands share: the gate, the command shape and the
// uploads that run before a notification or a notice goes out.
#include "notifications/AnnouncementModuleData.h"

#include <nlohmann/json.hpp>

#include "contacts/ContactModels.h"
#include "core-session/RoleFence.h"
#include "core-session/UserModel.h"
#include "data/AttachmentModels.h"
#include "data/DataConfig.h"
#include "data/ModuleRequest.h"
#include "data/NetworkHelper.h"
#include "data/RootModel.h"
#include "notifications/AnnouncementUploads.h"
#include "notifications/NoticeReplies.h"
#include "notifications/NotificationTables.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/SharedInstances.h"

namespace quv {

using nlohmann::json;

namespace announcement {

// An absent date becomes 0, so the date keys set from it are sent as numbers and never left out.
// Code that must tell "no date" from a real one has to look at the optional itself, as
// requestNotificationList does.
int64_t millisOf(const std::optional<platform::Date>& date) {
    return date ? date->millisSince1970() : 0;
}

// Wraps a command's own fields for the announcement module. The flag picks the slot they travel
// in: after when ownOverCommon is true, before otherwise. In the commands below only
// requestNotificationResponder passes true. The allowed value is fixed when the command is built.
ModuleCommand noticeCommand(int64_t cmd, bool allowed, json own, bool ownOverCommon) {
    ModuleCommand shape{.module = DataConfig::GET_ANNOUNCEMENT_MODULE(), .cmd = cmd, .allowed = allowed};
    (ownOverCommon ? shape.after : shape.before) = std::move(own);
    return shape;
}

// Uploads one image after another and blocks until done, so it belongs on a background queue. The
// batch succeeds or fails as a whole: if the second of three fails or is null, the third is not
// tried and the first one's result is dropped. An empty list is a success and gives an empty
// array, which callers must tell apart from nullopt.
std::optional<json> uploadImages(const std::vector<std::shared_ptr<platform::ui::Image>>& images) {
    json uploaded = json::array();
    for (const auto& image : images) {
        auto model =
            image ? NetworkHelper::requestForUploadImageSync(*image, AnnouncementModuleData::kUploadType) : nullptr;
        if (!model) return std::nullopt;
        uploaded.push_back(model->toDictionary());
    }
    return uploaded;
}

// Follows the same all-or-nothing rule as uploadImages, and blocks in the same way.
std::optional<json> uploadAudios(const std::vector<std::shared_ptr<const AudioParams>>& audios) {
    json uploaded = json::array();
    for (const auto& audio : audios) {
        auto model =
            audio ? NetworkHelper::requestForUploadAudioSync(*audio, AnnouncementModuleData::kUploadType) : nullptr;
        if (!model) return std::nullopt;
        json entry = model->toDictionary();
        // Written explicitly so that the key is present with a boolean even when the upload's
        // model has no value for it.
        entry["isReaded"] = model->isReaded.value_or(false);
        uploaded.push_back(std::move(entry));
    }
    return uploaded;
}

// The text is captured by value, because the caller's string may be gone by the time the main
// queue runs the block. With no failure block nothing is queued.
void failOnMain(const FailureBlock& fail, const std::string& text, int64_t code) {
    if (!fail) return;
    platform::dispatch::main().async([fail, text, code] { fail(text, code); });
}

// An empty block stays empty instead of becoming a wrapper that looks callable, so a receiver's
// null check still works. A non-empty one is always delivered through the main queue, whatever
// thread calls it.
FailureBlock failOnMainAgain(FailureBlock fail) {
    if (!fail) return nullptr;
    return [fail](const std::string& text, int64_t code) { failOnMain(fail, text, code); };
}

// If the fence's run returns false, the caller still gets an answer: the load-failed text with the
// unreadable code, on the main queue. The fence has to be taken when the work starts, since one
// taken here would describe the role at the end of the uploads.
void sendAsTheRoleThatStarted(const RoleFence& fence, const FailureBlock& fail, const std::function<void()>& send) {
    if (!fence.run(send)) failOnMain(fail, response::kLoadFailedText, response::kUnreadable);
}

}  // namespace announcement

namespace {

using announcement::millisOf;
using announcement::noticeCommand;

// Leaves the key out when there is no value, while a present but empty string is still sent.
// Taking and returning the object by value lets calls be nested, as requestReplyNotificationWithId
// does for two keys.
json withGiven(json own, const char* key, const std::optional<std::string>& value) {
    if (value) own[key] = *value;
    return own;
}

}  // namespace

std::shared_ptr<AnnouncementModuleData> AnnouncementModuleData::sharedAnnouncementModuleData() {
    static platform::SharedSlot<AnnouncementModuleData> slot;
    return slot.get();
}

// Sends in stages: the session check, the start block and the copying happen on the caller's
// thread, then images and audios are uploaded in the background, and the command goes out last. A
// failed upload ends the whole send, so no notification leaves with attachments missing.
void AnnouncementModuleData::requestSendNotification(const std::shared_ptr<const SendNotifyParams>& params,
                                                     StartBlock start, ModelBlock<RootModel> success,
                                                     FailureBlock fail) {
    // Checked before any upload begins, so a refused call costs no traffic. This failure is
    // reported directly, before the function returns, and start is not called.
    if (!instanceShouldRequest()) {
        if (fail) fail(response::kNotSignedInText, response::kNotSignedIn);
        return;
    }
    if (start) start();
    // Everything the send needs is copied now, on the caller's thread: the
    // form may change its parameters while the uploads run.
    const SendNotifyParams none;
    // Null parameters count as default ones. The reference may point at the local above, so it
    // must not reach the background block, which captures values instead.
    const SendNotifyParams& given = params ? *params : none;
    json fields = request::fieldsOf(&given);
    json groups = json::array();
    for (const auto& group : given.groups) {
        // A null group is skipped, as is a null receiver below, whereas a null image or audio
        // makes the send fail.
        if (!group) continue;
        GroupParams entry;
        entry.groupId = group->groupId;
        entry.groupType = group->type;
        groups.push_back(entry.toDictionary());
    }
    json receivers = json::array();
    for (const auto& person : given.receivers) {
        if (!person) continue;
        UserParams entry;
        entry.userId = person->personId;
        entry.userType = person->type;
        receivers.push_back(entry.toDictionary());
    }
    // The lists are set only when something is in them; otherwise the fields stay as fieldsOf
    // produced them.
    if (!groups.empty()) fields["groups"] = std::move(groups);
    if (!receivers.empty()) fields["receivers"] = std::move(receivers);
    std::vector<std::shared_ptr<const AudioParams>> audios;
    // Each audio is copied as an object, since a copied pointer would still show later changes by
    // the form. A null is kept in the list on purpose of the upload rule: uploadAudios then
    // reports failure, where dropping it would send the notification with one recording fewer.
    for (const auto& audio : given.audios) audios.push_back(audio ? std::make_shared<AudioParams>(*audio) : nullptr);

    // The fence is created in the capture list, so on the caller's thread and before the uploads.
    // The block is mutable because it adds to the fields and later moves them and the success
    // block out.
    platform::dispatch::global().async([fields = std::move(fields), images = given.images, audios = std::move(audios),
                                        dt = millisOf(given.dt), withoutSchoolSign = given.withoutSchoolSign,
                                        fence = RoleFence::current(), success = std::move(success),
                                        fail = std::move(fail)]() mutable {
        // Images go first, so if one fails no audio is uploaded. Each kind has its own failure
        // text, both with code 0.
        auto uploadedImages = announcement::uploadImages(images);
        if (!uploadedImages) return announcement::failOnMain(fail, kUploadImageFailText, 0);
        auto uploadedAudios = announcement::uploadAudios(audios);
        if (!uploadedAudios) return announcement::failOnMain(fail, kUploadAudioFailText, 0);
        if (!uploadedImages->empty()) fields["images"] = std::move(*uploadedImages);
        if (!uploadedAudios->empty()) fields["audios"] = std::move(*uploadedAudios);
        // Set after the copied fields, so these two values replace whatever fieldsOf stored under
        // the same keys. The flag travels as 1 or 0, not as a boolean.
        fields["dt"] = dt;
        fields["withoutSchoolSign"] = withoutSchoolSign ? 1 : 0;
        // The closure refers to this block's variables, so it may run only during this call, and
        // only once because it moves the fields and the success block away. The failure block is
        // copied rather than moved, since sendAsTheRoleThatStarted may need it afterwards.
        announcement::sendAsTheRoleThatStarted(fence, fail, [&] {
            // The command is marked allowed and given no start block because the check and the
            // start call were both made before the uploads; passing start again would call it a
            // second time.
            request::send(noticeCommand(kSendCmd, true, std::move(fields), false), nullptr,
                          request::envelope<RootModel>(), announcement::succeedOnMainAgain(std::move(success)),
                          announcement::failOnMainAgain(fail));
        });
    });
}

void AnnouncementModuleData::requestNotificationList(const std::shared_ptr<const PullNotificationParams>& params,
                                                     StartBlock start, ListBlock<NotificationModel> success,
                                                     FailureBlock fail) {
    const PullNotificationParams none;
    const PullNotificationParams& given = params ? *params : none;
    json own = request::fieldsOf(&given);
    // Both dates are written over what fieldsOf produced, which puts them in milliseconds with 0
    // for an absent one.
    own["dt"] = millisOf(given.dt);
    own["notiDt"] = millisOf(given.notiDt);
    // Taken from the optional, not from the number sent: no dt means the first page, while any
    // given date, even one equal to 0 milliseconds, means a later page. The reply handler captures
    // the flag by value because the parameters may be gone when the reply comes.
    const bool firstPage = !given.dt;
    request::send(
        noticeCommand(kListCmd, instanceShouldRequest(), std::move(own), false), start,
        request::fenced(RoleFence::current(),
                        [firstPage](const json& reply) { return noticereplies::notificationList(reply, firstPage); }),
        std::move(success), std::move(fail));
}

void AnnouncementModuleData::requestNotificationReplyList(const std::shared_ptr<const PullNotiReplyParam>& params,
                                                          StartBlock start, ListBlock<NotificationReplyModel> success,
                                                          FailureBlock fail) {
    const PullNotiReplyParam none;
    const PullNotiReplyParam& given = params ? *params : none;
    json own = request::fieldsOf(&given);
    own["dt"] = millisOf(given.dt);
    own["notiDt"] = millisOf(given.notiDt);
    // The reply is read as a plain list here, with no role fence and no handler from
    // noticereplies, unlike the notification list above.
    request::send(noticeCommand(kReplyListCmd, instanceShouldRequest(), std::move(own), false), start,
                  request::listOf<NotificationReplyModel>(), std::move(success), std::move(fail));
}

void AnnouncementModuleData::requestNotificationResponder(const std::shared_ptr<const PullNotiResponderParams>& params,
                                                          StartBlock start,
                                                          ListBlock<NotificationResponserModel> success,
                                                          FailureBlock fail) {
    const PullNotiResponderParams none;
    const PullNotiResponderParams& given = params ? *params : none;
    json own = request::fieldsOf(&given);
    own["notiDt"] = millisOf(given.notiDt);
    // Here the command's own fields go into the after slot.
    request::send(noticeCommand(kResponderCmd, instanceShouldRequest(), std::move(own), true), start,
                  request::listOf<NotificationResponserModel>(), std::move(success), std::move(fail));
}

void AnnouncementModuleData::requestReplyNotificationWithId(const std::optional<std::string>& msgId,
                                                            const std::optional<std::string>& content,
                                                            const std::optional<platform::Date>& notiDate,
                                                            StartBlock start, ModelBlock<RootModel> success,
                                                            FailureBlock fail) {
    json own = withGiven(withGiven(json::object(), "msgId", msgId), "content", content);
    own["notiDt"] = millisOf(notiDate);
    // The id and the text are captured by copy for the reply handler, which runs after the
    // caller's references may have ended. The fence is taken now, at the time of asking, not when
    // the reply arrives.
    request::send(noticeCommand(kReplyCmd, instanceShouldRequest(), std::move(own), false), start,
                  request::fenced(
                      RoleFence::current(),
                      [msgId, content](const json& reply) { return noticereplies::replySent(reply, msgId, content); }),
                  std::move(success), std::move(fail));
}

void AnnouncementModuleData::requestMarkResponsedToNotficationWithId(const std::optional<std::string>& msgId,
                                                                     const std::optional<platform::Date>& notiDt,
                                                                     StartBlock start, ModelBlock<RootModel> success,
                                                                     FailureBlock fail) {
    json own = withGiven(json::object(), "msgId", msgId);
    own["notiDt"] = millisOf(notiDt);
    // The handler needs the id to know which notification was confirmed, so it keeps its own copy,
    // as in the reply command.
    request::send(noticeCommand(kConfirmCmd, instanceShouldRequest(), std::move(own), false), start,
                  request::fenced(RoleFence::current(),
                                  [msgId](const json& reply) { return noticereplies::confirmed(reply, msgId); }),
                  std::move(success), std::move(fail));
}

void AnnouncementModuleData::requestCancelNotificationWithId(const std::optional<std::string>& msgId, StartBlock start,
                                                             ModelBlock<RootModel> success, FailureBlock fail) {
    // Starting from json::object() keeps the fields an empty object, not a JSON null, when there
    // is no id.
    request::send(noticeCommand(kCancelCmd, instanceShouldRequest(), withGiven(json::object(), "msgId", msgId), false),
                  start, request::envelope<RootModel>(), std::move(success), std::move(fail));
}

void AnnouncementModuleData::requestNotificationDetailsById(const std::optional<std::string>& msgId, int64_t notiDt,
                                                            StartBlock start, ModelBlock<NotificationModel> success,
                                                            FailureBlock fail) {
    // The date arrives as a number and is sent unconverted, so the caller must supply it in the
    // form the command expects.
    json own = {{"notiDt", notiDt}};
    request::send(noticeCommand(kDetailsCmd, instanceShouldRequest(), withGiven(std::move(own), "msgId", msgId), false),
                  start, request::envelope<NotificationModel>(), std::move(success), std::move(fail));
}

void AnnouncementModuleData::requestNotificationSigns(StartBlock start, ResultBlock<std::vector<std::string>> success,
                                                      FailureBlock fail) {
    request::send<std::vector<std::string>>(noticeCommand(kSignsCmd, instanceShouldRequest(), json::object(), false),
                                            start, noticereplies::signs, std::move(success), std::move(fail));
}

// Reads the local table on the calling thread and returns the result directly, with no session
// check, request or callbacks.
std::vector<std::shared_ptr<NotificationModel>> AnnouncementModuleData::localNotificationListBySize(int64_t count) {
    return NotificationTable::sharedNotificationTable()->getListFromDate(std::nullopt, count);
}

}  // namespace quv
