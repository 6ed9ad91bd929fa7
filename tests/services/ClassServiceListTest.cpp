// The teacher's class service list driven through the event layer: the
// classes of the role database, each class's students with their
// class-circle states and masked phones and an invitation for a parent
// not yet invited, or the members with their services leading to the
// family's list.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "desk/MainIndexModuleData.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "services/BusinessListCell.h"
#include "services/BusinessListViewController.h"
#include "services/NewBusinessListViewController.h"
#include "session/BasicModuleData.h"
#include "session/BusinessModels.h"
#include "study/CPModuleData.h"
#include "tests/services/ServiceScreensFixture.h"
#include "tests/support/Waiting.h"
#include "views/buttons/CellButton.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;

// Drives the class service list from sign-in to tap, and compares what its rows show with what
// reached the back end. `openList` has to run first: it serves the school in the given edition,
// signs in, and sets `list_` and `nav_`, which the other helpers and the tests dereference. `rows`
// and `rowNamed` read the cells on show, while `mainBodies` reads the requests sent. The edition
// decides the kind of row: one test gets students to invite, the other members with a detail
// button.
class ClassServiceList : public ServiceScreensTest {
protected:
    // A failed wait here is recorded but does not stop the test, because the fatal ASSERT macros
    // cannot be used in a function that returns a value.
    std::shared_ptr<BusinessListViewController> openList(const std::string& edition) {
        serveSchoolAs(edition);
        signIn(1);
        // The teacher's classes reach the role database with the base data.
        EXPECT_TRUE(WAIT_FOR(BasicModuleData::sharedBasicModuleData()->localClassList().size() == 2));
        // Created only after the wait, so the controller starts with both classes already stored.
        list_ = std::make_shared<BusinessListViewController>();
        nav_ = host(list_);
        return list_;
    }
    // Each row as "name phone button".
    std::vector<std::string> rows() {
        // Lays out pending changes first, so that the cells read below match the current data.
        window->layoutIfNeeded();
        std::vector<std::string> out;
        // Only cells on show are listed, so a row scrolled out of view would be missing from the
        // result.
        for (const auto& cell : list_->mainTableView()->visibleCells())
            if (auto row = std::dynamic_pointer_cast<BusinessListCell>(cell))
                out.push_back(row->userNameLabel()->text() + " " + row->phoneLabel()->text() + " " +
                              row->detailButton()->currentTitle());
        return out;
    }
    // Gives the first visible row with exactly this name, or null. The tests dereference the
    // result directly, so the name must be on show.
    std::shared_ptr<BusinessListCell> rowNamed(const std::string& name) {
        window->layoutIfNeeded();
        for (const auto& cell : list_->mainTableView()->visibleCells())
            if (auto row = std::dynamic_pointer_cast<BusinessListCell>(cell);
                row && row->userNameLabel()->text() == name)
                return row;
        return nullptr;
    }
    std::vector<json> mainBodies(int64_t cmd) { return bodiesFor(DataConfig::GET_MAININDEX_MODULE(), cmd); }

    std::shared_ptr<BusinessListViewController> list_;
    std::shared_ptr<BaseNavigationViewController> nav_;
};

