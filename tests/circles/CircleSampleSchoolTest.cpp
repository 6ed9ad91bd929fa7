// The sample school's circles, served in-process as scripts/run serves them:
// the sample teacher signs in and reads the school and class feeds page by
// page (the deleted post never shows), the pictures they name are served, a
// like and a published post are seen by the next page, the teacher deletes
// an own post but not a colleague's, comments page, are written and
// deleted, and the circles, covers and topics are answered.
#include <httplib.h>

#include <set>

#include "circles/ExpertTopicModels.h"
#include "circles/JXQCommentModels.h"
#include "session/UserModuleData.h"
#include "session/UserModuleModels.h"
#include "tests/circles/CirclesFixture.h"
#include "tests/support/Outcome.h"
#include "tests/support/SampleSchool.h"
#include "tests/support/Waiting.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;

namespace {

using Jxq = JXQModuleData;

// No dt or lastUpdateTime is set here, so a request made with these parameters starts at the
// newest post; the older page is asked for by adding both to the same parameters.
PullShareParams feedParams(int64_t circleId) {
    PullShareParams params;
    params.circleId = circleId;
    params.size = 10;
    return params;
}

// Keeps the order of the feed and any duplicates, so one comparison with a list of ids checks
// membership, order and length together.
std::vector<std::string> postIdsOf(const std::vector<std::shared_ptr<JXQItemInfo>>& posts) {
    std::vector<std::string> ids;
    for (const auto& post : posts) ids.push_back(post->jxqId);
    return ids;
}

}  // namespace

class CircleSampleSchool : public SessionTest {
protected:
    // A failed ASSERT here makes GoogleTest skip the test body, so no test runs against a school
    // that isn't served or without the teacher signed in. TearDown still runs.
    void SetUp() override {
        SessionTest::SetUp();
        ASSERT_TRUE(serveSampleSchool());
        ASSERT_TRUE(signInSampleAccount(1));
    }
    // Waits before the base class takes its parts down, so that work still under way doesn't call
    // back into a fixture that is going away.
    void TearDown() override {
        WAIT_FOR(nothingUnderWay());
        SessionTest::TearDown();
    }

    // Starts the request and blocks until it is answered. A timeout or failure is recorded with
    // EXPECT, so the test carries on with whatever value is held; a returned list alone is no
    // proof of success.
    std::vector<std::shared_ptr<JXQItemInfo>> newest(int64_t circleId, uint64_t type = 0, int64_t topicCircle = 0) {
        PullShareParams params = feedParams(circleId);
        params.type = type;
        params.topicCircleId = topicCircle;
        // Types 2 and 4, the rankings by likes and by comments, are asked for by page number,
        // counted from 1. The other types leave page at its default.
        if (type == 2 || type == 4) params.page = 1;
        // Shared with the blocks, which may still come after a wait that gave up.
        auto heard = Outcome<std::vector<std::shared_ptr<JXQItemInfo>>>::make();
        // The newer list answers with a second number beside the posts. The lambda drops it,
        // because the outcome takes the posts alone.
        Jxq::requestShareNewerList(
            params, nullptr,
            [success = heard->success()](const std::vector<std::shared_ptr<JXQItemInfo>>& page, int64_t) {
                success(page);
            },
            heard->failure());
        EXPECT_TRUE(waitFor(*heard));
        EXPECT_EQ(heard->failures, 0) << heard->text << " " << heard->code;
        return heard->value;
    }

    // Runs one request to its end: call starts it and hands it the outcome's callbacks. T has to
    // be named by the caller, since it can't be deduced, while Call is. A refusal gives nullopt
    // instead of a test failure, which lets tests expect one; only a wait that gives up is
    // recorded as an error here.
    template <class T, class Call>
    std::optional<T> receive(Call call, std::string* failure = nullptr) {
        auto heard = Outcome<T>::make();
        call(*heard);
        EXPECT_TRUE(waitFor(*heard));
        // The answer may arrive while other work is still running. Waiting for that too lets the
        // next request in a test start from a settled state.
        WAIT_FOR(nothingUnderWay());
        if (heard->failures) {
            // Written only on failure. After a success the caller's string stays as it was, so
            // comparing it with the expected refusal text then fails as well.
            if (failure) *failure = heard->text;
            return std::nullopt;
        }
        return heard->value;
    }

