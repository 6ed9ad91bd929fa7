/*
 * Answers the notification commands from an in-memory server object and swaps the screens of other
 * features for recorders. A request reaches the handler registered by serve(), which hands its
 * JSON body to NotifyServer; the body is filed under its command, and the list commands get back a
 * page wrapped in the reply envelope. A test fills the server's lists first, opens a screen, waits
 * with waitFor() until the command has been counted, and then reads the bodies, the views and
 * notifyOpened(). The mutex in NotifyServer guards its containers, so code that touches them
 * directly has to take the lock as well.
 */
#pragma once
// The notification screens on the main window over a virtual clock (2 March
// 2026, 10:00 on the device), driven through the event layer against the
// loopback back end: a signed-in teacher 王晓岚 (5001) with her own database,
// and a server of notifications made in the test (paged by date and kind,
// with their replies and receivers), whose bodies the tests read. The
// screens of other features that these screens open by name are stand-ins
// that record what they were given.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "contacts/ContactModels.h"
#include "core-session/QuvGlobal.h"
#include "core-session/RoleFence.h"
#include "data/DataConfig.h"
#include "data/HttpTransport.h"
#include "data/Model.h"
#include "notifications/AnnouncementModuleData.h"
#include "notifications/NotificationModels.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Dispatch.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressOverlay.h"
#include "shell/RouteHelper.h"
#include "shell/base/BaseViewController.h"
#include "shell/base/ScreenClass.h"
#include "tests/support/CaseRecord.h"
#include "tests/support/ReplacedFactories.h"
#include "tests/support/ShellFixture.h"
#include "tests/support/TestSession.h"
#include "tests/support/Waiting.h"
#include "utilities/NSDateCategory.h"
#include "views/alerts/TzAlertView.h"

namespace quv::test {

// What a stand-in was opened as: the name it stands for and the route's values.
struct NotifyOpened {
    std::string screen;
    RouteParameters parameters;
};
// Being inline, the function has one static list for the whole test program, however many test
// files include this header. SetUp() clears it, so a case sees its own entries in the order of
// opening.
inline std::vector<NotifyOpened>& notifyOpened() {
    static CaseRecord<std::vector<NotifyOpened>> list;
    return *list;
}

// A screen under another feature's name.
class NotifyStandInScreen : public BaseViewController {};

// A route under another feature's name: records the values and pushes a stand-in titled with the name.
class NotifyStandInRoute : public BaseRoute {
public:
    explicit NotifyStandInRoute(std::string screen) : screen_(std::move(screen)) {}
    void navigationToViewControllerAction() override {
        notifyOpened().push_back({screen_, parameters});
        auto standIn = std::make_shared<NotifyStandInScreen>();
        standIn->setTitle(screen_);
        pushTarget(standIn);
    }

private:
    std::string screen_;
};

// The server's notifications: listed newest first by kind ("type") and
// teacher, a page of `size` older than "dt"; every body the commands got.
struct NotifyServer {
    std::mutex mutex;
    // The order matters: pageFor() walks the list from the front and stops at a full page, without
    // sorting. Each entry needs a "dt", which is read as soon as a request names a time.
    std::vector<nlohmann::json> notifications;                     // newest first, "dt" in milliseconds
    std::map<std::string, std::vector<nlohmann::json>> replies;    // by msgId, oldest first
    std::map<std::string, std::vector<nlohmann::json>> receivers;  // by msgId
    std::map<int64_t, std::vector<nlohmann::json>> bodies;         // by command

    // Takes the mutex itself and lets it go on return. The mutex is not recursive, so the paging
    // methods call this before they lock; calling it with the lock held would hang the test.
    void record(int64_t cmd, const nlohmann::json& body) {
        std::lock_guard<std::mutex> lock(mutex);
        bodies[cmd].push_back(body);
    }
    // Returns a copy, which stays valid while later requests add bodies. A command that was not
    // asked yet gives an empty list.
    std::vector<nlohmann::json> bodiesOf(int64_t cmd) {
        std::lock_guard<std::mutex> lock(mutex);
        return bodies[cmd];
    }
    size_t count(int64_t cmd) { return bodiesOf(cmd).size(); }

