// The homework reports through the event layer: the teacher's tabs, each
// asking the server once, with their pies, person grids of rows of 77 and
// bar headers; the parent's one-page report from one request with its pie
// adjustments and time-spent bars; and rendered pictures of the teacher's
// checking screen and a report pie, kept for a look.
#include "homework/HomeworkReportForParentView.h"
#include "homework/HomeworkReportForTeacherView.h"
#include "homework/HomeworkReportTabs.h"
#include "tests/homework/HomeworkDetailFixture.h"
#include "tests/support/Waiting.h"
#include "views/charts/PieChartView.h"
#include "views/charts/ZDProgressView.h"
#include "views/grids/TzIconCollectionView.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;
using platform::ui::IndexPath;

namespace {

// Drives the report screens with prepared server replies, taps and simulated time, then reads the
// requests sent and the views shown. A test signs in, sets its replies and only then opens a
// report, because opening already sends the first request. The report class follows from the role
// signed in, so a test asks for the class that fits its role. Between steps the tests wait for a
// loaded value and for the traffic to end, since a tap or a request count made too early would
// meet a half-built screen. Student ids in the replies link to persons in the address book.
class HomeworkReportScreens : public HomeworkDetailTest {
protected:
    // Returns null when the signed-in role leads to another report class, which the callers catch
    // with ASSERT_TRUE; an ASSERT here would not compile in a function that returns a value.
    template <class Screen>
    std::shared_ptr<Screen> openReport(int64_t homeworkId) {
        auto screen = std::dynamic_pointer_cast<Screen>(homeworkReportForCurrentRole(homeworkId));
        if (!screen) return nullptr;
        nav = host(screen);
        WAIT_FOR(nothingUnderWay());
        return screen;
    }
    // Student ids 101.. for that many persons, as the server lists them.
    static std::string studentIds(int count, int from = 101) {
        std::string ids;
        // The comma goes before all but the first id: studentIds(3, 201) gives "201,202,203", and
        // a count of 0 gives an empty text.
        for (int i = 0; i < count; ++i) ids += (i ? "," : "") + std::to_string(from + i);
        return ids;
    }
    // Parents of that many students from the student id on, in the address book.
    static void storeStudents(int from, int count) {
        std::vector<std::shared_ptr<PersonModel>> persons;
        for (int i = 0; i < count; ++i) {
            // Person ids are 8000 plus the student id, so storing 101 to 109 gives 8101 to 8109
            // and storing 201 to 208 gives 8201 to 8208, with no clash between the two calls. The
            // replies name persons by student id.
            persons.push_back(modelFromDictionary<PersonModel>(json{{"id", 8000 + from + i},
                                                                    {"name", "家长" + std::to_string(from + i)},
                                                                    {"type", 2},
                                                                    {"studentId", from + i},
                                                                    {"stuName", "学生" + std::to_string(from + i)}}));
        }
        // An ASSERT in a helper ends only the helper, so a failed store is recorded while the
        // calling test runs on.
        ASSERT_TRUE(PersonTable::sharedPersonTable()->inserPersons(persons));
    }
    // Opens a group of a tab by its header's button, as a person taps it.
    bool openGroup(HomeworkReportTabViewController& tab, long section) {
        auto table = tab.mainTable();
        table->layoutIfNeeded();
        // A tap needs the header on the screen, and the header view is fetched only after the
        // second layout, once scrolling has brought its section into view.
        table->scrollRectToVisible(table->rectForHeaderInSection(section), false);
        table->layoutIfNeeded();
        auto header = table->headerViewForSection(section);
        if (!header) return false;
        auto buttons = platform::ui::EventInjector::findAll(
            [](const platform::ui::View& v) { return dynamic_cast<const platform::ui::Button*>(&v) != nullptr; },
            header.get());
        // The last button found in the header is the one tapped. The time that passes afterwards
        // lets the group finish opening or closing before anyone measures it.
        if (buttons.empty() || !tap(*buttons.back())) return false;
        letTimePass(600);
        return true;
    }
    static double groupRowHeight(HomeworkReportTabViewController& tab, long section) {
        auto table = tab.mainTable();
        table->layoutIfNeeded();
        // A closed group has no rows and gives -1, which keeps it apart from an open group of
        // nobody, whose row has height 0.
        if (table->numberOfRowsInSection(section) == 0) return -1;
        return table->rectForRowAtIndexPath(IndexPath::forRow(0, section)).height();
    }
};

TEST_F(HomeworkReportScreens, EachTeacherTabAsksOnceWhenFirstChosen) {
    signInWithClass(1);
    replyHomework(M::kCheckInfoCmd, {{"readedItems", "101,102"}, {"notReadedItems", "103"}});
    replyHomework(M::kProcessInfoCmd, {{"finishedItems", "101"},
                                       {"notFinishedItems", "102"},
                                       {"notFeedbackedItems", "103,104"},
                                       {"notFinishedComments", json::array()}});
    replyHomework(M::kReportOfTeacherCmd, {{"items", {{{"title", "半小时内"}, {"percent", 45.6}, {"users", "6001"}}}}});
    auto report = openReport<HomeworkReportForTeacherView>(41);
    ASSERT_TRUE(report);
    EXPECT_EQ(report->title(), "作业报告");
    ASSERT_TRUE(WAIT_FOR(report->consultView()->checkInfo() != nullptr));
    WAIT_FOR(nothingUnderWay());
    EXPECT_EQ(sent(M::kCheckInfoCmd).size(), 1u);
    EXPECT_EQ(sent(M::kCheckInfoCmd)[0]["homeworkId"], 41);
    EXPECT_TRUE(sent(M::kProcessInfoCmd).empty());
    EXPECT_TRUE(sent(M::kReportOfTeacherCmd).empty());
    EXPECT_EQ(report->currentView(), report->consultView());
    EXPECT_EQ(report->bottomLabel()->text(), "报告统计截止：2026-03-02 16:00");
    keepScreenshot("homework-report-reading");
    letTimePass(1000);

    // "完成情况" twice, "完成耗时", then back to "查阅情况" and to "完成情况"; each tap
    // once the tab before has its answer (its prompt covers the screen until then).
    auto choose = [&](const char* title, const std::function<bool()>& loaded) {
        // Waits for the value, then for time and traffic, because on a second visit the loaded
        // condition is already true and would return at once, before a repeated request could be
        // seen.
        SCOPED_TRACE(title);
        ASSERT_TRUE(tapText(title, report->pageSelectView().get()));
        ASSERT_TRUE(waitFor("loaded", loaded));
        letTimePass(1500);
        WAIT_FOR(nothingUnderWay());
    };
    auto completionLoaded = [&] { return report->situationView()->finishInfo() != nullptr; };
    auto timeLoaded = [&] { return !report->finishTimeView()->dataSource().empty(); };
    choose("完成情况", completionLoaded);
    choose("完成情况", completionLoaded);
    choose("完成耗时", timeLoaded);
    choose("查阅情况", [] { return true; });
    choose("完成情况", completionLoaded);
    // After five taps over three tabs each command has still been sent once. The counts are taken
    // at the end so that a repeat caused by any of the taps shows.
    EXPECT_EQ(sent(M::kCheckInfoCmd).size(), 1u);
    EXPECT_EQ(sent(M::kProcessInfoCmd).size(), 1u);
    ASSERT_EQ(sent(M::kReportOfTeacherCmd).size(), 1u);
    EXPECT_EQ(sent(M::kReportOfTeacherCmd)[0]["type"], 1) << "time spent";
    EXPECT_EQ(report->currentView(), report->situationView());
    EXPECT_EQ(report->evaluateView()->requestsSent(), 0) << "no title leads to the difficulty tab";

    // The completion pie: three slices over the four persons.
    auto situation = report->situationView();
    situation->mainTable()->layoutIfNeeded();
    ASSERT_EQ(situation->mainTable()->numberOfSections(), 3);
    auto pie = situation->pieChart();
    ASSERT_TRUE(pie);
    ASSERT_EQ(pie->components.size(), 3u);
    EXPECT_EQ(pie->components[0]->title, "已完成");
    // Two of the four persons, 103 and 104, gave no feedback, so the third slice is 2 / 4 = 0.5;
    // the total is 1 + 1 + 2 = 4.
    EXPECT_FLOAT_EQ(pie->components[2]->value, 0.5f);
    EXPECT_EQ(pie->components[0]->totalCount, 4);
    keepScreenshot("homework-report-completion");
}

TEST_F(HomeworkReportScreens, GroupsOpenIntoGridsOfRowsOf77AndTheTimeTabBarsShowEachShare) {
    signInWithClass(1);
    struct Case {
        int read, unread;
        double readRow, unreadRow;
    };
    // Four persons share a line of 77: nine need three lines, 3 * 77 = 231, eight fill two, 2 * 77
    // = 154, and one or four need one. With nobody the row is there but has height 0.
    const Case cases[] = {
        {.read = 9, .unread = 8, .readRow = 231, .unreadRow = 154},
        {.read = 1, .unread = 4, .readRow = 77, .unreadRow = 77},
        {.read = 0, .unread = 0, .readRow = 0, .unreadRow = 0},
    };
    // Ids in a reply become persons through the address book, so as many students are stored as
    // the largest case names, from 101 for the readers and from 201 for the others.
    storeStudents(101, 9);
    storeStudents(201, 8);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.read) + "/" + std::to_string(c.unread));
        replyHomework(M::kCheckInfoCmd,
                      {{"readedItems", studentIds(c.read)}, {"notReadedItems", studentIds(c.unread, 201)}});
        auto report = openReport<HomeworkReportForTeacherView>(42);
        ASSERT_TRUE(report);
        auto consult = report->consultView();
        ASSERT_TRUE(WAIT_FOR(consult->checkInfo() != nullptr));
        letTimePass(1500);
        WAIT_FOR(nothingUnderWay());
        ASSERT_EQ(consult->mainTable()->numberOfSections(), 2);
        EXPECT_EQ(groupRowHeight(*consult, 0), -1) << "closed at first";
        ASSERT_TRUE(openGroup(*consult, 0));
        ASSERT_TRUE(openGroup(*consult, 1));
        EXPECT_EQ(groupRowHeight(*consult, 0), c.readRow);
        EXPECT_EQ(groupRowHeight(*consult, 1), c.unreadRow);
        auto pie = consult->pieChart();
        ASSERT_TRUE(pie);
        ASSERT_EQ(pie->components.size(), 2u);
        EXPECT_EQ(pie->components[0]->totalCount, c.read + c.unread);
        // Shares cannot be computed from a total of 0, so this case has fixed values: 0 for the
        // first slice and 100 for the second.
        if (c.read + c.unread == 0) {
            EXPECT_EQ(pie->components[0]->value, 0) << "the not-read slice fills the circle";
            EXPECT_EQ(pie->components[1]->value, 100);
        }
        // A second tap closes the group again.
        ASSERT_TRUE(openGroup(*consult, 0));
        EXPECT_EQ(groupRowHeight(*consult, 0), -1);
        // Each round opens a report of the same homework, so the old screen is taken off, released
        // and given time to settle before the next reply is set.
        window->setRootViewController(nullptr);
        nav.reset();
        letTimePass(3000);
    }
    EXPECT_EQ(homeworkReportGridHeight(9), 231);
    EXPECT_EQ(homeworkReportGridHeight(8), 154);

    // Five time options: four grids and an empty row of 80 for the fifth; 45.6 reads 46%.
    json items = json::array();
    for (int i = 0; i < 5; ++i) {
        items.push_back({{"title", "选项" + std::to_string(i)}, {"percent", i == 0 ? 45.6 : 10.0}, {"users", "101"}});
    }
    replyHomework(M::kCheckInfoCmd, {{"readedItems", ""}, {"notReadedItems", ""}});
    replyHomework(M::kReportOfTeacherCmd, {{"items", items}});
    auto report = openReport<HomeworkReportForTeacherView>(43);
    ASSERT_TRUE(report);
    ASSERT_TRUE(WAIT_FOR(report->consultView()->checkInfo() != nullptr));
    letTimePass(1500);
    ASSERT_TRUE(tapText("完成耗时", report->pageSelectView().get()));
    letTimePass(1500);
    auto times = report->finishTimeView();
    // Five entries in the data source show that the answer is in; the further wait lets the table
    // and its grids be built before they are counted.
    ASSERT_TRUE(WAIT_FOR(times->dataSource().size() == 5));
    letTimePass(1500);
    WAIT_FOR(nothingUnderWay());
    ASSERT_EQ(times->mainTable()->numberOfSections(), 5);
    for (size_t g = 0; g < 5; ++g) EXPECT_EQ(times->gridOf(g) != nullptr, g < 4) << g;
    ASSERT_TRUE(openGroup(*times, 4));
    EXPECT_EQ(groupRowHeight(*times, 4), 80);
    ASSERT_TRUE(openGroup(*times, 0));
    EXPECT_EQ(groupRowHeight(*times, 0), 77);
    auto header = times->mainTable()->headerViewForSection(0);
    ASSERT_TRUE(header);
    EXPECT_TRUE(platform::ui::EventInjector::findByText("46%", header.get()));
    EXPECT_TRUE(platform::ui::EventInjector::findByText("选项0", header.get()));
    auto bars = platform::ui::EventInjector::findAll(
        [](const platform::ui::View& v) { return dynamic_cast<const ZDProgressView*>(&v) != nullptr; }, header.get());
    ASSERT_EQ(bars.size(), 1u);
    // The teacher's bar takes the rounded percent: 45.6 becomes 46 and then 0.46, so bar and label
    // agree.
    EXPECT_DOUBLE_EQ(std::static_pointer_cast<ZDProgressView>(bars[0])->progress(), 0.46);
}

