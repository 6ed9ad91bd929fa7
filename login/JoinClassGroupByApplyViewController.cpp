/*
 * Builds the form for applying to join a class and keeps it in step with the choices made
 * elsewhere. A tap on a row pushes a picker; the choices come back through the setters, which
 * store the object and rewrite the row's text. The apply button starts disabled, is enabled by a
 * named class and disabled again by a new area, and its handler passes the class id to the next
 * screen. The three lower buttons work apart from this: a button's tag selects a screen name,
 * which is searched for among the main tabs, and a hit selects that tab and unwinds this stack.
 */
#include "login/JoinClassGroupByApplyViewController.h"

#include "core-session/QuvGlobal.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperText.h"
#include "helpers/BaseHelperTheme.h"
#include "helpers/UIImageCategory.h"
#include "login/CityViewController.h"
#include "login/ClassIntroductionViewController.h"
#include "login/JoinClassByNewUserViewController.h"
#include "login/QuickRegisterViewController.h"
#include "login/SchoolViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/DrawerController.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextField.h"
#include "session/UserModuleModels.h"
#include "shell/base/ScreenClass.h"
#include "views/buttons/NbButton.h"
#include "views/rows/TzNameValue.h"

using platform::ui::Color;
using platform::ui::Font;
using platform::ui::Rect;

