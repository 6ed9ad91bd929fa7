/*
 * Lays out table rows of icon, title, subtitle and time with frames worked out from the row height
 * and the screen width. Each frame is derived from those placed before it, so the order of
 * construction matters. The basic row copies a model into its views, and its extended form adds a
 * label after the title and then shares out the width again. The right button and the separators
 * are built when first asked for. The last two rows only build their views here and leave the
 * contents to their users.
 */
#include "views/rows/TzIconTextCell.h"

#include <algorithm>

#include "core-session/QuvGlobal.h"
#include "helpers/BaseHelperImages.h"
#include "helpers/BaseHelperText.h"
#include "helpers/BaseHelperTheme.h"
#include "helpers/UIImageCategory.h"
#include "helpers/UIImageViewCategory.h"
#include "input/QuvMLEmojiLabel.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "views/badges/NumberCircle.h"
#include "views/rows/IconTextCellLook.h"

using platform::ui::Color;
using platform::ui::Font;
using platform::ui::ImageView;
using platform::ui::Label;
using platform::ui::Rect;
using platform::ui::View;

namespace quv {
namespace {

const Color kRowGrey = Color::withRGBA(0.6, 0.6, 0.6);

double rowScreenWidth() {
    return platform::ui::Screen::main().bounds.width();
}

std::shared_ptr<Label> rowLabel(const Rect& frame, const Font& font) {
    auto made = View::make<Label>(frame);
    made->setFont(font);
    return made;
}

std::shared_ptr<QuvMLEmojiLabel> rowSubtitleLabel(const Rect& frame) {
    auto made = View::make<QuvMLEmojiLabel>(frame);
    made->setFont(Font::system(14));
    made->setTextColor(kRowGrey);
    made->setLineSpacing(0);
    // With touches off, a tap on the text counts as a tap on the row.
    made->setUserInteractionEnabled(false);
    made->setDisableThreeCommon(true);
    return made;
}

}  // namespace

// ---- TzIconTextCell ----

TzIconTextCell::TzIconTextCell(platform::ui::TableViewCellStyle style, const std::string& reuseIdentifier,
                               double cellHeight, bool haveLine)
    : TableViewCell(style, reuseIdentifier), height_(cellHeight), width_(rowScreenWidth()) {
    // The width is the screen's at construction; the frames below are not worked out again when it
    // changes.
    setFrame({0, 0, width_, height_});
    auto content = contentView();
    const double h = height_, w = width_;
    icon_ = View::make<ImageView>(Rect{10, (h - 40) / 2, 40, 40});
    UIImageViewCategory::setCornerImageWithURLStr(icon_, std::nullopt,
                                                  BaseHelperTheme::themeImageWithImageName("person_chat"));
    content->addSubview(icon_);
    const Rect icon = icon_->frame();
    // Overlaps the icon's top right corner: in a row 60 high the icon ends at x 50 and starts at y
    // 10, so the badge starts at (35, 2).
    number_ = View::make<NumberCircle>(Rect{icon.maxX() - 15, icon.minY() - 8, 24, 24});
    content->addSubview(number_);
    flag_ = View::make<ImageView>(Rect{icon.maxX() - 8, icon.minY() + 2, 8, 8});
    flag_->setImage(BaseHelperImages::getRoundRedColorImg());
    content->addSubview(flag_);
    arrow_ = View::make<ImageView>(Rect{w - 25, (h - 15) / 2, 15, 15});
    arrow_->setImage(BaseHelperTheme::themeImageWithImageName("arrow_right"));
    content->addSubview(arrow_);
    // Placed from the right edge inwards, with the title taking what is left. At a width of 320
    // the arrow starts at 295, the time spans 165 to 285 and the title 60 to 165.
    time_ = rowLabel({arrow_->frame().minX() - 120 - 10, icon.minY() + 1, 120, 20}, Font::boldSystem(11));
    time_->setTextColor(kRowGrey);
    time_->setTextAlignment(platform::ui::TextAlignment::Right);
    content->addSubview(time_);
    const double titleX = icon.maxX() + 10;
    title_ = rowLabel({titleX, icon.minY(), time_->frame().minX() - titleX, 20}, Font::boldSystem(15));
    content->addSubview(title_);
    const double subtitleY = title_->frame().maxY() + 5;
    // In a row of 320 x 60 the subtitle starts at y 35, is 20 high and ends at x 290, just before
    // the arrow.
    subtitle_ = rowSubtitleLabel({titleX, subtitleY, w - 90, h - subtitleY - 5});
    content->addSubview(subtitle_);
    // Without a line, line_ stays null, so check it before use.
    if (haveLine) {
        line_ = View::make<View>(Rect{10, h - 1, w - 20, 1});
        line_->setBackgroundColor(Color::withRGBA(0.871, 0.867, 0.863));
        content->addSubview(line_);
    }
}

// Copies the values only; keeping the model is left to the callers. Both marks are set in either
// case because a reused row still carries the state of its previous model.
void TzIconTextCell::fill(const TzIconTextCellModel& model) {
    flag_->setHidden(!model.isIconFlag);
    if (model.isIconFlag) {
        // The flag and the number exclude each other; a hidden number keeps its old value until
        // the next model without a flag.
        number_->setHidden(true);
    } else {
        number_->setHidden(false);
        number_->setNumber(model.count);
    }
    Rect icon = icon_->frame();
    // Centres the icon again from its present size, so one resized from outside stays in the
    // middle: 30 high in a row of 60 gives y 15.
    icon_->setFrame({icon.x(), (height_ - icon.height()) / 2, icon.width(), icon.height()});
    auto placeholder = model.placeImage ? model.placeImage : BaseHelperTheme::themeImageWithImageName("person_chat");
    UIImageViewCategory::setCornerImageWithURLStr(icon_, model.iconUrl, placeholder);
    title_->setText(model.titleText);
    subtitle_->setText(model.subTitleText);
    time_->setText(model.timeText);
}

void TzIconTextCell::setModel(std::shared_ptr<TzIconTextCellModel> model) {
    // A null model leaves the previous one and its contents in place.
    if (!model) return;
    model_ = std::move(model);
    fill(*model_);
}

// Puts the time 5 points behind the title, in the title's font. Both texts must be set before,
// since the widths come from them. Filling the row does not fit the frames again, so repeat the
// call after each new model.
void TzIconTextCell::updateTimeLabelAfterTitlePosition() {
    title_->sizeToFit();
    const Rect title = title_->frame();
    time_->setFrame({title.maxX() + 5, time_->frame().y(), time_->frame().width(), time_->frame().height()});
    time_->setFont(title_->font());
    time_->setTextAlignment(platform::ui::TextAlignment::Left);
    time_->sizeToFit();
}

// Shrinks the time to its text, keeps it 10 points left of the arrow and gives the title the rest.
// With the arrow at 295 and a time 60 wide, the time starts at 225 and a title at x 60 becomes 155
// wide.
void TzIconTextCell::updateLabelTitleWidthAfterTimeSet() {
    time_->sizeToFit();
    const Rect time = time_->frame();
    time_->setFrame({arrow_->frame().minX() - time.width() - 10, time.y(), time.width(), time.height()});
    const Rect title = title_->frame();
    title_->setFrame({title.x(), title.y(), time_->frame().minX() - title.x() - 10, title.height()});
}

std::shared_ptr<platform::ui::Button> TzIconTextCell::rightButton() {
    // The look and the teacher role are read only when the button is first built; a later change
    // of role does not alter an existing button.
    if (rightButton_) return rightButton_;
    const double w = width_;
    if (IconTextCellLook::current().teacherPlainButton && QuvGlobal::sharedQuvGlobal()->isTeacher()) {
        rightButton_ = View::make<platform::ui::Button>(Rect{w - 90, 0, 80, 60});
    } else {
        rightButton_ = View::make<platform::ui::Button>(Rect{w - 70, 23, 60, 25});
        rightButton_->layer().setCornerRadius(4);
        rightButton_->setClipsToBounds(true);
        rightButton_->setTitle("关 注", platform::ui::StateNormal);
        rightButton_->setTitle("取消关注", platform::ui::StateSelected);
        rightButton_->setTitleColor(Color::white(), platform::ui::StateNormal);
        rightButton_->setTitleColor(Color::withRGB255(223, 223, 223), platform::ui::StateSelected);
        rightButton_->setBackgroundImage(UIImageCategory::imageWithColor(Color::withRGBA(0.095, 0.693, 0.509)),
                                         platform::ui::StateNormal);
        rightButton_->setBackgroundImage(UIImageCategory::imageWithColor(Color::withRGB255(149, 147, 148)),
                                         platform::ui::StateSelected);
        rightButton_->titleLabel()->setFont(Font::system(12));
        // The cell holds the button, so a shared pointer to the cell here would form a cycle. The
        // delegate is held weakly, and once it is gone a tap does nothing.
        TzIconTextCell* self = this;
        rightButton_->addAction(platform::ui::TouchUpInside, [self](platform::ui::Control&) {
            if (auto target = self->delegate.lock()) target->rightButtonActionWithSelf(*self);
        });
    }
    contentView()->addSubview(rightButton_);
    return rightButton_;
}

std::shared_ptr<View> TzIconTextCell::rightSeparatorLine() {
    if (!rightSeparator_) {
        // Asking for the line also creates the button, whose left edge it marks: at a width of 320
        // that is x 250 for the follow button and 230 for the plain one.
        rightSeparator_ = View::make<View>(Rect{rightButton()->frame().minX(), 5, 1, 50});
        rightSeparator_->setBackgroundColor(Color::withRGB255(234, 234, 234));
        contentView()->addSubview(rightSeparator_);
    }
    return rightSeparator_;
}

std::shared_ptr<View> TzIconTextCell::bottomSeparatorLine() {
    if (!bottomSeparator_) {
        // The place is fixed, not taken from the cell's height: y 59 is the last point of a row 60
        // high.
        bottomSeparator_ = View::make<View>(Rect{0, 59, width_, 1});
        bottomSeparator_->setBackgroundColor(Color::withRGB255(234, 234, 234));
        contentView()->addSubview(bottomSeparator_);
    }
    return bottomSeparator_;
}

// ---- TzIconTextCellExt ----

TzIconTextCellExt::TzIconTextCellExt(platform::ui::TableViewCellStyle style, const std::string& reuseIdentifier,
                                     double cellHeight, bool haveLine)
    : TzIconTextCell(style, reuseIdentifier, cellHeight, haveLine) {
    const Rect title = title_->frame();
    // Only a provisional place; updateUI() moves the label once there are texts to measure.
    attach_ = rowLabel({title.maxX() + 5, title.y(), 50, title.height()}, Font::system(14));
    attach_->setTextColor(Color::withWhite(0.529));
    addSubview(attach_);
}

void TzIconTextCellExt::setIconTextCellModelExt(std::shared_ptr<TzIconTextCellModelExt> model) {
    if (!model) return;
    fill(*model);
    // Both pointers share one object, so code that reads the basic model sees the extended one
    // too.
    ext_ = model;
    model_ = model;
    attach_->setText(model->attacthTitle);
    // Has to come last, because it measures the texts set above.
    updateUI();
}

void TzIconTextCellExt::updateUI() {
    title_->sizeToFit();
    attach_->sizeToFit();
    // Reads both frames afresh on each run, so it has to run again after the title's width
    // changes.
    auto follow = [this] {
        const Rect title = title_->frame();
        const Rect attach = attach_->frame();
        attach_->setFrame({title.maxX() + 5, attach.y(), attach.width(), attach.height()});
    };
    follow();
    const Rect title = title_->frame();
    const double textWidth = BaseHelperText::sizeOfString(title_->text(), title_->font()).width;
    const double timeWidth = BaseHelperText::sizeOfString(time_->text(), time_->font()).width;
    // The 25 covers 5 points before the attached label, 5 after it and 15 at the right edge. At a
    // width of 320, with the title at x 60, a time text of 50 and an attached label of 40, the
    // room is 145: a title of 200 is cut to 145, one of 100 keeps its width.
    const double room = width_ - title.x() - timeWidth - attach_->frame().width() - 25;
    title_->setFrame({title.x(), title.y(), std::min(textWidth, room), title.height()});
    follow();
    const Rect time = time_->frame();
    // Only the position changes; the text is aligned right, so it ends 15 points from the row's
    // edge whatever the frame's width.
    time_->setFrame({width_ - time.width() - 15, time.y(), time.width(), time.height()});
}

// ---- TzIconTextCell2 ----

TzIconTextCell2::TzIconTextCell2(platform::ui::TableViewCellStyle style, const std::string& reuseIdentifier,
                                 double cellHeight)
    : TableViewCell(style, reuseIdentifier), height_(cellHeight) {
    const double w = rowScreenWidth(), h = cellHeight;
    setFrame({0, 0, w, h});
    // No picture is set here, not even a placeholder, so the icon stays empty until the user of
    // the row fills it.
    icon_ = View::make<ImageView>(Rect{10, (h - 40) / 2, 40, 40});
    addSubview(icon_);
    const Rect icon = icon_->frame();
    number_ = View::make<NumberCircle>(Rect{icon.maxX() - 15, icon.minY() - 5, 22, 22});
    addSubview(number_);
    const double titleX = icon.maxX() + 10;
    title_ = rowLabel({titleX, icon.minY(), w - titleX - 120, 20}, Font::boldSystem(15));
    addSubview(title_);
    time_ = rowLabel({w - 130, icon.minY() + 1, 110, 20}, Font::boldSystem(12));
    time_->setTextColor(kRowGrey);
    time_->setTextAlignment(platform::ui::TextAlignment::Right);
    addSubview(time_);
    const double subtitleY = title_->frame().maxY() + 5;
    // There is no arrow to keep clear of, so the subtitle runs further than in the basic row: at a
    // width of 320 it ends at 306.
    subtitle_ = rowSubtitleLabel({titleX, subtitleY, w - 74, h - subtitleY - 5});
    addSubview(subtitle_);
}

// ---- TzIconLabelCell ----

TzIconLabelCell::TzIconLabelCell(platform::ui::TableViewCellStyle style, const std::string& reuseIdentifier)
    : TableViewCell(style, reuseIdentifier) {
    const double w = rowScreenWidth();
    setFrame({0, 0, w, kHeight});
    icon_ = View::make<ImageView>(Rect{13, (kHeight - 30) / 2, 30, 30});
    UIImageViewCategory::setCornerImageWithURLStr(icon_, std::nullopt,
                                                  BaseHelperTheme::themeImageWithImageName("person_chat"));
    addSubview(icon_);
    const Rect icon = icon_->frame();
    // The texts are 200 wide on every screen, while the arrow follows the right edge: at a width
    // of 320 they span 53 to 253 and the arrow starts at 295.
    title_ = rowLabel({icon.maxX() + 10, icon.minY(), 200, 20}, Font::boldSystem(15));
    addSubview(title_);
    const double subtitleY = title_->frame().maxY() + 5;
    subtitle_ = rowLabel({title_->frame().x(), subtitleY, 200, kHeight - subtitleY}, Font::system(14));
    subtitle_->setTextColor(Color::withRGB255(193, 192, 198));
    addSubview(subtitle_);
    arrow_ = View::make<ImageView>(Rect{w - 25, (kHeight - 15) / 2, 15, 15});
    arrow_->setImage(BaseHelperTheme::themeImageWithImageName("arrow_right"));
    addSubview(arrow_);
}

}  // namespace quv
