// The interest-circle home and the list of more circles on the main window,
// driven through the event layer against the loopback back end: both lists
// from the server at every load, the swipe that unfollows, the sign-in
// offered while nobody is signed in, the follow buttons of more circles with
// their mark on the home and their one tap at a time, the shared circle
// models a square writes, the province home's banner, and the editions'
// buttons and square headers read from the look table.
#include "circles/CircleModel.h"
#include "circles/DropListView.h"
#include "circles/InterestCircleViewController.h"
#include "circles/InterestCirclesLook.h"
#include "circles/MoreCircleViewController.h"
#include "circles/SquareContainerViewController.h"
#include "circles/WdInterestCircleViewController.h"
#include "data/HttpTransport.h"
#include "desk/MainIndexModuleData.h"
#include "helpers/TzDeviceHelper.h"
#include "platform/foundation/Dispatch.h"
#include "platform/ui/Button.h"
#include "tests/circles/CircleScreenFixture.h"
#include "tests/support/EditionRows.h"
#include "tests/support/SampleSchool.h"
#include "tests/support/TestImages.h"
#include "tests/support/Waiting.h"
#include "views/pagers/ADScrollView.h"
#include "views/rows/TzIconTextCell.h"
#include "web/BaseWebViewController.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;

namespace {

json interestCircleJson(int64_t id, const std::string& name, int64_t following = 0) {
    return {{"id", id}, {"name", name}, {"desc", name + "的简介"}, {"users", 10 + id % 100}, {"following", following}};
}

}  // namespace

class InterestHome : public CircleScreenTest {
protected:
    void SetUp() override {
        CircleScreenTest::SetUp();
        runAs(edition::kTarsel);
        signInAs(2);
        serveCircles(json::array({interestCircleJson(801, "亲子阅读"), interestCircleJson(802, "科学小实验")}),
                     json::array({interestCircleJson(801, "亲子阅读", 1), interestCircleJson(803, "周末去哪儿", 1)}));
        reply(DataConfig::GET_JXQ_MODULE(), JXQModuleData::kFollowCmd);
    }
    void serveCircles(const json& recommended, const json& mine) {
        reply(DataConfig::GET_JXQ_MODULE(), JXQModuleData::kCircleListCmd, {{"items", recommended}});
        reply(DataConfig::GET_JXQ_MODULE(), JXQModuleData::kMyCirclesCmd, {{"items", mine}});
    }
    size_t asksFor(int64_t cmd) { return bodiesFor(DataConfig::GET_JXQ_MODULE(), cmd).size(); }
    std::vector<std::string> namesOf(const std::vector<std::shared_ptr<CircleModel>>& circles) {
        std::vector<std::string> names;
        for (const auto& circle : circles) names.push_back(circle->name);
        return names;
    }
    std::shared_ptr<platform::ui::TableViewCell> cellAtRow(platform::ui::TableView& table, long row, long section) {
        table.layoutIfNeeded();
        return table.cellForRowAtIndexPath(platform::ui::IndexPath::forRow(row, section));
    }
    void swipeLeft(platform::ui::TableViewCell& cell) {
        window->layoutIfNeeded();
        const auto frame = cell.convertRect(cell.bounds(), nullptr);
        input.swipe({frame.x() + 200, frame.y() + frame.height() / 2}, platform::ui::SwipeLeft);
        letTimePass();
    }

    std::shared_ptr<BaseNavigationViewController> nav;
};

