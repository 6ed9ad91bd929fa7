#pragma once
// The persons a group message goes or went to, as a grid of avatars with
// their names in the one row of a table, in the order given (a person given
// twice is shown twice), under the title "发给（n）个人". It only shows:
// a tap on an avatar does nothing. Opened by the composer's "再发一条" line
// and by a sent history's receivers. Main thread.
#include <memory>
#include <vector>

#include "shell/base/BaseTableViewController.h"
#include "views/grids/TzIconCollectionView.h"

namespace quv {

class PersonModel;

class SendersViewerViewController : public BaseTableViewController, public TzIconCollectionViewDelegate {
public:
    static constexpr const char* kClassName = "SendersViewerViewController";
    static constexpr const char* kCellIdentifier = "cellID";
    static constexpr double kGridStartHeight = 150;

    using PersonList = std::vector<std::shared_ptr<PersonModel>>;

    // Set once, before the screen is shown: the title and the grid's items.
    void setPersons(const PersonList& persons);
    const PersonList& persons() const { return persons_; }
    std::shared_ptr<TzIconCollectionView> gridView() const { return grid_; }
    const TzIconCollectionView::ItemList& items() const { return *items_; }

    void createFields() override;
    void createEvents() override;
    void viewDidLoad() override;

    long numberOfRowsInSection(platform::ui::TableView&, long) override { return 1; }
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(platform::ui::TableView& table,
                                                                       const platform::ui::IndexPath& path) override;
    double heightForRowAtIndexPath(platform::ui::TableView& table, const platform::ui::IndexPath& path) override;

private:
    // The grid's laid-out content height.
    double gridContentHeight() const;

    PersonList persons_;
    std::shared_ptr<TzIconCollectionView::ItemList> items_ = std::make_shared<TzIconCollectionView::ItemList>();
    std::shared_ptr<TzIconCollectionView> grid_;
};

}  // namespace quv
