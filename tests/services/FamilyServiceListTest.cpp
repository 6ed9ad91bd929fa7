// The family service list driven through the event layer: a family's own
// packages split by their members' state and counted, a group row that
// opens and closes, the opening road of the edition from a row's button,
// and the teacher's list with and without a member.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/foundation/Dispatch.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ExpandableTableView.h"
#include "services/BusinessDetailCell.h"
#include "services/NewBusinessListViewController.h"
#include "services/OpeningOfBusinessViewController.h"
#include "services/RegisterGuideViewController.h"
#include "session/BusinessModels.h"
#include "shell/PromptViews.h"
#include "study/CPModuleData.h"
#include "tests/services/ServiceScreensFixture.h"
#include "tests/support/Waiting.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;

namespace {

// The one status value goes out under both "status" and "state", so the two can't disagree in a
// test. A belongTo of "0" makes a top-level row, and any other value is the businessCode of the
// group the member sits under, as "G" does for G-1. The description is the name plus 的说明, which
// the member test checks again.
json familyPackage(const char* code, const char* name, int status, const char* belongTo, int isPackage) {
    return {{"businessCode", code},   {"name", name},
            {"price", 500},           {"status", status},
            {"state", status},        {"belongTo", belongTo},
            {"isPackage", isPackage}, {"desc", std::string(name) + "的说明"},
            {"usedMonth", 2},         {"payType", "1"}};
}

// A group with one opened and two openable members, an opened single
// service and an openable one.
json mixedFamily() {
    return json::array({familyPackage("G", "成长套餐", 1, "0", 1), familyPackage("G-1", "到校通知", 1, "G", 0),
                        familyPackage("G-2", "成绩速递", 0, "G", 0), familyPackage("G-3", "作业提醒", 0, "G", 0),
                        familyPackage("S1", "平安短信", 1, "0", 0), familyPackage("S2", "阅读套餐", 0, "0", 0)});
}

}  // namespace

// openList, or a test that builds the list by hand, fills list_ and nav_. rowNames and rowNamed
// read list_ without a null check, so call them only after that.
class FamilyServiceList : public ServiceScreensTest {
protected:
    // The reply is set before host() because the list asks for its services by itself once it is
    // shown. The wait needs both an openable count and no progress overlay, since kept services
    // alone could already raise the count. It is an EXPECT because gtest's ASSERT macros can't be
    // used in a function that returns a value. A second call replaces both list_ and nav_.
    std::shared_ptr<NewBusinessListViewController> openList(const std::string& edition) {
        serveSchoolAs(edition);
        signIn(2);
        reply(DataConfig::GET_CP_MODULE(), CPModuleData::kBusinessDetailCmd, {{"items", mixedFamily()}});
        list_ = std::make_shared<NewBusinessListViewController>();
        list_->setTitle("订购");
        nav_ = host(list_);
        // The fresh answer in (what an earlier answer kept may show first).
        EXPECT_TRUE(
            WAIT_FOR(list_->openableCount() > 0 && progressOverlays(overlayIsShown, list_->view().get()).empty()));
        letTimePass();
        window->layoutIfNeeded();
        return list_;
    }
    // The names on the list's rows as they are laid out now.
    std::vector<std::string> rowNames() {
        // Layout is forced first, since a tap may have added or removed rows that have no cells
        // yet.
        window->layoutIfNeeded();
        std::vector<std::string> names;
        // Cells of any other kind fail the cast and are skipped, so the result holds service names
        // alone, opened section before openable section.
        for (const auto& cell : list_->businessTableView()->visibleCells())
            if (auto row = std::dynamic_pointer_cast<BusinessDetailCell>(cell))
                names.push_back(row->appNameLabel()->text());
        return names;
    }
    // Gives the first match in table order, so it suits only names that show once. 成长套餐 has a row
    // in both sections and would always give the opened one. Null means no such row is laid out,
    // which callers must check.
    std::shared_ptr<BusinessDetailCell> rowNamed(const std::string& name) {
        window->layoutIfNeeded();
        for (const auto& cell : list_->businessTableView()->visibleCells())
            if (auto row = std::dynamic_pointer_cast<BusinessDetailCell>(cell);
                row && row->appNameLabel()->text() == name)
                return row;
        return nullptr;
    }

