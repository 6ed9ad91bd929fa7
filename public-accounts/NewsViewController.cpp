/*
 * Feeds a table of news cards from one vector, msgArray_, whose order is the row order.
 * createEvents starts the first load; after that a header pull replaces the vector and a footer
 * pull adds to its end. The items are shared objects, handed to the cells and to the pages opened
 * from them, so a count raised in newComment is seen by whoever holds the same item.
 */
#include "public-accounts/NewsViewController.h"

#include <nlohmann/json.hpp>

#include "data/PagingParams.h"
#include "desk/DeskItemModels.h"
#include "desk/MainIndexModuleData.h"
#include "helpers/AlertHelperView.h"
#include "helpers/BaseHelperPrompts.h"
#include "messages/MessageConstants.h"
#include "messages/MsgModuleData.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/NavigationController.h"
#include "public-accounts/NewsCommentViewController.h"
#include "public-accounts/NewsTableViewCell.h"
#include "public-accounts/NewsWebViewController.h"
#include "public-accounts/PublicAccountNames.h"
#include "shell/PromptViews.h"
#include "shell/base/ScreenClass.h"
#include "utilities/NSDictionaryCategory.h"

namespace quv {

namespace ui = platform::ui;

QUV_REGISTER_SCREEN(NewsViewController)

namespace {

// Values for PullParams::pullType. The newest page is asked for without dt; the older page carries
// the dt of the last card, if there is one.
constexpr uint64_t kNewestPage = 1;
constexpr uint64_t kOlderPage = 2;

}  // namespace

std::string NewsViewController::newsTitle() {
    return AlertHelperView::brandTitle() + "新闻";
}

void NewsViewController::loadData() {
    // Only empties the list. The first request goes out near the end of createEvents, when the
    // table has its data source and delegates.
    msgArray_.clear();
}

void NewsViewController::createFields() {
    // As large as the view, whose height it then follows down to the bottom of the screen.
    tableView = ui::View::make<QuvSwipeDeleteTableView>(ui::Rect{{0, 0}, view()->bounds().size},
                                                        ui::TableViewStyle::Plain, false);
}

void NewsViewController::createViews() {
    view()->setBackgroundColor(ui::Color::withWhite(223 / 255.0));
    setTitle(newsTitle());
    tableView->setBackgroundColor(ui::Color::clear());
    tableView->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    view()->addSubview(tableView);
}

void NewsViewController::createEvents() {
    auto center = platform::NotificationCenter::defaultCenter();
    // Removed first so that a repeated call leaves one observer; with two, each comment would
    // raise the count twice.
    center->removeObserver(this, publicAccounts::kNewsCommentNotification);
    center->addObserver(this, publicAccounts::kNewsCommentNotification,
                        whileShown([this](const platform::Notification& note) {
                            const auto& info = note.userInfo();
                            auto item = info.find(publicAccounts::kNewsModelKey);
                            // A notice without the item, or with something other than an object
                            // under its key, changes nothing.
                            if (item == info.end() || !item->is_object()) return;
                            newComment(NSDictionaryCategory::getLongLongValueWithKey(*item, "id"));
                        }));
    tableView->setDataSource(asDelegate<ui::TableViewDataSource>());
    tableView->setDelegate(asDelegate<ui::TableViewDelegate>());
    tableView->refreshDelegate = asDelegate<QuvSwipeDeleteTableViewRefreshDelegate>();
    tableView->setHasHeader(true);
    tableView->setHasFooter(true);
    loadMessage();
    // Sent as the screen opens, without waiting for the news to arrive.
    MsgModuleData::markMessageReadedWithSendType(sendType::kCampusNews, -1, std::nullopt);
}

void NewsViewController::loadMessage() {
    loadDataShowHud(true, true);
}

void NewsViewController::endControls() {
    // Both ends are closed, so an answer need not know which pull, if any, led to it.
    tableView->endHeaderAction();
    tableView->endFooterAction();
}

void NewsViewController::showFailure(const std::string& text, int64_t code) {
    // With cards on screen a failure only shows a message. With none, the prompt goes and a footer
    // takes its place; its retry action takes the footer away before asking again. Ending a pull
    // is left to the caller.
    if (msgArray_.empty()) {
        // Not "no news": the list did not load.
        TzUIViewHelper::removePromptViewInView(*tableView);
        QuvUIDataPromptHelper::FailureAsTableFooter(*tableView, code, whileShown([this] {
            tableView->setTableFooterView(nullptr);
            loadMessage();
        }));
    }
    BaseHelperPrompts::hideProgressHudInView(*view());
    showProgressHudWithFailText(text, code);
}

void NewsViewController::loadDataShowHud(bool showHud, bool loadNewData) {
    auto params = std::make_shared<PullParams>();
    params->pullType = loadNewData ? kNewestPage : kOlderPage;
    params->size = kPageSize;
    if (!loadNewData && !msgArray_.empty()) params->dt = msgArray_.back()->dt;
    MainIndexModuleData::requestCampusNews(
        params,
        showHud ? StartBlock(whileShown([this] { BaseHelperPrompts::showProgressLoadingInView(*view()); }))
                : StartBlock(nullptr),
        whileShown([this](const std::vector<std::shared_ptr<CampusNewsModel>>& items) {
            BaseHelperPrompts::hideProgressHudInView(*view());
            tableView->setTableFooterView(nullptr);
            // The answer is added behind what is there whichever page was asked for, so asking for
            // the newest page suits an empty list only. loadMessage runs at opening and from the
            // retry footer, which is put up when there are no cards.
            msgArray_.insert(msgArray_.end(), items.begin(), items.end());
            // The whole list is tested, not the answer: an empty older page leaves the cards and
            // shows no prompt.
            if (!msgArray_.empty()) {
                TzUIViewHelper::removePromptViewInView(*tableView);
                tableView->reloadData();
            } else {
                TzUIViewHelper::showPromptViewInView(*tableView, kEmptyText, nullptr);
            }
            endControls();
        }),
        whileShown([this](const std::string& text, int64_t code) { showFailure(text, code); }));
}

void NewsViewController::beginHeaderAction() {
    auto params = std::make_shared<PullParams>();
    params->pullType = kNewestPage;
    // With 30 cards shown, the 30 newest items are asked for, so a full answer keeps the list's
    // length; if 2 of them are new, the 2 oldest cards drop off the end. An empty list asks for
    // 10.
    params->size = msgArray_.empty() ? kPageSize : static_cast<int64_t>(msgArray_.size());
    MainIndexModuleData::requestCampusNews(
        params, whileShown([this] { BaseHelperPrompts::showProgressLoadingInView(*view()); }),
        whileShown([this](const std::vector<std::shared_ptr<CampusNewsModel>>& items) {
            BaseHelperPrompts::hideProgressHudInView(*view());
            tableView->setTableFooterView(nullptr);
            if (!items.empty()) {
                msgArray_ = items;
                TzUIViewHelper::removePromptViewInView(*tableView);
                tableView->reloadData();
            } else if (msgArray_.empty()) {
                // The answer came after a failure: there is no news.
                TzUIViewHelper::showPromptViewInView(*tableView, kEmptyText, nullptr);
            }
            endControls();
        }),
        whileShown([this](const std::string& text, int64_t code) {
            showFailure(text, code);
            endControls();
        }));
}

void NewsViewController::beginFooterRefesh() {
    auto params = std::make_shared<PullParams>();
    params->pullType = kOlderPage;
    params->size = kPageSize;
    if (!msgArray_.empty()) params->dt = msgArray_.back()->dt;
    MainIndexModuleData::requestCampusNews(
        params, nullptr, whileShown([this](const std::vector<std::shared_ptr<CampusNewsModel>>& items) {
            // With no older items the cards stay as they are and only the pull ends.
            if (!items.empty()) {
                msgArray_.insert(msgArray_.end(), items.begin(), items.end());
                TzUIViewHelper::removePromptViewInView(*tableView);
                tableView->setTableFooterView(nullptr);
                tableView->reloadData();
            }
            endControls();
        }),
        whileShown([this](const std::string& text, int64_t code) {
            // Unlike showFailure this adds no retry footer, even when the list is empty.
            showProgressHudWithFailText(text, code);
            endControls();
        }));
}

void NewsViewController::newComment(int64_t newsId) {
    for (size_t row = 0; row < msgArray_.size(); ++row) {
        // Null entries are skipped, and an id that is not in the list changes nothing. The count
        // goes up on the item itself, and the reload makes setNewsModel read it again.
        if (!msgArray_[row] || msgArray_[row]->newsId != newsId) continue;
        ++msgArray_[row]->comments;
        tableView->reloadRowsAtIndexPaths({ui::IndexPath::forRow(static_cast<long>(row), 0)},
                                          ui::TableViewRowAnimation::Automatic);
    }
}

std::shared_ptr<ui::TableViewCell> NewsViewController::cellForRowAtIndexPath(ui::TableView& table,
                                                                             const ui::IndexPath& path) {
    auto cell = std::dynamic_pointer_cast<NewsTableViewCell>(
        table.dequeueReusableCellWithIdentifier(NewsTableViewCell::kReuseIdentifier));
    if (!cell) cell = NewsTableViewCell::create();
    // Set on every card served, since create() gives a new one no delegate.
    cell->newsDelegate = asDelegate<NewsTableViewCellDelegate>();
    cell->setNewsModel(msgArray_.at(static_cast<size_t>(path.row)));
    return cell;
}

double NewsViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) {
    return NewsTableViewCell::heightForCellWith();
}

void NewsViewController::didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) {
    table.deselectRowAtIndexPath(path, false);
    navigationToNewsDetail(msgArray_.at(static_cast<size_t>(path.row)));
}

void NewsViewController::checkDetailWith(const std::shared_ptr<CampusNewsModel>& news) {
    navigationToNewsDetail(news);
}

void NewsViewController::navigationToNewsDetail(const std::shared_ptr<CampusNewsModel>& news) {
    if (!news) return;
    auto page = NewsWebViewController::forNews(news);
    if (auto* nav = navigationController()) nav->pushViewController(page, true);
}

void NewsViewController::commentBtnWith(const std::shared_ptr<CampusNewsModel>& news) {
    // Opening the comments goes through the login step, while the news page opens without it. news
    // is captured by value, so the item stays alive for as long as the action is held.
    needLoginFunctionWithAction(whileShown([this, news] {
        auto list = std::make_shared<NewsCommentViewController>();
        list->model = news;
        if (auto* nav = navigationController()) nav->pushViewController(list, true);
    }));
}

}  // namespace quv
