// Every title a desk tile can carry, tapped through the event layer on the
// desk of the sample school: the screen, route or page it opens behind the
// login gate (learning apps and "Scivora" without it), the growth tree's
// first and later visits, and the child-location address with its signature.
#include <cstdio>

#include "contacts/AddressBookMainViewController.h"
#include "contacts/ContactModels.h"
#include "contacts/ContactModuleData.h"
#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "data/DataDefault.h"
#include "desk/DeskLook.h"
#include "helpers/TzDeviceHelper.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Text.h"
#include "tests/desk/DeskFixture.h"
#include "tests/support/EditionRows.h"
#include "tests/support/Outcome.h"
#include "tests/support/Waiting.h"
#include "utilities/Encryption.h"
#include "web/BaseWebViewController.h"

namespace quv::test {
namespace {

namespace ui = platform::ui;
using nlohmann::json;

// Asked anew at each call, so an expected address follows the configuration in force when it is
// compared.
std::string base() {
    return DataConfig::GET_BASE_URL();
}
// The signed-out cases must not use this in their addresses: there may be no role to read then.
std::shared_ptr<const RoleModel> role() {
    return QuvGlobal::sharedQuvGlobal()->currentRole();
}
std::string id(int64_t value) {
    return std::to_string(value);
}

// What a tap is to open.
struct Case {
    // 1 and 2 are handed to signIn as they are; a change of this value from one case to the next
    // is what makes the loop open a new desk.
    int roleType;  // 0 signed out
    const char* title;
    // A screen (a stand-in, or a screen of its class name) with that title ...
    std::string screen;
    std::string screenTitle;
    // ... or the in-app browser with this address, title, kind, fixed title and cookies.
    std::function<std::string()> url;
    // An empty title is not checked. The kind, the fixed title and the cookie flag are compared
    // for each page, so their defaults are expectations too: 0, none and false.
    std::string pageTitle;
    uint64_t webViewType = 0;
    std::optional<std::string> forceTitle;
    bool saveCookie = false;
    // ... or the login window; nothing at all when none of these is given.
    bool login = false;
};

class DeskTiles : public DeskTest {
protected:
    using Titles = std::vector<std::string>;
    // Puts the title into the role's pool, chosen, so that the desk shows it before "更多".
    void offer(const std::string& title) {
        // A title already on the desk is left alone. Any other replaces the whole pool with a
        // single tile, so a title offered earlier is gone afterwards.
        const Titles shown = tileTitles();
        if (std::find(shown.begin(), shown.end(), title) != shown.end()) return;
        MainIndexModuleData::tl_saveMoreFunctionListToDisk(MainIndexModuleData::FunctionList{
            MainIndexModuleData::createFunctionCellModel(title, "function_more", true)});
        // The desk takes up the new pool on this notification, so the save has to come first.
        platform::NotificationCenter::defaultCenter()->post(MainIndexModuleData::kMoreFunctionChangeNotification);
        letTimePass();
    }
    BaseWebViewController* browser() const { return dynamic_cast<BaseWebViewController*>(top()); }
};

TEST_F(DeskTiles, EachTitleOpensWhatItNames) {
    // The addresses are functions because the table is built before anyone signs in. They are
    // called after the tap, when the role of the case is in place.
    const std::vector<Case> cases = {
        {.roleType = 1, .title = "作业", .screen = "HomeworkMainViewController"},
        {.roleType = 1, .title = "通知", .screen = "MsgNotifyViewControllerContainer"},
        {.roleType = 1,
         .title = "课程表",
         .url =
             [] {
                 // Here teacherId and userId both carry the role's id; for role type 2 the address
                 // names the class instead of a teacher.
                 return base() +
                        "/mobile3/pull/web/course.do?action=scheduleForTeacher&teacherId=" + id(role()->roleId) +
                        "&userId=" + id(role()->roleId) + "&areaAbb=" + role()->areaAbb;
             }},
        {.roleType = 2,
         .title = "课程表",
         .url =
             [] {
                 return base() +
                        "/mobile3/pull/web/course.do?action=scheduleForStudent&classId=" + id(role()->classId) +
                        "&userId=" + id(role()->roleId) + "&areaAbb=" + role()->areaAbb;
             }},
        {.roleType = 2,
         .title = "成绩查询",
         .url = [] { return *MainIndexModuleData::getOurWebsiteHtmlUrlWithEnum(MainIndexModuleData::kExamScorePage); },
         .pageTitle = "成绩查询"},
        {.roleType = 1, .title = "班级公告", .screen = "SchoolNoticeViewController", .screenTitle = "班级公告"},
        {.roleType = 0,
         .title = "Scivora",
         .url = [] { return *MainIndexModuleData::getOurWebsiteHtmlUrlWithEnum(MainIndexModuleData::kSciencePage); },
         .webViewType = 512,
         .forceTitle = "Scivora"},
        {.roleType = 0, .title = "活动", .login = true},
        {.roleType = 0, .title = "更多", .login = true},
        {.roleType = 0, .title = "作业", .login = true},
        {.roleType = 1, .title = "更多", .screen = "DeskMoreFunctionVC"},
        {.roleType = 1, .title = "活动", .screen = "DeskActivityVC"},
        {.roleType = 1,
         .title = "教学视频",
         .url =
             [] {
                 return base() + "/mobile3/activity/eduResource/wap1.html?userId=" + id(role()->roleId) +
                        "&userType=1&area=" + role()->areaAbb + "&schoolId=" + id(role()->schoolId);
             },
         .pageTitle = "教学视频"},
        {.roleType = 2,
         .title = "每周精选",
         .url = [] { return base() + "/mobile3/html5/growtree/mhNoticeList.html"; },
         .webViewType = 1024},
        {.roleType = 1, .title = "看相册", .screen = "ClassAlbumListViewController"},
        {.roleType = 1, .title = "考勤", .screen = "AttendTeacherMainViewController"},
        {.roleType = 2, .title = "考勤", .screen = "AttendanceParentViewController"},
        {.roleType = 1,
         .title = "成长报告",
         .url = [] { return *MainIndexModuleData::getOurWebsiteHtmlUrlWithEnum(MainIndexModuleData::kBillPage); },
         .pageTitle = "成长报告"},
        {.roleType = 1,
         .title = "教学报告",
         .url = [] { return *MainIndexModuleData::getOurWebsiteHtmlUrlWithEnum(MainIndexModuleData::kBillPage); },
         .pageTitle = "教学报告"},
        {.roleType = 2, .title = "通迅录", .screen = "AddressBookMainViewController"},
        {.roleType = 1,
         .title = "孩子在哪",
         .url = [] { return DeskMainViewController::whereIsChildAddress(); },
         .pageTitle = "孩子去哪"},
        {.roleType = 1, .title = "没有这个功能"},
    };
    // Grouped by role, so that each role signs in once.
    std::vector<Case> byRole = cases;
    // Sorted from 2 down to 0, so the signed-out cases come last; the stable sort keeps the
    // table's order within a role.
    std::stable_sort(byRole.begin(), byRole.end(),
                     [](const Case& a, const Case& b) { return a.roleType > b.roleType; });
    // -1 matches no case, so the first one also sets up its desk. The loop then signs in as 2,
    // logs out and signs in as 1, and at last logs out and opens the desk with nobody signed in.
    int signedAs = -1;
    for (const auto& c : byRole) {
        SCOPED_TRACE(std::to_string(c.roleType) + " " + c.title);
        if (c.roleType != signedAs) {
            if (signedAs > 0) UserModuleData::logoutLocalAccount();
            if (c.roleType > 0) signIn(c.roleType);
            signedAs = c.roleType;
            open();
            ASSERT_TRUE(untilLoaded());
        }
        offer(c.title);
        // Emptied right before the tap, so that the names compared below come from this case
        // alone.
        deskOpened().clear();
        ASSERT_TRUE(tapTile(c.title));
        letTimePass();
        // The window object may exist without being seen, so "shown" means that it has the login
        // tag, is the key window and is not hidden. The comparison runs in each case, so a login
        // window that comes up in place of a screen fails as well.
        auto* loginWindow = UIApplicationAppInfo::loginWindow().get();
        const bool loginShown = loginWindow && loginWindow->tag() == UIApplicationAppInfo::kLoginWindowTag &&
                                loginWindow->isKeyWindow() && !loginWindow->isHidden();
        EXPECT_EQ(loginShown, c.login);
        // Left open, it would stay the key window and be counted in the cases that follow.
        if (loginShown) desk->dismissLoginVCrWithCompletion(nullptr);
        if (!c.screen.empty()) {
            ASSERT_TRUE(top());
            if (dynamic_cast<DeskStandIn*>(top())) {
                EXPECT_EQ(openedNames(), (std::vector<std::string>{c.screen}));
                EXPECT_EQ(top()->title(), c.screenTitle.empty() ? c.screen : c.screenTitle);
            } else {
                EXPECT_EQ(screenClassName(*top()), c.screen);
            }
            if (auto* book = dynamic_cast<AddressBookMainViewController*>(top())) {
                EXPECT_FALSE(book->isMessageListPush);
            }
        } else if (c.url) {
            auto* page = browser();
            ASSERT_TRUE(page);
            EXPECT_EQ(page->urlString, c.url());
            // "成长报告" and "教学报告" open the same address, so for these two the title alone tells
            // which tile was tapped.
            if (!c.pageTitle.empty()) {
                EXPECT_EQ(page->title(), c.pageTitle);
            }
            EXPECT_EQ(page->webViewType, c.webViewType);
            EXPECT_EQ(page->forceTitle, c.forceTitle);
            EXPECT_EQ(page->isSaveCookie, c.saveCookie);
        } else {
            // Reached by the login cases and by "没有这个功能", a title without an action: the desk must
            // still be the top screen.
            EXPECT_EQ(top(), desk.get()) << "nothing opens";
        }
        nav->popToRootViewController(false);
        letTimePass();
    }
}

TEST_F(DeskTiles, EveryLookOpensTheTimetableAndTheNoticeActionOfItsEdition) {
    using N = DeskLook::Notices;
    ReplacedFactories<RouteRegistry> routes;
    // The captured name is a pointer to a literal, so it is still valid when a factory runs long
    // after this loop.
    for (const char* name : {"CourseMain4TeaViewController", "SendNotifyViewController"})
        routes.replace(std::string(BaseRoute::kRouteClassFormat) + name,
                       [name] { return std::make_shared<DeskStandInRoute>(name); });
    // The sample desk of the default look is the one edition's without a row that serves it whole.
    for (const auto& [name, row] : editionRows(DeskLook::table(), edition::kOrvin)) {
        const DeskLook& look = *row;
        SCOPED_TRACE(name);
        // The edition is set before anything is served or anyone signs in. Comparing addresses
        // then shows that the current look is this very row of the table, not merely one like it.
        runAs(name);
        ASSERT_EQ(&DeskLook::current(), &look);
        ASSERT_TRUE(SampleSchool::serveDefaultOn(backend));
        signIn(1);
        open();
        ASSERT_TRUE(untilLoaded());
        offer("课程表");
        deskOpened().clear();
        ASSERT_TRUE(tapTile("课程表"));
        // An empty screen name means that the timetable is a page in the browser; otherwise the
        // tile goes through the route of that name.
        if (look.timetableScreen.empty()) {
            EXPECT_TRUE(browser());
        } else {
            EXPECT_EQ(openedNames(), (std::vector<std::string>{look.timetableScreen}));
        }
        nav->popToRootViewController(false);
        letTimePass();
        // Without the screen lock (whose key 1 also asks for the PIN first).
        deskOpened().clear();
        desk->rightBtnAction(1);
        letTimePass();
        // Of the kinds of notices only GroupMessage leads to the new-message screen; with the
        // others the action opens the notice form.
        const bool form = look.notices != N::GroupMessage;
        EXPECT_EQ(openedNames(),
                  (std::vector<std::string>{form ? "SendNotifyViewController" : "SendNewMessageViewController"}));
        nav->popToRootViewController(false);
        letTimePass();
        // The next round runs as another edition and opens its own desk, so this one's role and
        // root screen go first.
        UserModuleData::logoutLocalAccount();
        window->setRootViewController(nullptr);
        letTimePass(3000);
    }
}

TEST_F(DeskTiles, TheClassGroupTileOpensTheChatOfTheFirstClassGroupOrSaysWhereToGetIt) {
    signIn(2);
    open();
    ASSERT_TRUE(untilLoaded());
    offer("班级群");
    // The role's address book as the sign-in's own download left it; then without class groups.
    auto loadContacts = [&] {
        auto contacts = Outcome<std::vector<std::shared_ptr<GroupInfo>>>::make();
        ContactModuleData::requestGetContact(1, true, contacts->start(), contacts->success(), contacts->failure());
        // A failed assertion here returns from the lambda only, not from the test. The check for
        // class groups after the second call still notices an address book that did not arrive.
        ASSERT_TRUE(waitFor(*contacts));
        // The wait comes twice with 300 ms between, so that work which starts shortly after the
        // first lull is waited for too.
        WAIT_FOR(nothingUnderWay());
        letTimePass(300);
        WAIT_FOR(nothingUnderWay());
        letTimePass();
    };
    loadContacts();
    // The groups are emptied only after the download has ended; contacts that arrived later could
    // fill the list again before the tap.
    ContactModuleData::updateCacheContactsWithGroups({}, {});
    ASSERT_TRUE(ContactModuleData::getAllClass().empty());
    ASSERT_TRUE(tapTile("班级群"));
    EXPECT_EQ(top(), desk.get());
    const auto texts = deskOverlayTexts();
    // The message is looked for among all the overlay texts, so others may be on show beside it.
    EXPECT_NE(std::find(texts.begin(), texts.end(), std::string(DeskMainViewController::kNoClassGroupText)),
              texts.end())
        << ::testing::PrintToString(texts);
    letTimePass(3000);

    loadContacts();
    auto groups = ContactModuleData::getAllClass();
    ASSERT_FALSE(groups.empty());
    ASSERT_TRUE(tapTile("班级群"));
    // This test does not empty the record between the two taps, so exactly one name also shows
    // that the first tap opened no route. The assertion guards the front() below as well.
    ASSERT_EQ(openedNames(), (std::vector<std::string>{"YqChatViewController"}));
    const auto& p = deskOpened().front().parameters;
    EXPECT_EQ(route::text(p, "chatId"), groups.front()->groupId);
    EXPECT_EQ(route::number(p, "chatType"), groups.front()->type);
    // A group without a name or a thumb sends empty texts, not absent parameters that the chat
    // would have to tell apart.
    EXPECT_EQ(route::text(p, "chatName"), groups.front()->name.value_or(""));
    EXPECT_EQ(route::text(p, "navTitle"), groups.front()->name.value_or(""));
    EXPECT_EQ(route::text(p, "chatThumb"), groups.front()->thumb.value_or(""));
    // Two things are checked: that the parameter is there with this type, and that the pointer in
    // it is not null. The group is then compared by its id, so it need not be the same object.
    auto group = route::valueOf<std::shared_ptr<GroupInfo>>(p, "groupInfo");
    ASSERT_TRUE(group && *group);
    EXPECT_EQ((*group)->groupId, groups.front()->groupId);
}

TEST_F(DeskTiles, TheGrowthTreeSendsZeroOnARolesFirstVisitAndOneAfterwards) {
    signIn(1);
    open();
    ASSERT_TRUE(untilLoaded());
    offer("成长树");
    // The third tap shows that the value is a flag and no counter: it stays at 1 and does not go
    // on to 2.
    for (int64_t shown : {0, 1, 1}) {
        SCOPED_TRACE(shown);
        ASSERT_TRUE(tapTile("成长树"));
        auto* page = browser();
        ASSERT_TRUE(page);
        EXPECT_EQ(page->urlString, base() + "/mobile3/pull/web/growtree.do?action=index&areaAbb=" + role()->areaAbb +
                                       "&userId=" + id(role()->roleId) + "&userType=1&accountId=" +
                                       id(role()->accountId) + "&isShowGrowTree=" + id(shown));
        EXPECT_TRUE(page->isSaveCookie);
        nav->popToRootViewController(false);
        letTimePass();
    }
    // The flag belongs to the role: another role starts at 0.
    UserModuleData::logoutLocalAccount();
    signIn(2);
    // Read before this role has tapped the tile at all, right after a role whose flag was set to
    // 1.
    EXPECT_EQ(DataDefault::integerForKey(MainIndexModuleData::kGrowTreeIsShowKey, true), 0);
}

TEST_F(DeskTiles, ALearningAppOpensWithoutLogin) {
    // No signIn comes before this, so the desk is the one shown to nobody in particular.
    open();
    ASSERT_TRUE(untilLoaded());
    auto app = std::make_shared<CPModel>();
    app->cpId = 31;
    app->name = "示例阅读";
    app->type = 4;
    app->urlScheme = "samplereader://";
    app->url = backend.baseUrl() + "/sample-pages/learning.html";
    // Only chosen entries of the pool reach the desk; unchosen, the app would have no tile to tap.
    app->isSelected = true;
    MainIndexModuleData::tl_saveMoreFunctionListToDisk(MainIndexModuleData::FunctionList{app});
    platform::NotificationCenter::defaultCenter()->post(MainIndexModuleData::kMoreFunctionChangeNotification);
    letTimePass();
    ASSERT_TRUE(tapTile("示例阅读"));
    auto* page = browser();
    ASSERT_TRUE(page) << "an app the system cannot open shows its page";
    EXPECT_EQ(page->urlString, app->url);
    auto login = UIApplicationAppInfo::loginWindow();
    // Passes when there is no login window at all and when there is one that is not the key
    // window.
    EXPECT_FALSE(login && login->tag() == UIApplicationAppInfo::kLoginWindowTag && login->isKeyWindow());
}

// The child-location address: the service's login page with the Base64 of the
// login JSON, percent-encoded; the signature is the MD5 of the settings' code and key.
TEST_F(DeskTiles, TheChildLocationAddressCarriesTheSignedLoginOfTheRole) {
    signIn(2);
    const auto& bundle = platform::Bundle::main();
    const std::string service = bundle.settingString("ChildLocationServiceURL");
    const std::string code = bundle.settingString("ChildLocationOpenCode");
    const std::string key = bundle.settingString("ChildLocationSignKey");
    // Both sides of the comparison below read the same settings, so empty values would agree with
    // each other unnoticed. The lengths make sure that the settings were found.
    ASSERT_EQ(code.size(), 29u);
    ASSERT_EQ(key.size(), 31u);
    const std::string address = DeskMainViewController::whereIsChildAddress();
    const std::string prefix = service + "/Home/login?encryptSting=";
    // rfind from position 0 can match at the very start only, so this tests for a prefix without
    // searching the rest.
    ASSERT_EQ(address.rfind(prefix, 0), 0u) << address;
    const std::string encoded = address.substr(prefix.size());
    EXPECT_EQ(encoded.find_first_of("+/="), std::string::npos) << "the Base64 text is percent-encoded";
    // The steps are undone in reverse order: first the percent-encoding, then the Base64, and what
    // is left is the JSON text.
    auto base64 = platform::text::percentDecoded(encoded);
    ASSERT_TRUE(base64);
    auto text = NSStringBase64::decodeBase64String(*base64);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->find('\n'), std::string::npos) << "the line breaks are gone";
    // The last argument turns exceptions off: a malformed text gives a value that is not an object
    // and fails the next check with the text printed.
    const json login = json::parse(*text, nullptr, false);
    ASSERT_TRUE(login.is_object()) << *text;

