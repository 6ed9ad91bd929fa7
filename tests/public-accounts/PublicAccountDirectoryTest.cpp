// The public-account directory and an account's detail against the sample
// school: the stored categories and accounts first and the server's next,
// following and unfollowing from the list and from the detail (whose
// notification reloads the account's category), and the official account
// without follow controls.
#include <nlohmann/json.hpp>

#include "messages/MessageModels.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "public-accounts/PublicAccountData.h"
#include "public-accounts/PublicAccountDirectoryViews.h"
#include "public-accounts/PublicAccountInfoDetailViewController.h"
#include "public-accounts/PublicAccountListViewController.h"
#include "public-accounts/PublicAccountNames.h"
#include "public-accounts/PublicAccountViewController.h"
#include "tests/public-accounts/PublicAccountsFixture.h"
#include "tests/support/Waiting.h"
#include "views/buttons/NbButton.h"

namespace quv::test {
namespace {

namespace ui = platform::ui;
using nlohmann::json;

// Virtual milliseconds after which a text prompt has hidden itself.
constexpr int kPromptGone = 3000;

// Opens the directory and reads it through its own views and arrays, while the request helpers
// read what the back end was sent. A test can so check the screen, the account objects and the
// traffic separately.
class PublicAccountDirectory : public PublicAccountsTest {
protected:
    // Has to run before the helpers that read the screen, because they dereference the controller
    // kept here.
    std::shared_ptr<PublicAccountListViewController> openDirectory() {
        directory = open(std::make_shared<PublicAccountListViewController>());
        return directory;
    }
    std::vector<std::string> categoriesShown() const {
        std::vector<std::string> names;
        for (const auto& row : directory->sideTableView->GroupInfoArray) names.push_back(row->name);
        return names;
    }
    // An account without a name appears as an empty string, so the list keeps one entry per row.
    std::vector<std::string> accountsShown() const {
        std::vector<std::string> names;
        for (const auto& row : directory->publicAccountListView->personArray) names.push_back(row->name.value_or(""));
        return names;
    }
    // Reads the list again on each poll and compares it whole, order included. False means that it
    // did not match in time.
    bool showsAccounts(const std::vector<std::string>& names) { return WAIT_FOR(accountsShown() == names); }
    // Lays the table out first so that the cell reflects the current rows. Call it again after a
    // change instead of keeping the cell. The result is null when the row has no cell of this
    // class.
    std::shared_ptr<PublicAccountViewCell> accountCell(long row) {
        auto table = directory->publicAccountListView->tableView;
        table->layoutIfNeeded();
        return std::dynamic_pointer_cast<PublicAccountViewCell>(
            table->cellForRowAtIndexPath(ui::IndexPath::forRow(row, 0)));
    }
    // Returns the list's own object, not a copy, so a changed follow state can be read through it.
    // A row past the end throws.
    std::shared_ptr<PublicAccountRow> account(long row) const {
        return directory->publicAccountListView->personArray.at(static_cast<size_t>(row));
    }
    // The follow requests the back end heard: {account id, follow}.
    std::vector<std::pair<int64_t, int64_t>> follows() {
        std::vector<std::pair<int64_t, int64_t>> heard;
        // The fallback for a missing follow field is -1, because 0 is a real value here, an
        // unfollow.
        for (const auto& body : bodiesFor(contacts(), ContactModuleData::kFollowPublicAccountCmd))
            heard.emplace_back(body.value("pubId", int64_t{0}), body.value("follow", int64_t{-1}));
        return heard;
    }
    std::vector<int64_t> categoriesAskedFor() {
        std::vector<int64_t> ids;
        // Requests with a keyword use the same command but are no category loads, so they are left
        // out of the count.
        for (const auto& body : bodiesFor(contacts(), ContactModuleData::kPublicAccountListCmd))
            if (!body.contains("keyword")) ids.push_back(body.value("categoryId", int64_t{0}));
        return ids;
    }
    // Waits for the sheet before tapping its confirming button, then gives the sheet 600 virtual
    // milliseconds to go away so that it does not take the next tap. Returns false if the sheet
    // did not appear or the tap failed.
    bool confirmUnfollow() {
        if (!WAIT_FOR(byText("确定取消") != nullptr)) return false;
        bool tapped = tapText("确定取消");
        letTimePass(600);
        return tapped;
    }

