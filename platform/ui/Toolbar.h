/*
 * Declares a view that keeps its items apart from the views shown for them and brings the two
 * together during layout.
 */
#pragma once
// A bar of bar button items in a row (44 points high). Flexible spaces share
// the room that is left; fixed spaces keep their width.
#include <memory>
#include <optional>
#include <vector>

#include "platform/ui/BarItem.h"
#include "platform/ui/View.h"

namespace platform::ui {

class ImageView;

class Toolbar : public View {
public:
    static constexpr double kHeight = 44;

    Toolbar();
    explicit Toolbar(const Rect& frame);
    ~Toolbar() override;

    const std::vector<std::shared_ptr<BarButtonItem>>& items() const { return items_; }
    void setItems(std::vector<std::shared_ptr<BarButtonItem>> items, bool animated = false);

    std::optional<Color> barTintColor() const { return barTint_; }
    // Without a colour a near-white default is used; translucency then decides the final alpha.
    void setBarTintColor(std::optional<Color> color);
    bool isTranslucent() const { return translucent_; }
    void setTranslucent(bool translucent);
    void setBackgroundImage(std::shared_ptr<Image> image);
    void setTintColor(std::optional<Color> color) override;

    Size sizeThatFits(Size size) const override { return {size.width, kHeight}; }
    void layoutSubviews() override;

private:
    void rebuild();
    void unobserve();
    std::vector<std::shared_ptr<BarButtonItem>> items_;
    // Observers registered on the items, with the token that removes each. Weak, so this list does
    // not keep a dropped item alive.
    std::vector<std::pair<std::weak_ptr<BarItem>, uint64_t>> tokens_;
    // The views added at the last rebuild, remembered so that they can be removed once items_ has
    // changed.
    std::vector<std::shared_ptr<View>> itemViews_;
    std::optional<Color> barTint_;
    bool translucent_ = true;
    std::shared_ptr<ImageView> background_;
    std::shared_ptr<View> hairline_;
    // Starts true, so the first layout pass builds the views.
    bool dirty_ = true;
};

}  // namespace platform::ui
