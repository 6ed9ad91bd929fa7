// The class album screens against the sample school, signed in as the
// sample teacher, through the event layer: the album's bar and timeline
// with paging and the lists that load when first shown; an upload of three
// library photos (and of a camera picture) that returns to the album, which
// reloads counts and list; the photo viewer (counter, swipe, details, like,
// comment, edit) and deleting a day's photos down to none; the side menu and
// an interaction's photo; the route's values. Rendered PNGs of the timeline
// and of the viewer with its tool bar are kept.
#include <algorithm>

#include "albums/AlbumCommentViewController.h"
#include "albums/AlbumLook.h"
#include "albums/AlbumPhotoLists.h"
#include "albums/ClassAlbumDetailViewController.h"
#include "albums/CommentMyselfListViewController.h"
#include "albums/EditPhotoViewController.h"
#include "albums/PhotoDetailViewController.h"
#include "albums/RightSideMoreTableViewController.h"
#include "albums/UploadPhotosViewController.h"
#include "albums/pushActivityView.h"
#include "helpers/BaseHelperDates.h"
#include "input/ChatToolHelperView.h"
#include "platform/devices/ImageCache.h"
#include "platform/devices/ImageDownloader.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/BarItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Window.h"
#include "shell/RouteHelper.h"
#include "tests/albums/AlbumScreenFixture.h"
#include "tests/session/SessionFixture.h"
#include "tests/support/EditionRows.h"
#include "tests/support/PhotoPicking.h"
#include "tests/support/Waiting.h"
#include "views/alerts/TzAlertView.h"
#include "views/input/FavoriteGrowingTreeStyle2View.h"
#include "views/input/PlaceholderTextView.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;
using platform::ui::EventInjector;

namespace {

std::vector<std::string> barTitles(ClassAlbumDetailViewController& album) {
    std::vector<std::string> titles;
    for (const auto& button : album.topButtonView()->buttonList()) titles.push_back(button->currentTitle());
    return titles;
}

}  // namespace

class AlbumScreens : public AlbumScreenTest {
protected:
    // The class album at the root of a navigation stack, as the album list opens it.
    std::shared_ptr<ClassAlbumDetailViewController> openAlbum(int64_t classId, size_t days) {
        album = std::make_shared<ClassAlbumDetailViewController>();
        album->requestClassId = classId;
        album->setTitle("班级相册");
        nav = host(album);
        album->requestTopCount();
        EXPECT_TRUE(
            WAIT_FOR(album->classTableView()->dataSources().size() == days && barTitles(*album).front() != "全部\n0"));
        letTimePass();
        return album;
    }
    // The row of a day in the visible list.
    std::shared_ptr<ClassAlbumTableViewCell> day(AlbumPhotoTableView& list, long section) {
        list.tableView->layoutIfNeeded();
        list.tableView->scrollToRowAtIndexPath(platform::ui::IndexPath::forRow(0, section),
                                               platform::ui::TableViewScrollPosition::Top, false);
        list.tableView->layoutIfNeeded();
        return std::dynamic_pointer_cast<ClassAlbumTableViewCell>(
            list.tableView->cellForRowAtIndexPath(platform::ui::IndexPath::forRow(0, section)));
    }
    // Opens the viewer on the large picture of a day of the all-photos list.
    std::shared_ptr<PhotoDetailViewController> openViewer(long section) {
        auto row = day(*album->classTableView(), section);
        EXPECT_TRUE(row);
        if (!row) return nullptr;
        EXPECT_TRUE(tap(*row->largePicture()));
        letTimePass(800);
        auto viewer = std::dynamic_pointer_cast<PhotoDetailViewController>(nav->topViewController());
        EXPECT_TRUE(viewer);
        return viewer;
    }
    // Waits until the viewer's tool bar shows the details of the current photo.
    void waitForDetails(PhotoDetailViewController& viewer) {
        const auto& photos = viewer.photoDataSource();
        ASSERT_TRUE(waitFor("the tool bar shows the current photo's details", [&] {
            const int64_t at = viewer.currentPhotoIndex();
            return at < static_cast<int64_t>(photos.size()) &&
                   viewer.bottomToolView()->descLabel->text() == photos[static_cast<size_t>(at)]->desc.value_or("?") &&
                   !viewer.bottomToolView()->publisherLabel->text().empty();
        }));
        letTimePass();
    }
    void tapBarButton(const std::string& text) {
        auto button = byText(text);
        ASSERT_TRUE(button) << text;
        ASSERT_TRUE(tap(*button));
        letTimePass(800);
    }