    // Of the request only "dt" and "size" shape the page; the other fields can be checked in the
    // recorded body. A missing "dt" counts as 0 and starts at the newest, and a missing "size"
    // gives an empty page. With n1 to n5, the time of n2 and size 2, n1 and n2 are passed over and
    // n3 and n4 returned.
    nlohmann::json pageFor(const nlohmann::json& body) {
        record(AnnouncementModuleData::kListCmd, body);
        std::lock_guard<std::mutex> lock(mutex);
        const int64_t dt = body.value("dt", int64_t{0});
        const int64_t size = body.value("size", int64_t{0});
        nlohmann::json page = nlohmann::json::array();
        for (const auto& item : notifications) {
            // An entry at exactly the asked time is left out too, so a screen that sends the time
            // of its last row does not get that row again.
            if (dt > 0 && item["dt"].get<int64_t>() >= dt) continue;
            if (static_cast<int64_t>(page.size()) >= size) break;
            page.push_back(item);
        }
        return page;
    }
    // Pages forwards in time, the opposite of pageFor(): pull type 2 with a time above 0 gives
    // replies later than that time, and other requests start at the oldest. An unknown msgId gives
    // an empty page, since the map lookup then creates an empty list.
    nlohmann::json repliesFor(const nlohmann::json& body) {
        record(AnnouncementModuleData::kReplyListCmd, body);
        std::lock_guard<std::mutex> lock(mutex);
        const int64_t dt = body.value("notiDt", int64_t{0});
        const int64_t size = body.value("size", int64_t{0});
        nlohmann::json page = nlohmann::json::array();
        for (const auto& item : replies[body.value("msgId", std::string())]) {
            if (dt > 0 && body.value("pullType", 0) == 2 && item["dt"].get<int64_t>() <= dt) continue;
            if (static_cast<int64_t>(page.size()) >= size) break;
            page.push_back(item);
        }
        return page;
    }
    nlohmann::json receiversFor(const nlohmann::json& body) {
        record(AnnouncementModuleData::kResponderCmd, body);
        std::lock_guard<std::mutex> lock(mutex);
        const auto& all = receivers[body.value("msgId", std::string())];
        const int64_t size = body.value("size", int64_t{0});
        // Pages count from 1, and a missing, zero or negative number is read as the first. With 12
        // receivers and size 10, page 2 covers the indexes 10 and 11.
        const int64_t page = std::max<int64_t>(1, body.value("page", int64_t{1}));
        nlohmann::json items = nlohmann::json::array();
        for (int64_t i = (page - 1) * size; i < static_cast<int64_t>(all.size()) && i < page * size; ++i)
            items.push_back(all[static_cast<size_t>(i)]);
        return items;
    }
};

class NotifyScreenTest : public ShellTest {
protected:
    static constexpr int64_t kTeacherId = 5001;
    static constexpr int64_t kParentId = 6001;
    static constexpr const char* kNow = "2026-03-02 10:00:00";
    using Notices = AnnouncementModuleData;

    // The names are used twice in SetUp(), as route and as screen. A feature screen that a
    // notification screen newly opens by name has to be added here to be recorded.
    static const std::vector<std::string>& standInNames() {
        static const std::vector<std::string> names = {"SelectReceiverViewController", "OvReceiverViewController",
                                                       "AddressBookViewController",    "SMSListViewController",
                                                       "SendNewMessageViewController", "YqChatViewController",
                                                       "PersonDetailViewController"};
        return names;
    }

    void SetUp() override {
        ShellTest::SetUp();
        // The clock is set before the case makes any data, because serveNotifications() and the
        // tests count their times back from it.
        clock.clock().set(
            platform::TimePoint(platform::Duration(NSDateCategory::createDateWithTimeStr(kNow)->millisSince1970())));
        notifyOpened().clear();
        // Each name is replaced in both registries, since a screen can be reached by its route or
        // created by its class name. The route records the values it was given; creation by name
        // records an entry with empty parameters.
        for (const auto& name : standInNames()) {
            const std::string route = std::string(BaseRoute::kRouteClassFormat) + name;
            replacedRoutes_.replace(route, [name] { return std::make_shared<NotifyStandInRoute>(name); });
            replacedScreens_.replace(name, [name] {
                notifyOpened().push_back({name, {}});
                auto standIn = std::make_shared<NotifyStandInScreen>();
                standIn->setTitle(name);
                return std::static_pointer_cast<platform::ui::ViewController>(standIn);
            });
        }
        signInAs(kTeacherId, 1, "王晓岚");
        serve();
    }
    void TearDown() override {
        ShellTest::TearDown();
        replacedRoutes_.restore();
        replacedScreens_.restore();
    }

