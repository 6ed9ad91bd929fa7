#pragma once
// The Wendaro home "首页" (the school's name for a signed-in role): one table
// of the banner advertisements of the desk (place 1, a 150-point header
// once there are any), for a signed-in role the school introduction under
// "学校介绍" (the stored text at once, then the server's, cut to 80 wide
// characters; the header folds it away and back; the row opens the school's
// page), and the role's tools under "我的桌面" as an icon grid ending in
// "更多", which opens the tool setting. The tools are the stored choice or
// the role's full list, built off the main thread. A tool opens what its
// title names behind the login gate, the app-lock PIN where it asks and the
// level check (WdMainViewControllerTools.cpp). Sign-in and sign-out rebuild
// the sections, the introduction, the tools and the title. No screen of the
// shipped edition opens it; it is known by name. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "logic-bases/BaseLogicViewController.h"
#include "platform/ui/TableView.h"
#include "views/grids/TzIconCollectionView.h"

namespace platform {
struct Notification;
}
namespace platform::ui {
class Label;
}

namespace quv {

class ADModel;
class ADScrollView;

class WdMainViewController : public BaseLogicViewController,
                             public platform::ui::TableViewDataSource,
                             public platform::ui::TableViewDelegate,
                             public TzIconCollectionViewDelegate {
public:
    static constexpr const char* kClassName = "WdMainViewController";
    static constexpr const char* kSignedOutTitle = "首页";
    static constexpr const char* kSchoolHeader = "学校介绍";
    static constexpr const char* kToolsHeader = "我的桌面";
    static constexpr const char* kSchoolDetailText = "进入学校详情";
    static constexpr const char* kAddToolTitle = "更多";
    static constexpr const char* kComingText = "功能正在完善中，求关注";
    static constexpr const char* kLevelKey = "LevelFor_WdMainViewController";
    static constexpr uint64_t kBannerPlace = 1;
    static constexpr double kBannerHeight = 150;
    static constexpr double kBannerSeconds = 3;
    static constexpr double kHeaderHeight = 24;
    // The introduction is cut to this many wide characters.
    static constexpr int64_t kSchoolTextWidth = 80;

    WdMainViewController();
    ~WdMainViewController() override;

    std::shared_ptr<platform::ui::TableView> mainTableView;
    std::shared_ptr<TzIconCollectionView> contactsView;
    // The tools shown, in order: icons as file paths.
    std::vector<std::shared_ptr<TzCollectionCellModel>> toolsArray;
    std::shared_ptr<platform::ui::View> schoolInfoView;
    std::shared_ptr<platform::ui::Label> schoolInfoLabel;
    std::shared_ptr<platform::ui::Label> goToSchoolInfoLabel;
    double schoolInfoViewHeight = 0;
    std::shared_ptr<ADModel> currentAdvModel;
    bool isSchoolExtend = false;
    std::vector<std::shared_ptr<ADModel>> advImgNameList;
    std::shared_ptr<ADScrollView> advScrollView() const { return advScrollView_; }

    void viewDidLoad() override;
    void createViews() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    void loginSuccess(const platform::Notification& notification) override;
    void logoutSuccess(const platform::Notification& notification);
    void updateUIWithData();
    void updateTitle();

    // ---- Banner ----
    void requestAdvList();
    void loadAdvData(const std::vector<std::shared_ptr<ADModel>>& list);
    std::shared_ptr<ADScrollView> createAdvView();
    void updateAdvView();
    void navigationToWebVC(long index);

    // ---- School introduction ----
    void creatSchoolInfoView();
    void requestSchoolData();
    void setSchoolInfo(const std::string& text);
    void extendSchoolView();
    void removeSchoolCell();
    // The school's page for the current role.
    static std::string schoolDetailAddress();

    // ---- Tools (WdMainViewControllerTools.cpp) ----
    void createMyToolsView();
    // Rebuilds the tools off the main thread, then the grid and the table.
    void reloadMyTools();
    void collectionViewDidSelectItemAtIndexPath(TzIconCollectionView&, const platform::ui::IndexPath&) override;
    void collectionViewAddItemAtIndexPath(platform::ui::CollectionView&, const platform::ui::IndexPath&) override;
    void navigationToAddToolsVC();
    void navigationToToolsVC(const platform::ui::IndexPath& indexPath);
    // What the tile of the title opens, after the login gate.
    void openTool(const std::string& title);
    void showWebviewWithUrlString(const std::string& url);
    void navigationToClassAlbumListVC();
    void navigationToClassAlbumDetailVC();
    // The pages of "查询课程" and "查成绩" for the current role.
    static std::string courseAddress();
    static std::string scoreAddress();

    // ---- Table ----
    long numberOfSectionsInTableView(platform::ui::TableView&) override;
    long numberOfRowsInSection(platform::ui::TableView&, long section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(platform::ui::TableView& table,
                                                                       const platform::ui::IndexPath& path) override;
    double heightForRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath& path) override;
    double heightForHeaderInSection(platform::ui::TableView&, long section) override;
    std::shared_ptr<platform::ui::View> viewForHeaderInSection(platform::ui::TableView&, long section) override;
    void didSelectRowAtIndexPath(platform::ui::TableView& table, const platform::ui::IndexPath& path) override;

private:
    bool signedIn() const;
    long schoolSection() const;
    long toolsSection() const;
    std::shared_ptr<platform::ui::View> sectionHeader(const std::string& text);
    void showTools(std::vector<std::shared_ptr<TzCollectionCellModel>> tools, uint64_t build);
    void behindPin(std::function<void()> action);
    bool passesLevelCheck();
    void openByName(const std::string& className);

    std::shared_ptr<ADScrollView> advScrollView_;
    // The newest tool build asked for; older answers are dropped.
    uint64_t toolBuilds_ = 0;
};

}  // namespace quv
