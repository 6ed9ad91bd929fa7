// The messages tab on screen: its rows, their taps, its layouts by edition
// and role, and what it rebuilds around new messages, login and logout.
#include <algorithm>

#include "contacts/PersonDetailViewController.h"
#include "core-session/QuvGlobal.h"
#include "data/DataConfig.h"
#include "data/Edition.h"
#include "desk/HomeModels.h"
#include "desk/MainIndexModuleData.h"
#include "messages/MessageListViewController.h"
#include "messages/MessageMainLook.h"
#include "messages/MessageMainViewController.h"
#include "messages/PopupControl.h"
#include "platform/ui/BarItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressOverlay.h"
#include "platform/ui/TableView.h"
#include "settings/functions/CPCollectionHandle.h"
#include "settings/functions/FunctionCollectionViewController.h"
#include "settings/functions/WdFunctionCollectionViewController.h"
#include "study/CPModuleData.h"
#include "tests/messages/MessageCentreFixture.h"
#include "tests/support/EditionRows.h"
#include "tests/support/OwnAddresses.h"
#include "tests/support/Waiting.h"
#include "utilities/TzStaticHelper.h"
#include "views/badges/NumberCircle.h"
#include "views/grids/TzCollectionCellModel.h"
#include "views/rows/TzIconTextCell.h"

namespace quv::test {
namespace {

namespace ui = platform::ui;
using nlohmann::json;

// Each open() replaces tab and nav, so one test can walk through several editions or roles in
// turn, and the helpers read whichever tab was opened last. tab is null until the first open(), so
// a test calls open() before it uses any of them.
class MessageTab : public MessageCentreTest {
protected:
    // Edition and sign-in are set before this call wherever the first load has to see them.
    // drain() comes last so that the work queued by hosting the tab has run before a test reads
    // the rows.
    void open() {
        tab = std::make_shared<MessageMainViewController>();
        nav = host(tab);
        drain();
    }
    // Keeps the order of the rows, so comparing the result with a list checks the sorting as well
    // as the titles.
    std::vector<std::string> titles() const {
        std::vector<std::string> list;
        for (const auto& row : tab->functionCollectionArray()) list.push_back(row->titleText);
        return list;
    }
    // Returns null when no row carries the title. Tests use that to tell the roles apart: the
    // teacher's rows hold "通知" where the other roles have "老师说".
    std::shared_ptr<TzIconTextCellModel> row(const std::string& title) const {
        for (const auto& each : tab->functionCollectionArray())
            if (each->titleText == title) return each;
        return nullptr;
    }
    // Finds the on-screen cell by way of the model: the index of the matching model is also its
    // row number in the table. The result is null when no model matches or when the table gives no
    // cell of the expected class.
    std::shared_ptr<TzIconTextCell> cell(const std::string& title) {
        const auto& rows = tab->functionCollectionArray();
        for (size_t i = 0; i < rows.size(); ++i) {
            if (rows[i]->titleText != title) continue;
            // The message rows are the last section of the table. That is section 0 when the table
            // has one section, and section 1 when the tools grid takes section 0.
            const long section = tab->mainTableView()->numberOfSections() - 1;
            return std::dynamic_pointer_cast<TzIconTextCell>(
                tab->mainTableView()->cellForRowAtIndexPath(ui::IndexPath::forRow(static_cast<long>(i), section)));
        }
        return nullptr;
    }
    // False means that the row has no cell or that the tap did not land. Time passes only after a
    // successful tap, which lets the opened screen arrive before the caller looks for it.
    bool tapRow(const std::string& title) {
        auto found = cell(title);
        if (!found || !tap(*found)) return false;
        letTimePass();
        return true;
    }

