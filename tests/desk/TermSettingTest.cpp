// The term-setting screen on virtual time set to 2015-09-10, driven through
// the event layer: a row opens the date panel, "确定" checks the picked day
// (each refusal with its text, the record unchanged), an accepted day is
// stored at once, the server's default dates are taken unchecked, the week
// line follows, and going back hands the desk the number of weeks.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "desk/CPTermSettingViewController.h"
#include "desk/DeskLook.h"
#include "desk/DeskMainViewController.h"
#include "desk/MainIndexModuleData.h"
#include "platform/foundation/Calendar.h"
#include "platform/ui/BarItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/ProgressOverlay.h"
#include "study/CPModuleData.h"
#include "tests/support/EditionRows.h"
#include "tests/support/ShellFixture.h"
#include "tests/support/Waiting.h"
#include "views/rows/TzNameValue.h"

using namespace quv;
using namespace quv::test;
using platform::ui::EventInjector;

namespace {

// The date must exist in the calendar, because the result is dereferenced without a check. Noon is
// the default hour; tests pass other hours to show that the screen compares days and not moments.
// For example, 23:00 on September 10 is later than the test clock's 10:00 and still counts as
// today.
platform::Date localDay(int year, int month, int day, int hour = 12) {
    return *platform::Calendar::current().date(year, month, day, hour);
}

// Writes both rows straight to the disk record under the ids "1" and "2", in the order that
// storedRecord() and the table rows use. An empty string stands for a day not yet set. Call it
// before open(), so that the new screen starts from this record.
void storeRecord(const std::string& start, const std::string& end) {
    CPModuleData::saveSchoolSettingToDisk(
        {TzNameValueModel::createModelWithModelId("1", std::string("开学日期"), start),
         TzNameValueModel::createModelWithModelId("2", std::string("期末日期"), end)});
}

// Reads the disk again on each call, so it shows what was saved and not what the screen displays.
// A row without a value becomes "?", which keeps it apart from a stored empty string; no record at
// all gives an empty list.
std::vector<std::string> storedRecord() {
    std::vector<std::string> values;
    auto record = CPModuleData::getSchoolSettingModelListFromDisk();
    if (record) {
        for (const auto& row : *record) values.push_back(row->val.value_or("?"));
    }
    return values;
}

// The desk as the term screen's way back: it asks nothing and notes the
// weeks the term screen hands it.
class QuietDesk : public DeskMainViewController {
public:
    void createEvents() override {}
    // Notes the number first and then lets the real desk handle it, so the desk still reacts as
    // usual.
    void setTotalWeek(double weeks) override {
        handed.push_back(weeks);
        DeskMainViewController::setTotalWeek(weeks);
    }
    // In order of arrival, calls made by a test itself included. The tests read back(), which
    // needs at least one earlier call.
    std::vector<double> handed;
};

}  // namespace

