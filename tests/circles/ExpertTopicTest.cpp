// The expert topic's comment row (its counts by labelling, delete on the
// role's own comment only, its height from the comment), the expert topic
// screen opened through its route with the browser's values, and the
// sideways photo strip with its plus button.
#include "circles/ExpertSpecialDetailNewViewController.h"
#include "circles/ExpertTopicModels.h"
#include "circles/HorizontalAddPhotoScrollView.h"
#include "circles/JXQCommentModels.h"
#include "input/QuvMLEmojiLabel.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "shell/RouteHelper.h"
#include "tests/circles/CircleScreenFixture.h"
#include "tests/support/TestImages.h"
#include "views/buttons/CellButton.h"

using namespace quv;
using namespace quv::test;
namespace ui = platform::ui;

namespace {

// The 3 parent and 2 teacher comments differ, so a label that shows the wrong count, or a sum
// where a single count belongs, fails the test. Callers vary only the user id, which decides whose
// comment it is, and the text, which decides the row height.
std::shared_ptr<JXQCommentRow> expertComment(int64_t userId, const std::string& text) {
    auto row = std::make_shared<JXQCommentRow>();
    row->commentId = 9;
    row->userId = userId;
    row->userName = "李老师";
    row->content = text;
    row->parentComments = 3;
    row->teacherComments = 2;
    return row;
}

// What the strip told its delegate.
class HeardStrip : public HorizontalAddPhotoScrollViewDelegate {
public:
    void plusButtonDidSelected(HorizontalAddPhotoScrollView&) override { ++plus; }
    void publishImageViewDidSelected(const std::shared_ptr<ui::Image>& image, int64_t index) override {
        tapped.emplace_back(image, index);
    }
    int plus = 0;
    // Taps are kept in order, each with the picture object itself, so a test can compare identity
    // and not just looks.
    std::vector<std::pair<std::shared_ptr<ui::Image>, int64_t>> tapped;
};

}  // namespace

class ExpertTopic : public CircleScreenTest {};

TEST_F(ExpertTopic, ACommentRowCountsByItsLabellingAndOffersDeleteOnTheRolesOwn) {
    // The delete checks below rest on this sign-in: user 5001 counts as somebody else and user
    // 6001 as the signed-in role.
    signInAs(2);
    struct Case {
        uint64_t type;
        std::string first, second;  // the two labels
        std::string firstCount;
    };
    // Type 1 shows the parents' count alone, 3. Type 2 shows everybody's, 3 + 2 = 5. The second
    // count stays 2 under both labellings.
    for (const auto& c : {Case{1, "家长", "老师", "3"}, Case{2, "全部", "专家", "5"}}) {
        SCOPED_TRACE(c.type);
        auto cell = ui::View::make<ExpertCommentCell>(ui::TableViewCellStyle::Default, "expert", c.type);
        cell->setJxqCommentRow(expertComment(5001, "每天二十分钟的亲子共读"));
        EXPECT_EQ(cell->parentLabel->text(), c.first);
        EXPECT_EQ(cell->teacherLabel->text(), c.second);
        EXPECT_EQ(cell->parentCommentCount->titleForState(ui::StateNormal), c.firstCount);
        EXPECT_EQ(cell->teacherCommentCount->titleForState(ui::StateNormal), "2");
        EXPECT_TRUE(cell->deleteBtn->isHidden()) << "another's comment";
        EXPECT_FALSE(cell->sayBtn->isHidden());
    }
    // No type is passed here, so the next check pins the default labelling to 1.
    auto own = ui::View::make<ExpertCommentCell>(ui::TableViewCellStyle::Default, "expert");
    EXPECT_EQ(own->commentCountTitleTyep(), 1u);
    own->setJxqCommentRow(expertComment(6001, "谢谢老师"));
    EXPECT_FALSE(own->deleteBtn->isHidden());
    // The row must be set before this line, since the height is worked out from the cell's own
    // row. The 320 width matters too: the say button's right edge is expected at 310, 10 short of
    // it.
    own->setFrame({0, 0, 320, ExpertCommentCell::getCellHeightWithJXQCommentModel(own->jxqCommentRow())});
    own->layoutIfNeeded();
    EXPECT_DOUBLE_EQ(own->sayBtn->frame().maxX(), 310);
    EXPECT_DOUBLE_EQ(own->deleteBtn->frame().maxX(), own->sayBtn->frame().x() - 6) << "left of \"说说\"";

    std::vector<std::string> pressed;
    own->sendCommentBlock = [&](ui::Button&) { pressed.emplace_back("say"); };
    own->deleteCommentBlock = [&](ui::Button&) { pressed.emplace_back("delete"); };
    auto screen = std::make_shared<BaseViewController>();
    host(screen);
    screen->view()->addSubview(own);
    letTimePass(100);
    ASSERT_TRUE(tap(*own->sayBtn));
    ASSERT_TRUE(tap(*own->deleteBtn));
    // Comparing the whole list checks the order as well, and that each tap ran its own block
    // exactly once.
    EXPECT_EQ(pressed, (std::vector<std::string>{"say", "delete"}));

    const std::string text = std::string(120, 'x');
    // The text is measured with the label class instead of a fixed number, so the check doesn't
    // depend on font metrics. Only the 95 around the text is fixed: text measuring 50 high would
    // need a row of 145.
    const double lines = QuvMLEmojiLabel::sizeForLabelWidth(300, text, ui::Font::system(14), 3, {}).height;
    EXPECT_DOUBLE_EQ(ExpertCommentCell::getCellHeightWithJXQCommentModel(expertComment(1, text)), lines + 95);
}

