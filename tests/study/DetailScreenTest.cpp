// The learning-app detail on the sample school: its texts and rows, the
// buttons in both orders of the detail and the availability check, ordering
// signed in, signed out and without a business code, the packages of the
// other editions, a new check on an order, the way back from an app's page,
// and the page as drawn.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "helpers/UIImageViewCategory.h"
#include "images/NbSideScrollingImagePicker.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "session/ServiceStateNotice.h"
#include "study/CPDetailViewController.h"
#include "study/CPDetailViews.h"
#include "study/CPModuleData.h"
#include "study/StudyLooks.h"
#include "tests/study/StudyFixture.h"
#include "tests/support/LearningAppItems.h"
#include "tests/support/Waiting.h"
#include "views/buttons/NbButton.h"
#include "views/tables/QuvSwipeDeleteTableView.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;
namespace ui = platform::ui;

class DetailScreen : public StudyTest {
protected:
    // The detail of the app, pushed over a root screen.
    void open(int64_t cpId) {
        root = std::make_shared<StudyStandIn>();
        nav = host(root);
        RouteHelper::navigationToVCWithSelf(root, CPDetailViewController::kClassName,
                                            [cpId](RouteParameters& p) { p["cpId"] = cpId; });
        letTimePass();
        detail = top<CPDetailViewController>(*nav);
        ASSERT_TRUE(detail);
        ASSERT_EQ(detail->cpId, cpId);
    }
    bool untilDetail() { return WAIT_FOR(detail->detailModel() && quiet(*detail->view())); }
    std::string headerText(const std::function<std::shared_ptr<ui::Label>(CPInfoItemView&)>& label) {
        auto header = detail->createHeadView();
        return label(*header)->text();
    }
    std::shared_ptr<StudyStandIn> root;
    std::shared_ptr<BaseNavigationViewController> nav;
    std::shared_ptr<CPDetailViewController> detail;
};

TEST_F(DetailScreen, TheHeaderAndRowsShowTheApp) {
    struct Case {
        int64_t cpId;
        std::string free;
        std::string ages;
        bool screenshots;
        std::string developer;
        std::optional<std::string> businessCode;
    };
    const Case cases[] = {
        {.cpId = 3,
         .free = "5.00元/月",
         .ages = "适合:6-12岁",
         .screenshots = true,
         .developer = "青禾示例教育\n4001230100",
         .businessCode = "RD"},
        {.cpId = 4,
         .free = "免费",
         .ages = "适合:6-9岁",
         .screenshots = false,
         .developer = "青禾示例教育\n4001230100",
         .businessCode = std::nullopt},
        {.cpId = 5,
         .free = "限时免费",
         .ages = "适合:3-8岁",
         .screenshots = true,
         .developer = "青禾示例教育\n4001230100",
         .businessCode = "EN"},
        {.cpId = 7,
         .free = "9.90元/月",
         .ages = "适合:6-10岁",
         .screenshots = true,
         .developer = "示例书法工作室\n4001230100",
         .businessCode = "HZ"},
        {.cpId = 8,
         .free = "6.00元/月",
         .ages = "适合:8-12岁",
         .screenshots = true,
         .developer = CPDetailViewController::kNoInfoText,
         .businessCode = std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cpId);
        auto hold = backend.hold(commandRoute(DataConfig::GET_CP_MODULE(), CPModuleData::kAppDetailCmd));
        open(c.cpId);
        EXPECT_EQ(detail->title(), "详情");
        // Before the detail: the defaults, and no price.
        EXPECT_EQ(headerText([](CPInfoItemView& h) { return h.agesLabel(); }), "适合:所有");
        EXPECT_EQ(headerText([](CPInfoItemView& h) { return h.freeLabel(); }), "");
        EXPECT_EQ(headerText([](CPInfoItemView& h) { return h.openLabel(); }), "浏览量: 0 次");
        hold.release();
        ASSERT_TRUE(untilDetail());
        EXPECT_EQ(headerText([](CPInfoItemView& h) { return h.freeLabel(); }), c.free);
        EXPECT_EQ(headerText([](CPInfoItemView& h) { return h.agesLabel(); }), c.ages);
        EXPECT_EQ(detail->businessCode(), c.businessCode);
        EXPECT_EQ(detail->cellHeightArray()[0], c.screenshots ? 190 : 0);
        window->layoutIfNeeded();
        auto developer = std::dynamic_pointer_cast<CPInfoTableViewCell>(
            detail->detailTable()->cellForRowAtIndexPath(ui::IndexPath::forRow(2, 0)));
        ASSERT_TRUE(developer);
        EXPECT_EQ(developer->infoTitlelbl()->text(), "开发商信息");
        EXPECT_EQ(developer->infoDetaillbl()->text(), c.developer);
        // The developer row is measured from the provider and telephone, with
        // or without a provider (a blank text measures nothing).
        if (c.developer == CPDetailViewController::kNoInfoText) {
            EXPECT_EQ(detail->cellHeightArray()[2], 60);
        } else {
            EXPECT_GT(detail->cellHeightArray()[2], 60);
        }
        if (c.screenshots) {
            EXPECT_EQ(detail->imagePicker()->imageArray().size(), 2u);
        }
        window->setRootViewController(nullptr);
    }
}

