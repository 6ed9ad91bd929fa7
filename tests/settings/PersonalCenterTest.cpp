// The personal centre in the drawer's left panel, driven through the event
// layer against the loopback back end: its header and menu by edition and
// role, signed in and out; sign-out and role change with their
// notifications; the sign-out that forgets the password signed in with; what each row opens signed in and signed out;
// the sample school's head teacher's review; the online page's identity query; and the panel as rendered.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "data/DataConfig.h"
#include "helpers/BaseHelperTheme.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "session/UserModuleData.h"
#include "settings/ChangeRoleViewController.h"
#include "settings/PersonalCenterLook.h"
#include "settings/reviews/WdInfomationReviewViewController.h"
#include "settings/setup/SetupViewController.h"
#include "tests/settings/CentreFixture.h"
#include "tests/support/EditionRows.h"
#include "tests/support/SampleSchool.h"
#include "tests/support/Waiting.h"
#include "utilities/TzStaticHelper.h"
#include "views/buttons/NbButton.h"
#include "views/input/UICheckBox.h"
#include "web/BaseWebViewController.h"

using namespace quv;
using namespace quv::test;

namespace {

using Roles = std::vector<CentreRole>;
using RowTitles = std::vector<std::string>;

// The only role here with a subRole. That value sets it apart from kTeacher, which has the same
// type 1, and the cases expect a review row ("业务审核" or "资料审核") at the top of the menu for this
// role alone.
const CentreRole kHeadTeacher{.id = 5001, .type = 1, .subRole = 5, .name = "王晓岚", .className = "三年级一班"};
const CentreRole kTeacher{.id = 5003, .type = 1, .name = "赵敏", .className = "三年级二班"};
const CentreRole kParent{.id = 6006, .type = 2, .name = "赵敏", .className = "三年级一班"};
// With no name of its own, this role makes the header fall back to the stored account number, so
// the case expects "13800000002" where the others expect a name.
const CentreRole kUnnamedParent{.id = 6001, .type = 2, .name = "", .className = "三年级一班"};
const CentreRole kStudent{.id = 7004, .type = 3, .name = "赵小禾", .className = "三年级一班"};

class Centre : public CentreTest {
protected:
    void SetUp() override {
        CentreTest::SetUp();
        // Has to be stored before a panel is mounted, because the header of the unnamed parent is
        // expected to show exactly this number.
        UserModuleData::saveAccountNo(std::string("13800000002"), std::nullopt);
    }
    // Closes whatever the drawer presents and the login window.
    void closeAll(const Panel& panel) {
        // Each of the two may be absent, so each is checked before it is closed. Tests that loop
        // over cases call this at the end of a pass, since the next pass starts from the
        // assumption that no login window is up and that the drawer presents nothing.
        if (panel.drawer->presentedViewController()) panel.drawer->dismissViewController(false);
        if (auto login = loginScreen(); login && loginWindowShown()) login->dismissLoginVCrWithCompletion(nullptr);
        letTimePass();
    }
};

TEST_F(Centre, HeaderAndMenuFollowTheEditionAndTheRole) {
    // The cases name only the fields that matter to them. The rest take their defaults, so a case
    // without a role is a signed-out one, and scrolls and qrCode are expected to be false unless a
    // case sets them.
    struct Case {
        const char* edition;
        std::optional<CentreRole> role;  // nullopt: nobody signed in
        RowTitles rows;
        std::string name, roleText;  // shown for a signed-in role
        bool scrolls = false;
        bool qrCode = false;
    };
    // Shared by the signed-out case and by the roles without a review row. The head teacher's list
    // is the same four rows with "业务审核" put in front.
    const RowTitles tarselRows = {"切换角色", "积分中心", "在线客服", "设置"};
    const Case cases[] = {
        {.edition = "QuvTarsel", .rows = tarselRows},
        {.edition = "QuvTarsel",
         .role = kHeadTeacher,
         .rows = {"业务审核", "切换角色", "积分中心", "在线客服", "设置"},
         .name = "王晓岚",
         .roleText = "教师"},
        {.edition = "QuvTarsel", .role = kTeacher, .rows = tarselRows, .name = "赵敏", .roleText = "教师"},
        {.edition = "QuvTarsel", .role = kUnnamedParent, .rows = tarselRows, .name = "13800000002", .roleText = "家长"},
        {.edition = "QuvPomra", .role = kStudent, .rows = tarselRows, .name = "赵小禾", .roleText = "学生"},
        {.edition = "QuvKesmar",
         .role = kTeacher,
         // "会员中心" has no screen in this client: it is not shown.
         .rows = {"业务协办", "在线客服--", "分享给好友", "切换角色", "扫一扫登录网站", "教师问卷", "设置"},
         .name = "赵敏",
         .roleText = "教师",
         .scrolls = true},
        {.edition = "QuvKesmar",
         .role = kParent,
         .rows = {"业务开通", "在线客服--", "分享给好友", "切换角色", "扫一扫", "设置"},
         .name = "赵敏",
         .roleText = "家长",
         .qrCode = true},
        {.edition = "QuvOrvin", .rows = {"在线客服--", "我的收藏", "切换角色", "设置"}},
        {.edition = "QuvLunvar",
         .role = kParent,
         .rows = {"切换角色", "积分中心", "业务办理", "话费充值", "客服咨询", "分享给好友", "设置"},
         .name = "赵敏",
         .roleText = "家长",
         .scrolls = true},
        {.edition = "QuvWendaroProvince",
         .role = kHeadTeacher,
         .rows = {"资料审核", "在线客服--", "分享给好友", "切换角色", "设置"},
         .name = "王晓岚",
         .roleText = "教师"},
        {.edition = "PennarollForKm",
         .role = kParent,
         .rows = {"切换角色", "设置"},
         .name = "赵敏",
         .roleText = "家长"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.edition) + (c.role ? " " + c.role->name : " signed out"));
        runAs(c.edition);
        if (c.role) signIn({*c.role});
        auto panel = mountPanel();
        EXPECT_EQ(shownRows(panel), c.rows);
        auto& centre = *panel.centre;
        // The table may scroll only when its content is higher than its frame. Seven rows need 7 x
        // 54 + 140 = 518 and are expected to scroll, six need 6 x 54 + 140 = 464 and are not, so
        // the cases lie on both sides of the limit. A change to the row height or to the frame can
        // tip either of them.
        EXPECT_EQ(centre.centerTable()->isScrollEnabled(), c.scrolls)
            << "rows x 54 + 140 against the table's " << centre.centerTable()->frame().height();
        // The cell is asked of the centre itself, with the table as an argument, and not of the
        // table, so the check does not depend on which rows are on screen. Every row of the
        // expected menu must have a picture.
        for (long row = 0; row < static_cast<long>(c.rows.size()); ++row)
            EXPECT_TRUE(centre.cellForRowAtIndexPath(*centre.centerTable(), {0, row})->imageView()->image()) << row;
        // One flag decides the whole header: the login words and the name label exclude each
        // other, and the bottom bar with its two buttons goes with the name.
        const bool signedIn = c.role.has_value();
        EXPECT_EQ(centre.loginTitle()->isHidden(), signedIn);
        EXPECT_EQ(centre.nameLabel()->isHidden(), !signedIn);
        EXPECT_EQ(centre.bottomView()->isHidden(), !signedIn);
        EXPECT_EQ(!centre.qrcodeButton()->isHidden(), c.qrCode);
        if (signedIn) {
            EXPECT_EQ(centre.nameLabel()->text(), c.name);
            EXPECT_EQ(centre.userRoleLabel()->text(), c.roleText);
            EXPECT_TRUE(iconButton(*centre.bottomView(), PersonalCenterViewController::kChangePasswordTitle));
            EXPECT_TRUE(iconButton(*centre.bottomView(), PersonalCenterViewController::kLogoutTitle));
        } else {
            EXPECT_TRUE(showsText(PersonalCenterViewController::kLoginPrompt));
        }
        // The look: the background picture or the side-menu colour, the role label's colour.
        const auto& look = PersonalCenterLook::of(c.edition);
        // Subviews are ordered from back to front, so the first one is the ground of the panel. It
        // must be an image view exactly when the edition's look asks for a picture; inserting
        // another view behind it would break this check and the decoding test below.
        auto first = centre.view()->subviews().front();
        EXPECT_EQ(std::dynamic_pointer_cast<platform::ui::ImageView>(first) != nullptr, look.backgroundPicture);
        if (signedIn) {
            EXPECT_GE(roleContrast(centre, look.backgroundPicture), 4.5);
        }
        // The signed-in state lives in a shared object that outlasts the panel. Without this reset
        // the signed-out QuvOrvin case would start with the QuvKesmar parent still signed in and
        // would show the wrong header.
        QuvGlobal::sharedQuvGlobal()->setCurrentRole(nullptr);
        QuvGlobal::sharedQuvGlobal()->setUserModel(nullptr);
    }
}

