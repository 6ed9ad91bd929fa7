#pragma once
// Circle screens on the main window over a virtual clock, driven through the
// event layer, against the loopback back end speaking the edition's
// envelope. The back end serves a feed per circle from posts made in the
// test: pull type 1 the newest, 2 those older than "dt", by page for the
// paged topic types, at most "size".
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "circles/CampusShareCell.h"
#include "circles/CirclesListViewController.h"
#include "circles/CirclesMainContainerViewController.h"
#include "circles/JXQModels.h"
#include "circles/JXQModuleData.h"
#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/BarItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "session/UserModuleData.h"
#include "tests/support/ShellFixture.h"
#include "tests/support/Waiting.h"

namespace quv::test {

// 2026-03-02 08:00:00 UTC.
constexpr int64_t kFeedNowMillis = 1772438400000;

class CircleScreenTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        clock.clock().set(platform::TimePoint(platform::Duration(kFeedNowMillis)));
        serveFeeds();
    }

    // Runs as the edition, with the feeds served on its module path: each
    // edition asks for them at an address of its own, so feeds served only
    // where the default edition asks would answer every list of another
    // edition with "not found" (and its failure prompt).
    void runAs(const std::string& edition) {
        ShellTest::runAs(edition);
        serveFeeds();
    }

    // Signs a role of the school in with its database: 1 teacher, 2 parent, 3 student.
    std::shared_ptr<const RoleModel> signInAs(int32_t roleType) {
        const int64_t id = roleType == 1 ? 5001 : roleType == 2 ? 6001 : 7003;
        switchToRoleWithDatabase(id, roleType);
        QuvGlobal::sharedQuvGlobal()->updateCurrentRole([&](RoleModel& role) {
            role.roleName = roleType == 1 ? "王晓岚" : "林海";
            role.schoolName = "青禾实验小学";
            role.className = "三年级一班";
            role.classId = 41;
        });
        return QuvGlobal::sharedQuvGlobal()->currentRole();
    }
    static void signOut() {
        QuvGlobal::sharedQuvGlobal()->setUserModel(nullptr);
        platform::NotificationCenter::defaultCenter()->post(notification::kLogout);
    }

    // Taps the button with the title on a visible alert; false when none has it.
    bool tapAlertButton(const std::string& title) {
        for (const auto& alert : platform::ui::AlertView::visibleAlerts()) {
            for (long i = 0; i < alert->numberOfButtons(); ++i) {
                if (alert->buttonTitleAtIndex(i) == title) return tap(*alert->buttonAtIndex(i));
            }
        }
        return false;
    }
    bool tapUncoveredText(const std::string& text) {
        window->layoutIfNeeded();
        auto view = byText(text);
        return view && tapUncovered(*view);
    }

    // The message of the newest visible alert.
    static std::optional<std::string> alertMessage() {
        auto alerts = platform::ui::AlertView::visibleAlerts();
        return alerts.empty() ? std::nullopt : alerts.back()->message();
    }

    // ---- The feeds the back end serves ----

    // `count` posts of a circle, newest first ("<prefix>1" the newest, a
    // minute apart), the first `pictures` of them with pictures.
    void addPosts(int64_t circleId, const std::string& prefix, int count,
                  const nlohmann::json& extra = nlohmann::json::object()) {
        std::lock_guard<std::mutex> lock(feed->mutex);
        for (int i = 1; i <= count; ++i) {
            const int64_t dt = kFeedNowMillis - (static_cast<int64_t>(feed->posts.size()) + 1) * 60'000;
            nlohmann::json post = {{"id", prefix + std::to_string(i)},
                                   {"circle", circleId},
                                   {"dt", dt},
                                   {"lastUpdateTime", dt + 7},
                                   {"userId", 5001},
                                   {"userType", 1},
                                   {"userName", "王晓岚"},
                                   {"content", "动态" + prefix + std::to_string(i)},
                                   {"likeCount", 2},
                                   {"commentCount", 1},
                                   {"isLike", false},
                                   {"status", 1}};
            post.update(extra);
            feed->posts.push_back(post);
        }
    }

    void serveFeeds() {
        auto shared = feed;
        backend.onRequest(
            commandRoute(DataConfig::GET_JXQ_MODULE(), JXQModuleData::kPostsCmd),
            [shared](const RecordedRequest& request) {
                const nlohmann::json body = request.json ? *request.json : nlohmann::json::object();
                std::lock_guard<std::mutex> lock(shared->mutex);
                if (shared->refusal) {
                    return Reply{
                        .body =
                            envelope(shared->refusal->first, shared->refusal->second, JXQModuleData::kPostsCmd).dump()};
                }
                nlohmann::json items = nlohmann::json::array();
                const int64_t size = body.value("size", int64_t{10});
                const int64_t page = body.value("page", int64_t{0});
                const int64_t type = body.value("type", int64_t{0});
                const bool older = body.value("pullType", 0) == 2;
                const int64_t before = body.value("dt", int64_t{0});
                int64_t skipped = 0;
                for (const auto& post : shared->posts) {
                    if (post["circle"] != body.value("circleId", int64_t{-1})) continue;
                    if ((type == 2 || type == 4) && page > 1 && skipped < (page - 1) * size) {
                        ++skipped;
                        continue;
                    }
                    if (older && before > 0 && post["dt"].get<int64_t>() >= before) continue;
                    if (static_cast<int64_t>(items.size()) >= size) break;
                    items.push_back(post);
                }
                nlohmann::json reply = envelope(1, "ok", JXQModuleData::kPostsCmd);
                reply["items"] = items;
                reply["circleUsers"] = 30;
                return Reply{.body = reply.dump()};
            });
    }
    // Every page request from now on fails with the state and text.
    void refusePages(int64_t state, const std::string& text) {
        std::lock_guard<std::mutex> lock(feed->mutex);
        feed->refusal = std::make_pair(state, text);
    }
    void acceptPages() {
        std::lock_guard<std::mutex> lock(feed->mutex);
        feed->refusal.reset();
    }
    std::vector<nlohmann::json> pageBodies() {
        return bodiesFor(DataConfig::GET_JXQ_MODULE(), JXQModuleData::kPostsCmd);
    }
    bool waitForPages(size_t n) {
        return WAIT_FOR(
            backend.requestsFor(commandRoute(DataConfig::GET_JXQ_MODULE(), JXQModuleData::kPostsCmd)).size() >= n);
    }

    // ---- What a feed shows ----

    static std::vector<std::string> shownIds(CirclesListViewController& list) {
        std::vector<std::string> ids;
        for (const auto& post : list.dataSource()) ids.push_back(post->jxqId);
        return ids;
    }
    // Waits until the feed shows `n` posts (and lets the table lay out).
    bool waitForRows(CirclesListViewController& list, size_t n) {
        bool shown = WAIT_FOR(list.dataSource().size() == n);
        letTimePass(50);
        return shown;
    }
    static std::shared_ptr<CampusShareCell> cellAt(CirclesListViewController& list, long row) {
        list.tableView->layoutIfNeeded();
        return std::dynamic_pointer_cast<CampusShareCell>(
            list.tableView->cellForRowAtIndexPath(platform::ui::IndexPath::forRow(row, 0)));
    }
    void pullDown(CirclesListViewController& list) {
        list.tableView->setContentOffset({0, 0});
        auto origin = list.tableView->convertRect(list.tableView->bounds(), nullptr).origin;
        input.pan({160, origin.y + 60}, {160, origin.y + 360});
    }
    void pullUp(CirclesListViewController& list) {
        list.tableView->layoutIfNeeded();
        list.tableView->setContentOffset({0, list.tableView->maximumContentOffset().y});
        auto frame = list.tableView->convertRect(list.tableView->bounds(), nullptr);
        input.pan({160, frame.maxY() - 20}, {160, frame.maxY() - 340});
    }

    struct Feed {
        std::mutex mutex;
        std::vector<nlohmann::json> posts;
        std::optional<std::pair<int64_t, std::string>> refusal;
    };
    std::shared_ptr<Feed> feed = std::make_shared<Feed>();
};

}  // namespace quv::test
