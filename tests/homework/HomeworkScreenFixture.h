#pragma once
// The homework screens on the main window over a virtual clock at the
// homework tests' moment (a Monday, 16:00 in Shanghai), in the pinned zone
// "Asia/Shanghai", driven through the event layer against the loopback back
// end: a role with its own database, and a homework feed served by pages as
// a server pages them (the newest "size" for pull type 1, those older than
// "dt" for pull type 2).
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "data/DBHelper.h"
#include "data/HttpTransport.h"
#include "helpers/BaseHelperDates.h"
#include "homework/HomeworkCells.h"
#include "homework/HomeworkMainViewController.h"
#include "messages/MessageConstants.h"
#include "messages/MsgModuleData.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/TimeZone.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressOverlay.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/TableViewCell.h"
#include "shell/base/ScreenClass.h"
#include "tests/homework/HomeworkFixture.h"
#include "tests/support/OverlayTexts.h"
#include "tests/support/OwnAddresses.h"
#include "tests/support/ShellFixture.h"
#include "tests/support/Waiting.h"
#include "views/alerts/TzAlertView.h"

namespace quv::test {

class HomeworkScreenTest : public ShellTest {
protected:
    using M = HomeworkModuleData;

    void SetUp() override {
        ShellTest::SetUp();
        platform::TimeZone::setDeviceForTesting(platform::TimeZone::named("Asia/Shanghai"));
        clock.clock().set(platform::TimePoint(platform::Duration(kHomeworkNowMillis)));
        // A detail screen asks for its comments as it appears; none unless a test serves some.
        replyHomework(M::kCommentListCmd, {{"items", nlohmann::json::array()}});
    }
    void TearDown() override {
        ShellTest::TearDown();
        platform::TimeZone::setDeviceForTesting(std::nullopt);
    }

    // A role of the sample school with its database: the teacher 王晓岚 of
    // 青禾实验小学 (type 1) or the parent 林海 (type 2).
    void signInAs(int32_t roleType) {
        switchToRoleWithDatabase(roleType == 1 ? 5001 : 6001, roleType);
        QuvGlobal::sharedQuvGlobal()->updateCurrentRole([&](RoleModel& role) {
            role.roleName = roleType == 1 ? "王晓岚" : "林海";
            role.schoolName = "青禾实验小学";
            role.classId = 41;
        });
    }

    static std::string homeworkModule() { return DataConfig::GET_HOMEWORK_MODULE(); }
    // The path of homework uploads ("homeworkpic") for the current role.
    static std::string uploadPath() {
        auto current = QuvGlobal::sharedQuvGlobal()->currentRole();
        return DataConfig::GET_UPLOAD_PATH() + "homeworkpic/" + current->areaAbb + "/" +
               std::to_string(current->roleId) + "/" + std::to_string(current->roleType);
    }
    // Answers uploads as the upload server does ("p<n>" pictures, "c<n>" clips).
    std::string serveUploads() {
        const std::string path = uploadPath();
        auto count = std::make_shared<std::atomic<int>>(0);
        backend.onRequest(Route(path), [count](const RecordedRequest& request) {
            const int n = ++*count;
            const bool clip = !request.parts.empty() && request.parts[0].contentType.rfind("audio/", 0) == 0;
            nlohmann::json body = {{"state", 1}};
            if (clip) {
                body["url"] = quv::test::refusingAddress("/c") + std::to_string(n);
            } else {
                body["thumb"] = quv::test::refusingAddress("/t") + std::to_string(n);
                body["original"] = quv::test::refusingAddress("/p") + std::to_string(n);
            }
            return Reply{.contentType = "text/plain", .body = body.dump()};
        });
        return path;
    }
    std::vector<nlohmann::json> sent(int64_t cmd) { return bodiesFor(homeworkModule(), cmd); }
    void replyHomework(int64_t cmd, const nlohmann::json& members = nlohmann::json::object()) {
        reply(homeworkModule(), cmd, members);
    }

    // ---- The homework feed ------------------------------------------------------------------

    struct Feed {
        std::mutex mutex;
        std::vector<nlohmann::json> items;  // newest first
        std::optional<std::pair<int64_t, std::string>> refusal;
    };
    std::shared_ptr<Feed> feed = std::make_shared<Feed>();

