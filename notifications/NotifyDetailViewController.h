#pragma once
// A notification its sender opens from the sent list ("通知详情"): the
// notification itself (title, receiver count, text, sender and time; in the
// editions whose look says so its pictures and voice clip), whose top row
// opens all its receivers; the reply box with the first three of its first
// ten replies and "更多回复" for all of them; and, for an important
// notification with receivers who have not confirmed yet, the unconfirmed
// box with a call sheet and a chat button per receiver. A pull-down loads
// the replies again, a pull-up the next page of unconfirmed receivers.
// Opened with the notification, or with its id and date, which the screen
// then asks for. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "logic-bases/BaseTableViewLogicViewController.h"
#include "notifications/NotifyCardView.h"
#include "notifications/NotifyReplyBoxes.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

namespace platform::ui {
class ImageView;
class Label;
}  // namespace platform::ui

namespace quv {

class AudioModel;
class NotificationModel;
class NotifyCopyLabel;

class NotifyDetailHeaderCellDelegate {
public:
    virtual ~NotifyDetailHeaderCellDelegate() = default;
    virtual void viewerPersons() = 0;
};

class NotifyDetailHeaderCell : public platform::ui::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "NotifyDetailHeaderCell";

    explicit NotifyDetailHeaderCell(platform::ui::TableViewCellStyle style = platform::ui::TableViewCellStyle::Default,
                                    const std::string& reuseIdentifier = kReuseIdentifier);
    ~NotifyDetailHeaderCell() override;

    std::weak_ptr<NotifyDetailHeaderCellDelegate> delegate;
    std::shared_ptr<NotifyCardView> backView;
    std::shared_ptr<platform::ui::Label> recLabel;
    std::shared_ptr<platform::ui::Label> countLabel;
    std::shared_ptr<platform::ui::ImageView> indiorImageView;
    std::shared_ptr<NotifyCopyLabel> contentLabel;
    // The card's pictures, and its first clip while it shows one.
    std::shared_ptr<GridPhotoCollectionView> imageViewContailer;
    std::shared_ptr<RecordCustomView> recordView;
    std::shared_ptr<platform::ui::Label> timeLabel;
    std::shared_ptr<platform::ui::Label> nameLabel;

    static double heightForHeaderCellWithModel(const NotificationModel& model);
    void setupModel(const std::shared_ptr<NotificationModel>& model);
    void touchesBegan(const platform::ui::TouchSet& touches, const platform::ui::Event& event) override;
    void touchesEnded(const platform::ui::TouchSet& touches, const platform::ui::Event& event) override;

private:
    std::shared_ptr<platform::ui::View> line_;
    bool touchedTopRow_ = false;
};

class NotifyDetailViewController : public BaseTableViewLogicViewController,
                                   public platform::ui::TableViewDataSource,
                                   public platform::ui::TableViewDelegate,
                                   public NotifyDetailHeaderCellDelegate,
                                   public NotifyReplyCellDelegate,
                                   public NotifyUnReplyCellDelegate {
public:
    static constexpr const char* kClassName = "NotifyDetailViewController";
    static constexpr const char* kTitle = "通知详情";
    static constexpr uint64_t kPageSize = 10;

    std::shared_ptr<NotificationModel> model;
    std::string msgId;
    int64_t notiDt = 0;
    std::vector<std::shared_ptr<NotificationReplyModel>> replyArray;
    std::vector<std::shared_ptr<NotificationResponserModel>> unReplyArray;
    uint64_t currentPage() const { return currentPage_; }

    void requestNotificationDetailsById();
    void reloadViewsIfModelIsNotNil();
    void loadReplyData();
    void loadUnreplyData();
    void handleUnreplyData(const std::vector<std::shared_ptr<NotificationResponserModel>>& receivers);

    void viewerPersons() override;
    void requestMoreReply() override;
    void selecedHeaderWithModel(const std::shared_ptr<NotificationReplyModel>& reply) override;
    void reloadUIWithFolded(bool) override;
    void makePhoneWithNotificationResponserModel(const std::shared_ptr<NotificationResponserModel>& receiver) override;
    void makeIMWithNotificationResponserModel(const std::shared_ptr<NotificationResponserModel>& receiver) override;
    void reloadUI() override;

    void createViews() override;
    void createEvents() override;
    void viewWillDisappear(bool animated) override;

    long numberOfSectionsInTableView(platform::ui::TableView&) override;
    long numberOfRowsInSection(platform::ui::TableView&, long) override { return 1; }
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(platform::ui::TableView& table,
                                                                       const platform::ui::IndexPath& path) override;
    double heightForRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath& path) override;
    double heightForHeaderInSection(platform::ui::TableView&, long) override { return 0; }
    double heightForFooterInSection(platform::ui::TableView&, long) override { return 0; }
    bool shouldHighlightRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override {
        return false;
    }

private:
    bool unconfirmedShown() const;

    uint64_t currentPage_ = 1;
    bool unconfirmedOut_ = false;
};

}  // namespace quv
