/*
 * Builds the table of circles, fills it from the type 2 circle request and sends the follow and
 * unfollow taps of its rows. The cells are drawn from the shared models in circleList, and a
 * follow reply writes into the same model object before its row is redrawn. The ids in followsOut_
 * outlast the reuse of a cell, so a redraw while a request is out keeps that circle's button
 * disabled.
 */
#include "circles/MoreCircleViewController.h"

#include "circles/CircleFollowTexts.h"
#include "circles/CircleModel.h"
#include "circles/CirclesMainContainerViewController.h"
#include "circles/InterestCircleViewController.h"
#include "circles/JXQModuleData.h"
#include "circles/SquareContainerViewController.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperText.h"
#include "helpers/BaseHelperTheme.h"
#include "helpers/UIImageViewCategory.h"
#include "input/QuvMLEmojiLabel.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "shell/PromptViews.h"
#include "shell/base/ScreenClass.h"
#include "statistics/UserBehaviorStatistics.h"

namespace quv {

QUV_REGISTER_SCREEN(MoreCircleViewController)

namespace ui = platform::ui;

namespace {

constexpr const char* kMoreCellIdentifier = "cellForCellIdentifier";

// What is left of the screen below the status bar and a further 44 points: a screen 667 high with
// a status bar of 20 would give 603. The table and the empty prompt share it, so the two stay
// equally high.
double moreListHeight() {
    return ui::Screen::main().bounds.height() - ui::Application::kStatusBarHeight - 44;
}

// The origin is at the top, so moving up means a smaller y. The shift starts from the present
// frame, so a second call moves the view a second time.
void moreMoveUp(const std::shared_ptr<ui::View>& view, double by) {
    ui::Rect frame = view->frame();
    view->setFrame({frame.x(), frame.y() - by, frame.width(), frame.height()});
}

}  // namespace

void MoreCircleViewController::loadData() {
    setTitle(kTitle);
}

void MoreCircleViewController::createViews() {
    tableView = ui::View::make<ui::TableView>(ui::Rect{0, 0, ui::Screen::main().bounds.width(), moreListHeight()},
                                              ui::TableViewStyle::Plain);
    tableView->setDataSource(asDelegate<ui::TableViewDataSource>());
    tableView->setDelegate(asDelegate<ui::TableViewDelegate>());
    BaseHelperText::setExtraCellLineHidden(*tableView);
    view()->addSubview(tableView);
    // Set before headerBeginRefreshing, which starts the first load through this block.
    initDownPullRefreshWithBlock(weakly(&MoreCircleViewController::getMoreCircles));
    headerBeginRefreshing();
    showEmptyPrompt();
}

void MoreCircleViewController::showEmptyPrompt() {
    TzUIViewHelper::showPromptViewInView(*tableView, moreListHeight(),
                                         BaseHelperTheme::themeImageWithImageName(kEmptyIcon), kEmptyText, nullptr);
}

// A square opened from here changes the same model objects, so redrawing the rows is enough and no
// request goes out. The flag is cleared first, so a later appearance without a new change does
// nothing here.
void MoreCircleViewController::viewDidAppear(bool animated) {
    BaseTableViewLogicViewController::viewDidAppear(animated);
    if (!isReloadTableView) return;
    isReloadTableView = false;
    reloadTableView();
    refreshInterestViewController();
}

void MoreCircleViewController::getMoreCircles() {
    JXQModuleData::requestCircleListWithType(2,
                                             whileShown([this](const std::vector<std::shared_ptr<CircleModel>>& list) {
                                                 headerEndRefreshing();
                                                 // The reply replaces the whole list; nothing is
                                                 // appended, as this request has no further pages.
                                                 circleList = list;
                                                 if (!circleList.empty()) {
                                                     TzUIViewHelper::removePromptViewInView(*view());
                                                     reloadTableView();
                                                 } else {
                                                     // With the list now empty this reload takes away the
                                                     // rows of an earlier load, which would otherwise
                                                     // stay behind the prompt.
                                                     reloadTableView();
                                                     showEmptyPrompt();
                                                 }
                                             }),
                                             whileShown([this](const std::string& text, int64_t code) {
                                                 // circleList is left as it was, so a failed
                                                 // pull-down keeps the rows already shown.
                                                 headerEndRefreshing();
                                                 showProgressHudWithFailText(text, code);
                                             }));
}

void MoreCircleViewController::reloadTableView() {
    if (tableView) tableView->reloadData();
}

long MoreCircleViewController::numberOfRowsInSection(ui::TableView&, long) {
    return static_cast<long>(circleList.size());
}

std::shared_ptr<ui::TableViewCell> MoreCircleViewController::cellForRowAtIndexPath(ui::TableView& table,
                                                                                   const ui::IndexPath& path) {
    auto cell = std::dynamic_pointer_cast<TzIconTextCell>(table.dequeueReusableCellWithIdentifier(kMoreCellIdentifier));
    // Everything in this branch is done once for a new cell. It must not move below the branch:
    // the shifts are relative, so a reused cell would creep up 10 points with each draw.
    if (!cell) {
        cell = ui::View::make<TzIconTextCell>(ui::TableViewCellStyle::Default, kMoreCellIdentifier, kRowHeight);
        cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
        cell->arrowImgView()->removeFromSuperview();
        cell->flagImgView()->removeFromSuperview();
        moreMoveUp(cell->titleLabel(), 10);
        moreMoveUp(cell->timeLabel(), 10);
        auto subtitle = cell->subTitleLabel();
        const ui::Rect frame = subtitle->frame();
        // Makes room for two lines of description: a frame of x 60, y 40, width 200 and height 20
        // becomes x 60, y 20, width 150 and height 50.
        subtitle->setFrame({frame.x(), frame.y() - 20, frame.width() - 50, 50});
        subtitle->setNumberOfLines(2);
        subtitle->setLineBreakMode(ui::LineBreakMode::WordWrap);
        auto button = cell->rightButton();
        button->setTitle(CircleFollowTexts::followTitle());
        // With one title for each state, drawing a row only has to set the selected state and
        // leaves the titles alone.
        button->setTitle(CircleFollowTexts::unfollowTitle(), ui::StateSelected);
        cell->delegate = asDelegate<TzIconTextCellDelegate>();
    }
    // A path outside the list or a null entry returns here, before the reference below is taken
    // from it.
    if (path.row < 0 || path.row >= static_cast<long>(circleList.size()) || !circleList[static_cast<size_t>(path.row)])
        return cell;
    const CircleModel& circle = *circleList[static_cast<size_t>(path.row)];
    // An empty thumb is passed on as no address, with the default circle picture as the
    // placeholder.
    UIImageViewCategory::setImageWithURLStr(
        cell->iconImgView(), circle.thumb.empty() ? std::nullopt : std::optional<std::string>(circle.thumb),
        BaseHelperTheme::themeImageWithImageName("circle_default"));
    cell->titleLabel()->setText(circle.name);
    // A circle without a member count shows "(0)".
    cell->timeLabel()->setText("(" + std::to_string(circle.users.value_or(0)) + ")");
    // Comes after both texts are set, because the count is placed by the title of this circle, not
    // by the one the cell showed before.
    cell->updateTimeLabelAfterTitlePosition();
    cell->subTitleLabel()->setText(circle.desc);
    // Any value other than 1 draws as not followed.
    cell->rightButton()->setSelected(circle.following == 1);
    // Set in both directions on each draw: a cell taken over from a circle whose request is out
    // would otherwise keep its disabled button.
    cell->rightButton()->setEnabled(!followsOut_.count(circle.circleId));
    return cell;
}

void MoreCircleViewController::didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) {
    table.deselectRowAtIndexPath(path, false);
    if (path.row < 0 || path.row >= static_cast<long>(circleList.size())) return;
    auto circle = circleList[static_cast<size_t>(path.row)];
    if (!circle) return;
    UserBehaviorStatistics::sharedUserBehaviorStatistics()->statisticalCircleId(std::to_string(circle->circleId));
    navigationToMainCircleWithCircleModel(circle);
}

