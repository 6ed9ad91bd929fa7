// The sample school's home and timetables, served in-process as scripts/run
// serves it: the sample teacher signs in and sends the home commands; each
// sample reply is understood, the pictures it names are served, what is
// kept lands in the role's tables, and a comment sent is seen next time.
#include <httplib.h>

#include "data/PagingParams.h"
#include "data/RootModel.h"
#include "desk/CourseModuleData.h"
#include "desk/DeskItemModels.h"
#include "desk/HomeModels.h"
#include "platform/foundation/Calendar.h"
#include "session/BusinessModels.h"
#include "session/UserModuleData.h"
#include "session/UserModuleModels.h"
#include "tests/desk/HomeFixture.h"
#include "tests/support/SampleSchool.h"
#include "tests/support/Waiting.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;

namespace {

using M = MainIndexModuleData;

// Builds the parameters of a first page: pull type 1 and no dt, so there is no item to continue
// after. Each call makes a new object, so a test may change one without touching another.
std::shared_ptr<PullParams> newestPage(int64_t size = 10) {
    auto params = std::make_shared<PullParams>();
    params->pullType = 1;
    params->size = size;
    return params;
}

// The owner of the member is deduced apart from the element type, because an id may be declared in
// a base class: a list of ActivityModel is read below through &ActivityRow::activityId. With one
// parameter for both, deduction would fail. The list must hold no null pointer.
template <class T, class Base>
std::vector<int64_t> idsOfModels(const std::vector<std::shared_ptr<T>>& list, int64_t Base::*id) {
    std::vector<int64_t> ids;
    // shared_ptr has no ->* operator, so the model is dereferenced before the member pointer is
    // applied.
    for (const auto& model : list) ids.push_back((*model).*id);
    return ids;
}

}  // namespace

class HomeSampleSchool : public SessionTest {
protected:
    // A fatal failure in here keeps the test body from running, so no command is sent without a
    // served school and a signed-in role.
    void SetUp() override {
        SessionTest::SetUp();
        ASSERT_TRUE(serveSampleSchool());
        ASSERT_TRUE(signInSampleAccount(1));
    }
    void TearDown() override {
        // Requests still running are let finish before the base class takes the session down.
        WAIT_FOR(nothingUnderWay());
        SessionTest::TearDown();
    }

    // Whether the back end serves a PNG picture at the address.
    bool servesPicture(const std::string& address) {
        // The address must begin with the back end's own base, and the remainder becomes the
        // request path: base + "/a.png" asks for "/a.png". An empty or foreign address gives false
        // without a request.
        const std::string prefix = backend.baseUrl();
        if (address.rfind(prefix, 0) != 0) return false;
        httplib::Client client("127.0.0.1", backend.port());
        auto result = client.Get(address.substr(prefix.size()));
        // A result that is empty, as after a failed connection, counts as not served. The picture
        // is known by its first four bytes, not by a content type; rfind from position 0 matches
        // at the very start or not at all.
        return result && result->status == 200 && result->body.rfind("\x89PNG", 0) == 0;
    }
};

