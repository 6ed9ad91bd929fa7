// The album grid, the persons' albums, the campus activities and the photo
// comments through the event layer. Against the sample school: the grid of
// the teacher's classes (one reload per upload notice however often it
// appeared), the persons' albums of the edition that shows them, and the
// activities whose red dots go once their messages are marked read 2
// seconds after the reply (virtual time). Against plain replies: the
// comments' pages (merged by the request they answer, no comment twice),
// the 250-unit limit and the send failures.
#include <nlohmann/json.hpp>

#include "albums/ActivityListViewController.h"
#include "albums/AlbumCommentViewController.h"
#include "albums/ClassAlbumCollectionViewCell.h"
#include "albums/ClassAlbumDetailViewController.h"
#include "albums/ClassAlbumListViewController.h"
#include "albums/PhotoDetailViewController.h"
#include "albums/StudentPhotoCollectionViewController.h"
#include "desk/HomeModels.h"
#include "input/ChatToolHelperView.h"
#include "messages/MsgModuleData.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshControl.h"
#include "shell/base/ScreenClass.h"
#include "tests/albums/AlbumScreenFixture.h"
#include "tests/support/TestSession.h"
#include "tests/support/Waiting.h"
#include "views/input/PlaceholderTextView.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;
using platform::ui::EventInjector;

class AlbumGrids : public AlbumScreenTest {};

TEST_F(AlbumGrids, TheClassGridOpensAnAlbumAndReloadsOncePerUploadNotice) {
    auto grid = std::make_shared<ClassAlbumListViewController>();
    auto nav = host(grid);
    ASSERT_TRUE(WAIT_FOR(grid->albumDataSource().size() == 2));
    letTimePass();
    EXPECT_EQ(grid->title(), "班级相册") << "the text of the Albums bundle";
    auto tile = std::dynamic_pointer_cast<ClassAlbumCollectionViewCell>(
        grid->albumCollectionView()->cellForItemAtIndexPath(platform::ui::IndexPath::forItem(1, 0)));
    ASSERT_TRUE(tile);
    EXPECT_EQ(tile->albumNameLabel->text(), "三年级二班");
    EXPECT_EQ(tile->frame().size, (platform::ui::Size{150, 568.0 * 185 / 480}));

    // Appearing again does not register twice: one notice, one reload.
    auto other = std::make_shared<BaseViewController>();
    nav->pushViewController(other, false);
    letTimePass();
    nav->popViewController(false);
    letTimePass();
    const auto route = commandRoute(DataConfig::GET_ALBUM_MODULE(), AlbumModuleData::kAlbumListCmd);
    const size_t before = backend.requestsFor(route).size();
    platform::NotificationCenter::defaultCenter()->post(ClassAlbumListViewController::kUploadedNotification);
    ASSERT_TRUE(WAIT_FOR(backend.requestsFor(route).size() == before + 1));
    ASSERT_TRUE(WAIT_FOR(overlayTexts().empty() && !spinnerIn(*grid->view())));
    letTimePass();
    EXPECT_EQ(backend.requestsFor(route).size(), before + 1);

    tile = std::dynamic_pointer_cast<ClassAlbumCollectionViewCell>(
        grid->albumCollectionView()->cellForItemAtIndexPath(platform::ui::IndexPath::forItem(1, 0)));
    ASSERT_TRUE(tile);
    ASSERT_TRUE(tap(*tile));
    letTimePass(800);
    auto album = std::dynamic_pointer_cast<ClassAlbumDetailViewController>(nav->topViewController());
    ASSERT_TRUE(album);
    EXPECT_EQ(album->title(), "三年级二班");
    EXPECT_EQ(album->requestClassId, 42);
    ASSERT_TRUE(WAIT_FOR(album->topButtonView()->buttonList()[0]->currentTitle() == "全部\n4"));
}

