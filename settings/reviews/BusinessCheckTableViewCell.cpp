/*
 * Shows one application in a table row and turns a tap on its button into a confirmed approval for
 * the delegate. The constructor builds the views once, and setModel refills them whenever the row
 * is reused. The time label and the button share the top right corner, and the screen using the
 * cell decides which of them is visible. An approval passes from the button through checkAction
 * and the alert to confirmed, which hands the delegate the cell and its model.
 */
#include "settings/reviews/BusinessCheckTableViewCell.h"

#include "helpers/BaseHelperDates.h"
#include "helpers/BaseHelperTheme.h"
#include "helpers/UIImageViewCategory.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "session/BusinessModels.h"
#include "settings/reviews/BusinessCheckTableViewCellDelegate.h"
#include "views/alerts/TzAlertView.h"
#include "views/buttons/NbButton.h"

namespace quv {

namespace ui = platform::ui;

ui::Color BusinessCheckTableViewCell::confirmColour() {
    // The components are fractions of 1 here, not of 255: 0.678 is about 173 of 255.
    return ui::Color::withRGBA(0.088, 0.678, 0.443);
}

ui::Color BusinessCheckTableViewCell::cancelColour() {
    return ui::Color::withRGBA(0.622, 0.702, 0.263);
}

BusinessCheckTableViewCell::BusinessCheckTableViewCell(std::string reuseIdentifier)
    : ui::TableViewCell(ui::TableViewCellStyle::Default, std::move(reuseIdentifier)) {
    setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    const ui::Color theme = BaseHelperTheme::currentThemeColor();
    thumb_ = ui::View::make<ui::ImageView>(ui::Rect{{10, 10}, {52, 52}});
    thumb_->setImage(BaseHelperTheme::themeImageWithImageName(kPlaceholder));
    auto label = [](ui::Rect frame, const ui::Color& color) {
        auto made = ui::View::make<ui::Label>(frame);
        made->setFont(ui::Font::system(13));
        made->setTextColor(color);
        return made;
    };
    name_ = label({{72, 10}, {120, 20}}, theme);
    phone_ = label({{72, 35}, {120, 20}}, theme);
    school_ = label({{72, 60}, {240, 20}}, ui::Color::black());
    // The x of 0 is provisional, for this label as for the button. layoutSubviews sets it once the
    // content width is known.
    time_ = label({{0, 10}, {120, 20}}, ui::Color::lightGray());
    time_->setTextAlignment(ui::TextAlignment::Right);
    time_->setHidden(true);
    checkBtn_ = ui::View::make<NbButton>(ui::Rect{{0, 10}, {80, 30}});
    checkBtn_->setTitle(kCheckTitle);
    checkBtn_->titleLabel()->setFont(ui::Font::system(13));
    checkBtn_->setTitleColor(ui::Color::white());
    checkBtn_->setTitleColor(ui::Color::blue(), ui::StateHighlighted);
    checkBtn_->setBackgroundColor(theme);
    checkBtn_->layer().setCornerRadius(4);
    for (const auto& view :
         std::initializer_list<std::shared_ptr<ui::View>>{thumb_, name_, phone_, school_, time_, checkBtn_})
        contentView()->addSubview(view);
}

void BusinessCheckTableViewCell::layoutSubviews() {
    ui::TableViewCell::layoutSubviews();
    const double width = contentView()->bounds().size.width;
    // Both views keep a margin of 10 to the right edge. At a width of 320 the time starts at 190
    // and the button at 230.
    time_->setFrame({{width - 10 - 120, 10}, {120, 20}});
    checkBtn_->setFrame({{width - 10 - 80, 10}, {80, 30}});
}

void BusinessCheckTableViewCell::setModel(std::shared_ptr<ServiceCheck4UserModel> model) {
    model_ = std::move(model);
    // A reused cell passes here once per model, but the action may be added only once. A second
    // one would open a second alert on the same tap.
    if (!wired_) {
        wired_ = true;
        checkBtn_->addAction(ui::TouchUpInside, whileShown([this](ui::Control&) { checkAction(); }));
    }
    if (!model_) return;
    UIImageViewCategory::setCornerImageWithURLStr(thumb_, model_->userThumb.value_or(""),
                                                  BaseHelperTheme::themeImageWithImageName(kPlaceholder));
    // Filled for waiting applications too. Whether it is seen depends on the label's hidden flag
    // alone.
    time_->setText(BaseHelperDates::pastDateFormat(model_->dt));
    name_->setText(model_->userName.value_or(""));
    phone_->setText(model_->phone.value_or(""));
    // School and class are joined without a separator, and either may be absent.
    school_->setText(model_->schoolName.value_or("") + model_->className.value_or(""));
}

void BusinessCheckTableViewCell::checkAction() {
    // The buttons in their green and olive with the alert's white titles.
    auto alert = ui::View::make<TzAlertView>(
        std::nullopt, kConfirmText,
        [](ui::Button& confirm, ui::Button* cancel) {
            confirm.setBackgroundColor(confirmColour());
            // The cancel button arrives as a pointer that may be null, while the confirm button is
            // always there.
            if (cancel) cancel->setBackgroundColor(cancelColour());
        },
        whileShown([this] { confirmed(); }), nullptr);
    alert->show();
}

void BusinessCheckTableViewCell::confirmed() {
    if (!model_) return;
    // The delegate is held weakly, so a confirmation after it has gone does nothing.
    if (auto delegate = checkDelegate.lock()) delegate->checkCell(*this, model_);
}

}  // namespace quv