TEST_F(InterestHome, BothListsComeFromTheServerAtEveryLoadAndASwipeUnfollowsUntilNoneIsLeft) {
    auto home = std::make_shared<InterestCircleViewController>();
    nav = host(home);
    ASSERT_TRUE(WAIT_FOR(home->hotCircleList.size() == 2 && home->circleList.size() == 2));
    letTimePass(200);
    EXPECT_TRUE(showsText(InterestCircleViewController::kHotSectionTitle));
    EXPECT_TRUE(showsText(InterestCircleViewController::kMineSectionTitle));
    EXPECT_EQ(namesOf(home->circleList), (std::vector<std::string>{"亲子阅读", "周末去哪儿"}));
    EXPECT_TRUE(showsText("周末去哪儿"));
    EXPECT_FALSE(showsText("更多圈子")) << "this edition links to no more circles";

    // A marked home asks both lists again on its next appearance; nothing was kept in between.
    serveCircles(json::array({interestCircleJson(802, "科学小实验")}),
                 json::array({interestCircleJson(803, "周末去哪儿", 1)}));
    home->isRefreshMyCircleList = true;
    nav->pushViewController(std::make_shared<BaseViewController>(), false);
    letTimePass(200);
    nav->popViewController(false);
    ASSERT_TRUE(WAIT_FOR(home->hotCircleList.size() == 1 && home->circleList.size() == 1));
    EXPECT_EQ(asksFor(JXQModuleData::kCircleListCmd), 2u);
    EXPECT_EQ(asksFor(JXQModuleData::kMyCirclesCmd), 2u);
    letTimePass(200);

    // A left swipe on a followed circle offers the unfollow; its tap asks the server and takes the row away.
    auto mineSection = home->tableView->numberOfSections() - 1;
    auto row = cellAtRow(*home->tableView, 0, mineSection);
    ASSERT_TRUE(row);
    swipeLeft(*row);
    ASSERT_TRUE(tapUncoveredText(InterestCircleViewController::kUnfollowTitle));
    ASSERT_TRUE(WAIT_FOR(home->circleList.empty()));
    const auto follows = bodiesFor(DataConfig::GET_JXQ_MODULE(), JXQModuleData::kFollowCmd);
    ASSERT_EQ(follows.size(), 1u);
    EXPECT_EQ(follows[0].value("circleId", int64_t{0}), 803);
    EXPECT_EQ(follows[0].value("isFavorite", -1), 0);
    letTimePass(200);
    EXPECT_TRUE(showsText(InterestCircleViewController::kNoCirclesText));

    // The recommended row cannot be swiped.
    EXPECT_FALSE(home->canEditRowAtIndexPath(*home->tableView, platform::ui::IndexPath::forRow(0, 0)));
}

TEST_F(InterestHome, MoreCirclesFollowsFromItsRowsMarksTheHomeAndShowsASquaresFollowWhenItComesBack) {
    auto tab = std::make_shared<CirclesMainContainerViewController>();
    nav = host(tab);
    auto home = std::make_shared<InterestCircleViewController>();
    tab->squareVC = home;
    auto more = std::make_shared<MoreCircleViewController>();
    nav->pushViewController(more, false);
    ASSERT_TRUE(WAIT_FOR(more->circleList.size() == 2));
    letTimePass(200);
    auto second = std::dynamic_pointer_cast<TzIconTextCell>(cellAtRow(*more->tableView, 1, 0));
    ASSERT_TRUE(second);
    EXPECT_EQ(second->titleLabel()->text(), "科学小实验");

    auto circle = more->circleList[1];
    ASSERT_EQ(circle->following, 0);
    auto cell = std::dynamic_pointer_cast<TzIconTextCell>(cellAtRow(*more->tableView, 1, 0));
    ASSERT_TRUE(cell && cell->rightButton());
    ASSERT_TRUE(tapUncovered(*cell->rightButton()));
    ASSERT_TRUE(WAIT_FOR(circle->following == 1));
    const auto follows = bodiesFor(DataConfig::GET_JXQ_MODULE(), JXQModuleData::kFollowCmd);
    ASSERT_EQ(follows.size(), 1u);
    EXPECT_EQ(follows[0].value("circleId", int64_t{0}), 802);
    EXPECT_EQ(follows[0].value("isFavorite", -1), 1);
    EXPECT_TRUE(home->isRefreshMyCircleList);
    EXPECT_TRUE(cell->rightButton()->isSelected());

    // A row opens the square on the same model; its unfollow shows in the list when it comes back.
    window->layoutIfNeeded();
    const auto frame = cell->convertRect(cell->bounds(), nullptr);
    input.tap({frame.x() + 100, frame.y() + frame.height() / 2});
    letTimePass();
    auto square = std::dynamic_pointer_cast<SquareContainerViewController>(nav->topViewController());
    ASSERT_TRUE(square);
    EXPECT_EQ(square->circleModel, circle);
    auto followed = std::make_shared<platform::ui::Button>();
    followed->setSelected(true);
    square->changeFollwStatusWithButton(*followed);
    EXPECT_EQ(circle->following, 0);
    EXPECT_TRUE(more->isReloadTableView);
    nav->popViewController(false);
    letTimePass();
    EXPECT_FALSE(more->isReloadTableView);
    auto redrawn = std::dynamic_pointer_cast<TzIconTextCell>(cellAtRow(*more->tableView, 1, 0));
    ASSERT_TRUE(redrawn);
    EXPECT_FALSE(redrawn->rightButton()->isSelected()) << "the row was drawn again from the shared model";
    EXPECT_EQ(asksFor(JXQModuleData::kCircleListCmd), 1u) << "from the shared models, without asking";
}

