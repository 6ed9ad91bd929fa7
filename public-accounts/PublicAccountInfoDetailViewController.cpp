/*
 * Lays out one public account from top to bottom in a scroll view and lets the user open its
 * messages or change whether it is followed. The steps depend on their order: loadData guarantees
 * an account, createFields decides from it which optional views exist, createViews places them,
 * and createEvents attaches the handlers. A null bigImgView or confirmButton therefore means that
 * the account has no such part. A tap on the button goes through confirm, directly or by way of
 * the sheet, to sendFollow, whose success answer updates the account, the button and any
 * observers.
 */
#include "public-accounts/PublicAccountInfoDetailViewController.h"

#include <nlohmann/json.hpp>

#include "contacts/ContactModuleData.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperTheme.h"
#include "helpers/UIImageViewCategory.h"
#include "messages/MessageModels.h"
#include "messages/MessageRequestModels.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "public-accounts/JZPublicAccountViewController.h"
#include "public-accounts/PublicAccountData.h"
#include "public-accounts/PublicAccountListViewController.h"
#include "public-accounts/PublicAccountLook.h"
#include "public-accounts/PublicAccountNames.h"
#include "public-accounts/PublicAccountViewController.h"
#include "shell/base/ScreenClass.h"
#include "utilities/NSStringCategory.h"
#include "views/buttons/NbButton.h"

