/*
 * Keeps a news item's comments in dataSource_, which the table reads for its rows, their heights
 * and the header. Stored comments fill it first; if there are none, the server is asked at once
 * through the same method that serves a pull-down. A pull-up appends older comments, and a
 * notification puts a new one in front. The news model is to be set before the screen is built,
 * since loading, the count and the composer all read it. The bar at the bottom leads to the
 * composer and the news page.
 */
#include "public-accounts/NewsCommentViewController.h"

#include "data/PagingParams.h"
#include "desk/DeskItemModels.h"
#include "desk/HomeModels.h"
#include "desk/MainIndexModuleData.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperText.h"
#include "helpers/BaseHelperTheme.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "public-accounts/NewsCommentBar.h"
#include "public-accounts/NewsCommentTableViewCell.h"
#include "public-accounts/NewsSendNewCommentViewController.h"
#include "public-accounts/NewsWebViewController.h"
#include "public-accounts/PublicAccountNames.h"
#include "shell/PromptViews.h"
#include "shell/base/ScreenClass.h"

namespace quv {

namespace ui = platform::ui;

QUV_REGISTER_SCREEN(NewsCommentViewController)

namespace {

using CommentList = std::vector<std::shared_ptr<CampusNewsCmtModel>>;

}  // namespace

void NewsCommentViewController::createFields() {
    // Made here because createViews and createEvents use the table without checking it.
    tableView = ui::View::make<QuvSwipeDeleteTableView>(ui::Rect{{0, 0}, screenSize}, ui::TableViewStyle::Plain, false);
}

void NewsCommentViewController::createViews() {
    setTitle(kTitle);
    tableView->setBackgroundColor(ui::Color::clear());
    tableView->setSeparatorInset({0, 10, 0, 10});
    tableView->setSeparatorStyle(ui::TableViewCellSeparatorStyle::SingleLine);
    BaseHelperText::setExtraCellLineHidden(*tableView);
    view()->addSubview(tableView);
}

void NewsCommentViewController::createEvents() {
    auto center = platform::NotificationCenter::defaultCenter();
    // Removing first leaves one registration even if this runs again. With two, an announced
    // comment would be inserted twice.
    center->removeObserver(this, publicAccounts::kNewsCommentNotification);
    center->addObserver(this, publicAccounts::kNewsCommentNotification,
                        whileShown([this](const platform::Notification& note) {
                            // The pointer form of any_cast gives null for a different type instead
                            // of throwing. The sender has to store exactly a shared pointer to
                            // CampusNewsCmtModel, or the notification is ignored.
                            if (auto* comment = std::any_cast<std::shared_ptr<CampusNewsCmtModel>>(&note.object))
                                newComment(*comment);
                        }));
    tableView->setDataSource(asDelegate<ui::TableViewDataSource>());
    tableView->setDelegate(asDelegate<ui::TableViewDelegate>());
    tableView->refreshDelegate = asDelegate<QuvSwipeDeleteTableViewRefreshDelegate>();
    tableView->setHasHeader(true);
    tableView->setHasFooter(true);
    // The bar's top is the screen height less the bar height, which puts it along the bottom edge.
    // It is added after the table, so it lies above the table where the two overlap.
    chataToolHelperView =
        newsCommentBar::make(ui::Rect{0, screenSize.height - NewsWebViewController::kBarHeight, screenSize.width,
                                      NewsWebViewController::kBarHeight},
                             kOriginalTitle, BaseHelperTheme::themeImageWithImageName("NewsYuanwen"),
                             asDelegate<ChatToolsViewHelperDelegate>(), whileShown([this] { commentAction(); }));
    view()->addSubview(chataToolHelperView);
    // Comes last because it can reload the table or start a request right away, which needs the
    // data source and refresh delegate set above.
    loadMessage();
}

std::shared_ptr<ui::Label> NewsCommentViewController::commentLabel() {
    if (!commentLabel_) {
        commentLabel_ = ui::View::make<ui::Label>(ui::Rect{10, 8, 80, 20});
        commentLabel_->setFont(ui::Font::system(13));
    }
    // The text is set on each call, not just when the label is made, so calling this again is how
    // the count is refreshed. Without a model it shows 0.
    commentLabel_->setText(publicAccounts::withValue("评论(%ld)", std::to_string(model ? model->comments : 0)));
    return commentLabel_;
}

void NewsCommentViewController::loadMessage() {
    dataSource_ = model ? MainIndexModuleData::localCampusNewsCommentsById(model->newsId) : CommentList{};
    // Stored comments are shown without asking the server; newer ones then wait for a pull-down. A
    // missing model counts as having none and sends a request with news id 0.
    if (dataSource_.empty()) {
        beginHeaderAction();
        return;
    }
    tableView->reloadData();
}

void NewsCommentViewController::showEmptyPrompt() {
    TzUIViewHelper::showPromptViewInView(*tableView, kEmptyText, nullptr);
}

void NewsCommentViewController::showListFailure(int64_t code) {
    // Comments shown stay, with the failure's text alone.
    if (!dataSource_.empty()) return;
    // Not "no comments": the list did not load.
    TzUIViewHelper::removePromptViewInView(*tableView);
    // The retry goes through beginHeaderAction, so its answer is handled just like that of a
    // pull-down.
    QuvUIDataPromptHelper::FailureAsTableFooter(*tableView, code, whileShown([this] {
        BaseHelperText::setExtraCellLineHidden(*tableView);
        beginHeaderAction();
    }));
}

void NewsCommentViewController::beginHeaderAction() {
    auto params = std::make_shared<PullParams>();
    // Type 1 asks for the newest page and carries no dt; beginFooterRefesh uses type 2 for older
    // comments.
    params->pullType = 1;
    params->size = kPageSize;
    MainIndexModuleData::requestCampusNewsComments(
        params, model ? model->newsId : 0, [] {}, whileShown([this](const CommentList& comments) {
            BaseHelperText::setExtraCellLineHidden(*tableView);
            // The page replaces all rows, including older ones fetched by pull-ups. After 30 rows
            // a full newest page brings the list back to 10.
            dataSource_ = comments;
            if (dataSource_.empty()) {
                showEmptyPrompt();
            } else {
                TzUIViewHelper::removePromptViewInView(*tableView);
            }
            tableView->reloadData();
            tableView->endHeaderAction();
        }),
        whileShown([this](const std::string& text, int64_t code) {
            // Looks at the rows from before the request, which a failure leaves alone. The header
            // action is ended here too, or the pull-down would stay open after an error.
            showListFailure(code);
            showProgressHudWithFailText(text, code);
            tableView->endHeaderAction();
        }));
}

void NewsCommentViewController::beginFooterRefesh() {
    auto params = std::make_shared<PullParams>();
    params->pullType = 2;
    params->size = kPageSize;
    // The last row's dt is the point to page back from. With no rows dt is left unset.
    if (!dataSource_.empty() && dataSource_.back()) params->dt = dataSource_.back()->dt;
    MainIndexModuleData::requestCampusNewsComments(
        params, model ? model->newsId : 0, [] {}, whileShown([this](const CommentList& comments) {
            if (!comments.empty()) BaseHelperText::setExtraCellLineHidden(*tableView);
            dataSource_.insert(dataSource_.end(), comments.begin(), comments.end());
            // Checked after the insert, so it is true just when there were no rows and the page
            // brought none. An empty page after existing rows leaves the prompt away.
            if (dataSource_.empty()) {
                showEmptyPrompt();
            } else {
                tableView->reloadData();
            }
            tableView->endFooterAction();
        }),
        whileShown([this](const std::string& text, int64_t) {
            // Rows already loaded stay, and the failure is told by its text alone, without the
            // footer that a failed first page gets.
            showProgressHudWithText(text);
            tableView->endFooterAction();
        }));
}

void NewsCommentViewController::newComment(const std::shared_ptr<CampusNewsCmtModel>& comment) {
    if (!comment) return;
    // An existing label is given its text again; one not yet made is left to
    // viewForHeaderInSection. The count comes from the model, which this method does not change.
    if (commentLabel_) commentLabel();
    BaseHelperText::setExtraCellLineHidden(*tableView);
    TzUIViewHelper::removePromptViewInView(*tableView);
    CommentList rows{comment};
    rows.insert(rows.end(), dataSource_.begin(), dataSource_.end());
    // The rows must hold the new comment before the table is told of the insert, because the table
    // then asks for the row count and expects one more than before.
    dataSource_ = std::move(rows);
    tableView->insertRowsAtIndexPaths({ui::IndexPath::forRow(0, 0)}, ui::TableViewRowAnimation::Automatic);
    // The header appears with the first comment.
    if (dataSource_.size() == 1) tableView->reloadData();
}

void NewsCommentViewController::sendText(const std::string&) {
    // A news page already on the stack is returned to, so going back and forth does not pile up
    // copies of it.
    if (findViewControlleName(NewsWebViewController::kClassName)) {
        popToViewControllerName(NewsWebViewController::kClassName, [](ui::ViewController&) {});
        return;
    }
    if (auto* nav = navigationController()) nav->pushViewController(NewsWebViewController::forNews(model), true);
}

void NewsCommentViewController::commentAction() {
    // The composer is opened from inside the login wrapper's action. It gets the same model object
    // as this screen, not a copy.
    needLoginFunctionWithAction(whileShown([this] {
        auto composer = std::make_shared<NewsSendNewCommentViewController>();
        composer->model = model;
        if (auto* nav = navigationController()) nav->pushViewController(composer, true);
    }));
}

std::shared_ptr<ui::TableViewCell> NewsCommentViewController::cellForRowAtIndexPath(ui::TableView& table,
                                                                                    const ui::IndexPath& path) {
    auto cell = std::dynamic_pointer_cast<NewsCommentTableViewCell>(
        table.dequeueReusableCellWithIdentifier(NewsCommentTableViewCell::kReuseIdentifier));
    if (!cell) cell = NewsCommentTableViewCell::create();
    // The cell's constructor makes its background clear, so white is set here for new and reused
    // cells alike.
    cell->setBackgroundColor(ui::Color::white());
    cell->configWithJXQComment(dataSource_.at(static_cast<size_t>(path.row)));
    return cell;
}

double NewsCommentViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& path) {
    const auto& comment = dataSource_.at(static_cast<size_t>(path.row));
    // A null entry still takes a row, with the same 50 that is the least height of a real comment.
    return comment ? NewsCommentTableViewCell::heightWithJXQComment(*comment) : 50;
}

double NewsCommentViewController::heightForHeaderInSection(ui::TableView&, long) {
    // An empty list has no header, so the count does not stand above the empty prompt.
    return dataSource_.empty() ? 0 : kHeaderHeight;
}

std::shared_ptr<ui::View> NewsCommentViewController::viewForHeaderInSection(ui::TableView&, long) {
    auto header = ui::View::make<ui::View>(ui::Rect{0, 0, screenSize.width, kHeaderHeight});
    header->setBackgroundColor(ui::Color::withWhite(244 / 255.0));
    // The header view is new on each call but the label is one shared object. Adding it here moves
    // it out of the previous header, so it sits in the latest one.
    header->addSubview(commentLabel());
    return header;
}

}  // namespace quv
