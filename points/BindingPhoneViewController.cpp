/*
 * Builds the phone-binding form, checks the typed number, sends it and shows the outcome.
 * createFields makes the views and must run first, because createViews and createEvents
 * dereference them; createEvents makes the command that bindingPhoneAction relies on. A typed
 * number passes the text-field callbacks, which steer length and border colour, then
 * bindingPhoneAction strips the dashes and hands the digits to CentModuleData through binding_.
 * The answer comes back to bound or refused, and the alerts raised there lead on to another page
 * or close the screen.
 */
#include "points/BindingPhoneViewController.h"

#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperTheme.h"
#include "helpers/ConfirmedCommand.h"
#include "platform/foundation/Text.h"
#include "platform/ui/Button.h"
#include "platform/ui/DigitMaskFormatter.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "points/CentModels.h"
#include "points/CentModuleData.h"
#include "points/PointMainViewController.h"
#include "points/PointsPages.h"
#include "points/TlPointsHomeModuleData.h"
#include "session/UnknownOutcomes.h"
#include "shell/base/ScreenClass.h"
#include "utilities/TzStaticHelper.h"
#include "views/alerts/TzAlertView.h"
#include "views/buttons/NbButton.h"

namespace quv {

namespace ui = platform::ui;
using ui::Color;
using ui::Font;
using ui::Rect;
using ui::View;

QUV_REGISTER_SCREEN(BindingPhoneViewController)

namespace {

// The field's text before a change of 12 characters: ten digits and two
// dashes, so the change brings the eleventh.
constexpr size_t kCompletingLength = 12;

// Wraps a plain action so that it runs only in the recognized state; other states the recognizer
// reports do nothing.
std::shared_ptr<ui::TapGestureRecognizer> bindingTap(std::function<void()> action) {
    return std::make_shared<ui::TapGestureRecognizer>([action = std::move(action)](ui::GestureRecognizer& tap) {
        if (tap.state() == ui::GestureRecognized) action();
    });
}

}  // namespace

void BindingPhoneViewController::createFields() {
    // Each frame starts from the bottom of the one above, so changing one height moves everything
    // below it: label 20 to 50, field 60 to 97, button 117 to 151, hint 171 to 201. Widths come
    // from the main screen, not from this view.
    const double w = ui::Screen::main().bounds.width();
    converPhoneLabel = View::make<ui::Label>(Rect(20, 20, w - 40, 30));
    phoneTextFiled = View::make<ui::TextField>(Rect(10, converPhoneLabel->frame().maxY() + 10, w - 20, 37));
    bindingBtn = NbButton::buttonWithFrame(Rect(10, phoneTextFiled->frame().maxY() + 20, w - 20, 34), 0,
                                           weakly(&BindingPhoneViewController::bindingPhoneAction));
    warningLabel = View::make<ui::Label>(Rect(20, bindingBtn->frame().maxY() + 20, w - 40, 30));
}

void BindingPhoneViewController::createViews() {
    setTitle(kTitle);
    converPhoneLabel->setText(kPromptText);
    converPhoneLabel->setFont(Font::system(15));
    converPhoneLabel->setTextColor(Color::black());
    converPhoneLabel->setNumberOfLines(1);
    // createEvents hangs a tap recognizer on this label, so the label has to take touches.
    converPhoneLabel->setUserInteractionEnabled(true);

    // This first call also gives the border its width; until then nothing here has set one.
    setBorderColor(Color::lightGray());
    phoneTextFiled->layer().setCornerRadius(4);
    phoneTextFiled->setClipsToBounds(true);
    phoneTextFiled->clearsOnBeginEditing = true;
    phoneTextFiled->setClearButtonMode(ui::ViewMode::WhileEditing);
    phoneTextFiled->keyboardType = ui::KeyboardType::NumberPad;
    // The mask puts dashes into the field's own text, so lengths taken from text() count them and
    // the digits have to be extracted before use.
    phoneTextFiled->formatter = std::make_shared<ui::DigitMaskFormatter>(kMask);

    bindingBtn->setBackgroundColor(BaseHelperTheme::currentThemeColor());
    bindingBtn->setTitle(kBindTitle);
    bindingBtn->titleLabel()->setFont(Font::system(13));
    bindingBtn->setTitleColor(Color::white());
    bindingBtn->layer().setCornerRadius(4);
    bindingBtn->setClipsToBounds(true);

    warningLabel->setText(kHintText);
    warningLabel->setFont(Font::system(13));
    warningLabel->setTextColor(Color::red());

    // The list type is spelled out because the four pointers differ in type and a mixed braced
    // list cannot be deduced; each converts to a View pointer.
    for (const auto& child :
         std::initializer_list<std::shared_ptr<View>>{converPhoneLabel, phoneTextFiled, bindingBtn, warningLabel}) {
        view()->addSubview(child);
    }
}

void BindingPhoneViewController::createEvents() {
    // bindingPhoneAction uses binding_ without a null check, so it has to be made here before the
    // button can be tapped.
    binding_ = ConfirmedCommand::make(kUnknownResultText);
    binding_->guard(bindingBtn);
    // A binding whose outcome is not known is not sent again.
    binding_->forItem(UnknownOutcomes::bindingKey(), CentModuleData::kBindPhoneCmd, OutcomeEffect::Unseen);
    // The screen reads no bound number: once the binding's wait is over it
    // reads the points centre, whose answer ends it. Quietly: nobody asked.
    binding_->readsItemWith([] {
        TlPointsHomeModuleData::requestTlPointsHomePageStart(nullptr, nullptr,
                                                             FailureBlock::of([](const response::Failure&) {}));
    });
    // The border colours and the length limit both live in the delegate methods, so they work only
    // once this is set.
    phoneTextFiled->delegate = asDelegate<ui::TextFieldDelegate>();
    view()->addGestureRecognizer(bindingTap(weakly(&BindingPhoneViewController::tapGestureAction)));
    converPhoneLabel->addGestureRecognizer(bindingTap(weakly(&BindingPhoneViewController::tapGestureAction)));
}

void BindingPhoneViewController::tapGestureAction() {
    // A number pad has no return key, so a tap on the background or the prompt is what puts the
    // keyboard away.
    phoneTextFiled->resignFirstResponder();
}

void BindingPhoneViewController::setBorderColor(const Color& color) {
    phoneTextFiled->layer().setBorderColor(color);
    phoneTextFiled->layer().setBorderWidth(1);
}

// Decides from the text as it stands before the change. With "123-4567-890" in the field (12
// units) one more digit is let in and turns the border green; with "123-4567-8901" (13 units)
// further input is refused. A deletion arrives as an empty replacement and is let through at any
// length, otherwise a full field could not be corrected.
bool BindingPhoneViewController::shouldChangeCharactersInRange(ui::TextField& field, ui::Range,
                                                               const std::string& replacement) {
    const size_t length = platform::text::utf16Length(field.text());
    if (replacement.empty() || length < kCompletingLength) {
        setBorderColor(Color::lightGray());
        return true;
    }
    if (length == kCompletingLength) {
        setBorderColor(Color::green());
        return true;
    }
    // Reached only with more than 12 units present and something to insert; the border keeps its
    // colour.
    return false;
}

bool BindingPhoneViewController::textFieldShouldClear(ui::TextField&) {
    // An emptied field no longer holds the number that green stood for.
    setBorderColor(Color::lightGray());
    return true;
}

// ---- Binding --------------------------------------------------------------------------------

void BindingPhoneViewController::bindingPhoneAction() {
    // A call while a binding is still out ends here, before the field is read or any prompt is
    // shown.
    if (binding_->isOut()) return;
    // "123-4567-8901" becomes "12345678901"; with its dashes the text would be 13 long and fail
    // the length test below.
    const std::string digits = ui::DigitMaskFormatter::digitsOf(phoneTextFiled->text());
    // Done before the check, so the keyboard is down both for the wrong-number prompt and for
    // sending.
    view()->endEditing(true);
    if (!TzStaticHelper::isValidateTelNumber(digits) || digits.size() != kNumberDigits) {
        showProgressHudWithText(kWrongNumberText);
        return;
    }
    // The lambda borrows digits by reference, so it may run only while this method does.
    // requestBindPhone copies the number into the request and into its callbacks, so nothing needs
    // the local afterwards.
    binding_->send(weakly(&BindingPhoneViewController::bound), weakly(&BindingPhoneViewController::refused),
                   [&digits](auto answered, auto failed, auto ended) {
                       CentModuleData::sharedCentModuleData()->requestBindPhone(digits, nullptr, answered, failed,
                                                                                ended);
                   });
}

void BindingPhoneViewController::bound(const std::shared_ptr<BindPhoneResultModel>& result) {
    // The result may be null and the address may be absent; both become an empty optional. It is
    // copied out here because the exchange action runs later, when the user taps.
    const std::optional<std::string> recordUrl = result ? result->recordUrl : std::nullopt;
    auto alert = View::make<TzAlertView>(
        std::nullopt, std::string(kBoundText),
        [](ui::Button& left, ui::Button* right) {
            // The right button comes as a pointer that can be null, the left one as a reference,
            // hence the checks on the right one alone.
            for (ui::Button* button : {&left, right}) {
                if (button) button->setBackgroundColor(BaseHelperTheme::currentThemeColor());
            }
            left.setTitle(kShowPointsTitle);
            if (right) right->setTitle(kExchangeTitle);
        },
        whileShown([this] { navigationToPointMainVC(); }),
        whileShown([this, recordUrl] { convertWithUrl(recordUrl); }));
    alert->setCanCancelTouch(false);
    alert->show();
}

void BindingPhoneViewController::refused(const std::string& text, int64_t code) {
    // Only the not-operator code gets the notice that leads off the screen; after other failures
    // the user stays here and can try again.
    if (code != CentModuleData::kNotOperatorNumberCode) {
        showProgressHudWithFailText(text, code);
        return;
    }
    auto notice = View::make<TzAlertView>(
        std::string(kNoticeTitle), std::string(kNotOperatorText), asDelegate<TzAlertViewDelegate>(),
        std::vector<ButtonDescription>{{"确定", BaseHelperTheme::currentThemeColor()}});
    // alertView recognises the notice by this tag; without it the button would leave the screen
    // open.
    notice->setTag(kNotOperatorAlertTag);
    notice->setCanCancelTouch(true);
    notice->show();
}

void BindingPhoneViewController::alertView(TzAlertView& alert, int64_t) {
    // The index is not looked at because the notice has a single button.
    if (alert.tag() == kNotOperatorAlertTag) popViewController();
}

void BindingPhoneViewController::navigationToPointMainVC() {
    // Without a navigation stack there is nothing to push on, and the tap has no further effect.
    if (auto* nav = navigationController()) nav->pushViewController(std::make_shared<PointMainViewController>(), true);
}

// An absent address is passed on as it came; no default is put in its place here.
void BindingPhoneViewController::convertWithUrl(const std::optional<std::string>& url) {
    PointsPages::open(sharedController(), url, std::string(kExchangeTitle));
}

}  // namespace quv
