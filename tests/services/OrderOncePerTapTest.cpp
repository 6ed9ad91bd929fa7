// The service orders, the code requests that begin an opening and the free
// opening of a learning app go out once per tap, driven through the event
// layer on the virtual clock against the sample school: while one is out no
// other screen's prompt uncovers its button, which takes no tap anyway; one
// the server did not answer with a refusal (a time-out, a lost connection, a
// gateway's error, a reply that cannot be read) says that the result is not
// known and where to see it, in lines that no closing mark starts, and
// nothing else, and keeps the button from sending it again.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "data/DataDefault.h"
#include "data/NetworkHelper.h"
#include "data/RoadTypes.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/ConfirmedCommand.h"
#include "logic-bases/BaseLogicViewController.h"
#include "logic-bases/ServiceChangeLook.h"
#include "platform/foundation/Clock.h"
#include "platform/ui/Button.h"
#include "platform/ui/ProgressOverlay.h"
#include "platform/ui/TableView.h"
#include "services/BussinessOrderLook.h"
#include "services/BussinessOrderViewController.h"
#include "services/OnlinePayViewController.h"
#include "services/OpeningOfBusinessViewController.h"
#include "services/PaymentModels.h"
#include "services/WdOpeningOfBusinessViewController.h"
#include "session/BusinessModels.h"
#include "session/UnknownOutcomes.h"
#include "session/UserModuleData.h"
#include "settings/reviews/BusinessCheckTableViewCell.h"
#include "settings/reviews/BusinessCheckViewController.h"
#include "shell/RouteHelper.h"
#include "study/CPDetailViewController.h"
#include "study/CPModels.h"
#include "study/CPModuleData.h"
#include "tests/services/ServiceScreensFixture.h"
#include "tests/support/ServerEnvelope.h"
#include "tests/support/ShownText.h"
#include "tests/support/TestBackend.h"
#include "tests/support/Waiting.h"
#include "views/alerts/TzAlertView.h"
#include "views/buttons/NbButton.h"
#include "views/tables/QuvSwipeDeleteTableView.h"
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
    // The learning-app command by which the screen reads the item's state
    // again after an unknown end, where it has one.
    std::optional<int64_t> reread;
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
        signInParentIn("QuvLunvar");
        auto form = renewalFormFor("PA", "平安短信", Fen(550));
        nav_ = host(form);
        return {.screen = form,
                .control = form->commitButton(),
                .cmd = CPModuleData::kSubmitOrderCmd,
                .unknownText = OnlinePayViewController::kUnknownResultText};
    }
    bool paymentPageOpened(const OrderScreen&) { return top<BaseWebViewController>(*nav_) != nullptr; }

    // The learning-app order for the parent's own phone in QuvTarsel.
    OrderScreen openLearningAppOrder() {
        signInParentIn("QuvTarsel");
        nav_ = host(std::make_shared<BaseViewController>());
        auto form = appOrderFormFor(0, "示例阅读", Fen(500), "RD");
        nav_->pushViewController(form, false);
        letTimePass();
        return {.screen = form,
                .control = form->confirmButton(),
                .cmd = UserModuleData::kOpenCampusServiceCmd,
                .unknownText = BussinessOrderLook::of("QuvTarsel").unknownResultText()};
    }
    bool orderConfirmed(const OrderScreen& order) {
        return nav_->topViewController() != order.screen && showsText(BussinessOrderForm::kSubmittedText);
    }

    // The code request of the own-phone form opening the sample parent's
    // 英语启蒙套餐 (command 10091, with which the server begins the opening).
    template <class Form>
    OrderScreen openCodeForm(const char* edition) {
        auto form = ownPhoneCodeForm<Form>(edition, service<BusinessDetailModel>("EN", "英语启蒙套餐", Fen(800)));
        nav_ = std::dynamic_pointer_cast<BaseNavigationViewController>(window->rootViewController());
        return {.screen = form,
                .control = form->getCodeButton(),
                .cmd = CPModuleData::kBusinessOpenByMyselfCmd,
                .unknownText = ServiceChangeLook::of(edition).unknownResultText(ServiceChangeLook::Who::Family)};
    }
    OrderScreen openOwnCodeForm() { return openCodeForm<OpeningOfBusinessViewController>("QuvKesmar"); }
    OrderScreen openPayerCodeForm() { return openCodeForm<WdOpeningOfBusinessViewController>("QuvWendaro"); }
    bool hintShown(const OrderScreen& order) {
        auto form = std::dynamic_pointer_cast<OpeningOfBusinessViewController>(order.screen);
        return form && !form->tipsInfo()->isHidden();
    }
    bool codeSent(const OrderScreen&) { return overlaysShow(WdOpeningOfBusinessViewController::kSentText); }

    // The free opening of the sample's 英语绘本 from its detail in QuvWendaro (command 100911).
    OrderScreen openFreeOpening() {
        signInParentIn("QuvWendaro");
        auto detail = openAppDetail(5, nav_);
        EXPECT_TRUE(detail && detail->tiyanBtn()->isEnabled());
        return {.screen = detail,
                .control = detail ? detail->tiyanBtn() : nullptr,
                .cmd = CPModuleData::kOpenFreeCmd,
                .unknownText = CPDetailViewController::kFreeOpeningUnknownText,
                .reread = CPModuleData::kAppDetailCmd};
    }
    bool appOpened(const OrderScreen&) { return top<BaseWebViewController>(*nav_) != nullptr; }

    // The forms above, whose server refuses the command with kRefusal.
    OrderScreen refusedOwnCode() { return refused(openOwnCodeForm()); }
    OrderScreen refusedPayerCode() { return refused(openPayerCodeForm()); }
    OrderScreen refusedFreeOpening() { return refused(openFreeOpening()); }
    // The head teacher's review of the service applications, whose list the
    // server refuses; it asks as it opens, without a tap.
    OrderScreen refusedReviewList() {
        return {.screen = openReview(CPModuleData::kServiceCheckCmd), .cmd = CPModuleData::kServiceCheckCmd};
    }
    // The approval of the sample school's waiting application, which the
    // server refuses; its button asks for a confirmation first.
    OrderScreen refusedApproval() {
        auto review = openReview(CPModuleData::kPassServiceCmd);
        EXPECT_TRUE(WAIT_FOR(review->pageSelectView() != nullptr && nothingUnderWay()));
        window->layoutIfNeeded();
        auto row = std::dynamic_pointer_cast<BusinessCheckTableViewCell>(
            review->unCheckTableView()->cellForRowAtIndexPath(ui::IndexPath::forRow(0, 0)));
        EXPECT_TRUE(row);
        return {.screen = review, .control = row ? row->checkBtn() : nullptr, .cmd = CPModuleData::kPassServiceCmd};
    }
    static constexpr const char* kRefusal = "该业务暂停办理";

