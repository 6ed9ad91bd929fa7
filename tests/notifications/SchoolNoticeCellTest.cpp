// The school-notice cells on a screen, through the event layer: one table
// of notices (text or none, pictures none, one or three, the role's own or
// another teacher's, this year or earlier) with the lines, buttons and
// heights each shows; the single picture from the cache at once or after
// its download and a reload; the copy menu, the delete, receivers and
// picture taps; and the file box of a notice with a file.
#include <memory>
#include <string>
#include <vector>

#include "data/AttachmentModels.h"
#include "helpers/BaseHelperText.h"
#include "images/ScrollViewImageViewController.h"
#include "notifications/SchoolNoticeCell.h"
#include "platform/devices/ImageCache.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/MenuController.h"
#include "platform/ui/Pasteboard.h"
#include "shell/base/BaseViewController.h"
#include "tests/notifications/SchoolNoticeFixture.h"
#include "tests/support/Waiting.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;
using platform::ui::Font;
using platform::ui::View;

namespace {

// What the cells told their delegate, in order.
class RecordingCellDelegate : public SchoolNoticeCellDelegate {
public:
    // Each entry is a verb, a space and the notice id, such as "delete 9". The tests compare the
    // whole list, so an extra, missing or swapped call fails as well.
    std::vector<std::string> heard;
    void reloadCellWith(const Notice& n) override { heard.push_back("reload " + idOf(n)); }
    void deleteSchoolNoticeWithAnnouncementId(const Notice& n) override { heard.push_back("delete " + idOf(n)); }
    void showClassInfoDetailsViewWithAnnouncementModel(const Notice& n) override {
        heard.push_back("classes " + idOf(n));
    }

private:
    // A null notice becomes "none", so it shows up as a failed comparison instead of a crash.
    static std::string idOf(const Notice& n) { return n ? std::to_string(n->announcementId) : "none"; }
};

// The expected row heights are compared exactly, so the font size, the width of 280 and the
// character wrapping must match what the cell measures with. The height limit of 20000 is only
// there to leave the text room for all its lines.
double titleHeight(const std::string& title) {
    return BaseHelperText::getSizeWithString(title, Font::system(15), 280, 20000, platform::ui::LineBreakMode::CharWrap)
        .height;
}
// Unlike the title, the text passes no wrap mode and so takes the helper's default.
double textHeight(const std::string& text) {
    return BaseHelperText::getSizeWithString(text, Font::system(14), 280, 20000).height;
}

// Whether every shown view of the card lies inside it and the card inside the row.
bool drawnInsideTheRow(const SchoolNoticeCell& cell, double rowHeight) {
    // The card's frame is in the row's coordinates, so its bottom edge is compared with the row's
    // height.
    const auto card = cell.noticeBgView->frame();
    if (card.maxY() > rowHeight + 0.001) return false;
    // The subviews' frames are in the card's own coordinates, so they are held against its height
    // and not its maxY. Hidden views are skipped whatever their frame, and 0.001 absorbs rounding.
    for (const auto& view : cell.noticeBgView->subviews()) {
        if (!view->isHidden() && view->frame().maxY() > card.height() + 0.001) return false;
    }
    return true;
}

}  // namespace

// The cells sit directly on a plain screen without a table, so a reload they ask for is only
// recorded. A test that needs the reloaded row has to update the cell itself.
class SchoolNoticeCells : public SchoolNoticeTest {
protected:
    void SetUp() override {
        // The base goes first because it sets the clock to 2 March 2026 and signs in teacher 5001.
        // The publisher line, the delete button and the short or long date are all judged against
        // these.
        SchoolNoticeTest::SetUp();
        screen = std::make_shared<BaseViewController>();
        host(screen);
    }
    // A new cell of the class showing the notice on the screen, with the recording delegate.
    template <class Cell>
    std::shared_ptr<Cell> show(const std::shared_ptr<AnnouncementModel>& notice) {
        // The previous cell leaves the screen first, so that lookups and taps meet only the newest
        // one.
        if (shown) shown->removeFromSuperview();
        auto cell = Cell::make();
        // The delegate is set before the notice, so that nothing the cell reports while taking the
        // notice is lost.
        cell->delegate = delegate;
        cell->updateAnnouncementModel(notice);
        screen->view()->addSubview(cell);
        shown = cell;
        letTimePass(100);
        return cell;
    }

    std::shared_ptr<BaseViewController> screen;
    // One recorder serves all cells of a test and is not cleared between them, so what it heard
    // adds up over several calls of show.
    std::shared_ptr<RecordingCellDelegate> delegate = std::make_shared<RecordingCellDelegate>();
    std::shared_ptr<View> shown;
};

