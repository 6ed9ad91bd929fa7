// The more-functions chooser of a teacher's home page in its edition: the
// stored lists read from the user defaults with today's recommended apps
// (10099 from the loopback back end) folded in on screen only, edit mode
// with its order of choice and its minimum of four, what "完成" stores, the
// empty prompt, and what a tap outside edit mode opens, for a teacher and a
// parent, each through the event layer.
#include <nlohmann/json.hpp>

#include <algorithm>
#include <set>

#include "albums/ClassAlbumDetailViewController.h"
#include "circles/CirclesListViewController.h"
#include "core-session/QuvGlobal.h"
#include "data/DataConfig.h"
#include "data/DataDefault.h"
#include "data/Edition.h"
#include "data/HttpTransport.h"
#include "desk/MainIndexModuleData.h"
#include "notifications/MsgNotifyViewControllerContainer.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "settings/functions/FunctionCollectionViewCell.h"
#include "settings/functions/FunctionCollectionViewController.h"
#include "study/CPModuleData.h"
#include "tests/settings/CentreFixture.h"
#include "tests/settings/FunctionListFixture.h"
#include "tests/support/OwnAddresses.h"
#include "tests/support/Waiting.h"
#include "views/grids/TzCollectionCellModel.h"
#include "web/BaseWebViewController.h"

using namespace quv;
using namespace quv::test;
namespace ui = platform::ui;
using nlohmann::json;
using M = MainIndexModuleData;

namespace {

// The type separates the two roles, 1 for the teacher and 2 for the parent; the same title can
// open a different screen for each.
const CentreRole kChooserTeacher{.id = 5001, .type = 1, .name = "王晓岚", .className = "三年级一班"};
const CentreRole kChooserParentRole{.id = 6001, .type = 2, .name = "林海", .className = "三年级一班"};

// App 5 is named 新5 with its icon at /new5.png. Stored apps use 旧 and /old instead, so a check can
// tell whether a value came from the server or from the defaults.
json chooserApp(int64_t id) {
    return functionListApp(id, "新" + std::to_string(id),
                           quv::test::refusingAddress("/new") + std::to_string(id) + ".png",
                           quv::test::refusingAddress("/app") + std::to_string(id));
}

// A stored entry (see the fixture); a built-in function shows "send_homework".
std::shared_ptr<TzCollectionCellModel> chooserEntry(const std::string& written, bool selected = false) {
    return functionListEntry(written, selected, "send_homework", [](int64_t id, const std::string& title) {
        json record = chooserApp(id);
        // The stored title takes the place of the server's name, so a stored app keeps its older
        // title until a reply renames it.
        record["name"] = title;
        return record;
    });
}

// Builds new entries on each call, all with the same mark, so changing one list in a test cannot
// alter another.
M::FunctionList chooserList(const std::vector<std::string>& written, bool selected = false) {
    M::FunctionList list;
    for (const auto& each : written) list.push_back(chooserEntry(each, selected));
    return list;
}

// Turns entries into lines such as "CPModel_5:新5" that can be compared as plain vectors. Icons and
// red dots are not part of the line and are checked separately.
std::vector<std::string> chooserShape(const M::FunctionList& list) {
    return functionListShape(list);
}

}  // namespace

