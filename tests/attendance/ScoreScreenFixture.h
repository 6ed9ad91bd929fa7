#pragma once
// The exam-score screens on the main window over a virtual clock, driven
// through the event layer against the loopback back end: the sample
// school's parent signed in with a database, and a feed of scores served
// by pages as a server pages them (the newest page for pull type 1, the
// scores older than "dt" for pull type 2, "size" at most).
#include <algorithm>
#include <mutex>
#include <optional>

#include "attendance/QueryScoreListViewController.h"
#include "attendance/ScoreModels.h"
#include "attendance/ScoreModuleData.h"
#include "attendance/ScoreView.h"
#include "platform/ui/TableViewCell.h"
#include "shell/PromptViews.h"
#include "shell/base/ScreenClass.h"
#include "tests/attendance/AttendanceScreenFixture.h"
#include "tests/support/Waiting.h"

namespace quv::test {

class ScoreScreenTest : public AttendanceScreenTest {
protected:
    using S = ScoreModuleData;

    void SetUp() override {
        AttendanceScreenTest::SetUp();
        signInAs(6001, 2);
        QuvGlobal::sharedQuvGlobal()->updateCurrentRole([](RoleModel& role) { role.className = "三年级一班"; });
    }

    static std::string scoreModule() { return DataConfig::GET_SCORE_MODULE(); }
    std::vector<nlohmann::json> scoreBodies(int64_t cmd) { return bodiesFor(scoreModule(), cmd); }
    void replyScores(int64_t cmd, const nlohmann::json& members) { reply(scoreModule(), cmd, members); }

    // A score as the list carries it, dated `daysAgo` days before now.
    static nlohmann::json scoreJson(int64_t id, uint64_t type, double score, int64_t daysAgo,
                                    const nlohmann::json& extra = nlohmann::json::object()) {
        nlohmann::json item = {{"id", id},
                               {"subjectId", 12},
                               {"subject", "数学"},
                               {"categoryId", 3},
                               {"category", "单元测验"},
                               {"type", type},
                               {"score", score},
                               {"average", 80},
                               {"dt", attendanceMinutesFromNow(-daysAgo * 24 * 60).millisSince1970()}};
        item.update(extra);
        return item;
    }

    struct Feed {
        std::mutex mutex;
        std::vector<nlohmann::json> scores;  // newest first
        // Added to every page of pull type 2 (a score shown already, say).
        std::vector<nlohmann::json> extraOlder;
        std::optional<std::pair<int64_t, std::string>> refusal;
    };
    std::shared_ptr<Feed> feed = std::make_shared<Feed>();

    void serveScores() {
        backend.onRequest(commandRoute(scoreModule(), S::kScoreListCmd), [feed = feed](const RecordedRequest& request) {
            const nlohmann::json body = request.json ? *request.json : nlohmann::json::object();
            std::lock_guard<std::mutex> lock(feed->mutex);
            if (feed->refusal) {
                return Reply{.body = envelope(feed->refusal->first, feed->refusal->second, S::kScoreListCmd).dump()};
            }
            const bool older = body.value("pullType", 0) == 2;
            const int64_t before = body.value("dt", int64_t{0});
            const auto size = static_cast<size_t>(std::max<int64_t>(body.value("size", int64_t{10}), 1));
            nlohmann::json items = nlohmann::json::array();
            for (const auto& score : feed->scores) {
                if (older && score["dt"].get<int64_t>() >= before) continue;
                if (items.size() >= size) break;
                items.push_back(score);
            }
            if (older) {
                for (const auto& extra : feed->extraOlder) items.push_back(extra);
            }
            nlohmann::json reply = envelope(1, "ok", S::kScoreListCmd);
            reply["items"] = items;
            return Reply{.body = reply.dump()};
        });
    }
    void addScores(int64_t firstId, size_t count, uint64_t type = 1) {
        std::lock_guard<std::mutex> lock(feed->mutex);
        for (size_t i = 0; i < count; ++i) {
            const auto n = static_cast<int64_t>(feed->scores.size());
            feed->scores.push_back(
                scoreJson(firstId + static_cast<int64_t>(i), type, 80 + static_cast<double>(i), n + 1));
        }
    }
    void refuse(std::optional<std::pair<int64_t, std::string>> refusal) {
        std::lock_guard<std::mutex> lock(feed->mutex);
        feed->refusal = std::move(refusal);
    }

    std::shared_ptr<QueryScoreListViewController> openList() {
        auto list = std::dynamic_pointer_cast<QueryScoreListViewController>(
            ScreenRegistry::create("QueryScoreListViewController"));
        EXPECT_TRUE(list) << "the list is known by its name";
        if (!list) return nullptr;
        nav = host(list);
        return list;
    }
    bool waitForRows(QueryScoreListViewController& list, size_t n) {
        const bool shown = WAIT_FOR(list.dataSource().size() == n);
        waitForRefreshed(list);
        return shown;
    }
    static std::shared_ptr<ScoreView> cardAt(QueryScoreListViewController& list, long row) {
        list.tableView->layoutIfNeeded();
        auto cell = list.tableView->cellForRowAtIndexPath(platform::ui::IndexPath::forRow(row, 0));
        if (!cell) return nullptr;
        for (const auto& child : cell->contentView()->subviews()) {
            if (auto card = std::dynamic_pointer_cast<ScoreView>(child)) return card;
        }
        return nullptr;
    }
    // The pulls wait for the loading prompt to go, which would take the finger.
    void pullDown(QueryScoreListViewController& list) {
        waitForQuiet(*list.view());
        list.tableView->setContentOffset({0, 0});
        auto origin = list.tableView->convertRect(list.tableView->bounds(), nullptr).origin;
        input.pan({160, origin.y + 60}, {160, origin.y + 360});
    }
    void pullUp(QueryScoreListViewController& list) {
        waitForQuiet(*list.view());
        list.tableView->layoutIfNeeded();
        list.tableView->setContentOffset({0, list.tableView->maximumContentOffset().y});
        auto frame = list.tableView->convertRect(list.tableView->bounds(), nullptr);
        input.pan({160, frame.maxY() - 20}, {160, frame.maxY() - 340});
    }
    // The prompt view over the list (empty, no network or load failed), if any.
    static std::shared_ptr<platform::ui::View> promptOf(QueryScoreListViewController& list) {
        return list.view()->viewWithTag(TzUIViewHelper::kPromptViewTag);
    }

    std::shared_ptr<BaseNavigationViewController> nav;
};

}  // namespace quv::test
