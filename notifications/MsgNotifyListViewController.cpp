/*
 * Shows one of several notification lists, chosen by notifyType: 0 for received, 1 for sent, 2 for
 * waiting and 3 for drafts. Pulling down or up goes through requestNotificationList, and choosing
 * a month goes through loadMsgNotifyWithDate; both end by changing listArray and reloading the
 * table, where each notification is a section. The counters replacements_ and pageGeneration_ let
 * an answer find out that its list has been replaced meanwhile. Cancelling, replying and
 * confirming each keep a set of message ids under way, so a second tap sends nothing. loadData has
 * to run before a page is requested, because it creates the shared parameters.
 */
#include "notifications/MsgNotifyListViewController.h"

#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperTheme.h"
#include "messages/MessageConstants.h"
#include "messages/MsgModuleData.h"
#include "notifications/AnnouncementModuleData.h"
#include "notifications/MsgNotifyDetailedViewController.h"
#include "notifications/MsgNotifyListCell.h"
#include "notifications/NotificationModels.h"
#include "notifications/NotifyDetailViewController.h"
#include "notifications/NotifyLook.h"
#include "notifications/SendNotifyViewController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/MenuController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "shell/PromptViews.h"
#include "shell/base/ScreenClass.h"
#include "views/alerts/Prompts.h"
#include "views/input/PlaceholderTextView.h"

