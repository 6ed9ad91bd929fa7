// The two leave forms through the event layer: the teacher's request for
// students (the contact picker's values, the reason hint, the date bounds,
// "代请假成功" and the list of type 4 with cancel and call) and the parent's
// (the button's rules, the 500-character reason, the protected password,
// "发起请假申请成功" with the form reset, the list of type 3 and withdrawal).
#include <any>

#include "attendance/AddLeaveViewController.h"
#include "attendance/LeaveManageListViewController.h"
#include "contacts/AddressBookViewControllerDelegate.h"
#include "contacts/ContactModels.h"
#include "messages/MsgModuleData.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "shell/RouteHelper.h"
#include "tests/attendance/AttendanceScreenFixture.h"
#include "tests/support/CaseRecord.h"
#include "tests/support/ReplacedFactories.h"
#include "tests/support/Waiting.h"
#include "views/buttons/NbButton.h"
#include "views/input/PlaceholderTextView.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;
using platform::ui::EventInjector;
using platform::ui::IndexPath;

namespace {

// The contact picker's stand-in: records the values the route was given.
std::vector<RouteParameters>& pickerOpenings() {
    // One static record behind a function, so the route that writes it and the test that reads it
    // share the same list.
    static CaseRecord<std::vector<RouteParameters>> openings;
    return *openings;
}

// Opens no screen. It copies the parameters it was given, and the test then plays the picker
// itself by calling the delegate found among them.
class PickerStandInRoute : public BaseRoute {
public:
    void navigationToViewControllerAction() override { pickerOpenings().push_back(parameters); }
};

std::shared_ptr<PersonModel> parent(int64_t id, const std::string& name) {
    auto person = std::make_shared<PersonModel>();
    person->personId = id;
    person->name = name;
    return person;
}

}  // namespace

class LeaveForms : public AttendanceScreenTest {
protected:
    void SetUp() override {
        AttendanceScreenTest::SetUp();
        // Emptied before the factory is replaced, so the counts of openings in a test start at
        // zero.
        pickerOpenings().clear();
        routes_.replace("RouterForAddressBookViewController", [] { return std::make_shared<PickerStandInRoute>(); });
    }
    void TearDown() override {
        AttendanceScreenTest::TearDown();
        routes_.restore();
    }
    // Section 0 holds the teacher's form rows and section 1 the leave entries. Tests ask for a row
    // again after a change instead of keeping an old cell.
    std::shared_ptr<platform::ui::TableViewCell> rowOf(platform::ui::TableView& table, long row, long section = 0) {
        return table.cellForRowAtIndexPath(IndexPath::forRow(row, section));
    }

private:
    ReplacedFactories<RouteRegistry> routes_;
};

