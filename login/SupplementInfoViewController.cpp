#include "login/SupplementInfoViewController.h"

#include <nlohmann/json.hpp>

#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "core-session/UserModel.h"
#include "helpers/AlertHelperView.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperTheme.h"
#include "helpers/UIViewCategory.h"
#include "login/AccountFormsLook.h"
#include "login/AreaPickerViewController.h"
#include "login/CityViewController.h"
#include "login/LoginForm.h"
#include "login/SchoolViewController.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextField.h"
#include "session/BusinessModels.h"
#include "session/UserModuleData.h"
#include "session/UserModuleModels.h"
#include "shell/RouteHelper.h"
#include "shell/base/ScreenClass.h"
#include "statistics/StatisticsService.h"
#include "utilities/NSStringCategory.h"
#include "views/buttons/NbButton.h"
#include "views/input/TzTextFieldScrollView.h"
#include "views/rows/TzNameValue.h"

using platform::ui::Color;
using platform::ui::Rect;

namespace quv {

QUV_REGISTER_SCREEN(SupplementInfoViewController)

// Makes the form with the route's "supplementInfoFromType", "selectedRole"
// and its bar's "title" (each when given), then goes as the generic route goes.
class RouterForSupplementInfoViewController : public BaseRoute {
public:
    void navigationToViewControllerAction() override {
        auto form = std::make_shared<SupplementInfoViewController>();
        if (parameters.count("supplementInfoFromType"))
            form->setSupplementInfoFromType(route::number(parameters, "supplementInfoFromType"));
        if (parameters.count("selectedRole")) form->selectedRole = route::number(parameters, "selectedRole");
        if (parameters.count("title")) form->navigationItem()->setTitle(route::text(parameters, "title"));
        navigationViewController = form;
        navigate(form);
    }
};

QUV_REGISTER_ROUTE(RouterForSupplementInfoViewController)

namespace {

constexpr double kDetailsRowHeight = 44;
constexpr double kDetailsNameWidth = 90;
constexpr double kSexChoiceWidth = 85;
constexpr double kSexChoiceButtonSide = 25;

// The format with its one "%@" replaced by the value.
std::string detailsWithValue(const std::string& format, const std::string& value) {
    auto at = format.find("%@");
    return at == std::string::npos ? format : format.substr(0, at) + value + format.substr(at + 2);
}

// The first and last pieces of a text split at "-"; a text without "-" gives itself twice.
std::pair<std::string, std::string> detailsFirstAndLastPiece(const std::string& text) {
    auto first = text.find('-');
    if (first == std::string::npos) return {text, text};
    return {text.substr(0, first), text.substr(text.rfind('-') + 1)};
}

Color detailsNoticeGrey() {
    return Color::withRGBA(0.6, 0.6, 0.6);
}

// The chosen item's text, "" for none.
std::string detailsNameOf(const std::shared_ptr<NameValueModel>& item) {
    return AreaPickerViewController::nameOf(item);
}

bool detailsIdIsEmpty(const std::shared_ptr<NameValueModel>& item) {
    return !item || NSStringCategory::isNullOrEmpty(item->modelId);
}

}  // namespace

bool SupplementInfoViewController::asksForChild() const {
    return selectedRole == 2 || supplementInfoFromType == kBusinessApplication;
}

std::string SupplementInfoViewController::childName() const {
    return childNameView_ ? childNameView_->valueTextField()->text() : std::string();
}

// ---- Building ------------------------------------------------------------------------

std::shared_ptr<TzNameValueView> SupplementInfoViewController::addRow(double y, const std::string& name,
                                                                      const std::string& placeholder) {
    const double width = platform::ui::Screen::main().bounds.width();
    auto row = platform::ui::View::make<TzNameValueView>(Rect(0, y, width, kDetailsRowHeight),
                                                         platform::ui::Size{kDetailsNameWidth, kDetailsRowHeight});
    row->setBackgroundColor(Color::white());
    row->textLabel()->setFont(platform::ui::Font::system(14));
    row->textLabel()->setText(name);
    row->valueTextField()->setFont(platform::ui::Font::system(14));
    row->valueTextField()->setPlaceholder(placeholder);
    scrollView_->addSubview(row);
    return row;
}

void SupplementInfoViewController::makeRowTappable(const std::shared_ptr<TzNameValueView>& row,
                                                   void (SupplementInfoViewController::*action)()) {
    const double width = platform::ui::Screen::main().bounds.width();
    auto field = row->valueTextField();
    field->setEnabled(false);
    field->setClearButtonMode(platform::ui::ViewMode::Never);
    UIViewCategory::setFrameWidth(*field, field->frame().width() - 20);

    auto arrow = platform::ui::View::make<platform::ui::ImageView>(Rect(width - 20, row->frame().y() + 12, 20, 20));
    arrow->setImage(BaseHelperTheme::themeImageWithImageName("right_arrow"));
    arrow->setUserInteractionEnabled(true);
    scrollView_->addSubview(arrow);

    row->addGestureRecognizer(std::make_shared<platform::ui::TapGestureRecognizer>(weakly(action)));
}

std::shared_ptr<platform::ui::View> SupplementInfoViewController::creatRoleViewRadioButtonWithRole(int64_t role,
                                                                                                   double x) {
    auto choice = platform::ui::View::make<platform::ui::View>(Rect(x, 0, kSexChoiceWidth, kDetailsRowHeight));
    choice->setTag(role);
    auto* choicePtr = choice.get();
    choice->addGestureRecognizer(std::make_shared<platform::ui::TapGestureRecognizer>(
        whileShown([this, choicePtr](platform::ui::GestureRecognizer&) { selectedRoleTapGesture(*choicePtr); })));
    auto button =
        platform::ui::View::make<platform::ui::Button>(Rect(0, 0, kSexChoiceButtonSide, kSexChoiceButtonSide));
    button->setTag(role);
    button->setImage(BaseHelperTheme::themeImageWithImageName("role_no_select_icon"), platform::ui::StateNormal);
    button->setImage(BaseHelperTheme::themeImageWithImageName("role_select_icon"), platform::ui::StateSelected);
    button->addAction(platform::ui::TouchUpInside, whileShown([this](platform::ui::Control& sender) {
                          if (auto* pressed = dynamic_cast<platform::ui::Button*>(&sender))
                              selectedRoleButttonAction(*pressed);
                      }));
    choice->addSubview(button);
    auto label =
        platform::ui::View::make<platform::ui::Label>(Rect(button->frame().maxX() + 4, 10, 40, kDetailsRowHeight));
    label->setFont(platform::ui::Font::system(15));
    label->setText(role == kBoy ? "男" : "女");
    choice->addSubview(label);
    UIViewCategory::setSubViewsMiddle(*choice);
    return choice;
}

void SupplementInfoViewController::createRoleView() {
    const double width = platform::ui::Screen::main().bounds.width();
    auto container = platform::ui::View::make<platform::ui::View>(Rect(80, 2, width - 80, 40));
    container->setBackgroundColor(Color::white());
    boyView_ = creatRoleViewRadioButtonWithRole(kBoy, 10);
    girlView_ = creatRoleViewRadioButtonWithRole(kGirl, width - 165);
    container->addSubview(boyView_);
    container->addSubview(girlView_);
    UIViewCategory::setSubViewsMiddle(*container);
    childSexView_->addSubview(container);
}

void SupplementInfoViewController::createViews() {
    const double width = platform::ui::Screen::main().bounds.width();
    scrollView_ =
        platform::ui::View::make<TzTextFieldScrollView>(Rect(0, 0, width, LoginForm::applicationFrameHeight() - 44));
    view()->addSubview(scrollView_);

    const bool child = asksForChild();
    double y = 0;
    if (child) {
        childNameView_ = addRow(y, "  孩子姓名", "请输入孩子姓名");
        childSexView_ = addRow(childNameView_->frame().maxY(), "  孩子性别", "");
        childSexView_->valueTextField()->setHidden(true);
        createRoleView();
        y = childSexView_->frame().maxY();
    }
    cityNameView_ = addRow(y, "  选择区域", child ? "请选择孩子所在城市" : "请选择所在城市");
    makeRowTappable(cityNameView_, &SupplementInfoViewController::navigationToCityVC);
    schoolNameView_ =
        addRow(cityNameView_->frame().maxY(), "  选择学校", child ? "请选择孩子所在学校" : "请选择所在学校");
    makeRowTappable(schoolNameView_, &SupplementInfoViewController::navigationToSchoolVC);
    std::shared_ptr<platform::ui::View> lastRow = schoolNameView_;
    if (supplementInfoFromType == kBusinessApplication) {
        businessView_ = addRow(schoolNameView_->frame().maxY(), "  开通业务", "请选择业务");
        makeRowTappable(businessView_, &SupplementInfoViewController::navigationToBussinessVC);
        lastRow = businessView_;
        setTitle(detailsWithValue("开通%@", AlertHelperView::brandTitle()));
    }

    const double buttonY = UIViewCategory::getEndYwith(*lastRow, businessView_ ? 60 : 20);
    confirmButton_ = platform::ui::View::make<NbButton>(Rect(15, buttonY, width - 30, 40));
    confirmButton_->layer().setCornerRadius(4);
    confirmButton_->setTitle(std::string("确 定"), platform::ui::StateNormal);
    confirmButton_->setBackgroundColor(BaseHelperTheme::currentThemeColor());
    confirmButton_->addActionWithBlock(weakly(&SupplementInfoViewController::confirm));
    scrollView_->addSubview(confirmButton_);
    setupForDismissKeyboard();

    if (supplementInfoFromType == kBusinessApplication) {
        promoptLabel_ = platform::ui::View::make<platform::ui::Label>(
            Rect(24, UIViewCategory::getEndYwith(*businessView_, 10), width - 48, 40));
        promoptLabel_->setNumberOfLines(2);
        promoptLabel_->setFont(platform::ui::Font::system(14));
        promoptLabel_->setBackgroundColor(Color::clear());
        promoptLabel_->setTextColor(detailsNoticeGrey());
        promoptLabel_->setText(kNoticeText);
        scrollView_->addSubview(promoptLabel_);
    }

    if (supplementInfoFromType == kNewAccount && AccountFormsLook::current().supplementSkip) {
        skipLabel_ = platform::ui::View::make<platform::ui::Label>(
            Rect(width - 150, UIViewCategory::getEndYwith(*confirmButton_, 10), 135, 40));
        skipLabel_->setUserInteractionEnabled(true);
        skipLabel_->setText(kSkipText);
        skipLabel_->setFont(platform::ui::Font::system(14));
        skipLabel_->setBackgroundColor(Color::clear());
        skipLabel_->setTextColor(detailsNoticeGrey());
        skipLabel_->addGestureRecognizer(std::make_shared<platform::ui::TapGestureRecognizer>(
            weakly(&SupplementInfoViewController::navigationToHomeVC)));
        scrollView_->addSubview(skipLabel_);
        scrollView_->setContentSize({width, skipLabel_->frame().maxY() + 20});
    }
}

// ---- Life cycle ----------------------------------------------------------------------

void SupplementInfoViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    stuSex = kBoy;
    const bool application = supplementInfoFromType == kBusinessApplication || supplementInfoFromType == kApplication;
    if (!QuvGlobal::sharedQuvGlobal()->getIsLogin() || !application) return;
    selecteRoleView(boyView_.get(), true);
    auto keep = std::dynamic_pointer_cast<SupplementInfoViewController>(sharedController());
    UserModuleData::requestGetPerfectInfo([keep] { BaseHelperPrompts::showProgressLoadingInView(*keep->view()); },
                                          [keep](const std::shared_ptr<PerfectInfoModel>& info) {
                                              if (info) keep->fillWithPerfectInfo(*info);
                                              BaseHelperPrompts::hideProgressHudInView(*keep->view());
                                          },
                                          [keep](const std::string& text, int64_t code) {
                                              BaseHelperPrompts::hideProgressHudInView(*keep->view());
                                              keep->showProgressHudWithFailText(text, code);
                                          });
}

