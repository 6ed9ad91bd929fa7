/*
 * Opens the post detail and drives it by taps, drags and typed text, while request handlers answer
 * from rows the test has made. The rows and a few switches sit in one shared state behind a mutex,
 * written by the test and read by the handlers on the back end's threads. A test adds its
 * comments, opens the detail and waits for a row count before it checks the list. The helpers work
 * on the member that points at the open detail, so a test that gets there by another way sets that
 * member itself.
 */
#pragma once
// The post detail on the main window over the virtual clock, against the
// loopback back end, which serves the feeds (CircleScreenTest) and, from
// comments made in the test, the comment pages of every post: pull type 1
// the newest, 2 those older than "dt", at most "size". Written comments
// get the next id, deletions and likes are accepted; one post's details
// are registered by the test.
#include <gtest/gtest.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "circles/HomeSchoolDynamicViewController.h"
#include "circles/JXQCommentModels.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/RefreshControl.h"
#include "tests/albums/AlbumScreenFixture.h"
#include "tests/circles/CircleScreenFixture.h"
#include "tests/support/Waiting.h"
#include "tests/support/WaitingInBackend.h"
#include "utilities/NSDictionaryCategory.h"
#include "views/input/PlaceholderTextView.h"

namespace quv::test {

class PostDetailTest : public CircleScreenTest {
protected:
    void SetUp() override {
        CircleScreenTest::SetUp();
        serveCircleModule();
    }
    // Runs as the edition, with the circle commands served on its module path.
    void runEdition(const std::string& name) {
        // The module path is read while the routes are registered, so the edition changes first;
        // the other way round the commands would be served on the old path. Comments added before
        // the switch are kept.
        runAs(name);
        serveCircleModule();
    }
    void serveCircleModule() {
        serveFeeds();
        serveComments();
        // These replies leave the served rows alone: a page asked after a deletion would still
        // hold the deleted comment.
        for (int64_t cmd : {JXQModuleData::kLikeCmd, JXQModuleData::kUnlikeCmd, JXQModuleData::kDeleteCmd,
                            JXQModuleData::kRemoveCommentCmd, JXQModuleData::kFavoriteCmd}) {
            reply(module(), cmd);
        }
    }
    void TearDown() override {
        // A held handler returns only once it is released, so this comes before the base class
        // takes down what the handler runs on.
        releasePages();
        CircleScreenTest::TearDown();
    }

    static std::string module() { return DataConfig::GET_JXQ_MODULE(); }

    // `count` comments of a post, newest first ("<prefix>1" the newest, a minute apart), by the writer.
    void addComments(const std::string& postId, int count, int64_t writer = 6001, const std::string& prefix = "评论") {
        std::lock_guard<std::mutex> lock(comments->mutex);
        for (int i = 1; i <= count; ++i) {
            // The offset counts the rows of all posts and calls, so each later row is a minute
            // older: the first lies 60,000 ms before kFeedNowMillis, the third 180,000 ms. Rows of
            // one post are thus stored newest first, the order the page handler relies on, and a
            // higher id means an older comment here.
            const int64_t dt = kFeedNowMillis - (static_cast<int64_t>(comments->rows.size()) + 1) * 60'000;
            comments->rows.push_back({{"id", comments->nextId++},
                                      {"post", postId},
                                      {"userId", writer},
                                      {"userType", writer < 6000 ? 1 : 2},
                                      {"userName", writer < 6000 ? "王晓岚" : "林海"},
                                      {"dt", dt},
                                      {"content", prefix + std::to_string(i)},
                                      {"status", 1}});
        }
    }
    // From now on, the first newest page asked waits until releasePages().
    void holdFirstNewestPage() {
        std::lock_guard<std::mutex> lock(comments->mutex);
        // Holds one page only, as the handler clears the switch when it takes it. The release is
        // never taken back, so a hold set after releasePages() gives the stale page without
        // waiting.
        comments->holdNext = true;
    }
    void releasePages() {
        {
            std::lock_guard<std::mutex> lock(comments->mutex);
            comments->released = true;
        }
        comments->wake.notify_all();
    }
    // From now on every older page repeats the two oldest comments shown before it.
    void repeatOnOlderPages() {
        std::lock_guard<std::mutex> lock(comments->mutex);
        comments->repeat = true;
    }

