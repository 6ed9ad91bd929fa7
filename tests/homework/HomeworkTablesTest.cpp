// The homework tables on a real role database: their columns after the
// upgrade from each stored version, the homework list's storing, pages and
// due-date rule, its counters and states, the drafts with their media, and
// the subject and class lists.
#include <set>

#include "data/AttachmentModels.h"
#include "data/AttachmentTables.h"
#include "data/DataResCache.h"
#include "data/PagingParams.h"
#include "messages/MsgModuleData.h"
#include "session/BasicModuleData.h"
#include "tests/homework/HomeworkFixture.h"
#include "tests/support/OwnAddresses.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;

namespace {

std::set<std::string> columnsOf(const std::string& table) {
    return DBHelper::sharedDBHelper()->imp()->fetchDataWithSql(
        SqlStatement("PRAGMA table_info(" + quoteIdentifier(table) + ")"), [](sql::ResultSet* rs) {
            std::set<std::string> names;
            while (rs && rs->next()) names.insert(rs->stringForColumn("name").value_or(""));
            return names;
        });
}

std::set<std::string> unionOf(std::set<std::string> a, const std::set<std::string>& b) {
    a.insert(b.begin(), b.end());
    return a;
}

const std::set<std::string> kHomeworkBase = {"id",           "dt",      "endDt",     "finishStatus", "subjectId",
                                             "subjectName",  "classId", "className", "content",      "readCount",
                                             "commentCount", "summary", "isDeleted"};
const std::set<std::string> kHomeworkAtEight = {"getStatus", "studentCount", "signCount", "sign"};
const std::set<std::string> kHomeworkAtThirteen = {"isShowed", "require"};
const std::set<std::string> kDraftBase = {"draftId", "type",    "subjectId", "classIds",
                                          "lastDt",  "content", "smsEnable", "smsContent"};

std::shared_ptr<ClassModel> klass(int64_t id, const std::string& name, int64_t count = 0) {
    auto model = std::make_shared<ClassModel>();
    model->classId = id;
    model->name = name;
    model->count = count;
    return model;
}

std::shared_ptr<SubjectModel> subject(int64_t id, const std::string& name) {
    return SubjectModel::initWithNameId(id, name);
}

std::vector<int64_t> classIds(const std::vector<std::shared_ptr<ClassModel>>& classes) {
    std::vector<int64_t> ids;
    for (const auto& each : classes) ids.push_back(each->classId);
    return ids;
}

}  // namespace

class HomeworkTables : public HomeworkTest {};

