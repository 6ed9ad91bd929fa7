// The web view with its headless engine: pages from the loopback back end,
// local files and HTML texts; the delegate's say over every navigation with
// its frame and source; history, titles and element sources read off the
// page; the shared cookies and URL cache; loads that end after the view.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "platform/devices/HeadlessWebEngine.h"
#include "platform/devices/WebStorage.h"
#include "platform/devices/WebView.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Sandbox.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "tests/support/TestBackend.h"
#include "tests/support/Waiting.h"

using namespace platform;

namespace {

// Gives the short word used in the recorder's event strings. The types without a case of their own
// all read as "form".
std::string describeType(WebNavigationType type) {
    switch (type) {
        case WebNavigationType::LinkClicked:
            return "link";
        case WebNavigationType::BackForward:
            return "history";
        case WebNavigationType::Reload:
            return "reload";
        case WebNavigationType::Other:
            return "other";
        default:
            return "form";
    }
}

// Records each decision twice: as a string in events, where it is ordered among the starts,
// finishes and failures, and as the full action, for tests that look at the frame and the source.
struct PageRecorder : WebViewDelegate {
    std::vector<std::string> events;
    std::vector<WebNavigationAction> actions;
    // Addresses with this prefix are refused. A test that wants everything allowed sets a prefix
    // no address begins with; an empty string would do the reverse, since every string starts with
    // it.
    std::string refusePrefix = "nbapp://";
    bool shouldStartLoad(WebView&, const WebNavigationAction& action) override {
        actions.push_back(action);
        events.push_back("should " + action.url + " " + describeType(action.type));
        // Recording comes before this verdict, so refused navigations show up in both lists too.
        return !action.url.starts_with(refusePrefix);
    }
    void didStartLoad(WebView&) override { events.push_back("start"); }
    // Takes the address from the view at the time of the call, so the view must have moved to the
    // new page before it reports the finish.
    void didFinishLoad(WebView& view) override { events.push_back("finish " + view.url()); }
    void didFailLoad(WebView&, const std::string&) override { events.push_back("fail"); }
};

// GoogleTest builds a new fixture for each test, so view, recorder and back end start fresh.
// Cookie store and URL cache are shared objects outside it.
class WebViewTest : public ::testing::Test {
protected:
    std::shared_ptr<WebView> web = std::make_shared<WebView>(ui::Rect{0, 0, 320, 480});
    std::shared_ptr<PageRecorder> recorder = std::make_shared<PageRecorder>();
    quv::test::TestBackend backend;
    void SetUp() override { web->delegate = recorder; }
    // Waits for the end of a load, not for its success: a failed load stops loading as well, so
    // callers check the events, title or text afterwards. When nothing is loading, the condition
    // already holds.
    void untilLoaded() { EXPECT_TRUE(WAIT_FOR(!web->isLoading())); }
    // Looks the engine up on each call instead of keeping it, so it stays right when a test puts
    // another view in web.
    HeadlessWebEngine& page() { return *HeadlessWebEngine::of(*web); }
    void servePage(const std::string& path, const std::string& html) { backend.serveFile(path, html, "text/html"); }
};

}  // namespace

TEST_F(WebViewTest, LoadsAPageReportsItAndRecordsScripts) {
    // The text is the page itself; the second argument is only its address, which the delegate is
    // asked about and the finish reports.
    web->loadHTMLString("<html><head><title> Tom &amp;\n Jerry </title></head><body>hi</body></html>", "file:///app/");
    EXPECT_TRUE(web->isLoading());
    untilLoaded();
    EXPECT_EQ(recorder->events,
              (std::vector<std::string>{"should file:///app/ other", "start", "finish file:///app/"}));
    EXPECT_EQ(web->html(), "<html><head><title> Tom &amp;\n Jerry </title></head><body>hi</body></html>");
    // The source comes back unchanged, but the title is cleaned: the entity is decoded, the line
    // break and the space after it become one space, and the ends are trimmed.
    EXPECT_EQ(web->title(), "Tom & Jerry");
    EXPECT_EQ(web->stringByEvaluatingJavaScriptFromString("document.title"), "Tom & Jerry");
    // A script the engine has no answer for gives an empty string, and is recorded just like one
    // it can answer.
    EXPECT_EQ(web->stringByEvaluatingJavaScriptFromString("callback('a')"), "");
    web->stringByEvaluatingJavaScriptFromString("callback('b')");
    EXPECT_EQ(web->evaluatedScripts(), (std::vector<std::string>{"document.title", "callback('a')", "callback('b')"}));
    EXPECT_TRUE(web->scrollView());
    EXPECT_EQ(web->scrollView()->superview(), web.get());
}

