#pragma once
// Items shown by bars: bar button items (navigation bars and toolbars), tab
// bar items and the navigation item of a screen. Items are shared objects;
// a bar that shows an item listens to its changes and redraws.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Color.h"
#include "platform/ui/Control.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Text.h"

namespace platform::ui {

class Image;
class View;

// Text looks of bar item titles and bar titles.
struct TitleTextAttributes {
    std::optional<Font> font;
    std::optional<Color> color;
    // Shadow under the text; a clear colour or none means no shadow.
    std::optional<Color> shadowColor;
    Size shadowOffset;
    void merge(const TitleTextAttributes& other);
};

class BarItem : public std::enable_shared_from_this<BarItem> {
public:
    virtual ~BarItem() = default;

    const std::string& title() const { return title_; }
    void setTitle(const std::string& title);
    std::shared_ptr<Image> image() const { return image_; }
    void setImage(std::shared_ptr<Image> image);
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled);
    int64_t tag = 0;
    EdgeInsets imageInsets() const { return imageInsets_; }
    void setImageInsets(const EdgeInsets& insets);

    // Title looks per control state (StateNormal, StateSelected, ...).
    void setTitleTextAttributes(const TitleTextAttributes& attributes, unsigned state = StateNormal);
    std::optional<TitleTextAttributes> titleTextAttributes(unsigned state) const;

    // Bars showing the item register here to hear of changes.
    uint64_t addChangeObserver(std::function<void()> observer);
    void removeChangeObserver(uint64_t token);

protected:
    void changed();

private:
    std::string title_;
    std::shared_ptr<Image> image_;
    bool enabled_ = true;
    EdgeInsets imageInsets_;
    std::map<unsigned, TitleTextAttributes> titleAttributes_;
    std::vector<std::pair<uint64_t, std::function<void()>>> observers_;
    uint64_t nextToken_ = 0;
};

enum class BarButtonSystemItem {
    Done,
    Cancel,
    Edit,
    Save,
    Add,
    FlexibleSpace,
    FixedSpace,
    Compose,
    Reply,
    Action,
    Organize,
    Bookmarks,
    Search,
    Refresh,
    Stop,
    Camera,
    Trash,
    Play,
    Pause,
    Rewind,
    FastForward,
    Undo,
    Redo,
};

enum class BarButtonItemStyle { Plain, Bordered, Done };

class BarButtonItem : public BarItem {
public:
    using Action = std::function<void(BarButtonItem&)>;

    BarButtonItem() = default;
    static std::shared_ptr<BarButtonItem> withTitle(const std::string& title,
                                                    BarButtonItemStyle style = BarButtonItemStyle::Plain,
                                                    Action action = {});
    static std::shared_ptr<BarButtonItem> withImage(std::shared_ptr<Image> image,
                                                    BarButtonItemStyle style = BarButtonItemStyle::Plain,
                                                    Action action = {});
    static std::shared_ptr<BarButtonItem> withSystemItem(BarButtonSystemItem item, Action action = {});
    // The view itself stands in the bar (its frame's size is kept).
    static std::shared_ptr<BarButtonItem> withCustomView(std::shared_ptr<View> view);
    static std::shared_ptr<BarButtonItem> flexibleSpace();
    static std::shared_ptr<BarButtonItem> fixedSpace(double width);

    BarButtonItemStyle style() const { return style_; }
    void setStyle(BarButtonItemStyle style);
    std::optional<BarButtonSystemItem> systemItem() const { return systemItem_; }
    bool isSpace() const;
    bool isFlexibleSpace() const { return systemItem_ == BarButtonSystemItem::FlexibleSpace; }
    // Width of a fixed space, or of a titled item (0: as wide as it needs).
    double width() const { return width_; }
    void setWidth(double width);
    std::shared_ptr<View> customView() const { return customView_; }
    void setCustomView(std::shared_ptr<View> view);
    std::optional<Color> tintColor() const { return tintColor_; }
    void setTintColor(std::optional<Color> color);

    Action action;
    // Runs the action (what a tap on the item's view does).
    void perform();

    // The view that shows the item in a bar: the custom view, or a button
    // made for the item (nullptr for spaces). Made once and kept.
    std::shared_ptr<View> barView();

private:
    BarButtonItemStyle style_ = BarButtonItemStyle::Plain;
    std::optional<BarButtonSystemItem> systemItem_;
    double width_ = 0;
    std::shared_ptr<View> customView_;
    std::optional<Color> tintColor_;
    std::shared_ptr<View> button_;
    uint64_t buttonToken_ = 0;
};

