/*
 * Shows one list of apps whose title, cell style and empty text follow vcType, and lets a row's
 * button open the app or its detail. requestCPRecentByType runs as the events are set up and again
 * on each service state notice. Its success replaces dataSource_ and reloads the table, and the
 * table methods then read that list by row. A row button carries its row number in its tag, which
 * rightBtnClicked turns back into an app. vcType has to be set before loadData and createViews
 * run, since both read it.
 */
#include "study/StudyHistoryAndMyAppViewController.h"

#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperText.h"
#include "helpers/BaseHelperTheme.h"
#include "helpers/UIImageViewCategory.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "session/ServiceStateNotice.h"
#include "shell/PromptViews.h"
#include "shell/RouteHelper.h"
#include "shell/base/ScreenClass.h"
#include "study/CPModels.h"
#include "study/CPModuleData.h"
#include "study/StudyCells.h"
#include "utilities/NSDateCategory.h"

using platform::ui::Rect;
using platform::ui::View;

namespace quv {

QUV_REGISTER_SCREEN(StudyHistoryAndMyAppViewController)

// Opened by name with "vcType".
class RouterForStudyHistoryAndMyAppViewController : public BaseRoute {
public:
    // The type is set before the push because the screen picks its title, empty text and request
    // from vcType; a later change would leave the title as it was.
    void navigationToViewControllerAction() override {
        auto list = std::make_shared<StudyHistoryAndMyAppViewController>();
        list->setVcType(static_cast<uint64_t>(route::number(parameters, "vcType")));
        navigationViewController = list;
        pushTarget(list);
    }
};

QUV_REGISTER_ROUTE(RouterForStudyHistoryAndMyAppViewController)

void StudyHistoryAndMyAppViewController::loadData() {
    dataSource_.clear();
    // Chosen once here and kept until a load succeeds with no apps, when requestCPRecentByType
    // shows it as the prompt.
    msg_ = vcType == 1 ? "暂无使用记录" : "暂无订购学习应用";
}

void StudyHistoryAndMyAppViewController::createViews() {
    setTitle(vcType == 1 ? "最近使用" : "我的应用");
    tableView = View::make<platform::ui::TableView>(view()->bounds(), platform::ui::TableViewStyle::Plain);
    BaseHelperText::setExtraCellLineHidden(*tableView);
    view()->addSubview(tableView);
}

void StudyHistoryAndMyAppViewController::createEvents() {
    tableView->setDataSource(asDelegate<platform::ui::TableViewDataSource>());
    tableView->setDelegate(asDelegate<platform::ui::TableViewDelegate>());
    // Which apps are ordered, and so open at once, follows every order.
    serviceState::observe(this, weakly(&StudyHistoryAndMyAppViewController::requestCPRecentByType));
    // The observer above reports only later changes, so the first load has to be started by hand.
    requestCPRecentByType();
}

// The progress view goes up first, and both the success and the failure path take it down, so a
// new path out of this request must do the same.
void StudyHistoryAndMyAppViewController::requestCPRecentByType() {
    BaseHelperPrompts::showProgressLoadingInView(*view());
    CPModuleData::requestCPRecentByType(
        vcType, [] {}, whileShown([this](const std::vector<std::shared_ptr<CPModel>>& apps) {
            // Runs here and before a retry, the two moments when the table may still carry the
            // failure footer of an earlier load.
            BaseHelperText::setExtraCellLineHidden(*tableView);
            dataSource_ = apps;
            // The list is replaced before the reload because the reload asks for its row count and
            // cells from dataSource_.
            tableView->reloadData();
            if (!apps.empty()) {
                TzUIViewHelper::removePromptViewInView(*view());
            } else {
                const auto bounds = platform::ui::Screen::main().bounds;
                TzUIViewHelper::showPromptViewInView(*view(), Rect{0, 100, bounds.width(), bounds.height()},
                                                     BaseHelperTheme::themeImageWithImageName(kEmptyIcon), msg_,
                                                     nullptr);
            }
            BaseHelperPrompts::hideProgressHudInView(*view());
        }),
        whileShown([this](const std::string& text, int64_t code) {
            BaseHelperPrompts::hideProgressHudInView(*view());
            showListFailure(code);
            showProgressHudWithFailText(text, code);
        }));
}

void StudyHistoryAndMyAppViewController::showListFailure(int64_t code) {
    // Rows from an earlier load stay in place when a reload fails. With 3 apps shown, the user
    // sees just the failure text; with none, the footer with the retry appears as well.
    if (!dataSource_.empty()) return;
    QuvUIDataPromptHelper::FailureAsTableFooter(*tableView, code, whileShown([this] {
        BaseHelperText::setExtraCellLineHidden(*tableView);
        requestCPRecentByType();
    }));
}

std::shared_ptr<platform::ui::TableViewCell> StudyHistoryAndMyAppViewController::cellForRowAtIndexPath(
    platform::ui::TableView& table, const platform::ui::IndexPath& path) {
    // Cells are shared under one identifier, so whatever differs between rows has to be written
    // again below on each call.
    auto cell = std::dynamic_pointer_cast<StudyAppRecordCell>(table.dequeueReusableCellWithIdentifier(kCellIdentifier));
    if (!cell) {
        // The style is fixed when the cell is made, and so is the button's action. Adding the
        // action outside this branch would attach it again on each reuse, and one tap would then
        // run it several times.
        cell = View::make<StudyAppRecordCell>(
            vcType == 1 ? platform::ui::TableViewCellStyle::Subtitle : platform::ui::TableViewCellStyle::Default,
            kCellIdentifier);
        cell->setSelectionStyle(platform::ui::TableViewCellSelectionStyle::None);
        cell->rightBtn()->addAction(platform::ui::TouchUpInside,
                                    weakly(&StudyHistoryAndMyAppViewController::rightBtnClicked));
    }
    const auto row = static_cast<size_t>(path.row);
    // A row past the end of the list gets the cell as it stands instead of reading outside the
    // vector.
    if (row >= dataSource_.size()) return cell;
    const auto& app = dataSource_[row];
    // The placeholder is the theme picture of no name: none.
    UIImageViewCategory::setImageWithURLStr(cell->headerImageView(), app->thumb, nullptr);
    cell->titleLabel()->setText(app->name);
    if (cell->descLabel())
        cell->descLabel()->setText("最近学习时间:  " + NSDateCategory::formatDate(app->dt, 1, false));
    // rightBtnClicked finds the app through this tag, so it must be renewed whenever the cell is
    // reused for another row.
    cell->rightBtn()->setTag(path.row);
    cell->setNeedsLayout();
    return cell;
}

// The tag becomes an unsigned row, so a negative one turns into a huge number and fails the same
// bounds check as a row that vanished when a shorter list came in.
void StudyHistoryAndMyAppViewController::rightBtnClicked(platform::ui::Control& sender) {
    const auto row = static_cast<size_t>(sender.tag());
    if (row >= dataSource_.size()) return;
    // Copies the shared pointer, which keeps the app alive here even if dataSource_ is replaced
    // meanwhile.
    const auto app = dataSource_[row];
    if (app->payStatus == 1) {
        openCpTasteWithCpModel(app);
        return;
    }
    RouteHelper::navigationToVCWithSelf(sharedController(), "CPDetailViewController",
                                        [&app](RouteParameters& p) { p["cpId"] = app->cpId; });
}

}  // namespace quv
