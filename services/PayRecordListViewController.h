#pragma once
// Every payment record of a service that its renewal detail holds, one
// card each, in the server's order. A pull-down shows the same records
// again: the screen never asks the server.
#include <memory>
#include <vector>

#include "helpers/JZModelCell.h"
#include "logic-bases/BaseTableViewLogicViewController.h"

namespace platform::ui {
class Label;
}  // namespace platform::ui

namespace quv {

class PayRecordModel;
class ProjectModel;

// One record as a white card, 162 points high.
class PayRecordListCell : public JZModelCell {
public:
    static constexpr const char* kIdentifier = "PayRecordListCell";
    static constexpr double kHeight = 162;
    explicit PayRecordListCell(const std::string& reuseIdentifier = kIdentifier);

    std::shared_ptr<platform::ui::Label> payOrderId() const { return orderId_; }
    std::shared_ptr<platform::ui::Label> payCycle() const { return cycle_; }
    std::shared_ptr<platform::ui::Label> payTime() const { return opened_; }
    std::shared_ptr<platform::ui::Label> expiresTime() const { return expires_; }
    std::shared_ptr<platform::ui::Label> money() const { return money_; }
    std::shared_ptr<platform::ui::Label> paySelection() const { return selection_; }

    // Missing fields leave their line's value empty (the amount too: no amount is known).
    void setRecord(const std::shared_ptr<PayRecordModel>& record);
    static double heightWithModel(const std::shared_ptr<JZBaseModle>&) { return kHeight; }
    void layoutSubviews() override;

private:
    std::shared_ptr<platform::ui::View> card_, divider_;
    std::shared_ptr<platform::ui::Label> orderId_, cycle_, opened_, expires_, money_, selection_;
};

class PayRecordListViewController : public BaseTableViewLogicViewController,
                                    public platform::ui::TableViewDataSource,
                                    public platform::ui::TableViewDelegate {
public:
    static constexpr const char* kClassName = "PayRecordListViewController";
    static constexpr const char* kTitle = "订购纪录";

    std::shared_ptr<ProjectModel> businessData;
    std::vector<std::shared_ptr<PayRecordModel>> payRecordList;
    std::vector<std::shared_ptr<PayRecordModel>> models;

    void viewDidLoad() override;
    void createViews() override;
    // Ends the refresh and shows the opener's records again.
    void requestNewHomeworkListData();

    long numberOfRowsInSection(platform::ui::TableView&, long) override { return static_cast<long>(models.size()); }
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(platform::ui::TableView& table,
                                                                       const platform::ui::IndexPath& ip) override;
    double heightForRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override {
        return PayRecordListCell::kHeight;
    }
    bool shouldHighlightRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override {
        return false;
    }
    void didSelectRowAtIndexPath(platform::ui::TableView& table, const platform::ui::IndexPath& ip) override;
};

}  // namespace quv
