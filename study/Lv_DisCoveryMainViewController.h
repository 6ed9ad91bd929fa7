#pragma once
// The discovery hub "发现" of its edition in three sections: the role's tool
// rows, the learning apps the back end recommends (closed by "精品推荐",
// which opens the app market) and the role's web functions of kind 5. The
// web functions show only together with the recommended apps. A newly
// recommended app carries a red "NEW" mark (a role-private flag under its
// name) until it is first opened; after a rebuild and after a tap the hub
// posts "cn.nerbo.quv.unreadMessage" with {"isShow", "index"} for the
// recommended apps. Everything is rebuilt on loading, sign-in, sign-out and
// each return of the application. Opened by name without values.
#include <memory>
#include <string>
#include <vector>

#include "data/Edition.h"
#include "logic-bases/BaseLogicViewController.h"
#include "platform/ui/TableView.h"
#include "study/DiscoveryHubKit.h"

namespace quv {

class TzIconTextCellModel;

// The hub by edition.
struct LvDiscoveryLook {
    // A teacher gets the row "我的积分", which opens the points or the phone binding.
    bool pointsRow = true;

    static const LvDiscoveryLook& current() { return table().current(); }
    static const LvDiscoveryLook& of(std::string_view edition) { return table().of(edition); }
    static const EditionTable<LvDiscoveryLook>& table();
};

class Lv_DisCoveryMainViewController : public BaseLogicViewController,
                                       public platform::ui::TableViewDataSource,
                                       public platform::ui::TableViewDelegate {
public:
    static constexpr const char* kClassName = "Lv_DisCoveryMainViewController";
    static constexpr const char* kTitle = "发现";
    static constexpr const char* kCellIdentifier = DiscoveryHubKit::kCellIdentifier;
    static constexpr int64_t kNewMarkTag = 1111;
    static constexpr const char* kMarketTitle = "精品推荐";
    static constexpr uint64_t kWebFunctionKind = 5;

    Lv_DisCoveryMainViewController();
    ~Lv_DisCoveryMainViewController() override;

    std::shared_ptr<platform::ui::TableView> tabelView;
    using Rows = DiscoveryHubKit::Rows;
    const Rows& sectionOneArray() const { return sectionOneArray_; }
    const Rows& sectionTwoArray() const { return sectionTwoArray_; }
    const Rows& sectionThreeArray() const { return sectionThreeArray_; }

    void createViews() override;
    void createEvents() override;
    void viewWillAppear(bool animated) override;

    void reloadToolData();
    void loadSectionOneArrayData();
    void loadDataFromServer();
    void loadCPDataFromServer();
    void didSelectCellModelItem(const TzIconTextCellModel& model);
    void navigationVCWithModel(const TzIconTextCellModel& model);
    void notifyIfNewFunction();

    long numberOfSectionsInTableView(platform::ui::TableView&) override;
    long numberOfRowsInSection(platform::ui::TableView&, long section) override;
    double heightForRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override {
        return DiscoveryHubKit::kRowHeight;
    }
    double heightForHeaderInSection(platform::ui::TableView&, long section) override { return section == 0 ? 0 : 10; }
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(platform::ui::TableView& table,
                                                                       const platform::ui::IndexPath& path) override;
    void didSelectRowAtIndexPath(platform::ui::TableView& table, const platform::ui::IndexPath& path) override;

private:
    const Rows* rowsOf(long section) const;
    Rows sectionOneArray_;
    Rows sectionTwoArray_;
    Rows sectionThreeArray_;
};

}  // namespace quv
