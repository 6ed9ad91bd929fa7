#pragma once
// The rows, cells and headers of the multi-photo picker's screens: an album
// row with its badge, a grid tile with its tick, a day header with "全选",
// and a preview page with its tick.
#include <memory>

#include "platform/ui/CollectionView.h"
#include "platform/ui/TableViewCell.h"

namespace platform::ui {
class Button;
class ImageView;
class Label;
}  // namespace platform::ui

namespace quv {

class GroupListCell : public platform::ui::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "GroupListCellIdentifier";
    GroupListCell();
    std::shared_ptr<platform::ui::ImageView> imgView;
    std::shared_ptr<platform::ui::Label> nameLabel;
    std::shared_ptr<platform::ui::Label> countLabel;
    std::shared_ptr<platform::ui::Button> selectedCountButton;
};

class SelectImageViewCell : public platform::ui::CollectionViewCell {
public:
    static constexpr const char* kReuseIdentifier = "cell";
    SelectImageViewCell();
    std::shared_ptr<platform::ui::ImageView> imgView;
    std::shared_ptr<platform::ui::View> layerView;
    std::shared_ptr<platform::ui::Button> selectedButton;
};

class HeaderReusableView : public platform::ui::CollectionReusableView {
public:
    static constexpr const char* kReuseIdentifier = "reusableView";
    static constexpr int kLabelTag = 1000;
    HeaderReusableView();
    std::shared_ptr<platform::ui::Label> label;
    std::shared_ptr<platform::ui::Button> button;
};

class BrowseViewCell : public platform::ui::CollectionViewCell {
public:
    static constexpr const char* kReuseIdentifier = "BrowseViewCell";
    BrowseViewCell();
    std::shared_ptr<platform::ui::ImageView> imgView;
    std::shared_ptr<platform::ui::Button> selectedButton;
};

}  // namespace quv