TEST_F(WebViewTest, TheDelegateDecidesEveryNavigation) {
    web->loadHTMLString("<p>page</p>", "file:///app/");
    untilLoaded();
    recorder->events.clear();
    // False means the delegate refused. No load begins, so this click adds a single "should" to
    // the events, with no start or failure after it.
    EXPECT_FALSE(page().clickLink("nbapp://api/close"));
    EXPECT_EQ(web->html(), "<p>page</p>") << "a refused navigation leaves the page";
    servePage("/next", "<p>next</p>");
    // True only says that the navigation was allowed; the page arrives later, hence the wait.
    EXPECT_TRUE(page().clickLink(backend.baseUrl() + "/next"));
    untilLoaded();
    EXPECT_EQ(recorder->events,
              (std::vector<std::string>{"should nbapp://api/close link", "should " + backend.baseUrl() + "/next link",
                                        "start", "finish " + backend.baseUrl() + "/next"}));
    // A load replaced before it finished reports only the later one.
    recorder->events.clear();
    // The loop does not run between these two calls, so the first load is still pending when the
    // second replaces it.
    web->loadHTMLString("a", "file:///1");
    web->loadHTMLString("b", "file:///2");
    untilLoaded();
    // One more turn gives a late finish of the first load the chance to appear before the events
    // are counted.
    RunLoop::main().runUntilIdle();
    EXPECT_EQ(std::count(recorder->events.begin(), recorder->events.end(), "finish file:///2"), 1);
    EXPECT_EQ(std::count(recorder->events.begin(), recorder->events.end(), "finish file:///1"), 0);
}

