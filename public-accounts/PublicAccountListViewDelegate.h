#pragma once
// What the directory's account list tells its owner.
#include <memory>

namespace platform::ui {
class Button;
class TableView;
struct IndexPath;
}  // namespace platform::ui

namespace quv {

class PublicAccountRow;

class PublicAccountListViewDelegate {
public:
    virtual ~PublicAccountListViewDelegate() = default;
    // A row was touched.
    virtual void didSelectAccount(platform::ui::TableView&, const platform::ui::IndexPath&,
                                  const std::shared_ptr<PublicAccountRow>&) {}
    // A row's follow button was touched.
    virtual void followButtonAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&,
                                         platform::ui::Button&, const std::shared_ptr<PublicAccountRow>&) {}
};

}  // namespace quv
