/*
 * Shows an account's stored messages as a table of cards and pushes a web page for the one chosen.
 * The conversation record has to be set before the screen builds itself, since its chat id selects
 * the messages that createEvents() loads. The loaded array then backs the row count, the cells and
 * the touches, so a row number is an index into it. A touch on a row and a touch on a card's
 * button both end in checkMoreDetailWith().
 */
#include "public-accounts/PublicAccountViewController.h"

#include "messages/MessageConstants.h"
#include "messages/MessageModels.h"
#include "messages/MsgModuleData.h"
#include "platform/ui/NavigationController.h"
#include "public-accounts/PublicAccountDetailWebViewController.h"
#include "public-accounts/PublicAccountTableViewCell.h"
#include "shell/PromptViews.h"
#include "shell/RouteHelper.h"
#include "shell/base/ScreenClass.h"

namespace quv {

namespace ui = platform::ui;

QUV_REGISTER_SCREEN(PublicAccountViewController)

namespace {

const ui::Color kStoredListGrey = ui::Color::withWhite(223 / 255.0);

// The stored messages of the route's "messageInfo" (a conversation record), pushed.
class RouterForPublicAccountViewController : public BaseRoute {
public:
    // The record is optional: without the parameter the screen is still pushed, with no title set
    // here and no chat id to load by.
    void navigationToViewControllerAction() override {
        auto screen = std::make_shared<PublicAccountViewController>();
        if (auto* record = route::valueOf<std::shared_ptr<RecentMessageInfo>>(parameters, "messageInfo"))
            screen->setMessageInfo(*record);
        pushTarget(screen);
    }
};

QUV_REGISTER_ROUTE(RouterForPublicAccountViewController)

}  // namespace

// The title is empty when the record or its data is null.
void PublicAccountViewController::setMessageInfo(std::shared_ptr<RecentMessageInfo> record) {
    messageInfo_ = std::move(record);
    setTitle(messageInfo_ && messageInfo_->data ? messageInfo_->data->groupName : std::string());
}

// The table is made here because createViews() and createEvents() both use it.
void PublicAccountViewController::createFields() {
    const ui::Rect bounds = view()->bounds();
    tableView =
        ui::View::make<ui::TableView>(ui::Rect{0, 0, bounds.width(), bounds.height() - 64}, ui::TableViewStyle::Plain);
}

void PublicAccountViewController::createViews() {
    view()->setBackgroundColor(kStoredListGrey);
    tableView->setBackgroundColor(ui::Color::clear());
    tableView->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    view()->addSubview(tableView);
}

// The data source is set before loading, because the reload at the end of loadMessage() makes the
// table ask for its rows.
void PublicAccountViewController::createEvents() {
    tableView->setDataSource(asDelegate<ui::TableViewDataSource>());
    tableView->setDelegate(asDelegate<ui::TableViewDelegate>());
    loadMessage();
    // The rows keep the read marks they had when the screen opened.
    if (messageInfo_) MsgModuleData::setMessageReadedByChatId(messageInfo_->chatId, sendType::kPublicAccount);
}

// Without a record the query gets no chat id. An empty result puts a prompt in the view and skips
// the reload.
void PublicAccountViewController::loadMessage() {
    msgArray_ = MsgModuleData::getMessagesByChatId(
        messageInfo_ ? std::optional<std::string>(messageInfo_->chatId) : std::nullopt, sendType::kPublicAccount,
        false);
    if (msgArray_.empty()) {
        TzUIViewHelper::showPromptViewInView(*view(), kEmptyText, nullptr);
        return;
    }
    tableView->reloadData();
}

// The delegate is set on reused cells as well as new ones, since create() leaves it empty and the
// card's button does nothing without it.
std::shared_ptr<ui::TableViewCell> PublicAccountViewController::cellForRowAtIndexPath(ui::TableView& table,
                                                                                      const ui::IndexPath& path) {
    auto cell = std::dynamic_pointer_cast<PublicAccountTableViewCell>(
        table.dequeueReusableCellWithIdentifier(PublicAccountTableViewCell::kReuseIdentifier));
    if (!cell) cell = PublicAccountTableViewCell::create();
    cell->delegate = asDelegate<PublicAccountCheckDelegate>();
    cell->setMessageInfo(msgArray_.at(static_cast<size_t>(path.row)));
    return cell;
}

// Cards do not grow with their texts, so the height needs no look at the message.
double PublicAccountViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) {
    return PublicAccountTableViewCell::heightForCellWith();
}

// Takes the same path as the card's button, so both open the same page.
void PublicAccountViewController::didSelectRowAtIndexPath(ui::TableView&, const ui::IndexPath& path) {
    checkMoreDetailWith(msgArray_.at(static_cast<size_t>(path.row)));
}

// The page gets its message before it is pushed. A null message is ignored, and without a
// navigation controller nothing is shown.
void PublicAccountViewController::checkMoreDetailWith(const std::shared_ptr<MessageInfo>& message) {
    if (!message) return;
    auto page = std::make_shared<PublicAccountDetailWebViewController>();
    page->setMessageInfo(message);
    if (auto* nav = navigationController()) nav->pushViewController(page, true);
}

}  // namespace quv
