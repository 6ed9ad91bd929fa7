/*
 * Lays out one news card at fixed positions and fills it from an item. The constructor builds the
 * views, create() connects the buttons, and setNewsModel puts in the texts and can run many times
 * as the table reuses the cell. A tap goes to newsDelegate together with the item the card holds
 * at that moment.
 */
#include "public-accounts/NewsTableViewCell.h"

#include "desk/DeskItemModels.h"
#include "helpers/BaseHelperShortTexts.h"
#include "helpers/BaseHelperTheme.h"
#include "helpers/UIImageViewCategory.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "public-accounts/NewsTableViewCellDelegate.h"
#include "utilities/NSDateCategory.h"

namespace quv {

namespace ui = platform::ui;

// The constructor does not connect the buttons, so a cell made any other way shows a card whose
// buttons do nothing.
std::shared_ptr<NewsTableViewCell> NewsTableViewCell::create() {
    auto cell = ui::View::make<NewsTableViewCell>();
    cell->chackBtn->addAction(ui::TouchUpInside, cell->weakly(&NewsTableViewCell::checkBtnAction));
    cell->btnComment->addAction(ui::TouchUpInside, cell->weakly(&NewsTableViewCell::onBtnComment));
    return cell;
}

NewsTableViewCell::NewsTableViewCell() : ui::TableViewCell(ui::TableViewCellStyle::Default, kReuseIdentifier) {
    setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    const ui::Color grey = ui::Color::withWhite(244 / 255.0);
    setBackgroundColor(grey);
    contentView()->setBackgroundColor(grey);
    const double width = ui::Screen::main().bounds.width();
    // The card starts at 328 high and setNewsModel brings it to 298. It begins 10 points below the
    // top of the row, so it then ends at 308, the row's height, and the gap between cards comes
    // from the top of each row.
    backView = ui::View::make<ui::View>(ui::Rect{10, 10, width - 20, kCreatedBackHeight});
    backView->setBackgroundColor(ui::Color::white());
    backView->layer().setCornerRadius(4);
    titleLabel = ui::View::make<ui::Label>(ui::Rect{10, 0, width - 40, 40});
    titleLabel->setFont(ui::Font::system(15));
    titleLabel->setNumberOfLines(2);
    contentImageView = ui::View::make<ui::ImageView>(ui::Rect{20, 50, width - 60, 150});
    contentImageView->setUserInteractionEnabled(true);
    contentImageView->setContentMode(ui::ContentMode::ScaleToFill);
    contentLabel = ui::View::make<ui::Label>(ui::Rect{10, 210, width - 40, 48});
    contentLabel->setFont(ui::Font::system(13));
    contentLabel->setNumberOfLines(5);
    contentLabel->setLineBreakMode(ui::LineBreakMode::WordWrap);
    // The bottom row hangs from the end of the summary: 210 + 48 gives 258, so the time spans 268
    // to 288, which leaves 10 points of a card 298 high.
    const double summaryBottom = contentLabel->frame().maxY();
    timeLabel = ui::View::make<ui::Label>(ui::Rect{10, summaryBottom + 10, 150, 20});
    timeLabel->setFont(ui::Font::system(11));
    timeLabel->setTextColor(ui::Color::lightGray());
    timeLabel->setTextAlignment(ui::TextAlignment::Left);
    chackBtn = ui::View::make<ui::Button>(ui::Rect{backView->frame().width() - 65, summaryBottom + 5, 60, 30});
    chackBtn->setTitle(std::string(kCheckTitle));
    chackBtn->titleLabel()->setFont(ui::Font::system(13));
    // 15 above against 10 below moves the title 2.5 points under the button's middle, to 263 +
    // 17.5 = 280.5, about level with the comment count at 269 + 11 = 280.
    chackBtn->setTitleEdgeInsets({15, 0, 10, 0});
    for (unsigned state : {ui::StateNormal, ui::StateHighlighted, ui::StateSelected})
        chackBtn->setTitleColor(BaseHelperTheme::currentThemeColor(), state);
    btnComment =
        ui::View::make<ui::Button>(ui::Rect{chackBtn->frame().minX() - 60, chackBtn->frame().maxY() - 24, 50, 20});
    btnComment->setImage(BaseHelperTheme::imageFromBundle(std::string("Circles"), "comment_image"));
    btnComment->setImageEdgeInsets({0, -2, 0, 30});
    btnComment->setTitleEdgeInsets({2, -5, 0, 0});
    btnComment->titleLabel()->setFont(ui::Font::system(11));
    btnComment->setTitleColor(ui::Color::withWhite(0.4));
    for (const auto& part : std::vector<std::shared_ptr<ui::View>>{titleLabel, contentImageView, contentLabel,
                                                                   timeLabel, chackBtn, btnComment})
        backView->addSubview(part);
    contentView()->addSubview(backView);
}

void NewsTableViewCell::setNewsModel(std::shared_ptr<CampusNewsModel> news) {
    newsModel = std::move(news);
    // With no item the earlier texts stay on the card, but the buttons stop reporting because both
    // handlers need newsModel.
    if (!newsModel) return;
    titleLabel->setText(newsModel->title);
    UIImageViewCategory::setImageWithURLStr(contentImageView, newsModel->image);
    contentLabel->setText(newsModel->summary);
    timeLabel->setText(NSDateCategory::formatDate(newsModel->dt, 1));
    btnComment->setTitle(BaseHelperShortTexts::numberString(newsModel->comments));
    ui::Rect card = backView->frame();
    card.size.height = heightForBackView();
    backView->setFrame(card);
}

void NewsTableViewCell::checkBtnAction() {
    // newsDelegate is weak, so a list that is already gone is skipped.
    if (auto listener = newsDelegate.lock(); listener && newsModel) listener->checkDetailWith(newsModel);
}

void NewsTableViewCell::onBtnComment() {
    if (auto listener = newsDelegate.lock(); listener && newsModel) listener->commentBtnWith(newsModel);
}

}  // namespace quv
