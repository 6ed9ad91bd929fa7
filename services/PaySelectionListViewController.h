#pragma once
// The ways to pay for a renewal. There is one, online payment; its row
// opens the order form for the service the opener handed over.
#include <memory>
#include <vector>

#include "helpers/JZModelCell.h"
#include "logic-bases/BaseTableViewLogicViewController.h"

namespace platform::ui {
class ImageView;
class Label;
}  // namespace platform::ui

namespace quv {

class PaySelectionListModel;
class ProjectModel;

// One way to pay: its icon, its name and the line under it; 55 points high.
class PaySelectionListCell : public JZModelCell {
public:
    static constexpr const char* kIdentifier = "PaySelectionListCell";
    static constexpr double kHeight = 55;
    explicit PaySelectionListCell(const std::string& reuseIdentifier = kIdentifier);

    std::shared_ptr<platform::ui::ImageView> icon() const { return icon_; }
    std::shared_ptr<platform::ui::Label> paySelectionName() const { return name_; }
    std::shared_ptr<platform::ui::Label> paySelectionDescription() const { return description_; }

    void setModel(std::shared_ptr<JZBaseModle> model) override;
    static double heightWithModel(const std::shared_ptr<JZBaseModle>&) { return kHeight; }
    void layoutSubviews() override;

private:
    std::shared_ptr<platform::ui::ImageView> icon_;
    std::shared_ptr<platform::ui::Label> name_, description_;
};

class PaySelectionListViewController : public BaseTableViewLogicViewController,
                                       public platform::ui::TableViewDataSource,
                                       public platform::ui::TableViewDelegate {
public:
    static constexpr const char* kClassName = "PaySelectionListViewController";
    static constexpr const char* kTitle = "支付方式";

    // The service to renew, set by the opener.
    std::shared_ptr<ProjectModel> businessData;
    std::vector<std::shared_ptr<PaySelectionListModel>> models;

    void viewDidLoad() override;
    void createViews() override;
    // The one way to pay, then the table again.
    void fetchPaySelectionData();

    long numberOfRowsInSection(platform::ui::TableView&, long) override { return static_cast<long>(models.size()); }
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(platform::ui::TableView& table,
                                                                       const platform::ui::IndexPath& ip) override;
    double heightForRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override {
        return PaySelectionListCell::kHeight;
    }
    void didSelectRowAtIndexPath(platform::ui::TableView& table, const platform::ui::IndexPath& ip) override;
};

}  // namespace quv
