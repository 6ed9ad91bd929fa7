#pragma once
// The messages of one public account as the server pages them, five at a
// time, newest first: a pull-down starts again from the newest page, a
// pull-up asks for the page before the last row. Rows are the message cards
// and open the message's page. A newest page that fails with no message
// shown shows its failure with "再试一次" in the list, which asks again.
// Opened with the account (directly or by the route
// "JZPublicAccountViewController" with "messageInfo", a
// RecentPublicAccountModel), whose stored messages it marks read.
#include <memory>
#include <vector>

#include "logic-bases/BaseTableViewLogicViewController.h"
#include "platform/ui/TableView.h"
#include "public-accounts/PublicAccountCheckDelegate.h"

namespace quv {

class MessageInfo;
class PublicMsgModel;
class PublicMsgParams;
class RecentPublicAccountModel;

class JZPublicAccountViewController : public BaseTableViewLogicViewController,
                                      public platform::ui::TableViewDataSource,
                                      public platform::ui::TableViewDelegate,
                                      public PublicAccountCheckDelegate {
public:
    static constexpr const char* kClassName = "JZPublicAccountViewController";
    static constexpr const char* kEmptyText = "还没有公众号消息哦~~";
    static constexpr int64_t kPageSize = 5;

    void setMessageInfo(std::shared_ptr<RecentPublicAccountModel> account);
    const std::shared_ptr<RecentPublicAccountModel>& messageInfo() const { return messageInfo_; }
    const std::vector<std::shared_ptr<PublicMsgModel>>& msgArray() const { return msgArray_; }
    // Made on first use for the account with the page size.
    const std::shared_ptr<PublicMsgParams>& pullParam();

    void loadData() override;
    void createViews() override;
    void createEvents() override;

    void requestNewPublicMsgData();
    void requestOldPublicMsgData();
    void initPullRefresh();
    void hiddenMyTableViewHeader();
    // The record the message page reads: title, id as decimal text, address.
    static std::shared_ptr<MessageInfo> messageInfoWithModel(const PublicMsgModel& model);
    void checkMoreDetailWithPublicMsg(const std::shared_ptr<PublicMsgModel>& message) override;

    long numberOfRowsInSection(platform::ui::TableView&, long) override { return static_cast<long>(msgArray_.size()); }
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(platform::ui::TableView&,
                                                                       const platform::ui::IndexPath&) override;
    double heightForRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override;
    void didSelectRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override;

private:
    // The network-broken or load-failed prompt with "再试一次" as the table's footer.
    void showListFailure(int64_t code);
    std::shared_ptr<RecentPublicAccountModel> messageInfo_;
    std::vector<std::shared_ptr<PublicMsgModel>> msgArray_;
    std::shared_ptr<PublicMsgParams> pullParam_;
};

}  // namespace quv