TEST_F(HomeworkTables, EachTableIsUpgradedFromItsStoredVersionToTheCurrentColumns) {
    struct Case {
        const char* table;
        std::shared_ptr<BaseTable> (*shared)();
        std::set<std::string> before;  // the columns of the stored table; none: no table yet
        int64_t version;
        std::set<std::string> after;
    };
    auto homework = [] { return std::static_pointer_cast<BaseTable>(HomeworkTable::sharedHomeworkTable()); };
    auto drafts = [] { return std::static_pointer_cast<BaseTable>(HomeworkDraftTable::sharedHomeworkDraftTable()); };
    auto classes = [] { return std::static_pointer_cast<BaseTable>(HomeworkClassTable::sharedHomeworkClassTable()); };
    auto subjects = [] {
        return std::static_pointer_cast<BaseTable>(HomeworkSubjectTable::sharedHomeworkSubjectTable());
    };
    const std::set<std::string> homeworkNow =
        unionOf(unionOf(unionOf(kHomeworkBase, kHomeworkAtEight), kHomeworkAtThirteen), {"teacherSign"});
    const std::vector<Case> cases = {
        {.table = "homework", .shared = homework, .before = {}, .version = 0, .after = homeworkNow},
        {.table = "homework",
         .shared = homework,
         .before = unionOf(kHomeworkBase, kHomeworkAtEight),
         .version = 8,
         .after = homeworkNow},
        {.table = "homework",
         .shared = homework,
         .before = unionOf(unionOf(kHomeworkBase, kHomeworkAtEight), kHomeworkAtThirteen),
         .version = 13,
         .after = homeworkNow},
        // Version 13 trusts the table to hold the earlier columns: only teacherSign comes.
        {.table = "homework",
         .shared = homework,
         .before = kHomeworkBase,
         .version = 13,
         .after = unionOf(kHomeworkBase, {"teacherSign"})},
        {.table = "homework", .shared = homework, .before = kHomeworkBase, .version = 25, .after = kHomeworkBase},
        {.table = "HomeworkDraft",
         .shared = drafts,
         .before = {},
         .version = 0,
         .after = unionOf(kDraftBase, {"require", "sign"})},
        {.table = "HomeworkDraft",
         .shared = drafts,
         .before = kDraftBase,
         .version = 10,
         .after = unionOf(kDraftBase, {"sign"})},
        {.table = "HomeworkDraft", .shared = drafts, .before = kDraftBase, .version = 25, .after = kDraftBase},
        {.table = "HomeworkClass", .shared = classes, .before = {}, .version = 0, .after = {"id", "name", "count"}},
        {.table = "HomeworkClass", .shared = classes, .before = {"id", "name"}, .version = 4, .after = {"id", "name"}},
        {.table = "HomeworkClass",
         .shared = classes,
         .before = {"id", "name"},
         .version = 5,
         .after = {"id", "name", "count"}},
        {.table = "HomeworkClass", .shared = classes, .before = {"id", "name"}, .version = 6, .after = {"id", "name"}},
        {.table = "homeworkSubject", .shared = subjects, .before = {}, .version = 0, .after = {"id", "name"}},
    };
    auto imp = DBHelper::sharedDBHelper()->imp();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.table) + " at " + std::to_string(c.version));
        ASSERT_TRUE(imp->excuteSql("DROP TABLE IF EXISTS " + quoteIdentifier(c.table)));
        if (!c.before.empty()) {
            ColumnTypes columns;
            for (const auto& name : c.before) {
                columns.emplace_back(name, name == "draftId" ? "INTEGER PRIMARY KEY AUTOINCREMENT" : "TEXT");
            }
            ASSERT_TRUE(imp->createTable(c.table, columns));
        }
        auto table = c.shared();
        table->setCurrentTableVersion(c.version);
        table->createAndUpgradeTable();
        EXPECT_EQ(columnsOf(c.table), c.after);
        EXPECT_EQ(table->currentTableVersion(), 25);
    }
}

TEST_F(HomeworkTables, AHomeworkPastItsDueTimeReadsAsExpiredUnlessSettledAndIsNeverStoredSo) {
    struct Case {
        uint64_t stored;
        std::optional<int64_t> dueInMinutes;  // none: no due time
        uint64_t read;
    };
    const std::vector<Case> cases = {
        {.stored = 1, .dueInMinutes = -1, .read = 4},
        {.stored = 2, .dueInMinutes = -1, .read = 4},
        {.stored = 3, .dueInMinutes = -1, .read = 3},
        {.stored = 5, .dueInMinutes = -1, .read = 5},
        {.stored = 2, .dueInMinutes = 1, .read = 2},
        {.stored = 1, .dueInMinutes = 60 * 24, .read = 1},
        {.stored = 2, .dueInMinutes = std::nullopt, .read = 2},
        {.stored = 4, .dueInMinutes = 1, .read = 4},
    };
    auto table = HomeworkTable::sharedHomeworkTable();
    for (size_t i = 0; i < cases.size(); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(i);
        json item = homeworkJson(100 + static_cast<int64_t>(i), 10, {{"finishStatus", c.stored}});
        if (c.dueInMinutes) item["endDt"] = homeworkDateText(homeworkMinutesFromNow(*c.dueInMinutes));
        storeHomework({item});
        auto page = table->getListFromDate(std::nullopt, 1);
        ASSERT_EQ(homeworkIds(page), std::vector<int64_t>{item["id"]});
        EXPECT_EQ(page[0]->finishStatus.get(), c.read);
        EXPECT_EQ(storedHomework(item["id"])["finishStatus"], c.stored);
        ASSERT_TRUE(DBHelper::sharedDBHelper()->imp()->excuteSql("DELETE FROM homework"));
    }
}

