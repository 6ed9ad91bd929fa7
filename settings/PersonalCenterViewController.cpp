/*
 * Builds and refreshes the side panel: a table of rows under a header with the head image, name
 * and role, and a bottom bar for password and sign-out. createFields makes the views, createViews
 * lays them out and createEvents connects them, and each step needs the one before. After that
 * updatePersonalTable is the central refresh, run on every appearance and on login and logout; it
 * refills dataSource_, from which the table methods draw and select. The marks on rows come from
 * two flags, isShowRedImage_ and hasAuditData_, set by a notification and a request and shown at
 * the next reload. Taps are handed to the navigation methods of the same class.
 */
#include "settings/PersonalCenterViewController.h"

#include <cmath>

#include "contacts/ContactModels.h"
#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "desk/MainIndexModuleData.h"
#include "helpers/BaseHelperImages.h"
#include "helpers/BaseHelperTheme.h"
#include "helpers/UIImageCategory.h"
#include "helpers/UIImageViewCategory.h"
#include "helpers/UserLevelHelper.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/DrawerController.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/Window.h"
#include "session/UserModuleData.h"
#include "session/UserModuleModels.h"
#include "settings/PersonalCenterLook.h"
#include "shell/RouteHelper.h"
#include "shell/base/ScreenClass.h"
#include "utilities/TzStaticHelper.h"
#include "views/buttons/Buttons.h"

