/*
 * Drives a two-column directory in which the category chosen on the left decides the accounts on
 * the right. createEvents connects the delegates and starts the chain: requestCategories leads to
 * showCategories, which selects the first category and calls requestPublicAccountList, whose
 * answers reach showAccounts. Later category taps and status notifications enter that chain at
 * requestPublicAccountList. The accounts in personArray are shared objects, so a follow or
 * unfollow changes the listed account itself and showFollowState then updates its row. An unfollow
 * passes through cancelPerson, which holds the account while the sheet is open.
 */
#include "public-accounts/PublicAccountListViewController.h"

#include <nlohmann/json.hpp>

#include "contacts/ContactModuleData.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperText.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "public-accounts/PublicAccountData.h"
#include "public-accounts/PublicAccountDirectoryViews.h"
#include "public-accounts/PublicAccountInfoDetailViewController.h"
#include "public-accounts/PublicAccountLook.h"
#include "public-accounts/PublicAccountNames.h"
#include "shell/PromptViews.h"
#include "shell/base/ScreenClass.h"
#include "statistics/UserBehaviorStatistics.h"
#include "utilities/NSDictionaryCategory.h"

namespace quv {

namespace ui = platform::ui;

QUV_REGISTER_SCREEN(PublicAccountListViewController)

void PublicAccountListViewController::createFields() {
    // The left column has a fixed width and the list takes the rest: on a screen 320 wide, 80 and
    // 240.
    const double height = screenSize.height;
    sideTableView = SideTableView::create(ui::Rect{0, 0, kColumnWidth, height});
    publicAccountListView =
        PublicAccountListView::create(ui::Rect{kColumnWidth, 0, screenSize.width - kColumnWidth, height});
}

void PublicAccountListViewController::createViews() {
    setTitle(kTitle);
    sideTableView->tableView->setBackgroundView(nullptr);
    BaseHelperText::setExtraCellLineHidden(*publicAccountListView->tableView);
    view()->addSubview(sideTableView);
    view()->addSubview(publicAccountListView);
}

void PublicAccountListViewController::createEvents() {
    sideTableView->delegate = asDelegate<SideTableViewDelegate>();
    publicAccountListView->delegate = asDelegate<PublicAccountListViewDelegate>();
    auto center = platform::NotificationCenter::defaultCenter();
    // Removed before it is added, so a repeated createEvents leaves one registration and one
    // request per notification.
    center->removeObserver(this, publicAccounts::kStatusNotification);
    center->addObserver(this, publicAccounts::kStatusNotification,
                        whileShown([this](const platform::Notification& note) {
                            const auto& info = note.userInfo();
                            auto found = info.find(publicAccounts::kStatusCategoryKey);
                            // A notification without a category names nothing to reload.
                            if (found == info.end()) return;
                            requestPublicAccountList(JsonValue::intValue(*found));
                        }));
    // Comes last, so the delegates and the observer are in place before an answer can arrive.
    requestCategories();
}

// Passes the same handler for the stored and the server's categories, so showCategories must be
// able to run more than once for one request.
void PublicAccountListViewController::requestCategories() {
    BaseHelperPrompts::showProgressLoadingInView(*view());
    auto show = weakly(&PublicAccountListViewController::showCategories);
    ContactModuleData::requestPublicAccountCategory(
        nullptr, show, show, whileShown([this](const std::string&, int64_t code) {
            BaseHelperPrompts::hideProgressHudInView(*view());
            // No category to choose: the directory did not load.
            if (sideTableView->GroupInfoArray.empty())
                showListFailure(code, weakly(&PublicAccountListViewController::requestCategories));
            showProgressHudWithFailText(std::string(kCategoryFailText), code);
        }));
}

// Offers a retry only while the account list is empty. The callers hide the progress view before
// this and show the failure text after it, whether or not the prompt appears.
void PublicAccountListViewController::showListFailure(int64_t code, const std::function<void()>& retry) {
    // Accounts shown stay, with the failure's text alone.
    if (!publicAccountListView->personArray.empty()) return;
    // Not "no accounts": the list did not load.
    TzUIViewHelper::removePromptViewInView(*view());
    QuvUIDataPromptHelper::FailureAsTableFooter(*publicAccountListView->tableView, code, whileShown([this, retry] {
        BaseHelperText::setExtraCellLineHidden(*publicAccountListView->tableView);
        retry();
    }));
}

// Replaces the whole array at each answer and does not append, so a second answer adds no
// duplicates. An empty answer, or one whose first entry is null, clears or fills the column but
// asks for no accounts.
void PublicAccountListViewController::showCategories(
    const std::vector<std::shared_ptr<PublicAccountCategoryRow>>& categories) {
    BaseHelperPrompts::hideProgressHudInView(*view());
    sideTableView->GroupInfoArray = categories;
    sideTableView->tableView->reloadData();
    if (categories.empty() || !categories.front()) return;
    const auto first = ui::IndexPath::forRow(0, 0);
    sideTableView->tableView->selectRowAtIndexPath(first, true, ui::TableViewScrollPosition::Bottom);
    // The accounts are requested here explicitly, with the id of the row just selected in code.
    requestPublicAccountList(categories.front()->categoryId);
}

// Both the stored and the server's accounts go to showAccounts, each replacing the list before it.
void PublicAccountListViewController::requestPublicAccountList(int64_t categoryId) {
    BaseHelperPrompts::showProgressLoadingInView(*view());
    auto params = std::make_shared<PublicAccountListParams>();
    params->categoryId = categoryId;
    params->pullType = 1;
    params->size = kAccountLimit;
    auto show = weakly(&PublicAccountListViewController::showAccounts);
    ContactModuleData::requestPublicAccountList(
        params, nullptr, show, show, whileShown([this, categoryId](const std::string& text, int64_t code) {
            BaseHelperPrompts::hideProgressHudInView(*view());
            // The retry keeps the category id of the failed request, so it asks for that category
            // whatever is selected by then.
            showListFailure(code, whileShown([this, categoryId] { requestPublicAccountList(categoryId); }));
            showProgressHudWithFailText(text, code);
        }));
}

// An empty answer puts the prompt over the right column only, so the categories stay in reach. It
// also empties personArray, and that lets a later failure show its retry in showListFailure.
void PublicAccountListViewController::showAccounts(const std::vector<std::shared_ptr<PublicAccountRow>>& accounts) {
    BaseHelperText::setExtraCellLineHidden(*publicAccountListView->tableView);
    if (accounts.empty()) {
        const ui::Rect list = publicAccountListView->frame();
        TzUIViewHelper::showPromptViewInView(*view(), ui::Rect{kColumnWidth, 0, list.width(), list.height()},
                                             kEmptyText, nullptr);
    } else {
        TzUIViewHelper::removePromptViewInView(*view());
    }
    publicAccountListView->personArray = accounts;
    // Must follow the assignment, since the reload is what brings the new array into the rows.
    publicAccountListView->tableView->reloadData();
    BaseHelperPrompts::hideProgressHudInView(*view());
}

void PublicAccountListViewController::tableView(ui::TableView&, const ui::IndexPath&,
                                                const PublicAccountCategoryRow& category) {
    requestPublicAccountList(category.categoryId);
}

void PublicAccountListViewController::didSelectAccount(ui::TableView&, const ui::IndexPath&,
                                                       const std::shared_ptr<PublicAccountRow>& account) {
    if (PublicAccountLook::current().countsOpenings)
        UserBehaviorStatistics::sharedUserBehaviorStatistics()->statisticalOpenSomePubic();
    auto detail = std::make_shared<PublicAccountInfoDetailViewController>();
    // Hands over the same object that the list holds, so a change made in the detail is also a
    // change to this list's account.
    detail->setPublicAccount(account);
    if (auto* nav = navigationController()) nav->pushViewController(detail, true);
}

// An account already followed is only remembered and asked about here. A follow is sent at once,
// and the button is selected only when the success answer arrives, so a failure leaves the row
// unchanged.
void PublicAccountListViewController::followButtonAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath,
                                                              ui::Button&,
                                                              const std::shared_ptr<PublicAccountRow>& account) {
    if (account->following) {
        cancelPerson = account;
        unfollow(indexPath.row);
        return;
    }
    ContactModuleData::requestFollowPublicAccount(
        account->accountId, true, nullptr, whileShown([this, account](const std::shared_ptr<RootModel>&) {
            showProgressHudWithText(PublicAccountInfoDetailViewController::kFollowedText);
            account->following = true;
            showFollowState(*account);
        }),
        whileShown([this](const std::string&, int64_t code) {
            showProgressHudWithFailText(std::string(PublicAccountInfoDetailViewController::kFollowFailText), code);
        }));
}

