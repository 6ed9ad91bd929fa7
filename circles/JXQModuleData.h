#pragma once
// The circle data class: class operations without state, every command to
// the edition's circle module path (DataConfig::GET_JXQ_MODULE). Post pages
// (10041 newer and older) and one post's detail (100415); publishing
// (10042, after uploading each picture as a circle upload), deleting (10046),
// liking (10045), unliking (10048) and favouriting (100411) a post; circles
// of a kind (100410), covers of the user's own circles (100412), followed
// circles (100414), following (100413), recommended (100422) and expert
// (100416) topics, and the partner circle list. The comments of a post:
// pages (10049 newer and older), writing (10043), replying (10044),
// deleting (10047), one comment (100418) and the likers (100417).
//
// A start block runs at once on the caller's thread; success and failure
// blocks run on the main thread. The data class posts no notification: the
// screens announce what succeeded. Table writes run inside the role fence of
// the request, so a reply that lands after a change of role writes nothing.
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "data/BaseModuleData.h"
#include "platform/foundation/Date.h"

namespace quv {

class AddShareParams;
class BaseShareParams;
class CircleCoverModel;
class CircleModel;
class CircleRow;
class FavoriteShareParams;
class JXQDetailsModel;
class JXQItemInfo;
class JXQCommentDetailsParams;
class JXQCommentModel;
class JXQCommentRow;
class JXQItemModel;
class JXQPraiseModel;
class JXQPullPariseParams;
class CommentShareParams;
class PullShareCommentParams;
class RemoveShareParams;
class ReplyShareCommentParams;
class JXQProTopicModel;
class JXQPullProTopicParams;
class PullCircleParams;
class PullShareParams;
class QojCircle;
class RootModel;

class JXQModuleData : public BaseModuleData {
public:
    enum Command : int64_t {
        kPostsCmd = 10041,
        kPublishCmd = 10042,
        kCommentCmd = 10043,
        kReplyCommentCmd = 10044,
        kLikeCmd = 10045,
        kDeleteCmd = 10046,
        kRemoveCommentCmd = 10047,
        kUnlikeCmd = 10048,
        kCommentsCmd = 10049,
        kCircleListCmd = 100410,
        kFavoriteCmd = 100411,
        kCoversCmd = 100412,
        kFollowCmd = 100413,
        kMyCirclesCmd = 100414,
        kDetailCmd = 100415,
        kExpertTopicsCmd = 100416,
        kLikersCmd = 100417,
        kCommentDetailsCmd = 100418,
        kRecommendedTopicsCmd = 100422,
        // The partner circle list goes out with command number 0.
        kPartnerCirclesCmd = 0,
    };
    // Pull types of the post pages.
    static constexpr uint64_t kPullNewer = 1;
    static constexpr uint64_t kPullOlder = 2;
    // Upload type of circle pictures ("jxq").
    static constexpr uint64_t kUploadType = 6;
    static constexpr const char* kUploadFailedText = "上传图片失败";
    // Covers handed on: those of type 1, newest first, at most three.
    static constexpr int64_t kCoverLimit = 3;

    // The stored comments of a post handed on: at most 100.
    static constexpr int64_t kStoredCommentLimit = 100;

    // The newest page: the posts and the circle's user count.
    using NewerBlock = std::function<void(const std::vector<std::shared_ptr<JXQItemInfo>>& posts, int64_t circleUsers)>;

    // ---- Posts --------------------------------------------------------------------------
    // 10041 with pull type 1: the common parameters, then the mapped fields
    // (which replace common keys, "classId" above all), "dt" 0, the
    // last-change anchor in milliseconds (0 without one), "pullType" 1.
    static std::shared_ptr<HttpOperation> requestShareNewerList(const PullShareParams& params, StartBlock start,
                                                                NewerBlock networkDataCallback, FailureBlock failure);
    // 10041 with pull type 2: "dt", "lastUpdateTime" (milliseconds, 0 without
    // one) and "pullType" 2 first, then the common parameters, then the
    // mapped fields.
    static std::shared_ptr<HttpOperation> requestShareOlderList(const PullShareParams& params, StartBlock start,
                                                                ListBlock<JXQItemInfo> networkDataCallback,
                                                                FailureBlock failure);
    // 100415: one post by id; a deleted post arrives with status 2.
    static void requestJXQDetailsById(int64_t jxqId, StartBlock start, ModelBlock<JXQDetailsModel> success,
                                      FailureBlock failure);
    // Posts are not read from the device: both give an empty list.
    static std::vector<std::shared_ptr<JXQItemInfo>> getLocalDataByDate(const std::optional<platform::Date>& date,
                                                                        int64_t size, bool isNewer, int64_t circleId);
    static std::vector<std::shared_ptr<JXQItemInfo>> generateJxqByCircleId(int64_t circleId, int64_t type);

