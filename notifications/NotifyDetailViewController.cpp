/*
 * Shows one sent notification as a table of one-row sections: the card, the reply box and, at
 * times, the unconfirmed box. Control starts in createEvents, which either uses the model handed
 * in or asks for it by msgId and notiDt; both ways meet in reloadViewsIfModelIsNotNil, which
 * starts the list requests and sets up the pull gestures. The answers land in replyArray and
 * unReplyArray, and reloadData then fills the cells again from those fields. The cells report taps
 * back through delegates, which the screen turns into pushes, routes or a call sheet.
 */
#include "notifications/NotifyDetailViewController.h"

#include "contacts/ContactModels.h"
#include "contacts/ContactModuleData.h"
#include "data/AttachmentModels.h"
#include "helpers/BaseHelperDates.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperText.h"
#include "helpers/BaseHelperTheme.h"
#include "images/GridPhotoCollectionView.h"
#include "input/QuvAudioPlayer.h"
#include "input/RecordCustomView.h"
#include "notifications/AnnouncementModuleData.h"
#include "notifications/MoreNotifyReplyViewController.h"
#include "notifications/NotificationModels.h"
#include "notifications/NotifyCardView.h"
#include "notifications/NotifyCopyLabel.h"
#include "notifications/NotifyLook.h"
#include "notifications/NotifyScreens.h"
#include "notifications/NotifyUnReplyViewerViewController.h"
#include "platform/ui/Event.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "shell/RouteHelper.h"
#include "shell/base/ScreenClass.h"

