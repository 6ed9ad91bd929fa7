// The sample school's attendance, served in-process as scripts/run serves
// it: the sample teacher and parent sign in and send the attendance
// commands; every sample reply is understood, and leave requests filed,
// acknowledged and cancelled change the lists while the back end runs.
#include "data/RootModel.h"
#include "session/UserModuleData.h"
#include "session/UserModuleModels.h"
#include "tests/attendance/AttendanceFixture.h"
#include "tests/support/SampleSchool.h"
#include "tests/support/Waiting.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;

namespace {

using M = AttandanceModuleData;

// Runs the data class against a back end that keeps state: what one call files or cancels shows in
// the next list. The order of steps in each test therefore matters.
class AttendanceSampleSchool : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        // The result is kept in a member, so the school stays held while the test runs. It comes
        // after the base SetUp; if it is null, the fatal assertion keeps the test body from
        // running.
        school = serveSampleSchool();
        ASSERT_TRUE(school);
        data = M::sharedAttandanceModuleData();
    }
    void TearDown() override {
        // Requests still running would otherwise finish while the base class takes the session
        // down, so the wait comes first.
        WAIT_FOR(nothingUnderWay());
        SessionTest::TearDown();
    }

    void signInAs(int32_t roleType) { ASSERT_TRUE(signInSampleAccount(roleType)); }

    // In these tests type 1 gives the unviewed requests, 2 the history between two dates, 3 the
    // parent's own and 4 those the teacher filed. The page size stays at the query's default.
    M::LeaveList leaves(uint64_t type, std::optional<platform::Date> begin = std::nullopt,
                        std::optional<platform::Date> end = std::nullopt) {
        ReqAttanLeaveList query;
        query.type = type;
        query.begin = begin;
        query.end = end;
        // Returns the delivered list, so each call is a complete round trip and reads the state
        // left by the steps before it.
        return receive<M::LeaveList>(
            [&](auto& h) { data->requestAttanLeaveList(query, h.start(), h.success(), h.failure()); });
    }

    std::shared_ptr<SampleSchool> school;
    std::shared_ptr<M> data;
};