TEST_F(LeaveForms, TheTeacherFilesLeaveForTwoChosenParentsAndCancelsIt) {
    signInAs(5001, 1);
    // The leading 4 is the list type this reply belongs to, matching the type checked in the
    // request below.
    serveLeaveLists({{4, {leaveJson(31, 2, 5, {{"agent", "王晓岚"}})}}});
    replyAttendance(M::kTeacherLeaveCmd, {{"id", 32}});
    replyAttendance(M::kCancelLeaveCmd);
    auto screen = std::make_shared<AddLeaveViewController>();
    screen->classId = "41";
    host(screen);
    ASSERT_TRUE(waitForSent(M::kLeaveListCmd, 1));
    ASSERT_TRUE(waitForRefreshed(*screen));
    EXPECT_EQ(screen->title(), "代学生请假");
    EXPECT_EQ(sent(M::kLeaveListCmd)[0]["type"], 4);
    EXPECT_EQ(leaveIds(screen->leavesArray()), (std::vector<int64_t>{31}));
    auto& table = *screen->tableView;

    // Without a student nothing is sent.
    ASSERT_TRUE(tap(*screen->summitBtn()));
    // The pause gives a wrongly sent request time to appear; without it the empty check below
    // would prove little.
    letTimePass(100);
    EXPECT_TRUE(prompted("请选择代请假学生"));
    EXPECT_TRUE(sent(M::kTeacherLeaveCmd).empty());
    letTimePass(3000);  // the prompt goes away

    // The picker of the class's parents, at most 10.
    ASSERT_TRUE(tap(*rowOf(table, 0)));
    letTimePass();
    ASSERT_EQ(pickerOpenings().size(), 1u);
    // A reference into the record's vector. The second opening appends to that vector and may move
    // its elements, so values must not be read after that tap.
    const RouteParameters& values = pickerOpenings()[0];
    EXPECT_EQ(route::number(values, "MaxPersonCount"), 10);
    EXPECT_EQ(route::number(values, "contactType"), 5);
    EXPECT_EQ(route::text(values, "classId"), "41");
    EXPECT_TRUE(route::boolean(values, "isEdit"));
    EXPECT_FALSE(route::boolean(values, "isFromMain"));
    // With nobody chosen yet the key is absent, not an empty map. The second opening, after two
    // parents are picked, does carry it.
    EXPECT_FALSE(values.count("personIdsDic"));
    // The delegate travels as a weak pointer, so it has to be locked before each use and does not
    // keep the receiver alive.
    auto receiver = route::valueOf<std::weak_ptr<AddressBookViewControllerDelegate>>(values, "delegate");
    ASSERT_TRUE(receiver && receiver->lock());
    // The picker sends only the messages its delegate answers.
    ASSERT_TRUE(receiver->lock()->answers(AddressBookViewControllerDelegate::Message::SelectPersons));
    receiver->lock()->selectPersons({parent(6001, "林海"), parent(6002, "周敏")});
    EXPECT_EQ(rowOf(table, 0)->textLabel()->text(), "林海、周敏...等2人");
    ASSERT_TRUE(tap(*rowOf(table, 0)));
    letTimePass();
    auto chosen = route::valueOf<std::map<std::string, std::string>>(pickerOpenings().back(), "personIdsDic");
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->size(), 2u);
    // The keys are the person ids written as text: 6001 becomes "6001".
    EXPECT_TRUE(chosen->count("6001"));

    // The start may not go before now or after the chosen end; the end not before the start.
    ASSERT_TRUE(tap(*rowOf(table, 3)));
    auto panel = screen->datePickerView();
    ASSERT_TRUE(panel);
    // The end is picked first, while no start has been chosen, so there is no lower bound to show
    // yet.
    EXPECT_FALSE(panel->minDate());
    const platform::Date end = attendanceMinutesFromNow(24 * 60);
    panel->datePicker()->setDate(end);
    ASSERT_TRUE(tapText("确定", panel.get()));
    EXPECT_EQ(screen->leaveEndDate(), end);
    ASSERT_TRUE(tap(*rowOf(table, 2)));
    // The panel fetched for the end row is reused here: one panel serves both rows and takes new
    // bounds at each tap. The exact comparison with now needs a test clock that stands still
    // between the tap and this line.
    EXPECT_EQ(panel->minDate(), platform::Date::now());
    EXPECT_EQ(panel->maxDate(), end);
    ASSERT_TRUE(tapText("确定", panel.get()));
    // The end was set 24 * 60 minutes ahead of 2026-03-02 08:30, hence the same time on the next
    // day. Confirming the start has not disturbed it.
    EXPECT_EQ(rowOf(table, 3)->textLabel()->text(), "2026-03-03 08:30");

    // Untouched, the reason is "教师代请假".
    ASSERT_TRUE(tap(*screen->summitBtn()));
    ASSERT_TRUE(waitForSent(M::kTeacherLeaveCmd, 1));
    ASSERT_TRUE(WAIT_FOR(prompted("代请假成功")));
    ASSERT_TRUE(waitForSent(M::kLeaveListCmd, 2));
    ASSERT_TRUE(WAIT_FOR(!screen->leavesArray().empty()));
    // A request counted as sent may still lack its reply. Waiting for everything to finish makes
    // sure the reloaded list is in place before it is compared.
    WAIT_FOR(nothingUnderWay());
    auto body = sent(M::kTeacherLeaveCmd)[0];
    EXPECT_EQ(body["content"], "教师代请假");
    EXPECT_EQ(body["cid"], "41");
    // Both parents go in one request, their ids joined by a comma, rather than in one request per
    // parent.
    EXPECT_EQ(body["userIds"], "6001,6002");
    // Integer division drops the milliseconds, as the request carries whole seconds: 1772526615123
    // would become 1772526615000.
    EXPECT_EQ(body["enddt"], end.millisSince1970() / 1000 * 1000);
    EXPECT_TRUE(prompted("代请假成功"));
    letTimePass(3000);
    EXPECT_EQ(rowOf(table, 0)->textLabel()->text(), "选择通知学生家长");
    // The server answers the reload with the same entry 31, so a list that appended instead of
    // replacing would read 31, 31.
    EXPECT_EQ(leaveIds(screen->leavesArray()), (std::vector<int64_t>{31})) << "the reload replaces the list";

    // Cancel asks nothing and removes the entry; the call asks before dialling.
    auto entry = rowOf(table, 0, 1);
    ASSERT_TRUE(entry);
    ASSERT_TRUE(tapText("致电", entry.get()));
    letTimePass();
    EXPECT_TRUE(showsText("是否打电话"));
    ASSERT_TRUE(tapText("取消"));
    letTimePass();
    ASSERT_TRUE(tapText("取消请假", entry.get()));
    ASSERT_TRUE(waitForSent(M::kCancelLeaveCmd, 1));
    // The served list still contains 31, so a reload would bring it back. The list is empty
    // because the entry was removed on the screen.
    ASSERT_TRUE(WAIT_FOR(screen->leavesArray().empty()));
    EXPECT_EQ(sent(M::kCancelLeaveCmd)[0]["id"], 31);
    EXPECT_TRUE(screen->leavesArray().empty());
    EXPECT_TRUE(prompted("取消成功"));
}