TEST_F(ExpertTopic, TheTopicScreenTakesTheBrowsersTopicCircleAndId) {
    signInAs(2);
    auto root = std::make_shared<BaseViewController>();
    auto nav = host(root);
    auto topic = std::make_shared<JXQProTopicModel>();
    topic->topicId = 31;
    topic->title = "如何培养孩子的阅读习惯";
    RouteHelper::navigationToVCWithSelf(root, "ExpertSpecialDetailNewViewController", [&](RouteParameters& p) {
        p["proTopicModel"] = topic;
        p["circleId"] = int64_t{8};
        p["shareId"] = topic->topicId;
    });
    letTimePass(500);
    // The cast gives null when the top screen is of another class, so the assertion below also
    // guards the member reads after it.
    auto screen = std::dynamic_pointer_cast<ExpertSpecialDetailNewViewController>(nav->topViewController());
    ASSERT_TRUE(screen) << "its own route makes it";
    // Pointers are compared: the screen must hold the very topic object passed in, not an equal
    // copy.
    EXPECT_EQ(screen->proTopicModel, topic);
    EXPECT_EQ(screen->circleId, 8);
    EXPECT_EQ(screen->shareId, 31);
    EXPECT_TRUE(screen->navigationItem()->leftBarButtonItem()) << "the back item";
}

TEST_F(ExpertTopic, ThePhotoStripScrollsOnceItHoldsThreePicturesAndReportsItsTaps) {
    signInAs(2);
    auto screen = std::make_shared<BaseViewController>();
    host(screen);
    auto strip = ui::View::make<HorizontalAddPhotoScrollView>(ui::Rect{0, 20, 320, 100});
    auto heard = std::make_shared<HeardStrip>();
    strip->delegate = heard;
    screen->view()->addSubview(strip);
    letTimePass(100);
    EXPECT_EQ(strip->plusButton()->frame(), (ui::Rect{10, 10, 40, 40}));
    ASSERT_TRUE(tap(*strip->plusButton()));
    EXPECT_EQ(heard->plus, 1);

    auto first = solidImage({30, 30}, ui::Color::withRGB255(200, 80, 80));
    auto second = solidImage({30, 30}, ui::Color::withRGB255(80, 200, 80));
    strip->addSharePicture(first);
    strip->addSharePicture(second);
    // Each picture moves the plus button 90 to the right: 10 + 2 * 90 = 190. The content still
    // fits, so its width stays at the strip's 320.
    EXPECT_DOUBLE_EQ(strip->plusButton()->frame().x(), 190);
    EXPECT_DOUBLE_EQ(strip->scrollView()->contentSize().width, 320);
    EXPECT_DOUBLE_EQ(strip->scrollView()->contentOffset().x, 0);
    strip->addSharePicture(solidImage({30, 30}, ui::Color::withRGB255(80, 80, 200)));
    letTimePass(500);
    // A third picture puts the plus button at 280, and the content ends 90 further on, at 370.
    // That is 50 wider than the strip, so it can now scroll.
    EXPECT_DOUBLE_EQ(strip->scrollView()->contentSize().width, 370);
    EXPECT_GT(strip->scrollView()->contentOffset().x, 0) << "scrolled to its end";

    // Back to the start, so that the earlier pictures are in view again before one is tapped.
    strip->scrollView()->setContentOffset({0, 0});
    letTimePass(100);
    // Picture views are found by tag, which matches the zero-based index reported on a tap: tag 1
    // is the second picture.
    auto pictures = ui::EventInjector::findAll(
        [](const ui::View& v) { return dynamic_cast<const ui::ImageView*>(&v) != nullptr && v.tag() == 1; },
        strip->scrollView().get());
    ASSERT_FALSE(pictures.empty());
    ASSERT_TRUE(tap(*pictures.front()));
    ASSERT_EQ(heard->tapped.size(), 1u);
    EXPECT_EQ(heard->tapped[0], (std::pair{second, int64_t{1}}));

    const int64_t redraws = strip->redraws();
    // This image was never added, so removal must find no match and leave the redraw count as it
    // was.
    strip->removeSharePicture(solidImage({30, 30}, ui::Color::white()));
    EXPECT_EQ(strip->redraws(), redraws) << "a picture not in the strip changes nothing";
    strip->removeSharePicture(first);
    EXPECT_EQ(strip->getAllPhotos().size(), 2u);
    strip->removeAllPhotos();
    EXPECT_TRUE(strip->getAllPhotos().empty());
    // With no pictures left the plus button is back at 10, its place in an empty strip.
    EXPECT_DOUBLE_EQ(strip->plusButton()->frame().x(), 10);
}