TEST_F(DetailScreen, TheBusinessCodeLiesBetweenTheFirstXinAndTheFirstDao) {
    struct Case {
        const char* direction;
        std::optional<std::string> code;
    };
    const Case cases[] = {
        {.direction = "发短信ABC到10658000", .code = "ABC"}, {.direction = "信到", .code = ""},
        {.direction = "没有那两个字", .code = std::nullopt}, {.direction = "只有信字", .code = std::nullopt},
        {.direction = "到在信前面", .code = std::nullopt},   {.direction = "信一到二信三到", .code = "一"}};
    for (const auto& c : cases) EXPECT_EQ(CPModuleData::businessCodeOf(c.direction), c.code) << c.direction;
}

// The detail and the check of the packages (10090) change the buttons in
// whichever order they come.
TEST_F(DetailScreen, TheButtonsFollowBothRepliesInEitherOrder) {
    struct Case {
        const char* edition;
        int64_t cpId;
        bool detailFirst;
        bool loadedTry, loadedOrder;  // the view loaded
        bool firstTry, firstOrder;    // the first reply in
        bool bothTry, bothOrder;      // both in
    };
    const Case cases[] = {
        // The trial flag decides the try button; the order button is on from the start.
        {"QuvTarsel", 5, true, false, true, true, true, true, true},
        {"QuvTarsel", 7, false, false, true, false, true, false, true},
        // Priced apps elsewhere: the detail enables the try button, an orderable package the order button.
        {"QuvOrvin", 7, true, false, false, true, false, true, true},
        {"QuvOrvin", 7, false, false, false, false, true, true, true},
        // A package already opened leaves the order button off.
        {"QuvOrvin", 3, false, false, false, false, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.edition) + " " + std::to_string(c.cpId) +
                     (c.detailFirst ? " detail first" : " check first"));
        runAs(c.edition);
        ASSERT_TRUE(SampleSchool::serveDefaultOn(backend));
        signIn(2);
        auto detailHold = backend.hold(commandRoute(DataConfig::GET_CP_MODULE(), CPModuleData::kAppDetailCmd));
        auto checkHold = backend.hold(commandRoute(DataConfig::GET_CP_MODULE(), CPModuleData::kAvailableBusinessCmd));
        backend.clearRequests();
        open(c.cpId);
        ASSERT_TRUE(WAIT_FOR(cpBodies(CPModuleData::kAvailableBusinessCmd).size() == 1));
        EXPECT_EQ(cpBodies(CPModuleData::kAvailableBusinessCmd)[0].value("id", 0), c.cpId);
        ASSERT_TRUE(detail->dinggouBtn());
        EXPECT_EQ(detail->tiyanBtn()->isEnabled(), c.loadedTry);
        EXPECT_EQ(detail->dinggouBtn()->isEnabled(), c.loadedOrder);
        // Each reply is waited for by what it changes; one that changes
        // nothing cannot change the states checked after it either.
        auto detailIn = [&] {
            detailHold.release();
            ASSERT_TRUE(WAIT_FOR(detail->detailModel() != nullptr && quiet(*detail->view())));
        };
        auto checkIn = [&](bool enables) {
            checkHold.release();
            if (enables) {
                ASSERT_TRUE(WAIT_FOR(detail->dinggouBtn()->isEnabled()));
            }
        };
        if (c.detailFirst) {
            detailIn();
        } else {
            checkIn(c.firstOrder && !c.loadedOrder);
        }
        EXPECT_EQ(detail->tiyanBtn()->isEnabled(), c.firstTry);
        EXPECT_EQ(detail->dinggouBtn()->isEnabled(), c.firstOrder);
        if (c.detailFirst) {
            checkIn(c.bothOrder && !c.firstOrder);
        } else {
            detailIn();
        }
        EXPECT_EQ(detail->tiyanBtn()->isEnabled(), c.bothTry);
        EXPECT_EQ(detail->dinggouBtn()->isEnabled(), c.bothOrder);
        window->setRootViewController(nullptr);
    }
}

