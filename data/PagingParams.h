#pragma once
// The paging parameter models. A new model holds 0 in its numbers and no date.
#include <cstdint>
#include <optional>

#include "data/BaseModel.h"
#include "platform/foundation/Date.h"

namespace quv {

// Newer (1) or older (2) items than a date, `size` at a time. Its
// dictionary carries "dt" as whole seconds times 1000 (0 without a date).
class PullParams : public Model {
public:
    uint64_t pullType = 0;
    std::optional<platform::Date> dt;  // not a dictionary field
    int64_t size = 0;

    nlohmann::json toDictionary() const override;
    QUV_MODEL(PullParams, Model)
};

// A page of `pageSize` before a date; "dt" in milliseconds (0 without a date).
class PageNSizeParams : public Model {
public:
    std::optional<platform::Date> dt;  // not a dictionary field
    int64_t pageSize = 0;

    nlohmann::json toDictionary() const override;
    QUV_MODEL(PageNSizeParams, Model)
};

// Page number and size.
class PagerParams : public BaseModel {
public:
    int64_t page = 0;
    int64_t size = 0;
    QUV_MODEL(PagerParams, BaseModel)
};

// The page after a date: "dt" as date text (null without a date) and "size".
class NextPageParams : public Model {
public:
    std::optional<platform::Date> dt;
    int64_t size = 0;
    QUV_MODEL(NextPageParams, Model)
};

}  // namespace quv
