// The desk on screen against the sample school: its rows for a teacher, a
// parent and a signed-out user, what sign-in, sign-out, a change of role and
// a new choice of functions rebuild, the week bar filling on the virtual
// clock, the banner's room and the addresses its taps open.
#include "albums/AlbumModels.h"
#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "data/TrustedOrigins.h"
#include "desk/HomeModels.h"
#include "desk/WeekProgressView.h"
#include "helpers/BaseHelperTheme.h"
#include "helpers/TzDeviceHelper.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TableView.h"
#include "session/UserInfoQuery.h"
#include "session/UserModuleModels.h"
#include "tests/desk/DeskFixture.h"
#include "tests/support/Outcome.h"
#include "tests/support/Waiting.h"
#include "views/charts/ZDProgressView.h"
#include "views/pagers/ADScrollView.h"
#include "views/rows/TzNameValue.h"
#include "web/BaseWebViewController.h"

namespace quv::test {
namespace {

namespace ui = platform::ui;
using nlohmann::json;
using Titles = std::vector<std::string>;

// The order counts, as the tests compare whole lists. "更多" stays last because chosen functions go
// in just before it. A teacher has seven tiles; the list below, for a parent and for a signed-out
// user, adds "成绩查询" and has eight.
const Titles kTeacherTiles = {"作业", "通知", "课程表", "班级公告", "Scivora", "活动", "更多"};
const Titles kOtherTiles = {"作业", "通知", "课程表", "成绩查询", "班级公告", "Scivora", "活动", "更多"};

class DeskScreen : public DeskTest {
protected:
    // Asks the desk itself and not a cell, so the value reflects its present data. Row 0 holds the
    // banner and the week bar, row 1 the tiles, row 2 the photos.
    double rowHeight(long row) {
        return desk->heightForRowAtIndexPath(*desk->tableView, ui::IndexPath::forRow(row, 0));
    }
    std::string weekText() { return desk->blackboradView()->endNumberView()->text(); }
    // The width of the bar's fill as the screen shows it now.
    double shownFill() {
        // The presentation layer has the width in the middle of an animation; the layer itself
        // would already report the final one.
        auto fill = desk->blackboradView()->zdProgressView()->oneView();
        return fill->layer().presentation()->bounds().width();
    }
    double trackWidth() { return desk->blackboradView()->zdProgressView()->frame().width(); }
    // Gives the body of the latest photo request. The reference points into photos_, so the next
    // call makes it invalid. With no request it gives a null json, on which value() throws, so a
    // request that was never sent fails the test.
    const json& photoBody() {
        photos_ = bodiesFor(DataConfig::GET_ALBUM_MODULE(), AlbumModuleData::kMorePhotoListCmd);
        static const json none;
        return photos_.empty() ? none : photos_.back();
    }
    // Whether every photo tile shows its placeholder.
    bool photoTilesCleared() {
        window->layoutIfNeeded();
        // One name for each tile, in tile order; the first and the last tile share a picture. A
        // further tile on the desk needs a further name here.
        const char* names[] = {"desk_grow_placehold2", "desk_grow_placehold3", "desk_grow_placehold1",
                               "desk_grow_placehold2"};
        const auto& tiles = desk->bottomPhotoView()->imageViews();
        for (size_t i = 0; i < tiles.size(); ++i) {
            auto theme = BaseHelperTheme::themeImageWithImageName(names[i]);
            // Compares the PNG data because equal pictures may be different objects. A tile with
            // no image at all counts as not cleared.
            if (!tiles[i]->image() || tiles[i]->image()->pngData() != theme->pngData()) return false;
        }
        return true;
    }
    // Whether every tile with a photo shows its loaded picture.
    bool photosShown() {
        window->layoutIfNeeded();
        const auto& tiles = desk->bottomPhotoView()->imageViews();
        const size_t photos = desk->bottomPhotoView()->imageModels().size();
        // Without photos the loop would have nothing to check and report success, so a wait could
        // end before the photo list has come.
        if (photos == 0) return false;
        for (size_t i = 0; i < photos && i < tiles.size(); ++i) {
            auto image = tiles[i]->image();
            // A picture less than 100 pixels wide counts as not loaded yet.
            if (!image || image->pixelSize().width < 100) return false;
        }
        return true;
    }
    std::vector<json> photos_;
};

TEST_F(DeskScreen, ATeacherSeesBannersWeekTilesAndTheNewestPhotosOfHerClasses) {
    signIn(1);
    open();
    ASSERT_TRUE(untilLoaded());
    letTimePass();
    EXPECT_TRUE(nav->isNavigationBarHidden());
    EXPECT_EQ(desk->navigationItem()->title(), "书桌");
    EXPECT_EQ(tileTitles(), kTeacherTiles);
    // Two advertisements of place 1 (the withdrawn one and the messages' one are not).
    ASSERT_EQ(desk->advImgNameList().size(), 2u);
    EXPECT_EQ(desk->adScrollView()->dataSource().size(), 2u);
    // 320 * 306 / 640 = 153 for the banner, in proportion to the width, plus 44 for the week bar:
    // 197.
    EXPECT_DOUBLE_EQ(rowHeight(0), 44 + 320.0 * 306 / 640);
    // Two rows of 70 + 10, less the gap after the last row, plus 20 of margin: 170.
    EXPECT_DOUBLE_EQ(rowHeight(1), 2 * (70 + 10) - 10 + 20) << "seven tiles of 50 x 70 in two rows";
    EXPECT_DOUBLE_EQ(rowHeight(2), 212);
    EXPECT_EQ(desk->blackboradView()->frame().y(), desk->adScrollView()->frame().maxY());
    // The newest four photos of every class she teaches.
    const json& body = photoBody();
    // The defaults differ from the expected values, so a field left out of the request fails. For
    // a teacher, classId 0 stands for all her classes; a parent's request names one class.
    EXPECT_EQ(body.value("viewUserId", -1), 0);
    EXPECT_EQ(body.value("size", 0), 4);
    EXPECT_EQ(body.value("page", 0), 1);
    EXPECT_EQ(body.value("type", 0), 1);
    EXPECT_EQ(body.value("classId", -1), 0);
    EXPECT_EQ(desk->gridViewDataSource().size(), 4u);
    EXPECT_EQ(desk->bottomPhotoView()->imageModels().size(), 4u);
    // No term record yet: the server's default dates are asked for once and stored.
    EXPECT_EQ(requestsFor(DataConfig::GET_MAININDEX_MODULE(), MainIndexModuleData::kDefaultWeekCmd), 1u);
    // Read back from the disk, which shows that the dates were stored and not only used for the
    // bar.
    auto record = CPModuleData::getSchoolSettingModelListFromDisk();
    ASSERT_TRUE(record && record->size() == 2);
    EXPECT_EQ((*record)[0]->val, "2026-02-02") << "five weeks before the week of today";
    EXPECT_EQ((*record)[1]->val, "2026-06-19") << "the Friday of the twentieth week";
    // The two stored dates are 137 days apart, 19 whole weeks and four days, so the total reads 19
    // although the end lies in the twentieth week.
    EXPECT_EQ(weekText(), "5/19周");
    EXPECT_NEAR(desk->blackboradView()->zdProgressView()->progress(), 5.0 / 19, 1e-9);
    ASSERT_TRUE(WAIT_FOR(photosShown()));
    letTimePass();
    keepScreenshot("desk-teacher");

    // The person-centre button opens the drawer.
    ASSERT_TRUE(tap(*desk->personCenterButton()));
    letTimePass();
    EXPECT_TRUE(drawer->isLeftOpen());
    // Closed without animation before the next step, so that the tap on the tile reaches the desk.
    drawer->closeLeft(false);
    letTimePass();

    // A pushed screen has its bar; back on the desk the bar hides and the week fills again over a second.
    ASSERT_TRUE(tapTile("作业"));
    EXPECT_FALSE(nav->isNavigationBarHidden());
    nav->popViewController(false);
    // Starts the measurement: no time passes, so the 500 ms that follow fall in the middle of the
    // one-second fill.
    letTimePass(0);
    EXPECT_TRUE(nav->isNavigationBarHidden());
    letTimePass(500);
    // Halfway through, the fill must be between 20% and 80% of its final width. The wide margin
    // leaves the animation its own curve, yet fails a bar that jumps to the end or has not
    // started.
    EXPECT_GT(shownFill(), trackWidth() * 5 / 19 * 0.2);
    EXPECT_LT(shownFill(), trackWidth() * 5 / 19 * 0.8);
    letTimePass();
    EXPECT_NEAR(shownFill(), trackWidth() * 5 / 19, 0.01);
}

TEST_F(DeskScreen, AParentSeesTheOtherTilesAndTheCameraOverHerClassesPhotos) {
    signIn(2);
    open();
    ASSERT_TRUE(untilLoaded());
    EXPECT_EQ(tileTitles(), kOtherTiles);
    const json& body = photoBody();
    // The expected class is read from the current role, so the test does not depend on the
    // sample's numbers.
    EXPECT_EQ(body.value("classId", 0), QuvGlobal::sharedQuvGlobal()->currentRole()->classId);
    // Checked first because the loop below would pass on an empty list.
    EXPECT_FALSE(desk->gridViewDataSource().empty());
    for (const auto& photo : desk->gridViewDataSource())
        EXPECT_FALSE(photo->thumb.value_or("").empty()) << "the sample's photos have their thumbnails";
    EXPECT_FALSE(desk->bottomPhotoView()->carmerBtn()->isHidden());
    EXPECT_EQ(weekText(), "5/19周");
    ASSERT_TRUE(WAIT_FOR(photosShown()));
    letTimePass();
    keepScreenshot("desk-parent");
}

TEST_F(DeskScreen, SignedOutTheDeskAsksOnlyForBannersAndFollowsSignInAndSignOut) {
    open();
    ASSERT_TRUE(untilLoaded());
    letTimePass();
    EXPECT_EQ(tileTitles(), kOtherTiles);
    // Request counts run on through the whole test, so the banners' count goes 1, 2, 3 for the
    // first load, the sign-in and the sign-out.
    EXPECT_EQ(requestsFor(DataConfig::GET_MAININDEX_MODULE(), MainIndexModuleData::kADCmd), 1u);
    EXPECT_EQ(requestsFor(DataConfig::GET_ALBUM_MODULE(), AlbumModuleData::kMorePhotoListCmd), 0u);
    EXPECT_EQ(requestsFor(DataConfig::GET_MAININDEX_MODULE(), MainIndexModuleData::kDefaultWeekCmd), 0u);
    // With no term dates the bar shows its starting text and an empty fill.
    EXPECT_EQ(weekText(), "0/25周");
    EXPECT_EQ(shownFill(), 0);
    EXPECT_EQ(desk->advImgNameList().size(), 2u);
    EXPECT_FALSE(showsText("登录")) << "the desk shows its tiles, not the sign-in prompt";

    // The desk is already open here, so it has to notice the sign-in by itself; nothing reopens
    // it.
    signIn(1);
    ASSERT_TRUE(untilLoaded());
    letTimePass();
    EXPECT_EQ(tileTitles(), kTeacherTiles);
    EXPECT_EQ(requestsFor(DataConfig::GET_MAININDEX_MODULE(), MainIndexModuleData::kADCmd), 2u);
    EXPECT_EQ(requestsFor(DataConfig::GET_ALBUM_MODULE(), AlbumModuleData::kMorePhotoListCmd), 1u);
    EXPECT_EQ(weekText(), "5/19周");
    ASSERT_TRUE(WAIT_FOR(!photoTilesCleared())) << "her photos come";

    UserModuleData::logoutLocalAccount();
    // The spinner alone would not do, as it may not be up yet right after the sign-out. The third
    // banner request shows that the reload has begun.
    ASSERT_TRUE(
        WAIT_FOR(requestsFor(DataConfig::GET_MAININDEX_MODULE(), MainIndexModuleData::kADCmd) == 3 && !spinnerShown()));
    letTimePass();
    EXPECT_EQ(tileTitles(), kOtherTiles);
    EXPECT_TRUE(desk->gridViewDataSource().empty());
    EXPECT_TRUE(photoTilesCleared()) << "the photos of the role that left go";
    // Still one request: the sign-out clears the photos without asking for new ones.
    EXPECT_EQ(requestsFor(DataConfig::GET_ALBUM_MODULE(), AlbumModuleData::kMorePhotoListCmd), 1u);
    EXPECT_EQ(weekText(), "5/19周") << "the week keeps the values last worked out";

    // Signed out, the desk's tiles and banners ask for the login first.
    ASSERT_TRUE(tile("活动")) << ::testing::PrintToString(tileTitles());
    ASSERT_TRUE(tapTile("活动")) << ::testing::PrintToString(deskOverlayTexts());
    // The login comes in a window of its own, so the navigation stack below still holds only the
    // desk.
    auto login = UIApplicationAppInfo::loginWindow();
    EXPECT_TRUE(login && login->tag() == UIApplicationAppInfo::kLoginWindowTag && login->isKeyWindow());
    EXPECT_EQ(nav->viewControllers().size(), 1u);
}

TEST_F(DeskScreen, AChangeOfRoleRebuildsTheDeskForTheNewRole) {
    const json account = SampleSchool::accountWithSeveralRoles();
    ASSERT_TRUE(account.is_object());
    auto heard = Outcome<std::shared_ptr<UserModel>>::make();
    UserModuleData::requestLogin(LoginParams::initWithAccount(account["account"], account["password"]), heard->start(),
                                 heard->success(), heard->failure());
    ASSERT_TRUE(waitFor(*heard));
    ASSERT_EQ(heard->successes, 1) << heard->text;
    UserManager::sharedUserManager()->stopMessagePolling();
    auto user = QuvGlobal::sharedQuvGlobal()->userModel();
    ASSERT_TRUE(user);
    // Copies, so that a change of role cannot alter the objects the test still needs. If the
    // account has several roles of one type, the last one is taken.
    std::shared_ptr<RoleModel> parent, teacher;
    for (const auto& role : user->roles) {
        if (role && role->roleType == 1) teacher = std::make_shared<RoleModel>(*role);
        if (role && role->roleType == 2) parent = std::make_shared<RoleModel>(*role);
    }
    ASSERT_TRUE(parent && teacher);
    // Fixes the starting role before the desk opens, whichever role the login had selected.
    UserModuleData::changeRoleWithSelectedRole(parent, nullptr);
    letTimePass();
    open();
    ASSERT_TRUE(untilLoaded());
    EXPECT_EQ(tileTitles(), kOtherTiles);
    ASSERT_TRUE(WAIT_FOR(!photoTilesCleared()));
    // Taken once the desk is at rest, so that the count at the end covers the change of role
    // alone.
    const size_t banners = requestsFor(DataConfig::GET_MAININDEX_MODULE(), MainIndexModuleData::kADCmd);

    // The notifications in their order: sign-out (photos gone) before sign-in (the teacher's).
    std::vector<std::string> heardOrder;
    auto center = platform::NotificationCenter::defaultCenter();
    // The desk was opened first and so observes before the test does. When these blocks run, it
    // has already handled the same notification, and they can check its state at that very moment.
    center->addObserver(this, notification::kLogout, [&](const platform::Notification&) {
        heardOrder.push_back("logout");
        EXPECT_TRUE(desk->gridViewDataSource().empty()) << "the desk heard the sign-out first";
        EXPECT_TRUE(photoTilesCleared());
    });
    center->addObserver(this, notification::kLogin, [&](const platform::Notification&) {
        heardOrder.push_back("login");
        EXPECT_EQ(tileTitles(), kTeacherTiles) << "the desk rebuilt its tiles for the teacher";
    });
    UserModuleData::changeRoleWithSelectedRole(teacher, nullptr);
    // The blocks hold references to local variables and must go before the test ends. No time has
    // passed since the change, so the check of heardOrder also shows that both notifications are
    // sent within the call.
    center->removeObserver(this);
    EXPECT_EQ(heardOrder, (std::vector<std::string>{"logout", "login"}));
    ASSERT_TRUE(untilLoaded());
    letTimePass();
    EXPECT_EQ(tileTitles(), kTeacherTiles);
    // One request for each of the two notifications; a desk that merged them or skipped the
    // sign-out would give only one more.
    EXPECT_EQ(requestsFor(DataConfig::GET_MAININDEX_MODULE(), MainIndexModuleData::kADCmd), banners + 2)
        << "the sign-out and the sign-in each ask for the banners";
    EXPECT_EQ(photoBody().value("classId", -1), 0) << "the teacher's photos";
    EXPECT_FALSE(desk->gridViewDataSource().empty());
}

TEST_F(DeskScreen, ANewChoiceOfFunctionsReloadsOnlyTheTileRow) {
    signIn(1);
    open();
    ASSERT_TRUE(untilLoaded());
    letTimePass();
    // The cells are kept as shared pointers. A rebuilt cell therefore cannot get the address of an
    // old one and be taken for it in the comparisons below.
    auto bannerCell = desk->tableView->cellForRowAtIndexPath(ui::IndexPath::forRow(0, 0));
    auto tileCell = desk->tableView->cellForRowAtIndexPath(ui::IndexPath::forRow(1, 0));
    auto photoCell = desk->tableView->cellForRowAtIndexPath(ui::IndexPath::forRow(2, 0));
    ASSERT_TRUE(bannerCell && tileCell && photoCell);
    // Changes the stored pool directly, as the more-functions screen would, so the test covers
    // only the desk's part.
    auto pool = MainIndexModuleData::tl_loadMoreFunctionList();
    for (const auto& element : pool) {
        auto chosen = std::dynamic_pointer_cast<DCollectionModel>(element);
        if (chosen && chosen->titleName == "教学视频") chosen->isSelected = true;
    }
    MainIndexModuleData::tl_saveMoreFunctionListToDisk(pool);
    // Posted after the saving, because the desk takes its tiles from the stored pool when it hears
    // this.
    platform::NotificationCenter::defaultCenter()->post(MainIndexModuleData::kMoreFunctionChangeNotification);
    letTimePass();
    Titles expected = kTeacherTiles;
    // end() - 1 is the place of "更多", so the new function becomes the seventh of eight tiles.
    expected.insert(expected.end() - 1, "教学视频");
    EXPECT_EQ(tileTitles(), expected);
    // The same cells as before show that the rows of the banner and of the photos were left alone;
    // only row 1 has a new one.
    EXPECT_EQ(desk->tableView->cellForRowAtIndexPath(ui::IndexPath::forRow(0, 0)), bannerCell);
    EXPECT_EQ(desk->tableView->cellForRowAtIndexPath(ui::IndexPath::forRow(2, 0)), photoCell);
    EXPECT_NE(desk->tableView->cellForRowAtIndexPath(ui::IndexPath::forRow(1, 0)), tileCell);
    // Eight tiles still fit in two rows, so the height stays at 170.
    EXPECT_DOUBLE_EQ(rowHeight(1), 2 * (70 + 10) - 10 + 20);
    EXPECT_TRUE(tile("教学视频"));
}

TEST_F(DeskScreen, TheBannerKeepsItsRoomAfterAFailureButNotAfterAnEmptyReply) {
    // An empty reply is an answer: there are no banners, and only the week bar's 44 remain. A
    // failure leaves that open, so the room of 153 is kept and the row stays at 197, though in
    // both cases there is nothing to show.
    struct Case {
        const char* name;
        bool fails;
        double height;
    } cases[] = {
        {.name = "an empty list", .fails = false, .height = 44},
        {.name = "a failed request", .fails = true, .height = 44 + 320.0 * 306 / 640},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.fails) {
            replyFailure(DataConfig::GET_MAININDEX_MODULE(), MainIndexModuleData::kADCmd, 0, "广告暂不可用");
        } else {
            reply(DataConfig::GET_MAININDEX_MODULE(), MainIndexModuleData::kADCmd, {{"items", json::array()}});
        }
        open();
        ASSERT_TRUE(WAIT_FOR(requestsFor(DataConfig::GET_MAININDEX_MODULE(), MainIndexModuleData::kADCmd) > 0 &&
                             !spinnerShown()));
        letTimePass();
        // Reloads the table so that the row is laid out with the outcome of the request before its
        // height is checked.
        desk->tableView->reloadData();
        EXPECT_DOUBLE_EQ(rowHeight(0), c.height);
        EXPECT_TRUE(desk->adScrollView()->dataSource().empty());
        EXPECT_TRUE(deskOverlayTexts().empty()) << "a banner failure says nothing";
    }
}

TEST_F(DeskScreen, ABannerOpensItsPageWithTheIdentityQueryOnlyOnATrustedOrigin) {
    signIn(2);
    const std::string base = backend.baseUrl();
    // Built after the sign-in, since it describes the signed-in user.
    const std::string query = UserInfoQuery::query();
    // The cases cover an address without a query, which gets "?" and the identity; one with
    // "week=2", which gets "&" and the identity; one of another origin, which must open unchanged
    // so that the identity does not leave the backend; and an empty one, which opens nothing.
    struct Case {
        std::string adUrl;
        std::optional<std::string> opens;
    } cases[] = {
        {.adUrl = base + "/sample-pages/learning.html", .opens = base + "/sample-pages/learning.html?" + query},
        {.adUrl = base + "/site/meal/index?week=2", .opens = base + "/site/meal/index?week=2&" + query},
        {.adUrl = "https://elsewhere.example/promo?a=1", .opens = "https://elsewhere.example/promo?a=1"},
        {.adUrl = "", .opens = std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.adUrl);
        reply(DataConfig::GET_MAININDEX_MODULE(), MainIndexModuleData::kADCmd,
              {{"items",
                json::array({{{"id", 1}, {"title", "横幅"}, {"adImage", base + "/none.png"}, {"adUrl", c.adUrl}}})}});
        // The desk is opened anew for each case, after the reply is set, so that its first load
        // brings this case's banner.
        open();
        ASSERT_TRUE(untilLoaded());
        letTimePass();
        ASSERT_TRUE(tap(*desk->adScrollView()));
        letTimePass();
        auto browser = dynamic_cast<BaseWebViewController*>(top());
        if (!c.opens) {
            EXPECT_FALSE(browser);
            // The tapped banner is recorded even though no page opens, which proves that the tap
            // arrived and the empty address was what stopped it.
            EXPECT_EQ(desk->currentAdvModel(), desk->advImgNameList().front());
            continue;
        }
        ASSERT_TRUE(browser);
        EXPECT_EQ(browser->urlString, *c.opens);
        EXPECT_EQ(browser->title(), "横幅");
    }
}

}  // namespace
}  // namespace quv::test
