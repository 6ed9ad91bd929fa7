/*
 * Shows a grid of hot circles above the user's own circles in one table, and opens, refreshes and
 * unfollows them. A refresh sends separate requests for the two lists; each answer stores its list
 * and goes through combDataSource, which rebuilds the section titles and reloads the table. Those
 * titles decide what a section is, so rows, heights, taps and swipes ask isHotCircleWithSection
 * first. Signing in or out marks the lists as out of date, and viewDidAppear starts the refresh
 * when it finds that mark.
 */
#include "circles/InterestCircleViewController.h"

#include <algorithm>

#include "circles/CampusShareCell.h"
#include "circles/CircleModel.h"
#include "circles/CirclesListViewController.h"
#include "circles/InterestCirclesLook.h"
#include "circles/JXQModuleData.h"
#include "circles/MoreCircleViewController.h"
#include "circles/SquareContainerViewController.h"
#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperText.h"
#include "helpers/BaseHelperTheme.h"
#include "input/QuvMLEmojiLabel.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableViewCell.h"
#include "session/UserModuleData.h"
#include "shell/PromptViews.h"
#include "shell/base/ScreenClass.h"
#include "statistics/UserBehaviorStatistics.h"
#include "utilities/NSDateCategory.h"
#include "views/input/TzUILabel.h"

