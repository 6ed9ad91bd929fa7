// The service opening form: its rows by the edition's look, the prefill,
// the pickers, the checks in order, the code with its countdown, and the
// order or the SMS screen.
#include "services/RegisterGuideViewController.h"

#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperShortTexts.h"
#include "helpers/BaseHelperTheme.h"
#include "helpers/ConfirmedCommand.h"
#include "helpers/UserLevelHelper.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "services/BusinessRecords.h"
#include "services/BussinessOrderLook.h"
#include "services/BussinessViewController.h"
#include "services/OpenAccountViewController.h"
#include "services/OpenBusinessListViewController.h"
#include "services/OtherPhoneOpenAccountViewController.h"
#include "services/ServiceCodeCountdown.h"
#include "session/BusinessModels.h"
#include "session/UnknownOutcomes.h"
#include "session/UserModuleData.h"
#include "session/UserModuleModels.h"
#include "shell/RouteHelper.h"
#include "shell/base/ScreenClass.h"
#include "utilities/MoneyText.h"
#include "utilities/NSStringCategory.h"
#include "views/buttons/NbButton.h"
#include "views/input/TzImageValueView.h"
#include "views/input/TzTextFieldScrollView.h"
#include "views/rows/TzNameValue.h"

using platform::ui::Color;
using platform::ui::Font;
using platform::ui::Rect;
using platform::ui::View;