class TermSetting : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // The clock is set before the sign-in and before a screen exists, so "today" is September
        // 10, 10:00 local time, for all that follows. The day limits in the tests below are
        // counted from this date.
        clock.clock().set(platform::TimePoint(platform::Duration(localDay(2015, 9, 10, 10).millisSince1970())));
        signInTestRole();
    }

    // The desk at the root and the term screen pushed over it.
    void open() {
        // Each call replaces the desk, the navigation and the screen, so a test may call it in a
        // loop and get a screen that has kept nothing from the round before.
        desk = std::make_shared<QuietDesk>();
        nav = host(desk);
        screen = std::make_shared<CPTermSettingViewController>();
        nav->pushViewController(screen, false);
        letTimePass();
    }

    // Picks the day for the row through the date panel and confirms it.
    void pick(long row, platform::Date day) {
        auto cell = screen->mainTableView()->cellForRowAtIndexPath(platform::ui::IndexPath::forRow(row, 0));
        // A failed ASSERT in this helper ends only the helper; the calling test runs on and
        // reports its own mismatches as well.
        ASSERT_TRUE(cell);
        ASSERT_TRUE(tap(*cell));
        auto panel = screen->datePanel();
        ASSERT_TRUE(panel);
        ASSERT_TRUE(EventInjector::isVisible(*panel));
        // The day is set on the picker directly, and only the row and the button go through real
        // taps. The layout pass after it gives the button its final frame before the tap is aimed.
        panel->datePicker()->setDate(day);
        window->layoutIfNeeded();
        // The search is limited to the panel, so a button with the same text elsewhere on the
        // screen cannot be hit.
        auto confirm = EventInjector::findByText("确定", panel.get());
        ASSERT_TRUE(confirm);
        ASSERT_TRUE(tap(*confirm));
        // This holds for refused days too, since the refusal cases also come through here: the
        // panel closes and the refusal appears as a prompt.
        EXPECT_FALSE(panel->superview()) << "the panel closes";
    }

    // The texts of the view overlays now on the screen.
    std::vector<std::string> prompts() {
        std::vector<std::string> texts;
        // An overlay that is hidden or has faded to an alpha of 0.01 or less counts as gone, even
        // if it is still in the view tree.
        for (const auto& view : inWindows([](const platform::ui::View& v) {
                 return dynamic_cast<const platform::ui::ProgressOverlay*>(&v) != nullptr && !v.isHidden() &&
                        v.alpha() > 0.01;
             })) {
            auto overlay = std::dynamic_pointer_cast<platform::ui::ProgressOverlay>(view);
            // Overlays without a text, such as a bare spinner, are left out, so an empty result
            // means that no message is showing.
            if (overlay && !overlay->labelText().empty()) texts.push_back(overlay->labelText());
        }
        return texts;
    }

    // Reads the right-hand label of both rows from the live cells. "?" marks a row with no cell or
    // a cell of another class, so it cannot pass for an unset, empty value.
    std::vector<std::string> shownValues() {
        std::vector<std::string> values;
        for (long row = 0; row < 2; ++row) {
            auto cell = std::dynamic_pointer_cast<TzNameValueCell>(
                screen->mainTableView()->cellForRowAtIndexPath(platform::ui::IndexPath::forRow(row, 0)));
            values.push_back(cell ? cell->rightLabel()->text() : "?");
        }
        return values;
    }

    std::shared_ptr<QuietDesk> desk;
    std::shared_ptr<BaseNavigationViewController> nav;
    std::shared_ptr<CPTermSettingViewController> screen;
};

TEST_F(TermSetting, ARoleWithoutRecordStartsEmptyAndHandsTheDeskNoWeeks) {
    open();
    EXPECT_EQ(screen->title(), "设置教学周期");
    EXPECT_EQ(screen->funcDataList().size(), 2u);
    EXPECT_EQ(shownValues(), (std::vector<std::string>{"", ""}));
    EXPECT_EQ(screen->currentTermWeekLabel()->text(), "");
    EXPECT_EQ(screen->totalWeeks(), 0);
    EXPECT_EQ(screen->mainTableView()->frame(), (platform::ui::Rect{0, 0, 320, 88}));
    // The offsets add up from the table's bottom edge at 88: the tip starts at 125, and the button
    // below starts at 125 + 40 + 15 = 180.
    EXPECT_EQ(screen->tipLable()->frame().y(), 88 + 13 + 14 + 10);
    EXPECT_EQ(screen->defaultSetBtn()->frame(), (platform::ui::Rect{30, 88 + 13 + 14 + 10 + 40 + 15, 260, 40}));
    // A number other than zero goes in first, so the 0 expected after going back can only come
    // from a new call and not from an untouched desk.
    desk->setTotalWeek(9);
    screen->popViewController();
    letTimePass();
    EXPECT_EQ(desk->handed.back(), 0);
    EXPECT_EQ(nav->topViewController(), desk);
}

TEST_F(TermSetting, EveryLookStoresAPickedDayAtOnceOrLeavesItToItsButton) {
    for (const auto& [name, row] : editionRows(DeskLook::table())) {
        SCOPED_TRACE(name);
        runAs(name);
        // Compares addresses: the look in use must be this very row of the table, which proves
        // that runAs() took effect before the screen is built.
        ASSERT_EQ(&DeskLook::current(), row);
        storeRecord("", "");
        open();
        auto item = nav->navigationBar()->topItem()->rightBarButtonItem();
        EXPECT_EQ(item != nullptr, row->termSettingsSaveButton);
        pick(0, localDay(2015, 9, 9, 1));
        letTimePass(3000);
        // With a save button the record stays empty after the pick, while the row already shows
        // the new day. Without one, the same pick is on disk at once.
        EXPECT_EQ(storedRecord(), row->termSettingsSaveButton ? (std::vector<std::string>{"", ""})
                                                              : (std::vector<std::string>{"2015-09-09", ""}));
        EXPECT_EQ(shownValues().front(), "2015-09-09");
        // The window lets go of the screens before the fixture does, and the time that passes lets
        // pending work end under the edition it began in. Only then does the next round switch
        // editions.
        window->setRootViewController(nullptr);
        nav.reset();
        screen.reset();
        desk.reset();
        letTimePass(3000);
    }
}

