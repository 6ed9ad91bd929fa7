/*
 * Fills a table with photo interactions page by page and opens a tapped one in the photo viewer.
 * Loading newest or older rows edits one shared parameter object and then sends a copy of it. The
 * reply replaces or extends the row vector, and that vector feeds the table callbacks, the count
 * in the title and the start time of the next older page. A failed newest page puts a retry prompt
 * over the table, while a failed older page leaves the rows alone.
 */
#include "albums/CommentMyselfListViewController.h"

#include <set>

#include "albums/AlbumCommentViewController.h"
#include "albums/AlbumModels.h"
#include "albums/AlbumModuleData.h"
#include "albums/AlbumViewKit.h"
#include "albums/PhotoDetailViewController.h"
#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "data/RoadTypes.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperText.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "shell/PromptViews.h"
#include "shell/base/ScreenClass.h"

namespace quv {

using platform::ui::Color;
using platform::ui::Rect;
using platform::ui::View;

QUV_REGISTER_SCREEN(CommentMyselfListViewController)

CommentMyselfListViewController::CommentMyselfListViewController(int64_t tableType) : commentType(tableType) {}

// Built on first use and then kept, so the class id has to be set before the first call; a later
// change of requestClassId does not reach the object. Callers change it through the returned
// pointer, and those changes last until the next call overwrites them.
std::shared_ptr<MyInterationParams> CommentMyselfListViewController::requestMyInterationParams() {
    if (!params_) {
        params_ = std::make_shared<MyInterationParams>();
        params_->classId = requestClassId;
        params_->size = kPageSize;
    }
    return params_;
}

void CommentMyselfListViewController::loadData() {
    auto params = requestMyInterationParams();
    // Any list type other than 1 is sent as 2, so a commentType of 3 also asks for type 2.
    params->type = commentType == 1 ? 1 : 2;
    params->pullType = 1;
}

void CommentMyselfListViewController::createFields() {
    tableView = View::make<platform::ui::TableView>(Rect{0, 0, screenSize.width, screenSize.height});
}

void CommentMyselfListViewController::createViews() {
    BaseHelperPrompts::showProgressHudInView(*view(), std::string(kLoadingText), std::nullopt, true, true);
    tableView->setBackgroundColor(Color::withWhite(0.946));
    BaseHelperText::setExtraCellLineHidden(*tableView);
    // Copied out so that the cell factory holds a plain number instead of a pointer to this
    // controller.
    const int64_t type = commentType;
    tableView->registerCell(CommentTableViewCell::kIdentifier, [type](const std::string& identifier) {
        return View::make<CommentTableViewCell>(identifier, type);
    });
    view()->addSubview(tableView);
    if (commentType == 1) {
        // This waiting prompt stays until a page arrives or the newest page fails; both paths in
        // requestCommentMyselfData remove it.
        QuvUIDataPromptHelper::showPromptViewInView(*tableView, Rect{}, "empty/km_empty_comment",
                                                    "empty/not_comment_tips", kWaitingText, nullptr);
    } else {
        QuvUIDataPromptHelper::showPromptViewInView(
            *tableView, Rect{0, 0, screenSize.width, albumkit::applicationFrameHeight() - 44},
            "empty/km_empty_album_like", "emptyDataIcon.pics/bussinessEmptyData", kWaitingText, nullptr);
    }
    // The title carries no count yet; updateTitleStringCount adds one after the first page with
    // rows.
    setTitle(commentTitleString);
}

void CommentMyselfListViewController::createEvents() {
    tableView->setDataSource(asDelegate<platform::ui::TableViewDataSource>());
    tableView->setDelegate(asDelegate<platform::ui::TableViewDelegate>());
    initDownPullRefreshWithBlock(weakly(&CommentMyselfListViewController::loadNewest));
    initUpPullRefreshWithBlock(weakly(&CommentMyselfListViewController::loadOlder));
}

// Coming back from the photo viewer runs this too, so a newest page with rows then replaces the
// whole list, older pages included.
void CommentMyselfListViewController::viewWillAppear(bool animated) {
    BaseTableViewLogicViewController::viewWillAppear(animated);
    loadNewest();
}

void CommentMyselfListViewController::loadNewest() {
    auto params = requestMyInterationParams();
    params->pullType = 1;
    // Clears the time that loadOlder may have left in the shared parameters; otherwise the newest
    // page would be asked for from that point on.
    params->dt.reset();
    requestCommentMyselfData();
}

void CommentMyselfListViewController::loadOlder() {
    auto params = requestMyInterationParams();
    params->pullType = 2;
    // The last row is the oldest one loaded, so its time is where the next page starts. back() on
    // an empty vector is undefined, hence the check; with no rows the request goes out without a
    // time.
    params->dt = rows_.empty() ? std::nullopt : rows_.back()->dt;
    requestCommentMyselfData();
}

void CommentMyselfListViewController::tryAgain() {
    // Goes through the pull-down header, whose block createEvents set to loadNewest, so a retry
    // looks like an ordinary refresh.
    headerBeginRefreshing();
}

void CommentMyselfListViewController::showDataPrompt(const std::string& text) {
    QuvUIDataPromptHelper::showPromptViewInView(*tableView, Rect{}, "empty/km_empty_comment", "empty/not_comment_tips",
                                                text, nullptr);
}

void CommentMyselfListViewController::requestCommentMyselfData() {
    BaseHelperPrompts::showProgressLoadingInView(*view());
    // The request carries its own copy: its reply is merged as the page it asked for.
    auto sent = std::make_shared<MyInterationParams>(*requestMyInterationParams());
    // Read from the copy and captured by value, because another pull may have changed pullType in
    // the shared parameters before this reply comes.
    const bool newest = sent->pullType == 1;
    AlbumModuleData::requestMyInteraction(
        sent, nullptr, whileShown([this, newest](const std::vector<std::shared_ptr<PhotoMyInteractionModel>>& page) {
            // The old prompt goes first, so that an empty newest page can put up its own text
            // further down.
            TzUIViewHelper::removePromptViewInView(*tableView);
            headerEndRefreshing();
            footerEndRefreshing();
            BaseHelperPrompts::hideProgressHudInView(*view());
            if (!page.empty()) {
                if (newest) {
                    rows_ = page;
                } else {
                    // An older page never repeats an interaction already shown.
                    std::set<std::pair<int64_t, int64_t>> shown;
                    // An interaction is identified by photo id and time in milliseconds, a missing
                    // time counting as 0. With (7, 1000) shown, a page holding (7, 1000) and (7,
                    // 2000) adds only the second.
                    auto key = [](const PhotoMyInteractionModel& item) {
                        return std::pair{item.photoId, item.dt ? item.dt->millisSince1970() : 0};
                    };
                    for (const auto& row : rows_) shown.insert(key(*row));
                    for (const auto& item : page) {
                        // insert reports false for a key already in the set, which also drops a
                        // repeat within the page itself. The null test has to come before key,
                        // which dereferences the item.
                        if (item && shown.insert(key(*item)).second) rows_.push_back(item);
                    }
                }
                // Counts rows, not pages: 20 rows plus an older page of 20 with one repeat give
                // 39.
                pageCount_ = static_cast<int64_t>(rows_.size());
                updateTitleStringCount();
            } else {
                noticeNoMoreData();
                if (newest) showDataPrompt(kEmptyText);
            }
            tableView->reloadData();
        }),
        whileShown([this, newest](const std::string&, int64_t code) {
            BaseHelperPrompts::hideProgressHudInView(*view());
            headerEndRefreshing();
            footerEndRefreshing();
            // A failed older page ends quietly, since the rows already loaded are still of use.
            if (!newest) return;
            TzUIViewHelper::removePromptViewInView(*tableView);
            // The prompt view hands its button to this hook, which ties a tap on it to tryAgain.
            auto retry = [action = weakly(&CommentMyselfListViewController::tryAgain)](platform::ui::Button& button) {
                button.addAction(platform::ui::TouchUpInside, [action](platform::ui::Control&) { action(); });
            };
            if (code == response::kNoNetwork) {
                QuvUIDataPromptHelper::NoNetworkInView(*tableView, retry);
            } else {
                QuvUIDataPromptHelper::DataErrorInView(*tableView, retry);
            }
        }));
}

void CommentMyselfListViewController::updateTitleStringCount() {
    // Built from commentTitleString and not from the current title, so counts do not pile up: 20
    // rows give "(20)" after the text, then 39 give "(39)".
    setTitle(commentTitleString + "(" + std::to_string(pageCount_) + ")");
}

long CommentMyselfListViewController::numberOfRowsInSection(platform::ui::TableView&, long) {
    return static_cast<long>(rows_.size());
}

std::shared_ptr<platform::ui::TableViewCell> CommentMyselfListViewController::cellForRowAtIndexPath(
    platform::ui::TableView& table, const platform::ui::IndexPath& ip) {
    auto cell = std::dynamic_pointer_cast<CommentTableViewCell>(
        table.dequeueReusableCellWithIdentifier(CommentTableViewCell::kIdentifier));
    if (cell && ip.row < static_cast<long>(rows_.size())) {
        cell->loadPhotoMyInteractionList(rows_[static_cast<size_t>(ip.row)]);
    }
    return cell;
}

double CommentMyselfListViewController::heightForRowAtIndexPath(platform::ui::TableView&,
                                                                const platform::ui::IndexPath& ip) {
    // A row past the end gets no height, which also keeps the index below within the vector.
    if (ip.row >= static_cast<long>(rows_.size())) return 0;
    return CommentTableViewCell::interactionRowHeight(*rows_[static_cast<size_t>(ip.row)]);
}

void CommentMyselfListViewController::didSelectRowAtIndexPath(platform::ui::TableView& table,
                                                              const platform::ui::IndexPath& ip) {
    table.deselectRowAtIndexPath(ip, true);
    if (ip.row >= static_cast<long>(rows_.size()) || !navigationController()) return;
    const auto& row = rows_[static_cast<size_t>(ip.row)];
    auto photo = std::make_shared<AlbumPhotoModel>();
    photo->thumb = row->thumb;
    photo->original = row->originalURL();
    photo->photoId = row->photoId;
    // The rows are the user's own photos, so the current role is entered as the owner. The viewer
    // compares these two fields with the current role to decide whether editing is offered.
    if (auto role = QuvGlobal::sharedQuvGlobal()->currentRole()) {
        photo->userId = role->roleId;
        photo->userType = role->roleType;
    }
    auto day = std::make_shared<PhotoListByDateModel>();
    day->photos = {photo};
    auto viewer = std::make_shared<PhotoDetailViewController>();
    // Type 2 also makes the viewer look up the screen beneath it; finding this one, it keeps its
    // thumbnail strip closed.
    viewer->albumButtonType = 2;
    viewer->hidesIndexLabel = true;
    // Has to precede updateCurrentAlbumData, which builds the viewer's request parameters and
    // copies the class id into them just once.
    viewer->requestClassId = requestClassId;
    viewer->updateCurrentAlbumData(day);
    navigationController()->pushViewController(viewer, true);
}

}  // namespace quv
