// The settings list through the event layer against the loopback back end:
// its lists by role, sign-in, channel and edition; the push switch on, off,
// failing, refused by the system and signed out; the four clear-cache
// choices with what they remove and keep; the version rows; the feature
// introduction by edition; the guide pages; the hidden one-second press;
// and the screen as rendered.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "data/AttachmentModels.h"
#include "data/AttachmentTables.h"
#include "data/DBHelper.h"
#include "data/DataConfig.h"
#include "helpers/BaseHelperFolders.h"
#include "logic-bases/BaseLogicViewController.h"
#include "logic-bases/WebViewController.h"
#include "login/FirstLoginStartPageView.h"
#include "login/IntroduceView.h"
#include "messages/MessageConstants.h"
#include "messages/MessageModels.h"
#include "messages/MessageTables.h"
#include "platform/devices/ImageCache.h"
#include "platform/devices/RemoteNotifications.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/NetworkMonitor.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Switch.h"
#include "session/BasicModuleData.h"
#include "session/UserModuleData.h"
#include "settings/setup/SetupLook.h"
#include "settings/setup/SetupViewController.h"
#include "tests/settings/CentreFixture.h"
#include "tests/support/OverlayTexts.h"
#include "tests/support/Waiting.h"
#include "views/alerts/TzPopView.h"

using namespace quv;
using namespace quv::test;

