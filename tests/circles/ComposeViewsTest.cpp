// The compose screen's small views and screens through the event layer: the
// option check rows in both modes, the tag selector's rows and callbacks,
// the publish-range screen with its class checklist and what it hands back,
// and the list of the classes that see a post.
#include "circles/JXQModels.h"
#include "circles/QuvTopicSelector.h"
#include "circles/SelectCircleSendTypeViewController.h"
#include "circles/SelectTableViewCellView.h"
#include "circles/SendSchoolNewsOrTopicsViewController.h"
#include "data/Edition.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "session/BasicModuleData.h"
#include "shell/RouteHelper.h"
#include "tests/albums/AlbumScreenFixture.h"
#include "tests/circles/CircleScreenFixture.h"
#include "views/buttons/NbButton.h"

using namespace quv;
using namespace quv::test;
namespace ui = platform::ui;

namespace {

// What the check rows told their delegate, one line per call: the ticks and the row.
class HeardTicks : public SelectTableViewCellViewDelegate {
public:
    void didSelectCell(SelectTableViewCellView&, const std::vector<int64_t>& selected, int64_t touched) override {
        // Stores a copy of the ticks as they stood at that call, so later taps do not change what
        // was heard before. The touched row is noted also when it was unticked and is missing from
        // the list.
        calls.push_back({selected, touched});
    }
    std::vector<std::pair<std::vector<int64_t>, int64_t>> calls;
};

using Ticks = std::vector<int64_t>;

// Sets the id and the name alone, which is what the checklist and the range text in these tests
// are checked by.
std::shared_ptr<ClassModel> klass(int64_t id, const std::string& name) {
    auto made = std::make_shared<ClassModel>();
    made->classId = id;
    made->name = name;
    return made;
}

}  // namespace

class ComposeViews : public CircleScreenTest {
protected:
    // The rows on a plain screen, with a recorder as delegate.
    std::shared_ptr<SelectTableViewCellView> rowsOf(uint64_t type, std::vector<std::string> texts,
                                                    std::optional<Ticks> ticked = std::nullopt) {
        auto screen = std::make_shared<BaseViewController>();
        host(screen);
        auto rows = ui::View::make<SelectTableViewCellView>(ui::Rect{0, 10, 320, 500}, type, std::move(texts), ticked);
        // Each call starts with an empty recorder. It is attached after the rows are made, so
        // ticks given at creation do not appear among the calls.
        heard = std::make_shared<HeardTicks>();
        rows->setDelegate(heard);
        screen->view()->addSubview(rows);
        letTimePass(100);
        return rows;
    }
    bool tapRow(SelectTableViewCellView& rows, long row) {
        // Lays the rows out first, so that a button is in its place when the tap is aimed at it. A
        // row without a button gives false.
        rows.layoutIfNeeded();
        auto button = rows.rowButton(row);
        return button && tap(*button);
    }
    // The classes of the teacher's local class list.
    static void storeClasses(const std::vector<std::shared_ptr<ClassModel>>& classes) {
        // A fatal assertion needs a function returning void, and it leaves this helper, not the
        // test that called it.
        for (const auto& model : classes) ASSERT_TRUE(MyClassTable::sharedMyClassTable()->insert(*model));
    }

    std::shared_ptr<HeardTicks> heard;
};

