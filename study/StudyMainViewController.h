#pragma once
// The study screen of the other editions: one table with, for a parent or
// a student, the banner block "马上学习", the child's latest learning
// records "我孩子的学习轨迹" and the recommended apps "精品推荐", under a
// pager of the app list's advertisements; a teacher (and everybody in the
// editions that show the app list alone) sees the apps only. An app row
// opens the app or its detail, a banner or an advertisement its page, the
// study button the learning path. A refresh (first appearance, pull-down,
// sign-in) asks for the apps and, for anybody but a teacher, the banners
// (the stored ones first) and the first page of records; an appearance
// within 20 seconds of the last refresh does not refresh again, unless an
// advertisement or the learning path was opened in between. The apps alone
// are asked for again on every notice that an app's state may have changed
// (session/ServiceStateNotice.h), so their ordered marks follow an order
// wherever the screen stands. Opened by name
// without values. Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "logic-bases/BaseTableViewLogicViewController.h"
#include "platform/foundation/RunLoop.h"
#include "study/CPStudyModels.h"
#include "study/StudyBannerModelSelectedDelegate.h"
#include "views/tables/QuvSwipeDeleteTableView.h"

namespace platform {
struct Notification;
}
namespace platform::ui {
class Button;
class Control;
}  // namespace platform::ui

namespace quv {

class ADModel;
class ADScrollView;
class CPModel;
class StudyBannerModel;

class StudyMainViewController : public BaseTableViewLogicViewController,
                                public platform::ui::TableViewDataSource,
                                public platform::ui::TableViewDelegate,
                                public QuvSwipeDeleteTableViewRefreshDelegate,
                                public StudyBannerModelSelectedDelegate {
public:
    static constexpr const char* kClassName = "StudyMainViewController";
    static constexpr const char* kBannerTitle = "马上学习";
    static constexpr const char* kRecordsTitle = "我孩子的学习轨迹";
    static constexpr const char* kAppsTitle = "精品推荐";
    static constexpr const char* kNoRecordsText = "您的小孩还没有学习记录";
    static constexpr const char* kNoMoreRecordsText = "没有更多学习记录";
    static constexpr const char* kMoreRecordsFormat = "您的小孩还有%ld条学习记录";
    static constexpr const char* kNoAppsText = "暂无学习应用";
    static constexpr const char* kEmptyIcon = "empty/km_empty_study";
    static constexpr const char* kOldEmptyIcon = "emptyDataIcon.pics/not_ScoreData";
    static constexpr const char* kRecordPlaceholder = "teacher";
    static constexpr const char* kLevelFunction = "LevelFor_CampusMainViewController";
    static constexpr int64_t kPageSize = 10;
    static constexpr platform::Duration kRefreshGuard{20'000};
    // Section kinds.
    static constexpr long kBannerKind = 0;
    static constexpr long kRecordKind = 1;
    static constexpr long kAppKind = 2;

    StudyMainViewController();

    const std::vector<std::shared_ptr<CPModel>>& cpListDataSource() const { return cpListDataSource_; }
    const std::vector<std::shared_ptr<ADModel>>& advImgNameList() const { return advImgNameList_; }
    const std::vector<std::shared_ptr<CPScoreModel>>& scoreArray() const { return scoreArray_; }
    int64_t totalScore() const { return totalScore_; }
    const std::optional<CPBannerResult>& bannerDic() const { return bannerDic_; }
    bool isLoading() const { return isLoading_; }
    std::shared_ptr<ADScrollView> adScrollView();
    std::shared_ptr<StudyBannerModel> bannerModel();
    std::shared_ptr<platform::ui::View> footerView();

    void createFields() override;
    void createViews() override;
    void createEvents() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidAppear(bool animated) override;

    void refreshData();
    void requestCpList();
    void requestCPBanner();
    void loadStudyData();
    void loadCpList(const std::vector<std::shared_ptr<CPModel>>& apps);
    void loadAdvData(const std::vector<std::shared_ptr<ADModel>>& ads);
    void reloadCPBanner(const CPBannerResult& banners);
    long getBannerModeType() const;
    // The section's kind: 0 banners, 1 learning records, 2 apps.
    long changeTeacherSectionToParent(long section) const;
    void setLoadingForNo() { isLoading_ = false; }
    void loginSuccess(const platform::Notification& notification) override;

    void handleAction(platform::ui::Control& sender);
    void navigationToWebVC(long index);
    void modelSelectedIndex(StudyBannerModel& model, int64_t index) override;
    void studyPathAction();
    void beginHeaderAction() override {}
    void beginFooterRefesh() override {}

    long numberOfSectionsInTableView(platform::ui::TableView&) override;
    long numberOfRowsInSection(platform::ui::TableView&, long section) override;
    double heightForRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath& path) override;
    double heightForHeaderInSection(platform::ui::TableView&, long section) override;
    std::shared_ptr<platform::ui::View> viewForHeaderInSection(platform::ui::TableView&, long section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(platform::ui::TableView& table,
                                                                       const platform::ui::IndexPath& path) override;
    void didSelectRowAtIndexPath(platform::ui::TableView& table, const platform::ui::IndexPath& path) override;

private:
    bool showsParentSections() const;
    void endPullLoading();
    void showListFailure(const std::string& text, int64_t code);
    // While the last app list failed and no app shows: the network-broken or
    // load-failed prompt with "再试一次" under the sections (the table's
    // footer), laid anew when the banners or the records above change.
    void placeListFailure();
    void updateAdvView();
    // The login gate and, where the look asks, the level check; then the action.
    void whenAllowed(std::function<void()> action);
    void openOrDetail(const std::shared_ptr<CPModel>& app);
    std::shared_ptr<platform::ui::TableViewCell> recordCell(long row);
    std::shared_ptr<platform::ui::TableViewCell> bannerCell();

    std::vector<std::shared_ptr<CPModel>> cpListDataSource_;
    std::vector<std::shared_ptr<ADModel>> advImgNameList_;
    std::shared_ptr<ADModel> currentAdvModel_;
    std::optional<CPBannerResult> bannerDic_;
    std::shared_ptr<StudyBannerModel> bannerModel_;
    std::shared_ptr<CPBannerModel> selectBannerModel_;
    std::vector<std::shared_ptr<CPScoreModel>> scoreArray_;
    int64_t totalScore_ = 0;
    bool isLoading_ = false;
    bool isEndPullLoading_ = false;
    std::optional<int64_t> listFailure_;
    std::shared_ptr<platform::Timer> guardTimer_;
    std::shared_ptr<ADScrollView> adScrollView_;
    std::shared_ptr<platform::ui::View> footerView_;
};

}  // namespace quv
