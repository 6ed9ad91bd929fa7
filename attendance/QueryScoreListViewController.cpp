/*
 * Shows a paged list of score cards and keeps it filled from three sources: a pull-down, a pull-up
 * and a filter result. Each source writes what it needs into the shared params_ and then calls
 * requestScoreListWithParams, whose reply is merged into pages_. The table methods read pages_ for
 * the row count, the cards and the model handed to the result screen. createFields has to run
 * first because the other two setup methods use the table it makes, and createEvents comes last
 * because it starts the first load.
 */
#include "attendance/QueryScoreListViewController.h"

#include "attendance/QueryScoreResultViewController.h"
#include "attendance/ScoreModuleData.h"
#include "attendance/ScoreView.h"
#include "data/RoadTypes.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperTheme.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableViewCell.h"
#include "shell/PromptViews.h"
#include "shell/base/ScreenClass.h"

using platform::ui::Color;
using platform::ui::Rect;
using platform::ui::View;

namespace quv {

QUV_REGISTER_SCREEN(QueryScoreListViewController)

namespace {

// The card is stored in its cell under this tag and looked up by it when the cell is reused, so
// both places must use the same value.
constexpr int64_t kScoreCardTag = 1301;

double scoreListScreenWidth() {
    return platform::ui::Screen::main().bounds.width();
}

// The frame of the list's prompts: the screen less the bars.
Rect scoreListPromptFrame() {
    // With a 667-point screen and a 20-point status bar this leaves 647, and the prompt gets 647 -
    // 44 - 49 = 554.
    const double frameHeight =
        platform::ui::Screen::main().bounds.height() - platform::ui::Application::kStatusBarHeight;
    return Rect(0, 0, scoreListScreenWidth(), frameHeight - 44 - 49);
}

}  // namespace

void QueryScoreListViewController::createFields() {
    Rect frame = view()->frame();
    // The frame is a local copy, so shortening it changes the table's height and not the screen's
    // own view.
    frame.size.height -= 64;
    tableView = View::make<platform::ui::TableView>(frame, platform::ui::TableViewStyle::Grouped);
    params_.size = kPageSize;
    params_.categoryIds = "";
    params_.subjectIds = "";
}

void QueryScoreListViewController::createViews() {
    setTitle(kTitle);
    tableView->setBackgroundColor(Color::withRGBA(0.945, 0.949, 0.945));
    tableView->setSeparatorStyle(platform::ui::TableViewCellSeparatorStyle::None);
    view()->addSubview(tableView);
}

void QueryScoreListViewController::createEvents() {
    tableView->setDataSource(asDelegate<platform::ui::TableViewDataSource>());
    tableView->setDelegate(asDelegate<platform::ui::TableViewDelegate>());
    initDownPullRefreshWithBlock(whileShown([this] { refresh(); }));
    initUpPullRefreshWithBlock(whileShown([this] { loadMore(); }));
    // Starting the refresh comes after both pull blocks are set, so the first load runs through
    // the same refresh() as a later pull-down.
    headerBeginRefreshing();
    navItemIsLeft(false, std::string("筛选"), whileShown([this] { pushFilter(); }));
}

// Clears the date so that the request starts from the top again. The category and subject ids stay
// in params_, so pulling down on a filtered list reloads it with the same filter.
void QueryScoreListViewController::refresh() {
    params_.dt.reset();
    params_.pullType = 1;
    requestScoreListWithParams(params_);
}

void QueryScoreListViewController::loadMore() {
    const auto& rows = pages_.rows();
    // Paging continues from the date of the last row. With no rows the date is empty, just as in
    // refresh(), and back() is not called on an empty list.
    params_.dt = rows.empty() ? std::nullopt : rows.back()->dt;
    params_.pullType = 2;
    requestScoreListWithParams(params_);
}

void QueryScoreListViewController::pushFilter() {
    auto filter = std::make_shared<ResultsScreeningViewController>();
    // The delegate is set before the push because it is the way the chosen ids come back, through
    // ScreeningResultWithCategoryString.
    filter->delegate = asDelegate<ScoreScreeningDelegate>();
    if (auto* nav = navigationController()) nav->pushViewController(filter, true);
}

void QueryScoreListViewController::requestScoreListWithParams(const PullScoreParams& params) {
    // The reply is merged by this request's own pull type, whatever the
    // shared parameters hold when it arrives.
    const ScorePages::Request request = pages_.stamp(params.pullType);
    BaseHelperPrompts::showProgressLoadingInView(*view());
    ScoreModuleData::sharedScoreModuleData()->requestScoreList(
        params, [] {}, whileShown([this, request](const ScorePages::List& page) {
            // The load may come from the header, the footer or a filter result, so both pull
            // indicators are ended whichever one started it.
            headerEndRefreshing();
            footerEndRefreshing();
            // A reply that apply turns down leaves the table and the prompt as they are; just the
            // indicators and the progress view are cleared.
            if (pages_.apply(request, page)) {
                if (!page.empty()) {
                    TzUIViewHelper::removePromptViewInView(*view());
                    tableView->setHidden(false);
                    // A page that replaces the list lifts the no-more-data state an earlier
                    // pull-up may have set. Without this the footer could stay shut on a fresh
                    // list.
                    if (request.pullType != 2) resetNoMoreData();
                    tableView->reloadData();
                } else if (request.pullType != 2) {
                    tableView->setHidden(true);
                    // A failure's view left in the table would stand in for the prompt.
                    TzUIViewHelper::removePromptViewInView(*view());
                    TzUIViewHelper::showPromptViewInView(
                        *view(), scoreListPromptFrame(),
                        BaseHelperTheme::themeImageWithImageName("empty/km_empty_check_report"), kEmptyText, nullptr,
                        whileShown([this](platform::ui::Button& button) {
                            // Centres the button: on a 375-point screen x is (375 - 140) / 2 =
                            // 117.5. The vertical position given by the prompt is kept.
                            button.setFrame(Rect((scoreListScreenWidth() - 140) / 2, button.frame().y(), 140, 40));
                            button.setTitle(kNeedScoreTitle);
                            button.setTitleColor(Color::white());
                            button.layer().setCornerRadius(5);
                            button.setBackgroundColor(Color::withRGBA(0.114, 0.4, 0.725));
                            button.addAction(platform::ui::TouchUpInside,
                                             whileShown([this](platform::ui::Control&) { needScoreButtonClicked(); }));
                        }));
                } else {
                    // An empty page after a pull-up means the rows on screen are the whole list,
                    // so they stay and the footer says so.
                    noticeNoMoreData();
                }
            }
            BaseHelperPrompts::hideProgressHudInView(*view());
        }),
        whileShown([this](const std::string& text, int64_t code) {
            headerEndRefreshing();
            footerEndRefreshing();
            BaseHelperPrompts::hideProgressHudInView(*view());
            showProgressHudWithFailText(text, code);
            // Rows already loaded stay usable after a failure, so the failure text is enough and
            // no view is laid over them.
            if (!pages_.rows().empty()) return;
            // The retry starts the header refresh instead of sending the request itself, so it
            // shows the pull indicator and resets the date through refresh().
            auto retry = whileShown([this](platform::ui::Button& button) {
                button.addAction(platform::ui::TouchUpInside,
                                 whileShown([this](platform::ui::Control&) { headerBeginRefreshing(); }));
            });
            if (code == response::kNoNetwork) {
                QuvUIDataPromptHelper::NoNetworkInView(*tableView, retry);
            } else {
                QuvUIDataPromptHelper::DataErrorInView(*tableView, retry);
            }
        }));
}

// The ids are stored in params_ and not just sent once, so later pulls in both directions carry
// the same filter.
void QueryScoreListViewController::ScreeningResultWithCategoryString(const std::string& categoryIds,
                                                                     const std::string& subjectIds) {
    setTitle(kFilteredTitle);
    params_.pullType = 1;
    params_.categoryIds = categoryIds;
    params_.subjectIds = subjectIds;
    requestScoreListWithParams(params_);
}

void QueryScoreListViewController::needScoreButtonClicked() {
    showProgressHudWithText(kSubmittedText);
}

// ---- Table ----

long QueryScoreListViewController::numberOfRowsInSection(platform::ui::TableView&, long) {
    return static_cast<long>(pages_.rows().size());
}

std::shared_ptr<platform::ui::TableViewCell> QueryScoreListViewController::cellForRowAtIndexPath(
    platform::ui::TableView& table, const platform::ui::IndexPath& path) {
    auto cell = table.dequeueReusableCellWithIdentifier(kCellIdentifier);
    if (!cell) {
        cell =
            std::make_shared<platform::ui::TableViewCell>(platform::ui::TableViewCellStyle::Default, kCellIdentifier);
        cell->setSelectionStyle(platform::ui::TableViewCellSelectionStyle::None);
        cell->setBackgroundColor(Color::clear());
        // The card starts 10 below the top and is 110 high, which leaves 10 under it in the
        // 130-point row.
        auto card = View::make<ScoreView>(Rect(10, 10, scoreListScreenWidth() - 20, 110));
        card->setTag(kScoreCardTag);
        cell->contentView()->addSubview(card);
    }
    auto card = std::dynamic_pointer_cast<ScoreView>(cell->contentView()->viewWithTag(kScoreCardTag));
    // The row is checked against the current list before it is read, and the card is refilled on
    // every pass because a reused cell still shows its former score.
    if (card && path.row < static_cast<long>(pages_.rows().size())) card->fillFromScore(*pages_.rows()[path.row]);
    return cell;
}

void QueryScoreListViewController::didSelectRowAtIndexPath(platform::ui::TableView&,
                                                           const platform::ui::IndexPath& path) {
    if (path.row >= static_cast<long>(pages_.rows().size())) return;
    auto result = std::make_shared<QueryScoreResultViewController>();
    // The model must be set before the push: the result screen picks its layout by the model's
    // type in createFields and makes an empty model if it finds none.
    result->model = pages_.rows()[path.row];
    if (auto* nav = navigationController()) nav->pushViewController(result, true);
}

}  // namespace quv