TEST_F(AlbumGrids, TheEditionWithPersonsAlbumsOpensAPersonsPhotos) {
    serveSchoolAs("QuvKesmar");
    auto album = std::make_shared<ClassAlbumDetailViewController>();
    album->requestClassId = 41;
    auto nav = host(album);
    ASSERT_TRUE(WAIT_FOR(album->classTableView()->dataSources().size() == 2 && !spinnerIn(*album->view())));
    letTimePass();
    ASSERT_EQ(album->topButtonView()->buttonList().size(), 3u);
    EXPECT_EQ(album->topButtonView()->buttonList()[1]->currentTitle(), "学生\n0");
    ASSERT_TRUE(tap(*album->topButtonView()->buttonList()[1]));
    auto grid = album->studentCollectionView();
    ASSERT_TRUE(WAIT_FOR(grid->albumDataSource().size() == 2));
    letTimePass();
    EXPECT_FALSE(grid->view()->isHidden());
    auto tile = std::dynamic_pointer_cast<ClassAlbumCollectionViewCell>(
        grid->collectionView()->cellForItemAtIndexPath(platform::ui::IndexPath::forItem(1, 0)));
    ASSERT_TRUE(tile);
    EXPECT_EQ(tile->albumNameLabel->text(), "林海同学的相册");
    ASSERT_TRUE(tap(*tile));
    letTimePass(800);
    auto viewer = std::dynamic_pointer_cast<PhotoDetailViewController>(nav->topViewController());
    ASSERT_TRUE(viewer);
    EXPECT_EQ(viewer->albumButtonType, 1);
    ASSERT_TRUE(WAIT_FOR(viewer->photoDataSource().size() == 2));
    auto asked = bodiesFor(DataConfig::GET_ALBUM_MODULE(), AlbumModuleData::kMorePhotoListCmd);
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.back()["viewUserId"], 6001);
    EXPECT_EQ(asked.back()["size"], 80);
    EXPECT_EQ(asked.back()["page"], 1);
}

TEST_F(AlbumGrids, ActivityDotsGoTwoSecondsAfterTheReply) {
    auto pulled = Outcome<json>::make();
    MsgModuleData::requestMsg(pulled->start(), pulled->success(), pulled->failure());
    ASSERT_TRUE(waitFor(*pulled));
    letTimePass();
    ASSERT_GT(MsgModuleData::getMessageUnreadCountWithSendType(7, -1, std::string("301")), 0);

    // Shown without letting virtual time pass: the 2 seconds count from the reply.
    auto list = std::make_shared<ActivityListViewController>();
    auto nav = std::make_shared<BaseNavigationViewController>(list);
    window->setRootViewController(nav);
    ASSERT_TRUE(WAIT_FOR(list->modelArray().size() == 3));
    list->tableView->layoutIfNeeded();
    auto card = [&](long section) {
        return std::dynamic_pointer_cast<ActivityListCell>(
            list->tableView->cellForRowAtIndexPath(platform::ui::IndexPath::forRow(0, section)));
    };
    struct Shown {
        int64_t id;
        std::string state;
        bool seal;
        bool dot;
    };
    const std::vector<Shown> expected = {{.id = 301, .state = "进行中", .seal = false, .dot = true},
                                         {.id = 302, .state = "尚未开始", .seal = false, .dot = true},
                                         {.id = 303, .state = "已过期", .seal = true, .dot = false}};
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].id);
        list->tableView->scrollToRowAtIndexPath(platform::ui::IndexPath::forRow(0, static_cast<long>(i)),
                                                platform::ui::TableViewScrollPosition::Top, false);
        list->tableView->layoutIfNeeded();
        auto cell = card(static_cast<long>(i));
        ASSERT_TRUE(cell);
        EXPECT_EQ(list->modelArray()[i]->activityId, expected[i].id);
        EXPECT_EQ(cell->stateLabel->text(), expected[i].state);
        EXPECT_EQ(!cell->sealImageView->isHidden(), expected[i].seal);
        EXPECT_EQ(!cell->dotImageView->isHidden(), expected[i].dot);
    }
    // The marks are read 2 seconds after the reply; the cards show it once the table redraws.
    letTimePass(1500);
    EXPECT_GT(MsgModuleData::getMessageUnreadCountWithSendType(7, -1, std::string("301")), 0);
    keepScreenshot("activities");
    letTimePass(600);
    EXPECT_EQ(MsgModuleData::getMessageUnreadCountWithSendType(7, -1, std::nullopt), 0);
    list->tableView->reloadData();
    list->tableView->scrollToRowAtIndexPath(platform::ui::IndexPath::forRow(0, 0),
                                            platform::ui::TableViewScrollPosition::Top, false);
    list->tableView->layoutIfNeeded();
    EXPECT_TRUE(card(0)->dotImageView->isHidden());

    // A card opens its page.
    ASSERT_TRUE(tap(*card(0)));
    letTimePass(800);
    EXPECT_EQ(screenClassName(*nav->topViewController()), "BaseWebViewController");
}

