// The monthly points and gold-bean screens through the event layer on the
// virtual clock: the head card's count-up (ticks of 0.01 s, steps of 10
// while at least 11 short of a total of 101 or more), restarted by a second
// reply; the month sections and rows; the gold-bean months that open and
// close (the first open), their awards and titles; the page buttons that do
// nothing without addresses; the invitation shared through the sharing
// helper; and the looks of the editions that differ.
#include "platform/devices/ShareSDK.h"
#include "platform/foundation/Bundle.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/TableView.h"
#include "points/CentModels.h"
#include "points/CentModuleData.h"
#include "points/PointMainViewController.h"
#include "points/PointViews.h"
#include "points/PointsLook.h"
#include "points/Ry_PointMainViewController.h"
#include "shell/RouteHelper.h"
#include "tests/points/PointsScreenFixture.h"
#include "tests/support/OwnAddresses.h"
#include "tests/support/Waiting.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;
namespace ui = platform::ui;

namespace {

using C = CentModuleData;

json monthRow(int64_t yyyymm, int64_t cent, int64_t sms = 1) {
    return {{"month", yyyymm}, {"cent", cent}, {"sms", sms}, {"order", 2}, {"client", 3}};
}
// A gold-bean month `monthsAgo` months before the fixed moment (2026-03).
json beanMonthAgo(int monthsAgo, const std::string& desc, const json& awards = json::array()) {
    const int index = 2026 * 12 + 2 - monthsAgo;
    char day[32];
    std::snprintf(day, sizeof day, "%04d-%02d-15", index / 12, index % 12 + 1);
    const auto date = platform::DateFormatter("yyyy-MM-dd").parse(day);
    return {{"dt", date ? date->millisSince1970() : 0}, {"centDesc", desc}, {"items", awards}};
}

class PointsMonthlyScreen : public PointsScreenTest {
protected:
    // The labels the card shows as it counts, tick by tick, until it stops.
    std::vector<std::string> countUp(PointView& card) {
        std::vector<std::string> shown;
        for (int tick = 0; tick < 1000 && card.timer; ++tick) {
            letTimePass(static_cast<int>(PointView::kTickMillis));
            const std::string text = card.alertLabel->text();
            if (shown.empty() || shown.back() != text) shown.push_back(text);
        }
        return shown;
    }
    template <class Screen>
    std::shared_ptr<Screen> openWith(const char* name, int64_t cmd, const json& reply) {
        replyCents(cmd, reply);
        auto screen = open<Screen>(name);
        EXPECT_TRUE(WAIT_FOR(screen && screen->centModel));
        WAIT_FOR(nothingUnderWay());
        return screen;
    }
    static std::string headerText(ui::TableView& table, long section, bool month) {
        auto* delegate = table.tableDelegate().lock().get();
        auto header = delegate ? delegate->viewForHeaderInSection(table, section) : nullptr;
        if (auto plain = std::dynamic_pointer_cast<PointSectionHeader>(header)) {
            return month ? plain->monthLabel->text() : plain->pointLabel->text();
        }
        if (auto open = std::dynamic_pointer_cast<PointSectionView>(header)) {
            return month ? open->monthLabel->text() : open->pointLabel->text();
        }
        return "(no header)";
    }
};

TEST_F(PointsMonthlyScreen, TheCardCountsUpToTheTotal) {
    std::vector<std::string> to250;
    for (int v = 10; v <= 240; v += 10) to250.push_back(std::to_string(v) + "颗");
    for (int v = 241; v <= 250; ++v) to250.push_back(std::to_string(v) + "颗");
    struct Case {
        int64_t total;
        std::vector<std::string> shown;
    } cases[] = {{.total = 0, .shown = {}},
                 {.total = 5, .shown = {"1颗", "2颗", "3颗", "4颗", "5颗"}},
                 {.total = 101, .shown = {}},
                 {.total = 250, .shown = to250}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.total);
        if (c.total == 101) {
            for (int v = 10; v <= 100; v += 10) c.shown.push_back(std::to_string(v) + "颗");
            c.shown.push_back("101颗");
        }
        auto card = ui::View::make<PointView>();
        window->addSubview(card);
        card->setPoint(static_cast<uint64_t>(c.total));
        EXPECT_EQ(card->alertLabel->text() == "0颗", true) << "it starts from what it showed";
        EXPECT_EQ(countUp(*card), c.shown);
        EXPECT_EQ(card->tempPoint, static_cast<uint64_t>(c.total));
        EXPECT_FALSE(card->timer) << "the timer stops at the total";
        EXPECT_EQ(card->alertLabel->text(), std::to_string(c.total) + "颗");
        card->removeFromSuperview();
    }
}

