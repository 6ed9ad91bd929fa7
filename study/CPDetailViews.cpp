/*
 * Lays out the header and the text rows of the detail page with frames computed from the screen's
 * width and from each other. Each view builds its subviews once, in its constructor through
 * setup(), where later frames depend on earlier ones. After that a row changes its size through
 * sizeToFitDetail(), and the header shows or hides its tag through setPriceTag().
 */
#include "study/CPDetailViews.h"

#include "helpers/BaseHelperTheme.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

using platform::ui::Color;
using platform::ui::Font;
using platform::ui::Rect;
using platform::ui::View;

namespace quv {

namespace {

double detailScreenWidth() {
    return platform::ui::Screen::main().bounds.width();
}

}  // namespace

CPInfoItemView::CPInfoItemView(const Rect& frame) : View(frame) {
    setup();
}

void CPInfoItemView::setup() {
    const double width = detailScreenWidth();
    iconImageView_ = View::make<platform::ui::ImageView>(Rect{10, 10, 60, 60});
    iconImageView_->setImage(BaseHelperTheme::themeImageWithImageName(kPlaceholderName));
    addSubview(iconImageView_);
    // The icon ends at 70, so the three labels start at 80 and stack from 10 to 70, level with it.
    const double x = iconImageView_->frame().maxX() + 10;
    name_ = View::make<platform::ui::Label>(Rect{x, 10, 120, 20});
    name_->setTextColor(BaseHelperTheme::currentThemeColor());
    addSubview(name_);
    agesLabel_ = View::make<platform::ui::Label>(
        Rect{x, name_->frame().maxY(), width - (iconImageView_->frame().maxX() + 20), 20});
    agesLabel_->setFont(Font::system(13));
    addSubview(agesLabel_);
    openLabel_ = View::make<platform::ui::Label>(Rect{x, agesLabel_->frame().maxY(), 120, 20});
    openLabel_->setFont(Font::system(13));
    addSubview(openLabel_);
    // The tag hangs on the right edge of the frame passed in, while the ages label is cut to the
    // screen's width, so the two agree when the header spans the screen.
    freeImageView_ = View::make<platform::ui::ImageView>(Rect{frame().maxX() - 75, 10, 75, 20});
    freeImageView_->setImage(BaseHelperTheme::themeImageWithImageName(kPriceTagName));
    addSubview(freeImageView_);
    freeLabel_ = View::make<platform::ui::Label>(Rect{0, 0, 75, 20});
    freeLabel_->setTextColor(Color::white());
    freeLabel_->setTextAlignment(platform::ui::TextAlignment::Center);
    freeLabel_->setFont(Font::system(13));
    freeImageView_->addSubview(freeLabel_);
}

void CPInfoItemView::setPriceTag(const std::string& text) {
    freeLabel_->setText(text);
    // The label is a subview of the tag's picture, so hiding the picture hides both.
    freeImageView_->setHidden(text.empty());
}

CPInfoTableViewCell::CPInfoTableViewCell(platform::ui::TableViewCellStyle style, std::string reuseIdentifier)
    : BaseTableViewCell(style, std::move(reuseIdentifier)) {
    setup();
}

void CPInfoTableViewCell::setup() {
    const double width = detailScreenWidth();
    backView_ = View::make<View>(Rect{0, 10, width, 100});
    backView_->setBackgroundColor(Color::white());
    contentView()->addSubview(backView_);
    infoTitlelbl_ = View::make<platform::ui::Label>(Rect{20, 10, width - 40, 20});
    infoTitlelbl_->setTextColor(Color::lightGray());
    backView_->addSubview(infoTitlelbl_);
    infoDetaillbl_ = View::make<platform::ui::Label>(Rect{20, infoTitlelbl_->frame().maxY() + 5, width - 40, 60});
    infoDetaillbl_->setFont(Font::system(13));
    infoDetaillbl_->setNumberOfLines(0);
    infoDetaillbl_->setLineBreakMode(platform::ui::LineBreakMode::CharWrap);
    backView_->addSubview(infoDetaillbl_);
}

// The text must be set before the label is measured. With a text 80 high the label runs from 35 to
// 115 and the card becomes 120 high; the card starts at 10, so it ends at 130 in the cell. The
// row's own height is not changed here.
void CPInfoTableViewCell::sizeToFitDetail(const std::string& detail) {
    const double width = detailScreenWidth() - 40;
    infoDetaillbl_->setText(detail);
    Rect frame = infoDetaillbl_->frame();
    frame.size.width = width;
    frame.size.height = infoDetaillbl_->sizeThatFits({width, 0}).height;
    infoDetaillbl_->setFrame(frame);
    Rect card = backView_->frame();
    card.size.height = frame.maxY() + 5;
    backView_->setFrame(card);
}

}  // namespace quv
