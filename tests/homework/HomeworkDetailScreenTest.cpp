// The homework detail screen through the event layer: what each role sees
// of the homework (titles, dates, text with its copy menu, pictures, the
// first clip), loading by id, the headers that scroll away, the report it
// opens, and the teacher's pages with their reminders by edition.
#include "helpers/AlertHelperView.h"
#include "helpers/BaseHelperText.h"
#include "homework/CheckHomeworkLook.h"
#include "homework/HomeworkReportForParentView.h"
#include "homework/HomeworkReportForTeacherView.h"
#include "images/PhotoPagerOpener.h"
#include "input/QuvAudioPlayer.h"
#include "input/RecordCustomView.h"
#include "platform/foundation/Bundle.h"
#include "platform/ui/MenuController.h"
#include "platform/ui/Pasteboard.h"
#include "tests/homework/HomeworkDetailFixture.h"
#include "tests/support/EditionRows.h"
#include "tests/support/OwnAddresses.h"
#include "tests/support/Waiting.h"
#include "views/buttons/NbButton.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;
using platform::ui::IndexPath;

namespace {

// Signs nobody in by itself, because the role is part of what the tests vary: each test calls
// signInWithClass before it opens a screen, and some call it again for the next case.
class HomeworkDetailScreen : public HomeworkDetailTest {};

// Takes the place of the app's photo viewer and just notes what it was asked to open, so a test
// can check the tap without a viewer on screen.
class DetailRecordingPager : public PhotoPagerOpener {
public:
    void showPhotos(std::vector<PhotoItem> photos, int64_t currentPageIndex) override {
        shown.push_back({photos.size(), currentPageIndex});
    }
    // One entry per call: the number of pictures, then the index of the one to start with, counted
    // from zero.
    std::vector<std::pair<size_t, int64_t>> shown;
};

json detailPictures(int count) {
    json list = json::array();
    for (int i = 0; i < count; ++i) list.push_back(pictureJson("p" + std::to_string(i) + ".png"));
    return list;
}

json detailClips(int count) {
    json list = json::array();
    for (int i = 0; i < count; ++i) {
        // Address and duration differ from clip to clip (3 for the first, 4 for the second), so
        // the first can't be mistaken for another.
        list.push_back({{"url", quv::test::refusingAddress("/c") + std::to_string(i) + ".amr"}, {"duration", 3 + i}});
    }
    return list;
}

TEST_F(HomeworkDetailScreen, EachRoleSeesTheHomeworkWithItsDatesPicturesAndFirstClip) {
    struct Case {
        int roleType;
        int pictures;
        int clips;
        const char* title;
    };
    const Case cases[] = {
        {.roleType = 2, .pictures = 0, .clips = 0, .title = "作业详情"},
        {.roleType = 2, .pictures = 0, .clips = 2, .title = "作业详情"},
        {.roleType = 2, .pictures = 3, .clips = 1, .title = "作业详情"},
        {.roleType = 1, .pictures = 2, .clips = 0, .title = "检查作业"},
    };
    replyHomework(M::kCheckInfoCmd, {{"readedItems", "101"}, {"notReadedItems", ""}});
    replyHomework(M::kProcessInfoCmd, {{"finishedItems", ""}, {"notFinishedComments", json::array()}});
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.roleType) + "/" + std::to_string(c.pictures) + "/" + std::to_string(c.clips));
        signInWithClass(c.roleType);
        // Published 2026-03-02 15:30 (a Monday), due 2026-03-03 16:00 (a Tuesday).
        auto row = detailRow(81, {{"images", detailPictures(c.pictures)},
                                  {"audios", detailClips(c.clips)},
                                  {"content", "背诵古诗《春晓》，并默写一遍。"}});
        auto detail = openDetail(row);
        EXPECT_EQ(detail->title(), c.title);
        // The height of the text at 14 points in a width of 300; 20000 merely leaves the height
        // free.
        const double text = BaseHelperText::getSizeWithString("背诵古诗《春晓》，并默写一遍。",
                                                              platform::ui::Font::system(14), 300, 20000)
                                .height;
        // Fixed parts are added to the text: 15 in every case, 80 for pictures however many, 30
        // for clips. Three pictures and a clip make the text plus 125, and two clips still add 30,
        // as one is shown.
        EXPECT_EQ(detail->contentBlockHeight(), text + 15 + (c.pictures ? 80 : 0) + (c.clips ? 30 : 0));
        auto tip = detailCell(*detail, 0);
        ASSERT_TRUE(tip);
        // The layout depends on the role. A parent has the dates in section 0, 55 high, and the
        // homework block in section 1; a teacher has the block in section 0 itself, with 40 added.
        if (c.roleType == 2) {
            EXPECT_EQ(rowHeight(*detail, 0), 55);
            EXPECT_TRUE(platform::ui::EventInjector::findByText("03-02 (周一) 15:30", tip.get()));
            auto due = std::dynamic_pointer_cast<platform::ui::Label>(
                platform::ui::EventInjector::findByText("03-03 (周二) 16:00 前", tip.get()));
            ASSERT_TRUE(due) << "the deadline ends in 前";
            EXPECT_TRUE(near(due->textColor(), platform::ui::Color::withRGBA(0.835, 0.259, 0.286)));
            EXPECT_EQ(rowHeight(*detail, 1), detail->contentBlockHeight() + 80);
        } else {
            EXPECT_EQ(rowHeight(*detail, 0), 40 + detail->contentBlockHeight());
            EXPECT_TRUE(platform::ui::EventInjector::findByText("今天 15:30", tip.get()));
        }
        // The homework block: only the first clip, 10 below the text or 80 with pictures.
        detailCell(*detail, c.roleType == 2 ? 1 : 0);
        auto label = detail->homeworkTextLabel();
        ASSERT_TRUE(label);
        EXPECT_EQ(label->text(), "背诵古诗《春晓》，并默写一遍。");
        EXPECT_EQ(detail->photoGridView() != nullptr, c.pictures > 0);
        ASSERT_EQ(detail->recordCustomView() != nullptr, c.clips > 0);
        if (c.clips) {
            // The clip view must hold the very model of the row's first clip, which with two clips
            // rules out the second.
            EXPECT_EQ(detail->recordCustomView()->model(), row->audios[0]);
            EXPECT_EQ(detail->recordCustomView()->frame().y(), label->frame().maxY() + (c.pictures ? 80 : 10));
        }
        EXPECT_EQ(detail->commentButton()->currentTitle(), "来说几句吧");
        window->setRootViewController(nullptr);
        nav.reset();
        letTimePass();
    }
}

