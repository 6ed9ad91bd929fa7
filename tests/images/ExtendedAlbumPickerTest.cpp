/*
 * Drives the multi-select album picker by tapping tiles, day buttons and toolbar buttons, then
 * checks the ticks, the alerts and what the delegate was given. The fixture adds a third day of
 * photos to the sandbox before it builds the picker, and tests that need an option set it before
 * show(). The helpers find the grid through the navigation stack at each call, so they work while
 * the grid is on top; once the preview covers it, it has to be reached by its place in the stack.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "images/BaseNLImagePickerController.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "tests/images/PickerFixture.h"
#include "tests/support/Waiting.h"
#include "views/buttons/NbButton.h"

using namespace platform::ui;

namespace quv::test {
namespace {

// Logs both result callbacks to one vector, so a test can check their order as well as their
// arguments. The using-declaration keeps other base overloads of the same name visible, which the
// overrides would otherwise hide.
struct ExtendedResults : BaseNLImagePickerControllerDelegate {
    using BaseNLImagePickerControllerDelegate::didFinishPickingMediaWithInfo;
    void didFinishPickingMediaWithInfo(BaseNLImagePickerController&, const std::vector<platform::MediaInfo>& infos,
                                       bool compress) override {
        log.push_back("three " + std::to_string(infos.size()) + (compress ? " full" : " small"));
    }
    void didFinishPickingMediaWithInfo(BaseNLImagePickerController&, const std::vector<platform::MediaInfo>& infos,
                                       bool compress, bool sync) override {
        log.push_back("four " + std::to_string(infos.size()) + (compress ? " full" : " small") +
                      (sync ? " sync" : " nosync"));
    }
    std::vector<std::string> log;
};

class ExtendedAlbumPickerTest : public PickerTest {
protected:
    void SetUp() override {
        PickerTest::SetUp();
        // A third day of five photos in the camera roll.
        const auto roll = platform::sandbox::root() / platform::PhotoLibrary::kDefaultFolderName /
                          platform::PhotoLibrary::kCameraRollFolder;
        const std::string plain = halvesImage({40, 20})->jpegData(0.9);
        for (int i = 0; i < 5; ++i) {
            // For i = 3 this writes TRIP_3.jpg stamped 03:00:00. The literal 0 before the digit
            // gives a two-digit hour as long as i stays below 10.
            std::ofstream(roll / ("TRIP_" + std::to_string(i) + ".jpg"), std::ios::binary)
                << jpegWithExif(plain, 1, "2014:07:01 0" + std::to_string(i) + ":00:00");
        }
        presenter = ViewController::make<ViewController>();
        window->setRootViewController(presenter);
        extended = std::make_shared<ExtendedResults>();
        picker2 = ViewController::make<BaseNLImagePickerController>();
        picker2->baseDelegate = extended;
        picker2->allowsMultipleSelection = true;
    }
    // Waits for the grid and its table before going on, since the last line uses the grid
    // directly. viewDidAppear is then called by hand, without animation.
    void show() {
        picker2->showOnViewController(*presenter);
        WAIT_FOR(grid2() && grid2()->tableView());
        letTimePass();
        grid2()->viewDidAppear(false);
    }
    // Null both when the picker has no navigation stack and when another controller is on top; the
    // preview test counts on the second case.
    std::shared_ptr<BaseNLAssetCollectionViewController> grid2() {
        auto stack = picker2->navigationStack();
        return stack ? std::dynamic_pointer_cast<BaseNLAssetCollectionViewController>(stack->topViewController())
                     : nullptr;
    }
    // Turns a photo's index within a day into a table row and a place in that row: with three per
    // row, index 4 is row 1, tile 1. The layout pass comes first so that the cells are in place
    // for the lookup; a missing cell gives null.
    std::shared_ptr<NLImagePickerAssetView> tile2(long section, long index) {
        auto g = grid2();
        const long n = g->numberOfAssetsInRow();
        g->tableView()->layoutIfNeeded();
        auto cell = std::dynamic_pointer_cast<NLImagePickerAssetCell>(
            g->tableView()->cellForRowAtIndexPath({section, index / n}));
        return cell ? cell->tileAtIndex(index % n) : nullptr;
    }
    // A failed ASSERT leaves this helper but not the calling test, which then goes on with the day
    // untapped.
    void selectDay(long section) {
        grid2()->tableView()->layoutIfNeeded();
        auto button = grid2()->headerButton(section);
        ASSERT_NE(button, nullptr) << section;
        tap(*button);
        letTimePass(300);
    }
    size_t ticked() { return grid2()->selectedAssets ? grid2()->selectedAssets->size() : 0; }

    std::shared_ptr<ViewController> presenter;
    std::shared_ptr<ExtendedResults> extended;
    std::shared_ptr<BaseNLImagePickerController> picker2;
};

TEST_F(ExtendedAlbumPickerTest, DaySectionsWithThreeTilesAtTheirPlaces) {
    show();
    auto g = grid2();
    // Two days come from the base fixture's photos and one from SetUp. ASSERT stops the test here
    // if one is missing, as days()[2] would run past the end.
    ASSERT_EQ(g->days().size(), 3u);
    EXPECT_EQ(g->days()[0].datetime, "2014-05-01");
    EXPECT_EQ(g->days()[2].groupPhoto.size(), 5u);
    EXPECT_EQ(g->numberOfAssetsInRow(), 3);
    std::vector<double> xs;
    for (long i = 0; i < 3; ++i) xs.push_back(tile2(2, i)->frame().x());
    EXPECT_EQ(xs, (std::vector<double>{10, 120.75, 231.5}));
    EXPECT_EQ(g->tableView()->numberOfRowsInSection(2), 2);
}

TEST_F(ExtendedAlbumPickerTest, SelectAllWithinAMaximumAlertsOnceUntilADayIsUnselected) {
    picker2->limitsMaximumNumberOfSelection = true;
    picker2->maximumNumberOfSelection = 3;
    show();
    selectDay(2);
    // The day has five photos, but ticking stops at the maximum of three, with one alert for the
    // whole tap.
    EXPECT_EQ(ticked(), 3u);
    EXPECT_EQ(AlertView::visibleAlerts().size(), 1u);
    EXPECT_EQ(dismissAlert(), std::optional<std::string>("最多只能选择3张照片"));
    EXPECT_FALSE(grid2()->headerButton(2)->isSelected());
    // One unticked by hand, then another day's select-all ticks one more, silently.
    tap(*tile2(2, 0));
    letTimePass(300);
    EXPECT_EQ(ticked(), 2u);
    selectDay(0);
    EXPECT_EQ(ticked(), 3u);
    EXPECT_TRUE(AlertView::visibleAlerts().empty());
    // With the maximum reached, "选择" always alerts.
    selectDay(1);
    EXPECT_EQ(dismissAlert(), std::optional<std::string>("最多只能选择3张照片"));
    EXPECT_EQ(ticked(), 3u);
}

TEST_F(ExtendedAlbumPickerTest, SelectAllTurnsToCancelAndASecondTapUnticksTheDay) {
    show();
    selectDay(1);
    EXPECT_EQ(ticked(), 3u);
    EXPECT_TRUE(grid2()->headerButton(1)->isSelected());
    EXPECT_EQ(grid2()->headerButton(1)->titleForState(StateSelected), "取消");
    auto record = BaseNLAsserControllerSingleton::sharedBaseNLAsserControllerSingleton();
    EXPECT_EQ(record->selectedButtonStatus, std::vector<long>{1});
    EXPECT_TRUE(grid2()->doneBtn()->isEnabled());
    // The same button now clears the day. record points at the shared object, so it shows the
    // change below without being fetched again.
    selectDay(1);
    EXPECT_EQ(ticked(), 0u);
    EXPECT_FALSE(grid2()->doneBtn()->isEnabled());
    EXPECT_FALSE(grid2()->previewBtn()->isEnabled());
    EXPECT_TRUE(record->selectedButtonStatus.empty());
}

TEST_F(ExtendedAlbumPickerTest, DoneGivesTheFourArgumentResultBeforeTheThreeArgumentOne) {
    show();
    tap(*tile2(0, 0));
    tap(*tile2(1, 2));
    letTimePass(300);
    ASSERT_TRUE(tap(*grid2()->setImageSizeButton()));
    EXPECT_TRUE(grid2()->isWhetherByPhotoCompress);
    ASSERT_TRUE(tap(*grid2()->doneBtn()));
    // One tap on done produces both callbacks, the one with sync first. The size switch arrives as
    // compress, which the log spells "full".
    EXPECT_EQ(extended->log, (std::vector<std::string>{"four 2 full nosync", "three 2 full"}));
    EXPECT_FALSE(grid2()->doneBtn()->isEnabled());
}

TEST_F(ExtendedAlbumPickerTest, ThePreviewsSendToolbarDrivesTheGridsSwitchesAndSends) {
    picker2->showSyncBtn = true;
    show();
    ASSERT_NE(grid2()->syncBtn(), nullptr);
    tap(*tile2(0, 0));
    tap(*tile2(0, 1));
    tap(*tile2(1, 0));
    letTimePass(300);
    ASSERT_TRUE(tap(*grid2()->previewBtn()));
    letTimePass();
    auto stack = picker2->navigationStack();
    ASSERT_NE(stack, nullptr);
    auto top = stack->topViewController();
    auto browser = std::dynamic_pointer_cast<SendToolbarPhotoBrowser>(top);
    ASSERT_NE(browser, nullptr);
    ASSERT_NE(browser->doneBtn, nullptr);
    EXPECT_EQ(browser->doneBtn->titleForState(StateNormal), "发送（3）");
    tap(*browser->realSizeBtn);
    tap(*browser->syncRow);
    EXPECT_TRUE(grid2() == nullptr);  // the browser is on top
    // The grid is second in the stack, below the browser, so grid2() cannot find it and it is
    // taken by position.
    auto grid = std::dynamic_pointer_cast<BaseNLAssetCollectionViewController>(stack->viewControllers()[1]);
    ASSERT_NE(grid, nullptr);
    EXPECT_TRUE(grid->isWhetherByPhotoCompress);
    EXPECT_TRUE(grid->setImageSizeButton()->isSelected());
    EXPECT_TRUE(grid->syncBtn()->isSelected());
    // The second picture unticked in the preview stays out of the result.
    browser->setCurrentPhotoIndex(1);
    letTimePass();
    ASSERT_NE(browser->checkButton(), nullptr);
    tap(*browser->checkButton());
    EXPECT_EQ(browser->doneBtn->titleForState(StateNormal), "发送（2）");
    tap(*browser->doneBtn);
    // Three ticks less one leave two. The sync choice appears only in the four-argument call, as
    // the other has no parameter for it.
    EXPECT_EQ(extended->log, (std::vector<std::string>{"four 2 full sync", "three 2 full"}));
}

TEST_F(ExtendedAlbumPickerTest, ACancelNobodyHandlesKeepsTheRecordedDays) {
    show();
    selectDay(0);
    // ExtendedResults overrides no cancel callback, so the recorded day 0 has to be there
    // afterwards.
    picker2->cancelButtonTouchAction();
    EXPECT_EQ(BaseNLAsserControllerSingleton::sharedBaseNLAsserControllerSingleton()->selectedButtonStatus,
              std::vector<long>{0});
}

}  // namespace
}  // namespace quv::test
