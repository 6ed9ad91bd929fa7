// The contact picker driven through the event layer: what one confirmation
// delivers (a table of the selection rules: the limit, pre-selection,
// complete groups, "全选", the forms a delegate answers), where it goes in
// "QuvTarsel" (the notice form on the stack), and the screen: loading by
// contact type (downloading when empty), one ordinary group open at a
// time with its members' states, the letter index and the search.
#include <gtest/gtest.h>

#include <sstream>

#include "contacts/AddressBookLoadingView.h"
#include "contacts/AddressBookViewController.h"
#include "contacts/ContactView.h"
#include "data/HttpTransport.h"
#include "desk/MainIndexModuleData.h"
#include "helpers/UIImageCategory.h"
#include "notifications/AnnouncementModuleData.h"
#include "notifications/SendNotifyViewController.h"
#include "platform/foundation/Dispatch.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TableViewCell.h"
#include "shell/RouteHelper.h"
#include "shell/base/ScreenClass.h"
#include "tests/contacts/ContactScreensFixture.h"
#include "tests/support/EditionRows.h"
#include "tests/support/Waiting.h"
#include "views/indicators/IndexNavigatorView.h"
#include "views/input/TzUILabel.h"

using namespace quv;
using namespace quv::test;
namespace ui = platform::ui;
using Message = AddressBookViewControllerDelegate::Message;

namespace {

// Empty parts are dropped, so "a,,b" gives two parts and an empty text gives none. run() uses it
// twice: "open:1,row:1:0" is cut at the commas into two steps, then "row:1:0" at the colons into
// the word and its two numbers.
std::vector<std::string> split(const std::string& text, char by) {
    std::vector<std::string> parts;
    std::stringstream in(text);
    for (std::string part; std::getline(in, part, by);)
        if (!part.empty()) parts.push_back(part);
    return parts;
}

// Just the id is filled in, as for an opener that knows whom it chose but holds no full model. The
// picker has to find the listed person by this id.
std::shared_ptr<PersonModel> personWithId(int64_t id) {
    auto person = std::make_shared<PersonModel>();
    person->personId = id;
    return person;
}

// The fixture keeps the root screen, the navigation and the picker as members, so that run() and
// the helpers act on whatever open() showed last. A test that opens several pickers replaces them
// each time, and one that opens the picker by its route must set them itself before it uses the
// helpers.
class ContactPicker : public ContactScreensTest {
protected:
    // The base set-up comes first, then the sign-in as a teacher, which is the starting role for
    // each test. A test about another role signs in again before it opens the picker.
    void SetUp() override {
        ContactScreensTest::SetUp();
        signInAs(personType::kTeacher);
    }

    // The picker pushed over a root screen (the notice form when asked).
    std::shared_ptr<AddressBookViewController> open(const std::function<void(AddressBookViewController&)>& configure,
                                                    bool overNoticeForm = false) {
        // The root is kept because several tests compare it with the top screen to see whether the
        // picker has closed. The notice form takes its place when a test needs that form below the
        // picker on the stack.
        root = overNoticeForm ? std::make_shared<SendNotifyViewController>() : std::make_shared<BaseViewController>();
        nav = host(root);
        picker = std::make_shared<AddressBookViewController>();
        // Properties are set before the push, as a real opener would do it, so that the contact
        // type, the limit and the earlier choice are in place when the screen appears.
        configure(*picker);
        nav->pushViewController(picker, false);
        letTimePass();
        return picker;
    }