TEST_F(SchoolNoticeCells, EachNoticeShowsItsLinesPicturesButtonsAndHeight) {
    const std::string a = servePicture("/n/a.png"), b = servePicture("/n/b.png"), c = servePicture("/n/c.png");
    struct Case {
        const char* name;
        json notice;
        std::string publisher;
        bool deletable;
        std::string time;
        // The count also picks the view: 0 shows neither, 1 the single picture view, 2 or more the
        // grid of small pictures.
        size_t pictures;  // the pictures shown
    };
    // Fields a case leaves out come from noticeJson, where the author is the signed-in teacher.
    // The dates are read against the clock's year: 2024-12-31 keeps its year, while 2026-01-01
    // 00:00, the first minute of the current year, already drops it.
    const std::vector<Case> cases = {
        {.name = "the role's own, no pictures and no text",
         .notice = noticeJson(1, "2026-02-14 09:05:00", {{"content", nullptr}}),
         .publisher = "发布：我自己",
         .deletable = true,
         .time = "02月14日 09:05",
         .pictures = 0},
        {.name = "another teacher's from an earlier year, one picture",
         .notice = noticeJson(2, "2024-12-31 18:30:00",
                              {{"userId", kOtherTeacherId}, {"userName", "赵敏"}, {"images", picturesOf({a})}}),
         .publisher = "发布：赵敏老师",
         .deletable = false,
         .time = "2024-12-31 18:30",
         .pictures = 1},
        {.name = "three pictures in one row, a two-line title",
         .notice = noticeJson(
             3, "2026-01-01 00:00:00",
             {{"title", "关于本学期春季运动会报名、体检安排以及校服征订的通知"}, {"images", picturesOf({a, b, c})}}),
         .publisher = "发布：我自己",
         .deletable = true,
         .time = "01月01日 00:00",
         .pictures = 3},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        auto model = notice(each.notice);
        ASSERT_TRUE(model);
        auto cell = show<SchoolNoticeCell>(model);
        EXPECT_EQ(cell->sendNoticeNameLabel->text(), each.publisher);
        EXPECT_EQ(cell->senderNoticeTimeLabel->text(), each.time);
        EXPECT_EQ(cell->senderReceiversLabel->text(), "接收: 三年级一班,三年级二班");
        EXPECT_EQ(cell->deleteButton->isHidden(), !each.deletable);
        EXPECT_EQ(cell->noticeContentImageView->isHidden(), each.pictures != 1);
        EXPECT_EQ(cell->smallImageContainer->isHidden(), each.pictures < 2);
        size_t inGrid = 0;
        // The grid's views are counted by visibility, as the cell may hold more of them than the
        // notice has pictures. A single picture must leave this count at 0.
        for (const auto& picture : cell->smallImages) inGrid += !picture->isHidden();
        EXPECT_EQ(inGrid, each.pictures >= 2 ? each.pictures : 0u);

        const std::string content = model->content.value_or("");
        // With neither text nor pictures this is the title plus 20 + 40 + 10 + 10 + 25 = 105. With
        // a text and pictures it is title and text plus 20 + 40 + 5 + 70 + 25 = 160. Three
        // pictures add the same 70 as one, since they share a row.
        const double expected = titleHeight(*model->title) + 20 + 40 +
                                (content.empty() ? 10 : textHeight(content) + 5) + (each.pictures ? 70 : 10) + 25;
        // The height is worked out from the model alone, without the cell, so it has to be kept in
        // step with the cell's layout by hand.
        const double height = SchoolNoticeCell::getSchoolNoticeCellHeightWithNoticeInfoModel(*model);
        EXPECT_DOUBLE_EQ(height, expected);
        EXPECT_TRUE(drawnInsideTheRow(*cell, height));
        // With a text the card ends at the row's end; without one the row is 5 taller.
        EXPECT_DOUBLE_EQ(cell->noticeBgView->frame().maxY() + (content.empty() ? 5 : 0), height);
    }
}

