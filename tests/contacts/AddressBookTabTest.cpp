// The address-book tab driven through the event layer against the loopback
// back end: the categories in the role's order with their counts (zeros
// from an empty cache, then the downloaded ones), the refresh with its
// spinner and texts, the search of names, phone numbers and groups (each
// person once), the row actions by route, the category rows, and a cache
// that the tab and the picker it opens leave as they found it.
#include <gtest/gtest.h>

#include "contacts/AddressBookLoadingView.h"
#include "contacts/AddressBookMainLook.h"
#include "contacts/AddressBookMainViewController.h"
#include "contacts/AddressBookViewController.h"
#include "contacts/ContactView.h"
#include "contacts/DiscussGroupCell.h"
#include "messages/MessageMainViewController.h"
#include "messages/YqChatViewController.h"
#include "notifications/SendNotifyViewController.h"
#include "platform/foundation/Bundle.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/BarItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/SearchBar.h"
#include "platform/ui/TableViewCell.h"
#include "shell/base/ScreenClass.h"
#include "tests/contacts/ContactScreensFixture.h"
#include "tests/support/EditionRows.h"
#include "tests/support/Waiting.h"
#include "views/tables/QuvSwipeDeleteTableView.h"

using namespace quv;
using namespace quv::test;
namespace ui = platform::ui;

namespace {

// Fixture for the tab's tests. The helpers below go through the tab member without a null check,
// so a test has to call open(), or fill tab itself, before it uses them. Signing in and storing
// the book come before that, because most tests read the rows straight after open() without
// waiting.
class AddressBookTab : public ContactScreensTest {
protected:
    // Builds a new tab on each call and makes it the root of a new navigation stack. Both members
    // are overwritten, so in a loop over cases the fixture then holds only the latest pair.
    std::shared_ptr<AddressBookMainViewController> open() {
        tab = std::make_shared<AddressBookMainViewController>();
        nav = host(tab);
        return tab;
    }
    // Reads the controller's data, not the drawn cells, and joins name and detail with one space:
    // the name 老师 and the detail 3位老师 give "老师 3位老师".
    std::vector<std::string> categories() {
        std::vector<std::string> rows;
        for (const auto& c : tab->dataSourceArray()) rows.push_back(c.groupName + " " + c.groupDetail);
        return rows;
    }
    // The counterpart of categories(): the texts of the cells drawn in section 0, which shows that
    // the table was loaded and not just the data behind it.
    std::vector<std::string> shownCategories() { return rowTexts(*tab->contactMainTableView(), 0); }
    void search(const std::string& text) { typeInto(*tab->questionSearchBar(), text); }
    std::shared_ptr<ui::TableView> results() { return tab->questionSearchDisplay()->searchResultsTableView(); }
    // The contact row of a search result.
    std::shared_ptr<ContactView> resultRow(long section, long row) {
        // Gives null when the row has no cell or when the view tagged 1001 is not a ContactView,
        // so callers assert on the result before they tap its buttons.
        auto cell = results()->cellForRowAtIndexPath(ui::IndexPath::forRow(row, section));
        return cell ? std::dynamic_pointer_cast<ContactView>(cell->contentView()->viewWithTag(1001)) : nullptr;
    }