namespace {

using Lists = SetupViewController::Lists;
namespace fs = std::filesystem;

// The roles share a name and differ in id, type and class. Type 1 is what the list test passes as
// the teacher flag; id and type also appear in the stored push key, as in "kMessageNotifi_6006_2".
const CentreRole kSetupTeacher{.id = 5003, .type = 1, .name = "赵敏", .className = "三年级二班"};
const CentreRole kSetupParent{.id = 6006, .type = 2, .name = "赵敏", .className = "三年级一班"};

// Keeps the settings screen's usual starting state and the small lookups the tests share. The
// edition, channel and role are left to each test, which must set them before calling `open()`.
class Settings : public CentreTest {
protected:
    void SetUp() override {
        CentreTest::SetUp();
        // Push counts as allowed by the system unless a test says otherwise; with it refused, a
        // switch that was never stored is drawn off and a tap sends nothing.
        platform::RemoteNotifications::setRegistered(true);
    }
    // The layout pass after hosting builds the rows, so their switches exist when the caller asks
    // for them.
    std::shared_ptr<SetupViewController> open() {
        auto setup = std::make_shared<SetupViewController>();
        host(setup);
        layOut();
        return setup;
    }
    std::string user() { return DataConfig::GET_USER_MODULE(); }
    // Gives null when the lists have no push row, for example when signed out, so callers check it
    // before use.
    std::shared_ptr<platform::ui::Switch> pushSwitch(SetupViewController& setup) {
        layOut();
        return setup.msgSwitch();
    }
    // Three answers are possible: stored on, stored off, and nothing stored. A value that is not a
    // boolean counts as nothing, so a wrongly typed entry cannot pass for "off".
    static std::optional<bool> storedPush() {
        auto value = platform::UserDefaults::standard()->objectForKey(SetupViewController::pushSettingKey());
        if (!value || !value->is_boolean()) return std::nullopt;
        return value->get<bool>();
    }
    bool overlays(const std::string& text) { return textsHold(progressOverlayTexts(), text); }
    // The choices appear only after the row is tapped, so the helper waits and lays out again
    // before it looks for the button by its text. A failed assertion here leaves the helper only;
    // the calling test goes on to its own checks.
    void chooseClearing(SetupViewController& setup, const std::string& choice) {
        ASSERT_TRUE(tapIn(*setup.view(), SetupViewController::kClearRow));
        letTimePass();
        layOut();
        auto button = byText(choice);
        ASSERT_TRUE(button) << choice;
        tap(*button);
        letTimePass();
    }
    static void writeFile(const fs::path& path) {
        // An output stream does not create missing directories, and the clearing removes the whole
        // folder, so the path is made anew each time. The temporary stream closes at the end of
        // its statement, so the bytes are on disk on return.
        fs::create_directories(path.parent_path());
        std::ofstream(path) << "bytes";
    }
};

// Each case is checked twice: through the static `listsFor` with explicit arguments, and through a
// screen that works out the same facts from the bundle and the current role. A mismatch in only
// one shows which side went wrong.
TEST_F(Settings, ListsFollowTheRoleTheSignInTheChannelAndTheEdition) {
    const std::vector<std::string> versionLast = {"检查更新", "功能介绍", "欢迎页"};
    const std::vector<std::string> currentLast = {"当前版本", "功能介绍", "欢迎页"};
    const std::vector<std::string> first = {"消息通知", "清除缓存"};
    struct Case {
        const char* edition;
        std::optional<CentreRole> role;
        bool appStore;
        Lists lists;
    };
    // The lock section shows how the conditions combine. In QuvTarsel a teacher has it outside the
    // App Store build, a parent only inside it, and in QuvSorvik a parent lacks it even there. A
    // case with no role is signed out and loses the push row.
    const Case cases[] = {
        {.edition = "QuvTarsel", .role = kSetupParent, .appStore = false, .lists = {first, versionLast}},
        {.edition = "QuvTarsel", .role = kSetupParent, .appStore = true, .lists = {first, {"密码锁设置"}, currentLast}},
        {.edition = "QuvTarsel",
         .role = kSetupTeacher,
         .appStore = false,
         .lists = {first, {"密码锁设置"}, versionLast}},
        {.edition = "QuvKesmar", .appStore = false, .lists = {{"清除缓存"}, versionLast}},
        {.edition = "QuvSorvik", .role = kSetupParent, .appStore = true, .lists = {first, currentLast}},
        {.edition = "QuvWendaroProvince",
         .role = kSetupParent,
         .appStore = false,
         .lists = {first, {"检查更新", "功能介绍", "欢迎页", "更新记录"}}},
        {.edition = "QuvWendaroProvince",
         .appStore = true,
         .lists = {{"清除缓存"}, {"当前版本", "功能介绍", "欢迎页", "更新记录"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.edition) + (c.role ? " " + std::to_string(c.role->type) : " signed out") +
                     (c.appStore ? " App Store" : ""));
        runAs(c.edition);
        platform::Bundle::main().overrideInfo("MOBILE_CHANNEL_IS_APPSTORE", c.appStore);
        // The role of the previous case is dropped first, because the signed-out cases do not sign
        // in and would otherwise inherit it.
        QuvGlobal::sharedQuvGlobal()->setCurrentRole(nullptr);
        if (c.role) signIn({*c.role});
        EXPECT_EQ(SetupViewController::listsFor(c.role && c.role->type == 1, c.role.has_value(), c.appStore,
                                                SetupLook::of(c.edition)),
                  c.lists);
        auto setup = open();
        ASSERT_EQ(setup->dataSources(), c.lists);
        // What the rows show: the two switches with their rows, the version on its row.
        const bool push = c.lists.front().front() == "消息通知";
        // Three sections occur in this table only when the lock has its own, so the count stands
        // for the lock row. A new case with another extra section would need a different test
        // here.
        const bool lock = c.lists.size() == 3;
        EXPECT_EQ(setup->msgSwitch() != nullptr, push);
        EXPECT_EQ(setup->lockSwitch() != nullptr, lock);
        EXPECT_TRUE(showsText(BaseHelperFolders::appVersionNum()));
    }
}

// The order under test is: the tap stores the new value, the request goes out, and a failed answer
// puts the old value back. Holding the answer makes the middle state visible.
TEST_F(Settings, ThePushSwitchStoresAtOnceSendsAndGoesBackOnFailure) {
    struct Case {
        const char* name;
        // Left empty, the key is absent when the screen opens. The row then follows the system's
        // permission: on if alerts are allowed, off if refused.
        std::optional<bool> stored;  // before the screen opens
        bool systemAllows = true;
        bool fails = false;
        bool shownOn;                   // as the row is first drawn
        std::optional<bool> whileSent;  // stored while the request is out
        std::optional<bool> storedAfter;
        bool onAfter;
        std::optional<int> sentOpen;  // "open" of 10006; nullopt when nothing is sent
        std::string text;
    };
    // In "off, failing" nothing is stored and the row is drawn on. The tap stores false and sends
    // open 0, then the failure writes true. The key thus ends with an explicit true, not absent as
    // it began.
    const Case cases[] = {
        {.name = "off",
         .shownOn = true,
         .whileSent = false,
         .storedAfter = false,
         .onAfter = false,
         .sentOpen = 0,
         .text = "设置成功"},
        {.name = "off, failing",
         .fails = true,
         .shownOn = true,
         .whileSent = false,
         .storedAfter = true,
         .onAfter = true,
         .sentOpen = 0,
         .text = "服务忙，请稍后再试"},
        {.name = "on",
         .stored = false,
         .shownOn = false,
         .whileSent = true,
         .storedAfter = true,
         .onAfter = true,
         .sentOpen = 1,
         .text = "设置成功"},
        {.name = "on while the system refuses alerts",
         .stored = false,
         .systemAllows = false,
         .shownOn = false,
         .storedAfter = false,
         .onAfter = true},
        {.name = "never stored, the system refusing", .systemAllows = false, .shownOn = false, .onAfter = true},
    };
    runAs("QuvTarsel");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        signIn({kSetupTeacher});
        auto defaults = platform::UserDefaults::standard();
        // Every case uses the same role and so the same key. Without the removal, the second case
        // would start from the false the first one left.
        defaults->removeObjectForKey(SetupViewController::pushSettingKey());
        if (c.stored) defaults->setBool(*c.stored, SetupViewController::pushSettingKey());
        platform::RemoteNotifications::setRegistered(c.systemAllows);
        if (c.fails) {
            replyFailure(user(), UserModuleData::kEnablePushCmd, 0, "服务忙，请稍后再试");
        } else {
            reply(user(), UserModuleData::kEnablePushCmd);
        }
        // Requests made so far, by sign-in or earlier cases, are forgotten, so the wait for one
        // request and the count of one body concern this tap only.
        backend.clearRequests();
        // The hold is in place before the tap, so the answer cannot arrive before the stored value
        // has been read.
        auto hold = backend.hold(commandRoute(user(), UserModuleData::kEnablePushCmd));
        auto setup = open();
        auto toggle = pushSwitch(*setup);
        ASSERT_TRUE(toggle);
        EXPECT_EQ(toggle->isOn(), c.shownOn);
        tap(*toggle);
        if (c.sentOpen) {
            // The request must have reached the back end first; only then does the stored value
            // show what was kept while the answer was still out.
            ASSERT_TRUE(backend.waitForRequests(commandRoute(user(), UserModuleData::kEnablePushCmd), 1));
            EXPECT_EQ(storedPush(), c.whileSent) << "stored before the answer";
        }
        hold.release();
        letTimePass();
        // Read after the release and a pause, so a request sent late, or sent where none is
        // expected, would be counted too.
        const auto bodies = bodiesFor(user(), UserModuleData::kEnablePushCmd);
        if (c.sentOpen) {
            ASSERT_TRUE(WAIT_FOR(overlays(c.text))) << ::testing::PrintToString(progressOverlayTexts());
            ASSERT_EQ(bodies.size(), 1u);
            EXPECT_EQ(bodies.front()["open"], *c.sentOpen);
        } else {
            EXPECT_TRUE(bodies.empty());
        }
        EXPECT_EQ(storedPush(), c.storedAfter);
        EXPECT_EQ(toggle->isOn(), c.onAfter);
        // The overlay has to be gone before the next case. "设置成功" is expected by two of them, and
        // a leftover text would satisfy the wrong one.
        letTimePass(3000);
    }
}

TEST_F(Settings, SignedOutThePushSwitchGoesBackAndAsksForASignIn) {
    runAs("QuvTarsel");
    signIn({kSetupParent});
    auto setup = open();
    auto toggle = pushSwitch(*setup);
    // A parent with nothing stored starts with the switch on, which gives the tap something to go
    // back to.
    ASSERT_TRUE(toggle && toggle->isOn());
    // The session ends while the screen is open.
    QuvGlobal::sharedQuvGlobal()->setCurrentRole(nullptr);
    tap(*toggle);
    letTimePass();
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(overlays("请先登录再操作此功能"));
    EXPECT_TRUE(bodiesFor(user(), UserModuleData::kEnablePushCmd).empty());
    // The key is spelled out because no role is signed in any more. 6006 and 2 are the id and type
    // of the parent who opened the screen; nothing may have been stored under them.
    EXPECT_FALSE(platform::UserDefaults::standard()->objectForKey("kMessageNotifi_6006_2"));
}

// All the data is put in place before the first choice, and one screen then runs through the four
// clearings. Each clearing thus happens while the data of the later ones is still there.
TEST_F(Settings, EachClearingRemovesItsFilesOrRowsAndSaysSo) {
    runAs("QuvTarsel");
    signIn({kSetupTeacher});
    const fs::path caches = platform::sandbox::caches();
    // Chat records: a message with a picture, a conversation and a fixed
    // conversation row; a homework draft's picture and voice.
    auto message = std::make_shared<MessageTableRow>();
    message->msgId = "m1";
    message->chatId = "6006";
    message->chatType = chatType::kParent;
    message->sendType = sendType::kPerson;
    message->content = "明天见";
    message->dt = platform::Date::now();
    ASSERT_TRUE(MessageTable::sharedMessageTable()->saveMessage(*message));
    // This adds the ordinary conversation row that clearing must remove; the row inserted next is
    // the fixed one that must stay.
    ASSERT_TRUE(RecentChatTable::sharedRecentChatTable()->inserOrUpdateChatByMessageRows({message}, true));
    ASSERT_TRUE(DBHelper::sharedDBHelper()->imp()->insertDataToTable("recentChat",
                                                                     {{"chatId", "notice"},
                                                                      {"sendType", 4},
                                                                      {"subSendType", 0},
                                                                      {"recentChatType", recentChatType::kFixed},
                                                                      {"unReadCount", 1},
                                                                      {"dt", "2099-01-01 00:00:00.000"}},
                                                                     {}, false));
    // One picture is filed twice, under the message and under the homework draft. Clearing the
    // chat may take only the first, so the deletion has to go by master type and not by path.
    ImageModel picture;
    picture.thumb = picture.original = "/p/1.jpg";
    ASSERT_TRUE(ImageTable::sharedImageTable()->insertImage(picture, MasterType::kMessage, "m1"));
    ASSERT_TRUE(ImageTable::sharedImageTable()->insertImage(picture, MasterType::kHomework, "draft"));
    AudioModel voice;
    voice.url = "/v/1.amr";
    ASSERT_TRUE(AudioTable::sharedAudioTable()->insertAudio(voice, MasterType::kHomework, "draft"));
    // With no condition given, the count covers the whole table.
    auto count = [](const std::string& table, const SqlStatement& where = {}) {
        return DBHelper::sharedDBHelper()->imp()->countRowToTable(table, where);
    };
    // The picture's content does not matter, so the drawing callback is empty. It only has to make
    // the cache's disk count differ from zero before its case runs.
    auto image = platform::ui::Image::drawn({4, 4}, 1, [](cairo_t*) {});
    platform::ImageCache::sharedImageCache()->storeImage(image, "http://127.0.0.1/a.png", true);
    writeFile(caches / "audio" / "clip.amr");
    writeFile(caches / "filemanager" / "plan.doc");

    // `gone` is evaluated before and after the choice, so it has to look at the disk or database
    // afresh on each call and not at a captured result.
    struct Case {
        std::string choice, text;
        std::function<bool()> gone;
    };
    const Case cases[] = {
        {.choice = "清除音频缓存", .text = "删除音频缓存成功", .gone = [&] { return !fs::exists(caches / "audio"); }},
        {.choice = "清除文件缓存",
         .text = "删除文件缓存成功",
         .gone = [&] { return !fs::exists(caches / "filemanager"); }},
        {.choice = "清除图片缓存",
         .text = "删除图片缓存成功",
         .gone = [] { return platform::ImageCache::sharedImageCache()->getDiskCount() == 0; }},
        {.choice = "清除所有聊天记录",
         .text = "删除聊天记录成功",
         .gone =
             [&] {
                 // Two counts on recentChat are needed. One row of type 1 shows that the fixed row
                 // stayed, and one row in all shows that the ordinary conversation went. The
                 // pictures are counted by master type, as the homework one remains.
                 return count("message") == 0 && count("recentChat", SqlStatement("recentChatType = 1")) == 1 &&
                        count("recentChat") == 1 && count("image", SqlStatement("masterType = 0")) == 0;
             }},
    };
    auto setup = open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.choice);
        // This must be false first, or the check after the tap would prove nothing. It also shows
        // that the clearings before it left this case's data alone.
        EXPECT_FALSE(c.gone());
        chooseClearing(*setup, c.choice);
        EXPECT_TRUE(c.gone());
        EXPECT_TRUE(overlays(c.text)) << ::testing::PrintToString(progressOverlayTexts());
        // Each clearing shows its own overlay. Waiting it out keeps the texts apart, and after the
        // last case it leaves the screen empty for the cancel check below.
        letTimePass(4000);
    }
    // What the chat records leave: the homework draft's picture and voice.
    EXPECT_EQ(ImageTable::sharedImageTable()->getImagesWithMasterType(MasterType::kHomework, "draft").size(), 1u);
    EXPECT_EQ(AudioTable::sharedAudioTable()->getAudiosWithMasterType(MasterType::kHomework, "draft").size(), 1u);

    // "取消" does nothing and says nothing.
    writeFile(caches / "audio" / "clip.amr");
    // The audio folder went in the first case, so the file was written again; its survival shows
    // that cancelling deletes nothing.
    chooseClearing(*setup, "取消");
    EXPECT_TRUE(fs::exists(caches / "audio" / "clip.amr"));
    EXPECT_TRUE(progressOverlayTexts().empty()) << ::testing::PrintToString(progressOverlayTexts());
}

