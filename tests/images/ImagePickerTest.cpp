/*
 * Runs the photo picker from the outside, by taps on labels, tiles and buttons, and checks its
 * window, the tick numbers, the full-screen pager and the assets handed over. Most of the state
 * under test is the selection in the shared DataManager, which outlives a single picker, so
 * several tests close the picker and look at what the next opening starts with or what the main
 * window gets back. Animated steps are followed by letTimePass, and checks on the new screen come
 * after it.
 */
#include <gtest/gtest.h>

#include "helpers/TzDeviceHelper.h"
#include "images/BrowseViewController.h"
#include "images/UIImageAsset.h"
#include "platform/devices/MediaSources.h"
#include "platform/ui/Application.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/Screen.h"
#include "tests/images/PickerFixture.h"
#include "tests/support/Waiting.h"

using namespace platform::ui;

namespace quv::test {
namespace {

TEST_F(PickerTest, RisesInItsOwnWindowOnTheCameraRollWithTheAlbumListBehind) {
    auto made = ViewController::make<NbImagePickerViewController>();
    made->setMaxCountOfSelected(9);
    made->setSelectImageDelegate(results);
    made->show();
    std::weak_ptr<NbImagePickerViewController> weak = made;
    // Drops the test's own reference, so the picker found next has to be kept alive by something
    // other than its caller.
    made.reset();
    auto p = picker();
    ASSERT_NE(p, nullptr);
    ASSERT_NE(p->window(), nullptr);
    EXPECT_EQ(p->window()->windowLevel(), Window::LevelNormal + 1);
    EXPECT_TRUE(p->window()->isKeyWindow());
    // Reads the presentation layer, which gives the position at this moment of the animation,
    // where the view's own frame would already give the end. The view starts at 568, is on its way
    // after 100 and rests at 0 after 200.
    auto shownY = [&] { return p->view()->layer().presentation()->frame().y(); };
    EXPECT_DOUBLE_EQ(shownY(), 568);
    letTimePass(100);
    EXPECT_GT(shownY(), 0);
    EXPECT_LT(shownY(), 568);
    letTimePass(100);
    EXPECT_DOUBLE_EQ(shownY(), 0);

    WAIT_FOR(grid() && grid()->groupModel());
    letTimePass(400);
    ASSERT_EQ(p->viewControllers().size(), 2u);
    EXPECT_NE(std::dynamic_pointer_cast<RootImageViewController>(p->viewControllers()[0]), nullptr);
    EXPECT_EQ(grid()->title(), "相机胶卷");
    // Photos only: the video of the camera roll is not among them.
    EXPECT_EQ(grid()->collectionView()->numberOfItemsInSection(0), LibraryFixture::kCameraRollPhotos);
    EXPECT_TRUE(p->okBtn()->isHidden() == false && !p->okBtn()->isEnabled());

    // "返回" leads to the album list: the albums with photos, badges by selection.
    tick(0);
    tap(*byText("返回"));
    letTimePass();
    auto list = std::dynamic_pointer_cast<RootImageViewController>(p->topViewController());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->tableView()->numberOfRowsInSection(0), 2);
    auto roll = std::dynamic_pointer_cast<GroupListCell>(list->tableView()->cellForRowAtIndexPath({0, 0}));
    ASSERT_NE(roll, nullptr);
    EXPECT_EQ(roll->nameLabel->text(), "相机胶卷");
    // The count leaves out the video, so it agrees with the number of items in the grid.
    EXPECT_EQ(roll->countLabel->text(), "(5)");
    EXPECT_FALSE(roll->selectedCountButton->isHidden());
    EXPECT_EQ(roll->selectedCountButton->titleForState(StateNormal), "1");
    EXPECT_DOUBLE_EQ(roll->countLabel->frame().x(), roll->nameLabel->frame().maxX() + 5);
    auto holiday = std::dynamic_pointer_cast<GroupListCell>(list->tableView()->cellForRowAtIndexPath({0, 1}));
    ASSERT_NE(holiday, nullptr);
    EXPECT_EQ(holiday->nameLabel->text(), "Holiday");
    EXPECT_TRUE(holiday->selectedCountButton->isHidden());
    // The day-grouping button works on a grid only: it is off while the album list shows and on
    // again once Holiday opens.
    EXPECT_FALSE(p->isGroupBtn()->isEnabled());

