#pragma once
// The two boxes of the sender's notification detail. NotifyReplyCell holds
// the number of replies ("共有%lu人回复", "暂无回复"), the first three replies
// and, from three replies on, "更多回复". NotifyUnReplyCell holds the number
// of receivers who have not confirmed an important notification, by the
// notification's receivers ("未确认的家长", "未确认的老师", "未确认的用户"),
// and one ContactCell per such receiver with a chat button and, for anyone
// but a teacher, a call button. Both report to their delegate (held
// weakly); neither talks to the server. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

namespace platform::ui {
class Button;
class Control;
class GestureRecognizer;
class ImageView;
class Label;
}  // namespace platform::ui

namespace quv {

class NotificationModel;
class NotificationReplyModel;
class NotificationResponserModel;

class NotifyReplyCellDelegate {
public:
    virtual ~NotifyReplyCellDelegate() = default;
    virtual void reloadUIWithFolded(bool folded) = 0;
    virtual void requestMoreReply() = 0;
    virtual void selecedHeaderWithModel(const std::shared_ptr<NotificationReplyModel>& model) = 0;
};

class NotifyUnReplyCellDelegate {
public:
    virtual ~NotifyUnReplyCellDelegate() = default;
    virtual void makePhoneWithNotificationResponserModel(const std::shared_ptr<NotificationResponserModel>& model) = 0;
    virtual void makeIMWithNotificationResponserModel(const std::shared_ptr<NotificationResponserModel>& model) = 0;
    virtual void reloadUI() = 0;
};

class NotifyReplyCell : public platform::ui::TableViewCell,
                        public platform::ui::TableViewDataSource,
                        public platform::ui::TableViewDelegate {
public:
    using Replies = std::vector<std::shared_ptr<NotificationReplyModel>>;

    static constexpr const char* kReuseIdentifier = "NotifyReplyCell";
    static constexpr const char* kMoreTitle = "更多回复";
    static constexpr const char* kNoMoreTitle = "没有更多回复";
    static constexpr const char* kNoReplyTitle = "暂无回复";
    static constexpr const char* kNoReplyPrompt = "暂时还没有回复";
    static constexpr size_t kShownReplies = 3;

    explicit NotifyReplyCell(platform::ui::TableViewCellStyle style = platform::ui::TableViewCellStyle::Default,
                             const std::string& reuseIdentifier = kReuseIdentifier);

    std::weak_ptr<NotifyReplyCellDelegate> delegate;
    const Replies& dataSource() const { return dataSource_; }
    void setDataSource(Replies replies);
    // The row height: 35 without replies, the shown replies' heights plus 35
    // for one or two, plus 79 (with "更多回复") for three or more.
    static double heightForCellWithDataSource(const Replies& replies, bool folded);

    std::shared_ptr<platform::ui::Button> replyBtn;
    std::shared_ptr<platform::ui::TableView> tableView;
    std::shared_ptr<platform::ui::Button> morebtn;
    std::shared_ptr<platform::ui::View> backView;
    bool folded = true;

    void btnAction();
    void tapAction(platform::ui::GestureRecognizer& tap);

    long numberOfRowsInSection(platform::ui::TableView&, long) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(platform::ui::TableView& table,
                                                                       const platform::ui::IndexPath& path) override;
    double heightForRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath& path) override;

private:
    void wire();
    static double shownHeight(const Replies& replies);

    Replies dataSource_;
    bool wired_ = false;
};

class ContactCell : public platform::ui::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "ReplyCell";
    static constexpr double kRowHeight = 50;

    explicit ContactCell(platform::ui::TableViewCellStyle style = platform::ui::TableViewCellStyle::Default,
                         const std::string& reuseIdentifier = kReuseIdentifier);

    std::shared_ptr<platform::ui::ImageView> avatarView;
    std::shared_ptr<platform::ui::Label> nameLabel;
    std::shared_ptr<platform::ui::Button> phoneBtn;
    std::shared_ptr<platform::ui::Button> imBtn;

    void setupContactWithModel(const std::shared_ptr<NotificationResponserModel>& model);
};

class NotifyUnReplyCell : public platform::ui::TableViewCell,
                          public platform::ui::TableViewDataSource,
                          public platform::ui::TableViewDelegate {
public:
    using Receivers = std::vector<std::shared_ptr<NotificationResponserModel>>;

    static constexpr const char* kReuseIdentifier = "NotifyUnReplyCell";

    explicit NotifyUnReplyCell(platform::ui::TableViewCellStyle style = platform::ui::TableViewCellStyle::Default,
                               const std::string& reuseIdentifier = kReuseIdentifier);

    std::weak_ptr<NotifyUnReplyCellDelegate> delegate;
    const std::shared_ptr<NotificationModel>& model() const { return model_; }
    void setModel(const std::shared_ptr<NotificationModel>& model);
    const Receivers& dataSource() const { return dataSource_; }
    void setDataSource(Receivers receivers);
    // count × 50 + 45, or 195 without receivers.
    static double cellHieghtWithDataCount(uint64_t count);
    // The title and the all-confirmed text by the notification's receivers.
    static std::string titleLabelFor(uint64_t notiType);
    static std::string allConfirmedTextFor(uint64_t notiType);

    std::shared_ptr<platform::ui::Button> unReplyBtn;
    std::shared_ptr<platform::ui::TableView> tableView;
    std::shared_ptr<platform::ui::View> backView;

    void phoneBtnAction(platform::ui::Control& button);
    void iMBtnAction(platform::ui::Control& button);

    long numberOfRowsInSection(platform::ui::TableView&, long) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(platform::ui::TableView& table,
                                                                       const platform::ui::IndexPath& path) override;
    double heightForRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override {
        return ContactCell::kRowHeight;
    }

private:
    void wire();
    void showAllConfirmed();

    std::shared_ptr<NotificationModel> model_;
    Receivers dataSource_;
    bool wired_ = false;
};

}  // namespace quv