TEST_F(Settings, TheVersionRowChecksOutsideTheAppStoreBuildOnly) {
    runAs("QuvTarsel");
    signIn({kSetupParent});
    const std::string basic = DataConfig::GET_BASIC_MODULE();
    // Counts all the checks the back end has seen so far, so later use compares a before and an
    // after, not a fixed number.
    auto checks = [&] { return bodiesFor(basic, BasicModuleData::kUpgradeCheckCmd).size(); };

    // The current version: the overlay until the answer, then the alert.
    reply(basic, BasicModuleData::kUpgradeCheckCmd, {{"hasNew", false}, {"isHardUpgrade", false}});
    // With the answer held, the checking overlay can be seen. Once released, the overlay has to
    // give way to the alert.
    auto hold = backend.hold(commandRoute(basic, BasicModuleData::kUpgradeCheckCmd));
    auto setup = open();
    ASSERT_TRUE(tapIn(*setup->view(), SetupViewController::kCheckRow));
    ASSERT_TRUE(backend.waitForRequests(commandRoute(basic, BasicModuleData::kUpgradeCheckCmd), 1));
    EXPECT_TRUE(overlays(SetupViewController::kCheckingText));
    hold.release();
    ASSERT_TRUE(WAIT_FOR(!platform::ui::AlertView::visibleAlerts().empty()));
    letTimePass();
    EXPECT_FALSE(overlays(SetupViewController::kCheckingText));
    EXPECT_EQ(answerAlert("确定"), std::optional<std::string>(BaseLogicViewController::kUpToDateText));

    // A newer one: the offer, whose download goes to the system only.
    platform::NetworkMonitor::setStatusForTesting(platform::NetworkMonitor::kReachableViaWiFi);
    reply(basic, BasicModuleData::kUpgradeCheckCmd,
          {{"hasNew", true}, {"isHardUpgrade", false}, {"appVersion", "9.0"}, {"downUrl", "https://example.test/quv"}});
    ASSERT_TRUE(tapIn(*setup->view(), SetupViewController::kCheckRow));
    std::shared_ptr<TzPopView> offer;
    // The offer appears some time after the tap and not inside the setup view, so every window is
    // searched on each poll until a view of the pop-up's type turns up.
    ASSERT_TRUE(waitFor("offer != nullptr", [&] {
        for (const auto& v : inWindows([](const platform::ui::View&) { return true; }))
            if (auto pop = std::dynamic_pointer_cast<TzPopView>(v)) offer = pop;
        return offer != nullptr;
    }));
    letTimePass();
    // Only the growth by one is checked, so addresses opened earlier do not matter.
    const size_t opened = platform::ui::Application::shared()->openedURLs().size();
    ASSERT_TRUE(tap(*offer->confirmButton()));
    letTimePass();
    ASSERT_EQ(platform::ui::Application::shared()->openedURLs().size(), opened + 1);
    EXPECT_EQ(platform::ui::Application::shared()->openedURLs().back(), "https://example.test/quv");

    // A failing check says so.
    replyFailure(basic, BasicModuleData::kUpgradeCheckCmd, 0, "忙");
    ASSERT_TRUE(tapIn(*setup->view(), SetupViewController::kCheckRow));
    ASSERT_TRUE(WAIT_FOR(overlays(SetupViewController::kCheckFailedText)));
    // Lets the failure text go before the next part looks at the overlays.
    letTimePass(3000);

    // In the App Store build the row reads "当前版本" and a tap checks nothing.
    platform::Bundle::main().overrideInfo("MOBILE_CHANNEL_IS_APPSTORE", true);
    const size_t before = checks();
    // The row's name is settled when the screen is built, so the channel change above needs a new
    // screen; the old one still has the check row.
    setup = open();
    ASSERT_TRUE(tapIn(*setup->view(), SetupViewController::kVersionRow));
    letTimePass();
    EXPECT_EQ(checks(), before);
    EXPECT_FALSE(overlays(SetupViewController::kCheckingText));
}