    // An album row opens its grid.
    tap(*holiday);
    letTimePass();
    ASSERT_NE(grid(), nullptr);
    EXPECT_EQ(grid()->title(), "Holiday");
    EXPECT_EQ(grid()->collectionView()->numberOfItemsInSection(0), 2);
    EXPECT_TRUE(p->isGroupBtn()->isEnabled());
}

TEST_F(PickerTest, TicksNumberInPickOrderAndTheLimitTrimsWithItsAlert) {
    // numbers has one entry for each of the five tiles, empty where there is no tick. With limit 3
    // and ticks 2, 0, 4, 1, tile 2 gets "1", tile 0 "2" and tile 4 "3"; tile 1 is refused with the
    // alert. Limits 0 and -1 both mean no limit.
    struct Case {
        int64_t limit;
        std::vector<long> ticks;
        std::vector<std::string> numbers;
        std::optional<std::string> alert;
    } cases[] = {
        {.limit = 0, .ticks = {2, 0, 4, 1}, .numbers = {"2", "4", "1", "", "3"}, .alert = std::nullopt},
        {.limit = -1, .ticks = {2, 0, 4, 1}, .numbers = {"2", "4", "1", "", "3"}, .alert = std::nullopt},
        {.limit = 1, .ticks = {2, 0}, .numbers = {"", "", "1", "", ""}, .alert = "最多选择1张"},
        {.limit = 3, .ticks = {2, 0, 4, 1}, .numbers = {"2", "", "1", "", "3"}, .alert = "最多选择3张"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.limit);
        open(c.limit);
        std::optional<std::string> alert;
        for (long item : c.ticks) {
            tick(item);
            // Looked for after every tap, so no alert is left standing when the next tile is
            // ticked. The last text seen is kept.
            if (auto shown = dismissAlert()) alert = shown;
        }
        EXPECT_EQ(tickNumbers(), c.numbers);
        EXPECT_EQ(alert, c.alert);
        auto p = picker();
        const auto count = DataManager::sharedDataManager()->selectedAssetArray.size();
        EXPECT_FALSE(p->redDotBtn()->isHidden());
        EXPECT_EQ(p->redDotBtn()->titleForState(StateNormal), std::to_string(count));
        // Cancelling closes the picker, so the next case opens a new one. The check after the loop
        // shows that no cancel reached the delegate as a result.
        tap(*byText("取消"));
        letTimePass();
        EXPECT_EQ(picker(), nullptr);
    }
    EXPECT_TRUE(results->calls.empty());
}

TEST_F(PickerTest, DeselectingRenumbersAndEmptyingResetsTheFullSizeSwitch) {
    open(0);
    for (long item : {3, 1, 0}) tick(item);
    // Picked in the order 3, 1, 0, the tiles carry 1, 2 and 3. Taking off tile 3 below moves the
    // others down by one, so tile 1 shows "1" and tile 0 shows "2".
    EXPECT_EQ(tickNumbers(), (std::vector<std::string>{"3", "2", "", "1", ""}));
    auto p = picker();
    tap(*p->originalButton());
    letTimePass();
    EXPECT_TRUE(p->originalButton()->isSelected());
    EXPECT_EQ(p->originalButton()->titleForState(StateNormal), "原图(" + p->getAllOriginalSizeStr() + ")");
    tick(3);
    EXPECT_EQ(tickNumbers(), (std::vector<std::string>{"2", "1", "", "", ""}));
    tick(1);
    tick(0);
    // Losing the last tick also turns the full-size switch off and drops the size from its title;
    // a new selection does not inherit it.
    EXPECT_FALSE(p->originalButton()->isSelected());
    EXPECT_EQ(p->originalButton()->titleForState(StateNormal), "原图");
    EXPECT_FALSE(p->originalButton()->isEnabled());
    EXPECT_FALSE(p->preViewBtn()->isEnabled());
    EXPECT_FALSE(p->okBtn()->isEnabled());
    EXPECT_TRUE(p->redDotBtn()->isHidden());
}

TEST_F(PickerTest, SelectAllOfAPartlyTickedDayAppendsTheRestAndASecondTapClearsIt) {
    open(0);
    tick(4);  // the PNG of 2014-05-02
    auto p = picker();
    tap(*p->isGroupBtn());
    // The wait covers the switch to day sections, without which the header of section 1 could not
    // be looked up.
    WAIT_FOR(grid()->collectionView()->numberOfSections() == 2);
    letTimePass();
    ASSERT_EQ(grid()->collectionView()->numberOfSections(), 2);
    EXPECT_EQ(grid()->collectionView()->numberOfItemsInSection(1), 3);
    auto header = std::dynamic_pointer_cast<HeaderReusableView>(
        grid()->collectionView()->supplementaryViewForElementKind(kCollectionElementKindSectionHeader, {1, 0}));
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->label->text(), "2014-05-02");
    ASSERT_TRUE(tap(*header->button));
    letTimePass();
    // The PNG was ticked by hand and keeps its first place; the day's other two follow in section
    // order. Hence the first tile of section 1, checked next, carries "2".
    EXPECT_EQ(selectedFiles(), (std::vector<std::string>{"IMG_0005.png", "IMG_0003.jpg", "IMG_0004.jpg"}));
    EXPECT_EQ(tile(0, 1)->selectedButton->titleForState(StateSelected), "2");
    // Looked up again rather than reused, so that the second tap goes to the header that is on
    // show now.
    header = std::dynamic_pointer_cast<HeaderReusableView>(
        grid()->collectionView()->supplementaryViewForElementKind(kCollectionElementKindSectionHeader, {1, 0}));
    ASSERT_NE(header, nullptr);
    ASSERT_TRUE(tap(*header->button));
    letTimePass();
    EXPECT_TRUE(selectedFiles().empty());
}

