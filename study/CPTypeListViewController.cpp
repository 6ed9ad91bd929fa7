/*
 * Shows the recommended learning apps of one type as a table and opens an app or its detail on a
 * tap. The first load, a pull-down, a service-state notice and the retry prompt all end in
 * `requestCpList`, whose answer either replaces `apps_` and reloads the table or leaves `apps_`
 * alone and reports the failure. The empty view and the table lie over each other, and each answer
 * decides which is in front. Row taps and button taps look the app up in `apps_` by row number, so
 * both check the range first.
 */
#include "study/CPTypeListViewController.h"

#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperTheme.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "session/ServiceStateNotice.h"
#include "shell/PromptViews.h"
#include "shell/RouteHelper.h"
#include "shell/base/ScreenClass.h"
#include "statistics/StatisticsService.h"
#include "study/CPModuleData.h"
#include "study/StudyCells.h"
#include "views/buttons/CellButton.h"

using platform::ui::Color;
using platform::ui::Rect;
using platform::ui::View;

namespace quv {

QUV_REGISTER_SCREEN(CPTypeListViewController)

// Opened by name with "typeId"; pushed, then titled with "title".
class RouterForCPTypeListViewController : public BaseRoute {
public:
    void navigationToViewControllerAction() override {
        auto list = std::make_shared<CPTypeListViewController>();
        // The type has to be there before the push, because the screen's first request in
        // `createEvents` already uses it.
        list->setTypeId(route::number(parameters, "typeId"));
        navigationViewController = list;
        pushTarget(list);
        list->setTitle(route::text(parameters, "title"));
    }
};

QUV_REGISTER_ROUTE(RouterForCPTypeListViewController)

void CPTypeListViewController::createViews() {
    const Rect bounds = view()->bounds();
    const double width = platform::ui::Screen::main().bounds.width();
    noDataView_ = View::make<View>(Rect{{0, 0}, bounds.size});
    noDataView_->setBackgroundColor(Color::white());
    auto icon = BaseHelperTheme::themeImageWithImageName(kNoAppsImage);
    // A theme without this image gives an empty frame instead of a null access.
    auto iconView = View::make<platform::ui::ImageView>(Rect{{0, 0}, icon ? icon->size() : platform::ui::Size{}});
    iconView->setImage(icon);
    // Puts the icon's lower edge 50 above the middle, whatever its height. With a view 600 high
    // and an icon 100 high the centre is at 300 - 50 - 50 = 200, so the icon spans 150 to 250 and
    // the text below starts at 245.
    iconView->setCenter({width / 2, bounds.height() / 2 - iconView->frame().height() / 2 - 50});
    noDataView_->addSubview(iconView);
    auto text = View::make<platform::ui::Label>(Rect{0, bounds.height() / 2 - 55, width, 60});
    text->setNumberOfLines(2);
    text->setTextAlignment(platform::ui::TextAlignment::Center);
    text->setFont(platform::ui::Font::system(16));
    text->setTextColor(Color::withRGBA(0.459, 0.459, 0.463));
    text->setText(kNoAppsText);
    noDataView_->addSubview(text);
    noDataView_->setHidden(true);
    view()->addSubview(noDataView_);

    // Added after the empty view and so covers it until an answer brings one of the two to the
    // front.
    tableView = View::make<platform::ui::TableView>(Rect{0, 0, width, screenSize.height});
    tableView->setSeparatorStyle(platform::ui::TableViewCellSeparatorStyle::None);
    tableView->setDataSource(asDelegate<platform::ui::TableViewDataSource>());
    tableView->setDelegate(asDelegate<platform::ui::TableViewDelegate>());
    view()->addSubview(tableView);
}

void CPTypeListViewController::createEvents() {
    initDownPullRefreshWithBlock(weakly(&CPTypeListViewController::refreshData));
    // The apps' ordered marks follow every order, wherever the list stands.
    serviceState::observe(this, weakly(&CPTypeListViewController::requestCpList));
    requestCpList();
}

void CPTypeListViewController::refreshData() {
    // Lets the coming answer end the pull's header again; without it `endPullLoading` would skip
    // it and the header would keep refreshing.
    isEndPullLoading_ = false;
    requestCpList();
}

void CPTypeListViewController::endPullLoading() {
    // Ends the header once per pull. If a pull and a notice both have requests running, the first
    // answer ends it and sets the flag, and the second finds the flag set and does nothing.
    if (!isEndPullLoading_) headerEndRefreshing();
    isEndPullLoading_ = true;
}

void CPTypeListViewController::requestCpList() {
    CPModuleData::requestCPRecommanded(typeId,
                                       whileShown([this] { BaseHelperPrompts::showProgressLoadingInView(*view()); }),
                                       whileShown([this](const std::vector<std::shared_ptr<CPModel>>& apps) {
                                           BaseHelperPrompts::hideProgressHudInView(*view());
                                           // Takes away the failure prompt an earlier load may
                                           // have left as the footer.
                                           tableView->setTableFooterView(nullptr);
                                           // Decided by the fresh answer, not by `apps_`, which
                                           // still holds the previous apps here.
                                           noDataView_->setHidden(!apps.empty());
                                           if (apps.empty()) {
                                               view()->bringSubviewToFront(noDataView_.get());
                                           } else {
                                               view()->bringSubviewToFront(tableView.get());
                                           }
                                           endPullLoading();
                                           // Has to come before the reload, since the row count
                                           // and the cells are read from `apps_`. An empty answer
                                           // clears the rows too.
                                           apps_ = apps;
                                           tableView->reloadData();
                                       }),
                                       whileShown([this](const std::string& text, int64_t code) {
                                           BaseHelperPrompts::hideProgressHudInView(*view());
                                           endPullLoading();
                                           showListFailure(code);
                                           showProgressHudWithFailText(text, code);
                                       }));
}

void CPTypeListViewController::showListFailure(int64_t code) {
    // Done before the early return, so that an old prompt does not stay under apps that are shown.
    tableView->setTableFooterView(nullptr);
    // Apps shown stay, with the failure's text alone.
    if (!apps_.empty()) return;
    // The list did not load: not "no apps" but the failure, over the list.
    noDataView_->setHidden(true);
    // An earlier empty answer may have left the empty view in front, where it would cover the
    // prompt in the table's footer.
    view()->bringSubviewToFront(tableView.get());
    QuvUIDataPromptHelper::FailureAsTableFooter(*tableView, code, whileShown([this] {
        // The prompt goes as soon as the retry starts; a further failure puts up a new one.
        tableView->setTableFooterView(nullptr);
        requestCpList();
    }));
}

std::shared_ptr<platform::ui::TableViewCell> CPTypeListViewController::cellForRowAtIndexPath(
    platform::ui::TableView& table, const platform::ui::IndexPath& indexPath) {
    auto cell =
        std::dynamic_pointer_cast<StudyCPTableViewCell>(table.dequeueReusableCellWithIdentifier(kCellIdentifier));
    if (!cell) {
        cell = View::make<StudyCPTableViewCell>();
        cell->setSelectionStyle(platform::ui::TableViewCellSelectionStyle::None);
        cell->setBackgroundColor(Color::withRGB255(238, 237, 236));
        // Added only when the cell is made. A reused cell still has its action, and adding it at
        // each fill would register it again and again.
        cell->handleBtn()->addAction(platform::ui::TouchUpInside, weakly(&CPTypeListViewController::handleAction));
    }
    const long row = indexPath.row;
    // The action receives only the button, so the tag tells it the row. It is set at every fill,
    // or a cell reused from row 2 for row 9 would still open the app of row 2.
    cell->handleBtn()->setTag(row);
    if (row >= 0 && row < static_cast<long>(apps_.size())) cell->setupModel(apps_[static_cast<size_t>(row)]);
    return cell;
}

void CPTypeListViewController::pushDetail(int64_t cpId) {
    RouteHelper::navigationToVCWithSelf(sharedController(), "CPDetailViewController",
                                        [cpId](RouteParameters& p) { p["cpId"] = cpId; });
}

void CPTypeListViewController::didSelectRowAtIndexPath(platform::ui::TableView&,
                                                       const platform::ui::IndexPath& indexPath) {
    const long row = indexPath.row;
    if (row < 0 || row >= static_cast<long>(apps_.size())) return;
    const auto& app = apps_[static_cast<size_t>(row)];
    if (app->isCanOpenThirdPartApp()) {
        openCpTasteWithCpModel(app);
        return;
    }
    // Recorded only for a row tap that leads to the detail; an app that opens at once has already
    // returned above.
    StatisticsService::sharedStatisticsService()->recommendationWithCpId(std::to_string(app->cpId));
    pushDetail(app->cpId);
}

void CPTypeListViewController::handleAction(platform::ui::Control& sender) {
    const int64_t row = sender.tag();
    // The tag dates from the cell's last fill, and `apps_` may have been replaced since: with 3
    // apps now, tags 0 to 2 go on and a tag of 3 does nothing.
    if (row < 0 || row >= static_cast<int64_t>(apps_.size())) return;
    const auto& app = apps_[static_cast<size_t>(row)];
    if (app->isCanOpenThirdPartApp()) {
        openCpTasteWithCpModel(app);
    } else {
        pushDetail(app->cpId);
    }
}

}  // namespace quv