namespace quv {

namespace ui = platform::ui;
using ui::Color;
using ui::Rect;

QUV_REGISTER_SCREEN(PersonalCenterViewController)

// The custom function "LunvarChangeRolesToParentAlert": the alert of the
// personal centre shown in the calling screen's side drawer, when there is one.
class RouterForPersonalCenterViewController : public BaseRoute {
public:
    RouterForPersonalCenterViewController() {
        registerFunction("LunvarChangeRolesToParentAlert", [](BaseRoute& route) {
            auto* caller = dynamic_cast<BaseViewController*>(route.selfViewController.get());
            // The cast gives null when the calling screen is missing or is not a
            // BaseViewController, and the function then does nothing. A missing drawer is left to
            // shownIn, which accepts null.
            if (!caller) return;
            if (auto centre = PersonalCenterViewController::shownIn(caller->menuController()))
                centre->LunvarChangeRolesToParentAlert();
        });
    }
};

QUV_REGISTER_ROUTE(RouterForPersonalCenterViewController)

namespace {

// Used for the button and the image inside it, so the two stay the same size, and for centring the
// button in the header.
constexpr double kCentreHeadSize = 66;
constexpr const char* kCentreCellId = "PersonalCell";

// The relative luminance of a colour, its channels taken from sRGB.
double centreLuminance(const Color& colour) {
    // Undoes the sRGB curve, which is a straight line near black and a power above it. Channels
    // are expected in the range 0 to 1.
    const auto linear = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    // The weights add up to 1, so white gives 1 and black gives 0, as the contrast formula in
    // centreRoleColour expects.
    return 0.2126 * linear(colour.r) + 0.7152 * linear(colour.g) + 0.0722 * linear(colour.b);
}

// The role under the name: white where white reads on the panel's ground
// (4.5:1 or more), near black otherwise.
Color centreRoleColour(bool overThemeColour) {
    // With a background picture the theme colour is measured in place of the picture that lies
    // over it.
    const Color ground = overThemeColour ? BaseHelperTheme::currentThemeColor() : BaseHelperTheme::leftMenuThemeColor();
    // White has luminance 1, hence 1 + 0.05 on top. A ground of 0.18 gives 1.05 / 0.23, about
    // 4.57, and white text; a ground of 0.20 gives 1.05 / 0.25 = 4.2 and near-black text.
    const double whiteContrast = 1.05 / (centreLuminance(ground) + 0.05);
    return whiteContrast >= 4.5 ? Color::white() : Color::withRGB255(17, 17, 17);
}

}  // namespace

// Finds the panel whether it is the drawer's left controller itself or on top of a navigation
// stack there. Any other controller, or none, ends in null, so callers must test the result.
std::shared_ptr<PersonalCenterViewController> PersonalCenterViewController::shownIn(ui::DrawerController* drawer) {
    if (!drawer) return nullptr;
    auto left = drawer->leftViewController();
    if (auto stack = std::dynamic_pointer_cast<ui::NavigationController>(left)) left = stack->topViewController();
    return std::dynamic_pointer_cast<PersonalCenterViewController>(left);
}

// An unknown number gives an empty string, so setupLoginState then shows an empty role label.
std::string PersonalCenterViewController::roleText(int64_t roleType) {
    switch (roleType) {
        case 1:
            return "教师";
        case 2:
            return "家长";
        case 3:
            return "学生";
        case 20:
            return "班级";
        case 21:
            return "群组";
        case 22:
            return "公众号";
        default:
            return "";
    }
}

// ---- Building ------------------------------------------------------------------------------

void PersonalCenterViewController::viewDidLoad() {
    BaseLogicViewController::viewDidLoad();
    // The questionnaire dot stays off until a kNewQuestionnairesNotification says otherwise.
    isShowRedImage_ = false;
}

// Creates the views without placing them. It has to run before createViews and createEvents, which
// use these fields without testing them for null, background_ excepted.
void PersonalCenterViewController::createFields() {
    centerTable_ = ui::View::make<ui::TableView>(Rect(), ui::TableViewStyle::Plain);
    loginView_ = ui::View::make<ui::View>();
    loginBtn_ = ui::View::make<ui::Button>();
    headImage_ = ui::View::make<ui::ImageView>();
    nameLabel_ = ui::View::make<ui::Label>();
    userRoleLabel_ = ui::View::make<ui::Label>();
    qrcodeButton_ = ui::View::make<ui::Button>();
    loginTitle_ = ui::View::make<ui::Label>();
    // background_ stays null for the other looks, and later code takes that null as the sign that
    // the side-menu colour is the ground.
    if (PersonalCenterLook::current().backgroundPicture) {
        auto mode = BaseHelperTheme::currentScreenMode();
        // Only a screen of exactly 640 by 960 takes the short picture. Any other size, such as 640
        // by 1136, or an unknown mode takes the tall one.
        const bool small = mode && mode->width == 640 && mode->height == 960;
        // The panel starts closed: its picture is decoded when first drawn.
        background_ =
            ui::View::make<ui::ImageView>(small ? BaseHelperTheme::themeImageDecodedWhenUsed("left_menu_bg_640_960")
                                                : BaseHelperTheme::themeImageDecodedWhenUsed("left_menu_bg_640_1136"));
    }
}

void PersonalCenterViewController::createViews() {
    auto root = view();
    const Rect bounds = root->bounds();
    if (background_) {
        background_->setFrame(bounds);
        // Index 0 puts the picture behind everything else; the table and header have clear
        // backgrounds so that it shows through.
        root->insertSubview(background_, 0);
        root->setBackgroundColor(BaseHelperTheme::currentThemeColor());
    } else {
        root->setBackgroundColor(BaseHelperTheme::leftMenuThemeColor());
    }
    const double width = ui::Screen::main().bounds.width();
    // The height leaves out the bottom bar, which creatBottomView later places at the table's
    // lower edge.
    centerTable_->setFrame(Rect(0, 0, width, bounds.height() - kBottomBarHeight));
    centerTable_->setBackgroundColor(Color::clear());
    centerTable_->setSeparatorColor(BaseHelperTheme::leftMenuSeparatorColor());
    centerTable_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::SingleLine);
    centerTable_->setSeparatorInset({});
    centerTable_->setRowHeight(kRowHeight);
    // An empty footer keeps a plain table from drawing separator lines for empty rows below the
    // last one.
    centerTable_->setTableFooterView(ui::View::make<ui::View>());

