// The teaching-tools and learning-tools chooser of the tool-list editions,
// pushed over the real messages tab: its two sections and their headings by
// role, today's recommended apps (10099 from the loopback back end) folded
// into the learning tools and stored at once, edit mode by kind, the home
// target of the screen (5 on a 640 x 1136 screen, 4 on a smaller one) and
// the tab's tools rebuilt from the saved choice before the chooser goes
// back to it, through the event layer.
#include <nlohmann/json.hpp>

#include "albums/ClassAlbumDetailViewController.h"
#include "data/DataConfig.h"
#include "data/Edition.h"
#include "data/HttpTransport.h"
#include "desk/MainIndexModuleData.h"
#include "helpers/BaseHelperAppLock.h"
#include "homework/PublishHomeworkViewController.h"
#include "messages/MessageMainViewController.h"
#include "messages/SendNewMessageViewController.h"
#include "platform/foundation/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "session/UserModuleData.h"
#include "settings/functions/WdFunctionCollectionViewController.h"
#include "settings/functions/WdSettingCollectionViewCell.h"
#include "study/CPModuleData.h"
#include "tests/settings/CentreFixture.h"
#include "tests/settings/FunctionListFixture.h"
#include "tests/support/OwnAddresses.h"
#include "tests/support/TestImages.h"
#include "tests/support/Waiting.h"
#include "views/grids/TzCollectionCellModel.h"
#include "web/BaseWebViewController.h"

using namespace quv;
using namespace quv::test;
namespace ui = platform::ui;
using nlohmann::json;
using M = MainIndexModuleData;

namespace {

// The id, type and class name come back in the expectations further down: 5001 and 6001 in the
// page addresses, type 2 as accountType=2, and the class name as the title of the parent's album.
// Change them together.
const CentreRole kToolsTeacher{.id = 5001, .type = 1, .name = "王晓岚", .className = "三年级一班"};
const CentreRole kToolsParent{.id = 6001, .type = 2, .name = "林海", .className = "三年级一班"};

// The id is appended to both the icon and the page address, so id 7 gives an icon ending in
// "/tool7.png" and a page ending in "/tool7", and no two apps share either.
json toolsApp(int64_t id, const std::string& name) {
    return functionListApp(id, name, quv::test::refusingAddress("/tool") + std::to_string(id) + ".png",
                           quv::test::refusingAddress("/tool") + std::to_string(id));
}

// Stored entries (see the fixture); a built-in function shows "class_album".
M::FunctionList toolsList(const std::vector<std::string>& written, bool selected) {
    // One selected flag covers the whole list: store() passes false for the entries waiting in the
    // chooser and true for those on the home list.
    return functionListEntries(written, selected, "class_album", toolsApp);
}

// Turns entries into "id:title" strings in list order, such as "CPModel_5:识字", so one comparison
// checks membership, names and order together.
std::vector<std::string> toolsShape(const M::FunctionList& list) {
    return functionListShape(list);
}

}  // namespace

