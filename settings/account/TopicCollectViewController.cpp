/*
 * Lists the collected posts, pages through them and removes them by swipe. Each appearance loads
 * the first page anew; the header does the same after emptying the list, and the footer appends
 * older posts. Answers change `dataSource` first and then pass through handleFinishLoadData, which
 * brings the table in line with it. A removal takes the row out at once and puts it back if the
 * request fails; `deleteIndexPath` is set from the swipe until the answer and keeps a second
 * removal from starting.
 */
#include "settings/account/TopicCollectViewController.h"

#include <algorithm>

#include "circles/JXQModels.h"
#include "circles/JXQModuleData.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperText.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Screen.h"
#include "settings/account/TopicCollectTableViewCell.h"
#include "shell/PromptViews.h"
#include "shell/RouteHelper.h"
#include "shell/base/ScreenClass.h"

namespace quv {

namespace ui = platform::ui;
using ui::Rect;

QUV_REGISTER_SCREEN(TopicCollectViewController)

namespace {

// The refresh header and footer close this long after an answer.
constexpr platform::Duration kCollectionCloseDelay{1500};

// The shared base of the three list requests. The footer adds its position in the list to it; the
// other two send it as it is.
PullShareParams collectionPage() {
    PullShareParams params;
    params.size = TopicCollectViewController::kPageSize;
    params.type = 0;
    params.circleId = TopicCollectViewController::kCollectionCircle;
    params.topicCircleId = 0;
    return params;
}

}  // namespace

void TopicCollectViewController::createViews() {
    setTitle(kTitle);
    view()->setBackgroundColor(ui::Color::white());
    tableView_ = ui::View::make<QuvSwipeDeleteTableView>(view()->bounds(), ui::TableViewStyle::Plain, true);
    tableView_->setAutoresizingMask(ui::FlexibleWidth | ui::FlexibleHeight);
    BaseHelperText::setExtraCellLineHidden(*tableView_);
    view()->addSubview(tableView_);
}

void TopicCollectViewController::createEvents() {
    tableView_->setDataSource(asDelegate<ui::TableViewDataSource>());
    tableView_->setDelegate(asDelegate<ui::TableViewDelegate>());
    tableView_->refreshDelegate = asDelegate<QuvSwipeDeleteTableViewRefreshDelegate>();
    tableView_->titleDelegate = asDelegate<QuvSwipeDeleteTableViewTitleDelegate>();
    tableView_->setHasHeader(true);
    tableView_->setHasFooter(true);
}

void TopicCollectViewController::viewDidAppear(bool animated) {
    BaseViewController::viewDidAppear(animated);
    // Also runs on coming back from an opened post, so the list then returns to its first page and
    // older pages have to be pulled again.
    loadTopicData();
}

void TopicCollectViewController::showEmptyPrompt() {
    // The prompt is added to the screen's view, not to the table, so it stays visible while the
    // table is hidden.
    tableView_->setHidden(true);
    TzUIViewHelper::showPromptViewInView(
        *view(), Rect(0, 0, ui::Screen::main().bounds.width(), ui::Screen::main().bounds.height() - 20 - 44),
        kEmptyText, nullptr);
}

void TopicCollectViewController::loadTopicData() {
    JXQModuleData::requestShareNewerList(
        collectionPage(), whileShown([this] { BaseHelperPrompts::showProgressLoadingInView(*view()); }),
        whileShown([this](const std::vector<std::shared_ptr<JXQItemInfo>>& posts, int64_t) {
            BaseHelperPrompts::hideProgressHudInView(*view());
            // Replaces the list, unlike the header and footer answers, which append. After a
            // failure the rows shown before remain.
            dataSource = posts;
            if (dataSource.empty()) showEmptyPrompt();
            handleFinishLoadData();
        }),
        whileShown([this](const std::string& text, int64_t code) {
            BaseHelperPrompts::hideProgressHudInView(*view());
            showProgressHudWithFailText(text, code);
        }));
}

void TopicCollectViewController::handleFinishLoadData() {
    tableView_->reloadData();
    // An empty list leaves the prompt and the table's visibility as they are, so the prompt that
    // showEmptyPrompt has just put up in loadTopicData survives the call that follows it. The
    // first non-empty list takes the prompt away and shows the table again.
    if (dataSource.empty()) return;
    TzUIViewHelper::removePromptViewInView(*view());
    tableView_->setHidden(false);
}

void TopicCollectViewController::closeLater(void (TopicCollectViewController::*close)()) {
    // The member is bound weakly, so a waiting close does not keep the screen alive.
    platform::performAfterDelay(kCollectionCloseDelay, weakly(close));
}

void TopicCollectViewController::hiddenTableViewHeader() {
    tableView_->endHeaderAction();
}

void TopicCollectViewController::hiddenTableFooter() {
    tableView_->endFooterAction();
}

void TopicCollectViewController::beginHeaderAction() {
    // The emptied list shows at once, so no row is offered that the list no
    // longer holds.
    dataSource.clear();
    tableView_->reloadData();
    // No start callback is given, so this load shows no loading prompt of its own, unlike
    // loadTopicData.
    JXQModuleData::requestShareNewerList(
        collectionPage(), nullptr, whileShown([this](const std::vector<std::shared_ptr<JXQItemInfo>>& posts, int64_t) {
            dataSource.insert(dataSource.end(), posts.begin(), posts.end());
            handleFinishLoadData();
            closeLater(&TopicCollectViewController::hiddenTableViewHeader);
        }),
        whileShown([this](const std::string& text, int64_t code) {
            showProgressHudWithFailText(text, code);
            closeLater(&TopicCollectViewController::hiddenTableViewHeader);
        }));
}

void TopicCollectViewController::beginFooterRefesh() {
    PullShareParams params = collectionPage();
    // The last row marks where the older page begins, so the list must stay in the order the
    // answers gave it. With an empty list both marks keep their default values.
    if (!dataSource.empty()) {
        params.dt = dataSource.back()->dt;
        params.lastUpdateTime = dataSource.back()->lastUpdateTime;
    }
    JXQModuleData::requestShareOlderList(params, nullptr,
                                         whileShown([this](const std::vector<std::shared_ptr<JXQItemInfo>>& posts) {
                                             dataSource.insert(dataSource.end(), posts.begin(), posts.end());
                                             handleFinishLoadData();
                                             closeLater(&TopicCollectViewController::hiddenTableFooter);
                                         }),
                                         whileShown([this](const std::string& text, int64_t code) {
                                             showProgressHudWithFailText(text, code);
                                             closeLater(&TopicCollectViewController::hiddenTableFooter);
                                         }));
}

long TopicCollectViewController::numberOfRowsInSection(ui::TableView&, long) {
    return static_cast<long>(dataSource.size());
}

std::shared_ptr<ui::TableViewCell> TopicCollectViewController::cellForRowAtIndexPath(ui::TableView& table,
                                                                                     const ui::IndexPath& path) {
    auto cell = std::dynamic_pointer_cast<TopicCollectTableViewCell>(
        table.dequeueReusableCellWithIdentifier(TopicCollectTableViewCell::kReuseIdentifier));
    // The cell's constructor passes the same reuse identifier itself, which is what lets the
    // dequeue above find it later.
    if (!cell) cell = ui::View::make<TopicCollectTableViewCell>();
    cell->setPost(*dataSource.at(static_cast<size_t>(path.row)));
    return cell;
}

double TopicCollectViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) {
    return TopicCollectTableViewCell::kHeight;
}