TEST_F(HomeworkDetailScreen, PicturesOpenAtTheTappedOneAndTheTextOffersItsCopyMenu) {
    signInWithClass(2);
    auto pager = std::make_shared<DetailRecordingPager>();
    // The opener is installed for the whole process, so it goes in before the tap and is taken out
    // again below.
    PhotoPagerOpener::install(pager);
    auto detail = openDetail(detailRow(82, {{"images", detailPictures(3)}}));
    detailCell(*detail, 1);
    auto grid = detail->photoGridView();
    ASSERT_TRUE(grid);
    // Lays the grid out now so that its cells exist; without it the third could still be missing.
    grid->layoutIfNeeded();
    auto third = grid->collectionView()->cellForItemAtIndexPath(IndexPath::forItem(2, 0));
    ASSERT_TRUE(third);
    ASSERT_TRUE(tap(*third));
    letTimePass(300);
    ASSERT_EQ(pager->shown.size(), 1u);
    EXPECT_EQ(pager->shown[0], (std::pair<size_t, int64_t>{3, 2}));
    PhotoPagerOpener::install(nullptr);

    // Emptied first, so that a text left from before can't pass for the copied one.
    platform::ui::Pasteboard::general()->setString("");
    ASSERT_TRUE(input.longPress(*detail->homeworkTextLabel()));
    auto menu = platform::ui::MenuController::sharedMenuController();
    ASSERT_TRUE(menu->isMenuVisible());
    auto copy = platform::ui::EventInjector::findByText("复制", menu->menuView().get());
    ASSERT_TRUE(copy);
    ASSERT_TRUE(tap(*copy));
    letTimePass(300);
    // The text the sample homework with id 82 has when the case gives no content of its own.
    EXPECT_EQ(platform::ui::Pasteboard::general()->string(), "作业82");
}

