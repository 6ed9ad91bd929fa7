#pragma once
// The school-notice screens on the main window over a virtual clock (2 March
// 2026, 10:00 on the device), driven through the event layer against the
// loopback back end: a signed-in teacher (5001) with its own database,
// notices made in the test as the server sends them, pictures served by the
// back end, and the files of notices fetched through the download queue;
// SchoolNoticeListTest adds the list on a server of notices paged by date.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "data/DataConfig.h"
#include "data/Model.h"
#include "helpers/DownLoadHelper.h"
#include "notifications/AnnouncementModuleData.h"
#include "notifications/NotificationModels.h"
#include "notifications/SchoolNoticeViewController.h"
#include "notifications/ToolTipToxView.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Sandbox.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ProgressOverlay.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/TableView.h"
#include "tests/support/OverlayTexts.h"
#include "tests/support/ShellFixture.h"
#include "tests/support/TestImages.h"
#include "tests/support/TestSession.h"
#include "tests/support/Waiting.h"
#include "utilities/NSDateCategory.h"

namespace quv::test {

class SchoolNoticeTest : public ShellTest {
protected:
    static constexpr int64_t kTeacherId = 5001;
    static constexpr int64_t kOtherTeacherId = 5003;
    static constexpr int64_t kParentId = 6001;
    static constexpr const char* kNow = "2026-03-02 10:00:00";

    void SetUp() override {
        ShellTest::SetUp();
        clock.clock().set(
            platform::TimePoint(platform::Duration(NSDateCategory::createDateWithTimeStr(kNow)->millisSince1970())));
        signInAs(kTeacherId, 1);
    }
    void TearDown() override {
        WAIT_FOR(DownLoadHelper::sharedOperationQueue()->operationCount(false) == 0);
        ShellTest::TearDown();
    }

    static void signInAs(int64_t roleId, int32_t roleType) { switchToRoleWithDatabase(roleId, roleType); }

    // A notice as the server sends it ("dt" as device time text); `extra` is laid over it.
    static nlohmann::json noticeJson(int64_t id, const std::string& dt = "2026-02-14 09:05:00",
                                     const nlohmann::json& extra = nlohmann::json::object()) {
        nlohmann::json item = {{"id", id},
                               {"userId", kTeacherId},
                               {"userType", 1},
                               {"userName", "王晓岚"},
                               {"dt", dt + ".000"},
                               {"title", "春季运动会报名"},
                               {"content", "请各位家长在周五前为孩子报名。"},
                               {"classNames", "三年级一班,三年级二班"}};
        item.update(extra);
        return item;
    }
    static std::shared_ptr<AnnouncementModel> notice(const nlohmann::json& item) {
        auto model = modelFromDictionary<AnnouncementModel>(item);
        EXPECT_TRUE(model) << item.dump();
        return model;
    }

    // Serves a picture at the path; its address.
    std::string servePicture(const std::string& path,
                             platform::ui::Color colour = platform::ui::Color::withRGB255(200, 80, 40)) {
        backend.serveFile(path, solidImage({40, 30}, colour)->pngData(), "image/png");
        return backend.baseUrl() + path;
    }
    // Picture attachments of those addresses.
    static nlohmann::json picturesOf(const std::vector<std::string>& urls) {
        nlohmann::json list = nlohmann::json::array();
        for (const auto& url : urls) list.push_back({{"thumb", url}, {"original", url}});
        return list;
    }

    // Fetches a file through the download queue as a notice's file, until it has ended; whether it succeeded.
    bool download(const std::string& url, int64_t uploaderId, const std::string& name, const std::string& type) {
        // Shared with the block, which may still come after a wait that gave up.
        struct Ending {
            bool ended = false, succeeded = false;
        };
        auto ending = std::make_shared<Ending>();
        DownLoadHelper::downFileWithUrl(url, uploaderId, name, type, false, nullptr,
                                        [ending](bool ok, const std::string&) {
                                            ending->ended = true;
                                            ending->succeeded = ok;
                                        });
        EXPECT_TRUE(WAIT_FOR(ending->ended));
        WAIT_FOR(DownLoadHelper::sharedOperationQueue()->operationCount(false) == 0);
        return ending->succeeded;
    }

    // Every file under the folder (relative paths), or under the sandbox's root.
    static std::set<std::string> filesUnder(const std::filesystem::path& folder) {
        std::set<std::string> files;
        std::error_code error;
        for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
             !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
            if (it->is_regular_file(error)) files.insert(std::filesystem::relative(it->path(), folder).string());
        }
        return files;
    }
    static std::filesystem::path downloadFolder() { return platform::sandbox::caches() / "filemanager"; }

    // The texts of the prompts now over the windows.
    static std::vector<std::string> promptTexts() {
        return progressOverlayTexts([](const platform::ui::ProgressOverlay& overlay) {
            return overlay.superview() != nullptr && !overlay.isHidden();
        });
    }
    static bool prompted(const std::string& text) { return textsHold(promptTexts(), text); }
};

// The server's notices: served newest first, a page of `size` older than "dt".
struct NoticeServer {
    std::mutex mutex;
    std::vector<nlohmann::json> notices;  // newest first, "dt" in milliseconds
    std::vector<nlohmann::json> asked;    // the list requests' bodies