    std::shared_ptr<MessageMainViewController> tab;
};

// Follows one teacher through two pulls. The first runs before open(), so the rows are read from
// what is already stored; the second runs while the tab is open, so the new message has to reach
// the rows without another open().
TEST_F(MessageTab, ATeachersRowsCarryTheNewestMessagesAndFollowANewPull) {
    signIn(1);
    pull();
    open();
    // Every row of the teacher has a message; the newest first.
    EXPECT_EQ(titles(), (std::vector<std::string>{"通知", "班级公告", "作业", "聊天"}));
    auto chat = row("聊天");
    ASSERT_TRUE(chat);
    EXPECT_EQ(chat->subTitleText, "本周五数学小测验，请同学们复习第三单元。") << "the newer of the chat and the group";
    // 周敏's message, the seven of the sample conversation with 林海 (both sides pull it) and the group's.
    EXPECT_EQ(chat->count, 9) << "one-to-one and group counts are added";
    EXPECT_EQ(row("作业")->count, 1);
    EXPECT_FALSE(row("作业")->timeText.empty());
    auto shown = cell("聊天");
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->titleLabel()->text(), "聊天");
    EXPECT_FALSE(shown->numberView()->isHidden());
    // Asserted first because back() on an empty list is undefined. The last entry is the latest
    // state reported for the red dot.
    ASSERT_FALSE(unread->empty());
    EXPECT_TRUE(unread->back()) << "the red dot follows the rows";
    // No headers, no tools in this edition; the address-book icon right, nothing left.
    EXPECT_EQ(tab->mainTableView()->numberOfSections(), 1);
    EXPECT_EQ(tab->heightForHeaderInSection(*tab->mainTableView(), 0), 0);
    EXPECT_TRUE(tab->navigationItem()->rightBarButtonItem());
    EXPECT_FALSE(tab->navigationItem()->leftBarButtonItem());

