#pragma once
// The study tab "学习": a header (the edition's picture or a strip of its
// theme colour behind the search entry, and the row of up to four recently
// used apps, each with its name) over the learning apps the server offers
// the role, one app card each, under the filter bar of school stage,
// subject and content type. A tap on an app opens it through the shell's
// opener when it opens at once, else pushes its detail; a recently used app
// moves to the front and opens at once; the search hands its pick back and
// the detail opens. The list loads at the first showing, on a pull-down, on
// sign-in and on every notice that an app's state may have changed
// (session/ServiceStateNotice.h); the recent row also on every opened app
// ("cn.nerbo.quv.APPExperience"), and it empties on sign-out. The apps kept
// from the last answer for the same filters show at once, under the
// spinner, until the fresh answer replaces them. A failed list shows the
// header, and under it, while no app shows, the failure with "再试一次";
// apps shown stay. Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "logic-bases/BaseTableViewLogicViewController.h"
#include "platform/ui/CollectionView.h"
#include "study/SearchListViewControlerDelegate.h"

namespace platform {
struct Notification;
}
namespace platform::ui {
class ImageView;
class Label;
}  // namespace platform::ui

namespace quv {

class BasePhotoCollectionView;
class CPModel;
class DropDownFilterHost;
class NbButton;

class StudyForSorvikViewController : public BaseTableViewLogicViewController,
                                     public platform::ui::TableViewDataSource,
                                     public platform::ui::TableViewDelegate,
                                     public platform::ui::CollectionViewDataSource,
                                     public platform::ui::CollectionViewDelegate,
                                     public SearchListViewControlerDelegate {
public:
    static constexpr const char* kClassName = "StudyForSorvikViewController";
    static constexpr const char* kTabTitle = "学习";
    static constexpr const char* kHeaderPicture = "study_background";
    static constexpr const char* kSearchIcon = "gray_search_icon";
    static constexpr const char* kRecentTitle = "最近使用";
    static constexpr const char* kSearchTitle = "搜索";
    static constexpr const char* kRecentCell = "collectionCellID";
    static constexpr size_t kRecentCount = 4;
    // The recently-used row: its title over the apps, each an icon with its name under it.
    static constexpr double kRecentRowHeight = 125;
    static constexpr double kRecentItemWidth = 60;
    static constexpr double kRecentItemHeight = 80;

    StudyForSorvikViewController();

    const std::vector<std::shared_ptr<CPModel>>& cpListDataSource() const { return cpListDataSource_; }
    const std::vector<std::shared_ptr<CPModel>>& lastStudyDataSource() const { return lastStudyDataSource_; }
    std::shared_ptr<platform::ui::View> headerView() const { return headerView_; }
    // The header's top behind the search entry (the picture or the theme strip).
    std::shared_ptr<platform::ui::ImageView> headerStrip() const { return headerPicture_; }
    std::shared_ptr<platform::ui::View> headerStudyContainerView() const { return headerStudyContainerView_; }
    std::shared_ptr<BasePhotoCollectionView> collectionView() const { return collectionView_; }
    std::shared_ptr<NbButton> searchButton() const { return searchButton_; }
    std::shared_ptr<DropDownFilterHost> filters() const { return filters_; }

    void createFields() override;
    void createViews() override;
    void createEvents() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    void refreshData();
    void requestCpList();
    void requestCPRecent();
    void makeUpHeaderView();
    void loadCpList(const std::vector<std::shared_ptr<CPModel>>& apps);
    void navigationSearchButtonAction();
    void handleAction(platform::ui::Control& sender);
    void loginSuccess(const platform::Notification& notification) override;
    void logoutSuccess();
    void didSelectRowAtIndexPath(const std::shared_ptr<CPModel>& app) override;

    long numberOfRowsInSection(platform::ui::TableView&, long) override;
    double heightForRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override { return 120; }
    double heightForHeaderInSection(platform::ui::TableView&, long) override;
    double heightForFooterInSection(platform::ui::TableView&, long) override { return 1; }
    std::shared_ptr<platform::ui::View> viewForHeaderInSection(platform::ui::TableView&, long) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(platform::ui::TableView& table,
                                                                       const platform::ui::IndexPath& path) override;
    void didSelectRowAtIndexPath(platform::ui::TableView& table, const platform::ui::IndexPath& path) override;

    long numberOfItemsInSection(platform::ui::CollectionView&, long) override;
    std::shared_ptr<platform::ui::CollectionViewCell> cellForItemAtIndexPath(
        platform::ui::CollectionView& view, const platform::ui::IndexPath& path) override;
    void didSelectItemAtIndexPath(platform::ui::CollectionView& view, const platform::ui::IndexPath& path) override;

private:
    void openApp(const std::shared_ptr<CPModel>& app);
    void pushDetail(int64_t cpId);
    void endPullLoading();
    // While the last list failed (listFailure_, the road's code) and no app
    // shows: the network-broken or load-failed prompt with "再试一次" under
    // the header and the filter bar (the table's footer), as high as they
    // leave room for, laid anew with the header.
    void placeListFailure();
    void paintHeaderStrip();
    void requestCategories();
    std::vector<std::shared_ptr<CPModel>> cpListDataSource_;
    std::vector<std::shared_ptr<CPModel>> lastStudyDataSource_;
    std::shared_ptr<platform::ui::View> headerView_;
    std::shared_ptr<platform::ui::ImageView> headerPicture_;
    std::shared_ptr<platform::ui::View> headerStudyContainerView_;
    std::shared_ptr<platform::ui::Label> recentLabel_;
    std::shared_ptr<BasePhotoCollectionView> collectionView_;
    std::shared_ptr<NbButton> searchButton_;
    std::shared_ptr<platform::ui::View> sectionHeader_;
    std::shared_ptr<DropDownFilterHost> filters_;
    bool isEndPullLoading_ = false;
    std::optional<int64_t> listFailure_;
};

}  // namespace quv
