/*
 * Declares the interfaces through which the slider home's views report events and ask for content
 * without knowing the class that answers. Questions travel from a page's table to the data source
 * and delegate, and the answers come back as return values. Taps and page changes travel the other
 * way, as calls that return nothing. Callbacks that must be answered are pure virtual, while the
 * tap callbacks of the title strip and the tiles have empty bodies and may be left out.
 */
#pragma once
// The callbacks of the slider home's views: the title strip's taps, the
// pager's page changes, the questions a page table asks its pager (the
// asking page is the last argument) and the taps on the pages' tiles.
#include <cstdint>
#include <functional>
#include <memory>

namespace platform::ui {
// Forward declarations are enough, as these types appear only as references or inside shared_ptr.
// A file that implements the interfaces must include the full headers itself.
class TableView;
class TableViewCell;
class View;
struct IndexPath;
}  // namespace platform::ui

namespace quv {

class HomeTableViewController;

// The empty body lets an implementer ignore the taps.
class MenuHrizontalDelegate {
public:
    virtual ~MenuHrizontalDelegate() = default;
    virtual void didMenuHrizontalClickedButtonAtIndex(int64_t) {}
};

// Its one method is pure, so whoever follows the pager has to handle page changes.
class ScrollPageViewDelegate {
public:
    virtual ~ScrollPageViewDelegate() = default;
    virtual void didScrollPageViewChangedPage(int64_t page) = 0;
};

// Gives a table its counts and its cells. The page argument lets one object serve several pages
// and tell them apart, so an implementation must not assume a single table.
class HomeCustomTableViewDataSource {
public:
    virtual ~HomeCustomTableViewDataSource() = default;
    virtual long numberOfSectionsInTableView(platform::ui::TableView& table, HomeTableViewController& page) = 0;
    virtual long numberOfRowsInTableView(platform::ui::TableView& table, long section,
                                         HomeTableViewController& page) = 0;
    virtual std::shared_ptr<platform::ui::TableViewCell> cellForRowInTableView(platform::ui::TableView& table,
                                                                               const platform::ui::IndexPath& path,
                                                                               HomeTableViewController& page) = 0;
};

// Covers heights, headers, selection and loading, again with the asking page passed along.
class HomeCustomTableViewDelegate {
public:
    using Block = std::function<void()>;
    virtual ~HomeCustomTableViewDelegate() = default;
    virtual double heightForRowAthIndexPath(platform::ui::TableView& table, const platform::ui::IndexPath& path,
                                            HomeTableViewController& page) = 0;
    virtual void didSelectedRowAthIndexPath(platform::ui::TableView& table, const platform::ui::IndexPath& path,
                                            HomeTableViewController& page) = 0;
    // The block is passed by value, so an implementation can keep its copy and run it after this
    // call has returned.
    virtual void loadData(Block block, HomeTableViewController& page) = 0;
    virtual void refreshData(Block block, HomeTableViewController& page) = 0;
    // Never sent.
    virtual void didSelectedSectionHeandMoreViewIndexPath(const platform::ui::IndexPath& path) = 0;
    virtual std::shared_ptr<platform::ui::View> viewForHeaderInSection(platform::ui::TableView& table, long section,
                                                                       HomeTableViewController& page) = 0;
    virtual double heightForHeaderInSection(platform::ui::TableView& table, long section,
                                            HomeTableViewController& page) = 0;
};

class TeachingResourceViewDelegate {
public:
    virtual ~TeachingResourceViewDelegate() = default;
    // The type is the tile type of the collection that was tapped, 1 to 4, which tells apart equal
    // index paths from different collections.
    virtual void didSelectVedioItemWithIndexPath(const platform::ui::IndexPath&, int64_t /*type*/) {}
};

class TutorGuidanceCollectionViewDelegate {
public:
    virtual ~TutorGuidanceCollectionViewDelegate() = default;
    // Carries no type, because the tutoring collection has one kind of tile.
    virtual void didCollectionViewSelectItemAtIndexPath(const platform::ui::IndexPath&) {}
};

}  // namespace quv
