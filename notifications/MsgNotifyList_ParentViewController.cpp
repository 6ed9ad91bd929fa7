/*
 * Shows a parent the notifications of one teacher as cards and lets the parent confirm, answer,
 * copy or collect them. A pull fills the shared page parameters, the request sends a copy of them,
 * and the answer replaces or extends the list that the table's sections index. A button's tag
 * carries its section, which becomes a model at the tap; from there the model itself travels with
 * the request, and sets of ids stop a second one while the first is out. Collecting goes from the
 * cell's chooser through a posted notification, which the list observes only between appearing and
 * disappearing.
 */
#include "notifications/MsgNotifyList_ParentViewController.h"

#include <nlohmann/json.hpp>

#include "core-session/QuvGlobal.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperTheme.h"
#include "messages/MessageModels.h"
#include "notifications/AnnouncementModuleData.h"
#include "notifications/NotificationModels.h"
#include "notifications/NotifyLook.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/Screen.h"
#include "session/BasicModuleData.h"
#include "shell/PromptViews.h"
#include "shell/RouteHelper.h"
#include "shell/base/ScreenClass.h"
#include "utilities/NSDateCategory.h"
#include "utilities/NSDictionaryCategory.h"
#include "utilities/NSStringCategory.h"
#include "views/alerts/TzAlertView.h"
#include "views/input/PlaceholderTextView.h"
#include "views/progress/LoadingIndicatorView.h"

