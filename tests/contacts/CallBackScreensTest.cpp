// The call-back screens on virtual time against the loopback back end: the
// dial pad's minutes (10015) and past calls (10016, else "暂无数据"), a
// call-back of a typed or listed number (10014 with the role's phone, one
// per double tap) with its banner fading after 5 seconds, the record rows,
// the multi-party screen of one edition, and the calling overlay: nothing
// sent in this edition, dots that move each second, redial after a
// failure, closing on "返回" or when the application becomes active, and a
// call-back address on another loopback port that is never reached.
#include <gtest/gtest.h>

#include "contacts/AddressBookViewController.h"
#include "contacts/CTDCallingLook.h"
#include "contacts/CTDCallingViewController.h"
#include "contacts/CTDRecordTable.h"
#include "contacts/CallAndPhoneViewController.h"
#include "contacts/CallBackCells.h"
#include "contacts/DialListViewController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/TimeZone.h"
#include "platform/ui/Application.h"
#include "platform/ui/Label.h"
#include "tests/contacts/ContactScreensFixture.h"
#include "tests/support/EditionRows.h"
#include "tests/support/Waiting.h"

using namespace quv;
using namespace quv::test;
namespace ui = platform::ui;

namespace {

// Counts how often the overlay reports to its delegate, so a test can tell one report (told == 1)
// from none or a repeated one.
class Recorder : public CTDCallingViewDelegate {
public:
    int told = 0;
    void removeCTDCallingViewAfterRequestKesmarCTD() override { ++told; }
};

// Signs in a teacher before each test and keeps the edition the base fixture starts with. Tests
// that need another edition call runAs themselves, before they register replies or build a screen.
class CallBackScreens : public ContactScreensTest {
protected:
    void SetUp() override {
        ContactScreensTest::SetUp();
        signInAs(personType::kTeacher);
    }
    // Asked anew on each call and not stored, so replies and routes set up after runAs use the
    // module that is configured at that moment.
    std::string messagesModule() { return DataConfig::GET_MSG_MODULE(); }
    Route callBackRoute() { return commandRoute(messagesModule(), 10014); }
    // Registers all three replies before the pad exists, so that its first requests already find
    // their answers. The pad is pushed over a plain root controller, and the helper returns only
    // after both the records and the minutes have been looked for.
    std::shared_ptr<DialListViewController> openDialPad(const nlohmann::json& records) {
        reply(messagesModule(), 10015, {{"minutes", 30}, {"used", 2}});
        reply(messagesModule(), 10016, {{"items", records}});
        reply(messagesModule(), 10014);
        pad = std::make_shared<DialListViewController>();
        nav = host(std::make_shared<BaseViewController>());
        nav->pushViewController(pad, false);
        letTimePass();
        // Both conditions are needed: with an empty list the record count already matches before
        // any answer, and only the attributed minutes show that 10015 has come back. It is an
        // EXPECT because gtest's ASSERT macros cannot be used in a function that returns a value.
        EXPECT_TRUE(
            WAIT_FOR(pad->records().size() == records.size() && pad->minutesLabel()->attributedText().has_value()));
        letTimePass();
        return pad;
    }
    // Looks exactly two levels down: a label counts only as a child of one of root's direct
    // subviews. A label placed straight on root, or nested deeper, is not found, so a change to
    // how the banner is built has to be followed here.
    static bool bannerShown(const ui::View& root) {
        for (const auto& sub : root.subviews())
            for (const auto& label : sub->subviews())
                if (auto* text = dynamic_cast<const ui::Label*>(label.get());
                    text && text->text() == BaseLogicViewController::kTimingText)
                    return true;
        return false;
    }
    // Hands over the person and the delegate before the overlay joins the window, so whatever it
    // starts on being shown finds both. The returned pointer keeps the overlay alive after it has
    // left the window, which lets tests check superview() and the dots' timer after closing.
    std::shared_ptr<CTDCallingViewController> overlayOver(const std::shared_ptr<Recorder>& recorder,
                                                          const std::shared_ptr<PersonModel>& person) {
        auto overlay = ui::View::make<CTDCallingViewController>(window->bounds());
        overlay->setPersonModelDataSource({person});
        overlay->setDelegate(recorder);
        window->addSubview(overlay);
        return overlay;
    }

