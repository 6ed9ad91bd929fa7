// The notification sending form through the event layer: the type screen's
// round trip, the signature and the counter, leaving, the receivers row and
// the route of the receiver screen, the send checks in their order, the
// exact bodies of command 100104, sending once and going back to the
// centre, and a failure that keeps every input.
#include <set>

#include "contacts/ContactModels.h"
#include "messages/SelectClassesViewController.h"
#include "notifications/MsgNotifyListViewController.h"
#include "notifications/MsgNotifyViewControllerContainer.h"
#include "notifications/NotifyCell.h"
#include "notifications/SelectNotifyViewController.h"
#include "notifications/SendNotifyViewController.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "tests/notifications/NotifyScreensFixture.h"
#include "tests/support/ComposerSteps.h"
#include "tests/support/Waiting.h"
#include "views/buttons/NbButton.h"
#include "views/input/InscriberSelectView.h"
#include "views/input/PlaceholderTextView.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;
namespace ui = platform::ui;

namespace {

// The class picker as a stand-in that chooses two classes when asked to report.
class ClassPickerStandIn : public SelectClassesViewController {
public:
    // Reports the way a finished picker does: two class groups of type 5, keyed by their ids "41"
    // and "42", go to the delegate in one call. With no delegate that implements the class
    // interface it returns without reporting anything.
    void navigationControllerPushToTargetVC() override {
        auto target = SelectClassesViewControllerDelegate::from(delegate);
        if (!target) return;
        SelectClassesViewControllerDelegate::ClassMap classes;
        for (const auto& [id, name] : {std::pair{"41", "三年级一班"}, std::pair{"42", "三年级二班"}}) {
            auto klass = std::make_shared<GroupInfo>();
            klass->groupId = id;
            klass->name = name;
            klass->type = 5;
            classes[id] = klass;
        }
        target->doneSelectedClassesWithAddressBooks(classes, false);
    }
};

// Keeps the form under test in one member, which the helpers below act on. Opening another form
// replaces both it and the navigation stack, so the helpers must not be called before a form has
// been opened or assigned.
class SendNotifyForm : public NotifyScreenTest {
protected:
    // The receivers are set before the form is hosted, so they are already there when its view
    // comes up.
    std::shared_ptr<SendNotifyViewController> openForm(SendNotifyViewController::PersonList persons = {}) {
        form = std::make_shared<SendNotifyViewController>();
        form->setPersonModelArray(std::move(persons));
        nav = host(form);
        return form;
    }
    // Lays the table out before asking for the cell, so that a choice made just before is visible
    // in it. The result is null when the row is not a NotifyCell, and the tests dereference it
    // unchecked.
    std::shared_ptr<NotifyCell> row(long index) {
        form->tableView()->layoutIfNeeded();
        return std::dynamic_pointer_cast<NotifyCell>(
            form->tableView()->cellForRowAtIndexPath(ui::IndexPath::forRow(index, 0)));
    }
    // The assertion returns from this helper only. A failed input marks the test as failed, but
    // the calling test still runs on.
    void typeText(const std::string& text) {
        ASSERT_TRUE(typeInto(input, *form->textView(), text));
        letTimePass(300);
    }
    // Fires the button's touch action directly instead of touching its place on the screen, so the
    // result does not depend on where the form has laid the button out.
    void tapSend() {
        ASSERT_TRUE(form->sendButton());
        form->sendButton()->sendActionsForControlEvents(ui::TouchUpInside);
        letTimePass(300);
    }
    // Repeats whole UTF-8 pieces: 251 times "通" is 251 characters but 753 bytes, which shows
    // whether a limit counts characters or bytes.
    static std::string repeat(const std::string& piece, int times) {
        std::string text;
        for (int i = 0; i < times; ++i) text += piece;
        return text;
    }
    // Parents 6001 to 6003 of class group "g1", and teachers 5002 and 5003 of "t1".
    static std::shared_ptr<GroupInfo> parents() {
        // The group type is left to the helper's default, which the whole-school case of the body
        // test expects to go out as groupType 3.
        return group("g1", "一班家长",
                     {person(6001, "林海", 2, "g1"), person(6002, "周楠", 2, "g1"), person(6003, "陈雨", 2, "g1")});
    }
    static std::shared_ptr<GroupInfo> teachers() {
        return group("t1", "全体老师", {person(5002, "李明", 1, "t1"), person(5003, "赵红", 1, "t1")}, 2);
    }

