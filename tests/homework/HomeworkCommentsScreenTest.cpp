// The comments of the homework detail screen through the event layer:
// pages of ten by the last comment's time, likes and unlikes with a double
// tap, deleting one's own comment confirmed or declined, and the composer
// in both modes with its limits, its refusal 102 and its way back to the
// detail, which shows the new comment on top.
#include <mutex>

#include "platform/devices/ImagePickerController.h"
#include "platform/devices/MediaSources.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/Text.h"
#include "tests/homework/HomeworkDetailFixture.h"
#include "tests/support/OwnAddresses.h"
#include "tests/support/Waiting.h"
#include "views/base/TableRefresh.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;
using platform::ui::IndexPath;

namespace {

// Signs a parent in before each test and puts a small comment server behind the screen. A test
// fills the shared thread, the handlers of serveComments page it out and add to it, and the
// helpers below read the rows and drive the composer. A test must call serveComments itself, since
// SetUp doesn't.
class HomeworkComments : public HomeworkDetailTest {
protected:
    void SetUp() override {
        HomeworkDetailTest::SetUp();
        signInWithClass(2);
    }
    void TearDown() override {
        // The picture file is static state of the picker, so it's cleared here to keep one test's
        // picture out of the next.
        platform::ImagePickerController::setCameraPictureFile({});
        HomeworkDetailTest::TearDown();
    }

    // The comments of a homework as the server pages them (newest first;
    // those older than "dt" for pull type 2), and new ones it accepts.
    struct Thread {
        // Held by the handlers as well as by the test's own writes, because requests are answered
        // on a real thread while the test goes on.
        std::mutex mutex;
        std::vector<json> comments;  // any order
        // Given to an accepted comment or reply and then raised. It starts well above the 700s the
        // tests use, so an id of 900 can't be one a test stored.
        int64_t nextId = 900;
    };
    // Shared rather than a plain member: the handlers copy the pointer and so keep the thread
    // alive for as long as they're installed.
    std::shared_ptr<Thread> thread = std::make_shared<Thread>();

    // Answers the list and the send command from the same thread, so a comment sent through the
    // composer turns up in the next list. Calling it again leaves the stored comments and the next
    // id as they are.
    void serveComments() {
        auto served = thread;
        backend.onRequest(commandRoute(homeworkModule(), M::kCommentListCmd), [served](const RecordedRequest& r) {
            std::lock_guard<std::mutex> lock(served->mutex);
            const json body = r.json ? *r.json : json::object();
            std::vector<json> page = served->comments;
            std::stable_sort(page.begin(), page.end(),
                             [](const json& a, const json& b) { return a["dt"].get<int64_t>() > b["dt"]; });
            if (body.value("pullType", 0) == 2) {
                const int64_t anchor = body.value("dt", int64_t{0});
                // The anchor itself goes as well, or the last comment of one page would open the
                // next. With 700 to 712 stored and the time of 709 as the anchor, 710 to 712
                // remain.
                std::erase_if(page, [anchor](const json& c) { return c["dt"].get<int64_t>() >= anchor; });
            }
            // The smaller of the two sizes, since resizing to ten would fill a short page with
            // null items: thirteen comments give ten, the three left after the anchor stay three.
            page.resize(std::min<size_t>(page.size(), body.value("size", size_t{10})));
            json reply = envelope(1, "ok", M::kCommentListCmd);
            reply["items"] = page;
            return Reply{.body = reply.dump()};
        });
        backend.onRequest(commandRoute(homeworkModule(), M::kCommentCmd), [served](const RecordedRequest& r) {
            std::lock_guard<std::mutex> lock(served->mutex);
            const json body = r.json ? *r.json : json::object();
            json reply = envelope(1, "ok", M::kCommentCmd);
            reply["id"] = served->nextId;
            // No commentId, or 0, means a comment on the homework itself. A reply is answered with
            // an id too but isn't stored, so it doesn't become a row of the list.
            if (body.value("commentId", int64_t{0}) == 0) {
                served->comments.push_back(comment(served->nextId, 0, body.value("content", std::string())));
                // Replaces the fixed sample time by the clock's present one, which puts the new
                // comment ahead of those written minutes ago when the list is sorted.
                served->comments.back()["dt"] = platform::Clock::nowMillis();
            }
            ++served->nextId;
            return Reply{.body = reply.dump()};
        });
    }
    // A comment written minutesAgo by the parent 6001 unless said otherwise.
    static json comment(int64_t id, int64_t minutesAgo, const std::string& text, const json& extra = json::object()) {
        json c = {{"id", id},           {"userId", 6001},  {"userType", 2},
                  {"username", "林海"}, {"comment", text}, {"dt", kHomeworkNowMillis - minutesAgo * 60 * 1000},
                  {"likeCount", 0},     {"isLike", false}, {"replyItems", json::array()}};
        c.update(extra);
        return c;
    }
    void addComments(const std::vector<json>& comments) {
        std::lock_guard<std::mutex> lock(thread->mutex);
        thread->comments.insert(thread->comments.end(), comments.begin(), comments.end());
    }

