// The app card and the compact row as each app shows them, the introduction
// screen's page, the round-button picker, and the detail opened by the page
// bridge's route with an app that carries only its id.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/foundation/Text.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "session/BasicModuleData.h"
#include "study/CPIntroViewController.h"
#include "study/CPModuleData.h"
#include "study/PopuDetailViewController.h"
#include "study/PopuDetailViewControllerDelegate.h"
#include "study/StudyCells.h"
#include "study/StudyLooks.h"
#include "tests/study/StudyFixture.h"
#include "tests/support/LearningAppItems.h"
#include "tests/support/Waiting.h"
#include "views/buttons/Buttons.h"
#include "views/buttons/CellButton.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;
namespace ui = platform::ui;

namespace {

// The UTF-16 units of the text drawn in the colour.
size_t unitsIn(const ui::AttributedString& text, const ui::Color& colour) {
    // Counts positions, not characters, so a character outside the basic plane would add two. The
    // Chinese characters and digits used here add one each.
    size_t units = 0;
    for (size_t i = 0; i < text.length(); ++i) {
        // A unit without a colour of its own is skipped. The 0.01 tolerance is there because
        // colour components are fractions, where 126 of 255 has no exact value.
        auto colourAt = text.attributesAt(i).color;
        if (colourAt && near(*colourAt, colour, 0.01)) ++units;
    }
    return units;
}

}  // namespace

// Adds nothing to the shared fixture. It only gives these tests a suite name of their own.
class StudyViews : public StudyTest {};

