/*
 * Builds and runs the form that orders a learning app's service by SMS code. createFields makes
 * the controls, createViews places them, and createEvents wires them and measures their frames, so
 * the three must run in that order. Subclasses supply the layout numbers, the phone and the order
 * itself through metrics, codePhone and order; this class sends the requests and shows the
 * results. Asking for a code and ordering are separate paths: the first drives countdown_, the
 * second goes through order_, which guards the order button. An accepted order puts an overlay on
 * the window and returns to the root screen.
 */
#include "services/BussinessOrderForm.h"

#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperText.h"
#include "helpers/BaseHelperTheme.h"
#include "helpers/ConfirmedCommand.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "services/BussinessOrderLook.h"
#include "services/ServiceCodeCountdown.h"
#include "session/UnknownOutcomes.h"
#include "session/UserModuleData.h"
#include "session/UserModuleModels.h"
#include "study/CPModels.h"
#include "utilities/MoneyText.h"
#include "views/buttons/NbButton.h"
#include "views/input/TzTextFieldScrollView.h"

using platform::ui::Color;
using platform::ui::Font;
using platform::ui::Rect;
using platform::ui::View;

namespace quv {

namespace {

constexpr uint64_t kOrderCodeType = 5;
// How far above the keyboard "立即订购" stays while a field is edited.
constexpr double kOrderButtonClearance = 10;
const Color kOrderBlue = Color::withHex(0x3280be);
const Color kOrderOrange = Color::withHex(0xf9914b);
const Color kOrderCaptionGrey = Color::withHex(0x999999);

}  // namespace

// A route without "detailModel" or "title" leaves the present value alone, while businessCode is
// overwritten on each call. The code has to be in place before createEvents, which builds the
// unknown-outcome key from it.
void BussinessOrderForm::takeRouteValues(const RouteParameters& parameters) {
    if (const auto* app = route::valueOf<std::shared_ptr<CPModel>>(parameters, "detailModel")) detailModel = *app;
    businessCode = route::text(parameters, "businessCode");
    if (parameters.count("title")) setTitle(route::text(parameters, "title"));
}

// Before createFields has run there is no countdown to ask, so the full length is reported.
int32_t BussinessOrderForm::timerMaxSeconds() const {
    return countdown_ ? countdown_->timerMaxSeconds() : ServiceCodeCountdown::kSeconds;
}

void BussinessOrderForm::styleField(platform::ui::TextField& field, const std::string& placeholder) {
    field.setPlaceholder(placeholder);
    field.keyboardType = platform::ui::KeyboardType::PhonePad;
    field.setTextAlignment(platform::ui::TextAlignment::Center);
    field.setFont(Font::system(14));
    field.setBackgroundColor(Color::white());
    field.layer().setBorderWidth(1);
    field.layer().setBorderColor(Color::withHex(0xbdbdbd));
    field.layer().setCornerRadius(4);
}

void BussinessOrderForm::createFields() {
    bussinessTitleLable_ = View::make<platform::ui::Label>();
    bussinessNameLable_ = View::make<platform::ui::Label>();
    bussinessFeeTitleLabel_ = View::make<platform::ui::Label>();
    bussinessFeeLable_ = View::make<platform::ui::Label>();
    label_ = View::make<platform::ui::Label>();
    verifyCodTextView_ = View::make<platform::ui::TextField>();
    sendVerifyCodeButton_ = View::make<platform::ui::Button>(Rect(), platform::ui::ButtonType::Custom);
    // Grey while it takes no tap.
    confirmButton_ = View::make<NbButton>(Rect());
    // The countdown is given the send button itself, so that button has to exist before this line.
    countdown_ = ServiceCodeCountdown::make(sendVerifyCodeButton_, kOrderBlue, Color::withHex(0xbfbfbf));
    order_ = ConfirmedCommand::make(BussinessOrderLook::current().unknownResultText());
    // confirmOrderBussinessAction asks this same command whether an order is out, so the button
    // and the tap handler follow one state.
    order_->guard(confirmButton_);
    order_->keepsUnavailableOnceDone();
}

// Subviews are placed from the top down, because the code row is measured from the bottom edge of
// topView_. Widths derive from screenSize, but the order button's position derives from the height
// of the view.
void BussinessOrderForm::createViews() {
    const Metrics m = metrics();
    const double w = screenSize.width;
    view()->setBackgroundColor(Color::withHex(0xf4f4f4));
    content_ = View::make<TzTextFieldScrollView>(view()->bounds());
    view()->addSubview(content_);

    topView_ = View::make<View>(Rect(0, 0, w, 90));
    topView_->setBackgroundColor(Color::white());
    content_->addSubview(topView_);
    for (const auto& [caption, text, y] :
         {std::tuple{bussinessTitleLable_, kNameTitle, 20.0}, std::tuple{bussinessFeeTitleLabel_, kFeeTitle, 50.0}}) {
        caption->setFrame(Rect(m.left, y, 80, 20));
        caption->setText(text);
        caption->setFont(Font::system(15));
        caption->setTextColor(kOrderCaptionGrey);
        topView_->addSubview(caption);
    }
    bussinessNameLable_->setFrame(Rect(w - 150, 20, 140, 20));
    bussinessNameLable_->setFont(m.nameFont);
    bussinessNameLable_->setTextColor(Color::black());
    bussinessNameLable_->setTextAlignment(platform::ui::TextAlignment::Right);
    // The unit starts where the fee's frame ends: at a width of 375 the right-aligned fee spans
    // 225 to 325 and the unit 325 to 365, so the two read as one text.
    label_->setFrame(Rect(w - 50, 50, 40, 20));
    label_->setText(kFeeUnit);
    bussinessFeeLable_->setFrame(Rect(w - 150, 50, 100, 20));
    bussinessFeeLable_->setTextColor(kOrderOrange);
    bussinessFeeLable_->setTextAlignment(platform::ui::TextAlignment::Right);
    // Fee and unit change font together; without a feeFont both keep the label's default, so they
    // still match.
    if (m.feeFont) {
        label_->setFont(*m.feeFont);
        bussinessFeeLable_->setFont(*m.feeFont);
    }
    for (const auto& value : {bussinessNameLable_, bussinessFeeLable_, label_}) topView_->addSubview(value);

    // The band is 90 high, so a codeFieldTop of 40 puts the code field and the send button at 130.
    const double codeTop = topView_->frame().maxY() + m.codeFieldTop;
    verifyCodTextView_->setFrame(Rect(m.left, codeTop, w - 130, 30));
    styleField(*verifyCodTextView_, kCodePlaceholder);
    content_->addSubview(verifyCodTextView_);

    sendVerifyCodeButton_->setFrame(Rect(w - 15 - 80, codeTop, 80, 30));
    sendVerifyCodeButton_->setTitle(kSendCodeTitle);
    sendVerifyCodeButton_->setTitleColor(Color::white());
    sendVerifyCodeButton_->titleLabel()->setFont(Font::system(12));
    sendVerifyCodeButton_->setBackgroundColor(kOrderBlue);
    sendVerifyCodeButton_->layer().setCornerRadius(4);
    content_->addSubview(sendVerifyCodeButton_);

    // The button is placed from the bottom: in a view 667 high it starts at 367 and ends at 397.
    confirmButton_->setFrame(Rect(m.left, view()->bounds().height() - 300, w - 2 * m.left, 30));
    confirmButton_->setTitle(kOrderTitle);
    confirmButton_->setTitleColor(Color::white());
    confirmButton_->setBackgroundColor(kOrderOrange);
    confirmButton_->layer().setCornerRadius(4);
    content_->addSubview(confirmButton_);
    updateLabelDate();
}

// The fee is empty both when there is no app and when its price gives no amount. The unit and the
// order button are then hidden along with it; the name label changes only when there is an app.
void BussinessOrderForm::updateLabelDate() {
    const auto fee = detailModel ? MoneyText::yuan(detailModel->price) : std::nullopt;
    if (detailModel) bussinessNameLable_->setText(detailModel->name);
    // No amount, and no order, at a price that is not known.
    bussinessFeeLable_->setText(fee.value_or(""));
    label_->setHidden(!fee);
    confirmButton_->setHidden(!fee);
}

// Needs the frames set by createViews: the keyboard distances below are computed once, here, and
// do not follow later layout changes.
void BussinessOrderForm::createEvents() {
    sendVerifyCodeButton_->addAction(platform::ui::TouchUpInside, weakly(&BussinessOrderForm::sendVerifyCodeAction));
    confirmButton_->addAction(platform::ui::TouchUpInside, weakly(&BussinessOrderForm::confirmOrderBussinessAction));
    // The package the app's order buys, whichever form, list or detail sent a
    // command for it, is not offered again while its outcome is not known.
    order_->forItem(UnknownOutcomes::ownServiceKey(businessCode), UserModuleData::kOpenCampusServiceCmd);
    setupForDismissKeyboard();
    // Whichever field is edited, the keyboard leaves "立即订购" above it.
    auto fields = typedFields();
    // One distance per field, in the order of fields, from the field's bottom edge to 10 points
    // below the order button. With a code field ending at 160 and a button ending at 397 it is 397
    // + 10 - 160 = 247. The subtraction only makes sense for fields placed directly in content_,
    // as the button is.
    auto clearances = std::make_shared<std::vector<double>>();
    for (const auto& field : fields)
        clearances->push_back(confirmButton_->frame().maxY() + kOrderButtonClearance - field->frame().maxY());
    content_->handleTextFieldWithKeyboardShow(fields, clearances);
}

void BussinessOrderForm::viewWillAppear(bool animated) {
    BaseViewController::viewWillAppear(animated);
    // Registered on each appearance and removed on each disappearance, so the two calls stay
    // paired. content_ is null until createViews has run.
    if (content_) content_->RegisterKeyboardNotify();
}

void BussinessOrderForm::viewWillDisappear(bool animated) {
    BaseViewController::viewWillDisappear(animated);
    if (content_) content_->RemoveKeyboardNotify();
}

// A subclass with more fields overrides this; each field returned gets its own keyboard distance
// in createEvents.
std::vector<std::shared_ptr<platform::ui::TextField>> BussinessOrderForm::typedFields() {
    return {verifyCodTextView_};
}

// The number is read once and copied into the reply handler, so codeSent receives the number the
// code was requested for even if a field has been edited meanwhile. When codePhone gives none, the
// method returns before the loading view appears.
void BussinessOrderForm::sendVerifyCodeAction() {
    const auto phone = codePhone();
    if (!phone) return;
    BaseHelperPrompts::showProgressLoadingInView(*view());
    UserModuleData::requestCpBussinessAuthCode(
        *phone, businessCode, kOrderCodeType, [] {},
        whileShown([this, phone](const std::shared_ptr<GetCaptchaModel>& reply) {
            countdown_->startDurationTimer();
            codeSent(*phone);
            // A missing reply is shown as state 1 without a text.
            showProgressHudWithFailText(reply ? reply->msg : std::nullopt, reply ? reply->state : 1);
            BaseHelperPrompts::hideProgressHudInView(*view());
        }),
        whileShown([this](const std::string& text, int64_t code) {
            BaseHelperPrompts::hideProgressHudInView(*view());
            showProgressHudWithFailText(text, code);
            countdown_->stopDurationTimer();
        }));
}

void BussinessOrderForm::confirmOrderBussinessAction() {
    // Checked before order() is called, since order() may show a prompt of its own, which would be
    // out of place while an earlier order is still unanswered.
    if (order_->isOut()) return;
    auto params = order();
    if (!params) return;
    // The command gets the success handler, the failure handler and a function that starts the
    // request with the callbacks it is handed. That function holds params by reference, so it is
    // valid only while this method is running.
    order_->send(
        whileShown([this](const std::shared_ptr<RootModel>&) {
            // The overlay is attached through this screen's window, so it has to go up before the
            // pop takes the screen away.
            alertViewShow();
            if (auto nav = navigationController()) nav->popToRootViewController(true);
        }),
        whileShown([this](const std::string& text, int64_t) { showPromptWithTitle(std::string(kFailedTitle), text); }),
        [&params](auto answered, auto failed, auto ended) {
            UserModuleData::requestOpenCampusService(params, nullptr, answered, failed, ended);
        });
}

void BussinessOrderForm::alertViewShow() {
    // A view that is in no window has nowhere to put the overlay, so nothing is built.
    platform::ui::Window* window = view()->window();
    if (!window) return;
    const Rect screen = platform::ui::Screen::main().bounds;
    backView_ = View::make<View>(screen);
    backView_->setBackgroundColor(Color::black());
    backView_->setAlpha(0.5);
    // The box is centred: on a 375 by 667 screen it is 335 wide and starts at 263.5. The parts
    // inside are placed from boxWidth, which puts the 52-point icon at 141.5.
    alertView_ = View::make<View>(Rect(20, (screen.height() - 140) / 2, screen.width() - 40, 140));
    alertView_->setBackgroundColor(Color::white());
    alertView_->layer().setCornerRadius(4);
    const double boxWidth = alertView_->frame().width();

    auto icon = View::make<platform::ui::ImageView>(Rect((boxWidth - 52) / 2, 10, 52, 52));
    icon->setImage(BaseHelperTheme::themeImageWithImageName(kConfirmIcon));
    auto text = BaseHelperText::plainLabel(Rect(10, 70, boxWidth - 20, 30), kSubmittedText, 13, Color::black());
    text->setNumberOfLines(0);
    text->setTextAlignment(platform::ui::TextAlignment::Center);
    // The half-point line ends at 105, exactly where the button begins; the button ends at 135 in
    // a box 140 high.
    auto line = View::make<View>(Rect(0, 104.5, boxWidth, 0.5));
    line->setBackgroundColor(Color::withHex(0xe3e4e4));
    auto understood = View::make<platform::ui::Button>(Rect(0, 105, boxWidth, 30), platform::ui::ButtonType::Custom);
    understood->setTitle(kUnderstoodTitle);
    understood->setTitleColor(kOrderBlue);
    // The overlay outlives the screen (it stays over the root screen after the
    // pop), so its button holds only the two views, never the screen.
    std::weak_ptr<View> back = backView_, box = alertView_;
    understood->addAction(platform::ui::TouchUpInside, [back, box](platform::ui::Control&) {
        if (auto b = back.lock()) b->removeFromSuperview();
        if (auto a = box.lock()) a->removeFromSuperview();
    });
    for (const auto& part : std::vector<std::shared_ptr<View>>{icon, text, line, understood})
        alertView_->addSubview(part);
    // The dimming view goes in first so that the box lies over it. They are siblings, so the half
    // transparency is set on the dimming view alone.
    window->addSubview(backView_);
    window->addSubview(alertView_);
}

// Either view may be missing, so this can be called when no overlay was shown, or twice. Resetting
// the pointers makes backView() and alertBox() return nullptr again.
void BussinessOrderForm::cancelAction() {
    if (backView_) backView_->removeFromSuperview();
    if (alertView_) alertView_->removeFromSuperview();
    backView_.reset();
    alertView_.reset();
}

}  // namespace quv
