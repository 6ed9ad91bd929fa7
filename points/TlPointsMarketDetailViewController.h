#pragma once
// The goods detail ("商品详情") of the points market: the goods cell, the
// section bar " 商品说明", the description (the goods record's HTML, loaded
// with the page's own scripts off, without a base address, and allowed no
// navigation of its own) and the button "立即兑换", or "积分不足" (greyed,
// taking no touch) when the user's points, as a leading integer, are below
// the price. Goods whose price in points is not known are not exchanged:
// their button is greyed under its own title and takes no touch.
//
// An exchange: a confirmation (tag 900) whose "确定" sends the exchange
// (1001121 with "goodsID") under the spinner; success shows "恭喜兑换成功"
// (tag 901), whose button opens the exchange records; a failure shows
// "失败提示" with the road's text (tag 902). One confirmation sends one
// exchange: while it is out the button and the alerts take no touch. One
// that timed out, was dropped or was cancelled has no known result: it ends
// in the alert "结果未知" saying the points may be spent and where to see it
// (kUnknownResultText), and "失败提示" does not show; the button then stays
// unavailable until the detail is opened again, as the detail reads neither
// the goods nor the points itself (its openers hand them over). Nothing
// else on the screen changes after an exchange with an answer, so the same
// goods can be exchanged again.
//
// Opened by the points market and the points centre with the goods record,
// the user's points and the relative records address. Main thread only.
#include <memory>
#include <optional>
#include <string>

#include "platform/devices/WebView.h"
#include "platform/ui/TableView.h"
#include "points/PetAlertViewDelegate.h"
#include "shell/base/BaseViewController.h"

namespace platform::ui {
class Button;
class Label;
}  // namespace platform::ui

namespace quv {

class ConfirmedCommand;
class PetAlertView;
class TlItemModel;
class TlPointListModel;

class TlPointsMarketDetailViewController : public BaseViewController,
                                           public platform::ui::TableViewDataSource,
                                           public platform::ui::TableViewDelegate,
                                           public PetAlertViewDelegate,
                                           public platform::WebViewDelegate {
public:
    static constexpr const char* kClassName = "TlPointsMarketDetailViewController";
    static constexpr const char* kTitle = "商品详情";
    static constexpr const char* kSectionTitle = " 商品说明";
    static constexpr const char* kExchangeTitle = "立即兑换";
    static constexpr const char* kShortTitle = "积分不足";
    static constexpr int64_t kConfirmTag = 900;
    static constexpr int64_t kSuccessTag = 901;
    static constexpr int64_t kFailureTag = 902;
    static constexpr const char* kPromptTitle = "提示";
    static constexpr const char* kFailureTitle = "失败提示";
    static constexpr const char* kSucceededText = "恭喜兑换成功";
    static constexpr const char* kSucceededDetail = "您可以进入兑换中心在兑换记录中查询";
    // Said when an exchange timed out or ended without an answer: the
    // points may be spent, and where to see it.
    static constexpr const char* kUnknownResultText = "兑换可能已完成，请稍后在兑换中心的兑换记录中查看，勿重复兑换";

    // Pushes the detail of the goods record of a market list (the list's
    // points and records address with it) on the screen's stack.
    static void openFor(platform::ui::ViewController& from, const std::shared_ptr<TlPointListModel>& list,
                        const std::shared_ptr<TlItemModel>& goods);

    // Set by the opener before the view loads.
    std::shared_ptr<TlItemModel> model;
    std::optional<std::string> userPoints;
    std::optional<std::string> url;

    // The failure text of the last exchange, and the alert shown last.
    std::string msgStr;
    std::shared_ptr<PetAlertView> petAlertView;

    void createFields() override;
    void createViews() override;
    void createEvents() override;

    // Whether the price in points is known and the points reach it.
    bool canExchange() const;
    // The page the description loads: the goods HTML in the body, with the
    // viewport of the web view's width.
    std::string descriptionPage() const;
    // The script that sets the page's viewport to the width.
    static std::string viewportScript(double width);
    // Whether an exchange is out.
    bool isExchanging() const;

    void exchangeTouched();
    void petAlert(PetAlertView& alert, int64_t index) override;

    bool shouldStartLoad(platform::WebView& webView, const platform::WebNavigationAction& action) override;
    void didFinishLoad(platform::WebView& webView) override;

    long numberOfRowsInSection(platform::ui::TableView&, long) override { return 1; }
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(platform::ui::TableView& table,
                                                                       const platform::ui::IndexPath& path) override;
    double heightForRowAtIndexPath(platform::ui::TableView& table, const platform::ui::IndexPath&) override;

    // ---- Views (read by tests) -------------------------------------------------------------
    std::shared_ptr<platform::ui::TableView> detaiTableView;
    std::shared_ptr<platform::ui::Label> titleLb;
    std::shared_ptr<platform::WebView> brieflyView;
    std::shared_ptr<platform::ui::Button> exchangeBtn;

private:
    void showAlert(int64_t tag, const std::string& title, const std::string& message,
                   std::optional<std::string> subMessage, int64_t type, std::vector<std::string> buttons);
    void sendExchange();
    void exchangeEnded();

    // The exchange, once per confirmation (made with the button).
    std::shared_ptr<ConfirmedCommand> exchange_;
};

}  // namespace quv