TEST_F(HomeworkTables, StoringAHomeworkAgainReplacesItsColumnsAndAttachmentsButKeepsItDeleted) {
    auto table = HomeworkTable::sharedHomeworkTable();
    storeHomework({homeworkJson(7, 30,
                                {{"images", {pictureJson("a"), pictureJson("b")}},
                                 {"showResults", {pictureJson("r")}},
                                 {"audios", {{{"url", quv::test::refusingAddress("/v")}, {"duration", 4.5}}}}})});
    auto first = table->getListFromDate(std::nullopt, 0);
    HomeworkModuleData::fillHomeworkResource(first);
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(first[0]->images.size(), 2u);
    EXPECT_EQ(first[0]->images[1]->original, quv::test::refusingAddress("/o/b"));
    ASSERT_EQ(first[0]->audios.size(), 1u);
    EXPECT_EQ(first[0]->audios[0]->duration, 4.5);
    EXPECT_EQ(first[0]->showResults.size(), 1u);

    // Again without summary, counts or pictures: the summary stays, the counts are 0, the pictures go.
    json again = homeworkJson(7, 30);
    again.erase("summary");
    again.erase("readCount");
    storeHomework({again});
    json stored = storedHomework(7);
    EXPECT_EQ(stored["summary"], "摘要7");
    EXPECT_EQ(stored["readCount"], 0);
    EXPECT_EQ(rowCount("homework"), 1);
    auto second = table->getListFromDate(std::nullopt, 0);
    HomeworkModuleData::fillHomeworkResource(second);
    EXPECT_TRUE(second[0]->images.empty());
    EXPECT_TRUE(second[0]->showResults.empty());
    EXPECT_TRUE(second[0]->audios.empty());

    // Marked deleted, then stored again: out of every page for good.
    ASSERT_TRUE(table->markDeleted(*second[0]));
    storeHomework({homeworkJson(7, 30, {{"summary", "新的"}})});
    EXPECT_TRUE(table->getListFromDate(std::nullopt, 0).empty());
    EXPECT_EQ(storedHomework(7)["isDeleted"], 1);
    EXPECT_EQ(storedHomework(7)["summary"], "新的");
    // Marking a homework that is not stored adds nothing.
    HomeworkRow absent;
    absent.homeworkId = 99;
    EXPECT_TRUE(table->markDeleted(absent));
    EXPECT_EQ(rowCount("homework"), 1);
}

TEST_F(HomeworkTables, PagesAreNewestFirstStrictlyOlderThanTheAnchorAndLeaveOutDeletedRows) {
    // Homework 1 to 5 published 50, 40, ... 10 minutes ago; 3 deleted.
    for (int64_t id = 1; id <= 5; ++id) storeHomework({homeworkJson(id, 60 - 10 * id)});
    HomeworkRow deleted;
    deleted.homeworkId = 3;
    ASSERT_TRUE(HomeworkTable::sharedHomeworkTable()->markDeleted(deleted));
    struct Case {
        std::optional<int64_t> anchorMinutesAgo;
        int64_t limit;
        std::vector<int64_t> ids;
    };
    const std::vector<Case> cases = {
        {.anchorMinutesAgo = std::nullopt, .limit = 2, .ids = {5, 4}},
        {.anchorMinutesAgo = std::nullopt, .limit = 0, .ids = {5, 4, 2, 1}},
        {.anchorMinutesAgo = std::nullopt, .limit = -3, .ids = {5, 4, 2, 1}},
        // An anchor equal to a row's time leaves that row out.
        {.anchorMinutesAgo = 20, .limit = 2, .ids = {2, 1}},
        {.anchorMinutesAgo = 19, .limit = 1, .ids = {4}},
        {.anchorMinutesAgo = 50, .limit = 5, .ids = {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.anchorMinutesAgo.value_or(-1)) + " / " + std::to_string(c.limit));
        std::optional<platform::Date> anchor;
        if (c.anchorMinutesAgo) anchor = homeworkMinutesFromNow(-*c.anchorMinutesAgo);
        EXPECT_EQ(homeworkIds(HomeworkTable::sharedHomeworkTable()->getListFromDate(anchor, c.limit)), c.ids);
    }
}