    std::shared_ptr<ClassAlbumDetailViewController> album;
    std::shared_ptr<BaseNavigationViewController> nav;
};

TEST_F(AlbumScreens, TheAlbumShowsItsCountsAndTwoDaysAPageAndLoadsEachListWhenFirstShown) {
    openAlbum(41, 2);
    EXPECT_EQ(barTitles(*album), (std::vector<std::string>{"全部\n12", "我的\n10"}));
    auto& all = *album->classTableView();
    EXPECT_EQ(all.dataSources()[0]->count, 7);
    EXPECT_EQ(all.dataSources()[0]->photos.size(), 5u);
    auto first = day(all, 0);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->dateLabel()->text(), BaseHelperDates::stringFromDate(*all.dataSources()[0]->dt, 5));
    EXPECT_EQ(first->smallPhotoCollectionView()->numberOfItemsInSection(0), 5);
    EXPECT_FALSE(all.viewForHeaderInSection(*all.tableView, 0)) << "no timeline stub above the first day";
    EXPECT_TRUE(all.tableView->headerViewForSection(1)) << "a stub joins the second day to the first";
    day(all, 0);
    // The timeline once its pictures came (the placeholder has no file name to be told apart: wait for the cache).
    ASSERT_TRUE(waitFor("the first photo's original in the memory cache", [&] {
        const auto& photo = all.dataSources()[0]->photos[0];
        return platform::ImageDownloader::sharedDownloader()->imageCache().imageFromMemoryCacheForKey(
                   platform::ImageDownloader::cacheKeyForURL(*photo->original)) != nullptr;
    }));
    letTimePass();
    keepScreenshot("album-timeline");

    // The third thumbnail makes its photo current; the large picture opens it.
    auto strip = first->smallPhotoCollectionView();
    auto thumbnail = strip->cellForItemAtIndexPath(platform::ui::IndexPath::forItem(2, 0));
    ASSERT_TRUE(thumbnail);
    ASSERT_TRUE(tap(*thumbnail));
    letTimePass();
    EXPECT_EQ(first->currentIndex(), 2);

    // Pulling up at the end brings the third day; the next pull finds no more.
    all.refreshFooter()->beginRefreshing();
    ASSERT_TRUE(WAIT_FOR(all.dataSources().size() == 3));
    all.refreshFooter()->beginRefreshing();
    ASSERT_TRUE(WAIT_FOR(all.refreshFooter()->state() == platform::ui::RefreshState::NoMoreData));

    // "我的" loads once when first shown; "全部" again does not reload.
    const auto classPages = bodiesFor(DataConfig::GET_ALBUM_MODULE(), AlbumModuleData::kPhotoListByDateCmd).size();
    ASSERT_TRUE(tap(*album->topButtonView()->buttonList()[1]));
    ASSERT_TRUE(WAIT_FOR(album->myselfAlbumTableView()->dataSources().size() == 2));
    letTimePass();
    EXPECT_EQ(album->currentViewFlag(), 2);
    EXPECT_TRUE(album->classTableView()->isHidden());
    ASSERT_TRUE(tap(*album->topButtonView()->buttonList()[0]));
    letTimePass();
    auto pages = bodiesFor(DataConfig::GET_ALBUM_MODULE(), AlbumModuleData::kPhotoListByDateCmd);
    ASSERT_EQ(pages.size(), classPages + 1);
    EXPECT_EQ(pages.back()["type"], 2);
    EXPECT_FALSE(album->classTableView()->isHidden());
}

