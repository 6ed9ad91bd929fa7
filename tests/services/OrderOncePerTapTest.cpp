// The service orders go out once per tap, driven through the event layer on
// the virtual clock against the sample school: while an order is out no
// other screen's prompt uncovers its button, which takes no tap anyway; a
// time-out or an end without an answer says that the result is not known
// and where to see it, and gives the button back.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "data/NetworkHelper.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/ConfirmedCommand.h"
#include "platform/foundation/Clock.h"
#include "platform/ui/Button.h"
#include "platform/ui/ProgressOverlay.h"
#include "services/BussinessOrderViewController.h"
#include "services/OnlinePayViewController.h"
#include "services/PaymentModels.h"
#include "services/ServiceOrderRules.h"
#include "session/BusinessModels.h"
#include "session/UserModuleData.h"
#include "study/CPModels.h"
#include "study/CPModuleData.h"
#include "tests/services/ServiceScreensFixture.h"
#include "tests/support/TestBackend.h"
#include "tests/support/Waiting.h"
#include "web/BaseWebViewController.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;
namespace ui = platform::ui;

namespace {

class OrderOncePerTap;

// An order screen as a person finds it: the control that sends the order,
// the command, and what the screen says when nobody knows whether the
// order went through.
struct OrderScreen {
    std::shared_ptr<ui::ViewController> screen;
    std::shared_ptr<ui::View> control;
    int64_t cmd = 0;
    std::string unknownText;
};

struct OrderCase {
    const char* name;
    OrderScreen (OrderOncePerTap::*open)();
    // Whether the screen shows the answer of an order that went through.
    bool (OrderOncePerTap::*answered)(const OrderScreen&);
};

class OrderOncePerTap : public ServiceScreensTest {
public:
    // The renewal form of the sample parent's 平安短信 in QuvLunvar.
    OrderScreen openRenewal() {
        serveSchoolAs("QuvLunvar");
        signIn(2);
        auto service = std::make_shared<ProjectModel>();
        service->businessCode = "PA";
        service->name = "平安短信";
        service->price = 550;
        auto way = std::make_shared<PaySelectionListModel>();
        way->paySelectionName = "在线支付";
        auto form = std::make_shared<OnlinePayViewController>();
        form->businessData = service;
        form->paySelectionModel = way;
        nav_ = host(form);
        return {.screen = form,
                .control = form->commitButton(),
                .cmd = CPModuleData::kSubmitOrderCmd,
                .unknownText = OnlinePayViewController::kUnknownResultText};
    }
    bool paymentPageOpened(const OrderScreen&) { return top<BaseWebViewController>(*nav_) != nullptr; }

    // The learning-app order for the parent's own phone in QuvTarsel.
    OrderScreen openLearningAppOrder() {
        serveSchoolAs("QuvTarsel");
        signIn(2);
        nav_ = host(std::make_shared<BaseViewController>());
        auto app = std::make_shared<CPModel>();
        app->name = "示例阅读";
        app->price = 5;
        auto form = std::make_shared<BussinessOrderViewController>();
        form->detailModel = app;
        form->businessCode = "RD";
        form->setTitle(BussinessOrderForm::kTitle);
        nav_->pushViewController(form, false);
        letTimePass();
        return {.screen = form,
                .control = form->confirmButton(),
                .cmd = UserModuleData::kOpenCampusServiceCmd,
                .unknownText = ServiceOrderRules::kOrderResultUnknownText};
    }
    bool orderConfirmed(const OrderScreen& order) {
        return nav_->topViewController() != order.screen && showsText(BussinessOrderForm::kSubmittedText);
    }

protected:
    Route routeOf(const OrderScreen& order) { return commandRoute(DataConfig::GET_CP_MODULE(), order.cmd); }
    size_t sentOrders(const OrderScreen& order) { return backend.requestsFor(routeOf(order)).size(); }
    // The spinners that show over the windows.
    static size_t spinnersShown() {
        return progressOverlays([](const ui::ProgressOverlay& o) {
                   return overlayIsShown(o) && o.mode() == ui::ProgressOverlayMode::Indeterminate;
               })
            .size();
    }