TEST_F(PickerTest, DoneHandsOverAFreshArrayInPickOrderAndGivesTheKeyBack) {
    open(3);
    for (long item : {4, 1}) tick(item);
    auto p = picker();
    tap(*p->originalButton());
    letTimePass();
    ASSERT_TRUE(tap(*p->okBtn()));
    ASSERT_EQ(results->calls.size(), 1u);
    // A reference into results->calls, not a copy: what is read through it has to be read before
    // the assets are cleared further down.
    const auto& call = results->calls[0];
    std::vector<std::string> files;
    for (const auto& m : call.assets) files.push_back(fileOf(m));
    EXPECT_EQ(files, (std::vector<std::string>{"IMG_0005.png", "IMG_0002.jpg"}));
    EXPECT_FALSE(call.sync);
    EXPECT_TRUE(call.original);
    letTimePass();
    EXPECT_EQ(picker(), nullptr);
    EXPECT_TRUE(window->isKeyWindow());
    // The assets stay readable after the picker has closed.
    EXPECT_NE(UIImageAsset::thumbnailForAsset(call.assets[1]->asset, 1024), nullptr);

    // Changing the result does not reach the next opening, which starts empty.
    results->calls[0].assets.clear();
    open(3);
    EXPECT_TRUE(DataManager::sharedDataManager()->selectedAssetArray.empty());
    EXPECT_EQ(tickNumbers(), (std::vector<std::string>{"", "", "", "", ""}));
    EXPECT_FALSE(picker()->okBtn()->isEnabled());
}

TEST_F(PickerTest, AnAlertLevelKeyWindowHandsTheKeyToTheMainWindowAfterClosing) {
    auto alertWindow = View::make<Window>(Rect{0, 300, 100, 100});
    alertWindow->setWindowLevel(Window::LevelAlert);
    // This window holds the key when the picker opens. Closing does not simply give the key back
    // to its earlier holder: the main window gets it and the alert-level one does not.
    alertWindow->makeKeyAndVisible();
    open(1);
    tap(*byText("取消"));
    letTimePass();
    EXPECT_TRUE(window->isKeyWindow());
    EXPECT_FALSE(alertWindow->isKeyWindow());
    // Takes the extra window off the screen again at the end of the test.
    alertWindow->setHidden(true);
}

