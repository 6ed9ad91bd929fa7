#pragma once
// The general web page: one back-end page in a pushed screen, titled by the
// page's purpose code (webViewType) or by the opener's webViewTitle, with
// back (in the page's history, else leave) and close items, a retry alert
// when the page fails to load, and for news and education-aid pages a
// share icon that sends the page's item to WeChat. Bridge command addresses go to the page bridge and are
// never loaded; only http and https pages load, and a frame inside the page
// loads them and about:blank only (BrowserBase). Features open it and
// subclass it. Main thread only.
#include <cstdint>
#include <memory>
#include <string>

#include "logic-bases/BaseLogicViewController.h"
#include "logic-bases/BrowserBase.h"
#include "platform/devices/WebView.h"

namespace platform::ui {
class AlertView;
class Button;
class View;
}  // namespace platform::ui

namespace quv {

class CampusNewsModel;
class EducationAidModel;
class LoadingIndicatorView;

class WebViewController : public BaseLogicViewController, public BrowserBase {
public:
    static constexpr const char* kClassName = "WebViewController";
    static constexpr const char* kFailTitle = "温馨提示";
    static constexpr const char* kFailMessage = "抱歉，请求处理失败";
    static constexpr const char* kShareMenuTitle = "分享";
    // The picture shared when the item's picture cannot be had.
    static constexpr const char* kFallbackShareImage = "80";

    WebViewController();

    int32_t webViewType = 0;
    std::string webViewUrl;
    std::shared_ptr<EducationAidModel> educationAidModel;
    std::shared_ptr<CampusNewsModel> newsModel;
    // Kept for callers; nothing reads it.
    bool canBeShared = false;

    const std::string& webViewTitle() const { return webViewTitle_; }
    // Also the navigation title at once.
    void setWebViewTitle(const std::string& title);

    std::shared_ptr<platform::WebView> webView() const { return webView_; }
    std::shared_ptr<LoadingIndicatorView> indicator() const { return indicator_; }
    std::shared_ptr<platform::ui::Button> backButton();
    std::shared_ptr<platform::ui::Button> closeButton();

    void createFields() override;
    void createViews() override;
    void viewDidLoad() override;

    // Starts the load in a later turn of the main queue.
    void loadDataSource();
    // Loads an http or https address; any other is refused.
    void roadRequestWithUrl(const std::string& url);
    void loadFinish();
    void setVCTitle();
    void initCloseNavitionItem();
    void initBackAndCloseNavitionItem();
    std::shared_ptr<platform::ui::Button> createBackButton();
    void webViewBackAction();
    void webViewCloseAction();

    // Shares the page's item (the look's: the education-aid item, the news
    // item, or nothing but the picture "80") through the WeChat sheet; its picture from the picture cache, else
    // downloaded, else "80". Nothing without WeChat.
    void shareAction();
    // A one-entry menu "分享" below the view, in the screen's window.
    void popMenuTouchAction(const platform::ui::View& view);
    void collectAction() {}

    void didFinishLoad(platform::WebView& webView) override;
    void didFailLoad(platform::WebView& webView, const std::string& error) override;

    // The retry alert while it is shown.
    std::shared_ptr<platform::ui::AlertView> failAlert() const { return failAlert_.lock(); }

private:
    std::string webViewTitle_;
    std::shared_ptr<platform::WebView> webView_;
    std::shared_ptr<LoadingIndicatorView> indicator_;
    std::shared_ptr<platform::ui::Button> backButton_;
    std::shared_ptr<platform::ui::Button> closeButton_;
    std::weak_ptr<platform::ui::AlertView> failAlert_;
    // The address last asked for, loaded again by a retry.
    std::string requestedUrl_;
};

}  // namespace quv
