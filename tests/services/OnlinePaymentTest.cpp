// Renewing a service and paying online, driven through the event layer on
// the virtual clock: the one way to pay, the order form's rows, the cyclic
// month stepper with its subtotal and new expiry, the order the form sends,
// which payment pages it opens and a payment page that cannot load.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "platform/foundation/Calendar.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventInjector.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "services/OnlinePayViewController.h"
#include "services/PaySelectionListViewController.h"
#include "services/PaymentModels.h"
#include "services/YIncreaseOrDecreaseView.h"
#include "session/BusinessModels.h"
#include "shell/PromptViews.h"
#include "study/CPModuleData.h"
#include "tests/services/ServiceScreensFixture.h"
#include "tests/support/Waiting.h"
#include "web/BaseWebViewController.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;
using platform::ui::IndexPath;

namespace {

// A moment of the device's calendar.
int64_t paymentMillisAt(int year, int month, int day, int hour = 12) {
    // The calendar's result is dereferenced straight away, so the arguments have to name a day
    // that exists. Noon as the default hour keeps the moment well inside that day.
    return platform::Calendar().date(year, month, day, hour)->millisSince1970();
}

// The price is in fen, a hundredth of a yuan: 550 stands for 5.50 yuan. A nullopt status makes a
// service without a status, which is not the same as one holding 0. The code "PA" comes back as
// the commodityID of the submitted order.
std::shared_ptr<ProjectModel> paymentService(std::optional<int64_t> status, int64_t expiredDate, int64_t priceFen) {
    auto service = std::make_shared<ProjectModel>();
    service->businessCode = "PA";
    service->name = "平安短信";
    service->status = status;
    service->expiredDate = expiredDate;
    service->price = Fen(priceFen);
    return service;
}

// openForm has to come first in a test: it sets nav_, which the tests then use to find the screen
// on top. The other helpers look their cell up again on every call instead of keeping it, so they
// read the rows as they stand after a step.
class OnlinePayment : public ServiceScreensTest {
protected:
    // The payment-method screen for the service as the sample parent on 29
    // December 2026, and the order form its one row opens.
    std::shared_ptr<OnlinePayViewController> openForm(const std::shared_ptr<ProjectModel>& service) {
        // The clock is set before anything is signed in or built, because the expected expiries
        // count from this day: one month after 29 December 2026 is 2027-01-29.
        clock.clock().set(platform::Date::fromMillis(paymentMillisAt(2026, 12, 29, 10)).timePoint());
        serveSchoolAs("QuvLunvar");
        signIn(2);
        auto ways = std::make_shared<PaySelectionListViewController>();
        ways->businessData = service;
        nav_ = host(ways);
        EXPECT_EQ(ways->title(), "支付方式");
        EXPECT_EQ(ways->tableView->numberOfRowsInSection(0), 1);
        // Layout is forced before the texts and the row are looked up, as the screen has only just
        // been hosted and no frame need have been drawn.
        window->layoutIfNeeded();
        EXPECT_TRUE(showsText("在线支付"));
        EXPECT_TRUE(showsText("安全快捷支付"));
        auto row = ways->tableView->cellForRowAtIndexPath(IndexPath::forRow(0, 0));
        // A function that returns a value cannot use gtest's ASSERT macros, so a missing row, a
        // lost tap or a form that never opens ends in nullptr. Callers have to check for it before
        // they dereference the form.
        if (!row || !tap(*row)) return nullptr;
        if (!WAIT_FOR(top<OnlinePayViewController>(*nav_) != nullptr)) return nullptr;
        letTimePass();
        auto form = top<OnlinePayViewController>(*nav_);
        // Compares the pointers: the form has to hold the very service object given to the list,
        // not an equal copy.
        EXPECT_EQ(form->businessData, service);
        return form;
    }
    // Takes the section before the row, while IndexPath::forRow takes the row first. The result is
    // null when there is no such row or its cell is of another type.
    std::shared_ptr<OnlinePayCell> cellAt(OnlinePayViewController& form, long section, long row) {
        window->layoutIfNeeded();
        return std::dynamic_pointer_cast<OnlinePayCell>(
            form.tableView->cellForRowAtIndexPath(IndexPath::forRow(row, section)));
    }
    // Reads section 0, where row 0 holds the monthly price, row 2 the new expiry and row 3 the
    // subtotal; row 1 is the stepper, read by shownMonth. The placeholder text turns a missing
    // cell into a readable mismatch instead of a null dereference.
    std::string valueAt(OnlinePayViewController& form, long row) {
        auto cell = cellAt(form, 0, row);
        return cell ? cell->value()->text() : "<no cell>";
    }
    std::string shownMonth(OnlinePayViewController& form) {
        auto cell = cellAt(form, 0, 1);
        return cell ? cell->increaseOrDecreaseView()->appear()->text() : "<no cell>";
    }
    // The result only says that the tap was delivered, not that the month changed, so callers
    // check the rows themselves. The wait lets the form follow the tap before the next read or
    // step.
    bool step(OnlinePayViewController& form, bool up) {
        auto cell = cellAt(form, 0, 1);
        if (!cell) return false;
        auto stepper = cell->increaseOrDecreaseView();
        const bool tapped = tap(up ? *stepper->increase() : *stepper->decrease());
        letTimePass(300);
        return tapped;
    }
    // Tests that count orders call backend.clearRequests() before the tap, so that the size speaks
    // for that tap alone.
    std::vector<json> orders() { return cpBodies(CPModuleData::kSubmitOrderCmd); }
    std::shared_ptr<BaseNavigationViewController> nav_;
};

// Opens a fresh form for each case and reads it before any step, so the expiry and the subtotal
// are those of a single month.
TEST_F(OnlinePayment, TheFormShowsTheServiceItsExpiryBaseAndTheMaskedPhone) {
    struct Case {
        const char* name;
        std::optional<int64_t> status;
        int64_t expiredDate;
        double price;
        std::string monthly, expiry, subtotal;
    };
    // The base is the old expiry only for a running service that has not run out: 10 March 2027
    // gives 2027-04-10. The same date without a status gives 2027-01-29, a month from the clock's
    // day, as does an expiry already past. Prices are in fen, so 990 reads 9.90, and 0 still
    // prints as 0.00 instead of leaving the row empty.
    const Case cases[] = {
        {.name = "running, expiring later: counted from its expiry",
         .status = 1,
         .expiredDate = paymentMillisAt(2027, 3, 10),
         .price = 500,
         .monthly = "5.00元/月",
         .expiry = "2027-04-10",
         .subtotal = "￥5.00"},
        {.name = "running, already expired: counted from today",
         .status = 1,
         .expiredDate = paymentMillisAt(2026, 11, 2),
         .price = 990,
         .monthly = "9.90元/月",
         .expiry = "2027-01-29",
         .subtotal = "￥9.90"},
        {.name = "no status: counted from today",
         .status = std::nullopt,
         .expiredDate = paymentMillisAt(2027, 3, 10),
         .price = 500,
         .monthly = "5.00元/月",
         .expiry = "2027-01-29",
         .subtotal = "￥5.00"},
        {.name = "no price",
         .status = 2,
         .expiredDate = 0,
         .price = 0,
         .monthly = "0.00元/月",
         .expiry = "2027-01-29",
         .subtotal = "￥0.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto form = openForm(paymentService(c.status, c.expiredDate, c.price));
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->title(), "支付方式");
        const auto shown = labelTexts(*form->view());
        EXPECT_TRUE(textsHold(shown, "在线支付"));
        EXPECT_TRUE(textsHold(shown, "您绑定的手机号码"));
        EXPECT_EQ(cellAt(*form, 0, 0)->name()->text(), "平安短信");
        EXPECT_EQ(valueAt(*form, 0), c.monthly);
        EXPECT_EQ(cellAt(*form, 0, 1)->name()->text(), "订购周期");
        EXPECT_EQ(shownMonth(*form), "1月份");
        EXPECT_EQ(valueAt(*form, 2), c.expiry);
        EXPECT_EQ(valueAt(*form, 3), c.subtotal);
        // The sample parent's number 13800000002: its 4th to 7th characters masked.
        EXPECT_EQ(cellAt(*form, 1, 0)->name()->text(), "138****0002");
        // The label and the model's count are checked apart, since the text alone would not show
        // that the row's data agrees with it.
        EXPECT_EQ(form->monthRow()->count, 1);
        // Takes the screen off the window before the next case hosts its own, so that lookups by
        // text cannot find the old form.
        window->setRootViewController(nullptr);
        letTimePass();
    }
}

TEST_F(OnlinePayment, TheStepperWrapsBothWaysAndTheRowsFollowIt) {
    // 500 fen a month, running until 31 January 2027.
    auto form = openForm(paymentService(1, paymentMillisAt(2027, 1, 31), 500));
    ASSERT_NE(form, nullptr);
    struct Step {
        bool up;
        int64_t months;
        const char* subtotal;
        const char* expiry;
    };
    // The steps build on one another, so their order matters. The expiry is counted from 31
    // January anew each time and cut to the month's last day: one month gives 28 February, yet two
    // give 31 March, where counting on from February would give the 28th. Going down from 1 wraps
    // to 12, and up from 12 to 1.
    const Step steps[] = {
        {.up = true, .months = 2, .subtotal = "￥10.00", .expiry = "2027-03-31"},
        {.up = true, .months = 3, .subtotal = "￥15.00", .expiry = "2027-04-30"},
        {.up = false, .months = 2, .subtotal = "￥10.00", .expiry = "2027-03-31"},
        {.up = false, .months = 1, .subtotal = "￥5.00", .expiry = "2027-02-28"},
        {.up = false, .months = 12, .subtotal = "￥60.00", .expiry = "2028-01-31"},
        {.up = false, .months = 11, .subtotal = "￥55.00", .expiry = "2027-12-31"},
        {.up = true, .months = 12, .subtotal = "￥60.00", .expiry = "2028-01-31"},
        {.up = true, .months = 1, .subtotal = "￥5.00", .expiry = "2027-02-28"},
    };
    // The state before the first tap: one month on from 31 January, cut to 28 February.
    EXPECT_EQ(valueAt(*form, 2), "2027-02-28");
    for (const Step& s : steps) {
        SCOPED_TRACE(std::to_string(s.months) + (s.up ? " up" : " down"));
        ASSERT_TRUE(step(*form, s.up));
        EXPECT_EQ(shownMonth(*form), std::to_string(s.months) + "月份");
        EXPECT_EQ(form->monthRow()->count, s.months);
        EXPECT_EQ(valueAt(*form, 3), s.subtotal);
        EXPECT_EQ(valueAt(*form, 2), s.expiry);
    }
    keepScreenshot("online-pay-form");
}

// What the form asks the person to confirm is what the server charges for
// the commodity and the months it is sent: to the fen.
TEST_F(OnlinePayment, TheFormShowsThePriceAndTheSubtotalToTheFen) {
    // 550 fen makes rounding visible. Three months are 1650 fen, or 16.50, while a monthly price
    // rounded to whole yuan first would give 15.00 or 18.00.
    auto form = openForm(paymentService(1, paymentMillisAt(2027, 1, 31), 550));
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(valueAt(*form, 0), "5.50元/月");
    EXPECT_EQ(valueAt(*form, 3), "￥5.50");
    ASSERT_TRUE(step(*form, true));
    ASSERT_TRUE(step(*form, true));
    EXPECT_EQ(shownMonth(*form), "3月份");
    EXPECT_EQ(valueAt(*form, 3), "￥16.50");
    EXPECT_TRUE(showsText("￥16.50"));
}

TEST_F(OnlinePayment, TheOrderCarriesTheChosenMonthsAndOpensTheSamplePaymentPageUnchanged) {
    // The form starts at one month, so five steps up give 6, and one step down wraps to 12. The
    // months are text because the order carries them as strings.
    struct Case {
        int ups, downs;
        const char* months;
    } cases[] = {{.ups = 0, .downs = 0, .months = "1"},
                 {.ups = 5, .downs = 0, .months = "6"},
                 {.ups = 0, .downs = 1, .months = "12"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.months);
        auto form = openForm(paymentService(1, paymentMillisAt(2027, 1, 31), 500));
        ASSERT_NE(form, nullptr);
        for (int i = 0; i < c.ups; ++i) ASSERT_TRUE(step(*form, true));
        for (int i = 0; i < c.downs; ++i) ASSERT_TRUE(step(*form, false));
        // Cleared after the steps and just before the tap, so the count below covers the commit
        // and what follows it.
        backend.clearRequests();
        ASSERT_TRUE(tap(*form->commitButton()));
        ASSERT_TRUE(WAIT_FOR(top<BaseWebViewController>(*nav_) != nullptr));
        // Waits on after the page has opened, so that a late second order would still be counted.
        // The size is asserted before front(), which is undefined on an empty vector.
        letTimePass();
        ASSERT_EQ(orders().size(), 1u);
        const json order = orders().front();
        auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
        // A missing member falls back to a null json and fails the comparison instead of throwing.
        // The comparison also checks the type: the string "1" does not equal the number 1.
        EXPECT_EQ(order.value("familyId", json()), json(role->roleId)) << order.dump();
        EXPECT_EQ(order.value("listNum", json()), json(c.months));
        EXPECT_EQ(order.value("loginName", json()), json(role->roleName));
        EXPECT_EQ(order.value("msisdn", json()), json("13800000002"));
        EXPECT_EQ(order.value("oprCode", json()), json("01"));
        // The inner pairs, each led by a string, become one object, the array's single element.
        // Its commodityNum has to repeat listNum, again as a string.
        EXPECT_EQ(order.value("orderCommodityList", json()),
                  json::array({{{"commodityID", "PA"}, {"commodityNum", c.months}, {"unit", "01"}}}));
        EXPECT_EQ(order.value("cmd", json()), json(CPModuleData::kSubmitOrderCmd));
        // The sample back end's own payment page, loaded as it was sent.
        auto page = top<BaseWebViewController>(*nav_);
        EXPECT_EQ(page->urlString, backend.baseUrl() + "/sample-apps/pay.html");
        EXPECT_TRUE(page->notNeedEnCodeUrl);

        // Back from the page: the form as it was, and nothing more sent.
        nav_->popViewController(true);
        // The same form object has to be on top again, which is why the chosen months survive the
        // trip to the page.
        ASSERT_TRUE(WAIT_FOR(nav_->topViewController() == form));
        letTimePass();
        EXPECT_EQ(shownMonth(*form), std::string(c.months) + "月份");
        EXPECT_EQ(form->monthRow()->count, std::stoll(c.months));
        // At 5 yuan a month, 12 months read ￥60.00.
        EXPECT_EQ(valueAt(*form, 3), "￥" + std::to_string(5 * std::stoll(c.months)) + ".00");
        EXPECT_EQ(orders().size(), 1u);
        window->setRootViewController(nullptr);
        letTimePass();
    }
}

TEST_F(OnlinePayment, OnlyPagesOnTheDeploymentsOwnHostsReachTheBrowser) {
    struct Case {
        const char* name;
        std::optional<std::string> url;  // nullopt: the reply has none
        bool opens;
        bool prompts;
    };
    // One form serves all the cases, so each has to end with it back on top; the check of
    // topViewController at the end of the loop guards that.
    auto form = openForm(paymentService(1, paymentMillisAt(2027, 1, 31), 500));
    ASSERT_NE(form, nullptr);
    // The query holds an escaped plus sign on purpose: encoding the address a second time would
    // turn %2B into %252B and break the comparison with urlString.
    const std::string own = backend.baseUrl() + "/sample-apps/pay.html?order=SO1&sign=a%2Bb";
    const Case cases[] = {
        {.name = "own server", .url = own, .opens = true, .prompts = false},
        {.name = "unknown host over https",
         .url = "https://pay.elsewhere.test/cashier",
         .opens = false,
         .prompts = true},
        {.name = "plain http to a foreign host", .url = "http://198.51.100.7/pay", .opens = false, .prompts = true},
        {.name = "file", .url = "file:///etc/passwd", .opens = false, .prompts = true},
        {.name = "script", .url = "javascript:alert(1)", .opens = false, .prompts = true},
        {.name = "page bridge", .url = "nbapp://api/pay", .opens = false, .prompts = true},
        {.name = "no address", .url = std::nullopt, .opens = false, .prompts = false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        json members = json::object();
        // Without an address the member is left out altogether, not sent as null or as an empty
        // string.
        if (c.url) members["url"] = *c.url;
        reply(DataConfig::GET_CP_MODULE(), CPModuleData::kSubmitOrderCmd, members);
        backend.clearRequests();
        prompts->clear();
        ASSERT_TRUE(tap(*form->commitButton()));
        // A case may end with a page, with the prompt, or with neither, as when the reply has no
        // address. The last alternative covers that end, and it needs the order count: before the
        // order goes out no overlay is up either, so the wait would finish too soon.
        ASSERT_TRUE(WAIT_FOR(top<BaseWebViewController>(*nav_) != nullptr ||
                             overlaysShow(OnlinePayViewController::kUntrustedPageText) ||
                             (orders().size() == 1 && progressOverlays(overlayIsShown).empty())));
        letTimePass(200);
        auto page = top<BaseWebViewController>(*nav_);
        EXPECT_EQ(page != nullptr, c.opens);
        if (page) {
            EXPECT_EQ(page->urlString, *c.url);
            nav_->popViewController(false);
            letTimePass();
        }
        EXPECT_EQ(overlaysShow(OnlinePayViewController::kUntrustedPageText), c.prompts);
        EXPECT_EQ(nav_->topViewController(), form);
        // Gives the prompt time to go, since overlaysShow in the next case could otherwise take it
        // for its own.
        letTimePass(3000);
    }
}

TEST_F(OnlinePayment, AFailedOrderShowsTheReplysTextAndLeavesTheForm) {
    auto form = openForm(paymentService(1, paymentMillisAt(2027, 1, 31), 500));
    ASSERT_NE(form, nullptr);
    // Moves off the starting month first: a form reset by the failure would show 1 again, and the
    // checks for 2 below would catch it.
    ASSERT_TRUE(step(*form, true));
    replyFailure(DataConfig::GET_CP_MODULE(), CPModuleData::kSubmitOrderCmd, 0, "订单提交失败");
    ASSERT_TRUE(tap(*form->commitButton()));
    ASSERT_TRUE(WAIT_FOR(overlaysShow("订单提交失败")));
    EXPECT_EQ(nav_->topViewController(), form);
    EXPECT_EQ(shownMonth(*form), "2月份");
    EXPECT_EQ(form->monthRow()->count, 2);
}

// The order went through, then the server went away: its payment page
// cannot load. The page says what failed and that the order stands, and its
// "再试一次" loads the page again, with no second order.
TEST_F(OnlinePayment, APaymentPageThatCannotLoadSaysSoAndThatTheOrderStandsAndLoadsAgain) {
    // Only the page's path gets a reply that is cut off, with dropAfter at 0; the order command
    // keeps its usual answer and so goes through.
    auto form = openForm(paymentService(1, paymentMillisAt(2027, 1, 31), 500));
    ASSERT_NE(form, nullptr);
    const std::string pagePath = "/sample-apps/pay.html";
    const std::string page = "<html><head><title>收银台</title></head><body>请支付 5.00 元</body></html>";
    backend.on(pagePath, Reply{.contentType = "text/html", .body = page, .untransformed = true, .dropAfter = 0});
    backend.clearRequests();
    ASSERT_TRUE(tap(*form->commitButton()));
    ASSERT_TRUE(WAIT_FOR(top<BaseWebViewController>(*nav_) != nullptr));
    // Kept to the end of the test, where the browser on top has to be this same object: the retry
    // reloads in place and pushes no second page.
    auto browser = top<BaseWebViewController>(*nav_);
    ASSERT_TRUE(WAIT_FOR(browser->view()->viewWithTag(TzUIViewHelper::kPromptViewTag) != nullptr));
    letTimePass();
    EXPECT_EQ(browser->navigationItem()->title(), BaseWebViewController::kLoadFailedTitle);
    auto prompt = browser->view()->viewWithTag(TzUIViewHelper::kPromptViewTag);
    ASSERT_TRUE(prompt);
    EXPECT_TRUE(platform::ui::EventInjector::isVisible(*prompt));
    EXPECT_EQ(prompt->frame().size, browser->view()->bounds().size) << "over the whole page";
    auto said = platform::ui::EventInjector::findByText(OnlinePayViewController::kPaymentPageFailedText, prompt.get());
    ASSERT_TRUE(said) << "says what failed and that the order stands";
    EXPECT_TRUE(platform::ui::EventInjector::isVisible(*said));
    // The cast makes sure that the text found belongs to a button and not to a plain label;
    // otherwise the assertion below stops the test before the tap.
    auto again = std::dynamic_pointer_cast<platform::ui::Button>(
        platform::ui::EventInjector::findByText(QuvUIDataPromptHelper::kRetryTitle, prompt.get()));
    ASSERT_TRUE(again);
    EXPECT_TRUE(reachable(*again));
    // Both rectangles are converted to window coordinates first, because the text and the button
    // may sit in different parent views, whose own coordinates cannot be compared.
    EXPECT_LE(said->convertRect(said->bounds(), nullptr).maxY(), again->convertRect(again->bounds(), nullptr).minY())
        << "the text stands clear of the button";
    keepScreenshot("payment-page-failed");

    // The server is back: "再试一次" loads the page, and no order goes out again.
    backend.on(pagePath, Reply{.contentType = "text/html", .body = page, .untransformed = true});
    ASSERT_TRUE(tap(*again));
    // This title comes from the page's own title element, so seeing it shows that the document
    // arrived, not merely that the prompt went away.
    ASSERT_TRUE(WAIT_FOR(browser->navigationItem()->title() == "收银台"));
    letTimePass();
    EXPECT_EQ(browser->view()->viewWithTag(TzUIViewHelper::kPromptViewTag), nullptr);
    // The requests were last cleared before the commit, so the two loads are the one cut off and
    // the retry, while the order count over the same span stays at one.
    EXPECT_EQ(backend.requestsFor(pagePath).size(), 2u);
    EXPECT_EQ(orders().size(), 1u);
    EXPECT_EQ(top<BaseWebViewController>(*nav_), browser);
}

}  // namespace