TEST_F(HomeworkTables, CountersAndStatesChangeOnlyTheirOwnStoredHomework) {
    struct Case {
        const char* what;
        bool (HomeworkTable::*change)(int64_t);
        uint64_t state;
        int64_t comments;
        uint64_t stateAfter;
        int64_t commentsAfter;
    };
    const std::vector<Case> cases = {
        {"read from unread", &HomeworkTable::markReaded, 1, 0, 2, 0},
        {"read from done", &HomeworkTable::markReaded, 3, 0, 3, 0},
        {"read from cannot finish", &HomeworkTable::markReaded, 5, 0, 5, 0},
        {"done from cannot finish", &HomeworkTable::markFinished, 5, 0, 3, 0},
        {"cannot finish from done", &HomeworkTable::markUnfinishForReason, 3, 0, 5, 0},
        {"a comment more", &HomeworkTable::addComment, 2, 4, 2, 5},
        {"a comment less", &HomeworkTable::subComment, 2, 3, 2, 2},
        {"a comment less at 0 stays at 0", &HomeworkTable::subComment, 2, 0, 2, 0},
    };
    auto table = HomeworkTable::sharedHomeworkTable();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        storeHomework({homeworkJson(1, 5, {{"finishStatus", c.state}, {"commentCount", c.comments}}),
                       homeworkJson(2, 5, {{"finishStatus", c.state}, {"commentCount", c.comments}})});
        EXPECT_TRUE(((*table).*(c.change))(1));
        EXPECT_TRUE(((*table).*(c.change))(404));
        EXPECT_EQ(storedHomework(1)["finishStatus"], c.stateAfter);
        EXPECT_EQ(storedHomework(1)["commentCount"], c.commentsAfter);
        EXPECT_EQ(storedHomework(2)["finishStatus"], c.state);
        EXPECT_EQ(storedHomework(2)["commentCount"], c.comments);
        EXPECT_EQ(rowCount("homework"), 2);
    }
}

TEST_F(HomeworkTables, DraftsKeepTheirTextsSubjectClassesAndMediaAndDeleteWithThem) {
    auto subjects = HomeworkSubjectTable::sharedHomeworkSubjectTable();
    auto classes = HomeworkClassTable::sharedHomeworkClassTable();
    ASSERT_TRUE(subjects->replaceAll({subject(1, "语文"), subject(2, "数学")}));
    ASSERT_TRUE(classes->replaceAll({klass(12, "一班", 30), klass(3, "二班", 28), klass(7, "三班", 31)}));
    auto drafts = HomeworkDraftTable::sharedHomeworkDraftTable();

    HomeworkDraftRow draft;
    draft.type = 1;
    draft.subject = subject(2, "数学");
    draft.classes = {klass(3, "二班"), klass(12, "一班")};
    draft.lastDt = homeworkMinutesFromNow(60);
    draft.content = "背诵课文";
    draft.smsEnable = true;
    draft.smsContent = "短信";
    draft.require = 4;
    draft.images = {picture(), picture()};
    draft.audios = {clip(3.5)};
    // Saved twice through the same object: two drafts with consecutive ids.
    ASSERT_TRUE(drafts->inserDraft(draft));
    ASSERT_TRUE(drafts->inserDraft(draft));
    EXPECT_EQ(draft.draftId, -1);
    auto stored = rowsOf("HomeworkDraft");
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[1]["draftId"].get<int64_t>(), stored[0]["draftId"].get<int64_t>() + 1);
    EXPECT_EQ(stored[0]["classIds"], "3,12");
    EXPECT_EQ(stored[0]["subjectId"], 2);

    // A draft without subject or classes, and the first one changed without pictures.
    HomeworkDraftRow bare;
    bare.content = "";
    ASSERT_TRUE(drafts->inserDraft(bare));
    auto listed = drafts->list();
    ASSERT_EQ(listed.size(), 3u);
    auto changed = listed[0];
    changed->content = "改过的";
    changed->images.clear();
    ASSERT_TRUE(drafts->inserDraft(*changed));

    listed = drafts->list();
    ASSERT_EQ(listed.size(), 3u);
    EXPECT_EQ(listed[0]->content, "改过的");
    EXPECT_TRUE(listed[0]->images.empty());
    ASSERT_EQ(listed[0]->audios.size(), 1u);
    EXPECT_EQ(listed[0]->audios[0]->duration, 3.5);
    // The newest draft keeps the media it was saved with.
    EXPECT_EQ(listed[1]->images.size(), 2u);
    ASSERT_TRUE(listed[1]->subject);
    EXPECT_EQ(listed[1]->subject->name, "数学");
    EXPECT_EQ(classIds(listed[1]->classes), (std::vector<int64_t>{12, 3}));  // the class table's order
    EXPECT_EQ(listed[1]->lastDt, homeworkMinutesFromNow(60));
    EXPECT_EQ(listed[1]->smsContent, "短信");
    EXPECT_EQ(listed[1]->require, 4u);
    EXPECT_FALSE(listed[2]->subject);
    EXPECT_TRUE(listed[2]->classes.empty());

    // A subject or class no longer stored is left out.
    ASSERT_TRUE(classes->replaceAll({klass(12, "一班")}));
    ASSERT_TRUE(subjects->replaceAll({subject(1, "语文")}));
    listed = drafts->list();
    EXPECT_EQ(classIds(listed[1]->classes), std::vector<int64_t>{12});
    EXPECT_FALSE(listed[1]->subject);

    // Deleting takes the media along; an id that is not stored answers success.
    const std::string key = drafts->mediaKeyForDraftId(listed[1]->draftId);
    ASSERT_TRUE(drafts->removeWithId(listed[1]->draftId));
    DataResCache::sharedDataResCache()->imagesCache().removeAll();
    EXPECT_TRUE(DataResCache::sharedDataResCache()->imagesForKey(key).empty());
    EXPECT_EQ(drafts->list().size(), 2u);
    EXPECT_TRUE(drafts->removeWithId(4040));
}

