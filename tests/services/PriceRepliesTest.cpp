// Every model that carries a price, on one table of price replies: what it
// reads, in whole fen, keeps a price the reply does not give, or gives in a
// form that is no number (a boolean included), apart from a real 0; a
// negative, absurd or exponent-form price is no price either; a goods'
// price in points the same; and the stored forms (an app's archive and
// table row, the opening form's remembered service) keep an unknown price
// unknown.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "data/Model.h"
#include "platform/foundation/KeyedArchiver.h"
#include "points/CentModels.h"
#include "services/BusinessRecords.h"
#include "session/BusinessModels.h"
#include "study/CPModels.h"
#include "study/QuvCPTable.h"
#include "tests/support/LearningAppItems.h"
#include "tests/support/PriceReplies.h"
#include "tests/support/TestSession.h"
#include "utilities/MoneyText.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;

namespace {

// Beyond the forms every price table takes: a number with its unit, and
// a normal price written as a text.
const PriceReply kMorePriceReplies[] = {
    {.name = "a number with a unit", .yuan = "9.9元", .fen = "990分", .price = std::nullopt, .points = 9},
    {.name = "a normal price as text", .yuan = "9.9", .fen = "990", .price = 990, .points = 9},
    {.name = "exponent form as text", .yuan = "1e+20", .fen = "1e+22", .price = std::nullopt, .points = 1},
};

std::vector<PriceReply> everyPriceReply() {
    std::vector<PriceReply> replies(std::begin(kPriceReplies), std::end(kPriceReplies));
    replies.insert(replies.end(), std::begin(kMorePriceReplies), std::end(kMorePriceReplies));
    return replies;
}

// A price model: how a reply item becomes one (nullptr: the item gives
// none) and what its price reads as in whole fen.
struct PriceModel {
    const char* name;
    bool fen = false;            // the reply counts in fen
    bool requiresPrice = false;  // an item without a price gives no model
    // Reads the item; answers whether a model came, with its price in fen.
    std::function<bool(const json& item, std::optional<int64_t>& price)> read;
};

template <class M>
std::function<bool(const json&, std::optional<int64_t>&)> mappedPrice(json base) {
    return [base](const json& item, std::optional<int64_t>& price) {
        json merged = base;
        merged.erase("price");
        merged.update(item);
        auto model = modelFromDictionary<M>(merged);
        if (model) price = PriceReply::fenOf(model->price);
        return model != nullptr;
    };
}

template <class M>
std::function<bool(const json&, std::optional<int64_t>&)> filledPrice() {
    return [](const json& item, std::optional<int64_t>& price) {
        M model;
        fillFromItem(model, item);
        price = PriceReply::fenOf(model.price);
        return true;
    };
}

// A goods record with the item's price under its own key.
std::shared_ptr<TlItemModel> goodsWith(const json& item, const char* key) {
    json goods = {{"goodsId", "1"}};
    if (item.contains("price")) goods[key] = item["price"];
    return modelFromDictionary<TlItemModel>(goods);
}

const json kPricedGroup = {{"businessCode", "HZ"}, {"openedDate", 0}, {"usedMonth", 0},
                           {"status", 0},          {"belongTo", "0"}, {"isPackage", 1}};

const PriceModel kPriceModels[] = {
    {.name = "learning app", .requiresPrice = true, .read = mappedPrice<CPModel>(appItem(7))},
    {.name = "school service (text)", .read = mappedPrice<CPBusinessModel>({{"id", "HZ"}})},
    {.name = "city service", .read = mappedPrice<OpenBusinessViewModel>({{"id", "HZ"}})},
    {.name = "family service", .read = mappedPrice<BusinessDetailModel>(kPricedGroup)},
    {.name = "package with members",
     .requiresPrice = true,
     .read = mappedPrice<BusinessDetailGroupModel>(kPricedGroup)},
    {.name = "family record (fen)", .fen = true, .read = filledPrice<ProjectModel>()},
    {.name = "payment record", .read = filledPrice<PayRecordModel>()},
    {.name = "goods' cash price (text)",
     .read =
         [](const json& item, std::optional<int64_t>& price) {
             auto model = goodsWith(item, "goodsprice");
             if (model) price = PriceReply::fenOf(model->goodsprice);
             return model != nullptr;
         }},
};

}  // namespace

TEST(PriceReplies, EveryPriceModelKeepsAnUnknownPriceApartFromARealZero) {
    for (const PriceModel& m : kPriceModels) {
        for (const PriceReply& r : everyPriceReply()) {
            SCOPED_TRACE(std::string(m.name) + ", " + r.name);
            std::optional<int64_t> price = -1;
            const bool read = m.read(r.on(json::object(), m.fen), price);
            if (m.requiresPrice && !r.given) {
                EXPECT_FALSE(read) << "an item without a price gives no model";
                continue;
            }
            ASSERT_TRUE(read);
            EXPECT_EQ(price, r.price);
        }
    }
}

