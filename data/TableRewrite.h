#pragma once
// Replacing every row of a plain table while writing only the rows that
// differ: a list downloaded again mostly comes back as it is stored, and
// deleting and inserting thousands of unchanged rows costs more than
// reading them.
//
// Failures come back as answers: nothing here throws.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace quv {

class ColumnValues;

namespace sql {
class Database;
}

// Fills row `index` into an emptied map; asked again for the same index,
// it gives the same row.
using TableRowFill = std::function<void(size_t index, ColumnValues& row)>;

// Leaves the table exactly as deleting all its rows and then inserting
// rows 0..count-1 in order, one statement each, would: the same rows under
// the same rowids (1, 2, ... for the rows that name a column; a row without
// one inserts nothing), with the same values of the same types. Only the
// rows that differ are written, and the rows past the new last deleted.
//
// Runs on the connection it is handed; the caller makes it one transaction
// (a crash leaves the old rows or the new ones, never a mixture).
//
// With `distinctKeys` the caller's own write is a save by those keys (an
// update where a row of the same keys exists, an insert otherwise): on an
// emptied table that inserts every row when each row has every key and no
// two rows have the same ones, which this then checks.
//
// Answers false when it cannot vouch for that result, having written
// nothing: a table it cannot read, or one with a key, a unique index, a
// trigger, a check, a default, a NOT NULL, a collation or a generated
// column; a row naming a column the table lacks or one column twice; keys
// missing, of a kind the column converts, or repeated. It answers false as
// well when a write fails midway; the caller then deletes and inserts
// within the same transaction, which overwrites what was written.
bool rewriteRowsInPlace(sql::Database& db, const std::string& table, size_t count, const TableRowFill& fill,
                        const std::vector<std::string>& distinctKeys = {});

}  // namespace quv