TEST_F(Settings, TheFeatureIntroductionOpensTheEditionsPage) {
    const std::string base = "http://127.0.0.1";
    struct Case {
        const char* edition;
        CentreRole role;
        std::string path;  // after the server's address
    };
    // The teacher and parent pages differ by file name in two editions: indextea.html against
    // index.html, and index_tea.html against index.html. The third marks the role in the query
    // instead.
    const Case cases[] = {
        {.edition = "QuvTarsel", .role = kSetupTeacher, .path = "/mobile3/introduction/indextea.html"},
        {.edition = "QuvTarsel", .role = kSetupParent, .path = "/mobile3/introduction/index.html"},
        {.edition = "QuvKesmar", .role = kSetupTeacher, .path = "/upfile/mobile/2.3/index_tea.html"},
        {.edition = "QuvKesmar", .role = kSetupParent, .path = "/upfile/mobile/2.3/index.html"},
        {.edition = "QuvWendaroProvince",
         .role = kSetupParent,
         .path = "/web/views/operateintroduce/tqa/index.html?ut=p"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.edition) + " " + std::to_string(c.role.type));
        runAs(c.edition);
        signIn({c.role});
        auto setup = open();
        ASSERT_TRUE(tapIn(*setup->view(), SetupViewController::kIntroductionRow));
        auto page = std::dynamic_pointer_cast<WebViewController>(setup->navigationController()->topViewController());
        ASSERT_TRUE(page);
        EXPECT_EQ(page->webViewType, 0);
        const std::string& url = page->webViewUrl;
        // The address is checked at both ends: it must begin with the current base address, found
        // at position 0, and end with the case's path. What stands between them is left open.
        EXPECT_EQ(url.rfind(DataConfig::GET_BASE_URL(), 0), 0u) << url;
        EXPECT_EQ(url.substr(url.size() - c.path.size()), c.path);
    }
    // Without a function address the one edition says so and opens nothing.
    runAs("QuvLunvar");
    signIn({kSetupParent});
    auto setup = open();
    ASSERT_TRUE(tapIn(*setup->view(), SetupViewController::kIntroductionRow));
    EXPECT_TRUE(overlays(SetupViewController::kNoFunctionAddressText));
    // Only the settings screen is on the stack, so no page was pushed along with the message.
    EXPECT_EQ(setup->navigationController()->viewControllers().size(), 1u);
}