    loginView_->setFrame(Rect(0, 40, bounds.width(), kHeaderHeight));
    loginView_->setBackgroundColor(Color::clear());
    loginBtn_->setFrame(Rect(33, (kHeaderHeight - kCentreHeadSize) / 2, kCentreHeadSize, kCentreHeadSize));
    headImage_->setFrame(Rect(0, 0, kCentreHeadSize, kCentreHeadSize));
    // The image covers the whole button, so it must let touches through for loginBtn_ to receive
    // them.
    headImage_->setUserInteractionEnabled(false);
    loginBtn_->addSubview(headImage_);
    // Everything to the right is placed from this frame. The head ends at x = 33 + 66 = 99, so the
    // name starts at 109 and the login prompt at 124.
    const Rect head = loginBtn_->frame();
    nameLabel_->setFrame(Rect(head.maxX() + 10, head.minY() + 10, 150, 20));
    nameLabel_->setTextColor(Color::white());
    nameLabel_->setFont(ui::Font::boldSystem(16));
    // Each frame is read from the one set before it, so the order matters: the role begins at the
    // name's left edge, 109, and is 70 wide, which puts the QR-code button at 179.
    userRoleLabel_->setFrame(Rect(nameLabel_->frame().minX(), nameLabel_->frame().maxY(), 70, 30));
    userRoleLabel_->setFont(ui::Font::system(13));
    userRoleLabel_->setTextColor(centreRoleColour(background_ != nullptr));
    qrcodeButton_->setFrame(Rect(userRoleLabel_->frame().maxX(), nameLabel_->frame().maxY(), 60, 30));
    qrcodeButton_->setBackgroundColor(Color::clear());
    // Shares its space with the name and role labels. setupLoginState shows either the prompt or
    // the labels, not both.
    loginTitle_->setFrame(Rect(head.maxX() + 25, (kHeaderHeight - 30) / 2, 115, 30));
    loginTitle_->setTextColor(Color::white());
    loginTitle_->setFont(ui::Font::boldSystem(16));
    loginTitle_->setText(kLoginPrompt);
    // A label does not take touches by default, and without this the tap recogniser added in
    // createEvents would not fire.
    loginTitle_->setUserInteractionEnabled(true);
    for (const auto& part :
         std::vector<std::shared_ptr<ui::View>>{loginBtn_, nameLabel_, userRoleLabel_, qrcodeButton_, loginTitle_})
        loginView_->addSubview(part);
    // Attached once the header has its frame and parts; updatePersonalTable reads that frame's
    // height again to work out scrolling.
    centerTable_->setTableHeaderView(loginView_);
    root->addSubview(centerTable_);
}

void PersonalCenterViewController::createEvents() {
    centerTable_->setDataSource(asDelegate<ui::TableViewDataSource>());
    centerTable_->setDelegate(asDelegate<ui::TableViewDelegate>());
    loginBtn_->addAction(ui::TouchUpInside, weakly(&PersonalCenterViewController::loginButtonClick));
    // The prompt leads to the same method as the head image, but without the swelling animation of
    // loginButtonClick.
    loginTitle_->addGestureRecognizer(
        std::make_shared<ui::TapGestureRecognizer>(weakly(&PersonalCenterViewController::novigationToPersonDetailVC)));
    qrcodeButton_->addAction(ui::TouchUpInside, weakly(&PersonalCenterViewController::qrcodeButtonAction));

    auto center = platform::NotificationCenter::defaultCenter();
    // Removing first keeps a second run of createEvents from registering the observer twice and
    // handling one login two times. The other notifications follow the same pattern.
    center->removeObserver(this, notification::kLogin);
    center->addObserver(this, notification::kLogin, whileShown([this](const platform::Notification& note) {
                            loginSuccess(note);
                            updatePersonalTable();
                        }));
    center->removeObserver(this, notification::kLogout);
    center->addObserver(this, notification::kLogout, whileShown([this](const platform::Notification& note) {
                            // The panel is brought to its signed-out state first, and only then is
                            // the login gate asked.
                            updatePersonalTable();
                            // Only a sign-out carries an object; a role change posts none.
                            if (note.object.has_value()) needLoginFunctionWithAction(nullptr);
                        }));
    center->removeObserver(this, notification::kUserInfoModified);
    center->addObserver(this, notification::kUserInfoModified,
                        whileShown([this](const platform::Notification&) { updateUserIcon(); }));
    if (PersonalCenterLook::current().questionnaireMarks) {
        center->removeObserver(this, MainIndexModuleData::kNewQuestionnairesNotification);
        center->addObserver(this, MainIndexModuleData::kNewQuestionnairesNotification,
                            whileShown([this](const platform::Notification& note) {
                                // The pointer form of any_cast gives null when the object is empty
                                // or not a bool, so such a notification switches the dot off
                                // instead of throwing.
                                const bool* flag = std::any_cast<bool>(&note.object);
                                isShowRedImage_ = flag && *flag;
                                centerTable_->reloadData();
                            }));
    }
}