namespace quv {

namespace ui = platform::ui;

QUV_REGISTER_SCREEN(PublicAccountInfoDetailViewController)

namespace {

constexpr double kMessagesRowHeight = 43;

}  // namespace

// An empty account stands in when none was set, because the later steps dereference publicAccount
// without a check.
void PublicAccountInfoDetailViewController::loadData() {
    if (!publicAccount) publicAccount = std::make_shared<PublicAccountRow>();
}

// The only place that chooses the optional views: the picture needs an introduction image, the
// button an account that is not official. Later code tests the pointers instead of asking the
// account again.
void PublicAccountInfoDetailViewController::createFields() {
    scrollView = ui::View::make<ui::ScrollView>(ui::Rect{{0, 0}, screenSize});
    if (!NSStringCategory::isNullOrEmpty(publicAccount->introImg)) bigImgView = ui::View::make<ui::ImageView>();
    infoView = ui::View::make<ui::View>();
    goToMsgView = ui::View::make<ui::View>();
    if (!publicAccount->official) confirmButton = ui::View::make<NbButton>();
}

void PublicAccountInfoDetailViewController::createViews() {
    setTitle(publicAccount->name.value_or(""));
    const double width = screenSize.width;
    scrollView->setBackgroundColor(ui::Color::withRGB255(244, 244, 244));
    view()->addSubview(scrollView);
    double top = 0;
    if (bigImgView) {
        // Keeps the proportion 640 to 150, so a width of 320 gives a height of 75.
        bigImgView->setFrame(ui::Rect{0, 0, width, width * 150 / 640});
        UIImageViewCategory::setImageWithURLStr(bigImgView, publicAccount->introImg);
        scrollView->addSubview(bigImgView);
        top = bigImgView->frame().maxY();
    }
    const ui::Font remarksFont = ui::Font::boldSystem(14);
    // Measured with the same width and font as the label below; if one of them changes alone, the
    // text no longer fits its frame.
    const double remarksHeight =
        NSStringCategory::getHeightWithText(publicAccount->remarks, width - 20, remarksFont).height;
    auto remarks = ui::View::make<ui::Label>(ui::Rect{10, 15, width - 20, remarksHeight});
    remarks->setFont(remarksFont);
    remarks->setBackgroundColor(ui::Color::clear());
    remarks->setNumberOfLines(0);
    remarks->setText(publicAccount->remarks.value_or(""));
    infoView->setBackgroundColor(ui::Color::white());
    // The label starts 15 down and 15 is added under it, so a text 40 high gives a block of 70.
    // Without a picture top is still 0 and the block starts at the upper edge.
    infoView->setFrame(ui::Rect{0, top, width, remarks->frame().maxY() + 15});
    infoView->addSubview(remarks);
    scrollView->addSubview(infoView);

    goToMsgView->setBackgroundColor(ui::Color::white());
    goToMsgView->setFrame(ui::Rect{0, infoView->frame().maxY() + 15, width, kMessagesRowHeight});
    auto rowTitle = ui::View::make<ui::Label>(ui::Rect{20, (kMessagesRowHeight - 20) / 2, width - 200, 20});
    rowTitle->setFont(ui::Font::boldSystem(16));
    rowTitle->setText(kMessagesRowTitle);
    auto arrow = ui::View::make<ui::ImageView>(ui::Rect{width - 30, (kMessagesRowHeight - 20) / 2, 20, 20});
    arrow->setImage(BaseHelperTheme::themeImageWithImageName("arrow_right"));
    goToMsgView->addSubview(rowTitle);
    goToMsgView->addSubview(arrow);
    scrollView->addSubview(goToMsgView);

    // Example for a width of 320 with a picture and a text 40 high: the block ends at 145, the row
    // at 203, and the content at 213. With the button, which then runs from 243 to 283, the
    // content ends at 293.
    double contentHeight = goToMsgView->frame().maxY() + 10;
    if (confirmButton) {
        confirmButton->setFrame(ui::Rect{15, goToMsgView->frame().maxY() + 40, width - 30, 40});
        confirmButton->layer().setCornerRadius(4);
        confirmButton->setTitle(std::string(kFollowTitle), ui::StateNormal);
        confirmButton->setTitleColor(ui::Color::white(), ui::StateNormal);
        confirmButton->setTitle(std::string(kUnfollowTitle), ui::StateSelected);
        confirmButton->setTitleColor(ui::Color::red(), ui::StateSelected);
        scrollView->addSubview(confirmButton);
        contentHeight = confirmButton->frame().maxY() + 10;
        // Gives the button its first colours and selected state, which confirm relies on.
        FollowButtonStatus();
    }
    // A long description of an official account scrolls as far as the row.
    scrollView->setContentSize({width, contentHeight});
}

void PublicAccountInfoDetailViewController::createEvents() {
    auto tap = std::make_shared<ui::TapGestureRecognizer>();
    tap->addTarget(whileShown([this](ui::GestureRecognizer&) { navigationToPublicMsgListVC(); }));
    goToMsgView->addGestureRecognizer(tap);
    if (confirmButton) confirmButton->addAction(ui::TouchUpInside, whileShown([this](ui::Control&) { confirm(); }));
}

// Copies the account's following flag to the button. The selected state also switches the title
// set in createViews, and confirm reads it to tell a follow from an unfollow, so this must run
// after each change of the flag.
void PublicAccountInfoDetailViewController::FollowButtonStatus() {
    if (!confirmButton) return;
    const bool following = publicAccount->following;
    confirmButton->setSelected(following);
    confirmButton->setBackgroundColor(following ? ui::Color::white() : BaseHelperTheme::currentThemeColor());
    confirmButton->layer().setBorderColor(ui::Color::red());
    confirmButton->layer().setBorderWidth(following ? 1 : 0);
}

// Picks one of two message screens by the current look. Each takes its own kind of record, so the
// account's id and name are repacked for it; without a navigation controller nothing is pushed.
void PublicAccountInfoDetailViewController::navigationToPublicMsgListVC() {
    std::shared_ptr<ui::ViewController> screen;
    if (PublicAccountLook::current().serverMessageViewer) {
        auto account = std::make_shared<RecentPublicAccountModel>();
        account->accountId = publicAccount->accountId;
        account->name = publicAccount->name;
        auto viewer = std::make_shared<JZPublicAccountViewController>();
        viewer->setMessageInfo(account);
        screen = viewer;
    } else {
        auto record = std::make_shared<RecentMessageInfo>();
        // This record keeps its id as text, so account 42 becomes "42".
        record->chatId = std::to_string(publicAccount->accountId);
        record->data = std::make_shared<MessageInfo>();
        record->data->groupName = publicAccount->name.value_or("");
        auto list = std::make_shared<PublicAccountViewController>();
        list->setMessageInfo(record);
        screen = list;
    }
    if (auto* nav = navigationController()) nav->pushViewController(screen, true);
}

// An unselected button means the account is not followed, and the request goes out at once. A
// selected one only opens the sheet; the unfollow request waits for clickedButtonAtIndex.
void PublicAccountInfoDetailViewController::confirm() {
    if (!confirmButton) return;
    if (!confirmButton->isSelected()) {
        BaseHelperPrompts::showProgressLoadingInView(*view());
        sendFollow(true);
        return;
    }
    auto sheet = ui::View::make<ui::ActionSheet>(
        publicAccounts::withValue(PublicAccountListViewController::kUnfollowQuestion, publicAccount->name.value_or("")),
        asDelegate<ui::ActionSheetDelegate>(), std::string("暂不"), std::string("确定取消"),
        std::vector<std::string>{});
    sheet->showInView(*view());
}

void PublicAccountInfoDetailViewController::clickedButtonAtIndex(ui::ActionSheet& sheet, long buttonIndex) {
    // Only the destructive button unfollows; every other index leaves the account as it is.
    if (buttonIndex != sheet.destructiveButtonIndex()) return;
    BaseHelperPrompts::showProgressLoadingInView(*view());
    sendFollow(false);
}

// Sends either change and expects the caller to have put up the progress view, which both answers
// take down. The flag changes only on success, so after a failure the account and the button still
// show the old state.
void PublicAccountInfoDetailViewController::sendFollow(bool follow) {
    ContactModuleData::requestFollowPublicAccount(
        publicAccount->accountId, follow, nullptr, whileShown([this, follow](const std::shared_ptr<RootModel>&) {
            BaseHelperPrompts::hideProgressHudInView(*view());
            showProgressHudWithText(follow ? kFollowedText : kUnfollowedText);
            // Must come before FollowButtonStatus, which reads the flag, and before the post, so
            // that observers find the new state on the shared object.
            publicAccount->following = follow;
            FollowButtonStatus();
            platform::NotificationCenter::defaultCenter()->post(
                publicAccounts::kStatusNotification, {},
                {{publicAccounts::kStatusCategoryKey, std::to_string(publicAccount->categoryId)}});
        }),
        whileShown([this, follow](const std::string&, int64_t code) {
            BaseHelperPrompts::hideProgressHudInView(*view());
            showProgressHudWithFailText(std::string(follow ? kFollowFailText : kUnfollowFailText), code);
        }));
}

}  // namespace quv