TEST_F(AlbumScreens, EveryLookShowsOnTheAlbumTheViewerTheUploadAndTheBanner) {
    for (const auto& [name, row] : editionRows(AlbumLook::table())) {
        const AlbumLook& look = *row;
        SCOPED_TRACE(name);
        serveSchoolAs(name);
        ASSERT_EQ(&AlbumLook::current(), &look);

        // The album's bar: the persons' category between "全部" and "我的".
        album = std::make_shared<ClassAlbumDetailViewController>();
        album->requestClassId = 41;
        nav = host(album);
        EXPECT_EQ(barTitles(*album).size(), look.personsCategory ? 3u : 2u);
        window->setRootViewController(nullptr);
        letTimePass(3000);

        // The upload's inline growth-tree picker, and whether it starts on its first category.
        auto upload = std::make_shared<UploadPhotosViewController>();
        nav = host(upload);
        ASSERT_EQ(upload->growUpTreeView() != nullptr, look.uploadGrowthTreePicker);
        if (upload->growUpTreeView()) {
            EXPECT_EQ(upload->growUpTreeView()->selectedModel != nullptr, look.growthTreeStartsChosen);
        }
        window->setRootViewController(nullptr);
        letTimePass(3000);

        // The viewer's share button, and a parent's growth-tree button.
        auto viewer = std::make_shared<PhotoDetailViewController>();
        EXPECT_EQ(viewer->bottomToolView()->shareButton->isHidden(), look.hidesShare);
        signIn(2);
        viewer = std::make_shared<PhotoDetailViewController>();
        nav = host(viewer);
        EXPECT_EQ(viewer->navigationItem()->rightBarButtonItems().size(), look.collectsIntoGrowthTree ? 2u : 1u);
        window->setRootViewController(nullptr);
        nav.reset();
        album.reset();
        letTimePass(3000);

        // The activity banner's colours.
        auto banner = platform::ui::View::make<pushActivityView>(1, "春游", "", "", 0);
        banner->start();
        const auto orange = platform::ui::Color::withRGBA(0.890, 0.416, 0.192, 0.9);
        EXPECT_EQ(banner->backgroundColor() == orange, look.orangeActivityBanner);
        banner->removeFromSuperview();
        UserModuleData::logoutLocalAccount();
        letTimePass(3000);
    }
}

TEST_F(AlbumScreens, ThreeLibraryPhotosGoUpWithTheirDescriptionAndTheAlbumReloads) {
    openAlbum(41, 2);
    NotificationLog log(
        {UploadPhotosViewController::kPublicPictureNotification, UploadPhotosViewController::kUploadedNotification});
    ASSERT_TRUE(tap(*album->cameraButton()));
    letTimePass(500);
    ASSERT_TRUE(byText(ClassAlbumDetailViewController::kSheetTitle));
    tapBarButton("相册");

    // The picker in its own window: three photos of the camera roll, then "确定".
    auto picker = waitForPhotoGrid();
    ASSERT_TRUE(picker);
    letTimePass(400);
    EXPECT_EQ(picker->maxCountOfSelected(), 9);
    auto grid = photoGridOf(picker);
    for (long item : {0, 1, 2}) {
        auto tile = photoTile(*grid, item);
        ASSERT_TRUE(tile);
        ASSERT_TRUE(tap(*tile->selectedButton));
        letTimePass(600);
    }
    ASSERT_TRUE(tap(*picker->okBtn()));
    ASSERT_TRUE(WAIT_FOR(std::dynamic_pointer_cast<UploadPhotosViewController>(nav->topViewController()) != nullptr));
    letTimePass(800);
    auto upload = std::dynamic_pointer_cast<UploadPhotosViewController>(nav->topViewController());
    EXPECT_EQ(upload->arrayOfOriginal().size(), 3u);
    EXPECT_EQ(upload->collectionView()->resultPhotos().size(), 3u);

    // A 17-character description keeps its first 15.
    ASSERT_TRUE(tap(*upload->textDescriptionTextView()));
    input.type("运动会真开心我们班拿了第一名好棒");
    letTimePass();
    EXPECT_EQ(upload->textDescriptionTextView()->text(), "运动会真开心我们班拿了第一名好");
    EXPECT_EQ(upload->numLabel()->text(), "限定字符 15/15");

    // The upload's reply waits at the back end until the prompt has been
    // read: whether it came before the tap had settled is the machine's pace.
    const Route uploadRoute = commandRoute(DataConfig::GET_ALBUM_MODULE(), AlbumModuleData::kUploadPhotosCmd);
    auto held = backend.hold(uploadRoute);
    tapBarButton("上传");
    ASSERT_TRUE(backend.waitForRequests(uploadRoute, 1));
    EXPECT_TRUE(overlayShows(UploadPhotosViewController::kUploadingText));
    held.release();
    ASSERT_TRUE(WAIT_FOR(nav->topViewController() == album));
    ASSERT_TRUE(WAIT_FOR(barTitles(*album).front() == "全部\n15"));
    ASSERT_TRUE(waitFor("!days.empty() && days[0]->photos[0]->desc == \"运动会真开心我们班拿了第一名好\"", [&] {
        const auto& days = album->classTableView()->dataSources();
        return !days.empty() && days[0]->photos[0]->desc == "运动会真开心我们班拿了第一名好";
    }));
    auto sent = bodiesFor(DataConfig::GET_ALBUM_MODULE(), AlbumModuleData::kUploadPhotosCmd);
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_EQ(sent[0]["photos"].size(), 3u);
    for (const auto& photo : sent[0]["photos"]) EXPECT_EQ(photo["desc"], "运动会真开心我们班拿了第一名好");
    EXPECT_EQ(sent[0]["classId"], 41);
    EXPECT_EQ(sent[0]["studentId"], 0) << "a teacher's upload names no student";
    EXPECT_EQ(log.lines(), (std::vector<std::string>{UploadPhotosViewController::kPublicPictureNotification,
                                                     UploadPhotosViewController::kUploadedNotification}));
}

