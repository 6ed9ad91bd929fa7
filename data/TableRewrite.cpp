#include "data/TableRewrite.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <cmath>
#include <memory>
#include <optional>
#include <unordered_set>
#include <variant>

#include "data/SqlDatabase.h"

namespace quv {

namespace {

// How a column converts what it is given (the storage rules of its
// declared type).
enum class RewriteAffinity { Integer, Text, Blob, Real, Numeric };

struct RewriteColumn {
    std::string name;
    std::string folded;  // ASCII lower case: column names match without case
    RewriteAffinity affinity;
};

std::string rewriteFolded(std::string_view text) {
    std::string folded(text);
    for (char& c : folded) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return folded;
}

RewriteAffinity rewriteAffinityOf(const std::string& declared) {
    const std::string type = rewriteFolded(declared);
    auto has = [&type](const char* piece) { return type.find(piece) != std::string::npos; };
    if (has("int")) return RewriteAffinity::Integer;
    if (has("char") || has("clob") || has("text")) return RewriteAffinity::Text;
    if (type.empty() || has("blob")) return RewriteAffinity::Blob;
    if (has("real") || has("floa") || has("doub")) return RewriteAffinity::Real;
    return RewriteAffinity::Numeric;
}

int64_t rewriteCount(sql::Database& db, const SqlStatement& query) {
    auto rs = db.executeQuery(query);
    return rs && rs->next() ? rs->longLongIntForColumnIndex(0) : -1;
}

// The columns of a table that stores what an insert names and nothing
// else: no key, unique index, trigger, check, default, NOT NULL, collation
// or generated column, no column that names the rowid, text in UTF-8 and
// no foreign keys enforced. nullopt for any other table.
std::optional<std::vector<RewriteColumn>> plainColumnsOf(sql::Database& db, const std::string& table) {
    {
        auto rs = db.executeQuery("PRAGMA encoding");
        auto encoding = rs && rs->next() ? rs->stringForColumnIndex(0) : std::nullopt;
        if (encoding != "UTF-8") return std::nullopt;
    }
    if (rewriteCount(db, "PRAGMA foreign_keys") != 0) return std::nullopt;
    if (rewriteCount(db, {"SELECT count(*) FROM sqlite_master WHERE type = 'trigger' AND tbl_name = ? COLLATE NOCASE",
                          {table}}) != 0 ||
        rewriteCount(db, {"SELECT count(*) FROM sqlite_temp_master WHERE name = ?1 COLLATE NOCASE OR tbl_name = ?1 "
                          "COLLATE NOCASE",
                          {table}}) != 0) {
        return std::nullopt;
    }
    {
        auto rs = db.executeQuery(
            {"SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE", {table}});
        auto sql = rs && rs->next() ? rs->stringForColumnIndex(0) : std::nullopt;
        if (!sql) return std::nullopt;
        const std::string folded = rewriteFolded(*sql);
        if (folded.rfind("create table", 0) != 0 || folded.find("check") != std::string::npos ||
            folded.find("collate") != std::string::npos) {
            return std::nullopt;
        }
    }
    const std::string quoted = quoteIdentifier(table);
    {
        auto rs = db.executeQuery("PRAGMA index_list(" + quoted + ")");
        if (!rs) return std::nullopt;
        while (rs->next()) {
            if (rs->longLongIntForColumn("unique") != 0) return std::nullopt;
        }
    }
    // The linked library's table_info lists every column (it has no
    // generated ones); a "hidden" column, where there is one, must say no.
    std::vector<RewriteColumn> columns;
    auto rs = db.executeQuery("PRAGMA table_info(" + quoted + ")");
    if (!rs) return std::nullopt;
    const int hidden = rs->columnIndex("hidden");
    while (rs->next()) {
        auto name = rs->stringForColumn("name");
        if (!name || rs->longLongIntForColumn("notnull") != 0 || !rs->columnIsNull("dflt_value") ||
            rs->longLongIntForColumn("pk") != 0 || (hidden >= 0 && rs->longLongIntForColumnIndex(hidden) != 0)) {
            return std::nullopt;
        }
        std::string folded = rewriteFolded(*name);
        if (folded == "rowid" || folded == "oid" || folded == "_rowid_") return std::nullopt;
        columns.push_back({*name, std::move(folded), rewriteAffinityOf(rs->stringForColumn("type").value_or(""))});
    }
    if (columns.empty()) return std::nullopt;
    return columns;
}

// Where the values of a row go among the table's columns. Rows of one list
// mostly name the same columns in the same order, so the last row's
// placement is kept and checked by name.
class RewriteRowShape {
public:
    explicit RewriteRowShape(const std::vector<RewriteColumn>& columns) : columns_(columns), bySlot_(columns.size()) {}