// ---- Comments on plain replies ----

class PhotoComments : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        switchToRoleWithDatabase(5101, 1);
    }
    static json comment(int64_t id) {
        return {{"id", id},
                {"userId", 6101},
                {"username", "林海"},
                {"content", "评论" + std::to_string(id)},
                {"dt", platform::Clock::nowMillis() - id * 60'000}};
    }
    static json page(int64_t first, int64_t last) {
        json items = json::array();
        for (int64_t id = first; id <= last; ++id) items.push_back(comment(id));
        return {{"items", items}};
    }
    std::string module() const { return DataConfig::GET_ALBUM_MODULE(); }
    std::shared_ptr<AlbumCommentViewController> open(const json& firstPage) {
        reply(module(), AlbumModuleData::kPhotoCommentsCmd, firstPage);
        screen = std::make_shared<AlbumCommentViewController>(3);
        screen->requestPhotoId = 42;
        screen->albumCommentTitleString = "评论";
        host(screen);
        WAIT_FOR(!bodiesFor(module(), AlbumModuleData::kPhotoCommentsCmd).empty());
        letTimePass();
        return screen;
    }
    void typeAndSend(const std::string& text) {
        auto field = screen->chatToolView()->placeHolderTextView();
        field->setText("");
        ASSERT_TRUE(tap(*field));
        input.type(text);
        ASSERT_TRUE(tap(*screen->chatToolView()->sendBtn()));
        letTimePass();
    }
    std::shared_ptr<AlbumCommentViewController> screen;
};

TEST_F(PhotoComments, PagesOfTwentyAreMergedByTheRequestTheyAnswerWithoutRepeats) {
    open(page(1, 20));
    ASSERT_TRUE(WAIT_FOR(screen->commentDataSource().size() == 20));
    letTimePass();
    EXPECT_EQ(screen->title(), "评论(20)");
    auto first = bodiesFor(module(), AlbumModuleData::kPhotoCommentsCmd).back();
    EXPECT_EQ(first["pullType"], 1);
    EXPECT_EQ(first["size"], 20);
    EXPECT_EQ(first["dt"], 0);

    // The older page repeats the last two rows shown: they are not shown twice.
    reply(module(), AlbumModuleData::kPhotoCommentsCmd, page(19, 23));
    screen->refreshFooter()->beginRefreshing();
    ASSERT_TRUE(WAIT_FOR(screen->commentDataSource().size() == 23));
    letTimePass();
    EXPECT_EQ(screen->title(), "评论(23)");
    auto older = bodiesFor(module(), AlbumModuleData::kPhotoCommentsCmd).back();
    EXPECT_EQ(older["pullType"], 2);
    EXPECT_EQ(older["dt"], screen->commentDataSource()[19]->dt->millisSince1970());

    // An older page answered after the screen asked for the newest again is still appended.
    reply(module(), AlbumModuleData::kPhotoCommentsCmd, page(24, 25));
    screen->loadOlder();
    screen->photoCommentParams()->pullType = 1;
    ASSERT_TRUE(WAIT_FOR(screen->commentDataSource().size() == 25));
    EXPECT_EQ(screen->commentDataSource().front()->commentId, 1) << "not replaced by the older page";

    // An empty older page leaves the rows and the title.
    reply(module(), AlbumModuleData::kPhotoCommentsCmd, json{{"items", json::array()}});
    const size_t asked = bodiesFor(module(), AlbumModuleData::kPhotoCommentsCmd).size();
    screen->loadOlder();
    ASSERT_TRUE(WAIT_FOR(bodiesFor(module(), AlbumModuleData::kPhotoCommentsCmd).size() == asked + 1));
    letTimePass();
    EXPECT_EQ(screen->commentDataSource().size(), 25u);
    EXPECT_EQ(screen->title(), "评论(25)");
}

TEST_F(PhotoComments, APhotoWithoutCommentsSaysSoAndKeepsItsTitle) {
    open(json{{"items", json::array()}});
    ASSERT_TRUE(WAIT_FOR(showsText(AlbumCommentViewController::kNoCommentsText)));
    EXPECT_EQ(screen->title(), "评论");
}

TEST_F(PhotoComments, ACommentIsAtMost250UnitsAndAFailureKeepsItsText) {
    open(page(1, 2));
    ASSERT_TRUE(WAIT_FOR(screen->commentDataSource().size() == 2));
    const auto sends = [&] { return bodiesFor(module(), AlbumModuleData::kCommentPhotoCmd).size(); };
    const auto pulls = [&] { return bodiesFor(module(), AlbumModuleData::kPhotoCommentsCmd).size(); };
    struct Case {
        const char* name;
        std::string text;
        json reply;  // the reply's members; "state" set: a refusal
        std::string prompt;
        bool sent;
        bool kept;
    };
    const std::vector<Case> cases = {
        {.name = "251 units are refused here",
         .text = std::string(251, 'a'),
         .prompt = AlbumCommentViewController::kTooLongText,
         .sent = false,
         .kept = true},
        {.name = "code 102 shows the server's text",
         .text = "再来一次",
         .reply = {{"state", 102}, {"msg", "评论太频繁了"}},
         .prompt = "评论太频繁了",
         .sent = true,
         .kept = true},
        {.name = "another refusal shows the screen's own text",
         .text = "再来一次",
         .reply = {{"state", 7}, {"msg", "不行"}},
         .prompt = AlbumCommentViewController::kNotSentText,
         .sent = true,
         .kept = true},
        {.name = "250 units go out",
         .text = std::string(250, 'b'),
         .reply = {{"id", 99}},
         .prompt = AlbumCommentViewController::kSentText,
         .sent = true,
         .kept = false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.reply.contains("state")) {
            replyFailure(module(), AlbumModuleData::kCommentPhotoCmd, static_cast<int>(c.reply["state"]),
                         c.reply["msg"].get<std::string>());
        } else {
            reply(module(), AlbumModuleData::kCommentPhotoCmd, c.reply);
        }
        const size_t before = sends();
        const size_t pages = pulls();
        // A comment that went out asks for the newest page, whose answer takes
        // the prompt away: that answer waits until the prompt has been seen.
        Hold newest = backend.hold(commandRoute(module(), AlbumModuleData::kPhotoCommentsCmd));
        typeAndSend(c.text);
        if (c.sent) {
            ASSERT_TRUE(WAIT_FOR(sends() == before + 1));
            ASSERT_TRUE(WAIT_FOR(overlayShows(c.prompt)));
            EXPECT_EQ(bodiesFor(module(), AlbumModuleData::kCommentPhotoCmd).back()["commentId"], 0);
        } else {
            EXPECT_EQ(sends(), before);
            EXPECT_TRUE(overlayShows(c.prompt));
        }
        EXPECT_EQ(screen->chatToolView()->placeHolderTextView()->text().empty(), !c.kept);
        newest.release();
        if (!c.kept) {
            ASSERT_TRUE(WAIT_FOR(pulls() == pages + 1));
            EXPECT_EQ(bodiesFor(module(), AlbumModuleData::kPhotoCommentsCmd).back()["pullType"], 1);
            ASSERT_TRUE(WAIT_FOR(!overlayShows(c.prompt))) << "the newest page takes the prompt away";
        } else {
            letTimePass();
            EXPECT_EQ(pulls(), pages) << "a comment that did not go out asks for no page";
        }
        letTimePass(3000);
    }
}
