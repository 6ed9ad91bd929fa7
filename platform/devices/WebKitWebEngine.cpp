/*
 * Runs a web view's pages in a WebKitGTK view inside an offscreen window and shows them as a
 * picture in the application's own view. install prepares one process-wide context, the schemes it
 * holds back and the compiled content rules, and sets the factory whose engines share them. Loads
 * the application requests are put to the client before WebKit gets them; a page's own navigations
 * reach onDecidePolicy and wait for the client's answer on the main loop. Load events flow back
 * through tell, and finished loads, scripts and taps refresh the picture. Code that waits here
 * runs the default GLib context, so WebKit's events can be handled inside such a call.
 */
#include "platform/devices/WebKitWebEngine.h"

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>

#include "platform/devices/WebAddress.h"
#include "platform/devices/WebEngine.h"
#include "platform/devices/WebStorage.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Sandbox.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"

namespace platform::webkit {

namespace {

// State shared by the engines of the process. install fills in the first four fields and sets
// installed last, once the filter exists.
struct Installation {
    bool installed = false;
    WebKitWebContext* context = nullptr;
    WebKitUserContentFilter* filter = nullptr;
    std::vector<std::string> frameAwareSchemes;
    // The shared cookie store's clears the engine's cookies have followed.
    const void* cookieStore = nullptr;
    // Together with the store's address this tells whether cookies were cleared since the engine
    // last followed. The address is only compared, not dereferenced.
    uint64_t cookieClears = 0;
};

Installation& installation() {
    static Installation state;
    return state;
}

// Runs the default main context until `done` holds or the real deadline
// passes; whether it holds.
bool iterateUntil(const std::function<bool()>& done,
                  std::chrono::milliseconds deadline = std::chrono::milliseconds(5000)) {
    const auto end = std::chrono::steady_clock::now() + deadline;
    // The condition is tested before the deadline, so work that has completed counts even when the
    // time is already up.
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        // The iteration does not block, otherwise a quiet context would keep the deadline from
        // being checked. With no event ready, the thread sleeps for a millisecond instead of
        // spinning.
        if (!g_main_context_iteration(nullptr, FALSE)) g_usleep(1000);
    }
    return true;
}

// The content rules: pages, frames and everything they load come only from
// this machine's addresses, local files, inline data and the schemes the
// application handles; every other load is blocked.
std::string contentRules(const std::vector<std::string>& schemes) {
    // Order decides the outcome: the first rule blocks everything, and each allow rule cancels the
    // rules before it for the addresses it matches. A block that must hold against the allowed
    // addresses therefore has to come after them.
    nlohmann::json rules = nlohmann::json::array();
    auto block = [&](const std::string& filter) {
        rules.push_back({{"trigger", {{"url-filter", filter}}}, {"action", {{"type", "block"}}}});
    };
    auto allow = [&](const std::string& filter) {
        rules.push_back({{"trigger", {{"url-filter", filter}}}, {"action", {{"type", "ignore-previous-rules"}}}});
    };
    block(".*");
    for (const char* filter : {"^https?://127\\.[0-9.]*[:/]", "^https?://localhost[:/]", "^https?://\\[::1\\][:/]",
                               "^file:", "^data:", "^about:"}) {
        allow(filter);
    }
    for (const auto& scheme : schemes) allow("^" + scheme + ":");
    // An address with a user part names its host after the "@".
    block("^https?://[^/]*@");
    return rules.dump();
}

// WebKit says whether a navigation belongs to the main frame only with its response decision, so a
// held scheme needs some response to get that far. An empty body is enough.
void answerHeldScheme(WebKitURISchemeRequest* request, gpointer) {
    // Never shown: the response is refused once the frame is known.
    GInputStream* empty = g_memory_input_stream_new();
    webkit_uri_scheme_request_finish(request, empty, 0, "text/plain");
    g_object_unref(empty);
}

// The colon belongs to the comparison: with the scheme "app", "app:x" matches and "apple:x" does
// not.
bool isFrameAware(const std::string& url) {
    const auto& schemes = installation().frameAwareSchemes;
    return std::any_of(schemes.begin(), schemes.end(),
                       [&](const std::string& scheme) { return url.starts_with(scheme + ":"); });
}

WebNavigationType navigationTypeOf(WebKitNavigationType type) {
    switch (type) {
        case WEBKIT_NAVIGATION_TYPE_LINK_CLICKED:
            return WebNavigationType::LinkClicked;
        case WEBKIT_NAVIGATION_TYPE_FORM_SUBMITTED:
            return WebNavigationType::FormSubmitted;
        case WEBKIT_NAVIGATION_TYPE_BACK_FORWARD:
            return WebNavigationType::BackForward;
        case WEBKIT_NAVIGATION_TYPE_RELOAD:
            return WebNavigationType::Reload;
        case WEBKIT_NAVIGATION_TYPE_FORM_RESUBMITTED:
            return WebNavigationType::FormResubmitted;
        default:
            return WebNavigationType::Other;
    }
}

// WebKit's getters may return null, for instance for the address before the first load, and a
// std::string must not be built from null.
std::string textOf(const char* text) {
    return text ? std::string(text) : std::string();
}

// Page callbacks hold either a raw pointer, whose signal handlers the destructor disconnects, or a
// weak one, so an engine can go away with work outstanding. Because weak_from_this is used
// throughout, an engine has to be owned by a shared_ptr before it is attached or loads anything.
class WebKitWebEngine : public WebEngine, public std::enable_shared_from_this<WebKitWebEngine> {
public:
    WebKitWebEngine() {
        // The page is laid out and drawn here without a window on the screen; takePicture carries
        // the result over to the application's view.
        window_ = gtk_offscreen_window_new();
        webView_ = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", installation().context, nullptr));
        WebKitSettings* settings = webkit_web_view_get_settings(webView_);
        webkit_settings_set_allow_file_access_from_file_urls(settings, FALSE);
        webkit_settings_set_allow_universal_access_from_file_urls(settings, FALSE);
        webkit_settings_set_javascript_can_open_windows_automatically(settings, FALSE);
        if (installation().filter) {
            webkit_user_content_manager_add_filter(webkit_web_view_get_user_content_manager(webView_),
                                                   installation().filter);
        }
        gtk_container_add(GTK_CONTAINER(window_), GTK_WIDGET(webView_));
        // A starting size, so that pages have a layout before the first picture brings in the size
        // of the real view.
        resize(320, 480);
        gtk_widget_show_all(window_);
        g_signal_connect(webView_, "decide-policy", G_CALLBACK(onDecidePolicy), this);
        g_signal_connect(webView_, "load-changed", G_CALLBACK(onLoadChanged), this);
        g_signal_connect(webView_, "load-failed", G_CALLBACK(onLoadFailed), this);
        cancellable_ = g_cancellable_new();
    }

