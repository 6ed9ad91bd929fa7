// The head teacher's review of parents' service applications, driven
// through the event layer on the virtual clock against the loopback back
// end: the two pages, approving the last waiting application, an approval
// whose button stays refused while its request is out, and two overlapping
// approvals answered in reverse order.
#include <string>
#include <vector>

#include "core-session/QuvGlobal.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "session/BusinessModels.h"
#include "settings/reviews/BusinessCheckTableViewCell.h"
#include "settings/reviews/BusinessCheckViewController.h"
#include "shell/PromptViews.h"
#include "study/CPModuleData.h"
#include "tests/support/ShellFixture.h"
#include "tests/support/Waiting.h"
#include "views/alerts/TzAlertView.h"
#include "views/buttons/NbButton.h"
#include "views/tables/QuvSwipeDeleteTableView.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;
namespace ui = platform::ui;

namespace {

json reviewApplication(int64_t id, const char* name) {
    return {{"id", id},
            {"userName", name},
            {"userThumb", ""},
            {"phone", "13800000031"},
            {"schoolName", "青禾实验小学"},
            {"className", "三年级二班"}};
}

class ServiceReview : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        runAs("QuvTarsel");
        signInTestRole();
    }
    void TearDown() override {
        ShellTest::TearDown();
        QuvGlobal::sharedQuvGlobal()->setCurrentRole(nullptr);
    }
    static std::string module() { return DataConfig::GET_CP_MODULE(); }
    static Route passRoute() { return commandRoute(module(), CPModuleData::kPassServiceCmd); }

    std::shared_ptr<BusinessCheckViewController> openReview(const json& waiting, const json& approved) {
        reply(module(), CPModuleData::kServiceCheckCmd, {{"noPassItems", waiting}, {"passedItems", approved}});
        auto screen = std::make_shared<BusinessCheckViewController>();
        host(screen);
        EXPECT_TRUE(WAIT_FOR(screen->pageSelectView() != nullptr));
        letTimePass();
        return screen;
    }
    std::shared_ptr<BusinessCheckTableViewCell> waitingRow(BusinessCheckViewController& screen,
                                                           const std::string& name) {
        for (const auto& w : ui::Window::windows()) w->layoutIfNeeded();
        auto table = screen.unCheckTableView();
        for (long row = 0; row < table->numberOfRowsInSection(0); ++row) {
            auto cell = std::dynamic_pointer_cast<BusinessCheckTableViewCell>(
                table->cellForRowAtIndexPath(ui::IndexPath::forRow(row, 0)));
            if (cell && cell->nameLabel()->text() == name) return cell;
        }
        return nullptr;
    }
    // Taps "通过审核" on the row and answers the confirmation with "确定".
    bool approve(BusinessCheckViewController& screen, const std::string& name) {
        auto row = waitingRow(screen, name);
        if (!row || !tap(*row->checkBtn())) return false;
        letTimePass(600);
        auto alerts = inWindows([](const ui::View& v) { return dynamic_cast<const TzAlertView*>(&v) != nullptr; });
        if (alerts.empty()) return false;
        auto alert = std::dynamic_pointer_cast<TzAlertView>(alerts.back());
        EXPECT_EQ(alert->message, BusinessCheckTableViewCell::kConfirmText);
        const bool tapped = tap(*alert->buttons().at(0));
        letTimePass(600);
        return tapped;
    }
    static std::vector<std::string> titles(BusinessCheckViewController& screen) {
        return screen.pageSelectView()->titlesArray();
    }
    static std::vector<std::string> names(const BusinessCheckViewController::Applications& list) {
        std::vector<std::string> out;
        for (const auto& item : list) out.push_back(item->userName.value_or(""));
        return out;
    }
    static std::string promptText(ui::View& table) {
        auto prompt = table.viewWithTag(TzUIViewHelper::kPromptViewTag);
        if (!prompt) return "";
        auto label = ui::EventInjector::findAll([](const ui::View& v) { return dynamic_cast<const ui::Label*>(&v); },
                                                prompt.get());
        return label.empty() ? "" : std::dynamic_pointer_cast<ui::Label>(label.front())->text();
    }
};

