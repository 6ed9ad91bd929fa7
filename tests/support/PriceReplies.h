#pragma once
// The forms a price can take in a reply, for the tables that drive each
// price model and each screen that shows a price through them: left out,
// null, a text that is no number, a boolean, a negative, an absurd amount
// and one in exponent form, a real 0 and a normal price. A reply counting
// in yuan and one counting in fen get the same price; `price` is the price
// known from it in whole fen (nullopt: none). The same values given as a
// goods' price in points (the yuan column) count `points`.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>

#include "utilities/Fen.h"

namespace quv::test {

struct PriceReply {
    const char* name;
    std::optional<nlohmann::json> yuan;  // nullopt: the key is left out
    std::optional<nlohmann::json> fen;
    std::optional<int64_t> price;
    std::optional<int64_t> points;
    // The key is there with a value: neither left out nor null.
    bool given = true;

    const std::optional<nlohmann::json>& in(bool countsInFen) const { return countsInFen ? fen : yuan; }
    // The price a model read, in whole fen as `price` states it.
    static std::optional<int64_t> fenOf(const std::optional<Fen>& amount) {
        return amount ? std::optional(amount->count()) : std::nullopt;
    }
    // The item with this price under "price" (or without the key).
    nlohmann::json on(nlohmann::json item, bool countsInFen = false, const char* key = "price") const {
        item.erase(key);
        if (in(countsInFen)) item[key] = *in(countsInFen);
        return item;
    }
};

inline const PriceReply kPriceReplies[] = {
    {.name = "missing", .price = std::nullopt, .points = std::nullopt, .given = false},
    {.name = "null",
     .yuan = nlohmann::json(nullptr),
     .fen = nlohmann::json(nullptr),
     .price = std::nullopt,
     .points = std::nullopt,
     .given = false},
    {.name = "a text that is no number",
     .yuan = "九块九",
     .fen = "九百九十",
     .price = std::nullopt,
     .points = std::nullopt},
    {.name = "false", .yuan = false, .fen = false, .price = std::nullopt, .points = std::nullopt},
    {.name = "true", .yuan = true, .fen = true, .price = std::nullopt, .points = std::nullopt},
    {.name = "negative", .yuan = -9.9, .fen = -990, .price = std::nullopt, .points = std::nullopt},
    {.name = "absurd", .yuan = 1e13, .fen = 1e15, .price = std::nullopt, .points = std::nullopt},
    {.name = "in exponent form", .yuan = 1e20, .fen = 1e22, .price = std::nullopt, .points = std::nullopt},
    {.name = "a real 0", .yuan = 0, .fen = 0, .price = 0, .points = 0},
    {.name = "a normal price", .yuan = 9.9, .fen = 990, .price = 990, .points = 9},
};

}  // namespace quv::test
