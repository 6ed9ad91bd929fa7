#pragma once
// The table "CP" of the role database: one row per learning app under the
// keys of the app's JSON form ("id", "pakagename", "isPay", ...), only those
// with a column. The data core creates it at every opening, at version 25
// (a stored version from 25 to 999 stays; any other becomes 25). Every
// operation reports the database's result and never throws.
#include <cstdint>
#include <memory>
#include <vector>

#include "data/BaseTable.h"

namespace quv {

class CPModel;

class QuvCPTable : public BaseTable {
public:
    static std::shared_ptr<QuvCPTable> sharedQuvCPTable();
    QuvCPTable();

    // Writes the app as one row, replacing the row of the same "id".
    bool insertCP(const CPModel& app);
    // Sets "status" in the rows of the id.
    bool updateStatus(uint64_t status, int64_t cpId);
    // The visible apps (status neither 1 nor 3) in text order of "orderNum";
    // empty when the query fails. The keys a row has no column for read as
    // unset.
    std::vector<std::shared_ptr<CPModel>> list();

protected:
    ColumnTypes columnTypes() const override;
};

}  // namespace quv
