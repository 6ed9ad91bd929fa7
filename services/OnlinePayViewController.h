#pragma once
// The renewal order form: the service with its monthly price, the months
// to buy on a cyclic stepper (1 to 12), the new expiry, the subtotal and
// the bound phone; "提交订单" sends the order and opens the payment page
// of the reply in the in-app browser, when the page lies on one of the
// deployment's own or payment hosts. The order goes out once per tap:
// until its answer "提交订单" takes no tap, and a time-out says that the
// order may have gone through and where to look ("订购记录"); the
// service's renewal is then remembered (session/UnknownOutcomes.h):
// "提交订单" shows "结果确认中", drawn grey, on every opening of the form
// and across a restart, until a read of the family's services (the lists',
// which read again once the order's time-out has passed again) is sent
// from then on. The prices are shown to
// the fen; a service whose price is not known shows none and "提交订单"
// takes no order. The form learns nothing of the payment: coming back
// from the page shows it as it was.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "helpers/JZModelCell.h"
#include "logic-bases/BaseTableViewLogicViewController.h"

namespace platform::ui {
class Button;
class Control;
class Label;
}  // namespace platform::ui

namespace quv {

class ConfirmedCommand;
class OnlinePayModel;
class PaySelectionListModel;
class ProjectModel;
class YIncreaseOrDecreaseView;

// One row of the form in a white box; the month row carries the stepper
// instead of a value. 37.5 points high.
class OnlinePayCell : public JZModelCell {
public:
    static constexpr const char* kIdentifier = "OnlinePayCell";
    static constexpr double kHeight = 37.5;
    using MonthBlock = std::function<void(const std::string& text, int64_t index)>;
    static std::shared_ptr<OnlinePayCell> make();
    explicit OnlinePayCell(const std::string& reuseIdentifier = kIdentifier);

    std::shared_ptr<platform::ui::Label> name() const { return name_; }
    std::shared_ptr<platform::ui::Label> value() const { return value_; }
    std::shared_ptr<YIncreaseOrDecreaseView> increaseOrDecreaseView() const { return stepper_; }
    // Receives the stepper's steps (text, position).
    MonthBlock month;

    void setModel(std::shared_ptr<JZBaseModle> model) override;
    static double heightWithModel(const std::shared_ptr<JZBaseModle>&) { return kHeight; }
    void layoutSubviews() override;
    // The stepper's step, handed on to `month`.
    void stepperTapped(const std::string& text, int64_t index, bool increased);

private:
    std::shared_ptr<platform::ui::View> box_, top_, left_, right_, bottom_;
    std::shared_ptr<platform::ui::Label> name_, value_;
    std::shared_ptr<YIncreaseOrDecreaseView> stepper_;
};

class OnlinePayViewController : public BaseTableViewLogicViewController,
                                public platform::ui::TableViewDataSource,
                                public platform::ui::TableViewDelegate {
public:
    static constexpr const char* kClassName = "OnlinePayViewController";
    static constexpr const char* kTitle = "支付方式";
    static constexpr const char* kCommitTitle = "提交订单";
    static constexpr const char* kPaySection = "在线支付";
    static constexpr const char* kPhoneSection = "您绑定的手机号码";
    static constexpr const char* kExpiryRow = "到期时间";
    static constexpr const char* kSubtotalRow = "小计";
    // Shown when the reply's payment page lies on a host the deployment does not trust.
    static constexpr const char* kUntrustedPageText = "支付页面地址无效，无法打开";
    // Said when the order timed out or ended without an answer.
    static constexpr const char* kUnknownResultText = "订单可能已提交，请稍后在“订购记录”中查看，勿重复提交";
    // Said over the payment page when it cannot load: the order stands.
    static constexpr const char* kPaymentPageFailedText = "支付页面加载失败。\n订单已提交，请勿重复下单。";

    std::shared_ptr<PaySelectionListModel> paySelectionModel;
    std::shared_ptr<ProjectModel> businessData;
    // The sections of rows: the service, months, expiry and subtotal; the phone.
    std::vector<std::vector<std::shared_ptr<OnlinePayModel>>> models;

    void createViews() override;
    void fetchUILayouData();
    // The stepper moved to position P: N = P + 1 months.
    void monthChanged(const std::string& text, int64_t position);
    void commitTapped(platform::ui::Control& sender);
    std::shared_ptr<platform::ui::Button> commitButton() const { return commit_; }
    // The order under way, once the form is built.
    std::shared_ptr<ConfirmedCommand> order() const { return order_; }
    // The month row (section 0, row 1).
    std::shared_ptr<OnlinePayModel> monthRow() const;

    long numberOfSectionsInTableView(platform::ui::TableView&) override { return static_cast<long>(models.size()); }
    long numberOfRowsInSection(platform::ui::TableView&, long section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(platform::ui::TableView& table,
                                                                       const platform::ui::IndexPath& ip) override;
    double heightForRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override {
        return OnlinePayCell::kHeight;
    }
    double heightForHeaderInSection(platform::ui::TableView&, long) override { return 39; }
    double heightForFooterInSection(platform::ui::TableView&, long) override { return 0; }
    std::shared_ptr<platform::ui::View> viewForHeaderInSection(platform::ui::TableView& table, long section) override;
    bool shouldHighlightRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override {
        return false;
    }
    void didSelectRowAtIndexPath(platform::ui::TableView& table, const platform::ui::IndexPath& ip) override;

private:
    std::string expiryText(int64_t months) const;
    std::shared_ptr<platform::ui::Button> commit_;
    std::shared_ptr<ConfirmedCommand> order_;
};

}  // namespace quv