TEST_F(ComposeViews, CheckRowsTickInTheirOrderAndReportEveryChange) {
    signInAs(2);
    auto rows = rowsOf(SelectTableViewCellView::kMultipleSelect, {"定时发送", "同时发给自己", "短信提醒"});
    EXPECT_DOUBLE_EQ(rows->frame().height(), 132) << "three rows of 44, whatever the frame asked";
    // Ticked out of order on purpose: the reported list has to follow the taps, 2 then 0 then 1.
    // Tapping 0 again takes it from the middle, and the others keep their order as {2, 1}.
    for (long row : {2, 0, 1}) ASSERT_TRUE(tapRow(*rows, row));
    ASSERT_TRUE(tapRow(*rows, 0));
    ASSERT_EQ(heard->calls.size(), 4u);
    EXPECT_EQ(heard->calls[0], (std::pair{Ticks{2}, int64_t{2}}));
    EXPECT_EQ(heard->calls[1], (std::pair{Ticks{2, 0}, int64_t{0}}));
    EXPECT_EQ(heard->calls[2], (std::pair{Ticks{2, 0, 1}, int64_t{1}}));
    EXPECT_EQ(heard->calls[3], (std::pair{Ticks{2, 1}, int64_t{0}}));
    EXPECT_TRUE(rows->rowButton(1)->isSelected());
    EXPECT_FALSE(rows->rowButton(0)->isSelected());

    // The argument is a row, not a position in the list of ticks. With {2, 1} ticked, 0 would be a
    // valid position but is no ticked row, so nothing happens; 2 removes the first entry and
    // leaves {1}.
    rows->cancelSelectedCellWithIndex(0);
    EXPECT_EQ(heard->calls.size(), 4u) << "unticking a row that is not ticked calls nobody";
    rows->cancelSelectedCellWithIndex(2);
    ASSERT_EQ(heard->calls.size(), 5u);
    EXPECT_EQ(heard->calls[4], (std::pair{Ticks{1}, int64_t{2}}));

    // Asks for the single mode, yet the rows stay multiple: the two taps below leave both rows
    // ticked, where a single choice would keep the second one alone. The height follows the new
    // count, 2 * 44 = 88.
    rows->reloadWithselectType(SelectTableViewCellView::kSingleSelect, {"一", "二"}, std::nullopt);
    EXPECT_DOUBLE_EQ(rows->frame().height(), 88);
    EXPECT_TRUE(rows->selectedIndexes().empty()) << "a reload clears every tick";
    EXPECT_TRUE(rows->isMultiple()) << "and keeps the mode of creation";
    ASSERT_TRUE(tapRow(*rows, 0));
    ASSERT_TRUE(tapRow(*rows, 1));
    EXPECT_EQ(rows->selectedIndexes(), (Ticks{0, 1}));
}

TEST_F(ComposeViews, ASingleCheckRowUnticksOnASecondTapAndFromCode) {
    signInAs(2);
    auto rows = rowsOf(SelectTableViewCellView::kSingleSelect, {"甲", "乙", "丙"}, Ticks{1});
    EXPECT_EQ(rows->selectedIndexes(), (Ticks{1}));
    // Tapping another row replaces row 1, ticked from the start, and is reported as one call with
    // the new list; the row that lost its tick gets no call of its own.
    ASSERT_TRUE(tapRow(*rows, 2));
    ASSERT_TRUE(tapRow(*rows, 2));
    ASSERT_EQ(heard->calls.size(), 2u);
    EXPECT_EQ(heard->calls[0], (std::pair{Ticks{2}, int64_t{2}}));
    EXPECT_EQ(heard->calls[1], (std::pair{Ticks{}, int64_t{2}})) << "the ticked row tapped again";
    ASSERT_TRUE(tapRow(*rows, 0));
    // Row 1 lost its tick at the first tap, so cancelling it adds no call and the count stays at
    // three. Cancelling row 0, which is ticked, makes the fourth.
    rows->cancelSelectedCellWithIndex(1);
    EXPECT_EQ(heard->calls.size(), 3u);
    rows->cancelSelectedCellWithIndex(0);
    ASSERT_EQ(heard->calls.size(), 4u);
    EXPECT_EQ(heard->calls[3], (std::pair{Ticks{}, int64_t{0}}));
}

TEST_F(ComposeViews, TheTagSelectorLaysOutFourToARowAndReportsOnlyATagTap) {
    signInAs(2);
    host(std::make_shared<BaseViewController>());
    struct Case {
        size_t items;
        double height;
    };
    // The height is 50 plus 40 for each started row of four: four tags give 90, five need a second
    // row and give 130, and none leaves the bare 50.
    for (const auto& c : {Case{4, 90}, Case{5, 130}, Case{0, 50}}) {
        SCOPED_TRACE(c.items);
        std::vector<std::string> names;
        for (size_t i = 0; i < c.items; ++i) names.push_back("圈子" + std::to_string(i));
        auto selector = ui::View::make<QuvTopicSelector>(names, nullptr);
        EXPECT_DOUBLE_EQ(selector->frame().height(), c.height);
        EXPECT_EQ(selector->tagButtons().size(), c.items);
        if (c.items == 5) {
            // Index 4 is back at the left margin of 10 and one row of 40 below the first row,
            // which itself starts 10 under the title.
            EXPECT_EQ(selector->tagButtons()[4]->frame().origin,
                      (ui::Point{10, selector->titleLabel()->frame().maxY() + 10 + 40}))
                << "the fifth starts the second row";
        }
    }

    std::vector<uint64_t> picked;
    auto record = [&picked](uint64_t index) { picked.push_back(index); };
    auto selector = ui::View::make<QuvTopicSelector>(std::vector<std::string>{"亲子阅读", "科学小实验"}, record);
    selector->show();
    letTimePass(500);
    ASSERT_TRUE(selector->superview());
    // A point that falls on the overlay and not on the panel, so it closes the selector without
    // touching a tag.
    input.tap({20, 540});
    letTimePass(500);
    EXPECT_FALSE(selector->superview()) << "the overlay closes it";
    // Each way of closing gets a new selector, since the one before has already left its
    // superview. All of them share the same recorder.
    selector = ui::View::make<QuvTopicSelector>(std::vector<std::string>{"亲子阅读", "科学小实验"}, record);
    selector->show();
    letTimePass(500);
    ASSERT_TRUE(tap(*selector->closeButton()));
    letTimePass(500);
    EXPECT_FALSE(selector->superview());
    // Checked before the third selector is shown, so the single index found at the end can have
    // come only from the tap on a tag.
    EXPECT_TRUE(picked.empty()) << "neither reports a tag";
    selector = ui::View::make<QuvTopicSelector>(std::vector<std::string>{"亲子阅读", "科学小实验"}, record);
    selector->show();
    letTimePass(500);
    ASSERT_TRUE(tap(*selector->tagButtons()[1]));
    letTimePass(500);
    EXPECT_EQ(picked, (std::vector<uint64_t>{1}));
    EXPECT_FALSE(selector->superview());
}

