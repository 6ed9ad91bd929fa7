#include "services/OtherPhoneOpenAccountViewController.h"

#include "helpers/AlertHelperView.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperTheme.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "services/BusinessRecords.h"
#include "session/BusinessModels.h"
#include "shell/base/ScreenClass.h"
#include "utilities/NSStringCategory.h"
#include "views/buttons/NbButton.h"
#include "views/input/TzTextFieldScrollView.h"

using platform::ui::Color;
using platform::ui::Font;
using platform::ui::Rect;
using platform::ui::View;

namespace quv {

QUV_REGISTER_SCREEN(OtherPhoneOpenAccountViewController)

void OtherPhoneOpenAccountViewController::createFields() {
    scrollView_ = View::make<TzTextFieldScrollView>(Rect(0, 0, screenSize.width, screenSize.height));
}

void OtherPhoneOpenAccountViewController::createViews() {
    setTitle(BusinessRecords::withBrand("开通%@"));
    view()->addSubview(scrollView_);
}

void OtherPhoneOpenAccountViewController::createEvents() {
    setupForDismissKeyboard();
    requestSMSContent();
}

void OtherPhoneOpenAccountViewController::viewWillAppear(bool animated) {
    OpenAccountSmsScreen::viewWillAppear(animated);
    scrollView_->RegisterKeyboardNotify();
}

void OtherPhoneOpenAccountViewController::viewWillDisappear(bool animated) {
    OpenAccountSmsScreen::viewWillDisappear(animated);
    scrollView_->RemoveKeyboardNotify();
}

void OtherPhoneOpenAccountViewController::requestSMSContent() {
    fetchSms([this] { createInfoView(); });
}

void OtherPhoneOpenAccountViewController::createInfoView() {
    const double w = screenSize.width;
    const std::string phone = businessSmsModel_ ? businessSmsModel_->phone : std::string();
    guideLabel_ = View::make<platform::ui::Label>(Rect(15, 10, w - 23, 0));
    guideLabel_->setFont(Font::system(14));
    guideLabel_->setNumberOfLines(0);
    guideLabel_->setLineBreakMode(platform::ui::LineBreakMode::CharWrap);
    guideLabel_->setText(
        BusinessRecords::filled("\t请输入待开通的手机号码，开通指令短信将发送至该号码处。请收到短信后转发至%@开通%@。",
                                {phone, AlertHelperView::brandTitle()}));
    const double height = guideLabel_->sizeThatFits({w - 23, platform::ui::kUnlimited}).height;
    guideLabel_->setFrame(Rect(15, 10, w - 23, height));
    scrollView_->addSubview(guideLabel_);

    phoneTF_ = View::make<platform::ui::TextField>(Rect(15, guideLabel_->frame().maxY() + 20, w - 30, 35));
    phoneTF_->setLeftView(View::make<View>(Rect(0, 0, 15, 35)));
    phoneTF_->setLeftViewMode(platform::ui::ViewMode::Always);
    phoneTF_->setPlaceholder(BusinessRecords::withBrand("输入要开通%@的手机号码"));
    phoneTF_->layer().setCornerRadius(5);
    phoneTF_->layer().setBorderWidth(1);
    phoneTF_->layer().setBorderColor(Color::withWhite(0.8).withAlpha(0.9));
    phoneTF_->setClearButtonMode(platform::ui::ViewMode::Always);
    phoneTF_->keyboardType = platform::ui::KeyboardType::PhonePad;
    phoneTF_->delegate = asDelegate<platform::ui::TextFieldDelegate>();
    scrollView_->addSubview(phoneTF_);

    confirmButton_ = View::make<NbButton>(Rect(15, phoneTF_->frame().maxY() + 20, w - 30, 40));
    confirmButton_->setTitle(kSendTitle);
    confirmButton_->layer().setCornerRadius(4);
    confirmButton_->setBackgroundColor(BaseHelperTheme::currentThemeColor());
    confirmButton_->addActionWithBlock(weakly(&OtherPhoneOpenAccountViewController::confirm));
    scrollView_->addSubview(confirmButton_);
    scrollView_->setContentSize({w, confirmButton_->frame().maxY() + 20});
    scrollView_->handleTextFieldWithKeyboardShow({phoneTF_});
}

void OtherPhoneOpenAccountViewController::confirm() {
    const std::string number = phoneTF_ ? phoneTF_->text() : std::string();
    if (NSStringCategory::isNullOrEmpty(number)) {
        showProgressHudWithText(BusinessRecords::withBrand("请输入要开通%@的手机号码"));
        return;
    }
    if (businessSmsModel_) sendSMSWithPhone(number, businessSmsModel_->msn);
}

}  // namespace quv
