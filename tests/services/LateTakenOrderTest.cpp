// A server that gives up answering an order is often still taking it. The
// sample school here takes an app's order only some time after it arrived
// ("orderTakenAfterMs"), after the client's time-out: the fresh read that
// goes out at once still says "not ordered", yet neither the form nor the
// app's detail offers the order again, across a reopening and a restart,
// until a read sent once the order's own time-out has passed again after
// its unknown end; then the detail shows what the server did.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "core-session/QuvGlobal.h"
#include "data/DataConfig.h"
#include "data/NetworkHelper.h"
#include "data/RootModel.h"
#include "helpers/ConfirmedCommand.h"
#include "helpers/UnknownOutcomeMark.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextField.h"
#include "services/BussinessOrderLook.h"
#include "services/BussinessOrderViewController.h"
#include "session/SessionLaunch.h"
#include "session/UnknownOutcomes.h"
#include "session/UserManager.h"
#include "session/UserModuleData.h"
#include "session/UserModuleModels.h"
#include "shell/RouteHelper.h"
#include "study/CPDetailViewController.h"
#include "study/CPModels.h"
#include "study/CPModuleData.h"
#include "tests/services/ServiceScreensFixture.h"
#include "tests/support/TestBackend.h"
#include "tests/support/Waiting.h"
#include "views/buttons/NbButton.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;
namespace ui = platform::ui;

namespace {

constexpr int64_t kApp = 7;  // 汉字书写, ordered by phone in QuvTarsel
constexpr int64_t kOrder = UserModuleData::kOpenCampusServiceCmd;

class LateTakenOrder : public ServiceScreensTest {
protected:
    // The sample school whose orders are taken, and answered, this long after they arrive.
    void serveSchoolTakingOrdersAfter(int64_t millis) {
        serveSchoolWith("QuvTarsel", "services", "orderTakenAfterMs", millis);
        signIn(2);
    }
    // The app's detail on a new stack, once it has read the app.
    std::shared_ptr<CPDetailViewController> openDetail() {
        auto root = std::make_shared<BaseViewController>();
        nav = host(root);
        RouteHelper::navigationToVCWithSelf(root, CPDetailViewController::kClassName,
                                            [](RouteParameters& p) { p["cpId"] = kApp; });
        letTimePass();
        auto detail = top<CPDetailViewController>(*nav);
        if (!detail || !WAIT_FOR(detail->detailModel() && detail->dinggouBtn() && nothingUnderWay())) return nullptr;
        return detail;
    }
    // The client ends and starts again from the same home: every shared
    // instance is made anew and the stored session comes back.
    void restart() {
        window->setRootViewController(nullptr);
        nav.reset();
        letTimePass();
        UserManager::sharedUserManager()->stopMessagePolling();
        platform::SharedInstances::resetAll();
        window->makeKeyAndVisible();
        platform::Bundle::setServerOverrideForTesting(backend.baseUrl());
        SessionLaunch::restoreSession();
        UserManager::sharedUserManager()->stopMessagePolling();
        ASSERT_TRUE(QuvGlobal::sharedQuvGlobal()->getIsLogin());
    }
    static bool showsNotYetKnown(const ui::Button& button) {
        return UnknownOutcomeMark::isMarked(button) && !button.isEnabled() &&
               button.currentTitle() == UnknownOutcomeLook::current().pendingTitle;
    }
    size_t orders() { return cpBodies(kOrder).size() + userBodies(kOrder).size(); }

    std::shared_ptr<BaseNavigationViewController> nav;
};

}  // namespace