    // The role with its own database, its name and its area.
    static void signInAs(int64_t roleId, int32_t roleType, const std::string& roleName,
                         const std::string& areaAbb = "tz") {
        // Has to come first: the code below dereferences the current role, copies it and sets the
        // copy. Working on a copy leaves the object that others may already hold unchanged.
        switchToRoleWithDatabase(roleId, roleType);
        RoleFence::change([&] {
            auto global = QuvGlobal::sharedQuvGlobal();
            auto role = std::make_shared<RoleModel>(*global->currentRole());
            role->roleName = roleName;
            role->areaAbb = areaAbb;
            global->setCurrentRole(role);
        });
    }

    // Every notification command answered from the server in `server`.
    void serve() {
        const std::string module = DataConfig::GET_ANNOUNCEMENT_MODULE();
        // Registers one handler for a command. With `members` the fields it returns are laid over
        // a success envelope, and it records the body itself through the server; without it the
        // handler records the body here. Either way a request is counted once, which waitFor()
        // relies on.
        auto answer = [this, module](int64_t cmd, std::function<nlohmann::json(const nlohmann::json&)> members) {
            // The handler holds its own shared pointer to the server, so a late request still
            // finds it alive. It uses the object `server` pointed to when serve() ran; assigning
            // another one afterwards has no effect on the answers.
            backend.onRequest(commandRoute(module, cmd), [server = server, cmd, members](const RecordedRequest& r) {
                const nlohmann::json body = r.json ? *r.json : nlohmann::json::object();
                nlohmann::json reply = envelope(1, "ok", cmd);
                reply.update(members ? members(body) : nlohmann::json::object());
                if (!members) server->record(cmd, body);
                return Reply{.body = reply.dump()};
            });
        };
        answer(Notices::kListCmd, [server = server](const nlohmann::json& b) {
            return nlohmann::json{{"items", server->pageFor(b)}};
        });
        answer(Notices::kReplyListCmd, [server = server](const nlohmann::json& b) {
            return nlohmann::json{{"items", server->repliesFor(b)}};
        });
        answer(Notices::kResponderCmd, [server = server](const nlohmann::json& b) {
            return nlohmann::json{{"items", server->receiversFor(b)}};
        });
        // These commands get the bare success envelope. Nothing in the server's lists changes
        // after a send, reply, confirm or cancel, so a test that expects new data has to put it
        // there.
        for (int64_t cmd : {Notices::kSendCmd, Notices::kReplyCmd, Notices::kConfirmCmd, Notices::kCancelCmd})
            answer(cmd, nullptr);
    }
    std::string module() const { return DataConfig::GET_ANNOUNCEMENT_MODULE(); }
    void fail(int64_t cmd, int state, const std::string& message) { replyFailure(module(), cmd, state, message); }

    // A notification as the server sends it; `extra` is laid over it.
    static nlohmann::json notificationJson(const std::string& msgId, int64_t dt,
                                           const nlohmann::json& extra = nlohmann::json::object()) {
        nlohmann::json item = {{"msgId", msgId},
                               {"dt", dt},
                               {"sender", "王晓岚"},
                               {"title", "通知" + msgId},
                               {"content", "请家长周五前为孩子报名春季运动会。"},
                               {"important", 1},
                               {"notiType", 1},
                               {"receiverCount", 3}};
        // Replaces fields of the same name and adds the rest: {"important", 2} overrides the 1
        // above, while "notResponsed", which has no default here, is added.
        item.update(extra);
        return item;
    }
    static std::shared_ptr<NotificationModel> notification(const nlohmann::json& item) {
        auto model = modelFromDictionary<NotificationModel>(item);
        // A failed conversion marks the test as failed but does not stop it, and null is returned.
        EXPECT_TRUE(model) << item.dump();
        return model;
    }
    // `count` notifications an hour apart before now, ids "n<k>" from 1 (newest first).
    void serveNotifications(int count, const nlohmann::json& extra = nlohmann::json::object()) {
        // Replaces the whole list under the lock. With count 3, n1 lies one hour before now and n3
        // three hours, which gives the newest-first order that pageFor() needs.
        std::lock_guard<std::mutex> lock(server->mutex);
        server->notifications.clear();
        const int64_t now = platform::Clock::nowMillis();
        for (int i = 0; i < count; ++i)
            server->notifications.push_back(
                notificationJson("n" + std::to_string(i + 1), now - (i + 1) * 3'600'000LL, extra));
    }
    static std::shared_ptr<PersonModel> person(int64_t id, const std::string& name, int32_t type = 2,
                                               const std::string& groupIds = "") {
        auto one = std::make_shared<PersonModel>();
        one->personId = id;
        one->name = name;
        one->type = type;
        // An empty text leaves the field as the model created it, so a person without groups
        // differs from one with an empty value set.
        if (!groupIds.empty()) one->groupIds = groupIds;
        return one;
    }
    static std::shared_ptr<GroupInfo> group(const std::string& id, const std::string& name,
                                            std::vector<std::shared_ptr<PersonModel>> persons, int32_t type = 3) {
        auto one = std::make_shared<GroupInfo>();
        one->groupId = id;
        one->name = name;
        one->type = type;
        one->persons = std::move(persons);
        return one;
    }

