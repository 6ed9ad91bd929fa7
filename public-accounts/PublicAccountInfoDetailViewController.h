#pragma once
// One account of the directory: its introduction picture (when it has one),
// its description, the row "查看消息" that opens its messages, and, unless
// the account is official, the button that follows it or, after the user
// confirms in a sheet, unfollows it. Each change is made on the shared
// account object and posted as "cn.nerbo.quv.publicAccountStatus" with the
// account's category, so the directory reloads that category.
#include <memory>

#include "shell/base/BaseViewController.h"

namespace platform::ui {
class ImageView;
class ScrollView;
}  // namespace platform::ui

namespace quv {

class NbButton;
class PublicAccountRow;

class PublicAccountInfoDetailViewController : public BaseViewController {
public:
    static constexpr const char* kClassName = "PublicAccountInfoDetailViewController";
    static constexpr const char* kMessagesRowTitle = "查看消息";
    static constexpr const char* kFollowTitle = "关 注";
    static constexpr const char* kUnfollowTitle = "取消关注";
    static constexpr const char* kFollowedText = "关注成功";
    static constexpr const char* kFollowFailText = "关注失败";
    static constexpr const char* kUnfollowedText = "取消关注成功";
    static constexpr const char* kUnfollowFailText = "取消关注失败";

    void setPublicAccount(std::shared_ptr<PublicAccountRow> account) { publicAccount = std::move(account); }

    std::shared_ptr<PublicAccountRow> publicAccount;
    std::shared_ptr<platform::ui::ScrollView> scrollView;
    std::shared_ptr<platform::ui::ImageView> bigImgView;
    std::shared_ptr<platform::ui::View> infoView;
    std::shared_ptr<platform::ui::View> goToMsgView;
    std::shared_ptr<NbButton> confirmButton;

    void loadData() override;
    void createFields() override;
    void createViews() override;
    void createEvents() override;

    // Follows, or asks before it unfollows.
    void confirm();
    void navigationToPublicMsgListVC();
    void clickedButtonAtIndex(platform::ui::ActionSheet& sheet, long buttonIndex) override;

private:
    void FollowButtonStatus();
    void sendFollow(bool follow);
};

}  // namespace quv