    // The names come from the picker's data rather than from the drawn headers, so sections
    // scrolled out of sight are included. A group without a name gives an empty text.
    std::vector<std::string> sections() {
        std::vector<std::string> names;
        for (const auto& group : picker->sectionDataSource) names.push_back(group->name.value_or(""));
        return names;
    }
    std::shared_ptr<ui::Button> headerButton(long section, AddressBookViewController::SectionButton which) {
        return picker->sectionButton(section, which);
    }
    // Returns null when the table gives no cell for the row or the cell holds no ContactView under
    // tag 1001. Callers check the pointer before they use it.
    std::shared_ptr<ContactView> rowView(long section, long row) {
        auto cell = picker->contactsTable()->cellForRowAtIndexPath(ui::IndexPath::forRow(row, section));
        return cell ? std::dynamic_pointer_cast<ContactView>(cell->contentView()->viewWithTag(1001)) : nullptr;
    }
    // Chosen rows are recognised by the picture they show, not by a flag of the model, so this
    // checks what the user sees. The "/" before the name and the "@" after it keep pictures with a
    // longer name from matching. A row without a cell or a picture counts as not marked.
    bool marked(long section, long row) {
        auto view = rowView(section, row);
        auto image = view ? view->statusImageView()->image() : nullptr;
        return image && UIImageCategory::pathForResource(image).find(
                            std::string("/") + AddressBookViewController::kSelectedMark + "@") != std::string::npos;
    }
    // Steps: "open:S" (a group's title), "row:S:R", "box:S" (a group's check box), "all" ("全选"), "save".
    void run(const std::string& steps) {
        // A failed ASSERT in here leaves run() but not the test that called it, so later
        // expectations still execute; the trace names the step that stopped. "wait" is a step too,
        // besides those listed above.
        for (const auto& step : split(steps, ',')) {
            SCOPED_TRACE(step);
            auto parts = split(step, ':');
            if (parts[0] == "open") {
                auto title = headerButton(std::stol(parts[1]), AddressBookViewController::SectionButton::Title);
                ASSERT_TRUE(title);
                ASSERT_TRUE(tap(*title));
            } else if (parts[0] == "row") {
                const long s = std::stol(parts[1]), r = std::stol(parts[2]);
                // The row is scrolled into view first, because a cell is needed to receive the tap
                // and rows of a later section may lie below the visible part.
                picker->contactsTable()->scrollToRowAtIndexPath(ui::IndexPath::forRow(r, s),
                                                                ui::TableViewScrollPosition::Middle, false);
                auto cell = picker->contactsTable()->cellForRowAtIndexPath(ui::IndexPath::forRow(r, s));
                ASSERT_TRUE(cell);
                ASSERT_TRUE(tap(*cell));
            } else if (parts[0] == "box") {
                const long s = std::stol(parts[1]);
                auto box = headerButton(s, AddressBookViewController::SectionButton::CheckBox);
                ASSERT_TRUE(box);
                ASSERT_TRUE(tap(*box));
            } else if (parts[0] == "all") {
                // Earlier row steps may have scrolled the table, so it goes back to its top before
                // the button is tapped.
                picker->contactsTable()->setContentOffset({0, 0});
                ASSERT_TRUE(picker->selectAllButton());
                ASSERT_TRUE(tap(*picker->selectAllButton()));
            } else if (parts[0] == "wait") {
                // Gives a prompt time to disappear before the next tap. The limit case needs it:
                // its third row raises the prompt right before "save".
                letTimePass(3000);
            } else if (parts[0] == "save") {
                ASSERT_TRUE(picker->saveButton());
                ASSERT_TRUE(tap(*picker->saveButton()));
                letTimePass();
            }
            letTimePass(50);
            // Texts are collected after each step because a prompt can be gone by the end of the
            // run. The list keeps growing over all runs of one test.
            for (const auto& text : overlayTexts()) seen.push_back(text);
        }
    }
    // The overlay texts seen after each step of run().
    std::vector<std::string> seen;

