#pragma once
// Home data tests: a signed-in teacher with its own SQLCipher database, the
// loopback back end speaking the edition's envelope, a virtual clock at a
// fixed moment, the uploads of type 5 served in order (one may be refused),
// and readers of the home tables as the database holds them.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "data/DBHelper.h"
#include "data/DataConfig.h"
#include "data/ModelDates.h"
#include "data/NetworkHelper.h"
#include "desk/MainIndexModuleData.h"
#include "platform/foundation/Clock.h"
#include "platform/ui/Image.h"
#include "tests/session/SessionFixture.h"
#include "tests/support/TestImages.h"
#include "tests/support/TestSession.h"
#include "tests/support/Waiting.h"

namespace quv::test {

// 2026-03-02 08:00:00 UTC: the moment the home tests run at.
constexpr int64_t kHomeNowMillis = 1772438400000;

inline std::string homeDateText(int64_t minutesAgo) {
    return ModelDates::textFromDate(platform::Date::fromMillis(kHomeNowMillis - minutesAgo * 60 * 1000));
}

// The pictures uploaded (type 5) in arrival order; the one numbered
// `refuse` (from 1) is refused.
struct HomeUploads {
    std::mutex mutex;
    int arrived = 0;
    int refuse = 0;
    int count() {
        std::lock_guard<std::mutex> lock(mutex);
        return arrived;
    }
};

class HomeTest : public SessionTest {
protected:
    static constexpr int64_t kTeacherId = 5101;
    static constexpr int64_t kParentId = 6101;

    void SetUp() override {
        SessionTest::SetUp();
        clock = std::make_unique<platform::ScopedVirtualClock>(platform::TimePoint(platform::Duration(kHomeNowMillis)));
        role = switchToRoleWithDatabase(kTeacherId, 1);
        serveUploads();
    }
    void TearDown() override {
        WAIT_FOR(nothingUnderWay());
        SessionTest::TearDown();
        clock.reset();
    }

    static std::string mainModule() { return DataConfig::GET_MAININDEX_MODULE(); }

    // A reply of a home command: the envelope of the state plus the members.
    void replyMain(int64_t cmd, const nlohmann::json& members = nlohmann::json::object(), int64_t state = 1) {
        nlohmann::json body = envelope(state, state == 1 ? "ok" : "不行", cmd);
        if (members.is_object()) body.update(members);
        backend.on(commandRoute(mainModule(), cmd), Reply{.body = body.dump()});
    }

    // The upload path of type 5 for the current role, answered in order.
    void serveUploads() {
        std::string path = NetworkHelper::uploadImageUrlForType(MainIndexModuleData::kIssueActivityUploadType);
        path = path.substr(DataConfig::GET_BASE_URL().size());
        backend.onRequest(path, [log = uploads](const RecordedRequest&) {
            std::lock_guard<std::mutex> lock(log->mutex);
            const int n = ++log->arrived;
            nlohmann::json body = {{"state", 1}};
            if (n == log->refuse) {
                body = {{"state", 0}, {"msg", "refused"}};
            } else {
                body["thumb"] = "http://127.0.0.1:1/t" + std::to_string(n);
                body["original"] = "http://127.0.0.1:1/p" + std::to_string(n);
            }
            return Reply{.contentType = "text/plain", .body = body.dump()};
        });
    }

    static std::shared_ptr<platform::ui::Image> picture() {
        return solidImage({40, 30}, platform::ui::Color::withRGB255(0x33, 0x99, 0x66));
    }

    // Rows of a table as JSON objects in table order.
    static std::vector<nlohmann::json> rowsOf(const std::string& table) {
        return DBHelper::sharedDBHelper()->imp()->fetchDataWithSql(
            SqlStatement("select * from " + quoteIdentifier(table) + " order by rowid"), [](sql::ResultSet* rs) {
                std::vector<nlohmann::json> rows;
                while (rs && rs->next()) rows.push_back(rs->resultDictionary());
                return rows;
            });
    }
    // The "id" column of a table's rows, in order.
    static std::vector<int64_t> idsIn(const std::string& table) {
        std::vector<int64_t> ids;
        for (const auto& row : rowsOf(table)) ids.push_back(row.value("id", int64_t{-1}));
        return ids;
    }

    std::unique_ptr<platform::ScopedVirtualClock> clock;
    std::shared_ptr<const RoleModel> role;
    std::shared_ptr<HomeUploads> uploads = std::make_shared<HomeUploads>();
};

}  // namespace quv::test