// Fixture with a fixed order of use: store() writes both lists, replyApps() or replyAppsFailing()
// sets the server's answer, then openMore() builds the chooser that reads them. Afterwards
// shownCells() and the controller's arrays give the state on screen, storedMore() and storedHome()
// the state in the defaults; the tests rest on the difference between the two.
class FunctionChoosers : public CentreTest {
protected:
    void SetUp() override {
        CentreTest::SetUp();
        runAs(edition::kLunvar);
        // Must come before any store() or storedHome(), since both dereference the role.
        role = signIn({kChooserTeacher});
        // For these names a CentreStandIn opens and keeps the name in madeFor, so a test can tell
        // which screen was asked for without building it. Web pages, the album detail, the notices
        // and the circle are not listed and open as themselves.
        standInFor({"MessageMainViewController", "TeacherHomeworkListViewController",
                    "HomeworkListForParentViewController", "AttendanceMianViewController",
                    "CheckupAttendanceViewController", "ClassAlbumListViewController", "QueryScoreListViewController",
                    "ActivityListViewController", "AddressBookMainViewController", "VoteContainerViewController",
                    "VoteListViewController", "FileManageMainViewController", "MyClassInfoViewController"});
    }
    // Replaces role as well, so the lists stored afterwards belong to the parent.
    void signInParent() { role = signIn({kChooserParentRole}); }
    Route appsRoute() const { return commandRoute(DataConfig::GET_CP_MODULE(), CPModuleData::kRecommandedCmd); }
    // An empty list of ids is still a successful reply with no apps, which is different from
    // replyAppsFailing().
    void replyApps(const std::vector<int64_t>& ids) {
        json items = json::array();
        for (auto id : ids) items.push_back(chooserApp(id));
        reply(DataConfig::GET_CP_MODULE(), CPModuleData::kRecommandedCmd, {{"items", items}});
    }
    void replyAppsFailing() { replyFailure(DataConfig::GET_CP_MODULE(), CPModuleData::kRecommandedCmd, 0, "推荐失败"); }
    // The home list is saved for the signed-in role, the other list without a role. homeMarked
    // says whether the home entries are stored as selected; the other entries never are.
    void store(const std::vector<std::string>& more, const std::vector<std::string>& home, bool homeMarked = true) {
        M::saveMoreFunctionListToDisk(chooserList(more));
        M::saveMySettingFunctionListToDisk(chooserList(home, homeMarked), *role);
    }
    // Loaded again on each call, so changes the chooser holds only in memory do not appear here.
    std::vector<std::string> storedMore() { return chooserShape(M::loadMoreFunctionListFromDisk()); }
    std::vector<std::string> storedHome() { return chooserShape(M::loadMySettingFunctionListFromDiskForRole(*role)); }

    // The chooser pushed over a plain screen, once its apps request has been answered.
    void openMore() {
        // Counted before the push, because requests of earlier openings remain in the total. The
        // ASSERTs below end only this helper when they fail, not the test that called it.
        const size_t asked = backend.requestsFor(appsRoute()).size();
        nav = host(std::make_shared<BaseViewController>());
        more = std::make_shared<FunctionCollectionViewController>();
        nav->pushViewController(more, false);
        // Both conditions are needed: the count is already met while the reply is still on its
        // way, and no transfer is under way before the request has started.
        ASSERT_TRUE(WAIT_FOR(backend.requestsFor(appsRoute()).size() > asked &&
                             HttpTransport::shared()->transfersUnderWay() == 0));
        // The outcome is on a global queue on its way to the main queue.
        ASSERT_TRUE(WAIT_FOR(nothingUnderWay()));
        // Prompts left by the screens of earlier cases fade away and take no touch any more.
        clearOverlays();
    }
    std::shared_ptr<FunctionCollectionViewCell> cellAt(long item) {
        // Laid out first, so that cells exist for the list as it now is. The result is null when
        // the grid has no such cell.
        layOut();
        return std::dynamic_pointer_cast<FunctionCollectionViewCell>(
            more->toolsColletionView()->cellForItemAtIndexPath(ui::IndexPath::forItem(item, 0)));
    }
    // The grid's cells as shown: the title, "+" after it when the select
    // button shows, "✓" when it is selected, "•" when the red dot shows.
    std::vector<std::string> shownCells() {
        std::vector<std::string> shown;
        for (long item = 0; item < more->toolsColletionView()->numberOfItemsInSection(0); ++item) {
            auto cell = cellAt(item);
            // A cell the grid has not built gives no line, so the comparison with the expected
            // list fails instead of the loop crashing.
            if (!cell) continue;
            std::string line = cell->titleLabel()->text();
            // With the select button hidden nothing is added, even for a selected entry, so
            // outside edit mode the lines are bare titles.
            if (!cell->selectButton()->isHidden()) line += cell->selectButton()->isSelected() ? "+✓" : "+";
            if (!cell->flagImageView()->isHidden()) line += "•";
            shown.push_back(line);
        }
        return shown;
    }
    // Searches inside the grid only, as tapItem() searches only the navigation bar, so the same
    // text elsewhere cannot take the touch.
    bool tapCell(const std::string& title) { return tapIn(*more->toolsColletionView(), title); }
    bool tapItem(const std::string& text) { return tapIn(*nav->navigationBar(), text); }