// The square gets the shared model itself, so a follow change it writes there is what
// reloadTableView draws later.
void MoreCircleViewController::navigationToMainCircleWithCircleModel(const std::shared_ptr<CircleModel>& model) {
    auto square = std::make_shared<SquareContainerViewController>();
    square->setCircleModel(model);
    if (auto* navigation = navigationController()) navigation->pushViewController(square, true);
}

// The row is looked up at the time of the tap, since a cell serves different circles as the table
// scrolls. A cell without a path, or with one beyond the list, drops the tap.
void MoreCircleViewController::rightButtonActionWithSelf(TzIconTextCell& cell) {
    auto path = tableView ? tableView->indexPathForCell(cell) : std::nullopt;
    if (!path || path->row < 0 || path->row >= static_cast<long>(circleList.size())) return;
    auto circle = circleList[static_cast<size_t>(path->row)];
    if (circle) followAction(*cell.rightButton(), circle);
}

void MoreCircleViewController::followAction(ui::Button& button, const std::shared_ptr<CircleModel>& model) {
    // The block may run after this method has returned, so it holds the button weakly and gives
    // up, with nothing sent, when the button is gone.
    std::weak_ptr<ui::Button> weakButton = std::static_pointer_cast<ui::Button>(button.sharedView());
    needLoginFunctionWithAction(whileShown([this, weakButton, model] {
        auto shown = weakButton.lock();
        if (!shown) return;
        shown->setEnabled(false);
        // Disabling the button covers only this cell; the id in the set is what
        // cellForRowAtIndexPath reads when the circle is drawn in another one.
        followsOut_.insert(model->circleId);
        // The wish is the opposite of what the button shows when the block runs: unselected gives
        // true and asks to follow, selected gives false and asks to unfollow.
        const bool follow = !shown->isSelected();
        JXQModuleData::requestFollowCircleWithCircleId(model->circleId, follow, whileShown([this, model, follow](bool) {
                                                           // Written before endFollowOf, which draws the button
                                                           // from this value.
                                                           model->following = follow ? 1 : 0;
                                                           endFollowOf(*model);
                                                           if (follow) refreshInterestViewController();
                                                       }),
                                                       whileShown([this, model](const std::string& text, int64_t code) {
                                                           // The model was not touched, so the button goes back
                                                           // to the state it had before the tap.
                                                           endFollowOf(*model);
                                                           showProgressHudWithFailText(text, code);
                                                       }));
    }));
}