TEST_F(HomeworkDetailScreen, LeavingTheScreenStopsItsClip) {
    signInWithClass(2);
    // The player has to get as far as playing, so this clip is really served, with the AMR file
    // header in front, unlike the addresses made by detailClips.
    const std::string amr = std::string("#!AMR\n") + std::string(320, '\x3c');
    backend.serveFile("/clips/82.amr", amr, "audio/amr");
    auto detail =
        openDetail(detailRow(82, {{"audios", {{{"url", backend.baseUrl() + "/clips/82.amr"}, {"duration", 3}}}}}));
    detailCell(*detail, 1);
    ASSERT_TRUE(detail->recordCustomView());
    ASSERT_TRUE(tap(*detail->recordCustomView()->audioBtn()));
    // The clip comes over a real connection, so its start is waited for. It also proves that the
    // later silence is a stop and not a clip that hadn't begun.
    ASSERT_TRUE(WAIT_FOR(QuvAudioPlayer::sharedQuvAudioPlayer()->isPlaying()));
    // The report goes over it: the clip stops with the screen out of view.
    nav->pushViewController(std::make_shared<BaseViewController>(), false);
    letTimePass(300);
    EXPECT_FALSE(QuvAudioPlayer::sharedQuvAudioPlayer()->isPlaying());
}

TEST_F(HomeworkDetailScreen, OpenedByIdItWaitsForTheDetailsThenMarksThemReadAndToDo) {
    signInWithClass(2);
    replyHomework(M::kDetailsCmd, homeworkJson(83, 30, {{"finishStatus", 1}}));
    replyHomework(M::kMarkReadedCmd);
    // Taken before the screen exists, so the details can't arrive before the empty state has been
    // checked.
    Hold hold = backend.hold(commandRoute(homeworkModule(), M::kDetailsCmd));
    auto detail = std::make_shared<CheckStudentHomeworkViewController>();
    // Given an id and no row, the screen has to fetch the homework itself. openDetail isn't used,
    // as it sets a row and waits until nothing is under way.
    detail->homeworkId = 83;
    nav = host(detail);
    ASSERT_TRUE(WAIT_FOR(sent(M::kDetailsCmd).size() == 1));
    EXPECT_EQ(sent(M::kDetailsCmd)[0]["homeworkId"], 83);
    // While the details are out, neither header view is there. The first is checked again once the
    // answer has filled homeworkRow and the table has its rows.
    EXPECT_FALSE(detail->topTipeInfoView());
    EXPECT_FALSE(detail->topHomeworkDetailedInfoView());
    hold.release();
    ASSERT_TRUE(WAIT_FOR(detail->homeworkRow != nullptr));
    WAIT_FOR(nothingUnderWay());
    // The details came with finishStatus 1; opening them marks the homework read with a single
    // request and leaves the row at kToDo.
    EXPECT_EQ(detail->homeworkRow->finishStatus.get(), homeworkState::kToDo);
    ASSERT_TRUE(WAIT_FOR(sent(M::kMarkReadedCmd).size() == 1));
    EXPECT_TRUE(detailCell(*detail, 0));
    EXPECT_TRUE(detail->topTipeInfoView());
    // Its comments are asked for once it is known.
    EXPECT_FALSE(sent(M::kCommentListCmd).empty());
}

TEST_F(HomeworkDetailScreen, TheSectionHeadersScrollAwayWithTheRows) {
    signInWithClass(2);
    auto detail = openDetail(detailRow(84));
    struct Case {
        double offset;
        double inset;
    };
    // The inset follows the offset down to -28 and stops there: 10 gives -10, 100 gives -28. The
    // last case depends on the order: pulling to -40 after 100 has to leave the inset at -28.
    const Case cases[] = {{0, 0}, {10, -10}, {28, -28}, {100, -28}, {-40, -28}};
    for (const auto& c : cases) {
        detail->tableView->setContentOffset({0, c.offset});
        // Called directly, so the check doesn't depend on when the table itself reports the new
        // offset.
        detail->scrollViewDidScroll(*detail->tableView);
        EXPECT_EQ(detail->tableView->contentInset().top, c.inset) << c.offset;
    }
}