    // ---- Post actions (each asks the login gate first) ------------------------------------
    // Uploads the pictures one after the other, then sends 10042; success
    // gets the new post's id. A failed upload ends with "上传图片失败" and 0.
    static void requestAddShare(const AddShareParams& params, StartBlock start, ResultBlock<std::string> success,
                                FailureBlock failure);
    static void requestRemoveShare(const BaseShareParams& params, StartBlock start, ModelBlock<RootModel> success,
                                   FailureBlock failure);
    // Like and unlike also update the post's stored row, if there is one.
    static void requestPraiseShare(const BaseShareParams& params, StartBlock start, ModelBlock<RootModel> success,
                                   FailureBlock failure);
    static void requestCancelPraiseShare(const BaseShareParams& params, StartBlock start, ModelBlock<RootModel> success,
                                         FailureBlock failure);
    static void requestFavoriteShare(const FavoriteShareParams& params, StartBlock start, ModelBlock<RootModel> success,
                                     FailureBlock failure);

    // ---- Comments ----------------------------------------------------------------------------
    // A comment page: the mapped fields, "dt" (0 for the newest; the
    // parameters' dt in milliseconds, 0 without one, for older ones) and
    // "pullType" 1 or 2, then the common parameters, which win. The rows by
    // the list rule; the newest page's second value is always 0. A reply
    // without a list under "items" fails with "数据加载失败" and 5.
    using CommentsNewerBlock =
        std::function<void(const std::vector<std::shared_ptr<JXQCommentRow>>& comments, int64_t)>;
    static std::shared_ptr<HttpOperation> requestShareCommentNewerList(const PullShareCommentParams& params,
                                                                       StartBlock start,
                                                                       CommentsNewerBlock networkDataCallback,
                                                                       FailureBlock failure);
    static std::shared_ptr<HttpOperation> requestShareCommentOlderList(const PullShareCommentParams& params,
                                                                       StartBlock start,
                                                                       ListBlock<JXQCommentRow> networkDataCallback,
                                                                       FailureBlock failure);
    // A written comment: the row made here for the current role (the reply's
    // id, the typed text unchanged, now) and the post's comment count the
    // reply gives.
    struct SentComment {
        std::shared_ptr<JXQCommentRow> comment;
        int64_t count = 0;
    };
    // 10043 behind the gate: the mapped fields, then the common parameters.
    // A reply without an "id" fails with "数据加载失败" and 5.
    static void requestCommentShare(const CommentShareParams& params, StartBlock start,
                                    ResultBlock<SentComment> success, FailureBlock failure);
    // 10044 behind the gate; success gets the new comment's id.
    static void requestReplyComment(const ReplyShareCommentParams& params, StartBlock start,
                                    ResultBlock<std::string> success, FailureBlock failure);
    // 10047 behind the gate: a successful reply deletes the comment's stored
    // rows first (even when its envelope then does not read).
    static void requestRemoveComment(const RemoveShareParams& params, StartBlock start, ModelBlock<RootModel> success,
                                     FailureBlock failure);
    // 100418: the common parameters, then the mapped fields, which win; the
    // reply read as one comment.
    static void requestCommentDetails(const JXQCommentDetailsParams& params, StartBlock start,
                                      ModelBlock<JXQCommentModel> success, FailureBlock failure);
    // 100417: the users who liked a post (unreadable ones left out).
    static void requestPraiseList(const JXQPullPariseParams& params, StartBlock start,
                                  ListBlock<JXQPraiseModel> success, FailureBlock failure);
    // The stored comments of the post, newest first, at most 100.
    static std::vector<std::shared_ptr<JXQCommentRow>> generateJxqCommentArrayById(const std::string& jxqId);

    // ---- Circles ---------------------------------------------------------------------------
    // The stored circles of the list kind.
    static std::vector<std::shared_ptr<CircleRow>> localCircleListByType(uint64_t type);
    // 100410 behind the gate; a first page (pull type 1) with circles
    // replaces the stored circles of its kind.
    static void requestCircleList(const PullCircleParams& params, StartBlock start, ListBlock<CircleModel> success,
                                  FailureBlock failure);
    // 100410 without gate or storing; "type" is sent only from 2 on.
    static void requestCircleListWithType(uint64_t type, ListBlock<CircleModel> success, FailureBlock failure);
    // 100412 behind the gate (silent when refused): the stored covers first
    // to localDataCallback, then the reply's covers are stored and the
    // stored ones handed to success.
    static void requestCircleCovers(StartBlock start, ListBlock<QojCircle> localDataCallback,
                                    ListBlock<QojCircle> success, FailureBlock failure);
    static std::vector<std::shared_ptr<QojCircle>> mappingToQojCircleList(
        const std::vector<std::shared_ptr<CircleCoverModel>>& covers);
    // 100414: the followed circles, each with following 1.
    static void requestMyCircleListWithSuccess(ListBlock<CircleModel> success, FailureBlock failure);
    // 100413: "circleId" and "isFavorite" 1 or 0; success receives true.
    static void requestFollowCircleWithCircleId(int64_t circleId, bool isFollow, ResultBlock<bool> success,
                                                FailureBlock failure);
    // 100422: the reply's posts as they came (not filtered by the list rule).
    static void requestRecommendCircleTopicListWithSuccess(ListBlock<JXQItemModel> success, FailureBlock failure);
    // The partner circles ("myCircleList", type 5) by command 0 on the circle
    // module path; nothing at all for an empty address.
    static void requestCircleListWithUrl(const std::string& url, ListBlock<QojCircle> success, FailureBlock failure);
    // 100416: expert topics.
    static void requestProfessorTopic(const JXQPullProTopicParams& params, StartBlock start,
                                      ListBlock<JXQProTopicModel> success, FailureBlock failure);
};

}  // namespace quv