    // Held by the fixture so that the screen and its navigation controller outlive openDialPad and
    // stay up for the whole test body.
    std::shared_ptr<DialListViewController> pad;
    std::shared_ptr<BaseNavigationViewController> nav;
};

// The second record has no name and a negative duration, so one list covers the fallback to the
// number as well as the lower limit of 0.
TEST_F(CallBackScreens, TheDialPadShowsTheMinutesAndThePastCalls) {
    openDialPad({{{"id", 1}, {"name", "王老师"}, {"phone", "13900000001"}, {"duration", 3}},
                 {{"id", 2}, {"phone", "13900000002"}, {"duration", -3}}});
    EXPECT_EQ(pad->title(), "点击拨号");
    // Stops the test here if the attributed text is missing, since the next line dereferences the
    // optional.
    ASSERT_TRUE(pad->minutesLabel()->attributedText());
    EXPECT_EQ(pad->minutesLabel()->attributedText()->string(), "  本月剩余免费通话时间：30分钟");
    ASSERT_EQ(pad->records().size(), 2u);
    // A name takes the place of the number: row 0 gives 王老师 and not 13900000001, while row 1 has
    // no name and gives 13900000002.
    EXPECT_EQ(rowTexts(*pad->recordTable(), 0), (std::vector<std::string>{"王老师", "13900000002"}));
    EXPECT_EQ(pad->records()[1]->duration, 0) << "a negative duration is kept as 0";
    letTimePass();
    keepScreenshot("dial-pad");
}

// Builds the pad by hand because openDialPad registers a successful 10015. The label is read
// through text() here: with the request failed it still carries the initial 0分钟, and no attributed
// text is expected.
TEST_F(CallBackScreens, AnEmptyListSaysSoAndAFailedMinutesRequestKeepsTheLabel) {
    replyFailure(messagesModule(), 10015, 7, "分钟数不可用");
    reply(messagesModule(), 10016, {{"items", nlohmann::json::array()}});
    pad = std::make_shared<DialListViewController>();
    nav = host(pad);
    ASSERT_TRUE(WAIT_FOR(showsText(DialListViewController::kEmptyText)));
    EXPECT_EQ(pad->minutesLabel()->text(), "  本月剩余免费通话时间：0分钟");
}

// Goes through three inputs in turn: blanks, a typed number with spaces round it, and a row of the
// list. The request bodies add up over the test, so the later checks count from the earlier ones.
TEST_F(CallBackScreens, ATypedOrListedNumberIsCalledBackOncePerTap) {
    openDialPad({{{"id", 1}, {"name", "王老师"}, {"phone", "13900000001"}, {"duration", 3}}});
    // Spaces alone: the prompt, nothing sent.
    pad->numberField()->setText("   ");
    // Nothing has tapped the field at this point; opening the pad alone must have given it the
    // focus.
    EXPECT_TRUE(pad->numberField()->isFirstResponder()) << "the keyboard opens on the number";
    // Works out to 288, the y at which the lower edge of the bar has to lie.
    EXPECT_EQ(pad->keyboardBar()->frame().maxY(), 548 - 44 - 216) << "the bar rests on the keyboard";
    ASSERT_TRUE(tap(*pad->callButton()));
    EXPECT_TRUE(overlayShows(DialListViewController::kNoNumberText));
    EXPECT_TRUE(backend.requestsFor(callBackRoute()).empty());
    letTimePass(3000);

    // The answer is held back so that the first call is still out when the second one is tried.
    // Without the hold the first could already be finished, and a second request would then be a
    // legitimate new call.
    auto held = backend.hold(callBackRoute());
    pad->numberField()->setText(" 13900000009 ");
    // The second attempt calls the action directly, so the refusal must come from the method
    // itself and does not depend on whether the button still takes touches.
    ASSERT_TRUE(tap(*pad->callButton()));
    pad->makePhoneButtonAction();
    held.release();
    ASSERT_TRUE(WAIT_FOR(bannerShown(*pad->view()))) << ::testing::PrintToString(overlayTexts());
    auto bodies = bodiesFor(messagesModule(), 10014);
    ASSERT_EQ(bodies.size(), 1u) << "the second tap while the first is out sends nothing";
    // The two numbers have different parts: phone is the caller's own, taken from the role, and
    // items holds whom to call. The spaces typed round 13900000009 are gone, and with no name
    // known the number also serves as contactName.
    EXPECT_EQ(bodies[0]["phone"].get<std::string>(), "13800000001");
    EXPECT_EQ(bodies[0]["items"],
              nlohmann::json::array({{{"contactName", "13900000009"}, {"contactType", 0}, {"phone", "13900000009"}}}));
    // Reads once on each side of the 5 second limit: 4.5 seconds after the banner was seen it must
    // still be there, and at 6.5 seconds both the limit and the fade are over.
    letTimePass(4500);
    EXPECT_TRUE(bannerShown(*pad->view())) << "the banner stays 5 seconds";
    letTimePass(2000);
    EXPECT_FALSE(bannerShown(*pad->view())) << "then fades out and goes";

    // Tapping a row calls at once, without the number field. The count reaches 2 because the typed
    // call is still recorded, so index 1 is the new one. Its contactName is the number, although
    // this record has the name 王老师.
    ASSERT_TRUE(tap(*pad->recordTable()->cellForRowAtIndexPath(ui::IndexPath::forRow(0, 0))));
    ASSERT_TRUE(WAIT_FOR(bodiesFor(messagesModule(), 10014).size() == 2));
    EXPECT_EQ(bodiesFor(messagesModule(), 10014)[1]["items"][0]["contactName"].get<std::string>(), "13900000001");
}

// The day text depends on the device's zone and on the current time, so both are fixed first. The
// zone is set through a static function and not through the fixture, hence the reset to nullopt on
// the last line.
TEST_F(CallBackScreens, RecordRowsShowTheNameTheDayAndTheMinutes) {
    platform::TimeZone::setDeviceForTesting(platform::TimeZone::named("Asia/Shanghai"));
    // 2026-03-10 10:00 in Shanghai.
    clock.clock().set(platform::TimePoint(platform::Duration(int64_t{1773108000000})));
    // One record as the server would send it, with what its cell must show. The time and used
    // texts are compared in full, prefix and unit included.
    struct Case {
        nlohmann::json record;
        bool nameShown;
        std::string time, used;
    };
    // The day is judged by the calendar and not by elapsed hours: 23:00 on 9 March is only 11
    // hours before the clock's 10:00 on 10 March, yet it reads 昨天. The same day gives the hour and
    // minute, an older one the date, and a missing dt an empty text. A name of spaces counts as no
    // name, and -3 minutes show as 0.
    const std::vector<Case> cases = {
        {.record = {{"id", 1}, {"name", "王老师"}, {"phone", "1"}, {"dt", "2026-03-10 08:05:00.000"}, {"duration", 4}},
         .nameShown = true,
         .time = "08:05",
         .used = "用时：4分钟"},
        {.record = {{"id", 2}, {"name", "  "}, {"phone", "2"}, {"dt", "2026-03-09 23:00:00.000"}, {"duration", -3}},
         .nameShown = false,
         .time = "昨天",
         .used = "用时：0分钟"},
        {.record = {{"id", 3}, {"phone", "3"}, {"dt", "2026-02-01 12:00:00.000"}, {"duration", 0}},
         .nameShown = false,
         .time = "2026-02-01",
         .used = "用时：0分钟"},
        {.record = {{"id", 4}, {"phone", "4"}, {"duration", 1}}, .nameShown = false, .time = "", .used = "用时：1分钟"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.record.dump());
        // Builds the model from JSON and not field by field, so that absent keys and the negative
        // duration pass through the same conversion as in a server answer.
        auto record = modelFromDictionary<CTDRecordModel>(c.record);
        ASSERT_TRUE(record);
        auto cell = ui::View::make<PhoneRecordCell>("PhoneRecordCell");
        cell->updateCTDRecordData(record);
        // Hiding the name and moving the number belong together: with a name the number sits
        // lower, at 35, and without one it moves up to 20.
        EXPECT_EQ(!cell->userNameLabel()->isHidden(), c.nameShown);
        EXPECT_EQ(cell->phoneNumLabel()->frame().y(), c.nameShown ? 35 : 20) << "centred without a name";
        EXPECT_EQ(cell->callTimeLabel()->text(), c.time);
        EXPECT_EQ(cell->usedTimeLabel()->text(), c.used);
    }
    platform::TimeZone::setDeviceForTesting(std::nullopt);
}

// Follows one list of persons through the screen, the picker and the request. choosePersons is
// called directly in place of choosing in the picker, which stays on top of the stack until the
// pop.
TEST_F(CallBackScreens, TheMultiPartyScreenListsTheChosenPersonsAndCallsThemBack) {
    runAs(edition::kKesmar);
    storeBook();
    reply(messagesModule(), 10014);
    auto first = std::make_shared<PersonModel>();
    first->personId = 6001;
    first->name = "林海";
    first->phone = "13800000002";
    auto screen = std::make_shared<CallAndPhoneViewController>();
    // Set before the push, so the screen already has its first person when it loads.
    screen->setFirstModel(first);
    nav = host(std::make_shared<BaseViewController>());
    nav->pushViewController(screen, false);
    letTimePass();
    EXPECT_EQ(screen->title(), "拨打KesmarSelvane电话");
    EXPECT_EQ(screen->personTable()->frame().height(), 84);
    // The picker comes with the listed person chosen; confirming nothing new changes nothing.
    ASSERT_TRUE(tap(*screen->moreButton()));
    letTimePass();
    auto picker = std::dynamic_pointer_cast<AddressBookViewController>(nav->topViewController());
    ASSERT_TRUE(picker);
    // The picker's selection is keyed by the person's id as text, so personId 6001 is looked up as
    // "6001".
    EXPECT_EQ(picker->selectPersonsDic.count("6001"), 1u);
    // An empty choice leaves the existing list as it was and does not clear it, so 林海 is still
    // listed.
    screen->choosePersons({});
    EXPECT_EQ(screen->dataSource().size(), 1u);
    // Thirty persons cap the table at the content height less 50.
    AddressBookViewController::PersonList many;
    // Gives ids 7000 to 7029 and numbers 13900001000 to 13900001029. All differ from each other
    // and from the first person, so no duplicate can affect the count.
    for (int i = 0; i < 30; ++i) {
        auto person = std::make_shared<PersonModel>();
        person->personId = 7000 + i;
        person->name = "家长" + std::to_string(i);
        person->phone = "1390000" + std::to_string(1000 + i);
        many.push_back(person);
    }
    screen->choosePersons(many);
    EXPECT_EQ(screen->personTable()->frame().height(), screen->screenSize.height - 50);
    // The picker is still the top screen; the confirm button belongs to the one beneath it.
    nav->popToViewController(screen.get(), false);
    letTimePass();
    ASSERT_TRUE(tap(*screen->confirmButton()));
    ASSERT_TRUE(WAIT_FOR(bodiesFor(messagesModule(), 10014).size() == 1));
    // One request carries the whole list. Thirty items and not 31 show that a non-empty choice
    // replaces the earlier person and is not added to it.
    EXPECT_EQ(bodiesFor(messagesModule(), 10014)[0]["items"].size(), 30u);
}

// Covers the edition whose overlay only displays the call: it has no redial button, and neither
// success nor failure ever replaces the calling text.
TEST_F(CallBackScreens, InThisEditionTheOverlaySendsNothingAndItsDotsMoveEachSecond) {
    auto recorder = std::make_shared<Recorder>();
    auto person = std::make_shared<PersonModel>();
    person->phone = "13900000002";
    auto overlay = overlayOver(recorder, person);
    // The 100 ms put the readings at about 0.1, 1.1 and 6.1 seconds, between the whole seconds at
    // which the dots move, so a reading does not fall on a step.
    letTimePass(100);
    EXPECT_EQ(overlay->titleLabel()->text(), "Corvale将为您免费接通对方");
    EXPECT_EQ(overlay->callStateLabel()->text(), "正在拨打");
    EXPECT_FALSE(overlay->repeatBtn());
    const long first = overlay->pointAnimationView()->selectedIndex();
    letTimePass(1000);
    // The index wraps after 5: starting from 5, the next one is (5 + 1) % 6 = 0.
    EXPECT_EQ(overlay->pointAnimationView()->selectedIndex(), (first + 1) % 6);
    letTimePass(5000);
    EXPECT_EQ(overlay->pointAnimationView()->selectedIndex(), first) << "six steps come round to the first dot";
    EXPECT_TRUE(backend.requestsFor(callBackRoute()).empty());
    EXPECT_EQ(overlay->callStateLabel()->text(), "正在拨打") << "it stays calling until closed";
    ASSERT_TRUE(tap(*overlay->backBtn()));
    letTimePass(600);
    EXPECT_FALSE(overlay->superview());
    EXPECT_EQ(recorder->told, 1);
    // Leaving the window must also end the dots' timer, even though the test still holds the
    // overlay.
    EXPECT_FALSE(overlay->pointAnimationView()->hasTimer());
}

// The person has both a phone and a call-back address, and both endpoints answer, so only the
// edition's look can decide which request goes out.
TEST_F(CallBackScreens, EveryLookPlacesTheOverlaysCallOnItsRoad) {
    using Road = CTDCallingLook::Road;
    for (const auto& [name, row] : editionRows(CTDCallingLook::table())) {
        const CTDCallingLook& look = *row;
        SCOPED_TRACE(name);
        runAs(name);
        ASSERT_EQ(&CTDCallingLook::current(), &look);
        // The counts below are for one edition, so requests left from the previous round have to
        // go first.
        backend.clearRequests();
        reply(messagesModule(), 10014);
        backend.on("/ctd/call",
                   Reply{.contentType = "text/plain", .body = R"({"resultState":1})", .untransformed = true});
        auto person = std::make_shared<PersonModel>();
        person->phone = "13900000002";
        person->ctd = backend.baseUrl() + "/ctd/call";
        auto overlay = overlayOver(std::make_shared<Recorder>(), person);
        // With no road there is no answer to wait for, so time is moved on and the state must be
        // unchanged. The other two roads both end in the waiting text.
        if (look.road == Road::None) {
            letTimePass(3000);
            EXPECT_EQ(overlay->callStateLabel()->text(), "正在拨打");
        } else {
            ASSERT_TRUE(WAIT_FOR(overlay->callStateLabel()->text() == "请等待接听"));
        }
        // Both counts are checked in every round, so a look that used the wrong road, or both,
        // would fail. For Road::None both are 0.
        EXPECT_EQ(backend.requestsFor(callBackRoute()).size(), look.road == Road::ShortNumber ? 1u : 0u);
        EXPECT_EQ(backend.requestsFor(Route("/ctd/call")).size(), look.road == Road::PersonAddress ? 1u : 0u);
        ASSERT_TRUE(tap(*overlay->backBtn()));
        letTimePass(3000);
        EXPECT_FALSE(overlay->superview());
    }
}

// Takes one overlay through failure, redial, success and removal, checking at each stage that the
// texts and buttons have changed with the state.
TEST_F(CallBackScreens, AFailureOffersRedialAndBecomingActiveClosesAtOnce) {
    runAs(edition::kKesmar);
    replyFailure(messagesModule(), 10014, 7, "线路忙");
    auto recorder = std::make_shared<Recorder>();
    auto person = std::make_shared<PersonModel>();
    person->name = "林海";
    person->phone = "13900000002";
    auto overlay = overlayOver(recorder, person);
    ASSERT_TRUE(WAIT_FOR(overlay->callStateLabel()->text() == "拨打失败"));
    letTimePass(3000);
    EXPECT_EQ(overlay->titleLabel()->text(), "KesmarSelvane专线线路繁忙");
    EXPECT_EQ(overlay->backBtn()->currentTitle(), "退出");
    EXPECT_TRUE(overlay->hintLabel()->isHidden());
    ASSERT_TRUE(overlay->repeatBtn());
    EXPECT_EQ(overlay->backBtn()->frame().x(), 20);
    // Places the redial button opposite the back button: in an overlay 320 wide its x would be 320
    // - 150 - 20 = 150.
    EXPECT_EQ(overlay->repeatBtn()->frame().x(), overlay->frame().width() - 150 - 20);
    // Replaces the failure for the same command, and must come before the tap so that the redial
    // gets the good answer. The hold then keeps that call out long enough to read the state in
    // between.
    reply(messagesModule(), 10014);
    auto held = backend.hold(callBackRoute());
    ASSERT_TRUE(tap(*overlay->repeatBtn()));
    EXPECT_EQ(overlay->callStateLabel()->text(), "正在拨打");
    EXPECT_EQ(overlay->backBtn()->currentTitle(), "返回");
    EXPECT_FALSE(overlay->repeatBtn()->isEnabled());
    // Calls the handler past the disabled button; the second redial must be refused by the handler
    // itself.
    overlay->repeatBtnClicked();
    held.release();
    ASSERT_TRUE(WAIT_FOR(overlay->callStateLabel()->text() == "请等待接听"));
    // Two bodies in all: the first call, which failed, and a single redial.
    EXPECT_EQ(bodiesFor(messagesModule(), 10014).size(), 2u) << "one redial for two taps";
    EXPECT_TRUE(overlay->repeatBtn()->isEnabled());
    EXPECT_EQ(overlay->titleLabel()->text(), "KesmarSelvane专线正在回拨");
    // No time passes between the post and the check, so the removal has to happen while the
    // notification is being delivered. Closing with the back button is given 600 ms in the test
    // above.
    platform::NotificationCenter::defaultCenter()->post(ui::Application::kDidBecomeActiveNotification);
    EXPECT_FALSE(overlay->superview()) << "at once, without fading";
    EXPECT_EQ(recorder->told, 1);
}

// The overlay must report a failure without a request leaving for the other port. That server
// would answer with success, so its empty request list and the failure text together show that the
// address was refused beforehand.
TEST_F(CallBackScreens, ACallBackAddressOnAnotherPortIsNeverReached) {
    runAs(edition::kWendaro);
    TestBackend other;
    other.on("/ctd/call", Reply{.contentType = "text/plain", .body = R"({"resultState":1})", .untransformed = true});
    auto recorder = std::make_shared<Recorder>();
    auto person = std::make_shared<PersonModel>();
    person->ctd = other.baseUrl() + "/ctd/call";
    auto overlay = overlayOver(recorder, person);
    ASSERT_TRUE(WAIT_FOR(overlay->callStateLabel()->text() == "拨打失败"));
    EXPECT_TRUE(other.requestsFor(Route("/ctd/call")).empty());
    // On the deployment's own server the same call-back goes out.
    backend.on("/ctd/call", Reply{.contentType = "text/plain", .body = R"({"resultState":1})", .untransformed = true});
    // Changes the model the overlay was given, without setting the data source again. The redial
    // therefore has to read the address from the shared person at the moment of the tap.
    person->ctd = backend.baseUrl() + "/ctd/call";
    letTimePass(3000);
    ASSERT_TRUE(tap(*overlay->repeatBtn()));
    ASSERT_TRUE(WAIT_FOR(overlay->callStateLabel()->text() == "请等待接听"));
    EXPECT_EQ(backend.requestsFor(Route("/ctd/call")).size(), 1u);
}

}  // namespace
