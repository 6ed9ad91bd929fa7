/*
 * Places three labels at fixed spots in the constructor and corrects only the count later, when
 * the row's real content width is known. The constructor has just the screen's width to go by,
 * which takes no account of the arrow; layoutSubviews compares against the content view instead.
 */
#include "notifications/NotifyCell.h"

#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

namespace quv {

using platform::ui::Color;
using platform::ui::Font;
using platform::ui::Label;
using platform::ui::Rect;
using platform::ui::View;

namespace {
const Color kNotifyCellGrey = Color::withWhite(0.6);
}

NotifyCell::NotifyCell(platform::ui::TableViewCellStyle style, const std::string& reuseIdentifier)
    : TableViewCell(style, reuseIdentifier) {
    const double width = platform::ui::Screen::main().bounds.width();
    leftLbl = View::make<Label>(Rect{10, 6, 60, 30});
    leftLbl->setFont(Font::system(13));
    leftLbl->setTextColor(Color::black());
    leftLbl->setText(kInitialText);
    contentView()->addSubview(leftLbl);

    centerLbl = View::make<Label>(Rect{leftLbl->frame().maxX() + 20, 6, 140, 30});
    centerLbl->setFont(Font::system(13));
    centerLbl->setTextColor(kNotifyCellGrey);
    centerLbl->setText(kInitialText);
    contentView()->addSubview(centerLbl);

    rightLbl = View::make<Label>(Rect{width - 25 - 60, 6, 60, 30});
    rightLbl->setFont(Font::system(12));
    rightLbl->setTextColor(kNotifyCellGrey);
    rightLbl->setTextAlignment(platform::ui::TextAlignment::Right);
    rightLbl->setAdjustsFontSizeToFitWidth(true);
    contentView()->addSubview(rightLbl);
}

void NotifyCell::layoutSubviews() {
    TableViewCell::layoutSubviews();
    // The content ends where the arrow's space begins: the count keeps clear of the arrow.
    const double limit = contentView()->bounds().width() - kCountGap;
    // On a 375-point screen the count starts at 290 and ends at 350. With a content view 340 wide
    // the limit is 334, so it moves to 274; its width stays 60, and a count that already fits is
    // left alone.
    Rect count = rightLbl->frame();
    if (count.maxX() > limit) {
        count.origin.x = limit - count.width();
        rightLbl->setFrame(count);
    }
}

}  // namespace quv