TEST_F(HomeworkDetailScreen, TheReportOpensByRole) {
    for (int roleType : {1, 2}) {
        SCOPED_TRACE(roleType);
        signInWithClass(roleType);
        serveNobodyChecked();
        auto detail = openDetail(detailRow(85));
        if (roleType == 1) {
            ASSERT_TRUE(WAIT_FOR(detail->homeworkCheckedInfo() != nullptr));
        }
        WAIT_FOR(nothingUnderWay());
        auto report = std::dynamic_pointer_cast<platform::ui::Button>(rightBarItem(*detail));
        ASSERT_TRUE(report);
        EXPECT_EQ(report->currentTitle(), "作业报告");
        ASSERT_TRUE(tap(*report));
        letTimePass();
        auto top = nav->topViewController();
        // The same button leads to a different report for each role, and both must be handed the
        // id of the homework on screen.
        if (roleType == 1) {
            auto teacher = std::dynamic_pointer_cast<HomeworkReportForTeacherView>(top);
            ASSERT_TRUE(teacher);
            EXPECT_EQ(teacher->homeworkId, 85);
        } else {
            auto parent = std::dynamic_pointer_cast<HomeworkReportForParentView>(top);
            ASSERT_TRUE(parent);
            EXPECT_EQ(parent->homeworkId, 85);
        }
        EXPECT_EQ(top->title(), "作业报告");
        // The report's answer takes its prompt down before the next role's screen.
        ASSERT_TRUE(waitForNoPrompt());
        window->setRootViewController(nullptr);
        nav.reset();
        letTimePass(3000);
    }
}

TEST_F(HomeworkDetailScreen, TheTeachersPagesSwitchAndTheRowFollowsThePageShown) {
    signInWithClass(1);
    // Students 101 and 102 count as having read it; below, 101 is finished, 102 isn't and says
    // why, and 103 and 104 have given no feedback.
    replyHomework(M::kCheckInfoCmd, {{"readedItems", "101,102"}, {"notReadedItems", "103"}});
    replyHomework(
        M::kProcessInfoCmd,
        {{"finishedItems", "101"},
         {"notFinishedItems", "102"},
         {"notFeedbackedItems", "103,104"},
         {"notFinishedComments",
          {{{"userId", 6002}, {"username", "周敏"}, {"userType", 2}, {"comment", "孩子发烧了，今天背不完。"}}}}});
    auto detail = openDetail(detailRow(86));
    ASSERT_TRUE(WAIT_FOR(detail->homeworkCheckedInfo() && detail->homeworkProcessInfo()));
    WAIT_FOR(nothingUnderWay());
    EXPECT_EQ(detail->pageSelectViewType(), CheckStudentHomeworkViewController::kReadPage);
    EXPECT_EQ(sent(M::kCheckInfoCmd)[0]["homeworkId"], 86);
    detailCell(*detail, 1);
    // The row is as high as the page shown in it plus 34, and the page's height comes from its
    // static measure for the lists it shows.
    EXPECT_EQ(rowHeight(*detail, 1),
              ReadHomeworkCaseView::getReadHomeworkCaseViewheightAt(detail->homeworkCheckedInfo().get()) + 34);
    EXPECT_EQ(detail->readHomeworkCassView()->finishFeedbackCount->attributedText()->string(), "2名学生家长已查阅");

    ASSERT_TRUE(tapText("完成情况"));
    letTimePass(500);
    EXPECT_EQ(detail->pageSelectViewType(), CheckStudentHomeworkViewController::kCompletionPage);
    detailCell(*detail, 1);
    // The page left behind is hidden, not taken away, and comes back below when its tab is tapped.
    EXPECT_TRUE(detail->readHomeworkCassView()->isHidden());
    EXPECT_FALSE(detail->completionFeedbackView()->isHidden());
    const double closed = rowHeight(*detail, 1);
    EXPECT_EQ(closed,
              CompletionFeedbackView::getCompletionFeedbackViewHeightAt(detail->homeworkProcessInfo().get()) + 34);

    // Opening the reasons in place makes the table take the page's new height.
    ASSERT_TRUE(tap(*detail->completionFeedbackView()->openReasonDetailedButton));
    letTimePass(300);
    // Whether the reasons are open is kept by the class, not the view, so the static height
    // measure can take it into account.
    EXPECT_TRUE(CompletionFeedbackView::reasonsOpen());
    EXPECT_EQ(rowHeight(*detail, 1),
              CompletionFeedbackView::getCompletionFeedbackViewHeightAt(detail->homeworkProcessInfo().get()) + 34);
    // The check above compares the row with the page's measure and would hold for two unchanged
    // heights as well; this one shows that the row really changed.
    EXPECT_NE(rowHeight(*detail, 1), closed);

    ASSERT_TRUE(tapText("查阅情况"));
    letTimePass(500);
    EXPECT_EQ(detail->pageSelectViewType(), CheckStudentHomeworkViewController::kReadPage);
    EXPECT_FALSE(detail->readHomeworkCassView()->isHidden());
}

