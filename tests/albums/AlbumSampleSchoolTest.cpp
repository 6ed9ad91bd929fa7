// The sample school's albums, served in-process as scripts/run serves it:
// the sample teacher signs in and sends the album commands; each sample
// reply is understood, the pictures it names are served, a comment, a like,
// an upload and a deletion are seen by the next request, and the campus
// activities come with the unread messages the school delivers.
#include <httplib.h>

#include "albums/AlbumModels.h"
#include "albums/AlbumModuleData.h"
#include "data/PagingParams.h"
#include "data/RootModel.h"
#include "desk/HomeModels.h"
#include "desk/MainIndexModuleData.h"
#include "messages/MsgModuleData.h"
#include "platform/foundation/Calendar.h"
#include "platform/foundation/Clock.h"
#include "platform/ui/Image.h"
#include "session/UserModuleData.h"
#include "session/UserModuleModels.h"
#include "tests/session/SessionFixture.h"
#include "tests/support/SampleSchool.h"
#include "tests/support/TestImages.h"
#include "tests/support/Waiting.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;

namespace {

using A = AlbumModuleData;

template <class T, class Base>
std::vector<int64_t> idsOfModels(const std::vector<std::shared_ptr<T>>& list, int64_t Base::*id) {
    std::vector<int64_t> ids;
    for (const auto& model : list) ids.push_back((*model).*id);
    return ids;
}

}  // namespace

class AlbumSampleSchool : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        ASSERT_TRUE(serveSampleSchool());
        ASSERT_TRUE(signInSampleAccount(1));
    }
    void TearDown() override {
        WAIT_FOR(nothingUnderWay());
        SessionTest::TearDown();
    }

    bool servesPicture(const std::string& address) {
        const std::string prefix = backend.baseUrl();
        if (address.rfind(prefix, 0) != 0) return false;
        httplib::Client client("127.0.0.1", backend.port());
        auto result = client.Get(address.substr(prefix.size()));
        return result && result->status == 200 && !result->body.empty();
    }

    std::vector<std::shared_ptr<PhotoListByDateModel>> days(int64_t classId, uint64_t type, int64_t page) {
        auto params = std::make_shared<PhotoListParams>();
        params->type = type;
        params->page = page;
        params->size = 2;
        params->classId = classId;
        return receive<std::vector<std::shared_ptr<PhotoListByDateModel>>>(
            [&](auto& h) { A::requestPhotoListByDate(params, h.start(), h.success(), h.failure()); });
    }
};

