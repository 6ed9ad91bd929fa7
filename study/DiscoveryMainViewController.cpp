#include "study/DiscoveryMainViewController.h"

#include <nlohmann/json.hpp>

#include "data/DataDefault.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperText.h"
#include "helpers/BaseHelperTheme.h"
#include "helpers/BundleTexts.h"
#include "messages/MsgModuleData.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "session/QuvGlobal.h"
#include "session/RoleModel.h"
#include "session/UserModuleData.h"
#include "shell/RouteHelper.h"
#include "shell/base/ScreenClass.h"
#include "study/CPMainViewController.h"
#include "views/rows/TzIconTextCell.h"

namespace quv {

namespace ui = platform::ui;
using ui::Color;
using ui::Rect;
using ui::View;

QUV_REGISTER_SCREEN(DiscoveryMainViewController)

namespace {

double discoveryWidth() {
    return ui::Screen::main().bounds.width();
}

std::shared_ptr<TzIconTextCellModel> discoveryRow(const std::string& title, const std::optional<std::string>& icon) {
    auto row = std::make_shared<TzIconTextCellModel>();
    row->titleText = title;
    row->iconUrl = icon.value_or("");
    return row;
}

}  // namespace

DiscoveryMainViewController::DiscoveryMainViewController() {
    hideLeftNav = true;
}

std::string DiscoveryMainViewController::attendanceTitle() {
    return BundleTexts::text("TeachingAids", "attendanceTitle", "Pellory");
}

void DiscoveryMainViewController::createViews() {
    setTitle(kTitle);
}

void DiscoveryMainViewController::createEvents() {
    auto center = platform::NotificationCenter::defaultCenter();
    center->addObserver(this, notification::kLogin,
                        whileShown([this](const platform::Notification&) { loadToolData(); }));
    loadToolData();
    configTableView();
}

void DiscoveryMainViewController::viewWillAppear(bool animated) {
    BaseLogicViewController::viewWillAppear(animated);
    if (tabelView) tabelView->reloadData();
}

void DiscoveryMainViewController::configTableView() {
    const double applicationHeight = ui::Screen::main().bounds.height() - 20;
    tabelView =
        View::make<ui::TableView>(Rect{0, 0, discoveryWidth(), applicationHeight - 44 - 49}, ui::TableViewStyle::Plain);
    tabelView->setDelegate(asDelegate<ui::TableViewDelegate>());
    tabelView->setDataSource(asDelegate<ui::TableViewDataSource>());
    tabelView->setSeparatorInset({0, 10, 0, 10});
    BaseHelperText::setExtraCellLineHidden(*tabelView);
    view()->addSubview(tabelView);
}

void DiscoveryMainViewController::loadToolData() {
    infoArray_.clear();
    auto global = QuvGlobal::sharedQuvGlobal();
    const bool parent = global->isParent();
    const bool teacher = global->isTeacher();
    if (parent) infoArray_.push_back(discoveryRow(kScoresTitle, BaseHelperTheme::bundleFullPathName("score")));
    if (teacher) {
        infoArray_.push_back(discoveryRow(kPointsTitle, BaseHelperTheme::bundleFullPathName("point")));
        if (!DataDefault::objectForKey(kPointsTitle, true)) DataDefault::setBool(true, kPointsTitle, true);
    }
    infoArray_.push_back(discoveryRow(attendanceTitle(), BaseHelperTheme::bundleFullPathName("pellory")));
    if (parent) infoArray_.push_back(discoveryRow(kCoursesTitle, BaseHelperTheme::bundleFullPathName("course_select")));
    infoArray_.push_back(discoveryRow(kMarketTitle, BaseHelperTheme::bundleFullPathName("application")));
    infoArray_.push_back(discoveryRow(kBureauTitle, BaseHelperTheme::bundleFullPathName("education")));
    notifyIfNewFunction();
}

std::shared_ptr<ui::TableViewCell> DiscoveryMainViewController::cellForRowAtIndexPath(ui::TableView& table,
                                                                                      const ui::IndexPath& path) {
    auto cell = std::dynamic_pointer_cast<TzIconTextCell>(table.dequeueReusableCellWithIdentifier(kCellIdentifier));
    const double width = discoveryWidth();
    if (!cell) {
        cell = View::make<TzIconTextCell>(ui::TableViewCellStyle::Default, kCellIdentifier, 64);
        cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
        cell->titleLabel()->setFrame(Rect{60, 0, width - 120, 64});
        auto mark = View::make<ui::Label>(Rect{width - 52, 24.5, 23, 15});
        mark->setText("NEW");
        mark->setFont(ui::Font::system(9));
        mark->setTextColor(Color::white());
        mark->setBackgroundColor(Color::red());
        mark->layer().setCornerRadius(5);
        mark->setClipsToBounds(true);
        mark->setTextAlignment(ui::TextAlignment::Center);
        mark->setTag(kNewMarkTag);
        cell->contentView()->addSubview(mark);
    }
    const auto row = static_cast<size_t>(path.row);
    if (row >= infoArray_.size()) return cell;
    cell->setModel(infoArray_[row]);
    if (auto mark = cell->contentView()->viewWithTag(kNewMarkTag))
        mark->setHidden(!DataDefault::boolForKey(infoArray_[row]->titleText, true));
    return cell;
}

void DiscoveryMainViewController::didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) {
    table.deselectRowAtIndexPath(path, false);
    const auto row = static_cast<size_t>(path.row);
    if (row >= infoArray_.size()) return;
    auto model = infoArray_[row];
    needLoginFunctionWithAction(whileShown([this, model] {
        navigationVCWithModel(*model);
        DataDefault::setBool(false, model->titleText, true);
        notifyIfNewFunction();
    }));
}