    std::shared_ptr<SendNotifyViewController> form;
};

// Row r of the chooser stands for type r + 1, so tapping row 1 gives 2. The choice lives in the
// chooser until it is confirmed; the form's own value must not change before that.
TEST_F(SendNotifyForm, TheTypeScreenHandsItsChoiceBackByClassNameOnlyOnConfirm) {
    openForm();
    EXPECT_EQ(form->title(), "发通知");
    EXPECT_EQ(row(1)->centerLbl->text(), "一般通知");
    // Uses EXPECT because the lambda returns a value, which ASSERT does not allow. If another
    // screen is on top the cast gives null, and the caller has to check it.
    const auto openChooser = [&] {
        EXPECT_TRUE(tap(*row(1)));
        letTimePass();
        return std::dynamic_pointer_cast<SelectNotifyViewController>(nav->topViewController());
    };
    auto chooser = openChooser();
    ASSERT_TRUE(chooser);
    EXPECT_TRUE(chooser->isRowChosen(0));
    // Captures the chooser variable by reference, so after the second opening below it reads the
    // cells of the new chooser and not of the one that was left.
    auto typeCell = [&](long r) { return chooser->tableView()->cellForRowAtIndexPath(ui::IndexPath::forRow(r, 0)); };
    auto mark = std::dynamic_pointer_cast<ui::ImageView>(typeCell(0)->accessoryView());
    ASSERT_TRUE(mark && mark->image());
    ASSERT_TRUE(tap(*typeCell(1)));
    EXPECT_TRUE(chooser->isRowChosen(1));
    EXPECT_FALSE(chooser->isRowChosen(0));
    EXPECT_EQ(chooser->notifyType, 2u);
    // Back hands nothing back.
    chooser->popViewController();
    letTimePass();
    EXPECT_EQ(form->notifyType, 1u);
    EXPECT_EQ(row(1)->centerLbl->text(), "一般通知");

    chooser = openChooser();
    ASSERT_TRUE(tap(*typeCell(1)));
    ASSERT_TRUE(tap(*byText(SelectNotifyViewController::kConfirmTitle)));
    letTimePass();
    EXPECT_EQ(top(), form.get());
    EXPECT_EQ(form->notifyType, 2u);
    EXPECT_EQ(row(1)->centerLbl->text(), "重要通知");

    // With two forms on the stack the lower one receives it and the rest goes.
    auto upper = std::make_shared<SendNotifyViewController>();
    nav->pushViewController(upper, false);
    auto again = std::make_shared<SelectNotifyViewController>();
    // The lower form still holds 2 from the confirmation above, so finding 1 there afterwards
    // proves that the value was handed over and not merely left alone.
    again->notifyType = 1;
    nav->pushViewController(again, false);
    letTimePass();
    again->confirm();
    letTimePass();
    EXPECT_EQ(top(), form.get());
    EXPECT_EQ(nav->viewControllers().size(), 1u);
    EXPECT_EQ(form->notifyType, 1u) << "the opened value comes back when no row was tapped";
    EXPECT_EQ(upper->notifyType, 1u);
}

// Each case needs its edition and account in place before the form is made. The same name "王晓岚"
// gives "王老师" in two editions and the full name in another, area "MM" gives "无落款", and an empty
// name leaves no signature at all.
TEST_F(SendNotifyForm, TheSignatureComesFromTheRoleNameByEdition) {
    struct Case {
        const char* edition;
        const char* roleName;
        const char* area;
        std::string shown;
        // No value means that the form's hasSign must be false, which is different from an empty
        // signature.
        std::optional<std::string> sign;
    } cases[] = {
        {edition::kTarsel, "王晓岚", "tz", "  内容后加落款    王老师", "王老师"},
        {edition::kTarsel, "王晓岚", "MM", "  内容后加落款    无落款", "无落款"},
        {edition::kWendaroProvince, "王晓岚", "tz", "  选择签名    王晓岚", "王晓岚"},
        {edition::kLunvar, "王晓岚", "tz", "  签名:    王老师", "王老师"},
        {edition::kTarsel, "", "tz", "  内容后加落款    ", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.edition) + " " + c.roleName + " " + c.area);
        runAs(c.edition);
        signInAs(kTeacherId, 1, c.roleName, c.area);
        openForm();
        EXPECT_EQ(form->inscriberView()->tipsLabel->text(), c.shown);
        EXPECT_EQ(form->hasSign ? std::optional(form->sign) : std::nullopt, c.sign);
        // Lets go of the window's screen, the stack and the form, then lets pending work run, so
        // that nothing of this case is still on screen when the next edition starts.
        window->setRootViewController(nullptr);
        nav.reset();
        form.reset();
        letTimePass();
    }
    runAs(edition::kTarsel);
    signInAs(kTeacherId, 1, "王晓岚");
    openForm();
    // Having no options here does not disable the signature row: a tap on it still offers "王晓岚老师",
    // and picking that replaces the derived "王老师" in both the form and the view.
    EXPECT_TRUE(form->synView()->dataSource().empty()) << "no options in this edition";
    ASSERT_TRUE(tap(*form->inscriberView()));
    letTimePass(500);
    ASSERT_TRUE(showsText("王晓岚老师"));
    ASSERT_TRUE(tap(*byText("王晓岚老师")));
    letTimePass(500);
    EXPECT_EQ(form->sign, "王晓岚老师");
    EXPECT_EQ(form->inscriberView()->signTitle, "王晓岚老师");
}