// ---- Reminders ----

struct ReminderCase {
    const char* edition;
    bool expired;
    bool completionPage;
    // What happens: "sent", "refused" (the expiry prompt) or "confirm" (the dialog first).
    const char* outcome;
    const char* confirmTitle = "";
};

// Keeps the running edition from leaking out of these tests: it's switched inside them, and
// TearDown sets it back before the base class cleans up.
class HomeworkReminders : public HomeworkDetailTest {
protected:
    void TearDown() override {
        runAs("QuvTarsel");
        HomeworkDetailTest::TearDown();
    }
};

TEST_F(HomeworkReminders, EachEditionSendsRefusesOrConfirmsWithThePagesParents) {
    // The lists served below decide the numbers in the titles: the reading page has one parent who
    // hasn't read it (103), the completion page two without feedback (103 and 104).
    const ReminderCase cases[] = {
        {.edition = "QuvTarsel", .expired = false, .completionPage = false, .outcome = "sent"},
        {.edition = "QuvTarsel", .expired = false, .completionPage = true, .outcome = "sent"},
        {.edition = "QuvTarsel", .expired = true, .completionPage = false, .outcome = "refused"},
        {.edition = "QuvSorvik", .expired = true, .completionPage = true, .outcome = "refused"},
        {.edition = "QuvPomra", .expired = false, .completionPage = true, .outcome = "sent"},
        {.edition = "QuvWendaro", .expired = true, .completionPage = false, .outcome = "sent"},
        {.edition = "QuvWendaroProvince", .expired = false, .completionPage = true, .outcome = "sent"},
        {.edition = "QuvOrvin",
         .expired = false,
         .completionPage = false,
         .outcome = "confirm",
         .confirmTitle = "老师，确定给1位家长发提醒吗？"},
        {.edition = "QuvKesmar",
         .expired = true,
         .completionPage = true,
         .outcome = "confirm",
         .confirmTitle = "老师，确定给2位家长发提醒吗？"},
        {.edition = "QuvLunvar",
         .expired = false,
         .completionPage = true,
         .outcome = "confirm",
         .confirmTitle = "老师，确定给2位家长发提醒吗？"},
        {.edition = "PennarollForKm",
         .expired = false,
         .completionPage = false,
         .outcome = "confirm",
         .confirmTitle = "老师，确定给1位家长发提醒吗？"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.edition) + (c.expired ? " expired" : "") + (c.completionPage ? " completion" : ""));
        runAs(c.edition);
        signInWithClass(1);
        backend.clearRequests();
        // Every edition has its own paths.
        replyHomework(M::kCommentListCmd, {{"items", json::array()}});
        // "QuvLunvar" names persons by their own ids, the others by their students'.
        const bool byPerson = std::string(c.edition) == "QuvLunvar";
        // Both spellings mean the same people: 6001 to 6004 are the parents of students 101 to
        // 104. The users expected further down are therefore the same for every edition.
        replyHomework(M::kCheckInfoCmd, {{"readedItems", byPerson ? "6001,6002" : "101,102"},
                                         {"notReadedItems", byPerson ? "6003" : "103"}});
        replyHomework(M::kProcessInfoCmd, {{"finishedItems", byPerson ? "6001" : "101"},
                                           {"notFinishedItems", ""},
                                           {"notFeedbackedItems", byPerson ? "6003,6004" : "103,104"},
                                           {"notFinishedComments", json::array()}});
        replyHomework(M::kNotifyCmd);
        auto row =
            detailRow(87, c.expired ? json{{"endDt", homeworkDateText(homeworkMinutesFromNow(-60))}} : json::object());
        // detailRow hands the row over with a finishStatus of its own, so the expired status is
        // set here along with the past due time.
        if (c.expired) row->finishStatus.set(homeworkState::kExpired);
        auto detail = openDetail(row);
        // The lists must both be there, since the parents to remind are taken from them.
        ASSERT_TRUE(WAIT_FOR(detail->homeworkCheckedInfo() && detail->homeworkProcessInfo()));
        WAIT_FOR(nothingUnderWay());
        if (c.completionPage) {
            detailCell(*detail, 1);
            ASSERT_TRUE(tapText("完成情况"));
            letTimePass(500);
        }
        detailCell(*detail, 1);
        auto readButton = detail->readHomeworkCassView()->remindParentsReadCaseButton;
        auto completionButton = detail->completionFeedbackView()->remindParentsReadCaseButton;
        // Both buttons are disabled for an expired homework in every edition.
        EXPECT_EQ(readButton->isEnabled(), !c.expired);
        EXPECT_EQ(completionButton->isEnabled(), !c.expired);
        // The page tells the screen as its button would.
        if (c.completionPage) {
            // Calls the screen directly, as a disabled button would pass no tap on, and some
            // editions still remind of an expired homework.
            detail->completionFeedbackViewRemindParentsAccess({});
        } else {
            detail->readHomeworkCaseViewRemindParentsAccess({});
        }
        const std::string outcome = c.outcome;
        if (outcome == "refused") {
            EXPECT_TRUE(overlayShows("作业已过期，不可发送提醒"));
            WAIT_FOR(nothingUnderWay());
            EXPECT_TRUE(sent(M::kNotifyCmd).empty());
        } else if (outcome == "confirm") {
            auto alert = shownContentAlert();
            ASSERT_TRUE(alert);
            EXPECT_EQ(alert->title, c.confirmTitle);
            EXPECT_EQ(alert->detail, "提醒内容");
            EXPECT_EQ(alert->bottomTips, "家长会通过短信或客户端收到该条短信");
            // The argument is true for the reading page and false for the completion page, whose
            // text asks for feedback instead of reading.
            EXPECT_EQ(alert->message, detail->reminderPreview(!c.completionPage));
            EXPECT_NE(alert->message->find("『语文』"), std::string::npos);
            EXPECT_NE(alert->message->find(AlertHelperView::brandTitle() + "客户端"), std::string::npos);
            EXPECT_NE(alert->message->find(c.completionPage ? "反馈" : "查阅"), std::string::npos);
            // "取消" sends nothing; "确定" sends.
            ASSERT_GE(alert->buttons().size(), 2u);
            // Button 1 declines. The screen is asked a second time below, because a declined alert
            // is done with and a new one has to be fetched.
            ASSERT_TRUE(tap(*alert->buttons()[1]));
            letTimePass(600);
            WAIT_FOR(nothingUnderWay());
            EXPECT_TRUE(sent(M::kNotifyCmd).empty());
            if (c.completionPage) {
                detail->completionFeedbackViewRemindParentsAccess({});
            } else {
                detail->readHomeworkCaseViewRemindParentsAccess({});
            }
            alert = shownContentAlert();
            ASSERT_TRUE(alert);
            ASSERT_TRUE(tap(*alert->buttons()[0]));
        }
        if (outcome != "refused") {
            ASSERT_TRUE(WAIT_FOR(sent(M::kNotifyCmd).size() == 1));
            const json body = sent(M::kNotifyCmd)[0];
            // Type 1 goes to the parents who haven't read the homework, type 2 to those without
            // feedback.
            EXPECT_EQ(body["type"], c.completionPage ? 2 : 1);
            EXPECT_EQ(body["homeworkId"], 87);
            std::vector<int64_t> users;
            for (const auto& user : body["users"]) users.push_back(user["userId"]);
            // The users sent are person ids found from the lists: 103 gives 6003, and 103 with 104
            // gives 6003 and 6004. Parents who have read or finished are left out.
            EXPECT_EQ(users, c.completionPage ? (std::vector<int64_t>{6003, 6004}) : (std::vector<int64_t>{6003}));
            ASSERT_TRUE(WAIT_FOR(overlayShows("发送提醒成功")));
        }
        window->setRootViewController(nullptr);
        nav.reset();
        letTimePass(3000);
    }
}

