/*
 * Builds, measures and fills the table row of one comment. The constructor creates the views at
 * fixed positions, and configWithJXQComment later fits the date, the delete button and the text to
 * the comment it is given. heightWithJXQComment measures the text with the same font size and
 * column width, so the row height and the text label rest on shared constants that must change
 * together. A delete tap hands info, set by the last configuration, to the weakly held delegate.
 */
#include "circles/CampusCommentCell.h"

#include <cmath>

#include "circles/JXQCommentModels.h"
#include "core-session/QuvGlobal.h"
#include "helpers/BaseHelperText.h"
#include "helpers/BaseHelperTheme.h"
#include "helpers/UIImageViewCategory.h"
#include "images/BaseImageViewer.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "utilities/NSDateCategory.h"

using platform::ui::Color;
using platform::ui::Font;
using platform::ui::Rect;
using platform::ui::View;

namespace quv {

namespace {

double commentCellWidth() {
    return platform::ui::Screen::main().bounds.width();
}

// The text starts at kTextX = 63, so taking off 73 leaves a right margin of 10: a 375 wide screen
// gives 302.
double commentTextWidth() {
    return commentCellWidth() - 73;
}

}  // namespace

CampusCommentCell::CampusCommentCell(platform::ui::TableViewCellStyle style, const std::string& reuseIdentifier)
    : TableViewCell(style, reuseIdentifier) {
    const double w = commentCellWidth();
    setFrame({0, 0, w, 70});
    setBackgroundColor(Color::clear());
    contentView()->setBackgroundColor(Color::clear());
    setSelectionStyle(platform::ui::TableViewCellSelectionStyle::None);

    imvPhoto = View::make<platform::ui::ImageView>(Rect{10, 10, 40, 40});
    imvPhoto->setBackgroundColor(Color::clear());
    imvPhoto->setUserInteractionEnabled(false);
    contentView()->addSubview(imvPhoto);

    lblName = View::make<platform::ui::Label>(Rect{kTextX, 10, w - 80, 20});
    lblName->setFont(Font::boldSystem(15));
    lblName->setTextColor(BaseHelperTheme::currentThemeColor());
    contentView()->addSubview(lblName);

    lblTime = View::make<platform::ui::Label>(Rect{kTextX, 35, 100, 16});
    lblTime->setFont(Font::system(12));
    lblTime->setTextColor(Color::darkGray());
    lblTime->setTextAlignment(platform::ui::TextAlignment::Left);
    contentView()->addSubview(lblTime);

    btnDelete = View::make<platform::ui::Button>(Rect{lblTime->frame().maxX() + 5, 35, 50, 16});
    btnDelete->setTitle(std::string("删除"));
    btnDelete->setTitleColor(BaseHelperTheme::currentThemeColor());
    btnDelete->titleLabel()->setFont(Font::system(13));
    btnDelete->setHidden(true);
    contentView()->addSubview(btnDelete);

    lblContent = View::make<platform::ui::Label>(Rect{kTextX, kTextTop, commentTextWidth(), 0});
    lblContent->setFont(Font::system(kFontSize));
    lblContent->setTextColor(Color::black());
    lblContent->setNumberOfLines(0);
    lblContent->setLineBreakMode(platform::ui::LineBreakMode::CharWrap);
    contentView()->addSubview(lblContent);
}

void CampusCommentCell::layoutSubviews() {
    TableViewCell::layoutSubviews();
    // shared_from_this needs an owning shared_ptr, which does not exist while the constructor
    // runs, so the target is added here. The count check keeps later layouts from adding it again,
    // which would report one tap several times.
    if (btnDelete->actionCount(platform::ui::TouchUpInside) == 0) {
        auto self = std::static_pointer_cast<CampusCommentCell>(shared_from_this());
        btnDelete->addTarget(self, &CampusCommentCell::onBtnCommentDelete, platform::ui::TouchUpInside);
    }
}

// The text begins at kTextTop = 59, so the fixed 70 covers what stands above it and leaves 11
// below. A null comment, or one without content, is measured as an empty string.
double CampusCommentCell::heightWithJXQComment(const std::shared_ptr<JXQCommentRow>& comment) {
    const std::string text = comment ? comment->content.value_or("") : std::string();
    return BaseHelperText::getSizeWithString(text, Font::system(kFontSize), commentTextWidth(),
                                             platform::ui::kUnlimited)
               .height +
           70;
}

void CampusCommentCell::configWithJXQComment(const std::shared_ptr<JXQCommentRow>& comment) {
    info = comment;
    if (!comment) return;
    UIImageViewCategory::setCornerImageWithURLStr(imvPhoto, comment->userThumb,
                                                  BaseHelperTheme::themeImageWithImageName("person_chat"));
    lblName->setText(comment->userName.value_or(""));
    const std::string date = NSDateCategory::formatDate(comment->dt, 1);
    lblTime->setText(date);
    // The date label is fitted to its text first, because the delete button is placed 10 after its
    // right edge: a date 80 wide ends at 143 and puts the button at 153.
    Rect time = lblTime->frame();
    time.size.width = std::ceil(platform::ui::singleLineSize(date, lblTime->font()).width);
    lblTime->setFrame(time);
    Rect remove = btnDelete->frame();
    remove.origin.x = time.maxX() + 10;
    btnDelete->setFrame(remove);
    const std::string text = comment->content.value_or("");
    lblContent->setText(text);
    Rect body = lblContent->frame();
    // Measured at the label's own width, which the constructor took from commentTextWidth, and
    // rounded up so that a fractional height does not cut the last line.
    body.size.height =
        std::ceil(platform::ui::measureText(text, lblContent->font(), {body.width(), platform::ui::kUnlimited}).height);
    lblContent->setFrame(body);
    auto global = QuvGlobal::sharedQuvGlobal();
    // Set in both directions on each configuration, since a reused cell may still show the button
    // from another comment.
    btnDelete->setHidden(!(global->getIsLogin() && global->loginIdIsEqualToUserId(comment->userId)));
    setNeedsLayout();
}

void CampusCommentCell::onBtnCommentDelete() {
    if (auto owner = delegate.lock()) owner->onBtnCommentDelete(info);
}

void CampusCommentCell::showHeadImage(platform::ui::GestureRecognizer&) {
    auto viewer = View::make<BaseImageViewer>();
    viewer->showWithImageViews({imvPhoto}, imvPhoto);
}

}  // namespace quv
