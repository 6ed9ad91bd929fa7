// The head teacher's review of parents' service applications, driven
// through the event layer on the virtual clock against the loopback back
// end: the two pages, approving the last waiting application, an approval
// that goes out once with its spinner up until its answer, and approvals
// that end without the server's answer.
#include <string>
#include <vector>

#include "core-session/QuvGlobal.h"
#include "data/NetworkHelper.h"
#include "helpers/ConfirmedCommand.h"
#include "helpers/UnknownOutcomeMark.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressOverlay.h"
#include "platform/ui/TableView.h"
#include "session/BusinessModels.h"
#include "settings/reviews/BusinessCheckTableViewCell.h"
#include "settings/reviews/BusinessCheckViewController.h"
#include "shell/PromptViews.h"
#include "study/CPModuleData.h"
#include "tests/support/OverlayTexts.h"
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
    // The spinners that show over the windows.
    static size_t spinnersShown() {
        return progressOverlays([](const ui::ProgressOverlay& o) {
                   return overlayIsShown(o) && o.mode() == ui::ProgressOverlayMode::Indeterminate;
               })
            .size();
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
    EXPECT_EQ(promptText(*failed->unCheckTableView()), QuvUIDataPromptHelper::kDataErrorText);
    EXPECT_EQ(failed->pageSelectView(), nullptr);
    EXPECT_TRUE(showsText("审核列表暂不可用"));
}

TEST_F(ServiceReview, AnApprovalGoesOutOnceAndItsSpinnerStaysUntilItsAnswer) {
    auto screen = openReview({reviewApplication(21, "周宁"), reviewApplication(22, "钱芳")}, json::array());
    reply(module(), CPModuleData::kPassServiceCmd);
    Hold hold = backend.hold(passRoute());
    ASSERT_TRUE(approve(*screen, "周宁"));
    ASSERT_TRUE(backend.waitForRequests(passRoute(), 1));
    // Past the 2.5 seconds a prompt lasts the spinner still covers the
    // windows, and no row takes a touch: tapping on sends nothing more.
    letTimePass(3000);
    EXPECT_EQ(spinnersShown(), 1u);
    for (const char* name : {"周宁", "钱芳", "周宁"}) {
        auto row = waitingRow(*screen, name);
        ASSERT_TRUE(row);
        EXPECT_FALSE(reachable(*row->checkBtn())) << name;
        tap(*row->checkBtn());
        letTimePass(600);
    }
    EXPECT_TRUE(inWindows([](const ui::View& v) { return dynamic_cast<const TzAlertView*>(&v) != nullptr; }).empty());
    hold.release();
    ASSERT_TRUE(WAIT_FOR(screen->unCheckArray().size() == 1));
    letTimePass();
    EXPECT_EQ(spinnersShown(), 0u);
    EXPECT_EQ(bodiesFor(module(), CPModuleData::kPassServiceCmd).size(), 1u);
    EXPECT_EQ(names(screen->unCheckArray()), std::vector<std::string>{"钱芳"});

    // The answer gives the list back: the next application can be approved.
    ASSERT_TRUE(approve(*screen, "钱芳"));
    ASSERT_TRUE(WAIT_FOR(screen->unCheckArray().empty()));
    letTimePass();
    EXPECT_EQ(bodiesFor(module(), CPModuleData::kPassServiceCmd).size(), 2u);
    EXPECT_EQ(names(screen->checkArray()), (std::vector<std::string>{"钱芳", "周宁"}));
}