void PersonalCenterViewController::viewWillAppear(bool animated) {
    BaseLogicViewController::viewWillAppear(animated);
    if (auto* nav = navigationController()) nav->setNavigationBarHidden(true, animated);
    updatePersonalTable();
    // On the first appearance the bar does not exist yet when updatePersonalTable runs, so
    // creatBottomView sets its visibility itself; from then on updatePersonalTable does.
    creatBottomView();
    if (PersonalCenterLook::current().auditMark) fetchAuditData();
}

// ---- Refreshing ----------------------------------------------------------------------------

void PersonalCenterViewController::updatePersonalTable() {
    // The list is rebuilt from nothing, so rows of an earlier role cannot remain. Rows that open
    // nothing in this edition are left out, and the others keep the order of the menu data.
    dataSource_.clear();
    for (const auto& row : MainIndexModuleData::getLeftMenuDataList()) {
        if (rowOpensSomething(row.title)) dataSource_.push_back({.title = row.title, .image = row.image});
    }
    setupLoginState();
    // Without a table yet, the row list is still refilled and only the drawing is skipped.
    // setupLoginState has a similar test of its own.
    if (!centerTable_) return;
    // The theme colour may follow the role (the grades of one edition).
    if (background_) view()->setBackgroundColor(BaseHelperTheme::currentThemeColor());
    // Worked out again here because the colour under the text may just have changed and with it
    // the contrast.
    userRoleLabel_->setTextColor(centreRoleColour(background_ != nullptr));
    centerTable_->reloadData();
    // The height of the whole content, header included. If rows were 50 high and the header 150,
    // eight rows would need 550, and a table 600 high would not scroll.
    const double needed = static_cast<double>(dataSource_.size()) * kRowHeight + loginView_->frame().height();
    centerTable_->setScrollEnabled(needed > centerTable_->frame().height());
    // The bar is null until creatBottomView has run for the first time.
    if (bottomView_) bottomView_->setHidden(!QuvGlobal::sharedQuvGlobal()->getIsLogin());
}

// Makes a new object on every call and stores it in personModel_, so a screen that was given an
// earlier one keeps its old values. Without a current role the fields keep their defaults, but the
// result is not null.
std::shared_ptr<PersonModel> PersonalCenterViewController::personModel() {
    auto person = std::make_shared<PersonModel>();
    if (auto role = QuvGlobal::sharedQuvGlobal()->currentRole()) {
        person->personId = role->roleId;
        person->name = role->roleName;
        person->type = role->roleType;
        person->avatar = role->avatar;
        person->avatarThumb = role->avatarThumb;
        person->phone = role->phone;
        person->shortPhone = role->shortPhone;
        person->relation = role->relation;
        person->stuNumber = role->stuNumber;
        person->stuName = role->stuName;
        person->stuLocationNum = role->stuLocationNum;
    }
    personModel_ = person;
    return person;
}