    nlohmann::json pageFor(const nlohmann::json& body) {
        std::lock_guard<std::mutex> lock(mutex);
        asked.push_back(body);
        const int64_t dt = body.value("dt", int64_t{0});
        const int64_t size = body.value("size", int64_t{0});
        nlohmann::json page = nlohmann::json::array();
        for (const auto& notice : notices) {
            if (dt > 0 && notice["dt"].get<int64_t>() >= dt) continue;
            if (static_cast<int64_t>(page.size()) >= size) break;
            page.push_back(notice);
        }
        return page;
    }
    std::vector<nlohmann::json> requests() {
        std::lock_guard<std::mutex> lock(mutex);
        return asked;
    }
};

class SchoolNoticeListTest : public SchoolNoticeTest {
protected:
    void SetUp() override {
        SchoolNoticeTest::SetUp();
        backend.onRequest(commandRoute(DataConfig::GET_ANNOUNCEMENT_MODULE(), AnnouncementModuleData::kNoticeListCmd),
                          [server = server](const RecordedRequest& request) {
                              nlohmann::json reply = envelope(1, "ok", AnnouncementModuleData::kNoticeListCmd);
                              reply["items"] = server->pageFor(request.json ? *request.json : nlohmann::json::object());
                              return Reply{.body = reply.dump()};
                          });
        reply(DataConfig::GET_ANNOUNCEMENT_MODULE(), AnnouncementModuleData::kDeleteNoticeCmd);
    }

    // `count` notices an hour apart before now, ids from `firstId` down; the extra fields on each.
    void serveNotices(int count, int64_t firstId = 100, const nlohmann::json& extra = nlohmann::json::object()) {
        std::lock_guard<std::mutex> lock(server->mutex);
        server->notices.clear();
        const int64_t now = platform::Clock::nowMillis();
        for (int i = 0; i < count; ++i) {
            nlohmann::json item = noticeJson(firstId - i, "", extra);
            item["dt"] = now - (i + 1) * 3'600'000LL;
            item["title"] = "通知" + std::to_string(firstId - i);
            server->notices.push_back(item);
        }
    }

    std::shared_ptr<SchoolNoticeViewController> open(const std::string& title = "") {
        list = std::make_shared<SchoolNoticeViewController>();
        if (!title.empty()) list->setTitle(title);
        const size_t asked = server->requests().size();
        nav = host(list);
        waitForPage(asked + 1);
        return list;
    }
    // Waits until the list has asked for `pages` pages and shows the answer (its spinner has gone).
    void waitForPage(size_t pages = 0) {
        if (pages == 0) pages = server->requests().size() + 1;
        ASSERT_TRUE(waitFor("every page asked for and no loading prompt over the list", [&] {
            if (server->requests().size() < pages) return false;
            for (const auto& overlay : platform::ui::ProgressOverlay::allForView(*list->view())) {
                if (overlay && overlay->superview() && !overlay->isHidden() && overlay->alpha() > 0.01) return false;
            }
            return true;
        }));
        WAIT_FOR(nothingUnderWay());
    }
    std::vector<int64_t> shownIds() const {
        std::vector<int64_t> ids;
        for (const auto& notice : list->dataSource) ids.push_back(notice->announcementId);
        return ids;
    }
    // Drags the list as a finger does: down from its top, or up past its end.
    void pullDown() {
        const size_t asked = server->requests().size();
        input.pan({160, 150}, {160, 420}, platform::Duration(500));
        letTimePass(300);
        waitForPage(asked + 1);
    }
    void pullUp() {
        auto& table = *list->tableView;
        const double bottom = std::max(0.0, table.contentSize().height - table.bounds().height());
        table.setContentOffset({0, bottom});
        const size_t asked = server->requests().size();
        input.pan({160, 450}, {160, 150}, platform::Duration(500));
        letTimePass(300);
        waitForPage(asked + 1);
    }
    std::shared_ptr<SchoolNoticeCell> cellOf(long row) {
        list->tableView->scrollToRowAtIndexPath(platform::ui::IndexPath::forRow(row, 0),
                                                platform::ui::TableViewScrollPosition::Top, false);
        list->tableView->layoutIfNeeded();
        return std::dynamic_pointer_cast<SchoolNoticeCell>(
            list->tableView->cellForRowAtIndexPath(platform::ui::IndexPath::forRow(row, 0)));
    }
    // Taps "确定" (or "取消") of the alert now shown.
    void answerAlert(long index) {
        auto alerts = platform::ui::AlertView::visibleAlerts();
        ASSERT_FALSE(alerts.empty());
        ASSERT_TRUE(tap(*alerts.back()->buttonAtIndex(index)));
        letTimePass(300);
    }
    std::shared_ptr<ToolTipToxView> tipBox() const {
        auto found = inWindows([](const platform::ui::View& v) { return dynamic_cast<const ToolTipToxView*>(&v); });
        return found.empty() ? nullptr : std::dynamic_pointer_cast<ToolTipToxView>(found.back());
    }

    std::shared_ptr<NoticeServer> server = std::make_shared<NoticeServer>();
    std::shared_ptr<SchoolNoticeViewController> list;
    std::shared_ptr<BaseNavigationViewController> nav;
};

}  // namespace quv::test
