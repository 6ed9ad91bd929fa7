#pragma once
// A small modal box over a dimmed screen that lists short texts (the classes
// a school notice went to) as framed labels, three to a row, scrolling when
// they do not fit, with a close button in its top-right corner. It only
// shows: nothing in it can be chosen. The close button and a tap on the
// dimmed area close it; a tap inside the box does not. Once closed nothing
// holds it. Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/View.h"

namespace platform::ui {
class Button;
class Control;
class ScrollView;
}  // namespace platform::ui

namespace quv {

class ToolTipToxView : public platform::ui::View {
public:
    static constexpr const char* kCloseImageName = "close_tips_view";
    static constexpr double kRowHeight = 40;

    // The frame's size is the box's; its position is replaced when shown.
    ToolTipToxView(const platform::ui::Rect& frame, std::vector<std::string> toolTipToxInfoArray);

    // The height of a box of that many texts: 40 points a row of three and
    // 50 more, but no more than half the screen's height.
    static double heightForCount(size_t count, double screenHeight);

    // Adds the dimming and then the box to the key window, centres the box
    // there and fades it in.
    void show();
    // Fades it out; then the dimming and the box leave the window.
    void dismiss();

    const std::vector<std::string>& infoArray() const { return infoArray_; }
    std::shared_ptr<platform::ui::Control> overlayView() const { return overlayView_; }
    std::shared_ptr<platform::ui::ScrollView> selectScrollView() const { return selectScrollView_; }
    std::shared_ptr<platform::ui::Button> closeButton() const { return closeButton_; }

private:
    void initUI();
    std::shared_ptr<platform::ui::View> insertSelectButtonByArray();
    void fadeIn();
    void fadeOut();

    std::vector<std::string> infoArray_;
    std::shared_ptr<platform::ui::Control> overlayView_;
    std::shared_ptr<platform::ui::ScrollView> selectScrollView_;
    std::shared_ptr<platform::ui::Button> closeButton_;
};

}  // namespace quv
