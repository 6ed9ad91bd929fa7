#pragma once
// The stored messages of one public account (send type 6, chat id the
// account's id), newest first, as cards that open the message's page. The
// messages are read once when the screen opens and then marked read; the
// screen never asks the server. Opened with the account's conversation
// record (its `data` carries the account name as `groupName`, the title),
// directly or by the route "PublicAccountViewController" with "messageInfo".
#include <memory>
#include <vector>

#include "platform/ui/TableView.h"
#include "public-accounts/PublicAccountCheckDelegate.h"
#include "shell/base/BaseViewController.h"

namespace quv {

class MessageInfo;
class RecentMessageInfo;

class PublicAccountViewController : public BaseViewController,
                                    public platform::ui::TableViewDataSource,
                                    public platform::ui::TableViewDelegate,
                                    public PublicAccountCheckDelegate {
public:
    static constexpr const char* kClassName = "PublicAccountViewController";
    static constexpr const char* kEmptyText = "还没有公众号消息哦~~";

    void setMessageInfo(std::shared_ptr<RecentMessageInfo> record);
    const std::shared_ptr<RecentMessageInfo>& messageInfo() const { return messageInfo_; }
    const std::vector<std::shared_ptr<MessageInfo>>& msgArray() const { return msgArray_; }
    std::shared_ptr<platform::ui::TableView> tableView;

    void createFields() override;
    void createViews() override;
    void createEvents() override;

    void checkMoreDetailWith(const std::shared_ptr<MessageInfo>& message) override;

    long numberOfRowsInSection(platform::ui::TableView&, long) override { return static_cast<long>(msgArray_.size()); }
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(platform::ui::TableView&,
                                                                       const platform::ui::IndexPath&) override;
    double heightForRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override;
    void didSelectRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override;

private:
    void loadMessage();

    std::shared_ptr<RecentMessageInfo> messageInfo_;
    std::vector<std::shared_ptr<MessageInfo>> msgArray_;
};

}  // namespace quv