// The answer goes to the row that shows the circle now: while the request was
// out its row may have scrolled away and its cell been given to another circle.
void MoreCircleViewController::endFollowOf(const CircleModel& model) {
    // Done before the table is looked at, so a row with no cell at the moment also gets an enabled
    // button when it is next drawn.
    followsOut_.erase(model.circleId);
    if (!tableView) return;
    for (size_t row = 0; row < circleList.size(); ++row) {
        // Compared by address, so only a row holding this very object is updated.
        if (circleList[row].get() != &model) continue;
        auto cell = std::dynamic_pointer_cast<TzIconTextCell>(
            tableView->cellForRowAtIndexPath(ui::IndexPath::forRow(static_cast<long>(row), 0)));
        // A row scrolled off the screen has no cell; cellForRowAtIndexPath sets its button from
        // the model and the set once it comes back.
        if (!cell || !cell->rightButton()) continue;
        cell->rightButton()->setEnabled(true);
        cell->rightButton()->setSelected(model.following == 1);
    }
}

// Only leaves a mark on the interest home and loads nothing itself. Both casts may give null, for
// instance when squareVC holds another kind of screen, and then nothing is marked.
void MoreCircleViewController::refreshInterestViewController() {
    findViewControlleName(CirclesMainContainerViewController::kClassName, [](ui::ViewController& found) {
        auto* tab = dynamic_cast<CirclesMainContainerViewController*>(&found);
        if (auto* home = tab ? dynamic_cast<InterestCircleViewController*>(tab->squareVC.get()) : nullptr) {
            home->isRefreshMyCircleList = true;
        }
    });
}

}  // namespace quv