void SupplementInfoViewController::viewWillAppear(bool animated) {
    BaseViewController::viewWillAppear(animated);
    scrollView_->RegisterKeyboardNotify();
    setDataToUI();
}

void SupplementInfoViewController::viewWillDisappear(bool animated) {
    BaseViewController::viewWillDisappear(animated);
    scrollView_->RemoveKeyboardNotify();
}

// ---- Choices -------------------------------------------------------------------------

void SupplementInfoViewController::selecteRoleView(platform::ui::View* choice, bool isSelected) {
    if (!choice) return;
    for (const auto& sub : choice->subviews()) {
        if (auto* button = dynamic_cast<platform::ui::Button*>(sub.get())) {
            button->setSelected(isSelected);
            break;
        }
    }
    if (isSelected) stuSex = choice->tag();
}

void SupplementInfoViewController::selectedRoleTapGesture(platform::ui::View& choice) {
    selecteRoleView(boyView_.get(), false);
    selecteRoleView(girlView_.get(), false);
    selecteRoleView(&choice, true);
}

void SupplementInfoViewController::selectedRoleButttonAction(platform::ui::Button& button) {
    selecteRoleView(boyView_.get(), false);
    selecteRoleView(girlView_.get(), false);
    button.setSelected(true);
    stuSex = button.tag();
}

