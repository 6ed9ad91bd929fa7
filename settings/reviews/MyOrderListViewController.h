#pragma once
// "我的订购": the service packages the family has ordered, asked again
// every time the screen comes into view and on every notice that a
// service's state may have changed (session/ServiceStateNotice.h), so it is
// current after an unsubscription or an order, wherever it stands on the
// stack. The family's services (10086) come with their state: only the
// opened ones (status 1) are listed, each with "退订", which opens the
// edition's unsubscribe screen, titled "业务退订", with the record, and
// whose "结果未知" names this list (while a cancelling whose outcome is not
// known is remembered, session/UnknownOutcomes.h, its "退订" shows
// "结果确认中", drawn grey); an empty list shows the white empty
// view, a failed request with no record shown its failure with "再试一次".
#include <memory>
#include <vector>

#include "logic-bases/BaseLogicViewController.h"
#include "platform/ui/TableView.h"
#include "settings/reviews/OrderBusinessDelegate.h"

namespace quv {

class ProjectModel;

class MyOrderListViewController : public BaseLogicViewController,
                                  public platform::ui::TableViewDataSource,
                                  public platform::ui::TableViewDelegate,
                                  public OrderBusinessDelegate {
public:
    static constexpr const char* kClassName = "MyOrderListViewController";
    static constexpr const char* kTitle = "我的订购";
    static constexpr const char* kUnsubscribeTitle = "业务退订";
    static constexpr const char* kEmptyImage = "emptyDataIcon.pics/not_ScoreData";

    const std::vector<std::shared_ptr<ProjectModel>>& dataSource() const { return dataSource_; }
    std::shared_ptr<platform::ui::TableView> orderTbaleView() const { return orderTbaleView_; }
    // Nullptr until the first outcome.
    std::shared_ptr<platform::ui::View> noDataView() const { return noDataView_; }

    void viewDidLoad() override;
    void createViews() override;
    void viewDidAppear(bool animated) override;
    void sendOrderListDataRequest();
    void cancelBusinessWithCode(const std::shared_ptr<ProjectModel>& record) override;

    long numberOfRowsInSection(platform::ui::TableView&, long section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(platform::ui::TableView&,
                                                                       const platform::ui::IndexPath&) override;
    double heightForRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override;
    void didSelectRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override;

private:
    void makeNoDataView();
    // A failed request with no record shown: the network-broken or
    // load-failed prompt with "再试一次" over the list (the table's footer).
    void showListFailure(int64_t code);

    std::vector<std::shared_ptr<ProjectModel>> dataSource_;
    std::shared_ptr<platform::ui::TableView> orderTbaleView_;
    std::shared_ptr<platform::ui::View> noDataView_;
};

}  // namespace quv
