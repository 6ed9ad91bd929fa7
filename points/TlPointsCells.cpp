/*
 * Builds the points card and the help picture's cell with frames computed by hand. In the card,
 * the constructor creates the views and reads the role, setModel fills in the summary, and both
 * end in layoutTexts, since the positions depend on the measured texts. The button's selected
 * state is the sole record of being signed in here: setModel and a successful sign-in change it,
 * and showSignState must follow each change to recolour the button.
 */
#include "points/TlPointsCells.h"

#include <algorithm>

#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperText.h"
#include "helpers/BaseHelperTheme.h"
#include "helpers/UIImageViewCategory.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "points/CentModels.h"
#include "points/PointViews.h"
#include "points/TlPointsHomeModuleData.h"

namespace quv {

namespace ui = platform::ui;
using ui::Color;
using ui::Font;
using ui::Rect;
using ui::View;

namespace {

const Color kCardOrange = Color::withRGB255(255, 177, 19);
constexpr double kPointsCardHeight = 100;
constexpr double kCardLineHeight = 20;
constexpr double kCardLineGap = 14;

}  // namespace

TlPointsCell::TlPointsCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)) {
    const double w = ui::Screen::main().bounds.width();
    setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    contentView()->setBackgroundColor(Color::withHex(0xF0F0F0));
    backView = View::make<View>(Rect(0, 10, w, kPointsCardHeight));
    backView->setBackgroundColor(Color::white());
    contentView()->addSubview(backView);

    portrait = View::make<ui::ImageView>(Rect(10, (kPointsCardHeight - 70) / 2, 70, 70));
    // Half of the 70-point side makes the picture a circle; clipping is needed for the image
    // itself to follow the rounded corners.
    portrait->layer().setCornerRadius(35);
    portrait->setClipsToBounds(true);
    // The role is read once, at construction; setModel later refreshes the points and level but
    // not the name or picture. Without a role the name is empty and no avatar address is passed.
    auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
    UIImageViewCategory::setImageWithURLStr(portrait, role ? role->avatarThumb : std::nullopt,
                                            BaseHelperTheme::imageFromBundle(std::string("Points"), "avater_default"));
    backView->addSubview(portrait);

    userName = View::make<ui::Label>();
    userName->setFont(Font::system(14));
    userName->setText(role ? role->roleName : "");
    userPoints = View::make<ui::Label>();
    userPoints->setFont(Font::system(14));
    userPoints->setTextColor(Color::withHex(0xF8B225));
    pointLevel = View::make<ui::Label>();
    pointLevel->setFont(Font::system(14));
    pointLevel->setTextColor(kCardOrange);
    progressBarBackgroundIV = View::make<View>();
    progressBarBackgroundIV->setBackgroundColor(Color::white());
    progressBarBackgroundIV->layer().setCornerRadius(3);
    progressBarBackgroundIV->layer().setBorderWidth(1);
    progressBarBackgroundIV->layer().setBorderColor(kCardOrange);
    progressBarForegroundIV = View::make<View>();
    progressBarForegroundIV->setBackgroundColor(kCardOrange);
    progressBarForegroundIV->layer().setCornerRadius(3);
    // The filled bar is added after its outlined background so that it draws on top.
    for (const auto& child : std::initializer_list<std::shared_ptr<View>>{
             userName, userPoints, pointLevel, progressBarBackgroundIV, progressBarForegroundIV}) {
        backView->addSubview(child);
    }

    signBtn = View::make<ui::Button>(Rect(w - 10 - 61, (kPointsCardHeight - 28) / 2, 61, 28));
    signBtn->layer().setCornerRadius(5);
    signBtn->titleLabel()->setFont(Font::system(14));
    signBtn->setTitle(kSignInTitle, ui::StateNormal);
    signBtn->setTitle(kSignedInTitle, ui::StateSelected);
    signBtn->setTitleColor(Color::white(), ui::StateNormal);
    signBtn->setTitleColor(Color::white(), ui::StateSelected);
    // The action holds a plain pointer because the cell owns the button; a shared one would tie
    // the two in a cycle.
    TlPointsCell* self = this;
    signBtn->addAction(ui::TouchUpInside, [self](ui::Control&) { self->signBtnTouched(); });
    backView->addSubview(signBtn);
    showSignState();
    layoutTexts();
}

