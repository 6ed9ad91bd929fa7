// The timetable data class against the loopback back end: the body of each
// command (its keys after the common ones, so a class id replaces the
// role's), the models its replies map to, and the courses kept in the role
// table "course".
#include "desk/CourseModuleData.h"
#include "tests/desk/HomeFixture.h"
#include "tests/support/Waiting.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;

// Each case plants a reply with replyCourse, runs one request through send, then checks the
// outcome, the recorded body or the stored courses. send returns after the callbacks were heard
// and nothing is under way, so lastBody and storedIds read a settled state. The data object is the
// shared instance, so within a case the courses stored by one request are the starting point of
// the next, and the cases rely on a later reply for a command taking over from the earlier one.
class CourseData : public HomeTest {
protected:
    static std::string module() { return DataConfig::GET_COURSE_MODULE(); }
    void replyCourse(int64_t cmd, const json& members) {
        json body = envelope(1, "ok", cmd);
        // The members land at the top level beside the envelope's own keys; a member with the same
        // key would replace the envelope's value.
        body.update(members);
        backend.on(commandRoute(module(), cmd), Reply{.body = body.dump()});
    }
    template <class T, class Call>
    std::shared_ptr<Outcome<T>> send(Call call) {
        auto heard = Outcome<T>::make();
        call(*heard);
        EXPECT_TRUE(waitFor(*heard));
        // The start callback has to run exactly once for a request that fails as well as for one
        // that succeeds, since both kinds come through here.
        EXPECT_EQ(heard->starts, 1);
        // Waiting for quiet as well as for the outcome keeps one request from running on into the
        // next step, which may plant another reply or read the stored courses.
        WAIT_FOR(nothingUnderWay());
        return heard;
    }
    json lastBody(int64_t cmd) {
        auto bodies = bodiesFor(module(), cmd);
        // With no recorded request this gives a null json, so a comparison with an expected object
        // fails instead of back() running on an empty vector.
        return bodies.empty() ? json() : bodies.back();
    }
    static std::vector<std::string> storedIds() {
        std::vector<std::string> ids;
        for (const auto& course : CourseModuleData::sharedCourseModuleData()->getAllCourse())
            ids.push_back(course->courseId);
        return ids;
    }
    std::shared_ptr<CourseModuleData> data = CourseModuleData::sharedCourseModuleData();
};

TEST_F(CourseData, TheCourseListReplacesTheStoredCoursesOnlyWhenItHasSome) {
    using List = std::vector<std::shared_ptr<CourseModel>>;
    // One id is the number 4, which has to be stored as the text "4". Five courses are planted so
    // that leftovers would show when a shorter list follows.
    replyCourse(
        CourseModuleData::kCourseListCmd,
        {{"courses", json::array({{{"id", "c1"}}, {{"id", "c2"}}, {{"id", "c3"}}, {{"id", 4}}, {{"id", "c5"}}})}});
    send<List>([&](auto& h) { data->requestCourseList(h.start(), h.success(), h.failure()); });
    EXPECT_EQ(storedIds(), (std::vector<std::string>{"c1", "c2", "c3", "4", "c5"}));

    // Three courses come but the middle one has no id, so two remain. Neither c1 nor any other
    // course of the first list may survive, which tells replacing from merging.
    replyCourse(CourseModuleData::kCourseListCmd,
                {{"courses", json::array({{{"id", "m"}, {"name", "数学"}, {"color", "#ff0000"}},
                                          {{"name", "无编号"}},
                                          {{"id", "y"}, {"name", "语文"}, {"firstName", "语"}}})}});
    auto two = send<List>([&](auto& h) { data->requestCourseList(h.start(), h.success(), h.failure()); });
    ASSERT_EQ(two->value.size(), 2u) << "a course without id is left out";
    EXPECT_EQ(storedIds(), (std::vector<std::string>{"m", "y"}));
    ASSERT_TRUE(data->getCourseById("y"));
    EXPECT_EQ(data->getCourseById("y")->firstName, "语");
    EXPECT_EQ(data->getCourseById("c1"), nullptr);
    // The id has to be compared as one plain value. If its quotes became part of the query, the
    // condition would hold for every row and a course would come back.
    EXPECT_EQ(data->getCourseById("y' OR '1'='1"), nullptr);

    // An empty list still counts as a success with an empty value, but it must not wipe the table:
    // m and y stay.
    replyCourse(CourseModuleData::kCourseListCmd, {{"courses", json::array()}});
    auto none = send<List>([&](auto& h) { data->requestCourseList(h.start(), h.success(), h.failure()); });
    EXPECT_EQ(none->successes, 1);
    EXPECT_TRUE(none->value.empty());
    EXPECT_EQ(storedIds(), (std::vector<std::string>{"m", "y"}));
    // This command adds no keys of its own, so its body must equal the common keys exactly.
    json expected = json::object();
    NetworkHelper::insertUserInfoToDictionary(expected, CourseModuleData::kCourseListCmd);
    EXPECT_EQ(lastBody(CourseModuleData::kCourseListCmd), expected);
}

