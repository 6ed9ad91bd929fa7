#pragma once
// The about screen: the application's icon, "<brand>iOS客户端" and its
// version, and the rows "功能介绍" (the feature list), "检查更新" (whether a
// newer version is said to exist; a tap does nothing) and "帮助反馈" (the
// signature editor in feedback mode). The feature introduction list
// (IntroduceViewController) starts empty; a row, when there is one, opens
// the portal's page. Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/TableView.h"
#include "shell/base/BaseViewController.h"

namespace quv {

class AboutViewController : public BaseViewController,
                            public platform::ui::TableViewDataSource,
                            public platform::ui::TableViewDelegate {
public:
    static constexpr const char* kClassName = "AboutViewController";
    static constexpr const char* kNewVersionText = "发现新版本，点击更新";
    static constexpr const char* kCurrentText = "已经是最新版";

    // The screen title "关于<brand>" and the name line "<brand>iOS客户端".
    static std::string screenTitle();
    static std::string clientName();
    // A newer version is said to exist for any short version but "1.0".
    static bool needUpdateVersionFor(const std::string& shortVersion) { return shortVersion != "1.0"; }

    void viewDidLoad() override;
    void createViews() override;
    void updateAppVersion() {}

    const std::vector<std::string>& dataSource() const { return dataSource_; }
    bool needUpdateVersion() const { return needUpdateVersion_; }
    std::shared_ptr<platform::ui::TableView> aboutTableView() const { return table_; }

    long numberOfRowsInSection(platform::ui::TableView&, long) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(platform::ui::TableView&,
                                                                       const platform::ui::IndexPath&) override;
    double heightForRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override { return 44; }
    void didSelectRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override;

private:
    std::vector<std::string> dataSource_ = {"功能介绍", "检查更新", "帮助反馈"};
    bool needUpdateVersion_ = false;
    std::shared_ptr<platform::ui::TableView> table_;
};

class IntroduceViewController : public BaseViewController,
                                public platform::ui::TableViewDataSource,
                                public platform::ui::TableViewDelegate {
public:
    static constexpr const char* kClassName = "IntroduceViewController";
    struct Entry {
        std::string title;
        std::string detailTitle;
    };

    void viewDidLoad() override;
    void createViews() override;

    std::vector<Entry> dataSource;
    std::shared_ptr<platform::ui::TableView> mainTable() const { return table_; }

    long numberOfRowsInSection(platform::ui::TableView&, long) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(platform::ui::TableView&,
                                                                       const platform::ui::IndexPath&) override;
    double heightForRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override { return 44; }
    void didSelectRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override;

private:
    std::shared_ptr<platform::ui::TableView> table_;
};

}  // namespace quv