TEST_F(InterestHome, EveryLookGivesTheSquareItsHeaderAndMenuAndTheHomeItsMoreButton) {
    for (const auto& [name, look] : editionRows(InterestCirclesLook::table())) {
        SCOPED_TRACE(name);
        runAs(name);
        // Each edition has its own module address.
        serveCircles(json::array({interestCircleJson(801, "亲子阅读"), interestCircleJson(802, "科学小实验")}),
                     json::array());
        serveFeeds();
        ASSERT_EQ(&InterestCirclesLook::current(), &InterestCirclesLook::of(name));
        auto home = std::make_shared<InterestCircleViewController>();
        nav = host(home);
        ASSERT_TRUE(WAIT_FOR(home->hotCircleList.size() == 2));
        letTimePass(200);
        if (look->homeMoreTitle.empty()) {
            EXPECT_FALSE(showsText("更多圈子"));
        } else {
            EXPECT_TRUE(waitFor("showsText(look->homeMoreTitle)", [&] {
                window->layoutIfNeeded();
                return showsText(look->homeMoreTitle);
            }));
        }

        auto square = std::make_shared<SquareContainerViewController>();
        square->setCircleModel(home->hotCircleList[0]);
        nav->pushViewController(square, false);
        letTimePass();
        EXPECT_EQ(square->circleView != nullptr, look->squareHeader);
        EXPECT_EQ(square->newestVC->view()->frame().y(),
                  SquareContainerViewController::kStripHeight +
                      (look->squareHeader ? SquareContainerViewController::kHeaderHeight : 0));
        EXPECT_EQ(square->newestVC->topicCircleId, look->squareHeader ? 801 : 0);
        // A second tap on the chosen hottest tab opens the sort menu only where the look has one.
        ASSERT_TRUE(tapUncoveredText(SquareContainerViewController::kHottestTitle));
        letTimePass();
        ASSERT_TRUE(tapUncoveredText(SquareContainerViewController::kHottestTitle));
        letTimePass();
        EXPECT_EQ(square->listView && square->listView->superview(), look->hotSortMenu);
        nav->popToRootViewController(false);
        letTimePass();
    }
}

TEST_F(InterestHome, TheProvinceHomeShowsTheSampleSchoolsBannerRecommendedCirclesAndHotTopics) {
    runAs(edition::kWendaroProvince);
    ASSERT_TRUE(SampleSchool::serveDefaultOn(backend));
    std::string failure;
    ASSERT_TRUE(SampleSchool::signInAs(2, &failure)) << failure;
    auto home = std::make_shared<WdInterestCircleViewController>();
    nav = host(home);
    ASSERT_TRUE(WAIT_FOR(home->adScrollView()->dataSource().size() == 2 && home->hotCircleList.size() == 2 &&
                         home->topicList.size() == 3))
        << "the two advertisements of the circle home, the two interest circles and the three hot topics";
    for (const std::string& text :
         {std::string(WdInterestCircleViewController::kHotSectionTitle),
          std::string(WdInterestCircleViewController::kTopicSectionTitle),
          InterestCirclesLook::of(edition::kWendaroProvince).provinceHomeMoreTitle, std::string("科学小实验")}) {
        EXPECT_TRUE(waitFor("showsText(text)", [&] {
            window->layoutIfNeeded();
            return showsText(text);
        })) << text;
    }
    EXPECT_EQ(home->tableView->numberOfRowsInSection(home->tableView->numberOfSections() - 1), 3);
    // No row can be swiped here.
    EXPECT_FALSE(home->canEditRowAtIndexPath(*home->tableView, platform::ui::IndexPath::forRow(0, 1)));
}