TEST_F(SendNotifyForm, TheCounterTurnsRedAboveTheLimitAndLeavingWithTextAsks) {
    openForm();
    EXPECT_EQ(form->textcountlbl()->text(), "0/250");
    // The colour may sit in the attributed text or on the label itself, so the attributed text is
    // asked first and the label's own colour is the fallback.
    const auto countColour = [&] {
        const auto& attributed = form->textcountlbl()->attributedText();
        return attributed ? attributed->attributesAt(0).color : std::optional(form->textcountlbl()->textColor());
    };
    // One character too many is accepted into the text and counted, giving "251/250". The limit is
    // enforced when sending, not by cutting the input.
    typeText(repeat("通", 251));
    const auto& attributed = form->textcountlbl()->attributedText();
    ASSERT_TRUE(attributed);
    EXPECT_EQ(attributed->string(), "251/250");
    EXPECT_EQ(countColour(), ui::Color::red());
    // One backspace takes away one whole character and brings the count to exactly 250, which
    // shows that the limit itself still counts as allowed.
    ASSERT_TRUE(input.pressBackspace());
    letTimePass(300);
    EXPECT_EQ(form->textcountlbl()->text(), "250/250");
    EXPECT_NE(countColour(), ui::Color::red());
    keepScreenshot("notification-form-text");

    // Text asks before leaving; "取消" stays, "确定" leaves.
    auto centre = std::make_shared<NotifyStandInScreen>();
    // The form was hosted as the only screen. Another screen has to lie beneath it, or leaving
    // would have nowhere to go.
    nav->setViewControllers({centre, form}, false);
    letTimePass();
    form->popBack();
    letTimePass(500);
    ASSERT_TRUE(showsText(SendNotifyViewController::kLeaveQuestion));
    answerAlert("取消");
    EXPECT_EQ(top(), form.get());
    form->popBack();
    letTimePass(500);
    answerAlert("确定");
    EXPECT_EQ(top(), centre.get());
    // An empty form leaves at once.
    openForm();
    nav->setViewControllers({centre, form}, false);
    letTimePass();
    form->popBack();
    letTimePass(500);
    EXPECT_TRUE(ui::AlertView::visibleAlerts().empty());
    EXPECT_EQ(top(), centre.get());
}

