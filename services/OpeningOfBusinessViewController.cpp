#include "services/OpeningOfBusinessViewController.h"

#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperTheme.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "services/ServiceCodeCountdown.h"
#include "session/BusinessModels.h"
#include "shell/base/ScreenClass.h"
#include "utilities/NSStringCategory.h"
#include "views/buttons/NbButton.h"
#include "views/input/TzImageValueView.h"
#include "views/input/TzTextFieldScrollView.h"

using platform::ui::Color;
using platform::ui::Font;
using platform::ui::Rect;
using platform::ui::View;

namespace quv {

QUV_REGISTER_SCREEN(OpeningOfBusinessViewController)

void OpeningOfBusinessViewController::createFields() {
    scrollView_ = View::make<TzTextFieldScrollView>(Rect(0, 0, screenSize.width, screenSize.height));
    box_ = View::make<View>(Rect(10, 35, screenSize.width - 20, 100));
    verificationNV_ = View::make<TzImageValueView>(Rect(10, box_->frame().maxY() + 20, screenSize.width - 20, 50),
                                                   platform::ui::Size{20, 20}, 10);
    makeCodeButton(Rect(verificationNV_->frame().width() - 77 - 5, 11, 77, 27));
    tipsInfo_ =
        View::make<platform::ui::Label>(Rect(10, verificationNV_->frame().maxY() + 10, screenSize.width - 20, 60));
    openBusinessButton_ =
        View::make<NbButton>(Rect(10, verificationNV_->frame().maxY() + 10, screenSize.width - 20, 40));
}

void OpeningOfBusinessViewController::createViews() {
    const Color background = Color::withRGBA(0.965, 0.965, 0.957);
    view()->setBackgroundColor(background);
    scrollView_->setBackgroundColor(background);
    view()->addSubview(scrollView_);

    auto heading = View::make<platform::ui::Label>(Rect(10, 10, 200, 25));
    heading->setText("业务信息");
    heading->setFont(Font::system(15));
    scrollView_->addSubview(heading);

    box_->setBackgroundColor(Color::white());
    box_->layer().setBorderWidth(1);
    box_->layer().setBorderColor(Color::withRGBA(0.929, 0.925, 0.922));
    auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
    const BusinessDetailModel service = businessDetailModel ? *businessDetailModel : BusinessDetailModel();
    const std::tuple<const char*, std::string, Color> rows[] = {
        {"开通账号：", role ? role->phone : std::string(), Color::withWhite(0.561)},
        {"业务名称：", service.name, Color::withWhite(0.561)},
        {"业务费用：", feeText().value_or(""), BaseHelperTheme::currentThemeColor()},
    };
    double y = 10;
    for (const auto& [caption, value, colour] : rows) {
        auto name = View::make<platform::ui::Label>(Rect(10, y, 70, 20));
        name->setText(caption);
        name->setFont(Font::system(14));
        auto shown = View::make<platform::ui::Label>(Rect(85, y, 160, 20));
        shown->setText(value);
        shown->setFont(Font::system(14));
        shown->setTextColor(colour);
        box_->addSubview(name);
        box_->addSubview(shown);
        values_.push_back(shown);
        y += 30;
    }
    scrollView_->addSubview(box_);

    verificationNV_->setBackgroundColor(Color::white());
    verificationNV_->iconImgView()->setImage(BaseHelperTheme::themeImageWithImageName("number"));
    auto field = verificationNV_->valueTextField();
    field->setPlaceholder(kNoCodeText);
    field->keyboardType = platform::ui::KeyboardType::PhonePad;
    field->delegate = asDelegate<platform::ui::TextFieldDelegate>();
    verificationNV_->addSubview(getCodeButton_);
    scrollView_->addSubview(verificationNV_);

    tipsInfo_->setHidden(true);
    tipsInfo_->setNumberOfLines(0);
    tipsInfo_->setFont(Font::system(14));
    tipsInfo_->setTextColor(Color::withWhite(0.576));
    tipsInfo_->setText(kTipsText);
    scrollView_->addSubview(tipsInfo_);

    openBusinessButton_->setBackgroundColor(BaseHelperTheme::currentThemeColor());
    openBusinessButton_->layer().setCornerRadius(4);
    openBusinessButton_->titleLabel()->setFont(Font::system(18));
    openBusinessButton_->setTitle(service.status ? "取消" : "开通");
    openBusinessButton_->setEnabled(offersConfirmation());
    scrollView_->addSubview(openBusinessButton_);
    scrollView_->setContentSize({screenSize.width, screenSize.height});
    const double extra = openBusinessButton_->frame().maxY() + 5 - tipsInfo_->frame().maxY() + 20 + 44;
    scrollView_->handleTextFieldWithKeyboardShow({field}, std::make_shared<std::vector<double>>(1, extra));
}

void OpeningOfBusinessViewController::createEvents() {
    getCodeButton_->addAction(platform::ui::TouchUpInside,
                              weakly(&OpeningOfBusinessViewController::getVerificationCode));
    openBusinessButton_->addActionWithBlock(weakly(&OpeningOfBusinessViewController::openBusinessButtonAction));
    guardConfirmation();
    setupForDismissKeyboard();
}

bool OpeningOfBusinessViewController::shouldChangeCharactersInRange(platform::ui::TextField& field,
                                                                    platform::ui::Range range,
                                                                    const std::string& replacement) {
    if (&field != verificationNV_->valueTextField().get()) return true;
    return keepsWithin(field, range, replacement, kCodeFieldLimit);
}

void OpeningOfBusinessViewController::getVerificationCode() {
    view()->endEditing(true);
    requestOwnCode(std::nullopt, [this] {
        tipsInfo_->setHidden(false);
        Rect moved = openBusinessButton_->frame();
        moved.origin.y = tipsInfo_->frame().maxY() + 15;
        openBusinessButton_->setFrame(moved);
    });
}

void OpeningOfBusinessViewController::openBusinessButtonAction() {
    const std::string code = verificationNV_->valueTextField()->text();
    if (NSStringCategory::isNullOrEmpty(code)) {
        showProgressHudWithText(kNoCodeText);
        return;
    }
    sendConfirmation(std::string(), code);
}

}  // namespace quv
