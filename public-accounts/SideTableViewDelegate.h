#pragma once
// What the directory's category column tells its owner.
namespace platform::ui {
class TableView;
struct IndexPath;
}  // namespace platform::ui

namespace quv {

class PublicAccountCategoryRow;

class SideTableViewDelegate {
public:
    virtual ~SideTableViewDelegate() = default;
    // A category row was touched.
    virtual void tableView(platform::ui::TableView&, const platform::ui::IndexPath&, const PublicAccountCategoryRow&) {}
};

}  // namespace quv