    // Null until openDirectory has run.
    std::shared_ptr<PublicAccountListViewController> directory;
};

TEST_F(PublicAccountDirectory, ShowsTheStoredDirectoryFirstAndTheServersNext) {
    PublicAccountCategoryRow stored;
    stored.categoryId = 9;
    stored.name = "旧类";
    ASSERT_TRUE(PublicAccountCategoryTable::sharedPublicAccountCategoryTable()->insertRow(stored));
    PublicAccountRow cached;
    cached.accountId = 900;
    cached.categoryId = 9;
    cached.name = "缓存号";
    ASSERT_TRUE(PublicAccountTable::sharedPublicAccountTable()->insertRow(cached));
    // The category answer is held back before the screen opens; otherwise it could replace the
    // stored category before the test has read it.
    auto held = backend.hold(commandRoute(contacts(), ContactModuleData::kPublicAccountCategoryCmd));

    openDirectory();
    EXPECT_EQ(directory->title(), "公众号");
    // Read without waiting, since the stored categories must be there as soon as the screen is
    // open.
    EXPECT_EQ(categoriesShown(), std::vector<std::string>{"旧类"});
    EXPECT_TRUE(showsAccounts({"缓存号"}));

    held.release();
    ASSERT_TRUE(WAIT_FOR(categoriesShown() == std::vector<std::string>{"学校", "教育服务", "名师"}));
    // The first category's accounts, in pinyin order, with their follow states.
    ASSERT_TRUE(showsAccounts({"青禾家长学校", "青禾校园广播"}));
    // The stored category is gone from the column by now, and the selection has to be on the first
    // of the server's categories.
    EXPECT_EQ(directory->sideTableView->tableView->indexPathForSelectedRow(), ui::IndexPath::forRow(0, 0));
    drain();
    EXPECT_FALSE(accountCell(0)->followButton->isSelected());
    EXPECT_TRUE(accountCell(1)->followButton->isSelected());
    // The stored category's account asked once per answer, the server's first category once.
    EXPECT_EQ(categoriesAskedFor(), (std::vector<int64_t>{9, 1}));
    keepScreenshot("public-account-directory");
}

TEST_F(PublicAccountDirectory, FollowsAtOnceAndUnfollowsAfterTheSheet) {
    openDirectory();
    ASSERT_TRUE(showsAccounts({"青禾家长学校", "青禾校园广播"}));
    drain();

    ASSERT_TRUE(tap(*accountCell(0)->followButton));
    // Waits for the account object to change, after which the button and the recorded request are
    // checked against it.
    ASSERT_TRUE(WAIT_FOR(account(0)->following));
    EXPECT_TRUE(showsText("关注成功"));
    EXPECT_TRUE(accountCell(0)->followButton->isSelected());
    // The pairs are account id and follow flag, with 1 for follow and 0 for unfollow. Row 0 is
    // account 702, row 1 is account 701.
    EXPECT_EQ(follows(), (std::vector<std::pair<int64_t, int64_t>>{{702, 1}}));
    // The prompt's overlay takes touches until it hides.
    letTimePass(kPromptGone);

    ASSERT_TRUE(tap(*accountCell(1)->followButton));
    ASSERT_TRUE(WAIT_FOR(showsText("取消『青禾校园广播』后将不能再接收其发送的消息")));
    // "暂不" changes nothing.
    ASSERT_TRUE(tapText("暂不"));
    // Lets the dismissed sheet leave the screen before the button is tapped again.
    letTimePass(600);
    EXPECT_TRUE(account(1)->following);
    ASSERT_TRUE(tap(*accountCell(1)->followButton));
    ASSERT_TRUE(confirmUnfollow());
    ASSERT_TRUE(WAIT_FOR(!account(1)->following));
    EXPECT_TRUE(showsText("取消关注成功"));
    EXPECT_FALSE(accountCell(1)->followButton->isSelected());
    // Only one unfollow of 701 is recorded although its button was tapped twice, which shows that
    // "暂不" sent no request.
    EXPECT_EQ(follows(), (std::vector<std::pair<int64_t, int64_t>>{{702, 1}, {701, 0}}));
}

TEST_F(PublicAccountDirectory, AnOfficialAccountHasNoFollowControls) {
    openDirectory();
    ASSERT_TRUE(showsAccounts({"青禾家长学校", "青禾校园广播"}));
    auto column = directory->sideTableView->tableView;
    column->layoutIfNeeded();
    ASSERT_TRUE(tap(*column->cellForRowAtIndexPath(ui::IndexPath::forRow(1, 0))));
    ASSERT_TRUE(showsAccounts({"区教育局", "阅读推广中心"}));
    drain();
    // Both accounts are in the same category, so the button is hidden for the single account and
    // not for the category.
    EXPECT_TRUE(accountCell(0)->followButton->isHidden());
    EXPECT_FALSE(accountCell(1)->followButton->isHidden());

    ASSERT_TRUE(tap(*accountCell(0)));
    ASSERT_TRUE(WAIT_FOR(topAs<PublicAccountInfoDetailViewController>() != nullptr));
    auto* detail = topAs<PublicAccountInfoDetailViewController>();
    // The detail has no button object at all for such an account, while the list keeps its button
    // and hides it. Code that uses the detail's button must check for null.
    EXPECT_EQ(detail->confirmButton, nullptr);
    EXPECT_EQ(detail->title(), "区教育局");
}

TEST_F(PublicAccountDirectory, TheDetailPostsEachChangeAndTheDirectoryReloadsThatCategory) {
    std::vector<std::string> posted;
    platform::NotificationCenter::defaultCenter()->addObserver(
        this, publicAccounts::kStatusNotification, [&posted](const platform::Notification& note) {
            // A notification without the category key is recorded as "?", so it fails the
            // comparison below instead of passing unnoticed.
            posted.push_back(note.userInfo().value(publicAccounts::kStatusCategoryKey, std::string("?")));
        });
    openDirectory();
    ASSERT_TRUE(showsAccounts({"青禾家长学校", "青禾校园广播"}));
    drain();
    // Counted before the detail opens, so that the reload after the follow shows up as exactly one
    // more request.
    const size_t asked = categoriesAskedFor().size();
    ASSERT_TRUE(tap(*accountCell(0)));
    ASSERT_TRUE(WAIT_FOR(topAs<PublicAccountInfoDetailViewController>() != nullptr));
    letTimePass();
    auto* detail = topAs<PublicAccountInfoDetailViewController>();
    ASSERT_NE(detail->confirmButton, nullptr);
    EXPECT_EQ(detail->confirmButton->currentTitle(), "关 注");
    auto shared = account(0);
    // Compares pointers: the detail must hold the very object of the list row, which is why a
    // follow made there is visible through the shared pointer.
    ASSERT_EQ(detail->publicAccount, shared);

    ASSERT_TRUE(tap(*detail->confirmButton));
    ASSERT_TRUE(WAIT_FOR(posted.size() == 1));
    letTimePass(kPromptGone);
    EXPECT_TRUE(detail->confirmButton->isSelected());
    EXPECT_EQ(detail->confirmButton->currentTitle(), "取消关注");
    // The shared account object changed, and the directory asked for its category again,
    // whose answer shows the account followed.
    EXPECT_TRUE(shared->following);
    ASSERT_TRUE(WAIT_FOR(categoriesAskedFor().size() == asked + 1));
    EXPECT_EQ(categoriesAskedFor().back(), 1);
    // Fetches row 0 again, because the reload brings a new answer and the earlier pointer would
    // only show the local change.
    EXPECT_TRUE(WAIT_FOR(account(0)->following));

    ASSERT_TRUE(tap(*detail->confirmButton));
    ASSERT_TRUE(confirmUnfollow());
    ASSERT_TRUE(WAIT_FOR(posted.size() == 2));
    letTimePass(kPromptGone);
    // The category id travels as text, once for the follow and once for the unfollow.
    EXPECT_EQ(posted, (std::vector<std::string>{"1", "1"}));
    EXPECT_FALSE(detail->confirmButton->isSelected());
    EXPECT_EQ(follows(), (std::vector<std::pair<int64_t, int64_t>>{{702, 1}, {702, 0}}));

    // "查看消息": the stored messages of the chat whose id is the account id, under its name.
    ASSERT_TRUE(tap(*detail->goToMsgView));
    ASSERT_TRUE(WAIT_FOR(topAs<PublicAccountViewController>() != nullptr));
    auto* messages = topAs<PublicAccountViewController>();
    // The chat id is the account id written as decimal text, 702 to "702".
    EXPECT_EQ(messages->messageInfo()->chatId, "702");
    EXPECT_EQ(messages->title(), "青禾家长学校");
}

// Posts the notification by hand, without a detail screen, to show that the list follows the
// category in the notification and not the selected row.
TEST_F(PublicAccountDirectory, AStatusOfAnotherCategoryShowsItsAccountsAndKeepsTheSelection) {
    openDirectory();
    ASSERT_TRUE(showsAccounts({"青禾家长学校", "青禾校园广播"}));
    platform::NotificationCenter::defaultCenter()->post(publicAccounts::kStatusNotification, {},
                                                        {{publicAccounts::kStatusCategoryKey, "3"}});
    // The list now shows category 3 while the column still has its first row selected, so the
    // selection does not tell which accounts are on screen.
    ASSERT_TRUE(showsAccounts({"数学名师课堂"}));
    EXPECT_EQ(directory->sideTableView->tableView->indexPathForSelectedRow(), ui::IndexPath::forRow(0, 0));
    // A category without accounts shows the empty prompt over the list only.
    platform::NotificationCenter::defaultCenter()->post(publicAccounts::kStatusNotification, {},
                                                        {{publicAccounts::kStatusCategoryKey, "8"}});
    // The list held one account just before, so this wait can only end once the rows have really
    // been cleared.
    ASSERT_TRUE(showsAccounts({}));
    EXPECT_TRUE(WAIT_FOR(showsText(PublicAccountListViewController::kEmptyText)));
}

}  // namespace
}  // namespace quv::test