    std::shared_ptr<NewBusinessListViewController> list_;
    std::shared_ptr<BaseNavigationViewController> nav_;
};

TEST_F(FamilyServiceList, AMixedGroupShowsInBothSectionsWithItsMembersCountedByState) {
    openList("QuvKesmar");
    // 到校通知 and 平安短信 make the 2; 成绩速递, 作业提醒 and 阅读套餐 make the 3. The group row itself adds to
    // neither count, although its own status is 1.
    EXPECT_EQ(list_->openedCount(), 2);
    EXPECT_EQ(list_->openableCount(), 3);
    EXPECT_TRUE(showsText("已开通服务（2）"));
    EXPECT_TRUE(showsText("可开通服务（3）"));
    // The first two names are the opened section and the last two the openable one. The group
    // stands in both because its members are in both states.
    EXPECT_EQ(rowNames(), (std::vector<std::string>{"成长套餐", "平安短信", "成长套餐", "阅读套餐"}));
    // The id must be the JSON number 6001, as the string "6001" would not compare equal. A missing
    // key falls back to null and fails with the whole body printed.
    const auto body = cpBodies(CPModuleData::kBusinessDetailCmd).at(0);
    EXPECT_EQ(body.value("familyId", json()), json(6001)) << body.dump();

    // The openable copy of the group opens into its two openable members, numbered from 1.
    auto& table = *list_->businessTableView();
    auto openableGroup = platform::ui::IndexPath::forRow(0, 1);
    ASSERT_FALSE(table.isExpanded(openableGroup));
    // Members of open groups take up table rows too, so a group's place has to be turned into a
    // table path before its cell can be fetched. Sub-row 0 is the group's own row.
    auto groupCell = table.cellForRowAtIndexPath(*table.tableIndexPathFor(
        platform::ui::ExpandableIndexPath::forSubRow(0, openableGroup.row, openableGroup.section)));
    ASSERT_NE(groupCell, nullptr);
    ASSERT_TRUE(tap(*groupCell));
    letTimePass();
    EXPECT_TRUE(table.isExpanded(openableGroup));
    // The two members come right below the tapped copy. 到校通知 stays absent, so the copy in the
    // opened section has not opened along with it.
    EXPECT_EQ(rowNames(),
              (std::vector<std::string>{"成长套餐", "平安短信", "成长套餐", "成绩速递", "作业提醒", "阅读套餐"}));
    // This is the cell fetched before the tap, so the toggle text must change on that same cell.
    // The closing tap below uses it again.
    EXPECT_EQ(std::dynamic_pointer_cast<BusinessDetailCell>(groupCell)->toggleTextLabel()->text(),
              BusinessDetailCell::kCollapseText);
    keepScreenshot("family-services-expanded");

    ASSERT_TRUE(tap(*groupCell));
    letTimePass();
    EXPECT_FALSE(table.isExpanded(openableGroup));
    EXPECT_EQ(rowNames(), (std::vector<std::string>{"成长套餐", "平安短信", "成长套餐", "阅读套餐"}));
}

// The list opened again shows the services kept from the family's last
// answer at once, while the fresh answer is under way, and the fresh answer
// replaces them.
TEST_F(FamilyServiceList, TheServicesKeptFromTheLastAnswerShowFirstAndTheFreshAnswerReplacesThem) {
    openList("QuvKesmar");
    ASSERT_EQ(rowNames(), (std::vector<std::string>{"成长套餐", "平安短信", "成长套餐", "阅读套餐"}));
    // The first list leaves the screen before the reply changes, so the requests counted later
    // come from the second list.
    window->setRootViewController(nullptr);
    letTimePass();
    const Route route = commandRoute(DataConfig::GET_CP_MODULE(), CPModuleData::kBusinessDetailCmd);
    reply(DataConfig::GET_CP_MODULE(), CPModuleData::kBusinessDetailCmd,
          {{"items", json::array({familyPackage("S3", "课后服务", 0, "0", 0)})}});
    // The answer is held until what is kept had its time.
    Hold held = backend.hold(route);
    // The first list has already asked on this route, so only a count above this one proves that
    // the new list asked.
    const size_t asked = backend.requestsFor(route).size();
    // openList won't do here: it would put the mixed reply back and wait for the progress overlay
    // to go, which can't happen while the answer is held.
    list_ = std::make_shared<NewBusinessListViewController>();
    nav_ = host(list_);
    ASSERT_TRUE(WAIT_FOR(backend.requestsFor(route).size() > asked));
    // The read of what is kept runs on a global queue.
    WAIT_FOR(nothingUnderWay());
    letTimePass();
    // The answer is still held and would bring only 课后服务, so these four rows can come only from
    // what was kept.
    EXPECT_EQ(rowNames(), (std::vector<std::string>{"成长套餐", "平安短信", "成长套餐", "阅读套餐"}));
    EXPECT_TRUE(showsText("可开通服务（3）"));
    held.release();
    // Waiting for the exact list shows that the old rows are gone and not merely joined by the new
    // one.
    ASSERT_TRUE(WAIT_FOR(rowNames() == std::vector<std::string>{"课后服务"}));
    EXPECT_TRUE(showsText("可开通服务（1）"));
}