TEST_F(PickerTest, PreviewPagesFromTheTappedPhotoAndDeliversThePageShownWhenNothingIsTicked) {
    open(2);
    auto p = picker();
    // The 2nd photo of the camera roll; all albums' photos follow each other.
    ASSERT_TRUE(tap(*tile(1)));
    letTimePass();
    auto browse = std::dynamic_pointer_cast<BrowseViewController>(p->topViewController());
    ASSERT_NE(browse, nullptr);
    EXPECT_EQ(browse->currentIndex(), 1);
    EXPECT_EQ(browse->dataSource().size(), DataManager::sharedDataManager()->allAssetArray.size());
    EXPECT_TRUE(p->isNavigationBarHidden());
    EXPECT_TRUE(p->preViewBtn()->isHidden());
    // Done is enabled although nothing is ticked, because the page on screen can be delivered in
    // place of a selection.
    EXPECT_TRUE(p->okBtn()->isEnabled());
    EXPECT_FALSE(p->interactivePopGestureRecognizer()->isEnabled());

    // A flick to the left pages on.
    input.pan({250, 300}, {190, 300}, platform::Duration(100), 5);
    letTimePass();
    // A short, quick drag of 60 points is enough to turn the page from index 1 to 2.
    EXPECT_EQ(browse->currentIndex(), 2);

    // Tapping the photo hides and then shows the back button and the bar.
    auto page = browse->collectionView()->visibleCells().front();
    tap(*page);
    letTimePass();
    EXPECT_TRUE(browse->topView()->isHidden());
    EXPECT_TRUE(p->bottomContainerView()->isHidden());
    tap(*page);
    letTimePass();
    EXPECT_FALSE(browse->topView()->isHidden());
    EXPECT_FALSE(p->bottomContainerView()->isHidden());

    // Nothing ticked: done delivers the page on screen.
    ASSERT_TRUE(tap(*p->okBtn()));
    ASSERT_EQ(results->calls.size(), 1u);
    ASSERT_EQ(results->calls[0].assets.size(), 1u);
    // Index 2 counts from zero, so the page reached by the flick is the third file.
    EXPECT_EQ(fileOf(results->calls[0].assets[0]), "IMG_0003.jpg");
}

TEST_F(PickerTest, PagerTicksFollowTheLimitAndAPreviewOfTheSelectionKeepsItsPages) {
    open(2);
    tick(0);
    tick(1);
    auto p = picker();
    ASSERT_TRUE(tap(*tile(3)));
    letTimePass();
    auto browse = std::dynamic_pointer_cast<BrowseViewController>(p->topViewController());
    ASSERT_NE(browse, nullptr);
    auto page = std::dynamic_pointer_cast<BrowseViewCell>(browse->collectionView()->visibleCells().front());
    ASSERT_NE(page, nullptr);
    // Both places are taken by tiles 0 and 1, so the pager refuses this tick just as the grid
    // does, and the selection stays as it was.
    tap(*page->selectedButton);
    EXPECT_EQ(dismissAlert(), std::optional<std::string>("最多选择2张"));
    EXPECT_FALSE(page->selectedButton->isSelected());
    EXPECT_EQ(selectedFiles(), (std::vector<std::string>{"IMG_0001.jpg", "IMG_0002.jpg"}));
    // The first subview of the top bar is the back button; the tap returns to the same grid object
    // with its bars restored.
    ASSERT_TRUE(tap(*browse->topView()->subviews().front()));
    letTimePass();
    EXPECT_EQ(p->topViewController(), grid());
    EXPECT_FALSE(p->isNavigationBarHidden());
    EXPECT_FALSE(p->preViewBtn()->isHidden());
    EXPECT_TRUE(p->interactivePopGestureRecognizer()->isEnabled());

    // The preview of the selection keeps a page whose tick is taken off.
    ASSERT_TRUE(tap(*p->preViewBtn()));
    letTimePass();
    browse = std::dynamic_pointer_cast<BrowseViewController>(p->topViewController());
    ASSERT_NE(browse, nullptr);
    EXPECT_EQ(browse->dataSource().size(), 2u);
    page = std::dynamic_pointer_cast<BrowseViewCell>(browse->collectionView()->visibleCells().front());
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->selectedButton->isSelected());
    // Unticks the first page, IMG_0001.jpg. The pager goes on with both pages, but the selection
    // is down to IMG_0002.jpg. As it is not empty, done delivers that one and not the page on
    // screen.
    tap(*page->selectedButton);
    letTimePass();
    EXPECT_FALSE(page->selectedButton->isSelected());
    EXPECT_EQ(browse->dataSource().size(), 2u);
    ASSERT_TRUE(tap(*p->okBtn()));
    ASSERT_EQ(results->calls.size(), 1u);
    ASSERT_EQ(results->calls[0].assets.size(), 1u);
    EXPECT_EQ(fileOf(results->calls[0].assets[0]), "IMG_0002.jpg");
}

}  // namespace
}  // namespace quv::test
