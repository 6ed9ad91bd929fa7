#pragma once
// The relation chooser ("亲属关系"): the relations the server offers
// (command 100029) in the server's order, the current one ticked; a tap
// tells the delegate the chosen relation and goes back. A failed request
// leaves the list empty and shows why. Opened by the route
// "RelationSelectViewController" with "delegate" (the opening screen) and
// "relationName". Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/TableView.h"
#include "settings/ProfileChoiceDelegates.h"
#include "shell/base/BaseViewController.h"

namespace quv {

class RelationSelectViewController : public BaseViewController,
                                     public platform::ui::TableViewDataSource,
                                     public platform::ui::TableViewDelegate {
public:
    static constexpr const char* kClassName = "RelationSelectViewController";
    static constexpr const char* kTitle = "亲属关系";
    static constexpr const char* kCellIdentifier = "cellString";
    static constexpr double kRowHeight = 44;

    std::weak_ptr<RelationSelectViewControllerDelegate> delegate;
    std::string relationName;
    const std::vector<std::string>& relations() const { return relations_; }
    std::shared_ptr<platform::ui::TableView> tableView() const { return table_; }

    void createViews() override;
    void createEvents() override;

    long numberOfRowsInSection(platform::ui::TableView&, long) override { return static_cast<long>(relations_.size()); }
    double heightForRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override {
        return kRowHeight;
    }
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& table, const platform::ui::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(platform::ui::TableView& table, const platform::ui::IndexPath& indexPath) override;

private:
    std::vector<std::string> relations_;
    std::shared_ptr<platform::ui::TableView> table_;
};

}  // namespace quv