TEST_F(Centre, SignOutAsksFirstThenClearsTheRecordSignsOutAndOpensTheLoginScreen) {
    runAs("QuvTarsel");
    signIn({kHeadTeacher});
    reply(DataConfig::GET_USER_MODULE(), UserModuleData::kLogoutCmd);
    // Plants a once-in-an-interval record under the questionnaires key, with an empty action, so
    // that the sign-out has something to clear. The key is then put together from prefix and name
    // as the helper stores it, and the assertion after it makes sure that the record exists;
    // otherwise its later absence would prove nothing.
    TzStaticHelper::invokeOnceOverWithKey(PersonalCenterViewController::kQuestionnairesRecord, 3600, [] {});
    const std::string record =
        std::string(TzStaticHelper::kInvokeOnceKeyPrefix) + PersonalCenterViewController::kQuestionnairesRecord;
    ASSERT_TRUE(platform::UserDefaults::standard()->objectForKey(record));
    auto panel = mountPanel();

    // "取消" leaves everything as it was.
    auto logout = iconButton(*panel.centre->bottomView(), PersonalCenterViewController::kLogoutTitle);
    ASSERT_TRUE(logout);
    tap(*logout);
    letTimePass();
    // Exactly one alert may be up. The assertion on the count also protects the call to front(),
    // which is undefined on an empty list.
    auto alerts = platform::ui::AlertView::visibleAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts.front()->title(), std::optional<std::string>("是否退出登录？"));
    answerAlert("取消");
    EXPECT_TRUE(QuvGlobal::sharedQuvGlobal()->getIsLogin());
    EXPECT_TRUE(platform::UserDefaults::standard()->objectForKey(record));
    EXPECT_FALSE(loginWindowShown());

    tap(*logout);
    letTimePass();
    answerAlert("确定");
    // The order follows the sign-out: first the command reaches the back end, then the login
    // window appears, and only after some more time are the state and the panel checked. Checking
    // earlier could catch the sign-out half done.
    ASSERT_TRUE(backend.waitForRequests(commandRoute(DataConfig::GET_USER_MODULE(), UserModuleData::kLogoutCmd), 1));
    ASSERT_TRUE(WAIT_FOR(loginWindowShown()));
    letTimePass();
    EXPECT_FALSE(QuvGlobal::sharedQuvGlobal()->getIsLogin());
    EXPECT_FALSE(platform::UserDefaults::standard()->objectForKey(record));
    // This is the panel mounted before the sign-out, not a new one, so it has to rebuild its own
    // menu: the five rows of the head teacher shrink to four as "业务审核" goes.
    EXPECT_EQ(shownRows(panel), (RowTitles{"切换角色", "积分中心", "在线客服", "设置"}));
    EXPECT_FALSE(panel.centre->loginTitle()->isHidden());
    EXPECT_TRUE(panel.centre->bottomView()->isHidden());
}