    std::shared_ptr<const RoleModel> role;
    std::shared_ptr<BaseNavigationViewController> nav;
    std::shared_ptr<FunctionCollectionViewController> more;
};

TEST_F(FunctionChoosers, RecommendedAppsFoldIntoTheListsOnScreenAndReachTheDefaultsWhenAFunctionOpens) {
    struct Case {
        const char* name;
        // An empty vector would instead be a successful reply without apps.
        std::optional<std::vector<int64_t>> reply;  // nullopt: the request fails
        std::vector<std::string> shown, home;
    };
    // Apps 5 and 6 are stored in the grid's list and 7 on the home page. The reply 7, 5, 9 renames
    // 5 and 7 where they stand, drops 6, and puts 9, which is in neither list, at the end of the
    // grid. The order of the reply does not reorder what was stored.
    const std::vector<Case> cases = {
        {.name = "kept apps take their new name, a dropped one leaves, a new one comes last",
         .reply = std::vector<int64_t>{7, 5, 9},
         .shown = {"0:课程表", "CPModel_5:新5", "CPModel_9:新9"},
         .home = {"1:作业", "2:通知", "CPModel_7:新7"}},
        {.name = "a failed request takes every learning app off both lists",
         .reply = std::nullopt,
         .shown = {"0:课程表"},
         .home = {"1:作业", "2:通知"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Written again for each case, because the tap at the end of the previous one changed the
        // stored list.
        store({"0:课程表", "CPModel_5", "CPModel_6"}, {"1:作业", "2:通知", "CPModel_7"});
        if (c.reply) {
            replyApps(*c.reply);
        } else {
            replyAppsFailing();
        }
        openMore();
        EXPECT_EQ(chooserShape(more->dataSource()), c.shown);
        EXPECT_EQ(chooserShape(more->selectedToolsArray()), c.home);
        if (c.reply) {
            // A kept app keeps its stored icon; a new one has the server's.
            auto kept = std::dynamic_pointer_cast<TzCollectionCellModel>(more->dataSource()[1]);
            EXPECT_EQ(*kept->iconText(), quv::test::refusingAddress("/old5.png"));
            // App 9 is in neither stored list, so it can only be the last entry.
            auto added = std::dynamic_pointer_cast<TzCollectionCellModel>(more->dataSource().back());
            EXPECT_EQ(*added->iconText(), quv::test::refusingAddress("/new9.png"));
        }
        std::vector<std::string> titles;
        // Cuts off everything up to the first colon: "CPModel_5:新5" becomes "新5".
        for (const auto& line : c.shown) titles.push_back(line.substr(line.find(':') + 1));
        EXPECT_EQ(shownCells(), titles);
        // Nothing is stored until a function opens; then the grid's list as it stands.
        EXPECT_EQ(storedMore(), (std::vector<std::string>{"0:课程表", "CPModel_5:旧5", "CPModel_6:旧6"}));
        ASSERT_TRUE(tapCell("课程表"));
        EXPECT_EQ(storedMore(), c.shown);
        // The home list in the defaults stays as it was, even after the failed request, where app
        // 7 has left the list on screen.
        EXPECT_EQ(storedHome(), (std::vector<std::string>{"1:作业", "2:通知", "CPModel_7:旧7"}));
    }
}

TEST_F(FunctionChoosers, EditingKeepsTheOrderOfChoiceAndSavesWithAtLeastFour) {
    // Three functions on each side: the home page starts one short of the four it needs, and there
    // are enough others to reach that number.
    store({"3:活动", "4:投票", "5:共享资料"}, {"0:作业", "1:通知", "2:相册"});
    replyApps({});
    openMore();
    EXPECT_EQ(more->title(), "更多功能");
    EXPECT_EQ(shownCells(), (std::vector<std::string>{"活动", "投票", "共享资料"}));

    ASSERT_TRUE(tapItem("设置"));
    EXPECT_TRUE(more->isEditTools());
    EXPECT_EQ(more->title(), "首页设置");
    EXPECT_FALSE(more->promptView()->isHidden());
    EXPECT_TRUE(showsText(FunctionCollectionViewController::kPromptBarText));
    // The grid starts below the prompt bar; after saving it must go back to 0.
    EXPECT_EQ(more->toolsColletionView()->frame().minY(), FunctionCollectionViewController::kPromptBarHeight);
    // Edit mode puts both lists in one grid, the home entries first and ticked, then the rest.
    EXPECT_EQ(shownCells(), (std::vector<std::string>{"作业+✓", "通知+✓", "相册+✓", "活动+", "投票+", "共享资料+"}));

    // Three home entries are too few: nothing is stored and edit mode stays.
    ASSERT_TRUE(tapItem("完成"));
    EXPECT_TRUE(overlaysShow(FunctionCollectionViewController::tooFewText(4)));
    EXPECT_TRUE(more->isEditTools());
    EXPECT_EQ(storedHome(), (std::vector<std::string>{"0:作业", "1:通知", "2:相册"}));
    // The prompt would otherwise still lie over the screen when the next cells are tapped.
    clearOverlays();

    // Taps choose in order; an entry taken off and chosen again goes last.
    ASSERT_TRUE(tapCell("活动"));
    ASSERT_TRUE(tapCell("作业"));
    // The entry loses its tick but keeps its place in the grid; only the order of choice changes.
    EXPECT_EQ(shownCells()[0], "作业+");
    ASSERT_TRUE(tapCell("作业"));
    // The select button chooses too.
    ASSERT_TRUE(tap(*cellAt(4)->selectButton()));
    letTimePass();
    // Traced by number: 0, 1, 2 becomes 0, 1, 2, 3 with 活动, then 1, 2, 3 without 作业, then 1, 2, 3,
    // 0, and 4 goes last. The grid below still shows its first order, so the two must not be mixed
    // up when saving.
    EXPECT_EQ(chooserShape(more->selectedToolsArray()),
              (std::vector<std::string>{"1:通知", "2:相册", "3:活动", "0:作业", "4:投票"}));
    EXPECT_EQ(shownCells(), (std::vector<std::string>{"作业+✓", "通知+✓", "相册+✓", "活动+✓", "投票+✓", "共享资料+"}));

    ASSERT_TRUE(tapItem("完成"));
    letTimePass();
    EXPECT_FALSE(more->isEditTools());
    EXPECT_EQ(storedHome(), (std::vector<std::string>{"1:通知", "2:相册", "3:活动", "0:作业", "4:投票"}));
    // What was not chosen is written to the other list, so each function ends up in exactly one of
    // them.
    EXPECT_EQ(storedMore(), (std::vector<std::string>{"5:共享资料"}));
    EXPECT_TRUE(more->promptView()->isHidden());
    EXPECT_EQ(more->toolsColletionView()->frame().minY(), 0);
    // A new messages tab comes on top; the chooser under it keeps its edit title.
    auto tab = std::dynamic_pointer_cast<CentreStandIn>(nav->topViewController());
    ASSERT_TRUE(tab);
    EXPECT_EQ(tab->madeFor, "MessageMainViewController");
    EXPECT_EQ(more->title(), "首页设置");
}

TEST_F(FunctionChoosers, HomeEntriesAreChosenInEditModeHoweverTheyWereStored) {
    // The messages tab stores its first tools unmarked; a tap on one must take it off, not add it twice.
    for (const bool marked : {true, false}) {
        SCOPED_TRACE(marked ? "stored marked" : "stored unmarked");
        store({"4:投票"}, {"0:作业", "1:通知", "2:相册", "3:活动"}, marked);
        replyApps({});
        openMore();
        ASSERT_TRUE(tapItem("设置"));
        // The ticks have to be the same in both rounds: being on the home list decides, not the
        // stored mark.
        EXPECT_EQ(shownCells(), (std::vector<std::string>{"作业+✓", "通知+✓", "相册+✓", "活动+✓", "投票+"}));
        ASSERT_TRUE(tapCell("通知"));
        EXPECT_EQ(chooserShape(more->selectedToolsArray()), (std::vector<std::string>{"0:作业", "2:相册", "3:活动"}));
        // Taking 通知 off left three entries; this brings them back to the four that saving
        // requires.
        ASSERT_TRUE(tapCell("投票"));
        ASSERT_TRUE(tapItem("完成"));
        EXPECT_EQ(storedHome(), (std::vector<std::string>{"0:作业", "2:相册", "3:活动", "4:投票"}));
        // A function taken off the home page moves to the other list and is not lost.
        EXPECT_EQ(storedMore(), (std::vector<std::string>{"1:通知"}));
    }
}

TEST_F(FunctionChoosers, AGridWithEveryFunctionOnTheHomePageShowsThePromptUntilEditing) {
    // With nothing stored outside the home page and no apps in the reply, the grid is empty
    // outside edit mode.
    store({}, {"0:作业", "1:通知", "2:相册", "3:活动"});
    replyApps({});
    openMore();
    EXPECT_TRUE(showsText(FunctionCollectionViewController::kEmptyText));
    EXPECT_TRUE(shownCells().empty());
    ASSERT_TRUE(tapItem("设置"));
    // Edit mode brings the home entries into the grid, so there is something to show and the
    // prompt must go.
    EXPECT_FALSE(showsText(FunctionCollectionViewController::kEmptyText));
    EXPECT_EQ(shownCells(), (std::vector<std::string>{"作业+✓", "通知+✓", "相册+✓", "活动+✓"}));
}

TEST_F(FunctionChoosers, ATapOutsideEditModeOpensTheFunctionOfItsTitle) {
    struct Case {
        const char* edition;
        bool parent;
        std::string title;
        std::string opened;  // a stand-in's name, "page:<number>", "prompt:<text>" or a screen checked below
    };
    // The same title can lead to different places by role and edition: 考勤 opens one screen for a
    // teacher, another for a parent, and in the edition kKesmar only a prompt for the teacher.
    const std::vector<Case> cases = {
        {.edition = edition::kLunvar, .title = "作业", .opened = "TeacherHomeworkListViewController"},
        {.edition = edition::kLunvar, .parent = true, .title = "作业", .opened = "HomeworkListForParentViewController"},
        {.edition = edition::kLunvar, .title = "考勤", .opened = "AttendanceMianViewController"},
        {.edition = edition::kKesmar, .title = "考勤", .opened = "prompt:您需要设置所属班级才能使用此功能！"},
        {.edition = edition::kLunvar, .parent = true, .title = "考勤", .opened = "CheckupAttendanceViewController"},
        {.edition = edition::kLunvar, .title = "相册", .opened = "ClassAlbumListViewController"},
        {.edition = edition::kLunvar, .parent = true, .title = "相册", .opened = "album"},
        {.edition = edition::kLunvar, .title = "通知", .opened = "notices:right"},
        {.edition = edition::kLunvar, .parent = true, .title = "通知", .opened = "notices:通知"},
        {.edition = edition::kLunvar, .title = "班级动态", .opened = "circle"},
        {.edition = edition::kLunvar, .title = "课程表", .opened = "page:4"},
        {.edition = edition::kLunvar, .parent = true, .title = "成长树", .opened = "page:1"},
        {.edition = edition::kLunvar, .title = "食谱", .opened = "page:3"},
        {.edition = edition::kLunvar, .title = "投票", .opened = "VoteContainerViewController"},
        {.edition = edition::kLunvar, .parent = true, .title = "投票", .opened = "VoteListViewController"},
        {.edition = edition::kLunvar, .title = "我的班级", .opened = "MyClassInfoViewController"},
        {.edition = edition::kLunvar, .title = "电子期刊", .opened = "prompt:敬请期待"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.edition) + (c.parent ? " parent " : " teacher ") + c.title);
        runAs(c.edition);
        if (c.parent) {
            signInParent();
        } else {
            role = signIn({kChooserTeacher});
        }
        // Set back to 0 for each case, so that the 1 found after 成长树 was written by that tap.
        DataDefault::setInteger(0, M::kGrowTreeIsShowKey, true);
        // Each function is stored under the number 0, so it is the title alone that decides what
        // opens.
        store({"0:" + c.title}, {});
        replyApps({});
        openMore();
        // A page is built as the tap finds the role's values.
        const auto expectedPage = c.opened.starts_with("page:")
                                      ? M::getOurWebsiteHtmlUrlWithEnum(std::stoll(c.opened.substr(5)))
                                      : std::nullopt;
        // The expected address is already worked out at this point, before the tap can change any
        // of the values it is built from.
        ASSERT_TRUE(tapCell(c.title));
        letTimePass();
        auto top = nav->topViewController();
        if (c.opened.starts_with("prompt:")) {
            // A prompt opens no screen, so the chooser itself must still be on top.
            EXPECT_EQ(top, more);
            EXPECT_TRUE(overlaysShow(c.opened.substr(7)));
            clearOverlays();
        } else if (c.opened.starts_with("page:")) {
            auto page = std::dynamic_pointer_cast<BaseWebViewController>(top);
            ASSERT_TRUE(page);
            EXPECT_EQ(page->urlString, expectedPage);
            if (c.title == "成长树") {
                EXPECT_EQ(DataDefault::integerForKey(M::kGrowTreeIsShowKey, true), 1);
            }
        } else if (c.opened == "album") {
            auto album = std::dynamic_pointer_cast<ClassAlbumDetailViewController>(top);
            ASSERT_TRUE(album);
            EXPECT_EQ(album->title(), "相册");
            EXPECT_EQ(album->requestClassId, 41);
            EXPECT_EQ(album->pusMarkViewControllerType, 1);
        } else if (c.opened.starts_with("notices:")) {
            auto notices = std::dynamic_pointer_cast<MsgNotifyViewControllerContainer>(top);
            ASSERT_TRUE(notices);
            // True for the teacher's case only; the parent's "notices:通知" gives false and is
            // checked by its title as well.
            EXPECT_EQ(notices->showRightVC, c.opened == "notices:right");
            if (c.parent) {
                EXPECT_EQ(notices->title(), "通知");
            }
        } else if (c.opened == "circle") {
            auto circle = std::dynamic_pointer_cast<CirclesListViewController>(top);
            ASSERT_TRUE(circle);
            EXPECT_EQ(circle->circleType, 2);
            EXPECT_EQ(circle->topicType, 0u);
            EXPECT_FALSE(circle->isSquare);
        } else {
            auto standIn = std::dynamic_pointer_cast<CentreStandIn>(top);
            ASSERT_TRUE(standIn);
            EXPECT_EQ(standIn->madeFor, c.opened);
        }
    }
}

TEST_F(FunctionChoosers, ALearningAppOpensAsAnAppAndItsRedDotIsClearedAndStored) {
    replyApps({8});
    // Opening an app asks the server for its address first; this reply supplies it.
    reply(DataConfig::GET_CP_MODULE(), CPModuleData::kHtml5AuthCmd, {{"url", quv::test::refusingAddress("/app8-in")}});
    auto app = chooserEntry("CPModel_8");
    app->isShowRedImg = true;
    // Saved directly instead of through store(), which builds its entries from text and cannot set
    // a red dot.
    M::saveMoreFunctionListToDisk(M::FunctionList{app});
    M::saveMySettingFunctionListToDisk(chooserList({"0:作业"}, true), *role);
    openMore();
    // The reply has renamed the app, but its stored dot is still there.
    EXPECT_EQ(shownCells(), (std::vector<std::string>{"新8•"}));
    ASSERT_TRUE(tapCell("新8"));
    // Waits for the request and the page together, since the page can open only after the reply
    // has come back.
    ASSERT_TRUE(WAIT_FOR(!bodiesFor(DataConfig::GET_CP_MODULE(), CPModuleData::kHtml5AuthCmd).empty() &&
                         std::dynamic_pointer_cast<BaseWebViewController>(nav->topViewController())));
    // The number is the one in the stored key: "CPModel_8" asks for id 8.
    EXPECT_EQ(bodiesFor(DataConfig::GET_CP_MODULE(), CPModuleData::kHtml5AuthCmd).at(0).value("id", int64_t{0}), 8);
    // Loaded afresh from the defaults, so the check shows that the cleared dot was stored and not
    // just hidden on the cell.
    auto stored = M::loadMoreFunctionListFromDisk();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_FALSE(std::dynamic_pointer_cast<TzCollectionCellModel>(stored[0])->isShowRedImg);
}

// Where fewer than four functions exist at all, "完成" asks for every one
// of them: the chooser can always be saved.
TEST_F(FunctionChoosers, WithFewerThanFourFunctionsEveryOneOfThemSaves) {
    struct Case {
        const char* name;
        std::vector<std::string> more, home;
        std::vector<int64_t> apps;
        std::vector<std::string> firstTaps;  // too few: the prompt asks for `minimum`
        // Four, or the number of existing functions if that is smaller: three apps ask for 3, one
        // function on each side for 2, two functions and two apps for 4.
        size_t minimum;
        std::vector<std::string> thenTaps;  // enough: saved
        std::vector<std::string> savedHome;
    };
    // Each case stops one choice short of its minimum. In the second the home entry already counts
    // as chosen, so no tap comes before the first attempt, and one of two is refused.
    const std::vector<Case> cases = {
        {.name = "three recommended apps and nothing stored",
         .apps = {3, 4, 8},
         .firstTaps = {"新3", "新4"},
         .minimum = 3,
         .thenTaps = {"新8"},
         .savedHome = {"CPModel_3:新3", "CPModel_4:新4", "CPModel_8:新8"}},
        {.name = "two stored functions, one of them on the home page",
         .more = {"0:作业"},
         .home = {"1:通知"},
         .minimum = 2,
         .thenTaps = {"作业"},
         .savedHome = {"1:通知", "0:作业"}},
        {.name = "four functions ask for four",
         .more = {"0:作业", "1:通知"},
         .apps = {3, 4},
         .firstTaps = {"作业", "通知", "新3"},
         .minimum = 4,
         .thenTaps = {"新4"},
         .savedHome = {"0:作业", "1:通知", "CPModel_3:新3", "CPModel_4:新4"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Also overwrites what the previous case saved; the first case relies on this to write two
        // empty lists.
        store(c.more, c.home);
        replyApps(c.apps);
        openMore();
        ASSERT_TRUE(tapItem("设置"));
        for (const auto& title : c.firstTaps) ASSERT_TRUE(tapCell(title)) << title;
        ASSERT_TRUE(tapItem("完成"));
        EXPECT_TRUE(overlaysShow(FunctionCollectionViewController::tooFewText(c.minimum)));
        EXPECT_TRUE(more->isEditTools());
        clearOverlays();
        // The earlier choices survive the refused attempt, so these taps only have to add the
        // missing one.
        for (const auto& title : c.thenTaps) ASSERT_TRUE(tapCell(title)) << title;
        ASSERT_TRUE(tapItem("完成"));
        letTimePass();
        EXPECT_FALSE(more->isEditTools());
        // Saved in the order of choice: in the second case 通知 comes before 作业 because it was on
        // the home page already.
        EXPECT_EQ(storedHome(), c.savedHome);
        // Each case ends with all its functions chosen, so nothing remains for the other list.
        EXPECT_TRUE(storedMore().empty());
    }
}