    // Places the row's values; false when it names a column the table
    // lacks or one column twice.
    bool place(const ColumnValues& row) {
        if (!sameNames(row)) {
            names_.clear();
            slots_.clear();
            std::vector<bool> taken(columns_.size(), false);
            for (const auto& entry : row) {
                const std::string folded = rewriteFolded(entry.first);
                auto it = std::find_if(columns_.begin(), columns_.end(),
                                       [&folded](const RewriteColumn& column) { return column.folded == folded; });
                if (it == columns_.end()) return false;
                const size_t slot = static_cast<size_t>(it - columns_.begin());
                if (taken[slot]) return false;
                taken[slot] = true;
                names_.push_back(entry.first);
                slots_.push_back(slot);
            }
        }
        std::fill(bySlot_.begin(), bySlot_.end(), nullptr);
        size_t i = 0;
        for (const auto& entry : row) bySlot_[slots_[i++]] = &entry.second;
        return true;
    }

    // The value the placed row gives the column, or nullptr for NULL.
    const SqlValue* at(size_t slot) const { return bySlot_[slot]; }

private:
    bool sameNames(const ColumnValues& row) const {
        return !names_.empty() && row.size() == names_.size() &&
               std::equal(row.begin(), row.end(), names_.begin(),
                          [](const auto& entry, const std::string& name) { return entry.first == name; });
    }

    const std::vector<RewriteColumn>& columns_;
    std::vector<std::string> names_;
    std::vector<size_t> slots_;
    std::vector<const SqlValue*> bySlot_;
};

// The stored kinds, as the reading query codes them.
enum RewriteStoredKind : int64_t {
    kStoredNull = 0,
    kStoredInteger = 1,
    kStoredReal = 2,
    kStoredText = 3,
    kStoredBlob = 4
};

// Whether the column's stored value (kind at `kindIndex`, value after it)
// is what writing `value` into it stores. Where the column would convert
// the value the answer is no, and the row is written again: a needless
// write, never a wrong row.
bool rewriteStoredAs(const sql::ResultSet& rs, int kindIndex, RewriteAffinity affinity, const SqlValue* value) {
    const int64_t kind = rs.longLongIntForColumnIndex(kindIndex);
    if (!value) return kind == kStoredNull;
    return std::visit(
        [&](const auto& v) -> bool {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                return kind == kStoredNull;
            } else if constexpr (std::is_same_v<T, int64_t>) {
                if (affinity == RewriteAffinity::Text) {
                    return kind == kStoredText && rs.stringForColumnIndex(kindIndex + 1) == std::to_string(v);
                }
                return affinity != RewriteAffinity::Real && kind == kStoredInteger &&
                       rs.longLongIntForColumnIndex(kindIndex + 1) == v;
            } else if constexpr (std::is_same_v<T, double>) {
                // A real stays a real without affinity and in a real column;
                // an integer or numeric column keeps only a fractional one.
                const bool kept = affinity == RewriteAffinity::Blob || affinity == RewriteAffinity::Real ||
                                  (affinity != RewriteAffinity::Text && std::trunc(v) != v);
                return kept && kind == kStoredReal &&
                       std::bit_cast<uint64_t>(rs.doubleForColumnIndex(kindIndex + 1)) == std::bit_cast<uint64_t>(v);
            } else if constexpr (std::is_same_v<T, std::string>) {
                return (affinity == RewriteAffinity::Text || affinity == RewriteAffinity::Blob) &&
                       kind == kStoredText && rs.stringForColumnIndex(kindIndex + 1) == v;
            } else if constexpr (std::is_same_v<T, SqlValue::Blob>) {
                return kind == kStoredBlob && rs.stringForColumnIndex(kindIndex + 1) == v.bytes;
            } else {
                return false;  // a date: its text depends on the connection's formatter
            }
        },
        value->storage());
}

// The keys of a saved row as one text, or nullopt when one is missing or
// is of a kind its column converts (a text key in a text column, an
// integer key in an integer one compare as they are).
std::optional<std::string> rewriteKeyText(const ColumnValues& row, const std::vector<std::string>& keys,
                                          const std::vector<RewriteAffinity>& affinities) {
    std::string text;
    for (size_t k = 0; k < keys.size(); ++k) {
        const SqlValue* value = row.find(keys[k]);
        if (!value) return std::nullopt;
        if (const auto* s = std::get_if<std::string>(&value->storage()); s && affinities[k] == RewriteAffinity::Text) {
            text += 't' + std::to_string(s->size()) + ':' + *s;
        } else if (const auto* n = std::get_if<int64_t>(&value->storage());
                   n && (affinities[k] == RewriteAffinity::Integer || affinities[k] == RewriteAffinity::Numeric)) {
            text += 'i' + std::to_string(*n) + ';';
        } else {
            return std::nullopt;
        }
    }
    return text;
}

struct RewriteWrite {
    size_t index;
    int64_t rowid;
};

}  // namespace

