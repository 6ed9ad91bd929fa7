/*
 * Builds one notification row in two stages: the constructor lays out the card for a content type,
 * and setNotifModel fills it each time the row is shown for a notification. The positions come
 * from the screen width and the row height at construction, and a fill changes only the title's
 * frame. As rows are reused, a fill has to write both outcomes of each choice, or the previous
 * notification's state would show through. The red dot and the cancel button's action are left to
 * the list that owns the row.
 */
#include "notifications/MsgNotifyListCell.h"

#include <cstdio>

#include "data/AttachmentModels.h"
#include "helpers/BaseHelperDates.h"
#include "helpers/BaseHelperText.h"
#include "helpers/BaseHelperTheme.h"
#include "helpers/UIImageViewCategory.h"
#include "notifications/NotificationModels.h"
#include "notifications/NotifyCopyLabel.h"
#include "notifications/NotifyLook.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

namespace quv {

using platform::ui::Color;
using platform::ui::Font;
using platform::ui::Label;
using platform::ui::Rect;
using platform::ui::View;

namespace {

constexpr double kRowTitleTop = 4;
constexpr double kRowTitleHeight = 30;
constexpr double kRowBar = 30;
const Color kRowGrey = Color::withWhite(0.6);

// The card keeps a 10 point margin on both sides: on a screen 320 wide it is 300 wide and starts
// at 10. The constructor and setNotifModel both use this width, so the title is measured against
// the same card.
double rowCardWidth() {
    return platform::ui::Screen::main().bounds.width() - 20;
}

}  // namespace

int64_t MsgNotifyListCell::modelContentType(const NotificationModel& model) {
    // Pictures are tested first, so a notification with both a picture and a clip gives 2 and
    // shows the picture.
    if (!model.images.empty()) return kWithPicture;
    if (!model.audios.empty()) return kWithVoice;
    return kTextOnly;
}

// The type becomes part of the identifier, as in "MsgNotifyListCell2", so the table keeps a
// separate pool for each layout and a text row is not handed out for a picture.
std::string MsgNotifyListCell::reuseIdentifierFor(int64_t contentType) {
    return std::string(kReuseIdentifier) + std::to_string(contentType);
}

std::string MsgNotifyListCell::statusTextFor(const NotificationModel& model) {
    // This test comes before the count, so the count of an ordinary notification is not looked at.
    // For the others, 0 gives the "all confirmed" text and 3 gives "3人未确认".
    if (model.important == 1) return "";
    if (model.notResponsed == 0) return kAllConfirmedText;
    char text[64];
    std::snprintf(text, sizeof text, kNotConfirmedFormat, static_cast<int>(model.notResponsed));
    return text;
}

MsgNotifyListCell::MsgNotifyListCell(platform::ui::TableViewCellStyle style, const std::string& reuseIdentifier,
                                     int64_t contentType)
    : TableViewCell(style, reuseIdentifier), contentType_(contentType) {
    setBackgroundColor(Color::clear());
    contentView()->setBackgroundColor(Color::clear());
    const double width = rowCardWidth();
    const double height = heightFor(contentType);
    // This is the same test as in heightFor, so a type outside the three constants also gets both
    // the taller row and the tile.
    const bool tile = contentType != kTextOnly;
    card_ = View::make<View>(Rect{10, 0, width, height});
    card_->setBackgroundColor(Color::white());
    card_->layer().setCornerRadius(4);
    card_->setClipsToBounds(true);
    contentView()->addSubview(card_);

    imageViewCategory = View::make<platform::ui::ImageView>(Rect{10, kRowTitleTop + 5, 20, 20});
    card_->addSubview(imageViewCategory);
    fromNameLabel = View::make<Label>(Rect{36, kRowTitleTop, width - 36 - 30, kRowTitleHeight});
    fromNameLabel->setFont(Font::boldSystem(15));
    card_->addSubview(fromNameLabel);
    if (NotifyReadLook::current().waitingDateOnTitle) {
        // The label ends at width - 30, where the full title also ends, so the two share one line
        // and setNotifModel shortens the title. When the look has no date there, the pointer stays
        // null and has to be tested before use.
        addDateLabel = View::make<Label>(Rect{width - 150, kRowTitleTop, 120, kRowTitleHeight});
        addDateLabel->setFont(Font::system(12));
        addDateLabel->setTextColor(kRowGrey);
        addDateLabel->setTextAlignment(platform::ui::TextAlignment::Right);
        addDateLabel->setHidden(true);
        card_->addSubview(addDateLabel);
    }
    // On a card 300 wide the text is 260 wide without a tile and 200 with one. The second ends at
    // 210, exactly where the tile begins.
    contentLabel =
        View::make<NotifyCopyLabel>(Rect{10, kRowTitleTop + kRowTitleHeight + 2, width - 40 - (tile ? 60.0 : 0.0), 22});
    contentLabel->setFont(Font::system(14));
    contentLabel->setTextColor(Color::withWhite(0.33));
    contentLabel->setNumberOfLines(1);
    card_->addSubview(contentLabel);
    if (tile) {
        imgView = View::make<platform::ui::ImageView>(Rect{width - 30 - 60, kRowTitleTop + kRowTitleHeight, 60, 56});
        imgView->setContentMode(platform::ui::ContentMode::ScaleAspectFill);
        imgView->setClipsToBounds(true);
        card_->addSubview(imgView);
    }
    // Centred in the space above the bottom bar, not in the whole card: for a height of 100 the
    // top is 70 / 2 - 6 = 29.
    auto arrow = View::make<platform::ui::ImageView>(Rect{width - 18, (height - kRowBar) / 2 - 6, 8, 12});
    arrow->setImage(BaseHelperTheme::themeImageWithImageName("arrow_right"));
    card_->addSubview(arrow);
    auto line = View::make<View>(Rect{0, height - kRowBar - 1, width, 0.5});
    line->setBackgroundColor(Color::withWhite(0.9));
    card_->addSubview(line);
    dateLabel = View::make<Label>(Rect{10, height - kRowBar, width / 2 - 10, kRowBar});
    dateLabel->setFont(Font::system(12));
    dateLabel->setTextColor(kRowGrey);
    card_->addSubview(dateLabel);
    // This label and the cancel button below lie over each other at the right end of the bar. A
    // fill shows the label for kind 1 only and the button for kind 2 only, so they don't appear
    // together.
    not_ReplyLabel = View::make<Label>(Rect{width / 2, height - kRowBar, width / 2 - 10, kRowBar});
    not_ReplyLabel->setFont(Font::system(12));
    not_ReplyLabel->setTextAlignment(platform::ui::TextAlignment::Right);
    card_->addSubview(not_ReplyLabel);
    cancelSendBtn = View::make<platform::ui::Button>(Rect{width - 80, height - kRowBar + 2, 70, 26});
    cancelSendBtn->setTitle(std::string(kCancelTitle));
    cancelSendBtn->setTitleColor(BaseHelperTheme::currentThemeColor());
    cancelSendBtn->titleLabel()->setFont(Font::system(13));
    cancelSendBtn->layer().setBorderWidth(1);
    cancelSendBtn->layer().setBorderColor(BaseHelperTheme::currentThemeColor());
    cancelSendBtn->layer().setCornerRadius(4);
    card_->addSubview(cancelSendBtn);
    // Half of the 8 point side as corner radius makes the square a round dot. setNotifModel does
    // not touch it, so the list must set its visibility after each fill.
    flagView = View::make<View>(Rect{2, 2, 8, 8});
    flagView->setBackgroundColor(Color::red());
    flagView->layer().setCornerRadius(4);
    flagView->setHidden(true);
    card_->addSubview(flagView);
}

void MsgNotifyListCell::setNotifModel(const std::shared_ptr<NotificationModel>& model, int64_t notifyType) {
    model_ = model;
    // A row from the two-argument constructor has no card and all its view pointers are null, so
    // nothing below may run for it.
    if (!model || !card_) return;
    // The value 1 marks an ordinary notification and every other value an important one. Kind 3
    // shows the common icon in either case.
    const bool important = model->important != 1;
    const char* icon = important && notifyType != 3 ? "notice_importance01" : "notice_common01";
    imageViewCategory->setImage(BaseHelperTheme::themeImageWithImageName(icon));
    fromNameLabel->setText(model->title.value_or(""));
    contentLabel->setText(model->content.value_or(""));
    // From here the defaults are restored before the kinds that differ change them, since the
    // reused row may last have shown another state.
    not_ReplyLabel->setHidden(true);
    cancelSendBtn->setHidden(notifyType != 2);
    dateLabel->setAdjustsFontSizeToFitWidth(false);
    dateLabel->setTextColor(kRowGrey);
    dateLabel->setText(BaseHelperDates::pastDateFormat(model->dt));
    if (notifyType == 1 && important) {
        not_ReplyLabel->setHidden(false);
        not_ReplyLabel->setText(statusTextFor(*model));
        not_ReplyLabel->setTextColor(model->notResponsed == 0 ? Color::withWhite(0.7) : Color::red());
    }
    const double width = rowCardWidth();
    Rect title = fromNameLabel->frame();
    // Starts again from the full width instead of the present frame, or a reused row would lose
    // more of its title at each fill. On a 300 point card that is 234, and 174 once a date 60 wide
    // is taken off.
    title.size.width = width - 36 - 30;
    if (notifyType == 2) {
        dateLabel->setText("通知时间：" + BaseHelperDates::pastDateFormat(model->notifyTimeSpan));
        dateLabel->setTextColor(BaseHelperTheme::currentThemeColor());
        dateLabel->setAdjustsFontSizeToFitWidth(true);
        // The title leaves room for the time of the waiting notification.
        const std::string added = BaseHelperDates::pastDateFormat(model->dt);
        title.size.width -= BaseHelperText::sizeOfString(added, Font::system(12)).width;
        if (addDateLabel) {
            addDateLabel->setHidden(false);
            addDateLabel->setText(added);
        }
    } else if (addDateLabel) {
        addDateLabel->setHidden(true);
    }
    fromNameLabel->setFrame(title);
    if (imgView) {
        // Voice rows, and picture rows whose first entry is null, fall through to the horn tile.
        if (contentType_ == kWithPicture && !model->images.empty() && model->images.front()) {
            // Takes away the grey that the horn tile sets in the other branch, and the content
            // mode is put back for the same reason.
            imgView->setBackgroundColor(std::nullopt);
            imgView->setContentMode(platform::ui::ContentMode::ScaleAspectFill);
            UIImageViewCategory::setImageWithURLStr(imgView, model->images.front()->original);
        } else {
            imgView->setBackgroundColor(Color::withWhite(0.93));
            imgView->setContentMode(platform::ui::ContentMode::Center);
            imgView->setImage(BaseHelperTheme::themeImageWithImageName("big_horm_icon"));
        }
    }
}

}  // namespace quv
