#pragma once
// The bar of tabs at the bottom of a tab bar controller (49 points high):
// one button per item with its image, title and badge, the selected one in
// the tint colour. Views added to the bar by others stay above the items.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/ui/BarItem.h"
#include "platform/ui/View.h"

namespace platform::ui {

class ImageView;

// The shared look of tab bars (set values apply to bars made afterwards).
// Reset between tests.
struct TabBarAppearance {
    std::optional<Color> barTintColor;
    std::optional<Color> tintColor;
    std::optional<Color> unselectedItemTintColor;
    std::optional<Color> backgroundColor;
    std::shared_ptr<Image> backgroundImage;
    std::shared_ptr<Image> shadowImage;
    bool shadowImageSet = false;
    std::optional<bool> translucent;
};

class TabBar : public View {
public:
    static constexpr double kHeight = 49;

    TabBar();
    explicit TabBar(const Rect& frame);
    ~TabBar() override;

    static TabBarAppearance& appearance();

    const std::vector<std::shared_ptr<TabBarItem>>& items() const { return items_; }
    void setItems(std::vector<std::shared_ptr<TabBarItem>> items, bool animated = false);
    std::shared_ptr<TabBarItem> selectedItem() const { return selected_; }
    void setSelectedItem(std::shared_ptr<TabBarItem> item);

    std::optional<Color> barTintColor() const { return barTint_; }
    void setBarTintColor(std::optional<Color> color);
    // The selected item's colour.
    void setTintColor(std::optional<Color> color) override;
    std::optional<Color> unselectedItemTintColor() const { return unselectedTint_; }
    void setUnselectedItemTintColor(std::optional<Color> color);
    void setBackgroundColor(std::optional<Color> color) override;
    std::shared_ptr<Image> backgroundImage() const { return backgroundImage_; }
    void setBackgroundImage(std::shared_ptr<Image> image);
    // The line over the bar; an image of no size removes it.
    void setShadowImage(std::shared_ptr<Image> image);
    bool isTranslucent() const { return translucent_; }
    void setTranslucent(bool translucent);

    // Runs with the index of a tapped item (the tab bar controller listens).
    std::function<void(size_t index)> onItemTapped;

    // The button that shows an item (for tests and tools).
    std::shared_ptr<View> viewForItem(size_t index) const;
    // The badge view of an item, when it shows one.
    std::shared_ptr<View> badgeViewForItem(size_t index) const;

    Size sizeThatFits(Size size) const override { return {size.width, kHeight}; }
    void layoutSubviews() override;

private:
    class ItemView;
    void rebuild();
    void refreshLook();
    void unobserve();

    std::vector<std::shared_ptr<TabBarItem>> items_;
    std::shared_ptr<TabBarItem> selected_;
    std::vector<std::shared_ptr<ItemView>> itemViews_;
    std::vector<std::pair<std::weak_ptr<BarItem>, uint64_t>> tokens_;
    std::optional<Color> barTint_;
    std::optional<Color> unselectedTint_;
    std::optional<Color> ownBackground_;
    std::shared_ptr<Image> backgroundImage_;
    std::shared_ptr<Image> shadowImage_;
    bool shadowImageSet_ = false;
    bool translucent_ = true;
    std::shared_ptr<View> background_;
    std::shared_ptr<ImageView> backgroundImageView_;
    std::shared_ptr<ImageView> shadowView_;
    bool dirty_ = true;
};

}  // namespace platform::ui