    void serveFeed() {
        backend.onRequest(commandRoute(homeworkModule(), M::kListCmd), [feed = feed](const RecordedRequest& request) {
            const nlohmann::json body = request.json ? *request.json : nlohmann::json::object();
            std::lock_guard<std::mutex> lock(feed->mutex);
            if (feed->refusal) {
                return Reply{.body = envelope(feed->refusal->first, feed->refusal->second, M::kListCmd).dump()};
            }
            const bool older = body.value("pullType", 0) == 2;
            const int64_t before = body.value("dt", int64_t{0});
            const auto size = static_cast<size_t>(std::max<int64_t>(body.value("size", int64_t{10}), 1));
            nlohmann::json items = nlohmann::json::array();
            for (const auto& item : feed->items) {
                auto row = modelFromDictionary<HomeworkRow>(item);
                if (older && row && row->dt && row->dt->millisSince1970() >= before) continue;
                if (items.size() >= size) break;
                items.push_back(item);
            }
            nlohmann::json reply = envelope(1, "ok", M::kListCmd);
            reply["items"] = items;
            return Reply{.body = reply.dump()};
        });
    }
    // Homework published `minutesAgo` before now, added in the order given (newest first).
    void addHomework(int64_t id, int64_t minutesAgo, const nlohmann::json& extra = nlohmann::json::object()) {
        std::lock_guard<std::mutex> lock(feed->mutex);
        feed->items.push_back(homeworkJson(id, minutesAgo, extra));
    }
    void refuse(std::optional<std::pair<int64_t, std::string>> refusal) {
        std::lock_guard<std::mutex> lock(feed->mutex);
        feed->refusal = std::move(refusal);
    }

    // ---- The list ---------------------------------------------------------------------------

    std::shared_ptr<HomeworkMainViewController> openList() {
        auto list =
            std::dynamic_pointer_cast<HomeworkMainViewController>(ScreenRegistry::create("HomeworkMainViewController"));
        EXPECT_TRUE(list) << "the list is known by its name";
        if (!list) return nullptr;
        listRequestsBefore = sent(M::kListCmd).size();
        nav = host(list);
        return list;
    }
    // Waits for the request and the reply of the first page the list asked for when it opened.
    bool waitForFirstPage(HomeworkMainViewController& list) {
        const bool asked = WAIT_FOR(sent(M::kListCmd).size() > listRequestsBefore);
        return asked && waitForQuiet(list);
    }
    // Waits until no loading prompt covers the view and the pulls have ended.
    bool waitForQuiet(HomeworkMainViewController& list) {
        const bool quiet = waitFor("no loading prompt over the list and its pulls ended", [&] {
            for (const auto& overlay : platform::ui::ProgressOverlay::allForView(*list.view())) {
                if (overlay && overlay->superview() && !overlay->isHidden() && overlay->alpha() > 0.01) return false;
            }
            auto header = list.refreshHeader();
            auto footer = list.refreshFooter();
            return !(header && header->isRefreshing()) && !(footer && footer->isRefreshing());
        });
        WAIT_FOR(nothingUnderWay());
        return quiet;
    }
    static std::vector<int64_t> shownIds(const HomeworkMainViewController& list) {
        std::vector<int64_t> ids;
        for (const auto& group : list.dataSource()) {
            for (const auto& row : group.groupList) ids.push_back(row ? row->homeworkId : -1);
        }
        return ids;
    }
    static std::vector<std::string> dayTitles(const HomeworkMainViewController& list) {
        std::vector<std::string> titles;
        for (const auto& group : list.dataSource()) titles.push_back(group.groupTitle);
        return titles;
    }
    // The card shown at the place (scrolled into view).
    static std::shared_ptr<HomeworkNormalCell> cardAt(HomeworkMainViewController& list,
                                                      const platform::ui::IndexPath& path) {
        list.tableView->layoutIfNeeded();
        list.tableView->scrollToRowAtIndexPath(path, platform::ui::TableViewScrollPosition::Middle, false);
        list.tableView->layoutIfNeeded();
        return std::dynamic_pointer_cast<HomeworkNormalCell>(list.tableView->cellForRowAtIndexPath(path));
    }
    // Taps the card at the place; false when there is none.
    bool tapCard(HomeworkMainViewController& list, const platform::ui::IndexPath& path) {
        auto card = cardAt(list, path);
        return card && tap(*card);
    }
    void pullDown(HomeworkMainViewController& list) {
        waitForQuiet(list);
        list.tableView->setContentOffset({0, 0});
        auto origin = list.tableView->convertRect(list.tableView->bounds(), nullptr).origin;
        input.pan({160, origin.y + 60}, {160, origin.y + 360});
    }
    void pullUp(HomeworkMainViewController& list) {
        waitForQuiet(list);
        list.tableView->layoutIfNeeded();
        list.tableView->setContentOffset({0, list.tableView->maximumContentOffset().y});
        auto frame = list.tableView->convertRect(list.tableView->bounds(), nullptr);
        input.pan({160, frame.maxY() - 20}, {160, frame.maxY() - 340});
    }
    // The screen on top of the navigation stack.
    std::shared_ptr<platform::ui::ViewController> topScreen() const { return nav ? nav->topViewController() : nullptr; }