TEST_F(AlbumScreens, ACameraPictureGoesUpAndAFailedUploadKeepsTheScreen) {
    openAlbum(41, 2);
    const auto file = platform::sandbox::tmp() / "shot.png";
    ASSERT_TRUE(solidImage({800, 600}, platform::ui::Color::withRGB255(90, 160, 220))->writePNG(file));
    platform::ImagePickerController::setCameraPictureFile(file);
    ASSERT_TRUE(tap(*album->cameraButton()));
    letTimePass(500);
    tapBarButton("拍照");
    auto presented =
        album->presentedViewController() ? album->presentedViewController() : nav->presentedViewController();
    ASSERT_TRUE(std::dynamic_pointer_cast<platform::ImagePickerController>(presented))
        << "a teacher's album presents the camera itself";
    auto shutter = EventInjector::findByText("拍照", presented->view().get());
    ASSERT_TRUE(shutter);
    ASSERT_TRUE(tap(*shutter));
    // The picture is prepared off the main thread, then the camera closes (virtual time).
    WAIT_FOR(nothingUnderWay());
    letTimePass(1000);
    ASSERT_TRUE(WAIT_FOR(std::dynamic_pointer_cast<UploadPhotosViewController>(nav->topViewController()) != nullptr));
    letTimePass(800);
    auto upload = std::dynamic_pointer_cast<UploadPhotosViewController>(nav->topViewController());
    ASSERT_EQ(upload->arrayOfOriginal().size(), 1u);
    EXPECT_EQ(upload->arrayOfOriginal()[0]->size(), (platform::ui::Size{800, 600}));

    // The server refuses this time: the alert "错误" with its text, everything kept.
    replyFailure(DataConfig::GET_ALBUM_MODULE(), AlbumModuleData::kUploadPhotosCmd, 0, "相册已满");
    tapBarButton("上传");
    ASSERT_TRUE(WAIT_FOR(!platform::ui::AlertView::visibleAlerts().empty()));
    auto alert = platform::ui::AlertView::visibleAlerts().back();
    EXPECT_EQ(alert->title(), "错误");
    EXPECT_EQ(alert->message(), "相册已满");
    answerAlert("确定");
    EXPECT_EQ(nav->topViewController(), upload);
    EXPECT_EQ(upload->arrayOfThumbnail().size(), 1u);
    EXPECT_FALSE(overlayShows(UploadPhotosViewController::kUploadingText));
}