    std::shared_ptr<BaseNavigationViewController> nav_;
};

const OrderCase kOrders[] = {
    {.name = "renewal", .open = &OrderOncePerTap::openRenewal, .answered = &OrderOncePerTap::paymentPageOpened},
    {.name = "learning-app order",
     .open = &OrderOncePerTap::openLearningAppOrder,
     .answered = &OrderOncePerTap::orderConfirmed},
};

TEST_F(OrderOncePerTap, AnotherScreensHideUncoversNothingAndASecondTapSendsNoSecondOrder) {
    for (const OrderCase& c : kOrders) {
        SCOPED_TRACE(c.name);
        const OrderScreen order = (this->*c.open)();
        backend.clearRequests();
        Hold slow = backend.hold(routeOf(order));
        ASSERT_TRUE(tap(*order.control));
        ASSERT_TRUE(backend.waitForRequests(routeOf(order), 1));
        letTimePass(400);
        EXPECT_EQ(spinnersShown(), 1u);

        // Another screen ends its own prompt, as the points card and the
        // market's goods do while the order is out: the order's spinner stays.
        BaseHelperPrompts::showProgressHudWithText("签到成功");
        BaseHelperPrompts::hideProgressHud();
        letTimePass(400);
        EXPECT_EQ(spinnersShown(), 1u);
        tap(*order.control);
        letTimePass(400);
        // Even with every overlay gone the button takes no tap while the order is out.
        for (const auto& w : ui::Window::windows()) ui::ProgressOverlay::hideAllForView(*w, false);
        EXPECT_FALSE(tap(*order.control));
        letTimePass(400);

        slow.release();
        ASSERT_TRUE(WAIT_FOR((this->*c.answered)(order)));
        letTimePass();
        EXPECT_EQ(sentOrders(order), 1u) << "one order for the confirmed tap";
        EXPECT_TRUE(order.control->isUserInteractionEnabled()) << "the answer gives the button back";
        window->setRootViewController(nullptr);
        letTimePass();
    }
}

TEST_F(OrderOncePerTap, ATimedOutOrLostOrderSaysTheResultIsNotKnownAndWhereToSeeIt) {
    enum class End { TimedOut, Dropped };
    for (const End end : {End::TimedOut, End::Dropped}) {
        for (const OrderCase& c : kOrders) {
            SCOPED_TRACE(std::string(c.name) + (end == End::TimedOut ? ", timed out" : ", connection lost"));
            const OrderScreen order = (this->*c.open)();
            backend.clearRequests();
            prompts->clear();
            std::optional<Hold> slow;
            if (end == End::TimedOut) {
                slow = backend.hold(routeOf(order));
            } else {
                backend.on(routeOf(order),
                           Reply{.body = envelope(1, "a reply long enough to be cut").dump(), .dropAfter = 5});
            }
            ASSERT_TRUE(tap(*order.control));
            ASSERT_TRUE(backend.waitForRequests(routeOf(order), 1));
            if (end == End::TimedOut) platform::advanceClock(NetworkHelper::timeoutForCommand(order.cmd));
            ASSERT_TRUE(WAIT_FOR(showsText(order.unknownText)));
            letTimePass(600);
            EXPECT_TRUE(showsText(ConfirmedCommand::kUnknownTitle));
            EXPECT_FALSE(showsText(BussinessOrderForm::kFailedTitle)) << "not said to have failed";
            EXPECT_EQ(nav_->topViewController(), order.screen) << "the form stays";
            EXPECT_EQ(spinnersShown(), 0u);
            EXPECT_TRUE(order.control->isUserInteractionEnabled());
            ASSERT_TRUE(tapText("确定"));
            letTimePass();
            EXPECT_FALSE(showsText(order.unknownText));
            EXPECT_EQ(sentOrders(order), 1u);
            if (slow) slow->release();
            window->setRootViewController(nullptr);
            letTimePass(3000);
        }
    }
}

}  // namespace