// Every row is drawn by its own state: the members of an opened group that
// are not opened yet are drawn as not opened, with their open button.
TEST_F(FamilyServiceList, EachMemberIsDrawnByItsOwnState) {
    openList("QuvKesmar");
    auto& table = *list_->businessTableView();
    struct Group {
        platform::ui::IndexPath path;
        const char* section;
        std::vector<std::string> members;
        bool opened;
    };
    // Both paths lead to the same group G, once per section, and each copy lists just the members
    // in that section's state.
    const Group groups[] = {
        {.path = platform::ui::IndexPath::forRow(0, 0), .section = "opened", .members = {"到校通知"}, .opened = true},
        {.path = platform::ui::IndexPath::forRow(0, 1),
         .section = "openable",
         .members = {"成绩速递", "作业提醒"},
         .opened = false},
    };
    for (const Group& g : groups) {
        SCOPED_TRACE(g.section);
        auto groupCell = table.cellForRowAtIndexPath(
            *table.tableIndexPathFor(platform::ui::ExpandableIndexPath::forSubRow(0, g.path.row, g.path.section)));
        ASSERT_NE(groupCell, nullptr);
        ASSERT_TRUE(tap(*groupCell));
        letTimePass();
        ASSERT_TRUE(table.isExpanded(g.path));
        for (const auto& name : g.members) {
            SCOPED_TRACE(name);
            auto member = rowNamed(name);
            ASSERT_NE(member, nullptr);
            // G itself has status 1, so a member drawn by its group's state would show 成绩速递 as
            // opened and fail here.
            EXPECT_EQ(member->type(), g.opened ? BusinessDetailCell::kOpened : BusinessDetailCell::kNotOpened);
            // The button and the date label exclude each other: an openable row has the button and
            // no date, an opened row the date and no button.
            EXPECT_EQ(member->openButton() != nullptr, !g.opened);
            EXPECT_EQ(member->appDateLabel() != nullptr, g.opened);
            if (!g.opened) {
                // The EXPECT above does not stop the test, so the pointers are asserted before
                // they are used.
                ASSERT_NE(member->openButton(), nullptr);
                ASSERT_NE(member->descLabel(), nullptr);
                EXPECT_TRUE(platform::ui::EventInjector::isVisible(*member->openButton()));
                EXPECT_EQ(member->openButton()->currentTitle(), "马上开通");
                EXPECT_EQ(member->descLabel()->text(), name + "的说明");
            }
        }
        if (!g.opened) keepScreenshot("family-services-members");
        // The group is closed again so that the next pass starts with just the four top rows.
        ASSERT_TRUE(tap(*groupCell));
        letTimePass();
    }
}