// More circles: "没有更多圈子" until the circles come; a follow button that
// asks for a sign-in while nobody is signed in, and that takes one tap at a
// time while its request is out.
TEST_F(InterestHome, MoreCirclesSaysItHasNoneUntilTheyComeAndAFollowTakesOneTapAtATimeAndNeedsASignIn) {
    const auto listRoute = commandRoute(DataConfig::GET_JXQ_MODULE(), JXQModuleData::kCircleListCmd);
    const auto followRoute = commandRoute(DataConfig::GET_JXQ_MODULE(), JXQModuleData::kFollowCmd);
    auto listHold = backend.hold(listRoute);
    nav = host(std::make_shared<BaseViewController>());
    auto more = std::make_shared<MoreCircleViewController>();
    nav->pushViewController(more, false);
    letTimePass(200);
    ASSERT_TRUE(backend.waitForRequests(listRoute, 1, std::chrono::seconds(20)));
    EXPECT_EQ(more->title(), MoreCircleViewController::kTitle);
    EXPECT_TRUE(showsText(MoreCircleViewController::kEmptyText)) << "while the list is asked for";
    listHold.release();
    ASSERT_TRUE(WAIT_FOR(more->circleList.size() == 2));
    letTimePass(200);
    EXPECT_FALSE(showsText(MoreCircleViewController::kEmptyText));

    // While the follow request is out the button takes no tap.
    auto cell = std::dynamic_pointer_cast<TzIconTextCell>(cellAtRow(*more->tableView, 0, 0));
    ASSERT_TRUE(cell && cell->rightButton());
    auto followHold = backend.hold(followRoute);
    ASSERT_TRUE(tapUncovered(*cell->rightButton()));
    ASSERT_TRUE(backend.waitForRequests(followRoute, 1, std::chrono::seconds(20)));
    EXPECT_FALSE(cell->rightButton()->isEnabled());
    tap(*cell->rightButton());
    letTimePass(200);
    followHold.release();
    ASSERT_TRUE(WAIT_FOR(more->circleList[0]->following == 1 && cell->rightButton()->isEnabled()));
    EXPECT_TRUE(cell->rightButton()->isSelected());
    // The next tap unfollows: the second request the back end saw is that one, not a repeated follow.
    ASSERT_TRUE(tapUncovered(*cell->rightButton()));
    ASSERT_TRUE(WAIT_FOR(more->circleList[0]->following == 0));
    const auto follows = bodiesFor(DataConfig::GET_JXQ_MODULE(), JXQModuleData::kFollowCmd);
    ASSERT_EQ(follows.size(), 2u);
    EXPECT_EQ(follows[0].value("isFavorite", -1), 1);
    EXPECT_EQ(follows[1].value("isFavorite", -1), 0);

    // Signed out, the button opens the login screen and sends nothing.
    signOut();
    letTimePass(200);
    backend.clearRequests();
    ASSERT_TRUE(tapUncovered(*cell->rightButton()));
    letTimePass(200);
    auto login = UIApplicationAppInfo::loginWindow();
    EXPECT_TRUE(login && login != window && login->isKeyWindow()) << "the login screen";
    EXPECT_TRUE(backend.requestsFor(followRoute).empty());
    EXPECT_EQ(more->circleList[0]->following, 0);
    if (login) {
        login->setRootViewController(nullptr);
        login->setHidden(true);
        window->makeKeyAndVisible();
    }
}

