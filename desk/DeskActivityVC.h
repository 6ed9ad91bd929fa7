#pragma once
// "活动": the desk's advertisements (place 1) as picture cards with their
// titles over the picture "activity_bg", loaded once when the screen opens;
// a card opens its page with the user's identity query (on a trusted origin
// only). The navigation bar takes the desk's own background while the
// screen shows. Main thread only.
#include <memory>
#include <vector>

#include "logic-bases/BaseTableViewLogicViewController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

namespace platform::ui {
class ImageView;
class Label;
}  // namespace platform::ui

namespace quv {

class ADModel;

// One card: the advertisement's picture (W - 20 wide, 0.4 of that high) and
// its title below, on white with rounded corners.
class DeskActivityCell : public platform::ui::TableViewCell {
public:
    static constexpr const char* kIdentifier = "DeskActivityCell";

    explicit DeskActivityCell(std::string reuseIdentifier = kIdentifier);
    // (W - 20) x 0.4 + 40: the card's height.
    static double getCellHeight();

    std::shared_ptr<platform::ui::View> cardView() const { return card_; }
    std::shared_ptr<platform::ui::ImageView> titleImageView() const { return titleImageView_; }
    std::shared_ptr<platform::ui::Label> titleLabel() const { return titleLabel_; }
    // Never made: the card shows no time.
    std::shared_ptr<platform::ui::Label> timeLabel;
    std::shared_ptr<ADModel> model() const { return model_; }
    void setModel(std::shared_ptr<ADModel> model);

private:
    void setupUI();
    std::shared_ptr<platform::ui::View> card_;
    std::shared_ptr<platform::ui::ImageView> titleImageView_;
    std::shared_ptr<platform::ui::Label> titleLabel_;
    std::shared_ptr<ADModel> model_;
};

class DeskActivityVC : public BaseTableViewLogicViewController,
                       public platform::ui::TableViewDataSource,
                       public platform::ui::TableViewDelegate {
public:
    static constexpr const char* kClassName = "DeskActivityVC";
    static constexpr const char* kTitle = "活动";
    static constexpr const char* kBackgroundImage = "activity_bg";
    static constexpr const char* kBarImage = "desk_navigationBg";

    void createViews() override;
    void createEvents() override;
    void viewWillAppear(bool animated) override;

    void configUI();
    void configNavigtionBar();
    void getAdScrollViewDataSource();
    const std::vector<std::shared_ptr<ADModel>>& adArray() const { return adArray_; }

    long numberOfSectionsInTableView(platform::ui::TableView&) override { return static_cast<long>(adArray_.size()); }
    long numberOfRowsInSection(platform::ui::TableView&, long) override { return 1; }
    double heightForRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override {
        return DeskActivityCell::getCellHeight();
    }
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& table, const platform::ui::IndexPath& indexPath) override;
    double heightForFooterInSection(platform::ui::TableView&, long) override { return 10; }
    std::shared_ptr<platform::ui::View> viewForFooterInSection(platform::ui::TableView&, long) override;
    void didSelectRowAtIndexPath(platform::ui::TableView& table, const platform::ui::IndexPath& indexPath) override;

private:
    std::vector<std::shared_ptr<ADModel>> adArray_;
    std::shared_ptr<platform::ui::ImageView> background_;
};

}  // namespace quv
