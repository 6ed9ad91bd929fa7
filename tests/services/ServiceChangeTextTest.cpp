// What an opening or cancelling of a family's service says when nobody
// knows whether it went through: a place that the edition gives the role
// that changed it (the side menu's row, or the app's detail that opens the
// family's services), checked against the side menus of the sample school's
// teacher and parent in every edition; and, on the screens, a teacher's
// assisted opening and an unsubscription started from "我的订购" that time
// out, against the loopback back end on the virtual clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "data/NetworkHelper.h"
#include "helpers/ConfirmedCommand.h"
#include "logic-bases/ServiceChangeLook.h"
#include "platform/foundation/Clock.h"
#include "platform/ui/Button.h"
#include "platform/ui/TableView.h"
#include "services/BusinessCodeScreen.h"
#include "services/BusinessDetailViewController.h"
#include "session/BusinessModels.h"
#include "settings/PersonalCenterViewController.h"
#include "settings/reviews/MyOrderListViewController.h"
#include "settings/reviews/OrderBusinessCell.h"
#include "shell/base/ScreenClass.h"
#include "study/CPDetailViewController.h"
#include "study/CPModuleData.h"
#include "study/StudyLooks.h"
#include "tests/services/ServiceScreensFixture.h"
#include "tests/support/Waiting.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;
namespace ui = platform::ui;

namespace {

using Who = ServiceChangeLook::Who;

std::string namingPlace(const std::string& place) {
    return "办理可能已提交，请稍后在“" + place + "”中查看，勿重复办理";
}

bool holds(const std::vector<std::string>& rows, const std::string& row) {
    return std::find(rows.begin(), rows.end(), row) != rows.end();
}

class ServiceChangeText : public ServiceScreensTest {
protected:
    void TearDown() override {
        window->setRootViewController(nullptr);
        QuvGlobal::sharedQuvGlobal()->setUserModel(nullptr);
        ServiceScreensTest::TearDown();
    }
    static Route cpRoute(int64_t cmd) { return commandRoute(DataConfig::GET_CP_MODULE(), cmd); }
};

// Each edition names, for the teacher's joint opening (10087) and for the
// family's own opening or cancelling (10091, 10092), a row that role's side
// menu has and that opens something; where the family's menu has none, the
// app's detail, whose "订购" opens the family's services; where neither, no
// place at all.
TEST_F(ServiceChangeText, AnUnknownChangeNamesAPlaceTheEditionGivesItsRole) {
    enum class Family { Row, AppDetail, Nowhere };
    struct Case {
        const char* edition;
        const char* teacherRow;  // nullptr: the teacher's menu leads to no pupil's services
        Family family;
        const char* familyRow = nullptr;
    };
    const Case cases[] = {
        {.edition = "QuvTarsel", .teacherRow = nullptr, .family = Family::Nowhere},
        {.edition = "QuvPomra", .teacherRow = nullptr, .family = Family::AppDetail},
        {.edition = "QuvKesmar", .teacherRow = "业务协办", .family = Family::Row, .familyRow = "业务开通"},
        {.edition = "QuvOrvin", .teacherRow = nullptr, .family = Family::AppDetail},
        {.edition = "QuvLunvar", .teacherRow = nullptr, .family = Family::Row, .familyRow = "业务办理"},
        {.edition = "QuvSorvik", .teacherRow = "班圈管理", .family = Family::Row, .familyRow = "已订购"},
        {.edition = "PennarollForKm", .teacherRow = nullptr, .family = Family::AppDetail},
        {.edition = "QuvWendaro", .teacherRow = nullptr, .family = Family::Row, .familyRow = "我的订购"},
        {.edition = "QuvWendaroProvince", .teacherRow = nullptr, .family = Family::Row, .familyRow = "我的订购"},
    };
    // The rows that lead a teacher to a pupil's family services, and a parent to the family's.
    const char* teacherRows[] = {"业务协办", "班圈管理"};
    const char* familyRows[] = {"业务开通", "开通业务", "业务办理", "已订购", "我的订购"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edition);
        serveSchoolAs(c.edition);
        const ServiceChangeLook& look = ServiceChangeLook::current();

        signIn(1);
        const std::vector<std::string> teacher = sideMenuTitles();
        const std::string joint = look.unknownResultText(Who::Teacher);
        if (c.teacherRow) {
            EXPECT_EQ(joint, namingPlace(c.teacherRow));
            EXPECT_TRUE(holds(teacher, c.teacherRow)) << "the teacher's side menu has the row";
            EXPECT_TRUE(PersonalCenterViewController::rowOpensSomething(c.teacherRow));
        } else {
            EXPECT_EQ(joint, ServiceChangeLook::kWithoutPlaceText);
            for (const char* row : teacherRows) EXPECT_FALSE(holds(teacher, row)) << "no " << row << " to name";
        }
        QuvGlobal::sharedQuvGlobal()->setUserModel(nullptr);

        signIn(2);
        const std::vector<std::string> parent = sideMenuTitles();
        const std::string own = look.unknownResultText(Who::Family);
        switch (c.family) {
            case Family::Row:
                EXPECT_EQ(own, namingPlace(c.familyRow));
                EXPECT_TRUE(holds(parent, c.familyRow)) << "the parent's side menu has the row";
                EXPECT_TRUE(PersonalCenterViewController::rowOpensSomething(c.familyRow));
                break;
            case Family::AppDetail:
                EXPECT_EQ(own, ServiceChangeLook::kInDetailText);
                EXPECT_NE(own.find(std::string("“") + CPDetailViewController::kPackagesTitle + "”"), std::string::npos);
                EXPECT_FALSE(CPDetailLook::current().ordersByPhone) << "the detail's 订购 opens the services";
                break;
            case Family::Nowhere:
                EXPECT_EQ(own, ServiceChangeLook::kWithoutPlaceText);
                EXPECT_TRUE(CPDetailLook::current().ordersByPhone) << "the detail opens no services";
                break;
        }
        if (c.family != Family::Row) {
            for (const char* row : familyRows) EXPECT_FALSE(holds(parent, row)) << "no " << row << " to name";
        }
        // The list an unsubscription was started from wins.
        EXPECT_EQ(look.unknownResultText(Who::Family, MyOrderListViewController::kTitle), namingPlace("我的订购"));
        QuvGlobal::sharedQuvGlobal()->setUserModel(nullptr);
    }
}

