// The homework requests that upload first: publishing (10069), comments and
// replies (10066), results (100620) and signatures (100621). Each works on
// a copy of its parameters taken at the call, so a form that changes its
// object meanwhile changes nothing of the job. The job runs on a global
// queue: the pictures (and, for publishing, the clips after them) upload
// one at a time in list order, the first upload without a result ends the
// job with its text and code 0 on the main queue, and only then does the
// command go out.
#include <nlohmann/json.hpp>

#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "data/AttachmentModels.h"
#include "data/DataConfig.h"
#include "data/ModuleRequest.h"
#include "data/NetworkHelper.h"
#include "homework/HomeworkModels.h"
#include "homework/HomeworkModuleData.h"
#include "homework/HomeworkParams.h"
#include "homework/HomeworkTables.h"
#include "platform/foundation/Dispatch.h"
#include "platform/ui/Image.h"
#include "session/BasicModuleData.h"
#include "utilities/NSDictionaryCategory.h"

namespace quv {

using nlohmann::json;

namespace {

using Pictures = std::vector<std::shared_ptr<platform::ui::Image>>;
using UploadedPictures = std::vector<std::shared_ptr<ImageModel>>;

// Builds the command that goes out once the uploads are done. Its allowed field is left at the
// default because admitted has already asked the gate, before the first upload.
ModuleCommand uploadingCommand(int64_t cmd, json own, bool ownLast = false) {
    ModuleCommand command{.module = DataConfig::GET_HOMEWORK_MODULE(), .cmd = cmd};
    (ownLast ? command.after : command.before) = std::move(own);
    return command;
}

// The gate, then the start block; false when the request was refused.
bool admitted(const HomeworkModuleData& data, const StartBlock& start, const FailureBlock& failure) {
    // A refused call runs the failure block at once on the caller's thread, and the start block
    // does not run at all.
    if (!data.instanceShouldRequest()) {
        if (failure) failure(response::kNotSignedInText, response::kNotSignedIn);
        return false;
    }
    // The start block runs here, before the uploads, so that the caller can show progress during
    // them. The later request::send calls pass nullptr for it; otherwise it would run twice.
    if (start) start();
    return true;
}

// Ends a job from the global queue. The text is captured as a pointer and not copied, so it must
// outlive the queued block, as a static constant does.
void failOnMain(const FailureBlock& failure, const char* text) {
    platform::dispatch::main().async([failure, text] {
        if (failure) failure(text, 0);
    });
}

// The pictures uploaded in order; nullopt at the first that gets no result.
std::optional<UploadedPictures> uploadPictures(const Pictures& pictures) {
    // Blocks the calling thread during each upload, so it belongs on the global queue. No pictures
    // gives an empty list, which is a success and differs from nullopt.
    UploadedPictures uploaded;
    for (const auto& picture : pictures) {
        // A null picture counts as a failed upload; it is not skipped. If the second of three
        // pictures fails, the first has already been uploaded, the third is not tried, and the
        // caller gets nullopt without the first result.
        auto result =
            picture ? NetworkHelper::requestForUploadImageSync(*picture, HomeworkModuleData::kUploadType) : nullptr;
        if (!result) return std::nullopt;
        uploaded.push_back(std::move(result));
    }
    return uploaded;
}

json dictionariesOf(const UploadedPictures& pictures) {
    // Starts as an array, so that no pictures give [] and not null.
    json list = json::array();
    for (const auto& picture : pictures) list.push_back(picture->toDictionary());
    return list;
}

// The caller's success block, queued onto the main queue once more.
template <class T>
ResultBlock<T> requeuedOnMain(ResultBlock<T> success) {
    // An empty block has to stay empty: wrapped, it would look callable and then fail when the
    // queued call ran.
    if (!success) return nullptr;
    // The value is copied into the queued block, because the reference is only good for the
    // duration of this call.
    return [success = std::move(success)](const T& value) {
        platform::dispatch::main().async([success, value] { success(value); });
    };
}

// The classes' ids in list order, joined by "," ("" for none).
std::string classIdsOf(const std::vector<std::shared_ptr<ClassModel>>& classes) {
    std::string ids;
    for (const auto& klass : classes) {
        // Null entries are passed over. The comma depends on the text built so far and not on the
        // position, so ids 12, null, 40 give "12,40", and a null in first place leaves no leading
        // comma.
        if (!klass) continue;
        if (!ids.empty()) ids += ",";
        ids += std::to_string(klass->classId);
    }
    return ids;
}

}  // namespace

// Publishes a homework: pictures first, then clips, then the command that refers to both by their
// upload results. The job captures its copy of the parameters and the two blocks but not this
// module object.
void HomeworkModuleData::requestIssueHomework(const HomeworkIssueParams& params, StartBlock start, DoneBlock success,
                                              FailureBlock failure) {
    if (!admitted(*this, start, failure)) return;
    auto sent = std::make_shared<HomeworkIssueParams>(params);
    // Copying the parameters copies only the shared pointers in them. The clips and the subject
    // are therefore cloned too, so that a change the form makes to those objects does not reach
    // the job.
    for (auto& clip : sent->audios) {
        if (clip) clip = std::make_shared<AudioParams>(*clip);
    }
    if (sent->subject) sent->subject = std::make_shared<SubjectModel>(*sent->subject);
    platform::dispatch::global().async([sent, success = std::move(success), failure = std::move(failure)] {
        auto pictures = uploadPictures(sent->images);
        // Returning here skips the clips as well, so no clip is uploaded for a homework that will
        // not be published.
        if (!pictures) return failOnMain(failure, kPublishPictureFailedText);
        json clips = json::array();
        for (const auto& clip : sent->audios) {
            // Clips follow the rule of uploadPictures: a null clip or a missing result ends the
            // job, here with a text of its own.
            auto result = clip ? NetworkHelper::requestForUploadAudioSync(*clip, kUploadType) : nullptr;
            if (!result) return failOnMain(failure, kPublishClipFailedText);
            clips.push_back(result->toDictionary());
        }
        // The dictionary is the base, and the assignments after it replace its entries of the same
        // name; they have to follow it. The images and audios are set even when empty, as [],
        // unlike the comment and result requests, which then leave the key as the dictionary has
        // it.
        json own = sent->toDictionary();
        own["images"] = dictionariesOf(*pictures);
        own["audios"] = clips;
        own["classIds"] = classIdsOf(sent->classes);
        // A missing subject is sent as 0, and so is a missing last date on the next line.
        own["subjectId"] = sent->subject ? sent->subject->subjectId : 0;
        own["lastDt"] = sent->lastDt ? sent->lastDt->millisSince1970() : 0;
        own["smsEnable"] = sent->smsEnable ? 1 : 0;
        own["require"] = sent->require;
        // Any value other than 0 is sent as 1, so 2 becomes 1, while require above goes out
        // unchanged.
        own["withoutSchoolSign"] = sent->withoutSchoolSign != 0 ? 1 : 0;
        // Only the success block is queued again; the failure block is handed over as it is. The
        // parser accepts the reply without reading it.
        request::send(
            uploadingCommand(kIssueCmd, own), nullptr, [](const json&) -> std::optional<bool> { return true; },
            requeuedOnMain(success), failure);
    });
}

// Uploads the pictures, sends the comment, and builds the new row on the device for the list to
// show. Of the reply only the id is used; all the rest comes from the sent parameters, the upload
// results and the current role.
void HomeworkModuleData::requestCommentHomework(const CommentHomeworkParams& params, StartBlock start,
                                                ModelBlock<HomeworkCommentRow> success, FailureBlock failure) {
    if (!admitted(*this, start, failure)) return;
    auto sent = std::make_shared<const CommentHomeworkParams>(params);
    // Taken at the call and not inside the job: a change of role during the uploads would
    // otherwise go unnoticed, and the comment would be booked for the new role.
    auto fence = RoleFence::current();
    platform::dispatch::global().async([sent, fence, success = std::move(success), failure = std::move(failure)] {
        auto pictures = uploadPictures(sent->images);
        if (!pictures) return failOnMain(failure, kPictureFailedText);
        json own = sent->toDictionary();
        // The images key is written only when something was uploaded.
        if (!pictures->empty()) own["images"] = dictionariesOf(*pictures);
        request::send(
            uploadingCommand(kCommentCmd, own), nullptr,
            request::fenced(
                fence,
                [sent, pictures = *pictures](const json& reply) -> std::optional<std::shared_ptr<HomeworkCommentRow>> {
                    int64_t commentId = NSDictionaryCategory::getLongLongValueWithKey(reply, "id");
                    // Without an id there is no row to show. The test stands before addComment so
                    // that such a reply leaves the stored homework unchanged.
                    if (commentId == 0) return std::nullopt;
                    HomeworkTable::sharedHomeworkTable()->addComment(sent->homeworkId);
                    auto comment = std::make_shared<HomeworkCommentRow>();
                    comment->commentId = commentId;
                    // With no current role the row is still delivered, with the author's fields at
                    // their defaults.
                    if (auto role = QuvGlobal::sharedQuvGlobal()->currentRole()) {
                        comment->userId = role->roleId;
                        comment->username = role->roleName;
                        comment->userType = role->roleType;
                        comment->userThumb = role->avatarThumb;
                    }
                    comment->comment = sent->content;
                    comment->likeCount = 0;
                    comment->isLike = false;
                    // This is the device's time when the reply is parsed, not a time from the
                    // server.
                    comment->dt = platform::Date::now();
                    comment->images = pictures;
                    return comment;
                }),
            requeuedOnMain(success), failure);
    });
}

// A reply goes out under the same command as a comment, with at most one picture; the dictionary
// of its parameters makes the difference. The result is again built on the device around the id of
// the reply.
void HomeworkModuleData::requestReplyHomeworkCmt(const ReplyHomeworkCmtParams& params, StartBlock start,
                                                 ModelBlock<HomeworkCmtReply> success, FailureBlock failure) {
    if (!admitted(*this, start, failure)) return;
    // This check comes after admitted, so the start block has already run, and the failure block
    // that ends it is called directly on the caller's thread. Nothing has been uploaded yet.
    if (params.commentId == 0) {
        if (failure) failure(kNoCommentIdText, 0);
        return;
    }
    auto sent = std::make_shared<const ReplyHomeworkCmtParams>(params);
    auto fence = RoleFence::current();
    platform::dispatch::global().async([sent, fence, success = std::move(success), failure = std::move(failure)] {
        std::shared_ptr<ImageModel> picture;
        if (sent->image) {
            picture = NetworkHelper::requestForUploadImageSync(*sent->image, kUploadType);
            // Past this point a null picture can only mean that the reply has none, which the test
            // before setting the image key relies on.
            if (!picture) return failOnMain(failure, kPictureFailedText);
        }
        json own = sent->toDictionary();
        if (picture) own["image"] = picture->toDictionary();
        request::send(
            uploadingCommand(kCommentCmd, own), nullptr,
            request::fenced(fence,
                            [sent, picture](const json& reply) -> std::optional<std::shared_ptr<HomeworkCmtReply>> {
                                int64_t replyId = NSDictionaryCategory::getLongLongValueWithKey(reply, "id");
                                // As for comments, an id of 0 yields nullopt instead of a reply
                                // that could not be addressed later. The stored homework is not
                                // changed by a reply in either case.
                                if (replyId == 0) return std::nullopt;
                                auto made = std::make_shared<HomeworkCmtReply>();
                                made->replyId = replyId;
                                if (auto role = QuvGlobal::sharedQuvGlobal()->currentRole()) {
                                    made->userId = role->roleId;
                                    made->username = role->roleName;
                                    made->userType = role->roleType;
                                }
                                made->comment = sent->content;
                                made->image = picture;
                                return made;
                            }),
            requeuedOnMain(success), failure);
    });
}

// Uploads the pictures of the result and then sends it, with the own keys after the common ones.
// The reply goes back as a RootModel and nothing is stored, so no fence is taken, and the success
// block is passed on without the extra queueing.
void HomeworkModuleData::requestSubmitHomeworkResult(const SubmitHomeworkRsltParams& params, StartBlock start,
                                                     ModelBlock<RootModel> success, FailureBlock failure) {
    if (!admitted(*this, start, failure)) return;
    auto sent = std::make_shared<const SubmitHomeworkRsltParams>(params);
    platform::dispatch::global().async([sent, success = std::move(success), failure = std::move(failure)] {
        auto pictures = uploadPictures(sent->images);
        if (!pictures) return failOnMain(failure, kPictureFailedText);
        json own = sent->toDictionary();
        if (!pictures->empty()) own["images"] = dictionariesOf(*pictures);
        request::send(uploadingCommand(kSubmitResultCmd, own, true), nullptr, request::envelope<RootModel>(), success,
                      failure);
    });
}

void HomeworkModuleData::requestSubmitHomeworkSign(const HomeworkSignParams& params, StartBlock start,
                                                   ModelBlock<RootModel> success, FailureBlock failure) {
    if (!admitted(*this, start, failure)) return;
    auto sent = std::make_shared<const HomeworkSignParams>(params);
    platform::dispatch::global().async([sent, success = std::move(success), failure = std::move(failure)] {
        std::shared_ptr<ImageModel> picture;
        // The signature picture is optional. None at all lets the job go on, while one that fails
        // to upload ends it before the command is sent.
        if (sent->sign) {
            picture = NetworkHelper::requestForUploadImageSync(*sent->sign, kUploadType);
            if (!picture) return failOnMain(failure, kPictureFailedText);
        }
        json own = sent->toDictionary();
        // Only the text in the picture's original field is sent, not the dictionary of the picture
        // as in the other requests. If that text is empty, the entry of the dictionary stays as it
        // is.
        if (picture && !picture->original.empty()) own["sign"] = picture->original;
        own["isFinished"] = sent->isFinished ? 1 : 0;
        request::send(uploadingCommand(kSubmitSignCmd, own, true), nullptr, request::envelope<RootModel>(), success,
                      failure);
    });
}

}  // namespace quv