    ~WebKitWebEngine() override {
        // The order matters. Cancelling ends outstanding scripts and snapshots, and the handlers
        // are disconnected before the load is stopped, because stopping emits signals that would
        // otherwise run on an engine being destroyed. Destroying the window takes the web view
        // inside it along, so that comes last.
        g_cancellable_cancel(cancellable_);
        g_object_unref(cancellable_);
        g_signal_handlers_disconnect_by_data(webView_, this);
        webkit_web_view_stop_loading(webView_);
        gtk_widget_destroy(window_);
    }

    void attach(std::weak_ptr<WebEngineClient> client, ui::View& view) override {
        client_ = std::move(client);
        // The web view attaches its engine while it is being made, before it
        // can be held weakly: the picture, its first subview, finds it later.
        picture_ = ui::View::make<ui::ImageView>(view.bounds());
        picture_->setAutoresizingMask(ui::FlexibleWidth | ui::FlexibleHeight);
        view.insertSubview(picture_, 0);
        // The recognizer is handed to the view, so it holds the engine weakly and does not prolong
        // its life.
        std::weak_ptr<WebKitWebEngine> weak = weak_from_this();
        auto tap = std::make_shared<ui::TapGestureRecognizer>([weak](ui::GestureRecognizer& g) {
            auto self = weak.lock();
            if (!self || g.state() != ui::GestureState::Ended) return;
            self->tapAt(g.locationInView(g.view()));
        });
        tap->cancelsTouchesInView = false;
        view.addGestureRecognizer(tap);
    }