TEST_F(CourseData, TheTimetableCommandsSendTheirKeysAfterTheCommonOnes) {
    // Ids arrive as numbers and as texts and must all end as texts: 88 becomes "88" and 7 becomes
    // "7". The empty second entry still counts, which gives a timetable of two.
    replyCourse(CourseModuleData::kWeekTableCmd,
                {{"id", 88},
                 {"timetable", json::array({{{"courseIds", json::array({"m", 7})}}, json::object()})},
                 {"lastModifyName", "王老师"},
                 {"userType", 1}});
    auto week = send<std::shared_ptr<CourseTableModel>>(
        [&](auto& h) { data->requestWeekCourseTableByClassID("4777", h.start(), h.success(), h.failure()); });
    ASSERT_EQ(week->successes, 1);
    EXPECT_EQ(week->value->courseId, "88");
    ASSERT_EQ(week->value->timetable.size(), 2u);
    EXPECT_EQ(week->value->timetable[0]->courseIds, (std::vector<std::string>{"m", "7"}));
    EXPECT_EQ(lastBody(CourseModuleData::kWeekTableCmd)["classId"].get<std::string>(), "4777");

    // Adding without a class keeps the role's class; unset keys stay out.
    replyCourse(CourseModuleData::kAddOrModifyCmd, {{"id", "t-1"}});
    auto params = std::make_shared<AddOrModifyCourseTableParams>();
    params->type = 1;
    auto added = send<std::shared_ptr<CourseIdModel>>(
        [&](auto& h) { data->requestAddOrModifyCourse(params, h.start(), h.success(), h.failure()); });
    EXPECT_EQ(added->value->courseId, "t-1");
    json body = lastBody(CourseModuleData::kAddOrModifyCmd);
    // The role's class id travels as a number, while one given by the caller travels as text, as
    // the checks on "4777" show.
    EXPECT_EQ(body["classId"], 4001);
    EXPECT_FALSE(body.contains("id"));
    // Unlike the id, an empty timetable is not left out but sent as an empty array.
    EXPECT_EQ(body["timetable"], json::array());
    params->classId = "4777";
    params->courseId = "t-1";
    send<std::shared_ptr<CourseIdModel>>(
        [&](auto& h) { data->requestAddOrModifyCourse(params, h.start(), h.success(), h.failure()); });
    body = lastBody(CourseModuleData::kAddOrModifyCmd);
    EXPECT_EQ(body["classId"].get<std::string>(), "4777");
    EXPECT_EQ(body["id"].get<std::string>(), "t-1");

    replyCourse(CourseModuleData::kDeleteCmd, json::object());
    send<std::shared_ptr<RootModel>>(
        [&](auto& h) { data->requestDeleteCourseById(std::string("t-1"), h.start(), h.success(), h.failure()); });
    EXPECT_EQ(lastBody(CourseModuleData::kDeleteCmd)["id"].get<std::string>(), "t-1");

    replyCourse(CourseModuleData::kMyClassCmd,
                {{"classes", json::array({{{"id", 4777}, {"name", "三年级二班"}, {"type", 1}}, "not a class"})}});
    auto classes = send<std::vector<std::shared_ptr<Class4CourseModel>>>(
        [&](auto& h) { data->requestMyClass(h.start(), h.success(), h.failure()); });
    // The second entry is a text and not an object; it is dropped without failing the reply, so
    // one class of two remains.
    ASSERT_EQ(classes->value.size(), 1u);
    EXPECT_EQ(classes->value[0]->classId, "4777");

    // A whole reply that does not map fails.
    backend.on(commandRoute(module(), CourseModuleData::kWeekTableCmd),
               Reply{.body = json({{"state", 1}, {"dt", 0}}).dump()});
    auto broken = send<std::shared_ptr<CourseTableModel>>(
        [&](auto& h) { data->requestWeekCourseTableByClassID("4777", h.start(), h.success(), h.failure()); });
    // The reply's state is 1 and the request still has to end in the failure callback, with the
    // text for the user.
    EXPECT_EQ(broken->failures, 1);
    EXPECT_EQ(broken->text, "数据加载失败");
}