void SupplementInfoViewController::setDataToUI() {
    selecteRoleView(boyView_.get(), stuSex == kBoy);
    selecteRoleView(girlView_.get(), stuSex != kBoy);

    const std::string city = detailsNameOf(cityObj), district = detailsNameOf(areaObj);
    if (!city.empty() || !district.empty()) cityNameView_->valueTextField()->setText(city + "  " + district);

    const std::string school = detailsNameOf(schoolObj), klass = detailsNameOf(classObj);
    const bool anySchool = !school.empty() || !klass.empty();
    std::string schoolText;
    if (gradeObj && !gradeObj->modelId.empty()) {
        if (anySchool) schoolText = school + "  " + detailsNameOf(gradeObj) + "  " + klass;
    } else if (anySchool) {
        schoolText = school + "  " + klass;
    }
    schoolNameView_->valueTextField()->setText(schoolText);

    if (businessView_ && bussinessObj && !bussinessObj->name.empty())
        businessView_->valueTextField()->setText(bussinessObj->name);
}

void SupplementInfoViewController::fillWithPerfectInfo(const PerfectInfoModel& info) {
    if (info.cityId.empty()) return;
    if (childNameView_) childNameView_->valueTextField()->setText(info.studentName);
    auto [schoolName, className] = detailsFirstAndLastPiece(info.school);
    auto [cityName, districtName] = detailsFirstAndLastPiece(info.city);
    schoolObj = NameValueModel::createWithModelId(std::to_string(info.schoolId), schoolName, std::nullopt);
    classObj = NameValueModel::createWithModelId(std::to_string(info.classId), className, std::nullopt);
    cityObj = NameValueModel::createWithModelId(info.cityId, cityName, std::nullopt);
    areaObj = NameValueModel::createWithModelId(std::to_string(info.areaId), districtName, std::nullopt);
    stuSex = static_cast<int64_t>(info.stuSex);
    setDataToUI();
}