TEST_F(ComposeViews, TheClassChecklistFollowsEveryClassAndHandsBackInTickOrder) {
    signInAs(1);
    const std::vector<std::shared_ptr<ClassModel>> classes = {klass(41, "三年级一班"), klass(42, "三年级二班"),
                                                              klass(43, "三年级三班")};
    // The first list gives the rows and the second the classes ticked beforehand. Row 0 is "全部",
    // so the classes take rows 1 to 3.
    auto list = ui::View::make<SelectSynchTypeView>(ui::Rect{0, 0, 320, 300}, 1, classes, classes);
    EXPECT_TRUE(list->isChecked(0)) << "every class preselected ticks \"全部\"";
    // Unticking "全部" clears the classes along with it, which gives the following steps an empty
    // list to start from.
    list->selectIndex(0);
    for (int64_t row = 0; row <= 3; ++row) EXPECT_FALSE(list->isChecked(row));
    list->selectIndex(3);
    list->selectIndex(1);
    EXPECT_FALSE(list->isChecked(0));
    list->selectIndex(2);
    EXPECT_TRUE(list->isChecked(0)) << "ticking the last class ticks \"全部\"";
    // "全部" was ticked by the list itself after the last class, so its 0 stands at the end, behind
    // the classes in their tick order.
    EXPECT_EQ(list->selectedIndexArray(), (std::vector<int64_t>{3, 1, 2, 0}));
    list->selectIndex(1);
    EXPECT_FALSE(list->isChecked(0)) << "unticking one unticks \"全部\"";
    // Unticking class row 1 takes two entries out of {3, 1, 2, 0}: the 1 itself and the 0 of "全部".
    EXPECT_EQ(list->selectedIndexArray(), (std::vector<int64_t>{3, 2}));

    auto empty =
        ui::View::make<SelectSynchTypeView>(ui::Rect{0, 0, 320, 300}, 1, std::vector<std::shared_ptr<ClassModel>>{},
                                            std::vector<std::shared_ptr<ClassModel>>{});
    EXPECT_TRUE(empty->isChecked(0)) << "no class: \"全部\" alone, ticked";
}

