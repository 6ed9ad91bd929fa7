#pragma once
// Table views: rows in sections, asked for from a data source and shown
// with reused cells as they scroll into view. Plain tables keep the header
// of the section at the top pinned while its rows scroll; grouped tables
// show sections as blocks on a grey background. Rows are selected by a tap,
// and a left swipe on a row the data source lets edit shows a delete button
// that commits the delete through the data source.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/ui/IndexPath.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableViewCell.h"

namespace platform::ui {

struct ListChanges;
class SwipeGestureRecognizer;
class TableView;

enum class TableViewStyle { Plain, Grouped };
enum class TableViewRowAnimation { Fade, Right, Left, Top, Bottom, None, Middle, Automatic };
enum class TableViewScrollPosition { None, Top, Middle, Bottom };
enum class TableViewCellSeparatorStyle { None, SingleLine };

class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    virtual long numberOfSectionsInTableView(TableView&) { return 1; }
    virtual long numberOfRowsInSection(TableView&, long section) = 0;
    virtual std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView&, const IndexPath&) = 0;
    virtual std::optional<std::string> titleForHeaderInSection(TableView&, long /*section*/) { return std::nullopt; }
    virtual std::optional<std::string> titleForFooterInSection(TableView&, long /*section*/) { return std::nullopt; }
    // Rows answering true can be deleted by a swipe (or in editing mode).
    virtual bool canEditRowAtIndexPath(TableView&, const IndexPath&) { return false; }
    virtual void commitEditingStyle(TableView&, TableViewCellEditingStyle, const IndexPath&) {}
};

// Heights: kAutomatic means the table's own value (the row height, or a
// header height that follows the section's title or view).
//
// A row with an estimate (the delegate's, else the table's estimated row
// height when it is above zero) is not asked for its height until it comes
// near the view: until then it takes its estimate, and the content size
// follows as rows are measured. Rows measured above the rows in view move
// the content offset with them, so the rows in view stay where they are;
// scrolling to a row measures the rows around it first and lands on it.
// Without an estimate every row is asked for its height at each reload.
class TableViewDelegate : public ScrollViewDelegate {
public:
    static constexpr double kAutomatic = -1;
    virtual double heightForRowAtIndexPath(TableView&, const IndexPath&) { return kAutomatic; }
    // A cheap guess at the row's height, or kAutomatic for the table's.
    virtual double estimatedHeightForRowAtIndexPath(TableView&, const IndexPath&) { return kAutomatic; }
    virtual double heightForHeaderInSection(TableView&, long) { return kAutomatic; }
    virtual double heightForFooterInSection(TableView&, long) { return kAutomatic; }
    virtual std::shared_ptr<View> viewForHeaderInSection(TableView&, long) { return nullptr; }
    virtual std::shared_ptr<View> viewForFooterInSection(TableView&, long) { return nullptr; }
    virtual void willDisplayCell(TableView&, TableViewCell&, const IndexPath&) {}
    virtual void didEndDisplayingCell(TableView&, TableViewCell&, const IndexPath&) {}
    virtual bool shouldHighlightRowAtIndexPath(TableView&, const IndexPath&) { return true; }
    // Returns the row to select instead, or nullopt to select none.
    virtual std::optional<IndexPath> willSelectRowAtIndexPath(TableView&, const IndexPath& indexPath) {
        return indexPath;
    }
    virtual void didSelectRowAtIndexPath(TableView&, const IndexPath&) {}
    virtual std::optional<IndexPath> willDeselectRowAtIndexPath(TableView&, const IndexPath& indexPath) {
        return indexPath;
    }
    virtual void didDeselectRowAtIndexPath(TableView&, const IndexPath&) {}
    virtual void accessoryButtonTappedForRowWithIndexPath(TableView&, const IndexPath&) {}
    // None turns the table's own swipe to delete off for the row.
    virtual TableViewCellEditingStyle editingStyleForRowAtIndexPath(TableView&, const IndexPath&) {
        return TableViewCellEditingStyle::Delete;
    }
    virtual std::optional<std::string> titleForDeleteConfirmationButtonForRowAtIndexPath(TableView&, const IndexPath&) {
        return std::nullopt;
    }
    virtual void willBeginEditingRowAtIndexPath(TableView&, const IndexPath&) {}
    virtual void didEndEditingRowAtIndexPath(TableView&, const std::optional<IndexPath>&) {}
};

