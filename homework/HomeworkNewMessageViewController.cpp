/*
 * Shows the stored homework messages, newest first, in a table that loads further pages from its
 * footer. Rows come from the local message store through one helper; dataSource_ holds them, and
 * the table callbacks read nothing else. While the screen is visible, a notification about new
 * messages puts the newest one on top. Leaving the screen marks the homework messages as read in
 * the store, and clearing deletes them there. Each change of dataSource_ has to be followed by the
 * matching table update, and the footer and the empty prompt are switched along with it.
 */
#include "homework/HomeworkNewMessageViewController.h"

#include "helpers/BaseHelperDates.h"
#include "helpers/BaseHelperText.h"
#include "homework/HomeworkCells.h"
#include "messages/MessageConstants.h"
#include "messages/MessageModels.h"
#include "messages/MsgModuleData.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Label.h"
#include "shell/PromptViews.h"
#include "shell/base/ScreenClass.h"

using platform::ui::Color;
using platform::ui::IndexPath;
using platform::ui::Rect;
using platform::ui::View;

namespace quv {

QUV_REGISTER_SCREEN(HomeworkNewMessageViewController)

namespace {

// Fixes the send type for all reads of this screen. Without a date it reads from the newest
// message on; with one it reads those earlier than it.
MsgModuleData::MessageList storedHomeworkMessages(int64_t subSendType, int64_t size,
                                                  std::optional<platform::Date> before) {
    return MsgModuleData::getMessagesWithSendType(sendType::kHomework, subSendType, std::nullopt, size,
                                                  MsgModuleData::EarlierThan{before}, false);
}

}  // namespace

void HomeworkNewMessageViewController::viewDidLoad() {
    dataSource_.clear();
    BaseViewController::viewDidLoad();
    setTitle(kTitle);
    mainTableView_ = View::make<QuvSwipeDeleteTableView>(Rect(0, 0, screenSize.width, screenSize.height),
                                                         platform::ui::TableViewStyle::Plain, false);
    mainTableView_->setDataSource(asDelegate<platform::ui::TableViewDataSource>());
    mainTableView_->setDelegate(asDelegate<platform::ui::TableViewDelegate>());
    mainTableView_->refreshDelegate = asDelegate<QuvSwipeDeleteTableViewRefreshDelegate>();
    mainTableView_->setBackgroundColor(Color::clear());
    BaseHelperText::setExtraCellLineHidden(*mainTableView_);
    view()->addSubview(mainTableView_);
    // Comes after the table is set up and added, because loading switches the footer and reloads
    // the table.
    loaNewMessageHomeworkdDataSource();
    navItemType(14, false, whileShown([this] { askToClear(); }));
}

void HomeworkNewMessageViewController::viewDidAppear(bool animated) {
    BaseViewController::viewDidAppear(animated);
    auto center = platform::NotificationCenter::defaultCenter();
    // Removing the observer first keeps it single even if the screen appears twice without a
    // disappearance between; a second one would handle each notification twice.
    center->removeObserver(this, MsgModuleData::kReceivedNewMsgNotification);
    center->addObserver(this, MsgModuleData::kReceivedNewMsgNotification,
                        weakly(&HomeworkNewMessageViewController::newMessage));
}

void HomeworkNewMessageViewController::viewWillDisappear(bool animated) {
    BaseViewController::viewWillDisappear(animated);
    // The store is marked only on leaving, so unread messages keep their flag while the user is
    // looking at the list.
    MsgModuleData::markMessageReadedWithSendType(sendType::kHomework, subSendType::kAny, std::nullopt);
}

void HomeworkNewMessageViewController::viewDidDisappear(bool animated) {
    BaseViewController::viewDidDisappear(animated);
    platform::NotificationCenter::defaultCenter()->removeObserver(this, MsgModuleData::kReceivedNewMsgNotification);
}

void HomeworkNewMessageViewController::loaNewMessageHomeworkdDataSource() {
    auto first = storedHomeworkMessages(subSendType::kAny, kPageSize, std::nullopt);
    // Appends and does not replace, so it relies on viewDidLoad having emptied the list; a second
    // call would show the first page twice.
    dataSource_.insert(dataSource_.end(), first.begin(), first.end());
    if (!dataSource_.empty()) {
        // The footer is what asks for the next page, so it is only turned on when there is a row
        // to continue from.
        mainTableView_->setHasFooter(true);
    } else {
        TzUIViewHelper::showPromptViewInView(*view(), kEmptyText, nullptr);
    }
    mainTableView_->reloadData();
}

void HomeworkNewMessageViewController::beginFooterRefesh() {
    // The last row is the oldest one shown, and its date is the limit for the next page. An empty
    // list sets no limit.
    std::optional<platform::Date> before = dataSource_.empty() ? std::nullopt : dataSource_.back()->dt;
    auto more = storedHomeworkMessages(kLaterPagesSubType, kPageSize, before);
    dataSource_.insert(dataSource_.end(), more.begin(), more.end());
    mainTableView_->reloadData();
    // The footer action is ended even when the page brought no rows; the rows must be in place and
    // reloaded by then.
    mainTableView_->endFooterAction();
}

// The notification's content is not used; the store is asked what is newest.
void HomeworkNewMessageViewController::newMessage(const platform::Notification&) {
    loadNewHomeWorkMessage();
}

void HomeworkNewMessageViewController::loadNewHomeWorkMessage() {
    auto newest = storedHomeworkMessages(subSendType::kAny, 1, std::nullopt);
    if (newest.empty() || !newest.front()) return;
    // A pull of other messages tells the screen too: the first row stays one row.
    if (!dataSource_.empty() && dataSource_.front() && dataSource_.front()->msgId == newest.front()->msgId) return;
    // The new row is put before the old ones, and dataSource_ is replaced before the table is
    // told. The table compares its row count after an insertion: with 5 rows shown,
    // numberOfRowsInSection must already answer 6.
    newest.insert(newest.end(), dataSource_.begin(), dataSource_.end());
    dataSource_ = std::move(newest);
    mainTableView_->insertRowsAtIndexPaths({IndexPath::forRow(0, 0)}, platform::ui::TableViewRowAnimation::Automatic);
    // Both steps matter when the list was empty: the first message turns on the footer and takes
    // away the prompt.
    if (!mainTableView_->hasFooter()) mainTableView_->setHasFooter(true);
    TzUIViewHelper::removePromptViewInView(*view());
}

void HomeworkNewMessageViewController::askToClear() {
    platform::ui::AlertView::showWithActions(std::string(kAlertTitle), std::string(kClearQuestion), {"取消", nullptr},
                                             {{"确定", whileShown([this] { clearHomeworkPromptList(); })}});
}

void HomeworkNewMessageViewController::clearHomeworkPromptList() {
    // Deletes from the store first, then brings the screen to the same state as an empty first
    // load: no rows, no footer, the prompt shown.
    MsgModuleData::deleteMessageWithSendType(sendType::kHomework, subSendType::kAny, std::nullopt);
    dataSource_.clear();
    mainTableView_->setHasFooter(false);
    mainTableView_->reloadData();
    TzUIViewHelper::showPromptViewInView(*view(), kEmptyText, nullptr);
}

// ---- Table ----

long HomeworkNewMessageViewController::numberOfRowsInSection(platform::ui::TableView&, long) {
    return static_cast<long>(dataSource_.size());
}

double HomeworkNewMessageViewController::heightForRowAtIndexPath(platform::ui::TableView&, const IndexPath&) {
    return HomeworkPromptCell::kRowHeight;
}

std::shared_ptr<platform::ui::TableViewCell> HomeworkNewMessageViewController::cellForRowAtIndexPath(
    platform::ui::TableView& table, const IndexPath& path) {
    auto cell = std::dynamic_pointer_cast<HomeworkPromptCell>(table.dequeueReusableCellWithIdentifier(kCellIdentifier));
    if (!cell) cell = View::make<HomeworkPromptCell>(platform::ui::TableViewCellStyle::Default, kCellIdentifier);
    // A row outside the list gets a cell that is not filled in, since the table must be given some
    // cell.
    if (path.row < 0 || path.row >= static_cast<long>(dataSource_.size())) return cell;
    const auto& message = dataSource_[static_cast<size_t>(path.row)];
    if (!message) return cell;
    cell->nameLabel->setText(message->senderName);
    // A message without content sets an empty text, so a reused cell does not keep the text of its
    // former row. The flag below is set both ways for the same reason.
    cell->contentLabel->setText(message->content.value_or(""));
    cell->dateLabel->setText(BaseHelperDates::pastDateFormat(message->dt));
    cell->updateFlagImageView(!message->isReaded);
    return cell;
}

void HomeworkNewMessageViewController::didSelectRowAtIndexPath(platform::ui::TableView& table, const IndexPath& path) {
    table.deselectRowAtIndexPath(path, false);
    if (path.row < 0 || path.row >= static_cast<long>(dataSource_.size())) return;
    auto& message = dataSource_[static_cast<size_t>(path.row)];
    // Marks only the object in memory, so that the row stays read when it scrolls back into view;
    // the store follows in viewWillDisappear.
    if (message) message->isReaded = true;
    // The flag of the visible cell is changed directly, with no reload. A row without a cell on
    // screen gets its flag from cellForRowAtIndexPath later.
    if (auto cell = std::dynamic_pointer_cast<HomeworkPromptCell>(table.cellForRowAtIndexPath(path))) {
        cell->updateFlagImageView(false);
    }
}

}  // namespace quv
