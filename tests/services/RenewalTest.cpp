// The renewal flow of one edition, driven through the event layer on the
// virtual clock: the family's services on their two pages with the expiry
// states around now, the renewal detail with its latest payment record, its
// expiry note and button, and the list of every record.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Calendar.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "services/BusinessOrderView.h"
#include "services/LvBusinessDetailViewController.h"
#include "services/LvBusinessListViewController.h"
#include "services/PayRecordListViewController.h"
#include "services/PaySelectionListViewController.h"
#include "session/BusinessModels.h"
#include "shell/PromptViews.h"
#include "study/CPModuleData.h"
#include "tests/services/ServiceScreensFixture.h"
#include "tests/support/Waiting.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;
using platform::ui::IndexPath;

namespace {

// Goes through the same Calendar for the clock in startAt and for the dates in the replies, so the
// day distances between them do not depend on the machine's time zone. The parts must form a real
// date, as the result is dereferenced at once.
int64_t renewalMillisAt(int year, int month, int day, int hour, int minute) {
    return platform::Calendar().date(year, month, day, hour, minute)->millisSince1970();
}

// One service as the back end lists it. Name and description are built from the code, so "A" gives
// "服务A" and "说明A", which the tests look for on screen. The price counts in fen: the default 500 is
// shown as 5.00元/月.
json renewalService(const std::string& code, std::optional<int64_t> status, const std::string& payType,
                    std::optional<int64_t> expiredDate, double price = 500) {
    json item = {{"businessCode", code},
                 {"name", "服务" + code},
                 {"payType", payType},
                 {"price", price},
                 {"belongTo", "0"},
                 {"desc", "说明" + code},
                 {"openedDate", renewalMillisAt(2026, 2, 1, 9, 0)}};
    // Without a value the key is left out altogether instead of being sent as null, which is how
    // the tests get a service with no status or no expiry date.
    if (status) item["status"] = *status;
    if (expiredDate) item["expiredDate"] = *expiredDate;
    return item;
}

class Renewal : public ServiceScreensTest {
protected:
    // Signed in as the sample parent at 14:35 on 10 August 2026.
    void startAt(int hour = 14, int minute = 35) {
        // The clock is set before the sign-in so that the session and the screens after it share
        // one "now", from which the expected days below are worked out.
        clock.clock().set(platform::Date::fromMillis(renewalMillisAt(2026, 8, 10, hour, minute)).timePoint());
        serveSchoolAs("QuvLunvar");
        signIn(2);
    }
    // Hosts the list with the given services as its reply and returns once they are loaded. The
    // reply must be set before hosting, because showing the screen starts the load.
    std::shared_ptr<LvBusinessListViewController> openList(const json& services) {
        reply(DataConfig::GET_CP_MODULE(), CPModuleData::kBusinessDetailCmd, {{"items", services}});
        auto list = std::make_shared<LvBusinessListViewController>();
        list->setTitle("业务办理");
        nav_ = host(list);
        // EXPECT and not ASSERT, since gtest's ASSERT macros return without a value and cannot be
        // used in a function that returns one.
        EXPECT_TRUE(WAIT_FOR(!cpBodies(CPModuleData::kBusinessDetailCmd).empty()));
        // The request having arrived does not mean that its reply has been handled. The progress
        // overlay going away marks the end of the load.
        EXPECT_TRUE(WAIT_FOR(progressOverlays(overlayIsShown).empty()));
        letTimePass();
        return list;
    }
    // Each row's name and state button, as laid out now.
    std::vector<std::pair<std::string, std::string>> rows(LvBusinessListViewController& list) {
        // Cells are read from the laid-out table, so pending layout is finished first; otherwise
        // the rows could be those from before a page switch.
        window->layoutIfNeeded();
        std::vector<std::pair<std::string, std::string>> shown;
        auto table = list.businessTableView();
        for (long row = 0; row < table->numberOfRowsInSection(0); ++row) {
            auto cell =
                std::dynamic_pointer_cast<LvBusinessListCell>(table->cellForRowAtIndexPath(IndexPath::forRow(row, 0)));
            // A row without a cell is passed over silently, so an expected list has to fit into
            // what the table has laid out.
            if (cell) shown.emplace_back(cell->titleLabel()->text(), cell->rightButton()->currentTitle());
        }
        return shown;
    }
    // Searches the page showing now, and there just the visible cells, so switch pages first. The
    // answer is null when no row has that name, and the callers assert it before tapping.
    std::shared_ptr<LvBusinessListCell> rowNamed(LvBusinessListViewController& list, const std::string& name) {
        window->layoutIfNeeded();
        for (const auto& cell : list.businessTableView()->visibleCells())
            if (auto row = std::dynamic_pointer_cast<LvBusinessListCell>(cell);
                row && row->titleLabel()->text() == name)
                return row;
        return nullptr;
    }
    // The tag is shared: the failed load's retry prompt is found under it too. True therefore
    // means that some prompt lies in the table, and the test's setting tells which.
    bool showsEmptyPicture(LvBusinessListViewController& list) {
        return list.businessTableView()->viewWithTag(TzUIViewHelper::kPromptViewTag) != nullptr;
    }
    bool tapPage(LvBusinessListViewController& list, const std::string& title) {
        // The search is confined to the page selector, so the same words elsewhere on the screen
        // are not tapped by mistake.
        const bool tapped = tapText(title, list.pageSelectView().get());
        letTimePass(600);
        return tapped;
    }
    // Opens the detail directly, without the list. The service is filled in before hosting, so the
    // screen has it from the start. It does not wait for the payment records, because a service
    // without status asks for none; callers that expect them wait for sectionOrderView().
    std::shared_ptr<LvBusinessDetailViewController> openDetail(const json& service, const json& records) {
        reply(DataConfig::GET_CP_MODULE(), CPModuleData::kBusinessOrderListCmd, {{"items", records}});
        auto detail = std::make_shared<LvBusinessDetailViewController>();
        detail->businessData = std::make_shared<ProjectModel>();
        fillFromItem(*detail->businessData, service);
        nav_ = host(detail);
        letTimePass();
        return detail;
    }
    // The stack of the screen opened last. Both open helpers replace it, so a test that opens a
    // second screen must not rely on the earlier stack.
    std::shared_ptr<BaseNavigationViewController> nav_;
};

TEST_F(Renewal, TheListShowsEachServicesStateCountedToTheFirstHourOfTheNextDay) {
    startAt();
    // The list counts whole days from shortly after midnight on 11 August, not from 14:35 on the
    // 10th. A then has 0 days left, B 1, C 7 and D, at 00:40 on the 19th, just 8. 0 or less asks
    // for renewal, 1 to 7 is about to expire, and 8 is in use. E is already past, and F, with pay
    // type "0" and no date, counts as in use.
    const json services = json::array({
        renewalService("A", 1, "1", renewalMillisAt(2026, 8, 11, 23, 59)),
        renewalService("B", 1, "1", renewalMillisAt(2026, 8, 12, 23, 59)),
        renewalService("C", 1, "1", renewalMillisAt(2026, 8, 18, 23, 59)),
        renewalService("D", 1, "1", renewalMillisAt(2026, 8, 19, 0, 40)),
        renewalService("E", 1, "1", renewalMillisAt(2026, 8, 9, 8, 0)),
        renewalService("F", 1, "0", std::nullopt),
        renewalService("G", 2, "1", renewalMillisAt(2026, 9, 1, 0, 0)),
        renewalService("H", std::nullopt, "1", std::nullopt),
    });
    auto list = openList(services);
    // The list opens on the page of services still to be opened. Both G, with status 2, and H,
    // with no status at all, belong there; status 1 puts a service on the other page.
    const std::vector<std::pair<std::string, std::string>> notOpened = {{"服务G", "马上开通"}, {"服务H", "马上开通"}};
    EXPECT_EQ(rows(*list), notOpened);
    EXPECT_TRUE(showsText("说明G"));
    EXPECT_FALSE(showsEmptyPicture(*list));

    ASSERT_TRUE(tapPage(*list, "已开通"));
    const std::vector<std::pair<std::string, std::string>> opened = {{"服务A", "立即续费"}, {"服务B", "即将到期"},
                                                                     {"服务C", "即将到期"}, {"服务D", "使用中"},
                                                                     {"服务E", "立即续费"}, {"服务F", "使用中"}};
    EXPECT_EQ(rows(*list), opened);
    EXPECT_TRUE(showsText("到期时间:2026-08-11"));
    EXPECT_TRUE(showsText("开通时间:2026-02-01"));
    // The services carry no count of used months, and the row shows that as 0.
    EXPECT_TRUE(showsText("已使用：0个月"));
    EXPECT_TRUE(showsText("5.00元/月"));
    keepScreenshot("renewal-list");

    // The state button: the payment choice from -7 days on, else the detail.
    struct Tap {
        const char* row;
        bool pays;
    } taps[] = {{.row = "服务A", .pays = true},
                {.row = "服务C", .pays = true},
                {.row = "服务D", .pays = false},
                {.row = "服务F", .pays = false}};
    // The row is looked up again in every round, since the table may have laid out its cells anew
    // after coming back from the pushed screen.
    for (const Tap& t : taps) {
        SCOPED_TRACE(t.row);
        auto cell = rowNamed(*list, t.row);
        ASSERT_NE(cell, nullptr);
        ASSERT_TRUE(tap(*cell->rightButton()));
        // Waits for any other screen on top and leaves its type to the checks below, so a wrong
        // destination fails there with a clear message and not as a timeout.
        ASSERT_TRUE(WAIT_FOR(nav_->topViewController() != list));
        letTimePass();
        if (t.pays) {
            auto ways = top<PaySelectionListViewController>(*nav_);
            ASSERT_NE(ways, nullptr);
            // The next screen must be given the row's own item, not one that merely looks the
            // same.
            EXPECT_EQ(ways->businessData, cell->dataItem());
        } else {
            auto detail = top<LvBusinessDetailViewController>(*nav_);
            ASSERT_NE(detail, nullptr);
            EXPECT_EQ(detail->businessData, cell->dataItem());
        }
        // Going back keeps the opened page selected, which the next row's lookup depends on.
        nav_->popViewController(false);
        letTimePass();
    }

    // A service without status opens the payment choice at once.
    ASSERT_TRUE(tapPage(*list, "推荐开通"));
    auto missing = rowNamed(*list, "服务H");
    ASSERT_NE(missing, nullptr);
    ASSERT_TRUE(tap(*missing->rightButton()));
    ASSERT_TRUE(WAIT_FOR(top<PaySelectionListViewController>(*nav_) != nullptr));
}

TEST_F(Renewal, AnEmptyPageShowsItsPictureOnlyAfterTheUserSwitchesPages) {
    startAt();
    // The single service is already opened, so the page shown first has no rows while the other
    // has one.
    auto list = openList(json::array({renewalService("A", 1, "1", renewalMillisAt(2026, 12, 1, 0, 0))}));
    EXPECT_TRUE(rows(*list).empty());
    // An empty first page after loading shows no picture; the same page does show it further down,
    // once the user has come back to it.
    EXPECT_FALSE(showsEmptyPicture(*list));
    ASSERT_TRUE(tapPage(*list, "已开通"));
    EXPECT_EQ(rows(*list).size(), 1u);
    EXPECT_FALSE(showsEmptyPicture(*list));
    ASSERT_TRUE(tapPage(*list, "推荐开通"));
    EXPECT_TRUE(showsEmptyPicture(*list));
    ASSERT_TRUE(tapPage(*list, "已开通"));
    // Both pages use one table, so the picture has to be removed on the way to a page with rows or
    // it would cover them.
    EXPECT_FALSE(showsEmptyPicture(*list));
    EXPECT_EQ(rows(*list).size(), 1u);
}

TEST_F(Renewal, AFailedFirstLoadOffersARetryThatLoadsTheServices) {
    startAt();
    replyFailure(DataConfig::GET_CP_MODULE(), CPModuleData::kBusinessDetailCmd, 0, "服务暂不可用");
    auto list = std::make_shared<LvBusinessListViewController>();
    nav_ = host(list);
    ASSERT_TRUE(WAIT_FOR(overlaysShow("服务暂不可用")));
    EXPECT_TRUE(rows(*list).empty());
    // The retry prompt sits inside the table, while the server's message is shown in an overlay.
    // The pointer is kept so that the retry title is searched for in this prompt alone.
    auto prompt = list->businessTableView()->viewWithTag(TzUIViewHelper::kPromptViewTag);
    ASSERT_NE(prompt, nullptr);
    // Time for the screen to repeat the load by itself. If it did, the count of requests at the
    // end would exceed 2.
    letTimePass(3000);

    // The retry asks again; this time the services come.
    reply(DataConfig::GET_CP_MODULE(), CPModuleData::kBusinessDetailCmd,
          {{"items", json::array({renewalService("G", 2, "1", std::nullopt)})}});
    ASSERT_TRUE(tapText(QuvUIDataPromptHelper::kRetryTitle, prompt.get()));
    // Waits for the services themselves, because the back end has the second request on record
    // before its reply has been read.
    ASSERT_TRUE(WAIT_FOR(list->unOpenedBusinessData.size() == 1));
    letTimePass();
    // One for the failed load and one for the retry.
    EXPECT_EQ(cpBodies(CPModuleData::kBusinessDetailCmd).size(), 2u);
    EXPECT_EQ(list->businessTableView()->viewWithTag(TzUIViewHelper::kPromptViewTag), nullptr);
    EXPECT_EQ(rows(*list), (std::vector<std::pair<std::string, std::string>>{{"服务G", "马上开通"}}));
}

// The detail counts whole days from the present moment, unlike the list. At 14:35 on the 10th,
// 20:00 on the 17th is 7 days ahead and gets the note, while 20:00 on the 18th is 8 and gets none.
// 23:59 on the 11th is 1 day ahead, so about to expire here though due in the list; 09:00 on the
// 11th is under 24 hours, so 0 days, and counts as expired.
TEST_F(Renewal, TheDetailsNoteAndButtonFollowTheDaysToNow) {
    startAt();
    const json oneRecord = json::array({{{"orderID", "SO1"},
                                         {"period", 3},
                                         {"price", 30},
                                         {"openedDate", renewalMillisAt(2026, 5, 1, 9, 0)},
                                         {"expiredDate", renewalMillisAt(2026, 8, 1, 9, 0)}}});
    struct Case {
        const char* name;
        json service;
        // Whether the screen asks for the payment records at all. Without a status it must not,
        // and then there is no record block either.
        bool asks;
        // An empty optional means that the label or button must not exist, which is not the same
        // as an empty text.
        std::optional<std::string> note, button;
    };
    // Two cases show nothing for reasons other than the days: a service without status, and one
    // whose price is 0 although it has expired. A priced service with no expiry date is treated as
    // expired.
    const Case cases[] = {
        {.name = "no status",
         .service = renewalService("N", std::nullopt, "1", renewalMillisAt(2026, 8, 1, 0, 0)),
         .asks = false},
        {.name = "free and expired",
         .service = renewalService("F", 1, "1", renewalMillisAt(2026, 8, 1, 0, 0), 0),
         .asks = true},
        {.name = "seven whole days ahead",
         .service = renewalService("S", 1, "1", renewalMillisAt(2026, 8, 17, 20, 0)),
         .asks = true,
         .note = LvBusinessDetailViewController::kAboutToExpireNote,
         .button = LvBusinessDetailViewController::kContinueTitle},
        {.name = "eight whole days ahead",
         .service = renewalService("E", 1, "1", renewalMillisAt(2026, 8, 18, 20, 0)),
         .asks = true},
        {.name = "tomorrow 23:59 (due in the list, about to expire here)",
         .service = renewalService("T", 1, "1", renewalMillisAt(2026, 8, 11, 23, 59)),
         .asks = true,
         .note = LvBusinessDetailViewController::kAboutToExpireNote,
         .button = LvBusinessDetailViewController::kContinueTitle},
        {.name = "less than a day ahead",
         .service = renewalService("L", 1, "1", renewalMillisAt(2026, 8, 11, 9, 0)),
         .asks = true,
         .note = LvBusinessDetailViewController::kExpiredNote,
         .button = LvBusinessDetailViewController::kRenewTitle},
        {.name = "no expiry date",
         .service = renewalService("X", 1, "1", std::nullopt),
         .asks = true,
         .note = LvBusinessDetailViewController::kExpiredNote,
         .button = LvBusinessDetailViewController::kRenewTitle},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The checks below take the first recorded request, or expect none, so those of the
        // previous case must be gone.
        backend.clearRequests();
        auto detail = openDetail(c.service, oneRecord);
        EXPECT_EQ(detail->title(), "业务介绍");
        if (c.asks) {
            ASSERT_TRUE(WAIT_FOR(detail->sectionOrderView() != nullptr));
            const auto asked = cpBodies(CPModuleData::kBusinessOrderListCmd).at(0);
            // A field absent from the request reads as null here and fails the comparison, where a
            // plain lookup would throw.
            EXPECT_EQ(asked.value("businessCode", json()), c.service["businessCode"]);
            EXPECT_EQ(asked.value("pullType", json()), json(1));
            EXPECT_EQ(asked.value("size", json()), json(20));
            EXPECT_EQ(asked.value("dt", json()), json(0));
        } else {
            // Absence cannot be waited for, so time is allowed to pass for a stray request to turn
            // up before the check.
            letTimePass();
            EXPECT_TRUE(cpBodies(CPModuleData::kBusinessOrderListCmd).empty());
            EXPECT_EQ(detail->sectionOrderView(), nullptr);
        }
        EXPECT_TRUE(showsText("说明" + c.service["businessCode"].get<std::string>()));
        // Label and expectation are compared as optionals, so an unexpected note fails as surely
        // as a wrong one. The button is treated the same way.
        EXPECT_EQ(detail->remindLabel() ? std::optional(detail->remindLabel()->text()) : std::nullopt, c.note);
        EXPECT_EQ(detail->orderButton() ? std::optional(detail->orderButton()->currentTitle()) : std::nullopt,
                  c.button);
        if (detail->orderButton()) {
            ASSERT_TRUE(tap(*detail->orderButton()));
            ASSERT_TRUE(WAIT_FOR(top<PaySelectionListViewController>(*nav_) != nullptr));
            EXPECT_EQ(top<PaySelectionListViewController>(*nav_)->businessData, detail->businessData);
        }
        // Takes down the detail, and the payment choice that may lie over it, before the next case
        // clears the requests and hosts its own.
        window->setRootViewController(nullptr);
        letTimePass();
    }
}

TEST_F(Renewal, TheRecordBlockShowsTheFirstRecordAndTheListShowsThemAll) {
    startAt();
    const int64_t opened = renewalMillisAt(2026, 5, 1, 9, 0);
    const int64_t expires = renewalMillisAt(2026, 8, 1, 9, 0);
    const json full = {
        {"orderID", "SO1"}, {"period", 3}, {"price", 30}, {"openedDate", opened}, {"expiredDate", expires}};
    // Has neither period nor dates, to show how the block and the list deal with their absence.
    const json bare = {{"orderID", "SO2"}, {"price", 8.5}};
    const json service = renewalService("R", 1, "1", renewalMillisAt(2026, 12, 1, 0, 0));

    // One record: the block shows it, and the link has nothing more to open.
    auto detail = openDetail(service, json::array({full}));
    ASSERT_TRUE(WAIT_FOR(detail->sectionOrderView() != nullptr));
    auto block = detail->sectionOrderView();
    EXPECT_EQ(block->businessOrderNumberLabel()->text(), "支付订单号:SO1");
    EXPECT_EQ(block->businessOrderPeriodLabel()->text(), "订购周期:3个月");
    EXPECT_EQ(block->businessOrderOpenDateLabel()->text(), "开通日期:2026-05-01");
    EXPECT_EQ(block->businessOrderExpireDateLabel()->text(), "到期日期:2026-08-01");
    // A record's price counts in yuan: 30 is shown as 30.00, whereas a service's 500 is shown as
    // 5.00.
    EXPECT_EQ(block->businessOrderTotalPriceLabel()->text(), "金额:30.00元");
    EXPECT_EQ(block->businessOrderPaymentLabel()->text(), "支付方式:在线支付");
    ASSERT_TRUE(tap(*block->businessOrderRecordLabel()));
    letTimePass(300);
    EXPECT_TRUE(overlaysShow(LvBusinessDetailViewController::kNoMoreRecordsText));
    // The link leads to the full list just when there is more than the block already shows. With a
    // single record the user stays on the detail and gets a notice.
    EXPECT_EQ(nav_->topViewController(), detail);
    letTimePass(3000);

    // A record without period and dates first: 0 months and no dates in the block (never 1970).
    window->setRootViewController(nullptr);
    letTimePass();
    // The bare record is put first on purpose: the block must take the first record as the server
    // ordered it and not look for a more complete one.
    detail = openDetail(service, json::array({bare, full}));
    ASSERT_TRUE(WAIT_FOR(detail->sectionOrderView() != nullptr));
    block = detail->sectionOrderView();
    EXPECT_EQ(block->businessOrderPeriodLabel()->text(), "订购周期:0个月");
    EXPECT_EQ(block->businessOrderOpenDateLabel()->text(), "开通日期:");
    EXPECT_EQ(block->businessOrderExpireDateLabel()->text(), "到期日期:");
    ASSERT_TRUE(tap(*block->businessOrderRecordLabel()));
    // Two records are enough for the same link to open the list.
    ASSERT_TRUE(WAIT_FOR(top<PayRecordListViewController>(*nav_) != nullptr));
    letTimePass();
    auto list = top<PayRecordListViewController>(*nav_);
    EXPECT_EQ(list->title(), "订购纪录");
    EXPECT_EQ(list->businessData, detail->businessData);
    window->layoutIfNeeded();
    ASSERT_EQ(list->tableView->numberOfRowsInSection(0), 2);
    // Fetches the cell anew on every call, so the check after the pull-down sees the current cell
    // and not one kept from before.
    auto card = [&](long row) {
        return std::dynamic_pointer_cast<PayRecordListCell>(
            list->tableView->cellForRowAtIndexPath(IndexPath::forRow(row, 0)));
    };
    // Asserted once here because the loop below dereferences the cards without checking.
    ASSERT_NE(card(0), nullptr);
    ASSERT_NE(card(1), nullptr);
    struct Line {
        long row;
        // Holds a pointer to one of the cell's label getters. std::function calls it on the cell
        // it is given, which lets one loop check different labels.
        std::function<std::shared_ptr<platform::ui::Label>(PayRecordListCell&)> label;
        const char* text;
    };
    // The cards do not word things as the block does: a record without a period leaves the whole
    // line empty instead of showing 0 months, and amounts carry no unit. The colons and the run of
    // spaces inside the amount's heading are part of the compared text.
    const Line lines[] = {
        {0, &PayRecordListCell::payOrderId, "支付订单号： SO2"},
        {0, &PayRecordListCell::payCycle, ""},
        {0, &PayRecordListCell::payTime, "开通日期： "},
        {0, &PayRecordListCell::expiresTime, "到期日期： "},
        {0, &PayRecordListCell::money, "金       额： 8.50"},
        {1, &PayRecordListCell::payCycle, "订购周期： 3个月"},
        {1, &PayRecordListCell::payTime, "开通日期： 2026-05-01"},
        {1, &PayRecordListCell::expiresTime, "到期日期： 2026-08-01"},
        {1, &PayRecordListCell::money, "金       额： 30.00"},
        {1, &PayRecordListCell::paySelection, "支付方式： 在线支付"},
    };
    for (const Line& line : lines) {
        SCOPED_TRACE(line.text);
        EXPECT_EQ(line.label(*card(line.row))->text(), line.text);
    }
    // A pull-down shows the same records again.
    list->requestNewHomeworkListData();
    letTimePass();
    // Still 2 and not 4: the records are replaced, not added to those already there, and the bare
    // one stays first.
    EXPECT_EQ(list->tableView->numberOfRowsInSection(0), 2);
    EXPECT_EQ(card(0)->payOrderId()->text(), "支付订单号： SO2");
}

}  // namespace