// Places two 20-point lines with a gap of 14, centred in the 100-point card: they start at 23 and
// 57. On a screen 375 wide the texts run from 88 to 280. A name 60 wide puts the points at 160
// with 120 left for them. The portrait and the button must already have their frames.
void TlPointsCell::layoutTexts() {
    const double left = portrait->frame().maxX() + 8;
    const double right = signBtn->frame().x() - 24;
    const double top = (kPointsCardHeight - 2 * kCardLineHeight - kCardLineGap) / 2;
    const double nameWidth = std::min(right - left, userName->sizeThatFits({right - left, kCardLineHeight}).width);
    userName->setFrame(Rect(left, top, nameWidth, kCardLineHeight));
    const double pointsX = userName->frame().maxX() + 12;
    // A name that fills the whole width pushes pointsX past the right edge; the limit of 0 then
    // keeps the width from going negative.
    userPoints->setFrame(Rect(pointsX, top, std::max(0.0, right - pointsX), kCardLineHeight));
    const double levelTop = userName->frame().maxY() + kCardLineGap;
    const double levelWidth = std::min(right - left, pointLevel->sizeThatFits({right - left, kCardLineHeight}).width);
    pointLevel->setFrame(Rect(left, levelTop, levelWidth, kCardLineHeight));
    const double barX = pointLevel->frame().maxX() + 6;
    // The label centres its text, so the baseline is half the line height below the middle plus
    // the descender, which is negative. With a line height of 16 and a descender of -4 it lies at
    // 57 + 18 - 4 = 71, and the 6-point bar spans 65 to 71, standing on the text's baseline.
    const double baseline =
        levelTop + (kCardLineHeight + pointLevel->font().lineHeight()) / 2 + pointLevel->font().descender();
    const Rect bar(barX, baseline - 6, std::max(0.0, right - barX), 6);
    progressBarBackgroundIV->setFrame(bar);
    // This relies on progressBarPercent staying within 0 and 1, which setModel ensures; more would
    // draw past the outline.
    progressBarForegroundIV->setFrame(Rect(bar.x(), bar.y(), bar.width() * progressBarPercent, bar.height()));
}

void TlPointsCell::showSignState() {
    signBtn->setBackgroundColor(signBtn->isSelected() ? Color::withHex(0xE1E2E5) : kCardOrange);
}

void TlPointsCell::setModel(const std::shared_ptr<TlPointsHomeModel>& summary) {
    model = summary;
    if (!summary) return;
    // A score or a level the summary does not give shows nothing, not its bare unit.
    const std::string& score = summary->avaliableScore;
    userPoints->setAttributedText(unitTail(score.empty() ? std::string() : score + " 积分", Font::system(14),
                                           Font::system(10), Color::withHex(0xF8B225)));
    pointLevel->setText(summary->currentLevel.empty() ? std::string() : "Lv." + summary->currentLevel);
    // The value is used as a fraction, not as a percentage: 0.25 fills a quarter of the bar, while
    // 25 is cut to a full one.
    progressBarPercent = std::clamp(leadingNumber(summary->updatePercent), 0.0, 1.0);
    signBtn->setSelected(leadingNumber(summary->signStatus) != 0);
    showSignState();
    // The layout comes after the new texts because it measures them; a longer level would
    // otherwise keep its old width and overlap the bar.
    layoutTexts();
}

void TlPointsCell::signBtnTouched() {
    // A selected button means the day is already signed, so a further touch sends nothing.
    if (signBtn->isSelected()) return;
    loadRequest();
}

void TlPointsCell::loadRequest() {
    auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
    // The card's own spinner: its end hides no other screen's prompt.
    ProgressHud hud = BaseHelperPrompts::showOwnedProgressLoading();
    // Just the button's update goes through whileShown. The spinner is hidden outside it, in all
    // three endings, so that it goes away whether or not the card is still shown.
    auto signedIn = whileShown([this](bool done) {
        if (!done) return;
        signBtn->setSelected(!signBtn->isSelected());
        showSignState();
    });
    TlPointsHomeModuleData::requestSignIn(
        role ? role->studentId : 0,
        [hud, signedIn](bool done) {
            hud.hide();
            signedIn(done);
        },
        [hud](const std::string&, int64_t) { hud.hide(); }, [hud] { hud.hide(); });
}

TlPointsHelpCell::TlPointsHelpCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)) {
    configUI();
}

void TlPointsHelpCell::configUI() {
    const double w = ui::Screen::main().bounds.width();
    setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    contentView()->setBackgroundColor(Color::withHex(0xF0F0F0));
    // The background starts 10 points down, which leaves a grey strip above it; the picture view
    // is placed inside it and so starts at 0. No image is set here.
    backView = View::make<View>(Rect(0, 10, w, kHeight - 10));
    contentView()->addSubview(backView);
    helpIV = View::make<ui::ImageView>(Rect(0, 0, w, kHeight - 10));
    backView->addSubview(helpIV);
}

}  // namespace quv