TEST_F(ServiceReview, ApprovingTheLastWaitingApplicationMovesItToTheFrontOfTheApprovedPage) {
    auto screen =
        openReview(json::array({reviewApplication(11, "李梅")}), json::array({reviewApplication(12, "赵强")}));
    EXPECT_EQ(screen->title(), "业务审核");
    EXPECT_EQ(titles(*screen), (std::vector<std::string>{"待审核(1)", "已审核(1)"}));

    // "取消" sends nothing.
    auto row = waitingRow(*screen, "李梅");
    ASSERT_TRUE(row);
    ASSERT_TRUE(tap(*row->checkBtn()));
    letTimePass(600);
    ASSERT_TRUE(tapText("取消"));
    letTimePass(600);
    EXPECT_TRUE(bodiesFor(module(), CPModuleData::kPassServiceCmd).empty());

    reply(module(), CPModuleData::kPassServiceCmd);
    // The reply is held until the confirmation's animation has run, so the
    // virtual clock stands still between the answer and the time read here.
    auto held = backend.hold(commandRoute(module(), CPModuleData::kPassServiceCmd));
    ASSERT_TRUE(approve(*screen, "李梅"));
    held.release();
    ASSERT_TRUE(WAIT_FOR(screen->unCheckArray().empty()));
    const int64_t approvedAt = platform::Date::now().millisSince1970();
    letTimePass();
    auto bodies = bodiesFor(module(), CPModuleData::kPassServiceCmd);
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(bodies[0]["id"], 11);
    EXPECT_EQ(bodies[0]["auditType"], 1);
    EXPECT_EQ(titles(*screen), (std::vector<std::string>{"待审核(0)", "已审核(2)"}));
    EXPECT_EQ(screen->unCheckTableView()->numberOfRowsInSection(0), 0);
    EXPECT_EQ(promptText(*screen->unCheckTableView()), BusinessCheckViewController::kNoWaiting);
    EXPECT_EQ(names(screen->checkArray()), (std::vector<std::string>{"李梅", "赵强"}));
    ASSERT_TRUE(screen->checkArray()[0]->dt);
    EXPECT_EQ(screen->checkArray()[0]->dt->millisSince1970(), approvedAt);

    // The approved page slides in one screen width and shows it first with today's time.
    const double width = screen->unCheckTableView()->frame().size.width;
    ASSERT_TRUE(tapText("已审核(2)"));
    letTimePass();
    EXPECT_DOUBLE_EQ(screen->checkTableView()->frame().minX(), 0);
    EXPECT_DOUBLE_EQ(screen->unCheckTableView()->frame().minX(), -width);
    for (const auto& w : ui::Window::windows()) w->layoutIfNeeded();
    auto first = std::dynamic_pointer_cast<BusinessCheckTableViewCell>(
        screen->checkTableView()->cellForRowAtIndexPath(ui::IndexPath::forRow(0, 0)));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->nameLabel()->text(), "李梅");
    EXPECT_TRUE(first->checkBtn()->isHidden());
    EXPECT_EQ(first->timeLabel()->text().rfind("今天 ", 0), 0u) << first->timeLabel()->text();
    keepScreenshot("service-review");
}

// The confirmation's "确定" and "取消" are white titles on its green and
// olive, as every confirm-and-cancel alert draws its titles.
TEST_F(ServiceReview, TheConfirmationsButtonsAreWhiteTitlesOnTheirOwnColours) {
    auto screen = openReview(json::array({reviewApplication(11, "李梅")}), json::array());
    auto row = waitingRow(*screen, "李梅");
    ASSERT_TRUE(row);
    ASSERT_TRUE(tap(*row->checkBtn()));
    letTimePass(600);
    auto alerts = inWindows([](const ui::View& v) { return dynamic_cast<const TzAlertView*>(&v) != nullptr; });
    ASSERT_FALSE(alerts.empty());
    auto alert = std::dynamic_pointer_cast<TzAlertView>(alerts.back());
    const struct {
        const char* title;
        ui::Color background;
    } expected[] = {{.title = "确定", .background = BusinessCheckTableViewCell::confirmColour()},
                    {.title = "取消", .background = BusinessCheckTableViewCell::cancelColour()}};
    ASSERT_EQ(alert->buttons().size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(expected[i].title);
        const auto& button = alert->buttons()[i];
        EXPECT_EQ(button->currentTitle(), expected[i].title);
        EXPECT_EQ(button->backgroundColor(), std::optional<ui::Color>(expected[i].background));
        EXPECT_EQ(button->currentTitleColor(), ui::Color::white());
    }
    ASSERT_TRUE(tapText("取消"));
    letTimePass(600);
}