TEST_F(HomeworkReminders, EveryLookRemindsOfAnExpiredHomeworkAndPreviewsAsItSays) {
    using Link = CheckHomeworkLook::Link;
    // Goes through the rows of the look table instead of a chosen list, so an edition added there
    // is tested without a change here.
    for (const auto& [name, row] : editionRows(CheckHomeworkLook::table())) {
        const CheckHomeworkLook& look = *row;
        SCOPED_TRACE(name);
        runAs(name);
        signInWithClass(1);
        backend.clearRequests();
        replyHomework(M::kCommentListCmd, {{"items", json::array()}});
        // Nobody is listed as unread here, and the request is still expected below where the
        // edition allows it.
        serveNobodyChecked();
        replyHomework(M::kNotifyCmd);
        auto expired = detailRow(87, json{{"endDt", homeworkDateText(homeworkMinutesFromNow(-60))}});
        expired->finishStatus.set(homeworkState::kExpired);
        auto detail = openDetail(expired);
        // Compares addresses: the screen must use this very row of the table, not one with equal
        // values.
        EXPECT_EQ(&detail->look(), &look);
        ASSERT_TRUE(WAIT_FOR(detail->homeworkCheckedInfo() != nullptr));
        WAIT_FOR(nothingUnderWay());

        // The preview: the school's place and the link.
        const std::string preview = detail->reminderPreview(true);
        const std::string school = "【学校】";
        if (look.schoolLast) {
            // The end is cut by bytes: 【学校】 has four characters but 12 bytes in UTF-8, and size()
            // counts bytes on both sides.
            EXPECT_EQ(preview.substr(preview.size() - school.size()), school) << preview;
        } else {
            // With a start of 0, rfind looks at the beginning alone, so this means that the
            // preview starts with the school.
            EXPECT_EQ(preview.rfind(school, 0), 0u) << preview;
        }
        const std::string address =
            look.downloadSetting.empty() ? "" : platform::Bundle::main().settingString(look.downloadSetting);
        switch (look.previewLink) {
            case Link::Space:
            case Link::FunctionFour:  // the signed-in role has no function 4
                EXPECT_NE(preview.find("。{科任老师}。 "), std::string::npos) << preview;
                break;
            case Link::ShortLink:
                EXPECT_NE(preview.find("(点击下载客户端：" + address + ")"), std::string::npos) << preview;
                break;
            case Link::DownloadPage:
                EXPECT_NE(preview.find("(点击 " + address + " 下载客户端)"), std::string::npos) << preview;
                break;
        }

        // A reminder of the expired homework is refused, confirmed first, or sent.
        detailCell(*detail, 1);
        detail->readHomeworkCaseViewRemindParentsAccess({});
        // Refusing is looked at before confirming: a look with both flags set is expected to show
        // the prompt and send nothing.
        if (look.refusesExpiredReminders) {
            EXPECT_TRUE(overlayShows("作业已过期，不可发送提醒"));
            WAIT_FOR(nothingUnderWay());
            EXPECT_TRUE(sent(M::kNotifyCmd).empty());
        } else if (look.confirmsReminders) {
            auto alert = shownContentAlert();
            ASSERT_TRUE(alert);
            EXPECT_EQ(alert->message, preview);
            ASSERT_TRUE(tap(*alert->buttons()[0]));
        }
        if (!look.refusesExpiredReminders) {
            EXPECT_TRUE(WAIT_FOR(sent(M::kNotifyCmd).size() == 1));
        }
        window->setRootViewController(nullptr);
        nav.reset();
        letTimePass(3000);
    }
}