// A goods' price in points is counted from its number or from the digits
// its text begins with (the count the exchange compares with the points);
// a price in points that is not known is none, never 0.
TEST(PriceReplies, AGoodsPriceInPointsIsCountedOrNotKnown) {
    for (const PriceReply& r : everyPriceReply()) {
        SCOPED_TRACE(r.name);
        auto goods = goodsWith(r.on(json::object()), "goodsScore");
        ASSERT_TRUE(goods);
        EXPECT_EQ(goods->goodsScore, r.points);
    }
    for (const auto& [score, points] :
         std::vector<std::pair<json, std::optional<int64_t>>>{{"120积分", 120},
                                                              {" 80", 80},
                                                              {"+5", 5},
                                                              {"-5", std::nullopt},
                                                              {2147483647, 2147483647},
                                                              {2147483648.0, std::nullopt},
                                                              {"99999999999", std::nullopt},
                                                              {"积分", std::nullopt}}) {
        SCOPED_TRACE(score.dump());
        EXPECT_EQ(goodsWith({{"price", score}}, "goodsScore")->goodsScore, points);
    }
}

// The ordered services' price is given ready to show: an amount is shown as
// a monthly price to the fen, a text of the server's own as it wrote it,
// and a reply that gives no price (none, a boolean, a number that is no
// price) shows nothing.
TEST(PriceReplies, AnOrderedServicesReadyPriceShowsAnAmountWithItsUnitOrTheServersWords) {
    for (const PriceReply& r : everyPriceReply()) {
        SCOPED_TRACE(r.name);
        auto ordered = modelFromDictionary<OpennedBusinessModel>(r.on({{"businessId", "HZ"}}));
        ASSERT_TRUE(ordered);
        const bool words = r.yuan && r.yuan->is_string() && !r.price;
        const std::string shown = r.price ? MoneyText::perMonth(Fen(*r.price))
                                  : words ? r.yuan->get<std::string>()
                                          : std::string();
        EXPECT_EQ(MoneyText::perMonth(ordered->price), shown);
        EXPECT_EQ(PriceReply::fenOf(ordered->price.amount), r.price);
    }
    auto ordered = modelFromDictionary<OpennedBusinessModel>({{"businessId", "HZ"}, {"price", "5元/月"}});
    ASSERT_TRUE(ordered);
    EXPECT_EQ(MoneyText::perMonth(ordered->price), "5元/月");
    ordered = modelFromDictionary<OpennedBusinessModel>({{"businessId", "HZ"}, {"price", "5.5"}});
    ASSERT_TRUE(ordered);
    EXPECT_EQ(MoneyText::perMonth(ordered->price), "5.50元/月");
}

TEST(PriceReplies, StoredFormsKeepAnUnknownPriceUnknown) {
    switchToRoleWithDatabase(7301, 2);
    auto table = QuvCPTable::sharedQuvCPTable();
    table->createAndUpgradeTable();
    int64_t id = 1;
    for (const PriceReply& r : everyPriceReply()) {
        if (!r.given) continue;  // an app is never read without one
        SCOPED_TRACE(r.name);
        auto app = modelFromDictionary<CPModel>(r.on(appItem(id, {{"status", 0}, {"orderNum", "1"}})));
        ASSERT_TRUE(app);
        // The app's archive.
        auto back = platform::KeyedArchiver::unarchive<CPModel>(platform::KeyedArchiver::archive(*app));
        ASSERT_TRUE(back);
        EXPECT_TRUE(back->isEqualToModel(*app)) << "every field read back";
        EXPECT_EQ(PriceReply::fenOf(back->price), r.price);
        // Its table row.
        ASSERT_TRUE(table->insertCP(*app));
        std::optional<int64_t> stored = -1;
        for (const auto& row : table->list())
            if (row->cpId == id) stored = PriceReply::fenOf(row->price);
        EXPECT_EQ(stored, r.price);
        ++id;

        // The service an opening form remembers.
        auto service = modelFromDictionary<OpenBusinessViewModel>(r.on({{"id", "HZ"}, {"name", "书写套餐"}}));
        ASSERT_TRUE(service);
        BusinessRecords::storeService(service.get());
        auto remembered = BusinessRecords::storedService();
        ASSERT_TRUE(remembered);
        EXPECT_EQ(PriceReply::fenOf(remembered->price), r.price);
    }
    BusinessRecords::storeService(nullptr);
}
