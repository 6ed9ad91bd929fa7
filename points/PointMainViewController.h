#pragma once
// The monthly points ("我的积分"): the head card with the exchangeable points
// counted up and its exchange and exchange-records buttons, then one section
// per month of the reply (the first titled "本月", with the note under it),
// each with its SMS, ordered-service and client points. The rules, exchange
// and records pages are the reply's addresses, opened in the in-app
// browser; without an address a button does nothing. A pull-down loads
// again; each reply replaces the months and restarts the count-up.
//
// Pushed by the discovery screens and the phone binding, or presented by
// name at the root of a stack of its own; its back button returns to the
// edition's discovery screen when it is in the stack, else goes back as
// the base does. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/TableView.h"
#include "shell/base/BaseViewController.h"
#include "views/tables/QuvSwipeDeleteTableView.h"

namespace quv {

class CentModel;
class PointView;

class PointMainViewController : public BaseViewController,
                                public platform::ui::TableViewDataSource,
                                public platform::ui::TableViewDelegate,
                                public QuvSwipeDeleteTableViewRefreshDelegate {
public:
    static constexpr const char* kClassName = "PointMainViewController";
    static constexpr const char* kTitle = "我的积分";
    static constexpr const char* kCellIdentifier = "PointCell";
    static constexpr const char* kThisMonth = "本月";
    static constexpr const char* kFooterText = "本月积分为当月所得积分，下个月会自动转为可兑换积分";
    static constexpr const char* kExchangeTitle = "积分兑换";
    static constexpr const char* kRecordsTitle = "积分兑换记录";
    static constexpr const char* kRulesTitle = "积分规则";
    static constexpr const char* kWarmTips =
        "温馨提示：\n1、非实名制和停机用户不能兑换话费；\n2、兑换话费为专款话费，专款话费只能消费国内非SP业务，"
        "消费时优先使用，但不能转移，不能退款，且在您的专款余额中体现；\n3、每月获得积分不能立即兑换，"
        "将在下个月月初转换为可兑换积分后方可进行兑换；\n4、每月定制积分显示以下月月初为准。";
    static constexpr double kRowHeight = 40;
    static constexpr double kFooterHeight = 30;

    // One row of a month: "TITLE" and "POINT".
    struct Row {
        std::string title;
        int64_t point = 0;
    };

    void createFields() override;
    void createViews() override;
    void createEvents() override;

    // The monthly points request (also the pull-down's).
    void loadCentInfo();
    void convertBtnAction();
    void convertRecordBtnAction();
    void pointExplanation();
    void popViewController() override;
    void beginHeaderAction() override { loadCentInfo(); }
    void beginFooterRefesh() override {}

    long numberOfSectionsInTableView(platform::ui::TableView&) override;
    long numberOfRowsInSection(platform::ui::TableView&, long section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(platform::ui::TableView& table,
                                                                       const platform::ui::IndexPath& path) override;
    double heightForRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override {
        return kRowHeight;
    }
    double heightForHeaderInSection(platform::ui::TableView&, long) override;
    double heightForFooterInSection(platform::ui::TableView&, long section) override;
    std::shared_ptr<platform::ui::View> viewForHeaderInSection(platform::ui::TableView&, long section) override;
    std::shared_ptr<platform::ui::View> viewForFooterInSection(platform::ui::TableView&, long section) override;

    // ---- State (read by tests) -------------------------------------------------------------
    std::shared_ptr<CentModel> centModel;
    std::vector<std::vector<Row>> centItemArray;
    std::shared_ptr<PointView> headView;
    std::shared_ptr<QuvSwipeDeleteTableView> tableView;

private:
    void showCentModel(const std::shared_ptr<CentModel>& model);
};

}  // namespace quv