TEST_F(HomeworkReminders, ATapWhileTheReminderIsOutRemindsOnceAndAFailureCanBeRepeated) {
    signInWithClass(1);
    replyHomework(M::kCheckInfoCmd, {{"readedItems", ""}, {"notReadedItems", "101,102"}});
    replyHomework(M::kProcessInfoCmd, {{"finishedItems", ""}, {"notFinishedComments", json::array()}});
    // State 0 makes the reminder fail, which lets one test check both the guard during the request
    // and the way out of it.
    replyFailure(homeworkModule(), M::kNotifyCmd, 0, "busy");
    auto detail = openDetail(detailRow(88));
    ASSERT_TRUE(WAIT_FOR(detail->homeworkCheckedInfo() != nullptr));
    WAIT_FOR(nothingUnderWay());
    detailCell(*detail, 1);
    auto button = detail->readHomeworkCassView()->remindParentsReadCaseButton;
    ASSERT_FALSE(button->isHidden());
    {
        Hold hold = backend.hold(commandRoute(homeworkModule(), M::kNotifyCmd));
        ASSERT_TRUE(tap(*button));
        ASSERT_TRUE(WAIT_FOR(sent(M::kNotifyCmd).size() == 1));
        EXPECT_TRUE(overlayShows("正在发送提醒，请稍候…"));
        // The screen's method is called rather than the button, so the guard has to be the
        // screen's own and not just a button that's covered or disabled.
        detail->readHomeworkCaseViewRemindParentsAccess({});
        detail->readHomeworkCaseViewRemindParentsAccess({});
        hold.release();
    }
    ASSERT_TRUE(WAIT_FOR(overlayShows("发送提醒失败,请重新发送")));
    WAIT_FOR(nothingUnderWay());
    // One request after three tries: the tap counts, and the two calls during it are dropped, not
    // queued for later.
    EXPECT_EQ(sent(M::kNotifyCmd).size(), 1u);
    letTimePass(3000);
    // After the failure the screen must accept a reminder again, or the teacher would have to
    // reopen it. The second request is enough; its own answer isn't checked.
    detail->readHomeworkCaseViewRemindParentsAccess({});
    ASSERT_TRUE(WAIT_FOR(sent(M::kNotifyCmd).size() == 2));
}

