// An order, opening or cancelling the server accepted shows at once on every
// screen of the stack that shows the service's or the app's state, in the
// editions that order an app through its packages, on each way a person
// goes: the app's detail, its packages ("业务详情") and a package's detail
// to the opening form; the school's services; "我的订购" to "退订". Driven
// through the event layer against the sample school, which keeps what the
// client asked for.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/foundation/Sandbox.h"
#include "platform/ui/Button.h"
#include "platform/ui/ExpandableTableView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "services/BusinessDetailCell.h"
#include "services/BusinessDetailViewController.h"
#include "services/BusinessListCell.h"
#include "services/BusinessListViewController.h"
#include "services/NewBusinessListViewController.h"
#include "services/OpeningOfBusinessViewController.h"
#include "services/RegisterGuideViewController.h"
#include "services/StudentOpenCPViewController.h"
#include "services/StudentOpenedCPListViewController.h"
#include "services/WdOpeningOfBusinessViewController.h"
#include "session/BasicModuleData.h"
#include "session/BusinessModels.h"
#include "session/UserModuleData.h"
#include "settings/reviews/MyOrderListViewController.h"
#include "settings/reviews/OrderBusinessCell.h"
#include "shell/RouteHelper.h"
#include "study/CPDetailViewController.h"
#include "study/CPModels.h"
#include "study/CPModuleData.h"
#include "tests/services/ServiceScreensFixture.h"
#include "tests/support/TestBackend.h"
#include "tests/support/Waiting.h"
#include "views/buttons/CellButton.h"
#include "views/buttons/NbButton.h"
#include "views/input/TzImageValueView.h"
#include "views/rows/TzNameValue.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;
namespace ui = platform::ui;

