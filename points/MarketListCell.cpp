/*
 * Lays out one goods row with fixed frames and fills it again for each record it is given. The
 * constructor builds the views once; setModel then sets the texts and the picture and remembers
 * the exchange key of the goods. markUnknownExchange works with that remembered key, so it has to
 * follow setModel.
 */
#include "points/MarketListCell.h"

#include "helpers/BaseHelperTheme.h"
#include "helpers/UIImageViewCategory.h"
#include "helpers/UnknownOutcomeMark.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "points/CentModels.h"
#include "points/PointViews.h"
#include "session/UnknownOutcomes.h"

namespace quv {

namespace ui = platform::ui;
using ui::Color;
using ui::Font;
using ui::Rect;
using ui::View;

MarketListCell::MarketListCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)) {
    // The frames come from the screen's width, not the cell's, and are worked out only here, so
    // they do not follow a later change of width.
    const double w = ui::Screen::main().bounds.width();
    setBackgroundColor(Color::white());
    // The card starts 10 below the row's top, which leaves a white gap between rows. It is 100 -
    // 10 = 90 high, so the picture sits at (90 - 70) / 2 = 10.
    auto card = View::make<View>(Rect(0, 10, w, kRowHeight - 10));
    card->setBackgroundColor(Color::withRGB255(245, 244, 245));
    contentView()->addSubview(card);
    const double cardHeight = card->frame().height();
    imgGoods = View::make<ui::ImageView>(Rect(10, (cardHeight - 70) / 2, 70, 70));
    titleLb = View::make<ui::Label>(Rect(imgGoods->frame().maxX() + 10, 15, 100, 30));
    titleLb->setFont(Font::system(14));
    titleLb->setTextColor(Color::withWhite(0.2));
    titleLb->setNumberOfLines(1);
    contentLb = View::make<ui::Label>(Rect(titleLb->frame().x(), titleLb->frame().maxY(), 150, 50));
    contentLb->setFont(Font::system(12));
    contentLb->setTextColor(Color::withWhite(0.6));
    contentLb->setNumberOfLines(2);
    contentLb->setLineBreakMode(ui::LineBreakMode::TruncateTail);
    contentLb->setTextAlignment(ui::TextAlignment::Left);
    // Price and button are placed from the right edge: on a screen 320 wide the price starts at
    // 240 and the button at 245, with its top at 15 + 20 + 10 = 45.
    PointsLb = View::make<ui::Label>(Rect(w - 80, 15, 70, 20));
    PointsLb->setFont(Font::system(14));
    PointsLb->setTextColor(Color::withRGB255(255, 177, 19));
    exchangeBtn = View::make<ui::Button>(Rect(w - 75, PointsLb->frame().maxY() + 10, 61, 28));
    exchangeBtn->setBackgroundColor(Color::withRGB255(255, 177, 19));
    exchangeBtn->setTitle(kExchangeTitle);
    exchangeBtn->setTitleColor(Color::white());
    exchangeBtn->titleLabel()->setFont(Font::system(14));
    exchangeBtn->layer().setCornerRadius(5);
    for (const auto& child :
         std::initializer_list<std::shared_ptr<View>>{imgGoods, titleLb, contentLb, PointsLb, exchangeBtn}) {
        card->addSubview(child);
    }
}

void MarketListCell::setModel(const std::shared_ptr<TlItemModel>& goods) {
    if (!goods) return;
    // The key is assigned on every fill, so a reused row does not keep the exchange of the goods
    // it showed before.
    exchangeItem_ = goods->goodsId ? UnknownOutcomes::exchangeKey(*goods->goodsId) : std::string();
    titleLb->setText(goods->goodsTitle.value_or(""));
    contentLb->setText(goods->goodsBrief.value_or(""));
    // A price in points that is not known is not shown.
    const auto& score = goods->goodsScore;
    PointsLb->setAttributedText(unitTail(score ? std::to_string(*score) + "积分" : std::string(), Font::system(14),
                                         Font::system(13), Color::withRGB255(255, 177, 19)));
    // Set both ways, so a reused row whose last price was unknown shows its label again. The test
    // is for a missing price, not for a price of 0.
    PointsLb->setHidden(!score);
    if (goods->goodsImg) {
        UIImageViewCategory::setImageWithURLStr(imgGoods, goods->goodsImg);
    } else {
        // The placeholder also replaces the picture left from the row's earlier goods.
        imgGoods->setImage(BaseHelperTheme::imageFromBundle(std::string("Settings"), "commingSoon"));
    }
}

void MarketListCell::markUnknownExchange() {
    UnknownOutcomeMark::apply(*exchangeBtn, exchangeItem_);
}

}  // namespace quv