TEST_F(AttendanceSampleSchool, TheTeacherSeesSumsNamesAndAcknowledgesAndFilesLeave) {
    signInAs(1);
    auto sums = receive<std::shared_ptr<AttanOfTeaModel>>([&](auto& h) {
        data->requestAttan4TeaByClassId(41, platform::Date::now(), h.start(), h.success(), h.failure());
    });
    // The && stops at the first null, so the parts are read only when the sums themselves arrived.
    ASSERT_TRUE(sums && sums->amgo && sums->pmback);
    EXPECT_EQ(sums->amgo->late, 1);
    EXPECT_EQ(sums->pmback->away, 1);
    auto names = receive<std::shared_ptr<AttandanceDetailsModel>>([&](auto& h) {
        data->requestAttanDetailsByClassId(41, platform::Date::now(), 2, h.start(), h.success(), h.failure());
    });
    ASSERT_TRUE(names);
    EXPECT_EQ(names->notsign, "赵小禾");
    auto classId =
        receive<std::string>([&](auto& h) { data->requestAttanLeaveClassIdWithSuccess(h.success(), h.failure()); });
    EXPECT_EQ(classId, "41");

    // Two unviewed requests of the teacher's class; acknowledging one leaves one.
    auto unviewed = leaves(1);
    ASSERT_EQ(unviewed.size(), 2u);
    EXPECT_EQ(unviewed[0]->content, "孩子发烧，需要去医院复查");
    // The returned model isn't needed, but receive still waits for the reply; only then may the
    // list be read again and show one request instead of two.
    receive<std::shared_ptr<RootModel>>([&](auto& h) {
        data->requestApprovalAttanLeaveByIds(std::to_string(unviewed[0]->attanLeaveId), 1, h.start(), h.success(),
                                             h.failure());
    });
    EXPECT_EQ(leaves(1).size(), 1u);
    // The last week's history holds the parents' own requests.
    const auto now = platform::Date::now();
    // Seven times 86400 is 604800 seconds. The same `now` is used for both ends, so the span is
    // exactly one week.
    EXPECT_EQ(leaves(2, now.addingSeconds(-7 * 86400), now).size(), 4u);

    // Filing for two students adds two entries to the teacher's list; cancelling one marks it.
    const size_t filedBefore = leaves(4).size();
    ReqAttanLeaveParams params;
    params.content = "教师代请假";
    params.cid = "41";
    params.userIds = "6001,6003";
    params.startdt = now.addingSeconds(3600);
    params.enddt = now.addingSeconds(7200);
    const std::string filedId = receive<std::string>(
        [&](auto& h) { data->requestTeacherReqireAttanLeave(params, h.start(), h.success(), h.failure()); });
    auto filed = leaves(4);
    ASSERT_EQ(filed.size(), filedBefore + 2);
    // One answer stands for two new entries, and which of them it names isn't fixed, so either is
    // accepted.
    EXPECT_TRUE(filedId == std::to_string(filed[0]->attanLeaveId) || filedId == std::to_string(filed[1]->attanLeaveId))
        << "the answer is one of the new entries: " << filedId;
    // Filed entries are expected at the front of the list; the status goes from 2 here to 3 once
    // this entry is cancelled.
    EXPECT_EQ(filed[0]->agent, "王晓岚");
    EXPECT_EQ(filed[0]->status, 2u);
    receive<std::shared_ptr<RootModel>>([&](auto& h) {
        data->requestCancelAttanLeaveById(filed[0]->attanLeaveId, h.start(), h.success(), h.failure());
    });
    EXPECT_EQ(leaves(4)[0]->status, 3u);

    // The lists no screen asks for are understood too.
    receive<std::vector<std::shared_ptr<AttanSumUpModel>>>(
        [&](auto& h) { data->requestSumUpAttandance4TeacherByDt(now, 41, h.start(), h.success(), h.failure()); });
    // The result is ignored: the call shows only that the reply can be read.
    receive<std::vector<std::shared_ptr<Attan4TeacherRecordModel>>>(
        [&](auto& h) { data->requestAttanRecord4TeacherByClassId(41, now, h.start(), h.success(), h.failure()); });
}

TEST_F(AttendanceSampleSchool, TheParentSeesTheChildsDayAndFilesAndWithdrawsARequest) {
    signInAs(2);
    // No date is given; the table in the request tests shows that this goes out as 0.
    auto day = receive<std::shared_ptr<AttanOfParModel>>(
        [&](auto& h) { data->requestAttan4ParentByDate(std::nullopt, h.start(), h.success(), h.failure()); });
    ASSERT_TRUE(day && day->am && day->am->go);
    // The sample child has no night part, and it must stay null rather than arrive as an empty
    // object.
    EXPECT_FALSE(day->night);

    const size_t before = leaves(3).size();
    ReqAttanLeaveParams params;
    params.content = "去外婆家";
    params.password = "parent2026";
    params.startdt = platform::Date::now().addingSeconds(3600);
    params.enddt = platform::Date::now().addingSeconds(86400);
    const std::string filedId = receive<std::string>(
        [&](auto& h) { data->requestReqireAttanLeave(params, h.start(), h.success(), h.failure()); });
    auto mine = leaves(3);
    ASSERT_EQ(mine.size(), before + 1);
    // A parent files one entry, so unlike the teacher's case the answer must match the first one
    // exactly.
    EXPECT_EQ(filedId, std::to_string(mine[0]->attanLeaveId));
    EXPECT_EQ(mine[0]->content, "去外婆家");
    EXPECT_EQ(mine[0]->status, 0u);
    receive<std::shared_ptr<RootModel>>([&](auto& h) {
        data->requestCancelAttanLeaveById(mine[0]->attanLeaveId, h.start(), h.success(), h.failure());
    });
    // Withdrawing keeps the entry in the list and changes its status from 0 to 3, so index 0 is
    // still the request filed above.
    EXPECT_EQ(leaves(3)[0]->status, 3u);
}

}  // namespace