// Signed in on the login screen with the password remembered (the box is
// hidden and checked in this edition), "退出" leaves the account filled in
// and the password nowhere: not on the login screen, not in the stored
// settings, in no file of the home; the next tap on "登 录" signs nobody in.
TEST_F(Centre, TheSignOutForgetsThePasswordAndKeepsTheAccount) {
    const std::string account = "13800000002", password = "qiuhe-2026";
    runAs("QuvTarsel");
    replyLogin({1});
    reply(DataConfig::GET_USER_MODULE(), UserModuleData::kLogoutCmd);
    auto panel = mountPanel();
    auto login = openLogin();
    ASSERT_TRUE(login);
    EXPECT_TRUE(login->rememberCheckBox()->isHidden());
    EXPECT_TRUE(login->rememberCheckBox()->isSelected());
    ASSERT_TRUE(retype(*login->accountRow(), account));
    ASSERT_TRUE(retype(*login->passwordRow(), password));
    login->view()->endEditing(true);
    ASSERT_TRUE(tap(*login->loginButton()));
    // Both conditions are needed. The sign-out further down waits for the login window to show,
    // and that wait would be over at once if the window of this sign-in were still up.
    ASSERT_TRUE(WAIT_FOR(QuvGlobal::sharedQuvGlobal()->getIsLogin() && !loginWindowShown()));
    letTimePass();
    // The starting point of the test: the password must really have been remembered, or finding it
    // nowhere after the sign-out would mean nothing.
    ASSERT_EQ(UserModuleData::getPassword(), password) << "remembered at the sign-in";
    // The password is stored in a binary form in which the plain text need not appear, so the
    // search of the files below looks for these bytes as well. They have to be copied now, because
    // the key is gone after the sign-out. The type is asserted before get_binary(), which throws
    // on any other type.
    const auto stored = platform::UserDefaults::standard()->objectForKey(UserModuleData::kPasswordKey);
    ASSERT_TRUE(stored && stored->is_binary());
    const std::string storedBytes(stored->get_binary().begin(), stored->get_binary().end());

    auto logout = iconButton(*panel.centre->bottomView(), PersonalCenterViewController::kLogoutTitle);
    ASSERT_TRUE(logout);
    tap(*logout);
    letTimePass();
    answerAlert("确定");
    // The window alone is not enough, since the lines below go through the screen and its password
    // row without checking them again.
    ASSERT_TRUE(WAIT_FOR(loginWindowShown() && loginScreen() && loginScreen()->passwordRow()));
    letTimePass();
    auto next = loginScreen();
    EXPECT_EQ(next->accountRow()->valueTextField()->text(), account);
    EXPECT_EQ(next->passwordRow()->valueTextField()->text(), "");
    EXPECT_EQ(UserModuleData::getAccountNo(), account);
    EXPECT_FALSE(UserModuleData::getPassword());
    EXPECT_FALSE(platform::UserDefaults::standard()->objectForKey(UserModuleData::kPasswordKey));
    int files = 0;
    // Walks the whole home, subdirectories included, and searches each regular file for both the
    // typed password and its stored form. A new file that keeps either of them makes the test
    // fail, wherever it is written.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(platform::sandbox::root())) {
        if (!entry.is_regular_file()) continue;
        ++files;
        const std::string bytes = platform::sandbox::readFile(entry.path()).value_or("");
        EXPECT_EQ(bytes.find(password), std::string::npos) << entry.path();
        EXPECT_EQ(bytes.find(storedBytes), std::string::npos) << entry.path();
    }
    // Guards against an empty walk: with no files at all the loop above would pass without having
    // checked anything.
    EXPECT_GT(files, 0);

    // The first sign-in of this test sent a login command of its own. It has to be dropped here so
    // that the empty list expected below speaks only of the tap that follows.
    backend.clearRequests();
    ASSERT_TRUE(tap(*next->loginButton()));
    EXPECT_TRUE(overlaysShow("密码不能为空")) << ::testing::PrintToString(overlayTexts());
    // That no request is sent can only be seen after giving one the time to arrive, so some time
    // passes before the list is checked.
    letTimePass(200);
    EXPECT_TRUE(userBodies(UserModuleData::kLoginCmd).empty());
    EXPECT_FALSE(QuvGlobal::sharedQuvGlobal()->getIsLogin());
    closeAll(panel);
}

