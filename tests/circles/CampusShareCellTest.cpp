// The post card: its row height from the post alone (cached only when
// settled), what it shows for 0, 1, 4 and 12 pictures, its buttons by the
// post and the signed-in role, a single picture that settles when its
// thumbnail arrives from the loopback back end, and the paging viewer a
// picture tap opens. Taps go through the event layer on the main window.
#include <gtest/gtest.h>

#include "circles/CampusShareCell.h"
#include "circles/CircleModel.h"
#include "circles/JXQModels.h"
#include "data/Edition.h"
#include "helpers/BaseHelperImages.h"
#include "helpers/BaseHelperShortTexts.h"
#include "images/PhotoPagerOpener.h"
#include "input/QuvMLEmojiLabel.h"
#include "platform/devices/ImageCache.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "tests/support/OwnAddresses.h"
#include "tests/support/ShellFixture.h"
#include "tests/support/TestImages.h"
#include "tests/support/Waiting.h"

using namespace quv;
using namespace quv::test;
using platform::ui::Color;
using platform::ui::Font;

namespace {

double W() {
    return platform::ui::Screen::main().bounds.width();
}

double textHeight(const std::string& text) {
    return QuvMLEmojiLabel::sizeForLabelWidth(W() - 73, text, Font::system(15), 3, {}).height;
}

std::shared_ptr<JXQItemInfo> post(const std::string& content, size_t pictures, const std::string& host = "") {
    auto info = std::make_shared<JXQItemInfo>();
    info->jxqId = "p1";
    info->userName = "王晓岚";
    info->userId = 5001;
    info->content = content;
    info->dateString = "5分钟前";
    info->likeCount = 3;
    info->commentCount = 12345;
    for (size_t i = 0; i < pictures; ++i) {
        auto image = std::make_shared<ImageModel>();
        image->thumb = (host.empty() ? quv::test::refusingAddress() : host) + "/t/" + std::to_string(i) + ".png";
        image->original = image->thumb;
        info->images.push_back(image);
    }
    return info;
}

class RecordingPager : public PhotoPagerOpener {
public:
    void showPhotos(std::vector<PhotoItem> photos, int64_t index) override { shown.push_back({photos.size(), index}); }
    std::vector<std::pair<size_t, int64_t>> shown;
};

class RecordingOwner : public CampusShareCellDelegate {
public:
    void onBtnLike(platform::ui::Button&, const std::shared_ptr<JXQItemInfo>& info) override { liked.push_back(info); }
    void reloadCellWith(const std::shared_ptr<JXQItemInfo>& info) override { reloaded.push_back(info); }
    void onBtnDelete(const std::shared_ptr<JXQItemInfo>& info) override { deleted.push_back(info); }
    std::vector<std::shared_ptr<JXQItemInfo>> liked, reloaded, deleted;
};

}  // namespace

class CampusShareCellTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        pager = std::make_shared<RecordingPager>();
        PhotoPagerOpener::install(pager);
        owner = std::make_shared<RecordingOwner>();
    }

    // A cell configured with the post, laid out at its row height on the window.
    std::shared_ptr<CampusShareCell> shown(const std::shared_ptr<JXQItemInfo>& info) {
        auto cell = platform::ui::View::make<CampusShareCell>(platform::ui::TableViewCellStyle::Value1,
                                                              CampusShareCell::kReuseIdentifier);
        cell->delegate = owner;
        cell->configWithJXQItem(info);
        cell->setFrame({0, 0, W(), CampusShareCell::heightWithJXQItem(info) + 10});
        window->addSubview(cell);
        window->layoutIfNeeded();
        return cell;
    }

    std::shared_ptr<RecordingPager> pager;
    std::shared_ptr<RecordingOwner> owner;
};

