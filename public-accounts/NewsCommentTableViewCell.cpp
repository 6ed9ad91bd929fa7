/*
 * Lays out one comment as a table row and works out the height such a row needs. The constructor
 * places the fixed parts, create() connects the taps, and configWithJXQComment fills in a comment
 * and sizes what depends on its text. The static height method can be asked before a cell exists,
 * so it shares the text measurement with the layout instead of reading it from a label.
 */
#include "public-accounts/NewsCommentTableViewCell.h"

#include <algorithm>

#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "desk/HomeModels.h"
#include "helpers/BaseHelperTheme.h"
#include "helpers/UIImageViewCategory.h"
#include "images/BaseImageViewer.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "utilities/NSDateCategory.h"
#include "utilities/NSStringCategory.h"

namespace quv {

namespace ui = platform::ui;

namespace {

const ui::Font kCommentFont = ui::Font::system(12);

double commentTextWidth() {
    // The 75 is the text's left edge at 60 plus 15 left free on the right, so a screen 320 wide
    // gives 245. The label and the measurement must use the same width, or the text would wrap
    // differently from the height reserved for it.
    return ui::Screen::main().bounds.width() - 75;
}

double commentTextHeight(const CampusNewsCmtModel& comment) {
    return NSStringCategory::getHeightWithText(comment.comment, commentTextWidth(), kCommentFont).height;
}

}  // namespace

// The tap target and the button action need a shared pointer to the finished cell, which does not
// exist inside the constructor. A cell made without create() has neither action.
std::shared_ptr<NewsCommentTableViewCell> NewsCommentTableViewCell::create() {
    auto cell = ui::View::make<NewsCommentTableViewCell>();
    auto tap = std::make_shared<ui::TapGestureRecognizer>();
    tap->cancelsTouchesInView = false;
    tap->addTarget(cell, &NewsCommentTableViewCell::showHeadImage);
    cell->imvPhoto->addGestureRecognizer(tap);
    cell->btnDelete->addAction(ui::TouchUpInside, cell->weakly(&NewsCommentTableViewCell::onBtnCommentDelete));
    return cell;
}

NewsCommentTableViewCell::NewsCommentTableViewCell()
    : ui::TableViewCell(ui::TableViewCellStyle::Default, kReuseIdentifier) {
    setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    setBackgroundColor(ui::Color::clear());
    contentView()->setBackgroundColor(ui::Color::clear());
    const double width = ui::Screen::main().bounds.width();
    imvPhoto = ui::View::make<ui::ImageView>(ui::Rect{15, 5, 40, 40});
    imvPhoto->layer().setCornerRadius(20);
    imvPhoto->setClipsToBounds(true);
    imvPhoto->setBackgroundColor(ui::Color::clear());
    imvPhoto->setUserInteractionEnabled(true);
    lblName = ui::View::make<ui::Label>(ui::Rect{60, 5, 0, 0});
    lblName->setTextColor(BaseHelperTheme::currentThemeColor());
    lblName->setFont(ui::Font::system(13));
    lblTime = ui::View::make<ui::Label>(ui::Rect{width - 110, 5, 100, 13});
    lblTime->setFont(ui::Font::system(10));
    lblTime->setTextColor(ui::Color::darkGray());
    lblTime->setBackgroundColor(ui::Color::clear());
    lblTime->setTextAlignment(ui::TextAlignment::Right);
    lblContent = ui::View::make<ui::Label>(ui::Rect{60, 23, commentTextWidth(), 0});
    lblContent->setFont(kCommentFont);
    lblContent->setTextColor(ui::Color::darkGray());
    lblContent->setNumberOfLines(0);
    lblContent->setLineBreakMode(ui::LineBreakMode::CharWrap);
    btnDelete = ui::View::make<ui::Button>(ui::Rect{0, 0, 50, 16});
    btnDelete->setTitle(std::string("删除"));
    btnDelete->setTitleColor(ui::Color::withWhite(0.4));
    btnDelete->titleLabel()->setFont(ui::Font::system(13));
    btnDelete->setHidden(true);
    for (const auto& part : std::vector<std::shared_ptr<ui::View>>{imvPhoto, lblName, lblTime, lblContent, btnDelete})
        contentView()->addSubview(part);
}

void NewsCommentTableViewCell::configWithJXQComment(std::shared_ptr<CampusNewsCmtModel> comment) {
    // Kept even when null, since onBtnCommentDelete checks info before it reports a comment.
    info = std::move(comment);
    if (!info) return;
    UIImageViewCategory::setImageWithURLStr(imvPhoto, info->userThumb,
                                            BaseHelperTheme::themeImageWithImageName("default_person"));
    lblName->setText(info->userName);
    // The label starts with zero size, so the name is not visible until it is fitted to its text.
    lblName->sizeToFit();
    lblTime->setText(NSDateCategory::formatDate(info->dt, 1));
    lblContent->setText(info->comment.value_or(""));
    ui::Rect content = lblContent->frame();
    // The label's top stays at 23 and its height follows the text. The button below starts where
    // the text ends, so the height must be set first.
    content.size.height = commentTextHeight(*info);
    lblContent->setFrame(content);
    btnDelete->setFrame(ui::Rect{frame().width() - 60, content.maxY(), 50, 16});
}

double NewsCommentTableViewCell::heightWithJXQComment(const CampusNewsCmtModel& comment) {
    double height = commentTextHeight(comment);
    auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
    // The 20 makes room for the 16 high button under the text. Without a current role nothing is
    // added.
    if (role && comment.userId == role->roleId) height += 20;
    // 23 is the text's top and 5 the space below it. Text 15 high gives 43, raised to 50, while
    // the role's own comment of that height gives 63. The minimum also holds the avatar, which
    // ends at 45.
    return std::max(height + 23 + 5, 50.0);
}

void NewsCommentTableViewCell::showHeadImage(ui::GestureRecognizer&) {
    ui::View::make<BaseImageViewer>()->showWithImageViews({imvPhoto}, imvPhoto);
}

void NewsCommentTableViewCell::onBtnCommentDelete() {
    // The delegate is weak, so it is locked for the length of the call, and a listener that is
    // gone is passed over.
    if (auto listener = delegate.lock(); listener && info) listener->onBtnCommentDelete(info);
}

}  // namespace quv