TEST_F(Centre, ARoleChangeRebuildsTheMenuWithoutOpeningTheLoginScreen) {
    runAs("QuvTarsel");
    signIn({kHeadTeacher, kParent});
    auto panel = mountPanel();
    ASSERT_EQ(shownRows(panel).front(), "业务审核");
    // Collects the notifications in the order they arrive and marks one that carries an object.
    // The observers hold a reference to this local list, so they must be removed before the test
    // returns.
    std::vector<std::string> heard;
    auto center = platform::NotificationCenter::defaultCenter();
    for (const char* name : {notification::kLogout, notification::kLogin}) {
        center->addObserver(this, name, [&heard, name](const platform::Notification& note) {
            heard.push_back(std::string(name) + (note.object.has_value() ? " with object" : ""));
        });
    }
    auto parent = QuvGlobal::sharedQuvGlobal()->userModel()->roles.at(1);
    // Takes the second role of the sign-in list, the parent, and passes a copy, so the role handed
    // over is not the very object held by the user model.
    UserModuleData::changeRoleWithSelectedRole(std::make_shared<RoleModel>(*parent), nullptr);
    letTimePass();
    center->removeObserver(this);
    // A role change is announced as a sign-out followed by a sign-in, in this order and without
    // objects. The names are written out rather than taken from the constants, so a changed
    // constant is noticed too.
    EXPECT_EQ(heard, (std::vector<std::string>{"cn.nerbo.quv.logout", "cn.nerbo.quv.login"}));
    EXPECT_FALSE(loginWindowShown());
    EXPECT_EQ(shownRows(panel), (RowTitles{"切换角色", "积分中心", "在线客服", "设置"}));
    EXPECT_EQ(panel.centre->userRoleLabel()->text(), "家长");
}

