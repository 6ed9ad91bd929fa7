#pragma once
// One service of the renewal list: its icon and name, its introduction
// and, for a service that has been ordered, its latest payment record with
// a link to all records. A paid service about to expire or past its
// expiry gets a red note and a button to the payment-method choice. On
// every notice that a service's state may have changed
// (session/ServiceStateNotice.h) the screen reads the family's services
// again (command 10086) and shows this one as the server has it now. While
// a payment of the service has no known outcome (session/UnknownOutcomes.h)
// the button shows it as not yet known.
#include <memory>
#include <vector>

#include "logic-bases/BaseLogicViewController.h"

namespace platform::ui {
class Button;
class Control;
class ImageView;
class Label;
class ScrollView;
}  // namespace platform::ui

namespace quv {

class BusinessDetailGroupModel;
class BusinessOrderView;
class PayRecordModel;
class ProjectModel;

// The head: the service's icon and name.
class BusinessHeadView : public platform::ui::View {
public:
    explicit BusinessHeadView(const platform::ui::Rect& frame);
    std::shared_ptr<platform::ui::ImageView> businessHeadView() const { return icon_; }
    std::shared_ptr<platform::ui::Label> businessNameLabel() const { return name_; }
    std::shared_ptr<BusinessDetailGroupModel> dataItem;
    // A missing model is ignored.
    void setDataItem(std::shared_ptr<BusinessDetailGroupModel> item);
    void layoutSubviews() override;

private:
    std::shared_ptr<platform::ui::ImageView> icon_;
    std::shared_ptr<platform::ui::Label> name_;
};

// The introduction: "业务介绍", a rule and the description.
class BusinessIntroductionView : public platform::ui::View {
public:
    static constexpr const char* kTitle = "业务介绍";
    explicit BusinessIntroductionView(const platform::ui::Rect& frame);
    std::shared_ptr<platform::ui::Label> businessTitleLabel() const { return title_; }
    std::shared_ptr<platform::ui::View> lineView() const { return line_; }
    std::shared_ptr<platform::ui::Label> businessDescLable() const { return desc_; }
    std::shared_ptr<BusinessDetailGroupModel> dataItem;
    void setDataItem(std::shared_ptr<BusinessDetailGroupModel> item);
    // Lays the three out for the width; the section's height (8 below the text).
    double layoutForWidth(double width);

private:
    std::shared_ptr<platform::ui::Label> title_, desc_;
    std::shared_ptr<platform::ui::View> line_;
};

class LvBusinessDetailViewController : public BaseLogicViewController {
public:
    static constexpr const char* kClassName = "LvBusinessDetailViewController";
    static constexpr const char* kTitle = "业务介绍";
    static constexpr const char* kNoMoreRecordsText = "无更多记录";
    static constexpr const char* kAboutToExpireNote = "*您的业务即将到期，可选择继续订购，保证正常使用";
    static constexpr const char* kExpiredNote = "*您的业务已经到期，可选择继续订购，保证正常使用";
    static constexpr const char* kContinueTitle = "继续订购";
    static constexpr const char* kRenewTitle = "立即续费";

    std::shared_ptr<ProjectModel> businessData;

    std::shared_ptr<platform::ui::ScrollView> contentScrollView() const { return scroll_; }
    std::shared_ptr<platform::ui::View> container() const { return container_; }
    std::shared_ptr<BusinessHeadView> sectionHeadView() const { return head_; }
    std::shared_ptr<BusinessIntroductionView> sectionDescView() const { return desc_; }
    // nullptr until the records arrive.
    std::shared_ptr<BusinessOrderView> sectionOrderView() const { return order_; }
    // Added only with the note.
    std::shared_ptr<platform::ui::Label> remindLabel() const { return remind_; }
    std::shared_ptr<platform::ui::Button> orderButton() const { return orderButton_; }
    const std::vector<std::shared_ptr<PayRecordModel>>& payRecordList() const { return records_; }

    void viewDidLoad() override;
    void configLayout();
    void continuePay(platform::ui::Control& sender);
    void recordsTapped();

private:
    void readService();
    void markUnknownOrder();
    void requestRecords();
    void showRecords(const std::vector<std::shared_ptr<PayRecordModel>>& records);
    void endContainerAt(double bottom);
    std::shared_ptr<platform::ui::ScrollView> scroll_;
    std::shared_ptr<platform::ui::View> container_;
    std::shared_ptr<BusinessHeadView> head_;
    std::shared_ptr<BusinessIntroductionView> desc_;
    std::shared_ptr<BusinessOrderView> order_;
    std::shared_ptr<platform::ui::Label> remind_;
    std::shared_ptr<platform::ui::Button> orderButton_;
    std::vector<std::shared_ptr<PayRecordModel>> records_;
    double lastBottom_ = 0;
};

}  // namespace quv
