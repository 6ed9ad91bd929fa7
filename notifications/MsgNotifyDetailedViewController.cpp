/*
 * Shows one notification as the single row of a table and sends the reader's actions on it to the
 * server. The cell is redrawn wholly from the model: an action's success handler changes the
 * shared notifModel and reloads the table, which runs setNotifModel again. Row height is computed
 * apart from the cell, in getCellHeightWith, so its sums have to follow those of updateLayout. The
 * table's callbacks and the requests lean on createViews having run first, because createEvents
 * and the handlers use table_ directly. Each request that changes something holds its own flag
 * from start to either result.
 */
#include "notifications/MsgNotifyDetailedViewController.h"

#include <string>

#include "core-session/QuvGlobal.h"
#include "data/AttachmentModels.h"
#include "helpers/BaseHelperDates.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperTheme.h"
#include "helpers/UserLevelHelper.h"
#include "images/GridPhotoCollectionView.h"
#include "input/RecordCustomView.h"
#include "messages/MessageConstants.h"
#include "messages/MsgModuleData.h"
#include "notifications/AnnouncementModuleData.h"
#include "notifications/MsgNotifyListViewController.h"
#include "notifications/NotificationModels.h"
#include "notifications/NotifyCardView.h"
#include "notifications/NotifyCopyLabel.h"
#include "notifications/NotifyLook.h"
#include "notifications/NotifyUnReplyViewerViewController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Event.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "session/BasicModuleData.h"
#include "shell/base/ScreenClass.h"
#include "utilities/NSDateCategory.h"
#include "utilities/NSStringCategory.h"
#include "views/alerts/Prompts.h"
#include "views/input/PlaceholderTextView.h"
#include "views/progress/LoadingIndicatorView.h"