    // `count` is the total since the case began, not the number of new requests. For a further
    // request, read count() before the action and wait for that number plus one. The second wait
    // lets the answers be worked through, but the result tells only whether the requests came.
    bool waitFor(int64_t cmd, size_t count) {
        const bool came = WAIT_FOR(server->count(cmd) >= count);
        WAIT_FOR(nothingUnderWay());
        return came;
    }
    // The texts of the prompts now over the windows.
    static std::vector<std::string> promptTexts() {
        std::vector<std::string> texts;
        for (const auto& view : inWindows([](const platform::ui::View& v) {
                 return dynamic_cast<const platform::ui::ProgressOverlay*>(&v) != nullptr;
             })) {
            auto overlay = std::dynamic_pointer_cast<platform::ui::ProgressOverlay>(view);
            // Overlays that are hidden or already taken off their parent are passed over, so a
            // prompt that has gone does not count as shown.
            if (!overlay || !overlay->superview() || overlay->isHidden()) continue;
            for (const auto& text : {overlay->labelText(), overlay->detailsLabelText()}) {
                if (!text.empty()) texts.push_back(text);
            }
        }
        return texts;
    }
    static bool prompted(const std::string& text) {
        auto texts = promptTexts();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    // Lets every prompt fade away.
    void clearPrompts() { letTimePass(3000); }
    // Taps a button of the system alert now shown.
    void answerAlert(const std::string& title) {
        auto alerts = platform::ui::AlertView::visibleAlerts();
        ASSERT_FALSE(alerts.empty());
        auto button = platform::ui::EventInjector::findByText(title, alerts.back().get());
        ASSERT_TRUE(button) << title;
        ASSERT_TRUE(tap(*button));
        letTimePass(500);
    }
    // The pointer does not own the screen, so it must not be kept past a pop. Before a test has
    // set `nav` the result is null.
    platform::ui::ViewController* top() const { return nav ? nav->topViewController().get() : nullptr; }
    // The product's alert now shown, and a tap on its button of that title (its message).
    static std::shared_ptr<TzAlertView> shownTzAlert() {
        auto found = inWindows([](const platform::ui::View& v) {
            return dynamic_cast<const TzAlertView*>(&v) != nullptr && v.superview() && !v.isHidden();
        });
        return found.empty() ? nullptr : std::dynamic_pointer_cast<TzAlertView>(found.back());
    }
    // Without a shown alert the result is nullopt. When no button has the title, nothing is tapped
    // and the message is still returned, so a test should also check what the tap was to bring
    // about.
    std::optional<std::string> answerTzAlert(const std::string& button) {
        auto alert = shownTzAlert();
        if (!alert) return std::nullopt;
        // Read before the tap, so the returned text is the one the user saw.
        auto message = alert->message;
        for (const auto& each : alert->buttons()) {
            if (each && each->currentTitle() == button) tap(*each);
        }
        letTimePass(600);
        return message;
    }

    std::shared_ptr<NotifyServer> server = std::make_shared<NotifyServer>();
    // Filled by the test with what host() returns; SetUp() leaves it null.
    std::shared_ptr<BaseNavigationViewController> nav;

private:
    ReplacedFactories<RouteRegistry> replacedRoutes_;
    ReplacedFactories<ScreenRegistry> replacedScreens_;
};

}  // namespace quv::test