void PersonalCenterViewController::setupLoginState() {
    // The header view stands for all the header's parts here, as createFields makes them together.
    if (!loginView_) return;
    auto global = QuvGlobal::sharedQuvGlobal();
    auto role = global->currentRole();
    // Signed in without a current role counts as signed out here, since the name, role text and
    // picture come from the role.
    if (!global->getIsLogin() || !role) {
        headImage_->setImage(BaseHelperTheme::themeImageWithImageName("login_head_image"));
        loginTitle_->setHidden(false);
        nameLabel_->setHidden(true);
        userRoleLabel_->setHidden(true);
        qrcodeButton_->setHidden(true);
        return;
    }
    // Called for its effect on personModel_; the returned person is not needed here.
    personModel();
    updateUserIcon();
    // A role without a name shows the account number, and an empty label if there is none either.
    nameLabel_->setText(!role->roleName.empty() ? role->roleName : UserModuleData::getAccountNo().value_or(""));
    userRoleLabel_->setText(roleText(role->roleType));
    nameLabel_->setHidden(false);
    userRoleLabel_->setHidden(false);
    loginTitle_->setHidden(true);
    bool qr = false;
    switch (PersonalCenterLook::current().qrCode) {
        case PersonalCenterLook::QrCode::HeadTeacherOrParent:
            // The level check applies to parents alone; a head teacher with a class id passes
            // before it is reached. No refusal handler is given, because this only decides whether
            // a button shows and is not a tap to be answered.
            qr = global->isHeaderTeacherAndHaveClassId() ||
                 (global->isParent() && UserLevelHelper::haveLevelToDoWithFunctionName("LevelFor_ShowQrCode"));
            break;
        case PersonalCenterLook::QrCode::Parent:
            qr = global->isParent() && UserLevelHelper::haveLevelToDoWithFunctionName("LevelFor_ShowQrCode");
            break;
        case PersonalCenterLook::QrCode::Never:
            break;
    }
    // The picture is fetched only when the button will be seen.
    if (qr) qrcodeButton_->setImage(BaseHelperTheme::themeImageWithImageName("class_qrcode"));
    qrcodeButton_->setHidden(!qr);
}

void PersonalCenterViewController::updateUserIcon() {
    auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
    if (!role || !headImage_) return;
    // The locally kept picture, looked up by role id, stands in while the one at avatarThumb is
    // loaded; if there is none, the default head takes its place. Without a role the method
    // returns early and leaves the image as it was.
    auto placeholder = UserModuleData::getUserImageWithFileName(std::to_string(role->roleId));
    if (!placeholder) placeholder = BaseHelperTheme::themeImageWithImageName("login_head_image");
    UIImageViewCategory::setCornerImageWithURLStr(headImage_, role->avatarThumb, placeholder);
}

void PersonalCenterViewController::creatBottomView() {
    // viewWillAppear calls this on each appearance, so the bar is built the first time and kept
    // afterwards.
    if (bottomView_) return;
    const double width = ui::Screen::main().bounds.width();
    // Reads the table's frame, so createViews must have run. The bar fills the strip that the
    // table's height left free.
    bottomView_ = ui::View::make<ui::View>(Rect(0, centerTable_->frame().maxY(), width, kBottomBarHeight));
    bottomView_->setHidden(!QuvGlobal::sharedQuvGlobal()->getIsLogin());
    auto styled = [](const std::shared_ptr<QuvIconTextButton>& button, std::shared_ptr<ui::Image> icon) {
        button->iconImgView()->setImage(std::move(icon));
        button->layer().setBorderWidth(0);
        button->topTitleLabel()->setTextColor(Color::white());
        button->topTitleLabel()->setFont(ui::Font::system(15));
    };
    auto change = ui::View::make<QuvIconTextButton>(Rect(10, 10, 120, 40), kChangePasswordTitle, "");
    styled(change, BaseHelperTheme::themeImageWithImageName("amend_password"));
    // Placed from the button before it: the first button spans 10 to 130, the line stands at 130
    // and the second button starts at 141.
    auto line = ui::View::make<ui::View>(Rect(change->frame().maxX(), 10, 1, 40));
    line->setBackgroundColor(Color::black().withAlpha(0.1));
    auto quit = ui::View::make<QuvIconTextButton>(Rect(line->frame().maxX() + 10, 10, 120, 40), kLogoutTitle, "");
    styled(quit, BaseHelperTheme::themeImageWithImageName("center_logout"));
    change->addAction(ui::TouchUpInside, weakly(&PersonalCenterViewController::natigationToModifyPwdVC));
    quit->addAction(ui::TouchUpInside, weakly(&PersonalCenterViewController::logoutButtonClick));
    for (const auto& part : std::vector<std::shared_ptr<ui::View>>{change, line, quit}) bottomView_->addSubview(part);
    view()->addSubview(bottomView_);
}