TEST_F(TermSetting, EachPickedDayIsCheckedThenStoredAtOnce) {
    struct Case {
        const char* name;
        std::string start, end;  // the record before
        long row;
        platform::Date day;
        std::string refusal;                  // "" : accepted
        std::vector<std::string> afterwards;  // the stored record
        // Left empty when no line is expected, which is so whenever one of the two days is
        // missing.
        std::string weekLine = "";
    };
    // The cases sit on both sides of each limit. Five weeks are 35 days: from September 1, October
    // 5 is day 34 and refused, October 6 is day 35 and accepted. Twenty-five weeks are 175 days:
    // February 23 passes, February 24 does not. Weeks are cut to whole ones, so the 121 days to
    // December 31 give 17.
    const std::vector<Case> cases = {
        {.name = "a start today",
         .start = "",
         .end = "",
         .row = 0,
         .day = localDay(2015, 9, 10),
         .refusal = "开学日期要小于当前日期",
         .afterwards = {"", ""}},
        {.name = "an end today",
         .start = "",
         .end = "",
         .row = 1,
         .day = localDay(2015, 9, 10, 23),
         .refusal = "期末日期要大于当前日期",
         .afterwards = {"", ""}},
        {.name = "a start yesterday without an end",
         .start = "",
         .end = "",
         .row = 0,
         .day = localDay(2015, 9, 9, 1),
         .afterwards = {"2015-09-09", ""}},
        {.name = "an end 34 days after the start",
         .start = "2015-09-01",
         .end = "",
         .row = 1,
         .day = localDay(2015, 10, 5),
         .refusal = "期末日期至少要比开学日期晚5周",
         .afterwards = {"2015-09-01", ""}},
        {.name = "an end 35 days after the start",
         .start = "2015-09-01",
         .end = "",
         .row = 1,
         .day = localDay(2015, 10, 6),
         .afterwards = {"2015-09-01", "2015-10-06"},
         .weekLine = "本学期周数: 5周"},
        {.name = "an end 175 days after the start",
         .start = "2015-09-01",
         .end = "",
         .row = 1,
         .day = localDay(2016, 2, 23),
         .afterwards = {"2015-09-01", "2016-02-23"},
         .weekLine = "本学期周数: 25周"},
        {.name = "an end 176 days after the start",
         .start = "2015-09-01",
         .end = "",
         .row = 1,
         .day = localDay(2016, 2, 24),
         .refusal = "最大设置学期周期数为25周",
         .afterwards = {"2015-09-01", ""}},
        {.name = "a start 34 days before the end",
         .start = "",
         .end = "2015-10-13",
         .row = 0,
         .day = localDay(2015, 9, 9),
         .refusal = "开学日期至少要比期末日期早5周",
         .afterwards = {"", "2015-10-13"}},
        {.name = "a start 35 days before the end",
         .start = "",
         .end = "2015-10-14",
         .row = 0,
         .day = localDay(2015, 9, 9),
         .afterwards = {"2015-09-09", "2015-10-14"},
         .weekLine = "本学期周数: 5周"},
        {.name = "a start 176 days before the end",
         .start = "",
         .end = "2016-02-28",
         .row = 0,
         .day = localDay(2015, 9, 5),
         .refusal = "最大设置学期周期数为25周",
         .afterwards = {"", "2016-02-28"}},
        {.name = "the last day of December keeps its own year",
         .start = "2015-09-01",
         .end = "",
         .row = 1,
         .day = localDay(2015, 12, 31),
         .afterwards = {"2015-09-01", "2015-12-31"},
         .weekLine = "本学期周数: 17周"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        storeRecord(c.start, c.end);
        open();
        pick(c.row, c.day);
        if (c.refusal.empty()) {
            EXPECT_TRUE(prompts().empty());
        } else {
            EXPECT_EQ(prompts(), (std::vector<std::string>{c.refusal}));
            letTimePass(2500);
            EXPECT_TRUE(prompts().empty()) << "the prompt hides after 1.5 seconds";
        }
        EXPECT_EQ(storedRecord(), c.afterwards);
        // Disk and screen are both compared with the same list, so a refused day must not linger
        // in the row either.
        EXPECT_EQ(shownValues(), c.afterwards);
        EXPECT_EQ(screen->currentTermWeekLabel()->text(), c.weekLine);
        if (!c.weekLine.empty()) {
            // The line keeps its right edge at 310, ten points inside the 320-point width,
            // whatever its text.
            EXPECT_EQ(screen->currentTermWeekLabel()->frame().maxX(), 320 - 10);
        }
    }
}

TEST_F(TermSetting, TheServersDefaultDatesAreTakenUncheckedAndTheDeskGetsTheWeeks) {
    storeRecord("2015-09-01", "");
    // A term that starts after today and lasts 11 days: no rule applies to the server's dates.
    reply(DataConfig::GET_MAININDEX_MODULE(), MainIndexModuleData::kDefaultWeekCmd,
          {{"start", localDay(2015, 9, 20, 0).millisSince1970()}, {"end", localDay(2015, 10, 1, 0).millisSince1970()}});
    open();
    ASSERT_TRUE(tap(*screen->defaultSetBtn()));
    // The reply fills both days, so the start stored above is overwritten as well and not only the
    // missing end. September 20 to October 1 is 11 days, hence one whole week.
    ASSERT_TRUE(WAIT_FOR(storedRecord() == std::vector<std::string>{"2015-09-20", "2015-10-01"}));
    letTimePass();
    EXPECT_EQ(bodiesFor(DataConfig::GET_MAININDEX_MODULE(), MainIndexModuleData::kDefaultWeekCmd).at(0)["type"], 1);
    EXPECT_EQ(shownValues(), (std::vector<std::string>{"2015-09-20", "2015-10-01"}));
    EXPECT_EQ(screen->currentTermWeekLabel()->text(), "本学期周数: 1周");

    // Replaces the first answer for the same command. September 1 to January 20 is 141 days, and
    // 141 / 7 cut to a whole number is 20.
    reply(DataConfig::GET_MAININDEX_MODULE(), MainIndexModuleData::kDefaultWeekCmd,
          {{"start", localDay(2015, 9, 1, 0).millisSince1970()}, {"end", localDay(2016, 1, 20, 0).millisSince1970()}});
    ASSERT_TRUE(tap(*screen->defaultSetBtn()));
    ASSERT_TRUE(WAIT_FOR(screen->totalWeeks() == 20));
    letTimePass();
    EXPECT_EQ(screen->currentTermWeekLabel()->text(), "本学期周数: 20周");
    keepScreenshot("term-setting");

    // A failure hides the loading and changes nothing.
    replyFailure(DataConfig::GET_MAININDEX_MODULE(), MainIndexModuleData::kDefaultWeekCmd, 0, "忙");
    ASSERT_TRUE(tap(*screen->defaultSetBtn()));
    // Waits for the third request to be recorded, because a failure changes nothing on the screen
    // that could be waited for.
    ASSERT_TRUE(
        WAIT_FOR(bodiesFor(DataConfig::GET_MAININDEX_MODULE(), MainIndexModuleData::kDefaultWeekCmd).size() == 3));
    letTimePass();
    EXPECT_TRUE(prompts().empty());
    EXPECT_EQ(storedRecord(), (std::vector<std::string>{"2015-09-01", "2016-01-20"}));

    // Back: the desk hears 20 weeks.
    screen->popViewController();
    letTimePass();
    EXPECT_EQ(desk->handed.back(), 20);
    EXPECT_EQ(nav->topViewController(), desk);
}

TEST(TermWeeks, WholeDaysThenWholeWeeks) {
    EXPECT_EQ(CPTermSettingViewController::totalWeeksBetween("2015-09-01", "2016-01-20"), 20);
    EXPECT_EQ(CPTermSettingViewController::totalWeeksBetween("2015-09-01", "2015-09-07"), 0);
    // 31 days backwards is -4.43 weeks, cut towards zero to -4; rounding down would give -5.
    EXPECT_EQ(CPTermSettingViewController::totalWeeksBetween("2015-09-01", "2015-08-01"), -4);
    // An empty day or one not written with dashes gives no value, which callers can tell from a
    // real 0 such as the six-day term above.
    EXPECT_EQ(CPTermSettingViewController::totalWeeksBetween("2015-09-01", ""), std::nullopt);
    EXPECT_EQ(CPTermSettingViewController::totalWeeksBetween("2015/09/01", "2015-10-01"), std::nullopt);
}
