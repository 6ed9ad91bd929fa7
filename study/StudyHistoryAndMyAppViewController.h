#pragma once
// The recently used apps (`vcType` 1: "最近使用", each row with its last
// study time) or the user's ordered apps (any other type: "我的应用"), from
// command 10096 with the type, loaded as the screen opens and again on every
// notice that an app's state may have changed (session/ServiceStateNotice.h).
// "进入" opens an ordered app at
// once and pushes any other's detail; a tap on the row does nothing. An
// empty list says "暂无使用记录" or "暂无订购学习应用"; a failed one shows its
// failure text and, in the list, its failure with "再试一次", which loads it
// again. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "logic-bases/BaseTableViewLogicViewController.h"

namespace quv {

class CPModel;

class StudyHistoryAndMyAppViewController : public BaseTableViewLogicViewController,
                                           public platform::ui::TableViewDataSource,
                                           public platform::ui::TableViewDelegate {
public:
    static constexpr const char* kClassName = "StudyHistoryAndMyAppViewController";
    static constexpr const char* kCellIdentifier = "StudyAppRecordCellID";
    static constexpr const char* kEmptyIcon = "emptyDataIcon.pics/not_ScoreData";

    uint64_t vcType = 1;
    void setVcType(uint64_t type) { vcType = type; }
    const std::vector<std::shared_ptr<CPModel>>& dataSource() const { return dataSource_; }
    const std::string& msg() const { return msg_; }

    void loadData() override;
    void createViews() override;
    void createEvents() override;
    void requestCPRecentByType();
    void rightBtnClicked(platform::ui::Control& sender);

    long numberOfRowsInSection(platform::ui::TableView&, long) override {
        return static_cast<long>(dataSource_.size());
    }
    double heightForRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override { return 70; }
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(platform::ui::TableView& table,
                                                                       const platform::ui::IndexPath& path) override;

private:
    // The network-broken or load-failed prompt with "再试一次" as the table's footer.
    void showListFailure(int64_t code);
    std::vector<std::shared_ptr<CPModel>> dataSource_;
    std::string msg_;
};

}  // namespace quv
