#pragma once
// The study screen of the Wendaro editions: the search box as the
// navigation bar's title with the recently used and my-apps buttons beside
// it (a parent, or nobody signed in; other roles get a wider box alone),
// the banner pager of the app list's advertisements, the tool row of
// recommended app types, and the learning apps under the filter bar of
// school stage, subject and content (the three combine in the list
// request). A tap opens an app (at once, or its detail), a type's list, a
// banner's page, the search, or the recently used and ordered apps.
// Appearing loads at most once per 5 seconds; a pull-down and sign-in
// always load, and the apps load again on every notice that an app's state
// may have changed (session/ServiceStateNotice.h), so that their ordered
// marks follow an order. Where the look says so, nobody signed in sees the
// not-signed-in prompt and nothing loads. Main thread only.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "logic-bases/BaseTableViewLogicViewController.h"
#include "platform/foundation/Clock.h"
#include "study/GeneralTopStudyUtilityViewDelegate.h"
#include "study/SearchListViewControlerDelegate.h"

namespace platform {
class Timer;
struct Notification;
}  // namespace platform

namespace quv {

class ADModel;
class ADScrollView;
class CPModel;
class DropDownFilterHost;
class GeneralTopStudyUtilityView;
class NbButton;

class Wd_StudyMainViewController : public BaseTableViewLogicViewController,
                                   public platform::ui::TableViewDataSource,
                                   public platform::ui::TableViewDelegate,
                                   public SearchListViewControlerDelegate,
                                   public GeneralTopStudyUtilityViewDelegate {
public:
    static constexpr const char* kClassName = "Wd_StudyMainViewController";
    static constexpr const char* kSearchTitle = "搜索";
    static constexpr const char* kSearchIcon = "gray_search_icon";
    static constexpr const char* kSignInText = "要使用各种教学辅助类应用吗？登录“咻”一下就可以了哦。";
    static constexpr const char* kHideDropDownNotification = "Key_HideDropDownListView";
    static constexpr int64_t kRecentItem = 31;
    static constexpr int64_t kMyAppsItem = 32;
    static constexpr platform::Duration kReloadHold{5'000};

    Wd_StudyMainViewController();

    const std::vector<std::shared_ptr<CPModel>>& cpListDataSource() const { return cpListDataSource_; }
    const std::vector<std::shared_ptr<ADModel>>& advImgNameList() const { return advImgNameList_; }
    std::shared_ptr<ADModel> currentAdvModel() const { return currentAdvModel_; }
    bool isLoading() const { return isLoading_; }
    std::shared_ptr<NbButton> navigationSearchButton() const { return searchButton_; }
    std::shared_ptr<ADScrollView> adScrollView() const { return adScrollView_; }
    std::shared_ptr<GeneralTopStudyUtilityView> topStudyUtilityView() const { return toolRow_; }
    std::shared_ptr<DropDownFilterHost> filters() const { return filters_; }
    // "学段", "学科" and "类别" for a teacher, "内容" for anybody else.
    static std::vector<std::string> dropDownMenuListTitlArray();

    void createFields() override;
    void createViews() override;
    void createEvents() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidAppear(bool animated) override;

    void refreshData();
    void requestCpList();
    void loadCpList(const std::vector<std::shared_ptr<CPModel>>& apps);
    void loadAdvData(const std::vector<std::shared_ptr<ADModel>>& ads);
    void refreshNavItem();
    void addnavItem();
    void LeftAndRightpushViewController(long which);
    void navigationSearchButtonAction();
    void navigationToWebVC(long index);
    void handleAction(platform::ui::Control& sender);
    void loginSuccess(const platform::Notification& notification) override;
    void logoutSuccess();
    void setLoadingForNo() { isLoading_ = false; }

    void didSelectRowAtIndexPath(const std::shared_ptr<CPModel>& app) override;
    void collectionViewDidSelectItemAtIndexPath(GeneralTopStudyUtilityView& row,
                                                const platform::ui::IndexPath& path) override;

    long numberOfSectionsInTableView(platform::ui::TableView&) override { return 2; }
    long numberOfRowsInSection(platform::ui::TableView&, long section) override;
    double heightForRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath& path) override {
        return path.section == 0 ? 85 : 150;
    }
    double heightForHeaderInSection(platform::ui::TableView&, long section) override { return section == 0 ? 0 : 50; }
    std::shared_ptr<platform::ui::View> viewForHeaderInSection(platform::ui::TableView&, long section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(platform::ui::TableView& table,
                                                                       const platform::ui::IndexPath& path) override;
    void didSelectRowAtIndexPath(platform::ui::TableView& table, const platform::ui::IndexPath& path) override;

private:
    void openApp(const std::shared_ptr<CPModel>& app);
    void endPullLoading();
    // A failed list with no app shown puts the network-broken or load-failed
    // prompt with "再试一次" under the tool row and the filter bar (the
    // table's footer).
    void showListFailure(int64_t code);
    void requestRecommandTypes();
    void localSubjectList();
    void requestStudyCPCategory();
    void setSearchWidth(double width);
    std::vector<std::shared_ptr<CPModel>> cpListDataSource_;
    std::vector<std::shared_ptr<ADModel>> advImgNameList_;
    std::shared_ptr<ADModel> currentAdvModel_;
    std::shared_ptr<NbButton> searchButton_;
    std::shared_ptr<ADScrollView> adScrollView_;
    std::shared_ptr<GeneralTopStudyUtilityView> toolRow_;
    std::shared_ptr<DropDownFilterHost> filters_;
    std::shared_ptr<platform::Timer> holdTimer_;
    bool isLoading_ = false;
    bool isEndPullLoading_ = false;
};

}  // namespace quv