protected:
    // Closes the screens and the confirmation an accepted order leaves on the window.
    void leave() {
        window->setRootViewController(nullptr);
        if (showsText(BussinessOrderForm::kUnderstoodTitle)) tapText(BussinessOrderForm::kUnderstoodTitle);
        letTimePass();
    }
    Route routeOf(const OrderScreen& order) { return commandRoute(DataConfig::GET_CP_MODULE(), order.cmd); }
    void refuse(int64_t cmd) {
        backend.on(commandRoute(DataConfig::GET_CP_MODULE(), cmd), Reply{.body = envelope(3, kRefusal).dump()});
    }
    OrderScreen refused(OrderScreen order) {
        refuse(order.cmd);
        return order;
    }
    // The head teacher's review, whose server refuses the command.
    std::shared_ptr<BusinessCheckViewController> openReview(int64_t refusedCmd) {
        serveSchoolAs("QuvTarsel");
        signIn(1);
        refuse(refusedCmd);
        auto review = std::make_shared<BusinessCheckViewController>();
        nav_ = host(review);
        return review;
    }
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
    {.name = "own-phone code request",
     .open = &OrderOncePerTap::openOwnCodeForm,
     .answered = &OrderOncePerTap::hintShown},
    {.name = "operator-phone code request",
     .open = &OrderOncePerTap::openPayerCodeForm,
     .answered = &OrderOncePerTap::codeSent},
    {.name = "free opening", .open = &OrderOncePerTap::openFreeOpening, .answered = &OrderOncePerTap::appOpened},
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
        ProgressHudSlot another;
        another.showProgressHudWithText("签到成功");
        another.hideProgressHud();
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
        leave();
    }
}