TEST_F(LeaveForms, AnEndedOrCancelledEntryHasNoCancelStrip) {
    struct Case {
        const char* name;
        uint64_t status;
        int64_t endInMinutes;
        bool cancellable;
        bool stamp;
    };
    const Case cases[] = {
        {.name = "ahead", .status = 2, .endInMinutes = 60, .cancellable = true, .stamp = false},
        {.name = "ended", .status = 2, .endInMinutes = 0, .cancellable = false, .stamp = false},
        {.name = "cancelled, ahead", .status = 3, .endInMinutes = 60, .cancellable = false, .stamp = true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The enddt given here overrides the one leaveJson would supply, so the end depends on the
        // case alone.
        auto leave = modelFromDictionary<AttandanceLeaveModel>(
            leaveJson(1, c.status, 5, {{"enddt", attendanceMinutesFromNow(c.endInMinutes).millisSince1970()}}));
        LeaveInfoCell cell(LeaveInfoCell::kIdentifier);
        cell.setupContentWithModel(*leave);
        // Both checks negate isHidden, so the table can state what is visible. An ended entry
        // shows neither strip nor stamp; a cancelled one shows the stamp even though its end lies
        // ahead.
        EXPECT_EQ(!cell.cancelBtn->isHidden(), c.cancellable);
        EXPECT_EQ(!cell.cancelImageView->isHidden(), c.stamp);
        // The fixed part of the height is 120 with the cancel strip and 90 without, so the strip
        // accounts for 30. What remains is the room for the text and must be positive.
        const double line = LeaveInfoCell::heightForCellWithModel(*leave) - (c.cancellable ? 120 : 90);
        EXPECT_GT(line, 0);
    }
}

TEST_F(LeaveForms, TheParentsFormRulesSubmitAndWithdraw) {
    signInAs(6001, 2);
    // Without an unread message stored first, the zero count checked after opening the screen
    // would hold trivially.
    storeUnreadAttendanceMessage();
    serveLeaveLists({{3, {leaveJson(21, 0, 5), leaveJson(22, 1, 600)}}});
    replyAttendance(M::kParentLeaveCmd, {{"id", 23}});
    replyAttendance(M::kCancelLeaveCmd);
    auto screen = std::make_shared<LeaveManageListViewController>();
    host(screen);
    ASSERT_TRUE(waitForSent(M::kLeaveListCmd, 1));
    ASSERT_TRUE(waitForQuiet(*screen->view()));
    EXPECT_EQ(screen->title(), "请假管理");
    EXPECT_EQ(sent(M::kLeaveListCmd)[0]["type"], 3);
    EXPECT_EQ(leaveIds(screen->modelArray()), (std::vector<int64_t>{21, 22}));
    EXPECT_EQ(MsgModuleData::getMessageUnreadCountWithSendType(sendType::kAttendance, -1, std::nullopt), 0);
    EXPECT_EQ(screen->startDateView()->dateLabel()->text(), "03-02 08:30");
    // The form starts out with a range of one day from now, so the dates already satisfy the
    // button and only the reason and password are missing.
    EXPECT_EQ(screen->endDateView()->dateLabel()->text(), "03-03 08:30");

    // Enabled only with a reason, a password and the start before the end.
    auto ok = screen->okBtn();
    EXPECT_FALSE(ok->isEnabled());
    ASSERT_TRUE(tap(*screen->textView()));
    ASSERT_TRUE(input.type("发烧"));
    EXPECT_FALSE(ok->isEnabled());
    ASSERT_TRUE(tap(*screen->passWordTextFiled()));
    ASSERT_TRUE(input.type("parent2026"));
    EXPECT_TRUE(ok->isEnabled());
    ASSERT_TRUE(tap(*screen->endDateView()));
    auto panel = screen->endDateView()->datePickerView();
    ASSERT_TRUE(panel);
    // The start is an optional and is dereferenced here; the form has filled it by default.
    // Setting the end equal to it tests the boundary, since an empty range must disable the
    // button.
    panel->datePicker()->setDate(*screen->startDt());
    ASSERT_TRUE(tapText("确定", panel.get()));
    EXPECT_FALSE(ok->isEnabled()) << "the start equals the end";
    ASSERT_TRUE(tap(*screen->endDateView()));
    panel = screen->endDateView()->datePickerView();
    // One minute is enough: a start of 08:30 with an end of 08:31 enables the button again.
    panel->datePicker()->setDate(screen->startDt()->addingSeconds(60));
    ASSERT_TRUE(tapText("确定", panel.get()));
    EXPECT_TRUE(ok->isEnabled());

    // The reason stops at 500 characters.
    screen->textView()->setText("");
    ASSERT_TRUE(tap(*screen->textView()));
    // 499 letters plus two Chinese characters make 501, so the first of the two is kept as number
    // 500 and the second is dropped. The limit counts characters, not bytes: the kept text takes
    // 502 bytes in UTF-8.
    ASSERT_TRUE(input.type(std::string(499, 'a') + "假期"));
    EXPECT_EQ(screen->textView()->text(), std::string(499, 'a') + "假");
    EXPECT_EQ(screen->textLengthLabel()->text(), "限定字符 500/500");

    // The password typed earlier and the one-minute range are still in the form, so the new reason
    // alone makes it ready to send.
    ASSERT_TRUE(tap(*ok));
    ASSERT_TRUE(waitForSent(M::kParentLeaveCmd, 1));
    ASSERT_TRUE(waitForSent(M::kLeaveListCmd, 2));
    ASSERT_TRUE(waitForQuiet(*screen->view()));
    auto body = sent(M::kParentLeaveCmd)[0];
    EXPECT_NE(body["pwd"], "parent2026") << "the password never goes in clear";
    // The start was never changed, so it is still the fixture's present moment, cut to whole
    // seconds.
    EXPECT_EQ(body["startdt"], kAttendanceNowMillis / 1000 * 1000);
    EXPECT_TRUE(prompted("发起请假申请成功"));
    EXPECT_EQ(screen->passWordTextFiled()->text(), "");
    EXPECT_EQ(screen->textView()->text(), "");
    EXPECT_EQ(screen->textLengthLabel()->text(), "限定字符 0/500");
    // Clearing the reason and password must also bring the button's rule into effect again, or an
    // empty form could be sent.
    EXPECT_FALSE(ok->isEnabled());
    letTimePass(3000);

    // Withdrawing the unviewed request after "确定取消请假吗?".
    screen->tableView->scrollToRowAtIndexPath(IndexPath::forRow(0, 0), platform::ui::TableViewScrollPosition::Top,
                                              false);
    letTimePass();
    // Fetched after the scroll, because the form sits above the list and the first row has to be
    // brought into view before it can be tapped.
    auto card = screen->tableView->cellForRowAtIndexPath(IndexPath::forRow(0, 0));
    ASSERT_TRUE(card);
    ASSERT_TRUE(tapText("取消申请", card.get()));
    letTimePass();
    // Unlike the teacher's cancel, this one asks first; the request is awaited after the
    // confirming tap.
    ASSERT_TRUE(showsText("确定取消请假吗?"));
    ASSERT_TRUE(tapText("确定"));
    ASSERT_TRUE(waitForSent(M::kCancelLeaveCmd, 1));
    ASSERT_TRUE(WAIT_FOR(prompted("取消请假申请成功")));
    // The reload returned the same served list, without the new request 23, so the first row is
    // still 21.
    EXPECT_EQ(sent(M::kCancelLeaveCmd)[0]["id"], 21);
    EXPECT_TRUE(prompted("取消请假申请成功"));
}
