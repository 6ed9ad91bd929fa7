#pragma once
// One learning app presented for download: its icon, name, version and
// "下载", its introduction and its screenshots, from the app's detail
// (command 10083, the app's provider id read as a number). Setting
// `cpModel` titles the screen with the app's name and asks for the detail.
// Main thread only.
#include <memory>

#include "shell/base/BaseViewController.h"

namespace platform::ui {
class ScrollView;
}

namespace quv {

class CPModel;

class CPIntroViewController : public BaseViewController {
public:
    static constexpr const char* kClassName = "CPIntroViewController";
    static constexpr const char* kLoadingText = "正在加载应用信息...";

    void setCpModel(const std::shared_ptr<CPModel>& model);
    const std::shared_ptr<CPModel>& cpModel() const { return cpModel_; }
    const std::shared_ptr<CPModel>& modelInfo() const { return modelInfo_; }
    std::shared_ptr<platform::ui::ScrollView> page() const { return page_; }
    // The screenshot strip; nullptr without pictures.
    std::shared_ptr<platform::ui::ScrollView> screenshotStrip() const { return strip_; }

    void createViews() override;
    void initView();
    void downloadAction();

private:
    std::shared_ptr<CPModel> cpModel_;
    std::shared_ptr<CPModel> modelInfo_;
    std::shared_ptr<platform::ui::ScrollView> page_;
    std::shared_ptr<platform::ui::ScrollView> strip_;
};

}  // namespace quv
