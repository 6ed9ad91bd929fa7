// The class code screen: the QR page (100218 on the system module) or the
// class code page (100217), the switch of the head teacher of that class
// (100219, put back when the change fails, one change at a time), the
// scrollable height with and without it, copying the code, saving the QR
// picture into the photo library and sharing it through ShareHelper.
#include <gtest/gtest.h>

#include <filesystem>

#include "contacts/ClassCodeViewController.h"
#include "platform/devices/PhotoLibrary.h"
#include "platform/devices/ShareSDK.h"
#include "platform/foundation/Bundle.h"
#include "platform/ui/Application.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Switch.h"
#include "platform/ui/Window.h"
#include "tests/contacts/ContactScreensFixture.h"
#include "tests/support/EditionRows.h"
#include "tests/support/TestImages.h"
#include "tests/support/Waiting.h"
#include "views/popups/TextCopyImgSaveView.h"

using namespace quv;
using namespace quv::test;
namespace ui = platform::ui;

namespace {

// Signs in the head teacher of class 4001, the class that open() uses by default, so the switch
// row is present unless a test changes the role.
class ClassCode : public ContactScreensTest {
protected:
    void SetUp() override {
        ContactScreensTest::SetUp();
        signInAs(personType::kTeacher);
        headTeacherOf(4001, true);
    }
    // Edits the signed-in role in the shared QuvGlobal, so it has to run after signInAs, and
    // before open() if a screen is to be built from it. Here subRoleType 5 marks the head teacher
    // and 0 a plain teacher.
    static void headTeacherOf(int64_t classId, bool head) {
        QuvGlobal::sharedQuvGlobal()->updateCurrentRole([&](RoleModel& r) {
            r.classId = classId;
            r.subRoleType = head ? 5 : 0;
        });
    }
    std::string contacts() { return DataConfig::GET_CONTACTS_MODULE(); }
    // Fills in the class and the type before hosting, since the type decides which page is built:
    // 1 for the QR picture, 2 for the class code. Each call replaces the screen and the navigation
    // controller of the one before.
    std::shared_ptr<ClassCodeViewController> open(uint64_t type, const std::string& classId = "4001") {
        screen = std::make_shared<ClassCodeViewController>();
        screen->classId = classId;
        screen->className = "三年级一班";
        screen->type = type;
        nav = host(screen);
        return screen;
    }
    std::shared_ptr<ClassCodeViewController> screen;
    std::shared_ptr<BaseNavigationViewController> nav;
};

// Both answers say canInviteUser false, the opposite of the switch's starting state, so seeing it
// go off proves that the answer was applied.
TEST_F(ClassCode, EachTypeShowsItsPageAndTheSwitchFollowsTheServer) {
    backend.on(Route("/qr.png"), Reply{.contentType = "image/png",
                                       .body = solidImage({20, 20}, ui::Color::black())->pngData(),
                                       .untransformed = true});
    reply(DataConfig::GET_SYS_MODULE(), ContactModuleData::kInviteQRCmd,
          {{"inviteQRCode", backend.baseUrl() + "/qr.png"}, {"canInviteUser", false}});
    // The code arrives as a number and has to appear as plain digits, 482913.
    reply(contacts(), ContactModuleData::kInviteCodeCmd, {{"inviteCode", 482913}, {"canInviteUser", false}});
    struct Case {
        uint64_t type;
        std::string title;
        bool qr, barButton;
        int64_t cmd;
    };
    for (const Case& c : std::vector<Case>{{1, "三年级一班二维码", true, true, ContactModuleData::kInviteQRCmd},
                                           {2, "三年级一班班级码", false, false, ContactModuleData::kInviteCodeCmd}}) {
        SCOPED_TRACE(c.title);
        open(c.type);
        EXPECT_EQ(screen->title(), c.title);
        // Exactly one of the two views exists on a page; the other getter gives null.
        EXPECT_EQ(screen->qrImgView() != nullptr, c.qr);
        EXPECT_EQ(screen->codeLabel() != nullptr, !c.qr);
        EXPECT_EQ(screen->barButton() != nullptr, c.barButton);
        ASSERT_TRUE(screen->switchBtn());
        // The code and the switch state come in the same answer, so once the switch is off the
        // label can be read without another wait. The picture needs a request of its own and is
        // waited for separately.
        ASSERT_TRUE(WAIT_FOR(!screen->switchBtn()->isOn())) << "the switch starts on and follows";
        if (!c.qr) {
            EXPECT_EQ(screen->codeLabel()->text(), "482913");
            EXPECT_TRUE(screen->codeLabel()->font().bold);
            EXPECT_EQ(screen->codeLabel()->font().pointSize, 45);
        } else {
            ASSERT_TRUE(WAIT_FOR(screen->qrImgView()->image() != nullptr));
        }
        letTimePass();
    }
    // The loop opened both pages, so a single QR request also shows that the class code page did
    // not send one.
    auto bodies = bodiesFor(DataConfig::GET_SYS_MODULE(), ContactModuleData::kInviteQRCmd);
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(bodies[0]["classId"].get<int64_t>(), 4001);
    keepScreenshot("class-code");
}

// Checks the two independent choices of a look: pictureCard decides the picture's width and
// whether the hints appear, shareAtOnce what the bar button does.
TEST_F(ClassCode, EveryLookShowsOnItsEditionsQrPage) {
    for (const auto& [name, row] : editionRows(ClassCodeLook::table())) {
        const ClassCodeLook& look = *row;
        SCOPED_TRACE(name);
        runAs(name);
        reply(DataConfig::GET_SYS_MODULE(), ContactModuleData::kInviteQRCmd, {{"canInviteUser", false}});
        // Without this the wait for one request could be met by the previous edition's.
        backend.clearRequests();
        open(1);
        // Compares addresses, so the screen must use this very row of the table and not a copy or
        // an equal one.
        EXPECT_EQ(&screen->look(), &look);
        ASSERT_TRUE(
            backend.waitForRequests(commandRoute(DataConfig::GET_SYS_MODULE(), ContactModuleData::kInviteQRCmd), 1));
        letTimePass(3000);
        ASSERT_TRUE(screen->qrImgView());
        EXPECT_EQ(screen->qrImgView()->frame().width(), look.pictureCard ? 160 : 220);
        EXPECT_EQ(showsText("操作指引:"), !look.pictureCard);
        EXPECT_EQ(showsText("请谨慎发送，确保本班沟通安全"), !look.pictureCard);
        // The bar button opens the menu of saving and sharing unless it shares at once.
        ASSERT_TRUE(screen->barButton());
        ASSERT_TRUE(tap(*screen->barButton()));
        auto menu = ui::PopupMenu::shownIn(*ui::Window::keyWindow());
        // A tap leads to one of two outcomes, the menu or the alert, and each is checked for being
        // absent as well as present.
        EXPECT_EQ(menu != nullptr, !look.shareAtOnce);
        // Sharing at once asks for the chat app, which this machine does not have.
        EXPECT_EQ(answerAlert("取消").has_value(), look.shareAtOnce);
        if (menu) {
            menu->dismiss();
        }
        // Takes the screen down completely and lets time run before the next runAs, so that
        // nothing of this edition's page is left when the edition changes.
        window->setRootViewController(nullptr);
        nav.reset();
        screen.reset();
        letTimePass(3000);
    }
}

// The row needs both conditions, the role of head teacher and the matching class; the second and
// third cases each lack one of them.
TEST_F(ClassCode, OnlyTheHeadTeacherOfThatClassGetsTheSwitchRow) {
    struct Case {
        const char* name;
        int64_t roleClass;
        bool head;
        bool row;
    };
    // Filled by the first case and read by the others, so the case with the row has to stay first.
    // The page without the row is shorter by exactly 65.
    double withRow = 0;
    for (const Case& c : std::vector<Case>{{"the head teacher of the class", 4001, true, true},
                                           {"a teacher of the class", 4001, false, false},
                                           {"the head teacher of another class", 4002, true, false}}) {
        SCOPED_TRACE(c.name);
        headTeacherOf(c.roleClass, c.head);
        open(2);
        EXPECT_EQ(screen->showsSwitchRow(), c.row);
        if (c.row) {
            withRow = screen->contentHeight();
        } else {
            EXPECT_EQ(screen->contentHeight(), withRow - 65);
        }
        letTimePass(3000);
    }
}

TEST_F(ClassCode, TurningJoiningOffSendsItAndAFailurePutsTheSwitchBack) {
    reply(contacts(), ContactModuleData::kInviteCodeCmd, {{"inviteCode", 12}, {"canInviteUser", true}});
    replyFailure(contacts(), ContactModuleData::kOpenInviteCmd, 7, "暂不能关闭");
    open(2);
    // Waits for the opening answer before touching the switch. That answer also carries
    // canInviteUser, and if it came after the tap it could turn the switch back on by itself.
    ASSERT_TRUE(WAIT_FOR(screen->codeLabel()->text() == "12"));
    letTimePass();
    // Keeps the change unanswered, so that the state in between can be read: the switch already
    // shows off but takes no further change. Only after the release does the failure put it back
    // on.
    auto held = backend.hold(commandRoute(contacts(), ContactModuleData::kOpenInviteCmd));
    ASSERT_TRUE(tap(*screen->switchBtn()));
    EXPECT_FALSE(screen->switchBtn()->isOn());
    EXPECT_FALSE(screen->switchBtn()->isEnabled()) << "one change at a time";
    held.release();
    ASSERT_TRUE(WAIT_FOR(screen->switchBtn()->isOn()));
    EXPECT_TRUE(overlayShows("暂不能关闭"));
    auto bodies = bodiesFor(contacts(), ContactModuleData::kOpenInviteCmd);
    ASSERT_EQ(bodies.size(), 1u);
    // isOpen carries the wanted new state, 0 for off, and not the state before the tap.
    EXPECT_EQ(bodies[0]["isOpen"].get<int64_t>(), 0);
    EXPECT_EQ(bodies[0]["type"].get<int64_t>(), 2);
    // A long press on the code offers to copy it.
    letTimePass(3000);
    ASSERT_TRUE(input.longPress(*screen->codeLabel()));
    EXPECT_TRUE(showsText(TextCopyImgSaveView::kCopyText));
}

// Separates the two stages of loading: the answer gives the view a placeholder, and the picture
// follows later. Only the picture may be saved or shared.
TEST_F(ClassCode, TheQrPictureIsSavedAndShared) {
    // Starts from the existing settings and changes SharingKeys alone, so the override keeps the
    // other values. Keys, SDK and the app's scheme are all in place before the screen opens.
    nlohmann::json settings = platform::Bundle::main().infoValue("QuvSettings");
    settings["SharingKeys"] = {
        {edition::kTarsel,
         {{"appKey", "key-tarsel"},
          {"weixin", nlohmann::json::array({{{"appId", "wx-one"}, {"appSecret", "sec-one"}}})}}}};
    platform::Bundle::main().overrideInfo("QuvSettings", settings);
    auto sdk = std::make_shared<platform::LocalShareSDK>();
    platform::ShareSDK::install(sdk);
    ui::Application::shared()->registerInstalledScheme("weixin");
    backend.on(Route("/qr.png"), Reply{.contentType = "image/png",
                                       .body = solidImage({20, 20}, ui::Color::black())->pngData(),
                                       .untransformed = true});
    reply(DataConfig::GET_SYS_MODULE(), ContactModuleData::kInviteQRCmd,
          {{"inviteQRCode", backend.baseUrl() + "/qr.png"}, {"canInviteUser", true}});
    // Saving before the picture has come says it failed, also once the
    // answer has put the placeholder into the view: the picture is held
    // until then, however fast the machine.
    auto held = backend.hold(Route("/qr.png"));
    open(1);
    // A non-null image is not yet the picture here, since /qr.png is still held; what the view
    // shows is the placeholder.
    ASSERT_TRUE(WAIT_FOR(screen->qrImgView()->image() != nullptr));
    screen->saveImageInSystemAlbum();
    EXPECT_TRUE(overlayShows(ClassCodeViewController::kSaveFailedText));
    letTimePass(3000);
    auto roll = platform::PhotoLibrary::sharedPhotoLibrary()->cameraRoll();
    // The folder may not exist before the first save, and is_empty throws on a missing path, so
    // existence is tested first.
    EXPECT_TRUE(!std::filesystem::exists(roll) || std::filesystem::is_empty(roll)) << "the placeholder was saved";
    held.release();
    // qrPicture() stays null until the real picture has arrived, which makes it the value to wait
    // for, unlike the view's image.
    ASSERT_TRUE(WAIT_FOR(screen->qrPicture() != nullptr));
    EXPECT_EQ(screen->qrImgView()->image(), screen->qrPicture());
    letTimePass(3000);
    ASSERT_TRUE(tap(*screen->barButton()));
    auto menu = ui::PopupMenu::shownIn(*ui::Window::keyWindow());
    ASSERT_TRUE(menu);
    ASSERT_EQ(menu->itemButtons().size(), 2u);
    // The first of the two menu items saves. The saved text is waited for before the folder is
    // read, so the file has been written by then.
    ASSERT_TRUE(tap(*menu->itemButtons()[0]));
    ASSERT_TRUE(WAIT_FOR(overlayShows(ClassCodeViewController::kSavedText)));
    EXPECT_FALSE(std::filesystem::is_empty(roll));
    letTimePass(3000);
    screen->shareTopic();
    // The share is recorded by the time shareTopic returns, so no wait is needed. The ASSERT
    // guards the indexing of the next two lines.
    ASSERT_EQ(sdk->shares().size(), 1u);
    EXPECT_TRUE(sdk->shares()[0].sheet);
    EXPECT_TRUE(sdk->shares()[0].image);
}

}  // namespace