namespace {

class AcceptedOrderShown;

// What a way to the order leaves on the stack: each screen that shows the
// state, with whether it shows the accepted change now.
struct Watched {
    std::string name;
    std::weak_ptr<ui::ViewController> screen;
    std::function<bool(ui::ViewController&)> showsChange;
};

struct Way {
    const char* name;
    // Opens the screens, sends the order through them and answers its end;
    // the screens that show the change.
    std::vector<Watched> (AcceptedOrderShown::*walk)();
};

class AcceptedOrderShown : public ServiceScreensTest {
public:
    // From 汉字书写's detail to its packages, and 书写套餐's opening from its row.
    std::vector<Watched> fromPackages() {
        std::vector<Watched> watched = appAndPackages(7);
        auto list = top<NewBusinessListViewController>(*nav_);
        if (!list) return {};
        auto row = packageRow(*list, "书写套餐", BusinessDetailCell::kNotOpened);
        EXPECT_TRUE(row && row->openButton() && tap(*row->openButton()));
        accept();
        return watched;
    }
    // The same through the package's own detail.
    std::vector<Watched> fromPackageDetail() {
        std::vector<Watched> watched = appAndPackages(7);
        auto list = top<NewBusinessListViewController>(*nav_);
        if (!list) return {};
        auto row = packageRow(*list, "书写套餐", BusinessDetailCell::kNotOpened);
        EXPECT_TRUE(row && tap(*row));
        EXPECT_TRUE(WAIT_FOR(top<BusinessDetailViewController>(*nav_) != nullptr));
        auto detail = top<BusinessDetailViewController>(*nav_);
        if (!detail || !detail->openButton()) return {};
        watched.push_back(
            {.name = "the package's detail", .screen = detail, .showsChange = [](ui::ViewController& shown) {
                 auto& package = static_cast<BusinessDetailViewController&>(shown);
                 // (Under the form, or popped with the way back, it is not on the screen.)
                 return !package.openButton() && package.openDateLabel() &&
                        package.openDateLabel()->isDescendantOf(package.view().get());
             }});
        EXPECT_TRUE(tap(*detail->openButton()));
        accept();
        return watched;
    }
    // A service of the child's school ordered, under 英语绘本's detail and the ordered services.
    std::vector<Watched> fromSchoolServices() {
        std::vector<Watched> watched = {appDetail(5)};
        auto ordered = std::make_shared<StudentOpenedCPListViewController>();
        nav_->pushViewController(ordered, false);
        EXPECT_TRUE(WAIT_FOR(!ordered->dataSources().empty() && nothingUnderWay()));
        watched.push_back({.name = "the ordered services", .screen = ordered, .showsChange = [](ui::ViewController& s) {
                               for (const auto& service :
                                    static_cast<StudentOpenedCPListViewController&>(s).dataSources())
                                   if (service->businessId == "EN") return true;
                               return false;
                           }});
        auto school = std::make_shared<StudentOpenCPViewController>();
        nav_->pushViewController(school, false);
        EXPECT_TRUE(WAIT_FOR(school->dataSource.size() == 3 && nothingUnderWay()));
        watched.push_back(
            {.name = "the school's services", .screen = school, .showsChange = [this](ui::ViewController& s) {
                 auto card = schoolCard(static_cast<StudentOpenCPViewController&>(s), 2);
                 return card && card->subTitleLabel()->text() == "已有57人开通英语启蒙套餐";
             }});
        auto card = schoolCard(*school, 2);
        EXPECT_TRUE(card && tap(*card));
        letTimePass(300);
        EXPECT_TRUE(tap(*school->confirmButton()));
        EXPECT_TRUE(answerAlert("确定"));
        return watched;
    }
    // 示例阅读's 阅读套餐 given up from "我的订购", under the app's detail.
    std::vector<Watched> fromOrderedList() {
        std::vector<Watched> watched = {appDetail(3, false)};
        auto orders = std::make_shared<MyOrderListViewController>();
        nav_->pushViewController(orders, false);
        EXPECT_TRUE(WAIT_FOR(!orders->dataSource().empty() && nothingUnderWay()));
        // Only what is ordered is listed: the package given up leaves the list.
        watched.push_back({.name = "我的订购", .screen = orders, .showsChange = [](ui::ViewController& s) {
                               for (const auto& record : static_cast<MyOrderListViewController&>(s).dataSource())
                                   if (record->businessCode == "RD") return false;
                               return true;
                           }});
        window->layoutIfNeeded();
        std::shared_ptr<OrderBusinessCell> row;
        for (const auto& cell : orders->orderTbaleView()->visibleCells()) {
            auto shown = std::dynamic_pointer_cast<OrderBusinessCell>(cell);
            if (shown && shown->titleLabel()->text() == "阅读套餐") row = shown;
        }
        EXPECT_TRUE(row && tap(*row->cancelButton()));
        accept();
        return watched;
    }

protected:
    // The app's detail, with what it shows once the order went through
    // ("已订购"), or once the order was given up (ordering offered again).
    Watched appDetail(int64_t cpId, bool ordered = true) {
        auto detail = openAppDetail(cpId, nav_);
        if (detail) {
            EXPECT_EQ(detail->isOrdered(), !ordered) << "before";
        }
        return {.name = "the app's detail", .screen = detail, .showsChange = [ordered](ui::ViewController& s) {
                    auto& app = static_cast<CPDetailViewController&>(s);
                    const bool offered = app.dinggouBtn()->isEnabled() &&
                                         app.dinggouBtn()->currentTitle() == CPDetailViewController::kOrderTitle;
                    return ordered ? app.isOrdered() &&
                                         app.dinggouBtn()->currentTitle() == CPDetailViewController::kOrderedTitle &&
                                         !app.dinggouBtn()->isEnabled()
                                   : !app.isOrdered() && offered;
                }};
    }
    // The app's detail and, through its order button, its packages.
    std::vector<Watched> appAndPackages(int64_t cpId) {
        std::vector<Watched> watched = {appDetail(cpId)};
        auto detail = top<CPDetailViewController>(*nav_);
        if (!detail) return {};
        EXPECT_TRUE(WAIT_FOR(detail->dinggouBtn()->isEnabled()));
        EXPECT_TRUE(tap(*detail->dinggouBtn()));
        EXPECT_TRUE(WAIT_FOR(top<NewBusinessListViewController>(*nav_) != nullptr));
        auto list = top<NewBusinessListViewController>(*nav_);
        if (!list) return {};
        EXPECT_TRUE(WAIT_FOR(list->openableCount() > 0 && nothingUnderWay()));
        EXPECT_EQ(list->title(), "业务详情");
        watched.push_back({.name = "业务详情", .screen = list, .showsChange = [this](ui::ViewController& s) {
                               auto& packages = static_cast<NewBusinessListViewController&>(s);
                               return !packageRow(packages, "书写套餐", BusinessDetailCell::kNotOpened);
                           }});
        return watched;
    }
    // The row of the package drawn as opened or not, if the list shows one.
    std::shared_ptr<BusinessDetailCell> packageRow(NewBusinessListViewController& list, const std::string& name,
                                                   uint64_t type) {
        window->layoutIfNeeded();
        for (const auto& cell : list.businessTableView()->visibleCells()) {
            auto row = std::dynamic_pointer_cast<BusinessDetailCell>(cell);
            if (row && row->type() == type && row->appNameLabel()->text() == name) return row;
        }
        return nullptr;
    }
    std::shared_ptr<SchoolCpListCell> schoolCard(StudentOpenCPViewController& school, long row) {
        window->layoutIfNeeded();
        return std::dynamic_pointer_cast<SchoolCpListCell>(
            school.mainTableView()->cellForRowAtIndexPath(ui::IndexPath::forRow(row, 0)));
    }
    // Fills the opening or cancelling form in front as a person does and sends it.
    void accept() {
        ASSERT_TRUE(WAIT_FOR(nothingUnderWay()));
        auto form = nav_->topViewController();
        if (auto payer = std::dynamic_pointer_cast<WdOpeningOfBusinessViewController>(form)) {
            if (payer->payNumberTextField()) payer->payNumberTextField()->setText("13800000002");
            payer->verificationNumberTextField()->setText("246810");
            ASSERT_TRUE(tap(*payer->openBusinessButton()));
        } else if (auto code = std::dynamic_pointer_cast<OpeningOfBusinessViewController>(form)) {
            code->verificationNV()->valueTextField()->setText("246810");
            ASSERT_TRUE(tap(*code->openBusinessButton()));
        } else if (auto guide = std::dynamic_pointer_cast<RegisterGuideViewController>(form)) {
            ASSERT_TRUE(WAIT_FOR(guide->classObj != nullptr && nothingUnderWay()));
            ASSERT_TRUE(tapText(RegisterGuideViewController::kSubmitTitle));
        } else {
            FAIL() << "no opening form in front";
        }
    }