TEST_F(HomeworkReminders, TheConfirmingEditionsPreviewsNameTheirBrandAndLink) {
    struct Case {
        const char* edition;
        bool schoolFirst;
        const char* hint;
    };
    const Case cases[] = {
        {.edition = "QuvKesmar", .schoolFirst = true, .hint = "下载客户端)"},
        {.edition = "QuvOrvin", .schoolFirst = false, .hint = "(点击下载客户端："},
        {.edition = "QuvLunvar", .schoolFirst = true, .hint = " "},
        {.edition = "PennarollForKm", .schoolFirst = true, .hint = " "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edition);
        runAs(c.edition);
        signInWithClass(1);
        replyHomework(M::kCommentListCmd, {{"items", json::array()}});
        serveNobodyChecked();
        auto detail = openDetail(detailRow(89));
        const std::string preview = detail->reminderPreview(true);
        // The brand is read after runAs, since it belongs to the running edition. The names in
        // braces are placeholders that the preview shows as they are.
        const std::string body = "{学生家长}：您的孩子今天的『语文』作业已布置，请及时登录" +
                                 AlertHelperView::brandTitle() + "客户端查阅。{科任老师}。";
        if (c.schoolFirst) {
            EXPECT_EQ(preview.rfind("【学校】" + body, 0), 0u) << preview;
        } else {
            // With the school last, the text itself must open the preview and the school close it,
            // which leaves the link between them.
            EXPECT_EQ(preview.rfind(body, 0), 0u) << preview;
            EXPECT_EQ(preview.substr(preview.size() - std::string("【学校】").size()), "【学校】");
        }
        EXPECT_NE(preview.find(c.hint), std::string::npos) << preview;
        window->setRootViewController(nullptr);
        nav.reset();
        letTimePass(3000);
    }
}

}  // namespace