// The teacher's assisted opening on a service's detail names the teacher's row.
TEST_F(ServiceChangeText, AnAssistedOpeningThatTimesOutNamesTheTeachersRow) {
    serveSchoolAs("QuvSorvik");
    signIn(1);
    auto member = std::make_shared<BusinessListModel>();
    member->userId = "6006";
    member->userName = "赵小禾";
    member->phone = "13800000012";
    auto package = service<BusinessDetailModel>("RD", "阅读套餐", Fen(500));
    auto detail = std::make_shared<BusinessDetailViewController>();
    detail->userId = "6006";
    detail->businessItem = member;
    detail->loadBusinessDetailData(package);
    host(detail);
    const Route opening = cpRoute(CPModuleData::kBusinessOpenCmd);
    Hold slow = backend.hold(opening);
    ASSERT_TRUE(tap(*detail->openButton()));
    letTimePass();
    ASSERT_TRUE(answerAlert(BusinessDetailViewController::kGoTitle));
    ASSERT_TRUE(backend.waitForRequests(opening, 1));
    // The family's services, which the detail reads again, answer only when the test says.
    Hold reread = backend.hold(cpRoute(CPModuleData::kBusinessDetailCmd));
    platform::advanceClock(NetworkHelper::timeoutForCommand(CPModuleData::kBusinessOpenCmd));
    ASSERT_TRUE(WAIT_FOR(showsText(namingPlace("班圈管理"))));
    EXPECT_TRUE(showsText(ConfirmedCommand::kUnknownTitle));
    ASSERT_TRUE(tapText("确定"));
    letTimePass();
    EXPECT_FALSE(detail->openButton()->isEnabled()) << "nothing opens it again before the fresh read";
    reread.release();
    slow.release();
}

// "退订" from "我的订购" opens the edition's unsubscribe screen; its code
// request that times out names the list it came from, which reads the
// services again as it comes back into view.
TEST_F(ServiceChangeText, AnUnsubscriptionFromTheOrderedListNamesThatList) {
    struct Case {
        const char* edition;
        const char* screen;
    };
    const Case cases[] = {
        {.edition = "QuvTarsel", .screen = "OpeningOfBusinessViewController"},
        {.edition = "QuvWendaroProvince", .screen = "WdOpeningOfBusinessViewController"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edition);
        serveSchoolAs(c.edition);
        signIn(2);
        QuvGlobal::sharedQuvGlobal()->updateCurrentRole([](RoleModel& role) { role.isMobileNumber = true; });
        reply(DataConfig::GET_CP_MODULE(), CPModuleData::kBusinessDetailCmd,
              {{"items", json::array({{{"businessCode", "PA"},
                                       {"name", "平安短信"},
                                       {"price", 500},
                                       {"status", 1},
                                       {"belongTo", "0"}}})}});
        auto list = std::make_shared<MyOrderListViewController>();
        auto nav = host(list);
        ASSERT_TRUE(WAIT_FOR(list->dataSource().size() == 1));
        letTimePass();
        ASSERT_TRUE(tapUncovered([&]() -> std::shared_ptr<ui::View> {
            window->layoutIfNeeded();
            auto row = std::dynamic_pointer_cast<OrderBusinessCell>(
                list->orderTbaleView()->cellForRowAtIndexPath(ui::IndexPath::forRow(0, 0)));
            return row ? row->cancelButton() : nullptr;
        }));
        letTimePass();
        auto unsubscribe = top<BusinessCodeScreen>(*nav);
        ASSERT_TRUE(unsubscribe);
        EXPECT_EQ(screenClassName(*unsubscribe), c.screen);
        EXPECT_FALSE(unsubscribe->isOpen());

        const Route asking = cpRoute(CPModuleData::kBusinessOpenByMyselfCmd);
        Hold slow = backend.hold(asking);
        ASSERT_TRUE(tap(*unsubscribe->getCodeButton()));
        ASSERT_TRUE(backend.waitForRequests(asking, 1));
        platform::advanceClock(NetworkHelper::timeoutForCommand(CPModuleData::kBusinessOpenByMyselfCmd));
        ASSERT_TRUE(WAIT_FOR(showsText(namingPlace(MyOrderListViewController::kTitle))));
        EXPECT_TRUE(showsText(ConfirmedCommand::kUnknownTitle));
        ASSERT_TRUE(tapText("确定"));
        letTimePass();
        slow.release();
        window->setRootViewController(nullptr);
        QuvGlobal::sharedQuvGlobal()->setUserModel(nullptr);
        letTimePass(3000);
    }
}

}  // namespace