void PersonalCenterViewController::fetchAuditData() {
    // For other roles nothing is requested and hasAuditData_ keeps its value.
    if (!QuvGlobal::sharedQuvGlobal()->isHeaderTeacherOrSchoolManager()) return;
    UserModuleData::requestInfoChangingApplicationList(
        [] {}, whileShown([this](const std::vector<std::shared_ptr<InfoChangeApplyModel>>& list) {
            // An empty list clears the mark again once the changes are dealt with. On failure the
            // handler below does nothing, so the last known state stays.
            hasAuditData_ = !list.empty();
            // The flag is set at once, but the dot follows with the delayed reload, when styleCell
            // reads it.
            platform::performAfterDelay(platform::Duration(100), whileShown([this] { centerTable_->reloadData(); }));
        }),
        [](const std::string&, int64_t) {});
}

// ---- Header buttons and sign-out -----------------------------------------------------------

void PersonalCenterViewController::loginButtonClick() {
    // A short swell of the head image to 1.3 and back.
    ui::View::animate(
        platform::Duration(150),
        [button = loginBtn_] { button->setTransform(ui::AffineTransform::makeScale(1.3, 1.3)); },
        [button = loginBtn_](bool) {
            // The way back begins when the first half completes. Its bool argument is ignored, so
            // the button returns to normal size even if the first half was cut short. Both
            // closures hold the button itself and not the controller.
            ui::View::animate(platform::Duration(150),
                              [button] { button->setTransform(ui::AffineTransform::identity()); });
        });
    // Runs right after the animation is started and does not wait for it to end.
    novigationToPersonDetailVC();
}

void PersonalCenterViewController::qrcodeButtonAction() {
    auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
    // The class to show comes from the role, so without one there is nothing to open.
    if (!role) return;
    // The first window's root: the main window's, not the login window's.
    std::shared_ptr<ui::ViewController> presenter = fromKeyWindow();
    // The first window that has a root controller wins; the presenter from fromKeyWindow is used
    // only if no window has one.
    for (const auto& window : ui::Window::windows()) {
        if (window->rootViewController()) {
            presenter = window->rootViewController();
            break;
        }
    }
    RouteHelper::navigationToVCWithSelf(presenter, "ClassCodeViewController", [&](RouteParameters& p) {
        // The class id is passed as text, unlike the numeric type below.
        p["classId"] = std::to_string(role->classId);
        p["className"] = role->className;
        p["type"] = int64_t{1};
        p[route::kNavigationType] = uint64_t{route::kPresent};
        p[route::kInStack] = true;
    });
}

void PersonalCenterViewController::logoutButtonClick() {
    // Nothing is signed out until "确定" is tapped; "取消" has no action.
    ui::AlertView::showWithActions(
        std::string(kLogoutQuestion), std::nullopt, {.title = "取消", .action = nullptr},
        {{.title = "确定", .action = weakly(&PersonalCenterViewController::requestLoggedOut)}});
}

void PersonalCenterViewController::requestLoggedOut() {
    TzStaticHelper::clearInvokeOnceOverWithKey(kQuestionnairesRecord);
    // Whoever signs in next types the password again; the account stays filled in.
    UserModuleData::forgetPassword();
    // The password is forgotten before this request, so that holds even when the request fails.
    // All three callbacks are empty: the panel does not redraw here but through the kLogout
    // observer set up in createEvents.
    UserModuleData::requestLogout([] {}, [](const std::shared_ptr<RootModel>&) {}, [](const std::string&, int64_t) {});
}

// ---- Table ---------------------------------------------------------------------------------

long PersonalCenterViewController::numberOfRowsInSection(ui::TableView&, long) {
    return static_cast<long>(dataSource_.size());
}

