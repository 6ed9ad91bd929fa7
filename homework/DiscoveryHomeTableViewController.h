#pragma once
// A mock-up of a discovery page: one tall sample picture in a scroll view,
// and the header and cell of a discovery grid. It loads nothing, stores
// nothing and never talks to the server. Known by its class name
// "DiscoveryHomeTableViewController". Main thread only.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "platform/ui/CollectionView.h"
#include "platform/ui/IndexPath.h"
#include "shell/base/BaseViewController.h"

namespace platform::ui {
class ImageView;
class Label;
class ScrollView;
}  // namespace platform::ui

namespace quv {

class DiscoveryHomeTableViewController : public BaseViewController {
public:
    static constexpr const char* kClassName = "DiscoveryHomeTableViewController";
    static constexpr const char* kPicture = "student_main";
    static constexpr double kPictureHeight = 1378;

    DiscoveryHomeTableViewController();
    void createViews() override;

    std::shared_ptr<platform::ui::ScrollView> mainScrollView;
};

class DiscoveryCollectionHeadView : public platform::ui::CollectionReusableView {
public:
    explicit DiscoveryCollectionHeadView(const platform::ui::Rect& frame = {0, 0, 320, 25});
    void setHeadTitleString(const std::string& title);
    std::shared_ptr<platform::ui::Label> headTitleLabel;
};

class DiscoveryConllectionViewCell : public platform::ui::CollectionViewCell {
public:
    explicit DiscoveryConllectionViewCell(const platform::ui::Rect& frame = {0, 0, 64, 90});
    ~DiscoveryConllectionViewCell() override;

    // {"title": text, "image": picture name}.
    nlohmann::json& dataSource() { return *dataSource_; }
    platform::ui::IndexPath aIndexPath;
    std::shared_ptr<platform::ui::ImageView> dicoveryIconImageView;
    std::shared_ptr<platform::ui::Label> dicoveryTitleLabel;

    // Lays the item out: an icon and its title for the first section, nothing for the others.
    void creatDiscoveryListView();

private:
    std::unique_ptr<nlohmann::json> dataSource_;
};

}  // namespace quv
