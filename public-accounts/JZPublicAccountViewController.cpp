/*
 * Shows one account's messages in a table filled page by page from MsgModuleData. A single request
 * object, made on first use, serves both directions: its dt is cleared to ask for the newest page
 * and set from the last row to ask for an older one. A newest page replaces the rows, an older
 * page is added after them, and the table reads msgArray_ by row index. The account has to be set
 * before createEvents runs, because the first request and the read mark are both made there.
 * Tapped rows end in checkMoreDetailWithPublicMsg, which hands a converted record to the web page.
 */
#include "public-accounts/JZPublicAccountViewController.h"

#include "helpers/BaseHelperPrompts.h"
#include "messages/MessageConstants.h"
#include "messages/MessageModels.h"
#include "messages/MessageRequestModels.h"
#include "messages/MsgModuleData.h"
#include "platform/ui/NavigationController.h"
#include "public-accounts/PublicAccountDetailWebViewController.h"
#include "public-accounts/PublicAccountLook.h"
#include "public-accounts/PublicAccountTableViewCell.h"
#include "shell/PromptViews.h"
#include "shell/RouteHelper.h"
#include "shell/base/ScreenClass.h"
#include "statistics/UserBehaviorStatistics.h"

namespace quv {

namespace ui = platform::ui;

QUV_REGISTER_SCREEN(JZPublicAccountViewController)

namespace {

// The server's messages of the route's "messageInfo" (a followed account), pushed.
class RouterForJZPublicAccountViewController : public BaseRoute {
public:
    void navigationToViewControllerAction() override {
        auto screen = std::make_shared<JZPublicAccountViewController>();
        // valueOf yields a pointer that is null when no such parameter is found. The screen is
        // then pushed without an account, and its requests carry account id 0.
        if (auto* account = route::valueOf<std::shared_ptr<RecentPublicAccountModel>>(parameters, "messageInfo"))
            screen->setMessageInfo(*account);
        pushTarget(screen);
    }
};

QUV_REGISTER_ROUTE(RouterForJZPublicAccountViewController)

}  // namespace

void JZPublicAccountViewController::setMessageInfo(std::shared_ptr<RecentPublicAccountModel> account) {
    messageInfo_ = std::move(account);
    // The title is read from the member because the argument has just been moved from. A null
    // account gives an empty title.
    setTitle(messageInfo_ ? messageInfo_->name.value_or("") : std::string());
}

// The account id is copied in once, when the object is made. Setting another account afterwards
// changes messageInfo_ and the title but not the id that requests carry.
const std::shared_ptr<PublicMsgParams>& JZPublicAccountViewController::pullParam() {
    if (!pullParam_) {
        pullParam_ = std::make_shared<PublicMsgParams>();
        pullParam_->publicAccountId = messageInfo_ ? messageInfo_->accountId : 0;
        pullParam_->size = kPageSize;
    }
    return pullParam_;
}

void JZPublicAccountViewController::loadData() {
    msgArray_.clear();
}

void JZPublicAccountViewController::createViews() {
    view()->setBackgroundColor(ui::Color::withWhite(223 / 255.0));
    const ui::Rect bounds = view()->bounds();
    tableView =
        ui::View::make<ui::TableView>(ui::Rect{0, 0, bounds.width(), bounds.height() - 64}, ui::TableViewStyle::Plain);
    tableView->setBackgroundColor(ui::Color::clear());
    tableView->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    view()->addSubview(tableView);
}

void JZPublicAccountViewController::createEvents() {
    // The table's source and delegate are in place before the first request, whose success handler
    // reloads the table.
    tableView->setDataSource(asDelegate<ui::TableViewDataSource>());
    tableView->setDelegate(asDelegate<ui::TableViewDelegate>());
    requestNewPublicMsgData();
    // The read mark does not wait for the request to succeed. The account id is passed as decimal
    // text, so account 42 is marked under chat id "42".
    if (messageInfo_)
        MsgModuleData::setMessageReadedByChatId(std::to_string(messageInfo_->accountId), sendType::kPublicAccount);
    initPullRefresh();
}

void JZPublicAccountViewController::initPullRefresh() {
    initDownPullRefreshWithBlock(weakly(&JZPublicAccountViewController::requestNewPublicMsgData));
    initUpPullRefreshWithBlock(weakly(&JZPublicAccountViewController::requestOldPublicMsgData));
}

// Ends both signs of a running newest-page request, the pull header and the progress view. Success
// and failure handlers call it first, so neither indicator outlives the answer.
void JZPublicAccountViewController::hiddenMyTableViewHeader() {
    headerEndRefreshing();
    BaseHelperPrompts::hideProgressHudInView(*view());
}

void JZPublicAccountViewController::requestNewPublicMsgData() {
    // pullParam_ may still hold the dt of an earlier pull-up. Without the reset a pull-down would
    // ask for an older page, and its answer would replace the newest rows.
    pullParam()->dt.reset();
    BaseHelperPrompts::showProgressLoadingInView(*view());
    MsgModuleData::requestPublicMsgList(*pullParam(), nullptr,
                                        whileShown([this](const std::vector<std::shared_ptr<PublicMsgModel>>& page) {
                                            hiddenMyTableViewHeader();
                                            // Takes away the failure footer that showListFailure
                                            // may have left after an earlier attempt.
                                            tableView->setTableFooterView(nullptr);
                                            // An empty answer returns before the assignment, so
                                            // msgArray_ is not touched and the table is not
                                            // reloaded.
                                            if (page.empty()) {
                                                TzUIViewHelper::showPromptViewInView(*view(), kEmptyText, nullptr);
                                                return;
                                            }
                                            TzUIViewHelper::removePromptViewInView(*view());
                                            msgArray_ = page;
                                            tableView->reloadData();
                                        }),
                                        whileShown([this](const std::string& text, int64_t code) {
                                            hiddenMyTableViewHeader();
                                            // Runs with msgArray_ as it was before the request,
                                            // which is how showListFailure tells a first load from
                                            // a refresh. The text is shown in both cases.
                                            showListFailure(code);
                                            showProgressHudWithFailText(text, code);
                                        }));
}

void JZPublicAccountViewController::showListFailure(int64_t code) {
    // Messages shown stay, with the failure's text alone.
    if (!msgArray_.empty()) return;
    // Not "no messages": the list did not load.
    TzUIViewHelper::removePromptViewInView(*view());
    // The retry clears the footer before asking again, so the failure is not on show while the new
    // request runs. If that fails too, the error handler comes back here and sets the footer anew.
    QuvUIDataPromptHelper::FailureAsTableFooter(*tableView, code, whileShown([this] {
        tableView->setTableFooterView(nullptr);
        requestNewPublicMsgData();
    }));
}

void JZPublicAccountViewController::requestOldPublicMsgData() {
    // The last row's dt marks where the next page starts. With no rows, or a null last entry, dt
    // is empty and the request equals one for the newest page.
    pullParam()->dt = msgArray_.empty() || !msgArray_.back() ? std::nullopt : msgArray_.back()->dt;
    MsgModuleData::requestPublicMsgList(*pullParam(), nullptr,
                                        whileShown([this](const std::vector<std::shared_ptr<PublicMsgModel>>& page) {
                                            // An empty page means the end was reached, so the
                                            // footer is told there is no more data instead of just
                                            // being stopped.
                                            if (page.empty()) {
                                                noticeNoMoreData();
                                                return;
                                            }
                                            footerEndRefreshing();
                                            // Older rows go to the end, which keeps the last entry
                                            // the oldest one for the next pull-up. Five rows and a
                                            // full page of five give ten, and the tenth supplies
                                            // the next dt.
                                            msgArray_.insert(msgArray_.end(), page.begin(), page.end());
                                            tableView->reloadData();
                                        }),
                                        whileShown([this](const std::string& text, int64_t code) {
                                            footerEndRefreshing();
                                            showProgressHudWithFailText(text, code);
                                        }));
}

std::shared_ptr<MessageInfo> JZPublicAccountViewController::messageInfoWithModel(const PublicMsgModel& model) {
    auto message = std::make_shared<MessageInfo>();
    message->title = model.title;
    message->msgId = std::to_string(model.msgId);
    message->url = model.url;
    return message;
}

// Reached from a row tap and, as the override of PublicAccountCheckDelegate, open to the cell as
// well. A null message opens nothing, and without a navigation controller the page is built but
// not pushed.
void JZPublicAccountViewController::checkMoreDetailWithPublicMsg(const std::shared_ptr<PublicMsgModel>& message) {
    if (!message) return;
    auto page = std::make_shared<PublicAccountDetailWebViewController>();
    page->setMessageInfo(messageInfoWithModel(*message));
    if (auto* nav = navigationController()) nav->pushViewController(page, true);
}

std::shared_ptr<ui::TableViewCell> JZPublicAccountViewController::cellForRowAtIndexPath(ui::TableView& table,
                                                                                        const ui::IndexPath& path) {
    auto cell = std::dynamic_pointer_cast<PublicAccountTableViewCell>(
        table.dequeueReusableCellWithIdentifier(PublicAccountTableViewCell::kReuseIdentifier));
    // The cast gives null both when there is no cell to reuse and when the cell is of another
    // type. The delegate and message are set after this, so a reused cell gets the current row's
    // message.
    if (!cell) cell = PublicAccountTableViewCell::create();
    cell->delegate = asDelegate<PublicAccountCheckDelegate>();
    cell->setMsgModel(msgArray_.at(static_cast<size_t>(path.row)));
    return cell;
}

double JZPublicAccountViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) {
    // The height takes no message, so all rows are equally high.
    return PublicAccountTableViewCell::heightForCellWith();
}

void JZPublicAccountViewController::didSelectRowAtIndexPath(ui::TableView&, const ui::IndexPath& path) {
    if (PublicAccountLook::current().countsOpenings)
        UserBehaviorStatistics::sharedUserBehaviorStatistics()->statisticalOpenSomePubicDetail();
    // at() throws for a row outside msgArray_, so the array and the table's row count must agree.
    // The opening is counted before the message is checked for null.
    checkMoreDetailWithPublicMsg(msgArray_.at(static_cast<size_t>(path.row)));
}

}  // namespace quv