namespace quv {

using platform::ui::Color;
using platform::ui::Font;
using platform::ui::Label;
using platform::ui::Rect;
using platform::ui::View;

QUV_REGISTER_SCREEN(MsgNotifyList_ParentViewController)

// Makes the screen, sets its conversation row from the route's "info" and pushes it.
class RouterForMsgNotifyList_ParentViewController : public BaseRoute {
public:
    void navigationToViewControllerAction() override {
        auto target = std::make_shared<MsgNotifyList_ParentViewController>();
        if (const auto* info = route::valueOf<std::shared_ptr<RecentMessageInfo>>(parameters, "info"))
            target->info = *info;
        pushTarget(target);
    }
};

QUV_REGISTER_ROUTE(RouterForMsgNotifyList_ParentViewController)

namespace {

// Values of pullType: the first page is asked for without a time, the older page with the time of
// the last row.
constexpr uint64_t kParentFirstPage = 1;
constexpr uint64_t kParentOlderPage = 2;
const Color kParentLine = Color::withWhite(0.9);

double parentScreenWidth() {
    return platform::ui::Screen::main().bounds.width();
}
// H(text): the text's height in system font 14 at the screen width less 30.
double parentTextHeight(const std::string& text) {
    // The 30 taken off is the width of both labels in the card, and the font is theirs too. Change
    // either here and in the cell together, or rows are cut off or leave a gap.
    return NSStringCategory::getHeightWithText(text, parentScreenWidth() - 30, Font::system(14)).height;
}
std::string parentContentText(const NotificationModel& model) {
    // The indent is part of the measured text, so the label and both height calculations have to
    // go through this function.
    return "    " + model.content.value_or("");
}
std::optional<std::string> parentOwnReply(const NotificationModel& model) {
    // Only the first item counts as the parent's reply. An empty list or a null first item means
    // not answered yet, while a reply without content still counts and shows just the prefix.
    if (model.responsedItems.empty() || !model.responsedItems.front()) return std::nullopt;
    return "我的回复：" + model.responsedItems.front()->content.value_or("");
}
bool parentMenuCollects() {
    // Asked again for the menu's items and for canPerformAction, so what is offered and what is
    // allowed follow the same two conditions: the look allows collecting and the user is a parent.
    return NotifyReadLook::current().parentCollects && QuvGlobal::sharedQuvGlobal()->isParent();
}

}  // namespace

// ---- The card ----

MsgNotifyList_ParentCell::MsgNotifyList_ParentCell(platform::ui::TableViewCellStyle style,
                                                   const std::string& reuseIdentifier)
    : TableViewCell(style, reuseIdentifier) {
    // Everything is built once here with provisional y positions; layOut places the views for each
    // model, since their places depend on the text heights.
    setBackgroundColor(Color::clear());
    contentView()->setBackgroundColor(Color::clear());
    const double width = parentScreenWidth();
    card_ = View::make<View>(Rect{10, 0, width - 20, 100});
    card_->setBackgroundColor(Color::white());
    card_->layer().setCornerRadius(4);
    contentView()->addSubview(card_);
    contentLabel = View::make<Label>(Rect{5, 10, width - 30, 20});
    contentLabel->setFont(Font::system(14));
    contentLabel->setNumberOfLines(0);
    contentLabel->setUserInteractionEnabled(true);
    card_->addSubview(contentLabel);
    firstLine_ = View::make<RealLineView>(Rect{0, 0, width - 20, 1}, kParentLine);
    card_->addSubview(firstLine_);
    replyLabel = View::make<Label>(Rect{5, 0, width - 30, 20});
    replyLabel->setFont(Font::system(14));
    replyLabel->setTextColor(Color::withWhite(0.4));
    replyLabel->setNumberOfLines(0);
    card_->addSubview(replyLabel);
    secondLine_ = View::make<RealLineView>(Rect{0, 0, width - 20, 1}, kParentLine);
    card_->addSubview(secondLine_);
    categoryImageView = View::make<platform::ui::ImageView>(Rect{10, 0, 20, 20});
    card_->addSubview(categoryImageView);
    okBtn = View::make<platform::ui::Button>(Rect{0, 0, 70, 30});
    // Both buttons carry their done state as the selected state, so setupContentWithModel only has
    // to flip the selection to change title, image or colour.
    okBtn->setTitle(std::string("确定"));
    okBtn->setTitle(std::string("已确定"), platform::ui::StateSelected);
    okBtn->setImage(BaseHelperTheme::themeImageWithImageName("notice_confirm"));
    okBtn->setImage(BaseHelperTheme::themeImageWithImageName("notice_confirmed"), platform::ui::StateSelected);
    okBtn->setTitleColor(BaseHelperTheme::currentThemeColor());
    okBtn->setTitleColor(Color::withWhite(0.7), platform::ui::StateSelected);
    okBtn->titleLabel()->setFont(Font::system(13));
    card_->addSubview(okBtn);
    replyBtn = View::make<platform::ui::Button>(Rect{0, 0, 60, 30});
    replyBtn->setTitle(std::string("回复"));
    replyBtn->setImage(BaseHelperTheme::themeImageWithImageName("notice_reply"));
    replyBtn->setImage(BaseHelperTheme::themeImageWithImageName("notice_reply_s"), platform::ui::StateSelected);
    replyBtn->titleLabel()->setFont(Font::system(13));
    card_->addSubview(replyBtn);
}

void MsgNotifyList_ParentCell::didMoveToSuperview() {
    TableViewCell::didMoveToSuperview();
    // The table can move a reused cell in and out of its superview many times; the flag keeps the
    // long press from being added again each time.
    if (wired_) return;
    wired_ = true;
    auto press = std::make_shared<platform::ui::LongPressGestureRecognizer>();
    press->minimumPressDuration = platform::Duration(400);
    press->addTarget(whileShown([this](platform::ui::GestureRecognizer& recognizer) {
        // The recognizer also reports later states of the same press; acting on Began alone opens
        // the menu once, while the finger is still down.
        if (recognizer.state() == platform::ui::GestureState::Began) showMenu();
    }));
    contentLabel->addGestureRecognizer(press);
}

// Each property is set for both outcomes, never just for one, because a reused cell still carries
// the state of the notification it showed before.
void MsgNotifyList_ParentCell::setupContentWithModel(const std::shared_ptr<NotificationModel>& model) {
    model_ = model;
    if (!model) return;
    // An importance of 1 is an ordinary notification, which needs no confirming: its button is
    // hidden and it gets the common icon. Other values get the confirm button and the importance
    // icon.
    const bool ordinary = model->important == 1;
    okBtn->setHidden(ordinary);
    categoryImageView->setImage(
        BaseHelperTheme::themeImageWithImageName(ordinary ? "notice_common" : "notice_importance"));
    okBtn->setSelected(!ordinary && model->isResponsed);
    // Once confirmed the button stays visible as "已确定" but takes no more taps. A sent reply also
    // sets isResponsed, so it switches this button as well.
    okBtn->setUserInteractionEnabled(!model->isResponsed);
    contentLabel->setText(parentContentText(*model));
    const auto reply = parentOwnReply(*model);
    replyLabel->setHidden(!reply);
    secondLine_->setHidden(!reply);
    replyLabel->setText(reply.value_or(""));
    // Having a reply turns the reply button grey and dead, so the card offers one reply per
    // notification.
    replyBtn->setSelected(reply.has_value());
    replyBtn->setUserInteractionEnabled(!reply);
    replyBtn->setTitleColor(reply ? Color::withWhite(0.7) : BaseHelperTheme::currentThemeColor());
    layOut(*model);
}

// Stacks the views from the top, y being the next free position. With a text 17 high, the first
// line is at 32, y goes on to 37 and the card is 87 high. A reply also 17 high puts the second
// line at 56, y at 59 and the card at 109. heightForCellWithModel must give the same totals.
void MsgNotifyList_ParentCell::layOut(const NotificationModel& model) {
    const double width = parentScreenWidth();
    double y = 10;
    const double textHeight = parentTextHeight(parentContentText(model));
    contentLabel->setFrame(Rect{5, y, width - 30, textHeight});
    y += textHeight + 5;
    firstLine_->setFrame(Rect{0, y, width - 20, 1});
    y += 5;
    if (const auto reply = parentOwnReply(model)) {
        const double replyHeight = parentTextHeight(*reply);
        replyLabel->setFrame(Rect{5, y, width - 30, replyHeight});
        y += replyHeight;
        secondLine_->setFrame(Rect{0, y + 2, width - 20, 1});
        y += 5;
    }
    categoryImageView->setFrame(Rect{10, y + 15, 20, 20});
    // The buttons are placed from the right edge: on a screen 375 wide the card is 355 wide, the
    // reply button starts at 290 and the confirm button at 220, so they touch without overlapping.
    replyBtn->setFrame(Rect{width - 20 - 65, y + 10, 60, 30});
    okBtn->setFrame(Rect{replyBtn->frame().x() - 70, y + 10, 70, 30});
    card_->setFrame(Rect{10, 0, width - 20, y + 50});
}

double MsgNotifyList_ParentCell::heightForCellWithModel(const NotificationModel& model) {
    // The 70 is the sum of layOut's fixed parts: 10 above the text, 5 on each side of the line and
    // 50 for the button row. A reply adds its own height and 5, as it does there.
    double height = parentTextHeight(parentContentText(model)) + 70;
    if (const auto reply = parentOwnReply(model)) height += parentTextHeight(*reply) + 5;
    return height;
}

void MsgNotifyList_ParentCell::showMenu() {
    // The cell takes first responder before the menu is shown; copying and collecting both give it
    // up again.
    becomeFirstResponder();
    auto menu = platform::ui::MenuController::sharedMenuController();
    // The menu controller is shared, so items put there earlier have to go before this cell adds
    // its own.
    menu->menuItems.clear();
    if (parentMenuCollects()) menu->menuItems.push_back({.title = kFavoriteTitle, .action = kFavoriteAction});
    menu->menuItems.push_back({.title = "复制", .action = kCopyAction});
    menu->setTargetRect(contentLabel->bounds(), contentLabel.get());
    menu->setMenuVisible(true, true);
}

bool MsgNotifyList_ParentCell::canPerformAction(const std::string& action) const {
    return action == kCopyAction || (action == kFavoriteAction && parentMenuCollects());
}

void MsgNotifyList_ParentCell::performMenuAction(const std::string& action) {
    if (action == kCopyAction) copyText();
    if (action == kFavoriteAction) favoriteAction();
}

void MsgNotifyList_ParentCell::copyText() {
    platform::ui::Pasteboard::general()->setString(contentLabel->text());
    resignFirstResponder();
}

void MsgNotifyList_ParentCell::favoriteAction() {
    resignFirstResponder();
    // The id and row are kept when the chooser opens, not when a category is picked: by then the
    // cell may have been reused for another notification. Without a model the id is empty and only
    // the row identifies the choice.
    choosingMsgId_ = model_ ? model_->msgId : std::string();
    choosingIndex_ = index;
    if (auto listener = delegate.lock()) listener->selectedRow(index);
    const double width = parentScreenWidth();
    // The delegate pointer shares ownership with the cell's own shared pointer but points at its
    // delegate base; a separate owner made from this would delete the cell a second time.
    auto chooser = View::make<FavoriteGrowingTreeView>(
        Rect{30, 104, width - 60, 230}, std::shared_ptr<FavoriteGrowingTreeViewDelegate>(
                                            std::static_pointer_cast<MsgNotifyList_ParentCell>(sharedView()), this));
    chooser->show();
}

void MsgNotifyList_ParentCell::favoriteGrowingTreeMutipleBoxData(int64_t tagId) {
    // The cell does not send the request itself. It posts the category with the row, and with the
    // id if there is one, and the list's TreeView takes it from there.
    nlohmann::json object = {{"selectedRow", tagId}, {"index", choosingIndex_}};
    if (!choosingMsgId_.empty()) object["msgId"] = choosingMsgId_;
    platform::NotificationCenter::defaultCenter()->post(kTreeNotification, object);
}

// ---- The list ----

int64_t MsgNotifyList_ParentViewController::teacherId() const {
    // Without a conversation row or its data the id is 0 and the name below is empty; both are
    // read anew at each call, so the row may be set at any time before the first load.
    return info && info->data ? info->data->senderId : 0;
}

std::string MsgNotifyList_ParentViewController::teacherName() const {
    return info && info->data ? info->data->senderName : std::string();
}

std::string MsgNotifyList_ParentViewController::replyPlaceholderFor(const std::string& name) {
    // Avoids doubling the title: "数学" gives "回复数学老师", while "数学老师" gives "回复数学老师" too. An empty
    // name gives "回复老师".
    return NSStringCategory::contains(name, "老师") ? "回复" + name : "回复" + name + "老师";
}

void MsgNotifyList_ParentViewController::loadData() {
    recivedArray.clear();
    // Size and type stay as set here for the life of the screen; pull type, time and teacher are
    // filled in by each pull. It has to run before createEvents, whose pull blocks use the object.
    params_ = std::make_shared<PullNotificationParams>();
    params_->size = kPageSize;
    params_->type = NotifyReadLook::current().parentListType;
}

void MsgNotifyList_ParentViewController::createViews() {
    setTitle(teacherName());
    const auto screen = platform::ui::Screen::main().bounds.size;
    tableView = View::make<platform::ui::TableView>(Rect{0, 0, screen.width, screen.height - 64},
                                                    platform::ui::TableViewStyle::Grouped);
    tableView->setSeparatorStyle(platform::ui::TableViewCellSeparatorStyle::None);
    view()->addSubview(tableView);
}

void MsgNotifyList_ParentViewController::createEvents() {
    tableView->setDataSource(asDelegate<platform::ui::TableViewDataSource>());
    tableView->setDelegate(asDelegate<platform::ui::TableViewDelegate>());
    // This button depends on the look alone, whereas the collect item in the cell's menu also
    // requires the user to be a parent.
    if (NotifyReadLook::current().parentCollects) {
        navItemType(24, false, [] {
            // The alert only informs: it has a single button and an empty delegate, so nothing
            // waits for its answer.
            auto alert = View::make<TzAlertView>(
                std::string("温馨提示"), std::string(kCollectTip), std::weak_ptr<TzAlertViewDelegate>(),
                std::vector<ButtonDescription>{{"确定", BaseHelperTheme::currentThemeColor()}});
            alert->show();
        });
    }
    initDownPullRefreshWithBlock(whileShown([this] {
        params_->pullType = kParentFirstPage;
        // A time left over from an earlier pull for older rows would otherwise turn the first page
        // into a later one.
        params_->dt.reset();
        params_->teacherId = teacherId();
        requestNotificationList();
    }));
    initUpPullRefreshWithBlock(whileShown([this] {
        // The time of the last row is where the next page begins, so the list has to stay in the
        // server's order. With no rows, or a null last one, the request goes out without a time.
        params_->dt = recivedArray.empty() || !recivedArray.back() ? std::nullopt : recivedArray.back()->dt;
        params_->pullType = kParentOlderPage;
        params_->teacherId = teacherId();
        requestNotificationList();
    }));
    // Starts the first load by itself and therefore comes last, after the table's data source and
    // both pull blocks are in place.
    headerBeginRefreshing();
}

void MsgNotifyList_ParentViewController::viewWillAppear(bool animated) {
    BaseTableViewLogicViewController::viewWillAppear(animated);
    auto center = platform::NotificationCenter::defaultCenter();
    // Appearing can happen repeatedly, for instance on coming back from a screen pushed on top;
    // clearing first keeps each observer registered once, so a chosen category is handled once.
    center->removeObserver(this);
    center->addObserver(this, platform::ui::Keyboard::kWillShowNotification,
                        whileShown([this](const platform::Notification& n) { keyboardMoved(n, true); }));
    center->addObserver(this, platform::ui::Keyboard::kWillHideNotification,
                        whileShown([this](const platform::Notification& n) { keyboardMoved(n, false); }));
    center->addObserver(this, MsgNotifyList_ParentCell::kTreeNotification,
                        weakly(&MsgNotifyList_ParentViewController::TreeView));
}

void MsgNotifyList_ParentViewController::viewWillDisappear(bool animated) {
    BaseTableViewLogicViewController::viewWillDisappear(animated);
    // While another screen is in front, its keyboard must not move this reply bar.
    platform::NotificationCenter::defaultCenter()->removeObserver(this);
}

void MsgNotifyList_ParentViewController::requestNotificationList() {
    BaseHelperPrompts::showProgressLoadingInView(*view());
    // The request gets its own copy because params_ is rewritten by the next pull. Whether this is
    // the first page is also read from the copy and captured, so the answer is handled according
    // to the pull that asked for it.
    auto sent = std::make_shared<PullNotificationParams>(*params_);
    const bool firstPage = sent->pullType != kParentOlderPage;
    AnnouncementModuleData::sharedAnnouncementModuleData()->requestNotificationList(
        sent, [] {}, whileShown([this, firstPage](const std::vector<Notification>& page) {
            BaseHelperPrompts::hideProgressHudInView(*view());
            // A page with rows replaces the list or is appended to it, and takes away an empty
            // prompt. An empty page leaves existing rows alone; the prompt appears only when there
            // are none.
            if (!page.empty()) {
                if (firstPage) {
                    recivedArray = page;
                } else {
                    recivedArray.insert(recivedArray.end(), page.begin(), page.end());
                }
                tableView->reloadData();
                TzUIViewHelper::removePromptViewInView(*tableView);
            } else if (recivedArray.empty()) {
                const auto screen = platform::ui::Screen::main().bounds.size;
                // The prompt gets the same height as the table, the screen's less 64.
                TzUIViewHelper::showPromptViewInView(*tableView, screen.height - 20 - 44,
                                                     BaseHelperTheme::themeImageWithImageName(kEmptyIcon), kEmptyText,
                                                     nullptr);
            }
            // Either pull may have started this request, so both indicators are ended, here and on
            // failure.
            headerEndRefreshing();
            footerEndRefreshing();
            // Comes after the footer has ended its refresh, so that the no-more state is the one
            // that remains. Only an empty older page sets it; a page that is merely short does
            // not.
            if (!firstPage && page.empty()) noticeNoMoreData();
        }),
        whileShown([this](const std::string& text, int64_t code) {
            headerEndRefreshing();
            footerEndRefreshing();
            BaseHelperPrompts::hideProgressHudInView(*view());
            showProgressHudWithFailText(text, code);
        }));
}

void MsgNotifyList_ParentViewController::loadLocalData() {
    // Replaces whatever is listed with the locally kept notifications, at most one page being
    // asked for, without a request.
    recivedArray = AnnouncementModuleData::sharedAnnouncementModuleData()->localNotificationListBySize(kPageSize);
    tableView->reloadData();
}

MsgNotifyList_ParentViewController::Notification MsgNotifyList_ParentViewController::notificationAt(
    int64_t index) const {
    // Tags and rows can outlive the list they were made for, so an index outside it gives null and
    // callers have to check. The sign is tested before the cast, which would turn -1 into a huge
    // number.
    if (index < 0 || static_cast<size_t>(index) >= recivedArray.size()) return nullptr;
    return recivedArray[static_cast<size_t>(index)];
}

MsgNotifyList_ParentViewController::Notification MsgNotifyList_ParentViewController::notificationWithId(
    const std::string& msgId) const {
    for (const auto& each : recivedArray) {
        // Ids are compared, not pointers, since a reload brings new model objects for the same
        // notifications. Null entries are skipped.
        if (each && each->msgId == msgId) return each;
    }
    return nullptr;
}

std::vector<MsgNotifyList_ParentViewController::Notification> MsgNotifyList_ParentViewController::copiesOf(
    const Notification& model) const {
    // The model must not be null. It comes first even if it is no longer listed, and a listed twin
    // is added only when it is a different object; otherwise a reply would be appended twice to
    // the same model.
    std::vector<Notification> copies{model};
    // A reload while the request was out lists the same notification as a new model.
    if (auto listed = notificationWithId(model->msgId); listed && listed != model) copies.push_back(listed);
    return copies;
}

bool MsgNotifyList_ParentViewController::isBusyWith(const Notification& model) const {
    return model &&
           (confirming_.count(model->msgId) || replyingIds_.count(model->msgId) || collecting_.count(model->msgId));
}

// ---- Table ----

std::shared_ptr<platform::ui::TableViewCell> MsgNotifyList_ParentViewController::cellForRowAtIndexPath(
    platform::ui::TableView& table, const platform::ui::IndexPath& path) {
    auto cell = std::dynamic_pointer_cast<MsgNotifyList_ParentCell>(
        table.dequeueReusableCellWithIdentifier(MsgNotifyList_ParentCell::kReuseIdentifier));
    if (!cell) {
        cell = View::make<MsgNotifyList_ParentCell>();
        cell->setSelectionStyle(platform::ui::TableViewCellSelectionStyle::None);
        cell->delegate = asDelegate<MsgNotifyList_ParentCellDelegate>();
        // The actions are added only when a cell is made. Adding them on each reuse would make one
        // tap fire several times.
        cell->okBtn->addAction(platform::ui::TouchUpInside, weakly(&MsgNotifyList_ParentViewController::okBtnClicked));
        cell->replyBtn->addAction(platform::ui::TouchUpInside,
                                  weakly(&MsgNotifyList_ParentViewController::replyBtnClicked));
    }
    // These have to be renewed for each use of the cell: the tags tell the button handlers, and
    // the index tells the chooser, which notification is meant.
    cell->okBtn->setTag(path.section);
    cell->replyBtn->setTag(path.section);
    cell->index = path.section;
    cell->setupContentWithModel(notificationAt(path.section));
    return cell;
}

double MsgNotifyList_ParentViewController::heightForRowAtIndexPath(platform::ui::TableView&,
                                                                   const platform::ui::IndexPath& path) {
    auto model = notificationAt(path.section);
    // A section without a model gets a fixed height, as there is no text to measure.
    return model ? MsgNotifyList_ParentCell::heightForCellWithModel(*model) : 150;
}

std::shared_ptr<View> MsgNotifyList_ParentViewController::viewForHeaderInSection(platform::ui::TableView&,
                                                                                 long section) {
    const double height = section == 0 ? 40 : 30;
    auto header = View::make<View>(Rect{0, 0, parentScreenWidth(), height});
    auto label = View::make<Label>(Rect{0, 0, parentScreenWidth(), height});
    label->setFont(Font::system(13));
    label->setTextColor(Color::withWhite(0.6));
    label->setTextAlignment(platform::ui::TextAlignment::Center);
    auto model = notificationAt(section);
    label->setText(model ? NSDateCategory::formatDate(model->dt, 1) : std::string());
    header->addSubview(label);
    return header;
}

std::shared_ptr<View> MsgNotifyList_ParentViewController::viewForFooterInSection(platform::ui::TableView&, long) {
    return View::make<View>(Rect{0, 0, parentScreenWidth(), 1});
}

void MsgNotifyList_ParentViewController::scrollViewWillBeginDragging(platform::ui::ScrollView&) {
    if (replyView_) replyView_->resignTextView();
}

// ---- Confirming and replying ----

void MsgNotifyList_ParentViewController::okBtnClicked(platform::ui::Control& button) {
    auto model = notificationAt(button.tag());
    // Ignores a tag that no longer matches a row, a notification already confirmed, and a second
    // tap while the first request is out.
    if (!model || model->isResponsed || confirming_.count(model->msgId)) return;
    confirming_.insert(model->msgId);
    AnnouncementModuleData::sharedAnnouncementModuleData()->requestMarkResponsedToNotficationWithId(
        model->msgId, model->dt, [] {}, whileShown([this, model](const std::shared_ptr<RootModel>&) {
            // Success and failure both release the id; if it stayed in the set, the notification
            // could not be confirmed again after an error.
            confirming_.erase(model->msgId);
            showProgressHudWithText(kConfirmedText);
            // The flag is set on the model that was tapped and on its reloaded twin, and the table
            // is redrawn afterwards, so the card changes without asking the server again.
            for (const auto& each : copiesOf(model)) each->isResponsed = true;
            tableView->reloadData();
        }),
        whileShown([this, model](const std::string& text, int64_t code) {
            confirming_.erase(model->msgId);
            showProgressHudWithFailText(text, code);
        }));
}

std::shared_ptr<ChatToolHelperView> MsgNotifyList_ParentViewController::replyView() {
    // Made on first use and then kept, so callers that only want to act on an existing bar test
    // replyView_ instead of calling this.
    if (!replyView_) {
        const auto screen = platform::ui::Screen::main().bounds.size;
        replyView_ = View::make<ChatToolHelperView>(Rect{0, screen.height, screen.width, ChatToolHelperView::kHeight});
        replyView_->sendBtn()->setBackgroundColor(Color::withRGB255(50, 135, 206));
        replyView_->sendBtn()->setTitleColor(Color::white());
        replyView_->setChatToolsViewHelperDelegate(asDelegate<ChatToolsViewHelperDelegate>());
        replyView_->setPlaceholderText(replyPlaceholderFor(teacherName()) + ": ");
        Rect frame = replyView_->frame();
        // Parks the bar just below the visible part of the view, measured by the view's own
        // height, until the keyboard brings it up.
        frame.origin.y = view()->bounds().height();
        replyView_->setFrame(frame);
        view()->addSubview(replyView_);
    }
    return replyView_;
}

void MsgNotifyList_ParentViewController::replyBtnClicked(platform::ui::Control& button) {
    auto model = notificationAt(button.tag());
    if (!model) return;
    // The target is set before the text view takes focus. It is held as a model, so a reload while
    // the parent is typing cannot point the reply at another row.
    replying_ = model;
    auto bar = replyView();
    bar->setPlaceholderText(replyPlaceholderFor(model->sender.value_or("")));
    bar->placeHolderTextView()->becomeFirstResponder();
}

void MsgNotifyList_ParentViewController::sendText(const std::string& text) {
    // Text can only be sent after a reply button has chosen a notification; without one it is
    // ignored and stays in the bar.
    if (!replying_) return;
    sendReply(replying_, text);
    if (replyView_) replyView_->resetText();
}

void MsgNotifyList_ParentViewController::sendReply(const Notification& model, const std::string& text) {
    // One reply per notification may be out at a time; replies to different notifications do not
    // block each other.
    if (replyingIds_.count(model->msgId)) return;
    replyingIds_.insert(model->msgId);
    BaseHelperPrompts::showProgressLoadingInView(*view());
    if (replyView_) replyView_->resignTextView();
    AnnouncementModuleData::sharedAnnouncementModuleData()->requestReplyNotificationWithId(
        model->msgId, text, model->dt, [] {}, whileShown([this, model, text](const std::shared_ptr<RootModel>&) {
            replyingIds_.erase(model->msgId);
            showProgressHudWithText(kRepliedText);
            // Builds the reply locally, with the sent text and the device's current time, so the
            // card can show it at once. Both copies of the notification share this one object.
            auto reply = std::make_shared<NotificationMyReplyModel>();
            reply->content = text;
            reply->dt = platform::Date::now();
            for (const auto& each : copiesOf(model)) {
                each->isResponsed = true;
                each->responsedItems.push_back(reply);
            }
            tableView->reloadData();
            BaseHelperPrompts::hideProgressHudInView(*view());
        }),
        whileShown([this, model](const std::string& message, int64_t code) {
            replyingIds_.erase(model->msgId);
            BaseHelperPrompts::hideProgressHudInView(*view());
            showProgressHudWithFailText(message, code);
        }));
}

void MsgNotifyList_ParentViewController::keyboardMoved(const platform::Notification& notification, bool showing) {
    // The bar is made only for a keyboard that moves it.
    auto info = platform::ui::KeyboardInfo::from(notification);
    // A keyboard reported with no height is ignored when showing, but a hide is always passed on
    // so the bar can go back down.
    if (!info || (showing && info->frameEnd.height() <= 0)) return;
    replyView()->followKeyboard(notification, showing);
}

// ---- The growth tree ----

void MsgNotifyList_ParentViewController::TreeView(const platform::Notification& notification) {
    // The pointer form of any_cast gives null for a payload of another type instead of throwing,
    // so a foreign notification is simply dropped.
    const auto* object = std::any_cast<nlohmann::json>(&notification.object);
    if (!object || !object->is_object()) return;
    const int64_t category = NSDictionaryCategory::getLongLongValueWithKey(*object, "selectedRow");
    // The notification the parent chose the category for: by its id when the
    // cell gave one, else by the row, which must still be listed.
    Notification model;
    if (object->contains("msgId")) {
        model = notificationWithId(NSDictionaryCategory::getNSStringValueWithKey(*object, "msgId"));
    } else {
        model = notificationAt(NSDictionaryCategory::getLongLongValueWithKey(*object, "index"));
    }
    // A notification that has left the list is not collected, and neither is anything with a
    // category below 1.
    if (!model || category < 1) return;
    collect(model, category);
}

void MsgNotifyList_ParentViewController::collect(const Notification& model, int64_t category) {
    // The same notification cannot be collected again while its request is out, not even into
    // another category; once the answer is in, either way, it can.
    if (collecting_.count(model->msgId)) return;
    collecting_.insert(model->msgId);
    BaseHelperPrompts::showProgressLoadingInView(*view());
    auto params = std::make_shared<ShareToGrowTreeParams>();
    params->infoId = model->msgId;
    params->title = model->title;
    params->content = model->content;
    params->infoType = 2;
    params->tagId = category;
    BasicModuleData::sharedBasicModuleData()->requestShareToGrowTree(
        params, [] {}, whileShown([this, model](const std::string&) {
            collecting_.erase(model->msgId);
            BaseHelperPrompts::hideProgressHudInView(*view());
            showProgressHudWithText(kCollectedText);
        }),
        whileShown([this, model](const std::string& text, int64_t code) {
            collecting_.erase(model->msgId);
            BaseHelperPrompts::hideProgressHudInView(*view());
            showProgressHudWithFailText(text, code);
        }));
}

}  // namespace quv