    void serveComments() {
        // Each handler keeps its own reference, so the state lives as long as a handler may still
        // run.
        auto shared = comments;
        backend.onRequest(commandRoute(module(), JXQModuleData::kCommentsCmd),
                          [shared](const RecordedRequest& request) {
                              const nlohmann::json body = request.json ? *request.json : nlohmann::json::object();
                              std::unique_lock<std::mutex> lock(shared->mutex);
                              // A request without JSON, or without a pull type, counts as one for
                              // the newest page.
                              const bool older = body.value("pullType", 0) == 2;
                              const std::string post = NSDictionaryCategory::getNSStringValueWithKey(body, "id");
                              const int64_t before = body.value("dt", int64_t{0});
                              const int64_t size = body.value("size", int64_t{10});
                              std::vector<nlohmann::json> shown;
                              for (const auto& row : shared->rows) {
                                  if (row["post"] != post) continue;
                                  shown.push_back(row);
                              }
                              nlohmann::json items = nlohmann::json::array();
                              for (size_t i = 0; i < shown.size(); ++i) {
                                  const auto& row = shown[i];
                                  // The bound is strict: with "dt" at the time of 评论10 the page
                                  // starts at 评论11. A "dt" of 0 sets no bound.
                                  if (older && before > 0 && row["dt"].get<int64_t>() >= before) {
                                      continue;
                                  }
                                  // Runs once, at the first row older than the anchor. With 25
                                  // rows and the anchor on 评论20, i is 20, so 评论19 and 评论20 go in
                                  // ahead of 评论21. Both count towards the page size.
                                  if (older && shared->repeat && items.empty() && i >= 2) {
                                      items.push_back(shown[i - 2]);
                                      items.push_back(shown[i - 1]);
                                  }
                                  if (static_cast<int64_t>(items.size()) >= size) break;
                                  items.push_back(row);
                              }
                              if (!older && shared->holdNext) {
                                  // Cleared before the wait, so the next newest request is
                                  // answered at once with the real rows. The page held back has
                                  // one row that no post has, which would show in the list if it
                                  // were ever applied.
                                  shared->holdNext = false;
                                  items = nlohmann::json::array({{{"id", 9999},
                                                                  {"userId", 6001},
                                                                  {"dt", kFeedNowMillis},
                                                                  {"content", "过时的一页"},
                                                                  {"status", 1}}});
                                  WaitingInBackend waiting;
                                  // Waiting gives up the mutex, so other requests are served and
                                  // the test can set the release meanwhile. The condition also
                                  // covers a release that came first.
                                  shared->wake.wait(lock, [&] { return shared->released; });
                              }
                              nlohmann::json reply = envelope(1, "ok", JXQModuleData::kCommentsCmd);
                              reply["items"] = items;
                              return Reply{.body = reply.dump()};
                          });
        backend.onRequest(commandRoute(module(), JXQModuleData::kCommentCmd), [shared](const RecordedRequest&) {
            std::lock_guard<std::mutex> lock(shared->mutex);
            nlohmann::json reply = envelope(1, "ok", JXQModuleData::kCommentCmd);
            // The written comment gets an id but no row, so later pages do not hold it. The count
            // of 99 fits no post of these tests and would show on a screen that took it over.
            reply["id"] = shared->nextId++;
            reply["count"] = 99;
            return Reply{.body = reply.dump()};
        });
    }

    // ---- The screen ----

