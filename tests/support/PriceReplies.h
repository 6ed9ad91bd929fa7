#pragma once
// The forms a price can take in a reply, for the tables that drive each
// price model and each screen that shows a price through them: left out,
// null, a text that is no number, a negative and an absurd amount, a real
// 0 and a normal price. A reply counting in yuan and one counting in fen
// get the same price; `fen` is the price known from it (nullopt: none).
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>

namespace quv::test {

struct PriceReply {
    const char* name;
    std::optional<nlohmann::json> yuan;  // nullopt: the key is left out
    std::optional<nlohmann::json> fen;
    std::optional<int64_t> price;
    // The key is there with a value: neither left out nor null.
    bool given = true;

    const std::optional<nlohmann::json>& in(bool countsInFen) const { return countsInFen ? fen : yuan; }
    // The item with this price under "price" (or without the key).
    nlohmann::json on(nlohmann::json item, bool countsInFen = false, const char* key = "price") const {
        item.erase(key);
        if (in(countsInFen)) item[key] = *in(countsInFen);
        return item;
    }
};

inline const PriceReply kPriceReplies[] = {
    {.name = "missing", .price = std::nullopt, .given = false},
    {.name = "null",
     .yuan = nlohmann::json(nullptr),
     .fen = nlohmann::json(nullptr),
     .price = std::nullopt,
     .given = false},
    {.name = "a text that is no number", .yuan = "九块九", .fen = "九百九十", .price = std::nullopt},
    {.name = "negative", .yuan = -9.9, .fen = -990, .price = std::nullopt},
    {.name = "absurd", .yuan = 1e13, .fen = 1e15, .price = std::nullopt},
    {.name = "a real 0", .yuan = 0, .fen = 0, .price = 0},
    {.name = "a normal price", .yuan = 9.9, .fen = 990, .price = 990},
};

}  // namespace quv::test
