#pragma once
// The public-account directory "公众号": the categories in a narrow column
// on the left and the accounts of the chosen category on the right, each
// answer of the contacts module shown as it comes (the stored categories and
// accounts first, the server's next). An account row opens its detail; its
// button follows at once or, after the user confirms in a sheet, unfollows.
// The directory reloads a category when the detail posts
// "cn.nerbo.quv.publicAccountStatus" for it. A failed request with no
// account shown (no category, or none of the category's accounts) shows its
// failure with "再试一次" in the account list, which asks again; accounts
// shown stay. Opened by name without values.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "public-accounts/PublicAccountListViewDelegate.h"
#include "public-accounts/SideTableViewDelegate.h"
#include "shell/base/BaseViewController.h"

namespace quv {

class PublicAccountCategoryRow;
class PublicAccountListView;
class PublicAccountRow;
class SideTableView;

class PublicAccountListViewController : public BaseViewController,
                                        public SideTableViewDelegate,
                                        public PublicAccountListViewDelegate {
public:
    static constexpr const char* kClassName = "PublicAccountListViewController";
    static constexpr const char* kTitle = "公众号";
    static constexpr const char* kEmptyText = "暂无公众号信息";
    static constexpr const char* kCategoryFailText = "获取公众号类别失败";
    static constexpr const char* kUnfollowQuestion = "取消『%@』后将不能再接收其发送的消息";
    static constexpr double kColumnWidth = 80;
    // The most recently changed accounts a category shows.
    static constexpr int64_t kAccountLimit = 200;

    std::shared_ptr<SideTableView> sideTableView;
    std::shared_ptr<PublicAccountListView> publicAccountListView;
    // The account whose unfollow is being confirmed.
    std::shared_ptr<PublicAccountRow> cancelPerson;

    void createFields() override;
    void createViews() override;
    void createEvents() override;

    // Asks for the accounts of the category (stored, then the server's).
    void requestPublicAccountList(int64_t categoryId);

    void tableView(platform::ui::TableView&, const platform::ui::IndexPath&,
                   const PublicAccountCategoryRow& category) override;
    void didSelectAccount(platform::ui::TableView&, const platform::ui::IndexPath&,
                          const std::shared_ptr<PublicAccountRow>& account) override;
    void followButtonAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath& indexPath,
                                 platform::ui::Button& button,
                                 const std::shared_ptr<PublicAccountRow>& account) override;
    void clickedButtonAtIndex(platform::ui::ActionSheet& sheet, long buttonIndex) override;

private:
    void requestCategories();
    // The network-broken or load-failed prompt with "再试一次" as the account
    // list's footer, whose tap runs `retry`.
    void showListFailure(int64_t code, const std::function<void()>& retry);
    void showCategories(const std::vector<std::shared_ptr<PublicAccountCategoryRow>>& categories);
    void showAccounts(const std::vector<std::shared_ptr<PublicAccountRow>>& accounts);
    void unfollow(long row);
    void showFollowState(const PublicAccountRow& account);
};

}  // namespace quv