TEST_F(AlbumSampleSchool, EveryAlbumCommandGetsItsSampleReply) {
    using Albums = std::vector<std::shared_ptr<AlbumListItemModel>>;
    auto albums = receive<Albums>([](auto& h) { A::requestAlbumList(0, 1, h.start(), h.success(), h.failure()); });
    ASSERT_EQ(idsOfModels(albums, &AlbumListItemModel::relationId), (std::vector<int64_t>{41, 42}));
    for (const auto& album : albums) EXPECT_TRUE(servesPicture(album->cover)) << album->cover;
    auto people = receive<Albums>([](auto& h) { A::requestAlbumList(41, 2, h.start(), h.success(), h.failure()); });
    EXPECT_EQ(idsOfModels(people, &AlbumListItemModel::relationId), (std::vector<int64_t>{5001, 6001}));

    auto counts = receive<std::shared_ptr<AlbumCategoryInfoModel>>(
        [](auto& h) { A::requestAlbumCategoryInfo(41, h.start(), h.success(), h.failure()); });
    ASSERT_TRUE(counts);
    EXPECT_EQ(counts->classCount, 12);
    EXPECT_EQ(counts->relationCount, 2);
    EXPECT_EQ(counts->mineCount, 10);

    // Two day groups a page, each with its first five photos; the third day on page 2.
    auto first = days(41, 1, 1);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0]->count, 7);
    EXPECT_EQ(first[0]->photos.size(), 5u);
    EXPECT_EQ(first[0]->username, "王晓岚");
    EXPECT_EQ(first[1]->username, "林海");
    for (const auto& photo : first[0]->photos) EXPECT_TRUE(servesPicture(photo->original.value_or("")));
    EXPECT_EQ(days(41, 1, 2).size(), 1u);
    EXPECT_TRUE(days(41, 1, 3).empty());
    EXPECT_EQ(days(41, 2, 1).size(), 2u) << "the teacher's own days";

    auto wholeDay = std::make_shared<PhotoListByDateParams>();
    wholeDay->dt = first[0]->dt;
    wholeDay->page = 1;
    wholeDay->size = first[0]->count;
    wholeDay->classId = 41;
    auto photos = receive<std::vector<std::shared_ptr<AlbumPhotoModel>>>(
        [&](auto& h) { A::requestMorePhotoListByDate(wholeDay, h.start(), h.success(), h.failure()); });
    ASSERT_EQ(photos.size(), 7u);
    const int64_t photoId = photos[0]->photoId;

    // A comment, a like and an edit are seen by the photo's details and comments.
    auto comment = std::make_shared<CommentPhotoParams>();
    comment->photoId = photoId;
    comment->content = "示例评论";
    receive<int64_t>([&](auto& h) { A::requestCommentPhoto(comment, h.start(), h.success(), h.failure()); });
    receive<std::shared_ptr<RootModel>>(
        [&](auto& h) { A::requestPhotoFavour(photoId, true, h.start(), h.success(), h.failure()); });
    receive<std::shared_ptr<RootModel>>(
        [&](auto& h) { A::requestEditPhoto(photoId, "新的描述", h.start(), h.success(), h.failure()); });
    auto details = receive<std::shared_ptr<AlbumPhotoModel>>(
        [&](auto& h) { A::requestPhotoDetails(photoId, h.start(), nullptr, h.success(), h.failure()); });
    ASSERT_TRUE(details);
    EXPECT_TRUE(details->isLike);
    EXPECT_EQ(details->desc, "新的描述");
    auto page = std::make_shared<PhotoCommentParams>();
    page->photoId = photoId;
    page->pullType = 1;
    page->size = 20;
    auto comments = receive<std::vector<std::shared_ptr<PhotoCommentModel>>>(
        [&](auto& h) { A::requestPhotoComment(page, h.start(), h.success(), h.failure()); });
    ASSERT_FALSE(comments.empty());
    EXPECT_EQ(comments.front()->content, "示例评论");

    // Interactions on the teacher's photos: comments and likes by others.
    for (int64_t kind : {1, 2}) {
        auto interactions = std::make_shared<MyInterationParams>();
        interactions->type = kind;
        interactions->pullType = 1;
        interactions->size = 20;
        interactions->classId = 41;
        auto list = receive<std::vector<std::shared_ptr<PhotoMyInteractionModel>>>(
            [&](auto& h) { A::requestMyInteraction(interactions, h.start(), h.success(), h.failure()); });
        EXPECT_FALSE(list.empty()) << "kind " << kind;
    }

    // An upload is accepted and counted; a deletion takes it away again.
    auto upload = std::make_shared<UploadAlbumPhotoParams>();
    upload->photos = {solidImage({60, 40}, platform::ui::Color::withRGB255(200, 120, 40))};
    upload->descs = {"新照片"};
    upload->classId = 41;
    upload->shareType = 1;
    auto ids =
        receive<std::string>([&](auto& h) { A::requestUploadPhotos(upload, h.start(), h.success(), h.failure()); });
    ASSERT_FALSE(ids.empty());
    auto after = receive<std::shared_ptr<AlbumCategoryInfoModel>>(
        [](auto& h) { A::requestAlbumCategoryInfo(41, h.start(), h.success(), h.failure()); });
    EXPECT_EQ(after->classCount, 13);
    auto newest = days(41, 1, 1);
    ASSERT_FALSE(newest.empty());
    ASSERT_FALSE(newest[0]->photos.empty());
    EXPECT_EQ(newest[0]->photos[0]->desc, "新照片");
    EXPECT_TRUE(servesPicture(newest[0]->photos[0]->original.value_or("")));
    receive<std::shared_ptr<RootModel>>(
        [&](auto& h) { A::requestDeleteSinglePhoto(std::stoll(ids), h.start(), h.success(), h.failure()); });
    auto end = receive<std::shared_ptr<AlbumCategoryInfoModel>>(
        [](auto& h) { A::requestAlbumCategoryInfo(41, h.start(), h.success(), h.failure()); });
    EXPECT_EQ(end->classCount, 12);
}

TEST_F(AlbumSampleSchool, TwoCampusActivitiesComeWithUnreadMessages) {
    receive<json>([](auto& h) { MsgModuleData::requestMsg(h.start(), h.success(), h.failure()); });
    auto params = std::make_shared<PullParams>();
    params->pullType = 1;
    params->size = 10;
    auto activities = receive<std::vector<std::shared_ptr<ActivityModel>>>(
        [&](auto& h) { MainIndexModuleData::requestActivities(params, h.start(), h.success(), h.failure()); });
    std::vector<int64_t> unread;
    for (const auto& activity : activities) {
        if (activity->unreadCount > 0) unread.push_back(activity->activityId);
    }
    EXPECT_EQ(unread, (std::vector<int64_t>{301, 302}));
}

// The sample's photo days stay whole at any time of day the back end starts:
// its photos are written as minutes before the start (the newest about two
// hours before it), and a start soon after midnight must not split a day.
class AlbumSampleDays : public AlbumSampleSchool, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        const auto& calendar = platform::Calendar::current();
        const int64_t today =
            calendar.startOfDay(platform::Date::fromMillis(platform::Clock::nowMillis())).millisSince1970();
        {
            platform::ScopedVirtualClock clock(
                platform::TimePoint(platform::Duration(today + int64_t(GetParam()) * 60'000)));
            ASSERT_TRUE(serveSampleSchool());
        }
        ASSERT_TRUE(signInSampleAccount(1));
    }
};

TEST_P(AlbumSampleDays, EachSampleDayKeepsItsPhotosWhateverTheHourOfTheStart) {
    auto first = days(41, 1, 1);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0]->count, 7);
    EXPECT_EQ(first[0]->username, "王晓岚");
    EXPECT_EQ(first[1]->count, 2);
    EXPECT_EQ(first[1]->username, "林海");
    auto third = days(41, 1, 2);
    ASSERT_EQ(third.size(), 1u);
    EXPECT_EQ(third[0]->count, 3);
    auto other = days(42, 1, 1);
    ASSERT_EQ(other.size(), 2u);
    EXPECT_EQ(other[0]->count, 2);
    EXPECT_EQ(other[1]->count, 2);
}

// Minutes after local midnight: just after it, inside the newest photos'
// two hours, just past them, midday, the last minute of the day.
INSTANTIATE_TEST_SUITE_P(StartTimes, AlbumSampleDays, ::testing::Values(1, 100, 150, 720, 1439));