    std::shared_ptr<BaseViewController> root;
    std::shared_ptr<BaseNavigationViewController> nav;
    std::shared_ptr<AddressBookViewController> picker;
};

TEST_F(ContactPicker, TheTeachersAndParentsAreListedWithoutTheSignedInUser) {
    storeBook();
    open([](AddressBookViewController& p) {
        p.isEdit = true;
        p.setContactType(1);
    });
    EXPECT_EQ(picker->title(), "通讯录");
    EXPECT_EQ(sections(), (std::vector<std::string>{"全体老师", "一班家长", "二班家长"}));
    // The stored teachers' group also contains the signed-in user; two persons remain once she is
    // taken out.
    EXPECT_EQ(picker->sectionDataSource.front()->persons.size(), 2u) << "王晓岚 herself is left out";
    EXPECT_EQ(picker->countBar()->text(), "已选（0）人");
}

TEST_F(ContactPicker, OneConfirmationDeliversOneMessageByTheSelectionRules) {
    // A limit of 0 means no limit. The answers are the delegate forms that the recording delegate
    // claims to implement, and calls names the forms it is expected to receive. Persons and groups
    // are compared when at least one call is expected.
    struct Case {
        const char* name;
        uint64_t limit = 0;
        std::vector<int64_t> preselected = {};
        std::vector<std::pair<std::string, bool>> earlierGroups = {};
        std::set<Message> answers = RecordingPickerDelegate::plainForms();
        int64_t contactSendType = 0;
        std::string steps;
        std::vector<std::string> calls;
        std::vector<int64_t> persons = {};
        std::vector<std::string> groups = {};
        std::string prompt = "";
    };
    // Rows do not follow the ids: in group 21 row 0 is 6001, row 1 is 6003 and row 2 is 6002. That
    // is why the limit case keeps 6001 and 6003, and why taking row 0 off and adding row 2 gives
    // 6002 and 6003. Expected ids are written in ascending order, whatever the order of the taps.
    const std::vector<Case> cases = {
        {.name = "the limit refuses a third person",
         .limit = 2,
         .steps = "open:1,row:1:0,row:1:1,row:1:2,wait,save",
         .calls = {"selectPersons"},
         .persons = {6001, 6003},
         .prompt = "最多可选择『2』个人"},
        {.name = "a deselected person makes room",
         .limit = 2,
         .steps = "open:1,row:1:0,row:1:1,row:1:0,row:1:2,save",
         .calls = {"selectPersons"},
         .persons = {6002, 6003}},
        {.name = "pre-selected ids outside every group vanish",
         .preselected = {6001, 9999},
         .steps = "save",
         .calls = {"selectPersons"},
         .persons = {6001}},
        {.name = "an earlier whole group comes back, its members only when pre-selected",
         .preselected = {6004},
         .earlierGroups = {{"22", true}, {"21", false}},
         .steps = "save",
         .calls = {"selectDone"},
         .persons = {6004},
         .groups = {"22"}},
        {.name = "every member one by one completes the group",
         .steps = "open:2,row:2:0,row:2:1,save",
         .calls = {"selectDone"},
         .persons = {6002, 6004},
         .groups = {"22"}},
        {.name = "every group complete is the whole school",
         .steps = "open:0,row:0:0,row:0:1,open:1,row:1:0,row:1:1,row:1:2,open:2,row:2:0,save",
         .calls = {"selectAllSchool"},
         .persons = {5002, 5003, 6001, 6002, 6003, 6004},
         .groups = {"1", "21", "22"}},
        {.name = "one member off takes its group out again",
         .steps = "open:2,row:2:0,row:2:1,row:2:1,save",
         .calls = {"selectPersons"},
         .persons = {6004}},
        {.name = "全选 then one person off",
         .steps = "all,open:0,row:0:0,save",
         .calls = {"selectDone"},
         .persons = {5003, 6001, 6002, 6003, 6004},
         .groups = {"21", "22"}},
        {.name = "a group's box chooses its members",
         .steps = "box:1,save",
         .calls = {"selectDone"},
         .persons = {6001, 6002, 6003},
         .groups = {"21"}},
        {.name = "a delegate of persons only hears nothing of a whole group",
         .answers = {Message::SelectPersons},
         .steps = "box:1,save",
         .calls = {}},
        {.name = "the forms with contact type when the opener asks for them",
         .answers = {Message::SelectPersons, Message::SelectPersonsContactType},
         .contactSendType = 1,
         .steps = "open:0,row:0:1,save",
         .calls = {"selectPersons+type"},
         .persons = {5003}},
    };
    // The book is stored once for all cases. Each case opens a new picker with a new delegate, so
    // no choice carries over to the next one.
    storeBook();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto delegate = std::make_shared<RecordingPickerDelegate>(c.answers);
        open([&](AddressBookViewController& p) {
            p.isEdit = true;
            p.MaxPersonCount = c.limit;
            p.contactSendType = c.contactSendType;
            p.delegate = delegate;
            // The earlier choice arrives in two lists. Persons count by id if a listed group has
            // them, so 9999 vanishes. Groups count when flagged as selected, so "22" comes back
            // and "21" does not. Choosing group 22 this way adds none of its members: just 6004 is
            // delivered, since just 6004 was in the persons' list.
            for (int64_t id : c.preselected) p.personsArray.push_back(personWithId(id));
            for (const auto& [id, selected] : c.earlierGroups) {
                auto group = std::make_shared<GroupInfo>();
                group->groupId = id;
                group->isSelected = selected;
                p.groupsArray.push_back(group);
            }
        });
        EXPECT_EQ(picker->selectAllButton() != nullptr, c.limit == 0) << "全选 only without a limit";
        // Person 6002 belongs to groups 21 and 22, so choosing her in one counts for both. The
        // whole-school case relies on it: after row 1:2 has chosen 6002, row 2:0 adds 6004 and
        // completes group 22 without a tap on its second row.
        run(c.steps);
        // One form is called per confirmation: persons alone, persons with whole groups, or the
        // whole school. If the delegate lacks the form for a whole group, nothing is delivered,
        // not even the members.
        EXPECT_EQ(delegate->calls, c.calls);
        if (!c.calls.empty()) {
            EXPECT_EQ(delegate->personIds, c.persons);
            EXPECT_EQ(delegate->groupIds, c.groups);
        }
        if (!c.prompt.empty()) {
            EXPECT_NE(std::find(seen.begin(), seen.end(), c.prompt), seen.end()) << ::testing::PrintToString(seen);
        }
        // This holds for the case without any call as well: the picker closes although the
        // delegate heard nothing.
        EXPECT_EQ(nav->topViewController(), root) << "a confirmation goes back";
        // Lets overlays of this case disappear before the next picker opens over the same window.
        letTimePass(3000);
    }
}

