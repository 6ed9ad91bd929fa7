// The phone binding of the edition that records the binding on the role:
// the number and the two flags land on the role the request was sent for
// (the current role and its entry in the user's roles, and the stored
// user), a non-operator number is recorded with the flags off before the
// caller hears of it, other failures and other editions change nothing, and
// a reply that arrives after a change of role touches no role at all.
#include "core-session/UserModel.h"
#include "points/CentModels.h"
#include "points/CentModuleData.h"
#include "session/UserModuleData.h"
#include "tests/points/PointsFixture.h"
#include "tests/support/CommandCases.h"
#include "tests/support/Waiting.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;

namespace {

using C = CentModuleData;
constexpr const char* kNumber = "13912345678";

class PointsPhoneBindingData : public PointsTest {
protected:
    void SetUp() override {
        PointsTest::SetUp();
        resetRole();
    }
    static void resetRole() {
        QuvGlobal::sharedQuvGlobal()->updateCurrentRole([](RoleModel& role) {
            role.phone = "13800000002";
            role.isBinding = true;
            role.isMobileNumber = true;
        });
    }
    std::shared_ptr<Outcome<std::shared_ptr<BindPhoneResultModel>>> bind() {
        auto heard = Outcome<std::shared_ptr<BindPhoneResultModel>>::make();
        C::sharedCentModuleData()->requestBindPhone(kNumber, heard->start(), heard->success(), heard->failure());
        return heard;
    }
    // The role of that id in the user's list.
    static std::shared_ptr<const RoleModel> listedRole(int64_t roleId) {
        auto user = QuvGlobal::sharedQuvGlobal()->userModel();
        for (const auto& role : user ? user->roles : std::vector<std::shared_ptr<RoleModel>>{}) {
            if (role && role->roleId == roleId) return role;
        }
        return nullptr;
    }
};

TEST_F(PointsPhoneBindingData, TheBindingLandsOnTheRoleAsTheEditionAndTheReplySay) {
    struct Case {
        const char* name;
        const char* edition;
        int state;
        std::string phone;
        bool bound;
        std::string failure = "";
    } cases[] = {
        {.name = "bound", .edition = edition::kLunvar, .state = 1, .phone = kNumber, .bound = true},
        {.name = "not an operator number",
         .edition = edition::kLunvar,
         .state = -1,
         .phone = kNumber,
         .bound = false,
         .failure = "非运营商号码:-1"},
        {.name = "another refusal",
         .edition = edition::kLunvar,
         .state = 7,
         .phone = "13800000002",
         .bound = true,
         .failure = "非运营商号码:7"},
        {.name = "another edition", .edition = edition::kTarsel, .state = 1, .phone = "13800000002", .bound = true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        resetRole();
        runAs(c.edition);
        backend.on(commandRoute(centsModule(), C::kBindPhoneCmd),
                   Reply{.body = envelope(c.state, "非运营商号码", C::kBindPhoneCmd).dump()});
        auto heard = bind();
        ASSERT_TRUE(waitFor(*heard));
        expectEnded(*heard, 1, c.failure);
        const std::shared_ptr<const RoleModel> roles[] = {QuvGlobal::sharedQuvGlobal()->currentRole(),
                                                          listedRole(6001)};
        for (const auto& role : roles) {
            ASSERT_TRUE(role);
            EXPECT_EQ(role->phone, c.phone);
            EXPECT_EQ(role->isBinding, c.bound);
            EXPECT_EQ(role->isMobileNumber, c.bound);
        }
        auto stored = UserModuleData::getLoginUserFromDisk();
        if (c.edition == std::string(edition::kLunvar) && c.state != 7) {
            ASSERT_TRUE(stored && stored->currentRole);
            EXPECT_EQ(stored->currentRole->phone, c.phone);
            EXPECT_EQ(stored->currentRole->isBinding, c.bound);
        }
        WAIT_FOR(nothingUnderWay());
    }
}

TEST_F(PointsPhoneBindingData, AReplyAfterAChangeOfRoleTouchesNoRole) {
    runAs(edition::kLunvar);
    replyCents(C::kBindPhoneCmd);
    auto hold = backend.hold(commandRoute(centsModule(), C::kBindPhoneCmd));
    auto heard = bind();
    ASSERT_TRUE(backend.waitForRequests(commandRoute(centsModule(), C::kBindPhoneCmd), 1));
    signInAs(6002, 2);
    hold.release();
    ASSERT_TRUE(waitFor(*heard));
    EXPECT_EQ(heard->successes, 1) << "the caller still hears of its binding";
    for (int64_t id : {6001, 6002}) {
        SCOPED_TRACE(id);
        auto role = listedRole(id);
        ASSERT_TRUE(role);
        EXPECT_NE(role->phone, kNumber);
    }
    EXPECT_NE(QuvGlobal::sharedQuvGlobal()->currentRole()->phone, kNumber);
}

}  // namespace