    static std::vector<int64_t> commentIds(const CheckStudentHomeworkViewController& detail) {
        std::vector<int64_t> ids;
        for (const auto& row : detail.checkStudentHomeworkDataSources()) ids.push_back(row->commentId);
        return ids;
    }
    // Comments are section 2 of the parent's table, after the dates and the homework block. The
    // row is scrolled into view first; a row of another kind gives null. A cell found earlier may
    // be replaced when its row is redrawn, so fetch it again after an answer.
    std::shared_ptr<CheckStudentHomeworkCell> commentCellAt(CheckStudentHomeworkViewController& detail, long row) {
        return std::dynamic_pointer_cast<CheckStudentHomeworkCell>(detailCell(detail, 2, row));
    }
    // Pulls the screen's table up past its end, as a person pages on.
    void pullUp(CheckStudentHomeworkViewController& detail) {
        auto table = detail.tableView;
        // The layout must be current, or the maximum offset could still be that of the rows before
        // the last page.
        table->layoutIfNeeded();
        table->setContentOffset({0, table->maximumContentOffset().y});
        auto frame = table->convertRect(table->bounds(), nullptr);
        // In window coordinates, 320 points upwards from just above the table's lower edge; with
        // an edge at 480 the finger goes from 460 to 140.
        input.pan({160, frame.maxY() - 20}, {160, frame.maxY() - 340});
    }
    // The composer on top of the stack once it has been pushed.
    std::shared_ptr<PublicationCommentViewController> composerOnTop() {
        std::shared_ptr<PublicationCommentViewController> composer;
        waitFor("composer != nullptr", [&] {
            composer = std::dynamic_pointer_cast<PublicationCommentViewController>(topScreen());
            return composer != nullptr;
        });
        letTimePass(600);
        return composer;
    }
    bool tapSend(PublicationCommentViewController& composer) {
        auto send = rightBarItem(composer);
        return send && tap(*send);
    }
};

TEST_F(HomeworkComments, CommentsPageTenAtATimeByTheLastCommentsTime) {
    std::vector<json> all;
    // Ids 700 to 712, each ten minutes older than the one before: 700 is 5 minutes old, 709 is 95
    // and 712 is 125.
    for (int64_t i = 0; i < 13; ++i) all.push_back(comment(700 + i, 5 + i * 10, "第" + std::to_string(i) + "条"));
    addComments(all);
    serveComments();
    auto detail = openDetail(detailRow(31));
    ASSERT_TRUE(WAIT_FOR(detail->checkStudentHomeworkDataSources().size() == 10));
    const json first = sent(M::kCommentListCmd).at(0);
    EXPECT_EQ(first["homeworkId"], 31);
    EXPECT_EQ(first["size"], 10);
    EXPECT_EQ(first["pullType"], 1);
    EXPECT_EQ(first["dt"], 0);
    auto cell = commentCellAt(*detail, 0);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->lblHomeworkCommentCotent->text(), "第0条");

    pullUp(*detail);
    ASSERT_TRUE(WAIT_FOR(detail->checkStudentHomeworkDataSources().size() == 13));
    const json second = sent(M::kCommentListCmd).at(1);
    EXPECT_EQ(second["pullType"], 2);
    EXPECT_EQ(second["dt"], all[9]["dt"]) << "the tenth comment's time";
    std::vector<int64_t> expected;
    for (int64_t i = 0; i < 13; ++i) expected.push_back(700 + i);
    EXPECT_EQ(commentIds(*detail), expected);