// No book is stored, so the teachers' list is empty. With no group listed, "every group is
// complete" would be true of nothing, yet the picker must not start as fully selected. The tap on
// "全选" is what makes it the whole school, which is then delivered with empty lists.
TEST_F(ContactPicker, WithNoGroupListedSelectAllStillDeliversTheWholeSchool) {
    auto delegate = std::make_shared<RecordingPickerDelegate>(RecordingPickerDelegate::plainForms());
    open([&](AddressBookViewController& p) {
        p.isEdit = true;
        p.setContactType(2);
        p.delegate = delegate;
    });
    EXPECT_TRUE(sections().empty());
    EXPECT_FALSE(picker->isSelectedAll);
    run("all,save");
    EXPECT_EQ(delegate->calls, (std::vector<std::string>{"selectAllSchool"}));
    EXPECT_TRUE(delegate->personIds.empty());
    EXPECT_TRUE(delegate->groupIds.empty());
}

// With a notice form below the picker, the confirmation goes to that form and not to the delegate
// that the opener set. The test watches both ends: the delegate must stay silent while the form's
// own list receives person 6001.
TEST_F(ContactPicker, InTarselTheNoticeFormOnTheStackReceivesTheChoice) {
    storeBook();
    auto own = std::make_shared<RecordingPickerDelegate>(RecordingPickerDelegate::plainForms());
    open(
        [&](AddressBookViewController& p) {
            p.isEdit = true;
            p.delegate = own;
        },
        true);
    auto form = std::dynamic_pointer_cast<SendNotifyViewController>(root);
    ASSERT_TRUE(form);
    run("open:1,row:1:0,save");
    EXPECT_TRUE(own->calls.empty()) << "the form takes the picker's own delegate's place";
    const auto* persons = &form->personModelArray;
    ASSERT_EQ(persons->size(), 1u);
    EXPECT_EQ(persons->front()->personId, 6001);
    EXPECT_EQ(nav->topViewController(), root);
}