TEST_F(PointsMonthlyScreen, ASecondReplyRestartsTheCountUpFromZeroWithOneTimer) {
    replyCents(C::kAttanCentInfoCmd, {{"total", 250}, {"items", json::array()}});
    // The first reply comes once the screen stands, so its count-up is seen running.
    Hold first = backend.hold(commandRoute(centsModule(), C::kAttanCentInfoCmd));
    auto screen = open<PointMainViewController>("PointMainViewController");
    ASSERT_TRUE(screen);
    first.release();
    ASSERT_TRUE(WAIT_FOR(screen->centModel != nullptr));
    letTimePass(60);
    const auto running = screen->headView->timer;
    ASSERT_TRUE(running);
    EXPECT_GT(screen->headView->tempPoint, 0u);
    replyCents(C::kAttanCentInfoCmd, {{"total", 5}, {"items", json::array()}});
    screen->beginHeaderAction();
    ASSERT_TRUE(WAIT_FOR(screen->centModel->total == 5));
    EXPECT_FALSE(running->isValid()) << "the first count-up stopped";
    EXPECT_EQ(screen->headView->tempPoint, 0u);
    EXPECT_EQ(countUp(*screen->headView), (std::vector<std::string>{"1颗", "2颗", "3颗", "4颗", "5颗"}));
}

TEST_F(PointsMonthlyScreen, BeforeAReplyTheMonthlyScreenIsEmptyAndItsButtonsDoNothing) {
    auto hold = backend.hold(commandRoute(centsModule(), C::kAttanCentInfoCmd));
    auto screen = open<PointMainViewController>("PointMainViewController");
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->title(), "我的积分");
    EXPECT_EQ(screen->tableView->numberOfSections(), 0);
    EXPECT_EQ(screen->headView->alertLabel->text(), "") << "no count of a total not known yet";
    for (auto action : {&PointMainViewController::convertBtnAction, &PointMainViewController::convertRecordBtnAction,
                        &PointMainViewController::pointExplanation}) {
        ((*screen).*action)();
        letTimePass();
        EXPECT_EQ(nav->viewControllers().size(), 1u);
    }
    hold.release();
}

TEST_F(PointsMonthlyScreen, TheMonthsAreSectionsOfThreeRowsTheFirstCalledThisMonth) {
    auto screen = openWith<PointMainViewController>("PointMainViewController", C::kAttanCentInfoCmd,
                                                    {{"total", 30},
                                                     {"items", {monthRow(202512, 40, 7), monthRow(202511, 12)}},
                                                     {"mallUrl", quv::test::refusingAddress("/mall")},
                                                     {"recordUrl", quv::test::refusingAddress("/records")}});
    ASSERT_TRUE(screen);
    auto& table = *screen->tableView;
    ASSERT_EQ(table.numberOfSections(), 2);
    EXPECT_EQ(headerText(table, 0, true), "本月") << "whatever its month";
    EXPECT_EQ(headerText(table, 0, false), "  本月已拿到40积分");
    EXPECT_EQ(headerText(table, 1, true), "2025年11");
    EXPECT_EQ(headerText(table, 1, false), "  十一月已拿到12积分");
    struct Row {
        long section, row;
        std::string text;
    } rows[] = {
        {0, 0, "短信积分:  7分"}, {0, 1, "定制积分:  2分"}, {0, 2, "客户端积分:  3分"}, {1, 0, "短信积分:  1分"}};
    table.layoutIfNeeded();
    for (const auto& r : rows) {
        SCOPED_TRACE(r.text);
        auto cell = std::dynamic_pointer_cast<PointTableViewCell>(
            table.dataSource().lock()->cellForRowAtIndexPath(table, ui::IndexPath::forRow(r.row, r.section)));
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->leftLabel->text(), r.text);
        EXPECT_TRUE(cell->rightLabel->isHidden());
    }
    auto* delegate = dynamic_cast<ui::TableViewDelegate*>(screen.get());
    EXPECT_TRUE(delegate->viewForFooterInSection(table, 0));
    EXPECT_FALSE(delegate->viewForFooterInSection(table, 1)) << "the note is under the first month only";
    // The exchange page with its records, when the reply names one.
    screen->convertBtnAction();
    letTimePass();
    EXPECT_EQ(shownPage(), quv::test::refusingAddress("/mall"));
    EXPECT_EQ(shownPageTitle(), "积分兑换");
    auto mall = std::dynamic_pointer_cast<BaseWebViewController>(nav->topViewController());
    ASSERT_TRUE(mall);
    EXPECT_EQ(mall->webViewType, BaseWebViewController::kConvertRecordType) << "with its exchange records";
    EXPECT_EQ(mall->convertUrl, quv::test::refusingAddress("/records"));
    nav->popToRootViewController(false);
    letTimePass();
    // A later reply rebuilds the rows.
    replyCents(C::kAttanCentInfoCmd, {{"total", 30}, {"items", {monthRow(202512, 41, 9)}}});
    screen->beginHeaderAction();
    ASSERT_TRUE(WAIT_FOR(screen->centItemArray.size() == 1));
    EXPECT_EQ(screen->centItemArray[0][0].point, 9);
}

