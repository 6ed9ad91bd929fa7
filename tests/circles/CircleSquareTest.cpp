// The circle square on the main window, driven through the event layer on
// the virtual clock against the loopback back end: opened by a page through
// the bridge with the page's circle (or not at all), its two lists, the
// follow button and the post check of the header editions with the reload
// marks on the screens below it, the header sliding away while a list
// scrolls, and the sort drop-down of the hottest list.
#include "circles/CircleModel.h"
#include "circles/DropListView.h"
#include "circles/InterestCircleViewController.h"
#include "circles/MoreCircleViewController.h"
#include "circles/SquareContainerViewController.h"
#include "platform/devices/HeadlessWebEngine.h"
#include "platform/devices/WebView.h"
#include "platform/foundation/Base64.h"
#include "platform/ui/ProgressOverlay.h"
#include "shell/RouteHelper.h"
#include "tests/circles/CircleScreenFixture.h"
#include "tests/support/CaseRecord.h"
#include "tests/support/ReplacedFactories.h"
#include "tests/support/Waiting.h"
#include "web/bridge/QuvJSBridge.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;

namespace {

// Hands every navigation of the page to the bridge first, as screens do.
struct SquareBridgeHost : platform::WebViewDelegate {
    // Returns true, so the page may navigate, only when the bridge finds no command in the link. A
    // link that carries a command is cancelled and the page stays loaded for the next case.
    bool shouldStartLoad(platform::WebView& web, const platform::WebNavigationAction& action) override {
        return QuvJSBridge::webView(web, action) == QuvJSBridge::kNoCommand;
    }
};

// The compose screen's stand-in: records what it was opened with.
struct SquareComposeCall {
    RouteParameters parameters;
};

std::vector<SquareComposeCall>& squareComposeCalls() {
    static CaseRecord<std::vector<SquareComposeCall>> calls;
    return *calls;
}

class SquareComposeStandIn : public BaseRoute {
public:
    // Records the parameters, then pushes an empty screen, so a successful tap on the post button
    // leaves one more screen on the stack that the test has to pop.
    void navigationToViewControllerAction() override {
        squareComposeCalls().push_back({parameters});
        auto standIn = std::make_shared<BaseViewController>();
        standIn->setTitle("compose");
        pushTarget(standIn);
    }
};

}  // namespace

// A test assigns nav itself, by hosting its root screen, before it pushes a square or looks for
// one.
class CircleSquare : public CircleScreenTest {
protected:
    void SetUp() override {
        CircleScreenTest::SetUp();
        squareComposeCalls().clear();
        compose_.replace(std::string(BaseRoute::kRouteClassFormat) + "SendSchoolNewsOrTopicsViewController",
                         [] { return std::make_shared<SquareComposeStandIn>(); });
    }
    void TearDown() override {
        CircleScreenTest::TearDown();
        compose_.restore();
    }

    // Null both when no navigation is hosted and when the top screen is something else, so a null
    // result also serves as the check that no square was opened.
    std::shared_ptr<SquareContainerViewController> shownSquare() const {
        return nav ? std::dynamic_pointer_cast<SquareContainerViewController>(nav->topViewController()) : nullptr;
    }
    // The circle is set before the push so that the square has it when it is first shown. The
    // pointer is passed on as it is, which lets a test watch its own circle for changes the square
    // makes.
    std::shared_ptr<SquareContainerViewController> pushSquare(const std::shared_ptr<CircleModel>& circle) {
        auto square = std::make_shared<SquareContainerViewController>();
        square->setCircleModel(circle);
        nav->pushViewController(square, false);
        letTimePass();
        return square;
    }
    // following is 1 for a followed circle and 0 for one that is not; it decides whether a header
    // edition lets the user post.
    static std::shared_ptr<CircleModel> circleOf(int64_t id, int64_t following) {
        auto circle = std::make_shared<CircleModel>();
        circle->circleId = id;
        circle->name = "亲子阅读";
        circle->desc = "分享孩子爱读的书";
        circle->users = 128;
        circle->following = following;
        return circle;
    }
    // The post button is the custom view inside the bar item. The result is false when either is
    // absent, so an ASSERT_TRUE on it also proves that the button exists.
    bool tapPostButton(SquareContainerViewController& square) {
        auto item = square.navigationItem()->rightBarButtonItem();
        if (!item || !item->customView()) return false;
        const auto& button = *item->customView();
        return tapUncovered(button);
    }
    // The text of the prompt over the main window, "" when none.
    std::string shownPrompt() const {
        // Skips overlays that are hidden or already taken off their parent. The details text comes
        // before the short label, as a prompt may fill either one.
        for (const auto& overlay : platform::ui::ProgressOverlay::allForView(*window)) {
            if (!overlay->isHidden() && overlay->superview())
                return overlay->detailsLabelText().empty() ? overlay->labelText() : overlay->detailsLabelText();
        }
        return "";
    }
    std::vector<json> followBodies() { return bodiesFor(DataConfig::GET_JXQ_MODULE(), JXQModuleData::kFollowCmd); }