TEST_F(ClassServiceList, StudentsShowTheirStatesAndAParentNotInvitedIsInvited) {
    openList("QuvSorvik");
    ASSERT_TRUE(WAIT_FOR(list_->rowCount() == 4));
    letTimePass();
    ASSERT_EQ(list_->classList.size(), 2u);
    // The id goes out as text here and as a number in the invitation below; JSON "41" and 41 do
    // not compare equal, so both forms are pinned. A missing key yields null and fails the
    // comparison.
    EXPECT_EQ(mainBodies(MainIndexModuleData::kClassCircleStudentsCmd).at(0).value("classId", json()), json("41"));
    // An eleven-digit phone keeps its first three and last four digits, 13800000020 becoming
    // 138****0020; the four-digit 8123 is shown whole.
    EXPECT_EQ(rows(), (std::vector<std::string>{"林小雨 138****0002 已加入", "赵小禾 138****0012 待家长确认",
                                                "陈一一 138****0020 立即邀请", "周可 8123 立即邀请"}));

    // A parent who joined is not invited again.
    ASSERT_TRUE(tap(*rowNamed("林小雨")->detailButton()));
    // Gives a wrongly raised alert time to appear; checked at once, the list could be empty too
    // early.
    letTimePass();
    EXPECT_TRUE(platform::ui::AlertView::visibleAlerts().empty());

    ASSERT_TRUE(tap(*rowNamed("陈一一")->detailButton()));
    letTimePass();
    auto alerts = platform::ui::AlertView::visibleAlerts();
    // Fatal, since `back()` on an empty list is undefined.
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts.back()->title().value_or(""), BusinessListViewController::kInviteTitle);
    answerAlert("邀请");
    ASSERT_TRUE(WAIT_FOR(!mainBodies(MainIndexModuleData::kInviteParentCmd).empty()));
    const auto invitation = mainBodies(MainIndexModuleData::kInviteParentCmd).at(0);
    EXPECT_EQ(invitation.value("classId", json()), json(41)) << invitation.dump();
    EXPECT_EQ(invitation.value("studentId", json()), json(6020));
    EXPECT_EQ(invitation.value("studentName", json()), json("陈一一"));
    // The full number is sent, although the row shows it masked.
    EXPECT_EQ(invitation.value("stuPhoneNum", json()), json("13800000020"));
    EXPECT_EQ(invitation.value("isInvited", json()), json(1));
    EXPECT_EQ(invitation.value("isNewStudent", json()), json(0));
    // The first request came from opening the list, so a second one proves the refresh.
    ASSERT_TRUE(WAIT_FOR(mainBodies(MainIndexModuleData::kClassCircleStudentsCmd).size() >= 2))
        << "the class is asked for again after the invitation";
    // Until its answer took the loading prompt away (prompts fade on the virtual clock).
    ASSERT_TRUE(WAIT_FOR(progressOverlayTexts(overlayIsShown).empty()));

    // The second class.
    auto column = list_->leftTableView();
    // Rows count from zero, so row 1 is the second class.
    auto second = column->cellForRowAtIndexPath(platform::ui::IndexPath::forRow(1, 0));
    ASSERT_NE(second, nullptr);
    ASSERT_TRUE(tap(*second));
    // The count falls from four to two once the second class's students have replaced the first's.
    ASSERT_TRUE(WAIT_FOR(list_->rowCount() == 2));
    letTimePass();
    EXPECT_EQ(rows(), (std::vector<std::string>{"郑一鸣 138****0023 已加入", "孙可 138****0024 已加入"}));
}

TEST_F(ClassServiceList, AMembersDetailOpensTheFamilysListForThatMember) {
    openList("QuvKesmar");
    ASSERT_TRUE(WAIT_FOR(list_->rowCount() == 2));
    letTimePass();
    EXPECT_EQ(cpBodies(CPModuleData::kBusinessListCmd).at(0).value("classId", json()), json("41"));
    // In this edition the phones are shown unmasked.
    EXPECT_EQ(rows(), (std::vector<std::string>{"林小雨 13800000002 详情", "赵小禾 13800000012 详情"}));
    // Taps the second row, so a screen that always took the first member would fail the id checks
    // below.
    ASSERT_TRUE(tap(*rowNamed("赵小禾")->detailButton()));
    ASSERT_TRUE(WAIT_FOR(top<NewBusinessListViewController>(*nav_) != nullptr));
    auto family = top<NewBusinessListViewController>(*nav_);
    EXPECT_EQ(family->title(), "业务详情");
    ASSERT_NE(family->businessItem, nullptr);
    EXPECT_EQ(family->businessItem->userId, "6006");
    ASSERT_TRUE(WAIT_FOR(!cpBodies(CPModuleData::kBusinessDetailCmd).empty()));
    // The member's id is text on the item, "6006", but goes out as the number 6006.
    EXPECT_EQ(cpBodies(CPModuleData::kBusinessDetailCmd).at(0).value("familyId", json()), json(6006));
}