TEST_F(CampusShareCellTest, HeightsComeFromThePostAndAreCachedOnlyWhenSettled) {
    const double text = textHeight("春游");
    const double grid = (W() - 82) / 3;
    auto loaded = post("春游", 0);
    loaded->loadedImages = {solidImage({10, 10}, Color::white())};
    struct Case {
        const char* name;
        std::shared_ptr<JXQItemInfo> post;
        double height;
        bool cached;
        bool confirmed;
    };
    const std::vector<Case> cases = {
        {.name = "text only", .post = post("春游", 0), .height = text + 66, .cached = false, .confirmed = true},
        {.name = "neither text nor pictures",
         .post = post("", 0),
         .height = textHeight("") + 76,
         .cached = true,
         .confirmed = true},
        {.name = "spaces count as text but measure as empty",
         .post = post("   ", 0),
         .height = textHeight("") + 66,
         .cached = false,
         .confirmed = true},
        {.name = "four pictures: two grid rows",
         .post = post("春游", 4),
         .height = text + 40 + 2 * grid + 5 + 26,
         .cached = true,
         .confirmed = true},
        {.name = "twelve pictures: three rows",
         .post = post("春游", 12),
         .height = text + 40 + 3 * grid + 5 + 26,
         .cached = true,
         .confirmed = true},
        {.name = "one picture not on disk",
         .post = post("春游", 1),
         .height = text + 40 + 165 + 26,
         .cached = false,
         .confirmed = false},
        {.name = "one picture in memory",
         .post = loaded,
         .height = text + 40 + 165 + 26,
         .cached = true,
         .confirmed = true},
    };
    EXPECT_EQ(CampusShareCell::heightWithJXQItem(nullptr), 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(CampusShareCell::heightWithJXQItem(c.post), c.height);
        EXPECT_EQ(c.post->cellHeight, c.cached ? c.height : 0);
        EXPECT_EQ(CampusShareCell::confirmHeightWithObject(c.post), c.confirmed);
    }
}

TEST_F(CampusShareCellTest, AHomeworkReportPostIsMarkupInThisEditionAndLongTextFoldsOnlyInKesmar) {
    auto report = post("<p>阅读完成率</p><p>80%</p>", 0);
    report->type = kHomeworkReportPostType;
    auto cell = shown(report);
    EXPECT_FALSE(cell->jxLblContent->isHidden());
    EXPECT_TRUE(cell->lblContent->isHidden());
    EXPECT_EQ(cell->jxLblContent->text(), "阅读完成率\n80%");

    std::string longText;
    for (int i = 0; i < 40; ++i) longText += "很长的一段文字";
    const double line = QuvMLEmojiLabel::heightOfRowForLabelWithTextFont(Font::system(15), 3, {});
    runAs(edition::kKesmar);
    EXPECT_DOUBLE_EQ(CampusShareCell::heightWithJXQItem(post(longText, 0)), 5 * line + 60 + 26);
    auto folded = shown(post(longText, 2));
    EXPECT_DOUBLE_EQ(folded->lblContent->frame().height(), 5 * line);
    EXPECT_DOUBLE_EQ(folded->smallImageContainer->frame().y(), folded->lblContent->frame().maxY() + 25);
    auto kesmarReport = shown(report);
    EXPECT_TRUE(kesmarReport->jxLblContent->isHidden()) << "other editions draw the report with the emoji label";
    runAs(edition::kTarsel);
    EXPECT_DOUBLE_EQ(CampusShareCell::heightWithJXQItem(post(longText, 0)), textHeight(longText) + 66);
}

TEST_F(CampusShareCellTest, TheCardShowsThePicturesCountsAndButtonsOfItsPost) {
    signInTestRole(5001);
    auto own = post("春游[微笑]", 4);
    own->isLike = true;
    auto cell = shown(own);
    EXPECT_EQ(cell->lblName->text(), "王晓岚");
    EXPECT_EQ(cell->lblTime->text(), "5分钟前");
    EXPECT_TRUE(cell->imvBigImage->isHidden());
    EXPECT_FALSE(cell->smallImageContainer->isHidden());
    for (int i = 0; i < CampusShareCell::kGridCells; ++i) EXPECT_EQ(cell->smallImages[i]->isHidden(), i >= 4) << i;
    EXPECT_EQ(cell->btnComment->titleForState(platform::ui::StateNormal), "1.2+万");
    EXPECT_EQ(cell->btnLike->titleForState(platform::ui::StateNormal), "3");
    EXPECT_FALSE(cell->btnLike->isSelected()) << "a liked post shows the full heart";
    EXPECT_FALSE(cell->btnDelete->isHidden()) << "the role's own post";

    auto many = post("", 12);
    many->userId = 6001;
    cell->prepareForReuse();
    cell->configWithJXQItem(many);
    EXPECT_TRUE(cell->btnDelete->isHidden()) << "another author's post";
    EXPECT_TRUE(cell->btnLike->isSelected());
    for (const auto& image : cell->smallImages) EXPECT_FALSE(image->isHidden());

    cell->configWithJXQItem(post("没有图片", 0));
    EXPECT_TRUE(cell->smallImageContainer->isHidden());
    EXPECT_TRUE(cell->imvBigImage->isHidden());

    QuvGlobal::sharedQuvGlobal()->setUserModel(nullptr);
    cell->configWithJXQItem(own);
    EXPECT_TRUE(cell->btnDelete->isHidden()) << "nobody signed in: no post shows delete";
}

