/*
 * Lays out a goods cell once in the constructor and refills it from each record given to setModel.
 * Every position derives from the main screen's bounds at construction, so a later change of width
 * moves nothing. Each non-null record sets the title, both prices and their hidden flags again, so
 * a reused cell keeps none of the earlier texts.
 */
#include "points/PointsDetailViewCell.h"

#include "helpers/BaseHelperTheme.h"
#include "helpers/UIImageViewCategory.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "points/CentModels.h"
#include "points/PointViews.h"
#include "utilities/MoneyText.h"

namespace quv {

namespace ui = platform::ui;
using ui::Color;
using ui::Font;
using ui::Rect;
using ui::View;

namespace {
const Color kPriceOrange = Color::withRGB255(255, 177, 19);
}  // namespace

PointsDetailViewCell::PointsDetailViewCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)) {
    const Rect screen = ui::Screen::main().bounds;
    const double w = screen.width();
    setBackgroundColor(Color::white());
    // The picture takes half the screen height less 100: a screen 667 high gives 233.5, the line
    // ends at 234.5 and the texts start at 244.5.
    detailView = View::make<ui::ImageView>(Rect(0, 0, w, screen.height() / 2 - 100));
    detailView->setContentMode(ui::ContentMode::ScaleAspectFit);
    auto line = View::make<View>(Rect(0, detailView->frame().maxY(), w, 1));
    line->setBackgroundColor(Color::withWhite(0.6));
    const double top = line->frame().maxY() + 10;
    brieflyLb = View::make<ui::Label>(Rect(10, top, 200, 60));
    brieflyLb->setFont(Font::system(17));
    brieflyLb->setBackgroundColor(Color::white());
    brieflyLb->setNumberOfLines(2);
    brieflyLb->setLineBreakMode(ui::LineBreakMode::TruncateTail);
    pointsLb = View::make<ui::Label>(Rect(w - 80, top, 80, 20));
    pointsLb->setFont(Font::system(14));
    pointsLb->setTextColor(kPriceOrange);
    priceLb = View::make<ui::Label>(Rect(w - 80, pointsLb->frame().maxY() + 10, 80, 20));
    priceLb->setFont(Font::system(12));
    priceLb->setTextColor(Color::withWhite(0.6));
    strikeLine = View::make<View>(Rect(priceLb->frame().x(), priceLb->frame().y() + 10, 60, 1));
    strikeLine->setBackgroundColor(kPriceOrange);
    // The stroke comes last because later subviews draw on top; placed before priceLb it would lie
    // under the label.
    for (const auto& child :
         std::initializer_list<std::shared_ptr<View>>{detailView, line, brieflyLb, pointsLb, priceLb, strikeLine}) {
        contentView()->addSubview(child);
    }
}

void PointsDetailViewCell::setModel(const std::shared_ptr<TlItemModel>& goods) {
    if (!goods) return;
    brieflyLb->setText(goods->goodsTitle.value_or(""));
    // A price in points or a cash price that is not known is not shown.
    const auto& score = goods->goodsScore;
    // The test is for presence, not value: a score of 0 is a known price and shows "0 积分".
    pointsLb->setAttributedText(unitTail(score ? std::to_string(*score) + " 积分" : std::string(), Font::system(14),
                                         Font::system(10), kPriceOrange));
    pointsLb->setHidden(!score);
    const auto cash = MoneyText::yuan(goods->goodsprice);
    priceLb->setAttributedText(
        unitTail(cash ? "￥ " + *cash : std::string(), Font::system(12), Font::system(13), Color::withWhite(0.6)));
    priceLb->setHidden(!cash);
    // The stroke is a view of its own, so it has to be hidden along with the price or a bare line
    // would remain.
    strikeLine->setHidden(!cash);
    if (goods->goodsImg) {
        UIImageViewCategory::setImageWithURLStr(detailView, goods->goodsImg);
    } else {
        detailView->setImage(BaseHelperTheme::themeImageWithImageName("commingSoon"));
    }
}

}  // namespace quv
