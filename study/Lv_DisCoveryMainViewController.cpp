#include "study/Lv_DisCoveryMainViewController.h"

#include <nlohmann/json.hpp>

#include "data/DataDefault.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperText.h"
#include "helpers/BaseHelperTheme.h"
#include "messages/MsgModuleData.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Application.h"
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
#include "study/CPModels.h"
#include "study/CPModuleData.h"
#include "study/DiscoveryMainViewController.h"
#include "views/rows/TzIconTextCell.h"

namespace quv {

namespace ui = platform::ui;
using ui::Color;
using ui::Rect;
using ui::View;

QUV_REGISTER_SCREEN(Lv_DisCoveryMainViewController)

namespace {

using Discovery = DiscoveryMainViewController;

std::shared_ptr<TzIconTextCellModel> lvRow(const std::string& title, const std::string& icon) {
    auto row = std::make_shared<TzIconTextCellModel>();
    row->titleText = title;
    row->iconUrl = icon;
    return row;
}

// The icon address of the role's web function, "" without one.
std::string lvFunctionIcon(uint64_t funcId) {
    auto function = UserModuleData::getFunctionModelWithId(funcId);
    return function ? function->icon.value_or("") : "";
}

}  // namespace

const EditionTable<LvDiscoveryLook>& LvDiscoveryLook::table() {
    static const EditionTable<LvDiscoveryLook> looks = EditionTable<LvDiscoveryLook>::derived(
        {}, {{edition::kLunvar, [](LvDiscoveryLook& l) { l.pointsRow = false; }}});
    return looks;
}

Lv_DisCoveryMainViewController::Lv_DisCoveryMainViewController() {
    hideLeftNav = true;
}

Lv_DisCoveryMainViewController::~Lv_DisCoveryMainViewController() {
    platform::NotificationCenter::defaultCenter()->removeObserver(this);
}

void Lv_DisCoveryMainViewController::createViews() {
    setTitle(kTitle);
}

void Lv_DisCoveryMainViewController::createEvents() {
    auto center = platform::NotificationCenter::defaultCenter();
    auto reload = whileShown([this](const platform::Notification&) { reloadToolData(); });
    for (const char* name : {notification::kLogin, notification::kLogout}) {
        center->removeObserver(this, name);
        center->addObserver(this, name, reload);
    }
    center->addObserver(this, ui::Application::kDidBecomeActiveNotification, reload);
    const double applicationHeight = ui::Screen::main().bounds.height() - 20;
    const double width = ui::Screen::main().bounds.width();
    tabelView = View::make<ui::TableView>(Rect{0, 0, width, applicationHeight - 44 - 49}, ui::TableViewStyle::Plain);
    tabelView->setDelegate(asDelegate<ui::TableViewDelegate>());
    tabelView->setDataSource(asDelegate<ui::TableViewDataSource>());
    tabelView->setSeparatorInset({0, 10, 0, 10});
    BaseHelperText::setExtraCellLineHidden(*tabelView);
    view()->addSubview(tabelView);
    reloadToolData();
}

void Lv_DisCoveryMainViewController::viewWillAppear(bool animated) {
    BaseLogicViewController::viewWillAppear(animated);
    if (tabelView) tabelView->reloadData();
}

void Lv_DisCoveryMainViewController::reloadToolData() {
    loadSectionOneArrayData();
    notifyIfNewFunction();
    loadDataFromServer();
    sectionTwoArray_.clear();
    if (QuvGlobal::sharedQuvGlobal()->getIsLogin()) loadCPDataFromServer();
    if (tabelView) tabelView->reloadData();
}

void Lv_DisCoveryMainViewController::loadSectionOneArrayData() {
    sectionOneArray_.clear();
    auto global = QuvGlobal::sharedQuvGlobal();
    const bool parent = global->isParent();
    if (parent) {
        auto row = lvRow(Discovery::kScoresTitle, lvFunctionIcon(3));
        row->placeImage = BaseHelperTheme::themeImageWithImageName("score");
        sectionOneArray_.push_back(row);
    }
    if (global->isTeacher() && LvDiscoveryLook::current().pointsRow)
        sectionOneArray_.push_back(
            lvRow(Discovery::kPointsTitle, BaseHelperTheme::bundleFullPathName("point").value_or("")));
    sectionOneArray_.push_back(
        lvRow(Discovery::attendanceTitle(), BaseHelperTheme::bundleFullPathName("pellory").value_or("")));
    if (parent) {
        auto row = lvRow(Discovery::kCoursesTitle, lvFunctionIcon(2));
        row->placeImage = BaseHelperTheme::themeImageWithImageName("course_select");
        sectionOneArray_.push_back(row);
    }
}

void Lv_DisCoveryMainViewController::loadDataFromServer() {
    auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
    if (!role || role->functionUrlList.empty()) return;
    sectionThreeArray_.clear();
    for (const auto& function : role->functionUrlList) {
        if (!function || function->funcId != kWebFunctionKind) continue;
        auto row = lvRow(function->name.value_or(""), function->icon.value_or(""));
        row->modelId = static_cast<int64_t>(function->funcId);
        row->obj = function->url.value_or("");
        sectionThreeArray_.push_back(std::move(row));
    }
}

void Lv_DisCoveryMainViewController::loadCPDataFromServer() {
    CPModuleData::requestCPRecommanded(
        0, nullptr, whileShown([this](const std::vector<std::shared_ptr<CPModel>>& apps) {
            if (apps.empty()) return;
            Rows rows;
            for (const auto& app : apps) {
                if (!app) continue;
                auto row = lvRow(app->name, app->thumb);
                row->modelId = app->cpId;
                row->obj = app;
                if (!DataDefault::objectForKey(app->name, true)) DataDefault::setBool(true, app->name, true);
                rows.push_back(std::move(row));
            }
            rows.push_back(lvRow(kMarketTitle, BaseHelperTheme::bundleFullPathName("application").value_or("")));
            sectionTwoArray_ = std::move(rows);
            tabelView->reloadData();
        }),
        [](const std::string&, int64_t) {});
}

const Lv_DisCoveryMainViewController::Rows* Lv_DisCoveryMainViewController::rowsOf(long section) const {
    switch (section) {
        case 0:
            return &sectionOneArray_;
        case 1:
            return &sectionTwoArray_;
        case 2:
            return &sectionThreeArray_;
        default:
            return nullptr;
    }
}

long Lv_DisCoveryMainViewController::numberOfSectionsInTableView(ui::TableView&) {
    if (!sectionTwoArray_.empty() && !sectionThreeArray_.empty()) return 3;
    return sectionTwoArray_.empty() ? 1 : 2;
}

long Lv_DisCoveryMainViewController::numberOfRowsInSection(ui::TableView&, long section) {
    const Rows* rows = rowsOf(section);
    return rows ? static_cast<long>(rows->size()) : 0;
}

std::shared_ptr<ui::TableViewCell> Lv_DisCoveryMainViewController::cellForRowAtIndexPath(ui::TableView& table,
                                                                                         const ui::IndexPath& path) {
    auto cell = std::dynamic_pointer_cast<TzIconTextCell>(table.dequeueReusableCellWithIdentifier(kCellIdentifier));
    const double width = ui::Screen::main().bounds.width();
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
    const Rows* rows = rowsOf(path.section);
    if (!rows || path.row < 0 || static_cast<size_t>(path.row) >= rows->size()) return cell;
    const auto& row = (*rows)[static_cast<size_t>(path.row)];
    cell->setModel(row);
    if (auto mark = cell->contentView()->viewWithTag(kNewMarkTag))
        mark->setHidden(!DataDefault::boolForKey(row->titleText, true));
    return cell;
}

void Lv_DisCoveryMainViewController::didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) {
    table.deselectRowAtIndexPath(path, false);
    const Rows* rows = rowsOf(path.section);
    if (!rows || path.row < 0 || static_cast<size_t>(path.row) >= rows->size()) return;
    auto model = (*rows)[static_cast<size_t>(path.row)];
    needLoginFunctionWithAction(whileShown([this, model] {
        didSelectCellModelItem(*model);
        DataDefault::setBool(false, model->titleText, true);
        notifyIfNewFunction();
    }));
}

