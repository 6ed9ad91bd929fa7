#pragma once
// The earlier root screen of the messages tab ("消息"): an advertisement
// carousel (place 2) over the role's chat conversations (send type 1), and
// a menu on the bar of the sending functions ("布置作业", "发布通知",
// "发起群聊", "群发短信" by role and edition), the two sending ones behind
// the app-lock PIN for a teacher. Signed out it shows the login prompt and
// the reduced menu; a sign-in ("cn.nerbo.quv.login") brings the rest. A row
// opens the public account, the group-message history or the chat of its
// conversation; a swipe deletes it. Nothing in this version opens the
// screen; it is reachable by name. Main thread.
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/TableView.h"
#include "shell/base/BaseViewController.h"
#include "views/popups/PopMenuView.h"

namespace platform {
struct Notification;
}

namespace quv {

class ADModel;
class NbButton;
class QuvSwipeDeleteTableView;
class RecentMessageInfo;
class TzCycleScrollView;

class MessageViewController : public BaseViewController,
                              public platform::ui::TableViewDataSource,
                              public platform::ui::TableViewDelegate,
                              public PopMenuViewDelegate {
public:
    static constexpr const char* kClassName = "MessageViewController";
    static constexpr const char* kTitle = "消息";
    static constexpr int64_t kMenuItem = 10;
    static constexpr int64_t kAdPlace = 2;
    static constexpr double kCarouselHeight = 150;
    // The menu's tags of the steps behind the PIN.
    static constexpr int64_t kNoticeTag = 2;
    static constexpr int64_t kGroupSmsTag = 4;

    using RecentList = std::vector<std::shared_ptr<RecentMessageInfo>>;
    using AdList = std::vector<std::shared_ptr<ADModel>>;

    MessageViewController();

    const RecentList& messagesArray() const { return messagesArray_; }
    const AdList& advImgNameList() const { return advImgNameList_; }
    const std::shared_ptr<ADModel>& currentAd() const { return currentAd_; }
    std::shared_ptr<QuvSwipeDeleteTableView> table() const { return table_; }
    std::shared_ptr<NbButton> menuButton() const { return menuButton_; }
    // The menu's entries for the signed-in role and the edition.
    std::vector<std::string> menuTitles() const;

    void loadData() override;
    void createFields() override;
    void createViews() override;
    void createEvents() override;
    void viewWillAppear(bool animated) override;

    void loadConversations();
    void requestAdvertisements();
    void showMenu();
    void chooseMenuTitle(const std::string& title);
    void stepWithTag(int64_t tag);
    void openAdvertisementAt(long index);
    // The pop-up menu's choice (no screen shows that menu here): a new
    // composer, the free client message for the first entry, the
    // operator's SMS for any other.
    void popMenuViewDidSelectedIndex(PopMenuView& menu, long index) override;

    long numberOfSectionsInTableView(platform::ui::TableView&) override { return 2; }
    long numberOfRowsInSection(platform::ui::TableView&, long section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(platform::ui::TableView& table,
                                                                       const platform::ui::IndexPath& path) override;
    double heightForRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override;
    double heightForHeaderInSection(platform::ui::TableView&, long section) override;
    std::shared_ptr<platform::ui::View> viewForHeaderInSection(platform::ui::TableView& table, long section) override;
    bool canEditRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath& path) override {
        return path.section == 1;
    }
    void commitEditingStyle(platform::ui::TableView& table, platform::ui::TableViewCellEditingStyle style,
                            const platform::ui::IndexPath& path) override;
    void didSelectRowAtIndexPath(platform::ui::TableView& table, const platform::ui::IndexPath& path) override;

private:
    void signedIn(const platform::Notification& notification);
    void observeMessages();
    void sendStateChanged(const platform::Notification& notification);
    void newMessages(const platform::Notification& notification);
    void buildMenu();
    std::shared_ptr<TzCycleScrollView> carousel();

    RecentList messagesArray_;
    AdList advImgNameList_;
    std::shared_ptr<ADModel> currentAd_;
    std::shared_ptr<QuvSwipeDeleteTableView> table_;
    std::shared_ptr<TzCycleScrollView> carousel_;
    // The advertisements' pictures, as the carousel's pages show them.
    std::shared_ptr<std::vector<std::optional<std::string>>> adPictures_ =
        std::make_shared<std::vector<std::optional<std::string>>>();
    std::shared_ptr<NbButton> menuButton_;
};

}  // namespace quv