    // Nothing older: the list stays and says there is no more.
    letTimePass(600);
    pullUp(*detail);
    auto footer = detail->refreshFooter();
    ASSERT_TRUE(footer);
    ASSERT_TRUE(WAIT_FOR(footer->state() == platform::ui::RefreshState::NoMoreData));
    WAIT_FOR(nothingUnderWay());
    // The page of three was shorter than asked and yet the next pull still sent a request,
    // anchored at 712. That third answer is empty, and the footer then stands at NoMoreData.
    ASSERT_EQ(sent(M::kCommentListCmd).size(), 3u);
    EXPECT_EQ(sent(M::kCommentListCmd)[2]["dt"], all[12]["dt"]);
    EXPECT_EQ(commentIds(*detail), expected);
}

TEST_F(HomeworkComments, LikesMoveTheCountByOneOnceForADoubleTapAndNeverBelowZero) {
    struct Case {
        const char* name;
        int64_t count;
        bool liked;
        bool fails;
        int64_t countAfter;
        const char* titleAfter;
    };
    // The count moves by one in the direction of the tap but stops at 0, so an unlike of 0 stays
    // 0. At ten thousand the title is shortened: 9999 and one more is 10000, shown as 1.0万. A
    // failed request leaves count and state as they were.
    const Case cases[] = {
        {"a like", 3, false, false, 4, "4"},
        {"an unlike", 3, true, false, 2, "2"},
        {"a like reaching ten thousand", 9999, false, false, 10000, "1.0万"},
        {"an unlike of a count the server kept at zero", 0, true, false, 0, "0"},
        {"a failing like", 3, false, true, 3, "3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        backend.clearRequests();
        {
            std::lock_guard<std::mutex> lock(thread->mutex);
            thread->comments = {comment(710, 5, "好", {{"likeCount", c.count}, {"isLike", c.liked}})};
        }
        serveComments();
        if (c.fails) {
            replyFailure(homeworkModule(), M::kFavourCommentCmd, 0, "busy");
        } else {
            replyHomework(M::kFavourCommentCmd);
        }
        auto detail = openDetail(detailRow(32));
        ASSERT_TRUE(WAIT_FOR(detail->checkStudentHomeworkDataSources().size() == 1));
        WAIT_FOR(nothingUnderWay());
        auto cell = commentCellAt(*detail, 0);
        ASSERT_TRUE(cell);
        {
            // Holds the answer back so the second tap falls while the first request is still out.
            // Without it a quick answer could make the second tap a proper unlike.
            Hold hold = backend.hold(commandRoute(homeworkModule(), M::kFavourCommentCmd));
            ASSERT_TRUE(tap(*cell->btnLike));
            ASSERT_TRUE(WAIT_FOR(sent(M::kFavourCommentCmd).size() == 1));
            tap(*cell->btnLike);
            WAIT_FOR(nothingUnderWay());
            hold.release();
        }
        // The answer redraws the comment's row, liked or not.
        ASSERT_TRUE(WAIT_FOR(detail->tableView->cellForRowAtIndexPath(IndexPath::forRow(0, 2)) != cell));
        letTimePass(600);
        WAIT_FOR(nothingUnderWay());
        EXPECT_EQ(sent(M::kFavourCommentCmd).size(), 1u) << "one request for the double tap";
        const json body = sent(M::kFavourCommentCmd)[0];
        EXPECT_EQ(body["commentId"], 710);
        EXPECT_EQ(body["homeworkId"], 32);
        // The request names the state wanted, not the one before: 1 to like, 0 to take the like
        // back.
        EXPECT_EQ(body["like"], c.liked ? 0 : 1);
        const auto& row = detail->checkStudentHomeworkDataSources()[0];
        EXPECT_EQ(row->likeCount, c.countAfter);
        EXPECT_EQ(row->isLike, c.fails ? c.liked : !c.liked);
        // The redraw put a new cell in the row's place, so the one tapped could still show the old
        // title.
        cell = commentCellAt(*detail, 0);
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->btnLike->currentTitle(), c.titleAfter);
        EXPECT_EQ(cell->btnLike->isSelected(), row->isLike) << "the button shows the comment's state";
        // Takes the screen off the window before the stack is let go, as TearDown does, then lets
        // time pass so that a prompt of this case isn't found in the next.
        window->setRootViewController(nullptr);
        nav.reset();
        letTimePass(3000);
    }
}