// An app the detail says is ordered shows "已订购" on a disabled order
// button, in every edition and whichever reply comes last, even where
// the check still offers a package; an app that is not ordered keeps its
// order button.
TEST_F(DetailScreen, AnOrderedAppSaysSoInEveryEdition) {
    struct Case {
        const char* edition;
        const char* orderTitle;
    };
    const Case cases[] = {
        {.edition = "QuvTarsel", .orderTitle = "立即订购"},  {.edition = "QuvPomra", .orderTitle = "订购"},
        {.edition = "QuvKesmar", .orderTitle = "订购"},      {.edition = "QuvOrvin", .orderTitle = "订购"},
        {.edition = "QuvLunvar", .orderTitle = "订购"},      {.edition = "QuvSorvik", .orderTitle = "订购"},
        {.edition = "QuvWendaro", .orderTitle = "订购"},     {.edition = "QuvWendaroProvince", .orderTitle = "订购"},
        {.edition = "PennarollForKm", .orderTitle = "订购"},
    };
    const std::string cp = DataConfig::GET_CP_MODULE();
    bool checkLast = false;  // which reply comes last, in turn
    for (const auto& c : cases) {
        runAs(c.edition);
        ASSERT_TRUE(SampleSchool::serveDefaultOn(backend));
        signIn(2);
        reply(cp, CPModuleData::kAvailableBusinessCmd,
              {{"items", json::array({{{"businessCode", "RD"},
                                       {"name", "阅读套餐"},
                                       {"price", 5},
                                       {"belongTo", "0"},
                                       {"status", false}}})}});
        for (const int64_t cpId : {3, 7}) {  // the sample parent's 示例阅读 is ordered, 汉字书写 is not
            checkLast = !checkLast;
            SCOPED_TRACE(std::string(c.edition) + " app " + std::to_string(cpId) +
                         (checkLast ? ", check last" : ", detail last"));
            auto detailHold = backend.hold(commandRoute(cp, CPModuleData::kAppDetailCmd));
            auto checkHold = backend.hold(commandRoute(cp, CPModuleData::kAvailableBusinessCmd));
            backend.clearRequests();
            open(cpId);
            ASSERT_TRUE(WAIT_FOR(cpBodies(CPModuleData::kAvailableBusinessCmd).size() == 1));
            (checkLast ? detailHold : checkHold).release();
            ASSERT_TRUE(WAIT_FOR(nothingUnderWay()));
            (checkLast ? checkHold : detailHold).release();
            ASSERT_TRUE(WAIT_FOR(detail->detailModel() != nullptr && nothingUnderWay()));
            auto button = detail->dinggouBtn();
            ASSERT_TRUE(button);
            const bool ordered = cpId == 3;
            EXPECT_EQ(detail->isOrdered(), ordered);
            EXPECT_EQ(button->currentTitle(), ordered ? CPDetailViewController::kOrderedTitle : c.orderTitle);
            EXPECT_EQ(button->isEnabled(), !ordered);
            window->setRootViewController(nullptr);
        }
        checkLast = !checkLast;
        QuvGlobal::sharedQuvGlobal()->setUserModel(nullptr);
    }
}

