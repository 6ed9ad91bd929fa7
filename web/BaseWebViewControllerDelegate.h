#pragma once
// What the in-app browser tells the screen that opened it
// (BaseWebViewController::baseWebViewDelegate). Apart from the browser, so
// the screen bases that implement it include no screen of the web folder.

namespace quv {

class BaseWebViewControllerDelegate {
public:
    virtual ~BaseWebViewControllerDelegate() = default;
    // The close button was tapped; the browser then does nothing else.
    virtual void closeWebview() {}
    virtual void BaseWebViewVCDidDisappear() {}
};

}  // namespace quv
