#pragma once
// "客户服务": the service hotline and the user's questions to customer
// service with their answers, newest first, ten a page (pull down for the
// newest, pull up for older ones). Touching the hotline offers a call when
// the number is 1 to 20 digits; the add button, or touching the empty box,
// opens "我要提问". Opened by class name (the school picker's link, the
// personal centre), with nothing passed.
#include <memory>
#include <string>
#include <vector>

#include "logic-bases/BaseTableViewLogicViewController.h"
#include "platform/ui/TableView.h"

namespace platform::ui {
class Label;
}

namespace quv {

class PullParams;
class ServiceQnAItemModel;
class ServiceQnAListModel;

class CustomerServiceViewController : public BaseTableViewLogicViewController,
                                      public platform::ui::TableViewDataSource,
                                      public platform::ui::TableViewDelegate {
public:
    static constexpr const char* kClassName = "CustomerServiceViewController";
    static constexpr const char* kTitle = "客户服务";
    static constexpr const char* kHotlinePrefix = "客服热线：";
    static constexpr const char* kEmptyText = "还没提过问题？点击屏幕提问吧！";
    static constexpr const char* kEmptyImage = "emptyDataIcon.pics/bussinessEmptyData";
    static constexpr const char* kInvalidNumberText = "无效的电话号码";
    static constexpr const char* kCallTitle = "是否打电话";
    static constexpr int64_t kPageSize = 10;
    // The add-icon kind of the base screen's bar buttons.
    static constexpr int64_t kAddItem = 9;

    // "客服热线：" and the number joined by one space.
    static std::string hotlineText(const std::string& number);
    // Nothing on a blank number; "无效的电话号码" unless it is 1 to 20 digits;
    // otherwise the call offer. Shared by the list and the question screen,
    // each saying it with its own prompts.
    static void offerCall(ProgressHudSlot& prompts, const std::string& number);

    const std::string& servicePhoneNumber() const { return servicePhoneNumber_; }
    const std::vector<std::shared_ptr<ServiceQnAItemModel>>& dataSource() const { return dataSource_; }
    std::shared_ptr<platform::ui::Label> serviceNumberLabel() const { return serviceNumberLabel_; }
    // The white box of the empty list (on the screen only while it shows).
    std::shared_ptr<platform::ui::View> contentView() const { return contentView_; }
    std::shared_ptr<const PullParams> pullParams();

    void createFields() override;
    void createViews() override;
    void createEvents() override;

    void loadServiceData();
    void getNewServiceQnAList();
    void getOldServiceQnAList();
    void viewTapped();
    void serviceNumberLabelTap();

    long numberOfRowsInSection(platform::ui::TableView&, long section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(platform::ui::TableView&,
                                                                       const platform::ui::IndexPath&) override;
    double heightForRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override;
    void didSelectRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override;

private:
    void loaded(const ServiceQnAListModel& model, uint64_t pullType);
    void failed(const std::string& text, int64_t code, uint64_t pullType);
    void showBox();

    std::string servicePhoneNumber_;
    std::vector<std::shared_ptr<ServiceQnAItemModel>> dataSource_;
    std::shared_ptr<platform::ui::Label> serviceNumberLabel_;
    std::shared_ptr<platform::ui::View> contentView_;
    std::shared_ptr<PullParams> pullParams_;
};

}  // namespace quv