TEST_F(HomeSampleSchool, EveryHomeCommandGetsItsSampleReply) {
    using Ads = std::vector<std::shared_ptr<ADModel>>;
    // receive passes the lambda an object whose start, success and failure callbacks go into the
    // command, and returns the reply as the type named. The other commands here follow the same
    // pattern.
    auto ads = receive<Ads>([](auto& h) { M::requestAD(1, h.start(), nullptr, h.success(), h.failure()); });
    EXPECT_EQ(idsOfModels(ads, &ADModel::adId), (std::vector<int64_t>{201, 202})) << "the withdrawn one is left out";
    // A missing picture address becomes an empty text, which servesPicture refuses, so it fails
    // the check rather than throwing.
    for (const auto& ad : ads) EXPECT_TRUE(servesPicture(ad->adImage.value_or(""))) << ad->adImage.value_or("");
    // The first argument picks the set of advertisements: 1 gave 201 and 202, while 2 gives 204
    // alone.
    auto messagesAds = receive<Ads>([](auto& h) { M::requestAD(2, h.start(), nullptr, h.success(), h.failure()); });
    EXPECT_EQ(idsOfModels(messagesAds, &ADModel::adId), (std::vector<int64_t>{204}));

    auto banners = receive<std::vector<std::shared_ptr<ActivityBannerModel>>>(
        [](auto& h) { M::requestActivityBanners(nullptr, h.success(), h.failure()); });
    // The size is asserted, not just expected, because element 0 is read next.
    ASSERT_EQ(banners.size(), 1u);
    EXPECT_TRUE(servesPicture(banners[0]->image.value_or("")));
    // Read from what was kept, which shows that the reply was stored as well as handed over.
    EXPECT_EQ(M::localActivityBanners().size(), 1u);

    auto activities = receive<std::vector<std::shared_ptr<ActivityModel>>>(
        [](auto& h) { M::requestActivities(newestPage(), h.start(), h.success(), h.failure()); });
    EXPECT_EQ(idsOfModels(activities, &ActivityRow::activityId), (std::vector<int64_t>{301, 302, 303}));

    auto news = receive<std::vector<std::shared_ptr<CampusNewsModel>>>(
        [](auto& h) { M::requestCampusNews(newestPage(), h.start(), h.success(), h.failure()); });
    EXPECT_EQ(idsOfModels(news, &CampusNewsModel::newsId), (std::vector<int64_t>{401, 402, 403}));
    EXPECT_EQ(news[0]->comments, 2);
    EXPECT_TRUE(servesPicture(news[0]->image));
    EXPECT_EQ(M::localCampusNews().size(), 3u);
    // An older page after the second item.
    auto older = std::make_shared<PullParams>();
    older->pullType = 2;
    older->size = 10;
    // The boundary is exclusive. The list runs 401, 402, 403, so the dt of 402 must bring 403
    // alone, without 402 again.
    older->dt = news[1]->dt;
    auto oldest = receive<std::vector<std::shared_ptr<CampusNewsModel>>>(
        [older](auto& h) { M::requestCampusNews(older, h.start(), h.success(), h.failure()); });
    EXPECT_EQ(idsOfModels(oldest, &CampusNewsModel::newsId), (std::vector<int64_t>{403}));

    using Comments = std::vector<std::shared_ptr<CampusNewsCmtModel>>;
    auto comments = receive<Comments>(
        [](auto& h) { M::requestCampusNewsComments(newestPage(), 401, h.start(), h.success(), h.failure()); });
    ASSERT_EQ(comments.size(), 2u);
    EXPECT_EQ(comments[0]->userName, "周敏") << "newest first";
    // The reply itself is not needed, but it has to arrive before the comments are asked for
    // again, or the new one might not be among them.
    receive<std::shared_ptr<RootModel>>([](auto& h) {
        M::requestSubmitCampusNewsComment(std::string("欢迎新同学！"), 401, h.start(), h.success(), h.failure());
    });
    comments = receive<Comments>(
        [](auto& h) { M::requestCampusNewsComments(newestPage(), 401, h.start(), h.success(), h.failure()); });
    ASSERT_EQ(comments.size(), 3u);
    EXPECT_EQ(comments[0]->comment, "欢迎新同学！");
    // The test passes just the text and the news id; the name has to come from the signed-in
    // teacher.
    EXPECT_EQ(comments[0]->userName, "王晓岚");
    // The first page stored two comments and the second brought three. A count of 3 shows that the
    // repeated ones were not stored twice, which would give 5.
    EXPECT_EQ(M::localCampusNewsCommentsById(401).size(), 3u);

    // The education aid fills more than two pages of 20, newest first.
    auto aid = receive<std::vector<std::shared_ptr<EducationAidModel>>>(
        [](auto& h) { M::requestEducationAid(newestPage(20), h.start(), h.success(), h.failure()); });
    // A full page: the size asked for caps the reply, though more items exist.
    ASSERT_EQ(aid.size(), 20u);
    EXPECT_EQ(aid.front()->aidId, 501);
    EXPECT_TRUE(servesPicture(aid.front()->thumb));
    auto intro =
        receive<std::string>([](auto& h) { M::requestSchoolIntro(h.start(), nullptr, h.success(), h.failure()); });
    // Just the opening words are compared, so the rest of the introduction may change freely.
    EXPECT_EQ(intro.rfind("青禾实验小学创办于1952年", 0), 0u);
    auto gifts = receive<std::vector<std::shared_ptr<CampusGiftModel>>>(
        [](auto& h) { M::requestCampusGifts(newestPage(), h.start(), h.success(), h.failure()); });
    EXPECT_EQ(idsOfModels(gifts, &CampusGiftModel::giftId), (std::vector<int64_t>{601, 602}));
    auto rewards = receive<std::vector<std::shared_ptr<QuestionnaireRewardModel>>>(
        [](auto& h) { M::requestQuestionnaireRewards(newestPage(), h.start(), h.success(), h.failure()); });
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_EQ(rewards[0]->status, "已领取");
    // Starts empty so that "no answer yet" differs from an answer of false. This command takes one
    // callback, so the test waits by hand; the callback writes to this local.
    std::optional<bool> hasNew;
    M::requestHasNewQuestionnaires(10, [&](const bool& answer) { hasNew = answer; });
    ASSERT_TRUE(WAIT_FOR(hasNew.has_value()));
    EXPECT_TRUE(*hasNew);

    // The class circle's students of the teacher's class, in the school's order with their states.
    auto students = receive<std::vector<std::shared_ptr<BusinessStudentListModel>>>([](auto& h) {
        M::requestStudentsListForClassCircleStatusWithClassId(std::string("41"), h.start(), h.success(), h.failure());
    });
    // Each student becomes one text of id, name and state, so a single comparison covers order and
    // content, and a failure prints all the rows.
    std::vector<std::string> invited;
    for (const auto& student : students) {
        ASSERT_TRUE(student);
        invited.push_back(student->studentId + " " + student->studentName + " " +
                          std::to_string(student->isInvitedClass));
    }
    EXPECT_EQ(invited, (std::vector<std::string>{"6001 林小雨 0", "6006 赵小禾 1", "6020 陈一一 2", "6021 周可 2"}));

    auto dates = receive<DefaultTermDates>(
        [](auto& h) { M::requsetDefaultWeekStartByType(1, h.start(), h.success(), h.failure()); });
    // The default term lies around today: from a Monday five weeks back to a
    // Friday twenty weeks on.
    const platform::Calendar calendar;
    const auto start = platform::Date::fromMillis(dates.startMillis);
    const auto end = platform::Date::fromMillis(dates.endMillis);
    // Weekdays count from Sunday as 1, so 2 is Monday.
    EXPECT_EQ(calendar.components(start).weekday, 2);
    EXPECT_EQ(calendar.startOfDay(start), start);
    const int64_t daysBack = calendar.daysBetween(start, calendar.startOfDay(platform::Date::now()));
    // The start is the Monday five weeks before this week's Monday, and today lies 0 to 6 days
    // into the week. On a Wednesday the distance is 35 + 2 = 37, on a Sunday 35 + 6 = 41, so the
    // range holds on whatever day the test runs.
    EXPECT_GE(daysBack, 35);
    EXPECT_LT(daysBack, 42);
    // 140 days after a Monday is a Monday again; three days less, 137, is the Friday before it.
    EXPECT_EQ(calendar.daysBetween(start, end), 20 * 7 - 3);
}

