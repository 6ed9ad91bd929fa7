// The contact row by edition, viewer and person: which of its four buttons
// show and where, the labels' width, the SMS button's state and the second
// line; a reused row keeps nothing of its previous person; taps reach the
// delegate with the button's action.
#include <gtest/gtest.h>

#include <map>

#include "contacts/ContactView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "tests/contacts/ContactScreensFixture.h"
#include "tests/support/EditionRows.h"

using namespace quv;
using namespace quv::test;
namespace ui = platform::ui;

namespace {

std::shared_ptr<PersonModel> rowPerson(int64_t id, int32_t type, bool service = true) {
    auto person = std::make_shared<PersonModel>();
    person->personId = id;
    person->type = type;
    person->name = "某人";
    person->stuName = "孩子";
    person->quvEnable = service;
    return person;
}

// The shown buttons as "<tag>@<slot>" from left to right (D, C, B, A).
std::string shown(const ContactView& row) {
    std::vector<std::shared_ptr<ui::Button>> buttons;
    for (const auto& button : {row.inviteBtn(), row.statusButton(), row.smsButton(), row.iMButton()})
        if (!button->isHidden()) buttons.push_back(button);
    std::sort(buttons.begin(), buttons.end(),
              [](const auto& a, const auto& b) { return a->frame().x() < b->frame().x(); });
    std::string text;
    for (const auto& button : buttons) {
        char slot = '?';
        for (char s : {'D', 'C', 'B', 'A'})
            if (button->frame().x() == ContactView::slotX(s)) slot = s;
        text += (text.empty() ? "" : " ") + std::to_string(button->tag()) + "@" + slot;
    }
    return text;
}

class RecordingRowDelegate : public ContactViewDelegate {
public:
    std::vector<std::string> taps;
    void contactViewWithButtonAction(ui::Button& button, const std::shared_ptr<PersonModel>& person) override {
        taps.push_back(std::to_string(button.tag()) + ":" + std::to_string(person ? person->personId : -1));
    }
};

class ContactRow : public ContactScreensTest {};

TEST_F(ContactRow, ButtonsFollowTheEditionTheViewerAndThePerson) {
    struct Case {
        const char* edition;
        int32_t viewer;
        int32_t type;
        bool service = true;
        std::string buttons;
        double width = 120;
        bool smsEnabled = true;
    };
    const std::vector<Case> cases = {
        // This edition: a teacher calls, writes and chats; anyone else chats.
        {.edition = edition::kTarsel, .viewer = 1, .type = 2, .buttons = "0@C 1@B 2@A"},
        {.edition = edition::kTarsel,
         .viewer = 1,
         .type = 2,
         .service = false,
         .buttons = "0@C 1@B 2@A",
         .smsEnabled = false},
        {.edition = edition::kTarsel, .viewer = 2, .type = 1, .buttons = "2@A"},
        {.edition = edition::kPomra, .viewer = 2, .type = 2, .buttons = "2@A"},
        // Kesmar: the call only to a parent, the SMS only to types 1 to 3, no chat with type 4.
        {.edition = edition::kKesmar, .viewer = 1, .type = 2, .buttons = "0@C 1@B 2@A"},
        {.edition = edition::kKesmar, .viewer = 1, .type = 1, .buttons = "1@B 2@A", .width = 160},
        {.edition = edition::kKesmar, .viewer = 1, .type = 4, .buttons = "", .width = 200},
        {.edition = edition::kKesmar, .viewer = 2, .type = 1, .buttons = "2@A", .width = 200},
        // Orvin: call and SMS for role type 1 only.
        {.edition = edition::kOrvin, .viewer = 1, .type = 2, .buttons = "0@C 1@B 2@A"},
        {.edition = edition::kOrvin, .viewer = 2, .type = 1, .buttons = "2@A", .width = 200},
        // Lunvar: a teacher invites a parent without the service in the SMS place.
        {.edition = edition::kLunvar,
         .viewer = 1,
         .type = 2,
         .service = false,
         .buttons = "0@C 3@B 2@A",
         .smsEnabled = false},
        {.edition = edition::kLunvar, .viewer = 2, .type = 2, .buttons = "2@A", .width = 200},
        {.edition = edition::kLunvar, .viewer = 2, .type = 1, .buttons = "0@C 1@B 2@A", .width = 160},
        // Wendaro: the call always, in the SMS place for other role types.
        {.edition = edition::kWendaro, .viewer = 1, .type = 1, .buttons = "0@C 1@B 2@A"},
        {.edition = edition::kWendaroProvince, .viewer = 2, .type = 1, .buttons = "0@B 2@A", .width = 160},
        // Sorvik: a teacher invites a parent; a parent sees the invitation of other parents.
        {.edition = edition::kSorvik, .viewer = 1, .type = 2, .buttons = "3@C 0@B 2@A"},
        {.edition = edition::kSorvik, .viewer = 1, .type = 1, .buttons = "0@C 1@B 2@A"},
        {.edition = edition::kSorvik, .viewer = 2, .type = 2, .buttons = "3@C 2@A"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.edition) + " viewer " + std::to_string(c.viewer) + " type " +
                     std::to_string(c.type));
        runAs(c.edition);
        signInAs(c.viewer);
        auto row = ui::View::make<ContactView>(ui::Rect(0, 0, 320, 60));
        row->setContactPerson(rowPerson(9000 + c.type, c.type, c.service));
        EXPECT_EQ(shown(*row), c.buttons);
        EXPECT_EQ(row->smsButton()->isEnabled(), c.smsEnabled);
        EXPECT_EQ(row->signLabel()->frame().width(), c.width);
    }
}

