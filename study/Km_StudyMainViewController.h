#pragma once
// The study hub, a tab root of its edition: four fixed rows, "圈子" (the class
// circles), "学习" (the study main screen), "关注" (the partner site's follow
// page) and "活动" (the activity page). "关注" carries a red flag while the
// partner site has newer posts and the built-in follow page is in use; the
// same flag lights the dot of tab 2. The flag follows the red-dot area of
// the partner site: as a tab root the hub stores the area's state as the
// role's partner-site flag and sets the tab dot; opening "关注" clears the
// area. Where the look says so, the first three rows open learning-app
// pages instead. Opened by name without values.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "data/Edition.h"
#include "logic-bases/BaseLogicViewController.h"
#include "platform/ui/TableView.h"

namespace quv {

class TzIconTextCellModel;

// The hub's rows by edition: the learning apps whose pages "圈子", "学习" and
// "关注" open (0: the row opens its own screen).
struct KmStudyHubLook {
    int64_t circleApp = 0;
    int64_t studyApp = 0;
    int64_t focusApp = 0;

    static const KmStudyHubLook& current() { return table().current(); }
    static const KmStudyHubLook& of(std::string_view edition) { return table().of(edition); }
    static const EditionTable<KmStudyHubLook>& table();
};

class Km_StudyMainViewController : public BaseLogicViewController,
                                   public platform::ui::TableViewDataSource,
                                   public platform::ui::TableViewDelegate {
public:
    static constexpr const char* kClassName = "Km_StudyMainViewController";
    static constexpr const char* kCircleTitle = "圈子";
    static constexpr const char* kStudyTitle = "学习";
    static constexpr const char* kFocusTitle = "关注";
    static constexpr const char* kActivityTitle = "活动";
    static constexpr const char* kCellIdentifier = "DiscoveryCellIdentifier";
    static constexpr const char* kActivityUrlKey = "TeacherActivityURL";
    static constexpr const char* kActivityTitleKey = "TeacherActivityTitle";
    static constexpr int64_t kFocusTab = 2;
    static constexpr const char* kBrowserScreen = "BaseWebViewController";
    static constexpr uint64_t kAppPageKind = 168;
    static constexpr uint64_t kFocusPageKind = 8;
    static constexpr uint64_t kActivityPageKind = 1024;

    ~Km_StudyMainViewController() override;

    std::shared_ptr<platform::ui::TableView> centerTable;
    const std::vector<std::shared_ptr<TzIconTextCellModel>>& infoArray() const { return infoArray_; }

    void createEvents() override;
    void viewWillAppear(bool animated) override;

    void registerNotify();
    void loadToolData();
    void setupPersonCenterTable();
    void setNewsCellRedFlag();
    void loginSuccess(const platform::Notification& notification) override;
    void logoutSuccess();

    long numberOfRowsInSection(platform::ui::TableView&, long) override { return static_cast<long>(infoArray_.size()); }
    double heightForRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override { return 64; }
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(platform::ui::TableView& table,
                                                                       const platform::ui::IndexPath& path) override;
    void didSelectRowAtIndexPath(platform::ui::TableView& table, const platform::ui::IndexPath& path) override;

private:
    void openAppPage(int64_t cpId);
    void openFocusPage();
    void openActivityPage();
    std::vector<std::shared_ptr<TzIconTextCellModel>> infoArray_;
};

}  // namespace quv