TEST_F(ComposeViews, ThePublishRangeScreenHandsTheClassesBackToTheComposeScreen) {
    runAs(edition::kWendaro);
    signInAs(1);
    // The range screen is handed no classes by the test; it finds them in the local table, so they
    // are stored before it opens.
    storeClasses({klass(41, "三年级一班"), klass(42, "三年级二班"), klass(43, "三年级三班")});
    auto compose = std::make_shared<SendSchoolNewsOrTopicsViewController>();
    compose->setSendCirclesType(1);
    compose->circleIdType = 2;
    auto nav = host(compose);
    ASSERT_TRUE(compose->dynamicBtn);
    EXPECT_EQ(compose->dynamicPrefixLabel->text(), "发布范围");
    // In this edition the row leads to a screen of its own and not to the picker, so the result is
    // looked for on top of the navigation stack.
    ASSERT_TRUE(tap(*compose->dynamicBtn));
    letTimePass(500);
    auto range = std::dynamic_pointer_cast<SelectCircleSendTypeViewController>(nav->topViewController());
    ASSERT_TRUE(range);
    EXPECT_EQ(range->title(), "发布范围");
    EXPECT_EQ(range->synchType, 1) << "a class post comes with a class range";
    auto checklist = range->synchTypeView();
    EXPECT_FALSE(checklist->isHidden());
    // Rows 3 and 1 are the classes 43 and 41. Ticking the later one first makes the tick order
    // visible in the ids and in the range text.
    checklist->selectIndex(3);
    checklist->selectIndex(1);
    range->confirm();
    letTimePass(500);
    EXPECT_EQ(nav->topViewController(), compose);
    EXPECT_EQ(compose->classIds, "43,41") << "in the order ticked";
    EXPECT_EQ(compose->rangeValue(), "三年级三班;三年级一班;共2个班");
    EXPECT_TRUE(compose->synchToClass);

    ASSERT_TRUE(tap(*compose->dynamicBtn));
    letTimePass(500);
    range = std::dynamic_pointer_cast<SelectCircleSendTypeViewController>(nav->topViewController());
    ASSERT_TRUE(range);
    // On reopening, the earlier choice comes back in the order of the rows, {1, 3}, although it
    // was ticked as 3 and then 1.
    ASSERT_EQ(range->synchTypeView()->selectedIndexArray(), (std::vector<int64_t>{1, 3}))
        << "the classes chosen before";
    // Unticks both, so that confirming meets a class range without a class. The screen must then
    // stay on top, with its message shown.
    range->synchTypeView()->selectIndex(1);
    range->synchTypeView()->selectIndex(3);
    ASSERT_TRUE(range->synchTypeView()->selectedIndexArray().empty());
    range->confirm();
    letTimePass(300);
    EXPECT_TRUE(overlayShows(SelectCircleSendTypeViewController::kNoClassText)) << "a class range needs a class";
    EXPECT_EQ(nav->topViewController(), range);
    letTimePass(3000);
    // Lays the table out first, so that a cell exists to be tapped. Its first row switches the
    // range to the school circle, seen as synchType 0.
    range->tableView->layoutIfNeeded();
    ASSERT_TRUE(tap(*range->tableView->cellForRowAtIndexPath(ui::IndexPath::forRow(0, 0))));
    letTimePass(500);
    EXPECT_EQ(range->synchType, 0);
    range->confirm();
    letTimePass(500);
    EXPECT_EQ(nav->topViewController(), compose) << "the school circle never refuses";
    EXPECT_EQ(compose->rangeValue(), "校圈动态");
    // The school range drops the classes chosen earlier: the optional is empty again and not an
    // empty string.
    EXPECT_FALSE(compose->classIds);
    EXPECT_EQ(compose->circleIdType, 2) << "the range screen leaves the circle as it was";
    runAs(edition::kTarsel);
}

TEST_F(ComposeViews, TheVisibleClassesListCountsAndNamesThePostsClasses) {
    signInAs(1);
    auto root = std::make_shared<BaseViewController>();
    auto nav = host(root);
    std::vector<std::shared_ptr<JXQTargetClassModel>> classes;
    for (const auto& [id, name] : {std::pair{41, "三年级一班"}, std::pair{42, "三年级二班"}}) {
        auto model = std::make_shared<JXQTargetClassModel>();
        model->classId = id;
        model->name = name;
        classes.push_back(model);
    }
    // The classes travel to the screen as a route parameter, which the callback fills in by name.
    RouteHelper::navigationToVCWithSelf(root, "CircleSendRangeListViewController",
                                        [&](RouteParameters& p) { p["modelForClasses"] = classes; });
    letTimePass(500);
    auto list = std::dynamic_pointer_cast<CircleSendRangeListViewController>(nav->topViewController());
    ASSERT_TRUE(list);
    EXPECT_EQ(list->title(), "该动态可见班级(2)");
    list->tableView->layoutIfNeeded();
    EXPECT_EQ(list->tableView->cellForRowAtIndexPath(ui::IndexPath::forRow(1, 0))->textLabel()->text(), "三年级二班");

    // The second list is opened on top of the first, this time with no classes. The vector is
    // spelled out with its type, so the entry holds the same type as before.
    RouteHelper::navigationToVCWithSelf(list, "CircleSendRangeListViewController", [](RouteParameters& p) {
        p["modelForClasses"] = std::vector<std::shared_ptr<JXQTargetClassModel>>{};
    });
    letTimePass(500);
    auto none = std::dynamic_pointer_cast<CircleSendRangeListViewController>(nav->topViewController());
    // The comparison with the first list makes sure a new screen was pushed; otherwise the old
    // one, still on top, could be taken for it.
    ASSERT_TRUE(none && none != list);
    EXPECT_EQ(none->title(), "该动态可见班级(0)");
    // No classes means no rows at all, so the list puts no placeholder in their place.
    EXPECT_EQ(none->tableView->numberOfRowsInSection(0), 0);
}