    // A parent writes to the teacher; the tab in view shows it after the next pull.
    const int64_t before = row("聊天")->count;
    // Addressed to the signed-in teacher as a one-to-one message. Its time lies 60,000 ms ahead of
    // the clock, which makes it the newest message of all, so both the subtitle of the chat row
    // and the order of the rows have to change.
    nlohmann::json body = {{"msgId", "900777"},
                           {"senderId", 6001},
                           {"senderType", 2},
                           {"senderName", "林海"},
                           {"receiverId", 5001},
                           {"receiverType", 1},
                           {"messageType", 1},
                           {"sendType", 1},
                           {"subSendType", 0},
                           {"content", "收到，谢谢老师！"},
                           {"dt", platform::Clock::nowMillis() + 60'000}};
    // The reply must be in place before pull() asks for it. It holds one message, which is why the
    // count is expected to grow by exactly one.
    reply(DataConfig::GET_MSG_MODULE(), MsgModuleData::kPullCommand, {{"items", nlohmann::json::array({body})}});
    pull();
    drain();
    EXPECT_EQ(row("聊天")->count, before + 1);
    EXPECT_EQ(row("聊天")->subTitleText, "收到，谢谢老师！");
    EXPECT_EQ(titles().front(), "聊天") << "its row moves to the top";
}

// One tab lives through signed out, teacher, signed out and parent. open() is called once, so each
// change of rows has to come from the tab's own reaction to the login or logout.
TEST_F(MessageTab, LoginAndLogoutRebuildTheRowsForTheNewState) {
    open();
    // Signed out: the rows of a role that is not a teacher, with their empty texts.
    EXPECT_EQ(tab->functionCollectionArray().size(), 4u);
    // This row is what marks the list as not the teacher's. It is asserted, not just expected,
    // because row() gives null for an absent title and the next checks read through such pointers.
    ASSERT_TRUE(row("老师说"));
    EXPECT_EQ(row("作业")->subTitleText, "老师还没有布置新的作业~");
    signIn(1);
    pull();
    drain();
    ASSERT_TRUE(row("通知")) << "the teacher's rows";
    EXPECT_EQ(row("作业")->subTitleText, "子航的口算练习已经完成，请王老师批改。");
    UserModuleData::logoutLocalAccount();
    drain();
    ASSERT_TRUE(row("老师说"));
    // The teacher had a message in this row a moment ago. A count of 0 shows that the signed-out
    // rows take nothing over from the role that has just left.
    EXPECT_EQ(row("作业")->count, 0);
    EXPECT_FALSE(unread->back());
    // A parent has a row of every kind.
    signIn(2);
    pull();
    drain();
    // Goes by title and not by position, since the order depends on the message times. The
    // presence of a row is asserted before its count is read.
    for (const char* title : {"作业", "聊天", "老师说", "班级公告"}) {
        ASSERT_TRUE(row(title)) << title;
        EXPECT_GT(row(title)->count, 0) << title;
    }
    EXPECT_EQ(row("老师说")->subTitleText, "王晓岚: 下周三全班去植物园研学，请准备午餐和水，早上八点在校门口集合。");
}

// Each case taps a row and compares the class name of the screen that opened. A null screenTitle
// means that the title of that screen is not checked.
TEST_F(MessageTab, ARowTapOpensItsFunctionByTitle) {
    struct Case {
        int role;
        const char* title;
        const char* opens;
        const char* screenTitle;
    };
    const Case cases[] = {
        {.role = 1, .title = "作业", .opens = "HomeworkMainViewController", .screenTitle = nullptr},
        {.role = 1, .title = "通知", .opens = "MsgNotifyViewControllerContainer", .screenTitle = nullptr},
        {.role = 1, .title = "班级公告", .opens = "SchoolNoticeViewController", .screenTitle = "班级公告"},
        {.role = 2, .title = "老师说", .opens = "MsgNotifyViewControllerContainer", .screenTitle = nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        // Signs in only when the role changes: the three teacher cases share one login and the
        // fourth switches to the parent. The null test comes first so that roleType is not read
        // while nobody is signed in.
        if (QuvGlobal::sharedQuvGlobal()->currentRole() == nullptr ||
            QuvGlobal::sharedQuvGlobal()->currentRole()->roleType != c.role)
            signIn(c.role);
        open();
        // Cleared after open() and before the tap, so the list compared below holds nothing but
        // what the tap itself opened.
        opened().clear();
        ASSERT_TRUE(tapRow(c.title));
        EXPECT_EQ(openedNames(), std::vector<std::string>{c.opens});
        if (c.screenTitle) {
            EXPECT_EQ(top()->title(), c.screenTitle);
        }
    }
    // "聊天": the conversation list of kind 1.
    open();
    // The parent of the last case is still signed in here. This row gets its own check because the
    // kind has to be read from the list screen, which a class name alone would not show.
    ASSERT_TRUE(tapRow("聊天"));
    auto list = dynamic_cast<MessageListViewController*>(top());
    ASSERT_TRUE(list);
    EXPECT_EQ(list->messageListVCType, 1);
}

// The card is editable when two conditions meet: the look allows it and the role is a parent. The
// kSorvik cases show both sides, since the same look flag of true gives an editable card for role
// 2 and a read-only one for role 1.
TEST_F(MessageTab, TheOwnDetailsOpenEditableForAParentWhereTheLookSaysSo) {
    struct Case {
        const char* edition;
        int role;
        bool look;  // the look's flag
        bool editable;
    };
    const Case cases[] = {
        {.edition = edition::kSorvik, .role = 2, .look = true, .editable = true},
        {.edition = edition::kWendaro, .role = 2, .look = true, .editable = true},
        {.edition = edition::kSorvik, .role = 1, .look = true, .editable = false},
        {.edition = edition::kTarsel, .role = 2, .look = false, .editable = false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.edition) + " " + std::to_string(c.role));
        // Checks the flag in the look table before the screen is opened, so that a changed table
        // entry is reported as such and not just as a card with the wrong editing state.
        EXPECT_EQ(MessageMainLook::of(c.edition).parentEditsDetails, c.look);
        serveAs(c.edition);
        signIn(c.role);
        open();
        tab->navigationToEditPersonalView();
        letTimePass();
        // The card is presented over the tab, not pushed on its stack. The walk therefore starts
        // at the root and follows each presented screen to the topmost one, which is expected to
        // be a navigation controller holding the card.
        std::shared_ptr<ui::ViewController> shown = window->rootViewController();
        while (shown && shown->presentedViewController()) shown = shown->presentedViewController();
        auto stack = std::dynamic_pointer_cast<ui::NavigationController>(shown);
        ASSERT_TRUE(stack);
        auto card = std::dynamic_pointer_cast<PersonDetailViewController>(stack->topViewController());
        ASSERT_TRUE(card);
        EXPECT_EQ(card->canEdit, c.editable);
        // Ties the card to the present role, so a card opened for somebody else would fail even if
        // its editing state were right.
        EXPECT_EQ(card->person()->personId, QuvGlobal::sharedQuvGlobal()->currentRole()->roleId);
        // Dismissed without animation and given time to go, so the next case does not find this
        // card when it walks the presented screens.
        stack->dismissViewController(false);
        letTimePass();
    }
}

// The same tool title leads to a different screen for each role of the same edition: the teacher's
// attendance screen or the parent's checkup.
TEST_F(MessageTab, TheAttendanceToolOpensTheAttendanceScreensOfTheRole) {
    struct Case {
        const char* edition;
        int role;
        const char* opens;
    };
    const Case cases[] = {
        {.edition = edition::kOrvin, .role = 1, .opens = "AttendanceMianViewController"},
        {.edition = edition::kOrvin, .role = 2, .opens = "CheckupAttendanceViewController"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.edition) + " " + std::to_string(c.role));
        serveAs(c.edition);
        signIn(c.role);
        open();
        // The tool is looked up by title because its place depends on the role. In the parent's
        // list of this edition, "查考勤" is the fourth tool, so index becomes 3. If the title is not
        // found, index stays at -1 and the assertion below stops the test before an index path is
        // made.
        long index = -1;
        for (size_t i = 0; i < tab->toolsArray().size(); ++i) {
            if (tab->toolsArray()[i]->titleName == std::optional<std::string>("查考勤")) index = static_cast<long>(i);
        }
        ASSERT_GE(index, 0) << "the tool is offered";
        // Calls the tab's handler directly instead of tapping the grid. The tool's position in
        // toolsArray() is passed as the row and the section is 0.
        tab->navigationToSysToolsVC(ui::IndexPath::forRow(index, 0));
        letTimePass();
        ASSERT_TRUE(top());
        EXPECT_EQ(screenClassName(*top()), c.opens);
    }
}

// A tap made while signed out must lead to the login window and to nothing else. The screen the
// user wanted must not open by itself once the login succeeds.
TEST_F(MessageTab, ASignedOutTapOpensTheLoginScreenAndIsNotReplayed) {
    open();
    ASSERT_TRUE(tapRow("作业"));
    EXPECT_TRUE(openedNames().empty());
    // Asserted because the next line reads through the pointer. Being the key window shows that
    // the login is in front and takes the input.
    ASSERT_TRUE(UIApplicationAppInfo::loginWindow());
    EXPECT_TRUE(UIApplicationAppInfo::loginWindow()->isKeyWindow());
    signIn(1);
    // Two seconds give a delayed opening the chance to happen; checking straight after the sign-in
    // could pass too early.
    letTimePass(2000);
    EXPECT_TRUE(openedNames().empty()) << "the tap waits for the user's next one";
}

// The layouts of the editions that show the tools, by role.
TEST_F(MessageTab, EditionsLayTheirSectionsOutByRole) {
    // With sections = 2 the tools grid is section 0 and the message rows are section 1; with 1
    // there are just the message rows. The headers are listed from top to bottom. tools is
    // compared only in the two-section cases, so an empty list elsewhere makes no statement about
    // toolsArray().
    struct Case {
        const char* edition;
        int role;
        long sections;
        std::vector<std::string> headers;
        std::vector<std::string> tools;
    };
    const Case cases[] = {
        {.edition = edition::kTarsel, .role = 1, .sections = 1, .headers = {}, .tools = {}},
        {.edition = edition::kKesmar,
         .role = 1,
         .sections = 2,
         .headers = {"教学工具", "消息提醒"},
         .tools = {"布置作业", "发通知", "相册", "班级动态"}},
        {.edition = edition::kKesmar,
         .role = 2,
         .sections = 2,
         .headers = {"学习工具", "消息提醒"},
         .tools = {"班级动态", "成长树", "相册", "通迅录"}},
        {.edition = edition::kOrvin,
         .role = 2,
         .sections = 2,
         .headers = {"教学工具", "消息提醒"},
         .tools = {"看相册", "班级公告", "发起群聊", "查考勤", "热门活动"}},
        {.edition = edition::kLunvar, .role = 2, .sections = 1, .headers = {"消息提醒"}, .tools = {}},
        {.edition = edition::kLunvar,
         .role = 1,
         .sections = 2,
         .headers = {"教学工具", "消息提醒"},
         .tools = {"布置作业", "发通知", "发公告", "查课程"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.edition) + " " + std::to_string(c.role));
        serveAs(c.edition);
        signIn(c.role);
        open();
        auto& table = *tab->mainTableView();
        // Asserted because the loop below asks for a header by each section number up to
        // c.sections.
        ASSERT_EQ(table.numberOfSections(), c.sections);
        std::vector<std::string> headers;
        for (long s = 0; s < c.sections; ++s) {
            // A section may have no header view at all, and such a section adds nothing. Of a
            // header's direct subviews only the labels are collected, so other controls do not
            // disturb the comparison. That is how kLunvar's parent ends up with one header and
            // kTarsel's teacher with none.
            auto header = tab->viewForHeaderInSection(table, s);
            if (!header) continue;
            for (const auto& sub : header->subviews())
                if (auto label = std::dynamic_pointer_cast<ui::Label>(sub)) headers.push_back(label->text());
        }
        EXPECT_EQ(headers, c.headers);
        std::vector<std::string> tools;
        for (const auto& tool : tab->toolsArray()) tools.push_back(tool->titleName.value_or(""));
        // The grid view exists in both layouts, so its mere presence proves nothing. What tells
        // them apart is where it hangs: below the first cell when there is a tools section,
        // without a superview when there is none.
        if (c.sections == 2) {
            EXPECT_EQ(tools, c.tools);
            EXPECT_GT(tab->toolsCellHeight(), 0);
            EXPECT_FALSE(tab->toolsView()->isHidden());
            auto gridCell = table.cellForRowAtIndexPath(ui::IndexPath::forRow(0, 0));
            ASSERT_TRUE(gridCell);
            EXPECT_TRUE(tab->toolsView()->isDescendantOf(gridCell.get())) << "the grid sits in the first row";
        } else {
            EXPECT_FALSE(tab->toolsView()->superview()) << "the grid is built but never placed";
        }
    }
}

// "更多功能" in the tools header, for a teacher of the one edition that has
// it, opens the more-functions chooser on the tab's stack.
TEST_F(MessageTab, TheMoreFunctionsButtonOfOneEditionsTeacherOpensTheChooser) {
    // The two negative cases change one thing each: the same edition with the parent, then the
    // teacher in another edition. Together they show that the button needs both the edition and
    // the role.
    struct Case {
        const char* edition;
        int role;
        bool button;
    };
    const Case cases[] = {
        {.edition = edition::kLunvar, .role = 1, .button = true},
        {.edition = edition::kLunvar, .role = 2, .button = false},
        {.edition = edition::kKesmar, .role = 1, .button = false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.edition) + " " + std::to_string(c.role));
        serveAs(c.edition);
        signIn(c.role);
        open();
        if (c.button) {
            // The edition's pop-up plays over the tab first; the teacher skips it.
            ASSERT_TRUE(WAIT_FOR(tab->popupControl() != nullptr));
            // Time for the pop-up to come to rest before its skip control is tapped. The cases
            // without the button leave out this step, because nothing is tapped in them.
            letTimePass();
            ASSERT_TRUE(tap(*tab->popupControl()->jump()));
            letTimePass();
            // Either outcome counts as gone: the tab has let go of the control, or still holds it
            // but has taken it out of the view tree.
            ASSERT_FALSE(tab->popupControl() && tab->popupControl()->superview()) << "the pop-up has gone";
        }
        // The layout is brought up to date before the search, so that a button found here is at
        // its final place when it is tapped.
        window->layoutIfNeeded();
        auto more = ui::EventInjector::findByText("更多功能", window.get());
        // Compares presence with the expectation in both directions, so a button that turns up in
        // the wrong edition fails as surely as one that does not appear. The cases without it end
        // on the next line.
        ASSERT_EQ(more != nullptr, c.button);
        if (!more) continue;
        ASSERT_TRUE(tap(*more));
        letTimePass();
        EXPECT_TRUE(std::dynamic_pointer_cast<FunctionCollectionViewController>(nav->topViewController()));
        nav->popToRootViewController(false);
        letTimePass();
    }
}

// The tools chooser's opener (which no control of the tab calls) asks for a
// sign-in first and opens the chooser for a signed-in user.
TEST_F(MessageTab, TheToolsChooserOpensOnlyForASignedInUser) {
    serveAs(edition::kWendaro);
    open();
    // Gives the text of the first visible overlay, preferring the details text and falling back to
    // the label. Without a visible overlay the result is empty, so an absent prompt shows up as a
    // failed comparison.
    auto shownPrompt = [&] {
        for (const auto& overlay : ui::ProgressOverlay::allForView(*window)) {
            if (!overlay->isHidden() && overlay->superview())
                return overlay->detailsLabelText().empty() ? overlay->labelText() : overlay->detailsLabelText();
        }
        return std::string();
    };
    tab->gotoFunctionItemAction();
    // A short wait, so that the prompt is read while it is still on the screen. The four seconds
    // further down let it go before the signed-in half begins.
    letTimePass(200);
    EXPECT_EQ(shownPrompt(), MessageMainViewController::kSignInFirstText);
    EXPECT_EQ(nav->topViewController(), tab);
    letTimePass(4000);

    signIn(1);
    tab->gotoFunctionItemAction();
    letTimePass();
    EXPECT_TRUE(std::dynamic_pointer_cast<WdFunctionCollectionViewController>(nav->topViewController()));
}

// The banner: at most one request per 20 seconds however often the tab appears.
TEST_F(MessageTab, TheBannerIsAskedForAtMostOnceInTwentySeconds) {
    serveAs(edition::kKesmar);
    // The tab appears three times in this edition. Opening it sends the first request, a return
    // soon afterwards sends none, and a return after a further 20,000 ms sends the second, so the
    // expected totals are 1, 1 and 2.
    const std::string main = DataConfig::GET_MAININDEX_MODULE();
    signIn(2);
    open();
    EXPECT_EQ(bodiesFor(main, MainIndexModuleData::kADCmd).size(), 1u);
    // The header view is set once the banner's reply has come in, so it is waited for and not
    // checked at once.
    ASSERT_TRUE(WAIT_FOR(tab->mainTableView()->tableHeaderView() != nullptr));
    // Pushing a screen and popping it again makes the tab disappear and reappear as it does for a
    // user, without building a new tab that would start with no memory of its last request.
    auto away = std::make_shared<StandInScreen>();
    nav->pushViewController(away, false);
    letTimePass();
    nav->popViewController(false);
    drain();
    EXPECT_EQ(bodiesFor(main, MainIndexModuleData::kADCmd).size(), 1u) << "within 20 seconds";
    letTimePass(20'000);
    nav->pushViewController(away, false);
    letTimePass();
    nav->popViewController(false);
    drain();
    ASSERT_TRUE(WAIT_FOR(bodiesFor(main, MainIndexModuleData::kADCmd).size() == 2u));
    // The fallback of 0 differs from the expected 1, so a request without the field fails the
    // check as well.
    EXPECT_EQ(bodiesFor(main, MainIndexModuleData::kADCmd).back().value("type", 0), 1);
    // Not in this build's edition.
    serveAs(edition::kTarsel);
    open();
    EXPECT_TRUE(bodiesFor(DataConfig::GET_MAININDEX_MODULE(), MainIndexModuleData::kADCmd).empty());
    EXPECT_FALSE(tab->mainTableView()->tableHeaderView());
}

// One edition shows the pop-ups of the role at load and the activity once in 120 seconds.
TEST_F(MessageTab, PopUpsPlayForTheRoleAndTheActivityRestsTwoMinutes) {
    serveAs(edition::kLunvar);
    const std::string main = DataConfig::GET_MAININDEX_MODULE();
    signIn(2);
    open();
    ASSERT_TRUE(WAIT_FOR(tab->popupControl() != nullptr));
    auto popup = tab->popupControl();
    // A parent: the parents' picture and the one for everybody.
    EXPECT_EQ(popup->animationImages().size(), 2u);
    // The pop-ups and the activity are separate commands, each sent once at load. Only the
    // activity's command is repeated later, under its own time limit.
    EXPECT_EQ(bodiesFor(main, MainIndexModuleData::kPopupCmd).size(), 1u);
    EXPECT_EQ(bodiesFor(main, MainIndexModuleData::kActivityBannersCmd).size(), 1u);
    ASSERT_TRUE(WAIT_FOR(tab->bannerModel() != nullptr));
    EXPECT_EQ(tab->bannerModel()->bannerId, 211);
    // Appears again with hardly any time passed. The calls fall at about 0, 100 and 121 seconds
    // after the load: the first two lie within the 120 seconds and send nothing, while 100,000 +
    // 21,000 ms passes the limit and sends the second request.
    tab->viewDidAppear(false);
    letTimePass(100'000);
    tab->viewDidAppear(false);
    drain();
    EXPECT_EQ(bodiesFor(main, MainIndexModuleData::kActivityBannersCmd).size(), 1u) << "within 120 seconds";
    letTimePass(21'000);
    tab->viewDidAppear(false);
    drain();
    EXPECT_TRUE(WAIT_FOR(bodiesFor(main, MainIndexModuleData::kActivityBannersCmd).size() == 2u));
}

TEST_F(MessageTab, EveryLookLaysOutTheTeachersTabOfItsEdition) {
    // Goes through the whole look table and takes each expectation from the look itself, so an
    // edition added to the table is covered here without a case of its own.
    for (const auto& [name, row] : editionRows(MessageMainLook::table())) {
        const MessageMainLook& look = *row;
        SCOPED_TRACE(name);
        serveAs(name);
        signIn(1);
        open();
        // Compares addresses, not contents: the tab must use the very table row of its edition,
        // and an equal copy would not do.
        EXPECT_EQ(&tab->look(), &look);
        auto& table = *tab->mainTableView();
        EXPECT_EQ(table.numberOfSections(), look.showsTools(true) ? 2 : 1);
        if (look.showsTools(true)) {
            auto gridCell = table.cellForRowAtIndexPath(ui::IndexPath::forRow(0, 0));
            ASSERT_TRUE(gridCell);
            EXPECT_TRUE(tab->toolsView()->isDescendantOf(gridCell.get())) << "the grid sits in the first row";
        } else {
            EXPECT_FALSE(tab->toolsView()->superview()) << "the grid is built but never placed";
        }
        bool headers = false;
        for (long s = 0; s < table.numberOfSections(); ++s) {
            // A header view without subviews counts as no header, since nothing would be seen of
            // it. One section with a filled header is enough to make the result true.
            if (auto header = tab->viewForHeaderInSection(table, s)) headers = headers || !header->subviews().empty();
        }
        EXPECT_EQ(headers, look.sectionHeaders);
        EXPECT_EQ(tab->navigationItem()->rightBarButtonItem() != nullptr,
                  look.rightItem != MessageMainLook::RightItem::None);
        // Ends one edition completely before the next begins. The window gives up its root and the
        // test its own two pointers, so neither keeps the old screens alive, and the three seconds
        // let work that is still pending run out under the old edition.
        UserModuleData::logoutLocalAccount();
        window->setRootViewController(nullptr);
        nav.reset();
        tab.reset();
        letTimePass(3000);
    }
}

// The tool editions fill a role's learning tools from the recommended apps
// when the tab first builds its tools; one of them also cleans them once a
// day as the tab comes into view.
TEST_F(MessageTab, TheToolEditionsKeepTheirLearningToolsInStepWithTheRecommendedApps) {
    struct Case {
        const char* edition;
        bool daily;
    };
    const Case cases[] = {{.edition = edition::kWendaro, .daily = false},
                          {.edition = edition::kWendaroProvince, .daily = true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edition);
        serveAs(c.edition);
        signIn(1);
        auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
        ASSERT_TRUE(role);
        // Both stored tool lists of the role are emptied, so whatever is found later was put there
        // by this case and not by an earlier one.
        for (const char* kind : {MainIndexModuleData::kThirdToolsType, MainIndexModuleData::kTeachingToolsType}) {
            MainIndexModuleData::saveWdHomeFunctionListToDisk(MainIndexModuleData::FunctionList{}, *role, kind);
        }
        // The once-a-day mark is cleared too; if it were still set, the first refresh that the
        // daily edition is expected to make would be skipped.
        TzStaticHelper::clearInvokeOnceOverWithKey(CPCollectionHandle::kDailyRefreshKey);
        // Makes the server recommend exactly one app. Calling it again changes the recommendation:
        // app 4, which the tab stores as "CPModel_4", gives way to app 5 further down.
        auto replyApp = [&](int64_t id) {
            json app = {{"id", id},
                        {"name", "应用" + std::to_string(id)},
                        {"status", 0},
                        {"type", 0},
                        {"price", 0},
                        {"experienceType", 1},
                        {"users", 0},
                        {"pageViewsCount", 0},
                        {"isPay", 0},
                        {"isExperience", 0},
                        {"original", quv::test::refusingAddress("/a.png")}};
            json body = envelope(1, "ok", CPModuleData::kRecommandedCmd);
            body["items"] = json::array({app});
            backend.on(commandRoute(DataConfig::GET_CP_MODULE(), CPModuleData::kRecommandedCmd),
                       Reply{.body = body.dump()});
        };
        // Reads the list back from disk, so it shows what was saved for the role, while toolShown
        // looks at what the tab has on display. The two can differ for a moment, and the tests
        // below therefore check both.
        auto learning = [&] {
            std::vector<std::string> ids;
            for (const auto& each : MainIndexModuleData::loadWdHomeFunctionListFromDiskForRole(
                     *role, MainIndexModuleData::kThirdToolsType))
                if (auto cell = std::dynamic_pointer_cast<TzCollectionCellModel>(each))
                    ids.push_back(cell->modleId.value_or(""));
            return ids;
        };
        auto toolShown = [&](const std::string& id) {
            for (const auto& cell : tab->toolsArray())
                if (cell->modleId == id) return true;
            return false;
        };
        // Requests are cleared and the reply is set before open(), because opening the tab already
        // asks for the recommended apps. The number of requests awaited below thus counts from
        // this open().
        backend.clearRequests();
        replyApp(4);
        open();
        ASSERT_TRUE(WAIT_FOR(toolShown("CPModel_4"))) << "the reply builds the tools again";
        // The daily edition's first refresh has been answered with the same app too.
        ASSERT_TRUE(backend.waitForRequests(commandRoute(DataConfig::GET_CP_MODULE(), CPModuleData::kRecommandedCmd),
                                            c.daily ? 2 : 1, std::chrono::seconds(20)));
        EXPECT_EQ(learning(), (std::vector<std::string>{"CPModel_4"}));
        // The app is no longer recommended; the same day changes nothing.
        replyApp(5);
        // Reappears on the same day, now with app 5 recommended. Neither edition may touch its
        // stored list, the daily one because its refresh for the day has been used up.
        tab->viewWillAppear(false);
        tab->viewDidAppear(false);
        drain();
        EXPECT_EQ(learning(), (std::vector<std::string>{"CPModel_4"}));
        // The tab is away for a day (its banner rests meanwhile instead of
        // turning some thirty thousand times) and comes back: the daily
        // edition drops the app; the other keeps it.
        tab->viewWillDisappear(false);
        tab->viewDidDisappear(false);
        platform::advanceClock(std::chrono::hours(24));
        tab->viewWillAppear(false);
        tab->viewDidAppear(false);
        // The daily edition ends with an empty list, not with "CPModel_5": the refresh takes out
        // what is no longer recommended but does not add the new app. It is waited for because the
        // answer arrives later, whereas the other edition has to be left unchanged once its queue
        // is empty.
        if (c.daily) {
            ASSERT_TRUE(WAIT_FOR(learning().empty() && !toolShown("CPModel_4")));
        } else {
            drain();
            EXPECT_EQ(learning(), (std::vector<std::string>{"CPModel_4"}));
        }
        UserModuleData::logoutLocalAccount();
        window->setRootViewController(nullptr);
        nav.reset();
        tab.reset();
        letTimePass(3000);
    }
}

// The teacher's rows of the default edition and the tools grid of one that has it, kept as pictures.
TEST_F(MessageTab, ScreenshotsOfTheTab) {
    signIn(1);
    pull();
    open();
    EXPECT_EQ(titles(), (std::vector<std::string>{"通知", "班级公告", "作业", "聊天"}));
    keepScreenshot("messages-tab-teacher");
    // Changes the edition while the teacher stays signed in, so the next open() builds the same
    // role's tab with the tools grid.
    runAs(edition::kOrvin);
    open();
    letTimePass(2000);
    keepScreenshot("messages-tab-tools");
    // Asserted before the first cell is fetched, since row 0 of section 0 holds the grid only when
    // there are two sections.
    ASSERT_EQ(tab->mainTableView()->numberOfSections(), 2);
    EXPECT_FALSE(tab->toolsArray().empty());
    auto gridCell = tab->mainTableView()->cellForRowAtIndexPath(ui::IndexPath::forRow(0, 0));
    ASSERT_TRUE(gridCell);
    EXPECT_TRUE(tab->toolsView()->isDescendantOf(gridCell.get())) << "the grid sits in the first row";
}

}  // namespace
}  // namespace quv::test
