#pragma once
// The table "centTaskRequirement" of the role database: how often a day
// each points task counts, as the server last said. Rows are the reply's
// dictionaries ("id" the task type, "name", "taskDate" as date text,
// "times"). Version 25; an older table needs no migration. Operations
// report failure by their result and never throw.
#include <cstdint>
#include <memory>
#include <vector>

#include "data/BaseTable.h"

namespace quv {

class CentTaskRequirementModel;

class CentTaskRequirementTable : public BaseTable {
public:
    static constexpr const char* kTableName = "centTaskRequirement";

    static std::shared_ptr<CentTaskRequirementTable> sharedCentTaskRequirementTable();
    CentTaskRequirementTable();

    // Saves the rows in one batch, updating those of the same "id".
    bool insert(const std::vector<std::shared_ptr<CentTaskRequirementModel>>& list);
    // Empties the table and saves the rows, in one transaction.
    bool replaceAll(const std::vector<std::shared_ptr<CentTaskRequirementModel>>& list);
    // Every row, in the database's order.
    std::vector<std::shared_ptr<CentTaskRequirementModel>> list();
    // The first row of that task type; nullptr when there is none.
    std::shared_ptr<CentTaskRequirementModel> itemWithTaskType(uint64_t taskType);

protected:
    ColumnTypes columnTypes() const override;
};

}  // namespace quv
