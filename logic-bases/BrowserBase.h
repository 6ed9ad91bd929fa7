#pragma once
// The shared base of the browser screens: the one navigation policy. A
// screen that shows pages derives from it beside its screen base and says
// which pages its main frame takes and whether the page bridge hears its
// web view; the policy then decides every navigation of that web view, the
// screen's own first load and every later one, of the main frame and of the
// frames inside the page:
//   1. With the bridge, every navigation goes to the page bridge first; an
//      address the bridge takes is never loaded (the bridge acts on it only
//      for the main frame of a trusted page, see QuvJSBridgeAddress.h).
//   2. A frame inside the page loads web pages (http, https) and about:blank.
//   3. The main frame loads web pages, and the pages bundled in the
//      resources where the screen takes them.
// Nothing else loads: "javascript:", "data:", "file:" outside the bundle,
// "about:srcdoc", a bridge address where the bridge does not listen, any
// other scheme. What rules 2 and 3 allow the screen may still keep from
// loading (shouldLoad); a main-frame address rule 3 refuses it may show
// (mainFrameRefused). The web alert, the local-page screen and the
// path-callback screen, which decide more of their own, apply the same rules
// through the static functions. Main thread only.
#include <string>

#include "platform/devices/WebView.h"

namespace quv {

class BrowserBase : public platform::WebViewDelegate {
public:
    // What the main frame takes: web pages, or web pages and the bundled pages.
    enum class Pages { Web, WebAndBundled };
    // What the policy decided.
    enum class Verdict { Bridged, Refused, Allowed };

    // The policy on one navigation of the web view (the bridge hears it when `bridge`).
    static Verdict verdictOn(platform::WebView& webView, const platform::WebNavigationAction& action, Pages pages,
                             bool bridge);
    // An http or https address with a host.
    static bool isWebPage(const std::string& url);
    // Rule 2: what a frame inside the page loads.
    static bool frameMayLoad(const std::string& url);
    // Rule 3: what the main frame loads.
    static bool mainFrameMayLoad(const std::string& url, Pages pages);

    bool shouldStartLoad(platform::WebView& webView, const platform::WebNavigationAction& action) final;

protected:
    BrowserBase(Pages pages, bool bridge) : pages_(pages), bridge_(bridge) {}

    // A navigation the policy allows; false keeps it from loading.
    virtual bool shouldLoad(platform::WebView& /*webView*/, const platform::WebNavigationAction& /*action*/) {
        return true;
    }
    // A main-frame navigation the policy refused (no bridge address).
    virtual void mainFrameRefused(platform::WebView& /*webView*/, const platform::WebNavigationAction& /*action*/) {}

private:
    Pages pages_;
    bool bridge_;
};

}  // namespace quv