    std::shared_ptr<BaseNavigationViewController> nav_;
};

const Way kWays[] = {
    {.name = "业务详情 to the form", .walk = &AcceptedOrderShown::fromPackages},
    {.name = "the package's detail to the form", .walk = &AcceptedOrderShown::fromPackageDetail},
    {.name = "the school's services", .walk = &AcceptedOrderShown::fromSchoolServices},
    {.name = "我的订购 to 退订", .walk = &AcceptedOrderShown::fromOrderedList},
};

}  // namespace

TEST_F(AcceptedOrderShown, EveryScreenOnTheStackShowsTheAcceptedChangeAtOnce) {
    // The sample school whose school also offers 英语启蒙套餐, which the sample parent has not ordered.
    json school;
    std::ifstream(SampleSchool::defaultFile()) >> school;
    school["learningApps"]["schoolPackages"].push_back({{"id", "EN"},
                                                        {"name", "英语启蒙套餐"},
                                                        {"desc", "英语绘本的全部内容。"},
                                                        {"price", "8"},
                                                        {"openCount", "56"},
                                                        {"thumb", "/sample-apps/package-en.png"},
                                                        {"introUrl", "/sample-pages/learning.html"}});
    const auto file = platform::sandbox::tmp() / "school-offers-en.json";
    std::ofstream(file) << school.dump();
    for (const char* edition : {"QuvWendaro", "QuvWendaroProvince", "QuvSorvik"}) {
        for (const Way& way : kWays) {
            SCOPED_TRACE(std::string(edition) + ", " + way.name);
            runAs(edition);
            auto served = SampleSchool::load(file);
            ASSERT_TRUE(served);
            served->serveOn(backend);
            signIn(2);
            UserModuleData::saveAccountNo(std::string("13800000002"), std::string("parent2026"));
            const std::vector<Watched> watched = (this->*way.walk)();
            ASSERT_FALSE(watched.empty());
            for (const Watched& w : watched) {
                auto screen = w.screen.lock();
                if (!screen) continue;  // gone with the way back
                EXPECT_TRUE(WAIT_FOR(w.showsChange(*screen))) << w.name;
            }
            ASSERT_NE(watched.front().screen.lock(), nullptr) << "the first screen stays";
            window->setRootViewController(nullptr);
            for (const char* done : {RegisterGuideViewController::kDoneButtonTitle, "确定"}) {
                if (showsText(done)) tapText(done);
            }
            letTimePass(3000);
            WAIT_FOR(nothingUnderWay());
            QuvGlobal::sharedQuvGlobal()->setUserModel(nullptr);
        }
    }
}

