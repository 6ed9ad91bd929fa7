#pragma once
// Every row of an edition table with the edition it shows on: each edition
// the table names, and the default row on the first edition it does not
// name (none when it names them all). A test walks these rows through
// of(edition) on the real screen.
#include <string>
#include <utility>
#include <vector>

#include "data/Edition.h"

namespace quv::test {

// Every edition the client knows.
inline const std::vector<std::string>& knownEditions() {
    static const std::vector<std::string> names = {
        edition::kPennarollForKm, edition::kTarsel, edition::kPomra,   edition::kKesmar,          edition::kOrvin,
        edition::kLunvar,         edition::kSorvik, edition::kWendaro, edition::kWendaroProvince,
    };
    return names;
}

// The first known edition the table has no row for ("" when it names them all).
template <class Look>
std::string editionWithoutRow(const EditionTable<Look>& table) {
    for (const auto& name : knownEditions())
        if (!table.names(name)) return name;
    return {};
}

// The named rows, then the default row on `defaultOn` (when the table has
// no row for it) or on the first edition without a row.
template <class Look>
std::vector<std::pair<std::string, const Look*>> editionRows(const EditionTable<Look>& table,
                                                             const std::string& defaultOn = {}) {
    std::vector<std::pair<std::string, const Look*>> rows;
    for (const auto& [name, look] : table.rows()) rows.emplace_back(name, &look);
    const std::string other = !defaultOn.empty() && !table.names(defaultOn) ? defaultOn : editionWithoutRow(table);
    if (!other.empty()) rows.emplace_back(other, &table.of(other));
    return rows;
}

}  // namespace quv::test
