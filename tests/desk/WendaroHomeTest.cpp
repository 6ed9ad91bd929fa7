// The Wendaro home and its tool setting: the sections by sign-in state, the
// school introduction, the tools from the stored choice or the role's full
// list, and what each tile opens behind the login gate, the app-lock PIN
// and the level check, against the sample school in the edition's envelope.
#include <filesystem>

#include "core-session/RoleModel.h"
#include "data/DataDefault.h"
#include "desk/wendaro/ToolIconCell.h"
#include "desk/wendaro/TouchPropagatedScrollView.h"
#include "desk/wendaro/WdAppSettingViewController.h"
#include "desk/wendaro/WdHomeLook.h"
#include "desk/wendaro/WdMainViewController.h"
#include "helpers/BaseHelperAppLock.h"
#include "helpers/H5TempPage.h"
#include "logic-bases/WebViewController.h"
#include "platform/ui/BarItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/PinViewController.h"
#include "platform/ui/TableViewCell.h"
#include "tests/desk/OtherHomesFixture.h"
#include "tests/support/EditionRows.h"
#include "tests/support/Waiting.h"
#include "utilities/NSStringCategory.h"
#include "views/grids/TzCollectionCellModel.h"
#include "views/pagers/ADScrollView.h"
#include "web/BaseWebViewController.h"

