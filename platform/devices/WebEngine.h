#pragma once
// What loads a web view's pages. A web view (WebView.h) hands every load,
// script and history step to its engine, and the engine tells the view,
// through its client, before each navigation and as each load starts,
// commits, finishes or fails. The view asks its delegate and records scripts;
// the engine fetches, keeps the history and answers scripts.
//
// New web views get the engine of the installed factory, or the headless
// engine (HeadlessWebEngine.h) when none is installed. Main thread only.
#include <functional>
#include <memory>
#include <string>

#include "platform/devices/WebView.h"

namespace platform {

class WebEngineClient {
public:
    virtual ~WebEngineClient() = default;
    // Whether the navigation may go ahead.
    virtual bool shouldStart(const WebNavigationAction& action) = 0;
    virtual void didStart() = 0;
    // The main frame shows a new page at the address.
    virtual void didCommit(const std::string& url) = 0;
    virtual void didFinish() = 0;
    virtual void didFail(const std::string& error) = 0;
};

class WebEngine {
public:
    using Factory = std::function<std::shared_ptr<WebEngine>()>;
    // An engine from the installed factory, else a headless one.
    static std::shared_ptr<WebEngine> make();
    // Installs the engine new web views get; null goes back to the headless one.
    static void setFactory(Factory factory);

    virtual ~WebEngine() = default;

    // The client hears about navigations and loads; the view is where the
    // engine shows its pages (a headless engine shows nothing).
    virtual void attach(std::weak_ptr<WebEngineClient> client, ui::View& view) = 0;

    virtual void loadRequest(const WebRequest& request) = 0;
    virtual void loadHTMLString(const std::string& html, const std::string& baseURL) = 0;
    virtual void reload() = 0;
    virtual void stopLoading() = 0;
    virtual bool isLoading() const = 0;

    // The script's result as text, empty when it has none.
    virtual std::string evaluateScript(const std::string& script) = 0;
    // Whether the pages' own scripts run (on by default). Off, a page's
    // scripts and script addresses do nothing; the scripts the application
    // asks the engine to run still run.
    virtual void setPageScriptsEnabled(bool enabled) = 0;

    virtual bool canGoBack() const = 0;
    virtual bool canGoForward() const = 0;
    virtual void goBack() = 0;
    virtual void goForward() = 0;

    virtual std::string url() const = 0;
    virtual std::string title() const = 0;
    // The page's text and base address where the engine keeps them, else empty.
    virtual std::string html() const = 0;
    virtual std::string baseURL() const = 0;
};

}  // namespace platform
