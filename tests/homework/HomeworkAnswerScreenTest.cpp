// The parent's answers on the homework detail screen through the event
// layer: "做完了" opened from the list with the time options, a camera frame
// and a library photo, the comment and the done report in that order and
// the list row redrawn; the comment refused or failing, the done report
// failing and sent again alone; "做不完" with a fixed reason, a typed one,
// both, nothing and a paste past the limit; the buttons by state.
#include "homework/HomeworkReportForTeacherView.h"
#include "images/ImagePickerCells.h"
#include "images/ImagePickerModels.h"
#include "images/ImagePickerScreens.h"
#include "platform/devices/ImagePickerController.h"
#include "platform/devices/MediaSources.h"
#include "platform/devices/PhotoLibrary.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/Text.h"
#include "platform/ui/Label.h"
#include "tests/homework/HomeworkDetailFixture.h"
#include "tests/support/OwnAddresses.h"
#include "tests/support/PhotoPicking.h"
#include "tests/support/ShownText.h"
#include "tests/support/Waiting.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;
using platform::ui::IndexPath;

namespace {

// Adds to the homework detail fixture what an answer needs: a signed-in user, photos in the
// library, access to the camera and three time options. The two open helpers go through the
// screen's own buttons and return null when the button is missing, refuses the tap or brings up no
// panel, so callers assert on the result before they use it.
class HomeworkAnswers : public HomeworkDetailTest {
protected:
    void SetUp() override {
        HomeworkDetailTest::SetUp();
        signInWithClass(2);
        LibraryFixture::write(platform::sandbox::root() / platform::PhotoLibrary::kDefaultFolderName);
        platform::MediaSources::setCameraAuthorization(platform::MediaAuthorization::Authorized);
        // The ids differ from the positions, 11 at position 0 and 13 at position 2, so a report
        // that sent the position in place of the id would be noticed.
        replyHomework(M::kCostRateCmd, {{"elapsed",
                                         {{{"id", 11}, {"title", "半小时内"}},
                                          {{"id", 12}, {"title", "半小时到一小时"}},
                                          {{"id", 13}, {"title", "一小时以上"}}}},
                                        {"difficulty", json::array()}});
    }
    void TearDown() override {
        // The camera picture is a static setting that would outlive this test, so it is cleared
        // here.
        platform::ImagePickerController::setCameraPictureFile({});
        HomeworkDetailTest::TearDown();
    }

    // "做完了" on the screen and the done panel it brings up.
    std::shared_ptr<ComplexBoxView> openDonePanel(CheckStudentHomeworkViewController& detail) {
        detailCell(detail, 1);
        auto button = detail.finishHomeworkButton();
        if (!button || !tap(*button)) return nullptr;
        // The panel goes with a request for the time options, so it is polled for. The pause after
        // it lets the panel settle before anything on it is tapped.
        if (!WAIT_FOR(shownDonePanel() != nullptr)) return nullptr;
        letTimePass(400);
        return shownDonePanel();
    }
    // "做不完" and the reasons panel it brings up.
    std::shared_ptr<MultipleBoxView> openReasonsPanel(CheckStudentHomeworkViewController& detail) {
        detailCell(detail, 1);
        auto button = detail.notfinishHomeworkButton();
        if (!button || !tap(*button)) return nullptr;
        letTimePass(400);
        return shownReasonsPanel();
    }

    // The order in which the back end received the requests: commands by
    // number, uploads as "upload".
    std::vector<std::string> arrivals() const {
        // Comment list and homework list requests are left out, as they load the screens and are
        // no part of an answer. What remains can be compared whole, including its order.
        std::vector<std::string> order;
        for (const auto& request : backend.requests()) {
            if (request.path == uploadPath()) {
                order.push_back("upload");
            } else if (request.cmd && *request.cmd != M::kCommentListCmd && *request.cmd != M::kListCmd) {
                order.push_back(std::to_string(*request.cmd));
            }
        }
        return order;
    }

