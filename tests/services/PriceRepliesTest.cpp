// Every model that carries a price, on one table of price replies: what it
// reads keeps a price the reply does not give, or gives in a form that is
// no number, apart from a real 0; a negative or absurd price is no price
// either; and the stored forms (an app's archive and table row, the opening
// form's remembered service) keep an unknown price unknown.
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
using MoneyText::Unit;
using nlohmann::json;

namespace {

// Beyond the forms every price table takes: a number with its unit, and
// a normal price written as a text.
const PriceReply kMorePriceReplies[] = {
    {.name = "a number with a unit", .yuan = "9.9元", .fen = "990分", .price = std::nullopt},
    {.name = "a normal price as text", .yuan = "9.9", .fen = "990", .price = 990},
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
std::function<bool(const json&, std::optional<int64_t>&)> mappedPrice(json base, Unit unit) {
    return [base, unit](const json& item, std::optional<int64_t>& price) {
        json merged = base;
        merged.erase("price");
        merged.update(item);
        auto model = modelFromDictionary<M>(merged);
        if (model) price = MoneyText::priceFen(model->price, unit);
        return model != nullptr;
    };
}

template <class M>
std::function<bool(const json&, std::optional<int64_t>&)> filledPrice(Unit unit) {
    return [unit](const json& item, std::optional<int64_t>& price) {
        M model;
        fillFromItem(model, item);
        price = MoneyText::priceFen(model.price, unit);
        return true;
    };
}

const json kPricedGroup = {{"businessCode", "HZ"}, {"openedDate", 0}, {"usedMonth", 0},
                           {"status", 0},          {"belongTo", "0"}, {"isPackage", 1}};

const PriceModel kPriceModels[] = {
    {.name = "learning app", .requiresPrice = true, .read = mappedPrice<CPModel>(appItem(7), Unit::Yuan)},
    {.name = "school service (text)", .read = mappedPrice<CPBusinessModel>({{"id", "HZ"}}, Unit::Yuan)},
    {.name = "city service", .read = mappedPrice<OpenBusinessViewModel>({{"id", "HZ"}}, Unit::Yuan)},
    {.name = "family service", .read = mappedPrice<BusinessDetailModel>(kPricedGroup, Unit::Yuan)},
    {.name = "package with members",
     .requiresPrice = true,
     .read = mappedPrice<BusinessDetailGroupModel>(kPricedGroup, Unit::Yuan)},
    {.name = "family record (fen)", .fen = true, .read = filledPrice<ProjectModel>(Unit::Fen)},
    {.name = "payment record", .read = filledPrice<PayRecordModel>(Unit::Yuan)},
    {.name = "goods' cash price (text)",
     .read =
         [](const json& item, std::optional<int64_t>& price) {
             json goods = {{"goodsId", "1"}};
             if (item.contains("price")) goods["goodsprice"] = item["price"];
             auto model = modelFromDictionary<TlItemModel>(goods);
             if (model) price = MoneyText::priceFen(model->goodsprice, Unit::Yuan);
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

// The ordered services' price is a ready text: shown as the server wrote it,
// but a number that is no price shows nothing.
TEST(PriceReplies, AnOrderedServicesReadyTextShowsOnlyAPrice) {
    struct Case {
        std::optional<json> price;
        const char* shown;
    };
    const Case cases[] = {
        {.price = std::nullopt, .shown = ""},   {.price = json(nullptr), .shown = ""},
        {.price = "5元/月", .shown = "5元/月"}, {.price = -9.9, .shown = ""},
        {.price = 1e13, .shown = ""},           {.price = 0, .shown = "0.00"},
        {.price = "9.9", .shown = "9.90"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.price ? c.price->dump() : "missing");
        json item = {{"businessId", "HZ"}};
        if (c.price) item["price"] = *c.price;
        auto ordered = modelFromDictionary<OpennedBusinessModel>(item);
        ASSERT_TRUE(ordered);
        EXPECT_EQ(MoneyText::shown(ordered->price.value_or(""), Unit::Yuan), c.shown);
    }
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
        EXPECT_EQ(MoneyText::priceFen(back->price, Unit::Yuan), r.price);
        // Its table row.
        ASSERT_TRUE(table->insertCP(*app));
        std::optional<int64_t> stored = -1;
        for (const auto& row : table->list())
            if (row->cpId == id) stored = MoneyText::priceFen(row->price, Unit::Yuan);
        EXPECT_EQ(stored, r.price);
        ++id;

        // The service an opening form remembers.
        auto service = modelFromDictionary<OpenBusinessViewModel>(r.on({{"id", "HZ"}, {"name", "书写套餐"}}));
        ASSERT_TRUE(service);
        BusinessRecords::storeService(service.get());
        auto remembered = BusinessRecords::storedService();
        ASSERT_TRUE(remembered);
        EXPECT_EQ(MoneyText::priceFen(remembered->price, Unit::Yuan), r.price);
    }
    BusinessRecords::storeService(nullptr);
}