TEST_F(ServiceReview, EmptyListsSaySoOnBothPagesAndAFailedListSaysItFailed) {
    auto screen = openReview(json::array(), json::array());
    EXPECT_EQ(titles(*screen), (std::vector<std::string>{"待审核(0)", "已审核(0)"}));
    EXPECT_EQ(promptText(*screen->unCheckTableView()), BusinessCheckViewController::kNoWaiting);
    EXPECT_EQ(promptText(*screen->checkTableView()), BusinessCheckViewController::kNoApproved);

    replyFailure(module(), CPModuleData::kServiceCheckCmd, 3, "审核列表暂不可用");
    auto failed = std::make_shared<BusinessCheckViewController>();
    host(failed);
    ASSERT_TRUE(WAIT_FOR(!promptText(*failed->unCheckTableView()).empty()));
    letTimePass(100);
    EXPECT_EQ(promptText(*failed->unCheckTableView()), BusinessCheckViewController::kLoadFailed);
    EXPECT_EQ(failed->pageSelectView(), nullptr);
    EXPECT_TRUE(showsText("审核列表暂不可用"));
}

TEST_F(ServiceReview, AnApplicationsButtonTakesNoTouchWhileItsApprovalIsOut) {
    auto screen = openReview({reviewApplication(21, "周宁"), reviewApplication(22, "钱芳")}, json::array());
    reply(module(), CPModuleData::kPassServiceCmd);
    Hold hold = backend.hold(passRoute());
    ASSERT_TRUE(approve(*screen, "周宁"));
    ASSERT_TRUE(backend.waitForRequests(passRoute(), 1));
    // Past the overlay's 2.5 seconds the row still refuses a second approval.
    letTimePass(3000);
    auto row = waitingRow(*screen, "周宁");
    ASSERT_TRUE(row);
    EXPECT_FALSE(row->checkBtn()->isEnabled());
    tap(*row->checkBtn());
    letTimePass(600);
    EXPECT_TRUE(inWindows([](const ui::View& v) { return dynamic_cast<const TzAlertView*>(&v) != nullptr; }).empty());
    hold.release();
    ASSERT_TRUE(WAIT_FOR(screen->unCheckArray().size() == 1));
    letTimePass();
    EXPECT_EQ(bodiesFor(module(), CPModuleData::kPassServiceCmd).size(), 1u);
    EXPECT_EQ(names(screen->unCheckArray()), std::vector<std::string>{"钱芳"});
}

TEST_F(ServiceReview, OverlappingApprovalsAnsweredInReverseOrderRemoveTheirOwnRows) {
    auto screen = openReview({reviewApplication(31, "甲"), reviewApplication(32, "乙"), reviewApplication(33, "丙")},
                             json::array());
    // The later approval ("甲", the first row) is answered first.
    backend.onRequest(passRoute(), [](const RecordedRequest& request) {
        const int64_t id = request.json->value("id", 0);
        return Reply{.body = envelope(1, "ok", CPModuleData::kPassServiceCmd).dump(),
                     .delay = std::chrono::milliseconds(id == 32 ? 6000 : 500)};
    });
    ASSERT_TRUE(approve(*screen, "乙"));
    // Once the first approval's overlay has hidden itself, the next row takes a touch.
    letTimePass(2600);
    ASSERT_TRUE(approve(*screen, "甲"));
    ASSERT_TRUE(backend.waitForRequests(passRoute(), 2));
    // "甲"'s delay passes and the clock stands still until its answer has
    // come: moving it on meanwhile let "乙"'s answer overtake it when the
    // back end's thread was slow to take "甲"'s up.
    clock.advance(platform::Duration(600));
    ASSERT_TRUE(WAIT_FOR(names(screen->checkArray()) == std::vector<std::string>{"甲"}));
    ASSERT_TRUE(WAIT_FOR(screen->unCheckArray().size() == 1));
    letTimePass();
    EXPECT_EQ(names(screen->unCheckArray()), std::vector<std::string>{"丙"});
    EXPECT_EQ(names(screen->checkArray()), (std::vector<std::string>{"乙", "甲"}));
    EXPECT_EQ(titles(*screen), (std::vector<std::string>{"待审核(1)", "已审核(2)"}));
    EXPECT_EQ(screen->unCheckTableView()->numberOfRowsInSection(0), 1);
    EXPECT_TRUE(waitingRow(*screen, "丙"));
}

}  // namespace