TEST_F(WebViewTest, EachNavigationTellsItsFrameAndThePageThatStartedIt) {
    const std::string home = backend.baseUrl() + "/dir/home.html";
    servePage("/dir/home.html", "<a id='more' href='more.html?x=1'>more</a><a id='plain'>no address</a>");
    servePage("/dir/more.html", "<title>More</title>");
    servePage("/top.html", "<title>Top</title>");
    // A case starts from the home page, performs one navigation and lists what the delegate must
    // be told about it. In asked, mainFrame says what is going to move and sourceURL who started
    // it; the two are independent, as the frame that moves the whole page shows.
    struct Case {
        std::string name;
        std::function<bool(HeadlessWebEngine&)> navigate;
        WebNavigationAction asked;
        bool mainPageChanges;
    } cases[] = {
        {.name = "a link the person taps",
         .navigate = [](HeadlessWebEngine& p) { return p.tapElement("more"); },
         .asked = {.url = backend.baseUrl() + "/dir/more.html?x=1",
                   .type = WebNavigationType::LinkClicked,
                   .mainFrame = true,
                   .sourceURL = home},
         .mainPageChanges = true},
        {.name = "the page's script sets its location",
         .navigate = [](HeadlessWebEngine& p) { return p.scriptNavigate("/top.html"); },
         .asked = {.url = backend.baseUrl() + "/top.html",
                   .type = WebNavigationType::Other,
                   .mainFrame = true,
                   .sourceURL = home},
         .mainPageChanges = true},
        {.name = "a frame of another site navigates itself",
         .navigate = [](HeadlessWebEngine& p) { return p.frameNavigate("next", "http://ads.invalid/f/banner"); },
         .asked = {.url = "http://ads.invalid/f/next",
                   .type = WebNavigationType::LinkClicked,
                   .mainFrame = false,
                   .sourceURL = "http://ads.invalid/f/banner"},
         .mainPageChanges = false},
        {.name = "a frame's script moves the whole page",
         .navigate =
             [&](HeadlessWebEngine& p) {
                 // Builds the action by hand and leaves the type out; the delegate is expected to
                 // see Other, the value an action has when none is given. The source is the
                 // frame's address, although the main page is what changes.
                 return p.navigate({.url = backend.baseUrl() + "/top.html",
                                    .mainFrame = true,
                                    .sourceURL = "http://ads.invalid/f/banner"});
             },
         .asked = {.url = backend.baseUrl() + "/top.html",
                   .type = WebNavigationType::Other,
                   .mainFrame = true,
                   .sourceURL = "http://ads.invalid/f/banner"},
         .mainPageChanges = true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs the home page again, since the one before may have left it: relative
        // links are resolved against it and it is the expected source.
        web->loadRequest(home);
        untilLoaded();
        // Loading the home page asked the delegate too; clearing here leaves only the navigation
        // under test, so exactly one action is expected.
        recorder->actions.clear();
        ASSERT_TRUE(c.navigate(page()));
        untilLoaded();
        ASSERT_EQ(recorder->actions.size(), 1u);
        const auto& asked = recorder->actions[0];
        EXPECT_EQ(asked.url, c.asked.url);
        EXPECT_EQ(asked.type, c.asked.type);
        EXPECT_EQ(asked.mainFrame, c.asked.mainFrame);
        EXPECT_EQ(asked.sourceURL, c.asked.sourceURL);
        EXPECT_EQ(web->url() != home, c.mainPageChanges) << web->url();
        // A frame's load leaves the main address alone, so the engine's list of frame loads is
        // where it can be seen. The link "next" is resolved against the frame's own page:
        // /f/banner gives /f/next.
        if (!c.mainPageChanges) {
            EXPECT_EQ(page().frameLoads().back(), c.asked.url);
        }
    }
    EXPECT_FALSE(page().tapElement("plain")) << "an element without an address goes nowhere";
    EXPECT_FALSE(page().tapElement("missing"));
    // The application's own loads come from no page.
    recorder->actions.clear();
    web->loadRequest(home);
    untilLoaded();
    ASSERT_EQ(recorder->actions.size(), 1u);
    EXPECT_EQ(recorder->actions[0].sourceURL, "");
    EXPECT_TRUE(recorder->actions[0].mainFrame);
}

TEST_F(WebViewTest, HistoryGoesBackAndForwardThroughTheMainFramesPages) {
    servePage("/1", "<title>One</title>");
    servePage("/2", "<title>Two</title>");
    servePage("/3", "<title>Three</title>");
    EXPECT_FALSE(web->canGoBack());
    web->loadRequest(backend.baseUrl() + "/1");
    untilLoaded();
    EXPECT_FALSE(web->canGoBack());
    page().clickLink("/2");
    untilLoaded();
    page().clickLink("/3");
    untilLoaded();
    EXPECT_EQ(web->title(), "Three");
    // What the view must show after act. The steps share one history and build on each other, so
    // they cannot be reordered or removed one at a time. The third goes back from the first page
    // and changes nothing; the last follows a link from the second page, which drops the third
    // from the forward list.
    struct Step {
        std::function<void()> act;
        std::string title;
        bool back;
        bool forward;
    } steps[] = {
        {.act = [&] { web->goBack(); }, .title = "Two", .back = true, .forward = true},
        {.act = [&] { web->goBack(); }, .title = "One", .back = false, .forward = true},
        {.act = [&] { web->goBack(); }, .title = "One", .back = false, .forward = true},
        {.act = [&] { web->goForward(); }, .title = "Two", .back = true, .forward = true},
        {.act = [&] { web->reload(); }, .title = "Two", .back = true, .forward = true},
        {.act = [&] { page().clickLink("/1"); }, .title = "One", .back = true, .forward = false},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(i);
        steps[i].act();
        untilLoaded();
        EXPECT_EQ(web->title(), steps[i].title);
        EXPECT_EQ(web->canGoBack(), steps[i].back);
        EXPECT_EQ(web->canGoForward(), steps[i].forward);
    }
    EXPECT_EQ(recorder->actions.back().type, WebNavigationType::LinkClicked);
    // There are four calls to goBack and goForward but three questions: going back from the first
    // page navigates nowhere, so the delegate is not asked.
    EXPECT_EQ(std::count_if(recorder->actions.begin(), recorder->actions.end(),
                            [](const auto& a) { return a.type == WebNavigationType::BackForward; }),
              3);
    // The two requests are the first click and the reload. The visits by goBack and goForward add
    // none.
    EXPECT_EQ(backend.requestsFor({"/2"}).size(), 2u) << "going back shows the kept page, a reload fetches it";
}

TEST_F(WebViewTest, ScriptsAboutElementsAreAnsweredFromThePage) {
    // Holds traps for the element lookup: an image inside a script's string and one inside a
    // comment, neither of which is an element, tags in capitals, values without quotes, entities
    // in an address and in an id, and an image without a source.
    const std::string page =
        "<html><head><script>var s = '<img id=\"fake\" src=\"f.png\">';</script></head><body>"
        "<!-- <img id=\"hidden\" src=\"old.png\"> -->"
        "<img id=\"photo\" src=\"/p/a.jpg\" alt=x>"
        "<IMG ID='upper' SRC='b.png'>"
        "<img id=bare src=http://cdn.invalid/c.png>"
        "<img id=\"amp\" src=\"q?x=1&amp;y=2\">"
        "<img id=\"empty\">"
        "<img id=\"quote&quot;id\" src=\"//cdn.invalid/d.png\">"
        "<a id=\"go\" href=\"../up.html#top\">up</a>"
        "</body></html>";
    // The address is what the page's relative links are resolved against.
    web->loadHTMLString(page, "http://127.0.0.1:9/dir/index.html");
    untilLoaded();
    // From /dir/index.html, "b.png" becomes /dir/b.png, "/p/a.jpg" starts at the root,
    // "../up.html#top" climbs to /up.html#top, and an address beginning with two slashes takes
    // over the page's scheme. In the quote case the script's escaped quote and the markup's entity
    // must both decode to the same character before the ids match.
    struct Case {
        std::string script;
        std::string answer;
    } cases[] = {
        {.script = "document.getElementById('photo').src", .answer = "http://127.0.0.1:9/p/a.jpg"},
        {.script = "document.getElementById(\"photo\").src;", .answer = "http://127.0.0.1:9/p/a.jpg"},
        {.script = "document.getElementById('upper').src", .answer = "http://127.0.0.1:9/dir/b.png"},
        {.script = "document.getElementById('bare').src", .answer = "http://cdn.invalid/c.png"},
        {.script = "document.getElementById('amp').src", .answer = "http://127.0.0.1:9/dir/q?x=1&y=2"},
        {.script = "document.getElementById(\"quote\\\"id\").src", .answer = "http://cdn.invalid/d.png"},
        {.script = "document.getElementById('go').href", .answer = "http://127.0.0.1:9/up.html#top"},
        {.script = "document.getElementById('empty').src", .answer = ""},
        {.script = "document.getElementById('hidden').src", .answer = ""},
        {.script = "document.getElementById('fake').src", .answer = ""},
        {.script = "document.getElementById('missing').src", .answer = ""},
        {.script = "location.href", .answer = "http://127.0.0.1:9/dir/index.html"},
        {.script = "document.title", .answer = ""},
        {.script = "alert(document.getElementById('photo').src)", .answer = ""},
    };
    // An answer needs the whole script to be a known expression: the alert holds one that is
    // answered on its own, yet gives an empty string. The title is empty because the page has
    // none.
    for (const auto& c : cases) {
        EXPECT_EQ(web->stringByEvaluatingJavaScriptFromString(c.script), c.answer) << c.script;
    }
    // Scripts that got no answer are counted as well.
    EXPECT_EQ(web->evaluatedScripts().size(), std::size(cases));
}

TEST_F(WebViewTest, PagesShareOneCookieStoreAndOneURLCache) {
    // Two Set-Cookie headers in one answer must stay two cookies, each with its own attributes.
    backend.on({"/login"}, {.contentType = "text/html",
                            .body = "<title>in</title>",
                            .headers = {{"Set-Cookie", "sid=abc; Path=/; HttpOnly"}, {"Set-Cookie", "lang=zh"}}});
    servePage("/after", "<title>after</title>");
    web->loadRequest(backend.baseUrl() + "/login");
    untilLoaded();
    auto cookies = HTTPCookieStorage::sharedHTTPCookieStorage();
    // The store is shared, so this count also needs it to be empty when the test begins.
    ASSERT_EQ(cookies->cookies().size(), 2u);
    EXPECT_EQ(cookies->cookies()[0].domain, "127.0.0.1");

    auto other = std::make_shared<WebView>(ui::Rect{0, 0, 320, 480});
    other->loadRequest(backend.baseUrl() + "/after");
    ASSERT_TRUE(WAIT_FOR(!other->isLoading()));
    // The pairs are sent in the order they were set, without their attributes. HttpOnly does not
    // keep a cookie out of a request.
    EXPECT_EQ(backend.requestsFor({"/after"}).back().header("Cookie"), "sid=abc; lang=zh")
        << "another web view sends the same cookies";
    auto cache = URLCache::sharedURLCache();
    // The ordinary load above filled the cache, although it did not ask for it.
    ASSERT_TRUE(cache->cachedResponseForURL(backend.baseUrl() + "/after"));
    EXPECT_EQ(cache->cachedResponseForURL(backend.baseUrl() + "/after")->body, "<title>after</title>");

    // A cached page answers a load that asks for the cache, without a request.
    const size_t before = backend.requestsFor({"/after"}).size();
    web->loadRequest({.url = backend.baseUrl() + "/after", .cachePolicy = WebCachePolicy::ReturnCacheDataElseLoad});
    untilLoaded();
    EXPECT_EQ(web->title(), "after");
    EXPECT_EQ(backend.requestsFor({"/after"}).size(), before);

    // Both stores are emptied, for two separate checks: without a cached response the load must go
    // to the network, and without cookies that request must carry no Cookie header.
    cookies->deleteAllCookies();
    cache->removeAllCachedResponses();
    EXPECT_EQ(cache->count(), 0u);
    // The same policy as before now finds nothing in the cache and falls back to a request, hence
    // one more than before.
    web->loadRequest({.url = backend.baseUrl() + "/after", .cachePolicy = WebCachePolicy::ReturnCacheDataElseLoad});
    untilLoaded();
    EXPECT_EQ(backend.requestsFor({"/after"}).size(), before + 1) << "a cleared cache fetches again";
    EXPECT_FALSE(backend.requestsFor({"/after"}).back().hasHeader("Cookie"));
}

TEST_F(WebViewTest, CookiesFollowTheirDomainPathAndAge) {
    // A store of its own, so that the cookies of loaded pages cannot mix with these.
    auto cookies = std::make_shared<HTTPCookieStorage>();
    // Without a Path the cookie covers the whole host, not just the directory of the page that set
    // it: it is expected at the root too. Without a Domain it stays with this exact host, so the
    // img host does not get it.
    cookies->setCookieFromHeader("a=1", "http://www.school.invalid/x/y");
    cookies->setCookieFromHeader("b=2; Domain=.school.invalid; Path=/x", "http://www.school.invalid/");
    // This cookie and the last two must be dropped: a page cannot set one for a domain it does not
    // belong to, a cookie needs a name, and a file address has no host to keep one for. None of
    // them appears in the headers expected below.
    cookies->setCookieFromHeader("c=3; Domain=other.invalid", "http://www.school.invalid/");
    cookies->setCookieFromHeader("d=4; Path=/xy", "http://www.school.invalid/");
    cookies->setCookieFromHeader("=5", "http://www.school.invalid/");
    cookies->setCookieFromHeader("e=6", "file:///etc/passwd");
    // Paths match by whole segments: /x covers /x and /x/z but not /xz, and /xy covers /xy/1.
    // Domains match at a dot: the img host and the bare domain get b, while evilschool, which
    // merely ends in the same letters, gets nothing.
    struct Case {
        std::string url;
        std::string header;
    } cases[] = {
        {.url = "http://www.school.invalid/", .header = "a=1"},
        {.url = "http://www.school.invalid/x", .header = "a=1; b=2"},
        {.url = "http://www.school.invalid/x/z", .header = "a=1; b=2"},
        {.url = "http://www.school.invalid/xz", .header = "a=1"},
        {.url = "http://www.school.invalid/xy/1", .header = "a=1; d=4"},
        {.url = "http://img.school.invalid/x", .header = "b=2"},
        {.url = "http://school.invalid/x", .header = "b=2"},
        {.url = "http://other.invalid/", .header = ""},
        {.url = "http://evilschool.invalid/x", .header = ""},
    };
    for (const auto& c : cases) EXPECT_EQ(cookies->cookieHeaderForURL(c.url), c.header) << c.url;
    // An age of zero removes the cookie at once and the new value is not kept. It was the only one
    // sent to the root path, so the header becomes empty.
    cookies->setCookieFromHeader("a=2; Max-Age=0", "http://www.school.invalid/");
    EXPECT_EQ(cookies->cookieHeaderForURL("http://www.school.invalid/"), "");
    // Written without the leading dot, the domain still counts as the same one. Name, domain and
    // path agree, so the value is replaced and b is not sent twice.
    cookies->setCookieFromHeader("b=7; Domain=school.invalid; Path=/x", "http://www.school.invalid/");
    EXPECT_EQ(cookies->cookieHeaderForURL("http://www.school.invalid/x"), "b=7") << "a namesake replaces it";
}

TEST_F(WebViewTest, OnlyWebAddressesOfThisMachineAndLocalFilesLoad) {
    // Covers schemes that are neither web nor file, an address without a host, and hosts
    // elsewhere. The last one begins with the loopback number but is a different name, so the host
    // must be compared as a whole and not by its beginning.
    for (const std::string url :
         {"javascript:alert(1)", "data:text/html,<p>x</p>", "nbapp-not://x", "ftp://127.0.0.1/x", "gopher://127.0.0.1/",
          "http://", "http://example.invalid/", "https://127.0.0.1.example.invalid/"}) {
        SCOPED_TRACE(url);
        recorder->events.clear();
        // No address here starts with this, so the delegate allows them all and the failure has to
        // come from the view itself.
        recorder->refusePrefix = "-";
        web->loadRequest(url);
        untilLoaded();
        EXPECT_EQ(recorder->events.back(), "fail");
    }
    EXPECT_TRUE(backend.requests().empty());
}

TEST_F(WebViewTest, RedirectsAreFollowedOnlyWithinThisMachine) {
    servePage("/target", "<title>target</title>");
    // The redirect itself sets a cookie, which must be stored before the next hop: the request for
    // /target is expected to carry it already.
    backend.on({"/moved"},
               {.status = 302, .contentType = "", .headers = {{"Location", "/target"}, {"Set-Cookie", "hop=1"}}});
    backend.on({"/away"}, {.status = 301, .contentType = "", .headers = {{"Location", "http://example.invalid/x"}}});
    backend.on({"/loop"}, {.status = 302, .contentType = "", .headers = {{"Location", "/loop"}}});
    web->loadRequest(backend.baseUrl() + "/moved");
    untilLoaded();
    EXPECT_EQ(web->title(), "target");
    // The view ends up with the address it was sent to, not the one it asked for.
    EXPECT_EQ(web->url(), backend.baseUrl() + "/target");
    EXPECT_EQ(backend.requestsFor({"/target"}).back().header("Cookie"), "hop=1");
    for (const std::string path : {"/away", "/loop"}) {
        recorder->events.clear();
        web->loadRequest(backend.baseUrl() + path);
        untilLoaded();
        EXPECT_EQ(recorder->events.back(), "fail") << path;
        // A failed load leaves the earlier page in place, so the title is still that of the last
        // page that arrived.
        EXPECT_EQ(web->title(), "target");
    }
    // The first request and five followed redirects make six; the redirect in the sixth answer
    // ends the load as a failure.
    EXPECT_EQ(backend.requestsFor({"/loop"}).size(), 6u) << "five redirects at most";
}

TEST_F(WebViewTest, LocalPagesAreReadOnlyFromTheResourcesOrTheSandbox) {
    const auto inside = sandbox::documents() / "page.html";
    ASSERT_TRUE(sandbox::writeFileAtomically(inside, "<p>ours</p>"));
    // The query plays no part in finding the file, but it stays in the address that is reported.
    web->loadRequest("file://" + inside.string() + "?x=1");
    untilLoaded();
    EXPECT_EQ(web->html(), "<p>ours</p>");
    EXPECT_EQ(recorder->events.back(), "finish file://" + inside.string() + "?x=1");

    // The process id in the name keeps test runs that overlap from using the same directory.
    const auto outsideDir = std::filesystem::temp_directory_path() / ("webview-outside-" + std::to_string(::getpid()));
    std::filesystem::create_directories(outsideDir);
    ASSERT_TRUE(sandbox::writeFileAtomically(outsideDir / "secret.html", "secret"));
    // The second address begins inside the documents directory and climbs out. Going up from the
    // root stays at the root, so more ".." than needed do no harm. relative_path drops the leading
    // slash, because appending an absolute path would replace everything before it. The third lies
    // in a permitted place but does not exist.
    for (const std::string& url : {"file://" + (outsideDir / "secret.html").string(),
                                   "file://" + (sandbox::documents() / "../../../../../../../../../../.." /
                                                outsideDir.relative_path() / "secret.html")
                                                   .string(),
                                   "file://" + (Bundle::main().resourcePath() / "missing.html").string()}) {
        recorder->events.clear();
        web->loadRequest(url);
        untilLoaded();
        EXPECT_EQ(web->html(), "<p>ours</p>") << url;
        EXPECT_EQ(recorder->events.back(), "fail") << url;
    }
    std::filesystem::remove_all(outsideDir);
}

TEST_F(WebViewTest, ALoadThatEndsAfterTheViewIsGoneTellsNobody) {
    servePage("/slow", "<title>slow</title>");
    // The back end keeps its answer to this path back until release, which makes the load outlast
    // the view.
    auto hold = backend.hold({"/slow"});
    web->loadRequest(backend.baseUrl() + "/slow");
    // Waits until the request has reached the back end; otherwise the view could be gone before
    // its load had really begun.
    ASSERT_TRUE(backend.waitForRequests({"/slow"}, 1));
    // Removes the question and the start that belong to the living view, so anything found at the
    // end came after it.
    recorder->events.clear();
    std::weak_ptr<WebView> gone = web;
    // Gives up the test's only reference. That the weak pointer is then expired shows the pending
    // load does not keep the view alive.
    web.reset();
    EXPECT_TRUE(gone.expired());
    hold.release();
    // An empty list proves something only once the answer has been dealt with. The recorder is
    // still held by the fixture, so a late call would have been seen.
    EXPECT_TRUE(WAIT_FOR(quv::test::nothingUnderWay()));
    EXPECT_TRUE(recorder->events.empty());
}

TEST_F(WebViewTest, APageNoEngineDrawsShowsItsTitleItsAddressAndWhy) {
    // The texts in shown are in the order of the view tree: title, address, then the notice. A
    // page without a title shows its address in both places. The address is cut at the query,
    // which also drops the fragment, so the session value stays off the screen.
    struct Case {
        const char* name;
        std::string html;
        std::string base;
        std::vector<std::string> shown;
    };
    const std::vector<Case> cases = {
        {.name = "titled",
         .html = "<html><head><title>课程表</title></head><body>周一</body></html>",
         .base = "file:///app/course/",
         .shown = {"课程表", "file:///app/course/", HeadlessWebEngine::kNotDrawnText}},
        {.name = "untitled",
         .html = "<p>无标题</p>",
         .base = "file:///app/plain/",
         .shown = {"file:///app/plain/", "file:///app/plain/", HeadlessWebEngine::kNotDrawnText}},
        {.name = "the session in its query is not shown",
         .html = "<p>食谱</p>",
         .base = "http://127.0.0.1:8080/site/meal/index?UserId=6001&Session=e0e98a6f#top",
         .shown = {"http://127.0.0.1:8080/site/meal/index", "http://127.0.0.1:8080/site/meal/index",
                   HeadlessWebEngine::kNotDrawnText}},
    };
    auto shownTexts = [&] {
        std::vector<std::string> texts;
        // A std::function and not a plain lambda, because it has to call itself by name.
        std::function<void(const ui::View&)> walk = [&](const ui::View& view) {
            // Returning here skips the whole subtree, so a label inside a hidden view is not
            // counted as shown.
            if (view.isHidden()) return;
            if (auto* label = dynamic_cast<const ui::Label*>(&view)) texts.push_back(label->text());
            for (const auto& sub : view.subviews()) walk(*sub);
        };
        walk(*web);
        return texts;
    };
    EXPECT_TRUE(shownTexts().empty()) << "nothing before a page";
    // The same view loads all the cases, so the labels must be updated for each page and not added
    // to.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        web->loadHTMLString(c.html, c.base);
        untilLoaded();
        EXPECT_EQ(shownTexts(), c.shown);
    }
}

