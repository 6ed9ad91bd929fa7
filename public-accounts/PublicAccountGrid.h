#pragma once
// The icon-grid pieces of the public-account grid: an item (XHMenuModel: a
// title and a local or a network picture), its cell (picture over a grey
// bold title), the flow layout (items 60 x 100), the section header
// (CollectionHeadView) and a self-contained grid view (XHGridMenuView) that
// reports the touched item's index. Main thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "images/LoadImage.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewLayout.h"

namespace platform::ui {
class Image;
class ImageView;
class Label;
}  // namespace platform::ui

namespace quv {

class XHMenuModel {
public:
    XHMenuModel(std::string title, std::shared_ptr<platform::ui::Image> image);
    XHMenuModel(std::string title, LoadImage networkImage);
    std::string title;
    std::shared_ptr<platform::ui::Image> image;
    LoadImage networkImage;
    bool imageFromNetwork = false;
};

class XHGridItemCollectionViewCell : public platform::ui::CollectionViewCell {
public:
    XHGridItemCollectionViewCell();
    std::shared_ptr<platform::ui::ImageView> imageView();
    std::shared_ptr<platform::ui::Label> titleLabel();
    std::shared_ptr<XHMenuModel> menuModel;
    // The title, and the picture when it is a local one.
    void setMenuModel(std::shared_ptr<XHMenuModel> model);
    void layoutSubviews() override;

private:
    std::shared_ptr<platform::ui::ImageView> imageView_;
    std::shared_ptr<platform::ui::Label> titleLabel_;
};

class XHGridItemCollectionViewFlowLayout : public platform::ui::CollectionViewFlowLayout {
public:
    XHGridItemCollectionViewFlowLayout();
};

class CollectionHeadView : public platform::ui::CollectionReusableView {
public:
    CollectionHeadView();
    std::shared_ptr<platform::ui::Label> titleLabel;
    void setLabelText(const std::string& text);
};

class XHGridMenuView : public platform::ui::View,
                       public platform::ui::CollectionViewDataSource,
                       public platform::ui::CollectionViewDelegate {
public:
    static constexpr const char* kCellIdentifier = "XHXHGridItemCollectionViewCellIdentifier";
    explicit XHGridMenuView(const platform::ui::Rect& frame);

    std::vector<std::shared_ptr<XHMenuModel>> menus;
    std::function<void(long index)> didSelectedMenuCompled;
    void setMenus(std::vector<std::shared_ptr<XHMenuModel>> items) { menus = std::move(items); }
    std::shared_ptr<platform::ui::CollectionView> collectionView();
    // With items: the grid becomes the view's only subview.
    void reloadData();
    void willMoveToSuperview(platform::ui::View* newSuperview) override;

    long numberOfItemsInSection(platform::ui::CollectionView&, long) override {
        return static_cast<long>(menus.size());
    }
    std::shared_ptr<platform::ui::CollectionViewCell> cellForItemAtIndexPath(platform::ui::CollectionView&,
                                                                             const platform::ui::IndexPath&) override;
    void didSelectItemAtIndexPath(platform::ui::CollectionView&, const platform::ui::IndexPath&) override;

private:
    std::shared_ptr<platform::ui::CollectionView> collectionView_;
};

}  // namespace quv