// A follow answered after its row scrolled away goes to the circle's own row,
// never to the cell that now shows another circle, and the circle's button
// takes no tap while its request is out, wherever its row is drawn again.
TEST_F(InterestHome, AFollowAnsweredAfterItsRowScrolledAwayShowsOnlyOnItsOwnCircle) {
    json many = json::array();
    for (int64_t id = 900; id < 930; ++id) many.push_back(interestCircleJson(id, "圈子" + std::to_string(id)));
    serveCircles(many, json::array());
    const auto followRoute = commandRoute(DataConfig::GET_JXQ_MODULE(), JXQModuleData::kFollowCmd);
    nav = host(std::make_shared<BaseViewController>());
    auto more = std::make_shared<MoreCircleViewController>();
    nav->pushViewController(more, false);
    ASSERT_TRUE(WAIT_FOR(more->circleList.size() == 30));
    letTimePass(200);
    auto& table = *more->tableView;
    auto first = std::dynamic_pointer_cast<TzIconTextCell>(cellAtRow(table, 0, 0));
    ASSERT_TRUE(first && first->rightButton());
    auto followHold = backend.hold(followRoute);
    ASSERT_TRUE(tapUncovered(*first->rightButton()));
    ASSERT_TRUE(backend.waitForRequests(followRoute, 1, std::chrono::seconds(20)));

    // The list scrolls to its end while the request is out: the first row's cell now shows another circle.
    table.scrollToRowAtIndexPath(platform::ui::IndexPath::forRow(29, 0), platform::ui::TableViewScrollPosition::Bottom,
                                 false);
    table.layoutIfNeeded();
    auto last = std::dynamic_pointer_cast<TzIconTextCell>(cellAtRow(table, 29, 0));
    ASSERT_TRUE(last);
    EXPECT_EQ(last->titleLabel()->text(), "圈子929");
    EXPECT_TRUE(last->rightButton()->isEnabled()) << "another circle's button takes taps";
    followHold.release();
    ASSERT_TRUE(WAIT_FOR(more->circleList[0]->following == 1));
    letTimePass(200);
    for (const auto& visible : table.visibleCells()) {
        auto row = std::dynamic_pointer_cast<TzIconTextCell>(visible);
        ASSERT_TRUE(row);
        EXPECT_FALSE(row->rightButton()->isSelected()) << row->titleLabel()->text() << " was not followed";
        EXPECT_TRUE(row->rightButton()->isEnabled()) << row->titleLabel()->text();
    }

    // Back at the top the followed circle shows it; a second follow held out keeps its button off when redrawn.
    table.scrollToRowAtIndexPath(platform::ui::IndexPath::forRow(0, 0), platform::ui::TableViewScrollPosition::Top,
                                 false);
    auto again = std::dynamic_pointer_cast<TzIconTextCell>(cellAtRow(table, 0, 0));
    ASSERT_TRUE(again);
    EXPECT_EQ(again->titleLabel()->text(), "圈子900");
    EXPECT_TRUE(again->rightButton()->isSelected());
    auto unfollowHold = backend.hold(followRoute);
    ASSERT_TRUE(tapUncovered(*again->rightButton()));
    ASSERT_TRUE(backend.waitForRequests(followRoute, 2, std::chrono::seconds(20)));
    table.reloadData();
    auto redrawn = std::dynamic_pointer_cast<TzIconTextCell>(cellAtRow(table, 0, 0));
    ASSERT_TRUE(redrawn);
    EXPECT_FALSE(redrawn->rightButton()->isEnabled()) << "its request is still out";
    unfollowHold.release();
    ASSERT_TRUE(WAIT_FOR(more->circleList[0]->following == 0));
    letTimePass(200);
    auto answered = std::dynamic_pointer_cast<TzIconTextCell>(cellAtRow(table, 0, 0));
    ASSERT_TRUE(answered);
    EXPECT_TRUE(answered->rightButton()->isEnabled());
    EXPECT_FALSE(answered->rightButton()->isSelected());
    EXPECT_EQ(bodiesFor(DataConfig::GET_JXQ_MODULE(), JXQModuleData::kFollowCmd).size(), 2u);
}