namespace quv {

using platform::ui::Color;
using platform::ui::Font;
using platform::ui::Label;
using platform::ui::Rect;
using platform::ui::View;

QUV_REGISTER_SCREEN(MsgNotifyDetailedViewController)

namespace {

// Both the drawn height of the title row and the strip that touchesBegan accepts as a title tap,
// so changing it moves the two together.
constexpr double kDetailTitleRow = 40;
constexpr double kDetailButtonRow = 30;
const Color kDetailLine = Color::withWhite(0.9);
const Color kDetailGrey = Color::withWhite(0.6);

double detailScreenWidth() {
    return platform::ui::Screen::main().bounds.width();
}
// H(text): the text's height in system font 14 at the screen width less 30.
double detailTextHeight(const std::string& text) {
    // The same width as the frames updateLayout gives the text labels. On a screen 320 wide the
    // card is 300 and the text 290, which leaves 5 on each side inside the card. A different width
    // or font here would make the measured height wrong for the wrapped text.
    return NSStringCategory::getHeightWithText(text, detailScreenWidth() - 30, Font::system(14)).height;
}
std::optional<std::string> detailOwnReply(const NotificationModel& model) {
    // Only the first entry counts: an empty list or a null first entry means no reply. A reply
    // without content still counts and gives the bare prefix, so callers must test the optional
    // and not the text.
    if (model.responsedItems.empty() || !model.responsedItems.front()) return std::nullopt;
    return "我的回复:" + model.responsedItems.front()->content.value_or("");
}

// Puts the confirmed look entirely into the selected state, so setNotifModel only has to switch
// the button's selection.
void styleConfirmButton(platform::ui::Button& button) {
    button.setTitle(std::string("确定"));
    button.setTitle(std::string("已确定"), platform::ui::StateSelected);
    button.setImage(BaseHelperTheme::themeImageWithImageName("notice_confirm"));
    button.setImage(BaseHelperTheme::themeImageWithImageName("notice_confirmed"), platform::ui::StateSelected);
    button.setTitleColor(BaseHelperTheme::currentThemeColor());
    button.setTitleColor(Color::withWhite(0.7), platform::ui::StateSelected);
    button.titleLabel()->setFont(Font::system(13));
}

// The title is the same in both states and only the image changes. The title colour is left out
// here because setNotifModel picks it for each notification.
void styleReplyButton(platform::ui::Button& button) {
    button.setTitle(std::string("回复"));
    button.setImage(BaseHelperTheme::themeImageWithImageName("notice_reply"));
    button.setImage(BaseHelperTheme::themeImageWithImageName("notice_reply_s"), platform::ui::StateSelected);
    button.titleLabel()->setFont(Font::system(13));
}

}  // namespace

// ---- The card ----

MsgNotifyDetailedCell::MsgNotifyDetailedCell(platform::ui::TableViewCellStyle style, const std::string& reuseIdentifier)
    : TableViewCell(style, reuseIdentifier) {
    // Builds each view once for the life of the cell. The zero y values and the card's height of
    // 100 are placeholders: updateLayout sets the real frames when a model arrives, except for the
    // title row, its arrow and the first line, which keep these positions.
    setBackgroundColor(Color::clear());
    contentView()->setBackgroundColor(Color::clear());
    const double width = detailScreenWidth();
    cardWidth_ = width - 20;
    card_ = View::make<NotifyCardView>(Rect{10, 0, cardWidth_, 100}, 14);
    card_->setClipsToBounds(true);
    contentView()->addSubview(card_);
    // These two are views the card already owns, published under the cell's names, so they are not
    // added as subviews again.
    contentLabel = card_->contentLabel();
    imageViewContailer = card_->pictures();

    fromNameLabel = View::make<Label>(Rect{10, 0, cardWidth_ - 40, kDetailTitleRow});
    fromNameLabel->setFont(Font::boldSystem(15));
    card_->addSubview(fromNameLabel);
    arrow_ = View::make<platform::ui::ImageView>(Rect{cardWidth_ - 20, 14, 8, 12});
    arrow_->setImage(BaseHelperTheme::themeImageWithImageName("arrow_right"));
    arrow_->setHidden(true);
    card_->addSubview(arrow_);
    firstLine_ = View::make<RealLineView>(Rect{0, kDetailTitleRow, cardWidth_, 1}, kDetailLine);
    card_->addSubview(firstLine_);

    senderNameLabel = View::make<Label>(Rect{10, 0, cardWidth_ / 2, 20});
    senderNameLabel->setFont(Font::system(13));
    senderNameLabel->setTextColor(kDetailGrey);
    card_->addSubview(senderNameLabel);
    dateLabel = View::make<Label>(Rect{cardWidth_ / 2, 0, cardWidth_ / 2 - 10, 20});
    dateLabel->setFont(Font::system(13));
    dateLabel->setTextColor(kDetailGrey);
    dateLabel->setTextAlignment(platform::ui::TextAlignment::Right);
    card_->addSubview(dateLabel);
    secondLine_ = View::make<RealLineView>(Rect{0, 0, cardWidth_, 1}, kDetailLine);
    card_->addSubview(secondLine_);

    replyLabel = View::make<Label>(Rect{5, 0, width - 30, 20});
    replyLabel->setFont(Font::system(14));
    replyLabel->setTextColor(Color::withWhite(0.4));
    // Zero lifts the line limit, so the reply can wrap into the full height that updateLayout
    // measures for it.
    replyLabel->setNumberOfLines(0);
    card_->addSubview(replyLabel);
    thirdLine_ = View::make<RealLineView>(Rect{0, 0, cardWidth_, 1}, kDetailLine);
    card_->addSubview(thirdLine_);
    addButtons();
}

// Needs card_ and cardWidth_, so the constructor calls it after both are set. The cancel button
// shares its place with the other two: on a card 300 wide, confirm spans 160 to 230, reply 235 to
// 295 and cancel 220 to 290. They must therefore not be visible together, which setNotifModel sees
// to.
void MsgNotifyDetailedCell::addButtons() {
    okBtn = View::make<platform::ui::Button>(Rect{cardWidth_ - 140, 0, 70, kDetailButtonRow});
    styleConfirmButton(*okBtn);
    card_->addSubview(okBtn);
    replyBtn = View::make<platform::ui::Button>(Rect{cardWidth_ - 65, 0, 60, kDetailButtonRow});
    styleReplyButton(*replyBtn);
    card_->addSubview(replyBtn);
    cancelSendBtn = View::make<platform::ui::Button>(Rect{cardWidth_ - 80, 0, 70, 26});
    cancelSendBtn->setTitle(std::string("取消发送"));
    cancelSendBtn->setTitleColor(BaseHelperTheme::currentThemeColor());
    cancelSendBtn->titleLabel()->setFont(Font::system(13));
    cancelSendBtn->layer().setBorderWidth(1);
    cancelSendBtn->layer().setBorderColor(BaseHelperTheme::currentThemeColor());
    cancelSendBtn->layer().setCornerRadius(4);
    cancelSendBtn->setHidden(true);
    card_->addSubview(cancelSendBtn);
    sendDateLabel = View::make<Label>(Rect{10, 0, cardWidth_ - 100, kDetailButtonRow});
    sendDateLabel->setFont(Font::system(13));
    sendDateLabel->setTextColor(BaseHelperTheme::currentThemeColor());
    sendDateLabel->setHidden(true);
    card_->addSubview(sendDateLabel);
    delBtn = View::make<platform::ui::Button>(Rect{0, 0, 40, kDetailButtonRow});
    delBtn->setHidden(true);
    card_->addSubview(delBtn);
}

MsgNotifyDetailedCell::~MsgNotifyDetailedCell() = default;

// Cells are reused, so every state that depends on the notification is set both ways here, shown
// or hidden, and not just switched on. A null model is stored but leaves the views as they were;
// the controller reports no sections while it has no model.
void MsgNotifyDetailedCell::setNotifModel(const std::shared_ptr<NotificationModel>& model) {
    model_ = model;
    if (!model) return;
    const auto& look = NotifyReadLook::current();
    fromNameLabel->setText(model->title.value_or(""));
    senderNameLabel->setText(NotifyCardView::senderText(*model));
    dateLabel->setText(model->dt ? NSDateCategory::formattedDateDescription(*model->dt) : std::string());
    card_->showNotification(*model);

    // Any value other than 1 counts as important. An important notification shows the confirm
    // button, touchable until isResponsed is true and then selected and inert; with the value 1
    // the button is hidden, unselected and inert.
    const bool important = model->important != 1;
    okBtn->setHidden(!important);
    okBtn->setSelected(important && model->isResponsed);
    okBtn->setUserInteractionEnabled(important && !model->isResponsed);

    // One optional drives the reply label and the reply button together: once a reply exists its
    // text appears and the button turns grey, selected and untouchable, so one reply per
    // notification is offered here.
    const auto reply = detailOwnReply(*model);
    replyLabel->setHidden(!reply);
    replyLabel->setText(reply.value_or(""));
    replyBtn->setSelected(reply.has_value());
    replyBtn->setUserInteractionEnabled(!reply);
    replyBtn->setTitleColor(reply ? Color::withWhite(0.7) : BaseHelperTheme::currentThemeColor());

    // Needs both the edition's look and the notification's own flag. The result also decides
    // whether a tap on the title row counts in touchesEnded, so the arrow is visible exactly when
    // the row is a link.
    canViewerPersons_ = look.detailCancelsTimedSend && model->canCancelSend;
    cancelSendBtn->setHidden(!canViewerPersons_);
    sendDateLabel->setHidden(!canViewerPersons_);
    arrow_->setHidden(!canViewerPersons_);
    if (canViewerPersons_) {
        // Overrides the visibility worked out above even for an important notification, because
        // the cancel button and the time take over this row.
        okBtn->setHidden(true);
        replyBtn->setHidden(true);
        sendDateLabel->setText("通知时间：" + BaseHelperDates::pastDateFormat(model->notifyTimeSpan));
    } else {
        // Undoes the hiding that an earlier notification may have left on a reused cell. The
        // confirm button needs no such line, as its visibility was already set from the
        // importance.
        replyBtn->setHidden(false);
    }
    updateLayout(*model);
}

// Stacks the rows from the top with a running y, each step adding the row's height and its gap. A
// change to any gap here needs the same change in getCellHeightWith, or the card and its table row
// no longer fit each other.
void MsgNotifyDetailedCell::updateLayout(const NotificationModel& model) {
    const double width = detailScreenWidth();
    double y = NotifyCardView::kTextTop;
    const double textHeight = detailTextHeight(NotifyCardView::contentText(model));
    contentLabel->setFrame(Rect{5, y, width - 30, textHeight});
    // Places pictures and clip below the text and returns the y at which the sender row starts.
    // The clip is fetched again afterwards because it belongs to the notification now shown.
    y = card_->layoutAttachments(model, y + textHeight + 10, 0);
    recordView = card_->clip();
    senderNameLabel->setFrame(Rect{10, y, cardWidth_ / 2, 20});
    dateLabel->setFrame(Rect{cardWidth_ / 2, y, cardWidth_ / 2 - 10, 20});
    y += 25;
    secondLine_->setFrame(Rect{0, y, cardWidth_, 1});
    y += 5;
    thirdLine_->setHidden(true);
    // Without a reply this block takes no room and the third line stays hidden. With y at 200 and
    // a reply 17 high, the text ends at 217, the line lies at 222 and the buttons start at 227, so
    // the line sits in the middle of the gap of 10.
    if (const auto reply = detailOwnReply(model)) {
        const double replyHeight = detailTextHeight(*reply);
        replyLabel->setFrame(Rect{5, y, width - 30, replyHeight});
        y += replyHeight + 10;
        thirdLine_->setFrame(Rect{0, y - 5, cardWidth_, 1});
        thirdLine_->setHidden(false);
    }
    okBtn->setFrame(Rect{cardWidth_ - 140, y, 70, kDetailButtonRow});
    replyBtn->setFrame(Rect{cardWidth_ - 65, y, 60, kDetailButtonRow});
    cancelSendBtn->setFrame(Rect{cardWidth_ - 80, y + 2, 70, 26});
    sendDateLabel->setFrame(Rect{10, y, cardWidth_ - 100, kDetailButtonRow});
    // The reply button's frame is set even while the button is hidden, so its bottom edge gives
    // the card height in both modes. The cancel button fits within it: it ends at y + 28, the
    // reply button at y + 30.
    card_->setFrame(Rect{10, 0, cardWidth_, replyBtn->frame().maxY() + 5});
}

// Works from the model alone, so the table can ask for the height before a cell exists. The 135
// stands for all fixed rows and gaps: a text 17 high gives 152, and a reply 17 high adds 27,
// making 179. The second argument is ignored.
double MsgNotifyDetailedCell::getCellHeightWith(const NotificationModel& model, int64_t) {
    const double width = detailScreenWidth();
    double height = detailTextHeight(NotifyCardView::contentText(model)) + 135;
    if (const auto reply = detailOwnReply(model)) height += detailTextHeight(*reply) + 10;
    if (NotifyCardView::showsAttachments()) {
        height += GridPhotoCollectionView::getGridPhotoCollectionViewHeightWithPhotoUrlsArray(model.images, width - 30);
        // A flat 40 however many clips there are, since the card shows only the first.
        if (!model.audios.empty()) height += 40;
    }
    return height;
}

// Remembers whether the touch started in the title row, measured from the card's own top. The mark
// is cleared first, so a touch that never reached touchesEnded cannot carry over into the next
// one.
void MsgNotifyDetailedCell::touchesBegan(const platform::ui::TouchSet& touches, const platform::ui::Event& event) {
    TableViewCell::touchesBegan(touches, event);
    selectedPersons_ = false;
    if (touches.empty()) return;
    const auto point = (*touches.begin())->locationInView(card_.get());
    selectedPersons_ = point.y >= 0 && point.y < kDetailTitleRow;
}

void MsgNotifyDetailedCell::touchesEnded(const platform::ui::TouchSet& touches, const platform::ui::Event& event) {
    TableViewCell::touchesEnded(touches, event);
    // Both conditions are needed: the touch began in the title row, and this notification links to
    // its receivers. The place where the finger lifts is not checked.
    if (!selectedPersons_ || !canViewerPersons_) return;
    selectedPersons_ = false;
    if (auto listener = delegate.lock()) listener->viewerPersons();
}

// ---- The screen ----

std::string MsgNotifyDetailedViewController::replyPlaceholderFor(const std::optional<std::string>& sender) {
    // Adds the title only when the name lacks it: "A" and "A老师" both give "回复A老师". A missing
    // sender is treated as an empty name and gives "回复老师".
    const std::string name = sender.value_or("");
    return NSStringCategory::contains(name, "老师") ? "回复" + name : "回复" + name + "老师";
}

const std::shared_ptr<platform::ui::TableView>& MsgNotifyDetailedViewController::tableView() {
    // Created on first use and kept. createEvents reads table_ itself and not this getter, so
    // createViews has to call it beforehand.
    if (!table_) {
        const auto screen = platform::ui::Screen::main().bounds.size;
        table_ = View::make<platform::ui::TableView>(Rect{0, 0, screen.width, screen.height - 64},
                                                     platform::ui::TableViewStyle::Grouped);
        table_->setSeparatorStyle(platform::ui::TableViewCellSeparatorStyle::None);
    }
    return table_;
}

// Created on first use, with its top at the screen's bottom edge and thus out of sight. The screen
// is its delegate, which is how typed text comes back through sendText.
std::shared_ptr<ChatToolHelperView> MsgNotifyDetailedViewController::replyView() {
    if (!replyView_) {
        const auto screen = platform::ui::Screen::main().bounds.size;
        replyView_ = View::make<ChatToolHelperView>(Rect{0, screen.height, screen.width, ChatToolHelperView::kHeight});
        replyView_->sendBtn()->setBackgroundColor(Color::withRGB255(50, 135, 206));
        replyView_->sendBtn()->setTitleColor(Color::white());
        replyView_->setPlaceholderText("");
        replyView_->setChatToolsViewHelperDelegate(asDelegate<ChatToolsViewHelperDelegate>());
    }
    return replyView_;
}

void MsgNotifyDetailedViewController::loadData() {
    // Marking as read needs the notification itself; msgId alone is not enough here.
    if (!notifModel) return;
    if (NotifyReadLook::current().detailMarksRead)
        MsgModuleData::markMessageReadedWithSendType(sendType::kSmsAndNotice, subSendType::kNotification,
                                                     notifModel->msgId);
}

void MsgNotifyDetailedViewController::createViews() {
    setTitle(kTitle);
    view()->addSubview(tableView());
    auto bar = replyView();
    Rect frame = bar->frame();
    // The getter placed the bar by the screen's height, but its y counts within this view, which
    // may be shorter. Using the view's own height puts it just below the visible area. It is added
    // after the table so that it lies on top.
    frame.origin.y = view()->bounds().height();
    bar->setFrame(frame);
    view()->addSubview(bar);
}

void MsgNotifyDetailedViewController::createEvents() {
    table_->setDataSource(asDelegate<platform::ui::TableViewDataSource>());
    table_->setDelegate(asDelegate<platform::ui::TableViewDelegate>());
    if (NotifyReadLook::current().detailCollects && QuvGlobal::sharedQuvGlobal()->isParent()) {
        // The level is checked when the item is tapped, not when it is created, so the item
        // appears for every parent in this edition.
        navItemType(24, false, whileShown([this] {
                        if (levelAllows()) handleGrowThree();
                    }));
    }
    // Comes after the data source is set, as the answer reloads the table. Until then the table
    // has no sections and shows no card.
    if (!notifModel) requestNotificationDetailsById();
}

void MsgNotifyDetailedViewController::viewWillAppear(bool animated) {
    BaseViewController::viewWillAppear(animated);
    auto center = platform::NotificationCenter::defaultCenter();
    // Observers are added at each appearance and removed at each disappearance. Keep the two
    // paired: without the removal, returning from the receivers screen would register them a
    // second time.
    center->addObserver(this, platform::ui::Keyboard::kWillShowNotification,
                        whileShown([this](const platform::Notification& n) { keyboardMoved(n, true); }));
    center->addObserver(this, platform::ui::Keyboard::kWillHideNotification,
                        whileShown([this](const platform::Notification& n) { keyboardMoved(n, false); }));
}

void MsgNotifyDetailedViewController::viewWillDisappear(bool animated) {
    BaseViewController::viewWillDisappear(animated);
    platform::NotificationCenter::defaultCenter()->removeObserver(this);
}

void MsgNotifyDetailedViewController::keyboardMoved(const platform::Notification& notification, bool showing) {
    // Tests the field and does not call replyView(), so a keyboard event cannot create the bar.
    if (replyView_) replyView_->followKeyboard(notification, showing);
}

void MsgNotifyDetailedViewController::scrollViewWillBeginDragging(platform::ui::ScrollView&) {
    if (replyView_) replyView_->resignTextView();
}

std::shared_ptr<View> MsgNotifyDetailedViewController::viewForHeaderInSection(platform::ui::TableView&, long) {
    auto header = View::make<View>(Rect{0, 0, detailScreenWidth(), 20});
    header->setBackgroundColor(Color::clear());
    return header;
}

std::shared_ptr<platform::ui::TableViewCell> MsgNotifyDetailedViewController::cellForRowAtIndexPath(
    platform::ui::TableView& table, const platform::ui::IndexPath&) {
    auto cell = std::dynamic_pointer_cast<MsgNotifyDetailedCell>(
        table.dequeueReusableCellWithIdentifier(MsgNotifyDetailedCell::kReuseIdentifier));
    if (!cell) {
        cell = View::make<MsgNotifyDetailedCell>();
        cell->setSelectionStyle(platform::ui::TableViewCellSelectionStyle::None);
        // Actions are attached only to a newly made cell, because a reused one keeps its own.
        // Attaching them on every call would make one tap run a handler several times.
        cell->okBtn->addAction(platform::ui::TouchUpInside, weakly(&MsgNotifyDetailedViewController::okBtnClicked));
        cell->replyBtn->addAction(platform::ui::TouchUpInside,
                                  weakly(&MsgNotifyDetailedViewController::replyBtnClicked));
        cell->cancelSendBtn->addAction(platform::ui::TouchUpInside,
                                       weakly(&MsgNotifyDetailedViewController::cancelSendBtnAction));
    }
    cell->setNotifModel(notifModel);
    // The cell may keep this delegate when it is reused for another notification;
    // canViewerPersons_ still stops the tap there.
    if (notifModel && notifModel->canCancelSend) cell->delegate = asDelegate<MsgNotifyDetailedCellDelegate>();
    return cell;
}

double MsgNotifyDetailedViewController::heightForRowAtIndexPath(platform::ui::TableView&,
                                                                const platform::ui::IndexPath&) {
    return notifModel ? MsgNotifyDetailedCell::getCellHeightWith(*notifModel) : 150;
}

// ---- Actions ----

bool MsgNotifyDetailedViewController::levelAllows() {
    // The answer is returned at once, and the callback raises the alert for the level it is given.
    // Callers simply stop on false and show nothing themselves.
    return UserLevelHelper::haveLevelToDoWithFunctionName(
        kLevelFunction, whileShown([this](int64_t level) { alertOpenBusinessWithLevel(level); }));
}

// Needs msgId and notiDt set by whoever opens the screen.
void MsgNotifyDetailedViewController::requestNotificationDetailsById() {
    BaseHelperPrompts::showProgressLoadingInView(*view());
    AnnouncementModuleData::sharedAnnouncementModuleData()->requestNotificationDetailsById(
        msgId, notiDt, [] {}, whileShown([this](const std::shared_ptr<NotificationModel>& model) {
            // Must be set before the reload, since the number of sections depends on it. After a
            // failure it stays null and the table stays empty.
            notifModel = model;
            table_->reloadData();
            BaseHelperPrompts::hideProgressHudInView(*view());
        }),
        whileShown([this](const std::string& text, int64_t code) {
            BaseHelperPrompts::hideProgressHudInView(*view());
            showProgressHudWithFailText(text, code);
        }));
}

void MsgNotifyDetailedViewController::okBtnClicked() {
    auto model = notifModel;
    // The level check stands last because it can raise an alert; a tap that would be ignored
    // anyway must not trigger it. The local copy of the model ties the answer to the notification
    // that was confirmed, even if notifModel has been replaced since.
    if (!model || confirming_ || model->isResponsed || !levelAllows()) return;
    // Blocks a second tap while the request runs. Both result handlers have to clear it, or the
    // button would stay dead.
    confirming_ = true;
    BaseHelperPrompts::showProgressLoadingInView(*view());
    AnnouncementModuleData::sharedAnnouncementModuleData()->requestMarkResponsedToNotficationWithId(
        model->msgId, model->dt, [] {}, whileShown([this, model](const std::shared_ptr<RootModel>&) {
            confirming_ = false;
            platform::NotificationCenter::defaultCenter()->post(kReciveNotifyReplyselfNotification);
            showProgressHudWithText(kConfirmedText);
            // Changes the shared object, so other holders of this notification see it too. The
            // reload then shows the button as confirmed and stops further touches.
            model->isResponsed = true;
            table_->reloadData();
            BaseHelperPrompts::hideProgressHudInView(*view());
        }),
        whileShown([this](const std::string& text, int64_t code) {
            confirming_ = false;
            BaseHelperPrompts::hideProgressHudInView(*view());
            showProgressHudWithFailText(text, code);
        }));
}

// Sends nothing yet: focusing the text view raises the keyboard, keyboardMoved brings the bar up
// with it, and the bar hands the finished text to sendText.
void MsgNotifyDetailedViewController::replyBtnClicked() {
    if (!notifModel || !levelAllows()) return;
    auto bar = replyView();
    bar->setPlaceholderText(replyPlaceholderFor(notifModel->sender));
    bar->placeHolderTextView()->becomeFirstResponder();
}

void MsgNotifyDetailedViewController::sendText(const std::string& text) {
    requestReplyNotificationWithText(text);
}

void MsgNotifyDetailedViewController::requestReplyNotificationWithText(const std::string& text) {
    auto model = notifModel;
    if (!model || replying_) return;
    replying_ = true;
    BaseHelperPrompts::showProgressLoadingInView(*view());
    AnnouncementModuleData::sharedAnnouncementModuleData()->requestReplyNotificationWithId(
        model->msgId, text, model->dt, [] {}, whileShown([this, model, text](const std::shared_ptr<RootModel>&) {
            replying_ = false;
            platform::NotificationCenter::defaultCenter()->post(kReciveNotifyReplyselfNotification);
            showProgressHudWithText(kRepliedText);
            // Replying also counts as confirming, so an important notification shows its confirm
            // button as done after this.
            model->isResponsed = true;
            // The entry is built locally from the sent text, as the server's answer is not used,
            // so the reply appears without loading the notification again. It goes to the end of
            // the list while the card shows the first entry, so an earlier reply would stay on
            // display.
            auto reply = std::make_shared<NotificationMyReplyModel>();
            reply->content = text;
            reply->dt = platform::Date::now();
            model->responsedItems.push_back(reply);
            if (replyView_) {
                // The text is cleared only on success; the failure handler leaves it alone so the
                // reader can send it again.
                replyView_->resetText();
                replyView_->resignTextView();
            }
            table_->reloadData();
            BaseHelperPrompts::hideProgressHudInView(*view());
        }),
        whileShown([this](const std::string& message, int64_t code) {
            replying_ = false;
            BaseHelperPrompts::hideProgressHudInView(*view());
            showProgressHudWithFailText(message, code);
        }));
}

// Asks first and sends only after the reader agrees.
void MsgNotifyDetailedViewController::cancelSendBtnAction() {
    auto model = notifModel;
    if (!model || cancelling_) return;
    TzPromotion::sharedTzPromotion()->alertWithTitle(
        std::nullopt, std::string(kCancelQuestion), whileShown([this, model] {
            // Checked again because cancelling_ is not yet set while the question is open, so two
            // questions could both be answered with yes. Only the first then sends a request.
            if (cancelling_) return;
            cancelling_ = true;
            AnnouncementModuleData::sharedAnnouncementModuleData()->requestCancelNotificationWithId(
                model->msgId, whileShown([this] { BaseHelperPrompts::showDotIndicatorView(*view(), kCancellingText); }),
                whileShown([this, model](const std::shared_ptr<RootModel>&) {
                    cancelling_ = false;
                    BaseHelperPrompts::hideDoctIndicatorView(*view());
                    showProgressHudWithText(kCancelledText);
                    // Returns to the list and hands it the same model object that was cancelled.
                    // The cast guards the call: if the screen found is of another type, it is left
                    // alone.
                    popToViewControllerName(notifyScreen::kList, [model](platform::ui::ViewController& found) {
                        if (auto* list = dynamic_cast<MsgNotifyListViewController*>(&found))
                            list->cancelSendNotifyWithModel(model);
                    });
                }),
                whileShown([this](const std::string&, int64_t) {
                    // The server's text and code are dropped in favour of one fixed message,
                    // unlike in the other actions.
                    cancelling_ = false;
                    BaseHelperPrompts::hideDoctIndicatorView(*view());
                    showProgressHudWithText(kCancelFailedText);
                }));
        }));
}

// Called by the cell for a tap on its title row. The viewer gets the same model object, not a
// copy.
void MsgNotifyDetailedViewController::viewerPersons() {
    auto* nav = navigationController();
    if (!nav || !notifModel) return;
    auto viewer = std::make_shared<NotifyUnReplyViewerViewController>();
    viewer->model = notifModel;
    nav->pushViewController(viewer, true);
}

// Only opens the chooser; the request starts when the chosen tag arrives in
// favoriteGrowingTreeMutipleBoxData. The width leaves a margin of 30 on both sides.
void MsgNotifyDetailedViewController::handleGrowThree() {
    const double width = detailScreenWidth();
    auto chooser = View::make<FavoriteGrowingTreeView>(Rect{30, 104, width - 60, 230},
                                                       asDelegate<FavoriteGrowingTreeViewDelegate>());
    chooser->show();
}

// Unlike a confirmation or reply, this leaves the notification unchanged, so nothing is reloaded,
// and collecting again is possible once the flag is cleared.
void MsgNotifyDetailedViewController::favoriteGrowingTreeMutipleBoxData(int64_t tagId) {
    auto model = notifModel;
    if (!model || collecting_) return;
    collecting_ = true;
    auto params = std::make_shared<ShareToGrowTreeParams>();
    params->infoId = model->msgId;
    params->infoType = 2;
    params->content = model->content.value_or("");
    params->tagId = tagId;
    BasicModuleData::sharedBasicModuleData()->requestShareToGrowTree(
        params, [] {}, whileShown([this](const std::string&) {
            collecting_ = false;
            showProgressHudWithText(kCollectedText);
        }),
        whileShown([this](const std::string& text, int64_t code) {
            collecting_ = false;
            showProgressHudWithFailText(text, code);
        }));
}

}  // namespace quv
