/*
 * Runs the base layout first and only then sets the given frames, because the base pass places the
 * same two views and would undo them.
 */
#include "desk/wendaro/ToolIconCell.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace quv {

namespace {

bool toolFrameIsEmpty(const platform::ui::Rect& rect) {
    return rect.width() <= 0 || rect.height() <= 0;
}

}  // namespace

void ToolIconCell::layoutSubviews() {
    TableViewCell::layoutSubviews();
    if (!toolFrameIsEmpty(sysImgViewFrame)) imageView()->setFrame(sysImgViewFrame);
    if (!toolFrameIsEmpty(sysTextLabelFrame)) textLabel()->setFrame(sysTextLabelFrame);
}

}  // namespace quv
