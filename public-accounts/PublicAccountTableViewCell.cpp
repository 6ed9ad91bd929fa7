/*
 * Lays out a card of fixed size once and refills it for whichever message it is given. The
 * constructor places the views, create() adds the touch handling, and the two setters keep their
 * message and pass its fields to one filling helper. The kept message is what the button later
 * hands to the delegate, so a setter decides both what is shown and what is opened.
 */
#include "public-accounts/PublicAccountTableViewCell.h"

#include "data/AttachmentModels.h"
#include "helpers/BaseHelperTheme.h"
#include "helpers/UIImageViewCategory.h"
#include "images/BaseImageViewer.h"
#include "messages/MessageModels.h"
#include "messages/MessageRequestModels.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "public-accounts/PublicAccountCheckDelegate.h"
#include "public-accounts/PublicAccountLook.h"
#include "utilities/NSDateCategory.h"

namespace quv {

namespace ui = platform::ui;

namespace {

const ui::Color kCardGrey = ui::Color::withWhite(223 / 255.0);

// A missing title or excerpt is written as an empty text, so a reused cell does not keep that of
// its previous message.
void fillCard(PublicAccountTableViewCell& cell, const std::optional<std::string>& title,
              const std::optional<std::string>& picture, const std::optional<std::string>& excerpt,
              const std::optional<platform::Date>& dt) {
    cell.titleLabel->setText(title.value_or(""));
    UIImageViewCategory::setImageWithURLStr(cell.contentImageView, picture);
    cell.contentLabel->setText(excerpt.value_or(""));
    cell.timeLabel->setText(NSDateCategory::formatDate(dt, 1));
}

}  // namespace

// On a screen 568 high the picture is 177.5, the white card 355.5 and the whole cell 365.5.
double PublicAccountTableViewCell::pictureHeight() {
    return ui::Screen::main().bounds.height() * 150 / 480;
}

// The handlers are bound to the shared cell, which no shared_ptr owns yet while the constructor
// runs; a cell made without create() has no touch handling.
std::shared_ptr<PublicAccountTableViewCell> PublicAccountTableViewCell::create() {
    auto cell = ui::View::make<PublicAccountTableViewCell>();
    cell->chackBtn->addAction(ui::TouchUpInside, cell->weakly(&PublicAccountTableViewCell::checkBtnAction));
    auto tap = std::make_shared<ui::TapGestureRecognizer>();
    tap->addTarget(cell, &PublicAccountTableViewCell::imageViewTap);
    // Where the look has the picture take no tap, the recogniser is made but not attached.
    if (PublicAccountLook::current().pictureOpensViewer) cell->contentImageView->addGestureRecognizer(tap);
    return cell;
}

PublicAccountTableViewCell::PublicAccountTableViewCell()
    : ui::TableViewCell(ui::TableViewCellStyle::Default, kReuseIdentifier) {
    setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    setBackgroundColor(kCardGrey);
    contentView()->setBackgroundColor(kCardGrey);
    const double width = ui::Screen::main().bounds.width();
    // The card starts 10 below the cell's top and the cell is 10 higher than the card, so the gap
    // between two cards lies above the lower one.
    backView = ui::View::make<ui::View>(ui::Rect{10, 10, width - 20, heightForBackView()});
    backView->setBackgroundColor(ui::Color::white());
    backView->layer().setCornerRadius(4);
    titleLabel = ui::View::make<ui::Label>(ui::Rect{10, 0, width - 40, 40});
    titleLabel->setNumberOfLines(2);
    titleLabel->setFont(ui::Font::system(15));
    contentImageView = ui::View::make<ui::ImageView>(ui::Rect{20, 50, width - 60, pictureHeight()});
    contentImageView->setUserInteractionEnabled(true);
    // Positions are relative to the card. A picture 150 high ends at 200, the excerpt runs from
    // 210 to 288, the time from 298 to 318 and the button from 293 to 323, inside a card of 328. A
    // change to one of these heights must also go into the 178 of heightForBackView().
    const double excerptTop = contentImageView->frame().maxY() + 10;
    contentLabel = ui::View::make<ui::Label>(ui::Rect{10, excerptTop, width - 40, 78});
    contentLabel->setNumberOfLines(5);
    contentLabel->setLineBreakMode(ui::LineBreakMode::TruncateTail);
    contentLabel->setFont(ui::Font::system(13));
    const double excerptBottom = contentLabel->frame().maxY();
    timeLabel = ui::View::make<ui::Label>(ui::Rect{10, excerptBottom + 10, 150, 20});
    timeLabel->setTextAlignment(ui::TextAlignment::Left);
    timeLabel->setTextColor(ui::Color::lightGray());
    timeLabel->setFont(ui::Font::system(11));
    chackBtn = ui::View::make<ui::Button>(ui::Rect{backView->frame().width() - 65, excerptBottom + 5, 60, 30});
    chackBtn->setTitle(std::string(kCheckTitle));
    chackBtn->setTitleEdgeInsets({15, 0, 10, 0});
    chackBtn->titleLabel()->setFont(ui::Font::system(13));
    chackBtn->setTitleColor(BaseHelperTheme::currentThemeColor(), ui::StateNormal);
    chackBtn->setTitleColor(BaseHelperTheme::currentThemeColor(), ui::StateSelected);
    chackBtn->setTitleColor(ui::Color::blue(), ui::StateHighlighted);
    for (const auto& part :
         std::vector<std::shared_ptr<ui::View>>{titleLabel, contentImageView, contentLabel, timeLabel, chackBtn})
        backView->addSubview(part);
    contentView()->addSubview(backView);
}

// A null message is kept, but the card's texts and picture stay as they were. Neither setter
// clears the other's message, so a cell should serve one kind for its whole life.
void PublicAccountTableViewCell::setMessageInfo(std::shared_ptr<MessageInfo> message) {
    messageInfo = std::move(message);
    if (!messageInfo) return;
    fillCard(*this, messageInfo->title, messageInfo->groupThumb, messageInfo->content, messageInfo->dt);
}

// The picture is the image's thumbnail; a message without an image passes an empty optional on.
void PublicAccountTableViewCell::setMsgModel(std::shared_ptr<PublicMsgModel> message) {
    msgModel = std::move(message);
    if (!msgModel) return;
    std::optional<std::string> picture;
    if (msgModel->image) picture = msgModel->image->thumb;
    fillCard(*this, msgModel->title, picture, msgModel->content, msgModel->dt);
}

// The delegate is held weakly, so a touch after its owner has gone does nothing. Each kind of
// message that is set is reported through its own delegate method.
void PublicAccountTableViewCell::checkBtnAction() {
    auto listener = delegate.lock();
    if (!listener) return;
    if (messageInfo) listener->checkMoreDetailWith(messageInfo);
    if (msgModel) listener->checkMoreDetailWithPublicMsg(msgModel);
}

void PublicAccountTableViewCell::imageViewTap(ui::GestureRecognizer&) {
    auto viewer = ui::View::make<BaseImageViewer>();
    viewer->showWithImageViews({contentImageView}, contentImageView);
}

}  // namespace quv
