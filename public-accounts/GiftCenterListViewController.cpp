/*
 * Pages through the role's gift packs and draws each as a table section of its own, a date header
 * over one card. The first load, both pulls and the retry share param and go through
 * requestCampusGifts; an answer with gifts changes modelArray_, and the table callbacks index that
 * array by section. loadData has to run before createEvents, which sends the first request from
 * param. The route hands the conversation's message to the screen before pushing it.
 */
#include "public-accounts/GiftCenterListViewController.h"

#include "data/PagingParams.h"
#include "desk/HomeModels.h"
#include "desk/MainIndexModuleData.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperTheme.h"
#include "helpers/UIImageViewCategory.h"
#include "messages/MessageConstants.h"
#include "messages/MessageModels.h"
#include "messages/MsgModuleData.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "shell/PromptViews.h"
#include "shell/RouteHelper.h"
#include "shell/base/ScreenClass.h"
#include "utilities/NSDateCategory.h"

namespace quv {

namespace ui = platform::ui;

QUV_REGISTER_SCREEN(GiftCenterListViewController)

namespace {

// The pull type also decides what happens to the answer: the newest gifts replace those shown,
// older ones are added after them.
constexpr uint64_t kGiftsNewest = 1;
constexpr uint64_t kGiftsOlder = 2;
const ui::Color kNewBadge = ui::Color::withRGBA(0.987, 0.327, 0.152);

// The gift centre of the route's "giftMessageInfo" (the conversation's newest message), pushed.
class RouterForGiftCenterListViewController : public BaseRoute {
public:
    void navigationToViewControllerAction() override {
        auto screen = std::make_shared<GiftCenterListViewController>();
        // Without a "giftMessageInfo" of this type the screen is still pushed, and no conversation
        // is marked read.
        if (auto* message = route::valueOf<std::shared_ptr<MessageInfo>>(parameters, "giftMessageInfo"))
            screen->setGiftMessageInfo(*message);
        pushTarget(screen);
    }
};

QUV_REGISTER_ROUTE(RouterForGiftCenterListViewController)

double giftScreenWidth() {
    return ui::Screen::main().bounds.width();
}

}  // namespace

// ---- The card ----

GiftCenterListCell::GiftCenterListCell() : ui::TableViewCell(ui::TableViewCellStyle::Default, kReuseIdentifier) {
    setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    setBackgroundColor(ui::Color::clear());
    // Frames are worked out from the screen's width, as the cell is made here without a frame of
    // its own.
    const double width = giftScreenWidth();
    titleLabel = ui::View::make<ui::Label>(ui::Rect{20, 0, width - 40, 50});
    titleLabel->setFont(ui::Font::system(14));
    imageViewWithUrl = ui::View::make<ui::ImageView>(ui::Rect{20, 50, width - 40, 125});
    imageViewWithUrl->setImage(BaseHelperTheme::imageFromBundle(std::string("Messages"), "gift_test"));
    // The picture ends at 50 + 125 = 175, so the badge runs from 190 to 211, inside the fixed row
    // height of 225. A change to one of these heights has to be checked against the others.
    button = ui::View::make<ui::Button>(ui::Rect{(width - 135) / 2, imageViewWithUrl->frame().maxY() + 15, 135, 21});
    button->titleLabel()->setFont(ui::Font::system(13));
    button->setTitleColor(ui::Color::white());
    // Half of the badge's height of 21, which makes its ends round.
    button->layer().setCornerRadius(10.5);
    button->setBackgroundColor(kNewBadge);
    // The badge takes no touch itself, so touching it selects the row and opens the gift like the
    // rest of the card.
    button->setUserInteractionEnabled(false);
    for (const auto& part : std::vector<std::shared_ptr<ui::View>>{titleLabel, imageViewWithUrl, button})
        contentView()->addSubview(part);
}

void GiftCenterListCell::setSelected(bool selected, bool animated) {
    ui::TableViewCell::setSelected(selected, animated);
    // Draws the badge again from status on each call that leaves the cell unselected, so its
    // title, colour and frame match the gift.
    if (!selected) showBadge();
}

void GiftCenterListCell::showBadge() {
    const double width = giftScreenWidth();
    // Only 1 counts as new; other values, the initial 0 included, show the opened badge.
    const bool fresh = status == 1;
    const double badgeWidth = fresh ? 135 : 150;
    button->setTitle(std::string(fresh ? kNewTitle : kOpenedTitle));
    button->setBackgroundColor(fresh ? kNewBadge : ui::Color::gray());
    // The wider badge has to be centred again: on a width of 320 the new one starts at 92.5 and
    // the opened one at 85.
    button->setFrame(ui::Rect{(width - badgeWidth) / 2, imageViewWithUrl->frame().maxY() + 15, badgeWidth, 21});
}

// ---- The list ----

void GiftCenterListViewController::setGiftMessageInfo(std::shared_ptr<MessageInfo> message) {
    giftMessageInfo_ = std::move(message);
    // A null message is stored too, but there is then no chat to mark as read.
    if (giftMessageInfo_) MsgModuleData::setMessageReadedByChatId(giftMessageInfo_->chatId, sendType::kPublicAccount);
}

void GiftCenterListViewController::loadData() {
    modelArray_.clear();
    param = std::make_shared<PullParams>();
    param->pullType = kGiftsNewest;
    param->size = kPageSize;
}

void GiftCenterListViewController::createViews() {
    setTitle(kTitle);
    const ui::Rect bounds = view()->bounds();
    tableView = ui::View::make<ui::TableView>(ui::Rect{0, 0, bounds.width(), bounds.height() - 69},
                                              ui::TableViewStyle::Grouped);
    tableView->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    view()->addSubview(tableView);
}

void GiftCenterListViewController::createEvents() {
    tableView->setDataSource(asDelegate<ui::TableViewDataSource>());
    tableView->setDelegate(asDelegate<ui::TableViewDelegate>());
    initDownPullRefreshWithBlock(whileShown([this] {
        param->pullType = kGiftsNewest;
        // Drops the date a pull-up may have left in param; with it, this request would still carry
        // the position of an older page.
        param->dt.reset();
        requestCampusGifts();
    }));
    initUpPullRefreshWithBlock(whileShown([this] {
        param->pullType = kGiftsOlder;
        // The last gift's date marks where the next page starts: with twenty gifts shown, the
        // twentieth's is sent. An empty list or a null last record sends no date.
        param->dt = modelArray_.empty() || !modelArray_.back() ? std::nullopt : modelArray_.back()->dt;
        requestCampusGifts();
    }));
    requestCampusGifts();
}

void GiftCenterListViewController::requestCampusGifts() {
    // Fixed now and captured, because another pull may change param before this answer arrives.
    // The request gets its own copy of param for the same reason.
    const bool newest = param->pullType != kGiftsOlder;
    MainIndexModuleData::requestCampusGifts(
        std::make_shared<PullParams>(*param),
        whileShown([this] { BaseHelperPrompts::showProgressLoadingInView(*view()); }),
        whileShown([this, newest](const std::vector<std::shared_ptr<CampusGiftModel>>& gifts) {
            // Both refresh views are ended, as the same answer block serves either pull, the first
            // load and the retry.
            headerEndRefreshing();
            footerEndRefreshing();
            // Takes away the failure prompt an earlier request may have left as the footer.
            tableView->setTableFooterView(nullptr);
            // An empty answer leaves the gifts shown in place, even when the newest were asked
            // for.
            if (gifts.empty()) {
                noticeNoMoreData();
            } else {
                // Ten newest and ten older gifts make twenty sections; a following pull-down that
                // brings ten goes back to ten.
                if (newest) modelArray_.clear();
                modelArray_.insert(modelArray_.end(), gifts.begin(), gifts.end());
                resetNoMoreData();
            }
            tableView->reloadData();
            BaseHelperPrompts::hideProgressHudInView(*view());
        }),
        whileShown([this](const std::string&, int64_t code) {
            BaseHelperPrompts::hideProgressHudInView(*view());
            headerEndRefreshing();
            footerEndRefreshing();
            showListFailure(code);
        }));
}

void GiftCenterListViewController::showListFailure(int64_t code) {
    // Gifts shown stay.
    if (!modelArray_.empty()) return;
    // The retry removes its own prompt first, then asks as a pull-down does, with no date.
    QuvUIDataPromptHelper::FailureAsTableFooter(*tableView, code, whileShown([this] {
        tableView->setTableFooterView(nullptr);
        param->pullType = kGiftsNewest;
        param->dt.reset();
        requestCampusGifts();
    }));
}

std::shared_ptr<ui::TableViewCell> GiftCenterListViewController::cellForRowAtIndexPath(ui::TableView& table,
                                                                                       const ui::IndexPath& path) {
    auto cell = std::dynamic_pointer_cast<GiftCenterListCell>(
        table.dequeueReusableCellWithIdentifier(GiftCenterListCell::kReuseIdentifier));
    if (!cell) cell = ui::View::make<GiftCenterListCell>();
    // Each gift is a section with a single row, so the section is the index. at() throws when it
    // is out of range, so the array and the table must change together: reload after each change.
    const auto& gift = modelArray_.at(static_cast<size_t>(path.section));
    cell->titleLabel->setText(gift->title);
    UIImageViewCategory::setImageWithURLStr(cell->imageViewWithUrl, gift->image);
    // Must be set before showBadge, which reads it; a reused cell still holds the last gift's
    // status.
    cell->status = gift->status;
    cell->showBadge();
    return cell;
}

std::shared_ptr<ui::View> GiftCenterListViewController::viewForHeaderInSection(ui::TableView&, long section) {
    auto label = ui::View::make<ui::Label>(ui::Rect{0, 0, giftScreenWidth(), 30});
    label->setTextAlignment(ui::TextAlignment::Center);
    label->setFont(ui::Font::system(12));
    label->setTextColor(ui::Color::withWhite(0.514));
    const auto& gift = modelArray_.at(static_cast<size_t>(section));
    label->setText(NSDateCategory::transformDate(gift->dt, "MM月dd日 HH:mm", "yyyy年MM月dd日 HH:mm"));
    // The header is 45 high, matching heightForHeaderInSection, and its label takes the upper 30,
    // leaving 15 above the card.
    auto header = ui::View::make<ui::View>(ui::Rect{0, 0, giftScreenWidth(), 45});
    header->addSubview(label);
    return header;
}

void GiftCenterListViewController::willDisplayCell(ui::TableView&, ui::TableViewCell& cell, const ui::IndexPath&) {
    cell.setBackgroundColor(ui::Color::clear());
    const ui::Rect bounds = cell.bounds();
    // Built anew from the cell's current bounds at each display and set as the background view, so
    // it replaces the last one instead of piling up. On a cell 320 wide the card is 300 wide, 10
    // in from each side.
    auto backdrop = ui::View::make<ui::View>(bounds);
    backdrop->setBackgroundColor(ui::Color::clear());
    auto card = ui::View::make<ui::View>(ui::Rect{10, 0, bounds.width() - 20, bounds.height()});
    card->setBackgroundColor(ui::Color::withWhite(1, 0.8));
    card->layer().setCornerRadius(2);
    backdrop->addSubview(card);
    cell.setBackgroundView(backdrop);
}

void GiftCenterListViewController::didSelectRowAtIndexPath(ui::TableView&, const ui::IndexPath& path) {
    const auto& gift = modelArray_.at(static_cast<size_t>(path.section));
    goToWebviewWithCpIdOrAppId("", gift->url, gift->title, true);
}

}  // namespace quv
