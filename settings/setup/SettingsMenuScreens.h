#pragma once
// Three small list screens of the settings that nothing in the client opens
// yet: the accessibility menu (to the two-choice app lock and the picture
// quality), the picture quality for uploads and downloads (held by the
// screen only) and a clear-cache list whose rows do nothing. Main thread only.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/TableView.h"
#include "shell/base/BaseViewController.h"

namespace quv {

// A screen that fills itself with one grouped table it is the data source and delegate of.
class SettingsListScreen : public BaseViewController,
                           public platform::ui::TableViewDataSource,
                           public platform::ui::TableViewDelegate {
public:
    void createViews() override;
    std::shared_ptr<platform::ui::TableView> table() const { return table_; }
    double heightForRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override { return 44; }

protected:
    // A row with its title in 15 points and the settings' arrow.
    std::shared_ptr<platform::ui::TableViewCell> arrowRow(platform::ui::TableView& table, const std::string& reuse,
                                                          const std::string& title);

private:
    std::shared_ptr<platform::ui::TableView> table_;
};

class AssessibilityViewController : public SettingsListScreen {
public:
    static constexpr const char* kClassName = "AssessibilityViewController";
    const std::vector<std::string> dataSource = {"密码锁设置", "图像质量设置"};

    long numberOfRowsInSection(platform::ui::TableView&, long) override { return 2; }
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(platform::ui::TableView&,
                                                                       const platform::ui::IndexPath&) override;
    void didSelectRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override;
};

class ImageQualityViewController : public SettingsListScreen {
public:
    static constexpr const char* kClassName = "ImageQualityViewController";
    static constexpr const char* kRowTitles[] = {"高清", "普通"};
    static constexpr const char* kSectionTitles[] = {"上传图片质量", "下载图片质量"};

    void viewDidLoad() override;
    // The marks by section and row: "普通" marked in both at first.
    std::array<std::array<int, 2>, 2> dataSource = {{{0, 1}, {0, 1}}};

    long numberOfSectionsInTableView(platform::ui::TableView&) override { return 2; }
    long numberOfRowsInSection(platform::ui::TableView&, long) override { return 2; }
    std::optional<std::string> titleForHeaderInSection(platform::ui::TableView&, long section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(platform::ui::TableView&,
                                                                       const platform::ui::IndexPath&) override;
    void didSelectRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override;
};

class ClearCacheViewController : public SettingsListScreen {
public:
    static constexpr const char* kClassName = "ClearCacheViewController";
    const std::vector<std::string> dataSource = {"清除所有聊天记录", "清除声音缓存", "清除图片缓存"};

    long numberOfRowsInSection(platform::ui::TableView&, long) override { return 3; }
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(platform::ui::TableView&,
                                                                       const platform::ui::IndexPath&) override;
    void didSelectRowAtIndexPath(platform::ui::TableView& table, const platform::ui::IndexPath& indexPath) override;
};

}  // namespace quv