// ---- The chain -----------------------------------------------------------------------

void SupplementInfoViewController::navigationToCityVC() {
    view()->endEditing(true);
    auto cities = std::make_shared<CityViewController>();
    cities->registerOrOpenType = AreaPickerViewController::kRegistrationDetails;
    if (auto* nav = navigationController()) nav->pushViewController(cities, true);
}

void SupplementInfoViewController::navigationToSchoolVC() {
    view()->endEditing(true);
    if (cityNameView_->valueTextField()->text().empty()) {
        showProgressHudWithText(kNoCityText);
        return;
    }
    auto schools = std::make_shared<SchoolViewController>();
    schools->cityObj = cityObj;
    schools->areaObj = areaObj;
    const bool application = supplementInfoFromType == kBusinessApplication || supplementInfoFromType == kApplication;
    schools->registerOrOpenType =
        application ? AreaPickerViewController::kApplicationDetails : AreaPickerViewController::kRegistrationDetails;
    if (auto* nav = navigationController()) nav->pushViewController(schools, true);
}

void SupplementInfoViewController::navigationToBussinessVC() {
    view()->endEditing(true);
    if (detailsIdIsEmpty(cityObj)) {
        showProgressHudWithText(kNoCityText);
        return;
    }
    auto city = cityObj;
    RouteHelper::navigationToVCWithSelf(sharedController(), "BussinessViewController", [city](RouteParameters& p) {
        p["cityObj"] = city;
        p["supplementInfoFromType"] = int64_t{kBusinessApplication};
    });
}

// ---- Submission ----------------------------------------------------------------------