TEST_F(WebViewTest, WithPageScriptsOffThePageScriptsNothingButTheApplicationsScriptsRun) {
    // The questions the delegate is expected to get from the page's script: one with scripts on,
    // none with them off.
    struct Case {
        bool scripts;
        std::vector<std::string> asked;
    } cases[] = {{.scripts = true, .asked = {"should nbapp://api/close other"}}, {.scripts = false, .asked = {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scripts);
        // A new view for each round, because the default is checked before it is changed. SetUp
        // attached the recorder to the first view only, so the delegate has to be set again.
        web = std::make_shared<WebView>(ui::Rect{0, 0, 320, 480});
        recorder = std::make_shared<PageRecorder>();
        web->delegate = recorder;
        EXPECT_TRUE(web->pageScriptsEnabled()) << "on by default";
        web->setPageScriptsEnabled(c.scripts);
        EXPECT_EQ(web->pageScriptsEnabled(), c.scripts);
        EXPECT_EQ(page().pageScriptsEnabled(), c.scripts) << "the engine was told";
        web->loadHTMLString("<p>goods</p><script>location.href='nbapp://api/close'</script>", "");
        untilLoaded();
        // Clears what the load reported, so only the navigation below is judged.
        recorder->events.clear();
        // False in both rounds, but for different reasons: with scripts on the delegate is asked
        // and refuses the prefix, with scripts off nobody is asked. Only the events tell the two
        // apart.
        EXPECT_FALSE(page().scriptNavigate("nbapp://api/close"));
        EXPECT_EQ(recorder->events, c.asked) << "a page script off reaches nobody";
        // The application's own script is still recorded when the page's scripts are off, so the
        // switch does not reach this path.
        web->stringByEvaluatingJavaScriptFromString("document.title");
        EXPECT_EQ(web->evaluatedScripts(), (std::vector<std::string>{"document.title"}));
    }
}