// The last argument of a choice decides the send type: 3 gives 2, 2 gives 3 and 1 gives 0. Persons
// already covered by a chosen group are not counted as real persons, while the count on the right
// includes them.
TEST_F(SendNotifyForm, RowZeroSumsUpEachKindOfChoiceWithItsSendType) {
    using Delegate = AddressBookViewControllerDelegate;
    struct Case {
        const char* name;
        std::function<void(SendNotifyViewController&)> choose;
        std::string summary, count;
        uint64_t sendType;
        size_t realPersons;
    } cases[] = {
        {"one person given in advance", [](SendNotifyViewController&) {}, "林海", "共1人", 0, 1},
        {"three parents",
         [](SendNotifyViewController& f) {
             f.selectPersons(Delegate::PersonList{person(6001, "林海"), person(6002, "周楠"), person(6003, "陈雨")}, 3);
         },
         "林海、周楠", "共3人", 2, 3},
        {"teachers' group and one more",
         [](SendNotifyViewController& f) {
             auto t = teachers();
             // The person map holds the group's two members as well as the extra parent. The row
             // therefore counts 3, but only 6001 remains as a real person, because 5002 and 5003
             // are covered by "t1".
             f.selectDone({{"5002", t->persons[0]}, {"5003", t->persons[1]}, {"6001", person(6001, "林海", 2, "g1")}},
                          {{"t1", t}}, 2);
         },
         "全体老师、林海", "共3人", 3, 1},
        {"two whole groups",
         [](SendNotifyViewController& f) {
             auto p = parents();
             auto t = teachers();
             Delegate::PersonMap persons;
             for (const auto& g : {p, t})
                 for (const auto& each : g->persons) persons[std::to_string(each->personId)] = each;
             // Three parents and two teachers make "共5人", and since each of them belongs to a
             // chosen group, no real person is left.
             f.selectDone(persons, {{"g1", p}, {"t1", t}}, 1);
         },
         "一班家长、全体老师...", "共5人", 0, 0},
        {"the whole school",
         [](SendNotifyViewController& f) {
             auto p = parents();
             Delegate::PersonMap persons;
             for (const auto& each : p->persons) persons[std::to_string(each->personId)] = each;
             f.selectAllSchool(persons, {{"g1", p}}, 3);
         },
         "全部", "共3人", 2, 0},
        {"nobody", [](SendNotifyViewController& f) { f.selectPersons(Delegate::PersonList{}, 3); }, "请选择接收对象",
         "", 2, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts with one person already chosen, so the cases also show that a new
        // choice replaces the old one. The "nobody" case has to end with the prompt text and an
        // empty count.
        openForm({person(6001, "林海")});
        c.choose(*form);
        EXPECT_EQ(row(0)->centerLbl->text(), c.summary);
        EXPECT_EQ(row(0)->rightLbl->text(), c.count);
        // The count ends clear of the row's arrow.
        row(0)->layoutIfNeeded();
        ASSERT_TRUE(row(0)->accessoryViewShown());
        // The label's bounds are converted into the row's coordinates first, because the two
        // frames can be compared only within the same view.
        EXPECT_LE(
            row(0)->rightLbl->convertRect(row(0)->rightLbl->bounds(), row(0).get()).maxX() + NotifyCell::kCountGap,
            row(0)->accessoryViewShown()->frame().minX());
        EXPECT_EQ(form->notificationSendType, c.sendType);
        EXPECT_EQ(form->realPersonModelArray.size(), c.realPersons);
    }
    // Whole classes through the class picker's route function replace persons and groups.
    openForm({person(6001, "林海")});
    auto picker = std::make_shared<ClassPickerStandIn>();
    nav->pushViewController(picker, false);
    letTimePass();
    // The test sets no delegate on the picker itself. The picker reports nothing without one, so
    // the expectations below hold only if this routing call connects it to the form.
    RouteHelper::navigationToVCWithSelf(picker, "SendNotifyViewController",
                                        std::string("popToSendNotifyViewController"));
    letTimePass();
    EXPECT_EQ(top(), form.get());
    EXPECT_TRUE(form->isSendClass);
    // Classes have a contact type of their own, 7, which leads to send type 1. The row then counts
    // classes instead of persons.
    EXPECT_EQ(form->contactType, 7);
    EXPECT_EQ(form->notificationSendType, 1u);
    EXPECT_TRUE(form->personModelArray.empty());
    EXPECT_EQ(row(0)->centerLbl->text(), "三年级一班、三年级二班");
    EXPECT_EQ(row(0)->rightLbl->text(), "共2个班");

    // Row 0 opens the receiver screen of the edition with the choice so far.
    ASSERT_TRUE(tap(*row(0)));
    letTimePass();
    ASSERT_FALSE(notifyOpened().empty());
    const auto& opened = notifyOpened().back();
    EXPECT_EQ(opened.screen, "SelectReceiverViewController");
    // The parameter names are plain string keys, so this spelling has to match the one the form
    // writes. The value is the form's send type, 1 for classes.
    EXPECT_EQ(route::number(opened.parameters, "conteactSendType"), 1);
    EXPECT_EQ(route::number(opened.parameters, "contactType"), 7);
    // The picker delivered a map keyed by class id, but the receiver screen gets the classes as a
    // list. The requested type has to be exactly the stored one.
    const auto* classes = route::valueOf<SendNotifyViewController::GroupList>(opened.parameters, "classInfoArray");
    ASSERT_TRUE(classes);
    EXPECT_EQ(classes->size(), 2u);
    EXPECT_FALSE(opened.parameters.count("personModelArray")) << "an empty list is not handed on";
}

// Two ways of counting show up here. Under the upper limit 500 ASCII letters pass while 251
// Chinese characters do not, so a letter weighs half: 500 / 2 = 250. Under the lower limit of 10
// each letter counts fully, since ten letters pass and nine do not.
TEST_F(SendNotifyForm, TheChecksRefuseInTheirOrderWithTheirPrompts) {
    struct Case {
        const char* name;
        const char* edition;
        std::function<void(SendNotifyViewController&)> choose;
        std::string text;
        std::optional<std::string> prompt;  // none: sent
    } cases[] = {
        {"no receivers", edition::kTarsel, [](SendNotifyViewController&) {}, "明天放假", "请选择接收对象"},
        {"an empty group", edition::kTarsel,
         [](SendNotifyViewController& f) {
             // A chosen group without members is refused like no choice at all, whereas the
             // whole-school choice at the end of the table passes with neither persons nor groups.
             f.selectDone({}, {{"g9", group("g9", "空组", {})}}, 3);
         },
         "明天放假", "请选择接收对象"},
        {"251 Chinese characters", edition::kTarsel,
         [](SendNotifyViewController& f) { f.selectPersons({person(6001, "林海")}, 3); }, repeat("通", 251),
         "最多可以输入250个字"},
        {"500 ASCII letters", edition::kTarsel,
         [](SendNotifyViewController& f) { f.selectPersons({person(6001, "林海")}, 3); }, repeat("a", 500),
         std::nullopt},
        {"an empty text in this edition", edition::kTarsel,
         [](SendNotifyViewController& f) { f.selectPersons({person(6001, "林海")}, 3); }, "", std::nullopt},
        {"nine ASCII letters", edition::kSorvik,
         [](SendNotifyViewController& f) { f.selectPersons({person(6001, "林海")}, 3); }, "abcdefghi",
         "通知内容不能少于10字"},
        {"ten ASCII letters", edition::kSorvik,
         [](SendNotifyViewController& f) { f.selectPersons({person(6001, "林海")}, 3); }, "abcdefghij", std::nullopt},
        {"no content", edition::kWendaro, [](SendNotifyViewController& f) { f.selectPersons({person(6001, "林海")}); },
         "", "没有要发送的内容"},
        {"the whole school without persons", edition::kTarsel,
         [](SendNotifyViewController& f) { f.selectAllSchool({}, {}, 3); }, "明天放假", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        runAs(c.edition);
        // The server is set up again once the edition has changed, and only then is the form
        // opened and the count of sent commands read.
        serve();
        openForm();
        c.choose(*form);
        if (!c.text.empty()) typeText(c.text);
        const size_t sent = server->count(Notices::kSendCmd);
        // Asks for the refusal directly and then taps the button, so the reason the form computes
        // and the prompt the user sees are checked against the same text.
        EXPECT_EQ(form->refusal(), c.prompt);
        tapSend();
        if (c.prompt) {
            EXPECT_TRUE(prompted(*c.prompt)) << *c.prompt;
            // Waits until all requests have settled before counting. Otherwise a notification sent
            // in spite of the prompt could arrive after the check and go unnoticed.
            WAIT_FOR(nothingUnderWay());
            EXPECT_EQ(server->count(Notices::kSendCmd), sent);
        } else {
            EXPECT_TRUE(waitFor(Notices::kSendCmd, sent + 1));
        }
        // The first two cases expect the same prompt, so one left over from the first would make
        // the second pass without showing its own.
        clearPrompts();
        window->setRootViewController(nullptr);
        nav.reset();
        form.reset();
        letTimePass();
    }
}

// Members of a chosen group travel only through the group's entry. In the mixed case 5002 and 5003
// are covered by "t1", and only 6001 is listed under receivers.
TEST_F(SendNotifyForm, TheSentBodyCarriesExactlyTheChoice) {
    struct Case {
        const char* name;
        std::function<void(SendNotifyViewController&)> choose;
        json receivers, groups;
        int64_t sendType;
    } cases[] = {
        {"persons",
         [](SendNotifyViewController& f) {
             f.selectPersons({person(6001, "林海"), person(6002, "周楠")}, 3);
         },
         json::array({{{"userId", 6001}, {"userType", 2}}, {{"userId", 6002}, {"userType", 2}}}), nullptr, 2},
        {"a group and one more",
         [](SendNotifyViewController& f) {
             auto t = teachers();
             f.selectDone({{"5002", t->persons[0]}, {"5003", t->persons[1]}, {"6001", person(6001, "林海", 2, "g1")}},
                          {{"t1", t}}, 2);
         },
         json::array({{{"userId", 6001}, {"userType", 2}}}), json::array({{{"groupId", "t1"}, {"groupType", 2}}}), 3},
        {"classes",
         [](SendNotifyViewController& f) {
             // The class has no persons, yet it is sent. An empty class is not treated like the
             // empty address book group that the checks refuse.
             SelectClassesViewControllerDelegate::ClassMap classes{{"41", group("41", "三年级一班", {}, 5)}};
             f.doneSelectedClassesWithAddressBooks(classes, false);
         },
         nullptr, json::array({{{"groupId", "41"}, {"groupType", 5}}}), 1},
        {"the whole school",
         [](SendNotifyViewController& f) {
             auto p = parents();
             AddressBookViewControllerDelegate::PersonMap persons;
             for (const auto& each : p->persons) persons[std::to_string(each->personId)] = each;
             f.selectAllSchool(persons, {{"g1", p}}, 3);
         },
         nullptr, json::array({{{"groupId", "g1"}, {"groupType", 3}}}), 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        openForm();
        c.choose(*form);
        typeText("明天上午九点开家长会。");
        // The server keeps counting across the cases, so each one waits for one request more than
        // it found.
        const size_t sent = server->count(Notices::kSendCmd);
        tapSend();
        // Has to be an assertion: reading the last body below would be undefined if no request had
        // arrived.
        ASSERT_TRUE(waitFor(Notices::kSendCmd, sent + 1));
        const json body = server->bodiesOf(Notices::kSendCmd).back();
        // A missing key reads as null here, so a case with null receivers or groups expects the
        // field to be left out or null, and an empty array would fail.
        EXPECT_EQ(body.value("receivers", json()), c.receivers);
        EXPECT_EQ(body.value("groups", json()), c.groups);
        EXPECT_EQ(body["content"], "明天上午九点开家长会。");
        EXPECT_EQ(body["important"], 1);
        EXPECT_EQ(body["sign"], "王老师");
        EXPECT_EQ(body["sendType"], c.sendType);
        EXPECT_EQ(body["syncType"], 0);
        EXPECT_EQ(body["dt"], 0) << "sent at once";
        EXPECT_EQ(body["withoutSchoolSign"], 0);
        EXPECT_FALSE(body.contains("images"));
        EXPECT_FALSE(body.contains("audios"));
        EXPECT_EQ(body["cmd"], Notices::kSendCmd);
        window->setRootViewController(nullptr);
        nav.reset();
        form.reset();
        letTimePass();
    }
}

TEST_F(SendNotifyForm, ASendGoesOutOnceAndReturnsToTheCentreWhoseSentListReloads) {
    auto centre = std::make_shared<MsgNotifyViewControllerContainer>();
    // Set before the centre is hosted, so that it opens on its second list. The wait below looks
    // for a request of type 2 among all list requests, whatever their order.
    centre->showRightVC = true;
    nav = host(centre);
    ASSERT_TRUE(quv::test::waitFor("a list request of type 2", [&] {
        for (const auto& body : server->bodiesOf(Notices::kListCmd)) {
            if (body["type"] == 2) return true;
        }
        return false;
    }));
    // The first lists must be finished before the baseline is taken further down, or a late one
    // could be mistaken for the reload after sending.
    WAIT_FOR(nothingUnderWay());
    form = std::make_shared<SendNotifyViewController>();
    nav->pushViewController(form, false);
    letTimePass();
    form->selectPersons({person(6001, "林海")}, 3);
    typeText("请带好雨具。");
    const auto listsBefore = server->count(Notices::kListCmd);

    // Holding the answer back keeps the send under way for as long as the test needs, which makes
    // room for the two repeated attempts.
    auto held = backend.hold(commandRoute(module(), Notices::kSendCmd));
    tapSend();
    ASSERT_TRUE(WAIT_FOR(backend.requestsFor(commandRoute(module(), Notices::kSendCmd)).size() == 1));
    EXPECT_FALSE(form->sendButton()->isEnabled()) << "disabled until the answer";
    tapSend();
    // Calling the method directly goes past the disabled button, so the form itself has to turn
    // away a second send while the first is unanswered.
    form->sendNotitfy();
    held.release();
    ASSERT_TRUE(waitFor(Notices::kSendCmd, 1));
    letTimePass();
    // Counted after the answer has been released and time has passed, so an attempt that was
    // merely queued would show up as well.
    EXPECT_EQ(backend.requestsFor(commandRoute(module(), Notices::kSendCmd)).size(), 1u) << "sent once";
    EXPECT_EQ(top(), centre.get());
    ASSERT_TRUE(waitFor(Notices::kListCmd, listsBefore + 1));
    const json reload = server->bodiesOf(Notices::kListCmd).back();
    EXPECT_EQ(reload["type"], 2) << "the sent list";
    EXPECT_EQ(reload["dt"], 0) << "page one";

    // A failure keeps the form and every input, and "发送" works again.
    form = std::make_shared<SendNotifyViewController>();
    nav->pushViewController(form, false);
    letTimePass();
    form->selectPersons({person(6001, "林海")}, 3);
    typeText("明天放假");
    // The server's own message is what the user must see, so the text given here is the one waited
    // for below.
    fail(Notices::kSendCmd, 102, "今日通知条数已用完");
    tapSend();
    ASSERT_TRUE(WAIT_FOR(prompted("今日通知条数已用完")));
    WAIT_FOR(nothingUnderWay());
    EXPECT_EQ(top(), form.get());
    EXPECT_TRUE(form->sendButton()->isEnabled());
    // The typed text and the receiver must survive the refusal, so that the user can send again
    // without entering anything twice.
    EXPECT_EQ(form->textView()->text(), "明天放假");
    EXPECT_EQ(form->personModelArray.size(), 1u);
    keepScreenshot("notification-form");
}

}  // namespace
