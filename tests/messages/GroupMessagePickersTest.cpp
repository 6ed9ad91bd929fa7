// The class picker, the receiver-kind choice and the receiver picker on the
// event layer over the role's address book: ticks, "全选", the search, the
// opener's earlier choice (unknown class ids dropped), what each hands over
// and to whom, by edition; the kind choice's pickers and its question.
#include "data/Edition.h"
#include "messages/GroupMessageLook.h"
#include "messages/OvReceiverViewController.h"
#include "messages/SelectClassesViewController.h"
#include "messages/SelectReceiverViewController.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/BarItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/SearchBar.h"
#include "shell/base/ScreenClass.h"
#include "tests/messages/GroupMessageFixture.h"
#include "tests/support/EditionRows.h"
#include "tests/support/ReplacedFactories.h"
#include "views/buttons/NbButton.h"
#include "views/input/TzUILabel.h"

namespace quv::test {
namespace {

namespace ui = platform::ui;
using Classes = SelectClassesViewController;
using ClassMap = SelectClassesViewControllerDelegate::ClassMap;

// A screen that takes classes and persons, as the sending forms do.
class FormStandIn : public BaseViewController,
                    public SelectClassesViewControllerDelegate,
                    public AddressBookViewControllerDelegate {
public:
    // One call that reached the form, reduced to plain strings so that tests can compare it whole.
    // `call` tells which method it was.
    struct Delivery {
        std::string call;
        std::vector<std::string> ids;  // classes or persons, sorted
        // Filled by the two calls that bring a group map; it stays empty for "classes" and
        // "persons".
        std::vector<std::string> groups;
        // Set from the class picker's flag alone. A whole-school choice of persons is told by
        // `call` being "all", not by this.
        bool all = false;
    };
    // In order of arrival. The tests check its size, so a second handover of the same choice would
    // be noticed.
    std::vector<Delivery> deliveries;

    // Writes a class as id and name, such as "21:一班家长", so a picker that hands over the right id
    // with an unnamed group fails.
    void doneSelectedClassesWithAddressBooks(const ClassMap& classes, bool all) override {
        Delivery d{.call = "classes", .all = all};
        for (const auto& [id, group] : classes) d.ids.push_back(id + ":" + group->name.value_or(""));
        deliveries.push_back(d);
    }
    // Says yes to whatever message it is asked about, so the choice between the calls below rests
    // with the picker and not with this form.
    bool answers(Message) const override { return true; }
    void selectPersons(const PersonList& persons) override {
        Delivery d{.call = "persons"};
        for (const auto& p : persons) d.ids.push_back(std::to_string(p->personId));
        // A list comes in the picker's order, so it is sorted to give the tests a fixed one. The
        // ids are sorted as text, which equals the numeric order while they have the same length.
        std::sort(d.ids.begin(), d.ids.end());
        deliveries.push_back(d);
    }
    void selectDone(const PersonMap& persons, const GroupMap& groups) override {
        deliveries.push_back(mapped("done", persons, groups));
    }
    void selectAllSchool(const PersonMap& persons, const GroupMap& groups) override {
        deliveries.push_back(mapped("all", persons, groups));
    }
    using AddressBookViewControllerDelegate::selectAllSchool;
    using AddressBookViewControllerDelegate::selectDone;
    using AddressBookViewControllerDelegate::selectPersons;

private:
    // Shared by the two map calls. It keeps just the keys, in the order the maps give them.
    static Delivery mapped(const std::string& call, const PersonMap& persons, const GroupMap& groups) {
        Delivery d{.call = call};
        for (const auto& [id, p] : persons) d.ids.push_back(id);
        for (const auto& [id, g] : groups) d.groups.push_back(id);
        return d;
    }
};

// The notification form's route function as the notifications feature
// offers it: back to the form on the stack, which answers the class picker.
class NotifyRouteStandIn : public BaseRoute {
public:
    // Registers the one function that the class picker reaches through the route. It finds the
    // form on the stack, lets the picker hand its classes over and then goes back to the form.
    NotifyRouteStandIn() {
        registerFunction("popToSendNotifyViewController", [](BaseRoute& route) {
            // Without a calling screen, or with one outside a navigation stack, the function does
            // nothing.
            auto* nav = route.selfViewController ? route.selfViewController->navigationController() : nullptr;
            if (!nav) return;
            // Goes through the stack and stops at the first form; other screens, such as the kind
            // choice, are passed over and later popped with the picker.
            for (const auto& screen : nav->viewControllers()) {
                if (!std::dynamic_pointer_cast<FormStandIn>(screen)) continue;
                // Other callers may use the function just to get back; the handover is for a class
                // picker.
                if (auto picker = std::dynamic_pointer_cast<Classes>(route.selfViewController)) {
                    picker->delegate = std::weak_ptr<ui::ViewController>(screen);
                    // The delegate is set on the line before, as this call delivers to it. Both
                    // come ahead of the pop, while the picker is still on the stack.
                    picker->navigationControllerPushToTargetVC();
                }
                nav->popToViewController(screen.get(), false);
                return;
            }
        });
    }
};

// Puts a recording form at the root of the stack, with the address book installed, and opens the
// pickers from it through their routes. A test then looks at the picker on top and at what arrived
// in form->deliveries.
class Pickers : public GroupMessageTest {
protected:
    void SetUp() override {
        GroupMessageTest::SetUp();
        // Comes after the base SetUp(), because it replaces a factory the fixture has already put
        // in; TearDown() undoes the two in the opposite order.
        notifyRoute_.replace("RouterForSendNotifyViewController",
                             [] { return std::make_shared<NotifyRouteStandIn>(); });
        installBook();
        form = std::make_shared<FormStandIn>();
        // The form takes the place of the fixture's root and `nav` is the stack built around it,
        // so popping to the root ends on the form.
        root = form;
        nav = host(form);
    }
    void TearDown() override {
        // Undone before the fixture's own stand-ins, which it replaced.
        notifyRoute_.restore();
        GroupMessageTest::TearDown();
    }
    // Opens the picker by its route and copies the given values into the parameters. Gives null
    // when something else ended up on top. No delegate is passed unless the values hold one, so
    // tests that save set it afterwards.
    std::shared_ptr<Classes> openClasses(const RouteParameters& values) {
        RouteHelper::navigationToVCWithSelf(form, "SelectClassesViewController", [&values](RouteParameters& p) {
            for (const auto& [key, value] : values) p[key] = value;
        });
        letTimePass();
        return std::dynamic_pointer_cast<Classes>(top());
    }
    // The dictionary holds classes by their ids, although its name speaks of persons.
    static std::vector<std::string> ticked(Classes& picker) {
        std::vector<std::string> ids;
        for (const auto& [id, group] : picker.selectPersonsDic()) ids.push_back(id);
        return ids;
    }
    // The ids in the order of the list, ticked or not; compare with ticked() to see whether "全选"
    // should be on.
    static std::vector<std::string> listed(Classes& picker) {
        std::vector<std::string> ids;
        for (const auto& group : picker.sectionDataSource()) ids.push_back(group->groupId);
        return ids;
    }
    std::shared_ptr<SelectClassCell> rowOf(Classes& picker, long row) {
        return std::dynamic_pointer_cast<SelectClassCell>(picker.contactTable()->cellForRowAtIndexPath({0, row}));
    }
    std::shared_ptr<ui::Button> rightButton() {
        auto right = top()->navigationItem()->rightBarButtonItems();
        return right.empty() ? nullptr : std::dynamic_pointer_cast<ui::Button>(right[0]->customView());
    }
    // A row of the kind choice on top, by its text.
    std::shared_ptr<ui::TableViewCell> kindRow(const std::string& text) {
        // Looks the text up in the static table of rows and uses its section and row as the index
        // path. Gives nullptr when the kind choice is not on top or has no such row.
        auto kinds = std::dynamic_pointer_cast<SelectReceiverViewController>(top());
        if (!kinds) return nullptr;
        const auto& rows = SelectReceiverViewController::rows();
        for (long section = 0; section < static_cast<long>(rows.size()); ++section) {
            for (long row = 0; row < static_cast<long>(rows[section].size()); ++row) {
                if (rows[section][row].keyTitle == text) return kinds->table()->cellForRowAtIndexPath({section, row});
            }
        }
        return nullptr;
    }
    std::shared_ptr<FormStandIn> form;

private:
    // Keeps what was replaced so that TearDown() can put it back.
    ReplacedFactories<RouteRegistry> notifyRoute_;
};

TEST_F(Pickers, TheClassPickerListsTheEditionsClassesAndTicksOnlyKnownIds) {
    struct Case {
        const char* edition;
        // The opener's earlier choice in the forms the picker accepts: a map from id to text, a
        // map from id to group, a plain list of ids, or nothing.
        std::any ids;
        const char* title;
        std::vector<std::string> listed;
        std::vector<std::string> ticked;
        // Expected when the ticks cover the list: 2 of 2 in the first row, 1 of 2 in the second, 1
        // of 1 for Orvin and 0 of 1 for Kesmar. Ids that are not listed do not count: 99 in the
        // first row, 21 for Orvin.
        bool all;
        bool counts;
    } cases[] = {
        {.edition = edition::kTarsel,
         .ids = std::map<std::string, std::string>{{"21", ""}, {"22", ""}, {"99", ""}},
         .title = "发给全班",
         .listed = {"21", "22"},
         .ticked = {"21", "22"},
         .all = true,
         .counts = false},
        {.edition = edition::kTarsel,
         .ids = ClassMap{{"22", groupOf("22", "二班家长", {})}},
         .title = "发给全班",
         .listed = {"21", "22"},
         .ticked = {"22"},
         .all = false,
         .counts = false},
        {.edition = edition::kOrvin,
         .ids = std::vector<std::string>{"31", "21"},
         .title = "选中发布对象",
         .listed = {"31"},
         .ticked = {"31"},
         .all = true,
         .counts = false},
        {.edition = edition::kKesmar,
         .ids = std::any(),
         .title = "发给全班",
         .listed = {"31"},
         .ticked = {},
         .all = false,
         .counts = true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edition);
        runAs(c.edition);
        auto picker = openClasses({{"selectedIdsDic", c.ids}, {"selectedClassesType", int64_t{1}}});
        ASSERT_TRUE(picker);
        EXPECT_EQ(picker->title(), c.title);
        EXPECT_EQ(listed(*picker), c.listed);
        EXPECT_EQ(ticked(*picker), c.ticked);
        // The number comes from the expected ticks, not from the ids passed in: three go in for
        // the first row and the bar says 2.
        EXPECT_EQ(picker->countBar()->text(), "已选（" + std::to_string(c.ticked.size()) + "）班级");
        EXPECT_EQ(picker->selectAllButton()->isSelected(), c.all);
        auto first = rowOf(*picker, 0);
        ASSERT_TRUE(first);
        EXPECT_EQ(first->personCountLabel->isHidden(), !c.counts);
        nav->popToRootViewController(false);
        letTimePass();
    }
}

// Takes its expectations from the look's own flags instead of a written-out table, so a row added
// to the table is run as well.
TEST_F(Pickers, EveryLookTitlesListsAndCountsTheClassPicker) {
    for (const auto& [name, row] : editionRows(GroupMessageLook::table())) {
        const GroupMessageLook& look = *row;
        SCOPED_TRACE(name);
        runAs(name);
        // Compares addresses: the current look must be this very row, or the flags read below
        // would belong to another edition.
        ASSERT_EQ(&GroupMessageLook::current(), &look);
        auto picker = openClasses({});
        ASSERT_TRUE(picker);
        EXPECT_EQ(picker->title(), look.classesToNotifyForm ? Classes::kAllClassesTitle : Classes::kChooseTitle);
        // Classes as parent groups give 21 and 22 from the installed book; otherwise the list
        // holds class 31.
        EXPECT_EQ(listed(*picker), look.classesAsParentGroups ? (std::vector<std::string>{"21", "22"})
                                                              : (std::vector<std::string>{"31"}));
        auto first = rowOf(*picker, 0);
        ASSERT_TRUE(first);
        EXPECT_EQ(first->personCountLabel->isHidden(), !look.classMemberCounts);
        nav->popToRootViewController(false);
        letTimePass();
    }
}

TEST_F(Pickers, TicksAndSelectAllFollowEachOtherAndSaveHandsTheClassesOverOnce) {
    auto picker = openClasses({});
    ASSERT_TRUE(picker);
    // A double negative: it passes when isPublicNotice is true. Coming from the kind choice the
    // flag is false, and the classes then go back by another way.
    EXPECT_FALSE(picker->isPublicNotice == false) << "the route opens it for its delegate";
    // The form has several bases, so it is cast to the delegate's interface before it is stored.
    picker->delegate = std::weak_ptr<SelectClassesViewControllerDelegate>(
        std::static_pointer_cast<SelectClassesViewControllerDelegate>(form));
    // One by one, every class: "全选" comes on; one off: it goes off.
    ASSERT_TRUE(tap(*rowOf(*picker, 0)));
    // One of two classes is ticked, so "全选" has to stay off until the second tap.
    EXPECT_FALSE(picker->selectAllButton()->isSelected());
    ASSERT_TRUE(tap(*rowOf(*picker, 1)));
    EXPECT_TRUE(picker->selectAllButton()->isSelected());
    EXPECT_TRUE(isPicture(rowOf(*picker, 1)->statusImageView->image(), Classes::kSelectedMark));
    ASSERT_TRUE(tap(*rowOf(*picker, 0)));
    EXPECT_FALSE(picker->selectAllButton()->isSelected());
    EXPECT_EQ(picker->countBar()->text(), "已选（1）班级");
    // "全选" ticks every class; "保存" hands them over with YES and goes back.
    ASSERT_TRUE(tap(*picker->selectAllButton()));
    // One class was ticked before this. "全选" fills up the rest and does not turn the ticks around.
    EXPECT_EQ(ticked(*picker), (std::vector<std::string>{"21", "22"}));
    ASSERT_TRUE(tap(*rightButton()));
    letTimePass();
    EXPECT_EQ(top(), form);
    ASSERT_EQ(form->deliveries.size(), 1u);
    EXPECT_EQ(form->deliveries[0].ids, (std::vector<std::string>{"21:一班家长", "22:二班家长"}));
    EXPECT_TRUE(form->deliveries[0].all);
    EXPECT_TRUE(picker->selectPersonsDic().empty()) << "forgotten after the call";

    // Nothing ticked: an empty map and NO.
    picker = openClasses({});
    // This is a new picker, so the delegate has to be set again.
    picker->delegate = std::weak_ptr<SelectClassesViewControllerDelegate>(
        std::static_pointer_cast<SelectClassesViewControllerDelegate>(form));
    ASSERT_TRUE(tap(*rightButton()));
    letTimePass();
    // Saving without a tick is still a delivery. The form needs the empty map to learn that an
    // earlier choice was cleared.
    ASSERT_EQ(form->deliveries.size(), 2u);
    EXPECT_TRUE(form->deliveries[1].ids.empty());
    EXPECT_FALSE(form->deliveries[1].all);
}

// Drives the search by typing first, then by calling the bar's delegate methods directly for texts
// that are awkward to type.
TEST_F(Pickers, TheSearchNarrowsByNameAndItsTicksShowInTheList) {
    auto picker = openClasses({});
    ASSERT_TRUE(picker);
    // The tap gives the bar the focus; the typing below goes to whatever has it.
    ASSERT_TRUE(tap(*picker->searchBar()));
    ASSERT_TRUE(input.type("二"));
    letTimePass();
    ASSERT_EQ(picker->searchDataSource().size(), 1u);
    EXPECT_EQ(picker->searchDataSource()[0]->groupId, "22");
    // White space only leaves the results; a text matching nothing empties them.
    picker->textDidChange(*picker->searchBar(), "   ");
    EXPECT_EQ(picker->searchDataSource().size(), 1u);
    auto results = picker->searchDisplay()->searchResultsTableView();
    ASSERT_TRUE(results);
    // The table passed in decides what row 0 means: among the results it is 22, in the full list
    // it would be 21.
    picker->didSelectRowAtIndexPath(*results, {0, 0});
    EXPECT_EQ(ticked(*picker), std::vector<std::string>{"22"});
    picker->textDidChange(*picker->searchBar(), "三班");
    EXPECT_TRUE(picker->searchDataSource().empty());
    picker->cancelButtonClicked(*picker->searchBar());
    letTimePass();
    // Class 22 is at row 1 of the full list, after 21, so the tick made among the results has to
    // appear there.
    EXPECT_TRUE(isPicture(rowOf(*picker, 1)->statusImageView->image(), Classes::kSelectedMark));
}

// Runs the longer way: form, kind choice, class picker and straight back to the form. The test
// sets no delegate on the picker; the route function registered above finds the form for it.
TEST_F(Pickers, FromTheKindChoiceTheClassesGoToTheFormOnTheStack) {
    QuvGlobal::sharedQuvGlobal()->setTeacherHaveClasses(true);
    RouteHelper::navigationToVCWithSelf(form, "SelectReceiverViewController", [](RouteParameters& p) {
        p["contactType"] = int64_t{7};
        // The class already chosen in the form; the picker must open with 21 ticked, so one more
        // tap completes the list.
        p["classInfoArray"] = SelectReceiverViewController::GroupList{groupOf("21", "一班家长", {})};
        p["conteactSendType"] = int64_t{1};
    });
    letTimePass();
    auto kinds = std::dynamic_pointer_cast<SelectReceiverViewController>(top());
    ASSERT_TRUE(kinds);
    EXPECT_EQ(kinds->title(), SelectReceiverViewController::kTitle);
    ASSERT_TRUE(tap(*kindRow("发给全班")));
    letTimePass();
    auto picker = std::dynamic_pointer_cast<Classes>(top());
    ASSERT_TRUE(picker);
    // With this flag off, saving goes through the notification form's route instead of a delegate
    // given at opening.
    EXPECT_FALSE(picker->isPublicNotice);
    EXPECT_EQ(ticked(*picker), std::vector<std::string>{"21"});
    // Checked before row 1 is tapped, because the test counts on that row being class 22.
    ASSERT_EQ(listed(*picker), (std::vector<std::string>{"21", "22"}));
    ASSERT_TRUE(rowOf(*picker, 1));
    ASSERT_TRUE(tap(*rowOf(*picker, 1)));
    ASSERT_TRUE(tap(*rightButton()));
    letTimePass();
    // Back on the form, past the kind choice, with the two classes.
    EXPECT_EQ(top(), form);
    // One screen left means that both the class picker and the kind choice were popped.
    EXPECT_EQ(nav->viewControllers().size(), 1u);
    ASSERT_EQ(form->deliveries.size(), 1u);
    EXPECT_EQ(form->deliveries[0].ids, (std::vector<std::string>{"21:一班家长", "22:二班家长"}));
    EXPECT_TRUE(form->deliveries[0].all);

    // A teacher without classes is told so, and nothing opens.
    QuvGlobal::sharedQuvGlobal()->setTeacherHaveClasses(false);
    // Opened without parameters this time; the flag about the teacher's classes is what has to
    // stop the tap.
    RouteHelper::navigationToVCWithSelf(form, "SelectReceiverViewController");
    letTimePass();
    ASSERT_TRUE(tap(*kindRow("发给全班")));
    letTimePass();
    EXPECT_TRUE(showsText(SelectReceiverViewController::kNoClassText));
    // The kind choice is still on top, so another kind can be picked after the message.
    EXPECT_TRUE(std::dynamic_pointer_cast<SelectReceiverViewController>(top()));
}

// The question comes up when the form holds a choice of one kind and another kind is tapped. With
// no kind yet, or with the same kind, the address book opens at once.
TEST_F(Pickers, TheKindChoiceAsksBeforeDroppingTheFormsChoice) {
    const SelectReceiverViewController::PersonList parents = {personOf(6001, "林海", "21")};
    struct Case {
        // The kind the form has now: 3 belongs to "发给个人" and 2 to "发给老师", as the `kind` column
        // shows; 0 means none has been chosen.
        int64_t current;
        const char* row;
        bool asks;
        int64_t kind;
        // True just where the tapped kind equals the current one. Under 0 the persons are passed
        // in as well, yet they do not go on to the address book.
        bool carriesChoice;
    } cases[] = {
        {.current = 0, .row = "发给个人", .asks = false, .kind = 3, .carriesChoice = false},
        {.current = 0, .row = "发给老师", .asks = false, .kind = 2, .carriesChoice = false},
        {.current = 3, .row = "发给个人", .asks = false, .kind = 3, .carriesChoice = true},
        {.current = 3, .row = "发给老师", .asks = true, .kind = 2, .carriesChoice = false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.current) + " " + c.row);
        groupOpened.clear();
        RouteHelper::navigationToVCWithSelf(form, "SelectReceiverViewController", [&](RouteParameters& p) {
            p["contactType"] = c.current;
            // The same persons go in for all four rows, so whether they come out again depends on
            // the kinds alone.
            p["personModelArray"] = parents;
            p["conteactSendType"] = int64_t{1};
        });
        letTimePass();
        ASSERT_TRUE(tap(*kindRow(c.row)));
        letTimePass();
        if (c.asks) {
            ASSERT_TRUE(showsText(SelectReceiverViewController::kDropQuestion));
            // Nothing may open while the question stands, or the old choice would be lost before
            // the user agreed.
            EXPECT_TRUE(groupOpened.empty());
            ASSERT_TRUE(tap(*byText("确定")));
            letTimePass();
        }
        ASSERT_EQ(groupOpenedNames(), std::vector<std::string>{"AddressBookViewController"});
        const auto& p = groupOpened[0].parameters;
        EXPECT_EQ(route::number(p, "contactType"), c.kind);
        // The key differs by a letter on its way: "conteactSendType" goes into the kind choice and
        // "contactSendType" comes out. Both spellings are part of the parameters, so keep them as
        // they are.
        EXPECT_EQ(route::number(p, "contactSendType"), 1);
        EXPECT_TRUE(route::boolean(p, "isEdit"));
        EXPECT_TRUE(route::boolean(p, "isFilterSmsUser"));
        EXPECT_EQ(p.count("personsArray") > 0, c.carriesChoice);
        EXPECT_FALSE(p.count("delegate"));
        nav->popToRootViewController(false);
        letTimePass();
    }
}

// ---- The receiver picker ----

class ReceiverPicker : public Pickers {
protected:
    // The address book is what gets replaced in these tests; the receiver picker they open is the
    // real screen.
    std::vector<std::string> groupStandIns() const override { return {"AddressBookViewController"}; }
    // Opens the picker with the form as its delegate and with an earlier choice if one is given.
    // It returns after the background step that works that choice out, so the test can confirm
    // straight away.
    std::shared_ptr<OvReceiverViewController> openPicker(const OvReceiverViewController::PersonList& persons = {},
                                                         const OvReceiverViewController::GroupList& groups = {}) {
        // The parameter has to hold a weak pointer to the interface, not to the form's own type,
        // hence the cast before it is stored.
        std::weak_ptr<AddressBookViewControllerDelegate> delegate =
            std::static_pointer_cast<AddressBookViewControllerDelegate>(form);
        RouteHelper::navigationToVCWithSelf(form, "OvReceiverViewController", [&](RouteParameters& p) {
            p["delegate"] = delegate;
            // An empty list is left out, so the picker sees a missing parameter and not an empty
            // choice.
            if (!persons.empty()) p["personModelArray"] = persons;
            if (!groups.empty()) p["groupArray"] = groups;
        });
        drain();
        picker = std::dynamic_pointer_cast<OvReceiverViewController>(top());
        return picker;
    }
    void confirm() {
        ASSERT_TRUE(tap(*picker->confirmButton()));
        letTimePass();
    }
    // Works for an open group only, since a closed one has no rows. The row is scrolled into view
    // before its cell is asked for.
    std::shared_ptr<ui::TableViewCell> personRow(long section, long row) {
        picker->tableView->scrollToRowAtIndexPath({section, row}, ui::TableViewScrollPosition::Middle, false);
        letTimePass();
        return picker->tableView->cellForRowAtIndexPath({section, row});
    }
    std::shared_ptr<OvReceiverViewController> picker;
};

TEST_F(ReceiverPicker, PersonsOneByOneMakeAWholeGroupAndConfirmByTheAddressBooksCalls) {
    ASSERT_TRUE(openPicker());
    EXPECT_EQ(picker->title(), OvReceiverViewController::kTitle);
    EXPECT_EQ(picker->contactType(), OvReceiverViewController::kParents);
    // The parents' tab has class 21 with two members and class 22 with one; the row counts below
    // rest on that.
    ASSERT_EQ(picker->sectionDataSource().size(), 2u);
    EXPECT_EQ(picker->tableView->numberOfRowsInSection(0), 0) << "closed";
    // Nothing chosen: the prompt, and the picker stays.
    confirm();
    EXPECT_TRUE(showsText(OvReceiverViewController::kNothingChosenText));
    EXPECT_EQ(top(), picker);
    letTimePass(3000);

    // Opening a group shows its rows and the index; opening the other closes it.
    ASSERT_TRUE(tap(*picker->headerButton(0, OvReceiverViewController::HeaderButton::Expand)));
    letTimePass();
    EXPECT_EQ(picker->tableView->numberOfRowsInSection(0), 2);
    EXPECT_FALSE(picker->indexNavigator()->isHidden());
    // The name opens a group just as the arrow does, which is why this tap uses the other button.
    ASSERT_TRUE(tap(*picker->headerButton(1, OvReceiverViewController::HeaderButton::Name)));
    letTimePass();
    EXPECT_EQ(picker->tableView->numberOfRowsInSection(0), 0);
    EXPECT_EQ(picker->tableView->numberOfRowsInSection(1), 1);
    ASSERT_TRUE(tap(*picker->headerButton(0, OvReceiverViewController::HeaderButton::Expand)));
    letTimePass();

    // One of two: half chosen, persons only.
    ASSERT_TRUE(tap(*personRow(0, 0)));
    auto choice = picker->headerButton(0, OvReceiverViewController::HeaderButton::Choice);
    ASSERT_TRUE(choice);
    // A half-chosen group also counts as selected for the button; the picture tells half from
    // whole.
    EXPECT_TRUE(choice->isSelected());
    EXPECT_TRUE(isPicture(choice->imageForState(ui::StateSelected), OvReceiverViewController::kHalfMark));
    // A group enters this dictionary when it is chosen whole, so one person of two leaves it
    // empty.
    EXPECT_TRUE(picker->selectGroupsDic().empty());
    // Both: the group is chosen whole.
    ASSERT_TRUE(tap(*personRow(0, 1)));
    EXPECT_EQ(picker->selectGroupsDic().count("21"), 1u);
    EXPECT_EQ(picker->showPersonCountLabel()->text(), "已选（2）人");
    confirm();
    EXPECT_EQ(top(), form);
    ASSERT_EQ(form->deliveries.size(), 1u);
    // With a whole group in the choice the persons and groups go over as maps; the second round
    // below has no whole group and arrives as a plain list of persons.
    EXPECT_EQ(form->deliveries[0].call, "done");
    EXPECT_EQ(form->deliveries[0].ids, (std::vector<std::string>{"6001", "6002"}));
    EXPECT_EQ(form->deliveries[0].groups, std::vector<std::string>{"21"});

    // An earlier person and one more of another group: persons only, as no
    // group's state was recomputed to whole.
    ASSERT_TRUE(openPicker({personOf(6003, "周舟", "22")}));
    ASSERT_TRUE(picker->choiceReady());
    EXPECT_EQ(picker->showPersonCountLabel()->text(), "已选（1）人");
    ASSERT_TRUE(tap(*picker->headerButton(0, OvReceiverViewController::HeaderButton::Expand)));
    letTimePass();
    // Row 0 of class 21 is 艾米, 6002, who is sorted before 林海, 6001. Together with the earlier 6003
    // that makes the two ids below.
    ASSERT_TRUE(tap(*personRow(0, 0)));
    confirm();
    ASSERT_EQ(form->deliveries.size(), 2u);
    EXPECT_EQ(form->deliveries[1].call, "persons");
    EXPECT_EQ(form->deliveries[1].ids, (std::vector<std::string>{"6002", "6003"})) << "艾米 leads her group";
}

TEST_F(ReceiverPicker, SelectAllOnBothTabsIsTheWholeSchoolAndTheChoiceSurvivesATabChange) {
    ASSERT_TRUE(openPicker());
    ASSERT_TRUE(tap(*picker->selectAllButton()));
    // The two parents of class 21 and the one of class 22.
    EXPECT_EQ(picker->showPersonCountLabel()->text(), "已选（3）人");
    picker->pageSelectView(*picker->pageSelectView(), 2);
    letTimePass();
    EXPECT_EQ(picker->contactType(), OvReceiverViewController::kTeachers);
    EXPECT_FALSE(picker->selectAllButton()->isSelected());
    // The count covers both tabs, while the "全选" button speaks for the tab on view; that is why it
    // is off here with three persons chosen.
    EXPECT_EQ(picker->showPersonCountLabel()->text(), "已选（3）人") << "the parents stay chosen";
    ASSERT_TRUE(tap(*picker->selectAllButton()));
    EXPECT_EQ(picker->showPersonCountLabel()->text(), "已选（4）人") << "the teacher 陈立; not the user";
    confirm();
    ASSERT_EQ(form->deliveries.size(), 1u);
    // Both tabs are chosen completely, and that turns the call from "done" into "all".
    EXPECT_EQ(form->deliveries[0].call, "all");
    EXPECT_EQ(form->deliveries[0].ids.size(), 4u);
    // The teachers' group "1" joins the two classes. The ids are ordered as text.
    EXPECT_EQ(form->deliveries[0].groups, (std::vector<std::string>{"1", "21", "22"}));
}

TEST_F(ReceiverPicker, TheSearchListsATabsMatchesOnceAndTheEarlierChoiceArrivesBeforeConfirming) {
    // The earlier choice: a whole group and a person of it.
    auto parents = groupOf("21", "一班家长", {personOf(6001, "林海", "21"), personOf(6002, "艾米", "21")});
    // Opened by hand instead of with openPicker(), which would wait for the background step; the
    // test needs the moment before it.
    RouteHelper::navigationToVCWithSelf(form, "OvReceiverViewController", [&](RouteParameters& p) {
        p["delegate"] = std::weak_ptr<AddressBookViewControllerDelegate>(
            std::static_pointer_cast<AddressBookViewControllerDelegate>(form));
        // The group goes in without a list of persons. Its two members make the count of 2 further
        // down.
        p["groupArray"] = OvReceiverViewController::GroupList{parents};
    });
    picker = std::dynamic_pointer_cast<OvReceiverViewController>(top());
    ASSERT_TRUE(picker);
    // Before the background step is back, "确定" does nothing at all.
    EXPECT_FALSE(picker->choiceReady());
    picker->confirmButton()->sendActionsForControlEvents(ui::TouchUpInside);
    EXPECT_TRUE(form->deliveries.empty());
    EXPECT_EQ(top(), picker);
    // Lets the background step finish; from here on the earlier choice is in place and can be
    // confirmed.
    drain();
    ASSERT_TRUE(picker->choiceReady());
    EXPECT_EQ(picker->showPersonCountLabel()->text(), "已选（2）人");
    EXPECT_TRUE(picker->sectionDataSource()[0]->isSelected) << "wholly chosen";

    // Entering the search lists every person of the tab once.
    ASSERT_TRUE(tap(*picker->questionSearchBar()));
    letTimePass();
    EXPECT_TRUE(picker->isSearching());
    // The brackets hold the search text, which is still empty, and an empty text matches the three
    // parents of the tab.
    EXPECT_EQ(picker->searchGroup()->name.value_or(""), "搜索[]的结果");
    EXPECT_EQ(picker->searchGroup()->persons.size(), 3u);
    ASSERT_TRUE(input.type("周"));
    letTimePass();
    ASSERT_EQ(picker->searchGroup()->persons.size(), 1u);
    EXPECT_EQ(picker->searchGroup()->persons[0]->personId, 6003);
    // While searching, row 0 belongs to the search group and means 周舟. She is the one member of
    // class 22, so choosing her makes that class whole.
    picker->didSelectRowAtIndexPath(*picker->tableView, {0, 0});
    EXPECT_EQ(picker->selectGroupsDic().count("22"), 1u) << "the person's own group follows";
    picker->cancelButtonClicked(*picker->questionSearchBar());
    letTimePass();
    EXPECT_FALSE(picker->isSearching());
    // The search had replaced the sections with its own group; after the cancel the two classes
    // are back.
    EXPECT_EQ(picker->tableView->numberOfSections(), 2);
    confirm();
    ASSERT_EQ(form->deliveries.size(), 1u);
    EXPECT_EQ(form->deliveries[0].call, "done");
    // 6001 and 6002 come from the earlier group and 6003 from the search, so the background choice
    // and the later one were joined.
    EXPECT_EQ(form->deliveries[0].ids, (std::vector<std::string>{"6001", "6002", "6003"}));
}

}  // namespace
}  // namespace quv::test