    // Null until the test hosts its root screen: shownSquare() allows for that, pushSquare() does
    // not.
    std::shared_ptr<BaseNavigationViewController> nav;

private:
    ReplacedFactories<RouteRegistry> compose_;
};

TEST_F(CircleSquare, APagesCircleOpensTheSquareWithItsTwoListsAndAnythingWithoutACircleIdOpensNothing) {
    runAs(edition::kTarsel);
    signInAs(2);
    // The posts belong to circle 4, the id the square's lists ask for, and not to 801, the circle
    // the page names.
    addPosts(4, "i", 3);
    backend.serveFile("/square-page.html", "<title>square</title>", "text/html");
    auto page = std::make_shared<BaseViewController>();
    nav = host(page);
    auto web = platform::ui::View::make<platform::WebView>(platform::ui::Rect{0, 0, 320, 400});
    auto bridgeHost = std::make_shared<SquareBridgeHost>();
    web->delegate = bridgeHost;
    page->view()->addSubview(web);
    // Ties the web view to the page as the screen the bridge works from, so the square opens on
    // the navigation that holds this page.
    QuvJSBridge::setPersentViewController(*web, page);
    web->loadRequest(backend.baseUrl() + "/square-page.html");
    ASSERT_TRUE(WAIT_FOR(!web->isLoading()));

    // The fields after opens are compared only when a square opens, so the refused cases leave
    // them at their defaults.
    struct Case {
        const char* name;
        json ext;
        bool opens;
        std::string title = "";
        int64_t circleId = 0;
        int64_t users = 0;
    };
    // Only the circle id decides whether the square opens. Texts that hold numbers are read as
    // numbers, "802" as 802, an array in place of the name gives an empty title, and an array in
    // place of the id counts as no id.
    const Case cases[] = {
        {.name = "complete",
         .ext =
             {{"name", "亲子阅读"}, {"desc", "d"}, {"thumb", "t"}, {"users", 128}, {"following", 1}, {"circleId", 801}},
         .opens = true,
         .title = "亲子阅读",
         .circleId = 801,
         .users = 128},
        {.name = "no circle id", .ext = {{"name", "亲子阅读"}, {"users", 128}}, .opens = false},
        {.name = "a circle id of 0", .ext = {{"name", "亲子阅读"}, {"circleId", 0}}, .opens = false},
        {.name = "numbers as texts",
         .ext = {{"name", "科学小实验"}, {"users", "86"}, {"following", "0"}, {"circleId", "802"}},
         .opens = true,
         .title = "科学小实验",
         .circleId = 802,
         .users = 86},
        {.name = "arrays in place of texts",
         .ext = {{"name", json::array({"a"})}, {"desc", json::array()}, {"thumb", json::array({1})}, {"circleId", 803}},
         .opens = true,
         .title = "",
         .circleId = 803},
        {.name = "an array as the circle id", .ext = {{"name", "x"}, {"circleId", json::array({801})}}, .opens = false},
        {.name = "ext is a text", .ext = "亲子阅读", .opens = false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        backend.clearRequests();
        // The call is a JSON object with a type and an ext, packed as Base64 behind the link's
        // call path. Type 11 is the one that opens the square.
        const json payload = {{"type", 11}, {"ext", c.ext}};
        // A false result means that the navigation was refused, which SquareBridgeHost does only
        // when the bridge has recognised a command. The refused cases expect it too: the command
        // is taken, yet no screen opens.
        ASSERT_FALSE(platform::HeadlessWebEngine::of(*web)->clickLink("nbapp://api/call/" +
                                                                      platform::base64::encode(payload.dump())))
            << "the bridge takes the call";
        letTimePass();
        auto square = shownSquare();
        ASSERT_EQ(square != nullptr, c.opens);
        if (!square) {
            // With the page still on top nothing was pushed, so there is nothing to pop before the
            // next case.
            EXPECT_EQ(nav->topViewController(), page);
            continue;
        }
        ASSERT_TRUE(square->circleModel);
        EXPECT_EQ(square->circleModel->circleId, c.circleId);
        // A count the page left out reads as 0, which is what the case with arrays expects.
        EXPECT_EQ(square->circleModel->users.value_or(0), c.users);
        EXPECT_EQ(square->title(), c.title);
        // This edition: the strip over the newest list, no circle header.
        EXPECT_FALSE(square->circleView);
        ASSERT_TRUE(square->newestVC);
        // With no circle header the strip starts at 0, so the list begins exactly one strip height
        // down.
        EXPECT_EQ(square->newestVC->view()->frame().y(), SquareContainerViewController::kStripHeight);
        EXPECT_TRUE(showsText(SquareContainerViewController::kNewestTitle));
        EXPECT_TRUE(showsText(SquareContainerViewController::kHottestTitle));
        ASSERT_TRUE(waitForRows(*square->newestVC, 3));
        EXPECT_EQ(shownIds(*square->newestVC), (std::vector<std::string>{"i1", "i2", "i3"}));
        const auto pages = pageBodies();
        ASSERT_FALSE(pages.empty());
        EXPECT_EQ(pages.front().value("circleId", int64_t{0}), 4) << "the interest circles' feed";
        EXPECT_EQ(pages.front().value("type", int64_t{0}), 1) << "the newest topics";
        EXPECT_TRUE(square->newestVC->isSquare);

        // The hottest list is made on its first choice, asks for topic type 2 and keeps the newest list's posts.
        ASSERT_TRUE(tapUncoveredText(SquareContainerViewController::kHottestTitle));
        letTimePass();
        ASSERT_TRUE(square->hotestVC);
        // currentVC is a weak reference and is locked to compare it; the square's own members keep
        // the two lists.
        EXPECT_EQ(square->currentVC.lock(), square->hotestVC);
        // Looks through all recorded bodies and not just the last, since the newest list's
        // requests of type 1 are recorded beside it.
        ASSERT_TRUE(waitFor("a page request of type 2", [&] {
            const auto bodies = pageBodies();
            return std::any_of(bodies.begin(), bodies.end(),
                               [](const json& b) { return b.value("type", int64_t{0}) == 2; });
        }));
        ASSERT_TRUE(tapUncoveredText(SquareContainerViewController::kNewestTitle));
        letTimePass();
        EXPECT_EQ(square->currentVC.lock(), square->newestVC);
        EXPECT_EQ(square->newestVC->dataSource().size(), 3u);

        // This edition posts without asking whether the circle is followed.
        const size_t composed = squareComposeCalls().size();
        ASSERT_TRUE(tapPostButton(*square));
        letTimePass();
        // The calls are cleared only in SetUp and add up over the cases, so the count is compared
        // with the one taken just before the tap.
        ASSERT_EQ(squareComposeCalls().size(), composed + 1);
        EXPECT_EQ(route::number(squareComposeCalls().back().parameters, "sendCirclesType"), 2);
        // The same 4 that the lists send as circleId, so a new post goes to the feed the square
        // shows.
        EXPECT_EQ(route::number(squareComposeCalls().back().parameters, "circleIdType"), 4);
        // Drops the compose screen and the square together. Otherwise the next case would start on
        // top of them, and a refused call would still find an old square.
        nav->popToRootViewController(false);
        letTimePass();
    }
}

TEST_F(CircleSquare, AHeaderEditionPostsOnlyInAFollowedCircleAndAFollowMarksTheScreensBelowForAReload) {
    runAs(edition::kLunvar);
    signInAs(2);
    reply(DataConfig::GET_JXQ_MODULE(), JXQModuleData::kFollowCmd);
    // The screens below may ask for their circle lists. Empty successful replies keep a failure
    // prompt of theirs from being mistaken for the square's own prompt further down.
    reply(DataConfig::GET_JXQ_MODULE(), JXQModuleData::kCircleListCmd, {{"items", json::array()}});
    reply(DataConfig::GET_JXQ_MODULE(), JXQModuleData::kMyCirclesCmd, {{"items", json::array()}});
    addPosts(4, "h", 2, {{"topicCircleId", 801}});
    auto tab = std::make_shared<CirclesMainContainerViewController>();
    nav = host(tab);
    auto home = std::make_shared<InterestCircleViewController>();
    // The interest home is attached to the tab and never pushed, so its mark has to be reached
    // through the tab at the root of the stack and not by walking the stack alone.
    tab->squareVC = home;
    auto more = std::make_shared<MoreCircleViewController>();
    // Lies between the tab and the square, which makes it the screen that must be marked because
    // it is on the stack.
    nav->pushViewController(more, false);
    letTimePass();
    // The test keeps this pointer and later reads following from it, to see that the square writes
    // to the shared circle and not to a copy.
    auto circle = circleOf(801, 0);
    auto square = pushSquare(circle);

    // The header: cover, name, members, description and the follow button over the strip and the lists.
    ASSERT_TRUE(square->circleView && square->followButton);
    EXPECT_TRUE(showsText("亲子阅读"));
    EXPECT_TRUE(showsText("(128人)"));
    EXPECT_TRUE(showsText("分享孩子爱读的书"));
    // headerView is the strip with the two titles, while circleView is the circle's header above
    // it. So the strip starts at the header's height and the list after both heights.
    EXPECT_EQ(square->headerView->frame().y(), SquareContainerViewController::kHeaderHeight);
    EXPECT_EQ(square->newestVC->view()->frame().y(),
              SquareContainerViewController::kHeaderHeight + SquareContainerViewController::kStripHeight);
    // The feed fixture does not filter by topicCircleId, so rows alone would not prove this value
    // and it is checked on the list itself.
    EXPECT_EQ(square->newestVC->topicCircleId, 801) << "the circle's own topics";
    ASSERT_TRUE(waitForRows(*square->newestVC, 2)) << "this edition's feed address answers";
    EXPECT_EQ(shownIds(*square->newestVC), (std::vector<std::string>{"h1", "h2"}));
    EXPECT_EQ(square->followButton->currentTitle(), "关 注");

    // Not followed: posting is refused with the prompt and opens nothing.
    ASSERT_TRUE(tapPostButton(*square));
    // Read directly after the tap: the refusal comes from the circle's own following value and
    // waits for no reply.
    EXPECT_EQ(shownPrompt(), SquareContainerViewController::kNotFollowedText);
    letTimePass(4000);
    EXPECT_EQ(shownPrompt(), "") << "the prompt goes by itself, and no list below has failed";
    EXPECT_TRUE(squareComposeCalls().empty());
    // Establishes that the mark is still off, so that finding it on after the follow shows the
    // follow set it.
    EXPECT_FALSE(more->isReloadTableView);

    // Following asks the server, turns the button and writes the shared model.
    ASSERT_TRUE(tapUncovered(*square->followButton));
    ASSERT_TRUE(WAIT_FOR(square->followButton->isSelected()));
    ASSERT_EQ(followBodies().size(), 1u);
    EXPECT_EQ(followBodies()[0].value("circleId", int64_t{0}), 801);
    // The fallback of -1 matches neither 1 for following nor 0 for unfollowing, so a missing key
    // cannot pass for an answer.
    EXPECT_EQ(followBodies()[0].value("isFavorite", -1), 1);
    EXPECT_EQ(circle->following, 1);
    EXPECT_EQ(square->followButton->currentTitle(), "取消关注");
    EXPECT_TRUE(more->isReloadTableView) << "the more-circles screen on the stack";
    EXPECT_TRUE(home->isRefreshMyCircleList) << "the circle tab's interest home";

    // Followed: the post button opens the composer for the circle's topics.
    ASSERT_TRUE(tapPostButton(*square));
    letTimePass();
    // Exactly one call in total, which also shows that the refused tap earlier left none behind.
    ASSERT_EQ(squareComposeCalls().size(), 1u);
    const auto& p = squareComposeCalls()[0].parameters;
    EXPECT_EQ(route::number(p, "sendCirclesType"), 2);
    EXPECT_EQ(route::number(p, "circleIdType"), 4);
    // The lookup gives a pointer to the stored shared_ptr, hence the check before it is
    // dereferenced. The comparison that follows is by address: the composer must get the same
    // circle, not an equal one.
    const auto* handed = route::valueOf<std::shared_ptr<CircleModel>>(p, "circleModel");
    ASSERT_TRUE(handed);
    EXPECT_EQ(*handed, circle);

    // A refused unfollow keeps the button and the marks as they were.
    nav->popViewController(false);
    letTimePass();
    // The mark is still on from the successful follow. Unless it is reset, the last check could
    // not tell an old mark from a new one.
    more->isReloadTableView = false;
    replyFailure(DataConfig::GET_JXQ_MODULE(), JXQModuleData::kFollowCmd, 0, "操作失败");
    ASSERT_TRUE(tapUncovered(*square->followButton));
    // A refused unfollow changes nothing on the screen that could be waited for. The test waits
    // for the request to arrive, then lets time pass for the refusal to be handled.
    ASSERT_TRUE(WAIT_FOR(followBodies().size() == 2));
    letTimePass();
    EXPECT_EQ(followBodies()[1].value("isFavorite", -1), 0);
    EXPECT_TRUE(square->followButton->isSelected());
    EXPECT_EQ(circle->following, 1);
    EXPECT_FALSE(more->isReloadTableView);
}

TEST_F(CircleSquare, TheHottestDropDownOfOneEditionReloadsTheListByLikesOrByComments) {
    runAs(edition::kOrvin);
    signInAs(2);
    addPosts(4, "o", 2, {{"topicCircleId", 801}});
    nav = host(std::make_shared<BaseViewController>());
    auto square = pushSquare(circleOf(801, 1));
    // The first tap only selects the tab and makes its list. The drop-down needs a tap on a tab
    // that is already selected, as in the loop below.
    ASSERT_TRUE(tapUncoveredText(SquareContainerViewController::kHottestTitle));
    letTimePass();
    ASSERT_TRUE(square->hotestVC);
    ASSERT_TRUE(waitForRows(*square->hotestVC, 2));
    EXPECT_EQ(square->hotestVC->topicType, SquareContainerViewController::kHotByLikes);

    struct Case {
        const char* row;
        uint64_t topicType;
    };
    // By comments comes first because the list starts by likes: each choice then differs from the
    // one in force, and the second leads back to the start.
    const Case cases[] = {
        {.row = SquareContainerViewController::kByCommentsTitle,
         .topicType = SquareContainerViewController::kHotByComments},
        {.row = SquareContainerViewController::kByLikesTitle, .topicType = SquareContainerViewController::kHotByLikes},
    };
    int64_t chosenBefore = 0;  // by likes until a row is chosen
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        // Cleared before the choice, so that the wait for one page request can only be met by the
        // reload the choice causes.
        backend.clearRequests();
        // A tap on the chosen tab opens its drop-down under it, the row chosen last checked.
        ASSERT_TRUE(tapUncoveredText(SquareContainerViewController::kHottestTitle));
        letTimePass();
        ASSERT_TRUE(square->listView && square->listView->superview());
        window->layoutIfNeeded();
        auto menu = square->listView->tableView();
        EXPECT_EQ(menu->frame().height(), 2 * DropListView::kRowHeight);
        for (long r = 0; r < 2; ++r) {
            auto menuRow = menu->cellForRowAtIndexPath(platform::ui::IndexPath::forRow(r, 0));
            ASSERT_TRUE(menuRow);
            // The accessory view is the check mark. On the first pass row 0 has it and row 1 does
            // not; on the second, after by comments was chosen, it is the other way round.
            EXPECT_EQ(menuRow->accessoryView() != nullptr, r == chosenBefore) << "row " << r;
        }
        auto row = byText(c.row);
        ASSERT_TRUE(row);
        tap(*row);
        letTimePass();
        // The drop-down is taken off its parent but the square still holds it, so the test asks
        // for the superview and not for a null listView.
        EXPECT_FALSE(square->listView->superview()) << "a choice closes the drop-down";
        ASSERT_TRUE(waitForPages(1));
        const auto bodies = pageBodies();
        EXPECT_EQ(bodies.back().value("type", uint64_t{0}), c.topicType);
        EXPECT_EQ(bodies.back().value("topicCircleId", int64_t{0}), 801);
        EXPECT_EQ(square->hotestVC->topicType, c.topicType);
        // Remembers the row index for the next pass: by likes is row 0 and by comments row 1.
        chosenBefore = c.topicType == SquareContainerViewController::kHotByComments ? 1 : 0;
    }
}