namespace quv {

QUV_REGISTER_SCREEN(RegisterGuideViewController)

// Makes the form with the route's "registerType" (when given), then goes as
// the generic route goes.
class RouterForRegisterGuideViewController : public BaseRoute {
public:
    void navigationToViewControllerAction() override {
        auto form = std::make_shared<RegisterGuideViewController>();
        // Without the parameter registerType stays 0, so a chosen class does not clear the
        // service.
        if (parameters.count("registerType")) form->setRegisterType(route::number(parameters, "registerType"));
        navigationViewController = form;
        navigate(form);
    }
};

QUV_REGISTER_ROUTE(RouterForRegisterGuideViewController)

namespace {

constexpr double kGuideRowHeight = 44;
constexpr double kGuideLabelWidth = 135;
constexpr const char* kOpenLevelFunction = "LevelFor_OpenBusiness";

// A missing item and an item with an empty id both count as not chosen.
bool guideIdIsEmpty(const std::shared_ptr<NameValueModel>& item) {
    return !item || NSStringCategory::isNullOrEmpty(item->modelId);
}

std::string guideNameOf(const std::shared_ptr<NameValueModel>& item) {
    return item ? item->name : std::string();
}

// The part before the first "-" and the part after the last one.
std::pair<std::string, std::string> guideHalves(const std::string& text) {
    // "A-B-C" has its dashes at 1 and 3, which gives "A" and "C" and drops the middle. Text
    // without a dash is returned whole as both halves.
    const size_t first = text.find('-');
    const size_t last = text.rfind('-');
    if (first == std::string::npos) return {text, text};
    return {text.substr(0, first), text.substr(last + 1)};
}

}  // namespace

// ---- The screen contract -----------------------------------------------------------------

void RegisterGuideViewController::loadData() {
    account_ = UserModuleData::getAccountNo().value_or("");
    // Read once here and kept, so the locks decided in createViews and the gestures added in
    // createEvents rest on the same answer.
    allowed_ = UserLevelHelper::haveLevelToDoWithFunctionName(kOpenLevelFunction);
    // Fixed at loading: a service picked later does not change it, so the service row of a form
    // opened without one can be tapped again to choose another.
    openedWithService_ = bussinessObj != nullptr;
    // The form keeps the service it was opened with; a form opened without one keeps none.
    BusinessRecords::storeService(bussinessObj.get());
}

// Makes one caption-and-field row of the form. The form becomes the field's delegate, so the
// return key ends in textFieldShouldReturn.
std::shared_ptr<TzNameValueView> RegisterGuideViewController::makeRow(double y, const std::string& name,
                                                                      const std::string& placeholder) {
    auto row = View::make<TzNameValueView>(Rect(0, y, screenSize.width, kGuideRowHeight),
                                           platform::ui::Size{kGuideLabelWidth, kGuideRowHeight});
    row->setBackgroundColor(Color::white());
    row->textLabel()->setFont(Font::system(14));
    row->textLabel()->setText(name);
    row->valueTextField()->setFont(Font::system(14));
    row->valueTextField()->setPlaceholder(placeholder);
    row->valueTextField()->delegate = asDelegate<platform::ui::TextFieldDelegate>();
    return row;
}

// Makes the views with provisional frames; createViews places them. A view that the edition does
// not have stays null, and later code tests the pointer instead of asking the look again.
void RegisterGuideViewController::createFields() {
    scrollView_ = View::make<TzTextFieldScrollView>(Rect(0, 0, screenSize.width, screenSize.height));
    if (look().phoneRow) phoneView_ = makeRow(0, "  手机（用户名）: ", "请输入");
    childNameView_ = makeRow(0, "  孩子姓名 : ", "请输入孩子姓名");
    classView_ = makeRow(0, "  学校班级 : ", "请选择");
    bussinessDescLabel_ = View::make<platform::ui::Label>(Rect(0, 0, screenSize.width, kGuideRowHeight));
    bussinessArrow_ = View::make<platform::ui::ImageView>(Rect(screenSize.width - 30, 12, 20, 20));
    noticeLabel_ = View::make<platform::ui::Label>(Rect());
    if (look().newUserNote) experiencePromptLabel_ = View::make<platform::ui::Label>(Rect());
    confirmButton_ = View::make<NbButton>(Rect());
}

// Makes the code row with its button and countdown at the given height. It is called from one of
// two places in createViews, depending on the look's codeRow; with CodeRow::None it is not called,
// and the row, the button and the countdown all stay null.
void RegisterGuideViewController::createVerifyView(double y) {
    if (verificationNV_) return;
    verificationNV_ = View::make<TzImageValueView>(Rect(0, y, screenSize.width, 50), platform::ui::Size{20, 20});
    verificationNV_->setBackgroundColor(Color::white());
    verificationNV_->iconImgView()->setImage(BaseHelperTheme::themeImageWithImageName("number"));
    auto field = verificationNV_->valueTextField();
    field->setPlaceholder("请输入验证码");
    field->keyboardType = platform::ui::KeyboardType::PhonePad;
    field->delegate = asDelegate<platform::ui::TextFieldDelegate>();
    // The frame is relative to the row: on a 320 wide screen the button starts at 237 and ends at
    // 314, leaving 6 to the right edge.
    getCodeButton_ =
        View::make<platform::ui::Button>(Rect(screenSize.width - 6 - 77, 11, 77, 27), platform::ui::ButtonType::Custom);
    getCodeButton_->setTitle(kCodeTitle);
    getCodeButton_->titleLabel()->setFont(Font::system(14));
    getCodeButton_->setTitleColor(Color::white());
    getCodeButton_->layer().setCornerRadius(4);
    getCodeButton_->setBackgroundColor(ServiceCodeCountdown::readyColor());
    verificationNV_->addSubview(getCodeButton_);
    countdown_ = ServiceCodeCountdown::make(getCodeButton_);
    scrollView_->addSubview(verificationNV_);
}

// Stacks the rows from the top, carrying the next free position in y, so a row the edition lacks
// leaves no gap. With a phone row and the code below the service, the service row ends at 176, the
// code row runs from 175 to 225, the notice starts at 235, the button covers 311 to 351, and the
// content is 371 high.
void RegisterGuideViewController::createViews() {
    setTitle(BusinessRecords::withBrand("开通%@"));
    view()->addSubview(scrollView_);
    double y = 0;
    if (phoneView_) {
        phoneView_->setFrame(Rect(0, y, screenSize.width, kGuideRowHeight));
        auto field = phoneView_->valueTextField();
        field->keyboardType = platform::ui::KeyboardType::NumberPad;
        if (look().levelGated) {
            // phoneText() reads this field even though it is disabled, so the remembered account
            // is what gets checked and sent.
            field->setText(account_);
            field->setEnabled(false);
        }
        scrollView_->addSubview(phoneView_);
        y = phoneView_->frame().maxY();
        if (look().codeRow == RegisterGuideLook::CodeRow::BelowPhone) {
            // The code row overlaps the row above by one point: the phone row ends at 44, the code
            // row runs from 43 to 93, and the child row then starts at 93.
            createVerifyView(y - 1);
            y = verificationNV_->frame().maxY();
        }
    }
    childNameView_->setFrame(Rect(0, y, screenSize.width, kGuideRowHeight));
    scrollView_->addSubview(childNameView_);
    classView_->setFrame(Rect(0, childNameView_->frame().maxY(), screenSize.width, kGuideRowHeight));
    // The class is never typed. It comes from the area chain or the registration profile, and the
    // row only shows it.
    classView_->valueTextField()->setEnabled(false);
    classView_->arrowImageView()->setHidden(locksChildAndClass());
    if (locksChildAndClass()) childNameView_->valueTextField()->setEnabled(false);
    scrollView_->addSubview(classView_);

    bussinessDescLabel_->setFrame(Rect(0, classView_->frame().maxY(), screenSize.width, kGuideRowHeight));
    bussinessDescLabel_->setFont(Font::system(14));
    bussinessDescLabel_->setBackgroundColor(Color::white());
    bussinessArrow_->setImage(BaseHelperTheme::themeImageWithImageName("right_arrow"));
    bussinessArrow_->setHidden(openedWithService_);
    bussinessDescLabel_->addSubview(bussinessArrow_);
    scrollView_->addSubview(bussinessDescLabel_);
    // Runs before createEvents has made order_, which is why setBussinessLabelText tests that
    // pointer.
    setBussinessLabelText();
    y = bussinessDescLabel_->frame().maxY();
    if (look().codeRow == RegisterGuideLook::CodeRow::BelowService) {
        createVerifyView(y - 1);
        y = verificationNV_->frame().maxY();
    }

    noticeLabel_->setFrame(Rect(24, y + 10, screenSize.width - 48, 40));
    noticeLabel_->setNumberOfLines(2);
    noticeLabel_->setFont(Font::system(14));
    noticeLabel_->setTextColor(Color::withWhite(0.6));
    noticeLabel_->setBackgroundColor(Color::clear());
    noticeLabel_->setText(kNoticeText);
    scrollView_->addSubview(noticeLabel_);
    if (experiencePromptLabel_) {
        // Sits in the gap between the notice, which ends 40 below its own top, and the button,
        // which starts at 76. The gap exists in every edition, so showing the note moves nothing.
        experiencePromptLabel_->setFrame(Rect(15, noticeLabel_->frame().y() + 50, screenSize.width - 30, 20));
        experiencePromptLabel_->setTextAlignment(platform::ui::TextAlignment::Center);
        experiencePromptLabel_->setTextColor(Color::withRGB255(224, 39, 39));
        experiencePromptLabel_->setFont(Font::system(13));
        experiencePromptLabel_->setText(kNewUserNoteText);
        experiencePromptLabel_->setHidden(true);
        scrollView_->addSubview(experiencePromptLabel_);
    }
    confirmButton_->setFrame(Rect(15, noticeLabel_->frame().y() + 76, screenSize.width - 30, 40));
    confirmButton_->setTitle(kSubmitTitle);
    confirmButton_->layer().setCornerRadius(4);
    confirmButton_->setBackgroundColor(BaseHelperTheme::currentThemeColor());
    scrollView_->addSubview(confirmButton_);
    scrollView_->setContentSize({screenSize.width, confirmButton_->frame().maxY() + 20});
    std::vector<std::shared_ptr<platform::ui::TextField>> fields;
    // The phone row may be null here. The class row is left out because its field takes no typing.
    for (const auto& row : {phoneView_, childNameView_}) {
        if (row) fields.push_back(row->valueTextField());
    }
    if (verificationNV_) fields.push_back(verificationNV_->valueTextField());
    scrollView_->handleTextFieldWithKeyboardShow(fields);
}

void RegisterGuideViewController::setBussinessObj(std::shared_ptr<OpenBusinessViewModel> business) {
    // Has to be set before keyOrder(), which builds the key from the service's id.
    bussinessObj = std::move(business);
    keyOrder();
}

void RegisterGuideViewController::keyOrder() {
    // The service's opening, whichever screen confirmed it, is not offered
    // again while its outcome is not known.
    if (!order_ || order_->isOut()) return;
    const std::string code = bussinessObj ? bussinessObj->modelId : std::string();
    order_->forItem(UnknownOutcomes::ownServiceKey(code), UserModuleData::kOpenCampusServiceCmd);
}

// Connects the controls and makes the order guard. The guard must exist before keyOrder() is
// called, and the prefill comes last because its reply writes into rows and buttons that are set
// up by then.
void RegisterGuideViewController::createEvents() {
    confirmButton_->addActionWithBlock(weakly(&RegisterGuideViewController::confirm));
    order_ = ConfirmedCommand::make(BussinessOrderLook::current().serviceUnknownResultText());
    order_->guard(confirmButton_);
    order_->keepsUnavailableOnceDone();
    keyOrder();
    if (getCodeButton_)
        getCodeButton_->addAction(platform::ui::TouchUpInside,
                                  weakly(&RegisterGuideViewController::getVerificationCode));
    // A locked form gets no tap on the class row, which matches the arrow hidden in createViews.
    if (!locksChildAndClass()) {
        classView_->addGestureRecognizer(std::make_shared<platform::ui::TapGestureRecognizer>(
            weakly(&RegisterGuideViewController::navigationToCityVC)));
    }
    // A form opened with a service keeps it: no tap is added, and the arrow is hidden by the same
    // flag.
    if (!openedWithService_) {
        bussinessDescLabel_->setUserInteractionEnabled(true);
        bussinessDescLabel_->addGestureRecognizer(std::make_shared<platform::ui::TapGestureRecognizer>(
            weakly(&RegisterGuideViewController::navigationToBussinessVC)));
    }
    setupForDismissKeyboard();
    if (look().prefill) getPerfectInfo();
}

void RegisterGuideViewController::viewWillAppear(bool animated) {
    BaseViewController::viewWillAppear(animated);
    scrollView_->RegisterKeyboardNotify();
    // The area setters store their choice without touching the views, so the class row catches up
    // here when the form appears again after a picker.
    setDataToUI();
    if (look().levelGated && !allowed_) {
        // A form opened without a service has nothing stored, and then the current choice stays.
        if (auto stored = BusinessRecords::storedService()) bussinessObj = stored;
    }
    // The label is set a second time because the service may have been replaced after
    // setDataToUI() ran. Without a service the title from createViews stays.
    if (bussinessObj) {
        setTitle(BusinessRecords::filled("开通%@", {bussinessObj->name}));
        setBussinessLabelText();
    }
}

void RegisterGuideViewController::viewWillDisappear(bool animated) {
    BaseViewController::viewWillDisappear(animated);
    // Pairs with the registration in viewWillAppear, so the scroll view follows the keyboard only
    // while this form is on screen.
    scrollView_->RemoveKeyboardNotify();
}

// ---- Pickers --------------------------------------------------------------------------------

void RegisterGuideViewController::navigationToCityVC() {
    view()->endEditing(true);
    RouteHelper::navigationToVCWithSelf(sharedController(), "CityViewController");
}

void RegisterGuideViewController::navigationToBussinessVC() {
    view()->endEditing(true);
    // Both pickers are given the city, so it has to be chosen before either is opened.
    if (guideIdIsEmpty(cityObj)) {
        showProgressHudWithText("请选择一个城市");
        return;
    }
    std::shared_ptr<platform::ui::ViewController> picker;
    // The look names the picker by class name. Any name other than this one leads to
    // BussinessViewController.
    if (look().servicePicker == OpenBusinessListViewController::kClassName) {
        auto list = std::make_shared<OpenBusinessListViewController>();
        list->cityObj = cityObj;
        picker = list;
    } else {
        auto search = std::make_shared<BussinessViewController>();
        search->cityObj = cityObj;
        picker = search;
    }
    if (auto* nav = navigationController()) nav->pushViewController(picker, true);
}

// ---- Filling ----------------------------------------------------------------------------------

void RegisterGuideViewController::getPerfectInfo() {
    BaseHelperPrompts::showProgressLoadingInView(*view());
    UserModuleData::requestGetPerfectInfo(nullptr, whileShown([this](const std::shared_ptr<PerfectInfoModel>& info) {
                                              BaseHelperPrompts::hideProgressHudInView(*view());
                                              if (info) fillFromPerfectInfo(*info);
                                          }),
                                          whileShown([this](const std::string& text, int64_t code) {
                                              BaseHelperPrompts::hideProgressHudInView(*view());
                                              showProgressHudWithFailText(text, code);
                                          }));
}

void RegisterGuideViewController::fillFromPerfectInfo(const PerfectInfoModel& info) {
    // A profile without a city id is ignored as a whole, so what the form already holds is not
    // overwritten by a partial profile.
    if (NSStringCategory::isNullOrEmpty(info.cityId)) return;
    childNameView_->valueTextField()->setText(info.studentName);
    // One text carries two names: for "School-Class" the part before the dash names the school and
    // the part after it the class. The city text is split in the same way into city and area.
    const auto [schoolName, className] = guideHalves(info.school);
    const auto [cityName, areaName] = guideHalves(info.city);
    schoolObj = NameValueModel::createWithModelId(std::to_string(info.schoolId), schoolName, std::nullopt);
    classObj = NameValueModel::createWithModelId(std::to_string(info.classId), className, std::nullopt);
    cityObj = NameValueModel::createWithModelId(info.cityId, cityName, std::nullopt);
    areaObj = NameValueModel::createWithModelId(std::to_string(info.areaId), areaName, std::nullopt);
    // The new choices are only stored so far; this brings them into the class row.
    setDataToUI();
}

// Writes the chosen city, school and class names into the class row and refreshes the service row.
// A choice not made yet adds an empty name. The area is not shown, although validationMessage()
// requires it.
void RegisterGuideViewController::setDataToUI() {
    classView_->valueTextField()->setText(
        BusinessRecords::filled("%@ %@ %@", {guideNameOf(cityObj), guideNameOf(schoolObj), guideNameOf(classObj)}));
    setBussinessLabelText();
}

// Sets the service row's text and, with it, whether the submit button can be used. Whatever
// changes the service has to lead here, or the button would keep the state of the earlier service.
void RegisterGuideViewController::setBussinessLabelText() {
    // A chosen service whose price is not known shows none and is not ordered.
    const auto price = bussinessObj ? MoneyText::perMonth(bussinessObj->price) : std::optional<std::string>();
    // Without a service the button stays enabled, so a tap can tell the user what is missing. With
    // a service it is enabled only when perMonth gave a price.
    confirmButton_->setEnabled(!bussinessObj || price.has_value());
    // An opening of the service whose outcome is not known yet shows so.
    if (order_) order_->refresh();
    if (look().pricedServiceRow) {
        bussinessDescLabel_->setText(
            bussinessObj ? BusinessRecords::filled("  开通业务 :   %@   ", {bussinessObj->name}) + price.value_or("")
                         : std::string("  开通业务 :"));
        return;
    }
    const std::string caption = BusinessRecords::withBrand("  开通%@ : ");
    bussinessDescLabel_->setText(bussinessObj ? caption + "   " + bussinessObj->name : caption);
}

// ---- Checks, code and submitting ------------------------------------------------------------------

std::string RegisterGuideViewController::phoneText() const {
    // Without a phone row this is empty, and validationMessage() then skips the phone checks.
    return phoneView_ ? phoneView_->valueTextField()->text() : std::string();
}

std::string RegisterGuideViewController::childText() const {
    return childNameView_->valueTextField()->text();
}

std::string RegisterGuideViewController::codeText() const {
    return verificationNV_ ? verificationNV_->valueTextField()->text() : std::string();
}

// Tests one thing after another and stops at the first failure, so the user sees one message at a
// time. The phone's format is looked at only once there is some text, and the area choices follow
// the chain from city down to class.
std::string RegisterGuideViewController::validationMessage() const {
    if (look().phoneRow) {
        if (NSStringCategory::isNullOrEmpty(phoneText())) return "请输入手机（用户名）";
        if (!BaseHelperShortTexts::isValidateMobile(phoneText())) return "手机号码格式有误，请重新输入";
    }
    if (NSStringCategory::isNullOrEmpty(childText())) return "请输入孩子的姓名";
    if (guideIdIsEmpty(cityObj)) return "请选择一个城市";
    if (guideIdIsEmpty(areaObj)) return "请选择一个镇区";
    if (guideIdIsEmpty(schoolObj)) return "请选择一所学校";
    if (guideIdIsEmpty(classObj)) return "请选择相应的班级";
    if (!bussinessObj || NSStringCategory::isNullOrEmpty(bussinessObj->modelId)) return "请选择相应的业务";
    // Without a code row codeText() is always empty, so the look is asked first; otherwise such an
    // edition could never submit.
    if (look().codeRow != RegisterGuideLook::CodeRow::None && NSStringCategory::isNullOrEmpty(codeText()))
        return "请输入验证码";
    return "";
}

bool RegisterGuideViewController::checkValues() {
    view()->endEditing(true);
    const std::string message = validationMessage();
    if (message.empty()) return true;
    showProgressHudWithText(message);
    return false;
}

void RegisterGuideViewController::getVerificationCode() {
    view()->endEditing(true);
    const std::string phone = phoneText();
    // Tests the phone alone, because a code may be asked for before the rest of the form is filled
    // in.
    if (NSStringCategory::isNullOrEmpty(phone) || !BaseHelperShortTexts::isValidateMobile(phone)) {
        showProgressHudWithText("请填写正确的手机号");
        return;
    }
    // Starts before the request goes out. A sent code leaves the countdown running, while a
    // failure stops it below so that the user need not wait for it to end.
    countdown_->startDurationTimer();
    BaseHelperPrompts::showProgressLoadingInView(*view());
    UserModuleData::requestAuthCode(
        phone, 2, [] {}, whileShown([this](const std::shared_ptr<GetCaptchaModel>& reply) {
            BaseHelperPrompts::hideProgressHudInView(*view());
            if (reply) showProgressHudWithText(reply->msg.value_or(""));
            // Once shown the note stays, since nothing later hides it again, even if a code is
            // then asked for another number.
            if (experiencePromptLabel_ && reply && reply->isNewAccount == 1) experiencePromptLabel_->setHidden(false);
        }),
        whileShown([this](const std::string& text, int64_t code) {
            BaseHelperPrompts::hideProgressHudInView(*view());
            showProgressHudWithFailText(text, code);
            countdown_->stopDurationTimer();
        }));
}

// Makes one of two SMS screens and fills it through their common base, so both get the same
// values. Any class name other than the first one tested gives OpenAccountViewController. The
// child's name is taken as typed at this moment; the phone is not passed on.
void RegisterGuideViewController::pushSmsScreen(const std::string& className) {
    std::shared_ptr<OpenAccountSmsScreen> screen;
    if (className == OtherPhoneOpenAccountViewController::kClassName) {
        screen = std::make_shared<OtherPhoneOpenAccountViewController>();
    } else {
        screen = std::make_shared<OpenAccountViewController>();
    }
    screen->childName = childText();
    screen->cityObj = cityObj;
    screen->areaObj = areaObj;
    screen->schoolObj = schoolObj;
    screen->classObj = classObj;
    screen->bussinessObj = bussinessObj;
    if (auto* nav = navigationController()) nav->pushViewController(screen, true);
}

void RegisterGuideViewController::confirm() {
    // Tested before the form's checks, so a tap while an order is out does nothing at all, not
    // even show a message.
    if (order_ && order_->isOut()) return;
    if (!checkValues()) return;
    if (look().submit == RegisterGuideLook::Submit::OrderRequest) {
        OpenBusinessRequest();
    } else {
        pushSmsScreen(OpenAccountViewController::kClassName);
    }
}

// Makes the same checks as confirm(), then goes to the screen for another phone whichever way of
// submitting the look names.
void RegisterGuideViewController::navigationToPhoneVC() {
    if (!checkValues()) return;
    pushSmsScreen(OtherPhoneOpenAccountViewController::kClassName);
}

// Builds the order from the form and sends it through order_. confirm() has run the checks before
// calling this, so the empty fallbacks for class and service are not reached on that path. Of the
// area choices only the class id is sent; city, area and school serve the checks and the pickers.
void RegisterGuideViewController::OpenBusinessRequest() {
    auto order = std::make_shared<ReqOpenCampusService>();
    order->phone = phoneText();
    order->student = childText();
    order->classId = classObj ? classObj->modelId : std::string();
    order->businessCode = bussinessObj ? bussinessObj->modelId : std::string();
    // The code is set only in editions that have its row; elsewhere authCode keeps its initial
    // value.
    if (verificationNV_) order->authCode = codeText();
    order_->send(
        whileShown([this](const std::shared_ptr<RootModel>& reply) {
            if (reply) ordered(*reply);
        }),
        whileShown([this](const std::string& text, int64_t) { showPromptWithTitle(std::string("提交失败"), text); }),
        [&order](auto answered, auto failed, auto ended) {
            UserModuleData::requestOpenCampusService(order, nullptr, answered, failed, ended);
        });
}

void RegisterGuideViewController::ordered(const RootModel& reply) {
    // Only state 1 counts as success. Any other state arrives as an answer and not as a failure,
    // so its message is shown here and the form stays open with its input.
    if (reply.state != 1) {
        showPromptWithTitle(std::nullopt, reply.msg);
        return;
    }
    // A success without a message still needs an alert, because closing that alert is what leaves
    // the form.
    showAlertViewWithMsg(NSStringCategory::isNullOrEmpty(reply.msg) ? std::string("提交成功") : *reply.msg);
}

void RegisterGuideViewController::showAlertViewWithMsg(const std::string& message) {
    auto alert =
        View::make<TzAlertView>(std::nullopt, message, asDelegate<TzAlertViewDelegate>(),
                                std::vector<ButtonDescription>{
                                    {.keyTitle = kDoneButtonTitle, .keyColor = BaseHelperTheme::currentThemeColor()}});
    // alertView() acts only on this tag, so it must be set before the alert can be answered.
    alert->setTag(kDoneAlertTag);
    alert->show();
}

void RegisterGuideViewController::alertView(TzAlertView& alert, int64_t) {
    if (alert.tag() != kDoneAlertTag) return;
    auto* nav = navigationController();
    // All three conditions are needed: the form has a navigation controller, that controller was
    // itself presented, and this form is its first screen. A form pushed further up a presented
    // stack goes back by popping instead of closing the whole stack.
    const bool presented = nav && nav->presentingViewController() && !nav->viewControllers().empty() &&
                           nav->viewControllers().front().get() == this;
    if (presented) {
        nav->dismissViewController(true);
        // Returns here because the form leaves either by closing its stack or by popping, not by
        // both.
        return;
    }
    // The detail heard of the order from the data class already.
    popToViewControllerName(kLearningAppDetail, nullptr);
}

bool RegisterGuideViewController::textFieldShouldReturn(platform::ui::TextField& field) {
    field.resignFirstResponder();
    return true;
}

}  // namespace quv
