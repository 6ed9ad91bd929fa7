// The ordered services screen against the loopback back end: the rows in
// the server's order with their names, prices and order days, the empty
// prompt for none, and a failed load that shows its failure in the list.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "services/StudentOpenedCPListViewController.h"
#include "session/BusinessModels.h"
#include "session/UserModuleData.h"
#include "shell/PromptViews.h"
#include "tests/services/ServiceScreensFixture.h"
#include "tests/support/Waiting.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;

namespace {

class OrderedServices : public ServiceScreensTest {};

// Noon UTC of 5 March 2026 and of 31 December 2025: the same day in every zone within eleven hours.
constexpr int64_t kOrderedNoonMarch = 1772712000000;
// 31 December 2025 belongs to ISO week 1 of 2026, so a date format built on the week-based year
// would print 2026 here instead of 2025.
constexpr int64_t kOrderedNoonNewYearsEve = 1767182400000;

// One reply and what the screen makes of it. A non-null failure turns the reply into a refusal,
// and then items is not sent. A null prompt means that no prompt may be in the list at all.
struct OrderedListCase {
    const char* name;
    json items;                                  // the listed services, unless the load is refused
    // Texts as the labels show them, compared as one nested list, so a swapped row fails just as a
    // wrong text does.
    std::vector<std::vector<std::string>> rows;  // name, price, order time
    const char* prompt;                          // the text of the prompt in the list, or nullptr
    const char* failure;                         // the failure prompt's text, or nullptr
};

}  // namespace

TEST_F(OrderedServices, RowsInTheServersOrderOrTheEmptyPromptOrTheFailure) {
    // The first case covers three kinds of price: "3元/月" stays as the server wrote it, a bare "5"
    // becomes "5.00元/月", and "免费" is kept as a word. Its last row has no dt, which leaves the
    // order time label with its heading alone.
    const OrderedListCase cases[] = {
        {.name = "two ordered services, one without a date",
         .items = json::array(
             {{{"businessId", "B2"}, {"businessName", "平安短信"}, {"price", "3元/月"}, {"dt", kOrderedNoonMarch}},
              {{"businessId", "B1"}, {"businessName", "阅读套餐"}, {"price", "5"}, {"dt", kOrderedNoonNewYearsEve}},
              {{"businessId", "B3"}, {"businessName", "校讯短信"}, {"price", "免费"}}}),
         .rows = {{"平安短信", "3元/月", "订购时间：2026年03月05日"},
                  {"阅读套餐", "5.00元/月", "订购时间：2025年12月31日"},
                  {"校讯短信", "免费", "订购时间："}},
         .prompt = nullptr,
         .failure = nullptr},
        {.name = "nothing ordered",
         .items = json::array(),
         .rows = {},
         .prompt = StudentOpenedCPListViewController::kEmptyText,
         .failure = nullptr},
        {.name = "a refused load",
         .items = json(),
         .rows = {},
         .prompt = QuvUIDataPromptHelper::kDataErrorText,
         .failure = "业务查询失败"},
    };
    serveSchoolAs("QuvSorvik");
    signIn(2);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Sign-in and the earlier cases have sent requests of their own. Clearing them lets the
        // counts below speak for this case alone.
        backend.clearRequests();
        // The reply is set up before the screen is hosted, because the screen loads by itself once
        // it is shown.
        if (c.failure)
            replyFailure(DataConfig::GET_USER_MODULE(), UserModuleData::kOpenedBussinessesCmd, 0, c.failure);
        else
            reply(DataConfig::GET_USER_MODULE(), UserModuleData::kOpenedBussinessesCmd, {{"items", c.items}});
        auto screen = std::make_shared<StudentOpenedCPListViewController>();
        auto nav = host(screen);
        ASSERT_TRUE(WAIT_FOR(userBodies(UserModuleData::kOpenedBussinessesCmd).size() == 1));
        if (c.failure) {
            // Two texts are expected after a refusal: the server's message in an overlay, awaited
            // here, and the general error text in the list's prompt, checked further down.
            ASSERT_TRUE(WAIT_FOR(overlaysShow(c.failure)));
        } else {
            // For an empty list the sizes match before the reply has come (0 == 0), so the wait
            // also asks for the prompt view whenever the case expects one.
            ASSERT_TRUE(WAIT_FOR(screen->dataSources().size() == c.rows.size() &&
                                 (!c.prompt || screen->mainTableView()->viewWithTag(TzUIViewHelper::kPromptViewTag))));
        }
        letTimePass();
        EXPECT_EQ(screen->title(), "已订购");
        std::vector<std::vector<std::string>> shown;
        for (long row = 0; row < static_cast<long>(c.rows.size()); ++row) {
            auto cell = std::dynamic_pointer_cast<CpOpenedTableViewCell>(
                screen->mainTableView()->cellForRowAtIndexPath({0, row}));
            ASSERT_TRUE(cell);
            shown.push_back({cell->titleLabel()->text(), cell->priceLabel()->text(), cell->orderTimeLabel()->text()});
        }
        EXPECT_EQ(shown, c.rows);
        auto prompt = screen->mainTableView()->viewWithTag(TzUIViewHelper::kPromptViewTag);
        // Checked both ways, so a prompt left lying over real rows fails as well as one that does
        // not appear.
        EXPECT_EQ(prompt != nullptr, c.prompt != nullptr);
        if (prompt && c.prompt) {
            EXPECT_TRUE(textsHold(labelTexts(*prompt), c.prompt));
        }
        // Three idle seconds give a repeated load time to show itself; the count must still be 1.
        letTimePass(3000);
        EXPECT_EQ(userBodies(UserModuleData::kOpenedBussinessesCmd).size(), 1u) << "loaded once";
        // The screen is taken off the window before the next case sets its reply and starts
        // counting requests.
        window->setRootViewController(nullptr);
        letTimePass();
    }
}

// The sample school lists the parent's ordered services, dated from its start.
TEST_F(OrderedServices, TheSampleParentSeesTheSampleOrders) {
    serveSchoolAs("QuvSorvik");
    signIn(2);
    auto screen = std::make_shared<StudentOpenedCPListViewController>();
    host(screen);
    // No reply is set in this test, so the two services come from the sample school's own data.
    ASSERT_TRUE(WAIT_FOR(screen->dataSources().size() == 2));
    EXPECT_EQ(screen->dataSources()[0]->businessName.value_or(""), "阅读套餐");
    EXPECT_EQ(screen->dataSources()[1]->businessName.value_or(""), "平安短信");
    // A service may come without a date, so both are asserted before they are dereferenced below.
    ASSERT_TRUE(screen->dataSources()[0]->dt && screen->dataSources()[1]->dt);
    // The later order stands first.
    EXPECT_LT(screen->dataSources()[1]->dt->millisSince1970(), screen->dataSources()[0]->dt->millisSince1970());
    EXPECT_TRUE(textsHold(labelTexts(*screen->view()), "5元/月"));
    auto cell =
        std::dynamic_pointer_cast<CpOpenedTableViewCell>(screen->mainTableView()->cellForRowAtIndexPath({0, 0}));
    ASSERT_TRUE(cell);
    // The image is read again on every poll, since the view's picture is replaced when the load
    // ends. A missing image, or one no wider than 1, does not count as the icon.
    ASSERT_TRUE(waitFor("icon && icon->size().width > 1", [&] {
        auto icon = cell->headImageView()->image();
        return icon && icon->size().width > 1;
    })) << "the icon loads from the back end";
}
