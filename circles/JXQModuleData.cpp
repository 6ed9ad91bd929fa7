/*
 * Builds the requests of the circle screens (posts, comments, circles, covers, topics) and turns
 * their replies into the objects the screens use. A call typically packs its parameters into a
 * command, hands it to the request layer with a parser, and lets that parser decide between
 * success and failure by returning a value or nullopt. Some parsers also update the local tables,
 * so stored rows are already changed when success runs; these are tied to the role that was
 * current when the request was made. Publishing takes its own path: it leaves the calling thread,
 * uploads pictures one after another and only then sends the post.
 */
#include "circles/JXQModuleData.h"

#include <nlohmann/json.hpp>

#include "circles/CircleModel.h"
#include "circles/CircleTables.h"
#include "circles/ExpertTopicModels.h"
#include "circles/JXQCommentModels.h"
#include "circles/JXQModels.h"
#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "data/DataConfig.h"
#include "data/Edition.h"
#include "data/ModuleRequest.h"
#include "data/NetworkHelper.h"
#include "helpers/BaseHelperFaces.h"
#include "helpers/BaseHelperTheme.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Dispatch.h"
#include "platform/ui/Image.h"
#include "utilities/NSDictionaryCategory.h"

namespace quv {

using nlohmann::json;

namespace {

// A post page as its reply gives it: the displayable posts and the circle's users.
struct JxqSharePage {
    // Already filtered by the list rule, so a page can be shorter than the reply: 20 items with 2
    // marked deleted leave at most 18 here. A short page therefore does not prove that the server
    // has no more posts.
    std::vector<std::shared_ptr<JXQItemInfo>> posts;
    int64_t circleUsers = 0;
};

// The two JSON objects travel separately in the command and are not merged here. allowed defaults
// to true; calls that depend on the sign-in state pass shouldRequest(), which is evaluated while
// the command is built, not when a reply arrives.
ModuleCommand jxqCommand(int64_t cmd, json before = json::object(), json after = json::object(), bool allowed = true) {
    return {.module = DataConfig::GET_JXQ_MODULE(),
            .cmd = cmd,
            .allowed = allowed,
            .before = std::move(before),
            .after = std::move(after)};
}

int64_t jxqMillisOf(const std::optional<platform::Date>& date) {
    return date ? date->millisSince1970() : 0;
}

// The reply read as a post page; nullopt when it is no JXQModel.
std::optional<JxqSharePage> jxqSharePageOf(const json& reply) {
    // Only a reply that fails as a whole gives nullopt and so a failure. Single posts that do not
    // read merely go missing from the page, and a page with no posts left is still a success.
    auto model = modelFromDictionary<JXQModel>(reply);
    if (!model) return std::nullopt;
    return JxqSharePage{.posts = postsOfReply(*model), .circleUsers = model->circleUsers};
}

// The models of class T under the key that read (none when the key holds no list).
template <class T>
std::vector<std::shared_ptr<T>> jxqReadableUnder(const json& reply, const char* key) {
    std::vector<std::shared_ptr<T>> list;
    auto found = reply.find(key);
    // A missing key and a value of the wrong kind both give an empty list, so callers see an empty
    // page and not a failure. find on a reply that is no object also returns end(), so no separate
    // check is needed.
    if (found == reply.end() || !found->is_array()) return list;
    for (const auto& element : *found) {
        // One element that does not read costs only itself: of 5 elements with an unreadable
        // third, the other 4 are kept in their order.
        if (auto model = modelFromDictionary<T>(element)) list.push_back(std::move(model));
    }
    return list;
}

// The envelope of an action's reply, with the post table's update made
// before success runs (inside the role fence of the request).
ReplyParser<std::shared_ptr<RootModel>> jxqEnvelopeThen(std::function<void()> update) {
    // The role is taken here, while the request is being built, and not inside the parser. Moving
    // this call into the lambda would tie the table update to whatever role is current when the
    // reply comes in.
    return request::fenced(
        RoleFence::current(),
        [update = std::move(update)](const json& reply) -> std::optional<std::shared_ptr<RootModel>> {
            auto envelope = modelFromDictionary<RootModel>(reply);
            if (!envelope) return std::nullopt;
            // Runs only once the envelope has been read, so a reply that does not read leaves the
            // table as it was. The check matters because calling an empty std::function throws.
            if (update) update();
            return envelope;
        });
}

void jxqFailOnMain(const FailureBlock& failure, const char* text, int64_t code) {
    // The callback is copied into the block, but text is kept as a bare pointer. Callers must pass
    // text that outlives the queued block, such as a constant, and never the c_str() of a local
    // string.
    platform::dispatch::main().async([failure, text, code] {
        if (failure) failure(text, code);
    });
}

// Gate for work that does not start with a command. A refusal is reported at once on the calling
// thread and start is not run, so a caller that shows progress in start has nothing to undo. When
// this returns false the caller must stop, since failure has already been told.
bool jxqAdmitted(const StartBlock& start, const FailureBlock& failure) {
    if (!BaseModuleData::shouldRequest()) {
        if (failure) failure(response::kNotSignedInText, response::kNotSignedIn);
        return false;
    }
    if (start) start();
    return true;
}

// A comment page as its reply gives it; nullopt when the reply holds no list of comments.
ReplyParser<std::vector<std::shared_ptr<JXQCommentRow>>> jxqCommentPageOf(std::string jxqId) {
    // The post id is held by value because the parser runs after the requesting call has returned,
    // when the caller's parameters may be gone.
    return [jxqId = std::move(jxqId)](const json& reply) -> std::optional<std::vector<std::shared_ptr<JXQCommentRow>>> {
        auto page = modelFromDictionary<JXQCommentListModel>(reply);
        if (!page) return std::nullopt;
        return commentsOfReply(*page, jxqId);
    };
}

// Both values are written after the dictionary is made, so they replace anything it holds under
// the same keys. With params.dt at 1500 ms, a newer page sends 0 and an older page sends 1500; an
// unset date sends 0 in both cases.
json jxqCommentPageBody(const PullShareCommentParams& params, bool newer) {
    json body = params.toDictionary();
    body["dt"] = newer ? int64_t{0} : jxqMillisOf(params.dt);
    body["pullType"] = newer ? JXQModuleData::kPullNewer : JXQModuleData::kPullOlder;
    return body;
}

// The reply's "id" as text ("" when it has none).
std::string jxqReplyIdText(const json& reply) {
    // Callers treat the empty text as "no id" and fail the request, so it must not be replaced by
    // a placeholder.
    auto id = reply.find("id");
    return id == reply.end() ? std::string() : JsonValue::description(*id);
}

}  // namespace

// ---- Posts ----

std::shared_ptr<HttpOperation> JXQModuleData::requestShareNewerList(const PullShareParams& params, StartBlock start,
                                                                    NewerBlock networkDataCallback,
                                                                    FailureBlock failure) {
    json after = params.toDictionary();
    // The newer direction ignores params.dt and sends 0; the caller's position is carried by
    // lastUpdateTime alone. These assignments have to follow toDictionary() so that they win over
    // its entries.
    after["dt"] = int64_t{0};
    after["lastUpdateTime"] = jxqMillisOf(params.lastUpdateTime);
    after["pullType"] = kPullNewer;
    ResultBlock<JxqSharePage> deliver;
    // The wrapper is made only for a real callback. Wrapping an empty one would give a deliver
    // that looks set and throws when it is called.
    if (networkDataCallback) {
        deliver = [callback = std::move(networkDataCallback)](const JxqSharePage& page) {
            callback(page.posts, page.circleUsers);
        };
    }
    return request::send<JxqSharePage>(jxqCommand(kPostsCmd, json::object(), std::move(after)), start, jxqSharePageOf,
                                       std::move(deliver), std::move(failure));
}

std::shared_ptr<HttpOperation> JXQModuleData::requestShareOlderList(const PullShareParams& params, StartBlock start,
                                                                    ListBlock<JXQItemInfo> networkDataCallback,
                                                                    FailureBlock failure) {
    // Unlike the newer direction, the caller's dt is really sent here, as the point from which
    // older posts are asked for. Either date goes out as 0 when it is unset.
    json before = {{"dt", jxqMillisOf(params.dt)},
                   {"lastUpdateTime", jxqMillisOf(params.lastUpdateTime)},
                   {"pullType", kPullOlder}};
    ResultBlock<JxqSharePage> deliver;
    if (networkDataCallback) {
        // The reply is read by the same parser as a newer page, but the number of circle users is
        // dropped because this callback takes posts only.
        deliver = [callback = std::move(networkDataCallback)](const JxqSharePage& page) { callback(page.posts); };
    }
    return request::send<JxqSharePage>(jxqCommand(kPostsCmd, std::move(before), params.toDictionary()), start,
                                       jxqSharePageOf, std::move(deliver), std::move(failure));
}

void JXQModuleData::requestJXQDetailsById(int64_t jxqId, StartBlock start, ModelBlock<JXQDetailsModel> success,
                                          FailureBlock failure) {
    request::send(jxqCommand(kDetailCmd, json::object(), {{"id", jxqId}}), start, request::envelope<JXQDetailsModel>(),
                  std::move(success), std::move(failure));
}

std::vector<std::shared_ptr<JXQItemInfo>> JXQModuleData::getLocalDataByDate(const std::optional<platform::Date>&,
                                                                            int64_t, bool, int64_t) {
    return {};
}

std::vector<std::shared_ptr<JXQItemInfo>> JXQModuleData::generateJxqByCircleId(int64_t circleId, int64_t) {
    return getLocalDataByDate(std::nullopt, 10, false, circleId);
}

// ---- Post actions ----

void JXQModuleData::requestAddShare(const AddShareParams& params, StartBlock start, ResultBlock<std::string> success,
                                    FailureBlock failure) {
    // The sign-in check is made here, on the calling thread, because the command that would
    // otherwise carry it is not used for publishing.
    if (!jxqAdmitted(start, failure)) return;
    // A copy is needed because the block outlives the caller's parameters. It sits behind a shared
    // pointer because the block's captures are const, while the content is rewritten inside it.
    auto sent = std::make_shared<AddShareParams>(params);
    // The uploads below block until each is finished, so they must stay off the main thread.
    platform::dispatch::global().async([sent, success = std::move(success), failure = std::move(failure)] {
        json body = json::object();
        // The user info goes in first; a post field written later under the same key replaces it.
        NetworkHelper::insertUserInfoToDictionary(body, kPublishCmd);
        // The face conversion must come before the content is put in the body. Empty text skips
        // it, yet "content" is still sent as an empty string.
        if (!sent->content.empty()) sent->content = BaseHelperFaces::changeFaceTextWithHanz(sent->content);
        json pictures = json::array();
        for (const auto& image : sent->images) {
            // Pictures go up one at a time, which keeps their order in the post the same as in
            // params. A null image is treated like a failed upload.
            auto uploaded = image ? NetworkHelper::requestForUploadImageSync(*image, kUploadType) : nullptr;
            // One failed picture gives up the whole post: if the second of three fails, the third
            // is not tried, no publish request is sent and failure is called once. Leaving the
            // block here is what prevents a post with pictures missing.
            if (!uploaded) return jxqFailOnMain(failure, kUploadFailedText, response::kTransport);
            pictures.push_back(uploaded->toDictionary());
        }
        // A post without pictures has no "images" key at all, rather than an empty list.
        if (!pictures.empty()) body["images"] = pictures;
        body["content"] = sent->content;
        body["circleId"] = sent->circleId;
        // The same topic circle id is sent under a different key depending on the edition, and the
        // title goes out only in the first branch. A change to one key must not be copied to the
        // other.
        if (edition::is(edition::kLunvar)) {
            body["topicCircleId"] = sent->topicCircleId;
            body["title"] = sent->title.value_or("");
        } else {
            body["topicCircleIds"] = sent->topicCircleId;
        }
        // Sent only when set, so an unset value stays distinct from an empty one. classIds below
        // follows the same rule.
        if (sent->syncType) body["syncType"] = *sent->syncType;
        // In this edition both keys are present on each publish: the flag as 1 or 0, and the class
        // id as an empty string when unset.
        if (edition::is(edition::kKesmar)) {
            body["isPhotoWish"] = sent->isPhotoWish ? 1 : 0;
            body["classId"] = sent->classId.value_or("");
        }
        if (sent->classIds) body["classIds"] = *sent->classIds;
        ResultBlock<std::string> requeued;
        if (success) {
            // Success is queued on the main thread, so the caller may touch the screen in it
            // wherever the reply was handled. It stays empty when the caller gave none.
            requeued = [success](const std::string& id) {
                platform::dispatch::main().async([success, id] { success(id); });
            };
        }
        request::sendParams<std::string>(
            DataConfig::GET_JXQ_MODULE(), body,
            [](const json& reply) -> std::optional<std::string> {
                // The new post's id is the result, so a reply without one is a failure even if it
                // reads otherwise. Missing, null and "" are all refused.
                auto id = reply.find("id");
                if (id == reply.end() || id->is_null()) return std::nullopt;
                // dump() would put quotes around a string, so text is taken as it is and only
                // other values are dumped: both 42 and "42" give 42.
                std::string text = id->is_string() ? id->get<std::string>() : id->dump();
                if (text.empty()) return std::nullopt;
                return text;
            },
            std::move(requeued), failure);
    });
}

// Only the envelope is read; no stored row is changed here, unlike the like and favourite actions
// below.
void JXQModuleData::requestRemoveShare(const BaseShareParams& params, StartBlock start, ModelBlock<RootModel> success,
                                       FailureBlock failure) {
    request::send(jxqCommand(kDeleteCmd, params.toDictionary(), json::object(), shouldRequest()), start,
                  request::envelope<RootModel>(), std::move(success), std::move(failure));
}

void JXQModuleData::requestPraiseShare(const BaseShareParams& params, StartBlock start, ModelBlock<RootModel> success,
                                       FailureBlock failure) {
    // The stored row is marked as liked only after the server's reply has been read, and before
    // success runs. The id is copied because params may be gone by then.
    request::send(jxqCommand(kLikeCmd, params.toDictionary(), json::object(), shouldRequest()), start,
                  jxqEnvelopeThen([id = params.shareId] { JXQTable::sharedJXQTable()->setLike(id); }),
                  std::move(success), std::move(failure));
}

void JXQModuleData::requestCancelPraiseShare(const BaseShareParams& params, StartBlock start,
                                             ModelBlock<RootModel> success, FailureBlock failure) {
    request::send(jxqCommand(kUnlikeCmd, params.toDictionary(), json::object(), shouldRequest()), start,
                  jxqEnvelopeThen([id = params.shareId] { JXQTable::sharedJXQTable()->cancelLike(id); }),
                  std::move(success), std::move(failure));
}

void JXQModuleData::requestFavoriteShare(const FavoriteShareParams& params, StartBlock start,
                                         ModelBlock<RootModel> success, FailureBlock failure) {
    json before = params.toDictionary();
    // The flag is sent as the number 1 or 0, replacing whatever form the dictionary gave it.
    before["isFavorite"] = params.isFavorite ? 1 : 0;
    // One command serves both directions, whereas liking and unliking have a command each. The
    // flag is therefore captured with the id, so that the stored row follows the direction that
    // was asked for.
    request::send(jxqCommand(kFavoriteCmd, std::move(before), json::object(), shouldRequest()), start,
                  jxqEnvelopeThen([id = params.shareId, flag = params.isFavorite] {
                      JXQTable::sharedJXQTable()->setFavorite(flag, id);
                  }),
                  std::move(success), std::move(failure));
}

// ---- Comments ----

std::shared_ptr<HttpOperation> JXQModuleData::requestShareCommentNewerList(const PullShareCommentParams& params,
                                                                           StartBlock start,
                                                                           CommentsNewerBlock networkDataCallback,
                                                                           FailureBlock failure) {
    ListBlock<JXQCommentRow> deliver;
    if (networkDataCallback) {
        deliver = [callback = std::move(networkDataCallback)](const std::vector<std::shared_ptr<JXQCommentRow>>& rows) {
            // The second argument is a fixed 0 and carries nothing from the reply.
            callback(rows, 0);
        };
    }
    return request::send(jxqCommand(kCommentsCmd, jxqCommentPageBody(params, true)), start,
                         jxqCommentPageOf(params.jxqId), std::move(deliver), std::move(failure));
}

std::shared_ptr<HttpOperation> JXQModuleData::requestShareCommentOlderList(const PullShareCommentParams& params,
                                                                           StartBlock start,
                                                                           ListBlock<JXQCommentRow> networkDataCallback,
                                                                           FailureBlock failure) {
    // Shares command and parser with the newer list; only the false passed to jxqCommentPageBody
    // makes it an older page. The callback already has the right shape, so it needs no wrapper.
    return request::send(jxqCommand(kCommentsCmd, jxqCommentPageBody(params, false)), start,
                         jxqCommentPageOf(params.jxqId), std::move(networkDataCallback), std::move(failure));
}

void JXQModuleData::requestCommentShare(const CommentShareParams& params, StartBlock start,
                                        ResultBlock<SentComment> success, FailureBlock failure) {
    // Copied for the parser, which needs both to build the comment after this call has returned.
    const std::string jxqId = params.shareId;
    const std::string content = params.content;
    request::send<SentComment>(
        jxqCommand(kCommentCmd, params.toDictionary(), json::object(), shouldRequest()), start,
        request::fenced(RoleFence::current(),
                        [jxqId, content](const json& reply) -> std::optional<SentComment> {
                            const std::string id = jxqReplyIdText(reply);
                            if (id.empty()) return std::nullopt;
                            // The reply supplies only the new id and the count; the rest of the
                            // row is put together on the device so that the comment can be shown
                            // without loading the list again. The row is handed to success and is
                            // not stored here.
                            auto row = std::make_shared<JXQCommentRow>();
                            row->jxqId = jxqId;
                            row->commentId = JsonValue::longLongValue(json(id));
                            // The author is the role that is current when the reply is read.
                            // Without one, the four author fields keep their defaults and the
                            // comment is still delivered.
                            if (auto role = QuvGlobal::sharedQuvGlobal()->currentRole()) {
                                row->userId = role->roleId;
                                row->userType = role->roleType;
                                row->userName = role->roleName;
                                row->userThumb = role->avatarThumb;
                            }
                            // This is the device's clock, so the time may differ from the one the
                            // server gives for the same comment in a later list.
                            row->dt = platform::Date::now();
                            row->content = content;
                            row->responder = std::string();
                            return SentComment{.comment = row,
                                               .count = NSDictionaryCategory::getLongLongValueWithKey(reply, "count")};
                        }),
        std::move(success), std::move(failure));
}

void JXQModuleData::requestReplyComment(const ReplyShareCommentParams& params, StartBlock start,
                                        ResultBlock<std::string> success, FailureBlock failure) {
    request::send<std::string>(
        jxqCommand(kReplyCommentCmd, params.toDictionary(), json::object(), shouldRequest()), start,
        [](const json& reply) -> std::optional<std::string> {
            // Success receives just the id of the new reply. No row is built as is done for a
            // comment, so the caller has to supply the text and author to show.
            std::string id = jxqReplyIdText(reply);
            if (id.empty()) return std::nullopt;
            return id;
        },
        std::move(success), std::move(failure));
}

void JXQModuleData::requestRemoveComment(const RemoveShareParams& params, StartBlock start,
                                         ModelBlock<RootModel> success, FailureBlock failure) {
    // The table is asked by text while params holds a number, so 42 is looked up as "42".
    const std::string commentId = std::to_string(params.commentId);
    request::send(jxqCommand(kRemoveCommentCmd, params.toDictionary(), json::object(), shouldRequest()), start,
                  request::fenced(RoleFence::current(),
                                  [commentId](const json& reply) -> std::optional<std::shared_ptr<RootModel>> {
                                      JXQCommentTable::sharedJXQCommentTable()->deleteCommentByCommentId(commentId);
                                      auto envelope = modelFromDictionary<RootModel>(reply);
                                      if (!envelope) return std::nullopt;
                                      return envelope;
                                  }),
                  std::move(success), std::move(failure));
}

void JXQModuleData::requestCommentDetails(const JXQCommentDetailsParams& params, StartBlock start,
                                          ModelBlock<JXQCommentModel> success, FailureBlock failure) {
    request::send(jxqCommand(kCommentDetailsCmd, json::object(), params.toDictionary()), start,
                  request::envelope<JXQCommentModel>(), std::move(success), std::move(failure));
}

void JXQModuleData::requestPraiseList(const JXQPullPariseParams& params, StartBlock start,
                                      ListBlock<JXQPraiseModel> success, FailureBlock failure) {
    json before = params.toDictionary();
    // The date is written over the dictionary's entry in milliseconds, 0 when unset.
    before["dt"] = jxqMillisOf(params.dt);
    request::send(jxqCommand(kLikersCmd, std::move(before)), start, request::listOf<JXQPraiseModel>(),
                  std::move(success), std::move(failure));
}

std::vector<std::shared_ptr<JXQCommentRow>> JXQModuleData::generateJxqCommentArrayById(const std::string& jxqId) {
    // Reads stored comments only and sends nothing; at most kStoredCommentLimit of them are asked
    // for.
    return JXQCommentTable::sharedJXQCommentTable()->getCommentByJxqId(jxqId, std::nullopt, false, kStoredCommentLimit);
}

// ---- Circles ----

std::vector<std::shared_ptr<CircleRow>> JXQModuleData::localCircleListByType(uint64_t type) {
    return CircleTable::sharedCircleTable()->listByType(type);
}

void JXQModuleData::requestCircleList(const PullCircleParams& params, StartBlock start, ListBlock<CircleModel> success,
                                      FailureBlock failure) {
    json before = params.toDictionary();
    before["dt"] = jxqMillisOf(params.dt);
    const uint64_t type = params.type;
    // A pullType of 1 means the list is loaded from its start. Both values are worked out now
    // because the parser runs after params may be gone.
    const bool firstPage = params.pullType == 1;
    request::send<std::vector<std::shared_ptr<CircleModel>>>(
        jxqCommand(kCircleListCmd, std::move(before), json::object(), shouldRequest()), start,
        request::fenced(
            RoleFence::current(),
            [type, firstPage](const json& reply) -> std::optional<std::vector<std::shared_ptr<CircleModel>>> {
                auto circles = jxqReadableUnder<CircleModel>(reply, "items");
                std::vector<std::shared_ptr<CircleRow>> rows;
                for (const auto& circle : circles) {
                    // The row is made by way of the circle's dictionary. A circle that does not
                    // read as a row is not stored, but it is still in the list given to success.
                    auto row = modelFromDictionary<CircleRow>(circle->toDictionary());
                    if (!row) continue;
                    // The type comes from the request and not from the reply. It must be set
                    // before the insert, since rows are later deleted and listed by it.
                    row->type = type;
                    rows.push_back(std::move(row));
                }
                auto table = CircleTable::sharedCircleTable();
                // The first page replaces what is stored for this type, while later pages are
                // added to it. Without the firstPage test, loading page two would remove page one.
                // An empty first page deletes nothing, so the old rows stay available.
                if (firstPage && !rows.empty()) table->deleteRowsWithType(type);
                table->insertRows(rows);
                return circles;
            }),
        std::move(success), std::move(failure));
}

void JXQModuleData::requestCircleListWithType(uint64_t type, ListBlock<CircleModel> success, FailureBlock failure) {
    json before = {{"dt", 0}};
    // Types 0 and 1 are left out of the body: type 1 sends only dt, while type 2 sends dt and type
    // 2. Nothing is stored by this variant.
    if (type >= 2) before["type"] = type;
    request::send<std::vector<std::shared_ptr<CircleModel>>>(
        jxqCommand(kCircleListCmd, std::move(before)), nullptr,
        [](const json& reply) { return std::optional(jxqReadableUnder<CircleModel>(reply, "items")); },
        std::move(success), std::move(failure));
}

std::vector<std::shared_ptr<QojCircle>> JXQModuleData::mappingToQojCircleList(
    const std::vector<std::shared_ptr<CircleCoverModel>>& covers) {
    std::vector<std::shared_ptr<QojCircle>> circles;
    for (const auto& cover : covers) {
        // Null covers are skipped, so positions in the result need not match those in covers.
        if (!cover) continue;
        auto circle = QojCircle::initWithCircleCoverModel(*cover);
        // Circles of the own kind get the bundled class picture, replacing any image set from the
        // cover.
        if (circle->circleType == circleType::kOwn) {
            circle->circleImage = BaseHelperTheme::imageFromBundle(std::string("Circles"), "circle_class");
        }
        circles.push_back(std::move(circle));
    }
    return circles;
}

void JXQModuleData::requestCircleCovers(StartBlock start, ListBlock<QojCircle> localDataCallback,
                                        ListBlock<QojCircle> success, FailureBlock failure) {
    if (!shouldRequest()) return;
    if (start) start();
    // Reads the table anew on each call. It is used once before the request and once after the
    // inserts, and the second call has to see the new rows.
    auto stored = [] {
        return mappingToQojCircleList(
            CircleCoverTable::sharedCircleCoverTable()->getListFromDate(std::nullopt, circleType::kOwn, kCoverLimit));
    };
    // Runs before the request is sent, so the screen can show stored covers while it waits.
    if (localDataCallback) localDataCallback(stored());
    request::send<std::vector<std::shared_ptr<QojCircle>>>(
        jxqCommand(kCoversCmd), nullptr,
        request::fenced(RoleFence::current(),
                        [stored](const json& reply) -> std::optional<std::vector<std::shared_ptr<QojCircle>>> {
                            auto table = CircleCoverTable::sharedCircleCoverTable();
                            for (const auto& cover : jxqReadableUnder<CircleCoverModel>(reply, "items")) {
                                // Must be set before the insert: stored() asks for this type only,
                                // and a cover saved under another would not come back from it.
                                cover->circleType = circleType::kOwn;
                                table->insert(*cover);
                            }
                            // Success gets what the table now holds, up to kCoverLimit, and not
                            // the reply's own list. Covers stored earlier can therefore be among
                            // them.
                            return stored();
                        }),
        std::move(success), std::move(failure));
}

void JXQModuleData::requestMyCircleListWithSuccess(ListBlock<CircleModel> success, FailureBlock failure) {
    request::send<std::vector<std::shared_ptr<CircleModel>>>(
        jxqCommand(kMyCirclesCmd), nullptr,
        [](const json& reply) {
            auto circles = jxqReadableUnder<CircleModel>(reply, "items");
            // These are the user's own circles, so each is marked as followed whatever the reply
            // says. The models are shared pointers, so the change shows in the returned list.
            for (const auto& circle : circles) circle->following = 1;
            return std::optional(circles);
        },
        std::move(success), std::move(failure));
}

void JXQModuleData::requestFollowCircleWithCircleId(int64_t circleId, bool isFollow, ResultBlock<bool> success,
                                                    FailureBlock failure) {
    request::send<bool>(
        jxqCommand(kFollowCmd, {{"circleId", circleId}, {"isFavorite", isFollow ? 1 : 0}}), nullptr,
        [](const json&) { return std::optional(true); }, std::move(success), std::move(failure));
}

void JXQModuleData::requestRecommendCircleTopicListWithSuccess(ListBlock<JXQItemModel> success, FailureBlock failure) {
    request::send<std::vector<std::shared_ptr<JXQItemModel>>>(
        jxqCommand(kRecommendedTopicsCmd), nullptr,
        [](const json& reply) -> std::optional<std::vector<std::shared_ptr<JXQItemModel>>> {
            auto model = modelFromDictionary<JXQModel>(reply);
            if (!model) return std::nullopt;
            // Hands over the list models themselves, not the display form; postsOfReply is not
            // applied to them.
            return model->items;
        },
        std::move(success), std::move(failure));
}

void JXQModuleData::requestCircleListWithUrl(const std::string& url, ListBlock<QojCircle> success,
                                             FailureBlock failure) {
    if (url.empty()) return;
    request::send<std::vector<std::shared_ptr<QojCircle>>>(
        jxqCommand(kPartnerCirclesCmd), nullptr,
        [](const json& reply) {
            // The circles are under "myCircleList" here, not under "items" as in the other circle
            // replies. Each one is then marked as a partner circle, whatever type it was read
            // with.
            auto circles = jxqReadableUnder<QojCircle>(reply, "myCircleList");
            for (const auto& circle : circles) circle->circleType = circleType::kPartner;
            return std::optional(circles);
        },
        std::move(success), std::move(failure));
}

void JXQModuleData::requestProfessorTopic(const JXQPullProTopicParams& params, StartBlock start,
                                          ListBlock<JXQProTopicModel> success, FailureBlock failure) {
    json before = params.toDictionary();
    // The date replaces the dictionary's entry as milliseconds, so a first load without a date
    // asks from 0.
    before["dt"] = jxqMillisOf(params.dt);
    request::send(jxqCommand(kExpertTopicsCmd, std::move(before)), start, request::listOf<JXQProTopicModel>(),
                  std::move(success), std::move(failure));
}

}  // namespace quv