namespace quv {

QUV_REGISTER_SCREEN(JoinClassGroupByApplyViewController)

namespace {

const Color kApplyNoteColor = Color::withRGBA(0.325, 0.333, 0.325);

// A null item reads as an empty name, so the setters can join and test names without a null check
// of their own.
std::string nameOf(const std::shared_ptr<NameValueModel>& item) {
    return item ? item->name : std::string();
}

}  // namespace

// The position in this list is the tag of a tab button, so the order must match the tabs array in
// createViews. The list is built once, and the returned reference stays valid for the life of the
// program.
const std::vector<std::string>& JoinClassGroupByApplyViewController::tabScreenNames() {
    static const std::vector<std::string> names = {"BaseWebViewController", "VeltraCircleViewController",
                                                   "StudyMainViewController"};
    return names;
}

void JoinClassGroupByApplyViewController::viewDidLoad() {
    BaseLogicViewController::viewDidLoad();
    setTitle(kTitle);
}

// Both rows are display fields that act as buttons: the text field is disabled, its text comes
// from the setters, and a tap anywhere on the row runs the given member function.
std::shared_ptr<TzNameValueView> JoinClassGroupByApplyViewController::makeRow(
    double y, const std::string& label, void (JoinClassGroupByApplyViewController::*action)()) {
    const double w = platform::ui::Screen::main().bounds.width();
    auto row = platform::ui::View::make<TzNameValueView>(Rect(0, y, w, 44), platform::ui::Size{90, 44});
    row->setBackgroundColor(Color::white());
    row->textLabel()->setFont(Font::system(14));
    row->textLabel()->setText(label);
    auto field = row->valueTextField();
    field->setFont(Font::system(14));
    field->setPlaceholder("");
    field->setClearButtonMode(platform::ui::ViewMode::Never);
    field->setEnabled(false);
    // Takes 20 points off the right end of the field and leaves its origin alone, while the arrow
    // is made visible.
    const Rect f = field->frame();
    field->setFrame(Rect(f.x(), f.y(), f.width() - 20, f.height()));
    if (auto arrow = row->arrowImageView()) arrow->setHidden(false);
    row->addGestureRecognizer(std::make_shared<platform::ui::TapGestureRecognizer>(weakly(action)));
    return row;
}

// Stacks everything from top to bottom, each frame starting from the maxY of the one above, so
// changing one height moves all that follows. The city row covers 15 to 59, the class row ends at
// 103, the note at 133, the apply button runs from 153 to 193 and the hint from 253 to 303.
void JoinClassGroupByApplyViewController::createViews() {
    const double w = platform::ui::Screen::main().bounds.width();
    scrollView_ = platform::ui::View::make<platform::ui::ScrollView>(view()->frame());
    view()->addSubview(scrollView_);
    cityNameView_ = makeRow(15, "  选择区域", &JoinClassGroupByApplyViewController::navigationToCityVC);
    scrollView_->addSubview(cityNameView_);
    classNameView_ = makeRow(cityNameView_->frame().maxY(), "  选择班级",
                             &JoinClassGroupByApplyViewController::navigationToSchoolVC);
    scrollView_->addSubview(classNameView_);

    auto note = platform::ui::View::make<platform::ui::Label>(Rect(10, classNameView_->frame().maxY(), w - 20, 30));
    note->setTextColor(kApplyNoteColor);
    note->setFont(Font::system(15));
    note->setText("只支持Kesmar地区");
    scrollView_->addSubview(note);

    nextBtn_ = platform::ui::View::make<NbButton>(Rect(10, note->frame().maxY() + 20, w - 20, 40));
    nextBtn_->layer().setCornerRadius(4);
    nextBtn_->setTitle(std::string(kApplyTitle));
    nextBtn_->setBackgroundColor(BaseHelperTheme::currentThemeColor());
    nextBtn_->addActionWithBlock(weakly(&JoinClassGroupByApplyViewController::nextBtnClicked));
    // Nothing is chosen yet; setClassObj is the one place that enables the button.
    nextBtn_->setEnabled(false);
    scrollView_->addSubview(nextBtn_);

    auto hint = platform::ui::View::make<platform::ui::Label>(Rect(10, nextBtn_->frame().maxY() + 60, w - 20, 50));
    hint->setTextColor(kApplyNoteColor);
    hint->setFont(Font::system(15));
    hint->setNumberOfLines(0);
    hint->setText("如果没找到您的班级，是因为您的学校没开通Selvane的业务，请您继续尝试其他服务。");
    scrollView_->addSubview(hint);

    // The array index becomes the button's tag, so a new or moved entry needs the same change in
    // tabScreenNames.
    struct Tab {
        const char* icon;
        const char* title;
        const char* emphasised;
    } const tabs[] = {
        {"tab_focus_news", "关注  孩子身边事", "关注"},
        {"tab_circles", "孩子与您的  圈子", "圈子"},
        {"tab_discovery", "学习  其实可以很快乐", "学习"},
    };
    // Each button hangs 15 points below the previous view, beginning with the hint: the tops fall
    // at 318, 373 and 428.
    std::shared_ptr<platform::ui::View> previous = hint;
    for (size_t tag = 0; tag < std::size(tabs); ++tag) {
        const auto title =
            BaseHelperText::setSourceString(tabs[tag].title, tabs[tag].emphasised, Font::system(15), Color::gray(),
                                            Font::boldSystem(17), Color::withRGBA(0.278, 0.267, 0.267));
        auto button = CreateBtnWithRect(Rect(10, previous->frame().maxY() + 15, w - 20, 40), tabs[tag].icon, title);
        // The tag is all that tells the three buttons apart in pushToViewControllerWithBtn.
        button->setTag(static_cast<int64_t>(tag));
        scrollView_->addSubview(button);
        tabButtons_.push_back(button);
        previous = button;
    }
    // The last button ends at 468, so the content is 568 high, with 100 points left free below it.
    scrollView_->setContentSize({w, previous->frame().maxY() + 100});
}

// The theme colour is read once here for both the border and the icon, so a button keeps the
// colour that was current when it was made.
std::shared_ptr<platform::ui::Button> JoinClassGroupByApplyViewController::CreateBtnWithRect(
    const Rect& frame, const std::string& iconName, const platform::ui::AttributedString& title) {
    auto button = platform::ui::View::make<platform::ui::Button>(frame);
    const Color theme = BaseHelperTheme::currentThemeColor();
    button->layer().setBorderWidth(1);
    button->layer().setBorderColor(theme);
    button->layer().setCornerRadius(4);
    button->setClipsToBounds(true);
    button->setBackgroundColor(Color::white());
    button->setImage(UIImageCategory::changeImageColor(platform::ui::Image::named(iconName), theme));
    button->setAttributedTitle(title);
    button->setContentHorizontalAlignment(platform::ui::ContentHorizontalAlignment::Left);
    button->setImageEdgeInsets({0, 10, 0, 0});
    button->setTitleEdgeInsets({0, 15, 0, 0});
    // The handler is given a general control, so it is cast back to a button before its tag can be
    // read.
    button->addAction(platform::ui::TouchUpInside, whileShown([this](platform::ui::Control& sender) {
                          if (auto* tapped = dynamic_cast<platform::ui::Button*>(&sender))
                              pushToViewControllerWithBtn(*tapped);
                      }));
    return button;
}

// The row is rebuilt from both stored objects, so city and area may arrive in either order with
// the same final text. The view check lets the object be stored before createViews has made the
// row.
void JoinClassGroupByApplyViewController::setCityObj(std::shared_ptr<NameValueModel> city) {
    cityObj_ = std::move(city);
    if (cityNameView_) cityNameView_->valueTextField()->setText(nameOf(cityObj_) + "  " + nameOf(areaObj_));
}

// A class belongs to the area it was picked in. Blanking the row and disabling the button keeps an
// apply tap from sending the earlier class after the area has changed.
void JoinClassGroupByApplyViewController::setAreaObj(std::shared_ptr<NameValueModel> area) {
    areaObj_ = std::move(area);
    if (cityNameView_) cityNameView_->valueTextField()->setText(nameOf(cityObj_) + "  " + nameOf(areaObj_));
    if (classNameView_) classNameView_->valueTextField()->setText("");
    if (nextBtn_) nextBtn_->setEnabled(false);
}

void JoinClassGroupByApplyViewController::showClassRow() {
    if (classNameView_) classNameView_->valueTextField()->setText(nameOf(schoolObj_) + "  " + nameOf(classObj_));
}

void JoinClassGroupByApplyViewController::setSchoolObj(std::shared_ptr<NameValueModel> school) {
    schoolObj_ = std::move(school);
    if (!nameOf(schoolObj_).empty()) {
        showClassRow();
    } else if (classNameView_) {
        classNameView_->valueTextField()->setText("");
    }
}

// The name decides, not the pointer: an object with an empty name blanks the row just as null
// does, and does not enable the button.
void JoinClassGroupByApplyViewController::setClassObj(std::shared_ptr<NameValueModel> classObj) {
    classObj_ = std::move(classObj);
    if (!nameOf(classObj_).empty()) {
        showClassRow();
        if (nextBtn_) nextBtn_->setEnabled(true);
    } else if (classNameView_) {
        classNameView_->valueTextField()->setText("");
    }
}

void JoinClassGroupByApplyViewController::navigationToCityVC() {
    view()->endEditing(true);
    auto city = std::make_shared<CityViewController>();
    city->registerOrOpenType = AreaPickerViewController::kJoinApplication;
    if (auto* nav = navigationController()) nav->pushViewController(city, true);
}

void JoinClassGroupByApplyViewController::navigationToSchoolVC() {
    view()->endEditing(true);
    // The row's text serves as the sign that a choice was made; it is blank until the city or area
    // setter has written to it.
    if (cityNameView_->valueTextField()->text().empty()) {
        showProgressHudWithText(kNoCityText);
        return;
    }
    auto school = std::make_shared<SchoolViewController>();
    // The school picker gets both the city and the area, along with the same purpose value that
    // the city picker gets.
    school->cityObj = cityObj_;
    school->areaObj = areaObj_;
    school->registerOrOpenType = AreaPickerViewController::kJoinApplication;
    if (auto* nav = navigationController()) nav->pushViewController(school, true);
}

void JoinClassGroupByApplyViewController::nextBtnClicked() {
    auto* nav = navigationController();
    if (!nav) return;
    // The model id is text while the next screens take an integer, so it is converted once, ahead
    // of the branch, and both paths carry the same id.
    const int64_t classId = ClassIntroductionViewController::classCodeValue(classObj_ ? classObj_->modelId : "");
    // The login state is read at the tap, not when the form is built, so a user who signed in
    // meanwhile gets the joining form.
    if (QuvGlobal::sharedQuvGlobal()->getIsLogin()) {
        auto join = std::make_shared<JoinClassByNewUserViewController>();
        join->type = kApplication;
        join->classId = classId;
        nav->pushViewController(join, true);
    } else {
        auto registration = std::make_shared<QuickRegisterViewController>();
        registration->isJoinClass = true;
        registration->type = kApplication;
        registration->classId = classId;
        nav->pushViewController(registration, true);
    }
}

// Compares class names with the screen on top of each tab's stack, so a tab that has another
// screen pushed over the wanted one does not match. For tag 1, with VeltraCircleViewController on
// top of the third tab, the result is 2.
int64_t JoinClassGroupByApplyViewController::getSelectedTabBarNumberWithButtonTag(int64_t tag) {
    const auto& names = tabScreenNames();
    if (tag < 0 || static_cast<size_t>(tag) >= names.size()) return -1;
    const std::string& name = names[static_cast<size_t>(tag)];
    auto* drawer = menuController();
    auto tabs =
        drawer ? std::dynamic_pointer_cast<platform::ui::TabBarController>(drawer->centerViewController()) : nullptr;
    if (!tabs) return -1;
    int64_t index = 0;
    for (const auto& screen : tabs->viewControllers()) {
        auto nav = std::dynamic_pointer_cast<platform::ui::NavigationController>(screen);
        if (nav && nav->topViewController() && screenClassName(*nav->topViewController()) == name) return index;
        // Tabs that are not navigation stacks are counted too, which keeps the result usable as an
        // index into the whole tab bar.
        ++index;
    }
    return -1;
}

// A tag without a matching tab ends the call before anything changes, so the user stays on this
// form.
void JoinClassGroupByApplyViewController::pushToViewControllerWithBtn(const platform::ui::Button& button) {
    const int64_t index = getSelectedTabBarNumberWithButtonTag(button.tag());
    if (index < 0) return;
    // An index of zero or more was found through this same drawer, so the pointer is not null
    // here.
    auto* drawer = menuController();
    if (auto tabs = std::dynamic_pointer_cast<platform::ui::TabBarController>(drawer->centerViewController()))
        tabs->setSelectedIndex(static_cast<size_t>(index));
    auto* nav = navigationController();
    if (!nav) return;
    // The tab is already selected at this point. The top screen is dismissed first, and then the
    // stack is cut back to its root without animation.
    if (auto top = nav->topViewController()) top->dismissViewController(true);
    nav->popToRootViewController(false);
}

}  // namespace quv
