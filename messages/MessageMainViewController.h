#pragma once
// The messages tab "小纸条": the role's message functions as rows (icon,
// title, summary of the newest message, its time and an unread badge),
// rebuilt off the main thread on every appearance, new message, login and
// logout; a tap on a row opens its function behind the login gate (and the
// desk functions' level check) by the row's title. Around the rows, where
// the edition shows them (MessageMainLook): a tools grid as a section of
// its own, an advertisement banner as the table's header, the pop-ups and
// the beginner guide. In "QuvTarsel" the tab is one plain list with the
// address-book icon at the right of the bar and none of the rest.
//
// The rows come from the message data (MsgModuleData::getFunctionGroupDataList,
// which also posts "cn.nerbo.quv.unreadMessage" for the tab's red dot); the
// message data builds them off the main thread and answers on it. Screens of
// other features open by their registered names and routes. Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "helpers/BeginnerGuideManager.h"
#include "logic-bases/BaseLogicViewController.h"
#include "messages/MessageMainLook.h"
#include "messages/MessageToolsOwner.h"
#include "platform/ui/TableView.h"
#include "views/grids/TzIconCollectionView.h"

namespace platform {
struct Notification;
}
namespace platform::ui {
class Window;
}

namespace quv {

class ADModel;
class ADScrollView;
class ActivityBannerModel;
class PersonModel;
class PopupControl;
class PopupItemModel;
class TzIconTextCellModel;

class MessageMainViewController : public BaseLogicViewController,
                                  public platform::ui::TableViewDataSource,
                                  public platform::ui::TableViewDelegate,
                                  public TzIconCollectionViewDelegate,
                                  public BeginnerGuideViewDelegate,
                                  public MessageToolsOwner {
public:
    static constexpr const char* kClassName = "MessageMainViewController";
    static constexpr const char* kTitle = "小纸条";
    static constexpr const char* kAddressBookTitle = "通讯录";
    static constexpr const char* kCellIdentifier = "MessageMainCell";
    static constexpr const char* kToolsCellIdentifier = "MessageMainToolsCell";
    static constexpr double kRowHeight = 60;
    static constexpr double kHeaderHeight = 27;
    // The row titles and the level key of the desk functions.
    static constexpr const char* kLevelKey = "LevelFor_DeskMainViewController";
    static constexpr const char* kClassBulletinTitle = "班级公告";
    // The banner and activity requests rest this long after each ask.
    static constexpr double kAdRestSeconds = 20;
    static constexpr double kActivityRestSeconds = 120;
    static constexpr const char* kComingSoonText = "敬请期待";
    static constexpr const char* kWendaroComingSoonText = "功能正在完善中，求关注";
    static constexpr const char* kNoFunctionAddressText = "服务器没有提供功能地址";
    static constexpr const char* kSignInFirstText = "请先登录才能进行此操作！";
    static constexpr const char* kEditDetailsText = "老师和家长都在期待你完善资料";

    MessageMainViewController();
    ~MessageMainViewController() override;

    const MessageMainLook& look() const { return MessageMainLook::current(); }

    // ---- Life cycle (the hooks of the screen contract) --------------------------------------
    void viewDidLoad() override;
    void createViews() override;
    void createEvents() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    // ---- The function rows ------------------------------------------------------------------
    // Builds the rows on the private queue, then publishes them and reloads the list.
    void getFunctionDataSource();
    const std::vector<std::shared_ptr<TzIconTextCellModel>>& functionCollectionArray() const { return rows_; }
    std::shared_ptr<platform::ui::TableView> mainTableView() const { return table_; }
    void loginSuccess(const platform::Notification& notification) override;
    void logout(const platform::Notification& notification);
    void newMsg(const platform::Notification& notification);
    void haveUnreadQojMessageNotify(const platform::Notification& notification);
    // Passes the login gate, then the level check, then pushes the address book.
    void openAddressBook();
    void gotoScanItemAction();
    void pressMoreBtn();
    void gotoFunctionItemAction();
    // "QuvWendaroProvince": a parent is asked once per login to complete the details.
    void needEditPersonalDetail();

    // ---- Row navigation ----------------------------------------------------------------------
    void navigationToHomeworkMainVC(bool isList);
    void navigationToPublicHomeworkVC();
    void navigationToMessageListVC(uint64_t type);
    void navigationToClassAlbumListVC();
    void navigationToClassAlbumDetailVC();
    void navigationToGroupChatVC();
    void navigationToSMSContainerVC();
    void navigationToQojMessageListVC() {}
    void navigationToActivityListVC();
    void navigationToNewsVC();
    void navigationToSchoolBulletion();
    void navigationToCheckupAttendanceViewController();
    void navigationToAttendanceMianViewController();
    void navigationToEditPersonalView();
    void showWebviewWithUrlString(const std::string& url);
    // The signed-in role as a person of the address book.
    std::shared_ptr<PersonModel> personModel() const;
    std::string getUnloginShowText() const;

    // ---- Tools ----------------------------------------------------------------------------
    void createMyToolsView();
    void getMyToolsDataSource() override;
    void refreshToolsOnceADay();
    void reloadToolView();
    void navigationToSysToolsVC(const platform::ui::IndexPath& indexPath);
    void navigationToHotActivityVCWithModel(const TzCollectionCellModel& tool);
    std::shared_ptr<TzIconCollectionView> toolsView() const { return toolsView_; }
    const std::vector<std::shared_ptr<TzCollectionCellModel>>& toolsArray() const { return *toolsArray_; }
    double toolsCellHeight() const { return toolsCellHeight_; }
    void collectionViewDidSelectItemAtIndexPath(TzIconCollectionView& grid,
                                                const platform::ui::IndexPath& indexPath) override;
    // The address a tool opens with the role's values; nullopt when the
    // title opens no page in the edition.
    static std::optional<std::string> toolPageAddress(const std::string& title);

    // ---- Banner, pop-up activity, pop-ups and guide --------------------------------------------
    std::shared_ptr<ADScrollView> adScrollView();
    void getADResource();
    void navigationToADWebView(long index);
    void requestPushActivity();
    void fetchPopup();
    void popupWithModels(const std::vector<std::shared_ptr<PopupItemModel>>& items, double seconds);
    // The items the present user may see, in order, that have a picture.
    static std::vector<std::shared_ptr<PopupItemModel>> popupItemsForPresentUser(
        const std::vector<std::shared_ptr<PopupItemModel>>& items);
    void initContactGuideView();
    void completeBeginnerGuideView() override;
    std::shared_ptr<ActivityBannerModel> bannerModel() const { return bannerModel_; }
    std::shared_ptr<PopupControl> popupControl() const { return popup_.lock(); }
    bool isLoadAdvData() const { return isLoadAdvData_; }
    bool isLoadBanner() const { return isLoadBanner_; }

    // ---- Table ----------------------------------------------------------------------------
    long numberOfSectionsInTableView(platform::ui::TableView&) override;
    long numberOfRowsInSection(platform::ui::TableView& table, long section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& table, const platform::ui::IndexPath& indexPath) override;
    double heightForRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath& indexPath) override;
    double heightForHeaderInSection(platform::ui::TableView&, long section) override;
    std::shared_ptr<platform::ui::View> viewForHeaderInSection(platform::ui::TableView& table, long section) override;
    void didSelectRowAtIndexPath(platform::ui::TableView& table, const platform::ui::IndexPath& indexPath) override;

private:
    bool twoSections() const;
    long functionSection() const { return twoSections() ? 1 : 0; }
    void openRowWithTitle(const std::shared_ptr<TzIconTextCellModel>& row);
    void openScreen(const std::string& className, const std::function<void(platform::ui::ViewController&)>& setUp = {},
                    bool animated = true);
    void route(const std::string& name);
    void askPinThen(std::function<void()> action);
    void dropPushView();

    std::shared_ptr<platform::ui::TableView> table_;
    std::vector<std::shared_ptr<TzIconTextCellModel>> rows_;

    std::shared_ptr<TzIconCollectionView> toolsView_;
    std::shared_ptr<std::vector<std::shared_ptr<TzCollectionCellModel>>> toolsArray_;
    // The first-login functions of the Wendaro editions, shown in place of the tools.
    std::vector<std::shared_ptr<TzCollectionCellModel>> dispatchToolsArray_;
    double toolsCellHeight_ = 0;

    std::shared_ptr<ADScrollView> adScrollView_;
    std::vector<std::shared_ptr<ADModel>> adDataSource_;
    bool isLoadAdvData_ = true;
    bool isLoadBanner_ = true;
    std::shared_ptr<ActivityBannerModel> bannerModel_;
    std::shared_ptr<platform::ui::View> pushView_;
    std::weak_ptr<PopupControl> popup_;
    std::shared_ptr<platform::ui::AlertView> alertViewForEditPersonalDetail_;
};

}  // namespace quv
