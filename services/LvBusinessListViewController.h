#pragma once
// The family's services on two pages, "推荐开通" (not opened) and "已开通"
// (opened). An opened service with an expiry says whether it is in use,
// about to expire or due, counted to the first hour of the next day; rows
// open the renewal detail and the state button of a service close to or
// past its expiry opens the payment-method choice. A service whose price is
// not known shows none and offers no button that orders. The services are
// read again on every notice that a service's state may have changed
// (session/ServiceStateNotice.h), on the page that shows. A button that
// leads to the payment of a service whose payment had no known outcome
// shows it as not yet known (session/UnknownOutcomes.h) while it is
// remembered.
#include <cstdint>
#include <memory>
#include <vector>

#include "logic-bases/BaseLogicViewController.h"
#include "platform/foundation/Date.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "views/bars/QuvPageSelectView.h"

namespace platform::ui {
class Button;
class Control;
class ImageView;
class Label;
class TableView;
}  // namespace platform::ui

namespace quv {

class ProjectModel;

// One service, 65 points high.
class LvBusinessListCell : public platform::ui::TableViewCell {
public:
    static constexpr const char* kOpenedIdentifier = "CellIdentifierForLvOpenBusiness";
    static constexpr const char* kNotOpenedIdentifier = "CellIdentifierForLvNotOpenBusiness";
    static constexpr const char* kInUse = "使用中";
    static constexpr const char* kAboutToExpire = "即将到期";
    static constexpr const char* kRenewNow = "立即续费";
    static constexpr const char* kOpenNow = "马上开通";
    LvBusinessListCell(platform::ui::TableViewCellStyle style, const std::string& reuseIdentifier);

    std::shared_ptr<platform::ui::ImageView> headerImageView() const { return icon_; }
    std::shared_ptr<platform::ui::Label> titleLabel() const { return title_; }
    std::shared_ptr<platform::ui::Label> descLabel() const { return desc_; }
    std::shared_ptr<platform::ui::Label> priceLabel() const { return price_; }
    std::shared_ptr<platform::ui::Button> rightButton() const { return button_; }
    // nullptr until a row of an opened service without expiry needs it.
    std::shared_ptr<platform::ui::Label> useTime() const { return useTime_; }
    const std::shared_ptr<ProjectModel>& dataItem() const { return item_; }
    // A missing service is ignored.
    void setDataItem(std::shared_ptr<ProjectModel> item);
    void layoutSubviews() override;

private:
    void updateContros();
    std::shared_ptr<platform::ui::ImageView> icon_;
    std::shared_ptr<platform::ui::Label> title_, desc_, price_, useTime_;
    std::shared_ptr<platform::ui::Button> button_;
    std::shared_ptr<ProjectModel> item_;
};

class LvBusinessListViewController : public BaseLogicViewController,
                                     public platform::ui::TableViewDataSource,
                                     public platform::ui::TableViewDelegate,
                                     public QuvPageSelectViewDelegate {
public:
    static constexpr const char* kClassName = "LvBusinessListViewController";
    static constexpr const char* kNotOpenedPage = "推荐开通";
    static constexpr const char* kOpenedPage = "已开通";
    static constexpr const char* kEmptyNewIcon = "empty/km_empty_bussess";
    static constexpr const char* kEmptyIcon = "emptyDataIcon.pics/bussinessEmptyData";

    std::vector<std::shared_ptr<ProjectModel>> openedBusinessData;
    std::vector<std::shared_ptr<ProjectModel>> unOpenedBusinessData;
    std::vector<std::shared_ptr<ProjectModel>> dataSource;

    std::shared_ptr<QuvPageSelectView> pageSelectView();
    std::shared_ptr<platform::ui::TableView> businessTableView();

    // The moment the list counts expiry days to: now plus (24 - the hour)
    // hours, in the first hour of the next day.
    static platform::Date referenceMoment(platform::Date now);

    void createViews() override;
    void viewDidLoad() override;
    void requestData();
    void configBusinessData(const std::vector<std::shared_ptr<ProjectModel>>& services);
    void configDataSourceWhenChangeSelectePageViewIndex(int64_t index);
    void updateUI();
    void gotoDetailBusinessWithData(const std::shared_ptr<ProjectModel>& service);
    void pushToPaySelectionControllerWithModel(const std::shared_ptr<ProjectModel>& service);
    void tapCellRightButtonAction(platform::ui::Control& sender);

    void pageSelectView(QuvPageSelectView&, int64_t didChangeSelectIndex) override;
    long numberOfRowsInSection(platform::ui::TableView&, long) override { return static_cast<long>(dataSource.size()); }
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(platform::ui::TableView& table,
                                                                       const platform::ui::IndexPath& ip) override;
    double heightForRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override { return 65; }
    void didSelectRowAtIndexPath(platform::ui::TableView& table, const platform::ui::IndexPath& ip) override;
    void accessoryButtonTappedForRowWithIndexPath(platform::ui::TableView& table,
                                                  const platform::ui::IndexPath& ip) override;

private:
    void showFailure(int64_t code);
    std::shared_ptr<QuvPageSelectView> pageBar_;
    std::shared_ptr<platform::ui::TableView> table_;
};

}  // namespace quv
