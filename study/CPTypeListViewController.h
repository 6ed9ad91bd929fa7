#pragma once
// The recommended learning apps of one type (command 10099 with the type),
// one app card each. A tap on a row opens the app when it opens at once,
// else records the recommended-app usage event and pushes its detail; the
// card's button does the same without the event. No apps shows "暂无学习应用"
// over the list; a failed load with no app shown shows the network-broken or
// load-failed prompt with "再试一次" instead (apps shown stay), and its text;
// a pull-down loads again, and so does every notice that an app's state may
// have changed (session/ServiceStateNotice.h). The opener sets `typeId` before it pushes the
// screen, and the title after (the route "CPTypeListViewController" takes
// "typeId" and "title"). Main thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include "logic-bases/BaseTableViewLogicViewController.h"
#include "platform/ui/TableView.h"

namespace quv {

class CPModel;

class CPTypeListViewController : public BaseTableViewLogicViewController,
                                 public platform::ui::TableViewDataSource,
                                 public platform::ui::TableViewDelegate {
public:
    static constexpr const char* kClassName = "CPTypeListViewController";
    static constexpr const char* kNoAppsText = "暂无学习应用";
    static constexpr const char* kNoAppsImage = "emptyDataIcon.pics/not_ScoreData";
    static constexpr const char* kCellIdentifier = "StudyCell";
    static constexpr double kRowHeight = 150;

    int64_t typeId = 0;
    void setTypeId(int64_t type) { typeId = type; }

    const std::vector<std::shared_ptr<CPModel>>& cpListDataSource() const { return apps_; }
    std::shared_ptr<platform::ui::View> noDataView() const { return noDataView_; }

    void createViews() override;
    void createEvents() override;
    void requestCpList();
    void refreshData();

    long numberOfRowsInSection(platform::ui::TableView&, long) override { return static_cast<long>(apps_.size()); }
    double heightForRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override {
        return kRowHeight;
    }
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& table, const platform::ui::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(platform::ui::TableView& table, const platform::ui::IndexPath& indexPath) override;
    void handleAction(platform::ui::Control& sender);

private:
    void pushDetail(int64_t cpId);
    void endPullLoading();
    void showListFailure(int64_t code);
    std::vector<std::shared_ptr<CPModel>> apps_;
    std::shared_ptr<platform::ui::View> noDataView_;
    bool isEndPullLoading_ = false;
};

}  // namespace quv