TEST_F(PointsMonthlyScreen, OpenedInAStackOfItsOwnTheBackButtonClosesIt) {
    replyCents(C::kAttanCentInfoCmd, {{"total", 0}});
    auto caller = std::make_shared<BaseViewController>();
    nav = host(caller);
    RouteHelper::navigationToVCWithSelf(caller, "PointMainViewController", [](RouteParameters& p) {
        p[route::kNavigationType] = uint64_t{route::kPresent};
        p[route::kInStack] = true;
    });
    letTimePass();
    auto stack = std::dynamic_pointer_cast<BaseNavigationViewController>(nav->presentedViewController());
    ASSERT_TRUE(stack);
    auto screen = std::dynamic_pointer_cast<PointMainViewController>(stack->topViewController());
    ASSERT_TRUE(screen);
    screen->popViewController();
    letTimePass();
    EXPECT_FALSE(nav->presentedViewController());
}

TEST_F(PointsMonthlyScreen, GoldBeanMonthsOpenAndCloseTheFirstOpenAtFirst) {
    const json awards = {{{"title", "完成签到3次"}, {"count", 6}}, {{"title", "邀请好友"}, {"count", 0}}};
    auto screen =
        openWith<Ry_PointMainViewController>("Ry_PointMainViewController", C::kGoldBeanCentCmd,
                                             {{"total", 88},
                                              {"recommendAward", "邀请1位好友得10颗"},
                                              {"items",
                                               {beanMonthAgo(0, "本月得到12颗金豆", awards),
                                                beanMonthAgo(2, "得到3颗", awards), beanMonthAgo(14, "得到1颗")}}});
    ASSERT_TRUE(screen);
    auto& table = *screen->tableView;
    EXPECT_EQ(screen->title(), "我的金豆");
    EXPECT_EQ(screen->headView->warningLabel->text(), "(邀请1位好友得10颗)");
    ASSERT_EQ(table.numberOfSections(), 3);
    struct Title {
        long section;
        std::string month;
    } titles[] = {{0, "本月"}, {1, "1月"}, {2, "20251月"}};
    for (const auto& t : titles) EXPECT_EQ(headerText(table, t.section, true), t.month);
    EXPECT_EQ(headerText(table, 0, false), "  本月得到12颗金豆");
    const auto rowsOf = [&] {
        std::vector<long> rows;
        for (long s = 0; s < table.numberOfSections(); ++s) rows.push_back(table.numberOfRowsInSection(s));
        return rows;
    };
    EXPECT_EQ(rowsOf(), (std::vector<long>{2, 0, 0}));
    struct Step {
        long section;
        std::vector<long> rows;
    } steps[] = {
        {.section = 0, .rows = {0, 0, 0}}, {.section = 1, .rows = {0, 2, 0}}, {.section = 0, .rows = {2, 2, 0}}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.section);
        table.layoutIfNeeded();
        auto header = table.headerViewForSection(step.section);
        ASSERT_TRUE(header);
        EXPECT_EQ(header->tag(), step.section + Ry_PointMainViewController::kHeaderTagBase);
        ASSERT_TRUE(tap(*header));
        letTimePass(100);
        EXPECT_EQ(rowsOf(), step.rows);
    }
    table.layoutIfNeeded();
    struct Award {
        long row;
        std::string left, right;
    } shown[] = {{0, "完成签到3次", "奖励6颗金豆"}, {1, "邀请好友", ""}, {0, "完成签到3次", "奖励6颗金豆"}};
    for (const auto& a : shown) {
        SCOPED_TRACE(a.left);
        auto cell = std::dynamic_pointer_cast<PointTableViewCell>(
            table.dataSource().lock()->cellForRowAtIndexPath(table, ui::IndexPath::forRow(a.row, 1)));
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->leftLabel->text(), a.left);
        EXPECT_EQ(cell->rightLabel->text(), a.right);
    }
}