// Each case builds a fresh card under its edition, so nothing carries over from the card before.
// The expected texts are written out, while the presence of the corner mark is taken from the
// edition's look.
TEST_F(StudyViews, TheAppCardShowsEachApp) {
    struct Case {
        const char* name;
        const char* edition;
        json fields;
        std::string ages;
        // A count of 0 gives 2 units and 12345 gives 6. Cases that set no pageViewsCount expect 4,
        // a blank and three digits, and so depend on the count appItem puts in by default.
        size_t orangeUnits;  // the blank and the number
        std::string button;
        bool marked;  // the "ordered" corner mark shows
    };
    // Missing ages read as "所有", while an empty text is kept and leaves nothing after the colon.
    // Only isPay 1 turns the button to "打开"; with isPay 2 it stays "详情" and the mark shows
    // instead.
    const Case cases[] = {
        {.name = "no ages",
         .edition = "QuvTarsel",
         .fields = {{"pageViewsCount", 0}},
         .ages = "适合:所有",
         .orangeUnits = 2,
         .button = "详情",
         .marked = false},
        {.name = "empty ages",
         .edition = "QuvTarsel",
         .fields = {{"ages", ""}, {"pageViewsCount", 12345}},
         .ages = "适合:",
         .orangeUnits = 6,
         .button = "详情",
         .marked = false},
        {.name = "ordered",
         .edition = "QuvTarsel",
         .fields = {{"isPay", 1}, {"ages", "3-8岁"}},
         .ages = "适合:3-8岁",
         .orangeUnits = 4,
         .button = "打开",
         .marked = false},
        {.name = "tried, marked",
         .edition = "QuvWendaro",
         .fields = {{"isPay", 2}},
         .ages = "适合:所有",
         .orangeUnits = 4,
         .button = "详情",
         .marked = true},
        {.name = "never paid, unmarked",
         .edition = "QuvWendaro",
         .fields = {{"isPay", 0}},
         .ages = "适合:所有",
         .orangeUnits = 4,
         .button = "详情",
         .marked = false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        runAs(c.edition);
        auto cell = ui::View::make<StudyCPTableViewCell>();
        cell->setFrame({0, 0, 320, 120});
        // The case's fields are laid over a sample app with id 3, so a case names only what
        // matters to it.
        cell->setupModel(modelFromDictionary<CPModel>(appItem(3, c.fields)));
        cell->layoutIfNeeded();
        EXPECT_EQ(cell->ageLabel()->text(), c.ages);
        // The next line dereferences the text, so a missing one has to end the test here.
        ASSERT_TRUE(cell->pageCountLb()->attributedText());
        EXPECT_EQ(unitsIn(*cell->pageCountLb()->attributedText(), ui::Color::withRGB255(255, 126, 36)), c.orangeUnits);
        EXPECT_EQ(cell->handleBtn()->titleForState(ui::StateNormal), c.button);
        // An edition without the mark must have no image view at all, not a hidden one. For such
        // an edition the marked value of the case is not read.
        EXPECT_EQ(cell->orderedImageView() != nullptr, StudyCellLook::of(c.edition).ordersMark);
        if (cell->orderedImageView()) {
            EXPECT_EQ(!cell->orderedImageView()->isHidden(), c.marked);
        }
    }
}

// In this edition a long name wraps below the icon's top while the age and
// view line stays; elsewhere the name keeps one line of 30 points.
TEST_F(StudyViews, ALongNameWrapsWhereTheEditionSaysSo) {
    // The expectation comes from the look table, so changing nameWraps for an edition changes what
    // is asked of it here.
    for (const char* edition : {"QuvTarsel", "QuvOrvin"}) {
        SCOPED_TRACE(edition);
        runAs(edition);
        auto cell = ui::View::make<StudyCPTableViewCell>();
        cell->setFrame({0, 0, 320, 120});
        cell->setupModel(
            modelFromDictionary<CPModel>(appItem(3, {{"name", "一个名字很长很长很长很长的示例学习应用"}})));
        cell->layoutIfNeeded();
        const bool wraps = StudyCellLook::of(edition).nameWraps;
        // A wrapped name is taller than 30 points and starts at 10; a single line starts at 5. The
        // age line must sit at 30 in both, which shows that the growing name does not push it
        // down.
        EXPECT_EQ(cell->nameLabel()->frame().height() > 30, wraps);
        EXPECT_EQ(cell->nameLabel()->frame().y(), wraps ? 10 : 5);
        EXPECT_EQ(cell->ageLabel()->frame().y(), 30);
    }
}

TEST_F(StudyViews, TheCompactRowInBothStyles) {
    for (auto style : {ui::TableViewCellStyle::Subtitle, ui::TableViewCellStyle::Default}) {
        auto cell = ui::View::make<StudyAppRecordCell>(style, "row");
        cell->setFrame({0, 0, 320, 70});
        cell->setCpShortcutModel(modelFromDictionary<CPModel>(appItem(3, {{"name", "示例阅读"}})));
        // Only the Subtitle style has a second label, so the text is set behind a check, and the
        // null label is itself expected below.
        if (cell->descLabel()) cell->descLabel()->setText("最近学习时间:  今天 09:20");
        cell->layoutIfNeeded();
        EXPECT_EQ(cell->titleLabel()->text(), "示例阅读");
        const bool subtitle = style == ui::TableViewCellStyle::Subtitle;
        EXPECT_EQ(cell->descLabel() != nullptr, subtitle);
        // Without the second line the title moves down from 13 to 25 in the 70 point row.
        EXPECT_EQ(cell->titleLabel()->frame().y(), subtitle ? 13 : 25);
        // The button spans 250 to 310, which leaves 10 points to the right edge of the 320 point
        // row.
        EXPECT_EQ(cell->rightBtn()->frame(), ui::Rect(250, 20, 60, 30));
        EXPECT_EQ(cell->titleLabel()->frame().maxX(), 255) << "the title reaches 5 points under the button";
    }
}

// The introduction: the screenshots side by side in a strip when the app has any.
TEST_F(StudyViews, TheIntroductionPageHoldsOneStripPictureForEachAddress) {
    struct Case {
        const char* name;
        // Null leaves the key out of the reply, while an empty text is sent as it is. The two
        // differ: splitting an empty text still yields one part, hence one picture at 10.
        json introImages;  // null: none
        std::vector<double> xs;
    };
    const Case cases[] = {
        {.name = "three", .introImages = "a.png,b.png,c.png", .xs = {10, 260, 510}},
        {.name = "none", .introImages = nullptr, .xs = {}},
        {.name = "an empty text is one part", .introImages = "", .xs = {10}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        json detail = envelope(1, "ok", CPModuleData::kAppDetailCmd);
        // The app's fields are merged into the top level of the reply, beside the envelope's own
        // keys.
        detail.update(appItem(5, {{"name", "英语绘本"},
                                  {"version", "2.0"},
                                  {"desc", "一百本英文绘本。"},
                                  {"url", backend.baseUrl() + "/download"}}));
        if (!c.introImages.is_null()) detail["introImages"] = c.introImages;
        // The reply is in place before the controller is hosted, so the detail request cannot
        // arrive ahead of it. Each case registers its own reply for the same route.
        backend.on(commandRoute(DataConfig::GET_CP_MODULE(), CPModuleData::kAppDetailCmd),
                   Reply{.body = detail.dump()});
        auto intro = std::make_shared<CPIntroViewController>();
        host(intro);
        auto app = std::make_shared<CPModel>();
        app->name = "英语绘本";
        app->appId = "5";
        intro->setCpModel(app);
        // The title comes from the model handed in, so it is checked before the reply; the page
        // exists only later and has to be waited for.
        EXPECT_EQ(intro->title(), "英语绘本");
        ASSERT_TRUE(WAIT_FOR(intro->page() != nullptr));
        // The model holds the id as the text "5", but the request must carry the number 5: reading
        // a text with a numeric default would throw.
        EXPECT_EQ(cpBodies(CPModuleData::kAppDetailCmd).back().value("id", 0), 5);
        auto strip = intro->screenshotStrip();
        EXPECT_EQ(strip != nullptr, !c.xs.empty());
        if (strip) {
            std::vector<double> xs;
            for (const auto& shot : strip->subviews()) {
                // Only image views 240 points wide count as screenshots, so other subviews of the
                // strip do not disturb the list of positions.
                if (dynamic_cast<ui::ImageView*>(shot.get()) && shot->frame().width() == 240)
                    xs.push_back(shot->frame().x());
            }
            EXPECT_EQ(xs, c.xs);
            // Each picture takes 240 points and a gap of 10, with one more gap at the end: three
            // pictures give 3 * 250 + 10 = 760.
            EXPECT_EQ(strip->contentSize().width, static_cast<double>(c.xs.size()) * 250 + 10);
            // The page therefore ends 440 points below the top of the strip, wherever the text
            // above has pushed it.
            EXPECT_EQ(intro->page()->contentSize().height, strip->frame().y() - 35 + 475);
        }
        // The download goes to the system.
        intro->downloadAction();
        EXPECT_EQ(ui::Application::shared()->openedURLs().back(), backend.baseUrl() + "/download");
        // Takes this case's screen off the window before the next case hosts its own.
        window->setRootViewController(nullptr);
    }
}

namespace {

// Keeps the names in the order they were reported, so a test can check both which item was told
// and how often.
class PickHeard : public PopuDetailViewControllerDelegate {
public:
    void popviewDidSelectItem(const std::shared_ptr<SubjectModel>& item) override { picked.push_back(item->name); }
    std::vector<std::string> picked;
};

std::shared_ptr<SubjectModel> subjectNamed(const std::string& name) {
    auto subject = std::make_shared<SubjectModel>();
    subject->name = name;
    return subject;
}

}  // namespace

TEST_F(StudyViews, ThePickerShowsTheChoiceAndTellsATap) {
    auto picker = std::make_shared<PopuDetailViewController>();
    auto heard = std::make_shared<PickHeard>();
    // The repeated name is deliberate: the picker holds its choice as a title, so it cannot tell
    // the last two items apart.
    picker->dataSource = {subjectNamed("语文"), subjectNamed("数学"), subjectNamed("数学")};
    picker->selectTitle = "数学";
    picker->popDelegate = heard;
    // Laid out by its owner, as a pop-up over another screen.
    auto owner = std::make_shared<StudyStandIn>();
    host(owner);
    // The picker is a child and not the hosted screen, so the test itself calls viewWillAppear and
    // sets the height.
    owner->addChildViewController(picker);
    owner->view()->addSubview(picker->view());
    picker->viewWillAppear(false);
    picker->setViewHeight(300);
    window->layoutIfNeeded();
    EXPECT_EQ(picker->view()->frame().height(), 300);
    // The collection view gets 20 points less than the height set for the picker.
    EXPECT_EQ(picker->collectView()->frame().height(), 280);
    // Looks the cell up afresh on each call and gives null when there is none, so the three
    // buttons are asserted before they are dereferenced.
    auto button = [&](long item) {
        auto cell = std::dynamic_pointer_cast<PopuItemCollectionViewCell>(
            picker->collectView()->cellForItemAtIndexPath(ui::IndexPath::forItem(item, 0)));
        return cell ? cell->roundBtn() : nullptr;
    };
    ASSERT_TRUE(button(0) && button(1) && button(2));
    EXPECT_FALSE(button(0)->isSelected());
    EXPECT_TRUE(button(1)->isSelected());
    EXPECT_TRUE(button(2)->isSelected()) << "two items of that name: both chosen";
    ASSERT_TRUE(tap(*button(0)));
    EXPECT_EQ(heard->picked, std::vector<std::string>{"语文"});
    // The choice changes at once, but the button keeps its old state because the tap does not
    // reload the cells.
    EXPECT_EQ(picker->selectTitle, "语文");
    EXPECT_FALSE(button(0)->isSelected()) << "drawn again only with the cells";

    // Without a delegate a tap only changes the choice.
    picker->popDelegate.reset();
    ASSERT_TRUE(tap(*button(1)));
    EXPECT_EQ(picker->selectTitle, "数学");
    // Still the one pick from before: the test holds the listener itself, so it can be read after
    // the picker has let go of it.
    EXPECT_EQ(heard->picked.size(), 1u);
}

// The page bridge opens the detail with an app that carries only its id.
TEST_F(StudyViews, TheRouteTakesTheIdOfTheModel) {
    auto root = std::make_shared<StudyStandIn>();
    auto nav = host(root);
    auto app = std::make_shared<CPModel>();
    // Only the numeric id is set, with no name or appId, so the 42 in the request can come from
    // nowhere else.
    app->cpId = 42;
    RouteHelper::navigationToVCWithSelf(root, CPDetailViewController::kClassName,
                                        [&](RouteParameters& p) { p["model"] = app; });
    // Lets the navigation finish before the top screen is read.
    letTimePass();
    auto detail = top<CPDetailViewController>(*nav);
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->cpId, 42);
    ASSERT_TRUE(WAIT_FOR(!cpBodies(CPModuleData::kAppDetailCmd).empty()));
    EXPECT_EQ(cpBodies(CPModuleData::kAppDetailCmd).back().value("id", 0), 42);
}