    // Submits the done panel with the option at index and the text.
    void submitDone(CheckStudentHomeworkViewController& detail, long option, const std::string& text) {
        // An ASSERT in this helper leaves the helper and not the test that called it. Callers
        // therefore go on to assert the request or the state that should follow.
        auto panel = openDonePanel(detail);
        ASSERT_TRUE(panel);
        ASSERT_GT(panel->radioData().size(), static_cast<size_t>(option));
        ASSERT_TRUE(tap(*panel->radioData()[static_cast<size_t>(option)]));
        if (!text.empty()) typeInto(*panel->textView(), text);
        ASSERT_TRUE(tap(*panel->submitButton()));
        letTimePass(400);
    }
};

TEST_F(HomeworkAnswers, ADoneAnswerFromTheListSendsOptionsUploadsCommentAndReportInOrder) {
    addHomework(21, 10, {{"finishStatus", 2}});
    serveFeed();
    serveUploads();
    replyHomework(M::kCommentCmd, {{"id", 901}});
    replyHomework(M::kSubmitCmd);
    auto list = openList();
    ASSERT_TRUE(list);
    ASSERT_TRUE(waitForFirstPage(*list));
    // The list and the detail screen work on the same row object, so the test can follow the
    // answer through this pointer after the screen has changed.
    auto row = list->dataSource()[0].groupList[0];
    ASSERT_TRUE(tapCard(*list, IndexPath::forRow(0, 0)));
    letTimePass();
    auto detail = std::dynamic_pointer_cast<CheckStudentHomeworkViewController>(topScreen());
    ASSERT_TRUE(detail);
    // Opening the list and the screen has sent requests as well; without this they would stand in
    // front of the answer in arrivals().
    backend.clearRequests();

    auto panel = openDonePanel(*detail);
    ASSERT_TRUE(panel);
    ASSERT_EQ(panel->radioData().size(), 3u);
    for (const char* option : {"半小时内", "半小时到一小时", "一小时以上"}) {
        // Each option shows whole beside its button.
        auto shown = std::dynamic_pointer_cast<platform::ui::Label>(
            platform::ui::EventInjector::findByText(option, panel.get()));
        ASSERT_TRUE(shown) << option;
        EXPECT_TRUE(labelShowsWholeText(*shown)) << option;
    }
    ASSERT_TRUE(tap(*panel->radioData()[1]));
    typeInto(*panel->textView(), "自己完成的");

    // A camera frame: the panel steps aside for the camera and comes back with it.
    const auto file = platform::sandbox::tmp() / "frame.png";
    ASSERT_TRUE(solidImage({64, 48}, platform::ui::Color::withRGB255(200, 120, 40))->writePNG(file));
    // The camera hands over this file when its shutter is tapped, so the file has to exist and be
    // set before that.
    platform::ImagePickerController::setCameraPictureFile(file);
    ASSERT_TRUE(tap(*panel->addPhotoButton()));
    letTimePass(500);
    ASSERT_TRUE(tapText("现在拍一张"));
    letTimePass(800);
    // Either the detail screen or its navigation controller may be the one presenting, and both
    // are accepted.
    auto camera = std::dynamic_pointer_cast<platform::ImagePickerController>(
        detail->presentedViewController() ? detail->presentedViewController() : nav->presentedViewController());
    ASSERT_TRUE(camera) << "the screen presents the camera";
    // The panel is hidden and not dismissed, so the chosen option and the typed text are still
    // there for the submission below.
    EXPECT_TRUE(panel->isHidden());
    auto shutter = platform::ui::EventInjector::findByText("拍照", camera->view().get());
    ASSERT_TRUE(shutter);
    ASSERT_TRUE(tap(*shutter));
    letTimePass(800);
    EXPECT_FALSE(panel->isHidden());
    ASSERT_EQ(panel->imageData.size(), 1u);
    EXPECT_EQ(panel->imageData[0]->size(), (platform::ui::Size{64, 48}));

    // A photo of the library folder, the picker allowing two more.
    ASSERT_TRUE(tap(*panel->addPhotoButton()));
    letTimePass(500);
    ASSERT_TRUE(tapText("从已有的相册选择"));
    std::shared_ptr<NbImagePickerViewController> picker;
    std::shared_ptr<SelectImagesViewController> grid;
    // The picker, its grid and the group's photos need not be there at the same moment. The
    // condition keeps the last picker it saw and looks again until the group has photos to tap.
    ASSERT_TRUE(waitFor("grid && grid->groupModel() && !grid->groupModel()->assetArray.empty()", [&] {
        if (auto p = shownPhotoPicker()) picker = p;
        grid = photoGridOf(picker);
        return grid && grid->groupModel() && !grid->groupModel()->assetArray.empty();
    }));
    letTimePass(400);
    // One image is already on the panel, so allowing two more makes three the limit for an answer.
    EXPECT_EQ(picker->maxCountOfSelected(), 2);
    auto tile = photoTile(*grid, 0);
    ASSERT_TRUE(tile);
    ASSERT_TRUE(tap(*tile->selectedButton));
    letTimePass(600);
    ASSERT_TRUE(tap(*picker->okBtn()));
    ASSERT_TRUE(WAIT_FOR(panel->imageData.size() == 2));
    letTimePass(600);
    keepScreenshot("homework-done-panel");

    ASSERT_TRUE(tap(*panel->submitButton()));
    ASSERT_TRUE(WAIT_FOR(row->finishStatus.get() == homeworkState::kDone));
    // The row turns done at the end of the chain; waiting for the rest to finish makes the list of
    // arrivals complete before it is compared.
    WAIT_FOR(nothingUnderWay());
    // The options come first, when the panel opens. The comment has to wait for both uploads,
    // because it carries the addresses they return, and the report follows the comment.
    EXPECT_EQ(arrivals(), (std::vector<std::string>{"100617", "upload", "upload", "10066", "100613"}));
    const json comment = sent(M::kCommentCmd).at(0);
    EXPECT_EQ(comment["homeworkId"], 21);
    EXPECT_EQ(comment["content"], "自己完成的");
    // Each upload gives one entry that keeps its thumb and original together, number 1 before
    // number 2.
    EXPECT_EQ(comment["images"],
              (json{{{"thumb", quv::test::refusingAddress("/t1")}, {"original", quv::test::refusingAddress("/p1")}},
                    {{"thumb", quv::test::refusingAddress("/t2")}, {"original", quv::test::refusingAddress("/p2")}}}));
    const json report = sent(M::kSubmitCmd).at(0);
    EXPECT_EQ(report["homeworkId"], 21);
    EXPECT_EQ(report["elapsed"], 12) << "the rate id of the chosen option";
    EXPECT_EQ(report["difficulty"], 1);
    EXPECT_FALSE(detail->finishHomeworkButton()->isEnabled());
    EXPECT_FALSE(detail->notfinishHomeworkButton()->isEnabled());
    // The row object lives in memory; this checks that the state has been stored as well, which
    // happens apart from it and is waited for.
    EXPECT_TRUE(WAIT_FOR(storedState(21) == 3)) << "the table keeps the state";

    // A second "做完了" is refused by the disabled button; back on the list the row reads done.
    tap(*detail->finishHomeworkButton());
    WAIT_FOR(nothingUnderWay());
    // The one request for options is from the first tap, so the disabled button did not start
    // another load.
    EXPECT_EQ(sent(M::kCostRateCmd).size(), 1u);
    nav->popViewController(true);
    letTimePass();
    auto card = cardAt(*list, IndexPath::forRow(0, 0));
    ASSERT_TRUE(card && card->stateButton);
    EXPECT_EQ(card->stateButton->currentTitle(), "已完成");
}

TEST_F(HomeworkAnswers, AFailedCommentSendsNoReportAndAFailedReportIsSentAgainAlone) {
    struct Case {
        const char* name;
        int64_t commentCode;  // 1 accepted
        bool reportFails;
        const char* prompt;  // after the first submission
    };
    // The comment goes out before the report, so the rows break the chain at different points:
    // twice at the comment and once at the report, when the comment has already been taken. For
    // code 0 the back end says "busy", but the screen shows its own wording.
    const Case cases[] = {
        {"comment refused with 102", 102, false, "今天已经评论过了"},
        {"comment failing", 0, false, "发布评论失败，请重新发表评论"},
        {"report failing", 1, true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one back end. Requests are dropped and replies set anew, or sent() would
        // count those of the row before.
        backend.clearRequests();
        if (c.commentCode == 1) {
            replyHomework(M::kCommentCmd, {{"id", 902}});
        } else {
            replyFailure(homeworkModule(), M::kCommentCmd, c.commentCode,
                         c.commentCode == 102 ? "今天已经评论过了" : "busy");
        }
        if (c.reportFails) {
            replyFailure(homeworkModule(), M::kSubmitCmd, 0, "busy");
        } else {
            replyHomework(M::kSubmitCmd);
        }
        auto row = detailRow(22);
        auto detail = openDetail(row);
        submitDone(*detail, 0, "");
        ASSERT_TRUE(WAIT_FOR(sent(M::kCommentCmd).size() == 1));
        if (c.reportFails) {
            ASSERT_TRUE(WAIT_FOR(sent(M::kSubmitCmd).size() == 1));
            ASSERT_TRUE(waitForNoPrompt()) << "the failing report hides its prompt";
        }
        WAIT_FOR(nothingUnderWay());
        if (*c.prompt) {
            EXPECT_TRUE(WAIT_FOR(overlayShows(c.prompt)));
        }
        EXPECT_EQ(sent(M::kSubmitCmd).size(), c.reportFails ? 1u : 0u) << "a report only after its comment";
        // The homework is not marked done before its report is accepted. Until then both buttons
        // stay open, so the parent can try again.
        EXPECT_EQ(row->finishStatus.get(), homeworkState::kToDo);
        EXPECT_TRUE(detail->finishHomeworkButton()->isEnabled());
        EXPECT_TRUE(detail->notfinishHomeworkButton()->isEnabled());
        letTimePass(3000);

        // Answering again: the same panel with its options; a taken comment is not posted twice.
        replyHomework(M::kCommentCmd, {{"id", 903}});
        replyHomework(M::kSubmitCmd);
        submitDone(*detail, 2, "");
        ASSERT_TRUE(WAIT_FOR(row->finishStatus.get() == homeworkState::kDone));
        WAIT_FOR(nothingUnderWay());
        // After a failed report the comment is already there, so its count stays at 1 and the
        // report goes to 2. After a failed comment the comment is sent a second time and the
        // report a first time.
        EXPECT_EQ(sent(M::kCommentCmd).size(), c.reportFails ? 1u : 2u);
        EXPECT_EQ(sent(M::kSubmitCmd).size(), c.reportFails ? 2u : 1u);
        // The second try chose position 2, whose id is 13; the 11 of the first try must not be
        // sent again.
        EXPECT_EQ(sent(M::kSubmitCmd).back()["elapsed"], 13);
        EXPECT_EQ(sent(M::kCostRateCmd).size(), 2u) << "each 做完了 loads the options";
        // The screens are taken down before the next row, so they do not react to its replies and
        // prompts.
        window->setRootViewController(nullptr);
        nav.reset();
        letTimePass(3000);
    }
}

TEST_F(HomeworkAnswers, ADoneSubmissionWhileItsCommentIsOutIsRefused) {
    serveUploads();
    replyHomework(M::kCommentCmd, {{"id", 904}});
    replyHomework(M::kSubmitCmd);
    auto row = detailRow(23);
    auto detail = openDetail(row);
    {
        // While the hold lasts the comment has arrived but is unanswered, which keeps the screen
        // between its two requests.
        Hold hold = backend.hold(commandRoute(homeworkModule(), M::kCommentCmd));
        submitDone(*detail, 0, "好");
        ASSERT_TRUE(WAIT_FOR(sent(M::kCommentCmd).size() == 1));
        // The panel tells the screen again, as a second tap of its button would.
        detail->submitComplexBoxAtIndex(0, {}, "好");
        // A different option is refused like the same one. Had either call got through, a second
        // comment or report would show in the counts below.
        detail->submitComplexBoxAtIndex(1, {}, "好");
        hold.release();
    }
    ASSERT_TRUE(WAIT_FOR(row->finishStatus.get() == homeworkState::kDone));
    WAIT_FOR(nothingUnderWay());
    EXPECT_EQ(sent(M::kCommentCmd).size(), 1u);
    EXPECT_EQ(sent(M::kSubmitCmd).size(), 1u);
}

TEST_F(HomeworkAnswers, TheReasonsPanelSendsAFixedATypedOrACutReason) {
    // 250 characters of three UTF-8 bytes each, so 750 bytes; a cut by bytes has to fall on a
    // multiple of 3.
    const std::string cjk250 = [] {
        std::string s;
        for (int i = 0; i < 250; ++i) s += "作";
        return s;
    }();
    // A row is played in the order of its fields: typing, tapping a reason, pasting. An empty
    // sentReason means that nothing may be sent and that the prompt must appear instead.
    struct Case {
        const char* name;
        std::string typed;   // typed through the keyboard first
        long reason;         // then the fixed reason tapped, -1 for none
        std::string pasted;  // then pasted at the end
        std::optional<std::string> sentReason;
        const char* prompt;
    };
    // The limit of 250 counts UTF-16 units. The emoji takes two, so after 249 characters it would
    // make 251 and is dropped whole, not split in half. The fixed reason goes out with its
    // trailing spaces, exactly as written.
    const Case cases[] = {
        {"a fixed reason keeps its spaces", "", 2, "", "请假了   ", ""},
        {"a typed reason", "孩子发烧了", -1, "", "孩子发烧了", ""},
        {"a reason tapped after the first character: the text wins", "病", 0, "", "病", ""},
        {"nothing", "", -1, "", std::nullopt, "请选择原因或填写原因后再提交"},
        {"a paste past 250 is cut to 250", "", -1, cjk250 + "多出来的字", cjk250, ""},
        {"an emoji that would pass 250 is left out whole", "", -1, cjk250.substr(0, 249 * 3) + "😀",
         cjk250.substr(0, 249 * 3), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        backend.clearRequests();
        replyHomework(M::kUnfinishReasonCmd);
        auto row = detailRow(24);
        auto detail = openDetail(row);
        auto panel = openReasonsPanel(*detail);
        ASSERT_TRUE(panel);
        ASSERT_EQ(panel->checkData().size(), 3u);
        // Typing comes before the tap, so in the row that has both the text wins although the
        // reason was chosen last.
        if (!c.typed.empty()) typeInto(*panel->textView(), c.typed);
        if (c.reason >= 0) {
            ASSERT_TRUE(tap(*panel->checkData()[static_cast<size_t>(c.reason)]));
        }
        if (!c.pasted.empty()) pasteInto(*panel->textView(), c.pasted);
        if (c.reason == 2) keepScreenshot("homework-reasons-panel");
        ASSERT_TRUE(tap(*panel->submitButton()));
        letTimePass(400);
        if (c.sentReason) {
            ASSERT_TRUE(WAIT_FOR(row->finishStatus.get() == homeworkState::kCannotFinish));
            ASSERT_EQ(sent(M::kUnfinishReasonCmd).size(), 1u);
            EXPECT_EQ(sent(M::kUnfinishReasonCmd)[0]["reason"], *c.sentReason);
            EXPECT_EQ(sent(M::kUnfinishReasonCmd)[0]["homeworkId"], 24);
            // A reason closes both buttons, just as a done report does, since the homework has
            // then been answered.
            EXPECT_FALSE(detail->finishHomeworkButton()->isEnabled());
            EXPECT_FALSE(detail->notfinishHomeworkButton()->isEnabled());
            EXPECT_FALSE(shownReasonsPanel());
        } else {
            EXPECT_TRUE(overlayShows(c.prompt));
            // The wait gives a request sent by mistake the time to turn up before the list is
            // checked for being empty.
            WAIT_FOR(nothingUnderWay());
            EXPECT_TRUE(sent(M::kUnfinishReasonCmd).empty());
            EXPECT_EQ(shownReasonsPanel(), panel) << "the panel stays open";
            EXPECT_EQ(row->finishStatus.get(), homeworkState::kToDo);
            // The refused submission left the panel open, so it is closed here before the screen
            // goes.
            panel->dismiss();
            letTimePass(400);
        }
        window->setRootViewController(nullptr);
        nav.reset();
        letTimePass(3000);
    }
}

TEST_F(HomeworkAnswers, OnlyAHomeworkToDoCanBeAnsweredAndEachCannotFinishBuildsAFreshPanel) {
    struct Case {
        int64_t state;
        bool open;
    };
    // State 2 is the one that can be answered; with 3, 4 and 5 both buttons are there but
    // disabled.
    for (const Case c : {Case{2, true}, Case{3, false}, Case{4, false}, Case{5, false}}) {
        SCOPED_TRACE(c.state);
        auto row = detailRow(25);
        // Set before the screen opens, so the buttons are built for this state from the start.
        row->finishStatus.set(c.state);
        auto detail = openDetail(row);
        detailCell(*detail, 1);
        ASSERT_TRUE(detail->finishHomeworkButton());
        EXPECT_EQ(detail->finishHomeworkButton()->isEnabled(), c.open);
        EXPECT_EQ(detail->notfinishHomeworkButton()->isEnabled(), c.open);
        if (c.open) {
            auto first = openReasonsPanel(*detail);
            ASSERT_TRUE(first);
            first->dismiss();
            letTimePass(400);
            auto second = openReasonsPanel(*detail);
            ASSERT_TRUE(second);
            // A new panel means that no reason or text is carried over from the dismissed one. The
            // first pointer is still held, so its address cannot have been used again for the
            // second.
            EXPECT_NE(first, second);
            second->dismiss();
            letTimePass(400);
            auto done = openDonePanel(*detail);
            ASSERT_TRUE(done);
            ASSERT_TRUE(tap(*done->radioData()[1]));
            done->dismiss();
            letTimePass(400);
            auto again = openDonePanel(*detail);
            EXPECT_EQ(again, done) << "the done panel is kept with its choice";
            // The choice survives both the dismissal and the new load of options that comes with
            // reopening the panel.
            EXPECT_EQ(again->currentRadioIndex(), 1);
            again->dismiss();
            letTimePass(400);
        }
        window->setRootViewController(nullptr);
        nav.reset();
        letTimePass(3000);
    }
}

}  // namespace

namespace {

TEST_F(HomeworkAnswers, AScreenLeftWhileItsRequestIsOutHearsNothingAndLeavesNoPrompt) {
    struct Case {
        const char* name;
        int64_t held;
    };
    // Each row names the one command whose answer is held back while the person leaves. The first
    // two rows take the same steps, but one stops at the comment and the other at the report that
    // follows it.
    const Case cases[] = {
        {"a done answer's comment", M::kCommentCmd}, {"a done report", M::kSubmitCmd},
        {"a reason", M::kUnfinishReasonCmd},         {"a deletion", M::kDeleteCommentCmd},
        {"a composer's comment", M::kCommentCmd},    {"the parent's report", M::kReportOfParentCmd},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The steps are picked by name, as the command would not do: a done answer and the
        // composer both hold kCommentCmd.
        const std::string name = c.name;
        backend.clearRequests();
        // The other commands are answered too, because a held request may depend on them: the
        // report goes out after its comment has been accepted.
        replyHomework(M::kCommentCmd, {{"id", 905}});
        replyHomework(M::kSubmitCmd);
        replyHomework(M::kUnfinishReasonCmd);
        replyHomework(M::kDeleteCommentCmd);
        replyHomework(M::kReportOfParentCmd, {{"readed", json::array()},
                                              {"finished", json::array()},
                                              {"elapsed", json::array()},
                                              {"difficulty", json::array()}});
        // One comment in the list gives the deletion row a cell with a delete button to tap.
        replyHomework(M::kCommentListCmd, {{"items",
                                            {{{"id", 750},
                                              {"userId", 6001},
                                              {"userType", 2},
                                              {"username", "林海"},
                                              {"comment", "我的"},
                                              {"dt", kHomeworkNowMillis},
                                              {"likeCount", 0},
                                              {"isLike", false},
                                              {"replyItems", json::array()}}}}});
        auto row = detailRow(26);
        auto detail = openDetail(row);
        ASSERT_TRUE(WAIT_FOR(!detail->checkStudentHomeworkDataSources().empty()));
        WAIT_FOR(nothingUnderWay());
        // Placed after the screen has finished loading, so that what stays open is the request of
        // the row's own action.
        Hold hold = backend.hold(commandRoute(homeworkModule(), c.held));
        if (name == "a done answer's comment" || name == "a done report") {
            submitDone(*detail, 0, "好");
        } else if (name == "a reason") {
            auto panel = openReasonsPanel(*detail);
            ASSERT_TRUE(panel);
            ASSERT_TRUE(tap(*panel->checkData()[0]));
            ASSERT_TRUE(tap(*panel->submitButton()));
        } else if (name == "a deletion") {
            auto cell = std::dynamic_pointer_cast<CheckStudentHomeworkCell>(detailCell(*detail, 2, 0));
            ASSERT_TRUE(cell);
            ASSERT_TRUE(tap(*cell->deletemySelfCommentButton));
            letTimePass(600);
            // The deletion is sent once this question has been answered, not on the tap of the
            // button.
            ASSERT_TRUE(answerTzAlert("确定"));
        } else if (name == "a composer's comment") {
            ASSERT_TRUE(tap(*detail->commentButton()));
            letTimePass(600);
            // The composer is a further screen on top of the detail screen, so in this row two
            // screens go while the request is out.
            auto composer = std::dynamic_pointer_cast<PublicationCommentViewController>(topScreen());
            ASSERT_TRUE(composer);
            typeInto(*composer->publicationCommentTextView(), "好");
            ASSERT_TRUE(tap(*rightBarItem(*composer)));
        } else {
            // This row has nothing to tap: opening the report screen sends the request by itself.
            nav->pushViewController(homeworkReportForCurrentRole(26), true);
            letTimePass(600);
        }
        // The request must have reached the back end before the screens go, or the row would test
        // a screen that had asked for nothing.
        ASSERT_TRUE(WAIT_FOR(!sent(c.held).empty()));
        // The person leaves: every screen goes while the request is out.
        window->setRootViewController(nullptr);
        nav.reset();
        // The weak pointer watches the screen without keeping it. The local pointer is dropped as
        // well, since it alone would hold the screen; those to cells, panels and the composer
        // ended with their blocks above.
        std::weak_ptr<CheckStudentHomeworkViewController> gone = detail;
        detail.reset();
        letTimePass(1000);
        // Checked while the request is still held, so a pending request that owned the screen
        // would be found out here.
        EXPECT_TRUE(gone.expired());
        hold.release();
        // The answer comes and goes with nobody to hear it, and takes the prompt down.
        EXPECT_TRUE(waitForNoPrompt()) << (overlayTexts().empty() ? "" : overlayTexts()[0]);
        // The row outlives the screen and stays as it was, even where the late answer reports
        // success, because the screen that would have marked it has gone.
        EXPECT_EQ(row->finishStatus.get(), homeworkState::kToDo);
        letTimePass(3000);
    }
}

}  // namespace