TEST_F(AlbumScreens, TheViewerSwipesAndLikesCommentsAndEditsThePhotoShown) {
    openAlbum(41, 2);
    auto viewer = openViewer(0);
    ASSERT_TRUE(viewer);
    // The day's five photos grow to its seven; the counter and the details follow.
    ASSERT_TRUE(WAIT_FOR(viewer->photoDataSource().size() == 7));
    waitForDetails(*viewer);
    EXPECT_EQ(viewer->indexLabel()->text(), "1/7");
    EXPECT_EQ(viewer->bottomToolView()->publisherLabel->text(), "由王晓岚老师发布");
    EXPECT_TRUE(viewer->bottomToolView()->editButton->isEnabled()) << "the teacher's own photo";
    EXPECT_LE(viewer->shownPositions().size(), 2u);

    // A swipe moves to the next photo and asks for its details.
    ASSERT_TRUE(input.swipe(*viewer->pager(), platform::ui::SwipeLeft, 200));
    letTimePass(1500);
    EXPECT_EQ(viewer->indexLabel()->text(), "2/7");
    waitForDetails(*viewer);
    EXPECT_LE(viewer->shownPositions().size(), 2u) << "only the visible pages";

    // A single tap shows the strip; another hides it.
    EXPECT_FALSE(viewer->isStripShown());
    ASSERT_TRUE(tap(*viewer->view()->viewWithTag(PhotoDetailViewController::kPageTagBase + 1)));
    letTimePass(800);
    EXPECT_TRUE(viewer->isStripShown());
    ASSERT_TRUE(tap(*viewer->view()->viewWithTag(PhotoDetailViewController::kPageTagBase + 1)));
    letTimePass(800);
    EXPECT_FALSE(viewer->isStripShown());

    // Like: the button is selected at once and stays so with the fresh details.
    const int64_t photoId = viewer->photoDataSource()[1]->photoId;
    ASSERT_TRUE(tap(*viewer->bottomToolView()->likeButton));
    ASSERT_TRUE(WAIT_FOR(!bodiesFor(DataConfig::GET_ALBUM_MODULE(), AlbumModuleData::kPhotoFavourCmd).empty() &&
                         viewer->bottomToolView()->likeCountLabel->text() == "2"));
    EXPECT_TRUE(viewer->bottomToolView()->likeButton->isSelected());
    EXPECT_EQ(bodiesFor(DataConfig::GET_ALBUM_MODULE(), AlbumModuleData::kPhotoFavourCmd).back()["like"], 1);
    keepScreenshot("photo-viewer");

    // A comment, then back: the photo counts it.
    ASSERT_TRUE(tap(*viewer->bottomToolView()->commentButton));
    letTimePass(800);
    auto comments = std::dynamic_pointer_cast<AlbumCommentViewController>(nav->topViewController());
    ASSERT_TRUE(comments);
    EXPECT_EQ(comments->requestPhotoId, photoId);
    ASSERT_TRUE(WAIT_FOR(comments->title() == "评论(1)"));
    ASSERT_TRUE(tap(*comments->chatToolView()->placeHolderTextView()));
    input.type("跑得真快");
    ASSERT_TRUE(tap(*comments->chatToolView()->sendBtn()));
    ASSERT_TRUE(WAIT_FOR(comments->title() == "评论(2)"));
    EXPECT_EQ(comments->commentDataSource().front()->content, "跑得真快");
    EXPECT_TRUE(comments->chatToolView()->placeHolderTextView()->text().empty());
    comments->popViewController();
    letTimePass(800);
    ASSERT_TRUE(WAIT_FOR(viewer->bottomToolView()->commentCountLabel->text() == "2" && !spinnerIn(*viewer->view())));

    // A new description comes back into the viewer.
    ASSERT_TRUE(tap(*viewer->bottomToolView()->editButton));
    letTimePass(800);
    auto editor = std::dynamic_pointer_cast<EditPhotoViewController>(nav->topViewController());
    ASSERT_TRUE(editor);
    editor->textDescriptionTextView()->setText("");
    ASSERT_TRUE(tap(*editor->textDescriptionTextView()));
    input.type("  冲刺  ");
    tapBarButton("确定");
    ASSERT_TRUE(WAIT_FOR(nav->topViewController() == viewer));
    // The description changes when the server's answer comes, which may be after the editor went.
    EXPECT_TRUE(WAIT_FOR(viewer->photoDataSource()[1]->desc == "冲刺"))
        << viewer->photoDataSource()[1]->desc.value_or("");
    EXPECT_EQ(bodiesFor(DataConfig::GET_ALBUM_MODULE(), AlbumModuleData::kEditPhotoCmd).back()["desc"], "冲刺");
}

