#pragma once
// Circle data tests: a signed-in role with its own SQLCipher database and
// every table, the loopback back end speaking the edition's envelope, a
// virtual clock at a fixed moment, post replies made in the test, and the
// circle upload path answering pictures the way the upload server does
// (optionally refusing one of them).
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "circles/CircleModel.h"
#include "circles/CircleTables.h"
#include "circles/JXQModels.h"
#include "circles/JXQModuleData.h"
#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "data/DBHelper.h"
#include "data/DataConfig.h"
#include "data/ModelDates.h"
#include "data/NetworkHelper.h"
#include "platform/foundation/Clock.h"
#include "platform/ui/Image.h"
#include "tests/circles/CircleUploads.h"
#include "tests/session/SessionFixture.h"
#include "tests/support/TestImages.h"
#include "tests/support/TestSession.h"
#include "tests/support/Waiting.h"

namespace quv::test {

// 2026-03-02 08:00:00 UTC: the moment every circle data test runs at.
constexpr int64_t kCircleNowMillis = 1772438400000;

inline int64_t circleMinutesAgo(int64_t minutes) {
    return kCircleNowMillis - minutes * 60 * 1000;
}

// One post as a list reply carries it.
inline nlohmann::json postJson(const nlohmann::json& id, int64_t minutesAgo,
                               const nlohmann::json& extra = nlohmann::json::object()) {
    nlohmann::json item = {{"id", id},
                           {"dt", circleMinutesAgo(minutesAgo)},
                           {"lastUpdateTime", circleMinutesAgo(minutesAgo)},
                           {"userId", 5001},
                           {"userType", 1},
                           {"userName", "王晓岚"},
                           {"content", "动态"},
                           {"likeCount", 2},
                           {"commentCount", 1},
                           {"isLike", false},
                           {"status", 1}};
    if (extra.is_object()) item.update(extra);
    return item;
}

inline nlohmann::json circlePictureJson(const std::string& name) {
    return {{"thumb", "http://127.0.0.1:1/t/" + name}, {"original", "http://127.0.0.1:1/o/" + name}};
}

using Heard = Outcome<std::string>;

class CircleDataTest : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        clock =
            std::make_unique<platform::ScopedVirtualClock>(platform::TimePoint(platform::Duration(kCircleNowMillis)));
        role = switchToRoleWithDatabase(5001, 1);
    }
    void TearDown() override {
        WAIT_FOR(nothingUnderWay());
        SessionTest::TearDown();
        clock.reset();
    }

    static std::string circleModule() { return DataConfig::GET_JXQ_MODULE(); }

    // The circle upload path answering as the upload server does (CircleUploads.h).
    void serveUploads(std::optional<int> refuse = std::nullopt) { serveCircleUploads(backend, refuse); }
    size_t uploadsReceived() const { return circleUploadsReceived(backend); }

    static std::shared_ptr<platform::ui::Image> picture() {
        return solidImage({40, 30}, platform::ui::Color::withRGB255(0x33, 0x99, 0x66));
    }

    // Rows of a table as JSON objects in table order, with an optional condition.
    static std::vector<nlohmann::json> rowsOf(const std::string& table, const std::string& where = "") {
        std::string sql = "select * from " + quoteIdentifier(table);
        if (!where.empty()) sql += " where " + where;
        return DBHelper::sharedDBHelper()->imp()->fetchDataWithSql(SqlStatement(sql + " order by rowid"),
                                                                   [](sql::ResultSet* rs) {
                                                                       std::vector<nlohmann::json> rows;
                                                                       while (rs && rs->next()) {
                                                                           rows.push_back(rs->resultDictionary());
                                                                       }
                                                                       return rows;
                                                                   });
    }

    // A stored post row as a list pull would have written it.
    static void storePost(const std::string& jxqId, int64_t likeCount, bool isLike, int64_t circleId = 1,
                          int64_t minutesAgo = 10) {
        JXQItemRow row;
        row.jxqId = jxqId;
        row.circleId = circleId;
        row.dt = platform::Date::fromMillis(circleMinutesAgo(minutesAgo));
        row.isLike = isLike;
        row.userName = "王晓岚";
        row.likeCount = likeCount;
        ASSERT_TRUE(JXQTable::sharedJXQTable()->insertJXQItem(row));
    }

    std::unique_ptr<platform::ScopedVirtualClock> clock;
    std::shared_ptr<const RoleModel> role;
};

}  // namespace quv::test