TEST_F(ContactPicker, EveryLookShowsOnItsEditionsPicker) {
    using Invite = AddressBookLook::Invite;
    // Each row of the look table is played through in full. The steps share one window and one
    // back end, so each one that leaves a picker on screen takes it down and waits before the next
    // begins.
    for (const auto& [name, row] : editionRows(AddressBookLook::table())) {
        const AddressBookLook& look = *row;
        SCOPED_TRACE(name);
        // The edition is switched first and the user signed in after it, then the book is stored
        // for that user. Clearing the requests last keeps those of the sign-in and of the previous
        // edition out of the counts below.
        runAs(name);
        signInAs(personType::kTeacher);
        storeBook();
        backend.clearRequests();

        // The contact types and titles of a teacher without canUseOA.
        QuvGlobal::sharedQuvGlobal()->updateCurrentRole([](RoleModel& r) { r.canUseOA = false; });
        // This picker is never shown; it serves to read back what the setter made of type 1.
        // Depending on the look it stays 1 or becomes 3.
        auto typed = std::make_shared<AddressBookViewController>();
        typed->setContactType(1);
        EXPECT_EQ(typed->contactType(), look.typedTeacherContacts ? 3 : 1);
        open([](AddressBookViewController& p) {
            p.contactSendType = 1;
            p.setContactType(2);
        });
        // Addresses are compared, so the picker must use the very row of the table and not an
        // equal one.
        EXPECT_EQ(&picker->look(), &look);
        EXPECT_EQ(picker->title(), look.sendTitles ? "发给老师" : "老师");

        // Invitations and the message button of a parent's row.
        auto parent = ContactModuleData::getAllParent().front()->persons.front();
        // The button is made by hand and passed straight to the picker's handler. Its tag decides
        // what the handler does, so the same button serves for the invitation here and for the
        // message further down.
        auto button = ui::View::make<ui::Button>(ui::Rect(0, 0, 10, 10));
        button->setTag(ContactView::kInviteTag);
        // All three possible commands get an answer although one is expected. A request for the
        // wrong command is then answered like any other and shows up in the count below.
        reply(DataConfig::GET_CONTACTS_MODULE(), ContactModuleData::kInviteBySmsCmd);
        reply(DataConfig::GET_CONTACTS_MODULE(), ContactModuleData::kInviteUserCmd);
        reply(DataConfig::GET_MAININDEX_MODULE(), MainIndexModuleData::kShareInfoCmd);
        picker->contactViewWithButtonAction(*button, parent);
        const Route sms = commandRoute(DataConfig::GET_CONTACTS_MODULE(), ContactModuleData::kInviteBySmsCmd);
        const Route joining = commandRoute(DataConfig::GET_CONTACTS_MODULE(), ContactModuleData::kInviteUserCmd);
        const Route share = commandRoute(DataConfig::GET_MAININDEX_MODULE(), MainIndexModuleData::kShareInfoCmd);
        // Any invite kind other than Sms and ClassInvitation is expected to ask for the share
        // information.
        const Route asked = look.invite == Invite::Sms ? sms : look.invite == Invite::ClassInvitation ? joining : share;
        ASSERT_TRUE(backend.waitForRequests(asked, 1));
        // The answer comes over real HTTP, later on a busy machine: its prompt
        // comes and goes here, not over the search bar the last step taps.
        ASSERT_TRUE(WAIT_FOR(HttpTransport::shared()->transfersUnderWay() == 0));
        WAIT_FOR(nothingUnderWay());
        letTimePass(3000);
        // The expected request has already arrived, so a total of 1 proves that neither of the
        // other two commands was sent.
        EXPECT_EQ(
            backend.requestsFor(sms).size() + backend.requestsFor(joining).size() + backend.requestsFor(share).size(),
            1u);
        button->setTag(ContactView::kSmsTag);
        picker->contactViewWithButtonAction(*button, parent);
        letTimePass();
        EXPECT_EQ(screenClassName(*nav->topViewController()),
                  look.messageOpensNoticeForm ? "SendNotifyViewController" : "SendNewMessageViewController");
        // Takes the picker off the window and lets its downloads end before the user changes, so
        // that a late answer does not fall into the next step.
        window->setRootViewController(nullptr);
        untilDownloadsEnded();
        letTimePass(3000);

        // A parent's message button texts a teacher from the device: for another parent nothing opens.
        auto otherParent = ContactModuleData::getAllParent().front()->persons.back();
        signInAs(personType::kParent);
        open([](AddressBookViewController& p) { p.setContactType(3); });
        picker->contactViewWithButtonAction(*button, otherParent);
        letTimePass();
        // In an edition where parentTextsTeachers is set, the tap on another parent's button
        // leaves the picker on top. In the others a further screen has been opened over it.
        EXPECT_EQ(nav->topViewController() == picker, look.parentTextsTeachers);
        window->setRootViewController(nullptr);
        untilDownloadsEnded();
        letTimePass(3000);

        // Cancelling the search in browse mode hands the choice back, which closes the picker.
        signInAs(personType::kTeacher);
        storeBook();
        open([](AddressBookViewController& p) { p.isEdit = false; });
        typeInto(*picker->searchBar(), "周");
        ASSERT_TRUE(tap(*picker->searchBar()->cancelButton()));
        letTimePass();
        // The root is on top again where cancelling confirms; elsewhere the picker has to stay
        // open.
        EXPECT_EQ(nav->topViewController() == root, look.searchCancelConfirms);
        window->setRootViewController(nullptr);
        untilDownloadsEnded();
        letTimePass(3000);

        // Over the notice form the choice goes to the form in the one edition that returns to it.
        reply(DataConfig::GET_ANNOUNCEMENT_MODULE(), AnnouncementModuleData::kSignsCmd,
              {{"signs", nlohmann::json::array()}});
        auto own = std::make_shared<RecordingPickerDelegate>(RecordingPickerDelegate::plainForms());
        open(
            [&](AddressBookViewController& p) {
                p.isEdit = true;
                p.delegate = own;
            },
            true);
        run("open:1,row:1:0,save");
        // The picker's own delegate stays silent in exactly those editions whose look returns to
        // the notice form. In the others it must have been called.
        EXPECT_EQ(own->calls.empty(), look.returnsToNoticeForm);
        window->setRootViewController(nullptr);
        // The screens are released here, before the next round switches the edition, so none made
        // under this edition lives on into it.
        nav.reset();
        picker.reset();
        root.reset();
        letTimePass(3000);

        // The refresh panel's frames are the look's pictures.
        const auto frames = AddressBookLoadingView::getRefreshImages();
        EXPECT_FALSE(frames.empty());
        // Fewer frames than the look announces are accepted, but not more and not none.
        EXPECT_LE(frames.size(), static_cast<size_t>(look.refreshFrames));
        // The part after the first "/" is what the picture's path must contain: "a/b" gives "b".
        // Without a slash, find() returns npos, adding 1 wraps to 0, and the whole text is used.
        const std::string stem = look.refreshPictures.substr(look.refreshPictures.find('/') + 1);
        for (const auto& frame : frames)
            EXPECT_NE(UIImageCategory::pathForResource(frame).find("/" + stem), std::string::npos);
    }
}