namespace quv::test {
namespace {

namespace ui = platform::ui;
using Titles = std::vector<std::string>;

// The order counts: titles are compared as a list, and the tool setting test reaches tools by
// their index here, 0 for "群发短信" and 3 for "成长空间". The dashes after "在线客服" belong to the title.
const Titles kTeacherTools = {"群发短信", "布置作业", "点评学生", "成长空间",
                              "查询课程", "电子期刊", "校园公告", "在线客服--"};
// Expected for a signed-out user as well. It lacks the teacher's first three tools and ends with
// two that the teacher's list does not have.
const Titles kOtherTools = {"成长空间", "查询课程", "电子期刊", "校园公告", "在线客服--", "查询成绩", "考勤查询"};
// Saved as the lock's password by lock() and typed digit by digit by enterPin(), so both must use
// this one value.
constexpr const char* kWdPin = "2580";

TEST(WendaroHomeLook, OnlyTheWendaroEditionAsksForThePinBeforeTheHomeworkForm) {
    for (const auto& [name, row] : editionRows(WdHomeLook::table(), edition::kWendaro)) {
        EXPECT_EQ(WdHomeLook::of(name).homeworkAsksPin, name == edition::kWendaro) << name;
        // The lookup by name must return the table's own row, checked by address, and not an equal
        // copy or a fallback.
        EXPECT_EQ(&WdHomeLook::of(name), row) << name;
    }
}

class WendaroHome : public OtherHomesTest {
protected:
    void SetUp() override {
        OtherHomesTest::SetUp();
        // The edition is chosen before a home exists; a test that needs another one calls
        // serveAs() again before open().
        serveAs(edition::kWendaro);
    }
    void TearDown() override {
        // Switches the app lock off before the base tears down, so a test that turned it on does
        // not leave it on for the next.
        BaseHelperAppLock::saveScreenLockKey(0);
        OtherHomesTest::TearDown();
    }
    // Sign-in state, stored data and prepared replies must be in place before this call, because
    // the home starts loading as soon as it is shown. It returns once the tools are there and the
    // loading has ended.
    void open() {
        home = std::make_shared<WdMainViewController>();
        openHome(home);
        ASSERT_TRUE(WAIT_FOR(!home->toolsArray.empty()));
        ASSERT_TRUE(untilQuiet());
    }
    // Until the introduction of a signed-in role has come and no spinner shows.
    bool untilQuiet() {
        const bool quiet = waitFor("intro && progressOverlays(overlayIsShown, home->view().get()).empty()", [&] {
            // A signed-out home has no introduction to wait for, so that half counts as done. For
            // a signed-in role a height above zero is the sign that the text has been laid out,
            // whether it came from the server or from the stored copy.
            const bool intro = !QuvGlobal::sharedQuvGlobal()->getIsLogin() || home->schoolInfoViewHeight > 0;
            return intro && progressOverlays(overlayIsShown, home->view().get()).empty();
        });
        // Runs whether or not the wait succeeded, so frames read afterwards match the latest
        // content.
        window->layoutIfNeeded();
        return quiet;
    }
    Titles toolTitles() const {
        Titles titles;
        for (const auto& tool : home->toolsArray) titles.push_back(tool->titleName.value_or(""));
        return titles;
    }
    bool untilTools(const Titles& titles) {
        // The list must match in full and in order. The time and layout after it let the grid
        // catch up with toolsArray, so that cells fetched next belong to the new tools.
        const bool shown = WAIT_FOR(toolTitles() == titles);
        letTimePass();
        window->layoutIfNeeded();
        return shown;
    }
    long sections() { return home->mainTableView->numberOfSections(); }
    std::string headerText(long section) {
        auto header = home->mainTableView->headerViewForSection(section);
        // A missing header, an empty one, or one whose first subview is no label gives an empty
        // string, so a wrong section shows up as a text mismatch and not as a crash.
        if (!header || header->subviews().empty()) return {};
        auto label = std::dynamic_pointer_cast<ui::Label>(header->subviews().front());
        return label ? label->text() : std::string();
    }
    // The grid's cell, with the table scrolled to its end where the grid is.
    std::shared_ptr<ui::View> gridCell(long item) {
        auto& table = *home->mainTableView;
        window->layoutIfNeeded();
        // The offset is the content height less the visible height, kept at zero or more: 700
        // points of content in a 460-point table scroll to 240, while 300 points stay at 0. The
        // layout pass after it builds the cells that scrolled into view.
        table.setContentOffset({0, std::max(0.0, table.contentSize().height - table.bounds().height())});
        window->layoutIfNeeded();
        return home->contactsView->iconCollectionView()->cellForItemAtIndexPath(ui::IndexPath::forItem(item, 0));
    }
    // Makes the title the home's one tool, then taps it.
    void tapTool(const std::string& title) {
        // The id and the icon are the same for every title, so what opens can depend only on the
        // title. The tool takes the normal way in: it is stored as the role's choice and the home
        // then reloads it.
        auto tool = std::make_shared<TzCollectionCellModel>();
        tool->modleId = "0";
        tool->titleName = title;
        tool->iconName = std::string("score");
        MainIndexModuleData::saveMytoolsToDisk(MainIndexModuleData::FunctionList{tool});
        home->reloadMyTools();
        ASSERT_TRUE(untilTools({title}));
        // Only one tool is stored, so it is always the first item of the grid.
        auto cell = gridCell(0);
        ASSERT_TRUE(cell && tap(*cell));
        letTimePass();
    }
    std::shared_ptr<ui::PinViewController> pinPad() const {
        // Null when nothing is presented or when something other than the PIN pad is, so callers
        // can use the result as a yes or no.
        return std::dynamic_pointer_cast<ui::PinViewController>(drawer->presentedViewController());
    }
    void enterPin() {
        auto pad = pinPad();
        ASSERT_TRUE(pad);
        // The digits are tapped in order on the pad's own keys. The time afterwards lets the pad
        // accept the PIN and the screen behind it open.
        for (char digit : std::string(kWdPin)) ASSERT_TRUE(tap(*pad->keyWithTitle(std::string(1, digit))));
        letTimePass();
    }
    void lock(bool on) {
        // The password is saved even when the lock is to be off, so the cases without a lock show
        // that the switch decides and not a missing password.
        BaseHelperAppLock::saveScreenPSWAction(kWdPin);
        BaseHelperAppLock::saveScreenLockKey(on ? 1 : 0);
    }
    void confirmSetting(WdAppSettingViewController& setting) {
        auto item = setting.navigationItem()->rightBarButtonItem();
        // The bar item carries its own view, and the tap has to land on that view; an item without
        // one stops the helper here.
        ASSERT_TRUE(item && item->customView());
        ASSERT_TRUE(tap(*item->customView()));
        letTimePass();
    }