    // Whether the back end serves a picture (PNG, or JPEG as uploads are) at the address.
    bool servesPicture(const std::string& address) {
        const std::string prefix = backend.baseUrl();
        // An address outside the test's own back end is rejected without being fetched, so a
        // picture that points elsewhere counts as not served.
        if (address.rfind(prefix, 0) != 0) return false;
        httplib::Client client("127.0.0.1", backend.port());
        auto result = client.Get(address.substr(prefix.size()));
        // The result is empty when the connection itself failed, so it has to be tested before its
        // status is read.
        if (!result || result->status != 200) return false;
        // rfind from position 0 can match only at the start, which makes it a prefix test: an
        // error text sent with status 200 doesn't pass as a picture. The hex escapes end where
        // they should because neither P nor a backslash is a hex digit.
        return result->body.rfind("\x89PNG", 0) == 0 || result->body.rfind("\xFF\xD8", 0) == 0;
    }
};

TEST_F(CircleSampleSchool, TheFeedsPageThroughPostsOfZeroOneAndSeveralPicturesWithoutTheDeletedOne) {
    auto school = newest(1);
    // The page is cut to ten posts before the deleted one is left out: 10 - 1 = 9 here, and the
    // older page below brings the remaining 3. Asserting the size also guards front() and back().
    ASSERT_EQ(school.size(), 9u) << "ten posts of the page, one of them deleted";
    EXPECT_EQ(school.front()->userName, "王晓岚");
    EXPECT_EQ(school.front()->images.size(), 4u);
    for (const auto& post : school) {
        EXPECT_NE(post->jxqId, "970005") << "the deleted post never shows";
        for (const auto& image : post->images) EXPECT_TRUE(servesPicture(image->thumb)) << image->thumb;
        EXPECT_TRUE(servesPicture(post->userThumb)) << post->userThumb;
    }
    // A set holds each picture count once, so the check asks only that posts with 0, 1 and 7
    // pictures occur, wherever they stand in the page.
    std::set<size_t> pictureCounts;
    for (const auto& post : school) pictureCounts.insert(post->images.size());
    EXPECT_TRUE(pictureCounts.count(0) && pictureCounts.count(1) && pictureCounts.count(7));

    // The last post shown is the cursor: its dt and lastUpdateTime together mark where the older
    // page begins. The exact ids expected below would reveal a post repeated or skipped at the
    // seam.
    PullShareParams older = feedParams(1);
    older.dt = school.back()->dt;
    older.lastUpdateTime = school.back()->lastUpdateTime;
    auto rest =
        receive<std::vector<std::shared_ptr<JXQItemInfo>>>([&](Outcome<std::vector<std::shared_ptr<JXQItemInfo>>>& h) {
            Jxq::requestShareOlderList(older, nullptr, h.success(), h.failure());
        });
    ASSERT_TRUE(rest);
    EXPECT_EQ(postIdsOf(*rest), (std::vector<std::string>{"970011", "970012", "970013"}));

    auto klass = newest(2);
    EXPECT_EQ(postIdsOf(klass), (std::vector<std::string>{"971001", "971002", "971003", "971004"}))
        << "the teacher's class feed is the class of the role";
}

