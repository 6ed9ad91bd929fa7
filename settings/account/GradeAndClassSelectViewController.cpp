#include "settings/account/GradeAndClassSelectViewController.h"

#include <cstdlib>

#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "desk/MainIndexModuleData.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperText.h"
#include "helpers/BaseHelperTheme.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableViewCell.h"
#include "session/BasicModuleData.h"
#include "session/UserModuleModels.h"
#include "shell/RouteHelper.h"
#include "shell/base/ScreenClass.h"

namespace quv {

namespace ui = platform::ui;
using Color = ui::Color;
using Rect = ui::Rect;

QUV_REGISTER_SCREEN(GradeAndClassSelectViewController)

namespace {

// The chooser with the route's values, pushed: the opening screen as its
// delegate when it takes the answer, the mode, the school, the grade and
// the ids to tick.
class RouterForGradeAndClassSelectViewController : public BaseRoute {
public:
    void navigationToViewControllerAction() override {
        auto chooser = std::make_shared<GradeAndClassSelectViewController>();
        if (auto* opener = route::valueOf<std::shared_ptr<ui::ViewController>>(parameters, "delegate"))
            chooser->delegate = std::dynamic_pointer_cast<GradeAndClassSelectViewControllerDelegate>(*opener);
        chooser->selectType = route::number(parameters, "selectType");
        chooser->schoolId = route::number(parameters, "schoolId");
        chooser->gradeId = route::number(parameters, "gradeId");
        chooser->selectRowId = route::number(parameters, "selectRowId");
        chooser->selectClassRowId = route::number(parameters, "selectClassRowId");
        pushTarget(chooser);
    }
};

QUV_REGISTER_ROUTE(RouterForGradeAndClassSelectViewController)

double gradeChooserFrameHeight() {
    return ui::Screen::main().bounds.height() - ui::Application::kStatusBarHeight;
}

// An item's id read as an integer, as the list compares it.
int64_t gradeChooserItemId(const NameValueModel& item) {
    return std::strtoll(item.modelId.c_str(), nullptr, 10);
}

}  // namespace

void GradeAndClassSelectViewController::createFields() {
    table_ = ui::View::make<ui::TableView>(Rect{}, ui::TableViewStyle::Plain);
}

void GradeAndClassSelectViewController::createViews() {
    table_->setFrame(Rect(0, 0, ui::Screen::main().bounds.width(), gradeChooserFrameHeight() - 44));
    BaseHelperText::setExtraCellLineHidden(*table_);
    view()->addSubview(table_);
}

void GradeAndClassSelectViewController::createEvents() {
    table_->setDataSource(self<GradeAndClassSelectViewController>());
    table_->setDelegate(self<GradeAndClassSelectViewController>());
    initData();
    loadServerData();
}

void GradeAndClassSelectViewController::initData() {
    if (schoolId == 0) {
        auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
        schoolId = role ? role->schoolId : 0;
    }
    const double width = ui::Screen::main().bounds.width();
    if (selectType == kChooseClass) {
        setTitle(kClassTitle);
        if (look().classFooter != ProfileChoiceLook::ClassFooter::None) {
            table_->setFrame(Rect(0, 0, width, gradeChooserFrameHeight() - 88));
            showFooter();
            return;
        }
    } else {
        gradeId = 0;
        setTitle(kGradeTitle);
    }
    table_->setFrame(Rect(0, 0, width, gradeChooserFrameHeight() - 44));
    if (footer_) footer_->removeFromSuperview();
}

void GradeAndClassSelectViewController::showFooter() {
    if (!footer_) {
        const double width = ui::Screen::main().bounds.width();
        const Color ground = Color::withRGB255(248, 248, 251);
        footer_ = ui::View::make<ui::View>(Rect(0, gradeChooserFrameHeight() - 88, width, 44));
        footer_->setBackgroundColor(ground);
        auto line = ui::View::make<ui::View>(Rect(0, 0, width, 1));
        line->setBackgroundColor(Color::withRGB255(185, 185, 185));
        footer_->addSubview(line);
        auto button = ui::View::make<ui::Button>(Rect(0, 1, width, 43));
        button->setBackgroundColor(ground);
        button->setTitle(kFooterTitle, ui::StateNormal);
        button->setTitleColor(BaseHelperTheme::currentThemeColor(), ui::StateNormal);
        button->titleLabel()->setFont(ui::Font::system(14));
        button->addAction(ui::TouchUpInside, weakly(&GradeAndClassSelectViewController::footerTouched));
        footer_->addSubview(button);
    }
    if (!footer_->superview()) view()->addSubview(footer_);
}

void GradeAndClassSelectViewController::footerTouched() {
    switch (look().classFooter) {
        case ProfileChoiceLook::ClassFooter::ServicePage:
            navigationToWebView(
                MainIndexModuleData::getOurWebsiteHtmlUrlWithEnum(MainIndexModuleData::kOnlineCustomerServicePage)
                    .value_or(""),
                kServicePageTitle);
            break;
        case ProfileChoiceLook::ClassFooter::ServiceScreen:
            RouteHelper::navigationToVCWithSelf(sharedController(), "CustomerServiceViewController");
            break;
        case ProfileChoiceLook::ClassFooter::None:
            break;
    }
}

void GradeAndClassSelectViewController::loadServerData() {
    BasicModuleData::sharedBasicModuleData()->requestClassInfoByGradeId(
        gradeId, schoolId, whileShown([this] { showProgressLoading(); }),
        whileShown([this](const std::vector<std::shared_ptr<NameValueModel>>& items) {
            hideProgressHud();
            dataSource_ = items;
            table_->reloadData();
        }),
        whileShown([this](const std::string& text, int64_t code) {
            hideProgressHud();
            if (selectType == kChooseClass && !grades_.empty()) {
                // The grade's classes could not be had: back to the grades.
                selectType = kChooseGradeThenClass;
                selectRowId = gradeId;
                dataSource_ = std::move(grades_);
                grades_.clear();
                initData();
                table_->reloadData();
            }
            showProgressHudWithFailText(text, code);
        }));
}

std::shared_ptr<ui::TableViewCell> GradeAndClassSelectViewController::cellForRowAtIndexPath(ui::TableView& table,
                                                                                            const ui::IndexPath& ip) {
    auto cell = table.dequeueReusableCellWithIdentifier(kCellIdentifier);
    if (!cell) cell = ui::View::make<ui::TableViewCell>(ui::TableViewCellStyle::Default, kCellIdentifier);
    const auto& item = dataSource_.at(static_cast<size_t>(ip.row));
    cell->textLabel()->setText(item ? item->name : "");
    const bool chosen = item && gradeChooserItemId(*item) == selectRowId;
    cell->setAccessoryType(chosen ? ui::TableViewCellAccessoryType::Checkmark : ui::TableViewCellAccessoryType::None);
    cell->textLabel()->setTextColor(chosen && look().themedChoice ? BaseHelperTheme::currentThemeColor()
                                                                  : Color::black());
    return cell;
}

void GradeAndClassSelectViewController::didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& ip) {
    table.deselectRowAtIndexPath(ip, false);
    if (ip.row < 0 || ip.row >= static_cast<long>(dataSource_.size()) || !dataSource_[ip.row]) return;
    const auto chosen = dataSource_[ip.row];
    selectRowId = gradeChooserItemId(*chosen);
    if (selectType == kChooseGradeThenClass) {
        selectType = kChooseClass;
        gradeId = selectRowId;
        selectRowId = selectClassRowId;
        grades_ = std::move(dataSource_);
        dataSource_.clear();
        table_->reloadData();
        initData();
        loadServerData();
        return;
    }
    report(chosen);
    popViewController();
}

void GradeAndClassSelectViewController::report(const std::shared_ptr<NameValueModel>& chosen) {
    auto listener = delegate.lock();
    if (!listener) return;
    if (look().reportsGrade) {
        listener->tableViewdidSelectType(selectType, chosen, gradeId);
    } else {
        listener->tableViewdidSelectType(selectType, chosen);
    }
}

}  // namespace quv