TEST_F(Centre, SignedOutEveryRowOpensTheLoginScreenAndNothingAfterIt) {
    struct Case {
        const char* edition;
        std::string title;
        // Decides both expectations of a case: a row either presents its screen at once or brings
        // up the login window, and not both. The same title can differ by edition: "设置" needs a
        // sign-in in QuvTarsel but opens directly in QuvOrvin.
        bool opensItself;  // opens before the login gate
    };
    const Case cases[] = {
        {.edition = "QuvTarsel", .title = "切换角色", .opensItself = false},
        {.edition = "QuvTarsel", .title = "积分中心", .opensItself = false},
        {.edition = "QuvTarsel", .title = "在线客服", .opensItself = false},
        {.edition = "QuvTarsel", .title = "设置", .opensItself = false},
        {.edition = "QuvOrvin", .title = "设置", .opensItself = true},
        {.edition = "QuvOrvin", .title = "我的收藏", .opensItself = false},
        {.edition = "QuvKesmar", .title = "在线客服--", .opensItself = true},
        {.edition = "QuvKesmar", .title = "分享给好友", .opensItself = true},
    };
    standInFor({"TlPointsMainViewController", "ProblemListViewController", "MyCollectionViewController",
                "ShareToFriendsViewController"});
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.edition) + " " + c.title);
        runAs(c.edition);
        auto panel = mountPanel();
        ASSERT_TRUE(tapIn(*panel.centre->view(), c.title));
        EXPECT_EQ(loginWindowShown(), !c.opensItself);
        EXPECT_EQ(panel.drawer->presentedViewController() != nullptr, c.opensItself);
        if (!c.opensItself) {
            // A later sign-in does not open the row's screen.
            signIn({kTeacher});
            // The sign-in is announced by hand, as the panel would hear it after a real one. A row
            // that had been kept to be opened after the sign-in would present its screen here. The
            // role is cleared afterwards because the next case must begin signed out.
            platform::NotificationCenter::defaultCenter()->post(notification::kLogin);
            letTimePass();
            EXPECT_EQ(panel.drawer->presentedViewController(), nullptr);
            QuvGlobal::sharedQuvGlobal()->setCurrentRole(nullptr);
        }
        closeAll(panel);
    }
}

TEST_F(Centre, SignedOutTheWordsAndTheAvatarBesideThemBothOpenTheLoginScreen) {
    for (const auto& edition : knownEditions()) {
        runAs(edition);
        auto panel = mountPanel();
        auto words = panel.centre->loginTitle();
        ASSERT_FALSE(words->isHidden());
        // Converting to no particular view gives window coordinates, which the injected tap needs.
        // With the words at x 100, y 40 and a height of 20, the tap would land at (108, 50), close
        // to their left edge and halfway down.
        const auto onScreen = words->convertRect(words->bounds(), nullptr);
        struct Target {
            const char* what;
            platform::ui::Point at;
        } targets[] = {
            // On the first of the words' glyphs, and on the middle of the avatar.
            {.what = "the words", .at = {onScreen.x() + 8, onScreen.y() + onScreen.height() / 2}},
            {.what = "the avatar", .at = *platform::ui::EventInjector::visibleCenter(*panel.centre->loginBtn())},
        };
        for (const auto& target : targets) {
            SCOPED_TRACE(edition + " " + target.what);
            ASSERT_FALSE(loginWindowShown());
            input.tap(target.at);
            letTimePass();
            EXPECT_TRUE(loginWindowShown());
            closeAll(panel);
        }
    }
}