TEST_F(AlbumScreens, DeletingADaysPhotosDownToNoneReturnsToTheAlbumWhichReloads) {
    // Class 42: the teacher's own day is the second.
    openAlbum(42, 2);
    EXPECT_EQ(barTitles(*album), (std::vector<std::string>{"全部\n4", "我的\n2"}));
    auto viewer = openViewer(1);
    ASSERT_TRUE(viewer);
    waitForDetails(*viewer);
    EXPECT_EQ(viewer->indexLabel()->text(), "1/2");
    for (int left = 2; left > 0; --left) {
        SCOPED_TRACE(left);
        ASSERT_TRUE(tap(*viewer->bottomToolView()->deleteButton));
        letTimePass(600);
        auto confirm = byText("确定");
        ASSERT_TRUE(confirm);
        ASSERT_TRUE(byText(PhotoDetailViewController::kDeleteQuestion));
        ASSERT_TRUE(tap(*confirm));
        if (left > 1) {
            ASSERT_TRUE(WAIT_FOR(viewer->photoDataSource().size() == 1));
            letTimePass();
            EXPECT_EQ(viewer->indexLabel()->text(), "1/1");
            EXPECT_TRUE(viewer->isEditing);
            waitForDetails(*viewer);
        }
    }
    ASSERT_TRUE(WAIT_FOR(nav->topViewController() == album));
    ASSERT_TRUE(WAIT_FOR(barTitles(*album) == std::vector<std::string>{"全部\n2", "我的\n0"}));
    ASSERT_TRUE(WAIT_FOR(album->classTableView()->dataSources().size() == 1));
    EXPECT_EQ(bodiesFor(DataConfig::GET_ALBUM_MODULE(), AlbumModuleData::kDeleteSinglePhotoCmd).size(), 2u);
}

TEST_F(AlbumScreens, TheSideMenuOpensTheLikesWhoseRowOpensItsPhotoAlone) {
    openAlbum(41, 2);
    ASSERT_TRUE(tap(*album->rightMenuBtn()));
    letTimePass(800);
    auto panel = album->sidePanel();
    ASSERT_TRUE(panel);
    ASSERT_TRUE(panel->isOpen());
    const double width = nav->view()->bounds().width();
    EXPECT_DOUBLE_EQ(panel->menu()->view()->frame().x(), width * 0.6);
    EXPECT_DOUBLE_EQ(panel->menu()->view()->frame().width(), width * 0.4);
    auto menu = std::dynamic_pointer_cast<RightSideMoreTableViewController>(panel->menu());
    auto likesRow = menu->rightTableView()->cellForRowAtIndexPath(platform::ui::IndexPath::forRow(1, 0));
    ASSERT_TRUE(likesRow);
    ASSERT_TRUE(tap(*likesRow));
    letTimePass(800);
    ASSERT_FALSE(album->sidePanel()) << "the closed panel goes";
    auto likes = std::dynamic_pointer_cast<CommentMyselfListViewController>(nav->topViewController());
    ASSERT_TRUE(likes);
    ASSERT_TRUE(WAIT_FOR(!likes->commentDataSource().empty()));
    letTimePass();
    EXPECT_EQ(likes->title(), likes->commentTitleString + "(" + std::to_string(likes->pageCount()) + ")");
    EXPECT_EQ(likes->commentTitleString, "赞我的");
    auto row = likes->tableView->cellForRowAtIndexPath(platform::ui::IndexPath::forRow(0, 0));
    ASSERT_TRUE(row);
    ASSERT_TRUE(tap(*row));
    letTimePass(800);
    auto viewer = std::dynamic_pointer_cast<PhotoDetailViewController>(nav->topViewController());
    ASSERT_TRUE(viewer);
    ASSERT_EQ(viewer->photoDataSource().size(), 1u);
    EXPECT_TRUE(viewer->indexLabel()->isHidden());
    EXPECT_TRUE(viewer->bottomToolView()->editButton->isEnabled()) << "counted as the role's own";
    ASSERT_TRUE(tap(*viewer->view()->viewWithTag(PhotoDetailViewController::kPageTagBase)));
    letTimePass(800);
    EXPECT_FALSE(viewer->isStripShown()) << "opened from the interactions: no strip";
}

TEST_F(AlbumScreens, TheRouteSetsTheAlbumsTitleKindAndClass) {
    auto root = std::make_shared<BaseViewController>();
    nav = host(root);
    RouteHelper::navigationToVCWithSelf(root, "ClassAlbumDetailViewController", [](RouteParameters& p) {
        p["title"] = std::string("相册");
        p["pusMarkViewControllerType"] = int64_t{1};
        p["requestClassId"] = int64_t{41};
    });
    letTimePass(800);
    auto opened = std::dynamic_pointer_cast<ClassAlbumDetailViewController>(nav->topViewController());
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->title(), "相册");
    EXPECT_EQ(opened->pusMarkViewControllerType, 1);
    EXPECT_EQ(opened->requestClassId, 41);
    ASSERT_TRUE(WAIT_FOR(barTitles(*opened).front() == "全部\n12"));
}
