#pragma once
// The device's contacts that have a phone number ("我的通迅录"), each row
// with the contact's name and its first number cleaned as the sharing form
// takes it. A tap hands that number to `selectAction` and goes back. When
// the book cannot be read the list stays empty, silently.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/TableView.h"
#include "services/PhoneContactsReader.h"
#include "shell/base/BaseViewController.h"

namespace quv {

class PhoneContactsViewController : public BaseViewController,
                                    public platform::ui::TableViewDataSource,
                                    public platform::ui::TableViewDelegate {
public:
    static constexpr const char* kClassName = "PhoneContactsViewController";
    static constexpr const char* kTitle = "我的通迅录";

    // Receives the chosen contact's cleaned first number.
    std::function<void(const std::string& phone)> selectAction;

    const std::vector<PhoneContact>& dataSources() const { return dataSources_; }
    std::shared_ptr<platform::ui::TableView> mainTableView() const { return mainTableView_; }

    void createFields() override;
    void createViews() override;
    void createEvents() override;

    long numberOfRowsInSection(platform::ui::TableView&, long section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(platform::ui::TableView& table,
                                                                       const platform::ui::IndexPath& ip) override;
    double heightForRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override { return 50; }
    void didSelectRowAtIndexPath(platform::ui::TableView& table, const platform::ui::IndexPath& ip) override;

private:
    std::vector<PhoneContact> dataSources_;
    std::shared_ptr<platform::ui::TableView> mainTableView_;
};

}  // namespace quv
