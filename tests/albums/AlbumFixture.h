#pragma once
// Album data tests: a signed-in teacher with its own SQLCipher database, the
// loopback back end speaking the edition's envelope, a virtual clock at a
// fixed moment, the album uploads (kind 2) answered in order (one may be
// refused), and readers of the album tables as the database holds them.
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "albums/AlbumModels.h"
#include "albums/AlbumModuleData.h"
#include "albums/AlbumTables.h"
#include "data/DBHelper.h"
#include "data/DataConfig.h"
#include "data/ModelDates.h"
#include "data/NetworkHelper.h"
#include "platform/foundation/Clock.h"
#include "platform/ui/Image.h"
#include "tests/session/SessionFixture.h"
#include "tests/support/TestImages.h"
#include "tests/support/TestSession.h"
#include "tests/support/Waiting.h"

namespace quv::test {

// 2026-03-02 08:00:00 UTC: the moment the album tests run at.
constexpr int64_t kAlbumNowMillis = 1772438400000;

inline std::string albumDateText(int64_t minutesAgo) {
    return ModelDates::textFromDate(platform::Date::fromMillis(kAlbumNowMillis - minutesAgo * 60 * 1000));
}

// A photo as the server sends it.
inline nlohmann::json photoJson(int64_t id, int64_t userId = 5101, int64_t minutesAgo = 30) {
    return {{"id", id},
            {"desc", "照片" + std::to_string(id)},
            {"original", "http://127.0.0.1:1/p" + std::to_string(id) + ".jpg"},
            {"thumb", "http://127.0.0.1:1/t" + std::to_string(id) + ".jpg"},
            {"dt", albumDateText(minutesAgo)},
            {"userId", userId},
            {"username", "王晓岚"},
            {"userType", 1},
            {"isLike", 0},
            {"commentCount", 2},
            {"likeCount", 1}};
}

// The album pictures uploaded in arrival order; the one numbered `refuse`
// (from 1) is refused.
struct AlbumUploads {
    std::mutex mutex;
    int arrived = 0;
    int refuse = 0;
    int count() {
        std::lock_guard<std::mutex> lock(mutex);
        return arrived;
    }
    void reset(int refused = 0) {
        std::lock_guard<std::mutex> lock(mutex);
        arrived = 0;
        refuse = refused;
    }
};

class AlbumTest : public SessionTest {
protected:
    static constexpr int64_t kTeacherId = 5101;

    void SetUp() override {
        SessionTest::SetUp();
        clock =
            std::make_unique<platform::ScopedVirtualClock>(platform::TimePoint(platform::Duration(kAlbumNowMillis)));
        role = switchToRoleWithDatabase(kTeacherId, 1);
        serveUploads();
    }
    void TearDown() override {
        WAIT_FOR(nothingUnderWay());
        SessionTest::TearDown();
        clock.reset();
    }

    static std::string albumModule() { return DataConfig::GET_ALBUM_MODULE(); }

    // The upload path of album pictures for the current role, answered in order.
    void serveUploads() {
        std::string path = NetworkHelper::uploadImageUrlForType(AlbumModuleData::kAlbumUploadType);
        path = path.substr(DataConfig::GET_BASE_URL().size());
        backend.onRequest(path, [log = uploads](const RecordedRequest&) {
            std::lock_guard<std::mutex> lock(log->mutex);
            const int n = ++log->arrived;
            // "code" 200 also passes where the envelope's "state" is renamed.
            nlohmann::json body = {{"state", 1}, {"code", 200}};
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
    // A photo put into the cache as a list reply would.
    static void cachePhoto(const nlohmann::json& photo) {
        auto row = modelFromDictionary<AlbumPhotoRow>(photo);
        ASSERT_TRUE(row);
        ASSERT_TRUE(AlbumPhotoTable::sharedAlbumPhotoTable()->insertPhoto(*row));
    }

    std::unique_ptr<platform::ScopedVirtualClock> clock;
    std::shared_ptr<const RoleModel> role;
    std::shared_ptr<AlbumUploads> uploads = std::make_shared<AlbumUploads>();
};

}  // namespace quv::test