void Lv_DisCoveryMainViewController::didSelectCellModelItem(const TzIconTextCellModel& model) {
    if (const auto* address = std::any_cast<std::string>(&model.obj); address && model.modelId > 0) {
        goToWebviewWithCpIdOrAppId(std::to_string(model.modelId), *address, model.titleText, true, true);
        return;
    }
    if (const auto* app = std::any_cast<std::shared_ptr<CPModel>>(&model.obj); app && *app) {
        openCpTasteWithCpModel(*app);
        return;
    }
    navigationVCWithModel(model);
}

void Lv_DisCoveryMainViewController::navigationVCWithModel(const TzIconTextCellModel& model) {
    const std::string& title = model.titleText;
    auto global = QuvGlobal::sharedQuvGlobal();
    if (title == Discovery::kPointsTitle) {
        if (!LvDiscoveryLook::current().pointsRow) return;
        auto role = global->currentRole();
        RouteHelper::navigationToVCWithSelf(sharedController(), role && role->isBinding && !role->phone.empty()
                                                                    ? Discovery::kPointsScreen
                                                                    : Discovery::kBindingScreen);
    } else if (title == Discovery::attendanceTitle()) {
        RouteHelper::navigationToVCWithSelf(sharedController(), global->isTeacher()
                                                                    ? "AttendanceMianViewController"
                                                                    : "CheckupAttendanceViewController");
    } else if (title == kMarketTitle) {
        if (auto* nav = navigationController()) nav->pushViewController(std::make_shared<CPMainViewController>(), true);
    } else if (title == Discovery::kCoursesTitle) {
        openWebFunction(2, title);
    } else if (title == Discovery::kScoresTitle) {
        openWebFunction(3, title);
    } else if (title == Discovery::kBureauTitle) {
        openWebFunction(5, title);
    }
}

void Lv_DisCoveryMainViewController::openWebFunction(uint64_t funcId, const std::string& title) {
    auto function = UserModuleData::getFunctionModelWithId(funcId);
    if (!function || !function->url || function->url->empty()) {
        BaseHelperPrompts::showProgressHudWithText(Discovery::kNoAddressText);
        return;
    }
    goToWebviewWithCpIdOrAppId("", function->url, title);
}

void Lv_DisCoveryMainViewController::notifyIfNewFunction() {
    platform::dispatch::main().async(whileShown([this] {
        bool isShow = false;
        for (const auto& row : sectionTwoArray_) {
            if (DataDefault::boolForKey(row->titleText, true)) {
                isShow = true;
                break;
            }
        }
        platform::dispatch::main().async([isShow] {
            const nlohmann::json state = {{"isShow", isShow}, {"index", DataDefault::getTabBarCount() - 1}};
            platform::NotificationCenter::defaultCenter()->post(MsgModuleData::kUnreadMessageNotification, state);
        });
    }));
}

}  // namespace quv