void DiscoveryMainViewController::navigationVCWithModel(const TzIconTextCellModel& model) {
    const std::string& title = model.titleText;
    auto global = QuvGlobal::sharedQuvGlobal();
    if (title == kPointsTitle) {
        auto role = global->currentRole();
        if (role && role->isBinding && role->isMobileNumber) {
            navigationToPointMainVC();
        } else {
            navigationToBindingVC();
        }
    } else if (title == attendanceTitle()) {
        RouteHelper::navigationToVCWithSelf(sharedController(), global->isTeacher()
                                                                    ? "AttendanceMianViewController"
                                                                    : "CheckupAttendanceViewController");
    } else if (title == kMarketTitle) {
        if (auto* nav = navigationController()) nav->pushViewController(std::make_shared<CPMainViewController>(), true);
    } else if (title == kCoursesTitle) {
        openWebFunction(2, title);
    } else if (title == kScoresTitle) {
        openWebFunction(3, title);
    } else if (title == kBureauTitle) {
        openWebFunction(5, title);
    }
}

void DiscoveryMainViewController::openWebFunction(uint64_t funcId, const std::string& title) {
    auto function = UserModuleData::getFunctionModelWithId(funcId);
    if (!function || !function->url || function->url->empty()) {
        BaseHelperPrompts::showProgressHudWithText(kNoAddressText);
        return;
    }
    goToWebviewWithCpIdOrAppId("", function->url, title);
}

void DiscoveryMainViewController::navigationToPointMainVC() {
    RouteHelper::navigationToVCWithSelf(sharedController(), kPointsScreen);
}

void DiscoveryMainViewController::navigationToBindingVC() {
    RouteHelper::navigationToVCWithSelf(sharedController(), kBindingScreen);
}

void DiscoveryMainViewController::notifyIfNewFunction() {
    std::vector<std::string> titles;
    for (const auto& row : infoArray_) titles.push_back(row->titleText);
    platform::dispatch::main().async([titles] {
        bool isShow = false;
        for (const auto& title : titles) {
            if (DataDefault::boolForKey(title, true)) {
                isShow = true;
                break;
            }
        }
        platform::dispatch::main().async([isShow] {
            const nlohmann::json state = {{"isShow", isShow}, {"index", DataDefault::getTabBarCount() - 1}};
            platform::NotificationCenter::defaultCenter()->post(MsgModuleData::kUnreadMessageNotification, state);
        });
    });
}

}  // namespace quv
