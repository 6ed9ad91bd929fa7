#pragma once
// The bar at the top of a navigation stack: the top item's title (or title
// view) in the middle, its left items (or a back button to the item below)
// and its right items at the sides. Its background reaches up under the
// status bar. Looks come from the process-wide appearance unless the bar
// sets its own.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/ui/BarItem.h"
#include "platform/ui/View.h"

namespace platform::ui {

class Button;
class ImageView;
class Label;

enum class BarStyle { Default, Black };

// The shared look of navigation bars (values that are set apply to every
// bar made afterwards). Reset between tests.
struct NavigationBarAppearance {
    std::optional<Color> barTintColor;
    std::optional<Color> tintColor;
    std::optional<TitleTextAttributes> titleTextAttributes;
    std::shared_ptr<Image> backgroundImage;
    bool backgroundImageSet = false;
    std::shared_ptr<Image> shadowImage;
    bool shadowImageSet = false;
    std::optional<bool> translucent;
};

class NavigationBar : public View {
public:
    static constexpr double kHeight = 44;

    NavigationBar();
    explicit NavigationBar(const Rect& frame);
    ~NavigationBar() override;

    static NavigationBarAppearance& appearance();

    // Looks.
    std::optional<Color> barTintColor() const { return barTint_; }
    void setBarTintColor(std::optional<Color> color);
    void setTintColor(std::optional<Color> color) override;
    BarStyle barStyle() const { return barStyle_; }
    void setBarStyle(BarStyle style);
    const TitleTextAttributes& titleTextAttributes() const { return titleAttributes_; }
    void setTitleTextAttributes(const TitleTextAttributes& attributes);
    // Drawn over the bar (and the status bar area when it is 64 points or taller).
    std::shared_ptr<Image> backgroundImage() const { return backgroundImage_; }
    void setBackgroundImage(std::shared_ptr<Image> image);
    // The line under the bar; an empty image removes it. nullptr: the default hairline.
    std::shared_ptr<Image> shadowImage() const { return shadowImage_; }
    void setShadowImage(std::shared_ptr<Image> image);
    bool isTranslucent() const { return translucent_; }
    void setTranslucent(bool translucent);
    // How far up the background reaches above the bar (the status bar).
    double backgroundExtension() const { return extension_; }
    void setBackgroundExtension(double points);

    // Items, bottom to top. The navigation controller keeps them in step
    // with its stack.
    const std::vector<std::shared_ptr<NavigationItem>>& items() const { return items_; }
    void setItems(std::vector<std::shared_ptr<NavigationItem>> items, bool animated = false);
    std::shared_ptr<NavigationItem> topItem() const { return items_.empty() ? nullptr : items_.back(); }
    std::shared_ptr<NavigationItem> backItem() const;

    // Runs when the back button is tapped.
    std::function<void()> onBack;

    // What is shown now (for tests and tools).
    std::shared_ptr<Label> titleLabel() const { return titleLabel_; }
    std::shared_ptr<Button> backButton() const { return backButton_; }
    bool isBackButtonShown() const;
    // The views of the left and right items as placed (left to right).
    std::vector<std::shared_ptr<View>> leftViews() const { return leftViews_; }
    std::vector<std::shared_ptr<View>> rightViews() const { return rightViews_; }

    Size sizeThatFits(Size size) const override { return {size.width, kHeight}; }
    void layoutSubviews() override;

private:
    void init();
    void rebuild();
    void itemsChanged();
    Color effectiveBarColor() const;
    void updateBackground();

    std::optional<Color> barTint_;
    BarStyle barStyle_ = BarStyle::Default;
    TitleTextAttributes titleAttributes_;
    std::shared_ptr<Image> backgroundImage_;
    std::shared_ptr<Image> shadowImage_;
    bool shadowImageSet_ = false;
    bool translucent_ = true;
    double extension_ = 0;

    std::vector<std::shared_ptr<NavigationItem>> items_;
    std::vector<std::pair<std::weak_ptr<NavigationItem>, uint64_t>> itemTokens_;
    std::vector<std::pair<std::weak_ptr<BarItem>, uint64_t>> barItemTokens_;

    std::shared_ptr<View> background_;
    std::shared_ptr<ImageView> backgroundImageView_;
    std::shared_ptr<ImageView> shadowView_;
    bool dirty_ = true;
    std::shared_ptr<Label> titleLabel_;
    std::shared_ptr<View> titleView_;
    std::shared_ptr<Button> backButton_;
    std::vector<std::shared_ptr<View>> leftViews_, rightViews_;
    std::vector<std::shared_ptr<BarButtonItem>> leftItems_, rightItems_;
};

namespace bar {
// Places bar button items in a row: fixed spaces keep their width, flexible
// spaces share what is left, other items are as wide as their views.
// Returns the x of each item in `items` within `width` (left inset applied).
std::vector<double> layoutRow(const std::vector<std::shared_ptr<BarButtonItem>>& items, double width, double inset,
                              double spacing);
}  // namespace bar

}  // namespace platform::ui
