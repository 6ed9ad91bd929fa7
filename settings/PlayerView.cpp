/*
 * Builds the row's views once in the constructor, then refills them each time a role is set. Font,
 * colour and fixed positions come from the building step, while texts, badge and the name's width
 * come from the role. The widths of school and class depend on their texts and on the editing
 * state, so they are left to the layout pass, which the setter requests at its end.
 */
#include "settings/PlayerView.h"

#include <algorithm>

#include "core-session/RoleModel.h"
#include "helpers/BaseHelperTheme.h"
#include "helpers/UIImageViewCategory.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "session/UserModuleData.h"
#include "settings/ChangeRoleLook.h"

namespace quv {

namespace ui = platform::ui;
using ui::Color;
using ui::Rect;

namespace {

const Color kPlayerGrey = Color::withRGBA(0.595, 0.602, 0.602);
const Color kTeacherGreen = Color::withRGBA(0.08, 0.619, 0.253);
const Color kFamilyAmber = Color::withRGBA(0.795, 0.621, 0.073);

double playerTextWidth(const std::string& text, double size) {
    return ui::measureText(text, ui::Font::system(size)).width;
}

}  // namespace

PlayerView::PlayerView() : ui::TableViewCell(ui::TableViewCellStyle::Default, kReuseIdentifier) {
    setSelectionStyle(ui::TableViewCellSelectionStyle::Gray);
    setSubViews();
}

void PlayerView::setSubViews() {
    const double width = ui::Screen::main().bounds.width();
    card_ = ui::View::make<ui::View>(Rect(0, 0, width, kHeight));
    card_->setBackgroundColor(Color::white());
    headImageView_ = ui::View::make<ui::ImageView>(Rect(8, 12, 45, 45));
    playerLabel_ = ui::View::make<ui::Label>(Rect(65, 10, 0, 25));
    playerLabel_->setFont(ui::Font::system(16));
    playerLabel_->setTextColor(BaseHelperTheme::textThemeOrViewColor());
    markLabel_ = ui::View::make<ui::Button>(Rect(0, 12, 45, 20));
    // Without this the badge, being a button, would take taps meant for the row.
    markLabel_->setUserInteractionEnabled(false);
    markLabel_->setTitleColor(Color::white());
    markLabel_->titleLabel()->setFont(ui::Font::boldSystem(15));
    schoolLabel_ = ui::View::make<ui::Label>(Rect(65, 40, 0, 25));
    classLabel_ = ui::View::make<ui::Label>(Rect(0, 40, 0, 25));
    for (const auto& label : {schoolLabel_, classLabel_}) {
        label->setFont(ui::Font::system(13));
        label->setTextColor(kPlayerGrey);
    }
    classLabel_->setTextAlignment(ui::TextAlignment::Right);
    card_->addSubview(headImageView_);
    card_->addSubview(playerLabel_);
    if (ChangeRoleLook::current().badge) card_->addSubview(markLabel_);
    card_->addSubview(schoolLabel_);
    card_->addSubview(classLabel_);
    contentView()->addSubview(card_);
}

void PlayerView::setRoleModel(std::shared_ptr<RoleModel> role) {
    roleModel_ = std::move(role);
    // A null role is stored, but the views keep what they last showed.
    if (!roleModel_) return;
    const auto& look = ChangeRoleLook::current();
    RoleModel& r = *roleModel_;
    UIImageViewCategory::setCornerImageWithURLStr(headImageView_, r.avatarThumb,
                                                  BaseHelperTheme::themeImageWithImageName("login_head_image"));
    // This writes through the shared model, so its other holders see the filled-in name too. The
    // teacher suffix below goes into a local copy instead, so setting the same role again does not
    // add it twice.
    if (r.roleName.empty()) r.roleName = UserModuleData::getAccountNo().value_or("");
    const std::string name = r.roleType == 1 && look.teacherSuffix ? r.roleName + "老师" : r.roleName;
    playerLabel_->setText(name);
    // 123 is the left inset 65, the gap 3, the badge 45 and a margin of 10. On a screen 320 wide
    // the name gets at most 197, so the badge starts at 265 and ends at 310.
    const double widest = ui::Screen::main().bounds.width() - 123;
    playerLabel_->setFrame(Rect(65, 10, std::min(playerTextWidth(name, 16) + 10, widest), 25));
    markLabel_->setFrame(Rect(playerLabel_->frame().maxX() + 3, 12, 45, 20));
    if (r.roleType == 1) {
        markLabel_->setBackgroundColor(kTeacherGreen);
        std::string badge = "老师";
        if (look.subRoleBadge && r.subRoleType == 4) badge = "管理员";
        if (look.subRoleBadge && r.subRoleType == 5) badge = "班主任";
        markLabel_->setTitle(badge);
    } else if (r.roleType == 2 || r.roleType == 3) {
        markLabel_->setBackgroundColor(kFamilyAmber);
        markLabel_->setTitle(std::string(r.roleType == 2 ? "家长" : "学生"));
    }
    markLabel_->setHidden(!look.badge);
    schoolLabel_->setText(r.schoolName);
    classLabel_->setText(r.className);
    classLabel_->setHidden(r.className.empty());
    setNeedsLayout();
}

void PlayerView::layoutSubviews() {
    ui::TableViewCell::layoutSubviews();
    const double width = ui::Screen::main().bounds.width();
    // The class is placed first because the school takes what is left of it. At width 320 a long
    // class name is cut to 125 and spans 185 to 310, leaving the school 110. While editing, the
    // right edge moves to 270 and the school shrinks to 70.
    const double classWidth = std::min(playerTextWidth(classLabel_->text(), 13) + 10, (width - 70) / 2);
    const double classRight = width - 10 - (isEditing() ? 40 : 0);
    classLabel_->setFrame(Rect(classRight - classWidth, 40, classWidth, 25));
    // The clamp keeps the width from going negative on a very narrow screen.
    schoolLabel_->setFrame(Rect(65, 40, std::max(0.0, classLabel_->frame().minX() - 10 - 65), 25));
}

}  // namespace quv