// An approval the server refused shows the server's text, and the list
// takes touches again; one that nobody knows the fate of (the road's
// time-out, a gateway's error, a reply that cannot be read) says "结果未知"
// and where to see the result, and the row offers no approval until both
// lists have been read again, by a read sent once the approval's time-out
// has passed again. Either way the row stays where the server has it.
TEST_F(ServiceReview, AnApprovalWithoutTheServersAnswerSaysItsResultIsNotKnown) {
    struct Case {
        const char* name;
        // The approval's reply; none holds it until the road times out.
        std::optional<Reply> reply;
        bool unknown = true;
        std::string shownText;
    };
    const Case cases[] = {
        {.name = "refused",
         .reply = Reply{.body = envelope(3, "该申请已被处理", CPModuleData::kPassServiceCmd).dump()},
         .unknown = false,
         .shownText = "该申请已被处理"},
        {.name = "timed out"},
        {.name = "a gateway's 504",
         .reply = Reply{.status = 504, .contentType = "text/html", .body = "<html>504</html>", .untransformed = true}},
        {.name = "a reply cut short", .reply = Reply{.body = "{\"state\":1,", .untransformed = true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto screen = openReview(json::array({reviewApplication(41, "孙悦")}), json::array());
        backend.clearRequests();
        std::optional<Hold> hold;
        if (c.reply) {
            backend.on(passRoute(), *c.reply);
        } else {
            hold = backend.hold(passRoute());
        }
        const Route lists = commandRoute(module(), CPModuleData::kServiceCheckCmd);
        Hold reread = backend.hold(lists);
        ASSERT_TRUE(approve(*screen, "孙悦"));
        ASSERT_TRUE(backend.waitForRequests(passRoute(), 1));
        if (hold) platform::advanceClock(NetworkHelper::timeoutForCommand(CPModuleData::kPassServiceCmd));
        ASSERT_TRUE(WAIT_FOR(spinnersShown() == 0));
        letTimePass(600);
        EXPECT_EQ(showsText(ConfirmedCommand::kUnknownTitle), c.unknown);
        EXPECT_EQ(showsText(BusinessCheckViewController::kApprovalUnknownText), c.unknown);
        if (!c.shownText.empty()) {
            EXPECT_TRUE(showsText(c.shownText));
        }
        EXPECT_EQ(names(screen->unCheckArray()), std::vector<std::string>{"孙悦"});
        EXPECT_TRUE(screen->checkArray().empty());
        EXPECT_EQ(titles(*screen), (std::vector<std::string>{"待审核(1)", "已审核(0)"}));
        if (c.unknown) {
            keepScreenshot(std::string("service-review-unknown"));
            ASSERT_TRUE(tapText("确定"));
            letTimePass(600);
            EXPECT_FALSE(showsText(BusinessCheckViewController::kApprovalUnknownText));
            ASSERT_TRUE(backend.waitForRequests(lists, 1)) << "the lists are read again";
            letTimePass(3000);
            auto held = waitingRow(*screen, "孙悦");
            ASSERT_TRUE(held);
            EXPECT_FALSE(held->checkBtn()->isEnabled()) << "nothing approves it again before that";
        }
        // The approval the client gave up on is let go first: a request held
        // here counts as nothing under way.
        if (hold) hold->release();
        reread.release();
        ASSERT_TRUE(WAIT_FOR(nothingUnderWay()));
        letTimePass(3000);
        auto row = waitingRow(*screen, "孙悦");
        ASSERT_TRUE(row);
        if (c.unknown) {
            // The lists read at once still hold it: they may have overtaken the approval.
            EXPECT_TRUE(UnknownOutcomeMark::isMarked(*row->checkBtn()));
            EXPECT_FALSE(row->checkBtn()->isEnabled());
            // Once the approval's time-out has passed again the screen reads them by itself.
            platform::advanceClock(NetworkHelper::timeoutForCommand(CPModuleData::kPassServiceCmd));
            ASSERT_TRUE(WAIT_FOR(backend.requestsFor(lists).size() >= 2 && nothingUnderWay()));
            letTimePass(3000);
            row = waitingRow(*screen, "孙悦");
            ASSERT_TRUE(row);
        }
        EXPECT_TRUE(reachable(*row->checkBtn()) && row->checkBtn()->isEnabled()) << "the row can be approved again";
        EXPECT_EQ(bodiesFor(module(), CPModuleData::kPassServiceCmd).size(), 1u);
        window->setRootViewController(nullptr);
        letTimePass(3000);
    }
}

}  // namespace
