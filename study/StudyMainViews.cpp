/*
 * Both constructors place their subviews once with fixed frames, and nothing here lays them out
 * again when the view is resized. Texts, picture and bar colour start unset; they are filled in
 * later through the accessors and setIndicatorColor.
 */
#include "study/StudyMainViews.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"

namespace quv {

namespace ui = platform::ui;
using ui::Color;
using ui::Font;
using ui::Rect;

StudySectionView::StudySectionView(const Rect& frame) : ui::View(frame) {
    const double height = frame.height();
    // A height of 35 gives a bar from y 10 to 30, and the title starts at x 23. The height must
    // exceed 15 for the bar to show.
    indicator_ = View::make<View>(Rect{10, (height - 15) / 2, 3, height - 15});
    titleLabel_ = View::make<ui::Label>(Rect{indicator_->frame().maxX() + 10, 0, 200, height});
    titleLabel_->setTextColor(Color::gray());
    titleLabel_->setFont(Font::system(15));
    addSubview(indicator_);
    addSubview(titleLabel_);
}

void StudySectionView::setIndicatorColor(const Color& color) {
    indicatorColor_ = color;
    indicator_->setBackgroundColor(color);
}

StudyLineMainTableViewCell::StudyLineMainTableViewCell()
    : BaseTableViewCell(ui::TableViewCellStyle::Default, kReuseIdentifier) {
    // On a screen 320 wide the card is 300: the title ends at x 245 and the picture spans 250 to
    // 290.
    const double width = ui::Screen::main().bounds.width() - 20;
    backView_ = View::make<View>(Rect{10, 0, width, 60});
    backView_->setBackgroundColor(Color::white());
    contentView()->addSubview(backView_);
    redView_ = View::make<View>(Rect{5, 17.5, 5, 5});
    redView_->setBackgroundColor(Color::red());
    redView_->layer().setCornerRadius(2);
    backView_->addSubview(redView_);
    studyTitle_ = View::make<ui::Label>(Rect{15, 10, width - 70, 20});
    studyTitle_->setFont(Font::system(13));
    backView_->addSubview(studyTitle_);
    rightImageView_ = View::make<ui::ImageView>(Rect{width - 50, 5, 40, 40});
    backView_->addSubview(rightImageView_);
    time_ = View::make<ui::Label>(Rect{10, studyTitle_->frame().maxY(), width - 70, 20});
    time_->setTextColor(Color::lightGray());
    time_->setFont(Font::system(11));
    backView_->addSubview(time_);
}

}  // namespace quv
