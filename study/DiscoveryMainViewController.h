#pragma once
// The discovery hub "发现" of the editions that have that tab: one list of
// tool rows chosen by the role (scores, points, attendance, courses, the
// app market, the education bureau's page), each opening a screen or a web
// page. A row carries a red "NEW" mark while the role-private flag under
// its title is YES; the first tap stores NO. After every rebuild and tap
// the hub posts "cn.nerbo.quv.unreadMessage" with {"isShow": whether a mark
// is set, "index": the stored tab count minus 1} for the shell's tab dot.
// The rows are rebuilt on loading and on sign-in. Opened by name without
// values.
#include <memory>
#include <string>
#include <vector>

#include "logic-bases/BaseLogicViewController.h"
#include "platform/ui/TableView.h"
#include "study/DiscoveryHubKit.h"

namespace quv {

class TzIconTextCellModel;

class DiscoveryMainViewController : public BaseLogicViewController,
                                    public platform::ui::TableViewDataSource,
                                    public platform::ui::TableViewDelegate {
public:
    static constexpr const char* kClassName = "DiscoveryMainViewController";
    static constexpr const char* kTitle = "发现";
    static constexpr const char* kCellIdentifier = DiscoveryHubKit::kCellIdentifier;
    static constexpr int64_t kNewMarkTag = 111111;
    static constexpr const char* kScoresTitle = "查成绩";
    static constexpr const char* kPointsTitle = "我的积分";
    static constexpr const char* kCoursesTitle = "查课程";
    static constexpr const char* kMarketTitle = "精品应用";
    static constexpr const char* kBureauTitle = "教育局专区";
    static constexpr const char* kNoAddressText = "服务器没有提供功能地址";
    static constexpr const char* kPointsScreen = "PointMainViewController";
    static constexpr const char* kBindingScreen = "BindingPhoneViewController";

    DiscoveryMainViewController();

    // The attendance row's title: the text "attendanceTitle" of "TeachingAids", else "Pellory".
    static std::string attendanceTitle();

    std::shared_ptr<platform::ui::TableView> tabelView;
    const std::vector<std::shared_ptr<TzIconTextCellModel>>& infoArray() const { return infoArray_; }

    void createViews() override;
    void createEvents() override;
    void viewWillAppear(bool animated) override;

    void loadToolData();
    void configTableView();
    void navigationVCWithModel(const TzIconTextCellModel& model);
    void notifyIfNewFunction();
    void navigationToPointMainVC();
    void navigationToBindingVC();

    long numberOfRowsInSection(platform::ui::TableView&, long) override { return static_cast<long>(infoArray_.size()); }
    double heightForRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override {
        return DiscoveryHubKit::kRowHeight;
    }
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(platform::ui::TableView& table,
                                                                       const platform::ui::IndexPath& path) override;
    void didSelectRowAtIndexPath(platform::ui::TableView& table, const platform::ui::IndexPath& path) override;

private:
    std::vector<std::shared_ptr<TzIconTextCellModel>> infoArray_;
};

}  // namespace quv