TEST_F(HomeSampleSchool, TheTimetablesOfTheSampleClasses) {
    auto data = CourseModuleData::sharedCourseModuleData();
    auto courses = receive<std::vector<std::shared_ptr<CourseModel>>>(
        [&](auto& h) { data->requestCourseList(h.start(), h.success(), h.failure()); });
    EXPECT_EQ(courses.size(), 5u);
    // Looked up in what the course request left behind, so that request has to come first.
    ASSERT_TRUE(data->getCourseById("c-sx"));
    EXPECT_EQ(data->getCourseById("c-sx")->name, "数学");
    auto classes = receive<std::vector<std::shared_ptr<Class4CourseModel>>>(
        [&](auto& h) { data->requestMyClass(h.start(), h.success(), h.failure()); });
    ASSERT_FALSE(classes.empty());
    EXPECT_EQ(classes[0]->classId, "41");
    auto week = receive<std::shared_ptr<CourseTableModel>>(
        [&](auto& h) { data->requestWeekCourseTableByClassID("41", h.start(), h.success(), h.failure()); });
    ASSERT_TRUE(week);
    ASSERT_EQ(week->timetable.size(), 5u);
    EXPECT_EQ(week->timetable[0]->courseIds.front(), "c-yw");
    EXPECT_EQ(week->lastModifyName, "王晓岚");

    // A timetable for the second class, then gone again.
    auto params = std::make_shared<AddOrModifyCourseTableParams>();
    params->classId = "42";
    auto day = std::make_shared<CourseTimeTableModel>();
    day->courseIds = {"c-ty", "c-kx"};
    params->timetable = {day};
    auto added = receive<std::shared_ptr<CourseIdModel>>(
        [&](auto& h) { data->requestAddOrModifyCourse(params, h.start(), h.success(), h.failure()); });
    // Both the reply and its id are needed: the id is the handle by which the timetable is deleted
    // below.
    ASSERT_TRUE(added && added->courseId);
    auto second = receive<std::shared_ptr<CourseTableModel>>(
        [&](auto& h) { data->requestWeekCourseTableByClassID("42", h.start(), h.success(), h.failure()); });
    // One day was sent, so one day comes back, where class 41 has five.
    ASSERT_EQ(second->timetable.size(), 1u);
    receive<std::shared_ptr<RootModel>>(
        [&](auto& h) { data->requestDeleteCourseById(added->courseId, h.start(), h.success(), h.failure()); });
    second = receive<std::shared_ptr<CourseTableModel>>(
        [&](auto& h) { data->requestWeekCourseTableByClassID("42", h.start(), h.success(), h.failure()); });
    // A class without a timetable still gets a model, with an empty list in it, rather than a null
    // reply.
    EXPECT_TRUE(second->timetable.empty());
}