// Signed out the home asks only for the recommended circles and offers a
// sign-in under "我的圈子"; an icon opens its circle's square on the same
// model; a new post reloads both lists even behind another screen; a sign-out
// empties the user's circles at once.
TEST_F(InterestHome, SignedOutTheHomeOffersASignInAndANewPostOrASignOutReachesItBehindOtherScreens) {
    signOut();
    auto home = std::make_shared<InterestCircleViewController>();
    nav = host(home);
    ASSERT_TRUE(WAIT_FOR(home->hotCircleList.size() == 2));
    letTimePass(200);
    EXPECT_EQ(asksFor(JXQModuleData::kMyCirclesCmd), 0u) << "nobody's circles";
    EXPECT_TRUE(showsText(InterestCircleViewController::kSignInText));
    ASSERT_TRUE(tapUncoveredText(InterestCircleViewController::kSignInButtonTitle));
    letTimePass(200);
    auto login = UIApplicationAppInfo::loginWindow();
    ASSERT_TRUE(login && login != window && login->isKeyWindow()) << "the button opens the login screen";
    login->setRootViewController(nullptr);
    login->setHidden(true);
    window->makeKeyAndVisible();
    letTimePass(200);

    // An icon of the grid opens the square of its own circle, on the home's model object.
    auto grid = home->hotCirclesView->iconCollectionView();
    grid->layoutIfNeeded();
    auto icon = grid->cellForItemAtIndexPath(platform::ui::IndexPath::forItem(1, 0));
    ASSERT_TRUE(icon);
    ASSERT_TRUE(tapUncovered(*icon));
    letTimePass();
    auto square = std::dynamic_pointer_cast<SquareContainerViewController>(nav->topViewController());
    ASSERT_TRUE(square);
    EXPECT_EQ(square->circleModel, home->hotCircleList[1]);

    // Signed in again: the next appearance asks for the user's circles too.
    signInAs(2);
    platform::NotificationCenter::defaultCenter()->post(notification::kLogin);
    nav->popViewController(false);
    ASSERT_TRUE(WAIT_FOR(home->circleList.size() == 2));
    letTimePass(200);
    EXPECT_FALSE(showsText(InterestCircleViewController::kSignInText));

    // Behind another screen a new post reloads both lists at once.
    serveCircles(json::array({interestCircleJson(802, "科学小实验")}),
                 json::array({interestCircleJson(803, "周末去哪儿", 1)}));
    nav->pushViewController(std::make_shared<BaseViewController>(), false);
    letTimePass(200);
    platform::NotificationCenter::defaultCenter()->post(circleNotification::kSubmitNewShare);
    ASSERT_TRUE(WAIT_FOR(home->hotCircleList.size() == 1 && home->circleList.size() == 1));
    letTimePass(200);

    // A sign-out empties the user's circles at once, still behind the other screen, and the
    // answer to a request made before it lands nowhere.
    const auto mineRoute = commandRoute(DataConfig::GET_JXQ_MODULE(), JXQModuleData::kMyCirclesCmd);
    backend.clearRequests();
    auto hold = backend.hold(mineRoute);
    platform::NotificationCenter::defaultCenter()->post(circleNotification::kSubmitNewShare);
    ASSERT_TRUE(backend.waitForRequests(mineRoute, 1, std::chrono::seconds(20)));
    signOut();
    EXPECT_TRUE(home->circleList.empty());
    hold.release();
    ASSERT_TRUE(WAIT_FOR(HttpTransport::shared()->transfersUnderWay() == 0));
    ASSERT_TRUE(WAIT_FOR(nothingUnderWay())) << "the answer has been read and handed to the screen";
    letTimePass(200);
    EXPECT_TRUE(home->circleList.empty()) << "the signed-out user's circles stay away";
    nav->popViewController(false);
    letTimePass(200);
    EXPECT_TRUE(showsText(InterestCircleViewController::kSignInText));
}