void TopicCollectViewController::didSelectRowAtIndexPath(ui::TableView&, const ui::IndexPath& path) {
    if (path.row < 0 || path.row >= static_cast<long>(dataSource.size())) return;
    auto post = dataSource[static_cast<size_t>(path.row)];
    // The block captures `post` by reference, so it has to run before this call returns.
    RouteHelper::navigationToVCWithSelf(sharedController(), "HomeSchoolDynamicViewController", [&](RouteParameters& p) {
        p["itemInfo"] = post;
        p["circleType"] = kCollectionCircle;
        p["topicType"] = int64_t{0};
        p["jxqType"] = int64_t{1};
        p[route::kNavigationType] = uint64_t{route::kPush};
    });
}

// The editing style is not read: every commit counts as a removal.
void TopicCollectViewController::commitEditingStyle(ui::TableView& table, ui::TableViewCellEditingStyle,
                                                    const ui::IndexPath& path) {
    // One removal at a time.
    if (deleteIndexPath) return;
    if (path.row < 0 || path.row >= static_cast<long>(dataSource.size())) return;
    deleteIndexPath = path;
    // Holds the post beyond the erase below, which drops the list's own pointer to it.
    auto post = dataSource[static_cast<size_t>(path.row)];
    handleFavorite(*post);
    // The list shrinks before the table is told, so numberOfRowsInSection already gives the new
    // count when the table takes the row out.
    dataSource.erase(dataSource.begin() + path.row);
    table.deleteRowsAtIndexPaths({path}, ui::TableViewRowAnimation::Fade);
}

void TopicCollectViewController::handleFavorite(const JXQItemInfo& post) {
    FavoriteShareParams params;
    params.shareId = post.jxqId;
    params.circleId = kCollectionCircle;
    // Sends the opposite of the post's present state: a post marked as favourite is sent with
    // false, which removes it.
    params.isFavorite = !post.isFavorite;
    // A copy of its own, kept by the failure callback, because the post has left the list by the
    // time the answer comes.
    auto removed = std::make_shared<JXQItemInfo>(post);
    JXQModuleData::requestFavoriteShare(
        params, whileShown([this] {
            BaseHelperPrompts::showProgressHudInView(*view(), std::string(kRemovingText), std::nullopt, true, true);
        }),
        whileShown([this](const std::shared_ptr<RootModel>&) {
            BaseHelperPrompts::hideProgressHudInView(*view());
            showProgressHudWithText(kRemovedText);
            // Allows the next removal; the failure path does the same, but only after it has used
            // the old row.
            deleteIndexPath.reset();
            handleFinishLoadData();
        }),
        whileShown([this, removed](const std::string& text, int64_t code) {
            BaseHelperPrompts::hideProgressHudInView(*view());
            showProgressHudWithFailText(text, code);
            // Back where it was, or at the end when the list has shrunk since.
            const long row =
                std::min(deleteIndexPath ? deleteIndexPath->row : 0L, static_cast<long>(dataSource.size()));
            // With row 4 removed and the list reloaded to 2 posts meanwhile, min(4, 2) gives 2 and
            // the post goes to the end. As with the removal, the list changes before the table.
            dataSource.insert(dataSource.begin() + row, removed);
            tableView_->insertRowsAtIndexPaths({ui::IndexPath::forRow(row, 0)}, ui::TableViewRowAnimation::Fade);
            // The table is hidden when a reload came back empty in the meantime; the restored post
            // then has to take the prompt away and show the table.
            if (tableView_->isHidden()) handleFinishLoadData();
            deleteIndexPath.reset();
        }));
}

}  // namespace quv
