// The partner-circle tab of one edition on the main window, driven through
// the event layer on the virtual clock against the loopback back end, which
// stands in for the partner learning site, the outside circle service and
// the app authorisation: the merged sources, the loading flags released a
// minute later, the more-circles row, and where each kind of circle is
// opened with which token.
#include <curl/curl.h>

#include <map>

#include "circles/CircleModel.h"
#include "circles/CircleRequestService.h"
#include "circles/CircleTables.h"
#include "circles/PartnerCircleLinks.h"
#include "circles/VeltraCircleViewController.h"
#include "data/DataDefault.h"
#include "desk/MainIndexModuleData.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/NetworkMonitor.h"
#include "platform/ui/Application.h"
#include "platform/ui/ProgressOverlay.h"
#include "shell/PromptViews.h"
#include "shell/RouteHelper.h"
#include "study/CPModuleData.h"
#include "tests/circles/CircleScreenFixture.h"
#include "tests/support/CaseRecord.h"
#include "tests/support/ReplacedFactories.h"
#include "tests/support/SampleSchool.h"
#include "tests/support/Waiting.h"
#include "web/BaseWebViewController.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;

namespace {

// These two paths carry the "/partner/" and "/outside/" prefixes that SetUp writes into the
// settings, so a request built from those settings lands on the handlers registered here. A prefix
// changed in one place has to change in the other.
constexpr const char* kPartnerListPath = "/partner/circle/myCircleListQuvPro.do";
constexpr const char* kOutsideListPath = "/outside/api/access/quvCycle.do";
// The part before "://" must stay the scheme that startPartnerCase registers and TearDown removes.
// Expected launch addresses are this text with a query appended.
constexpr const char* kPartnerLaunch = "ombrelapp://circle/open";

// The query of an address as libcurl's parser splits it, each name and value decoded.
std::multimap<std::string, std::string> partnerQueryPairs(const std::string& address) {
    // A multimap keeps a repeated name, so a token sent twice makes the comparison fail. The order
    // of different names in the address makes no difference to it.
    std::multimap<std::string, std::string> pairs;
    std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> url(curl_url(), curl_url_cleanup);
    // libcurl has no handler for the partner app's own scheme and refuses it without this flag. A
    // refused address gives no pairs, which then fails against a row that expects some.
    if (curl_url_set(url.get(), CURLUPART_URL, address.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK) return pairs;
    char* query = nullptr;
    // With flags 0 the query comes back still encoded, and it has to be split in that state. In
    // token=a%26b%3Dc%20d the ampersand belongs to the value and would cut it in two if decoding
    // came first.
    if (curl_url_get(url.get(), CURLUPART_QUERY, &query, 0) != CURLUE_OK || !query) return pairs;
    const std::string text = query;
    // libcurl hands over ownership of the string, so it is released once text holds a copy.
    curl_free(query);
    auto decode = [](const std::string& part) {
        int length = 0;
        // The decoded length is passed on so that a decoded zero byte doesn't end the value early.
        // A plus sign stays a plus here, so a space matches when it was sent as %20 but not when
        // sent as "+".
        char* out = curl_easy_unescape(nullptr, part.c_str(), static_cast<int>(part.size()), &length);
        std::string decoded(out, static_cast<size_t>(length));
        curl_free(out);
        return decoded;
    };
    size_t start = 0;
    // The "<=" allows a last pass with start at the very end, as for an empty query or a trailing
    // "&". substr accepts that position and gives an empty pair, which is skipped.
    while (start <= text.size()) {
        // Clamping to the size matters for the step below: npos plus one would wrap to 0 and the
        // loop would start over without end.
        const size_t end = std::min(text.find('&', start), text.size());
        const std::string pair = text.substr(start, end - start);
        // The first "=" splits the pair and later ones stay in the value. A pair without one
        // becomes a name with an empty value.
        const size_t equals = pair.find('=');
        if (!pair.empty())
            pairs.emplace(decode(pair.substr(0, equals)),
                          equals == std::string::npos ? std::string() : decode(pair.substr(equals + 1)));
        start = end + 1;
    }
    return pairs;
}

// The minisite already has a query, so whatever the tab adds must be joined with "&": "?from=quv"
// becomes "?from=quv&msgType=circle" in the expected pages.
json partnerCircleJson(const std::string& id, const std::string& name) {
    return {{"circleId", id},  {"circleName", name}, {"desc", "伙伴站的圈子"},
            {"userCount", 12}, {"replayCount", 3},   {"minisite", "https://partner.example/m/" + id + "?from=quv"}};
}

// The time is in milliseconds counted back from the fixed feed time, so 10 minutes ago is 600'000
// less and a smaller minutesAgo means a newer circle. The id is repeated in the title so that the
// order can be read from the names.
json outsideCoverJson(int64_t id, int64_t minutesAgo) {
    return {{"circleId", id},    {"title", "成长圈" + std::to_string(id)},    {"content", "最新一条"}, {"userCount", 9},
            {"commentCount", 2}, {"dt", kFeedNowMillis - minutesAgo * 60'000}};
}

// The post list's stand-in: records what the tab opened it with.
std::vector<RouteParameters>& partnerOpenedLists() {
    static CaseRecord<std::vector<RouteParameters>> opened;
    return *opened;
}

// Registered in place of the real list screen, so a tap can be checked by the parameters it passed
// rather than by what that screen shows.
class PartnerListStandIn : public BaseRoute {
public:
    void navigationToViewControllerAction() override {
        partnerOpenedLists().push_back(parameters);
        // A plain screen is still pushed, so the stack really grows and the test has to pop back
        // to the root before it can tap the tab again.
        pushTarget(std::make_shared<BaseViewController>());
    }
};

}  // namespace

// Fixture for the tab's tests. The helpers that read or touch the screen go through tab and nav
// without a check, so openTab has to run before them. Replies should be served before that too,
// since opening the tab is what sends the first requests.
class PartnerCircles : public CircleScreenTest {
protected:
    void SetUp() override {
        CircleScreenTest::SetUp();
        // The edition is chosen before the settings are read, so the overrides are laid over the
        // settings in force for it. Sign-in comes last and already finds the loopback addresses.
        runAs(edition::kKesmar);
        json settings = platform::Bundle::main().infoValue(platform::Bundle::kSettingsKey);
        // Indexing a JSON array or string by key throws, so anything but an object is replaced by
        // an empty one. An existing object keeps its other settings.
        if (!settings.is_object()) settings = json::object();
        settings[settings::kPartnerShareHostURL] = backend.baseUrl() + "/partner/";
        settings[settings::kOutsideCircleServiceURL] = backend.baseUrl() + "/outside/";
        settings[settings::kPartnerAppLaunchURL] = kPartnerLaunch;
        platform::Bundle::main().overrideInfo(platform::Bundle::kSettingsKey, settings);
        signInAs(1);
    }
    void TearDown() override {
        // The application object is shared and outlives the case. A scheme left registered would
        // make a later case that expects the partner app to be missing open it instead.
        platform::ui::Application::shared()->unregisterInstalledScheme("ombrelapp");
        CircleScreenTest::TearDown();
    }

    // Serving again in the middle of a case replaces the earlier reply, which is how the failure
    // test turns an error into a list with circles.
    void servePartnerList(const json& circles) {
        backend.on(kPartnerListPath, Reply{.contentType = "application/json",
                                           .body = json{{"code", "00000"}, {"myCircleList", circles}}.dump(),
                                           .untransformed = true});
    }
    // This service wraps its list differently from the partner site, with "state" and "items" in
    // place of "code" and "myCircleList", and its JSON is labelled as plain text.
    void serveOutsideList(const json& covers) {
        backend.on(kOutsideListPath, Reply{.contentType = "text/plain",
                                           .body = json{{"state", 1}, {"items", covers}}.dump(),
                                           .untransformed = true});
    }
    // One row of a launch table: the partner app there or not, the authorisation's
    // reply served, the back end's record emptied; gives how many addresses were
    // opened before the row.
    size_t startPartnerCase(bool installed, const json& authorisation) {
        auto application = platform::ui::Application::shared();
        if (installed) {
            application->registerInstalledScheme("ombrelapp");
        } else {
            application->unregisterInstalledScheme("ombrelapp");
        }
        reply(DataConfig::GET_CP_MODULE(), CPModuleData::kAppAuthCmd, authorisation);
        // Clearing here lets a row expect exact request counts whatever the rows before it sent.
        // The list of opened addresses is not emptied, which is why its present size is returned
        // for comparison.
        backend.clearRequests();
        return application->openedURLs().size();
    }
    // Both counts run from the last clearRequests, not from the moment the tab was opened.
    size_t partnerAsks() { return backend.requestsFor(kPartnerListPath).size(); }
    size_t outsideAsks() { return backend.requestsFor(kOutsideListPath).size(); }

    // Replaces the tab and nav of an earlier call. Tests that open the tab twice first take the
    // old one off the window and release it.
    std::shared_ptr<VeltraCircleViewController> openTab() {
        tab = std::make_shared<VeltraCircleViewController>();
        nav = host(tab);
        return tab;
    }
    std::vector<std::string> shownNames() const {
        std::vector<std::string> names;
        // A circle without a name appears as an empty string, so positions still match the data
        // source.
        for (const auto& circle : tab->allCircleDataSource) names.push_back(circle->circleName.value_or(""));
        return names;
    }
    // Shows the tab for a moment behind another screen and brings it back.
    void leaveAndComeBack() {
        // Covering the tab and uncovering it makes it appear again on the same instance, with its
        // lists and loading state kept, which a newly opened tab would not have.
        nav->pushViewController(std::make_shared<BaseViewController>(), false);
        letTimePass(200);
        nav->popViewController(false);
        letTimePass(200);
    }
    void pullDown() {
        // The list goes back to its top first, because a downward drag lower in the list would
        // merely scroll it. The drag then runs 300 points down, starting 60 below the table's
        // upper edge.
        tab->tableView->setContentOffset({0, 0});
        auto origin = tab->tableView->convertRect(tab->tableView->bounds(), nullptr).origin;
        input.pan({160, origin.y + 60}, {160, origin.y + 360});
    }
    bool tapRow(long row) {
        // After reloadData the cells exist only once layout has run. A row that is off the screen
        // has no cell and gives false, so the caller's assertion stops the test rather than
        // tapping something else.
        tab->tableView->layoutIfNeeded();
        auto cell = tab->tableView->cellForRowAtIndexPath(platform::ui::IndexPath::forRow(row, 0));
        if (!cell) return false;
        window->layoutIfNeeded();
        const auto frame = cell->convertRect(cell->bounds(), nullptr);
        // The tap lands 40 points below the cell's top edge, not at its vertical middle, so a cell
        // that becomes shorter than that would be missed.
        input.tap({frame.x() + frame.width() / 2, frame.y() + 40});
        return true;
    }
    std::string shownPrompt() const {
        // Overlays that are hidden or already detached are passed over, and the first one left
        // decides. Its details text wins over its title when both are set, and an empty result
        // means that no prompt is showing.
        for (const auto& overlay : platform::ui::ProgressOverlay::allForView(*window)) {
            if (!overlay->isHidden() && overlay->superview())
                return overlay->detailsLabelText().empty() ? overlay->labelText() : overlay->detailsLabelText();
        }
        return "";
    }
    std::shared_ptr<BaseWebViewController> shownPage() const {
        // Gives null when the top screen is not a web page, which the tests use as "no page was
        // opened".
        return std::dynamic_pointer_cast<BaseWebViewController>(nav->topViewController());
    }

    std::shared_ptr<VeltraCircleViewController> tab;
    std::shared_ptr<BaseNavigationViewController> nav;
};

TEST_F(PartnerCircles, TheTabMergesItsSourcesAndAsksAgainOnlyAMinuteLaterOrOnAPullDown) {
    // The third entry is a bare string, not an object. The expected total of four, two from here
    // and two from the outside list, shows that it is dropped without losing its neighbours.
    servePartnerList(
        json::array({partnerCircleJson("q1", "伙伴圈一"), partnerCircleJson("q2", "伙伴圈二"), "不是圈子"}));
    // Served oldest first, 50 minutes before 10, so the expected order can only come from sorting
    // by time.
    serveOutsideList(json::array({outsideCoverJson(1, 50), outsideCoverJson(2, 10)}));
    openTab();
    ASSERT_TRUE(WAIT_FOR(tab->allCircleDataSource.size() == 4));
    letTimePass(200);
    EXPECT_EQ(shownNames(), (std::vector<std::string>{"伙伴圈一", "伙伴圈二", "成长圈2", "成长圈1"}))
        << "the partner site's circles, then the outside ones newest first";
    EXPECT_TRUE(tab->isShowMoreCircle) << "the built-in partner list";
    EXPECT_EQ(tab->tableView->numberOfRowsInSection(0), 5) << "and the row for more circles";
    tab->tableView->layoutIfNeeded();
    // Row 4 is the fifth and last row, and its cell exists only while visible, so the list is
    // scrolled to its end before the cell is asked for.
    tab->tableView->setContentOffset({0, tab->tableView->maximumContentOffset().y});
    auto last = tab->tableView->cellForRowAtIndexPath(platform::ui::IndexPath::forRow(4, 0));
    ASSERT_TRUE(last);
    EXPECT_EQ(last->reuseIdentifier(), VeltraCircleViewController::kPlusCellIdentifier);
    EXPECT_EQ(partnerAsks(), 1u);
    EXPECT_EQ(outsideAsks(), 1u);

    // Within the minute an appearance sends nothing; after it, it asks both again.
    letTimePass(30'000);
    leaveAndComeBack();
    EXPECT_EQ(partnerAsks(), 1u);
    EXPECT_EQ(outsideAsks(), 1u);
    letTimePass(31'000);
    leaveAndComeBack();
    ASSERT_TRUE(WAIT_FOR(partnerAsks() == 2 && outsideAsks() == 2));

    // A pull-down always asks again at once.
    letTimePass(1000);
    pullDown();
    ASSERT_TRUE(WAIT_FOR(partnerAsks() == 3 && outsideAsks() == 3));
}

TEST_F(PartnerCircles, EachKindOfCircleOpensWhereItBelongsAndATokenGoesOnlyToAVerifiedReceiverEncoded) {
    // Both lists are empty and are waited for first, so no late reply can overwrite the circles
    // that the table puts into the tab by hand.
    servePartnerList(json::array());
    serveOutsideList(json::array());
    openTab();
    ASSERT_TRUE(WAIT_FOR(partnerAsks() == 1 && outsideAsks() == 1));
    EXPECT_TRUE(WAIT_FOR(showsText(VeltraCircleViewController::kEmptyText))) << "neither list holds a circle";
    letTimePass(500);
    const std::string outside = backend.baseUrl() + "/outside/circle/7";
    using Pairs = std::multimap<std::string, std::string>;
    // A row states only what differs from the defaults. One with neither launched nor page expects
    // both to stay empty and a prompt to appear instead.
    struct Case {
        const char* name;
        uint64_t circleType;
        std::string url = "";
        std::string cpId = "";
        json reply = json::object();
        bool installed = false;
        // Exactly one of: the address handed to the application object, the page opened in the browser.
        std::string launched = "";
        std::string page = "";
        Pairs pairs = {};
        std::string prompt = "";
    };
    // Tokens hold "&", "=" and a space on purpose: unencoded, "a&b=c d" would arrive as token "a"
    // plus a stray pair "b". The refused outside rows all have a learning app and a token ready,
    // so the address alone decides. In the "@" row the text starts with the configured origin, but
    // what precedes "@" is user information and the host is elsewhere.example, so comparing
    // prefixes would not be enough.
    const std::vector<Case> cases = {
        {.name = "partner app installed: type 8, the circle and the reply's pairs, each encoded",
         .circleType = circleType::kPartner,
         .reply = {{"token", "a&b=c d"}, {"uid", "7 8"}},
         .installed = true,
         .launched = std::string(kPartnerLaunch) + "?type=8&circleId=q%201&token=a%26b%3Dc%20d&uid=7%208",
         .pairs = {{"type", "8"}, {"circleId", "q 1"}, {"token", "a&b=c d"}, {"uid", "7 8"}}},
        {.name = "partner app missing: the partner page without a token",
         .circleType = circleType::kPartner,
         .page = "https://partner.example/m/q 1?from=quv&msgType=circle"},
        {.name = "outside circle on the configured origin: the token as an encoded query value",
         .circleType = circleType::kOutside,
         .url = outside + "?a=1",
         .cpId = "61",
         .reply = {{"token", "t&=x y"}},
         .page = outside + "?a=1&token=t%26%3Dx%20y",
         .pairs = {{"a", "1"}, {"token", "t&=x y"}}},
        {.name = "outside circle on another host",
         .circleType = circleType::kOutside,
         .url = "https://elsewhere.example/circle/7",
         .cpId = "61",
         .reply = {{"token", "t"}},
         .prompt = VeltraCircleViewController::kNoAddressText},
        {.name = "outside circle over http on a foreign host",
         .circleType = circleType::kOutside,
         .url = "http://elsewhere.example/circle/7",
         .cpId = "61",
         .reply = {{"token", "t"}},
         .prompt = VeltraCircleViewController::kNoAddressText},
        {.name = "an address that puts the origin in front of another host",
         .circleType = circleType::kOutside,
         .url = backend.baseUrl() + "@elsewhere.example/circle/7",
         .cpId = "61",
         .reply = {{"token", "t"}},
         .prompt = VeltraCircleViewController::kNoAddressText},
        {.name = "the origin's host on another port",
         .circleType = circleType::kOutside,
         .url = "http://127.0.0.1:1/outside/circle/7",
         .cpId = "61",
         .reply = {{"token", "t"}},
         .prompt = VeltraCircleViewController::kNoAddressText},
        {.name = "a script address",
         .circleType = circleType::kOutside,
         .url = "javascript:alert(document.cookie)",
         .cpId = "61",
         .reply = {{"token", "t"}},
         .prompt = VeltraCircleViewController::kNoAddressText},
        {.name = "outside circle without a learning app: its page, no token asked for",
         .circleType = circleType::kOutside,
         .url = outside,
         .page = outside},
    };
    auto application = platform::ui::Application::shared();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t launchedBefore = startPartnerCase(c.installed, c.reply);
        auto circle = std::make_shared<QojCircle>();
        // The space in the id shows where encoding happens: it becomes "q%201" in the launch
        // address, while the minisite below is expected to keep its space as it is.
        circle->circleId = "q 1";
        circle->circleName = "圈";
        circle->circleType = c.circleType;
        circle->minisite = "https://partner.example/m/q 1?from=quv";
        // An empty string in the row leaves the field unset, which is not the same as setting it
        // to empty text.
        if (!c.url.empty()) circle->url = c.url;
        if (!c.cpId.empty()) circle->cpId = c.cpId;
        // The circle goes straight into the data source and the extra row is switched off, so row
        // 0 is the only row and surely the circle under test.
        tab->allCircleDataSource = {circle};
        tab->isShowMoreCircle = false;
        tab->tableView->reloadData();
        ASSERT_TRUE(tapRow(0));
        ASSERT_TRUE(
            WAIT_FOR(application->openedURLs().size() > launchedBefore || shownPage() || !shownPrompt().empty()));
        // The wait ends at the first outcome. This pause gives a second one, such as a page opened
        // after a launch, time to show up before both are compared.
        letTimePass(300);
        const auto& urls = application->openedURLs();
        // Addresses from earlier rows are still in the list, so the last one counts only if the
        // list has grown since the row began.
        const std::string launched = urls.size() > launchedBefore ? urls.back() : "";
        EXPECT_EQ(launched, c.launched);
        auto page = shownPage();
        EXPECT_EQ(page ? page->urlString : "", c.page);
        if (!c.prompt.empty()) {
            EXPECT_EQ(shownPrompt(), c.prompt);
        }
        if (!c.pairs.empty()) {
            // The exact text was compared above. This checks that a receiver splitting and
            // decoding the query gets the original values back.
            EXPECT_EQ(partnerQueryPairs(c.launched.empty() ? c.page : c.launched), c.pairs);
        }
        const size_t authAsks = bodiesFor(DataConfig::GET_CP_MODULE(), CPModuleData::kAppAuthCmd).size();
        // Zero is expected only when the circle has no learning app and the partner app is
        // missing. A refused outside address with cpId "61" still expects one request, so the
        // authorisation is asked for even there and just the opening is withheld.
        EXPECT_EQ(authAsks, c.cpId.empty() && !c.installed ? 0u : 1u);
        if (page) {
            nav->popToRootViewController(false);
        }
        // Lets the row's prompt go away. One still showing would satisfy the next row's wait at
        // once, before its own tap had any effect.
        letTimePass(4000);
    }
}

TEST_F(PartnerCircles, AnOwnCircleOpensThePostListAndTheMoreRowOpensThePartnerAppOrItsMorePage) {
    partnerOpenedLists().clear();
    ReplacedFactories<RouteRegistry> lists;
    lists.replace(std::string(BaseRoute::kRouteClassFormat) + "CirclesListViewController",
                  [] { return std::make_shared<PartnerListStandIn>(); });
    servePartnerList(json::array({partnerCircleJson("q1", "伙伴圈一")}));
    serveOutsideList(json::array());
    openTab();
    ASSERT_TRUE(WAIT_FOR(tab->allCircleDataSource.size() == 1));
    letTimePass(500);
    // Holds its own reference, so the loaded circle survives the data source being replaced twice
    // below.
    const auto partnerCircle = tab->allCircleDataSource[0];

    // One of the system's own circles opens the post list with the tab's settings and the circle's name.
    auto own = std::make_shared<QojCircle>();
    own->circleId = "-1";
    own->circleName = "本校圈";
    own->circleType = 1;
    tab->allCircleDataSource = {own, partnerCircle};
    tab->tableView->reloadData();
    ASSERT_TRUE(tapRow(0));
    letTimePass();
    ASSERT_EQ(partnerOpenedLists().size(), 1u);
    const auto& p = partnerOpenedLists()[0];
    // The route gets 2 although the circle's own type is 1, so this value comes from the tab and
    // is not copied from the circle.
    EXPECT_EQ(route::number(p, "circleType"), 2);
    EXPECT_EQ(route::number(p, "topicType"), 0);
    EXPECT_FALSE(route::boolean(p, "isSquare"));
    EXPECT_EQ(route::text(p, "title"), "本校圈");
    nav->popToRootViewController(false);
    letTimePass();
    // With the own circle gone, the partner circle is row 0 and the row for more circles is row 1.
    // That row is left over from loading the built-in list, as this test doesn't switch it off.
    tab->allCircleDataSource = {partnerCircle};
    tab->tableView->reloadData();

    // The row for more circles: the partner app with a fresh token when it is there, else the partner's page.
    const std::string morePage =
        MainIndexModuleData::getOurWebsiteHtmlUrlWithEnum(MainIndexModuleData::kPartnerMoreCirclesPage).value_or("");
    // An empty address would equal the "" that stands for no page, and the first row below could
    // then pass without anything being opened.
    ASSERT_FALSE(morePage.empty());
    struct Case {
        const char* name;
        bool installed;
        json reply = json::object();
        std::string launched = "";
        std::string page = "";
        std::multimap<std::string, std::string> pairs = {};
    };
    const Case cases[] = {
        {.name = "partner app missing", .installed = false, .page = morePage},
        {.name = "partner app installed",
         .installed = true,
         .reply = {{"token", "a&b c"}},
         .launched = std::string(kPartnerLaunch) + "?type=101&back=1&token=a%26b%20c",
         .pairs = {{"type", "101"}, {"back", "1"}, {"token", "a&b c"}}},
    };
    auto application = platform::ui::Application::shared();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t launchedBefore = startPartnerCase(c.installed, c.reply);
        ASSERT_TRUE(tab->isShowMoreCircle);
        ASSERT_EQ(tab->tableView->numberOfRowsInSection(0), 2);
        ASSERT_TRUE(tapRow(1));
        ASSERT_TRUE(WAIT_FOR(application->openedURLs().size() > launchedBefore || shownPage() != nullptr));
        letTimePass(300);
        const auto& urls = application->openedURLs();
        EXPECT_EQ(urls.size() > launchedBefore ? urls.back() : "", c.launched);
        auto page = shownPage();
        EXPECT_EQ(page ? page->urlString : "", c.page);
        if (!c.pairs.empty()) {
            EXPECT_EQ(partnerQueryPairs(c.launched), c.pairs);
        }
        const auto asks = bodiesFor(DataConfig::GET_CP_MODULE(), CPModuleData::kAppAuthCmd);
        // A missing app expects no authorisation request at all. The exact count also guards the
        // read of asks[0] that follows when the app is there.
        ASSERT_EQ(asks.size(), c.installed ? 1u : 0u);
        if (c.installed) {
            EXPECT_EQ(asks[0].value("id", ""), PartnerCircleLinks::kPartnerAppId);
        }
        // The single entry is the own circle tapped earlier, so a tap on this row must not add a
        // second.
        EXPECT_TRUE(partnerOpenedLists().size() == 1u) << "the row holds no circle";
        if (page) nav->popToRootViewController(false);
        letTimePass(4000);
    }
}

TEST_F(PartnerCircles, AConfiguredPartnerListHasNoMoreRowAndFailsSilentlyAndAFreeUserGetsNoOutsideCircles) {
    // Stored before the tab opens, because this entry is what makes it use the configured list in
    // place of the built-in one.
    DataDefault::setObject(json::array({{{"type", 2}, {"url", backend.baseUrl() + "/configured/circles.do"}}}),
                           MainIndexModuleData::kConfigUrlKey, false);
    reply(DataConfig::GET_JXQ_MODULE(), JXQModuleData::kPartnerCirclesCmd,
          {{"myCircleList", json::array({partnerCircleJson("c1", "配置圈")})}});
    // The built-in list is served as well, so the zero requests expected further down show that
    // the tab left it alone, not that it had no answer.
    servePartnerList(json::array({partnerCircleJson("q1", "伙伴圈一")}));
    serveOutsideList(json::array({outsideCoverJson(1, 5)}));
    const auto configuredAsks = [&] {
        return bodiesFor(DataConfig::GET_JXQ_MODULE(), JXQModuleData::kPartnerCirclesCmd).size();
    };
    openTab();
    ASSERT_TRUE(WAIT_FOR(tab->allCircleDataSource.size() == 2));
    letTimePass(500);
    EXPECT_EQ(shownNames(), (std::vector<std::string>{"配置圈", "成长圈1"}));
    EXPECT_FALSE(tab->isShowMoreCircle);
    EXPECT_EQ(tab->tableView->numberOfRowsInSection(0), 2) << "no row for more circles";
    EXPECT_EQ(partnerAsks(), 0u) << "the built-in partner list is not asked";
    EXPECT_EQ(configuredAsks(), 1u);

    // A failing configured list says nothing and keeps what is shown.
    replyFailure(DataConfig::GET_JXQ_MODULE(), JXQModuleData::kPartnerCirclesCmd, 0, "配置的圈子出错");
    letTimePass(1000);
    pullDown();
    // Both counts are awaited because the pull-down still asks the outside list, which goes on
    // answering normally while the configured one fails.
    ASSERT_TRUE(WAIT_FOR(configuredAsks() == 2 && outsideAsks() == 2));
    letTimePass(500);
    EXPECT_EQ(shownPrompt(), "");
    EXPECT_EQ(shownNames(), (std::vector<std::string>{"配置圈", "成长圈1"}));

    // A free user: neither the stored outside circles nor a request for them.
    window->setRootViewController(nullptr);
    nav.reset();
    tab.reset();
    letTimePass(500);
    QuvGlobal::sharedQuvGlobal()->updateCurrentRole([](RoleModel& role) { role.isFreeUser = true; });
    // Checks the premise: with nothing stored, the missing outside circle at the end would say
    // nothing about the free user.
    ASSERT_FALSE(CircleRequestService::sharedCircleRequestService()->getLocalGrownUpCircleListWithPageSize(3).empty())
        << "the outside circles are stored";
    // The failing reply from the step above is still being served, so the good one has to be put
    // back before the new tab asks.
    reply(DataConfig::GET_JXQ_MODULE(), JXQModuleData::kPartnerCirclesCmd,
          {{"myCircleList", json::array({partnerCircleJson("c1", "配置圈")})}});
    backend.clearRequests();
    openTab();
    ASSERT_TRUE(WAIT_FOR(configuredAsks() == 1));
    ASSERT_TRUE(WAIT_FOR(tab->allCircleDataSource.size() == 1));
    letTimePass(500);
    EXPECT_EQ(shownNames(), (std::vector<std::string>{"配置圈"}));
    // Checked after the half-second pause, so a request sent late would be counted as well.
    EXPECT_EQ(outsideAsks(), 0u);
}

// Both the partner list and the outside list failing: the no-network prompt
// when the connections were lost (-99), the load-failed prompt otherwise; its
// button asks both again.
TEST_F(PartnerCircles, WhenBothListsFailTheTabSaysWhyAndItsButtonAsksBothAgain) {
    struct Case {
        const char* name;
        bool connectionLost;
        std::string text;
    };
    const Case cases[] = {
        {.name = "both connections lost", .connectionLost = true, .text = QuvUIDataPromptHelper::kNoNetworkText},
        {.name = "both answer with an error", .connectionLost = false, .text = QuvUIDataPromptHelper::kDataErrorText},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The prompt under test needs both lists to fail, so the two paths get the same kind of
        // failure within a row.
        for (const char* path : {kPartnerListPath, kOutsideListPath}) {
            if (c.connectionLost) {
                backend.on(path, Reply{.body = "{\"myCircleList\": []}", .untransformed = true, .dropAfter = 2});
            } else {
                backend.on(path, Reply{.status = 500, .body = "busy", .untransformed = true});
            }
        }
        backend.clearRequests();
        openTab();
        // Layout is run before each look, because the prompt's text may be set but not yet placed
        // on the screen.
        ASSERT_TRUE(waitFor("showsText(c.text)", [&] {
            window->layoutIfNeeded();
            return showsText(c.text);
        }));
        EXPECT_TRUE(tab->QojFaile);
        EXPECT_TRUE(tab->grownUpFaile);
        auto retry = byText(QuvUIDataPromptHelper::kRetryTitle);
        ASSERT_TRUE(retry);

        // With circles to show, the button asks both again and the circles replace the prompt.
        servePartnerList(json::array({partnerCircleJson("q1", "伙伴圈一")}));
        serveOutsideList(json::array({outsideCoverJson(1, 5)}));
        letTimePass(4000);
        // Taken after the pause and just before the tap, so requests sent in the meantime are not
        // mistaken for the button's.
        const size_t partnerBefore = partnerAsks(), outsideBefore = outsideAsks();
        ASSERT_TRUE(tap(*retry));
        ASSERT_TRUE(WAIT_FOR(partnerAsks() > partnerBefore && outsideAsks() > outsideBefore));
        ASSERT_TRUE(WAIT_FOR(tab->allCircleDataSource.size() == 2));
        letTimePass(500);
        EXPECT_FALSE(showsText(c.text));
        // The next row opens a tab of its own. Were this one left on the window, its circles and
        // texts could be mistaken for the new one's.
        window->setRootViewController(nullptr);
        nav.reset();
        tab.reset();
        letTimePass(500);
    }
}

// Opened while the network-state monitor knows there is no network, the tab
// sends nothing, shows the no-network prompt with its retry, and the retry
// asks both lists once the network is back.
TEST_F(PartnerCircles, OpenedOfflineTheTabSaysSoAndItsRetryLoadsTheCirclesOnceBackOnline) {
    servePartnerList(json::array({partnerCircleJson("q1", "伙伴圈一")}));
    serveOutsideList(json::array({outsideCoverJson(1, 5)}));
    // Set before the tab opens, since the state known at that moment decides whether anything is
    // sent. The lists are served all the same, so the lack of requests is the tab's own choice.
    platform::NetworkMonitor::setStatusForTesting(platform::NetworkMonitor::kNotReachable);
    backend.clearRequests();
    openTab();
    ASSERT_TRUE(waitFor("showsText(QuvUIDataPromptHelper::kNoNetworkText)", [&] {
        window->layoutIfNeeded();
        return showsText(QuvUIDataPromptHelper::kNoNetworkText);
    }));
    // Both lists count as failed although neither was asked, which leads to the same prompt and
    // retry as a real failure.
    EXPECT_TRUE(tab->QojFaile);
    EXPECT_TRUE(tab->grownUpFaile);
    EXPECT_TRUE(tab->allCircleDataSource.empty());
    EXPECT_EQ(partnerAsks(), 0u);
    EXPECT_EQ(outsideAsks(), 0u);
    auto retry = byText(QuvUIDataPromptHelper::kRetryTitle);
    ASSERT_TRUE(retry);

    platform::NetworkMonitor::setStatusForTesting(platform::NetworkMonitor::kReachableViaWiFi);
    letTimePass(4000);
    ASSERT_TRUE(tap(*retry));
    ASSERT_TRUE(WAIT_FOR(tab->allCircleDataSource.size() == 2));
    letTimePass(500);
    EXPECT_EQ(shownNames(), (std::vector<std::string>{"伙伴圈一", "成长圈1"}));
    // Exactly one request each: opening offline sent none, so these are the retry's, and it asks
    // each list just once.
    EXPECT_EQ(partnerAsks(), 1u);
    EXPECT_EQ(outsideAsks(), 1u);
    EXPECT_FALSE(showsText(QuvUIDataPromptHelper::kNoNetworkText));
}

// The sample school's partner site and outside circles, served where the
// settings point: the tab shows them, no failure page, and a partner circle
// opens its own page of the site.
TEST_F(PartnerCircles, TheSampleSchoolsPartnerAndOutsideCirclesFillTheTab) {
    auto school = SampleSchool::serveDefaultOn(backend);
    ASSERT_TRUE(school);
    // The one loopback back end is passed for both services, the partner site and the outside one,
    // matching the settings that SetUp wrote.
    school->servePartnerCirclesOn(backend, backend);
    std::string failure;
    // Signs in again, this time with the sample school's replies in place, so the tab opens with
    // that school's user and not the one from SetUp.
    ASSERT_TRUE(SampleSchool::signInAs(1, &failure)) << failure;
    openTab();
    // The order matters: the search below looks for these four names as one run in exactly this
    // sequence.
    const std::vector<std::string> sampleCircles = {"亲子共读营", "数学趣味题", "运动成长圈", "小小科学家"};
    ASSERT_TRUE(waitFor("every sample circle listed", [&] {
        auto names = shownNames();
        return std::all_of(sampleCircles.begin(), sampleCircles.end(), [&](const std::string& name) {
            return std::find(names.begin(), names.end(), name) != names.end();
        });
    })) << ::testing::PrintToString(shownNames());
    letTimePass(500);
    const auto names = shownNames();
    // Other circles may stand before or after the run, but none in between, so the check holds if
    // the sample school gains circles elsewhere in the list.
    EXPECT_TRUE(std::search(names.begin(), names.end(), sampleCircles.begin(), sampleCircles.end()) != names.end())
        << "the site's circles, then the outside ones newest first";
    EXPECT_FALSE(showsText("再试一次"));

    // The partner app is not registered in this case, so the tap leads to the circle's page in the
    // browser and not to a launch.
    ASSERT_TRUE(tapRow(0));
    ASSERT_TRUE(WAIT_FOR(shownPage() != nullptr));
    EXPECT_EQ(shownPage()->urlString,
              backend.baseUrl() + "/partner/sample-partner/circles/q901.html?from=quv&msgType=circle");
    EXPECT_TRUE(WAIT_FOR(showsText("亲子共读营")));
}