class TableView : public ScrollView {
public:
    using CellFactory = std::function<std::shared_ptr<TableViewCell>(const std::string& reuseIdentifier)>;
    using HeaderFooterFactory = std::function<std::shared_ptr<TableViewHeaderFooterView>(const std::string&)>;

    static constexpr double kDefaultRowHeight = 44;

    explicit TableView(const Rect& frame = {}, TableViewStyle style = TableViewStyle::Plain);
    ~TableView() override;

    TableViewStyle style() const { return style_; }

    std::weak_ptr<TableViewDataSource> dataSource() const { return dataSource_; }
    void setDataSource(std::weak_ptr<TableViewDataSource> source);
    std::weak_ptr<TableViewDelegate> tableDelegate() const { return tableDelegate_; }
    // Also the scroll view delegate.
    void setDelegate(std::weak_ptr<TableViewDelegate> delegate);

    double rowHeight() const { return rowHeight_; }
    void setRowHeight(double height);
    // Zero (the default): no estimate of the table's own.
    double estimatedRowHeight() const { return estimatedRowHeight_; }
    void setEstimatedRowHeight(double height);
    double sectionHeaderHeight() const { return sectionHeaderHeight_; }
    void setSectionHeaderHeight(double height);
    double sectionFooterHeight() const { return sectionFooterHeight_; }
    void setSectionFooterHeight(double height);

    std::shared_ptr<View> tableHeaderView() const { return tableHeaderView_; }
    void setTableHeaderView(std::shared_ptr<View> view);
    std::shared_ptr<View> tableFooterView() const { return tableFooterView_; }
    void setTableFooterView(std::shared_ptr<View> view);
    std::shared_ptr<View> backgroundView() const { return backgroundView_; }
    void setBackgroundView(std::shared_ptr<View> view);

    TableViewCellSeparatorStyle separatorStyle() const { return separatorStyle_; }
    void setSeparatorStyle(TableViewCellSeparatorStyle style);
    Color separatorColor() const { return separatorColor_; }
    void setSeparatorColor(const Color& color);
    EdgeInsets separatorInset() const { return separatorInset_; }
    void setSeparatorInset(const EdgeInsets& insets);

    bool allowsSelection = true;
    bool allowsMultipleSelection = false;
    bool allowsSelectionDuringEditing = false;

    // Reuse. A registered factory makes cells when none is free.
    void registerCell(const std::string& reuseIdentifier, CellFactory factory);
    void registerHeaderFooterView(const std::string& reuseIdentifier, HeaderFooterFactory factory);
    // A free cell of the kind, a new one from the factory, or nullptr.
    std::shared_ptr<TableViewCell> dequeueReusableCellWithIdentifier(const std::string& reuseIdentifier);
    std::shared_ptr<TableViewHeaderFooterView> dequeueReusableHeaderFooterViewWithIdentifier(
        const std::string& reuseIdentifier);

    // Reloading and changes. Insertions and deletions must match what the
    // data source answers afterwards; when they do not, the table reloads
    // everything (and logs it) instead of showing wrong rows.
    void reloadData();
    void reloadRowsAtIndexPaths(const std::vector<IndexPath>& indexPaths, TableViewRowAnimation animation);
    void reloadSections(const std::set<long>& sections, TableViewRowAnimation animation);
    void insertRowsAtIndexPaths(const std::vector<IndexPath>& indexPaths, TableViewRowAnimation animation);
    void deleteRowsAtIndexPaths(const std::vector<IndexPath>& indexPaths, TableViewRowAnimation animation);
    void insertSections(const std::set<long>& sections, TableViewRowAnimation animation);
    void deleteSections(const std::set<long>& sections, TableViewRowAnimation animation);
    // Changes between these two apply together (deletions by old index paths,
    // insertions by new ones).
    void beginUpdates();
    void endUpdates();