TEST_F(HomeworkTables, TwoRolesDraftsOfOneIdNeverShareTheirMedia) {
    auto drafts = HomeworkDraftTable::sharedHomeworkDraftTable();
    auto save = [&](int pictures) {
        HomeworkDraftRow draft;
        draft.content = "草稿";
        for (int i = 0; i < pictures; ++i) draft.images.push_back(picture());
        EXPECT_TRUE(drafts->inserDraft(draft));
    };
    save(1);  // the teacher's draft 1
    signInAs(6001, personType::kParent);
    save(3);  // the parent's draft 1
    ASSERT_EQ(drafts->list().at(0)->draftId, 1);
    EXPECT_EQ(drafts->list().at(0)->images.size(), 3u);
    ASSERT_TRUE(drafts->removeWithId(1));

    signInAs(5001, personType::kTeacher);
    auto listed = drafts->list();
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0]->draftId, 1);
    EXPECT_EQ(listed[0]->images.size(), 1u);
    // Clearing every chat record leaves a draft's media (kept in its file).
    MsgModuleData::removeAllMessage();
    EXPECT_EQ(drafts->list().at(0)->images.size(), 1u);
    EXPECT_EQ(drafts->mediaKeyForDraftId(1).rfind("homework_", 0), 0u);
}

TEST_F(HomeworkTables, SubjectAndClassListsAreReplacedWholeOrNotAtAll) {
    auto classes = HomeworkClassTable::sharedHomeworkClassTable();
    ASSERT_TRUE(classes->replaceAll({klass(3, "二班", 28), klass(12, "一班", 30), klass(3, "二班（改）", 29)}));
    auto stored = classes->list();
    ASSERT_EQ(classIds(stored), (std::vector<int64_t>{3, 12}));
    EXPECT_EQ(stored[0]->name, "二班（改）");
    EXPECT_EQ(stored[0]->count, 29);

    // A refill that fails part-way leaves the earlier list.
    ASSERT_TRUE(DBHelper::sharedDBHelper()->imp()->excuteSql(
        "CREATE TRIGGER refuse_class BEFORE INSERT ON HomeworkClass WHEN NEW.name = 'boom' "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    EXPECT_FALSE(classes->replaceAll({klass(40, "四班"), klass(41, "boom"), klass(42, "五班")}));
    EXPECT_EQ(classIds(classes->list()), (std::vector<int64_t>{3, 12}));

    struct Case {
        std::string ids;
        std::vector<int64_t> found;
    };
    const std::vector<Case> cases = {
        {.ids = "12,3", .found = {3, 12}},  {.ids = " 12 , 99", .found = {12}},   {.ids = "", .found = {}},
        {.ids = "1) OR (1=1", .found = {}}, {.ids = "3) OR 1=1 --", .found = {}}, {.ids = "x,3,'12'", .found = {3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ids);
        EXPECT_EQ(classIds(classes->listWithClassIds(c.ids)), c.found);
    }

    auto subjects = HomeworkSubjectTable::sharedHomeworkSubjectTable();
    ASSERT_TRUE(subjects->replaceAll({subject(1, "语文"), subject(2, "数学")}));
    ASSERT_TRUE(subjects->subjectOfId(2));
    EXPECT_EQ(subjects->subjectOfId(2)->name, "数学");
    EXPECT_FALSE(subjects->subjectOfId(0));
}