namespace quv {

QUV_REGISTER_SCREEN(InterestCircleViewController)

namespace ui = platform::ui;

namespace {

// The two kinds of row need separate reuse identifiers: a recycled grid cell carries the grid view
// and must not come back as a circle's row.
constexpr const char* kHomeGridCellIdentifier = "cellForCellIdentifier0";
constexpr const char* kHomeCircleCellIdentifier = "cellForCellIdentifier";

double homeWidth() {
    return ui::Screen::main().bounds.width();
}

// The application frame's height: the screen less the status bar.
double homeFrameHeight() {
    return ui::Screen::main().bounds.height() - ui::Application::kStatusBarHeight;
}

}  // namespace

// ---- Building ----

void InterestCircleViewController::createViews() {
    // With no titles the table has no sections, so it stays blank until the first answer reaches
    // combDataSource. The flag set at the end makes the first viewDidAppear load the lists.
    sectionArray.clear();
    createHotCircleView();
    createTableView();
    isRefreshMyCircleList = true;
}

// The grid is built once and kept for the life of the screen. It is not added to the view here:
// gridCell puts it into its table row, so it has to exist before that row is asked for.
void InterestCircleViewController::createHotCircleView() {
    if (hotCirclesView) return;
    if (!hotCircleListIconArray) hotCircleListIconArray = std::make_shared<TzIconCollectionView::ItemList>();
    hotCirclesView = ui::View::make<TzIconCollectionView>(ui::Rect{0, 0, homeWidth(), kGridHeight},
                                                          TzIconCollectionView::Options{.addIcon = false});
    hotCirclesView->delegate = asDelegate<TzIconCollectionViewDelegate>();
    hotCirclesView->setDataSource(hotCircleListIconArray);
    // The grid sits in a row of fixed height inside a scrolling table, so its own scrolling is off
    // and drags move the table.
    hotCirclesView->iconCollectionView()->setScrollEnabled(false);
}

void InterestCircleViewController::createTableView() {
    auto table = ui::View::make<QuvSwipeDeleteTableView>(ui::Rect{0, 0, homeWidth(), screenSize.height},
                                                         ui::TableViewStyle::Plain, true);
    table->setSectionHeaderHeight(kSectionHeaderHeight);
    table->setDataSource(asDelegate<ui::TableViewDataSource>());
    table->setDelegate(asDelegate<ui::TableViewDelegate>());
    table->titleDelegate = asDelegate<QuvSwipeDeleteTableViewTitleDelegate>();
    BaseHelperText::setExtraCellLineHidden(*table);
    tableView = table;
    view()->addSubview(tableView);
    initDownPullRefreshWithBlock(weakly(&InterestCircleViewController::downPullRefreshData));
    // The list is still empty at this point, so a prompt stands in the table from the start, until
    // circles arrive.
    showEmptyPromotion();
}

void InterestCircleViewController::createEvents() {
    registerNotify();
}

void InterestCircleViewController::registerNotify() {
    auto center = platform::NotificationCenter::defaultCenter();
    center->addObserver(this, notification::kLogin, weakly(&InterestCircleViewController::loginSuccess));
    center->addObserver(this, notification::kLogout, weakly(&InterestCircleViewController::logoutSuccess));
    // Only screens whose observesNewShares answers true reload after a new share is submitted.
    if (observesNewShares()) {
        center->addObserver(this, circleNotification::kSubmitNewShare,
                            whileShown([this](const platform::Notification&) { downPullRefreshData(); }));
    }
}

void InterestCircleViewController::viewDidAppear(bool animated) {
    BaseTableViewLogicViewController::viewDidAppear(animated);
    // The flag is cleared before the refresh starts, so coming back from an opened circle does not
    // load again. Without a table the flag stays set for a later appearance.
    if (isRefreshMyCircleList && tableView) {
        isRefreshMyCircleList = false;
        headerBeginRefreshing();
    }
}

// ---- Loading ----

void InterestCircleViewController::downPullRefreshData() {
    getHotCircleList();
    if (QuvGlobal::sharedQuvGlobal()->getIsLogin()) getCircleList();
}

void InterestCircleViewController::getHotCircleList() {
    JXQModuleData::requestCircleListWithType(2,
                                             whileShown([this](const std::vector<std::shared_ptr<CircleModel>>& list) {
                                                 endRefresh();
                                                 reloadHotCirclesCollectionViewWithData(list);
                                             }),
                                             whileShown([this](const std::string& text, int64_t code) {
                                                 endRefresh();
                                                 showProgressHudWithFailText(text, code);
                                             }));
}

void InterestCircleViewController::getCircleList() {
    // The user's circles answer the role that asked: after a sign-out or a
    // role change meanwhile the answer lands nowhere.
    auto asking = QuvGlobal::sharedQuvGlobal()->currentRole();
    // The id is copied now and compared when the answer comes: a list asked for by role 7 is
    // dropped if role 9 is current by then. No role counts as 0, and an answer that finds no
    // current role is dropped as well.
    const int64_t askedFor = asking ? asking->roleId : 0;
    JXQModuleData::requestMyCircleListWithSuccess(
        whileShown([this, askedFor](const std::vector<std::shared_ptr<CircleModel>>& list) {
            // Runs before the role check, so a dropped answer still ends the refresh.
            endRefresh();
            auto global = QuvGlobal::sharedQuvGlobal();
            auto role = global->currentRole();
            if (!global->getIsLogin() || !role || role->roleId != askedFor) return;
            reloadTableViewWithData(list);
        }),
        whileShown([this](const std::string& text, int64_t code) {
            endRefresh();
            showProgressHudWithFailText(text, code);
        }));
}

void InterestCircleViewController::reloadHotCirclesCollectionViewWithData(
    const std::vector<std::shared_ptr<CircleModel>>& list) {
    hotCircleList = list;
    // An empty answer takes the whole grid section away through combDataSource. The icon list can
    // keep its old items, since no row shows the grid then.
    if (list.empty()) {
        combDataSource();
        return;
    }
    if (!hotCircleListIconArray) hotCircleListIconArray = std::make_shared<TzIconCollectionView::ItemList>();
    hotCircleListIconArray->clear();
    auto placeholder = BaseHelperTheme::themeImageWithImageName(kCircleDefaultImage);
    // Makes one item for each entry, a null circle included, with the default picture and an empty
    // title. Skipping an entry would shift the later ones, and a tap on the grid would open the
    // wrong circle, because the tapped position is used directly as an index into hotCircleList.
    for (const auto& circle : list) {
        auto item = std::make_shared<TzCollectionCellModel>();
        if (circle && !circle->thumb.empty()) {
            item->iconName = circle->thumb;
        } else {
            item->iconName = placeholder;
        }
        item->titleName = circle ? circle->name : std::string();
        item->placeImg = placeholder;
        hotCircleListIconArray->push_back(std::move(item));
    }
    if (hotCirclesView) {
        hotCirclesView->setDataSource(hotCircleListIconArray);
        hotCirclesView->iconCollectionView()->reloadData();
    }
    combDataSource();
}

// Replaces the list as a whole. The prompt is chosen after the reload because it depends on
// whether the new list is empty.
void InterestCircleViewController::reloadTableViewWithData(const std::vector<std::shared_ptr<CircleModel>>& list) {
    circleList = list;
    combDataSource();
    showEmptyPromotion();
}

// Keeps the order the other methods rely on: the grid's section, if there are hot circles, comes
// first, and the list's section is always present and last. With hot circles the list is section
// 1, without them section 0.
void InterestCircleViewController::combDataSource() {
    sectionArray.clear();
    if (!hotCircleList.empty()) sectionArray.push_back(hotSectionTitle());
    sectionArray.push_back(listSectionTitle());
    if (tableView) tableView->reloadData();
}

// Tells the sections apart by title, not by position, because section 0 is the list when there are
// no hot circles. The hot title and the list title must therefore differ; if they were equal, the
// list would be treated as the grid. An index out of range answers false.
bool InterestCircleViewController::isHotCircleWithSection(long section) const {
    return section >= 0 && section < static_cast<long>(sectionArray.size()) &&
           sectionArray[static_cast<size_t>(section)] == hotSectionTitle();
}

std::string InterestCircleViewController::moreButtonTitle() const {
    return InterestCirclesLook::current().homeMoreTitle;
}

// ---- The prompt ----

void InterestCircleViewController::showEmptyPromotion() {
    if (!tableView) return;
    TzUIViewHelper::removePromptViewInView(*tableView);
    if (!circleList.empty()) return;
    const ui::Rect frame{0, kPromptTop, homeWidth(), homeFrameHeight() - 44};
    auto icon = BaseHelperTheme::themeImageWithImageName(kEmptyIcon);
    if (QuvGlobal::sharedQuvGlobal()->getIsLogin()) {
        TzUIViewHelper::showPromptViewInView(*tableView, frame, icon, kNoCirclesText, nullptr);
        return;
    }
    TzUIViewHelper::showPromptViewInView(
        *tableView, frame, icon, kSignInText, nullptr,
        [login = weakly(&InterestCircleViewController::jumpToLoginView)](ui::Button& button) {
            button.layer().setCornerRadius(3);
            button.titleLabel()->setFont(ui::Font::system(14));
            button.setBackgroundColor(BaseHelperTheme::currentThemeColor());
            button.setTitle(std::string(kSignInButtonTitle));
            button.setTitleColor(ui::Color::white());
            button.addAction(ui::TouchUpInside, login);
        });
}

void InterestCircleViewController::jumpToLoginView() {
    needLoginFunctionWithAction(nullptr);
}

// ---- Sign-in and sign-out ----

void InterestCircleViewController::loginSuccess(const platform::Notification& notification) {
    BaseTableViewLogicViewController::loginSuccess(notification);
    // Only marks the lists as out of date; the loading waits for the next viewDidAppear.
    isRefreshMyCircleList = true;
}

// Empties the user's circles at once, so they do not stay on display after the sign-out, and
// leaves the hot circles in place. The flag has the lists loaded again on the next appearance.
void InterestCircleViewController::logoutSuccess(const platform::Notification&) {
    isRefreshMyCircleList = true;
    reloadTableViewWithData({});
}

// ---- Rows ----

long InterestCircleViewController::numberOfSectionsInTableView(ui::TableView&) {
    return static_cast<long>(sectionArray.size());
}

long InterestCircleViewController::numberOfRowsInSection(ui::TableView&, long section) {
    // The whole grid is a single row, however many circles it holds.
    return isHotCircleWithSection(section) ? 1 : listRows();
}

std::shared_ptr<ui::TableViewCell> InterestCircleViewController::gridCell(ui::TableView& table) {
    auto cell = table.dequeueReusableCellWithIdentifier(kHomeGridCellIdentifier);
    if (!cell) {
        cell = ui::View::make<ui::TableViewCell>(ui::TableViewCellStyle::Default, kHomeGridCellIdentifier);
        cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
        // The screen has one grid view, and a view has one parent at a time. It is added only when
        // the cell is made; a recycled cell already holds it.
        cell->contentView()->addSubview(hotCirclesView);
    }
    return cell;
}

std::shared_ptr<ui::TableViewCell> InterestCircleViewController::cellForRowAtIndexPath(ui::TableView& table,
                                                                                       const ui::IndexPath& path) {
    if (isHotCircleWithSection(path.section)) return gridCell(table);
    return listCell(table, path.row);
}

// Settings that are the same for each circle are made once, when the cell is created. Whatever
// depends on the circle is set on each call, since a recycled cell still shows its former row.
std::shared_ptr<ui::TableViewCell> InterestCircleViewController::listCell(ui::TableView& table, long row) {
    auto cell =
        std::dynamic_pointer_cast<CampusShareCell>(table.dequeueReusableCellWithIdentifier(kHomeCircleCellIdentifier));
    if (!cell) {
        cell = ui::View::make<CampusShareCell>(ui::TableViewCellStyle::Default, kHomeCircleCellIdentifier);
        cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
        cell->placeImg = BaseHelperTheme::themeImageWithImageName(kCircleDefaultImage);
        cell->lblContent->setTextColor(ui::Color::withRGB255(149, 149, 149));
        cell->lblContent->setNumberOfLines(2);
    }
    // A row outside the list, or one whose circle is null, gets the cell without circle data, and
    // the reference below is never taken from a missing entry.
    if (row < 0 || row >= static_cast<long>(circleList.size()) || !circleList[static_cast<size_t>(row)]) return cell;
    const CircleModel& circle = *circleList[static_cast<size_t>(row)];
    cell->configWithCircleModel(circle);
    // A circle without a user count shows "(0人)"; one with 12 users shows "(12人)".
    cell->countLabel()->setText("(" + std::to_string(circle.users.value_or(0)) + "人)");
    auto time = cell->timeLabel();
    ui::Rect frame = time->frame();
    // Only the width changes. This comes after configWithCircleModel, so the values set here are
    // the ones that last; the same goes for the content label's height below.
    time->setFrame({frame.x(), frame.y(), 120, frame.height()});
    // A date that is missing, cannot be read or falls in 1970 counts as no date. The test for a
    // missing one comes first, so an empty value is never dereferenced, and the fallback "1970"
    // sends an unreadable one down the same path.
    const bool dated = circle.dt && NSDateCategory::getYMDWithTzComps(*circle.dt, 0).value_or("1970") != "1970";
    time->setText(dated ? NSDateCategory::formatDate(circle.dt, 1) : std::string());
    // Set both ways, because a recycled cell may have had its label hidden by an undated circle.
    time->setHidden(!dated);
    ui::Rect text = cell->lblContent->frame();
    cell->lblContent->setFrame({text.x(), text.y(), text.width(), 45});
    return cell;
}

// Must agree with cellForRowAtIndexPath on which section is the grid, or the grid would be cut to
// the height of a list row.
double InterestCircleViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& path) {
    return isHotCircleWithSection(path.section) ? kGridHeight : listRowHeight();
}