// Opens the picker through the route by its name, with the properties passed as parameters instead
// of being set on the object. The two chosen persons carry nothing but an id.
TEST_F(ContactPicker, TheRouteOpensItWithTheMembersChosenAlready) {
    storeBook();
    auto delegate = std::make_shared<RecordingPickerDelegate>(RecordingPickerDelegate::plainForms());
    root = std::make_shared<BaseViewController>();
    nav = host(root);
    RouteHelper::navigationToVCWithSelf(root, "AddressBookViewController", [&](RouteParameters& p) {
        p["contactType"] = int64_t{4};
        p["isEdit"] = true;
        p["delegate"] = std::shared_ptr<AddressBookViewControllerDelegate>(delegate);
        p["personsArray"] = AddressBookViewController::PersonList{personWithId(5003), personWithId(6002)};
    });
    letTimePass();
    // The cast gives null if the route opened another screen or none, and the check below then
    // ends the test before the picker is used.
    picker = std::dynamic_pointer_cast<AddressBookViewController>(nav->topViewController());
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->title(), "添加群成员");
    // Both persons are counted before any group has been opened, so the earlier choice does not
    // depend on rows being drawn.
    EXPECT_EQ(picker->countBar()->text(), "已选（2）人");
    run("open:0");
    EXPECT_FALSE(marked(0, 0)) << "陈立";
    EXPECT_TRUE(marked(0, 1)) << "赵敏";
    run("save");
    EXPECT_EQ(delegate->calls, (std::vector<std::string>{"selectPersons"}));
    // 5003 and 6002 come from different groups and complete neither, since 5002 and 6004 are still
    // missing. So the form for persons alone is called.
    EXPECT_EQ(delegate->personIds, (std::vector<int64_t>{5003, 6002}));
}