// What a screen says at the end of its own command is its own prompt: it is
// in the screen's slot, over the spinner another screen shows meanwhile,
// which stays, and that screen's hide leaves the text.
TEST_F(OrderOncePerTap, AScreensTextOfItsCommandIsItsOwnAndLeavesAnotherScreensSpinner) {
    struct Case {
        const char* name;
        OrderScreen (OrderOncePerTap::*open)();
        std::string shown;
        // Whether a tap sends the command; else the screen sends it as it opens.
        bool tapped = true;
        // The button of the confirmation the tap asks for, if it asks.
        const char* confirm = nullptr;
    };
    const Case cases[] = {
        {.name = "own-phone code refused", .open = &OrderOncePerTap::refusedOwnCode, .shown = kRefusal},
        {.name = "operator-phone code sent",
         .open = &OrderOncePerTap::openPayerCodeForm,
         .shown = WdOpeningOfBusinessViewController::kSentText},
        {.name = "operator-phone code refused", .open = &OrderOncePerTap::refusedPayerCode, .shown = kRefusal},
        {.name = "free opening refused", .open = &OrderOncePerTap::refusedFreeOpening, .shown = kRefusal},
        {.name = "review list refused",
         .open = &OrderOncePerTap::refusedReviewList,
         .shown = kRefusal,
         .tapped = false},
        {.name = "review approval refused",
         .open = &OrderOncePerTap::refusedApproval,
         .shown = kRefusal,
         .confirm = "确定"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgressHudSlot another;  // the window prompts of another screen
        if (!c.tapped) another.showProgressLoading();
        const OrderScreen order = (this->*c.open)();
        if (c.tapped) {
            // Its spinner comes up while the command is out, over the tapped control.
            backend.clearRequests();
            Hold held = backend.hold(routeOf(order));
            ASSERT_TRUE(tap(*order.control));
            if (c.confirm) {
                letTimePass(600);
                ASSERT_TRUE(tapText(c.confirm));
            }
            ASSERT_TRUE(backend.waitForRequests(routeOf(order), 1));
            another.showProgressLoading();
            held.release();
        }
        ASSERT_TRUE(WAIT_FOR(overlaysShow(c.shown) && nothingUnderWay()));
        letTimePass(400);
        auto* screen = dynamic_cast<BaseViewController*>(order.screen.get());
        ASSERT_TRUE(screen);
        const auto own = screen->progressHud().shown().overlays();
        ASSERT_EQ(own.size(), 1u) << "the text is in the screen's own slot";
        EXPECT_EQ(own[0]->detailsLabelText(), c.shown);
        EXPECT_TRUE(another.isShown()) << "the other screen's spinner stands";
        another.hideProgressHud();
        letTimePass(400);
        EXPECT_TRUE(overlayIsShown(*own[0])) << "the other screen's hide leaves the text";
        leave();
        letTimePass(3000);
    }
}

// Every end of an order that the server did not answer with a refusal: the
// road's time-out, a lost connection, a gateway's error status and a reply
// that cannot be read.
TEST_F(OrderOncePerTap, AnOrderWithoutTheServersAnswerSaysTheResultIsNotKnownAndWhereToSeeIt) {
    struct End {
        const char* name;
        // The order's reply in the running edition's wire form; none holds it.
        std::function<std::optional<Reply>()> reply;
        // What a plain failure, or the road's own prompt, would have said.
        std::optional<std::string> failureText;
    };
    auto gateway = [](int status) {
        return [status]() -> std::optional<Reply> {
            return Reply{.status = status,
                         .contentType = "text/html",
                         .body = "<html>" + std::to_string(status) + " Gateway</html>",
                         .untransformed = true};
        };
    };
    const End ends[] = {
        {.name = "timed out", .reply = [] { return std::nullopt; }, .failureText = response::kTimedOutText},
        {.name = "connection lost",
         .reply = [] { return Reply{.body = envelope(1, "a reply long enough to be cut").dump(), .dropAfter = 5}; },
         .failureText = response::kConnectionLostText},
        {.name = "a gateway's 502", .reply = gateway(502), .failureText = response::badStatusText(502)},
        {.name = "a gateway's 504", .reply = gateway(504), .failureText = response::badStatusText(504)},
        {.name = "a reply cut short",
         .reply =
             [] {
                 const std::string whole = serverEnvelope(envelope(1, "订单已提交").dump());
                 return Reply{.body = whole.substr(0, whole.size() / 2), .untransformed = true};
             },
         .failureText = response::kNotJsonText},
        {.name = "a reply too large",
         .reply =
             [] {
                 nlohmann::json large = envelope(1, "订单已提交");
                 large["padding"] = std::string(NetworkHelper::maxReplyBytes(), 'x');
                 return Reply{.body = large.dump()};
             },
         .failureText = response::kTooLargeText},
    };
    for (const End& end : ends) {
        for (const OrderCase& c : kOrders) {
            SCOPED_TRACE(std::string(c.name) + ", " + end.name);
            const OrderScreen order = (this->*c.open)();
            backend.clearRequests();
            prompts->clear();
            std::optional<Hold> slow;
            // The screen's fresh read of the state stays out while the end is looked at.
            std::optional<Hold> reread;
            if (order.reread) reread = backend.hold(commandRoute(DataConfig::GET_CP_MODULE(), *order.reread));
            if (auto reply = end.reply()) {
                backend.on(routeOf(order), *reply);
            } else {
                slow = backend.hold(routeOf(order));
            }
            ASSERT_TRUE(tap(*order.control));
            ASSERT_TRUE(backend.waitForRequests(routeOf(order), 1));
            if (slow) platform::advanceClock(NetworkHelper::timeoutForCommand(order.cmd));
            ASSERT_TRUE(WAIT_FOR(showsText(order.unknownText)));
            letTimePass(600);
            EXPECT_TRUE(showsText(ConfirmedCommand::kUnknownTitle));
            auto message = std::dynamic_pointer_cast<ui::Label>(byText(order.unknownText));
            ASSERT_TRUE(message);
            const std::vector<std::string> lines = labelLines(*message);
            EXPECT_GT(lines.size(), 1u);
            for (size_t i = 1; i < lines.size(); ++i) {
                for (const char* mark : {"，", "。", "”", "）", "！"})
                    EXPECT_FALSE(lines[i].starts_with(mark)) << ::testing::PrintToString(lines);
            }
            if (std::string_view(end.name) == "timed out") {
                std::string name = std::string("timed-out-") + c.name;
                std::replace(name.begin(), name.end(), ' ', '-');
                keepScreenshot(name);
            }
            EXPECT_FALSE(showsText(BussinessOrderForm::kFailedTitle)) << "not said to have failed";
            if (end.failureText) {
                EXPECT_FALSE(showsText(*end.failureText)) << "not said to have failed";
            }
            EXPECT_EQ(nav_->topViewController(), order.screen) << "the form stays";
            // The order's spinner has gone; a screen that reads the state again shows its own meanwhile.
            EXPECT_EQ(spinnersShown(), order.reread ? 1u : 0u);
            ASSERT_TRUE(tapText("确定"));
            letTimePass();
            EXPECT_FALSE(showsText(order.unknownText));
            for (const char* text : {response::kTimedOutText, response::kConnectionLostText})
                EXPECT_FALSE(showsText(text)) << "nothing invites a second order: " << text;
            auto* asControl = dynamic_cast<ui::Control*>(order.control.get());
            EXPECT_FALSE(order.control->isUserInteractionEnabled() && (!asControl || asControl->isEnabled()))
                << "unavailable while the outcome is not known";
            tap(*order.control);
            letTimePass();
            EXPECT_EQ(sentOrders(order), 1u);
            if (slow) slow->release();
            if (reread) reread->release();
            // The next case starts with nothing remembered.
            DataDefault::removeWithKey(UnknownOutcomes::kDefaultsKey, true);
            leave();
            letTimePass(3000);
        }
    }
}

// A command the server refused is known not to have been done: the screen
// says the server's words, nothing says that the result is not known, and
// the button takes taps again at once.
TEST_F(OrderOncePerTap, ARefusedOrderSaysTheServersWordsAndGivesTheButtonBack) {
    for (const OrderCase& c : kOrders) {
        SCOPED_TRACE(c.name);
        const OrderScreen order = refused((this->*c.open)());
        backend.clearRequests();
        ASSERT_TRUE(tap(*order.control));
        ASSERT_TRUE(WAIT_FOR(showsText(kRefusal) && nothingUnderWay()));
        letTimePass(600);
        EXPECT_EQ(sentOrders(order), 1u);
        EXPECT_FALSE(showsText(ConfirmedCommand::kUnknownTitle));
        EXPECT_FALSE(showsText(order.unknownText));
        EXPECT_EQ(spinnersShown(), 0u);
        EXPECT_TRUE(order.control->isUserInteractionEnabled()) << "the refusal gives the button back";
        if (auto* control = dynamic_cast<ui::Control*>(order.control.get())) {
            EXPECT_TRUE(control->isEnabled());
        }
        // The form that says it in an alert of its own has it closed.
        for (ui::View* v = byText(kRefusal).get(); v; v = v->superview()) {
            if (auto* alert = dynamic_cast<TzAlertView*>(v)) {
                EXPECT_TRUE(tapText("确定", alert));
                break;
            }
        }
        leave();
        letTimePass(3000);
    }
}

}  // namespace