    std::shared_ptr<AddressBookMainViewController> tab;
    std::shared_ptr<BaseNavigationViewController> nav;
};

TEST_F(AddressBookTab, CategoriesFollowTheRoleWithTheServersCounts) {
    struct Case {
        const char* name;
        int32_t roleType;
        std::vector<std::string> rows;
    };
    // Both roles read the same stored book, so the counts stay at 3, 5 and 2. Only the order
    // differs: a teacher gets 老师 first, a parent gets 家长 first.
    const std::vector<Case> cases = {
        {.name = "teacher", .roleType = 1, .rows = {"老师 3位老师", "家长 5位家长", "群聊 2个群"}},
        {.name = "parent", .roleType = 2, .rows = {"家长 5位家长", "老师 3位老师", "群聊 2个群"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        signInAs(c.roleType);
        storeBook();
        open();
        EXPECT_EQ(tab->title(), "通讯录");
        EXPECT_EQ(categories(), c.rows);
        // Only the number of drawn rows is checked here; their wording was checked through the
        // data array just above.
        ASSERT_EQ(shownCategories().size(), 3u);
        EXPECT_TRUE(tab->hideLeftNav) << "the root of its stack has no back button";
        EXPECT_TRUE(tab->refreshButton());
    }
}

TEST_F(AddressBookTab, EveryLookShowsOnItsEditionsTab) {
    // The expectations are computed from each row of the look table, so an edition added to the
    // table is covered without a change here.
    for (const auto& [name, row] : editionRows(AddressBookMainLook::table())) {
        const AddressBookMainLook& look = *row;
        SCOPED_TRACE(name);
        runAs(name);
        signInAs(personType::kTeacher);
        storeBook();
        open();
        // Compares addresses: the tab has to refer to the table's own row, and a copy with equal
        // values would fail.
        EXPECT_EQ(&tab->look(), &look);
        // The refresh setting is checked through three conditions. Panel means no button and a
        // panel that has its own; Button means the button and no panel; any other value means
        // both, with the panel's own button turned off.
        EXPECT_EQ(tab->refreshButton() != nullptr, look.refresh != AddressBookMainLook::Refresh::Panel);
        auto panel = tab->addressBookLoadingView();
        EXPECT_EQ(panel != nullptr, look.refresh != AddressBookMainLook::Refresh::Button);
        if (panel) {
            EXPECT_EQ(panel->showRefreshButton, look.refresh == AddressBookMainLook::Refresh::Panel);
        }
        EXPECT_EQ(tab->questionSearchBar()->placeholder(), look.searchPlaceholder);
        EXPECT_EQ(tab->contactMainTableView()->backgroundView() != nullptr, look.bottomBackground);
        EXPECT_EQ(tab->view()->backgroundColor() == ui::Color::white(), look.whiteBackground);
        std::vector<std::string> names;
        for (const auto& c : tab->dataSourceArray()) names.push_back(c.groupName);
        // Where the look has no public accounts, the count must be 0, so the title may not appear
        // among the categories at all.
        EXPECT_EQ(std::count(names.begin(), names.end(), look.publicTitle), look.publicAccounts ? 1 : 0);

        // The SMS action of a person opens the notice form or the group-message composer.
        auto person = ContactModuleData::getAllParent().front()->persons.front();
        // This button is never placed on a screen. The handler is called directly, and the tag set
        // on the next line is what marks the button as the SMS one.
        auto sms = ui::View::make<ui::Button>(ui::Rect(0, 0, 10, 10));
        sms->setTag(ContactView::kSmsTag);
        tab->contactViewWithButtonAction(*sms, person);
        letTimePass();
        const bool notice = look.messageAction == AddressBookMainLook::MessageAction::NoticeForm;
        EXPECT_EQ(screenClassName(*nav->topViewController()),
                  notice ? "SendNotifyViewController" : "SendNewMessageViewController");

        // A parent of level 0 sees the address book only where the look does not ask for the permission.
        signInAs(personType::kParent);
        // The account was switched while the tab stayed open, so the answer has to follow whoever
        // is signed in now, not the teacher the tab was opened for.
        EXPECT_EQ(tab->hasPermission(), !look.needsPermission);
        // The window, the stack and the tab are let go in turn, and then time passes, so that this
        // edition's screens are not still held when the next edition starts.
        window->setRootViewController(nullptr);
        nav.reset();
        tab.reset();
        letTimePass(3000);
    }
}

TEST_F(AddressBookTab, AnEmptyCacheShowsZerosAtOnceThenTheDownloadedCounts) {
    signInAs(1);
    replyBook(screenBook());
    // The hold has to be in place before open(), since opening on an empty cache starts the
    // download by itself. Without it the reply could replace the zeros before they are read.
    auto held = backend.hold(downloadRoute());
    open();
    EXPECT_EQ(categories(), (std::vector<std::string>{"老师 0位老师", "家长 0位家长", "群聊 0个群"}));
    EXPECT_FALSE(tab->refreshButton()->isEnabled()) << "the automatic download runs like a refresh";
    held.release();
    ASSERT_TRUE(WAIT_FOR(categories().front() == "老师 3位老师"));
    // An absolute count, unlike the refresh test's: no book was stored first, so the one download
    // is the one that opening started.
    EXPECT_EQ(downloads(), 1u);
    EXPECT_TRUE(tab->refreshButton()->isEnabled());
    EXPECT_TRUE(overlayShows(AddressBookMainViewController::kUpdatedText));
}

TEST_F(AddressBookTab, TheRefreshButtonDownloadsWithASpinnerAndSaysHowItWent) {
    signInAs(1);
    storeBook();
    open();
    // The count so far is the baseline, so whatever storing the book and opening the tab requested
    // does not matter to the check after the tap.
    const size_t before = downloads();
    // Holding the reply keeps the refresh unfinished, which gives the disabled button and the
    // spinner time to be seen.
    auto held = backend.hold(downloadRoute());
    ASSERT_TRUE(tap(*tab->refreshButton()));
    EXPECT_FALSE(tab->refreshButton()->isEnabled());
    // Counts only a visible overlay that is a direct child of the tab's view; one in another
    // window or deeper in the tree would not satisfy this.
    EXPECT_FALSE(inWindows([&](const ui::View& v) {
                     return dynamic_cast<const ui::ProgressOverlay*>(&v) && v.superview() == tab->view().get() &&
                            !v.isHidden();
                 }).empty())
        << "the spinner covers the screen";
    held.release();
    ASSERT_TRUE(WAIT_FOR(tab->refreshButton()->isEnabled()));
    EXPECT_EQ(downloads(), before + 1);
    EXPECT_TRUE(overlayShows(AddressBookMainViewController::kUpdatedText));

    letTimePass(3000);
    // The second refresh gets a reply that arrives normally but carries code 7 and its own text.
    // The tab has to show that text, enable the button again and keep the earlier rows.
    backend.on(downloadRoute(), Reply{.body = envelope(7, "通讯录维护中", ContactModuleData::kGetContactCmd).dump(),
                                      .compression = Compression::Gzip});
    ASSERT_TRUE(tap(*tab->refreshButton()));
    ASSERT_TRUE(WAIT_FOR(tab->refreshButton()->isEnabled()));
    EXPECT_TRUE(overlayShows("通讯录维护中")) << ::testing::PrintToString(overlayTexts());
    EXPECT_EQ(categories().front(), "老师 3位老师") << "a failure leaves the last list";
}

TEST_F(AddressBookTab, SearchFindsNamesPhonesAndGroupsListingEachPersonOnce) {
    signInAs(1);
    storeBook();
    open();
    struct Case {
        const char* keyword;
        std::vector<std::string> sections;
        std::vector<std::vector<std::string>> rows;
    };
    // The two lists run in parallel: rows[s] are the names expected under the header sections[s],
    // so a new case needs both at the same length. A keyword with no match expects no sections at
    // all, not an empty one.
    const std::vector<Case> cases = {
        // 周敏 is in both parents' groups and shows once.
        {.keyword = "周敏", .sections = {"家长"}, .rows = {{"周敏"}}},
        {.keyword = "赵", .sections = {"老师"}, .rows = {{"赵敏"}}},
        // The characters in order in a phone number.
        {.keyword = "0023", .sections = {"家长"}, .rows = {{"郑芳"}}},
        {.keyword = "一班", .sections = {"群聊"}, .rows = {{"一班群"}}},
        {.keyword = "无人", .sections = {}, .rows = {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keyword);
        tab->questionSearchBar()->setText("");
        search(c.keyword);
        std::vector<std::string> sections;
        for (const auto& r : tab->searchDataSource()) sections.push_back(r.groupName);
        EXPECT_EQ(sections, c.sections);
        // Stops the test on a wrong section count, because the loop below asks the table for each
        // expected section by index.
        ASSERT_EQ(results()->numberOfSections(), static_cast<long>(c.rows.size()));
        for (size_t s = 0; s < c.rows.size(); ++s) {
            EXPECT_EQ(rowTexts(*results(), static_cast<long>(s)), c.rows[s]);
            auto header = results()->headerViewForSection(static_cast<long>(s));
            ASSERT_TRUE(header);
            EXPECT_EQ(labelsIn(*header), (std::vector<std::string>{c.sections[s]}));
        }
    }
    // Spaces alone change nothing; typing afterwards searches again.
    tab->questionSearchBar()->setText("");
    search("陈");
    search("   ");
    // The one section left is still the result for 陈: the spaces neither cleared it nor ran a
    // search of their own.
    EXPECT_EQ(tab->searchDataSource().size(), 1u);
    EXPECT_EQ(tab->searchDataSource().front().persons.front()->name, "陈立");
    tab->questionSearchBar()->setText("");
    search("林");
    EXPECT_EQ(tab->searchDataSource().front().persons.front()->name, "林海");
}

TEST_F(AddressBookTab, TheSearchsCancelButtonIsTitledByTheLook) {
    struct Case {
        const char* edition;
        const char* lookTitle;  // the look's title ("" for the bar's own)
        const char* title;
    };
    const std::vector<Case> cases = {{.edition = "QuvOrvin", .lookTitle = "完成", .title = "完成"},
                                     {.edition = "QuvTarsel", .lookTitle = "", .title = "取消"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edition);
        // The bundle name decides the edition, so it is overridden before the tab is made. The
        // look is also fetched by name on the next line, which checks the table apart from the
        // screen.
        platform::Bundle::main().overrideInfo("CFBundleName", std::string(c.edition));
        EXPECT_EQ(AddressBookMainLook::of(c.edition).searchCancelTitle, c.lookTitle);
        signInAs(1);
        storeBook();
        open();
        search("陈");
        auto bar = tab->questionSearchBar();
        // With an empty look title the bar must keep its own 取消, not show a blank button. The
        // button is read after typing, when the search is in use.
        EXPECT_EQ(bar->cancelButton()->titleForState(ui::StateNormal), std::optional<std::string>(c.title));
    }
}

// The three buttons of one row are tapped in turn. The sheet is dismissed and the form popped
// before the next tap, so the top screen read afterwards is the one that tap opened.
TEST_F(AddressBookTab, RowButtonsOfAFoundPersonCallWriteAndChatByRoute) {
    signInAs(1);
    storeBook();
    open();
    search("林海");
    auto row = resultRow(0, 0);
    ASSERT_TRUE(row);
    EXPECT_FALSE(row->statusButton()->isHidden()) << "a teacher gets the call button back from the row";
    EXPECT_FALSE(row->smsButton()->isHidden());

    ASSERT_TRUE(tap(*row->statusButton()));
    // Looks through the windows instead of the tab's own view, and counts only sheets that are
    // visible.
    auto sheets = inWindows([](const ui::View& v) {
        auto* sheet = dynamic_cast<const ui::ActionSheet*>(&v);
        return sheet && sheet->isVisible();
    });
    ASSERT_EQ(sheets.size(), 1u);
    auto sheet = std::dynamic_pointer_cast<ui::ActionSheet>(sheets.front());
    EXPECT_EQ(sheet->tag(), BaseLogicViewController::kPhoneSheetTag);
    EXPECT_EQ(sheet->buttonTitleAtIndex(0), "普通电话");
    // Closing by the cancel index leaves the sheet without choosing a way to call.
    sheet->dismissWithClickedButtonIndex(sheet->cancelButtonIndex(), false);
    letTimePass();

    ASSERT_TRUE(tap(*row->smsButton()));
    auto form = std::dynamic_pointer_cast<SendNotifyViewController>(nav->topViewController());
    ASSERT_TRUE(form);
    const auto* receivers = &form->personModelArray;
    ASSERT_EQ(receivers->size(), 1u);
    EXPECT_EQ(receivers->front()->personId, 6001);
    nav->popViewController(false);
    letTimePass();

    ASSERT_TRUE(tap(*row->iMButton()));
    auto chat = std::dynamic_pointer_cast<YqChatViewController>(nav->topViewController());
    ASSERT_TRUE(chat);
    // The chat holds the id as text, "6001", while the notice form above holds the same person's
    // id as the number 6001.
    EXPECT_EQ(chat->chatId, "6001");
    EXPECT_EQ(chat->chatType, personType::kParent);
    EXPECT_EQ(chat->chatName, "林海");
    EXPECT_EQ(chat->navTitle, "林海");
}

TEST_F(AddressBookTab, CategoryRowsOpenThePickerWithCopiesOfTheirGroups) {
    signInAs(1);
    storeBook();
    open();
    // Row 0 is the teachers because the account is a teacher; for a parent the same row would be
    // 家长.
    auto teachers = tab->contactMainTableView()->cellForRowAtIndexPath(ui::IndexPath::forRow(0, 0));
    ASSERT_TRUE(teachers);
    ASSERT_TRUE(tap(*teachers));
    auto picker = std::dynamic_pointer_cast<AddressBookViewController>(nav->topViewController());
    ASSERT_TRUE(picker);
    EXPECT_TRUE(picker->isFromMain);
    EXPECT_FALSE(picker->isEdit);
    EXPECT_EQ(picker->contactType(), 2);
    EXPECT_EQ(picker->title(), "老师");
    ASSERT_EQ(picker->mainGroupInfos.size(), 1u);
    EXPECT_TRUE(picker->mainGroupInfos.front()->isOpen) << "a single group opens";
    EXPECT_NE(picker->mainGroupInfos.front(), ContactModuleData::getAllTeacher().front()) << "a copy, not the cache's";
}

TEST_F(AddressBookTab, TheTabAndItsPickerLeaveTheCacheAsTheyFoundIt) {
    signInAs(1);
    storeBook();
    reply(DataConfig::GET_CONTACTS_MODULE(), ContactModuleData::kPersonStatusCmd,
          {{"items",
            {{{"userId", 6001}, {"userType", 2}, {"status", 1}}, {{"userId", 6002}, {"userType", 2}, {"status", 1}}}}});
    // Taken after the book is stored and before the tab exists, so a change made by opening,
    // searching or the picker shows up in the comparison at the end.
    const auto before = cacheSnapshot();
    open();
    search("周");
    // The search is closed first, so that the tap below goes to the category table and not to the
    // search results.
    tab->questionSearchDisplay()->setActive(false);
    letTimePass();
    auto parents = tab->contactMainTableView()->cellForRowAtIndexPath(ui::IndexPath::forRow(1, 0));
    ASSERT_TRUE(parents);
    ASSERT_TRUE(tap(*parents));
    auto picker = std::dynamic_pointer_cast<AddressBookViewController>(nav->topViewController());
    ASSERT_TRUE(picker);
    // Open the first parents' group: its members' states come back (100222).
    auto title = picker->sectionButton(0, AddressBookViewController::SectionButton::Title);
    ASSERT_TRUE(title);
    ASSERT_TRUE(tap(*title));
    // Waits until the status from the reply, 1 for person 6001, has reached the picker's own
    // person. Without this wait the final comparison could pass merely because nothing had arrived
    // yet.
    ASSERT_TRUE(WAIT_FOR(picker->sectionDataSource.front()->persons.front()->isLogin == 1));
    // One request covers the whole group; a request for each member would fail here.
    EXPECT_EQ(bodiesFor(DataConfig::GET_CONTACTS_MODULE(), ContactModuleData::kPersonStatusCmd).size(), 1u);
    picker->popViewController();
    letTimePass();
    EXPECT_EQ(cacheSnapshot(), before);
}

TEST_F(AddressBookTab, TheMessageTabsAddressBookItemOpensTheTab) {
    signInAs(1);
    storeBook();
    auto messagesTab = std::make_shared<MessageMainViewController>();
    nav = host(messagesTab);
    auto item = nav->navigationBar()->topItem()->rightBarButtonItem();
    ASSERT_TRUE(item && item->customView());
    ASSERT_TRUE(tap(*item->customView()));
    letTimePass();
    // The tab is taken from the stack instead of being made by open(), and storing it in the
    // member lets categories() work on it.
    tab = std::dynamic_pointer_cast<AddressBookMainViewController>(nav->topViewController());
    ASSERT_TRUE(tab);
    EXPECT_FALSE(tab->hideLeftNav) << "pushed over the messages tab it has a back button";
    EXPECT_EQ(categories().size(), 3u);
}

TEST_F(AddressBookTab, ScreenshotOfTheSampleBook) {
    signInAs(1);
    storeBook();
    open();
    letTimePass();
    keepScreenshot("address-book-tab");
    // Checks only that an image of the screen can be made; what it shows is not compared with
    // anything.
    auto shot = screen();
    ASSERT_TRUE(shot);
}

}  // namespace
