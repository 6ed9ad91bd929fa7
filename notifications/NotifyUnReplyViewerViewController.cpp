/*
 * Hosts one grid of receivers inside a table whose single row fills the page, and feeds that grid
 * from the notification held in model. createViews builds both views, createEvents connects the
 * table and starts loadPersonsData, and the answer runs through handleUnreplyData,
 * mappingFromPersonModels and showItems. showItems appends to dataSource_, the list shared with
 * the grid. The model has to be set before createEvents runs, since without it no request goes
 * out.
 */
#include "notifications/NotifyUnReplyViewerViewController.h"

#include "contacts/ContactModels.h"
#include "contacts/ContactModuleData.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperText.h"
#include "helpers/BaseHelperTheme.h"
#include "notifications/AnnouncementModuleData.h"
#include "notifications/NotificationModels.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableViewCell.h"
#include "shell/PromptViews.h"
#include "shell/base/ScreenClass.h"
#include "views/grids/TzCollectionCellModel.h"

namespace quv {

using platform::ui::Rect;
using platform::ui::View;

QUV_REGISTER_SCREEN(NotifyUnReplyViewerViewController)

namespace {

constexpr const char* kViewerCellIdentifier = "NotifyUnReplyViewer";

// Shared by the grid, the table and the row height, so the one row exactly fills the table. A
// screen 667 points high gives 603.
Rect viewerFrame() {
    const auto screen = platform::ui::Screen::main().bounds.size;
    return Rect{0, 0, screen.width, screen.height - 64};
}

// An absent text and an empty one both count as missing.
bool absentOrEmpty(const std::optional<std::string>& text) {
    return !text || text->empty();
}

}  // namespace

void NotifyUnReplyViewerViewController::createViews() {
    setTitle(kTitle);
    // The grid is not added to the page here; cellForRowAtIndexPath places it in the table's cell.
    contactsView_ = View::make<TzIconCollectionView>(viewerFrame());
    contactsView_->delegate = asDelegate<TzIconCollectionViewDelegate>();
    tableView = View::make<platform::ui::TableView>(viewerFrame(), platform::ui::TableViewStyle::Plain);
    tableView->setSeparatorStyle(platform::ui::TableViewCellSeparatorStyle::None);
    // The single row is as high as the table, so the table itself has nothing to scroll.
    tableView->setScrollEnabled(false);
    BaseHelperText::setExtraCellLineHidden(*tableView);
    view()->addSubview(tableView);
}

// Needs createViews to have run, because the table is used here and the grid is filled once the
// answer arrives.
void NotifyUnReplyViewerViewController::createEvents() {
    tableView->setDataSource(asDelegate<platform::ui::TableViewDataSource>());
    tableView->setDelegate(asDelegate<platform::ui::TableViewDelegate>());
    loadPersonsData();
}

std::shared_ptr<platform::ui::TableViewCell> NotifyUnReplyViewerViewController::cellForRowAtIndexPath(
    platform::ui::TableView& table, const platform::ui::IndexPath&) {
    auto cell = table.dequeueReusableCellWithIdentifier(kViewerCellIdentifier);
    // The grid goes in only when a cell is created; a reused cell already contains it.
    if (!cell) {
        cell =
            View::make<platform::ui::TableViewCell>(platform::ui::TableViewCellStyle::Default, kViewerCellIdentifier);
        cell->setSelectionStyle(platform::ui::TableViewCellSelectionStyle::None);
        cell->contentView()->addSubview(contactsView_);
    }
    return cell;
}

double NotifyUnReplyViewerViewController::heightForRowAtIndexPath(platform::ui::TableView&,
                                                                  const platform::ui::IndexPath&) {
    return viewerFrame().height();
}

// The conditional covers the whole "model && ..." test, so a missing model also gives 1.
uint64_t NotifyUnReplyViewerViewController::responderType() const {
    return model && model->canCancelSend ? 3 : 1;
}

void NotifyUnReplyViewerViewController::loadPersonsData() {
    if (!model) return;
    currentPage_ = 1;
    auto params = std::make_shared<PullNotiResponderParams>();
    params->msgId = model->msgId;
    params->type = responderType();
    params->notiDt = model->dt;
    // A negative count is raised to 0 before the cast; -1 cast directly would become
    // 18446744073709551615.
    params->size = static_cast<uint64_t>(std::max<int64_t>(0, model->receiverCount));
    params->page = 1;
    BaseHelperPrompts::showProgressLoadingInView(*view());
    AnnouncementModuleData::sharedAnnouncementModuleData()->requestNotificationResponder(
        params, [] {}, whileShown([this](const std::vector<std::shared_ptr<NotificationResponserModel>>& receivers) {
            BaseHelperPrompts::hideProgressHudInView(*view());
            handleUnreplyData(receivers);
            // Leaves currentPage_ at 2 after a successful first load, which is the page uploadData
            // would ask for.
            ++currentPage_;
        }),
        whileShown([this](const std::string& text, int64_t code) {
            if (code == 102) {
                showProgressHudWithFailText(text, code);
                BaseHelperPrompts::hideProgressHudInView(*view());
            } else {
                BaseHelperPrompts::hideProgressHudInView(*view());
                showProgressHudWithText(text);
            }
        }));
}

// Works from the stored page number and appends the answer as it came, without the address book
// lookup or the empty prompt of handleUnreplyData.
void NotifyUnReplyViewerViewController::uploadData() {
    if (!model) return;
    auto params = std::make_shared<PullNotiResponderParams>();
    params->msgId = model->msgId;
    params->type = responderType();
    params->size = 10;
    params->page = currentPage_;
    AnnouncementModuleData::sharedAnnouncementModuleData()->requestNotificationResponder(
        params, [] {}, whileShown([this](const std::vector<std::shared_ptr<NotificationResponserModel>>& receivers) {
            showItems(mappingFromPersonModels(receivers));
            footerEndRefreshing();
            // Moves on only after a successful answer, so a failed page is asked for again.
            ++currentPage_;
        }),
        whileShown([this](const std::string& text, int64_t code) {
            if (code == 102) {
                showProgressHudWithFailText(text, code);
                hideProgressHud();
            } else {
                hideProgressHud();
                showProgressHudWithText(text);
            }
        }));
}

// Null receivers are dropped, so the result can be shorter than the input. Without a thumbnail,
// iconName keeps the value a new item starts with.
TzIconCollectionView::ItemList NotifyUnReplyViewerViewController::mappingFromPersonModels(
    const std::vector<std::shared_ptr<NotificationResponserModel>>& receivers) {
    TzIconCollectionView::ItemList items;
    for (const auto& receiver : receivers) {
        if (!receiver) continue;
        auto item = std::make_shared<TzCollectionCellModel>();
        if (!absentOrEmpty(receiver->userThumb)) item->iconName = *receiver->userThumb;
        item->titleName = receiver->user;
        item->modleId = std::to_string(receiver->userId);
        items.push_back(item);
    }
    return items;
}

void NotifyUnReplyViewerViewController::handleUnreplyData(
    const std::vector<std::shared_ptr<NotificationResponserModel>>& receivers) {
    for (const auto& receiver : receivers) {
        // Having either an avatar or a phone is enough to be shown as received; only a receiver
        // lacking both is looked up.
        if (!receiver || !absentOrEmpty(receiver->userThumb) || !absentOrEmpty(receiver->phone)) continue;
        auto person =
            ContactModuleData::getContactInfoByContactId(std::to_string(receiver->userId), receiver->userType);
        // The models are changed in place, so the caller's receivers change too. The person's
        // phone, avatar and name replace the receiver's own, and when no person is found all three
        // become absent.
        receiver->phone = person ? person->phone : std::nullopt;
        receiver->userThumb = person ? person->avatarThumb : std::nullopt;
        receiver->user = person ? person->name : std::nullopt;
    }
    showItems(mappingFromPersonModels(receivers));
    // Tests the accumulated list after mapping, so an answer holding nothing but null receivers
    // also counts as empty.
    if (!dataSource_->empty()) {
        TzUIViewHelper::removePromptViewInView(*contactsView_);
        tableView->reloadData();
    } else {
        TzUIViewHelper::showPromptViewInView(*contactsView_, contactsView_->frame(),
                                             BaseHelperTheme::themeImageWithImageName(kSyncingIcon), kSyncingText,
                                             nullptr);
    }
}

// Adds to what is already listed and clears nothing. The inner collection view is reloaded only if
// the grid has one.
void NotifyUnReplyViewerViewController::showItems(const TzIconCollectionView::ItemList& items) {
    dataSource_->insert(dataSource_->end(), items.begin(), items.end());
    contactsView_->setDataSource(dataSource_);
    if (auto grid = contactsView_->iconCollectionView()) grid->reloadData();
}

}  // namespace quv