TEST_F(SchoolNoticeCells, TheSinglePictureComesFromTheCacheOrAfterItsDownloadAndARowReload) {
    const std::string cachedUrl = servePicture("/n/cached.png");
    auto cachedPicture = solidImage({40, 30}, platform::ui::Color::withRGB255(20, 160, 90));
    // The picture is stored under its address before the cell is shown, because the cell looks it
    // up while taking the notice.
    platform::ImageCache::sharedImageCache()->storeImage(cachedPicture, cachedUrl);
    auto cell =
        show<SchoolNoticeCell>(notice(noticeJson(7, "2026-02-14 09:05:00", {{"images", picturesOf({cachedUrl})}})));
    // This compares the image objects themselves, not their pixels.
    EXPECT_EQ(cell->noticeContentImageView->image(), cachedPicture) << "shown at once from the cache";
    // Any request or reload still on its way must have ended before the next checks can tell that
    // there was none.
    WAIT_FOR(nothingUnderWay());
    EXPECT_TRUE(backend.requestsFor("/n/cached.png").empty());
    EXPECT_TRUE(delegate->heard.empty());

    // A second address, never stored, makes the cache miss.
    const std::string fresh = servePicture("/n/fresh.png");
    auto later = notice(noticeJson(8, "2026-02-14 09:05:00", {{"images", picturesOf({fresh})}}));
    cell = show<SchoolNoticeCell>(later);
    // The grey image is kept so that the later checks can tell by identity whether the view still
    // shows it.
    auto placeholder = cell->noticeContentImageView->image();
    ASSERT_TRUE(placeholder);
    EXPECT_TRUE(near(placeholder->pixel(0, 0), platform::ui::Color::withRGB255(227, 227, 227)))
        << "an empty grey square first";
    ASSERT_TRUE(WAIT_FOR(!delegate->heard.empty()));
    EXPECT_EQ(delegate->heard, std::vector<std::string>{"reload 8"});
    EXPECT_EQ(cell->noticeContentImageView->image(), placeholder) << "the download does not touch the view";
    // The reloaded row finds the picture in the cache.
    cell->updateAnnouncementModel(later);
    ASSERT_TRUE(cell->noticeContentImageView->image());
    EXPECT_NE(cell->noticeContentImageView->image(), placeholder);
    // The second update made no request of its own: the one download filled the cache.
    EXPECT_EQ(backend.requestsFor("/n/fresh.png").size(), 1u);
    WAIT_FOR(nothingUnderWay());
    EXPECT_EQ(delegate->heard.size(), 1u) << "no second reload";
}

TEST_F(SchoolNoticeCells, TheCellCopiesItsTextAndReportsDeleteReceiversAndPictureTaps) {
    const std::string a = servePicture("/n/a.png"), b = servePicture("/n/b.png"), c = servePicture("/n/c.png");
    // The spaces at both ends and the line break would reveal trimming or joining when the copied
    // text is compared.
    auto model = notice(
        noticeJson(9, "2026-02-14 09:05:00", {{"content", "  周五下午\n家长会  "}, {"images", picturesOf({a, b, c})}}));
    auto cell = show<SchoolNoticeCell>(model);
    auto pasteboard = platform::ui::Pasteboard::general();
    auto menu = platform::ui::MenuController::sharedMenuController();

    // A tap elsewhere on the cell hides the menu without copying.
    ASSERT_TRUE(input.longPress(*cell->noticeContentLabel));
    letTimePass(300);
    ASSERT_TRUE(menu->isMenuVisible());
    // Converting to a null view gives the point in window coordinates, which the tap needs.
    input.tap(cell->noticeTitleLabel->convertPoint(cell->noticeTitleLabel->bounds().center(), nullptr));
    letTimePass(300);
    EXPECT_FALSE(menu->isMenuVisible());
    EXPECT_FALSE(pasteboard->hasStrings());

    ASSERT_TRUE(input.longPress(*cell->noticeContentLabel));
    letTimePass(300);
    ASSERT_TRUE(menu->isMenuVisible());
    auto copy = byText("复制");
    ASSERT_TRUE(copy && showsText("取消"));
    ASSERT_TRUE(tap(*copy));
    letTimePass(300);
    EXPECT_EQ(pasteboard->string(), "  周五下午\n家长会  ") << "exactly the notice's text";
    EXPECT_FALSE(menu->isMenuVisible());

    ASSERT_TRUE(tap(*cell->deleteButton));
    ASSERT_TRUE(tap(*cell->senderReceiversLabel));
    // As the whole list is compared, it also shows that neither the copy menu nor the three
    // pictures have told the delegate anything so far.
    EXPECT_EQ(delegate->heard, (std::vector<std::string>{"delete 9", "classes 9"}));

    ASSERT_TRUE(tap(*cell->smallImages[2]));
    letTimePass(1000);
    std::shared_ptr<ScrollViewImageViewController> viewer;
    // The viewer is looked for among the children of the window's root controller, not under the
    // screen that holds the cell.
    for (const auto& child : window->rootViewController()->childViewControllers())
        if (auto found = std::dynamic_pointer_cast<ScrollViewImageViewController>(child)) viewer = found;
    ASSERT_TRUE(viewer) << "the paging viewer is up";
    // Pages count from 0, so tapping the third picture opens page 2, with all three pictures there
    // to page through.
    EXPECT_EQ(viewer->currentPageIndex, 2);
    EXPECT_EQ(viewer->photoDataSource.size(), 3u);
    viewer->hide();
    letTimePass(2000);
}