TEST_F(CircleSampleSchool, AnInterestCirclesSquareListsItsOwnTopicsNewestOrHottestByLikesOrComments) {
    struct Case {
        const char* name;
        uint64_t type;
        int64_t topicCircle;
        std::vector<std::string> ids;
    };
    // The first three cases hold the same three topics, each with a different one in front, so a
    // type that was ignored or mixed up can't pass.
    const Case cases[] = {
        {.name = "newest", .type = 1, .topicCircle = 801, .ids = {"975001", "975002", "975003"}},
        {.name = "by likes", .type = 2, .topicCircle = 801, .ids = {"975003", "975001", "975002"}},
        {.name = "by comments", .type = 4, .topicCircle = 801, .ids = {"975002", "975003", "975001"}},
        {.name = "another circle", .type = 1, .topicCircle = 802, .ids = {"975004"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Two ids are at work: 4 selects the feed of interest topics, and topicCircleId narrows it
        // to one circle.
        EXPECT_EQ(postIdsOf(newest(4, c.type, c.topicCircle)), c.ids);
    }
    // topicCircle stays 0, which filters nothing: 3 topics of circle 801 and 1 of circle 802 make
    // 4.
    EXPECT_EQ(newest(4, 1).size(), 4u) << "without a circle: every interest topic";
}

TEST_F(CircleSampleSchool, LikesPublishingAndDeletingAreSeenByTheNextPage) {
    BaseShareParams like;
    like.shareId = "970002";
    like.circleId = 1;
    ASSERT_TRUE(receive<std::shared_ptr<RootModel>>([&](Outcome<std::shared_ptr<RootModel>>& h) {
        Jxq::requestPraiseShare(like, nullptr, h.success(), h.failure());
    }));
    auto school = newest(1);
    ASSERT_GE(school.size(), 2u);
    // Index 1 is where the liked post 970002 stands in the sample. A sample post added ahead of it
    // would shift this index and the ones in the comments test.
    EXPECT_TRUE(school[1]->isLike);
    EXPECT_EQ(school[1]->likeCount, 1) << "the teacher had liked it already; a like is once per person";

    AddShareParams post;
    post.content = "新学期新气象[微笑]";
    post.circleId = 2;
    post.images = {solidImage({60, 40}, platform::ui::Color::withRGB255(200, 80, 80))};
    // The answer is the new post's id, which is used below to find the post in the feed and then
    // to delete it.
    auto id = receive<std::string>(
        [&](Outcome<std::string>& h) { Jxq::requestAddShare(post, nullptr, h.success(), h.failure()); });
    ASSERT_TRUE(id);
    auto klass = newest(2);
    ASSERT_FALSE(klass.empty());
    EXPECT_EQ(klass.front()->jxqId, *id);
    ASSERT_EQ(klass.front()->images.size(), 1u);
    EXPECT_TRUE(servesPicture(klass.front()->images[0]->thumb));

    BaseShareParams own;
    own.shareId = *id;
    own.circleId = 2;
    ASSERT_TRUE(receive<std::shared_ptr<RootModel>>([&](Outcome<std::shared_ptr<RootModel>>& h) {
        Jxq::requestRemoveShare(own, nullptr, h.success(), h.failure());
    }));
    // The four sample posts of the class remain after the deletion, so there is still a front post
    // to compare.
    EXPECT_NE(newest(2).front()->jxqId, *id);

    BaseShareParams colleagues;
    colleagues.shareId = "970002";
    colleagues.circleId = 1;
    std::string refusal;
    EXPECT_FALSE(receive<std::shared_ptr<RootModel>>(
        [&](Outcome<std::shared_ptr<RootModel>>& h) {
            Jxq::requestRemoveShare(colleagues, nullptr, h.success(), h.failure());
        },
        &refusal));
    // The text says that only one's own posts can be deleted; it reaches the test through the
    // failure callback.
    EXPECT_EQ(refusal, "只能删除自己的动态");
}

TEST_F(CircleSampleSchool, CirclesCoversAndTopicsAreAnswered) {
    auto circles =
        receive<std::vector<std::shared_ptr<CircleModel>>>([](Outcome<std::vector<std::shared_ptr<CircleModel>>>& h) {
            Jxq::requestCircleListWithType(1, h.success(), h.failure());
        });
    ASSERT_TRUE(circles);
    ASSERT_EQ(circles->size(), 2u);
    EXPECT_EQ((*circles)[0]->following, 1) << "the sample teacher follows 亲子阅读";

    // Compared with true on purpose: ASSERT_TRUE on an optional<bool> would only ask whether there
    // is a value, and an answer of false would pass.
    ASSERT_EQ(receive<bool>(
                  [](Outcome<bool>& h) { Jxq::requestFollowCircleWithCircleId(802, true, h.success(), h.failure()); }),
              true);
    auto mine =
        receive<std::vector<std::shared_ptr<CircleModel>>>([](Outcome<std::vector<std::shared_ptr<CircleModel>>>& h) {
            Jxq::requestMyCircleListWithSuccess(h.success(), h.failure());
        });
    ASSERT_TRUE(mine);
    // One circle was followed at the start and 802 was added just above, so 1 + 1 = 2. The follow
    // has to come before this list is requested.
    EXPECT_EQ(mine->size(), 2u);

    auto covers =
        receive<std::vector<std::shared_ptr<QojCircle>>>([](Outcome<std::vector<std::shared_ptr<QojCircle>>>& h) {
            Jxq::requestCircleCovers(nullptr, nullptr, h.success(), h.failure());
        });
    ASSERT_TRUE(covers);
    EXPECT_EQ(covers->size(), 2u);

    auto topics =
        receive<std::vector<std::shared_ptr<JXQItemModel>>>([](Outcome<std::vector<std::shared_ptr<JXQItemModel>>>& h) {
            Jxq::requestRecommendCircleTopicListWithSuccess(h.success(), h.failure());
        });
    ASSERT_TRUE(topics);
    EXPECT_EQ(topics->size(), 3u);
    JXQPullProTopicParams expert;
    expert.pullType = 1;
    expert.size = 10;
    auto experts = receive<std::vector<std::shared_ptr<JXQProTopicModel>>>(
        [&](Outcome<std::vector<std::shared_ptr<JXQProTopicModel>>>& h) {
            Jxq::requestProfessorTopic(expert, nullptr, h.success(), h.failure());
        });
    ASSERT_TRUE(experts);
    ASSERT_EQ(experts->size(), 1u);
    EXPECT_EQ((*experts)[0]->expertName, "李老师");
}

TEST_F(CircleSampleSchool, CommentsPageAndAWrittenOrDeletedCommentChangesThePostsCount) {
    using Rows = std::vector<std::shared_ptr<JXQCommentRow>>;
    // Without a date it asks for the newest three comments, with one for the three older than it.
    // The circle is fixed at 1, so it serves posts of the school feed only.
    auto page = [&](const std::string& jxqId, std::optional<platform::Date> before) {
        PullShareCommentParams params;
        params.size = 3;
        params.jxqId = jxqId;
        params.circleId = 1;
        params.dt = before;
        return receive<Rows>([&](Outcome<Rows>& h) {
            if (before) {
                Jxq::requestShareCommentOlderList(params, nullptr, h.success(), h.failure());
            } else {
                Jxq::requestShareCommentNewerList(
                    params, nullptr, [done = h.success()](const Rows& rows, int64_t) { done(rows); }, h.failure());
            }
        });
    };
    auto first = page("970004", std::nullopt);
    ASSERT_TRUE(first);
    ASSERT_EQ(first->size(), 3u);
    EXPECT_EQ((*first)[0]->content, "辛苦老师们组织！") << "newest first, as written";
    EXPECT_EQ((*first)[0]->userName, "郑芳");
    EXPECT_TRUE(servesPicture(*(*first)[0]->userThumb));
    // The date of the last row is the cursor for the next page. Post 970004 has six comments, read
    // as 3, 3 and then an empty page, which is a success and not a failure.
    auto second = page("970004", first->back()->dt);
    ASSERT_TRUE(second);
    ASSERT_EQ(second->size(), 3u);
    EXPECT_EQ(second->back()->content, "接力赛真的太精彩了");
    // A comment row is a plain label: the sample's comments carry no face codes.
    for (const auto* rows : {&*first, &*second}) {
        for (const auto& row : *rows) {
            const std::string text = row->content.value_or("");
            EXPECT_EQ(text.find('['), std::string::npos) << text;
        }
    }
    EXPECT_TRUE(page("970004", second->back()->dt)->empty());

    CommentShareParams comment;
    comment.shareId = "970002";
    comment.circleId = 1;
    comment.content = "恭喜恭喜[鼓掌]";
    auto sent = receive<Jxq::SentComment>(
        [&](Outcome<Jxq::SentComment>& h) { Jxq::requestCommentShare(comment, nullptr, h.success(), h.failure()); });
    ASSERT_TRUE(sent && sent->comment);
    // The post had one comment before, so the count goes from 1 to 2, and back to 1 after the
    // deletion below.
    EXPECT_EQ(sent->count, 2);
    auto shown = page("970002", std::nullopt);
    ASSERT_TRUE(shown && !shown->empty());
    EXPECT_EQ(shown->front()->commentId, sent->comment->commentId);
    EXPECT_EQ(shown->front()->userName, "王晓岚");
    EXPECT_EQ(newest(1)[1]->commentCount, 2) << "the feed counts the new comment";

    RemoveShareParams removal;
    removal.commentId = sent->comment->commentId;
    removal.circleId = 1;
    ASSERT_TRUE(receive<std::shared_ptr<RootModel>>([&](Outcome<std::shared_ptr<RootModel>>& h) {
        Jxq::requestRemoveComment(removal, nullptr, h.success(), h.failure());
    }));
    EXPECT_EQ(page("970002", std::nullopt)->size(), 1u);
    EXPECT_EQ(newest(1)[1]->commentCount, 1);
    // shown was fetched before the deletion and still holds both rows: the teacher's own in front
    // and someone else's at the back. The back one is therefore a comment the teacher may not
    // delete.
    removal.commentId = shown->back()->commentId;
    std::string refusal;
    EXPECT_FALSE(receive<std::shared_ptr<RootModel>>(
        [&](Outcome<std::shared_ptr<RootModel>>& h) {
            Jxq::requestRemoveComment(removal, nullptr, h.success(), h.failure());
        },
        &refusal));
    EXPECT_EQ(refusal, "只能删除自己的评论");
}
