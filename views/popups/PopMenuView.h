#pragma once
// A menu that zooms in over a screen: a dimmed layer and a row of 80 x 80
// buttons centred across the screen width, bare picture buttons or, on a
// white bar, buttons with a picture and a caption. Tapping a button tells
// the delegate its index and closes the menu; tapping the dimmed layer
// closes it and asks the delegate to reset what opened it. Closing zooms
// the menu out over 0.35 s and then takes it off the screen; showing it
// again puts it back.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Color.h"
#include "platform/ui/View.h"

namespace platform::ui {
class Button;
class Control;
class Image;
class ImageView;
class ViewController;
}  // namespace platform::ui

namespace quv {

class PopMenuView;

class PopMenuViewDelegate {
public:
    virtual ~PopMenuViewDelegate() = default;
    virtual void popMenuViewDidSelectedIndex(PopMenuView&, long /*index*/) {}
    virtual void didInitialButtonState() {}
};

// One entry: a picture, a caption, or both ("keyImage", "keyTitle").
struct PopMenuEntry {
    std::shared_ptr<platform::ui::Image> keyImage;
    std::optional<std::string> keyTitle;
};

class PopMenuView : public platform::ui::View {
public:
    static constexpr double kButtonSize = 80;
    static constexpr double kBarHeight = 83;
    static constexpr int64_t kButtonTagBase = 100;
    static constexpr platform::Duration kZoomDuration{350};

    explicit PopMenuView(const platform::ui::Rect& frame);

    // Bare picture buttons on the menu itself; an empty list changes nothing.
    void popMenuWithImageArray(const std::vector<std::shared_ptr<platform::ui::Image>>& images);
    // Buttons on a white bar across the top of the dimmed layer.
    void popMenuWithButtonDictionaryArray(const std::vector<PopMenuEntry>& entries);
    // The picture of that name (application bundle) on the bar's button of
    // the index, when there is such a button.
    void setMenuButtonIamgeWithIndex(long index, const std::string& imageName);

    // Adds the menu to the screen's view and zooms it in.
    void showInView(platform::ui::ViewController& screen);
    void showInView(platform::ui::View& host);
    // Zooms it out and takes it off the screen.
    void disMiss();
    void disMissOverlayView();
    void topPopMenuButtonAction(platform::ui::Control& button);

    const std::vector<PopMenuEntry>& dataArray() const { return entries_; }
    std::optional<platform::ui::Color> titleColor;
    std::weak_ptr<PopMenuViewDelegate> delegate;
    std::shared_ptr<platform::ui::View> overlayView() const { return overlay_; }
    std::shared_ptr<platform::ui::ImageView> bar() const { return bar_; }
    // The button of an entry (tag 100 + index), wherever it lies.
    std::shared_ptr<platform::ui::Button> buttonAtIndex(long index) const;

private:
    void creatTopBgView();
    void fadeIn();
    void fadeOut();
    std::shared_ptr<platform::ui::Button> makeButton(long index, double y);
    double buttonX(long index, long count) const;

    std::vector<PopMenuEntry> entries_;
    std::shared_ptr<platform::ui::View> overlay_;
    std::shared_ptr<platform::ui::ImageView> bar_;
};

}  // namespace quv