    void loadRequest(const WebRequest& request) override {
        // The client is asked before anything changes, so a refusal leaves the current page, the
        // base address and the flags as they were.
        if (!askOwn({.url = request.url, .type = WebNavigationType::Other, .mainFrame = true})) return;
        if (request.url.starts_with("file:")) {
            auto address = web::parse(request.url);
            // A file address must parse and its path must be accepted by sandbox::localFile.
            // Otherwise the client hears didFail without a didStart, since WebKit never receives
            // the request.
            if (!address || address->path.empty() || !sandbox::localFile(address->path)) {
                tell([](WebEngineClient& c) { c.didFail("the page could not be read"); });
                return;
            }
        }
        // Comes before ownPending_ is set: waiting for the cookies runs the main context, and a
        // navigation of the old page decided in that time would use up the flag meant for this
        // load.
        followCookieClears();
        baseURL_.clear();
        // Tells onDecidePolicy that the client has already agreed, so that it is not asked a
        // second time about the same load.
        ownPending_ = true;
        WebKitURIRequest* uri = webkit_uri_request_new(request.url.c_str());
        webkit_web_view_load_request(webView_, uri);
        g_object_unref(uri);
    }

    void loadHTMLString(const std::string& html, const std::string& baseURL) override {
        // Without a base address the client is asked about "about:blank", the address WebKit gives
        // such a page.
        const std::string url = baseURL.empty() ? "about:blank" : baseURL;
        if (!askOwn({.url = url, .type = WebNavigationType::Other, .mainFrame = true})) return;
        followCookieClears();
        // Kept because baseURL() returns it as long as it is not empty; loadRequest clears it so
        // that the page's own address is used again.
        baseURL_ = baseURL;
        ownPending_ = true;
        webkit_web_view_load_html(webView_, html.c_str(), baseURL.empty() ? nullptr : baseURL.c_str());
    }

    void reload() override {
        const std::string url = this->url();
        if (url.empty()) return;
        if (!askOwn({.url = url, .type = WebNavigationType::Reload, .mainFrame = true, .sourceURL = url})) return;
        ownPending_ = true;
        webkit_web_view_reload_bypass_cache(webView_);
    }

    void stopLoading() override { webkit_web_view_stop_loading(webView_); }

    bool isLoading() const override {
        // Handles events that are already waiting, so the answer takes in a load that has ended
        // but was not yet processed. Signal handlers can therefore run inside this getter, and
        // inside title().
        pumpEvents();
        return webkit_web_view_is_loading(webView_);
    }

    // Page scripts off: the page's own scripts do not run, while the
    // scripts the application evaluates still do.
    void setPageScriptsEnabled(bool enabled) override {
        webkit_settings_set_enable_javascript_markup(webkit_web_view_get_settings(webView_), enabled ? TRUE : FALSE);
    }

    std::string evaluateScript(const std::string& script) override {
        struct Answer {
            bool done = false;
            std::string text;
        };
        // Shared between this call and the callback: iterateUntil may give up before WebKit
        // answers, and the late callback then still writes to a living Answer. The callback's own
        // copy of the pointer sits on the heap and is freed by the unique_ptr that takes it over.
        auto answer = std::make_shared<Answer>();
        webkit_web_view_evaluate_javascript(
            webView_, script.c_str(), -1, nullptr, nullptr, cancellable_,
            [](GObject* source, GAsyncResult* result, gpointer data) {
                std::unique_ptr<std::shared_ptr<Answer>> held(static_cast<std::shared_ptr<Answer>*>(data));
                GError* error = nullptr;
                JSCValue* value = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(source), result, &error);
                if (value) {
                    // Undefined and null leave the text empty, as does a script that fails, where
                    // there is no value but an error. done is set in each case, which ends the
                    // wait.
                    if (!jsc_value_is_undefined(value) && !jsc_value_is_null(value)) {
                        char* text = jsc_value_to_string(value);
                        (*held)->text = textOf(text);
                        g_free(text);
                    }
                    g_object_unref(value);
                }
                if (error) g_error_free(error);
                (*held)->done = true;
            },
            new std::shared_ptr<Answer>(answer));
        iterateUntil([&] { return answer->done; });
        // The script may have changed the page, and no load event would follow to refresh the
        // picture.
        takePicture();
        return answer->text;
    }

