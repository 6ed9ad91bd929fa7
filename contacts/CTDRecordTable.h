#pragma once
// The free call-back service's data: the free minutes reply, one past
// call-back call, and the table that keeps the last list of past calls
// ("ctdRecord", one per role database).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/BaseModel.h"
#include "data/BaseTable.h"
#include "data/RootModel.h"
#include "platform/foundation/Date.h"

namespace quv {

// The free minutes: `minutes` left (required) and `used` this month.
class CTDObbTimeModel : public RootModel {
public:
    int64_t minutes = 0;
    int64_t used = 0;
    QUV_MODEL(CTDObbTimeModel, RootModel)
};

// One past call-back call; "id" and "duration" are required.
class CTDRecordModel : public BaseModel {
public:
    int64_t ctdRecordId = 0;  // "id"
    std::optional<std::string> name;
    std::optional<std::string> phone;
    std::optional<platform::Date> dt;
    int64_t duration = 0;
    QUV_MODEL(CTDRecordModel, BaseModel)
};

class CTDRecordTable : public BaseTable {
public:
    static std::shared_ptr<CTDRecordTable> sharedCTDRecordTable();
    CTDRecordTable();

    // Saves the records in one batch keyed by "id" (a later record of an id wins).
    bool insert(const std::vector<std::shared_ptr<CTDRecordModel>>& records);
    // Every stored record, in stored order.
    std::vector<std::shared_ptr<CTDRecordModel>> list();

protected:
    ColumnTypes columnTypes() const override;
};

}  // namespace quv