TEST_F(Centre, SignedInEachRowOpensItsScreenInAStackOfItsOwn) {
    struct Case {
        std::string title;
        std::string opens;  // the class of the stack's root
        std::string screenTitle;
        bool closesPanel = false;
    };
    const Case cases[] = {
        {.title = "切换角色", .opens = "ChangeRoleViewController", .screenTitle = "切换角色", .closesPanel = true},
        {.title = "积分中心", .opens = "TlPointsMainViewController", .closesPanel = true},
        {.title = "在线客服", .opens = "ProblemListViewController"},
        {.title = "设置", .opens = "SetupViewController", .screenTitle = "设置"},
        {.title = "业务审核", .opens = "BusinessCheckViewController"},
    };
    standInFor({"TlPointsMainViewController", "ProblemListViewController", "BusinessCheckViewController"});
    runAs("QuvTarsel");
    signIn({kHeadTeacher});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        auto panel = mountPanel();
        ASSERT_TRUE(tapIn(*panel.centre->view(), c.title));
        EXPECT_FALSE(loginWindowShown());
        // What the drawer presents is a navigation controller, and this gives the screen inside
        // it. Both are checked: the outer one for its type, the inner one for being the screen
        // that the row stands for.
        auto opened = presentedBy(panel.drawer);
        ASSERT_TRUE(opened);
        EXPECT_TRUE(std::dynamic_pointer_cast<BaseNavigationViewController>(panel.drawer->presentedViewController()));
        if (auto standIn = std::dynamic_pointer_cast<CentreStandIn>(opened)) {
            EXPECT_EQ(standIn->madeFor, c.opens);
        } else if (c.opens == "ChangeRoleViewController") {
            EXPECT_TRUE(std::dynamic_pointer_cast<ChangeRoleViewController>(opened));
        } else {
            EXPECT_TRUE(std::dynamic_pointer_cast<SetupViewController>(opened));
        }
        EXPECT_EQ(opened->title(), c.screenTitle);
        EXPECT_EQ(panel.drawer->isLeftOpen(), !c.closesPanel);
        closeAll(panel);
    }
}

// The sample school's head teacher, chosen in its account's role chooser,
// finds 资料审核 at the top of the drawer of QuvWendaroProvince, and the row
// opens the review with the school's waiting applications.
TEST_F(Centre, TheSampleHeadTeachersDrawerOpensTheReviewOfTheSchoolsApplications) {
    runAs("QuvWendaroProvince");
    // The school has to be served before the sign-in, which asks this same back end for the
    // account and its roles.
    ASSERT_TRUE(SampleSchool::serveDefaultOn(backend));
    std::string failure;
    ASSERT_TRUE(SampleSchool::signInAsHeadTeacher(&failure)) << failure;
    auto panel = mountPanel();
    const RowTitles rows = shownRows(panel);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.front(), "资料审核");
    ASSERT_TRUE(tapIn(*panel.centre->view(), "资料审核"));
    auto review = std::dynamic_pointer_cast<WdInfomationReviewViewController>(presentedBy(panel.drawer));
    ASSERT_TRUE(review);
    EXPECT_EQ(review->title(), "资料审核");
    // Waits for the two applications and for all work to end, then lays out, because the names can
    // be found on screen only once the rows have been built.
    ASSERT_TRUE(WAIT_FOR(review->itemLiatArr().size() == 2 && nothingUnderWay()));
    layOut();
    EXPECT_TRUE(showsText("周莉"));
    EXPECT_TRUE(showsText("孙强"));
    closeAll(panel);
}

