#pragma once
// The edition is not a build switch but the bundle name ("CFBundleName") of
// the information list, read at the moment of each question.
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace quv {

namespace edition {
constexpr const char* kTarsel = "QuvTarsel";
constexpr const char* kKesmar = "QuvKesmar";
constexpr const char* kPennarollForKm = "PennarollForKm";
constexpr const char* kOrvin = "QuvOrvin";
constexpr const char* kLunvar = "QuvLunvar";
constexpr const char* kPomra = "QuvPomra";
constexpr const char* kSorvik = "QuvSorvik";
constexpr const char* kWendaro = "QuvWendaro";
constexpr const char* kWendaroProvince = "QuvWendaroProvince";

// The running edition: the bundle name of the information list.
std::string current();
bool is(const char* name);
// Whether the running edition is one of these.
bool isOneOf(std::initializer_list<const char*> names);
}  // namespace edition

// Editions as data. What differs between editions for one screen or feature
// is one look struct; its table holds a default row, which every edition the
// table does not name gets, and a row for each edition that differs. Code
// reads the look (of(edition) or current()), never the edition, and a test
// reads the same rows:
//   const EditionTable<ChatLook>& ChatLook::table() {
//       static const EditionTable<ChatLook> looks = EditionTable<ChatLook>::derived(
//           {.pageSize = 20}, {{edition::kOrvin, [](ChatLook& l) { l.voiceInput = false; }}});
//       return looks;
//   }
// A row is either a whole look (designated initialisers start from the
// struct's own member defaults) or, through derived, the shared default
// with what differs changed.
template <class Look>
class EditionTable {
public:
    using Rows = std::map<std::string, Look, std::less<>>;
    using Edit = std::function<void(Look&)>;

    // Whole rows; `fallback` is the look of an edition without a row.
    EditionTable(Look fallback, std::initializer_list<std::pair<const std::string, Look>> rows)
        : fallback_(std::move(fallback)), rows_(rows) {}
    explicit EditionTable(std::initializer_list<std::pair<const std::string, Look>> rows)
        : EditionTable(Look{}, rows) {}

    // Rows that start from the shared default and change what differs.
    static EditionTable derived(Look fallback, std::initializer_list<std::pair<std::string, Edit>> edits) {
        EditionTable table(fallback, {});
        for (const auto& [name, edit] : edits) {
            Look look = fallback;
            if (edit) edit(look);
            table.rows_.insert_or_assign(name, std::move(look));
        }
        return table;
    }

    // The look of the edition (the default one when it has no row).
    const Look& of(std::string_view edition) const {
        auto found = rows_.find(edition);
        return found != rows_.end() ? found->second : fallback_;
    }
    // The look of the running edition.
    const Look& current() const { return of(edition::current()); }
    // The default row.
    const Look& fallback() const { return fallback_; }
    // Whether the edition has a row of its own.
    bool names(std::string_view edition) const { return rows_.find(edition) != rows_.end(); }
    const Rows& rows() const { return rows_; }

private:
    Look fallback_;
    Rows rows_;
};

}  // namespace quv
