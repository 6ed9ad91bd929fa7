// The group-message composer on the event layer against the message
// server: receivers handed back by the address-book picker (persons,
// groups with members also chosen singly, the whole school) and their
// receiver line, the counted length with its alert and cut, the checks of
// "发送" in their order, one 10012 per send however often it is tapped, the
// request's fields by edition, the failed send kept for the history's
// resend, and the leaving question.
#include "contacts/AddressBookViewControllerDelegate.h"
#include "data/Edition.h"
#include "messages/GroupMessageLook.h"
#include "messages/MessagesGroupHistoryViewController.h"
#include "messages/MsgModuleData.h"
#include "messages/SendNewMessageViewController.h"
#include "messages/YqChatBubbleView.h"
#include "messages/YqChatViewCell.h"
#include "platform/devices/Microphone.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Sandbox.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Label.h"
#include "tests/messages/GroupMessageFixture.h"
#include "tests/support/ComposerSteps.h"
#include "tests/support/EditionRows.h"
#include "tests/support/TestPaths.h"
#include "tests/support/Waiting.h"
#include "utilities/NSStringCategory.h"
#include "views/buttons/NbButton.h"
#include "views/input/PlaceholderTextView.h"

namespace quv::test {
namespace {

namespace ui = platform::ui;
using nlohmann::json;
using Composer = SendNewMessageViewController;
using PersonMap = AddressBookViewControllerDelegate::PersonMap;
using GroupMap = AddressBookViewControllerDelegate::GroupMap;

// The tests share one sequence: openComposer(), pick(), typeText(), sendAndClose(), then sent()
// for what reached the server. Each helper works on the member composer, so openComposer() has to
// come first. Requests and recorded openings pile up during a test, which is why loops compare
// against a count taken earlier or look at the last entry.
class GroupComposer : public GroupMessageTest {
protected:
    void SetUp() override {
        GroupMessageTest::SetUp();
        // Runs after the base SetUp, which prepares the signed-in role whose address book is
        // stored here. The ids in it (6001 to 6003, groups 21 and 22) are those of the persons and
        // groups below.
        installBook();
    }
    // configure runs before the push, so whatever it sets is in place when the screen comes into
    // view. Each call makes a new composer and points the member at it; one opened earlier stays
    // on the stack unless it was closed or popped.
    std::shared_ptr<Composer> openComposer(const std::function<void(Composer&)>& configure = nullptr) {
        auto screen = std::make_shared<Composer>();
        if (configure) configure(*screen);
        composer = push(screen);
        return composer;
    }
    // Runs the add button, answers as the picker does and comes back.
    void pick(const std::function<void(AddressBookViewControllerDelegate&)>& answer) {
        // Comparing with this count proves that the tap opened exactly one screen, so
        // groupOpened.back() below belongs to this tap and not to an earlier one.
        const size_t before = groupOpened.size();
        ASSERT_TRUE(tap(*composer->addButton()));
        drain();
        ASSERT_EQ(groupOpened.size(), before + 1);
        const auto& parameters = groupOpened.back().parameters;
        // The pointer form of any_cast gives null when the parameter holds another type, which the
        // ASSERT reports; the reference form would throw.
        const auto* delegate =
            std::any_cast<std::weak_ptr<AddressBookViewControllerDelegate>>(&parameters.at("delegate"));
        ASSERT_TRUE(delegate);
        // The route carries a weak pointer, so it is locked for as long as the answer runs.
        auto picker = delegate->lock();
        ASSERT_TRUE(picker);
        answer(*picker);
        nav->popViewController(false);
        drain();
    }
    void typeText(const std::string& text) {
        ASSERT_TRUE(typeInto(input, *composer->textView(), text));
        letTimePass();
    }
    // Builds a new vector with every multi-send body since the test began, refused ones included.
    std::vector<json> sent() const { return server.bodies(MsgModuleData::kMultiSendCommand); }
    // "发送", then until the composer has closed.
    void sendAndClose() {
        ASSERT_TRUE(tap(*composer->sendButton()));
        // Both conditions are awaited: the screen has left the top and the send has ended. The
        // member still owns the composer after it is popped, so isSending() can be asked then.
        ASSERT_TRUE(WAIT_FOR(top() != composer && !composer->isSending()));
        drain();
    }
    // Gives the message of the last visible alert, and an empty string both when no alert is up
    // and when the alert has no message.
    static std::string alertMessage() {
        auto alerts = ui::AlertView::visibleAlerts();
        return alerts.empty() ? std::string() : alerts.back()->message().value_or("");
    }
    static void closeAlerts() {
        for (const auto& alert : ui::AlertView::visibleAlerts()) alert->dismissWithClickedButtonIndex(0, false);
    }
    // Keyed by the decimal person id, as in "6001". If two persons share an id, the later one
    // replaces the earlier.
    static PersonMap personMap(const std::vector<std::shared_ptr<PersonModel>>& persons) {
        PersonMap map;
        for (const auto& person : persons) map[std::to_string(person->personId)] = person;
        return map;
    }
    static GroupMap groupMap(const std::vector<std::shared_ptr<GroupInfo>>& groups) {
        GroupMap map;
        for (const auto& group : groups) map[group->groupId] = group;
        return map;
    }