TEST_F(Settings, TheGuidePagesShowAgainAndTheHiddenPressNeedsASecond) {
    struct Case {
        const char* edition;
        bool startPage;
    } cases[] = {{.edition = "QuvTarsel", .startPage = false}, {.edition = "QuvKesmar", .startPage = true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edition);
        runAs(c.edition);
        signIn({kSetupParent});
        auto setup = open();
        ASSERT_TRUE(tapIn(*setup->view(), SetupViewController::kGuideRow));
        letTimePass();
        // The guide lies in some window outside the settings view, so it is found by its type.
        // Which type counts depends on the edition: the start page for QuvKesmar, the introduction
        // for QuvTarsel.
        auto guide = inWindows([&](const platform::ui::View& v) {
            return c.startPage ? dynamic_cast<const FirstLoginStartPageView*>(&v) != nullptr
                               : dynamic_cast<const IntroduceView*>(&v) != nullptr;
        });
        EXPECT_EQ(guide.size(), 1u);
        // Taken down by hand, so that it does not cover the screen of the next case or the strip
        // pressed below.
        for (const auto& shown : guide) shown->removeFromSuperview();
    }
    runAs("QuvTarsel");
    auto setup = open();
    input.longPress(*setup->infoStrip(), platform::Duration(600));
    EXPECT_TRUE(progressOverlayTexts().empty()) << "a short press shows nothing";
    // The two presses, 600 and 1100, lie on either side of the one-second limit. The short one
    // comes first, while there is no overlay yet that could hide a wrong early response.
    input.longPress(*setup->infoStrip(), platform::Duration(1100));
    auto texts = progressOverlayTexts();
    ASSERT_FALSE(texts.empty());
    // Only the beginning and one marker inside the text are fixed, since the values between them
    // depend on the build.
    EXPECT_EQ(texts.front().rfind("channelType=", 0), 0u) << texts.front();
    EXPECT_NE(texts.front().find(",V(b):"), std::string::npos);
}

// Teacher and App Store build together give a list with both the push and the lock row, so one
// picture shows a switch that is on and one that is off.
TEST_F(Settings, TheScreenAsRendered) {
    runAs("QuvTarsel");
    platform::Bundle::main().overrideInfo("MOBILE_CHANNEL_IS_APPSTORE", true);
    signIn({kSetupTeacher});
    open();
    keepScreenshot("centre-settings");
    // The pixels below are read at fixed places in this picture, (515, 205) for the push track and
    // (585, 448) for the lock track. A change to row heights, margins or the order of rows moves
    // the switches and means choosing new points.
    auto shot = screen();
    ASSERT_TRUE(shot);
    // The push switch is drawn on (its track coloured), the lock switch off.
    const auto pushTrack = shot->pixel(515, 205), lockTrack = shot->pixel(585, 448);
    // Green has to exceed red by more than 0.2, which a white or grey track cannot do. The exact
    // shade stays free, while the switched-off track must be white to within 0.1.
    EXPECT_GT(pushTrack.g, pushTrack.r + 0.2) << describe(pushTrack);
    EXPECT_TRUE(near(lockTrack, platform::ui::Color::white(), 0.1)) << describe(lockTrack);
}

}  // namespace