    bool canGoBack() const override { return webkit_web_view_can_go_back(webView_); }
    bool canGoForward() const override { return webkit_web_view_can_go_forward(webView_); }
    void goBack() override {
        ownPending_ = true;
        webkit_web_view_go_back(webView_);
    }
    void goForward() override {
        ownPending_ = true;
        webkit_web_view_go_forward(webView_);
    }

    std::string url() const override { return textOf(webkit_web_view_get_uri(webView_)); }
    std::string title() const override {
        pumpEvents();
        return textOf(webkit_web_view_get_title(webView_));
    }
    std::string html() const override { return ""; }
    std::string baseURL() const override { return baseURL_.empty() ? url() : baseURL_; }

private:
    // ---- Asking and telling the web view -----------------------------------------------------------

    bool askOwn(const WebNavigationAction& action) {
        auto client = client_.lock();
        // An engine whose client is gone, or was never attached, loads without asking. decideLater
        // takes the opposite default and ignores the navigation.
        return !client || client->shouldStart(action);
    }

    // Reports on the main loop, never inside the engine's own events.
    void tell(std::function<void(WebEngineClient&)> report) {
        // The engine and its client are looked up when the report runs, not when it is queued; if
        // either has gone by then, the report is dropped.
        std::weak_ptr<WebKitWebEngine> weak = weak_from_this();
        RunLoop::main().perform([weak, report = std::move(report)] {
            auto self = weak.lock();
            auto client = self ? self->client_.lock() : nullptr;
            if (client) report(*client);
        });
    }

    // Puts a held decision to the web view on the main loop; uses or ignores it.
    void decideLater(WebKitPolicyDecision* decision, WebNavigationAction action, bool neverLoads) {
        // WebKit lets a decision wait if the signal handler returns TRUE and a reference is held.
        // The queued block releases this reference after it has used or ignored the decision.
        g_object_ref(decision);
        std::weak_ptr<WebKitWebEngine> weak = weak_from_this();
        RunLoop::main().perform([weak, decision, action = std::move(action), neverLoads] {
            auto self = weak.lock();
            auto client = self ? self->client_.lock() : nullptr;
            // The client is asked even when neverLoads is set, because it learns of a held
            // scheme's address through this call; its answer then makes no difference.
            const bool allowed = client && client->shouldStart(action);
            if (allowed && !neverLoads) {
                webkit_policy_decision_use(decision);
            } else {
                webkit_policy_decision_ignore(decision);
            }
            g_object_unref(decision);
        });
    }

    void followCookieClears() {
        auto store = HTTPCookieStorage::sharedHTTPCookieStorage();
        Installation& state = installation();
        // The stored address starts as null, so the first load differs from a real store and
        // clears too. After that, cookies are cleared when the store was replaced or its clear
        // count moved.
        if (state.cookieStore == store.get() && state.cookieClears == store->clearCount()) return;
        state.cookieStore = store.get();
        state.cookieClears = store->clearCount();
        bool done = false;
        webkit_website_data_manager_clear(
            webkit_web_context_get_website_data_manager(state.context), WEBKIT_WEBSITE_DATA_COOKIES, 0, nullptr,
            [](GObject* source, GAsyncResult* result, gpointer data) {
                webkit_website_data_manager_clear_finish(WEBKIT_WEBSITE_DATA_MANAGER(source), result, nullptr);
                *static_cast<bool*>(data) = true;
            },
            &done);
        // Waits here so that the load that follows starts after the clear and does not send
        // cookies that the application has removed.
        iterateUntil([&] { return done; });
    }