namespace quv {

using platform::ui::Color;
using platform::ui::Rect;
using platform::ui::View;

QUV_REGISTER_SCREEN(MsgNotifyListViewController)

namespace {

// The pull types tell a fresh first page from a page that continues the list. The month request
// uses the second one too, with a month in place of the last row's date.
constexpr uint64_t kNotifyFirstPage = 1;
constexpr uint64_t kNotifyOlderPage = 2;

platform::ui::Size listScreen() {
    return platform::ui::Screen::main().bounds.size;
}

// The cell of the view, looking up from a control inside it.
MsgNotifyListCell* cellAround(View* view) {
    // The search begins with the view itself and climbs through its parents, so it doesn't depend
    // on how deep the control lies in the row. A null view, or one outside a row, ends in null.
    for (View* each = view; each; each = each->superview()) {
        if (auto* cell = dynamic_cast<MsgNotifyListCell*>(each)) return cell;
    }
    return nullptr;
}

}  // namespace

std::string MsgNotifyListViewController::emptyTextFor(int64_t kind) {
    switch (kind) {
        case 0:
            return "您还没有收到过通知";
        case 1:
            return "您还没有发送过通知";
        case 2:
            return "您没有待发通知";
        // Kind 3 is handled here, together with any value outside the listed kinds.
        default:
            return "您草稿箱没有数据";
    }
}

uint64_t MsgNotifyListViewController::requestTypeFor(int64_t kind) {
    switch (kind) {
        case 0:
            return 1;
        case 1:
            return 2;
        // Kind 2 and every kind not listed above ask with 4.
        default:
            return 4;
    }
}

std::string MsgNotifyListViewController::emptyIcon() const {
    return notifyType <= 1 ? kReplyIcon : kWaitingIcon;
}

// ---- The screen contract ----

void MsgNotifyListViewController::loadData() {
    if (notifyType == 0 && NotifyReadLook::current().listMarksRead) {
        MsgModuleData::markMessageReadedWithSendType(sendType::kSmsAndNotice, subSendType::kSms, std::string());
        MsgModuleData::markMessageReadedWithSendType(sendType::kSmsAndNotice, subSendType::kNotice, std::string());
    }
    // The page loaders use params_ without testing it, so it must exist before the first refresh
    // that createEvents starts.
    listArray.clear();
    params_ = std::make_shared<PullNotificationParams>();
    params_->size = kPageSize;
    params_->type = requestTypeFor(notifyType);
}

void MsgNotifyListViewController::createViews() {
    if (notifyType == 2) setTitle("待发通知");
    if (notifyType == 3) setTitle("通知草稿箱");
    const auto screen = listScreen();
    tableView = View::make<platform::ui::TableView>(Rect{0, 0, screen.width, screen.height - 64},
                                                    platform::ui::TableViewStyle::Grouped);
    tableView->setSeparatorStyle(platform::ui::TableViewCellSeparatorStyle::None);
    view()->addSubview(tableView);
    if (notifyType == 1 && NotifyReadLook::current().sentBanner) {
        // The banner scales with the screen: at a width of 320 it is 89.6 high, and the button
        // takes 79.6 of that from 8 down, which leaves 2 points below it.
        auto banner = View::make<View>(Rect{0, 0, screen.width, screen.width * 0.28});
        auto button = View::make<platform::ui::Button>(Rect{10, 8, screen.width - 20, screen.width * 0.28 - 10});
        button->setBackgroundImage(BaseHelperTheme::themeImageWithImageName("send_notify_bg"));
        button->addAction(platform::ui::TouchUpInside, weakly(&MsgNotifyListViewController::navigationToPublishNotify));
        banner->addSubview(button);
        tableView->setTableHeaderView(banner);
    }
}

void MsgNotifyListViewController::createEvents() {
    // The data source, the delegate and both refresh blocks are set before the refresh begins at
    // the end, so the first load finds its loader and the reload finds its rows.
    tableView->setDataSource(asDelegate<platform::ui::TableViewDataSource>());
    tableView->setDelegate(asDelegate<platform::ui::TableViewDelegate>());
    initDownPullRefreshWithBlock(weakly(&MsgNotifyListViewController::loadFirstPage));
    initUpPullRefreshWithBlock(weakly(&MsgNotifyListViewController::loadOlderPage));
    headerBeginRefreshing();
}

void MsgNotifyListViewController::viewWillAppear(bool animated) {
    BaseTableViewLogicViewController::viewWillAppear(animated);
    auto center = platform::NotificationCenter::defaultCenter();
    if (notifyType == 1) {
        // viewWillDisappear leaves this observer in place, while this method runs at every return
        // to the screen. Removing it first keeps a single registration; otherwise one reply would
        // start several refreshes.
        center->removeObserver(this, kReciveNotifyReplyselfNotification);
        center->addObserver(this, kReciveNotifyReplyselfNotification,
                            weakly(&MsgNotifyListViewController::reloadFirstPageOnReply));
    }
    // The flag pairs the two keyboard observers with their removal in viewWillDisappear, so
    // appearing twice in a row doesn't register them twice.
    if (!observingKeyboard_) {
        observingKeyboard_ = true;
        center->addObserver(this, platform::ui::Keyboard::kWillShowNotification,
                            whileShown([this](const platform::Notification& n) { keyboardMoved(n, true); }));
        center->addObserver(this, platform::ui::Keyboard::kWillHideNotification,
                            whileShown([this](const platform::Notification& n) { keyboardMoved(n, false); }));
    }
}

void MsgNotifyListViewController::viewWillDisappear(bool animated) {
    BaseTableViewLogicViewController::viewWillDisappear(animated);
    if (!observingKeyboard_) return;
    observingKeyboard_ = false;
    auto center = platform::NotificationCenter::defaultCenter();
    center->removeObserver(this, platform::ui::Keyboard::kWillShowNotification);
    center->removeObserver(this, platform::ui::Keyboard::kWillHideNotification);
}

void MsgNotifyListViewController::reloadFirstPageOnReply(const platform::Notification&) {
    headerBeginRefreshing();
}

// ---- Pages ----

void MsgNotifyListViewController::loadFirstPage() {
    params_->pullType = kNotifyFirstPage;
    // params_ is shared with loadOlderPage, which leaves the last row's date in it. Without the
    // reset, a refresh after paging would carry that date along.
    params_->dt.reset();
    requestNotificationList(params_);
}

void MsgNotifyListViewController::loadOlderPage() {
    // The next page continues from the date of the last row: with rows of the 9th, 8th and 7th,
    // the 7th is sent. An empty list or a null last entry sends no date.
    params_->dt = listArray.empty() || !listArray.back() ? std::nullopt : listArray.back()->dt;
    params_->pullType = kNotifyOlderPage;
    requestNotificationList(params_);
}

void MsgNotifyListViewController::requestNotificationList(const std::shared_ptr<PullNotificationParams>& params) {
    if (!params) return;
    // While a month is shown, pulling loads nothing unless the look ignores the month. Either
    // indicator may be turning at this point, so both are ended before the return.
    // setHasNewNotify(true) lifts this state.
    if (checkMothData && !NotifyReadLook::current().pullsIgnoreMonth) {
        headerEndRefreshing();
        footerEndRefreshing();
        return;
    }
    BaseHelperPrompts::showProgressLoadingInView(*view());
    // The request gets its own copy, because the next pull writes its type and date into the
    // shared params_ while this one may still be under way.
    auto sent = std::make_shared<PullNotificationParams>(*params);
    const bool firstPage = sent->pullType != kNotifyOlderPage;
    // A reply that comes after the list was replaced (a month chosen, a new
    // notification) belongs to a list no longer shown.
    const uint64_t generation = ++pageGeneration_;
    // Both counters are captured as they stand at the time of sending and are compared again when
    // the answer arrives.
    const uint64_t replaced = replacements_;
    AnnouncementModuleData::sharedAnnouncementModuleData()->requestNotificationList(
        sent, [] {}, whileShown([this, firstPage, replaced, generation](const std::vector<Notification>& page) {
            // The indicators and the progress view are ended before the staleness test, so an
            // answer that is then dropped doesn't leave them turning.
            headerEndRefreshing();
            footerEndRefreshing();
            BaseHelperPrompts::hideProgressHudInView(*view());
            // A replaced list rejects every page sent before it. A first page is also rejected
            // when a later request has started: sent as generation 5, it is dropped once the
            // counter stands at 6. An older page is held only to the first test.
            if (replaced != replacements_ || (firstPage && generation != pageGeneration_)) return;
            if (!page.empty()) {
                // Undoes what an earlier empty answer may have left behind: the end-of-list state
                // of the footer and the prompt lying over the table.
                resetNoMoreData();
                TzUIViewHelper::removePromptViewInView(*tableView);
                if (firstPage) {
                    listArray = page;
                } else {
                    listArray.insert(listArray.end(), page.begin(), page.end());
                }
            } else {
                // The prompt goes up only when there are no rows to cover. An older page without
                // rows means the end has been reached, which the footer then shows.
                if (listArray.empty()) showEmptyView(emptyTextFor(notifyType), emptyIcon());
                if (!firstPage) noticeNoMoreData();
            }
            tableView->reloadData();
        }),
        whileShown([this, firstPage](const std::string& text, int64_t code) {
            headerEndRefreshing();
            footerEndRefreshing();
            BaseHelperPrompts::hideProgressHudInView(*view());
            showProgressHudWithFailText(text, code);
            // With rows on the screen, or after a failed older page, the failure text is enough
            // and the rows stay. Only a failed first page over an empty list gets the view with a
            // retry button.
            if (!firstPage || !listArray.empty()) return;
            // FailureInView is given this block to equip its button. The tap takes the failure
            // view away first and then starts an ordinary refresh, so the retry follows the same
            // path as a pull.
            auto retry = whileShown([this](platform::ui::Button& button) {
                button.addAction(platform::ui::TouchUpInside, whileShown([this](platform::ui::Control&) {
                                     TzUIViewHelper::removePromptViewInView(*tableView);
                                     headerBeginRefreshing();
                                 }));
            });
            QuvUIDataPromptHelper::FailureInView(*tableView, platform::ui::Rect(), code, retry);
        }));
}

void MsgNotifyListViewController::showEmptyView(const std::string& text, const std::string& icon) {
    const auto screen = listScreen();
    const double height = screen.height - platform::ui::Application::kStatusBarHeight - 194;
    const Rect frame{0, 100, screen.width, height};
    // Any icon other than kReplyIcon is shown as kWaitingIcon, so a new icon would need a branch
    // of its own.
    if (icon == kReplyIcon) {
        QuvUIDataPromptHelper::showPromptViewInView(*tableView, frame, "", kReplyIcon, text, nullptr);
    } else {
        QuvUIDataPromptHelper::showPromptViewInView(*tableView, frame, "", kWaitingIcon, text, nullptr);
    }
}

void MsgNotifyListViewController::loadMsgNotifyWithDate(platform::Date date) {
    // Set before the request goes out, so that pulls made while the month is loading are already
    // held back by requestNotificationList.
    checkMothData = true;
    ++replacements_;
    // Captured after the increase, so this request's own answer matches while all earlier ones
    // fail. If the counter goes from 3 to 4 here and another month makes it 5, the answer holding
    // 4 is dropped.
    const uint64_t replaced = replacements_;
    auto month = std::make_shared<PullNotificationParams>();
    month->size = kPageSize;
    month->type = notifyType == 0 ? 1 : 2;
    month->pullType = kNotifyOlderPage;
    month->notiDt = date;
    // A progress view from a month chosen just before may still be up, so it goes before the new
    // one is shown. Month loads put theirs in the table and page loads in the screen's view, so
    // neither hides the other's.
    BaseHelperPrompts::hideProgressHudInView(*tableView);
    BaseHelperPrompts::showProgressLoadingInView(*tableView);
    AnnouncementModuleData::sharedAnnouncementModuleData()->requestNotificationList(
        month, [] {}, whileShown([this, replaced](const std::vector<Notification>& page) {
            BaseHelperPrompts::hideProgressHudInView(*tableView);
            if (replaced != replacements_) return;
            // The month's answer replaces the list even when it is empty, unlike a page, which
            // leaves the rows alone when it brings none.
            listArray = page;
            if (!page.empty()) {
                resetNoMoreData();
                TzUIViewHelper::removePromptViewInView(*tableView);
            } else {
                showEmptyView(kMonthEmptyText, notifyType == 0 || notifyType == 2 ? kReplyIcon : kWaitingIcon);
                noticeNoMoreData();
            }
            tableView->reloadData();
        }),
        whileShown([this](const std::string& text, int64_t code) {
            BaseHelperPrompts::hideProgressHudInView(*tableView);
            showProgressHudWithFailText(text, code);
        }));
}

void MsgNotifyListViewController::setHasNewNotify(bool value) {
    hasNewNotify = value;
    // Setting false only stores the value; the rest is for the arrival of a new notification.
    if (!value) return;
    // The month has to be lifted before the refresh starts, or requestNotificationList could
    // return without asking. Raising the counter then drops answers still on their way for the old
    // list.
    checkMothData = false;
    ++replacements_;
    // Before createViews there is no table to refresh, and createEvents starts the first load by
    // itself.
    if (tableView) headerBeginRefreshing();
}

// ---- Rows ----

std::shared_ptr<platform::ui::TableViewCell> MsgNotifyListViewController::cellForRowAtIndexPath(
    platform::ui::TableView& table, const platform::ui::IndexPath& path) {
    // The section is the index into listArray, and at() throws if the table asks for one past the
    // end, so each change of the list has to be followed by a reload.
    const auto& model = listArray.at(static_cast<size_t>(path.section));
    const int64_t type = model ? MsgNotifyListCell::modelContentType(*model) : MsgNotifyListCell::kTextOnly;
    const std::string identifier = MsgNotifyListCell::reuseIdentifierFor(type);
    auto cell = std::dynamic_pointer_cast<MsgNotifyListCell>(table.dequeueReusableCellWithIdentifier(identifier));
    if (!cell) {
        cell = View::make<MsgNotifyListCell>(platform::ui::TableViewCellStyle::Default, identifier, type);
        cell->setSelectionStyle(platform::ui::TableViewCellSelectionStyle::None);
        // The action is added only when a row is created, since a reused one still has it. Adding
        // it at each fill would make one tap run the handler several times.
        cell->cancelSendBtn->addAction(platform::ui::TouchUpInside,
                                       whileShown([this](platform::ui::Control& button) { cancelSendNotify(button); }));
    }
    cell->setNotifModel(model, notifyType);
    // The tap handler goes by the notification the row holds and does not read this tag.
    cell->cancelSendBtn->setTag(path.section);
    // The order of the tests matters: the model is known to exist before its id is read, and the
    // unread count is asked for only in a received list whose look has dots.
    const bool dot = notifyType == 0 && NotifyReadLook::current().unreadDot && model &&
                     MsgModuleData::getMessageUnreadCountWithSendType(sendType::kSmsAndNotice,
                                                                      subSendType::kNotification, model->msgId) > 0;
    // Written at every fill, shown or not, because setNotifModel leaves the dot alone and a reused
    // row would keep the previous one's.
    cell->flagView->setHidden(!dot);
    return cell;
}

double MsgNotifyListViewController::heightForRowAtIndexPath(platform::ui::TableView&,
                                                            const platform::ui::IndexPath& path) {
    // The type must be found exactly as in cellForRowAtIndexPath, null entries included; otherwise
    // a layout 130 high could land in a row of 100.
    const auto& model = listArray.at(static_cast<size_t>(path.section));
    return MsgNotifyListCell::heightFor(model ? MsgNotifyListCell::modelContentType(*model)
                                              : MsgNotifyListCell::kTextOnly);
}

std::shared_ptr<View> MsgNotifyListViewController::viewForHeaderInSection(platform::ui::TableView&, long section) {
    auto header = View::make<View>(Rect{0, 0, listScreen().width, section == 0 ? 20.0 : 1.0});
    header->setBackgroundColor(Color::clear());
    return header;
}

std::shared_ptr<View> MsgNotifyListViewController::viewForFooterInSection(platform::ui::TableView&, long) {
    auto footer = View::make<View>(Rect{0, 0, listScreen().width, 1});
    footer->setBackgroundColor(Color::clear());
    return footer;
}

void MsgNotifyListViewController::didSelectRowAtIndexPath(platform::ui::TableView& table,
                                                          const platform::ui::IndexPath& path) {
    // A tap on a section outside the list is ignored here, where at() would throw.
    if (path.section < 0 || static_cast<size_t>(path.section) >= listArray.size()) return;
    auto model = listArray[static_cast<size_t>(path.section)];
    auto* nav = navigationController();
    if (!model || !nav) return;
    // Sent notifications have a detail screen of their own; all other kinds share the one opened
    // at the end.
    if (notifyType == 1) {
        auto detail = std::make_shared<NotifyDetailViewController>();
        detail->model = model;
        nav->pushViewController(detail, true);
        return;
    }
    if (notifyType == 0 && NotifyReadLook::current().selectHidesDot) {
        // Changes the row directly, without a reload. The cast gives null if the table has no such
        // row, and the next fill decides on the dot again from the unread count.
        if (auto cell = std::dynamic_pointer_cast<MsgNotifyListCell>(table.cellForRowAtIndexPath(path)))
            cell->flagView->setHidden(true);
    }
    // The list and the detail screen hold the same object, so the flag set here is seen there and
    // also stays on the list's entry.
    if (notifyType == 2) model->canCancelSend = true;
    auto detail = std::make_shared<MsgNotifyDetailedViewController>();
    detail->notifModel = model;
    nav->pushViewController(detail, true);
}

void MsgNotifyListViewController::scrollViewWillBeginDragging(platform::ui::ScrollView&) {
    // Tests the member and doesn't call replyView(), which would build the bar just to close it.
    // Once the bar exists, a drag drops the typed text along with the keyboard.
    if (!replyView_) return;
    replyView_->resignTextView();
    replyView_->resetText();
    auto menu = platform::ui::MenuController::sharedMenuController();
    if (menu->isMenuVisible()) menu->setMenuVisible(false, true);
}

// ---- Publishing and cancelling ----

void MsgNotifyListViewController::navigationToPublishNotify() {
    // The publishing screen stands behind two steps, the login and then the PIN, and is pushed
    // only by the inner block.
    needLoginFunctionWithAction(whileShown([this] {
        auto open = whileShown([this] {
            if (auto* nav = navigationController())
                nav->pushViewController(std::make_shared<SendNotifyViewController>(), true);
        });
        // A false result means that no PIN is asked for, so the screen is opened right here.
        // Otherwise opening is left to the success block, and the second block leaves this list.
        if (!needEnterPINWithSuccessBlock(open, whileShown([this] { popViewController(); }))) open();
    }));
}

void MsgNotifyListViewController::cancelSendNotify(platform::ui::Control& button) {
    // The row's own notification, whatever its position is now.
    auto* cell = cellAround(&button);
    if (cell && cell->notifModel()) cancelSendNotify(cell->notifModel());
}

bool MsgNotifyListViewController::isCancelling(const Notification& model) const {
    // Compared by message id and not by object, since a refresh brings new objects for the same
    // notification.
    return model && cancelling_.count(model->msgId) > 0;
}

void MsgNotifyListViewController::cancelSendNotify(const Notification& model) {
    if (!model || isCancelling(model)) return;
    TzPromotion::sharedTzPromotion()->alertWithTitle(
        std::nullopt, std::string(kCancelQuestion), whileShown([this, model] {
            // Tested again after the question, because the id enters the set only on confirmation:
            // two questions could be open for one notification, and the second answer must not
            // send another request.
            if (isCancelling(model)) return;
            cancelling_.insert(model->msgId);
            AnnouncementModuleData::sharedAnnouncementModuleData()->requestCancelNotificationWithId(
                model->msgId, whileShown([this] { BaseHelperPrompts::showProgressLoadingInView(*view()); }),
                whileShown([this, model](const std::shared_ptr<RootModel>&) {
                    cancelling_.erase(model->msgId);
                    BaseHelperPrompts::hideProgressHudInView(*view());
                    showProgressHudWithText(kCancelledText);
                    removeFromList(model);
                }),
                whileShown([this, model](const std::string&, int64_t) {
                    // The id is released on failure as well as on success, so the user can try
                    // again.
                    cancelling_.erase(model->msgId);
                    BaseHelperPrompts::hideProgressHudInView(*view());
                    showProgressHudWithText(kCancelFailedText);
                }));
        }));
}

void MsgNotifyListViewController::removeFromList(const Notification& model) {
    const size_t before = listArray.size();
    // Matching by id also finds the entry when a refresh has replaced the object since the request
    // was sent. Null entries are kept.
    std::erase_if(listArray, [&](const Notification& each) { return each && each->msgId == model->msgId; });
    // If the notification is already gone, for example because it was removed through
    // cancelSendNotifyWithModel, neither the reload nor the prompt is needed.
    if (listArray.size() == before) return;
    tableView->reloadData();
    // The text for kind 2 is fixed here, since the rows show their cancel button only in the
    // waiting list.
    if (listArray.empty()) showEmptyView(emptyTextFor(2), kWaitingIcon);
}

void MsgNotifyListViewController::cancelSendNotifyWithModel(const Notification& model) {
    // Only takes the row away: it asks no question and sends no request.
    if (model) removeFromList(model);
}

// ---- Reply and confirm ----

std::shared_ptr<ChatToolHelperView> MsgNotifyListViewController::replyView() {
    // The bar is built at its first use and starts just below the visible area, with its top at
    // the view's height. keyboardMoved brings it up, and its delegate is this screen, which
    // receives the text in sendText.
    if (!replyView_) {
        const auto screen = listScreen();
        replyView_ = View::make<ChatToolHelperView>(
            Rect{0, view()->bounds().height(), screen.width, ChatToolHelperView::kHeight});
        replyView_->sendBtn()->setBackgroundColor(BaseHelperTheme::currentThemeColor());
        replyView_->sendBtn()->setTitleColor(Color::white());
        replyView_->setPlaceholderText("");
        replyView_->setChatToolsViewHelperDelegate(asDelegate<ChatToolsViewHelperDelegate>());
        view()->addSubview(replyView_);
    }
    return replyView_;
}

void MsgNotifyListViewController::keyboardMoved(const platform::Notification& notification, bool showing) {
    // Keyboard events also come from other fields, so this doesn't create the bar when no reply
    // has been started.
    if (replyView_) replyView_->followKeyboard(notification, showing);
}

void MsgNotifyListViewController::replyBtnClicked(const Notification& model) {
    if (!model) return;
    // Remembered before the keyboard opens, because sendText receives only the text and takes the
    // notification from here.
    replying_ = model;
    auto bar = replyView();
    // A missing sender counts as empty, so the placeholder then reads "回复老师".
    bar->setPlaceholderText("回复" + model->sender.value_or("") + "老师");
    bar->placeHolderTextView()->becomeFirstResponder();
}

void MsgNotifyListViewController::sendText(const std::string& text) {
    if (replying_) sendReply(replying_, text);
}

void MsgNotifyListViewController::sendReply(const Notification& model, const std::string& text) {
    // The model must not be null here; sendText tests it before calling. An id already in the set
    // means that a reply is on its way, and the new text is not sent until that one is answered.
    if (replyingIds_.count(model->msgId)) return;
    replyingIds_.insert(model->msgId);
    BaseHelperPrompts::showProgressLoadingInView(*view());
    if (replyView_) {
        replyView_->resetText();
        replyView_->resignTextView();
    }
    AnnouncementModuleData::sharedAnnouncementModuleData()->requestReplyNotificationWithId(
        model->msgId, text, model->dt, [] {}, whileShown([this, model, text](const std::shared_ptr<RootModel>&) {
            replyingIds_.erase(model->msgId);
            showProgressHudWithText("回复成功!");
            // The accepted reply is added on the spot with the sent text and the present time, so
            // the reload shows it without fetching the list again.
            auto reply = std::make_shared<NotificationMyReplyModel>();
            reply->content = text;
            reply->dt = platform::Date::now();
            model->responsedItems.push_back(reply);
            tableView->reloadData();
            BaseHelperPrompts::hideProgressHudInView(*view());
        }),
        whileShown([this, model](const std::string& message, int64_t code) {
            replyingIds_.erase(model->msgId);
            BaseHelperPrompts::hideProgressHudInView(*view());
            showProgressHudWithFailText(message, code);
        }));
}

void MsgNotifyListViewController::okBtnClicked(const Notification& model) {
    // One confirmation at a time for each id; the id is released by both outcomes below.
    if (!model || confirming_.count(model->msgId)) return;
    confirming_.insert(model->msgId);
    BaseHelperPrompts::showProgressLoadingInView(*view());
    AnnouncementModuleData::sharedAnnouncementModuleData()->requestMarkResponsedToNotficationWithId(
        model->msgId, model->dt, [] {}, whileShown([this, model](const std::shared_ptr<RootModel>&) {
            confirming_.erase(model->msgId);
            showProgressHudWithText("确认成功!");
            BaseHelperPrompts::hideProgressHudInView(*view());
            // Set only once the server has accepted, so after a failure the notification still
            // counts as unconfirmed and can be confirmed again.
            model->isResponsed = true;
            tableView->reloadData();
        }),
        whileShown([this, model](const std::string& text, int64_t code) {
            confirming_.erase(model->msgId);
            BaseHelperPrompts::hideProgressHudInView(*view());
            showProgressHudWithFailText(text, code);
        }));
}

}  // namespace quv
