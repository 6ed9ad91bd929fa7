#pragma once
// The menu of the three ways to join a class, at the root of the joining
// stack that the base screen's gate presents: scanning the teacher's QR
// code, typing the class code, or applying with the child's data. Each way
// is pushed on the same stack, so a completed join closes it at once.
// Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "logic-bases/BaseLogicViewController.h"
#include "platform/ui/TableView.h"

namespace quv {

class TzNameValueModel;

class JoinClassGroupMainViewController : public BaseLogicViewController,
                                         public platform::ui::TableViewDataSource,
                                         public platform::ui::TableViewDelegate {
public:
    static constexpr const char* kClassName = "JoinClassGroupMainViewController";
    static constexpr const char* kTitle = "加入班级";
    // The scanner's title when it is opened for joining a class.
    static constexpr const char* kScannerTitle = "扫码加入班级";
    static constexpr double kRowHeight = 60;

    void viewDidLoad() override;

    // The three rows: scan, class code, application.
    const std::vector<std::shared_ptr<TzNameValueModel>>& dataSource() const { return dataSource_; }
    std::shared_ptr<platform::ui::TableView> mainTableView();

    long numberOfSectionsInTableView(platform::ui::TableView&) override { return 2; }
    long numberOfRowsInSection(platform::ui::TableView&, long section) override { return 2 - section; }
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(platform::ui::TableView&,
                                                                       const platform::ui::IndexPath&) override;
    double heightForRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override {
        return kRowHeight;
    }
    double heightForHeaderInSection(platform::ui::TableView&, long section) override { return section == 0 ? 1 : 15; }
    double heightForFooterInSection(platform::ui::TableView&, long) override { return 1; }
    void didSelectRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override;

private:
    std::vector<std::shared_ptr<TzNameValueModel>> dataSource_;
    std::shared_ptr<platform::ui::TableView> mainTableView_;
};

}  // namespace quv