std::shared_ptr<ui::TableViewCell> PersonalCenterViewController::cellForRowAtIndexPath(ui::TableView& table,
                                                                                       const ui::IndexPath& indexPath) {
    auto cell = table.dequeueReusableCellWithIdentifier(kCentreCellId);
    // The extra views are made once for each new cell and found again by tag. A reused cell
    // already has them, and adding them again would stack copies on top of each other.
    if (!cell) {
        cell = ui::View::make<ui::TableViewCell>(ui::TableViewCellStyle::Value1, kCentreCellId);
        cell->setBackgroundColor(Color::clear());
        auto selected = ui::View::make<ui::View>();
        selected->setBackgroundColor(BaseHelperTheme::leftMenuCellSelectedColor());
        cell->setSelectedBackgroundView(selected);
        auto arrow = ui::View::make<ui::ImageView>(BaseHelperTheme::themeImageWithImageName("arrow_right"));
        // The points label spans 161 to 201 and is right-aligned, so the number ends just before
        // the arrow at 206.
        arrow->setFrame(Rect(206, 17, 20, 20));
        auto points = ui::View::make<ui::Label>(Rect(161, 17, 40, 20));
        points->setTag(kPointsLabelTag);
        points->setFont(ui::Font::system(15));
        points->setTextColor(Color::white());
        points->setTextAlignment(ui::TextAlignment::Right);
        auto dot = ui::View::make<ui::ImageView>(BaseHelperImages::getRoundRedColorImg());
        dot->setFrame(Rect(120, 12, 8, 8));
        dot->setTag(kRedDotTag);
        auto mark = ui::View::make<ui::ImageView>(BaseHelperTheme::themeImageWithImageName("Center_New"));
        mark->setFrame(Rect(110, 12, 50, 30));
        mark->setContentMode(ui::ContentMode::Center);
        mark->setTag(kNewMarkTag);
        // The arrow is not in this list because every row shows it; the other three wait for
        // styleCell.
        for (const auto& part : std::vector<std::shared_ptr<ui::View>>{points, dot, mark}) part->setHidden(true);
        for (const auto& part : std::vector<std::shared_ptr<ui::View>>{arrow, points, dot, mark})
            cell->contentView()->addSubview(part);
    }
    const size_t index = static_cast<size_t>(indexPath.row);
    // An index outside the list skips the styling but still returns a cell, as the table needs
    // one.
    if (index < dataSource_.size()) styleCell(*cell, dataSource_[index]);
    return cell;
}

// Cells are reused for other rows, so each mark is set both ways, shown or hidden. Setting only
// the visible case would leave a dot or a number from the row the cell showed before.
void PersonalCenterViewController::styleCell(ui::TableViewCell& cell, const Row& row) {
    const auto& look = PersonalCenterLook::current();
    auto content = cell.contentView();
    auto points = std::dynamic_pointer_cast<ui::Label>(content->viewWithTag(kPointsLabelTag));
    auto dot = content->viewWithTag(kRedDotTag);
    auto mark = content->viewWithTag(kNewMarkTag);
    auto image = BaseHelperTheme::themeImageWithImageName(row.image);
    if (look.tintsShareAndOrderIcons && (row.title == "分享给好友" || row.title == "我的订购"))
        image = UIImageCategory::changeImageColor(image, Color::white());
    cell.imageView()->setImage(image);
    cell.textLabel()->setText(row.title);
    cell.textLabel()->setTextColor(Color::white());
    // Hidden first and shown again only for "我的金豆" when there is a role to take the number from.
    if (points) points->setHidden(true);
    // A dot needs three things together: the look's flag, the matching title and the current
    // state. With auditMark set and hasAuditData_ true, "资料审核" gets it while "教师问卷" does not.
    if (dot)
        dot->setHidden(!((look.questionnaireMarks && row.title == "教师问卷" && isShowRedImage_) ||
                         (look.auditMark && row.title == "资料审核" && hasAuditData_)));
    // Unlike the dot, this mark depends on no state and stays on the row as long as the look has
    // it.
    if (mark) mark->setHidden(!(look.questionnaireMarks && row.title == "会员中心"));
    auto global = QuvGlobal::sharedQuvGlobal();
    if (points && row.title == "我的金豆" && global->getIsLogin()) {
        if (auto role = global->currentRole()) {
            points->setText(std::to_string(role->userPoints));
            points->setHidden(false);
        }
    }
}

void PersonalCenterViewController::didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) {
    // Clears the highlight before anything is opened, so the row is not still selected when the
    // user comes back to the panel.
    table.deselectRowAtIndexPath(indexPath, true);
    navigationToVCWithIndexPath(indexPath);
}

}  // namespace quv
