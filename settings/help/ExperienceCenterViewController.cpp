/*
 * Runs a text area whose hint is ordinary text, told apart from typed text only by its light gray
 * color. The editing callbacks swap it: beginning puts content_ in the field, each change stores
 * the accepted text in content_, and ending with an empty field brings the hint back.
 */
#include "settings/help/ExperienceCenterViewController.h"

#include "helpers/BaseHelperPrompts.h"
#include "platform/foundation/Text.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "shell/base/ScreenClass.h"

namespace quv {

namespace ui = platform::ui;

QUV_REGISTER_SCREEN(ExperienceCenterViewController)

void ExperienceCenterViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    navItemIsLeft(false, std::string("发送"), weakly(&ExperienceCenterViewController::rightBarButtionAction));
    view()->setUserInteractionEnabled(true);
    // A touch outside the text area ends the editing.
    auto outside = std::make_shared<ui::TapGestureRecognizer>(whileShown([this](ui::GestureRecognizer& tap) {
        // The text area is a direct subview of view(), so its frame and the tap's location share
        // one coordinate system.
        if (textVeiw_ && !textVeiw_->frame().contains(tap.locationInView(view().get())))
            textVeiw_->resignFirstResponder();
    }));
    // The touch still reaches the view under it, so a tap inside the text area keeps its normal
    // effect.
    outside->cancelsTouchesInView = false;
    view()->addGestureRecognizer(outside);
}

void ExperienceCenterViewController::createViews() {
    const double width = ui::Screen::main().bounds.width();
    textVeiw_ = ui::View::make<ui::TextView>(ui::Rect{{10, 10}, {width - 20, 180}});
    textVeiw_->setText(kHint);
    textVeiw_->setTextColor(ui::Color::lightGray());
    textVeiw_->delegate = asDelegate<ui::TextViewDelegate>();
    view()->addSubview(textVeiw_);
    // The counter lies in the text area's own coordinates: on a 320 point screen the area is 300
    // wide and the label spans 210 to 290, ending at the lower edge (160 + 20 = 180).
    textCountLabel_ = ui::View::make<ui::Label>(ui::Rect{{textVeiw_->frame().size.width - 90, 160}, {80, 20}});
    textCountLabel_->setText("0/250");
    textCountLabel_->setFont(ui::Font::system(15));
    textCountLabel_->setTextColor(ui::Color::lightGray());
    textCountLabel_->setTextAlignment(ui::TextAlignment::Right);
    textVeiw_->addSubview(textCountLabel_);
}

void ExperienceCenterViewController::rightBarButtionAction() {
    showProgressHudWithText(kNotThereText);
}

bool ExperienceCenterViewController::textViewShouldBeginEditing(ui::TextView& field) {
    // Before the first change content_ is unset, so this removes the hint; later it puts the same
    // text back.
    field.setText(content_.value_or(""));
    field.setTextColor(ui::Color::black());
    return true;
}

void ExperienceCenterViewController::textViewDidChange(ui::TextView& field) {
    const size_t length = platform::text::utf16Length(field.text());
    // Exactly 250 units pass; at 251 the alert shows and the first 250 are kept. The counter texts
    // spell the limit out, so they must change with kLimit.
    if (length <= kLimit) {
        field.setTextColor(ui::Color::black());
        textCountLabel_->setText(std::to_string(length) + "/250");
        content_ = field.text();
        return;
    }
    BaseHelperPrompts::showAlertViewWithTitle(std::string("提醒"), std::string(kTooLongText))->show();
    const std::string cut = platform::text::substringUtf16(field.text(), platform::text::Range{0, kLimit});
    field.setText(cut);
    textCountLabel_->setText("250/250");
    content_ = cut;
}

void ExperienceCenterViewController::textViewDidEndEditing(ui::TextView& field) {
    if (!field.text().empty()) return;
    field.setText(kHint);
    field.setTextColor(ui::Color::lightGray());
}

}  // namespace quv