bool SupplementInfoViewController::checkValues() {
    view()->endEditing(true);
    const char* failure = nullptr;
    if (asksForChild() && NSStringCategory::isNullOrEmpty(childName())) {
        failure = kNoChildNameText;
    } else if (detailsIdIsEmpty(cityObj)) {
        failure = kNoCityText;
    } else if (detailsIdIsEmpty(areaObj)) {
        failure = kNoDistrictText;
    } else if (detailsIdIsEmpty(schoolObj)) {
        failure = kNoSchoolText;
    } else if (detailsIdIsEmpty(classObj)) {
        failure = kNoClassText;
    } else if (supplementInfoFromType == kBusinessApplication &&
               (!bussinessObj || NSStringCategory::isNullOrEmpty(bussinessObj->modelId))) {
        failure = kNoBusinessText;
    }
    if (!failure) return true;
    showProgressHudWithText(failure);
    return false;
}

void SupplementInfoViewController::confirm() {
    if (!checkValues()) return;
    auto params = std::make_shared<ReqPerfectInfo>();
    const std::string name = childName();
    params->studentName = name.empty() ? "-1" : name;
    params->phone = UserModuleData::getAccountNo().value_or("");
    params->cityId = AreaPickerViewController::idOf(cityObj);
    params->areaId = AreaPickerViewController::integerIdOf(areaObj);
    params->schoolId = AreaPickerViewController::integerIdOf(schoolObj);
    params->classId = AreaPickerViewController::integerIdOf(classObj);
    params->stuSex = static_cast<uint64_t>(stuSex);
    auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
    if (supplementInfoFromType == kNewAccount) {
        params->joinId = joinId;
        params->accountId = accountId;
        params->userType = selectedRole;
    } else if (supplementInfoFromType == kAddedRole) {
        params->joinId = 0;
        params->accountId = role ? role->accountId : 0;
        params->userType = selectedRole;
    } else {
        params->joinId = role ? role->joinId : 0;
        params->accountId = role ? role->accountId : 0;
        params->userType = role ? role->roleType : 0;
    }
    if (supplementInfoFromType == kBusinessApplication) {
        params->businessType = 3;
        params->businessId = AreaPickerViewController::integerIdOf(bussinessObj);
    } else {
        params->businessType = -1;
        params->businessId = -1;
    }
    StatisticsService::sharedStatisticsService()->moduleCompleteUserRegister();

    auto keep = std::dynamic_pointer_cast<SupplementInfoViewController>(sharedController());
    UserModuleData::requestDoPerfectInfo(
        params, [keep] { keep->showProgressLoading(); },
        [keep](const std::shared_ptr<JoinIdModel>& reply) {
            if (reply) keep->navigationToHomeVC();
            keep->hideProgressHud();
        },
        [keep](const std::string& text, int64_t) { keep->showProgressHudWithText(text); });
}

void SupplementInfoViewController::navigationToHomeVC() {
    view()->endEditing(true);
    std::string message;
    switch (supplementInfoFromType) {
        case kNewAccount:
            message = detailsWithValue(kRegisteredFormat, UserModuleData::getAccountNo().value_or(""));
            break;
        case kAddedRole:
            message = kRoleAddedText;
            break;
        case kBusinessApplication:
        case kApplication:
            message = kAppliedText;
            break;
        default:
            break;
    }
    platform::ui::AlertView::showWithActions(
        std::string(kAlertTitle), message,
        {.title = kAlertButton, .action = weakly(&SupplementInfoViewController::requestLogin)});
}

void SupplementInfoViewController::requestLogin() {
    BaseHelperPrompts::showProgressLoadingInView(*view());
    const std::string account = UserModuleData::getAccountNo().value_or("");
    const std::string password = UserModuleData::getPassword().value_or("");
    auto keep = std::dynamic_pointer_cast<SupplementInfoViewController>(sharedController());
    const bool signsInAgain = supplementInfoFromType == kNewAccount || supplementInfoFromType == kAddedRole ||
                              supplementInfoFromType == kApplication;
    if (QuvGlobal::sharedQuvGlobal()->getIsLogin() && !signsInAgain) {
        BaseHelperPrompts::hideProgressHudInView(*view());
        dismissLoginVCrWithCompletion([] {});
        return;
    }
    UserModuleData::requestLogin(
        LoginParams::initWithAccount(account, password), true, [] {},
        [keep](const std::shared_ptr<UserModel>&) {
            keep->dismissLoginVCrWithCompletion([] {});
            BaseHelperPrompts::hideProgressHudInView(*keep->view());
        },
        [keep](const std::string& text, int64_t code) {
            BaseHelperPrompts::hideProgressHudInView(*keep->view());
            keep->showProgressHudWithFailText(text, code);
        });
}

}  // namespace quv