    // The detail on a post object, pushed over a plain screen.
    std::shared_ptr<HomeSchoolDynamicViewController> openOn(const std::shared_ptr<JXQItemInfo>& post,
                                                            int64_t circleType = 2) {
        auto root = std::make_shared<BaseViewController>();
        nav = host(root);
        detail = std::make_shared<HomeSchoolDynamicViewController>();
        // The post and circle type are set before the push, since the screen loads with them.
        // Opening again replaces both the navigation controller and the detail the helpers use.
        detail->itemInfo = post;
        detail->circleType = circleType;
        nav->pushViewController(detail, false);
        letTimePass(300);
        return detail;
    }
    static std::shared_ptr<JXQItemInfo> post(const std::string& id, int64_t commentCount = 0, int64_t userId = 5001) {
        auto made = std::make_shared<JXQItemInfo>();
        made->jxqId = id;
        made->userId = userId;
        made->userName = userId == 5001 ? "王晓岚" : "林海";
        made->content = "今天的手工课作品，大家都很棒！[微笑]";
        // Only what the post claims; the rows served for it are added separately and may differ in
        // number, which some tests use.
        made->commentCount = commentCount;
        made->likeCount = 3;
        made->dt = platform::Date::fromMillis(kFeedNowMillis - 30 * 60'000);
        return made;
    }

    bool waitForComments(size_t n) {
        // The result is settled before the extra 50 ms, which only let the table catch up with its
        // rows.
        bool shown = WAIT_FOR(detail->comments().size() == n);
        letTimePass(50);
        return shown;
    }
    std::vector<std::string> shownComments() const {
        std::vector<std::string> texts;
        for (const auto& row : detail->comments()) texts.push_back(row->content.value_or(""));
        return texts;
    }
    std::shared_ptr<CampusCommentCell> commentCell(long row) {
        // Lays the table out first so rows that just arrived have cells. Null when the table gives
        // no comment cell for the row.
        detail->tableView->layoutIfNeeded();
        return std::dynamic_pointer_cast<CampusCommentCell>(
            detail->tableView->cellForRowAtIndexPath(platform::ui::IndexPath::forRow(row, 0)));
    }
    std::vector<nlohmann::json> pageRequests() { return bodiesFor(module(), JXQModuleData::kCommentsCmd); }
    void typeAndSend(const std::string& text) {
        auto field = detail->chataToolHelperView()->placeHolderTextView();
        // A failed ASSERT leaves only this helper, and the test goes on. The text is added to what
        // the field already holds.
        ASSERT_TRUE(tap(*field));
        input.type(text);
        ASSERT_TRUE(tap(*detail->chataToolHelperView()->sendBtn()));
        letTimePass(300);
    }
    void pullDown() {
        // The drag counts as a pull only from the very top, so the table is put there first.
        detail->tableView->setContentOffset({0, 0});
        auto origin = detail->tableView->convertRect(detail->tableView->bounds(), nullptr).origin;
        input.pan({160, origin.y + 60}, {160, origin.y + 360});
    }
    void pullUp() {
        // Laid out first, so that the largest offset includes rows appended just before.
        detail->tableView->layoutIfNeeded();
        detail->tableView->setContentOffset({0, detail->tableView->maximumContentOffset().y});
        auto frame = detail->tableView->convertRect(detail->tableView->bounds(), nullptr);
        input.pan({160, frame.maxY() - 20}, {160, frame.maxY() - 340});
    }

    struct Comments {
        std::mutex mutex;
        std::condition_variable wake;
        std::vector<nlohmann::json> rows;
        // Comments made by the test and those written on the screen draw from the same sequence;
        // the first one made has id 7001.
        int64_t nextId = 7001;
        bool holdNext = false;
        bool released = false;
        bool repeat = false;
    };
    std::shared_ptr<Comments> comments = std::make_shared<Comments>();
    std::shared_ptr<BaseNavigationViewController> nav;
    std::shared_ptr<HomeSchoolDynamicViewController> detail;
};

}  // namespace quv::test