// In every edition the bar's order button takes its taps, and the rows end
// above the bar, where the table runs under it too (QuvPomra).
TEST_F(DetailScreen, TheBarsButtonTakesItsTapsAndTheRowsEndAboveItInEveryEdition) {
    for (const char* edition : {"QuvTarsel", "QuvPomra", "QuvKesmar", "QuvOrvin", "QuvLunvar", "QuvSorvik",
                                "QuvWendaro", "QuvWendaroProvince", "PennarollForKm"}) {
        SCOPED_TRACE(edition);
        runAs(edition);
        ASSERT_TRUE(SampleSchool::serveDefaultOn(backend));
        signIn(2);
        open(7);
        ASSERT_TRUE(untilDetail());
        auto button = detail->dinggouBtn();
        ASSERT_TRUE(button);
        EXPECT_TRUE(reachable(*button)) << "nothing lies over the order button";
        auto table = detail->detailTable();
        const ui::Rect rows = table->convertRect(table->bounds(), nullptr);
        const ui::Rect bar = detail->footerView()->convertRect(detail->footerView()->bounds(), nullptr);
        EXPECT_LE(rows.maxY() - table->contentInset().bottom, bar.minY())
            << "the last rows scroll out from under the bar";
        window->setRootViewController(nullptr);
        QuvGlobal::sharedQuvGlobal()->setUserModel(nullptr);
    }
}

TEST_F(DetailScreen, OrderingByPhoneSignedInSignedOutAndWithoutACode) {
    struct Case {
        bool signedIn;
        int64_t cpId;
        std::string screen;  // "" for none
        std::string code;
    };
    const Case cases[] = {
        {.signedIn = true, .cpId = 5, .screen = CPDetailViewController::kOwnPhoneOrderScreen, .code = "EN"},
        {.signedIn = false, .cpId = 5, .screen = CPDetailViewController::kOtherPhoneOrderScreen, .code = "EN"},
        {.signedIn = true, .cpId = 8, .screen = "", .code = ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cpId);
        QuvGlobal::sharedQuvGlobal()->setUserModel(nullptr);
        if (c.signedIn) signIn(2);
        studyOpened().clear();
        open(c.cpId);
        ASSERT_TRUE(untilDetail());
        EXPECT_EQ(detail->dinggouBtn()->titleForState(ui::StateNormal), std::string("立即订购"));
        EXPECT_EQ(detail->tiyanBtn()->frame().width(), 0) << "no try button here";
        ASSERT_TRUE(tap(*detail->dinggouBtn()));
        letTimePass();
        if (c.screen.empty()) {
            EXPECT_TRUE(studyOpened().empty());
            EXPECT_TRUE(showsText("提交失败"));
            EXPECT_TRUE(showsText("Sorry，该应用暂时无法订购"));
            EXPECT_EQ(nav->topViewController(), detail);
        } else {
            ASSERT_EQ(openedNames(), std::vector<std::string>{c.screen});
            const auto& p = studyOpened()[0].parameters;
            EXPECT_EQ(route::text(p, "title"), "手机验证");
            EXPECT_EQ(route::text(p, "businessCode"), c.code);
            auto model = route::valueOf<std::shared_ptr<CPModel>>(p, "detailModel");
            ASSERT_TRUE(model && *model);
            EXPECT_EQ((*model)->cpId, c.cpId);
            EXPECT_EQ(nav->topViewController()->title(), "手机验证");
        }
        window->setRootViewController(nullptr);
    }
}

// Elsewhere the order button opens the package list after the login gate,
// and a teacher gets no order button.
TEST_F(DetailScreen, OtherEditionsOrderThroughThePackageList) {
    runAs("QuvOrvin");
    ASSERT_TRUE(SampleSchool::serveDefaultOn(backend));
    signIn(2);
    open(7);
    ASSERT_TRUE(untilDetail());
    ASSERT_TRUE(WAIT_FOR(detail->dinggouBtn()->isEnabled()));
    EXPECT_EQ(detail->dinggouBtn()->titleForState(ui::StateNormal), std::string("订购"));
    EXPECT_EQ(detail->tiyanBtn()->frame().width(), 60);
    ASSERT_TRUE(tap(*detail->dinggouBtn()));
    letTimePass();
    ASSERT_EQ(openedNames(), std::vector<std::string>{CPDetailViewController::kPackageListScreen});
    EXPECT_EQ(route::number(studyOpened()[0].parameters, "cpId"), 7);
    EXPECT_EQ(route::text(studyOpened()[0].parameters, "title"), "业务详情");
    const auto heard = events();
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "study_third_recommendation_button"), 1);

    window->setRootViewController(nullptr);
    QuvGlobal::sharedQuvGlobal()->setUserModel(nullptr);
    signIn(1);
    open(7);
    EXPECT_FALSE(detail->dinggouBtn());
    EXPECT_EQ(detail->tiyanBtn()->frame().x(), (320 - 80) / 2.0);
}

