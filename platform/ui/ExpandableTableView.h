#pragma once
// A table whose rows may hold sub-rows. The delegate answers the rows of a
// section, the sub-rows of a row (numbered from 1 under their row) and a
// cell for each; a cell that carries the expandable flag shows the expand
// indicator, and a tap on it first opens or closes it (its sub-rows are
// inserted below it or removed) and only then tells the delegate of the
// tap. A full reload (reloadData) forgets every expanded state; rows then
// start closed unless the delegate asks for them open.
//
// The table is its own data source and delegate underneath: set the
// expandable delegate, not those. Main thread only.
#include <compare>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/TableView.h"

namespace platform::ui {

class ExpandableTableView;

// A row of a section, and for a sub-row its number under the row counting
// from 1 (0 for the row itself).
struct ExpandableIndexPath {
    long section = 0;
    long row = 0;
    long subRow = 0;

    static ExpandableIndexPath forSubRow(long subRow, long row, long section) { return {section, row, subRow}; }
    IndexPath rowPath() const { return IndexPath::forRow(row, section); }
    bool isSubRow() const { return subRow > 0; }
    friend auto operator<=>(const ExpandableIndexPath&, const ExpandableIndexPath&) = default;
    friend bool operator==(const ExpandableIndexPath&, const ExpandableIndexPath&) = default;
};

// A row's cell: whether it can open (set by whoever fills it) and whether it
// is open (set by the table). The indicator at its right edge shows while
// the cell is expandable: its image while closed, its highlighted image
// while open.
class ExpandableTableViewCell : public TableViewCell {
public:
    static constexpr double kIndicatorSize = 12;
    static constexpr double kIndicatorRightMargin = 10;

    explicit ExpandableTableViewCell(TableViewCellStyle style = TableViewCellStyle::Default,
                                     std::string reuseIdentifier = {});

    bool isExpandable() const { return expandable_; }
    void setExpandable(bool expandable);
    bool isExpanded() const { return expanded_; }
    void setExpanded(bool expanded);
    std::shared_ptr<ImageView> expandIndicator() const { return indicator_; }

    void layoutSubviews() override;

protected:
    // Where the indicator sits in the cell's bounds: at the right edge,
    // centred vertically, unless a subclass places it elsewhere.
    virtual Rect indicatorFrame(const Rect& bounds) const;

private:
    bool expandable_ = false;
    bool expanded_ = false;
    std::shared_ptr<ImageView> indicator_;
};

// Only the counts and cells are required. Index paths of rows are
// IndexPath (row, section); sub-rows come as ExpandableIndexPath.
class ExpandableTableViewDelegate {
public:
    static constexpr double kAutomatic = TableViewDelegate::kAutomatic;
    virtual ~ExpandableTableViewDelegate() = default;

    virtual long numberOfSectionsInTableView(ExpandableTableView&) { return 1; }
    virtual long numberOfRowsInSection(ExpandableTableView&, long section) = 0;
    virtual long numberOfSubRowsAtIndexPath(ExpandableTableView&, const IndexPath& row) = 0;
    virtual std::shared_ptr<TableViewCell> cellForRowAtIndexPath(ExpandableTableView&, const IndexPath& row) = 0;
    virtual std::shared_ptr<TableViewCell> cellForSubRowAtIndexPath(ExpandableTableView&,
                                                                    const ExpandableIndexPath& subRow) = 0;
    // Whether the row starts open after a reload.
    virtual bool shouldExpandSubRowsOfCellAtIndexPath(ExpandableTableView&, const IndexPath&) { return false; }

    virtual double heightForRowAtIndexPath(ExpandableTableView&, const IndexPath&) { return kAutomatic; }
    virtual double heightForSubRowAtIndexPath(ExpandableTableView&, const ExpandableIndexPath&) { return kAutomatic; }
    virtual double heightForHeaderInSection(ExpandableTableView&, long) { return kAutomatic; }
    virtual double heightForFooterInSection(ExpandableTableView&, long) { return kAutomatic; }
    virtual std::shared_ptr<View> viewForHeaderInSection(ExpandableTableView&, long) { return nullptr; }
    virtual std::shared_ptr<View> viewForFooterInSection(ExpandableTableView&, long) { return nullptr; }

    // After the table opened or closed an expandable row.
    virtual void didSelectRowAtIndexPath(ExpandableTableView&, const IndexPath&) {}
    virtual void didSelectSubRowAtIndexPath(ExpandableTableView&, const ExpandableIndexPath&) {}
};

class ExpandableTableView : public TableView {
public:
    explicit ExpandableTableView(const Rect& frame = {}, TableViewStyle style = TableViewStyle::Plain);
    ~ExpandableTableView() override;

    std::weak_ptr<ExpandableTableViewDelegate> expandableDelegate() const { return delegate_; }
    void setExpandableDelegate(std::weak_ptr<ExpandableTableViewDelegate> delegate);

    // Whether the row is open now.
    bool isExpanded(const IndexPath& row);
    // Opens or closes the row as a tap on an expandable row would, without
    // telling the delegate; nothing for a row outside the table.
    void setRowExpanded(const IndexPath& row, bool expanded, TableViewRowAnimation animation);
    // The open rows, in order.
    std::vector<IndexPath> expandedIndexPaths();

    // Between the table's own index paths and rows with their sub-rows;
    // nullopt outside the table.
    std::optional<IndexPath> tableIndexPathFor(const ExpandableIndexPath& path);
    std::optional<ExpandableIndexPath> expandableIndexPathFor(const IndexPath& tableIndexPath);
    // The cell of a row (subRow 0) or sub-row while it is on screen.
    std::shared_ptr<TableViewCell> cellForExpandableIndexPath(const ExpandableIndexPath& path);

protected:
    void willReloadData() override;

private:
    class Adapter;
    struct Section {
        // Per row: how many sub-rows show under it (0 while closed), and
        // whether it is open; `starts` the table row of each row.
        std::vector<long> shown;
        std::vector<bool> open;
        std::vector<long> starts;
        long total = 0;
    };
    // Reads the sections and rows from the delegate when the states were forgotten.
    void ensureStates();
    void restart(Section& section);
    Section* sectionAt(long section);
    void toggle(const IndexPath& tableIndexPath, const ExpandableIndexPath& row);
    void applyExpansion(const IndexPath& row, bool expanded, TableViewRowAnimation animation);

    std::weak_ptr<ExpandableTableViewDelegate> delegate_;
    std::shared_ptr<Adapter> adapter_;
    std::vector<Section> sections_;
    bool statesValid_ = false;
};

}  // namespace platform::ui