double InterestCircleViewController::heightForHeaderInSection(ui::TableView&, long) {
    return kSectionHeaderHeight;
}

std::shared_ptr<ui::View> InterestCircleViewController::viewForHeaderInSection(ui::TableView&, long section) {
    const double w = homeWidth();
    auto header = ui::View::make<ui::View>(ui::Rect{0, 0, w, kSectionHeaderHeight});
    header->setBackgroundColor(ui::Color::withRGB255(230, 229, 227));
    auto label = ui::View::make<TzUILabel>(ui::Rect{0, 0, 200, kSectionHeaderHeight}, ui::EdgeInsets{0, 10, 0, 10});
    label->setFont(ui::Font::system(14));
    if (section >= 0 && section < static_cast<long>(sectionArray.size()))
        label->setText(sectionArray[static_cast<size_t>(section)]);
    header->addSubview(label);
    const std::string more = moreButtonTitle();
    // The button needs both the grid's section and a title from the current look; an empty title
    // means no button. On a screen 320 wide it runs from 250 to 310, leaving 10 at the right edge.
    if (isHotCircleWithSection(section) && !more.empty()) {
        auto button = ui::View::make<ui::Button>(ui::Rect{w - 70, 0, 60, kSectionHeaderHeight});
        button->setBackgroundColor(ui::Color::clear());
        button->titleLabel()->setFont(ui::Font::system(14));
        button->setTitle(more);
        button->setTitleColor(BaseHelperTheme::currentThemeColor());
        button->addAction(ui::TouchUpInside, weakly(&InterestCircleViewController::navigationToMoreCircle));
        header->addSubview(button);
    }
    return header;
}