TEST_F(LateTakenOrder, NothingOffersTheOrderAgainBeforeAReadLaterThanItsTimeOut) {
    struct Case {
        const char* name;
        int64_t takenAfterMs;
        // What the read after the time-out finds.
        bool ordered;
    };
    const Case cases[] = {
        // (The sample school keeps an order it took: the one that takes it comes last.)
        {.name = "never taken while the client waits", .takenAfterMs = 600'000, .ordered = false},
        {.name = "taken after the client gave up", .takenAfterMs = 45'000, .ordered = true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        serveSchoolTakingOrdersAfter(c.takenAfterMs);
        auto detail = openDetail();
        ASSERT_TRUE(detail);
        ASSERT_TRUE(tap(*detail->dinggouBtn()));
        letTimePass();
        auto form = top<BussinessOrderViewController>(*nav);
        ASSERT_TRUE(form);
        form->verifyCodTextView()->setText("246810");
        backend.clearRequests();
        ASSERT_TRUE(tap(*form->confirmButton()));
        ASSERT_TRUE(WAIT_FOR(orders() == 1 && requestsInFlight() == 0));
        platform::advanceClock(NetworkHelper::timeoutForCommand(kOrder));
        ASSERT_TRUE(WAIT_FOR(showsText(ConfirmedCommand::kUnknownTitle)));
        ASSERT_TRUE(tapText("确定"));
        ASSERT_TRUE(WAIT_FOR(nothingUnderWay()));
        const auto remembered = UnknownOutcomes::find(UnknownOutcomes::ownServiceKey("HZ"));
        ASSERT_TRUE(remembered);
        const int64_t settlesAt = remembered->settlesAt();

        // The form: not yet known, and a tap says where to look and orders nothing.
        EXPECT_TRUE(showsNotYetKnown(*form->confirmButton()));
        ASSERT_TRUE(tap(*form->confirmButton()));
        EXPECT_TRUE(WAIT_FOR(overlaysShow(BussinessOrderLook::current().unknownResultText())));
        // The detail read the app at once: not ordered yet, and still not offered.
        nav->popViewController(false);
        ASSERT_TRUE(WAIT_FOR(nothingUnderWay()));
        EXPECT_EQ(cpBodies(CPModuleData::kAppDetailCmd).size(), 1u);
        EXPECT_FALSE(detail->isOrdered());
        EXPECT_TRUE(showsNotYetKnown(*detail->dinggouBtn()));
        ASSERT_TRUE(tap(*detail->dinggouBtn()));
        letTimePass();
        EXPECT_EQ(nav->topViewController(), detail) << "no new form";

        // Opened again, and after a restart, the detail reads the app and still does not offer it.
        detail = openDetail();
        ASSERT_TRUE(detail);
        EXPECT_TRUE(showsNotYetKnown(*detail->dinggouBtn()));
        restart();
        detail = openDetail();
        ASSERT_TRUE(detail);
        EXPECT_TRUE(showsNotYetKnown(*detail->dinggouBtn()));
        EXPECT_LT(UnknownOutcomes::readStart(), settlesAt);
        EXPECT_EQ(orders(), 1u);

        // At the end of the wait the detail reads the app by itself.
        backend.clearRequests();
        ASSERT_TRUE(WAIT_FOR(!UnknownOutcomeMark::isMarked(*detail->dinggouBtn())));
        EXPECT_GE(UnknownOutcomes::readStart(), settlesAt);
        EXPECT_FALSE(cpBodies(CPModuleData::kAppDetailCmd).empty());
        ASSERT_TRUE(WAIT_FOR(nothingUnderWay()));
        EXPECT_EQ(detail->isOrdered(), c.ordered);
        if (c.ordered) {
            EXPECT_EQ(detail->dinggouBtn()->currentTitle(), CPDetailViewController::kOrderedTitle);
            EXPECT_FALSE(detail->dinggouBtn()->isEnabled());
        } else {
            EXPECT_EQ(detail->dinggouBtn()->currentTitle(), CPDetailViewController::kOrderByPhoneTitle);
            ASSERT_TRUE(tap(*detail->dinggouBtn()));
            letTimePass();
            auto again = top<BussinessOrderViewController>(*nav);
            ASSERT_TRUE(again) << "offered again";
            EXPECT_TRUE(again->confirmButton()->isEnabled());
        }
        EXPECT_EQ(orders(), 0u);
        window->setRootViewController(nullptr);
        nav.reset();
        letTimePass(3000);
    }
}

// The sample school's option itself: the order is not taken when it arrives,
// nor while the client waits for it, only once its time has come.
TEST_F(LateTakenOrder, TheSampleSchoolTakesTheOrderOnlyOnceItsTimeHasCome) {
    serveSchoolTakingOrdersAfter(45'000);
    // Reads the app's pay state; the answer comes later.
    std::optional<bool> ordered;
    bool asking = false;
    auto ask = [&ordered, &asking] {
        asking = true;
        ordered.reset();
        CPModuleData::requestCPAppDetail(
            kApp, nullptr,
            [&ordered, &asking](const std::shared_ptr<CPModel>& app) {
                ordered = app && app->payStatus == 1;
                asking = false;
            },
            FailureBlock::of([&asking](const response::Failure&) { asking = false; }));
    };
    ask();
    ASSERT_TRUE(WAIT_FOR(ordered.has_value()));
    EXPECT_FALSE(*ordered);

    auto order = std::make_shared<ReqOpenCampusService>();
    order->businessCode = "HZ";
    order->authCode = "246810";
    bool ended = false;
    UserModuleData::requestOpenCampusService(
        order, nullptr, [&ended](const std::shared_ptr<RootModel>&) { ended = true; },
        FailureBlock::of([&ended](const response::Failure&) { ended = true; }), [&ended] { ended = true; });
    ASSERT_TRUE(WAIT_FOR(orders() == 1 && requestsInFlight() == 0));
    ask();
    ASSERT_TRUE(WAIT_FOR(ordered.has_value()));
    EXPECT_FALSE(*ordered) << "not taken as it arrives";
    platform::advanceClock(NetworkHelper::timeoutForCommand(kOrder));
    ASSERT_TRUE(WAIT_FOR(ended));
    ask();
    ASSERT_TRUE(WAIT_FOR(ordered.has_value()));
    EXPECT_FALSE(*ordered) << "not taken when the client gave up";
    auto sent = backend.requestsFor(commandRoute(DataConfig::GET_CP_MODULE(), kOrder));
    if (sent.empty()) sent = backend.requestsFor(commandRoute(DataConfig::GET_USER_MODULE(), kOrder));
    ASSERT_EQ(sent.size(), 1u);
    const int64_t due =
        std::chrono::duration_cast<std::chrono::milliseconds>(sent[0].arrival.time_since_epoch()).count() + 45'000;
    ASSERT_LT(platform::Clock::nowMillis(), due - 1);
    platform::advanceClock(std::chrono::milliseconds(due - 1 - platform::Clock::nowMillis()));
    ask();
    ASSERT_TRUE(WAIT_FOR(ordered.has_value()));
    EXPECT_FALSE(*ordered) << "not taken just before its time";
    // Taken once its time has come, on the back end's own thread: asked again until it is.
    platform::advanceClock(std::chrono::milliseconds(1));
    EXPECT_TRUE(WAIT_FOR((ordered && *ordered) || (!asking && (ask(), false))));
}