// A test first writes the lists with store(), then sets the back end's answer with replyApps(),
// then calls openOverTab(). The chooser reads both while it opens, so neither can be supplied
// afterwards.
class ToolsChooser : public CentreTest {
protected:
    void SetUp() override {
        CentreTest::SetUp();
        // The edition whose messages tab does not refresh the tool lists by itself on appearing.
        runAs(edition::kWendaro);
        // The home lists are written and read under this role. A test that signs in again has to
        // assign it anew, or store() and storedHome() would go on using the earlier account.
        role = signIn({kToolsTeacher});
    }
    void replyApps(const std::vector<std::pair<int64_t, std::string>>& apps) {
        // Starts as an empty array, since a default json value is null: with no apps the reply
        // still carries "items" as a list with nothing in it.
        json items = json::array();
        for (const auto& [id, name] : apps) items.push_back(toolsApp(id, name));
        reply(DataConfig::GET_CP_MODULE(), CPModuleData::kRecommandedCmd, {{"items", items}});
    }
    // Writes all four lists each time, so nothing an earlier case changed survives into the next
    // one. The home lists are handed the role; the lists of further functions are saved without
    // one.
    void store(const std::vector<std::string>& moreApps, const std::vector<std::string>& moreTools,
               const std::vector<std::string>& homeApps, const std::vector<std::string>& homeTools) {
        M::saveWdMoreFunctionListToDisk(toolsList(moreApps, false), M::kThirdToolsType);
        M::saveWdMoreFunctionListToDisk(toolsList(moreTools, false), M::kTeachingToolsType);
        M::saveWdHomeFunctionListToDisk(toolsList(homeApps, true), *role, M::kThirdToolsType);
        M::saveWdHomeFunctionListToDisk(toolsList(homeTools, true), *role, M::kTeachingToolsType);
    }
    // Reads back through the loader instead of asking the chooser, so it proves what was stored
    // and not only what the screen holds.
    std::vector<std::string> storedMore(const char* kind) {
        return toolsShape(M::loadWdMoreFunctionListFromDiskWithFunctionType(kind));
    }
    std::vector<std::string> storedHome(const char* kind) {
        return toolsShape(M::loadWdHomeFunctionListFromDiskForRole(*role, kind));
    }
    // The caller passes the number of app requests seen before the push. The wait needs one more
    // than that and no transfer still running, so an earlier answer can't satisfy it. Overlays are
    // cleared last, which leaves a later overlaysShow() only the prompts of the test's own taps.
    void waitForApps(size_t asked) {
        const Route apps = commandRoute(DataConfig::GET_CP_MODULE(), CPModuleData::kRecommandedCmd);
        ASSERT_TRUE(
            WAIT_FOR(backend.requestsFor(apps).size() > asked && HttpTransport::shared()->transfersUnderWay() == 0));
        ASSERT_TRUE(WAIT_FOR(nothingUnderWay()));
        clearOverlays();
    }
    // The real messages tab at the root, the chooser pushed over it.
    void openOverTab() {
        const Route apps = commandRoute(DataConfig::GET_CP_MODULE(), CPModuleData::kRecommandedCmd);
        tab = std::make_shared<MessageMainViewController>();
        nav = host(tab);
        ASSERT_TRUE(WAIT_FOR(nothingUnderWay()));
        letTimePass();
        // Counted once the tab has settled. If the tab itself had asked once, asked would be 1 and
        // only a second request, made after the push, would end the wait.
        const size_t asked = backend.requestsFor(apps).size();
        tools = std::make_shared<WdFunctionCollectionViewController>();
        nav->pushViewController(tools, false);
        waitForApps(asked);
    }
    // Lays the grid out before asking for the cell. The result is null when there is no cell at
    // that place or it is of another class, so callers check it or rely on a cell they know is
    // there.
    std::shared_ptr<WdSettingCollectionViewCell> cellAt(long section, long item) {
        layOut();
        return std::dynamic_pointer_cast<WdSettingCollectionViewCell>(
            tools->mainCollectionView()->cellForItemAtIndexPath(ui::IndexPath::forItem(item, section)));
    }
    // Per section: its heading (or "-"), then each cell's title with "+" when
    // its select button shows and "✓" when that is selected.
    std::vector<std::vector<std::string>> shownSections() {
        layOut();
        std::vector<std::vector<std::string>> shown;
        auto grid = tools->mainCollectionView();
        for (long section = 0; section < grid->numberOfSections(); ++section) {
            std::vector<std::string> lines;
            auto header = std::dynamic_pointer_cast<WdHeaderCollectionView>(grid->supplementaryViewForElementKind(
                ui::kCollectionElementKindSectionHeader, ui::IndexPath::forItem(0, section)));
            // A section counts as headed only if the header view exists, has height and carries
            // text. An empty or collapsed header reads as "-", the same as none.
            const bool titled = header && header->bounds().height() > 0 && !header->titleLabel()->text().empty();
            lines.push_back(titled ? header->titleLabel()->text() : "-");
            for (long item = 0; item < grid->numberOfItemsInSection(section); ++item) {
                auto cell = cellAt(section, item);
                // A cell that can't be fetched is left out, so the comparison fails with a shorter
                // line list instead of the helper crashing.
                if (!cell) continue;
                std::string line = cell->titleLabel()->text();
                // Outside edit mode the select button is hidden and the title stands alone. In
                // edit mode "+" marks an entry that could be chosen and "+✓" one already chosen.
                if (!cell->selectButton()->isHidden()) line += cell->selectButton()->isSelected() ? "+✓" : "+";
                lines.push_back(line);
            }
            shown.push_back(lines);
        }
        return shown;
    }
    bool tapCell(const std::string& title) { return tapIn(*tools->mainCollectionView(), title); }
    bool tapItem(const std::string& text) { return tapIn(*nav->navigationBar(), text); }
    std::vector<std::string> tabTools() {
        std::vector<std::string> ids;
        // An entry without an id appears as "?", which shows up in the comparison, where reading
        // the empty optional directly would be undefined.
        for (const auto& cell : tab->toolsArray()) ids.push_back(cell->modleId.value_or("?"));
        return ids;
    }

