#pragma once
// Homework tests: a signed-in teacher with its own SQLCipher database and a
// few persons of its address book, the loopback back end speaking the
// edition's envelope, a virtual clock at a fixed moment, homework replies
// made in the test, and an upload path that answers pictures and clips the
// way the upload server does (optionally refusing one of them).
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "contacts/ContactModels.h"
#include "contacts/ContactTables.h"
#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "data/AttachmentModels.h"
#include "data/DBHelper.h"
#include "data/DataConfig.h"
#include "data/ModelDates.h"
#include "homework/HomeworkModels.h"
#include "homework/HomeworkModuleData.h"
#include "homework/HomeworkParams.h"
#include "homework/HomeworkTables.h"
#include "platform/foundation/Clock.h"
#include "platform/ui/Image.h"
#include "session/BasicModuleData.h"
#include "tests/session/SessionFixture.h"
#include "tests/support/OwnAddresses.h"
#include "tests/support/TestImages.h"
#include "tests/support/TestSession.h"
#include "tests/support/Waiting.h"

namespace quv::test {

// 2026-03-02 08:00:00 UTC: the moment every homework test runs at.
constexpr int64_t kHomeworkNowMillis = 1772438400000;

inline platform::Date homeworkMinutesFromNow(int64_t minutes) {
    return platform::Date::fromMillis(kHomeworkNowMillis + minutes * 60 * 1000);
}

inline std::string homeworkDateText(platform::Date date) {
    return ModelDates::textFromDate(date);
}

// One homework as a list reply carries it, published `minutesAgo` before now.
inline nlohmann::json homeworkJson(int64_t id, int64_t minutesAgo,
                                   const nlohmann::json& extra = nlohmann::json::object()) {
    nlohmann::json item = {{"id", id},
                           {"dt", homeworkDateText(homeworkMinutesFromNow(-minutesAgo))},
                           {"finishStatus", 1},
                           {"subjectId", 1},
                           {"subjectName", "语文"},
                           {"classId", 41},
                           {"className", "三年级一班"},
                           {"content", "作业" + std::to_string(id)},
                           {"readCount", 1},
                           {"commentCount", 2},
                           {"summary", "摘要" + std::to_string(id)}};
    if (extra.is_object()) item.update(extra);
    return item;
}

inline nlohmann::json pictureJson(const std::string& name) {
    return {{"thumb", quv::test::refusingAddress("/t/") + name},
            {"original", quv::test::refusingAddress("/o/") + name}};
}

// The ids of the homework rows, in order.
inline std::vector<int64_t> homeworkIds(const std::vector<std::shared_ptr<HomeworkRow>>& rows) {
    std::vector<int64_t> ids;
    for (const auto& row : rows) ids.push_back(row ? row->homeworkId : -1);
    return ids;
}

using Heard = Outcome<std::string>;

// A member of the shared data class called with its own arguments and the
// recorder's blocks, the success value recorded by its description.
template <class T, class Method, class... Own>
std::function<void(Heard&)> calling(Method method, Own... own) {
    return [=](Heard& h) {
        (HomeworkModuleData::sharedHomeworkModuleData().get()->*method)(own..., h.start(), h.successDescribing<T>(),
                                                                        h.failure());
    };
}

class HomeworkTest : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        clock =
            std::make_unique<platform::ScopedVirtualClock>(platform::TimePoint(platform::Duration(kHomeworkNowMillis)));
        role = signInAs(5001, personType::kTeacher);
        storePersons();
        data = HomeworkModuleData::sharedHomeworkModuleData();
    }
    void TearDown() override {
        WAIT_FOR(nothingUnderWay());
        SessionTest::TearDown();
        clock.reset();
    }

    // Makes a role current with its database and every table, named as a
    // role of the sample school; the role as installed.
    std::shared_ptr<const RoleModel> signInAs(int64_t roleId, int32_t roleType) {
        switchToRoleWithDatabase(roleId, roleType);
        QuvGlobal::sharedQuvGlobal()->updateCurrentRole([&](RoleModel& current) {
            current.roleName = roleType == personType::kTeacher ? "王晓岚" : "林海";
            current.avatarThumb = quv::test::refusingAddress("/avatar/") + std::to_string(roleId);
        });
        return QuvGlobal::sharedQuvGlobal()->currentRole();
    }

    // Parents of students 101 (two parents), 102 and 103, and teacher 5002.
    static void storePersons() {
        std::vector<std::shared_ptr<PersonModel>> persons;
        for (const nlohmann::json& person : std::vector<nlohmann::json>{
                 {{"id", 6001}, {"name", "林海"}, {"type", 2}, {"studentId", 101}},
                 {{"id", 6011}, {"name", "林妈妈"}, {"type", 2}, {"studentId", 101}},
                 {{"id", 6002}, {"name", "周敏"}, {"type", 2}, {"studentId", 102}},
                 {{"id", 6003}, {"name", "吴强"}, {"type", 2}, {"studentId", 103}},
                 {{"id", 5002}, {"name", "陈立"}, {"type", 1}, {"studentId", 0}},
             }) {
            persons.push_back(modelFromDictionary<PersonModel>(person));
        }
        ASSERT_TRUE(PersonTable::sharedPersonTable()->inserPersons(persons));
    }

    static std::string homeworkModule() { return DataConfig::GET_HOMEWORK_MODULE(); }

    // A successful reply of a homework command.
    void replyHomework(int64_t cmd, const nlohmann::json& members = nlohmann::json::object()) {
        reply(homeworkModule(), cmd, members);
    }

    // The path of homework uploads ("homeworkpic") for the current role.
    static std::string uploadPath() {
        auto current = QuvGlobal::sharedQuvGlobal()->currentRole();
        return DataConfig::GET_UPLOAD_PATH() + "homeworkpic/" + current->areaAbb + "/" +
               std::to_string(current->roleId) + "/" + std::to_string(current->roleType);
    }

    // Answers uploads as the upload server does: a picture with its two
    // addresses ("p<n>"), a clip with its address ("c<n>"), numbered in
    // arrival order from 1; the upload numbered `refuse` is refused.
    void serveUploads(std::optional<int> refuse = std::nullopt) {
        auto count = std::make_shared<std::atomic<int>>(0);
        backend.onRequest(Route(uploadPath()), [count, refuse](const RecordedRequest& request) {
            int n = ++*count;
            bool clip = !request.parts.empty() && request.parts[0].contentType.rfind("audio/", 0) == 0;
            nlohmann::json body = {{"state", 1}};
            if (refuse && n == *refuse) {
                body = {{"state", 0}, {"msg", "refused"}};
            } else if (clip) {
                body["url"] = quv::test::refusingAddress("/c") + std::to_string(n);
            } else {
                body["thumb"] = quv::test::refusingAddress("/t") + std::to_string(n);
                body["original"] = quv::test::refusingAddress("/p") + std::to_string(n);
            }
            return Reply{.contentType = "text/plain", .body = body.dump()};
        });
    }

    // The content types of the uploads received, in order.
    std::vector<std::string> uploadsReceived() const {
        std::vector<std::string> kinds;
        for (const auto& request : backend.requestsFor(Route(uploadPath()))) {
            kinds.push_back(request.parts.empty() ? "" : request.parts[0].contentType);
        }
        return kinds;
    }

    static std::shared_ptr<platform::ui::Image> picture() {
        return solidImage({40, 30}, platform::ui::Color::withRGB255(0x33, 0x66, 0xcc));
    }

    static std::shared_ptr<AudioParams> clip(double seconds) {
        auto audio = std::make_shared<AudioParams>();
        audio->data = std::string("#!AMR\n") + std::string(64, '\x3c');
        audio->duration = seconds;
        return audio;
    }

    // Stores homework rows as a list pull would.
    static void storeHomework(const std::vector<nlohmann::json>& items) {
        for (const auto& item : items) {
            auto row = modelFromDictionary<HomeworkRow>(item);
            ASSERT_TRUE(row) << item.dump();
            ASSERT_TRUE(HomeworkTable::sharedHomeworkTable()->insert(*row));
        }
    }

    // The stored row of a homework (with isDeleted), or null.
    static nlohmann::json storedHomework(int64_t id) {
        auto rows = rowsOf("homework", "\"id\" = " + std::to_string(id));
        return rows.empty() ? nlohmann::json() : rows.front();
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

    static int64_t rowCount(const std::string& table) {
        return DBHelper::sharedDBHelper()->imp()->countRowToTable(table);
    }

    std::unique_ptr<platform::ScopedVirtualClock> clock;
    std::shared_ptr<const RoleModel> role;
    std::shared_ptr<HomeworkModuleData> data;
};

}  // namespace quv::test
