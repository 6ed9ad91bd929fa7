/*
 * Lays out and runs the form that opens a service with a verification code, or cancels it when its
 * status is already set. The current role decides the shape: with isMobileNumber set the code goes
 * through requestOwnCode, otherwise a payer row and a hint are added and the code is requested for
 * the payer's number. createFields must run first, since it makes the views that createViews fills
 * and createEvents connects. The code button then asks for a code, and the lower button checks the
 * input before passing it to sendConfirmation.
 */
#include "services/WdOpeningOfBusinessViewController.h"

#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperTheme.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "services/ServiceCodeCountdown.h"
#include "session/BusinessModels.h"
#include "session/UserModuleData.h"
#include "session/UserModuleModels.h"
#include "shell/base/ScreenClass.h"
#include "utilities/NSStringCategory.h"
#include "views/buttons/NbButton.h"
#include "views/input/TzTextFieldScrollView.h"
#include "views/input/TzUILabel.h"

using platform::ui::Color;
using platform::ui::Font;
using platform::ui::Rect;
using platform::ui::View;

namespace quv {

QUV_REGISTER_SCREEN(WdOpeningOfBusinessViewController)

namespace {

constexpr double kWdRowHeight = 42;
// One point more than the row height, so a thin gap stays between the white rows; the box is
// clear, and the gap shows as a dividing line.
constexpr double kWdRowStep = 43;
constexpr double kWdCaptionWidth = 80;
constexpr double kWdButtonCell = 85;

std::shared_ptr<platform::ui::TextField> wdField(const Rect& frame, const std::string& placeholder) {
    auto field = View::make<platform::ui::TextField>(frame);
    field->setPlaceholder(placeholder);
    field->setFont(Font::system(14));
    field->setBackgroundColor(Color::white());
    field->setContentVerticalAlignment(platform::ui::ContentVerticalAlignment::Center);
    return field;
}

}  // namespace

bool WdOpeningOfBusinessViewController::isMobileNumber() {
    auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
    // Without a current role the answer is false, and the form asks for a payer number.
    return role && role->isMobileNumber;
}

// Adds the caption and an empty white value area to box_, which must already exist, and returns
// the area for the caller to fill. Positions inside it count from its own left edge, not the
// screen's. Index 3 gives a top of 3 * 43 = 129.
std::shared_ptr<View> WdOpeningOfBusinessViewController::addRow(size_t index, const std::string& caption) {
    const double y = static_cast<double>(index) * kWdRowStep;
    auto label = View::make<TzUILabel>(Rect(0, y, kWdCaptionWidth, kWdRowHeight), platform::ui::EdgeInsets{0, 5, 0, 5});
    label->setBackgroundColor(Color::white());
    label->setTextAlignment(platform::ui::TextAlignment::Right);
    label->setFont(Font::system(14));
    label->setText(caption);
    box_->addSubview(label);
    auto value = View::make<View>(Rect(kWdCaptionWidth, y, screenSize.width - kWdCaptionWidth, kWdRowHeight));
    value->setBackgroundColor(Color::white());
    box_->addSubview(value);
    return value;
}

void WdOpeningOfBusinessViewController::createFields() {
    const bool own = isMobileNumber();
    scrollView_ = View::make<TzTextFieldScrollView>(Rect(0, 0, screenSize.width, screenSize.height));
    // Room for four rows (4 * 43 = 172), or for five (5 * 43 = 215) when the payer row is present.
    box_ = View::make<View>(Rect(0, 0, screenSize.width, own ? 172 : 215));
    const double valueWidth = screenSize.width - kWdCaptionWidth;
    // Stays null when the role's own number is used; later methods test the pointer before
    // touching the field.
    if (!own) payNumberTextField_ = wdField(Rect(5, 0, valueWidth - 5, kWdRowHeight), kNoPayerText);
    codeField_ = wdField(Rect(5, 0, valueWidth - kWdButtonCell - 5, kWdRowHeight), kNoCodeText);
    makeCodeButton(Rect(0, 5, 80, 32));
    if (!own)
        tipsInfo_ = View::make<platform::ui::Label>(Rect(10, box_->frame().maxY() + 10, screenSize.width - 20, 60));
    // The button follows whatever stands above it: at 172 + 30 = 202 without the hint, or at 295
    // with it, since the hint runs from 225 to 285.
    const double buttonTop = own ? box_->frame().maxY() + 30 : tipsInfo_->frame().maxY() + 10;
    openBusinessButton_ = View::make<NbButton>(Rect(10, buttonTop, screenSize.width - 20, 40));
}

void WdOpeningOfBusinessViewController::createViews() {
    view()->setBackgroundColor(Color::withRGB255(247, 247, 245));
    view()->addSubview(scrollView_);
    box_->setBackgroundColor(Color::clear());
    box_->layer().setBorderWidth(1);
    box_->layer().setBorderColor(Color::withRGBA(0.929, 0.925, 0.922));
    // An empty model stands in when no detail was given, so the name and status can be read below
    // without a null test.
    const BusinessDetailModel service = businessDetailModel ? *businessDetailModel : BusinessDetailModel();
    auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
    const std::pair<const char*, std::string> texts[] = {{"开通账号：", role ? role->phone : std::string()},
                                                         {"业务名称：", service.name},
                                                         {"业务费用：", feeText().value_or("")}};
    // Counts the rows as they are added: the three fixed texts take 0 to 2, then the code row
    // takes 3, or 4 when the payer row comes before it.
    size_t index = 0;
    for (const auto& [caption, text] : texts) {
        auto value = addRow(index++, caption);
        auto label = View::make<platform::ui::Label>(Rect(5, 0, value->frame().width() - 5, kWdRowHeight));
        label->setFont(Font::system(14));
        label->setText(text);
        value->addSubview(label);
    }
    if (payNumberTextField_) {
        addRow(index++, "付费号码：")->addSubview(payNumberTextField_);
        payNumberTextField_->delegate = asDelegate<platform::ui::TextFieldDelegate>();
    }
    auto codeRow = addRow(index, "验证码：");
    codeRow->addSubview(codeField_);
    codeField_->delegate = asDelegate<platform::ui::TextFieldDelegate>();
    // Takes the last 85 points of the row, exactly where the code field ends. On a screen 320 wide
    // the value area is 240, the field runs from 5 to 155 and this cell from 155 to 240.
    auto cell = View::make<View>(Rect(codeRow->frame().width() - kWdButtonCell, 0, kWdButtonCell, kWdRowHeight));
    cell->setBackgroundColor(Color::white());
    cell->addSubview(getCodeButton_);
    codeRow->addSubview(cell);
    scrollView_->addSubview(box_);

    if (tipsInfo_) {
        tipsInfo_->setNumberOfLines(0);
        tipsInfo_->setFont(Font::system(14));
        tipsInfo_->setTextColor(Color::withRGB255(224, 39, 39));
        tipsInfo_->setText(kPayerHint);
        scrollView_->addSubview(tipsInfo_);
    }
    openBusinessButton_->setBackgroundColor(BaseHelperTheme::currentThemeColor());
    openBusinessButton_->layer().setCornerRadius(4);
    openBusinessButton_->titleLabel()->setFont(Font::system(18));
    openBusinessButton_->setTitle(service.status ? "取消" : "提交");
    openBusinessButton_->setEnabled(offersConfirmation());
    scrollView_->addSubview(openBusinessButton_);
    scrollView_->setContentSize({screenSize.width, screenSize.height});
    // The distance from the bottom of the box to 5 points below the button: 202 + 40 + 5 - 172 =
    // 75 without the payer row, 295 + 40 + 5 - 215 = 125 with it. The list passed on holds this
    // value once for each field.
    const double extra = openBusinessButton_->frame().maxY() + 5 - box_->frame().maxY();
    if (payNumberTextField_) {
        scrollView_->handleTextFieldWithKeyboardShow({payNumberTextField_, codeField_},
                                                     std::make_shared<std::vector<double>>(2, extra));
    } else {
        scrollView_->handleTextFieldWithKeyboardShow({codeField_}, std::make_shared<std::vector<double>>(1, extra));
    }
}

void WdOpeningOfBusinessViewController::createEvents() {
    getCodeButton_->addAction(platform::ui::TouchUpInside,
                              weakly(&WdOpeningOfBusinessViewController::getVerificationCode));
    openBusinessButton_->addActionWithBlock(weakly(&WdOpeningOfBusinessViewController::openBusinessButtonAction));
    guardConfirmation();
    setupForDismissKeyboard();
}

bool WdOpeningOfBusinessViewController::shouldChangeCharactersInRange(platform::ui::TextField& field,
                                                                      platform::ui::Range range,
                                                                      const std::string& replacement) {
    // Limits the length in the two input fields alone. A null payNumberTextField_ matches no
    // field, so the test also holds when there is no payer row.
    if (&field != codeField_.get() && &field != payNumberTextField_.get()) return true;
    return keepsWithin(field, range, replacement, kFieldLimit);
}

void WdOpeningOfBusinessViewController::getVerificationCode() {
    view()->endEditing(true);
    const bool own = isMobileNumber();
    const std::string payer = payNumberTextField_ ? payNumberTextField_->text() : std::string();
    // Checked before the countdown starts, so a missing payer number does not set it running.
    if (!own && NSStringCategory::isNullOrEmpty(payer)) {
        showProgressHudWithText(kNoPayerText);
        return;
    }
    if (own) {
        requestOwnCode(std::string(kAskingText), [this] { showProgressHudWithText(kSentText); });
        return;
    }
    // Starts with the tap, not with the answer. A failure stops it again, while a success lets it
    // run on.
    countdown_->startDurationTimer();
    // Holds a plain this, because it is called from inside the whileShown callback given to
    // requestAuthCode.
    auto sent = [this] {
        BaseHelperPrompts::hideProgressHudInView(*view());
        showProgressHudWithText(kSentText);
    };
    auto failed = whileShown([this](const std::string& text, int64_t code) {
        BaseHelperPrompts::hideProgressHudInView(*view());
        showProgressHudWithFailText(text, code);
        countdown_->stopDurationTimer();
    });
    // The same status that titles the button picks the request's number: 3 when it is set, 2 when
    // it is not or when there is no detail model.
    const bool opened = businessDetailModel && businessDetailModel->status;
    UserModuleData::requestAuthCode(payer, opened ? 3 : 2, nullptr,
                                    whileShown([sent](const std::shared_ptr<GetCaptchaModel>&) { sent(); }), failed);
}

void WdOpeningOfBusinessViewController::openBusinessButtonAction() {
    const std::string code = codeField_->text();
    std::string message = NSStringCategory::isNullOrEmpty(code) ? kNoCodeText : "";
    // Stays empty when the role's own number is used, so sendConfirmation gets a phone just for a
    // separate payer.
    std::optional<std::string> phone;
    if (!isMobileNumber()) {
        const std::string payer = payNumberTextField_ ? payNumberTextField_->text() : std::string();
        if (NSStringCategory::isNullOrEmpty(payer)) {
            // Replaces a message about the code, so with both fields empty the user is told about
            // the payer number first, the upper of the two rows.
            message = kNoPayerText;
        } else {
            phone = payer;
        }
    }
    if (!message.empty()) {
        showProgressHudWithText(message);
        return;
    }
    sendConfirmation(phone, code);
}

}  // namespace quv