    std::shared_ptr<const RoleModel> role;
    std::shared_ptr<BaseNavigationViewController> nav;
    std::shared_ptr<MessageMainViewController> tab;
    // Held by the fixture as well as by the stack, so a test can still ask the chooser about its
    // edit mode after saving has taken it off the stack.
    std::shared_ptr<WdFunctionCollectionViewController> tools;
};

// Merging goes by id. In the first case the reply holds 7, 5 and 9: 7 is on the home list and
// takes its name there, 5 does the same among the further apps, and 9 is on neither and joins the
// further apps. 6 and 8 are not in the reply, so each disappears from its list.
TEST_F(ToolsChooser, SectionsFoldInTheRecommendedAppsAndStoreThemAtOnceHeadedByRole) {
    struct Case {
        const char* name;
        bool parent;
        std::vector<std::string> moreApps, moreTools, homeApps;
        std::vector<std::pair<int64_t, std::string>> reply;
        std::vector<std::vector<std::string>> shown;
        std::vector<std::string> moreAppsAfter, homeAppsAfter;
    };
    // Fields left out of a case stay empty or false. In the parent's case the only app is already
    // on the home list, so there is no app section at all and the tools move up to be the first
    // section.
    const std::vector<Case> cases = {
        {.name = "two sections: a new app joins, kept ones take their names, a dropped one leaves both lists",
         .moreApps = {"CPModel_5", "CPModel_6"},
         .moreTools = {"3:考勤查询"},
         .homeApps = {"CPModel_7", "CPModel_8"},
         .reply = {{7, "口算"}, {5, "识字"}, {9, "古诗"}},
         .shown = {{"-", "识字", "古诗"}, {"教学工具", "考勤查询"}},
         .moreAppsAfter = {"CPModel_5:识字", "CPModel_9:古诗"},
         .homeAppsAfter = {"CPModel_7:口算"}},
        {.name = "a parent's teaching tools are headed as learning tools",
         .parent = true,
         .moreApps = {},
         .moreTools = {"3:考勤查询"},
         .homeApps = {"CPModel_7"},
         .reply = {{7, "口算"}},
         .shown = {{"学习工具", "考勤查询"}},
         .moreAppsAfter = {},
         .homeAppsAfter = {"CPModel_7:口算"}},
        {.name = "an app on neither list comes as a first section of its own",
         .moreApps = {},
         .moreTools = {"3:考勤查询"},
         .homeApps = {},
         .reply = {{9, "古诗"}},
         .shown = {{"-", "古诗"}, {"教学工具", "考勤查询"}},
         .moreAppsAfter = {"CPModel_9:古诗"},
         .homeAppsAfter = {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        role = c.parent ? signIn({kToolsParent}) : signIn({kToolsTeacher});
        // The built-in home tools are the same in every case. They take no part in the merge, and
        // the last check of the loop expects them back unchanged.
        store(c.moreApps, c.moreTools, c.homeApps, {"0:班级相册", "1:查询课程"});
        replyApps(c.reply);
        openOverTab();
        EXPECT_EQ(tools->title(), "更多功能");
        EXPECT_EQ(shownSections(), c.shown);
        // Nothing has been tapped since the chooser opened, so whatever is read here was saved by
        // the merge itself, not by the save button.
        EXPECT_EQ(storedMore(M::kThirdToolsType), c.moreAppsAfter);
        EXPECT_EQ(storedHome(M::kThirdToolsType), c.homeAppsAfter);
        EXPECT_EQ(storedHome(M::kTeachingToolsType), (std::vector<std::string>{"0:班级相册", "1:查询课程"}));
    }
}

// Both cases start from one app and three tools on the home list, four entries in all, counted
// across the two kinds. That is one short of a target of five and exactly a target of four.
TEST_F(ToolsChooser, SavingNeedsTheScreensHomeTargetAndRebuildsTheTabsToolsBeforeGoingBack) {
    struct Case {
        const char* name;
        std::optional<platform::DeviceFacts> device;  // the test screen (640 x 1136) when none
        size_t target;
    };
    // The second device is given in points: 320 x 480 at scale 2 makes the 640 x 960 pixels of its
    // name.
    const std::vector<Case> cases = {
        {.name = "640 x 1136: five", .target = 5},
        {.name = "640 x 960: four",
         .device = platform::DeviceFacts{.systemVersion = "7.1", .screenSize = {320, 480}, .screenScale = 2},
         .target = 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the device of the previous case, so every chooser is opened and laid out on the
        // same test screen. The case's own device is set later, just before saving.
        platform::Device::setProviderForTesting(nullptr);
        store({"CPModel_5"}, {"3:考勤查询", "4:电子期刊"}, {"CPModel_7"}, {"0:班级相册", "1:查询课程", "2:查询成绩"});
        replyApps({{5, "识字"}, {7, "口算"}});
        openOverTab();
        ASSERT_TRUE(tapItem("设置"));
        EXPECT_TRUE(tools->isEditTools());
        EXPECT_EQ(tools->title(), "设置");
        // Edit mode lists the home entries of each kind first, ticked, then the further ones
        // unticked. Neither home list appears outside edit mode, which is why the earlier test
        // sees shorter sections.
        EXPECT_EQ(shownSections(), (std::vector<std::vector<std::string>>{{"-", "口算+✓", "识字+"},
                                                                          {"教学工具", "班级相册+✓", "查询课程+✓",
                                                                           "查询成绩+✓", "考勤查询+", "电子期刊+"}}));
        if (c.device) platform::Device::setProviderForTesting(std::make_shared<platform::FixedDevice>(*c.device));
        // Confirms that the device took effect before the branches below rely on it. Without this,
        // a wrong target would show up as a confusing failure of the save.
        ASSERT_EQ(M::wdHomeTarget(), c.target);

        // Four home entries: enough for four, too few for five.
        ASSERT_TRUE(tapItem("保存"));
        if (c.target == 5) {
            EXPECT_TRUE(overlaysShow("至少选择5个功能到首页"));
            EXPECT_TRUE(tools->isEditTools());
            EXPECT_EQ(nav->topViewController(), tools);
            clearOverlays();
            // Each kind goes to its own home list: an app by tap, a tool by its select button;
            // a tool taken off and chosen again goes last.
            ASSERT_TRUE(tapCell("识字"));
            // Section 1 holds the tools, and item 3 is 考勤查询, the first one after the three home
            // tools. The cell is dereferenced directly, so it has to be laid out at that index.
            ASSERT_TRUE(tap(*cellAt(1, 3)->selectButton()));
            // The two taps take 0 off the front and put it back at the end: 0, 1, 2, 3 becomes 1,
            // 2, 3 and then 1, 2, 3, 0.
            ASSERT_TRUE(tapCell("班级相册"));
            ASSERT_TRUE(tapCell("班级相册"));
            letTimePass();
            // Two apps and four tools make six, so the save that follows also shows that the
            // target is a minimum and not an exact number.
            EXPECT_EQ(toolsShape(tools->selectedCpList()),
                      (std::vector<std::string>{"CPModel_7:口算", "CPModel_5:识字"}));
            EXPECT_EQ(toolsShape(tools->selectedTeachList()),
                      (std::vector<std::string>{"1:查询课程", "2:查询成绩", "3:考勤查询", "0:班级相册"}));
            ASSERT_TRUE(tapItem("保存"));
        }
        letTimePass();
        // Reached by both cases: with a target of four by the first save, with five only by the
        // second one after the extra choices.
        EXPECT_FALSE(tools->isEditTools());
        // The chooser went back to the tab, whose tools show the new choice at once.
        EXPECT_EQ(nav->topViewController(), tab);
        if (c.target == 5) {
            EXPECT_EQ(storedHome(M::kThirdToolsType), (std::vector<std::string>{"CPModel_7:口算", "CPModel_5:识字"}));
            EXPECT_EQ(storedHome(M::kTeachingToolsType),
                      (std::vector<std::string>{"1:查询课程", "2:查询成绩", "3:考勤查询", "0:班级相册"}));
            // Entries move between the lists and are not copied. Both apps are now on the home
            // list, which empties the further apps, and of the further tools only 4 is left.
            EXPECT_TRUE(storedMore(M::kThirdToolsType).empty());
            EXPECT_EQ(storedMore(M::kTeachingToolsType), (std::vector<std::string>{"4:电子期刊"}));
            // The tab puts the chosen apps before the chosen tools and keeps the order of choice
            // within each kind.
            EXPECT_EQ(tabTools(), (std::vector<std::string>{"CPModel_7", "CPModel_5", "1", "2", "3", "0"}));
        } else {
            // Nothing was changed in edit mode here, so saving must leave all the lists as store()
            // wrote them, apart from the app names taken from the reply.
            EXPECT_EQ(storedHome(M::kThirdToolsType), (std::vector<std::string>{"CPModel_7:口算"}));
            EXPECT_EQ(storedMore(M::kThirdToolsType), (std::vector<std::string>{"CPModel_5:识字"}));
            EXPECT_EQ(storedMore(M::kTeachingToolsType), (std::vector<std::string>{"3:考勤查询", "4:电子期刊"}));
            EXPECT_EQ(tabTools(), (std::vector<std::string>{"CPModel_7", "0", "1", "2"}));
        }
    }
    // The provider is set on the class and not on the fixture, so it is cleared here to keep the
    // smaller screen out of later tests.
    platform::Device::setProviderForTesting(nullptr);
}

TEST_F(ToolsChooser, AnIconIsAWebAddressOverHttpOrHttpsAndOtherwiseAThemePicture) {
    struct Case {
        std::string icon;
        bool placeholder;  // the entry's placeholder shows (a web address), else the theme picture
    };
    // The scheme is matched whatever its case, as the "HTTP" row shows. An empty icon name also
    // ends with the placeholder, although it is no web address.
    const std::vector<Case> cases = {
        {.icon = quv::test::refusingAddress("/a.png"), .placeholder = true},
        {.icon = quv::test::refusingAddress("/a.png", "HTTP"), .placeholder = true},
        {.icon = quv::test::refusingAddress("/a.png", "https"), .placeholder = true},
        {.icon = "", .placeholder = true},
        {.icon = "class_album", .placeholder = false},
    };
    auto standIn = solidImage({45, 45}, ui::Color::red());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.icon);
        // A new cell for each icon, so a picture set by the previous row can't pass for the result
        // of this one.
        auto cell = ui::View::make<WdSettingCollectionViewCell>(ui::Rect(0, 0, 79, 99));
        cell->initUI(ui::Rect(0, 0, 79, 99));
        auto entry = std::make_shared<TzCollectionCellModel>();
        entry->titleName = "工具";
        entry->iconName = c.icon;
        entry->placeImg = standIn;
        cell->updateFunctionCellState(entry);
        // Compares the image object itself, not its looks. No time passes after the update, so
        // this is the picture the cell sets at once, before a download could replace it.
        EXPECT_EQ(cell->headImageView()->image() == standIn, c.placeholder);
        // Needed for the theme row: a missing picture also differs from the placeholder and would
        // pass the check above.
        EXPECT_EQ(cell->headImageView()->image() != nullptr, true);
        EXPECT_EQ(cell->titleLabel()->text(), "工具");
    }
}

TEST_F(ToolsChooser, ATapOutsideEditModeOpensTheToolOfItsTitle) {
    standInFor(
        {"ClassAlbumListViewController", "CheckupAttendanceViewController", "PublishSchoolNoticeViewController"});
    struct Case {
        bool parent;
        std::string title;
        bool locked = false;  // the app lock is on
        std::string opened;   // a stand-in's name, "album", "page:<address>" or "prompt:<text>"; "pin" for the pad
    };
    const std::string base = DataConfig::GET_BASE_URL();
    // The role's "t&z=1" has to arrive as t%26z%3D1 and the account "a b&c" as a%20b%26c. Left
    // raw, the "&" would end the parameter early and start another one.
    const std::vector<Case> cases = {
        {.title = "班级相册", .opened = "ClassAlbumListViewController"},
        {.parent = true, .title = "班级相册", .opened = "album"},
        {.title = "查询成绩",
         .opened = "page:" + base +
                   "/mobile/pull/webapp/examv2t/list?areaAbb=t%26z%3D1&userid=5001&account=a%20b%26c&platform=ios"},
        {.parent = true,
         .title = "查询课程",
         .opened =
             "page:" + base +
             "/mobile/admin/webapp/classcoursev2t/index?areaAbb=t%26z%3D1&schoolId=3101&userId=6001&accountType=2"},
        {.parent = true, .title = "考勤查询", .opened = "CheckupAttendanceViewController"},
        {.title = "电子期刊", .opened = "prompt:功能正在完善中，求关注"},
        {.title = "教师点评", .opened = "prompt:功能正在完善中，求关注"},
        {.title = "未知工具", .opened = "prompt:功能正在完善中，求关注"},
        {.title = "发短信", .opened = "composer"},
        {.title = "发短信", .locked = true, .opened = "pin"},
        {.title = "布置作业", .opened = "homework"},
        {.title = "发布公告", .locked = true, .opened = "pin"},
        {.title = "发布公告", .opened = "PublishSchoolNoticeViewController"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.parent ? "parent " : "teacher ") + c.title + (c.locked ? " (locked)" : ""));
        role = c.parent ? signIn({kToolsParent}) : signIn({kToolsTeacher});
        // Role values that would break an address unless they are encoded.
        QuvGlobal::sharedQuvGlobal()->updateCurrentRole([](RoleModel& r) { r.areaAbb = "t&z=1"; });
        // Fetched after the update, so store() is handed the role as it now stands.
        role = QuvGlobal::sharedQuvGlobal()->currentRole();
        UserModuleData::saveAccountNo(std::string("a b&c"), std::nullopt);
        // A PIN is stored for every case and only the lock key differs. The unlocked rows thus
        // show that a stored PIN alone does not hold anything back.
        BaseHelperAppLock::saveScreenPSWAction("2468");
        BaseHelperAppLock::saveScreenLockKey(c.locked ? "1" : "0");
        // The tool under test has id 0 whatever its title, so the right screen can open only if
        // the choice goes by title. It sits on the further list because home tools are not shown
        // outside edit mode.
        store({}, {"0:" + c.title}, {}, {"1:查询课程"});
        replyApps({});
        openOverTab();
        ASSERT_TRUE(tapCell(c.title));
        letTimePass();
        auto top = nav->topViewController();
        if (c.opened == "pin") {
            EXPECT_EQ(top, tools) << "nothing opens before the PIN";
            // The pad may be presented by the chooser or by the stack it sits in; either one
            // counts.
            auto* stack = tools->navigationController();
            EXPECT_TRUE(tools->presentedViewController() || (stack && stack->presentedViewController()));
        } else if (c.opened.starts_with("prompt:")) {
            EXPECT_EQ(top, tools);
            EXPECT_TRUE(overlaysShow(c.opened.substr(7)));
        } else if (c.opened.starts_with("page:")) {
            auto page = std::dynamic_pointer_cast<BaseWebViewController>(top);
            ASSERT_TRUE(page);
            EXPECT_EQ(page->urlString, c.opened.substr(5));
        } else if (c.opened == "composer") {
            auto composer = std::dynamic_pointer_cast<SendNewMessageViewController>(top);
            ASSERT_TRUE(composer);
            EXPECT_EQ(composer->messageSendType(), 2);
        } else if (c.opened == "homework") {
            auto form = std::dynamic_pointer_cast<PublishHomeworkViewController>(top);
            ASSERT_TRUE(form);
            EXPECT_FALSE(form->isDrafts);
            EXPECT_TRUE(form->isHomeJump);
            EXPECT_EQ(form->title(), "布置作业");
        } else if (c.opened == "album") {
            auto album = std::dynamic_pointer_cast<ClassAlbumDetailViewController>(top);
            ASSERT_TRUE(album);
            EXPECT_EQ(album->title(), "三年级一班");
            EXPECT_EQ(album->requestClassId, 41);
            EXPECT_EQ(album->pusMarkViewControllerType, 1);
        } else {
            auto standIn = std::dynamic_pointer_cast<CentreStandIn>(top);
            ASSERT_TRUE(standIn);
            EXPECT_EQ(standIn->madeFor, c.opened);
        }
        // Several rows in a row expect the same prompt text, so one left on screen would let the
        // next row pass without a prompt of its own.
        clearOverlays();
    }
    BaseHelperAppLock::saveScreenLockKey("0");
}