    // The digest as the openssl command computes it from the settings' values.
    std::string digest;
    {
        // printf '%s' adds no line end, which would change the digest. The single quotes keep the
        // shell from expanding the values, as long as these contain no single quote themselves.
        const std::string command = "printf '%s' '" + code + key + "' | openssl md5";
        FILE* pipe = ::popen(command.c_str(), "r");
        ASSERT_TRUE(pipe);
        char buffer[256] = {};
        while (std::fgets(buffer, sizeof buffer, pipe)) digest += buffer;
        ::pclose(pipe);
        // Some openssl builds print a label and a blank before the digest. Without any blank,
        // find_last_of gives npos, and npos + 1 wraps to 0, so the whole text is kept. The cut to
        // 32 characters then drops the line end.
        digest = digest.substr(digest.find_last_of(' ') + 1);
        digest = digest.substr(0, 32);
        // The address carries the digest in capitals. toupper is undefined for negative values,
        // hence the step through unsigned char.
        for (auto& ch : digest) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    }
    // The whole object is compared, so an extra key fails as much as a wrong value. The role's id
    // goes out as text, not as a number.
    EXPECT_EQ(login, (json{{"openCode", code},
                           {"sign", digest},
                           {"uid", std::to_string(role()->roleId)},
                           {"platform", "ios"},
                           {"avatarurl", role()->avatarThumb.value_or("")},
                           {"version", "V1.0.1001"}}));
    // A role without a picture sends an empty address.
    auto bare = std::make_shared<RoleModel>(*role());
    // The picture is removed from a copy, which then becomes the current role; the role object
    // already in use is left as it was.
    bare->avatarThumb.reset();
    QuvGlobal::sharedQuvGlobal()->setCurrentRole(bare);
    auto again = NSStringBase64::decodeBase64String(
        *platform::text::percentDecoded(DeskMainViewController::whereIsChildAddress().substr(prefix.size())));
    ASSERT_TRUE(again);
    // An absent key would read as null here, which is not equal to "", so the key has to be sent
    // even without a picture.
    EXPECT_EQ(json::parse(*again)["avatarurl"], "");
}

}  // namespace
}  // namespace quv::test