TEST_F(CampusShareCellTest, TapsReachTheOwnerAndPicturesOpenThePagerOnEveryPicture) {
    signInTestRole(5001);
    auto many = post("十二张", 12);
    auto cell = shown(many);
    window->layoutIfNeeded();
    ASSERT_TRUE(tap(*cell->smallImages[7]));
    ASSERT_EQ(pager->shown.size(), 1u);
    EXPECT_EQ(pager->shown[0], (std::pair<size_t, int64_t>{12, 7})) << "all twelve pictures, from the tapped one";
    ASSERT_TRUE(tap(*cell->btnLike));
    ASSERT_TRUE(tap(*cell->btnDelete));
    ASSERT_EQ(owner->liked.size(), 1u);
    EXPECT_EQ(owner->liked[0], many);
    ASSERT_EQ(owner->deleted.size(), 1u);
    EXPECT_EQ(many->likeCount, 3) << "the cell itself changes nothing";
}

TEST_F(CampusShareCellTest, ASinglePictureSettlesWhenItsThumbnailArrives) {
    auto picture = solidImage({300, 200}, Color::withRGB255(200, 120, 60));
    backend.serveFile("/t/0.png", picture->pngData(), "image/png");
    auto single = post("一张", 1, backend.baseUrl());
    EXPECT_FALSE(CampusShareCell::confirmHeightWithObject(single));
    auto cell = shown(single);
    EXPECT_EQ(cell->imvBigImage->frame().size, (platform::ui::Size{155, 155}));
    ASSERT_TRUE(WAIT_FOR(!owner->reloaded.empty()));
    EXPECT_EQ(owner->reloaded[0], single);
    ASSERT_TRUE(WAIT_FOR(platform::ImageCache::sharedImageCache()->diskImageExistsWithKey(single->images[0]->thumb)));
    EXPECT_TRUE(CampusShareCell::confirmHeightWithObject(single));
    const double fitted = BaseHelperImages::setImage(picture, {155, 155}).height;
    EXPECT_DOUBLE_EQ(CampusShareCell::heightWithJXQItem(single), textHeight("一张") + 40 + fitted + 10 + 26);
    EXPECT_GT(single->cellHeight, 0) << "settled now";
    cell->configWithJXQItem(single);
    EXPECT_DOUBLE_EQ(cell->imvBigImage->frame().height(), fitted);
}

TEST_F(CampusShareCellTest, ACircleShowsAsAPostWithoutDateOrPictures) {
    CircleModel circle;
    circle.circleId = 801;
    circle.name = "亲子阅读";
    circle.content = "分享孩子爱读的书";
    circle.likeCount = 4;
    auto cell = shown(post("", 0));
    cell->configWithCircleModel(circle);
    ASSERT_TRUE(cell->info);
    EXPECT_EQ(cell->info->jxqId, "801");
    EXPECT_EQ(cell->lblName->text(), "亲子阅读");
    EXPECT_EQ(cell->btnLike->titleForState(platform::ui::StateNormal), "4");
    EXPECT_EQ(cell->lblTime->text(), "");
    EXPECT_EQ(CampusShareCell::rangeString("三年级(一)班"), "三年级班");
}