// A teacher's assisted opening accepted: the member's family list shows the
// service opened and the family's counts in its header, and the class list
// beneath counts it for the member, in the editions that list class members
// with their services.
TEST_F(AcceptedOrderShown, ATeachersAssistedOpeningShowsInTheFamilyListAndTheClassList) {
    for (const char* edition : {"QuvWendaro", "QuvWendaroProvince", "QuvKesmar"}) {
        SCOPED_TRACE(edition);
        serveSchoolAs(edition);
        signIn(1);
        ASSERT_TRUE(WAIT_FOR(BasicModuleData::sharedBasicModuleData()->localClassList().size() == 2));
        auto classes = std::make_shared<BusinessListViewController>();
        nav_ = host(classes);
        ASSERT_TRUE(WAIT_FOR(classes->rowCount() == 2 && nothingUnderWay()));
        auto memberOf = [&](const std::string& name) -> std::shared_ptr<BusinessListModel> {
            for (size_t row = 0; row < classes->rowCount(); ++row) {
                auto member = classes->memberAt(row);
                if (member && member->userName == name) return member;
            }
            return nullptr;
        };
        ASSERT_TRUE(memberOf("赵小禾"));
        const int64_t opened = memberOf("赵小禾")->openedCount;
        window->layoutIfNeeded();
        std::shared_ptr<BusinessListCell> row;
        for (const auto& cell : classes->mainTableView()->visibleCells()) {
            auto shown = std::dynamic_pointer_cast<BusinessListCell>(cell);
            if (shown && shown->userNameLabel()->text() == "赵小禾") row = shown;
        }
        ASSERT_TRUE(row && tap(*row->detailButton()));
        ASSERT_TRUE(WAIT_FOR(top<NewBusinessListViewController>(*nav_) != nullptr));
        auto family = top<NewBusinessListViewController>(*nav_);
        ASSERT_TRUE(WAIT_FOR(family->openableCount() > 0 && nothingUnderWay()));
        const int64_t familyOpened = family->openedCount();
        EXPECT_TRUE(showsText("已开通: " + std::to_string(familyOpened)));

        auto reading = packageRow(*family, "阅读套餐", BusinessDetailCell::kNotOpened);
        ASSERT_TRUE(reading && reading->openButton() && tap(*reading->openButton()));
        ASSERT_TRUE(answerAlert("去开通"));
        ASSERT_TRUE(WAIT_FOR(packageRow(*family, "阅读套餐", BusinessDetailCell::kOpened) != nullptr &&
                             showsText("已开通: " + std::to_string(familyOpened + 1))))
            << "the family list";
        ASSERT_TRUE(WAIT_FOR(memberOf("赵小禾") && memberOf("赵小禾")->openedCount == opened + 1)) << "the class list";
        window->setRootViewController(nullptr);
        letTimePass(3000);
        WAIT_FOR(nothingUnderWay());
        QuvGlobal::sharedQuvGlobal()->setUserModel(nullptr);
    }
}