    // The composer opened last; holding it here keeps it alive after its screen has closed.
    std::shared_ptr<Composer> composer;
    // 林海 and 艾米 belong to group 21 and 周舟 to group 22. With classOne chosen, the first two count
    // as its members and 周舟 as the one outside. groupOf() takes the counts from the member lists:
    // 2 for classOne, 1 for classTwo.
    const std::shared_ptr<PersonModel> lin = personOf(6001, "林海", "21");
    const std::shared_ptr<PersonModel> ai = personOf(6002, "艾米", "21");
    const std::shared_ptr<PersonModel> zhou = personOf(6003, "周舟", "22");
    const std::shared_ptr<GroupInfo> classOne = groupOf("21", "一班家长", {lin, ai});
    const std::shared_ptr<GroupInfo> classTwo = groupOf("22", "二班家长", {zhou});
};

TEST_F(GroupComposer, APersonAGroupWithMembersChosenSinglyAndEverybodyGoOutOnceEach) {
    struct Case {
        const char* name;
        std::function<void(AddressBookViewControllerDelegate&)> answer;
        std::string line;
        json receivers;
        json groups;         // null: whatever the address book's groups are, but some
        std::string chatId;  // of the stored message; "" : a saved group
    };
    const std::vector<Case> cases = {
        {.name = "a person",
         .answer = [&](AddressBookViewControllerDelegate& d) { d.selectPersons({lin}); },
         .line = "林海",
         .receivers = json::parse(R"([{"id":6001,"type":2}])"),
         .groups = json::array(),
         .chatId = ""},
        {.name = "a group with two of its members and one outside",
         .answer =
             [&](AddressBookViewControllerDelegate& d) {
                 // All three persons are handed back together with classOne. Two of them are its
                 // members and are reached through group 21, so the receivers hold just 6003,
                 // while the line counts heads: 2 in the group + 1 outside = 3.
                 d.selectDone(personMap({lin, ai, zhou}), groupMap({classOne}));
             },
         .line = "林海、艾米...等3人",
         .receivers = json::parse(R"([{"id":6003,"type":2}])"),
         .groups = json::parse(R"([{"id":"21","type":2}])"),
         .chatId = ""},
        {.name = "everybody",
         .answer =
             [&](AddressBookViewControllerDelegate& d) {
                 // Everybody is sent as groups alone: the receiver list must be empty although
                 // three persons were handed back.
                 d.selectAllSchool(personMap({lin, ai, zhou}), groupMap({classOne, classTwo}));
             },
         .line = "发给:全选",
         .receivers = json::array(),
         .groups = nullptr,
         .chatId = "ALL"},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.name);
        openComposer();
        pick(c.answer);
        EXPECT_EQ(composer->receiverLabel()->text(), c.line);
        typeText("明天春游");
        sendAndClose();
        EXPECT_TRUE(showsText(Composer::kSentText));
        auto bodies = sent();
        // Bodies from earlier rounds are still there, so round i must leave i + 1 of them; the
        // third case, for example, expects 3.
        ASSERT_EQ(bodies.size(), i + 1) << "one request per send";
        const auto& body = bodies.back();
        EXPECT_EQ(body["receivers"], c.receivers);
        // A null json is not the same as an empty array. Null asks for some group or other, while
        // json::array() in the first case demands that no group goes out.
        if (c.groups.is_null()) {
            EXPECT_FALSE(body["groups"].empty());
        } else {
            EXPECT_EQ(body["groups"], c.groups);
        }
        EXPECT_EQ(body["content"], "明天春游");
        EXPECT_EQ(body["sendType"], 4);
        EXPECT_EQ(body["messageType"], 4);
        // Everybody's conversation has the fixed chat id "ALL" and can be looked up directly. The
        // other cases leave the id empty and skip this check.
        if (!c.chatId.empty()) {
            auto stored = MsgModuleData::getSMSByChatId(c.chatId, MsgModuleData::EarlierThan{}, 0);
            ASSERT_EQ(stored.size(), 1u);
            EXPECT_EQ(stored[0]->sendState, sendState::kSent);
        }
        // Gives the sent text time to leave the screen; if it were still showing, it would satisfy
        // the next round's check by itself.
        letTimePass(3000);
    }
}

TEST_F(GroupComposer, ADoubleTapOnSendSendsOnce) {
    openComposer();
    pick([&](AddressBookViewControllerDelegate& d) { d.selectPersons({lin}); });
    typeText("只发一次");
    // Holding the answer keeps the first send under way. Otherwise it might finish and close the
    // composer before the second tap.
    auto held = backend.hold(MessageServer::multiSendRoute());
    ASSERT_TRUE(tap(*composer->sendButton()));
    ASSERT_TRUE(backend.waitForRequests(1));
    EXPECT_TRUE(composer->isSending());
    EXPECT_FALSE(composer->sendButton()->isEnabled());
    // The result is not asserted, since a disabled button may well refuse the tap. The direct call
    // that follows goes past the button, so sendBtnAction() itself has to turn down a second send.
    tap(*composer->sendButton());
    composer->sendBtnAction();
    // A second request would have time to arrive here, before the first one is answered.
    letTimePass();
    held.release();
    ASSERT_TRUE(WAIT_FOR(top() != composer));
    drain();
    EXPECT_EQ(sent().size(), 1u);
    // Counted at the route as well as by command, so an extra request of another kind on that
    // route would also show.
    EXPECT_EQ(backend.requestsFor(MessageServer::multiSendRoute()).size(), 1u);
}

TEST_F(GroupComposer, AFailedSendClosesAndIsKeptFailedForTheHistorysResend) {
    openComposer();
    pick([&](AddressBookViewControllerDelegate& d) { d.selectPersons({zhou}); });
    typeText("家长会改期");
    // Set before the send and used up by it: the later resend gets the ordinary answer and
    // succeeds. The server's own msg is what the teacher sees in place of the sent text.
    server.replyNext(MsgModuleData::kMultiSendCommand, {{"state", 3}, {"msg", "群发受限"}});
    sendAndClose();
    EXPECT_TRUE(showsText("群发受限"));
    EXPECT_FALSE(showsText(Composer::kSentText));

    // Stored as failed under its saved group, whose history resends it.
    std::shared_ptr<RecentMessageInfo> conversation;
    // The test does not know the chat id of the saved group, so the conversation is found by its
    // text. Rows without a message are skipped.
    for (const auto& row : MsgModuleData::getRecentMessagesWithSendType(sendType::kSmsAndNotice, subSendType::kAny))
        if (row->data && row->data->content.value_or("") == "家长会改期") conversation = row;
    ASSERT_TRUE(conversation);
    EXPECT_EQ(conversation->data->sendState, sendState::kFailed);
    auto history = std::make_shared<MessagesGroupHistoryViewController>();
    // The conversation and the history type are set before the push, so the screen has them when
    // it loads its rows.
    history->setRecentMessageInfo(conversation);
    history->setHistoryType(1);
    push(history);
    ASSERT_EQ(history->dataSource().size(), 1u);
    auto failed = history->dataSource()[0];
    EXPECT_EQ(failed->sendState, sendState::kFailed);
    // Lays the table out first, so that it has cells to hand out. The loop then takes the first
    // row whose cell is a YqChatViewCell; the cast gives null for a row of another kind and the
    // search goes on.
    history->tableView->layoutIfNeeded();
    std::shared_ptr<YqChatViewCell> cell;
    for (long row = 0; row < history->tableView->numberOfRowsInSection(0) && !cell; ++row)
        cell = std::dynamic_pointer_cast<YqChatViewCell>(
            history->tableView->cellForRowAtIndexPath(ui::IndexPath::forRow(row, 0)));
    ASSERT_TRUE(cell);
    ASSERT_FALSE(cell->retryButton()->isHidden());
    ASSERT_TRUE(tap(*cell->retryButton()));
    letTimePass();
    // The retry button asks before it resends, and the request goes out after this confirmation.
    ASSERT_TRUE(tap(*byText("确定")));
    // Watches the very object taken from the history's data source, so the resend has to update
    // that message in place.
    ASSERT_TRUE(WAIT_FOR(failed->sendState == sendState::kSent));
    auto bodies = sent();
    // The refused request counts too: bodies[0] is the failed send and bodies[1] the resend. The
    // history was given just the conversation, so the receiver 6003 must come from what was
    // stored.
    ASSERT_EQ(bodies.size(), 2u);
    EXPECT_EQ(bodies[1]["content"], "家长会改期");
    EXPECT_EQ(bodies[1]["receivers"], json::parse(R"([{"id":6003,"type":2}])"));
}

// "nobody and no text" fixes the order, as the missing receiver is named before the missing text.
// An empty group refuses the send even though a person was chosen beside it. Spaces count as text
// and go out unchanged.
TEST_F(GroupComposer, SendRefusesInItsOrderAndSendsSpaces) {
    runAs(edition::kOrvin);  // the edition whose word list lies in the documents
    // The list holds the one word 坏词. The case's text, 一个坏词, merely contains it, so a match inside
    // a longer text is enough to refuse.
    ASSERT_TRUE(platform::sandbox::writeFileAtomically(
        platform::sandbox::documents() / "Sensitive.plist",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict><key>SensitiveArray</key>"
        "<array><string>坏词</string></array></dict></plist>"));
    const auto empty = groupOf("23", "三班家长", {});
    struct Case {
        const char* name;
        std::function<void(AddressBookViewControllerDelegate&)> answer;  // none: nobody chosen
        std::string text;
        std::string refusal;  // "" : sent
    };
    const std::vector<Case> cases = {
        {.name = "nobody", .answer = nullptr, .text = "通知", .refusal = Composer::kNoReceiverText},
        {.name = "nobody and no text", .answer = nullptr, .text = "", .refusal = Composer::kNoReceiverText},
        {.name = "a person and an empty group",
         .answer = [&](AddressBookViewControllerDelegate& d) { d.selectDone(personMap({zhou}), groupMap({empty})); },
         .text = "通知",
         .refusal = Composer::kEmptyGroupsText},
        {.name = "no text",
         .answer = [&](AddressBookViewControllerDelegate& d) { d.selectPersons({lin}); },
         .text = "",
         .refusal = Composer::kNoContentText},
        {.name = "a sensitive word",
         .answer = [&](AddressBookViewControllerDelegate& d) { d.selectPersons({lin}); },
         .text = "一个坏词",
         .refusal = "您填写的文字包含了不合适的内容，请修改后再提交"},
        {.name = "spaces",
         .answer = [&](AddressBookViewControllerDelegate& d) { d.selectPersons({lin}); },
         .text = "   ",
         .refusal = ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Taken afresh for each case: a refused send must leave the count as it is, a send that
        // goes through must raise it by one.
        const size_t before = sent().size();
        openComposer();
        if (c.answer) pick(c.answer);
        if (!c.text.empty()) typeText(c.text);
        if (c.refusal.empty()) {
            sendAndClose();
            ASSERT_EQ(sent().size(), before + 1);
            EXPECT_EQ(sent().back()["content"], c.text);
            continue;
        }
        ASSERT_TRUE(tap(*composer->sendButton()));
        // Looks at once, while the refusal is on the screen; the long wait below is there to let
        // it go again.
        letTimePass(0);
        EXPECT_TRUE(showsText(c.refusal));
        // A refusal may go away by itself, be an alert that has to be dismissed, or wait for its
        // "确定". All three are dealt with before the check that the text is gone.
        letTimePass(3000);
        closeAlerts();
        if (showsText("确定")) {  // the sensitive-word alert
            ASSERT_TRUE(tap(*byText("确定")));
        }
        drain();
        EXPECT_FALSE(showsText(c.refusal));
        EXPECT_EQ(top(), composer) << "the composer stays with what was entered";
        EXPECT_EQ(composer->content(), c.text);
        EXPECT_EQ(sent().size(), before);
        // A refused composer stays open, so it is taken off the stack before the next case pushes
        // its own.
        nav->popToRootViewController(false);
        drain();
    }
}

TEST_F(GroupComposer, TheTextIsCountedChineseOneAsciiHalfAndCutAtTheLimit) {
    const std::string han = "春";
    // Joins whole pieces, because a Chinese character takes several bytes in UTF-8 and cannot be
    // repeated with std::string(n, c) as the ASCII texts are.
    auto repeat = [](const std::string& piece, int times) {
        std::string out;
        for (int i = 0; i < times; ++i) out += piece;
        return out;
    };
    // The count rounds a half up, so 501 ASCII letters make 250.5 and count as 251. The cut keeps
    // the longest beginning that stays within 250: "a" and 249 Chinese make 249.5, and one more
    // would make 250.5. That text counts as 250 and is kept whole.
    struct Case {
        const char* name;
        std::string text;
        int64_t counted;
        std::string kept;  // after the cut to 250
    } cases[] = {
        {.name = "250 Chinese", .text = repeat(han, 250), .counted = 250, .kept = repeat(han, 250)},
        {.name = "251 Chinese", .text = repeat(han, 251), .counted = 251, .kept = repeat(han, 250)},
        {.name = "500 ASCII", .text = std::string(500, 'a'), .counted = 250, .kept = std::string(500, 'a')},
        {.name = "501 ASCII", .text = std::string(501, 'a'), .counted = 251, .kept = std::string(500, 'a')},
        {.name = "one letter then 250 Chinese",
         .text = "a" + repeat(han, 250),
         .counted = 251,
         .kept = "a" + repeat(han, 249)},
        {.name = "a half left over", .text = "a" + repeat(han, 249), .counted = 250, .kept = "a" + repeat(han, 249)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NSStringCategory::getTextLength(c.text), c.counted);
        EXPECT_EQ(Composer::cutToCountedLength(c.text, Composer::kMostCharacters), c.kept);
    }

    // On the screen: the limit itself passes quietly, a longer paste is cut with the alert and sent cut.
    openComposer();
    pick([&](AddressBookViewControllerDelegate& d) { d.selectPersons({lin}); });
    typeText(repeat(han, 250));
    EXPECT_TRUE(ui::AlertView::visibleAlerts().empty());
    EXPECT_EQ(composer->counterLabel()->text(), "250/250");
    composer->textView()->setText("");
    // The text was emptied by code, so the change is reported by hand to bring the composer's
    // content and counter back to empty before the next input.
    composer->textViewDidChange(*composer->textView());
    // All 300 characters arrive in one call, 50 over the limit, as they would in a paste.
    ASSERT_TRUE(input.type(repeat(han, 300)));
    letTimePass();
    EXPECT_EQ(alertMessage(), Composer::kOverLimitText);
    closeAlerts();
    // The text box, the composer's content and the counter must agree after the cut; sending takes
    // the shortened text.
    EXPECT_EQ(composer->textView()->text(), repeat(han, 250));
    EXPECT_EQ(composer->content(), repeat(han, 250));
    EXPECT_EQ(composer->counterLabel()->text(), "250/250");
    sendAndClose();
    EXPECT_EQ(sent().back()["content"], repeat(han, 250));
}

TEST_F(GroupComposer, TheReceiverLineFollowsWhatWasChosen) {
    const auto big = groupOf("24", "四班家长", {lin});
    // The group claims 30 people while its member list holds one person. This shows whether the
    // line counts by the group's count or by the members loaded.
    big->count = 30;
    // An empty opener opens a bare composer, and an empty answer skips the picker. In the lines,
    // up to two names are joined by "、" and followed by the number of people, while a single name
    // stands alone.
    struct Case {
        const char* name;
        std::function<void(Composer&)> opener;
        std::function<void(AddressBookViewControllerDelegate&)> answer;
        std::string line;       // the receiver line
        std::string groupLine;  // the line built from the groups
    };
    const std::vector<Case> cases = {
        {.name = "two persons",
         .answer =
             [&](AddressBookViewControllerDelegate& d) {
                 d.selectPersons({lin, ai});
             },
         .line = "林海、艾米...等2人",
         .groupLine = "林海、艾米...等2人"},
        {.name = "a group of 30 and two outside",
         .answer =
             [&](AddressBookViewControllerDelegate& d) {
                 // The receiver line counts the 2 chosen persons. The line built from the groups
                 // puts the group first and counts 30 + 2 = 32.
                 d.selectDone(personMap({ai, zhou}), groupMap({big}));
             },
         .line = "艾米、周舟...等2人",
         .groupLine = "四班家长、艾米...等32人"},
        {.name = "two groups and no person",
         .answer =
             [&](AddressBookViewControllerDelegate& d) {
                 // The composer was opened without groups, so its receiver line follows the
                 // persons alone and stays empty. The other line still names both groups, with 2 +
                 // 1 = 3 people.
                 d.selectDone({}, groupMap({classOne, classTwo}));
             },
         .line = "",
         .groupLine = "一班家长、二班家长...等3人"},
        {.name = "two groups on a screen opened with groups",
         .opener = [&](Composer& c) { c.setGroupInfos({classTwo}); },
         .answer =
             [&](AddressBookViewControllerDelegate& d) {
                 // Here the composer was opened with a group, which makes the receiver line follow
                 // the groups. classTwo came from the opener and from the picker but is counted
                 // once: 2 + 1 = 3.
                 d.selectDone({}, groupMap({classOne, classTwo}));
             },
         .line = "一班家长、二班家长...等3人",
         .groupLine = "一班家长、二班家长...等3人"},
        {.name = "everybody from the opener",
         .opener = [](Composer& c) { c.setDefaultSendAll(true); },
         .line = "发给:全选",
         .groupLine = "发给:全选"},
        {.name = "persons from the opener stay single receivers",
         .opener =
             [&](Composer& c) {
                 // 林海 is also a member of classOne. Given by the opener, he is not taken as
                 // covered by the group and is counted again: 2 + 1 = 3.
                 c.setPersonModels({lin});
                 c.setGroupInfos({classOne});
             },
         .line = "林海",
         .groupLine = "一班家长、林海...等3人"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        openComposer(c.opener);
        if (c.answer) pick(c.answer);
        EXPECT_EQ(composer->receiverLabel()->text(), c.line);
        EXPECT_EQ(composer->nameString(), c.line);
        EXPECT_EQ(composer->nameStringForGroupAndPersons(), c.groupLine);
        nav->popToRootViewController(false);
        drain();
    }

    // Given persons and groups go out as given, the persons not filtered by the groups.
    openComposer([&](Composer& c) {
        c.setPersonModels({lin});
        c.setGroupInfos({classOne});
    });
    typeText("开放日");
    sendAndClose();
    // 林海 goes out as receiver 6001 beside his own group 21. Had the picker returned the same
    // choice, he would have been left out of the receivers.
    EXPECT_EQ(sent().back()["receivers"], json::parse(R"([{"id":6001,"type":2}])"));
    EXPECT_EQ(sent().back()["groups"], json::parse(R"([{"id":"21","type":2}])"));
}

TEST_F(GroupComposer, SignatureAndSendToSelfGoOutInTheirEditions) {
    // An empty optional means that the key must be missing from the request altogether, which is
    // different from sending 0 or an empty string. The second case has the send-to-self row on the
    // screen, yet its request carries no sendMyself.
    struct Case {
        const char* edition;
        bool tickSelf;
        std::optional<std::string> sign;
        std::optional<int> sendMyself;
    } cases[] = {
        {.edition = edition::kTarsel, .tickSelf = false, .sign = std::nullopt, .sendMyself = std::nullopt},
        {.edition = edition::kKesmar, .tickSelf = false, .sign = "王老师", .sendMyself = std::nullopt},
        {.edition = edition::kOrvin, .tickSelf = false, .sign = "王老师", .sendMyself = 0},
        {.edition = edition::kOrvin, .tickSelf = true, .sign = "王老师", .sendMyself = 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.edition) + (c.tickSelf ? " ticked" : ""));
        runAs(c.edition);
        openComposer();
        // Both rows come and go with the signature, so c.sign decides for the two of them.
        EXPECT_EQ(static_cast<bool>(composer->signatureRow()), c.sign.has_value());
        EXPECT_EQ(static_cast<bool>(composer->sendSelfRow()), c.sign.has_value());
        if (c.tickSelf) {
            ASSERT_TRUE(tap(*composer->sendSelfRow()));
        }
        pick([&](AddressBookViewControllerDelegate& d) { d.selectPersons({lin}); });
        typeText("周五家长会");
        sendAndClose();
        // Copied, because sent() returns a temporary and a reference into it would dangle after
        // this line.
        const auto body = sent().back();
        EXPECT_EQ(body.contains("sign"), c.sign.has_value());
        // The body is const, and reading a missing key of a const json with [] is undefined, so
        // the value is read just where the key is expected.
        if (c.sign) {
            EXPECT_EQ(body["sign"], *c.sign);
        }
        EXPECT_EQ(body.contains("sendMyself"), c.sendMyself.has_value());
        if (c.sendMyself) {
            EXPECT_EQ(body["sendMyself"], *c.sendMyself);
        }
        letTimePass(3000);
    }
}

TEST_F(GroupComposer, EveryLookGivesTheComposerItsRowsAndItsPicker) {
    for (const auto& [name, row] : editionRows(GroupMessageLook::table())) {
        const GroupMessageLook& look = *row;
        SCOPED_TRACE(name);
        runAs(name);
        // Compares addresses, so the edition just switched to must be using this very row of the
        // table and not one that looks like it.
        ASSERT_EQ(&GroupMessageLook::current(), &look);
        openComposer();
        EXPECT_EQ(static_cast<bool>(composer->signatureRow()), look.signature);
        EXPECT_EQ(static_cast<bool>(composer->sendSelfRow()), look.signature);
        // Drops the openings of earlier rounds; the comparison below then checks both that one
        // screen was opened and which one.
        groupOpened.clear();
        ASSERT_TRUE(tap(*composer->addButton()));
        drain();
        EXPECT_EQ(groupOpenedNames(),
                  (std::vector<std::string>{look.receiverPicker == GroupMessageLook::ReceiverPicker::OvReceiver
                                                ? "OvReceiverViewController"
                                                : "AddressBookViewController"}));
        nav->popToRootViewController(false);
        letTimePass(3000);
    }
}

TEST_F(GroupComposer, TheOneEditionsPickerIsOpenedWithTheEarlierChoice) {
    runAs(edition::kLunvar);
    openComposer();
    pick([&](AddressBookViewControllerDelegate& d) { d.selectDone(personMap({zhou}), groupMap({classOne})); });
    EXPECT_EQ(groupOpened.back().screen, "OvReceiverViewController");
    ASSERT_TRUE(tap(*composer->addButton()));
    drain();
    // Refers into the last entry of groupOpened. Opening another screen may move the vector's
    // storage, so the lists are read before the next tap on the add button.
    const auto& again = groupOpened.back().parameters;
    const auto* persons = std::any_cast<Composer::PersonList>(&again.at("personModelArray"));
    const auto* groups = std::any_cast<Composer::GroupList>(&again.at("groupArray"));
    ASSERT_TRUE(persons && groups);
    ASSERT_EQ(persons->size(), 1u);
    // Pointers are compared: the picker must get back the same person object it handed over, and
    // likewise the same group.
    EXPECT_EQ((*persons)[0], zhou);
    ASSERT_EQ(groups->size(), 1u);
    EXPECT_EQ((*groups)[0], classOne);
    nav->popViewController(false);
    drain();

    // Elsewhere the address book, asked to leave out persons without the service.
    runAs(edition::kTarsel);
    openComposer();
    ASSERT_TRUE(tap(*composer->addButton()));
    drain();
    EXPECT_EQ(groupOpened.back().screen, "AddressBookViewController");
    EXPECT_TRUE(route::boolean(groupOpened.back().parameters, "isFilterSmsUser"));
    EXPECT_TRUE(route::boolean(groupOpened.back().parameters, "isEdit"));
}

TEST_F(GroupComposer, ARecordedClipGoesOutWithItsLengthInSeconds) {
    auto mic = platform::Microphone::shared();
    mic->setRecordPermission(platform::MediaAuthorization::Authorized);
    // The microphone plays this file as its input. It and the permission are set before the button
    // is pressed, because the press starts the recording.
    ASSERT_TRUE(mic->setInputFile(std::filesystem::path(fixturesDir()) / "voice-1s.wav"));
    openComposer();
    pick([&](AddressBookViewControllerDelegate& d) { d.selectPersons({lin}); });
    // Held for three seconds on the voice button of the bar.
    auto button = composer->toolView()->voiceBtn();
    ASSERT_TRUE(button);
    letTimePass();
    // With no target view given, the point comes out in window coordinates, which the touches
    // need. The wait before it lets the layout settle, so the button is where the finger goes
    // down.
    const auto centre = button->convertPoint(button->bounds().center(), nullptr);
    input.touchDown(1, centre);
    letTimePass(3000);
    input.touchUp(1, centre);
    // Lifting the finger ends the recording, but not necessarily at once; the clip is looked at
    // after the recorder has stopped and the remaining work has run out.
    ASSERT_TRUE(WAIT_FOR(!composer->recorder()->isRecording()));
    WAIT_FOR(nothingUnderWay());
    drain();
    ASSERT_EQ(composer->audios().size(), 1u);
    ASSERT_TRUE(composer->clipView());
    const double seconds = composer->audios()[0]->duration;
    // The button is held for three seconds, so the bounds leave room for a slow start or stop,
    // while a value in milliseconds would be near 3000 and fail.
    EXPECT_GE(seconds, 1);
    EXPECT_LE(seconds, 4) << "seconds, never milliseconds";
    // No text: the clip alone is content.
    sendAndClose();
    const auto body = sent().back();
    ASSERT_EQ(body["audios"].size(), 1u);
    // The request must carry the very number the composer holds, with no rounding on the way.
    EXPECT_DOUBLE_EQ(body["audios"][0]["duration"].get<double>(), seconds);
    EXPECT_EQ(body["content"], "");
    EXPECT_EQ(body["messageType"], 4);

    // Its history draws it as a clip, and a resend still goes out as a group message.
    std::shared_ptr<RecentMessageInfo> conversation;
    // Found by message id, since a clip without text leaves no content to search for.
    for (const auto& row : MsgModuleData::getRecentMessagesWithSendType(sendType::kSmsAndNotice, subSendType::kAny))
        if (row->data && row->data->msgId == "s1") conversation = row;
    ASSERT_TRUE(conversation);
    auto history = std::make_shared<MessagesGroupHistoryViewController>();
    history->setRecentMessageInfo(conversation);
    history->setHistoryType(1);
    push(history);
    ASSERT_EQ(history->dataSource().size(), 1u);
    auto clip = history->dataSource()[0];
    // The stored message is marked as voice although the request said 4. The resend at the end
    // must therefore send 4 again and not the stored type.
    EXPECT_EQ(clip->messageType, messageType::kVoice);
    ASSERT_EQ(clip->audios.size(), 1u);
    history->tableView->layoutIfNeeded();
    std::shared_ptr<YqChatViewCell> cell;
    for (long row = 0; row < history->tableView->numberOfRowsInSection(0) && !cell; ++row)
        cell = std::dynamic_pointer_cast<YqChatViewCell>(
            history->tableView->cellForRowAtIndexPath(ui::IndexPath::forRow(row, 0)));
    ASSERT_TRUE(cell);
    EXPECT_TRUE(std::dynamic_pointer_cast<YqChatAudioBubbleView>(cell->bubbleView()));
    // The clip did go out, so it is marked failed by hand to have something to resend.
    clip->sendState = sendState::kFailed;
    // Shared with both callbacks, so the flag outlives the test body if an answer comes late. It
    // says that an answer came, not which one; the count of two bodies shows that the resend
    // reached the server.
    auto resent = std::make_shared<bool>(false);
    MsgModuleData::requestMultiResendMsg(
        clip, nullptr, nullptr, [resent](const std::shared_ptr<MessageInfo>&) { *resent = true; },
        [resent](const std::string&, int64_t) { *resent = true; });
    ASSERT_TRUE(WAIT_FOR(*resent));
    ASSERT_EQ(sent().size(), 2u);
    EXPECT_EQ(sent().back()["messageType"], 4);
}

TEST_F(GroupComposer, LeavingAsksOnlyWhenSomethingWasTyped) {
    openComposer();
    composer->leave();
    drain();
    EXPECT_EQ(top(), root) << "nothing typed: closed at once";

    openComposer();
    typeText("写了一半");
    composer->leave();
    letTimePass();
    EXPECT_EQ(top(), composer);
    EXPECT_TRUE(showsText("要放弃本短信吗？"));
    // "否" keeps the composer open and settles nothing for later: the next leave() asks again, and
    // "是" then closes it.
    ASSERT_TRUE(tap(*byText("否")));
    letTimePass();
    EXPECT_EQ(top(), composer);
    composer->leave();
    letTimePass();
    ASSERT_TRUE(tap(*byText("是")));
    drain();
    EXPECT_EQ(top(), root);
}

TEST_F(GroupComposer, TheComposerWithReceiversAndTextIsDrawnLegibly) {
    openComposer();
    pick([&](AddressBookViewControllerDelegate& d) { d.selectDone(personMap({lin, ai, zhou}), groupMap({classOne})); });
    typeText("各位家长：明天上午九点春游，请给孩子带好水和帽子。");
    // Takes the focus off the text box before the picture is made.
    composer->textView()->resignFirstResponder();
    letTimePass();
    EXPECT_EQ(composer->receiverLabel()->text(), "林海、艾米...等3人");
    // Full-width punctuation counts as one like a Chinese character: 21 characters, two commas or
    // colons and one full stop would not be told apart, and the whole line makes 25.
    EXPECT_EQ(composer->counterLabel()->text(), "25/250");
    keepScreenshot("group-composer");
}

}  // namespace
}  // namespace quv::test