// ---- Opening a circle ----

void InterestCircleViewController::didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) {
    // A tap on the grid's row itself does nothing: its circles report their own taps through
    // collectionViewDidSelectItemAtIndexPath.
    if (isHotCircleWithSection(path.section)) return;
    didSelectListRow(table, path);
}

void InterestCircleViewController::didSelectListRow(ui::TableView& table, const ui::IndexPath& path) {
    // Comes before the range check, so the row loses its highlight even when there is no circle to
    // open.
    table.deselectRowAtIndexPath(path, false);
    if (path.row < 0 || path.row >= static_cast<long>(circleList.size())) return;
    openCircle(circleList[static_cast<size_t>(path.row)]);
}

void InterestCircleViewController::collectionViewDidSelectItemAtIndexPath(TzIconCollectionView&,
                                                                          const ui::IndexPath& path) {
    // The position counts in hotCircleList, which matches the grid item for item.
    if (path.row < 0 || path.row >= static_cast<long>(hotCircleList.size())) return;
    openCircle(hotCircleList[static_cast<size_t>(path.row)]);
}

// A null circle is left out of the statistics but still passed on, so that the user gets the
// message that there is no data instead of a tap without effect.
void InterestCircleViewController::openCircle(const std::shared_ptr<CircleModel>& circle) {
    if (circle) {
        UserBehaviorStatistics::sharedUserBehaviorStatistics()->statisticalCircleId(std::to_string(circle->circleId));
    }
    navigationToMainCircleWithCircleModel(circle);
}

