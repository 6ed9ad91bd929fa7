#pragma once
// The school-notice screens on the main window over a virtual clock (2 March
// 2026, 10:00 on the device), driven through the event layer against the
// loopback back end: a signed-in teacher (5001) with its own database,
// notices made in the test as the server sends them, pictures served by the
// back end, and the files of notices fetched through the download queue.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "data/DataConfig.h"
#include "data/Model.h"
#include "helpers/DownLoadHelper.h"
#include "helpers/NSDateCategory.h"
#include "notifications/AnnouncementModuleData.h"
#include "notifications/NotificationModels.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Sandbox.h"
#include "platform/ui/Image.h"
#include "platform/ui/ProgressOverlay.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/TestImages.h"
#include "tests/support/TestSession.h"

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
        platform::RunLoop::main().runUntil(
            [] { return DownLoadHelper::sharedOperationQueue()->operationCount(false) == 0; },
            std::chrono::seconds(20));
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
        bool ended = false, succeeded = false;
        DownLoadHelper::downFileWithUrl(url, uploaderId, name, type, false, nullptr, [&](bool ok, const std::string&) {
            ended = true;
            succeeded = ok;
        });
        EXPECT_TRUE(waitUntil([&] { return ended; }));
        waitUntil([] { return DownLoadHelper::sharedOperationQueue()->operationCount(false) == 0; });
        return succeeded;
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

    // Lets the replies come in and the screens settle.
    void idle() {
        for (int i = 0; i < 3; ++i) {
            platform::dispatch::drainGlobalQueues();
            platform::RunLoop::main().runUntilIdle();
            settle(300);
        }
    }
    // The texts of the prompts now over the windows.
    static std::vector<std::string> promptTexts() {
        std::vector<std::string> texts;
        for (const auto& view : inWindows([](const platform::ui::View& v) {
                 return dynamic_cast<const platform::ui::ProgressOverlay*>(&v) != nullptr;
             })) {
            auto overlay = std::dynamic_pointer_cast<platform::ui::ProgressOverlay>(view);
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
};

}  // namespace quv::test