    // Stores homework rows as a list pull would.
    static void storeHomework(const std::vector<nlohmann::json>& items) {
        for (const auto& item : items) {
            auto row = modelFromDictionary<HomeworkRow>(item);
            ASSERT_TRUE(row) << item.dump();
            ASSERT_TRUE(HomeworkTable::sharedHomeworkTable()->insert(*row));
        }
    }
    // Empties the role's homework table.
    static void forgetHomework() { ASSERT_TRUE(DBHelper::sharedDBHelper()->imp()->deleteAllDataFromTable("homework")); }
    // The stored state of a homework; -1 when it is not stored.
    static int64_t storedState(int64_t id) {
        auto rows = DBHelper::sharedDBHelper()->imp()->fetchDataWithSql(
            SqlStatement("select finishStatus from homework where id = ?", {SqlValue(id)}), [](sql::ResultSet* rs) {
                std::vector<int64_t> states;
                while (rs && rs->next()) states.push_back(rs->longLongIntForColumnIndex(0));
                return states;
            });
        return rows.empty() ? -1 : rows.front();
    }

    // ---- Homework messages ------------------------------------------------------------------

    // A stored homework message from the teacher (with its conversation's unread count).
    static void storeHomeworkMessage(const std::string& msgId, int64_t minutesAgo, bool unread,
                                     int64_t subSendType = 0) {
        const std::string dt = homeworkDateText(homeworkMinutesFromNow(-minutesAgo));
        ASSERT_TRUE(DBHelper::sharedDBHelper()->imp()->insertDataToTable("message",
                                                                         {{"msgId", msgId},
                                                                          {"chatId", "hw-5001"},
                                                                          {"senderId", 5001},
                                                                          {"senderType", 1},
                                                                          {"senderName", "王晓岚"},
                                                                          {"sendType", sendType::kHomework},
                                                                          {"subSendType", subSendType},
                                                                          {"messageType", 1},
                                                                          {"content", "作业消息" + msgId},
                                                                          {"dt", dt},
                                                                          {"isReaded", unread ? 0 : 1},
                                                                          {"sendState", 1}},
                                                                         {}, false));
        const int64_t unreadCount = MsgModuleData::getMessageUnreadCountWithSendType(
            sendType::kHomework, subSendType::kAny, std::nullopt, 0, 0);
        ASSERT_TRUE(
            DBHelper::sharedDBHelper()->imp()->insertDataToTable("recentChat",
                                                                 {{"chatId", "hw-5001"},
                                                                  {"msgId", msgId},
                                                                  {"sendType", sendType::kHomework},
                                                                  {"subSendType", 0},
                                                                  {"recentChatType", recentChatType::kConversation},
                                                                  {"unReadCount", unreadCount},
                                                                  {"dt", dt}},
                                                                 {"chatId"}, true));
    }

    // ---- Prompts ----------------------------------------------------------------------------

    static std::vector<std::string> overlayTexts() {
        return progressOverlayTexts([](const platform::ui::ProgressOverlay& overlay) {
            return overlayIsShown(overlay) && overlay.superview() != nullptr;
        });
    }
    static bool overlayShows(const std::string& text) { return textsHold(overlayTexts(), text); }

    // The product's alert on the screen now (the newest), if any.
    static std::shared_ptr<TzAlertView> shownTzAlert() {
        auto found = inWindows([](const platform::ui::View& v) {
            return dynamic_cast<const TzAlertView*>(&v) != nullptr && v.superview() && !v.isHidden();
        });
        return found.empty() ? nullptr : std::dynamic_pointer_cast<TzAlertView>(found.back());
    }
    // Taps the button of that title of the product's alert; its message.
    std::optional<std::string> answerTzAlert(const std::string& button) {
        auto alert = shownTzAlert();
        if (!alert) return std::nullopt;
        auto message = alert->message;
        for (const auto& each : alert->buttons()) {
            if (each && each->currentTitle() == button) tap(*each);
        }
        letTimePass(600);
        return message;
    }

    std::shared_ptr<BaseNavigationViewController> nav;
    // The list requests made before the list last opened.
    size_t listRequestsBefore = 0;
};

}  // namespace quv::test