    // Counts and geometry read the data source first when it changed since
    // the last reading (which reloads the table, as reloadData does), so
    // they are not const. Geometry is in the table's content coordinates;
    // a section or row outside the table has an empty rectangle.
    long numberOfSections();
    long numberOfRowsInSection(long section);
    Rect rectForSection(long section);
    Rect rectForRowAtIndexPath(const IndexPath& indexPath);
    Rect rectForHeaderInSection(long section);
    Rect rectForFooterInSection(long section);
    std::optional<IndexPath> indexPathForRowAtPoint(Point point);
    std::vector<IndexPath> indexPathsForRowsInRect(const Rect& rect);

    // What is on screen now (lays out first).
    std::vector<std::shared_ptr<TableViewCell>> visibleCells();
    std::vector<IndexPath> indexPathsForVisibleRows();
    std::shared_ptr<TableViewCell> cellForRowAtIndexPath(const IndexPath& indexPath);
    std::optional<IndexPath> indexPathForCell(const TableViewCell& cell) const;
    std::shared_ptr<View> headerViewForSection(long section);
    std::shared_ptr<View> footerViewForSection(long section);

    void scrollToRowAtIndexPath(const IndexPath& indexPath, TableViewScrollPosition position, bool animated);

    // Selection in code asks no delegate.
    void selectRowAtIndexPath(const std::optional<IndexPath>& indexPath, bool animated,
                              TableViewScrollPosition position);
    void deselectRowAtIndexPath(const IndexPath& indexPath, bool animated);
    std::optional<IndexPath> indexPathForSelectedRow() const;
    std::vector<IndexPath> indexPathsForSelectedRows() const;

    bool isEditing() const { return editing_; }
    void setEditing(bool editing, bool animated = false);
    // The row showing its delete button after a swipe, if any.
    std::optional<IndexPath> indexPathForDeleteConfirmation() const { return confirming_; }
    // Hides the delete button of a swiped row.
    void hideDeleteConfirmation(bool animated = true);
    // The table's own swipe to delete (on by default). A table that handles
    // swipes on its rows itself switches it off, so that only its own
    // recognizers act; editing mode is not affected.
    bool isSwipeToDeleteEnabled() const { return swipeToDelete_; }
    void setSwipeToDeleteEnabled(bool enabled);

    void touchesBegan(const TouchSet& touches, const Event& event) override;
    void touchesMoved(const TouchSet& touches, const Event& event) override;
    void touchesEnded(const TouchSet& touches, const Event& event) override;
    void touchesCancelled(const TouchSet& touches, const Event& event) override;
    void layoutSubviews() override;
    void drawRect(cairo_t* cr, const Rect& rect) override;
    void setFrame(const Rect& frame) override;

protected:
    void contentOffsetDidChange() override;
    // Called first by every full reload (reloadData), before the data source is read again.
    virtual void willReloadData() {}

private:
    struct RowGeometry {
        double top = 0;
        double height = 0;
        bool measured = true;  // false while the row is on its estimate
    };
    struct SectionGeometry {
        double top = 0;  // of the header
        double header = 0;
        std::vector<RowGeometry> rows;
        double footerTop = 0;
        double footer = 0;
        double bottom = 0;
        long rowCount() const { return static_cast<long>(rows.size()); }
        // The row's geometry; nullptr for a row outside the section.
        const RowGeometry* row(long index) const;
    };