TEST_F(HomeworkReportScreens, TheParentsPiesFillAnEmptyChartAsTheTableSays) {
    struct Item {
        int64_t count;
        double percent;
    };
    struct Case {
        const char* name;
        bool completion;
        std::vector<Item> items;
        std::vector<float> values;
    };
    // In the reading pie a total of 0 gives the first slice 1 and the second 0, even though the
    // second came with 0.4. A third item without a count gets 1 in both pies, also beside counted
    // ones. Other values pass through as received, like 0.67 and 0.33.
    const Case cases[] = {
        {"reading, nobody counted: the first fills it", false, {{0, 0}, {0, 0.4}}, {1, 0}},
        {"reading counted, an empty third item gets the rest",
         false,
         {{2, 0.67}, {1, 0.33}, {0, 0}},
         {0.67f, 0.33f, 1}},
        {"reading counted, no third item", false, {{2, 0.67}, {1, 0.33}}, {0.67f, 0.33f}},
        {"completion, nobody counted: the third fills it", true, {{0, 0}, {0, 0}, {0, 0}}, {0, 0, 1}},
        {"completion, only the third counted", true, {{0, 0}, {0, 0}, {0, 0}, {3, 1}}, {0, 0, 1, 1}},
        {"completion counted", true, {{1, 0.25}, {1, 0.25}, {2, 0.5}}, {0.25f, 0.25f, 0.5f}},
        {"completion, an empty list", true, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HomeworkReportForParentView::Items items;
        int64_t total = 0;
        for (size_t i = 0; i < c.items.size(); ++i) {
            auto item = std::make_shared<HomeworkReportItem>();
            item->title = "组" + std::to_string(i);
            item->count = c.items[i].count;
            item->percent = c.items[i].percent;
            // Every slice is to carry the sum over all items, such as 2 + 1 + 0 = 3, not the count
            // of its own item.
            total += item->count;
            items.push_back(item);
        }
        const auto slices = HomeworkReportForParentView::pieSlices(items, c.completion);
        ASSERT_EQ(slices.size(), c.values.size());
        for (size_t i = 0; i < slices.size(); ++i) {
            EXPECT_FLOAT_EQ(slices[i]->value, c.values[i]) << i;
            EXPECT_EQ(slices[i]->totalCount, total);
            EXPECT_EQ(slices[i]->title, items[i]->title);
        }
        if (slices.size() >= 4) {
            const auto fourth = c.completion ? platform::ui::Color::withRGBA(1, 0.863, 0)
                                             : platform::ui::Color::withRGBA(0.078, 0.608, 0.633);
            EXPECT_TRUE(near(slices[3]->colour, fourth));
        }
        // pieSlices must put its adjusted values into the slices alone, because the items are the
        // reply's data, and writing 1 into a percent would change what is read from them later.
        for (size_t i = 0; i < items.size(); ++i) {
            EXPECT_EQ(items[i]->percent, c.items[i].percent) << "the items stay as received";
        }
    }
}

TEST_F(HomeworkReportScreens, TheParentsReportComesFromOneRequestWithItsBars) {
    signInWithClass(2);
    // Shares arrive as fractions here, 0.67 for 67%, whereas the teacher's time report gets 45.6
    // for 45.6%.
    replyHomework(
        M::kReportOfParentCmd,
        {{"readed",
          {{{"title", "已读"}, {"count", 2}, {"percent", 0.67}}, {{"title", "未读"}, {"count", 1}, {"percent", 0.33}}}},
         {"finished",
          {{{"title", "已完成"}, {"count", 1}, {"percent", 0.34}},
           {{"title", "做不完"}, {"count", 1}, {"percent", 0.33}},
           {{"title", "未反馈"}, {"count", 1}, {"percent", 0.33}}}},
         {"elapsed",
          {{{"title", "半小时内"}, {"count", 1}, {"percent", 0.456}},
           {{"title", "一小时以上"}, {"count", 2}, {"percent", 0.544}}}},
         {"difficulty", json::array()}});
    auto report = openReport<HomeworkReportForParentView>(44);
    ASSERT_TRUE(report);
    ASSERT_TRUE(WAIT_FOR(report->reportData() != nullptr));
    letTimePass(2000);
    EXPECT_EQ(sent(M::kReportOfParentCmd).size(), 1u);
    EXPECT_EQ(sent(M::kReportOfParentCmd)[0]["homeworkId"], 44);
    auto table = report->mainTableView();
    table->layoutIfNeeded();
    ASSERT_EQ(table->numberOfSections(), 3);
    EXPECT_EQ(table->numberOfRowsInSection(0), 1);
    EXPECT_EQ(table->numberOfRowsInSection(1), 1);
    EXPECT_EQ(table->numberOfRowsInSection(2), 2);
    EXPECT_EQ(table->rectForRowAtIndexPath(IndexPath::forRow(0, 0)).height(), 200);
    EXPECT_EQ(table->rectForRowAtIndexPath(IndexPath::forRow(1, 2)).height(), 40);
    // The pie rows above push the bars down, so the table is scrolled to section 2 and laid out
    // before a cell of that section is asked for.
    table->scrollToRowAtIndexPath(IndexPath::forRow(0, 2), platform::ui::TableViewScrollPosition::Top, false);
    table->layoutIfNeeded();
    auto bar = table->cellForRowAtIndexPath(IndexPath::forRow(0, 2));
    ASSERT_TRUE(bar);
    EXPECT_TRUE(platform::ui::EventInjector::findByText("46%", bar.get()));
    EXPECT_TRUE(platform::ui::EventInjector::findByText("人占", bar.get()));
    auto progress = platform::ui::EventInjector::findAll(
        [](const platform::ui::View& v) { return dynamic_cast<const ZDProgressView*>(&v) != nullptr; }, bar.get());
    ASSERT_EQ(progress.size(), 1u);
    // The parent's bar keeps the exact 0.456 although its label rounds to 46%, unlike the
    // teacher's, which is set to the rounded 0.46.
    EXPECT_DOUBLE_EQ(std::static_pointer_cast<ZDProgressView>(progress[0])->progress(), 0.456);
    // Back to the top, so that the kept picture begins with the first pie rather than with the
    // bars.
    table->setContentOffset({0, 0});
    table->layoutIfNeeded();
    keepScreenshot("homework-report-parent");
}

TEST_F(HomeworkReportScreens, TheTeachersCheckingScreenRendersItsPages) {
    signInWithClass(1);
    replyHomework(M::kCheckInfoCmd, {{"readedItems", "101,102"}, {"notReadedItems", "103,104"}});
    replyHomework(
        M::kProcessInfoCmd,
        {{"finishedItems", "101"},
         {"notFinishedItems", "102"},
         {"notFeedbackedItems", "103,104"},
         {"notFinishedComments",
          {{{"userId", 6002}, {"username", "周敏"}, {"userType", 2}, {"comment", "孩子发烧了，今天背不完。"}}}}});
    auto detail = openDetail(detailRow(45, {{"content", "背诵古诗《春晓》，并默写一遍，明天早读检查。"}}));
    // Both answers must be in before the picture is taken, or it would show pages without their
    // persons. The test itself asserts nothing about the look, which is left to whoever opens the
    // picture.
    ASSERT_TRUE(WAIT_FOR(detail->homeworkCheckedInfo() && detail->homeworkProcessInfo()));
    letTimePass(1000);
    keepScreenshot("homework-check-teacher");
}

}  // namespace