    // ---- The engine's events -------------------------------------------------------------------

    static gboolean onDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                   gpointer data) {
        // Returning TRUE means the decision is taken or held here; FALSE leaves it to WebKit's
        // default. A navigation to a held scheme passes through twice, first as a navigation and
        // then as a response, while other addresses are settled at the navigation.
        auto* self = static_cast<WebKitWebEngine*>(data);
        if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
            // The engine has one view, so requests for a new window are dropped without asking the
            // client.
            webkit_policy_decision_ignore(decision);
            return TRUE;
        }
        if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) {
            auto* response = WEBKIT_RESPONSE_POLICY_DECISION(decision);
            const std::string url =
                textOf(webkit_uri_request_get_uri(webkit_response_policy_decision_get_request(response)));
            if (!isFrameAware(url)) return FALSE;
            const bool mainFrame = webkit_response_policy_decision_is_main_frame_main_resource(response);
            // Balances the count made when the navigation was let through. The check is needed
            // because a load of the application's own takes the ownPending_ path and is not
            // counted.
            if (self->heldNavigations_ > 0) --self->heldNavigations_;
            // For the main frame the refused response will still end in failure and finish events;
            // this marks them as belonging to a page that was never shown.
            if (mainFrame && self->swallowing_) self->swallowEnd_ = true;
            self->decideLater(decision,
                              {.url = url, .type = self->heldType_, .mainFrame = mainFrame, .sourceURL = self->url()},
                              true);
            return TRUE;
        }
        auto* navigation = WEBKIT_NAVIGATION_POLICY_DECISION(decision);
        WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(navigation);
        const std::string url = textOf(webkit_uri_request_get_uri(webkit_navigation_action_get_request(action)));
        const WebNavigationType navigationType = navigationTypeOf(webkit_navigation_action_get_navigation_type(action));
        if (self->ownPending_) {
            // The application's own load, asked about before it started.
            self->ownPending_ = false;
            webkit_policy_decision_use(decision);
            return TRUE;
        }
        // A redirect continues a navigation that was already decided, so the client is not asked
        // again.
        if (webkit_navigation_action_is_redirect(action)) return FALSE;
        if (isFrameAware(url)) {
            // Held until the engine knows the frame (its response decision).
            ++self->heldNavigations_;
            // The response decision no longer carries the navigation's type, so it is remembered
            // for the question asked then.
            self->heldType_ = navigationType;
            webkit_policy_decision_use(decision);
            return TRUE;
        }
        // The frame of a page's own navigation is unknown here: a frame's.
        self->decideLater(decision, {.url = url, .type = navigationType, .mainFrame = false, .sourceURL = self->url()},
                          false);
        return TRUE;
    }

    // Keeps held schemes out of the client's view. For a main-frame navigation to one, the count
    // is 1 at the start event, which sets swallowing_; the response lowers it to 0 and sets
    // swallowEnd_; the failure is passed over and the finish event clears both flags. The client
    // hears shouldStart and no didStart, didFail or didFinish.
    static void onLoadChanged(WebKitWebView*, WebKitLoadEvent event, gpointer data) {
        auto* self = static_cast<WebKitWebEngine*>(data);
        switch (event) {
            case WEBKIT_LOAD_STARTED:
                if (self->heldNavigations_ > 0) {
                    self->swallowing_ = true;
                    return;
                }
                self->failed_ = false;
                self->tell([](WebEngineClient& c) { c.didStart(); });
                break;
            case WEBKIT_LOAD_COMMITTED: {
                // A commit means a real page has arrived, so its finish must be reported.
                self->swallowing_ = false;
                // Read now, because the report runs later, when the view may already show another
                // address.
                const std::string url = self->url();
                self->tell([url](WebEngineClient& c) { c.didCommit(url); });
                break;
            }
            case WEBKIT_LOAD_FINISHED:
                if (self->swallowEnd_ || self->swallowing_) {
                    self->swallowEnd_ = false;
                    self->swallowing_ = false;
                    return;
                }
                // WebKit sends a finish event after a failure too; failed_ keeps didFinish from
                // following didFail. The picture is taken either way.
                if (!self->failed_) self->tell([](WebEngineClient& c) { c.didFinish(); });
                self->takePicture();
                break;
            default:
                break;
        }
    }

    static gboolean onLoadFailed(WebKitWebView*, WebKitLoadEvent, gchar*, GError* error, gpointer data) {
        auto* self = static_cast<WebKitWebEngine*>(data);
        // Set before the early return and for interrupted loads as well, so the finish event that
        // follows is not taken for a success.
        self->failed_ = true;
        if (self->swallowEnd_ || self->swallowing_) return TRUE;
        // A load stopped on purpose or refused by a policy decision is no error to report: the
        // client then hears neither didFail nor didFinish.
        const bool interrupted =
            g_error_matches(error, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_CANCELLED) ||
            g_error_matches(error, WEBKIT_POLICY_ERROR, WEBKIT_POLICY_ERROR_FRAME_LOAD_INTERRUPTED_BY_POLICY_CHANGE);
        if (!interrupted) {
            const std::string message = error && error->message ? error->message : "the page could not be loaded";
            self->tell([message](WebEngineClient& c) { c.didFail(message); });
        }
        // No error page of the engine's own.
        return TRUE;
    }

    // ---- The picture of the page ------------------------------------------------------------------

    void resize(int width, int height) {
        gtk_widget_set_size_request(GTK_WIDGET(webView_), width, height);
        gtk_window_resize(GTK_WINDOW(window_), width, height);
    }

    void takePicture() {
        const ui::View* view = picture_ ? picture_->superview() : nullptr;
        // One snapshot at a time; a request made while one is under way is dropped, not queued.
        if (!view || pictureInFlight_) return;
        const ui::Size size = view->bounds().size;
        if (size.width < 1 || size.height < 1) return;
        picture_->setFrame(view->bounds());
        // Giving the page the view's size makes one unit of the view one page pixel, which tapAt
        // relies on when it passes a tap's position to the script.
        resize(static_cast<int>(size.width), static_cast<int>(size.height));
        pictureInFlight_ = true;
        webkit_web_view_get_snapshot(
            webView_, WEBKIT_SNAPSHOT_REGION_VISIBLE, WEBKIT_SNAPSHOT_OPTIONS_NONE, cancellable_,
            [](GObject* source, GAsyncResult* result, gpointer data) {
                std::unique_ptr<std::weak_ptr<WebKitWebEngine>> weak(
                    static_cast<std::weak_ptr<WebKitWebEngine>*>(data));
                cairo_surface_t* surface =
                    webkit_web_view_get_snapshot_finish(WEBKIT_WEB_VIEW(source), result, nullptr);
                auto self = weak->lock();
                // Cleared before the surface is checked, so that a failed snapshot does not
                // prevent later ones.
                if (self) self->pictureInFlight_ = false;
                if (!surface) return;
                if (self && self->picture_) {
                    const double width = cairo_image_surface_get_width(surface);
                    const double height = cairo_image_surface_get_height(surface);
                    self->picture_->setImage(ui::Image::drawn({width, height}, 1, [surface](cairo_t* cr) {
                        cairo_set_source_surface(cr, surface, 0, 0);
                        cairo_paint(cr);
                    }));
                }
                cairo_surface_destroy(surface);
            },
            new std::weak_ptr<WebKitWebEngine>(weak_from_this()));
    }

    // A tap on the picture clicks the page's element under it.
    void tapAt(ui::Point point) {
        const std::string script = "(function(x,y){var e=document.elementFromPoint(x,y);if(e){e.click();}})(" +
                                   std::to_string(point.x) + "," + std::to_string(point.y) + ");";
        // No callback, as the click has no result to read. The picture is taken after a delay to
        // give the page time to react.
        webkit_web_view_evaluate_javascript(webView_, script.c_str(), -1, nullptr, nullptr, cancellable_, nullptr,
                                            nullptr);
        std::weak_ptr<WebKitWebEngine> weak = weak_from_this();
        later_ = performAfterDelay(Duration(300), [weak] {
            if (auto self = weak.lock()) self->takePicture();
        });
    }

    std::weak_ptr<WebEngineClient> client_;
    std::shared_ptr<ui::ImageView> picture_;
    GtkWidget* window_ = nullptr;
    WebKitWebView* webView_ = nullptr;
    GCancellable* cancellable_ = nullptr;
    std::string baseURL_;
    DelayedCall later_;
    bool ownPending_ = false;
    bool failed_ = false;
    // Navigations to held schemes that were let through and still await their response decision.
    int heldNavigations_ = 0;
    WebNavigationType heldType_ = WebNavigationType::Other;
    // swallowing_ runs from a start event hidden from the client to the next commit or finish;
    // swallowEnd_ hides the failure and finish events after a refused main-frame response.
    bool swallowing_ = false;
    bool swallowEnd_ = false;
    bool pictureInFlight_ = false;
};

}  // namespace