// The open button of a service not yet opened leads where the edition says.
TEST_F(FamilyServiceList, TheOpenButtonTakesTheEditionsRoad) {
    // Each edition ends on a different screen class that keeps the service in a different field,
    // so a case carries a check instead of a value. WAIT_FOR repeats it, so it must return false
    // while another screen is on top.
    struct Case {
        const char* edition;
        std::function<bool(BaseNavigationViewController&)> opened;
    } cases[] = {
        {.edition = "QuvKesmar",
         .opened =
             [](BaseNavigationViewController& nav) {
                 auto screen = top<OpeningOfBusinessViewController>(nav);
                 return screen && screen->title() == "套餐开通" && screen->businessDetailModel &&
                        screen->businessDetailModel->businessCode == "S2";
             }},
        {.edition = "QuvTarsel",
         .opened =
             [](BaseNavigationViewController& nav) {
                 auto form = top<RegisterGuideViewController>(nav);
                 // The order form holds its own model, whose modelId carries the business code of
                 // the tapped row.
                 return form && form->bussinessObj && form->bussinessObj->modelId == "S2";
             }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edition);
        openList(c.edition);
        auto row = rowNamed("阅读套餐");
        ASSERT_NE(row, nullptr);
        ASSERT_TRUE(tap(*row->openButton()));
        ASSERT_TRUE(WAIT_FOR(c.opened(*nav_)));
        window->setRootViewController(nullptr);
        letTimePass();
    }
}

TEST_F(FamilyServiceList, ATeachersListWithoutAMemberAsksForNothing) {
    serveSchoolAs("QuvKesmar");
    signIn(1);
    auto list = std::make_shared<NewBusinessListViewController>();
    host(list);
    // There is no event to wait for when nothing should be sent, so a fixed time passes before the
    // requests are counted.
    letTimePass();
    EXPECT_TRUE(cpBodies(CPModuleData::kBusinessDetailCmd).empty());
    EXPECT_EQ(list->businessTableView()->numberOfRowsInSection(0) + list->businessTableView()->numberOfRowsInSection(1),
              0);
    auto prompt =
        platform::ui::EventInjector::findByTag(TzUIViewHelper::kPromptViewTag, list->businessTableView().get());
    ASSERT_NE(prompt, nullptr) << "the empty prompt shows";
    EXPECT_TRUE(platform::ui::EventInjector::isVisible(*prompt));
}

// A teacher opens a member's service on the family's behalf once confirmed.
TEST_F(FamilyServiceList, ATeacherOpensAMembersServiceAfterConfirming) {
    serveSchoolAs("QuvKesmar");
    signIn(1);
    reply(DataConfig::GET_CP_MODULE(), CPModuleData::kBusinessDetailCmd, {{"items", mixedFamily()}});
    // The item is set before host(), as the list asks for this member's services when shown. Its
    // counts, 2 and 3, match those that mixedFamily gives.
    auto member = std::make_shared<BusinessListModel>();
    member->userId = "6001";
    member->userName = "林小雨";
    member->phone = "13800000002";
    member->openedCount = 2;
    member->openCount = 3;
    list_ = std::make_shared<NewBusinessListViewController>();
    list_->businessItem = member;
    nav_ = host(list_);
    ASSERT_TRUE(WAIT_FOR(list_->openableCount() > 0));
    letTimePass();
    window->layoutIfNeeded();
    EXPECT_TRUE(showsText("林小雨"));
    EXPECT_TRUE(showsText("已开通: 2"));
    // The member's userId is the string "6001", yet the request must carry it as a number.
    EXPECT_EQ(cpBodies(CPModuleData::kBusinessDetailCmd).at(0).value("familyId", json()), json(6001));

    auto row = rowNamed("阅读套餐");
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(tap(*row->openButton()));
    letTimePass();
    auto alerts = platform::ui::AlertView::visibleAlerts();
    ASSERT_FALSE(alerts.empty());
    // Only this part of the message is compared: name, phone in brackets, then the quoted service.
    // The wording around it may vary.
    EXPECT_NE(alerts.back()->message().value_or("").find("林小雨(13800000002)协办开通\"阅读套餐\""), std::string::npos);
    answerAlert("去开通");
    ASSERT_TRUE(WAIT_FOR(!cpBodies(CPModuleData::kBusinessOpenCmd).empty()));
    // The order names the member's family and not the teacher, with S2 for 阅读套餐 and open as 1. No
    // reply is set for this command, so the test ends at what was sent.
    const auto body = cpBodies(CPModuleData::kBusinessOpenCmd).at(0);
    EXPECT_EQ(body.value("familyId", json()), json(6001)) << body.dump();
    EXPECT_EQ(body.value("businessCode", json()), json("S2"));
    EXPECT_EQ(body.value("open", json()), json(1));
}