// The province home's banner shows only the advertisements with a picture; a
// tap opens the advertisement on show, counted among those; the banner turns
// every 3 seconds and rests while the home is away.
TEST_F(InterestHome, TheProvinceBannerOpensTheAdvertisementOnShowAndRestsWhileTheHomeIsAway) {
    runAs(edition::kWendaroProvince);
    signInAs(2);
    serveCircles(json::array({interestCircleJson(801, "亲子阅读")}), json::array());
    const std::string page = backend.baseUrl() + "/ads/";
    for (const char* picture : {"/ads/spring.png", "/ads/summer.png"}) {
        backend.serveFile(picture, solidImage({320, 100}, platform::ui::Color::blue())->pngData(), "image/png");
    }
    reply(DataConfig::GET_MAININDEX_MODULE(), MainIndexModuleData::kADCmd,
          {{"items", json::array({{{"id", 1}, {"title", "没有图"}, {"adUrl", page + "none"}, {"adImage", ""}},
                                  {{"id", 2},
                                   {"title", "春季招生"},
                                   {"adUrl", page + "spring"},
                                   {"adImage", backend.baseUrl() + "/ads/spring.png"}},
                                  {{"id", 3},
                                   {"title", "夏令营"},
                                   {"adUrl", page + "summer"},
                                   {"adImage", backend.baseUrl() + "/ads/summer.png"}}})}});
    auto home = std::make_shared<WdInterestCircleViewController>();
    nav = host(home);
    ASSERT_TRUE(WAIT_FOR(home->adScrollView()->dataSource().size() == 2))
        << "the advertisement without a picture is left out";
    letTimePass(200);
    auto banner = home->adScrollView();
    ASSERT_EQ(home->tableView->tableHeaderView(), banner);

    struct Case {
        const char* title;
        std::string address;
    };
    const Case cases[] = {{.title = "春季招生", .address = page + "spring"},
                          {.title = "夏令营", .address = page + "summer"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        // Let the banner turn until this advertisement is on show (3 seconds a page).
        auto onShow = [&] { return banner->dataSource()[static_cast<size_t>(banner->currentPageIndex())]->title; };
        ASSERT_TRUE(WAIT_FOR(onShow() == c.title));
        ASSERT_TRUE(tap(*banner));
        letTimePass();
        auto opened = std::dynamic_pointer_cast<BaseWebViewController>(nav->topViewController());
        ASSERT_TRUE(opened);
        EXPECT_EQ(opened->urlString, c.address);
        EXPECT_EQ(opened->title(), c.title);

        // While the home is away the banner does not turn.
        const long shown = banner->currentPageIndex();
        for (int i = 0; i < 3; ++i) {
            letTimePass(3000);
            EXPECT_EQ(banner->currentPageIndex(), shown) << "after " << 3 * (i + 1) << " seconds away";
        }
        nav->popToRootViewController(false);
        letTimePass(200);
    }
}

// A followed circle's row shows its time only when it has a date after 1970.
TEST_F(InterestHome, AFollowedCircleShowsItsTimeOnlyWithADateAfter1970) {
    struct Case {
        const char* name;
        std::optional<int64_t> dt;
        bool shown;
    };
    const Case cases[] = {
        {.name = "yesterday", .dt = kFeedNowMillis - 86'400'000, .shown = true},
        {.name = "no date", .dt = std::nullopt, .shown = false},
        {.name = "the first day of 1970", .dt = int64_t{0}, .shown = false},
        {.name = "the last hour of 1970", .dt = int64_t{31'532'400'000} - 8 * 3'600'000, .shown = false},
    };
    json mine = json::array();
    for (size_t i = 0; i < std::size(cases); ++i) {
        json circle = interestCircleJson(static_cast<int64_t>(810 + i), cases[i].name, 1);
        if (cases[i].dt) circle["dt"] = *cases[i].dt;
        mine.push_back(circle);
    }
    serveCircles(json::array({interestCircleJson(801, "亲子阅读")}), mine);
    auto home = std::make_shared<InterestCircleViewController>();
    nav = host(home);
    ASSERT_TRUE(WAIT_FOR(home->circleList.size() == std::size(cases)));
    letTimePass(200);
    const long section = home->tableView->numberOfSections() - 1;
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        auto cell =
            std::dynamic_pointer_cast<CampusShareCell>(cellAtRow(*home->tableView, static_cast<long>(i), section));
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->lblName->text(), cases[i].name);
        EXPECT_EQ(!cell->timeLabel()->isHidden(), cases[i].shown);
        EXPECT_EQ(cell->timeLabel()->text().empty(), !cases[i].shown);
        EXPECT_EQ(cell->countLabel()->text(), "(" + std::to_string(10 + (810 + i) % 100) + "人)");
    }
}
