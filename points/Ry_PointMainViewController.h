#pragma once
// The gold beans ("我的金豆", the unit's word from the "Points" texts): the
// head card with the bean total counted up, the reply's recommendation in
// parentheses under it, and the months of the reply, each a header with
// its description that opens or closes on a tap to list its awards (what
// was done how often, and the beans it earned). Each reply opens its first
// month; several months may be open at once. The rules, exchange and
// records pages are the reply's addresses (nothing without one); the share
// button invites others with the total through the sharing helper.
//
// Presented by name at the root of a stack of its own; its back button
// closes that stack. A pull-down loads again. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Text.h"
#include "platform/ui/TableView.h"
#include "shell/base/BaseViewController.h"
#include "views/tables/QuvSwipeDeleteTableView.h"

namespace quv {

class CentGoldBeanItemModel;
class CentGoldBeanModel;
class PointView;

class Ry_PointMainViewController : public BaseViewController,
                                   public platform::ui::TableViewDataSource,
                                   public platform::ui::TableViewDelegate,
                                   public QuvSwipeDeleteTableViewRefreshDelegate {
public:
    static constexpr const char* kClassName = "Ry_PointMainViewController";
    static constexpr const char* kCellIdentifier = "PointCell";
    static constexpr const char* kThisMonth = "本月";
    static constexpr const char* kShareText =
        "我在SorvikTessivo获得了%ld的金豆，可兑换话费和流量，邀请您也来试试，APP下载地址：%@";
    static constexpr const char* kSharedText = "分享成功";
    static constexpr int64_t kHeaderTagBase = 500;
    static constexpr double kRowHeight = 40;

    void loadData() override;
    void createFields() override;
    void createViews() override;
    void createEvents() override;

    // The gold-bean request (also the pull-down's).
    void loadGoldBeans();
    void convertBtnAction();
    void convertRecordBtnAction();
    void pointExplanation();
    void shareTopic();
    // Opens or closes the month of the header with that tag (section + 500).
    void headerTaped(int64_t tag);
    void beginHeaderAction() override { loadGoldBeans(); }
    void beginFooterRefesh() override {}

    // The number before "次" and before "颗" in a text; empty when there is none.
    static platform::text::Range getDigitRangeFromStr(const std::string& text);
    static platform::text::Range getDigitRangeFromSctionStr(const std::string& text);
    // The invitation text of a total and the download address.
    static std::string shareText(int64_t total, const std::string& address);

    long numberOfSectionsInTableView(platform::ui::TableView&) override;
    long numberOfRowsInSection(platform::ui::TableView&, long section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(platform::ui::TableView& table,
                                                                       const platform::ui::IndexPath& path) override;
    double heightForRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override {
        return kRowHeight;
    }
    double heightForHeaderInSection(platform::ui::TableView&, long section) override;
    std::shared_ptr<platform::ui::View> viewForHeaderInSection(platform::ui::TableView&, long section) override;

    // ---- State (read by tests) -------------------------------------------------------------
    std::string pointText;
    std::shared_ptr<CentGoldBeanModel> centModel;
    std::vector<std::shared_ptr<CentGoldBeanItemModel>> centItemArray;
    std::shared_ptr<PointView> headView;
    std::shared_ptr<QuvSwipeDeleteTableView> tableView;

private:
    void showGoldBeans(const std::shared_ptr<CentGoldBeanModel>& model);
    std::shared_ptr<CentGoldBeanItemModel> monthAt(long section) const;
    // "本月", the month of this year, or the year and month.
    static std::string monthTitle(const CentGoldBeanItemModel& month);
};

}  // namespace quv