TEST_F(SchoolNoticeCells, TheFileBoxOpensAFileCompleteOnTheDeviceAndOtherwiseOffersPreviewAndDownload) {
    backend.serveFile("/files/plan.pdf", "运动会安排\n", "application/pdf");
    // The uploader, name and type matter beyond the labels: they make up the local path under
    // which the cell finds a finished download.
    const json file = {{"name", "运动会安排"}, {"type", "pdf"},
                       {"size", 300},          {"uploaderId", kTeacherId},
                       {"uploader", "王晓岚"}, {"url", backend.baseUrl() + "/files/plan.pdf"}};
    auto withFile = notice(noticeJson(11, "2026-02-14 09:05:00", {{"file", file}}));
    auto withPictures = notice(
        noticeJson(12, "2026-02-14 09:05:00", {{"file", file}, {"images", picturesOf({servePicture("/n/a.png")})}}));

    auto cell = show<SchoolNoticeWithFileCell>(withFile);
    std::vector<std::string> asked;
    std::vector<std::filesystem::path> opened;
    // Both buttons end in this one block, so the two taps below leave the same name twice.
    cell->previewOrDownloadFileBlock = [&](const std::shared_ptr<NotificationFileModel>& f) {
        asked.push_back(f ? f->name.value_or("") : "none");
    };
    cell->openFileBlock = [&](const std::filesystem::path& path) { opened.push_back(path); };
    EXPECT_EQ(cell->fileTitleLabel->text(), "运动会安排");
    // The label shows the notice's size field with a K, not the length of the served body, which
    // is only a few bytes.
    EXPECT_EQ(cell->fileSizeLabel->text(), "300K");
    EXPECT_FALSE(cell->previewButton->isHidden());
    EXPECT_FALSE(cell->downloadButton->isHidden());
    EXPECT_TRUE(cell->openFileButton->isHidden());
    ASSERT_TRUE(tap(*cell->previewButton));
    ASSERT_TRUE(tap(*cell->downloadButton));
    EXPECT_EQ(asked, (std::vector<std::string>{"运动会安排", "运动会安排"}));
    EXPECT_TRUE(cell->downloadButton->isEnabled());

    const double base = SchoolNoticeCell::getSchoolNoticeCellHeightWithNoticeInfoModel(*withFile);
    // The function is static, so the class named in the call decides: SchoolNoticeCell gives the
    // row without the file box, SchoolNoticeWithFileCell adds 70, or 85 when the notice has
    // pictures.
    EXPECT_DOUBLE_EQ(SchoolNoticeWithFileCell::getSchoolNoticeCellHeightWithNoticeInfoModel(*withFile), base + 70);
    EXPECT_DOUBLE_EQ(SchoolNoticeWithFileCell::getSchoolNoticeCellHeightWithNoticeInfoModel(*withPictures),
                     SchoolNoticeCell::getSchoolNoticeCellHeightWithNoticeInfoModel(*withPictures) + 85);
    EXPECT_GT(cell->senderReceiversLabel->frame().minY(), cell->fileContentView->frame().maxY());

    // The uploader, name and type repeat those in the notice's file, or the cells would not find
    // the copy.
    ASSERT_TRUE(download(backend.baseUrl() + "/files/plan.pdf", kTeacherId, "运动会安排", "pdf"));
    // The first notice has no picture and the second has one, so the file box is checked below the
    // text and below the single picture.
    for (const auto& model : {withFile, withPictures}) {
        cell = show<SchoolNoticeWithFileCell>(model);
        cell->openFileBlock = [&](const std::filesystem::path& path) { opened.push_back(path); };
        EXPECT_TRUE(cell->previewButton->isHidden());
        EXPECT_TRUE(cell->downloadButton->isHidden());
        EXPECT_FALSE(cell->openFileButton->isHidden());
        EXPECT_GT(cell->fileContentView->frame().minY(), model->images.empty()
                                                             ? cell->noticeContentLabel->frame().maxY()
                                                             : cell->noticeContentImageView->frame().maxY());
        ASSERT_TRUE(tap(*cell->openFileButton));
    }
    // The parts are uploader, type, then name with the type as extension: 5001/pdf/运动会安排.pdf. Both
    // notices carry the same file, so the same path is expected twice, once for each cell.
    const auto local = downloadFolder() / std::to_string(kTeacherId) / "pdf" / "运动会安排.pdf";
    EXPECT_EQ(opened, (std::vector<std::filesystem::path>{local, local}));
}
