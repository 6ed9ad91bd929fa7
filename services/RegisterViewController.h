#pragma once
// The ways to open a service: three pictured rows, scanning a service code
// (the scanner for service codes), the guided opening form, and calling the
// operator's hotline after a confirmation (on a device that can call).
#include <memory>
#include <string>

#include "platform/ui/TableView.h"
#include "shell/base/BaseViewController.h"

namespace quv {

class RegisterViewController : public BaseViewController,
                               public platform::ui::TableViewDataSource,
                               public platform::ui::TableViewDelegate {
public:
    static constexpr const char* kClassName = "RegisterViewController";
    // The customer-service hotline the third row dials; one in every edition.
    static constexpr const char* kHotline = "4001230000";
    static constexpr const char* kCannotCallText = "此设备无通话功能!";
    static constexpr const char* kCallTitle = "是否打电话";
    static constexpr int64_t kServiceCodeScan = 2;

    struct Row {
        double height;
        platform::ui::Rect picture;
        const char* image;
    };
    static const Row kRows[3];

    void createFields() override;
    void createViews() override;
    void createEvents() override;

    // Row 3: the confirmation, or the prompt on a device that cannot call.
    void dialPhone();
    // Whether the device's model name contains the text.
    static bool checkDevice(const std::string& text);

    long numberOfRowsInSection(platform::ui::TableView&, long) override { return 3; }
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(platform::ui::TableView& table,
                                                                       const platform::ui::IndexPath& ip) override;
    double heightForRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath& ip) override;
    void didSelectRowAtIndexPath(platform::ui::TableView& table, const platform::ui::IndexPath& ip) override;

    std::shared_ptr<platform::ui::TableView> tableView() const { return table_; }

private:
    std::shared_ptr<platform::ui::TableView> table_;
};

}  // namespace quv