TEST_F(PointsMonthlyScreen, TheDigitRangesAndTheInvitation) {
    struct Case {
        std::string text;
        platform::text::Range times, beans;
    } cases[] = {{.text = "完成签到3次", .times = {4, 1}, .beans = {0, 0}},
                 {.text = "  本月得到12颗金豆", .times = {0, 0}, .beans = {6, 2}},
                 {.text = "12次", .times = {0, 0}, .beans = {0, 0}},
                 {.text = "邀请好友", .times = {0, 0}, .beans = {0, 0}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Ry_PointMainViewController::getDigitRangeFromStr(c.text), c.times);
        EXPECT_EQ(Ry_PointMainViewController::getDigitRangeFromSctionStr(c.text), c.beans);
    }
    nlohmann::json settings = platform::Bundle::main().infoValue("QuvSettings");
    settings["SharingKeys"][edition::kTarsel] = {
        {"appKey", "key-points"},
        {"weixin", nlohmann::json::array({{{"appId", "wx-points"}, {"appSecret", "sec-points"}}})}};
    settings["AppDownloadURLs"][edition::kTarsel] = quv::test::refusingAddress("/app");
    platform::Bundle::main().overrideInfo("QuvSettings", settings);
    auto sdk = std::make_shared<platform::LocalShareSDK>();
    platform::ShareSDK::install(sdk);
    ui::Application::shared()->registerInstalledScheme("weixin");
    struct Unregister {
        ~Unregister() { ui::Application::shared()->unregisterInstalledScheme("weixin"); }
    } unregister;
    auto screen = openWith<Ry_PointMainViewController>("Ry_PointMainViewController", C::kGoldBeanCentCmd,
                                                       {{"total", 88}, {"recommendAward", "  "}});
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->headView->warningLabel->text(), "") << "a blank recommendation shows nothing";
    screen->shareTopic();
    letTimePass();
    const auto shares = sdk->shares();
    ASSERT_EQ(shares.size(), 1u);
    const auto& share = shares[0];
    EXPECT_TRUE(share.sheet);
    EXPECT_EQ(share.text, Ry_PointMainViewController::shareText(88, quv::test::refusingAddress("/app")));
    EXPECT_NE(share.text.find("获得了88的金豆"), std::string::npos) << share.text;
    EXPECT_EQ(share.offered.size(), 3u);
    EXPECT_TRUE(WAIT_FOR(textsHold(promptTexts(), "分享成功")));
}

TEST_F(PointsMonthlyScreen, TheLooksOfTheEditionsThatDiffer) {
    struct Case {
        const char* edition;
        double card;
        bool warmTips, inset, yearBands;
        std::string discovery;
    } cases[] = {
        {.edition = edition::kTarsel, .card = 168, .discovery = "DiscoveryMainViewController"},
        {.edition = edition::kSorvik,
         .card = 175,
         .inset = true,
         .yearBands = true,
         .discovery = "DiscoveryMainViewController"},
        {.edition = edition::kLunvar, .card = 168, .warmTips = true, .discovery = "Lv_DisCoveryMainViewController"},
        {.edition = edition::kOrvin, .card = 168, .discovery = "DiscoveryMainViewController"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edition);
        const PointsLook& look = PointsLook::of(c.edition);
        EXPECT_EQ(look.headCardHeight, c.card);
        EXPECT_EQ(look.warmTips, c.warmTips);
        EXPECT_EQ(look.rowLabelInset, c.inset);
        EXPECT_EQ(look.goldBeanYearBands, c.yearBands);
        EXPECT_EQ(look.discoveryScreen, c.discovery);
        runAs(c.edition);
        auto screen =
            openWith<PointMainViewController>("PointMainViewController", C::kAttanCentInfoCmd, {{"total", 3}});
        ASSERT_TRUE(screen);
        EXPECT_EQ(screen->headView->frame().height() > c.card, c.warmTips) << "the warm tips make the card grow";
        EXPECT_EQ(screen->headView->warningLabel->text().empty(), !c.warmTips);
    }
}

TEST_F(PointsMonthlyScreen, TheYearBandsOfTheEditionThatGroupsMonthsByYear) {
    runAs(edition::kSorvik);
    auto screen = openWith<Ry_PointMainViewController>(
        "Ry_PointMainViewController", C::kGoldBeanCentCmd,
        {{"total", 3}, {"items", {beanMonthAgo(14, "c"), beanMonthAgo(0, "a"), beanMonthAgo(1, "b")}}});
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->title(), "我的金豆");
    auto& table = *screen->tableView;
    auto* delegate = dynamic_cast<ui::TableViewDelegate*>(screen.get());
    struct Case {
        long section;
        std::string band;
        double height;
    } cases[] = {{0, "2026年", 70}, {1, "年", 40}, {2, "2025年", 70}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.section);
        EXPECT_EQ(headerText(table, c.section, true), c.band);
        EXPECT_EQ(delegate->heightForHeaderInSection(table, c.section), c.height);
        auto header = std::dynamic_pointer_cast<PointSectionView>(delegate->viewForHeaderInSection(table, c.section));
        ASSERT_TRUE(header);
        EXPECT_DOUBLE_EQ(header->frame().height(), c.height);
    }
}

}  // namespace