// An order sends a new check; trying opens the app, and closing a page it
// opened goes back to the root.
TEST_F(DetailScreen, AnOrderChecksAgainAndAClosedPageReturnsToTheRoot) {
    signIn(2);
    open(5);
    ASSERT_TRUE(untilDetail());
    ASSERT_TRUE(WAIT_FOR(cpBodies(CPModuleData::kAvailableBusinessCmd).size() == 1));
    platform::NotificationCenter::defaultCenter()->post(serviceState::kChangedNotification);
    ASSERT_TRUE(WAIT_FOR(cpBodies(CPModuleData::kAvailableBusinessCmd).size() == 2));

    ASSERT_TRUE(detail->tiyanBtn()->isEnabled());
    detail->openCpTasteWithCpModel();
    ASSERT_TRUE(WAIT_FOR(nav->viewControllers().size() == 3 && quiet(*detail->view())));
    EXPECT_EQ(cpBodies(CPModuleData::kHtml5AuthCmd).back().value("id", 0), 5);
    EXPECT_EQ(detail->forceTitle, "英语绘本");
    detail->closeWebview();
    letTimePass();
    EXPECT_EQ(nav->topViewController(), root);
}

TEST_F(DetailScreen, TheDetailAsDrawn) {
    signIn(2);
    open(7);
    ASSERT_TRUE(untilDetail());
    window->layoutIfNeeded();
    // Until the icon and the screenshots have come from the school in place
    // of the grey square each shows while its picture loads (which may have
    // come already).
    auto icon = [&] {
        auto header = std::dynamic_pointer_cast<CPInfoItemView>(detail->detailTable()->headerViewForSection(0));
        return header ? header->iconImageView()->image() : nullptr;
    };
    const auto& shots = detail->imagePicker()->imageViewArray();
    ASSERT_EQ(shots.size(), 2u);
    const auto grey = UIImageViewCategory::greyPlaceholder();
    ASSERT_TRUE(waitFor("the icon and the shots drawn", [&] {
        window->layoutIfNeeded();
        const auto drawn = [&](const std::shared_ptr<ui::Image>& image) { return image && image != grey; };
        return drawn(icon()) && drawn(shots[0]->image()) && drawn(shots[1]->image()) && quiet(*detail->view());
    }));
    keepScreenshot("study-detail");
    // The table reaches down to the bar, the bar lies on the bottom of the
    // window, and the developer's heading shows whole above it.
    auto table = detail->detailTable();
    const ui::Rect rows = table->convertRect(table->bounds(), nullptr);
    const ui::Rect bar = detail->footerView()->convertRect(detail->footerView()->bounds(), nullptr);
    EXPECT_DOUBLE_EQ(rows.maxY(), bar.minY());
    EXPECT_DOUBLE_EQ(bar.maxY(), window->bounds().height());
    auto heading = ui::EventInjector::findByText("开发商信息", table.get());
    ASSERT_TRUE(heading);
    const ui::Rect drawn = heading->convertRect(heading->bounds(), nullptr);
    EXPECT_GE(drawn.minY(), rows.minY());
    EXPECT_LE(drawn.maxY(), rows.maxY()) << "the heading is cut off at " << rows.maxY();
    auto shot = screen();
    // The bottom bar's order button in its yellow, across the middle.
    const ui::Point middle = detail->dinggouBtn()->convertPoint({50, 30}, nullptr);
    EXPECT_TRUE(near(shot->pixel(int(middle.x * 2), int(middle.y * 2)), ui::Color::withRGB255(255, 188, 52), 0.08));
}