    std::shared_ptr<WdMainViewController> home;
};

TEST_F(WendaroHome, TheSectionsTheIntroductionAndTheTitleFollowTheSignInState) {
    open();
    // Signed out there are only the banner section 0 and the desktop section 1. Signing in puts
    // the introduction at index 1 and moves the desktop to 2, which is why the header checks below
    // change their index.
    EXPECT_EQ(sections(), 2);
    EXPECT_EQ(home->navigationItem()->title(), "首页");
    EXPECT_EQ(headerText(1), "我的桌面");
    EXPECT_EQ(toolTitles(), kOtherTools) << "the full list of a role that is no teacher";
    ASSERT_TRUE(WAIT_FOR(home->advImgNameList.size() == 2));
    // Without a role there is no school to describe, so the home must not have asked for an
    // introduction yet.
    EXPECT_TRUE(homeBodies(MainIndexModuleData::kSchoolIntroCmd).empty());
    letTimePass();
    window->layoutIfNeeded();  // the table asks for the banner's header once laid out
    ASSERT_TRUE(home->advScrollView());
    EXPECT_EQ(home->mainTableView->rectForHeaderInSection(0).height(), 150);
    EXPECT_EQ(home->advScrollView()->frame().height(), 150);

    signIn(1);
    ASSERT_TRUE(untilTools(kTeacherTools));
    ASSERT_TRUE(WAIT_FOR(home->schoolInfoViewHeight > 0));
    EXPECT_EQ(sections(), 3);
    EXPECT_EQ(home->navigationItem()->title(), "青禾实验小学");
    EXPECT_EQ(headerText(1), "学校介绍");
    EXPECT_EQ(headerText(2), "我的桌面");
    EXPECT_EQ(homeBodies(MainIndexModuleData::kADCmd).size(), 1u) << "banners once held are not asked for again";
    ASSERT_EQ(homeBodies(MainIndexModuleData::kSchoolIntroCmd).size(), 1u);
    const std::string intro = home->schoolInfoLabel->text();
    EXPECT_TRUE(intro.starts_with("青禾实验小学创办于1952年"));
    EXPECT_EQ(NSStringCategory::getTextLength(intro), 80) << "cut to 80 wide characters";
    const ui::Rect text = home->schoolInfoLabel->frame();
    const ui::Rect link = home->goToSchoolInfoLabel->frame();
    EXPECT_GT(text.height(), 40) << "the row grows with the text";
    // The row's height is built from top to bottom: the text, a gap of 10, the link, and another
    // 10. A longer text therefore pushes the link down and makes the row taller by the same
    // amount.
    EXPECT_EQ(link.minY(), text.maxY() + 10);
    EXPECT_EQ(home->schoolInfoViewHeight, link.maxY() + 10);
    EXPECT_EQ(home->mainTableView->rectForRowAtIndexPath(ui::IndexPath::forRow(0, 1)).height(),
              home->schoolInfoViewHeight);

    // The header folds the introduction away and back.
    auto header = home->mainTableView->headerViewForSection(1);
    ASSERT_TRUE(header && tap(*header));
    letTimePass();
    EXPECT_EQ(home->mainTableView->numberOfRowsInSection(1), 0);
    // Fetched again, since folding may have rebuilt the section and left the earlier pointer on a
    // header no longer in use.
    header = home->mainTableView->headerViewForSection(1);
    ASSERT_TRUE(header && tap(*header));
    letTimePass();
    EXPECT_EQ(home->mainTableView->numberOfRowsInSection(1), 1);

    // The row opens the school's page.
    auto row = home->mainTableView->cellForRowAtIndexPath(ui::IndexPath::forRow(0, 1));
    ASSERT_TRUE(row && tap(*row));
    letTimePass();
    auto* page = dynamic_cast<BaseWebViewController*>(top());
    ASSERT_TRUE(page);
    const auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
    ASSERT_TRUE(role);
    EXPECT_EQ(page->urlString, DataConfig::GET_BASE_URL() + "/" + DataConfig::GET_H5_PATH() +
                                   "vorq/v2t/school/schoolDetail.html?schoolId=" + std::to_string(role->schoolId));
    // The web page is removed first, so the sign-out below is seen by a home that is on top again.
    nav->popToRootViewController(false);
    letTimePass();

    signOut();
    ASSERT_TRUE(untilTools(kOtherTools));
    EXPECT_EQ(sections(), 2);
    EXPECT_EQ(home->navigationItem()->title(), "首页");
}

TEST_F(WendaroHome, TheStoredIntroductionShowsAtOnceAndAFailureKeepsIt) {
    signIn(2);
    // Stored after the sign-in and before the home is built, so the text is there when the home
    // first loads. The failing reply is also prepared before open(), as the home sends its request
    // from there.
    DefaultData::setData(nlohmann::json("旧的学校简介"), DefaultData::kSchoolIntroduction);
    replyFailure(DataConfig::GET_MAININDEX_MODULE(), MainIndexModuleData::kSchoolIntroCmd, 0, "简介暂时无法获取");
    open();
    ASSERT_TRUE(home->schoolInfoLabel);
    EXPECT_EQ(home->schoolInfoLabel->text(), "旧的学校简介");
    // Waiting for the prompt proves that the failure has arrived; only then does the second look
    // at the label show that the old text survived it.
    ASSERT_TRUE(WAIT_FOR(textsHold(shownPrompts(), "简介暂时无法获取")));
    EXPECT_EQ(home->schoolInfoLabel->text(), "旧的学校简介");
    EXPECT_GT(home->schoolInfoViewHeight, 0);
}

TEST_F(WendaroHome, TheToolSettingStoresTheChosenToolsAndRefusesAnEmptyChoice) {
    signIn(1);
    open();
    ASSERT_TRUE(untilTools(kTeacherTools));
    for (const auto& tool : home->toolsArray) {
        // In the home's list the icon text is a full file path, unlike the stored choice, which
        // holds only the key, as checked at the end of this test.
        const std::string* path = tool->iconText();
        ASSERT_TRUE(path);
        EXPECT_TRUE(std::filesystem::exists(*path)) << *path;
    }
    // The last tile is the add tile "更多".
    auto add = gridCell(static_cast<long>(kTeacherTools.size()));
    ASSERT_TRUE(add && showsText("更多"));
    ASSERT_TRUE(tap(*add));
    letTimePass();
    auto setting = std::dynamic_pointer_cast<WdAppSettingViewController>(nav->topViewController());
    ASSERT_TRUE(setting);
    EXPECT_EQ(setting->title(), "桌面设置");
    ASSERT_EQ(setting->toolsArray.size(), kTeacherTools.size());
    for (const auto& tool : setting->toolsArray) EXPECT_TRUE(tool->isSelected) << "the tools the home shows";
    auto& table = *setting->tableView;
    EXPECT_EQ(table.rectForRowAtIndexPath(ui::IndexPath::forRow(0, 0)).height(), 64);

    // Nothing chosen: the setting says so and stores nothing.
    for (long row = 0; row < static_cast<long>(kTeacherTools.size()); ++row) {
        // A table keeps cells only for rows near the visible area, so each row is scrolled into
        // view before its cell is requested.
        table.scrollToRowAtIndexPath(ui::IndexPath::forRow(row, 0), ui::TableViewScrollPosition::Middle, false);
        auto cell = table.cellForRowAtIndexPath(ui::IndexPath::forRow(row, 0));
        ASSERT_TRUE(cell && tap(*cell));
    }
    for (const auto& tool : setting->toolsArray) EXPECT_FALSE(tool->isSelected);
    confirmSetting(*setting);
    EXPECT_TRUE(textsHold(shownPrompts(), "请选择我的桌面快捷功能"));
    EXPECT_EQ(nav->topViewController(), setting);
    // Still empty because the home was showing the role's full list without a stored choice, and
    // the refused confirmation must not create one.
    EXPECT_TRUE(MainIndexModuleData::getMytoolsFromDisk().empty());
    // Lets the refusal prompt go away before the next taps.
    letTimePass(3000);

    // Two chosen, one by its row and one by its check button.
    table.scrollToRowAtIndexPath(ui::IndexPath::forRow(0, 0), ui::TableViewScrollPosition::Top, false);
    auto first = table.cellForRowAtIndexPath(ui::IndexPath::forRow(0, 0));
    ASSERT_TRUE(first && tap(*first));
    // Row 3 is "成长空间" in the teacher's list. The check button is the cell's accessory view, and
    // tapping it must select the tool just as tapping the row does.
    auto albums = std::dynamic_pointer_cast<ToolIconCell>(table.cellForRowAtIndexPath(ui::IndexPath::forRow(3, 0)));
    ASSERT_TRUE(albums);
    auto check = std::dynamic_pointer_cast<ui::Button>(albums->accessoryView());
    ASSERT_TRUE(check && tap(*check));
    EXPECT_TRUE(check->isSelected());
    // The icon sits 12 points from the edges, so 12 + 40 + 12 gives both the row's height of 64
    // and the x where the text begins. The text, 20 high at y 22, has its middle at 32, half the
    // row.
    EXPECT_EQ(albums->imageView()->frame(), (ui::Rect{12, 12, 40, 40}));
    EXPECT_EQ(albums->textLabel()->frame(), (ui::Rect{64, 22, 200, 20}));
    confirmSetting(*setting);
    ASSERT_TRUE(WAIT_FOR(nav->topViewController() == home));
    ASSERT_TRUE(untilTools({"群发短信", "成长空间"}));
    Titles keys;
    for (const auto& element : MainIndexModuleData::getMytoolsFromDisk()) {
        auto stored = std::dynamic_pointer_cast<TzCollectionCellModel>(element);
        ASSERT_TRUE(stored && stored->iconText());
        keys.push_back(*stored->iconText());
    }
    EXPECT_EQ(keys, (Titles{"send_sms", "class_album"})) << "stored as the bare icon keys";

    // The choice belongs to the role: it is back after signing out and in again.
    signOut();
    // The full list while signed out shows that the teacher's choice is not applied to others, and
    // signing in again shows that it was kept.
    ASSERT_TRUE(untilTools(kOtherTools));
    signIn(1);
    ASSERT_TRUE(untilTools({"群发短信", "成长空间"}));
}

// What a tile opens, by its title.
struct TileCase {
    // Cases name only what differs from these defaults: a teacher in this edition with the lock
    // off and the normal level. The initializers must keep the order in which the members are
    // declared.
    const char* edition = edition::kWendaro;
    int roleType = 1;  // 0 signed out
    const char* title;
    bool lockOn = false;
    // The loop changes the role only when this is not 2, so a signed-out case, which has no role
    // to change, must keep the default.
    int64_t level = 2;
    bool pin = false;  // the PIN pad shows first
    // A stand-in of this name with these route values ...
    std::string screen;
    // May be empty; then only the name of the opened screen is checked.
    std::function<void(const RouteParameters&)> values;
    // ... or the in-app browser on this address ...
    std::function<std::string()> url;
    // ... or the local page of this folder with this title ...
    std::string page;
    std::string pageTitle;
    // ... or this prompt, the refusal of the level check, the login window; nothing when none.
    std::string prompt;
    bool refused = false;
    bool login = false;
};

std::string wdBase() {
    return DataConfig::GET_BASE_URL();
}

// Reads the role at the moment of the call. The table of cases is built before anyone signs in, so
// addresses and expected values that need a role are lambdas, run only after the tile has been
// tapped.
std::shared_ptr<const RoleModel> wdRole() {
    return QuvGlobal::sharedQuvGlobal()->currentRole();
}

TEST_F(WendaroHome, EachTileOpensWhatItsTitleNamesBehindTheGates) {
    auto groupMessage = [](const RouteParameters& p) { EXPECT_EQ(route::number(p, "messageSendType"), 2); };
    // Several titles appear more than once to show what decides. "布置作业" with the lock on asks for
    // the PIN in one edition and not in the other, and with the lock off opens directly. "发送通知"
    // opens without the PIN even when locked. "成长空间" leads role type 1 to the album list and role
    // type 2 straight to the class's own album.
    const std::vector<TileCase> cases = {
        {.title = "发送通知", .lockOn = true, .screen = "SendNewMessageViewController", .values = groupMessage},
        {.title = "布置作业", .lockOn = true, .pin = true, .screen = "PublishHomeworkViewController"},
        {.title = "布置作业", .screen = "PublishHomeworkViewController"},
        {.edition = edition::kWendaroProvince,
         .title = "布置作业",
         .lockOn = true,
         .screen = "PublishHomeworkViewController"},
        {.title = "群发短信",
         .lockOn = true,
         .pin = true,
         .screen = "SendNewMessageViewController",
         .values = groupMessage},
        {.title = "群发短信", .screen = "SendNewMessageViewController", .values = groupMessage},
        {.title = "发布公告", .lockOn = true, .pin = true, .screen = "PublishSchoolNoticeViewController"},
        {.title = "班级公告", .page = "H5/notice", .pageTitle = "班级公告"},
        {.roleType = 2, .title = "考勤查询", .page = "H5/stuAttend", .pageTitle = "考勤"},
        {.title = "查考勤", .page = "H5/attendance", .pageTitle = "考勤"},
        {.title = "在线客服--", .page = "H5/olwords", .pageTitle = "在线客服--"},
        {.title = "查询课程",
         .url =
             [] {
                 // The role's values are joined here as they are, which matches only while they
                 // hold no characters that need encoding; the address test below covers those. The
                 // final 1 is the role type of this case.
                 return wdBase() + "/mobile/admin/webapp/classcoursev2t/index?areaAbb=" + wdRole()->areaAbb +
                        "&schoolId=" + std::to_string(wdRole()->schoolId) +
                        "&userId=" + std::to_string(wdRole()->roleId) + "&accountType=1";
             }},
        {.roleType = 2,
         .title = "查成绩",
         .url =
             [] {
                 return wdBase() + "/mobile/pull/webapp/examv2t/list?areaAbb=" + wdRole()->areaAbb +
                        "&userid=" + std::to_string(wdRole()->roleId) +
                        "&account=" + UserModuleData::getAccountNo().value_or("") + "&platform=ios";
             }},
        {.roleType = 2, .title = "查询成绩", .url = [] { return WdMainViewController::scoreAddress(); }},
        {.title = "校园公告", .screen = "SchoolNoticeViewController"},
        {.title = "成长空间", .screen = "ClassAlbumListViewController"},
        {.roleType = 2,
         .title = "成长空间",
         .screen = "ClassAlbumDetailViewController",
         .values =
             [](const RouteParameters& p) {
                 EXPECT_EQ(route::text(p, "title"), wdRole()->className);
                 EXPECT_EQ(route::number(p, "requestClassId"), wdRole()->classId);
                 EXPECT_EQ(route::number(p, "pusMarkViewControllerType"), 1);
             }},
        {.title = "电子期刊", .prompt = "功能正在完善中，求关注"},
        {.title = "点评学生", .prompt = "功能正在完善中，求关注"},
        {.roleType = 2, .title = "查询课程", .level = 1, .refused = true},
        {.roleType = 0, .title = "发送通知", .login = true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.edition) + " " + std::to_string(c.roleType) + " " + c.title);
        serveAs(c.edition);
        if (c.roleType > 0) signIn(c.roleType);
        if (c.level != 2) {
            // Has to come after the sign-in, which provides the role, and before open(), so that
            // the home is built with the changed level.
            QuvGlobal::sharedQuvGlobal()->updateCurrentRole([&](RoleModel& r) { r.level = c.level; });
        }
        lock(c.lockOn);
        open();
        // Forgets whatever was opened while the home was loading, so the checks below count only
        // what the tap opened.
        otherHomesOpened().clear();
        tapTool(c.title);
        // Checked for every case, so a pad that appears where none is expected fails as surely as
        // a missing one.
        EXPECT_EQ(static_cast<bool>(pinPad()), c.pin);
        if (c.pin) {
            EXPECT_TRUE(otherHomesOpened().empty()) << "nothing opens before the PIN";
            enterPin();
        }
        EXPECT_EQ(loginWindowShown(), c.login);
        // The login window is dismissed before the top screen is examined, which must then still
        // be the home.
        if (c.login) home->dismissLoginVCrWithCompletion(nullptr);
        if (!c.screen.empty()) {
            // The whole list is compared, so a tile that opened its screen twice or opened a
            // second one as well fails here.
            ASSERT_EQ(openedNames(), (Titles{c.screen}));
            if (c.values) c.values(otherHomesOpened().front().parameters);
        } else if (c.url) {
            auto* browser = dynamic_cast<BaseWebViewController*>(top());
            ASSERT_TRUE(browser);
            EXPECT_EQ(browser->urlString, c.url());
        } else if (!c.page.empty()) {
            auto* local = dynamic_cast<H5TempPage*>(top());
            ASSERT_TRUE(local);
            EXPECT_EQ(local->directory, c.page);
            EXPECT_EQ(top()->title(), c.pageTitle);
        } else {
            EXPECT_EQ(top(), home.get()) << "nothing opens";
        }
        if (!c.prompt.empty()) {
            EXPECT_TRUE(textsHold(shownPrompts(), c.prompt));
        }
        const auto alerts = ui::AlertView::visibleAlerts();
        // Having no alert counts as not refused. Only the newest alert is read, and the marker
        // text has to be part of its message.
        EXPECT_EQ(!alerts.empty() && alerts.back()->message().value_or("").find("尚未开通") != std::string::npos,
                  c.refused);
        // Answers alerts until none is left, so that a refusal does not cover the home of the next
        // case.
        while (answerAlert("确 定")) {
        }
        // The home is released before the sign-out, so it does not react to the change of role,
        // and the three seconds let prompts and pending work run out before the next case.
        window->setRootViewController(nullptr);
        home.reset();
        if (c.roleType > 0) signOut();
        letTimePass(3000);
    }
}

TEST_F(WendaroHome, TheAddressesCarryTheRolesValuesPercentEncoded) {
    signIn(2);
    // The value holds characters that have a meaning in an address: left as they are, "&" would
    // start a new parameter and "#" would cut off the rest. They must come out as %26, %3D, %20
    // and %23. In the account, "+" becomes %2B, since many servers read a bare plus as a space.
    QuvGlobal::sharedQuvGlobal()->updateCurrentRole([](RoleModel& r) { r.areaAbb = "tz&x=1 #"; });
    UserModuleData::saveAccountNo(std::string("a+b@c"), std::nullopt);
    const auto role = wdRole();
    ASSERT_TRUE(role);
    const std::string id = std::to_string(role->roleId);
    // The account type follows the signed-in role, 2 here against 1 for the teacher in the tile
    // test. This address spells its parameter "userId", while the score address below uses
    // "userid".
    EXPECT_EQ(WdMainViewController::courseAddress(),
              wdBase() + "/mobile/admin/webapp/classcoursev2t/index?areaAbb=tz%26x%3D1%20%23&schoolId=" +
                  std::to_string(role->schoolId) + "&userId=" + id + "&accountType=2");
    EXPECT_EQ(WdMainViewController::scoreAddress(), wdBase() +
                                                        "/mobile/pull/webapp/examv2t/list?areaAbb=tz%26x%3D1%20%23" +
                                                        "&userid=" + id + "&account=a%2Bb%40c&platform=ios");
}

TEST_F(WendaroHome, TheHomeAsItIsDrawn) {
    signIn(1);
    open();
    ASSERT_TRUE(untilTools(kTeacherTools));
    // The banner view is made only when the table asks for its header, so each poll runs a layout
    // pass; waiting without one might never bring it about.
    ASSERT_TRUE(waitFor("home->advScrollView() != nullptr", [&] {
        window->layoutIfNeeded();
        return home->advScrollView() != nullptr;
    }));
    // Until the banner on screen shows its picture (the grey placeholder is one point).
    ASSERT_TRUE(waitFor("a banner picture drawn", [&] {
        window->layoutIfNeeded();
        // Only the cells now visible are searched, and one loaded picture is enough, as a
        // screenshot shows no more than these.
        for (const auto& cell : home->advScrollView()->collectionView()->visibleCells()) {
            auto picture =
                std::dynamic_pointer_cast<ui::ImageView>(cell->contentView()->viewWithTag(ADScrollView::kImageTag));
            if (picture && picture->image() && picture->image()->size().width > 1) return true;
        }
        return false;
    }));
    letTimePass(1000);
    keepScreenshot("wendaro-home");
}

TEST_F(WendaroHome, ADragThatStartsOnAControlOfTheTouchPropagatedScrollViewScrollsIt) {
    // The content is 900 high in a 300-point frame, which leaves 600 points to scroll. The button
    // fills the first 200 points across the whole width, so on screen it covers y 100 to 300.
    auto scroll = ui::View::make<TouchPropagatedScrollView>(ui::Rect{0, 100, 320, 300});
    scroll->setContentSize({320, 900});
    auto button = ui::View::make<ui::Button>(ui::Rect{0, 0, 320, 200});
    int taps = 0;
    button->addAction(ui::TouchUpInside, [&taps](ui::Control&) { ++taps; });
    scroll->addSubview(button);
    window->addSubview(scroll);
    window->layoutIfNeeded();
    EXPECT_TRUE(scroll->touchesShouldCancelInContentView(*button));
    // The drag begins at y 250 and ends at 120, both on the button, and moves 130 points upwards.
    // The check asks only for more than 50, as part of the way may be used up before the drag is
    // recognised.
    input.pan({160, 250}, {160, 120}, platform::Duration(400));
    letTimePass();
    EXPECT_GT(scroll->contentOffset().y, 50);
    EXPECT_EQ(taps, 0) << "the button's touch was cancelled";
    // Brings the button back to its first place, so the tap that follows finds it fully visible.
    scroll->setContentOffset({0, 0});
    ASSERT_TRUE(tap(*button));
    EXPECT_EQ(taps, 1) << "a tap still reaches it";
    scroll->removeFromSuperview();
}

}  // namespace
}  // namespace quv::test
