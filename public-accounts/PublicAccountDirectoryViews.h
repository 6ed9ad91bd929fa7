#pragma once
// The two halves of the public-account directory: the column of categories
// (SideTableView with PublicTypeViewCell rows, 44 high, the selected row
// darker) and the accounts of one category (PublicAccountListView with
// PublicAccountViewCell rows, 65 high: avatar, name, description and a
// follow button that official accounts do not have). Each view is the data
// source and delegate of its table; its owner sets the delegate, replaces
// the rows and reloads the table. Main thread.
#include <memory>
#include <vector>

#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

namespace platform::ui {
class Button;
class Control;
class Image;
class ImageView;
class Label;
}  // namespace platform::ui

namespace quv {

class PublicAccountCategoryRow;
class PublicAccountListViewDelegate;
class PublicAccountRow;
class SideTableViewDelegate;

class PublicTypeViewCell : public platform::ui::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "SideTableViewCellString";
    PublicTypeViewCell();
    std::shared_ptr<platform::ui::Label> titleLabel;
    void setSelected(bool selected, bool animated = false) override;
};

class SideTableView : public platform::ui::View,
                      public platform::ui::TableViewDataSource,
                      public platform::ui::TableViewDelegate {
public:
    static constexpr double kRowHeight = 44;
    static std::shared_ptr<SideTableView> create(const platform::ui::Rect& frame, long viewStyle = 0);
    explicit SideTableView(const platform::ui::Rect& frame);

    std::shared_ptr<platform::ui::TableView> tableView;
    std::weak_ptr<SideTableViewDelegate> delegate;
    std::vector<std::shared_ptr<PublicAccountCategoryRow>> GroupInfoArray;
    long viewStyle = 0;

    long numberOfRowsInSection(platform::ui::TableView&, long) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(platform::ui::TableView&,
                                                                       const platform::ui::IndexPath&) override;
    double heightForRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override {
        return kRowHeight;
    }
    void didSelectRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override;
};

class PublicAccountListView : public platform::ui::View,
                              public platform::ui::TableViewDataSource,
                              public platform::ui::TableViewDelegate {
public:
    static constexpr double kRowHeight = 65;
    static std::shared_ptr<PublicAccountListView> create(const platform::ui::Rect& frame, long viewStyle = 0);
    explicit PublicAccountListView(const platform::ui::Rect& frame);

    std::shared_ptr<platform::ui::TableView> tableView;
    std::weak_ptr<PublicAccountListViewDelegate> delegate;
    std::vector<std::shared_ptr<PublicAccountRow>> personArray;
    long viewStyle = 0;

    // The pictures every row shows, loaded once for the list.
    struct Pictures {
        platform::ui::Size side{30, 30};
        std::shared_ptr<platform::ui::Image> toFollow;
        std::shared_ptr<platform::ui::Image> followed;
        std::shared_ptr<platform::ui::Image> avatar;
        static Pictures load();
    };

    long numberOfRowsInSection(platform::ui::TableView&, long) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(platform::ui::TableView&,
                                                                       const platform::ui::IndexPath&) override;
    double heightForRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override {
        return kRowHeight;
    }
    void didSelectRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override;

private:
    Pictures pictures_;
    // The follow button of a row: finds the row under the button and reports it.
    void followTapped(platform::ui::Control& button);
};

class PublicAccountViewCell : public platform::ui::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "PublicAccountListViewCellString";
    explicit PublicAccountViewCell(const PublicAccountListView::Pictures& pictures);
    std::shared_ptr<platform::ui::ImageView> iconImgView;
    std::shared_ptr<platform::ui::Label> titleLabel;
    std::shared_ptr<platform::ui::Label> descLabel;
    std::shared_ptr<platform::ui::Button> followButton;
    std::shared_ptr<platform::ui::Image> avatarPlaceholder;
    void setAccount(const PublicAccountRow& account);
};

}  // namespace quv