// Returns true once new web views get this engine. A repeated call just sets the factory again,
// which brings the engine back after another factory was installed; the schemes and rules of the
// first successful call stay in force.
bool install(const std::vector<std::string>& frameAwareSchemes) {
    Installation& state = installation();
    auto factory = [] { return std::make_shared<WebKitWebEngine>(); };
    if (state.installed) {
        WebEngine::setFactory(factory);
        return true;
    }
    // Without a display GTK cannot start. Returning here leaves the state and the current factory
    // untouched.
    if (!gtk_init_check(nullptr, nullptr)) return false;
    state.frameAwareSchemes = frameAwareSchemes;
    // Nothing the engine keeps outlives the process.
    WebKitWebsiteDataManager* kept = webkit_website_data_manager_new_ephemeral();
    state.context = WEBKIT_WEB_CONTEXT(g_object_new(WEBKIT_TYPE_WEB_CONTEXT, "website-data-manager", kept, nullptr));
    // The context holds its own reference to the data manager, so the local one is given up.
    g_object_unref(kept);
    for (const auto& scheme : frameAwareSchemes) {
        // Schemes are registered on the shared context before the factory is set, so they are in
        // place for each engine it makes.
        webkit_web_context_register_uri_scheme(state.context, scheme.c_str(), answerHeldScheme, nullptr, nullptr);
    }
    // The rules that keep every load on this machine, compiled once.
    const std::string folder = (sandbox::caches() / "WebContentRules").string();
    WebKitUserContentFilterStore* store = webkit_user_content_filter_store_new(folder.c_str());
    const std::string rules = contentRules(frameAwareSchemes);
    GBytes* bytes = g_bytes_new(rules.data(), rules.size());
    struct Compiled {
        bool done = false;
        WebKitUserContentFilter* filter = nullptr;
    } compiled;
    webkit_user_content_filter_store_save(
        store, "loopback-only", bytes, nullptr,
        [](GObject* source, GAsyncResult* result, gpointer data) {
            auto* out = static_cast<Compiled*>(data);
            out->filter =
                webkit_user_content_filter_store_save_finish(WEBKIT_USER_CONTENT_FILTER_STORE(source), result, nullptr);
            out->done = true;
        },
        &compiled);
    // Saving compiles the rules asynchronously, so the main context is run until the callback has
    // stored the filter. The limit is 20 seconds here instead of the usual 5.
    iterateUntil([&] { return compiled.done; }, std::chrono::milliseconds(20000));
    g_bytes_unref(bytes);
    g_object_unref(store);
    // Without the rules the engine is not offered at all: installed stays false and the factory is
    // not changed.
    if (!compiled.filter) return false;
    state.filter = compiled.filter;
    state.installed = true;
    WebEngine::setFactory(factory);
    return true;
}

bool isInstalled() {
    return installation().installed;
}

// Handles the events that are ready, including those that they set off in turn, and returns
// without waiting for more. The result tells whether there were any, so a caller can repeat until
// nothing is left.
bool pumpEvents() {
    bool ran = false;
    while (g_main_context_iteration(nullptr, FALSE)) ran = true;
    return ran;
}

}  // namespace platform::webkit