TEST_F(Centre, TheOnlineServicePageGetsTheIdentityOnlyThroughTheQueryOfFourKeys) {
    runAs("QuvKesmar");
    signIn({kTeacher});
    // The session holds a space, "&" and "=" on purpose. Unescaped, the "&" would end the value
    // and start another key; the address must carry "s%20p%26a%3Dce". UserId=5003 and RoleType=1
    // are the id and type of kTeacher, and comparing the whole address rules out any further key.
    QuvGlobal::sharedQuvGlobal()->updateUserModel([](UserModel& user) { user.session = "s p&a=ce"; });
    auto panel = mountPanel();
    ASSERT_TRUE(tapIn(*panel.centre->view(), "在线客服--"));
    auto page = std::dynamic_pointer_cast<BaseWebViewController>(presentedBy(panel.drawer));
    ASSERT_TRUE(page);
    EXPECT_EQ(page->title(), "在线客服--");
    EXPECT_EQ(page->urlString, DataConfig::GET_BASE_URL() +
                                   "/site/suggestion/index?CityId=tz&UserId=5003&RoleType=1&Session=s%20p%26a%3Dce");
    closeAll(panel);

    // Signed out, the page opens before the gate and carries no identity.
    QuvGlobal::sharedQuvGlobal()->setCurrentRole(nullptr);
    panel = mountPanel();
    ASSERT_TRUE(tapIn(*panel.centre->view(), "在线客服--"));
    page = std::dynamic_pointer_cast<BaseWebViewController>(presentedBy(panel.drawer));
    ASSERT_TRUE(page);
    EXPECT_EQ(page->urlString, DataConfig::GET_BASE_URL() + "/site/suggestion/index");
    EXPECT_FALSE(loginWindowShown());
}

TEST_F(Centre, ThePanelAsRendered) {
    runAs("QuvTarsel");
    signIn({kHeadTeacher});
    mountPanel();
    keepScreenshot("centre-panel");
    // The panel's ground is the theme's picture, not the window's white.
    auto shot = screen();
    ASSERT_TRUE(shot);
    // The corner must be strong in red and weak in blue. White has full blue and fails the second
    // check, so a panel whose picture is missing over a white window is caught.
    const auto corner = shot->pixel(4, 1100);
    EXPECT_GT(corner.r, 0.8) << describe(corner);
    EXPECT_LT(corner.b, 0.5) << describe(corner);
}

TEST_F(Centre, EachEditionsPanelHasItsOwnColour) {
    // Goes through the look table itself, so an edition added there is covered without a change
    // here.
    for (const auto& [name, row] : editionRows(PersonalCenterLook::table())) {
        const PersonalCenterLook& look = *row;
        SCOPED_TRACE(name);
        runAs(name);
        signIn({kParent});
        mountPanel();
        auto shot = screen();
        ASSERT_TRUE(shot);
        // Near the panel's top left, clear of the picture's rings: the edition's
        // theme colour under the picture, or the side-menu colour.
        const auto ground = shot->pixel(2 * 120, 2 * 20);
        EXPECT_TRUE(near(ground, look.backgroundPicture ? BaseHelperTheme::currentThemeColor()
                                                        : BaseHelperTheme::leftMenuThemeColor()))
            << describe(ground);
        // Skipped for editions whose theme colour equals that of Tarsel, where the check could not
        // hold. For the others it catches a panel that kept Tarsel's colour instead of taking its
        // own.
        if (!(BaseHelperTheme::currentThemeColor() == BaseHelperTheme::tarselThemeColor())) {
            EXPECT_FALSE(near(ground, BaseHelperTheme::tarselThemeColor())) << "not the orange of one edition";
        }
        // The mounted panel was not kept in a variable, so it is taken off the window here, before
        // the role and the user are cleared and the next edition starts.
        window->setRootViewController(nullptr);
        QuvGlobal::sharedQuvGlobal()->setCurrentRole(nullptr);
        QuvGlobal::sharedQuvGlobal()->setUserModel(nullptr);
    }
}

TEST_F(Centre, AClosedPanelDecodesItsPictureOnlyWhenItOpens) {
    runAs("QuvTarsel");
    signIn({kHeadTeacher});
    auto panel = mountPanel(false);
    auto background = std::dynamic_pointer_cast<platform::ui::ImageView>(panel.centre->view()->subviews().front());
    ASSERT_TRUE(background);
    ASSERT_TRUE(background->image());
    // Renders the window once with the panel closed. The picture is already assigned at this
    // point, so decoding it too early would show in the check that follows; without the rendering
    // that check would pass for the wrong reason.
    ASSERT_TRUE(screen());
    EXPECT_FALSE(background->image()->isDecoded()) << "drawn while the panel is closed";
    panel.drawer->openLeft(false);
    letTimePass();
    layOut();
    auto shot = screen();
    ASSERT_TRUE(shot);
    EXPECT_TRUE(background->image()->isDecoded());
    const auto corner = shot->pixel(4, 1100);
    EXPECT_GT(corner.r, 0.8) << describe(corner);
    EXPECT_LT(corner.b, 0.5) << describe(corner);
}

}  // namespace