TEST_F(ContactRow, EveryLookDecidesTheRowsOfItsEdition) {
    using B = ContactViewLook::Buttons;
    // A fresh row's buttons for a teacher viewing a parent without the
    // service, and for a parent viewing a teacher.
    struct Expected {
        std::string teacherSeesParent, parentSeesTeacher;
    };
    const std::map<B, Expected> byButtons = {
        {B::TeacherCalls, {"0@C 1@B 2@A", "2@A"}},      {B::Kesmar, {"0@C 1@B 2@A", "2@A"}},
        {B::RoleTypeCalls, {"0@C 1@B 2@A", "2@A"}},     {B::Lunvar, {"0@C 3@B 2@A", "0@C 1@B 2@A"}},
        {B::Wendaro, {"0@C 1@B 2@A", "0@B 2@A"}},       {B::Sorvik, {"3@C 0@B 2@A", "2@A"}},
        {B::Unchanged, {"0@C 1@B 2@A", "0@C 1@B 2@A"}},
    };
    for (const auto& [name, row] : editionRows(ContactViewLook::table())) {
        const ContactViewLook& look = *row;
        SCOPED_TRACE(name);
        runAs(name);
        ASSERT_EQ(&ContactViewLook::current(), &look);
        signInAs(personType::kTeacher);
        auto view = ui::View::make<ContactView>(ui::Rect(0, 0, 320, 60));
        EXPECT_EQ(view->nameLabel()->font().pointSize, look.dynamicNameFont ? 17 : 15);
        view->setContactPerson(rowPerson(6003, personType::kParent, false));
        EXPECT_EQ(shown(*view), byButtons.at(look.buttons).teacherSeesParent);

        // A teacher without canUseOA writes to a teacher only where the look does not need it.
        QuvGlobal::sharedQuvGlobal()->updateCurrentRole([](RoleModel& r) { r.canUseOA = false; });
        view = ui::View::make<ContactView>(ui::Rect(0, 0, 320, 60));
        view->setContactPerson(rowPerson(5002, personType::kTeacher));
        EXPECT_EQ(view->smsButton()->isEnabled(), !look.smsNeedsOA);

        // The invite of a person already signed in reaches the delegate unless the look ignores it.
        auto listener = std::make_shared<RecordingRowDelegate>();
        view->delegate = listener;
        auto signedIn = rowPerson(6004, personType::kParent);
        signedIn->isLogin = 1;
        view->setContactPerson(signedIn);
        view->phoneCallAction(*view->inviteBtn());
        EXPECT_EQ(listener->taps.size(), look.inviteIgnoresSignedIn ? 0u : 1u);

        signInAs(personType::kParent);
        view = ui::View::make<ContactView>(ui::Rect(0, 0, 320, 60));
        view->setContactPerson(rowPerson(5002, personType::kTeacher));
        EXPECT_EQ(shown(*view), byButtons.at(look.buttons).parentSeesTeacher);
    }
}

TEST_F(ContactRow, TheSecondLineAndTheOwnRowAndAReusedRow) {
    signInAs(personType::kTeacher);
    auto row = ui::View::make<ContactView>(ui::Rect(0, 0, 320, 60));
    struct Case {
        std::shared_ptr<PersonModel> person;
        std::string second;
        double nameY, nameWidth;
        std::string buttons;
    };
    const std::vector<Case> cases = {
        {.person = rowPerson(6001, 2), .second = "(孩子)", .nameY = 2, .nameWidth = 120, .buttons = "0@C 1@B 2@A"},
        {.person = rowPerson(7001, 3), .second = "(某人)", .nameY = 2, .nameWidth = 120, .buttons = "0@C 1@B 2@A"},
        // A teacher: no second line and the name centred, 120 wide.
        {.person = rowPerson(5002, 1), .second = "", .nameY = 15, .nameWidth = 120, .buttons = "0@C 1@B 2@A"},
        // The user's own row: no buttons, the labels 200 wide.
        {.person = rowPerson(5001, 1), .second = "", .nameY = 15, .nameWidth = 120, .buttons = ""},
        {.person = rowPerson(6002, 2, false),
         .second = "(孩子)",
         .nameY = 2,
         .nameWidth = 120,
         .buttons = "0@C 1@B 2@A"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.person->personId);
        row->setContactPerson(c.person);
        EXPECT_EQ(row->signLabel()->text(), c.second);
        EXPECT_EQ(row->nameLabel()->frame().y(), c.nameY);
        EXPECT_EQ(row->nameLabel()->frame().width(), c.nameWidth);
        EXPECT_EQ(shown(*row), c.buttons) << "every button decided again for the reused row";
        EXPECT_EQ(row->smsButton()->isEnabled(), c.person->quvEnable);
    }
    row->setContactPerson(rowPerson(5001, 1));
    EXPECT_EQ(row->signLabel()->frame().width(), ContactView::kOwnRowLabelWidth);
}

TEST_F(ContactRow, TapsReachTheDelegateWithTheButtonAndThePerson) {
    signInAs(personType::kTeacher);
    auto delegate = std::make_shared<RecordingRowDelegate>();
    auto row = ui::View::make<ContactView>(ui::Rect(0, 0, 320, 60));
    row->delegate = delegate;
    window->addSubview(row);
    row->setContactPerson(rowPerson(6001, 2));
    for (const auto& button : {row->statusButton(), row->smsButton(), row->iMButton()}) ASSERT_TRUE(tap(*button));
    EXPECT_EQ(delegate->taps, (std::vector<std::string>{"0:6001", "1:6001", "2:6001"}));
    row->delegate.reset();
    ASSERT_TRUE(tap(*row->iMButton()));
    EXPECT_EQ(delegate->taps.size(), 3u) << "without a delegate a tap does nothing";
}

}  // namespace