TEST_F(ContactPicker, TheRouteHandsOnTheLimitTheClassAndTheKeysChosenAsTexts) {
    storeBook();
    root = std::make_shared<BaseViewController>();
    nav = host(root);
    RouteHelper::navigationToVCWithSelf(root, "AddressBookViewController", [&](RouteParameters& p) {
        p["contactType"] = int64_t{4};
        p["isEdit"] = true;
        p["isFromMain"] = false;
        p["MaxPersonCount"] = int64_t{10};
        p["classId"] = std::string("41");
        // The values here are texts, while the picker's own dictionary holds persons. What has to
        // survive the hand-over is the set of keys, and the loop below compares nothing else.
        p["personIdsDic"] = std::map<std::string, std::string>{{"6001", ""}, {"6002", ""}};
    });
    letTimePass();
    picker = std::dynamic_pointer_cast<AddressBookViewController>(nav->topViewController());
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->MaxPersonCount, 10u);
    EXPECT_EQ(picker->classId, "41");
    EXPECT_FALSE(picker->isFromMain);
    std::vector<std::string> keys;
    for (const auto& [key, person] : picker->personIdsDic) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"6001", "6002"}));
}

TEST_F(ContactPicker, TheContactTypeDecidesTheTitleTheGroupsAndWhetherToDownload) {
    // Downloads counts the requests that this one case adds. An empty title is a real expectation,
    // not a gap: the two cases with a class expect the picker to have none.
    struct Case {
        const char* name;
        int64_t contactType;
        std::string classId = "";
        bool stored = true;
        std::vector<std::string> sections;
        size_t downloads;
        bool wentBack = false;
        std::string title = "";
    };
    const std::vector<Case> cases = {
        {.name = "teachers", .contactType = 2, .sections = {"全体老师"}, .downloads = 0, .title = "老师"},
        {.name = "parents", .contactType = 3, .sections = {"一班家长", "二班家长"}, .downloads = 0, .title = "家长"},
        {.name = "a class's parents", .contactType = 5, .classId = "22", .sections = {"二班家长"}, .downloads = 0},
        {.name = "an unknown class",
         .contactType = 5,
         .classId = "99",
         .sections = {},
         .downloads = 0,
         .wentBack = true},
        {.name = "teachers of an empty book",
         .contactType = 2,
         .stored = false,
         .sections = {},
         .downloads = 0,
         .title = "老师"},
        {.name = "everybody of an empty book",
         .contactType = 1,
         .stored = false,
         .sections = {"全体老师", "一班家长", "二班家长"},
         .downloads = 1,
         .title = "通讯录"},
        // The group-message composer names no type: the whole school, titled as such.
        {.name = "no type given",
         .contactType = 0,
         .sections = {"全体老师", "一班家长", "二班家长"},
         .downloads = 0,
         .title = "通讯录"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases without a stored book sign in as a different user, 5101, so that they do not
        // find the book stored for 5001.
        signInAs(personType::kTeacher, c.stored ? 5001 : 5101);
        if (c.stored) {
            storeBook();
        } else {
            // The back end is ready to deliver the book in both empty cases. That the teachers'
            // list stays empty thus means that no download was asked for, not that one failed.
            replyBook(screenBook());
        }
        // Taken before the picker opens, because the total keeps growing over the cases.
        const size_t before = downloads();
        open([&](AddressBookViewController& p) {
            p.isEdit = true;
            p.setContactType(c.contactType);
            p.classId = c.classId;
        });
        if (c.downloads) {
            // The sections arrive with the download's answer, some time after the push, so the
            // test waits for them before it compares anything.
            ASSERT_TRUE(WAIT_FOR(!picker->sectionDataSource.empty()));
        }
        // Waiting for the end of all downloads before counting lets a surplus request show up in
        // the count too.
        untilDownloadsEnded();
        EXPECT_EQ(downloads() - before, c.downloads);
        EXPECT_EQ(sections(), c.sections);
        EXPECT_EQ(picker->title(), c.title);
        EXPECT_EQ(nav->topViewController() == root, c.wentBack);
        if (c.wentBack) {
            // Checked before the long pause below, while the notice about the missing class data
            // is still on screen.
            EXPECT_TRUE(overlayShows(AddressBookViewController::kNoClassDataText));
        }
        letTimePass(3000);
    }
}

TEST_F(ContactPicker, OneOrdinaryGroupOpensAtATimeWithItsMembersStatesAndLetters) {
    storeBook();
    // The prepared answer names a single user, 6004, who is the first member of group 22. His
    // state changing is the sign that the answer has been applied.
    reply(DataConfig::GET_CONTACTS_MODULE(), ContactModuleData::kPersonStatusCmd,
          {{"items", {{{"userId", 6004}, {"userType", 2}, {"status", 1}}}}});
    open([](AddressBookViewController& p) { p.isEdit = false; });
    EXPECT_TRUE(picker->indexNavigator()->isHidden());
    run("open:1");
    EXPECT_EQ(picker->contactsTable()->numberOfRowsInSection(1), 3);
    EXPECT_FALSE(picker->indexNavigator()->isHidden());
    // One letter for each of the three rows, in row order. Before a group was opened the index was
    // hidden.
    EXPECT_EQ(picker->indexNavigator()->indexTitleArr(), (std::vector<std::string>{"L", "W", "Z"}));
    // Requests travel side by side and may reach the back end in either
    // order: the first is there before the second group opens, so the bodies
    // below are in tap order.
    ASSERT_TRUE(
        WAIT_FOR(bodiesFor(DataConfig::GET_CONTACTS_MODULE(), ContactModuleData::kPersonStatusCmd).size() == 1));
    run("open:2");
    EXPECT_EQ(picker->contactsTable()->numberOfRowsInSection(1), 0) << "the first group closed";
    EXPECT_EQ(picker->contactsTable()->numberOfRowsInSection(2), 2);
    // The state arrives with an answer from the back end, so it is waited for rather than read at
    // once.
    ASSERT_TRUE(WAIT_FOR(picker->sectionDataSource[2]->persons[0]->isLogin == 1));
    auto bodies = bodiesFor(DataConfig::GET_CONTACTS_MODULE(), ContactModuleData::kPersonStatusCmd);
    ASSERT_EQ(bodies.size(), 2u);
    EXPECT_EQ(bodies[1]["groupId"].get<std::string>(), "22");
    // The picker writes the state into its own copies of the persons. The same person read from
    // the cache must still have 0, or one screen's answers would leak into the others.
    EXPECT_EQ(ContactModuleData::getAllParent().back()->persons.front()->isLogin, 0) << "the cache keeps its state";
    // Browse mode: the row keeps its buttons and opens the card.
    auto row = rowView(2, 0);
    ASSERT_TRUE(row);
    EXPECT_TRUE(row->statusImageView()->isHidden());
    EXPECT_FALSE(row->iMButton()->isHidden());
    // While choosing, a tap on a row marks it; in browse mode the same tap opens the person's
    // card.
    run("row:2:0");
    EXPECT_EQ(screenClassName(*nav->topViewController()), "PersonDetailViewController");
}

TEST_F(ContactPicker, SearchListsEveryMatchInSectionOrderAndCancelConfirms) {
    storeBook();
    open([](AddressBookViewController& p) { p.isEdit = false; });
    auto results = picker->searchDisplay()->searchResultsTableView();
    typeInto(*picker->searchBar(), "周");
    EXPECT_EQ(picker->searchGroup()->name, "搜索[周]的结果");
    EXPECT_EQ(rowTexts(*results, 0), (std::vector<std::string>{"周敏", "周敏"})) << "once for each group";
    // The field is emptied first, so that the digits do not end up behind the previous search
    // text.
    picker->searchBar()->setText("");
    typeInto(*picker->searchBar(), "0011");
    EXPECT_EQ(rowTexts(*results, 0), (std::vector<std::string>{"陈立"})) << "the phone number's digits in order";
    typeInto(*picker->searchBar(), "   ");
    EXPECT_EQ(picker->searchGroup()->persons.size(), 1u) << "blank text leaves the results";
    EXPECT_EQ(picker->searchBar()->cancelButton()->currentTitle(), "完成");
    ASSERT_TRUE(tap(*picker->searchBar()->cancelButton()));
    letTimePass();
    EXPECT_EQ(nav->topViewController(), root) << "完成 closes the picker in browse mode";
}

// Rows 0 and 2 are chosen and row 1 between them is not, so the picture shows both states side by
// side. The checks after it make sure that the kept picture shows what was intended.
TEST_F(ContactPicker, ScreenshotOfAnOpenGroupWhileChoosing) {
    storeBook();
    open([](AddressBookViewController& p) { p.isEdit = true; });
    run("open:1,row:1:0,row:1:2");
    letTimePass();
    keepScreenshot("contact-picker-open-group");
    EXPECT_TRUE(marked(1, 0));
    EXPECT_FALSE(marked(1, 1));
    EXPECT_EQ(picker->countBar()->text(), "已选（2）人");
}

}  // namespace
