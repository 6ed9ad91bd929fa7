#pragma once
// The points centre ("积分中心") of the default edition: one page of three
// rows: the points card of the current role with its daily sign-in, the
// picture on how a teacher or a parent earns points, and the exchange
// centre with up to three goods of the market. "积分明细" opens the points
// detail page once a summary has brought its address; "兑换中心" opens the
// market and a goods row its detail. The summary and the market list are
// asked for when the page is built and again each time it comes into view;
// a failure leaves the page as it was.
//
// The personal centre presents it by name at the root of a stack of its
// own; its back button closes that stack. Main thread only.
#include <memory>

#include "platform/ui/TableView.h"
#include "points/TlPointsExchangeCellDelegate.h"
#include "shell/base/BaseViewController.h"

namespace quv {

class TlPointListModel;
class TlPointsHomeModel;

class TlPointsMainViewController : public BaseViewController,
                                   public platform::ui::TableViewDataSource,
                                   public platform::ui::TableViewDelegate,
                                   public TlPointsExchangeCellDelegate {
public:
    static constexpr const char* kClassName = "TlPointsMainViewController";
    static constexpr const char* kTitle = "积分中心";
    static constexpr const char* kTeachersPicture = "howToMakePointsForTeachers";
    static constexpr const char* kParentsPicture = "howToMakePointsForParents";

    void createFields() override;
    void createViews() override;
    void createEvents() override;
    void viewWillAppear(bool animated) override;

    // The summary and the market list requests.
    void network();
    void networkList();
    // The market.
    void pressMark();
    // The points detail page (nothing before a summary brought its address).
    void openPointsDetail();
    void navigationToPointDetailWithGoodsId(const std::shared_ptr<TlItemModel>& goods) override;

    long numberOfSectionsInTableView(platform::ui::TableView&) override { return 3; }
    long numberOfRowsInSection(platform::ui::TableView&, long) override { return 1; }
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(platform::ui::TableView& table,
                                                                       const platform::ui::IndexPath& path) override;
    double heightForRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath& path) override;
    double heightForHeaderInSection(platform::ui::TableView&, long) override { return 0; }
    double heightForFooterInSection(platform::ui::TableView&, long) override { return 0; }

    // ---- State (read by tests) -------------------------------------------------------------
    std::shared_ptr<platform::ui::TableView> tableView;
    std::shared_ptr<TlPointsHomeModel> model;
    std::shared_ptr<TlPointListModel> listModel;
};

}  // namespace quv
