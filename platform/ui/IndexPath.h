#pragma once
// A place in a list of sections: the section and the row (for tables) or
// item (for collections) within it.
#include <compare>
#include <string>

namespace platform::ui {

struct IndexPath {
    long section = 0;
    long row = 0;

    static IndexPath forRow(long row, long section) { return {section, row}; }
    static IndexPath forItem(long item, long section) { return {section, item}; }
    long item() const { return row; }

    friend auto operator<=>(const IndexPath&, const IndexPath&) = default;
    friend bool operator==(const IndexPath&, const IndexPath&) = default;
    std::string description() const { return std::to_string(section) + "-" + std::to_string(row); }
};

}  // namespace platform::ui