// Needs cancelPerson to be set, because its name goes into the question; followButtonAtIndexPath
// sets it just before the call.
void PublicAccountListViewController::unfollow(long row) {
    const std::string title = publicAccounts::withValue(kUnfollowQuestion, cancelPerson->name.value_or(""));
    auto sheet = ui::View::make<ui::ActionSheet>(title, asDelegate<ui::ActionSheetDelegate>(), std::string("暂不"),
                                                 std::string("确定取消"), std::vector<std::string>{});
    sheet->setTag(row);
    sheet->showInView(*view());
}

void PublicAccountListViewController::clickedButtonAtIndex(ui::ActionSheet& sheet, long buttonIndex) {
    if (buttonIndex != sheet.destructiveButtonIndex() || !cancelPerson) return;
    BaseHelperPrompts::showProgressLoadingInView(*view());
    // A copy of its own for the request: cancelPerson may point to another account before the
    // answer comes, and the answer must change the one that was confirmed.
    auto account = cancelPerson;
    ContactModuleData::requestFollowPublicAccount(
        account->accountId, false, nullptr, whileShown([this, account](const std::shared_ptr<RootModel>&) {
            BaseHelperPrompts::hideProgressHudInView(*view());
            showProgressHudWithText(PublicAccountInfoDetailViewController::kUnfollowedText);
            // Set before showFollowState, which copies this flag to the button.
            account->following = false;
            showFollowState(*account);
        }),
        whileShown([this](const std::string&, int64_t code) {
            BaseHelperPrompts::hideProgressHudInView(*view());
            showProgressHudWithFailText(std::string(PublicAccountInfoDetailViewController::kUnfollowFailText), code);
        }));
}

void PublicAccountListViewController::showFollowState(const PublicAccountRow& account) {
    // The row of the account while it is listed and on screen; a row off
    // screen shows the account's state when it comes back.
    const auto& rows = publicAccountListView->personArray;
    for (size_t row = 0; row < rows.size(); ++row) {
        // Compares object identity, not ids. The fourth entry matches at index 3 and gives row 3
        // of section 0; an object no longer in the array matches nothing, and the loop ends
        // without touching a row.
        if (rows[row].get() != &account) continue;
        auto cell = std::dynamic_pointer_cast<PublicAccountViewCell>(
            publicAccountListView->tableView->cellForRowAtIndexPath(ui::IndexPath::forRow(static_cast<long>(row), 0)));
        if (cell) cell->followButton->setSelected(account.following);
        return;
    }
}

}  // namespace quv
