// The public-account search and the grid of public-account groups: the
// in-order match of typed characters, the search that collects every found
// account, and the grid that flattens nested groups into sections titled by
// position and opens an account's simple page.
#include "contacts/ContactModels.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/SearchBar.h"
#include "platform/ui/TextField.h"
#include "public-accounts/PublicAccountData.h"
#include "public-accounts/SearchThePublicViewController.h"
#include "public-accounts/SystemConfigs.h"
#include "public-accounts/ThePublicBodyViewController.h"
#include "public-accounts/ThePublicMenuViewController.h"
#include "shell/RouteHelper.h"
#include "tests/public-accounts/PublicAccountsFixture.h"
#include "tests/support/Waiting.h"

namespace quv::test {
namespace {

namespace ui = platform::ui;

// Drives both screens with taps and keystrokes, then reads their public state, such as searchData
// or the sections of the collection view. The base fixture has served the sample school and signed
// in before a test body runs, so a search is answered by that back end some time after the key
// press and has to be waited for. The matching rule, the section titles and the demonstration
// entries come from static functions, which the tests call directly.
class PublicAccountSearchAndGrid : public PublicAccountsTest {
protected:
    std::vector<std::string> namesShown(const SearchThePublicViewController& search) const {
        std::vector<std::string> names;
        for (const auto& account : search.searchData) names.push_back(account->name.value_or(""));
        return names;
    }
    // Only bodies with a keyword count as searches. The caller takes one reading before an action
    // and one after it, and compares the two.
    size_t searchesSent() {
        size_t n = 0;
        for (const auto& body : bodiesFor(contacts(), ContactModuleData::kSearchPublicAccountCmd))
            n += body.contains("keyword") ? 1 : 0;
        return n;
    }
    // Types into the search bar and presses its search key.
    void search(SearchThePublicViewController& screen, const std::string& text) {
        // Typing adds to what the field holds, so the leftover goes first: otherwise the "青" typed
        // earlier would turn a search for "青禾" into "青青禾".
        screen.dataSearchBar->setText("");
        // A failed ASSERT returns from this helper only; the calling test runs on to its own next
        // check.
        ASSERT_TRUE(tap(*screen.dataSearchBar->textField()));
        ASSERT_TRUE(input.type(text));
        input.pressReturn();
    }
    static std::shared_ptr<GroupInfo> group(const std::string& id, std::vector<std::string> persons = {}) {
        auto g = std::make_shared<GroupInfo>();
        g->groupId = id;
        g->type = personType::kPublicAccount;
        int64_t n = 0;
        for (const auto& name : persons) {
            auto person = std::make_shared<PersonModel>();
            // Group "11" numbers its persons 110 and 111. Ids stay distinct for up to ten persons
            // a group: an eleventh in group "1" would get 20, the first id of group "2". A group
            // id that does not begin with a number makes stoll throw.
            person->personId = std::stoll(id) * 10 + n++;
            person->type = personType::kPublicAccount;
            person->name = name;
            person->remarks = name + "的介绍";
            g->persons.push_back(person);
        }
        return g;
    }
};

TEST_F(PublicAccountSearchAndGrid, TypedCharactersMatchInTheirOrder) {
    // Other characters may stand between the typed ones, as the x in "bxc", but the order must
    // hold: in "青禾校园广播" nothing after 广 matches 校. Case counts, and empty text matches every name.
    const struct {
        const char* typed;
        const char* name;
        bool matches;
    } cases[] = {{"bc", "abcd", true},
                 {"bc", "bxc", true},
                 {"bc", "cb", false},
                 {"", "任何名字", true},
                 {"校广", "青禾校园广播", true},
                 {"广校", "青禾校园广播", false},
                 {"B", "abc", false},
                 {"abcd", "abc", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " in " + c.name);
        EXPECT_EQ(SearchThePublicViewController::isMatchWithSeatchText(c.typed, c.name), c.matches);
    }
}

TEST_F(PublicAccountSearchAndGrid, TheSearchCollectsEveryAccountFoundSinceTheScreenOpened) {
    auto screen = std::make_shared<SearchThePublicViewController>();
    nav = host(screen);
    // Typing before any search shows nothing.
    ASSERT_TRUE(tap(*screen->dataSearchBar->textField()));
    ASSERT_TRUE(input.type("青"));
    EXPECT_TRUE(screen->searchData.empty());

    search(*screen, "青禾");
    // The size is the signal that the answer has arrived. The next wait is for 3, not 1, because
    // the second search adds its one account to these two.
    ASSERT_TRUE(WAIT_FOR(screen->searchData.size() == 2));
    search(*screen, "广播");
    ASSERT_TRUE(WAIT_FOR(screen->searchData.size() == 3));
    // In the order they arrived, an account found twice listed twice.
    EXPECT_EQ(namesShown(*screen), (std::vector<std::string>{"青禾校园广播", "青禾家长学校", "青禾校园广播"}));
    // Typing filters what was found, in its order.
    screen->dataSearchBar->setText("");
    // "青禾家长学校" drops out: it contains 校 but no 园 after it.
    ASSERT_TRUE(input.type("校园"));
    EXPECT_EQ(namesShown(*screen), (std::vector<std::string>{"青禾校园广播", "青禾校园广播"}));

    // A blank keyword sends nothing, and typing does not filter until the search is cancelled.
    const size_t sent = searchesSent();
    search(*screen, "  ");
    // Nothing is expected to happen, so there is no condition to wait for; the pause gives an
    // unwanted request time to show up in the count.
    letTimePass();
    EXPECT_EQ(searchesSent(), sent);
    EXPECT_TRUE(screen->isSearching);
    // A snapshot keeps the check independent of what the blank search leaves in the list.
    const auto before = namesShown(*screen);
    ASSERT_TRUE(input.type("家"));
    EXPECT_EQ(namesShown(*screen), before);
    // Ending the search turns filtering on again; the tap below puts the field back in use before
    // more is typed.
    screen->cancelButtonClicked(*screen->dataSearchBar);
    EXPECT_FALSE(screen->isSearching);
    ASSERT_TRUE(tap(*screen->dataSearchBar->textField()));

    // A found account opens its simple page.
    screen->dataSearchBar->setText("");
    // The earlier "校园" filter had hidden this account, so its return shows that filtering runs
    // over everything found and not over the list last shown.
    ASSERT_TRUE(input.type("家长"));
    ASSERT_EQ(namesShown(*screen), std::vector<std::string>{"青禾家长学校"});
    // The cell is dereferenced on the next line, so the table must have laid out its rows first.
    screen->dataTableView->layoutIfNeeded();
    ASSERT_TRUE(tap(*screen->dataTableView->cellForRowAtIndexPath(ui::IndexPath::forRow(0, 0))));
    ASSERT_TRUE(WAIT_FOR(topAs<ThePublicBodyViewController>() != nullptr));
    auto* page = topAs<ThePublicBodyViewController>();
    EXPECT_EQ(page->title(), "公众号详情");
    EXPECT_EQ(page->pubAccount->personId, 702);
    EXPECT_EQ(page->pubAccount->type, personType::kPublicAccount);
}

TEST_F(PublicAccountSearchAndGrid, TheGridFlattensNestedGroupsIntoSectionsTitledByPosition) {
    auto parent = group("1");
    // The parent has no persons and gets no section of its own. Its children come first, in their
    // place, so the sections are groups 11, 12, 2 and 3: four in all.
    parent->childGroups = {group("11", {"教育号甲", "教育号乙"}), group("12", {"官方号"})};
    std::vector<std::shared_ptr<GroupInfo>> groups = {parent, group("2", {"名师号"}), group("3", {"第四号"})};
    auto root = std::make_shared<BaseViewController>();
    nav = host(root);
    // The callback holds groups by reference; the vector lives to the end of the test, past the
    // wait for the screen.
    RouteHelper::navigationToVCWithSelf(root, "ThePublicMenuViewController", [&groups](RouteParameters& p) {
        p["title"] = std::string("公众号");
        p["publicAccountContacts"] = groups;
    });
    ASSERT_TRUE(WAIT_FOR(topAs<ThePublicMenuViewController>() != nullptr));
    letTimePass();
    auto* grid = topAs<ThePublicMenuViewController>();
    EXPECT_EQ(grid->title(), "公众号");
    ASSERT_EQ(grid->publicAccountContacts().size(), 4u);
    auto collection = grid->topCollectionView;
    EXPECT_EQ(collection->numberOfSections(), 4);
    EXPECT_EQ(collection->numberOfItemsInSection(0), 2);
    // Titles depend on the section number alone, and the groups built here carry no name. From the
    // fourth section on the list there is no title left, hence the empty string.
    const char* titles[] = {"  教育应用", "  官方账号", "  教育名师", ""};
    for (long section = 0; section < 4; ++section)
        EXPECT_EQ(ThePublicMenuViewController::sectionTitle(section), titles[section]);

    collection->layoutIfNeeded();
    // forItem takes the item first and the section second: this is item 1 of section 0, "教育号乙",
    // not the first item of section 1, "官方号".
    auto item = collection->cellForItemAtIndexPath(ui::IndexPath::forItem(1, 0));
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(tap(*item));
    ASSERT_TRUE(WAIT_FOR(topAs<ThePublicBodyViewController>() != nullptr));
    EXPECT_EQ(topAs<ThePublicBodyViewController>()->pubAccount->name, "教育号乙");
    EXPECT_EQ(topAs<ThePublicBodyViewController>()->title(), "公众号详情");
}

TEST_F(PublicAccountSearchAndGrid, TheDemonstrationEntriesComeByType) {
    // Types 3 and -1 stand for values outside the known ones and must give an empty list; the
    // inner loop then does not run, so their empty name is never compared.
    const struct {
        int64_t type;
        size_t count;
        const char* name;
    } cases[] = {{0, 5, "分享好友"}, {1, 4, "QQ好友"}, {2, 3, "分享微信"}, {3, 0, ""}, {-1, 0, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        auto entries = SystemConfigs::thePublicConfigs(c.type);
        ASSERT_EQ(entries.size(), c.count);
        for (const auto& entry : entries) {
            EXPECT_EQ(entry->name, c.name);
            EXPECT_EQ(entry->funcType, c.type);
            EXPECT_EQ(entry->focusMode, 1);
            EXPECT_NE(entry->headImage, nullptr);
        }
    }
}

}  // namespace
}  // namespace quv::test