namespace quv {

using platform::ui::Color;
using platform::ui::Font;
using platform::ui::Label;
using platform::ui::Rect;
using platform::ui::View;

QUV_REGISTER_SCREEN(NotifyDetailViewController)

namespace {

// Height of the title row, y of the dividing line and lower bound of the tap area in touchesBegan,
// so the three change together.
constexpr double kHeaderTopRow = 40;
constexpr double kHeaderTextHeightLimit = 99999;

double headerScreenWidth() {
    return platform::ui::Screen::main().bounds.width();
}

}  // namespace

// ---- The notification's row ----

NotifyDetailHeaderCell::NotifyDetailHeaderCell(platform::ui::TableViewCellStyle style,
                                               const std::string& reuseIdentifier)
    : TableViewCell(style, reuseIdentifier) {
    setBackgroundColor(Color::clear());
    contentView()->setBackgroundColor(Color::clear());
    const double boxWidth = headerScreenWidth() - 20;
    backView = View::make<NotifyCardView>(Rect{10, 10, boxWidth, 100}, 13);
    contentView()->addSubview(backView);
    // These two are the card's own views under the cell's names, not second copies; the card has
    // already added them to itself.
    contentLabel = backView->contentLabel();
    imageViewContailer = backView->pictures();
    // On a 375-point screen the box is 355 wide: the title runs from 10 to 245, the count from 245
    // to 325 and the arrow from 333 to 341.
    recLabel = View::make<Label>(Rect{10, 0, boxWidth - 120, kHeaderTopRow});
    recLabel->setFont(Font::system(13));
    recLabel->setTextColor(Color::black());
    backView->addSubview(recLabel);
    countLabel = View::make<Label>(Rect{boxWidth - 110, 0, 80, kHeaderTopRow});
    countLabel->setFont(Font::system(13));
    countLabel->setTextColor(Color::withWhite(0.6));
    countLabel->setTextAlignment(platform::ui::TextAlignment::Right);
    backView->addSubview(countLabel);
    indiorImageView = View::make<platform::ui::ImageView>(Rect{boxWidth - 22, 14, 8, 12});
    indiorImageView->setImage(BaseHelperTheme::themeImageWithImageName("arrow_right"));
    backView->addSubview(indiorImageView);
    line_ = View::make<View>(Rect{0, kHeaderTopRow, boxWidth, 1});
    line_->setBackgroundColor(Color::withWhite(0.9));
    backView->addSubview(line_);
    nameLabel = View::make<Label>(Rect{0, 0, 80, 20});
    nameLabel->setFont(Font::system(13));
    nameLabel->setTextColor(Color::withWhite(0.5));
    nameLabel->setTextAlignment(platform::ui::TextAlignment::Right);
    backView->addSubview(nameLabel);
    timeLabel = View::make<Label>(Rect{0, 0, 80, 20});
    timeLabel->setFont(Font::system(12));
    timeLabel->setTextColor(Color::withWhite(0.5));
    timeLabel->setTextAlignment(platform::ui::TextAlignment::Right);
    backView->addSubview(timeLabel);
}

NotifyDetailHeaderCell::~NotifyDetailHeaderCell() = default;

// Works from the model alone, because the table asks for heights by index path, without a cell.
// The text is measured at the width it gets on the card: 20 points go to the card's margins and 10
// to the text's, which leaves 345 on a 375-point screen. Font and text prefix must match what
// setupModel shows, or the measured lines differ from the drawn ones.
double NotifyDetailHeaderCell::heightForHeaderCellWithModel(const NotificationModel& model) {
    const double width = headerScreenWidth();
    double height =
        BaseHelperText::getSizeWithString(NotifyCardView::contentText(model), Font::system(13), width - 30, 999999)
            .height +
        95;
    if (!model.images.empty())
        height += GridPhotoCollectionView::getGridPhotoCollectionViewHeightWithPhotoUrlsArray(model.images, width - 30);
    if (!model.audios.empty()) height += 40;
    return height;
}

void NotifyDetailHeaderCell::setupModel(const std::shared_ptr<NotificationModel>& model) {
    if (!model) return;
    const double boxWidth = headerScreenWidth() - 20;
    recLabel->setText(model->title.value_or(""));
    countLabel->setText("共" + std::to_string(model->receiverCount) + "人");
    // The order from here on matters: the card must have its text before contentLabel can be
    // measured, the text's frame gives the top for the attachments, and their end gives the y of
    // the bottom row.
    backView->showNotification(*model);
    const double textHeight =
        BaseHelperText::getSizeWithString(contentLabel->text(), Font::system(13), boxWidth - 10, kHeaderTextHeightLimit)
            .height;
    contentLabel->setFrame(Rect{5, NotifyCardView::kTextTop, boxWidth - 10, textHeight});
    const double y = backView->layoutAttachments(*model, contentLabel->frame().maxY(), 10);
    // Read again after each layout, since layoutAttachments has made a new clip view or dropped
    // the old one.
    recordView = backView->clip();
    timeLabel->setText(BaseHelperDates::pastDateFormat(model->dt));
    // The time is as wide as its text plus 2 points, and the name goes 10 points to its left. In a
    // 300-point box a time width of 62 puts the time at 228 and the name at 138.
    const double timeWidth = BaseHelperText::sizeOfString(timeLabel->text(), timeLabel->font()).width + 2;
    timeLabel->setFrame(Rect{boxWidth - 10 - timeWidth, y + 12, timeWidth, 20});
    nameLabel->setText(NotifyCardView::senderText(*model));
    nameLabel->setFrame(Rect{timeLabel->frame().x() - 10 - 80, y + 10, 80, 20});
    Rect box = backView->frame();
    box.size.height = nameLabel->frame().maxY() + 10;
    backView->setFrame(box);
}

void NotifyDetailHeaderCell::touchesBegan(const platform::ui::TouchSet& touches, const platform::ui::Event& event) {
    TableViewCell::touchesBegan(touches, event);
    touchedTopRow_ = false;
    if (touches.empty()) return;
    const auto point = (*touches.begin())->locationInView(backView.get());
    // Decided in the card's coordinates, so the cell's 10-point margin is already taken off. Only
    // points between 10 and 40 down count; touches on the text, pictures or clip below the line do
    // not.
    touchedTopRow_ = point.x >= 10 && point.x < backView->bounds().width() && point.y > 10 && point.y < kHeaderTopRow;
}

void NotifyDetailHeaderCell::touchesEnded(const platform::ui::TouchSet& touches, const platform::ui::Event& event) {
    TableViewCell::touchesEnded(touches, event);
    // What counts is where the touch began; the finger may lift elsewhere. The delegate is weak,
    // so once it is gone nothing happens.
    if (!touchedTopRow_) return;
    touchedTopRow_ = false;
    if (auto listener = delegate.lock()) listener->viewerPersons();
}

// ---- The screen ----

void NotifyDetailViewController::createViews() {
    setTitle(kTitle);
    const auto screen = platform::ui::Screen::main().bounds.size;
    tableView = View::make<platform::ui::TableView>(Rect{0, 0, screen.width, screen.height - 64},
                                                    platform::ui::TableViewStyle::Plain);
    tableView->setSeparatorStyle(platform::ui::TableViewCellSeparatorStyle::None);
    tableView->setBackgroundColor(Color::withRGB255(241, 242, 241));
    view()->addSubview(tableView);
    unReplyArray.clear();
}

void NotifyDetailViewController::createEvents() {
    tableView->setDataSource(asDelegate<platform::ui::TableViewDataSource>());
    tableView->setDelegate(asDelegate<platform::ui::TableViewDelegate>());
    if (model) {
        reloadViewsIfModelIsNotNil();
    } else {
        requestNotificationDetailsById();
    }
}

void NotifyDetailViewController::viewWillDisappear(bool animated) {
    BaseTableViewLogicViewController::viewWillDisappear(animated);
    // The player is shared, and this also runs when another screen is pushed on top, so a clip
    // stops there too and not just on leaving.
    QuvAudioPlayer::sharedQuvAudioPlayer()->stop();
}

void NotifyDetailViewController::requestNotificationDetailsById() {
    BaseHelperPrompts::showProgressLoadingInView(*view());
    AnnouncementModuleData::sharedAnnouncementModuleData()->requestNotificationDetailsById(
        msgId, notiDt, [] {}, whileShown([this](const std::shared_ptr<NotificationModel>& found) {
            BaseHelperPrompts::hideProgressHudInView(*view());
            model = found;
            reloadViewsIfModelIsNotNil();
        }),
        whileShown([this](const std::string& text, int64_t code) {
            BaseHelperPrompts::hideProgressHudInView(*view());
            showProgressHudWithFailText(text, code);
        }));
}

void NotifyDetailViewController::reloadViewsIfModelIsNotNil() {
    if (!model) return;
    tableView->reloadData();
    loadReplyData();
    // The page must be set before loadUnreplyData reads it into its request.
    currentPage_ = 1;
    // With an importance of 1 no unconfirmed receivers are asked for, neither now nor by a
    // pull-up.
    const bool important = model->important != 1;
    if (important) loadUnreplyData();
    initDownPullRefreshWithBlock(weakly(&NotifyDetailViewController::loadReplyData));
    if (important) initUpPullRefreshWithBlock(weakly(&NotifyDetailViewController::loadUnreplyData));
}

void NotifyDetailViewController::loadReplyData() {
    if (!model) return;
    auto params = std::make_shared<PullNotiReplyParam>();
    params->msgId = model->msgId;
    params->notiDt = model->dt;
    params->pullType = 1;
    params->size = kPageSize;
    AnnouncementModuleData::sharedAnnouncementModuleData()->requestNotificationReplyList(
        params, [] {}, whileShown([this](const std::vector<std::shared_ptr<NotificationReplyModel>>& replies) {
            // The answer replaces the list, so pulling down again adds no duplicates. Success and
            // failure both end the header's refreshing.
            replyArray = replies;
            tableView->reloadData();
            headerEndRefreshing();
        }),
        whileShown([this](const std::string& text, int64_t) {
            showProgressHudWithText(text);
            headerEndRefreshing();
        }));
}

void NotifyDetailViewController::loadUnreplyData() {
    // One page is fetched at a time. A second pull while a request is out would ask for the same
    // page and append its receivers twice; it returns here, and the running request's callback
    // ends the footer's refreshing.
    if (!model || unconfirmedOut_) return;
    unconfirmedOut_ = true;
    auto params = std::make_shared<PullNotiResponderParams>();
    params->msgId = model->msgId;
    params->type = 2;
    params->notiDt = model->dt;
    params->size = kPageSize;
    params->page = currentPage_;
    AnnouncementModuleData::sharedAnnouncementModuleData()->requestNotificationResponder(
        params, [] {}, whileShown([this](const std::vector<std::shared_ptr<NotificationResponserModel>>& receivers) {
            unconfirmedOut_ = false;
            handleUnreplyData(receivers);
            // The page moves on only after an answer with receivers. If page 1 brings 10, the next
            // pull asks for page 2; if that is empty or fails, currentPage_ stays at 2.
            if (receivers.empty()) {
                noticeNoMoreData();
            } else {
                ++currentPage_;
                footerEndRefreshing();
            }
        }),
        whileShown([this](const std::string& text, int64_t) {
            unconfirmedOut_ = false;
            showProgressHudWithText(text);
            footerEndRefreshing();
        }));
}

void NotifyDetailViewController::handleUnreplyData(
    const std::vector<std::shared_ptr<NotificationResponserModel>>& receivers) {
    if (receivers.empty()) return;
    // The first receiver decides for the whole page: if it has no name, all the page's receivers
    // are looked up in the contacts by id and type; if it has one, or is null, the page is taken
    // as it came.
    const auto& first = receivers.front();
    if (first && (!first->user || first->user->empty())) {
        for (const auto& receiver : receivers) {
            if (!receiver) continue;
            auto person =
                ContactModuleData::getContactInfoByContactId(std::to_string(receiver->userId), receiver->userType);
            // A receiver not found in the contacts has these fields cleared, even one that came
            // with a value.
            receiver->phone = person ? person->phone : std::nullopt;
            receiver->userThumb = person ? person->avatarThumb : std::nullopt;
            receiver->user = person ? person->name : std::nullopt;
        }
    }
    unReplyArray.insert(unReplyArray.end(), receivers.begin(), receivers.end());
    tableView->reloadData();
}

bool NotifyDetailViewController::unconfirmedShown() const {
    return model && model->important == 2 && !unReplyArray.empty();
}

long NotifyDetailViewController::numberOfSectionsInTableView(platform::ui::TableView&) {
    // Sections 0 and 1 exist even without a model; the third needs importance 2 and at least one
    // loaded receiver, so it can appear only once a page has arrived.
    return unconfirmedShown() ? 3 : 2;
}

std::shared_ptr<platform::ui::TableViewCell> NotifyDetailViewController::cellForRowAtIndexPath(
    platform::ui::TableView& table, const platform::ui::IndexPath& path) {
    if (path.section == 0) {
        auto cell = std::dynamic_pointer_cast<NotifyDetailHeaderCell>(
            table.dequeueReusableCellWithIdentifier(NotifyDetailHeaderCell::kReuseIdentifier));
        if (!cell) {
            cell = View::make<NotifyDetailHeaderCell>();
            cell->setSelectionStyle(platform::ui::TableViewCellSelectionStyle::None);
        }
        cell->delegate = asDelegate<NotifyDetailHeaderCellDelegate>();
        cell->setupModel(model);
        return cell;
    }
    if (path.section == 1) {
        auto cell = std::dynamic_pointer_cast<NotifyReplyCell>(
            table.dequeueReusableCellWithIdentifier(NotifyReplyCell::kReuseIdentifier));
        if (!cell) {
            cell = View::make<NotifyReplyCell>();
            cell->setSelectionStyle(platform::ui::TableViewCellSelectionStyle::None);
        }
        cell->delegate = asDelegate<NotifyReplyCellDelegate>();
        cell->setDataSource(replyArray);
        return cell;
    }
    auto cell = std::dynamic_pointer_cast<NotifyUnReplyCell>(
        table.dequeueReusableCellWithIdentifier(NotifyUnReplyCell::kReuseIdentifier));
    if (!cell) {
        cell = View::make<NotifyUnReplyCell>();
        cell->setSelectionStyle(platform::ui::TableViewCellSelectionStyle::None);
    }
    cell->setModel(model);
    cell->delegate = asDelegate<NotifyUnReplyCellDelegate>();
    cell->setDataSource(unReplyArray);
    return cell;
}

double NotifyDetailViewController::heightForRowAtIndexPath(platform::ui::TableView&,
                                                           const platform::ui::IndexPath& path) {
    // Without a model the row gets 95, the same fixed part heightForHeaderCellWithModel adds to
    // the text's height.
    if (path.section == 0) return model ? NotifyDetailHeaderCell::heightForHeaderCellWithModel(*model) : 95;
    if (path.section == 1) {
        double height = NotifyReplyCell::heightForCellWithDataSource(replyArray, true);
        // With importance 2 and four unconfirmed receivers loaded nothing is added, as their box
        // follows; with none loaded the reply box is the last one and gets 10 points more.
        if (!model || model->important == 1 || unReplyArray.empty()) height += 10;
        return height;
    }
    return NotifyUnReplyCell::cellHieghtWithDataCount(unReplyArray.size());
}

// ---- Actions ----

void NotifyDetailViewController::viewerPersons() {
    auto* nav = navigationController();
    if (!nav || !model) return;
    auto viewer = std::make_shared<NotifyUnReplyViewerViewController>();
    viewer->model = model;
    nav->pushViewController(viewer, true);
}

void NotifyDetailViewController::requestMoreReply() {
    auto* nav = navigationController();
    if (!nav || !model) return;
    auto replies = std::make_shared<MoreNotifyReplyViewController>();
    replies->model = model;
    nav->pushViewController(replies, true);
}

void NotifyDetailViewController::selecedHeaderWithModel(const std::shared_ptr<NotificationReplyModel>& reply) {
    if (!reply) return;
    // The person comes from the contacts by id and type; if there is none, the tap does nothing.
    auto person = ContactModuleData::getContactInfoByContactId(std::to_string(reply->userId), reply->userType);
    if (!person) return;
    RouteHelper::navigationToVCWithSelf(sharedController(), notifyScreen::kPersonDetail,
                                        [person](RouteParameters& p) { p["person"] = person; });
}

void NotifyDetailViewController::reloadUIWithFolded(bool) {
    // The flag is not used: the reload makes the table ask for heights and cells again.
    tableView->reloadData();
}

void NotifyDetailViewController::reloadUI() {
    tableView->reloadData();
}

void NotifyDetailViewController::makePhoneWithNotificationResponserModel(
    const std::shared_ptr<NotificationResponserModel>& receiver) {
    if (!receiver) return;
    // Built from the receiver itself rather than looked up, so the sheet gets the values
    // handleUnreplyData left there; name, picture and phone may be missing.
    auto person = std::make_shared<PersonModel>();
    person->name = receiver->user;
    person->personId = receiver->userId;
    person->avatarThumb = receiver->userThumb;
    person->phone = receiver->phone;
    person->type = receiver->userType;
    showPhoneActionSheetWithPerson(person);
}

void NotifyDetailViewController::makeIMWithNotificationResponserModel(
    const std::shared_ptr<NotificationResponserModel>& receiver) {
    if (!receiver) return;
    RouteHelper::navigationToVCWithSelf(sharedController(), notifyScreen::kChat, [receiver](RouteParameters& p) {
        p["chatId"] = std::to_string(receiver->userId);
        p["chatType"] = static_cast<int64_t>(receiver->userType);
        // Missing values leave their keys out of the parameters instead of passing empty ones.
        if (receiver->user) {
            p["navTitle"] = *receiver->user;
            p["chatName"] = *receiver->user;
        }
        if (receiver->userThumb) p["chatThumb"] = *receiver->userThumb;
    });
}

}  // namespace quv
