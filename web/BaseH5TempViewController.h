#pragma once
// The screen of a local HTML5 page: it reads the page ("index.html", or
// `index` + ".html") from its folder among the application's resources,
// puts the signed-in role's data into it in place of "<ios_initUserInfo/>"
// and shows it in a web view whose base address is the resources folder.
// Every navigation of the page goes to the page bridge first. Made by name
// ("BaseH5TempViewController") through the screen registry.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "helpers/H5TempPage.h"
#include "platform/devices/WebView.h"
#include "platform/ui/ViewController.h"

namespace quv {

class BaseH5TempViewController : public platform::ui::ViewController,
                                 public platform::WebViewDelegate,
                                 public H5TempPage {
public:
    static constexpr const char* kClassName = "BaseH5TempViewController";
    static constexpr const char* kUserInfoPlaceholder = "<ios_initUserInfo/>";

    // h5TempPageType and directory come from H5TempPage. The page's file name without ".html"; none means "index".
    std::optional<std::string> index;

    // The script that hands the role's data to the page. Texts are written
    // as script string literals, so no value can end the script or the string.
    static std::string getUserInfo();

    void viewDidLoad() override;
    bool shouldStartLoad(platform::WebView& webView, const platform::WebNavigationAction& action) override;
    std::shared_ptr<platform::WebView> webView() const { return webView_; }

private:
    void loadPage();
    std::shared_ptr<platform::WebView> webView_;
};

}  // namespace quv