// In a header edition the circle header and the strip slide away while the
// shown list scrolls down its posts and come back when it is at its top; the
// screen listens only while it is shown. Elsewhere a scroll moves nothing.
TEST_F(CircleSquare, TheHeaderSlidesAwayWhileTheListScrollsAndComesBackAtTheTop) {
    struct Case {
        const char* edition;
        bool header;
    };
    const Case cases[] = {
        {.edition = edition::kLunvar, .header = true},
        {.edition = edition::kTarsel, .header = false},
    };
    using SQ = SquareContainerViewController;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edition);
        runAs(c.edition);
        signInAs(2);
        // Ten posts make the list long enough to scroll. Those of the first pass stay in the feed,
        // so the second pass has twenty to draw on and the list still shows a page of ten.
        addPosts(4, std::string(c.edition) + "-", 10, {{"topicCircleId", 801}});
        nav = host(std::make_shared<BaseViewController>());
        auto square = pushSquare(circleOf(801, 1));
        ASSERT_TRUE(waitForRows(*square->newestVC, 10));
        auto list = square->newestVC;
        const double restingTop = c.header ? SQ::kHeaderHeight + SQ::kStripHeight : SQ::kStripHeight;
        // The list's height plus the space above it is the full height of the view. It is taken
        // once at rest, as the list's own height changes when the header slides away.
        const double viewHeight = list->view()->frame().height() + restingTop;
        // Checks the position of each part, and that the list always ends at the bottom of the
        // view: what it gains at the top it must gain in height. circleY is ignored in an edition
        // without a circle header.
        auto shows = [&](double circleY, double stripY, double listY) {
            EXPECT_EQ(square->headerView->frame().y(), stripY);
            if (square->circleView) {
                EXPECT_EQ(square->circleView->frame().y(), circleY);
            }
            EXPECT_EQ(list->view()->frame().y(), listY);
            EXPECT_EQ(list->view()->frame().height(), viewHeight - listY);
        };
        shows(0, c.header ? SQ::kHeaderHeight : 0, restingTop);

        // Down the posts: the header goes above the screen and the list takes the whole view.
        window->layoutIfNeeded();
        // A null target converts to window coordinates, which are the ones the touches are given
        // in.
        const auto listFrame = list->view()->convertRect(list->view()->bounds(), nullptr);
        const double x = listFrame.x() + listFrame.width() / 2;
        // A drag of 200 points upwards, starting 40 above the list's lower edge so that it begins
        // well inside the list.
        input.pan({x, listFrame.maxY() - 40}, {x, listFrame.maxY() - 240});
        letTimePass();
        ASSERT_GT(list->tableView->contentOffset().y, 0.1);
        if (c.header) {
            SCOPED_TRACE("scrolled down");
            // Both parts end just above the view, each moved up by its own height, and the list
            // starts at 0.
            shows(-SQ::kHeaderHeight, -SQ::kStripHeight, 0);
        } else {
            SCOPED_TRACE("scrolled down, no header");
            shows(0, 0, restingTop);
        }

        // Back at the top: everything returns to its place.
        list->tableView->layoutIfNeeded();
        window->layoutIfNeeded();
        // Measured again because in the header edition the list has moved up since the first drag.
        // Its old frame would put the finger in the wrong place.
        const auto top = list->view()->convertRect(list->view()->bounds(), nullptr);
        // The finger goes down by the scrolled distance plus 30: at an offset of 200 it moves 230,
        // from 40 to 270 below the list's top. The surplus makes sure the top is reached.
        input.pan({x, top.y() + 40}, {x, top.y() + 70 + list->tableView->contentOffset().y});
        letTimePass();
        ASSERT_LE(list->tableView->contentOffset().y, 0.1);
        {
            SCOPED_TRACE("back at the top");
            shows(0, c.header ? SQ::kHeaderHeight : 0, restingTop);
        }

        // Covered by another screen, the square hears no scroll report.
        nav->pushViewController(std::make_shared<BaseViewController>(), false);
        letTimePass();
        // Posted by hand with an offset far from the top. A square that was still listening would
        // slide its header away, so unchanged positions show that it does not listen while
        // covered.
        platform::NotificationCenter::defaultCenter()->post(circleNotification::kSquareResetUI, 200.0);
        letTimePass();
        {
            SCOPED_TRACE("covered");
            shows(0, c.header ? SQ::kHeaderHeight : 0, restingTop);
        }
        // Removes the covering screen and the square, so the next edition starts without a square
        // of the previous one on display.
        nav->popToRootViewController(false);
        letTimePass();
    }
}