bool rewriteRowsInPlace(sql::Database& db, const std::string& table, size_t count, const TableRowFill& fill,
                        const std::vector<std::string>& distinctKeys) {
    auto found = plainColumnsOf(db, table);
    if (!found) return false;
    const std::vector<RewriteColumn>& columns = *found;
    const std::string quoted = quoteIdentifier(table);

    std::vector<RewriteAffinity> keyAffinities;
    for (const auto& key : distinctKeys) {
        const std::string folded = rewriteFolded(key);
        auto it = std::find_if(columns.begin(), columns.end(),
                               [&folded](const RewriteColumn& column) { return column.folded == folded; });
        if (it == columns.end()) return false;
        keyAffinities.push_back(it->affinity);
    }
    std::unordered_set<std::string> seenKeys;

    // Every stored row with its values' kinds, in rowid order.
    std::string read = "SELECT rowid";
    for (const auto& column : columns) {
        const std::string name = quoteIdentifier(column.name);
        read += ", CASE typeof(" + name + ") WHEN 'integer' THEN 1 WHEN 'real' THEN 2 WHEN 'text' THEN 3 " +
                "WHEN 'blob' THEN 4 ELSE 0 END, " + name;
    }
    read += " FROM " + quoted + " ORDER BY rowid";
    auto rs = db.executeQuery(read);
    if (!rs) return false;

    RewriteRowShape shape(columns);
    std::vector<RewriteWrite> updates, inserts;
    ColumnValues row;
    bool haveStored = rs->next();
    int64_t storedRowid = haveStored ? rs->longLongIntForColumnIndex(0) : 0;
    bool strayRows = false;  // stored rows under no new rowid
    auto advance = [&] {
        haveStored = rs->next();
        if (haveStored) storedRowid = rs->longLongIntForColumnIndex(0);
    };
    int64_t rowid = 0;
    for (size_t i = 0; i < count; ++i) {
        row.clear();
        fill(i, row);
        if (row.empty()) continue;  // its insert has no column: it stores nothing
        if (!shape.place(row)) return false;
        if (!distinctKeys.empty()) {
            auto key = rewriteKeyText(row, distinctKeys, keyAffinities);
            if (!key || !seenKeys.insert(std::move(*key)).second) return false;
        }
        ++rowid;
        while (haveStored && storedRowid < rowid) {
            strayRows = true;
            advance();
        }
        if (haveStored && storedRowid == rowid) {
            bool same = true;
            for (size_t slot = 0; same && slot < columns.size(); ++slot) {
                same = rewriteStoredAs(*rs, static_cast<int>(1 + 2 * slot), columns[slot].affinity, shape.at(slot));
            }
            if (!same) updates.push_back({i, rowid});
            advance();
        } else {
            inserts.push_back({i, rowid});
        }
    }
    strayRows = strayRows || haveStored;
    rs.reset();

    if (strayRows && !db.executeUpdate({"DELETE FROM " + quoted + " WHERE rowid < 1 OR rowid > ?", {rowid}})) {
        return false;
    }
    // Every column is written: one the row leaves out gets NULL, as its
    // insert (no default) gives it.
    auto writeRows = [&](const std::vector<RewriteWrite>& writes, const std::string& sql, bool rowidFirst) {
        if (writes.empty()) return true;
        auto statement = db.prepareStatement(sql);
        if (!statement) return false;
        SqlArguments values(columns.size() + 1);
        for (const RewriteWrite& write : writes) {
            row.clear();
            fill(write.index, row);
            if (!shape.place(row)) return false;
            const size_t first = rowidFirst ? 1 : 0;
            values[rowidFirst ? 0 : columns.size()] = SqlValue(write.rowid);
            for (size_t slot = 0; slot < columns.size(); ++slot) {
                const SqlValue* value = shape.at(slot);
                values[first + slot] = value ? *value : SqlValue();
            }
            if (!statement->execute(values)) return false;
        }
        return true;
    };
    std::string update, insertColumns, marks;
    for (const auto& column : columns) {
        const std::string name = quoteIdentifier(column.name);
        update += (update.empty() ? "" : ", ") + name + " = ?";
        insertColumns += ", " + name;
        marks += ", ?";
    }
    return writeRows(updates, "UPDATE " + quoted + " SET " + update + " WHERE rowid = ?", false) &&
           writeRows(inserts, "INSERT INTO " + quoted + " (rowid" + insertColumns + ") VALUES (?" + marks + ")", true);
}

}  // namespace quv