// The look shared by every tab bar item unless an item sets its own.
struct TabBarItemAppearance {
    std::map<unsigned, TitleTextAttributes> titleTextAttributes;
};

class TabBarItem : public BarItem {
public:
    TabBarItem() = default;
    static std::shared_ptr<TabBarItem> make(const std::string& title, std::shared_ptr<Image> image,
                                            std::shared_ptr<Image> selectedImage = nullptr);

    std::shared_ptr<Image> selectedImage() const { return selectedImage_; }
    void setSelectedImage(std::shared_ptr<Image> image);
    // A badge over the item's image; nullopt: none, "": a plain dot.
    const std::optional<std::string>& badgeValue() const { return badgeValue_; }
    void setBadgeValue(std::optional<std::string> value);
    std::optional<Color> badgeColor() const { return badgeColor_; }
    void setBadgeColor(std::optional<Color> color);
    Point titlePositionAdjustment() const { return titleAdjustment_; }
    void setTitlePositionAdjustment(Point offset);

    // Process-wide look, reset between tests.
    static TabBarItemAppearance& appearance();
    // Title attributes for a state: the item's own, then the shared look.
    TitleTextAttributes effectiveTitleAttributes(unsigned state) const;

private:
    std::shared_ptr<Image> selectedImage_;
    std::optional<std::string> badgeValue_;
    std::optional<Color> badgeColor_;
    Point titleAdjustment_;
};

// What a screen shows in a navigation bar while it is on top of a
// navigation stack (and as the back button of the screen above it).
class NavigationItem : public std::enable_shared_from_this<NavigationItem> {
public:
    NavigationItem() = default;
    explicit NavigationItem(std::string title) : title_(std::move(title)) {}

    const std::string& title() const { return title_; }
    void setTitle(const std::string& title);
    // Replaces the title when set.
    std::shared_ptr<View> titleView() const { return titleView_; }
    void setTitleView(std::shared_ptr<View> view);

    const std::vector<std::shared_ptr<BarButtonItem>>& leftBarButtonItems() const { return left_; }
    void setLeftBarButtonItems(std::vector<std::shared_ptr<BarButtonItem>> items, bool animated = false);
    std::shared_ptr<BarButtonItem> leftBarButtonItem() const { return left_.empty() ? nullptr : left_.front(); }
    void setLeftBarButtonItem(std::shared_ptr<BarButtonItem> item, bool animated = false);
    const std::vector<std::shared_ptr<BarButtonItem>>& rightBarButtonItems() const { return right_; }
    // The first item sits at the right edge, the next ones to its left.
    void setRightBarButtonItems(std::vector<std::shared_ptr<BarButtonItem>> items, bool animated = false);
    std::shared_ptr<BarButtonItem> rightBarButtonItem() const { return right_.empty() ? nullptr : right_.front(); }
    void setRightBarButtonItem(std::shared_ptr<BarButtonItem> item, bool animated = false);

    // The back button shown on the screen above this one (its title and
    // action are replaced by a pop); nullptr: this item's title.
    std::shared_ptr<BarButtonItem> backBarButtonItem() const { return back_; }
    void setBackBarButtonItem(std::shared_ptr<BarButtonItem> item);
    bool hidesBackButton() const { return hidesBackButton_; }
    void setHidesBackButton(bool hides, bool animated = false);
    // With left items, whether the back button still shows before them.
    bool leftItemsSupplementBackButton() const { return supplementBack_; }
    void setLeftItemsSupplementBackButton(bool on);

    uint64_t addChangeObserver(std::function<void()> observer);
    void removeChangeObserver(uint64_t token);

private:
    void changed();
    std::string title_;
    std::shared_ptr<View> titleView_;
    std::vector<std::shared_ptr<BarButtonItem>> left_, right_;
    std::shared_ptr<BarButtonItem> back_;
    bool hidesBackButton_ = false;
    bool supplementBack_ = false;
    std::vector<std::pair<uint64_t, std::function<void()>>> observers_;
    uint64_t nextToken_ = 0;
};

namespace bar {
// A template image for a system bar item (drawn, no artwork needed).
std::shared_ptr<Image> systemItemImage(BarButtonSystemItem item);
// The title a system item shows instead of an image, if any.
std::optional<std::string> systemItemTitle(BarButtonSystemItem item);
}  // namespace bar

}  // namespace platform::ui
