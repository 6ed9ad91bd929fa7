#pragma once
// Notification, notice, document and vote data tests: a signed-in teacher
// with its own SQLCipher database, the loopback back end speaking the
// edition's envelope, the uploads of type 3 ("other") served and counted,
// and readers of the tables as the database holds them.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core-session/QuvGlobal.h"
#include "core-session/RoleFence.h"
#include "data/DBHelper.h"
#include "data/DataConfig.h"
#include "data/NetworkHelper.h"
#include "notifications/AnnouncementModuleData.h"
#include "notifications/NotificationModels.h"
#include "notifications/NotificationTables.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/RunLoop.h"
#include "tests/session/SessionFixture.h"
#include "tests/support/TestImages.h"
#include "tests/support/TestSession.h"
#include "tests/support/Waiting.h"

namespace quv::test {

// The uploads of type 3 of the signed-in role, answered in order: the
// pictures and clips as they arrived, and the one to refuse.
struct UploadLog {
    std::mutex mutex;
    std::vector<std::string> arrived;  // "picture" or "clip", in order
    int refusePicture = 0;             // the number of the picture to refuse (1 the first); 0 none
    int refuseClip = 0;

    std::vector<std::string> kinds() {
        std::lock_guard<std::mutex> lock(mutex);
        return arrived;
    }
};

class NoticesTest : public SessionTest {
protected:
    static constexpr int64_t kTeacherId = 5001;
    static constexpr int64_t kParentId = 6001;

    void SetUp() override {
        SessionTest::SetUp();
        role = switchToRoleWithDatabase(kTeacherId, 1);
        serveUploads();
    }
    void TearDown() override {
        WAIT_FOR(nothingUnderWay());
        SessionTest::TearDown();
    }

    static std::string noticeModule() { return DataConfig::GET_ANNOUNCEMENT_MODULE(); }
    static std::shared_ptr<AnnouncementModuleData> notices() {
        return AnnouncementModuleData::sharedAnnouncementModuleData();
    }

    // A reply of the command: the envelope of that state plus the members.
    void replyWith(const std::string& module, int64_t cmd, const nlohmann::json& members, int64_t state = 1) {
        nlohmann::json body = envelope(state, state == 1 ? "ok" : "不行", cmd);
        if (members.is_object()) body.update(members);
        backend.on(commandRoute(module, cmd), Reply{.body = body.dump()});
    }

    // The uploads of type 3 for the current role: a picture answers its
    // addresses, a clip its address, numbered in arrival order.
    void serveUploads() {
        const std::string base = DataConfig::GET_BASE_URL();
        std::string path = NetworkHelper::uploadImageUrlForType(AnnouncementModuleData::kUploadType);
        path = path.substr(base.size());
        backend.onRequest(path, [log = uploads, url = backend.baseUrl()](const RecordedRequest& request) {
            std::lock_guard<std::mutex> lock(log->mutex);
            bool clip = !request.parts.empty() && request.parts.front().contentType.rfind("audio/", 0) == 0;
            log->arrived.push_back(clip ? "clip" : "picture");
            int number = 0;
            for (const auto& kind : log->arrived) number += kind == log->arrived.back();
            nlohmann::json body;
            if (number == (clip ? log->refuseClip : log->refusePicture)) {
                body = {{"state", 0}, {"msg", "upload refused"}};
            } else if (clip) {
                body = {{"state", 1}, {"url", url + "/voice/" + std::to_string(number) + ".amr"}};
            } else {
                body = {{"state", 1},
                        {"thumb", url + "/pic/" + std::to_string(number) + "-s.jpg"},
                        {"original", url + "/pic/" + std::to_string(number) + ".jpg"}};
            }
            return Reply{.contentType = "text/plain", .body = body.dump()};
        });
    }

    static std::shared_ptr<platform::ui::Image> picture() {
        return solidImage({8, 8}, platform::ui::Color::withRGB255(200, 40, 40));
    }

    static void signOut() {
        RoleFence::change([] { QuvGlobal::sharedQuvGlobal()->setUserModel(nullptr); });
    }

    // Rows of a table as JSON objects.
    static std::vector<nlohmann::json> rowsOf(const std::string& table, const std::string& orderBy = "rowid") {
        return DBHelper::sharedDBHelper()->imp()->fetchDataWithSql(
            SqlStatement("select * from " + quoteIdentifier(table) + " order by " + orderBy), [](sql::ResultSet* rs) {
                std::vector<nlohmann::json> rows;
                while (rs && rs->next()) rows.push_back(rs->resultDictionary());
                return rows;
            });
    }
    static int64_t rowCount(const std::string& table) {
        return DBHelper::sharedDBHelper()->imp()->countRowToTable(table);
    }
    // The column names of a table, as the database reports them.
    static std::vector<std::string> columnsOf(const std::string& table) {
        return DBHelper::sharedDBHelper()->imp()->fetchDataWithSql(
            SqlStatement("PRAGMA table_info(" + quoteIdentifier(table) + ")"), [](sql::ResultSet* rs) {
                std::vector<std::string> names;
                while (rs && rs->next()) names.push_back(rs->stringForColumn("name").value_or(""));
                return names;
            });
    }

    std::shared_ptr<UploadLog> uploads = std::make_shared<UploadLog>();
    std::shared_ptr<const RoleModel> role;
};

}  // namespace quv::test