    // Section geometry (TableViewGeometry.cpp), as last read from the data
    // source: the one place that turns a signed section index into an element.
    // Heights already measured (by index path) are kept instead of estimated again.
    void computeGeometry(const std::map<IndexPath, double>* measured = nullptr);
    void ensureGeometry();
    // The tops of the rows, footers and sections from (section, row) on, and
    // the content size, after heights changed.
    void placeRowsFrom(long section, long row);
    // Measures the rows on their estimate that meet the area (asked again
    // after each pass, as measured rows move it), with a margin around it.
    // With keepView the rows in view stay where they are on the screen.
    void measureRowsIn(const std::function<Rect()>& area, bool keepView);
    void measureRowsNearView();
    // A row known to be in the table (one the geometry itself listed).
    RowGeometry& rowAt(const IndexPath& ip);
    // The section's geometry; nullptr for a section outside the table.
    const SectionGeometry* section(long index) const;
    long sectionCount() const { return static_cast<long>(sections_.size()); }
    // The row count of every section, for mapping batch changes.
    std::vector<long> rowCounts() const;
    double automaticHeaderHeight(long section, bool footer);
    void tile();
    std::shared_ptr<TableViewCell> makeCell(const IndexPath& ip);
    void recycle(const IndexPath& ip, const std::shared_ptr<TableViewCell>& cell);
    std::shared_ptr<View> makeSupplementary(long section, bool footer);
    void applyUpdates(const ListChanges& changes, TableViewRowAnimation animation);
    // Adds to the changes between beginUpdates and endUpdates, or applies at once.
    void change(const std::function<void(ListChanges&)>& add, TableViewRowAnimation animation);
    void select(const IndexPath& ip, bool byUser);
    void deselect(const IndexPath& ip, bool byUser);
    void styleCell(TableViewCell& cell, const IndexPath& ip);
    // Swipe to delete (TableViewSwipe.cpp).
    void installSwipeToDelete();
    bool canSwipeDelete(const IndexPath& ip);
    void showDeleteConfirmation(const IndexPath& ip);
    void commitDelete(const IndexPath& ip);
    void handleSwipe(GestureRecognizer& g);

    TableViewStyle style_;
    std::weak_ptr<TableViewDataSource> dataSource_;
    std::weak_ptr<TableViewDelegate> tableDelegate_;
    double rowHeight_ = kDefaultRowHeight;
    double estimatedRowHeight_ = 0;
    long estimatedRows_ = 0;  // rows still on their estimate
    bool estimates_ = false;  // some row had an estimate at the last reading
    // The row an animated scroll is heading for, and its top when last
    // seen: rows measured on the way move it, and the scroll follows.
    struct ScrollTarget {
        IndexPath row;
        double top = 0;
    };
    std::optional<ScrollTarget> scrollTarget_;
    bool measuring_ = false;
    double sectionHeaderHeight_;
    double sectionFooterHeight_;
    std::shared_ptr<View> tableHeaderView_, tableFooterView_, backgroundView_;
    TableViewCellSeparatorStyle separatorStyle_ = TableViewCellSeparatorStyle::SingleLine;
    Color separatorColor_ = Color::withRGB255(200, 199, 204);
    EdgeInsets separatorInset_{0, 15, 0, 0};

    std::map<std::string, CellFactory> cellFactories_;
    std::map<std::string, HeaderFooterFactory> headerFactories_;
    std::map<std::string, std::vector<std::shared_ptr<TableViewCell>>> reusableCells_;
    std::map<std::string, std::vector<std::shared_ptr<TableViewHeaderFooterView>>> reusableHeaders_;

    std::vector<SectionGeometry> sections_;
    bool geometryValid_ = false;
    bool needsReload_ = true;
    std::map<IndexPath, std::shared_ptr<TableViewCell>> visible_;
    std::map<long, std::shared_ptr<View>> headers_, footers_;
    std::set<IndexPath> selected_;

    std::optional<IndexPath> touchedRow_;
    Point touchStart_;
    bool editing_ = false;
    bool swipeToDelete_ = true;
    std::optional<IndexPath> confirming_;
    std::shared_ptr<SwipeGestureRecognizer> swipeLeft_, swipeRight_;
    std::shared_ptr<GestureRecognizerDelegate> swipeDelegate_;

    int updateDepth_ = 0;
    std::unique_ptr<ListChanges> pending_;
    friend class TableSwipeDelegate;
};

}  // namespace platform::ui