TEST_F(HomeworkComments, OnesOwnCommentGoesOnlyAfterTheQuestionIsConfirmed) {
    struct Case {
        const char* name;
        const char* answer;
        bool fails;
        size_t deletesSent;
        std::vector<int64_t> left;
        const char* prompt;
    };
    const Case cases[] = {
        {"declined", "暂不", false, 0, {720, 721}, ""},
        {"confirmed", "确定", false, 1, {721}, "删除成功"},
        {"confirmed and failing", "确定", true, 1, {720, 721}, "删除失败，请重新删除"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        backend.clearRequests();
        {
            std::lock_guard<std::mutex> lock(thread->mutex);
            // 720 is written by 6001, whose delete button the signed-in parent sees; 721 is by
            // 6002, whose button stays hidden.
            thread->comments = {comment(720, 5, "我的评论"),
                                comment(721, 9, "别人的", {{"userId", 6002}, {"username", "周敏"}})};
        }
        serveComments();
        if (c.fails) {
            replyFailure(homeworkModule(), M::kDeleteCommentCmd, 0, "busy");
        } else {
            // The answer is just an ok; the thread still holds 720. That the list ends as {721}
            // therefore shows the screen removing the row itself, not a fresh page without it.
            replyHomework(M::kDeleteCommentCmd);
        }
        auto detail = openDetail(detailRow(33));
        ASSERT_TRUE(WAIT_FOR(detail->checkStudentHomeworkDataSources().size() == 2));
        WAIT_FOR(nothingUnderWay());
        auto others = commentCellAt(*detail, 1);
        ASSERT_TRUE(others);
        EXPECT_TRUE(others->deletemySelfCommentButton->isHidden()) << "another parent's comment";
        auto mine = commentCellAt(*detail, 0);
        ASSERT_TRUE(mine);
        ASSERT_FALSE(mine->deletemySelfCommentButton->isHidden());
        ASSERT_TRUE(tap(*mine->deletemySelfCommentButton));
        letTimePass(600);
        auto alert = shownTzAlert();
        ASSERT_TRUE(alert);
        EXPECT_TRUE(platform::ui::EventInjector::findByText("您确定要删除该评论吗？", alert.get()));
        ASSERT_TRUE(answerTzAlert(c.answer));
        if (c.deletesSent) {
            ASSERT_TRUE(WAIT_FOR(overlayShows(c.prompt)));
        }
        WAIT_FOR(nothingUnderWay());
        ASSERT_EQ(sent(M::kDeleteCommentCmd).size(), c.deletesSent);
        if (c.deletesSent) {
            EXPECT_EQ(sent(M::kDeleteCommentCmd)[0]["commentId"], 720);
            EXPECT_EQ(sent(M::kDeleteCommentCmd)[0]["homeworkId"], 33);
        }
        // A failed delete keeps the row: it leaves the list after a good answer, not at the moment
        // of confirming.
        EXPECT_EQ(commentIds(*detail), c.left);
        window->setRootViewController(nullptr);
        nav.reset();
        letTimePass(3000);
    }
}

TEST_F(HomeworkComments, TheComposerSendsACommentWithOnePictureOrAReplyAndReturnsToTheNewestComments) {
    platform::MediaSources::setCameraAuthorization(platform::MediaAuthorization::Authorized);
    serveUploads();
    addComments({comment(730, 30, "老师辛苦了", {{"userId", 6002}, {"username", "周敏"}})});
    serveComments();
    auto detail = openDetail(detailRow(34));
    ASSERT_TRUE(WAIT_FOR(detail->checkStudentHomeworkDataSources().size() == 1));
    WAIT_FOR(nothingUnderWay());

    // A comment with a camera picture; a second picture is refused.
    ASSERT_TRUE(tap(*detail->commentButton()));
    auto composer = composerOnTop();
    ASSERT_TRUE(composer);
    EXPECT_EQ(composer->title(), "评论");
    EXPECT_FALSE(composer->toolView()->isHidden());
    const auto file = platform::sandbox::tmp() / "comment.png";
    ASSERT_TRUE(solidImage({50, 40}, platform::ui::Color::withRGB255(60, 140, 90))->writePNG(file));
    // The camera hands back this file when its shutter is tapped, so it has to be written first.
    platform::ImagePickerController::setCameraPictureFile(file);
    ASSERT_TRUE(tap(*composer->toolView()->leftBtn()));
    letTimePass(500);
    ASSERT_TRUE(tapText("拍照"));
    letTimePass(800);
    auto camera = std::dynamic_pointer_cast<platform::ImagePickerController>(
        composer->presentedViewController() ? composer->presentedViewController() : nav->presentedViewController());
    ASSERT_TRUE(camera);
    // Searched inside the camera's view alone, since the menu entry that opened it has the same
    // title.
    auto shutter = platform::ui::EventInjector::findByText("拍照", camera->view().get());
    ASSERT_TRUE(shutter);
    ASSERT_TRUE(tap(*shutter));
    letTimePass(800);
    ASSERT_EQ(composer->imagesArray().size(), 1u);
    ASSERT_TRUE(tap(*composer->toolView()->leftBtn()));
    EXPECT_TRUE(WAIT_FOR(overlayShows("暂时只支持发送1张图片,长按删除后再重新选择")));
    letTimePass(3000);
    typeInto(*composer->publicationCommentTextView(), " 谢谢老师 ");
    {
        Hold hold = backend.hold(commandRoute(homeworkModule(), M::kCommentCmd));
        ASSERT_TRUE(tapSend(*composer));
        ASSERT_TRUE(WAIT_FOR(sent(M::kCommentCmd).size() == 1));
        tapSend(*composer);
        WAIT_FOR(nothingUnderWay());
        hold.release();
    }
    ASSERT_TRUE(WAIT_FOR(topScreen() == detail));
    ASSERT_TRUE(WAIT_FOR(detail->checkStudentHomeworkDataSources().size() == 2));
    WAIT_FOR(nothingUnderWay());
    EXPECT_EQ(sent(M::kCommentCmd).size(), 1u) << "one comment for two taps";
    const json sentComment = sent(M::kCommentCmd)[0];
    EXPECT_EQ(sentComment["homeworkId"], 34);
    EXPECT_EQ(sentComment["content"], " 谢谢老师 ") << "sent as typed";
    EXPECT_EQ(sentComment["images"],
              (json{{{"thumb", quv::test::refusingAddress("/t1")}, {"original", quv::test::refusingAddress("/p1")}}}));
    EXPECT_FALSE(sentComment.contains("commentId") && sentComment["commentId"] != 0);
    // 730 is thirty minutes old and 900 has the time of sending, so newest first gives 900, then
    // 730.
    EXPECT_EQ(commentIds(*detail), (std::vector<int64_t>{900, 730})) << "the new comment on top";

    // A reply: text only, to the comment it answers.
    auto cell = commentCellAt(*detail, 1);
    ASSERT_TRUE(cell);
    ASSERT_TRUE(tap(*cell->btnComment));
    composer = composerOnTop();
    ASSERT_TRUE(composer);
    EXPECT_EQ(composer->title(), "回复评论");
    EXPECT_TRUE(composer->toolView()->isHidden());
    typeInto(*composer->publicationCommentTextView(), "不客气");
    ASSERT_TRUE(tapSend(*composer));
    ASSERT_TRUE(WAIT_FOR(topScreen() == detail));
    WAIT_FOR(nothingUnderWay());
    ASSERT_EQ(sent(M::kCommentCmd).size(), 2u);
    const json reply = sent(M::kCommentCmd)[1];
    EXPECT_EQ(reply["commentId"], 730);
    EXPECT_EQ(reply["homeworkId"], 34);
    EXPECT_EQ(reply["content"], "不客气");
    // The key may be missing or hold an empty list; the tool view with the picture button is
    // hidden for a reply.
    EXPECT_FALSE(reply.contains("images") && !reply["images"].empty());
}

TEST_F(HomeworkComments, TheComposerKeepsItsLimitAndShowsWhyASendWasRefused) {
    // 249 characters of one UTF-16 unit each, one short of the limit, though 747 bytes in UTF-8.
    const std::string cjk249 = [] {
        std::string s;
        for (int i = 0; i < 249; ++i) s += "作";
        return s;
    }();
    struct Case {
        const char* name;
        bool reply;
        std::string typed;
        std::string pasted;
        std::optional<int64_t> refusal;  // the server's state for the send
        std::string kept;                // the text after typing and pasting
        const char* prompt;              // after "发表"
        bool limitAlert;
    };
    // The limit is 250 UTF-16 units. Typing up to exactly 250 keeps everything and raises the
    // alert; pasting three characters after 249 keeps the first of them; an emoji takes two units,
    // would make 251 and is dropped whole, so the text stays at 249 without an alert. State 102
    // shows the server's own words, state 0 the composer's.
    const Case cases[] = {
        {"only spaces", false, "   ", "", std::nullopt, "   ", "请输入评论内容", false},
        {"exactly 250 typed", false, cjk249 + "好", "", std::nullopt, cjk249 + "好", "", true},
        {"a paste past the limit", false, cjk249, "字词句", std::nullopt, cjk249 + "字", "", true},
        {"an emoji that would pass the limit", false, cjk249, "😀", std::nullopt, cjk249, "", false},
        {"a comment refused with 102", false, "好的", "", 102, "好的", "今天评论太多了", false},
        {"a reply refused with 102", true, "好的", "", 102, "好的", "今天评论太多了", false},
        {"a reply failing", true, "好的", "", 0, "好的", "回复评论失败，请重新发送", false},
    };
    addComments({comment(740, 30, "请问", {{"userId", 6002}})});
    serveComments();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        backend.clearRequests();
        // Tests whether a state is given, not its value, so the failing reply with state 0 is a
        // refusal as well.
        if (c.refusal) {
            replyFailure(homeworkModule(), M::kCommentCmd, static_cast<int>(*c.refusal), "今天评论太多了");
        } else {
            serveComments();
        }
        auto detail = openDetail(detailRow(35));
        // Not an exact count: the comments accepted in earlier cases stay in the thread, so the
        // list grows from case to case. A reply therefore answers whichever comment is newest.
        ASSERT_TRUE(WAIT_FOR(!detail->checkStudentHomeworkDataSources().empty()));
        WAIT_FOR(nothingUnderWay());
        if (c.reply) {
            auto cell = commentCellAt(*detail, 0);
            ASSERT_TRUE(cell);
            ASSERT_TRUE(tap(*cell->btnComment));
        } else {
            ASSERT_TRUE(tap(*detail->commentButton()));
        }
        auto composer = composerOnTop();
        ASSERT_TRUE(composer);
        auto field = composer->publicationCommentTextView();
        typeInto(*field, c.typed);
        if (!c.pasted.empty()) pasteInto(*field, c.pasted);
        WAIT_FOR(nothingUnderWay());
        EXPECT_EQ(field->text(), c.kept);
        EXPECT_EQ(composer->textCountLabel()->text(), std::to_string(platform::text::utf16Length(c.kept)) + "/250");
        const auto alerts = platform::ui::AlertView::visibleAlerts();
        EXPECT_EQ(!alerts.empty(), c.limitAlert);
        if (!alerts.empty()) {
            EXPECT_EQ(alerts.back()->title(), "提醒");
            answerAlert("确定");
        }
        const size_t before = sent(M::kCommentCmd).size();
        ASSERT_TRUE(tapSend(*composer));
        if (*c.prompt) {
            ASSERT_TRUE(WAIT_FOR(overlayShows(c.prompt)));
            WAIT_FOR(nothingUnderWay());
            EXPECT_EQ(topScreen(), composer) << "the composer stays";
            EXPECT_EQ(field->text(), c.kept) << "with its text";
            // Spaces alone are stopped in the composer and send nothing; a refused comment did go
            // out once.
            EXPECT_EQ(sent(M::kCommentCmd).size(), before + (c.refusal ? 1 : 0));
        } else {
            ASSERT_TRUE(WAIT_FOR(topScreen() == detail));
            ASSERT_EQ(sent(M::kCommentCmd).size(), before + 1);
            EXPECT_EQ(sent(M::kCommentCmd).back()["content"], c.kept);
        }
        window->setRootViewController(nullptr);
        nav.reset();
        letTimePass(3000);
    }
}

}  // namespace
