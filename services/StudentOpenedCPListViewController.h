#pragma once
// The services the signed-in user has ordered ("已订购"), in the order the
// server sends them (command 100021), loaded as the screen opens and again
// on every notice that a service's state may have changed
// (session/ServiceStateNotice.h). Each row
// shows the service's icon, its name in the theme colour, its price (an
// amount as a monthly price to the fen, "5.50元/月", any other text as the
// server wrote it, nothing for a reply that gives no price) and "订购时间："
// with the order day; a tap does nothing.
// No ordered service: the empty prompt "暂无订购业务" over the table; a
// failed load: the failure prompt, and in the empty table its failure with
// "再试一次", which loads the list again.
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "shell/base/BaseViewController.h"

namespace platform::ui {
class ImageView;
class Label;
}  // namespace platform::ui

namespace quv {

class OpennedBusinessModel;

class CpOpenedTableViewCell : public platform::ui::TableViewCell {
public:
    static constexpr const char* kIdentifier = "CpOpenedTableViewCell";
    static constexpr const char* kOrderTimeCaption = "订购时间：";
    static constexpr const char* kOrderDayPattern = "yyyy年MM月dd日";
    CpOpenedTableViewCell(platform::ui::TableViewCellStyle style, const std::string& reuseIdentifier);

    void setModel(const OpennedBusinessModel& model);
    // "订购时间：" and the day of the order; the bare caption without a date.
    static std::string orderTimeText(const OpennedBusinessModel& model);

    std::shared_ptr<platform::ui::ImageView> headImageView() const { return headImageView_; }
    std::shared_ptr<platform::ui::Label> titleLabel() const { return titleLabel_; }
    std::shared_ptr<platform::ui::Label> priceLabel() const { return priceLabel_; }
    std::shared_ptr<platform::ui::Label> orderTimeLabel() const { return orderTimeLabel_; }

private:
    std::shared_ptr<platform::ui::ImageView> headImageView_;
    std::shared_ptr<platform::ui::Label> titleLabel_, priceLabel_, orderTimeLabel_;
};

class StudentOpenedCPListViewController : public BaseViewController,
                                          public platform::ui::TableViewDataSource,
                                          public platform::ui::TableViewDelegate {
public:
    static constexpr const char* kClassName = "StudentOpenedCPListViewController";
    static constexpr const char* kTitle = "已订购";
    static constexpr const char* kEmptyText = "暂无订购业务";
    static constexpr const char* kEmptyIcon = "emptyDataIcon.pics/not_ScoreData";
    static constexpr double kRowHeight = 76;

    const std::vector<std::shared_ptr<OpennedBusinessModel>>& dataSources() const { return dataSources_; }
    std::shared_ptr<platform::ui::TableView> mainTableView() const { return mainTableView_; }

    void loadData() override;
    void createFields() override;
    void createViews() override;
    void createEvents() override;

    long numberOfRowsInSection(platform::ui::TableView&, long section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(platform::ui::TableView& table,
                                                                       const platform::ui::IndexPath& ip) override;
    double heightForRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override {
        return kRowHeight;
    }
    bool shouldHighlightRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override {
        return false;
    }

private:
    void loadDataSources();
    // The network-broken or load-failed prompt with "再试一次" as the table's footer.
    void showListFailure(int64_t code);

    std::vector<std::shared_ptr<OpennedBusinessModel>> dataSources_;
    std::shared_ptr<platform::ui::TableView> mainTableView_;
};

}  // namespace quv