void InterestCircleViewController::navigationToMainCircleWithCircleModel(const std::shared_ptr<CircleModel>& model) {
    if (!model) {
        showProgressHudWithText(kNoCircleDataText);
        return;
    }
    auto square = std::make_shared<SquareContainerViewController>();
    // The circle is handed over before the push, so the new screen has it by the time it is shown.
    // Outside a navigation controller nothing opens.
    square->setCircleModel(model);
    if (auto* navigation = navigationController()) navigation->pushViewController(square, true);
}

void InterestCircleViewController::navigationToMoreCircle() {
    if (auto* navigation = navigationController()) {
        navigation->pushViewController(std::make_shared<MoreCircleViewController>(), true);
    }
}

// ---- Unfollowing ----

bool InterestCircleViewController::canEditRowAtIndexPath(ui::TableView&, const ui::IndexPath& path) {
    return rowsCanBeSwiped() && !isHotCircleWithSection(path.section);
}

std::optional<bool> InterestCircleViewController::canEditWithIndexPath(const ui::IndexPath& path) {
    return rowsCanBeSwiped() && !isHotCircleWithSection(path.section);
}

std::optional<std::string> InterestCircleViewController::swipeTableView(QuvSwipeDeleteTableView&, const ui::IndexPath&,
                                                                        ui::Button&) {
    // No title is given when rows cannot be swiped, which leaves the choice to the caller.
    if (!rowsCanBeSwiped()) return std::nullopt;
    return std::string(kUnfollowTitle);
}

std::optional<bool> InterestCircleViewController::gestureRecognizer(ui::GestureRecognizer&, const ui::Touch& touch) {
    // Answers false for a touch inside the grid and true for one elsewhere, including a touch
    // without a view, so a gesture on the grid is left to the grid.
    auto touched = touch.view();
    return !(touched && hotCirclesView && touched->isDescendantOf(hotCirclesView.get()));
}

void InterestCircleViewController::commitEditingStyle(ui::TableView&, ui::TableViewCellEditingStyle style,
                                                      const ui::IndexPath& path) {
    if (style == ui::TableViewCellEditingStyle::Delete && rowsCanBeSwiped()) unFollowWithIndexPath(path);
}

// The path only serves to pick the circle. The row goes after the server has agreed; on failure
// the list stays as it was and the error text is shown.
void InterestCircleViewController::unFollowWithIndexPath(const ui::IndexPath& path) {
    if (isHotCircleWithSection(path.section) || path.row < 0 || path.row >= static_cast<long>(circleList.size()))
        return;
    auto circle = circleList[static_cast<size_t>(path.row)];
    if (!circle) return;
    // The spinner lies over the screen's own view; both answers hide it there before doing
    // anything else, so no early return leaves it standing.
    BaseHelperPrompts::showProgressLoadingInView(*view());
    JXQModuleData::requestFollowCircleWithCircleId(
        circle->circleId, false, whileShown([this, circle](bool) {
            BaseHelperPrompts::hideProgressHudInView(*view());
            // Looks the circle up again, since the list may have changed during the request: if it
            // was picked at row 3 and an earlier row has gone since, it is now found at row 2. If
            // this object is no longer in the list, the table is left alone.
            auto found = std::find(circleList.begin(), circleList.end(), circle);
            if (found == circleList.end()) return;
            const long row = static_cast<long>(found - circleList.begin());
            // The circle leaves the list before the table is told, because the table compares its
            // row count after the deletion with what the data source reports.
            circleList.erase(found);
            // The list is the last section, so this gives 1 with the grid and 0 without it, as
            // things stand when the answer arrives.
            const long section = static_cast<long>(sectionArray.size()) - 1;
            tableView->deleteRowsAtIndexPaths({ui::IndexPath::forRow(row, section)}, ui::TableViewRowAnimation::Fade);
            // Deleting a row does not pass through reloadTableViewWithData, so the prompt for an
            // empty list has to be requested here for when the last circle goes.
            showEmptyPromotion();
        }),
        whileShown([this](const std::string& text, int64_t code) {
            BaseHelperPrompts::hideProgressHudInView(*view());
            showProgressHudWithFailText(text, code);
        }));
}

}  // namespace quv
